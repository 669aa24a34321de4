#include "gui/mainwindow/unitmain.h"

#include "gui/cardgrid/cardgrid.h"
#include "core/catalogue/cardname.h"
#include "core/files/paths.h"
#include "gui/mainwindow/helpwindow.h"
#include "core/views/keymap.h"
#include "gui/mainwindow/messages.h"
#include "gui/navbar/navbar.h"
#include "gui/mainwindow/paneltop.h"
#include "core/views/placeholders.h"
#include "core/views/rarityfilter.h"
#include "gui/scan/guiscanhooks.h"
#include "gui/mainwindow/tformabout.h"
#include "gui/mainwindow/tformsplash.h"
#include "gui/mainwindow/toolicons.h"
#include "core/session/wincolor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

constexpr int SplitterWidth = 8;
constexpr int ReopenedPanelWidth = 160;

}  // namespace

TFormMain::TFormMain(const QString &programDir, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(u"TFormMain"_s);
    setWindowTitle(QString::fromUtf16(Caption));
    setWindowIcon(ToolIcons::icon(ToolIcons::App));
    setMinimumSize(Settings::DesignWidth, Settings::MinHeight);
    resize(Settings::DesignWidth, Settings::DesignHeight);
    createControls();
    createMenus();
    m_session.open(programDir, screen() ? screen()->availableSize() : QSize(1280, 1024));
    m_placeholders = std::make_unique<Placeholders>();
    if (!m_session.settings().NoImage.isEmpty())
        m_placeholders->loadPack(m_session.filePath(Paths::fromDisk(m_session.settings().NoImage)));
    m_cardGrid = new CardGrid(m_scrollBox, m_placeholders.get());
    connect(m_cardGrid, &CardGrid::loadingFinished, this, &TFormMain::updateTitle);
    connect(m_cardGrid, &CardGrid::slotDoubleClicked, this, &TFormMain::cardDoubleClicked);
    connect(m_navBar, &NavBar::setClicked, this, &TFormMain::navBarSetClicked);
    qApp->installEventFilter(this);
    FormCreate();
}

TFormMain::~TFormMain()
{
    FormDestroy();
}

void TFormMain::createControls()
{
    m_splitterMain = new QSplitter(Qt::Horizontal, this);
    m_splitterMain->setObjectName(u"SplitterMain"_s);
    m_splitterMain->setHandleWidth(SplitterWidth);
    m_splitterMain->setChildrenCollapsible(true);

    m_navBar = new NavBar(m_splitterMain);

    auto *right = new QWidget(m_splitterMain);
    right->setObjectName(u"PanelMain"_s);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);

    m_panelTop = new PanelTop(right);
    // While the thumb is dragged only the label follows; the step applies when the mouse button
    // is released (see eventFilter) or Enter is pressed.
    connect(m_panelTop, &PanelTop::scaleChosen, this, &TFormMain::applyScale);

    m_buttonOpenFromTxt = new QPushButton(m_panelTop);
    m_buttonOpenFromTxt->setObjectName(u"ButtonOpenFromTxt"_s);
    m_buttonOpenFromTxt->hide();
    connect(m_buttonOpenFromTxt, &QPushButton::clicked, this, &TFormMain::ButtonOpenFromTxtClick);

    m_scrollBox = new QScrollArea(right);
    m_scrollBox->setObjectName(u"ScrollBox"_s);
    m_scrollBox->setWidgetResizable(false);
    m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollBox->setFocusPolicy(Qt::StrongFocus);
    rightLayout->addWidget(m_panelTop);
    rightLayout->addWidget(m_scrollBox, 1);

    m_splitterMain->addWidget(m_navBar);
    m_splitterMain->addWidget(right);
    m_splitterMain->setStretchFactor(0, 0);
    m_splitterMain->setStretchFactor(1, 1);
    m_splitterMain->setCollapsible(1, false);
    setCentralWidget(m_splitterMain);
    // A double click on the splitter closes the panel, or opens it again 160 pixels wide.
    m_splitterMain->handle(1)->installEventFilter(this);

    auto *status = new QStatusBar(this);
    status->setObjectName(u"StatusBar"_s);
    status->setStyleSheet(u"QStatusBar::item { border: none; }"_s);
    auto *progressPanel = new QWidget(status);
    progressPanel->setFixedWidth(150);
    auto *progressLayout = new QHBoxLayout(progressPanel);
    progressLayout->setContentsMargins(2, 2, 2, 2);
    m_progressBarScan = new QProgressBar(progressPanel);
    m_progressBarScan->setObjectName(u"ProgressBarScan"_s);
    m_progressBarScan->setTextVisible(false);
    m_progressBarScan->setMaximumHeight(14);
    m_progressBarScan->hide();
    progressLayout->addWidget(m_progressBarScan);
    status->addWidget(progressPanel);
    m_statusText = new QLabel(status);
    m_statusText->setObjectName(u"StatusBarText"_s);
    m_statusText->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_statusText->setAlignment(Qt::AlignCenter);
    QFont bold = m_statusText->font();
    bold.setBold(true);
    m_statusText->setFont(bold);
    status->addWidget(m_statusText, 1);
    setStatusBar(status);

    m_timerStart = new QTimer(this);
    m_timerStart->setObjectName(u"TimerStart"_s);
    m_timerStart->setInterval(StartDelayMs);
    connect(m_timerStart, &QTimer::timeout, this, &TFormMain::TimerStartTimer);
    m_timerBounds = new QTimer(this);
    m_timerBounds->setObjectName(u"TimerBounds"_s);
    m_timerBounds->setInterval(50);
    connect(m_timerBounds, &QTimer::timeout, this, &TFormMain::TimerBoundsTimer);
    connect(m_panelTop->ButtonBackward, &QToolButton::clicked, this, &TFormMain::ButtonBackwardClick);
    connect(m_panelTop->ButtonForward, &QToolButton::clicked, this, &TFormMain::ButtonForwardClick);

    setTabOrder(m_navBar, m_panelTop->ButtonBackward);
    QWidget *previous = m_panelTop->ButtonBackward;
    for (QWidget *next :
         {static_cast<QWidget *>(m_panelTop->ButtonForward), static_cast<QWidget *>(m_panelTop->ButtonRescan),
          static_cast<QWidget *>(m_panelTop->ButtonFavorites), static_cast<QWidget *>(m_panelTop->ButtonFilter),
          static_cast<QWidget *>(m_panelTop->ButtonReport), static_cast<QWidget *>(m_panelTop->ButtonSetup),
          static_cast<QWidget *>(m_panelTop->ButtonHelp), static_cast<QWidget *>(m_panelTop->ButtonAbout),
          static_cast<QWidget *>(m_panelTop->TrackBarScale), static_cast<QWidget *>(m_scrollBox)}) {
        setTabOrder(previous, next);
        previous = next;
    }

    connect(m_panelTop->ButtonRescan, &QToolButton::clicked, this, &TFormMain::ButtonRescanClick);
    connect(m_panelTop->ButtonFilter, &QToolButton::clicked, this, &TFormMain::ButtonFilterClick);
    connect(m_panelTop->ButtonHelp, &QToolButton::clicked, this, &TFormMain::ButtonHelpClick);
    connect(m_panelTop->ButtonAbout, &QToolButton::clicked, this, &TFormMain::ButtonAboutClick);
}

void TFormMain::createMenus()
{
    connect(m_panelTop->MenuItemRescanFull, &QAction::triggered, this, &TFormMain::ButtonRescanClick);
    connect(m_panelTop->MenuItemRescanNew, &QAction::triggered, this, &TFormMain::MenuItemRescanNewClick);
    connect(m_panelTop->NFilterAll, &QAction::triggered, this, &TFormMain::ButtonFilterClick);
    for (int r = 0; r < 3; ++r) {
        const int bit = 1 << r;
        connect(m_panelTop->NFilter[r], &QAction::triggered, this, [this, bit] { filterEntryClicked(bit); });
    }
    m_menuRss = new QMenu(this);
    m_menuRss->setObjectName(u"BarPopupMenuRSS"_s);
}

void TFormMain::FormCreate()
{
    Settings &s = m_session.settings();
    applyWindowBounds();
    m_panelTop->showScale(s.Scale);
    m_splitterMain->setSizes({s.SplitterState ? qBound(80, s.NavBarWidth, NavBar::MaxWidth) : 0, width()});
    QPalette palette = m_scrollBox->viewport()->palette();
    palette.setColor(QPalette::Window, WinColor::toQColor(s.ColorMain));
    m_scrollBox->viewport()->setPalette(palette);
    m_scrollBox->viewport()->setAutoFillBackground(true);
    showFilter();
    m_panelTop->setHintsShown(s.ShowButtonHint);
    m_timerBounds->setSingleShot(false);
    if (s.AutoScroll)
        m_timerBounds->start();
    m_timerStart->start();
}

void TFormMain::applyWindowBounds()
{
    const Settings &s = m_session.settings();
    if (s.Maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    resize(qMax(s.Width, minimumWidth()), qMax(s.Height, minimumHeight()));
    move(s.Left, s.Top);
}

void TFormMain::TimerStartTimer()
{
    m_timerStart->stop();
    QCoreApplication::processEvents();
    const Settings &s = m_session.settings();
    if (s.ShowSplash) {
        m_splash = new TFormSplash(this);
        m_splash->setVersionText(u"Версия "_s + QString::fromUtf16(ProgramVersion));
        m_splash->exec();
        delete m_splash;
        m_splash = nullptr;
        show();
    }
    m_buttonOpenFromTxt->click();
    if (m_catalogueFailed) {
        // The rest of the sequence needs a whole catalogue.
        m_starting = false;
        return;
    }
    ApplyLooks();
    m_navBar->setActiveGroup(m_session.settings().ActiveGroupIndex);
    m_navBar->setScrollPosition(m_session.settings().NavBarScroll);
    if (m_session.databasePresent()) {
        if (!runScan(m_session.loadCacheAtStart() ? CacheUse::Load : CacheUse::Ignore, ScanMode::Full)) {
            m_starting = false;
            m_cardGrid->setRelayoutOnResize(true);
            return;
        }
        showCurrentView();
        m_scrollBox->verticalScrollBar()->setValue(m_session.settings().VScroll);
    }
    m_starting = false;
    m_cardGrid->setRelayoutOnResize(true);
}

void TFormMain::showCurrentView()
{
    // Favourite collections and my sets come later; until then their views fall back to a set.
    // A caption that names no set (none stored, too) shows the catalogue's first set, which is
    // the first item of the first group.
    const Settings &s = m_session.settings();
    if (s.ViewKind == ViewGame)
        showGame(s.LastGameIndex);
    else
        showSet(s.LastCollection, true);
}

void TFormMain::showSet(const QString &caption, bool force)
{
    if (!force && isSetShown(caption))
        return;
    ViewBuilder builder(m_session, m_resolver);
    showView(builder.setView(caption));
}

bool TFormMain::isSetShown(const QString &caption) const
{
    const Settings &s = m_session.settings();
    return s.ViewKind == ViewSet && s.LastCollection == caption && m_cardGrid->view().kind == ViewSet;
}

void TFormMain::showGame(const QString &gameId)
{
    ViewBuilder builder(m_session, m_resolver);
    showView(builder.gameView(gameId));
}

void TFormMain::showView(ViewContent view)
{
    Settings &s = m_session.settings();
    m_navBar->setCurrentSet(view.kind == ViewSet ? view.setIndex : -1);
    s.ViewKind = view.kind;
    if (view.kind == ViewSet)
        s.LastCollection = view.key;
    else if (view.kind == ViewGame)
        s.LastGameIndex = view.key;
    m_viewName = view.name;
    applyGridLook();  // setView lays the new slots out
    m_cardGrid->setView(std::move(view));
    updateTitle();
}

void TFormMain::updateTitle()
{
    if (m_viewName.isNull() && m_cardGrid->slotCount() == 0) {
        setWindowTitle(QString::fromUtf16(Caption));
        return;
    }
    setWindowTitle(ViewBuilder::title(m_viewName, m_cardGrid->loadedCount(), m_cardGrid->slotCount()));
}

void TFormMain::relayoutGrid()
{
    applyGridLook();
    m_cardGrid->relayout();
}

void TFormMain::applyGridLook()
{
    const Settings &s = m_session.settings();
    CardGrid::Look look;
    look.step = s.Scale;
    look.hSpacing = s.HSpacing;
    look.vSpacing = s.VSpacing;
    look.fitWidth = s.FitWidth;
    look.filterMask = RarityFilter::sanitize(s.Filter);
    look.showHints = s.ShowCardHint;
    look.scrollByRow = s.ScrollByRow;
    look.placeholderStyle = s.NoImageKind;
    m_cardGrid->setLook(look);
}

void TFormMain::applyScale(int step)
{
    step = qBound(0, step, Settings::MaxScale);
    m_panelTop->TrackBarScale->setValue(step);
    if (step == m_session.settings().Scale)
        return;
    m_session.settings().Scale = step;
    relayoutGrid();
}

THistoryItem TFormMain::currentHistoryItem() const
{
    const Settings &s = m_session.settings();
    THistoryItem item;
    item.viewKind = s.ViewKind;
    item.scrollPosition = m_scrollBox->verticalScrollBar()->value();
    item.scaleStep = s.Scale;
    switch (s.ViewKind) {
    case ViewGame:
        item.key = s.LastGameIndex;
        break;
    case ViewCollection:
        item.key = QString::number(s.FavoriteIndex);
        break;
    case ViewUserSet:
        item.key = QString::number(s.UserSetIndex);
        break;
    default:
        item.key = s.LastCollection;
        break;
    }
    return item;
}

void TFormMain::recordCurrentView()
{
    m_history.record(currentHistoryItem());
    updateHistoryButtons();
}

void TFormMain::updateHistoryButtons()
{
    m_panelTop->ButtonBackward->setEnabled(m_history.canGoBack());
    m_panelTop->ButtonForward->setEnabled(m_history.canGoForward());
}

void TFormMain::ButtonBackwardClick()
{
    if (m_history.canGoBack())
        restore(m_history.back(currentHistoryItem()));
}

void TFormMain::ButtonForwardClick()
{
    if (m_history.canGoForward())
        restore(m_history.forward());
}

void TFormMain::restore(const THistoryItem &entry)
{
    updateHistoryButtons();
    m_session.settings().Scale = qBound(0, entry.scaleStep, Settings::MaxScale);
    m_panelTop->TrackBarScale->setValue(m_session.settings().Scale);
    if (entry.viewKind == ViewGame)
        showGame(entry.key);
    else
        showSet(entry.key);
    relayoutGrid();
    m_scrollBox->verticalScrollBar()->setValue(entry.scrollPosition);
}

void TFormMain::navBarSetClicked(int setIndex)
{
    const QString caption = m_session.catalogue().setCaption(setIndex);
    if (isSetShown(caption))
        return;
    recordCurrentView();
    showSet(caption);
}

void TFormMain::cardDoubleClicked(int index)
{
    if (!m_session.settings().GoDblClick || index < 0 || index >= m_cardGrid->slotCount())
        return;
    const CardSlot slot = m_cardGrid->view().cards.at(index);
    if (slot.source < 0 || slot.role == SlotRole::UserPicture || slot.role == SlotRole::UserSetPicture)
        return;  // a card the user lacks goes nowhere
    const int kind = m_cardGrid->view().kind;
    // The jump waits until the double-click has been handled, so the clicked grid outlives it.
    QMetaObject::invokeMethod(
        this,
        [this, slot, kind] {
            recordCurrentView();
            if (kind == ViewGame)
                showSet(slot.hint.section(u'\r', 0, 0));
            else
                showGame(GameIdOf(slot.cardName));
        },
        Qt::QueuedConnection);
}

void TFormMain::TimerBoundsTimer()
{
    if (!m_session.settings().AutoScroll || !isActiveWindow()) {
        m_edgeTicks = 0;
        return;
    }
    QWidget *viewport = m_scrollBox->viewport();
    const QPoint pos = viewport->mapFromGlobal(QCursor::pos());
    const bool inColumns = pos.x() >= 3 && pos.x() <= viewport->width() - 3;
    const int band = pos.y() >= 0 && pos.y() <= 15
        ? -1
        : (pos.y() >= viewport->height() - 15 && pos.y() <= viewport->height() ? 1 : 0);
    if (!inColumns || band == 0) {
        m_edgeTicks = 0;
        return;
    }
    if (++m_edgeTicks >= 4)
        m_scrollBox->verticalScrollBar()->setValue(m_scrollBox->verticalScrollBar()->value() + band * 40);
}

bool TFormMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_splitterMain->handle(1) && event->type() == QEvent::MouseButtonDblClick) {
        const QList<int> sizes = m_splitterMain->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        const int panel = sizes.value(0) > 0 ? 0 : ReopenedPanelWidth;
        m_splitterMain->setSizes({panel, total - panel});
        return true;
    }
    if (watched == m_panelTop->TrackBarScale && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        QMetaObject::invokeMethod(
            this, [this] { applyScale(m_panelTop->TrackBarScale->value()); }, Qt::QueuedConnection);
    }
    // The window takes every wheel notch: over the panel it moves the panel, anywhere else the grid.
    if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() == this && widget != m_navBar && !m_navBar->isAncestorOf(widget)
            && widget != m_scrollBox->viewport() && !m_panelTop->BarPopupMenuScale->isVisible()) {
            const int notches = static_cast<QWheelEvent *>(event)->angleDelta().y() / 120;
            if (notches != 0 && m_scrollBox->isEnabled())
                m_cardGrid->scrollByNotches(notches);
            return true;
        }
    }
    // The window sees every key first, whichever of its controls has the focus.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_panelTop->TrackBarScale && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            applyScale(m_panelTop->TrackBarScale->value());
            return true;
        }
        bool handled = false;
        handleKey(key->key(), key->modifiers(), &handled);
        if (handled)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::handleKey(int key, Qt::KeyboardModifiers modifiers, bool *handled)
{
    *handled = true;
    switch (actionForKey(key, modifiers)) {
    case KeyAction::Scale100:
        applyScale(5);
        break;
    case KeyAction::Scale200:
        applyScale(15);
        break;
    case KeyAction::Scale300:
        applyScale(25);
        break;
    case KeyAction::Scale400:
        applyScale(35);
        break;
    case KeyAction::Scale50:
        applyScale(0);
        break;
    case KeyAction::Rescan:
        if (m_panelTop->ButtonRescan->isEnabled() && m_panelTop->isEnabled())
            ButtonRescanClick();
        break;
    case KeyAction::NewsMenu:
        if (!m_menuRss->isEmpty())
            m_menuRss->popup(mapToGlobal(rect().center()) - QPoint(100, 80));
        break;
    case KeyAction::Back:
        if (m_panelTop->ButtonBackward->isEnabled())
            ButtonBackwardClick();
        break;
    case KeyAction::Forward:
        if (m_panelTop->ButtonForward->isEnabled())
            ButtonForwardClick();
        break;
    case KeyAction::Favorites:
    case KeyAction::ChooseGame:
    case KeyAction::Statistics:
    case KeyAction::None:
        *handled = false;
        break;
    }
}

bool TFormMain::runScan(CacheUse cache, ScanMode mode)
{
    m_scanning = true;
    for (QWidget *w :
         {static_cast<QWidget *>(m_navBar), static_cast<QWidget *>(m_panelTop), static_cast<QWidget *>(m_scrollBox)})
        w->setEnabled(false);
    GuiScanHooks hooks(this, m_progressBarScan);
    const ScanOutcome outcome = CollectionScanner(m_session, hooks).ScanCollection(cache, mode);
    m_progressBarScan->hide();
    for (QWidget *w :
         {static_cast<QWidget *>(m_navBar), static_cast<QWidget *>(m_panelTop), static_cast<QWidget *>(m_scrollBox)})
        w->setEnabled(true);
    m_scanning = false;
    m_navBar->refreshSetItems(m_session.catalogue());
    refreshStatusCounts();
    if (outcome.status == ScanOutcome::Failed) {
        Messages::error(this, outcome.error);
        return false;
    }
    return true;
}

void TFormMain::ButtonOpenFromTxtClick()
{
    const Session::CatalogueResult result = m_session.loadCatalogue();
    m_catalogueFailed = result.status == Session::CatalogueResult::Failed;
    if (result.status == Session::CatalogueResult::Missing) {
        Messages::error(this, result.error);
        for (QToolButton *button : {m_panelTop->ButtonRescan, m_panelTop->ButtonFavorites, m_panelTop->ButtonFilter,
                                    m_panelTop->ButtonReport})
            button->setEnabled(false);
    } else {
        showFilter();
    }
    m_navBar->build(m_session.catalogue());
    fillRssMenu();
    if (m_catalogueFailed)
        Messages::error(this, result.error);
}

void TFormMain::fillRssMenu()
{
    m_menuRss->clear();
    const QStringList &captions = m_session.catalogue().rssCaptions;
    for (int i = 0; i < captions.size(); ++i) {
        QAction *action = m_menuRss->addAction(captions.at(i));
        action->setData(i);
    }
}

void TFormMain::ButtonHelpClick()
{
    ShowHelpTopic(this, m_session.programDir(), u"Main"_s);
}

void TFormMain::ButtonAboutClick()
{
    TFormAbout about(m_session.versionText(), this);
    about.exec();
}

void TFormMain::ButtonRescanClick()
{
    rescan(ScanMode::Full);
}

void TFormMain::MenuItemRescanNewClick()
{
    rescan(ScanMode::NewOnly);
}

void TFormMain::rescan(ScanMode mode)
{
    if (m_scanning || !m_session.databasePresent())
        return;
    const int scroll = m_scrollBox->verticalScrollBar()->value();
    if (!runScan(CacheUse::Ignore, mode))
        return;
    showCurrentView();
    m_scrollBox->verticalScrollBar()->setValue(scroll);
}

void TFormMain::ButtonFilterClick()
{
    m_session.settings().Filter = RarityFilter::All;
    showFilter();
}

void TFormMain::filterEntryClicked(int bit)
{
    Settings &s = m_session.settings();
    s.Filter = RarityFilter::toggle(RarityFilter::sanitize(s.Filter), bit);
    showFilter();
}

void TFormMain::showFilter()
{
    m_panelTop->showFilter(RarityFilter::sanitize(m_session.settings().Filter));
    if (m_cardGrid)
        relayoutGrid();
}

void TFormMain::ApplyLooks()
{
    const Settings &s = m_session.settings();
    NavBar::Look look;
    look.style = qBound(0, s.Style, NavBar::LookCount - 1);
    look.background1 = WinColor::toQColor(s.Color1);
    look.background2 = WinColor::toQColor(s.Color2);
    look.header1 = WinColor::toQColor(s.GroupHeader1);
    look.header2 = WinColor::toQColor(s.GroupHeader2);
    look.body1 = WinColor::toQColor(s.GroupBody1);
    look.body2 = WinColor::toQColor(s.GroupBody2);
    look.headerFont = WinColor::toQColor(s.GroupHeaderFontColor);
    look.itemFont = WinColor::toQColor(s.GroupBackgroundFontColor);
    look.showExpandButtons = s.ShowExpandButtons;
    look.showLargeIcons = s.ShowLargeIcons;
    m_navBar->setLook(look);
    m_panelTop->applyLook(s.StyleToolBar);
}

void TFormMain::refreshStatusCounts()
{
    m_statusText->setText(m_session.statusCountsText());
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    // The scan processes window messages; the window closes once it is done.
    if (m_scanning) {
        event->ignore();
        return;
    }
    FormDestroy();
    QMainWindow::closeEvent(event);
}

void TFormMain::FormDestroy()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    Settings &s = m_session.settings();
    s.Maximized = isMaximized();
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    const QRect frame = frameGeometry();
    s.Left = isMaximized() ? normal.x() : frame.x();
    s.Top = isMaximized() ? normal.y() : frame.y();
    s.Width = normal.width();
    s.Height = normal.height();
    const QList<int> sizes = m_splitterMain->sizes();
    s.SplitterState = !sizes.isEmpty() && sizes.first() > 0;
    if (s.SplitterState)
        s.NavBarWidth = sizes.first();
    s.VScroll = m_scrollBox->verticalScrollBar()->value();
    s.ActiveGroupIndex = m_navBar->activeGroup();
    s.NavBarScroll = m_navBar->scrollPosition();
    m_session.saveAll(m_navBar->expandedStates());
}

}  // namespace Pictora

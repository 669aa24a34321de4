#include "gui/mainwindow/unitmain.h"

#include "core/files/paths.h"
#include "core/session/datafolder.h"
#include "core/session/settingschange.h"
#include "core/views/placeholders.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/cardgrid/edgescroller.h"
#include "gui/collections/collectionscontroller.h"
#include "gui/collections/undocontroller.h"
#include "gui/common/helpwindow.h"
#include "gui/common/toolicons.h"
#include "gui/find/findcontroller.h"
#include "gui/mainwindow/mainstatusbar.h"
#include "gui/mainwindow/paneltop.h"
#include "gui/mainwindow/statuscountslabel.h"
#include "gui/mainwindow/tformabout.h"
#include "gui/mainwindow/windowbounds.h"
#include "gui/mainwindow/windowlooks.h"
#include "gui/navbar/navbar.h"
#include "gui/navigator/navigationcontroller.h"
#include "gui/report/reportcontroller.h"
#include "gui/rss/newscontroller.h"
#include "gui/scan/duplicatescontroller.h"
#include "gui/scan/scancontroller.h"
#include "gui/setup/setupcontroller.h"
#include "gui/stats/statscontroller.h"
#include "gui/update/updatecontroller.h"
#include "gui/usersets/usersetscontroller.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

constexpr int SplitterWidth = 8;
constexpr int ReopenedPanelWidth = 160;

}  // namespace

TFormMain::TFormMain(const QString &programDir, DataLayout layout, QWidget *parent)
    : QMainWindow(parent)
    , m_dataLayout(layout)
    , m_actions(this)
{
    setObjectName(u"TFormMain"_s);
    setWindowTitle(QString::fromUtf16(Caption));
    setWindowIcon(ToolIcons::icon(ToolIcons::App));
    // A small screen, or a large scale on a 4K one, wins over the design size.
    const QSize available = screen() ? screen()->availableSize() : QSize(Settings::DesignWidth, Settings::DesignHeight);
    setMinimumSize(qMin(Settings::DesignWidth, available.width()), qMin(int(Settings::MinHeight), available.height()));
    resize(Settings::DesignWidth, Settings::DesignHeight);
    createSplitter();
    m_statusBar = new MainStatusBar(this);
    setStatusBar(m_statusBar);
    m_timerStart = new QTimer(this);
    m_timerStart->setObjectName(u"TimerStart"_s);
    m_timerStart->setInterval(StartDelayMs);
    connect(m_timerStart, &QTimer::timeout, this, &TFormMain::TimerStartTimer);
    m_session.open(programDir, screen() ? screen()->availableSize() : QSize(1280, 1024));
    m_placeholders = std::make_unique<Placeholders>();
    if (!m_session.settings().NoImage.isEmpty())
        m_placeholders->loadPack(m_session.filePath(Paths::fromDisk(m_session.settings().NoImage)));
    m_cardGrid = new CardGrid(m_scrollBox, m_placeholders.get());
    // Tab goes from the tool bar to the panel and on to the grid; the find field, which Ctrl+F
    // reaches from anywhere, comes last.
    const QList<QWidget *> order = m_panelTop->tabOrder() << m_navBar << m_cardGrid << m_editFind;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    createControllers();
    wireControllers();
    FormCreate();
}

TFormMain::~TFormMain()
{
    FormDestroy();
}

void TFormMain::createSplitter()
{
    m_splitterMain = new QSplitter(Qt::Horizontal, this);
    m_splitterMain->setObjectName(u"SplitterMain"_s);
    m_splitterMain->setHandleWidth(SplitterWidth);
    m_splitterMain->setChildrenCollapsible(true);
    m_navBar = new NavBar(m_splitterMain);
    m_splitterMain->addWidget(m_navBar);
    m_splitterMain->addWidget(createMainPanel());
    m_splitterMain->setStretchFactor(0, 0);
    m_splitterMain->setStretchFactor(1, 1);
    m_splitterMain->setCollapsible(1, false);
    setCentralWidget(m_splitterMain);
    // A double click on the splitter closes the panel or opens it again.
    m_splitterMain->handle(1)->installEventFilter(this);
}

// The tool bar above the card grid.
QWidget *TFormMain::createMainPanel()
{
    auto *panel = new QWidget(m_splitterMain);
    panel->setObjectName(u"PanelMain"_s);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The tool bar and, at its right, the find field.
    auto *topRow = new QWidget(panel);
    topRow->setObjectName(u"PanelTopRow"_s);
    auto *rowLayout = new QHBoxLayout(topRow);
    rowLayout->setContentsMargins(0, 0, 4, 0);
    rowLayout->setSpacing(0);
    m_panelTop = new PanelTop(m_actions, topRow);
    m_editFind = new QLineEdit(topRow);
    m_editFind->setObjectName(u"EditFind"_s);
    // It gives way before the panel does: the splitter still opens the panel 160 pixels wide at the
    // window's design width.
    m_editFind->setMinimumWidth(90);
    m_editFind->setMaximumWidth(200);
    rowLayout->addWidget(m_panelTop, 1);
    rowLayout->addWidget(m_editFind);
    m_buttonOpenFromTxt = new QPushButton(m_panelTop);
    m_buttonOpenFromTxt->setObjectName(u"ButtonOpenFromTxt"_s);
    m_buttonOpenFromTxt->hide();
    connect(m_buttonOpenFromTxt, &QPushButton::clicked, this, &TFormMain::ButtonOpenFromTxtClick);
    m_scrollBox = new QScrollArea(panel);
    m_scrollBox->setObjectName(u"ScrollBox"_s);
    m_scrollBox->setWidgetResizable(false);
    m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollBox->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(topRow);
    layout->addWidget(m_scrollBox, 1);
    return panel;
}

void TFormMain::createControllers()
{
    m_bounds = new WindowBounds(this, m_session.settings());
    m_edgeScroller = new EdgeScroller(m_scrollBox, m_session.settings(), this);
    m_keeper = new SessionKeeper(m_session, {m_splitterMain, m_navBar, m_scrollBox}, this);
    m_navigation = new NavigationController(
        m_session, {this, &m_actions, m_navBar, m_panelTop, m_scrollBox, m_cardGrid, m_placeholders.get()}, this);
    m_scan = new ScanController(m_session, {this, &m_actions, m_statusBar->progress()}, this);
    new DuplicatesController(m_session, {this, m_actions.tidyDuplicates, m_scan}, this);
    m_collections = new CollectionsController(m_session, {this, &m_actions, m_navBar, m_cardGrid}, this);
    m_userSets = new UserSetsController(
        m_session, {this, m_actions.selectGame, m_navBar, m_cardGrid, {m_actions.undo, m_actions.redo}}, this);
    m_undo = new UndoController(m_session, m_actions.undo, m_actions.redo, this);
    m_report = new ReportController(m_session, {this, m_actions.report, m_edgeScroller}, this);
    m_stats = new StatsController(m_session, this, m_actions.statistics, this);
    m_update = new UpdateController(m_session, this, this);
    m_news = new NewsController(m_session, {this, m_statusBar, m_statusBar->counts()}, this);
    m_setup = new SetupController(
        m_session,
        {this, m_actions.setup, m_navBar, m_edgeScroller, [this] { return m_update->checkForUpdates(); }}, this);
    m_find = new FindController(m_session, {this, m_actions.find, m_editFind, m_cardGrid}, this);
}

// The controllers meet here: views asked for go to the navigation, changes of the collections to
// the keeper, a change of the settings to each part in the order the apply needs.
void TFormMain::wireControllers()
{
    connect(m_actions.help, &QAction::triggered, this,
            [this] { ShowHelpTopic(this, m_session.programDir(), u"Main"_s); });
    connect(m_actions.about, &QAction::triggered, this, [this] {
        const QString dataFolder = m_dataLayout == DataLayout::PerUser
            ? perUserAboutText(m_session.programDir(), m_session.settings().ScanDir)
            : QString();
        TFormAbout about(m_session.versionText(), dataFolder, this);
        about.exec();
    });
    connect(m_statusBar->counts(), &StatusCountsLabel::doubleClicked, m_actions.statistics, &QAction::trigger);
    connect(m_actions.quit, &QAction::triggered, this, &QWidget::close);

    connect(m_navigation, &NavigationController::titleChanged, this, [this](const QString &title) {
        setWindowTitle(title.isEmpty() ? QString::fromUtf16(Caption) : title);
    });
    connect(m_navigation, &NavigationController::viewShown, m_userSets, &UserSetsController::viewShown);
    connect(m_navigation, &NavigationController::newsMenuRequested, m_news, &NewsController::popupMenu);
    connect(m_collections, &CollectionsController::viewRequested, m_navigation, &NavigationController::open);
    connect(m_userSets, &UserSetsController::viewRequested, m_navigation, &NavigationController::open);
    connect(m_find, &FindController::viewRequested, m_navigation, &NavigationController::open);
    connect(m_collections, &CollectionsController::viewEdited, m_navigation, &NavigationController::updateTitle);
    connect(m_collections, &CollectionsController::notice, m_statusBar, &MainStatusBar::showNotice);
    connect(m_userSets, &UserSetsController::notice, m_statusBar, &MainStatusBar::showNotice);
    connect(m_userSets, &UserSetsController::viewEdited, m_navigation, &NavigationController::updateTitle);
    connect(m_userSets, &UserSetsController::clearCollectionRequested, m_collections,
            &CollectionsController::clearCollection);
    connect(m_collections, &CollectionsController::collectionsChanged, m_keeper, &SessionKeeper::collectionsChanged);
    connect(m_userSets, &UserSetsController::collectionsChanged, m_keeper, &SessionKeeper::collectionsChanged);
    connect(m_setup, &SetupController::collectionsChanged, m_keeper, &SessionKeeper::collectionsChanged);
    // Every edit is recorded before collectionsChanged; Undo and Redo follow the history.
    connect(m_undo, &UndoController::collectionsChanged, m_keeper, &SessionKeeper::collectionsChanged);
    connect(m_collections, &CollectionsController::collectionsChanged, m_undo, &UndoController::refreshActions);
    connect(m_userSets, &UserSetsController::collectionsChanged, m_undo, &UndoController::refreshActions);
    connect(m_setup, &SetupController::collectionsChanged, m_undo, &UndoController::refreshActions);
    connect(m_undo, &UndoController::viewRequested, m_navigation, &NavigationController::open);
    connect(m_undo, &UndoController::userSetsEdited, m_userSets, &UserSetsController::buildUserGroup);
    connect(m_undo, &UndoController::notice, m_statusBar, &MainStatusBar::showNotice);
    connect(m_find, &FindController::notice, m_statusBar, &MainStatusBar::showNotice);

    // Edge scrolling runs during a drag whatever AutoScroll says.
    connect(m_cardGrid, &CardGrid::dragStarted, m_edgeScroller, &EdgeScroller::dragStarted);
    connect(m_cardGrid, &CardGrid::dragEnded, m_edgeScroller, &EdgeScroller::dragEnded);
    connect(m_userSets, &UserSetsController::dragStarted, m_edgeScroller, &EdgeScroller::dragStarted);
    connect(m_userSets, &UserSetsController::dragEnded, m_edgeScroller, &EdgeScroller::dragEnded);

    connect(m_scan, &ScanController::scanningChanged, this, &TFormMain::scanningChanged);
    connect(m_scan, &ScanController::scanFinished, this, [this] {
        m_navBar->refreshSetItems(m_session.catalogue());
        refreshStatusCounts();
        // A close asked for during the scan is carried out once the caller has shown the results.
        if (m_pendingClose != PendingClose::None)
            QMetaObject::invokeMethod(this, &TFormMain::finishPendingClose, Qt::QueuedConnection);
    });
    connect(m_scan, &ScanController::viewOutdated, m_navigation, &NavigationController::rebuildKeepingScroll);
    // Queued: the scan's message has just closed, and a start-up goes on with the view first.
    connect(m_scan, &ScanController::folderChoiceRequested, this, &TFormMain::chooseCollectionFolder,
            Qt::QueuedConnection);
    connect(m_update, &UpdateController::statusText, m_statusBar->counts(), &StatusCountsLabel::showMessage);
    connect(m_update, &UpdateController::checkEnded, m_setup, &SetupController::showUpdateResult);

    // The apply has replaced the data; each part takes what changed, the view last.
    connect(m_setup, &SetupController::settingsChanged, this, &TFormMain::settingsChanged);
    connect(m_setup, &SetupController::settingsChanged, m_userSets, &UserSetsController::applySettings);
    connect(m_setup, &SetupController::settingsChanged, m_navigation, &NavigationController::applySettings);
    connect(m_setup, &SetupController::settingsChanged, m_scan, &ScanController::applySettings);
    connect(m_setup, &SetupController::settingsChanged, this, &TFormMain::refreshStatusCounts);
    connect(m_setup, &SetupController::dialogClosed, this, &TFormMain::refreshStatusCounts);
    // Queued: the dialog is still on the stack of its handler.
    connect(m_setup, &SetupController::closeRequested, this, &QWidget::close, Qt::QueuedConnection);
}

// The window's own looks after an apply of the settings.
void TFormMain::settingsChanged(const SettingsChange &change)
{
    using S = Settings;
    if (change.has(&S::ShowButtonHint))
        m_panelTop->setHintsShown(m_session.settings().ShowButtonHint);
    if (change.hasAny(&S::Bar, &S::GradientStart, &S::GradientEnd))
        WindowLooks::applyMenuBars(this, m_session.settings());
    if (change.hasAny(&S::Style, &S::Color1, &S::Color2, &S::GroupHeader1, &S::GroupHeader2, &S::GroupBody1,
                      &S::GroupBody2, &S::GroupHeaderFontColor, &S::GroupBackgroundFontColor, &S::ShowExpandButtons,
                      &S::ShowLargeIcons, &S::StyleToolBar, &S::ShowRSS))
        ApplyLooks();
}

// While a scan runs, the controls that could start something else are disabled and the
// progress panel takes its place in the status bar.
void TFormMain::scanningChanged(bool scanning)
{
    for (QWidget *w : {static_cast<QWidget *>(m_navBar), static_cast<QWidget *>(m_panelTop),
                       static_cast<QWidget *>(m_editFind), static_cast<QWidget *>(m_scrollBox)})
        w->setEnabled(!scanning);
    m_statusBar->setScanning(scanning);
}

void TFormMain::refreshStatusCounts()
{
    // Without a card database the grid stays empty; in the per-user layout the line says where
    // the files go.
    if (!m_session.databasePresent() && m_dataLayout == DataLayout::PerUser)
        m_statusBar->counts()->showNote(
            perUserStatusText(m_session.programDir(), m_session.settings().ScanDir, QDir::homePath()));
    else
        m_statusBar->counts()->setCounts(StatusCountsWithNote(m_session.statusCounts(), m_scan->statusNote()));
}

void TFormMain::chooseCollectionFolder()
{
    if (m_shutDown || m_pendingClose != PendingClose::None)
        return;
    const QString folder = m_session.settings().ScanDir;
    m_setup->openOnCollectionFolder();
    if (m_session.settings().ScanDir != folder)
        m_scan->rescan(ScanMode::Full);
}

// A double click on the splitter closes the panel, or opens it again 160 pixels wide.
bool TFormMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_splitterMain->handle(1) || event->type() != QEvent::MouseButtonDblClick)
        return QMainWindow::eventFilter(watched, event);
    const QList<int> sizes = m_splitterMain->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int panel = sizes.value(0) > 0 ? 0 : ReopenedPanelWidth;
    m_splitterMain->setSizes({panel, total - panel});
    return true;
}

}  // namespace Pictora

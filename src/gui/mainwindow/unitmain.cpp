#include "gui/mainwindow/unitmain.h"

#include "core/feeds/feedsource.h"
#include "core/files/paths.h"
#include "core/views/placeholders.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/common/menuitems.h"
#include "gui/mainwindow/paneltop.h"
#include "gui/mainwindow/statuscountslabel.h"
#include "gui/common/toolicons.h"
#include "gui/navbar/navbar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

constexpr int SplitterWidth = 8;
constexpr int ProgressPanelWidth = 150;

}  // namespace

TFormMain::TFormMain(const QString &programDir, QWidget *parent) : QMainWindow(parent), m_actions(this)
{
    setObjectName(u"TFormMain"_s);
    setWindowTitle(QString::fromUtf16(Caption));
    setWindowIcon(ToolIcons::icon(ToolIcons::App));
    setMinimumSize(Settings::DesignWidth, Settings::MinHeight);
    resize(Settings::DesignWidth, Settings::DesignHeight);
    createControls();
    m_session.open(programDir, screen() ? screen()->availableSize() : QSize(1280, 1024));
    m_placeholders = std::make_unique<Placeholders>();
    if (!m_session.settings().NoImage.isEmpty())
        m_placeholders->loadPack(m_session.filePath(Paths::fromDisk(m_session.settings().NoImage)));
    m_cardGrid = new CardGrid(m_scrollBox, m_placeholders.get());
    connect(m_cardGrid, &CardGrid::loadingFinished, this, &TFormMain::updateTitle);
    connect(m_cardGrid, &CardGrid::slotDoubleClicked, this, &TFormMain::cardDoubleClicked);
    connect(m_navBar, &NavBar::setClicked, this, &TFormMain::navBarSetClicked);
    connectCollections();
    createUserSetControls();
    qApp->installEventFilter(this);
    FormCreate();
}

TFormMain::~TFormMain()
{
    FormDestroy();
}

void TFormMain::createControls()
{
    createSplitter();
    createStatusBar();
    createTimers();
    setTabOrders();
    connectCommands();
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
    // A double click on the splitter closes the panel or opens it again (unitmain_input.cpp).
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

    m_panelTop = new PanelTop(m_actions, panel);
    m_buttonOpenFromTxt = new QPushButton(m_panelTop);
    m_buttonOpenFromTxt->setObjectName(u"ButtonOpenFromTxt"_s);
    m_buttonOpenFromTxt->hide();

    m_scrollBox = new QScrollArea(panel);
    m_scrollBox->setObjectName(u"ScrollBox"_s);
    m_scrollBox->setWidgetResizable(false);
    m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollBox->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(m_panelTop);
    layout->addWidget(m_scrollBox, 1);
    return panel;
}

void TFormMain::createStatusBar()
{
    auto *status = new QStatusBar(this);
    status->setObjectName(u"StatusBar"_s);
    status->setStyleSheet(u"QStatusBar::item { border: none; }"_s);
    // The progress panel is there only while a scan runs, so the counts have the whole bar.
    m_progressPanel = new QWidget(status);
    m_progressPanel->setFixedWidth(ProgressPanelWidth);
    auto *progressLayout = new QHBoxLayout(m_progressPanel);
    progressLayout->setContentsMargins(2, 2, 2, 2);
    m_progressBarScan = new QProgressBar(m_progressPanel);
    m_progressBarScan->setObjectName(u"ProgressBarScan"_s);
    m_progressBarScan->setTextVisible(false);
    m_progressBarScan->setMaximumHeight(14);
    m_progressBarScan->hide();
    progressLayout->addWidget(m_progressBarScan);
    status->addWidget(m_progressPanel);
    m_progressPanel->hide();
    m_statusText = new StatusCountsLabel(status);
    status->addWidget(m_statusText, 1);
    setStatusBar(status);
}

void TFormMain::createTimers()
{
    m_timerStart = new QTimer(this);
    m_timerStart->setObjectName(u"TimerStart"_s);
    m_timerStart->setInterval(StartDelayMs);
    connect(m_timerStart, &QTimer::timeout, this, &TFormMain::TimerStartTimer);
    m_timerBounds = new QTimer(this);
    m_timerBounds->setObjectName(u"TimerBounds"_s);
    m_timerBounds->setInterval(50);
    connect(m_timerBounds, &QTimer::timeout, this, &TFormMain::TimerBoundsTimer);
    m_timerSaveCollections = new QTimer(this);
    m_timerSaveCollections->setObjectName(u"TimerSaveCollections"_s);
    m_timerSaveCollections->setInterval(CollectionsSaveDelayMs);
    m_timerSaveCollections->setSingleShot(true);
    connect(m_timerSaveCollections, &QTimer::timeout, this, &TFormMain::TimerSaveCollectionsTimer);
}

void TFormMain::setTabOrders()
{
    QWidget *previous = m_navBar;
    QList<QWidget *> order = m_panelTop->tabOrder();
    order.append(m_scrollBox);
    for (QWidget *next : std::as_const(order)) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void TFormMain::connectCommands()
{
    connect(m_actions.backward, &QAction::triggered, this, &TFormMain::ButtonBackwardClick);
    connect(m_actions.forward, &QAction::triggered, this, &TFormMain::ButtonForwardClick);
    connect(m_actions.rescan, &QAction::triggered, this, &TFormMain::ButtonRescanClick);
    connect(m_actions.rescanFull, &QAction::triggered, this, &TFormMain::ButtonRescanClick);
    connect(m_actions.rescanNew, &QAction::triggered, this, &TFormMain::MenuItemRescanNewClick);
    connect(m_actions.filter, &QAction::triggered, this, &TFormMain::ButtonFilterClick);
    connect(m_actions.filterAll, &QAction::triggered, this, &TFormMain::ButtonFilterClick);
    for (int r = 0; r < 3; ++r) {
        const int bit = 1 << r;
        connect(m_actions.filterRarity[r], &QAction::triggered, this, [this, bit] { filterEntryClicked(bit); });
    }
    connect(m_actions.help, &QAction::triggered, this, &TFormMain::ButtonHelpClick);
    connect(m_actions.about, &QAction::triggered, this, &TFormMain::ButtonAboutClick);
    connect(m_panelTop, &PanelTop::scaleChosen, this, &TFormMain::applyScale);
    connect(m_buttonOpenFromTxt, &QPushButton::clicked, this, &TFormMain::ButtonOpenFromTxtClick);
    connectDialogs();
    connectSetup();
    connectReport();
    m_menuRss = MenuItems::makeMenu(this, u"BarPopupMenuRSS"_s);
    connectRss();
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    // The scan processes window messages; the window closes once it is done.
    if (m_scanning) {
        if (m_pendingClose == PendingClose::None)
            m_pendingClose = PendingClose::Close;
        event->ignore();
        return;
    }
    // During the start-up sequence the window closes once the sequence has ended, so that the
    // shutdown reads a window that was built (unitmain_update.cpp).
    if (deferCloseDuringStartup()) {
        event->ignore();
        return;
    }
    FormDestroy();
    QMainWindow::closeEvent(event);
}

}  // namespace Pictora

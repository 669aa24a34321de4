#pragma once

#include "core/feeds/feedsource.h"
#include "core/session/datafolder.h"
#include "core/session/session.h"
#include "gui/mainwindow/mainactions.h"
#include "gui/mainwindow/sessionkeeper.h"
#include "gui/navigator/navigationcontroller.h"
#include "gui/rss/newscontroller.h"
#include "gui/update/updatecontroller.h"

#include <QMainWindow>
#include <memory>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTimer;

namespace Pictora {

class CardGrid;
class CollectionsController;
class EdgeScroller;
class FindController;
class MainStatusBar;
class NavBar;
class PanelTop;
class Placeholders;
class ReportController;
class ScanController;
class SettingsChange;
class SetupController;
class StatsController;
class UndoController;
class UserSetsController;
class WindowBounds;

// The main window: navigation panel, tool bar, card grid and status bar. It owns the session,
// lays the window out, makes one controller per feature and wires them together; it runs the
// start-up sequence once, 100 ms after it is created, and the shutdown when it closes. The
// features' state and rules live in their controllers.
class TFormMain : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr char16_t Caption[] = u"ZP Pictora Viewer";
    static constexpr int StartDelayMs = 100;
    static constexpr int CollectionsSaveDelayMs = SessionKeeper::CollectionsSaveDelayMs;

    // layout: where programDir is, which the About box and the empty grid's status line tell.
    explicit TFormMain(const QString &programDir, DataLayout layout = DataLayout::Portable, QWidget *parent = nullptr);
    ~TFormMain() override;

    Session &session() { return m_session; }
    // True while the start-up sequence has not finished.
    bool starting() const { return m_starting; }
    // False when the splash window comes first and shows the main window after it.
    bool showAtStart() const { return !m_session.settings().ShowSplash; }
    CardGrid *cardGrid() const { return m_cardGrid; }

    // The views, as the navigation shows them; each records nothing.
    void showSet(const QString &caption, bool force = false) { m_navigation->showSet(caption, force); }
    void showGame(const QString &gameId) { m_navigation->showGame(gameId); }
    void showCollection(int index, bool force = false) { m_navigation->showCollection(index, force); }
    void showUserSet(int index, bool force = false) { m_navigation->showUserSet(index, force); }
    THistoryItem currentHistoryItem() const { return m_navigation->currentHistoryItem(); }
    const ViewHistory &history() const { return m_navigation->history(); }
    void ButtonBackwardClick() { m_navigation->back(); }
    void applyScale(int step) { m_navigation->applyScale(step); }

    void setHomeServer(const HomeServer &home) { m_update->setHomeServer(home); }
    // The RSS icon follows ShowRSS.
    void applyRssIcon() { m_news->applyIcon(); }
    void setFeedSource(std::unique_ptr<FeedSource> source) { m_news->setFeedSource(std::move(source)); }

    // The end of the run from outside. A stop signal ends the program as a close does; during a
    // scan the collections are saved at once and the program ends when the scan has finished, so
    // Cards.dat is only ever written from a whole scan.
    void stopRequested();
    // The session manager's save before the session ends: what a close writes, the run going on.
    void commitSession();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createSplitter();
    QWidget *createMainPanel();
    void createControllers();
    void wireControllers();
    void FormCreate();

    void TimerStartTimer();
    void ButtonOpenFromTxtClick();
    void startupScan();
    void ApplyLooks();
    void settingsChanged(const SettingsChange &change);
    void scanningChanged(bool scanning);
    void refreshStatusCounts();
    // The settings on the collection folder's page, asked for in a scan's message; a folder
    // chosen there is scanned at once.
    void chooseCollectionFolder();
    void FormDestroy();
    QStringList saveSession();
    // A close asked for during a scan, carried out once the scan has finished.
    void finishPendingClose();

    Session m_session;
    DataLayout m_dataLayout;
    bool m_starting = true;
    bool m_shutDown = false;
    bool m_catalogueFailed = false;
    // A close asked for during the start-up sequence takes effect when it has ended.
    bool m_closeAfterStartup = false;
    // A close asked for while a scan runs: by the user (the window closes) or by a stop signal
    // (the program ends).
    enum class PendingClose { None, Close, Quit };
    PendingClose m_pendingClose = PendingClose::None;

    MainActions m_actions;
    NavBar *m_navBar = nullptr;
    QSplitter *m_splitterMain = nullptr;
    PanelTop *m_panelTop = nullptr;
    QLineEdit *m_editFind = nullptr;  // EditFind, at the right of the tool bar
    QPushButton *m_buttonOpenFromTxt = nullptr;
    QScrollArea *m_scrollBox = nullptr;
    MainStatusBar *m_statusBar = nullptr;
    QTimer *m_timerStart = nullptr;
    std::unique_ptr<Placeholders> m_placeholders;
    CardGrid *m_cardGrid = nullptr;

    WindowBounds *m_bounds = nullptr;
    EdgeScroller *m_edgeScroller = nullptr;
    SessionKeeper *m_keeper = nullptr;
    NavigationController *m_navigation = nullptr;
    ScanController *m_scan = nullptr;
    CollectionsController *m_collections = nullptr;
    UserSetsController *m_userSets = nullptr;
    UndoController *m_undo = nullptr;
    ReportController *m_report = nullptr;
    StatsController *m_stats = nullptr;
    UpdateController *m_update = nullptr;
    NewsController *m_news = nullptr;
    SetupController *m_setup = nullptr;
    FindController *m_find = nullptr;
};

}  // namespace Pictora

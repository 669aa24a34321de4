#pragma once

#include "core/net/updatecheck.h"
#include "core/scan/scanner.h"
#include "core/session/session.h"
#include "core/views/viewbuilder.h"
#include "core/views/viewhistory.h"
#include "gui/mainwindow/mainactions.h"

#include <QMainWindow>
#include <memory>

class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTimer;
class QToolButton;
class QWidget;

namespace Pictora {

class AddToEntry;
class CardGrid;
class FeedSource;
class GuiScanHooks;
class NavBar;
class PanelTop;
class Placeholders;
class StatusCountsLabel;
class TFormReport;
class TFormSetup;
class TFormSplash;
class GridInput;
class UserSetMenus;
class UpdateRun;

// The main window: navigation panel, tool bar, card grid and status bar; it owns the session and
// runs the start-up sequence once, 100 ms after it is created, and the shutdown when it closes.
// Its members are grouped by concern, one source file each: unitmain.cpp builds and wires the
// controls, unitmain_startup.cpp starts and shuts down, unitmain_commands.cpp carries out the
// commands, unitmain_dialogs.cpp opens the game selection and the statistics, unitmain_views.cpp shows the views with
// their history, unitmain_input.cpp takes the keys, the wheel and the mouse at the grid's edges,
// unitmain_rss.cpp offers the news feeds, unitmain_setup.cpp opens the settings dialog and takes
// its values over, unitmain_stop.cpp ends the run on a signal or the session's end and writes the
// collections soon after each change.
class TFormMain : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr char16_t Caption[] = u"ZP Pictora Viewer";
    static constexpr int StartDelayMs = 100;

    explicit TFormMain(const QString &programDir, QWidget *parent = nullptr);
    ~TFormMain() override;

    Session &session() { return m_session; }
    // True while the start-up sequence has not finished.
    bool starting() const { return m_starting; }
    // False when the splash window comes first and shows the main window after it.
    bool showAtStart() const { return !m_session.settings().ShowSplash; }

    // The views of the card grid. Each records nothing; callers record the history first.
    void showSet(const QString &caption, bool force = false);
    void showGame(const QString &gameId);
    // One of my sets (the index held into range); nothing when there are none.
    void showUserSet(int index, bool force = false);
    THistoryItem currentHistoryItem() const;
    void recordCurrentView();
    void ButtonBackwardClick();
    void ButtonForwardClick();
    void applyScale(int step);
    CardGrid *cardGrid() const { return m_cardGrid; }

    // Favourite collections and the card menu (unitmain_collections.cpp).
    void showCollection(int index, bool force = false);
    bool isCollectionShown(int index) const;
    void ButtonFavoritesClick();
    const ViewHistory &history() const { return m_history; }

    // The update check (unitmain_update.cpp): true when a new card database was installed.
    bool checkForUpdates();
    void setHomeServer(const HomeServer &home) { m_homeServer = home; }
    // News feeds (unitmain_rss.cpp). The RSS icon follows ShowRSS whenever the looks are applied.
    void applyRssIcon();
    // The network the feed window downloads through; without one it cannot connect.
    void setFeedSource(std::unique_ptr<FeedSource> source);

    // The end of the run from outside (unitmain_stop.cpp). A stop signal ends the program as a
    // close does; during a scan the collections are saved at once and the program ends when the
    // scan has finished, so Cards.dat is only ever written from a whole scan.
    void stopRequested();
    // The session manager's save before the session ends: what a close writes, the run going on.
    void commitSession();
    // A second viewer started on the same folder: the window (or its open dialog) comes to the front.
    void bringToFront();
    // How long after the last change of the collections or my sets they are written.
    static constexpr int CollectionsSaveDelayMs = 3000;

protected:
    void closeEvent(QCloseEvent *event) override;
    void customEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // unitmain.cpp: the controls and their wiring
    void createControls();
    void createSplitter();
    QWidget *createMainPanel();
    void createStatusBar();
    void createTimers();
    void setTabOrders();
    void connectCommands();

    // unitmain_startup.cpp
    void FormCreate();
    void applyWindowBounds();
    void rememberNormalBounds();
    void TimerStartTimer();
    void ButtonOpenFromTxtClick();
    void fillRssMenu();
    void ApplyLooks();
    void ApplyMenuBars();
    // The card grid's background in ColorMain.
    void applyGridColor();
    void FormDestroy();
    void storeWindowBounds();

    // unitmain_update.cpp
    void startupUpdateCheck();
    // A close asked for during the start-up sequence: its update check is cancelled and the
    // window closes when the sequence ends (closeAfterStartup). False when not starting.
    bool deferCloseDuringStartup();
    void closeAfterStartup();

    // unitmain_stop.cpp
    // The window's state into the settings and everything a close writes; the failures' texts.
    QStringList saveSession();
    // Called after every change of the favourite collections or my sets.
    void collectionsChanged();
    void TimerSaveCollectionsTimer();
    // A close asked for during a scan, carried out once the scan has finished.
    void finishPendingClose();

    // unitmain_commands.cpp
    void ButtonHelpClick();
    void ButtonAboutClick();
    void ButtonRescanClick();
    void MenuItemRescanNewClick();
    void rescan(ScanMode mode);
    // Runs the scan with the controls that could start something else disabled; an error is
    // shown before it returns.
    ScanOutcome runScan(CacheUse cache, ScanMode mode);
    void setScanning(bool scanning);
    void refreshStatusCounts();
    void ButtonFilterClick();
    void filterEntryClicked(int bit);
    void showFilter();

    // unitmain_dialogs.cpp
    void connectDialogs();
    void centreOverWindow(QWidget *dialog) const;
    void chooseGame();
    void showStatistics();

    // unitmain_report.cpp
    void connectReport();
    void fillReportSetList();
    void ButtonReportClick();

    // unitmain_views.cpp
    void showView(ViewContent view);
    void showCurrentView();
    bool isSetShown(const QString &caption) const;
    void updateTitle();
    void relayoutGrid();
    void applyGridLook();
    void restore(const THistoryItem &entry);
    void updateHistoryButtons();
    void cardDoubleClicked(int index);
    void navBarSetClicked(int setIndex);

    // unitmain_collections.cpp
    void connectCollections();
    void reportFavoritesDamage();
    void BarPopupMenuFavoritesPopup();
    void favoritesMenuChosen(QAction *entry);
    void slotPressed(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void BarPopupMenuImagePopup(int index, const QPoint &globalPos);
    void NAllCardsFromGameClick();
    void NGoToSetClick();
    void NOpenGamePageClick();
    void NFavoriteAddClick(int collection);
    void NFavoriteRemoveClick();
    void NFavoriteClearClick();
    void NSaveCopyClick();
    void NCopyClick();
    void BarPopupMenuNavBarPopup();
    void addAllOfRarity(int rarity, int collection);
    void collectionCardDropped(int from, int to);
    void collectionDragging(bool dragging);
    // Ctrl with a double-click removes a card from the collection on screen; true when it did.
    bool collectionCardDoubleClicked(int index);
    void removeFromCollection(const QString &card);
    // The file name of the remembered card, from its file; empty for a card the user lacks.
    QString pressedCardName() const;
    // unitmain_usersets.cpp: my sets
    void createUserSetControls();
    void buildUserGroup();
    void reportUserSetsDamage();
    bool isUserSetShown(int index) const;
    void refreshUserSetHint(int index);
    void renumberUserSlots();
    void navBarUserSetClicked(int index);
    void gridPressed(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    bool ownsGridMenu(int index) const;
    void gridMenuRequested(int index, const QPoint &globalPos);
    void userSlotDoubleClicked(int index);
    void userPictureDropped(int from, int to);
    void addUserPictures();
    void removeUserPicture();
    void clearUserSet();
    void userAllGameClick();
    void userGoToSetClick();
    void userGamePageClick();
    void userSaveCopyClick();
    void userCopyClick();
    QString pressedPictureFile() const;

    // unitmain_setup.cpp: the settings dialog
    void connectSetup();
    void ButtonSetupClick();
    void ApplySettings();
    bool applySettingsMessage(QEvent *event);

    // unitmain_rss.cpp
    void connectRss();
    void popupRssMenu();
    void NRSSClick(QAction *entry);

    // unitmain_input.cpp
    bool splitterDoubleClicked(QObject *watched, QEvent *event);
    bool wheelTurned(QObject *watched, QEvent *event);
    bool keyPressed(QObject *watched, QEvent *event);
    void handleKey(int key, Qt::KeyboardModifiers modifiers, bool *handled);
    void TimerBoundsTimer();

    Session m_session;
    bool m_starting = true;
    bool m_shutDown = false;
    bool m_catalogueFailed = false;
    bool m_scanning = false;
    // A close asked for while a scan runs: by the user (the window closes) or by a stop signal
    // (the program ends).
    enum class PendingClose { None, Close, Quit };
    PendingClose m_pendingClose = PendingClose::None;
    GuiScanHooks *m_scanHooks = nullptr;  // while a scan runs
    QTimer *m_timerSaveCollections = nullptr;
    // The window's bounds when it was last neither maximised nor minimised (frame position,
    // client size), as the settings store them.
    QRect m_normalBounds;

    MainActions m_actions;
    NavBar *m_navBar = nullptr;
    QSplitter *m_splitterMain = nullptr;
    PanelTop *m_panelTop = nullptr;
    QPushButton *m_buttonOpenFromTxt = nullptr;
    QScrollArea *m_scrollBox = nullptr;
    QWidget *m_progressPanel = nullptr;
    QProgressBar *m_progressBarScan = nullptr;
    StatusCountsLabel *m_statusText = nullptr;
    QTimer *m_timerStart = nullptr;
    QTimer *m_timerBounds = nullptr;

    QMenu *m_menuRss = nullptr;
    HomeServer m_homeServer = HomeServer::fromBuild();
    UpdateRun *m_updateRun = nullptr;
    bool m_closeAfterStartup = false;
    TFormSetup *m_setup = nullptr;  // while the settings dialog is open
    int m_setupActiveGroup = 0;
    QString m_setupShownName;  // the collection or user set shown when the dialog opened
    QToolButton *m_rssIcon = nullptr;
    std::unique_ptr<FeedSource> m_feedSource;

    TFormSplash *m_splash = nullptr;
    TFormReport *m_formReport = nullptr;
    std::unique_ptr<Placeholders> m_placeholders;
    CardGrid *m_cardGrid = nullptr;
    ViewHistory m_history;
    QString m_viewName;
    int m_edgeTicks = 0;

    // The card remembered by the last press on a slot (unitmain_collections.cpp).
    int m_pressedSlot = -1;
    CardSlot m_pressedCard;
    bool m_ctrlPressed = false;
    AddToEntry *m_addToCard = nullptr;
    AddToEntry *m_addAllRare = nullptr;
    AddToEntry *m_addAllUnique = nullptr;
    UserSetMenus *m_userSetMenus = nullptr;
    GridInput *m_gridInput = nullptr;
    int m_userPosition = -1;     // the user set picture last pressed; -1 after the background
    int m_userPressedSlot = -1;  // the slot of the last press, in any view, for my sets' menus
};

}  // namespace Pictora

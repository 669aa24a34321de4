#pragma once

#include "core/views/keymap.h"
#include "core/views/viewbuilder.h"
#include "core/views/viewhistory.h"
#include "core/views/viewrequest.h"

#include <QObject>

class QScrollArea;
class QWidget;

namespace Pictora {

class CardGrid;
class MainActions;
class NavBar;
class PanelTop;
class Placeholders;
class Session;
class SettingsChange;

// What the card grid shows and how: the views of sets, games, favourite collections and my sets,
// the history of views with Back and Forward, the scale, the rarity filter, the game selection,
// the jump of a double-click and the window's keys and wheel. Every other part asks for a view
// through open(); the view's name goes out as the window's title.
class NavigationController : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget *window = nullptr;  // whose keys and wheel are taken, and the dialogs' parent
        MainActions *actions = nullptr;
        NavBar *navBar = nullptr;
        PanelTop *panelTop = nullptr;
        QScrollArea *scrollBox = nullptr;
        CardGrid *cardGrid = nullptr;
        Placeholders *placeholders = nullptr;
    };

    NavigationController(Session &session, const Parts &parts, QObject *parent = nullptr);

    // The view asked for, unless it is on screen already (and not to be rebuilt).
    void open(const ViewRequest &request);
    // The view the settings name; a caption that names no set shows the catalogue's first set,
    // and so does a user set view when there are no user sets.
    void showCurrentView();
    // The view the settings name built again at the same scroll position (after a rescan, also
    // when the start-up showed none).
    void rebuildKeepingScroll();

    // The views themselves. Each records nothing; callers record the history first.
    void showSet(const QString &caption, bool force = false);
    void showGame(const QString &gameId);
    void showCollection(int index, bool force = false);
    void showUserSet(int index, bool force = false);
    // The view the request names is on screen (a game view is always built anew).
    bool isShown(const ViewRequest &request) const;

    THistoryItem currentHistoryItem() const;
    void recordCurrentView();
    const ViewHistory &history() const { return m_history; }
    void back();
    void forward();

    void applyScale(int step);
    // The grid laid out again with the settings' look.
    void relayoutGrid();
    // The filter's menu and glyph as the settings hold it, the grid following.
    void showFilter();
    // After an apply of the settings: the grid's look, the placeholders, and the view, rebuilt
    // where its contents depend on what changed.
    void applySettings(const SettingsChange &change);
    // The title for the view on screen, as its pictures arrive or its slots change.
    void updateTitle();

    // The window's keys, whichever control has the focus; true when the key was a command. While
    // a text field has the focus, what types text is left to the field.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers, KeyFocus focus = KeyFocus::Other);

signals:
    void titleChanged(const QString &title);
    // A view was put on the grid; key as the history keeps it.
    void viewShown(int kind, const QString &key);
    // Key N: the news menu, near the middle of the window.
    void newsMenuRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showView(ViewContent view);
    void applyGridLook();
    void applyGridColor();
    void restore(const THistoryItem &entry);
    void updateHistoryButtons();
    void chooseGame();
    void setClicked(int setIndex);
    void slotPressed(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void cardDoubleClicked(int index);
    void filterEntryClicked(int bit);
    bool wheelTurned(QObject *watched, QEvent *event);

    Session &m_session;
    Parts m_parts;
    ViewHistory m_history;
    QString m_viewName;
    bool m_ctrlPressed = false;
};

}  // namespace Pictora

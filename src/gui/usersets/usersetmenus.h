#pragma once

#include <QList>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace Pictora {

// The menus of my sets: on a picture of a user set view (BarPopupMenuUser), on a user picture in
// a game view (BarPopupMenuUserGame), and on the grid's background (BarPopupMenuBackground).
// The window connects the entries to its handlers and prepares a menu before it pops up.
class UserSetMenus
{
public:
    // selectGame is the window's "Выбрать игру", shared by every menu that has it; edits are the
    // window's Undo and Redo, last in the menus of a user set view and of the background.
    UserSetMenus(QWidget *window, QAction *selectGame, const QList<QAction *> &edits = {});

    // A loaded picture of a user set view: its file name, and how many pictures the set holds.
    void prepareUser(const QString &fileName, bool showUserCardByGame, int setSize);
    // "Новый сет…" is offered while there is room for one more set.
    void prepareNewSet(bool allowed);
    // What the background menu offers in a view of this kind.
    struct Background {
        int viewKind = 0;
        bool picturePressed = false;  // a picture slot of the user set was pressed
        bool setEmpty = true;
        bool setFull = false;
        bool collectionEmpty = true;
    };
    void prepareBackground(const Background &state);

    QMenu *user;  // BarPopupMenuUser
    QAction *userAllGame;
    QAction *userGoToSet;
    QAction *userGamePage;
    QAction *userAdd;
    QAction *userDelete;
    QAction *userClear;
    QAction *userSaveCopy;
    QAction *userCopy;
    QAction *newSet;  // NNewUserSet, "Новый сет…", last in BarPopupMenuUser and BarPopupMenuBackground

    QMenu *userGame;  // BarPopupMenuUserGame
    QAction *gameAllGame;
    QAction *gameGoToSet;
    QAction *gameGamePage;
    QAction *gameSaveCopy;
    QAction *gameCopy;

    QMenu *background;  // BarPopupMenuBackground
    QAction *backgroundAdd;
    QAction *backgroundDelete;
    QAction *backgroundClear;
    QAction *backgroundClearCollection;
    QAction *backgroundSeparator;
};

}  // namespace Pictora

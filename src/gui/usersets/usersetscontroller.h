#pragma once

#include "core/views/viewrequest.h"

#include <QList>
#include <QObject>

class QAction;
class QPoint;
class QWidget;

namespace Pictora {

class CardGrid;
struct CollectionEdit;
class GridInput;
class NavBar;
class Session;
class SettingsChange;
class UserSetMenus;

// My sets: the user group of the panel, the menus of a user set view and of user pictures in game
// views, adding, removing, clearing and reordering pictures, and the jumps of a double-click.
class UserSetsController : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget *window = nullptr;  // the menus' and dialogs' parent
        QAction *selectGame = nullptr;  // "Выбрать игру", offered by the background menu
        NavBar *navBar = nullptr;
        CardGrid *cardGrid = nullptr;
        QList<QAction *> edits;  // Undo and Redo, offered by the menus
    };

    UserSetsController(Session &session, const Parts &parts, QObject *parent = nullptr);
    ~UserSetsController() override;

    // The user group of the panel from my sets as they are now.
    void buildUserGroup();
    // After an apply of the settings: the user group anew when the lists were replaced or the
    // collection folder moved (the hints say which pictures are there).
    void applySettings(const SettingsChange &change);
    // The message of a User.dat that could not be read whole; nothing when it was.
    void reportDamage();
    // A view was put on the grid: a user set view starts with no picture pressed and refreshes
    // its hint in the panel.
    void viewShown(int kind, const QString &key);
    GridInput *gridInput() const { return m_gridInput; }
    // "Новый сет…": asks the name, appends the empty set to the panel and shows it.
    void newUserSet();

signals:
    void viewRequested(const ViewRequest &request);
    void collectionsChanged();
    void viewEdited();
    void dragStarted();
    void dragEnded();
    // "Очистить коллекцию" of the background menu in a collection view.
    void clearCollectionRequested();
    // A short text for the status bar: what an add did.
    void notice(const QString &text);

private:
    void refreshUserSetHint(int index);
    void renumberUserSlots();
    void gridPressed(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    bool ownsGridMenu(int index) const;
    void gridMenuRequested(int index, const QPoint &globalPos);
    void slotDoubleClicked(int index);
    void pictureDropped(int from, int to);
    void addPictures();
    void removePicture();
    void clearUserSet();
    void allOfGame();
    void goToSet();
    void openGamePage();
    void saveCopy();
    QString pressedPictureFile() const;
    bool userSetShown() const;
    // For Undo: the edit just made.
    void recordEdit(const CollectionEdit &edit);

    Session &m_session;
    Parts m_parts;
    UserSetMenus *m_menus = nullptr;
    GridInput *m_gridInput = nullptr;
    bool m_ctrlPressed = false;
    int m_position = -1;      // the user set picture last pressed; -1 after the background
    int m_pressedSlot = -1;   // the slot of the last press, in any view, for the menus
};

}  // namespace Pictora

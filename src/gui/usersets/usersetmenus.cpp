/*
 * Builds the three popup menus of user sets and all their actions once, then lets the window
 * adjust entries before each popup. The constructor gives every action an object name and caption,
 * shares selectGame and newSet between menus, and appends edits to two of them. prepareNewSet,
 * prepareUser and prepareBackground only change enabled and visible flags. They must run before
 * popup and can be repeated freely.
 */
#include "gui/usersets/usersetmenus.h"

#include "core/catalogue/cardname.h"
#include "core/collections/usersets.h"
#include "core/views/cardcommands.h"
#include "core/views/viewhistory.h"
#include "gui/common/menuitems.h"

#include <QAction>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

using MenuItems::addItem;
using MenuItems::makeMenu;

UserSetMenus::UserSetMenus(QWidget *window, QAction *selectGame, const QList<QAction *> &edits)
{
    // newSet is parented to the window and added to both the user and background menus below, so
    // one enabled flag governs both.
    newSet = new QAction(u"Новый сет…"_s, window);
    newSet->setObjectName(u"NNewUserSet"_s);

    user = makeMenu(window, u"BarPopupMenuUser"_s);
    userAllGame = addItem(user, u"NUserAllGame"_s, u"Все карты из этой игры"_s);
    userGoToSet = addItem(user, u"NUserGoToSet"_s, u"Перейти к сету"_s);
    // Starts disabled; nothing in this file changes it.
    userGoToSet->setEnabled(false);
    userGamePage = addItem(user, u"NUserGamePage"_s, u"Открыть страничку игры на ZP"_s);
    user->addSeparator();
    userAdd = addItem(user, u"NUserAdd"_s, u"Добавить..."_s);
    userDelete = addItem(user, u"NUserDelete"_s, u"Удалить"_s);
    userClear = addItem(user, u"NUserClear"_s, u"Очистить сет"_s);
    user->addSeparator();
    userSaveCopy = addItem(user, u"NUserSaveCopy"_s, u"Сохранить копию"_s);
    userCopy = addItem(user, u"NUserCopy"_s, u"Копировать"_s);
    user->addSeparator();
    user->addAction(selectGame);
    user->addSeparator();
    user->addAction(newSet);

    userGame = makeMenu(window, u"BarPopupMenuUserGame"_s);
    gameAllGame = addItem(userGame, u"NUserGameAllGame"_s, u"Все карты из этой игры"_s);
    // Starts disabled; nothing in this file changes it.
    gameAllGame->setEnabled(false);
    gameGoToSet = addItem(userGame, u"NUserGameGoToSet"_s, u"Перейти к сету"_s);
    gameGamePage = addItem(userGame, u"NUserGameGamePage"_s, u"Открыть страничку игры на ZP"_s);
    userGame->addSeparator();
    gameSaveCopy = addItem(userGame, u"NUserGameSaveCopy"_s, u"Сохранить копию"_s);
    gameCopy = addItem(userGame, u"NUserGameCopy"_s, u"Копировать"_s);
    userGame->addSeparator();
    userGame->addAction(selectGame);

    background = makeMenu(window, u"BarPopupMenuBackground"_s);
    backgroundAdd = addItem(background, u"NBackgroundAdd"_s, u"Добавить..."_s);
    backgroundDelete = addItem(background, u"NBackgroundDelete"_s, u"Удалить"_s);
    backgroundClear = addItem(background, u"NBackgroundClear"_s, u"Очистить сет"_s);
    backgroundClearCollection = addItem(background, u"NBackgroundClearCollection"_s, u"Очистить коллекцию"_s);
    // The separator's action is kept so prepareBackground can hide it together with the user set
    // entries outside user set views.
    backgroundSeparator = background->addSeparator();
    background->addAction(selectGame);
    background->addSeparator();
    background->addAction(newSet);
    // Undo and Redo go only into the user and background menus, each after its own separator; with
    // no edits, no trailing separator is added.
    if (!edits.isEmpty()) {
        for (QMenu *menu : {user, background}) {
            menu->addSeparator();
            menu->addActions(edits);
        }
    }
}

void UserSetMenus::prepareNewSet(bool allowed)
{
    newSet->setEnabled(allowed);
}

void UserSetMenus::prepareUser(const QString &fileName, bool showUserCardByGame, int setSize)
{
    // A file name that is not a card name yields no game id, so both game entries end up disabled.
    const bool card = IsCardFileName(fileName);
    userAllGame->setEnabled(card && showUserCardByGame);
    const QString gameId = card ? GameIdOf(fileName) : QString();
    // The game id "NA" is rejected before the URL is even asked for.
    userGamePage->setEnabled(card && gameId != u"NA"_s && !gamePageUrl(gameId).isEmpty());
    // Add turns off once the set holds UserSets::MaxPictures pictures.
    userAdd->setEnabled(setSize < UserSets::MaxPictures);
}

void UserSetMenus::prepareBackground(const Background &state)
{
    const bool userSet = state.viewKind == ViewUserSet;
    // Visibility follows the view kind and enabled follows the set's state, so outside user set
    // views Add stays hidden whatever setFull says.
    backgroundAdd->setVisible(userSet);
    backgroundAdd->setEnabled(!state.setFull);
    // Delete appears only after a picture of the user set was pressed; a background press alone
    // hides it.
    backgroundDelete->setVisible(userSet && state.picturePressed);
    backgroundClear->setVisible(userSet);
    backgroundClear->setEnabled(!state.setEmpty);
    // Shown only in a collection view whose collection is not empty.
    backgroundClearCollection->setVisible(state.viewKind == ViewCollection && !state.collectionEmpty);
    backgroundSeparator->setVisible(userSet);
}

}  // namespace Pictora

/*
 * Builds the main window's QActions and drop-down menus, all parented to the window, and keeps
 * them in public pointers for the window to connect and update. The constructor makes the tool
 * bar's commands first, then the refresh, filter, scale and favourites menus, and last the card
 * menu. After that the setters only change enabled, checked and visible states and the filter
 * command's icon. Keys come in two kinds: showKey only displays a key beside a menu entry, while
 * window-wide keys use WindowShortcut and are added to the window so they work with no menu open.
 * toolBar lists the buttons for the window to build, in order and with their menus.
 */
#include "gui/mainwindow/mainactions.h"

#include "core/catalogue/cardname.h"
#include "core/views/cardcommands.h"
#include "core/views/gridlayout.h"
#include "core/views/rarityfilter.h"
#include "gui/common/menuitems.h"
#include "gui/common/toolicons.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

using MenuItems::addItem;
using MenuItems::makeMenu;

namespace {

// The tool tip defaults to the text; the find command sets its own afterward.
QAction *makeAction(QWidget *window, const QString &name, const QString &text, const QIcon &icon)
{
    auto *action = new QAction(icon, text, window);
    action->setObjectName(name);
    action->setToolTip(text);
    return action;
}

// The key that does what the entry does, shown beside it. The window reads its keys itself
// (Cyrillic layouts, Alt ignored); the entry takes the key only while its menu has the focus.
void showKey(QAction *action, const QKeySequence &key)
{
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
}

}  // namespace

MainActions::MainActions(QWidget *window)
{
    backward = makeAction(window, u"ActionBackward"_s, u"Назад"_s, ToolIcons::icon(ToolIcons::Back));
    forward = makeAction(window, u"ActionForward"_s, u"Вперед"_s, ToolIcons::icon(ToolIcons::Forward));
    rescan = makeAction(window, u"ActionRescan"_s, u"Поиск карт"_s, ToolIcons::icon(ToolIcons::Rescan));
    favorites = makeAction(window, u"ActionFavorites"_s, u"Избранное"_s, ToolIcons::icon(ToolIcons::Favorites));
    // The filter button starts with the glyph for every rarity; showFilter replaces it when the
    // mask changes.
    filter = makeAction(window, u"ActionFilter"_s, u"Фильтр"_s, ToolIcons::filterGlyph(RarityFilter::All));
    report = makeAction(window, u"ActionReport"_s, u"Отчет"_s, ToolIcons::icon(ToolIcons::Report));
    setup = makeAction(window, u"ActionSetup"_s, u"Настройка"_s, ToolIcons::icon(ToolIcons::Setup));
    help = makeAction(window, u"ActionHelp"_s, u"Справка"_s, ToolIcons::icon(ToolIcons::Help));
    about = makeAction(window, u"ActionAbout"_s, u"О программе..."_s, ToolIcons::icon(ToolIcons::About));
    selectGame = makeAction(window, u"ActionSelectGame"_s, u"Выбрать игру"_s, QIcon());
    statistics = makeAction(window, u"ActionStatistics"_s, u"Статистика"_s, QIcon());
    // G is only shown beside the entry; the key is handled by the window.
    showKey(selectGame, QKeySequence(Qt::Key_G));
    // F1 anywhere in the window opens its help; the other windows have their own.
    help->setShortcut(QKeySequence::HelpContents);
    help->setShortcutContext(Qt::WindowShortcut);
    // A shortcut becomes active only once its action is added to a widget, here the window itself.
    window->addAction(help);
    quit = makeAction(window, u"ActionQuit"_s, u"Выход"_s, QIcon());
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::WindowShortcut);
    window->addAction(quit);
    find = makeAction(window, u"ActionFind"_s, u"Найти"_s, QIcon());
    find->setToolTip(u"Найти сет, игру или карту (Ctrl+F)"_s);
    undo = makeAction(window, u"ActionUndo"_s, u"Отменить"_s, QIcon());
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo = makeAction(window, u"ActionRedo"_s, u"Повторить"_s, QIcon());
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    // Undo and Redo start disabled because there is no edit to take back yet.
    for (QAction *edit : {undo, redo}) {
        edit->setShortcutContext(Qt::WindowShortcut);
        edit->setEnabled(false);
        window->addAction(edit);
    }
    // The history is empty at start, so Back and Forward start disabled.
    setHistoryEnabled(false, false);

    menuRefresh = makeMenu(window, u"BarPopupMenuRefresh"_s);
    rescanFull = addItem(menuRefresh, u"MenuItemRescanFull"_s, u"Полностью"_s);
    rescanNew = addItem(menuRefresh, u"MenuItemRescanNew"_s, u"Только новые карты"_s);
    // R is shown beside "Полностью" only.
    showKey(rescanFull, QKeySequence(Qt::Key_R));
    menuRefresh->addSeparator();
    takeIn = addItem(menuRefresh, u"MenuItemTakeIn"_s, u"Принять архив…"_s);
    takeIn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    takeIn->setShortcutContext(Qt::WindowShortcut);
    window->addAction(takeIn);
    tidyDuplicates = addItem(menuRefresh, u"MenuItemTidyDuplicates"_s, u"Убрать лишние копии…"_s);
    tidyDuplicates->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    tidyDuplicates->setShortcutContext(Qt::WindowShortcut);
    window->addAction(tidyDuplicates);

    menuFilter = makeMenu(window, u"BarPopupMenuFilter"_s);
    filterAll = addItem(menuFilter, u"NFilterAll"_s, u"Все"_s);
    menuFilter->addSeparator();
    // Index r is both the rarity passed to rarityName and bit 1 << r of the mask read by
    // showFilter.
    const char16_t *names[3] = {u"NFilterCommon", u"NFilterRare", u"NFilterUnique"};
    for (int r = 0; r < 3; ++r) {
        filterRarity[r] = addItem(menuFilter, QString::fromUtf16(names[r]), rarityName(quint8(r)));
        filterRarity[r]->setCheckable(true);
    }
    // Beside the rarities, one of: every card, the owned ones, the missing ones.
    menuFilter->addSeparator();
    // A QActionGroup is exclusive by default, so checking one ownership entry unchecks the other
    // two.
    auto *ownership = new QActionGroup(menuFilter);
    const char16_t *ownershipNames[3] = {u"NFilterAllCards", u"NFilterOwned", u"NFilterMissing"};
    const char16_t *ownershipTexts[3] = {u"Все карты", u"Только имеющиеся", u"Только недостающие"};
    for (int o = 0; o < 3; ++o) {
        filterOwnership[o] = addItem(menuFilter, QString::fromUtf16(ownershipNames[o]), QString::fromUtf16(ownershipTexts[o]));
        filterOwnership[o]->setCheckable(true);
        ownership->addAction(filterOwnership[o]);
    }
    // Every card is shown at start.
    filterOwnership[0]->setChecked(true);

    menuScale = makeMenu(window, u"BarPopupMenuScale"_s);
    // Keys follow position: scaleSteps.size() before the append is the entry's index, so step 5
    // gets 1, 15 gets 2, 25 gets 3 and 35 gets 4. Each entry keeps its step as data for the window
    // to read.
    const Qt::Key keys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
    for (int step : {5, 15, 25, 35}) {
        QAction *action = menuScale->addAction(scaleText(step));
        action->setData(step);
        showKey(action, QKeySequence(keys[scaleSteps.size()]));
        scaleSteps.append(action);
    }

    menuFavorites = makeMenu(window, u"BarPopupMenuFavorites"_s);
    // Made here but added to no menu; it belongs to the window.
    favoriteNew = new QAction(u"Новая коллекция…"_s, window);
    favoriteNew->setObjectName(u"NFavoriteNew"_s);
    // These two show check marks of their own whatever the side bar does.
    for (QMenu *menu : {menuFilter, menuFavorites})
        static_cast<SideBarMenu *>(menu)->setImageList(SideBarMenu::OwnImages);
    createCardMenu(window);
}

void MainActions::createCardMenu(QWidget *window)
{
    menuImage = makeMenu(window, u"BarPopupMenuImage"_s);
    // The separators stay where they are whatever is hidden between them.
    menuImage->setSeparatorsCollapsible(false);
    allFromGame = addItem(menuImage, u"NAllCardsFromGame"_s, u"Все карты из этой игры"_s);
    goToSet = addItem(menuImage, u"NGoToSet"_s, u"Перейти к сету"_s);
    openGamePage = addItem(menuImage, u"NOpenGamePage"_s, u"Открыть страничку игры на ZP"_s);
    menuImage->addSeparator();
    favoriteAdd = addItem(menuImage, u"NFavoriteAdd"_s, u"Добавить в ..."_s);
    favoriteRemove = addItem(menuImage, u"NFavoriteRemove"_s, u"Убрать из коллекции"_s);
    favoriteClear = addItem(menuImage, u"NFavoriteClear"_s, u"Очистить коллекцию"_s);
    menuImage->addSeparator();
    saveCopy = addItem(menuImage, u"NSaveCopy"_s, u"Сохранить копию"_s);
    copyPicture = addItem(menuImage, u"NCopy"_s, u"Копировать"_s);
    menuImage->addSeparator();
    // The same selectGame, undo and redo objects serve elsewhere too, so enabling or hiding them
    // here changes them everywhere they appear.
    menuImage->addAction(selectGame);
    menuImage->addSeparator();
    menuImage->addAction(undo);
    menuImage->addAction(redo);
}

QString MainActions::scaleText(int step)
{
    // The label is the grid layout's percent for the step, followed by a percent sign.
    return QString::number(GridLayout::percentOf(step)) + u'%';
}

void MainActions::showCardMenu(const CardMenuState &state)
{
    // For a card the user lacks, the game, set, page, save and copy entries are hidden; the
    // favourites entries follow their own flags.
    for (QAction *owned : {allFromGame, goToSet, openGamePage, saveCopy, copyPicture})
        owned->setVisible(state.owned);
    allFromGame->setEnabled(state.allFromGameEnabled);
    goToSet->setEnabled(state.goToSetEnabled);
    openGamePage->setEnabled(state.gamePageEnabled);
    favoriteAdd->setVisible(state.addToShown);
    favoriteRemove->setVisible(state.collectionEntriesShown);
    favoriteClear->setVisible(state.collectionEntriesShown);
    // Select game is always visible, whatever the card.
    selectGame->setVisible(true);
}

void MainActions::setHistoryEnabled(bool back, bool forwardEnabled)
{
    backward->setEnabled(back);
    forward->setEnabled(forwardEnabled);
}

void MainActions::setDatabaseCommandsEnabled(bool enabled)
{
    // Disabling find also disables the find field, which FindController keeps in step through the
    // action's changed signal.
    for (QAction *action :
         {rescan, rescanFull, rescanNew, takeIn, tidyDuplicates, favorites, filter, report, selectGame, find})
        action->setEnabled(enabled);
}

void MainActions::showFilter(int mask)
{
    // Bit r checks rarity r: mask 5 checks Common and Unique and leaves Rare unchecked.
    for (int r = 0; r < 3; ++r)
        filterRarity[r]->setChecked(mask & (1 << r));
    // The button's glyph shows the same mask as the check marks.
    filter->setIcon(ToolIcons::filterGlyph(mask));
}

void MainActions::showOwnership(int choice)
{
    for (int o = 0; o < 3; ++o)
        filterOwnership[o]->setChecked(o == choice);
}

QList<MainActions::ToolButton> MainActions::toolBar() const
{
    // Left to right; only Rescan, Favorites and Filter carry a drop-down menu.
    return {{backward, u"ButtonBackward"_s},
            {forward, u"ButtonForward"_s},
            {rescan, u"ButtonRescan"_s, menuRefresh},
            {favorites, u"ButtonFavorites"_s, menuFavorites},
            {filter, u"ButtonFilter"_s, menuFilter},
            {report, u"ButtonReport"_s},
            {setup, u"ButtonSetup"_s},
            {help, u"ButtonHelp"_s},
            {about, u"ButtonAbout"_s}};
}

}  // namespace Pictora

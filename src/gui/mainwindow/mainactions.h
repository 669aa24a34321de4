#pragma once

#include <QList>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace Pictora {

struct CardMenuState;

// The commands of the main window, one QAction each: text, hint, icon and enabled state live
// here; the tool bar shows them as buttons and the drop-down menus as items. The window owns
// the actions (they are its children) and connects their triggered signals to its handlers.
class MainActions
{
public:
    explicit MainActions(QWidget *window);

    // Back and Forward follow the history.
    void setHistoryEnabled(bool back, bool forward);
    // Without a card database there is nothing to scan, collect, filter, report or choose from.
    void setDatabaseCommandsEnabled(bool enabled);
    // Check marks of the rarity entries and the glyph of the filter command.
    void showFilter(int mask);
    // The check mark of the ownership entry chosen (OwnershipFilter::Choice).
    void showOwnership(int choice);
    // The card menu's entries shown, hidden, enabled and disabled for the card pressed.
    void showCardMenu(const CardMenuState &state);
    // A scale step as the scale menu and the tool bar's label show it: "100%".
    static QString scaleText(int step);

    QAction *backward;
    QAction *forward;
    QAction *rescan;
    QAction *favorites;
    QAction *filter;
    QAction *report;
    QAction *setup;
    QAction *help;
    QAction *about;
    QAction *selectGame;  // "Выбрать игру", in the menus that offer it and by key G
    QAction *statistics;  // the statistics window, by key S and the status counts' double click
    QAction *quit;        // Ctrl+Q anywhere in the window
    QAction *find;        // Ctrl+F: the find field at the right of the tool bar
    // ActionUndo, ActionRedo: Ctrl+Z and Ctrl+Y take back and make again the last edit of a
    // collection or a set; their texts name it. A text field with the focus keeps the keys.
    QAction *undo;
    QAction *redo;

    QMenu *menuRefresh;           // BarPopupMenuRefresh
    QAction *rescanFull;          // MenuItemRescanFull
    QAction *rescanNew;           // MenuItemRescanNew
    QAction *takeIn;              // MenuItemTakeIn: a partner's archive into the collection, Ctrl+O
    QAction *tidyDuplicates;      // MenuItemTidyDuplicates, also Ctrl+D anywhere in the window
    QMenu *menuFilter;            // BarPopupMenuFilter
    QAction *filterAll;           // NFilterAll
    QAction *filterRarity[3];     // NFilterCommon, NFilterRare, NFilterUnique
    QAction *filterOwnership[3];  // NFilterAllCards, NFilterOwned, NFilterMissing, by OwnershipFilter::Choice
    QMenu *menuScale;             // BarPopupMenuScale
    QList<QAction *> scaleSteps;  // the entries of the zoom menu; each carries its step as data
    QMenu *menuFavorites;         // BarPopupMenuFavorites, filled when it opens
    QAction *favoriteNew;         // NFavoriteNew, the favourites menu's last entry

    // The card menu, BarPopupMenuImage, in menu order.
    QMenu *menuImage;
    QAction *allFromGame;     // NAllCardsFromGame
    QAction *goToSet;         // NGoToSet
    QAction *openGamePage;    // NOpenGamePage
    QAction *favoriteAdd;     // NFavoriteAdd: one collection or a submenu of them
    QAction *favoriteRemove;  // NFavoriteRemove
    QAction *favoriteClear;   // NFavoriteClear
    QAction *saveCopy;        // NSaveCopy
    QAction *copyPicture;     // NCopy

    // A command on the tool bar: the button's name and its drop-down menu, if any.
    struct ToolButton {
        QAction *action;
        QString name;
        QMenu *menu = nullptr;
    };
    // The tool bar from left to right.
    QList<ToolButton> toolBar() const;

private:
    void createCardMenu(QWidget *window);
};

}  // namespace Pictora

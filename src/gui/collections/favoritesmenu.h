#pragma once

class QAction;
class QMenu;

namespace Pictora {

class Favorites;

// The favourites button's drop-down: one entry per collection, in order, with its number of
// cards when showCount is on; the collection on screen (checked, -1 for none) carries the check
// mark. Each entry carries its collection's index as data. newEntry ("Новая коллекция…") comes
// last, after a separator, enabled while there is room for one more collection.
void fillFavoritesMenu(QMenu *menu, const Favorites &favorites, bool showCount, int checked, QAction *newEntry);

}  // namespace Pictora

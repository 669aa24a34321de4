/*
 * Rebuilds the favourites drop-down on each call: clear() drops the old entries, then each
 * collection gets a checkable entry carrying its index, and the caller's new-entry action is added
 * again last.
 */
#include "gui/collections/favoritesmenu.h"

#include "core/collections/favorites.h"

#include <QAction>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

void fillFavoritesMenu(QMenu *menu, const Favorites &favorites, bool showCount, int checked, QAction *newEntry)
{
    menu->clear();
    for (int i = 0; i < favorites.count(); ++i) {
        QString text = favorites.name(i);
        if (showCount)
            text += u" ("_s + QString::number(favorites.cards(i).size()) + u')';
        QAction *entry = menu->addAction(text);
        entry->setData(i);
        entry->setCheckable(true);
        // A checked of -1 or past the end matches no index, so no entry is checked.
        entry->setChecked(i == checked);
    }
    menu->addSeparator();
    newEntry->setEnabled(!favorites.isFull());
    menu->addAction(newEntry);
}

}  // namespace Pictora

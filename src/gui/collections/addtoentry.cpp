/*
 * Keeps one menu action in step with the favourite collections. With a single collection, the
 * action stands for that collection and its own trigger emits chosen(0). Otherwise it opens a
 * submenu whose choices carry their collection index as data, and choosing one emits that index.
 * rebuild must run before the menu shows so that m_count and the captions match the current
 * collections.
 */
#include "gui/collections/addtoentry.h"

#include "core/collections/favorites.h"

#include <QAction>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

QString captionStart(AddToEntry::Mode mode)
{
    switch (mode) {
    case AddToEntry::AllRare:
        return u"Добавить все редкие в "_s;
    case AddToEntry::AllUnique:
        return u"Добавить все уникальные в "_s;
    default:
        return u"Добавить в "_s;
    }
}

}  // namespace

AddToEntry::AddToEntry(QAction *entry, Mode mode) : QObject(entry), m_entry(entry), m_submenu(new QMenu), m_mode(mode)
{
    m_submenu->setObjectName(entry->objectName() + u"Menu"_s);
    // The submenu has no parent, so it is deleted only when its action is destroyed.
    connect(entry, &QObject::destroyed, m_submenu, &QObject::deleteLater);
    connect(entry, &QAction::triggered, this, [this] {
        // With several collections the action just opens the submenu, so its own trigger must not
        // emit.
        if (m_count == 1)
            emit chosen(0);
    });
    connect(m_submenu, &QMenu::triggered, this, [this](QAction *choice) { emit chosen(choice->data().toInt()); });
}

void AddToEntry::rebuild(const Favorites &favorites, const QString &card)
{
    m_count = favorites.count();
    m_submenu->clear();
    if (m_count == 1) {
        m_entry->setText(captionStart(m_mode) + favorites.name(0));
        // Dropping the submenu makes the action trigger directly instead of opening a stale menu.
        m_entry->setMenu(static_cast<QMenu *>(nullptr));
        // Only OneCard disables a collection that already holds the card; the add-all modes always
        // stay enabled.
        m_entry->setEnabled(m_mode != OneCard || !favorites.contains(0, card));
        return;
    }
    m_entry->setText(captionStart(m_mode) + u"..."_s);
    m_entry->setEnabled(true);
    for (int i = 0; i < m_count; ++i) {
        QAction *choice = m_submenu->addAction(favorites.name(i));
        choice->setData(i);
        choice->setEnabled(m_mode != OneCard || !favorites.contains(i, card));
    }
    m_entry->setMenu(m_submenu);
}

}  // namespace Pictora

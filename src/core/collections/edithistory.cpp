/*
 * Applies and takes back collection edits and keeps the Undo/Redo history. Lists puts favourite
 * collections and my sets behind one indexed interface. apply() checks that the lists still look
 * as the edit expects before changing anything. EditHistory holds the edits and a cursor, m_done:
 * edits before it are done, edits from it on can be redone. undo() and redo() move the cursor only
 * when apply() succeeds; a mismatch empties the whole history.
 */
#include "core/collections/edithistory.h"

#include "core/collections/favorites.h"
#include "core/collections/usersets.h"

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

using List = CollectionEdit::List;
using Kind = CollectionEdit::Kind;

// The collections and my sets seen alike: lists of entries by index.
class Lists
{
public:
    Lists(Favorites &favorites, UserSets &userSets) : m_favorites(favorites), m_userSets(userSets) {}

    int count(List list) const
    {
        return list == List::Favorite ? m_favorites.count() : m_userSets.count();
    }
    bool has(List list, int index) const { return index >= 0 && index < count(list); }
    QString name(List list, int index) const
    {
        // name() and entries() assume a valid index; apply() checks has() or the count before
        // calling them.
        return list == List::Favorite ? m_favorites.name(index) : m_userSets.sets.at(index).name;
    }
    QStringList entries(List list, int index) const
    {
        return list == List::Favorite ? m_favorites.cards(index) : m_userSets.sets.at(index).paths;
    }
    // Favorites is changed here through collections() and replace(), so every change copies and
    // replaces the whole list.
    void setEntries(List list, int index, const QStringList &entries)
    {
        if (list == List::UserSet) {
            m_userSets.sets[index].paths = entries;
            return;
        }
        QList<FavoriteCollection> collections = m_favorites.collections();
        collections[index].cards = entries;
        m_favorites.replace(collections);
    }
    void append(List list, const QString &name)
    {
        if (list == List::UserSet) {
            m_userSets.sets.append({name, {}});
            return;
        }
        QList<FavoriteCollection> collections = m_favorites.collections();
        collections.append({name, {}});
        m_favorites.replace(collections);
    }
    // Removing the only favourite collection would make replace() put back the default one;
    // apply() never removes index 0 of the favourites.
    void removeLast(List list)
    {
        if (list == List::UserSet) {
            m_userSets.sets.removeLast();
            return;
        }
        QList<FavoriteCollection> collections = m_favorites.collections();
        collections.removeLast();
        m_favorites.replace(collections);
    }

private:
    Favorites &m_favorites;
    UserSets &m_userSets;
};

// The edit made (forward) or taken back; false, changing nothing, when the lists are not as the
// edit left or found them.
bool apply(const CollectionEdit &edit, bool forward, Lists &lists)
{
    const List list = edit.list;
    if (edit.kind == Kind::New) {
        if (forward) {
            // A new entry must land exactly at its index: with 3 collections, an edit for index 3
            // appends a fourth; any other count fails.
            if (lists.count(list) != edit.index)
                return false;
            lists.append(list, edit.name);
            return true;
        }
        // A collection is never taken away when it is the only one, nor one that is not empty.
        if (lists.count(list) != edit.index + 1 || (list == List::Favorite && edit.index == 0)
            || lists.name(list, edit.index) != edit.name || !lists.entries(list, edit.index).isEmpty())
            return false;
        lists.removeLast(list);
        return true;
    }
    // The name too: a collection renamed or moved in the settings is not this edit's.
    if (!lists.has(list, edit.index) || lists.name(list, edit.index) != edit.name)
        return false;
    // The entries are edited on a copy and written back only at the end, so a failed check leaves
    // the lists untouched.
    QStringList entries = lists.entries(list, edit.index);
    const qsizetype size = entries.size();
    switch (edit.kind) {
    case Kind::Add:
        if (forward) {
            entries.append(edit.entries);
        } else {
            // Undoing an add needs the added entries still at the tail. For [A,B,C,D] and added
            // [C,D], mid(2) equals [C,D], so the list is cut back to [A,B].
            if (size < edit.entries.size() || entries.mid(size - edit.entries.size()) != edit.entries)
                return false;
            entries.resize(size - edit.entries.size());
        }
        break;
    case Kind::Remove:
        if (edit.entries.size() != 1)
            return false;
        if (forward) {
            if (edit.position < 0 || edit.position >= size || entries.at(edit.position) != edit.entries.first())
                return false;
            entries.removeAt(edit.position);
        } else {
            // position may equal size, which puts the entry back at the end.
            if (edit.position < 0 || edit.position > size)
                return false;
            entries.insert(edit.position, edit.entries.first());
        }
        break;
    case Kind::Clear:
        // Clearing needs the current entries to equal the recorded ones exactly; taking a clear
        // back needs the list still empty.
        if (forward ? entries != edit.entries : !entries.isEmpty())
            return false;
        entries = forward ? QStringList() : edit.entries;
        break;
    case Kind::Move: {
        // Undo swaps the ends. Position 1, target 3: forward checks the entry at 1 and moves it to
        // 3; backward checks it at 3 and moves it back to 1.
        const int from = forward ? edit.position : edit.target;
        const int to = forward ? edit.target : edit.position;
        if (from < 0 || to < 0 || from >= size || to >= size || edit.entries.size() != 1
            || entries.at(from) != edit.entries.first())
            return false;
        entries.move(from, to);
        break;
    }
    // New edits return above and never get here.
    case Kind::New:
        break;
    }
    lists.setEntries(list, edit.index, entries);
    return true;
}

}  // namespace

CollectionEdit CollectionEdit::added(List list, int index, const QString &name, const QStringList &entries)
{
    return {list, Kind::Add, index, name, -1, -1, entries};
}

CollectionEdit CollectionEdit::removed(List list, int index, const QString &name, int position, const QString &entry)
{
    return {list, Kind::Remove, index, name, position, -1, {entry}};
}

CollectionEdit CollectionEdit::cleared(List list, int index, const QString &name, const QStringList &entries)
{
    return {list, Kind::Clear, index, name, -1, -1, entries};
}

CollectionEdit CollectionEdit::moved(List list, int index, const QString &name, int from, int to, const QString &entry)
{
    return {list, Kind::Move, index, name, from, to, {entry}};
}

CollectionEdit CollectionEdit::created(List list, int index, const QString &name)
{
    return {list, Kind::New, index, name, -1, -1, {}};
}

QString CollectionEdit::text() const
{
    const QString quoted = u"«"_s + name + u"»"_s;
    switch (kind) {
    case Kind::Add:
        return u"добавление в "_s + quoted;
    case Kind::Remove:
        return u"удаление из "_s + quoted;
    case Kind::Clear:
        return u"очистка "_s + quoted;
    case Kind::Move:
        return u"перестановка в "_s + quoted;
    case Kind::New:
        return (list == List::Favorite ? u"новая коллекция "_s : u"новый сет "_s) + quoted;
    }
    return {};
}

void EditHistory::record(const CollectionEdit &edit)
{
    // Dropping everything past m_done discards the redo branch before the new edit goes on.
    m_edits.resize(m_done);
    m_edits.append(edit);
    // At 1001 edits the oldest goes, and m_done becomes 1000, pointing past the newest.
    if (m_edits.size() > MaxEdits)
        m_edits.removeFirst();
    m_done = m_edits.size();
}

void EditHistory::clear()
{
    m_edits.clear();
    m_done = 0;
}

QString EditHistory::undoText() const
{
    return canUndo() ? u"Отменить: "_s + m_edits.at(m_done - 1).text() : u"Отменить"_s;
}

QString EditHistory::redoText() const
{
    return canRedo() ? u"Повторить: "_s + m_edits.at(m_done).text() : u"Повторить"_s;
}

std::optional<CollectionEdit> EditHistory::undo(Favorites &favorites, UserSets &userSets)
{
    if (!canUndo())
        return std::nullopt;
    Lists lists(favorites, userSets);
    const CollectionEdit edit = m_edits.at(m_done - 1);
    // A failed undo clears the history, because the edits before this one were recorded against
    // the same lists and may not fit either.
    if (!apply(edit, false, lists)) {
        clear();
        return std::nullopt;
    }
    --m_done;
    return edit;
}

std::optional<CollectionEdit> EditHistory::redo(Favorites &favorites, UserSets &userSets)
{
    if (!canRedo())
        return std::nullopt;
    Lists lists(favorites, userSets);
    const CollectionEdit edit = m_edits.at(m_done);
    if (!apply(edit, true, lists)) {
        clear();
        return std::nullopt;
    }
    ++m_done;
    return edit;
}

bool EditHistory::perform(const CollectionEdit &edit, Favorites &favorites, UserSets &userSets)
{
    Lists lists(favorites, userSets);
    // Nothing is recorded when the edit does not fit, so the history never holds an edit that was
    // not made.
    if (!apply(edit, true, lists))
        return false;
    record(edit);
    return true;
}

}  // namespace Pictora

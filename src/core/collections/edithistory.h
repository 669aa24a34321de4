#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Pictora {

class Favorites;
class UserSets;

// One edit of a favourite collection or of one of my sets, as the undo history keeps it: enough
// to do it again and to take it back.
struct CollectionEdit {
    enum class List { Favorite, UserSet };
    enum class Kind {
        Add,     // entries appended at the end
        Remove,  // the one entry at position taken out
        Clear,   // every entry (entries) taken out
        Move,    // the entry at position moved to target, those between shifting
        New,     // a new empty collection or set appended as index
    };

    List list = List::Favorite;
    Kind kind = Kind::Add;
    int index = 0;       // the collection or the set
    QString name;        // its name, for the menu entry
    int position = -1;   // Remove and Move
    int target = -1;     // Move
    QStringList entries; // Add, Remove, Clear; Move: the moved entry

    static CollectionEdit added(List list, int index, const QString &name, const QStringList &entries);
    static CollectionEdit removed(List list, int index, const QString &name, int position, const QString &entry);
    static CollectionEdit cleared(List list, int index, const QString &name, const QStringList &entries);
    static CollectionEdit moved(List list, int index, const QString &name, int from, int to, const QString &entry);
    static CollectionEdit created(List list, int index, const QString &name);

    // What the edit did, as the menu entry names it: "добавление в «Моя»".
    QString text() const;

    bool operator==(const CollectionEdit &) const = default;
};

// The edits of favourite collections and my sets made in this run, for Undo and Redo. The
// window records each edit after making it; undo() and redo() change the lists themselves.
// An edit that no longer fits the lists (they were replaced behind the history's back) is not
// applied, and the history is emptied.
class EditHistory
{
public:
    // Older edits are forgotten beyond this many.
    static constexpr int MaxEdits = 1000;

    // Takes note of an edit just made; the edits that could be redone are dropped.
    void record(const CollectionEdit &edit);
    // The lists were replaced (the settings dialog): nothing can be undone any more.
    void clear();

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_edits.size(); }
    // "Отменить: добавление в «Моя»", or "Отменить" when there is nothing to undo.
    QString undoText() const;
    // "Повторить: добавление в «Моя»", or "Повторить".
    QString redoText() const;
    int size() const { return int(m_edits.size()); }

    // Takes the last edit back; the edit, or nothing when there was none or it did not fit.
    std::optional<CollectionEdit> undo(Favorites &favorites, UserSets &userSets);
    // Makes the last undone edit again.
    std::optional<CollectionEdit> redo(Favorites &favorites, UserSets &userSets);

    // Makes the edit on the lists (as redo does) and records it; false when it does not fit.
    bool perform(const CollectionEdit &edit, Favorites &favorites, UserSets &userSets);

private:
    QList<CollectionEdit> m_edits;
    qsizetype m_done = 0;  // the edits before this are done, the rest undone
};

}  // namespace Pictora

#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace Pictora {

// When the changes seen in the watched collection folder are taken in: once the folder has been
// quiet for a second, all the folders that changed until then go to one rescan, so a burst of
// copied files makes one rescan and not one per file. Times are milliseconds of a steady clock,
// passed in by the caller.
class WatchDebounce
{
public:
    static constexpr qint64 QuietMs = 1000;

    // A folder of the tree (relative to the collection folder: "" or ending with "/") changed.
    void noteChange(const QString &folder, qint64 now);
    // Something changed that the watcher cannot place (a folder it could not watch): the next
    // rescan walks the whole tree.
    void noteUnplacedChange(qint64 now);

    bool pending() const { return m_last >= 0; }
    // When the quiet second ends; -1 when nothing is pending.
    qint64 dueAt() const { return pending() ? m_last + QuietMs : -1; }
    // Something is pending and the folder has been quiet long enough. A scan that runs when the
    // time comes makes the caller ask again after it: nothing is lost meanwhile.
    bool isDue(qint64 now) const { return pending() && now >= dueAt(); }

    struct Batch {
        QStringList folders;  // sorted, each once
        bool wholeTree = false;
    };
    // What gathered since the last take, and nothing pending after it.
    Batch take();

private:
    QSet<QString> m_folders;
    bool m_wholeTree = false;
    qint64 m_last = -1;
};

}  // namespace Pictora

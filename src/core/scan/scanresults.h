#pragma once

#include "core/scan/statuscounts.h"
#include "core/scan/stringindex.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace Pictora {

// The accepted card files of the last scan and the counts by rarity.
class ScanResults
{
public:
    RarityCounts owned{0, 0, 0};
    RarityCounts total{1, 1, 1};
    // The collection folder the paths were found in (or read from the cache for); empty while
    // this run has no results of its own to keep.
    QString scanFolder;

    // Empties the paths and forgets the folder.
    void clear();
    void reserve(qsizetype count);
    // path as the program names it: collection folder + folder path + upper-cased file name;
    // file the real file behind it, or empty when it is still to be resolved.
    void append(const QString &path, const QString &file);
    void append(QString &&path, QString &&file);
    const QStringList &foundCards() const { return m_paths; }
    const QStringList &foundFiles() const { return m_files; }
    void setFoundFile(int index, const QString &file) { m_files[index] = file; }
    int size() const { return int(m_paths.size()); }

    // Index of the first path whose file-name part equals the name exactly; -1 when none. The
    // table of names is built at the first look-up (a start-up from Cards.dat may need none) and
    // kept up to date from then on; look-ups belong to the interface thread.
    int FindFoundCard(const QString &name) const;

private:
    void indexNames() const;

    QStringList m_paths;
    QStringList m_files;
    mutable StringIndex m_byName;
    mutable qsizetype m_named = 0;  // how many of the paths m_byName holds
};

}  // namespace Pictora

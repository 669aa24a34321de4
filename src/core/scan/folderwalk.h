#pragma once

#include "core/scan/cachedfiles.h"
#include "core/scan/folderlisting.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace Pictora {

// A card file the walk found, with its checksum.
struct PendingFile {
    QString path;  // collection folder + folder path + upper-cased name
    QString file;  // the real file: path itself when the name is upper case on disk
    qsizetype nameAt = 0;  // where the name starts in path
    quint32 nameHash = 0;  // scanHash(name())
    quint32 crc = 0;
    bool crcKnown = false;  // false when known from the cache (fast mode)

    QStringView name() const { return QStringView(path).sliced(nameAt); }
};

// What the walk found: the card files it could read, and a log line for each file it could not
// read and each folder it could not list.
struct WalkResult {
    // The collection folder itself; when it is not listed, nothing else is walked.
    enum class Root { Listed, Missing, Unreadable };

    QList<PendingFile> files;
    QStringList problems;
    int unreadFiles = 0;
    Root root = Root::Listed;
};

// Finds the card files and checksums them, folder by folder on every core: each tree level's
// folders are listed and their files read in parallel, then the files are put in walk order
// (the files of a folder before those of its subfolders, depth first, listing order). Folders
// are opened by the bytes of their names, so that a name the system's encoding cannot show is
// still walked.
class FolderWalk
{
public:
    // cached: the files whose checksum is not computed (fast mode); empty for a full scan.
    // betweenLevels lets the window work.
    FolderWalk(const QString &root, const QStringList &excluded, const CachedFiles &cached,
               std::function<void()> betweenLevels = {});

    WalkResult run();

private:
    struct Node {
        QString relative;    // "" or ending with "/"
        QByteArray encoded;  // the folder's full path on disk, ending with "/"
        QList<QByteArray> folders;
        QList<FolderId> folderIds;
        QList<PendingFile> files;
        QStringList problems;
        int unreadFiles = 0;
        QList<int> children;
        bool listed = false;
    };

    void markRootVisited();
    void readLevel(const QList<int> &level);
    void readFolder(Node &node) const;
    QList<int> enterSubfolders(const QList<int> &level);
    void flatten(int n, WalkResult &result);

    QString m_root;
    const CachedFiles &m_cached;
    std::function<void()> m_betweenLevels;
    QSet<QString> m_excluded;
    QSet<FolderId> m_visited;
    QList<Node> m_nodes;
};

}  // namespace Pictora

#pragma once

#include "core/scan/cachedfiles.h"
#include "core/scan/folderlisting.h"

#include <QByteArray>
#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QList>
#include <QSet>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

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

// Waits for work on other threads while the window keeps painting.
template<typename T>
void waitWithEvents(QFuture<T> future)
{
    QFutureWatcher<T> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
    future.waitForFinished();
}

// Finds the card files and checksums them on every core, a tree level at a time, each level's
// folders in parallel, and puts them in walk order (the files of a folder before those of its
// subfolders, depth first, listing order). Folders are opened by the bytes of their names, so
// that a name the system's encoding cannot show is still walked.
class FolderWalk
{
public:
    // cached: the files whose checksum is not computed (fast mode); empty for a full scan. It is
    // looked at only when files are read, so that with list() and read() it may be filled while
    // list() runs. betweenLevels lets the window work.
    FolderWalk(const QString &root, const QStringList &excluded, const CachedFiles &cached,
               std::function<void()> betweenLevels = {});

    // Whether the collection folder can be listed, as the walk would find it, without walking it.
    static WalkResult::Root rootState(const QString &root);

    // Lists and reads each folder in one go.
    WalkResult run();
    // The same in two steps: first every folder is listed, then the files of all are read in
    // parallel. Use either run() or these two, once.
    void list();
    WalkResult read();

    // Keeps what the walk found after it, for rewalk(): the walk and its result then share the
    // files' strings.
    void keepTree() { m_keep = true; }
    // Walks again the folders that changed since the last walk or rewalk (relative to the
    // collection folder: "" or ending with "/"; folders the tree does not hold are passed over):
    // each is listed and read anew, its new subfolders are walked whole, the gone ones dropped,
    // and every other folder keeps what was found before. A file that was there keeps its
    // checksum (or its place in Cards.dat). Nothing when the changed folders hold what they held.
    // Needs keepTree() before the first walk.
    std::optional<WalkResult> rewalk(const QStringList &changed, std::function<void()> betweenLevels = {});
    // The paths of the files the last rewalk read, those it did not know before.
    const QSet<QString> &freshFiles() const { return m_fresh; }
    // The folders of the tree as walked (full paths ending with "/"), the collection folder first.
    QStringList folders() const;
    QString root() const { return m_root; }
    QStringList excluded() const { return m_excludedAsGiven; }

private:
    struct Node {
        QString relative;    // "" or ending with "/"
        QByteArray encoded;  // the folder's full path on disk, ending with "/"
        QList<QByteArray> folders;
        QList<FolderId> folderIds;
        QList<QByteArray> fileNames;  // as listed, until the files are read
        QStringList badFolders;       // subfolders left out for their names, as shown
        QList<PendingFile> files;
        QStringList problems;
        int unreadFiles = 0;
        QList<int> children;
        bool listed = false;
        FolderId id;
        bool attached = true;           // false once a rewalk dropped it from the tree
        QHash<QString, PendingFile> known;  // a rewalk: what the folder held, by path
        QStringList fresh;               // a rewalk: the files read that were not known
    };

    static Node node(const QString &relative, const QByteArray &encoded, FolderId id);
    void markRootVisited();
    template<typename Work>
    void walkLevels(Work work);
    template<typename Work>
    void inParallel(const QList<int> &nodes, Work work);
    WalkResult result();
    void listFolderOf(Node &node) const;
    void readFiles(Node &node) const;
    QList<int> enterSubfolders(const QList<int> &level);
    void flatten(int n, WalkResult &result);
    QHash<QString, int> attachedNodes() const;
    QByteArray childName(int parent, int child) const;
    bool listAgain(int n, QHash<QByteArray, int> &kept);
    QList<int> enterAgain(int n, const QHash<QByteArray, int> &kept);
    void drop(int n);

    QString m_root;
    QStringList m_excludedAsGiven;
    const CachedFiles *m_cached;
    bool m_keep = false;
    bool m_rewalking = false;
    QSet<QString> m_fresh;
    std::function<void()> m_betweenLevels;
    QSet<QString> m_excluded;
    QSet<FolderId> m_visited;
    QList<Node> m_nodes;
};

}  // namespace Pictora

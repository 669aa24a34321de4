#include "core/scan/folderwalk.h"

#include "core/files/filecrc.h"
#include "core/files/paths.h"
#include "core/files/textcodec.h"
#include "core/scan/folderlisting.h"
#include "core/scan/stringindex.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

FolderWalk::FolderWalk(const QString &root, const QStringList &excluded, const StringIndex &cached)
    : m_root(root)
    , m_cached(cached)
{
    for (const QString &folder : excluded)
        m_excluded.insert(Text::upper(Paths::fromDisk(folder)));
}

QList<PendingFile> FolderWalk::run()
{
    m_nodes.append({QString(), {}, {}, {}});
    QList<int> level{0};
    while (!level.isEmpty()) {
        readLevel(level);
        level = enterSubfolders(level);
    }
    QList<PendingFile> files;
    flatten(0, files);
    return files;
}

// The next tree level: the subfolders of this one that are neither excluded nor walked already.
QList<int> FolderWalk::enterSubfolders(const QList<int> &level)
{
    QList<int> next;
    for (const int n : level) {
        for (const QString &name : std::as_const(m_nodes[n].folders)) {
            const QString sub = m_nodes.at(n).relative + name;
            if (m_excluded.contains(Text::upper(sub)))
                continue;
            // Symbolic links may lead back up the tree; a folder is walked once.
            const QString canonical = QFileInfo(m_root + sub).canonicalFilePath();
            if (canonical.isEmpty() || m_visited.contains(canonical))
                continue;
            m_visited.insert(canonical);
            m_nodes[n].children.append(int(m_nodes.size()));
            next.append(int(m_nodes.size()));
            m_nodes.append({sub + u'/', {}, {}, {}});
        }
    }
    return next;
}

void FolderWalk::readLevel(const QList<int> &level)
{
    // The workers get the nodes themselves: the list is not touched while they run.
    QList<Node *> nodes;
    for (const int n : level)
        nodes.append(&m_nodes[n]);
    // The window keeps painting while the workers read.
    QFuture<void> future = QtConcurrent::map(nodes, [this](Node *node) { readFolder(*node); });
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
    future.waitForFinished();
}

void FolderWalk::readFolder(Node &node) const
{
    const QString folder = m_root + node.relative;
    if (node.relative.isEmpty() && !QFileInfo(folder).isDir())
        return;
    FolderListing listing = listFolder(folder, ".jpg"_L1);
    node.folders = std::move(listing.folders);
    const bool fast = m_cached.size() > 0;
    const QString keyPrefix = fast ? Text::upper(node.relative) : QString();
    node.files.reserve(listing.files.size());
    for (const QString &name : std::as_const(listing.files)) {
        const QString upper = Text::upper(name);
        const QString path = folder + upper;
        // The real file is the program's path itself when the name is upper case on disk.
        const QString file = upper.constData() == name.constData() ? path : folder + name;
        QString crc;
        if (!fast || m_cached.value(keyPrefix + upper) < 0)
            crc = FileChecksumText(file);
        node.files.append({path, file, upper, crc});
    }
}

void FolderWalk::flatten(int n, QList<PendingFile> &files)
{
    files.append(std::move(m_nodes[n].files));
    for (const int child : std::as_const(m_nodes[n].children))
        flatten(child, files);
}

}  // namespace Pictora

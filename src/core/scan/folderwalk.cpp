#include "core/scan/folderwalk.h"

#include "core/files/filecrc.h"
#include "core/files/paths.h"
#include "core/files/textcodec.h"
#include "core/platform/platform.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Cards.dat and the log keep one name a line: a name holding a line break or another control
// character cannot be written there, so such files and folders are left out and named, with "?"
// for the characters.
QString shownName(QString name)
{
    for (QChar &c : name) {
        if (Text::isControlCharacter(c))
            c = u'?';
    }
    return name;
}

}  // namespace

void CachedFiles::assign(QStringList paths)
{
    m_paths = std::move(paths);
    m_folders.clear();
    m_names.clear();
    // First the folders and how many files each holds, then each folder's table at its size.
    QList<int> folderOf(m_paths.size());
    QList<int> counts;
    for (qsizetype i = 0; i < m_paths.size(); ++i) {
        const QString &path = m_paths.at(i);
        bool inserted = false;
        const int number = m_folders.findOrInsert(QStringView(path).left(path.lastIndexOf(u'/') + 1),
                                                  int(counts.size()), &inserted);
        if (inserted)
            counts.append(0);
        ++counts[number];
        folderOf[i] = number;
    }
    m_names.resize(counts.size());
    for (qsizetype f = 0; f < counts.size(); ++f)
        m_names[f].reserve(counts.at(f));
    for (qsizetype i = 0; i < m_paths.size(); ++i) {
        const QString &path = m_paths.at(i);
        m_names[folderOf.at(i)].insertOrAssign(QStringView(path).mid(path.lastIndexOf(u'/') + 1), 1);
    }
}

FolderWalk::FolderWalk(const QString &root, const QStringList &excluded, const CachedFiles &cached,
                       std::function<void()> betweenLevels)
    : m_root(root)
    , m_cached(cached)
    , m_betweenLevels(std::move(betweenLevels))
{
    for (const QString &folder : excluded)
        m_excluded.insert(Text::upper(Paths::fromDisk(folder)));
}

WalkResult FolderWalk::run()
{
    markRootVisited();
    m_nodes.append({QString(), Platform::pathBytes(m_root), {}, {}, {}, {}, 0, {}});
    QList<int> level{0};
    while (!level.isEmpty()) {
        readLevel(level);
        if (m_betweenLevels)
            m_betweenLevels();
        level = enterSubfolders(level);
    }
    WalkResult result;
    if (!m_nodes.first().listed) {
        result.root = QFileInfo(m_root).isDir() ? WalkResult::Root::Unreadable : WalkResult::Root::Missing;
        return result;
    }
    flatten(0, result);
    return result;
}

// The collection folder and the folders above it count as walked: a link to one of them would
// only lead back into the collection.
void FolderWalk::markRootVisited()
{
    QByteArray path = Platform::pathBytes(m_root);
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    for (;;) {
        const FolderId id = folderIdOf(path);
        if (id.isValid())
            m_visited.insert(id);
        const qsizetype slash = path.lastIndexOf('/');
        if (slash < 0 || path == "/")
            break;
        path.truncate(slash > 0 ? slash : 1);
    }
}

// The next tree level: the subfolders of this one that are neither excluded nor walked already.
QList<int> FolderWalk::enterSubfolders(const QList<int> &level)
{
    QList<int> next;
    for (const int n : level) {
        for (qsizetype i = 0; i < m_nodes.at(n).folders.size(); ++i) {
            const QByteArray name = m_nodes.at(n).folders.at(i);
            const FolderId id = m_nodes.at(n).folderIds.at(i);
            const QString sub = m_nodes.at(n).relative + Platform::pathFromBytes(name);
            if (m_excluded.contains(Text::upper(sub)))
                continue;
            // Symbolic links may lead back into the tree; a folder is walked once.
            if (id.isValid()) {
                if (m_visited.contains(id))
                    continue;
                m_visited.insert(id);
            }
            m_nodes[n].children.append(int(m_nodes.size()));
            next.append(int(m_nodes.size()));
            m_nodes.append({sub + u'/', m_nodes.at(n).encoded + name + '/', {}, {}, {}, {}, 0, {}});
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
    FolderListing listing = listFolder(node.encoded, ".jpg"_L1);
    if (!listing.listed) {
        // The collection folder's own failure is the walk's result, not a line of the log.
        if (!node.relative.isEmpty())
            node.problems.append(u"Невозможно прочитать папку \"%1\""_s.arg(Paths::toDisk(node.relative.chopped(1))));
        return;
    }
    node.listed = true;
    QStringList badFolders;
    for (qsizetype i = 0; i < listing.folders.size(); ++i) {
        const QString name = Platform::pathFromBytes(listing.folders.at(i));
        if (Text::hasControlCharacter(name)) {
            badFolders.append(shownName(Paths::toDisk(node.relative + name)));
            continue;
        }
        node.folders.append(listing.folders.at(i));
        node.folderIds.append(listing.folderIds.at(i));
    }
    const QString folder = m_root + node.relative;
    const bool fast = !m_cached.isEmpty();
    const int cachedFolder = fast ? m_cached.folder(Text::asStored(Text::upper(node.relative))) : -1;
    node.files.reserve(listing.files.size());
    for (const QByteArray &encodedName : std::as_const(listing.files)) {
        const QString name = Platform::pathFromBytes(encodedName);
        const QString upper = Text::upper(name);
        if (Text::hasControlCharacter(name)) {
            node.problems.append(u"Файл \"%1\" пропущен: в имени есть управляющие символы"_s.arg(
                shownName(Paths::toDisk(node.relative + upper))));
            ++node.unreadFiles;
            continue;
        }
        const QString path = folder + upper;
        // The real file is the program's path itself when the name is upper case on disk.
        const QString file = upper.constData() == name.constData() ? path : folder + name;
        QString crc;
        // The cache holds the names as Windows-1251 keeps them.
        if (!fast || !m_cached.contains(cachedFolder, Text::asStored(upper))) {
            const FileChecksumResult read = checksumFile(node.encoded + encodedName);
            const QString shown = Paths::toDisk(node.relative + upper);
            if (read.status == FileChecksumResult::NotAFile) {
                node.problems.append(u"Файл \"%1\" пропущен: это не обычный файл"_s.arg(shown));
                ++node.unreadFiles;
                continue;
            }
            if (read.status == FileChecksumResult::Unreadable) {
                node.problems.append(u"Невозможно прочитать файл \"%1\""_s.arg(shown));
                ++node.unreadFiles;
                continue;
            }
            crc = CrcText(read.crc);
        }
        node.files.append({path, file, upper, crc});
    }
    for (const QString &folder : std::as_const(badFolders))
        node.problems.append(u"Папка \"%1\" пропущена: в имени есть управляющие символы"_s.arg(folder));
}

void FolderWalk::flatten(int n, WalkResult &result)
{
    Node &node = m_nodes[n];
    result.files.append(std::move(node.files));
    result.problems.append(std::move(node.problems));
    result.unreadFiles += node.unreadFiles;
    for (const int child : std::as_const(node.children))
        flatten(child, result);
}

}  // namespace Pictora

#include "core/scan/folderwalk.h"

#include "core/files/filecrc.h"
#include "core/files/paths.h"
#include "core/files/textcodec.h"
#include "core/platform/platform.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QVarLengthArray>
#include <QtConcurrent>
#include <algorithm>
#include <numeric>
#include <utility>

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

// The folder and an ASCII name in one allocation.
QString joined(const QString &folder, QByteArrayView name)
{
    QString path(folder.size() + name.size(), Qt::Uninitialized);
    QChar *out = std::copy(folder.cbegin(), folder.cend(), path.data());
    for (const char c : name)
        *out++ = QLatin1Char(c);
    return path;
}

}  // namespace

FolderWalk::FolderWalk(const QString &root, const QStringList &excluded, const CachedFiles &cached,
                       std::function<void()> betweenLevels)
    : m_root(root)
    , m_excludedAsGiven(excluded)
    , m_cached(&cached)
    , m_betweenLevels(std::move(betweenLevels))
{
    for (const QString &folder : excluded)
        m_excluded.insert(Text::upper(Paths::fromDisk(folder)));
}

FolderWalk::Node FolderWalk::node(const QString &relative, const QByteArray &encoded, FolderId id)
{
    Node made;
    made.relative = relative;
    made.encoded = encoded;
    made.id = id;
    return made;
}

template<typename Work>
void FolderWalk::walkLevels(Work work)
{
    markRootVisited();
    m_nodes.append(node(QString(), Platform::pathBytes(m_root), FolderId()));
    QList<int> level{0};
    while (!level.isEmpty()) {
        inParallel(level, work);
        if (m_betweenLevels)
            m_betweenLevels();
        level = enterSubfolders(level);
    }
}

WalkResult FolderWalk::run()
{
    // Each folder is listed and read in one piece of work, so that listing some folders and
    // reading the files of others keep both going.
    walkLevels([this](Node &node) {
        listFolderOf(node);
        readFiles(node);
    });
    return result();
}

void FolderWalk::list()
{
    walkLevels([this](Node &node) { listFolderOf(node); });
}

WalkResult FolderWalk::read()
{
    QList<int> all(m_nodes.size());
    std::iota(all.begin(), all.end(), 0);
    inParallel(all, [this](Node &node) { readFiles(node); });
    return result();
}

namespace {

WalkResult::Root unlistedRoot(const QString &root)
{
    return QFileInfo(root).isDir() ? WalkResult::Root::Unreadable : WalkResult::Root::Missing;
}

}  // namespace

WalkResult::Root FolderWalk::rootState(const QString &root)
{
    return canListFolder(Platform::pathBytes(root)) ? WalkResult::Root::Listed : unlistedRoot(root);
}

WalkResult FolderWalk::result()
{
    WalkResult result;
    if (m_nodes.isEmpty() || !m_nodes.first().listed) {
        result.root = unlistedRoot(m_root);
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
            m_nodes.append(node(sub + u'/', m_nodes.at(n).encoded + name + '/', id));
        }
    }
    return next;
}

template<typename Work>
void FolderWalk::inParallel(const QList<int> &nodes, Work work)
{
    // The workers get the nodes themselves: the list is not touched while they run.
    QList<Node *> pointers;
    pointers.reserve(nodes.size());
    for (const int n : nodes)
        pointers.append(&m_nodes[n]);
    waitWithEvents(QtConcurrent::map(pointers, [&work](Node *node) { work(*node); }));
}

void FolderWalk::listFolderOf(Node &node) const
{
    FolderListing listing = listFolder(node.encoded, ".jpg"_L1);
    if (!listing.listed) {
        // The collection folder's own failure is the walk's result, not a line of the log.
        if (!node.relative.isEmpty())
            node.problems.append(u"Невозможно прочитать папку \"%1\""_s.arg(Paths::toDisk(node.relative.chopped(1))));
        return;
    }
    node.listed = true;
    for (qsizetype i = 0; i < listing.folders.size(); ++i) {
        const QString name = Platform::pathFromBytes(listing.folders.at(i));
        if (Text::hasControlCharacter(name)) {
            node.badFolders.append(shownName(Paths::toDisk(node.relative + name)));
            continue;
        }
        node.folders.append(listing.folders.at(i));
        node.folderIds.append(listing.folderIds.at(i));
    }
    node.fileNames = std::move(listing.files);
}

void FolderWalk::readFiles(Node &node) const
{
    if (!node.listed)
        return;
    const QString folder = m_root + node.relative;
    const bool fast = !m_cached->isEmpty();
    // The cache holds the names as Windows-1251 keeps them.
    CachedFiles::Names cachedNames = fast ? m_cached->names(Text::encode(Text::upper(node.relative)))
                                          : CachedFiles::Names();
    node.files.reserve(node.fileNames.size());
    QVarLengthArray<char, 256> upperBytes;
    for (const QByteArray &encodedName : std::as_const(node.fileNames)) {
        PendingFile pending;
        pending.nameAt = folder.size();
        bool cached = false;
        // Most names are ASCII: their upper-cased bytes are their stored key and their text, made
        // and hashed in one pass.
        const qsizetype length = encodedName.size();
        upperBytes.resize(length);
        pending.path = QString(folder.size() + length, Qt::Uninitialized);
        QChar *out = std::copy(folder.cbegin(), folder.cend(), pending.path.data());
        ScanHasher hasher;
        bool plain = true;
        bool sameCase = true;
        for (qsizetype i = 0; i < length && plain; ++i) {
            const uchar c = uchar(encodedName.at(i));
            plain = c >= 0x20 && c < 0x7F;
            const char u = c >= 'a' && c <= 'z' ? char(c - 0x20) : char(c);
            sameCase = sameCase && u == char(c);
            upperBytes[i] = u;
            out[i] = QLatin1Char(u);
            hasher.add(uchar(u));
        }
        if (plain) {
            const QByteArrayView key(upperBytes.constData(), length);
            pending.nameHash = hasher.result();
            cached = fast && cachedNames.contains(key, pending.nameHash);
            pending.file = sameCase ? pending.path : joined(folder, encodedName);
        } else {
            const QString name = Platform::pathFromBytes(encodedName);
            const QString upper = Text::upper(name);
            if (Text::hasControlCharacter(name)) {
                node.problems.append(u"Файл \"%1\" пропущен: в имени есть управляющие символы"_s.arg(
                    shownName(Paths::toDisk(node.relative + upper))));
                ++node.unreadFiles;
                continue;
            }
            const QByteArray stored = Text::encode(upper);
            cached = fast && cachedNames.contains(stored, scanHash(stored));
            pending.nameHash = scanHash(QStringView(upper));
            pending.path = folder + upper;
            pending.file = upper.constData() == name.constData() ? pending.path : folder + name;
        }
        if (!cached && !node.known.isEmpty()) {
            const auto known = node.known.constFind(pending.path);
            if (known != node.known.cend()) {
                pending.crc = known->crc;
                pending.crcKnown = known->crcKnown;
                node.files.append(std::move(pending));
                continue;
            }
        }
        if (!cached) {
            const FileChecksumResult read = checksumFile(node.encoded + encodedName);
            if (read.status != FileChecksumResult::Read) {
                const QString shown = Paths::toDisk(QString(node.relative).append(pending.name()));
                node.problems.append(read.status == FileChecksumResult::NotAFile
                                         ? u"Файл \"%1\" пропущен: это не обычный файл"_s.arg(shown)
                                         : u"Невозможно прочитать файл \"%1\""_s.arg(shown));
                ++node.unreadFiles;
                continue;
            }
            pending.crc = read.crc;
            pending.crcKnown = true;
            if (m_rewalking)
                node.fresh.append(pending.path);
        }
        node.files.append(std::move(pending));
    }
    node.fileNames = QList<QByteArray>();
    for (const QString &folder : std::as_const(node.badFolders))
        node.problems.append(u"Папка \"%1\" пропущена: в имени есть управляющие символы"_s.arg(folder));
}

void FolderWalk::flatten(int n, WalkResult &result)
{
    if (n == 0) {
        qsizetype files = 0;
        for (const Node &node : std::as_const(m_nodes))
            files += node.files.size();
        result.files.reserve(files);
    }
    Node &node = m_nodes[n];
    if (m_keep) {
        result.files.append(node.files);
        result.problems.append(node.problems);
    } else {
        // Each folder's list goes as soon as it is moved: the files are never held twice.
        result.files.append(std::move(node.files));
        node.files = QList<PendingFile>();
        result.problems.append(std::move(node.problems));
    }
    result.unreadFiles += node.unreadFiles;
    for (const int child : std::as_const(node.children))
        flatten(child, result);
}

QStringList FolderWalk::folders() const
{
    QStringList paths;
    if (m_nodes.isEmpty())
        return paths;
    QList<int> stack{0};
    while (!stack.isEmpty()) {
        const Node &node = m_nodes.at(stack.takeLast());
        paths.append(m_root + node.relative);
        for (qsizetype i = node.children.size(); i-- > 0;)
            stack.append(node.children.at(i));
    }
    return paths;
}

QHash<QString, int> FolderWalk::attachedNodes() const
{
    QHash<QString, int> nodes;
    if (m_nodes.isEmpty())
        return nodes;
    QList<int> stack{0};
    while (!stack.isEmpty()) {
        const int n = stack.takeLast();
        nodes.insert(m_nodes.at(n).relative, n);
        stack.append(m_nodes.at(n).children);
    }
    return nodes;
}

QByteArray FolderWalk::childName(int parent, int child) const
{
    return m_nodes.at(child).encoded.sliced(m_nodes.at(parent).encoded.size()).chopped(1);
}

void FolderWalk::drop(int n)
{
    Node &node = m_nodes[n];
    if (node.id.isValid())
        m_visited.remove(node.id);
    node.attached = false;
    node.files = QList<PendingFile>();
    node.problems = QStringList();
    const QList<int> children = std::exchange(node.children, QList<int>());
    for (const int child : children)
        drop(child);
}

// Lists and reads one folder again; the subfolders still there, the same folder as before, are
// kept (by name) with what was found in them, the others dropped. True when the folder changed.
bool FolderWalk::listAgain(int n, QHash<QByteArray, int> &kept)
{
    const Node before = m_nodes.at(n);
    Node &node = m_nodes[n];
    node.known.clear();
    node.known.reserve(before.files.size());
    for (const PendingFile &file : before.files)
        node.known.insert(file.path, file);
    node.folders.clear();
    node.folderIds.clear();
    node.badFolders.clear();
    node.files.clear();
    node.problems.clear();
    node.unreadFiles = 0;
    node.fresh.clear();
    node.listed = false;
    listFolderOf(node);
    readFiles(node);
    node.known.clear();

    bool changed = node.listed != before.listed || node.problems != before.problems
        || node.unreadFiles != before.unreadFiles || node.files.size() != before.files.size()
        || !std::equal(node.files.cbegin(), node.files.cend(), before.files.cbegin(),
                       [](const PendingFile &a, const PendingFile &b) { return a.path == b.path; });
    for (const int child : before.children) {
        const QByteArray name = childName(n, child);
        const qsizetype at = node.folders.indexOf(name);
        if (at >= 0 && node.folderIds.at(at) == m_nodes.at(child).id) {
            kept.insert(name, child);
        } else {
            drop(child);
            changed = true;
        }
    }
    m_nodes[n].children.clear();
    return changed;
}

// The subfolders of a folder listed again, in listing order: the kept ones with their trees, and
// the new ones, returned to be walked.
QList<int> FolderWalk::enterAgain(int n, const QHash<QByteArray, int> &kept)
{
    QList<int> entered;
    for (qsizetype i = 0; i < m_nodes.at(n).folders.size(); ++i) {
        const QByteArray name = m_nodes.at(n).folders.at(i);
        const int old = kept.value(name, -1);
        if (old >= 0) {
            m_nodes[n].children.append(old);
            continue;
        }
        const FolderId id = m_nodes.at(n).folderIds.at(i);
        const QString sub = m_nodes.at(n).relative + Platform::pathFromBytes(name);
        if (m_excluded.contains(Text::upper(sub)) || (id.isValid() && m_visited.contains(id)))
            continue;
        if (id.isValid())
            m_visited.insert(id);
        m_nodes[n].children.append(int(m_nodes.size()));
        entered.append(int(m_nodes.size()));
        m_nodes.append(node(sub + u'/', m_nodes.at(n).encoded + name + '/', id));
    }
    return entered;
}

std::optional<WalkResult> FolderWalk::rewalk(const QStringList &changed, std::function<void()> betweenLevels)
{
    // Files are known by the earlier walk now, not by the cache it was given.
    static const CachedFiles NoCache{};
    m_cached = &NoCache;
    m_betweenLevels = std::move(betweenLevels);
    m_fresh.clear();
    m_rewalking = true;
    const auto done = qScopeGuard([this] { m_rewalking = false; });

    // Folders before their subfolders, so that a subfolder dropped with its parent is not listed.
    const QHash<QString, int> nodes = attachedNodes();
    QList<int> touched;
    for (const QString &folder : changed) {
        const int n = nodes.value(folder, -1);
        if (n >= 0 && !touched.contains(n))
            touched.append(n);
    }
    std::sort(touched.begin(), touched.end(), [this](int a, int b) {
        return m_nodes.at(a).relative.count(u'/') < m_nodes.at(b).relative.count(u'/');
    });
    // All drops come before any entry, so that a folder moved inside the tree is walked where it
    // went.
    bool differs = false;
    QHash<int, QHash<QByteArray, int>> kept;
    for (const int n : std::as_const(touched)) {
        if (m_nodes.at(n).attached)
            differs = listAgain(n, kept[n]) || differs;
    }
    QList<int> level;
    for (const int n : std::as_const(touched)) {
        if (m_nodes.at(n).attached) {
            level += enterAgain(n, kept.value(n));
            m_fresh.unite(QSet<QString>(m_nodes.at(n).fresh.cbegin(), m_nodes.at(n).fresh.cend()));
            m_nodes[n].fresh.clear();
        }
    }
    differs = differs || !level.isEmpty();
    while (!level.isEmpty()) {
        inParallel(level, [this](Node &node) {
            listFolderOf(node);
            readFiles(node);
        });
        for (const int n : std::as_const(level)) {
            m_fresh.unite(QSet<QString>(m_nodes.at(n).fresh.cbegin(), m_nodes.at(n).fresh.cend()));
            m_nodes[n].fresh.clear();
        }
        if (m_betweenLevels)
            m_betweenLevels();
        level = enterSubfolders(level);
    }
    if (!differs)
        return std::nullopt;
    return result();
}

}  // namespace Pictora

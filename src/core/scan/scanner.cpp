#include "core/scan/scanner.h"

#include "core/catalogue/cardname.h"
#include "core/files/filecrc.h"
#include "core/files/paths.h"
#include "core/files/textcodec.h"
#include "core/session/session.h"
#include "core/scan/cardindex.h"
#include "core/scan/folderlisting.h"
#include "core/scan/scancache.h"
#include "core/scan/setcounts.h"
#include "core/scan/stringindex.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QSet>
#include <QtConcurrent>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

const QString Unknown = QString::fromUtf16(UnknownCrc);

struct PendingFile {
    QString path;  // collection folder + folder path + upper-cased name
    QString file;  // the real file
    QString name;  // upper-cased file name
    QString crc;   // checksum text; empty when known from the cache (fast mode)
};

// Which cards are owned in this scan: per set, per card number, the rarity or 255.
class OwnedTable
{
public:
    explicit OwnedTable(const Catalogue &catalogue)
    {
        m_slots.reserve(catalogue.setLists.size());
        for (const QStringList &set : catalogue.setLists)
            m_slots.append(QByteArray(set.size(), char(RarityNone)));
    }
    quint8 at(int set, int number) const { return quint8(m_slots.at(set).at(number)); }
    void set(int set, int number, quint8 rarity) { m_slots[set][number] = char(rarity); }

private:
    QList<QByteArray> m_slots;
};

// Finds the card files and checksums them, folder by folder on every core: each tree level's
// folders are listed and their files read in parallel, then the files are put in walk order
// (the files of a folder before those of its subfolders, depth first, listing order).
class FolderWalk
{
public:
    FolderWalk(const QString &root, const QStringList &excluded, const StringIndex &cached)
        : m_root(root)
        , m_cached(cached)
    {
        for (const QString &folder : excluded)
            m_excluded.insert(Text::upper(Paths::fromDisk(folder)));
    }

    // The files found, with their checksums (empty for the files the cache knows).
    QList<PendingFile> run()
    {
        m_nodes.append({QString(), {}, {}, {}});
        QList<int> level{0};
        while (!level.isEmpty()) {
            readLevel(level);
            QList<int> next;
            for (const int n : std::as_const(level)) {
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
            level = std::move(next);
        }
        QList<PendingFile> files;
        flatten(0, files);
        return files;
    }

private:
    struct Node {
        QString relative;  // "" or ending with "/"
        QStringList folders;
        QList<PendingFile> files;
        QList<int> children;
    };

    void readLevel(const QList<int> &level)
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

    void readFolder(Node &node) const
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

    void flatten(int n, QList<PendingFile> &files)
    {
        files.append(std::move(m_nodes[n].files));
        for (const int child : std::as_const(m_nodes[n].children))
            flatten(child, files);
    }

    QString m_root;
    const StringIndex &m_cached;
    QSet<QString> m_excluded;
    QSet<QString> m_visited;
    QList<Node> m_nodes;
};

// A path relative to the collection folder, as the log and the cache write it.
QString relativeText(const QString &path, const QString &root)
{
    return Paths::toDisk(path.mid(root.size()));
}

}  // namespace

QStringList CollectionScanner::assembleLog(int filesFound, int accepted, const QStringList &badCrc,
                                           const QStringList &renamed, const QStringList &duplicates,
                                           bool writeProtected)
{
    QStringList log{u"-=- Результаты сканирования -=-"_s, u"Найдено карточек: %1"_s.arg(filesFound),
                    u"Отобрано карточек: %1"_s.arg(accepted)};
    if (writeProtected)
        return log;
    auto section = [&log](const QString &title, const QStringList &lines) {
        if (lines.isEmpty())
            return;
        log.append(u"-=- %1 (%2) -=-"_s.arg(title).arg(lines.size()));
        log.append(lines);
    };
    section(u"Неверная CRC"_s, badCrc);
    section(u"Переименование"_s, renamed);
    section(u"Дубликаты карточек"_s, duplicates);
    return log;
}

ScanOutcome CollectionScanner::ScanCollection(CacheUse cache, ScanMode mode)
{
    ScanOutcome outcome;
    Catalogue &catalogue = m_session.catalogue();
    ScanResults &results = m_session.scanResults();
    const Settings &settings = m_session.settings();
    const QString root = settings.ScanDir;
    const QString cachePath = m_session.filePath(u"Cards.dat"_s);
    results.clear();

    if (cache == CacheUse::Load && QFile::exists(cachePath)) {
        outcome.status = ScanOutcome::FromCache;
        if (!ScanCache::read(cachePath, root, results, catalogue, &outcome.error))
            outcome.status = ScanOutcome::Failed;
        return outcome;
    }
    if (!m_session.databasePresent()) {
        outcome.status = ScanOutcome::NoDatabase;
        return outcome;
    }

    // Fast mode: the files of the last scan, compared by their upper-cased paths relative to the
    // collection folder (the folder itself is the same on both sides).
    QStringList cachedPaths;  // the keys of the table below
    StringIndex cached;
    if (mode == ScanMode::NewOnly && QFile::exists(cachePath)) {
        const auto paths = ScanCache::cachedPaths(cachePath, &outcome.error);
        if (!paths) {
            outcome.status = ScanOutcome::Failed;
            return outcome;
        }
        cachedPaths = *paths;
        cached.reserve(cachedPaths.size());
        for (const QString &path : std::as_const(cachedPaths))
            cached.insertOrAssign(path, 1);
    }

    QList<PendingFile> pending = FolderWalk(root, settings.ExcludeFolders, cached).run();
    outcome.filesFound = int(pending.size());

    results.reserve(pending.size());
    OwnedTable owned(catalogue);
    m_hooks.progressStart(int(pending.size()));

    // The index outlives the scan: the catalogue does not change between scans.
    CardIndex &index = m_session.cardIndex();
    index.restoreNames();
    // Pass 1: by name.
    {
        QList<PendingFile> left;
        for (PendingFile &file : pending) {
            bool accepted = false;
            if (file.crc != Unknown) {
                const int id = index.takeByName(file.name, file.crc);
                if (id >= 0) {
                    const CardIndex::Entry &entry = index.entry(id);
                    if (owned.at(entry.set, entry.number) == RarityNone) {
                        owned.set(entry.set, entry.number, RarityOf(entry.name));
                        results.append(file.path, file.file);
                        accepted = true;
                    }
                }
            }
            if (!accepted)
                left.append(std::move(file));
            m_hooks.progressStep();
            m_hooks.idle();
        }
        pending = std::move(left);
    }

    QStringList badCrc;
    QStringList renamed;
    QStringList duplicates;
    // Pass 2: by checksum, with the rename question.
    if (settings.ShowLog) {
        index.restoreNames();
        m_hooks.progressStart(int(pending.size()));
        for (const PendingFile &file : std::as_const(pending)) {
            bool matched = false;
            bool offered = false;
            bool done = false;
            QString lastName;
            for (int id = index.firstByCrc(file.crc); id >= 0; id = index.nextByCrc(id)) {
                const CardIndex::Entry &entry = index.entry(id);
                matched = true;
                lastName = entry.name;
                if (owned.at(entry.set, entry.number) != RarityNone)
                    continue;
                offered = true;
                const ScanHooks::RenameQuestion question{file.file, entry.number, catalogue.setCaption(entry.set),
                                                         entry.name};
                if (!m_hooks.askRename(question))
                    continue;
                done = true;
                const QString folder = file.file.left(file.file.lastIndexOf(u'/') + 1);
                const QString target = folder + entry.name;
                const QString targetPath = file.path.left(file.path.lastIndexOf(u'/') + 1) + entry.name;
                const QString oldText = relativeText(file.path, root);
                const QString newText = relativeText(targetPath, root);
                const QString failure = u"Невозможно переименовать \"%1\" в \"%2\""_s.arg(oldText, newText);
                // Another file of the name, whatever its case, is in the way.
                QString clash;
                const QStringList entries
                    = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
                for (const QString &e : entries) {
                    if (Text::upper(e) == Text::upper(entry.name) && folder + e != file.file)
                        clash = e;
                }
                if (!clash.isEmpty()) {
                    renamed.append(failure);
                    m_hooks.renameTargetExists(u"Файл \"%1\" уже существует.\rПереименование отменяется."_s.arg(
                        QDir::toNativeSeparators(target)));
                    break;
                }
                if (!QFile::rename(file.file, target) || !QFileInfo::exists(target)) {
                    renamed.append(failure);
                    break;
                }
                renamed.append(u"Карточка \"%1\" переименована в \"%2\""_s.arg(oldText, newText));
                results.append(targetPath, target);
                owned.set(entry.set, entry.number, RarityOf(entry.name));
                break;
            }
            if (!matched || (offered && !done))
                badCrc.append(relativeText(file.path, root));
            else if (matched && !offered)
                duplicates.append(relativeText(file.path, root) + u" ("_s + lastName + u')');
            m_hooks.progressStep();
            m_hooks.idle();
        }
    }
    m_hooks.progressEnd();

    outcome.log
        = assembleLog(outcome.filesFound, results.size(), badCrc, renamed, duplicates, m_session.writeProtected());
    if (!m_session.writeProtected() && settings.SaveLog)
        Text::writeLines(m_session.filePath(u"Log.txt"_s), outcome.log);
    if (settings.ShowErrorLog && outcome.log.size() > 3)
        m_hooks.showLog(outcome.log);

    // Counting and set icons.
    results.owned = {0, 0, 0};
    results.total = {0, 0, 0};
    for (int s = 0; s < catalogue.setLists.size(); ++s) {
        const QStringList &set = catalogue.setLists.at(s);
        SetCounts counts;
        for (int n = 1; n < set.size(); ++n) {
            const quint8 have = owned.at(s, n);
            if (have < RarityNone && have <= RarityUnique)
                ++counts.owned[have];
            const quint8 rarity = RarityOf(set.at(n));
            if (rarity <= RarityUnique)
                ++counts.total[rarity];
        }
        for (int r = 0; r < 3; ++r) {
            results.owned[r] += counts.owned[r];
            results.total[r] += counts.total[r];
        }
        catalogue.setItems[s].hint = counts.hint();
        catalogue.setItems[s].imageIndex = counts.icon();
    }
    results.scanFolder = root;
    return outcome;
}

}  // namespace Pictora

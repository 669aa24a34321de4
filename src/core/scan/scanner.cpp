#include "core/scan/scanner.h"

#include "core/catalogue/cardname.h"
#include "core/collections/growthhistory.h"
#include "core/files/filecrc.h"
#include "core/files/keepaside.h"
#include "core/files/paths.h"
#include "core/files/savefailure.h"
#include "core/files/textcodec.h"
#include "core/scan/cachedfiles.h"
#include "core/scan/cardindex.h"
#include "core/scan/folderwalk.h"
#include "core/scan/scancache.h"
#include "core/scan/scanfindings.h"
#include "core/scan/setcounts.h"
#include "core/session/session.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QtConcurrent>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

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
    bool owns(const CardIndex::Entry &entry) const { return at(entry.set, entry.number) != RarityNone; }
    void own(const CardIndex::Entry &entry) { set(entry.set, entry.number, entry.rarity); }

private:
    QList<QByteArray> m_slots;
};

// A path relative to the collection folder, as the log and the cache write it.
QString relativeText(const QString &path, const QString &root)
{
    return Paths::toDisk(path.mid(root.size()));
}

// The folder part of a path, with its trailing "/".
QString folderOf(const QString &path)
{
    return path.left(path.lastIndexOf(u'/') + 1);
}

// A card name from the card database that, as a file name, keeps the file in its folder: no
// folder separator of any system, no drive, not "." or "..".
bool staysInFolder(const QString &name)
{
    return !name.isEmpty() && name != u"."_s && name != u".."_s && !name.contains(u'/') && !name.contains(u'\\')
        && !name.contains(u':');
}

// The passes of one scan over the files the walk found, and the counting after them.
class ScanRun
{
public:
    ScanRun(Session &session, ScanHooks &hooks)
        : m_hooks(hooks)
        , m_catalogue(session.catalogue())
        , m_results(session.scanResults())
        , m_root(session.settings().ScanDir)
        , m_index(session.cardIndex())
        , m_owned(m_catalogue)
    { }

    // Pass 1: accepts each file whose name is a card not yet owned and whose checksum fits.
    // Returns the files left pending.
    QList<PendingFile> passByName(QList<PendingFile> pending);
    // Pass 2: offers each pending file as the cards that carry its checksum, and reports the rest.
    // askAbout, when given, names the files a rename is offered for; the others are left as if
    // the offer had been refused.
    void passByChecksum(const QList<PendingFile> &pending, const QSet<QString> *askAbout = nullptr);
    // Every set's counts, hint and icon, and the totals.
    void countSets();

    QStringList badCrc;
    QStringList renamed;
    QStringList duplicates;

private:
    // Takes the file's strings into the results when it is accepted.
    bool acceptByName(PendingFile &file);
    // True when the question was answered "Да" (whether or not the file could be renamed).
    bool offerRename(const PendingFile &file, const CardIndex::Entry &entry);
    void renameFile(const PendingFile &file, const CardIndex::Entry &entry);
    bool targetTaken(const QString &folder, const QString &file, const QString &name) const;
    void step();

    ScanHooks &m_hooks;
    Catalogue &m_catalogue;
    ScanResults &m_results;
    const QString m_root;
    // The index outlives the scan: the catalogue does not change between scans.
    CardIndex &m_index;
    OwnedTable m_owned;
};

void ScanRun::step()
{
    m_hooks.progressStep();
    m_hooks.idle();
}

QList<PendingFile> ScanRun::passByName(QList<PendingFile> pending)
{
    m_index.restoreNames();
    QList<PendingFile> left;
    for (PendingFile &file : pending) {
        if (!acceptByName(file))
            left.append(std::move(file));
        step();
    }
    return left;
}

// The checksum a pending file carries, as the catalogue writes it; empty when not known.
QStringView crcOf(const PendingFile &file, const CrcDigits &digits)
{
    return file.crcKnown ? digits.view() : QStringView();
}

bool ScanRun::acceptByName(PendingFile &file)
{
    const CrcDigits digits(file.crc);
    const int id = m_index.takeByName(file.name(), file.nameHash, crcOf(file, digits));
    if (id < 0)
        return false;
    const CardIndex::Entry &entry = m_index.entry(id);
    if (m_owned.owns(entry))
        return false;
    m_owned.own(entry);
    m_results.append(std::move(file.path), std::move(file.file));
    return true;
}

void ScanRun::passByChecksum(const QList<PendingFile> &pending, const QSet<QString> *askAbout)
{
    m_index.restoreNames();
    m_hooks.progressStart(int(pending.size()));
    for (const PendingFile &file : pending) {
        bool matched = false;
        bool offered = false;
        bool done = false;
        QStringView lastName;
        const CrcDigits digits(file.crc);
        const bool ask = !askAbout || askAbout->contains(file.path);
        for (int id = m_index.firstByCrc(crcOf(file, digits)); id >= 0 && !done; id = m_index.nextByCrc(id)) {
            const CardIndex::Entry &entry = m_index.entry(id);
            matched = true;
            lastName = entry.name;
            if (m_owned.owns(entry))
                continue;
            offered = true;
            done = ask && offerRename(file, entry);
        }
        if (!matched || (offered && !done))
            badCrc.append(relativeText(file.path, m_root));
        else if (matched && !offered)
            duplicates.append(relativeText(file.path, m_root) + u" ("_s + lastName.toString() + u')');
        step();
    }
}

bool ScanRun::offerRename(const PendingFile &file, const CardIndex::Entry &entry)
{
    const ScanHooks::RenameQuestion question{file.file, entry.number, m_catalogue.setCaption(entry.set),
                                             entry.name.toString()};
    if (!m_hooks.askRename(question))
        return false;
    renameFile(file, entry);
    return true;
}

void ScanRun::renameFile(const PendingFile &file, const CardIndex::Entry &entry)
{
    const QString name = entry.name.toString();
    const QString folder = folderOf(file.file);
    const QString target = folder + name;
    const QString targetPath = folderOf(file.path) + name;
    const QString oldText = relativeText(file.path, m_root);
    const QString newText = relativeText(targetPath, m_root);
    const QString failure = u"Невозможно переименовать \"%1\" в \"%2\""_s.arg(oldText, newText);
    if (!staysInFolder(name)) {
        renamed.append(u"Переименование \"%1\" в \"%2\" отклонено: имя ведёт за пределы папки"_s.arg(oldText, newText));
        return;
    }
    if (targetTaken(folder, file.file, name)) {
        renamed.append(failure);
        m_hooks.renameTargetExists(
            u"Файл \"%1\" уже существует.\rПереименование отменяется."_s.arg(QDir::toNativeSeparators(target)));
        return;
    }
    if (!QFile::rename(file.file, target) || !QFileInfo::exists(target)) {
        renamed.append(failure);
        return;
    }
    renamed.append(u"Карточка \"%1\" переименована в \"%2\""_s.arg(oldText, newText));
    m_results.append(targetPath, target);
    m_owned.own(entry);
}

// Another file of the name, whatever its case, is in the way.
bool ScanRun::targetTaken(const QString &folder, const QString &file, const QString &name) const
{
    const QStringList entries
        = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const QString wanted = Text::upper(name);
    for (const QString &e : entries) {
        if (Text::upper(e) == wanted && folder + e != file)
            return true;
    }
    return false;
}

void ScanRun::countSets()
{
    m_results.owned = {0, 0, 0};
    m_results.total = {0, 0, 0};
    // The index holds every card line with its rarity, in catalogue order.
    const QList<CardIndex::Entry> &entries = m_index.entries();
    const bool indexed = entries.size() == m_catalogue.cardCount();
    qsizetype id = 0;
    for (int s = 0; s < m_catalogue.setLists.size(); ++s) {
        const QStringList &set = m_catalogue.setLists.at(s);
        SetCounts counts;
        for (int n = 1; n < set.size(); ++n, ++id) {
            const quint8 have = m_owned.at(s, n);
            if (have <= RarityUnique)
                ++counts.owned[have];
            const quint8 rarity = indexed ? entries.at(id).lineRarity : RarityOf(set.at(n));
            if (rarity <= RarityUnique)
                ++counts.total[rarity];
        }
        for (int r = 0; r < 3; ++r) {
            m_results.owned[r] += counts.owned[r];
            m_results.total[r] += counts.total[r];
        }
        m_catalogue.setItems[s].hint = counts.hint();
        m_catalogue.setItems[s].imageIndex = counts.icon();
    }
}

ScanOutcome::Folder folderStateOf(WalkResult::Root root)
{
    switch (root) {
    case WalkResult::Root::Listed:
        break;
    case WalkResult::Root::Missing:
        return ScanOutcome::Folder::Missing;
    case WalkResult::Root::Unreadable:
        return ScanOutcome::Folder::Unreadable;
    }
    return ScanOutcome::Folder::Listed;
}

// The results of the folder before a scan, to tell the cards the scan adds.
class EarlierResults
{
public:
    EarlierResults(const ScanResults &results, const QString &root) : m_comparable(results.scanFolder == root)
    {
        if (m_comparable)
            m_paths = QSet<QString>(results.foundCards().cbegin(), results.foundCards().cend());
    }

    // -1 when there were no results of the folder to compare with.
    int newCards(const ScanResults &results) const
    {
        if (!m_comparable)
            return -1;
        return int(std::count_if(results.foundCards().cbegin(), results.foundCards().cend(),
                                 [this](const QString &path) { return !m_paths.contains(path); }));
    }

private:
    bool m_comparable;
    QSet<QString> m_paths;
};

}  // namespace

QStringList CollectionScanner::assembleLog(int filesFound, int accepted, const LogSections &sections,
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
    section(u"Неверная CRC"_s, sections.badCrc);
    section(u"Переименование"_s, sections.renamed);
    section(u"Дубликаты карточек"_s, sections.duplicates);
    section(u"Ошибки чтения"_s, sections.errors);
    return log;
}

// A damaged cache is kept aside for the user, out of the way of the next start, which then scans
// in full; one that could not be opened is left alone, since the fault may pass.
void CollectionScanner::fail(ScanOutcome &outcome, ScanCache::ReadStatus read, const QString &cachePath)
{
    outcome.status = ScanOutcome::Failed;
    if (read != ScanCache::ReadStatus::Damaged)
        return;
    QString kept;
    if (moveAside(cachePath, &kept))
        outcome.error += u"\rПовреждённый файл сохранён как \"%1\"."_s.arg(QDir::toNativeSeparators(kept));
}

ScanOutcome CollectionScanner::readFromCache(const QString &cachePath, DamagedCache damaged)
{
    ScanOutcome outcome;
    outcome.status = ScanOutcome::FromCache;
    const ScanCache::ReadStatus read = ScanCache::read(cachePath, m_session.settings().ScanDir, m_session.scanResults(),
                                                       m_session.catalogue(), &outcome.error);
    if (read == ScanCache::ReadStatus::Read)
        return outcome;
    if (damaged == DamagedCache::SetAside)
        fail(outcome, read, cachePath);
    else
        outcome.status = ScanOutcome::Failed;
    return outcome;
}

ScanOutcome CollectionScanner::readCacheOnly()
{
    return readFromCache(m_session.filePath(u"Cards.dat"_s), DamagedCache::Leave);
}

void CollectionScanner::finishLog(ScanOutcome &outcome)
{
    const Settings &settings = m_session.settings();
    QString cause;
    const QString logPath = m_session.filePath(u"Log.txt"_s);
    if (!m_session.writeProtected() && settings.SaveLog && !Text::writeLines(logPath, outcome.log, &cause))
        outcome.writeErrors.append(saveFailureText(logPath, cause));
    if (settings.ShowErrorLog && outcome.log.size() > 3)
        m_hooks.showLog(outcome.log);
}

ScanOutcome CollectionScanner::ScanCollection(CacheUse cache, ScanMode mode)
{
    m_session.setScanRunning(true);
    const auto ended = qScopeGuard([this] { m_session.setScanRunning(false); });
    ScanOutcome outcome;
    ScanResults &results = m_session.scanResults();
    const Settings &settings = m_session.settings();
    const QString root = settings.ScanDir;
    const QString cachePath = m_session.filePath(u"Cards.dat"_s);
    // Files may have come or gone since the views looked for them.
    m_session.fileResolver().clear();

    if (cache == CacheUse::Load && QFile::exists(cachePath)) {
        outcome = readFromCache(cachePath, DamagedCache::SetAside);
        // The last results stand in for the folder; whether it is there is still to be said.
        if (outcome.status == ScanOutcome::FromCache) {
            outcome.filesFound = results.size();
            outcome.folder = folderStateOf(FolderWalk::rootState(root));
        }
        return outcome;
    }
    if (!m_session.databasePresent()) {
        results.clear();
        outcome.status = ScanOutcome::NoDatabase;
        return outcome;
    }

    // The cache of a rescan is read while the folders are listed.
    CachedFiles cached;
    QFuture<ScanCache::ReadStatus> reading;
    QString cacheError;
    if (mode == ScanMode::NewOnly && QFile::exists(cachePath))
        reading = QtConcurrent::run([&] { return ScanCache::cachedPaths(cachePath, cached, &cacheError); });
    auto walker = std::make_unique<FolderWalk>(root, settings.ExcludeFolders, cached, [this] { m_hooks.idle(); });
    if (m_session.keepsWalk())
        walker->keepTree();
    m_session.keepWalk(nullptr);
    if (reading.isValid()) {
        walker->list();
        waitWithEvents(reading);
        const ScanCache::ReadStatus read = reading.result();
        if (read != ScanCache::ReadStatus::Read) {
            outcome.error = cacheError;
            results.clear();
            fail(outcome, read, cachePath);
            return outcome;
        }
    }
    WalkResult walk = reading.isValid() ? walker->read() : walker->run();
    if (walk.root == WalkResult::Root::Listed && m_session.keepsWalk())
        m_session.keepWalk(std::move(walker));
    return scanFiles(std::move(walk), nullptr);
}

std::optional<ScanOutcome> CollectionScanner::rescanChanged(const QStringList &folders)
{
    FolderWalk *kept = m_session.keptWalk();
    const Settings &settings = m_session.settings();
    if (!kept || kept->root() != settings.ScanDir || kept->excluded() != settings.ExcludeFolders
        || !m_session.databasePresent())
        return ScanCollection(CacheUse::Ignore, ScanMode::NewOnly);
    m_session.setScanRunning(true);
    const auto ended = qScopeGuard([this] { m_session.setScanRunning(false); });
    std::optional<WalkResult> walk = kept->rewalk(folders, [this] { m_hooks.idle(); });
    if (!walk)
        return std::nullopt;
    m_session.fileResolver().clear();
    const QSet<QString> fresh = kept->freshFiles();
    if (walk->root != WalkResult::Root::Listed)
        m_session.keepWalk(nullptr);
    return scanFiles(std::move(*walk), &fresh);
}

QStringList CollectionScanner::treeFolders(const Session &session)
{
    const Settings &settings = session.settings();
    const FolderWalk *kept = session.keptWalk();
    if (kept && kept->root() == settings.ScanDir && kept->excluded() == settings.ExcludeFolders)
        return kept->folders();
    const CachedFiles none{};
    FolderWalk walk(settings.ScanDir, settings.ExcludeFolders, none);
    walk.list();
    if (FolderWalk::rootState(settings.ScanDir) != WalkResult::Root::Listed)
        return {};
    return walk.folders();
}

ScanOutcome CollectionScanner::scanFiles(WalkResult walk, const QSet<QString> *askAbout)
{
    ScanOutcome outcome;
    ScanResults &results = m_session.scanResults();
    const Settings &settings = m_session.settings();
    const QString root = settings.ScanDir;
    if (walk.root != WalkResult::Root::Listed) {
        // Finding nothing in a folder that is not there would pass for an empty collection.
        outcome.status = ScanOutcome::Failed;
        outcome.folder = folderStateOf(walk.root);
        outcome.error = findingMessage(outcome, root);
        return outcome;
    }
    const EarlierResults earlier(results, root);
    results.clear();
    QList<PendingFile> pending = std::move(walk.files);
    outcome.filesFound = int(pending.size()) + walk.unreadFiles;
    results.reserve(pending.size());

    ScanRun run(m_session, m_hooks);
    m_hooks.progressStart(int(pending.size()));
    pending = run.passByName(std::move(pending));
    if (settings.ShowLog)
        run.passByChecksum(pending, askAbout);
    m_hooks.progressEnd();

    outcome.log = assembleLog(outcome.filesFound, results.size(),
                              {run.badCrc, run.renamed, run.duplicates, walk.problems}, m_session.writeProtected());
    finishLog(outcome);
    run.countSets();
    results.scanFolder = root;
    outcome.newCards = earlier.newCards(results);
    // The growth over time: one line of totals per completed scan.
    if (const QString failed = GrowthHistory::record(m_session); !failed.isEmpty())
        outcome.writeErrors.append(failed);
    return outcome;
}

}  // namespace Pictora

/*
 * Plans and carries out the moving of extra card copies into the duplicates folder inside the
 * collection. plan walks the collection with that folder excluded, lets CopyFinder repeat the
 * scan's two passes, keeps the copies a user set names, and gives every other copy a free name
 * below the duplicates folder. apply runs moveOne on each planned move, which checks the paths
 * again and renames the file within one volume.
 */
#include "core/scan/duplicatetidy.h"

#include "core/files/filecrc.h"
#include "core/files/paths.h"
#include "core/files/textcodec.h"
#include "core/scan/cachedfiles.h"
#include "core/scan/cardindex.h"
#include "core/scan/folderwalk.h"
#include "core/scan/scanfindings.h"
#include "core/session/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStorageInfo>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

QString folderName()
{
    return QString::fromUtf16(DuplicateTidy::FolderName);
}

// A card of the catalogue, as the scan counts it owned: set and number.
quint64 cardKey(const CardIndex::Entry &entry)
{
    // Set in the high 32 bits, number in the low ones: set 3, card 7 gives 0x0000000300000007.
    return (quint64(quint32(entry.set)) << 32) | quint32(entry.number);
}

// The files my sets name, upper-cased and relative with "/", and the set naming each.
QHash<QString, QString> filesOfMySets(const UserSets &userSets)
{
    QHash<QString, QString> named;
    for (const UserSet &set : userSets.sets) {
        // A path named by two sets keeps the later set's name, since insert replaces.
        for (const QString &path : set.paths)
            named.insert(Text::upper(Paths::fromDisk(path)), set.name);
    }
    return named;
}

// The passes of the scan over the walked files, without its questions: the first file of each
// card by name is counted, and a file left over whose checksum only owned cards carry is an extra
// copy of the last of them.
class CopyFinder
{
public:
    explicit CopyFinder(CardIndex &index) : m_index(index) { }

    struct Copy {
        const PendingFile *file;
        QString card;
        QString kept;
    };

    QList<Copy> find(const QList<PendingFile> &files)
    {
        QList<const PendingFile *> pending;
        // Pass 1 starts with every name available; a file that takes no entry, or whose card
        // already has a counted file, waits for pass 2.
        m_index.restoreNames();
        for (const PendingFile &file : files) {
            if (!acceptByName(file))
                pending.append(&file);
        }
        // The index is the session's and is left with every name available again.
        m_index.restoreNames();
        QList<Copy> copies;
        for (const PendingFile *file : std::as_const(pending)) {
            const CrcDigits digits(file->crc);
            int last = -1;
            bool unowned = false;
            // The entries of a checksum come in catalogue order, so last ends as the latest of
            // them.
            for (int id = m_index.firstByCrc(crcOf(*file, digits)); id >= 0; id = m_index.nextByCrc(id)) {
                last = id;
                if (!m_owner.contains(cardKey(m_index.entry(id))))
                    unowned = true;
            }
            // A copy only when the checksum has entries and all their cards are owned.
            if (last >= 0 && !unowned) {
                const CardIndex::Entry &entry = m_index.entry(last);
                copies.append({file, entry.name.toString(), m_owner.value(cardKey(entry))});
            }
        }
        return copies;
    }

private:
    static QStringView crcOf(const PendingFile &file, const CrcDigits &digits)
    {
        return file.crcKnown ? digits.view() : QStringView();
    }

    bool acceptByName(const PendingFile &file)
    {
        // digits stays a local for the whole look-up because crcOf returns a view into it.
        const CrcDigits digits(file.crc);
        const int id = m_index.takeByName(file.name(), file.nameHash, crcOf(file, digits));
        if (id < 0)
            return false;
        const quint64 key = cardKey(m_index.entry(id));
        if (m_owner.contains(key))
            return false;
        // The first file accepted for a card is its counted copy; a later copy's kept text is this
        // path.
        m_owner.insert(key, file.file);
        return true;
    }

    CardIndex &m_index;
    QHash<quint64, QString> m_owner;  // the counted file of each owned card
};

// path lies inside folder (both full, folder ending with "/"), once "." and ".." are resolved.
bool inside(const QString &path, const QString &folder)
{
    // Example: "/c/A/../B/x.jpg" cleans to "/c/B/x.jpg", which is inside "/c/B/"; the folder
    // itself is not inside, since nothing follows its "/".
    const QString clean = QDir::cleanPath(path);
    return clean.startsWith(QDir::cleanPath(folder) + u'/', Qt::CaseSensitive);
}

QString moveError(const QString &text, const QString &from, const QString &collectionFolder)
{
    return u"%1: %2"_s.arg(DuplicateTidy::relativeText(from, collectionFolder), text);
}

DuplicateMoveResult moveOne(const DuplicateMove &move, const QString &collectionFolder)
{
    DuplicateMoveResult result{move.from, move.to, false, {}};
    const QString target = collectionFolder + folderName() + u'/';
    const auto fail = [&](const QString &text) {
        result.error = moveError(text, move.from, collectionFolder);
        return result;
    };
    // The plan's paths are checked again here: the source in the collection but not already in the
    // duplicates folder, the target in the duplicates folder.
    if (!inside(move.from, collectionFolder) || inside(move.from, target) || !inside(move.to, target))
        return fail(u"путь ведёт за пределы папки коллекции"_s);
    if (!QFileInfo(move.from).isFile())
        return fail(u"файл не найден"_s);
    const QString folder = QFileInfo(move.to).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(u"не удалось создать папку \"%1\""_s.arg(QDir::toNativeSeparators(folder)));
    // A rename within one volume only: a copy across volumes is not a move this command makes.
    if (QStorageInfo(QFileInfo(move.from).absolutePath()) != QStorageInfo(folder))
        return fail(u"папка \"%1\" на другом диске"_s.arg(folderName()));
    // A free name is sought again since a file may have come to the planned place after planning;
    // QFile::rename does not replace an existing file either.
    result.to = DuplicateTidy::freeName(move.to);
    QFile file(move.from);
    if (!file.rename(result.to))
        return fail(file.errorString());
    if (!QFileInfo::exists(result.to))
        return fail(u"файл не найден после переноса"_s);
    result.moved = true;
    return result;
}

}  // namespace

QString DuplicateTidy::relativeText(const QString &path, const QString &collectionFolder)
{
    return Paths::toDisk(path.startsWith(collectionFolder) ? path.mid(collectionFolder.size()) : path);
}

bool DuplicateTidy::excluded(const QStringList &excludedFolders)
{
    const QString wanted = Text::upper(folderName());
    for (const QString &folder : excludedFolders) {
        // Only an entry equal to the bare folder name matches, whatever its case; an entry naming
        // a deeper folder of that name does not.
        if (Text::upper(Paths::fromDisk(folder)) == wanted)
            return true;
    }
    return false;
}

bool DuplicateTidy::addExclusion(QStringList &excludedFolders)
{
    if (excluded(excludedFolders))
        return false;
    excludedFolders.append(folderName());
    return true;
}

QString DuplicateTidy::freeName(const QString &target, const QStringList &taken)
{
    // With no "/", slash is -1 and the folder part is empty. A dot at position 0 is not an
    // extension, so ".jpg" stays whole as base.
    const qsizetype slash = target.lastIndexOf(u'/');
    const QString folder = target.left(slash + 1);
    const QString name = target.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    QSet<QString> present;
    for (const QString &entry :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        present.insert(Text::upper(entry));
    // n starts at 1 so that the first try is the name itself; with "A.jpg" and "a.JPG" both
    // present the result is "A (2).jpg". The loop ends because present and taken are finite.
    for (int n = 1;; ++n) {
        const QString candidate = n == 1 ? name : u"%1 (%2)%3"_s.arg(base).arg(n).arg(extension);
        if (!present.contains(Text::upper(candidate)) && !taken.contains(Text::upper(folder + candidate)))
            return folder + candidate;
    }
}

DuplicatePlan DuplicateTidy::plan(Session &session)
{
    DuplicatePlan plan;
    const Settings &settings = session.settings();
    const QString root = settings.ScanDir;
    // The walk skips the duplicates folder already, so that a copy there is never the one counted.
    QStringList excludedFolders = settings.ExcludeFolders;
    plan.addsExclusion = addExclusion(excludedFolders);
    // An empty CachedFiles gives the walk no earlier scan to go by.
    const CachedFiles none;
    FolderWalk walker(root, excludedFolders, none);
    const WalkResult walk = walker.run();
    if (walk.root != WalkResult::Root::Listed) {
        ScanOutcome outcome;
        outcome.status = ScanOutcome::Failed;
        outcome.folder = walk.root == WalkResult::Root::Missing ? ScanOutcome::Folder::Missing
                                                                 : ScanOutcome::Folder::Unreadable;
        plan.error = findingMessage(outcome, root);
        return plan;
    }
    const QHash<QString, QString> named = filesOfMySets(session.userSets());
    const QString target = root + folderName() + u'/';
    QStringList taken;
    CopyFinder finder(session.cardIndex());
    for (const CopyFinder::Copy &copy : finder.find(walk.files)) {
        const QString file = copy.file->file;
        // A file outside root has no relative path below the duplicates folder, so it is neither
        // moved nor listed as kept.
        if (!file.startsWith(root))
            continue;
        const QString relative = file.mid(root.size());
        if (const auto set = named.constFind(Text::upper(relative)); set != named.cend()) {
            plan.kept.append({file, copy.card, u"входит в сет \"%1\""_s.arg(set.value())});
            continue;
        }
        // taken keeps planned moves apart: with "SUB/A.JPG" already in the duplicates folder, that
        // copy is planned as "SUB/A (2).JPG", and a copy whose relative path is "SUB/A (2).JPG"
        // then gets "SUB/A (2) (2).JPG".
        DuplicateMove move{file, freeName(target + relative, taken), copy.card, copy.kept, false};
        move.renamed = move.to != target + relative;
        taken.append(Text::upper(move.to));
        plan.moves.append(move);
    }
    return plan;
}

QList<DuplicateMoveResult> DuplicateTidy::apply(const QList<DuplicateMove> &moves, const QString &collectionFolder)
{
    QList<DuplicateMoveResult> results;
    results.reserve(moves.size());
    for (const DuplicateMove &move : moves)
        results.append(moveOne(move, collectionFolder));
    return results;
}

}  // namespace Pictora

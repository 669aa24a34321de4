/*
 * Takes the card pictures of a zip archive into a collection folder without overwriting any file.
 * takeIn makes two passes: the first sorts every member with refusalOf, isMessage and
 * isCardPicture and reads each card and the message, so a damaged archive fails before any write.
 * The second reads each card again and writes it into the collection when its name is free, leaves
 * it when the same bytes are there, and otherwise writes it into the aside folder under a free
 * name. FolderNames is that pass's shared state, updated with every file and folder the run makes,
 * so members that clash only by letter case are caught too. summaryLines turns the Result into
 * text grouped by outcome.
 */
#include "core/exchange/archiveintake.h"

#include "core/exchange/exchangearchive.h"
#include "core/files/partnertext.h"
#include "core/files/savefailure.h"
#include "core/files/textcodec.h"
#include "core/files/ziparchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Both separators split, and empty parts are kept so refusalOf can reject them: "a\\b//c.jpg"
// gives "a", "b", "" and "c.jpg".
QStringList partsOf(const QString &memberName)
{
    QString name = memberName;
    name.replace(u'\\', u'/');
    return name.split(u'/');
}

// A folder entry of the archive ("Cards/"): nothing to take, nothing to tell.
bool isFolderEntry(const QString &memberName)
{
    // The name without its last separator must pass refusalOf: "Cards/" is passed over silently,
    // but "../" is not a folder entry, so it is listed as Refused.
    return !memberName.isEmpty() && (memberName.endsWith(u'/') || memberName.endsWith(u'\\'))
        && ArchiveIntake::refusalOf(memberName.chopped(1)).isEmpty();
}

// The files of the folders written into, by their upper-cased names, listed once per folder and
// kept up to date with what this run writes.
class FolderNames
{
public:
    // The file in folder whose name equals name without regard to case; empty when there is none.
    QString find(const QString &folder, const QString &name)
    {
        // Keys are upper-cased, so with "a.jpg" on disk, find("/c/", "A.JPG") gives "/c/a.jpg",
        // the name as it is on disk. The folder must end with "/".
        const QString real = listing(folder).value(Text::upper(name));
        return real.isEmpty() ? QString() : folder + real;
    }
    // Replaces any name equal without regard to case, so the cache follows what this run creates.
    void add(const QString &folder, const QString &name) { listing(folder).insert(Text::upper(name), name); }

private:
    // Each folder is listed once and then cached, so a change made by another program afterwards
    // is not seen (see the check after a failed write). Folders, hidden and system files are
    // listed too, so any of them blocks a name. A folder that does not exist lists as empty.
    QHash<QString, QString> &listing(const QString &folder)
    {
        auto it = m_folders.find(folder);
        if (it == m_folders.end()) {
            QHash<QString, QString> names;
            const QStringList entries =
                QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &entry : entries)
                names.insert(Text::upper(entry), entry);
            it = m_folders.insert(folder, names);
        }
        return *it;
    }

    QHash<QString, QHash<QString, QString>> m_folders;
};

bool sameBytes(const QString &file, const QByteArray &bytes)
{
    QFile existing(file);
    // Sizes are compared before reading. A file that cannot be opened counts as different, so the
    // card goes aside.
    if (existing.size() != bytes.size() || !existing.open(QIODevice::ReadOnly))
        return false;
    return existing.readAll() == bytes;
}

// Writes a new file, never over one that is there: the bytes go to a hidden temporary file in the
// same folder, which is renamed to the name only when it is whole (a rename refuses an existing
// name). False with the reason when it cannot be done.
bool writeNewFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.path())) {
        *reason = u"Не удалось создать папку \"%1\"."_s.arg(QDir::toNativeSeparators(info.path()));
        return false;
    }
    // The temporary file stays in the target folder so the rename never crosses file systems:
    // "/c/x.jpg" is written first as "/c/.x.jpg.part".
    const QString part = info.path() + u"/."_s + info.fileName() + u".part"_s;
    QString error;
    if (!saveFile(part, bytes, &error)) {
        *reason = error;
        return false;
    }
    // QFile::rename fails when the target exists; the temporary file is then removed so no partial
    // file is left behind.
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        *reason = QFile::exists(path) ? u"Файл \"%1\" уже есть."_s.arg(QDir::toNativeSeparators(path))
                                      : u"Не удалось записать файл \"%1\"."_s.arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

// The member's folders as they already are on disk in another letter case, so that "игра/x.jpg"
// goes into an existing "Игра" rather than beside it; the file name stays as the archive has it.
QString onDisk(FolderNames &names, const QString &root, const QString &relative)
{
    const QStringList parts = relative.split(u'/');
    QString path = root;
    // Every part but the last is a folder. With "Игра" on disk, "игра/x.jpg" gives root +
    // "Игра/x.jpg".
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString existing = names.find(path, parts.at(i));
        if (!existing.isEmpty() && QFileInfo(existing).isDir()) {
            path = existing + u'/';
        } else {
            // The folder is registered before the write creates it, so later members of another
            // case reuse the same spelling.
            names.add(path, parts.at(i));  // made by the write, for the next members
            path += parts.at(i) + u'/';
        }
    }
    return path + parts.constLast();
}

// The first name in folder free of any file: name, then "name (2).jpg", "name (3).jpg", …
QString freeName(FolderNames &names, const QString &folder, const QString &name)
{
    if (names.find(folder, name).isEmpty())
        return name;
    // Only a dot after the first character splits off the extension: "a.b.jpg" gives "a.b
    // (2).jpg", and "name" gives "name (2)".
    const int dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString candidate = u"%1 (%2)%3"_s.arg(base).arg(n).arg(extension);
        if (names.find(folder, candidate).isEmpty())
            return candidate;
    }
}

}  // namespace

int ArchiveIntake::Result::count(Outcome outcome) const
{
    int n = 0;
    for (const Entry &entry : entries)
        n += entry.outcome == outcome ? 1 : 0;
    return n;
}

QString ArchiveIntake::outcomeKey(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Taken:
        return u"taken"_s;
    case Outcome::AlreadyThere:
        return u"present"_s;
    case Outcome::KeptAside:
        return u"aside"_s;
    case Outcome::Refused:
        return u"refused"_s;
    case Outcome::Skipped:
        return u"skipped"_s;
    case Outcome::Failed:
        return u"failed"_s;
    }
    return {};
}

// The order of the checks decides which reason is given: "C:x.jpg" is reported as a drive and
// "ab:c.jpg" as a colon.
QString ArchiveIntake::refusalOf(const QString &memberName)
{
    if (memberName.trimmed().isEmpty())
        return u"пустое имя"_s;
    if (Text::hasControlCharacter(memberName))
        return u"в имени есть управляющие символы"_s;
    if (memberName.startsWith(u'/') || memberName.startsWith(u'\\'))
        return u"абсолютный путь"_s;
    if (memberName.size() >= 2 && memberName.at(1) == u':' && memberName.at(0).isLetter())
        return u"путь с буквой диска"_s;
    if (memberName.contains(u':'))
        return u"в имени есть двоеточие"_s;
    for (const QString &part : partsOf(memberName)) {
        if (part == u".."_s)
            return u"путь выходит за пределы папки коллекции (\"..\")"_s;
        // A part that is only spaces counts as empty, and so does the gap in "a//b.jpg".
        if (part.isEmpty() || part == u"."_s || part.trimmed().isEmpty())
            return u"пустое имя папки или файла в пути"_s;
    }
    return {};
}

QString ArchiveIntake::relativePathOf(const QString &memberName)
{
    return partsOf(memberName).join(u'/');
}

bool ArchiveIntake::isCardPicture(const QString &memberName)
{
    // A file name that starts with a dot is not a card: ".x.jpg" is skipped, while "X.JPG" is
    // taken.
    return memberName.endsWith(u".jpg"_s, Qt::CaseInsensitive) && !partsOf(memberName).constLast().startsWith(u'.');
}

bool ArchiveIntake::isMessage(const QString &memberName)
{
    // The whole member name is compared, so a message file inside a subfolder does not match.
    return memberName.compare(ExchangeArchive::MessageName, Qt::CaseInsensitive) == 0;
}

QString ArchiveIntake::asideFolderFor(const QString &archivePath)
{
    const QFileInfo info(archivePath);
    QString base = info.fileName();
    if (base.endsWith(u".zip"_s, Qt::CaseInsensitive))
        base.chop(4);
    // "/d/trade.ZIP" gives "/d/trade (конфликты)/", and "/d/trade.7z" gives "/d/trade.7z
    // (конфликты)/".
    return info.absolutePath() + u'/' + base + u" (конфликты)/"_s;
}

ArchiveIntake::Result ArchiveIntake::takeIn(const QString &archivePath, const QString &collectionFolder)
{
    Result result;
    ZipReader zip;
    if (!zip.open(archivePath)) {
        result.error = zip.errorString();
        return result;
    }
    if (!QFileInfo(collectionFolder).isDir()) {
        result.error = u"Папка коллекции \"%1\" не найдена."_s.arg(QDir::toNativeSeparators(collectionFolder));
        return result;
    }
    // What each member is, and a first reading of every member to be taken: a damaged archive is
    // refused before any file is written.
    QList<std::pair<int, int>> cards;  // entry, member
    // Only the first member that matches isMessage is read as the message. A later one falls
    // through to isCardPicture and is skipped as not a picture.
    int message = -1;
    for (int i = 0; i < zip.count(); ++i) {
        const QString name = zip.name(i);
        if (isFolderEntry(name))
            continue;
        Entry entry{name, Outcome::Skipped, {}, {}};
        const QString refusal = refusalOf(name);
        if (!refusal.isEmpty()) {
            entry.outcome = Outcome::Refused;
            entry.reason = refusal;
        } else if (isMessage(name) && message < 0) {
            message = i;
        } else if (isCardPicture(name)) {
            // Pairs the index the entry gets in result.entries, appended just below, with its
            // member index in the zip.
            cards.append({int(result.entries.size()), i});
        } else {
            entry.reason = u"не рисунок карты"_s;
        }
        if (message != i)
            result.entries.append(entry);
        // True only for the message, or for a member that was just recorded as a card.
        if (message == i || (!cards.isEmpty() && cards.constLast().second == i)) {
            const std::optional<QByteArray> bytes = zip.read(i);
            if (!bytes) {
                result.error =
                    u"Архив \"%1\" повреждён. %2"_s.arg(QDir::toNativeSeparators(archivePath), zip.errorString());
                // A damaged archive leaves ok false and no entries, and nothing has been written
                // yet.
                result.entries.clear();
                return result;
            }
            if (message == i) {
                result.hasMessage = true;
                result.messageLines = Text::splitLines(Text::decodeGuess(*bytes));
                while (!result.messageLines.isEmpty() && result.messageLines.constLast().isEmpty())
                    result.messageLines.removeLast();
            }
        }
    }
    result.ok = true;

    // The cards, in archive order.
    FolderNames names;
    const QString aside = asideFolderFor(archivePath);
    // Each card is read again here. A failure now marks only that entry as Failed, and the other
    // cards go on.
    for (const auto &[e, index] : std::as_const(cards)) {
        Entry &entry = result.entries[e];
        const std::optional<QByteArray> bytes = zip.read(index);
        if (!bytes) {
            entry.outcome = Outcome::Failed;
            entry.reason = zip.errorString();
            continue;
        }
        const QString relative = relativePathOf(entry.member);
        const QString target = onDisk(names, collectionFolder, relative);
        // The trailing "/" matches the folder keys that onDisk builds.
        const QString folder = QFileInfo(target).path() + u'/';
        const QString fileName = QFileInfo(target).fileName();
        const QString existing = names.find(folder, fileName);
        QString reason;
        if (existing.isEmpty()) {
            if (writeNewFile(target, *bytes, &reason)) {
                entry.outcome = Outcome::Taken;
                entry.file = target;
                names.add(folder, fileName);
                continue;
            }
            // The write failed but the name exists now, so something created it after the folder
            // was listed. It is handled as a clash without comparing bytes.
            if (!QFile::exists(target)) {
                entry.outcome = Outcome::Failed;
                entry.reason = reason;
                continue;
            }
            names.add(folder, fileName);  // appeared meanwhile: a clash like any other
        } else if (sameBytes(existing, *bytes)) {
            entry.outcome = Outcome::AlreadyThere;
            entry.file = existing;
            continue;
        }
        // The aside path follows the same case matching inside the aside folder, sharing the one
        // name cache.
        const QString asideTarget = onDisk(names, aside, relative);
        const QString asideFolder = QFileInfo(asideTarget).path() + u'/';
        // If "x.jpg" is already in the aside folder, the card is written as "x (2).jpg".
        const QString asideName = freeName(names, asideFolder, fileName);
        if (writeNewFile(asideFolder + asideName, *bytes, &reason)) {
            entry.outcome = Outcome::KeptAside;
            entry.file = asideFolder + asideName;
            names.add(asideFolder, asideName);
        } else {
            entry.outcome = Outcome::Failed;
            entry.reason = reason;
        }
    }
    return result;
}

QStringList ArchiveIntake::summaryLines(const Result &result)
{
    // A result that is not ok gives only its error line.
    if (!result.ok)
        return {result.error};
    QStringList lines;
    // An outcome with no entries prints nothing. The title's %1 takes the count, and the member
    // lines follow in archive order.
    const auto section = [&](Outcome outcome, const QString &title, bool withFile, bool withReason) {
        if (result.count(outcome) == 0)
            return;
        lines.append(title.arg(result.count(outcome)));
        for (const Entry &entry : result.entries) {
            if (entry.outcome != outcome)
                continue;
            QString line = u"  "_s + entry.member;
            if (withFile)
                line += u" → "_s + QDir::toNativeSeparators(entry.file);
            if (withReason)
                line += u": "_s + entry.reason;
            lines.append(line);
        }
    };
    section(Outcome::Taken, u"Принято карт: %1"_s, false, false);
    section(Outcome::AlreadyThere, u"Уже есть в коллекции: %1"_s, false, false);
    // Only cards kept aside show where they went, since the path differs from the member's.
    section(Outcome::KeptAside, u"Имя уже занято другим файлом, карта отложена: %1"_s, true, false);
    section(Outcome::Refused, u"Отклонено (имя выводит за пределы папки коллекции или недопустимо): %1"_s, false, true);
    section(Outcome::Skipped, u"Пропущено (не рисунки карт): %1"_s, false, false);
    section(Outcome::Failed, u"Не удалось записать: %1"_s, false, true);
    // Reached only when the archive held nothing but folder entries and the message.
    if (lines.isEmpty())
        lines.append(u"В архиве нет рисунков карт."_s);
    return lines;
}

}  // namespace Pictora

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Pictora {

// Takes in an exchange archive received from a partner: its card pictures go into the collection
// folder, each where its member name puts it below that folder (the program's own archives hold
// bare card names, so their cards land in the collection folder itself), and its "Message.txt"
// is read for the user. Nothing is ever overwritten: a card whose name is already taken in its
// folder by another picture is kept aside, in the folder "<archive> (конфликты)" beside the
// archive, under the same member path (" (2)", " (3)", … when that name is taken there too); a
// card already there with the same bytes is left as it is. Member names that would leave the
// collection folder are refused, other members are skipped. A damaged archive is refused whole
// before anything is written; each card is written to a temporary file and renamed to its name
// only when complete, so no torn picture is ever left.
class ArchiveIntake
{
public:
    enum class Outcome {
        Taken,         // written into the collection folder
        AlreadyThere,  // a file of that name with the same bytes is already there
        KeptAside,     // the name is taken by another picture: written into the aside folder
        Refused,       // the name tries to leave the folder, or cannot name a file
        Skipped,       // not a card picture
        Failed,        // could not be written (reason says why)
    };

    struct Entry {
        QString member;  // the member's name as the archive gives it
        Outcome outcome = Outcome::Skipped;
        QString file;    // the file written or found (Taken, AlreadyThere, KeptAside)
        QString reason;  // Refused, Skipped, Failed: why, in Russian
    };

    struct Result {
        bool ok = false;     // false: the archive could not be read (error), nothing was written
        QString error;
        QList<Entry> entries;  // the members in archive order, folder entries and Message.txt left out
        bool hasMessage = false;
        QStringList messageLines;  // "Message.txt", decoded (Windows-1251, or UTF-8 when marked so)

        int count(Outcome outcome) const;
        // Whether the collection folder holds new cards: then a rescan of new cards shows them.
        bool anyTaken() const { return count(Outcome::Taken) > 0; }
        bool anyFailed() const { return count(Outcome::Failed) > 0; }
    };

    // The reason a member name cannot be taken in ("" when it can): an empty name, an absolute
    // path, a drive, "..", ".", an empty folder name, a colon or a control character. Both "/"
    // and "\" separate folders.
    static QString refusalOf(const QString &memberName);
    // The member's path below the collection folder with "/" between folders; the name must have
    // passed refusalOf.
    static QString relativePathOf(const QString &memberName);
    // Whether the member is a card picture (".jpg", any letter case).
    static bool isCardPicture(const QString &memberName);
    // Whether the member is the partner's "Message.txt" (at the top of the archive).
    static bool isMessage(const QString &memberName);
    // Where clashing cards are kept: "<archive's folder>/<archive's name without .zip> (конфликты)/".
    static QString asideFolderFor(const QString &archivePath);

    // Takes the archive into collectionFolder (a full path ending with "/").
    static Result takeIn(const QString &archivePath, const QString &collectionFolder);

    // The result as the program tells it, line by line (the message box and pictora-cli).
    static QStringList summaryLines(const Result &result);
    // The title above the partner's message.
    static constexpr QStringView MessageTitle = u"Сообщение партнёра (Message.txt):";
    // An outcome's English name for tables and JSON: taken, present, aside, refused, skipped, failed.
    static QString outcomeKey(Outcome outcome);
};

}  // namespace Pictora

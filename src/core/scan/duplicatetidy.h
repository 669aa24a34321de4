#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Pictora {

class Session;

// An extra copy of a card and where it goes.
struct DuplicateMove {
    QString from;  // the extra copy, a full path
    QString to;    // its place in the duplicates folder, a full path
    QString card;  // the card it repeats, as the scan log names it
    QString kept;  // the copy the scan counts, a full path
    bool renamed = false;  // to got " (2)", " (3)", ... for a file already there
};

// An extra copy that stays where it is, and why.
struct DuplicateKept {
    QString file;    // a full path
    QString card;
    QString reason;  // the user's text
};

// What tidying the duplicates would do: the copies to move, the ones kept, and whether the scan's
// exclusion list still lacks the duplicates folder.
struct DuplicatePlan {
    QList<DuplicateMove> moves;
    QList<DuplicateKept> kept;
    bool addsExclusion = false;
    QString error;  // the collection folder cannot be walked: the message, and nothing is planned
};

// What became of one planned move.
struct DuplicateMoveResult {
    QString from;
    QString to;     // where the file now is (may differ from the plan when a file came in the way)
    bool moved = false;
    QString error;  // the user's text when not moved
};

// Moves the extra copies of duplicate cards out of the scan's way, into the folder "Дубликаты"
// inside the collection folder, which the scan skips. The copy the scan counts is the one that
// stays: the planner finds the copies as the scan does (the same walk, the same passes by name
// and checksum), reading every file. A copy that one of my sets names is never moved, no file is
// ever overwritten or deleted, and nothing leaves the collection folder.
class DuplicateTidy
{
public:
    static constexpr char16_t FolderName[] = u"Дубликаты";

    // Needs the catalogue loaded; the scan results are left as they are.
    static DuplicatePlan plan(Session &session);
    // Does the moves in order; a move that fails is reported and the file stays where it was.
    static QList<DuplicateMoveResult> apply(const QList<DuplicateMove> &moves, const QString &collectionFolder);

    // Whether the exclusion list names the duplicates folder (whatever the case).
    static bool excluded(const QStringList &excludedFolders);
    // Adds the duplicates folder to the exclusion list unless it is there; true when added.
    static bool addExclusion(QStringList &excludedFolders);

    // target, or, when something is there already (whatever the case of its name), the first free
    // "name (2).ext", "name (3).ext", ...; taken holds upper-cased paths planned already.
    static QString freeName(const QString &target, const QStringList &taken = {});
    // A full path below the collection folder as the log writes it: "SUB\\FILE.JPG".
    static QString relativeText(const QString &path, const QString &collectionFolder);
};

}  // namespace Pictora

#pragma once

#include "core/scan/scanner.h"

#include <QString>

namespace Pictora {

// What a scan has to tell the user besides the counts.
enum class ScanFinding {
    Counted,           // the counts say it all
    FolderMissing,     // the collection folder is not there (an unplugged drive)
    FolderUnreadable,  // it is there but cannot be listed
    NoCardFiles,       // it holds no card file at all (a first start), or Cards.dat names none
    NothingNew,        // a rescan found no card the last results of the folder lacked
    NewCards,          // it found outcome.newCards of them
};

ScanFinding findingOf(const ScanOutcome &outcome);
// The status line's note on what the scan found, for the collection folder folder; empty when the
// counts say it all.
QString findingNote(const ScanOutcome &outcome, const QString &folder);
// The message about the collection folder, naming it; empty when there is nothing to say.
QString findingMessage(const ScanOutcome &outcome, const QString &folder);

}  // namespace Pictora

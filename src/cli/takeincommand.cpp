/*
 * Takes the cards of a partner's archive into the collection folder, rescans only when something
 * was taken, and prints the outcome in the chosen format. A failed catalogue load, a refused
 * archive or a failed scan ends the command with 1 before anything is printed on stdout. The
 * failed entries and the scan's write errors always follow the output on stderr, whatever the
 * format.
 */
#include "cli/commands.h"
#include "cli/commandsupport.h"
#include "core/exchange/archiveintake.h"
#include "core/scan/scanner.h"
#include "core/session/session.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace Cli {

// The partner's cards go into the collection folder (never over a file: a clash is kept beside
// the archive), the partner's message is shown, and a rescan of new cards counts them. As text:
// what was taken, kept aside, refused and skipped, the message, then the scan's log and counts.
int runTakeIn(const CommandContext &context, const QString &archivePath)
{
    Session &session = context.session;
    if (!loadCatalogue(session))
        return 1;
    // The archive is unpacked into the folder the settings name as the scan folder.
    const ArchiveIntake::Result result = ArchiveIntake::takeIn(archivePath, session.settings().ScanDir);
    if (!result.ok) {
        errMessage(result.error);
        return 1;
    }
    ScanOutcome outcome;
    QStringList writeErrors;
    bool scanned = false;
    // Without a taken card there is no rescan: scanned stays false, no log or counts are printed,
    // and JSON gets no "accepted" field.
    if (result.anyTaken()) {
        if (!scanNewCards(context, outcome, writeErrors))
            return 1;
        scanned = true;
    }
    // Only stdout is written here. The errors are left for after the switch, so a script parsing
    // TSV or JSON reads nothing but the result.
    switch (context.format) {
    case Format::Text:
        for (const QString &line : ArchiveIntake::summaryLines(result))
            out(line);
        if (result.hasMessage) {
            out(ArchiveIntake::MessageTitle.toString());
            for (const QString &line : result.messageLines)
                out(line);
        }
        if (scanned) {
            for (const QString &line : std::as_const(outcome.log))
                out(line);
            out(session.statusCountsText());
        }
        break;
    case Format::Tsv:
        tsvRow({u"member"_s, u"outcome"_s, u"file"_s, u"reason"_s});
        for (const ArchiveIntake::Entry &entry : result.entries)
            tsvRow({entry.member, ArchiveIntake::outcomeKey(entry.outcome), QDir::fromNativeSeparators(entry.file),
                    entry.reason});
        break;
    case Format::Json: {
        QJsonArray entries;
        for (const ArchiveIntake::Entry &entry : result.entries) {
            entries.append(QJsonObject{{u"member"_s, entry.member},
                                       {u"outcome"_s, ArchiveIntake::outcomeKey(entry.outcome)},
                                       {u"file"_s, QDir::fromNativeSeparators(entry.file)},
                                       {u"reason"_s, entry.reason}});
        }
        QJsonObject object{{u"archive"_s, QDir::fromNativeSeparators(archivePath)},
                           {u"entries"_s, entries},
                           {u"message"_s, result.hasMessage ? QJsonValue(stringArray(result.messageLines)) : QJsonValue()},
                           {u"scanned"_s, scanned},
                           {u"writeErrors"_s, stringArray(writeErrors)}};
        // "accepted" is the size of the session's scan results after the rescan, present only when
        // a scan ran.
        if (scanned)
            object.insert(u"accepted"_s, session.scanResults().size());
        json(object);
        break;
    }
    }
    // Each failed entry's reason goes to stderr, in every format, even though TSV and JSON also
    // carry it.
    for (const ArchiveIntake::Entry &entry : result.entries) {
        if (entry.outcome == ArchiveIntake::Outcome::Failed)
            errMessage(entry.reason);
    }
    for (const QString &text : std::as_const(writeErrors))
        errMessage(text);
    // Exit code 1 when the intake reports a failure or the scan left write errors; 0 otherwise,
    // also when nothing was taken.
    return result.anyFailed() || !writeErrors.isEmpty() ? 1 : 0;
}

}  // namespace Cli

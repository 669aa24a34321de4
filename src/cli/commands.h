#pragma once

#include "cli/output.h"
#include "core/report/reportbuilder.h"

#include <QString>
#include <QStringList>

namespace Pictora {
class Session;
enum class ScanMode;
struct ScanOutcome;
}  // namespace Pictora

// The commands of pictora-cli, each on an open session. They return the exit code: 0 done,
// 1 the data or a file failed (told on stderr).
namespace Cli {

// What every command is given besides its own arguments.
struct CommandContext {
    Pictora::Session &session;
    Format format = Format::Text;
    bool quiet = false;
};

// The choices of report, owned and missing.
struct ReportArguments {
    Pictora::ReportOptions options;
    QStringList sets;  // captions to check; all sets when empty
};

int runCatalogue(const CommandContext &context);
int runScan(const CommandContext &context, Pictora::ScanMode mode, bool rename);
// A rescan of new cards for another command (the catalogue loaded): rename questions answered
// "no", Cards.dat written unless the run is write-protected. False when the scan failed (told on
// stderr); the files it could not write are added to writeErrors.
bool scanNewCards(const CommandContext &context, Pictora::ScanOutcome &outcome, QStringList &writeErrors);
int runStatus(const CommandContext &context);
int runStats(const CommandContext &context);
// stats --history: the growth of the collection, one scan a row, from History.txt.
int runHistory(const CommandContext &context);
int runReport(const CommandContext &context, const ReportArguments &arguments);
// owned or missing: the card names of the checked sets that the report would list.
int runCardList(const CommandContext &context, const ReportArguments &arguments);
// Sets, games and cards the text names, as the window's find lists them, all of them.
int runFind(const CommandContext &context, const QString &query);
// textFile "-" reads the partner's text from stdin.
int runExchange(const CommandContext &context, const QString &textFile, const QString &archivePath);
// take-in ARCHIVE: a partner's exchange archive into the collection folder, then a rescan of new cards.
int runTakeIn(const CommandContext &context, const QString &archivePath);
// The extra copies of duplicate cards; with move, they go into the duplicates folder and the
// collection is scanned again.
int runDuplicates(const CommandContext &context, bool move);

}  // namespace Cli

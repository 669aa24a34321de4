/*
 * Implements the duplicates command. DuplicateTidy supplies a plan of surplus card copies to move
 * and copies to keep, and the plan is printed as text, TSV or JSON. With move set and a non-empty
 * plan, moveAndRescan runs first. It records the exclusion in the settings, moves the files,
 * rescans the whole collection without the cache and saves the new cache, filling one result per
 * move. The printers then show the plan beside those results. Failure texts go to stderr after the
 * normal output and make the exit code 1.
 */
#include "cli/commands.h"
#include "cli/commandsupport.h"
#include "core/scan/duplicatetidy.h"
#include "core/scan/scanner.h"
#include "core/session/session.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace Cli {

namespace {

// The rescan after the moves: no rename question is answered "yes", the walk's progress shows.
class RescanHooks : public ScanHooks
{
public:
    // quiet is handed to Progress, which also stays silent when stderr is not a terminal.
    explicit RescanHooks(bool quiet) : m_progress(quiet) { }
    void progressStart(int maximum) override { m_progress.start(maximum); }
    void progressStep() override { m_progress.step(); }
    void progressEnd() override { m_progress.end(); }

private:
    Progress m_progress;
};

// The moves done, the exclusion list saved and the collection scanned again, as the window's
// command does. Returns the texts of what failed.
QStringList moveAndRescan(Session &session, const DuplicatePlan &plan, bool quiet,
                          QList<DuplicateMoveResult> &results)
{
    QStringList failures;
    const QString root = session.settings().ScanDir;
    // Without the exclusion saved, a later scan would find the moved copies again.
    if (DuplicateTidy::addExclusion(session.settings().ExcludeFolders))
        failures += session.saveSettingsFile({});
    // An unsaved exclusion stops everything before any file moves, and results stays empty;
    // runDuplicates then prints the plan as not applied, with the save error on stderr.
    if (!failures.isEmpty())
        return failures;
    // The printers pair results.at(i) with plan.moves.at(i), so this list is read by position; the
    // size check in runDuplicates guards that pairing.
    results = DuplicateTidy::apply(plan.moves, root);
    for (const DuplicateMoveResult &result : std::as_const(results)) {
        if (!result.moved)
            failures.append(u"Не удалось перенести %1."_s.arg(result.error));
    }
    // The rescan runs even when some moves failed, so the scan results match whatever did move.
    RescanHooks hooks(quiet);
    const ScanOutcome outcome = CollectionScanner(session, hooks).ScanCollection(CacheUse::Ignore, ScanMode::Full);
    // Progress::end returns at once when nothing is shown, so this extra call and the one from the
    // destructor write nothing twice.
    hooks.progressEnd();
    if (outcome.status == ScanOutcome::Failed) {
        failures.append(outcome.error);
        return failures;
    }
    // The scan's writeErrors are reported, but they do not keep the cache from being saved.
    failures += outcome.writeErrors;
    QString error;
    // The cache is saved only when session.writeProtected() is false; otherwise the old Cards.dat
    // stays and nothing is added here.
    if (!session.writeProtected() && !session.saveScanCache(&error))
        failures.append(error);
    return failures;
}

int movedCount(const QList<DuplicateMoveResult> &results)
{
    // Counts the moves whose result has moved set; failed moves carry an error text instead.
    return int(std::count_if(results.cbegin(), results.cend(), [](const DuplicateMoveResult &r) { return r.moved; }));
}

// Without move, prints only the plan, plus a hint naming --move and the target folder when there
// is something to move. With move, it adds a moved-of-planned count and the session's status line
// after the rescan.
void printText(const DuplicatePlan &plan, const QString &root, bool move, const QList<DuplicateMoveResult> &results,
               const Session &session)
{
    const auto rel = [&root](const QString &path) { return DuplicateTidy::relativeText(path, root); };
    out(u"Лишние копии карт: %1"_s.arg(plan.moves.size()));
    for (const DuplicateMove &m : plan.moves)
        out(u"%1 -> %2 (%3)"_s.arg(rel(m.from), rel(m.to), m.card));
    if (!plan.kept.isEmpty()) {
        out(u"Остаются на месте: %1"_s.arg(plan.kept.size()));
        for (const DuplicateKept &k : plan.kept)
            out(u"%1 (%2): %3"_s.arg(rel(k.file), k.card, k.reason));
    }
    if (!move) {
        if (!plan.moves.isEmpty())
            out(u"Перенести их в папку \"%1\": pictora-cli duplicates --move."_s.arg(
                QString::fromUtf16(DuplicateTidy::FolderName)));
        return;
    }
    out(u"Перенесено файлов: %1 из %2"_s.arg(movedCount(results)).arg(plan.moves.size()));
    out(session.statusCountsText());
}

void printTsv(const DuplicatePlan &plan, const QString &root, bool move, const QList<DuplicateMoveResult> &results)
{
    const auto rel = [&root](const QString &path) { return DuplicateTidy::relativeText(path, root); };
    tsvRow({u"action"_s, u"file"_s, u"target"_s, u"card"_s, u"note"_s});
    // Each planned move gives one row. A dry run writes "move"; a real run writes "moved" or
    // "failed" from the matching result, with the result's from and to instead of the plan's. A
    // "keep" row for each kept file follows.
    for (qsizetype i = 0; i < plan.moves.size(); ++i) {
        const DuplicateMove &m = plan.moves.at(i);
        if (!move) {
            tsvRow({u"move"_s, rel(m.from), rel(m.to), m.card, QString()});
            continue;
        }
        const DuplicateMoveResult &r = results.at(i);
        tsvRow({r.moved ? u"moved"_s : u"failed"_s, rel(r.from), rel(r.to), m.card, r.error});
    }
    for (const DuplicateKept &k : plan.kept)
        tsvRow({u"keep"_s, rel(k.file), QString(), k.card, k.reason});
}

void printJson(const DuplicatePlan &plan, const QString &root, bool move, const QList<DuplicateMoveResult> &results,
               const QStringList &failures, const Session &session)
{
    const auto rel = [&root](const QString &path) { return DuplicateTidy::relativeText(path, root); };
    QJsonArray moves;
    for (qsizetype i = 0; i < plan.moves.size(); ++i) {
        const DuplicateMove &m = plan.moves.at(i);
        // "counted" is the copy that stays and is counted; "target" starts as the planned path.
        QJsonObject row{{u"file"_s, rel(m.from)},
                        {u"target"_s, rel(m.to)},
                        {u"card"_s, m.card},
                        {u"counted"_s, rel(m.kept)},
                        {u"renamed"_s, m.renamed}};
        if (move) {
            // When moving, the result's actual destination replaces the planned target.
            row.insert(u"target"_s, rel(results.at(i).to));
            row.insert(u"moved"_s, results.at(i).moved);
            if (!results.at(i).moved)
                row.insert(u"error"_s, results.at(i).error);
        }
        moves.append(row);
    }
    QJsonArray kept;
    for (const DuplicateKept &k : plan.kept)
        kept.append(QJsonObject{{u"file"_s, rel(k.file)}, {u"card"_s, k.card}, {u"reason"_s, k.reason}});
    // exclusionAdded is true only when files were moved and the plan adds the exclusion.
    QJsonObject object{{u"collectionFolder"_s, root},
                       {u"folder"_s, QString::fromUtf16(DuplicateTidy::FolderName)},
                       {u"exclusionAdded"_s, move && plan.addsExclusion},
                       {u"moves"_s, moves},
                       {u"kept"_s, kept}};
    // moved, accepted and errors appear only after a real move; accepted is the size of the
    // session's scan results after the rescan.
    if (move) {
        object.insert(u"moved"_s, movedCount(results));
        object.insert(u"accepted"_s, session.scanResults().size());
        object.insert(u"errors"_s, stringArray(failures));
    }
    json(object);
}

}  // namespace

// Returns 1 when the catalogue or the plan cannot be had, or when any failure text was collected;
// otherwise 0. A run without move changes no files.
int runDuplicates(const CommandContext &context, bool move)
{
    Session &session = context.session;
    if (!loadCatalogue(session))
        return 1;
    const QString root = session.settings().ScanDir;
    const DuplicatePlan plan = DuplicateTidy::plan(session);
    if (!plan.error.isEmpty()) {
        errMessage(plan.error);
        return 1;
    }
    QList<DuplicateMoveResult> results;
    QStringList failures;
    // An empty plan is neither moved nor rescanned, even with --move, so the printers show the
    // empty plan alone.
    if (move && !plan.moves.isEmpty())
        failures = moveAndRescan(session, plan, context.quiet, results);
    // moving is false when moveAndRescan stopped before the moves and left results empty, so no
    // printer indexes past its end. Example: 3 planned moves and a failed settings save give
    // results of size 0, a plan-only listing, and the save error on stderr.
    const bool moving = move && !plan.moves.isEmpty() && results.size() == plan.moves.size();
    switch (context.format) {
    case Format::Text:
        printText(plan, root, moving, results, session);
        break;
    case Format::Tsv:
        printTsv(plan, root, moving, results);
        break;
    case Format::Json:
        printJson(plan, root, moving, results, failures, session);
        break;
    }
    // Failures are printed after the normal output, so a JSON or TSV reader on stdout gets a whole
    // document.
    for (const QString &text : std::as_const(failures))
        errMessage(text);
    return failures.isEmpty() ? 0 : 1;
}

}  // namespace Cli

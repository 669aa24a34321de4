/*
 * Runs the catalogue, scan, status and statistics commands, each in text, TSV or JSON. Catalogue
 * loads only the card database and counts each set's cards by rarity. Scan and scanNewCards drive
 * CollectionScanner through CliScanHooks, then save the scan cache unless the session is
 * write-protected. Status and stats read the scan results already stored. The scan counts are
 * built once as a JSON object, and the TSV rows are read back from it, so both formats agree.
 */
#include "cli/commands.h"

#include "cli/commandsupport.h"
#include "core/catalogue/cardname.h"
#include "core/collections/statistics.h"
#include "core/scan/scanner.h"
#include "core/session/session.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace Cli {

namespace {

// A group's class as the text shows it and as the tables name it.
struct ClassNames {
    QString text;
    QString key;
};

ClassNames classNames(int groupClass)
{
    // Any class other than ZP and Other is shown as the program's, including whatever
    // groupClasses.value yields for a group past the list's end.
    switch (groupClass) {
    case GroupClassZP:
        return {u"ZP"_s, u"zp"_s};
    case GroupClassOther:
        return {u"прочие"_s, u"other"_s};
    default:
        return {u"программа"_s, u"program"_s};
    }
}

// Counts of the set's cards by rarity; a card of no rarity in the fourth place.
std::array<int, 4> rarityCounts(const QStringList &set)
{
    std::array<int, 4> counts{0, 0, 0, 0};
    // Index 0 of a set list is not a card, which matches the card count of size() - 1 used below.
    for (qsizetype i = 1; i < set.size(); ++i) {
        const quint8 rarity = RarityOf(set.at(i));
        // A rarity above RarityUnique counts as no rarity, in slot 3.
        ++counts[rarity <= RarityUnique ? rarity : 3];
    }
    return counts;
}

// The owned and total counts of the last scan by rarity and for all three.
QJsonObject scanCountsObject(const ScanResults &results)
{
    QJsonObject object;
    // Rows 0 to 2 take one rarity each, and row 3 sums all three. For example, owned {5, 2, 1}
    // gives all.owned 8.
    for (int r = 0; r <= 3; ++r) {
        const bool all = r == 3;
        qint32 owned = 0;
        qint32 total = 0;
        for (int k = 0; k < 3; ++k) {
            if (all || k == r) {
                owned += results.owned[size_t(k)];
                total += results.total[size_t(k)];
            }
        }
        object.insert(all ? u"all"_s : RarityKeys.at(r), QJsonObject{{u"owned"_s, owned}, {u"total"_s, total}});
    }
    return object;
}

void scanCountsRows(const ScanResults &results)
{
    tsvRow({u"rarity"_s, u"owned"_s, u"total"_s});
    const QJsonObject counts = scanCountsObject(results);
    // Reads the rows back from the JSON object, so a key missing from it would print 0 0 rather
    // than fail.
    for (const QString &key : RarityKeys + QStringList{u"all"_s}) {
        const QJsonObject row = counts.value(key).toObject();
        tsvRow({key, QString::number(row.value(u"owned"_s).toInt()), QString::number(row.value(u"total"_s).toInt())});
    }
}

// Answers every rename question the same way, as the --rename option says, and shows the walk's
// progress.
class CliScanHooks : public ScanHooks
{
public:
    CliScanHooks(bool rename, bool quiet) : m_rename(rename), m_progress(quiet) { }
    // The answer is fixed when the hooks are built, so no question ever waits for input.
    bool askRename(const RenameQuestion &) override { return m_rename; }
    void renameTargetExists(const QString &message) override { errMessage(message); }
    void progressStart(int maximum) override { m_progress.start(maximum); }
    void progressStep() override { m_progress.step(); }
    void progressEnd() override { m_progress.end(); }

private:
    bool m_rename;
    Progress m_progress;
};

}  // namespace

int runCatalogue(const CommandContext &context)
{
    if (!loadCatalogue(context.session))
        return 1;
    const Catalogue &catalogue = context.session.catalogue();
    // Totals over every set. Slot 3 holds cards of no rarity, which the text prints only when
    // there are some.
    std::array<int, 4> counts{0, 0, 0, 0};
    for (const QStringList &set : catalogue.setLists) {
        const std::array<int, 4> setCounts = rarityCounts(set);
        for (size_t r = 0; r < 4; ++r)
            counts[r] += setCounts[r];
    }
    switch (context.format) {
    case Format::Text:
        out(u"Версия базы данных: %1"_s.arg(catalogue.databaseVersion));
        for (int g = 0; g < catalogue.groups.size(); ++g) {
            const CatalogueGroup &group = catalogue.groups.at(g);
            // The class is looked up by the group's index in groupClasses, not stored in the
            // group.
            out(u"Группа \"%1\": класс %2, сетов: %3"_s.arg(group.caption, classNames(catalogue.groupClasses.value(g)).text)
                    .arg(group.setIndexes.size()));
        }
        out(u"Сетов: %1, карт: %2"_s.arg(catalogue.setLists.size()).arg(catalogue.cardCount()));
        for (int r = 0; r < 3; ++r)
            out(u"%1: %2"_s.arg(rarityName(quint8(r))).arg(counts[size_t(r)]));
        if (counts[3])
            out(u"Без редкости: %1"_s.arg(counts[3]));
        out(u"Игр: %1, новостных лент: %2"_s.arg(catalogue.gameList.size()).arg(catalogue.rssChannels.size()));
        break;
    case Format::Tsv:
        tsvRow({u"group"_s, u"class"_s, u"set"_s, u"cards"_s, u"common"_s, u"rare"_s, u"unique"_s});
        for (int g = 0; g < catalogue.groups.size(); ++g) {
            const CatalogueGroup &group = catalogue.groups.at(g);
            for (int setIndex : group.setIndexes) {
                const std::array<int, 4> c = rarityCounts(catalogue.setLists.at(setIndex));
                // The cards column excludes the list's first element, like rarityCounts.
                tsvRow({group.caption, classNames(catalogue.groupClasses.value(g)).key, catalogue.setCaption(setIndex),
                        QString::number(catalogue.setLists.at(setIndex).size() - 1), QString::number(c[0]),
                        QString::number(c[1]), QString::number(c[2])});
            }
        }
        break;
    case Format::Json: {
        QJsonArray groups;
        for (int g = 0; g < catalogue.groups.size(); ++g) {
            const CatalogueGroup &group = catalogue.groups.at(g);
            QJsonArray sets;
            for (int setIndex : group.setIndexes) {
                const std::array<int, 4> c = rarityCounts(catalogue.setLists.at(setIndex));
                sets.append(QJsonObject{{u"caption"_s, catalogue.setCaption(setIndex)},
                                        {u"cards"_s, int(catalogue.setLists.at(setIndex).size() - 1)},
                                        {u"common"_s, c[0]},
                                        {u"rare"_s, c[1]},
                                        {u"unique"_s, c[2]}});
            }
            groups.append(QJsonObject{{u"caption"_s, group.caption},
                                      {u"class"_s, classNames(catalogue.groupClasses.value(g)).key},
                                      {u"sets"_s, sets}});
        }
        // all comes from catalogue.cardCount(), not from the sum of the four slots.
        QJsonObject cards = countsObject({counts[0], counts[1], counts[2]});
        cards.insert(u"none"_s, counts[3]);
        cards.insert(u"all"_s, catalogue.cardCount());
        json({{u"databaseVersion"_s, catalogue.databaseVersion},
              {u"groups"_s, groups},
              {u"sets"_s, int(catalogue.setLists.size())},
              {u"cards"_s, cards},
              {u"games"_s, int(catalogue.gameList.size())},
              {u"feeds"_s, int(catalogue.rssChannels.size())}});
        break;
    }
    }
    return 0;
}

int runScan(const CommandContext &context, ScanMode mode, bool rename)
{
    Session &session = context.session;
    if (!loadCatalogue(session))
        return 1;
    // The cache is ignored, so the scan walks the files afresh in the given mode.
    CliScanHooks hooks(rename, context.quiet);
    CollectionScanner scanner(session, hooks);
    const ScanOutcome outcome = scanner.ScanCollection(CacheUse::Ignore, mode);
    // Ends the progress display before any error or result is printed.
    hooks.progressEnd();
    if (outcome.status == ScanOutcome::Failed) {
        errMessage(outcome.error);
        return 1;
    }
    // The scan's own write errors, plus a failed cache save. A write-protected session skips the
    // save and so adds none.
    QStringList writeErrors = outcome.writeErrors;
    QString error;
    if (!session.writeProtected() && !session.saveScanCache(&error))
        writeErrors.append(error);
    switch (context.format) {
    case Format::Text:
        for (const QString &line : outcome.log)
            out(line);
        out(session.statusCountsText());
        break;
    case Format::Tsv:
        scanCountsRows(session.scanResults());
        break;
    case Format::Json:
        json({{u"collectionFolder"_s, session.scanResults().scanFolder},
              {u"filesFound"_s, outcome.filesFound},
              {u"accepted"_s, session.scanResults().size()},
              {u"counts"_s, scanCountsObject(session.scanResults())},
              {u"log"_s, stringArray(outcome.log)},
              {u"writeErrors"_s, stringArray(writeErrors)}});
        break;
    }
    // Write errors go to stderr after the output, and they alone turn an otherwise complete run
    // into exit code 1.
    for (const QString &text : std::as_const(writeErrors))
        errMessage(text);
    return writeErrors.isEmpty() ? 0 : 1;
}

bool scanNewCards(const CommandContext &context, ScanOutcome &outcome, QStringList &writeErrors)
{
    Session &session = context.session;
    // Rename questions are answered no, so a rescan made for another command never renames files.
    CliScanHooks hooks(false, context.quiet);
    CollectionScanner scanner(session, hooks);
    outcome = scanner.ScanCollection(CacheUse::Ignore, ScanMode::NewOnly);
    hooks.progressEnd();
    if (outcome.status == ScanOutcome::Failed) {
        errMessage(outcome.error);
        return false;
    }
    // Appends to the caller's list rather than replacing it, so errors from the caller's earlier
    // steps stay.
    writeErrors.append(outcome.writeErrors);
    QString error;
    if (!session.writeProtected() && !session.saveScanCache(&error))
        writeErrors.append(error);
    return true;
}

int runStatus(const CommandContext &context)
{
    Session &session = context.session;
    // Shows the stored results of the last scan; no files are walked.
    if (!loadScanResults(session))
        return 1;
    switch (context.format) {
    case Format::Text:
        out(session.statusCountsText());
        break;
    case Format::Tsv:
        scanCountsRows(session.scanResults());
        break;
    case Format::Json:
        json({{u"collectionFolder"_s, session.scanResults().scanFolder},
              {u"accepted"_s, session.scanResults().size()},
              {u"counts"_s, scanCountsObject(session.scanResults())}});
        break;
    }
    return 0;
}

// The statistics window's table. As text: the column titles after an empty first cell, then one
// line per row with its title; cells separated by tabs, as the window's labels show them.
int runStats(const CommandContext &context)
{
    Session &session = context.session;
    if (!loadScanResults(session))
        return 1;
    const StatTotals totals = sessionStatTotals(session);
    if (context.format == Format::Text) {
        // The text cells are formatted by the window's table under the session's counts style. TSV
        // and JSON instead give raw numbers.
        const StatisticsTable table = statisticsTable(totals, session.countsStyle());
        out(u'\t' + StatisticsTable::columnTitles().join(u'\t'));
        const QStringList rows = StatisticsTable::rowTitles();
        for (int r = 0; r < StatisticsTable::Rows; ++r) {
            QString line = rows.at(r);
            for (const QString &cell : table.cells[size_t(r)])
                line += u'\t' + cell;
            out(line);
        }
        return 0;
    }
    // The window's columns and rows under English names; the last row sums the three rarities.
    const QStringList columns{u"zenithPlay"_s, u"privateSets"_s, u"mySets"_s, u"all"_s};
    const QStringList rows = RarityKeys + QStringList{u"all"_s};
    const auto cell = [&totals](int row, int column) {
        // Each column maps to an accumulator through accumulatorOfColumn. The accumulator holds
        // owned at 2r and total at 2r + 1 for rarity r.
        const StatCounts &counts = totals.accumulator(StatisticsTable::accumulatorOfColumn(column));
        qint32 owned = 0;
        qint32 total = 0;
        for (int r = 0; r < 3; ++r) {
            // Row 3 sums all three rarities. For example, counts {3, 10, 1, 4, 0, 2} give 4 owned
            // of 16.
            if (row == 3 || row == r) {
                owned += counts[size_t(2 * r)];
                total += counts[size_t(2 * r + 1)];
            }
        }
        return std::pair<qint32, qint32>(owned, total);
    };
    if (context.format == Format::Tsv) {
        tsvRow({u"rarity"_s, u"column"_s, u"owned"_s, u"total"_s});
        for (int r = 0; r < StatisticsTable::Rows; ++r) {
            for (int c = 0; c < StatisticsTable::Columns; ++c) {
                const auto [owned, total] = cell(r, c);
                tsvRow({rows.at(r), columns.at(c), QString::number(owned), QString::number(total)});
            }
        }
        return 0;
    }
    QJsonObject object;
    for (int r = 0; r < StatisticsTable::Rows; ++r) {
        QJsonObject row;
        for (int c = 0; c < StatisticsTable::Columns; ++c) {
            const auto [owned, total] = cell(r, c);
            row.insert(columns.at(c), QJsonObject{{u"owned"_s, owned}, {u"total"_s, total}});
        }
        object.insert(rows.at(r), row);
    }
    json(object);
    return 0;
}

}  // namespace Cli

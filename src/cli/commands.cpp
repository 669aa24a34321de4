#include "cli/commands.h"

#include "core/catalogue/cardname.h"
#include "core/collections/statistics.h"
#include "core/exchange/exchange.h"
#include "core/exchange/exchangearchive.h"
#include "core/files/partnertext.h"
#include "core/files/textcodec.h"
#include "core/report/setcards.h"
#include "core/scan/scanner.h"
#include "core/session/session.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace Cli {

namespace {

// The English names of the rarities in tables and JSON, by rarity.
const QStringList RarityKeys{u"common"_s, u"rare"_s, u"unique"_s};

QString classText(int groupClass)
{
    switch (groupClass) {
    case GroupClassZP:
        return u"ZP"_s;
    case GroupClassOther:
        return u"прочие"_s;
    default:
        return u"программа"_s;
    }
}

QString classKey(int groupClass)
{
    switch (groupClass) {
    case GroupClassZP:
        return u"zp"_s;
    case GroupClassOther:
        return u"other"_s;
    default:
        return u"program"_s;
    }
}

QJsonObject countsObject(const std::array<int, 3> &counts)
{
    QJsonObject object;
    for (int r = 0; r < 3; ++r)
        object.insert(RarityKeys.at(r), counts[size_t(r)]);
    return object;
}

QJsonArray stringArray(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

bool loadCatalogue(Session &session)
{
    const Session::CatalogueResult result = session.loadCatalogue();
    if (result.status != Session::CatalogueResult::Loaded) {
        errMessage(result.error);
        return false;
    }
    return true;
}

// The catalogue and the results of the last scan, as the window has them after its start. These
// commands only read: a damaged Cards.dat is told and left as it is for the next scan.
bool loadScanResults(Session &session)
{
    if (!loadCatalogue(session))
        return false;
    if (!QFile::exists(session.filePath(u"Cards.dat"_s))) {
        err(u"Нет результатов поиска карт (Cards.dat): выполните поиск командой scan."_s);
        return false;
    }
    ScanHooks hooks;
    const ScanOutcome outcome = CollectionScanner(session, hooks).readCacheOnly();
    if (outcome.status == ScanOutcome::Failed) {
        errMessage(outcome.error);
        return false;
    }
    return true;
}

// Counts of the set's cards by rarity; a card of no rarity in the fourth place.
std::array<int, 4> rarityCounts(const QStringList &set)
{
    std::array<int, 4> counts{0, 0, 0, 0};
    for (qsizetype i = 1; i < set.size(); ++i) {
        const quint8 rarity = RarityOf(set.at(i));
        ++counts[rarity <= RarityUnique ? rarity : 3];
    }
    return counts;
}

// The owned and total counts of the last scan by rarity and for all three.
QJsonObject scanCountsObject(const ScanResults &results)
{
    QJsonObject object;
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
    bool askRename(const RenameQuestion &) override { return m_rename; }
    void renameTargetExists(const QString &message) override { errMessage(message); }
    void progressStart(int maximum) override { m_progress.start(maximum); }
    void progressStep() override { m_progress.step(); }
    void progressEnd() override { m_progress.end(); }

private:
    bool m_rename;
    Progress m_progress;
};

// The report's set entries with only the given captions checked (all when none); false, after
// telling, when a caption names no set.
bool checkSets(const Catalogue &catalogue, const QStringList &sets, QList<ReportSetEntry> &entries)
{
    entries = Report::setEntries(catalogue);
    if (sets.isEmpty())
        return true;
    for (ReportSetEntry &entry : entries)
        entry.checked = entry.enabled && sets.contains(entry.text);
    for (const QString &caption : sets) {
        const bool known = std::any_of(entries.cbegin(), entries.cend(), [&caption](const ReportSetEntry &e) {
            return e.enabled && e.text == caption;
        });
        if (!known) {
            err(u"Сет \"%1\" не найден."_s.arg(caption));
            return false;
        }
    }
    return true;
}

// The cards of each checked set that a report of these options lists; sets listing none are left out.
QList<SetCards> listedCards(const QList<SetCards> &bySet, const ReportOptions &options)
{
    const bool owned = options.kind == ReportKind::Owned;
    QList<SetCards> result;
    for (const SetCards &set : bySet) {
        SetCards listed{set.caption, {}};
        for (const SetCard &card : set.cards) {
            if (card.owned == owned && options.rarityChecked(card.rarity))
                listed.cards.append(card);
        }
        if (!listed.cards.isEmpty())
            result.append(listed);
    }
    return result;
}

QString kindKey(ReportKind kind)
{
    return kind == ReportKind::Owned ? u"owned"_s : u"missing"_s;
}

QString rarityLetters(const ReportOptions &options)
{
    QString letters;
    if (options.common)
        letters += u'c';
    if (options.rare)
        letters += u'r';
    if (options.unique)
        letters += u'u';
    return letters;
}

QString exchangeKindKey(ExchangeTextKind kind)
{
    switch (kind) {
    case ExchangeTextKind::Empty:
        return u"empty"_s;
    case ExchangeTextKind::PartnerReport:
        return u"partnerReport"_s;
    case ExchangeTextKind::ExchangeList:
        return u"exchangeList"_s;
    default:
        return u"notAccepted"_s;
    }
}

std::array<int, 3> countOf(const QStringList &names)
{
    std::array<int, 3> counts{0, 0, 0};
    for (const QString &name : names)
        ++counts[size_t(Report::rarityOf(name))];
    return counts;
}

}  // namespace

int runCatalogue(const CommandContext &context)
{
    if (!loadCatalogue(context.session))
        return 1;
    const Catalogue &catalogue = context.session.catalogue();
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
            out(u"Группа \"%1\": класс %2, сетов: %3"_s
                    .arg(group.caption, classText(catalogue.groupClasses.value(g)))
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
                tsvRow({group.caption, classKey(catalogue.groupClasses.value(g)), catalogue.setCaption(setIndex),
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
                                      {u"class"_s, classKey(catalogue.groupClasses.value(g))},
                                      {u"sets"_s, sets}});
        }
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
    CliScanHooks hooks(rename, context.quiet);
    CollectionScanner scanner(session, hooks);
    const ScanOutcome outcome = scanner.ScanCollection(CacheUse::Ignore, mode);
    hooks.progressEnd();
    if (outcome.status == ScanOutcome::Failed) {
        errMessage(outcome.error);
        return 1;
    }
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
    for (const QString &text : std::as_const(writeErrors))
        errMessage(text);
    return writeErrors.isEmpty() ? 0 : 1;
}

int runStatus(const CommandContext &context)
{
    Session &session = context.session;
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
        const StatCounts &counts = totals.accumulator(StatisticsTable::accumulatorOfColumn(column));
        qint32 owned = 0;
        qint32 total = 0;
        for (int r = 0; r < 3; ++r) {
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

// The report window's text after "Составить" with the choices given: every line as the window
// holds it, the colours left out. As a table or JSON also the cards it lists, set by set.
int runReport(const CommandContext &context, const ReportArguments &arguments)
{
    Session &session = context.session;
    if (!loadScanResults(session))
        return 1;
    QList<ReportSetEntry> entries;
    if (!checkSets(session.catalogue(), arguments.sets, entries))
        return 1;
    Progress progress(context.quiet);
    progress.start(100);
    const ReportResult result = Report::build(session.catalogue().setLists, session.scanResults().foundCards(),
                                              entries, arguments.options, [&progress](int p) { progress.set(p); });
    progress.end();
    const QList<SetCards> listed = listedCards(
        Report::cardsBySet(session.catalogue().setLists, session.scanResults().foundCards(), entries),
        arguments.options);
    switch (context.format) {
    case Format::Text:
        for (const ReportLine &line : result.lines)
            out(line.text);
        break;
    case Format::Tsv:
        tsvRow({u"set"_s, u"number"_s, u"name"_s, u"rarity"_s, u"crc"_s});
        for (const SetCards &set : listed) {
            for (const SetCard &card : set.cards)
                tsvRow({set.caption, QString::number(card.number), card.name, RarityKeys.at(card.rarity), card.crc});
        }
        break;
    case Format::Json: {
        QJsonArray sets;
        for (const SetCards &set : listed) {
            QJsonArray cards;
            for (const SetCard &card : set.cards) {
                cards.append(QJsonObject{{u"number"_s, card.number},
                                         {u"name"_s, card.name},
                                         {u"rarity"_s, RarityKeys.at(card.rarity)},
                                         {u"crc"_s, card.crc}});
            }
            sets.append(QJsonObject{{u"caption"_s, set.caption}, {u"cards"_s, cards}});
        }
        const ReportOptions &o = arguments.options;
        json({{u"kind"_s, kindKey(o.kind)},
              {u"rarities"_s, rarityLetters(o)},
              {u"style"_s, o.style},
              {u"tags"_s, o.tags},
              {u"autoSelect"_s, o.autoSelect},
              {u"counts"_s, countsObject(result.counts)},
              {u"sets"_s, sets},
              {u"lines"_s, stringArray(result.texts())}});
        break;
    }
    }
    return 0;
}

int runCardList(const CommandContext &context, const ReportArguments &arguments)
{
    Session &session = context.session;
    if (!loadScanResults(session))
        return 1;
    QList<ReportSetEntry> entries;
    if (!checkSets(session.catalogue(), arguments.sets, entries))
        return 1;
    const QList<SetCards> listed = listedCards(
        Report::cardsBySet(session.catalogue().setLists, session.scanResults().foundCards(), entries),
        arguments.options);
    switch (context.format) {
    case Format::Text:
        // Each set's caption with a colon, its cards one a line, an empty line after it.
        for (const SetCards &set : listed) {
            out(set.caption + u':');
            for (const SetCard &card : set.cards)
                out(card.name);
            out(QString());
        }
        break;
    case Format::Tsv:
        tsvRow({u"set"_s, u"name"_s});
        for (const SetCards &set : listed) {
            for (const SetCard &card : set.cards)
                tsvRow({set.caption, card.name});
        }
        break;
    case Format::Json: {
        QJsonArray sets;
        std::array<int, 3> counts{0, 0, 0};
        for (const SetCards &set : listed) {
            QStringList names;
            for (const SetCard &card : set.cards) {
                names.append(card.name);
                ++counts[size_t(card.rarity)];
            }
            sets.append(QJsonObject{{u"caption"_s, set.caption}, {u"cards"_s, stringArray(names)}});
        }
        json({{u"kind"_s, kindKey(arguments.options.kind)},
              {u"rarities"_s, rarityLetters(arguments.options)},
              {u"counts"_s, countsObject(counts)},
              {u"sets"_s, sets}});
        break;
    }
    }
    return 0;
}

// The exchange on a text file as the report window runs it on its text: the confirmation box,
// then, after a partner's report, "====" and the exchange list. With an archive path the box is
// answered Yes and the archive written there.
int runExchange(const CommandContext &context, const QString &textFile, const QString &archivePath)
{
    Session &session = context.session;
    if (!loadScanResults(session))
        return 1;
    bool read = false;
    QStringList text;
    // The partner's text may be this tool's own report (UTF-8) as well as the window's (Windows-1251).
    if (textFile == u"-"_s) {
        QFile input;
        read = input.open(stdin, QIODevice::ReadOnly);
        const QByteArray bytes = read ? input.readAll() : QByteArray();
        read = read && input.error() == QFileDevice::NoError;
        text = Text::splitLines(Text::decodeGuess(bytes));
    } else {
        text = Text::readLinesAnyEncoding(textFile, &read);
    }
    if (!read) {
        err(textFile == u"-"_s ? u"Не удалось прочитать стандартный ввод."_s
                               : u"Не удалось прочитать файл \"%1\"."_s.arg(textFile));
        return 1;
    }
    Progress progress(context.quiet);
    progress.start(100);
    const ExchangeResult result
        = Exchange::run(text, session.catalogue(), session.scanResults().foundCards(),
                        Exchange::setEntries(session.catalogue()), session.random(), [&progress](int p) { progress.set(p); });
    progress.end();
    if (result.kind == ExchangeTextKind::NotAccepted) {
        err(result.message());
        return 1;
    }
    const QStringList toReceive
        = result.exchangeList.size() > 3 ? result.exchangeList.mid(3) : QStringList();
    switch (context.format) {
    case Format::Text:
        if (result.kind == ExchangeTextKind::Empty)
            break;
        for (const QString &line : result.messageLines)
            out(line);
        if (result.kind == ExchangeTextKind::PartnerReport) {
            out(u"===="_s);
            for (const QString &line : result.exchangeList)
                out(line);
        }
        break;
    case Format::Tsv:
        tsvRow({u"list"_s, u"name"_s, u"rarity"_s});
        for (const QString &name : result.toGive)
            tsvRow({u"give"_s, name, RarityKeys.at(Report::rarityOf(name))});
        for (const QString &name : toReceive)
            tsvRow({u"receive"_s, name, RarityKeys.at(Report::rarityOf(name))});
        break;
    case Format::Json:
        json({{u"kind"_s, exchangeKindKey(result.kind)},
              {u"partnerCounts"_s, countsObject(result.partnerCounts)},
              {u"give"_s, stringArray(result.toGive)},
              {u"giveCounts"_s, countsObject(countOf(result.toGive))},
              {u"receive"_s, stringArray(toReceive)},
              {u"exchangeList"_s, stringArray(result.exchangeList)},
              {u"message"_s, stringArray(result.messageLines)},
              {u"offersArchive"_s, result.offersArchive},
              {u"archive"_s, archivePath.isEmpty() || !result.offersArchive ? QJsonValue()
                                                                            : QJsonValue(QDir::fromNativeSeparators(archivePath))}});
        break;
    }
    if (archivePath.isEmpty() || !result.offersArchive)
        return 0;
    const QStringList message = result.kind == ExchangeTextKind::PartnerReport ? result.exchangeList : QStringList();
    QString error;
    if (!ExchangeArchive::write(archivePath, ExchangeArchive::cardsFor(result.toGive, session.scanResults()), message,
                                &error)) {
        errMessage(error);
        return 1;
    }
    return 0;
}

}  // namespace Cli

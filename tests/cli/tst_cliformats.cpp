/*
 * Tests the --format option of pictora-cli's commands on one demo collection. initTestCase writes
 * it, scans it with the tool, saves a partner report beside it and loads the same folder into
 * m_session. json and tsv compare the output with the demo's fixed figures, and textStaysTheSame
 * checks that --format text changes nothing. reportCards, ownedAndMissingAgreeWithReport and
 * exchangeFromStdin check the tool against the core's Report functions and against its own other
 * outputs. The helpers in the anonymous namespace build expected JSON objects and split output
 * into lines.
 */
#include "common/clirun.h"
#include "common/testsupport.h"
#include "core/report/reportbuilder.h"
#include "core/report/setcards.h"
#include "core/scan/scanner.h"
#include "core/session/session.h"
#include "demo/demodata.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using TestSupport::CliRun;
using TestSupport::runCli;

namespace {

// The partner's report the exchange rows use: the user has FOREST_7 and lacks FOREST_2.
const QStringList PartnerReport{u"-=- Список всех недостающих карт -=-"_s, QString(), u"Лесные духи:"_s,
                                u"#07 - FOREST_7_0_101.jpg"_s, u"[color=Red]#10 - FOREST_10_2_101.jpg[/color]"_s};

// These are the per-rarity counts that the report-style commands give under counts.
QJsonObject counts(int common, int rare, int unique)
{
    return {{u"common"_s, common}, {u"rare"_s, rare}, {u"unique"_s, unique}};
}

// This is the owned/total pair that each counted cell of status and stats takes.
QJsonObject ownedOf(int owned, int total)
{
    return {{u"owned"_s, owned}, {u"total"_s, total}};
}

// The counts of the demo collection after a scan, by rarity and for all.
QJsonObject scanCounts()
{
    // The rarity rows add up to the all row: 49+8+7 = 64 owned of 66+17+10 = 93.
    return {{u"common"_s, ownedOf(49, 66)},
            {u"rare"_s, ownedOf(8, 17)},
            {u"unique"_s, ownedOf(7, 10)},
            {u"all"_s, ownedOf(64, 93)}};
}

// One row of the statistics window: Zenith Play, private sets, my sets and the sum.
QJsonObject statsRow(int zpOwned, int zpTotal, int privateOwned, int privateTotal)
{
    // mySets is 0 of 0 in every row, and all is the sum of the other two. For example, the common
    // row's 18/28 and 31/38 give 49/66, the common pair in scanCounts.
    return {{u"zenithPlay"_s, ownedOf(zpOwned, zpTotal)},
            {u"privateSets"_s, ownedOf(privateOwned, privateTotal)},
            {u"mySets"_s, ownedOf(0, 0)},
            {u"all"_s, ownedOf(zpOwned + privateOwned, zpTotal + privateTotal)}};
}

// A failed parse logs a warning with the raw output and returns the empty object of a null
// document, which the caller's comparisons then reject.
QJsonObject parsed(const CliRun &r)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qWarning("Not a JSON object (%s): %s", qPrintable(error.errorString()), qPrintable(r.out));
    return document.object();
}

// Splits on newlines and keeps inner empty lines, which text listings put between sets. Only the
// piece after a final newline is dropped: "a\n\nb\n" gives a, an empty line, b.
QStringList lines(const QString &out)
{
    QStringList list = out.split(u'\n');
    if (!list.isEmpty() && list.last().isEmpty())
        list.removeLast();
    return list;
}

}  // namespace

// The command-line tool's formats for scripts: every command as text, as a tab-separated table and
// as JSON, on the demo collection scanned once; owned and missing against the report.
class TestCliFormats : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void json_data();
    void json();
    void tsv_data();
    void tsv();
    void textStaysTheSame_data();
    void textStaysTheSame();
    void reportCards_data();
    void reportCards();
    void ownedAndMissingAgreeWithReport_data();
    void ownedAndMissingAgreeWithReport();
    void exchangeFromStdin();

private:
    // The report's cards of the demo folder for these choices, as the core matches them.
    QList<Pictora::SetCards> cardsBySet(const QStringList &sets = {}) const;
    CliRun run(const QStringList &args) const { return runCli(m_dir, args); }

    // Holds the scanned demo plus partner.txt; the exchange rows refer to this folder as DIR.
    QTemporaryDir m_dir;
    Pictora::Session m_session;
};

void TestCliFormats::initTestCase()
{
    Pictora::Demo::Options options;
    options.lettered = false;
    QVERIFY(Pictora::Demo::write(m_dir.path(), options, nullptr));
    // The tool scans before the session opens, so the session reads the tool's own Cards.dat.
    QCOMPARE(run({u"scan"_s}).code, 0);
    QVERIFY(TestSupport::writeFile(m_dir.filePath(u"partner.txt"_s), TestSupport::text(PartnerReport)));
    m_session.open(m_dir.path());
    QCOMPARE(m_session.loadCatalogue().status, Pictora::Session::CatalogueResult::Loaded);
    Pictora::ScanHooks hooks;
    // FromCache shows that the session took that saved scan instead of scanning again.
    QCOMPARE(Pictora::CollectionScanner(m_session, hooks).readCacheOnly().status, Pictora::ScanOutcome::FromCache);
}

QList<Pictora::SetCards> TestCliFormats::cardsBySet(const QStringList &sets) const
{
    QList<Pictora::ReportSetEntry> entries = Pictora::Report::setEntries(m_session.catalogue());
    // Without names, the entries keep the checks that setEntries gives them. With names, an entry
    // is checked only if it is enabled and its text is named, so a disabled set stays out even
    // when named.
    if (!sets.isEmpty()) {
        for (Pictora::ReportSetEntry &e : entries)
            e.checked = e.enabled && sets.contains(e.text);
    }
    // The scan's found cards go in, so each SetCard comes back with the owned flag that the slots
    // below read.
    return Pictora::Report::cardsBySet(m_session.catalogue().setLists, m_session.scanResults().foundCards(), entries);
}

void TestCliFormats::json_data()
{
    QTest::addColumn<QStringList>("args");      // "DIR" stands for the program folder
    QTest::addColumn<QJsonObject>("expected");  // the fields to compare; others may follow
    // status and scan share these fields; 64 accepted equals scanCounts' all.owned.
    const QJsonObject statusFields{
        {u"collectionFolder"_s, u"DIR/Cards/"_s}, {u"accepted"_s, 64}, {u"counts"_s, scanCounts()}};
    // The catalogue's rarity counts of 66, 17 and 10 add up to 93, the totals scanCounts uses.
    QTest::newRow("catalogue")
        << QStringList{u"catalogue"_s}
        << QJsonObject{
               {u"databaseVersion"_s, 12},
               {u"sets"_s, 10},
               {u"cards"_s,
                QJsonObject{{u"common"_s, 66}, {u"rare"_s, 17}, {u"unique"_s, 10}, {u"none"_s, 0}, {u"all"_s, 93}}},
               {u"games"_s, 52},
               {u"feeds"_s, 2}};
    QTest::newRow("status") << QStringList{u"status"_s} << statusFields;
    // scan adds the files it found (67, against 64 accepted) and an empty list of write errors.
    QJsonObject scanFields = statusFields;
    scanFields.insert(u"filesFound"_s, 67);
    scanFields.insert(u"writeErrors"_s, QJsonArray());
    QTest::newRow("scan") << QStringList{u"scan"_s} << scanFields;
    // Here too the all row sums the others: 25+39 = 64 owned of 39+54 = 93.
    QTest::newRow("stats") << QStringList{u"stats"_s}
                           << QJsonObject{{u"common"_s, statsRow(18, 28, 31, 38)},
                                          {u"rare"_s, statsRow(4, 7, 4, 10)},
                                          {u"unique"_s, statsRow(3, 4, 4, 6)},
                                          {u"all"_s, statsRow(25, 39, 39, 54)}};
    // By default the report lists missing cards of all three rarities, so its counts are total
    // minus owned: 66-49 = 17, 17-8 = 9 and 10-7 = 3.
    QTest::newRow("report") << QStringList{u"report"_s}
                            << QJsonObject{{u"kind"_s, u"missing"_s}, {u"rarities"_s, u"cru"_s},
                                           {u"style"_s, 0},           {u"tags"_s, false},
                                           {u"autoSelect"_s, true},   {u"counts"_s, counts(17, 9, 3)}};
    // With --owned and only rare and unique chosen, common drops to 0, and the other two are the
    // owned 8 and 7 from scanCounts.
    QTest::newRow("report --owned --rarity ru --style 2")
        << QStringList{u"report"_s, u"--owned"_s, u"--rarity"_s, u"ru"_s, u"--style"_s, u"2"_s}
        << QJsonObject{
               {u"kind"_s, u"owned"_s}, {u"rarities"_s, u"ru"_s}, {u"style"_s, 2}, {u"counts"_s, counts(0, 8, 7)}};
    QTest::newRow("owned") << QStringList{
        u"owned"_s} << QJsonObject{{u"kind"_s, u"owned"_s}, {u"rarities"_s, u"cru"_s}, {u"counts"_s, counts(49, 8, 7)}};
    QTest::newRow("missing --rarity u") << QStringList{
        u"missing"_s, u"--rarity"_s,
        u"u"_s} << QJsonObject{{u"kind"_s, u"missing"_s}, {u"rarities"_s, u"u"_s}, {u"counts"_s, counts(0, 0, 3)}};
    // partnerCounts and giveCounts are both one common and one unique, the rarities the tsv
    // exchange rows give FOREST_7 and FOREST_10. Without --archive, the archive field is null
    // while offersArchive is true.
    QTest::newRow("exchange") << QStringList{u"exchange"_s, u"DIR/partner.txt"_s}
                              << QJsonObject{{u"kind"_s, u"partnerReport"_s},
                                             {u"partnerCounts"_s, counts(1, 0, 1)},
                                             {u"give"_s, QJsonArray{u"FOREST_7_0_101.JPG"_s, u"FOREST_10_2_101.JPG"_s}},
                                             {u"giveCounts"_s, counts(1, 0, 1)},
                                             {u"receive"_s, QJsonArray{u"FOREST_2_0_101.jpg"_s, u"GEAR_8_2_104.jpg"_s}},
                                             {u"exchangeList"_s,
                                              QJsonArray{u"=== Список карт для обмена ==="_s,
                                                         u"- Обычные: 1 - Уникальные: 1 -"_s, QString(),
                                                         u"FOREST_2_0_101.jpg"_s, u"GEAR_8_2_104.jpg"_s}},
                                             {u"offersArchive"_s, true},
                                             {u"archive"_s, QJsonValue()}};
    // With --archive the field holds the path given, and json() deletes that file afterwards.
    QTest::newRow("exchange --archive") << QStringList{
        u"exchange"_s, u"DIR/partner.txt"_s, u"--archive"_s,
        u"DIR/out.zip"_s} << QJsonObject{{u"kind"_s, u"partnerReport"_s}, {u"archive"_s, u"DIR/out.zip"_s}};
    // Pictora.ini exists in the folder but is no report, so the exchange refuses it.
    QTest::newRow("exchange, not accepted")
        << QStringList{u"exchange"_s, u"DIR/Pictora.ini"_s} << QJsonObject{{u"kind"_s, u"notAccepted"_s}};
}

// --format json prints one object whose fields hold the program's values under English names.
void TestCliFormats::json()
{
    QFETCH(QStringList, args);
    QFETCH(QJsonObject, expected);
    args.replaceInStrings(u"DIR"_s, m_dir.path());
    const CliRun r = run(args + QStringList{u"--format"_s, u"json"_s});
    // A refused exchange exits with 1, not the usage code 2, and prints nothing on stdout, not
    // even an object.
    if (expected.value(u"kind"_s) == u"notAccepted"_s) {
        // A text the exchange does not take is an error, as in the other formats.
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.isEmpty());
        return;
    }
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QCOMPARE(r.code, 0);
    const QJsonObject object = parsed(r);
    QVERIFY(!object.isEmpty());
    // Only the listed keys are compared, so fields the rows leave out may hold anything.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        QJsonValue value = it.value();
        // Only top-level strings get DIR replaced; arrays and nested objects are compared as
        // written.
        if (value.isString())
            value = value.toString().replace(u"DIR"_s, m_dir.path());
        QVERIFY2(object.contains(it.key()), qPrintable(it.key()));
        // Logs the whole object before the comparison below can fail.
        if (object.value(it.key()) != value)
            qWarning("%s: %s", qPrintable(it.key()), QJsonDocument(object).toJson().constData());
        QCOMPARE(object.value(it.key()), value);
    }
    // The catalogue has three groups, the first of class zp and the second of class other, and the
    // cards of all their sets add up to 93.
    if (args.first() == u"catalogue"_s) {
        const QJsonArray groups = object.value(u"groups"_s).toArray();
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups.at(0).toObject().value(u"caption"_s).toString(), u"Игры Zenith Play"_s);
        QCOMPARE(groups.at(0).toObject().value(u"class"_s).toString(), u"zp"_s);
        QCOMPARE(groups.at(1).toObject().value(u"class"_s).toString(), u"other"_s);
        int cards = 0;
        for (const QJsonValue &group : groups) {
            for (const QJsonValue &set : group.toObject().value(u"sets"_s).toArray())
                cards += set.toObject().value(u"cards"_s).toInt();
        }
        QCOMPARE(cards, 93);
    }
    if (args.first() == u"scan"_s) {
        // The scan log opens with the scan results heading and has more than three lines.
        const QJsonArray log = object.value(u"log"_s).toArray();
        QVERIFY(log.size() > 3);
        QCOMPARE(log.first().toString(), u"-=- Результаты сканирования -=-"_s);
    }
    if (args.first() == u"report"_s) {
        const QJsonArray text = object.value(u"lines"_s).toArray();
        QVERIFY(text.size() > 3);
        QVERIFY(text.first().toString().startsWith(u"-=- Список "_s));
    }
    // Removing out.zip must succeed, which shows that the tool wrote it and lets later rows start
    // without it.
    if (args.contains(u"--archive"_s))
        QVERIFY(QFile::remove(m_dir.filePath(u"out.zip"_s)));
}

void TestCliFormats::tsv_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("head");  // the header and the first rows
    QTest::addColumn<int>("rows");          // without the header
    // status and scan print the same table: a header and four rarity rows.
    const QStringList statusRows{u"rarity\towned\ttotal"_s, u"common\t49\t66"_s, u"rare\t8\t17"_s, u"unique\t7\t10"_s,
                                 u"all\t64\t93"_s};
    // There is one row per set, ten as the catalogue's JSON counts them. The first set's 10 cards
    // split into 7, 2 and 1.
    QTest::newRow("catalogue") << QStringList{u"catalogue"_s}
                               << QStringList{u"group\tclass\tset\tcards\tcommon\trare\tunique"_s,
                                              u"Игры Zenith Play\tzp\tЛесные духи\t10\t7\t2\t1"_s}
                               << 10;
    QTest::newRow("status") << QStringList{u"status"_s} << statusRows << 4;
    QTest::newRow("scan") << QStringList{u"scan"_s} << statusRows << 4;
    // Four rarities times four columns give 16 rows.
    QTest::newRow("stats") << QStringList{u"stats"_s}
                           << QStringList{u"rarity\tcolumn\towned\ttotal"_s, u"common\tzenithPlay\t18\t28"_s,
                                          u"common\tprivateSets\t31\t38"_s, u"common\tmySets\t0\t0"_s,
                                          u"common\tall\t49\t66"_s}
                           << 16;
    // There is one row per missing card: 17 + 9 + 3 = 29.
    QTest::newRow("report") << QStringList{u"report"_s} << QStringList{u"set\tnumber\tname\trarity\tcrc"_s}
                            << 17 + 9 + 3;
    // owned and missing list 64 and 29 cards, 93 together.
    QTest::newRow("owned") << QStringList{u"owned"_s}
                           << QStringList{u"set\tname"_s, u"Лесные духи\tFOREST_1_0_101.JPG"_s} << 64;
    QTest::newRow("missing") << QStringList{u"missing"_s}
                             << QStringList{u"set\tname"_s, u"Лесные духи\tFOREST_2_0_101.JPG"_s} << 29;
    // The give rows come first, then the receive rows, with the rarity written as a word.
    QTest::newRow("exchange") << QStringList{u"exchange"_s, u"DIR/partner.txt"_s}
                              << QStringList{u"list\tname\trarity"_s, u"give\tFOREST_7_0_101.JPG\tcommon"_s,
                                             u"give\tFOREST_10_2_101.JPG\tunique"_s,
                                             u"receive\tFOREST_2_0_101.jpg\tcommon"_s,
                                             u"receive\tGEAR_8_2_104.jpg\tunique"_s}
                              << 4;
}

// --format tsv: a header, then one row per item, the cells separated by tabs.
void TestCliFormats::tsv()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, head);
    QFETCH(int, rows);
    args.replaceInStrings(u"DIR"_s, m_dir.path());
    const CliRun r = run(args + QStringList{u"--format"_s, u"tsv"_s});
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QCOMPARE(r.code, 0);
    // lines() keeps empty lines, so a blank line would count as a row and fail the size check.
    const QStringList table = lines(r.out);
    QCOMPARE(table.mid(0, head.size()), head);
    QCOMPARE(table.size(), rows + 1);
    // Every row, the header included, needs as many tabs as the header, so empty cells keep their
    // separators.
    const qsizetype columns = table.first().count(u'\t');
    for (const QString &row : table)
        QCOMPARE(row.count(u'\t'), columns);
}

void TestCliFormats::textStaysTheSame_data()
{
    QTest::addColumn<QStringList>("args");
    // There is one row per command that needs no file; exchange gets its own row with the partner
    // report.
    for (const QString &command : {u"catalogue"_s, u"status"_s, u"stats"_s, u"report"_s})
        QTest::newRow(qPrintable(command)) << QStringList{command};
    QTest::newRow("exchange") << QStringList{u"exchange"_s, u"DIR/partner.txt"_s};
}

// --format text prints what the command printed without it.
void TestCliFormats::textStaysTheSame()
{
    QFETCH(QStringList, args);
    args.replaceInStrings(u"DIR"_s, m_dir.path());
    const CliRun plain = run(args);
    QCOMPARE(plain.code, 0);
    // Requiring non-empty output keeps two empty outputs from passing as equal.
    QVERIFY(!plain.out.isEmpty());
    const CliRun text = run(args + QStringList{u"--format"_s, u"text"_s});
    QCOMPARE(text.code, 0);
    QCOMPARE(text.out, plain.out);
    // stderr must match as well.
    QCOMPARE(text.err, plain.err);
}

void TestCliFormats::reportCards_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("tsv") << u"tsv"_s;
    QTest::newRow("json") << u"json"_s;
}

// The cards a report lists in a table or JSON are those the core decides, set by set.
void TestCliFormats::reportCards()
{
    QFETCH(QString, format);
    QStringList expected;
    // The expected rows come from the core: the cards it marks as not owned, because the default
    // report lists missing ones. They follow the tsv column order, with the rarity index 0 to 2
    // turned into its word.
    for (const Pictora::SetCards &set : cardsBySet()) {
        for (const Pictora::SetCard &card : set.cards) {
            if (!card.owned) {
                expected.append(set.caption + u'\t' + QString::number(card.number) + u'\t' + card.name + u'\t'
                                + QStringList{u"common"_s, u"rare"_s, u"unique"_s}.at(card.rarity) + u'\t' + card.crc);
            }
        }
    }
    const CliRun r = run({u"report"_s, u"--format"_s, format});
    QCOMPARE(r.code, 0);
    QStringList got;
    if (format == u"tsv"_s) {
        // The header is dropped and the rest is compared as printed.
        got = lines(r.out).mid(1);
    } else {
        // The JSON is rebuilt into the same tab-joined rows, so both formats are checked against
        // one list.
        for (const QJsonValue &set : parsed(r).value(u"sets"_s).toArray()) {
            const QString caption = set.toObject().value(u"caption"_s).toString();
            for (const QJsonValue &v : set.toObject().value(u"cards"_s).toArray()) {
                const QJsonObject card = v.toObject();
                got.append(caption + u'\t' + QString::number(card.value(u"number"_s).toInt()) + u'\t'
                           + card.value(u"name"_s).toString() + u'\t' + card.value(u"rarity"_s).toString() + u'\t'
                           + card.value(u"crc"_s).toString());
            }
        }
    }
    // Comparing lists also checks order, so the tool must list sets and cards in the core's order.
    QCOMPARE(got, expected);
}

void TestCliFormats::ownedAndMissingAgreeWithReport_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("every card") << QStringList{};
    QTest::newRow("rare") << QStringList{u"--rarity"_s, u"r"_s};
    QTest::newRow("common and unique") << QStringList{u"--rarity"_s, u"uc"_s};
    QTest::newRow("one set") << QStringList{u"--set"_s, u"Лесные духи"_s};
    QTest::newRow("two sets, unique") << QStringList{u"--set"_s,          u"Лесные духи"_s, u"--set"_s,
                                                     u"Драконы севера"_s, u"--rarity"_s,    u"u"_s};
}

// owned and missing list the cards the report counts, whatever the choices, and between them every
// card of the sets chosen once; the text lists the same names as the JSON.
void TestCliFormats::ownedAndMissingAgreeWithReport()
{
    QFETCH(QStringList, options);
    // Without --rarity all three letters count; otherwise the value after the first --rarity is
    // used.
    const QString letters = options.contains(u"--rarity"_s) ? options.at(options.indexOf(u"--rarity"_s) + 1) : u"cru"_s;
    QStringList sets;
    // The condition i + 1 < size keeps a trailing --set without a value from reading past the end.
    for (qsizetype i = 0; i + 1 < options.size(); ++i) {
        if (options.at(i) == u"--set"_s)
            sets.append(options.at(i + 1));
    }
    int chosen = 0;
    for (const Pictora::SetCards &set : cardsBySet(sets)) {
        // A card's rarity, 0 to 2, picks c, r or u from "cru"; with --rarity uc, for example, a
        // rare card is left out.
        for (const Pictora::SetCard &card : set.cards)
            chosen += letters.contains(u"cru"_s.at(card.rarity)) ? 1 : 0;
    }
    // Each row must choose some card, or the final sum could match at zero.
    QVERIFY(chosen > 0);
    int listed = 0;
    for (const QString &kind : {u"owned"_s, u"missing"_s}) {
        // The report gets --owned on the owned pass only, plus the same options, and its counts
        // are what the list must match.
        const CliRun report = run(QStringList{u"report"_s, u"--format"_s, u"json"_s}
                                  + (kind == u"owned"_s ? QStringList{u"--owned"_s} : QStringList()) + options);
        QCOMPARE(report.code, 0);
        const QJsonObject reportCounts = parsed(report).value(u"counts"_s).toObject();
        const CliRun list = run(QStringList{kind, u"--format"_s, u"json"_s} + options);
        QCOMPARE(list.code, 0);
        const QJsonObject object = parsed(list);
        // The list's counts must equal the report's counts.
        QCOMPARE(object.value(u"counts"_s).toObject(), reportCounts);
        QStringList names;
        QStringList textNames;
        // owned and missing give each card as a bare name string, unlike the card objects of
        // report.
        for (const QJsonValue &set : object.value(u"sets"_s).toArray()) {
            // The text form is rebuilt from the JSON: the caption with a colon, then the names,
            // then an empty line after each set, which lines() keeps.
            textNames.append(set.toObject().value(u"caption"_s).toString() + u':');
            for (const QJsonValue &name : set.toObject().value(u"cards"_s).toArray()) {
                names.append(name.toString());
                textNames.append(name.toString());
            }
            textNames.append(QString());
        }
        int sum = 0;
        for (const QString &key : {u"common"_s, u"rare"_s, u"unique"_s})
            sum += reportCounts.value(key).toInt();
        // The number of names listed must equal the sum of the three rarity counts.
        QCOMPARE(names.size(), sum);
        listed += sum;
        const CliRun text = run(QStringList{kind} + options);
        QCOMPARE(text.code, 0);
        // The plain text run must give exactly those lines.
        QCOMPARE(lines(text.out), textNames);
    }
    // Owned and missing together must come to the chosen cards: with no options, 64 + 29 = 93.
    QCOMPARE(listed, chosen);
}

// "exchange -" reads the partner's text from stdin, in UTF-8 or Windows-1251.
void TestCliFormats::exchangeFromStdin()
{
    // The output from the file serves as the reference.
    const CliRun fromFile = run({u"exchange"_s, m_dir.filePath(u"partner.txt"_s)});
    QCOMPARE(fromFile.code, 0);
    // The same report goes in twice, once as TestSupport::text writes it and once as a plain UTF-8
    // join, and each must give the output read from the file.
    for (const QByteArray &input : {TestSupport::text(PartnerReport), PartnerReport.join(u'\n').toUtf8()}) {
        // runCli's third argument goes to the tool's stdin, which "-" names as the file.
        const CliRun r = runCli(m_dir, {u"exchange"_s, u"-"_s}, input);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, fromFile.out);
    }
}

QTEST_GUILESS_MAIN(TestCliFormats)
#include "tst_cliformats.moc"

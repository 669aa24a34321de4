/*
 * Tests the find command of pictora-cli on a demo collection written once into m_dir. QtTest runs
 * the slots in declaration order, and that order matters here. beforeAScan checks the output while
 * there is no Cards.dat, then runs scan and opens m_session on the same folder. text, tsv and json
 * then take game names and ownership from m_session, so their expectations follow the demo data
 * and are not fixed values.
 */
#include "common/clirun.h"
#include "core/scan/scanner.h"
#include "core/session/session.h"
#include "demo/demodata.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using TestSupport::CliRun;
using TestSupport::runCli;

// pictora-cli find: what the window's find lists, in the three formats, before and after a scan.
class TestCliFind : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void beforeAScan();
    void text_data();
    void text();
    void tsv();
    void json();

private:
    CliRun run(const QStringList &args) const { return runCli(m_dir, args); }
    QString gameName(const QString &id) const { return m_session.catalogue().gameName(id); }
    // A card is owned when the scan results' lookup returns an index of zero or more; a negative
    // result means the scan did not find it.
    bool owned(const QString &card) const { return m_session.scanResults().FindFoundCard(card) >= 0; }

    QTemporaryDir m_dir;
    Pictora::Session m_session;
};

void TestCliFind::initTestCase()
{
    Pictora::Demo::Options options;
    options.lettered = false;
    QVERIFY(Pictora::Demo::write(m_dir.path(), options, nullptr));
}

// Without Cards.dat the cards are found all the same, with nothing said of owning them.
void TestCliFind::beforeAScan()
{
    QVERIFY(!QFile::exists(m_dir.filePath(u"Cards.dat"_s)));
    const CliRun r = run({u"find"_s, u"драконы 7"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // One card gives three lines: the set heading, the card indented by two spaces, and the count
    // line.
    QCOMPARE(lines.size(), 3);
    // Only the start is fixed, because the game's name after the dash comes from the catalogue,
    // which is loaded later.
    QVERIFY2(lines.at(0).startsWith(u"Драконы севера — "_s), qPrintable(lines.at(0)));
    QCOMPARE(lines.at(1), u"  DRAGON_7_0_102.JPG"_s);
    // Lower-case dragon_7_ finds the upper-case file name, so card names are matched regardless of
    // case.
    const CliRun json = run({u"find"_s, u"dragon_7_"_s, u"--format"_s, u"json"_s});
    const QJsonObject card = QJsonDocument::fromJson(json.out.toUtf8())
                                 .object()
                                 .value(u"sets"_s)
                                 .toArray()
                                 .at(0)
                                 .toObject()
                                 .value(u"cards"_s)
                                 .toArray()
                                 .at(0)
                                 .toObject();
    QCOMPARE(card.value(u"name"_s).toString(), u"DRAGON_7_0_102.JPG"_s);
    // Without Cards.dat, owned is null rather than false.
    QVERIFY(card.value(u"owned"_s).isNull());

    // The rest runs on the scanned collection.
    QCOMPARE(run({u"scan"_s}).code, 0);
    m_session.open(m_dir.path());
    QCOMPARE(m_session.loadCatalogue().status, Pictora::Session::CatalogueResult::Loaded);
    Pictora::ScanHooks hooks;
    // FromCache means the session took the scan the tool saved instead of scanning again, so
    // owned() agrees with the tool.
    QCOMPARE(Pictora::CollectionScanner(m_session, hooks).readCacheOnly().status, Pictora::ScanOutcome::FromCache);
}

void TestCliFind::text_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("lines");  // "GAME102" stands for that game's name
    QTest::newRow("one argument") << QStringList{u"драконы 7"_s}
                                  << QStringList{u"Драконы севера — GAME102"_s, u"  DRAGON_7_0_102.JPG"_s,
                                                 u"Найдено игр: 0, сетов: 0, карт: 1"_s};
    // The words come in another order and case than the set caption, yet they find the same card,
    // so each word is matched on its own.
    QTest::newRow("words as arguments") << QStringList{u"7"_s, u"ДРАКОНЫ"_s}
                                        << QStringList{u"Драконы севера — GAME102"_s, u"  DRAGON_7_0_102.JPG"_s,
                                                       u"Найдено игр: 0, сетов: 0, карт: 1"_s};
    // A game's name matches the game and its one set, but no card.
    QTest::newRow("a game") << QStringList{u"GAME102"_s}
                            << QStringList{u"Игра: GAME102 (102)"_s, u"Драконы севера — GAME102"_s,
                                           u"Найдено игр: 1, сетов: 1, карт: 0"_s};
    QTest::newRow("nothing") << QStringList{u"щщщ"_s} << QStringList{u"Ничего не найдено"_s};
}

void TestCliFind::text()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, lines);
    args.replaceInStrings(u"GAME102"_s, gameName(u"102"_s));
    lines.replaceInStrings(u"GAME102"_s, gameName(u"102"_s));
    const CliRun r = run(QStringList{u"find"_s} + args);
    QCOMPARE(r.code, 0);
    // A card the collection lacks is marked.
    for (QString &line : lines) {
        // Card lines are known by their two-space indent. Each one the scan lacks gets the mark,
        // so the expectation follows what the demo owns.
        if (line.startsWith(u"  "_s) && !owned(line.trimmed()))
            line += u" (нет в коллекции)"_s;
    }
    QCOMPARE(r.out.split(u'\n', Qt::SkipEmptyParts), lines);
}

void TestCliFind::tsv()
{
    const CliRun r = run({u"find"_s, u"руны"_s, u"--format"_s, u"tsv"_s});
    QCOMPARE(r.code, 0);
    const QStringList rows = r.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.first(), u"kind\tset\tgame\tcard\towned"_s);
    // The game cell is taken from the row itself, so only the layout is checked: the kind set, the
    // caption, a game, then empty card and owned cells.
    QCOMPARE(rows.at(1), u"set\tРуны\t"_s + rows.at(1).section(u'\t', 2, 2) + u"\t\t"_s);
    QCOMPARE(rows.size(), 2);
    const CliRun cards = run({u"find"_s, u"rune_2_"_s, u"--format"_s, u"tsv"_s});
    const QStringList cardRows = cards.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(cardRows.size(), 3);
    const QString name = cardRows.at(2).section(u'\t', 3, 3);
    QVERIFY(name.startsWith(u"RUNE_2_"_s));
    // The game cell must be the name's fourth underscore-separated part without its extension: for
    // DRAGON_7_0_102.JPG that is 102. The last cell is yes or no, as owned() says.
    QCOMPARE(cardRows.at(2), u"card\tРуны\t%1\t%2\t%3"_s.arg(name.section(u'_', 3).section(u'.', 0, 0), name,
                                                              owned(name) ? u"yes"_s : u"no"_s));
}

void TestCliFind::json()
{
    const CliRun r = run({u"find"_s, u"forest"_s, u"--format"_s, u"json"_s});
    QCOMPARE(r.code, 0);
    const QJsonObject object = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(object.value(u"query"_s).toString(), u"forest"_s);
    const QJsonArray sets = object.value(u"sets"_s).toArray();
    QCOMPARE(sets.size(), 1);
    const QJsonObject set = sets.at(0).toObject();
    QCOMPARE(set.value(u"caption"_s).toString(), u"Лесные духи"_s);
    const QJsonArray cards = set.value(u"cards"_s).toArray();
    QCOMPARE(cards.size(), 10);
    int ownedCount = 0;
    for (const QJsonValue &value : cards) {
        const QJsonObject card = value.toObject();
        // After a scan, owned is a boolean and must agree with the session card by card.
        QCOMPARE(card.value(u"owned"_s).toBool(), owned(card.value(u"name"_s).toString()));
        ownedCount += card.value(u"owned"_s).toBool();
    }
    // Some but not all of the set is owned, so both values are seen.
    QVERIFY(ownedCount > 0 && ownedCount < 10);
    QCOMPARE(object.value(u"counts"_s).toObject().value(u"cards"_s).toInt(), 10);
}

QTEST_GUILESS_MAIN(TestCliFind)
#include "tst_clifind.moc"

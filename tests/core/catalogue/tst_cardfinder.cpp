// The find index: which games, sets and cards a query finds, and in what order.
#include "core/catalogue/cardfinder.h"
#include "core/catalogue/catalogue.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Checks CardFinder on one small catalogue: the entries a query yields and their order, the result
// limit, card numbers read from file names, and an empty catalogue.
class TestCardFinder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void matching_data();
    void matching();
    void limit();
    void numberOf_data();
    void numberOf();
    void emptyCatalogue();

private:
    static QStringList describe(const FindResults &results);
    // Built in initTestCase, which QTest runs before the other slots, and only read by them.
    CardFinder m_finder;
};

// Three games, three captioned sets and one empty set list; set indexes 0 to 2 are the S:0 to S:2
// of the expectations. The 7 cards are 3, 2 and 2 lines, the dashed one included, so the empty
// list adds none.
void TestCardFinder::initTestCase()
{
    Catalogue catalogue;
    catalogue.gameList = {u"101=Ведьмак"_s, u"102=Witcher Tales"_s, u"103=Ёлка"_s};
    catalogue.setLists = {
        {u"Карта мира"_s, u"KM_1_0_101.JPG=00000001"_s, u"KM_12_1_101.JPG=00000002"_s, u"KM_112_2_101.JPG=--------"_s},
        {u"Старые карты"_s, u"ST_5_0_102.JPG=00000003"_s, u"ST_12_0_102.JPG=00000004"_s},
        {u"Monsters"_s, u"MON_7_2_103.JPG=00000005"_s, u"KMX_3_0_103.JPG=00000006"_s},
        {},
    };
    m_finder.build(catalogue);
    QCOMPARE(m_finder.cardCount(), 7);
}

// "G:id", "S:set index" and "C:file name", in the order the list shows them.
QStringList TestCardFinder::describe(const FindResults &results)
{
    // Example: a set heading for index 0 followed by its card KM_1_0_101.JPG gives S:0,
    // C:KM_1_0_101.JPG.
    QStringList lines;
    for (const FindEntry &e : results.entries) {
        if (e.kind == FindEntry::Game)
            lines.append(u"G:"_s + e.gameId);
        else if (e.kind == FindEntry::Set)
            lines.append(u"S:"_s + QString::number(e.setIndex));
        else
            lines.append(u"C:"_s + e.cardName);
    }
    return lines;
}

// Expected lists are in display order, each set heading before its cards. A caption word plus a
// number gives the set and only its matching cards. "мира zzz" gives nothing, so every word must
// match. "12" next to a caption also finds KM_112, while "012" finds the cards numbered 12 in two
// sets but not KM_112.
void TestCardFinder::matching_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("blanks") << u"  \t "_s << QStringList();
    QTest::newRow("nothing") << u"zzz"_s << QStringList();
    QTest::newRow("caption, Cyrillic lower case") << u"карта"_s << QStringList{u"S:0"_s};
    QTest::newRow("caption part of two sets") << u"КаРт"_s << QStringList{u"S:0"_s, u"S:1"_s};
    QTest::newRow("caption, Latin lower case") << u"monsters"_s << QStringList{u"S:2"_s};
    QTest::newRow("caption and number: the number first")
        << u"мира 12"_s << QStringList{u"S:0"_s, u"C:KM_12_1_101.JPG"_s, u"C:KM_112_2_101.JPG"_s};
    QTest::newRow("words in any order")
        << u"12   МИРА"_s << QStringList{u"S:0"_s, u"C:KM_12_1_101.JPG"_s, u"C:KM_112_2_101.JPG"_s};
    QTest::newRow("number with leading zeros")
        << u"012"_s << QStringList{u"S:0"_s, u"C:KM_12_1_101.JPG"_s, u"S:1"_s, u"C:ST_12_0_102.JPG"_s};
    QTest::newRow("file name, lower case") << u"km_1_0"_s << QStringList{u"S:0"_s, u"C:KM_1_0_101.JPG"_s};
    QTest::newRow("whole file name") << u"st_5_0_102.jpg"_s << QStringList{u"S:1"_s, u"C:ST_5_0_102.JPG"_s};
    QTest::newRow("game name: the game and its sets, no cards") << u"ведьмак"_s
                                                                << QStringList{u"G:101"_s, u"S:0"_s};
    QTest::newRow("game name and number") << u"witcher 5"_s << QStringList{u"S:1"_s, u"C:ST_5_0_102.JPG"_s};
    QTest::newRow("game name with Ё") << u"ёлка"_s << QStringList{u"G:103"_s, u"S:2"_s};
    // Unlike the game name rows, the id also brings every card of the game.
    QTest::newRow("game id")
        << u"103"_s << QStringList{u"G:103"_s, u"S:2"_s, u"C:MON_7_2_103.JPG"_s, u"C:KMX_3_0_103.JPG"_s};
    QTest::newRow("a word nothing has") << u"мира zzz"_s << QStringList();
    // km matches part of file names: set 0 with all three cards, then set 2 with KMX_3_0_103 only.
    QTest::newRow("part of a name in two sets")
        << u"km"_s
        << QStringList{u"S:0"_s, u"C:KM_1_0_101.JPG"_s, u"C:KM_12_1_101.JPG"_s, u"C:KM_112_2_101.JPG"_s,
                       u"S:2"_s, u"C:KMX_3_0_103.JPG"_s};
}

void TestCardFinder::matching()
{
    QFETCH(QString, query);
    QFETCH(QStringList, found);
    const FindResults results = m_finder.find(query);
    QCOMPARE(describe(results), found);
    QVERIFY(!results.cut);
}

// With a limit of 2 the km query lists only two card entries, the heading not counted, yet
// results.cards still reports all 4 matches and cut is set.
void TestCardFinder::limit()
{
    const FindResults results = m_finder.find(u"km"_s, {2});
    QCOMPARE(describe(results), (QStringList{u"S:0"_s, u"C:KM_1_0_101.JPG"_s, u"C:KM_12_1_101.JPG"_s}));
    QCOMPARE(results.cards, 4);
    QVERIFY(results.cut);
    // A set heading carries its game's name for the list.
    QCOMPARE(results.entries.first().gameName, u"Ведьмак"_s);
    QCOMPARE(results.entries.first().text, u"Карта мира"_s);
}

// numberOf reads the second underscore-separated part. Leading zeros drop, and letters, a missing
// or empty part, or eleven digits give -1.
void TestCardFinder::numberOf_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::newRow("card") << u"KM_12_1_101.JPG"_s << 12;
    QTest::newRow("leading zeros") << u"KM_007_1_101.JPG"_s << 7;
    QTest::newRow("zero") << u"KM_0_1_101.JPG"_s << 0;
    QTest::newRow("letters") << u"KM_A1_1_101.JPG"_s << -1;
    QTest::newRow("no second part") << u"KM.JPG"_s << -1;
    QTest::newRow("empty second part") << u"KM__1_101.JPG"_s << -1;
    QTest::newRow("too long") << u"KM_12345678901_1_101.JPG"_s << -1;
}

void TestCardFinder::numberOf()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QCOMPARE(CardFinder::numberOf(name), number);
}

// A default Catalogue gives an index that reports isEmpty and finds nothing for "a".
void TestCardFinder::emptyCatalogue()
{
    CardFinder finder;
    finder.build(Catalogue());
    QVERIFY(finder.isEmpty());
    QVERIFY(finder.find(u"a"_s).entries.isEmpty());
}

QTEST_GUILESS_MAIN(TestCardFinder)
#include "tst_cardfinder.moc"

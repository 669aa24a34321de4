#include "core/catalogue/catalogue.h"
#include "core/collections/statistics.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

Q_DECLARE_METATYPE(Pictora::StatCounts)

// The statistics window's sums, read from the navigation panel's hints by group class.
class TestStatistics : public QObject
{
    Q_OBJECT

private slots:
    void countsOfHint_data();
    void countsOfHint();
    void exampleSet_data();
    void exampleSet();
    void beforeFirstScan_data();
    void beforeFirstScan();
    void userGroup();
    void titles();

private:
    // Group 0 of class ZP with the sets of the hints given, group 1 of class "other" with one set
    // of 2 of 3 common cards, and the three program groups.
    static Catalogue catalogue(const QStringList &zpHints);
};

Catalogue TestStatistics::catalogue(const QStringList &zpHints)
{
    Catalogue c;
    CatalogueGroup zp;
    for (const QString &hint : zpHints) {
        zp.setIndexes.append(int(c.setLists.size()));
        c.setLists.append({u"Set %1"_s.arg(c.setLists.size())});
        c.setItems.append({hint, 1});
    }
    CatalogueGroup other;
    other.setIndexes.append(int(c.setLists.size()));
    c.setLists.append({u"Other"_s});
    c.setItems.append({u"Обычные: 2/3\rРедкие: 0/0\rУникальные: 0/0"_s, 1});
    c.groups = {zp, other};
    c.groupClasses = {GroupClassZP, GroupClassOther, GroupClassProgram, GroupClassProgram, GroupClassProgram};
    return c;
}

void TestStatistics::countsOfHint_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<StatCounts>("counts");
    QTest::newRow("scan hint") << u"Обычные: 3/5\rРедкие: 1/2\rУникальные: 0/1"_s << StatCounts{3, 5, 1, 2, 0, 1};
    QTest::newRow("empty") << QString() << StatCounts{};
    // Without a carriage return the whole text is the third line.
    QTest::newRow("one pair, no line breaks") << u"3/5"_s << StatCounts{0, 0, 0, 0, 3, 5};
    QTest::newRow("two lines") << u"Обычные: 3/5\rРедкие: 1/2"_s << StatCounts{3, 5, 0, 0, 1, 2};
    // Before a missing "/" nothing, after it the whole text; what is no number counts 0.
    QTest::newRow("broken pairs") << u"Обычные: 3\rРедкие: x/2\rУникальные: 1/"_s << StatCounts{0, 3, 0, 2, 1, 0};
    QTest::newRow("no label") << u"4/4\r5/6\r7/8"_s << StatCounts{4, 4, 5, 6, 7, 8};
    QTest::newRow("big counts") << u"a 100000/200000\rb 0/0\rc 0/0"_s << StatCounts{100000, 200000, 0, 0, 0, 0};
}

void TestStatistics::countsOfHint()
{
    QFETCH(QString, hint);
    QFETCH(StatCounts, counts);
    QCOMPARE(Pictora::countsOfHint(hint), counts);
}

// A set of 3 of 5 common, 1 of 2 rare and 0 of 1 unique cards in a group of class ZP.
void TestStatistics::exampleSet_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("zp");
    QTest::addColumn<QStringList>("mine");
    QTest::addColumn<QStringList>("all");
    QTest::newRow("plain") << int(CountsStyle::Plain) << QStringList{u"3/5"_s, u"1/2"_s, u"0/1"_s, u"4/8"_s}
                           << QStringList{u"0/0"_s, u"0/0"_s, u"0/0"_s, u"0/0"_s}
                           << QStringList{u"5/8"_s, u"1/2"_s, u"0/1"_s, u"6/11"_s};
    QTest::newRow("percent") << int(CountsStyle::Percent)
                             << QStringList{u"3/5 (60,0%)"_s, u"1/2 (50,0%)"_s, u"0/1 (0,0%)"_s, u"4/8 (50,0%)"_s}
                             << QStringList{u"0/0 (100%)"_s, u"0/0 (100%)"_s, u"0/0 (100%)"_s, u"0/0 (100%)"_s}
                             << QStringList{u"5/8 (62,5%)"_s, u"1/2 (50,0%)"_s, u"0/1 (0,0%)"_s, u"6/11 (54,5%)"_s};
}

void TestStatistics::exampleSet()
{
    QFETCH(int, style);
    QFETCH(QStringList, zp);
    QFETCH(QStringList, mine);
    QFETCH(QStringList, all);
    const StatTotals totals
        = computeStatTotals(catalogue({u"Обычные: 3/5\rРедкие: 1/2\rУникальные: 0/1"_s}), QStringList());
    QCOMPARE(totals.accumulator(GroupClassZP), (StatCounts{3, 5, 1, 2, 0, 1}));
    QCOMPARE(totals.accumulator(GroupClassOther), (StatCounts{2, 3, 0, 0, 0, 0}));
    QCOMPARE(totals.accumulator(StatTotals::All), (StatCounts{5, 8, 1, 2, 0, 1}));
    const StatisticsTable table = statisticsTable(totals, CountsStyle(style));
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(table.cells[row][0], zp.at(row));
        QCOMPARE(table.cells[row][2], mine.at(row));
        QCOMPARE(table.cells[row][3], all.at(row));
    }
    QCOMPARE(table.cells[0][1], style == int(CountsStyle::Plain) ? u"2/3"_s : u"2/3 (66,7%)"_s);
}

// Before the first scan the hints are empty: every cell is 0/0, complete in percent.
void TestStatistics::beforeFirstScan_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("cell");
    QTest::newRow("plain") << int(CountsStyle::Plain) << u"0/0"_s;
    QTest::newRow("percent") << int(CountsStyle::Percent) << u"0/0 (100%)"_s;
}

void TestStatistics::beforeFirstScan()
{
    QFETCH(int, style);
    QFETCH(QString, cell);
    Catalogue c = catalogue({QString(), QString()});
    c.setItems.last().hint.clear();
    const StatisticsTable table = statisticsTable(computeStatTotals(c, QStringList()), CountsStyle(style));
    for (const auto &row : table.cells) {
        for (const QString &text : row)
            QCOMPARE(text, cell);
    }
}

// The user group is counted with the class of the first program group, after the catalogue's.
void TestStatistics::userGroup()
{
    const QStringList mine
        = {u"Обычные: 1/1\rРедкие: 0/2\rУникальные: 1/1"_s, u"Обычные: 2/4\rРедкие: 0/0\rУникальные: 0/0"_s};
    const StatTotals totals = computeStatTotals(catalogue({}), mine);
    QCOMPARE(totals.accumulator(GroupClassProgram), (StatCounts{3, 5, 0, 2, 1, 1}));
    QCOMPARE(totals.accumulator(StatTotals::All), (StatCounts{5, 8, 0, 2, 1, 1}));
    const StatisticsTable table = statisticsTable(totals, CountsStyle::Plain);
    QCOMPARE(table.cells[3][2], u"4/8"_s);
    QCOMPARE(table.cells[3][0], u"0/0"_s);
}

void TestStatistics::titles()
{
    QCOMPARE(StatisticsTable::rowTitles(), (QStringList{u"Обычные"_s, u"Редкие"_s, u"Уникальные"_s, u"Всего"_s}));
    QCOMPARE(StatisticsTable::columnTitles(),
             (QStringList{u"Zenith Play"_s, u"Частные сеты"_s, u"Мои сеты"_s, u"Итог"_s}));
}

QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"

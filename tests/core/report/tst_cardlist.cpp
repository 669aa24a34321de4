/*
 * Checks how cards chosen for a report are gathered into groups by set or by game, written as text
 * lines and tab-separated lines, and counted. Report::cardsBySet pairs each set's list with the
 * found files, Report::listedCards keeps the cards of the chosen kind and rarities, and
 * CardList::grouped arranges them for textLines, cardCount and tsvLines. In the card names the
 * third field is the rarity (0 common, 1 rare, 2 unique, as the rows select them) and the fourth
 * is the game.
 */
#include "core/catalogue/catalogue.h"
#include "core/report/cardlist.h"
#include "core/report/reportbuilder.h"
#include "core/report/setcards.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Registering Grouping lets it serve as a column type in lists_data.
Q_DECLARE_METATYPE(CardList::Grouping)

// The list of missing (or owned) cards for shopping and trading: the report's cards gathered by
// set or by game, as text and as a table.
class TestCardList : public QObject
{
    Q_OBJECT

private slots:
    void lists_data();
    void lists();
    void tsvCells();

private:
    static Catalogue catalogue();
};

namespace {

// Only the file name after the folder matters, so A and D count as owned in every set that lists
// them.
const QStringList Found{u"/c/A_1_0_5.JPG"_s, u"/c/D_1_1_7.JPG"_s};

// Two sets; B is in both, the games are 5 (listed), 7 (listed), 9 (not listed) and NA.
const QList<QStringList> Sets{
    {u"Лес"_s, u"A_1_0_5.JPG=00000001"_s, u"B_2_1_5.JPG=00000002"_s, u"C_3_2_9.JPG=00000003"_s,
     u"E_4_0_NA.JPG=00000004"_s},
    {u"Море"_s, u"D_1_1_7.JPG=00000005"_s, u"F_2_0_7.JPG=00000006"_s, u"B_2_1_5.JPG=00000002"_s},
};

}  // namespace

Catalogue TestCardList::catalogue()
{
    Catalogue c;
    c.setLists = Sets;
    c.gameList = {u"5=Пятая игра"_s, u"7=Седьмая игра"_s, u"NA=Без игры"_s};
    return c;
}

void TestCardList::lists_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("rarities");
    QTest::addColumn<CardList::Grouping>("grouping");
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<int>("count");

    const auto bySet = CardList::Grouping::BySet;
    const auto byGame = CardList::Grouping::ByGame;
    // Лес lacks B, C and E and Море lacks F and B, so the count is 5 with B counted in both sets,
    // and each group ends with an empty line.
    QTest::newRow("missing by set") << int(ReportKind::Missing) << u"cru"_s << bySet
                                    << QStringList{u"Лес:"_s, u"B_2_1_5.JPG"_s, u"C_3_2_9.JPG"_s, u"E_4_0_NA.JPG"_s,
                                                   u""_s, u"Море:"_s, u"F_2_0_7.JPG"_s, u"B_2_1_5.JPG"_s, u""_s}
                                    << 5;
    // Grouped by game, B appears once, giving 4. Game 9 is absent from the game list and so goes
    // under the unknown-game heading.
    QTest::newRow("missing by game, a card of two sets once")
        << int(ReportKind::Missing) << u"cru"_s << byGame
        << QStringList{u"Пятая игра:"_s, u"B_2_1_5.JPG"_s, u""_s,          u"Неизвестная игра:"_s,
                       u"C_3_2_9.JPG"_s, u""_s,           u"NA:"_s,        u"E_4_0_NA.JPG"_s,
                       u""_s,            u"Седьмая игра:"_s, u"F_2_0_7.JPG"_s, u""_s}
        << 4;
    QTest::newRow("missing common by game") << int(ReportKind::Missing) << u"c"_s << byGame
                                            << QStringList{u"NA:"_s, u"E_4_0_NA.JPG"_s, u""_s, u"Седьмая игра:"_s,
                                                           u"F_2_0_7.JPG"_s, u""_s}
                                            << 2;
    // Only C has rarity 2, so Море, having nothing to list, gets no heading at all.
    QTest::newRow("missing unique, sets without any left out")
        << int(ReportKind::Missing) << u"u"_s << bySet << QStringList{u"Лес:"_s, u"C_3_2_9.JPG"_s, u""_s} << 1;
    QTest::newRow("owned by game") << int(ReportKind::Owned) << u"cru"_s << byGame
                                   << QStringList{u"Пятая игра:"_s, u"A_1_0_5.JPG"_s, u""_s, u"Седьмая игра:"_s,
                                                  u"D_1_1_7.JPG"_s, u""_s}
                                   << 2;
    // B is the only rare card missing and is listed in both sets.
    QTest::newRow("nothing missing of a rarity") << int(ReportKind::Missing) << u"r"_s << bySet
                                                 << QStringList{u"Лес:"_s, u"B_2_1_5.JPG"_s, u""_s, u"Море:"_s,
                                                                u"B_2_1_5.JPG"_s, u""_s}
                                                 << 2;
}

void TestCardList::lists()
{
    QFETCH(int, kind);
    QFETCH(QString, rarities);
    QFETCH(CardList::Grouping, grouping);
    QFETCH(QStringList, text);
    QFETCH(int, count);
    const Catalogue c = catalogue();
    ReportOptions options;
    options.kind = ReportKind(kind);
    options.common = rarities.contains(u'c');
    options.rare = rarities.contains(u'r');
    options.unique = rarities.contains(u'u');
    const QList<ReportSetEntry> entries{{u"Лес"_s}, {u"Море"_s}};
    // The sets are taken in the order of the entries.
    const QList<SetCards> listed = Report::listedCards(Report::cardsBySet(Sets, Found, entries), options);
    const QList<CardList::Group> groups = CardList::grouped(listed, c, grouping);
    QCOMPARE(CardList::textLines(groups), text);
    QCOMPARE(CardList::cardCount(groups), count);
    // CardList::missing must give the missing cards even when the options ask for owned ones, so
    // its result is compared with the same text.
    if (options.kind == ReportKind::Missing) {
        options.kind = ReportKind::Owned;
        QCOMPARE(CardList::textLines(CardList::grouped(CardList::missing(Sets, Found, entries, options), c, grouping)),
                 text);
    }
    const QStringList tsv = CardList::tsvLines(groups, u"set"_s);
    // There is one header line, the given column name followed by "name", and then one line per
    // card.
    QCOMPARE(tsv.size(), count + 1);
    QCOMPARE(tsv.first(), u"set\tname"_s);
}

void TestCardList::tsvCells()
{
    // A tab in a group name and each of the CR and LF in a card name become one space each, so
    // "B\r\n.JPG" comes out with two spaces. The empty group produces no line.
    const QList<CardList::Group> groups{{u"Сет\tс табуляцией"_s, {u"A_1_0_5.JPG"_s, u"B\r\n.JPG"_s}}, {u"Пусто"_s, {}}};
    QCOMPARE(CardList::tsvLines(groups, u"game"_s),
             (QStringList{u"game\tname"_s, u"Сет с табуляцией\tA_1_0_5.JPG"_s, u"Сет с табуляцией\tB  .JPG"_s}));
    QCOMPARE(CardList::textLines({}), QStringList{});
    // The count sums the cards of all groups, so the empty group adds nothing.
    QCOMPARE(CardList::cardCount(groups), 2);
}

QTEST_GUILESS_MAIN(TestCardList)
#include "tst_cardlist.moc"

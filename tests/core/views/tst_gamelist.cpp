#include "core/views/gamelist.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The entries of the game selection: the two special games first, the others sorted, the
// filter, and the game each entry stands for.
class TestGameList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void order();
    void filter_data();
    void filter();
    void gameIdOf_data();
    void gameIdOf();
    void withoutGameZero();

private:
    static QStringList gameList()
    {
        return {u"5=beta"_s,     u"0=Особые карты"_s, u"12=Гамма"_s,     u"NA=Без игры"_s,
                u"3=Alpha"_s,    u"9=alphabet"_s,     u"8=beta"_s,       u"20=Альфа и омега"_s,
                u"21=Ведьмак"_s, u"22=Скала"_s,       u"23=Metal Gear"_s};
    }
};

// The sort follows the user's locale; these tables are written for the C locale's order.
void TestGameList::initTestCase()
{
    QLocale::setDefault(QLocale::c());
}

void TestGameList::order()
{
    const GameChoices choices(gameList());
    // The name of "NA" is not shown; the two games named "beta" are both listed.
    QCOMPARE(choices.entries(),
             (QStringList{u"< NA >"_s, u"< Особые карты >"_s, u"Alpha"_s, u"alphabet"_s, u"beta"_s, u"beta"_s,
                          u"Metal Gear"_s, u"Альфа и омега"_s, u"Ведьмак"_s, u"Гамма"_s, u"Скала"_s}));
}

void TestGameList::filter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("none") << QString()
                          << QStringList{
                                 u"< NA >"_s, u"< Особые карты >"_s, u"Alpha"_s,         u"alphabet"_s, u"beta"_s,
                                 u"beta"_s,   u"Metal Gear"_s,       u"Альфа и омега"_s, u"Ведьмак"_s,  u"Гамма"_s,
                                 u"Скала"_s};
    // Capitals at the start of one name, small letters inside another: both, in sorted order.
    QTest::newRow("Cyrillic, case ignored") << u"АЛ"_s << QStringList{u"Альфа и омега"_s, u"Скала"_s};
    QTest::newRow("Latin, case ignored") << u"AL"_s << QStringList{u"Alpha"_s, u"alphabet"_s, u"Metal Gear"_s};
    QTest::newRow("inside only") << u"мм"_s << QStringList{u"Гамма"_s};
    QTest::newRow("Cyrillic capitals") << u"ОМЕГА"_s << QStringList{u"Альфа и омега"_s};
    QTest::newRow("special entries take part") << u"na"_s << QStringList{u"< NA >"_s};
    QTest::newRow("brackets") << u"< "_s << QStringList{u"< NA >"_s, u"< Особые карты >"_s};
    QTest::newRow("nothing") << u"xyz"_s << QStringList{};
}

void TestGameList::filter()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, entries);
    QCOMPARE(GameChoices(gameList()).filtered(filter), entries);
}

void TestGameList::gameIdOf_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("gameId");
    QTest::newRow("no game") << u"< NA >"_s << u"NA"_s;
    QTest::newRow("game 0") << u"< Особые карты >"_s << u"0"_s;
    QTest::newRow("a game") << u"Гамма"_s << u"12"_s;
    // Two games with one name: always the one listed first.
    QTest::newRow("two games with one name") << u"beta"_s << u"5"_s;
    QTest::newRow("exact text only") << u"Beta"_s << QString();
    QTest::newRow("empty list") << QString() << QString();
}

void TestGameList::gameIdOf()
{
    QFETCH(QString, entry);
    QFETCH(QString, gameId);
    QCOMPARE(GameChoices(gameList()).gameIdOf(entry), gameId);
}

void TestGameList::withoutGameZero()
{
    const GameChoices choices({u"NA=Без игры"_s, u"7=Zeta"_s});
    QCOMPARE(choices.entries(), (QStringList{u"< NA >"_s, u"Zeta"_s}));
    QCOMPARE(choices.gameIdOf(u"Zeta"_s), u"7"_s);
}

QTEST_GUILESS_MAIN(TestGameList)
#include "tst_gamelist.moc"

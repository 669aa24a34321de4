/*
 * Qt Test cases for the favourite collections. They load and save the collections file and expect
 * a byte-exact round trip, and they check that a missing or damaged file falls back to a default
 * or partial content. Other cases check how a session handles a damaged or write-protected file
 * and the list operations on one collection. The last cases check the card menu's enabled flags
 * and the game page link builder. Each data-driven slot takes its rows through QFETCH from the
 * matching _data method; fixtures come from the test data folder and outputs go to a
 * QTemporaryDir.
 */
#include "common/testsupport.h"
#include "core/catalogue/catalogue.h"
#include "core/collections/favorites.h"
#include "core/session/session.h"
#include "core/version.h"
#include "core/views/cardcommands.h"
#include "core/views/viewhistory.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Favorite.dat and the rules of the favourite collections.
class TestFavorites : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void missingFileGivesDefault();
    void namesWithoutCards();
    void damaged_data();
    void damaged();
    void damagedKeptAsideAtExit();
    void writeProtectedLeavesFile();
    void addRemoveClear();
    void move_data();
    void move();
    void addAllOfRarity_data();
    void addAllOfRarity();
    void cardMenu_data();
    void cardMenu();
    void gamePage_data();
    void gamePage();

private:
    // Joins the build-time PICTORA_TEST_DATA path, the collections subfolder and the given file
    // name.
    static QString fixture(const QString &name) { return QStringLiteral(PICTORA_TEST_DATA "/collections/") + name; }
    static Catalogue catalogue();
};

// The first string of each set list is the set name and the rest are card entries. In these tests
// the digit after the card letter is its rarity (1 rare, 2 unique) and the last number is its
// game, as the addAllOfRarity rows confirm.
Catalogue TestFavorites::catalogue()
{
    Catalogue c;
    c.setLists.append({u"Драконы"_s, u"DRAGON_A_0_17.JPG=00000001"_s, u"DRAGON_B_1_17.JPG=00000002"_s,
                       u"DRAGON_C_1_18.JPG=00000003"_s, u"DRAGON_D_2_18.JPG=00000004"_s});
    c.setLists.append({u"Духи"_s, u"SPIRIT_A_1_20.JPG=00000005"_s, u"SPIRIT_B_2_20.JPG=00000006"_s});
    return c;
}

// Each row names a fixture and the collections it must load to, in file order with their card
// lists.
void TestFavorites::roundTrip_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<FavoriteCollection>>("expected");
    QTest::newRow("two collections") << u"two.dat"_s
                                     << QList<FavoriteCollection>{
                                            {u"Избранное"_s, {u"CARD_1_0_17.JPG"_s, u"CARD_2_2_17.JPG"_s}},
                                            {u"Драконы"_s, {}}};
    QTest::newRow("1, A, 0") << u"one-named-a.dat"_s << QList<FavoriteCollection>{{u"A"_s, {}}};
}

// Saves what was loaded and compares raw bytes with the fixture, so save must reproduce the file's
// exact layout and encoding, not just equal content.
void TestFavorites::roundTrip()
{
    QFETCH(QString, file);
    QFETCH(QList<FavoriteCollection>, expected);
    Favorites favorites;
    QString error;
    QVERIFY2(favorites.load(fixture(file), &error), qPrintable(error));
    QCOMPARE(favorites.collections(), expected);
    QTemporaryDir dir;
    const QString out = dir.filePath(u"Favorite.dat"_s);
    QVERIFY(favorites.save(out, &error));
    QCOMPARE(TestSupport::readFile(out), TestSupport::readFile(fixture(file)));
}

// The card added first must be gone after load: a missing file counts as success and resets the
// contents to one empty collection named Избранное.
void TestFavorites::missingFileGivesDefault()
{
    QTemporaryDir dir;
    Favorites favorites;
    favorites.add(0, u"X_0_1.JPG"_s);
    QVERIFY(favorites.load(dir.filePath(u"Favorite.dat"_s)));
    QCOMPARE(favorites.collections(), (QList<FavoriteCollection>{{u"Избранное"_s, {}}}));
}

void TestFavorites::namesWithoutCards()
{
    // Names are kept as written; card names are upper-cased.
    Favorites favorites;
    // The lines are a collection count, then for each collection its name, a card count and that
    // many card names. Here that is 1 collection "мои" with 1 card, and only the card name is
    // upper-cased.
    QVERIFY(favorites.fromLines({u"1"_s, u"мои"_s, u"1"_s, u"card_1_0_17.jpg"_s}));
    QCOMPARE(favorites.name(0), u"мои"_s);
    QCOMPARE(favorites.cards(0), QStringList{u"CARD_1_0_17.JPG"_s});
}

// A failed load still keeps what it could read. A stream that does not decode gives the default
// collection, and counts running past the end keep the names and cards read so far.
void TestFavorites::damaged_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<FavoriteCollection>>("expected");
    QTest::newRow("bad stream") << u"bad-stream.dat"_s << QList<FavoriteCollection>{{u"Избранное"_s, {}}};
    QTest::newRow("names past the end") << u"counts-past-end.dat"_s
                                        << QList<FavoriteCollection>{{u"A"_s, {}}, {u"B"_s, {}}};
    QTest::newRow("cards past the end") << u"cards-past-end.dat"_s
                                        << QList<FavoriteCollection>{{u"A"_s, {u"X_0_1.JPG"_s}},
                                                                     {u"B"_s, {u"Y_1_1.JPG"_s}}};
}

// load returns false with a non-empty error but still fills collections(), so a caller gets both
// the warning and the partial data.
void TestFavorites::damaged()
{
    QFETCH(QString, file);
    QFETCH(QList<FavoriteCollection>, expected);
    Favorites favorites;
    QString error;
    QVERIFY(!favorites.load(fixture(file), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(favorites.collections(), expected);
}

// The session reports the damage when it opens and keeps the two collections it could read.
// saveAll then writes the edited collections to Favorite.dat and leaves the damaged bytes
// unchanged in Favorite.dat.bad. A later session opening the same folder sees no damage.
void TestFavorites::damagedKeptAsideAtExit()
{
    QTemporaryDir dir;
    const QByteArray bad = TestSupport::readFile(fixture(u"counts-past-end.dat"_s));
    QVERIFY(TestSupport::writeFile(dir.filePath(u"Favorite.dat"_s), bad));
    Session session;
    session.open(dir.path());
    QVERIFY(session.favoritesDamage().startsWith(u"Файл Favorite.dat поврежден"_s));
    QCOMPARE(session.favorites().count(), 2);
    // Changing collection 1 makes the rewritten file differ from the damaged one, so reading
    // Z_2_5.JPG back later proves that Favorite.dat was actually written.
    session.favorites().add(1, u"Z_2_5.JPG"_s);
    QVERIFY(session.saveAll().isEmpty());
    QCOMPARE(TestSupport::readFile(dir.filePath(u"Favorite.dat.bad"_s)), bad);
    Favorites again;
    QVERIFY(again.load(dir.filePath(u"Favorite.dat"_s)));
    QCOMPARE(again.cards(1), QStringList{u"Z_2_5.JPG"_s});
    // Reported once: the next start finds a sound file.
    Session next;
    next.open(dir.path());
    QVERIFY(next.favoritesDamage().isEmpty());
}

// With SaveRestrict=1 under [Setup] in Pictora.ini, saveAll reports no error yet leaves
// Favorite.dat byte-identical, even though collection 0 was cleared.
void TestFavorites::writeProtectedLeavesFile()
{
    QTemporaryDir dir;
    QVERIFY(
        TestSupport::writeFile(dir.filePath(u"Pictora.ini"_s), TestSupport::text({u"[Setup]"_s, u"SaveRestrict=1"_s})));
    const QByteArray two = TestSupport::readFile(fixture(u"two.dat"_s));
    QVERIFY(TestSupport::writeFile(dir.filePath(u"Favorite.dat"_s), two));
    Session session;
    session.open(dir.path());
    session.favorites().clear(0);
    QVERIFY(session.saveAll().isEmpty());
    QCOMPARE(TestSupport::readFile(dir.filePath(u"Favorite.dat"_s)), two);
}

// Adding a card already present still appends it, so the list is [A, B, A]. remove takes the first
// A and returns 0, leaving [B, A], and it returns -1 for a card that is not there. clampIndex maps
// 7 to 0 when there is one collection, and replace with an empty list restores the default
// collection.
void TestFavorites::addRemoveClear()
{
    Favorites favorites;
    favorites.add(0, u"A_0_1.JPG"_s);
    favorites.add(0, u"B_1_1.JPG"_s);
    favorites.add(0, u"A_0_1.JPG"_s);
    QVERIFY(favorites.contains(0, u"B_1_1.JPG"_s));
    QVERIFY(!favorites.contains(1, u"B_1_1.JPG"_s));
    QCOMPARE(favorites.remove(0, u"A_0_1.JPG"_s), 0);
    QCOMPARE(favorites.cards(0), (QStringList{u"B_1_1.JPG"_s, u"A_0_1.JPG"_s}));
    QCOMPARE(favorites.remove(0, u"C_0_1.JPG"_s), -1);
    favorites.clear(0);
    QVERIFY(favorites.cards(0).isEmpty());
    QCOMPARE(favorites.clampIndex(7), 0);
    favorites.replace({});
    QCOMPARE(favorites.name(0), u"Избранное"_s);
}

// The dragged card takes the target's position. A onto D gives B C D A, and D onto A gives D A B
// C. An empty target or an unknown card returns false and leaves the order as it was.
void TestFavorites::move_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first onto last") << u"A"_s << u"D"_s << true << QStringList{u"B"_s, u"C"_s, u"D"_s, u"A"_s};
    QTest::newRow("last onto first") << u"D"_s << u"A"_s << true << QStringList{u"D"_s, u"A"_s, u"B"_s, u"C"_s};
    QTest::newRow("missing target") << u"A"_s << u""_s << false << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    QTest::newRow("unknown card") << u"X"_s << u"B"_s << false << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s};
}

void TestFavorites::move()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(bool, moved);
    QFETCH(QStringList, expected);
    Favorites favorites;
    favorites.replace({{u"F"_s, {u"A"_s, u"B"_s, u"C"_s, u"D"_s}}});
    QCOMPARE(favorites.move(0, dragged, target), moved);
    QCOMPARE(favorites.cards(0), expected);
}

// Columns are the rarity, the sets searched, the collection before, the number added and the
// collection after. For rarity 1 over both sets the candidates are DRAGON_B, DRAGON_C and
// SPIRIT_A. DRAGON_C is not owned, so 2 are added in catalogue order. Cards already present are
// not added again, and their order stays.
void TestFavorites::addAllOfRarity_data()
{
    QTest::addColumn<quint8>("rarity");
    QTest::addColumn<QStringList>("sets");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("added");
    QTest::addColumn<QStringList>("after");
    const QStringList none;
    QTest::newRow("rare of a group") << quint8(1) << QStringList{u"Драконы"_s, u"Духи"_s} << none << 2
                                     << QStringList{u"DRAGON_B_1_17.JPG"_s, u"SPIRIT_A_1_20.JPG"_s};
    QTest::newRow("unique of a set") << quint8(2) << QStringList{u"Драконы"_s} << none << 1
                                     << QStringList{u"DRAGON_D_2_18.JPG"_s};
    QTest::newRow("all already there") << quint8(1) << QStringList{u"Драконы"_s, u"Духи"_s}
                                       << QStringList{u"SPIRIT_A_1_20.JPG"_s, u"DRAGON_B_1_17.JPG"_s} << 0
                                       << QStringList{u"SPIRIT_A_1_20.JPG"_s, u"DRAGON_B_1_17.JPG"_s};
    QTest::newRow("none owned") << quint8(2) << QStringList{u"Духи"_s} << none << 0 << none;
}

void TestFavorites::addAllOfRarity()
{
    QFETCH(quint8, rarity);
    QFETCH(QStringList, sets);
    QFETCH(QStringList, before);
    QFETCH(int, added);
    QFETCH(QStringList, after);
    Favorites favorites;
    favorites.replace({{u"F"_s, before}});
    // Owned: everything of the dragons but the rare of game 18, and the rare spirit, in any case.
    const QStringList owned{u"dragon_a_0_17.jpg"_s, u"DRAGON_B_1_17.JPG"_s, u"DRAGON_D_2_18.JPG"_s,
                            u"Spirit_A_1_20.jpg"_s};
    // Ownership is matched without regard to case: "Spirit_A_1_20.jpg" counts as owned, and the
    // collection receives the upper-case catalogue name.
    QCOMPARE(favorites.addAllOfRarity(0, rarity, sets, catalogue(), owned), added);
    QCOMPARE(favorites.cards(0), after);
}

// The columns are the view kind, whether the card is owned, the card's game and the game a game
// view shows. In a game view, "all from game" is off only when the card's game equals the shown
// game. "Go to set" is off in the set view. A game of "0", "NA" or empty turns off the game page.
// "Add to shown" is on only for owned cards outside the collection view, and collection entries
// appear only in the collection view.
void TestFavorites::cardMenu_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("owned");
    QTest::addColumn<QString>("cardGame");
    QTest::addColumn<QString>("shownGame");
    // all from game, go to set, game page, add to shown, collection entries shown
    QTest::addColumn<QList<bool>>("expected");
    QTest::newRow("set, owned") << int(ViewSet) << true << u"17"_s << u""_s
                                << QList<bool>{true, false, true, true, false};
    QTest::newRow("game 17, its card") << int(ViewGame) << true << u"17"_s << u"17"_s
                                       << QList<bool>{false, true, true, true, false};
    QTest::newRow("game view, other game")
        << int(ViewGame) << true << u"18"_s << u"17"_s << QList<bool>{true, true, true, true, false};
    QTest::newRow("collection, owned") << int(ViewCollection) << true << u"17"_s << u""_s
                                       << QList<bool>{true, true, true, false, true};
    QTest::newRow("collection, missing") << int(ViewCollection) << false << u""_s << u""_s
                                         << QList<bool>{true, true, false, false, true};
    QTest::newRow("set, missing") << int(ViewSet) << false << u""_s << u""_s
                                  << QList<bool>{true, false, false, false, false};
    QTest::newRow("game 0") << int(ViewSet) << true << u"0"_s << u""_s << QList<bool>{true, false, false, true, false};
    QTest::newRow("game NA") << int(ViewSet) << true << u"NA"_s << u""_s
                             << QList<bool>{true, false, false, true, false};
}

void TestFavorites::cardMenu()
{
    QFETCH(int, kind);
    QFETCH(bool, owned);
    QFETCH(QString, cardGame);
    QFETCH(QString, shownGame);
    QFETCH(QList<bool>, expected);
    const CardMenuState state = cardMenuState(kind, owned, cardGame, shownGame);
    QCOMPARE((QList<bool>{state.allFromGameEnabled, state.goToSetEnabled, state.gamePageEnabled, state.addToShown,
                          state.collectionEntriesShown}),
             expected);
}

void TestFavorites::gamePage_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("url");
    QTest::newRow("digits") << u"https://site.example/"_s << u"17"_s << u"https://site.example/games/17"_s;
    QTest::newRow("http") << u"http://site.example"_s << u"102"_s << u"http://site.example/games/102"_s;
    QTest::newRow("zero") << u"http://site.example"_s << u"0"_s << QString();
    QTest::newRow("letters") << u"http://site.example"_s << u"1a"_s << QString();
    QTest::newRow("not web") << u"file:///etc"_s << u"17"_s << QString();
    QTest::newRow("build setting") << QString() << u"5"_s << QString::fromUtf16(CardSiteUrl) + u"/games/5"_s;
}

void TestFavorites::gamePage()
{
    QFETCH(QString, site);
    QFETCH(QString, id);
    QFETCH(QString, url);
    // A null or invalid QUrl prints as an empty string, which is what the rows expecting QString()
    // rely on.
    QCOMPARE(gamePageUrl(id, site).toString(), url);
}

QTEST_GUILESS_MAIN(TestFavorites)
#include "tst_favorites.moc"

/*
 * Drives the catalogue loader through whole archives built in memory or written to a temporary
 * folder, then checks the catalogue it fills or the message with which it refuses. The fixture
 * archive feeds the grammar test and is varied member by member for the failure rows. The helpers
 * that build archives with many sets feed the size-budget rows and the fuzz seeds. Every refusal
 * goes through the refusal helpers, which load a file on disk with a fresh loader. The last two
 * tests go through Session, which finds the database inside an opened folder and merges its ini
 * settings into the catalogue.
 */
#include "common/testsupport.h"
#include "core/catalogue/catalogueloader.h"
#include "core/files/zipbuilder.h"
#include "core/session/session.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;
using TestSupport::Members;
using TestSupport::text;

namespace {
// Every refusal message is expected to start with this text, whatever the cause; tests then look
// for a cause-specific word after it.
const QString LoadError = u"Ошибка загрузки базы данных Pictora.zip."_s;
}

// The card database grammar on a small fixture archive, and its failures.
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void grammar();
    void cardLines_data();
    void cardLines();
    void versionFromComment_data();
    void versionFromComment();
    void failures_data();
    void failures();
    void setListWithoutEnd_data();
    void setListWithoutEnd();
    void budget_data();
    void budget();
    void sharedSetMember();
    void fuzzSeeds_data();
    void fuzzSeeds();
    void sessionMissingDatabase();
    void sessionExpandedStates();

private:
    // failures_data edits this list by position (index 2 is User.BMP, 3 the set list, 7 S4.txt),
    // so reordering members breaks those rows.
    static Members fixture();
    static QByteArray endlessSetList();
    static QByteArray oneMemberManySets(const QByteArray &member, int sets);
    // Returns an empty string when the archive could not be written, which callers check before
    // loading.
    QString writeFixture(const QString &name, const Members &members, const QString &comment = u"12"_s);
    // Writes the bytes to one fixed file name in m_dir, so each call replaces the previous
    // archive.
    QString refusal(const QByteArray &archive, Catalogue &catalogue);
    static QString refusal(const QString &path, Catalogue &catalogue);
    // Shared by every test of this class; fixtures written under the same name overwrite each
    // other.
    QTemporaryDir m_dir;
};

Members TestCatalogue::fixture()
{
    return {
        {u"A.bmp"_s, TestSupport::bitmap()},
        {u"readme.txt"_s, text({u"not a set"_s})},
        {u"User.BMP"_s, TestSupport::bitmap()},
        {u"!!!Sets!!!.txt"_s,
         text({u"; the groups"_s,
               u"1 Action games"_s,
               u"S12=Set twelve ; old"_s,
               u"  S2 = Two  "_s,
               u"SETUP"_s,
               u"icon=a"_s,
               u"LINKCAPTION=Сайт"_s,
               u"LINK=https://zenithplay.example/"_s,
               u"class=ZP"_s,
               u"END"_s,
               u""_s,
               u"Arcade"_s,
               u"S3=Три"_s,
               u"end"_s,
               u"3 Plain"_s,
               u"S4=Four"_s,
               u"SETUP"_s,
               u"CLASS=zp"_s,
               u"LINK=only a link"_s,
               u"END"_s,
               u"4 Private"_s,
               u"SETUP"_s,
               u"CLASS=Private"_s,
               u"ICON=nothing"_s})},
        {u"S12.txt"_s,
         text({u"ab_1_0_12.jpg=0000ABCD"_s, u"; ab_9_0_12.jpg=00000000"_s, u""_s, u"ЖУК_2_1_NA.JPG=--------"_s,
               u"  CD_3_2_5.JPG=12345678   "_s})},
        {u"S2 .txt"_s, text({u"X_1_0_1.JPG=00000001"_s})},
        {u"S3.TXT"_s, text({})},
        {u"S4.txt"_s, text({u"Y_1_0_1.JPG=00000002"_s})},
        {u"!!!GameList!!!.txt"_s, text({u"12=Игра двенадцать ; comment"_s, u"NA=Без игры"_s, u""_s, u"0=Особые"_s})},
        {u"!!!RSS!!!.txt"_s,
         text({u"channel1=Новости"_s, u"LINK1=https://zenithplay.example/a.rss"_s, u"OPENSPLITTER1=1"_s,
               u"CHANNEL2=Без ссылки"_s, u"CHANNEL3=Третья"_s, u"LINK3=https://zenithplay.example/c.rss"_s})},
    };
}

// A group line and nothing after it, and a member named ".txt".
QByteArray TestCatalogue::endlessSetList()
{
    // The set list opens a group but never reaches END, so a loader that kept reading empty set
    // lines would each time look up the member ".txt", which exists here.
    return ZipBuilder::build({{"!!!Sets!!!.txt", text({u"1 Group"_s})}, {".txt", QByteArray()}});
}

// One group whose sets all name the same member.
QByteArray TestCatalogue::oneMemberManySets(const QByteArray &member, int sets)
{
    // Every set line uses the key S, so all the sets resolve to the single member S.txt; with sets
    // at 50, one member is named fifty times.
    QStringList setList{u"1 Group"_s};
    for (int i = 1; i <= sets; ++i)
        setList.append(u"S=Set %1"_s.arg(i));
    setList.append(u"END"_s);
    return ZipBuilder::build(
        {{"!!!Sets!!!.txt", text(setList)}, {"S.txt", member}, {"!!!GameList!!!.txt", text({u"1=Game"_s})}});
}

QString TestCatalogue::writeFixture(const QString &name, const Members &members, const QString &comment)
{
    const QString path = m_dir.filePath(name);
    // writeZip stores comment as the archive comment, which the loader reads as the database
    // version.
    if (!TestSupport::writeZip(path, members, comment))
        return {};
    return path;
}

// Why the loader refused the archive at path, or nothing when it loaded it.
QString TestCatalogue::refusal(const QString &path, Catalogue &catalogue)
{
    CatalogueLoader loader;
    // A fresh loader per call, so no error text carries over between archives.
    return loader.load(path, catalogue) ? QString() : loader.errorString();
}

QString TestCatalogue::refusal(const QByteArray &archive, Catalogue &catalogue)
{
    const QString path = m_dir.filePath(u"refused.zip"_s);
    // This text does not start with LoadError, so a failed write fails the caller's check instead
    // of passing silently.
    if (!TestSupport::writeFile(path, archive))
        return u"not written"_s;
    return refusal(path, catalogue);
}

void TestCatalogue::grammar()
{
    const QString path = writeFixture(u"grammar.zip"_s, fixture());
    QVERIFY(!path.isEmpty());
    Catalogue catalogue;
    CatalogueLoader loader;
    QVERIFY2(loader.load(path, catalogue), qPrintable(loader.errorString()));

    // Comes from the default archive comment "12" that writeFixture stores.
    QCOMPARE(catalogue.databaseVersion, 12);
    // Only the two bitmaps give icons, upper-cased and without extension; readme.txt is passed
    // over.
    QCOMPARE(catalogue.iconNames, (QStringList{u"A"_s, u"USER"_s}));
    QCOMPARE(catalogue.groupIcons.size(), 2);
    QCOMPARE(qAlpha(catalogue.groupIcons.first().pixel(0, 0)), 0);  // magenta is transparent
    QCOMPARE(qAlpha(catalogue.groupIcons.first().pixel(1, 1)), 255);
    // The icon named USER is at index 1 of iconNames.
    QCOMPARE(catalogue.userIconIndex, 1);

    QCOMPARE(catalogue.groups.size(), 4);
    const QStringList captions{u"Action games"_s, u"Arcade"_s, u"Plain"_s, u"Private"_s};
    for (int g = 0; g < 4; ++g)
        QCOMPARE(catalogue.groups.at(g).caption, captions.at(g));
    QCOMPARE(catalogue.groups.at(0).iconIndex, 0);
    QCOMPARE(catalogue.groups.at(1).iconIndex, -1);
    // The group "Private" has "ICON=nothing" in its SETUP block yet keeps -1, as does "Arcade",
    // which has no SETUP at all.
    QCOMPARE(catalogue.groups.at(3).iconIndex, -1);
    // Only the first group pairs LINKCAPTION with LINK; the third group's lone LINK gives an empty
    // entry.
    QCOMPARE(catalogue.groupLinks, (QStringList{u"Сайт=https://zenithplay.example/"_s, u""_s, u""_s, u""_s}));
    QCOMPARE(catalogue.groupClasses, (QList<int>{0, 1, 1, 1}));
    // The first group holds S12 and S2, the first two sets; the last group names no set and holds
    // none.
    QCOMPARE(catalogue.groups.at(0).setIndexes, (QList<int>{0, 1}));
    QCOMPARE(catalogue.groups.at(3).setIndexes, QList<int>{});

    QCOMPARE(catalogue.setLists.size(), 4);
    // Each set list is the caption with its comment stripped, then the member's card lines
    // upper-cased, trimmed, with blank and ';' lines dropped.
    QCOMPARE(catalogue.setLists.at(0),
             (QStringList{u"Set twelve"_s, u"AB_1_0_12.JPG=0000ABCD"_s, u"ЖУК_2_1_NA.JPG=--------"_s,
                          u"CD_3_2_5.JPG=12345678"_s}));
    // The key is taken as it stands before "=", spaces and all.
    QCOMPARE(catalogue.setLists.at(1), (QStringList{u" Two"_s, u"X_1_0_1.JPG=00000001"_s}));
    // S3.TXT is empty, so its set list is the caption alone.
    QCOMPARE(catalogue.setLists.at(2), QStringList{u"Три"_s});
    QCOMPARE(catalogue.setItems.size(), 4);
    // Cards over the four sets: 3 in S12 plus 1 in S2, 0 in S3 and 1 in S4, giving 5.
    QCOMPARE(catalogue.cardCount(), 5);

    QCOMPARE(catalogue.gameList, (QStringList{u"12=Игра двенадцать"_s, u"NA=Без игры"_s, u"0=Особые"_s}));
    QCOMPARE(catalogue.gameName(u"NA"_s), u"Без игры"_s);
    // Channel 2 has no link and is dropped; channel 3 has a link and is still not expected.
    QCOMPARE(catalogue.rssChannels, QStringList{u"1=https://zenithplay.example/a.rss"_s});
    QCOMPARE(catalogue.rssCaptions, QStringList{u"Новости"_s});
}

// A set member's bytes as they come: any line ends, Windows-1251 letters of either case, blanks,
// comments, and dots after the "=".
void TestCatalogue::cardLines_data()
{
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<QStringList>("cards");
    QTest::newRow("LF, CR and CR LF ends")
        << QByteArray("a_1_0_1.jpg=1\nb_1_0_2.jpg=2\rc_1_0_3.jpg=3\r\nd_1_0_4.jpg=4")
        << QStringList{u"A_1_0_1.JPG=1"_s, u"B_1_0_2.JPG=2"_s, u"C_1_0_3.JPG=3"_s, u"D_1_0_4.JPG=4"_s};
    // Blank lines of every end are dropped and a card line with no "=" is kept as it is.
    QTest::newRow("empty lines of every end") << QByteArray("\r\n\n\r\r\nx_1_0_1.jpg\n\n")
                                              << QStringList{u"X_1_0_1.JPG"_s};
    QTest::newRow("Windows-1251 lower case") << QByteArray("\xe6\xf3\xea\xb8_1_0_1.jpg=abc\r\n")
                                             << QStringList{u"ЖУКЁ_1_0_1.JPG=ABC"_s};
    // Leading blanks and tabs, text after ';' and the control bytes 0x01 and 0x02 are expected to
    // vanish from the card line.
    QTest::newRow("blanks, tabs and comments")
        << QByteArray("\t x_1_0_1.jpg=1 \t;c\r\n;only a comment\r\n \x01y_1_0_2.jpg\x02\r\n")
        << QStringList{u"X_1_0_1.JPG=1"_s, u"Y_1_0_2.JPG"_s};
    QTest::newRow("dots in the name and after =") << QByteArray("x.y_1_0_1.jpg=..\r\nz_1_0_2.jpg=a..b:c/d\r\n")
                                                  << QStringList{u"X.Y_1_0_1.JPG=.."_s, u"Z_1_0_2.JPG=A..B:C/D"_s};
}

void TestCatalogue::cardLines()
{
    QFETCH(QByteArray, member);
    QFETCH(QStringList, cards);
    const QString path = writeFixture(u"cardlines.zip"_s,
                                      {{u"!!!Sets!!!.txt"_s, text({u"1 Group"_s, u"S1=One"_s, u"END"_s})},
                                       {u"S1.txt"_s, member},
                                       {u"!!!GameList!!!.txt"_s, text({u"1=Game"_s})}});
    Catalogue catalogue;
    CatalogueLoader loader;
    QVERIFY2(loader.load(path, catalogue), qPrintable(loader.errorString()));
    QCOMPARE(catalogue.setLists.size(), 1);
    // The set list is the caption "One" followed by the cards, so the rows compare only the cards.
    QCOMPARE(catalogue.setLists.first(), QStringList{u"One"_s} + cards);
}

void TestCatalogue::versionFromComment_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<int>("version");
    QTest::newRow("number") << u"12"_s << 12;
    QTest::newRow("empty") << u""_s << 0;
    QTest::newRow("text") << u"version 3"_s << 0;
    // The comment is read as a decimal number; anything else gives version 0, as "1F" shows.
    QTest::newRow("hex is not decimal") << u"1F"_s << 0;
}

void TestCatalogue::versionFromComment()
{
    QFETCH(QString, comment);
    QFETCH(int, version);
    const QString path = writeFixture(u"version.zip"_s, {{u"x.txt"_s, "x"}}, comment);
    QCOMPARE(CatalogueLoader::readDatabaseVersion(path), version);
}

void TestCatalogue::failures_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<int>("setsBuilt");

    // Each call writes the same failure.zip and reads its bytes back, so a row holds a snapshot of
    // the archive as it was then.
    auto zipped = [this](const Members &members) {
        const QString path = writeFixture(u"failure.zip"_s, members);
        return TestSupport::readFile(path);
    };
    auto without = [](const QString &name) {
        Members members = fixture();
        members.removeIf([&](const auto &m) { return m.first == name; });
        return members;
    };
    const QByteArray good = zipped(fixture());

    // The setsBuilt column is how many sets the catalogue holds when the loader stops, which shows
    // how far it got.
    QTest::newRow("no sets member") << zipped(without(u"!!!Sets!!!.txt"_s)) << 0;
    // S4 is the fourth set, so the first three are built before the loader misses its member.
    QTest::newRow("missing set member") << zipped(without(u"S4.txt"_s)) << 3;
    // All four sets are built; the game list is only looked for after them.
    QTest::newRow("no game list") << zipped(without(u"!!!GameList!!!.txt"_s)) << 4;
    Members badBitmap = fixture();
    badBitmap[2].second = "not a bitmap";
    // Zero sets: the bitmaps are read, and fail, before any set.
    QTest::newRow("bad bitmap") << zipped(badBitmap) << 0;
    Members noEnd = fixture();
    noEnd[3].second = text({u"1 Group"_s, u"S4=Four"_s});
    QTest::newRow("last group without END") << zipped(noEnd) << 1;
    // A card name is a file name in the card's own folder, never a path.
    const QStringList escaping{u"../../ESCAPED_9_0_101.JPG=0000ABCD"_s,
                               u"..\\..\\ESCAPED_9_0_101.JPG=0000ABCD"_s,
                               u"SUB/X_1_0_1.JPG=00000001"_s,
                               u"SUB\\X_1_0_1.JPG=00000001"_s,
                               u"C:X_1_0_1.JPG=00000001"_s,
                               u"C:\\X_1_0_1.JPG=00000001"_s,
                               u"X..Y_1_0_1.JPG=00000001"_s,
                               u"..=00000001"_s};
    // Each row replaces S4.txt with a good card line followed by one escaping line; the three
    // earlier sets are built before S4 is refused.
    for (const QString &line : escaping) {
        Members members = fixture();
        members[7].second = text({u"Y_1_0_1.JPG=00000002"_s, line});
        QTest::newRow(qPrintable(u"card name "_s + line)) << zipped(members) << 3;
    }
    QByteArray crc = good;
    QVERIFY(TestSupport::corruptCrc(crc, u"S12.txt"_s));
    QTest::newRow("member CRC damaged") << crc << 0;
    // Half of a good archive, cut at the byte midpoint.
    QTest::newRow("truncated archive") << good.left(good.size() / 2) << 0;
    QTest::newRow("not a zip") << QByteArray("This is not a ZIP archive at all.") << 0;
    QTest::newRow("empty file") << QByteArray() << 0;
}

void TestCatalogue::failures()
{
    QFETCH(QByteArray, archive);
    QFETCH(int, setsBuilt);
    Catalogue catalogue;
    const QString error = refusal(archive, catalogue);
    QVERIFY2(error.startsWith(LoadError), qPrintable(error));
    QCOMPARE(catalogue.setLists.size(), setsBuilt);
}

// A set list that runs out inside a group's set lines ends that group; it must not read the empty
// text past its end as a set line again and again, even when a member ".txt" exists.
void TestCatalogue::setListWithoutEnd_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<int>("setsBuilt");
    QTest::newRow("no END, member .txt") << endlessSetList() << 0;
    QTest::newRow("set line, no END, member .txt")
        << ZipBuilder::build({{"!!!Sets!!!.txt", text({u"1 Group"_s, u"S1=One"_s})},
                              {"S1.txt", text({u"X_1_0_1.JPG=00000001"_s})},
                              {".txt", text({u"X_1_0_2.JPG=00000002"_s})},
                              {"!!!GameList!!!.txt", text({u"1=Game"_s})}})
        << 1;
}

void TestCatalogue::setListWithoutEnd()
{
    QFETCH(QByteArray, archive);
    QFETCH(int, setsBuilt);
    Catalogue catalogue;
    const QString error = refusal(archive, catalogue);
    QVERIFY2(error.startsWith(LoadError), qPrintable(error));
    // The message is expected to name the missing END.
    QVERIFY2(error.contains(u"END"_s), qPrintable(error));
    QCOMPARE(catalogue.setLists.size(), setsBuilt);
}

// Small archives that would build gigabytes: the loader counts what it builds, over the whole
// database, and refuses before it gets there.
void TestCatalogue::budget_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<int>("setsBelow");
    const QByteArray cardLine("X_1_0_1.JPG=0\r\n");
    // Fifty sets naming one member of 50,000 card lines would build 2.5 million card lines; the
    // loader must refuse before the fiftieth set.
    QTest::newRow("50 000 card lines named by 50 sets") << oneMemberManySets(cardLine.repeated(50000), 50) << 50;
    // Each comment line is 1000 bytes: ';', 997 letters and CR LF; 6 * 1024 of them make about 6
    // MB that give no cards at all, so the budget counts what is read, not only cards.
    const QByteArray commentLine = ';' + QByteArray(997, 'C') + "\r\n";
    QTest::newRow("6 MB of comments named by 50 sets") << oneMemberManySets(commentLine.repeated(6 * 1024), 50) << 50;
    // A card line is 15 bytes, so 60 MB gives 62,914,560 / 15 = 4,194,304 lines; refusal must come
    // before even one set is kept.
    QTest::newRow("60 MB member named by 50 sets")
        << oneMemberManySets(cardLine.repeated(60 * 1024 * 1024 / cardLine.size()), 50) << 1;
    // 3,000,000 CR LF pairs make a 6 MB set list of only empty lines, refused before any set is
    // built.
    QTest::newRow("set list of 3 million empty lines") << ZipBuilder::build(
        {{"!!!Sets!!!.txt", QByteArray("\r\n").repeated(3000000)}, {"!!!GameList!!!.txt", text({u"1=Game"_s})}})
                                                       << 1;
}

void TestCatalogue::budget()
{
    QFETCH(QByteArray, archive);
    QFETCH(int, setsBelow);
    Catalogue catalogue;
    const QString error = refusal(archive, catalogue);
    QVERIFY2(error.startsWith(LoadError), qPrintable(error));
    QVERIFY2(error.contains(u"слишком велика"_s), qPrintable(error));
    // The strict inequality means the loader refused before building as many sets as the archive
    // asked for.
    QVERIFY(catalogue.setLists.size() < setsBelow);
}

// A member that several sets name is read once and gives each of them its cards.
void TestCatalogue::sharedSetMember()
{
    const QString path = m_dir.filePath(u"shared.zip"_s);
    QVERIFY(
        TestSupport::writeFile(path, oneMemberManySets(text({u"x_1_0_1.jpg=0000abcd ; c"_s, u"Y_2_0_2.JPG"_s}), 3)));
    Catalogue catalogue;
    CatalogueLoader loader;
    QVERIFY2(loader.load(path, catalogue), qPrintable(loader.errorString()));
    QCOMPARE(catalogue.setLists.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(catalogue.setLists.at(i),
                 (QStringList{u"Set %1"_s.arg(i + 1), u"X_1_0_1.JPG=0000ABCD"_s, u"Y_2_0_2.JPG"_s}));
}

// The archives above that once hung or exhausted memory are seeds of the catalogue fuzz corpus.
// PICTORA_WRITE_FUZZ_SEEDS=<corpus folder> writes them anew; every run checks the stored ones.
void TestCatalogue::fuzzSeeds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("archive");
    const QByteArray cardLine("X_1_0_1.JPG=0\r\n");
    QTest::newRow("set list without END") << u"setlist-without-end.zip"_s << endlessSetList();
    QTest::newRow("60 MB member named by 50 sets")
        << u"one-member-fifty-sets.zip"_s
        << oneMemberManySets(cardLine.repeated(60 * 1024 * 1024 / cardLine.size()), 50);
    QTest::newRow("set list of empty lines")
        << u"empty-line-set-list.zip"_s
        << ZipBuilder::build(
               {{"!!!Sets!!!.txt", QByteArray("\r\n").repeated(3000000)}, {"!!!GameList!!!.txt", text({u"1=Game"_s})}});
}

void TestCatalogue::fuzzSeeds()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, archive);
    // PICTORA_FUZZ_CORPUS is a compile-time definition; the stored seeds are read from its
    // catalogueloader folder.
    const QString corpus = QDir(QStringLiteral(PICTORA_FUZZ_CORPUS)).filePath(u"catalogueloader"_s);
    const QString target = qEnvironmentVariableIsSet("PICTORA_WRITE_FUZZ_SEEDS")
        ? QDir(qEnvironmentVariable("PICTORA_WRITE_FUZZ_SEEDS")).filePath(u"catalogue"_s)
        : QString();
    // With the variable set, the freshly built archive is written into a catalogue folder under
    // the given path before the stored copy is checked.
    if (!target.isEmpty()) {
        QVERIFY(QDir().mkpath(target));
        QVERIFY(TestSupport::writeFile(QDir(target).filePath(file), archive));
    }
    const QString path = QDir(corpus).filePath(file);
    // Each run requires the seed to be stored in the corpus and refuses it like its in-memory
    // twin.
    QVERIFY2(QFile::exists(path), qPrintable(path));
    Catalogue catalogue;
    const QString error = refusal(path, catalogue);
    QVERIFY2(error.startsWith(LoadError), qPrintable(error));
}

void TestCatalogue::sessionMissingDatabase()
{
    QTemporaryDir dir;
    Session session;
    // The temporary folder holds no database, so nothing can be loaded from it.
    session.open(dir.path());
    QVERIFY(!session.databasePresent());
    QCOMPARE(session.databaseVersion(), 0);
    const auto result = session.loadCatalogue();
    QCOMPARE(result.status, Session::CatalogueResult::Missing);
    QCOMPARE(result.error, u"Не найдена база данных (Pictora.zip)."_s);
    // Without a database the catalogue still holds three entries of class 2 with empty links.
    QCOMPARE(session.catalogue().groupClasses, (QList<int>{2, 2, 2}));
    QCOMPARE(session.catalogue().groupLinks, (QStringList{u""_s, u""_s, u""_s}));
}

void TestCatalogue::sessionExpandedStates()
{
    QTemporaryDir dir;
    // Archive comment "7" gives database version 7 and the version text "1.6.7".
    QVERIFY(TestSupport::writeZip(dir.filePath(u"Pictora.zip"_s), fixture(), u"7"_s));
    // NavBar1=0 is expected to collapse the group at index 1, while the unreadable navbar3 value
    // leaves index 3 expanded.
    QVERIFY(TestSupport::writeFile(dir.filePath(u"Pictora.ini"_s),
                                   text({u"[NavBar]"_s, u"NavBar1=0"_s, u"navbar3=garbage"_s})));
    Session session;
    session.open(dir.path());
    QCOMPARE(session.databaseVersion(), 7);
    QCOMPARE(session.versionText(), u"1.6.7"_s);
    QCOMPARE(session.loadCatalogue().status, Session::CatalogueResult::Loaded);
    const Catalogue &catalogue = session.catalogue();
    QCOMPARE(catalogue.groups.size(), 4);
    QCOMPARE(catalogue.groups.at(0).expanded, true);
    QCOMPARE(catalogue.groups.at(1).expanded, false);
    QCOMPARE(catalogue.groups.at(3).expanded, true);
    QCOMPARE(catalogue.groups.at(2).componentName, u"GroupStandart2"_s);
    // The four groups read from the database come first, then the same three class-2 entries the
    // missing-database case shows.
    QCOMPARE(catalogue.groupClasses, (QList<int>{0, 1, 1, 1, 2, 2, 2}));
    QCOMPARE(catalogue.groupLinks.size(), 7);
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"

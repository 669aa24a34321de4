#include "scanfixture.h"

#include "core/files/recordcontainer.h"
#include "core/scan/fileresolver.h"

#include <QtEndian>
#include <QtTest>

using namespace ScanFixture;

// The scan cache and the finding of cached files on disk: what is written, read back and kept.
class TestScanCache : public QObject
{
    Q_OBJECT

private slots:
    void cacheRoundTrip();
    void cacheBytes();
    void cacheUnknownSet();
    void cacheEntryWithoutHint();
    void cacheIconOutOfRange();
    void cacheCaptions_data();
    void cacheCaptions();
    void cacheLayouts_data();
    void cacheLayouts();
    void damagedCache_data();
    void damagedCache();
    void unreadableCache();
    void damagedKeptAsideNumbered();
    void folderChanged();
    void writeFailures_data();
    void writeFailures();
    void resolver_data();
    void resolver();
    void resolverFollowsDisk();
    void namesOutsideCodePage();
    void findFoundCard_data();
    void findFoundCard();
};

void TestScanCache::cacheRoundTrip()
{
    Fixture f({OneSet, {u"Other"_s, u"W_3_2_5.JPG"_s}});
    f.card(u"A/X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.card(u"W_3_2_5.JPG"_s, u"W_3_2_5.JPG"_s);
    f.scan();
    const QStringList found = f.session->scanResults().foundCards();
    const QList<SetItemState> items = f.session->catalogue().setItems;
    f.session->saveAll();

    Session &again = f.open();
    const ScanOutcome outcome = f.scan(ScanMode::Full, CacheUse::Load);
    QCOMPARE(outcome.status, ScanOutcome::FromCache);
    QCOMPARE(again.scanResults().foundCards(), found);
    QCOMPARE(again.catalogue().setItems.at(0).hint, items.at(0).hint);
    QCOMPARE(again.catalogue().setItems.at(1).imageIndex, 3);
    QCOMPARE(again.ownedCounts(), (RarityCounts{1, 0, 1}));
    QCOMPARE(again.totalCounts(), (RarityCounts{2, 1, 1}));
    // The cached upper-case path still finds the file as it is on disk.
    FileResolver resolver;
    QCOMPARE(resolver.resolve(again.scanResults().foundCards().first()), f.root + u"W_3_2_5.JPG"_s);
}

void TestScanCache::writeFailures_data()
{
    // A folder where the file should be makes its write fail even for root, as a read-only
    // program folder does for a user.
    QTest::addColumn<QString>("blocked");
    QTest::addRow("Cards.dat") << u"Cards.dat"_s;
    QTest::addRow("Pictora.ini") << u"Pictora.ini"_s;
    QTest::addRow("Log.txt") << u"Log.txt"_s;
}

void TestScanCache::writeFailures()
{
    QFETCH(QString, blocked);
    Fixture f({OneSet}, {u"SaveLog=1"_s});
    f.card(u"X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.open();
    QFile::remove(f.path(blocked));
    QVERIFY(QDir().mkdir(f.path(blocked)));
    const ScanOutcome outcome = f.scan();
    QCOMPARE(outcome.status, ScanOutcome::Scanned);
    QStringList errors = outcome.writeErrors;
    errors += f.session->saveAll();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(u"Не удалось сохранить файл \""_s + f.path(blocked)),
             qPrintable(errors.first()));
}

void TestScanCache::cacheBytes()
{
    Fixture f({{u"Лес"_s, u"X_1_0_5.JPG"_s, u"Y_2_1_5.JPG"_s}});
    f.card(u"A/X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.scan();
    f.session->catalogue().setItems[0].imageIndex = 5;  // the current item's marked icon
    f.session->saveScanCache();
    const QByteArray expected = RecordContainer::encode({u"A\\X_1_0_5.JPG"_s, u"--------"_s,
                                                         u"Лес=Обычные: 1/1\rРедкие: 0/1\rУникальные: 0/0"_s, u"2"_s,
                                                         u"0"_s, u"0"_s, u"1"_s, u"0"_s, u"1"_s, u"1"_s});
    QCOMPARE(TestSupport::readFile(f.path(u"Cards.dat"_s)), expected);
    const auto text = RecordContainer::decode(expected);
    QCOMPARE(text.lines.size(), 12);  // the hint's lone CRs end lines when read back
}

void TestScanCache::cacheUnknownSet()
{
    Fixture f({OneSet, {u"New set"_s, u"N_1_0_5.JPG"_s}});
    f.card(u"X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.card(u"N_1_0_5.JPG"_s, u"N_1_0_5.JPG"_s);
    // A cache written before "New set" came with the database.
    RecordContainer::save({u"X_1_0_5.JPG"_s, u"N_1_0_5.JPG"_s, u"--------"_s,
                           u"Set=Обычные: 1/2\rРедкие: 0/1\rУникальные: 0/0"_s, u"1"_s, u"0"_s, u"0"_s, u"2"_s, u"0"_s,
                           u"1"_s, u"3"_s},
                          f.path(u"Cards.dat"_s));
    Session &session = f.open();
    session.catalogue().setItems[1].imageIndex = 0;
    QCOMPARE(f.scan(ScanMode::Full, CacheUse::Load).status, ScanOutcome::FromCache);
    QCOMPARE(session.catalogue().setItems.at(1).hint, QString());
    QCOMPARE(session.catalogue().setItems.at(1).imageIndex, 0);
    session.saveScanCache();
    // Written with its real counts, so the next reading finds a whole entry.
    const QStringList lines = RecordContainer::load(f.path(u"Cards.dat"_s)).lines;
    QVERIFY(lines.contains(u"New set=Обычные: 1/1"_s));
    f.open();
    QCOMPARE(f.scan(ScanMode::Full, CacheUse::Load).status, ScanOutcome::FromCache);
    QCOMPARE(f.session->catalogue().setItems.at(1).imageIndex, 3);
}

void TestScanCache::cacheEntryWithoutHint()
{
    // An entry whose hint is empty may stand as its caption line and its icon alone.
    Fixture f({OneSet, {u"Other"_s, u"W_3_2_5.JPG"_s}});
    RecordContainer::save({u"--------"_s, u"Set="_s, u"2"_s, u"Other=Обычные: 0/0\rРедкие: 0/0\rУникальные: 1/1"_s,
                           u"3"_s, u"1"_s, u"0"_s, u"0"_s, u"1"_s, u"1"_s, u"2"_s},
                          f.path(u"Cards.dat"_s));
    Session &session = f.open();
    QCOMPARE(f.scan(ScanMode::Full, CacheUse::Load).status, ScanOutcome::FromCache);
    QCOMPARE(session.catalogue().setItems.at(0).hint, QString());
    QCOMPARE(session.catalogue().setItems.at(0).imageIndex, 2);
    QCOMPARE(session.catalogue().setItems.at(1).hint, u"Обычные: 0/0\rРедкие: 0/0\rУникальные: 1/1"_s);
    QCOMPARE(session.catalogue().setItems.at(1).imageIndex, 3);
}

void TestScanCache::cacheIconOutOfRange()
{
    // Icons are 0..6; any other number read from the file is no icon, and writes back as 0.
    Fixture f({OneSet, {u"Other"_s, u"W_3_2_5.JPG"_s}});
    RecordContainer::save({u"--------"_s, u"Set="_s, u"-2147483648"_s, u"Other="_s, u"2147483647"_s, u"1"_s, u"0"_s,
                           u"0"_s, u"1"_s, u"1"_s, u"2"_s},
                          f.path(u"Cards.dat"_s));
    Session &session = f.open();
    QCOMPARE(f.scan(ScanMode::Full, CacheUse::Load).status, ScanOutcome::FromCache);
    QCOMPARE(session.catalogue().setItems.at(0).imageIndex, 0);
    QCOMPARE(session.catalogue().setItems.at(1).imageIndex, 0);
    QVERIFY(session.saveScanCache());
}

void TestScanCache::cacheCaptions_data()
{
    QTest::addColumn<QString>("caption");
    for (const QString &caption : {u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"A=B"_s, u"=x="_s})
        QTest::newRow(caption.toUtf8().constData()) << caption;
}

void TestScanCache::cacheCaptions()
{
    // The icon lines of the other sets (1, 2 and 3) and a caption's own "=" must not be taken for
    // the caption's entry.
    QFETCH(QString, caption);
    Fixture f({{u"Poor"_s, u"A_1_0_5.JPG"_s},
               {u"Commons"_s, u"B_1_0_5.JPG"_s, u"B_2_1_5.JPG"_s},
               {u"Complete"_s, u"C_1_0_5.JPG"_s},
               {caption, u"D_1_0_5.JPG"_s, u"D_2_2_5.JPG"_s}});
    for (const QString &name : {u"B_1_0_5.JPG"_s, u"C_1_0_5.JPG"_s, u"D_2_2_5.JPG"_s})
        f.card(name, name);
    f.scan();
    const QList<SetItemState> items = f.session->catalogue().setItems;
    f.session->saveAll();

    Session &again = f.open();
    const ScanOutcome outcome = f.scan(ScanMode::Full, CacheUse::Load);
    QCOMPARE(outcome.error, QString());
    QCOMPARE(outcome.status, ScanOutcome::FromCache);
    for (int s = 0; s < items.size(); ++s) {
        QCOMPARE(again.catalogue().setItems.at(s).hint, items.at(s).hint);
        QCOMPARE(again.catalogue().setItems.at(s).imageIndex, items.at(s).imageIndex);
    }
}

// Cards.dat as another writer may have left it: the paths are read from its bytes.
void TestScanCache::cacheLayouts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("found");
    const QByteArray tail = "--------\r\nSet=\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n3\r\n";
    QTest::newRow("CR LF") << QByteArray("A\\X_1_0_5.JPG\r\nY_2_0_5.JPG\r\n") + tail
                           << QStringList{u"A/X_1_0_5.JPG"_s, u"Y_2_0_5.JPG"_s};
    QTest::newRow("LF and CR") << QByteArray("A\\X_1_0_5.JPG\nY_2_0_5.JPG\r") + tail
                               << QStringList{u"A/X_1_0_5.JPG"_s, u"Y_2_0_5.JPG"_s};
    QTest::newRow("Windows-1251") << QByteArray("\xd1\xe5\xf2\\\xb8\\X_1_0_5.JPG\r\n") + tail
                                  << QStringList{u"Сет/ё/X_1_0_5.JPG"_s};
    // The last separator ends the paths; an earlier one is a path.
    QTest::newRow("two separators") << QByteArray("X_1_0_5.JPG\r\n--------\r\nY_2_0_5.JPG\r\n") + tail
                                    << QStringList{u"X_1_0_5.JPG"_s, u"--------"_s, u"Y_2_0_5.JPG"_s};
    QTest::newRow("no paths") << tail << QStringList{};
}

void TestScanCache::cacheLayouts()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, found);
    Fixture f({OneSet});
    // The length in little-endian order, then the zlib stream.
    QByteArray bytes = qCompress(text, 9);
    qToLittleEndian<qint32>(qint32(text.size()), bytes.data());
    TestSupport::writeFile(f.path(u"Cards.dat"_s), bytes);
    const ScanOutcome outcome = f.scan(ScanMode::Full, CacheUse::Load);
    QCOMPARE(outcome.status, ScanOutcome::FromCache);
    QCOMPARE(f.found(), found);
    QCOMPARE(f.session->ownedCounts(), (RarityCounts{1, 0, 0}));
    QCOMPARE(f.session->totalCounts(), (RarityCounts{3, 0, 0}));
}

void TestScanCache::damagedCache_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("pathsDamaged");  // a rescan of new cards only, which reads only the paths, fails too
    auto container = [](const QStringList &lines) { return RecordContainer::encode(lines); };
    QTest::newRow("not zlib") << QByteArray("\x20\x00\x00\x00garbage garbage", 19) << true;
    QTest::newRow("no separator") << container({u"X_1_0_5.JPG"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s})
                                  << true;
    QTest::newRow("counters not numbers")
        << container({u"--------"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s}) << false;
    QTest::newRow("set without its lines")
        << container({u"--------"_s, u"Set=Обычные: 1/2"_s, u"0"_s, u"0"_s, u"1"_s, u"1"_s, u"1"_s, u"3"_s}) << false;
    QTest::newRow("too short") << container({u"1"_s, u"2"_s}) << true;
    // Counts a 32-bit counter cannot hold, alone or added up for the status bar's total.
    QTest::newRow("counter above 2^31-1")
        << container({u"--------"_s, u"0"_s, u"0"_s, u"2147483648"_s, u"0"_s, u"0"_s, u"2147483648"_s}) << false;
    QTest::newRow("counters adding up past 2^31-1")
        << container({u"--------"_s, u"0"_s, u"2147483647"_s, u"1"_s, u"0"_s, u"2147483647"_s, u"1"_s}) << false;
    QTest::newRow("negative counter") << container({u"--------"_s, u"0"_s, u"0"_s, u"-1"_s, u"0"_s, u"0"_s, u"1"_s})
                                      << false;
    QTest::newRow("hint count above 2^31-1")
        << container({u"--------"_s, u"Set=Обычные: 1/2147483648"_s, u"Редкие: 0/0"_s, u"Уникальные: 0/0"_s, u"1"_s,
                      u"0"_s, u"0"_s, u"1"_s, u"0"_s, u"0"_s, u"2"_s})
        << false;
}

void TestScanCache::damagedCache()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, pathsDamaged);
    Fixture f({OneSet});
    TestSupport::writeFile(f.path(u"Cards.dat"_s), bytes);
    f.card(u"X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    const ScanOutcome outcome = f.scan(ScanMode::Full, CacheUse::Load);
    QCOMPARE(outcome.status, ScanOutcome::Failed);
    QVERIFY(!outcome.error.isEmpty());
    // The damaged file is kept aside and never overwritten by this run's empty results.
    QVERIFY(!QFile::exists(f.path(u"Cards.dat"_s)));
    QCOMPARE(TestSupport::readFile(f.path(u"Cards.dat.bad"_s)), bytes);
    f.session->saveAll();
    QVERIFY(!QFile::exists(f.path(u"Cards.dat"_s)));
    // The next start scans in full.
    f.open();
    QCOMPARE(f.scan(ScanMode::Full, CacheUse::Load).status, ScanOutcome::Scanned);
    QCOMPARE(f.found(), QStringList{u"X_1_0_5.JPG"_s});

    // A rescan of new cards only reads the same cache and fails the same way, without a crash.
    TestSupport::writeFile(f.path(u"Cards.dat"_s), bytes);
    if (pathsDamaged) {
        QCOMPARE(f.scan(ScanMode::NewOnly).status, ScanOutcome::Failed);
        QVERIFY(!QFile::exists(f.path(u"Cards.dat"_s)));
        QCOMPARE(TestSupport::readFile(f.path(u"Cards.dat.bad"_s)), bytes);
        // The results the failed rescan emptied are not written over the kept file either.
        f.session->saveAll();
        QVERIFY(!QFile::exists(f.path(u"Cards.dat"_s)));
    }
}

void TestScanCache::unreadableCache()
{
    // A cache that cannot be opened at all is neither kept aside nor overwritten.
    Fixture f({OneSet});
    QDir().mkpath(f.path(u"Cards.dat"_s));
    QCOMPARE(f.scan(ScanMode::Full, CacheUse::Load).status, ScanOutcome::Failed);
    QVERIFY(QFileInfo(f.path(u"Cards.dat"_s)).isDir());
    QVERIFY(!QFile::exists(f.path(u"Cards.dat.bad"_s)));
    QVERIFY(f.session->scanResults().scanFolder.isEmpty());
}

// A damaged cache goes aside under the first free name; an older copy is never replaced.
void TestScanCache::damagedKeptAsideNumbered()
{
    Fixture f({OneSet});
    const QByteArray older("an older copy");
    QVERIFY(TestSupport::writeFile(f.path(u"Cards.dat.bad"_s), older));
    const QByteArray bytes = RecordContainer::encode({u"1"_s, u"2"_s});
    QVERIFY(TestSupport::writeFile(f.path(u"Cards.dat"_s), bytes));
    const ScanOutcome outcome = f.scan(ScanMode::Full, CacheUse::Load);
    QCOMPARE(outcome.status, ScanOutcome::Failed);
    QVERIFY2(outcome.error.contains(u"Cards.dat.bad2"_s), qPrintable(outcome.error));
    QCOMPARE(TestSupport::readFile(f.path(u"Cards.dat.bad"_s)), older);
    QCOMPARE(TestSupport::readFile(f.path(u"Cards.dat.bad2"_s)), bytes);
    QVERIFY(!QFile::exists(f.path(u"Cards.dat"_s)));
}

void TestScanCache::folderChanged()
{
    Fixture f({OneSet});
    f.card(u"X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    QDir().mkpath(f.path(u"Other"_s));
    TestSupport::writeFile(f.path(u"Other/Y_2_0_5.JPG"_s), content(u"Y_2_0_5.JPG"_s));
    f.scan();
    f.session->saveAll();
    QVERIFY(QFile::exists(f.path(u"Cards.dat"_s)));

    // The folder changes in the settings without a rescan: the old cache must not be read against it.
    Session &session = f.open();
    f.scan(ScanMode::Full, CacheUse::Load);
    session.settings().ScanDir = f.path(u"Other/"_s);
    session.saveAll();
    QVERIFY(!QFile::exists(f.path(u"Cards.dat"_s)));

    Session &next = f.open();
    QCOMPARE(next.settings().ScanDir, f.path(u"Other/"_s));
    QCOMPARE(f.scan(ScanMode::Full, CacheUse::Load).status, ScanOutcome::Scanned);
    QCOMPARE(next.scanResults().foundCards(), QStringList{f.path(u"Other/Y_2_0_5.JPG"_s)});
}

void TestScanCache::resolver_data()
{
    QTest::addColumn<QString>("asked");     // relative to a folder holding the files below
    QTest::addColumn<QString>("expected");  // the real file, or empty
    QTest::newRow("exact") << u"Mixed/Case/card_1_0_5.jpg"_s << u"Mixed/Case/card_1_0_5.jpg"_s;
    QTest::newRow("case") << u"MIXED/case/CARD_1_0_5.JPG"_s << u"Mixed/Case/card_1_0_5.jpg"_s;
    QTest::newRow("none") << u"MIXED/CASE/NONE.JPG"_s << QString();
    QTest::newRow("accent") << u"Caf?/X_1_0_5.JPG"_s << u"Café/x_1_0_5.jpg"_s;
    QTest::newRow("accent, other case") << u"CAF?/X_1_0_5.JPG"_s << u"Café/x_1_0_5.jpg"_s;
    QTest::newRow("umlaut") << u"M?ller/Y_1_0_5.JPG"_s << u"Müller/Y_1_0_5.JPG"_s;
    QTest::newRow("chinese") << u"?\?/Z_1_0_5.JPG"_s << u"中文/Z_1_0_5.JPG"_s;
    QTest::newRow("emoji, one code point") << u"a?b/Z_1_0_5.JPG"_s << u"a😀b/Z_1_0_5.JPG"_s;
    QTest::newRow("too few characters") << u"Caf/X_1_0_5.JPG"_s << QString();
    QTest::newRow("too many") << u"Caf?\?/X_1_0_5.JPG"_s << QString();
    QTest::newRow("a real question mark first") << u"Real?/W_1_0_5.JPG"_s << u"Real?/W_1_0_5.JPG"_s;
}

void TestScanCache::resolver()
{
    QFETCH(QString, asked);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    for (const QString &file :
         {u"Mixed/Case/card_1_0_5.jpg"_s, u"Café/x_1_0_5.jpg"_s, u"Müller/Y_1_0_5.JPG"_s, u"中文/Z_1_0_5.JPG"_s,
          u"a😀b/Z_1_0_5.JPG"_s, u"Real?/W_1_0_5.JPG"_s, u"Realx/W_1_0_5.JPG"_s}) {
        QDir().mkpath(QFileInfo(dir.filePath(file)).absolutePath());
        TestSupport::writeFile(dir.filePath(file), "x");
    }
    FileResolver resolver;
    QCOMPARE(resolver.resolve(dir.path() + u'/' + asked), expected.isEmpty() ? QString() : dir.filePath(expected));
}

void TestScanCache::resolverFollowsDisk()
{
    // The session's resolver, which the window's views use for the whole run: a picture saved after
    // its folder was listed is found after the next scan, and a file renamed or removed since it was
    // found is looked for again.
    Fixture f({OneSet});
    f.card(u"A/X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    Session &session = f.open();
    FileResolver &resolver = session.fileResolver();
    const QString y = f.root + u"A/Y_2_0_5.JPG"_s;
    QCOMPARE(resolver.resolve(y), QString());
    f.file(u"A/y_2_0_5.jpg"_s, "saved after start");
    f.scan();
    QCOMPARE(resolver.resolve(y), f.root + u"A/y_2_0_5.jpg"_s);
    f.file(u"A/z_3_1_5.jpg"_s, "saved after the scan");
    f.scan(ScanMode::NewOnly);
    QCOMPARE(resolver.resolve(f.root + u"A/Z_3_1_5.JPG"_s), f.root + u"A/z_3_1_5.jpg"_s);

    QVERIFY(QFile::rename(f.root + u"A/y_2_0_5.jpg"_s, f.root + u"A/y_2_0_5.JPG"_s));
    QCOMPARE(resolver.resolve(y), f.root + u"A/y_2_0_5.JPG"_s);
    QVERIFY(QFile::remove(f.root + u"A/y_2_0_5.JPG"_s));
    QCOMPARE(resolver.resolve(y), QString());
}

void TestScanCache::namesOutsideCodePage()
{
    // Windows-1251 has no "é": the files keep "?" for it, and the names are found again on disk.
    Fixture f({OneSet}, {}, u"Коллекция José"_s);
    f.card(u"Café/X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    QVERIFY(TestSupport::readFile(f.path(u"Pictora.ini"_s)).contains("Jos?\\"));
    Session &session = f.open();
    QCOMPARE(session.settings().ScanDir, f.root);
    f.scan();
    QCOMPARE(f.found(), QStringList{u"Café/X_1_0_5.JPG"_s});
    session.saveAll();

    const QByteArray ini = TestSupport::readFile(f.path(u"Pictora.ini"_s));
    QVERIFY(ini.contains("Jos?\\"));
    QVERIFY(!ini.contains('\x1A'));
    const QStringList cache = RecordContainer::load(f.path(u"Cards.dat"_s)).lines;
    QCOMPARE(cache.first(), u"Caf?\\X_1_0_5.JPG"_s);
    QVERIFY(!cache.join(u'\n').contains(QChar(0x1A)));

    Session &again = f.open();
    QCOMPARE(again.settings().ScanDir, f.root);
    QCOMPARE(f.scan(ScanMode::Full, CacheUse::Load).status, ScanOutcome::FromCache);
    QCOMPARE(again.ownedCounts(), (RarityCounts{1, 0, 0}));
    const int at = again.scanResults().FindFoundCard(u"X_1_0_5.JPG"_s);
    QVERIFY(at >= 0);
    FileResolver resolver;
    QCOMPARE(resolver.resolve(again.scanResults().foundCards().at(at)), f.root + u"Café/X_1_0_5.JPG"_s);
    // The next shutdown writes the same cache again, not a cache of another folder.
    again.saveAll();
    QCOMPARE(RecordContainer::load(f.path(u"Cards.dat"_s)).lines, cache);
}

// The look-up by name gives the first path of the name, whenever the paths were added: before the
// first look-up, after it, or after the results were emptied.
void TestScanCache::findFoundCard_data()
{
    QTest::addColumn<QStringList>("before");  // paths added before the first look-up
    QTest::addColumn<QStringList>("after");   // paths added after it
    QTest::addColumn<bool>("cleared");        // the results emptied between them
    const QStringList first{u"/c/A/X.JPG"_s, u"/c/B/Y.JPG"_s, u"/c/B/X.JPG"_s};
    const QStringList second{u"/c/C/Y.JPG"_s, u"/c/C/Z.JPG"_s, u"/c/D/Z.JPG"_s};
    QTest::newRow("all before") << first + second << QStringList() << false;
    QTest::newRow("some after") << first << second << false;
    QTest::newRow("all after") << QStringList() << first + second << false;
    QTest::newRow("after emptied") << second << first << true;
}

void TestScanCache::findFoundCard()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(bool, cleared);
    ScanResults results;
    for (const QString &path : before)
        results.append(path, QString());
    QCOMPARE(results.FindFoundCard(u"NONE.JPG"_s), -1);
    if (cleared)
        results.clear();
    for (const QString &path : after)
        results.append(path, QString());
    const QStringList all = cleared ? after : before + after;
    for (const QString &name : {u"X.JPG"_s, u"Y.JPG"_s, u"Z.JPG"_s, u"W.JPG"_s}) {
        int expected = -1;
        for (qsizetype i = 0; i < all.size() && expected < 0; ++i) {
            if (all.at(i).endsWith(u'/' + name))
                expected = int(i);
        }
        QCOMPARE(results.FindFoundCard(name), expected);
    }
    QCOMPARE(results.FindFoundCard(u"/c/A/X.JPG"_s), -1);
}

QTEST_GUILESS_MAIN(TestScanCache)
#include "tst_scancache.moc"

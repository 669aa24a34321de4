#include "scanfixture.h"

#include "core/scan/folderwalk.h"

#include <QtTest>

using namespace ScanFixture;

// The rescan after the watched collection folder changed walks the changed folders alone; what it
// finds, and the log it writes, are what a rescan of new cards over the whole folder gives.
class TestWatchRescan : public QObject
{
    Q_OBJECT

private slots:
    void sameAsNewOnlyRescan_data();
    void sameAsNewOnlyRescan();
    void renameOfferedForNewFilesOnly();
    void withoutKeptWalk();
};

namespace {

const QStringList TwoSet{u"Two"_s, u"W_4_0_5.JPG"_s, u"X_1_0_5.JPG"_s, u"V_5_0_5.JPG"_s};

// Applies "+PATH=CARD" (the card's picture), "+PATH" (a picture of no card) and "-PATH" (a file
// or a folder removed).
void apply(Fixture &f, const QStringList &changes)
{
    for (const QString &change : changes) {
        const QString what = change.mid(1);
        if (change.startsWith(u'-')) {
            const QFileInfo info(f.root + what);
            QVERIFY(info.isDir() ? QDir(info.filePath()).removeRecursively() : QFile::remove(info.filePath()));
        } else if (what.contains(u'=')) {
            f.card(what.section(u'=', 0, 0), what.section(u'=', 1));
        } else {
            f.file(what, "a picture of no card");
        }
    }
}

void fill(Fixture &f)
{
    apply(f, {u"+Y_2_0_5.JPG=Y_2_0_5.JPG"_s, u"+Sub/Z_3_1_5.JPG=Z_3_1_5.JPG"_s,
              u"+Sub/Deep/W_4_0_5.JPG=W_4_0_5.JPG"_s, u"+Other/junk.jpg"_s, u"+Other/Y_2_0_5.JPG=Y_2_0_5.JPG"_s});
}

}  // namespace

void TestWatchRescan::sameAsNewOnlyRescan_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("reported");  // the folders the watcher would name
    QTest::addColumn<bool>("rescans");          // false: the folders hold what they held
    // The line the watch's rescan logs otherwise: a file that Cards.dat names and that lost its
    // card to a copy earlier in the walk is a copy to it, since it knows the file's checksum; the
    // command's rescan does not read the file, and logs its checksum as wrong.
    QTest::addColumn<QString>("knownDuplicate");
    QTest::newRow("a card into the collection folder") << QStringList{u"+X_1_0_5.JPG=X_1_0_5.JPG"_s}
                                                       << QStringList{u""_s} << true << QString();
    QTest::newRow("a card into a subfolder") << QStringList{u"+Sub/Deep/X_1_0_5.JPG=X_1_0_5.JPG"_s}
                                             << QStringList{u"Sub/Deep/"_s} << true << QString();
    QTest::newRow("a new folder tree") << QStringList{u"+New/V_5_0_5.JPG=V_5_0_5.JPG"_s, u"+New/In/X_1_0_5.JPG=X_1_0_5.JPG"_s}
                                       << QStringList{u""_s, u"New/"_s, u"New/In/"_s} << true << QString();
    QTest::newRow("a folder removed") << QStringList{u"-Sub/Deep"_s} << QStringList{u"Sub/"_s, u"Sub/Deep/"_s} << true << QString();
    QTest::newRow("a folder removed with its parent")
        << QStringList{u"-Sub"_s} << QStringList{u""_s, u"Sub/"_s, u"Sub/Deep/"_s} << true << QString();
    QTest::newRow("a folder removed, its parent alone named") << QStringList{u"-Sub/Deep"_s} << QStringList{u"Sub/"_s}
                                                              << true << QString();
    QTest::newRow("a card earlier in walk order than its copy")
        << QStringList{u"+W_4_0_5.JPG=W_4_0_5.JPG"_s} << QStringList{u""_s} << true
        << u"Sub\\Deep\\W_4_0_5.JPG (W_4_0_5.JPG)"_s;
    QTest::newRow("a card removed: its copy takes over") << QStringList{u"-Y_2_0_5.JPG"_s} << QStringList{u""_s} << true << QString();
    QTest::newRow("a name of two sets in two folders")
        << QStringList{u"+X_1_0_5.JPG=X_1_0_5.JPG"_s, u"+Sub/Deep/X_1_0_5.JPG=X_1_0_5.JPG"_s}
        << QStringList{u"Sub/Deep/"_s, u""_s} << true << QString();
    QTest::newRow("a picture of no card") << QStringList{u"+Sub/nothing.jpg"_s} << QStringList{u"Sub/"_s} << true << QString();
    QTest::newRow("a folder replaced by another of its name")
        << QStringList{u"-Sub/Deep"_s, u"+Sub/Deep/V_5_0_5.JPG=V_5_0_5.JPG"_s} << QStringList{u"Sub/"_s, u"Sub/Deep/"_s}
        << true << QString();
    QTest::newRow("nothing changed") << QStringList() << QStringList{u"Sub/"_s, u""_s} << false << QString();
    QTest::newRow("a folder the tree does not hold") << QStringList() << QStringList{u"Elsewhere/"_s} << false << QString();
}

void TestWatchRescan::sameAsNewOnlyRescan()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, reported);
    QFETCH(bool, rescans);
    QFETCH(QString, knownDuplicate);
    Fixture f({OneSet, TwoSet});
    fill(f);
    f.open().setKeepsWalk(true);
    f.scan(ScanMode::Full);
    QVERIFY(f.session->keptWalk());
    QVERIFY(f.session->saveScanCache());
    const QStringList before = f.found();

    apply(f, changes);
    const std::optional<ScanOutcome> watched = CollectionScanner(*f.session, f.hooks).rescanChanged(reported);
    QCOMPARE(watched.has_value(), rescans);
    QVERIFY(!f.session->scanRunning());
    const QStringList found = f.found();
    const QByteArray watchedLog = TestSupport::readFile(f.path(u"Log.txt"_s));
    if (!rescans)
        QCOMPARE(found, before);
    else
        QCOMPARE(watched->status, ScanOutcome::Scanned);

    const ScanOutcome whole = f.scan(ScanMode::NewOnly);
    QCOMPARE(found, f.found());
    if (rescans && !knownDuplicate.isEmpty()) {
        QVERIFY(watched->log.contains(u"-=- Дубликаты карточек (2) -=-"_s));
        QVERIFY(watched->log.contains(knownDuplicate));
        QVERIFY(whole.log.contains(u"-=- Неверная CRC (2) -=-"_s));
        QVERIFY(whole.log.contains(u"Sub\\Deep\\W_4_0_5.JPG"_s));
    } else if (rescans) {
        QCOMPARE(watched->log, whole.log);
        QCOMPARE(watched->filesFound, whole.filesFound);
        QCOMPARE(watchedLog, TestSupport::readFile(f.path(u"Log.txt"_s)));
    }
}

// A file the user was asked about before is not asked about again by the watch's rescan; a new one is.
void TestWatchRescan::renameOfferedForNewFilesOnly()
{
    Fixture f({OneSet, TwoSet}, {u"ShowLog=1"_s});
    fill(f);
    f.file(u"Other/old.jpg"_s, content(u"V_5_0_5.JPG"_s));
    f.open().setKeepsWalk(true);
    f.scan(ScanMode::Full);
    QCOMPARE(f.hooks.questions.size(), 1);
    f.hooks.questions.clear();

    // The new file carries the checksum of a card of both sets: it is offered as each.
    f.file(u"Sub/new.jpg"_s, content(u"X_1_0_5.JPG"_s));
    const std::optional<ScanOutcome> watched = CollectionScanner(*f.session, f.hooks).rescanChanged({u"Sub/"_s});
    QVERIFY(watched);
    QCOMPARE(f.hooks.questions.size(), 2);
    for (const ScanHooks::RenameQuestion &question : std::as_const(f.hooks.questions)) {
        QCOMPARE(question.file, f.root + u"Sub/new.jpg"_s);
        QCOMPARE(question.cardName, u"X_1_0_5.JPG"_s);
    }

    // The refused files are in the log as a rescan of new cards puts them.
    f.hooks.questions.clear();
    const ScanOutcome whole = f.scan(ScanMode::NewOnly);
    QCOMPARE(f.hooks.questions.size(), 3);
    QCOMPARE(watched->log, whole.log);
}

// Without a walk kept from this folder, the rescan walks the whole folder: the start from
// Cards.dat, another collection folder, other excluded folders.
void TestWatchRescan::withoutKeptWalk()
{
    Fixture f({OneSet, TwoSet});
    fill(f);
    f.open();
    f.scan(ScanMode::Full);
    QVERIFY(!f.session->keptWalk());
    f.session->setKeepsWalk(true);
    f.card(u"Sub/X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    std::optional<ScanOutcome> watched = CollectionScanner(*f.session, f.hooks).rescanChanged({u"Elsewhere/"_s});
    QVERIFY(watched);
    QVERIFY(f.found().contains(u"Sub/X_1_0_5.JPG"_s));
    QVERIFY(f.session->keptWalk());

    f.session->settings().ExcludeFolders = {u"Sub"_s};
    watched = CollectionScanner(*f.session, f.hooks).rescanChanged({u"Elsewhere/"_s});
    QVERIFY(watched);
    QVERIFY(!f.found().contains(u"Sub/X_1_0_5.JPG"_s));
    QCOMPARE(f.session->keptWalk()->excluded(), QStringList{u"Sub"_s});

    f.session->setKeepsWalk(false);
    QVERIFY(!f.session->keptWalk());
}

QTEST_MAIN(TestWatchRescan)
#include "tst_watchrescan.moc"

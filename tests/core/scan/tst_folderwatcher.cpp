#include "scanfixture.h"

#include "core/scan/folderwatcher.h"

#include <QtTest>

using namespace ScanFixture;

// The watcher over a real collection folder, on a clock the test moves: the changes of a burst
// come as one batch after a quiet second, and a folder removed while watched leaves the tree.
class TestFolderWatcher : public QObject
{
    Q_OBJECT

private slots:
    void folderRemovedWhileWatched();
    void burstIsOneRescan();
    void waitsWhileNotReady();
};

namespace {

struct Watched {
    explicit Watched(Fixture &f) : watcher([this] { return now; })
    {
        QObject::connect(&watcher, &FolderWatcher::changesDue, &watcher,
                         [this](const WatchDebounce::Batch &batch) { batches.append(batch); });
        watcher.watch(f.root, CollectionScanner::treeFolders(*f.session));
    }
    // Lets the file system's notices arrive, all at the present time of the test's clock.
    void settle()
    {
        QTRY_VERIFY(watcher.debounce().pending());
        QTest::qWait(200);
    }

    qint64 now = 0;
    FolderWatcher watcher;
    QList<WatchDebounce::Batch> batches;
};

}  // namespace

void TestFolderWatcher::folderRemovedWhileWatched()
{
    Fixture f({OneSet});
    f.card(u"A/B/X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.card(u"A/Y_2_0_5.JPG"_s, u"Y_2_0_5.JPG"_s);
    f.open().setKeepsWalk(true);
    f.scan(ScanMode::Full);
    Watched w(f);
    QCOMPARE(w.watcher.watchedFolders(), (QStringList{f.root, f.root + u"A/"_s, f.root + u"A/B/"_s}));

    QVERIFY(QDir(f.root + u"A/B"_s).removeRecursively());
    w.settle();
    w.now = WatchDebounce::QuietMs - 1;
    w.watcher.check();
    QVERIFY(w.batches.isEmpty());
    w.now = WatchDebounce::QuietMs;
    w.watcher.check();
    QCOMPARE(w.batches.size(), 1);
    QVERIFY(w.batches.first().folders.contains(u"A/"_s));
    QVERIFY(!w.batches.first().wholeTree);

    const std::optional<ScanOutcome> watched = CollectionScanner(*f.session, f.hooks).rescanChanged(w.batches.first().folders);
    QVERIFY(watched);
    QCOMPARE(f.found(), QStringList{u"A/Y_2_0_5.JPG"_s});
    QCOMPARE(watched->log.mid(3), QStringList());  // no folder that could not be read
    w.watcher.watch(f.root, CollectionScanner::treeFolders(*f.session));
    QCOMPARE(w.watcher.watchedFolders(), (QStringList{f.root, f.root + u"A/"_s}));

    const ScanOutcome whole = f.scan(ScanMode::NewOnly);
    QCOMPARE(f.found(), QStringList{u"A/Y_2_0_5.JPG"_s});
    QCOMPARE(watched->log, whole.log);
}

// 1,000 files copied into the collection make one rescan.
void TestFolderWatcher::burstIsOneRescan()
{
    Fixture f({OneSet});
    f.card(u"A/Y_2_0_5.JPG"_s, u"Y_2_0_5.JPG"_s);
    f.open().setKeepsWalk(true);
    f.scan(ScanMode::Full);
    Watched w(f);
    for (int i = 0; i < 1000; ++i) {
        f.file(u"A/copy%1.jpg"_s.arg(i), "a picture of no card");
        w.now = i;  // a millisecond apart
        if (i % 100 == 0)
            QCoreApplication::processEvents();
    }
    f.card(u"A/X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    w.settle();
    for (; w.now < 999 + 3 * WatchDebounce::QuietMs; w.now += 10)
        w.watcher.check();
    QCOMPARE(w.batches.size(), 1);
    QCOMPARE(w.batches.first().folders, QStringList{u"A/"_s});
    const std::optional<ScanOutcome> watched = CollectionScanner(*f.session, f.hooks).rescanChanged(w.batches.first().folders);
    QVERIFY(watched);
    QCOMPARE(watched->filesFound, 1002);
    QVERIFY(f.found().contains(u"A/X_1_0_5.JPG"_s));
}

// While the window cannot take a rescan (a scan runs, a dialog is open), due changes wait.
void TestFolderWatcher::waitsWhileNotReady()
{
    Fixture f({OneSet});
    f.card(u"Y_2_0_5.JPG"_s, u"Y_2_0_5.JPG"_s);
    f.open().setKeepsWalk(true);
    f.scan(ScanMode::Full);
    Watched w(f);
    bool ready = false;
    w.watcher.setReady([&ready] { return ready; });
    f.card(u"X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    w.settle();
    w.now = 5 * WatchDebounce::QuietMs;
    w.watcher.check();
    QVERIFY(w.batches.isEmpty());
    QVERIFY(w.watcher.debounce().pending());
    ready = true;
    w.watcher.check();
    QCOMPARE(w.batches.size(), 1);
    QCOMPARE(w.batches.first().folders, QStringList{QString()});
}

QTEST_MAIN(TestFolderWatcher)
#include "tst_folderwatcher.moc"

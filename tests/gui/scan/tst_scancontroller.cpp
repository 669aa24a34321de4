#include "common/modalwatcher.h"
#include "gui/common/controllerparts.h"
#include "core/scan/folderwatcher.h"
#include "gui/scan/scancontroller.h"

#include <QAction>
#include <QDir>
#include <QProgressBar>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The scan's controller on its own: the rescan commands, the order of its signals and messages,
// and the scans it refuses.
class TestScanController : public QObject
{
    Q_OBJECT

private slots:
    void rescan_data();
    void rescan();
    void shutDownScansNothing();
    void watchedFolder();
};

namespace {

// Everything the controller says, and the messages shown, in the order they come.
struct ScanRecorder {
    QStringList events;
    bool progressShownAtEnd = false;

    void watch(ScanController &scan, Session &session, QProgressBar *progress, ModalWatcher &watcher)
    {
        QObject::connect(&scan, &ScanController::scanningChanged, [&, this](bool scanning) {
            events << u"scanning %1, session %2"_s.arg(scanning ? u"on"_s : u"off"_s,
                                                       session.scanRunning() ? u"on"_s : u"off"_s);
        });
        QObject::connect(&scan, &ScanController::scanFinished, [=, this](const ScanOutcome &outcome) {
            events << (outcome.status == ScanOutcome::Failed ? u"failed"_s : u"finished"_s);
            progressShownAtEnd = progress->isVisible();
        });
        QObject::connect(&scan, &ScanController::viewOutdated, [this] { events << u"viewOutdated"_s; });
        watcher.inspect = [this](QWidget *modal) {
            if (qobject_cast<QMessageBox *>(modal))
                events << u"message"_s;
        };
    }
};

}  // namespace

void TestScanController::rescan_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("message");
    const QString on = u"scanning on, session on"_s;
    const QString off = u"scanning off, session off"_s;
    QTest::newRow("rescan") << u"ActionRescan"_s << QString() << QStringList{on, off, u"finished"_s, u"viewOutdated"_s}
                            << QString();
    QTest::newRow("full") << u"MenuItemRescanFull"_s << QString()
                          << QStringList{on, off, u"finished"_s, u"viewOutdated"_s} << QString();
    QTest::newRow("new only") << u"MenuItemRescanNew"_s << QString()
                              << QStringList{on, off, u"finished"_s, u"viewOutdated"_s} << QString();
    // A failed scan changed nothing: the view is not rebuilt; its message follows the signals.
    QTest::newRow("folder missing") << u"ActionRescan"_s << u"folder missing"_s
                                    << QStringList{on, off, u"failed"_s, u"message"_s} << u"Missing"_s;
    // A log that cannot be written is told, and the scan still counts.
    QTest::newRow("log not written") << u"ActionRescan"_s << u"log not written"_s
                                     << QStringList{on, off, u"finished"_s, u"message"_s, u"viewOutdated"_s}
                                     << u"Log.txt"_s;
    // Another scan runs (the start-up's): the command does nothing.
    QTest::newRow("scan running") << u"ActionRescan"_s << u"scan running"_s << QStringList{} << QString();
}

void TestScanController::rescan()
{
    QFETCH(QString, action);
    QFETCH(QString, fault);
    QFETCH(QStringList, events);
    QFETCH(QString, message);
    TestSupport::ControllerParts parts;
    QVERIFY2(parts.ready(), qPrintable(parts.error()));
    QProgressBar *progress = parts.statusBar->progress();
    ScanController scan(parts.session, {&parts.window, parts.actions.get(), progress});
    ModalWatcher watcher;
    ScanRecorder recorder;
    recorder.watch(scan, parts.session, progress, watcher);
    if (fault == u"folder missing"_s)
        parts.session.settings().ScanDir = parts.dir() + u"/Missing/"_s;
    else if (fault == u"log not written"_s)
        QVERIFY(QFile::remove(parts.dir() + u"/Log.txt"_s) && QDir(parts.dir()).mkdir(u"Log.txt"_s));
    else if (fault == u"scan running"_s)
        parts.session.setScanRunning(true);

    auto *command = parts.window.findChild<QAction *>(action);
    QVERIFY(command);
    command->trigger();

    QCOMPARE(recorder.events, events);
    QVERIFY(!recorder.progressShownAtEnd);
    QCOMPARE(watcher.seen.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QVERIFY2(watcher.seen.first().text.contains(message), qPrintable(watcher.seen.first().text));
        QCOMPARE(watcher.seen.first().icon, QMessageBox::Critical);
    }
    QCOMPARE(parts.session.scanRunning(), fault == u"scan running"_s);
}

// Once the program is ending no scan starts: nothing is disabled, nothing is said.
void TestScanController::shutDownScansNothing()
{
    TestSupport::ControllerParts parts;
    QVERIFY2(parts.ready(), qPrintable(parts.error()));
    ScanController scan(parts.session, {&parts.window, parts.actions.get(), parts.statusBar->progress()});
    ModalWatcher watcher;
    ScanRecorder recorder;
    recorder.watch(scan, parts.session, parts.statusBar->progress(), watcher);
    scan.shutDown();
    QCOMPARE(scan.runScan(CacheUse::Ignore, ScanMode::Full).status, ScanOutcome::Failed);
    parts.window.findChild<QAction *>(u"ActionRescan"_s)->trigger();
    QVERIFY(recorder.events.isEmpty());
    QVERIFY(watcher.seen.isEmpty());
    QVERIFY(!parts.session.scanRunning());
}

// With "Следить за папкой коллекции" on, a card put back into the collection is taken in by the
// watch's rescan: the counts and the view follow, and no window opens, not even the log's.
void TestScanController::watchedFolder()
{
    TestSupport::ControllerParts parts;
    QVERIFY2(parts.ready(), qPrintable(parts.error()));
    QProgressBar *progress = parts.statusBar->progress();
    ScanController scan(parts.session, {&parts.window, parts.actions.get(), progress});
    ModalWatcher watcher;
    ScanRecorder recorder;
    recorder.watch(scan, parts.session, progress, watcher);
    scan.updateWatch();
    QVERIFY(!scan.watcher());

    Settings &settings = parts.session.settings();
    settings.WatchFolder = true;
    scan.updateWatch();
    QVERIFY(scan.watcher());
    QVERIFY(scan.watcher()->watchedFolders().contains(settings.ScanDir));

    // One card taken out before the scan that the watch starts from.
    QVERIFY(!parts.session.scanResults().foundFiles().isEmpty());
    const QString real = parts.session.scanResults().foundFiles().first();
    QVERIFY2(QFile::rename(real, parts.dir() + u"/aside.jpg"_s), qPrintable(real));
    settings.ShowErrorLog = false;
    scan.runScan(CacheUse::Ignore, ScanMode::Full);
    const int owned = parts.session.scanResults().size();
    QVERIFY(parts.session.keptWalk());
    recorder.events.clear();
    watcher.seen.clear();
    settings.ShowErrorLog = true;

    QVERIFY(QFile::rename(parts.dir() + u"/aside.jpg"_s, real));
    const QString folder = QFileInfo(real).path() + u'/';
    scan.takeChanges({{folder.mid(settings.ScanDir.size())}, false});
    QCOMPARE(parts.session.scanResults().size(), owned + 1);
    QCOMPARE(recorder.events, (QStringList{u"scanning on, session on"_s, u"scanning off, session off"_s,
                                           u"finished"_s, u"viewOutdated"_s}));
    QVERIFY(watcher.seen.isEmpty());
    QCOMPARE(scan.statusNote(), u"Новых карт: 1"_s);

    // Nothing more changed: no rescan, the view stays.
    recorder.events.clear();
    scan.takeChanges({{folder.mid(settings.ScanDir.size())}, false});
    QCOMPARE(parts.session.scanResults().size(), owned + 1);
    QVERIFY(!recorder.events.contains(u"viewOutdated"_s));

    settings.WatchFolder = false;
    scan.updateWatch();
    QVERIFY(!scan.watcher());
    QVERIFY(!parts.session.keptWalk());
}

QTEST_MAIN(TestScanController)
#include "tst_scancontroller.moc"

#include "common/demofolder.h"
#include "common/modalwatcher.h"
#include "common/testsupport.h"
#include "demo/demodata.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/navbar/navbar.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The main window's scans when the collection folder is not there (an unplugged drive).
class TestMainScan : public QObject
{
    Q_OBJECT

private slots:
    void rescanWithoutFolder();
    void startWithoutFolderOrCache();

private:
    // The demo program folder, quiet at start, its collection scanned once and kept in Cards.dat.
    QString scannedFolder();
    std::unique_ptr<TFormMain> start(const QString &dir);

    QTemporaryDir m_root;
    int m_folders = 0;
};

QString TestMainScan::scannedFolder()
{
    const QString dir = m_root.filePath(u"collection%1"_s.arg(++m_folders));
    Demo::Options options;
    options.lettered = false;
    QString error;
    if (!TestSupport::writeDemoFolder(dir, options, TestSupport::quietStart, {}, &error))
        qFatal("%s", qPrintable(error));
    ModalWatcher watcher;
    auto form = start(dir);
    if (!QTest::qWaitFor([&] { return !form->starting(); }, 20000))
        qFatal("the first start did not end");
    form->close();
    return dir;
}

std::unique_ptr<TFormMain> TestMainScan::start(const QString &dir)
{
    auto form = std::make_unique<TFormMain>(dir);
    form->show();
    return form;
}

// The rescan says which folder is missing and leaves the view, the counts and Cards.dat as the
// last scan made them.
void TestMainScan::rescanWithoutFolder()
{
    const QString dir = scannedFolder();
    const QByteArray cache = TestSupport::readFile(dir + u"/Cards.dat"_s);
    QVERIFY(!cache.isEmpty());
    ModalWatcher watcher;
    auto form = start(dir);
    QTRY_VERIFY(!form->starting());
    auto *grid = form->findChild<CardGrid *>();
    QTRY_VERIFY(!grid->isLoading());
    QVERIFY(watcher.seen.isEmpty());
    const QString counts = form->findChild<QLabel *>(u"StatusBarText"_s)->text();
    const QString hint = form->findChild<NavBar *>(u"NavBar"_s)->itemHint(0, 0);
    const QString title = form->windowTitle();
    QVERIFY(grid->loadedCount() > 0);

    QVERIFY(QDir(dir + u"/Cards"_s).removeRecursively());
    form->findChild<QToolButton *>(u"ButtonRescan"_s)->click();
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, u"Ошибка"_s);
    QVERIFY2(watcher.seen.first().text.contains(u'"' + QDir::toNativeSeparators(dir + u"/Cards/"_s) + u'"'),
             qPrintable(watcher.seen.first().text));
    QCOMPARE(form->findChild<QLabel *>(u"StatusBarText"_s)->text(), counts);
    QCOMPARE(form->findChild<NavBar *>(u"NavBar"_s)->itemHint(0, 0), hint);
    QCOMPARE(form->windowTitle(), title);
    QVERIFY(form->findChild<QWidget *>(u"PanelTop"_s)->isEnabled());
    form->close();
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(TestSupport::readFile(dir + u"/Cards.dat"_s), cache);
}

// Without Cards.dat (as after a database update) the start says which folder is missing, still
// shows the catalogue, and writes no empty results that would hide the collection later.
void TestMainScan::startWithoutFolderOrCache()
{
    const QString dir = scannedFolder();
    QVERIFY(QFile::remove(dir + u"/Cards.dat"_s));
    QVERIFY(QDir(dir + u"/Cards"_s).removeRecursively());
    ModalWatcher watcher;
    auto form = start(dir);
    QTRY_VERIFY(!form->starting());
    QCOMPARE(watcher.seen.size(), 1);
    QVERIFY2(watcher.seen.first().text.contains(QDir::toNativeSeparators(dir + u"/Cards/"_s)),
             qPrintable(watcher.seen.first().text));
    QVERIFY(form->findChild<CardGrid *>()->slotCount() > 0);
    QVERIFY(form->windowTitle() != QString::fromUtf16(TFormMain::Caption));
    QVERIFY(form->findChild<QWidget *>(u"NavBar"_s)->isEnabled());
    form->close();
    QVERIFY(!QFile::exists(dir + u"/Cards.dat"_s));
}

QTEST_MAIN(TestMainScan)
#include "tst_mainscan.moc"

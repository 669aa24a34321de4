#include "common/httpserver.h"
#include "gui/common/controllerparts.h"
#include "gui/update/updatecontroller.h"
#include "updatefixture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;
using namespace UpdateFixture;

// The update check's controller on its own, against a local server: what it tells the status
// bar, what it installs, and one check at a time.
class TestUpdateController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_server.listen()); }
    void startupCheck_data();
    void startupCheck();
    void oneCheckAtATime();

private:
    TestHttpServer m_server;
    int m_homes = 0;
};

void TestUpdateController::startupCheck_data()
{
    QTest::addColumn<int>("step");  // the server's database against the one installed
    QTest::addColumn<bool>("installed");
    QTest::newRow("same database") << 0 << false;
    QTest::newRow("older database") << -1 << false;
    QTest::newRow("newer database") << 1 << true;
}

// A database that is not newer installs nothing and says so in the status bar; a newer one is
// offered, downloaded through the controller's messages, installed and announced.
void TestUpdateController::startupCheck()
{
    QFETCH(int, step);
    QFETCH(bool, installed);
    TestSupport::ControllerParts parts({}, false);
    QVERIFY2(parts.ready(), qPrintable(parts.error()));
    const QString database = parts.dir() + u"/Pictora.zip"_s;
    const QByteArray oldDb = TestSupport::readFile(database);
    const int version = parts.session.databaseVersion();
    const QByteArray newDb = renumbered(database, version + step);
    QVERIFY(!newDb.isEmpty());
    const QString home = u"/home%1/"_s.arg(++m_homes);
    m_server.setBody(home + u"Version.txt"_s, versionFile(1, 6, version + step, newDb.size()));
    m_server.setBody(home + u"Files/Pictora.zip"_s, newDb);
    UpdateController update(parts.session, &parts.window);
    update.setHomeServer(HomeServer{m_server.url(home)});
    QSignalSpy status(&update, &UpdateController::statusText);
    ModalWatcher watcher(QMessageBox::Yes);

    update.startupCheck();

    QVERIFY(!update.running());
    QVERIFY(status.size() >= 1);
    QCOMPARE(status.first().at(0).toString(), u"Проверка новой версии"_s);
    const QList<ModalWatcher::Seen> seen = boxes(watcher);
    if (installed) {
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen.at(0).caption, u"Новая база данных"_s);
        QCOMPARE(seen.at(1).caption, u"Обновление"_s);
        QCOMPARE(seen.at(1).text, u"Загрузка Pictora.zip завершена."_s);
        QCOMPARE(TestSupport::readFile(database), newDb);
    } else {
        QCOMPARE(status.size(), 2);
        QCOMPARE(status.last().at(0).toString(), u"Новой версии не обнаружено"_s);
        QVERIFY(seen.isEmpty());
        QVERIFY(watcher.seen.isEmpty());
        QCOMPARE(TestSupport::readFile(database), oldDb);
    }
}

// Asked again while a check runs (the settings dialog's button during the start-up's check), the
// controller starts no second one and answers that nothing was installed.
void TestUpdateController::oneCheckAtATime()
{
    TestSupport::ControllerParts parts({}, false);
    QVERIFY2(parts.ready(), qPrintable(parts.error()));
    const QString home = u"/home%1/"_s.arg(++m_homes);
    m_server.setBody(home + u"Version.txt"_s, versionFile(1, 6, parts.session.databaseVersion(), 100));
    UpdateController update(parts.session, &parts.window);
    update.setHomeServer(HomeServer{m_server.url(home)});
    QList<bool> runningThen;
    QList<bool> secondAnswers;
    connect(&update, &UpdateController::statusText, this, [&](const QString &) {
        runningThen << update.running();
        if (secondAnswers.isEmpty())
            secondAnswers << update.checkForUpdates();
    });
    const int requestsBefore = m_server.requests.size();
    QVERIFY(!update.checkForUpdates());
    QCOMPARE(secondAnswers, QList<bool>{false});
    QCOMPARE(runningThen, (QList<bool>{true, true}));
    QVERIFY(!update.running());
    QCOMPARE(m_server.requests.size() - requestsBefore, 1);
}

QTEST_MAIN(TestUpdateController)
#include "tst_updatecontroller.moc"

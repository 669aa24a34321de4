// Closing during a transfer and the deadlines, against a local server that trickles or never
// answers: the update window, the check cancelled as the main window's close does it, the main
// window closed while the start-up's check waits.
#include "core/session/inifile.h"
#include "core/session/session.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/update/tformdownload.h"
#include "updatefixture.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;
using namespace UpdateFixture;

class TestUpdateCancel : public QObject, public UpdateTests
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(start(&error), qPrintable(error));
    }

    // Closing the update window while the database trickles in (Escape, its close button), or the
    // check cancelled as the main window's close does, stops the download: the window goes at
    // once, the connection is closed, and nothing is installed.
    void closeDuringDownload_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << u"escape"_s;
        QTest::newRow("close button") << u"close"_s;
        QTest::newRow("check cancelled") << u"cancel"_s;
    }
    void closeDuringDownload()
    {
        QFETCH(QString, how);
        const QString dir = demoFolder({u"[Setup]"_s, u"ShowSplash=0"_s});
        const QByteArray oldDb = TestSupport::readFile(dir + u"Pictora.zip"_s);
        Session session;
        session.open(dir);
        const QString home = newHome(u"trickle"_s);
        serveSlowNewerDatabase(session, home);
        const QByteArray databaseRequest = "GET " + (home + u"Files/Pictora.zip"_s).toLatin1();
        ModalWatcher watcher(QMessageBox::Yes);
        Check check(session, m_server.url(home));
        // Once the database is on its way, the user closes the window, once.
        bool closed = false;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            auto *form = check.window.findChild<TFormDownload *>();
            if (closed || !form || m_server.requestLines().isEmpty()
                || !m_server.requestLines().last().startsWith(databaseRequest))
                return;
            closed = true;
            if (how == u"escape"_s)
                QTest::keyClick(form, Qt::Key_Escape);
            else if (how == u"close"_s)
                form->close();
            else
                check.run.cancel();
        });
        user.start(10);
        QVERIFY(!check.run.run());
        QVERIFY(closed);
        QCOMPARE(boxes(watcher).size(), 1);
        QCOMPARE(boxes(watcher).at(0).caption, u"Новая база данных"_s);
        QVERIFY(!check.window.findChild<TFormDownload *>());
        QCOMPARE(TestSupport::readFile(dir + u"Pictora.zip"_s), oldDb);
        QCOMPARE(TestSupport::readFile(dir + u"Cards.dat"_s), QByteArray("cache"));
        QCOMPARE(QDir(dir).entryList(QDir::Files), (QStringList{u"Cards.dat"_s, u"Pictora.ini"_s, u"Pictora.zip"_s}));
        QTRY_COMPARE(m_server.openConnections(), 0);
    }

    // A database that never finishes arriving is given up at the deadline, with its message.
    void databaseDeadline()
    {
        const QString dir = demoFolder({u"[Setup]"_s, u"ShowSplash=0"_s});
        const QByteArray oldDb = TestSupport::readFile(dir + u"Pictora.zip"_s);
        Session session;
        session.open(dir);
        const QString home = newHome(u"deadline"_s);
        serveSlowNewerDatabase(session, home);
        ModalWatcher watcher(QMessageBox::Yes);
        Check check(session, m_server.url(home), [](UpdateRun::Host &host) { host.databaseDeadlineMs = 500; });
        QVERIFY(!check.run.run());
        QCOMPARE(boxes(watcher).size(), 2);
        QCOMPARE(boxes(watcher).at(1).caption, u"Обновление"_s);
        QCOMPARE(boxes(watcher).at(1).text, u"Ошибка: превышено время загрузки.\nФайл Pictora.zip не обновлён."_s);
        QCOMPARE(TestSupport::readFile(dir + u"Pictora.zip"_s), oldDb);
        QCOMPARE(TestSupport::readFile(dir + u"Cards.dat"_s), QByteArray("cache"));
        QTRY_COMPARE(m_server.openConnections(), 0);
    }

    void closeMainWindowDuringStartupCheck_data()
    {
        QTest::addColumn<bool>("signal");
        QTest::newRow("close") << false;
        QTest::newRow("stop signal") << true;
    }

    // The main window closed while the start-up's check waits for a server that never answers:
    // the check ends, the start-up finishes, and the window closes, writing the settings it read
    // (ActiveGroupIndex stays 2, not the 0 of a panel not yet built). A stop signal does not wait
    // for the rest of the start-up, and saves the same.
    void closeMainWindowDuringStartupCheck()
    {
        QFETCH(bool, signal);
        const QString dir = demoFolder({u"[Setup]"_s, u"ShowSplash=0"_s, u"NewVersion=1"_s, u"ShowLog=0"_s,
                                        u"ShowErrorLog=0"_s, u"[NavBar]"_s, u"ActiveGroupIndex=2"_s});
        const QString home = newHome(u"silent"_s);
        TestHttpServer::Response silent;
        silent.silent = true;
        m_server.setResponse(home + u"Version.txt"_s, silent);
        const QByteArray versionRequest = "GET " + (home + u"Version.txt"_s).toLatin1();
        ModalWatcher watcher;
        TFormMain form(dir);
        form.setHomeServer(HomeServer{m_server.url(home)});
        bool closeAsked = false;
        bool savedAtOnce = false;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            if (closeAsked || m_server.requestLines().isEmpty()
                || !m_server.requestLines().last().startsWith(versionRequest))
                return;
            closeAsked = true;
            if (signal) {
                // The program ends as soon as the stop is handled: whatever is saved is saved by then.
                form.stopRequested();
                savedAtOnce = QFile::exists(dir + u"Favorite.dat"_s);
            } else
                form.close();
        });
        user.start(10);
        form.show();
        if (signal) {
            QTRY_VERIFY_WITH_TIMEOUT(closeAsked, 20000);
            QVERIFY(savedAtOnce);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(closeAsked && !form.starting(), 20000);
            QTRY_VERIFY(!form.isVisible());
        }
        IniFile ini;
        QVERIFY(ini.load(dir + u"Pictora.ini"_s));
        QCOMPARE(ini.readInt(u"NavBar"_s, u"ActiveGroupIndex"_s, -1), 2);
        QTRY_COMPARE(m_server.openConnections(), 0);
    }
};

QTEST_MAIN(TestUpdateCancel)
#include "tst_updatecancel.moc"

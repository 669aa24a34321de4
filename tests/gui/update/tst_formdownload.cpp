// The update window and the whole check against a local server: the questions, the download's
// progress text, the installation, the status texts (error pages, deadlines and proxies
// included) and the start-up's message. Closing during a transfer: tst_updatecancel.cpp.
#include "core/net/recievethread.h"
#include "core/session/session.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/update/tformdownload.h"
#include "updatefixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;
using namespace UpdateFixture;

namespace {

// Lets the window ask at once instead of after its two seconds.
void askAtOnce(TFormDownload &form)
{
    // The checks pin the timer as the constructor leaves it, already running at 2000 ms;
    // restarting it at 0 makes the question fire on the first pass of the event loop that exec()
    // starts.
    auto *timer = form.findChild<QTimer *>(u"TimerStart"_s);
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 2000);
    QVERIFY(timer->isActive());
    timer->start(0);
}

}  // namespace

// Inherits UpdateTests for the local server and the demo folders, and QObject so that QtTest runs
// its private slots as test functions.
class TestFormDownload : public QObject, public UpdateTests
{
    Q_OBJECT

private slots:
    // Runs once before every other slot; if the server cannot listen or the template folder cannot
    // be written, no test runs, and the reason is in the failure text.
    void initTestCase()
    {
        QString error;
        QVERIFY2(start(&error), qPrintable(error));
    }

    void window()
    {
        TFormDownload form;
        QCOMPARE(form.windowTitle(), u"Проверка новой версии"_s);
        QCOMPARE(form.findChild<QLabel *>(u"Label1"_s)->text(), u"Текущая версия"_s);
        QCOMPARE(form.findChild<QLabel *>(u"Label2"_s)->text(), u"Версия на сервере"_s);
        auto *sign = form.findChild<QLabel *>(u"LabelEqual"_s);
        QCOMPARE(sign->text(), u"?"_s);
        // Current 1.6.12 against server 1.6.13 turns the sign from "?" to "<" and fills both
        // version labels.
        form.setVersions(u"1.6.12"_s, u"1.6.13"_s);
        QCOMPARE(sign->text(), u"<"_s);
        QCOMPARE(form.findChild<QLabel *>(u"StaticTextCurrent"_s)->text(), u"1.6.12"_s);
        QCOMPARE(form.findChild<QLabel *>(u"StaticTextServer"_s)->text(), u"1.6.13"_s);
        // A freshly made window asks about the program, kind 1, unless a test sets another kind.
        QCOMPARE(form.UpdateKind, 1);
        // The progress text waits below the visible area.
        QVERIFY(form.findChild<QLabel *>(u"StaticTextComplete"_s)->y() >= form.height());
        // It has a close button and nothing to minimise or maximise; Enter does not close it.
        QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
        // The window is shown first because windowHandle() has no native window to return before
        // then.
        form.show();
        QVERIFY(!(form.windowHandle()->flags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QTest::keyClick(&form, Qt::Key_Return);
        QVERIFY(form.isVisible());
    }

    // Closing it before its question (Escape, the close button) ends it with Cancel; nothing is
    // asked afterwards.
    void closeBeforeQuestion_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close") << false;
    }
    void closeBeforeQuestion()
    {
        QFETCH(bool, escape);
        TFormDownload form;
        // Kind 2 is set so that a question, had it been asked, would be the database one.
        form.UpdateKind = 2;
        // A zero-delay shot runs inside the dialog's own event loop, after exec() starts and long
        // before the two-second timer.
        QTimer::singleShot(0, &form, [&] {
            if (escape)
                QTest::keyClick(&form, Qt::Key_Escape);
            else
                form.close();
        });
        // Both Escape and close() give Cancel as the exec() result.
        QCOMPARE(form.exec(), int(QMessageBox::Cancel));
        // A stopped timer is what guarantees that no question pops up later.
        QVERIFY(!form.findChild<QTimer *>(u"TimerStart"_s)->isActive());
    }

    void programOffer_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("yes") << QMessageBox::Yes << true;
        QTest::newRow("no") << QMessageBox::No << false;
    }
    void programOffer()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, opened);
        // The watcher answers every modal widget with the row's button; inspect sees each one
        // first, so the box's default button and button texts can be read.
        ModalWatcher watcher(answer);
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QStringList buttons;
        watcher.inspect = [&](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                defaultButton = box->standardButton(box->defaultButton());
                buttons = {box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text()};
            }
        };
        TFormDownload form;
        form.UpdateKind = 1;
        QList<QUrl> opens;
        // openUrl replaces the browser, so the port-1 address is only recorded and never
        // contacted.
        form.openUrl = [&](const QUrl &url) { opens.append(url); };
        form.setHomePage(QUrl(u"http://127.0.0.1:1/"_s));
        askAtOnce(form);
        // Even after Yes, the program offer ends the window with Cancel, unlike the database
        // offer, which returns Yes.
        QCOMPARE(form.exec(), int(QMessageBox::Cancel));
        QCOMPARE(boxes(watcher).size(), 1);
        QCOMPARE(boxes(watcher).at(0).caption, u"Новая версия"_s);
        QCOMPARE(boxes(watcher).at(0).text,
                 u"На сайте появилась новая версия.\nОткрыть домашнюю страницу программы?"_s);
        QCOMPARE(boxes(watcher).at(0).icon, QMessageBox::Question);
        QCOMPARE(defaultButton, QMessageBox::Yes);
        QCOMPARE(buttons, (QStringList{u"Да"_s, u"Нет"_s}));
        // Only the Yes row records the home page, exactly once.
        QCOMPARE(opens, opened ? QList<QUrl>{QUrl(u"http://127.0.0.1:1/"_s)} : QList<QUrl>{});
    }

    void homePageOnlyOnTheWeb()
    {
        ModalWatcher watcher(QMessageBox::Yes);
        TFormDownload form;
        QList<QUrl> opens;
        form.openUrl = [&](const QUrl &url) { opens.append(url); };
        // The window keeps its default kind 1, so this is the program offer answered Yes; a file
        // URL must still not reach openUrl.
        form.setHomePage(QUrl(u"file:///etc/passwd"_s));
        askAtOnce(form);
        QCOMPARE(form.exec(), int(QMessageBox::Cancel));
        QVERIFY(opens.isEmpty());
    }

    void databaseOffer_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("yes") << QMessageBox::Yes;
        QTest::newRow("no") << QMessageBox::No;
    }
    void databaseOffer()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        // Each row has its own server path: Yes (0x4000) gives "/db16384" and No (0x10000) gives
        // "/db65536", so the rows cannot see each other's responses.
        const QString path = u"/db%1"_s.arg(int(answer));
        m_server.setBody(path, QByteArray(3000, 'z'));
        // The request count is taken before the run so that the No row can prove no download was
        // started.
        const qsizetype before = m_server.requests.size();
        ModalWatcher watcher(answer);
        TFormDownload form;
        TRecieveThread thread;
        thread.Internet = *OpenInternet(false, {});
        thread.Url = m_server.url(path);
        // The thread reports to the form with tag 1 through the two message ids, which is how the
        // form learns the progress and the end.
        thread.NotifyWindow = &form;
        thread.NotifyTag = 1;
        thread.ProgressMessage = MsgDownloadProgress;
        thread.DoneMessage = MsgDownloadDone;
        form.setThread(&thread);
        form.UpdateKind = 2;
        // The expected size equals the 3000-byte body, so the finished progress text reads
        // 3000/3000.
        form.ExpectedBytes = 3000;
        askAtOnce(form);
        const int result = form.exec();
        QCOMPARE(boxes(watcher).size(), 1);
        QCOMPARE(boxes(watcher).at(0).caption, u"Новая база данных"_s);
        QCOMPARE(boxes(watcher).at(0).text, u"На сайте обновился файл Pictora.zip.\nСкачать новую базу данных?"_s);
        if (answer == QMessageBox::No) {
            QCOMPARE(result, int(QMessageBox::Cancel));
            QCOMPARE(m_server.requests.size(), before);
            return;
        }
        QCOMPARE(result, int(QMessageBox::Yes));
        // At 108 pixels high the window has grown enough for the progress label, which started
        // below the visible area, to lie fully inside.
        QCOMPARE(form.height(), 108);
        auto *complete = form.findChild<QLabel *>(u"StaticTextComplete"_s);
        QVERIFY(complete->geometry().bottom() < form.height());
        QCOMPARE(complete->text(), u"3000/3000"_s);
        QCOMPARE(form.ReceivedBytes, 3000);
        // The thread is waited for before its Data is read, because the form's result does not by
        // itself mean the thread has returned.
        thread.wait();
        QCOMPARE(thread.Data.size(), 3000);
    }

    void check_data()
    {
        // QByteArray() is null while QByteArray("") is only empty, so check() can tell a refused
        // connection from an empty 200 reply.
        QTest::addColumn<QByteArray>("version");  // empty: the server refuses
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QString>("proxy");  // UseProxy with this address; %1 is the server's port
        QTest::addColumn<bool>("slow");      // the file trickles in past its deadline
        QTest::addColumn<QString>("status");
        // Once offer is served, only its fourth line, 5, is a number the rows' expected texts
        // leave unconsulted; each of these rows fails before any offer.
        const QByteArray offer = "1\r\n6\r\n999\r\n5\r\n";
        // Only non-null matters here: check() replaces this body with one carrying the session's
        // real database version.
        QTest::newRow("nothing newer") << QByteArray("1\r\n6\r\n0\r\n5\r\n") << 200 << QString() << false
                                       << u"Новой версии не обнаружено"_s;
        QTest::newRow("refused") << QByteArray() << 200 << QString() << false << u"Ошибка соединения"_s;
        QTest::newRow("empty") << QByteArray("") << 200 << QString() << false << u"Ошибка соединения"_s;
        QTest::newRow("three lines") << QByteArray("1\r\n6\r\n9\r\n") << 200 << QString() << false
                                     << u"Ошибка соединения"_s;
        QTest::newRow("not a number") << QByteArray("1\r\n6\r\nnine\r\n9\r\n") << 200 << QString() << false
                                      << u"Ошибка соединения"_s;
        QTest::newRow("404 with a version file") << offer << 404 << QString() << false
                                                 << u"Ошибка: сервер ответил ошибкой 404"_s;
        QTest::newRow("500 with a version file") << offer << 500 << QString() << false
                                                 << u"Ошибка: сервер ответил ошибкой 500"_s;
        QTest::newRow("past the deadline") << offer << 200 << QString() << true << u"Ошибка: превышено время загрузки"_s;
        // Both proxy rows must fail before any request leaves, as check() verifies by counting
        // requests.
        QTest::newRow("malformed proxy") << offer << 200 << u"::::"_s << false
                                         << u"Невозможно установить соединение: неверный адрес прокси сервера \"::::\""_s;
        QTest::newRow("proxy port out of range") << offer << 200 << u"127.0.0.1:99999"_s << false
                                                 << u"Невозможно установить соединение: порт прокси сервера должен быть "
                                                    u"числом от 1 до 65535"_s;
        // The %1 becomes the test server's own port, so the test server itself plays the proxy.
        QTest::newRow("proxy with http scheme") << QByteArray("1\r\n6\r\n0\r\n5\r\n") << 200
                                                << u"http://127.0.0.1:%1"_s << false << u"Новой версии не обнаружено"_s;
    }
    void check()
    {
        QFETCH(QByteArray, version);
        QFETCH(int, httpStatus);
        QFETCH(QString, proxy);
        QFETCH(bool, slow);
        QFETCH(QString, status);
        // Only rows whose address holds %1 are rewritten; the other proxy addresses stay literal.
        if (proxy.contains(u"%1"_s))
            proxy = proxy.arg(m_server.port());
        QStringList ini{u"[Setup]"_s, u"ShowSplash=0"_s};
        if (!proxy.isEmpty())
            ini << u"UseProxy=1"_s << u"ProxyAddress="_s + proxy;
        const QString dir = demoFolder(ini);
        Session session;
        session.open(dir);
        QCOMPARE(session.settings().ProxyAddress, proxy.isEmpty() ? u"127.0.0.1:3128"_s : proxy);
        QByteArray body = version;
        // Rows expecting "nothing newer" get a version file built from the session's own database
        // version, so the comparison finds nothing to offer.
        if (status == u"Новой версии не обнаружено"_s)
            body = versionFile(1, 6, session.databaseVersion(), 5);
        const QString home = newHome(u"check"_s);
        TestHttpServer::Response response{body};
        response.status = httpStatus;
        if (slow) {
            response.trickleBytes = 1;
            response.trickleIntervalMs = 100;
        }
        m_server.setResponse(home + u"Version.txt"_s, response);
        HomeServer server{m_server.url(home)};
        if (version.isNull()) {
            // The listening server only reserves a free port; it is destroyed at the closing
            // brace, so nothing listens there during the run and the connection is refused.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            server.root = QUrl(u"http://127.0.0.1:%1/"_s.arg(closed.serverPort()));
        }
        // Through a proxy the home server's name is the proxy's business.
        if (proxy.startsWith(u"http://"_s))
            server.root = QUrl(u"http://home.invalid"_s + home);
        // Requests are counted from here, so that proxy errors can be shown to have sent nothing.
        const qsizetype before = m_server.requests.size();
        ModalWatcher watcher(QMessageBox::Yes);
        QWidget window;
        QStringList texts;
        // The host holds the parent window, the session, the server, a status sink that collects
        // texts, and no openUrl, since these rows never offer anything.
        UpdateRun::Host host{&window, &session, server, [&](const QString &t) { texts.append(t); }, {}};
        // With one byte every 100 ms, the 14-byte offer takes about 1.4 s, well past the 300 ms
        // deadline.
        host.versionFileDeadlineMs = slow ? 300 : TRecieveThread::ShortDeadlineMs;
        UpdateRun run(host);
        // run() returns false because nothing was installed in any of these rows.
        QVERIFY(!run.run());
        // Each row produces exactly two status texts: the start of the check and its outcome.
        QCOMPARE(texts, (QStringList{u"Проверка новой версии"_s, status}));
        QVERIFY(boxes(watcher).isEmpty());
        // Cards.dat still reading "cache" shows that no installation step touched the folder.
        QCOMPARE(TestSupport::readFile(dir + u"Cards.dat"_s), QByteArray("cache"));
        if (status.startsWith(u"Невозможно"_s))
            QCOMPARE(m_server.requests.size(), before);
        if (proxy.startsWith(u"http://"_s))
            QCOMPARE(m_server.requestLines().last(), "GET http://home.invalid" + (home + u"Version.txt"_s).toLatin1() + " HTTP/1.1");
        // QTRY polls until the server has seen every connection closed, including the trickling
        // and refused ones.
        QTRY_COMPARE(m_server.openConnections(), 0);
    }

    // Offers the check makes: a newer program (by major or by minor alone, whatever the databases)
    // opens the home page on Yes; a newer database declined is never requested.
    void offers_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("databaseStep");  // server database version - local one
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("opened");
        // A database 99 versions older does not hold back the program offer.
        QTest::newRow("minor, yes") << 1 << 7 << -99 << QMessageBox::Yes << u"Новая версия"_s << true;
        QTest::newRow("minor alone") << 0 << 9 << 0 << QMessageBox::Yes << u"Новая версия"_s << true;
        // A newer major wins over a newer database: the caption is the program one, and No opens
        // nothing.
        QTest::newRow("major, newer database") << 2 << 0 << 1 << QMessageBox::No << u"Новая версия"_s << false;
        QTest::newRow("database declined") << 1 << 6 << 1 << QMessageBox::No << u"Новая база данных"_s << false;
    }
    void offers()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, databaseStep);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QString, caption);
        QFETCH(bool, opened);
        const QString dir = demoFolder({u"[Setup]"_s, u"ShowSplash=0"_s});
        Session session;
        session.open(dir);
        const QString home = newHome(u"offer"_s);
        m_server.setBody(home + u"Version.txt"_s,
                         versionFile(major, minor, session.databaseVersion() + databaseStep, 100));
        ModalWatcher watcher(answer);
        // Check wires its window to pass the download messages on and records openUrl calls in
        // opens.
        Check check(session, m_server.url(home));
        QVERIFY(!check.run.run());
        QCOMPARE(boxes(watcher).size(), 1);
        QCOMPARE(boxes(watcher).at(0).caption, caption);
        QCOMPARE(check.opens, opened ? QList<QUrl>{m_server.url(home)} : QList<QUrl>{});
        // The last request being Version.txt shows that a declined database was never requested.
        QCOMPARE(m_server.requestLines().last(), "GET " + (home + u"Version.txt"_s).toLatin1() + " HTTP/1.1");
        QCOMPARE(TestSupport::readFile(dir + u"Cards.dat"_s), QByteArray("cache"));
        QVERIFY(!QFile::exists(dir + u"Pictora.zip.bak"_s));
    }

    // Without NewVersion, or without a card database at creation, the start-up asks nothing.
    void startupWithoutCheck_data()
    {
        QTest::addColumn<bool>("newVersion");
        QTest::addColumn<bool>("database");
        QTest::newRow("NewVersion off") << false << true;
        QTest::newRow("no database") << true << false;
    }
    void startupWithoutCheck()
    {
        QFETCH(bool, newVersion);
        QFETCH(bool, database);
        const QString dir = demoFolder({u"[Setup]"_s, u"ShowSplash=0"_s, u"NewVersion=%1"_s.arg(int(newVersion))});
        if (!database)
            QFile::remove(dir + u"Pictora.zip"_s);
        const qsizetype before = m_server.requests.size();
        // With no answer given, the test fails if any box shows up.
        ModalWatcher watcher;
        TFormMain form(dir);
        // The /never/ path would show up in the request count if the start-up asked the server.
        form.setHomeServer(HomeServer{m_server.url(u"/never/"_s)});
        form.show();
        // starting() turning false means the start-up has finished, so any check it would make has
        // had its chance.
        QTRY_VERIFY(!form.starting());
        QCOMPARE(m_server.requests.size(), before);
    }

    // A download shorter than announced, or one that is no card database, is not installed.
    void badDownload_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("cutAfter");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QString>("text");  // the distinctive part of the box's text
        const QByteArray db = database(99);
        // cutAfter makes the server close after half the bytes while the version file announces
        // the full size.
        QTest::newRow("cut short") << db << int(db.size() / 2) << 200 << u"не полностью"_s;
        // The same length of 'x' passes the size check, so only the content check can reject it.
        QTest::newRow("corrupt") << QByteArray(db.size(), 'x') << -1 << 200 << u"повреждён"_s;
        // A 404 still carries a valid database, so the status alone must stop the installation.
        QTest::newRow("error page") << db << -1 << 404 << u"Ошибка: сервер ответил ошибкой 404"_s;
        // Versions and members of the demo database, made in the test.
        QTest::newRow("set member missing") << QByteArray("without S01.txt") << -1 << 200 << u"S01.txt"_s;
        QTest::newRow("game list missing") << QByteArray("without !!!GameList!!!.txt") << -1 << 200
                                           << u"!!!GameList!!!.txt"_s;
        QTest::newRow("not newer than announced") << QByteArray("same version") << -1 << 200 << u"не новее"_s;
    }
    void badDownload()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, cutAfter);
        QFETCH(int, httpStatus);
        QFETCH(QString, text);
        const QString dir = demoFolder({u"[Setup]"_s, u"ShowSplash=0"_s});
        const QByteArray oldDb = TestSupport::readFile(dir + u"Pictora.zip"_s);
        Session session;
        session.open(dir);
        // mid(8) skips "without " and leaves the member's name to drop, for example "S01.txt".
        if (body.startsWith("without "))
            body = renumbered(dir + u"Pictora.zip"_s, session.databaseVersion() + 1, QString::fromLatin1(body.mid(8)));
        else if (body == "same version")
            body = renumbered(dir + u"Pictora.zip"_s, session.databaseVersion());
        // renumbered() returns empty if the zip won't open or if the named member was not in it,
        // so a mistyped row fails here.
        QVERIFY(!body.isEmpty());
        const QString home = newHome(u"bad"_s);
        // The announced size is the body's full size, which is what makes a cut reply short.
        m_server.setBody(home + u"Version.txt"_s, versionFile(1, 6, session.databaseVersion() + 1, body.size()));
        TestHttpServer::Response response{body};
        response.cutAfter = cutAfter;
        response.status = httpStatus;
        m_server.setResponse(home + u"Files/Pictora.zip"_s, response);
        ModalWatcher watcher(QMessageBox::Yes);
        Check check(session, m_server.url(home));
        QVERIFY(!check.run.run());
        // Two boxes: the database offer answered Yes, then the failure report.
        QCOMPARE(boxes(watcher).size(), 2);
        QCOMPARE(boxes(watcher).at(1).caption, u"Обновление"_s);
        QVERIFY(boxes(watcher).at(1).text.contains(u"Pictora.zip не обновлён"_s));
        QVERIFY2(boxes(watcher).at(1).text.contains(text), qPrintable(boxes(watcher).at(1).text));
        // The old database is byte for byte in place, and neither a .bak nor a .new file is left
        // over.
        QCOMPARE(TestSupport::readFile(dir + u"Pictora.zip"_s), oldDb);
        QVERIFY(!QFile::exists(dir + u"Pictora.zip.bak"_s));
        QVERIFY(!QFile::exists(dir + u"Pictora.zip.new"_s));
        QCOMPARE(TestSupport::readFile(dir + u"Cards.dat"_s), QByteArray("cache"));
        QVERIFY(check.opens.isEmpty());
    }

    // At start-up with NewVersion on: the offer, the download, the installation and the message,
    // then the start-up goes on with the new database.
    void startupInstall()
    {
        const QString dir = demoFolder({u"[Setup]"_s, u"ShowSplash=0"_s, u"NewVersion=1"_s});
        const QByteArray oldDb = TestSupport::readFile(dir + u"Pictora.zip"_s);
        Session probe;
        probe.open(dir);
        const int version = probe.databaseVersion();
        // The same sets under a newer version number.
        const QByteArray newDb = renumbered(dir + u"Pictora.zip"_s, version + 1);
        QVERIFY(!newDb.isEmpty());
        const QString home = newHome(u"start"_s);
        m_server.setBody(home + u"Version.txt"_s, versionFile(1, 6, version + 1, newDb.size()));
        m_server.setBody(home + u"Files/Pictora.zip"_s, newDb);
        ModalWatcher watcher(QMessageBox::Yes);
        TFormMain form(dir);
        form.setHomeServer(HomeServer{m_server.url(home)});
        form.show();
        // The longer timeout covers the download and installation inside the start-up.
        QTRY_VERIFY_WITH_TIMEOUT(!form.starting(), 20000);
        QCOMPARE(boxes(watcher).size(), 2);
        QCOMPARE(boxes(watcher).at(0).caption, u"Новая база данных"_s);
        QCOMPARE(boxes(watcher).at(1).caption, u"Обновление"_s);
        QCOMPARE(boxes(watcher).at(1).text, u"Загрузка Pictora.zip завершена."_s);
        QCOMPARE(boxes(watcher).at(1).icon, QMessageBox::NoIcon);
        QCOMPARE(TestSupport::readFile(dir + u"Pictora.zip"_s), newDb);
        // The installation keeps the replaced database as .bak and removes the Cards.dat scan
        // cache.
        QCOMPARE(TestSupport::readFile(dir + u"Pictora.zip.bak"_s), oldDb);
        QVERIFY(!QFile::exists(dir + u"Cards.dat"_s));
    }
};

// QTEST_MAIN supplies main(), which creates the application object the widgets need and runs every
// private slot.
QTEST_MAIN(TestFormDownload)
#include "tst_formdownload.moc"

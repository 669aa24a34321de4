// "Проверить обновления сейчас" in the settings dialog, wired as the main window wires it, against
// a loopback server: the dialog shows "Проверка…" while the check runs, then its result, an error
// in Russian with the network library's words as the detail.
#include "common/httpserver.h"
#include "common/modalwatcher.h"
#include "gui/common/controllerparts.h"
#include "gui/mainwindow/statuscountslabel.h"
#include "gui/setup/setupcontroller.h"
#include "gui/setup/tformsetup.h"
#include "gui/update/updatecontroller.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

class TestSetupUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_server.listen()); }
    void resultInDialog_data();
    void resultInDialog();

private:
    TestHttpServer m_server;
    int m_homes = 0;
};

void TestSetupUpdate::resultInDialog_data()
{
    QTest::addColumn<QByteArray>("versionFile");  // "refused": nothing listens; "404": an error page
    QTest::addColumn<QString>("result");           // the first line under the button
    QTest::addColumn<bool>("hasDetail");
    QTest::addColumn<QString>("status");  // the main status bar, as the check leaves it
    QTest::newRow("refused") << "refused"_ba << u"Не удалось соединиться с сервером «127.0.0.1»"_s << true
                             << u"Ошибка соединения"_s;
    QTest::newRow("404") << "404"_ba << u"Сервер ответил ошибкой 404 (файл не найден)"_s << false
                         << u"Ошибка: сервер ответил ошибкой 404"_s;
    QTest::newRow("empty") << QByteArray() << u"Сервер «127.0.0.1» прислал пустой ответ"_s << false
                           << u"Ошибка соединения"_s;
    QTest::newRow("not a version file") << "<html></html>"_ba << u"Файл версии на сервере «127.0.0.1» не прочитан"_s
                                        << false << u"Ошибка соединения"_s;
    QTest::newRow("up to date") << "1\r\n6\r\n0\r\n100\r\n"_ba << u"Новой версии не обнаружено (установлена версия 1.6."_s
                                << false << u"Новой версии не обнаружено"_s;
    QTest::newRow("newer program") << "1\r\n7\r\n0\r\n100\r\n"_ba << u"На сайте есть новая версия программы: 1.7.0"_s
                                   << false << u"Проверка новой версии"_s;
}

void TestSetupUpdate::resultInDialog()
{
    QFETCH(QByteArray, versionFile);
    QFETCH(QString, result);
    QFETCH(bool, hasDetail);
    QFETCH(QString, status);
    TestSupport::ControllerParts parts({}, false);
    QVERIFY2(parts.ready(), qPrintable(parts.error()));
    QUrl home;
    if (versionFile == "refused") {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        home = QUrl(u"http://127.0.0.1:%1/"_s.arg(closed.serverPort()));
    } else {
        const QString path = u"/setup%1/"_s.arg(++m_homes);
        TestHttpServer::Response response{versionFile};
        if (versionFile == "404") {
            response.body = "<html>Not Found</html>";
            response.status = 404;
        }
        m_server.setResponse(path + u"Version.txt"_s, response);
        home = m_server.url(path);
    }
    UpdateController update(parts.session, &parts.window);
    update.setHomeServer(HomeServer{home});
    SetupController setup(parts.session, SetupController::Parts{&parts.window, parts.actions->setup, parts.navBar,
                                                                parts.edgeScroller,
                                                                [&update] { return update.checkForUpdates(); }});
    connect(&update, &UpdateController::statusText, parts.statusBar->counts(), &StatusCountsLabel::showMessage);
    connect(&update, &UpdateController::checkEnded, &setup, &SetupController::showUpdateResult);

    QStringList whileRunning;  // the dialog's line each time the check tells the status bar
    QString shown;
    QString statusAfter;
    bool clicked = false;
    // Declines the question about a newer program. The button is clicked from the dialog's own
    // event loop, so that the watcher goes on answering the boxes the check shows.
    ModalWatcher watcher(QMessageBox::No);
    watcher.inspect = [&](QWidget *modal) {
        auto *dialog = qobject_cast<TFormSetup *>(modal);
        if (!dialog || clicked)
            return;
        clicked = true;
        QMetaObject::invokeMethod(dialog, [&, dialog] {
            auto *label = dialog->findChild<QLabel *>(u"LabelUpdateResult"_s);
            QVERIFY(label);
            QVERIFY(!label->isVisibleTo(dialog));
            connect(&update, &UpdateController::statusText, dialog,
                    [&whileRunning, label] { whileRunning << label->text(); });
            dialog->findChild<QPushButton *>(u"cxButton2"_s)->click();
            shown = label->isVisibleTo(dialog) ? label->text() : u"(hidden)"_s;
            statusAfter = parts.statusBar->counts()->text();
        }, Qt::QueuedConnection);
    };
    parts.actions->setup->trigger();
    QVERIFY(clicked);
    QVERIFY(!whileRunning.isEmpty());
    QCOMPARE(whileRunning.first(), u"Проверка…"_s);
    const QStringList lines = shown.split(u'\n');
    QVERIFY2(lines.first().startsWith(result), qPrintable(shown));
    QCOMPARE(lines.size(), hasDetail ? 2 : 1);
    if (hasDetail)
        QVERIFY2(lines.at(1).startsWith(u"Подробности: "_s) && lines.at(1).size() > 13, qPrintable(shown));
    // The status bar keeps its own short text.
    QCOMPARE(statusAfter, status);
}

QTEST_MAIN(TestSetupUpdate)
#include "tst_setupupdate.moc"

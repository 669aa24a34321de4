// The news window against a loopback server that refuses, answers 404 or sends broken XML: the
// error shows inside the window, in Russian with the library's words as the detail, and
// "Повторить" loads the feed again.
#include "common/httpserver.h"
#include "core/net/netfeedsource.h"
#include "gui/rss/tformrss.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace {

// The feed served once the test mends the server: its channel title is expected to become the
// window title, and its two items make the list of 2 whose first row is "Первая".
const QByteArray News = R"(<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0"><channel>
<title>Новости ZP</title><lastBuildDate>Mon, 06 Sep 2010</lastBuildDate>
<item><title>Первая</title><description>Текст</description><link>http://example.org/1</link></item>
<item><title>Вторая</title><description>Текст</description><link>http://example.org/2</link></item>
</channel></rss>
)"_ba;

// The third line closes <item> with </itm>, so the parser fails on that line, which is what the
// "bad xml" row expects as "строка 3".
const QByteArray Broken = "<rss version=\"2.0\">\n<channel><title>T</title>\n<item><title>one</title></itm>\n"_ba;

// Looks up a child by object name and ends the whole run with qFatal when none is found, so
// callers may use the pointer without checking it.
template<typename T>
T *child(TFormRSS &form, const QString &name)
{
    auto *widget = form.findChild<T *>(name);
    if (!widget)
        qFatal("no child %s", qPrintable(name));
    return widget;
}

}  // namespace

class TestRssError : public QObject
{
    Q_OBJECT

private:
    // One loopback server for every row: it starts listening once in initTestCase, and each row
    // sets the responses it needs.
    TestHttpServer m_server;

private slots:
    void initTestCase() { QVERIFY(m_server.listen()); }
    void errorInWindow_data();
    void errorInWindow();
    void goButtonHint();
};

// An empty path means a port with nothing listening on it. hasDetail says whether a second line
// with the library's text follows the Russian sentence. A non-empty proxy is handed to the form in
// place of a direct connection.
void TestRssError::errorInWindow_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("proxy");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("hasDetail");
    QTest::newRow("refused") << QString() << QString() << u"Не удалось соединиться с сервером «127.0.0.1»"_s << true;
    QTest::newRow("404") << u"/missing.xml"_s << QString() << u"Сервер ответил ошибкой 404 (файл не найден)"_s << false;
    QTest::newRow("empty") << u"/empty.xml"_s << QString() << u"Сервер «127.0.0.1» прислал пустой ответ"_s << false;
    QTest::newRow("bad xml") << u"/broken.xml"_s << QString()
                             << u"Лента новостей «Канал» не прочитана: ошибка в XML (строка 3)"_s << true;
    QTest::newRow("malformed proxy") << u"/missing.xml"_s << u"::::"_s
                                     << u"Невозможно установить соединение: неверный адрес прокси сервера \"::::\""_s
                                     << false;
}

void TestRssError::errorInWindow()
{
    QFETCH(QString, path);
    QFETCH(QString, proxy);
    QFETCH(QString, sentence);
    QFETCH(bool, hasDetail);
    // The responses are set again on every row because an earlier row's retry replaced the body at
    // its path with News; after the "404" row, for example, /missing.xml would otherwise serve the
    // good feed.
    TestHttpServer::Response page{"<html><body><h1>Not Found</h1></body></html>"_ba};
    page.status = 404;
    m_server.setResponse(u"/missing.xml"_s, page);
    m_server.setBody(u"/empty.xml"_s, QByteArray());
    m_server.setBody(u"/broken.xml"_s, Broken);
    QUrl url;
    if (path.isEmpty()) {
        // Port 0 lets the system pick a free port. This server exists only to learn that number
        // and is destroyed at the end of the block, so connecting to the URL is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        url = QUrl(u"http://127.0.0.1:%1/news.xml"_s.arg(closed.serverPort()));
    } else {
        url = m_server.url(path);
    }
    NetFeedSource source;
    TFormRSS form;
    form.setFeed(u"Канал"_s, url.toString(), false, proxy);
    form.setFeedSource(&source);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The checks below read the window right after this call returns, so the load and the error
    // display must be complete by then.
    form.loadFeed();

    auto *frame = child<QWidget>(form, u"FrameError"_s);
    QVERIFY(frame->isVisible());
    const QStringList lines = child<QLabel>(form, u"LabelError"_s)->text().split(u'\n');
    QCOMPARE(lines.first(), sentence);
    QCOMPARE(lines.size(), hasDetail ? 2 : 1);
    if (hasDetail) {
        // The library's words, in English, only after the Russian sentence.
        QVERIFY2(lines.at(1).startsWith(u"Подробности: "_s), qPrintable(lines.at(1)));
        // 13 is the length of the "Подробности: " prefix, so the line must carry some text after
        // it.
        QVERIFY(lines.at(1).size() > 13);
    }
    auto *retry = child<QPushButton>(form, u"ButtonRetry"_s);
    QCOMPARE(retry->text(), u"Повторить"_s);
    QVERIFY(retry->isVisible());

    // The server mends; "Повторить" asks again and the feed is listed, the error gone.
    if (path.isEmpty() || !proxy.isEmpty())
        return;
    m_server.setBody(path, News);
    // Counting requests before the click proves the retry went back to the server instead of
    // reusing the earlier answer.
    const qsizetype before = m_server.requests.size();
    retry->click();
    QVERIFY(m_server.requests.size() > before);
    QCOMPARE(m_server.requestLines().last(), "GET " + path.toLatin1() + " HTTP/1.1");
    QVERIFY(!frame->isVisible());
    auto *list = child<QListWidget>(form, u"ListBoxTitle"_s);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), u"Первая"_s);
    QCOMPARE(form.windowTitle(), u"Новости ZP"_s);
}

// The "..." button says what it does before any link has named it.
void TestRssError::goButtonHint()
{
    TFormRSS form;
    QCOMPARE(child<QPushButton>(form, u"ButtonGo"_s)->toolTip(), u"Открыть страницу новости в браузере"_s);
}

QTEST_MAIN(TestRssError)
#include "tst_rsserror.moc"

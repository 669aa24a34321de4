/*
 * Drives the news feed window through the FeedSource interface it reads from. FakeSource answers
 * synchronously: inside fetch it posts and delivers the window's progress and done events, then
 * returns a prepared body, so each test sees the loaded state as soon as loadFeed returns. The
 * network tests swap in NetFeedSource against a local TestHttpServer that lives for the whole run
 * and gets its responses per path. The window needs setFeed, setFeedSource and show before
 * loadFeed. After loading, the tests check the title list, the description pane, the go button and
 * its target, the status text, the progress caption and how closing behaves.
 */
#include "common/httpserver.h"
#include "core/feeds/feedsource.h"
#include "core/net/netfeedsource.h"
#include "gui/rss/tformrss.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace {

// A feed source that hands the window a prepared body, one progress event per listed read.
class FakeSource : public FeedSource
{
public:
    // Returned by open. False stands for a connection that could not be made.
    bool canOpen = true;
    // Returned by contentLength for any address. Zero stands for an unknown length, and the window
    // then divides progress into 100 chunks.
    qint64 length = 0;
    // Number of progress events fetch posts and delivers before the done event.
    int reads = 1;
    QByteArray body;
    // Returned as the body's failure flag. True makes the window report a connection error even
    // when the body is not empty.
    bool failed = false;
    // Records what the window handed to open and fetch, for listsItems to compare.
    QString proxy;
    QString url;
    // Set by close, so a test can check that the window releases the source after loading.
    bool closed = false;
    QStringList captions;  // the progress bar's caption after each read
    // Runs after the done event is posted but before it is delivered, so a test can act while
    // loading is still under way.
    std::function<void(QObject *)> duringFetch;

    bool open(const QString &proxyAddress) override
    {
        proxy = proxyAddress;
        return canOpen;
    }
    qint64 contentLength(const QString &) override { return length; }
    // Each progress event is delivered at once, so the caption read right after it reflects
    // exactly that many reads.
    Body fetch(const QString &address, QObject *receiver) override
    {
        url = address;
        auto *bar = receiver->findChild<QProgressBar *>(u"ProgressBarLoad"_s);
        for (int i = 0; i < reads; ++i) {
            QCoreApplication::postEvent(receiver, new QEvent(FeedProgressEvent));
            QCoreApplication::sendPostedEvents(receiver);
            captions << bar->text();
        }
        // The done event is only queued here. duringFetch sees the window still loading, and the
        // event reaches it at the next line.
        QCoreApplication::postEvent(receiver, new QEvent(FeedDoneEvent));
        if (duringFetch)
            duringFetch(receiver);
        QCoreApplication::sendPostedEvents(receiver);
        return {body, failed, {}, {}};
    }
    void close() override { closed = true; }
};

// Four items in a fixed order: escaped break and bold tags, an anchor in CDATA, an item with
// neither link nor date, and a non-web link. The tests depend on this count and order.
const QByteArray News = R"(<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0"><channel>
<title>Новости ZP</title><lastBuildDate>Mon, 06 Sep 2010</lastBuildDate>
<item><title>Первая</title><description>Слово&lt;br&gt;второе&lt;br/&gt;&lt;br /&gt;&lt;b&gt;жирно&lt;/b&gt;</description>
<link>http://example.org/1</link><pubDate>Sun, 05 Sep 2010</pubDate></item>
<item><title>Со ссылкой</title><description><![CDATA[Начало <a href="http://other.example/">Читать</a> хвост]]></description>
<link>https://example.org/2</link><pubDate>Mon, 06 Sep 2010</pubDate></item>
<item><title>Без даты</title><description>Просто текст</description></item>
<item><title>Файл</title><description><![CDATA[<a href="x">Открыть</a>]]></description><link>file:///etc/passwd</link></item>
</channel></rss>
)"_ba;

// qFatal stops the run at once if a widget is missing, rather than crashing later on a null
// pointer.
template<typename T>
T *child(TFormRSS &form, const QString &name)
{
    auto *widget = form.findChild<T *>(name);
    if (!widget)
        qFatal("no child %s", qPrintable(name));
    return widget;
}

// Shows the window and runs its loading, as TimerStart would.
void load(TFormRSS &form, FakeSource &source, bool openPane = true)
{
    // Passes a proxy address so listsItems can see it reach open. openPane decides whether the
    // description pane opens once items arrive.
    form.setFeed(u"Канал"_s, u"http://127.0.0.1/feed.xml"_s, openPane, u"127.0.0.1:3128"_s);
    form.setFeedSource(&source);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.loadFeed();
}

}  // namespace

// The news feed window, driven through a feed source that hands it prepared documents, and
// through the network to a local server.
class TestFormRSS : public QObject
{
    Q_OBJECT

private:
    // Shared by every network test. It listens once, and its request log grows across tests, so
    // each test compares against a count taken beforehand.
    TestHttpServer m_server;

private slots:
    void initTestCase() { QVERIFY(m_server.listen()); }
    void listsItems();
    void showsItemsAndOpensTheirLinks();
    void paneStaysCollapsed();
    void statusTexts_data();
    void statusTexts();
    void progress_data();
    void progress();
    void closeWaitsForLoading();
    void progressBarCentred();
    void pageWithDoctypeListed();
    void networkStatus_data();
    void networkStatus();
    void closeCancelsTransfer_data();
    void closeCancelsTransfer();
};

// The caption starts as "RSS - " plus the feed name and is replaced by the channel title once
// loaded. The first item is then selected, focused and described.
void TestFormRSS::listsItems()
{
    TFormRSS form;
    FakeSource source;
    source.body = News;
    form.setFeed(u"Канал"_s, u"http://127.0.0.1/feed.xml"_s, true, u"127.0.0.1:3128"_s);
    QCOMPARE(form.windowTitle(), u"RSS - Канал"_s);
    QVERIFY(!child<QListWidget>(form, u"ListBoxTitle"_s)->isVisibleTo(&form));
    QVERIFY(!child<QPushButton>(form, u"ButtonGo"_s)->isEnabled());
    QVERIFY(!form.descriptionPaneOpen());
    load(form, source);

    QCOMPARE(source.proxy, u"127.0.0.1:3128"_s);
    QCOMPARE(source.url, u"http://127.0.0.1/feed.xml"_s);
    QVERIFY(source.closed);
    QCOMPARE(form.windowTitle(), u"Новости ZP"_s);
    auto *list = child<QListWidget>(form, u"ListBoxTitle"_s);
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->item(0)->text(), u"Первая"_s);
    QCOMPARE(list->item(2)->text(), u"Без даты"_s);
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(list->hasFocus());
    QVERIFY(!child<QProgressBar>(form, u"ProgressBarLoad"_s)->isVisible());
    QVERIFY(child<QPushButton>(form, u"ButtonGo"_s)->isEnabled());
    // The pane opens only because load passes openPane as true, and it opens to DescriptionHeight.
    QVERIFY(form.descriptionPaneOpen());
    QCOMPARE(child<QSplitter>(form, u"Splitter1"_s)->sizes().at(1), TFormRSS::DescriptionHeight);
    // The break tags become line breaks and the bold tags are dropped. The two adjacent breaks
    // yield a single line break.
    QCOMPARE(child<QPlainTextEdit>(form, u"MemoDescription"_s)->toPlainText(), u"Слово\nвторое\nжирно"_s);
    QCOMPARE(child<QLabel>(form, u"StatusText"_s)->text(), u"Sun, 05 Sep 2010"_s);
    // The first item has no anchor, so the panel holding the go button stays hidden.
    QVERIFY(!child<QWidget>(form, u"PanelBtn"_s)->isVisible());
}

void TestFormRSS::showsItemsAndOpensTheirLinks()
{
    TFormRSS form;
    QList<QUrl> opened;
    // Links go to this recorder instead of a browser.
    form.setLinkOpener([&opened](const QUrl &url) { opened << url; });
    FakeSource source;
    source.body = News;
    load(form, source);
    auto *list = child<QListWidget>(form, u"ListBoxTitle"_s);
    auto *button = child<QPushButton>(form, u"ButtonGo"_s);
    auto *panel = child<QWidget>(form, u"PanelBtn"_s);
    auto *memo = child<QPlainTextEdit>(form, u"MemoDescription"_s);

    // Double-click before any link was shown opens nothing.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QVERIFY(opened.isEmpty());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(list->currentRow(), 1);
    // The description is cut where the anchor starts. The anchor's text becomes the button
    // caption, and the target is the item's link, not the anchor's href.
    QCOMPARE(memo->toPlainText(), u"Начало "_s);
    QVERIFY(panel->isVisible());
    QCOMPARE(button->text(), u"Читать"_s);
    QCOMPARE(form.goTarget(), u"https://example.org/2"_s);
    QCOMPARE(child<QLabel>(form, u"StatusText"_s)->text(), u"Mon, 06 Sep 2010"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(opened, QList<QUrl>{QUrl(u"https://example.org/2"_s)});

    // An item without a link hides the button but keeps the last target for the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QVERIFY(!panel->isVisible());
    QCOMPARE(memo->toPlainText(), u"Просто текст"_s);
    // The status is empty because the item has no pubDate.
    QCOMPARE(child<QLabel>(form, u"StatusText"_s)->text(), QString());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.last(), QUrl(u"https://example.org/2"_s));

    // A link that is not http or https is never opened.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    // The target and caption are still set for a non-web link, but the click that follows adds
    // nothing to the recorder.
    QCOMPARE(form.goTarget(), u"file:///etc/passwd"_s);
    QCOMPARE(button->text(), u"Открыть"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(opened.size(), 2);
}

void TestFormRSS::paneStaysCollapsed()
{
    TFormRSS form;
    FakeSource source;
    source.body = News;
    // Items are listed even when the pane is told to stay shut.
    load(form, source, false);
    QCOMPARE(child<QListWidget>(form, u"ListBoxTitle"_s)->count(), 4);
    QVERIFY(!form.descriptionPaneOpen());
}

// Without a source, or when open fails, the status says no connection. A failed or empty body
// gives a connection error. A malformed body or a DOCTYPE before the feed leaves the loading
// status with no rows. A channel without items shows its build date and title, or an empty status
// when it has no build date.
void TestFormRSS::statusTexts_data()
{
    QTest::addColumn<bool>("hasSource");
    QTest::addColumn<bool>("canOpen");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("caption");
    QTest::newRow("no source") << false << true << false << News << u"Невозможно установить соединение"_s << 0
                               << u"RSS - Канал"_s;
    QTest::newRow("no connection") << true << false << false << News << u"Невозможно установить соединение"_s << 0
                                   << u"RSS - Канал"_s;
    QTest::newRow("failed") << true << true << true << News << u"Ошибка соединения"_s << 0 << u"RSS - Канал"_s;
    QTest::newRow("empty") << true << true << false << QByteArray() << u"Ошибка соединения"_s << 0 << u"RSS - Канал"_s;
    QTest::newRow("malformed") << true << true << false << "<rss><channel><item>"_ba << u"Загрузка ленты"_s << 0
                               << u"RSS - Канал"_s;
    QTest::newRow("dtd") << true << true << false << "<!DOCTYPE rss>"_ba + News.mid(News.indexOf("<rss"))
                         << u"Загрузка ленты"_s << 0 << u"RSS - Канал"_s;
    QTest::newRow("no items") << true << true << false
                              << "<rss><channel><title>T</title><lastBuildDate>D</lastBuildDate></channel></rss>"_ba
                              << u"D"_s << 0 << u"T"_s;
    QTest::newRow("no build date") << true << true << false << "<rss><channel><title>T</title></channel></rss>"_ba
                                   << QString() << 0 << u"T"_s;
}

// Whatever the outcome, the list is shown and the button enabled, while the description and the go
// target stay empty.
void TestFormRSS::statusTexts()
{
    QFETCH(bool, hasSource);
    QFETCH(bool, canOpen);
    QFETCH(bool, failed);
    QFETCH(QByteArray, body);
    QFETCH(QString, status);
    QFETCH(int, rows);
    QFETCH(QString, caption);
    TFormRSS form;
    FakeSource source;
    source.canOpen = canOpen;
    source.failed = failed;
    source.body = body;
    form.setFeed(u"Канал"_s, u"http://127.0.0.1/feed.xml"_s, false, QString());
    // Without this call the window has no source to read from.
    if (hasSource)
        form.setFeedSource(&source);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.loadFeed();
    QCOMPARE(child<QLabel>(form, u"StatusText"_s)->text(), status);
    QCOMPARE(child<QListWidget>(form, u"ListBoxTitle"_s)->count(), rows);
    QVERIFY(child<QListWidget>(form, u"ListBoxTitle"_s)->isVisible());
    QVERIFY(child<QPushButton>(form, u"ButtonGo"_s)->isEnabled());
    QCOMPARE(child<QPlainTextEdit>(form, u"MemoDescription"_s)->toPlainText(), QString());
    QCOMPARE(form.windowTitle(), caption);
    QCOMPARE(form.goTarget(), QString());
}

// Expected chunk counts are 2 for 3000 bytes, 1 for 1024 and 100 when the length is unknown. Each
// read raises the caption by 100/chunks percent, and the caption is not capped: four reads of 2
// chunks show 50 to 200 %.
void TestFormRSS::progress_data()
{
    QTest::addColumn<qint64>("length");
    QTest::addColumn<int>("reads");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("chunks");
    QTest::newRow("3000 bytes") << qint64(3000) << 4 << QStringList{u"50 %"_s, u"100 %"_s, u"150 %"_s, u"200 %"_s} << 2;
    QTest::newRow("no length") << qint64(0) << 3 << QStringList{u"1 %"_s, u"2 %"_s, u"3 %"_s} << 100;
    QTest::newRow("1024 bytes") << qint64(1024) << 2 << QStringList{u"100 %"_s, u"200 %"_s} << 1;
}

void TestFormRSS::progress()
{
    QFETCH(qint64, length);
    QFETCH(int, reads);
    QFETCH(QStringList, captions);
    QFETCH(int, chunks);
    TFormRSS form;
    FakeSource source;
    source.body = News;
    source.length = length;
    source.reads = reads;
    int lastValue = -1;
    source.duringFetch
        = [&lastValue](QObject *form) { lastValue = form->findChild<QProgressBar *>(u"ProgressBarLoad"_s)->value(); };
    load(form, source);
    QCOMPARE(source.captions, captions);
    QCOMPARE(form.chunkCount(), chunks);
    // The bar's value is capped where the caption is not. Four reads of 2 chunks give 4*100/2 =
    // 200, which is kept at 100, while three reads of 100 chunks give 3.
    QCOMPARE(lastValue, qMin(100, captions.size() * 100 / chunks));
}

// Escape during loading leaves the window open. The close happens once loading ends, rejected, and
// the loaded items stay listed.
void TestFormRSS::closeWaitsForLoading()
{
    TFormRSS form;
    FakeSource source;
    source.body = News;
    bool visibleAfterEscape = false;
    source.duringFetch = [&visibleAfterEscape](QObject *receiver) {
        auto *window = static_cast<QWidget *>(receiver);
        QTest::keyClick(window, Qt::Key_Escape);
        visibleAfterEscape = window->isVisible();
    };
    load(form, source);
    QVERIFY(visibleAfterEscape);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(child<QListWidget>(form, u"ListBoxTitle"_s)->count(), 4);
}

// Centred in the area above the splitter, whatever the window's size and the pane's height.
void TestFormRSS::progressBarCentred()
{
    TFormRSS form;
    form.resize(600, 500);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *bar = child<QProgressBar>(form, u"ProgressBarLoad"_s);
    auto *splitter = child<QSplitter>(form, u"Splitter1"_s);
    // The bar keeps a fixed 121 by 16 size, and its position is recomputed from the form's width
    // and the height of the splitter's first pane.
    QCOMPARE(bar->size(), QSize(121, 16));
    auto expected = [&] { return QPoint((form.width() - 121) / 2, (splitter->widget(0)->height() - 16) / 2); };
    QCOMPARE(bar->pos(), expected());
    // The bar's x in form coordinates equals its own pos().x(), so its parent starts at the form's
    // left edge.
    QCOMPARE(bar->mapTo(&form, QPoint()).x(), (form.width() - 121) / 2);
    splitter->setSizes({300, 150});
    QCOMPARE(bar->pos(), expected());
    form.resize(701, 433);
    // QTRY waits because a window manager may apply the resize asynchronously.
    QTRY_COMPARE(form.width(), 701);
    QCOMPARE(bar->pos(), expected());
}

// A description that holds a whole HTML page in CDATA is text like any other.
void TestFormRSS::pageWithDoctypeListed()
{
    TFormRSS form;
    FakeSource source;
    source.body = "<rss><channel><item><title>Страница</title><description><![CDATA[<!DOCTYPE html><p>Текст</p>]]>"
                  "</description></item></channel></rss>"_ba;
    load(form, source);
    // Unlike the "dtd" status row, where the DOCTYPE precedes the feed itself, a DOCTYPE inside
    // CDATA does not stop the item from being listed.
    QCOMPARE(child<QListWidget>(form, u"ListBoxTitle"_s)->count(), 1);
    QCOMPARE(child<QListWidget>(form, u"ListBoxTitle"_s)->item(0)->text(), u"Страница"_s);
}

// What the window says of a feed the network could not bring: an error page, a malformed proxy,
// a transfer past its deadline, a feed over the size limit.
void TestFormRSS::networkStatus_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("proxy");
    QTest::addColumn<qint64>("deadlineMs");
    QTest::addColumn<QString>("status");
    QTest::newRow("404 page") << u"/missing.xml"_s << QString() << qint64(-1)
                              << u"Ошибка: сервер ответил ошибкой 404"_s;
    QTest::newRow("malformed proxy") << u"/news.xml"_s << u"::::"_s << qint64(-1)
                                     << u"Невозможно установить соединение: неверный адрес прокси сервера \"::::\""_s;
    QTest::newRow("port out of range") << u"/news.xml"_s << u"127.0.0.1:99999"_s << qint64(-1)
                                       << u"Невозможно установить соединение: порт прокси сервера должен быть числом "
                                          u"от 1 до 65535"_s;
    // One byte every 50 ms would take far longer than 300 ms for a feed the size of News, so the
    // deadline is reached first.
    QTest::newRow("deadline") << u"/slow.xml"_s << QString() << qint64(300) << u"Ошибка: превышено время загрузки"_s;
    QTest::newRow("too large") << u"/large.xml"_s << QString() << qint64(-1) << u"Ошибка: слишком большая лента"_s;
}

void TestFormRSS::networkStatus()
{
    QFETCH(QString, path);
    QFETCH(QString, proxy);
    QFETCH(qint64, deadlineMs);
    QFETCH(QString, status);
    // Every row sets all the responses again because the server outlives each test.
    TestHttpServer::Response page{"<html><body><h1>Not Found</h1></body></html>"_ba};
    page.status = 404;
    m_server.setResponse(u"/missing.xml"_s, page);
    m_server.setBody(u"/news.xml"_s, News);
    TestHttpServer::Response slow{News};
    slow.trickleBytes = 1;
    slow.trickleIntervalMs = 50;
    m_server.setResponse(u"/slow.xml"_s, slow);
    if (path == u"/large.xml"_s)
        m_server.setBody(path, News.left(News.indexOf("<item>")) + QByteArray(33 * 1024 * 1024, ' '));
    const qsizetype before = m_server.requests.size();
    NetFeedSource source(deadlineMs);
    TFormRSS form;
    form.setFeed(u"Канал"_s, m_server.url(path).toString(), false, proxy);
    form.setFeedSource(&source);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.loadFeed();
    QCOMPARE(child<QLabel>(form, u"StatusText"_s)->text(), status);
    QCOMPARE(child<QListWidget>(form, u"ListBoxTitle"_s)->count(), 0);
    // A proxy address rejected by the window means no request ever reaches the server.
    if (!proxy.isEmpty())
        QCOMPARE(m_server.requests.size(), before);
    m_server.setBody(u"/large.xml"_s, {});
}

// Closing the window while the feed trickles in, or while the server has not answered at all,
// stops the transfer: the window goes at once, the connection is closed.
void TestFormRSS::closeCancelsTransfer_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("escape");  // Escape, or the window's close request
    QTest::newRow("trickling, Escape") << false << true;
    QTest::newRow("trickling, close") << false << false;
    QTest::newRow("no answer, Escape") << true << true;
    QTest::newRow("no answer, close") << true << false;
}

void TestFormRSS::closeCancelsTransfer()
{
    QFETCH(bool, silent);
    QFETCH(bool, escape);
    TestHttpServer::Response slow{News};
    slow.trickleBytes = 1;
    slow.trickleIntervalMs = 100;
    slow.silent = silent;
    // A distinct path per row, built from the two flags, so each row's responses and requests stay
    // apart.
    const QString path = u"/held%1%2.xml"_s.arg(silent).arg(escape);
    m_server.setResponse(path, slow);
    const qsizetype before = m_server.requests.size();
    NetFeedSource source;
    TFormRSS form;
    form.setFeed(u"Канал"_s, m_server.url(path).toString(), false, QString());
    form.setFeedSource(&source);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Once the server has the request, the user closes the window, once.
    bool closed = false;
    // Fires only while loadFeed keeps events flowing, and acts once the server has logged a
    // request beyond the count taken before.
    QTimer user;
    connect(&user, &QTimer::timeout, &form, [&] {
        if (closed || m_server.requests.size() == before)
            return;
        closed = true;
        if (escape)
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            form.close();
    });
    user.start(10);
    form.loadFeed();
    // Proves the timer fired while loading was still running.
    QVERIFY(closed);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(child<QListWidget>(form, u"ListBoxTitle"_s)->count(), 0);
    // A server that never answered got the length request only: the body was never asked for.
    if (silent)
        QCOMPARE(m_server.requests.size(), before + 1);
    // QTRY gives the server time to notice that the client dropped its connection.
    QTRY_COMPARE(m_server.openConnections(), 0);
}

QTEST_MAIN(TestFormRSS)
#include "tst_formrss.moc"

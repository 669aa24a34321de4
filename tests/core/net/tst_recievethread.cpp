// The download thread against a local server: reads of at most 1024 bytes with one progress
// event each, the final empty read, the done event, the results of unreachable and broken
// connections, error statuses, the deadline, cancelling, the proxy and the length request.
#include "common/httpserver.h"
#include "core/net/recievethread.h"

#include <QTcpServer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace {

// Records the download events it receives, as a window would handle them.
class Receiver : public QObject
{
public:
    // type is the event type, wParam carries the thread's NotifyTag, and lParam carries the byte
    // count of a read.
    struct Message {
        int type;
        qint32 wParam;
        qint64 lParam;
    };
    QList<Message> messages;
    // Collects lParam for every message of one type in arrival order; count() reuses it.
    QList<qint64> progress(int type) const
    {
        QList<qint64> values;
        for (const Message &m : messages) {
            if (m.type == type)
                values.append(m.lParam);
        }
        return values;
    }
    int count(int type) const { return progress(type).size(); }
    // Called after each recorded event; interruption() uses it to act at the first progress event.
    std::function<void()> onMessage;

protected:
    // Only DownloadEvent instances are recorded. Other custom events pass through unrecorded.
    void customEvent(QEvent *event) override
    {
        if (auto *download = dynamic_cast<DownloadEvent *>(event)) {
            messages.append({int(event->type()), download->wParam(), download->lParam()});
            if (onMessage)
                onMessage();
        }
    }
};

// A repeating a..z pattern (27 bytes give a..z then a), so a truncated, shifted or repeated body
// fails byte comparison.
QByteArray bytes(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char('a' + i % 26);
    return data;
}

}  // namespace

class TestRecieveThread : public QObject
{
    Q_OBJECT

private:
    // One server serves the whole test case. Paths carry the row's parameters so responses
    // registered by different rows never collide.
    TestHttpServer m_server;
    Receiver m_receiver;

    // Clears earlier events, fills every field the thread reads, starts it and blocks until it
    // ends. Finished is reset before start, so finishedFlag() proves this run set it.
    void run(TRecieveThread &thread, const QUrl &url, int progress = MsgDownloadProgress, int done = MsgDownloadDone)
    {
        m_receiver.messages.clear();
        thread.Url = url;
        // With the proxy off the address is not looked at, so the optional is dereferenced
        // directly.
        thread.Internet = *OpenInternet(false, {});
        thread.NotifyWindow = &m_receiver;
        // The tag comes back as wParam in every event; reads() checks that each one is 1.
        thread.NotifyTag = 1;
        thread.ProgressMessage = progress;
        thread.DoneMessage = done;
        thread.Finished = false;
        thread.start();
        thread.waitFinished();
        QVERIFY(thread.finishedFlag());
        // Events posted just before the end are handled by the normal event processing.
        QCoreApplication::sendPostedEvents(&m_receiver);
    }

private slots:
    // Listening once before any test; without a port no test can run.
    void initTestCase() { QVERIFY(m_server.listen()); }

    void reads_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("contentLength");
        QTest::addColumn<QList<qint64>>("progress");
        // One progress value per read of at most 1024 bytes, then 0 for the read that found the
        // end. 3000 gives 1024, 1024, 952, 0, and an empty body gives only 0.
        QTest::newRow("exactly 1024") << 1024 << true << QList<qint64>{1024, 0};
        QTest::newRow("empty") << 0 << true << QList<qint64>{0};
        QTest::newRow("3000 bytes") << 3000 << true << QList<qint64>{1024, 1024, 952, 0};
        // Without Content-Length the reads are identical, so chunking does not depend on the
        // header.
        QTest::newRow("3000 bytes without length") << 3000 << false << QList<qint64>{1024, 1024, 952, 0};
        QTest::newRow("1025 bytes") << 1025 << true << QList<qint64>{1024, 1, 0};
    }
    void reads()
    {
        QFETCH(int, size);
        QFETCH(bool, contentLength);
        QFETCH(QList<qint64>, progress);
        // Gives, for example, "/body30001" for 3000 bytes with the length header.
        const QString path = u"/body%1%2"_s.arg(size).arg(contentLength);
        m_server.setResponse(path, {bytes(size), contentLength});
        TRecieveThread thread;
        run(thread, m_server.url(path));
        QCOMPARE(thread.Failed, false);
        QCOMPARE(thread.Data, bytes(size));
        QCOMPARE(m_receiver.progress(MsgDownloadProgress), progress);
        QCOMPARE(m_receiver.count(MsgDownloadDone), 1);
        // Done comes after all progress and carries 0.
        QCOMPARE(m_receiver.messages.last().type, int(MsgDownloadDone));
        QCOMPARE(m_receiver.messages.last().lParam, 0);
        for (const Receiver::Message &m : m_receiver.messages)
            QCOMPARE(m.wParam, 1);
    }

    void agentString()
    {
        m_server.setBody(u"/agent"_s, "x");
        TRecieveThread thread;
        run(thread, m_server.url(u"/agent"_s));
        // Matched after CRLF, so the agent must be a real header line. openInternet checks the
        // same agent value.
        QVERIFY(m_server.requests.last().contains("\r\nUser-Agent: Microsoft Internet Explorer"));
    }

    void noMessagesWhenZero()
    {
        m_server.setBody(u"/quiet"_s, bytes(2000));
        TRecieveThread thread;
        // Zero for both message ids suppresses every event while the body is still read in full.
        run(thread, m_server.url(u"/quiet"_s), 0, 0);
        QCOMPARE(thread.Data.size(), 2000);
        QVERIFY(m_receiver.messages.isEmpty());
    }

    void feedMessages()
    {
        m_server.setBody(u"/feed"_s, bytes(10));
        TRecieveThread thread;
        run(thread, m_server.url(u"/feed"_s), MsgFeedProgress, MsgFeedDone);
        // The same read sequence arrives under the feed ids: 10 bytes, then 0.
        QCOMPARE(m_receiver.progress(MsgFeedProgress), (QList<qint64>{10, 0}));
        QCOMPARE(m_receiver.count(MsgFeedDone), 1);
    }

    void refusedConnection()
    {
        // A port that was just free and is closed again refuses the connection.
        QTcpServer closed;
        // Port 0 lets the system pick a free port. Closing it right away leaves a port where the
        // connection is refused.
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        TRecieveThread thread;
        run(thread, QUrl(u"http://127.0.0.1:%1/Version.txt"_s.arg(port)));
        // A refused connection does not set Failed. Its events look like an empty download: one 0
        // progress and one done; only failureText tells it apart.
        QCOMPARE(thread.Failed, false);
        QVERIFY(thread.Data.isEmpty());
        QCOMPARE(m_receiver.progress(MsgDownloadProgress), QList<qint64>{0});
        QCOMPARE(m_receiver.count(MsgDownloadDone), 1);
    }

    // What the user reads of a failed download: a Russian sentence first, the network library's
    // own words only on the second line.
    void failureText_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("deadlineMs");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("hasDetail");
        // An empty path means a refused port and "proxy" means a proxy at a refused port; a
        // deadline of -1 sets no deadline.
        QTest::newRow("refused") << QString() << qint64(-1) << u"Не удалось соединиться с сервером «127.0.0.1»"_s
                                 << true;
        QTest::newRow("404") << u"/missing404"_s << qint64(-1) << u"Сервер ответил ошибкой 404 (файл не найден)"_s
                             << false;
        QTest::newRow("503") << u"/busy503"_s << qint64(-1) << u"Сервер ответил ошибкой 503 (сбой на сервере)"_s
                             << false;
        QTest::newRow("empty") << u"/empty"_s << qint64(-1) << u"Сервер «127.0.0.1» прислал пустой ответ"_s << false;
        // 100000 bytes at one byte per 50 ms would take about 83 minutes; the 300 ms deadline ends
        // the download first.
        QTest::newRow("deadline") << u"/slowtext"_s << qint64(300)
                                  << u"Загрузка с сервера «127.0.0.1» заняла слишком много времени"_s << false;
        // A complete download must give an empty failure text.
        QTest::newRow("whole") << u"/whole"_s << qint64(-1) << QString() << false;
        QTest::newRow("proxy refused") << u"proxy"_s << qint64(-1)
                                       << u"Не удалось соединиться через прокси-сервер «127.0.0.1:"_s << true;
    }
    void failureText()
    {
        QFETCH(QString, path);
        QFETCH(qint64, deadlineMs);
        QFETCH(QString, sentence);
        QFETCH(bool, hasDetail);
        // Every response is registered in every row, so whichever path the row uses is served.
        TestHttpServer::Response missing{"not here"};
        missing.status = 404;
        m_server.setResponse(u"/missing404"_s, missing);
        TestHttpServer::Response busy{"busy"};
        busy.status = 503;
        m_server.setResponse(u"/busy503"_s, busy);
        m_server.setBody(u"/empty"_s, QByteArray());
        TestHttpServer::Response slow{bytes(100000)};
        slow.trickleBytes = 1;
        slow.trickleIntervalMs = 50;
        m_server.setResponse(u"/slowtext"_s, slow);
        m_server.setBody(u"/whole"_s, bytes(10));
        TRecieveThread thread;
        thread.DeadlineMs = deadlineMs;
        QUrl url;
        quint16 closedPort = 0;
        // The listener is local to the block, so its port is refused once the block ends, either
        // as the target or as the proxy.
        if (path.isEmpty() || path == u"proxy"_s) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            closedPort = closed.serverPort();
            // The proxy row targets the real server's /whole, so any failure can only come from
            // the refused proxy.
            url = path.isEmpty() ? QUrl(u"http://127.0.0.1:%1/Version.txt"_s.arg(closedPort)) : m_server.url(u"/whole"_s);
        } else {
            url = m_server.url(path);
        }
        // run() always opens without a proxy, so this row fills the thread's fields itself.
        if (path == u"proxy"_s) {
            m_receiver.messages.clear();
            thread.Url = url;
            thread.Internet = *OpenInternet(true, u"127.0.0.1:%1"_s.arg(closedPort));
            thread.NotifyWindow = &m_receiver;
            thread.start();
            thread.waitFinished();
        } else {
            run(thread, url);
        }
        const QString text = thread.failureText();
        if (sentence.isEmpty()) {
            QVERIFY2(text.isEmpty(), qPrintable(text));
            return;
        }
        // The sentence is the first line and the detail, if any, is the second.
        const QStringList lines = text.split(u'\n');
        QVERIFY2(lines.first().startsWith(sentence), qPrintable(text));
        QCOMPARE(lines.size(), hasDetail ? 2 : 1);
        if (hasDetail) {
            QVERIFY2(lines.at(1).startsWith(u"Подробности: "_s), qPrintable(text));
            // "Подробности: " is 13 characters, so mid(13) must be exactly the thread's library
            // detail.
            QCOMPARE(lines.at(1).mid(13), thread.ErrorDetail);
            QVERIFY(!thread.ErrorDetail.isEmpty());
        }
    }

    void connectionCut()
    {
        // The server announces 5000 bytes and stops sending after the first 2100.
        m_server.setResponse(u"/cut"_s, {bytes(5000), true, 2100});
        TRecieveThread thread;
        run(thread, m_server.url(u"/cut"_s));
        // A short body is not a failure: the 2100 bytes arrive as 1024, 1024 and 52, then 0.
        QCOMPARE(thread.Failed, false);
        QCOMPARE(thread.Data, bytes(2100));
        QCOMPARE(m_receiver.progress(MsgDownloadProgress), (QList<qint64>{1024, 1024, 52, 0}));
    }

    void sizeBound()
    {
        m_server.setBody(u"/large"_s, bytes(5000));
        TRecieveThread thread;
        // The limit is below the 5000 sent, so Failed is set and Data never grows past it; done is
        // still sent once.
        thread.MaxBytes = 3000;
        run(thread, m_server.url(u"/large"_s));
        QCOMPARE(thread.Failed, true);
        QVERIFY(thread.Data.size() <= 3000);
        QCOMPARE(m_receiver.count(MsgDownloadDone), 1);
    }

    void interruption()
    {
        // The server holds the body after its first 1024 bytes; the first progress event asks
        // the thread to stop while it waits for more, so no further read is made.
        TestHttpServer::Response held{bytes(8000)};
        // The server sends 1024 bytes and holds the rest until release().
        held.holdAfter = 1024;
        m_server.setResponse(u"/stop"_s, held);
        TRecieveThread thread;
        m_receiver.onMessage = [&] {
            // True only at the first recorded event, which is the 1024-byte progress.
            if (m_receiver.messages.size() == 1)
                thread.requestInterruption();
        };
        run(thread, m_server.url(u"/stop"_s));
        // The hook is cleared before release so later tests see no interruption. Release lets the
        // held connection end.
        m_receiver.onMessage = nullptr;
        m_server.release();
        QCOMPARE(thread.Failed, false);
        QCOMPARE(thread.Data, bytes(1024));
        // An interrupted download has no final 0 read, yet done is still sent once.
        QCOMPARE(m_receiver.progress(MsgDownloadProgress), QList<qint64>{1024});
        QCOMPARE(m_receiver.count(MsgDownloadDone), 1);
    }

    // A status other than 2xx is an error: a body that looks like the data wanted is never used.
    void httpStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("failed");
        QTest::newRow("404 with a version file's body") << 404 << true;
        QTest::newRow("500") << 500 << true;
        QTest::newRow("403") << 403 << true;
        // 203 is within 2xx, so the body is kept.
        QTest::newRow("203") << 203 << false;
    }
    void httpStatus()
    {
        QFETCH(int, status);
        QFETCH(bool, failed);
        // A body shaped like valid data, so a refused status cannot pass just because the content
        // looks right.
        const QByteArray body = "1\r\n6\r\n99\r\n500000\r\n";
        const QString path = u"/status%1"_s.arg(status);
        TestHttpServer::Response response{body};
        response.status = status;
        m_server.setResponse(path, response);
        TRecieveThread thread;
        run(thread, m_server.url(path));
        QCOMPARE(thread.Failed, failed);
        QCOMPARE(m_receiver.count(MsgDownloadDone), 1);
        if (!failed) {
            QCOMPARE(thread.Data, body);
            QCOMPARE(thread.Error, TransferError::None);
            return;
        }
        QVERIFY(thread.Data.isEmpty());
        QCOMPARE(thread.Error, TransferError::HttpStatus);
        QCOMPARE(thread.HttpStatus, status);
        // errorText is the short lower-case form with the status number, separate from
        // failureText.
        QCOMPARE(thread.errorText(), u"сервер ответил ошибкой %1"_s.arg(status));
        // An error status sends no progress at all, only done.
        QCOMPARE(m_receiver.count(MsgDownloadProgress), 0);
    }

    // A server that sends a byte now and then never ends its transfer; the deadline does.
    void deadline()
    {
        TestHttpServer::Response slow{bytes(100000)};
        slow.trickleBytes = 1;
        slow.trickleIntervalMs = 50;
        m_server.setResponse(u"/slow"_s, slow);
        TRecieveThread thread;
        thread.DeadlineMs = 300;
        run(thread, m_server.url(u"/slow"_s));
        QCOMPARE(thread.Failed, true);
        QCOMPARE(thread.Error, TransferError::TimedOut);
        QCOMPARE(thread.errorText(), u"превышено время загрузки"_s);
        QVERIFY(thread.Data.size() < 100000);
        QCOMPARE(m_receiver.count(MsgDownloadDone), 1);
        // Polls until the server has no open connection, so the deadline must close the socket,
        // not just stop reading.
        QTRY_COMPARE(m_server.openConnections(), 0);
    }

    // Cancelling while the server trickles, or before it has answered at all, ends the download
    // at the next look, and the connection is closed.
    void cancel_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("trickling body") << false;
        QTest::newRow("no answer") << true;
    }
    void cancel()
    {
        QFETCH(bool, silent);
        TestHttpServer::Response slow{bytes(100000)};
        slow.trickleBytes = 1;
        slow.trickleIntervalMs = 50;
        // A silent server never answers, which covers cancelling before any header arrives.
        slow.silent = silent;
        const QString path = u"/cancel%1"_s.arg(silent);
        m_server.setResponse(path, slow);
        const qsizetype before = m_server.requests.size();
        TRecieveThread thread;
        QTimer watch;
        // Checked every 10 ms; it cancels only after the server has logged this row's request, so
        // the cancel meets an open connection.
        connect(&watch, &QTimer::timeout, this, [&] {
            if (m_server.requests.size() > before)
                thread.cancel();
        });
        watch.start(10);
        run(thread, m_server.url(path));
        QVERIFY(thread.Data.size() < 100000);
        QCOMPARE(m_receiver.count(MsgDownloadDone), 1);
        QTRY_COMPARE(m_server.openConnections(), 0);
    }

    // The length request is bounded the same way: cancelled, past its deadline, or an error page.
    void lengthRequestEnds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancelled") << u"cancel"_s;
        QTest::newRow("deadline") << u"deadline"_s;
        QTest::newRow("404") << u"404"_s;
    }
    void lengthRequestEnds()
    {
        QFETCH(QString, how);
        TestHttpServer::Response response{bytes(3000)};
        // Only the 404 row answers. The other rows stay silent, so only the cancel or the deadline
        // can end the request.
        response.silent = how != u"404"_s;
        response.status = how == u"404"_s ? 404 : 200;
        const QString path = u"/length-"_s + how;
        m_server.setResponse(path, response);
        const qsizetype before = m_server.requests.size();
        TRecieveThread thread;
        // QueryContentLength is called directly, without start().
        thread.Internet = *OpenInternet(false, {});
        thread.Url = m_server.url(path);
        if (how == u"deadline"_s)
            thread.DeadlineMs = 300;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (m_server.requests.size() > before && how == u"cancel"_s)
                thread.cancel();
        });
        watch.start(10);
        // Each way out yields a length of 0 and leaves no connection open.
        QCOMPARE(thread.QueryContentLength(), qint64(0));
        QTRY_COMPARE(m_server.openConnections(), 0);
    }

    // The proxy as typed, with or without "http://", carries the request.
    void proxy_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("host and port") << u"127.0.0.1:%1"_s;
        QTest::newRow("http scheme") << u"http://127.0.0.1:%1"_s;
    }
    void proxy()
    {
        QFETCH(QString, format);
        m_server.setBody(u"/Version.txt"_s, "1\r\n6\r\n12\r\n500000\r\n");
        // The test server itself acts as the proxy. A ".invalid" host can never resolve, so the
        // data can only arrive through the proxy.
        const auto internet = OpenInternet(true, format.arg(m_server.port()));
        QVERIFY(internet && internet->proxy);
        TRecieveThread thread;
        thread.Internet = *internet;
        thread.Url = QUrl(u"http://home.invalid/Version.txt"_s);
        thread.start();
        thread.waitFinished();
        QCOMPARE(thread.Data, QByteArray("1\r\n6\r\n12\r\n500000\r\n"));
        // Through an HTTP proxy the request line carries the absolute URL.
        QCOMPARE(m_server.requestLines().last(), QByteArray("GET http://home.invalid/Version.txt HTTP/1.1"));
    }

    void openInternet_data()
    {
        QTest::addColumn<bool>("useProxy");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        // Without a proxy the address text is ignored, so even an address that would parse never
        // gives a host or port.
        QTest::newRow("no proxy") << false << u"127.0.0.1:3128"_s << true << QString() << 0;
        QTest::newRow("proxy") << true << u"127.0.0.1:3128"_s << true << u"127.0.0.1"_s << 3128;
        QTest::newRow("proxy without port") << true << u"proxy.example"_s << true << u"proxy.example"_s << 80;
        QTest::newRow("empty proxy") << true << QString() << false << QString() << 0;
        QTest::newRow("colons") << true << u"::::"_s << false << QString() << 0;
        QTest::newRow("port too large") << true << u"host:99999"_s << false << QString() << 0;
    }
    void openInternet()
    {
        QFETCH(bool, useProxy);
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QFETCH(QString, host);
        QFETCH(int, port);
        const auto internet = OpenInternet(useProxy, address);
        QCOMPARE(bool(internet), opened);
        if (!internet)
            return;
        // The agent string is set whether or not a proxy is used.
        QCOMPARE(internet->agent, QByteArray("Microsoft Internet Explorer"));
        QCOMPARE(bool(internet->proxy), useProxy);
        if (useProxy) {
            QCOMPARE(internet->proxy->type(), QNetworkProxy::HttpProxy);
            QCOMPARE(internet->proxy->hostName(), host);
            QCOMPARE(int(internet->proxy->port()), port);
        }
    }

    // The feed window counts reads: 3000 bytes announced are two chunks of 1024, so the reads of
    // 1024, 1024, 952 and 0 bytes run to 200 percent; without a length each read is one percent.
    void readPercentages_data()
    {
        QTest::addColumn<bool>("contentLength");
        QTest::addColumn<int>("chunkCount");
        QTest::addColumn<QList<int>>("percentages");
        // 3000 announced bytes make 2 chunks, so each read adds 50 percent. Without a length there
        // are 100 chunks and each read adds 1.
        QTest::newRow("with length") << true << 2 << QList<int>{50, 100, 150, 200};
        QTest::newRow("without length") << false << 100 << QList<int>{1, 2, 3, 4};
    }
    void readPercentages()
    {
        QFETCH(bool, contentLength);
        QFETCH(int, chunkCount);
        QFETCH(QList<int>, percentages);
        const QString path = u"/feed3000-%1"_s.arg(contentLength);
        m_server.setResponse(path, {bytes(3000), contentLength});
        TRecieveThread thread;
        thread.Internet = *OpenInternet(false, {});
        thread.Url = m_server.url(path);
        // The chunk count is taken from the length request before the download runs.
        QCOMPARE(progressChunkCount(thread.QueryContentLength()), chunkCount);
        run(thread, m_server.url(path), MsgFeedProgress, MsgFeedDone);
        QList<int> seen;
        // Reads are numbered from 1.
        for (int i = 1; i <= m_receiver.count(MsgFeedProgress); ++i)
            seen.append(progressPercent(i, chunkCount));
        QCOMPARE(seen, percentages);
    }

    void percentRounding()
    {
        // 1023 bytes, less than one chunk, gives 100 chunks, the same as an unknown length of 0.
        // 2048 bytes gives 2.
        QCOMPARE(progressChunkCount(1023), 100);
        QCOMPARE(progressChunkCount(0), 100);
        QCOMPARE(progressChunkCount(2048), 2);
        // 1 of 8 is 12.5 and rounds to 12, while 3 of 8 is 37.5 and rounds to 38: halves go to the
        // even neighbour. 1 of 3 truncates to 33.
        QCOMPARE(progressPercent(1, 8), 12);  // 12.5 to the even neighbour
        QCOMPARE(progressPercent(3, 8), 38);  // 37.5
        QCOMPARE(progressPercent(1, 3), 33);
    }

    void contentLength_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("length");
        QTest::newRow("with header") << u"/length3000"_s << qint64(3000);
        QTest::newRow("without header") << u"/nolength"_s << qint64(0);
        QTest::newRow("refused") << QString() << qint64(0);
    }
    void contentLength()
    {
        QFETCH(QString, path);
        QFETCH(qint64, length);
        // Both responses are registered in every row, so each row's path is served.
        m_server.setResponse(u"/length3000"_s, {bytes(3000), true});
        m_server.setResponse(u"/nolength"_s, {bytes(3000), false});
        TRecieveThread thread;
        thread.Internet = *OpenInternet(false, {});
        if (path.isEmpty()) {
            // The listener closes at the end of this block, before the query runs.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            // Closed again when it goes out of scope: the connection is refused.
            thread.Url = QUrl(u"http://127.0.0.1:%1/x"_s.arg(closed.serverPort()));
        } else {
            thread.Url = m_server.url(path);
        }
        // A refused connection and a missing header both give 0.
        QCOMPARE(thread.QueryContentLength(), length);
        // The length request must ask not to be served from a cache.
        if (!path.isEmpty())
            QVERIFY(m_server.requests.last().contains("\r\nCache-Control: no-cache"));
    }
};

QTEST_GUILESS_MAIN(TestRecieveThread)
#include "tst_recievethread.moc"

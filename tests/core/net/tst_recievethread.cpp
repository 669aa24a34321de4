// The download thread against a local server: reads of at most 1024 bytes with one progress
// event each, the final empty read, the done event, the results of unreachable and broken
// connections, the proxy and the length request.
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
    struct Message {
        int type;
        qint32 wParam;
        qint64 lParam;
    };
    QList<Message> messages;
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
    std::function<void()> onMessage;

protected:
    void customEvent(QEvent *event) override
    {
        if (auto *download = dynamic_cast<DownloadEvent *>(event)) {
            messages.append({int(event->type()), download->wParam(), download->lParam()});
            if (onMessage)
                onMessage();
        }
    }
};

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
    TestHttpServer m_server;
    Receiver m_receiver;

    void run(TRecieveThread &thread, const QUrl &url, int progress = MsgDownloadProgress, int done = MsgDownloadDone)
    {
        m_receiver.messages.clear();
        thread.Url = url;
        thread.Internet = *OpenInternet(false, {});
        thread.NotifyWindow = &m_receiver;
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
    void initTestCase() { QVERIFY(m_server.listen()); }

    void reads_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("contentLength");
        QTest::addColumn<QList<qint64>>("progress");
        QTest::newRow("exactly 1024") << 1024 << true << QList<qint64>{1024, 0};
        QTest::newRow("empty") << 0 << true << QList<qint64>{0};
        QTest::newRow("3000 bytes") << 3000 << true << QList<qint64>{1024, 1024, 952, 0};
        QTest::newRow("3000 bytes without length") << 3000 << false << QList<qint64>{1024, 1024, 952, 0};
        QTest::newRow("1025 bytes") << 1025 << true << QList<qint64>{1024, 1, 0};
    }
    void reads()
    {
        QFETCH(int, size);
        QFETCH(bool, contentLength);
        QFETCH(QList<qint64>, progress);
        const QString path = u"/body%1%2"_s.arg(size).arg(contentLength);
        m_server.setResponse(path, {bytes(size), contentLength});
        TRecieveThread thread;
        run(thread, m_server.url(path));
        QCOMPARE(thread.Failed, false);
        QCOMPARE(thread.Data, bytes(size));
        QCOMPARE(m_receiver.progress(MsgDownloadProgress), progress);
        QCOMPARE(m_receiver.count(MsgDownloadDone), 1);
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
        QVERIFY(m_server.requests.last().contains("\r\nUser-Agent: Microsoft Internet Explorer"));
    }

    void noMessagesWhenZero()
    {
        m_server.setBody(u"/quiet"_s, bytes(2000));
        TRecieveThread thread;
        run(thread, m_server.url(u"/quiet"_s), 0, 0);
        QCOMPARE(thread.Data.size(), 2000);
        QVERIFY(m_receiver.messages.isEmpty());
    }

    void feedMessages()
    {
        m_server.setBody(u"/feed"_s, bytes(10));
        TRecieveThread thread;
        run(thread, m_server.url(u"/feed"_s), MsgFeedProgress, MsgFeedDone);
        QCOMPARE(m_receiver.progress(MsgFeedProgress), (QList<qint64>{10, 0}));
        QCOMPARE(m_receiver.count(MsgFeedDone), 1);
    }

    void refusedConnection()
    {
        // A port that was just free and is closed again refuses the connection.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        TRecieveThread thread;
        run(thread, QUrl(u"http://127.0.0.1:%1/Version.txt"_s.arg(port)));
        QCOMPARE(thread.Failed, false);
        QVERIFY(thread.Data.isEmpty());
        QCOMPARE(m_receiver.progress(MsgDownloadProgress), QList<qint64>{0});
        QCOMPARE(m_receiver.count(MsgDownloadDone), 1);
    }

    void connectionCut()
    {
        m_server.setResponse(u"/cut"_s, {bytes(5000), true, 2100});
        TRecieveThread thread;
        run(thread, m_server.url(u"/cut"_s));
        QCOMPARE(thread.Failed, false);
        QCOMPARE(thread.Data, bytes(2100));
        QCOMPARE(m_receiver.progress(MsgDownloadProgress), (QList<qint64>{1024, 1024, 52, 0}));
    }

    void sizeBound()
    {
        m_server.setBody(u"/large"_s, bytes(5000));
        TRecieveThread thread;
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
        held.holdAfter = 1024;
        m_server.setResponse(u"/stop"_s, held);
        TRecieveThread thread;
        m_receiver.onMessage = [&] {
            if (m_receiver.messages.size() == 1)
                thread.requestInterruption();
        };
        run(thread, m_server.url(u"/stop"_s));
        m_receiver.onMessage = nullptr;
        m_server.release();
        QCOMPARE(thread.Failed, false);
        QCOMPARE(thread.Data, bytes(1024));
        QCOMPARE(m_receiver.progress(MsgDownloadProgress), QList<qint64>{1024});
        QCOMPARE(m_receiver.count(MsgDownloadDone), 1);
    }

    void proxy()
    {
        m_server.setBody(u"/Version.txt"_s, "1\r\n6\r\n12\r\n500000\r\n");
        const auto internet = OpenInternet(true, u"127.0.0.1:%1"_s.arg(m_server.port()));
        QVERIFY(internet && internet->proxy);
        TRecieveThread thread;
        thread.Internet = *internet;
        thread.Url = QUrl(u"http://home.invalid/Version.txt"_s);
        thread.start();
        thread.waitFinished();
        QCOMPARE(thread.Data, QByteArray("1\r\n6\r\n12\r\n500000\r\n"));
        QCOMPARE(m_server.requestLines().last(), QByteArray("GET http://home.invalid/Version.txt HTTP/1.1"));
    }

    void openInternet_data()
    {
        QTest::addColumn<bool>("useProxy");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("no proxy") << false << u"127.0.0.1:3128"_s << true << QString() << 0;
        QTest::newRow("proxy") << true << u"127.0.0.1:3128"_s << true << u"127.0.0.1"_s << 3128;
        QTest::newRow("proxy without port") << true << u"proxy.example"_s << true << u"proxy.example"_s << 80;
        QTest::newRow("empty proxy") << true << QString() << false << QString() << 0;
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
        QCOMPARE(progressChunkCount(thread.QueryContentLength()), chunkCount);
        run(thread, m_server.url(path), MsgFeedProgress, MsgFeedDone);
        QList<int> seen;
        for (int i = 1; i <= m_receiver.count(MsgFeedProgress); ++i)
            seen.append(progressPercent(i, chunkCount));
        QCOMPARE(seen, percentages);
    }

    void percentRounding()
    {
        QCOMPARE(progressChunkCount(1023), 100);
        QCOMPARE(progressChunkCount(0), 100);
        QCOMPARE(progressChunkCount(2048), 2);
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
        m_server.setResponse(u"/length3000"_s, {bytes(3000), true});
        m_server.setResponse(u"/nolength"_s, {bytes(3000), false});
        TRecieveThread thread;
        thread.Internet = *OpenInternet(false, {});
        if (path.isEmpty()) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            // Closed again when it goes out of scope: the connection is refused.
            thread.Url = QUrl(u"http://127.0.0.1:%1/x"_s.arg(closed.serverPort()));
        } else {
            thread.Url = m_server.url(path);
        }
        QCOMPARE(thread.QueryContentLength(), length);
        if (!path.isEmpty())
            QVERIFY(m_server.requests.last().contains("\r\nCache-Control: no-cache"));
    }
};

QTEST_GUILESS_MAIN(TestRecieveThread)
#include "tst_recievethread.moc"

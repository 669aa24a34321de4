// The proxy address as the user types it: what the downloads connect to, and what is refused
// with which text.
#include "core/net/proxyaddress.h"
#include "core/net/recievethread.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Table-driven: each row gives the typed text, whether it must parse, the host and port expected,
// and the start of the refusal text.
class TestProxyAddress : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("error");
        // Refusals are compared by prefix in parse(), so the general text may be followed by more,
        // as the "colons" row shows with the quoted input.
        const QString invalid = u"неверный адрес прокси сервера"_s;
        const QString badPort = u"порт прокси сервера должен быть числом от 1 до 65535"_s;
        QTest::newRow("host and port") << u"127.0.0.1:3128"_s << true << u"127.0.0.1"_s << 3128 << QString();
        QTest::newRow("http scheme") << u"http://127.0.0.1:3128"_s << true << u"127.0.0.1"_s << 3128 << QString();
        QTest::newRow("scheme in capitals, slash") << u"HTTP://proxy.example:8080/"_s << true << u"proxy.example"_s
                                                   << 8080 << QString();
        QTest::newRow("spaces around") << u"  proxy-1.example:3128 "_s << true << u"proxy-1.example"_s << 3128
                                       << QString();
        // With no port given, 80 is used.
        QTest::newRow("name without port") << u"host"_s << true << u"host"_s << 80 << QString();
        // IPv6 needs square brackets, and the brackets are not part of the stored host.
        QTest::newRow("ipv6") << u"[::1]:3128"_s << true << u"::1"_s << 3128 << QString();
        QTest::newRow("ipv6 without port") << u"http://[2001:db8::1]"_s << true << u"2001:db8::1"_s << 80
                                           << QString();
        QTest::newRow("highest port") << u"host:65535"_s << true << u"host"_s << 65535 << QString();
        // Empty and whitespace-only input get their own "not given" text instead of the general
        // refusal.
        QTest::newRow("empty") << QString() << false << QString() << 0 << u"не указан адрес прокси сервера"_s;
        QTest::newRow("spaces only") << u"   "_s << false << QString() << 0 << u"не указан адрес прокси сервера"_s;
        // Only this row expects the input quoted back after the general text.
        QTest::newRow("colons") << u"::::"_s << false << QString() << 0 << invalid + u" \"::::\""_s;
        // A port must be plain decimal digits within 1..65535. Too large, 0, empty, a sign or a
        // word all give the port message, not the general one.
        QTest::newRow("port too large") << u"host:99999"_s << false << QString() << 0 << badPort;
        QTest::newRow("port 65536") << u"host:65536"_s << false << QString() << 0 << badPort;
        QTest::newRow("port 0") << u"host:0"_s << false << QString() << 0 << badPort;
        QTest::newRow("empty port") << u"host:"_s << false << QString() << 0 << badPort;
        QTest::newRow("signed port") << u"host:+80"_s << false << QString() << 0 << badPort;
        QTest::newRow("port in words") << u"host:http"_s << false << QString() << 0 << badPort;
        // Structural faults get the general refusal: a second colon, a path, any scheme but http,
        // a user part, a space or an empty label.
        QTest::newRow("two ports") << u"host:80:81"_s << false << QString() << 0 << invalid;
        QTest::newRow("path") << u"host:3128/path"_s << false << QString() << 0 << invalid;
        QTest::newRow("other scheme") << u"https://127.0.0.1:3128"_s << false << QString() << 0 << invalid;
        QTest::newRow("socks") << u"socks5://127.0.0.1:1080"_s << false << QString() << 0 << invalid;
        // Unbracketed IPv6 is refused, so "::1:3128" is never split at its last colon into a host
        // and port.
        QTest::newRow("ipv6 without brackets") << u"::1:3128"_s << false << QString() << 0 << invalid;
        QTest::newRow("open bracket") << u"[::1:3128"_s << false << QString() << 0 << invalid;
        QTest::newRow("not an ipv6 address") << u"[proxy]:3128"_s << false << QString() << 0 << invalid;
        // Brackets are accepted only around an IPv6 address; a name or an IPv4 address in brackets
        // is refused.
        QTest::newRow("ipv4 in brackets") << u"[127.0.0.1]:3128"_s << false << QString() << 0 << invalid;
        // Dotted IPv4 parts are range-checked, so 300 makes the address invalid rather than a host
        // name.
        QTest::newRow("no such ipv4 address") << u"300.1.1.1:3128"_s << false << QString() << 0 << invalid;
        QTest::newRow("user name") << u"user@host:3128"_s << false << QString() << 0 << invalid;
        QTest::newRow("space inside") << u"proxy example:3128"_s << false << QString() << 0 << invalid;
        QTest::newRow("empty label") << u"proxy..example:3128"_s << false << QString() << 0 << invalid;
        QTest::newRow("scheme only") << u"http://"_s << false << QString() << 0 << invalid;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, error);
        QString cause;
        // The cause is passed by pointer and is filled only when parsing fails.
        const std::optional<ProxyAddress> proxy = parseProxyAddress(text, &cause);
        QCOMPARE(bool(proxy), valid);
        if (valid) {
            QCOMPARE(proxy->host, host);
            QCOMPARE(int(proxy->port), port);
            // Success leaves the cause empty, so callers can test it as well as the optional.
            QVERIFY(cause.isEmpty());
        } else {
            QVERIFY2(cause.startsWith(error), qPrintable(cause));
        }
    }

    // A long text is quoted back shortened.
    void longTextShortened()
    {
        QString cause;
        // 5000 colons would otherwise be echoed back in full; the check only bounds the result
        // below 200 characters.
        QVERIFY(!parseProxyAddress(QString(5000, u':'), &cause));
        QVERIFY(cause.size() < 200);
    }

    // The downloads take the same reading: a malformed address gives no connection at all (never
    // a direct one, never a host named "http"), with the text to show.
    void openInternet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("host and port") << u"127.0.0.1:3128"_s << true << u"127.0.0.1"_s << 3128;
        QTest::newRow("http scheme") << u"http://127.0.0.1:3128"_s << true << u"127.0.0.1"_s << 3128;
        QTest::newRow("ipv6") << u"[::1]:3128"_s << true << u"::1"_s << 3128;
        QTest::newRow("colons") << u"::::"_s << false << QString() << 0;
        QTest::newRow("port too large") << u"host:99999"_s << false << QString() << 0;
        QTest::newRow("port 0") << u"host:0"_s << false << QString() << 0;
        QTest::newRow("empty") << QString() << false << QString() << 0;
    }
    void openInternet()
    {
        QFETCH(QString, text);
        QFETCH(bool, opened);
        QFETCH(QString, host);
        QFETCH(int, port);
        QString cause;
        // With the proxy on, OpenInternet parses the same text and gives an empty optional plus a
        // cause for every refused row.
        const auto internet = OpenInternet(true, text, &cause);
        QCOMPARE(bool(internet), opened);
        if (!opened) {
            QVERIFY(!cause.isEmpty());
            return;
        }
        QVERIFY(internet->proxy);
        // A parsed address always becomes an HTTP proxy, never SOCKS.
        QCOMPARE(internet->proxy->type(), QNetworkProxy::HttpProxy);
        QCOMPARE(internet->proxy->hostName(), host);
        QCOMPARE(int(internet->proxy->port()), port);
        // Without the proxy switched on the address is not looked at.
        QVERIFY(OpenInternet(false, text).has_value());
    }
};

QTEST_GUILESS_MAIN(TestProxyAddress)
#include "tst_proxyaddress.moc"

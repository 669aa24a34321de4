// Which addresses the program hands to the browser.
#include "core/net/weblink.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

class TestWebLink : public QObject
{
    Q_OBJECT

private slots:
    // Only http and https addresses with a non-empty host count, with the scheme's case ignored
    // and a port allowed. Every other scheme, including javascript and file with slashes and a
    // host, is refused, as are scheme-relative, relative, empty and host-less addresses and the
    // row with a space in the host.
    void isWebLink_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("web");
        QTest::newRow("http") << u"http://example.org/cards?id=1"_s << true;
        QTest::newRow("https") << u"https://example.org/"_s << true;
        QTest::newRow("HTTPS in capitals") << u"HTTPS://EXAMPLE.ORG/News"_s << true;
        QTest::newRow("mixed case, port") << u"Http://example.org:8080/"_s << true;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << false;
        QTest::newRow("javascript with slashes") << u"javascript://example.org/%0Aalert(1)"_s << false;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("file with a host") << u"file://server/share/a.html"_s << false;
        QTest::newRow("ftp") << u"ftp://example.org/pub"_s << false;
        QTest::newRow("http without a host") << u"http:cards.html"_s << false;
        QTest::newRow("https with an empty host") << u"https:///cards"_s << false;
        QTest::newRow("relative") << u"cards/index.html"_s << false;
        QTest::newRow("host-relative") << u"//example.org/cards"_s << false;
        QTest::newRow("data") << u"data:text/html,<b>x</b>"_s << false;
        QTest::newRow("mailto") << u"mailto:someone@example.org"_s << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("invalid") << u"http://exa mple.org/"_s << false;
    }

    void isWebLink()
    {
        QFETCH(QString, address);
        QFETCH(bool, web);
        QCOMPARE(Pictora::isWebLink(QUrl(address)), web);
        // The same text is parsed in QUrl's default tolerant mode and in strict mode, and both
        // must give the expected answer.
        QCOMPARE(Pictora::isWebLink(QUrl(address, QUrl::StrictMode)), web);
    }
};

QTEST_MAIN(TestWebLink)
#include "tst_weblink.moc"

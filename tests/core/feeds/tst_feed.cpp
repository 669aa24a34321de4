/*
 * Checks the feed reader, the error text built from its result, the cleaning of item descriptions
 * for display, and the download progress arithmetic. Each reading test passes a whole document as
 * bytes to FeedReader::read. It then inspects the returned Feed: its status, whether a title and a
 * build date were present, and its list of items. Data-driven slots pair a _data function, which
 * adds named rows, with the slot of the same name, which fetches each row's columns and runs once
 * per row. The rss helper supplies the XML declaration and the rss and channel wrappers, so rows
 * state only the channel's contents.
 */
#include "core/feeds/feed.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace {

// Wraps channel contents into a complete RSS 2.0 document declared as UTF-8, returned as bytes
// ready for FeedReader::read.
QByteArray rss(const QByteArray &channelBody)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel>"_ba + channelBody
        + "</channel></rss>"_ba;
}

}  // namespace

// QTest runs the private slots in the order they are declared here; each _data slot only builds
// the table for the slot named after it.
class TestFeed : public QObject
{
    Q_OBJECT

private slots:
    void readsChannelAndItems();
    void missingElementsGiveEmptyTexts();
    void readsDeclaredEncoding();
    void keepsItemsBeforeAnError();
    void rejectsDocuments_data();
    void rejectsDocuments();
    void refusesOversizedDocuments();
    void errorText_data();
    void errorText();
    void readsLargeDocuments();
    void dtdOutsideText_data();
    void dtdOutsideText();
    void cleansDescriptions_data();
    void cleansDescriptions();
    void chunkCount_data();
    void chunkCount();
    void percent_data();
    void percent();
};

void TestFeed::readsChannelAndItems()
{
    // The image element carries its own title between the two items. The checks below show that it
    // neither becomes an item nor replaces the channel title. CDATA text comes back verbatim,
    // markup included, while entity-escaped text comes back decoded.
    const Feed feed = FeedReader::read(
        rss("<title>Новости</title><link>http://example.org/</link>"
            "<lastBuildDate>Mon, 06 Sep 2010 00:01:00 +0000</lastBuildDate>"
            "<item><title>Первая</title><description><![CDATA[Слово<br>второе]]></description>"
            "<link>http://example.org/1</link><pubDate>Sun, 05 Sep 2010</pubDate></item>"
            "<image><title>not an item</title></image>"
            "<item><title>Вторая &amp; последняя</title><description>&lt;b&gt;жирный&lt;/b&gt;</description>"
            "<link>http://example.org/2</link><pubDate>Mon, 06 Sep 2010</pubDate></item>"_ba));
    QCOMPARE(feed.status, Feed::Status::Read);
    QVERIFY(feed.hasTitle);
    QCOMPARE(feed.title, u"Новости"_s);
    // The build date is kept as the document's text, not parsed into a date.
    QCOMPARE(feed.lastBuildDate, u"Mon, 06 Sep 2010 00:01:00 +0000"_s);
    QCOMPARE(feed.items.size(), 2);
    QCOMPARE(feed.items.at(0).title, u"Первая"_s);
    QCOMPARE(feed.items.at(0).description, u"Слово<br>второе"_s);
    QCOMPARE(feed.items.at(0).link, u"http://example.org/1"_s);
    QCOMPARE(feed.items.at(0).pubDate, u"Sun, 05 Sep 2010"_s);
    QCOMPARE(feed.items.at(1).title, u"Вторая & последняя"_s);
    QCOMPARE(feed.items.at(1).description, u"<b>жирный</b>"_s);
}

void TestFeed::missingElementsGiveEmptyTexts()
{
    // The first item lacks a link and a pubDate; the second has only a link, padded with a
    // newline, spaces, a tab and a CR.
    const Feed feed = FeedReader::read(rss("<item><title>Без ссылки</title><description>текст</description></item>"
                                           "<item><link>\n   http://example.org/3\t\r\n </link></item>"_ba));
    QCOMPARE(feed.status, Feed::Status::Read);
    QVERIFY(!feed.hasTitle);
    QVERIFY(!feed.hasBuildDate);
    QCOMPARE(feed.items.size(), 2);
    // An absent element gives an empty string, not any placeholder text.
    QCOMPARE(feed.items.at(0).link, QString());
    QCOMPARE(feed.items.at(0).pubDate, QString());
    QCOMPARE(feed.items.at(1).title, QString());
    QCOMPARE(feed.items.at(1).description, QString());
    // The spaces and line breaks around a link are not part of it.
    QCOMPARE(feed.items.at(1).link, u"http://example.org/3"_s);
}

// Feeds of Russian sites are often in Windows-1251.
void TestFeed::readsDeclaredEncoding()
{
    // The declaration names windows-1251, so the title's bytes must be decoded by that code page
    // rather than as UTF-8.
    QByteArray document = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><rss><channel><item><title>"_ba;
    document += QByteArray("\xcd\xee\xe2\xee\xf1\xf2\xfc");  // "Новость"
    document += "</title></item></channel></rss>"_ba;
    const Feed feed = FeedReader::read(document);
    QCOMPARE(feed.status, Feed::Status::Read);
    QCOMPARE(feed.items.size(), 1);
    QCOMPARE(feed.items.at(0).title, u"Новость"_s);
}

void TestFeed::keepsItemsBeforeAnError()
{
    // The second item closes with a misspelt end tag, which makes the document ill-formed from
    // that point on.
    const Feed feed = FeedReader::read("<rss><channel><title>T</title><item><title>one</title></item>"
                                       "<item><title>two</title></itm></channel></rss>"_ba);
    // Reading stops at the error but keeps what came before it: the channel title and the first,
    // complete item. The unfinished second item is dropped.
    QCOMPARE(feed.status, Feed::Status::Malformed);
    QCOMPARE(feed.title, u"T"_s);
    QCOMPARE(feed.items.size(), 1);
    QCOMPARE(feed.items.at(0).title, u"one"_s);
}

// What the news window says of a feed it could not read: the Russian sentence with the line, the
// XML reader's own words only as the detail.
void TestFeed::errorText_data()
{
    // hasDetail says whether a second line carrying the XML reader's own message follows the
    // sentence.
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("hasDetail");
    QTest::newRow("mismatched tag on line 3")
        << "<rss>\n<channel><title>T</title>\n<item><title>two</title></itm></channel></rss>"_ba
        << u"Лента новостей «Новости» не прочитана: ошибка в XML (строка 3)"_s << true;
    QTest::newRow("not xml") << "this is not a feed"_ba
                             << u"Лента новостей «Новости» не прочитана: ошибка в XML (строка 1)"_s << true;
    // A well-formed root with nothing inside is reported as a feed without a channel, and no
    // detail line is added.
    QTest::newRow("root without children") << "<rss version=\"2.0\"/>"_ba
                                           << u"Лента новостей «Новости» не прочитана: в ней нет канала"_s << false;
    QTest::newRow("dtd") << "<!DOCTYPE rss SYSTEM \"http://example.org/rss.dtd\"><rss><channel/></rss>"_ba
                         << u"Лента новостей «Новости» не прочитана: документы с DTD не читаются"_s << false;
    // A feed that was read without trouble gives no error text at all.
    QTest::newRow("read") << rss("<item><title>x</title></item>"_ba) << QString() << false;
}

void TestFeed::errorText()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, sentence);
    QFETCH(bool, hasDetail);
    const Feed feed = FeedReader::read(document);
    const QString text = feedErrorText(feed, u"Новости"_s);
    // An empty expected sentence marks the row whose whole text must be empty.
    if (sentence.isEmpty()) {
        QVERIFY(text.isEmpty());
        return;
    }
    // The text is the sentence, then optionally a newline and "Подробности: " followed by the
    // feed's errorDetail.
    const QStringList lines = text.split(u'\n');
    QCOMPARE(lines.first(), sentence);
    QCOMPARE(lines.size(), hasDetail ? 2 : 1);
    if (hasDetail)
        QCOMPARE(lines.at(1), u"Подробности: "_s + feed.errorDetail);
    // The detail line appears exactly when errorDetail is non-empty, which ties the flag to the
    // Feed itself as well as to the text.
    QCOMPARE(!feed.errorDetail.isEmpty(), hasDetail);
}

void TestFeed::rejectsDocuments_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<Feed::Status>("status");
    // Every row here must also come back with no items and no title, whatever its status.
    QTest::newRow("not xml") << "this is not a feed"_ba << Feed::Status::Malformed;
    QTest::newRow("empty") << QByteArray() << Feed::Status::Malformed;
    QTest::newRow("root without children") << "<rss version=\"2.0\"/>"_ba << Feed::Status::Malformed;
    // nbsp is an HTML entity that XML does not predefine, so without a declaration it is an error.
    QTest::newRow("undeclared entity") << rss("<item><title>&nbsp;</title></item>"_ba) << Feed::Status::Malformed;
    // The internal subset defines b as ten uses of a, so each level multiplies the text tenfold.
    // Such a document gets the status Refused, not Malformed, and yields no items.
    QTest::newRow("dtd") << "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\">"
                            "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                            "<rss><channel><item><title>&b;</title></item></channel></rss>"_ba
                         << Feed::Status::Refused;
    // A DTD is refused even when it only names an outside file.
    QTest::newRow("external dtd") << "<!DOCTYPE rss SYSTEM \"http://example.org/rss.dtd\">"
                                     "<rss><channel><item><title>x</title></item></channel></rss>"_ba
                                  << Feed::Status::Refused;
    // The document starts with the little-endian UTF-16 byte-order mark, followed by the QString's
    // UTF-16 code units, so the DTD must be found in a document that is not in an 8-bit encoding.
    QByteArray utf16 = QByteArray("\xff\xfe", 2);
    const QString text = u"<!DOCTYPE rss><rss><channel><item><title>x</title></item></channel></rss>"_s;
    utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QTest::newRow("dtd in utf-16") << utf16 << Feed::Status::Refused;
}

void TestFeed::rejectsDocuments()
{
    QFETCH(QByteArray, document);
    QFETCH(Feed::Status, status);
    const Feed feed = FeedReader::read(document);
    QCOMPARE(feed.status, status);
    QVERIFY(feed.items.isEmpty());
    QVERIFY(!feed.hasTitle);
}

void TestFeed::refusesOversizedDocuments()
{
    QByteArray items;
    const QByteArray item = "<item><title>x</title></item>"_ba;
    // Reserving the final size up front avoids repeated reallocation while the buffer grows past
    // 32 MiB.
    items.reserve(FeedReader::MaxDocumentBytes + item.size());
    // The loop stops at the first size above the limit, so the channel contents alone already
    // exceed MaxDocumentBytes, and the wrapped document does too.
    while (items.size() <= FeedReader::MaxDocumentBytes)
        items += item;
    QCOMPARE(FeedReader::MaxDocumentBytes, 32 * 1024 * 1024);
    // An oversized document yields TooLarge and no items at all, rather than the items that would
    // fit.
    QCOMPARE(FeedReader::read(rss(items)).status, Feed::Status::TooLarge);
    QVERIFY(FeedReader::read(rss(items)).items.isEmpty());
    // Cutting back to exactly 100 whole items shows that the same content is read in full once it
    // is under the limit.
    items.truncate(item.size() * 100);
    QCOMPARE(FeedReader::read(rss(items)).items.size(), 100);
}

// Well-formed feeds of several megabytes are read whole.
void TestFeed::readsLargeDocuments()
{
    // Each item is its markup plus a description of 1000 bytes of 'x'.
    const QByteArray item = "<item><title>Новость</title><description>"_ba + QByteArray(1000, 'x')
        + "</description></item>"_ba;
    QByteArray items;
    // The loop appends whole items until the text passes 12,000,000 bytes, so it holds only
    // complete items and the division below is exact.
    while (items.size() < 12 * 1000 * 1000)
        items += item;
    const Feed feed = FeedReader::read(rss(items));
    QCOMPARE(feed.status, Feed::Status::Read);
    QCOMPARE(feed.items.size(), items.size() / item.size());
}

// "<!DOCTYPE" in CDATA text or a comment is text; a DTD anywhere else refuses the document, also
// where the XML reader would take one inside an element.
void TestFeed::dtdOutsideText_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<Feed::Status>("status");
    QTest::addColumn<int>("items");
    const QByteArray cdata = rss("<item><title>Страница</title><description><![CDATA[<!DOCTYPE html><html><body>"
                                 "текст</body></html>]]></description></item>"
                                 "<item><title>Вторая</title></item>"_ba);
    // The CDATA description holds a whole HTML page that starts with a doctype. It must be read as
    // text, and the second item must still follow it.
    QTest::newRow("doctype in cdata") << cdata << Feed::Status::Read << 2;
    QTest::newRow("escaped doctype in text")
        << rss("<item><title>&lt;!DOCTYPE html&gt;</title></item>"_ba) << Feed::Status::Read << 1;
    // A UTF-8 byte-order mark, the XML declaration, a CRLF, a comment that mentions <!DOCTYPE and
    // a processing instruction may all come before the root without refusing the document.
    QTest::newRow("comments and instructions before the root")
        << "\xef\xbb\xbf<?xml version=\"1.0\"?>\r\n<!-- <!DOCTYPE in a comment --><?style x?>\n"
           "<rss><channel><item><title>x</title></item></channel></rss>"_ba
        << Feed::Status::Read << 1;
    // A real DTD after a comment and a space is still found and refused.
    QTest::newRow("dtd after a comment")
        << "<?xml version=\"1.0\"?><!-- c --> <!DOCTYPE rss [<!ENTITY a \"b\">]>"
           "<rss><channel><item><title>&a;</title></item></channel></rss>"_ba
        << Feed::Status::Refused << 0;
    QTest::newRow("doctype in a comment inside the channel")
        << rss("<!-- <!DOCTYPE x> --><item><title>x</title></item>"_ba) << Feed::Status::Read << 1;
    // A DTD inside an element is refused as well, and the complete item before it is not kept: a
    // refused document has no items.
    QTest::newRow("dtd in an item, not text")
        << rss("<item><title>x</title></item><item><!DOCTYPE x [<!ENTITY a \"b\">]><title>&a;</title></item>"_ba)
        << Feed::Status::Refused << 0;
    // A doctype after the closing root tag is refused too, even though the only item was already
    // complete.
    QTest::newRow("doctype after the root") << rss("<item><title>x</title></item>"_ba) + "<!DOCTYPE rss>"_ba
                                            << Feed::Status::Refused << 0;
    // The reader takes UTF-7 and a DTD inside an element, and then expands its entities.
    QTest::newRow("dtd hidden by utf-7")
        << "<?xml version=\"1.0\" encoding=\"UTF-7\"?><rss><channel><item>+ADw-!DOCTYPE x +AFs-+ADw-!ENTITY a "
           "+ACI-b+ACI-+AD4-+AF0-+AD4-<title>+ACY-a;</title></item></channel></rss>"_ba
        << Feed::Status::Refused << 0;
    // An entity declaration alone, with no doctype before it, also refuses the document.
    QTest::newRow("entity declaration in an item")
        << rss("<item><!ENTITY a \"b\"><title>x</title></item>"_ba) << Feed::Status::Refused << 0;
    // Builds UTF-16 bytes behind the byte-order mark of the chosen order. The two bytes of each
    // code unit are written in that order whatever the host's own byte order is.
    auto utf16 = [](const QString &text, bool littleEndian) {
        QByteArray bytes = littleEndian ? QByteArray("\xff\xfe", 2) : QByteArray("\xfe\xff", 2);
        for (QChar c : text) {
            const char low = char(c.unicode() & 0xff);
            const char high = char(c.unicode() >> 8);
            bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
        }
        return bytes;
    };
    const QString cdataText = u"<rss><channel><item><title>x</title><description><![CDATA[<!DOCTYPE html>]]>"
                              u"</description></item></channel></rss>"_s;
    // A little-endian document whose doctype is only CDATA text, so it must be read.
    QTest::newRow("utf-16 doctype in cdata") << utf16(cdataText, true) << Feed::Status::Read << 1;
    // A big-endian document with a real DTD, so it must be refused.
    QTest::newRow("utf-16 big endian dtd")
        << utf16(u"<!DOCTYPE rss><rss><channel><item><title>x</title></item></channel></rss>"_s, false)
        << Feed::Status::Refused << 0;
}

void TestFeed::dtdOutsideText()
{
    QFETCH(QByteArray, document);
    QFETCH(Feed::Status, status);
    QFETCH(int, items);
    const Feed feed = FeedReader::read(document);
    QCOMPARE(feed.status, status);
    QCOMPARE(feed.items.size(), items);
    // Only this row checks a description: the doctype text survives at the start of the CDATA
    // content.
    if (QTest::currentDataTag() == QByteArray("doctype in cdata"))
        QVERIFY(feed.items.at(0).description.startsWith(u"<!DOCTYPE html>"_s));
}

void TestFeed::cleansDescriptions_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("hasLink");
    QTest::addColumn<QString>("linkText");
    // "<br>", "<br/>" and "<br />" all end a line, and a break at the very end adds no empty line.
    QTest::newRow("breaks") << u"one<br>two<br/><br />"_s << QStringList{u"one"_s, u"two"_s} << false << QString();
    // CRLF, LF and a lone CR each end a line, and the empty lines between them are dropped.
    QTest::newRow("empty lines removed") << u"a\r\n\r\n\nb\r\rc"_s << QStringList{u"a"_s, u"b"_s, u"c"_s} << false
                                         << QString();
    // A line holding only a space is not empty, so it is kept.
    QTest::newRow("blank line kept") << u"a<br> <br>b"_s << QStringList{u"a"_s, u" "_s, u"b"_s} << false << QString();
    // Lower-case b, i and u tags are stripped, leaving their text in place.
    QTest::newRow("bold italic underline")
        << u"<b>x</b> <i>y</i> <u>z</u>"_s << QStringList{u"x y z"_s} << false << QString();
    // Tags are matched in lower case only: upper-case ones, BR included, stay as written and split
    // nothing.
    QTest::newRow("upper case kept") << u"<B>x</B><BR>y"_s << QStringList{u"<B>x</B><BR>y"_s} << false << QString();
    QTest::newRow("quot") << u"&quot;q&quot;"_s << QStringList{u"\"q\""_s} << false << QString();
    // The b tag between the two entities is stripped, and both quot entities become quotation
    // marks, giving two quotes side by side.
    QTest::newRow("tags before quot") << u"&quot;<b>&quot;"_s << QStringList{u"\"\""_s} << false << QString();
    // The lines end at the first anchor and the text after it is dropped; the anchor's text
    // becomes linkText, with hasLink set.
    QTest::newRow("anchor") << u"word <a href=\"http://a.example/\">T</a> more"_s << QStringList{u"word "_s} << true
                            << u"T"_s;
    // Only the first anchor counts; the second adds neither text nor lines.
    QTest::newRow("second anchor ignored")
        << u"x<a href=1>first</a><a href=2>second</a>"_s << QStringList{u"x"_s} << true << u"first"_s;
    // An anchor with no closing tag still sets hasLink but gives empty link text.
    QTest::newRow("anchor without end") << u"x<a href=1>text"_s << QStringList{u"x"_s} << true << QString();
    // "<a" with no ">" still counts as an anchor, and with nothing before it there are no lines.
    QTest::newRow("anchor without >") << u"<a text</a>"_s << QStringList{} << true << QString();
    // Tags inside the anchor are stripped from its link text.
    QTest::newRow("anchor of bold text") << u"<a href=1><b>B</b></a>"_s << QStringList{} << true << u"B"_s;
    QTest::newRow("capital A is no anchor")
        << u"<A href=1>x</A>"_s << QStringList{u"<A href=1>x</A>"_s} << false << QString();
    QTest::newRow("empty") << QString() << QStringList{} << false << QString();
}

void TestFeed::cleansDescriptions()
{
    QFETCH(QString, description);
    QFETCH(QStringList, lines);
    QFETCH(bool, hasLink);
    QFETCH(QString, linkText);
    const ShownDescription shown = showDescription(description);
    QCOMPARE(shown.lines, lines);
    QCOMPARE(shown.hasLink, hasLink);
    QCOMPARE(shown.linkText, linkText);
}

void TestFeed::chunkCount_data()
{
    QTest::addColumn<qint64>("length");
    QTest::addColumn<int>("chunks");
    // An unknown length (0), a negative one and any length under 1024 all fall back to 100 chunks.
    QTest::newRow("unknown") << qint64(0) << 100;
    QTest::newRow("under 1024") << qint64(1023) << 100;
    // Otherwise the count is whole kibibytes, rounded down: 3000 / 1024 = 2.93 gives 2.
    QTest::newRow("1024") << qint64(1024) << 1;
    QTest::newRow("3000") << qint64(3000) << 2;
    QTest::newRow("negative") << qint64(-1) << 100;
}

void TestFeed::chunkCount()
{
    QFETCH(qint64, length);
    QFETCH(int, chunks);
    QCOMPARE(FeedProgress::chunkCount(length), chunks);
}

void TestFeed::percent_data()
{
    QTest::addColumn<int>("seen");
    QTest::addColumn<int>("chunks");
    QTest::addColumn<int>("percent");
    QTest::newRow("1 of 2") << 1 << 2 << 50;
    // Seeing more chunks than expected is not capped: 4 of 2 gives 200.
    QTest::newRow("4 of 2") << 4 << 2 << 200;
    QTest::newRow("1 of 100") << 1 << 100 << 1;
    // 1/3 = 33.3 rounds to 33, and 2/3 = 66.7 rounds to 67.
    QTest::newRow("1 of 3") << 1 << 3 << 33;
    QTest::newRow("2 of 3") << 2 << 3 << 67;
    // Exact halves round to the even neighbour: 12.5 gives 12, 37.5 gives 38, 0.5 gives 0 and 1.5
    // gives 2.
    QTest::newRow("half to even down") << 1 << 8 << 12;  // 12.5
    QTest::newRow("half to even up") << 3 << 8 << 38;    // 37.5
    QTest::newRow("half to even 0.5") << 1 << 200 << 0;  // 0.5
    QTest::newRow("half to even 1.5") << 3 << 200 << 2;  // 1.5
}

void TestFeed::percent()
{
    QFETCH(int, seen);
    QFETCH(int, chunks);
    QFETCH(int, percent);
    QCOMPARE(FeedProgress::percent(seen, chunks), percent);
}

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestFeed)
#include "tst_feed.moc"

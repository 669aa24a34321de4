#include "core/feeds/feed.h"

#include <QXmlStreamReader>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// "<!DOCTYPE" as it appears in a document in an ASCII-compatible encoding or in UTF-16 of either
// byte order; looked for before the XML reader sees a byte of the document.
bool declaresDtd(const QByteArray &document)
{
    static const QByteArray ascii = "<!DOCTYPE"_ba;
    if (document.contains(ascii))
        return true;
    QByteArray littleEndian;
    QByteArray bigEndian;
    for (char c : ascii) {
        littleEndian.append(c).append('\0');
        bigEndian.append('\0').append(c);
    }
    return document.contains(littleEndian) || document.contains(bigEndian);
}

QString elementText(QXmlStreamReader &xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

// Reads the item whose start tag was just read; false when the document ended in it.
bool readItem(QXmlStreamReader &xml, FeedItem &item)
{
    bool seenTitle = false, seenDescription = false, seenLink = false, seenDate = false;
    auto take = [&xml](bool &seen, QString &field) {
        if (seen) {
            xml.skipCurrentElement();
            return;
        }
        seen = true;
        field = elementText(xml);
    };
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == u"title")
            take(seenTitle, item.title);
        else if (name == u"description")
            take(seenDescription, item.description);
        else if (name == u"link")
            take(seenLink, item.link);
        else if (name == u"pubDate")
            take(seenDate, item.pubDate);
        else
            xml.skipCurrentElement();
    }
    return !xml.hasError();
}

void readChannel(QXmlStreamReader &xml, Feed &feed)
{
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == u"title" && !feed.hasTitle) {
            feed.title = elementText(xml);
            feed.hasTitle = !xml.hasError();
        } else if (name == u"lastBuildDate" && !feed.hasBuildDate) {
            feed.lastBuildDate = elementText(xml);
            feed.hasBuildDate = !xml.hasError();
        } else if (name == u"item") {
            FeedItem item;
            if (readItem(xml, item))
                feed.items.append(item);
        } else {
            xml.skipCurrentElement();
        }
    }
}

}  // namespace

Feed FeedReader::read(const QByteArray &document)
{
    Feed feed;
    if (document.size() > MaxDocumentBytes || declaresDtd(document)) {
        feed.status = Feed::Status::Refused;
        return feed;
    }
    QXmlStreamReader xml(document);
    // Up to the root element; a DTD the search above missed still refuses the document.
    while (!xml.atEnd() && !xml.isStartElement()) {
        xml.readNext();
        if (xml.tokenType() == QXmlStreamReader::DTD) {
            feed.status = Feed::Status::Refused;
            return feed;
        }
    }
    if (!xml.isStartElement() || !xml.readNextStartElement()) {
        feed.status = Feed::Status::Malformed;
        return feed;
    }
    readChannel(xml, feed);
    // The rest of the document is not used, but an error in it still marks the document.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        feed.status = Feed::Status::Malformed;
    return feed;
}

ShownDescription showDescription(const QString &description)
{
    ShownDescription shown;
    QString d = description;
    for (const QString &lineBreak : {u"<br>"_s, u"<br/>"_s, u"<br />"_s})
        d.replace(lineBreak, u"\r\n"_s);
    for (const QString &tag : {u"<b>"_s, u"</b>"_s, u"<i>"_s, u"</i>"_s, u"<u>"_s, u"</u>"_s})
        d.remove(tag);
    d.replace(u"&quot;"_s, u"\""_s);

    const qsizetype anchor = d.indexOf(u"<a "_s);
    if (anchor >= 0) {
        const QString tail = d.mid(anchor);
        d.truncate(anchor);
        shown.hasLink = true;
        // The text between the first ">" and the first "</a>"; nothing when "</a>" is missing or
        // its own ">" is the first.
        const qsizetype textStart = tail.indexOf(u'>') + 1;
        const qsizetype textEnd = tail.indexOf(u"</a>"_s);
        if (textEnd > textStart)
            shown.linkText = tail.mid(textStart, textEnd - textStart);
    }

    // Lines end at CR LF, CR or LF, as in a memo.
    qsizetype start = 0;
    for (qsizetype i = 0; i <= d.size(); ++i) {
        if (i < d.size() && d.at(i) != u'\r' && d.at(i) != u'\n')
            continue;
        if (i > start)
            shown.lines.append(d.mid(start, i - start));
        if (i + 1 < d.size() && d.at(i) == u'\r' && d.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    return shown;
}

int FeedProgress::chunkCount(qint64 contentLength)
{
    const qint64 chunks = contentLength / 1024;
    if (chunks <= 0)
        return 100;
    return int(qMin<qint64>(chunks, std::numeric_limits<int>::max()));
}

int FeedProgress::percent(int seen, int chunkCount)
{
    if (chunkCount <= 0)
        return 0;
    const double exact = double(seen) * 100.0 / double(chunkCount);
    double whole = std::floor(exact);
    const double fraction = exact - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return int(whole);
}

}  // namespace Pictora

#include "core/feeds/feed.h"

#include "core/net/neterrortext.h"

#include <QXmlStreamReader>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// The characters of a document as far as its markup goes: ASCII ones, in the encoding its first
// bytes show (an ASCII-compatible one, UTF-16 or UTF-32 of either byte order, with or without a
// byte order mark); every other character reads as NonAscii.
class MarkupCharacters
{
public:
    static constexpr char32_t NonAscii = 0xFFFF;

    explicit MarkupCharacters(const QByteArray &document) : m_bytes(document)
    {
        const auto starts = [&document](const char *bytes, int count) {
            return document.size() >= count && document.startsWith(QByteArray(bytes, count));
        };
        if (starts("\x00\x00\xfe\xff", 4) || starts("\x00\x00\x00<", 4)) {
            m_width = 4;
            m_start = starts("\x00\x00\xfe\xff", 4) ? 4 : 0;
        } else if (starts("\xff\xfe\x00\x00", 4) || starts("<\x00\x00\x00", 4)) {
            m_width = 4;
            m_littleEndian = true;
            m_start = starts("\xff\xfe", 2) ? 4 : 0;
        } else if (starts("\xfe\xff", 2) || starts("\x00<", 2)) {
            m_width = 2;
            m_start = starts("\xfe\xff", 2) ? 2 : 0;
        } else if (starts("\xff\xfe", 2) || starts("<\x00", 2)) {
            m_width = 2;
            m_littleEndian = true;
            m_start = starts("\xff\xfe", 2) ? 2 : 0;
        } else {
            m_start = starts("\xef\xbb\xbf", 3) ? 3 : 0;
        }
    }

    qsizetype size() const { return (m_bytes.size() - m_start) / m_width; }

    char32_t at(qsizetype i) const
    {
        const qsizetype first = m_start + i * m_width;
        char32_t unit = 0;
        for (int b = 0; b < m_width; ++b) {
            const int shift = m_littleEndian ? 8 * b : 8 * (m_width - 1 - b);
            unit |= char32_t(uchar(m_bytes.at(first + b))) << shift;
        }
        return unit < 0x80 ? unit : NonAscii;
    }

    bool startsWith(qsizetype i, const char *ascii) const
    {
        for (qsizetype k = 0; ascii[k] != '\0'; ++k) {
            if (i + k >= size() || at(i + k) != char32_t(uchar(ascii[k])))
                return false;
        }
        return true;
    }

    // The position of ascii at or after i; -1 when it is not there.
    qsizetype find(qsizetype i, const char *ascii) const
    {
        for (; i < size(); ++i) {
            if (startsWith(i, ascii))
                return i;
        }
        return -1;
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_start = 0;
    int m_width = 1;
    bool m_littleEndian = false;
};

// Whether the document holds a DTD: markup that starts with "<!" and is neither a comment nor a
// CDATA section. Text in CDATA sections and comments is skipped, so a description that quotes an
// HTML page (its "<!DOCTYPE html>") is text like any other; everywhere else "<" must be escaped,
// so "<!" can only start a declaration. Looked for before the XML reader sees a byte of the
// document.
bool declaresDtd(const QByteArray &document)
{
    const MarkupCharacters text(document);
    qsizetype i = text.find(0, "<!");
    while (i >= 0) {
        if (text.startsWith(i, "<!--")) {
            const qsizetype end = text.find(i + 4, "-->");
            if (end < 0)
                return false;
            i = end + 3;
        } else if (text.startsWith(i, "<![CDATA[")) {
            const qsizetype end = text.find(i + 9, "]]>");
            if (end < 0)
                return false;
            i = end + 3;
        } else {
            return true;
        }
        i = text.find(i, "<!");
    }
    return false;
}

// The XML reader reports a DTD wherever it meets one, even inside elements; it is asked before
// the document is read, in case an encoding hid the bytes from the search above. It stops at the
// DTD, before any entity the DTD declares could be used.
bool readerMeetsDtd(const QByteArray &document)
{
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::DTD)
            return true;
    }
    return false;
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
        else if (name == u"link") {
            take(seenLink, item.link);
            // Feeds written by hand put the address on a line of its own.
            item.link = item.link.trimmed();
        }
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
    if (document.size() > MaxDocumentBytes) {
        feed.status = Feed::Status::TooLarge;
        return feed;
    }
    if (declaresDtd(document) || readerMeetsDtd(document)) {
        feed.status = Feed::Status::Refused;
        return feed;
    }
    QXmlStreamReader xml(document);
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    auto noteError = [&xml, &feed] {
        feed.status = Feed::Status::Malformed;
        if (xml.hasError()) {
            feed.errorLine = xml.lineNumber();
            feed.errorDetail = xml.errorString();
        }
    };
    if (!xml.isStartElement() || !xml.readNextStartElement()) {
        noteError();
        return feed;
    }
    readChannel(xml, feed);
    // The rest of the document is not used, but an error in it still marks the document.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        noteError();
    return feed;
}

QString feedErrorText(const Feed &feed, const QString &caption)
{
    const QString notRead = u"Лента новостей «%1» не прочитана: "_s.arg(caption);
    switch (feed.status) {
    case Feed::Status::Read:
        return {};
    case Feed::Status::Refused:
        return notRead + u"документы с DTD не читаются"_s;
    case Feed::Status::TooLarge:
        return notRead + u"она слишком большая"_s;
    case Feed::Status::Malformed:
        break;
    }
    if (feed.errorDetail.isEmpty() && feed.errorLine == 0)
        return notRead + u"в ней нет канала"_s;
    return xmlErrorText(caption, feed.errorLine, feed.errorDetail);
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

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace Pictora {

// One item of a news feed: the texts of its "title", "description", "link" and "pubDate"
// children, empty for a child the item lacks.
struct FeedItem {
    QString title;
    QString description;
    QString link;
    QString pubDate;
};

// What was read of an RSS 2.0 document. A document that is not well-formed keeps what was read
// before the error; a refused one (declaring a DTD) and one too large hold nothing.
struct Feed {
    enum class Status { Read, Malformed, Refused, TooLarge };

    Status status = Status::Read;
    bool hasTitle = false;
    QString title;
    bool hasBuildDate = false;
    QString lastBuildDate;
    QList<FeedItem> items;
    // Where the XML reader stopped on a document that is not well-formed, and its own words.
    qint64 errorLine = 0;
    QString errorDetail;
};

// The reader of feed documents. The channel is the first child element of the root element;
// of its children only "title", "lastBuildDate" and the "item" elements are read (the first
// child of a name counts). Documents with a DTD are refused before any of it is parsed, because
// entity declarations are the way a hostile server makes an XML reader loop or exhaust memory;
// "<!DOCTYPE" in the text of a CDATA section or in a comment is no DTD and reads as it stands.
namespace FeedReader {

// The reader streams, so a large feed costs little more than its bytes.
inline constexpr qsizetype MaxDocumentBytes = 32 * 1024 * 1024;

Feed read(const QByteArray &document);

}  // namespace FeedReader

// The feed window's status text for a feed over the size limit, from the network or the reader.
inline constexpr char16_t FeedTooLargeText[] = u"Ошибка: слишком большая лента";

// What the news window says of a feed it could not read whole ("Лента новостей «caption» не
// прочитана: ошибка в XML (строка 3)" and the reader's words as the detail); empty for one read.
QString feedErrorText(const Feed &feed, const QString &caption);

// What the description pane shows of one item's description.
struct ShownDescription {
    // The lines of the pane, empty lines removed.
    QStringList lines;
    // True when the description held an anchor; linkText is its text.
    bool hasLink = false;
    QString linkText;
};

// The description cleaned for the pane: breaks become line ends, bold, italic and underline tags
// go, "&quot;" becomes a quote (all case-sensitive, in this order); everything from the first
// anchor on is cut off, the anchor's text kept for the button.
ShownDescription showDescription(const QString &description);

// The progress of a feed download: one step per progress message, out of the number of 1024-byte
// reads the announced length promises (100 when the length is under 1024 or unknown).
namespace FeedProgress {

int chunkCount(qint64 contentLength);
// The percentage after `seen` steps, rounded to the nearest, halves to even; it may pass 100.
int percent(int seen, int chunkCount);

}  // namespace FeedProgress

}  // namespace Pictora

// A news feed from arbitrary bytes: read, then every item's description cleaned for the pane.
#include "core/feeds/feed.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Pictora;
    const QByteArray document(reinterpret_cast<const char *>(data), qsizetype(size));
    const Feed feed = FeedReader::read(document);
    // A refused document yields nothing at all.
    if (feed.status == Feed::Status::Refused && (!feed.items.isEmpty() || feed.hasTitle || feed.hasBuildDate))
        abort();
    // A document with a DTD is never read. "<!DOCTYPE" inside CDATA or a comment is text, and the
    // same bytes in a UTF-16 document are other characters: such documents are left to the reader.
    const bool dtdBytes = document.contains("<!DOCTYPE") && !document.contains("<![CDATA[")
        && !document.contains("<!--");
    if (dtdBytes && feed.status == Feed::Status::Read)
        abort();
    for (const FeedItem &item : feed.items) {
        const ShownDescription shown = showDescription(item.description);
        for (const QString &line : shown.lines) {
            if (line.isEmpty() || line.contains(u'\r') || line.contains(u'\n'))
                abort();
        }
        if (!shown.hasLink && !shown.linkText.isEmpty())
            abort();
    }
    return 0;
}

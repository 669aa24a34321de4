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
    if (document.contains("<!DOCTYPE") && feed.status != Feed::Status::Refused)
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

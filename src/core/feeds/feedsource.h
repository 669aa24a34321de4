#pragma once

#include <QByteArray>
#include <QEvent>
#include <QString>

class QObject;

namespace Pictora {

// The events a feed download posts to the feed window: one progress event per read (whatever
// its size; the window counts events, not bytes) and one when the download has ended.
inline constexpr QEvent::Type FeedProgressEvent = QEvent::Type(2234);
inline constexpr QEvent::Type FeedDoneEvent = QEvent::Type(2235);

// What the feed window needs of the network. The window asks for a connection, the announced
// length, then the body; it never opens sockets itself, so tests hand it documents directly.
class FeedSource
{
public:
    struct Body {
        QByteArray data;
        bool failed = true;
        // The status text for a failed body when there is more to say than "Ошибка соединения".
        QString error;
        // What went wrong for a failed or empty body, in whole: a Russian sentence and the
        // network library's words as a detail (netErrorText); empty when nothing is known.
        QString failure;
    };

    virtual ~FeedSource() = default;

    // Opens the connection, through `proxy` ("host:port") unless it is empty; false when none
    // can be opened, with openError() saying why when it can.
    virtual bool open(const QString &proxy) = 0;
    virtual QString openError() const { return {}; }
    // The Content-Length the server announces for `url`; 0 when unknown or on any failure.
    virtual qint64 contentLength(const QString &url) = 0;
    // Fetches `url`, posting MsgFeedProgress and MsgFeedDone events to `receiver` and processing
    // the caller's events until the body is complete, so that the window keeps painting.
    virtual Body fetch(const QString &url, QObject *receiver) = 0;
    // Asks what runs now (the length or the body) to stop soon; called while the window waits.
    // Until close(), later requests fail at once.
    virtual void cancel() { }
    // Closes what open() opened.
    virtual void close() = 0;
};

}  // namespace Pictora

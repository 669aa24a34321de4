#include "core/net/netfeedsource.h"

namespace Pictora {

bool NetFeedSource::open(const QString &proxy)
{
    m_internet = OpenInternet(!proxy.isEmpty(), proxy);
    return m_internet.has_value();
}

qint64 NetFeedSource::contentLength(const QString &url)
{
    if (!m_internet)
        return 0;
    TRecieveThread thread;
    thread.Url = QUrl(url);
    thread.Internet = *m_internet;
    return thread.QueryContentLength();
}

FeedSource::Body NetFeedSource::fetch(const QString &url, QObject *receiver)
{
    Body body;
    if (!m_internet)
        return body;
    TRecieveThread thread;
    thread.Url = QUrl(url);
    thread.Internet = *m_internet;
    thread.NotifyWindow = receiver;
    thread.ProgressMessage = MsgFeedProgress;
    thread.DoneMessage = MsgFeedDone;
    thread.MaxBytes = TRecieveThread::FeedMaxBytes;
    thread.start();
    thread.waitFinished();
    body.data = thread.Data;
    body.failed = thread.Failed;
    return body;
}

void NetFeedSource::close()
{
    m_internet.reset();
}

}  // namespace Pictora

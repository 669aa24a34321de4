/*
 * Adapts the download thread to the feed window's FeedSource. open() builds the connection
 * settings and starts one deadline. Each later contentLength() or fetch() runs a fresh
 * TRecieveThread with the time still left. cancel() reaches whichever request is being waited for
 * through m_running. After close() drops the settings, every request returns empty.
 */
#include "core/net/netfeedsource.h"

#include "core/feeds/feed.h"

#include <QScopedValueRollback>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

bool NetFeedSource::open(const QString &proxy)
{
    // These are reset here so that a source cancelled during an earlier loading can be opened
    // again.
    m_cancelled = false;
    m_openError.clear();
    m_deadline = QDeadlineTimer(m_deadlineMs);
    m_internet = OpenInternet(!proxy.isEmpty(), proxy, &m_openError);
    return m_internet.has_value();
}

void NetFeedSource::prepare(TRecieveThread &thread, const QString &url) const
{
    thread.Url = QUrl(url);
    thread.Internet = *m_internet;
    // What is left of the loading's time; none left fails at once.
    thread.DeadlineMs = m_deadline.isForever() ? -1 : m_deadline.remainingTime();
}

qint64 NetFeedSource::contentLength(const QString &url)
{
    if (!m_internet || m_cancelled)
        return 0;
    TRecieveThread thread;
    prepare(thread, url);
    // The rollback puts m_running back when the scope ends, before the thread on the stack is
    // destroyed, so cancel() only ever reaches a live request.
    QScopedValueRollback running(m_running, &thread);
    return thread.QueryContentLength();
}

FeedSource::Body NetFeedSource::fetch(const QString &url, QObject *receiver)
{
    Body body;
    if (!m_internet || m_cancelled)
        return body;
    TRecieveThread thread;
    prepare(thread, url);
    thread.NotifyWindow = receiver;
    thread.ProgressMessage = MsgFeedProgress;
    thread.DoneMessage = MsgFeedDone;
    thread.MaxBytes = TRecieveThread::FeedMaxBytes;
    {
        QScopedValueRollback running(m_running, &thread);
        thread.start();
        thread.waitFinished();
    }
    body.data = thread.Data;
    // A cancelled fetch counts as failed even when data arrived, and its failure text is left
    // empty.
    body.failed = thread.Failed || m_cancelled;
    if (thread.Error == TransferError::TooLarge)
        body.error = QString::fromUtf16(FeedTooLargeText);
    else if (thread.Failed)
        body.error = u"Ошибка: "_s + thread.errorText();
    if (!m_cancelled)
        body.failure = thread.failureText();
    return body;
}

void NetFeedSource::cancel()
{
    m_cancelled = true;
    if (m_running)
        m_running->cancel();
}

void NetFeedSource::close()
{
    m_internet.reset();
}

}  // namespace Pictora

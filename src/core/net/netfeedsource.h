#pragma once

#include "core/feeds/feedsource.h"
#include "core/net/recievethread.h"

#include <QDeadlineTimer>
#include <optional>

namespace Pictora {

// The feed window's network: each request is a download thread of its own, through the proxy
// the window names (the system's settings when it names none). One loading, from open() to the
// end of the body, has one deadline; closing the window cancels it.
class NetFeedSource : public FeedSource
{
public:
    explicit NetFeedSource(qint64 deadlineMs = TRecieveThread::ShortDeadlineMs) : m_deadlineMs(deadlineMs) { }

    bool open(const QString &proxy) override;
    QString openError() const override { return m_openError; }
    qint64 contentLength(const QString &url) override;
    Body fetch(const QString &url, QObject *receiver) override;
    void cancel() override;
    void close() override;

private:
    void prepare(TRecieveThread &thread, const QString &url) const;

    qint64 m_deadlineMs;
    QDeadlineTimer m_deadline;
    std::optional<InternetHandle> m_internet;
    QString m_openError;
    TRecieveThread *m_running = nullptr;  // the request being waited for
    bool m_cancelled = false;
};

}  // namespace Pictora

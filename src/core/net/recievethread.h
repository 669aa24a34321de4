#pragma once

#include <QByteArray>
#include <QEvent>
#include <QNetworkProxy>
#include <QString>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <optional>

class QObject;

namespace Pictora {

// The program's own window messages of the downloads, posted as events of these types.
enum DownloadMessage : int {
    MsgDownloadProgress = 2228,  // main window: bytes of one read of an update download
    MsgDownloadDone = 2229,      // main window: an update download has ended
    MsgFeedProgress = 2234,      // RSS window: bytes of one read of a feed download
    MsgFeedDone = 2235,          // RSS window: a feed download has ended
};

// A download's message: wParam is the download's NotifyTag, lParam the bytes of one read (0 for
// the final read and for the done message).
class DownloadEvent : public QEvent
{
public:
    DownloadEvent(int message, qint32 wParam, qint64 lParam)
        : QEvent(static_cast<QEvent::Type>(message))
        , m_wParam(wParam)
        , m_lParam(lParam)
    { }
    qint32 wParam() const { return m_wParam; }
    qint64 lParam() const { return m_lParam; }

private:
    qint32 m_wParam;
    qint64 m_lParam;
};

// How requests go out: the agent string and the proxy. Made by OpenInternet.
struct InternetHandle {
    QByteArray agent;
    // A named proxy; without one the system's settings apply (never for the loopback host).
    std::optional<QNetworkProxy> proxy;
};

inline constexpr char16_t InternetAgent[] = u"Microsoft Internet Explorer";

// The rule of both callers: a named proxy ("host:port") when useProxy is on, the system's
// settings otherwise. None when the proxy address cannot be used.
std::optional<InternetHandle> OpenInternet(bool useProxy, const QString &proxyAddress);

// The progress of a download whose reads are counted, not their bytes: the expected number of
// reads from the announced length (100 when under 1024 bytes or unknown), and the percentage after
// a number of reads, rounded to the nearest integer with halves to the even neighbour; it may
// pass 100.
int progressChunkCount(qint64 contentLength);
int progressPercent(int chunksSeen, int chunkCount);

// Fetches the body of one URL into memory on a worker thread, reporting each read of at most
// 1024 bytes and the end by events posted to NotifyWindow. One object serves one download: the
// caller configures it, starts it, waits until Finished and reads Failed and Data.
// A server that cannot be reached, or a connection that breaks, ends the body where it stopped
// with Failed false; a body larger than MaxBytes ends the download with Failed true. A request to
// stop (requestInterruption, also by the destructor) is seen between reads.
class TRecieveThread : public QThread
{
public:
    static constexpr int ReadSize = 1024;
    static constexpr qint64 DatabaseMaxBytes = 512LL * 1024 * 1024;
    static constexpr qint64 FeedMaxBytes = 8LL * 1024 * 1024;

    explicit TRecieveThread(QObject *parent = nullptr);
    ~TRecieveThread() override;

    QUrl Url;
    InternetHandle Internet;
    QObject *NotifyWindow = nullptr;
    qint32 NotifyTag = 0;
    int DoneMessage = 0;      // 0: none posted
    int ProgressMessage = 0;  // 0: none posted
    qint64 MaxBytes = DatabaseMaxBytes;

    // Written by the worker; read them only after Finished.
    bool Failed = false;
    QByteArray Data;
    std::atomic<bool> Finished{false};

    bool finishedFlag() const { return Finished.load(std::memory_order_acquire); }
    // Processes the caller's events (progress included) until the work is complete, sleeping
    // while nothing happens.
    void waitFinished();
    // The response's Content-Length, by a request that bypasses caches, on the caller's thread;
    // 0 on any failure or when the header is missing.
    qint64 QueryContentLength() const;

protected:
    void run() override;

private:
    bool Download();
    void post(int message, qint64 lParam) const;
};

}  // namespace Pictora

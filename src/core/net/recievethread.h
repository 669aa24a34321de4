#pragma once

#include "core/net/neterrortext.h"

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

// The rule of both callers: a named proxy when useProxy is on (parseProxyAddress), the system's
// settings otherwise. None when the proxy address cannot be used, with error set to the user's
// text; requests never go out directly instead.
std::optional<InternetHandle> OpenInternet(bool useProxy, const QString &proxyAddress, QString *error = nullptr);

// The user's text for a failed download's cause, in lower case (it follows "Ошибка: "); empty
// for TransferError::None.
QString transferErrorText(TransferError error, int httpStatus);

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
// with Failed false. Failed is true, with Error saying why, for a status other than 2xx (the
// body is never used), a body larger than MaxBytes and a transfer that passes its deadline. A
// request to stop (requestInterruption or cancel, also by the destructor) is seen between reads
// and while waiting for the next one.
class TRecieveThread : public QThread
{
public:
    static constexpr int ReadSize = 1024;
    static constexpr qint64 DatabaseMaxBytes = 512LL * 1024 * 1024;
    static constexpr qint64 FeedMaxBytes = 32LL * 1024 * 1024;
    // How long a whole transfer may take: the version file and a feed, and the card database.
    static constexpr qint64 ShortDeadlineMs = 2 * 60 * 1000;
    static constexpr qint64 DatabaseDeadlineMs = 15 * 60 * 1000;

    explicit TRecieveThread(QObject *parent = nullptr);
    ~TRecieveThread() override;

    QUrl Url;
    InternetHandle Internet;
    QObject *NotifyWindow = nullptr;
    qint32 NotifyTag = 0;
    int DoneMessage = 0;      // 0: none posted
    int ProgressMessage = 0;  // 0: none posted
    qint64 MaxBytes = DatabaseMaxBytes;
    // The whole transfer's time from its start, in ms; negative for none.
    qint64 DeadlineMs = -1;

    // Written by the worker; read them only after Finished.
    bool Failed = false;
    TransferError Error = TransferError::None;
    int HttpStatus = 0;  // the server's status when Error is HttpStatus
    // How the connection ended when it could not be made or broke (Failed stays false then), with
    // the network library's own words.
    QNetworkReply::NetworkError NetError = QNetworkReply::NoError;
    QString ErrorDetail;
    QByteArray Data;
    std::atomic<bool> Finished{false};

    bool finishedFlag() const { return Finished.load(std::memory_order_acquire); }
    // The cause of a failed download for the user, empty when there is none (transferErrorText).
    QString errorText() const { return transferErrorText(Error, HttpStatus); }
    // What went wrong, for the user, when the download failed or brought nothing: a Russian
    // sentence and the library's words on a second line (netErrorText); empty otherwise.
    NetFailure failure() const;
    QString failureText() const;
    // Processes the caller's events (progress and user input included) until the work is
    // complete, sleeping while nothing happens.
    void waitFinished();
    // The response's Content-Length, by a request that bypasses caches, on the caller's thread
    // while its events (user input included) are processed; 0 on any failure, when the header is
    // missing, on a status other than 2xx, after the deadline or when cancelled.
    qint64 QueryContentLength() const;
    // Stops the download or the length request at the next look, from any thread.
    void cancel();

protected:
    void run() override;

private:
    bool Download();
    void post(int message, qint64 lParam) const;
    bool stopRequested() const;

    std::atomic<bool> m_cancelled{false};
};

}  // namespace Pictora

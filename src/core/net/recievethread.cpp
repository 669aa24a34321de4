#include "core/net/recievethread.h"

#include "core/net/proxyaddress.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <cmath>
#include <limits>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

bool isLoopback(const QUrl &url)
{
    const QString host = url.host();
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QNetworkProxy proxyFor(const InternetHandle &internet, const QUrl &url)
{
    if (internet.proxy)
        return *internet.proxy;
    if (isLoopback(url))
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const QList<QNetworkProxy> system = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    return system.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : system.first();
}

// A server that stops sending ends the body after this long, as the system's HTTP layer would.
constexpr int TransferTimeoutMs = 60 * 1000;
// While the worker waits for data it looks this often whether it was asked to stop.
constexpr int InterruptionCheckMs = 100;

QNetworkRequest makeRequest(const InternetHandle &internet, const QUrl &url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, internet.agent);
    request.setTransferTimeout(TransferTimeoutMs);
    return request;
}

QDeadlineTimer deadlineAfter(qint64 ms)
{
    return ms < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(ms);
}

// The status of a reply whose final response has begun; 0 while it is unknown or for a reply
// that never had one (a refused connection).
int httpStatus(const QNetworkReply &reply)
{
    if (reply.bytesAvailable() == 0 && !reply.isFinished())
        return 0;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}

bool isSuccess(int status)
{
    return status == 0 || (status >= 200 && status <= 299);
}

}  // namespace

std::optional<InternetHandle> OpenInternet(bool useProxy, const QString &proxyAddress, QString *error)
{
    InternetHandle handle;
    handle.agent = QString::fromUtf16(InternetAgent).toLatin1();
    if (!useProxy)
        return handle;
    const std::optional<ProxyAddress> proxy = parseProxyAddress(proxyAddress, error);
    if (!proxy)
        return std::nullopt;
    handle.proxy = QNetworkProxy(QNetworkProxy::HttpProxy, proxy->host, proxy->port);
    return handle;
}

QString transferErrorText(TransferError error, int httpStatus)
{
    switch (error) {
    case TransferError::None:
        break;
    case TransferError::HttpStatus:
        return u"сервер ответил ошибкой %1"_s.arg(httpStatus);
    case TransferError::TooLarge:
        return u"слишком большой ответ сервера"_s;
    case TransferError::TimedOut:
        return u"превышено время загрузки"_s;
    }
    return {};
}

int progressChunkCount(qint64 contentLength)
{
    const qint64 chunks = contentLength / TRecieveThread::ReadSize;
    return chunks > 0 && chunks <= std::numeric_limits<int>::max() ? int(chunks) : 100;
}

int progressPercent(int chunksSeen, int chunkCount)
{
    return int(std::nearbyint(double(chunksSeen) * 100.0 / double(qMax(chunkCount, 1))));
}

NetFailure TRecieveThread::failure() const
{
    NetFailure failure{Error, NetError, HttpStatus, Url.host(), ErrorDetail, {}};
    if (Internet.proxy)
        failure.proxy = u"%1:%2"_s.arg(Internet.proxy->hostName()).arg(Internet.proxy->port());
    return failure;
}

QString TRecieveThread::failureText() const
{
    if (!Failed && !Data.isEmpty())
        return {};
    return netErrorText(failure());
}

TRecieveThread::TRecieveThread(QObject *parent) : QThread(parent)
{ }

TRecieveThread::~TRecieveThread()
{
    requestInterruption();
    wait();
}

void TRecieveThread::post(int message, qint64 lParam) const
{
    if (message != 0 && NotifyWindow)
        QCoreApplication::postEvent(NotifyWindow, new DownloadEvent(message, NotifyTag, lParam));
}

void TRecieveThread::run()
{
    Data.clear();
    NetError = QNetworkReply::NoError;
    ErrorDetail.clear();
    Failed = !Download();
    Finished.store(true, std::memory_order_release);
    post(DoneMessage, 0);
}

bool TRecieveThread::stopRequested() const
{
    return isInterruptionRequested() || m_cancelled.load(std::memory_order_acquire);
}

void TRecieveThread::cancel()
{
    m_cancelled.store(true, std::memory_order_release);
    requestInterruption();
}

bool TRecieveThread::Download()
{
    const QDeadlineTimer deadline = deadlineAfter(DeadlineMs);
    auto fail = [this](TransferError error) {
        Error = error;
        return false;
    };
    if (deadline.hasExpired())
        return fail(TransferError::TimedOut);
    QNetworkAccessManager manager;
    manager.setProxy(proxyFor(Internet, Url));
    QNetworkRequest request = makeRequest(Internet, Url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // Qt stops reading the socket while this much waits, so a fast server cannot fill memory.
    reply->setReadBufferSize(64 * 1024);

    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, &loop, [this, &loop, &deadline] {
        if (stopRequested() || deadline.hasExpired())
            loop.quit();
    });
    stopCheck.start(InterruptionCheckMs);
    auto waitFor = [&](qint64 available) {
        while (!reply->isFinished() && reply->bytesAvailable() < available && !stopRequested()
               && !deadline.hasExpired())
            loop.exec();
    };

    // The body of an error page is never data: the status is looked at before the first read.
    waitFor(1);
    if (!isSuccess(httpStatus(*reply))) {
        HttpStatus = httpStatus(*reply);
        reply->abort();
        return fail(TransferError::HttpStatus);
    }
    // A connection that could not be made or broke ends the body; how, is kept for the user.
    auto noteEnd = [this, &reply] {
        if (reply->isFinished() && reply->error() != QNetworkReply::NoError
            && reply->error() != QNetworkReply::OperationCanceledError) {
            NetError = reply->error();
            ErrorDetail = reply->errorString();
        }
    };
    char buffer[ReadSize];
    for (;;) {
        // Whole reads while the body goes on; the tail once it has ended.
        waitFor(ReadSize);
        if (deadline.hasExpired()) {
            reply->abort();
            return fail(TransferError::TimedOut);
        }
        // Asked to stop while waiting for the next read: it is not made.
        if (stopRequested() && !reply->isFinished() && reply->bytesAvailable() < ReadSize)
            break;
        const qint64 got = reply->read(buffer, ReadSize);
        const qint64 count = qMax<qint64>(got, 0);  // a failed read ends the body
        if (count > 0) {
            if (Data.size() + count > MaxBytes) {
                reply->abort();
                return fail(TransferError::TooLarge);
            }
            Data.append(buffer, count);
        }
        post(ProgressMessage, count);
        if (count == 0 || stopRequested())
            break;
    }
    noteEnd();
    reply->abort();
    return true;
}

void TRecieveThread::waitFinished()
{
    // The thread's finished signal comes after run() has returned, so it follows the done
    // event; connected before the test, it cannot be missed.
    QEventLoop loop;
    QObject::connect(this, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    if (isRunning())
        loop.exec();
    // The loop also returns at once while the application quits: the results are still read
    // only after the worker has ended.
    if (isRunning()) {
        cancel();
        wait();
    }
}

qint64 TRecieveThread::QueryContentLength() const
{
    const QDeadlineTimer deadline = deadlineAfter(DeadlineMs);
    if (stopRequested() || deadline.hasExpired())
        return 0;
    QNetworkAccessManager manager;
    manager.setProxy(proxyFor(Internet, Url));
    QNetworkRequest request = makeRequest(Internet, Url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    bool headers = false;
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&headers, &loop] {
        headers = true;
        loop.quit();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, &loop, [this, &loop, &deadline] {
        if (stopRequested() || deadline.hasExpired())
            loop.quit();
    });
    stopCheck.start(InterruptionCheckMs);
    // User input is processed too, so the window that waits can be closed meanwhile.
    while (!headers && !reply->isFinished() && !stopRequested() && !deadline.hasExpired())
        loop.exec();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool success = status.isValid() && status.toInt() >= 200 && status.toInt() <= 299;
    bool ok = false;
    const qint64 length = reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
    reply->abort();
    return success && ok && length >= 0 ? length : 0;
}

}  // namespace Pictora

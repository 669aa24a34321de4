#include "core/net/recievethread.h"

#include <QCoreApplication>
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

}  // namespace

std::optional<InternetHandle> OpenInternet(bool useProxy, const QString &proxyAddress)
{
    InternetHandle handle;
    handle.agent = QString::fromUtf16(InternetAgent).toLatin1();
    if (!useProxy)
        return handle;
    const QUrl parsed = QUrl::fromUserInput(u"http://"_s + proxyAddress.trimmed());
    if (!parsed.isValid() || parsed.host().isEmpty())
        return std::nullopt;
    handle.proxy = QNetworkProxy(QNetworkProxy::HttpProxy, parsed.host(), quint16(parsed.port(80)));
    return handle;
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
    Failed = !Download();
    Finished.store(true, std::memory_order_release);
    post(DoneMessage, 0);
}

bool TRecieveThread::Download()
{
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
    QTimer interruptionCheck;
    QObject::connect(&interruptionCheck, &QTimer::timeout, &loop, [this, &loop] {
        if (isInterruptionRequested())
            loop.quit();
    });
    interruptionCheck.start(InterruptionCheckMs);
    char buffer[ReadSize];
    for (;;) {
        // Whole reads while the body goes on; the tail once it has ended.
        while (!reply->isFinished() && reply->bytesAvailable() < ReadSize && !isInterruptionRequested())
            loop.exec();
        // Asked to stop while waiting for the next read: it is not made.
        if (isInterruptionRequested() && !reply->isFinished() && reply->bytesAvailable() < ReadSize)
            break;
        const qint64 got = reply->read(buffer, ReadSize);
        const qint64 count = qMax<qint64>(got, 0);  // a failed read ends the body
        if (count > 0) {
            if (Data.size() + count > MaxBytes) {
                reply->abort();
                return false;
            }
            Data.append(buffer, count);
        }
        post(ProgressMessage, count);
        if (count == 0 || isInterruptionRequested())
            break;
    }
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
}

qint64 TRecieveThread::QueryContentLength() const
{
    QNetworkAccessManager manager;
    manager.setProxy(proxyFor(Internet, Url));
    QNetworkRequest request = makeRequest(Internet, Url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    bool ok = false;
    const qint64 length = reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
    reply->abort();
    return ok && length >= 0 ? length : 0;
}

}  // namespace Pictora

/*
 * Implements the loopback HTTP test server. accept gives each new socket its own buffer and a
 * readyRead handler. Once a request head is complete, the handler records it and looks up the
 * response set for its path. It then writes that response whole, in timed steps through trickle,
 * or in part, keeping the rest in m_held until release. m_open counts sockets not yet
 * disconnected.
 */
#include "common/httpserver.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>

using namespace Qt::Literals::StringLiterals;

TestHttpServer::TestHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::accept);
}

bool TestHttpServer::listen()
{
    // Port 0 lets the system choose a free port; port() and url() read it afterwards, so listen
    // comes first.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QUrl TestHttpServer::url(const QString &path) const
{
    return QUrl(u"http://127.0.0.1:%1%2"_s.arg(port()).arg(path));
}

QList<QByteArray> TestHttpServer::requestLines() const
{
    QList<QByteArray> lines;
    for (const QByteArray &head : requests)
        lines.append(head.left(head.indexOf("\r\n")));
    return lines;
}

void TestHttpServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_open;
        connect(socket, &QTcpSocket::disconnected, this, [this] { --m_open; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Each socket gets its own receive buffer on the heap, freed when the socket is destroyed
        // after deleteLater.
        auto *received = new QByteArray;
        connect(socket, &QObject::destroyed, socket, [received] { delete received; });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            received->append(socket->readAll());
            // Waits for the blank line that ends the head; the clear below drops any bytes
            // received after it.
            const qsizetype end = received->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = received->left(end);
            received->clear();
            requests.append(head);
            // The target is the second space-separated word of the request line; with fewer words
            // value(1) gives an empty target.
            QByteArray target = head.left(head.indexOf("\r\n")).split(' ').value(1);
            QString path = QString::fromLatin1(target);
            if (path.startsWith(u"http://"_s))
                path = QUrl(path).path();
            const auto found = m_responses.constFind(path);
            Response response = found != m_responses.constEnd() ? *found : Response{"not found", true, -1, 404};
            if (response.silent)
                return;
            QByteArray reply = "HTTP/1.0 " + QByteArray::number(response.status) + " X\r\n";
            if (response.contentLength)
                reply += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
            reply += "Connection: close\r\n\r\n";
            reply += response.cutAfter >= 0 ? response.body.left(response.cutAfter) : response.body;
            // For any method but GET only the head is sent, so a HEAD request gets the status and
            // the full body's Content-Length but no body.
            if (!head.startsWith("GET "))
                reply = reply.left(reply.indexOf("\r\n\r\n") + 4);
            const qsizetype headEnd = reply.indexOf("\r\n\r\n") + 4;
            if (response.trickleBytes > 0) {
                socket->write(reply.left(headEnd));
                trickle(socket, reply.mid(headEnd), response.trickleBytes, response.trickleIntervalMs);
                return;
            }
            if (response.holdAfter >= 0) {
                // Example: holdAfter 10 writes the head and the first 10 body bytes now, and the
                // rest waits in m_held; the QPointer there turns null if the socket is deleted
                // first.
                const qsizetype split = reply.indexOf("\r\n\r\n") + 4 + response.holdAfter;
                socket->write(reply.left(split));
                m_held.append({socket, reply.mid(split)});
                return;
            }
            socket->write(reply);
            socket->disconnectFromHost();
        });
    }
}

// Writes the body in steps on a timer of the socket's own, so it stops when the client goes.
void TestHttpServer::trickle(QTcpSocket *socket, const QByteArray &body, int bytes, int intervalMs)
{
    auto *timer = new QTimer(socket);
    // rest is shared by every copy of the slot, so each tick sees what earlier ticks removed.
    auto rest = std::make_shared<QByteArray>(body);
    connect(timer, &QTimer::timeout, socket, [socket, timer, rest, bytes] {
        if (socket->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        const QByteArray step = rest->left(bytes);
        rest->remove(0, step.size());
        socket->write(step);
        // Example: 10 body bytes with trickleBytes 4 go out as 4, 4 and 2, and the socket closes
        // after the last step.
        if (rest->isEmpty()) {
            timer->stop();
            socket->disconnectFromHost();
        }
    });
    timer->start(intervalMs);
}

void TestHttpServer::release()
{
    for (const auto &[socket, rest] : std::as_const(m_held)) {
        if (!socket)
            continue;
        socket->write(rest);
        socket->disconnectFromHost();
    }
    m_held.clear();
}

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A small HTTP/1.0 server on 127.0.0.1 for the download tests. It answers each request on the
// test's own thread with the response set for its path (absolute-URI requests, as a client sends
// them to a proxy, are answered by their path too) and records every request's head. A response
// can be cut, held, trickled a few bytes at a time, or never given.
class TestHttpServer : public QObject
{
public:
    struct Response {
        QByteArray body;
        bool contentLength = true;  // send a Content-Length header of the whole body
        int cutAfter = -1;          // close the connection after this many body bytes
        int status = 200;
        int holdAfter = -1;  // stop after this many body bytes until release()
        int trickleBytes = 0;  // send the body this many bytes at a time, every trickleIntervalMs
        int trickleIntervalMs = 100;
        bool silent = false;  // read the request, then send nothing and keep the connection open
    };

    TestHttpServer();
    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    QUrl url(const QString &path) const;
    void setResponse(const QString &path, const Response &response) { m_responses.insert(path, response); }
    void setBody(const QString &path, const QByteArray &body) { m_responses.insert(path, Response{body}); }

    // Sends the rest of every held response whose client is still connected.
    void release();
    // Connections accepted and not yet closed by either side.
    int openConnections() const { return m_open; }

    // Request heads as received: the request line, then the header lines.
    QList<QByteArray> requests;
    QList<QByteArray> requestLines() const;

private:
    void accept();

    QTcpServer m_server;
    QHash<QString, Response> m_responses;
    void trickle(QTcpSocket *socket, const QByteArray &body, int bytes, int intervalMs);

    QList<QPair<QPointer<QTcpSocket>, QByteArray>> m_held;
    int m_open = 0;
};

/*
 * Keeps one viewer per program folder: the running one listens on a local server named from the
 * folder, and a later one connects, sends the one-line Request and waits for the one-line Answer.
 * On the listening side each accepted socket handles one line, emits raiseRequested when it
 * matches, and then disconnects and deletes itself. raiseRunning retries the connection until its
 * deadline; bringToFront is what a raise request calls on the window and any modal widget.
 */
#include "gui/mainwindow/singleviewer.h"

#include "core/session/programlock.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

namespace Pictora {

SingleViewer::SingleViewer(const QString &programDir, QObject *parent)
    : QObject(parent)
    , m_name(ProgramLock::serverName(programDir))
{ }

SingleViewer::~SingleViewer() = default;

bool SingleViewer::listen()
{
    // A second call reports the existing server's state instead of making another.
    if (m_server)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    // Limits who may connect to the same user.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleViewer::answer);
    // Only the lock's holder listens, so a socket left by a viewer that crashed is no one's.
    QLocalServer::removeServer(m_name);
    // A failed listen keeps m_server, so later calls return false without retrying.
    return m_server->listen(m_name);
}

void SingleViewer::answer()
{
    // One newConnection signal may stand for several connections, so all pending ones are taken.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Waits for a whole line; the lambda runs again on the next readyRead.
            if (!socket->canReadLine())
                return;
            // A bounded read; any other line gets no answer, and the socket is closed either way.
            if (socket->readLine(64) == QByteArray(Request)) {
                emit raiseRequested();
                socket->write(Answer);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

bool SingleViewer::raiseRunning(const QString &programDir, int timeoutMs)
{
    const QString name = ProgramLock::serverName(programDir);
    // One deadline covers the connect, the write and the read together.
    const QDeadlineTimer deadline(timeoutMs);
    // The viewer that holds the lock may not be listening yet: it is starting.
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        // Each wait gets the time left but at least 1 ms, since -1 would mean no limit.
        if (!socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime())))) {
            // A refused connection is retried every 100 ms until the deadline, which covers a
            // holder that has the lock but no server yet.
            QThread::msleep(100);
            continue;
        }
        socket.write(Request);
        if (!socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
        // The loop body is empty: it waits until a whole line is buffered or a wait fails at the
        // deadline.
        while (!socket.canReadLine() && socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) { }
        // True only for the exact Answer line.
        return socket.readLine(64) == QByteArray(Answer);
    }
    return false;
}

void SingleViewer::bringToFront(QWidget *window)
{
    if (window->isVisible()) {
        // Clears only the minimized bit, so a maximized or full-screen state stays.
        if (window->isMinimized())
            window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->raise();
        window->activateWindow();
    }
    // A question, a dialog or the splash window stays in front of the window.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        // Raised after the window so that it ends on top.
        modal->raise();
        modal->activateWindow();
    }
}

}  // namespace Pictora

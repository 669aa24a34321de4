#pragma once

#include "core/net/recievethread.h"
#include "core/net/updatecheck.h"

#include <QPointer>
#include <QString>
#include <functional>

class QEvent;
class QWidget;

namespace Pictora {

class Session;
class TFormDownload;

// One update check: the version file from the home server, the comparison, the update window and
// the installation of a new card database. It runs on the interface thread and processes events
// while it waits, so the windows stay painted. The downloads report to the window given, which
// passes their messages on to downloadMessage().
class UpdateRun
{
public:
    struct Host {
        QWidget *window = nullptr;  // parent of the update window and receiver of the messages
        Session *session = nullptr;
        HomeServer home;
        std::function<void(const QString &)> setStatus;  // the status text panel
        std::function<void(const QUrl &)> openUrl;       // the browser; the desktop's when empty
        // How long each whole transfer may take, from its start.
        qint64 versionFileDeadlineMs = TRecieveThread::ShortDeadlineMs;
        qint64 databaseDeadlineMs = TRecieveThread::DatabaseDeadlineMs;
        // Where the downloads post their messages, to be passed on to downloadMessage(); the
        // window when none is given.
        QObject *receiver = nullptr;
    };

    explicit UpdateRun(Host host) : m_host(std::move(host)) { }

    // True exactly when a new card database was downloaded and installed.
    bool run();
    // How the check ended, for the window that started it: up to date, what is new, or what went
    // wrong in Russian with the network library's words as a detail.
    const QString &resultText() const { return m_result; }
    // MsgDownloadProgress and MsgDownloadDone of the main window; true when the event was one.
    bool downloadMessage(QEvent *event);
    // Ends the check soon, from inside one of its waits: the running download stops, the update
    // window closes, nothing is installed and run() returns false.
    void cancel();

private:
    void status(const QString &text);
    QObject *messageReceiver() const;
    bool fetchVersionFile(const InternetHandle &internet, std::optional<ServerVersion> *server);

    bool finish(bool installed, const QString &result);

    Host m_host;
    QString m_result;
    QPointer<TFormDownload> m_form;
    TRecieveThread *m_running = nullptr;  // the version file's download while it is waited for
    bool m_cancelled = false;
};

}  // namespace Pictora

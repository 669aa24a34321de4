#pragma once

#include "core/net/updatecheck.h"

#include <QObject>

class QWidget;

namespace Pictora {

class Session;
class UpdateRun;

// The update check, at start-up and on demand from the settings dialog: one at a time. Its
// downloads report to this object.
class UpdateController : public QObject
{
    Q_OBJECT

public:
    UpdateController(Session &session, QWidget *window, QObject *parent = nullptr);

    void setHomeServer(const HomeServer &home) { m_homeServer = home; }
    // True when a new card database was installed.
    bool checkForUpdates();
    // The check of the start-up sequence, with its message when a database was installed.
    void startupCheck();
    bool running() const { return m_run != nullptr; }
    // Ends a running check soon; nothing is installed.
    void cancel();

signals:
    // A line for the status bar while the check runs.
    void statusText(const QString &text);
    // A check has ended; result says how (UpdateRun::resultText), for the window that asked.
    void checkEnded(const QString &result);

protected:
    void customEvent(QEvent *event) override;

private:
    Session &m_session;
    QWidget *m_window;
    HomeServer m_homeServer = HomeServer::fromBuild();
    UpdateRun *m_run = nullptr;
};

}  // namespace Pictora

#pragma once

#include "core/net/updatecheck.h"

#include <QDialog>
#include <QUrl>
#include <functional>

class QLabel;
class QTimer;

namespace Pictora {

class DownloadEvent;
class TRecieveThread;

// The update window: the local and the server's versions side by side. Two seconds after it is
// created it asks its question: a newer program offers the home page (then it closes with
// Cancel); a newer card database offers the download, which the window starts and follows until
// the download's end closes it with Yes. It has no buttons of its own; closing it (its close
// button, Escape, the window manager) at any time ends it with Cancel and stops a running
// download, so nothing is installed.
class TFormDownload : public QDialog
{
    Q_OBJECT

public:
    static constexpr int StartDelayMs = 2000;
    static constexpr int DownloadHeight = 108;

    explicit TFormDownload(QWidget *parent = nullptr);

    int UpdateKind = 1;  // 1: a newer program, 2: a newer card database
    qint32 ExpectedBytes = 0;
    qint64 ReceivedBytes = 0;

    // The prepared database download; started by the window after the user's Yes.
    void setThread(TRecieveThread *thread) { m_thread = thread; }
    void setVersions(const QString &current, const QString &server);
    void setHomePage(const QUrl &url) { m_homePage = url; }
    // Opens the home page; the desktop's browser unless replaced.
    std::function<void(const QUrl &)> openUrl;

    // The main window's download messages while the window exists: the database download's
    // progress and end (NotifyTag 1); others change nothing.
    void downloadMessage(const DownloadEvent &event);

    void TimerStartTimer();
    // Ends the window with Cancel, stopping the download when it runs.
    void cancel();

protected:
    void customEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void accept() override;
    void reject() override;

private:
    bool askYes(const QString &text, const QString &caption);
    void finish(int result);

    QLabel *m_staticTextCurrent = nullptr;
    QLabel *m_staticTextServer = nullptr;
    QLabel *m_labelEqual = nullptr;
    QLabel *m_staticTextComplete = nullptr;
    QTimer *m_timerStart = nullptr;
    TRecieveThread *m_thread = nullptr;
    QUrl m_homePage;
    bool m_closing = false;
};

}  // namespace Pictora

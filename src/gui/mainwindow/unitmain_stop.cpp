// TFormMain: the end of the run besides a plain close — a close asked for during a scan, the
// stop signals and the session's end, the collections saved soon after each change, and coming
// to the front when a second viewer is started on the same folder.
#include "gui/mainwindow/unitmain.h"

#include "gui/scan/guiscanhooks.h"
#include "gui/update/updaterun.h"

#include <QApplication>
#include <QTimer>

namespace Pictora {

void TFormMain::stopRequested()
{
    if (m_shutDown) {
        QCoreApplication::quit();
        return;
    }
    if (m_scanning) {
        // The scan goes on to its end without questions; what it does not touch is safe at once.
        m_pendingClose = PendingClose::Quit;
        if (m_scanHooks)
            m_scanHooks->stop();
        m_timerSaveCollections->stop();
        saveSession();
        return;
    }
    if (m_starting) {
        // A close waits for the start-up sequence; a stop does not: the check is cancelled and
        // what was read is saved (saveSession takes nothing from a panel not yet restored).
        if (m_updateRun)
            m_updateRun->cancel();
        m_closeAfterStartup = false;
        FormDestroy();
        QCoreApplication::quit();
        return;
    }
    // Exactly the close's saving; an open dialog's work that was not applied is left out.
    close();
    QCoreApplication::quit();
}

void TFormMain::commitSession()
{
    if (m_shutDown)
        return;
    m_timerSaveCollections->stop();
    // The failures are logged; the session may be ending, with no one to answer a message.
    saveSession();
}

void TFormMain::finishPendingClose()
{
    const PendingClose pending = m_pendingClose;
    m_pendingClose = PendingClose::None;
    if (pending == PendingClose::Quit)
        stopRequested();
    else if (pending == PendingClose::Close)
        close();
}

void TFormMain::collectionsChanged()
{
    if (!m_shutDown)
        m_timerSaveCollections->start();
}

void TFormMain::TimerSaveCollectionsTimer()
{
    // A file that cannot be written is logged; the close says so in its message.
    m_session.saveCollections();
}

void TFormMain::bringToFront()
{
    if (isVisible()) {
        if (isMinimized())
            setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        raise();
        activateWindow();
    }
    // A question, a dialog or the splash window stays in front of the window.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

}  // namespace Pictora

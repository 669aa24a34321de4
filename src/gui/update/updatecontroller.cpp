/*
 * Holds at most one UpdateRun, a local of checkForUpdates. It forwards to that run the download
 * events and cancel requests arriving while run() processes events. Status lines and the final
 * result leave as signals.
 */
#include "gui/update/updatecontroller.h"

#include "gui/common/messages.h"
#include "gui/update/updaterun.h"

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

UpdateController::UpdateController(Session &session, QWidget *window, QObject *parent)
    : QObject(parent), m_session(session), m_window(window)
{
    setObjectName(u"UpdateController"_s);
}

bool UpdateController::checkForUpdates()
{
    // A call made while a check runs, reached through processEvents, returns false and starts
    // nothing.
    if (m_run)
        return false;
    UpdateRun::Host host{m_window, &m_session, m_homeServer, [this](const QString &text) { emit statusText(text); }, {}};
    // The downloads post to this controller instead of the window, so customEvent receives them.
    host.receiver = this;
    UpdateRun run(std::move(host));
    // m_run points at a local and is cleared before it goes out of scope, so cancel and
    // customEvent only reach a live run.
    m_run = &run;
    const bool installed = run.run();
    m_run = nullptr;
    emit checkEnded(run.resultText());
    return installed;
}

void UpdateController::startupCheck()
{
    if (checkForUpdates())
        Messages::show(m_window, u"Загрузка Pictora.zip завершена."_s, u"Обновление"_s, QMessageBox::NoIcon);
}

void UpdateController::cancel()
{
    if (m_run)
        m_run->cancel();
}

// The downloads of the check report here; without a check running they change nothing.
void UpdateController::customEvent(QEvent *event)
{
    // Events the run does not take, or any event when no check runs, go to QObject.
    if (m_run && m_run->downloadMessage(event))
        return;
    QObject::customEvent(event);
}

}  // namespace Pictora

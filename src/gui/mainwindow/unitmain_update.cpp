// TFormMain: the update check, at start-up and on demand, and its download messages.
#include "gui/mainwindow/unitmain.h"

#include "gui/common/messages.h"
#include "gui/mainwindow/statuscountslabel.h"
#include "gui/update/updaterun.h"

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

bool TFormMain::checkForUpdates()
{
    if (m_updateRun)
        return false;
    UpdateRun run({this, &m_session, m_homeServer, [this](const QString &s) { m_statusText->showMessage(s); }, {}});
    m_updateRun = &run;
    const bool installed = run.run();
    m_updateRun = nullptr;
    return installed;
}

void TFormMain::startupUpdateCheck()
{
    if (checkForUpdates())
        Messages::show(this, u"Загрузка Pictora.zip завершена."_s, u"Обновление"_s, QMessageBox::NoIcon);
}

bool TFormMain::deferCloseDuringStartup()
{
    if (!m_starting)
        return false;
    m_closeAfterStartup = true;
    if (m_updateRun)
        m_updateRun->cancel();
    return true;
}

void TFormMain::closeAfterStartup()
{
    if (m_closeAfterStartup)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// The downloads of the update check report here; without a check running they change nothing.
void TFormMain::customEvent(QEvent *event)
{
    if (m_updateRun && m_updateRun->downloadMessage(event))
        return;
    if (applySettingsMessage(event))
        return;
    QMainWindow::customEvent(event);
}

}  // namespace Pictora

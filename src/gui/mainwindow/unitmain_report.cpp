// TFormMain: the report window, made with the main window and kept for the whole run.
#include "gui/mainwindow/unitmain.h"

#include "core/report/reportbuilder.h"
#include "gui/report/tformreport.h"

#include <QAction>
#include <QTimer>

namespace Pictora {

void TFormMain::connectReport()
{
    m_formReport = new TFormReport(m_session, this);
    connect(m_actions.report, &QAction::triggered, this, &TFormMain::ButtonReportClick);
}

void TFormMain::fillReportSetList()
{
    m_formReport->setSetEntries(Report::setEntries(m_session.catalogue()));
}

void TFormMain::ButtonReportClick()
{
    // The grid must not scroll under a window that takes all input.
    m_timerBounds->stop();
    centreOverWindow(m_formReport);
    m_formReport->exec();
    if (m_session.settings().AutoScroll)
        m_timerBounds->start();
}

}  // namespace Pictora

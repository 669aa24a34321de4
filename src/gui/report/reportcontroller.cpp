/*
 * Keeps one report form for the whole run, parented to the main window, feeds it the catalogue's
 * sets and opens it modally from the report action.
 */
#include "gui/report/reportcontroller.h"

#include "core/report/reportbuilder.h"
#include "core/session/session.h"
#include "gui/cardgrid/edgescroller.h"
#include "gui/common/dialogplacement.h"
#include "gui/report/tformreport.h"

#include <QAction>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

ReportController::ReportController(Session &session, const Parts &parts, QObject *parent)
    : QObject(parent), m_session(session), m_parts(parts), m_form(new TFormReport(session, parts.window))
{
    setObjectName(u"ReportController"_s);
    connect(m_parts.report, &QAction::triggered, this, &ReportController::showReport);
}

void ReportController::catalogueLoaded()
{
    m_form->setSetEntries(Report::setEntries(m_session.catalogue()));
}

void ReportController::showReport()
{
    // The grid must not scroll under a window that takes all input.
    m_parts.edgeScroller->hold();
    // The edge scroller is released only once exec() returns, that is, after the form closes.
    centreOver(m_form, m_parts.window);
    m_form->exec();
    m_parts.edgeScroller->release();
}

}  // namespace Pictora

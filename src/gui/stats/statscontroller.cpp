/*
 * Opens the statistics window when its action fires. It builds the rarity table from the session's
 * totals and reads the growth file from the session's folder. It adds each game's completeness as
 * the results stand now, centres the window over the main window and runs it modally.
 */
#include "gui/stats/statscontroller.h"

#include "core/collections/growthhistory.h"
#include "core/collections/statistics.h"
#include "core/session/session.h"
#include "gui/common/dialogplacement.h"
#include "gui/stats/tformstats.h"

#include <QAction>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

StatsController::StatsController(Session &session, QWidget *window, QAction *statistics, QObject *parent)
    : QObject(parent), m_session(session), m_window(window)
{
    setObjectName(u"StatsController"_s);
    connect(statistics, &QAction::triggered, this, &StatsController::showStatistics);
}

void StatsController::showStatistics()
{
    TFormStats stats(statisticsTable(sessionStatTotals(m_session), m_session.countsStyle()), m_window);
    // The growth from History.txt; each game's completeness as the results stand now.
    const QList<GrowthEntry> history
        = GrowthHistory::read(m_session.filePath(QString::fromUtf16(GrowthHistory::FileName)));
    // The entry for the present results gets a null QDateTime. It goes only to completenessOf, so
    // it never joins the history list drawn in the chart.
    const GrowthEntry now = GrowthHistory::entryOf(m_session.catalogue(), m_session.scanResults(), QDateTime());
    stats.showGrowth(history, completenessOf(now, m_session.catalogue()), m_session.programDir());
    centreOver(&stats, m_window);
    stats.exec();
}

}  // namespace Pictora

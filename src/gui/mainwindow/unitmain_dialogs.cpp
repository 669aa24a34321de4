// TFormMain: the dialogs the main window opens on its data: the game selection and the statistics.
#include "gui/mainwindow/unitmain.h"

#include "core/collections/statistics.h"
#include "gui/mainwindow/statuscountslabel.h"
#include "gui/selectgame/tformselectgame.h"
#include "gui/stats/tformstats.h"

#include <QAction>

namespace Pictora {

// Menu, key and status bar all reach the two dialogs through their actions: a double click on the
// counts triggers the statistics action, so it takes the same path as the menu command.
void TFormMain::connectDialogs()
{
    connect(m_actions.selectGame, &QAction::triggered, this, &TFormMain::chooseGame);
    connect(m_actions.statistics, &QAction::triggered, this, &TFormMain::showStatistics);
    connect(m_statusText, &StatusCountsLabel::doubleClicked, m_actions.statistics, &QAction::trigger);
}

// The dialog's centre is put on the window's centre. For example, a window at left 100 and width
// 800 with a dialog 400 wide gives x = 100 + (800 − 400) / 2 = 300.
void TFormMain::centreOverWindow(QWidget *dialog) const
{
    const QRect area = geometry();
    dialog->move(area.left() + (area.width() - dialog->width()) / 2,
                 area.top() + (area.height() - dialog->height()) / 2);
}

// Nothing opens during a scan. A cancel, or an accept without a chosen game, leaves the view as it
// is.
void TFormMain::chooseGame()
{
    if (m_scanning)
        return;
    Settings &s = m_session.settings();
    TFormSelectGame dialog(m_session.catalogue().gameList, this);
    dialog.setFilter(s.SelectGameFilter, s.ShowFilter);
    centreOverWindow(&dialog);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // The filter is remembered whatever the user answered.
    s.SelectGameFilter = dialog.filterText();
    s.ShowFilter = dialog.filterShown();
    const QString gameId = chosen ? dialog.chosenGameId() : QString();
    if (gameId.isEmpty())
        return;
    // The view being left is recorded before the game replaces it.
    recordCurrentView();
    showGame(gameId);
}

void TFormMain::showStatistics()
{
    TFormStats stats(statisticsTable(sessionStatTotals(m_session), m_session.countsStyle()), this);
    centreOverWindow(&stats);
    stats.exec();
}

}  // namespace Pictora

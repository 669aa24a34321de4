// TFormMain: the commands of the tool bar and its menus (scan, filter, help, About).
#include "gui/mainwindow/unitmain.h"

#include "core/views/rarityfilter.h"
#include "gui/common/helpwindow.h"
#include "gui/common/messages.h"
#include "gui/mainwindow/paneltop.h"
#include "gui/mainwindow/statuscountslabel.h"
#include "gui/mainwindow/tformabout.h"
#include "gui/navbar/navbar.h"
#include "gui/scan/guiscanhooks.h"

#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

void TFormMain::ButtonHelpClick()
{
    ShowHelpTopic(this, m_session.programDir(), u"Main"_s);
}

void TFormMain::ButtonAboutClick()
{
    TFormAbout about(m_session.versionText(), this);
    about.exec();
}

void TFormMain::ButtonRescanClick()
{
    rescan(ScanMode::Full);
}

void TFormMain::MenuItemRescanNewClick()
{
    rescan(ScanMode::NewOnly);
}

void TFormMain::rescan(ScanMode mode)
{
    if (m_scanning || !m_session.databasePresent())
        return;
    const int scroll = m_scrollBox->verticalScrollBar()->value();
    // A failed scan changed nothing: the view stays as it is.
    if (runScan(CacheUse::Ignore, mode).status == ScanOutcome::Failed)
        return;
    showCurrentView();
    m_scrollBox->verticalScrollBar()->setValue(scroll);
}

ScanOutcome TFormMain::runScan(CacheUse cache, ScanMode mode)
{
    if (m_shutDown) {
        ScanOutcome ended;
        ended.status = ScanOutcome::Failed;
        return ended;
    }
    setScanning(true);
    GuiScanHooks hooks(this, m_progressBarScan);
    m_scanHooks = &hooks;
    const ScanOutcome outcome = CollectionScanner(m_session, hooks).ScanCollection(cache, mode);
    m_scanHooks = nullptr;
    m_progressBarScan->hide();
    setScanning(false);
    m_navBar->refreshSetItems(m_session.catalogue());
    refreshStatusCounts();
    // A program that is ending asks nothing more; the files that could not be written are logged.
    const bool quiet = hooks.stopped();
    if (!outcome.writeErrors.isEmpty() && !quiet)
        Messages::error(this, outcome.writeErrors.join(u"\r\r"_s));
    if (outcome.status == ScanOutcome::Failed && !quiet)
        Messages::error(this, outcome.error);
    // A close asked for during the scan is carried out once the caller has shown the results.
    if (m_pendingClose != PendingClose::None)
        QMetaObject::invokeMethod(this, &TFormMain::finishPendingClose, Qt::QueuedConnection);
    return outcome;
}

// While a scan runs, the controls that could start something else are disabled and the
// progress panel takes its place in the status bar.
void TFormMain::setScanning(bool scanning)
{
    m_scanning = scanning;
    for (QWidget *w :
         {static_cast<QWidget *>(m_navBar), static_cast<QWidget *>(m_panelTop), static_cast<QWidget *>(m_scrollBox)})
        w->setEnabled(!scanning);
    m_progressPanel->setVisible(scanning);
}

void TFormMain::refreshStatusCounts()
{
    m_statusText->setCounts(m_session.statusCounts());
}

void TFormMain::ButtonFilterClick()
{
    m_session.settings().Filter = RarityFilter::All;
    showFilter();
}

void TFormMain::filterEntryClicked(int bit)
{
    Settings &s = m_session.settings();
    s.Filter = RarityFilter::toggle(RarityFilter::sanitize(s.Filter), bit);
    showFilter();
}

void TFormMain::showFilter()
{
    m_actions.showFilter(RarityFilter::sanitize(m_session.settings().Filter));
    if (m_cardGrid)
        relayoutGrid();
}

}  // namespace Pictora

// TFormMain: the start-up sequence, the looks taken from the settings, and the end of the run.
#include "gui/mainwindow/unitmain.h"

#include "gui/cardgrid/cardgrid.h"
#include "gui/cardgrid/edgescroller.h"
#include "gui/collections/collectionscontroller.h"
#include "gui/common/messages.h"
#include "gui/find/findcontroller.h"
#include "gui/mainwindow/paneltop.h"
#include "gui/mainwindow/tformsplash.h"
#include "gui/mainwindow/windowbounds.h"
#include "gui/mainwindow/windowlooks.h"
#include "gui/navbar/navbar.h"
#include "gui/navigator/navigationcontroller.h"
#include "gui/report/reportcontroller.h"
#include "gui/rss/newscontroller.h"
#include "gui/scan/scancontroller.h"
#include "gui/update/updatecontroller.h"
#include "gui/usersets/usersetscontroller.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

void TFormMain::FormCreate()
{
    const Settings &s = m_session.settings();
    m_bounds->apply();
    m_panelTop->showScale(s.Scale);
    m_splitterMain->setSizes({s.SplitterState ? qBound(80, s.NavBarWidth, NavBar::MaxWidth) : 0, width()});
    m_navigation->showFilter();
    m_panelTop->setHintsShown(s.ShowButtonHint);
    m_edgeScroller->start();
    m_timerStart->start();
    WindowLooks::applyMenuBars(this, s);
}

void TFormMain::TimerStartTimer()
{
    // A close asked for during the sequence is carried out once it has ended.
    const auto closeWhenDone = qScopeGuard([this] {
        if (m_closeAfterStartup)
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    });
    m_timerStart->stop();
    QCoreApplication::processEvents();
    if (m_session.settings().ShowSplash) {
        TFormSplash splash(this);
        splash.setVersionText(u"Версия "_s + QString::fromUtf16(ProgramVersion));
        splash.exec();
        // The run may have been ended while the splash window was up.
        if (m_shutDown)
            return;
        show();
    }
    if (m_session.databasePresent() && m_session.settings().NewVersion)
        m_update->startupCheck();
    if (m_shutDown)
        return;
    m_collections->reportDamage();
    m_userSets->reportDamage();
    m_buttonOpenFromTxt->click();
    m_userSets->buildUserGroup();
    if (!m_catalogueFailed) {
        // The rest of the sequence needs a whole catalogue.
        ApplyLooks();
        m_navBar->setActiveGroup(m_session.settings().ActiveGroupIndex);
        m_navBar->setScrollPosition(m_session.settings().NavBarScroll);
        startupScan();
        m_scan->updateWatch();
    }
    m_starting = false;
    m_cardGrid->setRelayoutOnResize(!m_catalogueFailed);
}

void TFormMain::startupScan()
{
    if (m_session.databasePresent()) {
        const ScanOutcome scan =
            m_scan->runScan(m_session.loadCacheAtStart() ? CacheUse::Load : CacheUse::Ignore, ScanMode::Full);
        // Without the collection folder the catalogue is still there to be seen; a rescan finds
        // the cards once the folder is back.
        if (scan.status == ScanOutcome::Failed && !scan.folderUnavailable())
            return;
        m_navigation->showCurrentView();
        m_scrollBox->verticalScrollBar()->setValue(m_session.settings().VScroll);
    }
    m_report->catalogueLoaded();
}

void TFormMain::ButtonOpenFromTxtClick()
{
    const Session::CatalogueResult result = m_session.loadCatalogue();
    m_catalogueFailed = result.status == Session::CatalogueResult::Failed;
    if (result.status == Session::CatalogueResult::Missing) {
        Messages::error(this, result.error);
        m_actions.setDatabaseCommandsEnabled(false);
        refreshStatusCounts();
    } else {
        m_navigation->showFilter();
    }
    m_navBar->build(m_session.catalogue());
    m_find->catalogueLoaded();
    m_news->fillMenu();
    if (m_catalogueFailed)
        Messages::error(this, result.error);
}

void TFormMain::ApplyLooks()
{
    m_navBar->setLook(WindowLooks::navBarLook(m_session.settings()));
    m_panelTop->applyLook(m_session.settings().StyleToolBar);
    m_news->applyIcon();
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    // The scan processes window messages; the window closes once it is done.
    if (m_session.scanRunning()) {
        if (m_pendingClose == PendingClose::None)
            m_pendingClose = PendingClose::Close;
        event->ignore();
        return;
    }
    // During the start-up sequence its update check is cancelled and the window closes once the
    // sequence has ended, so that the shutdown reads a window that was built.
    if (m_starting) {
        m_closeAfterStartup = true;
        m_update->cancel();
        event->ignore();
        return;
    }
    FormDestroy();
    QMainWindow::closeEvent(event);
}

void TFormMain::FormDestroy()
{
    if (m_shutDown)
        return;
    const QStringList failures = saveSession();
    m_shutDown = true;
    m_bounds->freeze();
    m_keeper->shutDown();
    m_scan->shutDown();
    if (!failures.isEmpty())
        Messages::error(this, failures.join(u"\r\r"_s));
}

QStringList TFormMain::saveSession()
{
    m_bounds->store();
    return m_keeper->save(!m_starting);
}

void TFormMain::stopRequested()
{
    if (m_shutDown) {
        QCoreApplication::quit();
        return;
    }
    if (m_session.scanRunning()) {
        // The scan goes on to its end without questions; what it does not touch is safe at once.
        m_pendingClose = PendingClose::Quit;
        m_scan->stopQuietly();
        m_keeper->stopTimer();
        saveSession();
        return;
    }
    if (m_starting) {
        // A close waits for the start-up sequence; a stop does not: the check is cancelled and
        // what was read is saved (the panel not yet restored gives nothing).
        m_update->cancel();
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
    m_keeper->stopTimer();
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

}  // namespace Pictora

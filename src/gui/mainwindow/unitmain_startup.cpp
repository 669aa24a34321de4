// TFormMain: creation, the start-up sequence, the window's bounds and the shutdown.
#include "gui/mainwindow/unitmain.h"

#include "core/session/wincolor.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/common/messages.h"
#include "gui/mainwindow/paneltop.h"
#include "gui/common/sidebarmenu.h"
#include "gui/mainwindow/tformsplash.h"
#include "gui/navbar/navbar.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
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
    Settings &s = m_session.settings();
    applyWindowBounds();
    m_panelTop->showScale(s.Scale);
    m_splitterMain->setSizes({s.SplitterState ? qBound(80, s.NavBarWidth, NavBar::MaxWidth) : 0, width()});
    applyGridColor();
    m_scrollBox->viewport()->setAutoFillBackground(true);
    showFilter();
    m_panelTop->setHintsShown(s.ShowButtonHint);
    m_timerBounds->setSingleShot(false);
    if (s.AutoScroll)
        m_timerBounds->start();
    m_timerStart->start();
    ApplyMenuBars();
}

void TFormMain::applyWindowBounds()
{
    const Settings &s = m_session.settings();
    m_normalBounds = QRect(s.Left, s.Top, qMax(s.Width, minimumWidth()), qMax(s.Height, minimumHeight()));
    resize(m_normalBounds.size());
    move(m_normalBounds.topLeft());
    if (s.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TFormMain::rememberNormalBounds()
{
    if (m_shutDown || !isVisible()
        || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    m_normalBounds = QRect(frameGeometry().topLeft(), size());
}

void TFormMain::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    rememberNormalBounds();
}

void TFormMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    rememberNormalBounds();
}

// Window managers may report the new bounds before or after the new state.
void TFormMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        rememberNormalBounds();
}

void TFormMain::TimerStartTimer()
{
    const auto closeWhenDone = qScopeGuard([this] { closeAfterStartup(); });
    m_timerStart->stop();
    QCoreApplication::processEvents();
    const Settings &s = m_session.settings();
    if (s.ShowSplash) {
        m_splash = new TFormSplash(this);
        m_splash->setVersionText(u"Версия "_s + QString::fromUtf16(ProgramVersion));
        m_splash->exec();
        delete m_splash;
        m_splash = nullptr;
        // The run may have been ended while the splash window was up.
        if (m_shutDown)
            return;
        show();
    }
    if (m_session.databasePresent() && s.NewVersion)
        startupUpdateCheck();
    if (m_shutDown)
        return;
    reportFavoritesDamage();
    reportUserSetsDamage();
    m_buttonOpenFromTxt->click();
    buildUserGroup();
    if (m_catalogueFailed) {
        // The rest of the sequence needs a whole catalogue.
        m_starting = false;
        return;
    }
    ApplyLooks();
    m_navBar->setActiveGroup(m_session.settings().ActiveGroupIndex);
    m_navBar->setScrollPosition(m_session.settings().NavBarScroll);
    if (m_session.databasePresent()) {
        const ScanOutcome scan
            = runScan(m_session.loadCacheAtStart() ? CacheUse::Load : CacheUse::Ignore, ScanMode::Full);
        // Without the collection folder the catalogue is still there to be seen; a rescan finds
        // the cards once the folder is back.
        if (scan.status == ScanOutcome::Failed && !scan.folderUnavailable) {
            m_starting = false;
            m_cardGrid->setRelayoutOnResize(true);
            return;
        }
        showCurrentView();
        m_scrollBox->verticalScrollBar()->setValue(m_session.settings().VScroll);
    }
    fillReportSetList();
    m_starting = false;
    m_cardGrid->setRelayoutOnResize(true);
}

void TFormMain::ButtonOpenFromTxtClick()
{
    const Session::CatalogueResult result = m_session.loadCatalogue();
    m_catalogueFailed = result.status == Session::CatalogueResult::Failed;
    if (result.status == Session::CatalogueResult::Missing) {
        Messages::error(this, result.error);
        m_actions.setDatabaseCommandsEnabled(false);
    } else {
        showFilter();
    }
    m_navBar->build(m_session.catalogue());
    fillRssMenu();
    if (m_catalogueFailed)
        Messages::error(this, result.error);
}

void TFormMain::fillRssMenu()
{
    m_menuRss->clear();
    const QStringList &captions = m_session.catalogue().rssCaptions;
    for (int i = 0; i < captions.size(); ++i) {
        QAction *action = m_menuRss->addAction(captions.at(i));
        action->setData(i);
    }
}

void TFormMain::ApplyLooks()
{
    const Settings &s = m_session.settings();
    NavBar::Look look;
    look.style = qBound(0, s.Style, NavBar::LookCount - 1);
    look.background1 = WinColor::toQColor(s.Color1);
    look.background2 = WinColor::toQColor(s.Color2);
    look.header1 = WinColor::toQColor(s.GroupHeader1);
    look.header2 = WinColor::toQColor(s.GroupHeader2);
    look.body1 = WinColor::toQColor(s.GroupBody1);
    look.body2 = WinColor::toQColor(s.GroupBody2);
    look.headerFont = WinColor::toQColor(s.GroupHeaderFontColor);
    look.itemFont = WinColor::toQColor(s.GroupBackgroundFontColor);
    look.showExpandButtons = s.ShowExpandButtons;
    look.showLargeIcons = s.ShowLargeIcons;
    m_navBar->setLook(look);
    m_panelTop->applyLook(s.StyleToolBar);
    applyRssIcon();
}

void TFormMain::applyGridColor()
{
    QPalette palette = m_scrollBox->viewport()->palette();
    palette.setColor(QPalette::Window, WinColor::toQColor(m_session.settings().ColorMain));
    m_scrollBox->viewport()->setPalette(palette);
}

// The side bar of every popup menu of the window. Menus without pictures of their own keep an
// 8-pixel margin for pictures while the bar is hidden.
void TFormMain::ApplyMenuBars()
{
    static constexpr const char16_t *Menus[] = {
        u"BarPopupMenuImage",     u"BarPopupMenuScale",      u"BarPopupMenuFilter", u"BarPopupMenuRefresh",
        u"BarPopupMenuFavorites", u"BarPopupMenuBackground", u"BarPopupMenuUser",   u"BarPopupMenuUserGame",
        u"BarPopupMenuNavBar",    u"BarPopupMenuRSS",
    };
    const Settings &s = m_session.settings();
    for (const char16_t *name : Menus) {
        auto *menu = findChild<SideBarMenu *>(QString::fromUtf16(name));
        Q_ASSERT(menu);
        menu->setSideBar(s.Bar, WinColor::toQColor(s.GradientStart), WinColor::toQColor(s.GradientEnd));
        if (menu->imageList() != SideBarMenu::OwnImages)
            menu->setImageList(s.Bar ? SideBarMenu::NoImages : SideBarMenu::DummyImages);
    }
}

void TFormMain::FormDestroy()
{
    if (m_shutDown)
        return;
    const QStringList failures = saveSession();
    m_shutDown = true;
    m_timerSaveCollections->stop();
    if (!failures.isEmpty())
        Messages::error(this, failures.join(u"\r\r"_s));
}

QStringList TFormMain::saveSession()
{
    storeWindowBounds();
    Settings &s = m_session.settings();
    const QList<int> sizes = m_splitterMain->sizes();
    s.SplitterState = !sizes.isEmpty() && sizes.first() > 0;
    if (s.SplitterState)
        s.NavBarWidth = sizes.first();
    // Until the start-up sequence has restored the panel and the view they hold nothing the user
    // chose, so the settings keep what was read.
    QList<bool> expanded;
    if (m_starting) {
        for (const CatalogueGroup &group : m_session.catalogue().groups)
            expanded.append(group.expanded);
    } else {
        s.VScroll = m_scrollBox->verticalScrollBar()->value();
        s.ActiveGroupIndex = m_navBar->activeGroup();
        s.UserSetExpanded = m_navBar->userGroupExpanded();
        s.NavBarScroll = m_navBar->scrollPosition();
        expanded = m_navBar->expandedStates();
    }
    if (!m_scanning)
        return m_session.saveAll(expanded);
    // A scan half done has no results to keep: Cards.dat stays as the last whole scan left it.
    return m_session.saveCollections() + m_session.saveSettingsFile(expanded);
}

// A maximised or minimised window stores the bounds it had when it was last normal.
void TFormMain::storeWindowBounds()
{
    Settings &s = m_session.settings();
    s.Maximized = isMaximized();
    rememberNormalBounds();
    s.Left = m_normalBounds.x();
    s.Top = m_normalBounds.y();
    s.Width = m_normalBounds.width();
    s.Height = m_normalBounds.height();
}

}  // namespace Pictora

/*
 * Saves the session in two ways: a single-shot timer writes the collections a fixed delay after
 * the last change, and save() copies the splitter, nav bar and scroll state into the settings
 * before writing the files a close needs. Each collectionsChanged call restarts the timer, so a
 * burst of changes leads to one write 3000 ms after the last. shutDown sets a flag that
 * collectionsChanged checks, so no write is armed after it; stopTimer only drops the pending
 * write.
 */
#include "gui/mainwindow/sessionkeeper.h"

#include "core/session/session.h"
#include "gui/navbar/navbar.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

SessionKeeper::SessionKeeper(Session &session, const Parts &parts, QObject *parent)
    : QObject(parent), m_session(session), m_parts(parts), m_timerSaveCollections(new QTimer(this))
{
    setObjectName(u"SessionKeeper"_s);
    m_timerSaveCollections->setObjectName(u"TimerSaveCollections"_s);
    m_timerSaveCollections->setInterval(CollectionsSaveDelayMs);
    m_timerSaveCollections->setSingleShot(true);
    // A file that cannot be written is logged; the close says so in its message.
    connect(m_timerSaveCollections, &QTimer::timeout, this, [this] { m_session.saveCollections(); });
}

void SessionKeeper::collectionsChanged()
{
    // Once shutDown has run, changes no longer arm the timer.
    if (!m_stopped)
        m_timerSaveCollections->start();
}

void SessionKeeper::stopTimer()
{
    m_timerSaveCollections->stop();
}

void SessionKeeper::shutDown()
{
    m_stopped = true;
    m_timerSaveCollections->stop();
}

QStringList SessionKeeper::save(bool panelRestored)
{
    Settings &s = m_session.settings();
    const QList<int> sizes = m_parts.splitter->sizes();
    // A first pane of width 0 means the nav bar is collapsed; then NavBarWidth keeps its last real
    // width. Example: sizes {0, 900} give SplitterState false and leave NavBarWidth as it was.
    s.SplitterState = !sizes.isEmpty() && sizes.first() > 0;
    if (s.SplitterState)
        s.NavBarWidth = sizes.first();
    QList<bool> expanded;
    // Before the panel is restored the expanded flags come from the catalogue as read, and the
    // scroll and group settings are left untouched.
    if (!panelRestored) {
        for (const CatalogueGroup &group : m_session.catalogue().groups)
            expanded.append(group.expanded);
    } else {
        const NavBar *navBar = m_parts.navBar;
        s.VScroll = m_parts.scrollBox->verticalScrollBar()->value();
        s.ActiveGroupIndex = navBar->activeGroup();
        s.UserSetExpanded = navBar->userGroupExpanded();
        s.NavBarScroll = navBar->scrollPosition();
        expanded = navBar->expandedStates();
    }
    // Returns the failures' texts; while a scan runs only the collections and the settings are
    // written, and their two lists are joined.
    if (!m_session.scanRunning())
        return m_session.saveAll(expanded);
    // A scan half done has no results to keep: Cards.dat stays as the last whole scan left it.
    return m_session.saveCollections() + m_session.saveSettingsFile(expanded);
}

}  // namespace Pictora

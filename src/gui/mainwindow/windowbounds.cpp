/*
 * Keeps the main window's normal bounds in step with the settings. apply() sizes and places the
 * window from them, never below its minimum size, and restores the maximised state. The event
 * filter on the window calls remember() after every move, resize or state change, so m_normal
 * holds the frame position and client size the window last had while visible and normal. On each
 * show a queued fitToScreen() shrinks and moves the window into the screen's free area. store()
 * writes m_normal back to the settings, and after freeze() nothing more is remembered or fitted.
 */
#include "gui/mainwindow/windowbounds.h"

#include "core/session/settings.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace Pictora {

WindowBounds::WindowBounds(QWidget *window, Settings &settings)
    : QObject(window), m_window(window), m_settings(settings)
{
    window->installEventFilter(this);
}

void WindowBounds::apply()
{
    const Settings &s = m_settings;
    // Each stored size is raised to the window's minimum; for example, a stored width of 100 with
    // a minimum width of 400 gives 400.
    m_normal = QRect(s.Left, s.Top, qMax(s.Width, m_window->minimumWidth()), qMax(s.Height, m_window->minimumHeight()));
    m_window->resize(m_normal.size());
    m_window->move(m_normal.topLeft());
    // Maximising after the move and resize leaves m_normal with the normal bounds, which store()
    // writes back later.
    if (s.Maximized)
        m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
}

void WindowBounds::remember()
{
    // Maximised, minimised, full-screen and hidden windows change nothing, so m_normal keeps the
    // bounds of the last normal state.
    if (m_frozen || !m_window->isVisible()
        || (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    // The position is the frame's and the size is the client's, which is the pair apply() hands to
    // move() and resize().
    m_normal = QRect(m_window->frameGeometry().topLeft(), m_window->size());
}

// Window managers may report the new bounds before or after the new state.
bool WindowBounds::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Show)
        QMetaObject::invokeMethod(this, &WindowBounds::fitToScreen, Qt::QueuedConnection);
    if (watched == m_window
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize
            || event->type() == QEvent::WindowStateChange))
        remember();
    // Returning false lets every event go on to the window unchanged.
    return false;
}

// The frame is known only once the window is on the screen: the saved size, clamped to the screen
// at start, may still leave the frame outside it, and a scale of 200% halves the screen.
void WindowBounds::fitToScreen()
{
    const QScreen *screen = m_window->screen();
    if (m_frozen || !screen || !m_window->isVisible()
        || (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = m_window->frameGeometry();
    const QRect client = m_window->geometry();
    // The margins are the frame's size minus the client's size, so the window manager's decoration
    // is counted whatever its thickness.
    const QSize margins(frame.width() - client.width(), frame.height() - client.height());
    // For example, a 1280x720 free area with 16x39 margins and a 1600x900 client gives 1264x681; a
    // client that already fits is kept as it is.
    const QSize fitting = (area.size() - margins).boundedTo(client.size());
    if (fitting != client.size()) {
        // The minimum size is lowered first, so that a minimum larger than the screen cannot block
        // the resize.
        m_window->setMinimumSize(m_window->minimumSize().boundedTo(fitting));
        m_window->resize(fitting);
    }
    const QSize outer = fitting + margins;
    // The frame's corner is clamped so that the whole outer size lies in the area; for example,
    // frame left 1200 with outer width 1280 and an area of 0 to 1280 gives left 0.
    const QPoint topLeft(qBound(area.left(), frame.left(), area.left() + area.width() - outer.width()),
                         qBound(area.top(), frame.top(), area.top() + area.height() - outer.height()));
    if (topLeft != frame.topLeft())
        m_window->move(topLeft);
}

void WindowBounds::store()
{
    Settings &s = m_settings;
    // The state is read before remember(), which does nothing for a maximised window and so leaves
    // the last normal bounds in m_normal.
    s.Maximized = m_window->isMaximized();
    remember();
    s.Left = m_normal.x();
    s.Top = m_normal.y();
    s.Width = m_normal.width();
    s.Height = m_normal.height();
}

}  // namespace Pictora

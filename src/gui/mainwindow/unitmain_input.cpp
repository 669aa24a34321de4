// TFormMain: the window sees every key and wheel notch first; the splitter's double click; the
// edge scrolling of the card grid.
#include "gui/mainwindow/unitmain.h"

#include "core/views/keymap.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/navbar/navbar.h"
#include "gui/usersets/gridinput.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QWheelEvent>

namespace Pictora {

namespace {

constexpr int ReopenedPanelWidth = 160;

}  // namespace

bool TFormMain::eventFilter(QObject *watched, QEvent *event)
{
    if (splitterDoubleClicked(watched, event) || wheelTurned(watched, event) || keyPressed(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// A double click on the splitter closes the panel, or opens it again 160 pixels wide.
bool TFormMain::splitterDoubleClicked(QObject *watched, QEvent *event)
{
    if (watched != m_splitterMain->handle(1) || event->type() != QEvent::MouseButtonDblClick)
        return false;
    const QList<int> sizes = m_splitterMain->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int panel = sizes.value(0) > 0 ? 0 : ReopenedPanelWidth;
    m_splitterMain->setSizes({panel, total - panel});
    return true;
}

// The window takes every wheel notch: over the panel it moves the panel, anywhere else the grid.
bool TFormMain::wheelTurned(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != this || widget == m_navBar || m_navBar->isAncestorOf(widget)
        || widget == m_scrollBox->viewport() || m_actions.menuScale->isVisible())
        return false;
    const int notches = static_cast<QWheelEvent *>(event)->angleDelta().y() / 120;
    if (notches != 0 && m_scrollBox->isEnabled())
        m_cardGrid->scrollByNotches(notches);
    return true;
}

// The window sees every key first, whichever of its controls has the focus.
bool TFormMain::keyPressed(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
        || static_cast<QWidget *>(watched)->window() != this)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    bool handled = false;
    handleKey(key->key(), key->modifiers(), &handled);
    return handled;
}

void TFormMain::handleKey(int key, Qt::KeyboardModifiers modifiers, bool *handled)
{
    // A command key does what its button does, and nothing while the button is disabled.
    auto trigger = [](QAction *action) {
        if (action->isEnabled())
            action->trigger();
    };
    *handled = true;
    switch (actionForKey(key, modifiers)) {
    case KeyAction::Scale100:
        applyScale(5);
        break;
    case KeyAction::Scale200:
        applyScale(15);
        break;
    case KeyAction::Scale300:
        applyScale(25);
        break;
    case KeyAction::Scale400:
        applyScale(35);
        break;
    case KeyAction::Scale50:
        applyScale(0);
        break;
    case KeyAction::Rescan:
        trigger(m_actions.rescan);
        break;
    case KeyAction::NewsMenu:
        popupRssMenu();
        break;
    case KeyAction::Back:
        trigger(m_actions.backward);
        break;
    case KeyAction::Forward:
        trigger(m_actions.forward);
        break;
    case KeyAction::Favorites:
        trigger(m_actions.favorites);
        break;
    case KeyAction::ChooseGame:
        trigger(m_actions.selectGame);
        break;
    case KeyAction::Statistics:
        trigger(m_actions.statistics);
        break;
    case KeyAction::None:
        *handled = false;
        break;
    }
}

void TFormMain::TimerBoundsTimer()
{
    if ((!m_session.settings().AutoScroll && !m_cardGrid->isDragging() && !m_gridInput->dragging())
        || !isActiveWindow()) {
        m_edgeTicks = 0;
        return;
    }
    QWidget *viewport = m_scrollBox->viewport();
    const QPoint pos = viewport->mapFromGlobal(QCursor::pos());
    const bool inColumns = pos.x() >= 3 && pos.x() <= viewport->width() - 3;
    const int band = pos.y() >= 0 && pos.y() <= 15
        ? -1
        : (pos.y() >= viewport->height() - 15 && pos.y() <= viewport->height() ? 1 : 0);
    if (!inColumns || band == 0) {
        m_edgeTicks = 0;
        return;
    }
    if (++m_edgeTicks >= 4)
        m_scrollBox->verticalScrollBar()->setValue(m_scrollBox->verticalScrollBar()->value() + band * 40);
}

}  // namespace Pictora

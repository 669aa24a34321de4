// NavigationController: the window sees every key and wheel notch first.
#include "gui/navigator/navigationcontroller.h"

#include "core/session/session.h"
#include "core/views/keymap.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/mainwindow/mainactions.h"
#include "gui/navbar/navbar.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <QWheelEvent>

namespace Pictora {

namespace {

// A control the user types into: its letters are its own, not the window's commands.
KeyFocus focusKindOf(const QObject *widget)
{
    bool typing = false;
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        typing = !line->isReadOnly();
    else if (auto *text = qobject_cast<const QTextEdit *>(widget))
        typing = !text->isReadOnly();
    else if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        typing = !plain->isReadOnly();
    else if (auto *combo = qobject_cast<const QComboBox *>(widget))
        typing = combo->isEditable();
    else
        typing = qobject_cast<const QAbstractSpinBox *>(widget) != nullptr;
    return typing ? KeyFocus::TextField : KeyFocus::Other;
}

}  // namespace

bool NavigationController::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != m_parts.window)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A key a text field leaves alone goes on to its parents: it is still the field's.
        const QWidget *focus = QApplication::focusWidget();
        return handleKey(key->key(), key->modifiers(), focusKindOf(focus ? focus : watched));
    }
    // The mouse's own back and forward buttons walk the history, anywhere in the window.
    if (event->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        if (button == Qt::BackButton || button == Qt::ForwardButton) {
            QAction *action = button == Qt::BackButton ? m_parts.actions->backward : m_parts.actions->forward;
            if (action->isEnabled())
                action->trigger();
            return true;
        }
    }
    return wheelTurned(watched, event);
}

// The window takes every wheel notch: over the panel it moves the panel, anywhere else the grid.
bool NavigationController::wheelTurned(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    const int notches = wheel->angleDelta().y() / 120;
    // Ctrl with the wheel zooms the grid, a step a notch, wherever the pointer is.
    if ((wheel->modifiers() & Qt::ControlModifier) && !m_parts.actions->menuScale->isVisible()) {
        if (notches != 0)
            applyScale(m_session.settings().Scale + notches);
        return true;
    }
    auto *widget = static_cast<QWidget *>(watched);
    if (widget == m_parts.navBar || m_parts.navBar->isAncestorOf(widget) || widget == m_parts.scrollBox->viewport()
        || m_parts.actions->menuScale->isVisible())
        return false;
    if (notches != 0 && m_parts.scrollBox->isEnabled())
        m_parts.cardGrid->scrollByNotches(notches);
    return true;
}

bool NavigationController::handleKey(int key, Qt::KeyboardModifiers modifiers, KeyFocus focus)
{
    // A command key does what its button does, and nothing while the button is disabled.
    auto trigger = [](QAction *action) {
        if (action->isEnabled())
            action->trigger();
    };
    const MainActions &a = *m_parts.actions;
    switch (actionForKey(key, modifiers, focus)) {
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
    case KeyAction::ZoomIn:
        applyScale(m_session.settings().Scale + 1);
        break;
    case KeyAction::ZoomOut:
        applyScale(m_session.settings().Scale - 1);
        break;
    case KeyAction::Rescan:
        trigger(a.rescan);
        break;
    case KeyAction::NewsMenu:
        emit newsMenuRequested();
        break;
    case KeyAction::Back:
        trigger(a.backward);
        break;
    case KeyAction::Forward:
        trigger(a.forward);
        break;
    case KeyAction::Favorites:
        trigger(a.favorites);
        break;
    case KeyAction::ChooseGame:
        trigger(a.selectGame);
        break;
    case KeyAction::Statistics:
        trigger(a.statistics);
        break;
    case KeyAction::Find:
        trigger(a.find);
        break;
    case KeyAction::None:
        return false;
    }
    return true;
}

}  // namespace Pictora

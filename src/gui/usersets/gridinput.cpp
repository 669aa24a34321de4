/*
 * Turns a CardGrid's mouse, key, context-menu and drag-and-drop events into signals through an
 * event filter. The grid keeps its own handling of presses, moves and keys; the filter takes over
 * accepted menus and all drag events. A left press records the slot and point. A move past the
 * drag distance, with dragAllowed true, starts a drag carrying the slot index under MimeType; a
 * drop on another loaded slot emits dropped(from, to). When dragAllowed is empty, drags are
 * refused; when ownsMenu is empty, every menu is taken.
 */
#include "gui/usersets/gridinput.h"

#include "gui/cardgrid/cardgrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace Pictora {

// Parented to the grid, so it is deleted with it.
GridInput::GridInput(CardGrid *grid) : QObject(grid), m_grid(grid)
{
    grid->installEventFilter(this);
    grid->setAcceptDrops(true);
}

bool GridInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_grid)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int index = m_grid->slotAt(mouse->position().toPoint());
        // Only a left press keeps its slot, so only a left press can start a drag.
        m_pressIndex = mouse->button() == Qt::LeftButton ? index : -1;
        m_pressPos = mouse->position().toPoint();
        emit pressed(index, mouse->button(), mouse->modifiers());
        // Returning false lets the grid handle the press as well.
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A drag needs permission, a pressed slot that shows its picture, the left button still
        // held and a move of at least the platform's drag distance.
        if (dragAllowed && dragAllowed() && m_pressIndex >= 0 && m_grid->slotLoaded(m_pressIndex)
            && (mouse->buttons() & Qt::LeftButton)
            && (mouse->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
            startDrag();
        return false;
    }
    case QEvent::MouseButtonRelease:
        // Releasing the button ends any chance of a drag from this press.
        m_pressIndex = -1;
        return false;
    case QEvent::KeyPress: {
        // Enter is the current slot's double-click: its press comes first.
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_grid->currentSlot() >= 0)
            emit pressed(m_grid->currentSlot(), Qt::LeftButton, key->modifiers() & ~Qt::KeypadModifier);
        return false;
    }
    case QEvent::ContextMenu: {
        auto *menu = static_cast<QContextMenuEvent *>(event);
        const int index = m_grid->slotAt(menu->pos());
        // Menus the callback declines go on to the grid's own handling.
        if (ownsMenu && !ownsMenu(index))
            return false;
        emit menuRequested(index, menu->globalPos());
        // A menu taken here is consumed, so the grid shows none of its own.
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return dragEvent(event);
    default:
        return false;
    }
}

bool GridInput::dragEvent(QEvent *event)
{
    auto *drop = static_cast<QDropEvent *>(event);
    // Refused drags are still consumed, so the grid never handles drag events itself.
    if (!dragAllowed || !dragAllowed() || !drop->mimeData()->hasFormat(QString::fromLatin1(MimeType))) {
        drop->ignore();
        return true;
    }
    // QByteArray::toInt gives 0 for data that is not a number.
    const int from = drop->mimeData()->data(QString::fromLatin1(MimeType)).toInt();
    if (event->type() == QEvent::DragEnter) {
        // DragEnter is accepted anywhere so DragMove events follow; the target is checked on move
        // and on drop.
        drop->acceptProposedAction();
        return true;
    }
    // Only another slot that shows its picture takes the drop.
    const int to = m_grid->slotAt(drop->position().toPoint());
    // Dragging slot 3 over slot 3 is refused; over a loaded slot 5 it is accepted.
    const bool accepted = to >= 0 && to != from && m_grid->slotLoaded(to);
    if (event->type() == QEvent::DragMove) {
        if (accepted)
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    if (!accepted) {
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    emit dropped(from, to);
    return true;
}

void GridInput::startDrag()
{
    const int index = m_pressIndex;
    // Cleared before exec so moves delivered during the drag's own loop cannot start a second
    // drag.
    m_pressIndex = -1;
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(MimeType), QByteArray::number(index));
    auto *drag = new QDrag(m_grid);
    drag->setMimeData(mime);
    const QRect rect = m_grid->slotRect(index);
    const QPixmap picture = m_grid->pixmap(index);
    if (!picture.isNull())
        drag->setPixmap(picture.scaled(rect.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // m_dragging is true only while exec blocks, between dragStarted and dragEnded.
    m_dragging = true;
    emit dragStarted();
    drag->exec(Qt::MoveAction);
    m_dragging = false;
    emit dragEnded();
}

}  // namespace Pictora

/*
 * Exposes the card grid to screen readers as a list whose children are per-slot interfaces made on
 * demand. The grid interface caches each child's registered id by slot index and deletes them all
 * when it goes away; each slot interface reads its name, bounds and state from the grid's current
 * view on every call, so a view change shows up without rebuilding them.
 */
#include "gui/accessibility/cardgridaccessible.h"

#include "core/files/textcodec.h"
#include "gui/cardgrid/cardgrid.h"

#include <QScrollArea>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

CardGridAccessible::CardGridAccessible(CardGrid *grid) : QAccessibleWidget(grid, QAccessible::List) { }

CardGridAccessible::~CardGridAccessible()
{
    // The cached children were registered with Qt, so they are released through their ids rather
    // than deleted directly.
    for (const QAccessible::Id id : std::as_const(m_slots))
        QAccessible::deleteAccessibleInterface(id);
}

CardGrid *CardGridAccessible::grid() const
{
    return static_cast<CardGrid *>(widget());
}

int CardGridAccessible::childCount() const
{
    return grid()->slotCount();
}

QAccessibleInterface *CardGridAccessible::child(int index) const
{
    // Indexes outside the current slot count give null, which also covers a -1 from slotAt.
    if (index < 0 || index >= childCount())
        return nullptr;
    const auto found = m_slots.constFind(index);
    if (found != m_slots.cend())
        return QAccessible::accessibleInterface(*found);
    // Made once per index and registered so Qt owns it; later calls return the same interface
    // through the cached id.
    auto *iface = new CardSlotAccessible(grid(), index);
    m_slots.insert(index, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

int CardGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *slot = dynamic_cast<const CardSlotAccessible *>(child);
    // A slot whose index lies beyond a view that has since shrunk reports -1.
    return slot && slot->index() < childCount() ? slot->index() : -1;
}

QAccessibleInterface *CardGridAccessible::childAt(int x, int y) const
{
    // The screen point is mapped into grid coordinates before the slot lookup.
    return child(grid()->slotAt(grid()->mapFromGlobal(QPoint(x, y))));
}

QAccessibleInterface *CardGridAccessible::focusChild() const
{
    return grid()->hasFocus() ? child(grid()->currentSlot()) : nullptr;
}

QString CardGridAccessible::text(QAccessible::Text t) const
{
    // When no name is set on the widget, a fixed default name is used.
    if (t == QAccessible::Name && grid()->accessibleName().isEmpty())
        return u"Карты"_s;
    return QAccessibleWidget::text(t);
}

bool CardSlotAccessible::isValid() const
{
    // Checked on every call, because the view may now have fewer slots than when this interface
    // was made.
    return m_grid && m_index < m_grid->slotCount();
}

QWindow *CardSlotAccessible::window() const
{
    return m_grid ? m_grid->window()->windowHandle() : nullptr;
}

QAccessibleInterface *CardSlotAccessible::parent() const
{
    return m_grid ? QAccessible::queryAccessibleInterface(m_grid) : nullptr;
}

QString CardSlotAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    const CardSlot &slot = m_grid->view().cards.at(m_index);
    switch (t) {
    case QAccessible::Name: {
        // The hint's lines in one, and whether the picture is the user's or a placeholder.
        QString name = slot.hint.split(u'\r', Qt::SkipEmptyParts).join(u", "_s);
        if (slot.file.isEmpty())
            name += name.isEmpty() ? u"нет в коллекции"_s : u", нет в коллекции"_s;
        return name;
    }
    case QAccessible::Description:
        return Text::withLineFeeds(slot.hint);
    default:
        return {};
    }
}

QRect CardSlotAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect rect = m_grid->slotRect(m_index);
    // A null rect means the slot is not laid out, and is reported as an empty rect rather than as
    // a point at the origin.
    return rect.isNull() ? QRect() : QRect(m_grid->mapToGlobal(rect.topLeft()), rect.size());
}

QAccessible::State CardSlotAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const QRect rect = m_grid->slotRect(m_index);
    state.focusable = true;
    state.selectable = true;
    state.selected = m_grid->currentSlot() == m_index;
    state.focused = state.selected && m_grid->hasFocus();
    // Hidden by the rarity filter, or scrolled out of sight.
    state.invisible = rect.isNull();
    const QWidget *viewport = m_grid->parentWidget();
    // The grid sits inside the viewport, so its position shifts the slot rect into viewport
    // coordinates; a slot outside the viewport's area is offscreen.
    state.offscreen = rect.isNull() || !viewport
        || !QRect(QPoint(), viewport->size()).intersects(rect.translated(m_grid->pos()));
    return state;
}

void *CardSlotAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QStringList CardSlotAccessible::actionNames() const
{
    return {showMenuAction(), setFocusAction()};
}

void CardSlotAccessible::doAction(const QString &actionName)
{
    if (!isValid())
        return;
    // The focus action focuses the grid and then selects the slot; the menu action selects first
    // so the menu acts on that slot.
    if (actionName == setFocusAction()) {
        m_grid->setFocus(Qt::OtherFocusReason);
        m_grid->setCurrentSlot(m_index);
    } else if (actionName == showMenuAction()) {
        m_grid->setCurrentSlot(m_index);
        m_grid->openSlotMenu(m_index);
    }
}

QStringList CardSlotAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == showMenuAction())
        return {u"Shift+F10"_s, u"Menu"_s};
    return {};
}

}  // namespace Pictora

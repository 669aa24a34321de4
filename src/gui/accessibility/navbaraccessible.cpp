/*
 * Exposes the navigation panel to assistive technology as a two-level tree. NavBarAccessible
 * answers for the widget and hands out one NavBarPlaceAccessible per group header or set item;
 * each is registered with Qt once and cached under a key built from group and item. A place keeps
 * only a guarded pointer to the NavBar and its two indices, so every query reads the panel's live
 * captions, geometry and focus. A place reports itself invalid once its indices fall outside the
 * current counts. Places reach their parent and children through the panel's own interface, so
 * that interface must exist for them to have any.
 */
#include "gui/accessibility/navbaraccessible.h"

#include "core/files/textcodec.h"
#include "gui/navbar/navbar.h"

#include <QScrollBar>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Packs a place into one hash key: the group in the high 32 bits and the item plus one in the low
// 32, so a group header (item -1) gets 0. For example, group 2's header is 0x200000000 and its
// first item is 0x200000001.
quint64 placeKey(int group, int item)
{
    return (quint64(quint32(group)) << 32) | quint32(item + 1);
}

// Returns the panel's registered interface. It is null for a null panel, or when the registered
// interface is not a NavBarAccessible.
NavBarAccessible *panelOf(NavBar *navBar)
{
    return navBar ? dynamic_cast<NavBarAccessible *>(QAccessible::queryAccessibleInterface(navBar)) : nullptr;
}

}  // namespace

NavBarAccessible::NavBarAccessible(NavBar *navBar) : QAccessibleWidget(navBar, QAccessible::Tree) { }

// The cached places are registered with Qt, so they are deleted through the registry by id rather
// than directly.
NavBarAccessible::~NavBarAccessible()
{
    for (const QAccessible::Id id : std::as_const(m_places))
        QAccessible::deleteAccessibleInterface(id);
}

NavBar *NavBarAccessible::navBar() const
{
    return static_cast<NavBar *>(widget());
}

QAccessibleInterface *NavBarAccessible::place(int group, int item) const
{
    const quint64 key = placeKey(group, item);
    // A cache hit returns the registered interface for the stored id, so repeated queries for the
    // same place yield the same object.
    const auto found = m_places.constFind(key);
    if (found != m_places.cend())
        return QAccessible::accessibleInterface(*found);
    auto *iface = new NavBarPlaceAccessible(navBar(), group, item);
    m_places.insert(key, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

int NavBarAccessible::childCount() const
{
    return navBar()->groupCount();
}

QAccessibleInterface *NavBarAccessible::child(int index) const
{
    // The panel's children are the groups only; items are reached through their group's place.
    return index >= 0 && index < childCount() ? place(index, -1) : nullptr;
}

int NavBarAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *place = dynamic_cast<const NavBarPlaceAccessible *>(child);
    // Only a group place (item below zero) counts as the panel's child, and its index is its
    // group.
    return place && place->item() < 0 && place->group() < childCount() ? place->group() : -1;
}

QAccessibleInterface *NavBarAccessible::childAt(int x, int y) const
{
    // Header and item rectangles are in viewport coordinates, so the screen point is mapped there
    // first.
    const QPoint pos = navBar()->viewport()->mapFromGlobal(QPoint(x, y));
    for (int g = 0; g < navBar()->groupCount(); ++g) {
        if (navBar()->headerRect(g).contains(pos))
            return place(g, -1);
        for (int i = 0; i < navBar()->itemCount(g); ++i) {
            // A hit on an item still returns its group, because items are grandchildren; the
            // group's own childAt then finds the item.
            if (navBar()->itemRect(g, i).contains(pos))
                return place(g, -1);
        }
    }
    return nullptr;
}

QAccessibleInterface *NavBarAccessible::focusChild() const
{
    const NavBar::Place focus = navBar()->focusPlace();
    // No child is reported without keyboard focus or with no focused place (group -1). Otherwise
    // the result may be an item, which is a grandchild of the panel.
    if (!navBar()->hasFocus() || focus.group < 0)
        return nullptr;
    return place(focus.group, focus.item);
}

QString NavBarAccessible::text(QAccessible::Text t) const
{
    // An empty accessible name on the widget falls back to a fixed caption; every other text comes
    // from the widget.
    if (t == QAccessible::Name && navBar()->accessibleName().isEmpty())
        return u"Сеты"_s;
    return QAccessibleWidget::text(t);
}

bool NavBarPlaceAccessible::isValid() const
{
    // A header's item of -1 is always below itemCount, so a header stays valid while its group is
    // below groupCount.
    return m_navBar && m_group < m_navBar->groupCount() && m_item < m_navBar->itemCount(m_group);
}

QWindow *NavBarPlaceAccessible::window() const
{
    return m_navBar ? m_navBar->window()->windowHandle() : nullptr;
}

QAccessibleInterface *NavBarPlaceAccessible::parent() const
{
    NavBarAccessible *panel = panelOf(m_navBar);
    // A group's parent is the panel itself; an item's parent is its group's cached place.
    if (!panel || m_item < 0)
        return panel;
    return panel->place(m_group, -1);
}

QAccessibleInterface *NavBarPlaceAccessible::child(int index) const
{
    NavBarAccessible *panel = panelOf(m_navBar);
    // Only group places have children, and these are the group's items.
    if (!panel || m_item >= 0 || index < 0 || index >= childCount())
        return nullptr;
    return panel->place(m_group, index);
}

int NavBarPlaceAccessible::childCount() const
{
    return m_item < 0 && isValid() ? m_navBar->itemCount(m_group) : 0;
}

int NavBarPlaceAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *place = dynamic_cast<const NavBarPlaceAccessible *>(child);
    // The index is the child's item, provided the child is in this group.
    return m_item < 0 && place && place->group() == m_group ? place->item() : -1;
}

QAccessibleInterface *NavBarPlaceAccessible::childAt(int x, int y) const
{
    if (m_item >= 0 || !isValid())
        return nullptr;
    const QPoint pos = m_navBar->viewport()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < m_navBar->itemCount(m_group); ++i) {
        if (m_navBar->itemRect(m_group, i).contains(pos))
            return child(i);
    }
    return nullptr;
}

QString NavBarPlaceAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    switch (t) {
    case QAccessible::Name:
        return m_item < 0 ? m_navBar->groupCaption(m_group) : m_navBar->itemCaption(m_group, m_item);
    case QAccessible::Description:
        // Only items carry a description: the item's hint, passed through Text::withLineFeeds.
        return m_item < 0 ? QString() : Text::withLineFeeds(m_navBar->itemHint(m_group, m_item));
    default:
        return {};
    }
}

QRect NavBarPlaceAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect rect = m_item < 0 ? m_navBar->headerRect(m_group) : m_navBar->itemRect(m_group, m_item);
    // A null rectangle means the place has no geometry now, and it is reported as an empty rect.
    if (rect.isNull())
        return {};
    return QRect(m_navBar->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

QAccessible::Role NavBarPlaceAccessible::role() const
{
    return QAccessible::TreeItem;
}

QAccessible::State NavBarPlaceAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    // A place counts as focused only while the widget has focus and the panel's focus place is
    // exactly this group and item.
    state.focused = m_navBar->hasFocus() && m_navBar->focusPlace() == NavBar::Place{m_group, m_item};
    const QRect rect = m_item < 0 ? m_navBar->headerRect(m_group) : m_navBar->itemRect(m_group, m_item);
    state.invisible = rect.isNull();
    // The place is offscreen when it has no rectangle, or when its rectangle lies outside the
    // viewport.
    state.offscreen = rect.isNull() || !m_navBar->viewport()->rect().intersects(rect);
    if (m_item < 0) {
        // In side-bar mode a group counts as open when it is the active group; otherwise it is
        // open when it is expanded.
        const bool open = m_navBar->isSideBar() ? m_navBar->activeGroup() == m_group
                                                : m_navBar->isGroupExpanded(m_group);
        state.expandable = true;
        state.expanded = open;
        state.collapsed = !open;
    } else {
        state.selectable = true;
        state.selected = m_navBar->isCurrentItem(m_group, m_item);
        state.active = state.selected;
    }
    return state;
}

void *NavBarPlaceAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The only extra interface exposed is the action interface.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QStringList NavBarPlaceAccessible::actionNames() const
{
    return {pressAction(), setFocusAction()};
}

void NavBarPlaceAccessible::doAction(const QString &actionName)
{
    if (!isValid())
        return;
    const NavBar::Place place{m_group, m_item};
    if (actionName == setFocusAction()) {
        // Set-focus takes keyboard focus for the widget before moving its focus place. Press
        // activates the place and moves the focus place, but leaves widget focus as it was.
        m_navBar->setFocus(Qt::OtherFocusReason);
        m_navBar->setFocusPlace(place);
    } else if (actionName == pressAction()) {
        m_navBar->activate(place);
        m_navBar->setFocusPlace(place);
    }
}

QStringList NavBarPlaceAccessible::keyBindingsForAction(const QString &actionName) const
{
    // Return and Space are advertised for press only.
    if (actionName == pressAction())
        return {u"Return"_s, u"Space"_s};
    return {};
}

}  // namespace Pictora

// NavBar: the keyboard's place, its keys and its focus frame.
#include "gui/navbar/navbar.h"

#include "gui/accessibility/accessibility.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace Pictora {

// Builds the snapshot that KeyMoves works from: each group's item count and open state in panel
// order, plus the bar kind and the active group. It is taken afresh on each call, so the
// keyboard's places always follow the groups as they stand now.
KeyMoves::PanelShape NavBar::shape() const
{
    KeyMoves::PanelShape shape;
    for (const Group &group : m_groups)
        shape.groups.append({group.size(), group.expanded});
    shape.sideBar = isSideBar();
    shape.activeGroup = m_activeGroup;
    return shape;
}

// Scans the groups in order and returns the first one that holds the current item. A user group
// matches by m_currentUserSet, and only while that index is below its size. A catalogue group
// matches by finding m_currentSet in its sets. When nothing matches, or both currents are -1, the
// result is the empty place (group -1).
NavBar::Place NavBar::currentPlace() const
{
    for (int g = 0; g < m_groups.size(); ++g) {
        const Group &group = m_groups.at(g);
        const int item = group.user ? (m_currentUserSet < group.size() ? m_currentUserSet : -1)
                                    : (m_currentSet >= 0 ? int(group.sets.indexOf(m_currentSet)) : -1);
        if (item >= 0)
            return {g, item};
    }
    return {};
}

bool NavBar::isCurrentItem(int group, int item) const
{
    if (group < 0 || group >= m_groups.size() || item < 0)
        return false;
    const Group &g = m_groups.at(group);
    // value(item, -2) yields -2 past the end of sets, so an out-of-range item never matches, even
    // while m_currentSet is -1.
    return g.user ? item == m_currentUserSet : g.sets.value(item, -2) == m_currentSet;
}

void NavBar::setFocusPlace(Place place)
{
    // A place KeyMoves does not list for the present shape becomes the empty place, which clears
    // the keyboard's place. Examples are an item of a closed group, a group other than the active
    // one on a side bar, or a stale index.
    if (!KeyMoves::panelPlaces(shape()).contains(place))
        place = Place();
    // The scroll comes before the equality check, so a place that already has the focus is still
    // brought back into sight.
    scrollToPlace(place);
    if (place == m_focus)
        return;
    m_focus = place;
    viewport()->update();
    // Screen readers hear of the move only while the panel holds the focus.
    if (hasFocus())
        announce(place, QAccessible::Focus);
}

namespace {

// The interface of a group (item -1) or an item, through the panel's own; none is made while
// nothing would hear of it.
QAccessibleInterface *placeInterface(NavBar *navBar, NavBar::Place place)
{
    // The panel's accessible children are its groups and each group's children are its items, so
    // the indices here must follow the panel's group and item order.
    if (place.group < 0 || !Accessibility::heard())
        return nullptr;
    QAccessibleInterface *target = QAccessible::queryAccessibleInterface(navBar);
    if (target)
        target = target->child(place.group);
    if (target && place.item >= 0)
        target = target->child(place.item);
    return target;
}

}  // namespace

void NavBar::announce(Place place, QAccessible::Event type)
{
    if (QAccessibleInterface *target = placeInterface(this, place)) {
        QAccessibleEvent event(target, type);
        Accessibility::send(event);
    }
}

void NavBar::announceState(Place place, QAccessible::State changed)
{
    if (QAccessibleInterface *target = placeInterface(this, place)) {
        QAccessibleStateChangeEvent event(target, changed);
        Accessibility::send(event);
    }
}

// On side bars only the active group's items move, by shifting m_firstVisibleItem. Headers and
// other groups need no scrolling there.
void NavBar::scrollToPlace(Place place)
{
    if (place.group < 0)
        return;
    if (isSideBar()) {
        if (place.group != m_activeGroup || place.item < 0)
            return;
        if (place.item < m_firstVisibleItem) {
            m_firstVisibleItem = place.item;
            relayout();
        }
        // Steps the first shown item forward one at a time until the item gets a rect, with the
        // item at the top as the limit. For example, with six items fitting, item 9 shows once the
        // first shown item reaches 4.
        while (itemRect(place.group, place.item).isNull() && m_firstVisibleItem < place.item) {
            ++m_firstVisibleItem;
            relayout();
        }
        return;
    }
    // Rects are in content coordinates, which the vertical scroll bar's value also uses.
    const QRect rect = place.item < 0 ? m_headerRects.value(place.group)
                                      : m_itemRects.value(place.group).value(place.item);
    QScrollBar *bar = verticalScrollBar();
    if (rect.top() < bar->value())
        bar->setValue(rect.top());
    else if (rect.bottom() >= bar->value() + viewport()->height())
        bar->setValue(rect.bottom() + 1 - viewport()->height());
}

// Out-of-range places are ignored. A user item reports its own index, while a catalogue item
// reports the catalogue set index held in sets.
void NavBar::activate(Place place)
{
    if (place.group < 0 || place.group >= m_groups.size())
        return;
    const Group &group = m_groups.at(place.group);
    if (place.item >= 0) {
        if (place.item >= group.size())
            return;
        if (group.user)
            emit userSetClicked(place.item);
        else
            emit setClicked(group.sets.at(place.item));
        return;
    }
    if (isSideBar())
        setActiveGroup(place.group);
    else
        setGroupExpanded(place.group, !group.expanded);
}

void NavBar::keyPressEvent(QKeyEvent *event)
{
    const KeyMoves::PanelStep step = KeyMoves::panelKey(shape(), m_focus, event->key());
    // Ctrl and Alt combinations go on to the base class untouched, even for keys KeyMoves knows.
    if (!step.handled || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    switch (step.command) {
    case KeyMoves::PanelCommand::Expand:
        setGroupExpanded(step.place.group, true);
        break;
    case KeyMoves::PanelCommand::Collapse:
        setGroupExpanded(step.place.group, false);
        break;
    case KeyMoves::PanelCommand::Activate:
        setActiveGroup(step.place.group);
        break;
    case KeyMoves::PanelCommand::Show:
        activate(step.place);
        break;
    case KeyMoves::PanelCommand::None:
        break;
    }
    // The focus moves after the command, so the new place is checked against the shape the command
    // left, for example a group that was just opened.
    setFocusPlace(step.place);
}

void NavBar::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The keyboard starts at the set on screen, else at the top.
    if (!KeyMoves::panelPlaces(shape()).contains(m_focus)) {
        const Place current = currentPlace();
        const QList<Place> places = KeyMoves::panelPlaces(shape());
        setFocusPlace(places.contains(current) ? current : places.value(0));
    } else {
        announce(m_focus, QAccessible::Focus);
    }
    viewport()->update();
}

void NavBar::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // Repaints so the focus frame disappears.
    viewport()->update();
}

// A frame in the highlight colour round the keyboard's place while the panel has the focus.
void NavBar::paintFocusFrame(QPainter &p)
{
    if (!hasFocus() || m_focus.group < 0)
        return;
    // headerRect and itemRect give viewport coordinates, and a null rect means the place is
    // scrolled out or hidden.
    const QRect rect = m_focus.item < 0 ? headerRect(m_focus.group) : itemRect(m_focus.group, m_focus.item);
    if (rect.isNull())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    // The 2-pixel outer line is inset by 1 and the inner line lies just inside it.
    p.drawRect(rect.adjusted(1, 1, -1, -1));
    // An inner line of the opposite colour keeps the frame visible on any panel colours.
    p.setPen(QPen(palette().color(QPalette::HighlightedText), 1));
    p.drawRect(rect.adjusted(2, 2, -3, -3));
    p.restore();
}

}  // namespace Pictora

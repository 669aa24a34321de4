/*
 * Drives keyboard moves in the navigation panel and the card grid. panelPlaces flattens the panel
 * into headers (item −1) followed by the items of open groups; panelKey finds the current place in
 * that order and either moves or returns the header's command. gridKey moves by position in the
 * list of visible slots, so hidden slots are skipped and the result is a visible slot index, or −1
 * when none is shown.
 */
#include "core/views/keymoves.h"

namespace Pictora::KeyMoves {

QList<PanelPlace> panelPlaces(const PanelShape &shape)
{
    QList<PanelPlace> places;
    for (int g = 0; g < shape.groups.size(); ++g) {
        places.append({g, -1});
        const PanelGroup &group = shape.groups.at(g);
        // As a side bar only the active group shows its items; otherwise each group's expanded
        // flag decides.
        const bool open = shape.sideBar ? g == shape.activeGroup : group.expanded;
        if (!open)
            continue;
        for (int i = 0; i < group.items; ++i)
            places.append({g, i});
    }
    return places;
}

namespace {

// The header's own command for Enter, Space, Left and Right.
PanelCommand headerCommand(const PanelShape &shape, int group, int key)
{
    if (shape.sideBar)
        return group == shape.activeGroup || key == Qt::Key_Left ? PanelCommand::None : PanelCommand::Activate;
    const bool expanded = shape.groups.at(group).expanded;
    switch (key) {
    case Qt::Key_Left:
        return expanded ? PanelCommand::Collapse : PanelCommand::None;
    case Qt::Key_Right:
        return expanded ? PanelCommand::None : PanelCommand::Expand;
    default:
        // Enter and Space toggle the group.
        return expanded ? PanelCommand::Collapse : PanelCommand::Expand;
    }
}

}  // namespace

PanelStep panelKey(const PanelShape &shape, PanelPlace from, int key)
{
    const QList<PanelPlace> places = panelPlaces(shape);
    PanelStep step;
    step.place = from;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Any other key returns with handled false and the place unchanged, so the caller can pass
        // it on.
        step.handled = true;
        break;
    default:
        return step;
    }
    if (places.isEmpty()) {
        // With no groups the result is an empty place.
        step.place = PanelPlace();
        return step;
    }
    const int at = int(places.indexOf(from));
    if (at < 0) {
        // Nothing chosen yet, or its group was closed: the first place shown.
        step.place = places.first();
        return step;
    }
    switch (key) {
    case Qt::Key_Up:
        // Up and Down stop at the ends rather than wrapping.
        step.place = places.at(qMax(0, at - 1));
        break;
    case Qt::Key_Down:
        step.place = places.at(qMin(int(places.size()) - 1, at + 1));
        break;
    case Qt::Key_Home:
        step.place = places.first();
        break;
    case Qt::Key_End:
        step.place = places.last();
        break;
    case Qt::Key_Left:
        // Left on an item goes to its header; on a header it collapses or does nothing.
        if (from.item >= 0)
            step.place = {from.group, -1};
        else
            step.command = headerCommand(shape, from.group, key);
        break;
    case Qt::Key_Right:
        if (from.item < 0) {
            step.command = headerCommand(shape, from.group, key);
            // Right on an open header moves to its first item, but only when the next place
            // belongs to the same group, so an empty group stays on its header.
            if (step.command == PanelCommand::None && at + 1 < places.size() && places.at(at + 1).group == from.group)
                step.place = places.at(at + 1);
        }
        break;
    default:  // Enter, Space
        // Enter or Space on an item asks to show it.
        step.command = from.item >= 0 ? PanelCommand::Show : headerCommand(shape, from.group, key);
        break;
    }
    return step;
}

bool isGridMove(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

int gridKey(const GridShape &shape, int from, int key)
{
    const QList<int> &shown = shape.visible;
    if (shown.isEmpty())
        return -1;
    const int at = int(shown.indexOf(from));
    // A slot that is unknown or hidden gives the first visible one, whatever the key.
    if (at < 0)
        return shown.first();
    if (!isGridMove(key))
        return from;
    const int last = int(shown.size()) - 1;
    const int columns = qMax(1, shape.columns);
    // A page is columns times rows per page: 5 columns and 3 rows give 15.
    const int page = columns * qMax(1, shape.rowsPerPage);
    int to = at;
    switch (key) {
    case Qt::Key_Left:
        to = at - 1;
        break;
    case Qt::Key_Right:
        to = at + 1;
        break;
    case Qt::Key_Up:
        // Up in the first row stays put.
        to = at >= columns ? at - columns : at;
        break;
    case Qt::Key_Down:
        // Into the shorter last row: its last slot.
        to = at / columns < last / columns ? qMin(last, at + columns) : at;
        break;
    case Qt::Key_PageUp:
        to = at - page;
        break;
    case Qt::Key_PageDown:
        to = at + page;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = last;
        break;
    default:
        break;
    }
    // The clamp makes Left at the first slot and PageUp near the start stop at the first slot, and
    // Right and PageDown stop at the last.
    return shown.at(qBound(0, to, last));
}

}  // namespace Pictora::KeyMoves

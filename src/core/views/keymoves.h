#pragma once

#include <QList>
#include <Qt>

namespace Pictora {

// Which item the keyboard reaches next in the navigation panel and in the card grid. The panel
// is a tree of groups (headers) and their items; the grid is the view's slots in rows.
namespace KeyMoves {

// One group of the panel: how many items it has and whether they are shown.
struct PanelGroup {
    int items = 0;
    bool expanded = true;
};

// A place in the panel: a group's header (item -1) or one of its items; group -1 for none.
struct PanelPlace {
    int group = -1;
    int item = -1;
    bool operator==(const PanelPlace &other) const { return group == other.group && item == other.item; }
};

// What a key asks of the panel besides moving its place.
enum class PanelCommand {
    None,
    Expand,    // the group at the place opens
    Collapse,  // the group at the place closes
    Activate,  // side bars: the group at the place becomes the one open
    Show,      // the item at the place is shown in the grid
};

struct PanelStep {
    PanelPlace place;
    PanelCommand command = PanelCommand::None;
    bool handled = false;  // false: the key is not the panel's
};

// Explorer bars show every expanded group's items; side bars only the active group's.
struct PanelShape {
    QList<PanelGroup> groups;
    bool sideBar = false;
    int activeGroup = 0;
};

// The places shown, in order from the top.
QList<PanelPlace> panelPlaces(const PanelShape &shape);
// Up/Down move between the places shown, Home/End to the first and last, Left closes a group or
// goes from an item to its header, Right opens a group or goes to its first item, Enter and Space
// show an item or open, close or activate a group. A place no longer shown starts from the top.
PanelStep panelKey(const PanelShape &shape, PanelPlace from, int key);

// The grid: visible is the slots shown, in view order (the filter hides the others).
struct GridShape {
    QList<int> visible;
    int columns = 1;
    int rowsPerPage = 1;
};

// The slot the key moves to (arrows, Page Up/Down, Home/End), or from itself when the key is
// not a move; a slot not shown starts at the first one shown. -1 when nothing is shown.
int gridKey(const GridShape &shape, int from, int key);
// Whether the key moves the grid's current slot.
bool isGridMove(int key);

}  // namespace KeyMoves
}  // namespace Pictora

#pragma once

#include <QList>
#include <QRect>

namespace Pictora {

// Where the card grid puts its slots: rows filling the width at the scale step, with the rarity
// and ownership filters hiding slots (hidden slots still count when deciding whether a scroll bar
// is needed).
struct GridLayoutInput {
    int width = 0;         // the grid's full width
    int clientHeight = 0;  // its visible height
    int hSpacing = 8;
    int vSpacing = 8;
    int step = 5;  // 0..35: 50% .. 400%
    bool fitWidth = false;
    int filterMask = 7;
    QList<int> rarityBits;  // one per slot, in view order
    int ownership = 0;      // OwnershipFilter::Choice
    QList<bool> owned;      // one per slot, in view order; may be left empty while ownership is 0
};

struct GridLayoutResult {
    QSize slotSize;
    int columns = 1;
    int scrollBarAllowance = 0;  // 18 when a scroll bar is needed
    int extraGap = 0;            // added between columns with FitWidth
    QList<QRect> rects;          // in content coordinates (scroll position 0); null when hidden
    int contentHeight = 0;       // where the bottom margin ends
};

namespace GridLayout {

constexpr int CardWidth = 126;
constexpr int CardHeight = 168;
constexpr int ScrollBarAllowance = 18;

int percentOf(int step);
QSize slotSize(int step);
GridLayoutResult compute(const GridLayoutInput &in);

}  // namespace GridLayout
}  // namespace Pictora

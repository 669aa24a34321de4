/*
 * Places card slots in the grid. slotSize scales the card size by the step's percentage; compute
 * first assumes a scroll bar, counts rows over every slot including hidden ones, and drops the
 * allowance when they all fit. It then lays the shown slots row by row and leaves a null rectangle
 * for each hidden one.
 */
#include "core/views/gridlayout.h"

#include "core/views/ownershipfilter.h"

#include <cmath>

namespace Pictora::GridLayout {

int percentOf(int step)
{
    // Step 0 gives 50%, step 5 100%, step 35 400%.
    return step * 10 + 50;
}

QSize slotSize(int step)
{
    const double scale = percentOf(step) / 100.0;
    // Step 0: 0.5 × 126 = 63 by 0.5 × 168 = 84.
    return QSize(int(std::lround(scale * CardWidth)), int(std::lround(scale * CardHeight)));
}

GridLayoutResult compute(const GridLayoutInput &in)
{
    GridLayoutResult out;
    const QSize size = slotSize(in.step);
    const int w = size.width();
    const int h = size.height();
    const int H = in.hSpacing;
    const int V = in.vSpacing;
    const int n = int(in.rarityBits.size());
    out.slotSize = size;

    // At least one column, however narrow the grid.
    int cols = qMax(1, (in.width - ScrollBarAllowance - H) / (H + w));
    // Rows count all n slots, hidden or not. With width 734, spacing 8 and width 126: (734 − 18 −
    // 8) / 134 = 5 columns with a scroll bar.
    const int rows = n / cols + (n % cols > 0 ? 1 : 0);
    if (in.clientHeight >= rows * (V + h) + V) {
        cols = qMax(1, (in.width - H) / (H + w));
        out.scrollBarAllowance = 0;
    } else {
        out.scrollBarAllowance = ScrollBarAllowance;
    }
    out.columns = cols;
    // Spare width shared among the cols − 1 gaps, and it may be negative: 734 − 18 − 8 − 2 − 670 =
    // 36, divided by 4 gives 9.
    out.extraGap = cols >= 2 ? (in.width - out.scrollBarAllowance - H - 2 - (H + w) * cols) / (cols - 1) : 0;
    const int gap = in.fitWidth ? qMax(0, out.extraGap) : 0;

    out.rects.reserve(n);
    int c = 0;
    int r = 0;
    for (int i = 0; i < n; ++i) {
        if (!OwnershipFilter::shows(in.filterMask, in.ownership, in.rarityBits.at(i), in.owned.value(i, true))) {
            out.rects.append(QRect());
            continue;
        }
        out.rects.append(QRect(H + c * (H + w + gap), V + (V + h) * r, w, h));
        if (++c == cols) {
            c = 0;
            ++r;
        }
    }
    // A partly filled last row counts; with no shown slot the height is the top margin alone.
    const int lastRows = c > 0 ? r + 1 : r;
    out.contentHeight = (V + h) * lastRows + V;
    return out;
}

}  // namespace Pictora::GridLayout

/*
 * Keeps the rarity mask non-zero: toggling bit 2 of mask 2 returns 2.
 */
#include "core/views/rarityfilter.h"

namespace Pictora::RarityFilter {

int toggle(int mask, int bit)
{
    const int next = mask ^ bit;
    return next == 0 ? mask : next;
}

int sanitize(int mask)
{
    return (mask < 1 || mask > All) ? All : mask;
}

}  // namespace Pictora::RarityFilter

/*
 * Decides whether a slot passes the ownership filter, owned meaning it has a file to read, and
 * combines that with the rarity mask.
 */
#include "core/views/ownershipfilter.h"

#include "core/views/viewbuilder.h"

namespace Pictora::OwnershipFilter {

int sanitize(int choice)
{
    return (choice < All || choice > MissingOnly) ? All : choice;
}

bool owned(const CardSlot &slot)
{
    return !slot.file.isEmpty();
}

bool shows(int choice, bool owned)
{
    switch (sanitize(choice)) {
    case OwnedOnly:
        return owned;
    case MissingOnly:
        return !owned;
    default:
        return true;
    }
}

// Example: mask 5 with rarity bit 2 hides the slot whatever its ownership.
bool shows(int rarityMask, int choice, int rarityBit, bool owned)
{
    return (rarityBit & rarityMask) && shows(choice, owned);
}

}  // namespace Pictora::OwnershipFilter

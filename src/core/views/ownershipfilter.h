#pragma once

namespace Pictora {

struct CardSlot;

// Which cards a view shows by whether the user has them: all, only the owned ones, or only the
// missing ones. It works together with the rarity filter: a slot shows when both let it through.
namespace OwnershipFilter {

enum Choice { All = 0, OwnedOnly = 1, MissingOnly = 2 };

// A stored choice outside 0..2 reads as all cards.
int sanitize(int choice);
// A catalogue card is owned when the scan found its file; the pictures of my sets are the
// user's own and count as owned.
bool owned(const CardSlot &slot);
bool shows(int choice, bool owned);
// The rarity filter and the ownership filter together.
bool shows(int rarityMask, int choice, int rarityBit, bool owned);

}  // namespace OwnershipFilter
}  // namespace Pictora

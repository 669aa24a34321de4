#pragma once

namespace Pictora {

// The rarity filter mask: bit 1 common, 2 rare, 4 unique; it never becomes 0.
namespace RarityFilter {

constexpr int All = 7;

// Toggles one bit, except that the last remaining bit stays set.
int toggle(int mask, int bit);
// A stored mask outside 1..7 reads as all rarities.
int sanitize(int mask);

}  // namespace RarityFilter
}  // namespace Pictora

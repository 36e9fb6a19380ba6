/*
 * Sizes the cache from its memory budget and picks the slot that a miss overwrites.
 */
#include "disc/group_cache.h"

#include <algorithm>

namespace korv::disc {
namespace {

constexpr u64 kBudget = 64u << 20;
constexpr u64 kMinSlots = 2;
// GCZ's blocks of 16 KiB fill the budget with 4,096.
constexpr u64 kMaxSlots = 4096;

}  // namespace

// Groups of 2 MiB get 32 slots; groups of 256 MiB divide to 0 and are raised to 2, over the
// budget.
GroupCache::GroupCache(u64 group_size)
    : slots_(group_size == 0 ? kMinSlots : std::clamp(kBudget / group_size, kMinSlots, kMaxSlots)) {}

// Unused slots keep last_use 0, below any clock value in use, so they are taken before a decoded
// group.
std::size_t GroupCache::least_recently_used() const {
  auto oldest = std::min_element(slots_.begin(), slots_.end(),
                                 [](const Slot& a, const Slot& b) { return a.last_use < b.last_use; });
  return static_cast<std::size_t>(oldest - slots_.begin());
}

}  // namespace korv::disc

#include "disc/group_cache.h"

namespace korv::disc {
namespace {

constexpr u64 kBudget = 64u << 20;
constexpr u64 kMinSlots = 2;
constexpr u64 kMaxSlots = 64;

}  // namespace

GroupCache::GroupCache(u64 group_size)
    : slots_(std::clamp(group_size == 0 ? kMaxSlots : kBudget / group_size, kMinSlots, kMaxSlots)) {}

}  // namespace korv::disc

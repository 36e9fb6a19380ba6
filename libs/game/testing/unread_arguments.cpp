#include "game/testing/unread_arguments.h"

#include <algorithm>
#include <iterator>

namespace korv::game::testing {

namespace {

struct Unread {
  std::string_view callee;
  u32 registers;  // bit k: r(3 + k)
};

constexpr u32 r(u32 n) { return 1u << (n - 3); }

// Sorted by name.
constexpr Unread kUnread[] = {
    // The hit-lag entry reads its GObj alone; its recursive call hands on
    // the partner's record and 1 as well.
    {"Fighter_UnkRecursiveFunc_8006D044", r(4) | r(5)},
    {"OSSetAlarm", r(4)},                 // the 64-bit time starts at an odd register pair
    {"__OSLoadFPUContext", r(3)},         // the context in r4
    {"__OSSaveFPUContext", r(3) | r(4)},  // the context in r5
};

static_assert(std::is_sorted(std::begin(kUnread), std::end(kUnread),
                             [](const Unread& a, const Unread& b) { return a.callee < b.callee; }));

}  // namespace

u32 unread_int_arguments(std::string_view callee) {
  const auto it = std::lower_bound(std::begin(kUnread), std::end(kUnread), callee,
                                   [](const Unread& a, std::string_view name) { return a.callee < name; });
  return it != std::end(kUnread) && it->callee == callee ? it->registers : 0;
}

}  // namespace korv::game::testing

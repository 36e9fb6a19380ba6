#include "game/testing/unsettled_calls.h"

#include <algorithm>
#include <iterator>

namespace korv::game::testing {

namespace {

struct Unsettled {
  u32 addr;
  const char* why;
};

// Sorted by address. Take an entry out once its tests pass the comparison.
constexpr Unsettled kUnsettled[] = {
    {0x00000000, "placeholder"},
};

}  // namespace

bool calls_unsettled(u32 addr) {
  return std::any_of(std::begin(kUnsettled), std::end(kUnsettled), [addr](const Unsettled& u) { return u.addr == addr; });
}

}  // namespace korv::game::testing

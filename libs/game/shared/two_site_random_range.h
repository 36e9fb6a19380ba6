#pragma once
// A timer's value between two bounds in either order, as stage code that
// spells both orders out makes it: the lower plus TUL_Randi of their
// distance, each order from a call site of its own (KAbove when the second
// bound is the greater, KBelow when it is the smaller), the bound itself
// with no draw when they are equal.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace two_site_random_range_calls {
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace two_site_random_range_calls

template <u32 Caller, u32 KAbove, u32 KBelow>
inline u32 random_between_two_sites(rt::Cpu& cpu, u32 a, u32 b) {
  namespace c = two_site_random_range_calls;
  if (i32(b) > i32(a)) return a + call_args<Caller, c::TUL_Randi, KAbove>(cpu, b - a);
  if (i32(b) < i32(a)) return b + call_args<Caller, c::TUL_Randi, KBelow>(cpu, a - b);
  return b;
}

}  // namespace korv::game

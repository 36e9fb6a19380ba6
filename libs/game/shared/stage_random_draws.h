#pragma once
// The stage units' random timers in the two shapes their code has besides
// random_between: a range whose two orders of bounds each make their own draw,
// and a base plus a draw below a count.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace stage_random_calls {
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace stage_random_calls

// b + TUL_Randi(a - b) when b < a (Caller's K-th draw site), a + TUL_Randi(b
// - a) when a < b (the next site), a with no draw when they are equal.
template <u32 Caller, u32 K>
inline u32 random_between_ordered(rt::Cpu& cpu, i32 a, i32 b) {
  if (b < a) return u32(b) + call_args<Caller, stage_random_calls::TUL_Randi, K>(cpu, u32(a) - u32(b));
  if (a < b) return u32(a) + call_args<Caller, stage_random_calls::TUL_Randi, K + 1>(cpu, u32(b) - u32(a));
  return u32(a);
}

// base + TUL_Randi(range), no draw for a range of 0 (Caller's K-th site).
template <u32 Caller, u32 K = rt::kSoleSite>
inline u32 plus_random_range(rt::Cpu& cpu, u32 base, u32 range) {
  if (range == 0) return base;
  return base + call_args<Caller, stage_random_calls::TUL_Randi, K>(cpu, range);
}

}  // namespace korv::game

#pragma once
// A local of the open guest frame whose address a function hands a callee
// (addi rN, r1, d before the call), where no description places it: read
// from the caller's guest code at the call, as the port's frame is the
// guest's.
#include "game/call_site.h"
#include "game/shared/code_address.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

// The slot Function's code puts in `reg` for its K-th call of Target.
template <u32 Function, u32 Target, u32 K = rt::kSoleSite>
inline u32 frame_slot_of_call(rt::Cpu& cpu, u32 reg) {
  return gpr_before_call(cpu, Function, return_after_bl_or_last<Function, Target, block_site(K)>(cpu), reg);
}

}  // namespace korv::game

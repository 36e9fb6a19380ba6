#pragma once
// The tilt of a fighter's model root (body part 0) about X, which several
// kinds' moves lean with a slope and set back to 0.0 when they end:
// ftPartSetRotX (fp, 0, angle), the K-th call of it in Self.
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace root_part_tilt {
inline constexpr u32 ftPartSetRotX = 0x8007592C;
}  // namespace root_part_tilt

template <u32 Self, u32 K = rt::kSoleSite>
void tilt_root_part(rt::Cpu& cpu, u32 fp, f64 angle = 0.0) {
  set_fpr(cpu.regs, 1, angle);
  call_from<Self, root_part_tilt::ftPartSetRotX, K>(cpu, {fp, 0});
}

}  // namespace korv::game

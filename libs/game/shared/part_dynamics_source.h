#pragma once
// A source for the joint-chain dynamics (hair, cloth) placed at one of the
// fighter's skeleton parts: the part's joint through ftParts_GetBoneIndex,
// its world position into a vector of the caller's frame (lb_8000B1CC), and
// the source there (lb_800119DC with its count and three values). Runs in
// the caller's frame; Self is the guest function served, K the number of
// this step among its steps.
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game::part_dynamics {

namespace at {
inline constexpr u32 lb_8000B1CC = 0x8000B1CC;
inline constexpr u32 lb_800119DC = 0x800119DC;
}  // namespace at

struct Source {
  u32 count;
  f64 f1, f2, f3;
};

// `local`: r1 offset of the caller's 12-byte vector.
template <u32 Self, u32 K = rt::kSoleSite>
void place_at_part(rt::Cpu& cpu, u32 fp, u32 part, u32 local, const Source& source) {
  const u32 joint = ft_part_joint<Self, K>(cpu, fp, part);
  const u32 v = cpu.regs.gpr[1] + local;
  call_from<Self, at::lb_8000B1CC, K>(cpu, {joint, 0, v});
  set_fpr(cpu.regs, 1, source.f1);
  set_fpr(cpu.regs, 2, source.f2);
  set_fpr(cpu.regs, 3, source.f3);
  call_from<Self, at::lb_800119DC, K>(cpu, {v, source.count});
}

}  // namespace korv::game::part_dynamics

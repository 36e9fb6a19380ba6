// Attack capsules of one attack share their victims: a capsule switched on
// takes the tables of an active sibling, and a victim goes into all of them.
#include "game/tu/vantor__ft__ftcoll/coll_steps.h"
#include "game/tu/vantor__ft__ftcoll/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {

void ftColl_80076808(Cpu& cpu) {
  constexpr u32 self = at::ftColl_80076808;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = r.gpr[3];
  const u32 reference = r.gpr[4];
  const u32 code = r.gpr[5];
  const u32 victim = r.gpr[6];
  const u32 clear = r.gpr[7];
  enter_group_victim<self, at::lbColl_80008688>(cpu, fp + kAttackCapsules, hc::kFighterSize, reference, code, victim,
                                                clear != 0);
}

void ftColl_800768A0(Cpu& cpu) {
  constexpr u32 self = at::ftColl_800768A0;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = r.gpr[3];
  const u32 capsule = r.gpr[4];
  for (u32 i = 0; i < kCapsules; ++i) {
    const u32 c = attack_capsule(fp, i);
    if (c == capsule || rt::read32(cpu, c + hc::state) == 0) continue;
    if (rt::read32(cpu, c + hc::x04) != rt::read32(cpu, capsule + hc::x04)) continue;
    call_from<self, at::lbColl_CopyHitCapsule>(cpu, {c, capsule});
    return;
  }
  call_from<self, at::lbColl_80008440>(cpu, {capsule});
}

}  // namespace korv::game::tu::u_vantor_ft_ftcoll

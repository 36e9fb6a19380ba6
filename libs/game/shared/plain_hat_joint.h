#pragma once
// The query two fighter kinds share word for word: the joint of a plain
// copy hat (the word at Fighter +0x223C) in r3 when there is one; without
// one r3 stays as it came (the fighter's GObj).
#include "game/shared/gobj_accessors.h"

namespace korv::game {

inline void return_plain_hat_joint(rt::Cpu& cpu) {
  constexpr u32 kHatJoint = 0x223C;
  const u32 joint = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + kHatJoint);
  if (joint != 0) cpu.regs.gpr[3] = joint;
}

}  // namespace korv::game

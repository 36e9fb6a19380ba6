#pragma once
// The per-frame proc of the objects whose attached engine object is an
// animated joint tree (the save indicator, and a panel of the game shell's
// camera scene): one frame of the tree's animations, in an 8-byte frame.
#include "game/records/gobj.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game {

namespace joint_animation {
constexpr u32 TUL_JObjAnimAll = 0x80370928;
}  // namespace joint_animation

// r3 = the object.
inline void animate_attached_joint(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, joint_animation::TUL_JObjAnimAll>(cpu, {rt::read32(cpu, cpu.regs.gpr[3] + tul_gobj::object)});
}

}  // namespace korv::game

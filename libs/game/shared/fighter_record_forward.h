#pragma once
// A callback that hands the fighter record of its GObj (not the GObj) to one
// routine: the situation switches that the collision steps call back.
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game {

template <u32 Self, u32 Target>
void forward_fighter_record(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<Self, Target>(cpu, {gobj_user_data(cpu, cpu.regs.gpr[3])});
}

}  // namespace korv::game

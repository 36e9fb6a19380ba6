#pragma once
// The input callback that the boss kinds' idle and crush states share: a
// human-controlled boss takes its next action from the boss library; a
// computer-controlled one does nothing here.
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game {

namespace boss_input {
inline constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
inline constexpr u32 ftBossLib_8015BD20 = 0x8015BD20;
}  // namespace boss_input

template <u32 Self>
void boss_player_input(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 slot = rt::read8(cpu, gobj_user_data(cpu, gobj) + fighter::player_slot);
  if (call_from<Self, boss_input::Player_GetPlayerSlotType>(cpu, {slot}) == 0)
    call_from<Self, boss_input::ftBossLib_8015BD20>(cpu, {gobj});
}

}  // namespace korv::game

#pragma once
// The point a boss's entrance camera follows: the world position of the
// joint of part 5 of the first fighter of the boss's kind, written to the
// point at r3; 1 in r3 when that fighter exists, else 0 and no write.
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::boss_states {

namespace tracking_calls {
inline constexpr u32 lb_8000B1CC = 0x8000B1CC;
inline constexpr u32 ftBossLib_GetFighterGObj = 0x8015C3E8;
}  // namespace tracking_calls

template <u32 Kind>
void tracking_point(rt::Cpu& cpu) {
  constexpr u32 kCameraPart = 5;
  constexpr u32 kPartEntrySize = 16;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 result = cpu.regs.gpr[3];
  const u32 boss = call_from<kBody, tracking_calls::ftBossLib_GetFighterGObj>(cpu, {Kind});
  if (boss == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 parts = word(cpu, gobj_user_data(cpu, boss) + fighter::parts);
  call_from<kBody, tracking_calls::lb_8000B1CC>(cpu, {word(cpu, parts + kPartEntrySize * kCameraPart), 0, result});
  cpu.regs.gpr[3] = 1;
}

}  // namespace korv::game::boss_states

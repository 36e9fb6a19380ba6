#pragma once
// The per-frame process of a solid map object that several stages share: its
// collision moved with its joints, then lb_800115F4 (8-byte frame).
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace map_collision_calls {
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
}  // namespace map_collision_calls

inline void update_map_collision(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, map_collision_calls::Ground_UpdateMapColl>(cpu, {cpu.regs.gpr[3]});
  call_from<kBody, map_collision_calls::lb_800115F4>(cpu);
}

}  // namespace korv::game

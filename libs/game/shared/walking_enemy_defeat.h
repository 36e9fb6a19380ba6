#pragma once
// A walking enemy's damage callback in two halves: the hit taken (the facing
// kept for the hurt state, the hit's extra damage added to the total), and
// the defeat: the cry, the item core's flags, the enemy generator told, the
// camera shaken, then a draw against the tuning record's chance that picks
// the flight toward the camera (below the chance) or the tumble.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/walking_enemy_damage.h"

namespace korv::game::walking_enemy {

namespace defeat_calls {
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 it_80275474 = 0x80275474;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_8027C9D8 = 0x8027C9D8;
constexpr u32 it_8027CBFC = 0x8027CBFC;
constexpr u32 it_8027CE44 = 0x8027CE44;
constexpr u32 TUL_Randf = 0x80380528;
// The walking enemies' tuning record (its address is the word here).
constexpr u32 it_804D6D40 = 0x804D6D40;
}  // namespace defeat_calls

inline constexpr u32 kFlightChance = 0x08;  // f32 of the tuning record
inline constexpr u32 kDefeatQuake = 2;

// The hit taken; true when it defeats: a total above the hit points (the
// s32 at `hp`), or any hit while in the thrown state.
template <u32 Self, Conversions C = Conversions::through_frame>
inline bool hit_defeats(rt::Cpu& cpu, u32 gobj, u32 ip, u32 hp, u32 thrown_state) {
  store_f32(cpu, ip + item::facing_initial, f32_at(cpu, ip + item::facing));
  call_from<kBody, defeat_calls::it_8027CBFC>(cpu, {gobj});
  add_extra_damage<Self, C>(cpu, ip, cpu.regs.fpr[1].ps0);
  return i32(word(cpu, ip + item::damage_total)) > i32(word(cpu, hp)) || word(cpu, ip + item::state) == thrown_state;
}

template <u32 Flight, u32 Tumble>
inline void defeat(rt::Cpu& cpu, u32 gobj, u32 ip) {
  namespace c = defeat_calls;
  call_from<kBody, c::it_8027C9D8>(cpu, {ip});
  call_from<kBody, c::it_802756D0>(cpu, {gobj});
  call_from<kBody, c::it_80275474>(cpu, {gobj});
  call_from<kBody, c::it_8027CE44>(cpu, {gobj});
  call_from<kBody, c::Camera_RequestQuake>(cpu, {kDefeatQuake, ip + item::pos});
  call_from<kBody, c::TUL_Randf>(cpu);
  const f64 r = cpu.regs.fpr[1].ps0;
  const f64 chance = f32_at(cpu, word(cpu, sda_address(cpu, c::it_804D6D40)) + kFlightChance);
  if (fcmp_less(cpu.regs, r, chance))
    call_from<kBody, Flight>(cpu, {gobj});
  else
    call_from<kBody, Tumble>(cpu, {gobj});
}

}  // namespace korv::game::walking_enemy

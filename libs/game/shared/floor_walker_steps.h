#pragma once
// What the items that walk or slide along the floor do alike (the mushrooms,
// the freezing block): they keep a signed speed along the floor and a copy of
// the floor's normal in their first variables, start facing the stage's
// centre, take the normal of each floor contact, set off at their speed when
// they land and turn back at a wall.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/floor_normal_steps.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp.h"
#include "rt/frame.h"

namespace korv::game::floor_walker {

inline constexpr u32 speed = 0xDD4;   // f32, signed: positive towards +x
inline constexpr u32 normal = 0xDD8;  // Vec3 f32, the floor's normal

inline constexpr u32 kWallContact = 0x00000FFF;

inline bool in_air(rt::Cpu& cpu, u32 ip) { return floor_normal::airborne(cpu, ip); }

// The item's collision record reports a contact of the group.
inline bool touches(rt::Cpu& cpu, u32 ip, u32 group) { return (floor_normal::contacts(cpu, ip) & group) != 0; }

// Facing the stage's centre (-1.0 right of x = 0.0, else +1.0, a NaN too),
// the item core's word +0xD5C cleared, still, on level floor.
inline void start(rt::Cpu& cpu, u32 ip) {
  store_f32(cpu, ip + item::facing, fcmp_greater(cpu.regs, f32_at(cpu, ip + item::pos), 0.0) ? -1.0 : 1.0);
  set_word(cpu, ip + item::landing_guard, 0);
  store_f32(cpu, ip + speed, 0.0);
  store_f32(cpu, ip + normal, 0.0);
  store_f32(cpu, ip + normal + 4, 1.0);
  store_f32(cpu, ip + normal + 8, 0.0);
}


// The x velocity is the speed scaled by the normal's y.
inline void speed_to_velocity(rt::Cpu& cpu, u32 ip) {
  store_f32(cpu, ip + item::vel, ppc::fmuls(f32_at(cpu, ip + speed), f32_at(cpu, ip + normal + 4)));
}

// Facing and speed reversed, the velocity following.
inline void turn_back(rt::Cpu& cpu, u32 ip) {
  store_f32(cpu, ip + item::facing, ppc::fneg(f32_at(cpu, ip + item::facing)));
  store_f32(cpu, ip + speed, ppc::fneg(f32_at(cpu, ip + speed)));
  speed_to_velocity(cpu, ip);
}

// The floor's normal kept, and at a wall a turn back.
inline void follow_contacts(rt::Cpu& cpu, u32 gobj, u32 ip) {
  floor_normal::keep_on_ground(cpu, gobj, ip, normal);
  if (touches(cpu, ip, kWallContact)) turn_back(cpu, ip);
}

// The airborne collision callback: the item core's step Step handed the
// landing entry, then the normal of a floor the item stands on; returns 0.
template <u32 Step, u32 Landing>
void air_collision(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, Step>(cpu, {gobj, Landing});
  floor_normal::keep_after_landing(cpu, gobj, ip, normal);
  cpu.regs.gpr[3] = 0;
}

// On landing: the speed becomes the x velocity, z and y stop.
inline void set_off(rt::Cpu& cpu, u32 ip) {
  store_f32(cpu, ip + item::vel, f32_at(cpu, ip + speed));
  store_f32(cpu, ip + item::vel + 8, 0.0);
  store_f32(cpu, ip + item::vel + 4, 0.0);
}

}  // namespace korv::game::floor_walker

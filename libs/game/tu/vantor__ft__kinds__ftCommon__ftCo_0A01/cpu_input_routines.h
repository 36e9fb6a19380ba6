#pragma once
// Small field tests and the writer of the CPU target point that several
// ports of the unit carry inline.
#include "game/port.h"
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/float_argument.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

inline bool low12_bits_at_2084(Cpu& cpu, u32 fighter_record) {
  return (word(cpu, fighter_record + fighter::coll_contact_flags) & 0xFFF) != 0;
}

// The state is read a second time for the second value, as the guest does.
inline bool word16_is_245_or_246(Cpu& cpu, u32 fighter_record) {
  if (word(cpu, fighter_record + fighter::motion_state_id) == 245) return true;
  return word(cpu, fighter_record + fighter::motion_state_id) == 246;
}

inline f64 load_float_368(Cpu& cpu, u32 fighter_record) {
  return f32_at(cpu, fighter_record + fighter::attr_terminal_fall_speed);
}

// A new target point (rounded to single as frsp does): the old one is kept as the saved point, the waypoint
// timer restarts and the radius is the reach of a waypoint.
inline void cpu_set_target_point(Cpu& cpu, u32 fighter_record, f64 x, f64 y) {
  constexpr u32 kWaypointFrames = 300;
  constexpr f64 kWaypointRadius = 5.0;
  set_word(cpu, fighter_record + fighter_cpu::waypoint_frames, kWaypointFrames);
  set_word(cpu, fighter_record + fighter_cpu::saved_target_x, word(cpu, fighter_record + fighter_cpu::target_x));
  set_word(cpu, fighter_record + fighter_cpu::saved_target_y, word(cpu, fighter_record + fighter_cpu::target_y));
  store_f32(cpu, fighter_record + fighter_cpu::target_x, float_argument(x));
  store_f32(cpu, fighter_record + fighter_cpu::target_y, float_argument(y));
  store_f32(cpu, fighter_record + fighter_cpu::target_radius, kWaypointRadius);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01

#pragma once
// Command scripts as this unit's builders append them: a one-byte command
// through ftCo_800B463C, a command with its operand through ftCo_800B46B8,
// each at the caller's own numbered call site of that appender; and the
// scripts several builders share (the R press, the R hold, the R tap, the
// half-down B).
#include <initializer_list>

#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/straight_port_calls.h"
#include "game/tu/vantor__ft__ftcpuattack/addresses.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

struct Command {
  u8 byte;
  u8 operand;
  bool has_operand;
};
constexpr Command one(u8 byte) { return {byte, 0, false}; }
constexpr Command two(u8 byte, u8 operand) { return {byte, operand, true}; }

// The site numbers, inside the caller's guest code, of its next call of
// each appender.
struct PushSites {
  u32 single;
  u32 pair;
};

inline constexpr u32 kMaxPushSites = 64;
inline constexpr u8 kStickRight = 0x7F, kStickLeft = 0x81;

template <u32 Caller>
PushSites push_commands(Cpu& cpu, u32 fp, PushSites sites, std::initializer_list<Command> commands) {
  u32 single = sites.single, pair = sites.pair;
  for (const Command& command : commands) {
    if (command.has_operand)
      call_numbered<Caller, at::ftCo_800B46B8, kMaxPushSites>(cpu, pair++, {fp, command.byte, command.operand});
    else
      call_numbered<Caller, at::ftCo_800B463C, kMaxPushSites>(cpu, single++, {fp, command.byte});
  }
  return {single, pair};
}

// R pressed for two frames with the stick held fully to one side.
template <u32 Caller>
PushSites push_r_press(Cpu& cpu, u32 fp, PushSites sites, u8 stick) {
  return push_commands<Caller>(cpu, fp, sites,
                               {two(0x80, 0), two(0x81, 0), one(0x0A), two(0x8E, 1), two(0x80, stick), one(0x09),
                                two(0x8E, 2), one(0x0A), two(0x8E, 5), two(0x80, 0), one(0x7F)});
}

// R released, pressed for a frame and released again.
template <u32 Caller>
PushSites push_r_tap(Cpu& cpu, u32 fp, PushSites sites) {
  return push_commands<Caller>(cpu, fp, sites,
                               {one(0x0A), two(0x8E, 1), one(0x09), two(0x8E, 1), one(0x0A), one(0x7F)});
}

// The wait that shrinks as the level L rises: (4 + trunc(4r)) * (9 - L)
// frames, its low byte; RandK numbers the caller's draw.
template <u32 Caller, u32 RandK>
PushSites push_level_wait(Cpu& cpu, u32 fp, PushSites sites, i32 level) {
  const f64 r = call_for_float<Caller, at::TUL_Randf, RandK>(cpu);
  const u32 k = u32(ppc::truncate_to_i32(ppc::fmuls(4.0, r)) + 4);
  return push_commands<Caller>(cpu, fp, sites, {two(0x8E, u8(u8(k) * u32(9 - level)))});
}

// R held with the stick centred; in action state 179 a level wait before the end.
template <u32 Caller, u32 RandK>
PushSites push_r_hold(Cpu& cpu, u32 fp, PushSites sites) {
  constexpr u32 kHoldWaitState = 179;
  constexpr i32 kTopLevel = 9;
  const i32 level = i32(word(cpu, fp + fighter_cpu::level));
  sites = push_commands<Caller>(cpu, fp, sites, {two(0x80, 0), two(0x81, 0), one(0x09)});
  if (word(cpu, fp + fighter::motion_state_id) == kHoldWaitState && level != kTopLevel)
    sites = push_level_wait<Caller, RandK>(cpu, fp, sites, level);
  else
    sites.pair += 1;
  return push_commands<Caller>(cpu, fp, sites, {one(0x7F)});
}

// B pressed with the stick half down, held; a level wait below the top level.
template <u32 Caller, u32 RandK>
PushSites push_half_down_b(Cpu& cpu, u32 fp, PushSites sites) {
  constexpr i32 kTopLevel = 9;
  const i32 level = i32(word(cpu, fp + fighter_cpu::level));
  sites = push_commands<Caller>(cpu, fp, sites, {two(0x80, 0), two(0x81, 0xB0), one(0x03), two(0x8E, 1), two(0x81, 0)});
  if (level != kTopLevel)
    sites = push_level_wait<Caller, RandK>(cpu, fp, sites, level);
  else
    sites.pair += 1;
  return push_commands<Caller>(cpu, fp, sites, {one(0x7F)});
}

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack

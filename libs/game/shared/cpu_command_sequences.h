#pragma once
// Command scripts and small decisions that the guest code of several CPU
// attack functions (and of the CPU player's decision code) carries inline:
// each routine pushes its bytes onto the fighter's CPU command buffer, or
// picks a script function and calls it, through the caller's own guest call
// sites. `sites` holds the site number of the caller's next call of each
// callee (from 0, in the caller's guest order) and moves on with every call
// a routine makes, so a caller that runs several of them, or calls the same
// callees itself, hands one CallSites through all of its calls. Caller is the
// calling function's guest address, or kBody for a port in the body form.
#include <initializer_list>

#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/straight_port_calls.h"

namespace korv::game::cpu_command_sequences {

namespace at {
constexpr u32 ftCo_800A0C8C = 0x800A0C8C;
constexpr u32 ftCo_800A2998 = 0x800A2998;
constexpr u32 ftCo_800B463C = 0x800B463C;
constexpr u32 ftCo_800B46B8 = 0x800B46B8;
constexpr u32 ftCo_800B4778 = 0x800B4778;
constexpr u32 ftCo_800B9F90 = 0x800B9F90;
constexpr u32 ftCo_800BA080 = 0x800BA080;
constexpr u32 ftCo_800BA160 = 0x800BA160;
constexpr u32 ftCo_800BA224 = 0x800BA224;
constexpr u32 TUL_Randf = 0x80380528;
}  // namespace at

// Command bytes of the CPU command buffer.
namespace cmd {
constexpr u32 press_a = 0x01;
constexpr u32 release_a = 0x02;
constexpr u32 press_b = 0x03;
constexpr u32 release_b = 0x04;
constexpr u32 press_y = 0x07;
constexpr u32 release_y = 0x08;
constexpr u32 press_r = 0x09;
constexpr u32 release_r = 0x0A;
constexpr u32 press_dpad_up = 0x0F;
constexpr u32 release_dpad_up = 0x10;
constexpr u32 end = 0x7F;
constexpr u32 stick_x = 0x80;
constexpr u32 stick_y = 0x81;
constexpr u32 wait = 0x8E;
constexpr u32 stick_to_point = 0x8F;
constexpr u32 stick_x_forward = 0x91;  // the stick x along the facing
constexpr u32 stick_to_target = 0x94;
constexpr u32 stick_x_to_target = 0x95;
}  // namespace cmd

// The number of each callee's next call site in the caller's guest code.
struct CallSites {
  u32 push_byte = 0;      // ftCo_800B463C
  u32 push_pair = 0;      // ftCo_800B46B8
  u32 randf = 0;          // TUL_Randf
  u32 end_script = 0;     // ftCo_800A0C8C
  u32 island_end = 0;     // ftCo_800A2998
  u32 hold_r = 0;         // ftCo_800B9F90
  u32 release_b = 0;      // ftCo_800BA080
  u32 r_tap_right = 0;    // ftCo_800BA160
  u32 r_tap_left = 0;     // ftCo_800BA224
};

// The most sites of one callee a caller holds (a bound of the site cache).
inline constexpr u32 kMaxSites = 64;

// Target(args) from the caller's k-th site of it.
template <u32 Caller, u32 Target>
inline u32 call_at_number(rt::Cpu& cpu, u32 k, std::initializer_list<u32> args) {
  if constexpr (Caller == kBody)
    return call_at_site(cpu, Target, k, args);
  else
    return call_numbered<Caller, Target, kMaxSites>(cpu, k, args);
}

// Target(args) from the caller's next site of it.
template <u32 Caller, u32 Target>
inline u32 call_next(rt::Cpu& cpu, u32& site, std::initializer_list<u32> args) {
  return call_at_number<Caller, Target>(cpu, site++, args);
}

// The caller's k-th push of a command byte, of a command with its argument
// byte, and of a command with two, the values in r4 upward as given.
template <u32 Caller>
inline void push_byte_at(rt::Cpu& cpu, u32 k, u32 fp, u32 byte) {
  call_at_number<Caller, at::ftCo_800B463C>(cpu, k, {fp, byte});
}
template <u32 Caller>
inline void push_pair_at(rt::Cpu& cpu, u32 k, u32 fp, u32 command, u32 argument) {
  call_at_number<Caller, at::ftCo_800B46B8>(cpu, k, {fp, command, argument});
}
template <u32 Caller>
inline void push_triple_at(rt::Cpu& cpu, u32 k, u32 fp, u32 command, u32 first, u32 second) {
  call_at_number<Caller, at::ftCo_800B4778>(cpu, k, {fp, command, first, second});
}

template <u32 Caller>
inline void push_byte(rt::Cpu& cpu, CallSites& sites, u32 fp, u32 byte) {
  push_byte_at<Caller>(cpu, sites.push_byte++, fp, byte & 0xFF);
}
template <u32 Caller>
inline void push_pair(rt::Cpu& cpu, CallSites& sites, u32 fp, u32 command, u32 argument) {
  push_pair_at<Caller>(cpu, sites.push_pair++, fp, command, argument & 0xFF);
}
// fighter x - other x, the single subtract the decisions below share.
inline f64 x_difference(rt::Cpu& cpu, u32 fp, u32 other_x) {
  return ppc::fsubs(f32_at(cpu, fp + fighter::cur_pos), f32_at(cpu, other_x));
}

template <u32 Caller>
inline void r_tap_right(rt::Cpu& cpu, CallSites& sites, u32 fp) {
  call_next<Caller, at::ftCo_800BA160>(cpu, sites.r_tap_right, {fp});
}
template <u32 Caller>
inline void r_tap_left(rt::Cpu& cpu, CallSites& sites, u32 fp) {
  call_next<Caller, at::ftCo_800BA224>(cpu, sites.r_tap_left, {fp});
}

// Away from an item: hold R where an island end is near, else an R tap with
// the stick away from the item's side.
template <u32 Caller>
inline void cpu_evade_item(rt::Cpu& cpu, CallSites& sites, u32 fp, u32 item) {
  set_fpr(cpu.regs, 1, 1.0);
  if (call_next<Caller, at::ftCo_800A2998>(cpu, sites.island_end, {fp}) != 0) {
    call_next<Caller, at::ftCo_800B9F90>(cpu, sites.hold_r, {fp});
    return;
  }
  const f64 d = x_difference(cpu, fp, item + 0x4C);
  if (fcmp_greater(cpu.regs, d, 0.0))
    r_tap_right<Caller>(cpu, sites, fp);
  else
    r_tap_left<Caller>(cpu, sites, fp);
}

// An R tap with the stick toward the item's side.
template <u32 Caller>
inline void cpu_r_tap_toward_item(rt::Cpu& cpu, CallSites& sites, u32 fp, u32 item) {
  const f64 d = x_difference(cpu, fp, item + 0x4C);
  if (fcmp_greater(cpu.regs, d, 0.0))
    r_tap_left<Caller>(cpu, sites, fp);
  else
    r_tap_right<Caller>(cpu, sites, fp);
}

// An R tap away from a far fighter, toward a near one.
template <u32 Caller>
inline void cpu_r_tap_from_fighter(rt::Cpu& cpu, CallSites& sites, u32 fp, u32 other) {
  const f64 d = x_difference(cpu, fp, other + fighter::cur_pos);
  const bool far = fcmp_greater(cpu.regs, ppc::fabs(d), 30.0);
  const bool right_of = fcmp_greater(cpu.regs, d, 0.0);
  if (far == right_of)
    r_tap_right<Caller>(cpu, sites, fp);
  else
    r_tap_left<Caller>(cpu, sites, fp);
}

// The wait of a held button: n = trunc(4 r) + 4 frames per level below 9,
// each as the guest cuts it to a byte.
template <u32 Caller>
inline void push_level_wait(rt::Cpu& cpu, CallSites& sites, u32 fp, i32 level) {
  call_next<Caller, at::TUL_Randf>(cpu, sites.randf, {});
  const f64 r = cpu.regs.fpr[1].ps0;
  const u32 n = (u32(ppc::bits_of(ppc::fctiwz(ppc::fmuls(4.0, r)))) + 4) & 0xFF;
  push_pair<Caller>(cpu, sites, fp, cmd::wait, n * u32(9 - level));
}

template <u32 Caller>
inline void cpu_cmds_r_hold(rt::Cpu& cpu, CallSites& sites, u32 fp) {
  push_pair<Caller>(cpu, sites, fp, cmd::stick_x, 0);
  push_pair<Caller>(cpu, sites, fp, cmd::stick_y, 0);
  push_byte<Caller>(cpu, sites, fp, cmd::press_r);
  if (i32(word(cpu, fp + fighter::motion_state_id)) == 179) {
    const i32 level = i32(word(cpu, fp + fighter_cpu::level));
    if (level != 9) push_level_wait<Caller>(cpu, sites, fp, level);
  }
  push_byte<Caller>(cpu, sites, fp, cmd::end);
}

template <u32 Caller>
inline void r_tap_with_stick(rt::Cpu& cpu, CallSites& sites, u32 fp, u32 stick) {
  push_pair<Caller>(cpu, sites, fp, cmd::stick_x, 0);
  push_pair<Caller>(cpu, sites, fp, cmd::stick_y, 0);
  push_byte<Caller>(cpu, sites, fp, cmd::release_r);
  push_pair<Caller>(cpu, sites, fp, cmd::wait, 1);
  push_pair<Caller>(cpu, sites, fp, cmd::stick_x, stick);
  push_byte<Caller>(cpu, sites, fp, cmd::press_r);
  push_pair<Caller>(cpu, sites, fp, cmd::wait, 2);
  push_byte<Caller>(cpu, sites, fp, cmd::release_r);
  push_pair<Caller>(cpu, sites, fp, cmd::wait, 5);
  push_pair<Caller>(cpu, sites, fp, cmd::stick_x, 0);
  push_byte<Caller>(cpu, sites, fp, cmd::end);
}

template <u32 Caller>
inline void cpu_cmds_r_tap_stick_right(rt::Cpu& cpu, CallSites& sites, u32 fp) {
  r_tap_with_stick<Caller>(cpu, sites, fp, 0x7F);
}
template <u32 Caller>
inline void cpu_cmds_r_tap_stick_left(rt::Cpu& cpu, CallSites& sites, u32 fp) {
  r_tap_with_stick<Caller>(cpu, sites, fp, 0x81);
}

// A one-frame R tap.
template <u32 Caller>
inline void cpu_cmds_0a_8e01_09_8e01_0a_7f(rt::Cpu& cpu, CallSites& sites, u32 fp) {
  push_byte<Caller>(cpu, sites, fp, cmd::release_r);
  push_pair<Caller>(cpu, sites, fp, cmd::wait, 1);
  push_byte<Caller>(cpu, sites, fp, cmd::press_r);
  push_pair<Caller>(cpu, sites, fp, cmd::wait, 1);
  push_byte<Caller>(cpu, sites, fp, cmd::release_r);
  push_byte<Caller>(cpu, sites, fp, cmd::end);
}

// B pressed with the stick down, held for the level's wait.
template <u32 Caller>
inline void cpu_cmds_b_down(rt::Cpu& cpu, CallSites& sites, u32 fp) {
  const i32 level = i32(word(cpu, fp + fighter_cpu::level));
  push_pair<Caller>(cpu, sites, fp, cmd::stick_x, 0);
  push_pair<Caller>(cpu, sites, fp, cmd::stick_y, 0xB0);
  push_byte<Caller>(cpu, sites, fp, cmd::press_b);
  push_pair<Caller>(cpu, sites, fp, cmd::wait, 1);
  push_pair<Caller>(cpu, sites, fp, cmd::stick_y, 0);
  if (level != 9) push_level_wait<Caller>(cpu, sites, fp, level);
  push_byte<Caller>(cpu, sites, fp, cmd::end);
}

// The stick x at a, then b, one frame each.
template <u32 Caller>
inline void cpu_cmds_stick_x_steps(rt::Cpu& cpu, CallSites& sites, u32 fp, u32 a, u32 b) {
  push_pair<Caller>(cpu, sites, fp, cmd::stick_x, 0);
  push_pair<Caller>(cpu, sites, fp, cmd::stick_y, 0);
  push_pair<Caller>(cpu, sites, fp, cmd::wait, 1);
  push_pair<Caller>(cpu, sites, fp, cmd::stick_x, a);
  push_pair<Caller>(cpu, sites, fp, cmd::wait, 1);
  push_pair<Caller>(cpu, sites, fp, cmd::stick_x, b);
  push_pair<Caller>(cpu, sites, fp, cmd::wait, 1);
  push_pair<Caller>(cpu, sites, fp, cmd::stick_x, 0);
  push_byte<Caller>(cpu, sites, fp, cmd::end);
}

template <u32 Caller>
inline void call_ftCo_800BA080(rt::Cpu& cpu, CallSites& sites, u32 fp) {
  call_next<Caller, at::ftCo_800BA080>(cpu, sites.release_b, {fp});
}

// A press with the stick x at a after a frame with the stick centred.
template <u32 Caller>
inline void cpu_cmds_a_with_stick_x(rt::Cpu& cpu, CallSites& sites, u32 fp, u32 a) {
  push_pair<Caller>(cpu, sites, fp, cmd::stick_y, 0);
  push_pair<Caller>(cpu, sites, fp, cmd::stick_x, 0);
  push_pair<Caller>(cpu, sites, fp, cmd::wait, 1);
  push_pair<Caller>(cpu, sites, fp, cmd::stick_y, 0);
  push_pair<Caller>(cpu, sites, fp, cmd::stick_x, a);
  push_byte<Caller>(cpu, sites, fp, cmd::press_a);
  push_pair<Caller>(cpu, sites, fp, cmd::wait, 1);
  push_pair<Caller>(cpu, sites, fp, cmd::stick_x, 0);
  push_pair<Caller>(cpu, sites, fp, cmd::stick_y, 0);
  push_byte<Caller>(cpu, sites, fp, cmd::release_a);
  push_byte<Caller>(cpu, sites, fp, cmd::end);
}

// The end of an attack phase: no target, the behaviour mode back to its
// resume value, the end byte queued.
template <u32 Caller>
inline void cpu_drop_target(rt::Cpu& cpu, CallSites& sites, u32 fp) {
  set_word(cpu, fp + fighter_cpu::target_fighter, 0);
  set_word(cpu, fp + fighter_cpu::mode, word(cpu, fp + fighter_cpu::resume_mode));
  call_next<Caller, at::ftCo_800A0C8C>(cpu, sites.end_script, {fp});
}

}  // namespace korv::game::cpu_command_sequences

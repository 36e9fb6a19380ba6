// The R and B button reaction scripts: R held, R pressed with the stick to
// one side (the side chosen by the room left on the floor island), down B,
// and the dispatcher that picks one from the action state, the reaction
// mode, the airborne flag, the kind and what the fighter is to avoid.
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_compare.h"
#include "game/tu/vantor__ft__ftcpuattack/command_pushes.h"
#include "game/tu/vantor__ft__ftcpuattack/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

namespace {

namespace f = fighter;
namespace c = fighter_cpu;

constexpr u32 kRoomByKind = 0x20;  // of the CPU data record: f32 per kind
constexpr u32 kItemKind = 0x10;  // of Item
constexpr u32 kRightEnd = 0, kLeftEnd = 1;      // ftCo_800A2A70's choice of island end

f64 x_of(Cpu& cpu, u32 record) { return f32_at(cpu, record + f::cur_pos); }
i32 state_of(Cpu& cpu, u32 fp) { return i32(word(cpu, fp + f::motion_state_id)); }

f64 room_threshold(Cpu& cpu, u32 fp) {
  const u32 table = word(cpu, word(cpu, at::Fighter_804D64FC) + kRoomByKind);
  return f32_at(cpu, table + 4 * word(cpu, fp + f::kind));
}

template <u32 Caller, u32 K>
f64 room_to_end(Cpu& cpu, u32 fp, u32 which) {
  return call_for_float<Caller, at::ftCo_800A2A70, K>(cpu, {fp, which});
}

void down_b(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftCo_800BA080;
  const i32 state = state_of(cpu, fp);
  if (state >= 367 && state <= 376)
    push_commands_from<self>(cpu, fp, 0, 0, {two(0x80, 0), two(0x81, 0), one(0x7F)});
  else
    push_commands_from<self>(cpu, fp, 1, 2,
                        {two(0x80, 0), two(0x81, 0), one(0x04), two(0x8E, 1), two(0x80, 0), two(0x81, kStickLeft),
                         one(0x03), one(0x7F)});
}

// The four R presses of the two side choosers, each from its own sites.
template <u32 Caller>
void r_press(Cpu& cpu, u32 fp, u32 k, bool right) {
  seq::CallSites sites = pushes_from(4 * k, 7 * k);
  if (right)
    seq::cpu_cmds_r_tap_stick_right<Caller>(cpu, sites, fp);
  else
    seq::cpu_cmds_r_tap_stick_left<Caller>(cpu, sites, fp);
}

// The K-th try of press_toward_room: an R press toward the island end
// `which` when the room to it is over the kind's threshold.
template <u32 K>
bool press_if_room(Cpu& cpu, u32 fp, u32 which, bool right) {
  constexpr u32 self = at::ftCo_800BA2E8;
  const f64 room = room_to_end<self, K>(cpu, fp, which);
  if (!fcmp_greater(cpu.regs, room, room_threshold(cpu, fp))) return false;
  r_press<self>(cpu, fp, K, right);
  return true;
}

u32 press_toward_room(Cpu& cpu, u32 fp, u32 tp) {
  const f64 dx = ppc::fsubs(x_of(cpu, fp), x_of(cpu, tp));
  if (fcmp_greater(cpu.regs, dx, 0.0))
    return press_if_room<0>(cpu, fp, kRightEnd, true) || press_if_room<1>(cpu, fp, kLeftEnd, false) ? 1 : 0;
  return press_if_room<2>(cpu, fp, kLeftEnd, false) || press_if_room<3>(cpu, fp, kRightEnd, true) ? 1 : 0;
}

void press_toward_wide_room(Cpu& cpu, u32 fp, u32 tp) {
  constexpr u32 self = at::ftCo_800BA674;
  rt::Regs& regs = cpu.regs;
  const f64 dx = ppc::fsubs(x_of(cpu, fp), x_of(cpu, tp));
  if (fcmp_greater(regs, dx, 0.0)) {
    const f64 room = room_to_end<self, 0>(cpu, fp, kRightEnd);
    if (fcmp_greater(regs, room, ppc::fmul(2.0, room_threshold(cpu, fp))))
      r_press<self>(cpu, fp, 0, true);
    else
      r_press<self>(cpu, fp, 1, false);
    return;
  }
  const f64 room = room_to_end<self, 1>(cpu, fp, kLeftEnd);
  if (fcmp_greater(regs, room, ppc::fmul(2.0, room_threshold(cpu, fp))))
    r_press<self>(cpu, fp, 2, false);
  else
    r_press<self>(cpu, fp, 3, true);
}

// A threat item of kind 20 or 5 is evaded, one of kind 27 met; for any other
// kind B is pressed half down by two kinds at random, else R is held.
void react_to_item(Cpu& cpu, u32 fp, u32 item) {
  constexpr u32 self = at::ftCo_800BA9A0;
  seq::CallSites sites;
  switch (i32(word(cpu, item + kItemKind))) {
    case 20:
    case 5:
      seq::cpu_evade_item<self>(cpu, sites, fp, item);
      return;
    case 27:
      sites.r_tap_right = sites.r_tap_left = 1;
      seq::cpu_r_tap_toward_item<self>(cpu, sites, fp, item);
      return;
    default: {
      const i32 kind = i32(word(cpu, fp + f::kind));
      if ((kind == 1 || kind == 22) && fcmp_greater(cpu.regs, call_for_float<self, at::TUL_Randf, 1>(cpu), 0.5)) {
        sites = pushes_from(14, 13);
        sites.randf = 2;
        seq::cpu_cmds_b_down<self>(cpu, sites, fp);
      } else {
        sites = pushes_from(16, 18);
        sites.randf = 3;
        seq::cpu_cmds_r_hold<self>(cpu, sites, fp);
      }
      return;
    }
  }
}

void react_to_fighter(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftCo_800BA9A0;
  const u32 other = word(cpu, fp + c::threat_fighter);
  seq::CallSites sites = pushes_from(18, 21);
  sites.randf = 4;
  sites.r_tap_right = sites.r_tap_left = 2;
  if (other != 0)
    seq::cpu_r_tap_from_fighter<self>(cpu, sites, fp, other);
  else
    seq::cpu_cmds_r_hold<self>(cpu, sites, fp);
}

void reaction_script(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftCo_800BA9A0;
  const i32 state = state_of(cpu, fp);
  const u32 mode = read_byte_bits(cpu, fp + c::flags_f8, c::threat_code_mask);
  const i32 kind = i32(word(cpu, fp + f::kind));
  if (state >= 233 && state <= 236) {
    call_from<self, at::ftCo_800A0C8C, 0>(cpu, {fp});
    return;
  }
  if (state == 178) {
    push_commands_from<self>(cpu, fp, 0, 0, {two(0x80, 0), two(0x81, 0), one(0x09), one(0x7F)});
    return;
  }
  if (mode == 0) {
    fall_back(cpu, fp);
    push_commands_from<self>(cpu, fp, 2, 2, {two(0x80, 0), two(0x81, 0), one(0x0A), one(0x04)});
    call_from<self, at::ftCo_800A0C8C, 1>(cpu, {fp});
    return;
  }
  const bool tapping_kind = kind == 1 || kind == 22;
  seq::CallSites sites;
  if (word(cpu, fp + f::ground_or_air) == 1) {
    if (!tapping_kind && mode == 3) {
      seq::call_ftCo_800BA080<self>(cpu, sites, fp);
    } else if (!tapping_kind) {
      sites = pushes_from(4, 4);
      seq::cpu_cmds_0a_8e01_09_8e01_0a_7f<self>(cpu, sites, fp);
    } else if (mode == 2) {
      sites = pushes_from(8, 6);
      seq::cpu_cmds_b_down<self>(cpu, sites, fp);
    } else {
      sites = pushes_from(10, 11);
      seq::cpu_cmds_0a_8e01_09_8e01_0a_7f<self>(cpu, sites, fp);
    }
    return;
  }
  if (mode == 2) {
    react_to_item(cpu, fp, word(cpu, fp + c::threat_item));
    return;
  }
  if (mode == 3) {
    sites.release_b = 1;
    seq::call_ftCo_800BA080<self>(cpu, sites, fp);
    return;
  }
  react_to_fighter(cpu, fp);
}

}  // namespace

void ftCo_800B9F90(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  seq::CallSites sites;
  seq::cpu_cmds_r_hold<at::ftCo_800B9F90>(cpu, sites, fp);
}

void ftCo_800BA080(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  down_b(cpu, fp);
}

void ftCo_800BA160(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  seq::CallSites sites;
  seq::cpu_cmds_r_tap_stick_right<at::ftCo_800BA160>(cpu, sites, fp);
}

void ftCo_800BA224(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  seq::CallSites sites;
  seq::cpu_cmds_r_tap_stick_left<at::ftCo_800BA224>(cpu, sites, fp);
}

void ftCo_800BA2E8(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3], tp = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  cpu.regs.gpr[3] = press_toward_room(cpu, fp, tp);
}

void ftCo_800BA674(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3], tp = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  press_toward_wide_room(cpu, fp, tp);
}

void ftCo_800BA9A0(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  reaction_script(cpu, fp);
}

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack

// The R and B button reaction scripts: R held, R pressed with the stick to
// one side (the side chosen by the room left on the floor island), down B,
// and the dispatcher that picks one from the action state, the reaction
// mode, the airborne flag, the kind and what the fighter is to avoid.
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_compare.h"
#include "game/tu/vantor__ft__ftcpuattack/command_pushes.h"
#include "game/tu/vantor__ft__ftcpuattack/ports.h"
#include "game/tu/vantor__ft__ftcpuattack/target_pursuit.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

namespace {

namespace f = fighter;
namespace c = fighter_cpu;

constexpr u32 kRoomByKind = 0x20;  // of the CPU data record: f32 per kind
constexpr u32 kItemKind = 0x10, kItemX = 0x4C;  // of Item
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
    push_commands<self>(cpu, fp, {0, 0}, {two(0x80, 0), two(0x81, 0), one(0x7F)});
  else
    push_commands<self>(cpu, fp, {1, 2},
                        {two(0x80, 0), two(0x81, 0), one(0x04), two(0x8E, 1), two(0x80, 0), two(0x81, kStickLeft),
                         one(0x03), one(0x7F)});
}

// The four R presses of the two side choosers each have their own sites.
constexpr PushSites kPressSites[4] = {{0, 0}, {4, 7}, {8, 14}, {12, 21}};

u32 press_toward_room(Cpu& cpu, u32 fp, u32 tp) {
  constexpr u32 self = at::ftCo_800BA2E8;
  rt::Regs& regs = cpu.regs;
  const f64 dx = ppc::fsubs(x_of(cpu, fp), x_of(cpu, tp));
  if (fcmp_greater(regs, dx, 0.0)) {
    if (fcmp_greater(regs, room_to_end<self, 0>(cpu, fp, kRightEnd), room_threshold(cpu, fp))) {
      push_r_press<self>(cpu, fp, kPressSites[0], kStickRight);
      return 1;
    }
    if (fcmp_greater(regs, room_to_end<self, 1>(cpu, fp, kLeftEnd), room_threshold(cpu, fp))) {
      push_r_press<self>(cpu, fp, kPressSites[1], kStickLeft);
      return 1;
    }
    return 0;
  }
  if (fcmp_greater(regs, room_to_end<self, 2>(cpu, fp, kLeftEnd), room_threshold(cpu, fp))) {
    push_r_press<self>(cpu, fp, kPressSites[2], kStickLeft);
    return 1;
  }
  if (fcmp_greater(regs, room_to_end<self, 3>(cpu, fp, kRightEnd), room_threshold(cpu, fp))) {
    push_r_press<self>(cpu, fp, kPressSites[3], kStickRight);
    return 1;
  }
  return 0;
}

void press_toward_wide_room(Cpu& cpu, u32 fp, u32 tp) {
  constexpr u32 self = at::ftCo_800BA674;
  rt::Regs& regs = cpu.regs;
  const f64 dx = ppc::fsubs(x_of(cpu, fp), x_of(cpu, tp));
  if (fcmp_greater(regs, dx, 0.0)) {
    const f64 room = room_to_end<self, 0>(cpu, fp, kRightEnd);
    if (fcmp_greater(regs, room, ppc::fmul(2.0, room_threshold(cpu, fp))))
      push_r_press<self>(cpu, fp, kPressSites[0], kStickRight);
    else
      push_r_press<self>(cpu, fp, kPressSites[1], kStickLeft);
    return;
  }
  const f64 room = room_to_end<self, 1>(cpu, fp, kLeftEnd);
  if (fcmp_greater(regs, room, ppc::fmul(2.0, room_threshold(cpu, fp))))
    push_r_press<self>(cpu, fp, kPressSites[2], kStickLeft);
  else
    push_r_press<self>(cpu, fp, kPressSites[3], kStickRight);
}

// The R press away from (or toward) x, by guest calls of the two press scripts.
template <u32 K>
void press_by_side(Cpu& cpu, u32 fp, bool right) {
  constexpr u32 self = at::ftCo_800BA9A0;
  if (right)
    call_from<self, at::ftCo_800BA160, K>(cpu, {fp});
  else
    call_from<self, at::ftCo_800BA224, K>(cpu, {fp});
}

void evade_item(Cpu& cpu, u32 fp, u32 item) {
  constexpr u32 self = at::ftCo_800BA9A0;
  rt::Regs& regs = cpu.regs;
  switch (i32(word(cpu, item + kItemKind))) {
    case 20:
    case 5:
      call_with_singles<self, at::ftCo_800A2998>(cpu, {fp}, {1.0});
      if (regs.gpr[3] != 0)
        call_from<self, at::ftCo_800B9F90>(cpu, {fp});
      else
        press_by_side<0>(cpu, fp, fcmp_greater(regs, ppc::fsubs(x_of(cpu, fp), f32_at(cpu, item + kItemX)), 0.0));
      return;
    case 27:
      press_by_side<1>(cpu, fp, !fcmp_greater(regs, ppc::fsubs(x_of(cpu, fp), f32_at(cpu, item + kItemX)), 0.0));
      return;
    default: {
      const i32 kind = i32(word(cpu, fp + f::kind));
      if ((kind == 1 || kind == 22) && fcmp_greater(regs, call_for_float<self, at::TUL_Randf, 1>(cpu), 0.5))
        push_half_down_b<self, 2>(cpu, fp, {14, 13});
      else
        push_r_hold<self, 3>(cpu, fp, {16, 18});
      return;
    }
  }
}

void evade_fighter(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftCo_800BA9A0;
  rt::Regs& regs = cpu.regs;
  const u32 other = word(cpu, fp + c::threat_fighter);
  if (other == 0) {
    push_r_hold<self, 4>(cpu, fp, {18, 21});
    return;
  }
  const f64 dx = ppc::fsubs(x_of(cpu, fp), x_of(cpu, other));
  const bool far = fcmp_greater(regs, ppc::fabs(dx), 30.0);
  // Close by, the press goes toward the other fighter's side; far off, away from it.
  if (far)
    press_by_side<3>(cpu, fp, fcmp_greater(regs, dx, 0.0));
  else
    press_by_side<2>(cpu, fp, !fcmp_greater(regs, dx, 0.0));
}

void reaction_script(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftCo_800BA9A0;
  const i32 state = state_of(cpu, fp);
  const u32 mode = read_byte_bits(cpu, fp + c::flags_f8, c::threat_code_bits);
  const i32 kind = i32(word(cpu, fp + f::kind));
  if (state >= 233 && state <= 236) {
    call_from<self, at::ftCo_800A0C8C, 0>(cpu, {fp});
    return;
  }
  if (state == 178) {
    push_commands<self>(cpu, fp, {0, 0}, {two(0x80, 0), two(0x81, 0), one(0x09), one(0x7F)});
    return;
  }
  if (mode == 0) {
    fall_back(cpu, fp);
    push_commands<self>(cpu, fp, {2, 2}, {two(0x80, 0), two(0x81, 0), one(0x0A), one(0x04)});
    call_from<self, at::ftCo_800A0C8C, 1>(cpu, {fp});
    return;
  }
  const bool tapping_kind = kind == 1 || kind == 22;
  if (word(cpu, fp + f::ground_or_air) == 1) {
    if (!tapping_kind) {
      if (mode == 3)
        call_from<self, at::ftCo_800BA080, 0>(cpu, {fp});
      else
        push_r_tap<self>(cpu, fp, {4, 4});
    } else if (mode == 2) {
      push_half_down_b<self, 0>(cpu, fp, {8, 6});
    } else {
      push_r_tap<self>(cpu, fp, {10, 11});
    }
    return;
  }
  if (mode == 2) {
    evade_item(cpu, fp, word(cpu, fp + c::threat_item));
    return;
  }
  if (mode == 3) {
    call_from<self, at::ftCo_800BA080, 1>(cpu, {fp});
    return;
  }
  evade_fighter(cpu, fp);
}

}  // namespace

void ftCo_800B9F90(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  push_r_hold<at::ftCo_800B9F90, rt::kSoleSite>(cpu, fp, {0, 0});
}

void ftCo_800BA080(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  down_b(cpu, fp);
}

void ftCo_800BA160(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  push_r_press<at::ftCo_800BA160>(cpu, fp, {0, 0}, kStickRight);
}

void ftCo_800BA224(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  push_r_press<at::ftCo_800BA224>(cpu, fp, {0, 0}, kStickLeft);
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

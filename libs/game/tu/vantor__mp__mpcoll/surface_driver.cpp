// The surface resolution driver: walls, ceiling and floor of one substep.
#include "game/tu/vantor__mp__mpcoll/mpcoll_steps.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {

// ---- Surface resolution driver ---------------------------------------------

namespace {

constexpr u32 kResolverFrame = 120;
constexpr u32 kPassCeiling = 1;
constexpr u32 kPassFloor = 2;
constexpr u32 kPassRightWall = 4;
constexpr u32 kPassLeftWall = 8;
constexpr u32 kLedgeAhead = 0x01000000;
constexpr u32 kLedgeBehind = 0x02000000;

// The walls at the ends of the ECB top: a wall line crossing the segment
// from the top point to a side point, other than the ceiling's own
// neighbour, gets the corner correction. Phase K is the first (0) or the
// second (1) ceiling phase, with its own two local words.
template <u32 K>
void ceiling_corners(Cpu& cpu, u32 c) {
  constexpr u32 kFn = at::mpColl_80046904;
  rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  const u32 left_word = sp + (K == 0 ? 28 : 20);
  const u32 right_word = sp + (K == 0 ? 24 : 16);
  const auto segment = [&](u32 side) {
    const f64 x = f32_at(cpu, c + cd::position);
    const f64 y = f32_at(cpu, c + cd::position + 4);
    set_fpr(r, 1, ppc::fadds(x, f32_at(cpu, c + cd::ecb + pt::top + pt::x)));
    set_fpr(r, 2, ppc::fadds(y, f32_at(cpu, c + cd::ecb + pt::top + pt::y)));
    set_fpr(r, 3, ppc::fadds(x, f32_at(cpu, c + cd::ecb + side + pt::x)));
    set_fpr(r, 4, ppc::fadds(y, f32_at(cpu, c + cd::ecb + side + pt::y)));
  };
  const auto query = [&](u32 word) {
    set_args(cpu, {0, word, 0, 0, rt::read32(cpu, c + cd::query_joint_a), rt::read32(cpu, c + cd::query_joint_b)});
  };
  const u32 next = call_args<kFn, at::mpLineNextNonCeiling, K>(cpu, rt::read32(cpu, c + cd::ceiling));
  segment(pt::right);
  query(left_word);
  call_guest_at_bl_or_last<kFn, at::mpCheckLeftWall, K>(cpu);
  if (r.gpr[3] != 0 && rt::read32(cpu, left_word) != next) call_args<kFn, at::mpColl_800439FC, K>(cpu, c);
  const u32 prev = call_args<kFn, at::mpLinePrevNonCeiling, K>(cpu, rt::read32(cpu, c + cd::ceiling));
  segment(pt::left);
  query(right_word);
  call_guest_at_bl_or_last<kFn, at::mpCheckRightWall, K>(cpu);
  if (r.gpr[3] != 0 && rt::read32(cpu, right_word) != prev) call_args<kFn, at::mpColl_80043ADC, K>(cpu, c);
}

// A ceiling phase: the ceiling met, the object is moved under it and the
// corners are corrected; f29 = the y reached.
template <u32 K>
void ceiling_phase(Cpu& cpu, u32 c) {
  rt::Regs& r = cpu.regs;
  if (call_args<at::mpColl_80046904, at::mpColl_80044AD8_Ceiling, K>(cpu, c, r.gpr[23]) == 0) return;
  call_args<at::mpColl_80046904, at::mpColl_80044C74_Ceiling, K>(cpu, c);
  ceiling_corners<K>(cpu, c);
  r.gpr[30] |= kPassCeiling;
  set_fpr(r, 29, f32_at(cpu, c + cd::position + 4));
}

// The side walls beside the floor: phase K is the keep-floor (0) or the
// landing (1) branch, each with its local word.
template <u32 K>
void floor_corners(Cpu& cpu, u32 c, u32 refit) {
  constexpr u32 kFn = at::mpColl_80046904;
  const u32 word = cpu.regs.gpr[1] + (K == 0 ? 36 : 32);
  if (call_args<kFn, at::mpColl_80043BBC, K>(cpu, c, word) != 0)
    call_args<kFn, at::mpColl_80043C6C, K>(cpu, c, rt::read32(cpu, word), refit);
  if (call_args<kFn, at::mpColl_80043E90, K>(cpu, c, word) != 0)
    call_args<kFn, at::mpColl_80043F40, K>(cpu, c, rt::read32(cpu, word), refit);
}

// One round of the wall phase (K: the first or the repeated one); f29 and
// f30 = the x reached after the left and the right wall.
template <u32 K>
void wall_phase(Cpu& cpu, u32 c) {
  constexpr u32 kFn = at::mpColl_80046904;
  rt::Regs& r = cpu.regs;
  if (call_args<kFn, at::mpColl_80045B74_LeftWall, K>(cpu, c) != 0) {
    if (call_args<kFn, at::mpColl_80046224_LeftWall, K>(cpu, c) != 0) {
      r.gpr[23] |= 1;
      r.gpr[30] |= kPassLeftWall;
    }
    set_fpr(r, 29, f32_at(cpu, c + cd::position));
  }
  if (call_args<kFn, at::mpColl_80044E10_RightWall, K>(cpu, c) != 0) {
    if (call_args<kFn, at::mpColl_800454A4_RightWall, K>(cpu, c) != 0) {
      r.gpr[23] |= 2;
      r.gpr[30] |= kPassRightWall;
    }
    set_fpr(r, 30, f32_at(cpu, c + cd::position));
  }
}

}  // namespace

void env_clear(Cpu& cpu, u32 c, u32 bits) {
  rt::write32(cpu, c + cd::env_flags, rt::read32(cpu, c + cd::env_flags) & ~bits);
}

namespace {

// A ledge search through Search into the record's ledge word; found, the
// env bit is set (the guest writes the word twice).
template <u32 Search>
void ledge_search(Cpu& cpu, u32 c, u32 word, u32 bit_found) {
  if (call_args<at::mpColl_80046904, Search>(cpu, c, c + word) == 0) return;
  set_flags(cpu, c + cd::env_flags, bit_found);
  set_flags(cpu, c + cd::env_flags, bit_found);
}

}  // namespace

void mpColl_80046904(Cpu& cpu) {
  constexpr u32 kFn = at::mpColl_80046904;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, kResolverFrame);
  save_fpr(cpu, 31, 112);
  save_fpr(cpu, 30, 104);
  save_fpr(cpu, 29, 96);
  save_gprs(cpu, 21, 52);
  r.gpr[26] = r.gpr[3];
  r.gpr[27] = r.gpr[4];
  r.gpr[24] = r.gpr[4] & 1;
  r.gpr[25] = r.gpr[4] & 2;
  r.gpr[22] = 0;
  r.gpr[23] = 0;
  r.gpr[28] = 0;
  r.gpr[30] = 0;
  const u32 c = r.gpr[26];
  const auto k = [&] { return f32_at(cpu, at::mpColl_sign_fold); };
  set_fpr(r, 31, k());
  // Passes until two in a row touch the same surfaces and the squeezed state
  // stays as it was.
  for (;;) {
    set_fpr(r, 30, k());
    r.gpr[29] = r.gpr[30];
    r.gpr[31] = bit(cpu, c + cd::state_bits, cd::saved_ecb_pending_bit) ? 1 : 0;
    r.fpr[29] = r.fpr[30];
    r.gpr[30] = 0;
    wall_phase<0>(cpu, c);
    wall_phase<1>(cpu, c);
    if ((r.gpr[30] & (kPassLeftWall | kPassRightWall)) == (kPassLeftWall | kPassRightWall)) {
      r.gpr[3] = c;
      r.gpr[4] = 1;
      r.fpr[1].ps0 = r.fpr[30].ps0;
      r.fpr[2].ps0 = r.fpr[29].ps0;
      call_guest_at_bl<kFn, at::mpCollSqueezeHorizontal>(cpu);
    }
    set_fpr(r, 29, k());
    r.fpr[30] = r.fpr[29];
    ceiling_phase<0>(cpu, c);
    const u32 filter = r.gpr[25] != 0 ? rt::read32(cpu, at::mpColl_804D64A0) : 0;
    const u32 filter_arg = r.gpr[25] != 0 ? rt::read32(cpu, at::mpColl_804D64A4) : 0;
    if (call_args<kFn, at::mpColl_80044628_Floor>(cpu, c, filter, filter_arg, r.gpr[23]) != 0) {
      if (r.gpr[24] != 0) {
        if (call_args<kFn, at::mpColl_80044948_Floor>(cpu, c) != 0) floor_corners<0>(cpu, c, 0);
      } else {
        r.gpr[21] = fcmp_greater(r, f32_at(cpu, c + cd::ecb + pt::bottom + pt::y), r.fpr[31].ps0) ? 1 : 0;
        const u32 refit = (r.gpr[21] == 1 && (r.gpr[30] & kPassCeiling) == 0) ? 1 : 0;
        call_args<kFn, at::mpColl_80044838_Floor>(cpu, c, refit);
        floor_corners<1>(cpu, c, refit);
        rt::write8(cpu, c + cd::state_bits, rt::read8(cpu, c + cd::state_bits) | 0x04);
        r.gpr[22] = 1;
      }
      set_fpr(r, 30, f32_at(cpu, c + cd::position + 4));
      r.gpr[30] |= kPassFloor;
      ceiling_phase<1>(cpu, c);
    }
    if ((r.gpr[30] & (kPassCeiling | kPassFloor)) == (kPassCeiling | kPassFloor)) {
      r.gpr[3] = c;
      r.gpr[4] = r.gpr[22] == 1 ? 0 : 1;
      r.fpr[1].ps0 = r.fpr[29].ps0;
      r.fpr[2].ps0 = r.fpr[30].ps0;
      call_guest_at_bl<kFn, at::mpCollSqueezeVertical>(cpu);
    }
    r.gpr[28] |= r.gpr[30];
    const u32 pending = bit(cpu, c + cd::state_bits, cd::saved_ecb_pending_bit) ? 1 : 0;
    if (pending == r.gpr[31] && r.gpr[30] == r.gpr[29]) break;
  }
  const u32 env = rt::read32(cpu, c + cd::env_flags);
  if (r.gpr[22] != 1 && (r.gpr[27] & 4) != 0 && (env & cd::env_second_floor) == 0 &&
      (env & cd::env_second_ceiling) == 0 &&
      fcmp_less(r, f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::substep_origin + 4))) {
    const i16 facing = i16(rt::read16(cpu, c + cd::facing));
    if (facing == 1 || facing == 0) ledge_search<at::mpColl_80044164>(cpu, c, cd::ledge_line_left, kLedgeAhead);
    const i16 again = i16(rt::read16(cpu, c + cd::facing));
    if (again == -1 || again == 0) ledge_search<at::mpColl_800443C4>(cpu, c, cd::ledge_line_right, kLedgeBehind);
  }
  if ((r.gpr[28] & kPassLeftWall) == 0) env_clear(cpu, c, kLeftWallContacts);
  if ((r.gpr[28] & kPassRightWall) == 0) env_clear(cpu, c, kRightWallContacts);
  r.gpr[3] = r.gpr[22];
  restore_fpr(cpu, 31, 112);
  restore_fpr(cpu, 30, 104);
  restore_fpr(cpu, 29, 96);
  restore_gprs(cpu, 21, 52);
  leave_frame(cpu, kResolverFrame);
  leave_block_port(cpu, entry_lr);
}

}  // namespace korv::game::tu::u_vantor_mp_mpcoll

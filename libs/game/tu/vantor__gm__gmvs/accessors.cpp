// The controller's and rules copy's accessors, setters and the game-mode
// predicates that the rest of the game calls.
#include "game/tu/vantor__gm__gmvs/fields.h"
#include "game/tu/vantor__gm__gmvs/ports.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

namespace {
// The guest returns integers in r3, so an accessor's result is whatever that register holds when
// the port ends. Ports that call something therefore set it after the last call.
inline void ret(Cpu& cpu, u32 v) { cpu.regs.gpr[3] = v; }
// Yields 0 or 1. Bit 15, for instance, is the lowest bit of the rules copy's second byte.
inline void ret_bit(Cpu& cpu, u32 n) { ret(cpu, rules_bit(cpu, n)); }
}  // namespace

// Returns the guest address of the live controller, not a copy: writes through it change the
// running match. The rules accessor below does the same.
void gmVs_GetSceneController(Cpu& cpu) { ret(cpu, kC); }
void gm_GetStartVantorRules(Cpu& cpu) { ret(cpu, kRules); }
// Sets no result of its own; the callee's r3 passes through to the caller.
void fn_8016AE60(Cpu& cpu) {
  rt::Frame frame = own_frame<at::fn_8016AE60>(cpu);
  call_from<at::fn_8016AE60, at::gm_1601_GetUnkData>(cpu);
}
// The item frequency and the self-destruct score are signed bytes (-1 turns
// items off; the score is 0, -1 or -2): the guest extends their sign.
void gm_8016AE80(Cpu& cpu) { ret(cpu, u32(i32(i8(byte_at(cpu, kRules + ms::rules::item_setting))))); }
// Floating-point results go in f1, with the stored single widened to a double.
void gm_8016AE94(Cpu& cpu) { set_fpr(cpu.regs, 1, single_at(cpu, kC + mc::mode_scale)); }
// A 64-bit result: high word in r3, low word in r4.
void gm_8016AEA4(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read32(cpu, kRules + ms::rules::item_kind_mask);
  cpu.regs.gpr[4] = rt::read32(cpu, kRules + ms::rules::item_kind_mask + 4);
}
void gm_8016AEB8(Cpu& cpu) { ret(cpu, rt::read32(cpu, kRules + ms::rules::item_word_28)); }
void gm_8016AEC8(Cpu& cpu) { ret(cpu, u32(i32(i8(byte_at(cpu, kRules + ms::rules::self_destruct_score))))); }
void gm_GetFrameCount(Cpu& cpu) { ret(cpu, rt::read32(cpu, kC + mc::frame_count)); }
void gm_8016AEEC(Cpu& cpu) { ret(cpu, rt::read32(cpu, kC + mc::clock_seconds)); }
void gm_8016AEFC(Cpu& cpu) { ret(cpu, rt::read16(cpu, kC + mc::clock_frames)); }
void gm_GetStKind(Cpu& cpu) { ret(cpu, rt::read16(cpu, kStageKind)); }
// The kind is the top three bits of the first rules byte, so 0x20 to 0x3F give kind 1 and 0x40 to
// 0x5F give kind 2.
void gm_8016B094(Cpu& cpu) { ret(cpu, match_kind(cpu) == 1 ? 1 : 0); }
void gm_8016B0B4(Cpu& cpu) { ret(cpu, match_kind(cpu) == 2 ? 1 : 0); }
void gm_8016B0D4(Cpu& cpu) { ret_bit(cpu, 15); }
void gm_8016B0E8(Cpu& cpu) { ret_bit(cpu, 34); }
void gm_8016B0FC(Cpu& cpu) { ret_bit(cpu, 19); }
// The clock's direction: fn_8016CD98 counts the seconds up when this bit is set and down when it
// is clear.
void gm_8016B110(Cpu& cpu) { ret_bit(cpu, 7); }
void gm_8016B124(Cpu& cpu) { ret_bit(cpu, 17); }
void fn_8016B138(Cpu& cpu) { set_byte(cpu, kTeamMode, 0); }
// Not the exact opposite of the next port: a team byte other than 0 or 1 makes both return 0.
void gm_8016B14C(Cpu& cpu) { ret(cpu, byte_at(cpu, kTeamMode) == 0 ? 1 : 0); }
void gm_8016B168(Cpu& cpu) { ret(cpu, byte_at(cpu, kTeamMode) == 1 ? 1 : 0); }
void gm_8016B184(Cpu& cpu) { ret(cpu, byte_at(cpu, kC + mc::goal_mode) == 1 ? 1 : 0); }
void gm_8016B1A8(Cpu& cpu) { ret(cpu, byte_at(cpu, kGoalKind) == 1 ? 1 : 0); }
void gm_8016B1C4(Cpu& cpu) { ret_bit(cpu, 42); }
void gm_8016B1D8(Cpu& cpu) { ret_bit(cpu, 43); }
void gm_8016B1EC(Cpu& cpu) { ret(cpu, byte_at(cpu, kC + mc::state) == 0 ? 1 : 0); }
// Returns 1 when there is no time limit or when bit 6 is clear, the bit without which fn_8016CD98
// leaves the clock standing.
void gm_8016B204(Cpu& cpu) {
  if (rt::read32(cpu, kTimeLimit) == 0) return ret(cpu, 1);
  ret(cpu, rules_bit(cpu, 6) ? 0 : 1);
}
void gm_8016B238(Cpu& cpu) { ret(cpu, byte_at(cpu, kRules + 0x06)); }
void gm_8016B248(Cpu& cpu) { set_fpr(cpu.regs, 1, single_at(cpu, kRules + ms::rules::damage_ratio)); }
// The index in r3 selects the cue record without a range check.
void gm_8016B258(Cpu& cpu) {
  ret(cpu, (byte_at(cpu, cue(cpu.regs.gpr[3]) + mc::cue::cue_flags) & mc::cue::kBit105) != 0 ? 1 : 0);
}
void gm_8016B328(Cpu& cpu) { set_byte(cpu, kC + mc::forced_end, 1); }
// Stored plus one, so an argument of 0 stays distinct from a cleared field. Only the low byte is
// kept: 255 would be stored as 0. The next two ports do the same with full words.
void gm_8016B33C(Cpu& cpu) { set_byte(cpu, kC + mc::variant_b, cpu.regs.gpr[3] + 1); }
void gm_8016B350(Cpu& cpu) { rt::write32(cpu, kC + mc::end_id_a, cpu.regs.gpr[3] + 1); }
void gm_8016B364(Cpu& cpu) { rt::write32(cpu, kC + mc::end_id_b, cpu.regs.gpr[3] + 1); }
void gm_8016B378(Cpu& cpu) { set_byte(cpu, kC + mc::end_value_c, cpu.regs.gpr[3]); }
void fn_8016B388(Cpu& cpu) { rt::write16(cpu, cue(cpu.regs.gpr[3]) + mc::cue::cue_value, u16(cpu.regs.gpr[4])); }
// The mode is a byte result, so the upper bits of r3 are masked off before the comparison.
void gm_8016B3A0(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_8016B3A0>(cpu);
  const u32 m = call_from<at::gm_8016B3A0, at::gm_GetCurrentGameMode>(cpu) & 0xFF;
  ret(cpu, m == 16 ? 1 : 0);
}
void gm_8016B3D8(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_8016B3D8>(cpu);
  const u32 m = call_from<at::gm_8016B3D8, at::gm_GetCurrentGameMode>(cpu) & 0xFF;
  ret(cpu, mode_3_to_5(m) ? 1 : 0);
}
// Tests the mode against the mask in fields.h: modes 3 to 5 have their bits set, mode 6 does not,
// and modes from 44 up fail before the shift.
void gm_IsCurrently1PMode_inline(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_IsCurrently1PMode_inline>(cpu);
  const u32 m = call_from<at::gm_IsCurrently1PMode_inline, at::gm_GetCurrentGameMode>(cpu) & 0xFF;
  ret(cpu, single_player_mode(m) ? 1 : 0);
}
// Same question as the port above, but the answer is gm_Is1PMode's, left untouched in r3.
void gm_IsCurrently1PMode(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_IsCurrently1PMode>(cpu);
  constexpr u32 self = at::gm_IsCurrently1PMode;
  const u32 m = call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF;
  call_from<self, at::gm_Is1PMode>(cpu, {m});
}
// Counts the slots whose type is not kEmptySlot, asking for all six. With two empty slots the
// result is 4.
void gm_8016B558(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_8016B558>(cpu);
  u32 n = 0;
  for (u32 i = 0; i < kSlots; ++i)
    if (call_from<at::gm_8016B558, at::Player_GetPlayerSlotType>(cpu, {i}) != kEmptySlot) ++n;
  ret(cpu, n);
}
// Reads the counter that fn_8016B738 adds to.
void fn_8016B728(Cpu& cpu) { ret(cpu, byte_at(cpu, kC + mc::counter_c)); }
void gm_8016B774(Cpu& cpu) { ret(cpu, kResult); }
void fn_8016C7D0(Cpu& cpu) {
  rt::Frame frame = own_frame<at::fn_8016C7D0>(cpu);
  call_from<at::fn_8016C7D0, at::fn_80171DC4>(cpu);
}

}  // namespace korv::game::tu::u_vantor_gm_gmvs

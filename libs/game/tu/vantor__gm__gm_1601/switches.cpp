// The item and stage switch bits and the handicap ratios.
#include "game/shared/code_address.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gm_1601/addresses.h"
#include "game/tu/vantor__gm__gm_1601/item_stage_switches.h"
#include "game/tu/vantor__gm__gm_1601/ports.h"
#include "game/tu/vantor__gm__gm_1601/register_values.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

// Reads and writes the option bits of the preferences block and turns a small index into a ratio.
// The functions take their arguments from r3 and r4 and leave results in r3 or f1. Item bits live
// in a 64-bit word and are tested with a mask from bit64_of; stage bits live in a 32-bit word and
// use shift_mask. The stage functions count switch positions, which the halfword table at
// lbl_803B7808 turns into stage kinds for the unlock test.
void gm_8016403C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 n = cpu.regs.gpr[3] & 0xFF;
  const u64 v = rt::read64(cpu, game_prefs<at::gm_8016403C>(cpu) + kItemSwitch);
  cpu.regs.gpr[3] = (v & bit64_of<at::gm_8016403C>(cpu, n)) != 0 ? 1 : 0;
}
// Sets or clears each item kind that an item switch entry names.
void fn_801640B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  constexpr u32 self = at::fn_801640B0;
  const u32 mask = cpu.regs.gpr[3];
  const u32 prefs = game_prefs<self>(cpu);
  for (u32 i = 0; i < kItemSwitchEntries; ++i) {
    const u32 kind = rt::read8(cpu, at::lbl_803B7844 + i);
    if (kind == kNoItemKind) continue;
    const u64 v = rt::read64(cpu, prefs + kItemSwitch);
    // The entry number picks the switch bit to test, but the kind from the table picks the mask
    // bit to change: if entry 3 names kind 7, switch bit 3 decides mask bit 7. Mask bits that no
    // entry names keep the caller's value.
    if ((v & bit64_of<self, 0>(cpu, i)) != 0) {
      const u64 w = rt::read64(cpu, mask);
      rt::write64(cpu, mask, w | bit64_of<self, 1>(cpu, kind));
    } else {
      const u64 w = rt::read64(cpu, mask);
      rt::write64(cpu, mask, w & ~bit64_of<self, 2>(cpu, kind));
    }
  }
}
// The step is 8 bytes although one ratio takes 4, so index 2 reads at kAttackRatio + 16.
void fn_8016419C(Cpu& cpu) { set_f1(cpu, f32_at(cpu, kAttackRatio + 8 * (cpu.regs.gpr[3] & 0xFF))); }
void fn_801641B4(Cpu& cpu) { set_f1(cpu, f32_at(cpu, kDefenseRatio + 8 * (cpu.regs.gpr[3] & 0xFF))); }
void gm_801641CC(Cpu& cpu) { cpu.regs.gpr[3] = rt::read16(cpu, at::lbl_803B7808 + 2 * (cpu.regs.gpr[3] & 0xFF)); }
void gm_801641E4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 m = shift_mask(cpu.regs.gpr[3]);
  const bool on = (cpu.regs.gpr[4] & 0xFF) != 0;
  const u32 word = game_prefs<at::gm_801641E4>(cpu) + kStageSwitch;
  const u32 w = rt::read32(cpu, word);
  rt::write32(cpu, word, on ? w | m : w & ~m);
}
void gm_IsStageUnlocked(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 m = shift_mask(cpu.regs.gpr[3] & 0xFFFF);
  cpu.regs.gpr[3] = (rt::read32(cpu, game_prefs<at::gm_IsStageUnlocked>(cpu) + kStageSwitch) & m) != 0 ? 1 : 0;
}
void fn_801642A0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 count = 0;
  for (u32 i = 0; i < kStageSwitchPositions; ++i)
    count += (rt::read32(cpu, game_prefs<at::fn_801642A0>(cpu) + kStageSwitch) >> i) & 1;
  // One set bit or none gives 1: 0b0100 answers 1, 0b0101 answers 0.
  cpu.regs.gpr[3] = count < 2 ? 1 : 0;
}
// Whether a stage switch position may be chosen: its stage unlocked and,
// while the stage switch option is on, its bit set.
void gm_80164330(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  constexpr u32 self = at::gm_80164330;
  const u32 n = cpu.regs.gpr[3];
  const u32 stkind = rt::read16(cpu, at::lbl_803B7808 + 2 * (n & 0xFF));
  // The unlock test answers 1 for a stage without an unlock index, so such stages pass here.
  if (call_from<self, at::gm_80164430>(cpu, {stkind}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // With the option off the switch bits are not looked at, and being unlocked is enough.
  if (call_from<self, at::gmMainLib_8015EE44>(cpu) == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  bool any = false;
  for (u32 i = 0; i < kStageSwitchPositions; ++i)
    if ((rt::read32(cpu, game_prefs<self, 0>(cpu) + kStageSwitch) >> i & 1) != 0) any = true;
  if (!any) {
    constexpr u32 kReportSite = 0;
    const u32 ret = return_after_bl<self, at::OSReport, kReportSite>(cpu);
    cpu.regs.gpr[3] = gpr_before_call(cpu, self, ret, 3);
    // The report takes variable arguments, and the PowerPC convention has the caller say in a
    // condition bit whether floats are passed.
    clear_float_args_flag(cpu);
    rt::call_guest(cpu, at::OSReport, ret);
  }
  // An empty switch is only reported; this test still decides the result.
  cpu.regs.gpr[3] = (rt::read32(cpu, game_prefs<self, 1>(cpu) + kStageSwitch) & shift_mask(n)) != 0 ? 1 : 0;
}
void fn_801653E8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr f64 kTenth = 0.10000000149011612;
  // The factor is the single-precision 0.1 widened, and fmuls rounds the product back to single:
  // 15 gives 1.5.
  set_f1(cpu, ppc::fmuls(kTenth, int_to_float<at::fn_801653E8>(cpu, 0, cpu.regs.gpr[3] & 0xFF, false)));
}

}  // namespace korv::game::tu::u_vantor_gm_gm_1601

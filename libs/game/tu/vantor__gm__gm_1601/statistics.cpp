// Play statistics and totals of the save block.
#include "game/tu/vantor__gm__gm_1601/common.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

// Adds a finished versus match to the fighter and name records; r3 stays as
// the name pass leaves it.
void gm_801623A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = cpu.regs.gpr[3];
  call_from<at::gm_801623A4, at::fn_80162068>(cpu, {record});
  call_from<at::gm_801623A4, at::fn_80162170>(cpu, {record});
}

void gm_801623D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = rt::read32(cpu, call_from<at::gm_801623D8, at::gmMainLib_8015CCF0>(cpu));
}
// Stores a new balance; the running totals never fall below it.
void gm_801623FC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 v = cpu.regs.gpr[3];
  const u32 balance = call_from<at::gm_801623FC, at::gmMainLib_8015CCF0>(cpu);
  const u32 total = call_from<at::gm_801623FC, at::gmMainLib_8015CCFC>(cpu);
  const u32 totals = call_from<at::gm_801623FC, at::gmMainLib_8015EDBC>(cpu);
  raise32(cpu, total, v);
  raise32(cpu, totals + kTotalsBalance, v);
  rt::write32(cpu, balance, v < kBalanceLimit ? v : kBalanceLimit);
}
void gm_8016247C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  constexpr u32 self = at::gm_8016247C;
  const u32 v = cpu.regs.gpr[3];
  const u32 old = rt::read32(cpu, call_from<self, at::gmMainLib_8015CCF0, 0>(cpu));
  u32 total = call_from<self, at::gmMainLib_8015CCFC, 0>(cpu);
  u32 totals = call_from<self, at::gmMainLib_8015EDBC, 0>(cpu);
  add32(cpu, total, v);
  add32(cpu, totals + kTotalsBalance, v);
  const u32 sum = old + v;
  const u32 next = sum < kBalanceLimit ? sum : kBalanceLimit;
  const u32 balance = call_from<self, at::gmMainLib_8015CCF0, 1>(cpu);
  total = call_from<self, at::gmMainLib_8015CCFC, 1>(cpu);
  totals = call_from<self, at::gmMainLib_8015EDBC, 1>(cpu);
  raise32(cpu, total, next);
  raise32(cpu, totals + kTotalsBalance, next);
  rt::write32(cpu, balance, next);
  cpu.regs.gpr[3] = next;
}
// One more match for the character, in its record and in the totals.
void gm_80162574(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 self = at::gm_80162574;
  const u32 kind = cpu.regs.gpr[3] & 0xFF;
  if (is_reset_end(cpu.regs.gpr[4])) return;
  u32 s = call_from<self, at::gm_CKindToSelKind, 0>(cpu, {kind}) & 0xFF;
  increment16_saturating(cpu, call_from<self, at::gmMainLib_8015CFB4>(cpu, {s}));
  const u32 totals = call_from<self, at::gmMainLib_8015EDBC>(cpu);
  s = call_from<self, at::gm_CKindToSelKind, 1>(cpu, {kind}) & 0xFF;
  increment16_saturating(cpu, totals + kTotalsFighterMatches + 2 * s);
}
void gm_SetupHumanResultsScreen(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 self = at::gm_SetupHumanResultsScreen;
  const u32 rule = cpu.regs.gpr[3] & 0xFF;
  if (is_reset_end(cpu.regs.gpr[4])) {
    add32(cpu, counter_of<at::gmMainLib_GetMatchResetCounter>(cpu), 1);
    return;
  }
  u32 counter = 0;
  if ((call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF) == kStaminaMode) {
    counter = counter_of<at::gmMainLib_GetStaminaMatchTotal>(cpu);
  } else {
    switch (rule) {
      case 0: counter = counter_of<at::gmMainLib_GetTimeMatchTotal>(cpu); break;
      case 1: counter = counter_of<at::gmMainLib_GetStockMatchTotal>(cpu); break;
      case kCoinRule:
        counter = counter_of<at::gmMainLib_GetCoinMatchTotal>(cpu);
        add32(cpu, call_from<self, at::gmMainLib_8015EDBC, 0>(cpu) + kTotalsCoinMatches, 1);
        break;
      case 3: counter = counter_of<at::gmMainLib_GetBonusMatchTotal>(cpu); break;
      // The callers pass only rules 0 to 3; the guest code would add to
      // address 0, so another rule counts nowhere.
      default: break;
    }
  }
  if (counter != 0) add32(cpu, counter, 1);
  add32(cpu, counter_of<at::gmMainLib_8015ED98>(cpu), 1);
  add32(cpu, counter_of<at::gmMainLib_8015EDB0>(cpu), 1);
  add32(cpu, call_from<self, at::gmMainLib_8015EDBC, 1>(cpu), 1);
}
void gm_GetVsPlayMatchTotal(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  constexpr u32 self = at::gm_GetVsPlayMatchTotal;
  u32 sum = rt::read32(cpu, call_from<self, at::gmMainLib_GetStaminaMatchTotal>(cpu));
  sum += rt::read32(cpu, call_from<self, at::gmMainLib_GetBonusMatchTotal>(cpu));
  sum += rt::read32(cpu, call_from<self, at::gmMainLib_GetCoinMatchTotal>(cpu));
  sum += rt::read32(cpu, call_from<self, at::gmMainLib_GetStockMatchTotal>(cpu));
  sum += rt::read32(cpu, call_from<self, at::gmMainLib_GetTimeMatchTotal>(cpu));
  cpu.regs.gpr[3] = sum;
}
// Counts the human players of a match result and adds them to the total.
void gm_80162800(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = cpu.regs.gpr[3];
  const u32 contestants = call_from<at::gm_80162800, at::gmMainLib_GetVsPlayContestants>(cpu);
  u32 n = 0;
  for (u32 i = 0; i < kResultSlots; ++i)
    if (rt::read8(cpu, record + kResultPlayers + kResultPlayerSize * i) == 0) ++n;
  add32(cpu, contestants, n);
  cpu.regs.gpr[3] = n;
}
void gm_SetupResultsScreenPlayTime(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 self = at::gm_SetupResultsScreenPlayTime;
  const u32 seconds = cpu.regs.gpr[3];
  const u32 product = seconds * cpu.regs.gpr[4];
  add32(cpu, call_from<self, at::gmMainLib_GetVsPlayTime>(cpu), seconds);
  add32(cpu, call_from<self, at::gmMainLib_GetCombinedVSPlayTime>(cpu), product);
  add32(cpu, call_from<self, at::gmMainLib_8015ED98>(cpu) + kPlayerSeconds, product);
}
void gm_80162968(Cpu& cpu) { add_to_total<at::gm_80162968, at::gmMainLib_GetSingleplayerTime>(cpu); }
void gm_801629B4(Cpu& cpu) { add_to_total<at::gm_801629B4, at::gmMainLib_8015CD80>(cpu); }
void gm_GetPlayTime(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 vs = rt::read32(cpu, call_from<at::gm_GetPlayTime, at::gmMainLib_GetVsPlayTime>(cpu));
  cpu.regs.gpr[3] = vs + rt::read32(cpu, call_from<at::gm_GetPlayTime, at::gmMainLib_GetSingleplayerTime>(cpu));
}
void gm_80162A4C(Cpu& cpu) { add_to_total<at::gm_80162A4C, at::gmMainLib_GetTotalDamage>(cpu); }
void gm_80162A98(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 k = cpu.regs.gpr[3];
  add32(cpu, call_from<at::gm_80162A98, at::gmMainLib_GetKOTotal>(cpu), k);
  add_through_three_fetches<at::gmMainLib_8015EDBC>(cpu, kTotalsKnockOuts, k);
  add_through_three_fetches<at::gmMainLib_8015EDC8>(cpu, 0, k);
}
void gm_RecordSelfDestructs(Cpu& cpu) { add_to_total<at::gm_RecordSelfDestructs, at::gmMainLib_GetSelfDestructTotal>(cpu); }
void gm_IncrementPowerCount(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  add32(cpu, call_from<at::gm_IncrementPowerCount, at::gmMainLib_GetPowerCount>(cpu), 1);
}

}  // namespace korv::game::tu::u_vantor_gm_gm_1601

// Whether and how a match ends (time, last standing, teams, the stage, a
// forced end), the stock steal between team mates and the single-player
// goal predicates.
#include "game/tu/vantor__gm__gmvs/fields.h"
#include "game/tu/vantor__gm__gmvs/ports.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

namespace {
// Decides each frame whether the match is over and returns the reason in r3, with 0 meaning it
// goes on. gm_GetMatchOutcome is the entry: it repeats a stored reason, then tries the forced end,
// the clock, the free-for-all or team rules, and last the stage. Its callers store the result in
// end_reason, which makes a decision stick. fn_8016B918 stands apart and moves stocks between team
// mates, while the small predicates answer 0 or 1 from the goal settings and slot states.
constexpr u32 kTeams = 5;
// Marks a team without players. It must differ from 0, which is the total of a team that has lost
// all its stocks.
constexpr u32 kNoTotal = 0xFFFF;

// The single-player goal: the opponent queue is finished and its flag_20
// is clear.
template <u32 Self>
bool goal_reached(Cpu& cpu) {
  return byte_at(cpu, kC + mc::goal_mode) == 1 && call_from<Self, at::fn_8016A1E4>(cpu) != 0 &&
         call_from<Self, at::fn_801693A8>(cpu) == 0;
}
}  // namespace

void gm_8016B014(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_8016B014>(cpu);
  constexpr u32 self = at::gm_8016B014;
  cpu.regs.gpr[3] = 0;
  if (rules_bit(cpu, 34) == 0) return;
  if (call_from<self, at::gm_8016A1F8>(cpu) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Starts at 1 because slot 0 is not an opponent; a single nonzero state among the others makes
  // the answer 0.
  for (u32 i = 1; i < kSlots; ++i)
    if (call_from<self, at::Player_GetPlayerState>(cpu, {i}) != 0) {
      cpu.regs.gpr[3] = 0;
      return;
    }
  cpu.regs.gpr[3] = 1;
}

void fn_8016B4BC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (byte_at(cpu, kGoalKind) != 1) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 sp = cpu.regs.gpr[1];
  // The two words at sp + 8 and sp + 12 lie in this function's own 24-byte frame and receive the
  // results; only the first is tested, and 0 there means success.
  call_from<at::fn_8016B4BC, at::Ground_801C1DE4>(cpu, {sp + 8, sp + 12});
  cpu.regs.gpr[3] = rt::read32(cpu, sp + 8) == 0 ? 1 : 0;
}

void fn_8016B510(Cpu& cpu) {
  rt::Frame frame = own_frame<at::fn_8016B510>(cpu);
  if (byte_at(cpu, kGoalKind) != 2) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  cpu.regs.gpr[3] = call_from<at::fn_8016B510, at::Ground_801C1D98>(cpu) != 0 ? 1 : 0;
}

void fn_8016B918(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  constexpr u32 self = at::fn_8016B918;
  if (rules_bit(cpu, 33) == 0 || byte_at(cpu, kTeamMode) != 1) return;
  for (u32 i = 0; i < kSlots; ++i) {
    if (call_from<self, at::Player_GetPlayerSlotType, 0>(cpu, {i}) == kEmptySlot) continue;
    if (call_from<self, at::Player_GetEntity>(cpu, {i}) == 0) continue;
    if (call_from<self, at::Player_8003219C>(cpu, {i}) == 0) continue;
    if (call_from<self, at::Player_GetStocks, 0>(cpu, {i}) != 0) continue;
    const u32 p = call_from<self, at::Player_GetPadPort>(cpu, {i}) & 0xFF;
    if (!pause_press(cpu, p)) continue;
    const u32 t = call_from<self, at::Player_GetTeam, 0>(cpu, {i});
    // Stays kNoPort when no team mate can give a stock, and the slot is then passed over for this
    // frame.
    u32 donor = kNoPort;
    for (u32 j = 0; j < kSlots; ++j) {
      const u32 type = call_from<self, at::Player_GetPlayerSlotType, 1>(cpu, {j});
      if (j == i || type == kEmptySlot) continue;
      if (call_from<self, at::Player_GetTeam, 1>(cpu, {j}) != t) continue;
      // The lowest slot with at least two stocks gives one, so a team mate on its last stock is
      // never chosen. With stocks 1, 3 and 2 on the team mates in slot order, the one with 3 is
      // the donor.
      if (i32(call_from<self, at::Player_GetStocks, 1>(cpu, {j})) > 1) {
        donor = j;
        break;
      }
    }
    if (donor == kNoPort) continue;
    // A nonzero result puts the transfer off, so this has to come before either stock count is
    // changed.
    if (call_from<self, at::ifStock_802F7EFC>(cpu, {i, donor}) != 0) continue;
    call_from<self, at::Player_LoseStock>(cpu, {donor});
    const u32 stocks = call_from<self, at::Player_GetStocks, 2>(cpu, {i});
    call_from<self, at::Player_SetStocks>(cpu, {i, stocks + 1});
    call_from<self, at::gm_GetMatchEndPlayerScore>(cpu, {i});
    // The same call that ends a respawn countdown in frame_upkeep, made here at once and with 0 as
    // its second argument.
    call_from<self, at::fn_8016719C>(cpu, {i, 0});
  }
}

void gm_GetFFAOutcome(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_GetFFAOutcome>(cpu);
  constexpr u32 self = at::gm_GetFFAOutcome;
  cpu.regs.gpr[3] = 0;
  if (rules_bit(cpu, 34) != 0 && call_from<self, at::Player_GetP1Stock>(cpu) == 0) {
    cpu.regs.gpr[3] = er::kPlayerOneOut;
    return;
  }
  if (goal_reached<self>(cpu)) {
    cpu.regs.gpr[3] = er::kGoalReached;
    return;
  }
  // Last standing counts only outside the goal modes, with bit 41 clear, and in a match of kind 1
  // or under bit 34.
  const bool applies = byte_at(cpu, kC + mc::goal_mode) == 0 && rules_bit(cpu, 41) == 0 &&
                       (match_kind(cpu) == 1 || rules_bit(cpu, 34) != 0);
  if (!applies) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  i32 count = 0;
  i32 out = 0;
  for (u32 i = 0; i < kSlots; ++i) {
    if (call_from<self, at::Player_GetPlayerSlotType>(cpu, {i}) == kEmptySlot) continue;
    ++count;
    if (call_from<self, at::Player_GetStocks>(cpu, {i}) == 0) ++out;
  }
  // With four occupied slots, three at zero stocks give 3 >= 3 and end the match, while two give 2
  // >= 3 and do not. All four going out together also ends it, and a lone player satisfies 0 >= 0
  // at once.
  cpu.regs.gpr[3] = out >= count - 1 ? er::kLastStanding : 0;
}

void gm_GetTeamBattleOutcome(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  constexpr u32 self = at::gm_GetTeamBattleOutcome;
  if (rules_bit(cpu, 34) != 0) {
    if (call_from<self, at::Player_GetP1Stock>(cpu) == 0) {
      cpu.regs.gpr[3] = er::kPlayerOneOut;
      return;
    }
    if (goal_reached<self>(cpu)) {
      cpu.regs.gpr[3] = er::kGoalReached;
      return;
    }
    if (byte_at(cpu, kC + mc::goal_mode) == 0 && rules_bit(cpu, 41) == 0) {
      u32 n = 0;
      u32 sum = 0;
      for (u32 j = 0; j < kSlots; ++j) {
        // Flagged players, empty slots and slots without an entity do not count as opponents, nor
        // do members of slot 0's team.
        if (call_from<self, at::Player_GetFlagsBit1>(cpu, {j}) != 0) continue;
        if (call_from<self, at::Player_GetPlayerSlotType, 0>(cpu, {j}) == kEmptySlot) continue;
        if (call_from<self, at::Player_GetEntity>(cpu, {j}) == 0) continue;
        const u32 own = call_from<self, at::Player_GetTeam, 0>(cpu, {0});
        if (own == call_from<self, at::Player_GetTeam, 1>(cpu, {j})) continue;
        ++n;
        sum += call_from<self, at::Player_GetStocks, 0>(cpu, {j});
      }
      // The n test keeps a match without counted opponents from passing as won, since its sum is 0
      // too.
      if (n != 0 && sum == 0) {
        cpu.regs.gpr[3] = er::kTeamDecided;
        return;
      }
    }
  }
  if (byte_at(cpu, kC + mc::goal_mode) != 0 || match_kind(cpu) != 1) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 totals = cpu.regs.gpr[1] + 0x14;
  // Filling every byte with 0xFF makes each of the five 16-bit totals read as kNoTotal.
  call_from<self, at::memset>(cpu, {totals, 0xFFFFFFFF, 2 * kTeams});
  i32 teams = 0;
  for (u32 i = 0; i < kSlots; ++i) {
    if (call_from<self, at::Player_GetPlayerSlotType, 1>(cpu, {i}) == kEmptySlot) continue;
    const u32 t = call_from<self, at::Player_GetTeam, 2>(cpu, {i});
    const u16 h = rt::read16(cpu, totals + 2 * t);
    const u32 s = call_from<self, at::Player_GetStocks, 1>(cpu, {i});
    const u32 t2 = call_from<self, at::Player_GetTeam, 3>(cpu, {i});
    // The first player of a team replaces the marker and counts the team; later ones add to the
    // total. Adding to the marker itself would wrap and give a wrong sum.
    if (h == kNoTotal) {
      ++teams;
      rt::write16(cpu, totals + 2 * t2, u16(s));
    } else {
      rt::write16(cpu, totals + 2 * t2, u16(rt::read16(cpu, totals + 2 * t2) + s));
    }
  }
  i32 empty = 0;
  for (u32 t = 0; t < kTeams; ++t)
    if (rt::read16(cpu, totals + 2 * t) == 0) ++empty;
  // Totals of 0 and 3 give one empty team against 2 - 1, so the match is decided; 0, 3 and 1 give
  // one against 3 - 1, so it goes on. Teams without players still hold 0xFFFF and are not taken
  // for empty ones.
  cpu.regs.gpr[3] = empty >= teams - 1 ? er::kTeamDecided : 0;
}

void gm_GetMatchOutcome(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_GetMatchOutcome>(cpu);
  constexpr u32 self = at::gm_GetMatchOutcome;
  // Once a reason is stored it is returned unchanged, so a later frame cannot replace it with
  // another.
  if (byte_at(cpu, kC + mc::end_reason) != 0) {
    cpu.regs.gpr[3] = byte_at(cpu, kC + mc::end_reason);
    return;
  }
  if (byte_at(cpu, kC + mc::forced_end) == 1) {
    cpu.regs.gpr[3] = er::kForcedEnd;
    return;
  }
  cpu.regs.gpr[3] = 0;
  // Bit 40 switches off the clock, player and stage endings, but not a stored reason or a forced
  // end, which are tested above.
  if (rules_bit(cpu, 40) != 0) return;
  if (rules_bit(cpu, 6) != 0) {
    const u32 seconds = rt::read32(cpu, kC + mc::clock_seconds);
    const u32 frames = rt::read16(cpu, kC + mc::clock_frames);
    const bool up = rules_bit(cpu, 7) != 0;
    // Both directions compare for equality. With a limit of 120, a clock counting up ends at
    // second 120, frame 0; one counting down ends at second 0, frame 59.
    if (up ? (seconds == rt::read32(cpu, kTimeLimit) && frames == 0) : (seconds == 0 && frames == 59)) {
      cpu.regs.gpr[3] = er::kTimeUp;
      return;
    }
  }
  const u32 mode = byte_at(cpu, kTeamMode);
  if (mode == 0) {
    const u32 r = call_from<self, at::gm_GetFFAOutcome>(cpu);
    // The callee's reason is still in r3, so returning here passes it on.
    if (r != 0) return;
  }
  if (byte_at(cpu, kTeamMode) == 1) {
    const u32 r = call_from<self, at::gm_GetTeamBattleOutcome>(cpu);
    if (r != 0) return;
  }
  cpu.regs.gpr[3] = call_from<self, at::Ground_801C1D84>(cpu) != 0 ? er::kStageEnded : 0;
}

}  // namespace korv::game::tu::u_vantor_gm_gmvs

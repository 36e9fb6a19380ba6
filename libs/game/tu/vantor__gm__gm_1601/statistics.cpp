// Play statistics and totals of the save block.
#include <initializer_list>
#include <utility>

#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gm_1601/addresses.h"
#include "game/tu/vantor__gm__gm_1601/ports.h"
#include "game/tu/vantor__gm__gm_1601/result_record.h"
#include "game/tu/vantor__gm__gm_1601/save_totals.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

namespace versus_records {
constexpr u32 slot_knock_outs = 0x10;  // u16 per opponent slot
constexpr u32 slot_stats = 0x38;       // the u32 statistics that are added
// The knock-out counters before it take two bytes per SelKind, so 0x34 leaves room for SelKinds 0
// to 25.
constexpr u32 fighter_stats = 0x34;    // PlayStats in a PersistentFighterData
// The knock-out counters by opponent name come first, two bytes each, so 0xF0 leaves room for
// names 0 to 119.
constexpr u32 name_stats = 0xF0;       // PlayStats in a PersistentNameData
// Follows the PlayStats directly: its last word is at 0x40, so it ends at 0xF0 + 0x44.
constexpr u32 name_seconds = 0x134;    // u32 per SelKind in a PersistentNameData
constexpr u32 totals_damage = 0x10;    // u32 of the totals record
constexpr u32 kFramesPerSecond = 60;
constexpr u32 kHeld = 0xFFFF;
constexpr u32 kCoinMatch = 2;
// The guest's multiplier for the division by 60, left in r3 by the name pass
// when no slot takes part.
constexpr u32 kDivisorHigh = 0x88890000;
}  // namespace versus_records

namespace {
// The sum is made in 32 bits, so it can pass 0xFFFF without wrapping and is then held there: 65530
// + 10 stores 65535. The callers add 16-bit values or 1.
void add16_held(Cpu& cpu, u32 addr, u32 amount) {
  const u32 v = rt::read16(cpu, addr) + amount;
  rt::write16(cpu, addr, u16(v > versus_records::kHeld ? versus_records::kHeld : v));
}
// Adds entry words to PlayStats words, one pair after the other.
void add_words(Cpu& cpu, u32 stats, u32 entry, std::initializer_list<std::pair<u32, u32>> fields) {
  // These words wrap at 32 bits; they are not held like the 16-bit counters.
  for (const auto& [to, from] : fields) add32(cpu, stats + to, rt::read32(cpu, entry + from));
}
// `K` tells apart several calls to the same converter from one method. The result is cut to a byte
// before it is used as an index.
template <u32 Self, u32 K>
u32 selkind_of(Cpu& cpu, u32 entry) {
  return call_from<Self, at::gm_CKindToSelKind, K>(cpu, {rt::read8(cpu, entry + player_result::kind)}) & 0xFF;
}
}  // namespace

// One player's match statistics into one PlayStats.
void fn_80161C90(Cpu& cpu) {
  namespace vr = versus_records;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  constexpr u32 self = at::fn_80161C90;
  const u32 record = cpu.regs.gpr[3];
  const u32 i = cpu.regs.gpr[4];
  const u32 stats = cpu.regs.gpr[5];
  const u32 entry = slot_entry(record, i);
  // The PlayStats mixes 16-bit counters, which are held at 0xFFFF, with 32-bit sums. Both record
  // passes call this method, with the address of their own PlayStats in r5.
  add16_held(cpu, stats + 0x00, rt::read16(cpu, entry + player_result::self_destructs));
  add_words(cpu, stats, entry, {{0x04, 0x38}, {0x08, 0x3C}, {0x0C, 0x40}, {0x10, 0x44}, {0x14, 0x48}});
  // A best value, so it is raised instead of added.
  const u32 best = rt::read32(cpu, entry + 0x4C);
  if (best > rt::read16(cpu, stats + 0x18)) rt::write16(cpu, stats + 0x18, u16(best));
  // Counts the matches, one for each call.
  add16_held(cpu, stats + 0x1A, 1);
  // The results go to fn_80165548 in the opposite order to the one they are fetched in: the later
  // one is its second argument.
  const u32 b = call_from<self, at::fn_801654A0>(cpu, {record});
  const u32 a = call_from<self, at::fn_80165418>(cpu, {record});
  // The callee answers with a slot number, and the counter grows when that slot is this player's.
  if (call_from<self, at::fn_80165548>(cpu, {record, a, b}) == i) add16_held(cpu, stats + 0x1C, 1);
  if (call_from<self, at::fn_80161154>(cpu, {record}) == i) add16_held(cpu, stats + 0x1E, 1);
  // The division drops the rest for each match, so 3599 frames add 59 seconds.
  add32(cpu, stats + 0x20, rt::read32(cpu, record + result::match_frames) / vr::kFramesPerSecond);
  u32 present = 0;
  for (u32 j = 0; j < kFirstFourSlots; ++j)
    if (slot_in_match(cpu, record, j)) ++present;
  // Sums the number of players over the matches, this player included: three matches of four add
  // 12. The field is a word, yet it is held at 0xFFFF.
  const u32 players = rt::read32(cpu, stats + 0x24) + present;
  rt::write32(cpu, stats + 0x24, players > vr::kHeld ? vr::kHeld : players);
  add_words(cpu, stats, entry, {{0x28, 0x50}});
  // The same entry word also goes into the damage of the save-wide totals.
  add_through_three_fetches<self, at::gmMainLib_8015EDBC>(cpu, vr::totals_damage, rt::read32(cpu, entry + 0x50));
  add_words(cpu, stats, entry, {{0x2C, 0x54}, {0x30, 0x58}, {0x34, 0x5C}});
  // r3 must end as the last statistics word written. That is the one at 0x34, or the one at 0x40
  // after a coin match, the one mode that fills the three extra words.
  u32 last = stats + 0x34;
  if (rt::read8(cpu, record + result::match_mode) == vr::kCoinMatch) {
    add_words(cpu, stats, entry, {{0x38, 0x60}, {0x3C, 0x64}, {0x40, 0x68}});
    last = stats + 0x40;
  }
  cpu.regs.gpr[3] = rt::read32(cpu, last);
}
// The fighter pass: knock-outs per opponent fighter, then the statistics.
void fn_80162068(Cpu& cpu) {
  namespace vr = versus_records;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  constexpr u32 self = at::fn_80162068;
  const u32 record = cpu.regs.gpr[3];
  for (u32 i = 0; i < kFirstFourSlots; ++i) {
    if (!slot_in_match(cpu, record, i)) continue;
    const u32 entry = slot_entry(record, i);
    const u32 fighter = call_from<self, at::GetPersistentFighterData>(cpu, {selkind_of<self, 0>(cpu, entry)});
    // Two opponents of the same kind share one counter. It is read from memory anew for each, so
    // the second adds to what the first stored.
    for (u32 j = 0; j < kFirstFourSlots; ++j) {
      if (j == i || !slot_in_match(cpu, record, j)) continue;
      const u32 opponent = slot_entry(record, j);
      // The entry's knock-outs are listed by opponent slot, not by kind; the kind just picks the
      // counter that receives them.
      const u32 knock_outs = entry + vr::slot_knock_outs + 2 * j;
      // The counter is looked up by its kind, then the knock-outs are read.
      const u32 counter = fighter + 2 * selkind_of<self, 1>(cpu, opponent);
      u32 v = rt::read16(cpu, counter) + rt::read16(cpu, knock_outs);
      // The guest looks the counter up again before it adds for real.
      if (v <= vr::kHeld) {
        const u32 again = fighter + 2 * selkind_of<self, 2>(cpu, opponent);
        v = rt::read16(cpu, again) + rt::read16(cpu, knock_outs);
      } else {
        // The stored field has 16 bits, so a larger sum would wrap to a small number without this.
        v = vr::kHeld;
      }
      rt::write16(cpu, fighter + 2 * selkind_of<self, 3>(cpu, opponent), u16(v));
    }
    // Runs after the opponents, with the PlayStats inside the same fighter record.
    call_from<self, at::fn_80161C90>(cpu, {record, i, fighter + vr::fighter_stats});
  }
}
// The name pass: knock-outs per opponent name, play time, then the statistics.
void fn_80162170(Cpu& cpu) {
  namespace vr = versus_records;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  constexpr u32 self = at::fn_80162170;
  const u32 record = cpu.regs.gpr[3];
  // Stands in r3 until a slot in the match replaces it, either through a call or with its missing
  // name below.
  cpu.regs.gpr[3] = vr::kDivisorHigh;
  for (u32 i = 0; i < kFirstFourSlots; ++i) {
    if (!slot_in_match(cpu, record, i)) continue;
    const u32 entry = slot_entry(record, i);
    const u32 n = rt::read8(cpu, entry + player_result::name);
    if (n == kNoName) {
      // A slot without a name has no record to update, but r3 still changes. If it is the last
      // slot in the match, this is the value the caller sees.
      cpu.regs.gpr[3] = n;
      continue;
    }
    const u32 name = call_from<self, at::GetPersistentNameData>(cpu, {n});
    for (u32 j = 0; j < kFirstFourSlots; ++j) {
      if (j == i || !slot_in_match(cpu, record, j)) continue;
      const u32 m = rt::read8(cpu, slot_entry(record, j) + player_result::name);
      // Without a name the opponent has no counter in the record.
      if (m == kNoName) continue;
      // The record belongs to the player who scored and the index to the opponent: with names 3
      // and 8, record 3 grows at offset 16.
      add16_held(cpu, name + 2 * m, rt::read16(cpu, entry + vr::slot_knock_outs + 2 * j));
    }
    const u32 seconds = rt::read32(cpu, record + result::match_frames) / vr::kFramesPerSecond;
    // The value is dropped. The lookup and the read keep to the guest's three fetches, as in
    // add_through_three_fetches.
    rt::read32(cpu, name + vr::name_seconds + 4 * selkind_of<self, 0>(cpu, entry));
    const u32 played = rt::read32(cpu, name + vr::name_seconds + 4 * selkind_of<self, 1>(cpu, entry));
    // The time is kept for the character played under this name and wraps at 32 bits.
    rt::write32(cpu, name + vr::name_seconds + 4 * selkind_of<self, 2>(cpu, entry), played + seconds);
    call_from<self, at::fn_80161C90>(cpu, {record, i, name + vr::name_stats});
  }
}

// Adds a finished versus match to the fighter and name records; r3 stays as
// the name pass leaves it.
void gm_801623A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Kept in a local because the first pass changes r3 and the second needs the record again.
  const u32 record = cpu.regs.gpr[3];
  call_from<at::gm_801623A4, at::fn_80162068>(cpu, {record});
  call_from<at::gm_801623A4, at::fn_80162170>(cpu, {record});
}

// Returns the balance itself, read through the address that the accessor gives.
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
  // The totals are compared with the value before the limit is applied: 12000 raises both to 12000
  // while the balance is stored as 9999.
  raise32(cpu, total, v);
  raise32(cpu, totals + kTotalsBalance, v);
  rt::write32(cpu, balance, v < kBalanceLimit ? v : kBalanceLimit);
}
// Adds r3 to the balance and returns the new balance in r3.
void gm_8016247C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  constexpr u32 self = at::gm_8016247C;
  const u32 v = cpu.regs.gpr[3];
  const u32 old = rt::read32(cpu, call_from<self, at::gmMainLib_8015CCF0, 0>(cpu));
  u32 total = call_from<self, at::gmMainLib_8015CCFC, 0>(cpu);
  u32 totals = call_from<self, at::gmMainLib_8015EDBC, 0>(cpu);
  // The totals take the full amount even when the balance is cut: 9990 + 20 stores 9999, yet both
  // totals grow by 20.
  add32(cpu, total, v);
  add32(cpu, totals + kTotalsBalance, v);
  const u32 sum = old + v;
  const u32 next = sum < kBalanceLimit ? sum : kBalanceLimit;
  // The addresses are fetched again before the second round of updates, as separate calls.
  const u32 balance = call_from<self, at::gmMainLib_8015CCF0, 1>(cpu);
  total = call_from<self, at::gmMainLib_8015CCFC, 1>(cpu);
  totals = call_from<self, at::gmMainLib_8015EDBC, 1>(cpu);
  // After the addition a total could still be below the new balance, for instance if it started
  // lower; this lifts it to at least that value.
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
  // A match ended with code 7 or 8 does not count for the character.
  if (is_reset_end(cpu.regs.gpr[4])) return;
  u32 s = call_from<self, at::gm_CKindToSelKind, 0>(cpu, {kind}) & 0xFF;
  increment16_saturating(cpu, call_from<self, at::gmMainLib_8015CFB4>(cpu, {s}));
  const u32 totals = call_from<self, at::gmMainLib_8015EDBC>(cpu);
  // The kind is converted a second time for the totals; both counters are indexed by SelKind and
  // stay at 0xFFFF once full.
  s = call_from<self, at::gm_CKindToSelKind, 1>(cpu, {kind}) & 0xFF;
  increment16_saturating(cpu, totals + kTotalsFighterMatches + 2 * s);
}
// Counts one finished match, with the rule in r3 and the end code in r4.
void gm_SetupHumanResultsScreen(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 self = at::gm_SetupHumanResultsScreen;
  const u32 rule = cpu.regs.gpr[3] & 0xFF;
  // A reset match goes into the reset counter and none of the others, because the method returns
  // here.
  if (is_reset_end(cpu.regs.gpr[4])) {
    add32(cpu, counter_of<at::gmMainLib_GetMatchResetCounter>(cpu), 1);
    return;
  }
  u32 counter = 0;
  // The game mode is asked before the rule, so a stamina match is counted as such whatever its
  // rule says.
  if ((call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF) == kStaminaMode) {
    counter = counter_of<at::gmMainLib_GetStaminaMatchTotal>(cpu);
  } else {
    switch (rule) {
      case 0: counter = counter_of<at::gmMainLib_GetTimeMatchTotal>(cpu); break;
      case 1: counter = counter_of<at::gmMainLib_GetStockMatchTotal>(cpu); break;
      case kCoinRule:
        counter = counter_of<at::gmMainLib_GetCoinMatchTotal>(cpu);
        // Coin matches have a second counter inside the totals record.
        add32(cpu, call_from<self, at::gmMainLib_8015EDBC, 0>(cpu) + kTotalsCoinMatches, 1);
        break;
      case 3: counter = counter_of<at::gmMainLib_GetBonusMatchTotal>(cpu); break;
      // The callers pass only rules 0 to 3; the guest code would add to
      // address 0, so another rule counts nowhere.
      default: break;
    }
  }
  // 0 means that no counter was chosen, and it must not be used as an address.
  if (counter != 0) add32(cpu, counter, 1);
  // These three grow for a match under an unknown rule too, so they can exceed the sum of the
  // counters by rule.
  add32(cpu, counter_of<at::gmMainLib_8015ED98>(cpu), 1);
  add32(cpu, counter_of<at::gmMainLib_8015EDB0>(cpu), 1);
  add32(cpu, call_from<self, at::gmMainLib_8015EDBC, 1>(cpu), 1);
}
// Adds the five counters by kind of match; reset matches are not among them.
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
  // A first byte of 0 marks a human player. The number is also returned in r3.
  for (u32 i = 0; i < result::kSlots; ++i)
    if (rt::read8(cpu, record + result::players + result::kPlayerSize * i) == 0) ++n;
  add32(cpu, contestants, n);
  cpu.regs.gpr[3] = n;
}
void gm_SetupResultsScreenPlayTime(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 self = at::gm_SetupResultsScreenPlayTime;
  const u32 seconds = cpu.regs.gpr[3];
  // Multiplied before the first call, which replaces r3. With 120 seconds and 4 in r4, the match
  // time grows by 120 and the combined time by 480.
  const u32 product = seconds * cpu.regs.gpr[4];
  add32(cpu, call_from<self, at::gmMainLib_GetVsPlayTime>(cpu), seconds);
  add32(cpu, call_from<self, at::gmMainLib_GetCombinedVSPlayTime>(cpu), product);
  // The combined time is kept a second time, in the word after the counter that
  // gm_SetupHumanResultsScreen raises.
  add32(cpu, call_from<self, at::gmMainLib_8015ED98>(cpu) + kPlayerSeconds, product);
}
void gm_80162968(Cpu& cpu) { add_to_total<at::gm_80162968, at::gmMainLib_GetSingleplayerTime>(cpu); }
void gm_801629B4(Cpu& cpu) { add_to_total<at::gm_801629B4, at::gmMainLib_8015CD80>(cpu); }
// Uses the plain versus time and not the combined one, so a match counts once however many players
// it had.
void gm_GetPlayTime(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 vs = rt::read32(cpu, call_from<at::gm_GetPlayTime, at::gmMainLib_GetVsPlayTime>(cpu));
  cpu.regs.gpr[3] = vs + rt::read32(cpu, call_from<at::gm_GetPlayTime, at::gmMainLib_GetSingleplayerTime>(cpu));
}
void gm_80162A4C(Cpu& cpu) { add_to_total<at::gm_80162A4C, at::gmMainLib_GetTotalDamage>(cpu); }
// Adds the knock-outs in r3 to three separate totals, the last two through the repeated fetches.
void gm_80162A98(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 k = cpu.regs.gpr[3];
  add32(cpu, call_from<at::gm_80162A98, at::gmMainLib_GetKOTotal>(cpu), k);
  add_through_three_fetches<at::gm_80162A98, at::gmMainLib_8015EDBC>(cpu, kTotalsKnockOuts, k);
  add_through_three_fetches<at::gm_80162A98, at::gmMainLib_8015EDC8>(cpu, 0, k);
}
void gm_RecordSelfDestructs(Cpu& cpu) {
  add_to_total<at::gm_RecordSelfDestructs, at::gmMainLib_GetSelfDestructTotal>(cpu);
}
// Takes no amount: each call adds 1.
void gm_IncrementPowerCount(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  add32(cpu, call_from<at::gm_IncrementPowerCount, at::gmMainLib_GetPowerCount>(cpu), 1);
}

}  // namespace korv::game::tu::u_vantor_gm_gm_1601

// Match result records: ranking of slots and teams, queries and the
// tie-break merge.
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gm_1601/addresses.h"
#include "game/tu/vantor__gm__gm_1601/ports.h"
#include "game/tu/vantor__gm__gm_1601/register_values.h"
#include "game/tu/vantor__gm__gm_1601/result_record.h"
#include "game/tu/vantor__gm__gm_1601/save_totals.h"
#include "ppc/quantized.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

// The largest rank among the present teams, or among slots 0 to 3.
void fn_80161004(Cpu& cpu) {
  // Turns scores and keys into an order and answers questions about it. A rank is the number of
  // strictly greater scores, so tied entries share one; a placement starts from the rank and adds
  // one for each tied entry with a larger key. Teams go through the same two steps on sums of
  // their members' scores and keys. The lookups rely on those results, and gm_80166CCC later
  // rewrites the ranks of those who tied for first from a second match.
  const u32 record = cpu.regs.gpr[3];
  // Stays 0 when nobody is present or all are tied. Shared ranks leave gaps, so scores of 5, 3 and
  // 3 give a largest rank of 1, not 2.
  u32 largest = 0;
  if (rt::read8(cpu, record + result::team_match) == 1) {
    for (u32 t = 0; t < result::kTeams; ++t)
      if (team_present(cpu, record, t) && rt::read8(cpu, team_entry(record, t) + team_result::rank) > largest)
        largest = rt::read8(cpu, team_entry(record, t) + team_result::rank);
  } else {
    for (u32 i = 0; i < kFirstFourSlots; ++i)
      if (slot_in_match(cpu, record, i) && rt::read8(cpu, slot_entry(record, i) + player_result::rank) > largest)
        largest = rt::read8(cpu, slot_entry(record, i) + player_result::rank);
  }
  cpu.regs.gpr[3] = largest;
}

// The last player among slots 0 to 3: the largest rank, then the tie-break
// keys in turn, then the lower slot.
void fn_80161154(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = cpu.regs.gpr[3];
  const u32 largest = call_from<at::fn_80161154, at::fn_80161004>(cpu, {record});
  // Four bytes in this frame, one per slot, marking who is still in the running for last.
  const u32 flags = cpu.regs.gpr[1] + 12;
  const bool teams = rt::read8(cpu, record + result::team_match) == 1;
  // One past the last slot examined; it is also the result when no slot qualifies.
  constexpr u32 kNone = 4;
  u32 chosen = kNone;
  bool tie = false;
  for (u32 i = 0; i < kFirstFourSlots; ++i) {
    const u32 e = slot_entry(record, i);
    // In a team match each member carries the team's rank, so the whole last team qualifies.
    const u32 rank =
        teams ? rt::read8(cpu, team_entry(record, rt::read8(cpu, e + player_result::team)) + team_result::rank)
              : rt::read8(cpu, e + player_result::rank);
    const bool candidate = slot_in_match(cpu, record, i) && rank == largest;
    rt::write8(cpu, flags + i, candidate ? 1 : 0);
    if (!candidate) continue;
    // A team match goes to the keys even with one candidate, which then wins the first comparison
    // unopposed. Without teams the first candidate stands until a second one makes it a tie.
    if (teams || chosen == kNone) {
      tie = tie || teams;
      chosen = i;
    } else {
      tie = true;
    }
  }
  if (!tie) {
    cpu.regs.gpr[3] = chosen;
    return;
  }
  struct Key {
    u32 field;
    bool larger_is_last;
  };
  // Applied in order until one separates the candidates: fewer knock-outs, more falls, a smaller
  // word at 0x44, then a larger word at 0x50. If slots 1 and 3 both have 2 knock-outs but 4 and 5
  // falls, slot 3 is last.
  constexpr Key kKeys[] = {
      {player_result::knock_outs, false}, {player_result::falls, true}, {0x44, false}, {0x50, true}};
  for (const Key& key : kKeys) {
    const auto value = [&](u32 i) { return rt::read32(cpu, slot_entry(record, i) + key.field); };
    chosen = kNone;
    for (u32 i = 0; i < kFirstFourSlots; ++i) {
      if (rt::read8(cpu, flags + i) == 0) continue;
      // The comparison is strict, so on equal values the lower slot stays chosen, also when all
      // four keys are equal.
      if (chosen == kNone || (key.larger_is_last ? value(i) > value(chosen) : value(i) < value(chosen))) chosen = i;
    }
    tie = false;
    // Candidates that differ from the chosen one drop out, so the next key only compares those
    // still tied.
    for (u32 i = 0; i < kFirstFourSlots; ++i) {
      if (rt::read8(cpu, flags + i) == 0 || i == chosen) continue;
      if (value(i) == value(chosen))
        tie = true;
      else
        rt::write8(cpu, flags + i, 0);
    }
    if (!tie) break;
  }
  cpu.regs.gpr[3] = chosen;
}

void fn_80165418(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  // Slot 0 is also the answer when no one has placement 0; if several do, the highest of those
  // slots is returned.
  u32 first = 0;
  for (u32 i = 0; i < kFirstFourSlots; ++i)
    if (slot_in_match(cpu, record, i) && rt::read8(cpu, slot_entry(record, i) + player_result::placement) == 0)
      first = i;
  cpu.regs.gpr[3] = first;
}
void fn_801654A0(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  // Same convention as for slots: 0 if no team qualifies, the last match if several do.
  u32 first = 0;
  for (u32 t = 0; t < result::kTeams; ++t)
    if (team_present(cpu, record, t) && rt::read8(cpu, team_entry(record, t) + team_result::placement) == 0) first = t;
  cpu.regs.gpr[3] = first;
}
// The best-placed of a team's members among the first four slots.
void fn_80165548(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  const u32 fallback = cpu.regs.gpr[4];
  const u32 team = cpu.regs.gpr[5];
  // Without teams the caller's own value comes back unchanged.
  if (rt::read8(cpu, record + result::team_match) != 1) {
    cpu.regs.gpr[3] = fallback;
    return;
  }
  const auto member = [&](u32 i) {
    return slot_in_match(cpu, record, i) && rt::read8(cpu, slot_entry(record, i) + player_result::team) == team;
  };
  for (u32 i = 0; i < kFirstFourSlots; ++i) {
    if (!member(i)) continue;
    const u32 placement = rt::read8(cpu, slot_entry(record, i) + player_result::placement);
    // Only a strictly smaller placement beats this member, so two members with equal placements
    // resolve to the lower slot.
    bool best = true;
    for (u32 j = 0; j < kFirstFourSlots; ++j)
      if (j != i && member(j) && rt::read8(cpu, slot_entry(record, j) + player_result::placement) < placement)
        best = false;
    if (best) {
      cpu.regs.gpr[3] = i;
      return;
    }
  }
  // A team with no member in the first four slots gives 0, the same value as slot 0.
  cpu.regs.gpr[3] = 0;
}
// Slot i's tie-break key: more knock-outs, then fewer falls, then the lower slot.
void fn_801656A8(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  const u32 i = cpu.regs.gpr[4];
  if (!slot_in_match(cpu, record, i)) {
    // Present slots get at least 1 from the 6 - i part, so zero is left to absent ones.
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 kos = rt::read32(cpu, slot_entry(record, i) + player_result::knock_outs);
  const u32 falls = rt::read32(cpu, slot_entry(record, i) + player_result::falls);
  u32 fewer_kos = 0;
  u32 more_falls = 0;
  for (u32 j = 0; j < result::kSlots; ++j) {
    if (!slot_in_match(cpu, record, j)) continue;
    // Both comparisons are strict, so the slot does not count itself, and equal players gain
    // nothing over each other.
    if (rt::read32(cpu, slot_entry(record, j) + player_result::knock_outs) < kos) ++fewer_kos;
    if (rt::read32(cpu, slot_entry(record, j) + player_result::falls) > falls) ++more_falls;
  }
  // With six slots each count is at most 5, so no part spills into the next. One slot with fewer
  // knock-outs and one with more falls give slot 0 a key of 256 + 16 + 6 = 278. Subtracting i
  // keeps the keys of otherwise equal slots distinct.
  cpu.regs.gpr[3] = fewer_kos * 256 + more_falls * 16 + 6 - i;
}
void fn_8016588C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  namespace rg = ranking;
  constexpr u32 self = at::fn_8016588C;
  const u32 record = cpu.regs.gpr[3];
  const u32 i = cpu.regs.gpr[4];
  const u32 e = slot_entry(record, i);
  const u32 mode = call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF;
  const u32 frames = rt::read32(cpu, e + player_result::frames);
  i32 score = 0;
  if (mode == kStaminaMode) {
    // A nonzero frame count becomes a large negative score: 1800 frames give 30 - 16777215 =
    // -16777185. Surviving longer moves it towards zero, and a player with hit points left ranks
    // above such scores.
    score = frames != 0 ? time_score(frames) : i32(rt::read8(cpu, e + player_result::hit_points));
  } else {
    switch (rt::read8(cpu, record + result::match_mode)) {
      case rg::kCoinRule: score = clamp_score(i32(rt::read32(cpu, e + player_result::coins))); break;
      case rg::kStockRule: {
        const u32 stocks = rt::read8(cpu, e + player_result::stocks);
        // Players with stocks left score that count; the others get the negative time score, so
        // the one who lasted longer ranks higher.
        score = stocks != 0 ? i32(i8(u8(stocks))) : time_score(frames);
        break;
      }
      case rg::kBonusRule:
        // This per-slot call comes before the bonus query that provides the score.
        call_from<self, at::pl_80039450>(cpu, {i});
        score = clamp_score(i32(call_from<self, at::fn_8016FFD4>(cpu, {record, rg::kBonusCategory, i & 0xFF})));
        break;
      default: {
        const u32 k = rt::read16(cpu, e + player_result::self_destructs);
        // The factor is a signed byte: 0xFF is extended to -1, which makes each self-destruct cost
        // a point.
        const u32 factor = sign_extend8(rt::read8(cpu, record + result::self_destruct_factor));
        // Adding k cancels what self-destructs put into falls, and the factor then sets their real
        // weight. With 5 knock-outs, 1 self-destruct, 3 falls and a factor of -1, the score is 5 +
        // 1 - 3 - 1 = 2. The unsigned sum wraps and is read as signed before clamping.
        score = clamp_score(i32(rt::read32(cpu, e + player_result::knock_outs) + k -
                                rt::read32(cpu, e + player_result::falls) + factor * k));
        break;
      }
    }
  }
  cpu.regs.gpr[3] = u32(score);
}
// Ranks count the strictly greater scores; the maximum and the winners' list follow.
void fn_80165AC0(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  u32 most = 0;
  for (u32 i = 0; i < result::kSlots; ++i) {
    if (!slot_in_match(cpu, record, i)) continue;
    // This is the address of the rank byte, which is counted up in place and so must be zero on
    // entry. Scores 10, 9, 9 and 7 give ranks 0, 1, 1 and 3.
    const u32 rank = slot_entry(record, i) + player_result::rank;
    const i32 score = i32(rt::read32(cpu, slot_entry(record, i) + player_result::score));
    for (u32 j = 0; j < result::kSlots; ++j)
      if (j != i && slot_in_match(cpu, record, j) &&
          score < i32(rt::read32(cpu, slot_entry(record, j) + player_result::score)))
        add8(cpu, rank, 1);
    if (rt::read8(cpu, rank) > most) most = rt::read8(cpu, rank);
  }
  // The slot maximum goes in the upper four bits; the lower four belong to the team maximum and
  // are kept.
  rt::write8(cpu, record + result::rank_maxima,
             u8((rt::read8(cpu, record + result::rank_maxima) & 0x0F) | (most << 4)));
  // Slots at rank 0 are packed from the front of the list. Entries past the count are not
  // rewritten, so readers must go by the count.
  u32 count = 0;
  for (u32 j = 0; j < result::kSlots; ++j)
    if (slot_in_match(cpu, record, j) && rt::read8(cpu, slot_entry(record, j) + player_result::rank) == 0)
      rt::write8(cpu, record + result::slot_winner_list + count++, u8(j));
  // Two or more means a shared first place, which is the condition gm_80166CCC tests.
  rt::write8(cpu, record + result::slot_winners, u8(count));
}
void fn_80165D60(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  for (u32 i = 0; i < result::kSlots; ++i) {
    if (!slot_in_match(cpu, record, i)) continue;
    const u32 e = slot_entry(record, i);
    const u32 rank = rt::read8(cpu, e + player_result::rank);
    // Starts from the shared rank, so this pass needs final ranks but can be repeated without
    // adding up.
    rt::write8(cpu, e + player_result::placement, u8(rank));
    for (u32 j = 0; j < result::kSlots; ++j) {
      if (j == i || !slot_in_match(cpu, record, j)) continue;
      const u32 other = slot_entry(record, j);
      // Two slots at rank 1 with keys 278 and 260 are placed 1 and 2. Equal keys would leave both
      // at the same placement.
      if (rt::read8(cpu, other + player_result::rank) == rank &&
          rt::read32(cpu, e + player_result::key) < rt::read32(cpu, other + player_result::key))
        add8(cpu, e + player_result::placement, 1);
    }
  }
}
// Team totals: summed scores, except in stock matches where members out of
// stocks only count when no member has any.
void fn_80165E7C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  namespace rg = ranking;
  const u32 record = cpu.regs.gpr[3];
  for (u32 i = 0; i < result::kSlots; ++i) {
    if (!slot_in_match(cpu, record, i)) continue;
    const u32 e = slot_entry(record, i);
    const u32 t = team_entry(record, rt::read8(cpu, e + player_result::team));
    const u32 mode = call_from<at::fn_80165E7C, at::gm_GetCurrentGameMode>(cpu) & 0xFF;
    const i32 s = i32(rt::read32(cpu, e + player_result::score));
    const i32 v = i32(rt::read32(cpu, t + team_result::score));
    // Stamina and stock scores can be negative times, which must not be summed like points.
    if (mode != kStaminaMode && rt::read8(cpu, record + result::match_mode) != rg::kStockRule) {
      rt::write32(cpu, t + team_result::score, u32(v) + u32(s));
    } else if (s < 0) {
      // Among members who are out, the score nearest zero wins, that is the one who lasted
      // longest. A total of 0 means nothing has been entered yet, which depends on the cleared
      // team entries.
      if (v == 0 || v < s) rt::write32(cpu, t + team_result::score, u32(s));
    } else {
      // The first member still in replaces a negative time, and further ones add up: -16777185
      // followed by 2 gives 2, and another 1 makes 3.
      rt::write32(cpu, t + team_result::score, v < 0 ? u32(s) : u32(v) + u32(s));
    }
    add32(cpu, t + team_result::keys, rt::read32(cpu, e + player_result::key));
    // The later team steps skip teams without this mark, so a team exists only through its
    // members.
    rt::write8(cpu, t + team_result::present, 1);
  }
}
void fn_80165FA4(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  u32 most = 0;
  for (u32 t = 0; t < result::kTeams; ++t) {
    if (!team_present(cpu, record, t)) continue;
    // Counted up in place like the slot ranks, from the cleared entry.
    const u32 rank = team_entry(record, t) + team_result::rank;
    const i32 score = i32(rt::read32(cpu, team_entry(record, t) + team_result::score));
    for (u32 u = 0; u < result::kTeams; ++u)
      if (u != t && team_present(cpu, record, u) &&
          score < i32(rt::read32(cpu, team_entry(record, u) + team_result::score)))
        add8(cpu, rank, 1);
    if (rt::read8(cpu, rank) > most) most = rt::read8(cpu, rank);
  }
  // Only the lower four bits change here, so the slot maximum written earlier survives.
  rt::write8(cpu, record + result::rank_maxima,
             u8((rt::read8(cpu, record + result::rank_maxima) & 0xF0) | (most & 0x0F)));
  u32 count = 0;
  for (u32 u = 0; u < result::kTeams; ++u)
    if (team_present(cpu, record, u) && rt::read8(cpu, team_entry(record, u) + team_result::rank) == 0)
      rt::write8(cpu, record + result::team_winner_list + count++, u8(u));
  rt::write8(cpu, record + result::team_winners, u8(count));
}
void fn_801661E0(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  for (u32 t = 0; t < result::kTeams; ++t) {
    if (!team_present(cpu, record, t)) continue;
    const u32 e = team_entry(record, t);
    const u32 rank = rt::read8(cpu, e + team_result::rank);
    // Works like the slot placements, but with summed keys. Those sums can be equal, and such
    // teams then share a placement.
    rt::write8(cpu, e + team_result::placement, u8(rank));
    for (u32 u = 0; u < result::kTeams; ++u) {
      if (u == t || !team_present(cpu, record, u)) continue;
      const u32 other = team_entry(record, u);
      if (rt::read8(cpu, other + team_result::rank) == rank &&
          rt::read32(cpu, e + team_result::keys) < rt::read32(cpu, other + team_result::keys))
        add8(cpu, e + team_result::placement, 1);
    }
  }
}
// A single as a halfword: a one-value quantized store through GQR3.
void fn_80166A8C(Cpu& cpu) {
  constexpr u32 kHalfwordQuantizer = 3;
  set_f1(cpu, f32_at(cpu, cpu.regs.gpr[3]));
  // The number format and scale of the stored halfword come from GQR3, so the result depends on
  // how that register is set up.
  ppc::psq_st(cpu, cpu.regs.gpr[4], 1, true, kHalfwordQuantizer);
}
void fn_80166CBC(Cpu& cpu) {
  // Presence is not checked; the byte is returned as it stands in the entry.
  cpu.regs.gpr[3] = rt::read8(cpu, slot_entry(cpu.regs.gpr[3], cpu.regs.gpr[4]) + player_result::placement);
}
// Folds a tie-break match (B) into the tied match (A): only the slots and
// teams that shared first place in A take their ranks from B.
void gm_80166CCC(Cpu& cpu) {
  const u32 a = cpu.regs.gpr[3];
  const u32 b = cpu.regs.gpr[4];
  // Of the second match's end codes, only a reset one replaces the first match's code.
  if (is_reset_end(rt::read8(cpu, b + result::end_code)))
    rt::write8(cpu, a + result::end_code, rt::read8(cpu, b + result::end_code));
  // If B ended in a tie as well, its shared ranks cannot separate the players, so they are
  // replaced by A's rank plus B's placement. Two players at A rank 0 with B placements 0 and 1 get
  // ranks 0 and 1. This changes B and has to happen before the fold below reads those ranks.
  if (rt::read8(cpu, b + result::slot_winners) >= 2)
    for (u32 j = 0; j < result::kSlots; ++j)
      if (slot_in_match(cpu, b, j))
        rt::write8(cpu, slot_entry(b, j) + player_result::rank,
                   u8(rt::read8(cpu, slot_entry(a, j) + player_result::rank) +
                      rt::read8(cpu, slot_entry(b, j) + player_result::placement)));
  if (rt::read8(cpu, b + result::team_winners) >= 2)
    for (u32 t = 0; t < result::kTeams; ++t)
      if (team_present(cpu, b, t))
        rt::write8(cpu, team_entry(b, t) + team_result::rank,
                   u8(rt::read8(cpu, team_entry(a, t) + team_result::rank) +
                      rt::read8(cpu, team_entry(b, t) + team_result::placement)));
  // Counts everyone in B, to move A's leaders who did not play B behind them.
  u32 players = 0;
  for (u32 j = 0; j < result::kSlots; ++j) players += slot_in_match(cpu, b, j) ? 1 : 0;
  if (rt::read8(cpu, a + result::slot_winners) >= 2) {
    for (u32 j = 0; j < result::kSlots; ++j) {
      if (!slot_in_match(cpu, a, j)) continue;
      const u32 ea = slot_entry(a, j);
      const u32 eb = slot_entry(b, j);
      // This byte and the added halfword are carried over for each slot present in A, before the
      // rank check, so slots that were not tied for first receive them as well.
      rt::write8(cpu, ea + player_result::byte_02, rt::read8(cpu, eb + player_result::byte_02));
      rt::write16(cpu, ea + player_result::word_0e,
                  u16(rt::read16(cpu, ea + player_result::word_0e) + rt::read16(cpu, eb + player_result::word_0e)));
      // Slots behind first place already have a settled position and keep it.
      if (rt::read8(cpu, ea + player_result::rank) != 0) continue;
      if (slot_in_match(cpu, b, j)) {
        const u8 rank = rt::read8(cpu, eb + player_result::rank);
        rt::write8(cpu, ea + player_result::rank, rank);
        // Rank and placement become equal, since the tie-break leaves nothing for the keys to
        // decide.
        rt::write8(cpu, ea + player_result::placement, rank);
      } else {
        // With two players in B, a leader missing from it goes from rank 0 to rank 2, behind both
        // of them.
        add8(cpu, ea + player_result::rank, players);
        add8(cpu, ea + player_result::placement, players);
      }
    }
  }
  // The guest counts six team entries, the sixth overlapping slot 0's entry.
  constexpr u32 kCountedTeams = 6;
  u32 present = 0;
  for (u32 t = 0; t < kCountedTeams; ++t) present += team_present(cpu, b, t) ? 1 : 0;
  // Teams are folded separately from slots, and only if they shared first place in A themselves.
  if (rt::read8(cpu, a + result::team_winners) >= 2) {
    for (u32 t = 0; t < result::kTeams; ++t) {
      const u32 ta = team_entry(a, t);
      // As with slots, only teams at rank 0 are touched.
      if (!team_present(cpu, a, t) || rt::read8(cpu, ta + team_result::rank) != 0) continue;
      if (team_present(cpu, b, t)) {
        const u8 rank = rt::read8(cpu, team_entry(b, t) + team_result::rank);
        rt::write8(cpu, ta + team_result::rank, rank);
        rt::write8(cpu, ta + team_result::placement, rank);
      } else {
        // A leading team that was absent from B moves back by the number of entries counted as
        // present there.
        add8(cpu, ta + team_result::rank, present);
        add8(cpu, ta + team_result::placement, present);
      }
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gm_gm_1601

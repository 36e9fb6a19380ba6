// The records statistics: KO and fall totals of fighters and names, the
// hit, play and player-count ratios, stepping through the display orders,
// the fighters a name played most and least, and the sorts that fill the
// two display orders.
#include <type_traits>

#include "game/records/save_block.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/guest_calls.h"
#include "game/shared/rank_entries.h"
#include "game/tu/vantor__mn__mndiagram/addresses.h"
#include "game/tu/vantor__mn__mndiagram/ports.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {

namespace {

constexpr u32 kFighters = save_block::fighter::kCount;
constexpr u32 kNames = save_block::name::kCount;
// One past the last fighter id, 24, so it cannot be mistaken for a fighter.
constexpr u32 kNoFighter = 25;
constexpr u32 kFallsCap = 999999;

// The statistics block's fields, at their places in each record.
struct StatFields {
  // Byte offsets into a record. The field matches is read as a halfword and the other four as
  // words.
  u32 hits, attempts, matches, play, players;
};
constexpr StatFields kNameFields{0x0F4, 0x0F8, 0x10A, 0x110, 0x114};
constexpr StatFields kFighterFields{0x038, 0x03C, 0x04E, 0x054, 0x058};

// The frames' locals.
constexpr u32 kRankTemp = 0x14, kRankTable = 0x1C;
// Offset from the stack pointer of a table with one word per id. For 120 names it takes 480 bytes
// and ends at 504, inside the 536-byte frame of the name sort.
constexpr u32 kSums = 0x18;

constexpr f64 kHundred = 100.0;

template <u32 K>
u32 fighter_record(Cpu& cpu, u32 f) {
  return call_from<kBody, at::GetPersistentFighterData, K>(cpu, {f});
}
template <u32 K>
u32 name_record(Cpu& cpu, u32 n) {
  return call_from<kBody, at::GetPersistentNameData, K>(cpu, {n});
}
template <u32 K>
bool unlocked(Cpu& cpu, u32 f) {
  return call_from<kBody, at::mn_IsFighterUnlocked, K>(cpu, {f}) != 0;
}
template <u32 K>
bool named(Cpu& cpu, u32 n) {
  return call_from<kBody, at::GetNameText, K>(cpu, {n}) != 0;
}

// The accessor of the owner kind (a name for a nonzero kind) for its K-th
// call in the function.
template <u32 K>
u32 owner_record(Cpu& cpu, bool name, u32 i) {
  // Only one accessor runs, and each numbers its own call sites, so the same K serves both kinds.
  return name ? name_record<K>(cpu, i) : fighter_record<K>(cpu, i);
}
const StatFields& owner_fields(bool name) { return name ? kNameFields : kFighterFields; }

// The argument k picks the conversion slot of Self. The value is taken as unsigned and rounded to
// single precision.
template <u32 Self>
f64 unsigned_single(Cpu& cpu, u32 k, u32 v) {
  return ppc::to_single(int_to_float<Self>(cpu, k, v, false));
}

// The halfword a valid entry adds to a total: the record fetched, one read.
template <u32 K>
u32 name_count_of(Cpu& cpu, u32 record_of, u32 index) {
  return rt::read16(cpu, name_record<K>(cpu, record_of) + 2 * index);
}

// A fighter's KOs against every unlocked fighter.
template <u32 UnlockedK = 0, u32 RecordK = 0>
u32 fighter_ko_sum(Cpu& cpu, u32 f) {
  // Only the opponents are filtered; whether f itself is unlocked is not asked. The record is
  // fetched again for each halfword.
  u32 sum = 0;
  for (u32 k = 0; k < kFighters; ++k)
    if (unlocked<UnlockedK>(cpu, k)) sum += rt::read16(cpu, fighter_record<RecordK>(cpu, f) + 2 * k);
  return sum;
}

// A name's KOs against every saved name.
template <u32 NamedK = 0, u32 RecordK = 0>
u32 name_ko_sum(Cpu& cpu, u32 n) {
  // The name n itself is not tested, only the names it is counted against. An empty slot adds
  // nothing even if its halfword is nonzero.
  u32 sum = 0;
  for (u32 k = 0; k < kNames; ++k)
    if (named<NamedK>(cpu, k)) sum += name_count_of<RecordK>(cpu, n, k);
  return sum;
}

// Whether the name has no play time with any fighter; one accessor call per
// word read.
template <u32 K>
bool no_play_time(Cpu& cpu, u32 name) {
  // Locked fighters are looked at too. The scan stops at the first nonzero word.
  for (u32 f = 0; f < kFighters; ++f)
    if (rt::read32(cpu, name_record<K>(cpu, name) + save_block::name::fighter_times + 4 * f) != 0) return false;
  return true;
}

// The result is in hundredths of a percent: 3 hits in 8 attempts give 0.375 and then 3750, meaning
// 37.50.
u32 get_hit_percentage(Cpu& cpu, u32 kind, u32 index) {
  constexpr u32 self = at::mnDiagram_GetHitPercentage;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const bool name = u8(kind) != 0;
  const u32 i = u8(index);
  const StatFields& fields = owner_fields(name);
  // Without attempts the answer is 0, which also keeps the division below from a zero divisor.
  if (rt::read32(cpu, owner_record<0>(cpu, name, i) + fields.attempts) == 0) return 0;
  const u32 attempts = rt::read32(cpu, owner_record<1>(cpu, name, i) + fields.attempts);
  const u32 hits = rt::read32(cpu, owner_record<2>(cpu, name, i) + fields.hits);
  const f64 a = unsigned_single<self>(cpu, 0, attempts);
  const f64 h = unsigned_single<self>(cpu, 1, hits);
  // The quotient is taken first and then scaled by 100 twice, each step rounded to single
  // precision. Folding the steps together could change the last digit.
  const f64 q = ppc::fdivs(h, a);
  const f64 q2 = ppc::fmuls(kHundred, ppc::fmuls(kHundred, q));
  return u32(float_to_int<self>(cpu, 0, q2));
}

// The share of one owner's play time in that of its whole kind, in hundredths of a percent: 300
// out of 1200 gives 2500.
u32 get_play_percentage(Cpu& cpu, u32 kind, u32 index) {
  constexpr u32 self = at::mnDiagram_GetPlayPercentage;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const bool name = u8(kind) != 0;
  const StatFields& fields = owner_fields(name);
  f64 total = 0.0;
  // The total runs over each record of the kind, with no test for unlocked or named, and adds in
  // single precision, so the order of adding matters to the rounding.
  for (u32 k = 0, n = name ? kNames : kFighters; k < n; ++k)
    total = ppc::fadds(total, unsigned_single<self>(cpu, 0, rt::read32(cpu, owner_record<0>(cpu, name, k) + fields.play)));
  if (total == 0.0) return 0;
  const f64 own = unsigned_single<self>(cpu, 1, rt::read32(cpu, owner_record<1>(cpu, name, u8(index)) + fields.play));
  const f64 share = ppc::fmuls(kHundred, ppc::fmuls(kHundred, ppc::fdivs(own, total)));
  return u32(float_to_int<self>(cpu, 0, share));
}

// The average is scaled by 100: 10 players over 4 matches give 250, meaning 2.50. No matches gives
// 0 before dividing.
u32 get_average_player_count(Cpu& cpu, u32 kind, u32 index) {
  constexpr u32 self = at::mnDiagram_GetAveragePlayerCount;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const bool name = u8(kind) != 0;
  const u32 i = u8(index);
  const StatFields& fields = owner_fields(name);
  if (rt::read16(cpu, owner_record<0>(cpu, name, i) + fields.matches) == 0) return 0;
  const u32 matches = rt::read16(cpu, owner_record<1>(cpu, name, i) + fields.matches);
  const u32 players = rt::read32(cpu, owner_record<2>(cpu, name, i) + fields.players);
  const f64 p = unsigned_single<self>(cpu, 0, players);
  const f64 m = unsigned_single<self>(cpu, 1, matches);
  return u32(float_to_int<self>(cpu, 0, ppc::fmuls(kHundred, ppc::fdivs(p, m))));
}

u32 get_fighter_total_kos(Cpu& cpu, u32 fighter) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  return fighter_ko_sum(cpu, u8(fighter));
}

// Falls are KOs read the other way round: the halfword for f is taken from the record of each
// unlocked fighter k.
u32 get_fighter_total_falls(Cpu& cpu, u32 fighter) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 f = u8(fighter);
  u32 sum = 0;
  for (u32 k = 0; k < kFighters; ++k)
    if (unlocked<0>(cpu, k)) sum += rt::read16(cpu, fighter_record<0>(cpu, k) + 2 * f);
  return sum;
}

// Takes and returns a position in the display order, not a fighter id. Position 0, or one with
// only locked fighters before it, comes back unchanged.
u8 get_prev_fighter_index(Cpu& cpu, u32 position) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (i32 j = i32(position) - 1; j >= 0; --j)
    if (unlocked<0>(cpu, rt::read8(cpu, at::mnDiagram_FighterDisplayOrder + u32(j)))) return u8(j);
  return u8(position);
}

// Position 24 is the last, so it returns itself, as does one with no unlocked fighter after it.
u8 get_next_fighter_index(Cpu& cpu, u32 position) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (i32 j = i32(position) + 1; j <= 24; ++j)
    if (unlocked<0>(cpu, rt::read8(cpu, at::mnDiagram_FighterDisplayOrder + u32(j)))) return u8(j);
  return u8(position);
}

// Play times are words, one per fighter id, hence the factor 4. Neither index is checked here.
u32 get_name_play_time_by_fighter(Cpu& cpu, u32 name, u32 fighter) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  return rt::read32(cpu, name_record<0>(cpu, name) + save_block::name::fighter_times + 4 * fighter);
}

// The score function, called through its pointer from its K-th call site.
template <u32 K>
u32 score(Cpu& cpu, u32 fn, u32 name, u32 fighter) {
  // The arguments are set straight before the call through the pointer, and the result has to be
  // picked up from r3 before another call replaces it.
  set_args(cpu, {name, fighter});
  call_pointer_from<kBody, K>(cpu, fn);
  return cpu.regs.gpr[3];
}

// Rank 0 is the first place. The answer is a fighter id, or 25 when the rank is shared, has a zero
// score or lies beyond the unlocked fighters.
u32 get_ranked_fighter_for_name(Cpu& cpu, u32 rank, u32 name, u32 fn) {
  rt::Frame frame = rt::frame_enter(cpu, 280);
  // The stack pointer is read after the frame is entered, so the table and the sort's temporary
  // lie inside this frame.
  const u32 sp = cpu.regs.gpr[1];
  const u32 table = sp + kRankTable;
  // A name that has never played has no ranking, so neither the score function nor the sort runs.
  if (no_play_time<0>(cpu, name)) return kNoFighter;
  rank_entries::build(cpu, table, [&](u32 k) { return score<0>(cpu, fn, name, k); });
  rank_entries::sort(cpu, table, sp + kRankTemp);
  const auto id_of = [&](u32 e) -> u32 { return rt::read8(cpu, rank_entries::entry(table, e) + rank_entries::id); };
  u32 r = rank;
  for (i32 e = 0; e <= 24;) {
    const u32 ckind = u8(call_from<kBody, at::gm_SelKindToCKind>(cpu, {id_of(u32(e))}));
    // A locked fighter is passed over without using up a rank.
    if (call_from<kBody, at::gm_IsCKindUnlocked>(cpu, {ckind}) == 0) {
      ++e;
      continue;
    }
    if (r != 0) {
      // Each earlier rank that an equal value further on shares counts off
      // one; a match at the last rank asked for leaves no fighter.
      i32 j = e;
      // With sorted scores 50, 50, 30 and all unlocked, rank 1 drops to 0 and then meets the equal
      // second entry, so the answer is 25. Rank 2 drops to 1, meets it, moves to the second entry,
      // drops to 0 and finds no further match, which leaves the third entry to be checked.
      bool scanned_out = false;
      while (!scanned_out) {
        --r;
        for (;;) {
          // The index is raised before it is used, so stopping above 23 makes entry 24 the last
          // one compared.
          if (j > 23) {
            scanned_out = true;
            break;
          }
          ++j;
          const u32 x = score<1>(cpu, fn, name, id_of(u32(j)));
          const u32 y = score<2>(cpu, fn, name, id_of(u32(e)));
          if (x == y) break;
        }
        if (scanned_out) break;
        if (r == 0) return kNoFighter;
        ++e;
      }
      ++e;
      continue;
    }
    // Reached with the rank counted down to 0. A score of zero means the fighter does not count as
    // ranked.
    if (score<3>(cpu, fn, name, id_of(u32(e))) == 0) return kNoFighter;
    // The last entry has no neighbour to compare with. Otherwise an equal score right after this
    // one makes the place shared, and no fighter is named.
    if (e != 24) {
      const u32 x = score<4>(cpu, fn, name, id_of(u32(e) + 1));
      const u32 y = score<5>(cpu, fn, name, id_of(u32(e)));
      if (x == y) return kNoFighter;
    }
    return id_of(u32(e));
  }
  return kNoFighter;
}

// Names the fighter only if its time is the single lowest; a shared lowest time gives 25, as does
// a name without play time.
u8 get_least_played_fighter(Cpu& cpu, u32 name_index) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 name = u8(name_index);
  const auto time = [&]<u32 K>(std::integral_constant<u32, K>, u32 f) {
    return rt::read32(cpu, name_record<K>(cpu, name) + save_block::name::fighter_times + 4 * f);
  };
  using first = std::integral_constant<u32, 1>;
  using second = std::integral_constant<u32, 2>;
  if (no_play_time<0>(cpu, name)) return kNoFighter;
  u32 best = 0;
  // Fighter 0 is the first candidate. The strict comparison keeps the earlier id when times are
  // equal, and the tie is dealt with further down.
  for (u32 i = 1; i < kFighters; ++i) {
    if (!unlocked<0>(cpu, i)) continue;
    const u32 pi = time(first{}, i);
    if (pi < time(second{}, best)) best = i;
  }
  // Two or more unlocked fighters never played leave no single least played one. Exactly one zero
  // is still a usable answer.
  u32 zeros = 0;
  for (u32 j = 0; j < kFighters; ++j)
    if (unlocked<1>(cpu, j) && time(std::integral_constant<u32, 3>{}, j) == 0) ++zeros;
  if (zeros > 1) return kNoFighter;
  // Times of 5, 9 and 5 make fighter 0 the best and fighter 2 a tie, so the result is 25; with 5,
  // 9 and 7 it is fighter 0.
  u32 ties = 0;
  for (u32 k = 0; k < kFighters; ++k) {
    if (!unlocked<2>(cpu, k) || k == best) continue;
    const u32 pb = time(std::integral_constant<u32, 4>{}, best);
    if (pb == time(std::integral_constant<u32, 5>{}, k)) ++ties;
  }
  return ties != 0 ? kNoFighter : u8(best);
}

// The stable selection by KO sum of the display orders: valid entries first
// by falling sum, equal sums in their first order, invalid ones behind.
template <class Valid>
void select_by_sums(Cpu& cpu, u32 order, u32 count, u32 sums, Valid&& valid) {
  // Positions are read from the order in guest memory each time, so a shift made for one place is
  // seen by the next. Sums are looked up by id, not by position, and so never have to move.
  const auto at_pos = [&](u32 p) -> u32 { return rt::read8(cpu, order + p); };
  const auto sum_of = [&](u32 x) { return rt::read32(cpu, sums + 4 * x); };
  // Positions before d are final. Each pass looks for the entry that belongs at d among those from
  // d on.
  for (u32 d = 0; d < count; ++d) {
    u32 best = d;
    for (u32 j = d + 1; j < count; ++j) {
      if (!valid(std::integral_constant<u32, 1>{}, at_pos(j))) continue;
      const u32 top = sum_of(at_pos(best));
      // Only a strictly greater sum takes over, which keeps equal sums in their earlier order. For
      // ids 0, 1, 2 with sums 5, 9, 9 the order becomes 1, 2, 0.
      if (sum_of(at_pos(j)) > top) {
        best = j;
        continue;
      }
      // The candidate has at least as large a sum here. It holds if it is valid; an invalid one
      // gives way to a valid entry however small that entry's sum.
      if (valid(std::integral_constant<u32, 2>{}, at_pos(best))) continue;
      if (valid(std::integral_constant<u32, 3>{}, at_pos(j))) best = j;
    }
    if (best == d) continue;
    // The entries between d and best move back one place instead of one being swapped: 3, 1, 2
    // with best at the end becomes 2, 3, 1. A swap would give 2, 1, 3 and lose the order of equal
    // sums.
    const u8 t = u8(at_pos(best));
    for (u32 k = best; k > d; --k) rt::write8(cpu, order + k, u8(at_pos(k - 1)));
    rt::write8(cpu, order + d, t);
  }
}

}  // namespace

void mnDiagram_GetHitPercentage(Cpu& cpu) {
  cpu.regs.gpr[3] = get_hit_percentage(cpu, u8(cpu.regs.gpr[3]), cpu.regs.gpr[4]);
}
void mnDiagram_GetPlayPercentage(Cpu& cpu) {
  cpu.regs.gpr[3] = get_play_percentage(cpu, u8(cpu.regs.gpr[3]), cpu.regs.gpr[4]);
}
void mnDiagram_GetAveragePlayerCount(Cpu& cpu) {
  cpu.regs.gpr[3] = get_average_player_count(cpu, u8(cpu.regs.gpr[3]), cpu.regs.gpr[4]);
}

void mnDiagram_GetNameTotalKOs(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = name_ko_sum(cpu, u8(cpu.regs.gpr[3]));
}

void mnDiagram_GetNameTotalFalls(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 n = u8(cpu.regs.gpr[3]);
  u32 sum = 0;
  // The transposed read again: the halfword for n comes from each saved name's record, and the
  // result is capped at 999999.
  for (u32 k = 0; k < kNames; ++k)
    if (named<0>(cpu, k)) sum += name_count_of<0>(cpu, k, n);
  cpu.regs.gpr[3] = i32(sum) < i32(kFallsCap) ? sum : kFallsCap;
}

void mnDiagram_GetFighterTotalKOs(Cpu& cpu) {
  cpu.regs.gpr[3] = get_fighter_total_kos(cpu, u8(cpu.regs.gpr[3]));
}
void mnDiagram_GetFighterTotalFalls(Cpu& cpu) {
  cpu.regs.gpr[3] = get_fighter_total_falls(cpu, u8(cpu.regs.gpr[3]));
}

// The index is a display position and is not checked, so the caller must keep it inside the order.
void mnDiagram_GetFighterByIndex(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read8(cpu, at::mnDiagram_FighterDisplayOrder + cpu.regs.gpr[3]);
}
void mnDiagram_GetNameByIndex(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read8(cpu, at::mnDiagram_NameDisplayOrder + cpu.regs.gpr[3]);
}

// Steps through the name slots themselves, not through the name display order as the fighter
// version does with its own. Without an earlier saved name the argument is returned.
void mnDiagram_GetPrevNameIndex(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 a = cpu.regs.gpr[3];
  for (i32 n = i32(a) - 1; n >= 0; --n) {
    if (named<0>(cpu, u8(n))) {
      cpu.regs.gpr[3] = u32(n);
      return;
    }
  }
  cpu.regs.gpr[3] = a;
}

// Slot 119 is the last one tried; with no saved name after it the argument comes back unchanged.
void mnDiagram_GetNextNameIndex(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 a = cpu.regs.gpr[3];
  for (i32 n = i32(a) + 1; n <= 119; ++n) {
    if (named<0>(cpu, u8(n))) {
      cpu.regs.gpr[3] = u32(n);
      return;
    }
  }
  cpu.regs.gpr[3] = a;
}

void mnDiagram_GetPrevFighterIndex(Cpu& cpu) { cpu.regs.gpr[3] = get_prev_fighter_index(cpu, cpu.regs.gpr[3]); }
void mnDiagram_GetNextFighterIndex(Cpu& cpu) { cpu.regs.gpr[3] = get_next_fighter_index(cpu, cpu.regs.gpr[3]); }

void mnDiagram_GetNamePlayTimeByFighter(Cpu& cpu) {
  cpu.regs.gpr[3] = get_name_play_time_by_fighter(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

void mnDiagram_GetRankedFighterForName(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = get_ranked_fighter_for_name(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
}

void mnDiagram_GetLeastPlayedFighter(Cpu& cpu) { cpu.regs.gpr[3] = get_least_played_fighter(cpu, u8(cpu.regs.gpr[3])); }

// The order is reset from the default first, so equal sums fall back to the default order and not
// to the result of an earlier sort.
void mnDiagram_SortFightersByKOs(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 160);
  const u32 sums = cpu.regs.gpr[1] + kSums;
  const u32 order = at::mnDiagram_FighterDisplayOrder;
  for (u32 i = 0; i < kFighters; ++i) {
    const u8 x = rt::read8(cpu, at::mnDiagram_DefaultFighterOrder + i);
    rt::write8(cpu, order + i, x);
    // All the sums must be stored before the selection starts, because it looks them up by fighter
    // id.
    rt::write32(cpu, sums + 4 * x, fighter_ko_sum(cpu, x));
  }
  select_by_sums(cpu, order, kFighters, sums,
                 [&]<u32 K>(std::integral_constant<u32, K>, u32 x) { return unlocked<K>(cpu, x); });
}

void mnDiagram_SortNamesByKOs(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 536);
  const u32 sums = cpu.regs.gpr[1] + kSums;
  const u32 order = at::mnDiagram_NameDisplayOrder;
  // The order starts as the slot numbers themselves, so among names with equal sums the lower slot
  // comes first.
  for (u32 i = 0; i < kNames; ++i) {
    rt::write8(cpu, order + i, u8(i));
    rt::write32(cpu, sums + 4 * i, name_ko_sum(cpu, i));
  }
  select_by_sums(cpu, order, kNames, sums,
                 [&]<u32 K>(std::integral_constant<u32, K>, u32 x) { return named<K>(cpu, x); });
}

void mnDiagram_CountUnlockedFighters(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  u32 n = 0;
  for (u32 i = 0; i < kFighters; ++i)
    if (unlocked<0>(cpu, i)) ++n;
  cpu.regs.gpr[3] = n;
}

}  // namespace korv::game::tu::u_vantor_mn_mndiagram

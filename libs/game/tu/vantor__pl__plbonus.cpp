// The players' bonus words: their accessors, the statistics reset before a
// match, the clearing of a leaving player's references, the periodic rate
// checks, and the end-of-match evaluation driver.
#include "game/port.h"
#include "game/records/match_stats.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/bonus_words.h"
#include "game/shared/guest_calls.h"
#include "game/shared/player_common_data.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_pl_plbonus {
namespace {

namespace at {
// These are guest addresses. They are passed as template arguments to name the caller and the
// callee of a guest call, and those of the functions implemented here are also the keys in kPorts.
constexpr u32 pl_80038788 = 0x80038788;
constexpr u32 pl_80038824 = 0x80038824;
constexpr u32 pl_80038898 = 0x80038898;
constexpr u32 pl_80038914 = 0x80038914;
constexpr u32 pl_8003891C = 0x8003891C;
constexpr u32 pl_80038F10 = 0x80038F10;
constexpr u32 fn_80038FB8 = 0x80038FB8;
constexpr u32 pl_8003906C = 0x8003906C;
constexpr u32 pl_80039238 = 0x80039238;
constexpr u32 pl_80039418 = 0x80039418;
constexpr u32 pl_80039450 = 0x80039450;
constexpr u32 fn_80039618 = 0x80039618;
constexpr u32 fn_8003B044 = 0x8003B044;
constexpr u32 fn_8003B9A4 = 0x8003B9A4;
constexpr u32 fn_8003BD60 = 0x8003BD60;
constexpr u32 fn_8003C340 = 0x8003C340;
constexpr u32 fn_8003CC84 = 0x8003CC84;
constexpr u32 fn_8003D2EC = 0x8003D2EC;
constexpr u32 plStale_ResetStaleMoveTableForPlayer = 0x80037168;
constexpr u32 plAttack_8003759C = 0x8003759C;
constexpr u32 pl_80040DDC = 0x80040DDC;
constexpr u32 pl_80041524 = 0x80041524;
constexpr u32 pl_800418F4 = 0x800418F4;
constexpr u32 gm_GetFrameCount = 0x8016AEDC;
constexpr u32 gm_8016B0FC = 0x8016B0FC;
constexpr u32 Player_GetActionStats = 0x800361D4;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_GetFalls = 0x80034CA4;
constexpr u32 Player_GetKOsByPlayerIndex = 0x80034F24;
constexpr u32 Player_GetDamage = 0x800342B4;
constexpr u32 Player_8003221C = 0x8003221C;
constexpr u32 Camera_80030E10 = 0x80030E10;
constexpr u32 pl_80037B2C = 0x80037B2C;
constexpr u32 pl_80038628 = 0x80038628;
constexpr u32 pl_800386D8 = 0x800386D8;
constexpr u32 fn_80038700 = 0x80038700;
constexpr u32 pl_8003E2CC = 0x8003E2CC;
constexpr u32 pl_8003E334 = 0x8003E334;
constexpr u32 pl_8003E39C = 0x8003E39C;
constexpr u32 pl_8003E420 = 0x8003E420;
constexpr u32 pl_8003E7D4 = 0x8003E7D4;
constexpr u32 pl_800414C0 = 0x800414C0;
constexpr u32 pl_8004182C = 0x8004182C;
constexpr u32 pl_80041BFC = 0x80041BFC;
constexpr u32 ftLib_GetMotionId = 0x80086C0C;
constexpr u32 ftLib_IsDead = 0x8008732C;
constexpr u32 ft_80087988 = 0x80087988;
constexpr u32 ft_800879D8 = 0x800879D8;
constexpr u32 ft_800879F8 = 0x800879F8;
constexpr u32 ft_800898C0 = 0x800898C0;
constexpr u32 gm_8016AEEC = 0x8016AEEC;
constexpr u32 gm_8016B110 = 0x8016B110;
constexpr u32 gm_8016B1EC = 0x8016B1EC;
constexpr u32 gm_8016B204 = 0x8016B204;
constexpr u32 gm_8016B3A0 = 0x8016B3A0;
constexpr u32 gm_8016B3D8 = 0x8016B3D8;
constexpr u32 gm_8016B558 = 0x8016B558;
constexpr u32 gm_801720B4 = 0x801720B4;
constexpr u32 gm_801720F8 = 0x801720F8;
constexpr u32 gm_80172140 = 0x80172140;
constexpr u32 it_8026B7D8 = 0x8026B7D8;
constexpr u32 it_8026B7E0 = 0x8026B7E0;
}  // namespace at

namespace m = match_stats;
using player_stats::common_data;
using player_stats::single_of;
using player_stats::single_of_unsigned;
namespace ac = match_stats::action;
namespace t = match_stats::attack_tally;
using bonus::Player_GetStaleMoveTableIndexPtr2;
using bonus::word_address;

// As the id of a periodic check, this value selects the caller's flag word instead of a bonus
// word.
constexpr u32 kNoId = 0xFFFFFFFF;
// Line numbers passed to the guest's assert by step_count: this one when stepping up, the next
// when stepping down.
constexpr u32 kCountLine = 92;
constexpr u32 kUncountLine = 103;
// PeriodicCheck::phase treats this frame count like 0, so no check takes place on it.
constexpr u32 kFrameUnset = 0xFFFFFFFE;
// The largest u32, used as the reset value because 0 would already be the shortest interval
// possible.
constexpr u32 kNoPressInterval = 0xFFFFFFFF;
// This sizes kGroup and bounds the class loops in fn_8003C340. The reset in pl_8003891C writes the
// same 39 as a literal, so the two must change together.
constexpr u32 kItemClasses = 39;
constexpr f64 kHalf = 0.5;


// Takes the slot in r3, the bonus id in r4 and the new value in r5, and stores the value as that
// player's count.
void pl_80038788(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  bonus::set_count<at::pl_80038788, 2>(cpu, {0, 0, 0}, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

// A counted bonus stepped by one (the step of `down` stops at 0).
template <u32 Self>
void step_count(Cpu& cpu, u32 line, bool down) {
  // Slot and id are copied out of the registers first, because a guest call leaves its result in
  // r3.
  const u32 slot = cpu.regs.gpr[3];
  const u32 id = cpu.regs.gpr[4];
  const u32 stats = call_from<Self, Player_GetStaleMoveTableIndexPtr2>(cpu, {slot});
  // The kind is checked before the word is touched: an id that is not of the counted kind is
  // reported to the guest's assert with the caller's line number.
  if (call_from<Self, bonus::gmDecisionGetType>(cpu, {id}) != bonus::kCountedKind)
    call_from<Self, bonus::assert_function>(cpu, {bonus::kFileText, line, bonus::kCountedCondition});
  const u32 word = word_address(stats, id);
  // Stepping down from 0 writes nothing, since 0 - 1 would wrap to 0xFFFFFFFF and read as an
  // earned bonus. Stepping up has no upper limit. So 3 becomes 4 or 2, and 0 becomes 1 or stays 0.
  const u32 value = rt::read32(cpu, word);
  if (!down) rt::write32(cpu, word, value + 1);
  else if (value != 0) rt::write32(cpu, word, value - 1);
}

void pl_80038824(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  step_count<at::pl_80038824>(cpu, kCountLine, false);
}

void pl_80038898(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  step_count<at::pl_80038898>(cpu, kUncountLine, true);
}

// Leaves in r3 the address of the block from which the evaluation functions below read their
// limits and ratios.
void pl_80038914(Cpu& cpu) { cpu.regs.gpr[3] = common_data(cpu); }

// The count is in words, not bytes: 39 clears 156 bytes from the first address, and 0 writes
// nothing.
void zero_words(Cpu& cpu, u32 first, u32 count) {
  for (u32 i = 0; i < count; ++i) rt::write32(cpu, first + 4 * i, 0);
}
// Bit numbers count from the base address and may run past its first byte. One bit is written at a
// time, so neighbouring bits in the same word keep their values.
void clear_bits(Cpu& cpu, u32 base, std::initializer_list<u32> bits) {
  for (const u32 bit : bits) rt::write_bits(cpu, base, 0, bit, 1, 0);
}

// Resets one player's record, with the slot in r3. The helper resets run first, then the fields
// are cleared one by one or in blocks. The block clears go by position, so moving a field in the
// record's layout changes what they cover.
void pl_8003891C(Cpu& cpu) {
  constexpr u32 self = at::pl_8003891C;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 slot = cpu.regs.gpr[3];
  const u32 s = call_from<self, Player_GetStaleMoveTableIndexPtr2>(cpu, {slot});
  call_from<self, at::plStale_ResetStaleMoveTableForPlayer>(cpu, {slot});
  call_from<self, at::plAttack_8003759C>(cpu, {slot});
  call_from<self, at::pl_80040DDC>(cpu, {slot});
  call_from<self, at::pl_80041524>(cpu, {slot});
  call_from<self, at::pl_800418F4>(cpu, {slot});
  zero_words(cpu, s + m::item_class_takes, 39);
  zero_words(cpu, s + m::item_class_first_takes, 39);
  zero_words(cpu, s + m::item_class_streaks, 39);
  zero_words(cpu, s + m::item_kind_counts, 30);
  // Clears the player's bonus words, counted ones included. The driver at the end of the match
  // clears just the flag kind, so this is where the counts start again from 0.
  call_from<self, at::fn_80038FB8>(cpu, {slot});
  zero_words(cpu, s + m::damage_received, 18);  // 0xC60 to 0xCA4
  // Fields that hold a slot get kNoSlot instead of 0, because 0 is a real slot: the loops over
  // players run from 0 to 5.
  rt::write32(cpu, s + m::marked_slot, m::kNoSlot);
  rt::write32(cpu, s + m::state3_kos_dealt, 0);
  rt::write32(cpu, s + m::ko_attacker, m::kNoSlot);
  // The zero goes through a word of this function's own stack frame, 8 bytes above r1, and is read
  // back from there. The record ends up with 0, and the guest stack also holds the zero.
  const u32 zeroed = cpu.regs.gpr[1] + 8;
  rt::write32(cpu, zeroed, 0);
  rt::write32(cpu, s + m::ko_attack_info, rt::read32(cpu, zeroed));
  zero_words(cpu, s + m::ko_hit_stats, 3);
  // Written after the three-word clear above. A clear placed after it could turn the value back
  // into 0, which names slot 0.
  rt::write32(cpu, s + m::ko_hit_stats + m::hit_record::slot, m::kNoSlot);
  // The list covers bits 128 to 140 without a gap, starting 16 bytes past the base. The order of
  // the list has no effect on the result, and bits from 141 on are left as they are.
  clear_bits(cpu, s + m::ko_hit_stats, {128, 139, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 140});
  // A 16-bit store, so the two bytes after the id are not touched.
  rt::write16(cpu, s + m::ko_hit_id, 0);
  rt::write32(cpu, s + m::collision_event_count, 0);
  rt::write32(cpu, s + m::hitlag_shift_y, 0);
  rt::write32(cpu, s + m::hitlag_shift_x, 0);
  zero_words(cpu, s + m::damage_threshold_count, 5);
  rt::write32(cpu, s + m::lowest_value, 0);
  rt::write32(cpu, s + m::attack89_count, 0);
  zero_words(cpu, s + m::longest_no_hit, 21);  // 0xD04 to 0xD54
  // The period marks are cleared in several places: entry 9 here, 0 to 4 and then 6, 8 and 10
  // further down, and 7 between the two flag clears.
  rt::write32(cpu, s + m::period_marks + 4 * 9, 0);
  rt::write32(cpu, s + m::frames_since_press, 0);
  // A reset to 0 would stand as a shortest interval that no real press could beat.
  rt::write32(cpu, s + m::shortest_press_interval, kNoPressInterval);
  rt::write32(cpu, s + m::koed_by_window, 0);
  rt::write32(cpu, s + m::koed_by_slot, m::kNoSlot);
  rt::write32(cpu, s + m::changed_state_frames, 0);
  rt::write32(cpu, s + m::taken_item_owner, m::kNoSlot);
  rt::write32(cpu, s + m::item234_kos_dealt, 0);
  rt::write32(cpu, s + m::item234_kos_taken, 0);
  rt::write32(cpu, s + m::crowd_event_count, 0);
  zero_words(cpu, s + m::ground_travel, 6);
  rt::write32(cpu, s + m::mean_stage_dx, 0);
  rt::write32(cpu, s + m::stage_dx_frames, 0);
  rt::write32(cpu, s + m::mean_opponent_dx, 0);
  rt::write32(cpu, s + m::opponent_dx_frames, 0);
  zero_words(cpu, s + m::period_marks, 5);
  for (const u32 entry : {6u, 8u, 10u}) rt::write32(cpu, s + m::period_marks + 4 * entry, 0);
  rt::write32(cpu, s + m::hits_rate_flag, 0);
  rt::write32(cpu, s + m::press_rate_flag, 0);
  // Twelve bits are more than one byte holds: 8 to 11 fall in the byte after the base.
  clear_bits(cpu, s + m::stats_flags_dd0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  rt::write32(cpu, s + m::period_marks + 4 * 7, 0);
  clear_bits(cpu, s + m::stats_flags_dd1, {4, 5, 6, 7});
}

// Removes a leaving player, whose slot is in r3, from the records. First the player's own windows
// and attacker slot are reset, then the six records are searched for fields that still name this
// slot.
void pl_80038F10(Cpu& cpu) {
  constexpr u32 self = at::pl_80038F10;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 slot = cpu.regs.gpr[3];
  const u32 s = call_from<self, Player_GetStaleMoveTableIndexPtr2, 0>(cpu, {slot});
  rt::write32(cpu, s + m::self_taunt_window, 0);
  rt::write32(cpu, s + m::ko_taunt_window, 0);
  rt::write32(cpu, s + m::koed_by_window, 0);
  rt::write32(cpu, s + m::koed_by_slot, m::kNoSlot);
  for (u32 i = 0; i < 6; ++i) {
    const u32 t = call_from<self, Player_GetStaleMoveTableIndexPtr2, 1>(cpu, {i});
    // Window and slot are reset as a pair, and just when the slot matches. If slot 2 leaves, a
    // record naming 2 loses both values, while a record naming 3 keeps its running window.
    if (rt::read32(cpu, t + m::koed_by_slot) == slot) {
      rt::write32(cpu, t + m::koed_by_window, 0);
      rt::write32(cpu, t + m::koed_by_slot, m::kNoSlot);
    }
    // The three references are tested separately because one record may name the leaving slot in
    // more than one of them.
    if (rt::read32(cpu, t + m::marked_slot) == slot) rt::write32(cpu, t + m::marked_slot, m::kNoSlot);
    if (rt::read32(cpu, t + m::taken_item_owner) == slot) rt::write32(cpu, t + m::taken_item_owner, m::kNoSlot);
  }
}

// Zeroes kBonusIds consecutive words starting at the word of id 0, for the slot in r3. This relies
// on the words lying next to each other in id order.
void fn_80038FB8(Cpu& cpu) {
  constexpr u32 self = at::fn_80038FB8;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 s = call_from<self, Player_GetStaleMoveTableIndexPtr2>(cpu, {cpu.regs.gpr[3]});
  zero_words(cpu, word_address(s, 0), bonus::kBonusIds);
}

// The state of one periodic check: the bonus (its counted word, or the
// caller's flag word for id -1) and the match frame, read at each use.
template <u32 Self>
struct PeriodicCheck {
  Cpu& cpu;
  u32 slot;
  u32 id;
  // Guest address of the flag word, used when id is kNoId and ignored otherwise.
  u32 flag_word;
  // Numbers the frame reads so that each names its own call site in the guest function. One check
  // makes at most four: up to three or four in phase, and one more by the caller in the first
  // period.
  u32 frame_reads = 0;

  // Asks the guest again at each use instead of keeping the number. The result comes back in r3,
  // so the callers must have copied their arguments out of the registers before.
  u32 frame() {
    call_guest_at_bl_or_last_at<Self, at::gm_GetFrameCount, 5>(cpu, frame_reads++);
    return cpu.regs.gpr[3];
  }
  // K numbers the place of the store within the caller: 0 where the bonus is granted and 1 where
  // it is withdrawn, which gives the call sites {0, 0, 0} and {1, 1, 2}.
  template <u32 K>
  void set(u32 value) {
    if (id == kNoId) rt::write32(cpu, flag_word, value);
    else bonus::set_count<Self, 4>(cpu, {K, K, 2 * K}, slot, id, value);
  }
  // Bonus words are read through the guest accessor, the caller's flag word directly from memory.
  u32 get() {
    if (id == kNoId) return rt::read32(cpu, flag_word);
    return call_from<Self, at::pl_80039418>(cpu, {slot, id});
  }
  // Steps 1 and 3's gate: 0 = no boundary, 1 = the first period, 2 = a later boundary.
  u32 phase(u32 period) {
    // Before the match has a usable frame number there is nothing to judge.
    if (frame() == 0 || frame() == kFrameUnset) return 0;
    // The last frame of the first period belongs to phase 1. With a period of 600, frames 1 to 600
    // give 1, frame 601 gives 0 and frame 1200 gives 2.
    if (frame() <= period) return 1;
    // Testing for 0 first keeps the remainder from dividing by zero. A period of 0 therefore has
    // no boundary at all.
    if (period == 0 || frame() % period != 0) return 0;
    return 2;
  }
};

// Judges whether a running total grows by at least the threshold in each period. Reaching it in
// the first period grants the bonus, and a later period that falls short withdraws it for good,
// since phase 2 has no grant. Arguments: slot, id, flag word address, period, threshold, total and
// the address of the last mark. r3 returns 1 when the mark was updated.
void pl_8003906C(Cpu& cpu) {
  constexpr u32 self = at::pl_8003906C;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  rt::Regs& r = cpu.regs;
  const u32 period = r.gpr[6];
  const u32 threshold = r.gpr[7];
  const u32 value = r.gpr[8];
  const u32 last = r.gpr[9];
  PeriodicCheck<self> check{cpu, r.gpr[3], r.gpr[4], r.gpr[5]};
  u32 result = 0;
  switch (check.phase(period)) {
    case 1:
      // Tested on each call during the first period, so the bonus is granted as soon as the total
      // reaches the threshold and not just at the boundary.
      if (value >= threshold) check.template set<0>(1);
      if (check.frame() == period) {
        // The total at the end of the first period becomes the base from which the second period
        // is measured.
        rt::write32(cpu, last, value);
        result = 1;
      }
      break;
    case 2:
      // The gain is compared before the mark is overwritten below. With threshold 10, a mark of 14
      // and a total of 20, the gain is 6 and the bonus goes. The difference is unsigned, so the
      // total must not fall below its mark. A bonus already at 0 is not written again.
      if (check.get() != 0 && value - rt::read32(cpu, last) < threshold) check.template set<1>(0);
      // The mark moves at each later boundary even when the bonus is already lost, and the caller
      // is told so through the result.
      rt::write32(cpu, last, value);
      result = 1;
      break;
    default: break;
  }
  r.gpr[3] = result;
}

// The same check as pl_8003906C for a single-precision total. The address of the mark is in r7,
// the threshold in f1 and the total in f2.
void pl_80039238(Cpu& cpu) {
  constexpr u32 self = at::pl_80039238;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  rt::Regs& r = cpu.regs;
  const u32 period = r.gpr[6];
  const u32 last = r.gpr[7];
  const f64 threshold = r.fpr[1].ps0;
  const f64 value = r.fpr[2].ps0;
  PeriodicCheck<self> check{cpu, r.gpr[3], r.gpr[4], r.gpr[5]};
  u32 result = 0;
  switch (check.phase(period)) {
    case 1:
      if (threshold <= value) check.template set<0>(1);
      if (check.frame() == period) {
        store_f32(cpu, last, value);
        result = 1;
      }
      break;
    case 2:
      // The gain is rounded to single precision before the comparison. It must be strictly below
      // the threshold for the bonus to go, so a gain equal to the threshold keeps it.
      if (check.get() != 0 && threshold > ppc::fsubs(value, f32_at(cpu, last))) check.template set<1>(0);
      store_f32(cpu, last, value);
      result = 1;
      break;
    default: break;
  }
  r.gpr[3] = result;
}

// Returns the raw word of a bonus in r3 without looking at its kind, so it serves flags and counts
// alike.
void pl_80039418(Cpu& cpu) {
  constexpr u32 self = at::pl_80039418;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 id = cpu.regs.gpr[4];
  const u32 s = call_from<self, Player_GetStaleMoveTableIndexPtr2>(cpu, {cpu.regs.gpr[3]});
  cpu.regs.gpr[3] = rt::read32(cpu, word_address(s, id));
}

// Evaluates the bonuses of the slot in r3 at the end of a match: it clears the flag words, runs
// the seven groups and then judges three bonuses itself.
void pl_80039450(Cpu& cpu) {
  constexpr u32 self = at::pl_80039450;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  // The result of this look-up is dropped. The call still takes place as the function's first
  // look-up, which is why the one below is number 1 and the awards continue from 2.
  call_from<self, Player_GetStaleMoveTableIndexPtr2, 0>(cpu, {slot});
  const u32 s = call_from<self, Player_GetStaleMoveTableIndexPtr2, 1>(cpu, {slot});
  // The groups write a word when its bonus is earned and not when it is missed, so old flags must
  // go first. Counted words hold what was gathered during the match and are left alone.
  for (u32 id = 0; id < bonus::kBonusIds; ++id)
    if (call_from<self, bonus::gmDecisionGetType, 0>(cpu, {id}) == bonus::kFlagKind)
      rt::write32(cpu, word_address(s, id), 0);
  // The order matters: fn_8003D2EC, the last of the seven, reads bonus words that fn_80039618
  // sets, and would find them cleared if it ran earlier.
  call_from<self, at::fn_80039618>(cpu, {slot});
  call_from<self, at::fn_8003B044>(cpu, {slot});
  call_from<self, at::fn_8003B9A4>(cpu, {slot});
  call_from<self, at::fn_8003BD60>(cpu, {slot});
  call_from<self, at::fn_8003C340>(cpu, {slot});
  call_from<self, at::fn_8003CC84>(cpu, {slot});
  call_from<self, at::fn_8003D2EC>(cpu, {slot});
  if ((rt::read8(cpu, s + m::stats_flags_dd0) & 0x40) == 0) bonus::award<self, 8>(cpu, {2, 1, 0}, slot, 79);
  if (call_from<self, at::gm_8016B0FC>(cpu) == 0 && (rt::read8(cpu, s + m::stats_flags_dd0) & 0x20) == 0)
    bonus::award<self, 8>(cpu, {3, 2, 2}, slot, 85);
  // Bonus 78 needs both the rate flag to be non-zero still and the 0x04 bit of the second flag
  // byte.
  if (rt::read32(cpu, s + m::press_rate_flag) != 0 && (rt::read8(cpu, s + m::stats_flags_dd1) & 0x04) != 0)
    bonus::award<self, 8>(cpu, {4, 3, 4}, slot, 78);
}

// The attack-use and match-outcome bonuses.
void fn_80039618(Cpu& cpu) {
  constexpr u32 self = at::fn_80039618;
  constexpr u32 kSites = 96;
  rt::Frame frame = rt::frame_enter(cpu, 200);
  const u32 slot = cpu.regs.gpr[3];
  const u32 s = call_from<self, Player_GetStaleMoveTableIndexPtr2, 0>(cpu, {slot});
  const u32 a = call_from<self, at::Player_GetActionStats>(cpu, {slot});
  const u32 fighter = call_from<self, at::Player_GetEntity>(cpu, {slot});
  const u32 common = common_data(cpu);
  // Award k of the function's 46: its look-up follows the one of each other
  // slot's statistics (before award 43), its checks the two divisions'.
  const auto award = [&](u32 k, u32 id) {
    // Look-up 0 is the one at the top of the function, so awards 0 to 42 use 1 to 43. The loop
    // over the other slots uses 44, and award 43 goes on with 45.
    const u32 stats_site = k < 43 ? k + 1 : k + 2;
    // Each award takes two check sites and each division one. Award 18 has 36 and 37, the division
    // has 38, so award 19 starts at 39. The second division has 75, and award 37 starts at 76.
    const u32 check_site = 2 * k + (k >= 19 ? 1 : 0) + (k >= 37 ? 1 : 0);
    bonus::award<self, kSites>(cpu, {stats_site, k, check_site}, slot, id);
  };
  const auto divide = [&](u32 site, u32 n, u32 d) {
    return bonus::divide<self, kSites>(cpu, site, single_of_unsigned(n), single_of_unsigned(d));
  };
  const auto word = [&](u32 offset) { return rt::read32(cpu, a + offset); };
  // Attack ids index the tallies directly, four bytes apart. The same layout is used for attacks
  // begun, hits and connected attacks.
  const auto started = [&](u32 k) { return word(ac::started + t::by_attack + 4 * k); };
  const auto hits = [&](u32 k) { return word(ac::hits + t::by_attack + 4 * k); };
  const auto connected = [&](u32 k) { return word(ac::connected + t::by_attack + 4 * k); };
  // Asks the guest about attack entry k of this fighter. Entries answered with 0 are not required
  // by the tests below.
  const auto entry_test = [&](u32 site, u32 k) {
    return bonus::call_at<self, at::pl_80038628, 5>(cpu, site, {fighter, k});
  };
  const u32 hits_total = word(ac::hits + t::total);
  const u32 started_total = word(ac::started + t::total);
  const u32 connected_total = word(ac::connected + t::total);
  const auto hit_flags = [&](u32 i) { return word(ac::hits + t::flag_counts + 4 * i); };

  // The test for 0 keeps a player without hits from qualifying, as 0 would equal the total of 0.
  // The same holds for the next two lines.
  if (hit_flags(1) != 0 && hit_flags(1) == hits_total) award(0, 0);
  if (hit_flags(2) != 0 && hit_flags(2) == hits_total) award(1, 33);
  if (hit_flags(3) != 0 && hit_flags(3) == hits_total) award(2, 34);

  if (hits_total != 0) {
    bool other = false;
    // Looks for a hit with an id outside 51 to 61 and stops at the first. Bonus 36 is left for
    // players whose hits all lie inside that range.
    for (u32 k = 1; k <= 99 && !other; ++k)
      if ((k < 51 || k > 61) && hits(k) != 0) other = true;
    if (!other) award(3, 36);
  }

  u32 all = 0;
  for (u32 k = 64; k <= 98; ++k) all += hits(k);
  // These five ids are a subset of the range summed above.
  const u32 sum5 = hits(66) + hits(70) + hits(74) + hits(78) + hits(86);
  if (all != 0) {
    // The narrowest case comes first. When the hits are all from id 98, the sum over 64 to 98
    // equals the total too, so testing that sum first would give bonus 148 in place of 149.
    if (hits_total == hits(98)) award(4, 149);
    else if (hits_total == sum5) award(5, 150);
    else if (hits_total == all) award(6, 148);
  }

  // For one value of b, the inner loop stops at the first id from 1 to 16 that pl_80037B2C answers
  // with 0 and that the fighter is asked for. Running past 16 means nothing is lacking for this b,
  // which earns bonus 17 once and ends the search.
  for (u32 b = 0; b < 6; ++b) {
    u32 k = 1;
    for (; k <= 16; ++k) {
      if (call_from<self, at::pl_80037B2C>(cpu, {a, b, k}) != 0) continue;
      if (entry_test(0, k) != 0) break;
    }
    if (k > 16) {
      award(7, 17);
      break;
    }
  }

  // Bonus 17, judged just above, excludes 14, 15 and 16. Its word was cleared by the driver, so a
  // non-zero value comes from this evaluation.
  if (rt::read32(cpu, bonus::word_address(s, 17)) == 0) {
    // Returns the first id without a hit that the fighter is asked for, or one past the range when
    // there is none: 12 for the first range and 17 for the second.
    const auto first_missing = [&](u32 site, u32 from, u32 to) {
      for (u32 k = from; k <= to; ++k)
        if (hits(k) == 0 && entry_test(site, k) != 0) return k;
      return to + 1;
    };
    const u32 g1 = first_missing(1, 1, 11);
    const u32 g2 = first_missing(2, 12, 16);
    // Both ranges complete gives 16, just the second gives 15, just the first gives 14. With a gap
    // in both there is no bonus.
    if (g1 == 12 && g2 == 17) award(8, 16);
    else if (g1 != 12 && g2 == 17) award(9, 15);
    else if (g1 == 12 && g2 != 17) award(10, 14);
  }

  {
    u32 n = 0, lo = 0, hi = 0;
    bool spread = false;
    // Compares the largest and smallest non-zero counts of connected attacks. With a ratio of 0.5,
    // counts of 4 and 3 pass because 1 is below 2, but a further count of 1 makes the gap 3 and
    // ends the loop. Stopping early is sound: as the largest grows or the smallest shrinks, the
    // relative gap cannot close again.
    for (u32 k = 1; k <= 99 && !spread; ++k) {
      const u32 c = connected(k);
      if (c != 0) {
        ++n;
        // A lowest value of 0 means that none has been found yet. Ids with a count of 0 do not
        // take part.
        if (lo == 0 || c < lo) lo = c;
      }
      if (c > hi) hi = c;
      if (hi != 0 && lo != 0 &&
          single_of(i32(hi - lo)) >= ppc::fmuls(single_of(i32(hi)), f32_at(cpu, common + 0x28)))
        spread = true;
    }
    // The number of different ids must also reach the minimum. After an early stop n is
    // incomplete, but then spread rules the bonus out.
    if (!spread && i32(n) >= i32(rt::read32(cpu, common + 0x24))) award(11, 18);
  }

  // Without hits there is no share to compute. A full share gives bonus 21, and the lower limit is
  // asked for bonus 20 just when that fails.
  if (hits_total != 0) {
    if (hit_flags(0) == hits_total) award(12, 21);
    else if (ppc::fdivs(single_of_unsigned(hit_flags(0)), single_of_unsigned(hits_total)) >= f32_at(cpu, common + 0x34))
      award(13, 20);
  }

  if (word(ac::started + t::flag_counts) == 0) award(14, 22);

  {
    u32 used = 0;
    bool other = false;
    // Counts the different ids with hits, provided they all lie from 17 to 48. One id gives bonus
    // 24, two or more give 23, and no hits give neither.
    for (u32 k = 1; k <= 99 && !other; ++k) {
      if (hits(k) == 0) continue;
      if (k < 17 || k > 48) other = true;
      else ++used;
    }
    if (!other && used == 1) award(15, 24);
    else if (!other && used >= 2) award(16, 23);
  }

  const u32 behind = word(ac::hits_behind);
  const u32 attack_8_11 = word(ac::hits_attack_8_11);
  bool step11 = false;
  if (hits_total != 0) {
    if (ppc::fdivs(single_of_unsigned(behind), single_of_unsigned(hits_total)) >= f32_at(cpu, common + 0x08))
      award(17, 3);
    if (attack_8_11 == hits_total) {
      award(18, 5);
      // Bonus 5, for hits made up entirely of this group, excludes bonus 4, which asks for a
      // minimum number of hits and a share.
      step11 = true;
    }
  }
  if (!step11 && hits_total >= rt::read32(cpu, common + 0x0C)) {
    const f64 least = f32_at(cpu, common + 0x10);
    if (least <= divide(38, attack_8_11, hits_total)) award(19, 4);
  }

  const f64 received = f32_at(cpu, s + m::damage_received);
  const u32 longest_no_hit = rt::read32(cpu, s + m::longest_no_hit);
  bool skip_undamaged = false;
  if (started_total != 0) {
    // The limit of the better bonus is tested first, since a value that reaches it would normally
    // reach the other as well.
    if (longest_no_hit >= rt::read32(cpu, common + 0x54)) award(20, 47);
    else if (longest_no_hit >= rt::read32(cpu, common + 0x50)) award(21, 46);
  } else if (received == 0.0) {
    // No attack begun and no damage received. Bonus 98 asks for no damage too, so the next test is
    // skipped and the player gets 100 alone.
    award(22, 100);
    skip_undamaged = true;
  } else {
    award(23, 96);
  }
  if (!skip_undamaged) {
    // Zero damage gives bonus 98. A damaged player can still earn 97 through the longest stretch
    // without damage.
    if (received == 0.0) award(24, 98);
    else if (rt::read32(cpu, s + m::longest_undamaged) >= rt::read32(cpu, common + 0xF0)) award(25, 97);
  }

  const u32 falls = call_from<self, at::gm_80172140>(cpu) + call_from<self, at::Player_GetFalls>(cpu, {slot});
  // Zero is tested first, because a player without falls would otherwise match a star count of 0
  // and get bonus 102.
  if (falls == 0) award(26, 99);
  else if (falls == rt::read32(cpu, s + m::dead_up_star_count)) award(27, 102);

  // The four upper bits must be set together: 0xF0 or 0xF3 passes, 0xB0 does not.
  if ((rt::read8(cpu, s + m::stats_flags_dd1) & 0xF0) == 0xF0) award(28, 134);

  // Marked attacks must have been begun, have connected each time, and their hits must equal the
  // count in bonus word 6.
  const u32 started_marked = word(ac::started + t::marked);
  if (started_marked != 0 && started_marked == word(ac::connected + t::marked) &&
      rt::read32(cpu, bonus::word_address(s, 6)) == word(ac::hits + t::marked))
    award(29, 8);

  if (call_from<self, at::gm_801720B4>(cpu) == 0) {
    const f64 peak = f32_at(cpu, s + m::peak_percent);
    // A NaN truncates to the lowest integer and earns nothing.
    const i32 p = ppc::truncate_to_i32(peak);
    // The bands are read from the top, so one bonus at most is given. A peak of 349.9 truncates to
    // 349 and falls in the band from 300. If gm_8016B3A0 is non-zero there, the chain ends without
    // a bonus and does not drop to the band from 250.
    if (p >= 400) award(30, 32);
    else if (p >= 350) award(31, 31);
    else if (p >= 300) {
      if (call_from<self, at::gm_8016B3A0>(cpu) == 0) award(32, 30);
    } else if (p >= 250) award(33, 29);
    else if (p >= 200) award(34, 28);
    else if (p >= 150) award(35, 27);
  }

  if (rt::read32(cpu, s + m::hits_rate_flag) != 0) {
    // Equal counts earn bonus 13 without a division. Otherwise the rate of connected to begun
    // attacks is held against the limit of bonus 12.
    if (connected_total == started_total) award(36, 13);
    else if (const f64 rate = divide(75, connected_total, started_total); rate >= f32_at(cpu, common + 0x20))
      award(37, 12);
  }

  {
    const u32 begun = call_from<self, at::fn_80038700, 0>(cpu, {a + ac::started, 1, 16});
    const u32 landed = call_from<self, at::fn_80038700, 1>(cpu, {a + ac::connected, 1, 16});
    // Requiring a non-zero count keeps out a player for whom both results are 0.
    if (landed != 0 && begun == landed && (rt::read8(cpu, s + m::stats_flags_dd1) & 0x08) == 0) award(38, 35);
  }

  if (f32_at(cpu, s + m::damage_dealt_attack92) >= f32_at(cpu, common + 0x160)) award(39, 170);

  // The result comes back in f1, so it is read before another guest call can replace it.
  call_from<self, at::pl_800414C0>(cpu, {slot});
  if (cpu.regs.fpr[1].ps0 >= f32_at(cpu, common + 0x00)) award(40, 1);

  // The first two attack ids must have been begun equally often and have connected each time. If
  // the fighter also has entry 3, that one must match as well. With a count of 4, a third attack
  // begun 4 times but connected 3 times gives nothing.
  if (entry_test(3, 2) != 0) {
    const u32 v = started(1);
    if (v != 0 && started(2) == v && connected(1) == v && connected(2) == v) {
      if (entry_test(4, 3) != 0) {
        if (started(3) == v && connected(3) == v) award(41, 25);
      } else {
        // The same bonus 25 for a fighter without entry 3, under its own award number.
        award(42, 25);
      }
    }
  }

  {
    f64 sum = 0.0;
    f64 most = 0.0;
    for (u32 j = 0; j < 6; ++j) {
      if (j == slot) continue;
      const u32 other = call_from<self, Player_GetStaleMoveTableIndexPtr2, 44>(cpu, {j});
      // Damage is stored with the player who received it, so what this player dealt is collected
      // from the other five records under this slot's index.
      const f64 d = f32_at(cpu, other + m::damage_received_from + 4 * slot);
      sum = ppc::fadds(sum, d);
      if (d > most) most = d;
    }
    // With no damage dealt, the division below would be 0 by 0.
    if (!(sum == 0.0)) {
      const auto players = [&](u32 site) { return bonus::call_at<self, at::gm_8016B558, 3>(cpu, site, {}); };
      // The share of the most-hit opponent: 60, 20 and 20 give 0.6. A count of exactly 3 from
      // gm_8016B558 and a count of 4 or more have separate limits for the same bonus 103.
      if (players(0) == 3 && ppc::fdivs(most, sum) >= f32_at(cpu, common + 0xF8)) award(43, 103);
      else if (i32(players(1)) >= 4 && ppc::fdivs(most, sum) >= f32_at(cpu, common + 0xFC)) award(44, 103);
    }
  }

  if (i32(bonus::call_at<self, at::gm_8016B558, 3>(cpu, 2, {})) >= 3) {
    u32 found = 0;
    bool fails = false;
    for (u32 j = 0; j < 6 && !fails; ++j) {
      if (j == slot) continue;
      const u32 kos = call_from<self, at::Player_GetKOsByPlayerIndex>(cpu, {slot, j});
      if (kos == 0) continue;
      // Exactly one opponent may have been knocked out by this player, and at least the limit's
      // number of times. With a limit of 3, counts of 0, 3 and 0 pass, while 3 and 1 fail at the
      // second opponent.
      if (found != 0 || !(single_of(i32(kos)) >= f32_at(cpu, common + 0x100))) fails = true;
      ++found;
    }
    if (!fails && found == 1) award(45, 104);
  }
}

// The behaviour, damage-ratio and distance bonuses.
void fn_8003B044(Cpu& cpu) {
  constexpr u32 self = at::fn_8003B044;
  constexpr u32 kSites = 48;
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 slot = cpu.regs.gpr[3];
  const u32 s = call_from<self, Player_GetStaleMoveTableIndexPtr2, 0>(cpu, {slot});
  const u32 a = call_from<self, at::Player_GetActionStats>(cpu, {slot});
  const u32 common = common_data(cpu);
  // Award k: its look-up follows the one of the players' means (before award
  // 14), its checks the two divisions' (before awards 11 and 12).
  const auto award = [&](u32 k, u32 id) {
    // Awards 0 to 10 use check sites 0 to 21. The division at 22 moves award 11 to 23, and the one
    // at 25 moves award 12 to 26.
    const u32 check_site = 2 * k + (k >= 11 ? 1 : 0) + (k >= 12 ? 1 : 0);
    bonus::award<self, kSites>(cpu, {k < 14 ? k + 1 : k + 2, k, check_site}, slot, id);
  };
  u32 row_site = 0;
  // Each read uses the next call site of pl_800386D8. The conditions below may skip their second
  // read, so row_site is set to a fixed number after them instead of relying on the count.
  const auto row = [&](u32 n) { return bonus::call_at<self, at::pl_800386D8, 10>(cpu, row_site++, {a, n}); };
  const u8 sticky = rt::read8(cpu, a + ac::sticky_flags);
  if ((sticky & 0x80) == 0) award(0, 49);
  if (row(101) == 0) award(1, 50);
  if (rt::read32(cpu, s + m::mark17_long_frames) == 0) award(2, 51);
  if (row(104) == 0 && row(103) == 0) award(3, 53);
  // If the first read above was non-zero, the second did not happen and the counter stands at 2.
  // The next read is number 3 in either case.
  row_site = 3;
  if ((sticky & 0x20) == 0) {
    if ((sticky & 0x10) != 0) award(4, 56);
    else award(5, 58);
  }
  if ((rt::read8(cpu, s + m::stats_flags_dd0) & 0x80) == 0 && (sticky & 0x10) != 0) award(6, 57);
  // Rows 108 and 109 are judged as a pair: just 108 gives bonus 81, just 109 gives 82, neither
  // gives 80 and possibly 83, and both give nothing.
  if (row(108) != 0 && row(109) == 0) award(7, 81);
  row_site = 5;
  if (row(108) == 0 && row(109) != 0) award(8, 82);
  row_site = 7;
  if (row(108) == 0 && row(109) == 0) {
    award(9, 80);
    row_site = 9;
    if (row(110) != 0) award(10, 83);
  }
  const u32 damage_count = rt::read32(cpu, s + m::damage_threshold_count);
  // The count is the divisor of the ratio below, so a count of 0 skips the bonus.
  if (damage_count != 0) {
    const f64 r = bonus::divide<self, kSites>(cpu, 22, single_of_unsigned(rt::read32(cpu, s + m::ledge_threshold_count)),
                                              single_of_unsigned(damage_count));
    if (f32_at(cpu, common + 0x9C) <= r) award(11, 71);
  }
  const f64 received = f32_at(cpu, s + m::damage_received);
  // The share of bury_sum in the damage received is judged just when that damage reaches a
  // minimum.
  if (received >= f32_at(cpu, common + 0xD0)) {
    const f64 rate = bonus::divide<self, kSites>(cpu, 25, f32_at(cpu, s + m::bury_sum), received);
    if (rate >= f32_at(cpu, common + 0xCC)) award(12, 87);
  }
  if (call_from<self, at::gm_801720B4>(cpu) == 0 && rt::read32(cpu, s + m::nudged_frames) == 0) award(13, 107);
  if (call_from<self, at::gm_8016B3A0>(cpu) == 0 && i32(call_from<self, at::gm_8016B558>(cpu)) >= 3) {
    f64 sum = 0.0;
    u32 players = 0;
    for (u32 j = 0; j < 6; ++j) {
      // Slots for which the guest answers 0 count neither in the sum nor in the number of players.
      if (call_from<self, at::Player_8003221C>(cpu, {j}) == 0) continue;
      sum = ppc::fadds(sum, f32_at(cpu, call_from<self, Player_GetStaleMoveTableIndexPtr2, 15>(cpu, {j}) + m::mean_percent));
      ++players;
    }
    if (!(sum == 0.0) && players != 0) {
      const f64 mean = ppc::fdivs(sum, single_of(i32(players)));
      // The player's own value must reach the mean of the counted players times a factor. Means of
      // 40, 60 and 80 give 60, so a factor of 1.5 asks for 90.
      if (f32_at(cpu, s + m::mean_sample) >= ppc::fmuls(mean, f32_at(cpu, common + 0xF4))) award(14, 101);
    }
  }
  // The camera function returns its value in f1. Half of it is the unit in which the distance
  // limits below are expressed.
  const auto half_view = [&](u32 site) {
    bonus::call_at<self, at::Camera_80030E10, 2>(cpu, site, {});
    return ppc::fmuls(kHalf, cpu.regs.fpr[1].ps0);
  };
  // The two opponent-distance bonuses each need a minimum number of frames. The stage-distance
  // bonus after them has no such condition.
  if (const u32 frames = call_from<self, at::gm_GetFrameCount, 0>(cpu); frames >= rt::read32(cpu, common + 0x108)) {
    const f64 h = half_view(0);
    if (f32_at(cpu, s + m::mean_opponent_dx) >= ppc::fmuls(f32_at(cpu, common + 0x104), h)) award(15, 105);
  }
  if (const u32 frames = call_from<self, at::gm_GetFrameCount, 1>(cpu);
      frames >= rt::read32(cpu, common + 0x110) && f32_at(cpu, s + m::mean_opponent_dx) < f32_at(cpu, common + 0x10C))
    award(16, 106);
  const f64 h = half_view(1);
  if (f32_at(cpu, s + m::mean_stage_dx) <= ppc::fmuls(f32_at(cpu, common + 0x114), h)) award(17, 108);
  const u8 flags = rt::read8(cpu, s + m::stats_flags_dd1);
  if ((flags & 0x02) != 0 && (flags & 0x01) == 0) award(18, 90);
}

// The bonuses of attack ids 51 to 61 and of damage dealt with attack id 52.
void fn_8003B9A4(Cpu& cpu) {
  constexpr u32 self = at::fn_8003B9A4;
  constexpr u32 kSites = 16;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 slot = cpu.regs.gpr[3];
  const u32 s = call_from<self, Player_GetStaleMoveTableIndexPtr2, 0>(cpu, {slot});
  const u32 a = call_from<self, at::Player_GetActionStats>(cpu, {slot});
  const u32 common = common_data(cpu);
  const auto award = [&](u32 k, u32 id) {
    // The two divisions take check sites 2 and 11. Award 1 therefore starts at 3 and award 5 at
    // 12.
    bonus::award<self, kSites>(cpu, {k + 1, k, 2 * k + (k >= 1 ? 1 : 0) + (k >= 5 ? 1 : 0)}, slot, id);
  };
  const auto started = [&](u32 k) { return rt::read32(cpu, a + ac::started + t::by_attack + 4 * k); };
  const auto hits = [&](u32 k) { return rt::read32(cpu, a + ac::hits + t::by_attack + 4 * k); };
  if (started(51) != 0) {
    // Enough uses without a hit give bonus 38. The other cases, including too few uses without a
    // hit, go on to the share of hits per use: 2 hits in 8 uses make 0.25, which must not exceed
    // the limit of bonus 37.
    if (started(51) >= rt::read32(cpu, common + 0x3C) && hits(51) == 0) {
      award(0, 38);
    } else {
      const f64 least = f32_at(cpu, common + 0x44);
      const f64 n = single_of_unsigned(hits(51));
      if (least >= bonus::divide<self, kSites>(cpu, 2, n, single_of_unsigned(started(51)))) award(1, 37);
    }
  }
  if (hits(51) != 0) {
    bool other = false;
    // An id from 53 to 61 that was merely begun rules out bonuses 44 and 39, whether or not it
    // hit.
    for (u32 k = 53; k <= 61 && !other; ++k) other = started(k) != 0;
    if (!other) {
      if (hits(52) != 0) award(2, 44);
      else if (hits(51) >= rt::read32(cpu, common + 0x40)) award(3, 39);
    }
  }
  if (started(53) != 0 && started(54) != 0 && started(55) != 0 && started(56) != 0) award(4, 40);
  const f64 dealt = f32_at(cpu, s + m::damage_dealt);
  // Keeps the divisor above zero, so a player who dealt no damage is not judged.
  if (dealt > 0.0) {
    const f64 share = bonus::divide<self, kSites>(cpu, 11, f32_at(cpu, s + m::damage_dealt_attack52), dealt);
    if (share >= f32_at(cpu, common + 0x48)) award(5, 43);
  }
}

// Counters divided by the length of the match, against per-frame rates.
void fn_8003BD60(Cpu& cpu) {
  constexpr u32 self = at::fn_8003BD60;
  constexpr u32 kSites = 32;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 slot = cpu.regs.gpr[3];
  const u32 s = call_from<self, Player_GetStaleMoveTableIndexPtr2, 0>(cpu, {slot});
  const u32 common = common_data(cpu);
  const auto award = [&](u32 k, u32 id) {
    // The first six awards have a division before their two checks, three sites in total. From
    // award 6 on there is no division, so the sites go on from 18 in steps of two.
    const u32 check_site = k < 6 ? 3 * k + 1 : 18 + 2 * (k - 6);
    bonus::award<self, kSites>(cpu, {k + 1, k, check_site}, slot, id);
  };
  const auto frames = [&](u32 site) { return bonus::call_at<self, at::gm_GetFrameCount, 6>(cpu, site, {}); };
  // The rate of award k: the counter over `over` (frames when 0), at least the common data's rate.
  const auto rate = [&](u32 k, u32 id, u32 limit, u32 counter, u32 over) {
    // Frame read 0 is the test before the first rate, so awards 0 to 2 use reads 1 to 3. Award 3
    // divides by a record field and reads no frame, which is why awards 4 and 5 use 4 and 5.
    const u32 d = over == 0 ? frames(k < 4 ? k + 1 : k) : rt::read32(cpu, s + over);
    const f64 r = bonus::divide<self, kSites>(cpu, 3 * k, single_of_unsigned(rt::read32(cpu, s + counter)),
                                              single_of_unsigned(d));
    if (f32_at(cpu, common + limit) <= r) award(k, id);
  };
  // The frame count is the divisor of most rates, so a count of 0 skips the whole block. A counter
  // of 900 over 3600 frames gives a rate of 0.25.
  if (frames(0) != 0) {
    rate(0, 52, 0x60, m::mark17_long_frames, 0);
    rate(1, 54, 0x68, m::attack104_frames, 0);
    rate(2, 55, 0x6C, m::air_frames, 0);
    // This rate is measured against the frames on the ground, which can be 0 in a match that has
    // frames, and so needs its own test.
    if (rt::read32(cpu, s + m::ground_frames) != 0) rate(3, 48, 0x5C, m::steep_ground_frames, m::ground_frames);
    if (call_from<self, at::gm_801720B4>(cpu) == 0) rate(4, 60, 0x78, m::nudged_frames, 0);
    rate(5, 93, 0xE8, m::magnified_frames, 0);
  }
  // The four bits of 0x1E must be set together. This test and the two after it compare no rates
  // and also apply when the frame count is 0.
  if ((rt::read8(cpu, s + m::stats_flags_dd0) & 0x1E) == 0x1E) award(6, 94);
  if (rt::read32(cpu, s + m::item30_frames) >= rt::read32(cpu, common + 0x164)) award(7, 171);
  if (rt::read32(cpu, s + m::item7_frames) >= rt::read32(cpu, common + 0x16C)) award(8, 180);
}

// The item bonuses: by class and by groups of classes.
void fn_8003C340(Cpu& cpu) {
  constexpr u32 self = at::fn_8003C340;
  constexpr u32 kSites = 40;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 slot = cpu.regs.gpr[3];
  const u32 common = common_data(cpu);
  const auto award = [&](u32 k, u32 id) { bonus::award<self, kSites>(cpu, {k, k, 2 * k}, slot, id); };
  const auto takes = [&](u32 site, u32 c) { return bonus::call_at<self, at::pl_8003E2CC, 9>(cpu, site, {slot, c}); };
  const auto limit = [&](u32 offset) { return rt::read32(cpu, common + offset); };
  const u32 total = call_from<self, at::pl_8003E39C>(cpu, {slot});
  // Without any takes, bonus 147 is the one result. The tests below rely on this return, for
  // instance the next one, where 0 would equal 0.
  if (total == 0) {
    award(0, 147);
    return;
  }
  if (total == takes(0, 7)) award(1, 179);
  const u32 item_count = call_from<self, at::it_8026B7D8>(cpu);
  if (item_count == call_from<self, at::pl_8003E420>(cpu, {slot})) award(2, 159);
  const u32 v = call_from<self, at::it_8026B7E0>(cpu);
  if (v != 0 && v == call_from<self, at::pl_8003E334>(cpu, {slot, 18})) award(3, 160);
  u32 classes = 0;
  // Counts the different classes from 6 to 38, without 18, that were taken at least once. Taking
  // one class ten times counts once.
  for (u32 c = 6; c < kItemClasses; ++c)
    if (c != 18 && takes(1, c) != 0) ++classes;
  if (classes >= limit(0x144)) award(4, 158);
  // The group of each class, 1 to 7.
  constexpr u8 kGroup[kItemClasses] = {6, 6, 6, 6, 6, 6, 6, 6, 3, 3, 7, 1, 1, 1, 6, 6, 2, 6, 4, 6,
                                       6, 2, 1, 1, 1, 2, 5, 5, 1, 7, 6, 5, 5, 5, 6, 3, 6, 3, 6};
  u32 g[8] = {};
  // Adds up the takes per group, so class 8 counts towards group 3 and class 11 towards group 1.
  // Index 0 stays unused.
  for (u32 c = 0; c < kItemClasses; ++c) g[kGroup[c]] += takes(2, c);
  // Checks just the groups from the given one up to 7. The nesting below has already shown the
  // lower groups to be 0.
  const auto none_from = [&](u32 first) {
    for (u32 i = first; i <= 7; ++i)
      if (g[i] != 0) return false;
    return true;
  };
  if (g[1] >= limit(0x148) && none_from(2)) award(5, 162);
  // Each level is entered when the groups before it are empty, so a group bonus means that the
  // takes came from that group alone and reached its limit. Group 7 has no bonus of its own but
  // blocks the others.
  if (g[1] == 0) {
    if (g[2] >= limit(0x14C) && none_from(3)) award(6, 163);
    if (g[2] == 0) {
      if (g[3] >= limit(0x150) && none_from(4)) award(7, 164);
      if (g[3] == 0) {
        if (g[4] >= limit(0x154) && none_from(5)) award(8, 161);
        if (g[4] == 0) {
          if (g[6] == 0 && g[7] == 0 && g[5] >= limit(0x158)) award(9, 165);
          if (g[5] == 0 && g[6] >= limit(0x15C) && g[7] == 0) award(10, 166);
        }
      }
    }
  }
  // Read in a statement of its own so that class 27 is asked before class 26. C++ does not fix the
  // order in which the operands of a sum are evaluated.
  const u32 u27 = takes(3, 27);
  if (u27 + takes(4, 26) >= limit(0x168)) award(11, 174);
  bool ends = false;
  for (u32 c = 0; c < kItemClasses && !ends; ++c) {
    // Classes 10, 25 and 26 must have been taken and every other class not. The loop ends at the
    // first class that breaks this.
    const bool wanted = c == 10 || c == 25 || c == 26;
    ends = (takes(5, c) != 0) != wanted;
  }
  if (!ends) award(12, 175);
  if (takes(6, 7) >= limit(0x170)) award(13, 181);
  if (takes(7, 9) >= limit(0x174)) award(14, 188);
  if (takes(8, 8) >= limit(0x178)) award(15, 189);
  if (bonus::call_at<self, at::pl_8003E7D4, 2>(cpu, 0, {slot, 183}) != 0) award(16, 204);
  if (bonus::call_at<self, at::pl_8003E7D4, 2>(cpu, 1, {slot, 184}) != 0) award(17, 205);
}

// The state the fighter ends the match in, after the last judgement of the
// player's two rings.
void fn_8003CC84(Cpu& cpu) {
  constexpr u32 self = at::fn_8003CC84;
  constexpr u32 kSites = 40;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 s = call_from<self, Player_GetStaleMoveTableIndexPtr2, 0>(cpu, {slot});
  // The result is not used; the call is kept as part of the guest's sequence of calls.
  call_from<self, at::Player_GetActionStats>(cpu, {slot});
  const u32 fighter = call_from<self, at::Player_GetEntity>(cpu, {slot});
  // Award k: its look-up follows the one of every slot's marked word (before award 10).
  const auto award = [&](u32 k, u32 id) {
    bonus::award<self, kSites>(cpu, {k < 10 ? k + 1 : k + 2, k, 2 * k}, slot, id);
  };
  if (call_from<self, at::gm_8016B1EC>(cpu) != 0) return;
  // These four calls come before the bonuses are judged, but after the early return above, so they
  // do not run when gm_8016B1EC answers non-zero.
  call_from<self, at::pl_8004182C>(cpu, {slot});
  call_from<self, at::pl_80041524>(cpu, {slot});
  call_from<self, at::pl_80041BFC>(cpu, {slot});
  call_from<self, at::pl_800418F4>(cpu, {slot});
  if (call_from<self, at::Player_8003221C>(cpu, {slot}) == 0) return;
  const auto ended_well = [&](u32 site) {
    return bonus::call_at<self, at::gm_8016B3D8, 2>(cpu, site, {}) != 0 ||
           bonus::call_at<self, at::gm_801720F8, 2>(cpu, site, {}) == 0;
  };
  const u32 state = call_from<self, at::ftLib_GetMotionId>(cpu, {fighter});
  // States below 3 give bonus 140 from either of two conditions, and the second is asked just when
  // the first fails. State 4 accepts the same two conditions, through later call sites, for bonus
  // 141.
  if (state < 3) {
    if (bonus::call_at<self, at::gm_8016B3D8, 2>(cpu, 0, {}) != 0) award(0, 140);
    else if (bonus::call_at<self, at::gm_801720F8, 2>(cpu, 0, {}) == 0) award(1, 140);
  } else if (state == 12 || state == 13) {
    award(2, 137);
  } else if (state == 4 && ended_well(1)) {
    award(3, 141);
  }
  if (call_from<self, at::gm_8016B204>(cpu) == 0 && call_from<self, at::gm_8016B110>(cpu) == 0) {
    const u32 ending = call_from<self, at::gm_8016AEEC>(cpu);
    if (ending == 213) award(4, 144);
    else if (ending == 7) award(5, 142);
    else if (ending == 0) award(6, 143);
  }
  // The remaining bonuses apply to a fighter that is not dead; those above have already been given
  // by now.
  if (call_from<self, at::ftLib_IsDead>(cpu, {fighter}) != 0) return;
  if (call_from<self, at::ft_800898C0>(cpu, {fighter}) != 0) award(7, 139);
  if ((rt::read8(cpu, s + m::stats_flags_dd0) & 0x01) != 0) award(8, 138);
  if (call_from<self, at::ft_80087988>(cpu, {fighter}) != 0) award(9, 167);
  // One award call is made per record whose marked slot is this player, so two such records lead
  // to two calls for bonus 168.
  for (u32 j = 0; j < 6; ++j)
    if (rt::read32(cpu, call_from<self, Player_GetStaleMoveTableIndexPtr2, 11>(cpu, {j}) + m::marked_slot) == slot)
      award(10, 168);
  if (call_from<self, at::ft_800879D8>(cpu, {fighter}) != 0) award(11, 169);
  if (call_from<self, at::ft_800879F8>(cpu, {fighter}) != 0) award(12, 190);
  // The result is taken as a signed 16-bit number, so the upper half of the register is ignored.
  const i32 damage = i32(i16(call_from<self, at::Player_GetDamage>(cpu, {slot})));
  if (damage == 0) award(13, 146);
  // Splits the damage into digits: 111 gives 1, 1 and 1 and passes, 55 gives 5 and 5 and passes.
  // 100 fails, and 5 fails because one digit is not a pair. For 1111 the hundreds are 11, which no
  // tens digit can equal.
  const i32 hundreds = damage / 100;
  const i32 rest = damage % 100;
  const i32 tens = rest / 10;
  const i32 ones = rest % 10;
  // Division truncates towards zero, so the digits of a negative number share its sign and still
  // compare equal. The range tests therefore use the magnitude.
  const i32 size = damage < 0 ? -damage : damage;
  if ((size >= 100 && hundreds == tens && tens == ones) || (size <= 99 && (rest < 0 ? -rest : rest) >= 10 && tens == ones))
    award(14, 145);
}

// Bonus 89: one attack id begun in a large share of all attacks, for a player
// who earned none of the attack-use bonuses.
void fn_8003D2EC(Cpu& cpu) {
  constexpr u32 self = at::fn_8003D2EC;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 slot = cpu.regs.gpr[3];
  const u32 a = call_from<self, at::Player_GetActionStats>(cpu, {slot});
  const u32 total = rt::read32(cpu, a + ac::started + t::total);
  if (call_from<self, at::gm_8016B0FC>(cpu) != 0) return;
  u32 site = 0;
  // These words are set by fn_80039618, which must have run before. The first one found non-zero
  // ends the function without bonus 89.
  for (const u32 id : {0u, 5u, 21u, 23u, 24u, 33u, 34u, 36u, 150u, 149u, 148u})
    if (bonus::call_at<self, at::pl_80039418, 11>(cpu, site++, {slot, id}) != 0) return;
  const u32 common = common_data(cpu);
  // Too few attacks begun give no meaningful share, so a minimum from the common data applies.
  if (total < rt::read32(cpu, common + 0xDC)) return;
  for (u32 k = 1; k <= 99; ++k) {
    const f64 share = bonus::divide<self, 3>(
        cpu, 0, single_of_unsigned(rt::read32(cpu, a + ac::started + t::by_attack + 4 * k)), single_of_unsigned(total));
    // The first id that reaches the share gives the bonus and ends the search, so there is one
    // award at most. With 20 attacks begun, an id used 12 times has a share of 0.6.
    if (share >= f32_at(cpu, common + 0xD8)) {
      bonus::award<self, 3>(cpu, {0, 0, 1}, slot, 89);
      return;
    }
  }
}

// Ties each guest address to its implementation and says whether a result is left in r3. A
// function that starts or stops returning a value needs its entry changed too.
constexpr Port kPorts[] = {
    {at::pl_80038788, pl_80038788, rt::return_kind::none},
    {at::pl_80038824, pl_80038824, rt::return_kind::none},
    {at::pl_80038898, pl_80038898, rt::return_kind::none},
    {at::pl_80038914, pl_80038914, rt::return_kind::r3},
    {at::pl_8003891C, pl_8003891C, rt::return_kind::none},
    {at::pl_80038F10, pl_80038F10, rt::return_kind::none},
    {at::fn_80038FB8, fn_80038FB8, rt::return_kind::none},
    {at::pl_8003906C, pl_8003906C, rt::return_kind::r3},
    {at::pl_80039238, pl_80039238, rt::return_kind::r3},
    {at::pl_80039418, pl_80039418, rt::return_kind::r3},
    {at::pl_80039450, pl_80039450, rt::return_kind::none},
    {at::fn_80039618, fn_80039618, rt::return_kind::none},
    {at::fn_8003B044, fn_8003B044, rt::return_kind::none},
    {at::fn_8003B9A4, fn_8003B9A4, rt::return_kind::none},
    {at::fn_8003BD60, fn_8003BD60, rt::return_kind::none},
    {at::fn_8003C340, fn_8003C340, rt::return_kind::none},
    {at::fn_8003CC84, fn_8003CC84, rt::return_kind::none},
    {at::fn_8003D2EC, fn_8003D2EC, rt::return_kind::none},
};
// Entries must stay in ascending order of address; a misplaced one stops the build here.
static_assert(ascending(kPorts));

}  // namespace

// Makes the functions of the table known under their guest addresses. The calls above that go by
// address to functions of this table rely on it.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_pl_plbonus

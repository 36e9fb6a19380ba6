#pragma once
// The players' bonus words (one u32 per bonus id in the match statistics) as
// the statistics and bonus code set them inline: the award of a flag bonus
// and the set-count of a counted bonus, each with its contract checks. The
// caller names its guest function and, per callee, the place of this step's
// calls among its own calls to that callee.
#include "game/records/match_stats.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp_arith.h"

namespace korv::game::bonus {

constexpr u32 Player_GetStaleMoveTableIndexPtr2 = 0x80036324;
constexpr u32 gmDecisionGetType = 0x8016F1B8;
constexpr u32 assert_function = 0x80388220;  // __assert

constexpr u32 kFileText = 0x803BCF20;
constexpr u32 kSlotCondition = 0x803BCF2C;
constexpr u32 kFlagCondition = 0x803BCF48;
constexpr u32 kCountedCondition = 0x803BCF74;

constexpr u32 kFlagKind = 0;
constexpr u32 kCountedKind = 1;
constexpr u32 kBonusIds = 215;

inline u32 word_address(u32 stats, u32 id) { return stats + match_stats::bonus_counts + 4 * id; }

// The place of this step's first call to each callee among the caller's
// calls to it (the caller has at most N of each); the two checks are
// consecutive calls of __assert.
struct Sites {
  u32 stats;
  u32 type;
  u32 check;
};

template <u32 Self, u32 Target, u32 N>
inline u32 call_at(rt::Cpu& cpu, u32 site, std::initializer_list<u32> args) {
  set_args(cpu, args);
  call_guest_at_bl_or_last_at<Self, Target, N>(cpu, site);
  return cpu.regs.gpr[3];
}

template <u32 Self, u32 N>
inline void store_checked(rt::Cpu& cpu, Sites at, u32 slot, u32 id, u32 value, u32 slot_line, u32 kind, u32 kind_line,
                          u32 kind_condition) {
  const u32 stats = call_at<Self, Player_GetStaleMoveTableIndexPtr2, N>(cpu, at.stats, {slot});
  if (slot == match_stats::kNoSlot)
    call_at<Self, assert_function, N>(cpu, at.check, {kFileText, slot_line, kSlotCondition});
  if (call_at<Self, gmDecisionGetType, N>(cpu, at.type, {id}) != kind)
    call_at<Self, assert_function, N>(cpu, at.check + 1, {kFileText, kind_line, kind_condition});
  rt::write32(cpu, word_address(stats, id), value);
}

// A flag bonus earned: its word set to 1.
template <u32 Self, u32 N>
inline void award(rt::Cpu& cpu, Sites at, u32 slot, u32 id) {
  store_checked<Self, N>(cpu, at, slot, id, 1, 56, kFlagKind, 57, kFlagCondition);
}

// A counted bonus given its value.
template <u32 Self, u32 N>
inline void set_count(rt::Cpu& cpu, Sites at, u32 slot, u32 id, u32 value) {
  store_checked<Self, N>(cpu, at, slot, id, value, 80, kCountedKind, 81, kCountedCondition);
}

// The evaluators' division, its divisor asserted nonzero first (at the
// caller's __assert call `site`).
constexpr u32 kDivideFileText = 0x803BCFA0;
constexpr u32 kDivideCondition = 0x803BCFB0;
constexpr u32 kDivideLine = 16;
template <u32 Self, u32 N>
inline f64 divide(rt::Cpu& cpu, u32 site, f64 a, f64 b) {
  if (b == 0.0) call_at<Self, assert_function, N>(cpu, site, {kDivideFileText, kDivideLine, kDivideCondition});
  return ppc::fdivs(a, b);
}

}  // namespace korv::game::bonus

#pragma once
// The players' bonus words (one u32 per bonus id in the match statistics) as
// the statistics and bonus code set them inline: the award of a flag bonus
// and the set-count of a counted bonus, each with its contract checks. The
// caller names its guest function and, per callee, the place of this step's
// calls among its own calls to that callee.
#include "game/records/match_stats.h"
#include "game/shared/guest_calls.h"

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

// The K of this step's first call to each callee in the caller's guest code;
// the two checks are consecutive calls of __assert.
struct Sites {
  u32 stats;
  u32 type;
  u32 check;
};

template <u32 Self, Sites S>
inline void store_checked(rt::Cpu& cpu, u32 slot, u32 id, u32 value, u32 slot_line, u32 kind, u32 kind_line,
                          u32 kind_condition) {
  const u32 stats = call_from<Self, Player_GetStaleMoveTableIndexPtr2, S.stats>(cpu, {slot});
  if (slot == match_stats::kNoSlot) call_from<Self, assert_function, S.check>(cpu, {kFileText, slot_line, kSlotCondition});
  if (call_from<Self, gmDecisionGetType, S.type>(cpu, {id}) != kind)
    call_from<Self, assert_function, S.check + 1>(cpu, {kFileText, kind_line, kind_condition});
  rt::write32(cpu, word_address(stats, id), value);
}

// A flag bonus earned: its word set to 1.
template <u32 Self, Sites S>
inline void award(rt::Cpu& cpu, u32 slot, u32 id) {
  store_checked<Self, S>(cpu, slot, id, 1, 56, kFlagKind, 57, kFlagCondition);
}

// A counted bonus given its value.
template <u32 Self, Sites S>
inline void set_count(rt::Cpu& cpu, u32 slot, u32 id, u32 value) {
  store_checked<Self, S>(cpu, slot, id, value, 80, kCountedKind, 81, kCountedCondition);
}

}  // namespace korv::game::bonus

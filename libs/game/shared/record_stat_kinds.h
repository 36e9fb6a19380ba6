#pragma once
// The statistics the records screens show for a saved name or a fighter: the
// stat kinds (a byte), how many kinds each owner has, the classes of kinds
// that decide how a value is written out, and, for the kinds read straight
// from the save block, where the field lies in the statistics block (at
// +0xF0 of a name record, +0x34 of a fighter record).
#include "base/ints.h"

namespace korv::game::record_stat {

constexpr u32 STAT_KOS = 0;
constexpr u32 STAT_FALLS = 1;
constexpr u32 STAT_DISASTERS = 2;
constexpr u32 STAT_HIT_PERCENT = 3;
constexpr u32 STAT_SLUG_TOTAL = 4;
constexpr u32 STAT_PUNCHED_TOTAL = 5;
constexpr u32 STAT_KIND_6 = 6;
constexpr u32 STAT_KIND_7 = 7;
constexpr u32 STAT_MATCHES = 8;
constexpr u32 STAT_CHAMP_COUNT = 9;
constexpr u32 STAT_SAP_COUNT = 10;
constexpr u32 STAT_PLAY_TIME = 11;
constexpr u32 STAT_PLAY_PERCENT = 12;
constexpr u32 STAT_AVG_PLAYERS = 13;
constexpr u32 STAT_DISTANCE_A = 14;
constexpr u32 STAT_DISTANCE_B = 15;
constexpr u32 STAT_DISTANCE_C = 16;
constexpr u32 STAT_DISTANCE_D = 17;
constexpr u32 STAT_KIND_18 = 18;
constexpr u32 STAT_KIND_19 = 19;
constexpr u32 STAT_KIND_20 = 20;
constexpr u32 STAT_MOST_PLAYED = 21;
constexpr u32 STAT_SECOND_PLAYED = 22;
constexpr u32 STAT_LEAST_PLAYED = 23;

constexpr u32 kLastKind = STAT_LEAST_PLAYED;
constexpr u32 kNameKinds = 24;     // a name has every kind
constexpr u32 kFighterKinds = 21;  // a fighter has no play ranking of its own
constexpr u32 kNoFighter = 25;     // the fighter id of "none"

constexpr u32 kind_count(bool names) { return names ? kNameKinds : kFighterKinds; }

constexpr bool is_time_kind(u32 kind) { return kind == STAT_PLAY_TIME; }
constexpr bool is_distance_kind(u32 kind) { return u8(kind - STAT_DISTANCE_A) < 4; }
constexpr bool is_percentage_kind(u32 kind) { return kind < 14 && ((0x3008u >> kind) & 1) != 0; }
constexpr bool is_icon_only_kind(u32 kind) { return u8(kind - STAT_MOST_PLAYED) < 3; }

// A kind held in one field of the statistics block; width 0 for the kinds
// that are worked out from several fields or records.
struct BlockField {
  u32 offset;
  u32 width;
};

constexpr BlockField block_field(u32 kind) {
  switch (kind) {
    case STAT_DISASTERS: return {0x00, 2};
    case STAT_SLUG_TOTAL: return {0x0C, 4};
    case STAT_PUNCHED_TOTAL: return {0x10, 4};
    case STAT_KIND_6: return {0x14, 4};
    case STAT_KIND_7: return {0x18, 2};
    case STAT_MATCHES: return {0x1A, 2};
    case STAT_CHAMP_COUNT: return {0x1C, 2};
    case STAT_SAP_COUNT: return {0x1E, 2};
    case STAT_PLAY_TIME: return {0x20, 4};
    case STAT_DISTANCE_A: return {0x28, 4};
    case STAT_DISTANCE_B: return {0x2C, 4};
    case STAT_DISTANCE_C: return {0x30, 4};
    case STAT_DISTANCE_D: return {0x34, 4};
    case STAT_KIND_18: return {0x38, 4};
    case STAT_KIND_19: return {0x3C, 4};
    case STAT_KIND_20: return {0x40, 4};
    default: return {0, 0};
  }
}

// The place of a field kind among the field kinds, in kind order.
constexpr u32 field_kind_number(u32 kind) {
  u32 n = 0;
  for (u32 k = 0; k < kind; ++k) n += block_field(k).width != 0 ? 1 : 0;
  return n;
}
constexpr u32 kFieldKinds = field_kind_number(kNameKinds);

}  // namespace korv::game::record_stat

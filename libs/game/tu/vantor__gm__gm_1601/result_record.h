#pragma once
// The match result record: its fields, its player and team entries, and the
// ranking's score limits.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

// The match result record's player entries.
constexpr u32 kResultPlayers = 0x58;
constexpr u32 kResultPlayerSize = 0xA8;
constexpr u32 kResultSlots = 6;
namespace result {
constexpr u32 end_code = 0x04;  // u8
constexpr u32 teams_match = 0x06;  // u8, 1 for a team match
constexpr u32 slot_winners = 0x0D;  // u8, slots of rank 0
constexpr u32 team_winners = 0x0E;  // u8, teams of rank 0
constexpr u32 teams = 0x1C;  // MatchTeamResult x 5
constexpr u32 kTeamSize = 12;
constexpr u32 kTeams = 5;
constexpr u32 team_rank = 0x08;  // u8
constexpr u32 team_placement = 0x09;  // u8
constexpr u32 team_present = 0x0A;  // u8
constexpr u32 match_frames = 0x08;  // u32
constexpr u32 slot_type = 0x00;  // u8, 3 when not in the match
constexpr u32 slot_kind = 0x01;  // u8, a CKind
constexpr u32 slot_byte_02 = 0x02;  // u8
constexpr u32 slot_name = 0x04;  // u8, kNoName without one
constexpr u32 slot_rank = 0x05;  // u8
constexpr u32 slot_placement = 0x06;  // u8
constexpr u32 slot_team = 0x07;  // u8
constexpr u32 slot_word_0e = 0x0E;  // u16
constexpr u32 kNotInMatch = 3;
}  // namespace result
inline u32 slot_entry(u32 record, u32 i) { return record + kResultPlayers + kResultPlayerSize * i; }
inline u32 team_entry(u32 record, u32 t) { return record + result::teams + result::kTeamSize * t; }
inline bool slot_in_match(Cpu& cpu, u32 record, u32 i) {
  return rt::read8(cpu, slot_entry(record, i) + result::slot_type) != result::kNotInMatch;
}
inline bool team_present(Cpu& cpu, u32 record, u32 t) {
  return rt::read8(cpu, team_entry(record, t) + result::team_present) != 0;
}
constexpr u32 kFirstFourSlots = 4;
namespace ranking {
constexpr u32 rank_maxima = 0x0F;  // u8: player ranks in bits 7-4, team ranks in bits 3-0
constexpr u32 slot_winner_list = 0x10;  // u8 x 6
constexpr u32 team_winner_list = 0x16;  // u8 x 5
constexpr u32 match_mode = 0x05;  // u8
constexpr u32 self_destruct_factor = 0x0C;  // s8
constexpr u32 slot_stocks = 0x08;  // u8
constexpr u32 slot_hit_points = 0x09;  // u8
constexpr u32 slot_self_destructs = 0x0A;  // u16
constexpr u32 slot_coins = 0x1C;  // s32
constexpr u32 slot_knock_outs = 0x20;  // u32
constexpr u32 slot_falls = 0x24;  // u32
constexpr u32 slot_frames = 0x28;  // u32
constexpr u32 slot_score = 0x2C;  // s32
constexpr u32 slot_key = 0x30;  // u32
constexpr u32 team_score = 0x00;  // s32
constexpr u32 team_keys = 0x04;  // u32
constexpr i32 kScoreLimit = 0xFFFFFF;
constexpr u32 kStockRule = 1;
constexpr u32 kCoinRule = 2;
constexpr u32 kBonusRule = 3;
constexpr u32 kBonusCategory = 2;
}  // namespace ranking
inline i32 clamp_score(i32 v) { return v > ranking::kScoreLimit ? ranking::kScoreLimit : v < -ranking::kScoreLimit ? -ranking::kScoreLimit : v; }
// The score of a time: seconds from the bottom of the score range.
inline i32 time_score(u32 frames) {
  constexpr u32 kTimeCap = 33554430;
  const u32 seconds = frames / 60;
  return i32((seconds < kTimeCap ? seconds : kTimeCap) - u32(ranking::kScoreLimit));
}
constexpr u32 kNoName = 120;

}  // namespace korv::game::tu::u_vantor_gm_gm_1601

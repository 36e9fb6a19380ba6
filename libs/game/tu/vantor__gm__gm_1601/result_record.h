#pragma once
// The match result record: its fields, its player and team entries, and the
// ranking's score limits.
#include "game/port.h"
#include "game/records/match_result.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

namespace result = match_result;
namespace player_result = match_result::player_result;
namespace team_result = match_result::team_result;
inline u32 slot_entry(u32 record, u32 i) { return result::player(record, i); }
inline u32 team_entry(u32 record, u32 t) { return result::team(record, t); }
inline bool slot_in_match(Cpu& cpu, u32 record, u32 i) {
  return rt::read8(cpu, slot_entry(record, i) + player_result::slot_type) != player_result::kAbsent;
}
inline bool team_present(Cpu& cpu, u32 record, u32 t) {
  return rt::read8(cpu, team_entry(record, t) + team_result::present) != 0;
}
constexpr u32 kFirstFourSlots = 4;
namespace ranking {
constexpr i32 kScoreLimit = 0xFFFFFF;
constexpr u32 kStockRule = 1;
constexpr u32 kCoinRule = 2;
constexpr u32 kBonusRule = 3;
constexpr u32 kBonusCategory = 2;
}  // namespace ranking
inline i32 clamp_score(i32 v) {
  return v > ranking::kScoreLimit ? ranking::kScoreLimit : v < -ranking::kScoreLimit ? -ranking::kScoreLimit : v;
}
// The score of a time: seconds from the bottom of the score range.
inline i32 time_score(u32 frames) {
  constexpr u32 kTimeCap = 33554430;
  const u32 seconds = frames / 60;
  return i32((seconds < kTimeCap ? seconds : kTimeCap) - u32(ranking::kScoreLimit));
}
constexpr u32 kNoName = 120;

}  // namespace korv::game::tu::u_vantor_gm_gm_1601

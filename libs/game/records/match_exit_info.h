#pragma once
// MatchExitInfo, the exit record of a match scene: the match result that the
// results screen receives (from +12) and six per-player blocks of 168 bytes.
#include "base/ints.h"

namespace korv::game::match_exit_info {

constexpr u32 kSize = 8840;
constexpr u32 exit_value = 0;          // u32
constexpr u32 exit_clock_seconds = 4;  // u32
constexpr u32 exit_stage_value = 8;    // u32
constexpr u32 match_result = 12;  // 8,828 bytes
constexpr u32 kMatchResultSize = 8828;
constexpr u32 end_kind = 16;       // u8, the match result's +4; 7 and 8 cancelled
constexpr u32 result_byte_17 = 17;  // u8
constexpr u32 match_frames = 20;   // u32

namespace player {
constexpr u32 kSize = 168;
constexpr u32 slot_type = 0;        // u8, 3 no player
constexpr u32 character_kind = 1;   // u8
constexpr u32 self_destructs = 10;  // u16
constexpr u32 ko_count = 32;        // u32
constexpr u32 damage_total = 68;    // u32
}  // namespace player

constexpr u32 kPlayers = 6;
constexpr u32 players = 100;  // player blocks x 6
constexpr u8 kNoPlayer = 3;

}  // namespace korv::game::match_exit_info

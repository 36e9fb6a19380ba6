#pragma once
// MatchController: the in-match scene's state, with one PlayerCue per slot,
// the match's result record (a MatchResultData) and a copy of the start
// rules.
#include "base/ints.h"

namespace korv::game::match_controller {

constexpr u32 kSize = 9512;
constexpr u32 state = 0x00;                // u8: 0 running, 1 end delay, 2 results hand-off, 3 leaving
constexpr u32 pause_port = 0x01;           // u8
constexpr u32 unpause_delay = 0x02;        // u8
constexpr u32 pause_menu_block = 0x03;     // u8
constexpr u32 pause_delay = 0x04;          // u8
constexpr u32 clock_running = 0x05;        // u8
constexpr u32 forced_end = 0x06;           // u8
constexpr u32 goal_mode = 0x07;            // u8
constexpr u32 end_reason = 0x08;           // u8
constexpr u32 result_taken = 0x09;         // u8
constexpr u32 unk4c_counter = 0x0A;        // u8
constexpr u32 variant_b = 0x0B;            // u8
constexpr u32 counter_c = 0x0C;            // u8
constexpr u32 end_bonus_arg = 0x0D;        // u8
constexpr u32 result_filled = 0x0E;        // u8
constexpr u32 end_id_a = 0x10;             // u32
constexpr u32 end_id_b = 0x14;             // u32
constexpr u32 end_value_c = 0x18;          // u8
constexpr u32 countdown_sfx_table = 0x1C;  // guest pointer
constexpr u32 player_sfx_table = 0x20;     // guest pointer
constexpr u32 frame_count = 0x24;          // u32
constexpr u32 clock_seconds = 0x28;        // u32
constexpr u32 clock_frames = 0x2C;         // u16
constexpr u32 counter_2e = 0x2E;           // u16
constexpr u32 end_delay_frames = 0x30;     // u8
constexpr u32 mode_scale = 0x34;           // f32
constexpr u32 player_cue = 0x38;           // PlayerCue x 6
constexpr u32 result = 0x24C;              // MatchResultData, 8,828 bytes
constexpr u32 rules = 0x24C8;              // MatchStartRules copy, 96 bytes

// The codes of end_reason: why the match ended, 0 while it runs.
namespace end_reason_code {
constexpr u32 kRunning = 0;
constexpr u32 kTimeUp = 1;
constexpr u32 kLastStanding = 2;
constexpr u32 kTeamDecided = 3;
constexpr u32 kPlayerOneOut = 4;
constexpr u32 kGoalReached = 5;
constexpr u32 kStageEnded = 6;
constexpr u32 kQuit = 7;
constexpr u32 kZOnPause = 8;
constexpr u32 kForcedEnd = 9;
}  // namespace end_reason_code

constexpr u32 kClearedSize = 0x24C8;
constexpr u32 kResultSize = 8828;
constexpr u32 kSlots = 6;

namespace cue {
constexpr u32 kSize = 14;
constexpr u32 fighter_kind = 0x0;       // s8
constexpr u32 call_countdown = 0x1;     // u8
constexpr u32 call_fixed = 0x2;         // u8
constexpr u32 spawn_point = 0x3;        // s8, -1 for the slot's own
constexpr u32 cue_flags = 0x4;          // u8 bit field
constexpr u32 cue_value = 0x6;          // u16
constexpr u32 respawn_countdown = 0xA;  // u8
constexpr u32 respawn_arg = 0xB;        // u8
constexpr u8 kBit98 = 0x80;
constexpr u8 kBit99 = 0x40;
constexpr u8 kBit100 = 0x20;
constexpr u8 kBit105 = 0x10;
constexpr u8 kKindSwapped = 0x08;
constexpr u8 kBit104 = 0x04;
}  // namespace cue

constexpr u32 player_cue_at(u32 controller, u32 i) { return controller + player_cue + cue::kSize * i; }

}  // namespace korv::game::match_controller

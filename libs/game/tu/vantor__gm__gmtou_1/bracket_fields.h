#pragma once
// The fields of the tournament records that the bracket scene reads and
// writes: the tournament state with its match ports, the bracket records and
// their slots, the copy of the last match's result, the scene's work block
// and the unit's tables.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

// TournamentData
namespace tdata {
constexpr u32 state = 0x000;             // s32 bracket-scene state
constexpr u32 layout = 0x00C;            // u32 bracket layout index
constexpr u32 stage_rule = 0x014;        // u32
constexpr u32 canvas_camera = 0x01C;     // u32
constexpr u32 prepared_matches = 0x024;  // u32
constexpr u32 kept_stage = 0x028;        // u32
constexpr u32 rebuild = 0x02C;           // u8
constexpr u32 played = 0x02D;            // u8: 1 = the result comes from the played match
constexpr u32 players = 0x030;           // u8
constexpr u32 handicap_option = 0x031;   // u8
constexpr u32 stage_settled = 0x032;     // u8
constexpr u32 round = 0x033;             // u8, 6 = no match left
constexpr u32 previous_round = 0x034;    // u8
constexpr u32 entrants = 0x036;          // 64 EntrantInfo of 18 bytes
constexpr u32 entrant_label = 0x0A;      // u16 of an EntrantInfo
constexpr u32 entrant_size = 18;
constexpr u32 ports = 0x4B6;             // 4 MatchPort of 10 bytes
constexpr u32 label_text = 0x52C;        // u32 TUL_Text
constexpr u32 centre_text = 0x530;       // u32 TUL_Text
constexpr u32 kPorts = 4;
}  // namespace tdata

// MatchPort (10 bytes)
namespace match_port {
constexpr u32 kSize = 10;
constexpr u32 controller = 2;  // u8: 0 human, 1 computer, 3 unused
constexpr u32 fighter = 3;
constexpr u32 costume = 5;
constexpr u32 level = 6;
constexpr u32 handicap = 7;
constexpr u32 label = 8;  // u16
constexpr u32 kHuman = 0, kComputer = 1, kUnused = 3;
}  // namespace match_port

// TournamentMatch (220 bytes) and its four MatchSlot (44 bytes at +0x2C)
namespace match {
constexpr u32 kSize = 220;
constexpr u32 winner_shown = 0x18;  // u32: the winner gets rumble, model and name
constexpr u32 slots = 0x2C;
constexpr u32 kSlotSize = 44;
constexpr u32 slot_layout = 0x04;  // u8
constexpr u32 slot_place = 0x20;   // u8: 0 winner, 4 no player
constexpr u32 slot_fighter = 0x21;
constexpr u32 slot_controller = 0x22;
constexpr u32 slot_entrant = 0x24;
constexpr u32 slot_level = 0x25;  // also the weight of a drawn result
constexpr u32 kNoPlayer = 3;
}  // namespace match

// The copy of the finished match's record: per port a 168-byte block.
namespace result_copy {
constexpr u32 blocks = 0x58;
constexpr u32 kBlockSize = 168;
constexpr u32 kind = 0x00;       // u8, 3 = the port took no part
constexpr u32 written = 0x05;    // u8
constexpr u32 placement = 0x06;  // u8, 0 = won
}  // namespace result_copy

// BracketScene, the scene's 128-byte work block
namespace bscene {
constexpr u32 counter = 0x00;          // u32 frame counter of the current screen
constexpr u32 follow_frame = 0x04;     // u32
constexpr u32 follow_first = 0x08;     // u32
constexpr u32 follow_last = 0x0C;      // u32
constexpr u32 backdrop_frame = 0x10;   // u16
constexpr u32 ornament_frames = 0x12;  // u16 x 4
constexpr u32 second_backdrop = 0x1A;  // u8
constexpr u32 banner_countdown = 0x1B; // u8
constexpr u32 matchup_frame = 0x1C;    // u8
constexpr u32 bounces = 0x1D;          // u8 x 4
constexpr u32 menu_cycles = 0x21;      // u8 x 4
constexpr u32 cleared = 0x25;          // u8 x 4
constexpr u32 title_frame = 0x29;      // u8
constexpr u32 panels = 0x2A;           // 6 bytes x 4
constexpr u32 inputs = 0x44;           // u8 x 4
constexpr u32 result_record = 0x48;    // u32
constexpr u32 winner_slot = 0x4C;      // u8
constexpr u32 winner_kind = 0x4D;      // u8
constexpr u32 winner_name = 0x4E;      // 20 bytes
constexpr u32 kNameBytes = 20;
constexpr u32 lead_translate = 0x64;   // 3 f32
constexpr u32 lead_scale = 0x70;       // 3 f32
}  // namespace bscene

// A player's panel record (6 bytes at bscene::panels + 6p)
namespace panel {
constexpr u32 kSize = 6;
constexpr u32 first = 0, frame = 1, last = 2, port_state = 3, ended = 4, loops = 5;
}  // namespace panel

// Port states of a panel and input states of a player on the match-up screen.
namespace port_state {
constexpr u32 waiting = 0, turning = 1, ready = 2, taken_back = 3, absent = 4, back = 5;
}  // namespace port_state
namespace input_state {
constexpr u32 closed = 6, stay = 7, withdraw = 8;
}  // namespace input_state

// The bracket-scene states.
namespace state {
constexpr i32 prepare = 19, banner = 20, phase_21 = 21, phase_22 = 22, phase_23 = 23, phase_24 = 24,
              phase_25 = 25, phase_26 = 26, build_matchup = 27, matchup = 28, computers_only = 29,
              matchup_last = 30, result_ready = 31, resolved = 32, decide = 39;
}  // namespace state

// lbl_803DA0D0: fighter symbol indices, the round table, the bounce heights.
namespace unit_table {
constexpr u32 symbols = 0x00;
constexpr u32 rounds = 0x1E;  // 6 bytes per bracket layout index
constexpr u32 kRoundRow = 6;
constexpr u32 bounce_heights = 0xE0;  // 41 f32
constexpr u32 kBounceSteps = 40;
}  // namespace unit_table

// A scene description: the addresses of its model, camera, light and fog lists.
namespace scene_desc {
constexpr u32 models = 0x00, cameras = 0x04, lights = 0x08, fogs = 0x0C;
}  // namespace scene_desc

// The preload scene record of the preload cache.
namespace preload_scene {
constexpr u32 stage = 0x0C;
constexpr u32 fighter = 0x10;  // + 8p, u32
constexpr u32 costume = 0x14;  // + 8p, u8
constexpr u32 kPortStride = 8;
}  // namespace preload_scene

// TUL_PadStatus records of the four ports.
namespace pad {
constexpr u32 kSize = 68;
constexpr u32 error = 0x41;  // u8, nonzero: no working controller
}  // namespace pad

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1

#pragma once
// The bracket scene's own records: its texts among the tournament's name
// labels, the copy of the last match's result, its work block and the
// tables it indexes; the tournament's lasting records are
// game/records/tournament.h.
#include "base/ints.h"
#include "game/records/tournament.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

namespace tou = korv::game::tournament;

// The bracket scene's two texts among the tournament's name-label entries.
namespace bracket_text {
constexpr u32 label = tou::data::texts + 20;   // one sub-text per player of the match-up
constexpr u32 centre = tou::data::texts + 24;  // the winner's name
}  // namespace bracket_text

// A match drawn with a box (its height word nonzero) shows its winner: the
// rumble, the winner model and the revealed name.
constexpr u32 winner_shown = tou::node::height;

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

#pragma once
// The fields of the tournament records that the setup scene reads and
// writes: the tournament state, its entrants and match ports, the setup
// scene's work block and the tables of the tournament library it indexes.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {

// TournamentData
namespace tdata {
constexpr u32 state = 0x000;             // s32 setup state
constexpr u32 option = 0x004;            // s32 x 6: option row r at +4r; row 0 is the variant
constexpr u32 variant = 0x004;
constexpr u32 busy = 0x020;              // u32: another menu owns the input
constexpr u32 prepared_matches = 0x024;  // u32
constexpr u32 rebuild = 0x02C;           // u8
constexpr u32 entrant_count = 0x02E;     // u8
constexpr u32 human_count = 0x02F;       // u8
constexpr u32 players_per_match = 0x030; // u8
constexpr u32 handicap_option = 0x031;   // u8
constexpr u32 stage_settled = 0x032;     // u8
constexpr u32 round = 0x033;             // u8
constexpr u32 previous_round = 0x034;    // u8
constexpr u32 entrants = 0x036;          // 64 EntrantInfo
constexpr u32 ports = 0x4B6;             // 4 MatchPort
constexpr u32 heading_text = 0x4E0;
constexpr u32 computer_line_text = 0x4E4;
constexpr u32 label_texts = 0x4E8;  // + 4r
constexpr u32 value_texts = 0x500;  // + 4r
constexpr u32 name_grid_text = 0x518;
constexpr u32 list_human_text = 0x51C;
constexpr u32 list_computer_text = 0x520;
constexpr u32 selected_human_text = 0x524;
constexpr u32 selected_computer_text = 0x528;
constexpr u32 kEntrants = 64;
constexpr u32 kPorts = 4;
constexpr u32 kOptionRows = 6;
}  // namespace tdata

// EntrantInfo (18 bytes)
namespace entrant {
constexpr u32 takes_part = 0x00;
constexpr u32 controller = 0x01;  // 0 human, 1 computer, 3 empty
constexpr u32 level = 0x02;
constexpr u32 handicap = 0x03;
constexpr u32 fighter = 0x04;
constexpr u32 fighter_copy = 0x05;
constexpr u32 random_fighter = 0x06;
constexpr u32 random_fighter_copy = 0x07;
constexpr u32 costume = 0x08;
constexpr u32 costume_copy = 0x09;
constexpr u32 label = 0x0A;       // u16
constexpr u32 label_copy = 0x0C;  // u16
constexpr u32 seed = 0x0E;
constexpr u32 seed_copy = 0x0F;
constexpr u32 byte_10 = 0x10;
constexpr u32 kSize = 18;
constexpr u32 kHuman = 0, kComputer = 1, kEmpty = 3;
constexpr u32 kHumanLabel = 800, kComputerLabel = 900, kEmptyLabel = 999;
}  // namespace entrant

// MatchPort (10 bytes)
namespace match_port {
constexpr u32 controller = 2;
constexpr u32 fighter = 3;
constexpr u32 random_fighter = 4;
constexpr u32 costume = 5;
constexpr u32 handicap = 7;
constexpr u32 label = 8;  // u16
constexpr u32 kSize = 10;
}  // namespace match_port

// SetupScene (32 bytes at lbl_804799B8)
namespace setup_scene {
constexpr u32 handicap_option = 0x00;
constexpr u32 handicap_edit = 0x01;
constexpr u32 list_cursor = 0x02;
constexpr u32 list_top = 0x03;
constexpr u32 list_bottom = 0x04;
constexpr u32 grid_cursor = 0x05;
constexpr u32 grid_top = 0x06;
constexpr u32 left_arrow = 0x07;
constexpr u32 right_arrow = 0x08;
constexpr u32 cycle = 0x0A;
constexpr u32 backdrop_frame = 0x0C;  // u16
constexpr u32 second_backdrop_frame = 0x0E;
constexpr u32 confirm_highlight = 0x0F;
constexpr u32 row_highlight = 0x10;  // + r
constexpr u32 row_cursor = 0x16;     // + r
constexpr u32 list_panel = 0x1C;
}  // namespace setup_scene

// lbl_803D9D20
namespace tou_tables {
constexpr u32 entrant_count = 0x00;  // + layout index
constexpr u32 available = 0x72;      // + fighter choice
}  // namespace tou_tables

// lbl_803D9F80
namespace setup_tables {
constexpr u32 heading_messages = 0x00;  // u16 pairs by phase and variant
constexpr u32 label_messages = 0x1C;    // u16 pairs by row and variant
constexpr u32 value_bases = 0x34;       // u16 by row
constexpr u32 minimum = 0x40;           // u8 pairs by row and variant
constexpr u32 maximum = 0x4C;
}  // namespace setup_tables

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0

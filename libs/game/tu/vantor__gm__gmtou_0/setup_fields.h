#pragma once
// The setup scene's own records: its work block, its texts among the
// tournament's name labels and the tables it indexes; the tournament's
// lasting records are game/records/tournament.h.
#include "base/ints.h"
#include "game/records/tournament.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {

namespace tou = korv::game::tournament;

// The texts of the name-label entries (TournamentData texts + 4k) that the
// setup screen makes.
namespace setup_text {
constexpr u32 name_grid = tou::data::texts + 0;
constexpr u32 list_humans = tou::data::texts + 4;
constexpr u32 list_computers = tou::data::texts + 8;
constexpr u32 selected_human = tou::data::texts + 12;
constexpr u32 selected_computer = tou::data::texts + 16;
}  // namespace setup_text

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

#pragma once
// MnDiagramData, the records grid's screen record (80 bytes, the user data
// of the grid GObj): the menu state at creation, the intro flag, the 13
// joints of the screen model, the view of each mode, the popup, the mode and
// the two header texts.
#include "base/ints.h"

namespace korv::game::records_grid {

constexpr u32 menu_id = 0x00;         // u8
constexpr u32 menu_selection = 0x02;  // u16
constexpr u32 intro_active = 0x04;    // u8
constexpr u32 joints = 0x08;          // u32 x 13
constexpr u32 fighter_view = 0x3C;    // u16: high byte first column, low byte first row
constexpr u32 name_view = 0x3E;       // u16, the same for names
constexpr u32 popup_gobj = 0x40;      // u32
constexpr u32 mode = 0x44;            // u8: 0 fighters, 1 names
constexpr u32 column_text = 0x48;     // u32
constexpr u32 row_text = 0x4C;        // u32
constexpr u32 kSize = 80;

constexpr u32 kJoints = 13;
constexpr u32 joint(u32 i) { return joints + 4 * i; }

}  // namespace korv::game::records_grid

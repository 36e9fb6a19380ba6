#pragma once
// Diagram3Data, the record of records screen 3 (the user data of its screen
// GObj): the list position, whose ranking is shown, the model joints and the
// texts of the row labels and of the ranking display.
#include "base/ints.h"

namespace korv::game::records_screen3 {

constexpr u32 menu_at_entry = 0x00;      // u8, the current menu when filled
constexpr u32 cursor_row = 0x01;         // u8, 0..9 among the visible rows
constexpr u32 first_row = 0x04;          // u8, the category of row 0
constexpr u32 init_flag = 0x05;          // u8
constexpr u32 owner_flag = 0x06;         // u8, nonzero: names; 0: fighters
constexpr u32 joints = 0x08;             // 10 x TUL_JObj of the model, by joint index
constexpr u32 row_texts = 0x30;          // 10 x text of the row labels
constexpr u32 name_column_text = 0x58;   // the ranking's name column
constexpr u32 value_column_text = 0x5C;  // the ranking's value column
constexpr u32 unit_texts = 0x60;         // 5 x unit text of the ranking rows
constexpr u32 cursor_gobj = 0x74;
constexpr u32 kSize = 120;

constexpr u32 kJointCount = 10;
constexpr u32 kRows = 10;        // visible category rows
constexpr u32 kRankedRows = 5;   // rows of the ranking display

}  // namespace korv::game::records_screen3

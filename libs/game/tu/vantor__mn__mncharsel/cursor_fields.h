#pragma once
// Offsets of the character select records the cursor process reads and
// writes, by record, in offset order.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::cursor {

// CssCursor (20 bytes).
namespace css_cursor {
constexpr u32 gobj = 0x00;
constexpr u32 port = 0x04;
constexpr u32 hand_state = 0x05;
constexpr u32 held_item = 0x06;
constexpr u32 hover = 0x08;
constexpr u32 back_hold = 0x0A;
constexpr u32 x = 0x0C;
constexpr u32 y = 0x10;
}  // namespace css_cursor

// Hand states.
constexpr u8 kHandOutside = 0;
constexpr u8 kHandHolding = 1;
constexpr u8 kHandInside = 2;
constexpr u8 kHandNoController = 3;

// CssToken (24 bytes).
namespace css_token {
constexpr u32 gobj = 0x00;
constexpr u32 holder = 0x05;
constexpr u32 x = 0x08;
constexpr u32 y = 0x0C;
constexpr u32 shown_x = 0x10;
constexpr u32 shown_y = 0x14;
}  // namespace css_token

// CssNamePanel (28 bytes).
namespace css_name_panel {
constexpr u32 label = 0x00;
constexpr u32 scroll_request = 0x0C;
constexpr u32 list_state = 0x1A;
constexpr u32 name_shown = 0x1B;
}  // namespace css_name_panel

// CssPortState (36 bytes, one per port).
namespace css_port_state {
constexpr u32 size = 36;
constexpr u32 second_handle_joint = 0x07;
constexpr u32 first_handle_joint = 0x08;
constexpr u32 chosen = 0x09;
constexpr u32 team = 0x0A;
constexpr u32 slot_type = 0x0B;
constexpr u32 costume = 0x0D;
constexpr u32 icon = 0x0E;
constexpr u32 acknowledged_icon = 0x0F;
constexpr u32 first_handle_held = 0x12;
constexpr u32 second_handle_held = 0x13;
constexpr u32 type_button_left = 0x14;
constexpr u32 type_button_right = 0x18;
constexpr u32 team_button_left = 0x1C;
constexpr u32 team_button_right = 0x20;
}  // namespace css_port_state

// CssIcon (28 bytes).
namespace css_icon {
constexpr u32 kind = 0x01;
constexpr u32 unlock = 0x02;
constexpr u32 flash = 0x03;
constexpr u32 joint_four_slot = 0x04;
constexpr u32 joint_one_slot = 0x05;
constexpr u32 sound = 0x08;
constexpr u32 x_lower = 0x0C;
constexpr u32 x_upper = 0x10;
constexpr u32 y_upper = 0x14;
constexpr u32 y_lower = 0x18;
}  // namespace css_icon

// TUL_Text: the hidden flag.
constexpr u32 kTextHidden = 0x4D;

// CssPortPanel (12 bytes, one per port).
namespace css_port_panel {
constexpr u32 size = 12;
constexpr u32 name_panel = 0x00;
constexpr u32 list_anchor = 0x05;
constexpr u32 label_anchor = 0x06;
}  // namespace css_port_panel

// CssSoloPanel.
namespace css_solo_panel {
constexpr u32 list_anchor = 0x05;
constexpr u32 label_anchor = 0x06;
constexpr u32 arrow_value = 0x0D;
constexpr u32 changed = 0x0F;
constexpr u32 left_lower = 0x18;
constexpr u32 left_upper = 0x1C;
constexpr u32 right_lower = 0x20;
constexpr u32 right_upper = 0x24;
constexpr u32 y_upper = 0x28;
constexpr u32 y_lower = 0x2C;
}  // namespace css_solo_panel

// The select record (CssData) and its player entries (MatchPlayerStart).
namespace css_data {
constexpr u32 screen_mode = 0x02;
constexpr u32 team_battle = 0x18;
constexpr u32 entries = 0x70;
constexpr u32 entry_size = 36;
}  // namespace css_data
namespace player_entry {
constexpr u32 kind = 0x00;
constexpr u32 slot_type = 0x01;
constexpr u32 count = 0x02;
constexpr u32 setting = 0x08;
constexpr u32 team = 0x09;
constexpr u32 name_index = 0x0A;
constexpr u32 value = 0x0F;
}  // namespace player_entry

constexpr u8 kSlotClosed = 3;
constexpr u8 kNoName = 120;
constexpr u8 kNoIcon = 25;
constexpr u8 kNoCharacter = 33;
constexpr u8 kIconInHand = 13;

// TUL_PadStatus (68 bytes per port in the copied controller status).
namespace pad_status {
constexpr u32 size = 68;
constexpr u32 held = 0x00;
constexpr u32 pressed = 0x08;
constexpr u32 stick_x = 0x18;
constexpr u32 stick_y = 0x19;
constexpr u32 error = 0x41;
}  // namespace pad_status

constexpr u32 kButtonA = 0x100;
constexpr u32 kButtonB = 0x200;

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::cursor

#pragma once
// The character select screen's state in guest memory: the records of its
// cursors, tokens and name panels, the tables of the unit's initialised data
// (icons, per-port state and panels, the one-slot panel, the count panel
// with its port labels, the per-mode table) and the unit's small globals.
// The select record itself is css_data.h; its player entries are
// match_start::player at css_data::mode_data + saved_setup::start_data.
#include "base/ints.h"

namespace korv::game::char_select {

// The select record's player entries: entry i at +0x70 + 36 i.
constexpr u32 kPlayerEntries = 0x70;
constexpr u32 kPlayerEntrySize = 36;
constexpr u32 kRulesTeamBattle = 0x18;  // u8, non-zero in team battle
constexpr u32 kScreenModeSolo = 11;     // screen modes from 11 have one slot
constexpr u32 kScreenModePartner = 23;  // the one-slot screen with a partner entry
constexpr u8 kNoKind = 33;              // a preload entry or kind that names no fighter
constexpr u8 kNoName = 120;             // player entry name index: no saved name
constexpr u8 kNameSlots = 120;

// CssCursor, the user data of a cursor object (one per port).
namespace cursor {
constexpr u32 kSize = 20;
constexpr u32 gobj = 0x00;        // u32
constexpr u32 port = 0x04;        // u8
constexpr u32 hand_state = 0x05;  // u8: 0 free outside the icons, 1 holding, 2 free over the icons, 3 no controller
constexpr u32 held_item = 0x06;   // u8: 0..3 a token, 4..7 first slider handle, 8..11 second
constexpr u32 byte_07 = 0x07;     // u8, 0 at creation
constexpr u32 hover = 0x08;       // u16
constexpr u32 back_hold = 0x0A;   // u16
constexpr u32 x = 0x0C;           // f32
constexpr u32 y = 0x10;           // f32
constexpr u8 kFreeOutside = 0;
constexpr u8 kHolding = 1;
constexpr u8 kFreeInside = 2;
constexpr u8 kNoController = 3;
}  // namespace cursor

// CssToken, the user data of a token object (one per player entry).
namespace token {
constexpr u32 kSize = 24;
constexpr u32 gobj = 0x00;    // u32
constexpr u32 entry = 0x04;   // u8
constexpr u32 holder = 0x05;  // u8: 0 free, else the holding port + 1
constexpr u32 byte_06 = 0x06; // u8, 255 at creation
constexpr u32 byte_07 = 0x07; // u8, 0 at creation
constexpr u32 x = 0x08;       // f32
constexpr u32 y = 0x0C;       // f32
constexpr u32 x_copy = 0x10;  // f32
constexpr u32 y_copy = 0x14;  // f32
}  // namespace token

// CssNamePanel, the user data of a port's name panel object.
namespace name_panel {
constexpr u32 kSize = 28;
constexpr u32 label = 0x00;         // u32 TUL_Text, the name shown
constexpr u32 list = 0x04;          // u32 TUL_Text, the list of saved names
constexpr u32 scroll = 0x08;        // f32
constexpr u32 scroll_request = 0x0C;// f32
constexpr u32 scroll_step = 0x10;   // f32
constexpr u32 anim_frames = 0x14;   // u32
constexpr u32 list_length = 0x18;   // u8, saved names + 1
constexpr u32 entry = 0x19;         // u8, player entry
constexpr u32 state = 0x1A;         // u8, 0 closed, 1 open requested .. 5 closing
constexpr u32 name_shown = 0x1B;    // u8
}  // namespace name_panel

// CssIcon, 26 entries in the table at icons (25 stands for no icon).
namespace icon {
constexpr u32 kSize = 28;
constexpr u32 kCount = 26;
constexpr u8 kLastCharacter = 24;
constexpr u8 kNone = 25;
constexpr u32 portrait_base = 0x00;  // u8
constexpr u32 kind = 0x01;           // u8
constexpr u32 unlocked = 0x02;       // u8, 0 locked, 2 unlocked
constexpr u32 refresh = 0x03;        // u8
constexpr u32 joint_multi = 0x04;    // u8, joint in the four-slot menu model
constexpr u32 joint_solo = 0x05;     // u8, joint in the one-slot menu model
constexpr u32 sound = 0x08;          // u32
constexpr u32 x_min = 0x0C;          // f32
constexpr u32 x_max = 0x10;          // f32
constexpr u32 y_max = 0x14;          // f32
constexpr u32 y_min = 0x18;          // f32
}  // namespace icon

// CssPortState, four entries at mnCharSel_803F0DFC.
namespace port_state {
constexpr u32 kSize = 36;
constexpr u32 joint_colour = 0x00;      // u8, posed with the colour frame, mask 0x80
constexpr u32 joint_plate = 0x01;       // u8
constexpr u32 joint_team = 0x02;        // u8
constexpr u32 joint_door = 0x03;        // u8
constexpr u32 joint_colour_400 = 0x04;  // u8, posed with the colour frame, mask 0x400
constexpr u32 joint_type_plate = 0x05;  // u8
constexpr u32 joint_type = 0x06;        // u8
constexpr u32 joint_setting_1 = 0x07;   // u8
constexpr u32 joint_setting_2 = 0x08;   // u8
constexpr u32 chosen = 0x09;            // u8
constexpr u32 team = 0x0A;              // u8
constexpr u32 slot_type = 0x0B;         // u8, 3 not in play
constexpr u32 slot_type_before = 0x0C;  // u8
constexpr u32 costume = 0x0D;           // u8
constexpr u32 icon = 0x0E;              // u8
constexpr u32 icon_seen = 0x0F;         // u8
constexpr u32 play_change = 0x10;       // u8
constexpr u32 type_change = 0x11;       // u8
constexpr u32 handle_1_held = 0x12;     // u8
constexpr u32 handle_2_held = 0x13;     // u8
constexpr u32 type_x_min = 0x14;        // f32
constexpr u32 type_x_max = 0x18;        // f32
constexpr u32 team_x_min = 0x1C;        // f32
constexpr u32 team_x_max = 0x20;        // f32
constexpr u8 kNotInPlay = 3;
}  // namespace port_state

// CssPortPanel, four entries at mnCharSel_803F0E8C; the one-slot panel's
// first twelve bytes have the same layout.
namespace port_panel {
constexpr u32 kSize = 12;
constexpr u32 name_panel = 0x00;    // u32 CssNamePanel
constexpr u32 joint_box = 0x04;     // u8
constexpr u32 joint_list = 0x05;    // u8
constexpr u32 joint_label = 0x06;   // u8
constexpr u32 joint_hidden = 0x07;  // u8
constexpr u32 joint_more = 0x08;    // u8
}  // namespace port_panel

// CssSoloPanel at mnCharSel_803F0EBC.
namespace solo_panel {
constexpr u32 kSize = 48;
constexpr u32 joint_list = 0x05;      // u8
constexpr u32 joint_label = 0x06;     // u8
constexpr u32 arrow_value = 0x0D;     // u8
constexpr u32 arrow_shown = 0x0E;     // u8
constexpr u32 changed = 0x0F;         // u8
constexpr u32 position = 0x10;        // f32
constexpr u32 mode_text = 0x14;       // u32 TUL_Text
constexpr u32 left_x_min = 0x18;      // f32
constexpr u32 left_x_max = 0x1C;      // f32
constexpr u32 right_x_min = 0x20;     // f32
constexpr u32 right_x_max = 0x24;     // f32
constexpr u32 arrows_y_max = 0x28;    // f32
constexpr u32 arrows_y_min = 0x2C;    // f32
}  // namespace solo_panel

// The count panel data2 and its four CssPortLabel records.
namespace count_panel {
constexpr u32 kSize = 160;
constexpr u32 joint_anchor = 0x00;    // u8
constexpr u32 joint_marks = 0x01;     // u8[4]
constexpr u32 count = 0x05;           // u8, 1..5
constexpr u32 less_x_min = 0x08;      // f32
constexpr u32 less_x_max = 0x0C;      // f32
constexpr u32 more_x_min = 0x10;      // f32
constexpr u32 more_x_max = 0x14;      // f32
constexpr u32 boxes_y_max = 0x18;     // f32
constexpr u32 boxes_y_min = 0x1C;     // f32
constexpr u32 labels = 0x20;          // CssPortLabel x 4
}  // namespace count_panel

namespace port_label {
constexpr u32 kSize = 32;
constexpr u32 text = 0x00;    // u32 TUL_Text
constexpr u32 base_x = 0x04;  // f32
constexpr u32 joint = 0x08;   // u8
constexpr u32 buffer = 0x09;  // u8[23]
}  // namespace port_label

// The per-mode table mnCharSel_803F0A48: a name string, then entry m at +0x1C + 8 m.
namespace mode_table {
constexpr u32 kSize = 220;
constexpr u32 entries = 0x1C;
constexpr u32 kEntrySize = 8;
constexpr u32 title_frame = 0x00;       // u16
constexpr u32 title_frame_team = 0x02;  // u16
constexpr u32 opening_sound = 0x04;     // u32
}  // namespace mode_table

// Guest addresses of the screen's tables and globals.
namespace at {
constexpr u32 mnCharSel_803F0A48 = 0x803F0A48;  // mode table; the unit's data base
constexpr u32 icons = 0x803F0B24;
constexpr u32 mnCharSel_803F0DFC = 0x803F0DFC;  // CssPortState x 4
constexpr u32 mnCharSel_803F0E8C = 0x803F0E8C;  // CssPortPanel x 4
constexpr u32 mnCharSel_803F0EBC = 0x803F0EBC;  // CssSoloPanel
constexpr u32 data2 = 0x803F0EEC;               // count panel
constexpr u32 mnCharSel_804A0BC0 = 0x804A0BC0;  // CssCursor of each port
constexpr u32 mnCharSel_804A0BD0 = 0x804A0BD0;  // CssToken of each player entry
constexpr u32 mnCharSel_804D50C8 = 0x804D50C8;  // u8[4] port bits
constexpr u32 mnCharSel_804D50CC = 0x804D50CC;  // u8[4] slot type plate frames
constexpr u32 mnCharSel_804D50D0 = 0x804D50D0;  // u8[8] team colour frames
constexpr u32 mnCharSel_804D50D8 = 0x804D50D8;  // u8[8] port colour frames
constexpr u32 mnCharSel_804D50E0 = 0x804D50E0;  // u8[3] cursor colour of each team
constexpr u32 mnCharSel_804D6CB0 = 0x804D6CB0;  // u32 the select record
constexpr u32 css_data_table = 0x804D6CB4;      // u32
constexpr u32 mnCharSel_804D6CB8 = 0x804D6CB8;  // u32 camera object
constexpr u32 mnCharSel_804D6CBC = 0x804D6CBC;  // u32 menu model object
constexpr u32 mnCharSel_804D6CC0 = 0x804D6CC0;  // u32 menu root joint
constexpr u32 mnCharSel_804D6CC4 = 0x804D6CC4;  // u32 root of the mode-23 model
constexpr u32 mnCharSel_804D6CC8 = 0x804D6CC8;  // u32 root of the model of modes 15 to 22
constexpr u32 mnCharSel_804D6CCC = 0x804D6CCC;  // u32 root of the mode-1 model
constexpr u32 mnCharSel_804D6CD0 = 0x804D6CD0;  // u32 first data file
constexpr u32 mnCharSel_804D6CD4 = 0x804D6CD4;  // u32 second data file
constexpr u32 css_models = 0x804D6CD8;          // u32 model descriptor table
constexpr u32 mnCharSel_804D6CDC = 0x804D6CDC;  // u32 mode text 1
constexpr u32 mnCharSel_804D6CE0 = 0x804D6CE0;  // u32 mode text 2
constexpr u32 mnCharSel_804D6CE4 = 0x804D6CE4;  // u32 mode text 3
constexpr u32 mnCharSel_804D6CE8 = 0x804D6CE8;  // u32 mode text 4
constexpr u32 mnCharSel_804D6CEC = 0x804D6CEC;  // u32 frame counter
constexpr u32 mnCharSel_804D6CF0 = 0x804D6CF0;  // s8 human port
constexpr u32 mnCharSel_804D6CF1 = 0x804D6CF1;  // s8 partner slot
constexpr u32 mnCharSel_804D6CF2 = 0x804D6CF2;  // u8 countdown
constexpr u32 mnCharSel_804D6CF3 = 0x804D6CF3;  // u8 armed ports
constexpr u32 mnCharSel_804D6CF4 = 0x804D6CF4;  // u8 entry flag
constexpr u32 mnCharSel_804D6CF5 = 0x804D6CF5;  // u8 slot count
constexpr u32 mnCharSel_804D6CF6 = 0x804D6CF6;  // u8 leave request
constexpr u32 mnCharSel_804D6CF7 = 0x804D6CF7;  // u8 ready-banner counter
constexpr u32 mnCharSel_804D6CF8 = 0x804D6CF8;  // u8 name count
constexpr u32 mnCharSel_804D6CF9 = 0x804D6CF9;  // s8 player entry handed to name entry
}  // namespace at

// Leave request values (mnCharSel_804D6CF6).
namespace leave {
constexpr u8 kRunning = 0;
constexpr u8 kForward = 1;
constexpr u8 kBack = 2;
constexpr u8 kRuleMenu = 3;
constexpr u8 kNameEntry = 4;
constexpr u8 kHandedOver = 5;
}  // namespace leave

constexpr u32 player_entry(u32 record, u32 i) { return record + kPlayerEntries + kPlayerEntrySize * i; }
constexpr u32 port_state_of(u32 p) { return at::mnCharSel_803F0DFC + port_state::kSize * p; }
constexpr u32 icon_of(u32 k) { return at::icons + icon::kSize * k; }

}  // namespace korv::game::char_select

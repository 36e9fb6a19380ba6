#pragma once
// The training mode's two records kept between frames: TrainingState (the
// computer opponents, the human's port, the kept statistics and the best per
// character kind) and TrainingMenu (the pause menu, its HUD and the saved
// start entries), both fixed in the guest's .bss.
#include "base/ints.h"

namespace korv::game::training_mode {

namespace state {
constexpr u32 kAddress = 0x80473700;
constexpr u32 cpu_count = 0x000;    // s32
constexpr u32 player_port = 0x004;  // s32, the low byte is the controller index
constexpr u32 kind_best = 0x008;    // s32 per character kind
constexpr u32 cpu_entries = 0x074;  // MatchPlayerStart x 4
constexpr u32 kept_a = 0x104;       // s32
constexpr u32 kept_a_set = 0x108;   // s32
constexpr u32 kept_b = 0x10C;       // s32
constexpr u32 kept_b_set = 0x110;   // s32
constexpr u32 kKinds = 27;
constexpr u32 kEntries = 4;
}  // namespace state

namespace menu {
constexpr u32 kAddress = 0x80473814;
constexpr u32 cursor = 0x000;         // u8, row 0..8
constexpr u32 menu_open = 0x001;      // u8
constexpr u32 cpu_behaviour = 0x003;  // u8
constexpr u32 stage_id = 0x006;       // u16
constexpr u32 saved_entries = 0x014;  // MatchPlayerStart x 4
constexpr u32 hud_gobj = 0x0A4;       // TUL_GObj
constexpr u32 joints = 0x0A8;         // TUL_JObj x 39
constexpr u32 joint_frames = 0x144;   // s32 x 39
constexpr u32 row_values = 0x1E0;     // s32 x 7
constexpr u32 label_text = 0x1FC;     // TUL_Text
constexpr u32 kJoints = 39;
constexpr u32 kRows = 7;
}  // namespace menu

inline constexpr u32 state_at(u32 field) { return state::kAddress + field; }
inline constexpr u32 menu_at(u32 field) { return menu::kAddress + field; }
inline constexpr u32 joint_slot(u32 i) { return menu_at(menu::joints) + 4 * i; }
inline constexpr u32 joint_frame(u32 i) { return menu_at(menu::joint_frames) + 4 * i; }
inline constexpr u32 row_value(u32 r) { return menu_at(menu::row_values) + 4 * r; }

}  // namespace korv::game::training_mode

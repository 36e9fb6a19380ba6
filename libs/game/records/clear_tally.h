#pragma once
// The stage-clear tally's work record: the model and its picked joints, the
// display objects and texts, the score components with their on-screen
// counters, the list window, and the kind and state bytes.
#include "base/ints.h"

namespace korv::game::clear_tally {
constexpr u32 kAddress = 0x80472D28;
constexpr u32 model_gobj = 0x00;
constexpr u32 joints = 0x04;          // 10 x TUL_JObj picked by index
constexpr u32 texture_joint = 0x04;   // carries the frozen texture animation
constexpr u32 total_joint = 0x08;     // the bonus total's counter follows it
constexpr u32 score_joint = 0x0C;     // the final score's counter follows it
constexpr u32 component_joint = 0x10;
constexpr u32 list_joint = 0x14;
constexpr u32 kind3_joint = 0x18;
constexpr u32 other_kinds_joint = 0x1C;
constexpr u32 earlier_joint = 0x20;  // shown while an earlier earned bonus exists
constexpr u32 more_joint = 0x24;     // shown while 8 or more remain
constexpr u32 screen_gobj = 0x2C;    // the full-screen display object
constexpr u32 image_block = 0x30;    // 24 bytes
constexpr u32 archive = 0x48;
constexpr u32 scene_desc = 0x4C;  // 32 bytes: the model's joint description first
constexpr u32 light_desc = 0x5C;
constexpr u32 camera_desc = 0x60;
constexpr u32 label_a_text = 0x6C;
constexpr u32 label_b_text = 0x70;
constexpr u32 value_a_text = 0x74;
constexpr u32 value_b_text = 0x78;
constexpr u32 total_text = 0x7C;
constexpr u32 score_text = 0x80;
constexpr u32 list_texts = 0x84;       // the value text, then 7 row name texts
constexpr u32 list_row_values = 0xA4;  // 7 x s32 last written to lines 0 to 6
constexpr u32 window = 0xC0;           // u16: first bonus of the list window
constexpr u32 settled_frame = 0xC4;
constexpr u32 window_settled = 0xC8;  // u8
constexpr u32 carried_score = 0xCC;   // s32: the entry's r4
constexpr u32 component_a = 0xD0;
constexpr u32 shown_a = 0xD4;
constexpr u32 frames_a = 0xD8;
constexpr u32 component_b = 0xDC;
constexpr u32 shown_b = 0xE0;
constexpr u32 frames_b = 0xE4;
constexpr u32 component_c = 0xE8;
constexpr u32 unread_ec = 0xEC;
constexpr u32 bonus_total = 0xF0;
constexpr u32 shown_total = 0xF4;
constexpr u32 total_frames = 0xF8;
constexpr u32 running_score = 0xFC;
constexpr u32 shown_score = 0x100;
constexpr u32 final_score = 0x104;
constexpr u32 multiplier_a = 0x108;  // s16
constexpr u32 multiplier_b = 0x10A;  // s16
constexpr u32 fade = 0x10C;          // f32
constexpr u32 frame_count = 0x110;
constexpr u32 texture_frame = 0x114;  // u8: the entry's rules bit
constexpr u32 count_over = 0x115;     // u8
constexpr u32 confirmed = 0x116;      // u8: only 1 counts
constexpr u32 has_list = 0x117;       // u8
constexpr u32 kind3 = 0x118;          // u8
constexpr u32 kind2 = 0x119;          // u8
constexpr u32 kind1 = 0x11A;          // u8
constexpr u32 kind1_from_zero = 0x11B;  // u8: kind 1 and the stage's first count 0
constexpr u32 extra_joints = 0x11C;     // u8
constexpr u32 extra_shown = 0x11D;      // u8
constexpr u32 hide_earlier = 0x11E;     // u8
constexpr u32 hide_more = 0x11F;        // u8
constexpr u32 kSize = 0x120;
}  // namespace korv::game::clear_tally

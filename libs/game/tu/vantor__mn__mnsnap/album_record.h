#pragma once
// SnapAlbumData (`mnSnap_804A0A10`): everything the snapshot album keeps
// between frames, as guest addresses of its fields; and the states its main
// proc runs through.
#include "game/tu/vantor__mn__mnsnap/addresses.h"

namespace korv::game::tu::u_vantor_mn_mnsnap::album {

constexpr u32 kRecord = at::mnSnap_804A0A10;
constexpr u32 kSize = 0x180;
// Four 640 x 480 image buffers, by thumbnail position (allocated by the
// menu mode, never written here).
constexpr u32 kImageBuffers = at::mnSnap_804A0B90;

constexpr u32 frame_count = kRecord + 0x000;       // u32
constexpr u32 wait_frames = kRecord + 0x004;       // s32
constexpr u32 view_gobj = kRecord + 0x008;         // owns the main proc
constexpr u32 options_gobj = kRecord + 0x00C;
constexpr u32 slot_gobj = kRecord + 0x010;
constexpr u32 message_gobj = kRecord + 0x014;
constexpr u32 view_model = kRecord + 0x018;        // four sections each:
constexpr u32 options_model = kRecord + 0x028;     // joints, joint animation,
constexpr u32 option_model = kRecord + 0x038;      // material animation,
constexpr u32 picture_model = kRecord + 0x048;     // shape animation
constexpr u32 slot_model = kRecord + 0x058;
constexpr u32 message_model = kRecord + 0x068;
constexpr u32 thumb_joints = kRecord + 0x078;      // [4], by thumbnail position
constexpr u32 cursor_joint = kRecord + 0x088;
constexpr u32 move_cursor_joint = kRecord + 0x08C;
constexpr u32 multi_page_joint = kRecord + 0x090;
constexpr u32 slot_label_joint = kRecord + 0x094;
constexpr u32 slot_joints = kRecord + 0x098;       // [4]: frame, icon of slot 0; frame, icon of slot 1
constexpr u32 options_joints = kRecord + 0x0A8;    // [4]
constexpr u32 option_joints = kRecord + 0x0B8;     // [5], by option_cursor
constexpr u32 picture_joint = kRecord + 0x0CC;
constexpr u32 message_joints = kRecord + 0x0D0;    // [10]
constexpr u32 number_texts = kRecord + 0x0F8;      // [4]
constexpr u32 count_texts = kRecord + 0x108;       // [2]
constexpr u32 page_text = kRecord + 0x110;
constexpr u32 page_count_text = kRecord + 0x114;
constexpr u32 message_text = kRecord + 0x118;
constexpr u32 screen_state = kRecord + 0x11C;      // s32
constexpr u32 snap_count = kRecord + 0x120;        // s32[2]
constexpr u32 card_status = kRecord + 0x128;       // s16[2]: 1 usable, 0 none, -1..-3 errors
constexpr u32 cursor = kRecord + 0x12C;            // s32
constexpr u32 move_dest = kRecord + 0x130;         // s32
constexpr u32 option_cursor = kRecord + 0x134;     // s32
constexpr u32 shown_page = kRecord + 0x13C;        // s32, -1 forces a reload
constexpr u32 slot = kRecord + 0x140;              // s32, -1 for none
constexpr u32 thumbs_left = kRecord + 0x144;       // s32
constexpr u32 thumb_loading = kRecord + 0x148;     // s32
constexpr u32 message_open = kRecord + 0x14C;      // s32
constexpr u32 message_timer = kRecord + 0x150;     // s32
constexpr u32 prompt_mode = kRecord + 0x154;       // s32
constexpr u32 message_answer = kRecord + 0x158;    // s32: 0 none, 1 accepted, 2 declined
constexpr u32 read_status = kRecord + 0x15C;       // s32
constexpr u32 unreadable = kRecord + 0x160;        // s32[4]
constexpr u32 prompt_joints = kRecord + 0x170;     // [2]: left, right
constexpr u32 prompt_cursor = kRecord + 0x178;     // s32
constexpr u32 placeholder_image = kRecord + 0x17C;

constexpr u32 word_at(u32 array, u32 i) { return array + 4 * i; }
constexpr u32 half_at(u32 array, u32 i) { return array + 2 * i; }

// The states of screen_state.
namespace state {
constexpr i32 startup = 0;
constexpr i32 slot_select = 2;
constexpr i32 slot_message = 3;
constexpr i32 browse = 4;
constexpr i32 unreadable_question = 5;
constexpr i32 options = 6;
constexpr i32 full_view = 10;
constexpr i32 move = 11;
constexpr i32 copy_question = 12;
constexpr i32 copy_no_card = 13;
constexpr i32 copy_refused = 14;
constexpr i32 copy_reading = 15;
constexpr i32 copy_writing = 16;
constexpr i32 copy_done = 17;
constexpr i32 delete_question = 20;
constexpr i32 other_card_question = 21;
constexpr i32 other_card_missing = 22;
constexpr i32 other_card_refused = 23;
}  // namespace state

// Card-task results.
constexpr u32 kTaskRunning = 11;
constexpr u32 kCardUnusable = 8;

constexpr u32 kHidden = 0x10;  // joint and display-object flag

}  // namespace korv::game::tu::u_vantor_mn_mnsnap::album

#pragma once
// ResultsState, the results screen's state (guest global lbl_8046DBE8): a
// 152-byte header and six ResultsPanel entries of 216 bytes.
#include "base/ints.h"

namespace korv::game::results_state {

constexpr u32 kAddress = 0x8046DBE8;
constexpr u32 kSize = 1448;

constexpr u32 flags = 0x00;  // bits: 0 cleared on entry, 1 reveal_done, 2-3 panel_phase, 4 and 5 from the enter record
constexpr u32 screen_step = 0x01;        // u8
constexpr u32 page_count = 0x02;         // u8
constexpr u32 exit_delay = 0x03;         // u8
constexpr u32 winner_slot = 0x04;        // u8
constexpr u32 winner_team = 0x05;        // u8
constexpr u32 shown_winner = 0x06;       // u8
constexpr u32 screen_frames = 0x08;      // u32
constexpr u32 stat_top_offset = 0x0C;    // f32
constexpr u32 screen_data = 0x10;        // u32
constexpr u32 screen_models = 0x14;      // u32
constexpr u32 panel_proc_gobj = 0x18;    // u32
constexpr u32 camera_cobj = 0x1C;        // u32
constexpr u32 mark_jobj = 0x20;          // u32
constexpr u32 text_anchor_jobj = 0x24;   // u32
constexpr u32 kind_anchor_jobj = 0x28;   // u32, the result-kind caption's anchor
constexpr u32 kind_text = 0x2C;          // u32, a TUL_Text
constexpr u32 team_caption_jobj = 0x30;  // u32
constexpr u32 slot_anchor_jobjs = 0x34;  // u32 x 6
constexpr u32 slot_anchor_pos = 0x4C;    // Vec3 x 6
constexpr u32 match_end_ptr = 0x94;      // u32
constexpr u32 panels = 0x98;             // ResultsPanel x 6

// ResultsPanel
namespace panel {
constexpr u32 flags = 0x00;              // bits: 0 ready, 1 rows above, 2 rows below, 3 previous page, 4 next page
constexpr u32 page = 0x01;               // u8
constexpr u32 page_timer = 0x02;         // u16
constexpr u32 scroll = 0x04;             // f32
constexpr u32 model_arg = 0x08;          // u32
constexpr u32 model_arg2 = 0x0C;         // u32
constexpr u32 label_texts = 0x10;        // u32 x 10
constexpr u32 caption_texts = 0x38;      // u32 x 10
constexpr u32 value_texts = 0x60;        // u32 x 10
constexpr u32 stat_text = 0x88;          // u32
constexpr u32 score_text = 0x8C;         // u32
constexpr u32 score_anchor_jobj = 0xC0;  // u32
constexpr u32 row_anchor_jobj = 0xC4;    // u32
constexpr u32 row_origin = 0xCC;         // Vec3
constexpr u32 kSize = 216;
}  // namespace panel

constexpr u32 panel_at(u32 s) { return kAddress + panels + panel::kSize * s; }

}  // namespace korv::game::results_state

#pragma once
// The home-run contest's records: its state (flag fields, the fighter kind,
// the settle wait, the player's port and the best display value of every
// selectable kind) and the distance counter's values.
#include "base/ints.h"

namespace korv::game::home_run_state {
constexpr u32 kAddress = 0x80472E48;
constexpr u32 flags = 0x00;  // u8: four 2-bit fields
constexpr u32 fighter_kind = 0x04;
constexpr u32 fighter_kind_byte = 0x07;
constexpr u32 second_value = 0x08;
constexpr u32 settle_wait = 0x0C;
constexpr u32 port = 0x10;        // u8
constexpr u32 best_table = 0x14;  // 27 x s32, by selectable kind
constexpr u32 kSize = 128;

// The flag fields, each read as a whole.
constexpr u8 ended = 0xC0;
constexpr u8 stage_stopped = 0x30;
constexpr u8 settled = 0x0C;
constexpr u8 no_result = 0x03;
}  // namespace korv::game::home_run_state

namespace korv::game::home_run_distance {
constexpr u32 kAddress = 0x80472EC8;
constexpr u32 value = 0x00;
constexpr u32 previous_value = 0x04;
constexpr u32 tick_value = 0x08;
constexpr u32 still_frames = 0x0C;
constexpr u32 kSize = 16;
}  // namespace korv::game::home_run_distance

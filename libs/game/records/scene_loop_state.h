#pragma once
// SceneLoopState, the frame loop's state of the running scene (the global
// `gm_80479D58`, 64 bytes): counters, the exit request, the developer pause
// and step flags with their last-seen copies, the input tests, the skip
// masks of the object scheduler, the pre-proc callback and the rate class.
#include "base/ints.h"

namespace korv::game::scene_loop_state {

constexpr u32 kSceneLoopState = 0x80479D58;  // `gm_80479D58`
constexpr u32 kSize = 64;

constexpr u32 tick_count = 0x00;        // u32
constexpr u32 frame_count = 0x04;       // u32
constexpr u32 logic_tick_count = 0x08;  // u32
constexpr u32 exit_request = 0x0C;      // u32: 1 after the frame is drawn, 2 at once
constexpr u32 pause_flags = 0x10;       // u8, bit 0 pauses the ticks
constexpr u32 pause_flags_seen = 0x11;  // u8
constexpr u32 step_flags = 0x12;        // u8, bit 0 runs one tick while paused
constexpr u32 step_flags_seen = 0x13;   // u8
constexpr u32 pause_toggle_test = 0x14; // guest function
constexpr u32 step_test = 0x18;         // guest function
constexpr u32 pause_mask = 0x20;        // u64
constexpr u32 tick_mask = 0x28;         // u64, the scheduler's skip bits of this tick
constexpr u32 pre_proc_callback = 0x30; // guest function
constexpr u32 rate_class = 0x34;        // u32, 0 or 1
constexpr u32 tick_flags = 0x38;        // u8, bit 7 (kTickRuns) set while the tick runs

constexpr u8 kTickRuns = 0x80;
// A counter stops here.
constexpr u32 kCounterLimit = 0xFFFFFFFE;

}  // namespace korv::game::scene_loop_state

#pragma once
// ModeStateMachine, the game shell's mode state (the global `state_machine`,
// 20 bytes): current, pending and previous major mode, the minor-scene
// indices, their copy kept while an override mode runs, the mode exit
// request and the override hook.
#include "base/ints.h"

namespace korv::game::mode_state_machine {

constexpr u32 kStateMachine = 0x80479D30;  // `state_machine`
constexpr u32 kSize = 20;

constexpr u32 current_mode = 0x00;         // u8
constexpr u32 pending_mode = 0x01;         // u8, the mode that follows the current one
constexpr u32 previous_mode = 0x02;        // u8, 45 until the first mode has ended
constexpr u32 current_index = 0x03;        // u8, current minor-scene index
constexpr u32 previous_index = 0x04;       // u8
constexpr u32 next_index_plus_one = 0x05;  // u8, 0 for no request
constexpr u32 saved = 0x06;                // six bytes: +0..+5 while an override mode runs
constexpr u32 exit_request = 0x0C;         // u8, nonzero ends the major mode
constexpr u32 override_hook = 0x10;        // guest function returning a mode id, 45 for none

constexpr u32 kSavedBytes = 6;

}  // namespace korv::game::mode_state_machine

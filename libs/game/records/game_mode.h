#pragma once
// GameMode, one major mode of the table `modes` (20 bytes an entry, ended by
// the entry whose id is 45), and GameModeState, one minor scene of a mode's
// own table (24 bytes an entry, ended by the entry whose index is 255).
#include "base/ints.h"

namespace korv::game::game_mode {

constexpr u32 kModes = 0x803DACA4;  // `modes`
constexpr u32 kSize = 20;
constexpr u8 kEndId = 45;

constexpr u32 preload_kind = 0x00;  // u8
constexpr u32 id = 0x01;            // u8
constexpr u32 on_load = 0x04;       // guest function, no arguments
constexpr u32 on_unload = 0x08;     // guest function, no arguments
constexpr u32 on_init = 0x0C;       // guest function, no arguments
constexpr u32 states = 0x10;        // guest address of the GameModeState table

}  // namespace korv::game::game_mode

namespace korv::game::game_mode_state {

constexpr u32 kSize = 24;
constexpr u8 kEndIndex = 255;

constexpr u32 index = 0x00;        // u8
constexpr u32 preload_arg = 0x01;  // u8
constexpr u32 prep = 0x04;         // guest function, r3 = the entry
constexpr u32 decide = 0x08;       // guest function, r3 = the entry
constexpr u32 scene_class = 0x0C;  // u8; its address is published as the current scene
constexpr u32 enter_data = 0x10;   // guest address handed to the class's OnEnter
constexpr u32 exit_data = 0x14;    // guest address handed to the class's OnExit

}  // namespace korv::game::game_mode_state

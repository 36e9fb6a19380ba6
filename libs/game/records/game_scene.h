#pragma once
// GameScene, one scene class of the table `scenes` (20 bytes an entry, ended
// by the entry whose class id is 45).
#include "base/ints.h"

namespace korv::game::game_scene {

constexpr u32 kScenes = 0x803DA920;  // `scenes`
constexpr u32 kSize = 20;
constexpr u8 kEndId = 45;

constexpr u32 class_id = 0x00;  // u8
constexpr u32 on_frame = 0x04;  // guest function, no arguments
constexpr u32 on_enter = 0x08;  // guest function, r3 = the minor scene's enter data
constexpr u32 on_exit = 0x0C;   // guest function, r3 = the minor scene's exit data

}  // namespace korv::game::game_scene

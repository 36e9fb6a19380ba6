#pragma once
// The interface sounds the menus play through `lbAudioAx_80024030`.
#include "base/ints.h"

namespace korv::game::interface_sound {

constexpr u32 kBack = 0;    // back, leave or erase
constexpr u32 kAccept = 1;  // accept, switch or type
constexpr u32 kStep = 2;    // cursor or scroll step
constexpr u32 kRefused = 3;

}  // namespace korv::game::interface_sound

#pragma once
// The menu input mask that `mn_80229624` returns once a frame: directions
// with auto-repeat, then the presses. Port 4 reads the four ports together.
#include "base/ints.h"

namespace korv::game::menu_input {

constexpr u32 kUp = 0x001;
constexpr u32 kDown = 0x002;
constexpr u32 kLeft = 0x004;
constexpr u32 kRight = 0x008;
constexpr u32 kConfirm = 0x010;  // A or START
constexpr u32 kBack = 0x020;     // B
constexpr u32 kL = 0x040;
constexpr u32 kR = 0x080;
constexpr u32 kStart = 0x100;
constexpr u32 kA = 0x200;
constexpr u32 kX = 0x400;
constexpr u32 kY = 0x800;

constexpr u32 kAllPorts = 4;

}  // namespace korv::game::menu_input

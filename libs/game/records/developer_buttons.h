#pragma once
// db_ButtonStates, the developer tools' button state of the four ports
// (20 bytes a port at 0x8049FA00), renewed once a frame from the engine's
// master pad status.
#include "base/ints.h"

namespace korv::game::developer_buttons {

constexpr u32 kStates = 0x8049FA00;
constexpr u32 held = 0x00;
constexpr u32 prev = 0x04;
constexpr u32 pressed = 0x08;
constexpr u32 released = 0x0C;
constexpr u32 repeat = 0x10;
constexpr u32 kSize = 20;

constexpr u32 record(u32 port) { return kStates + kSize * port; }

}  // namespace korv::game::developer_buttons

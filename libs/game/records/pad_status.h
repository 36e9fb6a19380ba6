#pragma once
// TUL_PadStatus, the engine's controller status of one port (68 bytes; four
// per status array): buttons with their edges and repeat pulses, the clamped
// sticks, triggers and analog buttons, and their normalised floats.
#include "base/ints.h"

namespace korv::game::tul_pad_status {

constexpr u32 held = 0x00;  // raw buttons (bits 0-15) and the stick direction bits
constexpr u32 held_last = 0x04;
constexpr u32 pressed = 0x08;
constexpr u32 repeated = 0x0C;
constexpr u32 released = 0x10;
constexpr u32 repeat_timer = 0x14;
constexpr u32 stick_x = 0x18;  // s8
constexpr u32 stick_y = 0x19;
constexpr u32 cstick_x = 0x1A;
constexpr u32 cstick_y = 0x1B;
constexpr u32 trigger_l = 0x1C;  // u8
constexpr u32 trigger_r = 0x1D;
constexpr u32 analog_a = 0x1E;
constexpr u32 analog_b = 0x1F;
constexpr u32 norm_stick_x = 0x20;  // f32, then the seven other floats in field order
constexpr u32 norm_analog_b = 0x3C;
constexpr u32 dpad_axis = 0x40;  // u8
constexpr u32 error = 0x41;      // s8
constexpr u32 kSize = 68;
constexpr u32 kAnalogBytes = 8;  // stick_x .. analog_b
constexpr u32 kFloats = 8;

}  // namespace korv::game::tul_pad_status

#pragma once
// ColorScript: the running state of a colour script, embedded in the records
// of fighters, items and the background flash: the command cursor and the
// generic commands' nesting, the entry started last, and two animated
// colours (bytes, single-precision values and per-frame steps).
#include "base/ints.h"

namespace korv::game::color_script {

constexpr u32 wait = 0x00;       // frames before the next command runs
constexpr u32 remaining = 0x04;  // frames before the script counts as finished; 0 = no limit
constexpr u32 cursor = 0x08;     // next command word; 0 = no script running
constexpr u32 depth = 0x0C;
constexpr u32 stack = 0x10;  // 6 words of the generic commands
constexpr u32 entry = 0x28;  // index of the table entry started last
constexpr u32 color_a = 0x2C;        // 4 channel bytes
constexpr u32 color_a_value = 0x30;  // 4 f32
constexpr u32 color_a_step = 0x40;   // 4 f32
constexpr u32 color_b = 0x50;
constexpr u32 color_b_value = 0x54;
constexpr u32 color_b_step = 0x64;
constexpr u32 param0 = 0x74;  // f32
constexpr u32 param1 = 0x78;  // f32
constexpr u32 flags = 0x7C;   // u8

constexpr u8 kColorAActive = 0x80;
constexpr u8 kColorBActive = 0x40;
constexpr u8 kParamFlag = 0x20;

}  // namespace korv::game::color_script

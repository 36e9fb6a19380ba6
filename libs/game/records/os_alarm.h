#pragma once
// The guest OS's alarm record (40 bytes), kept by its owner and linked into
// the time-ordered alarm queue while it is set.
#include "base/ints.h"

namespace korv::game::os_alarm {

constexpr u32 handler = 0;  // 0 while the alarm is not queued
constexpr u32 fire = 8;     // s64 system time
constexpr u32 prev = 16;
constexpr u32 next = 20;
constexpr u32 period = 24;  // s64; above 0 for a periodic alarm
constexpr u32 start = 32;   // s64
constexpr u32 kBytes = 40;

}  // namespace korv::game::os_alarm

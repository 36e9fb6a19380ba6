#pragma once
// A map object's process whose whole work is the wind sources' frame step
// (8-byte frame): lb_800115F4() with the registers as they come. Registered
// under the address of each stage unit's copy.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace stage_wind_calls {
constexpr u32 lb_800115F4 = 0x800115F4;
}  // namespace stage_wind_calls

inline void advance_wind_sources(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, stage_wind_calls::lb_800115F4>(cpu);
}

}  // namespace korv::game

#pragma once
// A stage-level callback that stage units share (40-byte frame): the first
// scene object of classifier 12 on process list 3 holds the stage's lights,
// chained through their word +0x0C; each light's animations get flag
// 0x20000000 (TUL_ForeachAnim with TUL_AObjSetFlags). Without such an object
// nothing changes.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace stage_light_loop_calls {
constexpr u32 TUL_AObjSetFlags = 0x8036401C;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace stage_light_loop_calls

inline void flag_stage_light_animations(rt::Cpu& cpu) {
  namespace c = stage_light_loop_calls;
  constexpr u32 kListThree = 12, kLightNext = 0x0C, kFlag = 0x20000000;
  constexpr u16 kLightsClassifier = 12;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  for (u32 g = rt::read32(cpu, rt::read32(cpu, c::TUL_GObjPLinkHead) + kListThree); g != 0;
       g = rt::read32(cpu, g + tul_gobj::p_next)) {
    if (rt::read16(cpu, g + tul_gobj::classifier) != kLightsClassifier) continue;
    for (u32 light = rt::read32(cpu, g + tul_gobj::object); light != 0; light = rt::read32(cpu, light + kLightNext)) {
      set_args(cpu, {light, 7, 0xFFFF, c::TUL_AObjSetFlags, 3, kFlag});
      clear_float_args_flag(cpu);
      call_from<kBody, c::TUL_ForeachAnim>(cpu);
    }
    return;
  }
}

}  // namespace korv::game

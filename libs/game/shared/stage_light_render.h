#pragma once
// The render callback of the stage's light entity, whose guest code stands
// in both the stage core and the fighter common unit: the entity's light
// list becomes the current lights, set up for the current camera.
#include "game/records/gobj.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace stage_light_calls {
constexpr u32 TUL_LObjSetupInit = 0x80365F28;
constexpr u32 TUL_LObj_803668EC = 0x803668EC;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
}  // namespace stage_light_calls

inline void render_stage_lights(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, stage_light_calls::TUL_LObj_803668EC>(cpu, rt::read32(cpu, cpu.regs.gpr[3] + tul_gobj::object));
  const u32 camera = call_from<kBody, stage_light_calls::TUL_CObjGetCurrent>(cpu);
  call_args<kBody, stage_light_calls::TUL_LObjSetupInit>(cpu, camera);
}

}  // namespace korv::game

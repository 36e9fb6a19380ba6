// The rurovi route's stage callbacks: the set-up with its four map objects,
// the camera to the player-1 fighter, the enemy generator's start, the
// map-object creation, the stage effect scaled by a fighter and the value
// the match camera asks of this stage.
#include "game/shared/float_call.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grruroviroute/fields.h"
#include "game/tu/vantor__gr__grruroviroute/ports.h"

namespace korv::game::tu::u_vantor_gr_grruroviroute {

namespace {

constexpr u32 kReportLine = 249;
constexpr MapObjectTable kMapObjects{at::grNSp_StageCallbacks, at::lbl_803E5880, at::lbl_803E58A4, kReportLine, 4};
constexpr f64 kCameraAbove = 20.0;
constexpr f64 kCameraValue = 10.0;

u32 params(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }

}  // namespace

void grRuroviRoute_80207420(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  keep_parameter_block<kBody>(cpu, at::yakumono_param);
  mark_stage_with_own_objects(cpu);
  call_from<kBody, at::grRuroviRoute_8020754C, 0>(cpu, {2});
  call_from<kBody, at::grRuroviRoute_8020754C, 1>(cpu, {0});
  call_from<kBody, at::grRuroviRoute_8020754C, 2>(cpu, {1});
  call_from<kBody, at::grRuroviRoute_8020754C, 3>(cpu, {3});
}

void grRuroviRoute_80207490(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fighter = call_from<kBody, at::Ground_GetP1Fighter>(cpu);
  if (fighter == 0) return;
  const u32 position = cpu.regs.gpr[1] + 8;
  call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, position});
  call_with_floats(cpu, at::Ground_801C38BC, {},
                   {f32_at(cpu, position), ppc::fadds(kCameraAbove, f32_at(cpu, position + 4))});
  call_from<kBody, at::Camera_8002F3AC>(cpu);
}

void grRuroviRoute_802074D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_from<kBody, at::grYelkGenerator_801CAE04>(cpu, {params(cpu) + param::enemy_params});
  const bool starts = rt::read32(cpu, params(cpu) + param::enemy_chance) == 0 ||
                      call_from<kBody, at::TUL_Randi>(cpu, {rt::read32(cpu, params(cpu) + param::enemy_chance)}) == 0;
  if (starts) {
    const u32 area = call_from<kBody, at::Ground_801C5940>(cpu);
    call_from<kBody, at::Ground_801C5840>(cpu);
    cpu.regs.gpr[4] = area;
    call_from<kBody, at::grYelkGenerator_801CAEB0>(cpu);
  }
  call_from<kBody, at::grYelkGenerator_801CADE0>(cpu);
}

void grRuroviRoute_8020754C(Cpu& cpu) { create_map_object<at::grRuroviRoute_8020754C, 32>(cpu, kMapObjects); }

// Only the first half of f1 changes.
void grRuroviRoute_802087B0(Cpu& cpu) { cpu.regs.fpr[1].ps0 = kCameraValue; }

}  // namespace korv::game::tu::u_vantor_gr_grruroviroute

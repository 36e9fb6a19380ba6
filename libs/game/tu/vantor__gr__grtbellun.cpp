// The target-test stage of fighter kind Bellun: the target-test stages' design
// at this unit's addresses, with a fall line on map object 2: a fighter that
// drops through it in one step gets an effect at the crossing and a sound.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_scaled_effect.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtbellun {
namespace {

namespace at {
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_GetPrevPos = 0x80086684;
constexpr u32 ftLib_80086B80 = 0x80086B80;
constexpr u32 ftCo_800C07F8 = 0x800C07F8;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_801C53EC = 0x801C53EC;
constexpr u32 grTBellun_8021F840 = 0x8021F840;
constexpr u32 grTBellun_OnInit = 0x8021F844;
constexpr u32 grTbellun_UnkStage0_OnLoad = 0x8021F8B4;
constexpr u32 grTbellun_UnkStage0_OnStart = 0x8021F8B8;
constexpr u32 grTBellun_8021F8DC = 0x8021F8DC;
constexpr u32 grTBellun_8021F8E4 = 0x8021F8E4;
constexpr u32 stageGObj0_OnInit = 0x8021F9CC;
constexpr u32 grTBellun_8021F9F8 = 0x8021F9F8;
constexpr u32 grTBellun_8021FA00 = 0x8021FA00;
constexpr u32 grTBellun_8021FA04 = 0x8021FA04;
constexpr u32 lbl_8021FA08 = 0x8021FA08;
constexpr u32 grTBellun_8021FA34 = 0x8021FA34;
constexpr u32 grTBellun_8021FA94 = 0x8021FA94;
constexpr u32 stageGObj2_GObjProc = 0x8021FA9C;
constexpr u32 grTBellun_8021FAD0 = 0x8021FAD0;
constexpr u32 stageGObj1_OnInit = 0x8021FAD4;
constexpr u32 grTBellun_8021FB24 = 0x8021FB24;
constexpr u32 stageGObj1_GObjProc = 0x8021FB2C;
constexpr u32 grTBellun_8021FB4C = 0x8021FB4C;
constexpr u32 lbl_8021FB50 = 0x8021FB50;
constexpr u32 grTBellun_8021FBE8 = 0x8021FBE8;
constexpr u32 grTBellun_8021FC50 = 0x8021FC50;
constexpr u32 grTBellun_8021FC58 = 0x8021FC58;
constexpr u32 grTBl_StageCallbacks = 0x803E8548;
constexpr u32 lbl_803E85D8 = 0x803E85D8;  // the failed-creation report
constexpr u32 lbl_803E85FC = 0x803E85FC;  // the unit's file name
}  // namespace at

constexpr u32 kReportLine = 205;

constexpr TargetTestStage kStage{
    at::grTBellun_8021F8E4, 0, {at::grTBl_StageCallbacks, at::lbl_803E85D8, at::lbl_803E85FC, kReportLine, 4}};

// The fighters' stage-device kind the fall line takes, admitted for every
// fighter.
constexpr u32 kFallLineDevice = 6;
constexpr f64 kFallLineHeight = -120.0;  // times the stage's scale
constexpr f64 kEffectSizeDivisor = 10.0;
constexpr u32 kFallSound = 490000;

// Start callback of map object 2: the fall line takes the fighters' stage
// device slot with this object.
void lbl_8021FA08(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::ftCo_800C07F8>(cpu, {cpu.regs.gpr[3], kFallLineDevice, at::lbl_8021FB50});
}

// Map object 2's on-init: collision and animation, then the start callback
// queued for the stage start.
void grTBellun_8021FA34(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 object = cpu.regs.gpr[3];
  set_up_collision_and_animation(cpu, object);
  call_from<kBody, at::Ground_801C10B8>(cpu, {object, at::lbl_8021FA08});
}

// The fall line, once per fighter and step (r4 the fighter): a fighter whose
// previous height lay above the line and whose height now lies below it gets
// the effect where it crossed (its x and z, the line's height) and the
// sound. Always r3 = 0.
void lbl_8021FB50(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fighter = cpu.regs.gpr[4];
  const u32 now = cpu.regs.gpr[1] + 0x20, before = cpu.regs.gpr[1] + 0x14;
  call_from<kBody, at::Ground_801C0498>(cpu);
  const f64 line = ppc::fmuls(kFallLineHeight, cpu.regs.fpr[1].ps0);
  call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, now});
  call_from<kBody, at::ftLib_GetPrevPos>(cpu, {fighter, before});
  if (fcmp_greater(cpu.regs, line, f32_at(cpu, now + 4)) && fcmp_greater(cpu.regs, f32_at(cpu, before + 4), line)) {
    call_from<kBody, at::ftLib_80086B80>(cpu, {fighter});
    const f64 size = ppc::fdivs(cpu.regs.fpr[1].ps0, kEffectSizeDivisor);
    store_f32(cpu, now + 4, line);
    call_with_floats(cpu, at::grTBellun_8021FBE8, {now}, {size});
    call_from<kBody, at::Ground_801C53EC>(cpu, {kFallSound});
  }
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::grTBellun_8021F840, rt::empty_port, rk::none},
    {at::grTBellun_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTbellun_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTbellun_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTBellun_8021F8DC, rt::return_zero_port, rk::r3},
    {at::grTBellun_8021F8E4, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grTBellun_8021F9F8, rt::return_zero_port, rk::r3},
    {at::grTBellun_8021FA00, rt::empty_port, rk::none},
    {at::grTBellun_8021FA04, rt::empty_port, rk::none},
    {at::lbl_8021FA08, lbl_8021FA08, rk::none},
    {at::grTBellun_8021FA34, grTBellun_8021FA34, rk::none},
    {at::grTBellun_8021FA94, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTBellun_8021FAD0, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTBellun_8021FB24, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTBellun_8021FB4C, rt::empty_port, rk::none},
    {at::lbl_8021FB50, lbl_8021FB50, rk::r3},
    {at::grTBellun_8021FBE8, scaled_stage_effect, rk::none},
    {at::grTBellun_8021FC50, rt::return_zero_port, rk::r3},
    {at::grTBellun_8021FC58, rt::return_one_port, rk::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtbellun

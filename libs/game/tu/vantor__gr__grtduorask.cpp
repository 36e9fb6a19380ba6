// The target-test stage of fighter kind Duorask: the target-test stages'
// design at this unit's addresses, with breakable joints on map object 2:
// each joint of the unit's key list becomes a stage item that, once hit,
// marks its joints, shakes the camera and goes.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/shared/float_call.h"
#include "game/shared/guest_calls.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtduorask {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Ground_801C33C0 = 0x801C33C0;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C53EC = 0x801C53EC;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grMaterial_801C8CDC = 0x801C8CDC;
constexpr u32 grMaterial_801C8CFC = 0x801C8CFC;
constexpr u32 grMaterial_801C8DE0 = 0x801C8DE0;
constexpr u32 grMaterial_801C8E08 = 0x801C8E08;
constexpr u32 grTDuorask_80220F10 = 0x80220F10;
constexpr u32 grTDuorask_OnInit = 0x80220F14;
constexpr u32 grTduorask_UnkStage0_OnLoad = 0x80220F84;
constexpr u32 grTduorask_UnkStage0_OnStart = 0x80220F88;
constexpr u32 grTDuorask_80220FAC = 0x80220FAC;
constexpr u32 setupStageCallbacks = 0x80220FB4;
constexpr u32 stageGObj0_OnInit = 0x8022109C;
constexpr u32 stageGObj0_Callback1 = 0x802210C8;
constexpr u32 stageGObj0_GObjProc = 0x802210D0;
constexpr u32 stageGObj0_Callback3 = 0x802210D4;
constexpr u32 stageGObj2_OnInit = 0x802210D8;
constexpr u32 stageGObj2_Callback1 = 0x8022114C;
constexpr u32 stageGObj2_GObjProc = 0x80221154;
constexpr u32 stageGObj2_Callback3 = 0x80221188;
constexpr u32 stageGObj1_OnInit = 0x8022118C;
constexpr u32 stageGObj1_Callback1 = 0x802211DC;
constexpr u32 stageGObj1_GObjProc = 0x802211E4;
constexpr u32 stageGObj1_Callback3 = 0x80221204;
constexpr u32 grTDuorask_80221208 = 0x80221208;
constexpr u32 grTDuorask_80221288 = 0x80221288;
constexpr u32 grTDuorask_80221354 = 0x80221354;
constexpr u32 grTDuorask_8022135C = 0x8022135C;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 lbl_803E8A98 = 0x803E8A98;    // stage_callbacks
constexpr u32 lbl_803E8B28 = 0x803E8B28;    // the failed-creation report
constexpr u32 lbl_803E8B4C = 0x803E8B4C;    // the unit's file name
constexpr u32 grTDu_803E8B5C = 0x803E8B5C;  // the breakable joints' keys, ended by -1
}  // namespace at

constexpr u32 kReportLine = 202;

constexpr TargetTestStage kStage{
    at::setupStageCallbacks, 0, {at::lbl_803E8A98, at::lbl_803E8B28, at::lbl_803E8B4C, kReportLine, 4}};

constexpr u32 kBlockItemJoint = 0xDD8;  // Item: the joint the block item stands for
constexpr u32 kBlockGroup = 2;          // the map object whose joints the keys name
constexpr u32 kExtraAnimationJoint = 69;
constexpr u32 kBrokenJointFlag = 0x10;
constexpr u32 kBreakEffect = 1093, kBreakSound = 310;
constexpr u32 kQuakeKind = 2;

// Map object 2's on-init: collision and animation, the extra joint
// animation from frame 0 at rate 1, then the block items.
void stageGObj2_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 object = cpu.regs.gpr[3];
  set_up_collision_and_animation(cpu, object);
  call_with_floats(cpu, at::grAnime_801C7FF8, {object, kExtraAnimationJoint, 2, 1}, {0.0, 1.0});
  call_from<kBody, at::grTDuorask_80221288>(cpu, {object});
}

// A block item hit: its joint tree flagged, the effect at the joint and a
// camera quake, the sound, and the item removed.
void grTDuorask_80221208(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 item = cpu.regs.gpr[3];
  const u32 position = cpu.regs.gpr[1] + 0x20;
  const u32 joint = rt::read32(cpu, rt::read32(cpu, item + tul_gobj::user_data) + kBlockItemJoint);
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {joint, kBrokenJointFlag});
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, position});
  set_args(cpu, {kBreakEffect, item, position});
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu);
  call_from<kBody, at::Camera_RequestQuake>(cpu, {kQuakeKind, 0});
  call_from<kBody, at::Ground_801C53EC>(cpu, {kBreakSound});
  call_from<kBody, at::grMaterial_801C8CDC>(cpu, {item});
}

// A block item on the joint of each key that map object 2 has, whose hit
// callback is grTDuorask_80221208; keys without a joint and joints without
// an item are passed over.
void grTDuorask_80221288(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 object = cpu.regs.gpr[3];
  const u32 ground = rt::read32(cpu, object + tul_gobj::user_data);
  for (u32 key_at = at::grTDu_803E8B5C;; key_at += 2) {
    const i32 key = i16(rt::read16(cpu, key_at));
    if (key == -1) break;
    const u32 index = call_from<kBody, at::Ground_801C33C0>(cpu, {kBlockGroup, u32(key)});
    if (i32(index) == -1) continue;
    const u32 joint = call_from<kBody, at::Ground_801C3FA4>(cpu, {object, index});
    const u32 block =
        call_from<kBody, at::grMaterial_801C8CFC>(cpu, {0, 0, ground, joint, 0, at::grTDuorask_80221208, 0});
    if (block == 0) continue;
    call_with_floats(cpu, at::grMaterial_801C8DE0, {block}, {-1.0, 0.0, 0.0, 1.0, 0.0, 0.0, 4.0});
    call_from<kBody, at::grMaterial_801C8E08>(cpu, {block});
  }
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::grTDuorask_80220F10, rt::empty_port, rk::none},
    {at::grTDuorask_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTduorask_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTduorask_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTDuorask_80220FAC, rt::return_zero_port, rk::r3},
    {at::setupStageCallbacks, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::stageGObj0_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj0_GObjProc, rt::empty_port, rk::none},
    {at::stageGObj0_Callback3, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, stageGObj2_OnInit, rk::none},
    {at::stageGObj2_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::stageGObj2_Callback3, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::stageGObj1_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::stageGObj1_Callback3, rt::empty_port, rk::none},
    {at::grTDuorask_80221208, grTDuorask_80221208, rk::none},
    {at::grTDuorask_80221288, grTDuorask_80221288, rk::none},
    {at::grTDuorask_80221354, rt::return_zero_port, rk::r3},
    {at::grTDuorask_8022135C, rt::return_one_port, rk::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtduorask

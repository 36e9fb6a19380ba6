// The target-test stage of fighter kind Fennow: the target-test stages' design at
// this unit's addresses, with a parameter block that answers the touch-line
// query and a map object 2 whose parts' collision follows their place.
#include <iterator>

#include "game/guest_data.h"
#include "game/port.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtfennow {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 mpJointFromLine = 0x80056B6C;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C32D4 = 0x801C32D4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 grTFennow_80223160 = 0x80223160;
constexpr u32 grTFennow_80223164 = 0x80223164;
constexpr u32 grTfennow_UnkStage0_OnLoad = 0x802231DC;
constexpr u32 grTfennow_UnkStage0_OnStart = 0x802231E0;
constexpr u32 grTFennow_80223204 = 0x80223204;
constexpr u32 grTFennow_8022320C = 0x8022320C;
constexpr u32 grTFennow_802232F4 = 0x802232F4;
constexpr u32 grTFennow_80223320 = 0x80223320;
constexpr u32 grTFennow_80223328 = 0x80223328;
constexpr u32 grTFennow_8022332C = 0x8022332C;
constexpr u32 stageGObj2_OnInit = 0x80223330;
constexpr u32 grTFennow_80223380 = 0x80223380;
constexpr u32 grTFennow_80223388 = 0x80223388;
constexpr u32 grTFennow_80223478 = 0x80223478;
constexpr u32 stageGObj1_OnInit = 0x8022347C;
constexpr u32 grTFennow_802234CC = 0x802234CC;
constexpr u32 stageGObj1_GObjProc = 0x802234D4;
constexpr u32 grTFennow_802234F4 = 0x802234F4;
constexpr u32 grTFennow_802234F8 = 0x802234F8;
constexpr u32 grTFennow_80223578 = 0x80223578;
constexpr u32 grTFw_StageCallbacks = 0x803E9338;
constexpr u32 lbl_803E93C8 = 0x803E93C8;  // the failed-creation report
constexpr u32 lbl_803E93EC = 0x803E93EC;  // the unit's file name
}  // namespace at

// The unit's yakumono_param: where it keeps the stage's parameter block.
constexpr u32 kParameterBlock = 0x804D6B10;
constexpr u32 kReportLine = 203;

constexpr TargetTestStage kStage{at::grTFennow_8022320C,
                                 kParameterBlock,
                                 {at::grTFw_StageCallbacks, at::lbl_803E93C8, at::lbl_803E93EC, kReportLine, 4}};

// The parts of map object 2 whose collision follows their place, by joint
// id, ended by -1; and the x below which a part takes part in collision.
constexpr u16 kSwitchedParts[] = {55, 57, 59, 61, 63, 65, 67, 0xFFFF};
constexpr u32 kPartsGroup = 2;
constexpr f64 kSolidBelowX = 130.0;

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }

// Map object 2 each frame: each listed part's collision joint put into the
// active list while the part lies left of the line and taken out of it
// otherwise (also when the part has no joint in the object's tree), then
// what the other target-test stages' object 2 does. The list lives in the
// frame and is read back from there.
void grTFennow_80223388(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = r3(cpu);
  const u32 list = cpu.regs.gpr[1] + 0x0C, position = cpu.regs.gpr[1] + 0x1C;
  for (u32 k = 0; k < std::size(kSwitchedParts); ++k) rt::write16(cpu, list + 2 * k, kSwitchedParts[k]);
  for (u32 entry = list;; entry += 2) {
    const i32 id = i16(rt::read16(cpu, entry));
    if (id == -1) break;
    const u32 joint = call_from<kBody, at::Ground_801C32D4>(cpu, {kPartsGroup, u32(id)});
    if (i32(joint) == -1) continue;
    const u32 jobj = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, u32(id)});
    if (jobj == 0) {
      call_from<kBody, at::mpLib_80057BC0, 0>(cpu, {joint});
      continue;
    }
    call_from<kBody, at::lb_8000B1CC>(cpu, {jobj, 0, position});
    if (fcmp_less(cpu.regs, f32_at(cpu, position), kSolidBelowX))
      call_from<kBody, at::mpJointListAdd>(cpu, {joint});
    else
      call_from<kBody, at::mpLib_80057BC0, 1>(cpu, {joint});
  }
  call_from<kBody, at::lb_800115F4>(cpu);
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

// Touch line: the block's first word for any line of joint 0 or 1, whatever
// its kind; the kind is still asked for every line that has a joint.
void grTFennow_802234F8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 line = r3(cpu);
  r3(cpu) = 0;
  if (i32(line) == -1) return;
  const i32 joint = i32(call_from<kBody, at::mpJointFromLine>(cpu, {line}));
  if (joint == -1) {
    r3(cpu) = 0;
    return;
  }
  call_from<kBody, at::mpLineGetKind>(cpu, {line});
  r3(cpu) = joint == 0 || joint == 1 ? rt::read32(cpu, rt::read32(cpu, kParameterBlock)) : 0;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::grTFennow_80223160, rt::empty_port, rk::none},
    {at::grTFennow_80223164, target_test_set_up<kStage>, rk::none},
    {at::grTfennow_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTfennow_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTFennow_80223204, rt::return_zero_port, rk::r3},
    {at::grTFennow_8022320C, target_test_create_map_object<kStage>, rk::r3},
    {at::grTFennow_802232F4, play_first_animation, rk::none},
    {at::grTFennow_80223320, rt::return_zero_port, rk::r3},
    {at::grTFennow_80223328, rt::empty_port, rk::none},
    {at::grTFennow_8022332C, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTFennow_80223380, rt::return_zero_port, rk::r3},
    {at::grTFennow_80223388, grTFennow_80223388, rk::none},
    {at::grTFennow_80223478, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTFennow_802234CC, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTFennow_802234F4, rt::empty_port, rk::none},
    {at::grTFennow_802234F8, grTFennow_802234F8, rk::r3},
    {at::grTFennow_80223578, rt::return_one_port, rk::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtfennow

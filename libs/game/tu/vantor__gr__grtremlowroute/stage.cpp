// The tremlow route's stage callbacks: the set-up with its map objects and
// the stage file's model, map object 31 replaced by map object 1, the camera
// to the player-1 fighter, the enemy generator's start, the map-object
// creation, the stage-file part look-up, the camera clamp and the
// above-joint test.
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grtremlowroute/fields.h"
#include "game/tu/vantor__gr__grtremlowroute/ports.h"

namespace korv::game::tu::u_vantor_gr_grtremlowroute {

namespace {

// Creates and swaps the route's map objects, aims the camera at the first fighter and answers
// small stage queries. The set-up keeps the parameter block first, then creates its map objects
// through one shared creator and takes the stage model from the part look-up. The camera callback
// passes the fighter's position through the clamp. Arguments and results travel in the emulated
// registers, r3 upwards for integers and f1 upwards for floats, so a result has to be read before
// a later call replaces it.
constexpr u32 kReportLine = 279, kNoStageFileLine = 1495;
constexpr MapObjectTable kMapObjects{at::grTw_Route_StageCallbacks, at::lbl_803E61B0, at::lbl_803E61D4, kReportLine, 4};

constexpr u32 kReplacedObject = 31, kReplacement = 1;
constexpr u32 kModelPart = 2;
constexpr u32 kPartTable = 0x08, kPartEntrySize = 52;
constexpr f64 kLeftLimit = -1140.0, kLowLimit = 20.0, kHighLimit = 250.0;
constexpr f64 kJointDrop = -3.0;

f64 f1(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }

}  // namespace

void grTremlowRoute_8020B864(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The set-up below creates object 31; if it is not there the removal is skipped, but object 1 is
  // created all the same.
  if (const u32 old = call_from<kBody, at::Ground_GetMapGObj>(cpu, {kReplacedObject}); old != 0)
    call_from<kBody, at::Ground_801C4A08>(cpu, {old});
  call_from<kBody, at::grTremlowRoute_8020B9D4>(cpu, {kReplacement});
}

void grTremlowRoute_8020B89C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Comes before the creations because params() finds the block through yakumono_param, and the
  // car traffic's set-up reads its car scale that way.
  keep_parameter_block<kBody>(cpu, at::yakumono_param);
  mark_stage_with_own_objects(cpu);
  call_from<kBody, at::grTremlowRoute_8020B9D4, 0>(cpu, {0});
  call_from<kBody, at::grTremlowRoute_8020B9D4, 1>(cpu, {32});
  call_from<kBody, at::grTremlowRoute_8020B9D4, 2>(cpu, {31});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  call_from<kBody, at::Camera_80030AE0>(cpu, {1});
  const u32 part = call_from<kBody, at::grTremlowRoute_8020DE48>(cpu);
  call_from<kBody, at::un_802FD8E8>(cpu, {part});
  call_from<kBody, at::un_802FD65C>(cpu);
}

void grTremlowRoute_8020B920(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fighter = call_from<kBody, at::Ground_GetP1Fighter>(cpu);
  if (fighter == 0) return;
  const u32 position = cpu.regs.gpr[1] + 8;
  call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, position});
  call_from<kBody, at::grTremlowRoute_8020DED4>(cpu, {position});
  call_from<kBody, at::Camera_8002F3AC>(cpu);
}

void grTremlowRoute_8020B95C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_from<kBody, at::grYelkGenerator_801CAE04>(cpu, {0});
  if (call_from<kBody, at::gm_8016B3D8>(cpu) == 0) return;
  // A chance of 0 skips the draw and goes on. A chance n goes on only when the draw below n gives
  // 0, so 4 means one start in four.
  if (rt::read32(cpu, params(cpu) + param::enemy_chance) != 0 &&
      call_from<kBody, at::TUL_Randi>(cpu, {rt::read32(cpu, params(cpu) + param::enemy_chance)}) != 0)
    return;
  const u32 area = call_from<kBody, at::Ground_801C5940>(cpu);
  call_from<kBody, at::Ground_801C5840>(cpu);
  // Written after the second call, which may overwrite r4; that call's own result stays in r3 as
  // the first argument.
  cpu.regs.gpr[4] = area;
  call_from<kBody, at::grYelkGenerator_801CAEB0>(cpu);
}

void grTremlowRoute_8020B9D4(Cpu& cpu) { create_map_object<at::grTremlowRoute_8020B9D4, 32>(cpu, kMapObjects); }

void grTremlowRoute_8020DE48(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 file = call_from<kBody, at::grDatFiles_801C6330>(cpu, {kModelPart});
  if (file == 0) call_from<kBody, at::__assert>(cpu, {at::lbl_803E61D4, kNoStageFileLine, at::lbl_804D4870});
  // A file without a root answers 0. Otherwise the answer is entry 2 of the part table, 2 * 52 =
  // 104 bytes past its start.
  const u32 root = rt::read32(cpu, file + 4);
  cpu.regs.gpr[3] = root == 0 ? 0 : rt::read32(cpu, root + kPartTable) + kModelPart * kPartEntrySize;
}

// The scale is asked for anew at every test and every product.
void grTremlowRoute_8020DED4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 position = cpu.regs.gpr[3];
  f64 x = f32_at(cpu, position), y = f32_at(cpu, position + 4);
  call_from<kBody, at::Ground_801C0498, 0>(cpu);
  // x has only a left limit, y a low and a high one. At a scale of 0.5 they are -570, 10 and 125,
  // so (-600, 130) becomes (-570, 125); a value exactly on a limit is kept.
  if (fcmp_less(cpu.regs, x, ppc::fmuls(kLeftLimit, f1(cpu)))) {
    call_from<kBody, at::Ground_801C0498, 1>(cpu);
    x = ppc::fmuls(kLeftLimit, f1(cpu));
  }
  call_from<kBody, at::Ground_801C0498, 2>(cpu);
  if (fcmp_less(cpu.regs, y, ppc::fmuls(kLowLimit, f1(cpu)))) {
    call_from<kBody, at::Ground_801C0498, 3>(cpu);
    y = ppc::fmuls(kLowLimit, f1(cpu));
  } else {
    call_from<kBody, at::Ground_801C0498, 4>(cpu);
    if (fcmp_greater(cpu.regs, y, ppc::fmuls(kHighLimit, f1(cpu)))) {
      call_from<kBody, at::Ground_801C0498, 5>(cpu);
      y = ppc::fmuls(kHighLimit, f1(cpu));
    }
  }
  call_with_floats(cpu, at::Ground_801C38BC, {}, {x, y});
}

// The joint's height lowered by 3 before the strict test.
void grTremlowRoute_8020DF80(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Read r3 before the call below puts the joint there. With the joint at height 50 the threshold
  // is 47: a height of 48 answers 1, and 47 answers 0.
  const u32 position = cpu.regs.gpr[3], world = cpu.regs.gpr[1] + 20;
  call_from<kBody, at::lb_8000B1CC>(cpu, {cpu.regs.gpr[5], 0, world});
  const f64 height = ppc::fadds(kJointDrop, f32_at(cpu, world + 4));
  cpu.regs.gpr[3] = fcmp_greater(cpu.regs, f32_at(cpu, position + 4), height) ? 1 : 0;
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlowroute

// The routines the tremlow route's cars use: the next sibling of a joint, a
// vector's normalisation that snaps to an axis when rounding left a
// component beyond one, and the cut-scene's hanging of randomly chosen car
// models onto a list of joints.
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/tu/vantor__gr__grtremlowroute/ports.h"

namespace korv::game::tu::u_vantor_gr_grtremlowroute {

namespace {

constexpr u32 kModelObject = 4;
constexpr u32 kCarJoints = 30;
constexpr u32 kNoObjectLine = 1414, kNoRecordLine = 1415, kNoRootLine = 1434, kShortChainLine = 1437;
constexpr u32 kScaleXLine = 776, kScaleYLine = 791, kScaleZLine = 806;

// The three stores of a snap, in the guest's order: the axis first, then
// the two others as given.
void snap(Cpu& cpu, u32 axis, f64 value, u32 second, u32 third) {
  store_f32(cpu, axis, value);
  store_f32(cpu, second, 0.0);
  store_f32(cpu, third, 0.0);
}

// Child n of the joint w, asserting as the unit's inline copy does.
u32 child_by_index(Cpu& cpu, u32 w, u32 n) {
  if (w == 0) {
    call_from<kBody, at::__assert, 2>(cpu, {at::lbl_803E61D4, kNoRootLine, at::lbl_804D4858});
    return 0;
  }
  u32 a = rt::read32(cpu, w + tul_jobj::child);
  for (u32 i = 0; i < n; ++i) {
    if (a != 0)
      a = rt::read32(cpu, a + tul_jobj::next);
    else
      call_from<kBody, at::__assert, 3>(cpu, {at::lbl_803E61D4, kShortChainLine, at::lbl_804D4858});
  }
  return a;
}

}  // namespace

void grTremlowRoute_8020DA9C(Cpu& cpu) {
  const u32 joint = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = joint == 0 ? 0 : rt::read32(cpu, joint + tul_jobj::next);
}

void grTremlowRoute_8020DAB4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  u32 entry = cpu.regs.gpr[3];
  if (entry == 0) return;
  const i32 count = i32(cpu.regs.gpr[4]);
  const f64 scale = cpu.regs.fpr[1].ps0;
  const u32 models = call_from<kBody, at::grTremlowRoute_8020B9D4>(cpu, {kModelObject});
  if (models == 0) call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E61D4, kNoObjectLine, at::lbl_804D4864});
  if (gobj_user_data(cpu, models) == 0)
    call_from<kBody, at::__assert, 1>(cpu, {at::lbl_803E61D4, kNoRecordLine, at::lbl_804D486C});
  u32 left = kCarJoints;
  for (i32 i = 0; i < count; ++i, entry += 4) {
    if (rt::read32(cpu, entry) == 0) break;
    u32 n = 0;
    if (left != 0) n = call_from<kBody, at::TUL_Randi>(cpu, {left});
    --left;
    const u32 joint = child_by_index(cpu, gobj_object(cpu, models), n);
    call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {joint, tul_jobj::JObjFlagHidden});
    set_joint_single<kBody, 0, 4>(cpu, kJointTexts, joint, tul_jobj::scale, scale, kScaleXLine);
    set_joint_single<kBody, 1, 5>(cpu, kJointTexts, joint, tul_jobj::scale + 4, scale, kScaleYLine);
    set_joint_single<kBody, 2, 6>(cpu, kJointTexts, joint, tul_jobj::scale + 8, scale, kScaleZLine);
    call_from<kBody, at::TUL_JObjReparent>(cpu, {joint, rt::read32(cpu, entry)});
  }
  call_from<kBody, at::Ground_801C4A08>(cpu, {models});
}

// The answer of the normalisation stays the result, whatever the snap does.
void grTremlowRoute_8020DD64(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 v = cpu.regs.gpr[3];
  const u32 x = v, y = v + 4, z = v + 8;
  call_from<kBody, at::lbVector_Normalize>(cpu, {v});
  const rt::Fpr length = cpu.regs.fpr[1];
  const f64 vx = f32_at(cpu, x);
  if (fcmp_greater(cpu.regs, vx, 1.0)) {
    snap(cpu, x, 1.0, z, y);
  } else if (fcmp_less(cpu.regs, vx, -1.0)) {
    snap(cpu, x, -1.0, z, y);
  } else if (fcmp_greater(cpu.regs, f32_at(cpu, y), 1.0)) {
    snap(cpu, y, 1.0, z, x);
  } else if (fcmp_less(cpu.regs, f32_at(cpu, y), -1.0)) {
    snap(cpu, y, -1.0, z, x);
  } else if (fcmp_greater(cpu.regs, f32_at(cpu, z), 1.0)) {
    snap(cpu, z, 1.0, y, x);
  } else if (fcmp_less(cpu.regs, f32_at(cpu, z), -1.0)) {
    snap(cpu, z, -1.0, y, x);
  }
  cpu.regs.fpr[1] = length;
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlowroute

#pragma once
// The steps the race-track's block-dispatched ports share: guest calls with
// the return address of the block that follows them, the inlined joint
// checks and dirty marking of the engine's joint header, the guest's
// integer compares into CR field 0, and the blocks that tilt a mover to the
// floor under it.
#include <initializer_list>

#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/stack_conversions.h"
#include "game/shared/word_copy.h"
#include "game/port.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

// r3 upward, then the call returning to the block at `next`, the block that
// comes next.
inline u32 call_block(Cpu& cpu, u32 target, u32 next, std::initializer_list<u32> args = {}) {
  set_args(cpu, args);
  rt::call_guest(cpu, target, next);
  return next;
}

// The joint header's null check at `line`; the assert stops the run. Like
// call_block, these give the block to continue at.
inline u32 check_joint_returning_to(Cpu& cpu, u32 joint, u32 line, u32 next) {
  if (joint == 0) call_block(cpu, at::__assert, next, {at::grTw_804D46A8, line, at::grTw_804D46B0});
  return next;
}
// The rotation setter's second check: a joint that holds a quaternion.
inline u32 check_euler_joint_returning_to(Cpu& cpu, u32 joint, u32 next) {
  if (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
    call_block(cpu, at::__assert, next, {at::grTw_804D46A8, 682, at::grTw_803E2E70});
  return next;
}
// The dirty marking after a transform store.
inline u32 mark_dirty_returning_to(Cpu& cpu, u32 joint, u32 next) {
  if (jobj_marking_calls(cpu, joint)) call_block(cpu, at::TUL_JObjSetMtxDirtySub, next, {joint});
  return next;
}

// cmpwi / cmplwi into CR field 0, giving the value compared.
inline i32 cmp_signed(Cpu& cpu, u32 value, i32 with) {
  ppc::cmpw(cpu.regs, 0, value, u32(with));
  return i32(value);
}
inline u32 cmp_unsigned(Cpu& cpu, u32 value, u32 with) {
  ppc::cmplw(cpu.regs, 0, value, with);
  return value;
}


// The unit's constants that the floor blocks read.
namespace floor_k {
constexpr u32 kNormalY = 0x804DB2F0, kZero = 0x804DB2F4, kProbeHalf = 0x804DB30C, kNoFloor = 0x804DB310;
}  // namespace floor_k

// The floor probe at `point` over the unit's half height, the normal asked
// into `normal` (0: not asked), returning to the block at `next`.
inline u32 probe_floor_at(Cpu& cpu, u32 point, u32 normal, u32 next) {
  set_fpr(cpu.regs, 1, sda2_f32(cpu, floor_k::kProbeHalf));
  return call_block(cpu, at::grTremlow_801EC58C, next, {point, normal});
}
// The same at a copy of the point at `from`, made at `point` first.
inline u32 probe_floor_at_copy(Cpu& cpu, u32 point, u32 from, u32 normal, u32 next) {
  copy_words(cpu, point, from, 12);
  return probe_floor_at(cpu, point, normal, next);
}

// atan2f(-x, y) of the normal at `normal`, returning to the block at `next`.
inline u32 call_slope_angle(Cpu& cpu, u32 normal, u32 next) {
  set_fpr(cpu.regs, 1, ppc::fneg(f32_at(cpu, normal)));
  set_fpr(cpu.regs, 2, f32_at(cpu, normal + 4));
  return call_block(cpu, at::atan2f, next);
}

// After the probe: straight up for a normal where no floor was found, the
// rotation's x and y cleared, and its z asked from the normal.
inline u32 slope_from_probed_normal(Cpu& cpu, u32 normal, u32 rotation, u32 next) {
  const auto k = [&](u32 constant) { return sda2_f32(cpu, constant); };
  if (fcmp_equal(cpu.regs, cpu.regs.fpr[1].ps0, k(floor_k::kNoFloor))) {
    store_f32(cpu, normal + 8, k(floor_k::kZero));
    store_f32(cpu, normal, k(floor_k::kZero));
    store_f32(cpu, normal + 4, k(floor_k::kNormalY));
  }
  store_f32(cpu, rotation + 4, k(floor_k::kZero));
  store_f32(cpu, rotation, k(floor_k::kZero));
  return call_slope_angle(cpu, normal, next);
}

// The point (x, 0, 0) at `point` turned by the rotation at `rotation`,
// returning to the block at `next`.
inline u32 turn_offset_point(Cpu& cpu, f64 x, u32 point, u32 rotation, u32 next) {
  store_f32(cpu, point, x);
  store_f32(cpu, point + 8, sda2_f32(cpu, floor_k::kZero));
  store_f32(cpu, point + 4, sda2_f32(cpu, floor_k::kZero));
  return call_block(cpu, at::lbVector_ApplyEulerRotation, next, {point, rotation});
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow

#pragma once
// A held or thrown fighter's grip joint (its skeleton part 2): the joint's
// world point, the fighter's reference point found from it by the fighter's
// own creation offset, the follow callback that keeps the fighter there, and
// the joint-translation step of the engine header as the capture units
// compiled it (a byte move where other units copy words).
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"
#include "rt/bytes.h"
#include "rt/frame.h"

namespace korv::game {

namespace grip_joint_calls {
inline constexpr u32 lb_8000B1CC = 0x8000B1CC;
}  // namespace grip_joint_calls

inline constexpr u32 kGripPart = 2;
inline constexpr u32 kJointTranslateLine = 916;
inline constexpr u32 kJointTranslateVectorLine = 917;
// Set while the grip joint is tied to a holder's joint.
inline constexpr FlagBit joint_bound = fighter::no_item_knock_loose;

// The world point of a joint into the three singles at `out`.
template <u32 Self, u32 K = rt::kSoleSite>
inline void joint_world_point(rt::Cpu& cpu, u32 joint, u32 out) {
  call_from<Self, grip_joint_calls::lb_8000B1CC, K>(cpu, {joint, 0, out});
}

// The grip joint of fp; its world point into `out`, the point query being
// Self's PointK-th.
template <u32 Self>
inline u32 grip_joint(rt::Cpu& cpu, u32 fp) {
  return ft_part_joint<Self>(cpu, fp, kGripPart);
}
template <u32 Self, u32 PointK = rt::kSoleSite>
inline u32 grip_point(rt::Cpu& cpu, u32 fp, u32 out) {
  const u32 joint = grip_joint<Self>(cpu, fp);
  joint_world_point<Self, PointK>(cpu, joint, out);
  return joint;
}

// The grip point at p moved to the fighter's reference point: the depth of
// the creation offset along the facing, its height up, both scaled; z set.
inline void reference_from_grip(rt::Cpu& cpu, u32 fp, u32 p, f64 z) {
  namespace f = fighter;
  const f64 depth = ppc::fmuls(f32_at(cpu, fp + f::part_offset_1_2 + 8), f32_at(cpu, fp + f::scale));
  store_f32(cpu, p, ppc::fmadds(f32_at(cpu, fp + f::facing_dir), depth, f32_at(cpu, p)));
  store_f32(cpu, p + 4,
            ppc::fmadds(f32_at(cpu, fp + f::part_offset_1_2 + 4), f32_at(cpu, fp + f::scale), f32_at(cpu, p + 4)));
  store_f32(cpu, p + 8, z);
}

// The follow callback: the fighter's position at its grip joint, z 0.0.
template <u32 Self>
void place_at_grip_joint(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 p = cpu.regs.gpr[1] + 16;
  grip_point<Self>(cpu, fp, p);
  reference_from_grip(cpu, fp, p, 0.0);
  rt::guest_memmove(cpu, fp + fighter::cur_pos, p, 12);
}

// The header's translation set: the joint and the vector checked (lines
// 916 and 917), the 12 bytes moved into the joint, the matrix marked dirty
// unless it is already or keeps it. AssertK: Self's site of the first check.
template <u32 Self, u32 AssertK = 0>
inline void move_joint_translation(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 vector_expression, u32 joint,
                                   u32 vector) {
  check_joint_step<Self, AssertK>(cpu, texts, joint, kJointTranslateLine, vector, kJointTranslateVectorLine,
                                  vector_expression);
  rt::guest_memmove(cpu, joint + tul_jobj::translate, vector, 12);
  jobj_mark_mtx_dirty_if_clean<Self>(cpu, joint);
}

// The same with the fighter's root joint and its position.
template <u32 Self, u32 AssertK = 0>
inline void move_root_to_position(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 vector_expression, u32 gobj,
                                  u32 fp) {
  move_joint_translation<Self, AssertK>(cpu, texts, vector_expression, gobj_object(cpu, gobj), fp + fighter::cur_pos);
}

// The collision callback of a capture state: Step (gobj, Callback), the
// collision with the state's floor-change callback, unless the grip joint is
// bound to the holder (then the holder carries the fighter).
template <u32 Self, u32 Step, u32 Callback>
void unless_bound_collide(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (!flag(cpu, gobj_user_data(cpu, gobj), joint_bound)) call_from<Self, Step>(cpu, {gobj, Callback});
}

}  // namespace korv::game

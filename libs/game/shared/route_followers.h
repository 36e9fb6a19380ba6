#pragma once
// The follower joints of a route stage's controller: four entries of an
// offset (three singles) and a joint word. At set-up each joint is looked
// up by its id (127 upward) and its word kept; one that exists has its
// translation, less the base point, kept as its entry's offset. Without a
// base point every joint word is cleared.
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game {

namespace route_follower {
constexpr u32 kEntrySize = 16, kJoint = 12, kCount = 4, kFirstJointId = 127;
constexpr u32 kGetLine = 979, kGetVectorLine = 980;
}  // namespace route_follower

namespace route_follower_calls {
constexpr u32 lbVector_Sub = 0x8000D4C4;
constexpr u32 Ground_801C2CF4 = 0x801C2CF4;
}  // namespace route_follower_calls

// JointK: the caller's site of the joint look-up; AssertK: the first of the
// translation get's assert sites.
template <u32 JointK, u32 AssertK>
inline void keep_follower_offsets(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 vector_expression, u32 entries,
                                  u32 base) {
  namespace f = route_follower;
  for (u32 k = 0; k < f::kCount; ++k) {
    const u32 e = entries + f::kEntrySize * k;
    const u32 joint = call_from<kBody, route_follower_calls::Ground_801C2CF4, JointK>(cpu, {f::kFirstJointId + k});
    rt::write32(cpu, e + f::kJoint, joint);
    if (joint == 0) continue;
    get_joint_vector3<kBody, AssertK>(cpu, texts, rt::read32(cpu, e + f::kJoint), tul_jobj::translate, e, f::kGetLine,
                                      f::kGetVectorLine, vector_expression);
    call_from<kBody, route_follower_calls::lbVector_Sub>(cpu, {e, base});
  }
}

inline void clear_follower_joints(rt::Cpu& cpu, u32 entries) {
  namespace f = route_follower;
  for (u32 k = 0; k < f::kCount; ++k) rt::write32(cpu, entries + f::kEntrySize * k + f::kJoint, 0);
}

}  // namespace korv::game

#pragma once
// TUL_RObj, a reference object (28 bytes, from its pool): one constraint,
// limit, expression or IK parameter pair attached to a joint or a world
// position, chained in a list; its flags word holds the enabled bit, the type
// and the subtype.
#include "base/ints.h"

namespace korv::game::tul_robj {

constexpr u32 next = 0x00;
constexpr u32 flags = 0x04;
constexpr u32 jobj = 0x08;       // joint reference: the referenced joint
constexpr u32 limit = 0x08;      // limit: the bound, f32
constexpr u32 exp = 0x08;        // expression: a 16-byte TUL_Exp
constexpr u32 ik_params = 0x08;  // two f32
constexpr u32 aobj = 0x18;       // TUL_AObj or 0
constexpr u32 kSize = 28;

constexpr u32 kEnabled = 0x80000000;
constexpr u32 kTypeMask = 0x70000000;
constexpr u32 kSubtypeMask = 0x0FFFFFFF;

constexpr u32 kTypeExpression = 0x00000000;
constexpr u32 kTypeJoint = 0x10000000;
constexpr u32 kTypeLimit = 0x20000000;
constexpr u32 kTypeBytecode = 0x30000000;
constexpr u32 kTypeIkParams = 0x40000000;

// Subtypes of a joint reference.
constexpr u32 kJointPosition = 1;
constexpr u32 kJointDirection = 2;
constexpr u32 kJointUp = 3;
constexpr u32 kJointOrientation = 4;

}  // namespace korv::game::tul_robj

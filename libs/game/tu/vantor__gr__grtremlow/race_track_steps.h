#pragma once
// What the race-track ports share: float registers read, and loaded with a
// game constant as lfs leaves them, and the inlined joint header's asserts
// and texts.
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_blocks.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/inline_joint_steps.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "game/tu/vantor__gr__grtremlow/tremlow_steps.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

// The engine joint header's texts as the unit's copy of it has them.
namespace joint_text {
constexpr u32 kFile = 0x804D46A8;
constexpr u32 kNullJoint = 0x804D46B0;
constexpr u32 kQuaternion = 0x803E2E70;  // the unit's data + 0x538
}  // namespace joint_text
inline constexpr JointHeaderTexts kJointTexts{joint_text::kFile, joint_text::kNullJoint, joint_text::kQuaternion};

inline f64 fpr(Cpu& cpu, u32 n) { return cpu.regs.fpr[n].ps0; }
// lfs of a game constant into fN.
inline f64 load_constant(Cpu& cpu, u32 n, u32 address) {
  const f64 v = f32_at(cpu, address);
  set_fpr(cpu.regs, n, v);
  return v;
}

// __assert(file, line, expression) from the K-th site of Self; it does not come back.
template <u32 Self, u32 K>
inline void joint_assert(Cpu& cpu, u32 line, u32 expression = joint_text::kNullJoint) {
  call_from<Self, at::__assert, K>(cpu, {joint_text::kFile, line, expression});
}
template <u32 Self, u32 K>
inline void assert_joint(Cpu& cpu, u32 joint, u32 line) {
  if (joint == 0) joint_assert<Self, K>(cpu, line);
}

// The f1 result of a call, as a single-precision callee leaves it.
inline f64 f1_result(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }

}  // namespace korv::game::tu::u_vantor_gr_grtremlow

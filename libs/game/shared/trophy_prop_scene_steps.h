#pragma once
// The two versions of the cut-scene that shows a trophy beside a prop: the
// prop scaled uniformly (the inline marking), the trophy's child joint posed
// from the trophy's display parameters (the marking through the call), both
// held to the scene's anchor joint. Self names the call sites as for
// call_from; the prop's asserts come first, so the trophy's start at 3.
#include "game/guest_data.h"
#include "game/records/tul_jobj.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/joint_setter_calls.h"
#include "ppc/fp_arith.h"

namespace korv::game::trophy_prop_scene {

namespace at {
constexpr u32 lb_8000C1C0 = 0x8000C1C0;
constexpr u32 lb_8000C290 = 0x8000C290;
constexpr u32 Toy_803060BC = 0x803060BC;
}  // namespace at

constexpr u32 kTrophyParameters = 30;
constexpr u32 kScaleLines[3] = {776, 791, 806};
constexpr u32 kTranslateLines[3] = {932, 947, 962};
constexpr u32 kRotateYLine = 660;

// The joint held to the anchor (K: the call among Self's two).
template <u32 Self, u32 K>
void hold_to_anchor(rt::Cpu& cpu, u32 joint, u32 anchor) {
  call_from<Self, at::lb_8000C1C0, K>(cpu, {joint, rt::read32(cpu, anchor)});
  call_from<Self, at::lb_8000C290, K>(cpu, {joint, rt::read32(cpu, anchor)});
}

// Scale x, y and z of the prop to the single at `scale`, read for each.
template <u32 Self>
void scale_prop(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 joint, u32 scale) {
  set_joint_single<Self, 0, 0>(cpu, texts, joint, tul_jobj::scale, f32_at(cpu, scale), kScaleLines[0]);
  set_joint_single<Self, 1, 1>(cpu, texts, joint, tul_jobj::scale + 4, f32_at(cpu, scale), kScaleLines[1]);
  set_joint_single<Self, 2, 2>(cpu, texts, joint, tul_jobj::scale + 8, f32_at(cpu, scale), kScaleLines[2]);
}

template <u32 Self, u32 K>
f64 trophy_parameter(rt::Cpu& cpu, u32 n) {
  call_from<Self, at::Toy_803060BC, K>(cpu, {kTrophyParameters, n});
  return cpu.regs.fpr[1].ps0;
}

// The trophy's child joint moved back by its display offset, turned back by
// its display angle and scaled to numerator / parameter 3 x parameter 4 x
// the scale single.
template <u32 Self>
void pose_trophy(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 trophy, u32 numerator, u32 scale) {
  const u32 child = trophy == 0 ? 0 : rt::read32(cpu, trophy + tul_jobj::child);
  set_joint_single_calling<0, 3>(cpu, texts, child, tul_jobj::translate,
                                       ppc::fneg(trophy_parameter<Self, 0>(cpu, 0)), kTranslateLines[0]);
  set_joint_single_calling<1, 4>(cpu, texts, child, tul_jobj::translate + 4,
                                       ppc::fneg(trophy_parameter<Self, 1>(cpu, 1)), kTranslateLines[1]);
  set_joint_single_calling<2, 5>(cpu, texts, child, tul_jobj::translate + 8,
                                       ppc::fneg(trophy_parameter<Self, 2>(cpu, 2)), kTranslateLines[2]);
  set_joint_euler_calling<3, 6>(cpu, texts, child, 1, ppc::fneg(trophy_parameter<Self, 3>(cpu, 5)),
                                      kRotateYLine);
  const f64 a = trophy_parameter<Self, 4>(cpu, 3);
  const f64 q = ppc::fdivs(f32_at(cpu, numerator), a);
  const f64 b = trophy_parameter<Self, 5>(cpu, 4);
  const f64 r = ppc::fmuls(b, q);
  const f64 s = ppc::fmuls(f32_at(cpu, scale), r);
  set_joint_single_calling<4, 8>(cpu, texts, child, tul_jobj::scale, s, kScaleLines[0]);
  set_joint_single_calling<5, 9>(cpu, texts, child, tul_jobj::scale + 4, s, kScaleLines[1]);
  set_joint_single_calling<6, 10>(cpu, texts, child, tul_jobj::scale + 8, s, kScaleLines[2]);
}

}  // namespace korv::game::trophy_prop_scene

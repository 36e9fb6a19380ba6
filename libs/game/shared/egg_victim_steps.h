#pragma once
// What the two egg states of a laid fighter share (the swallowing kind's
// own egg and the copying kind's copy of it): the scale-in run from the
// per-frame slot, the egg's hurt capsule, the on-hit step that shortens the
// escape timer by the layer's ratio or empties it for a breaking hit, and
// the physics and collision that follow the airborne word. Self is the
// guest function served; the layer's accessors are guest functions.
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/uniform_scale.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_fused.h"
#include "rt/frame.h"

namespace korv::game::egg_victim {

namespace at {
inline constexpr u32 Fighter_UpdateModelScale = 0x80067BB4;
inline constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
inline constexpr u32 ft_80082C74 = 0x80082C74;
inline constexpr u32 ft_8008403C = 0x8008403C;
inline constexpr u32 ft_80084DB0 = 0x80084DB0;
inline constexpr u32 ft_80084F3C = 0x80084F3C;
inline constexpr u32 ftCo_800C0C88 = 0x800C0C88;
}  // namespace at

// The victim's live attributes of the egg, and the egg state's variables.
inline constexpr u32 egg_scale = 0x1CC, egg_hurt_a = 0x1D0, egg_hurt_b = 0x1DC, egg_hurt_radius = 0x1E8;
inline constexpr u32 egg_layer = 0x2340;            // u32 GObj
inline constexpr u32 egg_mashed = 0x2344;           // this frame's mash result
inline constexpr u32 egg_struggle_frames = 0x2348;  // f32, 0.0 when still
inline constexpr u32 egg_swell = 0x234C;            // f32 k: the scale starts at 1 - k
inline constexpr u32 egg_swell_frames = 0x2350;     // f32 T
inline constexpr u32 egg_swell_left = 0x2354;       // f32 t, from T down to 0
inline constexpr u32 egg_base_scale = 0x2358;       // Vec3, the root joint's scale
inline constexpr u32 egg_model_scale = 0x2364;      // Vec3, the egg model's

inline constexpr u32 kEggBone = 1;
inline constexpr u32 kBreakingSourceType = 3;
inline constexpr u32 kHitReaction = 4;
inline constexpr u32 kSetScaleLine = 760, kGetScaleLine = 823;

// The scale-in, once a frame from the per-frame slot: the body and the egg
// model grow from 1 - k times their kept scales back to them over T frames;
// the first run that finds t <= 0.0 restores the model scale and clears the
// slot. The unit's joint-header texts name its asserts.
template <u32 Self>
void scale_in(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 vector_text) {
  namespace f = fighter;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  const u32 left = fp + egg_swell_left;
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, left), 0.0)) {
    call_from<Self, at::Fighter_UpdateModelScale>(cpu, {gobj});
    rt::write32(cpu, fp + f::cb_coll_pos, 0);
    return;
  }
  store_f32(cpu, left, ppc::fsubs(f32_at(cpu, left), 1.0));
  const f64 frames = f32_at(cpu, fp + egg_swell_frames);
  const f64 s = uniform_scale_factor(f32_at(cpu, fp + egg_swell), ppc::fsubs(frames, f32_at(cpu, left)), frames);
  const u32 body = cpu.regs.gpr[1] + 0x20, model = cpu.regs.gpr[1] + 0x14;
  store_uniform(cpu, body, s);
  copy_words(cpu, model, body, 12);
  multiply_components(cpu, body, fp + egg_base_scale);
  set_joint_vector3<Self, 0, 0>(cpu, texts, joint, tul_jobj::scale, body, kSetScaleLine, kSetScaleLine + 1,
                                vector_text);
  multiply_components(cpu, model, fp + egg_model_scale);
  set_joint_vector3<Self, 1, 2>(cpu, texts, rt::read32(cpu, fp + f::x20A0), tul_jobj::scale, model, kSetScaleLine,
                                kSetScaleLine + 1, vector_text);
}

// The egg's hurt capsule descriptor at `desc`: the egg bone's index (Self's
// second call of the bone look-up), 1, 0, the two ends and the radius.
template <u32 Self>
void build_egg_capsule(rt::Cpu& cpu, u32 fp, u32 desc) {
  rt::write32(cpu, desc, call_from<Self, at::ftParts_GetBoneIndex, 1>(cpu, {fp, kEggBone}));
  rt::write32(cpu, desc + 4, 1);
  rt::write32(cpu, desc + 8, 0);
  copy_words(cpu, desc + 0xC, fp + egg_hurt_a, 12);
  copy_words(cpu, desc + 0x18, fp + egg_hurt_b, 12);
  rt::write32(cpu, desc + 0x24, rt::read32(cpu, fp + egg_hurt_radius));
}

// The on-hit callback: the timer less the hit's damage times the layer's
// ratio (Ratio, a guest accessor of f1), emptied by a breaking hit.
template <u32 Self, u32 Ratio>
void on_hit(rt::Cpu& cpu) {
  namespace f = fighter;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const f64 damage = f32_at(cpu, fp + f::hit_damage);
  call_from<Self, Ratio>(cpu);
  const f64 ratio = cpu.regs.fpr[1].ps0;
  const u32 timer = fp + f::grab_mash_timer;
  store_f32(cpu, timer, ppc::fnmsubs(damage, ratio, f32_at(cpu, timer)));
  if (rt::read32(cpu, fp + f::last_hit_source_type) == kBreakingSourceType &&
      call_from<Self, at::ftCo_800C0C88>(cpu, {rt::read32(cpu, fp + f::last_hit_source_kind)}) != 0)
    store_f32(cpu, timer, 0.0);
  rt::write32(cpu, fp + f::hit_reaction_kind, kHitReaction);
}

// The egg's physics and collision follow the airborne word (nonzero: air);
// Land and Leave are the collision's situation switches.
template <u32 Self>
void phys(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + fighter::ground_or_air) != 0)
    call_from<Self, at::ft_80084DB0>(cpu, {gobj});
  else
    call_from<Self, at::ft_80084F3C>(cpu, {gobj});
}

template <u32 Self, u32 Land, u32 Leave>
void coll(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + fighter::ground_or_air) != 0)
    call_from<Self, at::ft_80082C74>(cpu, {gobj, Land});
  else
    call_from<Self, at::ft_8008403C>(cpu, {gobj, Leave});
}

}  // namespace korv::game::egg_victim

#pragma once
// The steps the dispatcher's cases are made of, on the guest registers the
// entry block set (r27 the id, r28 the flag assert's text, r29 the owner,
// r30 the caller's VaList, r31 the result), and the four address ranges of
// case bodies. A range's function runs the case whose first block is `pc`
// and returns false when `pc` starts none of its cases.
#include "game/port.h"
#include "game/records/particle_generator.h"
#include "game/shared/effect_case_steps.h"
#include "game/shared/fpr_value.h"

namespace korv::game::tu::u_vantor_ef_efasync::dispatch {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 efLib_Create_Attach = 0x8005C1B4;
constexpr u32 efLib_Create_AttachChild = 0x8005C2BC;
constexpr u32 efLib_Create_Attach_Pos = 0x8005C814;
constexpr u32 efLib_CreateGenerator = 0x8005C9FC;
constexpr u32 efLib_CreateGenerator_AddAppSRT = 0x8005CAB0;
constexpr u32 efLib_CreateGenerator_Translate_FacingDir = 0x8005CB34;
constexpr u32 efLib_CreateGenerator_AppSRT_SetScale = 0x8005CE48;
constexpr u32 efLib_CreateGenerator_AppSRT_SetFacingDirScale = 0x8005D044;
constexpr u32 efLib_Cb_SetScale_FromParamX = 0x8005DE94;
constexpr u32 efLib_Cb_Fall_FromParamY = 0x8005E648;
constexpr u32 efLib_Cb_ftCo_Bury = 0x8005F748;
constexpr u32 efLib_SetTevKonstColor = 0x8005F774;
constexpr u32 efLib_Cb_ApplyStoredAlpha = 0x8005FAB8;
constexpr u32 efLib_SetParamGfxId = 0x8005F990;
constexpr u32 efLib_CreateGenerator_AppSRT_SetPos = 0x8005FCD8;
constexpr u32 efAsync_Dispatch = 0x80063930;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 tul_8039EFAC = 0x8039EFAC;
constexpr u32 efLib_AnimQueue = 0x80458EE0;
constexpr u32 efLib_LoadKind = 0x804D64E8;
}  // namespace at

// Guest data: the joint asserts' texts and the cases' constants.
constexpr EffectCaseTexts kTexts{0x804D39E8, 0x804D39F0};
constexpr u32 kFlagAssertExpression = 0x803BFB00;  // held in r28
constexpr u32 kRotationFactor = 0x804D8208;        // double: a random draw to an angle
constexpr u32 kDirectionThreshold = 0x804D8210;    // single
constexpr u32 kSrtBelow = 0x804D8218;              // doubles: a generator's rotation y by direction
constexpr u32 kSrtNotBelow = 0x804D8220;
constexpr u32 kJointBelow = 0x804D8228;  // doubles: a joint's rotation y by direction
constexpr u32 kJointNotBelow = 0x804D8230;

// Three-word vectors in the 536-byte frame, from r1.
constexpr u32 kScaleSlot = 0x1C0;
constexpr u32 kPositionSlot = 0x1CC;
constexpr u32 kLowScaleSlot = 0x14;

constexpr u8 kEffectKeptBit = 0x80;  // in pause_state: kept through pause and resume

// Return addresses of a joint step's calls: the null-joint assert, the
// quaternion assert (rotations only) and the dirty marking.
struct StepSites {
  u32 null_ret;
  u32 flag_ret;
  u32 dirty_ret;
};

struct Dispatch : EffectCase {
  u32 owner() const { return r.gpr[29]; }
  u32 list() const { return r.gpr[30]; }
  u32 slot(u32 offset) const { return r.gpr[1] + offset; }

  // The next argument word into rN.
  u32 fetch_into(u32 n, u32 ret) const {
    r.gpr[n] = fetch(ret);
    return r.gpr[n];
  }
  // mr rN, r3.
  u32 keep(u32 n) const {
    r.gpr[n] = r.gpr[3];
    return r.gpr[n];
  }
  // mr. rN, r3: true when something was made.
  bool keep_tested(u32 n) const {
    r.gpr[n] = r.gpr[3];
    ppc::cmpw(r, 0, r.gpr[n], 0);
    return r.gpr[n] != 0;
  }
  // New effects from here on are not counted or limited.
  void set_load_kind() const {
    r.gpr[0] = 1;
    rt::write32(cpu, sda_address(cpu, at::efLib_LoadKind), r.gpr[0]);
  }
  void flag_effect(u32 e) const {
    r.gpr[0] = rt::read8(cpu, e + effect::pause_state) | kEffectKeptBit;
    rt::write8(cpu, e + effect::pause_state, u8(r.gpr[0]));
  }
  // The effect's root joint into rN, its GObj through r3.
  u32 effect_joint_into(u32 n, u32 e) const {
    r.gpr[3] = rt::read32(cpu, e + effect::gobj);
    r.gpr[n] = rt::read32(cpu, r.gpr[3] + tul_gobj::object);
    return r.gpr[n];
  }
  u32 owner_joint_into(u32 n) const {
    r.gpr[n] = rt::read32(cpu, owner() + tul_gobj::object);
    return r.gpr[n];
  }

  // Rotation y (axis 1) or z (axis 2) with its asserts and marking.
  void rotation_step(u32 joint, u32 axis, f64 value, StepSites s) const {
    store_rotation(joint, axis, axis == 1 ? 660 : 681, s.null_ret, s.flag_ret, value);
    mark_dirty(joint, s.dirty_ret);
  }
  // The stack vector at r1 + `from` to the joint's scale: two words, then the third.
  void scale_step(u32 joint, u32 from, StepSites s) const {
    assert_null_joint(joint, 760, s.null_ret);
    const u32 v = slot(from);
    r.gpr[3] = rt::read32(cpu, v);
    r.gpr[0] = rt::read32(cpu, v + 4);
    rt::write32(cpu, joint + tul_jobj::scale, r.gpr[3]);
    rt::write32(cpu, joint + tul_jobj::scale + 4, r.gpr[0]);
    r.gpr[0] = rt::read32(cpu, v + 8);
    rt::write32(cpu, joint + tul_jobj::scale + 8, r.gpr[0]);
    mark_dirty(joint, s.dirty_ret);
  }
  // One scale component (axis 0..2).
  void scale_axis_step(u32 joint, u32 axis, f64 value, StepSites s) const {
    constexpr u32 kLines[] = {776, 791, 806};
    assert_null_joint(joint, kLines[axis], s.null_ret);
    store_f32(cpu, joint + tul_jobj::scale + 4 * axis, value);
    mark_dirty(joint, s.dirty_ret);
  }
  // The joint's scale words to the stack vector at r1 + `to`.
  void scale_read(u32 joint, u32 to, u32 null_ret) const {
    assert_null_joint(joint, 823, null_ret);
    const u32 v = slot(to);
    r.gpr[3] = rt::read32(cpu, joint + tul_jobj::scale);
    r.gpr[0] = rt::read32(cpu, joint + tul_jobj::scale + 4);
    rt::write32(cpu, v, r.gpr[3]);
    rt::write32(cpu, v + 4, r.gpr[0]);
    r.gpr[0] = rt::read32(cpu, joint + tul_jobj::scale + 8);
    rt::write32(cpu, v + 8, r.gpr[0]);
  }
  // The single at `value` staged at r1+0x1C8, +0x1C4, +0x1C0, in that order.
  void stage_uniform_scale(u32 value) const {
    set_fpr(r, 0, f32_at(cpu, value));
    for (const u32 offset : {kScaleSlot + 8, kScaleSlot + 4, kScaleSlot}) store_f32(cpu, slot(offset), r.fpr[0].ps0);
  }

  // G's ParticleAppSRT, read from G at each use.
  u32 srt_of(u32 g) const { return rt::read32(cpu, g + particle_generator::app_srt); }
  // The value stored to S's scale z, y, x in that order, S read again before each.
  void uniform_srt_scale(u32 g, f64 value) const {
    for (const u32 field : {particle_app_srt::scale + 8, particle_app_srt::scale + 4, particle_app_srt::scale}) {
      r.gpr[3] = srt_of(g);
      store_f32(cpu, r.gpr[3] + field, value);
    }
  }
  // Three words from `from` to `to` through rA, r0, r0.
  void copy_vector(u32 to, u32 from, u32 a) const {
    r.gpr[a] = rt::read32(cpu, from);
    r.gpr[0] = rt::read32(cpu, from + 4);
    rt::write32(cpu, to, r.gpr[a]);
    rt::write32(cpu, to + 4, r.gpr[0]);
    r.gpr[0] = rt::read32(cpu, from + 8);
    rt::write32(cpu, to + 8, r.gpr[0]);
  }
  // The words of the position at `from` as S's translation (S in r4).
  void srt_translate_from(u32 g, u32 from, u32 a) const {
    r.gpr[4] = srt_of(g);
    copy_vector(r.gpr[4] + particle_app_srt::translate, from, a);
  }
  // The joint's world position as S's translation.
  void srt_translate_from_joint(u32 g, u32 joint, u32 ret) const {
    r.gpr[5] = srt_of(g);
    r.gpr[4] = 0;
    r.gpr[3] = joint;
    r.gpr[5] += particle_app_srt::translate;
    call(at::lb_8000B1CC, ret, {r.gpr[3], r.gpr[4], r.gpr[5]});
  }
  // The fetched position (its address in r4) copied to r1+0x1CC; that copy's address.
  u32 copy_position(u32 from) const {
    r.gpr[4] = from;
    copy_vector(slot(kPositionSlot), from, 3);
    return slot(kPositionSlot);
  }

  // The double chosen by the single at `d` against the threshold (NaN: not
  // below), rounded to single into fN.
  f64 direction(u32 d, u32 below, u32 not_below, u32 n) const {
    set_fpr(r, 1, f32_at(cpu, d));
    set_fpr(r, 0, f32_at(cpu, sda2_address(cpu, kDirectionThreshold)));
    ppc::fcmp(r, 0, r.fpr[1].ps0, r.fpr[0].ps0);
    const bool is_below = (r.cr & rt::cr_bit(0)) != 0;
    r.fpr[0].ps0 = f64_at(cpu, sda2_address(cpu, is_below ? below : not_below));
    set_fpr(r, n, ppc::frsp(r.fpr[0].ps0));
    return r.fpr[n].ps0;
  }
  // A random angle: the draw times the double factor, rounded to single into fN.
  f64 random_rotation(u32 ret, u32 n) const {
    call(at::TUL_Randf, ret, {});
    r.fpr[0].ps0 = f64_at(cpu, sda2_address(cpu, kRotationFactor));
    r.fpr[0].ps0 = ppc::fmul(r.fpr[0].ps0, r.fpr[1].ps0);
    set_fpr(r, n, ppc::frsp(r.fpr[0].ps0));
    return r.fpr[n].ps0;
  }
  // lfs fN from the fetched address.
  f64 single_into(u32 n, u32 address) const {
    set_fpr(r, n, f32_at(cpu, address));
    return r.fpr[n].ps0;
  }

  // The plain creations, each from the block at `b` (the case's first
  // instruction after any load-kind store): a position to a generator.
  void generator(u32 b, u32 id) const {
    fetch_into(4, b + 0xC);
    call(at::efLib_CreateGenerator, b + 0x18, {id, r.gpr[4]});
    keep(31);
  }
  // A joint to a generator bound to it.
  void bound_generator(u32 b, u32 id) const {
    fetch_into(6, b + 0xC);
    call(at::tul_8039EFAC, b + 0x20, {0, 0, id, r.gpr[6]});
    keep(31);
  }
  // The VaList itself handed on to a creator that fetches its own arguments.
  void list_creator(u32 creator, u32 b, u32 id) const {
    call(creator, b + 0xC, {id, list()});
    keep(31);
  }
  // A joint or a position to a model effect of the owner; true when one was
  // made (`tested`: the result tested as it is kept).
  bool model(u32 creator, u32 b, u32 id, bool tested = true) const {
    fetch_into(5, b + 0xC);
    call(creator, b + 0x1C, {id, owner(), r.gpr[5]});
    if (tested) return keep_tested(31);
    return keep(31) != 0;
  }
  // A model effect, marked to keep running through pauses when `flagged`; 0
  // when none was made, else where the case goes on, its later blocks 12
  // bytes further for the marking.
  u32 flagged_model(u32 creator, u32 b, u32 id, bool flagged = true) const {
    if (!model(creator, b, id)) return 0;
    if (!flagged) return b;
    flag_effect(r.gpr[31]);
    return b + 0xC;
  }
};

// Case bodies of several ranges, from the case's first block `b` (after any
// load-kind store):
// - an effect at a position turned about y by a direction (`flagged`: marked
//   to keep running through pauses), its joint and value in the registers
//   named; 0 when none was made, else as flagged_model;
u32 turned_by_direction(const Dispatch& d, u32 b, u32 id, bool flagged, u32 joint_reg, u32 value_reg);
// - the same marked, then turned about z by a value;
void turned_by_direction_and_value(const Dispatch& d, u32 b, u32 id);
// - an effect turned about z by a value;
void turned_by_value(const Dispatch& d, u32 creator, u32 b, u32 id, bool flagged);
// - an effect scaled evenly by a value;
void scaled_by_value(const Dispatch& d, u32 creator, u32 b, u32 id, bool flagged);
// - a generator at a copy of a position facing a value, negated unless the
//   id is `id_as_given`;
void facing_generator_by_id(const Dispatch& d, u32 b, u32 id_as_given, u32 id);
// - a generator at a copy of a position facing a value;
void facing_generator(const Dispatch& d, u32 b, u32 id);
// - a generator's transform placed at a position and turned about z by a value;
void placed_turned_generator(const Dispatch& d, u32 b, u32 id);
// - a generator's transform placed at a position and scaled evenly (the
//   result stays 0).
void placed_scaled_generator(const Dispatch& d, u32 b, u32 id);

bool run_first_range_case(const Dispatch& d, u32 pc);
bool run_second_range_case(const Dispatch& d, u32 pc);
bool run_third_range_case(const Dispatch& d, u32 pc);
bool run_fourth_range_case(const Dispatch& d, u32 pc);

}  // namespace korv::game::tu::u_vantor_ef_efasync::dispatch

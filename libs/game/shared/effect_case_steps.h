#pragma once
// The steps that the effect tables' case bodies are built from, as the
// block-dispatched table functions run them on the guest registers: calls
// with the guest's return addresses, argument fetches from the caller's
// VaList (held in r30), the result test into r31, the effect's joint, and the
// inline joint header's asserts and dirty marking with the unit's own texts.
#include <initializer_list>

#include "game/guest_data.h"
#include "game/records/effect.h"
#include "game/records/gobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/guest_calls.h"
#include "ppc/int_ops.h"
#include "rt/access.h"
#include "rt/call.h"

namespace korv::game {

namespace effect_case_calls {
constexpr u32 va_arg = 0x80322620;  // __va_arg
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 assert_ = 0x80388220;     // __assert
constexpr u32 anim_count = 0x804D64F0;  // efLib_AnimCount, entries of efLib_AnimQueue in use
}  // namespace effect_case_calls

// The unit's small-data texts of its joint asserts (the file name and the
// null-joint expression); the quaternion assert's expression is held in r28.
struct EffectCaseTexts {
  u32 file;
  u32 null_joint;
};

struct EffectCase {
  rt::Cpu& cpu;
  rt::Regs& r;
  EffectCaseTexts texts;

  // The argument registers from r3 upward, then the call returning to `ret`; its r3.
  u32 call(u32 target, u32 ret, std::initializer_list<u32> args) const {
    set_args(cpu, args);
    rt::call_guest(cpu, target, ret);
    return r.gpr[3];
  }
  // __va_arg(r30, 1) returning to `ret`, then the word at the address it gives.
  u32 fetch(u32 ret) const { return rt::read32(cpu, call(effect_case_calls::va_arg, ret, {r.gpr[30], 1})); }
  // mr. r31, r3: true when something was made.
  bool test() const {
    r.gpr[31] = r.gpr[3];
    ppc::cmpw(r, 0, r.gpr[3], 0);
    return r.gpr[3] != 0;
  }
  u32 effect_joint(u32 e) const { return rt::read32(cpu, rt::read32(cpu, e + effect::gobj) + tul_gobj::object); }

  void assert_at(u32 line, u32 expression, u32 ret) const {
    call(effect_case_calls::assert_, ret, {sda_address(cpu, texts.file), line, expression});
  }
  void assert_null_joint(u32 joint, u32 line, u32 ret) const {
    ppc::cmplw(r, 0, joint, 0);
    if (joint == 0) assert_at(line, sda_address(cpu, texts.null_joint), ret);
  }
  void assert_quaternion(u32 joint, u32 line, u32 ret) const {
    r.gpr[0] = ppc::record(r, rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion);
    if (r.gpr[0] != 0) assert_at(line, r.gpr[28], ret);
  }
  // The marking after a store into `joint`, its call returning to `ret`.
  void mark_dirty(u32 joint, u32 ret) const {
    r.gpr[0] = ppc::record(r, rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty);
    if (r.gpr[0] != 0) return;
    ppc::cmplw(r, 0, joint, 0);
    if (joint == 0) return;
    r.gpr[4] = rt::read32(cpu, joint + tul_jobj::flags);
    r.gpr[3] = 0;
    if ((r.gpr[4] & tul_jobj::JObjFlagFixedMtx) == 0 && (r.gpr[4] & tul_jobj::JObjFlagMtxDirty) != 0) r.gpr[3] = 1;
    ppc::cmpw(r, 0, r.gpr[3], 0);
    if (r.gpr[3] != 0) return;
    call(effect_case_calls::TUL_JObjSetMtxDirtySub, ret, {joint});
  }
  // Rotation y or z (axis 1, 2) with its two asserts, before the marking.
  void store_rotation(u32 joint, u32 axis, u32 null_line, u32 null_ret, u32 quaternion_ret, f64 value) const {
    assert_null_joint(joint, null_line, null_ret);
    assert_quaternion(joint, null_line + 1, quaternion_ret);
    store_f32(cpu, joint + tul_jobj::rotate + 4 * axis, value);
  }
  // The behaviour callback, formed as lis r3 / addi r0 leave it.
  void set_callback(u32 e, u32 callback) const {
    r.gpr[3] = (callback + 0x8000) & 0xFFFF0000;
    r.gpr[0] = callback;
    rt::write32(cpu, e + effect::callback, callback);
  }
};

// The shared tail's loop test: lwz r0 of the queued joints' count; cmpwi.
inline bool queued_joints_left(rt::Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[0] = rt::read32(cpu, sda_address(cpu, effect_case_calls::anim_count));
  ppc::cmpw(r, 0, r.gpr[0], 0);
  return r.gpr[0] != 0;
}

// The loop's body: the newest joint the creators queued (the queue's address
// held in rQ) taken off and animated, the call returning to `ret`.
inline void animate_newest_queued_joint(rt::Cpu& cpu, u32 queue_reg, u32 ret) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = r.gpr[0] - 1;
  r.gpr[0] = r.gpr[3] * 4;
  rt::write32(cpu, sda_address(cpu, effect_case_calls::anim_count), r.gpr[3]);
  r.gpr[3] = rt::read32(cpu, r.gpr[queue_reg] + r.gpr[0]);
  rt::call_guest(cpu, effect_case_calls::TUL_JObjAnimAll, ret);
}

}  // namespace korv::game

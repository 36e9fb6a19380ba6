#pragma once
// The album's copies of the joint header's inline steps (the unit's own
// assert texts and lines), its record accessors and the texture paths its
// joints are walked along. Caller, AssertK and DirtyK name the guest call
// sites of the asserts and of the dirty marking as for call_from.
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/guest_calls.h"
#include "game/shared/joint_translation_steps.h"
#include "game/tu/vantor__mn__mnsnap/album_record.h"

namespace korv::game::tu::u_vantor_mn_mnsnap {

inline constexpr JointHeaderTexts kJointTexts{at::mnSnap_804D5078, at::mnSnap_804D5070, 0};

namespace joint_line {
constexpr u32 set_translate_x = 932, get_translate_x = 993;
}  // namespace joint_line

// A: the header's own dirty test and TUL_JObjSetMtxDirtySub; B: only the
// keep-matrix test, then TUL_JObjSetMtxDirty, which tests the rest itself.
enum class Marking { a, b };

template <Marking V, u32 Caller, u32 AssertK, u32 DirtyK>
inline void jobj_set_translation(Cpu& cpu, u32 joint, u32 vector) {
  if constexpr (V == Marking::a) {
    set_joint_translation<Caller, DirtyK, AssertK>(cpu, kJointTexts, at::mnSnap_803F0280, joint, vector);
  } else {
    check_joint_step<Caller, AssertK>(cpu, kJointTexts, joint, joint_translation_line::set, vector,
                                      joint_translation_line::set + 1, at::mnSnap_803F0280);
    rt::guest_memmove(cpu, joint + tul_jobj::translate, vector, 12);
    if (!(rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty))
      call_from<kBody, at::TUL_JObjSetMtxDirty, DirtyK>(cpu, {joint});
  }
}

template <u32 Caller, u32 AssertK, u32 DirtyK>
inline void jobj_set_translate_x(Cpu& cpu, u32 joint, f64 x) {
  set_joint_single<Caller, DirtyK, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate, x,
                                            joint_line::set_translate_x);
}

template <u32 Caller, u32 AssertK>
inline f64 jobj_get_translate_x(Cpu& cpu, u32 joint) {
  return get_joint_single<Caller, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate,
                                           joint_line::get_translate_x);
}

// Record fields.
inline u32 field(Cpu& cpu, u32 addr) { return rt::read32(cpu, addr); }
inline i32 signed_field(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }
inline void set_field(Cpu& cpu, u32 addr, u32 value) { rt::write32(cpu, addr, value); }
inline i32 card_status_of(Cpu& cpu, u32 s) { return i16(rt::read16(cpu, album::half_at(album::card_status, s))); }
inline i32 snap_count_of(Cpu& cpu, u32 s) { return i32(rt::read32(cpu, album::word_at(album::snap_count, s))); }
inline u32 joint_of(Cpu& cpu, u32 array, u32 i) { return rt::read32(cpu, album::word_at(array, i)); }

// Signed division and remainder by 4 as the guest computes them (toward 0).
inline i32 page_of(i32 index) { return index / 4; }
inline i32 position_of(i32 index) { return index % 4; }

// A joint's first texture (first display object, its material, its first
// texture), followed without checks.
inline u32 first_texture(Cpu& cpu, u32 joint) {
  const u32 dobj = rt::read32(cpu, joint + 0x18);
  const u32 mobj = rt::read32(cpu, dobj + 0x08);
  return rt::read32(cpu, mobj + 0x08);
}

}  // namespace korv::game::tu::u_vantor_mn_mnsnap

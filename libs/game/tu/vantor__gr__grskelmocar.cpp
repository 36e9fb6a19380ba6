// The race-track stages' car models: one car model per slot under a holder
// joint scaled to the stage, with an animated part model on marked joints.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game::tu::u_vantor_gr_grskelmocar {
namespace {

namespace at {
constexpr u32 lb_8000F9F8 = 0x8000F9F8;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_801C13D0 = 0x801C13D0;
constexpr u32 Ground_801C4100 = 0x801C4100;
constexpr u32 grDatFiles_801C6330 = 0x801C6330;
constexpr u32 grAnime_801C6C0C = 0x801C6C0C;
constexpr u32 grSkelmoCar_801CAFBC = 0x801CAFBC;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_JObjReqAnimAllByFlags = 0x8036F7B0;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjAddNext = 0x80371A04;
constexpr u32 TUL_JObjAlloc = 0x8037210C;
constexpr u32 __assert = 0x80388220;
constexpr u32 lbl_803B7E50 = 0x803B7E50;  // scale of the stage object's joint
constexpr u32 lbl_803B7E5C = 0x803B7E5C;  // every car's translation; also the vector checks' text
constexpr u32 lbl_803B7E68 = 0x803B7E68;  // every car's rotation
constexpr u32 lbl_803E0BD8 = 0x803E0BD8;  // the car table
constexpr u32 lbl_803E0D40 = 0x803E0D40;  // the unit's file name
constexpr u32 lbl_803E0D50 = 0x803E0D50;  // failed holder allocation
constexpr u32 lbl_803E0D54 = 0x803E0D54;  // null joint
constexpr u32 lbl_804D4598 = 0x804D4598;  // part without a data-file record
constexpr u32 lbl_804D45A0 = 0x804D45A0;  // the joint header's file name
constexpr u32 lbl_804D45B0 = 0x804D45B0;  // car without a joint
}  // namespace at

constexpr u32 F = at::grSkelmoCar_801CAFBC;
constexpr JointHeaderTexts kJointTexts{at::lbl_804D45A0, at::lbl_803E0D54, 0};

constexpr u32 kFrame = 200;
constexpr u32 kScaleLocal = 24;
constexpr u32 kRotationLocal = 60;
constexpr u32 kTranslationLocal = 76;
constexpr u32 kRootScaleLocal = 88;

constexpr u32 kSlots = 30;
constexpr u32 kCarEntryBytes = 12;
constexpr u32 kCarPartJoints = 4;  // s16 joint numbers from +4, -1 for none
constexpr u32 kDescriptorBytes = 52;

// Joint header lines: set scale, set rotation, set translation, get scale.
constexpr u32 kSetScaleLine = 760;
constexpr u32 kSetRotationLine = 618;
constexpr u32 kSetTranslationLine = 916;
constexpr u32 kGetScaleLine = 823;
// The unit's own lines.
constexpr u32 kNoPartRecordLine = 95;
constexpr u32 kFirstHolderLine = 172;
constexpr u32 kHolderLine = 186;
constexpr u32 kNoCarLine = 195;

constexpr u32 kPartAnimFlags = 0x497;
constexpr u32 kForeachAllKinds = 6;
constexpr u32 kForeachAnimKinds = 0x76A4;
constexpr u32 kSetRateArgs = 1;

// Part size by how many joints of the car carry one.
constexpr f32 kOnePartScale = 1.1f;    // 0x3F8CCCCD
constexpr f32 kFourPartsScale = 0.9f;  // 0x3F666666

// The guest code writes every step out where it is used, so each use has
// call sites of its own. In their order: the asserts of the root's scale
// (0, 1), the first holder (2), a later holder (3), a missing car (4), the
// car's translation (5, 6) and rotation (7, 8), the holder's scale (9 to 11)
// and a missing part record (12); the dirty markings of the root's scale (0),
// the car's translation (1) and rotation (2), the holder's scale (3) and the
// part's two scales (4, 5).
constexpr u32 kFirstHolderAssert = 2;
constexpr u32 kHolderAssert = 3;
constexpr u32 kNoCarAssert = 4;
constexpr u32 kTranslationAssert = 5;
constexpr u32 kRotationAssert = 7;
constexpr u32 kGetScaleAssert = 9;
constexpr u32 kHolderScaleAssert = 10;
constexpr u32 kNoPartAssert = 12;

// A fresh joint with an identity matrix, to hang a car under: the K-th holder step.
template <u32 K, u32 AssertK>
u32 new_holder(Cpu& cpu, u32 line) {
  const u32 n = call_from<F, at::TUL_JObjAlloc, K>(cpu);
  if (n == 0) call_args<F, at::__assert, AssertK>(cpu, at::lbl_803E0D40, line, at::lbl_803E0D50);
  call_args<F, at::PSMTXIdentity, K>(cpu, n + tul_jobj::mtx);
  rt::write32(cpu, n + tul_jobj::parent_scale, 0);
  return n;
}

template <u32 DirtyK, u32 AssertK>
void set_scale_from(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_vector3<F, DirtyK, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale, vector, kSetScaleLine,
                                        kSetScaleLine + 1, at::lbl_803B7E5C);
}

// A new copy of the part model under the joint, its animations started at
// rate 1 when its description has joint and material animations.
void attach_part(Cpu& cpu, u32 joint, u32 part, f64 size) {
  const u32 record = call_args<F, at::grDatFiles_801C6330>(cpu, part);
  if (record == 0)
    call_args<F, at::__assert, kNoPartAssert>(cpu, at::lbl_803E0D40, kNoPartRecordLine, at::lbl_804D4598);
  const u32 model = call_args<F, at::Ground_801C13D0, 1>(cpu, part, 0);
  if (model != 0) {
    const u32 header = rt::read32(cpu, record + 4);
    const u32 desc = rt::read32(cpu, header + 8) + kDescriptorBytes * part;
    const u32 joint_anims = rt::read32(cpu, desc + 4);
    const u32 material_anims = rt::read32(cpu, desc + 8);
    if (joint_anims != 0 && material_anims != 0) {
      call_args<F, at::grAnime_801C6C0C>(cpu, model, rt::read32(cpu, joint_anims), rt::read32(cpu, material_anims), 0);
      set_fpr(cpu.regs, 1, 0.0);
      call_args<F, at::TUL_JObjReqAnimAllByFlags>(cpu, model, kPartAnimFlags);
      set_args(cpu, {model, kForeachAllKinds, kForeachAnimKinds, at::TUL_AObjSetRate, kSetRateArgs});
      set_fpr(cpu.regs, 1, 1.0);
      cpu.regs.cr |= rt::cr_bit(6);
      call_through(cpu, at::TUL_ForeachAnim, 5);
    }
    call_args<F, at::TUL_JObjAddChild, 1>(cpu, joint, model);
  }
  store_f32(cpu, joint + tul_jobj::scale, size);
  jobj_mark_mtx_dirty_if_clean<F, 4>(cpu, joint);
  store_f32(cpu, joint + tul_jobj::scale + 4, size);
  jobj_mark_mtx_dirty_if_clean<F, 5>(cpu, joint);
}

// Places the car model m under holder n, scales the holder to the stage and
// attaches the slot's parts.
void set_up_car(Cpu& cpu, u32 slot, u32 m, u32 n, f64 stage_scale, i32 part) {
  const u32 sp = cpu.regs.gpr[1];
  copy_words(cpu, sp + kTranslationLocal, at::lbl_803B7E5C, 12);
  copy_words(cpu, sp + kRotationLocal, at::lbl_803B7E68, 16);
  set_joint_vector3<F, 1, kTranslationAssert>(cpu, kJointTexts, m, tul_jobj::translate, sp + kTranslationLocal,
                                              kSetTranslationLine, kSetTranslationLine + 1, at::lbl_803B7E5C);
  set_joint_rotation<F, 2, kRotationAssert>(cpu, kJointTexts, m, sp + kRotationLocal, kSetRotationLine,
                                            kSetRotationLine + 1, at::lbl_803B7E5C);

  // same guest site: the scale read has no vector check, so the step's second assert (the holder's) is not this one
  get_joint_vector3<F, kGetScaleAssert>(cpu, kJointTexts, n, tul_jobj::scale, sp + kScaleLocal, kGetScaleLine, 0, 0);
  for (u32 i = 0; i < 3; ++i) {
    const u32 slot_address = sp + kScaleLocal + 4 * i;
    store_f32(cpu, slot_address, ppc::fmuls(f32_at(cpu, slot_address), stage_scale));
  }
  set_scale_from<3, kHolderScaleAssert>(cpu, n, sp + kScaleLocal);

  const u32 entry = at::lbl_803E0BD8 + kCarEntryBytes * slot;
  i32 steps[kCarPartJoints];
  u32 listed = 0;
  for (u32 k = 0; k < kCarPartJoints; ++k) {
    steps[k] = i16(rt::read16(cpu, entry + 4 + 2 * k));
    if (steps[k] != -1) ++listed;
  }
  const f64 size = listed == 1 ? f64(kOnePartScale) : listed == 4 ? f64(kFourPartsScale) : 1.0;
  u32 joints[kCarPartJoints];
  for (u32 k = 0; k < kCarPartJoints; ++k) {
    joints[k] = 0;
    if (steps[k] == -1) continue;
    u32 j = m;
    for (i32 s = 0; s < steps[k] && j != 0; ++s) j = call_args<F, at::Ground_801C4100>(cpu, j);
    joints[k] = j;
  }
  for (u32 k = 0; k < kCarPartJoints; ++k)
    if (joints[k] != 0) attach_part(cpu, joints[k], u32(part), size);
}

void grSkelmoCar_801CAFBC(Cpu& cpu) {
  const u32 g = cpu.regs.gpr[3], ids = cpu.regs.gpr[4], with_setup = cpu.regs.gpr[6];
  const i32 part = i16(u16(cpu.regs.gpr[5]));
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 sp = cpu.regs.gpr[1];
  const u32 root = rt::read32(cpu, g + tul_gobj::object);
  call_from<F, at::Ground_801C0498>(cpu);
  const f64 stage_scale = cpu.regs.fpr[1].ps0;

  copy_words(cpu, sp + kRootScaleLocal, at::lbl_803B7E50, 12);
  set_scale_from<0, 0>(cpu, root, sp + kRootScaleLocal);

  // Slot 0's car came with the stage object, as the root's first child.
  u32 m = jobj_child_or_null(cpu, root);
  if (with_setup != 0) call_args<F, at::lb_8000F9F8, 0>(cpu, m);
  u32 n = new_holder<0, kFirstHolderAssert>(cpu, kFirstHolderLine);
  call_args<F, at::TUL_JObjAddNext, 0>(cpu, m, n);

  for (u32 slot = 0; slot < kSlots; ++slot) {
    if (slot != 0) {
      const i32 id = i16(rt::read16(cpu, ids + 2 * slot));
      m = call_args<F, at::Ground_801C13D0, 0>(cpu, u32(id), 0);
      if (m != 0) {
        n = new_holder<1, kHolderAssert>(cpu, kHolderLine);
        call_args<F, at::TUL_JObjAddNext, 1>(cpu, m, n);
        call_args<F, at::TUL_JObjAddChild, 0>(cpu, root, n);
        if (with_setup != 0) call_args<F, at::lb_8000F9F8, 1>(cpu, m);
      } else {
        call_args<F, at::__assert, kNoCarAssert>(cpu, at::lbl_803E0D40, kNoCarLine, at::lbl_804D45B0);
      }
    }
    set_up_car(cpu, slot, m, n, stage_scale, part);
  }
}

constexpr game::Port kPorts[] = {
    {at::grSkelmoCar_801CAFBC, grSkelmoCar_801CAFBC, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grskelmocar

// The scene's models from its data file: the main model and the joints
// picked from it, the model that loops its animation, the one with the
// missing-trophy marker, the digit trees of the three number displays hung
// under the main model, and the empty GObj of the timed proc.
#include <array>

#include "game/records/trophy_pedestal.h"
#include "game/shared/fpr_value.h"
#include "game/shared/run_phase_stamp.h"
#include "game/tu/vantor__ty__tyfigupon/addresses.h"
#include "game/tu/vantor__ty__tyfigupon/missing_count.h"
#include "game/tu/vantor__ty__tyfigupon/ports.h"
#include "rt/bytes.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_vantor_ty_tyfigupon {

namespace tp = trophy_pedestal;

namespace {

// The frame's locals: the missing count, the main model's description and
// then the render callback, and the counter's digit array.
constexpr u32 kModelsFrame = 96;
constexpr u32 kMissingSlot = 8;
constexpr u32 kWordSlot = 12;
constexpr u32 kDigitArray = 16;
constexpr u32 kDigitBytes = 16;

constexpr u32 kModelClass = 9, kModelLink = 9, kRenderLink = 60;
constexpr u32 kMainPriority = 1;
constexpr u32 kHideNumber = 999;
constexpr u32 kNoArchiveLine = 1372, kNoModelLine = 1552;
constexpr u32 kUnit = 10;

// Guest addresses handed to attach as the three animations of one tree; a joint that takes only a
// material animation has zero for the other two.
struct Animations {
  u32 joint, material, shape;
};
constexpr Animations kLoopModelAnims{at::tyFigupon_LoopModelJointAnim, at::tyFigupon_LoopModelMatAnim,
                                     at::tyFigupon_LoopModelShapeAnim};
constexpr Animations kPieceAnims{at::tyFigupon_PieceJointAnim, at::tyFigupon_PieceMatAnim,
                                 at::tyFigupon_PieceShapeAnim};
constexpr Animations kCounterAnims{at::tyFigupon_CounterDigitJointAnim, at::tyFigupon_CounterDigitMatAnim,
                                   at::tyFigupon_CounterDigitShapeAnim};
constexpr Animations kLevelAnims{at::tyFigupon_LevelDigitJointAnim, at::tyFigupon_LevelDigitMatAnim,
                                 at::tyFigupon_LevelDigitShapeAnim};
constexpr Animations kMissingAnims{at::tyFigupon_MissingModelJointAnim, at::tyFigupon_MissingModelMatAnim,
                                   at::tyFigupon_MissingModelShapeAnim};
constexpr Animations kChanceAnims{at::tyFigupon_ChanceDigitJointAnim, at::tyFigupon_ChanceDigitMatAnim,
                                  at::tyFigupon_ChanceDigitShapeAnim};

// The record's pointer is read from its global on each use, so the record must be allocated before
// build_models runs; archive and joint go through it too.
u32 data(Cpu& cpu) { return rt::read32(cpu, tp::_tyFigupon_804D6EF4); }
u32 archive(Cpu& cpu) { return rt::read32(cpu, data(cpu) + tp::data::archive); }
u32 joint(Cpu& cpu, u32 k) { return rt::read32(cpu, data(cpu) + tp::data::joints + 4 * k); }
u32 frame_word(Cpu& cpu, u32 offset) { return rt::read32(cpu, cpu.regs.gpr[1] + offset); }

template <u32 K>
u32 lookup(Cpu& cpu, u32 symbol) {
  return call_from<kBody, at::TUL_ArchiveGetPublicAddress, K>(cpu, {archive(cpu), symbol});
}
template <u32 K>
u32 load_joint(Cpu& cpu, u32 desc) {
  return call_from<kBody, at::TUL_JObjLoadJoint, K>(cpu, {desc});
}
template <u32 K>
void attach(Cpu& cpu, u32 j, const Animations& a) {
  call_from<kBody, at::_tyFigupon_80314AA8, K>(cpu, {j, a.joint, a.material, a.shape});
}
// Expects the animations to be attached already. The frame travels in f1, and the second call
// applies it at once, so the tree holds its pose without waiting for a proc.
template <u32 K>
void start_animation(Cpu& cpu, u32 j, f64 frame) {
  set_fpr(cpu.regs, 1, frame);
  call_from<kBody, at::TUL_JObjReqAnimAll, K>(cpu, {j});
  call_from<kBody, at::TUL_JObjAnimAll, K>(cpu, {j});
}

// A model GObj of the scene and its tree; then the tree attached and drawn
// on link 60 by the callback `render` (the main model's and the loop
// model's read back from the frame).
template <u32 CreateK, u32 LoadK>
u32 model_gobj(Cpu& cpu, u32 field, u32 desc) {
  // Returns the tree, not the GObj, which goes into the data record's field. show_model takes it
  // from there, so it has to follow with the same field.
  const u32 gobj = call_from<kBody, at::GObj_Create, CreateK>(cpu, {kModelClass, kModelLink, 0});
  rt::write32(cpu, data(cpu) + field, gobj);
  return load_joint<LoadK>(cpu, desc);
}
template <u32 K>
void show_model(Cpu& cpu, u32 field, u32 j, u32 render, u32 priority) {
  call_from<kBody, at::TUL_GObjObject_80390A70, K>(
      cpu, {rt::read32(cpu, data(cpu) + field), rt::read8(cpu, at::TUL_GObj_JObjKind), j});
  const u32 gobj = rt::read32(cpu, data(cpu) + field);
  call_from<kBody, at::GObj_SetupGXLink, K>(cpu, {gobj, render, kRenderLink, priority});
}

// Trees of one symbol hung under `count` consecutive joints of the main
// model, each with its animations started at `frame_of`(i).
template <u32 LoadK, u32 AttachK, u32 ChildK, u32 AnimK, class Frame>
void hang_trees(Cpu& cpu, u32 desc, u32 first, u32 count, const Animations& a, Frame frame_of) {
  // Tree i goes under joint entry first + i, which must already be filled: first 3 and count 3 use
  // entries 3, 4 and 5. The animations are attached before start_animation asks for a frame of
  // them.
  for (u32 i = 0; i < count; ++i) {
    const u32 j = load_joint<LoadK>(cpu, desc);
    call_from<kBody, at::TUL_JObjAddChild, ChildK>(cpu, {joint(cpu, first + i), j});
    attach<AttachK>(cpu, j, a);
    start_animation<AnimK>(cpu, j, frame_of(i));
  }
}

f64 at_zero(u32) { return 0.0; }

void report_missing_archive(Cpu& cpu) {
  rt::call_varargs_i(cpu, at::OSReport, at::tyFigupon_NoArchiveReport, {}, 0);
  rt::call_varargs_iii(cpu, at::OSVozaz, at::tyFigupon_SourceFile, kNoArchiveLine, at::_tyFigupon_803B8958, {}, 0);
}

void report_missing_model(Cpu& cpu) {
  const std::array<rt::VarArg, 1> symbol{{{0, at::tyFigupon_Strings, 0}}};
  rt::call_varargs_i(cpu, at::OSReport, at::tyFigupon_NoModelReport, symbol, 1);
  rt::call_varargs_iii(cpu, at::OSVozaz, at::tyFigupon_SourceFile, kNoModelLine, at::_tyFigupon_803B8958, {}, 1);
}

// The counter's start digits: the saved counter / 10, ones first, over the
// copy of the initial words (the words past its last digit keep them).
void counter_digits(Cpu& cpu, u32 n) {
  const u32 digits = cpu.regs.gpr[1] + kDigitArray;
  u32 v = n / kUnit;
  // The test comes after the write, so zero still yields one digit. A counter of 1234 gives v =
  // 123 and writes 3, 2, 1; a counter of 7 writes a single 0 and leaves the other three words as
  // copied. The four words hold values of v up to 9999.
  for (u32 i = 0;; ++i) {
    rt::write32(cpu, digits + 4 * i, v % 10);
    if (v <= 9) break;
    v /= 10;
  }
}

void build_models(Cpu& cpu) {
  const u32 sp = cpu.regs.gpr[1];
  if (archive(cpu) == 0) report_missing_archive(cpu);
  // A main model left from an earlier build is freed and its field cleared before the new one is
  // stored, so a second call does not leave two in the scene.
  if (rt::read32(cpu, data(cpu) + tp::data::model_gobj) != 0) {
    call_from<kBody, at::TUL_GObjFree>(cpu, {rt::read32(cpu, data(cpu) + tp::data::model_gobj)});
    rt::write32(cpu, data(cpu) + tp::data::model_gobj, 0);
  }
  rt::write32(cpu, sp + kWordSlot, lookup<0>(cpu, at::tyFigupon_Strings));
  // Without the main model nothing further is built, since most trees below hang on its joints.
  if (frame_word(cpu, kWordSlot) == 0) {
    report_missing_model(cpu);
    return;
  }

  const u32 j0 = model_gobj<0, 0>(cpu, tp::data::model_gobj, frame_word(cpu, kWordSlot));
  // The slot is reused: the description has been read by now, and both this model and the loop
  // model take the callback from it. Storing it earlier would hand the callback to load_joint as a
  // description.
  rt::write32(cpu, sp + kWordSlot, at::TUL_GObj_JObjCallback);
  show_model<0>(cpu, tp::data::model_gobj, j0, frame_word(cpu, kWordSlot), kMainPriority);
  // Fills the joint table from the new tree, so it must precede the joint() reads below and the
  // displays that use those entries later.
  call_from<kBody, at::lb_8001204C, 0>(
      cpu, {j0, data(cpu) + tp::data::joints, at::_tyFigupon_803FEB88, tp::data::joint_count});
  attach<0>(cpu, joint(cpu, 12), {0, at::tyFigupon_MarkerMatAnim, 0});
  call_from<kBody, at::Toy_803083D8>(cpu, {joint(cpu, 12), kHideNumber});

  const u32 d1 = lookup<1>(cpu, at::tyFigupon_LoopModelSymbol);
  const u32 j1 = model_gobj<1, 1>(cpu, tp::data::gobj_1, d1);
  show_model<1>(cpu, tp::data::gobj_1, j1, frame_word(cpu, kWordSlot), 0);
  attach<1>(cpu, j1, kLoopModelAnims);
  stamp_run_phase(cpu, call_from<kBody, at::TUL_GObj_SetupProc>(
                           cpu, {rt::read32(cpu, data(cpu) + tp::data::gobj_1), at::Toy_80306BB8, 0}));
  call_from<kBody, at::TUL_GObj_80390CD4>(cpu, {rt::read32(cpu, data(cpu) + tp::data::gobj_1)});

  const u32 d2 = lookup<2>(cpu, at::tyFigupon_PieceSymbol);
  const u32 j2 = load_joint<2>(cpu, d2);
  call_from<kBody, at::TUL_JObjAddChild, 0>(cpu, {joint(cpu, 0), j2});
  attach<2>(cpu, j2, kPieceAnims);
  start_animation<0>(cpu, j2, 0.0);

  // The initial words go in first, and counter_digits then overwrites only as many as the number
  // has digits; the other way round, the copy would wipe out the number.
  rt::guest_memmove(cpu, sp + kDigitArray, at::tyFigupon_DigitInit, kDigitBytes);
  const u32 n = call_from<kBody, at::gm_801623D8>(cpu);
  const u32 d3 = lookup<3>(cpu, at::tyFigupon_CounterDigitSymbol);
  counter_digits(cpu, n);
  // Higher digits start earlier, five frames apart: 1 at frame 45, 9 at frame 5. Zero needs its
  // own case because the formula would give 50 instead of 0.
  hang_trees<3, 3, 1, 1>(cpu, d3, 3, 3, kCounterAnims, [&](u32 i) {
    const i32 digit = i32(frame_word(cpu, kDigitArray + 4 * i));
    return digit == 0 ? 0.0 : ppc::frsp(f64(50 - 5 * digit));
  });

  const u32 d4 = lookup<4>(cpu, at::tyFigupon_LevelDigitSymbol);
  hang_trees<4, 4, 2, 2>(cpu, d4, 6, 2, kLevelAnims, at_zero);
  attach<5>(cpu, joint(cpu, 8), {0, at::tyFigupon_IndicatorMatAnim, 0});

  const u32 d5 = lookup<5>(cpu, at::tyFigupon_MissingModelSymbol);
  const u32 j5 = model_gobj<2, 5>(cpu, tp::data::gobj_2, d5);
  show_model<2>(cpu, tp::data::gobj_2, j5, at::TUL_GObj_JObjCallback, 0);
  attach<6>(cpu, j5, kMissingAnims);
  // Picks one joint of this tree into joint_extra, which start_animation below reads.
  call_from<kBody, at::lb_8001204C, 1>(cpu, {j5, data(cpu) + tp::data::joint_extra, at::_tyFigupon_804D5AA0, 1});
  compute_missing_count<kBody, rt::kSoleSite, rt::kSoleSite>(cpu, sp + kMissingSlot);
  // The full 32-bit count decides, so a value that wrapped below zero also selects frame 0.0; only
  // exactly zero selects 1.0.
  start_animation<3>(cpu, rt::read32(cpu, data(cpu) + tp::data::joint_extra),
                     frame_word(cpu, kMissingSlot) != 0 ? 0.0 : 1.0);

  // This GObj gets no tree and no render link. It is stored so that level_input can install a proc
  // on it when a draw is confirmed.
  const u32 gobj_3 = call_from<kBody, at::GObj_Create, 3>(cpu, {kModelClass, kModelLink, 0});
  rt::write32(cpu, data(cpu) + tp::data::gobj_3, gobj_3);
  const u32 d6 = lookup<6>(cpu, at::tyFigupon_ChanceDigitSymbol);
  hang_trees<6, 7, 3, 4>(cpu, d6, 9, 3, kChanceAnims, at_zero);
}

}  // namespace

void _tyFigupon_8031753C(Cpu& cpu) {
  // Opens the guest frame whose slots build_models addresses through r1, so it has to live until
  // the build is done.
  const rt::Frame frame = rt::frame_enter(cpu, kModelsFrame);
  build_models(cpu);
}

}  // namespace korv::game::tu::u_vantor_ty_tyfigupon

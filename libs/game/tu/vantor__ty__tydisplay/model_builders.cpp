// The display model of one trophy (its group's joint tree, material
// animation, position and the common tree; in debug viewing the debug line
// and the trophy's full model beside it), the full model's loading, and two
// small entry points of the unit.
#include "game/records/trophy_display.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/tu/vantor__ty__tydisplay/addresses.h"
#include "game/tu/vantor__ty__tydisplay/ports.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {

namespace {

namespace td = trophy_display;

// Builds a trophy's display object as a root joint with two children, the group's model and the
// common model, and returns its GObj. Symbol names come from tables copied into the guest frame,
// and the archives from the scene record, which must already hold them. When a debug text exists,
// the build also prints the entry's offsets and calls the full-model loader, which replaces the
// previously loaded model. The offsets fix the frame layout: each table copy takes 43 * 4 = 172
// bytes, so 12 + 172 = 184 and 184 + 172 = 356, where the text begins.
constexpr u32 kMatAnimTable = 12, kJointTable = 184, kTextBuffer = 356;
constexpr u32 kTableWords = 43;
constexpr u32 kCommonGroup = 41;
constexpr u32 kJointLink = 60;
constexpr u32 kHidden = 0x10;
// These numbers are only passed to __assert as the line to report; they play no part in the
// positions or scales.
constexpr u32 kTranslateXLine = 932, kTranslateZLine = 962;
constexpr u32 kScaleXLine = 776, kScaleYLine = 791, kScaleZLine = 806, kAddXLine = 1102;
constexpr u32 kListEnd = 0x804A2E94;

// The 43-word symbol table copied to the frame, as the guest indexes it.
void copy_table(Cpu& cpu, u32 to, u32 from) {
  for (u32 i = 0; i < kTableWords; ++i) rt::write32(cpu, to + 4 * i, rt::read32(cpu, from + 4 * i));
}

// The table index of a group byte: -1 counts as 0.
i32 table_index(u8 group) { return i8(group) == -1 ? 0 : i8(group); }

// K numbers the assert call site within Self, so each check in one function needs its own value.
template <u32 Self, u32 K>
void check_trophy_joint(Cpu& cpu, u32 joint, u32 line) {
  if (joint == 0) call_from<Self, at::__assert, K>(cpu, {at::tyDisplay_JointFile, line, at::tyDisplay_JointExpression});
}

// Takes the trophy in r3 and relies on the caller's frame for the table copies, the text buffer,
// r26 to r31 and f31. The entry's offsets go to the group joint, not to the root, so the common
// model stays where it is when a trophy is shifted.
u32 build_model(Cpu& cpu) {
  constexpr u32 self = at::_tyDisplay_8031BC54;
  rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  const u32 trophy = r.gpr[29] = r.gpr[3];
  const u32 files = r.gpr[28] = rt::read32(cpu, at::_tyDisplay_804D6F1C);
  const u32 rec = r.gpr[31] = call_from<self, at::tyDisplay_8031B9DC>(cpu, {trophy});
  const u32 gobj = r.gpr[30] = call_from<self, at::GObj_Create>(cpu, {6, 7, 0});
  const u32 root = r.gpr[27] = call_from<self, at::TUL_JObjAlloc>(cpu);
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, kJointLink, 0});

  u8 group = rt::read8(cpu, rec + 4);
  copy_table(cpu, sp + kJointTable, at::_tyDisplay_803B8988);
  // The same group byte picks both the archive and the symbol name: group 5 reads the word 20
  // bytes into the archive list and the word 20 bytes into the copied table.
  const u32 desc = call_from<self, at::TUL_ArchiveGetPublicAddress, 0>(
      cpu, {rt::read32(cpu, files + td::scene::group_archives + 4 * group),
            rt::read32(cpu, sp + kJointTable + u32(4 * table_index(group)))});
  const u32 joint = r.gpr[26] = call_from<self, at::TUL_JObjLoadJoint, 0>(cpu, {desc});
  call_from<self, at::TUL_JObjAddChild, 0>(cpu, {root, joint});

  group = rt::read8(cpu, rec + 4);
  copy_table(cpu, sp + kMatAnimTable, at::_tyDisplay_803B8A34);
  // Applies the group's material animation at the frame held in entry byte 5. The removal that
  // follows has to come after it, so that the pose of that frame stays without a running
  // animation.
  call_from<self, at::Toy_80306A48>(cpu, {joint, 0, rt::read32(cpu, sp + kMatAnimTable + u32(4 * table_index(group))), 0,
                                          rt::read32(cpu, files + td::scene::group_archives + 4 * group),
                                          rt::read8(cpu, rec + 5)});
  call_from<self, at::TUL_JObjRemoveAnimAll>(cpu, {joint});

  // The accessor's own check after each store takes the next assert site.
  set_fpr(r, 31, f32_at(cpu, rec + 8));
  check_trophy_joint<self, 0>(cpu, joint, kTranslateXLine);
  store_f32(cpu, joint + tul_jobj::translate, r.fpr[31].ps0);
  // A changed translation shows only once the joint's matrix is rebuilt, so each store is followed
  // by this marking.
  jobj_mark_mtx_dirty_if_clean<self, 0>(cpu, joint);
  set_fpr(r, 31, f32_at(cpu, rec + 12));
  check_trophy_joint<self, 2>(cpu, joint, kTranslateZLine);
  // Offset 8 is the third float, z; the y between the two stores keeps the value loaded with the
  // joint.
  store_f32(cpu, joint + tul_jobj::translate + 8, r.fpr[31].ps0);
  jobj_mark_mtx_dirty_if_clean<self, 1>(cpu, joint);

  const u32 common_desc = call_from<self, at::TUL_ArchiveGetPublicAddress, 1>(
      cpu, {rt::read32(cpu, files + td::scene::group_archives + 4 * kCommonGroup), at::tyDisplay_CommonJointSymbol});
  const u32 common = call_from<self, at::TUL_JObjLoadJoint, 1>(cpu, {common_desc});
  call_from<self, at::TUL_JObjAddChild, 1>(cpu, {root, common});

  const u32 text = rt::read32(cpu, at::_tyDisplay_804D6F24);
  // A zero text pointer means no debug viewing, and then neither the line nor the full model is
  // made.
  if (text != 0) {
    call_from<self, at::DevText_Erase>(cpu, {text});
    call_from<self, at::DevText_SetCursorXY>(cpu, {text, 0, 0});
    set_fpr(r, 1, f32_at(cpu, rec + 8));
    set_fpr(r, 2, f32_at(cpu, rec + 12));
    // Under the PowerPC calling convention this bit tells a variadic callee that floating-point
    // registers carry arguments. Without it sprintf could miss the two offsets in f1 and f2.
    r.cr |= rt::cr_bit(6);
    // The buffer runs from 356 to the saved registers at 400, so the formatted line and its
    // terminator have 44 bytes.
    call_from<self, at::sprintf>(cpu, {sp + kTextBuffer, at::tyDisplay_DebugLineFormat});
    call_from<self, at::DevText_Print>(cpu, {rt::read32(cpu, at::_tyDisplay_804D6F24), sp + kTextBuffer});
    call_from<self, at::_tyDisplay_8031BF34>(cpu, {trophy});
  }
  return gobj;
}

// Axis 0, 1 or 2 selects the float at scale + 0, + 4 or + 8. Every axis gets the same constant,
// which keeps the model's proportions if its loaded scale was uniform.
template <u32 K>
void set_scale(Cpu& cpu, u32 joint, u32 axis, u32 line) {
  constexpr u32 self = at::_tyDisplay_8031BF34;
  check_trophy_joint<self, K>(cpu, joint, line);
  store_f32(cpu, joint + tul_jobj::scale + 4 * axis, f32_at(cpu, at::tyDisplay_804DE01C));
  jobj_mark_mtx_dirty_if_clean<self, K>(cpu, joint);
}

void show_full_model(Cpu& cpu) {
  constexpr u32 self = at::_tyDisplay_8031BF34;
  rt::Regs& r = cpu.regs;
  r.gpr[31] = at::Toy_804A2AA8;
  r.gpr[30] = at::_tyDisplay_804A2D98;
  const u32 trophy = r.gpr[28] = r.gpr[3];
  // Hands over the previous model's archive before another is loaded. The word is then zeroed so
  // that the same archive cannot be handed over twice.
  if (rt::read32(cpu, at::_tyDisplay_804D6F2C) != 0 && rt::read32(cpu, at::_tyDisplay_804A2DE4) != 0) {
    call_from<self, at::lbArchive_80016EFC>(cpu, {rt::read32(cpu, at::_tyDisplay_804A2DE4)});
    rt::write32(cpu, at::_tyDisplay_804A2DE4, 0);
  }
  // The trophy is narrowed to 16 bits and sign-extended: 300 stays 300, while 0xFFFF is passed as
  // 0xFFFFFFFF.
  call_from<self, at::Toy_80308250>(cpu, {at::_tyDisplay_804A2DD0, u32(i32(i16(trophy))), 0});
  rt::write32(cpu, at::_tyDisplay_804D6F2C, call_from<self, at::Toy_803087F4>(cpu, {at::_tyDisplay_804A2DD0}));
  // The order is clear, set, clear, so if the two trees share joints, the last clear decides and
  // those joints end up visible.
  call_from<self, at::TUL_JObjClearFlagsAll, 0>(cpu, {rt::read32(cpu, at::Toy_804A2AAC), kHidden});
  call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {rt::read32(cpu, at::Toy_804A2AB0), kHidden});
  call_from<self, at::TUL_JObjClearFlagsAll, 1>(cpu, {rt::read32(cpu, at::Toy_804A2AAC), kHidden});
  // The joint is read from the object just stored, so this must follow the load above.
  const u32 joint = rt::read32(cpu, rt::read32(cpu, at::_tyDisplay_804D6F2C) + 0x28);
  set_scale<0>(cpu, joint, 0, kScaleXLine);
  set_scale<1>(cpu, joint, 1, kScaleYLine);
  set_scale<2>(cpu, joint, 2, kScaleZLine);
  check_trophy_joint<self, 3>(cpu, joint, kAddXLine);
  // Adds to the x the model was loaded with instead of replacing it, in single precision as the
  // guest does.
  store_f32(cpu, joint + tul_jobj::translate,
            ppc::fadds(f32_at(cpu, joint + tul_jobj::translate), f32_at(cpu, at::tyDisplay_804DE020)));
  jobj_mark_mtx_dirty_if_clean<self, 3>(cpu, joint);
}

}  // namespace

// The frame holds r26 to r31 at 400 to 423 and f31 at 424 to 431, which fills its 432 bytes. The
// link register is read first because the calls inside change it. The result can go into r3 before
// the restores, since they start at r26.
void _tyDisplay_8031BC54(Cpu& cpu) {
  const u32 entry_lr = cpu.regs.lr;
  enter_frame(cpu, 432);
  save_fpr(cpu, 31, 424);
  save_gprs(cpu, 26, 400);
  const u32 gobj = build_model(cpu);
  cpu.regs.gpr[3] = gobj;
  restore_fpr(cpu, 31, 424);
  restore_gprs(cpu, 26, 400);
  leave_frame(cpu, 432);
  leave_block_port(cpu, entry_lr);
}

// Takes the trophy in r3. Four registers from r28 at offset 24 fill the 40-byte frame.
void _tyDisplay_8031BF34(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 40, 28, 24);
  show_full_model(cpu);
  leave_saved_frame(cpu, frame);
}

void tyDisplay_8031C2CC(Cpu& cpu) {
  // A first register of 32 means that no general registers are saved.
  const SavedFrame frame = enter_saved_frame(cpu, 8, 32, 0);
  call_from<at::tyDisplay_8031C2CC, at::Toy_803124BC>(cpu);
  leave_saved_frame(cpu, frame);
}

// Zeroes the group archive words up to, but not including, kListEnd. tyDisplay_8031C454 takes a
// zero word as not loaded, so it loads those archives again afterwards; nothing is released here.
void tyDisplay_8031C8B8(Cpu& cpu) {
  for (u32 a = at::_tyDisplay_804A2DE8; a < kListEnd; a += 4) rt::write32(cpu, a, 0);
}

}  // namespace korv::game::tu::u_vantor_ty_tydisplay

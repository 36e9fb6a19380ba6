// The records grid's statistics popup for the two entries of a cell: its
// model with fighter icons, its name and KO count texts kept on their
// joints while the popup's animations play, and the free of its record.
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/tu/vantor__mn__mndiagram/grid_steps.h"
#include "game/tu/vantor__mn__mndiagram/ports.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {

namespace {

// MnDiagramPopupData
namespace popup {
// Fourteen words fill 0x00 to 0x37, so the first text slot follows at 0x38. The last slot at 0x48
// ends the record at 0x4C, which is the 76 of `size`. A new slot needs a larger size, an entry in
// the clearing loop of CreatePopup and a drop in PopupCleanup.
constexpr u32 joints = 0x00;  // u32 x 14
constexpr u32 row_name_text = 0x38;
constexpr u32 row_ko_text = 0x3C;
constexpr u32 column_name_text = 0x40;
constexpr u32 column_ko_text = 0x44;
constexpr u32 column_name_text2 = 0x48;
constexpr u32 size = 76;
constexpr u32 joint_count = 14;
}  // namespace popup

// TUL_Text
constexpr u32 kTextScaleX = 0x24, kTextScaleY = 0x28;
constexpr u32 kTextColour = 0x30;
constexpr u32 kTextStyle = 0x4A;
// TUL_JObj
constexpr u32 kTranslateX = 0x38;
// Persistent records: the own count on the grid's diagonal.
constexpr u32 kFighterOwnCount = 0x34;
constexpr u32 kNameOwnCount = 0xF0;

// Three vectors of three floats lie 12 bytes apart, for the row name, the counts and the column
// name. CreatePopupTexts and the animation process must use the same one for a text, or it would
// jump on the first animated frame.
constexpr u32 kRowNameOffset = at::mnDiagram_PopupTextOffsets;
constexpr u32 kCountOffset = at::mnDiagram_PopupTextOffsets + 12;
constexpr u32 kColumnNameOffset = at::mnDiagram_PopupTextOffsets + 24;
constexpr u32 kHiddenFlag = 16;
constexpr u32 kAllocLine = 1528;
constexpr u32 kSetTranslateXLine = 932;
constexpr f64 kTextScale = f64(0.0521f);
constexpr f64 kNameScaleX = f64(0.035f), kNameScaleY = f64(0.05f);
constexpr f64 kIconShift = -1.0;

// No bound is checked: i must stay below 14, since index 14 would already read the row name's text
// slot at 0x38.
u32 popup_joint(Cpu& cpu, u32 data, u32 i) { return rt::read32(cpu, data + popup::joints + 4 * i); }

// The world point of joint j at the offset vector into the three floats at v.
template <u32 Self, u32 K>
void locate(Cpu& cpu, u32 joint, u32 offset, u32 v) {
  // K numbers the calls that Self makes to the same target, counted from 0. Helpers used several
  // times take it as a parameter so that separate call sites keep separate numbers.
  call_from<Self, at::lb_8000B1CC, K>(cpu, {joint, offset, v});
}

// The point at v as the text's position, its Y negated.
void place(Cpu& cpu, u32 text, u32 v) {
  // The vector at v is scratch space that the next locate overwrites, so a text has to be placed
  // before another point is worked out. A point (2, 5, 0) becomes the text position (2, -5, 0).
  const f64 x = f32_at(cpu, v), y = f32_at(cpu, v + 4), z = f32_at(cpu, v + 8);
  store_f32(cpu, text + 0, x);
  store_f32(cpu, text + 4, ppc::fneg(y));
  store_f32(cpu, text + 8, z);
}

// The decimal digits of v into the buffer, the least significant fetched
// first and stored from the end, then the terminator.
template <u32 Self, u32 K>
void digits(Cpu& cpu, u32 buffer, u32 v) {
  // For 305, n is 3: the 5 goes to buffer + 2, the 0 to buffer + 1, the 3 to buffer + 0 and the
  // terminator to buffer + 3. The buffer must therefore hold n + 1 bytes.
  const u32 n = call_from<Self, at::mn_GetDigitCount, K>(cpu, {v});
  for (u32 i = 0; i < n; ++i) {
    const u32 d = call_from<Self, at::mn_GetDigitAt, K>(cpu, {v, i});
    rt::write8(cpu, buffer + n - 1 - i, u8(d + 0x30));
  }
  rt::write8(cpu, buffer + n, rt::read8(cpu, at::mnDiagram_StringTerminator));
}

// TUL_SisLib_803A6B98 (text, line) with f1 = f2 = 0.0 and no further
// arguments.
template <u32 Self, u32 K>
void print_line(Cpu& cpu, u32 text, u32 line) {
  // The two floats travel in registers f1 and f2, outside the argument list of call_from, so they
  // have to be set before the call.
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 0.0);
  clear_float_args_flag(cpu);
  call_from<Self, at::TUL_SisLib_803A6B98, K>(cpu, {text, line});
}

template <u32 Self, u32 K>
u32 new_text(Cpu& cpu, u32 data, u32 slot) {
  // The text goes into its slot at once, because the slot is how the animation process finds it
  // later and how the cleanup knows there is something to release.
  const u32 text = call_from<Self, at::TUL_SisLib_803A6754, K>(cpu, {0, 1});
  rt::write32(cpu, data + slot, text);
  return text;
}

// The persistent record of an entry of the mode.
template <u32 K>
u32 record_of(Cpu& cpu, bool names, u32 entry) {
  // Both kinds of record are read by the caller as halfwords indexed by the opposing entry, so
  // only the source of the base address depends on the mode.
  if (names) return call_from<at::mnDiagram_CreatePopupTexts, at::GetPersistentNameData, K>(cpu, {entry});
  return call_from<at::mnDiagram_CreatePopupTexts, at::GetPersistentFighterData, K>(cpu, {entry});
}

void set_scale(Cpu& cpu, u32 text, f64 x, f64 y) {
  store_f32(cpu, text + kTextScaleX, x);
  store_f32(cpu, text + kTextScaleY, y);
}

// A fighter icon one unit to the left: translation X of -1.0, then the
// joint's matrix marked dirty; the K-th of the two in the popup's build.
template <u32 K>
void shift_icon(Cpu& cpu, u32 icon) {
  constexpr u32 self = at::mnDiagram_CreatePopup;
  // The check reports the joint header's file, line and expression, not those of this module.
  if (icon == 0)
    call_from<self, at::__assert, 1 + K>(cpu, {at::joint_header_file, kSetTranslateXLine, at::joint_header_expression});
  // Writing the translation directly does not update the joint's matrix. Without the dirty mark
  // that follows, the icon could still be drawn from the matrix of its old position.
  store_f32(cpu, icon + kTranslateX, kIconShift);
  jobj_mark_mtx_dirty_if_clean<self, K>(cpu, icon);
}

// A count text: the digits of the value into the buffer, then the line.
template <u32 K>
void count(Cpu& cpu, u32 text, u32 buffer, u32 value) {
  // The two counts share one buffer, so the digits are written and printed as a pair. The print
  // numbers start at 3 because the row name and the two column names take 0 to 2.
  constexpr u32 self = at::mnDiagram_CreatePopupTexts;
  digits<self, K>(cpu, buffer, value);
  print_line<self, 3 + K>(cpu, text, buffer);
}

// A column name text in the K-th of the two name slots, at the joint.
template <u32 K>
void column_name(Cpu& cpu, u32 data, u32 slot, u32 joint, u32 column, u32 v) {
  // Used in names mode alone, for slot 0x40 at joint 10 and slot 0x48 at joint 2. These are the
  // joints that carry the column fighter's icons in the other mode. The X scale is smaller than Y,
  // which makes the name narrower than the row's.
  constexpr u32 self = at::mnDiagram_CreatePopupTexts;
  const u32 text = new_text<self, K>(cpu, data, slot);
  locate<self, K>(cpu, popup_joint(cpu, data, joint), kColumnNameOffset, v);
  set_scale(cpu, text, kNameScaleX, kNameScaleY);
  place(cpu, text, v);
  rt::write8(cpu, text + kTextStyle, 1);
  print_line<self, K>(cpu, text, call_from<self, at::GetNameText, K>(cpu, {column}));
}

template <u32 K>
void drop_text(Cpu& cpu, u32 slot) {
  // The argument is the address of the slot, not the text. Slots stay 0 for texts the mode or the
  // diagonal leaves out, and those are skipped.
  const u32 text = rt::read32(cpu, slot);
  if (text != 0) call_from<at::mnDiagram_PopupCleanup, at::TUL_SisLib_803A5CC4, K>(cpu, {text});
}

template <u32 K>
void hide_popup_joint(Cpu& cpu, u32 joint) {
  call_from<at::mnDiagram_CreatePopup, at::TUL_JObjSetFlagsAll, K>(cpu, {joint, kHiddenFlag});
}

}  // namespace

void mnDiagram_PopupCleanup(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram_PopupCleanup;
  // CreatePopup registers this function as the destructor of the user data, so r3 holds the record
  // itself and not the GObj. The slots live inside the record, which is why the texts are released
  // before it is freed.
  const u32 data = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  drop_text<0>(cpu, data + popup::row_name_text);
  drop_text<1>(cpu, data + popup::row_ko_text);
  drop_text<2>(cpu, data + popup::column_name_text);
  drop_text<3>(cpu, data + popup::column_ko_text);
  drop_text<4>(cpu, data + popup::column_name_text2);
  call_from<self, at::TUL_Free>(cpu, {data});
}

void mnDiagram_PopupAnimProc(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram_PopupAnimProc;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  // One three-float vector in the frame serves each text in turn.
  const u32 v = cpu.regs.gpr[1] + 0x24;
  const u32 data = rt::read32(cpu, gobj + tul_gobj::user_data);
  // Animations advance before the joints are located, so that a text lands where its joint is in
  // this frame and not where it was in the last one.
  call_from<self, at::TUL_JObjAnimAll>(cpu, {popup_joint(cpu, data, 5)});
  // Every style byte of this process goes to the row name's text.
  const u32 row_name = rt::read32(cpu, data + popup::row_name_text);
  const u32 style = row_name + kTextStyle;
  locate<self, 0>(cpu, popup_joint(cpu, data, 8), kRowNameOffset, v);
  place(cpu, row_name, v);
  rt::write8(cpu, style, 0);
  // Joint 9 is stepped before the row count and the first column name are placed at joints 11 and
  // 10. In names mode CreatePopup hides it on the diagonal, where neither of those texts exists.
  call_from<self, at::TUL_JObjAnim, 0>(cpu, {popup_joint(cpu, data, 9)});
  // This slot is 0 in names mode when row and column are the same entry.
  if (const u32 text = rt::read32(cpu, data + popup::row_ko_text); text != 0) {
    locate<self, 1>(cpu, popup_joint(cpu, data, 11), kCountOffset, v);
    place(cpu, text, v);
    rt::write8(cpu, style, 1);
  }
  // This slot is 0 in fighter mode, where an icon stands for the column, and on the diagonal in
  // names mode.
  if (const u32 text = rt::read32(cpu, data + popup::column_name_text); text != 0) {
    locate<self, 2>(cpu, popup_joint(cpu, data, 10), kColumnNameOffset, v);
    place(cpu, text, v);
    rt::write8(cpu, style, 1);
  }
  call_from<self, at::TUL_JObjAnim, 1>(cpu, {popup_joint(cpu, data, 1)});
  locate<self, 3>(cpu, popup_joint(cpu, data, 3), kCountOffset, v);
  // No null test is needed here, because CreatePopupTexts makes the column count in each mode, on
  // the diagonal and off it.
  place(cpu, rt::read32(cpu, data + popup::column_ko_text), v);
  rt::write8(cpu, style, 1);
  if (const u32 text = rt::read32(cpu, data + popup::column_name_text2); text != 0) {
    locate<self, 4>(cpu, popup_joint(cpu, data, 2), kColumnNameOffset, v);
    place(cpu, text, v);
    rt::write8(cpu, style, 1);
  }
  call_from<self, at::mn_8022EFD8>(cpu, {popup_joint(cpu, data, 12), at::mnDiagram_CursorAnim});
  // The result in f1 is copied right away, since the calls below may overwrite the register before
  // the comparison at the end.
  const f64 f = cpu.regs.fpr[1].ps0;
  locate<self, 5>(cpu, popup_joint(cpu, data, 13), kCountOffset, v);
  place(cpu, rt::read32(cpu, data + popup::column_ko_text), v);
  rt::write8(cpu, style, 1);
  // Once the value from joint 12 equals the second float of CursorAnim, the process removes itself
  // and the texts keep their last positions. The match is exact, so a value that stepped past that
  // float would not end the process.
  if (fcmp_equal(cpu.regs, f, f32_at(cpu, at::mnDiagram_CursorAnim + 4)))
    call_from<self, at::TUL_GObjProc_RemoveProc>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
}

void mnDiagram_CreatePopupTexts(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram_CreatePopupTexts;
  rt::Regs& r = cpu.regs;
  // The record must already have its joints filled and its text slots cleared. Names mode makes
  // five texts, or two on the diagonal (row name and column count). Fighter mode makes three in
  // both cases: the row name and the two counts.
  const u32 gobj = r.gpr[3], row = r.gpr[4], column = r.gpr[5];
  const bool names = r.gpr[6] != 0;
  // Lookups use the low bytes, while the diagonal tests below compare the full words. Row 0x105
  // and column 5 would look up the same entry yet count as different, so callers must pass values
  // whose upper bits agree.
  const u32 re = row & 0xFF, ce = column & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  // The digit buffer has the 8 bytes up to v, room for seven digits and the terminator. The counts
  // are halfwords, at most 65535, so five digits suffice.
  const u32 buffer = r.gpr[1] + 0x30, v = r.gpr[1] + 0x38;
  const u32 data = rt::read32(cpu, gobj + tul_gobj::user_data);

  const u32 row_name = new_text<self, 0>(cpu, data, popup::row_name_text);
  locate<self, 0>(cpu, popup_joint(cpu, data, 8), kRowNameOffset, v);
  set_scale(cpu, row_name, kTextScale, kTextScale);
  place(cpu, row_name, v);
  rt::write8(cpu, row_name + kTextStyle, 0);
  rt::write32(cpu, row_name + kTextColour, rt::read32(cpu, at::mnDiagram_PopupTextColor));
  if (names) {
    print_line<self, 0>(cpu, row_name, call_from<self, at::GetNameText, 0>(cpu, {re}));
    if (row != column) {
      column_name<1>(cpu, data, popup::column_name_text, 10, ce, v);
      column_name<2>(cpu, data, popup::column_name_text2, 2, ce, v);
    }
  } else {
    // In fighter mode the entry is a selection kind and must be converted before the name call,
    // which takes the low byte of the result.
    const u32 kind = call_from<self, at::gm_SelKindToCKind>(cpu, {re});
    call_from<self, at::gm_80160C90>(cpu, {row_name, kind & 0xFF, 0});
  }
  if (!names || row != column) {
    const u32 text = new_text<self, 3>(cpu, data, popup::row_ko_text);
    locate<self, 3>(cpu, popup_joint(cpu, data, 11), kCountOffset, v);
    set_scale(cpu, text, kTextScale, kTextScale);
    rt::write8(cpu, text + kTextStyle, 1);
    place(cpu, text, v);
    // With row 3 and column 5 this reads the halfword at + 10 of record 3, and the column count
    // below reads the one at + 6 of record 5.
    const u32 kos = rt::read16(cpu, record_of<0>(cpu, names, re) + 2 * ce);
    count<0>(cpu, text, buffer, kos);
  }
  const u32 text = new_text<self, 4>(cpu, data, popup::column_ko_text);
  // The joint has to match what CreatePopup leaves visible: it hides joint 1 on the diagonal and
  // joint 12 off it.
  if (row == column)
    locate<self, 4>(cpu, popup_joint(cpu, data, 13), kCountOffset, v);
  else
    locate<self, 5>(cpu, popup_joint(cpu, data, 3), kCountOffset, v);
  set_scale(cpu, text, kTextScale, kTextScale);
  rt::write8(cpu, text + kTextStyle, 1);
  place(cpu, text, v);
  // On the diagonal the value comes from the entry's own count, at an offset that differs between
  // name and fighter records.
  const u32 kos = row == column
                      ? rt::read16(cpu, record_of<1>(cpu, names, re) + (names ? kNameOwnCount : kFighterOwnCount))
                      : rt::read16(cpu, record_of<2>(cpu, names, ce) + 2 * re);
  count<1>(cpu, text, buffer, kos);
}

void mnDiagram_CreatePopup(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram_CreatePopup;
  rt::Regs& r = cpu.regs;
  const u32 row = r.gpr[3], column = r.gpr[4], mode = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 screen = screen_data(cpu);
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {6, 7, 128});
  // The screen's record keeps the popup's GObj; build_screen starts that field at 0.
  rt::write32(cpu, screen + records_grid::popup_gobj, gobj);
  // The four words at MenMainSubB1_Top are filled by load_sections in grid_screen.cpp, so the
  // archive must have been loaded before a popup is made.
  const u32 root = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::MenMainSubB1_Top)});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 6, 128});
  call_from<self, at::TUL_JObjAddAnimAll>(cpu, {root, rt::read32(cpu, at::MenMainSubB1_Top + 4),
                                                rt::read32(cpu, at::MenMainSubB1_Top + 8),
                                                rt::read32(cpu, at::MenMainSubB1_Top + 12)});
  // Frame 0 is requested and applied once, so that the joints already have their opening pose when
  // the texts are located on them.
  set_fpr(r, 1, 0.0);
  call_from<self, at::TUL_JObjReqAnimAll>(cpu, {root});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {root});
  const u32 data = call_from<self, at::TUL_MemAlloc>(cpu, {popup::size});
  if (data == 0) {
    clear_float_args_flag(cpu);
    call_from<self, at::OSReport>(cpu, {at::popup_alloc_report});
    call_from<self, at::__assert, 0>(cpu, {at::popup_alloc_file, kAllocLine, at::popup_alloc_expression});
  }
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::mnDiagram_PopupCleanup, data});
  // The allocation is not assumed to be zeroed. The cleanup and the animation process both test
  // slots against 0, so a leftover value would be taken for a text.
  for (const u32 slot : {popup::column_name_text2, popup::column_ko_text, popup::column_name_text,
                         popup::row_ko_text, popup::row_name_text})
    rt::write32(cpu, data + slot, 0);
  for (u32 i = 0; i < popup::joint_count; ++i) {
    clear_float_args_flag(cpu);
    call_from<self, at::lb_80011E24>(cpu, {root, data + popup::joints + 4 * i, i, ~0u});
  }
  // The process uses the row name and the column count without a null test, so the texts must
  // exist by the time it first runs.
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::mnDiagram_PopupAnimProc, 0});
  call_from<self, at::mnDiagram_CreatePopupTexts>(cpu, {gobj, row, column, mode});
  // Names mode needs no icons, so hiding the joints for the unused layout finishes the popup.
  if (mode != 0) {
    if (row == column) {
      hide_popup_joint<0>(cpu, popup_joint(cpu, data, 9));
      hide_popup_joint<1>(cpu, popup_joint(cpu, data, 1));
    } else {
      hide_popup_joint<2>(cpu, popup_joint(cpu, data, 12));
    }
    return;
  }
  const u32 a = call_from<self, at::mnDiagram_CreateFighterIcon, 0>(cpu, {row, 1});
  call_from<self, at::mn_8022F3D8, 0>(cpu, {a, 1, 4});
  call_from<self, at::mn_8022F3D8, 1>(cpu, {a, 10, 4});
  call_from<self, at::TUL_JObjAddChild, 0>(cpu, {popup_joint(cpu, data, 7), a});
  // The column's icon is moved left before it is attached, unlike the row's, which keeps its own
  // translation.
  const u32 b = call_from<self, at::mnDiagram_CreateFighterIcon, 1>(cpu, {column, 1});
  shift_icon<0>(cpu, b);
  call_from<self, at::mn_8022F3D8, 2>(cpu, {b, 1, 4});
  call_from<self, at::TUL_JObjAddChild, 1>(cpu, {popup_joint(cpu, data, 10), b});
  // Joint 9 stays visible here, unlike in names mode, because fighter mode draws the row count on
  // the diagonal too. The second column icon is left out along with joint 1.
  if (row == column) {
    hide_popup_joint<3>(cpu, popup_joint(cpu, data, 1));
    return;
  }
  const u32 c = call_from<self, at::mnDiagram_CreateFighterIcon, 2>(cpu, {column, 1});
  shift_icon<1>(cpu, c);
  call_from<self, at::mn_8022F3D8, 3>(cpu, {c, 1, 4});
  call_from<self, at::TUL_JObjAddChild, 2>(cpu, {popup_joint(cpu, data, 2), c});
  hide_popup_joint<4>(cpu, popup_joint(cpu, data, 12));
}

}  // namespace korv::game::tu::u_vantor_mn_mndiagram

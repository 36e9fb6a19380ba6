// The records grid's cursor, placed on the selected cell every frame, and
// the four scroll arrows, animated and shown where more rows or columns
// lie before or after the visible part.
#include "game/records/main_menu_state.h"
#include "game/shared/call_blocks.h"
#include "game/shared/fpr_value.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/tu/vantor__mn__mndiagram/grid_steps.h"
#include "game/tu/vantor__mn__mndiagram/grid_walks.h"
#include "game/tu/vantor__mn__mndiagram/ports.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {

namespace {

using namespace main_menu_state;

constexpr u32 kGridMenu = 30;
// A nonzero byte here ends the cursor even while the page is still kGridMenu.
constexpr u32 kScreenSwitch = kRecord + 0x10;
constexpr u32 kHiddenFlag = 16;
// Indexes into the record's joint array, not offsets: index 3 is read at 0x08 + 4 * 3 = 0x14 in
// the record.
constexpr u32 kRowsForward = 3, kRowsBack = 4, kColumnsBack = 5, kColumnsForward = 6;
// TUL_JObj
constexpr u32 kTranslateX = 0x38, kTranslateY = 0x3C;
// The joint header's lines.
constexpr u32 kSetX = 932, kSetY = 947, kGetX = 993, kGetY = 1006;

// The cursor's frame: the descendant joint slot and the conversion scratch.
constexpr u32 kCursorFrame = 104;
// Offset from the guest stack pointer. The three descendant lookups share this slot, so each
// result must be used before the next lookup replaces it.
constexpr u32 kJointSlot = 48;
// Eight bytes, 56 to 63, for one double. The saved r26 to r31 begin at 64, followed by f30 at 88
// and f31 at 96, which fills the 104-byte frame.
constexpr u32 kScratch = 56;
// The cursor's X and Y in the callee-saved floats.
constexpr u32 fX = 31, fY = 30;

}  // namespace

namespace {

constexpr u32 arrows_self = at::mnDiagram_UpdateScrollArrows;

// K tells apart the calls to one callee within Self. The clear and set calls are counted
// separately, so both branches can use the same K.
template <u32 Self, u32 K>
void show_arrow(Cpu& cpu, u32 joint, bool shown) {
  if (shown)
    call_from<Self, at::TUL_JObjClearFlagsAll, K>(cpu, {joint, kHiddenFlag});
  else
    call_from<Self, at::TUL_JObjSetFlagsAll, K>(cpu, {joint, kHiddenFlag});
}

// The first visible row's (or column's) position in the mode's view.
u32 first_visible(Cpu& cpu, u32 data, bool row) { return rt::read8(cpu, view_field(cpu, data) + (row ? 1 : 0)); }

// Whether k more valid entries follow the first visible position.
template <u32 K>
bool more_follow(Cpu& cpu, u32 data, bool row, u32 k) {
  // Counts in valid entries, not raw positions. If all entries are valid and the first visible row
  // is 0, rows 0 to 9 are on screen, and k = 10 asks whether position 10 exists.
  const u32 first = first_visible(cpu, data, row);
  // Running off the end yields the list's own positions count, so each mode must compare with its
  // own list.
  if (rt::read8(cpu, data + records_grid::mode) != 0)
    return mode_step<arrows_self, true, K, K>(cpu, first, k) != DisplayOrder<true>::positions;
  return mode_step<arrows_self, false, K, K>(cpu, first, k) != DisplayOrder<false>::positions;
}

// Returns the pc of the block to go on with after the call. The caller has to store it in its pc
// and let the loop match it; the frame that mn_8022ED6C works out isn't used here.
template <u32 K>
u32 animate_arrow(Cpu& cpu, u32 data, u32 i) {
  return call_blocks::call_then<arrows_self, at::mn_8022ED6C, K>(cpu, {grid_joint(cpu, data, i), at::mnDiagram_ArrowAnim});
}

}  // namespace

// r31 the screen record.
void mnDiagram_UpdateScrollArrows(Cpu& cpu) {
  constexpr u32 self = arrows_self;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{r.lr, 64, 22, 24};
  // Each pass runs one block. The first loads the record and animates an arrow; the following ones
  // set the visibility of the arrow just animated and start the next, in the order rows forward,
  // rows back, columns back, columns forward.
  u32 pc = self;
  for (;;) {
    // On the entry pass r31 still holds the caller's value, which is why that block passes
    // r.gpr[31] after loading it instead of this copy.
    const u32 data = r.gpr[31];
    if (pc == self) {
      frame = enter_saved_frame(cpu, 64, 22, 24);
      r.gpr[31] = rt::read32(cpu, r.gpr[3] + tul_gobj::user_data);
      pc = animate_arrow<0>(cpu, r.gpr[31], kRowsForward);
    } else if (pc == call_blocks::after<self, at::mn_8022ED6C, 0>(cpu)) {
      const bool more = more_follow<0>(cpu, data, true, 10);
      show_arrow<self, 0>(cpu, grid_joint(cpu, data, kRowsForward), more);
      pc = animate_arrow<1>(cpu, data, kRowsBack);
    } else if (pc == call_blocks::after<self, at::mn_8022ED6C, 1>(cpu)) {
      // Going back needs no walk through the list: a first visible position other than 0 is enough
      // to show the arrow.
      show_arrow<self, 1>(cpu, grid_joint(cpu, data, kRowsBack), first_visible(cpu, data, true) != 0);
      pc = animate_arrow<2>(cpu, data, kColumnsBack);
    } else if (pc == call_blocks::after<self, at::mn_8022ED6C, 2>(cpu)) {
      show_arrow<self, 2>(cpu, grid_joint(cpu, data, kColumnsBack), first_visible(cpu, data, false) != 0);
      pc = animate_arrow<3>(cpu, data, kColumnsForward);
    } else if (pc == call_blocks::after<self, at::mn_8022ED6C, 3>(cpu)) {
      // Seven columns are visible against ten rows, so this asks for a valid entry seven steps on.
      const bool more = more_follow<1>(cpu, data, false, 7);
      show_arrow<self, 3>(cpu, grid_joint(cpu, data, kColumnsForward), more);
      leave_saved_frame(cpu, frame);
      return;
    } else {
      no_block("mnDiagram_UpdateScrollArrows", pc);
    }
  }
}

// Sets the arrows from the entry count in r4 alone, without looking at the scroll position. The
// same count serves both axes: 7 hides all four arrows, 9 shows only the column arrows, and 11
// shows all four.
void mnDiagram_UpdateScrollArrowVisibility(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram_UpdateScrollArrowVisibility;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 count = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 data = rt::read32(cpu, gobj + tul_gobj::user_data);
  const auto arrow = [&](u32 i) { return grid_joint(cpu, data, i); };
  if (i32(count) < 8) {
    show_arrow<self, 0>(cpu, arrow(kColumnsBack), false);
    show_arrow<self, 1>(cpu, arrow(kColumnsForward), false);
    show_arrow<self, 2>(cpu, arrow(kRowsBack), false);
    show_arrow<self, 3>(cpu, arrow(kRowsForward), false);
    return;
  }
  show_arrow<self, 0>(cpu, arrow(kColumnsBack), true);
  show_arrow<self, 1>(cpu, arrow(kColumnsForward), true);
  // An unsigned comparison gives the same answer as a signed one here, since negative counts took
  // the signed branch above and returned.
  if (count >= 11) {
    show_arrow<self, 2>(cpu, arrow(kRowsBack), true);
    show_arrow<self, 3>(cpu, arrow(kRowsForward), true);
  } else {
    show_arrow<self, 4>(cpu, arrow(kRowsBack), false);
    show_arrow<self, 5>(cpu, arrow(kRowsForward), false);
  }
}

namespace {

// The integer as a double through the exponent word 0x43300000 in the
// scratch slot, less the bias (left unrounded: the callers round).
f64 converted(Cpu& cpu, i32 n) {
  const u32 sp = cpu.regs.gpr[1];
  // Flipping the sign bit lets negative numbers through as well. For n = -3 the low word is
  // 0x7FFFFFFD and the double reads 2^52 + 2^31 - 3, so a bias of 2^52 + 2^31 has to come off to
  // leave -3.
  rt::write32(cpu, sp + kScratch + 4, u32(n) ^ 0x80000000u);
  rt::write32(cpu, sp + kScratch, 0x43300000u);
  return f64_at(cpu, sp + kScratch);
}

template <u32 K>
void cursor_assert(Cpu& cpu, u32 line) {
  call_from<at::mnDiagram_CursorProc, at::__assert, K>(cpu, {at::joint_header_file, line, at::joint_header_expression});
}

template <u32 K>
void descendant(Cpu& cpu, u32 root, u32 index) {
  clear_float_args_flag(cpu);
  call_from<at::mnDiagram_CursorProc, at::lb_80011E24, K>(cpu, {root, cpu.regs.gpr[1] + kJointSlot, index, ~0u});
}

u32 slot_joint(Cpu& cpu) { return rt::read32(cpu, cpu.regs.gpr[1] + kJointSlot); }

}  // namespace

// r31 the cursor GObj, r30 the screen record, r29 its root joint; the
// cursor's X in f31, its Y (double, rounded when stored) in f30.
void mnDiagram_CursorProc(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram_CursorProc;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // The registers are restored from offsets on the guest stack, so this has to happen before
  // leave_frame gives the frame up.
  const auto leave = [&] {
    restore_gprs(cpu, 26, 64);
    restore_fpr(cpu, 31, 96);
    restore_fpr(cpu, 30, 88);
    leave_frame(cpu, kCursorFrame);
    leave_block_port(cpu, entry_lr);
  };
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      enter_frame(cpu, kCursorFrame);
      save_fpr(cpu, 31, 96);
      save_fpr(cpu, 30, 88);
      save_gprs(cpu, 26, 64);
      r.gpr[31] = r.gpr[3];
      // The cursor is a GObj of its own and has to end itself. The test comes before the screen
      // record is fetched, so the record isn't touched once the grid is being left.
      if (rt::read8(cpu, kPage) != kGridMenu || rt::read8(cpu, kScreenSwitch) != 0) {
        pc = call_blocks::call_then<self, at::TUL_GObjFree>(cpu, {r.gpr[31]});
        continue;
      }
      r.gpr[30] = screen_data(cpu);
      r.gpr[29] = rt::read32(cpu, r.gpr[31] + tul_gobj::object);
      descendant<0>(cpu, r.gpr[29], 3);
      pc = call_blocks::after<self, at::lb_80011E24, 0>(cpu);
    } else if (pc == call_blocks::after<self, at::TUL_GObjFree>(cpu)) {
      leave();
      return;
    } else if (pc == call_blocks::after<self, at::lb_80011E24, 0>(cpu)) {
      const u32 column = rt::read8(cpu, kCursor);
      const u32 a = grid_joint(cpu, r.gpr[30], 7);
      if (a == 0) cursor_assert<0>(cpu, kGetX);
      const u32 b = grid_joint(cpu, r.gpr[30], 8);
      if (b == 0) cursor_assert<1>(cpu, kGetX);
      const u32 j3 = slot_joint(cpu);
      const f64 width = ppc::fsubs(f32_at(cpu, b + kTranslateX), f32_at(cpu, a + kTranslateX));
      if (j3 == 0) cursor_assert<2>(cpu, kSetX);
      // Column 3, the middle of the seven, is the zero point: column 0 gives a factor of -3 and
      // column 6 gives 3. With joints 7 and 8 lying 4 apart, column 5 lands at X = 8.
      const f64 factor = ppc::fsubs(converted(cpu, i32(column) - 3), f64_at(cpu, at::signed_bias));
      set_fpr(r, fX, ppc::fmuls(width, factor));
      store_f32(cpu, j3 + kTranslateX, r.fpr[fX].ps0);
      // The joint's matrix has to be marked after a direct write to its translation, or the new
      // position would not reach it.
      jobj_mark_mtx_dirty_if_clean<self, 0>(cpu, j3);
      descendant<1>(cpu, r.gpr[29], 4);
      pc = call_blocks::after<self, at::lb_80011E24, 1>(cpu);
    } else if (pc == call_blocks::after<self, at::lb_80011E24, 1>(cpu)) {
      const u32 row = rt::read8(cpu, kCursor + 1);
      const u32 c = grid_joint(cpu, r.gpr[30], 9);
      if (c == 0) cursor_assert<3>(cpu, kGetY);
      const u32 d = grid_joint(cpu, r.gpr[30], 10);
      if (d == 0) cursor_assert<4>(cpu, kGetY);
      const u32 j4 = slot_joint(cpu);
      const f64 height = ppc::fsubs(f32_at(cpu, d + kTranslateY), f32_at(cpu, c + kTranslateY));
      if (j4 == 0) cursor_assert<5>(cpu, kSetY);
      const f64 n = ppc::fsub(converted(cpu, i32(row)), f64_at(cpu, at::signed_bias));
      const f64 steps = ppc::fsub(n, f64_at(cpu, at::cursor_row_offset));
      // Unlike X, the row is worked out in double precision and in one fused step, height * steps
      // - base, with no rounding of the product in between. The f32 store below does the rounding
      // to single.
      r.fpr[fY].ps0 = ppc::fmsub(height, steps, f64_at(cpu, at::cursor_row_base));
      store_f32(cpu, j4 + kTranslateY, r.fpr[fY].ps0);
      jobj_mark_mtx_dirty_if_clean<self, 1>(cpu, j4);
      descendant<2>(cpu, r.gpr[29], 2);
      pc = call_blocks::after<self, at::lb_80011E24, 2>(cpu);
    } else if (pc == call_blocks::after<self, at::lb_80011E24, 2>(cpu)) {
      const u32 j2 = slot_joint(cpu);
      if (j2 == 0) cursor_assert<6>(cpu, kSetX);
      // Joint 2 takes both coordinates, X from the first block and Y from the second. They sit in
      // f31 and f30 so that they outlast the lookups in between, and for that reason the frame
      // saves both registers.
      store_f32(cpu, j2 + kTranslateX, r.fpr[fX].ps0);
      jobj_mark_mtx_dirty_if_clean<self, 2>(cpu, j2);
      const u32 again = slot_joint(cpu);
      if (again == 0) cursor_assert<7>(cpu, kSetY);
      store_f32(cpu, again + kTranslateY, r.fpr[fY].ps0);
      jobj_mark_mtx_dirty_if_clean<self, 3>(cpu, again);
      leave();
      return;
    } else {
      no_block("mnDiagram_CursorProc", pc);
    }
  }
}

// The new GObj isn't stored anywhere by this function; mnDiagram_CursorProc frees it when the menu
// moves on. The joint has to be attached before the draw link and the proc are set up, because the
// proc reads it from the GObj.
void mnDiagram_CreateCursor(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram_CreateCursor;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {6, 7, 128});
  const u32 joint = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::MenMainCursorB1_Top)});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 4, 128});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::mnDiagram_CursorProc, 0});
}

}  // namespace korv::game::tu::u_vantor_mn_mndiagram

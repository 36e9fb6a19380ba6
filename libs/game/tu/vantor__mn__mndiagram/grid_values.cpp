// The records grid's numbers: ten rows and seven columns of KO counts of
// the visible entries, a totals column and a totals row, each number built
// of digit joints under the digit container; the clear and the redraw.
#include <type_traits>

#include "game/shared/call_blocks.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__mn__mndiagram/grid_steps.h"
#include "game/tu/vantor__mn__mndiagram/ports.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {

namespace {

namespace rg = records_grid;

// Only the visible part of a mode is drawn as single cells; the sums in walk_to_next_cell still
// run over the mode's whole entry range.
constexpr u32 kVisibleRows = 10, kVisibleColumns = 7;
// Each totals index is one past the last visible one, so rows 0 to 9 and columns 0 to 6 are cells
// and a >= test picks out the totals.
constexpr u32 kTotalsRow = 10, kTotalsColumn = 7;
constexpr u32 kTotalCap = 999999;
// These joints come in pairs: the first gives an origin, and the distance from it to the second
// gives the step.
constexpr u32 kColumnOrigin = 7, kColumnNext = 8, kRowOrigin = 9, kRowNext = 10;
constexpr u32 kDigits = 11, kDigitNext = 12;
// The totals sit this far off the grid's step.
const f64 kTotalsOffset = ppc::to_single(0.4);

// The record is used as a row of halfwords indexed by entry. K is the call site, counted
// separately for each of the two accessors.
template <u32 K>
u32 ko_record(Cpu& cpu, bool names, u32 e) {
  constexpr u32 self = at::mnDiagram_DrawGridValues;
  if (names) return call_from<self, at::GetPersistentNameData, K>(cpu, {e});
  return call_from<self, at::GetPersistentFighterData, K>(cpu, {e});
}

// A total of 999999 passes unchanged and 1000000 becomes 999999, which keeps the number to six
// digits.
u32 capped(u32 total) { return total > kTotalCap ? kTotalCap : total; }

// Column and row are grid indices, not entries; the caller has already turned entries into a
// value. Positions come from the layout joints each time, so moving those joints moves the numbers
// drawn afterwards.
void draw_cell_value(Cpu& cpu, u32 gobj, u32 column, u32 row, u32 value) {
  constexpr u32 self = at::mnDiagram_DrawCellValue;
  rt::Frame frame = rt::frame_enter(cpu, 168);
  const u32 data = grid_data(cpu, gobj);
  const f64 digit_origin = joint_x<0>(cpu, grid_joint(cpu, data, kDigits));
  const f64 digit_step = ppc::fsubs(joint_x<1>(cpu, grid_joint(cpu, data, kDigitNext)), digit_origin);
  const f64 column_origin = joint_x<2>(cpu, grid_joint(cpu, data, kColumnOrigin));
  const f64 column_step = ppc::fsubs(joint_x<3>(cpu, grid_joint(cpu, data, kColumnNext)), column_origin);
  const f64 row_origin = joint_y<4>(cpu, grid_joint(cpu, data, kRowOrigin));
  const f64 row_step = ppc::fsubs(joint_y<5>(cpu, grid_joint(cpu, data, kRowNext)), row_origin);
  const u32 n = call_from<kBody, at::mn_GetDigitCount>(cpu, {value});
  const u8 c = u8(column), r = u8(row);
  // The index scales the step without adding the column joint's own x, because the digit is placed
  // relative to the digit container. With a step of 3, column 2 lies at x 6.
  const f64 column_x = ppc::fmuls(column_step, ppc::to_single(int_to_float<self>(cpu, 0, c, false)));
  const f64 row_y = ppc::fmuls(row_step, ppc::to_single(int_to_float<self>(cpu, 1, r, false)));
  // Row 10 lands at ten steps less 0.4. The value is worked out for each row but used only from
  // the totals row on.
  const f64 totals_y = ppc::fsubs(row_y, kTotalsOffset);
  const u32 model = at::MenMainNmB_Top;
  // Place 0 is the lowest digit, so 345 is built as 5, 4, 3, each one digit_step further from the
  // column's x.
  for (u32 i = 0; i < n; ++i) {
    const u32 d = call_from<kBody, at::mn_GetDigitAt>(cpu, {value, i});
    // The first word at the model address is the joint to load, and the three words after it are
    // the animation arguments of the next call.
    const u32 j = call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, model)});
    call_from<kBody, at::TUL_JObjAddAnimAll>(
        cpu, {j, rt::read32(cpu, model + 4), rt::read32(cpu, model + 8), rt::read32(cpu, model + 12)});
    // The digit itself is the animation frame, so a 7 requests frame 7. The frame travels in
    // floating-point register 1 and must be set directly before the request, since the calls in
    // between may overwrite it.
    set_fpr(cpu.regs, 1, ppc::to_single(int_to_float<self>(cpu, 2, d, true)));
    call_from<kBody, at::TUL_JObjReqAnimAll>(cpu, {j});
    call_from<kBody, at::TUL_JObjAnimAll>(cpu, {j});
    // The multiply-add rounds once, to single precision; splitting it into a product and a sum
    // could change the last bit of x.
    f64 x = ppc::fmadds(digit_step, ppc::to_single(int_to_float<self>(cpu, 3, i, true)), column_x);
    if (c >= kTotalsColumn) x = ppc::fadds(kTotalsOffset, x);
    set_joint_x<6, 0>(cpu, j, x);
    set_joint_y<7, 1>(cpu, j, r >= kTotalsRow ? totals_y : row_y);
    // Hanging the digit under the digit container is what lets mnDiagram_ClearGrid find and remove
    // it later.
    call_from<kBody, at::TUL_JObjAddChild>(cpu, {grid_joint(cpu, data, kDigits), j});
  }
}

// Where the walk over the cells stands between two drawn numbers.
struct GridWalk {
  // This state must outlive each draw, because walk_to_next_cell returns after one number and
  // later resumes from here. The flag row_counted keeps the entry count from being taken again for
  // each column of the same row.
  u32 row = 0, column = 0;
  bool row_counted = false;
};

// Zero serves as the end mark because it is distinct from the block addresses the walk otherwise
// returns.
constexpr u32 kWalkDone = 0;

// Makes the calls up to the next number drawn and gives the block after
// its draw (kWalkDone when the grid is done).
u32 walk_to_next_cell(Cpu& cpu, GridWalk& w, u32 gobj, u32 rs, u32 cs, bool names) {
  constexpr u32 self = at::mnDiagram_DrawGridValues;
  const u32 entries = names ? kNamePositions : kFighterPositions;
  for (;;) {
    if (w.row > kTotalsRow) return kWalkDone;
    // The totals row comes last, after rows 0 to 9 have been drawn or skipped. Once its columns
    // run out, the row becomes 11 and the next pass ends the walk.
    if (w.row == kTotalsRow) {
      if (w.column >= kVisibleColumns) {
        ++w.row;
        continue;
      }
      // The column advances before the count test and the draw, so both a skip and a resume go on
      // with the next one. With five entries, columns 5 and 6 are counted but not drawn.
      const u32 column = w.column++;
      if (column >= grid_entry_count<self, 0, 0>(cpu, names)) continue;
      const u32 ce = grid_step<self, 1, 0>(cpu, names, cs, column);
      u32 total = 0;
      // The sum covers each valid entry of the mode, not just the ten visible rows: entry x's own
      // record is read at the halfword of column entry ce.
      for (u32 x = 0; x < entries; ++x)
        if (grid_entry_valid<self, 2, 1>(cpu, names, x)) total += rt::read16(cpu, ko_record<0>(cpu, names, x) + 2 * ce);
      if (names) total = capped(total);
      return call_blocks::call_then<self, at::mnDiagram_DrawCellValue, 0>(cpu, {gobj, column, kTotalsRow, total});
    }
    if (!w.row_counted) {
      w.row_counted = true;
      // A row past the last entry is skipped whole, its total included, and the flag is cleared so
      // that the next row is counted in turn.
      if (w.row >= grid_entry_count<self, 3, 1>(cpu, names)) {
        ++w.row;
        w.row_counted = false;
        continue;
      }
    }
    if (w.column < kTotalsColumn) {
      const u32 column = w.column++;
      if (column >= grid_entry_count<self, 4, 2>(cpu, names)) continue;
      const u32 re = grid_step<self, 5, 2>(cpu, names, rs, w.row);
      const u32 ce = grid_step<self, 6, 3>(cpu, names, cs, column);
      const u32 value = rt::read16(cpu, ko_record<1>(cpu, names, re) + 2 * ce);
      return call_blocks::call_then<self, at::mnDiagram_DrawCellValue, 1>(cpu, {gobj, column, w.row, value});
    }
    // Reached once columns 0 to 6 are used up. Here one record, that of the row's entry, is read
    // across the valid entries, the other way round from the totals row.
    const u32 row = w.row;
    const u32 re = grid_step<self, 7, 4>(cpu, names, rs, row);
    u32 total = 0;
    for (u32 x = 0; x < entries; ++x)
      if (grid_entry_valid<self, 8, 5>(cpu, names, x)) total += rt::read16(cpu, ko_record<2>(cpu, names, re) + 2 * x);
    if (!names) total = capped(total);
    // The walk must move on before the draw is issued, since the function returns with it. After
    // row 9 this leaves row 10, column 0, where the totals row begins.
    w = GridWalk{row + 1, 0, false};
    return call_blocks::call_then<self, at::mnDiagram_DrawCellValue, 2>(cpu, {gobj, kTotalsColumn, row, total});
  }
}

}  // namespace

void mnDiagram_ClearGrid(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 data = grid_data(cpu, cpu.regs.gpr[3]);
  // Only what hangs below the joint goes. The joint itself has to stay, because draw_cell_value
  // measures its origins from it.
  const auto clear_children = [&]<u32 K>(std::integral_constant<u32, K>, u32 i) {
    const u32 child = jobj_child_or_null(cpu, grid_joint(cpu, data, i));
    if (child != 0) call_from<kBody, at::TUL_JObjRemoveAll, K>(cpu, {child});
  };
  clear_children(std::integral_constant<u32, 0>{}, kColumnOrigin);
  clear_children(std::integral_constant<u32, 1>{}, kRowOrigin);
  clear_children(std::integral_constant<u32, 2>{}, kDigits);
  const auto free_text = [&]<u32 K>(std::integral_constant<u32, K>, u32 field) {
    const u32 text = rt::read32(cpu, data + field);
    if (text == 0) return;
    call_from<kBody, at::TUL_SisLib_803A5CC4, K>(cpu, {text});
    // Zeroing the field makes a second clear return early instead of passing on the same text
    // again.
    rt::write32(cpu, data + field, 0);
  };
  free_text(std::integral_constant<u32, 0>{}, rg::column_text);
  free_text(std::integral_constant<u32, 1>{}, rg::row_text);
}

// The grid GObj, the row start and the column start stay in r31, r30 and
// r29 across the calls.
void mnDiagram_RefreshGrid(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram_RefreshGrid;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  const auto names = [&] { return rt::read8(cpu, grid_data(cpu, r.gpr[31]) + rg::mode) != 0; };
  // The loop is driven by block addresses: each pass runs one block, issues its call and takes the
  // address to continue at. The order is clear, numbers, headers.
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      frame = enter_frame_saving_each(cpu, 40, 28);
      r.gpr[31] = r.gpr[3];
      r.gpr[30] = r.gpr[4];
      r.gpr[29] = r.gpr[5];
      pc = call_blocks::call_then<self, at::mnDiagram_ClearGrid>(cpu, {r.gpr[31]});
    } else if (pc == call_blocks::after<self, at::mnDiagram_ClearGrid>(cpu)) {
      const u32 name_mode = rt::read8(cpu, grid_data(cpu, r.gpr[31]) + rg::mode) == 1 ? 1 : 0;
      pc = call_blocks::call_then<self, at::mnDiagram_DrawGridValues>(cpu, {r.gpr[31], r.gpr[30], r.gpr[29], name_mode});
    } else if (pc == call_blocks::after<self, at::mnDiagram_DrawGridValues>(cpu)) {
      // The mode is read again from the record through r31 after the numbers are drawn, so the
      // headers follow its value at that moment.
      if (names())
        pc = call_blocks::call_then<self, at::mnDiagram_DrawNameHeaders>(cpu, {r.gpr[31], r.gpr[30], r.gpr[29]});
      else
        pc = call_blocks::call_then<self, at::mnDiagram_DrawFighterHeaders>(cpu, {r.gpr[31], r.gpr[30], r.gpr[29]});
    } else if (pc == call_blocks::after<self, at::mnDiagram_DrawNameHeaders>(cpu) ||
               pc == call_blocks::after<self, at::mnDiagram_DrawFighterHeaders>(cpu)) {
      leave_saved_frame(cpu, frame);
      return;
    } else {
      no_block("mnDiagram_RefreshGrid", pc);
    }
  }
}

// Column and row count only in their low bytes, while the value is taken as a full word.
void mnDiagram_DrawCellValue(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  draw_cell_value(cpu, r.gpr[3], u8(r.gpr[4]), u8(r.gpr[5]), r.gpr[6]);
}

void mnDiagram_DrawGridValues(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram_DrawGridValues;
  const rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  GridWalk walk;
  u32 gobj = 0, rs = 0, cs = 0;
  bool names = false;
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      frame = enter_saved_frame(cpu, 160, 15, 92);
      // The arguments are copied out at entry because the calls made by the walk reuse these
      // registers.
      gobj = r.gpr[3];
      rs = r.gpr[4];
      cs = r.gpr[5];
      names = u8(r.gpr[6]) != 0;
    } else if (pc != call_blocks::after<self, at::mnDiagram_DrawCellValue, 0>(cpu) &&
               pc != call_blocks::after<self, at::mnDiagram_DrawCellValue, 1>(cpu) &&
               pc != call_blocks::after<self, at::mnDiagram_DrawCellValue, 2>(cpu)) {
      // Besides the entry, only the blocks after the three draw sites lead back here; another
      // address cannot be resumed.
      no_block("mnDiagram_DrawGridValues", pc);
    }
    pc = walk_to_next_cell(cpu, walk, gobj, rs, cs, names);
    if (pc == kWalkDone) {
      leave_saved_frame(cpu, frame);
      return;
    }
  }
}

}  // namespace korv::game::tu::u_vantor_mn_mndiagram

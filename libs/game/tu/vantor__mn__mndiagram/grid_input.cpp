// The records grid's input: cursor moves and scrolling over the current
// mode's display order, the mode toggle, the statistics popup, the switch
// to the other records screens and the way out; and the popup's own input,
// which waits for back.
#include "game/records/interface_sound.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/shared/call_blocks.h"
#include "game/shared/run_phase_stamp.h"
#include "game/tu/vantor__mn__mndiagram/grid_steps.h"
#include "game/tu/vantor__mn__mndiagram/grid_walks.h"
#include "game/tu/vantor__mn__mndiagram/ports.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {

namespace {

using namespace main_menu_state;

constexpr u32 self = at::mnDiagram_InputProc;
constexpr u32 kFrame = 128;
// Nine registers, r23 to r31, are saved from offset 92 on; 92 + 9 * 4 = 128 reaches the end of the
// frame exactly.
constexpr u32 kFirstSaved = 23;
constexpr u32 kSavedAt = 92;

constexpr u32 kBackMenu = 28;
constexpr u32 kVisibleRows = 10;
constexpr u32 kVisibleColumns = 7;
// GameRules
constexpr u32 kRulesMode = 13;
// Each view takes two bytes in the rules, column first and then row: 14 and 15 for fighters, 16
// and 17 for names.
constexpr u32 kRulesFighterView = 14;
constexpr u32 kRulesNameView = 16;

constexpr u32 kEventScreens = menu_input::kL | menu_input::kR;
constexpr u32 kEventToggle = menu_input::kX | menu_input::kY;

template <u32 Self, u32 K>
void sound(Cpu& cpu, u32 id) {
  call_from<Self, at::lbAudioAx_80024030, K>(cpu, {id});
}

// One byte of the record into the saved rules, fetched anew for it.
template <u32 K>
void save_byte(Cpu& cpu, u32 data, u32 field, u32 rules_offset) {
  // The record's byte is read before the call that fetches the rules, and the call is made again
  // for each byte, so one save makes five of them.
  const u8 value = rt::read8(cpu, data + field);
  rt::write8(cpu, call_from<self, at::gmMainLib_GetGameRules, K>(cpu) + rules_offset, value);
}

// The mode and the two views into the saved rules.
template <u32 K>
void save_view(Cpu& cpu, u32 data) {
  // Uses call numbers K to K + 4, so the two callers pass 0 and 5 to keep their numbers from
  // overlapping.
  save_byte<K>(cpu, data, records_grid::fighter_view, kRulesFighterView);
  save_byte<K + 1>(cpu, data, records_grid::fighter_view + 1, kRulesFighterView + 1);
  save_byte<K + 2>(cpu, data, records_grid::name_view, kRulesNameView);
  save_byte<K + 3>(cpu, data, records_grid::name_view + 1, kRulesNameView + 1);
  save_byte<K + 4>(cpu, data, records_grid::mode, kRulesMode);
}

// The row entry, then the column entry, under the cursor of the mode.
template <bool Names, u32 KF0, u32 KN0, u32 KF1, u32 KN1, u32 K>
void create_popup(Cpu& cpu, u32 data) {
  // The cursor holds the column in its high byte and the row in its low byte, counted from the
  // visible corner. For 0x0203 the row entry is 3 valid steps from the first visible row and the
  // column entry is 2 from the first visible column.
  const u32 cursor = rt::read16(cpu, kCursor);
  const u32 view = data + (Names ? records_grid::name_view : records_grid::fighter_view);
  const u32 row = mode_step<self, Names, KF0, KN0>(cpu, rt::read8(cpu, view + 1), cursor & 0xFF);
  const u32 column = mode_step<self, Names, KF1, KN1>(cpu, rt::read8(cpu, view), cursor >> 8);
  call_from<self, at::mnDiagram_CreatePopup, K>(cpu, {row & 0xFF, column & 0xFF, Names ? 1u : 0u});
}

void open_popup(Cpu& cpu, u32 data) {
  rt::Regs& r = cpu.regs;
  sound<self, 0>(cpu, interface_sound::kAccept);
  // The grid's input proc is swapped for the popup's on the same GObj, held in r24, so the grid
  // takes no input while the popup is open. mnDiagram_PopupInputProc makes the reverse swap.
  call_from<self, at::TUL_GObjProc_RemoveProc>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
  stamp_run_phase(cpu, call_from<self, at::TUL_GObj_SetupProc>(cpu, {r.gpr[24], at::mnDiagram_PopupInputProc, 0}));
  if (rt::read8(cpu, data + records_grid::mode) != 0)
    create_popup<true, 0, 0, 0, 1, 0>(cpu, data);
  else
    create_popup<false, 0, 0, 1, 0, 1>(cpu, data);
}

void leave_grid(Cpu& cpu, u32 data) {
  sound<self, 1>(cpu, interface_sound::kBack);
  rt::write8(cpu, kConfirmed, 0);
  // The view is saved before the menu change, so the mode and scroll positions are kept in the
  // rules. The cursor position isn't among the saved bytes.
  save_view<0>(cpu, data);
  call_from<self, at::mn_80229894>(cpu, {kBackMenu, 0, 3});
}

void switch_screen(Cpu& cpu, u32 data, u32 buttons) {
  sound<self, 2>(cpu, interface_sound::kAccept);
  save_view<5>(cpu, data);
  call_from<self, at::TUL_GObjFree>(cpu, {cpu.regs.gpr[24]});
  // L is tested first, so it decides when L and R arrive together.
  if (buttons & menu_input::kL)
    call_from<self, at::mnDiagram3_Init>(cpu, {0});
  else
    call_from<self, at::mnDiagram2_Init>(cpu);
}

template <u32 K>
void refresh_grid(Cpu& cpu, u32 view) {
  const u32 v = rt::read16(cpu, view);
  call_from<self, at::mnDiagram_RefreshGrid, K>(cpu, {screen_gobj(cpu), v & 0xFF, v >> 8});
}

void toggle_mode(Cpu& cpu, u32 data) {
  // Names mode can't be entered with no names saved. The check also runs when going from names
  // back to fighters.
  if (call_from<self, at::GetNameCount, 0>(cpu) == 0) {
    sound<self, 3>(cpu, interface_sound::kRefused);
    return;
  }
  sound<self, 4>(cpu, interface_sound::kAccept);
  const bool names = rt::read8(cpu, data + records_grid::mode) == 0;
  rt::write8(cpu, data + records_grid::mode, names ? 1 : 0);
  const u32 count = names ? call_from<self, at::GetNameCount, 1>(cpu) : unlocked_fighter_count<self, 2>(cpu);
  const u32 view = data + (names ? records_grid::name_view : records_grid::fighter_view);
  const u32 h = rt::read16(cpu, kCursor);
  // The new list may be shorter, so the cursor is pulled back to its last entry: with 4 entries,
  // row 8 becomes 3 and the column byte stays as it is.
  if (i32(h & 0xFF) >= i32(count)) rt::write16(cpu, kCursor, u16((h & 0xFF00) | ((count - 1) & 0xFF)));
  const u32 g = rt::read16(cpu, kCursor);
  // The same limit for the column, worked out in place: with 4 entries and row 3, 0x0403 - 0x100
  // gives 0x0303. The cursor is read again first to pick up a changed row.
  if (i32(g >> 8) >= i32(count)) rt::write16(cpu, kCursor, u16(((count << 8) | (g & 0xFF)) - 0x100));
  call_from<self, at::mnDiagram_UpdateScrollArrowVisibility>(cpu, {screen_gobj(cpu), count});
  refresh_grid<0>(cpu, view);
}

// Only the first of up, down, left and right acts: a cursor step within
// the visible part, else a scroll of the view by one valid position.
template <bool Names>
void move(Cpu& cpu, u32 data, u32 buttons, i32 count) {
  using List = DisplayOrder<Names>;
  const u32 view = data + (Names ? records_grid::name_view : records_grid::fighter_view);
  const u32 h = rt::read16(cpu, kCursor);
  const i32 row = i32(h & 0xFF), column = i32(h >> 8);
  const u32 first_row = rt::read8(cpu, view + 1), first_column = rt::read8(cpu, view);
  if (buttons & menu_input::kUp) {
    if (row != 0 && row - 1 < count) {
      sound<self, 5>(cpu, interface_sound::kStep);
      rt::write16(cpu, kCursor, u16((h & 0xFF00) | u32(row - 1)));
    } else if (count > i32(kVisibleRows)) {
      // An unchanged result means that no valid position lies before this one. The press is then
      // dropped without a sound or a redraw.
      const u32 n = previous_position<self, Names, 4, 2>(cpu, first_row);
      if (n == first_row) return;
      sound<self, 6>(cpu, interface_sound::kStep);
      // Only the row byte of the view is replaced; the column byte is read again and kept.
      rt::write16(cpu, view, u16((rt::read16(cpu, view) & 0xFF00) | n));
      refresh_grid<1>(cpu, view);
    }
  } else if (buttons & menu_input::kDown) {
    // Row 9 is the last one on screen. From there, or at the end of the list, down can only
    // scroll, and that needs more than ten entries.
    if (row < 9 && row + 1 < count) {
      sound<self, 7>(cpu, interface_sound::kStep);
      rt::write16(cpu, kCursor, u16((h & 0xFF00) | u32(row + 1)));
    } else if (count > i32(kVisibleRows)) {
      const u32 n = next_position<self, Names, 5, 3>(cpu, first_row);
      if (n == first_row) return;
      // Scrolling stops when the last visible row already shows the last valid entry. With all
      // positions valid and a first row of 2, rows 2 to 11 are on screen, and position 12 has to
      // exist for the view to move.
      if ((mode_step<self, Names, 6, 4>(cpu, first_row, kVisibleRows) & 0xFF) == List::positions) return;
      sound<self, 8>(cpu, interface_sound::kStep);
      rt::write16(cpu, view, u16((rt::read16(cpu, view) & 0xFF00) | n));
      refresh_grid<2>(cpu, view);
    }
  } else if (buttons & menu_input::kLeft) {
    if (column != 0 && column - 1 < count) {
      sound<self, 9>(cpu, interface_sound::kStep);
      rt::write16(cpu, kCursor, u16((u32(column - 1) << 8) | (h & 0xFF)));
    } else if (count > i32(kVisibleColumns)) {
      const u32 n = previous_position<self, Names, 7, 5>(cpu, first_column);
      if (n == first_column) return;
      sound<self, 10>(cpu, interface_sound::kStep);
      rt::write16(cpu, view, u16((n << 8) | (rt::read16(cpu, view) & 0xFF)));
      refresh_grid<3>(cpu, view);
    }
  } else if (buttons & menu_input::kRight) {
    // The column counterpart of the down case: column 6 is the last visible one, and beyond it the
    // view moves only if a valid entry lies seven steps past its first column.
    if (column < 6 && column + 1 < count) {
      sound<self, 11>(cpu, interface_sound::kStep);
      rt::write16(cpu, kCursor, u16((u32(column + 1) << 8) | (h & 0xFF)));
    } else if (count > i32(kVisibleColumns)) {
      const u32 n = next_position<self, Names, 8, 6>(cpu, first_column);
      if (n == first_column) return;
      if ((mode_step<self, Names, 9, 7>(cpu, first_column, kVisibleColumns) & 0xFF) == List::positions) return;
      sound<self, 12>(cpu, interface_sound::kStep);
      rt::write16(cpu, view, u16((n << 8) | (rt::read16(cpu, view) & 0xFF)));
      refresh_grid<4>(cpu, view);
    }
  }
}

// The entry count is taken also when no direction is pressed.
void move_in_mode(Cpu& cpu, u32 data, u32 buttons) {
  if (rt::read8(cpu, data + records_grid::mode) != 0)
    move<true>(cpu, data, buttons, i32(call_from<self, at::GetNameCount, 2>(cpu)));
  else
    // same guest site: both modes run one stretch of guest code
    move<false>(cpu, data, buttons, i32(unlocked_fighter_count<self, 3>(cpu)));
}

// The first matching button group acts, in this order.
void act_on(Cpu& cpu, u32 data, u32 buttons) {
  // One group is handled per frame, so confirm pressed together with a direction opens the popup
  // and leaves the cursor where it is.
  if (buttons & menu_input::kConfirm)
    open_popup(cpu, data);
  else if (buttons & menu_input::kBack)
    leave_grid(cpu, data);
  else if (buttons & kEventScreens)
    switch_screen(cpu, data, buttons);
  else if (buttons & kEventToggle)
    toggle_mode(cpu, data);
  else
    move_in_mode(cpu, data, buttons);
}

}  // namespace

void mnDiagram_PopupInputProc(Cpu& cpu) {
  constexpr u32 popup_self = at::mnDiagram_PopupInputProc;
  const u32 input = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 data = screen_data(cpu);
  const u32 buttons = call_from<popup_self, at::mn_80229624>(cpu, {menu_input::kAllPorts});
  // The buttons are published to the menu state on each run, before the test for back, so they are
  // stored even when the popup stays open.
  rt::write32(cpu, kEvents, 0);
  rt::write32(cpu, kEvents + 4, buttons);
  if (!(buttons & menu_input::kBack)) return;
  sound<popup_self, 0>(cpu, interface_sound::kBack);
  call_from<popup_self, at::TUL_GObjProc_RemoveProc>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
  // Input goes back to the grid on the same GObj before the popup is freed. The popup's pointer in
  // the record is then zeroed so that it doesn't outlive the GObj.
  stamp_run_phase(cpu, call_from<popup_self, at::TUL_GObj_SetupProc>(cpu, {input, at::mnDiagram_InputProc, 0}));
  call_from<popup_self, at::TUL_GObjFree>(cpu, {rt::read32(cpu, data + records_grid::popup_gobj)});
  rt::write32(cpu, data + records_grid::popup_gobj, 0);
}

// r24 the input GObj, r28 the frame's buttons, r30 the fighter order, r31
// the screen record.
void mnDiagram_InputProc(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  SavedFrame frame{r.lr, kFrame, kFirstSaved, kSavedAt};
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      frame = enter_saved_frame(cpu, kFrame, kFirstSaved, kSavedAt);
      // The action helpers take the input GObj from r24 and not from a parameter, so this has to
      // be set before act_on runs.
      r.gpr[24] = r.gpr[3];
      r.gpr[30] = at::mnDiagram_FighterDisplayOrder;
      r.gpr[31] = screen_data(cpu);
      pc = call_blocks::call_then<self, at::mn_80229624>(cpu, {menu_input::kAllPorts});
    } else if (pc == call_blocks::after<self, at::mn_80229624>(cpu)) {
      r.gpr[28] = r.gpr[3];
      rt::write32(cpu, kEvents + 4, r.gpr[28]);
      rt::write32(cpu, kEvents, 0);
      // switch_screen may free the input GObj in here, so nothing after this call uses r24; only
      // the saved registers are restored.
      act_on(cpu, r.gpr[31], r.gpr[28]);
      leave_saved_frame(cpu, frame);
      return;
    } else {
      no_block("mnDiagram_InputProc", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_mn_mndiagram

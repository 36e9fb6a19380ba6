// The setup menu's option rows 0 and 3 to 5 and the confirm row below
// them: values stepped with wrap-around inside the limits of the variant's
// column, the row-3 bound on the human entrants, and the confirm row's
// entrant generation, rules menu and way back.
#include "game/tu/vantor__gm__gmtou_0/option_step.h"
#include "game/tu/vantor__gm__gmtou_0/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {

namespace {

constexpr u32 kMainMenuMode = 1;
constexpr u32 kConfirmRow = 6;
constexpr u32 kRulesChoice = 7;
constexpr u32 kLastRow = 5;
constexpr u32 kLastAlternateRow = 4;

// The first later row to the last, each at its minimum; row 0's A.
void reset_later_rows(Cpu& cpu, u32 td) {
  // Starts at the current state, so the caller must already have moved on from row 0; from state 1
  // it sets rows 1 to 5.
  for (u32 r = state_of(cpu, td); i32(r) <= i32(kLastRow); ++r) set_option(cpu, td, r, row_minimum(cpu, td, r));
}

// Row 2's value indexes a byte table. The result is the upper limit of row 3 outside the alternate
// variant.
i32 entrant_count_of_layout(Cpu& cpu, u32 td) {
  return i32(rt::read8(cpu, at::lbl_803D9D20 + tou_tables::entrant_count + u32(option(cpu, td, 2))));
}

}  // namespace

void fn_801937C4(Cpu& cpu) {
  const u32 td = cpu.regs.gpr[3], repeat = cpu.regs.gpr[4], pressed = cpu.regs.gpr[5];
  rt::Frame frame = open_frame_of(cpu, at::fn_801937C4);
  option_direction_step(cpu, td, repeat, OptionSoundSites{0, 1});
  // The final argument is the first site number: the three groups listed here take 0 to 2, so the
  // call at the end starts at 3.
  if (repeat != 0) refresh_lists(cpu, repeat, pressed, {0, 2}, {3}, 0);
  if (pressed & button::a) {
    sound(cpu, interface_sound::kAccept, 2);
    set_state(cpu, td, state_of(cpu, td) + 1);
    reset_later_rows(cpu, td);
    // This follows the reset, which would otherwise overwrite it: row 1 starts at the count from
    // fn_8018F808, but not below 2, so 1 gives 2 and 4 gives 4.
    if (!alternate(cpu, td)) {
      const u32 s = state_of(cpu, td);
      const i32 controllers = i32(call_at_site(cpu, at::fn_8018F808, 0));
      set_option(cpu, td, s, controllers < 2 ? 2 : i32(call_at_site(cpu, at::fn_8018F808, 1)));
    }
  } else if (pressed & button::b) {
    sound(cpu, interface_sound::kBack, 3);
    call_at_site(cpu, at::gm_ChangeGameModeAfterCurrentScene, kSole, {kMainMenuMode});
    call_at_site(cpu, at::gm_801A4B60, kSole);
  }
  if (pressed != 0) refresh_lists(cpu, repeat, pressed, {0, 2}, {3}, 3);
}

void fn_80194658(Cpu& cpu) {
  const u32 td = cpu.regs.gpr[3], repeat = cpu.regs.gpr[4], pressed = cpu.regs.gpr[5];
  rt::Frame frame = open_frame_of(cpu, at::fn_80194658);
  const u32 s = state_of(cpu, td);
  // Read from row s but compared with row 3 further down, so this handler belongs to state 3.
  const i32 old = option(cpu, td, s);
  bool right_side = false;
  // With lbl_804D665C at 1 or less the row is a switch: either direction turns 0 into 1 and
  // another value into 0.
  const bool toggles = !alternate(cpu, td) && i32(rt::read32(cpu, at::lbl_804D665C)) <= 1;
  if (toggles && (repeat & (button::left | button::right))) {
    right_side = !(repeat & button::left);
    set_option(cpu, td, s, old == 0 ? 1 : 0);
  } else if (repeat & button::left) {
    // At the minimum a step left wraps to the top. In the alternate variant that is the row
    // maximum, which the bound below then cuts to what rows 1 and 2 allow.
    if (old > row_minimum(cpu, td, s))
      set_option(cpu, td, s, old - 1);
    else
      set_option(cpu, td, s, alternate(cpu, td) ? row_maximum(cpu, td, s) : entrant_count_of_layout(cpu, td));
  } else if (repeat & button::right) {
    right_side = true;
    if (old < row_maximum(cpu, td, s)) {
      set_option(cpu, td, s, old + 1);
      // Tested here because the bound below would hold the value at the limit instead of wrapping
      // it. With row 1 at 8 and row 2 at 4 the limits are 3 and 4, so a step from 3 to 4 goes to
      // 1.
      if (alternate(cpu, td) &&
          (option(cpu, td, 3) > option(cpu, td, 2) - 1 || option(cpu, td, 3) > option(cpu, td, 1) - option(cpu, td, 2)))
        set_option(cpu, td, s, 1);
    } else {
      set_option(cpu, td, s,
                 alternate(cpu, td) ? 1 : i32(rt::read8(cpu, at::lbl_803D9F80 + setup_tables::minimum + 2 * s)));
    }
  }
  // Rows 1 and 2 may have changed since row 3 was set: the bound holds on every frame.
  if (alternate(cpu, td)) {
    // Two cuts in turn leave the smaller limit: rows 1 and 2 at 10 and 8 allow 7 and then 2, so 7
    // becomes 2.
    if (option(cpu, td, 3) > option(cpu, td, 2) - 1) set_option(cpu, td, 3, option(cpu, td, 2) - 1);
    if (option(cpu, td, 3) > option(cpu, td, 1) - option(cpu, td, 2))
      set_option(cpu, td, 3, option(cpu, td, 1) - option(cpu, td, 2));
  } else if (option(cpu, td, 3) > entrant_count_of_layout(cpu, td)) {
    // Passing the layout's entrant count wraps to 0: with a count of 4, a 5 becomes 0.
    set_option(cpu, td, s, 0);
  }
  // Compared after the bound, so a step that ends on the old value makes no sound and starts no
  // arrow flash.
  if (option(cpu, td, 3) != old) {
    sound(cpu, interface_sound::kStep, 0);
    set_setup_byte(cpu, right_side ? setup_scene::right_arrow : setup_scene::left_arrow, kArrowFlash);
  }
  if (repeat != 0) refresh_lists(cpu, repeat, pressed, {0, 2}, {3, 1}, 0);
  if (pressed & button::a) {
    sound(cpu, interface_sound::kAccept, 1);
    set_state(cpu, td, state_of(cpu, td) + 1);
  } else if (pressed & button::b) {
    sound(cpu, interface_sound::kBack, 2);
    set_state(cpu, td, state_of(cpu, td) - 1);
  }
  if (pressed != 0) refresh_lists(cpu, repeat, pressed, {0, 2}, {3, 1}, 4);
}

void fn_801949B4(Cpu& cpu) {
  const u32 td = cpu.regs.gpr[3], repeat = cpu.regs.gpr[4], pressed = cpu.regs.gpr[5];
  rt::Frame frame = open_frame_of(cpu, at::fn_801949B4);
  option_direction_step(cpu, td, repeat, OptionSoundSites{0, 1});
  if (repeat != 0) refresh_lists(cpu, repeat, pressed, {0, 2, 1}, {3}, 0);
  if (pressed & button::a) {
    sound(cpu, interface_sound::kAccept, 2);
    // The alternate variant goes from row 4 straight to the confirm row, state 6, since its row 5
    // handler returns at once.
    set_state(cpu, td, alternate(cpu, td) ? kConfirmRow : state_of(cpu, td) + 1);
  } else if (pressed & button::b) {
    sound(cpu, interface_sound::kBack, 3);
    set_state(cpu, td, state_of(cpu, td) - 1);
  }
  if (pressed != 0) refresh_lists(cpu, repeat, pressed, {0, 2, 1}, {3}, 4);
}

void fn_80194BC4(Cpu& cpu) {
  const u32 td = cpu.regs.gpr[3], repeat = cpu.regs.gpr[4], pressed = cpu.regs.gpr[5];
  rt::Frame frame = open_frame_of(cpu, at::fn_80194BC4);
  // The alternate variant has no row 5.
  if (alternate(cpu, td)) return;
  option_direction_step(cpu, td, repeat, OptionSoundSites{0, 1});
  if (repeat != 0) refresh_lists(cpu, repeat, pressed, {0}, {3}, 0);
  if (pressed & button::a) {
    sound(cpu, interface_sound::kAccept, 2);
    set_state(cpu, td, state_of(cpu, td) + 1);
  } else if (pressed & button::b) {
    sound(cpu, interface_sound::kBack, 3);
    set_state(cpu, td, state_of(cpu, td) - 1);
  }
  if (pressed != 0) refresh_lists(cpu, repeat, pressed, {0}, {3}, 2);
}

void fn_80194D84(Cpu& cpu) {
  const u32 td = cpu.regs.gpr[3], repeat = cpu.regs.gpr[4], pressed = cpu.regs.gpr[5];
  rt::Frame frame = open_frame_of(cpu, at::fn_80194D84);
  const i32 s = i32(state_of(cpu, td));
  if (repeat & button::left) {
    // The choices are states 6 to 8 and do not wrap: left works from 7 and 8, right from 6 and 7.
    if (s >= i32(kRulesChoice)) {
      sound(cpu, interface_sound::kStep, 0);
      set_state(cpu, td, u32(s - 1));
    }
  } else if (repeat & button::right) {
    if (s <= i32(kRulesChoice)) {
      sound(cpu, interface_sound::kStep, 1);
      set_state(cpu, td, u32(s + 1));
    }
  }
  if (repeat != 0) refresh_lists(cpu, repeat, pressed, {0}, {}, 0);
  if (pressed & button::a_or_start) {
    sound(cpu, interface_sound::kAccept, 2);
    call_at_site(cpu, at::fn_8018EC7C, kSole);
    // Read again because a direction on the same frame may have changed the choice.
    const u32 now = state_of(cpu, td);
    if (now == kRulesChoice) {
      rt::write32(cpu, tou_data(cpu) + tou::data::w20, 1);
      call_at_site(cpu, at::TUL_SisLib_803A5E70, kSole);
      call_at_site(cpu, at::mn_8022F138, 0, {0x19, 0x1C});
      call_at_site(cpu, at::mn_8022F138, 1, {0x12, 0x15});
      call_at_site(cpu, at::mn_802317E4, kSole, {rt::read32(cpu, at::lbl_804D6648), alternate(cpu, td) ? 1u : 0u});
      return;
    }
    // State 6 starts the generation call; what remains is state 8, which leads back to row 0.
    if (now == kConfirmRow)
      call_at_site(cpu, at::fn_80192938, kSole);
    else
      set_state(cpu, td, 0);
  } else if (pressed & button::b) {
    sound(cpu, interface_sound::kBack, 3);
    // B returns to the last row the variant has, 4 in the alternate one and 5 otherwise.
    set_state(cpu, td, alternate(cpu, td) ? kLastAlternateRow : kLastRow);
  }
  if (pressed != 0) refresh_lists(cpu, repeat, pressed, {0}, {}, 1);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0

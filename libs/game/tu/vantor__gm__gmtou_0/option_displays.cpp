// The option rows' display updaters: each row's frame and texts, its value
// arrows, its cursor and the confirm row's three choices, shown, hidden and
// animated from the setup state every frame.
#include <utility>

#include "game/tu/vantor__gm__gmtou_0/ports.h"
#include "game/tu/vantor__gm__gmtou_0/setup_steps.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {

namespace {

constexpr u32 kNameGridState = 15;
constexpr u32 kLastRow = 5;
constexpr u32 kConfirmRow = 6;
constexpr u32 kLineFromRow = 3;
// The highlight loops over frames 10 to 19; a counter that starts lower first runs up through the
// frames before 10.
constexpr u32 kHighlightFirst = 10, kHighlightEnd = 20;
constexpr u32 kCursorEnd = 101;
constexpr u32 kConfirmEnd = 20;

void set_row_texts_hidden(Cpu& cpu, u32 td, u32 r, bool hidden) {
  // The text fields are 4 bytes apart, so row 5 uses those 20 bytes past the first.
  set_text_hidden(cpu, td, tou::data::row_label_texts + 4 * r, hidden);
  set_text_hidden(cpu, td, tou::data::row_value_texts + 4 * r, hidden);
}

void set_list_texts_hidden(Cpu& cpu, u32 td, bool hidden) {
  for (const u32 field :
       {setup_text::list_humans, setup_text::list_computers, setup_text::selected_human, setup_text::selected_computer})
    set_text_hidden(cpu, td, field, hidden);
}

}  // namespace

// While the options are open the state is the number of the active row, so s is compared with r:
// below r the row is not reached yet, above r it is passed. Row 0's element also handles the
// entrant list's texts, which belong to no option row.
void fn_801913BC(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_801913BC);
  const u32 joint = element_joint(cpu, gobj);
  const u32 td = tou_data(cpu);
  const u32 r = call_at_site(cpu, at::fn_8018F62C, kSole, {gobj});
  const i32 s = i32(state_of(cpu, td));
  if (s >= i32(kGenerationState)) {
    hide(cpu, joint, 0);
    set_row_texts_hidden(cpu, td, r, true);
    if (r == 0) {
      // Generation leaves the list's texts as they were.
      if (s >= i32(kListState)) {
        set_list_texts_hidden(cpu, td, false);
        // Set on each update in these states, so the name grid's text follows the state: visible
        // in 15, hidden otherwise.
        set_text_hidden(cpu, td, setup_text::name_grid, s != i32(kNameGridState));
      }
      set_text_hidden(cpu, td, tou::data::text_4e4, true);
      set_text_hidden(cpu, td, tou::data::text_4e0, true);
    }
    return;
  }
  show(cpu, joint);
  if (r == 0) {
    set_text_hidden(cpu, td, setup_text::name_grid, true);
    set_list_texts_hidden(cpu, td, true);
    set_text_hidden(cpu, td, tou::data::text_4e0, false);
  }
  if (s < i32(r)) {
    set_row_texts_hidden(cpu, td, r, true);
  } else if (r == kLastRow && alternate(cpu, td)) {
    set_row_texts_hidden(cpu, td, r, true);
    hide(cpu, joint, 1);
  } else {
    set_row_texts_hidden(cpu, td, r, false);
  }
  // Does not depend on r, so whichever row runs last leaves the same result: shown from row 3 on,
  // outside the alternate variant.
  set_text_hidden(cpu, td, tou::data::text_4e4, !(s >= i32(kLineFromRow) && !alternate(cpu, td)));
  if (s == i32(r)) {
    const u32 counter = at::lbl_804799B8 + setup_scene::row_highlight + r;
    // Wrapped before use and stepped after it: 19 plays and stores 20, which the next update turns
    // into 10. The counter moves while its row is active, so a row resumes where it stopped.
    if (rt::read8(cpu, counter) >= kHighlightEnd) rt::write8(cpu, counter, kHighlightFirst);
    const u32 c = rt::read8(cpu, counter);
    play(cpu, joint, f64(c), 0);
    rt::write8(cpu, counter, u8(c + 1));
  } else if (s < i32(r)) {
    hide(cpu, joint, 2);
  } else {
    play(cpu, joint, 0.0, 1);
  }
}

void fn_80191240(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_80191240);
  const u32 joint = element_joint(cpu, gobj);
  const u32 td = tou_data(cpu);
  const u32 r = call_at_site(cpu, at::fn_8018F62C, kSole, {gobj});
  const i32 s = i32(state_of(cpu, td));
  if (s >= i32(kGenerationState)) {
    hide(cpu, joint, 0);
    return;
  }
  show(cpu, joint);
  if (s == i32(r)) {
    // A step lights its arrow for as many frames as the input set.
    u32 site = 0;
    // Below, left is the number of frames remaining, not a direction: a timer of 3 plays frame 1
    // on three updates and frame 0 from the fourth. The two arrows use sites 0 to 3, and the
    // resting row uses 4.
    for (const auto& [child, timer] :
         {std::pair{0u, setup_scene::left_arrow}, std::pair{1u, setup_scene::right_arrow}}) {
      const u32 arrow = nth_child(cpu, joint, child);
      const u32 left = setup_byte(cpu, timer);
      if (left != 0) {
        play(cpu, arrow, 1.0, site);
        set_setup_byte(cpu, timer, left - 1);
      } else {
        play(cpu, arrow, 0.0, site + 1);
      }
      site += 2;
    }
    return;
  }
  if (s < i32(r)) {
    hide(cpu, joint, 1);
    return;
  }
  if (r == kLastRow && alternate(cpu, td)) hide(cpu, joint, 2);
  play(cpu, joint, 0.0, 4);
}

void fn_80191678(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_80191678);
  const u32 joint = element_joint(cpu, gobj);
  const u32 td = tou_data(cpu);
  const u32 r = call_at_site(cpu, at::fn_8018F62C, kSole, {gobj});
  const i32 s = i32(state_of(cpu, td));
  if (s >= i32(kGenerationState)) {
    hide(cpu, joint, 0);
    return;
  }
  show(cpu, joint);
  // The cursor shows on the active row alone, and returning here also keeps the other rows'
  // counters still.
  if (s != i32(r)) {
    hide(cpu, joint, 1);
    return;
  }
  const u32 counter = at::lbl_804799B8 + setup_scene::row_cursor + r;
  // Frames 0 to 100 loop: 100 stores 101, which wraps to 0 on the next update.
  if (rt::read8(cpu, counter) >= kCursorEnd) rt::write8(cpu, counter, 0);
  const u32 c = rt::read8(cpu, counter);
  play(cpu, joint, f64(c));
  rt::write8(cpu, counter, u8(c + 1));
}

void fn_8019175C(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_8019175C);
  const u32 joint = element_joint(cpu, gobj);
  const u32 td = tou_data(cpu);
  const i32 s = i32(state_of(cpu, td));
  if (s >= i32(kGenerationState)) {
    hide(cpu, joint, 0);
    return;
  }
  show(cpu, joint);
  // Generate the entrants, open the rules menu, back to row 0.
  const u32 choices[3] = {nth_child(cpu, joint, 3), nth_child(cpu, joint, 4), nth_child(cpu, joint, 0)};
  if (s <= i32(kLastRow)) {
    hide(cpu, joint, 1);
    return;
  }
  const u32 counter = at::lbl_804799B8 + setup_scene::confirm_highlight;
  // One counter serves the three choices, so a move to another choice carries the highlight on
  // from the same frame.
  if (rt::read8(cpu, counter) >= kConfirmEnd) rt::write8(cpu, counter, 0);
  // States 6, 7 and 8 pick choices 0, 1 and 2, so the order of that array must match the states.
  for (u32 i = 0; i < 3; ++i) {
    if (s == i32(kConfirmRow + i))
      play(cpu, choices[i], f64(rt::read8(cpu, counter)), 2 * i);
    else
      play(cpu, choices[i], 0.0, 2 * i + 1);
  }
  // Stepped once after the loop; inside it the highlight would run three times as fast.
  rt::write8(cpu, counter, u8(rt::read8(cpu, counter) + 1));
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0

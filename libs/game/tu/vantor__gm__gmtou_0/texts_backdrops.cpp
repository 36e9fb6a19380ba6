// The setup texts rebuilt on request, by group (heading, computer count,
// row label and value, saved-name grid, selected entrant, entrant list),
// and the two backdrop processes, the second of which ends the step from
// entrant generation to the entrant list.
#include <bit>

#include "game/tu/vantor__gm__gmtou_0/ports.h"
#include "game/tu/vantor__gm__gmtou_0/setup_steps.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {

namespace {

constexpr u32 kConfirmRow = 6, kLastConfirmState = 8;
constexpr u32 kComputerCountMessage = 176;
constexpr u32 kBackdropEnd = 801;
constexpr u32 kGridCells = 36, kGridColumns = 4;
constexpr u32 kWindowRows = 12;
constexpr u32 kSavedNameSelector = 255;

void set_message(Cpu& cpu, u32 text, u32 message, u32 site) {
  call_at_site(cpu, at::TUL_SisLib_803A6368, site, {text, message});
}

u32 table_half(Cpu& cpu, u32 offset) { return rt::read16(cpu, at::lbl_803D9F80 + offset); }

// In the non-alternate variant six values of row 2 have messages of their own: 16 and 17 give 241
// and 242, 21 and 22 give 243 and 244, 30 and 31 give 245 and 246. Other values of that row add
// the base to the layout's entrant count, not to its index.
u32 value_message(Cpu& cpu, u32 t, u32 p) {
  if (p == 2 && !alternate(cpu, t)) {
    const u32 n = rt::read32(cpu, option_at(t, 2));
    if (n == 16 || n == 17) return n + 225;
    if (n == 21 || n == 22) return n + 222;
    if (n == 30 || n == 31) return n + 215;
    return table_half(cpu, setup_tables::value_bases + 4) +
           rt::read8(cpu, at::lbl_803D9D20 + tou_tables::entrant_count + n);
  }
  return table_half(cpu, setup_tables::value_bases + 2 * p) + rt::read32(cpu, option_at(t, p));
}

// An entrant's label, added twice at one place with its fields read anew.
void add_label_twice(Cpu& cpu, u32 e, u32 human_slot, f64 x, f64 y, u32 first) {
  // Uses sites `first` and `first` + 1, so each caller needs two free numbers: the selected
  // entrant takes 1 and 2, the list 3 and 4.
  for (u32 n = 0; n < 2; ++n)
    call_with(cpu, at::fn_8018ECA8, first + n,
              {rt::read16(cpu, e + tou::entrant::name_id), rt::read8(cpu, e + tou::entrant::slot_type), human_slot,
               human_slot + 1},
              {x, y});
}

void clear_text(Cpu& cpu, u32 t, u32 field, u32 site) {
  call_at_site(cpu, at::TUL_SisLib_803A7664, site, {rt::read32(cpu, t + field)});
}

}  // namespace

// The row comes from the current state, so a caller picks it by storing the state first, as
// rebuild_screen does for pages 0 to 6. States 6 to 8 leave early for groups other than the
// heading; states from 9 up pass that check, which lets the grid, selected entrant and list be
// rebuilt.
void fn_80190ABC(Cpu& cpu) {
  const u32 group = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 t = tou_data(cpu);
  const i32 s = i32(state_of(cpu, t));
  u32 p = u32(s);
  if (s >= i32(kConfirmRow)) {
    // On the confirm row only the heading changes.
    if (group != text_group::heading && s <= i32(kLastConfirmState)) return;
    // The heading table has seven rows of 4 bytes, so 6 is its last index; an unclamped state 12
    // would read at 0x30, inside the label table.
    p = kConfirmRow;
  }
  const u32 v = alternate(cpu, t) ? 1 : 0;
  switch (group) {
    case text_group::heading:
      set_message(cpu, rt::read32(cpu, t + tou::data::text_4e0),
                  table_half(cpu, setup_tables::heading_messages + 4 * p + 2 * v), 0);
      break;
    case text_group::computer_count:
      // With 16 entrants in the layout and 4 in option row 3 the message is 16 - 4 + 176 = 188.
      set_message(cpu, rt::read32(cpu, t + tou::data::text_4e4),
                  rt::read8(cpu, at::lbl_803D9D20 + tou_tables::entrant_count + rt::read32(cpu, option_at(t, 2))) -
                      rt::read32(cpu, option_at(t, 3)) + kComputerCountMessage,
                  1);
      break;
    case text_group::row_label:
      set_message(cpu, rt::read32(cpu, t + tou::data::row_label_texts + 4 * p),
                  table_half(cpu, setup_tables::label_messages + 4 * p + 2 * v), 2);
      break;
    case text_group::row_value: {
      const u32 message = value_message(cpu, t, p);
      set_message(cpu, rt::read32(cpu, t + tou::data::row_value_texts + 4 * p), message, 3);
      break;
    }
    case text_group::name_grid:
      clear_text(cpu, t, setup_text::name_grid, 0);
      for (u32 c = 0; c < kGridCells; ++c) {
        // The grid scrolls by whole rows of four names: with grid_top 2, cell 5 shows name 5 + 4 *
        // 2 = 13 at x = 686, y = 456.
        const u32 top = setup_byte(cpu, setup_scene::grid_top);
        const f64 x = ppc::fmadds(149.0, f64(c % kGridColumns), 537.0);
        const f64 y = ppc::fmadds(47.0, f64(c / kGridColumns), 409.0);
        call_with(cpu, at::fn_8018ECA8, 0, {c + kGridColumns * top, kSavedNameSelector, 0, 0}, {x, y});
      }
      break;
    case text_group::selected:
      clear_text(cpu, t, setup_text::selected_human, 1);
      clear_text(cpu, t, setup_text::selected_computer, 2);
      // 3, and the 4 derived from it, are the k of texts + 4k for the two texts just cleared; the
      // list passes 1 and 2 the same way.
      add_label_twice(cpu, selected_entrant(cpu, t), 3, 514.0, 87.0, 1);
      break;
    case text_group::list:
      clear_text(cpu, t, setup_text::list_humans, 3);
      clear_text(cpu, t, setup_text::list_computers, 4);
      for (u32 i = 0; i < kWindowRows; ++i) {
        const u32 e = setup_byte(cpu, setup_scene::list_top) + i;
        // list_bottom is inclusive: list_top 3 and list_bottom 9 fill rows 0 to 6 and leave the
        // last five blank.
        if (e > setup_byte(cpu, setup_scene::list_bottom)) continue;
        // The bit pattern is 48.6 in single precision, which a double literal would not match
        // exactly; row 2 lands near 280.2.
        const f64 y = ppc::fmadds(std::bit_cast<f32>(0x42426666u), f64(i), 183.0);
        add_label_twice(cpu, entrant_at(t, e), 1, 143.0, y, 3);
      }
      break;
    default: break;
  }
}

void fn_801910E0(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 joint = element_joint(cpu, gobj);
  const u32 counter = at::lbl_804799B8 + setup_scene::backdrop_frame;
  u32 n = rt::read16(cpu, counter);
  if (n >= kBackdropEnd) {
    // The stored counter must be reset as well as n, because the increment below reads it again.
    rt::write16(cpu, counter, 0);
    n = 0;
  }
  play(cpu, joint, f64(n));
  rt::write16(cpu, counter, u16(rt::read16(cpu, counter) + 1));
}

// Frames 0-39 once, 10-39 while the option rows are shown, on through 49
// after generation (where the list's texts appear and the state becomes
// the list's), then 50-78 while the list is shown.
void fn_80191154(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 t = tou_data(cpu);
  const u32 joint = element_joint(cpu, gobj);
  const i32 s = i32(state_of(cpu, t));
  constexpr u32 counter = setup_scene::second_backdrop_frame;
  if (s < i32(kGenerationState)) {
    if (setup_byte(cpu, counter) >= 40) set_setup_byte(cpu, counter, 10);
  } else {
    // The counter arrives from 40 or below and rises by one per call, so it meets 49 once; later
    // loops restart at 50. The refreshes run while the state is 9, already past the early return
    // in fn_80190ABC.
    if (setup_byte(cpu, counter) == 49) {
      refresh(cpu, text_group::list, 0);
      refresh(cpu, text_group::selected, 1);
      set_state(cpu, t, kListState);
    }
    if (setup_byte(cpu, counter) >= 79) set_setup_byte(cpu, counter, 50);
  }
  play(cpu, joint, f64(setup_byte(cpu, counter)));
  set_setup_byte(cpu, counter, setup_byte(cpu, counter) + 1);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0

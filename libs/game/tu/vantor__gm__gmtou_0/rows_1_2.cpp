// Option rows 1 and 2 of the setup menu, whose values depend on each other
// and on the connected controllers: players per match and bracket layout
// in the bracket tournament (the layout kept inside the group of its
// players per match, the bracket preview rebuilt), entrant count and
// players per match in the alternate variant.
#include "game/block.h"
#include "game/tu/vantor__gm__gmtou_0/option_step.h"
#include "game/tu/vantor__gm__gmtou_0/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {

namespace {

constexpr u32 kFrameSize = 56;
constexpr u32 kFirstSaved = 25;
constexpr u32 kSavedAt = 0x1C;
constexpr u32 kRow1 = 1, kRow2 = 2, kRow3 = 3;

// Both handlers read the variant from its home, not through r3.
bool alternate_now(Cpu& cpu) { return rt::read32(cpu, at::gm_804771C4 + tou::data::kind) != 0; }

u32 players_per_match(Cpu& cpu, u32 td) { return rt::read8(cpu, td + tou::data::players_in_match); }

// The step of a row bounded by the controllers: `top` ends the row, `limit`
// (row 2 only) bounds a right step from above. Sound and flash only when
// the value changes on a wrap.
struct Bounds {
  i32 controllers, top;
  bool limited;
  i32 limit;
};

void bounded_step(Cpu& cpu, u32 td, u32 repeat, const Bounds& b, OptionSoundSites sites) {
  const u32 s = state_of(cpu, td);
  if (repeat & button::left) {
    const i32 v = option(cpu, td, s), lo = row_minimum(cpu, td, s);
    if (v > lo) {
      set_option(cpu, td, s, v - 1);
    } else {
      set_option(cpu, td, s, b.controllers < b.top ? b.controllers : b.top);
      if (option(cpu, td, s) == lo) return;
    }
    sound(cpu, interface_sound::kStep, sites.left);
    set_setup_byte(cpu, setup_scene::left_arrow, kArrowFlash);
  } else if (repeat & button::right) {
    const i32 v = option(cpu, td, s), lo = row_minimum(cpu, td, s);
    if (v < b.top) {
      const i32 w = v + 1;
      if (w <= b.controllers && (!b.limited || w < b.limit)) {
        set_option(cpu, td, s, w);
      } else {
        set_option(cpu, td, s, lo);
        if (lo == b.controllers) return;
      }
    } else {
      set_option(cpu, td, s, lo);
      if (lo == b.top) return;
    }
    sound(cpu, interface_sound::kStep, sites.right);
    set_setup_byte(cpu, setup_scene::right_arrow, kArrowFlash);
  }
}

// A value above the controller bound is lowered before any input is read.
void lower_to(Cpu& cpu, u32 td, i32 bound) {
  const u32 s = state_of(cpu, td);
  if (option(cpu, td, s) > bound) {
    set_option(cpu, td, s, bound);
    refresh(cpu, text_group::row_value, 0);
  }
}

// The first layout of the group of players per match.
i32 first_layout(u32 players) { return players == 2 ? 0 : players == 3 ? 9 : 14; }

// After a plain step of row 2 the layout stays inside its group: 0-8 for
// two players per match, 9-13 for three, 14-31 for four.
void keep_layout_in_group(Cpu& cpu, u32 td, Step step) {
  const u32 g = players_per_match(cpu, td);
  const i32 v = option(cpu, td, kRow2);
  i32 to = v;
  if (step == Step::left) {
    if (g == 2 && v == 31)
      to = 8;
    else if (g == 3 && v == 8)
      to = 13;
    else if (g == 4 && v == 13)
      to = 31;
  } else {
    if (g == 2 && v == 9)
      to = 0;
    else if (g == 3 && v == 14)
      to = 9;
    else if (g == 4 && v == 0)
      to = 14;
  }
  if (to != v) set_option(cpu, td, kRow2, to);
}

void row_1(Cpu& cpu, u32 td, u32 repeat, u32 pressed) {
  i32 controllers = 0;
  if (!alternate_now(cpu)) rt::write32(cpu, at::lbl_804D665C, call_at_site(cpu, at::fn_8018F808, kSole));
  if (!alternate_now(cpu)) {
    controllers = i32(rt::read32(cpu, at::lbl_804D665C));
    if (controllers < 2) controllers = 2;
    lower_to(cpu, td, controllers);
  }
  const u32 s = state_of(cpu, td);
  if (!alternate_now(cpu))
    bounded_step(cpu, td, repeat, Bounds{controllers, row_maximum(cpu, td, s), false, 0}, OptionSoundSites{0, 1});
  else
    option_direction_step(cpu, td, repeat, OptionSoundSites{2, 3});
  if (!alternate_now(cpu))
    rt::write8(cpu, td + tou::data::players_in_match, u8(option(cpu, td, kRow1)));
  else if (option(cpu, td, kRow2) > option(cpu, td, kRow1) - 1)
    set_option(cpu, td, kRow2, option(cpu, td, kRow1) - 1);
  if (repeat != 0) refresh_lists(cpu, repeat, pressed, {0, 2}, {3}, 1);
  if (pressed & button::a) {
    sound(cpu, interface_sound::kAccept, 4);
    set_state(cpu, td, state_of(cpu, td) + 1);
    if (!alternate_now(cpu)) {
      set_option(cpu, td, kRow2, first_layout(players_per_match(cpu, td)));
      rebuild_preview(cpu);
    }
  } else if (pressed & button::b) {
    sound(cpu, interface_sound::kBack, 5);
    set_state(cpu, td, state_of(cpu, td) - 1);
  }
  if (pressed != 0) refresh_lists(cpu, repeat, pressed, {0, 2}, {3}, 4);
}

// The refresh of row 2: leaving it with A in the bracket tournament gives
// row 3 its start value, one human with fewer than two controllers, else
// the layout's entrant count, and the computer count with it.
void refresh_row_2(Cpu& cpu, u32 td, u32 repeat, u32 pressed, u32 first) {
  if ((repeat | pressed) & button::a_or_b) {
    refresh(cpu, text_group::heading, first);
    refresh(cpu, text_group::row_label, first + 1);
    if (!alternate_now(cpu) && (pressed & button::a)) {
      const i32 count = i32(rt::read32(cpu, at::lbl_804D665C));
      set_option(cpu, td, kRow3,
                 count < 2
                     ? 1
                     : i32(rt::read8(cpu, at::lbl_803D9D20 + tou_tables::entrant_count + u32(option(cpu, td, kRow2)))));
      // The computer count changes only with the new row-3 value.
      refresh(cpu, text_group::computer_count, first + 2);
    }
  }
  refresh(cpu, text_group::row_value, first + 3);
}

void row_2(Cpu& cpu, u32 td, u32 repeat, u32 pressed) {
  i32 controllers = 0;
  if (alternate_now(cpu)) rt::write32(cpu, at::lbl_804D665C, call_at_site(cpu, at::fn_8018F808, 0));
  if (alternate_now(cpu)) {
    const i32 k = i32(call_at_site(cpu, at::fn_8018F808, 1));
    controllers = k < 2 ? 2 : i32(call_at_site(cpu, at::fn_8018F808, 2));
    lower_to(cpu, td, controllers);
  }
  const u32 s = state_of(cpu, td);
  if (alternate_now(cpu)) {
    bounded_step(cpu, td, repeat, Bounds{controllers, row_maximum(cpu, td, s) + 1, true, option(cpu, td, kRow1)},
                 OptionSoundSites{0, 1});
  } else if (const Step step = option_direction_step(cpu, td, repeat, OptionSoundSites{2, 3}); step != Step::none) {
    keep_layout_in_group(cpu, td, step);
    rebuild_preview(cpu, PreviewSites{kSole, 0, kSole, kSole, kSole});
  }
  if (alternate_now(cpu)) {
    if (option(cpu, td, kRow2) > option(cpu, td, kRow1) - 1) set_option(cpu, td, kRow2, option(cpu, td, kRow1) - 1);
    if (option(cpu, td, kRow3) > option(cpu, td, kRow2) - 1) set_option(cpu, td, kRow3, option(cpu, td, kRow2) - 1);
    if (option(cpu, td, kRow3) > option(cpu, td, kRow1) - option(cpu, td, kRow2))
      set_option(cpu, td, kRow3, option(cpu, td, kRow1) - option(cpu, td, kRow2));
    rt::write8(cpu, td + tou::data::players_in_match, u8(option(cpu, td, kRow2)));
  }
  if (repeat != 0) refresh_row_2(cpu, td, repeat, pressed, 1);
  if (pressed & button::a) {
    sound(cpu, interface_sound::kAccept, 4);
    set_state(cpu, td, state_of(cpu, td) + 1);
  } else if (pressed & button::b) {
    sound(cpu, interface_sound::kBack, 5);
    set_state(cpu, td, state_of(cpu, td) - 1);
    if (!alternate_now(cpu)) call_at_site(cpu, at::fn_8018EC7C, 1);
  }
  if (pressed != 0) refresh_row_2(cpu, td, repeat, pressed, 5);
}

// The handler's frame keeps r25-r31; the body runs as one block from the
// function's entry to its return.
template <void (*Body)(Cpu&, u32, u32, u32)>
void run_row_handler(Cpu& cpu, u32 self, const char* name) {
  rt::Regs& r = cpu.regs;
  const u32 td = r.gpr[3], repeat = r.gpr[4], pressed = r.gpr[5];
  u32 pc = self;
  for (;;) {
    if (pc != self) no_block(name, pc);
    const SavedFrame frame = enter_saved_frame(cpu, kFrameSize, kFirstSaved, kSavedAt);
    Body(cpu, td, repeat, pressed);
    leave_saved_frame(cpu, frame);
    return;
  }
}

}  // namespace

void fn_80193B58(Cpu& cpu) { run_row_handler<row_1>(cpu, at::fn_80193B58, "fn_80193B58"); }

void fn_80193FCC(Cpu& cpu) { run_row_handler<row_2>(cpu, at::fn_80193FCC, "fn_80193FCC"); }

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0

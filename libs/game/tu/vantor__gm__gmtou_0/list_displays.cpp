// The entrant list's display updaters: the fighter icons and handicap
// digits of the rows in the window, the handicap selector, the list cursor,
// and the fighter grid's slots with the selected entrant's panel.
#include <bit>

#include "game/records/tul_dobj.h"
#include "game/records/tul_jobj.h"
#include "game/tu/vantor__gm__gmtou_0/ports.h"
#include "game/tu/vantor__gm__gmtou_0/setup_steps.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {

namespace {

constexpr u32 kFighterChoice = 11;
constexpr u32 kPanel = 25;
constexpr u32 kWindowRows = 12;
// Passed for the coordinate a call does not set: x in place_list_row, z in grid_slot.
constexpr f64 kUnchanged = 666.0;
constexpr f64 kRandomFighterFrame = 201.0, kLockedFighterFrame = 200.0;
constexpr u32 kShownLockedClass = 1, kHiddenLockedClass = 2;
constexpr f32 kListRowZ = 0.1f;
constexpr f32 kGridSlotScale = 0.9f;
constexpr u32 kCursorRestFrame = 6;
constexpr u32 kHandicapLow = 1, kHandicapHigh = 9;

// The row's y: a few units in the last place above 12.8 and 2.62.
f64 list_row_y(i32 rows_below_top) {
  // fnmsubs negates a product minus a third operand, so this is 12.8 - 2.62 * rows_below_top: 12.8
  // for the top row and about -16.02 for the twelfth. Product and difference are rounded once
  // together, so writing them as separate steps can change the last bit.
  return ppc::fnmsubs(std::bit_cast<f32>(0x4027AE18u), f64(rows_below_top), std::bit_cast<f32>(0x414CCCD5u));
}

// The list element of entrant `i` is in the window.
bool in_window(Cpu& cpu, u32 td, i32 i) {
  // The window runs from list_top to list_top + 11: with list_top 3 it takes entrants 3 to 14.
  // Numbers at or past the entrant count fail too, so a short list leaves its spare rows hidden.
  const i32 top = i32(setup_byte(cpu, setup_scene::list_top));
  return !(i < top || i >= i32(rt::read8(cpu, td + tou::data::entrant_count)) || i > top + i32(kWindowRows) - 1);
}

void place_list_row(Cpu& cpu, u32 joint, i32 i) {
  const i32 top = i32(setup_byte(cpu, setup_scene::list_top));
  call_with(cpu, at::fn_8018FDC4, kSole, {joint}, {kUnchanged, list_row_y(i - top), kListRowZ});
}

// The icon frame of a fighter in a costume (30 frames a costume).
f64 icon_frame(Cpu& cpu, u32 fighter, u32 costume, u32 site) {
  // The result is a float, which the PowerPC calling convention returns in f1. It is read from
  // there before a further call can overwrite it, and the value of call_at_site is ignored.
  call_at_site(cpu, at::fn_8018F71C, site, {fighter, costume});
  return cpu.regs.fpr[1].ps0;
}

u32 slot_class(Cpu& cpu, u32 slot_of, u32 site) { return call_at_site(cpu, at::fn_8018F3D0, site, {slot_of}); }

// Site numbers run on through fn_80191FD4, panel and grid_slot together: play takes 0 to 3 here
// and 4 to 9 in grid_slot. A helper used from two places gets its site from the caller.
void panel(Cpu& cpu, u32 td, u32 joint) {
  const u32 badge = nth_child(cpu, joint, 0), icon = nth_child(cpu, joint, 1);
  play(cpu, badge, 0.0, 0);
  const u32 e = selected_entrant(cpu, td);
  if (rt::read8(cpu, e + tou::entrant::random_character) != 0) {
    play(cpu, icon, kRandomFighterFrame, 1);
    return;
  }
  const u32 fighter = rt::read8(cpu, e + tou::entrant::character);
  // Set before the availability test: a locked fighter of class 1 then gets frame 200 in its
  // place, and one of another class has the icon hidden.
  play(cpu, icon, icon_frame(cpu, fighter, rt::read8(cpu, e + tou::entrant::costume), 0), 2);
  if (fighter_available(cpu, fighter)) {
    show(cpu, icon, 1);
    return;
  }
  const u32 kind = call_at_site(cpu, at::fn_8018F6FC, 0, {fighter});
  if (slot_class(cpu, call_at_site(cpu, at::fn_8018F310, 0, {kind}), 0) == kShownLockedClass)
    play(cpu, icon, kLockedFighterFrame, 3);
  else
    hide(cpu, icon, 1);
}

u32 slot_fighter(Cpu& cpu, u32 slot, u32 site) {
  return call_at_site(cpu, at::fn_8018F6DC, site, {call_at_site(cpu, at::fn_8018F3BC, site, {slot})});
}

void grid_slot(Cpu& cpu, u32 td, u32 joint, u32 slot) {
  call_with(cpu, at::fn_8018FF9C, kSole, {joint}, {kGridSlotScale, kGridSlotScale, kUnchanged});
  const u32 highlight = nth_child(cpu, joint, 0);
  const u32 f = slot_fighter(cpu, slot, 0);
  // The selected entrant's fighter is tested first, so its slot gets the moving highlight, frame
  // cycle + 10, even when that fighter is locked. A locked slot elsewhere keeps frame 0 unless its
  // class is 2.
  if (f == rt::read8(cpu, selected_entrant(cpu, td) + tou::entrant::character)) {
    play(cpu, highlight, f64(setup_byte(cpu, setup_scene::cycle) + 10), 4);
  } else if (fighter_available(cpu, f)) {
    play(cpu, highlight, 0.0, 5);
  } else {
    const u32 kind = call_at_site(cpu, at::fn_8018F6FC, 1, {f});
    if (slot_class(cpu, call_at_site(cpu, at::fn_8018F310, 1, {kind}), 1) == kHiddenLockedClass)
      hide(cpu, highlight, 3);
    else
      play(cpu, highlight, 0.0, 6);
  }
  // The portrait is the highlight's next sibling, so child 1 of the slot's joint. It is shown
  // again here because the last branch may have hidden it on an earlier frame.
  const u32 portrait = rt::read32(cpu, highlight + kJObjNext);
  show(cpu, portrait, 2);
  const u32 g = slot_fighter(cpu, slot, 1);
  if (fighter_available(cpu, g)) {
    const u32 e = selected_entrant(cpu, td);
    if (g == rt::read8(cpu, e + tou::entrant::character))
      play(cpu, portrait, icon_frame(cpu, g, rt::read8(cpu, selected_entrant(cpu, td) + tou::entrant::costume), 1), 7);
    else
      play(cpu, portrait, f64(g), 8);
    return;
  }
  // The portrait's class comes from the raw slot entry, the highlight's from the fighter.
  const u32 entry = call_at_site(cpu, at::fn_8018F3BC, 2, {slot});
  if (slot_class(cpu, call_at_site(cpu, at::fn_8018F310, 2, {entry}), 2) == kShownLockedClass)
    play(cpu, portrait, kLockedFighterFrame, 9);
  else
    hide(cpu, portrait, 4);
}

}  // namespace

// Serves two kinds of element, told apart by the number from fn_8018F62C: 25 is the selected
// entrant's panel, another number is a grid slot. The panel is tested first because it stays up in
// the states after generation, while the slots show in state 11 alone.
void fn_80191FD4(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_80191FD4);
  const u32 joint = element_joint(cpu, gobj);
  const u32 td = tou_data(cpu);
  const i32 s = i32(state_of(cpu, td));
  if (s <= i32(kGenerationState)) {
    hide(cpu, joint, 0);
    return;
  }
  show(cpu, joint, 0);
  const u32 r = call_at_site(cpu, at::fn_8018F62C, kSole, {gobj});
  if (r == kPanel) {
    panel(cpu, td, joint);
    return;
  }
  if (s != i32(kFighterChoice)) {
    hide(cpu, joint, 2);
    return;
  }
  grid_slot(cpu, td, joint, r);
}

void fn_80191D38(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_80191D38);
  const u32 joint = element_joint(cpu, gobj);
  const u32 td = tou_data(cpu);
  if (i32(state_of(cpu, td)) <= i32(kGenerationState)) {
    hide(cpu, joint, 0);
    return;
  }
  // Shown before the window test, so a row hidden by scrolling returns once its entrant is back in
  // the window.
  show(cpu, joint, 0);
  const i32 i = i32(call_at_site(cpu, at::fn_8018F62C, kSole, {gobj}));
  if (!in_window(cpu, td, i)) {
    hide(cpu, joint, 1);
    return;
  }
  place_list_row(cpu, joint, i);
  const u32 e = entrant_at(td, u32(i));
  const f64 icon = rt::read8(cpu, e + tou::entrant::random_character) != 0
                       ? kRandomFighterFrame
                       : icon_frame(cpu, rt::read8(cpu, e + tou::entrant::character),
                                    rt::read8(cpu, e + tou::entrant::costume), kSole);
  play(cpu, joint, icon);
  // A locked fighter stays hidden, also behind the random frame.
  if (fighter_available(cpu, rt::read8(cpu, e + tou::entrant::character)))
    show(cpu, joint, 1);
  else
    hide(cpu, joint, 2);
}

void fn_80191E9C(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_80191E9C);
  const Shown e = show_after_generation(cpu, gobj);
  if (!e.visible) return;
  const u32 joint = e.joint, td = e.td;
  const i32 i = i32(call_at_site(cpu, at::fn_8018F62C, kSole, {gobj}));
  if (setup_byte(cpu, setup_scene::handicap_option) == 0 || !in_window(cpu, td, i)) {
    hide(cpu, joint, 1);
    return;
  }
  place_list_row(cpu, joint, i);
  // The frame is the handicap itself: handicap 5 plays frame 5.
  play(cpu, joint, f64(rt::read8(cpu, entrant_at(td, u32(i)) + tou::entrant::handicap)));
}

void fn_80192758(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_80192758);
  const Shown e = show_after_generation(cpu, gobj);
  if (!e.visible) return;
  const u32 joint = e.joint, td = e.td;
  if (setup_byte(cpu, setup_scene::handicap_option) == 0) {
    hide(cpu, joint, 1);
    return;
  }
  play(cpu, joint, f64(rt::read8(cpu, selected_entrant(cpu, td) + tou::entrant::handicap)));
  const u32 down_arrow = nth_child(cpu, joint, 0), up_arrow = nth_child(cpu, joint, 1);
  if (setup_byte(cpu, setup_scene::handicap_edit) != 0) {
    // Both arrows are shown first and one is then hidden, so an arrow hidden at 1 or 9 returns
    // once the value has left that end.
    show_one(cpu, down_arrow, 0);
    show_one(cpu, up_arrow, 1);
    // No arrow past either end of the handicap.
    const u32 h = rt::read8(cpu, selected_entrant(cpu, td) + tou::entrant::handicap);
    if (h == kHandicapLow)
      hide_one(cpu, up_arrow, 0);
    else if (h == kHandicapHigh)
      hide_one(cpu, down_arrow, 1);
  } else {
    hide_one(cpu, down_arrow, 2);
    hide_one(cpu, up_arrow, 3);
  }
}

void fn_80191A54(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_80191A54);
  const u32 joint = element_joint(cpu, gobj);
  const u32 td = tou_data(cpu);
  const u32 s = state_of(cpu, td);
  if (i32(s) <= i32(kGenerationState)) {
    hide(cpu, joint);
    return;
  }
  show(cpu, joint);
  const u32 cursor = nth_child(cpu, joint, 0);
  // The cursor joint's payload is read as a display object, whose material carries the animation
  // driven below.
  const u32 material = rt::read32(cpu, rt::read32(cpu, cursor + tul_jobj::payload) + tul_dobj::mobj);
  // In these states the joint's frame is the cursor's row in the window and the material's frame
  // is the cycle byte. Otherwise the joint gets no new frame and the material rests at frame 6.
  if (s == 10 || s == 12 || s == 16) {
    play(cpu, cursor, f64(setup_byte(cpu, setup_scene::list_cursor)));
    call_with(cpu, at::TUL_MObjReqAnim, 0, {material}, {f64(setup_byte(cpu, setup_scene::cycle))});
  } else {
    call_with(cpu, at::TUL_MObjReqAnim, 1, {material}, {f64(kCursorRestFrame)});
  }
  // The requests above set the frame and this call applies it, so it must follow them.
  call_at_site(cpu, at::TUL_MObjAnim, kSole, {material});
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0

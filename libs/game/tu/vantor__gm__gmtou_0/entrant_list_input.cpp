// The entrant list's input: the cursor and scrolling over the entrants, the
// fighter, name and handicap columns, the handicap edited in place, and the
// fighter choice on the 5 x 5 grid with its costumes and the random flag.
#include "game/tu/vantor__gm__gmtou_0/ports.h"
#include "game/tu/vantor__gm__gmtou_0/setup_steps.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {

namespace {

// A choice state is its column's state plus one: 10 opens 11 and 12 opens 13. The A button relies
// on this by adding 1, and the fighter choice returns by subtracting 1, so these values can't be
// renumbered singly.
constexpr u32 kFighterColumn = 10, kFighterChoice = 11, kNameColumn = 12, kHandicapColumn = 16;
constexpr u32 kStartConfirmation = 17;
constexpr u32 kConfirmRow = 6;
// Window rows count from 0, so twelve entrants show at once.
constexpr u32 kLastWindowRow = 11;
constexpr u32 kAllControllers = 4;
constexpr u32 kGridSide = 5, kGridSlots = 25;
constexpr u32 kHiddenWhenLockedClass = 2;

void open_start_confirmation(Cpu& cpu, u32 td) {
  // The old state must be saved before set_state, or the confirmation would record itself as the
  // place it came from.
  rt::write32(cpu, at::lbl_804D6654, state_of(cpu, td));
  set_state(cpu, td, kStartConfirmation);
}

// Undoes a fighter choice from the copies made when A opened it. The copies belong to the entrant
// selected at that moment, which holds because the list cursor can't move while the grid is open.
// The name copy is left alone, since the grid doesn't change names.
void put_fighter_back(Cpu& cpu, u32 e) {
  rt::write8(cpu, e + tou::entrant::character, u8(rt::read8(cpu, e + tou::entrant::character_copy)));
  rt::write8(cpu, e + tou::entrant::costume, u8(rt::read8(cpu, e + tou::entrant::costume_copy)));
  rt::write8(cpu, e + tou::entrant::random_character, u8(rt::read8(cpu, e + tou::entrant::random_character_copy)));
}

// Handles one direction per call, with left before right, up and down when several are set. The
// cursor is a row of the window, so top + cursor is the entrant's place in the list.
void list_direction(Cpu& cpu, u32 td, u32 repeat) {
  const u32 s = state_of(cpu, td);
  const u32 e = selected_entrant(cpu, td);
  // While this holds, up and down change the number instead of moving through the list; left still
  // works and ends the edit.
  const bool editing = s == kHandicapColumn && setup_byte(cpu, setup_scene::handicap_edit) != 0;
  if (repeat & button::left) {
    if (s == kHandicapColumn) {
      sound(cpu, interface_sound::kStep, 1);
      set_state(cpu, td, kNameColumn);
      set_setup_byte(cpu, setup_scene::handicap_edit, 0);
    } else if (s == kNameColumn) {
      sound(cpu, interface_sound::kStep, 2);
      set_state(cpu, td, kFighterColumn);
    }
  } else if (repeat & button::right) {
    if (s == kNameColumn) {
      // With the copied rule at 0 there is no handicap column to enter, and the name column is the
      // rightmost.
      if (setup_byte(cpu, setup_scene::handicap_option) != 0) {
        sound(cpu, interface_sound::kStep, 3);
        set_state(cpu, td, kHandicapColumn);
      }
    } else if (s == kFighterColumn) {
      sound(cpu, interface_sound::kStep, 4);
      set_state(cpu, td, kNameColumn);
    }
  } else if (repeat & button::up) {
    const u32 cursor = setup_byte(cpu, setup_scene::list_cursor), top = setup_byte(cpu, setup_scene::list_top);
    if (editing) {
      const u32 h = rt::read8(cpu, e + tou::entrant::handicap);
      // Up lowers the handicap and down raises it. The two limits keep it within 1 to 9: 2 may
      // still drop to 1, and 8 may still rise to 9.
      if (h >= 2) {
        sound(cpu, interface_sound::kStep, 5);
        rt::write8(cpu, e + tou::entrant::handicap, u8(h - 1));
      }
    } else if (cursor > 0) {
      sound(cpu, interface_sound::kStep, 6);
      set_setup_byte(cpu, setup_scene::list_cursor, cursor - 1);
      refresh(cpu, text_group::selected, 0);
    } else if (top > 0) {
      sound(cpu, interface_sound::kStep, 7);
      set_setup_byte(cpu, setup_scene::list_top, top - 1);
      // The bottom moves with the top so that the window keeps its height of twelve rows.
      set_setup_byte(cpu, setup_scene::list_bottom, setup_byte(cpu, setup_scene::list_bottom) - 1);
      refresh(cpu, text_group::selected, 1);
      refresh(cpu, text_group::list, 2);
    }
  } else if (repeat & button::down) {
    const i32 cursor = i32(setup_byte(cpu, setup_scene::list_cursor));
    const i32 top = i32(setup_byte(cpu, setup_scene::list_top));
    // Signed, so that an entrant count of 0 gives -1 and the comparisons below refuse to move.
    const i32 last = i32(rt::read8(cpu, td + tou::data::entrant_count)) - 1;
    if (editing) {
      const u32 h = rt::read8(cpu, e + tou::entrant::handicap);
      if (h <= 8) {
        sound(cpu, interface_sound::kStep, 8);
        rt::write8(cpu, e + tou::entrant::handicap, u8(h + 1));
      }
    } else if (cursor < i32(kLastWindowRow)) {
      if (top + cursor < last) {
        sound(cpu, interface_sound::kStep, 9);
        set_setup_byte(cpu, setup_scene::list_cursor, u32(cursor + 1));
        refresh(cpu, text_group::selected, 3);
      }
    } else if (top + cursor < last) {
      sound(cpu, interface_sound::kStep, 10);
      set_setup_byte(cpu, setup_scene::list_top, u32(top + 1));
      set_setup_byte(cpu, setup_scene::list_bottom, setup_byte(cpu, setup_scene::list_bottom) + 1);
      refresh(cpu, text_group::selected, 4);
      // Scrolling changes the entrant behind every row, so the list text is refreshed too; a
      // cursor move within the window needs only the selected group.
      refresh(cpu, text_group::list, 5);
    }
  }
}

// Fighter choices and grid slots.
u32 slot_fighter(Cpu& cpu, u32 slot, u32 site) {
  // Goes from slot to kind to fighter choice; fighter_slot makes the reverse trip. The site number
  // tells apart calls to the same target, so each use passes its own.
  const u32 kind = call_at_site(cpu, at::fn_8018F3BC, site, {slot});
  return call_at_site(cpu, at::fn_8018F6DC, site, {kind});
}
u32 fighter_slot(Cpu& cpu, u32 choice, u32 site) {
  return call_at_site(cpu, at::fn_8018F310, site, {call_at_site(cpu, at::fn_8018F6FC, site, {choice})});
}

// A grid slot is visited unless its fighter is locked and of the class that
// the grid hides while locked; each direction's tests have their own sites.
bool visits(Cpu& cpu, u32 slot, u32 direction) {
  const u32 choice = slot_fighter(cpu, slot, 2 * direction);
  return fighter_available(cpu, choice) ||
         call_at_site(cpu, at::fn_8018F3D0, direction, {fighter_slot(cpu, choice, 1 + direction)}) !=
             kHiddenWhenLockedClass;
}

}  // namespace

void fn_80194F30(Cpu& cpu) {
  // The arguments are taken out first, because later guest calls may reuse these registers.
  const u32 td = cpu.regs.gpr[3], repeat = cpu.regs.gpr[4], pressed = cpu.regs.gpr[5];
  rt::Frame frame = open_frame_of(cpu, at::fn_80194F30);
  if (pressed & button::start) {
    sound(cpu, interface_sound::kAccept, 0);
    open_start_confirmation(cpu, td);
    return;
  }
  list_direction(cpu, td, repeat);
  // Read after the direction is handled, so A acts on the column just reached: right and A
  // together in state 10 go to 12 and then open 13.
  const u32 s = state_of(cpu, td);
  if (pressed & button::a) {
    if (s == kFighterColumn || s == kNameColumn) {
      sound(cpu, interface_sound::kAccept, 11);
      const u32 e = selected_entrant(cpu, td);
      rt::write8(cpu, e + tou::entrant::character_copy, u8(rt::read8(cpu, e + tou::entrant::character)));
      rt::write8(cpu, e + tou::entrant::costume_copy, u8(rt::read8(cpu, e + tou::entrant::costume)));
      rt::write16(cpu, e + tou::entrant::name_id_copy, u16(rt::read16(cpu, e + tou::entrant::name_id)));
      rt::write8(cpu, e + tou::entrant::random_character_copy, u8(rt::read8(cpu, e + tou::entrant::random_character)));
      set_state(cpu, td, s + 1);
    } else if (s == kHandicapColumn && setup_byte(cpu, setup_scene::handicap_option) != 1) {
      // The rule copy 1 shows the column but keeps it from being edited.
      if (setup_byte(cpu, setup_scene::handicap_edit) != 1) sound(cpu, interface_sound::kAccept, 12);
      set_setup_byte(cpu, setup_scene::handicap_edit, 1);
    }
  } else if (pressed & button::b) {
    sound(cpu, interface_sound::kBack, 13);
    // The first B only ends the edit and keeps the changed number, since no copy of the handicap
    // was made; the next B leaves the list.
    if (s == kHandicapColumn && setup_byte(cpu, setup_scene::handicap_edit) != 0) {
      set_setup_byte(cpu, setup_scene::handicap_edit, 0);
      return;
    }
    set_state(cpu, td, kConfirmRow);
    set_setup_byte(cpu, setup_scene::second_backdrop_frame, 0);
    if (!alternate(cpu, td)) rebuild_preview(cpu);
  }
}

void fn_801953C8(Cpu& cpu) {
  const u32 td = cpu.regs.gpr[3], repeat = cpu.regs.gpr[4], pressed = cpu.regs.gpr[5];
  rt::Frame frame = open_frame_of(cpu, at::fn_801953C8);
  // Signed, because stepping left or up can pass below 0 before it is wrapped. The slot is found
  // before any move, and all steps below count from it.
  const i32 z = i32(fighter_slot(cpu, rt::read8(cpu, selected_entrant(cpu, td) + tou::entrant::character), 0));
  if (pressed & button::start) {
    sound(cpu, interface_sound::kBack, 0);
    // Start abandons the unfinished choice, so the saved fighter returns before the confirmation
    // opens.
    put_fighter_back(cpu, selected_entrant(cpu, td));
    open_start_confirmation(cpu, td);
    return;
  }
  // Each direction looks at most four slots away, wrapping inside the row
  // or column, and takes the first slot the grid lets the cursor visit.
  i32 direction = -1;
  if (repeat & button::left)
    direction = 0;
  else if (repeat & button::right)
    direction = 1;
  else if (repeat & button::up)
    direction = 2;
  else if (repeat & button::down)
    direction = 3;
  if (direction >= 0) {
    // From slot 7 the row starts at 5, so left tries 6, 5, 9 and 8, while up tries 2, 22, 17 and
    // 12. A step is at most 4 columns or 20 slots, so one correction always brings it back in
    // range. If no slot can be visited, nothing changes and no sound plays.
    const i32 row_start = (z / i32(kGridSide)) * i32(kGridSide);
    const u32 d = u32(direction);
    for (i32 i = 1; i <= 4; ++i) {
      i32 k = 0;
      switch (direction) {
        case 0:
          k = z - i;
          if (k < row_start) k += i32(kGridSide);
          break;
        case 1:
          k = z + i;
          if (k >= row_start + i32(kGridSide)) k -= i32(kGridSide);
          break;
        case 2:
          k = z - i32(kGridSide) * i;
          if (k < 0) k += i32(kGridSlots);
          break;
        default:
          k = z + i32(kGridSide) * i;
          if (k >= i32(kGridSlots)) k -= i32(kGridSlots);
          break;
      }
      if (!visits(cpu, u32(k), d)) continue;
      sound(cpu, interface_sound::kStep, 1 + d);
      const u32 e = selected_entrant(cpu, td);
      // Fighters differ in their number of costumes, so the old index might not exist for the new
      // one.
      rt::write8(cpu, e + tou::entrant::costume, 0);
      rt::write8(cpu, e + tou::entrant::random_character, 0);
      rt::write8(cpu, e + tou::entrant::character, u8(slot_fighter(cpu, u32(k), 2 * d + 1)));
      break;
    }
  }
  const u32 e = selected_entrant(cpu, td);
  if (pressed & button::a) {
    const u32 held = call_at_site(cpu, at::fn_8018F6A8, kSole, {kAllControllers});
    const bool random_pick = (held & button::l) && (held & button::r) && alternate(cpu, td);
    // The cursor can rest on a locked fighter that the grid shows, so the lock is tested here for
    // both a plain and a random pick.
    if (!fighter_available(cpu, rt::read8(cpu, e + tou::entrant::character))) {
      sound(cpu, interface_sound::kRefused, random_pick ? 6 : 8);
    } else if (random_pick) {
      sound(cpu, interface_sound::kAccept, 5);
      rt::write8(cpu, e + tou::entrant::random_character, 1);
      set_state(cpu, td, state_of(cpu, td) - 1);
    } else {
      sound(cpu, interface_sound::kAccept, 7);
      set_state(cpu, td, state_of(cpu, td) - 1);
      // Without a move on the grid, the flag may remain from an earlier random pick; a plain A
      // turns it off.
      if (rt::read8(cpu, e + tou::entrant::random_character) != 0)
        rt::write8(cpu, e + tou::entrant::random_character, 0);
    }
  } else if (pressed & button::b) {
    sound(cpu, interface_sound::kBack, 9);
    put_fighter_back(cpu, e);
    set_state(cpu, td, state_of(cpu, td) - 1);
  } else if (pressed & button::x) {
    const u32 kind = call_at_site(cpu, at::fn_8018F6FC, 5, {rt::read8(cpu, e + tou::entrant::character)}) & 0xFF;
    const i32 costumes = i32(call_at_site(cpu, at::gm_GetNumCostumesForCKind, kSole, {kind}) & 0xFF);
    const i32 costume = i32(rt::read8(cpu, e + tou::entrant::costume));
    // Costumes stop at both ends instead of wrapping: with 4 of them, X stops at 3 and Y at 0. The
    // signed comparison also refuses a step when the count is 0.
    if (costume < costumes - 1) {
      sound(cpu, interface_sound::kStep, 10);
      rt::write8(cpu, e + tou::entrant::costume, u8(costume + 1));
    }
  } else if (pressed & button::y) {
    const u32 costume = rt::read8(cpu, e + tou::entrant::costume);
    if (costume != 0) {
      sound(cpu, interface_sound::kStep, 11);
      rt::write8(cpu, e + tou::entrant::costume, u8(costume - 1));
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0

// The name choice of the selected entrant: a new name made on the name-entry
// screen or a saved name picked on the grid of saved names, four to a row,
// with names that another entrant in play carries refused.
#include "game/tu/vantor__gm__gmtou_0/ports.h"
#include "game/tu/vantor__gm__gmtou_0/setup_steps.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {

namespace {

constexpr u32 kNameColumn = 12, kNewName = 13, kSavedName = 14, kNameGrid = 15;
constexpr u32 kStartConfirmation = 17;
constexpr u32 kGridColumns = 4;
// First position of the window's last row: nine rows of four take positions 0 to 35, and from 32
// on a step down scrolls instead.
constexpr u32 kLastWindowRowStart = 32;

// The cursor is a position in the window and grid_top counts rows: cursor 5 with grid_top 2 is
// name 5 + 4 * 2 = 13.
u32 grid_name(Cpu& cpu) {
  return setup_byte(cpu, setup_scene::grid_cursor) + kGridColumns * setup_byte(cpu, setup_scene::grid_top);
}

// Undoes the preview of show_grid_name from name_id_copy, which fn_80195AF0 fills on A before the
// grid opens.
void put_name_back(Cpu& cpu, u32 td, u32 selected_site, u32 list_site) {
  const u32 e = selected_entrant(cpu, td);
  rt::write16(cpu, e + tou::entrant::name_id, u16(rt::read16(cpu, e + tou::entrant::name_id_copy)));
  refresh(cpu, text_group::selected, selected_site);
  refresh(cpu, text_group::list, list_site);
}

// The entrant shows the name under the grid cursor.
void show_grid_name(Cpu& cpu, u32 td, u32 site) {
  // Writes name_id alone and leaves name_id_copy for put_name_back. The cursor or top byte must be
  // stored before this call, since grid_name reads both afresh.
  rt::write16(cpu, selected_entrant(cpu, td) + tou::entrant::name_id, u16(grid_name(cpu)));
  refresh(cpu, text_group::selected, 2 * site);
  refresh(cpu, text_group::name_grid, 2 * site + 1);
}

bool name_taken(Cpu& cpu, u32 td, u32 name) {
  const u32 t = tou_data(cpu);
  const u32 self = setup_byte(cpu, setup_scene::list_cursor) + setup_byte(cpu, setup_scene::list_top);
  for (u32 i = 0;; ++i) {
    if (i == rt::read8(cpu, t + tou::data::entrant_count)) return false;
    // The selected entrant is skipped because show_grid_name may already have written the name
    // into it, and it would then match itself.
    if (i == self) continue;
    if (rt::read16(cpu, entrant_at(td, i) + tou::entrant::name_id) == name) return true;
  }
}

}  // namespace

void fn_80195AF0(Cpu& cpu) {
  const u32 td = cpu.regs.gpr[3], repeat = cpu.regs.gpr[4], pressed = cpu.regs.gpr[5];
  rt::Frame frame = open_frame_of(cpu, at::fn_80195AF0);
  const u32 s = state_of(cpu, td);
  if (pressed & button::start) {
    // The state being left is kept here before state 17 replaces it; the other buttons of this
    // frame are dropped.
    rt::write32(cpu, at::lbl_804D6654, s);
    set_state(cpu, td, kStartConfirmation);
    return;
  }
  if (repeat & button::left) {
    if (s == kSavedName) {
      sound(cpu, interface_sound::kStep, 0);
      set_state(cpu, td, kNewName);
    }
  } else if (repeat & button::right) {
    if (s == kNewName) {
      sound(cpu, interface_sound::kStep, 1);
      set_state(cpu, td, kSavedName);
    }
  }
  if (pressed & button::a) {
    sound(cpu, interface_sound::kAccept, 2);
    const u32 e = selected_entrant(cpu, td);
    // The old name is saved before a grid name can replace it; without this, B in the grid could
    // not bring it back.
    rt::write16(cpu, e + tou::entrant::name_id_copy, u16(rt::read16(cpu, e + tou::entrant::name_id)));
    // Read again because a direction on the same frame may have switched between 13 and 14.
    const u32 now = state_of(cpu, td);
    if (now == kSavedName) {
      const u32 k = grid_name(cpu);
      // The grid opens either way; a position without a name leaves the entrant's name as it was.
      if (call_at_site(cpu, at::GetNameText, kSole, {k}) != 0)
        rt::write16(cpu, selected_entrant(cpu, td) + tou::entrant::name_id, u16(k));
      set_state(cpu, td, kNameGrid);
      refresh(cpu, text_group::name_grid, 0);
    } else if (now == kNewName && call_at_site(cpu, at::IsNameListFull, kSole) == 0) {
      // With a full name list, A on the new name makes the sound and the copy but opens no screen.
      rt::write32(cpu, tou_data(cpu) + tou::data::w20, 1);
      call_at_site(cpu, at::TUL_SisLib_803A5E70, kSole);
      call_at_site(cpu, at::mn_8022F138, 0, {0x19, 0x1C});
      call_at_site(cpu, at::mn_8022F138, 1, {0x12, 0x15});
      call_at_site(cpu, at::mnNameNew_8023EA08, kSole, {rt::read32(cpu, at::lbl_804D6648)});
    }
  } else if (pressed & button::b) {
    sound(cpu, interface_sound::kBack, 3);
    put_name_back(cpu, td, 1, 2);
    set_state(cpu, td, kNameColumn);
  }
}

void fn_80195CCC(Cpu& cpu) {
  const u32 td = cpu.regs.gpr[3], repeat = cpu.regs.gpr[4], pressed = cpu.regs.gpr[5];
  rt::Frame frame = open_frame_of(cpu, at::fn_80195CCC);
  const u32 p = setup_byte(cpu, setup_scene::grid_cursor), w = setup_byte(cpu, setup_scene::grid_top);
  const i32 k = i32(p + kGridColumns * w);
  // Every direction sounds, whether or not the cursor can move.
  if (repeat & button::left) {
    sound(cpu, interface_sound::kStep, 0);
    if (p & 3) {
      set_setup_byte(cpu, setup_scene::grid_cursor, p - 1);
      show_grid_name(cpu, td, 0);
    }
  } else if (repeat & button::right) {
    sound(cpu, interface_sound::kStep, 1);
    // The column stops at 3 and the next name must exist: with 6 names, name 5 gives 5 + 1 = 6,
    // which is not below 6, so the cursor stays.
    if ((p & 3) != 3 && k + 1 < i32(call_at_site(cpu, at::GetNameCount, 0))) {
      set_setup_byte(cpu, setup_scene::grid_cursor, p + 1);
      show_grid_name(cpu, td, 1);
    }
  } else if (repeat & button::up) {
    sound(cpu, interface_sound::kStep, 2);
    if (p > 3) {
      set_setup_byte(cpu, setup_scene::grid_cursor, p - kGridColumns);
      show_grid_name(cpu, td, 2);
    } else if (w > 0) {
      // On the window's top row the window moves up and the cursor keeps its position, so the name
      // drops by 4.
      set_setup_byte(cpu, setup_scene::grid_top, w - 1);
      show_grid_name(cpu, td, 3);
    }
  } else if (repeat & button::down) {
    sound(cpu, interface_sound::kStep, 3);
    if (p < kLastWindowRowStart) {
      if (k + 4 < i32(call_at_site(cpu, at::GetNameCount, 1))) {
        set_setup_byte(cpu, setup_scene::grid_cursor, p + kGridColumns);
        show_grid_name(cpu, td, 4);
      } else {
        // No name below: the texts are rebuilt all the same.
        refresh(cpu, text_group::selected, 10);
        refresh(cpu, text_group::name_grid, 11);
      }
    } else if (k + 4 < i32(call_at_site(cpu, at::GetNameCount, 2))) {
      // The window scrolls under a cursor that stays put: position 33 with grid_top 0 and 40 names
      // has 37 < 40, so grid_top becomes 1 and the name 37.
      set_setup_byte(cpu, setup_scene::grid_top, w + 1);
      show_grid_name(cpu, td, 6);
    }
  }
  if (pressed & button::a) {
    const u32 name = grid_name(cpu);
    if (call_at_site(cpu, at::GetNameText, kSole, {name}) != 0 && !name_taken(cpu, td, name)) {
      sound(cpu, interface_sound::kAccept, 4);
      rt::write16(cpu, selected_entrant(cpu, td) + tou::entrant::name_id, u16(name));
      refresh(cpu, text_group::selected, 14);
      refresh(cpu, text_group::list, 15);
      set_state(cpu, td, kNameColumn);
      return;
    }
    // A refused name leaves the state alone, so the choice goes on, and B can still restore the
    // copy.
    sound(cpu, interface_sound::kRefused, 5);
  } else if (pressed & button::b) {
    sound(cpu, interface_sound::kBack, 6);
    put_name_back(cpu, td, 16, 17);
    set_state(cpu, td, kSavedName);
  }
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0

#pragma once
// The display groups' three name tables as the unit's functions read them:
// the whole 172-byte table copied into the caller's frame first, then the
// word of the group from the copy, the group byte read signed and -1 taken
// as group 0.
#include "game/port.h"
#include "game/records/trophy_display.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {

inline constexpr u32 kNameTableBytes = 4 * trophy_display::display_group_count;

// The signed word index of a group byte in a copied table.
inline i32 name_index(u32 group) {
  const i32 i = i32(i8(u8(group)));
  return i == -1 ? 0 : i;
}

// The table copied as the guest's loop copies it: two words a step, first
// word first, then the last word.
inline void copy_name_table_by_words(Cpu& cpu, u32 table, u32 to) {
  for (u32 offset = 0; offset < kNameTableBytes; offset += 4) rt::write32(cpu, to + offset, rt::read32(cpu, table + offset));
}

// Word `group` of the table, from a fresh copy at `to`.
inline u32 name_from_copy(Cpu& cpu, u32 table, u32 to, u32 group) {
  copy_name_table_by_words(cpu, table, to);
  return rt::read32(cpu, to + u32(4 * name_index(group)));
}

}  // namespace korv::game::tu::u_vantor_ty_tydisplay

#pragma once
// A walk over one of the engine's process lists, as the developer tools
// make it: from the list's head in the table at TUL_GObjPLinkHead, object by
// object through each one's next link, with the object and its user data.
#include "game/records/gobj.h"
#include "rt/access.h"

namespace korv::game {

inline constexpr u32 kProcessListHeads = 0x804D782C;  // TUL_GObjPLinkHead

template <class Step>
void for_each_on_process_list(rt::Cpu& cpu, u32 list, Step step) {
  const u32 head = rt::read32(cpu, kProcessListHeads) + 4 * list;
  for (u32 g = rt::read32(cpu, head); g != 0; g = rt::read32(cpu, g + tul_gobj::p_next))
    step(g, rt::read32(cpu, g + tul_gobj::user_data));
}

// The first object of the list whose classifier (u16 at +0x00) is the one
// asked for, or 0; the objects before it are read only for their classifier
// and next link.
inline u32 first_on_process_list_of_class(rt::Cpu& cpu, u32 list, u32 classifier) {
  u32 g = rt::read32(cpu, rt::read32(cpu, kProcessListHeads) + 4 * list);
  while (g != 0 && rt::read16(cpu, g + tul_gobj::classifier) != classifier) g = rt::read32(cpu, g + tul_gobj::p_next);
  return g;
}

}  // namespace korv::game

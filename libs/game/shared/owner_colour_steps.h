#pragma once
// The last steps of the spawns of items that a fighter's move makes (a prop,
// a thrown food): the item registered with its owner for the debug display,
// then the owner's colours taken with the first word of the kind's table,
// which the item core keeps at Item +0xDD4. The word is read after the
// registration.
#include "game/guest_data.h"
#include "game/shared/guest_calls.h"

namespace korv::game::owner_colours {

namespace calls {
inline constexpr u32 db_80225DD8 = 0x80225DD8;
inline constexpr u32 it_8027CE64 = 0x8027CE64;
}  // namespace calls

inline void take_owner_colours(rt::Cpu& cpu, u32 gobj, u32 owner, u32 table) {
  call_from<kBody, calls::db_80225DD8>(cpu, {gobj, owner});
  call_from<kBody, calls::it_8027CE64>(cpu, {gobj, owner, word(cpu, table)});
}

}  // namespace korv::game::owner_colours

#pragma once
// The spawns of the boss fighters' items (beam, bullet, bomb): the kind and
// the two points the boss hands in (r4 the second position, r5 the
// position) first in the descriptor, and after the item is made its first
// state, the debug record of its owner and one physics and collision step.
// The item core's result is used untested, as the boss code does.
#include "game/records/item.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::boss_item_spawn {

namespace calls {
inline constexpr u32 db_80225DD8 = 0x80225DD8;
inline constexpr u32 Item_80268B18 = 0x80268B18;
inline constexpr u32 it_802750F8 = 0x802750F8;
}  // namespace calls

inline void fill_head(rt::Cpu& cpu, u32 desc, u32 kind, u32 second_pos, u32 pos) {
  namespace d = item_spawn_desc;
  rt::write32(cpu, desc + d::kind, kind);
  rt::guest_memmove(cpu, desc + d::pos, second_pos, 12);
  rt::guest_memmove(cpu, desc + d::x14, pos, 12);
}

// The item made from the filled descriptor, entered by `enter`, recorded
// and stepped once; its GObj.
inline u32 make(rt::Cpu& cpu, u32 desc, u32 enter, u32 owner) {
  const u32 gobj = call_from<kBody, calls::Item_80268B18>(cpu, {desc});
  call_at_site(cpu, enter, rt::kSoleSite, {gobj});
  call_from<kBody, calls::db_80225DD8>(cpu, {gobj, owner});
  call_from<kBody, calls::it_802750F8>(cpu, {gobj});
  return gobj;
}

}  // namespace korv::game::boss_item_spawn

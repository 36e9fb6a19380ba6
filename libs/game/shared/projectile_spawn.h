#pragma once
// The spawn descriptor of an item a fighter makes (a thrown weapon, a shot):
// the kind, the start point and the owner's collision-box centre first, then
// the common tail with the owner in both words, and the creation. The
// descriptor lies in the spawning function's own frame.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "rt/bytes.h"

namespace korv::game::projectile_spawn {

namespace calls {
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 it_8026BB68 = 0x8026BB68;
}  // namespace calls

// Whether the start point keeps its z or the shot flies in the plane z = 0.
enum class StartZ { kept, zeroed };

inline void fill_kind_and_start(rt::Cpu& cpu, u32 desc, u32 kind, u32 start, StartZ z) {
  namespace d = item_spawn_desc;
  rt::write32(cpu, desc + d::kind, kind);
  rt::guest_memmove(cpu, desc + d::pos, start, 12);
  if (z == StartZ::zeroed) store_f32(cpu, desc + d::pos + 8, 0.0);
}

// Then the owner's collision-box centre as the second position.
inline void fill_head(rt::Cpu& cpu, u32 desc, u32 kind, u32 start, StartZ z, u32 owner) {
  fill_kind_and_start(cpu, desc, kind, start, z);
  call_from<kBody, calls::it_8026BB68>(cpu, {owner, desc + item_spawn_desc::x14});
}

// The tail from the facing on, then the item made: its GObj, 0 for none.
inline u32 fill_tail_and_create(rt::Cpu& cpu, u32 desc, f64 facing, u32 owner) {
  fill_spawn_desc_tail(cpu, desc, facing, 0.0, owner);
  return call_from<kBody, calls::Item_80268B18>(cpu, {desc});
}

}  // namespace korv::game::projectile_spawn

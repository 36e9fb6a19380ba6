#pragma once
// The spawn descriptor of an item that another item leaves behind at a
// point (an explosion, a trail piece): the kind, the point in the plane
// z = 0 as both positions, the facing, no spawn argument, motionless, the
// owner and the leaving item as the two owner words, the spawner's mark and
// the hit group; in the guest's order of stores.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "rt/bytes.h"

namespace korv::game {

inline void fill_left_item_spawn_desc(rt::Cpu& cpu, u32 desc, u32 kind, u32 point, f64 facing, u32 owner, u32 left_by,
                                      u32 hit_group) {
  namespace d = item_spawn_desc;
  set_word(cpu, desc + d::kind, kind);
  rt::guest_memmove(cpu, desc + d::pos, point, 12);
  store_f32(cpu, desc + d::pos + 8, 0.0);
  rt::guest_memmove(cpu, desc + d::x14, desc + d::pos, 12);
  store_f32(cpu, desc + d::facing, facing);
  rt::write16(cpu, desc + d::spawn_arg, 0);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, desc + d::vel + axis, 0.0);
  set_word(cpu, desc + d::owner, owner);
  set_word(cpu, desc + d::x04, left_by);
  rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) | 0x80));
  set_word(cpu, desc + d::hit_group, hit_group);
}

}  // namespace korv::game

#pragma once
// The end of an ItemSpawnDesc as the spawner, the direct spawn, the drops
// and the projectile spawns fill it: the facing, no spawn argument, no
// velocity, the owner (both words; none but for a projectile), the "spawned
// by the game" mark (left off by the few items a fighter hangs on itself at
// once) and the hit group (none but for a few shots), in the guest's order
// of stores.
#include "game/guest_data.h"
#include "game/records/item.h"

namespace korv::game {

inline void fill_spawn_desc_tail(rt::Cpu& cpu, u32 desc, f64 facing, f64 zero, u32 owner = 0, u32 hit_group = 0,
                                 bool marked = true) {
  namespace d = item_spawn_desc;
  store_f32(cpu, desc + d::facing, facing);
  rt::write16(cpu, desc + d::spawn_arg, 0);
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, desc + d::vel + off, zero);
  rt::write32(cpu, desc + d::owner, owner);
  rt::write32(cpu, desc + d::x04, rt::read32(cpu, desc + d::owner));
  const u8 mark = rt::read8(cpu, desc + d::x44);
  rt::write8(cpu, desc + d::x44, marked ? u8(mark | 0x80) : u8(mark & ~0x80u));
  rt::write32(cpu, desc + d::hit_group, hit_group);
}

}  // namespace korv::game

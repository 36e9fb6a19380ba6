#pragma once
// The spawn descriptor of an item that a fighter launches from a record on
// its own stack (a spat object, a laid egg): the kind and the record's start
// in the plane z = 0, that start again as the second position, the facing,
// no spawn argument, the velocity copied from the record, the owner in both
// words, the "spawned by the game" mark and no hit group, in the guest's
// order of stores; then the item made: its GObj, 0 for none.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/guest_calls.h"
#include "game/shared/projectile_spawn.h"
#include "rt/bytes.h"

namespace korv::game::record_launched_spawn {

inline u32 fill_and_create(rt::Cpu& cpu, u32 desc, u32 kind, u32 start, f64 facing, u32 vel, u32 owner) {
  namespace d = item_spawn_desc;
  projectile_spawn::fill_kind_and_start(cpu, desc, kind, start, projectile_spawn::StartZ::zeroed);
  rt::guest_memmove(cpu, desc + d::x14, desc + d::pos, 12);
  store_f32(cpu, desc + d::facing, facing);
  rt::write16(cpu, desc + d::spawn_arg, 0);
  rt::guest_memmove(cpu, desc + d::vel, vel, 12);
  rt::write32(cpu, desc + d::owner, owner);
  rt::write32(cpu, desc + d::x04, owner);
  rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) | 0x80));
  rt::write32(cpu, desc + d::hit_group, 0);
  return call_from<kBody, projectile_spawn::calls::Item_80268B18>(cpu, {desc});
}

}  // namespace korv::game::record_launched_spawn

#pragma once
// Callbacks that fighters' cast projectiles share instruction for
// instruction: the owner query the caster's move makes each frame and the
// detach that leaves the projectile flying without its caster. Each is registered under the
// guest address of every kind function of that shape.
#include "game/flag_bit.h"
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"

namespace korv::game::cast_projectile {

// r3 = the item core's owner of the item.
inline void owner_of_item(rt::Cpu& cpu) {
  cpu.regs.gpr[3] = word(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + item::owner);
}

// Owner and caster forgotten, the hold bit cleared; nothing for a null GObj
// or one without a record.
template <u32 Caster>
void detach_from_caster(rt::Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0) return;
  rt::write32(cpu, ip + item::owner, 0);
  rt::write32(cpu, ip + Caster, 0);
  set_flag(cpu, ip, item::held, false);
}

}  // namespace korv::game::cast_projectile

#pragma once
// The word in which one item of a pair (the thunder jolt's ground and air
// pieces) names the other: read as 0 and cleared as nothing for a missing
// GObj or one without an Item. One host function per field, registered
// under the guest address of each piece's accessor.
#include "game/shared/gobj_accessors.h"
#include "rt/access.h"

namespace korv::game::item_partner {

// r3 = the partner named at Field of r3's Item, 0 for none.
template <u32 Field>
void partner_of(rt::Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = gobj == 0 ? 0 : gobj_user_data(cpu, gobj);
  cpu.regs.gpr[3] = ip == 0 ? 0 : rt::read32(cpu, ip + Field);
}

// The word at Field of r3's Item cleared.
template <u32 Field>
void forget_partner(rt::Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = gobj == 0 ? 0 : gobj_user_data(cpu, gobj);
  if (ip != 0) rt::write32(cpu, ip + Field, 0);
}

}  // namespace korv::game::item_partner

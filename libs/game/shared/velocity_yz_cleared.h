#pragma once
// The physics of an explosion left where it went off, whose guest code
// several kinds share: velocity z, y and z again cleared, x left alone.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"

namespace korv::game::item_kind {

inline void clear_velocity_yz(rt::Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  for (const u32 axis : {8u, 4u, 8u}) store_f32(cpu, ip + item::vel + axis, 0.0);
}

}  // namespace korv::game::item_kind

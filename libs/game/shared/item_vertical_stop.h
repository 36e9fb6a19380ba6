#pragma once
// An item held still in y and z (velocity z, then y, then z again, as the
// guest stores them); velocity x is left alone. One host routine for the
// kinds whose guest code does just that.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"

namespace korv::game::item_kind {

inline void stop_y_and_z(rt::Cpu& cpu) {
  const u32 vel = gobj_user_data(cpu, cpu.regs.gpr[3]) + item::vel;
  store_f32(cpu, vel + 8, 0.0);
  store_f32(cpu, vel + 4, 0.0);
  store_f32(cpu, vel + 8, 0.0);
}

}  // namespace korv::game::item_kind

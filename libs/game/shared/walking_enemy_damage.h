#pragma once
// The walking enemies' damage sum after a hit: the total taken, as a single,
// plus the extra damage of the hit's kind, truncated back to a whole number
// through Self's conversion slots.
#include "game/records/item.h"
#include "game/shared/conversion_slots.h"
#include "ppc/fp_arith.h"

namespace korv::game::walking_enemy {

template <u32 Self>
inline void add_extra_damage(rt::Cpu& cpu, u32 ip, f64 extra) {
  const f64 taken = ppc::frsp(int_to_float<Self>(cpu, 0, rt::read32(cpu, ip + item::damage_total), true));
  rt::write32(cpu, ip + item::damage_total, u32(float_to_int<Self>(cpu, 0, ppc::fadds(taken, extra))));
}

}  // namespace korv::game::walking_enemy

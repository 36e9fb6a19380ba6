#pragma once
// The walking enemies' damage sum after a hit: the total taken, as a single,
// plus the extra damage of the hit's kind, truncated back to a whole number,
// through Self's conversion slots or, for a kind whose damage callback keeps
// its conversions in registers, without touching the frame.
#include "game/records/item.h"
#include "game/shared/conversion_slots.h"
#include "ppc/fp_arith.h"

namespace korv::game::walking_enemy {

enum class Conversions : u8 { through_frame, in_registers };

template <u32 Self, Conversions C = Conversions::through_frame>
inline void add_extra_damage(rt::Cpu& cpu, u32 ip, f64 extra) {
  const u32 total = rt::read32(cpu, ip + item::damage_total);
  if constexpr (C == Conversions::in_registers) {
    const f64 taken = ppc::frsp(f64(i32(total)));
    rt::write32(cpu, ip + item::damage_total, u32(ppc::truncate_to_i32(ppc::fadds(taken, extra))));
  } else {
    const f64 taken = ppc::frsp(int_to_float<Self>(cpu, 0, total, true));
    rt::write32(cpu, ip + item::damage_total, u32(float_to_int<Self>(cpu, 0, ppc::fadds(taken, extra))));
  }
}

}  // namespace korv::game::walking_enemy

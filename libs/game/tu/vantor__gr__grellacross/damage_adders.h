#pragma once
// The thirty cars' damage adders: car Car's damage plus f1, in single
// precision; nothing else read or written.
#include "game/port.h"
#include "game/tu/vantor__gr__grellacross/addresses.h"
#include "game/tu/vantor__gr__grellacross/fields.h"

namespace korv::game::tu::u_vantor_gr_grellacross {

template <u32 Car>
void add_car_damage(Cpu& cpu) {
  constexpr u32 damage = at::grEc_8049F4B8 + track_car::kSize * Car + track_car::damage;
  store_f32(cpu, damage, ppc::fadds(f32_at(cpu, damage), cpu.regs.fpr[1].ps0));
}

}  // namespace korv::game::tu::u_vantor_gr_grellacross

#pragma once
// The knockback formula that the knockback functions and the hit
// application share.
#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_vantor_ft_ftcoll {

// Where the formula's 1.0, its growth scale and its conversion biases come
// from: built in, or the unit's constants in the game's data.
struct KnockbackConstants {
  bool from_data = false;
};

// The knockback of `capsule` (or a record with its three knockback words)
// with `damage` on `victim`, the multipliers m1, m2, m3 and the weight.
f64 knockback(rt::Cpu& cpu, u32 victim, u32 capsule, u32 damage, f64 m1, f64 m2, f64 m3, f64 weight,
              const KnockbackConstants& constants);

}  // namespace korv::game::tu::u_vantor_ft_ftcoll

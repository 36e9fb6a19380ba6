#pragma once
// The copy data the copying kind loaded for each fighter kind, one word per
// kind: the record its copied moves read for the hat's animations and for
// the copied kind's accessory model.
#include "base/ints.h"
#include "rt/access.h"

namespace korv::game::copy_hat {

inline constexpr u32 ft_80459B88 = 0x80459B88;

inline u32 record(rt::Cpu& cpu, u32 kind) { return rt::read32(cpu, ft_80459B88 + 4 * kind); }

}  // namespace korv::game::copy_hat

#pragma once
// The constants the creature units' lockstep guest code reads from r2
// (item_creature_lockstep_consts.inc), written where it reads them.
#include <bit>
#include <numbers>

#include "game/guest_data.h"
#include "rt/access.h"

namespace korv::game::item_creature_lockstep {

inline void put_constants(rt::Cpu& c) {
  const auto single = [&c](u32 at, f32 v) { rt::write32(c, kSda2Base + at, std::bit_cast<u32>(v)); };
  const auto dbl = [&c](u32 at, f64 v) { rt::write64(c, kSda2Base + at, std::bit_cast<u64>(v)); };
  single(0x7F00, 0.0f);
  single(0x7F04, 1.0f);
  single(0x7F08, -1.0f);
  single(0x7F0C, std::bit_cast<f32>(0x3FC90FDBu));
  single(0x7F10, 3.0f);
  single(0x7F14, 1.4f);
  single(0x7F18, f32(1.0 / 1.4));
  single(0x7F1C, f32(std::numbers::pi / 180.0));
  single(0x7F20, 2.6f);
  single(0x7F24, 2.0f);
  single(0x7F28, 50.0f);
  rt::write64(c, kSda2Base + 0x7F30, 0x4330000080000000ull);
  dbl(0x7F38, 0.5);
  dbl(0x7F40, 3.0);
  dbl(0x7F48, std::numbers::pi);
  dbl(0x7F50, 2.0);
}

}  // namespace korv::game::item_creature_lockstep

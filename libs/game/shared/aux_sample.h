#pragma once
// An aux-bus sample word as the effects' sample loops convert it to
// single precision: the word with its sign bit flipped stored as the low
// half of the conversion double at `slot` (whose high half 0x43300000 the
// loop stored once), the double loaded back, the game's bias subtracted.
#include "game/guest_data.h"
#include "ppc/fp_arith.h"

namespace korv::game {

inline f64 aux_sample_to_single(rt::Cpu& cpu, u32 slot, u32 word, f64 bias) {
  rt::write32(cpu, slot + 4, word ^ 0x80000000);
  return ppc::fsubs(f64_at(cpu, slot), bias);
}

}  // namespace korv::game

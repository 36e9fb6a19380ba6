#pragma once
// The guest compiler's number conversions through a stack doubleword that the
// function's own frame places: an s32 to single (the words 0x43300000 and the
// integer with its sign bit flipped, loaded back as a double, minus the bias
// double of the game's data with fsubs), and fctiwz stored out and read back
// as its low word.
#include "game/guest_data.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_convert.h"

namespace korv::game {

// `slot` and `bias` are guest addresses.
inline f64 signed_to_single_through(rt::Cpu& cpu, u32 slot, i32 value, u32 bias) {
  return ppc::fsubs(magic_double(cpu, slot, u32(value) ^ 0x80000000u, WordOrder::high_first), f64_at(cpu, bias));
}

inline i32 truncate_through(rt::Cpu& cpu, u32 slot, f64 x) {
  rt::write64(cpu, slot, ppc::bits_of(ppc::fctiwz(x)));
  return i32(word(cpu, slot + 4));
}

}  // namespace korv::game

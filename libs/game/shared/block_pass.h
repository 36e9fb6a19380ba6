#pragma once
// The one-dimensional passes of the snapshot codec's 8x8 transforms: the
// eight 32-bit words of a block row or column (first + stride * n), read and
// written back in place in the order each guest pass uses.
#include <array>

#include "ppc/fp_convert.h"
#include "rt/access.h"

namespace korv::game {

using PassOrder = std::array<u8, 8>;

inline std::array<u32, 8> read_pass(rt::Cpu& cpu, u32 first, u32 stride, const PassOrder& order) {
  std::array<u32, 8> x{};
  for (const u8 n : order) x[n] = rt::read32(cpu, first + stride * n);
  return x;
}

inline void write_pass(rt::Cpu& cpu, u32 first, u32 stride, const PassOrder& order, const std::array<u32, 8>& x) {
  for (const u8 n : order) rt::write32(cpu, first + stride * n, x[n]);
}

// fctiwz's integer as a word.
inline u32 truncated(f64 x) { return u32(ppc::truncate_to_i32(x)); }

}  // namespace korv::game

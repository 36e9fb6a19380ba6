#pragma once
// What the item tests compute their expected floating-point results with:
// fctiwz's truncation with its saturation, the map library's square root
// (the estimate and four Newton steps in double), and a three-single vector
// compared bit for bit.
#include <bit>

#include <gtest/gtest.h>

#include "base/ints.h"
#include "ppc/fp.h"

namespace korv::game::item_fp {

inline i32 truncated(f32 v) {
  if (v != v || v < -2147483648.0f) return i32(0x80000000);
  if (v >= 2147483648.0f) return 0x7FFFFFFF;
  return i32(v);
}

inline f64 sqrtf4(f64 x) {
  f64 g = ppc::frsqrte_estimate(x);
  for (int i = 0; i < 4; ++i) g = ppc::fmul(ppc::fmul(0.5, g), ppc::fnmsub(x, ppc::fmul(g, g), 3.0));
  return ppc::frsp(ppc::fmul(x, g));
}

struct V {
  f32 x, y, z;
};

inline void expect_vec(V got, V want) {
  EXPECT_EQ(std::bit_cast<u32>(got.x), std::bit_cast<u32>(want.x)) << got.x << " " << want.x;
  EXPECT_EQ(std::bit_cast<u32>(got.y), std::bit_cast<u32>(want.y)) << got.y << " " << want.y;
  EXPECT_EQ(std::bit_cast<u32>(got.z), std::bit_cast<u32>(want.z)) << got.z << " " << want.z;
}

}  // namespace korv::game::item_fp

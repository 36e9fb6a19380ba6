// The fixed-extent ECB load on the port fixture: the mirrored extents, the
// rotation's axis-aligned box (checked against a model of its single
// precision sequence in both modes), the clamps and the minimum size.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::sub21_tests {
namespace {

using testing::PortFixture;

namespace at {
// Loads a box from fixed extents and compares the eight target words with a host model that
// repeats the same single-precision steps. The sine and cosine calls are stubbed, and the model
// receives the same stub values, so library accuracy plays no part. The first test also checks
// that the old current box is copied to the previous one, and the second that a reset request
// clears the current box before that copy.
constexpr u32 mpColl_LoadECB_Fixed = 0x8004293C;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

constexpr u32 kRecord = 0x80400000;

struct Extents {
  f32 top, bottom, front, back, angle;
  int facing;
};

// The box the steps give: top, bottom, right, left (as doubles of singles).
std::array<f64, 4> model(const Extents& e, f64 s, f64 c) {
  // The bottom and the rear side are given as positive distances and negated here, so an extent of
  // 2 becomes a bottom of -2.
  f64 top = e.top, bottom = ppc::fneg(e.bottom), right, left;
  // Only 1 puts the front on the right. The test also passes 7, which must behave like -1.
  if (e.facing == 1) {
    right = e.front;
    left = ppc::fneg(e.back);
  } else {
    right = e.back;
    left = ppc::fneg(e.front);
  }
  // Written as a negated equality so that a NaN angle takes the rotation path, while -0 skips it
  // like +0.
  if (!(f64(e.angle) == 0.0)) {
    const f64 t = top, b = bottom, r = right, l = left;
    const f64 m = ppc::fmuls(0.5, ppc::fadds(r, l));
    // Starting from zero keeps the origin inside the box. A NaN point fails both comparisons in
    // update, so a NaN angle leaves the box at zero and the minimum size takes over.
    top = bottom = right = left = 0.0;
    auto update = [](f64 v, f64& max, f64& min) {
      if (v > max) {
        max = v;
      } else if (v < min) {
        min = v;
      }
    };
    auto point = [&](f64 x, f64 y) {
      update(x, right, left);
      update(y, top, bottom);
    };
    // Rotating the point (0, t) gives (-t * s, t * c).
    point(ppc::fmuls(ppc::fneg(t), s), ppc::fmuls(t, c));
    point(ppc::fmuls(ppc::fneg(b), s), ppc::fmuls(b, c));
    point(ppc::fmsubs(r, c, ppc::fmuls(m, s)), ppc::fmadds(r, s, ppc::fmuls(m, c)));
    point(ppc::fmsubs(l, c, ppc::fmuls(m, s)), ppc::fmadds(l, s, ppc::fmuls(m, c)));
  }
  // With top and bottom extents of -1, top is -1 and bottom is 1. The clamps bring them to 0 and
  // -0, and the height of 0 then becomes 1.5 and -1.5.
  if (top < 0.0) top = 0.0;
  if (bottom > 0.0) bottom = -0.0;
  if (right < 0.0) right = 0.0;
  if (left > 0.0) left = -0.0;
  // The replacement is centred on the origin, not on the old box. A NaN side makes the comparison
  // false and is kept.
  if (3.0 > ppc::fsubs(top, bottom)) {
    top = 1.5;
    bottom = -1.5;
  }
  if (3.0 > ppc::fsubs(right, left)) {
    right = 1.5;
    left = -1.5;
  }
  return {top, bottom, right, left};
}

TEST(Sub21EcbFixed, BuildsTheTargetFromTheExtents) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const Extents cases[] = {
      {10, 2, 6, 4, 0, 1},           {10, 2, 6, 4, 0, -1},          {10, 2, 6, 4, 0, 7},
      {0, 0, 0, 0, 0, 1},            {-1, -1, 5, 5, 0, 1},          {10, 2, 6, 4, -0.0f, 1},
      {10, 2, 6, 4, 0.7f, 1},        {10, 2, 6, 4, -2.3f, -1},      {12.5f, 3.3f, 5, 5, 1.1f, 1},
      {10, 2, 6, 4, nan, 1},         {nan, 2, 6, 4, 0, 1},          {8.1f, 0.9f, 2.2f, 7.7f, 3.0f, 1},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Extents& e : cases) {
      SCOPED_TRACE(::testing::Message() << "mode " << int(mode) << " " << e.top << " " << e.bottom << " " << e.front
                                        << " " << e.back << " angle " << e.angle << " facing " << e.facing);
      PortFixture f;
      f.register_unit("vantor/mp/mpcoll");
      f.set_bytes(kRecord, std::vector<u8>(0x19C, 0x5A));
      f.set_f32(kRecord + 0x108, e.top);
      f.set_f32(kRecord + 0x10C, e.bottom);
      f.set_f32(kRecord + 0x110, e.front);
      f.set_f32(kRecord + 0x114, e.back);
      f.set_f32(kRecord + 0x118, e.angle);
      f.set_u16(kRecord + 0x36, u16(e.facing));
      f.set_u8(kRecord + 0x34, 0xFF);
      // Every bit but 0x20 is set, so no reset is requested and the other bits must come through
      // unchanged.
      f.set_u32(kRecord + 0x130, 0xFFFFFFDF);
      // Stand-in sine and cosine with unusual values so a folded call shows.
      const f64 s = ppc::frsp(std::sin(f64(e.angle)) * 1.001), c = ppc::frsp(std::cos(f64(e.angle)) * 0.999);
      f.stub(at::sinf, [&](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = s; });
      f.stub(at::cosf, [&](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = c; });
      // Each word has its own value, so a copy that skipped or swapped words would show.
      for (u32 i = 0; i < 8; ++i) f.set_u32(kRecord + 0xA4 + 4 * i, 0x3F000000 + i);
      f.cpu().regs.gpr[3] = kRecord;
      f.call(at::mpColl_LoadECB_Fixed);

      const bool rotated = !(f64(e.angle) == 0.0);
      ASSERT_EQ(f.calls().size(), rotated ? 2u : 0u);
      if (rotated) {
        EXPECT_EQ(f.calls()[0].target, at::sinf);
        EXPECT_EQ(f.calls()[1].target, at::cosf);
        for (const auto& call : f.calls())
          EXPECT_EQ(std::bit_cast<u64>(call.farg(1)), std::bit_cast<u64>(f64(e.angle)));
      }
      const auto box = model(e, s, c);
      const f64 mid = ppc::fmuls(0.5, ppc::fadds(box[0], box[1]));
      // Four points as x, y pairs: top, bottom, right and left. The side points sit at half
      // height, so 10 and -2 put them at 4.
      const f64 want[8] = {0.0, box[0], 0.0, box[1], box[2], mid, box[3], mid};
      for (u32 i = 0; i < 8; ++i)
        EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x84 + 4 * i), ppc::stfs_bits(want[i])) << "target word " << i;
      for (u32 i = 0; i < 8; ++i) {
        EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0xA4 + 4 * i), 0x3F000000 + i);
        EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0xE4 + 4 * i), 0x3F000000 + i);
      }
      // Only the top bit of 0xFF is cleared.
      EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x34), 0x7F);
      EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x130), 0xFFFFFFDFu);
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
  // The worked examples hold in the model.
  EXPECT_EQ(model({10, 2, 6, 4, 0, 1}, 0, 1), (std::array<f64, 4>{10, -2, 6, -4}));
  EXPECT_EQ(model({10, 2, 6, 4, 0, -1}, 0, 1), (std::array<f64, 4>{10, -2, 4, -6}));
  EXPECT_EQ(model({0, 0, 0, 0, 0, 1}, 0, 1), (std::array<f64, 4>{1.5, -1.5, 1.5, -1.5}));
}

TEST(Sub21EcbFixed, AResetRequestZeroesTheCurrentBoxFirst) {
  PortFixture f;
  f.register_unit("vantor/mp/mpcoll");
  f.set_bytes(kRecord, std::vector<u8>(0x19C, 0x5A));
  // A zero angle avoids the sine and cosine calls, which have no stubs here.
  f.set_f32(kRecord + 0x118, 0.0f);
  f.set_u32(kRecord + 0x130, 0x00000030);
  f.cpu().regs.gpr[3] = kRecord;
  f.call(at::mpColl_LoadECB_Fixed);
  for (u32 i = 0; i < 8; ++i) {
    // Zeros in both boxes prove the order: had the copy come first, the previous box would hold
    // the filler.
    EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0xA4 + 4 * i), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0xE4 + 4 * i), 0u);
  }
  // The request bit 0x20 is used up, and its neighbour 0x10 survives.
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x130), 0x10u);
}

}  // namespace
}  // namespace korv::game::sub21_tests

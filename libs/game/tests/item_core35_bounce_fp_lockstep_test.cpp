// The bounce off every touched surface and the wall-only bounce in lockstep
// against guest code written from their steps, in both floating-point modes:
// the fused dot products, the x/y length through the four-step root, the
// corner whose mirrored velocities cancel, surfaces moved away from, speed
// queries that report nothing, and the bounce factor's products. Stand-ins
// log their arguments and LR in guest memory and do what the callees do.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_core35_bounce_fp();

namespace korv::game::item_core35_bounce_fp_lockstep_test {
namespace {
namespace bounce_fp {

constexpr u32 kAll = 0x8027781C, kWall = 0x8027770C;
constexpr u32 kMirror = 0x8000DC6C, kAddXy = 0x8000D4A0, kNormalizeXy = 0x8000D3B0;
constexpr u32 kLeftSpeed = 0x8004CAE8, kRightSpeed = 0x8004CB30, kCeilingSpeed = 0x8004CAA0, kFloorSpeed = 0x8004CB78;
constexpr u32 kSumStart = 0x803B8570, kDirStart = 0x803B857C;
constexpr u32 kConsts = 0x804DE100;
constexpr u32 kLog = 0x80900000;
constexpr u32 kSpeeds = 0x80910000;  // per query: the r3 it answers, then the speed vector
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kAttr = 0x80A20000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, std::array<f32, 3> v) {
  for (u32 i = 0; i < 3; ++i) rt::write32(c, a + 4 * i, bits(v[i]));
}

// Mirrors x and y about the normal: v - 2 (v.n) n in x and y.
void mirror(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kMirror, 2);
  const u32 v = c.regs.gpr[3], n = c.regs.gpr[4];
  const f32 d = single_at(c, v) * single_at(c, n) + single_at(c, v + 4) * single_at(c, n + 4);
  for (const u32 o : {0u, 4u}) rt::write32(c, v + o, bits(single_at(c, v + o) - 2.0f * d * single_at(c, n + o)));
}
void add_xy(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kAddXy, 2);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
  for (const u32 o : {0u, 4u}) rt::write32(c, a + o, bits(single_at(c, a + o) + single_at(c, b + o)));
}
void normalize_xy(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kNormalizeXy, 1);
  const u32 v = c.regs.gpr[3];
  const f32 n = std::sqrt(single_at(c, v) * single_at(c, v) + single_at(c, v + 4) * single_at(c, v + 4));
  for (const u32 o : {0u, 4u}) rt::write32(c, v + o, bits(single_at(c, v + o) / n));
  c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = n;
}
template <u32 Target, u32 Slot>
void speed(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, 2);
  const u32 at = kSpeeds + 16 * Slot;
  for (u32 o = 0; o < 12; o += 4) rt::write32(c, c.regs.gpr[4] + o, rt::read32(c, at + 4 + o));
  c.regs.gpr[3] = rt::read32(c, at);
}

struct Surface {
  u32 flags;
  u32 normal;  // Item offset
  u32 line;    // Item offset of its line id
};
constexpr std::array<Surface, 4> kSurfaces{{{0x01, 0x4E0, 0x4D8}, {0x040, 0x4F4, 0x4EC}, {0x2000, 0x508, 0x500},
                                            {0x8000, 0x4CC, 0x4C4}}};

// A bench with the item, its surfaces and the stand-ins; the normals of the
// left wall, right wall, ceiling and floor as given.
testing::LockstepBench& bench_with(testing::LockstepBench& bench, u32 flags, std::array<f32, 3> vel, f32 factor,
                                   const std::array<std::array<f32, 3>, 4>& normals, u32 answers) {
  bench.load(guest_code_item_core35_bounce_fp());
  bench.register_unit("vantor/it/itmaplib");
  bench.register_port(kMirror, mirror, rt::return_kind::none);
  bench.register_port(kAddXy, add_xy, rt::return_kind::r3);
  bench.register_port(kNormalizeXy, normalize_xy, rt::return_kind::f1);
  bench.register_port(kLeftSpeed, speed<kLeftSpeed, 0>, rt::return_kind::r3);
  bench.register_port(kRightSpeed, speed<kRightSpeed, 1>, rt::return_kind::r3);
  bench.register_port(kCeilingSpeed, speed<kCeilingSpeed, 2>, rt::return_kind::r3);
  bench.register_port(kFloorSpeed, speed<kFloorSpeed, 3>, rt::return_kind::r3);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, kConsts, bits(0.0f));
  rt::write32(c, kConsts + 4, 0x3C23D70A);
  rt::write32(c, kConsts + 8, bits(-1.0f));
  rt::write64(c, kConsts + 0x10, std::bit_cast<u64>(0.5));
  rt::write64(c, kConsts + 0x18, std::bit_cast<u64>(3.0));
  put(c, kSumStart, {0.125f, -0.375f, 9.0f});
  put(c, kDirStart, {0.0f, 0.0f, -0.7f});
  rt::write32(c, kLog, 0);
  for (u32 k = 0; k < 4; ++k) {
    rt::write32(c, kSpeeds + 16 * k, (answers >> k) & 1);
    put(c, kSpeeds + 16 * k + 4, {0.3f * f32(k + 1), -1.7f / f32(k + 1), 5.0f});
  }
  rt::write32(c, kGObj + 0x2C, kItem);
  rt::write32(c, kItem + 0xCC, kAttr);
  rt::write32(c, kAttr + 0x58, bits(factor));
  rt::write32(c, kItem + 0x4AC, flags);
  put(c, kItem + 0x40, vel);
  put(c, kItem + 0x64, {11.0f, 12.0f, 13.0f});
  rt::write32(c, kItem + 0xC30, 0xC30C30);
  for (u32 k = 0; k < 4; ++k) {
    put(c, kItem + kSurfaces[k].normal, normals[k]);
    rt::write32(c, kItem + kSurfaces[k].line, 0x1100 + k);
  }
  for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  return bench;
}

constexpr std::array<std::array<f32, 3>, 4> kNormals{{{1.0f, 0.0f, 0.0f},
                                                      {-0.8f, 0.6f, 0.0f},
                                                      {0.1f, -0.99498743f, 0.0f},
                                                      {0.0f, 1.0f, 0.0f}}};

struct BounceLockstep : ::testing::TestWithParam<u8> {};

TEST_P(BounceLockstep, EveryTouchedSurfaceMovedIntoIsSummed) {
  struct Case {
    u32 flags;
    std::array<f32, 3> vel;
    f32 factor;
    u32 answers;  // bit k: speed query k reports a speed
    u32 result;
    std::array<std::array<f32, 3>, 4> normals = kNormals;
  };
  const std::array<std::array<f32, 3>, 4> sloped{{{0.9f, 0.43588989f, 0.0f},
                                                  {-1.0f, 0.0f, 0.0f},
                                                  {0.0f, -1.0f, 0.0f},
                                                  {-0.3f, 0.95393920f, 0.1f}}};
  for (const Case& k : {
           Case{0, {-3.0f, -4.0f, 1.0f}, 0.5f, 0xF, 0},              // no contact
           Case{0x8000, {1.5f, 2.25f, 0.0f}, 0.5f, 0xF, 0},          // moving off the floor
           Case{0x10000, {0.0f, 0.0f, 0.0f}, 0.5f, 0xF, 0},          // at rest on it
           Case{0x8000, {1.1f, -2.3f, 0.7f}, 0.73f, 0x8, 1},          // floor alone
           Case{0x8000 | 0x01, {-3.0f, -4.0f, 1.0f}, 0.61f, 0x9, 1},  // corner: the mirrors cancel
           Case{0x10000 | 0x20, {-1.3f, -0.4f, 2.0f}, 0.9f, 0x1, 1},  // floor and wall, one speed
           Case{0x3F | 0xFC0 | 0x6000 | 0x18000, {0.37f, 0.11f, -8.0f}, 1.3f, 0xA, 1, sloped},
           Case{0x40 | 0x4000, {-0.000001f, 1e-7f, 0.0f}, 0.99f, 0x0, 1},  // a tiny velocity
           Case{0x2000, {1e20f, 3e19f, 0.0f}, 0.25f, 0x4, 1},            // the squares overflow
       }) {
    SCOPED_TRACE(fmt::format("flags {:#x} vel {} {} factor {}", k.flags, k.vel[0], k.vel[1], k.factor));
    ppc::set_fp_mode(GetParam());
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    rt::Cpu& c = bench_with(bench, k.flags, k.vel, k.factor, k.normals, k.answers).cpu();
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "", kAll, {kGObj}), k.result);
    if (k.result == 0) {
      EXPECT_EQ(rt::read32(c, kItem + 0x40), bits(k.vel[0]));
      EXPECT_EQ(rt::read32(c, kItem + 0x64), bits(11.0f));
    } else {
      EXPECT_EQ(rt::read32(c, kItem + 0x48), bits(-0.7f));  // z of the direction's start
      EXPECT_EQ(rt::read32(c, kItem + 0x6C), bits(9.0f));
    }
  }
}

TEST_P(BounceLockstep, AWallTouchedScalesTheVelocity) {
  struct Case {
    u32 flags;
    std::array<f32, 3> vel;
    u32 result;
    u32 line;  // recorded at +0xC30
  };
  for (const Case k : {
           Case{0x8000, {-1.0f, -2.0f, 0.5f}, 0, 0xC30C30},              // only the floor
           Case{0x01, {-1.7f, 0.3f, 0.9f}, 1, 0x1100},                   // into the left wall
           Case{0x01, {1.7f, 0.3f, 0.9f}, 1, 0x1100},                    // away from it: scaled still
           Case{0x800, {0.6f, -0.31f, -2.2f}, 1, 0x1101},                // into the right wall
           Case{0x3F | 0xFC0 | 0x8000, {-0.6f, -0.31f, 1.1f}, 1, 0x1101},  // both: the right one wins
       }) {
    SCOPED_TRACE(fmt::format("flags {:#x} vel {} {}", k.flags, k.vel[0], k.vel[1]));
    ppc::set_fp_mode(GetParam());
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    std::array<std::array<f32, 3>, 4> normals = kNormals;
    normals[1] = {-0.8f, 0.6f, 0.3f};  // a z that the wall's dot product takes in
    rt::Cpu& c = bench_with(bench, k.flags, k.vel, 0.7777f, normals, 0xF).cpu();
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "", kWall, {kGObj}), k.result);
    EXPECT_EQ(rt::read32(c, kItem + 0xC30), k.line);
    if (k.result == 0) {
      EXPECT_EQ(rt::read32(c, kItem + 0x48), bits(k.vel[2]));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, BounceLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace bounce_fp
}  // namespace
}  // namespace korv::game::item_core35_bounce_fp_lockstep_test

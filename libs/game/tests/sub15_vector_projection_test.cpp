// The point-to-line projection: the foot of the perpendicular, the distance,
// the degenerate line copied byte by byte, the frame's three vectors; then
// lockstep with the guest code.
#include <gtest/gtest.h>

#include <cmath>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub15_fixture.h"

namespace korv::game::sub15_tests {
namespace {

constexpr u32 kA = kScratch;
constexpr u32 kB = kScratch + 0x10;
constexpr u32 kC = kScratch + 0x20;
constexpr u32 kD = kScratch + 0x30;
constexpr u32 kFrame = testing::kStackTop - 72;

using V = std::array<f32, 3>;

struct ProjectionCase {
  const char* name;
  V a, b, c, d;
  f32 distance;
  bool main_path;
};

TEST(Sub15Projection, WritesTheFootAndReturnsTheDistance) {
  const ProjectionCase cases[] = {
      {"midpoint", {0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 0, 0}, 1.0f, true},
      {"beyond B, not clamped", {0, 0, 0}, {1, 0, 0}, {3, 4, 0}, {3, 0, 0}, 4.0f, true},
      {"before A", {1, 0, 0}, {2, 0, 0}, {-1, 0, 3}, {-1, 0, 0}, 3.0f, true},
      {"A = B", {1, 2, 3}, {1, 2, 3}, {1, 2, 5}, {1, 2, 3}, 2.0f, false},
      {"C on the line", {0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {2, 0, 0}, 0.0f, true},
  };
  for (const ProjectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kVectorUnit});
    rt::Cpu& cpu = f->cpu();
    put_vec(cpu, kA, c.a);
    put_vec(cpu, kB, c.b);
    put_vec(cpu, kC, c.c);
    put_vec_bits(cpu, kD, {0x11111111, 0x22222222, 0x33333333});
    cpu.regs.gpr[3] = kA;
    cpu.regs.gpr[4] = kB;
    cpu.regs.gpr[5] = kC;
    cpu.regs.gpr[6] = kD;
    const auto log = f->call(at::lbVector_8000E838);
    EXPECT_EQ(vec(cpu, kD), c.d);
    EXPECT_EQ(hex64(ppc::bits_of(f1(cpu))), hex64(ppc::bits_of(f64(c.distance))));
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
    // U at r1 + 8 and W at r1 + 20 always; V at r1 + 32 on the main path only.
    bool u = false, w = false, v = false;
    std::size_t byte_stores_to_d = 0;
    for (const mem::WriteLogEntry& e : log) {
      u |= e.addr >= kFrame + 8 && e.addr < kFrame + 20;
      w |= e.addr >= kFrame + 20 && e.addr < kFrame + 32;
      v |= e.addr >= kFrame + 32 && e.addr < kFrame + 44;
      byte_stores_to_d += e.addr >= kD && e.addr < kD + 12 && e.data.size() == 1;
    }
    EXPECT_TRUE(u);
    EXPECT_TRUE(w);
    EXPECT_EQ(v, c.main_path);
    // The degenerate line's copy of A: the bytes one by one, as a memmove.
    EXPECT_EQ(byte_stores_to_d, c.main_path ? 0u : 12u);
  }
}

// A squared length of U exactly at the threshold is not below it.
TEST(Sub15Projection, TheThresholdItselfTakesTheMainPath) {
  const f32 threshold = single(0x3727C5AC);
  f32 u = std::sqrt(threshold);
  while (f32(f64(u) * u) < threshold) u = std::nextafter(u, 1.0f);
  while (f32(f64(u) * u) > threshold) u = std::nextafter(u, 0.0f);
  ASSERT_EQ(f32(f64(u) * u), threshold) << "no single squares to the threshold";
  auto f = fixture({kVectorUnit});
  rt::Cpu& cpu = f->cpu();
  put_vec(cpu, kA, {0, 0, 0});
  put_vec(cpu, kB, {u, 0, 0});
  put_vec(cpu, kC, {u, 1, 0});
  cpu.regs.gpr[3] = kA;
  cpu.regs.gpr[4] = kB;
  cpu.regs.gpr[5] = kC;
  cpu.regs.gpr[6] = kD;
  f->call(at::lbVector_8000E838);
  EXPECT_EQ(vec(cpu, kD), (V{u, 0, 0}));
  EXPECT_EQ(f1(cpu), 1.0);
}

TEST(Sub15Projection, MatchesItsGuestCode) {
  using W = std::array<u32, 3>;
  std::vector<std::array<W, 3>> rows;
  const std::vector<u32> random = random_in(0xE838, 3 * 3 * 600, -50.0, 50.0);
  for (std::size_t i = 0; i + 9 <= random.size(); i += 9)
    rows.push_back({W{random[i], random[i + 1], random[i + 2]}, W{random[i + 3], random[i + 4], random[i + 5]},
                    W{random[i + 6], random[i + 7], random[i + 8]}});
  // Degenerate and nearly degenerate lines, specials.
  for (const f32 d : {0.0f, 1.0e-3f, 3.0e-3f, 3.2e-3f, 1.0e-6f}) {
    rows.push_back({W{bits(1.0f), bits(2.0f), bits(3.0f)}, W{bits(1.0f + d), bits(2.0f), bits(3.0f)},
                    W{bits(4.0f), bits(-1.0f), bits(0.5f)}});
  }
  const std::vector<u32> special = special_bits();
  for (std::size_t i = 0; i < special.size(); ++i)
    rows.push_back({W{special[i], 0, bits(1.0f)}, W{bits(2.0f), special[(i + 3) % special.size()], 0},
                    W{bits(0.5f), bits(0.5f), special[i]}});
  auto b = bench({kVectorUnit});
  expect_rows(
      *b, at::lbVector_8000E838, rows.size(),
      [&](rt::Cpu& cpu, std::size_t i) {
        put_vec_bits(cpu, kA, rows[i][0]);
        put_vec_bits(cpu, kB, rows[i][1]);
        put_vec_bits(cpu, kC, rows[i][2]);
        cpu.regs.gpr[3] = kA;
        cpu.regs.gpr[4] = kB;
        cpu.regs.gpr[5] = kC;
        cpu.regs.gpr[6] = i % 7 == 3 ? kC : kD;  // now and then D over C
      },
      "points");
}

}  // namespace
}  // namespace korv::game::sub15_tests

// Point-to-segment distances of the hit-capsule unit: the clamped parameter
// and squared distance in 3-D and in the x-y plane, the swept-sphere test
// with its box pre-test and closest point; then lockstep.
#include <gtest/gtest.h>

#include <random>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub15_fixture.h"

namespace korv::game::sub15_tests {
namespace {

// Puts segment ends and a point in scratch memory, calls one of three functions with their
// addresses in r3 to r6 and checks the answer, the output and, in places, the stack stores. The
// two distance functions write the parameter t to the output and return the squared distance in
// f1; the swept-sphere test writes a closest point there and answers 0 or 1 in r3. Hand-worked
// cases come first, and a lockstep run over the rows of segment_rows closes the file.
constexpr u32 kA = kScratch;
constexpr u32 kB = kScratch + 0x10;
constexpr u32 kP = kScratch + 0x20;
constexpr u32 kOut = kScratch + 0x30;

using V = std::array<f32, 3>;

// t is held as bits because a float comparison would take -0 for 0 and would fail on NaN even when
// it is the expected result.
struct DistanceCase {
  const char* name;
  V a, b, p;
  u32 t;      // the parameter's bits
  f32 dist2;  // NaN: a quiet NaN
};

std::vector<DistanceCase> distance_cases() {
  // Before a, t is -0.5 and clamps to 0, leaving 1 + 1 = 2; beyond b, 1.5 clamps to 1. A t of -0
  // is not below 0, so the clamp lets it through with its sign. With a = b the division is 0/0,
  // and NaN passes both clamps into the distance.
  return {
      {"before a", {0, 0, 0}, {2, 0, 0}, {-1, 1, 0}, 0x00000000, 2},
      {"beyond b", {0, 0, 0}, {2, 0, 0}, {3, 1, 0}, bits(1.0f), 2},
      {"inside", {0, 0, 0}, {2, 0, 0}, {0.5f, 2, 0}, bits(0.25f), 4},
      {"exactly at b", {0, 0, 0}, {2, 0, 0}, {2, 3, 0}, bits(1.0f), 9},
      {"-0 kept", {0, 0, 0}, {2, 0, 0}, {0, 5, 0}, 0x80000000, 25},
      {"a = b: 0/0", {1, 1, 1}, {1, 1, 1}, {4, 5, 1}, 0x7FC00000, NAN},
  };
}

TEST(Sub15SegmentDistance, ClampsTheParameterAndReturnsTheSquaredDistance) {
  // Both functions can share these cases because a, b and p have equal z in each one; a case with
  // differing z would need separate answers.
  for (const u32 fn : {at::lbColl_80005EBC, at::lbColl_80005FC0}) {
    for (const DistanceCase& c : distance_cases()) {
      SCOPED_TRACE(fmt::format("{:08X}: {}", fn, c.name));
      auto f = fixture({kCollisionUnit});
      rt::Cpu& cpu = f->cpu();
      put_vec(cpu, kA, c.a);
      put_vec(cpu, kB, c.b);
      put_vec(cpu, kP, c.p);
      cpu.regs.gpr[3] = kA;
      cpu.regs.gpr[4] = kB;
      cpu.regs.gpr[5] = kP;
      cpu.regs.gpr[6] = kOut;
      f->call(fn);
      EXPECT_EQ(rt::read32(cpu, kOut), c.t);
      if (std::isnan(c.dist2)) {
        EXPECT_EQ(ppc::stfs_bits(f1(cpu)), 0x7FC00000u);
      } else {
        EXPECT_EQ(f1(cpu), f64(c.dist2));
      }
      EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
    }
  }
}

// The x-y function never looks at z, NaN included, yet copies a and p whole.
TEST(Sub15SegmentDistance, TheXyVersionIgnoresZButCopiesWholeVectors) {
  auto f = fixture({kCollisionUnit});
  rt::Cpu& cpu = f->cpu();
  put_vec_bits(cpu, kA, {0, 0, 0x7FC01111});
  put_vec_bits(cpu, kB, {bits(2.0f), 0, 0xFF802222});
  // The z of b and p are signalling NaN patterns. The copy of p must keep its bits, where quieting
  // would turn 0x7F803333 into 0x7FC03333.
  put_vec_bits(cpu, kP, {bits(0.5f), bits(2.0f), 0x7F803333});
  cpu.regs.gpr[3] = kA;
  cpu.regs.gpr[4] = kB;
  cpu.regs.gpr[5] = kP;
  cpu.regs.gpr[6] = kOut;
  const auto log = f->call(at::lbColl_80005FC0);
  EXPECT_EQ(rt::read32(cpu, kOut), bits(0.25f));
  EXPECT_EQ(f1(cpu), 4.0);
  // D starts at sp + 0x08 and E at sp + 0x14, three words each, so their unused z would lie at
  // 0x10 and 0x1C.
  const u32 sp = testing::kStackTop - 0x60;
  const WrittenBytes frame(log);
  EXPECT_EQ(frame.word(sp + 0x58), 0x7FC01111u);  // a.z in the copy of a
  EXPECT_EQ(frame.word(sp + 0x40), 0x7F803333u);  // p.z in the copy of p
  EXPECT_FALSE(frame.written(sp + 0x10));         // no z of D
  EXPECT_FALSE(frame.written(sp + 0x1C));         // no z of E
  EXPECT_EQ(frame.word(sp + 0x08), bits(2.0f));   // D.x
  EXPECT_EQ(frame.word(sp + 0x14), bits(-0.5f));  // E.x = a.x - p.x
}

struct SphereCase {
  const char* name;
  V a, b, p;
  f32 r1, r2;
  u32 answer;
  bool writes_out;
  V out;
};

TEST(Sub15SweptSphere, BoxPreTestClosestPointAndAnswer) {
  // The radii add up, and touching counts: distance 1 against 0.5 + 0.5 answers 1. The second case
  // is within 1 on each axis, but 0.81 + 0.81 = 1.62 exceeds 1, so the answer is 0 although the
  // closest point is written. A point outside the box leaves the output alone. When a = b, t is 0
  // here instead of 0/0.
  const SphereCase cases[] = {
      {"exactly at the radius", {0, 0, 0}, {4, 0, 0}, {2, 1, 0}, 0.5f, 0.5f, 1, true, {2, 0, 0}},
      {"outside the radius, inside the box", {0, 0, 0}, {4, 0, 0}, {2, 0.9f, 0.9f}, 0.5f, 0.5f, 0, true, {2, 0, 0}},
      {"outside the box", {0, 0, 0}, {4, 0, 0}, {2, 5, 0}, 0.5f, 0.5f, 0, false, {}},
      {"beyond the far end", {4, 0, 0}, {0, 0, 0}, {-1.5f, 0, 0}, 1, 1, 1, true, {0, 0, 0}},
      {"short segment: t = 0", {1, 1, 1}, {1, 1, 1}, {1, 1, 1.5f}, 0.5f, 0.5f, 1, true, {1, 1, 1}},
      {"short segment, outside", {1, 1, 1}, {1, 1, 1}, {1.8f, 1, 1.8f}, 0.5f, 0.5f, 0, true, {1, 1, 1}},
  };
  for (const SphereCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kCollisionUnit});
    rt::Cpu& cpu = f->cpu();
    put_vec(cpu, kA, c.a);
    put_vec(cpu, kB, c.b);
    put_vec(cpu, kP, c.p);
    put_vec_bits(cpu, kOut, {0x11111111, 0x22222222, 0x33333333});
    cpu.regs.gpr[3] = kA;
    cpu.regs.gpr[4] = kB;
    cpu.regs.gpr[5] = kP;
    cpu.regs.gpr[6] = kOut;
    set_single_arg(cpu, 1, bits(c.r1));
    set_single_arg(cpu, 2, bits(c.r2));
    const auto log = f->call(at::lbColl_80005C44);
    EXPECT_EQ(cpu.regs.gpr[3], c.answer);
    if (c.writes_out) {
      EXPECT_EQ(vec(cpu, kOut), c.out);
    } else {
      EXPECT_EQ(vec_bits(cpu, kOut), (std::array<u32, 3>{0x11111111, 0x22222222, 0x33333333}));
      // Nothing but the back chain and the two copies.
      const u32 sp = testing::kStackTop - 0x48;
      for (const mem::WriteLogEntry& e : log)
        EXPECT_TRUE(e.addr == sp || (e.addr >= sp + 0x2C && e.addr < sp + 0x44)) << fmt::format("{:08X}", e.addr);
    }
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  }
}

TEST(Sub15SweptSphere, ANanPointPassesTheBoxAndAnswersOne) {
  auto f = fixture({kCollisionUnit});
  rt::Cpu& cpu = f->cpu();
  put_vec(cpu, kA, {0, 0, 0});
  put_vec(cpu, kB, {4, 0, 0});
  put_vec_bits(cpu, kP, {0x7FC00000, 0, bits(0.5f)});
  cpu.regs.gpr[3] = kA;
  cpu.regs.gpr[4] = kB;
  cpu.regs.gpr[5] = kP;
  cpu.regs.gpr[6] = kOut;
  set_single_arg(cpu, 1, bits(0.5f));
  set_single_arg(cpu, 2, bits(0.5f));
  f->call(at::lbColl_80005C44);
  // Comparisons with NaN are false, so neither the box nor the radius test rejects the point.
  // Accepting on distance <= radius instead would answer 0.
  EXPECT_EQ(cpu.regs.gpr[3], 1u);
}

using W = std::array<u32, 3>;

std::vector<std::array<W, 3>> segment_rows() {
  std::vector<std::array<W, 3>> rows;
  const std::vector<u32> random = random_in(0x5E6, 9 * 700, -20.0, 20.0);
  for (std::size_t i = 0; i + 9 <= random.size(); i += 9)
    rows.push_back({W{random[i], random[i + 1], random[i + 2]}, W{random[i + 3], random[i + 4], random[i + 5]},
                    W{random[i + 6], random[i + 7], random[i + 8]}});
  // Small whole numbers: equalities at the clamps, degenerate segments.
  std::mt19937_64 random_small(0x5E7);
  // Components run from -2 to 2. The signed cast is needed: subtracting 2 from an unsigned 0 would
  // wrap to a huge value.
  for (int i = 0; i < 700; ++i) {
    std::array<W, 3> row;
    for (auto& v : row)
      for (auto& c : v) c = bits(f32(i64(random_small() % 5) - 2));
    rows.push_back(row);
  }
  const std::vector<u32> special = special_bits();
  for (std::size_t i = 0; i < special.size(); ++i) {
    rows.push_back({W{special[i], 0, 0}, W{bits(1.0f), special[(i + 1) % special.size()], 0},
                    W{bits(0.5f), bits(0.5f), special[(i + 2) % special.size()]}});
    rows.push_back({W{0, 0, 0}, W{bits(2.0f), 0, 0}, W{special[i], bits(0.5f), bits(0.5f)}});
  }
  return rows;
}

TEST(Sub15SegmentDistance, EveryFunctionMatchesItsGuestCode) {
  const auto rows = segment_rows();
  const std::vector<u32> radii = {bits(0.5f), bits(1.0f), bits(3.0f), 0, 0x7FC00000, bits(0.25f)};
  auto b = bench({kCollisionUnit});
  for (const u32 fn : {at::lbColl_80005EBC, at::lbColl_80005FC0, at::lbColl_80005C44}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    expect_rows(
        *b, fn, rows.size(),
        [&](rt::Cpu& cpu, std::size_t i) {
          put_vec_bits(cpu, kA, rows[i][0]);
          put_vec_bits(cpu, kB, rows[i][1]);
          put_vec_bits(cpu, kP, rows[i][2]);
          put_vec_bits(cpu, kOut, {0x11111111, 0x22222222, 0x33333333});
          cpu.regs.gpr[3] = kA;
          cpu.regs.gpr[4] = kB;
          cpu.regs.gpr[5] = kP;
          // With the output over p, a port that wrote the result before it had finished reading
          // the point would differ.
          cpu.regs.gpr[6] = i % 9 == 4 ? kP : kOut;  // now and then the result over p
          set_single_arg(cpu, 1, radii[i % radii.size()]);
          // The second radius changes every six rows while the first changes every row, so 36 rows
          // go through all pairs, zero and NaN included.
          set_single_arg(cpu, 2, radii[(i / 6) % radii.size()]);
          if (i % 11 == 2) set_double_arg(cpu, 2, 0.3);  // a radius that is no single
        },
        "segments and points");
  }
}

}  // namespace
}  // namespace korv::game::sub15_tests

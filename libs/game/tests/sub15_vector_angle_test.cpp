// The angle between two vectors in 3-D and in the x-y plane: the product
// tests that skip acosf, the clamps, the call and its return address, the
// frame slots; then lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub15_fixture.h"

namespace korv::game::sub15_tests {
namespace {

constexpr u32 kA = kScratch;
constexpr u32 kB = kScratch + 0x10;
constexpr u32 kFrame = testing::kStackTop - 32;

using V = std::array<f32, 3>;

struct AngleCase {
  const char* name;
  V a, b;
  bool angle_calls, xy_calls;  // whether each calls acosf
  f64 cosine;                  // acosf's argument where both call it; NaN: a NaN
};

TEST(Sub15VectorAngle, CallsAcosfWithTheClampedCosine) {
  const AngleCase cases[] = {
      {"perpendicular", {1, 0, 0}, {0, 1, 0}, true, true, 0.0},
      {"parallel", {2, 0, 0}, {4, 0, 0}, true, true, 1.0},
      {"opposite", {0, 0.5f, 0}, {0, -4, 0}, true, true, -1.0},
      // A product at or below the threshold: only the x-y function goes on.
      {"tiny", {0.0009765625f, 0, 0}, {0.0009765625f, 0, 0}, false, true, 1.0},
      {"zero vector", {0, 0, 0}, {1, 0, 0}, false, false, 0.0},
      // A NaN product skips acosf in 3-D; in the plane it passes both clamps.
      {"NaN component", {NAN, 0, 0}, {1, 0, 0}, false, true, NAN},
  };
  for (const u32 fn : {at::lbVector_Angle, at::lbVector_AngleXY}) {
    for (const AngleCase& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X}: {}", fn, c.name));
      auto f = fixture({kVectorUnit});
      f->stub(at::acosf, [](rt::Cpu& g) { g.regs.fpr[1] = {0.75, 0.75}; });
      rt::Cpu& cpu = f->cpu();
      put_vec(cpu, kA, c.a);
      put_vec(cpu, kB, c.b);
      cpu.regs.gpr[3] = kA;
      cpu.regs.gpr[4] = kB;
      f->call(fn);
      const bool calls = fn == at::lbVector_Angle ? c.angle_calls : c.xy_calls;
      const auto acos_calls = f->calls_to(at::acosf);
      ASSERT_EQ(acos_calls.size(), calls ? 1u : 0u);
      if (calls) {
        EXPECT_EQ(acos_calls[0].lr, fn == at::lbVector_Angle ? 0x8000D778u : 0x8000D8E4u);
        if (std::isnan(c.cosine)) {
          EXPECT_TRUE(ppc::is_nan(acos_calls[0].farg(1)));
        } else {
          EXPECT_EQ(acos_calls[0].farg(1), c.cosine);
        }
        EXPECT_EQ(f1(cpu), 0.75);
      } else {
        EXPECT_EQ(hex64(ppc::bits_of(f1(cpu))), hex64(0));  // the constant area's zero
      }
      EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
    }
  }
}

// The clamps and the zero are the constant area's: with 0.5 as the upper
// clamp, -0.25 as the lower and -0 as zero, each shows.
TEST(Sub15VectorAngle, ClampsAndZeroComeFromTheConstantArea) {
  struct Case {
    const char* name;
    V a, b;
    f64 cosine;
  };
  const Case cases[] = {
      {"above the upper clamp", {1, 0, 0}, {1, 0, 0}, 0.5},
      {"below the lower clamp", {1, 0, 0}, {-1, 0, 0}, -0.25},
      {"between", {0, 1, 0}, {1, 0, 0}, 0.0},
  };
  for (const u32 fn : {at::lbVector_Angle, at::lbVector_AngleXY}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X}: {}", fn, c.name));
      auto f = fixture({kVectorUnit});
      f->set_f32(0x804D7AC0, 0.5f);    // upper clamp
      f->set_f32(0x804D7AC8, -0.25f);  // lower clamp
      f->stub(at::acosf);
      put_vec(f->cpu(), kA, c.a);
      put_vec(f->cpu(), kB, c.b);
      f->cpu().regs.gpr[3] = kA;
      f->cpu().regs.gpr[4] = kB;
      f->call(fn);
      ASSERT_EQ(f->calls().size(), 1u);
      EXPECT_EQ(f->calls()[0].farg(1), c.cosine);
    }
    // A cosine equal to the clamp passes unchanged: the clamp set to the
    // cosine the function computes for (0.6, 0.8, 0) and (1, 0, 0).
    SCOPED_TRACE(fmt::format("{:08X}: at a clamp", fn));
    auto f = fixture({kVectorUnit});
    f->stub(at::acosf);
    put_vec(f->cpu(), kA, {0.6f, 0.8f, 0});
    put_vec(f->cpu(), kB, {1, 0, 0});
    f->cpu().regs.gpr[3] = kA;
    f->cpu().regs.gpr[4] = kB;
    f->call(fn);
    ASSERT_EQ(f->calls().size(), 1u);
    const f32 cosine = f32(f->calls()[0].farg(1));
    auto g = fixture({kVectorUnit});
    g->set_f32(0x804D7AC0, cosine);
    g->stub(at::acosf);
    put_vec(g->cpu(), kA, {0.6f, 0.8f, 0});
    put_vec(g->cpu(), kB, {1, 0, 0});
    g->cpu().regs.gpr[3] = kA;
    g->cpu().regs.gpr[4] = kB;
    g->call(fn);
    ASSERT_EQ(g->calls().size(), 1u);
    EXPECT_EQ(f32(g->calls()[0].farg(1)), cosine);
  }
  // The zero returned for a zero vector is the constant's -0.
  for (const u32 fn : {at::lbVector_Angle, at::lbVector_AngleXY}) {
    SCOPED_TRACE(fmt::format("{:08X}: zero vector", fn));
    auto f = fixture({kVectorUnit});
    f->set_u32(0x804D7AA8, 0x80000000);
    put_vec(f->cpu(), kA, {0, 0, 0});
    put_vec(f->cpu(), kB, {1, 0, 0});
    f->cpu().regs.gpr[3] = kA;
    f->cpu().regs.gpr[4] = kB;
    f->call(fn);
    EXPECT_EQ(hex64(ppc::bits_of(f1(f->cpu()))), hex64(0x8000000000000000));
  }
}

TEST(Sub15VectorAngle, TheXyAngleIgnoresZ) {
  auto f = fixture({kVectorUnit});
  f->stub(at::acosf);
  put_vec(f->cpu(), kA, {1, 0, 5});
  put_vec(f->cpu(), kB, {0, 1, -7});
  f->cpu().regs.gpr[3] = kA;
  f->cpu().regs.gpr[4] = kB;
  f->call(at::lbVector_AngleXY);
  ASSERT_EQ(f->calls().size(), 1u);
  EXPECT_EQ(f->calls()[0].farg(1), 0.0);
}

// LR at the caller's r1 + 4, the back chain, and the rounded lengths at
// r1 + 28 (a) and r1 + 24 (b) only where a root is taken.
TEST(Sub15VectorAngle, FrameSlotsHoldTheLengthsOnlyOnTheRootPaths) {
  struct Case {
    const char* name;
    V a, b;
    std::vector<std::string> slots;
  };
  const Case cases[] = {
      {"both roots", {4, 0, 0}, {0, 0.25f, 0}, {"816FFFFC: 40800000", "816FFFF8: 3E800000"}},
      {"a zero", {0, 0, 0}, {0, 0.25f, 0}, {"816FFFF8: 3E800000"}},
      {"b zero", {4, 0, 0}, {0, 0, 0}, {"816FFFFC: 40800000"}},
  };
  for (const u32 fn : {at::lbVector_Angle, at::lbVector_AngleXY}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X}: {}", fn, c.name));
      auto f = fixture({kVectorUnit});
      f->stub(at::acosf);
      put_vec(f->cpu(), kA, c.a);
      put_vec(f->cpu(), kB, c.b);
      f->cpu().regs.gpr[3] = kA;
      f->cpu().regs.gpr[4] = kB;
      std::vector<std::string> stores;
      bool lr_saved = false;
      for (const std::string& s : testing::store_texts(f->call(fn))) {
        if (s == fmt::format("{:08X}: {:08X}", testing::kStackTop + 4, testing::kReturnAddress)) {
          lr_saved = true;
          continue;
        }
        if (s.starts_with(fmt::format("{:08X}:", kFrame + 4))) continue;  // acosf's own prologue
        stores.push_back(s);
      }
      EXPECT_TRUE(lr_saved);
      std::vector<std::string> expected{fmt::format("{:08X}: {:08X}", kFrame, testing::kStackTop)};
      expected.insert(expected.end(), c.slots.begin(), c.slots.end());
      EXPECT_EQ(stores, expected);
    }
  }
}

TEST(Sub15VectorAngle, MatchesItsGuestCode) {
  using W = std::array<u32, 3>;
  std::vector<std::array<W, 2>> rows;
  const std::vector<u32> special = special_bits();
  for (std::size_t i = 0; i < special.size(); ++i) {
    rows.push_back({W{special[i], 0, 0}, W{bits(1.0f), bits(1.0f), special[i]}});
    rows.push_back({W{special[i], special[(i + 3) % special.size()], special[(i + 8) % special.size()]},
                    W{special[(i + 5) % special.size()], special[i], bits(2.0f)}});
  }
  for (const f32 k : {1.0f, 1.0e-3f, 1.0e-6f, 1.0e18f, 3.0e-3f}) {
    rows.push_back({W{bits(k), 0, 0}, W{bits(k), 0, 0}});
    rows.push_back({W{bits(k), bits(k), 0}, W{bits(-k), bits(-k), 0}});
    rows.push_back({W{bits(k), 0, bits(k)}, W{0, bits(k), 0}});
  }
  const std::vector<u32> random = random_in(0xA461, 3000, -10.0, 10.0);
  const std::vector<u32> wild = random_bits(0xA462, 1200);
  for (std::size_t i = 0; i + 6 <= random.size(); i += 6)
    rows.push_back({W{random[i], random[i + 1], random[i + 2]}, W{random[i + 3], random[i + 4], random[i + 5]}});
  for (std::size_t i = 0; i + 6 <= wild.size(); i += 6)
    rows.push_back({W{wild[i], wild[i + 1], wild[i + 2]}, W{wild[i + 3], wild[i + 4], wild[i + 5]}});
  for (const Pool pool : kAllPools) {
    SCOPED_TRACE(pool_name(pool));
    auto b = bench({kVectorUnit, kTrigUnit}, pool);
    for (const u32 fn : {at::lbVector_Angle, at::lbVector_AngleXY}) {
      SCOPED_TRACE(fmt::format("{:08X}", fn));
      expect_rows(
          *b, fn, rows.size(),
          [&](rt::Cpu& cpu, std::size_t i) {
            put_vec_bits(cpu, kA, rows[i][0]);
            put_vec_bits(cpu, kB, rows[i][1]);
            cpu.regs.gpr[3] = kA;
            cpu.regs.gpr[4] = kB;
          },
          "vectors");
    }
  }
}

}  // namespace
}  // namespace korv::game::sub15_tests

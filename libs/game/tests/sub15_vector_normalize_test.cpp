// Normalisation, the normalised cross product and the XY cosine of the
// vector unit, and its curve through three points: results, stores and
// calls on the port fixture, then lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub15_fixture.h"

namespace korv::game::sub15_tests {
namespace {

// Calls the vector routines on small inputs with known answers, then in lockstep over tables of
// special and random values. A fixture test fills the scratch slots, puts their addresses in r3
// upwards and the curve's t in f1, and reads results from memory, from f1 or from the write log.
// Stores are counted as well as values, because a vector left alone and one rewritten with the
// same bits look alike in memory. Vectors have 16-byte slots, except the curve's three points,
// which lie packed 12 bytes apart from kPoints.
constexpr u32 kA = kScratch;
constexpr u32 kB = kScratch + 0x10;
constexpr u32 kOut = kScratch + 0x20;
constexpr u32 kPoints = kScratch + 0x40;

using V = std::array<u32, 3>;
V vb(f32 x, f32 y, f32 z) { return {bits(x), bits(y), bits(z)}; }

// The writes of a call outside the stack (the LR save word in the caller's
// frame, at the stack's top, counts as stack).
std::vector<std::string> outside_stack(const mem::WriteLog& log) {
  std::vector<std::string> out;
  // A store's text begins with its address in eight hex digits, so the two prefixes drop writes
  // from 0x81600000 to 0x817FFFFF. Scratch addresses must stay outside that range to be counted.
  for (const std::string& s : testing::store_texts(log))
    if (!s.starts_with("816") && !s.starts_with("817")) out.push_back(s);
  return out;
}

TEST(Sub15Normalize, NormalizeScalesInPlaceAndReturnsTheLength) {
  // A length of 0 is returned without a store to the vector, so -0 components keep their sign. The
  // XY routine measures and scales x and y only: (3, 4, 7) has length 5 and keeps z = 7.
  // 0x3F19999A and 0x3F4CCCCD are 0.6 and 0.8.
  struct Case {
    const char* name;
    u32 fn;
    V v;
    u32 result;
    V after;
    std::size_t stores;  // outside the stack
  };
  const Case cases[] = {
      {"(3, 0, 4)", at::lbVector_Normalize, vb(3, 0, 4), bits(5.0f), V{0x3F19999A, 0, 0x3F4CCCCD}, 3},
      {"zero vector", at::lbVector_Normalize, vb(0, 0, 0), 0, vb(0, 0, 0), 0},
      {"signed zeros", at::lbVector_Normalize, vb(-0.0f, 0, -0.0f), 0, vb(-0.0f, 0, -0.0f), 0},
      {"XY (3, 4, 7)", at::lbVector_NormalizeXY, vb(3, 4, 7), bits(5.0f), V{0x3F19999A, 0x3F4CCCCD, bits(7.0f)}, 2},
      {"XY (0, 0, 7)", at::lbVector_NormalizeXY, vb(0, 0, 7), 0, vb(0, 0, 7), 0},
      {"XY (-0, 0, 7)", at::lbVector_NormalizeXY, vb(-0.0f, 0, 7), 0, vb(-0.0f, 0, 7), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kVectorUnit});
    rt::Cpu& cpu = f->cpu();
    put_vec_bits(cpu, kA, c.v);
    cpu.regs.gpr[3] = kA;
    const auto log = f->call(c.fn);
    // Widening the expected single and comparing 64-bit patterns tells +0 from -0: the length of
    // (-0, 0, -0) has to be +0.
    EXPECT_EQ(hex64(ppc::bits_of(f1(cpu))), hex64(ppc::bits_of(ppc::single_to_double(c.result))));
    EXPECT_EQ(vec_bits(cpu, kA), c.after);
    EXPECT_EQ(outside_stack(log).size(), c.stores);
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  }
}

TEST(Sub15Normalize, NormalizeOfANanComponentWritesNansEverywhere) {
  for (const u32 fn : {at::lbVector_Normalize, at::lbVector_NormalizeXY}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    auto f = fixture({kVectorUnit});
    rt::Cpu& cpu = f->cpu();
    // One NaN component makes the length NaN, and scaling by it spreads the NaN to components that
    // were finite, such as x = 1. The payload is not checked.
    put_vec_bits(cpu, kA, V{bits(1.0f), 0x7FC00123, bits(2.0f)});
    cpu.regs.gpr[3] = kA;
    f->call(fn);
    EXPECT_TRUE(ppc::is_nan(f1(cpu)));
    const V after = vec_bits(cpu, kA);
    EXPECT_TRUE(std::isnan(single(after[0])));
    EXPECT_TRUE(std::isnan(single(after[1])));
    if (fn == at::lbVector_Normalize) {
      EXPECT_TRUE(std::isnan(single(after[2])));
    } else {
      EXPECT_EQ(after[2], bits(2.0f));
    }
  }
}

// lbVector_Normalize's 24-byte frame: its slot r1 + 16 holds the rounded
// length only when the root is taken.
TEST(Sub15Normalize, NormalizeKeepsTheRootInItsFrameSlot) {
  const u32 frame = testing::kStackTop - 24;
  for (const bool zero : {false, true}) {
    SCOPED_TRACE(zero ? "zero" : "(3, 0, 4)");
    auto f = fixture({kVectorUnit});
    put_vec(f->cpu(), kA, zero ? std::array<f32, 3>{0, 0, 0} : std::array<f32, 3>{3, 0, 4});
    f->cpu().regs.gpr[3] = kA;
    const auto stores = testing::store_texts(f->call(at::lbVector_Normalize));
    std::vector<std::string> frame_stores;
    for (const std::string& s : stores)
      if (s.starts_with("816")) frame_stores.push_back(s);
    // The first store is the back chain, the old stack pointer at the base of the new frame. For
    // (3, 0, 4) the root of 9 + 0 + 16 = 25 follows, 0x40A00000 being 5.0 as a single.
    std::vector<std::string> expected{fmt::format("{:08X}: {:08X}", frame, testing::kStackTop)};
    if (!zero) expected.push_back(fmt::format("{:08X}: 40A00000", frame + 16));
    EXPECT_EQ(frame_stores, expected);
  }
}

// The constant area's zero, one and refinement constants are read from guest
// memory: with 1/128 as zero, a squared length of 1/256 is not square-rooted
// and divides the vector as it is.
TEST(Sub15Normalize, NormalizeReadsItsConstantsFromTheConstantArea) {
  auto f = fixture({kVectorUnit}, Pool::unusual);
  rt::Cpu& cpu = f->cpu();
  put_vec(cpu, kA, {0.0625f, 0, 0});  // squared length 1/256
  cpu.regs.gpr[3] = kA;
  f->call(at::lbVector_Normalize);
  // The squared length comes back unrooted, since 1/256 is below the 1/128 that serves as zero.
  // The scale is then 0.9375 · 256 = 240, which makes v.x = 0.0625 · 240 = 15.
  EXPECT_EQ(f1_single(cpu), bits(1.0f / 256));
  // v.x = 0.0625 · (0.9375 / (1/256)): the unusual one over the squared length.
  EXPECT_EQ(vec(cpu, kA)[0], 0.0625f * (0.9375f * 256));
}

TEST(Sub15Normalize, CrossprodNormalizedCallsTheCrossProductThenTheSquareRoot) {
  struct Case {
    const char* name;
    std::array<f32, 3> cross;
    f64 root;
    std::array<f32, 3> expected;
  };
  // The stubs fix both the cross product and the root, so the two need not agree. In the last case
  // 2 / 0.5 = 4, while a length worked out again from (2, 0, 0) would give 1.
  const Case cases[] = {
      {"length 5", {3, 0, 4}, 5.0, {0.6f, 0.0f, 0.8f}},
      {"zero length", {0, -0.0f, 0}, 0.0, {0, -0.0f, 0}},
      // The length is what the square root returns, not recomputed.
      {"the root as the callee gives it", {2, 0, 0}, 0.5, {4, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kVectorUnit});
    rt::Cpu& cpu = f->cpu();
    f->stub(at::PSVECCrossProduct, [&](rt::Cpu& g) { put_vec(g, g.regs.gpr[5], c.cross); });
    f->stub(at::sqrtf__Ff, [&](rt::Cpu& g) { g.regs.fpr[1].ps0 = c.root; });
    // Only the addresses of these inputs matter: their true cross product is (-3, 6, -3), which no
    // case expects.
    put_vec(cpu, kA, {1, 2, 3});
    put_vec(cpu, kB, {4, 5, 6});
    cpu.regs.gpr[3] = kA;
    cpu.regs.gpr[4] = kB;
    cpu.regs.gpr[5] = kOut;
    const auto log = f->call(at::lbVector_CrossprodNormalized);
    ASSERT_EQ(f->calls().size(), 2u);
    EXPECT_EQ(f->calls()[0].target, at::PSVECCrossProduct);
    EXPECT_EQ(f->calls()[0].arg(3), kA);
    EXPECT_EQ(f->calls()[0].arg(4), kB);
    EXPECT_EQ(f->calls()[0].arg(5), kOut);
    EXPECT_EQ(f->calls()[1].target, at::sqrtf__Ff);
    const f32 x = c.cross[0], y = c.cross[1], z = c.cross[2];
    // The grouping follows the expected order of additions, because single rounding can make
    // another order differ. For (3, 0, 4) it is 16 + (9 + 0) = 25.
    EXPECT_EQ(f->calls()[1].farg(1), f64(z * z + (x * x + y * y)));
    EXPECT_EQ(vec(cpu, kOut), c.expected);
    EXPECT_EQ(cpu.regs.gpr[3], kOut);
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
    // The cross product's three stores, then the scaled components unless the length is 0.
    EXPECT_EQ(outside_stack(log).size(), c.root == 0.0 ? 3u : 6u);
  }
}

TEST(Sub15Normalize, CrossprodNormalizedOfTheAxesThroughTheRealCrossProduct) {
  auto f = fixture({kVectorUnit, "vessark/mtx/vec"});
  rt::Cpu& cpu = f->cpu();
  put_vec(cpu, kA, {1, 0, 0});
  // x cross y is +z; with the operands swapped the last component would be -1.
  put_vec(cpu, kB, {0, 1, 0});
  cpu.regs.gpr[3] = kA;
  cpu.regs.gpr[4] = kB;
  cpu.regs.gpr[5] = kOut;
  f->call(at::lbVector_CrossprodNormalized);
  const auto out = vec(cpu, kOut);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(out[1], 0.0f);
  EXPECT_EQ(out[2], 1.0f);
  EXPECT_EQ(cpu.regs.gpr[3], kOut);
}

TEST(Sub15Normalize, CosAngleComparesTheXyDirectionsOnly) {
  struct Case {
    const char* name;
    std::array<f32, 3> a, b;
    f64 expected;  // NaN: any NaN
  };
  // The z values would show up if they were used: the perpendicular pair would gain 9 · 9 = 81 in
  // its dot product. The opposite pair gives -21 / (3 · 7) = -1. A vector with no XY length has no
  // direction, and the result is NaN, not 0.
  const Case cases[] = {
      {"perpendicular", {1, 0, 9}, {0, 1, 9}, 0.0},
      {"parallel", {2, 0, 0}, {5, 0, 0}, 1.0},
      {"opposite, z ignored", {0, -3, 100}, {0, 7, -5}, -1.0},
      {"zero XY length", {0, 0, 1}, {0, 1, 9}, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kVectorUnit});
    rt::Cpu& cpu = f->cpu();
    put_vec(cpu, kA, c.a);
    put_vec(cpu, kB, c.b);
    cpu.regs.gpr[3] = kA;
    cpu.regs.gpr[4] = kB;
    const auto log = f->call(at::lbVector_CosAngle);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(ppc::is_nan(f1(cpu)));
    } else {
      EXPECT_EQ(f1(cpu), c.expected);
    }
    EXPECT_TRUE(outside_stack(log).empty());
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  }
}

struct CurveCase {
  const char* name;
  std::array<f32, 3> component;  // of P0, P1, P2, in all three axes
  f32 t;
  f32 expected;
};

TEST(Sub15Curve, PassesThroughTheThreePointsWithTClamped) {
  // The curve is A·t² + B·t + P0 with A = 2·P0 - 4·P1 + 2·P2 and B = -3·P0 + 4·P1 - P2, so it
  // meets P0 at t = 0, P1 at 0.5 and P2 at 1. For (0, 1, 0), A = -4 and B = 4, and t = 0.25 gives
  // -0.25 + 1 = 0.75. On the line (0, 1, 2) A is 0, and t = 7 is clamped to 1 and gives 2.
  const CurveCase cases[] = {
      {"peak at the middle", {0, 1, 0}, 0.5f, 1.0f},
      {"a quarter", {0, 1, 0}, 0.25f, 0.75f},
      {"the end", {0, 1, 0}, 1.0f, 0.0f},
      {"t above 1", {0, 1, 0}, 2.0f, 0.0f},
      {"t below 0", {0, 1, 0}, -1.0f, 0.0f},
      {"line, middle", {0, 1, 2}, 0.5f, 1.0f},
      {"line, end", {0, 1, 2}, 1.0f, 2.0f},
      {"line, above 1", {0, 1, 2}, 7.0f, 2.0f},
      {"start", {3, -1, 8}, 0.0f, 3.0f},
      {"-0 kept", {3, -1, 8}, -0.0f, 3.0f},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kVectorUnit});
    rt::Cpu& cpu = f->cpu();
    for (u32 p = 0; p < 3; ++p) put_vec(cpu, kPoints + 12 * p, {c.component[p], c.component[p], c.component[p]});
    cpu.regs.gpr[3] = kPoints;
    cpu.regs.gpr[4] = kOut;
    set_single_arg(cpu, 1, bits(c.t));
    const auto log = f->call(at::lbVector_8000DE38);
    EXPECT_EQ(vec(cpu, kOut), (std::array<f32, 3>{c.expected, c.expected, c.expected}));
    EXPECT_EQ(cpu.regs.gpr[3], kOut);
    // The stack is not filtered out here: the three result components are the only stores, with
    // none to a frame.
    EXPECT_EQ(testing::store_texts(log).size(), 3u);
    for (u32 p = 0; p < 3; ++p)
      EXPECT_EQ(vec(cpu, kPoints + 12 * p), (std::array<f32, 3>{c.component[p], c.component[p], c.component[p]}));
  }
}

TEST(Sub15Curve, ANanTMakesEveryComponentNan) {
  auto f = fixture({kVectorUnit});
  rt::Cpu& cpu = f->cpu();
  for (u32 p = 0; p < 3; ++p) put_vec(cpu, kPoints + 12 * p, {1, 2, 3});
  cpu.regs.gpr[3] = kPoints;
  cpu.regs.gpr[4] = kOut;
  // A NaN compares false with both bounds, and the clamp must not turn it into 0 or 1; the points
  // themselves are finite.
  set_single_arg(cpu, 1, 0x7FC00000);
  f->call(at::lbVector_8000DE38);
  for (const f32 v : vec(cpu, kOut)) EXPECT_TRUE(std::isnan(v));
}

// out over P0.z: the z component reads the x result stored there.
TEST(Sub15Curve, LaterComponentsReadTheTripleAfterTheEarlierStores) {
  auto f = fixture({kVectorUnit});
  rt::Cpu& cpu = f->cpu();
  put_vec(cpu, kPoints, {0, 0, 0});
  put_vec(cpu, kPoints + 12, {1, 1, 1});
  put_vec(cpu, kPoints + 24, {0, 0, 0});
  cpu.regs.gpr[3] = kPoints;
  // The results fall on P0.z, P1.x and P1.y. Only P0.z is still to be read when it is overwritten,
  // because x and y are finished with the other two by then. Without the overlap z would be 0.75
  // like x and y.
  cpu.regs.gpr[4] = kPoints + 8;
  set_single_arg(cpu, 1, bits(0.25f));
  f->call(at::lbVector_8000DE38);
  // x = 0.75 lands on P0.z; z then has P0.z = 0.75: A = -2.5, B = 1.75.
  EXPECT_EQ(vec(cpu, kPoints + 8), (std::array<f32, 3>{0.75f, 0.75f, 1.03125f}));
}

std::vector<std::array<V, 2>> vector_rows() {
  std::vector<std::array<V, 2>> rows;
  const std::vector<u32> special = special_bits();
  for (std::size_t i = 0; i < special.size(); ++i) {
    rows.push_back({V{special[i], 0, 0}, V{0, special[i], 0}});
    rows.push_back({V{special[i], special[(i + 5) % special.size()], special[(i + 11) % special.size()]},
                    V{special[(i + 2) % special.size()], bits(1.0f), special[i]}});
  }
  // Squares at the limits of single precision: 1e-20 squared is 1e-40, a denormal; 1e20 squared
  // overflows to infinity; 1e-23 squared underflows to 0 although the vector is not zero.
  for (const f32 s : {3.0f, 1.0e-20f, 1.0e20f, 1.0e-23f}) rows.push_back({vb(s, 0, s), vb(0, s, 0)});
  for (const auto& pair : random_vector_pairs(0x4042, 150, 50.0)) rows.push_back(pair);
  return rows;
}

TEST(Sub15Normalize, EveryFunctionMatchesItsGuestCode) {
  const auto rows = vector_rows();
  struct Function {
    const char* name;
    u32 addr;
    // At its guest size the code reads its zero and one from the unit's
    // constant area, where the port holds the values themselves: the two
    // agree on the real constants.
    bool real_pool_only = false;
  };
  const Function functions[] = {{"Normalize", at::lbVector_Normalize},
                                {"NormalizeXY", at::lbVector_NormalizeXY},
                                {"CrossprodNormalized", at::lbVector_CrossprodNormalized, true},
                                {"CosAngle", at::lbVector_CosAngle}};
  for (const Pool pool : kAllPools) {
    SCOPED_TRACE(pool_name(pool));
    auto b = bench({kVectorUnit}, pool);
    for (const Function& fn : functions) {
      if (fn.real_pool_only && pool != Pool::realistic) continue;
      SCOPED_TRACE(fn.name);
      expect_rows(
          *b, fn.addr, rows.size(),
          [&](rt::Cpu& cpu, std::size_t i) {
            put_vec_bits(cpu, kA, rows[i][0]);
            put_vec_bits(cpu, kB, rows[i][1]);
            // Distinct nonzero words show a store that is missing or misplaced, and stop the
            // result of the row before from passing for this one.
            put_vec_bits(cpu, kOut, {0x11111111, 0x22222222, 0x33333333});
            cpu.regs.gpr[3] = kA;
            cpu.regs.gpr[4] = kB;
            cpu.regs.gpr[5] = kOut;
          },
          "vectors");
    }
  }
}

TEST(Sub15Curve, MatchesItsGuestCode) {
  const std::vector<u32> random = random_in(0xC0DE, 900, -100.0, 100.0);
  const std::vector<u32> wild = random_bits(0xC0DF, 900);
  std::vector<u32> ts = special_bits();
  for (const u32 t : random_in(0xC0E0, 100, -0.5, 1.5)) ts.push_back(t);
  auto b = bench({kVectorUnit});
  // Nine words make one set of three points, so 900 words give 100 sets per source and 200 rows.
  // Even rows take random and odd rows wild: rows 6 and 7 both use words 27 to 35 of their source.
  const std::size_t rows = 2 * (random.size() / 9);
  expect_rows(
      *b, at::lbVector_8000DE38, rows,
      [&](rt::Cpu& cpu, std::size_t i) {
        const std::vector<u32>& source = i % 2 ? wild : random;
        for (u32 k = 0; k < 9; ++k) rt::write32(cpu, kPoints + 4 * k, source[9 * (i / 2) + k]);
        cpu.regs.gpr[3] = kPoints;
        cpu.regs.gpr[4] = i % 5 == 4 ? kPoints + 8 : kOut;  // now and then over the triple
        set_single_arg(cpu, 1, ts[i % ts.size()]);
        // Replaces the t just set in rows 3, 14, 25 and so on. The register then holds more digits
        // than a single can, so a difference in where t is rounded can show.
        if (i % 11 == 3) set_double_arg(cpu, 1, 0.1);  // a t that is no single
      },
      "triples");
}

}  // namespace
}  // namespace korv::game::sub15_tests

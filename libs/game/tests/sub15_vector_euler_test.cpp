// Euler-angle matrices and the Euler angles of a basis: the matrix of zero
// angles and its store order, the pole and general paths with their calls
// and stores, the partial basis's cross product in the frame; then lockstep.
#include <gtest/gtest.h>

#include <cmath>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub15_fixture.h"

namespace korv::game::sub15_tests {
namespace {

// Puts vectors or angles into scratch memory, passes their addresses in r3 upwards, calls a guest
// routine by address and checks what it wrote, returned and called. The path tests replace asinf
// and atan2f with fixed returns, so an expected angle tells which call supplied it, not what the
// true angle is. Stubs have to be set before the call, and a new fixture per case starts their
// count afresh. The lockstep tests build tables of inputs and give expect_rows a callback that
// sets up one row.
constexpr u32 kOut = kScratch;
constexpr u32 kZ = kScratch + 0x10;
constexpr u32 kX = kScratch + 0x20;
constexpr u32 kY = kScratch + 0x30;
constexpr u32 kAngles = kScratch + 0x40;
constexpr u32 kMtx = kScratch + 0x50;

std::string store(u32 addr, u32 value) { return fmt::format("{:08X}: {:08X}", addr, value); }

TEST(Sub15EulerMatrix, ZeroAnglesGiveTheSquaredPolynomialCosineOnTheDiagonal) {
  auto f = fixture({kVectorUnit});
  rt::Cpu& cpu = f->cpu();
  put_vec(cpu, kAngles, {0, 0, 0});
  for (u32 i = 0; i < 12; ++i) rt::write32(cpu, kMtx + 4 * i, 0xA5A5A5A5);
  cpu.regs.gpr[3] = kMtx;
  cpu.regs.gpr[4] = kAngles;
  const auto log = f->call(at::lbVector_CreateEulerMatrix);
  // About 1.00781 and not 1: a diagonal entry is a product of two cosines, and the polynomial
  // gives about 1.0039 for the cosine of 0.
  const u32 d = 0x3F80FFF1;
  // Rows are 0x10 bytes apart, so this order goes down one column after another, with the zero
  // fourth column last. The 0x80000000 at 0x20 is -0, a negated sine of 0; a comparison of floats
  // would take it for 0.
  EXPECT_EQ(testing::store_texts(log),
            (std::vector<std::string>{store(kMtx + 0x00, d), store(kMtx + 0x10, 0), store(kMtx + 0x20, 0x80000000),
                                      store(kMtx + 0x04, 0), store(kMtx + 0x14, d), store(kMtx + 0x24, 0),
                                      store(kMtx + 0x08, 0), store(kMtx + 0x18, 0), store(kMtx + 0x28, d),
                                      store(kMtx + 0x0C, 0), store(kMtx + 0x1C, 0), store(kMtx + 0x2C, 0)}));
}

// The matrix uses literals, not the constant area: unusual constants there
// change nothing.
TEST(Sub15EulerMatrix, HoldsItsConstantsAsLiterals) {
  std::vector<u32> per_pool[2];
  for (const Pool pool : {Pool::realistic, Pool::unusual}) {
    auto f = fixture({kVectorUnit}, pool);
    put_vec(f->cpu(), kAngles, {0.5f, -1.0f, 2.5f});
    f->cpu().regs.gpr[3] = kMtx;
    f->cpu().regs.gpr[4] = kAngles;
    f->call(at::lbVector_CreateEulerMatrix);
    for (u32 i = 0; i < 12; ++i) per_pool[pool == Pool::unusual].push_back(rt::read32(f->cpu(), kMtx + 4 * i));
  }
  EXPECT_EQ(per_pool[0], per_pool[1]);
}

// Stand-ins: asinf returns 0.125; atan2f returns 0.25, then 0.375.
void stub_trig(testing::PortFixture& f) {
  // The count is shared because the stub runs after this function has returned. A new call of
  // stub_trig starts again at 0, so a new fixture gets 0.25 first.
  auto count = std::make_shared<u32>(0);
  f.stub(at::asinf, [](rt::Cpu& g) { g.regs.fpr[1] = {0.125, 0.125}; });
  f.stub(at::atan2f, [count](rt::Cpu& g) {
    const f64 r = (*count)++ == 0 ? 0.25 : 0.375;
    g.regs.fpr[1] = {r, r};
  });
}

struct BasisCase {
  const char* name;
  std::array<f32, 3> x;
  std::vector<std::pair<u32, std::array<f64, 2>>> calls;
  std::array<u32, 3> out;
};

// With X.z = -1 the y angle is pi/2 (0x3FC90FDB), z is 0 and x is atan2f(Y.x, Y.y); with X.z = 1
// the y angle and Y.x change sign. Otherwise y is asinf(-X.z), x is atan2f(Y.z, Z.z) = atan2f(2,
// -6) and z is atan2f(X.y, X.x). The value -0.99999994 is the single next to -1, so the pole test
// has no tolerance.
std::vector<BasisCase> basis_cases() {
  // Y = (0.5, -0.75, 2), Z = (3, 4, -6).
  return {
      {"X.z = -1", {0, 0, -1}, {{at::atan2f, {0.5, -0.75}}}, {bits(0.25f), 0x3FC90FDB, 0}},
      {"X.z = 1", {0, 0, 1}, {{at::atan2f, {-0.5, -0.75}}}, {bits(0.25f), 0xBFC90FDB, 0}},
      {"X.z just above -1",
       {0.25f, 0.5f, -0.99999994f},
       {{at::asinf, {0.99999994f, 0}}, {at::atan2f, {2, -6}}, {at::atan2f, {0.5, 0.25}}},
       {bits(0.25f), bits(0.125f), bits(0.375f)}},
      {"a NaN fails both pole tests",
       {0.25f, 0.5f, NAN},
       {{at::asinf, {NAN, 0}}, {at::atan2f, {2, -6}}, {at::atan2f, {0.5, 0.25}}},
       {bits(0.25f), bits(0.125f), bits(0.375f)}},
  };
}

void expect_calls(const testing::PortFixture& f, const std::vector<std::pair<u32, std::array<f64, 2>>>& expected) {
  // A failed ASSERT leaves only this helper, not the calling test; it keeps the loop from indexing
  // past the recorded calls.
  ASSERT_EQ(f.calls().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(fmt::format("call {}", i));
    EXPECT_EQ(f.calls()[i].target, expected[i].first);
    if (std::isnan(expected[i].second[0])) {
      EXPECT_TRUE(ppc::is_nan(f.calls()[i].farg(1)));
    } else {
      EXPECT_EQ(f.calls()[i].farg(1), expected[i].second[0]);
    }
    if (expected[i].first == at::atan2f) {
      EXPECT_EQ(f.calls()[i].farg(2), expected[i].second[1]);
    }
  }
}

TEST(Sub15EulerAngles, PoleAndGeneralPathsOfAFullBasis) {
  for (const BasisCase& c : basis_cases()) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kVectorUnit});
    stub_trig(*f);
    rt::Cpu& cpu = f->cpu();
    put_vec(cpu, kX, c.x);
    put_vec(cpu, kY, {0.5f, -0.75f, 2.0f});
    put_vec(cpu, kZ, {3.0f, 4.0f, -6.0f});
    cpu.regs.gpr[3] = kOut;
    cpu.regs.gpr[4] = kZ;
    cpu.regs.gpr[5] = kX;
    cpu.regs.gpr[6] = kY;
    const auto log = f->call(at::lbVector_EulerAnglesFromONB);
    expect_calls(*f, c.calls);
    // Compared as bits, so the z angle at a pole has to be +0.
    EXPECT_EQ(vec_bits(cpu, kOut), c.out);
    EXPECT_EQ(cpu.regs.gpr[3], kOut);
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
    // The angle triple's stores come in the order y, x, z.
    std::vector<u32> order;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= kOut && e.addr < kOut + 12) order.push_back(e.addr - kOut);
    EXPECT_EQ(order, (std::vector<u32>{4, 0, 8}));
  }
}

// The partial basis: L = Y x Z in the frame at r1 + 8, normalised through
// sqrtf__Ff, then the full basis's steps with X = L.
TEST(Sub15EulerAngles, APartialBasisCrossesYAndZInItsFrame) {
  struct Case {
    const char* name;
    // What the stub writes, whatever its inputs: the true product of the Y and Z used here is
    // (-3.5, 9, 4.25).
    std::array<f32, 3> cross;
    f64 root;
    std::vector<std::pair<u32, std::array<f64, 2>>> calls;  // after the cross product and the root
    std::array<u32, 3> out;
  };
  // In the pole case (0, 0, 2) over the root 2 gives X = (0, 0, 1), the X.z = 1 pole. In the
  // general case the root 1 leaves the cross product as it is, so asinf gets -0.8 and the last
  // atan2f gets (0.6, 0).
  const Case cases[] = {
      {"pole", {0, 0, 2}, 2.0, {{at::atan2f, {-0.5, -0.75}}}, {bits(0.25f), 0xBFC90FDB, 0}},
      {"general",
       {0, 0.6f, 0.8f},
       1.0,
       {{at::asinf, {-0.8f, 0}}, {at::atan2f, {2, -6}}, {at::atan2f, {0.6f, 0}}},
       {bits(0.25f), bits(0.125f), bits(0.375f)}},
      // A zero cross product is left as it is and takes the general path.
      {"zero length",
       {0, -0.0f, 0},
       0.0,
       {{at::asinf, {-0.0, 0}}, {at::atan2f, {2, -6}}, {at::atan2f, {-0.0, 0}}},
       {bits(0.25f), bits(0.125f), bits(0.375f)}},
  };
  // The callee's frame is 56 bytes, so L lies 48 bytes below the stack top; a change of the frame
  // size moves this address.
  const u32 l = testing::kStackTop - 56 + 8;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kVectorUnit});
    f->stub(at::PSVECCrossProduct, [&](rt::Cpu& g) { put_vec(g, g.regs.gpr[5], c.cross); });
    f->stub(at::sqrtf__Ff, [&](rt::Cpu& g) { g.regs.fpr[1] = {c.root, c.root}; });
    stub_trig(*f);
    rt::Cpu& cpu = f->cpu();
    put_vec(cpu, kY, {0.5f, -0.75f, 2.0f});
    put_vec(cpu, kZ, {3.0f, 4.0f, -6.0f});
    cpu.regs.gpr[3] = kOut;
    cpu.regs.gpr[4] = kZ;
    cpu.regs.gpr[5] = kY;
    f->call(at::lbVector_EulerAnglesFromPartialONB);
    ASSERT_GE(f->calls().size(), 2u);
    EXPECT_EQ(f->calls()[0].target, at::PSVECCrossProduct);
    EXPECT_EQ(f->calls()[0].arg(3), kY);
    EXPECT_EQ(f->calls()[0].arg(4), kZ);
    EXPECT_EQ(f->calls()[0].arg(5), l);
    EXPECT_EQ(f->calls()[1].target, at::sqrtf__Ff);
    const f32 x = c.cross[0], y = c.cross[1], z = c.cross[2];
    // Rounding to single depends on the order of the sum, so the grouping is part of what is
    // checked. The pole case gives 4 + (0 + 0) = 4.
    EXPECT_EQ(f->calls()[1].farg(1), f64(z * z + (x * x + y * y)));
    ASSERT_EQ(f->calls().size(), 2 + c.calls.size());
    for (std::size_t i = 0; i < c.calls.size(); ++i) {
      SCOPED_TRACE(fmt::format("call {}", i + 2));
      EXPECT_EQ(f->calls()[i + 2].target, c.calls[i].first);
      EXPECT_EQ(f->calls()[i + 2].farg(1), c.calls[i].second[0]);
      if (c.calls[i].first == at::atan2f) {
        EXPECT_EQ(f->calls()[i + 2].farg(2), c.calls[i].second[1]);
      }
    }
    EXPECT_EQ(vec_bits(cpu, kOut), c.out);
    EXPECT_EQ(cpu.regs.gpr[3], kOut);
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  }
}

// A row holds Z, X and Y in that order, as the lockstep callback unpacks them, and holds them as
// bits so that NaN payloads can be given exactly.
std::vector<std::array<std::array<u32, 3>, 3>> basis_rows() {
  // Columns of Euler matrices (rotation as the matrix builds it, in doubles),
  // poles, near-poles, specials and random vectors.
  std::vector<std::array<std::array<u32, 3>, 3>> rows;
  const std::vector<u32> angles = random_in(0xE01E, 900, -3.0, 3.0);
  for (std::size_t i = 0; i + 3 <= angles.size(); i += 3) {
    const f64 a = single(angles[i]), b = single(angles[i + 1]), g = single(angles[i + 2]);
    const f64 ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cg = std::cos(g),
              sg = std::sin(g);
    const f64 m[3][3] = {{cb * cg, sa * sb * cg - ca * sg, ca * sb * cg + sa * sg},
                         {cb * sg, sa * sb * sg + ca * cg, ca * sb * sg - sa * cg},
                         {-sb, sa * cb, ca * cb}};
    std::array<std::array<u32, 3>, 3> row;  // Z, X, Y images: columns 2, 0, 1
    // r runs down a column: X is (m[0][0], m[1][0], m[2][0]), so its z is -sb, the value the pole
    // test looks at. Rounding to single leaves the vectors only nearly orthonormal.
    for (u32 r = 0; r < 3; ++r) {
      row[0][r] = bits(f32(m[r][2]));
      row[1][r] = bits(f32(m[r][0]));
      row[2][r] = bits(f32(m[r][1]));
    }
    rows.push_back(row);
  }
  // Only X.z changes: both poles, the singles just inside them, -0, and 1.0000001, which lies
  // outside the domain of asinf. The partial routine is not given X, so these six rows are the
  // same input to it.
  for (const f32 z : {-1.0f, 1.0f, -0.99999994f, 0.99999994f, -0.0f, 1.0000001f})
    rows.push_back({{{bits(0.1f), bits(0.2f), bits(0.3f)}, {0, 0, bits(z)}, {bits(-0.6f), bits(0.8f), bits(0.5f)}}});
  const std::vector<u32> special = special_bits();
  // The offsets wrap round the list so that different special values meet: if it has more than
  // nine, row 0 has Z = (s0, 1, s4), X = (s9, s0, s2) and Y = (0.5, s6, s0).
  for (std::size_t i = 0; i < special.size(); ++i)
    rows.push_back({{{special[i], bits(1.0f), special[(i + 4) % special.size()]},
                     {special[(i + 9) % special.size()], special[i], special[(i + 2) % special.size()]},
                     {bits(0.5f), special[(i + 6) % special.size()], special[i]}}});
  return rows;
}

TEST(Sub15EulerAngles, MatchesItsGuestCode) {
  const auto rows = basis_rows();
  for (const Pool pool : kAllPools) {
    SCOPED_TRACE(pool_name(pool));
    auto b = bench({kVectorUnit, kTrigUnit}, pool);
    for (const u32 fn : {at::lbVector_EulerAnglesFromONB, at::lbVector_EulerAnglesFromPartialONB}) {
      SCOPED_TRACE(fmt::format("{:08X}", fn));
      expect_rows(
          *b, fn, rows.size(),
          [&](rt::Cpu& cpu, std::size_t i) {
            put_vec_bits(cpu, kZ, rows[i][0]);
            put_vec_bits(cpu, kX, rows[i][1]);
            put_vec_bits(cpu, kY, rows[i][2]);
            cpu.regs.gpr[3] = kOut;
            cpu.regs.gpr[4] = kZ;
            // The partial routine has no X argument, so Y moves up to r5; the r6 set below matters
            // to the full one alone.
            cpu.regs.gpr[5] = fn == at::lbVector_EulerAnglesFromONB ? kX : kY;
            cpu.regs.gpr[6] = kY;
          },
          "bases");
    }
  }
}

TEST(Sub15EulerMatrix, MatchesItsGuestCode) {
  std::vector<u32> angles = special_bits();
  for (const u32 a : random_in(0xE01F, 1500, -10.0, 10.0)) angles.push_back(a);
  // pi, -pi, 5 pi and pi/2 rounded to single, where the sine or the cosine is close to 0.
  for (const f32 a : {3.14159274f, -3.14159274f, 15.707963f, 1.5707964f}) angles.push_back(bits(a));
  for (const Pool pool : {Pool::realistic, Pool::nan_payloads}) {
    SCOPED_TRACE(pool_name(pool));
    auto b = bench({kVectorUnit}, pool);
    expect_rows(
        *b, at::lbVector_CreateEulerMatrix, angles.size(),
        [&](rt::Cpu& cpu, std::size_t i) {
          // The wrapping offsets 5 and 13 give one row per angle and put each list entry once in
          // each of the three places.
          put_vec_bits(cpu, kAngles, {angles[i], angles[(i + 5) % angles.size()], angles[(i + 13) % angles.size()]});
          cpu.regs.gpr[3] = kMtx;
          cpu.regs.gpr[4] = kAngles;
        },
        "angles");
  }
}

}  // namespace
}  // namespace korv::game::sub15_tests

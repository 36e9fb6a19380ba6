// Rotations of the vector unit: the polynomial sine and cosine as the axis
// rotations show them, unknown axis codes, the unit-axis rotation's frame,
// the Euler rotation's three calls; then lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub15_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub15_tests {
namespace {

// Three singles take 12 bytes, so records 0x10 bytes apart leave one free word between them. A
// longer record placed here would run into its neighbour.
constexpr u32 kV = kScratch;
constexpr u32 kAxis = kScratch + 0x10;
constexpr u32 kAngles = kScratch + 0x20;
// This is about 1.0039 rather than 1, because the polynomial only approximates the sine at pi/2. A
// rotation by 0 therefore still changes the turned components, and the expected vectors carry this
// word where exact arithmetic would give 1.
constexpr u32 kCosZero = 0x3F807FB9;  // the polynomial cosine of 0

using W = std::array<u32, 3>;

// The input vector is given as values, but the angle and the expected result are raw single bits,
// so a comparison also tells +0 from -0 and sees a difference in the last place.
struct RotateCase {
  const char* name;
  std::array<f32, 3> v;
  u32 code, angle;
  W expected;
};

// The rows by 0 put a single 1 on a turned axis, so the result shows the cosine directly and the
// sine of 0 in the other turned place. The "kept" rows put the vector on the axis itself, where a
// nonzero angle must leave 5 unchanged and the zeros positive.
TEST(Sub15Rotate, AxisRotationsUseThePolynomialSineAndCosine) {
  const RotateCase cases[] = {
      {"about x by 0", {0, 1, 0}, 1, 0, W{0, kCosZero, 0}},
      {"about y by 0", {0, 0, 1}, 2, 0, W{0, 0, kCosZero}},
      {"about z by 0", {1, 0, 0}, 4, 0, W{kCosZero, 0, 0}},
      // The single pi is above the double pi: sine reduced to -3.1415925 first.
      {"about z by the single pi", {1, 0, 0}, 4, 0x40490FDB, W{0, 0xBC82B27E, 0}},
      {"x kept about x", {5, 0, 0}, 1, bits(1.0f), W{bits(5.0f), 0, 0}},
      {"y kept about y", {0, 5, 0}, 2, bits(1.0f), W{0, bits(5.0f), 0}},
      {"z kept about z", {0, 0, 5}, 4, bits(1.0f), W{0, 0, bits(5.0f)}},
  };
  for (const RotateCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kVectorUnit});
    rt::Cpu& cpu = f->cpu();
    put_vec(cpu, kV, c.v);
    cpu.regs.gpr[3] = kV;
    cpu.regs.gpr[4] = c.code;
    set_single_arg(cpu, 1, c.angle);
    const auto log = f->call(at::lbVector_Rotate);
    const W got = vec_bits(cpu, kV);
    // With (1, 0, 0) turned about z, x' is the cosine and y' the sine. This row gives a word for
    // the sine alone, so its x of 0 is not compared. The sine is about -0.016, not 0: the angle
    // wraps to the negative end, where the polynomial does not quite reach zero.
    if (c.angle == 0x40490FDB) {
      EXPECT_EQ(got[1], c.expected[1]);  // y' = s
    } else {
      EXPECT_EQ(got, c.expected);
    }
    ASSERT_EQ(log.size(), 3u);  // no frame: x, y, z
    EXPECT_EQ(log[0].addr, kV);
    EXPECT_EQ(log[1].addr, kV + 4);
    EXPECT_EQ(log[2].addr, kV + 8);
  }
}

// Codes other than 1, 2 and 4 store the caller's f0, f2 and f3.
TEST(Sub15Rotate, AnUnknownAxisCodeStoresTheCallersF0F2F3) {
  // 3 and 5 are sums of valid codes, which shows that the code is compared as a whole and not
  // tested bit by bit. The last two have the sign bit set.
  for (const u32 code : {3u, 0u, 5u, 8u, u32(-1), 0x80000000u}) {
    SCOPED_TRACE(fmt::format("code {:#x}", code));
    auto f = fixture({kVectorUnit});
    rt::Cpu& cpu = f->cpu();
    put_vec(cpu, kV, {1, 2, 3});
    cpu.regs.gpr[3] = kV;
    cpu.regs.gpr[4] = code;
    // The angle differs from the three register values below, so a result computed from f1 could
    // not pass for one of them.
    set_single_arg(cpu, 1, bits(0.5f));
    set_single_arg(cpu, 0, bits(1.5f));
    set_single_arg(cpu, 2, bits(-2.5f));
    // A signalling NaN pattern. It has to reach memory with the same bits, so the path from f3 to
    // the store must not quiet it.
    set_single_arg(cpu, 3, 0x7F812345);
    f->call(at::lbVector_Rotate);
    // f0 lands in x, f2 in y and f3 in z.
    EXPECT_EQ(vec_bits(cpu, kV), (W{bits(1.5f), bits(-2.5f), 0x7F812345}));
  }
}

TEST(Sub15Rotate, InStrictModeAnUnknownCodeReadsUnsetRegisters) {
  auto f = fixture({kVectorUnit});
  rt::Cpu& cpu = f->cpu();
  // Strict mode has to be on before the call, since the error is raised while the function runs.
  // The vector and the angle are left unset here because the test looks at nothing but the text of
  // the fatal error.
  cpu.strict = 1;
  cpu.regs.gpr[3] = kV;
  cpu.regs.gpr[4] = 3;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f->call(at::lbVector_Rotate); }), "read a register no one set");
}

// With the unusual constant area (pi 3, pi/2 1.5, K1 0.96875, K3 0.171875,
// K5 1/128) the cosine of 0 is the polynomial at 1.5: 3819/4096 exactly.
TEST(Sub15Rotate, ReadsThePolynomialsConstantsFromTheConstantArea) {
  // Both functions take the vector in r3 and the angle in f1 but differ in r4: an axis code for
  // the first, the address of an axis vector for the second. Code 1 and the axis (1, 0, 0) ask for
  // the same turn.
  for (const u32 fn : {at::lbVector_Rotate, at::lbVector_RotateAboutUnitAxis}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    auto f = fixture({kVectorUnit}, Pool::unusual);
    rt::Cpu& cpu = f->cpu();
    put_vec(cpu, kV, {0, 1, 0});
    put_vec(cpu, kAxis, {1, 0, 0});  // about x: the axis's n is 0
    cpu.regs.gpr[3] = kV;
    cpu.regs.gpr[4] = fn == at::lbVector_Rotate ? 1 : kAxis;
    set_single_arg(cpu, 1, 0);
    f->call(fn);
    // At 1.5 the terms are 1.5 * 0.96875 = 1.453125, 3.375 * 0.171875 = 0.580078125 and 7.59375 /
    // 128 = 0.059326171875. First minus second plus third is 0.932373046875, which a single holds
    // exactly, so the comparison needs no tolerance.
    EXPECT_EQ(vec(cpu, kV)[1], 3819.0f / 4096);
  }
}

// The cosine adds the constant area's pi/2 word (r2 - 0x7EE8) to the angle:
// with 1.0 there, the cosine of 0 is the polynomial at 1: K1 - K3 + K5.
TEST(Sub15Rotate, TheCosineAddsTheQuarterTurnWordOfTheConstantArea) {
  // The coefficients are spelled as bits because the expected value must be formed from exactly
  // the same singles that the function reads.
  const f32 k1 = single(0x3F7CE486), k3 = single(0x3E1EFF5C), k5 = single(0x3BB8E8EA);
  for (const u32 fn : {at::lbVector_Rotate, at::lbVector_RotateAboutUnitAxis}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    auto f = fixture({kVectorUnit});
    // Only this word of the constant area is replaced, after the fixture has been built and before
    // the call. The polynomial's coefficients stay as they were.
    f->set_f64(vec_pool::half_pi, 1.0);
    rt::Cpu& cpu = f->cpu();
    put_vec(cpu, kV, {0, 1, 0});
    put_vec(cpu, kAxis, {1, 0, 0});
    cpu.regs.gpr[3] = kV;
    cpu.regs.gpr[4] = fn == at::lbVector_Rotate ? 1 : kAxis;
    set_single_arg(cpu, 1, 0);
    f->call(fn);
    // The grouping matters, since each step rounds to single. The value is about 0.838, far from
    // the usual 1.0039, so a quarter turn fixed in the code instead of read from memory would fail
    // here.
    EXPECT_EQ(vec(cpu, kV)[1], (k1 - k3) + k5);
  }
}

TEST(Sub15RotateAboutUnitAxis, TurnsAboutTheAxisAndKeepsTheRootInItsFrame) {
  struct Case {
    const char* name;
    std::array<f32, 3> v, axis;
    W expected;
    // Set when the axis has a nonzero y or z. The function then also leaves a root in its frame,
    // which is 1.0 for both such axes in the table.
    bool root;
  };
  const Case cases[] = {
      // n = 0: no pre- or post-rotation, the rotation about x.
      {"about x", {0, 1, 0}, {1, 0, 0}, W{0, kCosZero, 0}, false},
      {"about z", {1, 0, 0}, {0, 0, 1}, W{kCosZero, 0, 0}, true},
      {"about y", {0, 0, 1}, {0, 1, 0}, W{0, 0, kCosZero}, true},
  };
  // The stack pointer during the call: the function is expected to open a frame of 40 bytes below
  // the caller's.
  const u32 frame = testing::kStackTop - 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kVectorUnit});
    rt::Cpu& cpu = f->cpu();
    put_vec(cpu, kV, c.v);
    put_vec(cpu, kAxis, c.axis);
    cpu.regs.gpr[3] = kV;
    cpu.regs.gpr[4] = kAxis;
    set_single_arg(cpu, 1, 0);
    std::vector<std::string> frame_stores;
    // Store texts begin with the address in hexadecimal, so the prefix picks out the stack and
    // drops the stores to the vector. If the test stack moves to another address range, this
    // prefix has to follow.
    for (const std::string& s : testing::store_texts(f->call(at::lbVector_RotateAboutUnitAxis)))
      if (s.starts_with("816")) frame_stores.push_back(s);
    EXPECT_EQ(vec_bits(cpu, kV), c.expected);
    // The first stack store is the back chain, the caller's stack pointer written at the bottom of
    // the new frame. Comparing the whole list also rules out further stack stores under that
    // prefix.
    std::vector<std::string> expected{fmt::format("{:08X}: {:08X}", frame, testing::kStackTop)};
    if (c.root) expected.push_back(fmt::format("{:08X}: 3F800000", frame + 20));
    EXPECT_EQ(frame_stores, expected);
    EXPECT_EQ(vec(cpu, kAxis), c.axis);
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  }
}

TEST(Sub15ApplyEulerRotation, RotatesAboutXThenYThenZ) {
  auto f = fixture({kVectorUnit});
  rt::Cpu& cpu = f->cpu();
  // The rotation is replaced, so the calls are recorded but the vector is not turned. This test is
  // about arguments and order; the arithmetic is checked in the next one.
  f->stub(at::lbVector_Rotate);
  put_vec(cpu, kAngles, {0.5f, -1.25f, 3.0f});
  cpu.regs.gpr[3] = kV;
  cpu.regs.gpr[4] = kAngles;
  // r30 and r31 belong to the caller under the PowerPC calling convention. Recognisable markers
  // show both where they are saved in the frame and that they come back after the call.
  cpu.regs.gpr[30] = 0x30303030;
  cpu.regs.gpr[31] = 0x31313131;
  const auto log = f->call(at::lbVector_ApplyEulerRotation);
  const auto calls = f->calls();
  ASSERT_EQ(calls.size(), 3u);
  const u32 codes[] = {1, 2, 4};
  // These angles are exact in single and in double, so the argument in f1 can be compared with ==
  // after widening.
  const f64 angles[] = {0.5, -1.25, 3.0};
  // The link register at each call, which is the address just after the branch. The three lie 0x10
  // apart, four instructions per rotation.
  const u32 returns[] = {0x8000E160, 0x8000E170, 0x8000E180};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].target, at::lbVector_Rotate);
    EXPECT_EQ(calls[i].arg(3), kV);
    EXPECT_EQ(calls[i].arg(4), codes[i]);
    EXPECT_EQ(calls[i].farg(1), angles[i]);
    EXPECT_EQ(calls[i].lr, returns[i]);
  }
  EXPECT_EQ(cpu.regs.gpr[3], kV);
  EXPECT_EQ(cpu.regs.gpr[30], 0x30303030u);
  EXPECT_EQ(cpu.regs.gpr[31], 0x31313131u);
  EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  // LR into the caller's frame, the back chain, then r31 and r30.
  const u32 frame = testing::kStackTop - 24;
  std::vector<std::string> stores;
  // The saved link register goes to kStackTop + 4, outside the new frame. It is taken out of the
  // ordered list and checked by reading memory at the end.
  for (const std::string& s : testing::store_texts(log))
    if (s != fmt::format("{:08X}: {:08X}", testing::kStackTop + 4, testing::kReturnAddress)) stores.push_back(s);
  EXPECT_EQ(stores, (std::vector<std::string>{fmt::format("{:08X}: {:08X}", frame, testing::kStackTop),
                                              fmt::format("{:08X}: 31313131", frame + 20),
                                              fmt::format("{:08X}: 30303030", frame + 16)}));
  EXPECT_EQ(rt::read32(cpu, testing::kStackTop + 4), testing::kReturnAddress);
}

// Angles (0, 0, 0): three rotations, each scaling its two turned components
// by the polynomial cosine of 0 with single rounding.
TEST(Sub15ApplyEulerRotation, ZeroAnglesStillScaleByTheCosineOfZero) {
  auto f = fixture({kVectorUnit});
  rt::Cpu& cpu = f->cpu();
  put_vec(cpu, kV, {1, 2, 3});
  put_vec(cpu, kAngles, {0, 0, 0});
  cpu.regs.gpr[3] = kV;
  cpu.regs.gpr[4] = kAngles;
  f->call(at::lbVector_ApplyEulerRotation);
  const f32 c = single(kCosZero);
  // x is turned by the rotations about y and z, y by those about x and z, and z by those about x
  // and y, so each component meets the cosine twice. The products are grouped as the rotations
  // round them; 3 * (c * c) could differ in the last bit.
  EXPECT_EQ(vec(cpu, kV), (std::array<f32, 3>{(1.0f * c) * c, (2.0f * c) * c, (3.0f * c) * c}));
  EXPECT_EQ(cpu.regs.gpr[3], kV);
}

// Angles for the lockstep tests, as single bits. The hand-picked ones lie close to pi, 3 pi and 5
// pi, where the number of whole turns to take off changes, and at 2 pi and a quarter turn; 100
// needs many turns removed.
std::vector<u32> angles() {
  std::vector<u32> out = special_bits();
  for (const f32 a : {3.14159274f, -3.14159274f, 3.1415925f, 15.707963f, -15.707963f, 9.424778f, 6.2831855f, 1.5707964f,
                      -1.5707964f, 100.0f})
    out.push_back(bits(a));
  for (const u32 a : random_in(0x0707, 400, -10.0, 10.0)) out.push_back(a);
  return out;
}

TEST(Sub15Rotate, MatchesItsGuestCode) {
  const std::vector<u32> as = angles();
  const std::vector<u32> vs = random_in(0x0708, 3 * as.size(), -100.0, 100.0);
  const u32 codes[] = {1, 2, 4, 3, 0, 5, u32(-2)};
  for (const Pool pool : kAllPools) {
    SCOPED_TRACE(pool_name(pool));
    auto b = bench({kVectorUnit}, pool);
    // There are four passes over the angles while the code index runs modulo 7. Unless the number
    // of angles is a multiple of 7, an angle meets four different codes.
    expect_rows(
        *b, at::lbVector_Rotate, as.size() * 4,
        [&](rt::Cpu& cpu, std::size_t i) {
          const std::size_t k = i % as.size();
          put_vec_bits(cpu, kV, {vs[3 * k], vs[3 * k + 1], vs[3 * k + 2]});
          cpu.regs.gpr[3] = kV;
          cpu.regs.gpr[4] = codes[i % 7];
          set_single_arg(cpu, 1, as[k]);
          // This must follow the single argument, which it overwrites. The value is not a single
          // and would round to 1.0, so a port that narrowed the angle first would drift from the
          // guest code.
          if (i % 17 == 5) set_double_arg(cpu, 1, 1.0000000001);  // the angle is used unrounded
          // f0, f2 and f3 are results for the four codes in the list that name no axis. Fixed
          // values, among them a NaN pattern and -0, make those rows repeatable.
          set_single_arg(cpu, 0, bits(7.0f));
          set_single_arg(cpu, 2, 0xFF801234);
          set_single_arg(cpu, 3, bits(-0.0f));
        },
        "vectors and angles");
  }
}

// Strictly checked, the three axis codes match their guest code; any other
// code stops the port where it stores the registers no path set.
TEST(Sub15Rotate, StrictChecksMatchOnTheAxisCodesAndStopOnTheRest) {
  auto b = bench({kVectorUnit});
  b->set_strict(true);
  rt::Cpu& cpu = b->cpu();
  for (const u32 code : {1u, 2u, 4u, 3u, 0x80000000u}) {
    SCOPED_TRACE(fmt::format("code {:#x}", code));
    put_vec(cpu, kV, {1, 2, 3});
    cpu.regs.gpr[3] = kV;
    cpu.regs.gpr[4] = code;
    set_single_arg(cpu, 1, bits(0.5f));
    set_single_arg(cpu, 0, bits(7.0f));
    set_single_arg(cpu, 2, bits(-2.5f));
    set_single_arg(cpu, 3, bits(-0.0f));
    const testing::CheckResult r = b->check(at::lbVector_Rotate);
    const bool axis = code == 1 || code == 2 || code == 4;
    if (axis) {
      // The message calls front() on the list, which is valid because gtest evaluates it only on
      // failure, when the list has an entry. The ASSERT in the other branch protects front() in
      // the same way.
      EXPECT_TRUE(r.mismatches.empty()) << r.mismatches.front();
    } else {
      ASSERT_FALSE(r.mismatches.empty());
      EXPECT_NE(r.mismatches.front().find("read a register no one set"), std::string::npos) << r.mismatches.front();
    }
  }
  // The strict flag in the processor state must read 0 again after the last check, although that
  // check ended in a stop.
  EXPECT_EQ(cpu.strict, 0);
}

TEST(Sub15RotateAboutUnitAxis, MatchesItsGuestCode) {
  const std::vector<u32> as = angles();
  const std::vector<u32> vs = random_in(0x0709, 3 * as.size(), -100.0, 100.0);
  // Fixed axes for the special paths: along x in both senses, along y and z, the zero axis, one
  // zero component at a time, and one that leaves x by only 1.0e-4.
  std::vector<std::array<f32, 3>> axes = {{1, 0, 0}, {-1, 0, 0},      {0, 1, 0},          {0, 0, -1},
                                          {0, 0, 0}, {0.6f, 0.8f, 0}, {0.0f, 0.6f, 0.8f}, {1, 1.0e-4f, 0}};
  for (const u32 a : random_in(0x070A, 300, -1.0, 1.0)) {
    const f32 x = single(a);
    // x is random and the rest of the unit length is split 0.6 to 0.8, since 0.36 + 0.64 = 1. For
    // x = 0.6 the rest is 0.8 and the axis (0.6, 0.48, 0.64). The max keeps the square root from a
    // negative argument should 1 - x * x fall below 0.
    axes.push_back({x, std::sqrt(std::max(0.0f, 1 - x * x)) * 0.6f, std::sqrt(std::max(0.0f, 1 - x * x)) * 0.8f});
  }
  for (const Pool pool : kAllPools) {
    SCOPED_TRACE(pool_name(pool));
    auto b = bench({kVectorUnit}, pool);
    expect_rows(
        *b, at::lbVector_RotateAboutUnitAxis, as.size() * 2,
        [&](rt::Cpu& cpu, std::size_t i) {
          const std::size_t k = i % as.size();
          put_vec_bits(cpu, kV, {vs[3 * k], vs[3 * k + 1], vs[3 * k + 2]});
          put_vec(cpu, kAxis, axes[i % axes.size()]);
          // Now and then the axis is replaced by one with a NaN in x and minus infinity in z,
          // which has no length to speak of; the port still has to agree with the guest code.
          if (i % 29 == 7) put_vec_bits(cpu, kAxis, {0x7FC00000, bits(0.5f), 0xFF800000});
          cpu.regs.gpr[3] = kV;
          cpu.regs.gpr[4] = kAxis;
          set_single_arg(cpu, 1, as[k]);
        },
        "vectors, axes and angles");
  }
}

TEST(Sub15ApplyEulerRotation, MatchesItsGuestCode) {
  const std::vector<u32> as = angles();
  const std::vector<u32> vs = random_in(0x070B, 3 * as.size(), -100.0, 100.0);
  for (const Pool pool : kAllPools) {
    SCOPED_TRACE(pool_name(pool));
    auto b = bench({kVectorUnit}, pool);
    expect_rows(
        *b, at::lbVector_ApplyEulerRotation, as.size(),
        [&](rt::Cpu& cpu, std::size_t i) {
          put_vec_bits(cpu, kV, {vs[3 * i], vs[3 * i + 1], vs[3 * i + 2]});
          // The offsets 7 and 19 wrap round the list, so an angle takes its turn in each of the
          // three places, next to different neighbours.
          put_vec_bits(cpu, kAngles, {as[i], as[(i + 7) % as.size()], as[(i + 19) % as.size()]});
          cpu.regs.gpr[3] = kV;
          cpu.regs.gpr[4] = kAngles;
        },
        "vectors and angles");
  }
}

}  // namespace
}  // namespace korv::game::sub15_tests

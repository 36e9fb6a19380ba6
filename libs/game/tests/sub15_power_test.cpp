// The power unit: the series exponential and power, the integer power, the
// planar angle and the segment-circle test; results and calls on the port
// fixture, then lockstep with the guest code over arguments whose series
// end (a NaN sum never stops the guest's loops).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "sub15_fixture.h"

namespace korv::game::sub15_tests {
namespace {

// The expected values are compared as all 64 bits of f1, so a result left unrounded in double
// precision fails. A negative x is summed by magnitude and then inverted: -infinity sums to
// infinity, whose reciprocal is +0.
TEST(Sub15Expf, SumsTheSeriesAndTakesTheReciprocalForNegativeX) {
  struct Case {
    const char* name;
    u32 x, expected;
  };
  // 0x402DF855 is one unit in the last place above the single nearest e, 0x402DF854. The rounding
  // of each step is thus part of the result, and a correctly rounded library exponential would
  // fail this row. For 100 the true value, about 2.7e43, is beyond the largest single, hence
  // infinity.
  const Case cases[] = {
      {"1", bits(1.0f), 0x402DF855},         {"-0 keeps its sign and sums to 1", 0x80000000, bits(1.0f)},
      {"+0", 0x00000000, bits(1.0f)},        {"+infinity after one pass", 0x7F800000, 0x7F800000},
      {"-infinity", 0xFF800000, 0x00000000}, {"large", bits(100.0f), 0x7F800000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kPowerUnit});
    set_single_arg(f->cpu(), 1, c.x);
    const auto log = f->call(at::expf);
    EXPECT_EQ(hex64(ppc::bits_of(f1(f->cpu()))), hex64(ppc::bits_of(ppc::single_to_double(c.expected))));
    EXPECT_EQ(log.size(), 1u);  // the back chain of its 24-byte frame
    EXPECT_EQ(f->cpu().regs.gpr[1], testing::kStackTop);
  }
  // -1 is the reciprocal of the sum for 1.
  auto f = fixture({kPowerUnit});
  set_single_arg(f->cpu(), 1, bits(-1.0f));
  f->call(at::expf);
  // The division is done in singles from the rounded sum for 1, not from e, so the expected value
  // carries the same two roundings as the routine.
  EXPECT_EQ(f1_single(f->cpu()), bits(1.0f / single(0x402DF855)));
}

// A zero base of either sign answers +0 whatever the exponent, including 0 and a NaN, unlike the C
// library, where powf(0, 0) is 1. The stub on expf records calls, so an empty list proves the
// early return.
TEST(Sub15Powf, ZeroBaseIsZeroWithoutCallingExpf) {
  for (const u32 x : {0x00000000u, 0x80000000u}) {
    for (const u32 y : {0x00000000u, bits(-2.0f), bits(3.0f), 0x7FC00000u}) {
      SCOPED_TRACE(fmt::format("powf({:08X}, {:08X})", x, y));
      auto f = fixture({kPowerUnit});
      f->stub(at::expf);
      set_single_arg(f->cpu(), 1, x);
      set_single_arg(f->cpu(), 2, y);
      f->call(at::powf);
      EXPECT_EQ(hex64(ppc::bits_of(f1(f->cpu()))), hex64(0));
      EXPECT_TRUE(f->calls().empty());
    }
  }
}

// The base goes through d = (x - 1) / (x + 1), and ln x is the series for 2·atanh(d). Base 4 gives
// d = 3/5 and ln 4 = 1.386, which times the exponent 1/2 is ln 2 = 0.693.
TEST(Sub15Powf, PassesExpfTheExponentTimesTheLogarithmsSeries) {
  struct Case {
    const char* name;
    u32 x, y;
    f64 argument;  // of expf
  };
  const Case cases[] = {
      {"base 1: the series is 0", bits(1.0f), bits(5.0f), 0.0},
      {"base 1, negative exponent", bits(1.0f), bits(-5.0f), -0.0},
      {"base 1, exponent 0", bits(1.0f), 0x00000000, 0.0},
      // d = -1/3: 2·atanh(-1/3) = ln(1/2); times -1.
      {"base 1/2", bits(0.5f), bits(-1.0f), std::log(2.0)},
      {"base 4, exponent 1/2", bits(4.0f), bits(0.5f), std::log(2.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kPowerUnit});
    // The value returned is unrelated to any of the cases, so finding 0.375 in f1 afterwards shows
    // that powf hands back expf's result unchanged.
    f->stub(at::expf, [](rt::Cpu& g) { g.regs.fpr[1] = {0.375, 0.375}; });
    set_single_arg(f->cpu(), 1, c.x);
    set_single_arg(f->cpu(), 2, c.y);
    f->call(at::powf);
    ASSERT_EQ(f->calls().size(), 1u);
    const f64 got = f->calls()[0].farg(1);
    // This branch takes -0 as well, since -0 == 0. The bits are then compared to tell the two
    // apart: exponent -5 times a +0 series must reach expf as -0. The other arguments come from a
    // finite series in singles and only approximate the logarithm, hence the tolerance.
    if (c.argument == 0.0) {
      EXPECT_EQ(hex64(ppc::bits_of(got)), hex64(ppc::bits_of(c.argument)));
    } else {
      EXPECT_NEAR(got, c.argument, 1.0e-6);
    }
    EXPECT_EQ(f1(f->cpu()), 0.375);
    EXPECT_EQ(f->cpu().regs.gpr[1], testing::kStackTop);
  }
}

// Products keep their low 32 bits: 3^21 is 10460353203, less 2·2^32 is 1870418611, or 0x6F7C52B3.
// Base 0 is decided before exponent 0, so powi(0, 0) is 0 while powi(5, 0) is 1, and the negative
// exponents here answer 0. The empty write log means that no stack frame is made.
TEST(Sub15Powi, RaisesWithWrappingAndAnswersZeroOrOneAtTheEdges) {
  struct Case {
    i32 base, n;
    u32 expected;
  };
  const Case cases[] = {
      {0, 0, 0},         {0, 5, 0},        {0, -1, 0},      {7, -1, 0},          {-7, -100, 0},
      {5, 0, 1},         {-1, 0, 1},       {2, 32, 0},      {3, 21, 0x6F7C52B3}, {2, 10, 1024},
      {-3, 3, u32(-27)}, {-1, 7, u32(-1)}, {0x10000, 2, 0}, {10, 9, 1000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("powi({}, {})", c.base, c.n));
    auto f = fixture({kPowerUnit});
    f->cpu().regs.gpr[3] = u32(c.base);
    f->cpu().regs.gpr[4] = u32(c.n);
    EXPECT_TRUE(f->call(at::powi).empty());
    EXPECT_EQ(f->cpu().regs.gpr[3], c.expected);
  }
}

// atanf's stand-in returns 0.25.
struct AngleCase {
  const char* name;
  // Held as bits so that a row can give the exact payload of a NaN, or a double that is no single.
  u64 v, u;  // f1, f2 bits
  bool calls;
  f64 argument;  // of atanf
  u64 expected;
};

u64 s(f32 x) { return widened(bits(x)); }
u64 turned(f64 sign, f64 arctangent) { return widened(bits(f32(sign * (3.141592653589793 - arctangent)))); }

// The quotient is v / u, and its magnitude is taken by comparison with zero, not by clearing the
// sign bit: 2 / -4 reaches atanf as 0.5, but 0 / -1 stays -0. Inside the dead zone atanf is not
// called and the sign of v picks the quarter turn, except that two zeros give 0.
std::vector<AngleCase> angle_cases() {
  return {
      {"both zero", 0, 0, false, 0, 0},
      {"u zero, v negative", s(-3.0f), 0, false, 0, widened(0xBFC90FDB)},
      {"u -0, v positive", s(3.0f), ppc::bits_of(-0.0), false, 0, widened(0x3FC90FDB)},
      {"u inside the dead zone", s(1.0f), s(1.0e-6f), false, 0, widened(0x3FC90FDB)},
      {"u inside, v a NaN: +1", 0x7FF8000000000000, 0, false, 0, widened(0x3FC90FDB)},
      {"u at the single 1e-5 is not below it", s(1.0f), widened(0x3727C5AC), true, f64(1.0f / single(0x3727C5AC)),
       s(0.25f)},
      {"u positive", s(2.0f), s(4.0f), true, 0.5, s(0.25f)},
      {"u negative, v +0", 0, s(-1.0f), true, -0.0, turned(1.0, 0.25)},
      {"u negative, v negative", s(-2.0f), s(-4.0f), true, 0.5, turned(-1.0, 0.25)},
      {"u negative, v positive", s(2.0f), s(-4.0f), true, 0.5, turned(1.0, 0.25)},
      // A NaN u hands back v exactly, a double that is no single included.
      {"u a NaN", ppc::bits_of(0.1), 0x7FF8000000000001, false, 0, ppc::bits_of(0.1)},
      {"u a NaN, v a signalling NaN", 0x7FF0000000000123, 0xFFF8000000000000, false, 0, 0x7FF0000000000123},
  };
}

// With atanf fixed at 0.25, each expected angle depends only on the branch taken and not on the
// accuracy of an arctangent. Both halves of f1 and f2 are set, as for an argument in a real call.
TEST(Sub15PlanarAngle, DeadZoneHalfPlanesAndNans) {
  for (const AngleCase& c : angle_cases()) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kPowerUnit});
    f->stub(at::atanf, [](rt::Cpu& g) { g.regs.fpr[1] = {0.25, 0.25}; });
    rt::Cpu& cpu = f->cpu();
    cpu.regs.fpr[1] = {ppc::double_of(c.v), ppc::double_of(c.v)};
    cpu.regs.fpr[2] = {ppc::double_of(c.u), ppc::double_of(c.u)};
    f->call(at::lb_8000D008);
    EXPECT_EQ(hex64(ppc::bits_of(f1(cpu))), hex64(c.expected));
    const auto calls = f->calls_to(at::atanf);
    ASSERT_EQ(calls.size(), c.calls ? 1u : 0u);
    if (c.calls) {
      EXPECT_EQ(hex64(ppc::bits_of(calls[0].farg(1))), hex64(ppc::bits_of(c.argument)));
    }
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  }
}

struct CircleCase {
  const char* name;
  std::array<f32, 7> args;  // x1, y1, x2, y2, cx, cy, r
  u32 expected;
};

TEST(Sub15SegmentCircle, LineTestEndsAndRanges) {
  // The first two rows show that the test concerns the circle's edge rather than its disc: a
  // segment wholly inside answers 0. An end exactly on the edge counts as a hit, as in the third
  // row, where the distance from (0,0) to (1,0) equals the radius 1.
  const CircleCase cases[] = {
      {"segment shorter than the threshold", {0, 0, 0.001f, 0.001f, 0, 0, 10}, 0},
      {"both ends strictly inside", {0, 0, 1, 0, 0.5f, 0, 2}, 0},
      {"first end on the circle", {0, 0, 5, 0, 1, 0, 1}, 1},
      {"first end inside, second on the circle", {0, 0, 2, 0, 0.5f, 0, 1.5f}, 1},
      // h = 2, l = 0: D = 2 = L, so the line test passes 5 away from the line.
      {"the line test's pairing", {0, 0, 2, 0, 1, 5, 1}, 1},
      {"line test fails", {0, 0, 2, 0, 1, 5, 0.5f}, 0},
      {"centre between the ends' y", {0, 0, 0, 4, 2, 1, 1.5f}, 1},
      {"centre beyond both ends", {0, 0, 0, 4, 5, 5, 5}, 0},
  };
  for (const CircleCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kPowerUnit});
    for (u32 i = 0; i < 7; ++i) set_single_arg(f->cpu(), i + 1, bits(c.args[i]));
    f->call(at::lb_8000D148);
    EXPECT_EQ(f->cpu().regs.gpr[3], c.expected);
    EXPECT_EQ(f->cpu().regs.gpr[1], testing::kStackTop);
  }
}

// expf's arguments whose series end: away from 12.6 < |x| < 14.8, where the
// power overflows no earlier than one pass before the factorial does, which
// then makes their quotient a NaN.
std::vector<ArgGroup> expf_args() {
  // The cut from 12 to 15 is wider than the failing band. At 12 the power still fits when the
  // factorial overflows at 35! (12^35 is about 5.9e37), so the quotient falls to 0. At 15 the
  // power overflows first (15^33 is about 6.5e38), so the sum becomes infinite and the loop ends.
  ArgGroup edges{"edges", {}};
  for (const u32 x : special_bits())
    if (!std::isnan(single(x)) && !(std::fabs(single(x)) > 12.0f && std::fabs(single(x)) < 15.0f))
      edges.args.push_back(widened(x));
  ArgGroup random{"random", {}};
  for (const u32 x : random_in(0xE4F1, 1500, -12.0, 12.0)) random.args.push_back(widened(x));
  for (const u32 x : random_in(0xE4F2, 300, 15.0, 120.0)) {
    random.args.push_back(widened(x));
    // Setting the sign bit gives the negative twin, which runs the same series and then the
    // reciprocal.
    random.args.push_back(widened(x | 0x80000000));
  }
  for (const u32 x : random_in(0xE4F3, 300, -1.0e-3, 1.0e-3)) random.args.push_back(widened(x));
  ArgGroup doubles{"doubles that are no singles", {}};
  for (const f64 x : {0.1, -2.3333333333, 1.0e-45, -7.0000000001}) doubles.args.push_back(ppc::bits_of(x));
  return {edges, random, doubles};
}

TEST(Sub15Expf, MatchesItsGuestCode) {
  auto b = bench({kPowerUnit});
  expect_lockstep(*b, at::expf, expf_args());
}

TEST(Sub15Powf, MatchesItsGuestCode) {
  std::vector<std::array<u32, 2>> pairs;
  std::mt19937_64 random(0x90F7);
  std::uniform_real_distribution<f64> base(0.02, 60.0), exponent(-3.0, 3.0);
  while (pairs.size() < 1500) {
    const f32 x = f32(base(random)), y = f32(exponent(random));
    // l is the magnitude of the argument powf will hand to expf, so it must stay out of the band
    // where that loop does not end. Base 60 with exponent 3 gives 12.28 and is dropped. A dropped
    // pair is drawn again, so 1500 pairs always remain.
    const f64 l = std::fabs(f64(y) * std::log(f64(x)));
    if (l > 11.5 && l < 15.0) continue;
    pairs.push_back({bits(x), bits(y)});
  }
  // Zero exponents are listed only with bases 1 and ±0. For a negative base the series is
  // infinite, and infinity times 0 is a NaN, on which expf's loop would never end.
  for (const f32 y : {0.0f, -0.0f, 1.0f, -2.5f, 1.0e30f, -1.0e30f}) {
    pairs.push_back({bits(1.0f), bits(y)});
    pairs.push_back({0x00000000, bits(y)});
    pairs.push_back({0x80000000, bits(y)});
  }
  // Negative bases: the series runs to an infinity of the sign of d.
  for (const f32 x : {-3.0f, -0.5f, -1.0f, -10.0f})
    for (const f32 y : {1.0f, -2.0f, 0.5f}) pairs.push_back({bits(x), bits(y)});
  auto b = bench({kPowerUnit});
  expect_rows(
      *b, at::powf, pairs.size(),
      [&](rt::Cpu& cpu, std::size_t i) {
        set_single_arg(cpu, 1, pairs[i][0]);
        set_single_arg(cpu, 2, pairs[i][1]);
      },
      "pairs");
}

TEST(Sub15Powi, MatchesItsGuestCode) {
  std::vector<std::array<u32, 2>> pairs;
  for (const u32 base : {0u, 1u, u32(-1), 2u, 3u, u32(-7), 10u, 0x7FFFFFFFu, 0x80000000u, 0x12345u})
    for (const u32 n : {0u, 1u, 2u, 7u, 31u, 32u, 33u, 100u, u32(-1), u32(-100), 0x80000000u})
      pairs.push_back({base, n});
  std::mt19937_64 random(0x9071);
  // Exponents run from 0 to 69, past the 32 at which any even base has wrapped to 0. Negative
  // exponents are left to the fixed list.
  for (int i = 0; i < 300; ++i) pairs.push_back({u32(random()), u32(random() % 70)});
  auto b = bench({kPowerUnit});
  expect_rows(
      *b, at::powi, pairs.size(),
      [&](rt::Cpu& cpu, std::size_t i) {
        cpu.regs.gpr[3] = pairs[i][0];
        cpu.regs.gpr[4] = pairs[i][1];
      },
      "pairs");
}

TEST(Sub15PlanarAngle, MatchesItsGuestCode) {
  std::vector<std::array<u64, 2>> pairs;
  const std::vector<u32> special = special_bits();
  for (const u32 v : special)
    for (const u32 u : special) pairs.push_back({widened(v), widened(u)});
  const std::vector<u32> random = random_in(0xD008, 3000, -10.0, 10.0);
  for (std::size_t i = 0; i + 1 < random.size(); i += 2) pairs.push_back({widened(random[i]), widened(random[i + 1])});
  // The single 1e-5 is 0x3727C5AC; its neighbours on both sides, and negative twins of two of
  // them, pin the dead zone's edge to one unit in the last place.
  for (const u32 u : {0x3727C5ACu, 0x3727C5ABu, 0xB727C5ACu, 0xB727C5ABu, 0x3727C5ADu})
    for (const u32 v : {0x3727C5ACu, 0x3727C5ABu, bits(-1.0f), 0u, 0x80000000u})
      pairs.push_back({widened(v), widened(u)});
  pairs.push_back({ppc::bits_of(0.1), 0x7FF8000000000000});
  pairs.push_back({ppc::bits_of(9.99999e-6), ppc::bits_of(9.99999e-6)});
  // Only the power unit is registered, so atanf runs as interpreted guest code and reads its
  // constants from the same pool.
  for (const Pool pool : kAllPools) {
    SCOPED_TRACE(pool_name(pool));
    auto b = bench({kPowerUnit}, pool);
    expect_rows(
        *b, at::lb_8000D008, pairs.size(),
        [&](rt::Cpu& cpu, std::size_t i) {
          cpu.regs.fpr[1] = {ppc::double_of(pairs[i][0]), ppc::double_of(pairs[i][0])};
          cpu.regs.fpr[2] = {ppc::double_of(pairs[i][1]), ppc::double_of(pairs[i][1])};
        },
        "pairs");
  }
}

TEST(Sub15SegmentCircle, MatchesItsGuestCode) {
  // Small whole and half coordinates meet the equalities of the decision
  // table often; random ones and edge values the rest.
  std::vector<std::array<u32, 7>> rows;
  std::mt19937_64 random(0xD148);
  for (int i = 0; i < 4000; ++i) {
    std::array<u32, 7> row;
    // The cast to a signed type must come before the subtraction, as the generator's values are
    // unsigned and 0 - 4 would wrap. Coordinates are -2 to 2 in steps of one half, radii 0 to 3.5.
    for (u32 k = 0; k < 6; ++k) row[k] = bits(f32(i64(random() % 9) - 4) * 0.5f);
    row[6] = bits(f32(random() % 8) * 0.5f);
    rows.push_back(row);
  }
  const std::vector<u32> wide = random_in(0xD149, 7 * 800, -100.0, 100.0);
  for (std::size_t i = 0; i + 7 <= wide.size(); i += 7) {
    std::array<u32, 7> row;
    for (u32 k = 0; k < 7; ++k) row[k] = wide[i + k];
    rows.push_back(row);
  }
  const std::vector<u32> special = special_bits();
  for (std::size_t i = 0; i < special.size(); ++i)
    for (u32 k = 0; k < 7; ++k) {
      // One argument at a time is replaced by a special value, the others keeping an ordinary
      // segment from (0,0) to (2,0) and a circle at (1,0.5) with radius 1, so a mismatch points to
      // a single argument.
      std::array<u32, 7> row{0, 0, bits(2.0f), 0, bits(1.0f), bits(0.5f), bits(1.0f)};
      row[k] = special[i];
      rows.push_back(row);
    }
  auto b = bench({kPowerUnit});
  expect_rows(
      *b, at::lb_8000D148, rows.size(),
      [&](rt::Cpu& cpu, std::size_t i) {
        for (u32 k = 0; k < 7; ++k) set_single_arg(cpu, k + 1, rows[i][k]);
        // This must follow the loop, which also writes f7. It shows whether the port rounds the
        // radius where the guest code does not, or the reverse.
        if (i % 13 == 5) set_double_arg(cpu, 7, 1.1);  // a radius that is no single
      },
      "segments and circles");
}

}  // namespace
}  // namespace korv::game::sub15_tests

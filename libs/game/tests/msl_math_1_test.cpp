// tanf, fabsf__Ff and frexp: the calls tanf makes and the quotient it
// forms, what fabsf__Ff touches, frexp's results, exponent and stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "msl_math_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"

namespace korv::game::msl_tests {
namespace {

using testing::kStackTop;
using Stores = std::vector<std::string>;

// Both wrappers are stubs that answer with the row's cosine and sine, so a row checks only tanf's
// own sequence of rounding, calling and dividing. In the first row 0.1 rounds to the single
// 0x3DCCCCCD, both stubs receive it widened, and 3.0 / 4.0 gives 0.75.
TEST(MslMath1, TanfCallsCosThenSinWithTheRoundedArgumentAndDividesSineByCosine) {
  struct Case {
    u64 x;
    u64 passed;  // the argument both wrappers receive
    u64 cosine, sine;
    u64 mode0, mode1;  // the result in each fp mode
  };
  // The low 32 bits of both are zero, so rounding to single loses none of the payload. They differ
  // in sign and payload, which tells which operand came out of the division.
  const u64 nan_s = 0xFFF8123400000000, nan_c = 0x7FF8567800000000;
  const Case cases[] = {
      {0x3FB999999999999A, widened(0x3DCCCCCD), ppc::bits_of(4.0), ppc::bits_of(3.0), ppc::bits_of(0.75),
       ppc::bits_of(0.75)},
      {0x7FF0000000000001, 0x7FF0000000000001, ppc::bits_of(2.0), ppc::bits_of(1.0), ppc::bits_of(0.5),
       ppc::bits_of(0.5)},
      {ppc::bits_of(1.0), ppc::bits_of(1.0), 0, ppc::bits_of(1.0), 0x7FF0000000000000, 0x7FF0000000000000},
      // Of two NaNs the sine's, the dividend, comes out.
      {ppc::bits_of(1.0), ppc::bits_of(1.0), nan_c, nan_s, nan_s, nan_s},
      {ppc::bits_of(1.0), ppc::bits_of(1.0), 0, 0, 0x7FF8000000000000, 0xFFF8000000000000},
  };
  // In this table only 0/0 tells the modes apart: mode 0 gives the positive default NaN, mode 1
  // the negative one.
  for (const u8 mode : kBothModes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(
          fmt::format("tanf({}) in fp mode {}, cos {} sin {}", hex64(c.x), mode, hex64(c.cosine), hex64(c.sine)));
      // Declared before the fixture, so the mode is reset only after the fixture is gone.
      const FpModeScope scope(mode);
      auto fixture = math_fixture({"MSL/math_1"});
      fixture->stub(guest::cos__Ff, [&](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = ppc::double_of(c.cosine); });
      fixture->stub(guest::sin__Ff, [&](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = ppc::double_of(c.sine); });
      rt::Cpu& cpu = fixture->cpu();
      cpu.regs.fpr[1].ps0 = ppc::double_of(c.x);
      const Stores stores = testing::store_texts(fixture->call(guest::tanf));
      ASSERT_EQ(fixture->calls().size(), 2u);
      EXPECT_EQ(fixture->calls()[0].target, guest::cos__Ff);
      EXPECT_EQ(fixture->calls()[1].target, guest::sin__Ff);
      for (const testing::StubCall& call : fixture->calls()) {
        EXPECT_EQ(hex64(ppc::bits_of(call.farg(1))), hex64(c.passed));
        // The frame is 32 bytes and must still be open during both calls; r1 is back at the top
        // only after tanf returns.
        EXPECT_EQ(call.sp, kStackTop - 32);
        // tanf and cos__Ff are neighbours among the guest addresses, so a return address between
        // them lies inside tanf's own code.
        EXPECT_GT(call.lr, guest::tanf);
        EXPECT_LT(call.lr, guest::cos__Ff);
      }
      // Results are compared as bit text, because a NaN never equals itself as a double and -0.0
      // equals 0.0.
      EXPECT_EQ(hex64(ppc::bits_of(cpu.regs.fpr[1].ps0)), hex64(mode == 0 ? c.mode0 : c.mode1));
      EXPECT_EQ(cpu.regs.gpr[1], kStackTop);
      // LR saved for tanf and for each callee (the runtime's stores on entry),
      // and the back chain: nothing else.
      EXPECT_EQ(stores, (Stores{"81700004: 80001800", "816FFFE0: 81700000",
                                fmt::format("816FFFE4: {:08X}", fixture->calls()[0].lr),
                                fmt::format("816FFFE4: {:08X}", fixture->calls()[1].lr)}));
    }
  }
}

TEST(MslMath1, FabsfClearsTheSignOfTheFirstHalfOnly) {
  struct Case {
    u64 x, expected;
  };
  const Case cases[] = {
      {ppc::bits_of(-2.5), ppc::bits_of(2.5)},  {0x8000000000000000, 0},
      {ppc::bits_of(1.5), ppc::bits_of(1.5)},   {0x800FFFFFFFFFFFFF, 0x000FFFFFFFFFFFFF},
      {0xFFF8000000000123, 0x7FF8000000000123}, {0xFFF0000000000001, 0x7FF0000000000001},  // stays signalling
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex64(c.x));
    auto fixture = math_fixture({"MSL/math_1"});
    rt::Cpu& cpu = fixture->cpu();
    // The second half is negative, so clearing its sign as well would show as 3.0.
    cpu.regs.fpr[1] = {ppc::double_of(c.x), -3.0};
    EXPECT_TRUE(fixture->call(guest::fabsf__Ff).empty());
    EXPECT_EQ(hex64(ppc::bits_of(cpu.regs.fpr[1].ps0)), hex64(c.expected));
    EXPECT_EQ(cpu.regs.fpr[1].ps1, -3.0);
  }
}

TEST(MslMath1, FrexpGivesTheFractionStoresTheExponentAndShowsItsSteps) {
  constexpr u32 kExponent = 0x80480000;
  enum class Path { unchanged, normal, subnormal };
  struct Case {
    u64 x, result;
    i32 exponent;
    Path path;
  };
  // The result's magnitude lies in [0.5, 1) and result · 2^exponent is x again, as in 8.0 = 0.5 ·
  // 2^4. Zeros, infinities and NaNs come back bit for bit with exponent 0, signalling NaNs
  // included. The smallest subnormal is 2^-1074, hence 0.5 and -1073.
  const Case cases[] = {
      {ppc::bits_of(8.0), ppc::bits_of(0.5), 4, Path::normal},
      {ppc::bits_of(-3.0), ppc::bits_of(-0.75), 2, Path::normal},
      {ppc::bits_of(1.0), ppc::bits_of(0.5), 1, Path::normal},
      {ppc::bits_of(0.1), ppc::bits_of(0.8), -3, Path::normal},
      {0x7FEFFFFFFFFFFFFF, 0x3FEFFFFFFFFFFFFF, 1024, Path::normal},
      {0x0010000000000000, ppc::bits_of(0.5), -1021, Path::normal},
      {0x0000000000000000, 0x0000000000000000, 0, Path::unchanged},
      {0x8000000000000000, 0x8000000000000000, 0, Path::unchanged},
      {0x7FF0000000000000, 0x7FF0000000000000, 0, Path::unchanged},
      {0xFFF0000000000000, 0xFFF0000000000000, 0, Path::unchanged},
      {0x7FF8000000000123, 0x7FF8000000000123, 0, Path::unchanged},
      {0xFFF0000000000001, 0xFFF0000000000001, 0, Path::unchanged},
      {0x0000000000000001, ppc::bits_of(0.5), -1073, Path::subnormal},
      {0x8000000000000001, ppc::bits_of(-0.5), -1073, Path::subnormal},
      {0x000FFFFFFFFFFFFF, 0x3FEFFFFFFFFFFFFE, -1022, Path::subnormal},
      {0x0000000100000000, ppc::bits_of(0.5), -1041, Path::subnormal},  // only the high word's low bit
  };
  for (const u8 mode : kBothModes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("frexp({}) in fp mode {}", hex64(c.x), mode));
      const FpModeScope scope(mode);
      auto fixture = math_fixture({"MSL/math_1"});
      rt::Cpu& cpu = fixture->cpu();
      cpu.regs.fpr[1] = {ppc::double_of(c.x), -3.0};
      cpu.regs.gpr[3] = kExponent;
      // A filler that no row expects, so an exponent of 0 on the unchanged path has to come from
      // frexp's own store.
      fixture->set_u32(kExponent, 0xA5A5A5A5);
      const Stores stores = testing::store_texts(fixture->call(guest::frexp));
      EXPECT_EQ(hex64(ppc::bits_of(cpu.regs.fpr[1].ps0)), hex64(c.result));
      EXPECT_EQ(cpu.regs.fpr[1].ps1, -3.0) << "lfd sets only the first half";
      EXPECT_EQ(i32(rt::read32(cpu, kExponent)), c.exponent);
      EXPECT_EQ(cpu.regs.gpr[1], kStackTop);
      // The frame (24 bytes), x at r1+8, the zeroed exponent; for a
      // subnormal the rescaled x and -54; the exponent and the result's high word.
      Stores expected{"816FFFE8: 81700000", fmt::format("816FFFF0: {}", hex64(c.x)), "80480000: 00000000"};
      if (c.path == Path::subnormal) {
        // The factor 2^54 is the frexp_scale of the realistic tables, math_fixture's default; with
        // other tables this expectation would not hold. The product is exact, since it lifts every
        // subnormal into the normal range.
        expected.push_back(fmt::format("816FFFF0: {}", hex64(ppc::bits_of(ppc::double_of(c.x) * 0x1p54))));
        expected.push_back("80480000: FFFFFFCA");
      }
      if (c.path != Path::unchanged) {
        // For the smallest subnormal the rescaled value is 2^-1020, whose own exponent is -1019;
        // added to the stored -54 that makes -1073.
        expected.push_back(fmt::format("80480000: {:08X}", u32(c.exponent)));
        // Only the upper word is written again. The low fraction bits are already in the slot from
        // the store of x, or of the rescaled x, and the result is loaded from both words.
        expected.push_back(fmt::format("816FFFF0: {:08X}", u32(c.result >> 32)));
      }
      EXPECT_EQ(stores, expected);
    }
  }
}

TEST(MslMath1, WithRealTablesTanfIsTheTangent) {
  // Nothing is stubbed here, so tanf's calls run through to the real sine and cosine, which read
  // the realistic tables.
  auto fixture = math_fixture({"MSL/trigf", "MSL/math_1"});
  rt::Cpu& cpu = fixture->cpu();
  for (const f32 x : {0.5f, 1.0f, -1.2f, 2.0f, 3.0f, 10.0f, -0.0f}) {
    SCOPED_TRACE(fmt::format("tanf({})", x));
    cpu.regs.fpr[1].ps0 = x;
    fixture->call(guest::tanf);
    const f64 expected = std::tan(f64(x));
    // The slope of the tangent is 1 + tan², so a small error in the argument grows with the square
    // of the result and the tolerance has to grow with it. For 2.0 the tangent is about -2.185,
    // which allows about 4.8e-6; below a magnitude of 1 the bound stays at 1e-6.
    EXPECT_NEAR(cpu.regs.fpr[1].ps0, expected, 1e-6 * std::max(1.0, expected * expected));
  }
}

}  // namespace
}  // namespace korv::game::msl_tests

// sinf, cosf, their float wrappers and the start-up copy of the trig unit:
// the calls they make, the stores of their frames, the registers they leave,
// and, with real tables, sines and cosines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include <fmt/format.h>

#include "msl_math_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"

namespace korv::game::msl_tests {
namespace {

using testing::kReturnAddress;
using testing::kStackTop;
using Stores = std::vector<std::string>;

void absolute_value(rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = ppc::fabs(cpu.regs.fpr[1].ps0); }

TEST(MslTrigf, SinfCallsFabsfOnTheReducedArgumentAndBranchesOnItsResult) {
  struct Case {
    const char* name;
    std::function<f64(f64)> fabsf_result;
    f64 expected;
  };
  // 0.5 reduced: in units of pi/4, less the nearest even multiple (0).
  const f64 y = 0.5 * 4 / std::numbers::pi;
  const Case cases[] = {
      {"|y|: the polynomial", [](f64 v) { return std::fabs(v); }, std::sin(0.5)},
      {"0: the small-argument case p9·y", [](f64) { return 0.0; }, std::numbers::pi / 4 * y},
      {"NaN: the polynomial", [](f64) { return NAN; }, std::sin(0.5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto fixture = math_fixture({"MSL/trigf"});
    fixture->stub(guest::fabsf__Ff, [&](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = c.fabsf_result(cpu.regs.fpr[1].ps0); });
    rt::Cpu& cpu = fixture->cpu();
    cpu.regs.fpr[1] = {0.5, -9.0};
    const Stores stores = testing::store_texts(fixture->call(guest::sinf));
    ASSERT_EQ(fixture->calls().size(), 1u);
    const testing::StubCall& call = fixture->calls()[0];
    EXPECT_NEAR(call.farg(1), y, 1e-6);
    EXPECT_EQ(call.sp, kStackTop - 40);
    EXPECT_GT(call.lr, guest::sinf);
    EXPECT_LT(call.lr, guest::__sinit_trigf_c);
    EXPECT_NEAR(cpu.regs.fpr[1].ps0, c.expected, 1e-6);
    EXPECT_EQ(cpu.regs.fpr[1].ps1, -9.0) << "only the first half of f1 is set";
    EXPECT_EQ(cpu.regs.gpr[1], kStackTop);
    // LR where the guest prologue saves it (the runtime's store on entry),
    // the frame's back chain and the single of x: nothing else.
    EXPECT_EQ(stores, (Stores{"81700004: 80001800", "816FFFD8: 81700000", "816FFFE0: 3F000000"}));
  }
}

TEST(MslTrigf, CosfStoresItsFrameAndQuadrantWordsAndCallsFabsfAtItsReturnAddress) {
  struct Case {
    u32 x;
    u8 mode;
    const char* fctiwz;    // the stfd at r1+16
    const char* low_word;  // 2n XOR 0x80000000 at r1+20
  };
  const Case cases[] = {
      {0x3F000000, 0, "FFF8000000000000", "80000000"},  // 0.5: n = 0
      {0x40000000, 0, "FFF8000000000001", "80000002"},  // 2.0: n = 1
      {0xC0000000, 1, "FFF80000FFFFFFFF", "7FFFFFFE"},  // -2.0: n = -1
      {0x80000000, 0, "FFF8000100000000", "80000000"},  // -0.0: -0.5 truncates to a negative zero
      {0x80000000, 1, "FFF8000000000000", "80000000"},
      {0x7FC00000, 0, "FFF8000080000000", "80000000"},  // NaN: 0x80000000, whose double wraps to 0
      {0x501502F9, 1, "FFF800007FFFFFFF", "7FFFFFFE"},  // 1e10: saturated, doubled with a wrap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("cosf({:08X}) in fp mode {}", c.x, c.mode));
    const FpModeScope scope(c.mode);
    auto fixture = math_fixture({"MSL/trigf"});
    fixture->stub(guest::fabsf__Ff, absolute_value);
    rt::Cpu& cpu = fixture->cpu();
    cpu.regs.fpr[1] = {ppc::double_of(widened(c.x)), -9.0};
    cpu.regs.fpr[31] = {1.25, 3.5};
    cpu.regs.gpr[31] = 0x31313131;
    const Stores stores = testing::store_texts(fixture->call(guest::cosf));
    // LR at the caller's r1+4 twice: the runtime's store for a guest prologue
    // that saves it, then the port's own as it performs that prologue.
    EXPECT_EQ(stores,
              (Stores{"81700004: 80001800", "81700004: 80001800", "816FFFD8: 81700000", "816FFFF8: 3FF4000000000000",
                      "816FFFF4: 31313131", fmt::format("816FFFE0: {:08X}", c.x), fmt::format("816FFFE8: {}", c.fctiwz),
                      fmt::format("816FFFEC: {}", c.low_word), "816FFFE8: 43300000"}));
    ASSERT_EQ(fixture->calls().size(), 1u);
    EXPECT_EQ(fixture->calls()[0].lr, 0x803262F4u);
    EXPECT_EQ(fixture->calls()[0].sp, kStackTop - 40);
    EXPECT_EQ(cpu.regs.gpr[1], kStackTop);
    EXPECT_EQ(cpu.regs.lr, kReturnAddress);
    EXPECT_EQ(cpu.regs.fpr[31].ps0, 1.25);
    EXPECT_EQ(cpu.regs.gpr[31], 0x31313131u);
    // The result comes from a single-precision operation: both halves.
    EXPECT_EQ(hex64(ppc::bits_of(cpu.regs.fpr[1].ps1)), hex64(ppc::bits_of(cpu.regs.fpr[1].ps0)));
  }
}

TEST(MslTrigf, TheFloatWrappersRoundTheArgumentToSingleKeepingNaNs) {
  struct Wrapper {
    const char* name;
    u32 addr;
    u32 callee;
  };
  struct Arg {
    u64 x;
    u64 passed;
  };
  const Arg args[] = {
      {0x3FB999999999999A, widened(0x3DCCCCCD)},  // 0.1, to nearest
      {0x3FF0000010000100, widened(0x3F800001)},  // above halfway: up
      {0x3FF0000010000000, widened(0x3F800000)},  // halfway: to even
      {ppc::bits_of(1.0e-50), 0},                 // below the singles: +0
      {0x8000000000000000, 0x8000000000000000},
      {0x7FF0000000000001, 0x7FF0000000000001},  // NaNs as they are
      {0xFFF8000000000123, 0xFFF8000000000123},
  };
  for (const Wrapper& w :
       {Wrapper{"sin__Ff", guest::sin__Ff, guest::sinf}, Wrapper{"cos__Ff", guest::cos__Ff, guest::cosf}}) {
    for (const Arg& a : args) {
      SCOPED_TRACE(fmt::format("{}({})", w.name, hex64(a.x)));
      auto fixture = math_fixture({"MSL/trigf"});
      fixture->stub(w.callee, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = 0.25; });
      rt::Cpu& cpu = fixture->cpu();
      cpu.regs.fpr[1].ps0 = ppc::double_of(a.x);
      const Stores stores = testing::store_texts(fixture->call(w.addr));
      ASSERT_EQ(fixture->calls().size(), 1u);
      const testing::StubCall& call = fixture->calls()[0];
      EXPECT_EQ(hex64(ppc::bits_of(call.farg(1))), hex64(a.passed));
      EXPECT_EQ(call.sp, kStackTop - 8);
      EXPECT_GT(call.lr, w.addr);
      EXPECT_LT(call.lr, w.addr + 32);
      EXPECT_EQ(cpu.regs.fpr[1].ps0, 0.25);
      EXPECT_EQ(cpu.regs.gpr[1], kStackTop);
      // LR saved for the wrapper and for its callee (the runtime's stores on
      // entry to each), and the wrapper's back chain.
      EXPECT_EQ(stores, (Stores{"81700004: 80001800", "816FFFF8: 81700000", fmt::format("816FFFFC: {:08X}", call.lr)}));
    }
  }
}

TEST(MslTrigf, TheStartUpCopyStoresFourSinglesInOrder) {
  for (const u8 mode : kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const FpModeScope scope(mode);
    auto fixture = math_fixture({"MSL/trigf"});
    const u32 words[4] = {0x3E8BE60E, 0x80000000, 0x00000001, 0x7FC00001};
    for (u32 i = 0; i < 4; ++i) {
      fixture->set_u32(guest::tmp_float + 4 * i, words[i]);
      fixture->set_u32(guest::__four_over_pi_m1 + 4 * i, 0xDEADBEEF);
    }
    EXPECT_EQ(testing::store_texts(fixture->call(guest::__sinit_trigf_c)),
              (Stores{"80400778: 3E8BE60E", "8040077C: 80000000", "80400780: 00000001", "80400784: 7FC00001"}));
  }
}

TEST(MslTrigf, WithRealTablesTheyAreSineAndCosine) {
  struct Function {
    const char* name;
    u32 addr;
    f64 (*expected)(f64);
  };
  const Function functions[] = {{"sinf", guest::sinf, [](f64 x) { return std::sin(x); }},
                                {"sin__Ff", guest::sin__Ff, [](f64 x) { return std::sin(x); }},
                                {"cosf", guest::cosf, [](f64 x) { return std::cos(x); }},
                                {"cos__Ff", guest::cos__Ff, [](f64 x) { return std::cos(x); }}};
  auto fixture = math_fixture({"MSL/trigf", "MSL/math_1"});
  rt::Cpu& cpu = fixture->cpu();
  for (const Function& f : functions) {
    for (const f32 x : {0.5f, 1.0f, 2.0f, -2.5f, 3.0f, 10.0f, -100.0f, 40.0f, 1e-5f, -0.0f}) {
      SCOPED_TRACE(fmt::format("{}({})", f.name, x));
      cpu.regs.fpr[1].ps0 = x;
      fixture->call(f.addr);
      EXPECT_NEAR(cpu.regs.fpr[1].ps0, f.expected(x), 1e-6);
    }
  }
}

}  // namespace
}  // namespace korv::game::msl_tests

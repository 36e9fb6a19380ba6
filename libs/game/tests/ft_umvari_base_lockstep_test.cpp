// Umvari's base unit in lockstep against guest code written from its steps:
// the shield's material frame in both floating-point modes (a full, an
// empty, an overfull and a zero-strength shield, a zero full strength and
// values whose single rounding shows), and the two held-item hooks that run
// block by block with the guest's frame stores, over heavy and light items
// and both values of the drop flag.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_umvari_base_lockstep();

namespace korv::game::ft_umvari_base_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kFighter = 0x80A10000, kAttrs = 0x80A30000, kCommon = 0x80A40000;
constexpr u32 kAnswers = 0x80980000, kSda2 = 0x804DF9E0;
constexpr u32 kShieldFrame = 0x8012B8A4, kOnItemInvisible = 0x8012BBAC, kOnItemDrop = 0x8012BC3C;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

enum Slot : u32 { kHeavy, kNone };

template <u32 Target, u32 Slot, u32 Ints, u32 Floats>
constexpr rt::HostFn stand_in = testing::answering_stand_in<Target, kAnswers, Slot, Ints, Floats>;

struct UmvariBaseLockstep : ::testing::TestWithParam<u8> {
  UmvariBaseLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_umvari_base_lockstep());
    bench.register_unit("vantor/ft/kinds/ftUmvari/ftumvari");
    using namespace rt::return_kind;
    bench.register_port(0x8012B804, stand_in<0x8012B804, kNone, 2, 1>, none);
    bench.register_port(0x8026B2B4, stand_in<0x8026B2B4, kHeavy, 1, 0>, r3);
    bench.register_port(0x80070CC4, stand_in<0x80070CC4, kNone, 2, 0>, none);
    bench.register_port(0x80070FB4, stand_in<0x80070FB4, kNone, 3, 0>, none);
    rt::Cpu& c = bench.cpu();
    // Constants are read relative to r2, so the register and the 1.0 below it must be in place
    // before any entry runs.
    c.regs.gpr[2] = kSda2;
    rt::write32(c, kSda2 - 0x7000, bits(1.0f));
    // Object and fighter point at each other, and the entries are handed only the object.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5B8, 0x80A50000);
    rt::write32(c, kFighter + 0x5BC, 0x80A58000);
    rt::write32(c, kFighter + 0x1974, 0x80A60000);
    rt::write32(c, 0x804D6554, kCommon);
  }
  ~UmvariBaseLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }

  void check(u32 addr, const std::string& what, u32 r4 = 0) {
    // Clearing the count makes the numbers read afterwards belong to this run alone, and clearing
    // the status register keeps sticky floating-point flags of an earlier run out of it.
    rt::write32(bench.cpu(), testing::kDamageCallLog, 0);
    bench.cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, what, addr, {kGObj, r4});
  }
  u32 logged(u32 k, u32 offset) { return testing::damage_logged(bench.cpu(), k, offset); }

  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

INSTANTIATE_TEST_SUITE_P(BothModes, UmvariBaseLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

TEST_P(UmvariBaseLockstep, ShieldFrameRoundsEachStepToSingle) {
  // 0.1 and 0.3 have no exact single, so their quotient shows where a step is rounded. The zero
  // rows reach a division by zero, and 1e-39 and 3e-39 lie below the smallest normal single.
  struct Case {
    const char* what;
    f32 strength, full, end;
  } const cases[] = {
      {"a quarter used", 15.0f, 60.0f, 40.0f},
      {"full", 60.0f, 60.0f, 40.0f},
      {"empty", 0.0f, 60.0f, 40.0f},
      {"overfull", 90.0f, 60.0f, 40.0f},
      {"thirds", 0.1f, 0.3f, 7.0f},
      {"odd", 59.9f, 60.0f, 123.456f},
      {"zero full", 5.0f, 0.0f, 40.0f},
      {"zero over zero", 0.0f, 0.0f, 40.0f},
      {"infinite end", 1.0f, 3.0f, kInf},
      {"not a number", kNaN, 60.0f, 40.0f},
      {"denormal", 1e-39f, 3e-39f, 1e-30f},
      {"negative zero end", 10.0f, 60.0f, -0.0f},
  };
  rt::Cpu& c = bench.cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rt::write32(c, kFighter + 0x1998, bits(k.strength));
    rt::write32(c, kCommon + 0x260, bits(k.full));
    rt::write32(c, kAttrs + 0xC, bits(k.end));
    check(kShieldFrame, k.what);
    ASSERT_EQ(rt::read32(c, testing::kDamageCallLog), 2u);
    EXPECT_EQ(logged(0, 8), 0x80A50000u);
    EXPECT_EQ(logged(1, 8), 0x80A58000u);
    // The logged words are compared as integers, so the check holds for a not-a-number frame too,
    // which would not equal itself as a float.
    EXPECT_EQ(logged(0, 36), logged(1, 36));
  }
}

TEST_P(UmvariBaseLockstep, HeldItemHooksRunWithTheGuestFrame) {
  for (const u32 heavy : {0u, 1u, 0x80u}) {
    SCOPED_TRACE(heavy);
    rt::write32(bench.cpu(), kAnswers + 8 * kHeavy, heavy);
    check(kOnItemInvisible, "hidden");
    // The query itself is one logged call; a second follows only when it answers zero. 0x80 makes
    // sure that nonzero values other than 1 count as heavy.
    EXPECT_EQ(rt::read32(bench.cpu(), testing::kDamageCallLog), heavy == 0 ? 2u : 1u);
  }
  for (const u32 flag : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(flag);
    check(kOnItemDrop, "dropped", flag);
    // One call is made whatever the flag is, and a nonzero flag adds a second. 0x80000000 is
    // negative when signed, so it tells a test for nonzero from a test for greater than zero.
    EXPECT_EQ(rt::read32(bench.cpu(), testing::kDamageCallLog), flag == 0 ? 1u : 2u);
    EXPECT_EQ(logged(0, 12), 0xFFFFFFFFu);
  }
}

}  // namespace
}  // namespace korv::game::ft_umvari_base_lockstep_test

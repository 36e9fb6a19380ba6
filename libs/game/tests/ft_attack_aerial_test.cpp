// The aerial attacks and the forward strong attack's second hit in lockstep
// against guest code written from their steps, in both floating-point
// modes: the choice of the aerial from either stick (neutral zones, angle
// limits, the facing product of 0 and -0.0), the held item's action through
// the pointer, the per-kind entries, the turn-around bit and the interrupt
// chain; the second hit's kind switch with its report and assertion.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "ft_attack_bench.h"
#include "ft_attack_states.h"
#include "ppc/fp_bits.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_attack_aerial();
const korv::testing::GuestCode& guest_code_ft_attack_s4combo();

namespace korv::game::ft_attack_test {
namespace {

const std::vector<u32> kChain = {0x800DF478, 0x80095328, 0x800D7100, 0x800C3B10, 0x800D705C,
                                 0x800CB870, 0x8006F238, 0x8008A4D4};

struct Unit {
  const korv::testing::GuestCode& (*code)();
  std::string_view name;
  std::vector<u32> functions;
  u32 r3;  // kGObj, or kFighter for the functions that take the Fighter
};
// 0x8008CE68 has a row of its own because it takes the Fighter in r3, while the other functions of
// its unit take the gobj.
const Unit kUnits[] = {
    {guest_code_ft_attack_aerial, "vantor/ft/kinds/ftCommon/ftCo_AttackAir",
     {0x8008CD68, 0x8008CE0C, 0x8008CF70, 0x8008CFAC, 0x8008D010, 0x8008D08C, 0x8008D194, 0x8008D29C,
      0x8008D3A4, 0x8008D4AC, 0x8008D5B4, 0x8008D5D4}, kGObj},
    {guest_code_ft_attack_aerial, "vantor/ft/kinds/ftCommon/ftCo_AttackAir", {0x8008CE68}, kFighter},
    {guest_code_ft_attack_s4combo, "vantor/ft/ftattacks4combo",
     {0x800CECE8, 0x800CED30, 0x800CEDE0, 0x800CEE00, 0x800CEE30, 0x800CEE50}, kGObj},
};

// The stick tests below depend on these values: 0.34375 is the angle limit, 0.3 the zone of |x|
// and 0.53125 the zone of |y|.
void lay_out(FtBench& b) {
  b.f32_at(kCommon + 0x20, 0.34375f);
  b.f32_at(kCommon + 0xDC, 0.3f);
  b.f32_at(kCommon + 0xE0, 0.53125f);
  b.u32_at(kFighter + 0x2210, 0x10EEFF01);
}

class FtAerialLockstep : public FpModeTest {};

TEST_P(FtAerialLockstep, EveryFunctionMatchesTheGuestCode) {
  for (const Unit& unit : kUnits) {
    for (const u32 fn : unit.functions) {
      // A new bench for each function keeps one function's writes to guest memory from reaching
      // the next.
      FtBench b(unit.code(), unit.name);
      lay_out(b);
      check_over_states(b, fn, unit.r3, 200, kChain, [](FtBench& b, const AttackState& s, u32) {
        // 0x5F and 0x4F differ in bit 0x10 alone, so the state's flag switches that one bit of the
        // byte and the rest stay fixed.
        b.u8_at(kFighter + 0x2210, s.flags & 0x10 ? 0x5F : 0x4F);
      });
      if (HasFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, FtAerialLockstep, kBothFpModes);

// The zones are tested before the angle: the first case gives 65 although its angle of 1.0 lies
// above the limit. Sideways, the sign of x * facing decides: 0.9 * -1 is negative and gives 67,
// while -0.0 * 1 is not below zero and gives 66.
TEST(FtAerial, TheStickChoosesTheAerial) {
  struct Case {
    const char* what;
    f32 x, y, angle, facing;
    u32 id;
  };
  const Case cases[] = {
      {"inside both zones", 0.25f, -0.5f, 1.0f, 1.0f, 65},
      {"|x| exactly at its zone", -0.3f, 0.0f, 0.0f, 1.0f, 67},
      {"angle exactly at the limit: sideways", 0.9f, 0.9f, 0.34375f, 1.0f, 66},
      {"above the limit", 0.0f, 0.9f, 0.5f, 1.0f, 68},
      {"exactly the negated limit: sideways", 0.9f, -0.9f, -0.34375f, -1.0f, 67},
      {"below it", 0.9f, -0.9f, -0.5f, 1.0f, 69},
      {"product -0.0", -0.0f, 0.9f, 0.0f, 1.0f, 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FtBench b(guest_code_ft_attack_aerial(), "vantor/ft/kinds/ftCommon/ftCo_AttackAir");
    lay_out(b);
    b.f32_at(kFighter + 0x620, c.x);
    b.f32_at(kFighter + 0x624, c.y);
    b.f32_at(kFighter + 0x2C, c.facing);
    b.answer_f1(0x8007D964, {c.angle});
    b.check(0x8008CE68, kFighter);
    EXPECT_EQ(b.cpu().regs.gpr[3], c.id);
  }
}

// 2 rules out a test for 1 or for the lowest bit, and 0x80000000, negative as a signed number,
// rules out a test for greater than zero.
TEST(FtAerial, AnyNonzeroFlickAnswerTakesTheCStick) {
  for (const u32 flick : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(flick);
    FtBench b(guest_code_ft_attack_aerial(), "vantor/ft/kinds/ftCommon/ftCo_AttackAir");
    lay_out(b);
    b.f32_at(kFighter + 0x620, 0.0f);  // the control stick at rest: it would give 65
    b.f32_at(kFighter + 0x624, 0.0f);
    b.f32_at(kFighter + 0x638, 0.0f);  // the C stick up
    b.f32_at(kFighter + 0x63C, 0.9f);
    b.f32_at(kFighter + 0x2C, 1.0f);
    b.answer(0x800DF478, {flick});
    // 0.5 is above the limit of 0.34375, so the C stick gives 68, which the resting control stick
    // could not.
    b.answer_f1(0x8007D99C, {0.5f});
    b.check(0x8008CE68, kFighter);
    EXPECT_EQ(b.cpu().regs.gpr[3], 68u);
  }
}

// The bench starts the fighter facing right (1.0), so x = 0.9 is forward and x = -0.9 is back.
TEST(FtAerial, AClass3ItemTakesTheNeutralAndForwardAerialsOnly) {
  for (const f32 x : {0.0f, 0.9f, -0.9f}) {
    SCOPED_TRACE(x);
    FtBench b(guest_code_ft_attack_aerial(), "vantor/ft/kinds/ftCommon/ftCo_AttackAir");
    lay_out(b);
    b.u32_at(kFighter + 0x668, 0x100);
    b.u32_at(kFighter + 0x1974, kItem);
    b.f32_at(kFighter + 0x620, x);
    b.answer(0x8026B30C, {3});
    b.check(0x8008CD68);
    const std::vector<u32> item_action = {0x800DF478, 0x8007D964, 0x8026B30C, 0x800CDDA0};
    // The back aerial never asks for the item's class. Its choice is made twice, once for the item
    // check and again on entering, hence the repeated first pair.
    const std::vector<u32> aerial = {0x800DF478, 0x8007D964, 0x800DF478, 0x8007D964, 0x800693AC, 0x8006EBA4};
    EXPECT_EQ(b.targets(), x < 0 ? aerial : item_action);
  }
}

// Kinds 6 and 20 are the ones accepted; 7, 19 and 21 are their neighbours, which a range test in
// place of two equalities could let through.
TEST(FtAttackS42, AnotherKindIsReportedAndEntersTheSecondHitAllTheSame) {
  for (const u32 kind : {6u, 20u, 0u, 19u, 21u, 7u}) {
    SCOPED_TRACE(kind);
    FtBench b(guest_code_ft_attack_s4combo(), "vantor/ft/ftattacks4combo");
    b.u32_at(kFighter + 0x4, kind);
    b.u8_at(kFighter + 0x2218, 0xA5);
    b.check(0x800CED30);
    const auto calls = b.calls();
    const bool own = kind == 6 || kind == 20;
    ASSERT_EQ(calls.size(), own ? 2u : 4u);
    if (!own) {
      EXPECT_EQ(calls[0].r[0], 0x803C6F40u);
      // A variadic call without float arguments clears CR bit 6 in the PowerPC calling convention.
      EXPECT_EQ(calls[0].cr6, 0u);
      EXPECT_EQ(calls[1].r, (std::vector<u32>{0x803C6F60, 54, 0x804D3CD0}));
    }
    EXPECT_EQ(calls[own ? 0 : 2].r[1], 341u);
    // Guest memory is big-endian, so the byte at 0x2218 is the top of the word. 0xA5 becomes 0x25:
    // bit 0x80 is cleared and the other bits survive.
    EXPECT_EQ(b.word(kFighter + 0x2218) >> 24, 0x25u);
  }
}

}  // namespace
}  // namespace korv::game::ft_attack_test

// The ledge units in lockstep against guest code written from their steps,
// in both floating-point modes: the hang's timer and its percent threshold
// (converted to single, strict), the options' order, the sticks' neutral zone
// and the climb or release by angle and facing, the climb's pinned position
// and landing, and the ledge attack, roll and jump with their variants.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "ft_attack_bench.h"
#include "ft_attack_states.h"
#include "ppc/fp_bits.h"
#include "testing/guest_code.h"

// Sweeps the five ledge units through generated states and then pins what happens at the percent
// threshold. Each function gets a bench for its own unit, filled by lay_out; for the sweep,
// check_over_states applies a state and the callback then adds the ledge fields, so the callback's
// writes win. The threshold test skips the states and works on the lay_out values with only the
// percent and one flag byte changed.
const korv::testing::GuestCode& guest_code_ft_attack_ledge();

namespace korv::game::ft_attack_test {
namespace {

// The position in this list picks the bit of the state's answers that a test returns, so inserting
// an entry changes which states make the later ones answer 1.
const std::vector<u32> kChain = {0x8009AE38, 0x8009AFD4, 0x8009B170, 0x8009AA0C, 0x800DF79C, 0x800DF6F8,
                                 0x800DF72C, 0x800CAE80, 0x80054ED8, 0x800821DC, 0x8006F238};

struct Unit {
  std::string_view name;
  std::vector<u32> functions;
};
// A function has to stand under the unit that holds it, because the bench is built from the unit's
// name.
const Unit kUnits[] = {
    {"vantor/ft/kinds/ftCommon/ftCo_CliffWait",
     {0x8009A804, 0x8009A8D8, 0x8009A8FC, 0x8009A96C, 0x8009A98C, 0x8009A9AC}},
    {"vantor/ft/kinds/ftCommon/ftCo_CliffClimb",
     {0x8009AA0C, 0x8009AAFC, 0x8009AB9C, 0x8009AC68, 0x8009ACA4, 0x8009ACA8, 0x8009ADA4}},
    {"vantor/ft/kinds/ftCommon/ftCo_CliffAttack",
     {0x8009AE14, 0x8009AE38, 0x8009AEA4, 0x8009AF70, 0x8009AF90, 0x8009AF94, 0x8009AFB4, 0x8009AFD4}},
    {"vantor/ft/kinds/ftCommon/ftCo_CliffEscape", {0x8009B040, 0x8009B10C, 0x8009B12C, 0x8009B130, 0x8009B150}},
    {"vantor/ft/kinds/ftCommon/ftCo_CliffJump",
     {0x8009B170, 0x8009B1B8, 0x8009B278, 0x8009B2B4, 0x8009B2B8, 0x8009B2D8, 0x8009B2F8, 0x8009B390,
      0x8009B424, 0x8009B460, 0x8009B464, 0x8009B4A0}},
};

// fill_r4 takes words, so singles are passed as their bit patterns.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void lay_out(FtBench& b) {
  b.f32_at(kCommon + 0x20, 0.34375f);
  // The threshold is stored as an integer while the percent at kFighter + 0x1830 is a single,
  // hence the conversion in the comparison.
  b.u32_at(kCommon + 0x488, 100);
  b.f32_at(kCommon + 0x48C, 60.5f);
  b.f32_at(kCommon + 0x490, 30.25f);
  b.f32_at(kCommon + 0x494, 0.53125f);
  b.u32_at(kCommon + 0x498, 27);
  b.u32_at(kCommon + 0x49C, 44);
  b.f32_at(kFighter + 0x1B8, 1.35f);
  b.f32_at(kFighter + 0x1BC, 2.85f);
  // apply writes the state's pressed_var to this same word, so 17 stands only in the tests that do
  // not call apply.
  b.u32_at(kFighter + 0x2340, 17);  // the ledge line
  b.u32_at(kFighter + 0x83C, 0xFFFFFFFF);
  b.u32_at(kFighter + 0x2064, 0x55555555);
  // The two fills differ in the sign of the first word and the value of the second, so a result
  // taken from the wrong call shows.
  b.fill_r4(0x80053ECC, {bits(-55.5f), bits(10.25f), bits(0.0f)});
  b.fill_r4(0x80053DA4, {bits(55.5f), bits(10.75f), bits(0.0f)});
}

class FtLedgeLockstep : public FpModeTest {};

TEST_P(FtLedgeLockstep, EveryFunctionMatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The first three values lie just below, at and just above the threshold of 100; NaN fails every
  // ordered comparison and so shows which way the test is written.
  const f32 percents[] = {99.5f, 100.0f, 100.5f, 0.0f, nan, 250.0f};
  const f32 timers[] = {1.0f, 0.0f, -1.0f, 0.5f, nan, 40.0f};
  const f32 offsets[] = {0.0f, -0.0f, 3.5f, -2.0f, nan};
  for (const Unit& unit : kUnits) {
    for (const u32 fn : unit.functions) {
      FtBench b(guest_code_ft_attack_ledge(), unit.name);
      lay_out(b);
      // Percent and timer share the index n % 6 and run as fixed pairs: 99.5 with 1.0, 100.0 with
      // 0.0 and so on. The two offsets use n % 5 and n / 5 % 5, which passes through all 25 pairs
      // in 25 states.
      check_over_states(b, fn, kGObj, 200, kChain, [&](FtBench& b, const AttackState& s, u32 n) {
        b.f32_at(kFighter + 0x1830, percents[n % 6]);
        b.f32_at(kFighter + 0x2344, timers[n % 6]);
        b.u32_at(kFighter + 0x2348, s.pressed_var);
        b.u32_at(kFighter + 0xE0, n % 3 == 0 ? 0 : 1);
        // 260 and 262 are the two states that the jump at 0x8009B1B8 enters, at and below the
        // threshold.
        b.u32_at(kFighter + 0x10, n % 2 ? 262 : 260);
        b.f32_at(kFighter + 0x690, offsets[n % 5]);
        b.f32_at(kFighter + 0x694, offsets[(n / 5) % 5]);
        b.f32_at(kFighter + 0x80, 0.75f);
        b.u8_at(kFighter + 0x221D, s.flags);
        b.u8_at(kFighter + 0x2227, s.flags);
        b.cpu().regs.gpr[4] = n % 2;
        b.cpu().regs.fpr[1] = {f64(s.stick_x), 0.0};
        b.cpu().regs.fpr[2] = {f64(s.angle), 0.0};
      });
      if (HasFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, FtLedgeLockstep, kBothFpModes);

TEST(FtLedge, AtExactlyTheThresholdTheSlowVariantsAndTheShortTimerApply) {
  // A percent of exactly 100 is not below the threshold, so the attack enters 256 where 99.5
  // enters 257. NaN is not below it either, and the climb enters 254 as it does at 100.
  const struct {
    u32 fn;
    f32 percent;
    u32 state;
  } cases[] = {{0x8009AEA4, 100.0f, 256}, {0x8009AEA4, 99.5f, 257}, {0x8009B040, 100.0f, 258},
               {0x8009B1B8, 100.0f, 260}, {0x8009B1B8, 99.5f, 262}, {0x8009AB9C, 100.0f, 254},
               {0x8009AB9C, std::numeric_limits<f32>::quiet_NaN(), 254}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{:#010x} {}", c.fn, c.percent));
    const char* unit = c.fn == 0x8009AB9C   ? "vantor/ft/kinds/ftCommon/ftCo_CliffClimb"
                       : c.fn == 0x8009B040 ? "vantor/ft/kinds/ftCommon/ftCo_CliffEscape"
                       : c.fn == 0x8009B1B8 ? "vantor/ft/kinds/ftCommon/ftCo_CliffJump"
                                            : "vantor/ft/kinds/ftCommon/ftCo_CliffAttack";
    FtBench b(guest_code_ft_attack_ledge(), unit);
    lay_out(b);
    b.f32_at(kFighter + 0x1830, c.percent);
    // Starting from zero, the byte checked below holds just the bits the function set.
    b.u8_at(kFighter + 0x221D, 0);
    b.check(c.fn);
    ASSERT_FALSE(b.calls().empty());
    // The first call is the motion change, and its second argument is the state entered.
    EXPECT_EQ(b.calls()[0].r[1], c.state);
    EXPECT_EQ(b.word(kFighter + 0x221D) >> 24, c.fn == 0x8009B1B8 ? 0x01u : 0x05u);
  }
  FtBench b(guest_code_ft_attack_ledge(), "vantor/ft/kinds/ftCommon/ftCo_CliffWait");
  lay_out(b);
  b.f32_at(kFighter + 0x1830, 100.0f);
  b.check(0x8009A804);
  // At the threshold the hang takes the value from kCommon + 0x490 and not the 60.5 beside it.
  EXPECT_EQ(b.single(kFighter + 0x2344), 30.25f);
}

}  // namespace
}  // namespace korv::game::ft_attack_test

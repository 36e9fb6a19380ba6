// A few of the fighters' movement, landing, entry and respawn states on the
// port fixture: the standing wait's check chain stopping at the first check
// that acts, the turn's countdown and flip, the landing's kind clean-up in its
// order, the rest test of the special button, the multi-jump run test, and the
// blast-zone test held off by its suppression bits.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::ft_movement_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

struct MovementStates : ft_state_test::FighterStateFixture {};

// Each check is a stub that answers 0, except number 16, which answers 1. The function must then
// return without trying the four checks after it.
TEST_F(MovementStates, WaitChainStopsAtTheFirstCheckThatActs) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Wait");
  constexpr u32 kIasa = 0x8008A4D4;
  const std::vector<u32> checks = {0x80096540, 0x800D695C, 0x800D6824, 0x800D68C0, 0x800D8990, 0x8008BFC4,
                                   0x8008C830, 0x8008CB44, 0x8008B658, 0x8008B980, 0x8008BB44, 0x8008A9F8,
                                   0x80099794, 0x80091A4C, 0x800E59BC, 0x800DE9D8, 0x800CAED0, 0x800CA094,
                                   0x800D5FB0, 0x800C97DC, 0x800C9468};
  // A branch word to check i is written at kIasa + 4 * i, which gives each call its own return
  // address. Check 2 sits at 0x8008A4DC and so must return to 0x8008A4E0.
  for (u32 i = 0; i < checks.size(); ++i) f.set_u32(kIasa + 4 * i, bl_word(kIasa + 4 * i, checks[i]));
  constexpr u32 kJumpIndex = 16;
  for (u32 i = 0; i < checks.size(); ++i)
    f.stub(checks[i], [i](rt::Cpu& cpu) { cpu.regs.gpr[3] = i == kJumpIndex ? 1 : 0; });
  run(kIasa);
  // Checks 0 to 16 make 17 calls. Any larger count means that the chain went on after a check had
  // acted.
  ASSERT_EQ(f.calls().size(), kJumpIndex + 1);
  for (u32 i = 0; i <= kJumpIndex; ++i) {
    EXPECT_EQ(f.calls()[i].target, checks[i]);
    EXPECT_EQ(f.calls()[i].arg(3), kGObj);
    EXPECT_EQ(f.calls()[i].lr, kIasa + 4 * i + 4);
  }
}

TEST_F(MovementStates, TurnCountsDownBeforeItFlips) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Turn");
  constexpr u32 kAnimInner = 0x800C9924;
  f.set_u32(kFighter + 0x2C, bits(1.0f));
  // The float at 0x2350 is the countdown and the one at 0x2C the facing sign. One frame is left,
  // so the first run only brings the counter to 0 and the second one flips.
  f.set_u32(kFighter + 0x2350, bits(1.0f));
  run(kAnimInner);
  EXPECT_EQ(single(kFighter + 0x2350), 0.0f);
  EXPECT_EQ(single(kFighter + 0x2C), 1.0f);  // no flip in a frame that counted down
  run(kAnimInner);
  EXPECT_EQ(single(kFighter + 0x2C), -1.0f);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2340), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2358), 1u);
  // The counter is still 0 here, so only what the second run stored can hold the flip back.
  // Another flip would return the sign to 1.0.
  run(kAnimInner);
  EXPECT_EQ(single(kFighter + 0x2C), -1.0f);  // once only
}

TEST_F(MovementStates, LandingClearsTheKindWordsInOrder) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Landing");
  constexpr u32 kEnter = 0x800D5AEC;
  // Two branch words are laid down at the start of the function for its two calls, and both
  // targets are stubbed below so that only the landing's own stores reach the fighter.
  f.set_u32(kEnter, bl_word(kEnter, 0x8007D7FC));
  f.set_u32(kEnter + 4, bl_word(kEnter + 4, 0x800693AC));
  f.set_u32(kEnter + 8, 0x4E800020);
  f.stub(0x8007D7FC);
  f.stub(0x800693AC);
  f.set_u32(kFighter + 4, 4);
  // The registers are not passed on in the same places: r4 stays the state, but the 0x20 in r6
  // becomes the state change's arg 5. The 1 in r5 matches the value expected first at 0x2340, and
  // f1 and f2 go through unchanged.
  f.cpu().regs.gpr[4] = 42;
  f.cpu().regs.gpr[5] = 1;
  f.cpu().regs.gpr[6] = 0x20;
  f.cpu().regs.fpr[1] = {0.5, 0.5};
  f.cpu().regs.fpr[2] = {2.0, 2.0};
  run(kEnter);
  const auto change = f.calls_to(0x800693AC);
  ASSERT_EQ(change.size(), 1u);
  EXPECT_EQ(change[0].arg(4), 42u);
  EXPECT_EQ(change[0].arg(5), 0x20u);
  EXPECT_EQ(change[0].farg(1), 0.5);
  EXPECT_EQ(change[0].farg(2), 2.0);
  // The fighter's block starts at 0x80610000, so the prefix 8061 keeps its stores and drops those
  // made to the stack or elsewhere.
  std::vector<std::string> fighter_stores;
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("8061", 0) == 0) fighter_stores.push_back(s);
  // The order is part of the contract: the word at 0x2340 comes first, then the three clears from
  // the highest offset down, with no other fighter store between them.
  EXPECT_EQ(fighter_stores, (std::vector<std::string>{"80612340: 00000001", "806122F8: 00000000",
                                                      "806122F0: 00000000", "80612290: 00000000"}));
}

TEST_F(MovementStates, SpecialPressCountsOnlyWithTheStickAtRest) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0D67");
  f.set_u32(kCommonData + 0x218, bits(0.25f));
  f.set_u32(kCommonData + 0x21C, bits(0.25f));
  struct Case {
    u32 buttons;
    f32 x, y;
    u32 result;
  };
  // The limit itself is outside the rest zone, for either sign and either axis: -0.25 and 0.25
  // both fail against a limit of 0.25, while 0.1 passes. Negative zero counts as rest. The last
  // row has the stick at rest but another button bit, and must fail.
  for (const Case c : {Case{0x200, -0.0f, 0.1f, 1}, Case{0x200, -0.25f, 0.0f, 0}, Case{0x200, 0.0f, 0.25f, 0},
                       Case{0x100, 0.0f, 0.0f, 0}}) {
    f.set_u32(kFighter + 0x668, c.buttons);
    f.set_u32(kFighter + 0x620, bits(c.x));
    f.set_u32(kFighter + 0x624, bits(c.y));
    run(0x800D67C4, kFighter);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result) << c.x << " " << c.y;
  }
}

TEST_F(MovementStates, MultiJumpRunsAreHalfOpenAndMinusOneIsNone) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0D72");
  constexpr u32 kBlock = 0x80630000;
  f.set_u32(kFighter + 0x2D0, kBlock);
  // The block gives a length of 4 and two run starts. The start 0xFFFFFFFF, which is -1, stands
  // for no run, and the other gives the states 341 to 344: 341 + 4 = 345 is already outside.
  f.set_u32(kBlock + 0x28, 4);
  f.set_u32(kBlock + 0x2C, 0xFFFFFFFF);
  f.set_u32(kBlock + 0x30, 341);
  for (const auto& [state, in] : std::vector<std::pair<u32, u32>>{{340, 0}, {341, 1}, {344, 1}, {345, 0}}) {
    f.set_u32(kFighter + 0x10, state);
    run(0x800D72A0, kFighter);
    EXPECT_EQ(f.cpu().regs.gpr[3], in) << state;
  }
}

TEST_F(MovementStates, BlastZoneTestHeldOffBySuppressionBits) {
  f.register_unit("vantor/ft/ft_0D31");
  for (const auto& [offset, mask] : std::vector<std::pair<u32, u8>>{
           {0x222A, 0x40}, {0x2228, 0x04}, {0x2228, 0x20}, {0x2219, 0x20}, {0x2219, 0x40}}) {
    // All three bytes are cleared before one mask is set, so each of the five bits has to hold the
    // test off alone. The result must be 0 without a single call having been made.
    f.set_u8(kFighter + 0x222A, 0);
    f.set_u8(kFighter + 0x2228, 0);
    f.set_u8(kFighter + 0x2219, 0);
    f.set_u8(kFighter + offset, mask);
    run(0x800D3158);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_TRUE(f.calls().empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_movement_smoke

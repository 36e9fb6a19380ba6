// Quessa's float attacks and forward strong attack on the port fixture: the
// float's attack check and the held item's aerial, the attack entry, the
// countdown, turn and end, the float-input watch and interrupts, physics and
// landing; the strong attack's variant draw and its callbacks.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quessa_float_attack_strong_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Entry points of the code under test. A test plants an entry point with the list of calls it
// makes, runs it, and judges it by the recorded calls, their argument registers and the fighter
// words left behind.
constexpr u32 kCheck = 0x8011BE80, kEnterAttack = 0x8011BF34, kAnim = 0x8011BF88, kIasa = 0x8011C044;
constexpr u32 kPhys = 0x8011C160, kColl = 0x8011C198;
constexpr u32 kS4Enter = 0x8011C1C0, kS4Anim = 0x8011C248, kS4Iasa = 0x8011C284, kS4Phys = 0x8011C2B4;
constexpr u32 kS4Coll = 0x8011C2D4;

constexpr u32 kCStick = 0x800DF478, kMoveOf = 0x8008CE68, kEnterMove = 0x8008CFAC, kItemCategory = 0x8026B30C;
constexpr u32 kItemAerial = 0x800CDDA0, kFramesLeft = 0x8006F238, kFall = 0x800CC730, kBackToFloat = 0x8011BB6C;
constexpr u32 kContinue = 0x8011BA20, kItemThrow = 0x80095328, kAirJump = 0x800CB870, kAirPhys = 0x80084DB0;
constexpr u32 kFloatPhys = 0x8011BD18, kLandingStep = 0x80082C74, kLandingLag = 0x8008D5FC;
constexpr u32 kRandom = 0x80380580, kFirstFrame = 0x8006EBA4, kIdle = 0x8008A2BC, kWaitIasa = 0x8008A4D4;
constexpr u32 kGroundMove = 0x80084FA8, kGroundColl = 0x80084104;

constexpr u32 kItem = 0x806A0000;

// The empty TestBody makes the type concrete, so a test can also build fresh instances by hand.
// The float time at +0x2230 starts at 6.0 because the check starts nothing at zero.
struct QuessaAttacks : ft_state_test::FighterStateFixture {
  QuessaAttacks() {
    f.register_unit("vantor/ft/kinds/ftQuessa/ftquessafloatattack");
    f.register_unit("vantor/ft/kinds/ftQuessa/ftquessaattacks4");
    set_field(0x2230, 6.0f);
  }
  void TestBody() override {}
};

TEST_F(QuessaAttacks, CheckStartsTheStickAttackOrTheItemAerial) {
  // Move 65 with a category 3 item goes to the item's aerial. Move 67 holds the same item and move
  // 66 holds none, so both go to the float attack.
  for (const auto& [move, item, aerial] :
       {std::tuple{65u, kItem, true}, std::tuple{67u, kItem, false}, std::tuple{66u, 0u, false}}) {
    // Calls add up within one fixture, so each row needs its own for the counts of 0 or 1 to hold.
    QuessaAttacks t;
    t.plant(kCheck, {kCStick, kMoveOf, kItemCategory, kItemAerial, kEnterAttack});
    t.answer(kCStick, 1);
    t.answer(kMoveOf, move);
    t.answer(kItemCategory, 3);
    t.f.set_u32(kFighter + 0x1974, item);
    t.run(kCheck);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(t.f.calls_to(kItemAerial).size(), aerial ? 1u : 0u) << move;
    EXPECT_EQ(t.f.calls_to(kEnterAttack).size(), aerial ? 0u : 1u) << move;
  }
  QuessaAttacks t;
  t.plant(kCheck, {kCStick, kMoveOf, kItemCategory, kItemAerial, kEnterAttack});
  // The A bit alone settles the input, so the C stick is not asked, and the zero time is what
  // turns the answer to 0.
  t.f.set_u32(kFighter + 0x668, 0x100);
  t.set_field(0x2230, 0.0f);
  t.run(kCheck);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(t.f.calls_to(kCStick).empty());
}

TEST_F(QuessaAttacks, EntryTakesTheStickMoveInTheFloatRange) {
  plant(kEnterAttack, {kMoveOf, kEnterMove});
  // The state is the move plus 279, so 68 gives 347. The release word starts at 1 to show that
  // entry clears it.
  answer(kMoveOf, 68);
  f.set_u32(kFighter + 0x2340, 1);
  run(kEnterAttack);
  EXPECT_EQ(f.calls_to(kMoveOf)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kEnterMove)[0].arg(4), 347u);
  EXPECT_EQ(word(0x2340), 0u);
}

TEST_F(QuessaAttacks, AnimationCountsTurnsAndEndsInTheFloatOrAFall) {
  plant(kAnim, {kFramesLeft, kFall, kBackToFloat});
  // 0x90 is the turn bit 0x10 plus an unrelated bit 0x80. Only the turn bit is consumed, which
  // leaves 0x80.
  rt::write8(f.cpu(), kFighter + 0x2210, 0x90);
  run(kAnim);
  EXPECT_EQ(field(0x2230), 5.0f);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(byte(0x2210), 0x80);
  EXPECT_EQ(f.calls_to(kBackToFloat).at(0).arg(4), 0u);
  // Once the float is released, the same end of the animation leads to a fall. Both runs share one
  // record, so a count of 1 also shows that the first run did not fall.
  f.set_u32(kFighter + 0x2340, 1);
  run(kAnim);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
}

TEST_F(QuessaAttacks, InterruptsWatchTheFloatInputThenThrowAttackOrJump) {
  plant(kIasa, {kContinue, kItemThrow, kCStick, kMoveOf, kItemCategory, kItemAerial, kMoveOf, kEnterMove, kAirJump});
  run(kIasa);
  EXPECT_EQ(word(0x2340), 1u);
  EXPECT_EQ(f.calls_to(kContinue)[0].arg(3), kFighter);
  EXPECT_TRUE(f.calls_to(kItemThrow).empty());
  // Bit 0x80 opens the interrupt window. The run before it marked the release but never reached
  // the throw check.
  rt::write8(f.cpu(), kFighter + 0x2218, 0x80);
  run(kIasa);
  EXPECT_EQ(f.calls_to(kItemThrow)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kAirJump).size(), 1u);
  // This run first marks the release again, then the attack's entry clears it; 69 + 279 = 348.
  answer(kCStick, 1);
  answer(kMoveOf, 69);
  run(kIasa);
  EXPECT_EQ(f.calls_to(kEnterMove).at(0).arg(4), 348u);
  EXPECT_EQ(word(0x2340), 0u);
}

TEST_F(QuessaAttacks, PhysicsFloatsUntilReleasedAndLandingTakesTheLag) {
  plant(kPhys, {kAirPhys, kFloatPhys});
  plant(kColl, {kLandingStep});
  run(kPhys);
  // A nonzero release word switches from the float's physics to the common air physics.
  f.set_u32(kFighter + 0x2340, 1);
  run(kPhys);
  run(kColl);
  EXPECT_EQ(order(), (std::vector<u32>{kFloatPhys, kAirPhys, kLandingStep}));
  EXPECT_EQ(f.calls_to(kLandingStep)[0].arg(4), kLandingLag);
}

TEST_F(QuessaAttacks, StrongAttackNeverRepeatsTheLastVariant) {
  plant(kS4Enter, {kRandom, kChangeMotionState, kFirstFrame});
  // A variant is 349 plus the draw. With 350 used last, both draws of 1 are rejected and the 2
  // gives 351.
  std::vector<u32> draws{1, 1, 2};
  stand_in(kRandom, [&](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = draws.front();
    draws.erase(draws.begin());
  });
  f.set_u32(kFighter + 0x2234, 350);
  f.set_u32(kFighter + 0x2200, 5);
  rt::write8(f.cpu(), kFighter + 0x2218, 0x81);
  run(kS4Enter);
  EXPECT_EQ(f.calls_to(kRandom).size(), 3u);
  EXPECT_EQ(f.calls_to(kRandom)[0].arg(3), 3u);
  EXPECT_EQ(word(0x2234), 351u);
  EXPECT_EQ(state_changes().at(0).state, 351u);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(byte(0x2218), 0x01);
}

TEST_F(QuessaAttacks, StrongAttackCallbacks) {
  plant(kS4Anim, {kFramesLeft, kIdle});
  plant(kS4Iasa, {kWaitIasa});
  plant(kS4Phys, {kGroundMove});
  plant(kS4Coll, {kGroundColl});
  run(kS4Anim);
  // The flag bit is not set yet, so this run adds nothing to the order; kWaitIasa appears once,
  // from the run after it.
  run(kS4Iasa);
  rt::write8(f.cpu(), kFighter + 0x2218, 0x80);
  run(kS4Iasa);
  run(kS4Phys);
  run(kS4Coll);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kIdle, kWaitIasa, kGroundMove, kGroundColl}));
}

}  // namespace
}  // namespace korv::game::ft_quessa_float_attack_strong_smoke

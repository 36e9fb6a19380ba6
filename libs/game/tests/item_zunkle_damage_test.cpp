// The walking shell enemy hurt, defeated and carried: the damage total and
// its split at the limit, the stomp hook, the hurt hop's least rise, the
// defeat's knock-back and collision box, the knock-back entry, the hurt
// landing, being taken, released and thrown, and the callbacks of those
// states, down to the shell it leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "item_zunkle_fixture.h"

namespace korv::game::item_zunkle_fixture {
namespace item_zunkle_damage_test {
namespace {

// Entry addresses of the state callbacks that these tests start directly. They are absent from the
// fixture's kServices list, so a run executes the unit's own code for them.
constexpr u32 kAnim8 = 0x802DCD54, kPhys7 = 0x802DCD9C, kColl8 = 0x802DCDC4, kPhys8 = 0x802DCE74;
constexpr u32 kAnim5 = 0x802DD0A0, kPhys5 = 0x802DD1B4, kColl5 = 0x802DD1DC, kAnim9 = 0x802DD53C;
constexpr u32 kPhys9 = 0x802DD598, kColl10 = 0x802DD74C;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct ZunkleDamage : ZunkleFixture {
  ZunkleDamage() {
    for (const u32 own : {kHurtEntry, kDefeatEntry}) stand_in(own);
  }
};

// The hit comes back as a floating-point value, is cut to a whole number and added to the word at
// 0xC9C; the new total then picks the entry. With the limit at 10, 4 + 6 = 10 still hurts and 4 +
// 7 = 11 defeats.
TEST_F(ZunkleDamage, DamageAddsUpAndSplitsAtTheLimit) {
  struct Case {
    u32 state, total;
    f64 hit;
    u32 after, next;
  };
  // 6.75 counts as 6, so 4 becomes 10 and stays within the limit. 0xFFFFFFFE + 3 wraps to 1, and
  // 2147483648.0 saturates at 0x7FFFFFFF instead of turning negative. State 10 takes its total of
  // 34 to kVanish rather than to the defeat entry.
  const Case cases[] = {
      {1, 4, 6.0, 10, kHurtEntry},         {1, 4, 7.0, 11, kDefeatEntry},
      {7, 0xFFFFFFFE, 3.0, 1, kHurtEntry}, {0, 10, 0.0, 10, kHurtEntry},
      {9, 11, 0.0, 11, kDefeatEntry},      {2, 4, 6.75, 10, kHurtEntry},
      {10, 4, 30.0, 34, kVanish},          {11, 0, 2147483648.0, 0x7FFFFFFF, kDefeatEntry},
  };
  stand_in(kVanish);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.state << " " << c.total << " " << c.hit);
    set_word(0x24, c.state);
    set_word(0xC9C, c.total);
    // 0x2C and 0x30 start out different, so the check after the run proves the copy from 0x2C to
    // 0x30. Without a fresh 5.0 in each pass, the copy made by the first case would satisfy the
    // later ones.
    set_fl(0x2C, -1.0f);
    set_fl(0x30, 5.0f);
    answer_f1(kHitDamage, c.hit);
    EXPECT_EQ(run(kDamage), 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{kHitDamage, c.next}));
    for (const testing::StubCall& call : f.calls()) EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_EQ(word(0xC9C), c.after);
    EXPECT_EQ(fl(0x30), -1.0f);
  }
}

// Both halves would come out the other way under an unsigned compare: 0 does not exceed
// 0xFFFFFFFF, while 0x80000000 does exceed 0x7FFFFFFF. The hit stays 0.0 for both runs, so the
// stored total is compared unchanged.
TEST_F(ZunkleDamage, TheLimitIsASignedWord) {
  f.set_u32(kMoves, 0xFFFFFFFF);  // -1: any total from 0 up defeats
  set_word(0x24, 1);
  set_word(0xC9C, 0);
  answer_f1(kHitDamage, 0.0);
  run(kDamage);
  EXPECT_EQ(targets().back(), kDefeatEntry);
  f.set_u32(kMoves, 0x7FFFFFFF);
  set_word(0xC9C, 0x80000000);
  run(kDamage);
  EXPECT_EQ(targets().back(), kHurtEntry);
}

TEST_F(ZunkleDamage, StompHookDefeatsShakesAndRumbles) {
  set_fl(0x2C, -1.0f);
  set_fl(0x30, 1.0f);
  // An arbitrary word that must reach the rumble call unchanged as its first argument.
  set_word(0xCFC, 0x80777000);
  EXPECT_EQ(run(kStompHook), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kNoStomp, kDefeatEntry, kQuake, kPlaySound, kRumble}));
  EXPECT_EQ(fl(0x30), -1.0f);
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[2].arg(3), 2u);
  // The quake gets the address of the position inside the item, not of a copy on the stack.
  EXPECT_EQ(f.calls()[2].arg(4), kItem + 0x4C);
  const auto sound = f.calls()[3];
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 0x12Eu);
  EXPECT_EQ(sound.arg(5), 0x7Fu);
  EXPECT_EQ(sound.arg(6), 64u);
  const auto rumble = f.calls()[4];
  EXPECT_EQ(rumble.arg(3), 0x80777000u);
  EXPECT_EQ(rumble.arg(4), 12u);
  EXPECT_EQ(rumble.arg(5), 0u);
}

using ZunkleEntries = ZunkleFixture;

// After the knock-back has set the speed at 0x44, a value not above 0.2 is raised to the
// single-precision 0.2: 5.0 stays, -3.0 and negative zero do not. NaN is raised too, so a plain
// less-than test, which is false for NaN, would not be equivalent.
TEST_F(ZunkleEntries, HurtHopRisesAtLeastTwoTenths) {
  struct Case {
    u32 vy;
    u32 after;
  };
  const u32 fifth = 0x3E4CCCCD;  // 0.2 in single precision, just above the double
  // 0x3E4CCCCC is the next single below 0x3E4CCCCD and lies under the double 0.2, so it pins the
  // threshold to one step.
  const Case cases[] = {{std::bit_cast<u32>(5.0f), std::bit_cast<u32>(5.0f)},
                        {std::bit_cast<u32>(-3.0f), fifth},
                        {fifth, fifth},
                        {0x3E4CCCCC, fifth},
                        {std::bit_cast<u32>(kNaN), fifth},
                        {0x80000000, fifth}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vy);
    effect(kKnock, [this, c](rt::Cpu& cpu) {
      set_word(0x44, c.vy);
      set_fl(0x2C, 1.0f);  // the knock-back turns the facing
      cpu.regs.gpr[3] = 1;
    });
    set_fl(0x30, -1.0f);
    set_word(0xDFC, 4);
    run(kHurtEntry);
    EXPECT_EQ(targets(), (std::vector<u32>{k5474, kKnock, kAirborne, kEnterState, kStompable}));
    EXPECT_EQ(f.calls()[1].arg(4), kItem + 0x40);
    EXPECT_EQ(f.calls()[2].arg(3), kItem);
    expect_hooked(targets(), 7, 2);
    EXPECT_EQ(word(0x44), c.after);
    EXPECT_EQ(fl(0x2C), -1.0f);
    EXPECT_EQ(word(0xDFC), 0u);
  }
}

// The box starts as 10, 11, 12, 13 in the item. The one passed on is 4.5, 11, 3, 3: the second
// value is the item's own, the other three are replaced.
TEST_F(ZunkleEntries, DefeatAppliesTheKnockBackAndShrinksTheBox) {
  for (u32 k = 0; k < 4; ++k) set_fl(0xC1C + 4 * k, 10.0f + f32(k));
  std::vector<f32> box;
  // The argument points into the entry's stack frame, so the four values are read while the call
  // is in progress; afterwards that memory may be reused.
  effect(kSetBox, [&](rt::Cpu& c) {
    box.clear();
    for (u32 k = 0; k < 4; ++k) box.push_back(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4 * k)));
  });
  // Any nonzero answer means airborne. 2 and 0x80000000 would expose a test for exactly 1 or for a
  // positive number.
  for (const u32 knocked : {1u, 0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(knocked);
    answer(kKnock, knocked);
    set_fl(0x30, -1.0f);
    set_fl(0x2C, 1.0f);
    set_word(0xDFC, 3);
    run(kDefeatEntry);
    EXPECT_EQ(targets(), (std::vector<u32>{k56D0, kKnock, knocked != 0 ? kAirborne : kGrounded, kSetFacingDir,
                                           kEnterState, kSetBox}));
    EXPECT_EQ(f.calls()[1].arg(4), kItem + 0x40);
    EXPECT_EQ(f.calls()[2].arg(3), kItem);
    EXPECT_EQ(f.calls()[3].arg(4), 0xFFFFFFFFu);
    EXPECT_EQ(states_entered(), std::vector<u32>{5});
    EXPECT_EQ(f.calls()[4].arg(5), 2u);
    EXPECT_EQ(f.calls()[5].arg(4), testing::kStackTop - 40 + 0x10);
    EXPECT_EQ(box, (std::vector<f32>{4.5f, 11.0f, 3.0f, 3.0f}));
    EXPECT_EQ(fl(0x2C), -1.0f);
    EXPECT_EQ(word(0xDFC), 0u);
    // Unlike the hurt state, the defeat leaves the hook at 0xD30 cleared, so a defeated enemy has
    // no stomp hook.
    EXPECT_EQ(word(0xD30), 0u);
  }
}

// Three values move unchanged: 0xE08 to 0xCC8, 0xE10 to 0xCAC and 0xE0C to 0xCCC. The counter at
// 0xDFC is set to 10, the count that the physics callback of this state runs down. The last check
// also fixes the order of the stores.
TEST_F(ZunkleDamage, KnockBackEntryCopiesItsValuesInOrder) {
  set_fl(0xE08, 3.25f);
  set_word(0xE10, 0x8000002D);
  set_fl(0xE0C, -1.0f);
  run(kKnockEntry);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, k56D0, kEnterState}));
  EXPECT_EQ(f.calls()[0].arg(3), kItem);
  EXPECT_EQ(states_entered(), std::vector<u32>{8});
  EXPECT_EQ(fl(0xCC8), 3.25f);
  EXPECT_EQ(word(0xCAC), 0x8000002Du);
  EXPECT_EQ(fl(0xCCC), -1.0f);
  EXPECT_EQ(word(0xDFC), 10u);
  EXPECT_EQ(item_stores(), state_change_stand_ins::item_state_change_offsets({0xDFC, 0xCC8, 0xCAC, 0xCCC}));
}

// The enemy walks on when its facing differs from the direction at 0xCCC and turns when they are
// equal. The compare is a floating-point one: 0.0 equals -0.0 and turns, while NaN equals nothing
// and walks.
TEST_F(ZunkleDamage, HurtLandingWalksOnUnlessKnockedTheWayItFaces) {
  stand_in(kTurn);
  struct Case {
    f32 facing, direction;
    bool walks;
  };
  for (const Case c : {Case{1.0f, -1.0f, true}, Case{-1.0f, -1.0f, false}, Case{1.0f, kNaN, true},
                       Case{1.0f, 1.0f, false}, Case{0.0f, -0.0f, false}}) {
    SCOPED_TRACE(::testing::Message() << c.facing << " " << c.direction);
    set_fl(0x2C, c.facing);
    set_fl(0xCCC, c.direction);
    set_word(0xDFC, 2);
    set_word(0xDF4, 0);
    run(kHurtLanding);
    if (c.walks) {
      // The second k56E0 belongs to the walk, since the turn branch below shows the landing alone
      // making a single one.
      EXPECT_EQ(targets(), (std::vector<u32>{k56E0, kSetFacingDir, k56E0, kEnterState, kStompable}));
      expect_hooked(targets(), 2, 2);
      EXPECT_EQ(fl(0x40), c.facing * kSpeed);
      // The walk lasts the distance over the speed in whole steps: 20 / 1.5 = 13.33, cut to 13.
      EXPECT_EQ(word(0xDF4), 13u);
    } else {
      EXPECT_EQ(targets(), (std::vector<u32>{k56E0, kTurn}));
      EXPECT_EQ(f.calls()[1].arg(3), kGObj);
    }
    EXPECT_EQ(word(0xDFC), 0u);
  }
}

// One enemy goes through the three carry steps in turn, so fields are reset between runs where an
// earlier step would leave a matching value. Taken and thrown end without a stomp hook; a release
// puts it back.
TEST_F(ZunkleDamage, CarryingTakenReleasedAndThrown) {
  set_word(0xDFC, 5);
  run(kTaken);
  EXPECT_EQ(targets(), (std::vector<u32>{kPose, kEnterState}));
  EXPECT_EQ(states_entered(), std::vector<u32>{9});
  EXPECT_EQ(word(0xDFC), 0u);
  EXPECT_EQ(word(0xD30), 0u);

  set_fl(0x2C, 1.0f);
  // The -2.0 here makes the release face -1 although 0x2C starts at 1. The sideways speed is
  // scaled by the fall factor, 4.0 * 0.75 = 3.0.
  set_fl(0x70, -2.0f);
  set_fl(0x40, 4.0f);
  run(kReleased);
  EXPECT_EQ(targets(), (std::vector<u32>{kReleaseSteps, kSetFacingDir, kEnterState, kStompable}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  expect_hooked(targets(), 4, 2);
  EXPECT_EQ(fl(0x40), 4.0f * kFallFactor);
  EXPECT_EQ(fl(0x2C), -1.0f);

  set_word(0xDFC, 5);
  // The release above installed the hook, so it is cleared to show that the throw does not install
  // one.
  set_word(0xD30, 0);
  run(kThrown);
  EXPECT_EQ(targets(), (std::vector<u32>{kThrowSteps, kNoStomp, kEnterState}));
  EXPECT_EQ(states_entered(), std::vector<u32>{10});
  EXPECT_EQ(f.calls()[2].arg(5), 2u);
  EXPECT_EQ(word(0xDFC), 0u);
  EXPECT_EQ(word(0xD30), 0u);

  run(kEvtUnk, kGObj, 0x80123458);
  ASSERT_EQ(targets(), std::vector<u32>{kForget});
  EXPECT_EQ(f.calls()[0].arg(4), 0x80123458u);
}

// The variant is compared as a signed word: 2 and 3 leave the red shell, while 1, 0, 0x80000000
// and 0xFFFFFFFF leave the violet one. The side is -1 for a joint rotation below zero and 1
// otherwise, which includes -0.0 and NaN.
TEST_F(ZunkleDamage, DefeatedZunkleLeavesTheShellOfItsVariant) {
  struct Case {
    u32 variant;
    f32 rotation;
    u32 creator, side;
  };
  const Case cases[] = {
      {2, 0.5f, kRed, 1},     {3, -0.5f, kRed, 0xFFFFFFFF},   {1, 0.0f, kViolet, 1},
      {0, -0.0f, kViolet, 1}, {0x80000000, kNaN, kViolet, 1}, {0xFFFFFFFF, -3.0f, kViolet, 0xFFFFFFFF}};
  std::vector<f32> place;
  // The position is a stack copy with its height raised by 0.1, so it is read during the call.
  // Returning kShellGObj lets the unit reach kShellItem and store the slot there.
  for (const u32 creator : {kRed, kViolet})
    effect(creator, [&](rt::Cpu& c) {
      place.clear();
      for (u32 k = 0; k < 3; ++k) place.push_back(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4 * k)));
      c.regs.gpr[3] = kShellGObj;
    });
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.variant << " " << c.rotation);
    set_word(0xE14, c.variant);
    set_word(0xC0, 0);
    f.set_f32(kRoot + 0x20, c.rotation);
    set_fl(0x4C, 1.0f);
    set_fl(0x50, 2.0f);
    set_fl(0x54, 3.0f);
    set_word(0xDD8, 6);
    EXPECT_EQ(run(kAnim5), 1u);
    EXPECT_EQ(targets(), (std::vector<u32>{kAnimRuns, c.creator}));
    const auto call = f.calls()[1];
    EXPECT_EQ(call.arg(3), c.variant);
    EXPECT_EQ(call.arg(4), testing::kStackTop - 64 + 0x24);
    EXPECT_EQ(call.arg(5), c.side);
    EXPECT_EQ(place, (std::vector<f32>{1.0f, 2.0f + 0.1f, 3.0f}));
    EXPECT_EQ(rt::read32(f.cpu(), kShellItem + 0xDD8), 6u);
    // The slot moves rather than being copied: the shell now holds 6 and the enemy holds -1, so
    // one item at a time owns it.
    EXPECT_EQ(word(0xDD8), 0xFFFFFFFFu);
  }
}

TEST_F(ZunkleDamage, DefeatedZunkleWaitsForTheGroundAndIsRemovedWithoutAShell) {
  // Any nonzero answer is a running animation.
  for (const u32 running : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(running);
    answer(kAnimRuns, running);
    EXPECT_EQ(run(kAnim5), 0u);
    EXPECT_EQ(targets(), std::vector<u32>{kAnimRuns});
  }
  answer(kAnimRuns, 0);
  // Mode 1 is the air. The animation has ended, yet no shell is made until the enemy is on the
  // ground.
  set_word(0xC0, 1);
  EXPECT_EQ(run(kAnim5), 0u);
  EXPECT_EQ(targets(), std::vector<u32>{kAnimRuns});
  set_word(0xC0, 0);
  set_word(0xE14, 0);
  set_word(0xDD8, 6);
  // A creator that answers 0 made no shell. The callback still returns 1, but the enemy keeps its
  // slot because there is no item to pass it to.
  answer(kViolet, 0);
  EXPECT_EQ(run(kAnim5), 1u);
  EXPECT_EQ(word(0xDD8), 6u);
  // A missing joint asserts.
  f.set_u32(kGObj + 0x28, 0);
  effect(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  EXPECT_ANY_THROW(run(kAnim5));
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D5660u);
  EXPECT_EQ(a.arg(4), 730u);
  EXPECT_EQ(a.arg(5), 0x804D5668u);
}

// In mode 1 only bit 0 of the air step's answer means ground: 1 lands, 0xFE does not. Modes 0 and
// 2 both take the ground step, so the test is for exactly 1. The result of kClose is passed back
// as the callback's own.
TEST_F(ZunkleDamage, DefeatCollisionLandsAndStops) {
  answer(kClose, 0x33);
  for (const auto& [mode, bits] : {std::pair{1u, 1u}, std::pair{1u, 0xFEu}, std::pair{0u, 1u}, std::pair{2u, 1u}}) {
    SCOPED_TRACE(::testing::Message() << mode << " " << bits);
    set_word(0xC0, mode);
    answer(kAirStepBits, bits);
    EXPECT_EQ(run(kColl5), 0x33u);
    if (mode == 1 && (bits & 1)) {
      EXPECT_EQ(targets(), (std::vector<u32>{kAirStepBits, kGrounded, kClose}));
      EXPECT_EQ(f.calls()[1].arg(3), kItem);
      EXPECT_EQ(item_stores(), (std::vector<u32>{0x48, 0x44, 0x40}));
    } else if (mode == 1) {
      EXPECT_EQ(targets(), (std::vector<u32>{kAirStepBits, kClose}));
    } else {
      EXPECT_EQ(targets(), (std::vector<u32>{kGroundStepLeave, kClose}));
    }
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  }
}

// When its animation ends, the hurt state enters state 7 again through kHooked, which keeps the
// stomp hook in place. Its collision callback hands kHurtLanding to the air step instead of
// calling it.
TEST_F(ZunkleDamage, HurtAnimationsRestartTheHop) {
  stand_in(kHooked);
  answer(kAnimRuns, 0);
  EXPECT_EQ(run(kAnim8), 0u);
  ASSERT_EQ(targets(), (std::vector<u32>{kAnimRuns, kHooked}));
  EXPECT_EQ(f.calls()[1].arg(4), 7u);
  EXPECT_EQ(f.calls()[1].arg(5), 2u);
  for (const u32 running : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(running);
    answer(kAnimRuns, running);
    run(kAnim8);
    EXPECT_EQ(targets(), std::vector<u32>{kAnimRuns});
  }

  answer(kClose, 0x44);
  EXPECT_EQ(run(kColl8), 0x44u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirStepCb, kClose}));
  EXPECT_EQ(f.calls()[0].arg(4), kHurtLanding);
}

// The counter is tested before it is lowered: 1 drops to 0 without a call, and the next run makes
// the k56E0 call and leaves 0 rather than wrapping. Starting from 10, the eleventh run is the
// first to make it.
TEST_F(ZunkleDamage, KnockBackPhysicsFallsAndCountsTen) {
  for (const u32 count : {10u, 1u, 0u}) {
    SCOPED_TRACE(count);
    set_word(0xDFC, count);
    // Gravity applies here even outside mode 1, unlike in the hop and defeat physics.
    set_word(0xC0, 0);
    set_fl(0x44, 1.0f);
    run(kPhys8);
    EXPECT_EQ(fl(0x44), 1.0f - kGravityValue);
    if (count != 0) {
      EXPECT_TRUE(f.calls().empty());
      EXPECT_EQ(word(0xDFC), count - 1);
    } else {
      EXPECT_EQ(targets(), std::vector<u32>{k56E0});
      EXPECT_EQ(word(0xDFC), 0u);
    }
  }
}

TEST_F(ZunkleDamage, HeldAnimationRestartsTheHeldState) {
  answer(kAnimRuns, 0);
  set_word(0xDFC, 7);
  EXPECT_EQ(run(kAnim9), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimRuns, kPose, kEnterState}));
  EXPECT_EQ(states_entered(), std::vector<u32>{9});
  EXPECT_EQ(word(0xDFC), 0u);
  for (const u32 running : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(running);
    answer(kAnimRuns, running);
    set_word(0xDFC, 7);
    run(kAnim9);
    EXPECT_EQ(targets(), std::vector<u32>{kAnimRuns});
    EXPECT_EQ(word(0xDFC), 7u);
  }
  run(kPhys9);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(log.empty());
}

// The low four bits of the answer count as contact. 0x10 and 0xFFFFFFF0 have none of them set and
// leave the enemy flying; the callback returns 0 in both cases.
TEST_F(ZunkleDamage, ThrownZunkleVanishesOnAnyContact) {
  stand_in(kVanish);
  for (const u32 bits : {0u, 0x10u, 0xFFFFFFF0u, 1u, 2u, 8u, 0xFu}) {
    SCOPED_TRACE(bits);
    answer(kAirBits, bits);
    EXPECT_EQ(run(kColl10), 0u);
    if (bits & 0xF) {
      EXPECT_EQ(targets(), (std::vector<u32>{kAirBits, kVanish}));
      EXPECT_EQ(f.calls()[1].arg(3), kGObj);
    } else {
      EXPECT_EQ(targets(), std::vector<u32>{kAirBits});
    }
  }
}

// Mode 1 lowers the speed from 2.0 to 1.90625, while modes 0 and 3 leave it alone. The unit does
// the subtraction itself, without calling kGravity.
TEST_F(ZunkleDamage, HopAndDefeatPhysicsFallOnlyInTheAir) {
  for (const u32 fn : {kPhys7, kPhys5}) {
    for (const u32 mode : {1u, 0u, 3u}) {
      set_word(0xC0, mode);
      set_fl(0x44, 2.0f);
      run(fn);
      EXPECT_EQ(fl(0x44), mode == 1 ? 2.0f - kGravityValue : 2.0f);
      EXPECT_TRUE(f.calls().empty());
    }
  }
}

}  // namespace
}  // namespace item_zunkle_damage_test
}  // namespace korv::game::item_zunkle_fixture

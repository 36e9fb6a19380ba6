// The walking enemy's shell answering events: the stomp callback and its
// reaction in every state (kick, bounce, push-back), the damage reaction in
// every state, clanks, shield hits and bounces, reflection, being picked up,
// thrown and dropped, forgetting an object and being removed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "item_zgshell_fixture.h"

namespace korv::game::item_zgshell_fixture {
namespace item_zgshell_events_test {
namespace {

// These are entry addresses of the shell's own functions, which the tests start by address through
// run(). kStomp and kDamage are the two reactions that depend on the state; the fixture header
// lists the same addresses as kStompReaction and kDamageReaction. Among the others, kDmgReceived
// leads into kDamage, while kHitShield reaches the same bounce calls as kClanked for states 5 to
// 8.
constexpr u32 kStomp = 0x802DDEB4, kDamage = 0x802DDD38, kDmgDealt = 0x802DFC34, kDmgReceived = 0x802DFC58;
constexpr u32 kReflected = 0x802DFC90, kClanked = 0x802DFCB0, kHitShield = 0x802DFD60;
constexpr u32 kShieldBounced = 0x802DFE40, kPickedUp = 0x802DE434, kThrown = 0x802DE4FC, kDropped = 0x802DE648;
constexpr u32 kEvtUnk = 0x802DFED4, kDestroyed = 0x802DFEF4;

struct ShellEvents : ShellFixture {
  ShellEvents() {
    for (const u32 own : {kGroundSlideEntry, kAirSlideEntry, kAirEntry, kPushBackEntry}) stand_in(own);
  }
};

TEST_F(ShellEvents, StompCallbackClearsTheJointFlagReactsAndPlaysItsSound) {
  // With the reaction replaced, the recorded calls are the callback's own three, and their order
  // is part of the check: the joint flag is cleared before the reaction runs, and the sound comes
  // last. Arguments are counted by register, so arg(3) is the first one.
  stand_in(kStomp);
  set_word(0x24, 0);
  EXPECT_EQ(run(kStompCallback), 0u);
  ASSERT_EQ(targets(), (std::vector<u32>{kClearJointFlag, kStomp, kPlaySound}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  const testing::StubCall& sound = f.calls()[2];
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 241u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
}

// What the stomp reaction does in one state.
enum class Stomp { kick, bounce, tail_only, push_back };

// Each row sets the state word at 0x24 and the airborne word at 0xC0, runs the real reaction and
// compares it with a small model that builds the expected calls, speeds, timer and flag bytes. All
// fields are set again for each row, because the previous run has changed them.
TEST_F(ShellEvents, StompReactionInEveryState) {
  struct Case {
    u32 state;
    u32 airborne;
    Stomp what;
  };
  // State 9 appears with airborne 0 and 2 to show that the air slide needs exactly 1 and that
  // other values take the ground slide. States 12 and 0xFFFFFFFF have no case of their own, yet
  // still get the shared tail.
  const Case cases[] = {{0, 0, Stomp::kick},       {1, 1, Stomp::kick},       {2, 0, Stomp::tail_only},
                        {3, 1, Stomp::kick},       {4, 0, Stomp::kick},       {5, 0, Stomp::bounce},
                        {6, 1, Stomp::bounce},     {7, 1, Stomp::bounce},     {8, 0, Stomp::bounce},
                        {9, 0, Stomp::kick},       {9, 2, Stomp::kick},       {10, 0, Stomp::bounce},
                        {11, 0, Stomp::push_back}, {12, 0, Stomp::tail_only}, {0xFFFFFFFF, 0, Stomp::tail_only}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << " air " << c.airborne);
    set_word(0x24, c.state);
    set_word(0xC0, c.airborne);
    set_fl(0x40, -1.5f);
    set_fl(0x44, 7.0f);
    set_fl(0xCD0, -1.0f);
    set_fl(0xE04, 99.0f);
    set_byte(0xE08, 0x21);
    set_byte(0xE1C, 0x15);
    answer_f1(kRandf, 0.625);
    run(kStomp);
    std::vector<u32> want;
    f32 vx = -1.5f, vy = 7.0f, timer = 99.0f;
    u8 e08 = 0x21, e1c = 0x15;
    switch (c.what) {
      case Stomp::kick:
        // The kick replaces the old speed with the attribute times the negated side at 0xCD0. Here
        // the side is -1, so the factor is 1 and the speed becomes 2.75.
        vx = attr(0x1C) * 1.0f;
        want = {kOwnerStomper, c.airborne == 1 ? kAirSlideEntry : kGroundSlideEntry};
        e08 |= 0x40;
        break;
      case Stomp::bounce:
        // The bounce turns the old speed round and scales it twice: -1.5 becomes 1.5, times 0.75
        // is 1.125, times the random 0.625 is 0.703125. The grouping follows the order of the
        // multiplications, since another order could round differently.
        vx = (1.5f * attr(0x0C)) * 0.625f;
        vy = attr(0x10);
        timer = attr(0x34);
        want = {k56D0, k5444, kRandf, kAirborne, kAirEntry};
        e08 |= 0x40;
        e1c |= 0x80;
        break;
      default: break;
    }
    // State 11 is the one case that skips the tail: it shakes the screen and enters the push-back,
    // and leaves bit 0x80 at 0xE08 clear.
    if (c.what == Stomp::push_back) {
      want.insert(want.end(), {kQuake, kPushBackEntry});
    } else {
      // The tail follows whatever the state did, so a bounce calls k56D0 twice, once at its own
      // start and once here.
      want.insert(want.end(), {k56D0, kCapsuleOff});
      e08 |= 0x80;
    }
    EXPECT_EQ(targets(), want);
    EXPECT_EQ(fl(0x40), vx);
    EXPECT_EQ(fl(0x44), vy);
    EXPECT_EQ(fl(0xE04), timer);
    EXPECT_EQ(byte(0xE08), e08);
    EXPECT_EQ(byte(0xE1C), e1c);
    // Arguments are checked by callee, because they differ in what they take: kAirborne gets the
    // item, kQuake a kind and the address of the item's field at 0x4C, and the rest the game
    // object. kRandf is left out, as no argument is expected of it.
    for (const testing::StubCall& call : f.calls()) {
      if (call.target == kAirborne) {
        EXPECT_EQ(call.arg(3), kItem);
      } else if (call.target == kQuake) {
        EXPECT_EQ(call.arg(3), 2u);
        EXPECT_EQ(call.arg(4), kItem + 0x4C);
      } else if (call.target != kRandf) {
        EXPECT_EQ(call.arg(3), kGObj) << std::hex << call.target;
      }
      if (call.target == kCapsuleOff) {
        EXPECT_EQ(call.arg(4), 0u);
      }
    }
  }
}

TEST_F(ShellEvents, StompKickMirrorsTheStompingSide) {
  // The side 0.5 shows that the value itself is multiplied in, not just its sign: 2.75 * -0.5
  // gives -1.375.
  for (const f32 side : {1.0f, -1.0f, 0.5f}) {
    SCOPED_TRACE(side);
    set_word(0x24, 0);
    set_word(0xC0, 0);
    set_fl(0xCD0, side);
    run(kStomp);
    EXPECT_EQ(fl(0x40), attr(0x1C) * -side);
  }
}

TEST_F(ShellEvents, StompBounceWithARandomZeroGoesStraightUp) {
  set_word(0x24, 6);
  set_fl(0x40, 2.0f);
  answer_f1(kRandf, 0.0);
  run(kStomp);
  // The bits are compared because a float comparison treats -0 and +0 as equal and would miss a
  // lost sign.
  EXPECT_EQ(word(0x40), 0x80000000u);  // (-2 * factor) * 0 keeps the sign
  EXPECT_EQ(fl(0x44), attr(0x10));
}

TEST_F(ShellEvents, StompTailPausesTheCapsuleAfterTheEnemyIsAirborneOrSliding) {
  // The pause timer bit is set after the slide entry, not before it.
  u8 seen = 0xFF;
  effect(kGroundSlideEntry, [&](rt::Cpu&) { seen = byte(0xE08); });
  set_word(0x24, 0);
  set_word(0xC0, 0);
  set_byte(0xE08, 0x00);
  run(kStomp);
  EXPECT_EQ(seen, 0x40);
  EXPECT_EQ(byte(0xE08), 0xC0);
}

// How the damage changes the speed at 0x40: set overwrites it, add puts the new amount on top of
// it, none leaves it alone but still enters a slide and pauses the capsule, and push_back skips
// all of that.
enum class Damage { set, add, none, push_back };

TEST_F(ShellEvents, DamageReactionInEveryState) {
  struct Case {
    u32 state;
    u32 airborne;
    Damage what;
  };
  // The groups differ from those of the stomp: state 10 bounces when stomped but has its speed set
  // here, and states 5 to 8 keep their speed and add to it. Airborne 2 again counts as not
  // airborne.
  const Case cases[] = {{0, 0, Damage::set},        {1, 1, Damage::set},  {2, 0, Damage::none}, {3, 1, Damage::set},
                        {4, 0, Damage::set},        {5, 0, Damage::add},  {6, 0, Damage::add},  {7, 1, Damage::add},
                        {8, 1, Damage::add},        {9, 0, Damage::set},  {10, 0, Damage::set}, {10, 1, Damage::set},
                        {11, 0, Damage::push_back}, {13, 2, Damage::none}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << " air " << c.airborne);
    set_word(0x24, c.state);
    set_word(0xC0, c.airborne);
    set_fl(0x40, 0.3f);
    set_word(0xCA0, 0xFFFFFFF3);  // -13 taken: the damage word is signed
    set_fl(0xCCC, -1.0f);
    set_byte(0xE08, 0x02);
    run(kDamage);
    const f32 d = -13.0f, k = attr(0x14);
    f32 vx = 0.3f;
    u8 e08 = 0x02;
    // With -13 damage, factor 0.1875 and side -1 the amount is -2.4375. Set stores just that,
    // while add brings 0.3 to about -2.1375. Both also set bit 0x40 at 0xE08.
    if (c.what == Damage::set) vx = -(-1.0f) * (d * k), e08 |= 0x40;
    if (c.what == Damage::add) vx = std::fmaf(1.0f, d * k, 0.3f), e08 |= 0x40;
    std::vector<u32> want;
    if (c.what == Damage::push_back) {
      want = {kQuake, kPushBackEntry};
    } else {
      want = {kOwnerAttacker, k56D0, c.airborne == 1 ? kAirSlideEntry : kGroundSlideEntry, kCapsuleOff};
      e08 |= 0x80;
    }
    EXPECT_EQ(targets(), want);
    EXPECT_EQ(fl(0x40), vx);
    EXPECT_EQ(byte(0xE08), e08);
    for (const testing::StubCall& call : f.calls()) {
      if (call.target == kQuake) {
        EXPECT_EQ(call.arg(3), 2u);
        EXPECT_EQ(call.arg(4), kItem + 0x4C);
      } else {
        EXPECT_EQ(call.arg(3), kGObj);
      }
      if (call.target == kCapsuleOff) {
        EXPECT_EQ(call.arg(4), 0u);
      }
    }
  }
}

TEST_F(ShellEvents, DamageAddsWithOneRounding) {
  // The speed cancels the rounded product: one rounding leaves its error.
  f.set_f32(kAttrs + 0x14, 0.1f);
  set_word(0x24, 5);
  set_word(0xCA0, 3);
  set_fl(0xCCC, -0.3f);
  const f32 product = 3.0f * 0.1f;
  const f32 rounded = 0.3f * product;
  set_fl(0x40, -rounded);
  run(kDamage);
  // A separate multiply and add would round the product to exactly the value being cancelled and
  // give 0. The fused form keeps the small remainder.
  EXPECT_EQ(fl(0x40), std::fmaf(0.3f, product, -rounded));
  // This guards the chosen numbers: if their product had no rounding error, both ways of computing
  // would agree and the check above would prove nothing.
  EXPECT_NE(fl(0x40), 0.0f);
  // No damage in a resting state: the product's own signed zero.
  set_word(0x24, 0);
  set_word(0xCA0, 0);
  set_fl(0xCCC, 1.0f);
  run(kDamage);
  // Side 1 gives -1 * 0, which is -0, and side -1 gives 1 * 0, which is +0. State 0 stores the
  // product itself; adding it to an old speed of +0 would lose the minus sign.
  EXPECT_EQ(word(0x40), 0x80000000u);
  set_fl(0xCCC, -1.0f);
  run(kDamage);
  EXPECT_EQ(word(0x40), 0x00000000u);
}

TEST_F(ShellEvents, DamageDealtAndReceivedClearTheJointFlagFirst) {
  EXPECT_EQ(run(kDmgDealt), 0u);
  EXPECT_EQ(targets(), std::vector<u32>{kClearJointFlag});
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);

  // The reaction is replaced only now, since the dealt-damage event above does not call it. The
  // received-damage event does, and would otherwise run it in full.
  stand_in(kDamage);
  EXPECT_EQ(run(kDmgReceived), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kClearJointFlag, kDamage}));
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
}

TEST_F(ShellEvents, ClankBouncesTheShellIntoTheAir) {
  set_word(0x24, 6);
  set_fl(0x40, -4.0f);
  set_byte(0xE1C, 0x01);
  answer_f1(kRandf, 0.25);
  EXPECT_EQ(run(kClanked), 0u);
  // The calls begin like the stomp's bounce, but the clank then changes to state 1 directly and
  // calls kNoStomp instead of going through kAirEntry, and it does not switch the capsule off.
  EXPECT_EQ(targets(), (std::vector<u32>{k56D0, k5444, kRandf, kAirborne, kEnterState, kNoStomp}));
  // The speed -4 is turned round and scaled: 4 * 0.75 * 0.25 gives 0.75.
  EXPECT_EQ(fl(0x40), (4.0f * attr(0x0C)) * 0.25f);
  EXPECT_EQ(fl(0x44), attr(0x10));
  EXPECT_EQ(fl(0xE04), attr(0x34));
  EXPECT_EQ(byte(0xE1C), 0x81);
  EXPECT_EQ(f.calls()[3].arg(3), kItem);
  EXPECT_EQ(f.calls()[4].arg(3), kGObj);
  EXPECT_EQ(f.calls()[4].arg(4), 1u);
  EXPECT_EQ(f.calls()[4].arg(5), 2u);
  EXPECT_EQ(f.calls()[5].arg(3), kGObj);
}

TEST_F(ShellEvents, ShieldHitBouncesOffTheVictimWhenThrownAndClanksWhenSliding) {
  for (u32 state = 0; state <= 12; ++state) {
    SCOPED_TRACE(state);
    set_word(0x24, state);
    set_fl(0x40, 2.0f);
    EXPECT_EQ(run(kHitShield), 0u);
    if (state == 3 || state == 4) {
      EXPECT_EQ(targets(), std::vector<u32>{kBounceVictim});
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    } else if (state >= 5 && state <= 8) {
      EXPECT_EQ(targets(), (std::vector<u32>{k56D0, k5444, kRandf, kAirborne, kEnterState, kNoStomp}));
      EXPECT_EQ(states_entered(), std::vector<u32>{1});
    } else {
      // The remaining states must ignore the hit altogether: no call is made and no item field is
      // written, although the event still returns 0.
      EXPECT_TRUE(f.calls().empty());
      EXPECT_TRUE(item_stores().empty());
    }
  }
}

TEST_F(ShellEvents, ShieldBounceOnlyWhenThrownOrDropped) {
  // 0x80000003 shows that the whole state word is compared, so a value that merely ends in 3 does
  // not count as state 3. States 5 and 8 do nothing here, unlike on a shield hit.
  for (const u32 state : {0u, 1u, 2u, 3u, 4u, 5u, 8u, 11u, 0x80000003u}) {
    SCOPED_TRACE(state);
    set_word(0x24, state);
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_EQ(run(kShieldBounced), 0u);
    if (state == 3 || state == 4) {
      EXPECT_EQ(targets(), std::vector<u32>{kBounceShield});
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    } else {
      EXPECT_TRUE(f.calls().empty());
    }
  }
}

TEST_F(ShellEvents, ReflectedHandsOnTheReflectionsResult) {
  // An unusual answer proves that the callee's result is passed on, where other events return a
  // constant 0.
  answer(kReflect, 0x1234);
  EXPECT_EQ(run(kReflected), 0x1234u);
  EXPECT_EQ(targets(), std::vector<u32>{kReflect});
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
}

TEST_F(ShellEvents, PickUpResetsTheRestCounterBeforeTheFlag) {
  set_word(0xE0C, 77);
  set_byte(0xE1C, 0xC3);
  run(kPickedUp);
  EXPECT_EQ(targets(), (std::vector<u32>{k5474, kEnterState}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(states_entered(), std::vector<u32>{2});
  EXPECT_EQ(f.calls()[1].arg(5), 2u);
  EXPECT_EQ(word(0xE0C), 0u);
  // Only the top bit is cleared: 0xC3 becomes 0x43, so the other flags in the byte survive being
  // picked up.
  EXPECT_EQ(byte(0xE1C), 0x43);
  // The expected stores are the two fields together with the offsets the replaced state change
  // writes, so a write to a further item field would also fail the test.
  EXPECT_EQ(item_stores(), state_change_stand_ins::item_state_change_offsets({0xE0C, 0xE1C}));
}

TEST_F(ShellEvents, ThrownAndDroppedStartTheirStatesWithFlagsSix) {
  run(kThrown);
  // Throwing changes the state before it plays its sound. Dropping, below, makes the state change
  // alone, with the next state number and the same flags.
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterState, kPlaySound}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].arg(4), 3u);
  EXPECT_EQ(f.calls()[0].arg(5), 6u);
  EXPECT_EQ(f.calls()[1].arg(3), kItem);
  EXPECT_EQ(f.calls()[1].arg(4), 242u);
  EXPECT_EQ(f.calls()[1].arg(5), 127u);
  EXPECT_EQ(f.calls()[1].arg(6), 64u);

  run(kDropped);
  EXPECT_EQ(targets(), std::vector<u32>{kEnterState});
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].arg(4), 4u);
  EXPECT_EQ(f.calls()[0].arg(5), 6u);
}

TEST_F(ShellEvents, ForgettingAnObjectAndRemovalPassTheirRegistersOn) {
  // The second argument must arrive in the callee's second register unchanged; it is an arbitrary
  // address the fixture does not fill.
  run(kEvtUnk, kGObj, 0x80123458);
  EXPECT_EQ(targets(), std::vector<u32>{kForget});
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].arg(4), 0x80123458u);

  run(kDestroyed);
  EXPECT_EQ(targets(), std::vector<u32>{kGenRelease});
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
}

}  // namespace
}  // namespace item_zgshell_events_test
}  // namespace korv::game::item_zgshell_fixture

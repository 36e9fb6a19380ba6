// The leaf-throwing creature and its leaf on the port fixture: the start,
// the attack's plays and the leaving state, its own gravity, the leaf mark
// and the leaf's descriptor, the leaf's set-up and life, and every small
// callback once.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_peltra_leaf_smoke_test {
namespace item_peltra_leaf_smoke_test {
namespace {

namespace it = item;

// Takes the creature and its leaf through their callbacks on the port, with small round numbers
// whose results can be worked out by hand. The fixture fills in the attributes and stubs the
// callees; the stubs for the state change, the animation query and the creation also store or
// return values that the tests steer. Some tests run several functions in a row on the same item,
// so the count, the state and the mark left by one call are the input of the next. The last test
// goes over the short callbacks and checks which callee each reaches and what it hands on.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kCommon = 0x80650000, kOwner = 0x80680000, kOther = 0x80690000;
constexpr u32 kChild = 0x806B0000;

// Callees.
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kSound = 0x8026AE84, kOffFloor = 0x8026B3A8;
constexpr u32 kForget = 0x8026B894, kMiddle = 0x8026BB88, kGroundStep = 0x8026D62C, kStageStep = 0x8026DFB0;
constexpr u32 kAirStep = 0x8026E15C, kAnimRuns = 0x80272C6C, kReverse = 0x80273030, kStop = 0x80273454;
constexpr u32 kSpinReset = 0x80274740, kFlagOff = 0x80274C60, kAirborne = 0x802762BC, kFaceNearest = 0x80279C48;
constexpr u32 kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8, kFallStep = 0x8027A09C, kLandingStep = 0x8027A118;
constexpr u32 kRootMotion = 0x8027A160, kMotionVelocity = 0x8027A344;

// The unit's functions.
constexpr u32 kStart = 0x802C9588, kNothing = 0x802C9618, kEvtUnk = 0x802C961C, kLanding = 0x802C963C;
constexpr u32 kEnterAttack = 0x802C9670, kAnim0 = 0x802C96CC, kPhys0 = 0x802C9798, kColl0 = 0x802C9850;
constexpr u32 kHook = 0x802C989C, kEnterLeave = 0x802C98E4, kAnim1 = 0x802C990C, kPhys1 = 0x802C9970;
constexpr u32 kColl1 = 0x802C9A28, kEnterArrive = 0x802C9A74, kAnim2 = 0x802C9AB4, kPhys2 = 0x802C9AD8;
constexpr u32 kColl2 = 0x802C9AF8, kThrow = 0x802C9B20, kLeafSpawned = 0x802C9C20, kLeafHitShield = 0x802C9C78;
constexpr u32 kLeafEvtUnk = 0x802C9C80, kLeafReflected = 0x802C9CA0, kLeafEnter = 0x802C9CC0;
constexpr u32 kLeafAnim = 0x802C9CE8, kLeafPhys = 0x802C9D1C, kLeafColl = 0x802C9D20;

struct PeltraSmoke : ::testing::Test {
  PeltraSmoke() {
    f.register_unit("vantor/it/kinds/itpeltra");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kJoint + 0x10, kChild);
    // Gravity 0.5 and terminal speed 2.0 are exact in binary, so the speeds can be compared for
    // equality.
    f.set_u32(kItem + it::attrs, kCommon);
    f.set_f32(kCommon + 0x10, 0.5f);
    f.set_f32(kCommon + 0x14, 2.0f);
    f.set_u32(kItem + it::owner, kOwner);
    f.set_f32(kAttrs + 0x0, 0.25f);  // start scale
    f.set_u32(kAttrs + 0x4, 1);      // further plays
    f.set_f32(kAttrs + 0x8, 3.0f);   // leaf forward
    f.set_f32(kAttrs + 0xC, 1.5f);   // leaf up
    f.set_f32(kAttrs + 0x10, 6.0f);  // leaf speed
    for (const u32 s :
         {kSound, kOffFloor, kForget, kMiddle, kGroundStep, kAirStep, kStop, kSpinReset, kFlagOff, kAirborne,
          kFaceNearest, kReleaseStart, kGrowIn, kFallStep, kLandingStep, kRootMotion, kMotionVelocity})
      f.stub(s);
    // Only the state number is stored. Unlike the real change of state, nothing else happens to
    // the item, so other fields keep what the tested function wrote.
    f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + it::state, c.regs.gpr[4]); });
    f.stub(kAnimRuns, [this](rt::Cpu& c) { c.regs.gpr[3] = runs; });
    // The answer 1 is what the leaf's collision callback is expected to return, which ends the
    // leaf.
    f.stub(kStageStep, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kReverse, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // The descriptor is read while the call is running, as 18 words from r3, so the test can look
    // at it after the throw has returned. The answer is a member, which lets a test play a
    // creation that fails.
    f.stub(kCreate, [this](rt::Cpu& c) {
      desc.clear();
      for (u32 i = 0; i < 0x48; i += 4) desc.push_back(rt::read32(c, c.regs.gpr[3] + i));
      c.regs.gpr[3] = created;
    });
  }
  u32 run(u32 function, u32 r3 = kGObj) { return item_smoke::run(f, function, r3); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  static f32 single_of(u32 word) { return std::bit_cast<f32>(word); }

  testing::PortFixture f;
  // By default the animation is still playing and a leaf can be made; a test that needs the other
  // outcome sets these to zero.
  u32 runs = 1, created = 0x806A0000;
  std::vector<u32> desc;
};

TEST_F(PeltraSmoke, StartResetsTheCountAndMarkThenArrives) {
  f.set_u8(kItem + it::xDBC, 0xFF);
  f.set_f32(kItem + 0xE38, 5.0f);
  run(kStart);
  EXPECT_EQ(w(kItem + 0xE34), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + it::xDBC), 0x7F);
  EXPECT_EQ(single(kItem + 0xE38), 0.0f);
  EXPECT_EQ(targets(), (std::vector<u32>{kFaceNearest, kReleaseStart, kAirborne, kEnterState, kSound}));
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  EXPECT_EQ(w(kItem + it::state), 2u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 10001u);
}

TEST_F(PeltraSmoke, AttackPlaysOnceMoreThanTheAttributeThenLeaves) {
  // With -1 in the counter the entry loads the attribute, here 1. The first end of a play lowers
  // it to 0 and attacks again, the second finds 0 and goes to state 1, so there are two plays in
  // all.
  f.set_u32(kItem + 0xE34, 0xFFFFFFFF);
  run(kEnterAttack);
  EXPECT_EQ(w(kItem + 0xE34), 1u);
  EXPECT_EQ(w(kItem + 0xD20), kHook);
  EXPECT_EQ(w(kItem + 0xD28), 0u);  // no freeze callbacks in this unit
  runs = 0;
  f.clear_calls();
  EXPECT_EQ(run(kAnim0), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kRootMotion, kAnimRuns, kEnterState}));
  EXPECT_EQ(f.calls_to(kRootMotion).at(0).arg(3), kChild);
  EXPECT_EQ(f.calls_to(kRootMotion).at(0).arg(4), kItem);
  EXPECT_EQ(w(kItem + 0xE34), 0u);
  EXPECT_EQ(w(kItem + it::state), 0u);
  EXPECT_EQ(run(kAnim0), 0u);
  EXPECT_EQ(w(kItem + it::state), 1u);
  // The leaving callback returns 1 once the animation is over, and 0 while it still runs.
  EXPECT_EQ(run(kAnim1), 1u);
  runs = 1;
  EXPECT_EQ(run(kAnim1), 0u);
  f.set_u32(kGObj + 0x28, 0);
  f.clear_calls();
  run(kAnim1);
  EXPECT_EQ(f.calls_to(kRootMotion).at(0).arg(3), 0u);
}

TEST_F(PeltraSmoke, OwnGravityRunsInTheAirAndRestsOnTheGround) {
  struct Case {
    f32 v, next;
  };
  f.set_u32(kItem + it::coll_mode, 1);
  // In the air 1.0 becomes 0.5, -1.0 becomes -1.5 and 0.0 becomes -0.5. At -2.5 the fall is
  // already faster than 2.0, so gravity is left out, but the speed is not pulled back to the cap
  // either.
  for (const Case c : {Case{1.0f, 0.5f}, Case{-1.0f, -1.5f}, Case{-2.5f, -2.5f}, Case{0.0f, -0.5f}}) {
    SCOPED_TRACE(c.v);
    f.set_f32(kItem + 0xE38, c.v);
    for (const u32 phys : {kPhys0, kPhys1}) {
      // The first of the two functions has changed the speed, so the second needs the starting
      // value again.
      f.set_f32(kItem + 0xE38, c.v);
      run(phys);
      EXPECT_EQ(single(kItem + 0xE38), c.next);
      EXPECT_EQ(single(kItem + it::vel + 4), c.next);
    }
  }
  // On the ground the own speed goes back to zero, but the vertical velocity keeps its 7.0: it is
  // left to the motion callee, here a stub that does nothing.
  f.set_u32(kItem + it::coll_mode, 0);
  f.set_f32(kItem + 0xE38, -3.0f);
  f.set_f32(kItem + it::vel + 4, 7.0f);
  f.clear_calls();
  run(kPhys0);
  EXPECT_EQ(targets(), (std::vector<u32>{kMotionVelocity}));
  EXPECT_EQ(single(kItem + 0xE38), 0.0f);
  EXPECT_EQ(single(kItem + it::vel + 4), 7.0f);
}

TEST_F(PeltraSmoke, LeafMarkThrowsALeafAlongTheFacing) {
  f.set_f32(kItem + it::pos, 10.0f);
  f.set_f32(kItem + it::pos + 4, 20.0f);
  f.set_f32(kItem + it::pos + 8, 1.0f);
  f.set_f32(kItem + it::facing, -1.0f);
  // The mark has not been set yet, so the hook must return without a single call.
  run(kHook);
  EXPECT_TRUE(f.calls().empty());
  f.set_u8(kItem + it::xDBC, 0x80);
  run(kHook);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + it::xDBC), 0);
  ASSERT_EQ(desc.size(), 0x12u);
  EXPECT_EQ(desc[0x00 / 4], kOwner);
  EXPECT_EQ(desc[0x04 / 4], kGObj);
  EXPECT_EQ(desc[0x08 / 4], 191u);
  // The launch point lies along the facing: 10.0 + (-1.0 * 3.0) = 7.0. The height does not depend
  // on the facing, 20.0 + 1.5 = 21.5, and the speed takes its sign, 6.0 * -1.0 = -6.0.
  EXPECT_EQ(single_of(desc[0x20 / 4]), 7.0f);
  EXPECT_EQ(single_of(desc[0x24 / 4]), 21.5f);
  EXPECT_EQ(single_of(desc[0x28 / 4]), 1.0f);
  EXPECT_EQ(single_of(desc[0x2C / 4]), -6.0f);
  EXPECT_EQ(desc[0x30 / 4], 0u);
  EXPECT_EQ(single_of(desc[0x38 / 4]), -1.0f);
  // Guest memory is big-endian, so the byte at 0x44 is the top byte of its word and has to be
  // shifted down by 24 before its high bit is tested.
  EXPECT_EQ(desc[0x44 / 4] >> 24 & 0x80, 0x80u);
  // The callee writes the point straight into the descriptor at +0x14, so both calls must refer to
  // the same block.
  EXPECT_EQ(f.calls_to(kMiddle).at(0).arg(4), f.calls_to(kCreate).at(0).arg(3) + 0x14);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 10000u);
  // When no leaf is made the sound is left out, but the mark is cleared all the same, so the hook
  // does not try again on its next run.
  created = 0;
  f.clear_calls();
  f.set_u8(kItem + it::xDBC, 0x80);
  run(kHook);
  EXPECT_TRUE(f.calls_to(kSound).empty());
  EXPECT_EQ(rt::read8(f.cpu(), kItem + it::xDBC), 0);
}

TEST_F(PeltraSmoke, LeafLivesItsLifeAndEndsOnTheStage) {
  // A life of 1.0 lasts for one step that returns 0 and leaves 0.0; the next step finds nothing
  // left and returns 1.
  f.set_f32(kAttrs + 0x0, 1.0f);
  run(kLeafSpawned);
  EXPECT_EQ(targets(), (std::vector<u32>{kSpinReset, kEnterState, kOffFloor, kFlagOff}));
  EXPECT_EQ(w(kItem + it::state), 0u);
  EXPECT_EQ(run(kLeafAnim), 0u);
  EXPECT_EQ(single(kItem + it::life_timer), 0.0f);
  EXPECT_EQ(run(kLeafAnim), 1u);
  EXPECT_EQ(run(kLeafColl), 1u);
  EXPECT_EQ(run(kLeafReflected), 0u);
  EXPECT_EQ(f.calls_to(kReverse).size(), 1u);
  EXPECT_EQ(run(kLeafHitShield), 0u);
}

TEST_F(PeltraSmoke, SmallCallbacksCallWhatTheyName) {
  struct Case {
    u32 function, callee, r4;
  };
  f.set_u32(kItem + it::coll_mode, 1);
  // The event callbacks must pass on the r4 they were given, while the collision callbacks load
  // the address of a follow-up function into it. A zero in the last column means that r4 is not
  // checked.
  for (const Case c : {Case{kEvtUnk, kForget, kOther}, Case{kLeafEvtUnk, kForget, kOther},
                       Case{kColl0, kAirStep, kNothing}, Case{kColl1, kAirStep, kNothing},
                       Case{kColl2, kLandingStep, kLanding}, Case{kAnim2, kGrowIn, 0}, Case{kPhys2, kFallStep, 0}}) {
    SCOPED_TRACE(c.function);
    f.clear_calls();
    // The helper sets r3 alone, so the registers are filled here by hand, and again for each case
    // because a call may change them.
    f.cpu().regs.gpr[4] = kOther;
    f.cpu().regs.gpr[3] = kGObj;
    f.call(c.function);
    ASSERT_EQ(f.calls_to(c.callee).size(), 1u);
    EXPECT_EQ(f.calls_to(c.callee).at(0).arg(3), kGObj);
    if (c.r4 != 0) {
      EXPECT_EQ(f.calls_to(c.callee).at(0).arg(4), c.r4);
    }
  }
  // The same collision callback picks its callee by this field: the air step at 1, the ground step
  // at 0.
  f.set_u32(kItem + it::coll_mode, 0);
  f.clear_calls();
  run(kColl1);
  EXPECT_EQ(targets(), (std::vector<u32>{kGroundStep}));
  f.clear_calls();
  run(kLanding);
  EXPECT_EQ(targets(), (std::vector<u32>{kStop, kEnterState}));
  run(kEnterLeave);
  EXPECT_EQ(w(kItem + it::state), 1u);
  run(kEnterArrive);
  EXPECT_EQ(w(kItem + it::state), 2u);
  run(kLeafEnter);
  EXPECT_EQ(w(kItem + it::state), 0u);
  f.clear_calls();
  run(kNothing);
  run(kLeafPhys);
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace item_peltra_leaf_smoke_test
}  // namespace korv::game::item_peltra_leaf_smoke_test

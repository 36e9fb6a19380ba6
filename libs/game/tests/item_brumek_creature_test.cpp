// The shooting creature on the port fixture: the set-up's resets with its
// byte-wide request clear, the burst loaded only from -1, the signed count
// at each end of the shooting animation, and the collision chosen by the
// exact air state.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_brumek_creature_test {
namespace item_brumek_creature_test {
namespace {

namespace it = item;

// Made-up guest addresses, 64 KiB apart, so the largest item offset used here, 0xE40, stays well
// clear of the next record.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000;

// Functions the creature calls. The fixture replaces all eight, so a test sees their arguments and
// order but none of their real effects.
constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kGroundStep = 0x8026D62C, kAirStep = 0x8026E15C;
constexpr u32 kAnimRuns = 0x80272C6C, kAirborne = 0x802762BC, kFace = 0x80279C48, kReleaseStart = 0x80279CDC;

constexpr u32 kSetUp = 0x802CA49C, kNothing = 0x802CA534, kColl0 = 0x802CA654, kEnterShooting = 0x802CA6A0;
constexpr u32 kAnim1 = 0x802CA724, kColl1 = 0x802CA890, kHook = 0x802CA8DC, kColl2 = 0x802CA9F4;

// Each test gets a fresh fixture: the unit is registered, an item is laid out in guest memory, and
// its callees are stubbed. A test then writes item fields, runs a function by its guest address
// and reads back both memory and the recorded calls.
struct Brumek : ::testing::Test {
  Brumek() {
    f.register_unit("vantor/it/kinds/itbrumek");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    for (const u32 s : {kSound, kGroundStep, kAirStep, kAirborne, kFace, kReleaseStart}) f.stub(s);
    // Entering a state records the number from r4 and clears the five words 0xD20 to 0xD30. A hook
    // stored before this call would be wiped, so the tests that expect one also prove it is stored
    // afterwards.
    f.stub(kEnterState, [](rt::Cpu& c) {
      rt::write32(c, kItem + it::state, c.regs.gpr[4]);
      for (u32 a = 0xD20; a <= 0xD30; a += 4) rt::write32(c, kItem + a, 0);
    });
    // Captures the fixture, so a test can change the answer between cases; zero means the
    // animation has ended.
    f.stub(kAnimRuns, [this](rt::Cpu& c) { c.regs.gpr[3] = runs; });
    // The top bit is set so that the load is seen to copy the whole word, not a narrowed or
    // clamped count.
    f.set_u32(kAttrs + 0x04, 0x80000003);
    f.set_f32(kAttrs + 0x18, 4.5f);
    f.set_f32(kAttrs + 0x1C, 0.25f);
  }
  u32 run(u32 function) { return item_smoke::run(f, function, kGObj); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }

  testing::PortFixture f;
  u32 runs = 0;
};

TEST_F(Brumek, SetUpResetsInOrder) {
  f.set_f32(kAttrs + 0x00, 0.125f);
  // All bits are set here and the next byte holds a pattern: 0xFF must become 0x7F while 0x5A
  // stays, so only the top bit of one byte may change.
  f.set_u8(kItem + 0xDBC, 0xFF);
  f.set_u8(kItem + 0xDBD, 0x5A);
  // Junk in the four burst words, so the values expected below can only come from the set-up
  // itself.
  for (const u32 a : {0xE34u, 0xE38u, 0xE3Cu, 0xE40u}) f.set_u32(kItem + a, 0x12345678);
  run(kSetUp);
  EXPECT_EQ(targets(), (std::vector<u32>{kFace, kReleaseStart, kAirborne, kEnterState, kSound}));
  EXPECT_EQ(f.calls_to(kFace).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kReleaseStart).at(0).farg(1), 0.125);
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 3u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  const auto sound = f.calls_to(kSound).at(0);
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 10014u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
  // As a signed word this is -1, the one value from which entering the shooting state loads a
  // burst.
  EXPECT_EQ(w(kItem + 0xE34), 0xFFFFFFFFu);
  EXPECT_EQ(w(kItem + 0xE38), 0u);
  EXPECT_EQ(w(kItem + 0xE3C), 0u);
  EXPECT_EQ(w(kItem + 0xE40), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDBC), 0x7F);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDBD), 0x5A);
  // These two words lie in the range the state-change stub clears, so they must be written after
  // that call.
  EXPECT_EQ(w(kItem + 0xD28), 0x8005BA40u);
  EXPECT_EQ(w(kItem + 0xD2C), 0x8005BAC4u);
}

// The loading test is for equality with -1, not for a negative count: 0xFFFFFFFE is -2 and must
// stay as it is, along with zero and the largest positive word.
TEST_F(Brumek, BurstLoadsOnlyFromMinusOne) {
  struct Case {
    u32 before, after;
    bool loads;
  };
  for (const Case c : {Case{0xFFFFFFFF, 0x80000003, true}, Case{0xFFFFFFFE, 0xFFFFFFFE, false}, Case{0, 0, false},
                       Case{0x7FFFFFFF, 0x7FFFFFFF, false}}) {
    SCOPED_TRACE(c.before);
    f.clear_calls();
    f.set_u32(kItem + 0xE34, c.before);
    // Neither speed in the attributes is -1, so a -1 that survives shows that the load was
    // skipped.
    f.set_f32(kItem + 0xE3C, -1.0f);
    f.set_f32(kItem + 0xE40, -1.0f);
    run(kEnterShooting);
    EXPECT_EQ(w(kItem + 0xE34), c.after);
    EXPECT_EQ(std::bit_cast<f32>(w(kItem + 0xE3C)), c.loads ? 4.5f : -1.0f);
    EXPECT_EQ(std::bit_cast<f32>(w(kItem + 0xE40)), c.loads ? 0.25f : -1.0f);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
    // Expected in every case: the hook is installed whether or not the burst was loaded.
    EXPECT_EQ(w(kItem + 0xD20), kHook);
  }
}

// While the animation runs nothing changes. At its end a count above zero drops by one and state 1
// is entered again, so 1 becomes 0 and still gives another round; zero or less ends in state 2
// with the count at 0. Read as unsigned, 0x80000000 would wrongly count down to 0x7FFFFFFF.
TEST_F(Brumek, ShootingEndCountsTheBurstSigned) {
  struct Case {
    u32 runs, left, next_left, state;
  };
  for (const Case c :
       {Case{1, 3, 3, 9}, Case{0x80000000, 0, 0, 9}, Case{0, 3, 2, 1}, Case{0, 1, 0, 1}, Case{0, 0, 0, 2},
        Case{0, 0xFFFFFFFF, 0, 2}, Case{0, 0x80000000, 0, 2}, Case{0, 0x7FFFFFFF, 0x7FFFFFFE, 1}}) {
    SCOPED_TRACE(c.left);
    f.clear_calls();
    runs = c.runs;
    f.set_u32(kItem + 0xE34, c.left);
    // State 9 is a marker that neither path enters, so finding it afterwards means no state change
    // took place.
    f.set_u32(kItem + it::state, 9);
    f.set_f32(kItem + it::vel, -2.5f);
    f.set_f32(kItem + 0xE3C, -1.0f);
    EXPECT_EQ(run(kAnim1), 0u);
    EXPECT_EQ(w(kItem + 0xE34), c.next_left);
    EXPECT_EQ(w(kItem + it::state), c.state);
    EXPECT_EQ(std::bit_cast<f32>(w(kItem + it::vel)), c.state == 2 ? 0.0f : -2.5f);
    EXPECT_EQ(std::bit_cast<f32>(w(kItem + 0xE3C)), -1.0f);  // no reload within the burst
    // The loop does not reset this word. The two cases with a running animation expect zero, so
    // they must stay ahead of the first case that installs the hook.
    EXPECT_EQ(w(kItem + 0xD20), c.state == 1 ? kHook : 0u);
    if (c.state != 9) {
      EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
      EXPECT_EQ(w(kItem + 0xD28), 0x8005BA40u);
    }
  }
}

TEST_F(Brumek, CollisionByTheExactAirState) {
  struct Case {
    u32 air, step;
  };
  // The three collision callbacks share one rule: the whole air word must equal 1 to pick the air
  // step. 0x101 has a low byte of 1 and 0xFFFFFFFF is non-zero, so a byte test or a plain truth
  // test would choose wrongly.
  for (const u32 coll : {kColl0, kColl1, kColl2}) {
    for (const Case c :
         {Case{1, kAirStep}, Case{0, kGroundStep}, Case{0x101, kGroundStep}, Case{0xFFFFFFFF, kGroundStep}}) {
      SCOPED_TRACE(coll + c.air);
      f.clear_calls();
      f.set_u32(kItem + it::coll_mode, c.air);
      EXPECT_EQ(run(coll), 0u);
      EXPECT_EQ(targets(), (std::vector<u32>{c.step}));
      EXPECT_EQ(f.calls_to(c.step).at(0).arg(3), kGObj);
      // The step receives the address of the empty function as its callback, whichever step was
      // chosen.
      EXPECT_EQ(f.calls_to(c.step).at(0).arg(4), kNothing);
    }
  }
}

}  // namespace
}  // namespace item_brumek_creature_test
}  // namespace korv::game::item_brumek_creature_test

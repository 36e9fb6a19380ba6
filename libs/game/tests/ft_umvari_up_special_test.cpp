// Umvari's up special from its steps: the entries' store order and state
// changes, the hold count and the animation ends, the collisions before and
// after the throw, the ground and air switches that keep the frame and arm
// the release callback only with an egg, the egg's drop on release, and the
// tongue item's end with its flag over the states around the table.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_umvari_up_special_test {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kUnit[] = "vantor/ft/kinds/ftUmvari/ftumvarispecialhi";

// Guest addresses of the functions under test; each is planted, run or expected as a callback
// value below.
constexpr u32 kEndTongue = 0x8012DF18, kPerFrame = 0x8012E110, kDropEgg = 0x8012E270, kEnter = 0x8012E2C4;
constexpr u32 kAirEnter = 0x8012E33C, kToAir = 0x8012E3B4, kToGround = 0x8012E44C, kAnim = 0x8012E4DC;
constexpr u32 kAirAnim = 0x8012E538, kPhys = 0x8012E594, kAirPhys = 0x8012E5B4, kColl = 0x8012E5D4;
constexpr u32 kAirColl = 0x8012E5FC, kRelease = 0x8012BA8C;

// Addresses the ports call out to. The tests take control over them by planting calls to them, and
// compare them with order().
constexpr u32 kAnimStep = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kGroundColl = 0x8008403C, kAirCollLedge = 0x80083A48, kAirCollPlain = 0x80082C74;
constexpr u32 kAirborne = 0x8007D5D4, kGrounded = 0x8007D7FC, kClampDrift = 0x8007D468;
constexpr u32 kGroundPhys = 0x80084F3C, kAirPhysCommon = 0x80084EEC, kItemDrop = 0x802B2890, kTongueEnd = 0x802F2CE0;

// Gives an expected store as text, the absolute address then the word, each as eight hex digits,
// so that it compares directly with an entry of fighter_stores().
std::string store(u32 offset, u32 v) { return fmt::format("{:08X}: {:08X}", kFighter + offset, v); }

struct UmvariUpSpecial : ft_state_test::FighterStateFixture {
  UmvariUpSpecial() { f.register_unit(kUnit); }
};

// The state change records the state and clears the per-state callback
// words: the per-frame callback stands only when stored after it.
TEST_F(UmvariUpSpecial, EntriesClearTheMoveThenChangeState) {
  // The planted list names the callees in the order in which the port reaches them.
  plant(kEnter, {kChangeMotionState, kAnimStep});
  plant(kAirEnter, {kChangeMotionState, kAnimStep});
  stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
  for (const u32 entry : {kEnter, kAirEnter}) {
    SCOPED_TRACE(entry);
    f.clear_calls();
    // The five words start non-zero, and 0x21BC does too, so the zeros and the callback found
    // later can only come from stores made during the run.
    for (const u32 o : {0x2340u, 0x2344u, 0x2238u, 0x2210u, 0x2200u}) f.set_u32(kFighter + o, 0x80808080);
    f.set_u32(kFighter + 0x21BC, 0x80808080);
    run(entry);
    // Both entries share this body and differ only in the state: 364 on the ground, 365 in the
    // air.
    EXPECT_EQ(word(0x10), entry == kEnter ? 364u : 365u);
    EXPECT_EQ(word(0x21BC), kPerFrame);
    const std::vector<std::string> stores = fighter_stores();
    const std::vector<std::string> head = {store(0x2340, 0), store(0x2344, 0), store(0x2238, 0), store(0x2210, 0),
                                           store(0x2200, 0)};
    // Stops the test here if there are too few stores; otherwise begin() + 5 below would run past
    // the end of the vector.
    ASSERT_GE(stores.size(), head.size());
    // The five clears are checked in order and must come before everything the state change
    // stores.
    EXPECT_EQ(std::vector<std::string>(stores.begin(), stores.begin() + 5), head);
    EXPECT_EQ(stores.back(), store(0x21BC, kPerFrame));
    const auto changes = state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, entry == kEnter ? 364u : 365u);
    // The entries pass no flags and start at frame 0, unlike the ground and air switches further
    // down, which carry flags and a frame.
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(changes[0].frame, 0.0);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    EXPECT_EQ(changes[0].partner, 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kAnimStep}));
  }
}

TEST_F(UmvariUpSpecial, AnimCountsHeldFramesAndEnds) {
  plant(kAnim, {kFramesLeft, kIdle});
  plant(kAirAnim, {kFramesLeft, kFall});
  // Bit 0x200 of the input word alone decides the count. 0x80000200 has it and raises 5 to 6;
  // 0xFFFFFDFF is every other bit and leaves 5. The count goes up even in the call in which the
  // animation ends.
  struct Case {
    u32 input, left;
    u32 count;
  } const cases[] = {{0x200, 1, 6}, {0xFFFFFDFF, 1, 5}, {0x80000200, 0, 6}, {0, 0, 5}};
  for (const u32 anim : {kAnim, kAirAnim}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << anim << " " << k.input << " " << k.left);
      f.clear_calls();
      f.set_u32(kFighter + 0x65C, k.input);
      f.set_u32(kFighter + 0x2344, 5);
      // This is what the planted kFramesLeft returns to the port; 0 means the animation is over.
      answer(kFramesLeft, k.left);
      run(anim);
      EXPECT_EQ(word(0x2344), k.count);
      // The ground version ends in idle, the air version in the fall.
      const u32 end = anim == kAnim ? kIdle : kFall;
      EXPECT_EQ(order(), (k.left ? std::vector<u32>{kFramesLeft} : std::vector<u32>{kFramesLeft, end}));
      // The list is empty when frames are left, so the argument is checked only in the rounds that
      // end.
      for (const auto& c : f.calls_to(end)) EXPECT_EQ(c.arg(3), kGObj);
    }
  }
}

TEST_F(UmvariUpSpecial, CollisionsAndPhysics) {
  plant(kColl, {kGroundColl});
  plant(kAirColl, {kAirCollLedge, kAirCollPlain});
  plant(kPhys, {kGroundPhys});
  plant(kAirPhys, {kAirPhysCommon});
  run(kColl);
  // The second argument is the function handed over for leaving the ground, here the switch to the
  // air state.
  EXPECT_EQ(f.calls_to(kGroundColl).at(0).arg(4), kToAir);
  // 0x80000000 shows that the whole word is tested against zero: a test of the low bit alone would
  // take it for not thrown.
  for (const u32 thrown : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(thrown);
    f.clear_calls();
    f.set_u32(kFighter + 0x2340, thrown);
    run(kAirColl);
    // Only the choice of collision depends on the throw; the landing callback, kToGround, is the
    // same for both.
    const u32 target = thrown ? kAirCollLedge : kAirCollPlain;
    EXPECT_EQ(order(), std::vector<u32>{target});
    EXPECT_EQ(f.calls_to(target).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(target).at(0).arg(4), kToGround);
  }
  // Cleared once for both runs, so order() holds the two physics calls one after the other.
  f.clear_calls();
  run(kPhys);
  run(kAirPhys);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundPhys, kAirPhysCommon}));
}

TEST_F(UmvariUpSpecial, SwitchesKeepTheFrameAndArmTheReleaseOnlyWithAnEgg) {
  plant(kToAir, {kAirborne, kChangeMotionState, kClampDrift});
  plant(kToGround, {kGrounded, kChangeMotionState});
  for (const u32 sw : {kToAir, kToGround}) {
    // The word at 0x2238 holds the egg, and zero means there is none.
    for (const u32 egg : {0u, 0x80C00000u}) {
      SCOPED_TRACE(::testing::Message() << sw << " " << egg);
      f.clear_calls();
      f.set_u32(kFighter + 0x2238, egg);
      // The two release words start with different junk, so both outcomes need a real change:
      // kRelease with an egg, zero without one.
      f.set_u32(kFighter + 0x21DC, 0x11111111);
      f.set_u32(kFighter + 0x21E4, 0x22222222);
      // The current frame is to become the start frame of the new state. 13.75 is exact in binary,
      // so it survives the step from single to double and can be compared with EXPECT_EQ.
      set_field(0x894, 13.75f);
      stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
      run(sw);
      const auto changes = state_changes();
      ASSERT_EQ(changes.size(), 1u);
      EXPECT_EQ(changes[0].state, sw == kToAir ? 365u : 364u);
      EXPECT_EQ(changes[0].flags, 0x0C4C5082u);
      EXPECT_EQ(changes[0].frame, 13.75);
      EXPECT_EQ(changes[0].rate, 1.0);
      EXPECT_EQ(changes[0].blend, 0.0);
      EXPECT_EQ(word(0x21BC), kPerFrame);
      EXPECT_EQ(word(0x21DC), egg ? kRelease : 0u);
      EXPECT_EQ(word(0x21E4), egg ? kRelease : 0u);
      // Only the switch to the air has a last step, kClampDrift, and it follows the state change.
      const std::vector<u32> calls = sw == kToAir ? std::vector<u32>{kAirborne, kChangeMotionState, kClampDrift}
                                                  : std::vector<u32>{kGrounded, kChangeMotionState};
      EXPECT_EQ(order(), calls);
      // This callee takes the fighter itself, while the collision callees above take the game
      // object.
      EXPECT_EQ(f.calls_to(sw == kToAir ? kAirborne : kGrounded).at(0).arg(3), kFighter);
      if (sw == kToAir) {
        EXPECT_EQ(f.calls_to(kClampDrift).at(0).arg(3), kFighter);
        // The release is armed before the per-frame callback is stored again.
        auto stores = fighter_stores();
        if (egg) {
          // Makes sure that end() - 3 below stays inside the vector.
          ASSERT_GE(stores.size(), 3u);
          stores.erase(stores.begin(), stores.end() - 3);  // after the state change's own
          EXPECT_EQ(stores, (std::vector<std::string>{store(0x21DC, kRelease), store(0x21E4, kRelease),
                                                      store(0x21BC, kPerFrame)}));
        }
      }
    }
  }
}

TEST_F(UmvariUpSpecial, ReleaseDropsOnlyAnUnthrownEgg) {
  plant(kDropEgg, {kItemDrop});
  // All four combinations of egg and throw; only an egg with a zero thrown word is dropped.
  struct Case {
    u32 egg, thrown;
    bool drops;
  } const cases[] = {{0, 0, false}, {0x80C00000, 0, true}, {0x80C00000, 1, false}, {0, 1, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.egg << " " << k.thrown);
    f.clear_calls();
    f.set_u32(kFighter + 0x2238, k.egg);
    f.set_u32(kFighter + 0x2340, k.thrown);
    // Both release words start armed, so that the run has something to disarm.
    f.set_u32(kFighter + 0x21DC, 1);
    f.set_u32(kFighter + 0x21E4, 1);
    run(kDropEgg);
    EXPECT_EQ(f.calls_to(kItemDrop).size(), k.drops ? 1u : 0u);
    if (k.drops) {
      EXPECT_EQ(f.calls_to(kItemDrop).at(0).arg(3), k.egg);
    }
    // The same three stores are expected in every row: the egg is forgotten and the release
    // disarmed even when nothing is dropped.
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{store(0x2238, 0), store(0x21DC, 0), store(0x21E4, 0)}));
  }
}

TEST_F(UmvariUpSpecial, TongueEndsWithTheFlagOfItsState) {
  plant(kEndTongue, {kTongueEnd});
  // The flag is 1 for 348, 350, 353 and 355. The states on both sides of these, with 0 and
  // 0xFFFFFFFF, check that a state outside the table gives 0.
  struct Case {
    u32 state, flag;
  } const cases[] = {{347, 0}, {348, 1}, {349, 0}, {350, 1}, {351, 0}, {352, 0},
                     {353, 1}, {354, 0}, {355, 1}, {356, 0}, {0, 0},   {0xFFFFFFFF, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    f.clear_calls();
    f.set_u32(kFighter + 0x10, k.state);
    // The word at 0x1A60 is the item passed on; the one at 0x1A64 is not passed but is cleared
    // with it, and cleared first.
    f.set_u32(kFighter + 0x1A60, 0x80D00000);
    f.set_u32(kFighter + 0x1A64, 0x80D00100);
    run(kEndTongue);
    const auto c = f.calls_to(kTongueEnd).at(0);
    EXPECT_EQ(c.arg(3), 0x80D00000u);
    EXPECT_EQ(c.arg(4), k.flag);
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{store(0x1A64, 0), store(0x1A60, 0)}));
  }
  f.clear_calls();
  // The last round left 0x1A60 at zero, so only 0x1A64 is set here. No call and no store follow,
  // which shows that 0x1A60 alone decides whether there is a tongue to end.
  f.set_u32(kFighter + 0x1A64, 0x80D00100);
  run(kEndTongue);
  EXPECT_TRUE(order().empty());
  EXPECT_TRUE(fighter_stores().empty());
}

}  // namespace
}  // namespace korv::game::ft_umvari_up_special_test

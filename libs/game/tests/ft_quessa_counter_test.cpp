// Quessa's counter on the port fixture: the entries' order of stores and
// the facing truncated to an integer (fractions, NaN, saturation), the air
// entry's division, the detection window by script variable 1, the air boost
// once per airtime, the twin switches with what each re-installs, the hit
// states, the caught attack by the airborne word; the fungle item's spawn,
// the spore's position, the hitlag hand-on, the removal and the state query.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ft_quessa_fixture.h"

namespace korv::game::ft_quessa_counter_test {
namespace {

using ft_quessa_test::joint;
using ft_quessa_test::kAttrs;
using ft_quessa_test::kChangeMotionState;
using ft_quessa_test::kCleanUp;
using ft_quessa_test::kFighter;
using ft_quessa_test::kGObj;
using ft_quessa_test::QuessaFixture;

// Entry points in the unit under test. Besides being run directly, several appear as expected
// values: kSpawner and kSporeSpawner in the callback slot 0x21BC, kHitlagStart and kHitlagEnd in
// 0x21D4 and 0x21D8, and kCaught as an argument to kSphere.
constexpr u32 kSpawner = 0x8011E174, kSporeSpawner = 0x8011E230, kItemGone = 0x8011E2AC, kRemoveItem = 0x8011E2E8;
constexpr u32 kHitlagStart = 0x8011E348, kHitlagEnd = 0x8011E378, kStateQuery = 0x8011E3A8;
constexpr u32 kEnter = 0x8011E3D0, kAirEnter = 0x8011E45C, kAnim = 0x8011E4F8, kAirAnim = 0x8011E5B4;
constexpr u32 kPhys = 0x8011E678, kAirPhys = 0x8011E6AC, kColl = 0x8011E75C, kAirColl = 0x8011E798;
constexpr u32 kToAir = 0x8011E7D4, kToGround = 0x8011E8C0, kHitAnim = 0x8011E9A0, kAirHitAnim = 0x8011EA04;
constexpr u32 kHitPhys = 0x8011EA70, kAirHitPhys = 0x8011EA90, kHitColl = 0x8011EAE0, kAirHitColl = 0x8011EB1C;
constexpr u32 kHitToAir = 0x8011EB58, kHitToGround = 0x8011EBC0, kHitHooks = 0x8011EC30, kCaught = 0x8011EC6C;
// Four more entry points, which the last test runs to show that they make no calls and no stores.
constexpr u32 kEmpties[] = {0x8011E670, 0x8011E674, 0x8011EA68, 0x8011EA6C};

// Routines the unit calls out to. The tests plant them, so each call is recorded with its
// arguments and can be given a chosen answer; kHurtbox, for one, matters only for when and with
// what it is called.
constexpr u32 kJointPoint = 0x8000B1CC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kHurtbox = 0x8007AEE0, kSphere = 0x8007B1B8, kDecelerate = 0x8007CE94, kFall = 0x8007D494;
constexpr u32 kFallBasic = 0x8007D4B8, kAirward = 0x8007D5D4, kGroundward = 0x8007D7FC, kAirStep = 0x80081D0C;
constexpr u32 kGroundStep = 0x800827A0, kGroundMove = 0x80084F3C, kIdle = 0x8008A2BC, kFallEnter = 0x800CC730;
constexpr u32 kSpawnFungle = 0x802BDE18, kEndItem = 0x802BDF40, kItemFreeze = 0x802BDFA0, kItemThaw = 0x802BDFC0;
constexpr u32 kItemCaught = 0x802BE100, kSpawnSpore = 0x802BE214;
constexpr u32 kItem = 0x806A0000;
// Nonzero filler for callback slots. A slot that the code leaves alone keeps it, which differs
// both from a cleared slot and from an installed callback.
constexpr u32 kMarker = 0xDEADBEEF;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Loads the neutral special's unit and gives each attribute it reads a different value, so that a
// routine reading the wrong offset produces a visibly wrong number.
struct Counter : QuessaFixture {
  Counter() : QuessaFixture({"vantor/ft/kinds/ftQuessa/ftquessaspecialn"}) {
    set_field(0x2C, -1.0f);
    // Divisor of the air entry. A third cannot be held exactly, so 1.0 / 3.0 also checks the
    // rounding to single precision, 0x3EAAAAAB.
    attr_f32(0x94, 3.0f);
    attr_f32(0x98, 0.125f);
    // Upward speed of the air boost, seen again as the word 0x40600000 stored at 0x84.
    attr_f32(0x9C, 3.5f);
    // This and the next attribute are the two float arguments of kFall, the fall used while the
    // boost variable is nonzero.
    attr_f32(0xA0, 0.25f);
    attr_f32(0xA4, 2.75f);
    // Stored twice when the window opens, at 0x19B4 and 0x19B8, as 0x40D00000.
    attr_f32(0xA8, 6.5f);
    // The current animation frame. The twin and hit switches must hand it to the state change, so
    // the move goes on from 17.75 and does not start over.
    set_field(0x894, 17.75f);
  }
  // Builds one expected line of the store log. Words print eight digits and bytes two, so a
  // comparison fails on the wrong width as well as on the wrong address, value or order.
  std::string store(u32 offset, u32 v) { return fmt::format("{:08X}: {:08X}", kFighter + offset, v); }
  std::string store8(u32 offset, u8 v) { return fmt::format("{:08X}: {:02X}", kFighter + offset, v); }
};

// Runs both entries for each facing and compares the complete list of fighter stores, so a
// missing, extra or reordered store fails.
TEST(QuessaCounterMove, EntriesStoreInOrderWithTheFacingTruncated) {
  struct Case {
    const char* what;
    u32 facing, whole;
  };
  // Conversion drops the fraction towards zero and saturates: 0.5 gives 0, -2.75 gives -2
  // (0xFFFFFFFE), 2^32 gives 0x7FFFFFFF and -2^32 gives 0x80000000, which is also the result for
  // NaN. A plain C++ cast is undefined for the last three, so the ported code cannot rely on one.
  const Case cases[] = {
      {"right", 0x3F800000, 1},          {"left", 0xBF800000, 0xFFFFFFFF}, {"half", 0x3F000000, 0},
      {"-2.75", 0xC0300000, 0xFFFFFFFE}, {"NaN", 0x7FC00000, 0x80000000},  {"huge", 0x4F800000, 0x7FFFFFFF},
      {"-huge", 0xCF800000, 0x80000000}, {"negative zero", 0x80000000, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (const bool air : {false, true}) {
      Counter t;
      const u32 fn = air ? kAirEnter : kEnter;
      t.plant(fn, {kChangeMotionState, kFirstFrame});
      // Written as raw bits so that NaN and negative zero reach the code unchanged.
      t.set_word(0x2C, k.facing);
      // The ground entry clears 0x84 and leaves 0x80 alone, while the air entry divides 0x80 and
      // leaves the -4.0 at 0x84. Both start nonzero so that either change shows.
      t.set_field(0x80, 1.0f);
      t.set_field(0x84, -4.0f);
      // Nonzero beforehand. Both entries must reset all four script variables, from 0x220C down to
      // 0x2200.
      for (const u32 v : {0x2200u, 0x2204u, 0x2208u, 0x220Cu}) t.set_word(v, 7);
      t.run(fn);
      std::vector<std::string> stores;
      if (air)
        stores.push_back(t.store(0x80, 0x3EAAAAAB));  // 1.0 / 3.0 as a single
      else
        stores.push_back(t.store(0x84, 0));
      for (const u32 v : {0x220Cu, 0x2208u, 0x2204u, 0x2200u}) stores.push_back(t.store(v, 0));
      stores.push_back(t.store(0x2340, k.whole));
      stores.push_back(t.store(0x21BC, kSpawner));
      EXPECT_EQ(t.fighter_stores(), stores);
      const auto change = t.state_changes().at(0);
      EXPECT_EQ(change.gobj, kGObj);
      // 365 and 367 are the ground and air counter; 366 and 368 are the matching hit states used
      // further down.
      EXPECT_EQ(change.state, air ? 367u : 365u);
      EXPECT_EQ(change.flags, 0u);
      EXPECT_EQ(change.frame, 0.0);
      EXPECT_EQ(change.rate, 1.0);
      EXPECT_EQ(change.blend, 0.0);
      EXPECT_EQ(change.partner, 0u);
      EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
      EXPECT_EQ(t.f.calls_to(kFirstFrame)[0].arg(3), kGObj);
    }
  }
}

// The script variable at 0x2204 works as a request: 1 opens the window and is replaced by 2, so
// the next frame does not open it again; 0 closes it; 2 and 3 cause no store.
TEST(QuessaCounterMove, WindowOpensOnOneClosesOnZeroAndIgnoresOthers) {
  for (const bool air : {false, true}) {
    for (const u32 v : {0u, 1u, 2u, 3u}) {
      SCOPED_TRACE(fmt::format("air {} variable {}", air, v));
      Counter t;
      const u32 fn = air ? kAirAnim : kAnim;
      t.plant(fn, {kSphere, kFramesLeft, kIdle, kFallEnter});
      // A nonzero answer means the animation is still running, which keeps the change to idle or
      // fall out of this test.
      t.answer(kFramesLeft, 1);
      t.set_word(0x2204, v);
      // Opening sets bit 0x10, so 0x81 must become 0x91. Closing clears a different bit, 0x80, so
      // 0xFF must become 0x7F. The other bits set beforehand show that the neighbours survive.
      t.set_byte(0x221B, v == 1 ? 0x81 : 0xFF);
      t.run(fn);
      if (v == 1) {
        const auto sphere = t.f.calls_to(kSphere).at(0);
        EXPECT_EQ(sphere.arg(3), kGObj);
        // The sphere's description is passed as an address inside the attributes, and kCaught goes
        // along as the callback.
        EXPECT_EQ(sphere.arg(4), kAttrs + 0xAC);
        EXPECT_EQ(sphere.arg(5), kCaught);
        EXPECT_EQ(t.fighter_stores(),
                  (std::vector<std::string>{t.store(0x2204, 2), t.store8(0x221B, 0x91), t.store(0x19B4, 0x40D00000),
                                            t.store(0x19B8, 0x40D00000)}));
      } else if (v == 0) {
        EXPECT_EQ(t.fighter_stores(), std::vector<std::string>{t.store8(0x221B, 0x7F)});
      } else {
        EXPECT_TRUE(t.fighter_stores().empty());
      }
      EXPECT_TRUE(t.f.calls_to(kIdle).empty());
      EXPECT_TRUE(t.f.calls_to(kFallEnter).empty());
    }
  }
}

// All four animation callbacks share one ending: when kFramesLeft answers 0, the ground versions
// call kIdle and the air versions kFallEnter.
TEST(QuessaCounterMove, AnimEndsIntoIdleOnTheGroundAndFallInTheAir) {
  for (const bool air : {false, true}) {
    for (const bool hit : {false, true}) {
      Counter t;
      const u32 fn = hit ? (air ? kAirHitAnim : kHitAnim) : (air ? kAirAnim : kAnim);
      t.plant(fn, {kSphere, kFramesLeft, kIdle, kFallEnter});
      t.answer(kFramesLeft, 0);
      // 2 is the already opened value, so the counter callbacks neither open nor close the window
      // here and kSphere stays out of the expected order.
      t.set_word(0x2204, 2);
      t.run(fn);
      EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, air ? kFallEnter : kIdle}));
      for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
    }
  }
}

// 0x2200 is the script's request and 0x2240 records that the boost was spent. A request of 1 is
// always changed to 2, but only an unspent boost sets 0x84 to 3.5; a spent one sets it to 0.
TEST(QuessaCounterMove, AirPhysicsBoostsOncePerAirtime) {
  struct Case {
    const char* what;
    u32 v, used;
    std::vector<std::string> stores;  // offset and word
    // Whether the fall uses the move's own attributes through kFall or goes through kFallBasic.
    bool move_gravity;
  };
  // Used only to format the expected stores in the table; each case runs on a fresh fixture of its
  // own.
  Counter s;
  // The choice of fall looks at whether 0x2200 is nonzero, not at whether a boost happened. With 2
  // or 0xFFFFFFFF nothing is stored, yet kFall is still used; only 0 selects kFallBasic.
  const Case cases[] = {
      {"first boost", 1, 0, {s.store(0x2200, 2), s.store(0x2240, 1), s.store(0x84, 0x40600000)}, true},
      {"boost used", 1, 1, {s.store(0x2200, 2), s.store(0x84, 0)}, true},
      {"boost used, any word", 1, 0x80000000, {s.store(0x2200, 2), s.store(0x84, 0)}, true},
      {"after the boost", 2, 0, {}, true},
      {"any other value", 0xFFFFFFFF, 0, {}, true},
      {"no boost asked", 0, 0, {}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Counter t;
    t.plant(kAirPhys, {kFall, kFallBasic, kDecelerate, kHurtbox});
    t.set_word(0x2200, k.v);
    t.set_word(0x2240, k.used);
    // Falling at the start, so both possible results, 3.5 and 0, differ from the old value.
    t.set_field(0x84, -1.5f);
    t.run(kAirPhys);
    EXPECT_EQ(t.fighter_stores(), k.stores);
    EXPECT_EQ(t.order(), (std::vector<u32>{k.move_gravity ? kFall : kFallBasic, kDecelerate, kHurtbox}));
    const auto fall = t.f.calls().at(0);
    EXPECT_EQ(fall.arg(3), kFighter);
    if (k.move_gravity) {
      EXPECT_EQ(fall.farg(1), 0.25);
      EXPECT_EQ(fall.farg(2), 2.75);
    }
    const auto decel = t.f.calls_to(kDecelerate).at(0);
    EXPECT_EQ(decel.arg(3), kFighter);
    EXPECT_EQ(decel.farg(1), 0.125);
    EXPECT_EQ(t.f.calls_to(kHurtbox).at(0).arg(3), kGObj);
  }
}

// The hit states use plainer physics than the counter states. In the air they call kFall with the
// same attributes whatever 0x2200 holds, and neither the air nor the ground version calls
// kHurtbox.
TEST(QuessaCounterMove, HitAirPhysicsNeverBoostsNorChecksTheHurtbox) {
  Counter t;
  t.plant(kAirHitPhys, {kFall, kDecelerate});
  // This value would trigger the boost in kAirPhys; here it must stay untouched.
  t.set_word(0x2200, 1);
  t.run(kAirHitPhys);
  EXPECT_EQ(t.order(), (std::vector<u32>{kFall, kDecelerate}));
  EXPECT_EQ(t.f.calls()[0].farg(1), 0.25);
  EXPECT_EQ(t.f.calls()[0].farg(2), 2.75);
  EXPECT_EQ(t.f.calls()[1].farg(1), 0.125);
  EXPECT_TRUE(t.fighter_stores().empty());
  Counter g;
  g.plant(kPhys, {kGroundMove, kHurtbox});
  g.plant(kHitPhys, {kGroundMove});
  g.run(kPhys);
  g.run(kHitPhys);
  EXPECT_EQ(g.order(), (std::vector<u32>{kGroundMove, kHurtbox, kGroundMove}));
  for (const auto& c : g.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
}

// The two steps answer in opposite senses: the ground step reports 0 when the fighter should go
// airborne, the air step reports nonzero when it should land. Mixing them up would switch state on
// every ordinary frame.
TEST(QuessaCounterMove, CollisionsSwitchOnlyWhenTheStepSaysSo) {
  struct Case {
    u32 fn, step, target, switches_on;
  };
  const Case cases[] = {
      {kColl, kGroundStep, kToAir, 0},
      {kHitColl, kGroundStep, kHitToAir, 0},
      {kAirColl, kAirStep, kToGround, 1},
      {kAirHitColl, kAirStep, kHitToGround, 1},
  };
  for (const Case& k : cases) {
    // 0x100 has an empty low byte, so a test of only that byte would wrongly take it for 0.
    for (const u32 answer : {0u, 1u, 0x100u}) {
      SCOPED_TRACE(fmt::format("{:08X} answer {}", k.fn, answer));
      Counter t;
      t.plant(k.fn, {k.step, k.target});
      t.answer(k.step, answer);
      t.run(k.fn);
      const bool switches = k.switches_on ? answer != 0 : answer == 0;
      EXPECT_EQ(t.f.calls_to(k.target).size(), switches ? 1u : 0u);
      for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
    }
  }
}

// Switching between ground and air keeps the move going, so everything the state needs is put back
// by hand. The loops cover each combination of direction, boost variable, item and window, since
// each decides on its own which stores appear.
TEST(QuessaCounterMove, TwinSwitchesKeepTheFrameAndReinstallTheirCallbacks) {
  for (const bool to_air : {true, false}) {
    for (const u32 boost : {0u, 1u, 2u}) {
      for (const u32 item : {0u, kItem}) {
        for (const u32 window : {1u, 2u}) {
          SCOPED_TRACE(fmt::format("to air {} boost {} item {:x} window {}", to_air, boost, item, window));
          Counter t;
          const u32 fn = to_air ? kToAir : kToGround;
          t.plant(fn, {to_air ? kAirward : kGroundward, kChangeMotionState, kSphere});
          t.set_word(0x2200, boost);
          t.set_word(0x2244, item);
          // 2 means the window is already open, so the switch must put the sphere back. With 1 the
          // script has asked but the animation callback has not yet acted, and the switch leaves
          // the opening to it.
          t.set_word(0x2204, window);
          // Marked as spent so that both outcomes show: landing clears it and makes the boost
          // available again, going airborne keeps it.
          t.set_word(0x2240, 1);
          t.set_byte(0x221B, 0x00);
          t.set_word(0x21DC, kMarker);
          t.set_word(0x21E4, kMarker);
          t.run(fn);
          EXPECT_EQ(t.f.calls().at(0).arg(3), kFighter);
          const auto change = t.state_changes().at(0);
          EXPECT_EQ(change.state, to_air ? 367u : 365u);
          EXPECT_EQ(change.flags, 0x0C4C508Cu);
          EXPECT_EQ(change.frame, 17.75);
          EXPECT_EQ(change.rate, 1.0);
          EXPECT_EQ(change.blend, 0.0);
          EXPECT_EQ(change.partner, 0u);
          std::vector<std::string> stores;
          // Landing restores the boost before any of the later stores.
          if (!to_air) stores.push_back(t.store(0x2240, 0));
          // A boost requested on the ground but not acted on is marked as done when the fighter
          // leaves the ground, so kAirPhys will not fire it late. Only the exact value 1 is
          // rewritten, and the switch to the ground leaves it alone.
          if (to_air && boost == 1) stores.push_back(t.store(0x2200, 2));
          // Without an item the two clean-up slots are not written at all and keep kMarker.
          if (item) {
            stores.push_back(t.store(0x21E4, kCleanUp));
            stores.push_back(t.store(0x21DC, kCleanUp));
          }
          stores.push_back(t.store(0x21BC, kSpawner));
          stores.push_back(t.store(0x21D4, kHitlagStart));
          stores.push_back(t.store(0x21D8, kHitlagEnd));
          // Putting the window back sets only the bit. Unlike the first opening, it does not store
          // 0x2204, 0x19B4 or 0x19B8 again.
          if (window == 2) stores.push_back(t.store8(0x221B, 0x10));
          EXPECT_EQ(t.fighter_stores(), stores);
          const auto sphere = t.f.calls_to(kSphere);
          ASSERT_EQ(sphere.size(), window == 2 ? 1u : 0u);
          if (window == 2) {
            EXPECT_EQ(sphere[0].arg(3), kGObj);
            EXPECT_EQ(sphere[0].arg(4), kAttrs + 0xAC);
            EXPECT_EQ(sphere[0].arg(5), kCaught);
          }
          if (to_air) {
            // A round trip through the air state alone must not hand out a second boost.
            EXPECT_EQ(t.word(0x2240), 1u);
          }
        }
      }
    }
  }
}

// The hit switches leave the callbacks to kHitHooks, stood in here so that its place after the
// state change can be checked. Landing clears the spent boost, as in the counter states.
TEST(QuessaCounterMove, HitSwitchesKeepTheFrameThenSetUpTheHitHooks) {
  for (const bool to_air : {true, false}) {
    Counter t;
    const u32 fn = to_air ? kHitToAir : kHitToGround;
    t.plant(fn, {to_air ? kAirward : kGroundward, kChangeMotionState, kHitHooks});
    t.set_word(0x2240, 1);
    // The hit switch to the air does not turn this 1 into 2, unlike kToAir.
    t.set_word(0x2200, 1);
    t.run(fn);
    EXPECT_EQ(t.order(), (std::vector<u32>{to_air ? kAirward : kGroundward, kChangeMotionState, kHitHooks}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kFighter);
    EXPECT_EQ(t.f.calls()[2].arg(3), kGObj);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, to_air ? 368u : 366u);
    EXPECT_EQ(change.flags, 0x0C4C508Cu);
    EXPECT_EQ(change.frame, 17.75);
    EXPECT_EQ(t.fighter_stores(), to_air ? std::vector<std::string>{} : std::vector<std::string>{t.store(0x2240, 0)});
  }
}

// The hit hooks always install the two hitlag callbacks and add the clean-up pair only while
// 0x2244 holds an item.
TEST(QuessaCounterMove, HitHooksArmTheCleanUpOnlyWithTheItemAndLeaveTheFrameCallback) {
  for (const u32 item : {0u, kItem}) {
    Counter t;
    t.set_word(0x2244, item);
    t.set_word(0x21DC, kMarker);
    t.set_word(0x21E4, kMarker);
    // The list of stores below has no entry for 0x21BC. A hook that rewrote this slot would drop a
    // spore spawner waiting in it.
    t.set_word(0x21BC, kMarker);
    t.run(kHitHooks);
    std::vector<std::string> stores;
    if (item) {
      stores.push_back(t.store(0x21E4, kCleanUp));
      stores.push_back(t.store(0x21DC, kCleanUp));
    }
    stores.push_back(t.store(0x21D4, kHitlagStart));
    stores.push_back(t.store(0x21D8, kHitlagEnd));
    EXPECT_EQ(t.fighter_stores(), stores);
    EXPECT_TRUE(t.f.calls().empty());
  }
}

// The callback given to the sphere. It picks the hit state from the airborne word, starts it at
// frame 9 and takes the new facing number from 0x19AC, not from the fighter's own facing at 0x2C.
TEST(QuessaCounterMove, CaughtAttackEntersTheHitStateAtFrameNine) {
  struct Case {
    const char* what;
    u32 airborne, item, direction, whole;
  };
  // 0x100 checks that any nonzero airborne word counts as air. The directions go through the same
  // conversion as the entries: 0.75 becomes 0, and the NaN becomes 0x80000000.
  const Case cases[] = {
      {"ground, no item", 0, 0, 0x3F800000, 1},
      {"air, item", 1, kItem, 0xBF800000, 0xFFFFFFFF},
      {"any airborne word", 0x100, 0, 0x3F400000, 0},
      {"NaN direction", 0, kItem, 0x7F800001, 0x80000000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Counter t;
    t.plant(kCaught, {kChangeMotionState, kFirstFrame, kItemCaught});
    t.set_word(0xE0, k.airborne);
    t.set_word(0x2244, k.item);
    t.set_word(0x19AC, k.direction);
    t.set_word(0x21DC, kMarker);
    t.set_word(0x21E4, kMarker);
    t.run(kCaught);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, k.airborne ? 368u : 366u);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(change.frame, 9.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    EXPECT_EQ(change.partner, 0u);
    std::vector<u32> calls = {kChangeMotionState, kFirstFrame};
    // The item is told about the catch only when there is one, and after the first frame has been
    // run.
    if (k.item) calls.push_back(kItemCaught);
    EXPECT_EQ(t.order(), calls);
    if (k.item) {
      EXPECT_EQ(t.f.calls_to(kItemCaught)[0].arg(3), kItem);
    }
    std::vector<std::string> stores = {t.store(0x2340, k.whole)};
    if (k.item) {
      stores.push_back(t.store(0x21E4, kCleanUp));
      stores.push_back(t.store(0x21DC, kCleanUp));
    }
    stores.push_back(t.store(0x21D4, kHitlagStart));
    stores.push_back(t.store(0x21D8, kHitlagEnd));
    EXPECT_EQ(t.fighter_stores(), stores);
  }
}

// The variable at 0x220C is cleared as it is read, so one request from the script installs the
// spore spawner once. Any nonzero value counts, including one with only the top bit set.
TEST(QuessaCounterMove, HitAnimArmsTheSporeOnVariableThree) {
  for (const bool air : {false, true}) {
    for (const u32 v : {0u, 1u, 0x80000000u}) {
      Counter t;
      const u32 fn = air ? kAirHitAnim : kHitAnim;
      t.plant(fn, {kFramesLeft, kIdle, kFallEnter});
      // Frames remain, so the callback stays in the hit state and the stores come from the request
      // alone.
      t.answer(kFramesLeft, 1);
      t.set_word(0x220C, v);
      t.set_word(0x21BC, kMarker);
      t.run(fn);
      EXPECT_EQ(t.fighter_stores(), (v ? std::vector<std::string>{t.store(0x220C, 0), t.store(0x21BC, kSporeSpawner)}
                                       : std::vector<std::string>{}));
    }
  }
}

// The item is created at joint 109. 0x2208 guards against a second spawn, and the callback finally
// clears its own slot at 0x21BC.
TEST(QuessaCounterMove, SpawnerBringsOutTheItemOnceAndRemovesItself) {
  for (const u32 item : {kItem, 0u}) {
    SCOPED_TRACE(item);
    Counter t;
    t.plant(kSpawner, {kJointPoint, kSpawnFungle});
    t.answer(kSpawnFungle, item);
    t.set_field(0x2C, -1.0f);
    t.set_word(0x2208, 0);
    t.set_word(0x1984, kMarker);
    t.set_word(0x21DC, kMarker);
    t.set_word(0x21E4, kMarker);
    // The routine opens a 40-byte stack frame below the current stack pointer; the joint's
    // position is written 16 bytes into it and the same address is passed to the spawn.
    const u32 sp = t.f.cpu().regs.gpr[1] - 40;
    t.run(kSpawner);
    const auto point = t.f.calls_to(kJointPoint).at(0);
    EXPECT_EQ(point.arg(3), joint(109));
    EXPECT_EQ(point.arg(4), 0u);
    EXPECT_EQ(point.arg(5), sp + 16);
    const auto spawn = t.f.calls_to(kSpawnFungle).at(0);
    EXPECT_EQ(spawn.arg(3), kGObj);
    EXPECT_EQ(spawn.arg(4), sp + 16);
    EXPECT_EQ(spawn.arg(5), 109u);
    EXPECT_EQ(spawn.arg(6), 104u);
    EXPECT_EQ(spawn.farg(1), -1.0);
    // The guard is set and both item fields are written even when the spawn returns 0, so a failed
    // spawn is not tried again.
    std::vector<std::string> stores = {t.store(0x2208, 1), t.store(0x2244, item), t.store(0x1984, item)};
    if (item) {
      stores.push_back(t.store(0x21E4, kCleanUp));
      stores.push_back(t.store(0x21DC, kCleanUp));
    }
    stores.push_back(t.store(0x21BC, 0));
    // Both hitlag callbacks are installed without an item too; they check 0x2244 themselves.
    stores.push_back(t.store(0x21D4, kHitlagStart));
    stores.push_back(t.store(0x21D8, kHitlagEnd));
    EXPECT_EQ(t.fighter_stores(), stores);
  }
  // With the guard already set, by any nonzero word, the routine returns before making a call or a
  // store, so it does not clear 0x21BC either.
  Counter again;
  again.plant(kSpawner, {kJointPoint, kSpawnFungle});
  again.set_word(0x2208, 0x80000000);
  again.run(kSpawner);
  EXPECT_TRUE(again.f.calls().empty());
  EXPECT_TRUE(again.fighter_stores().empty());
}

// The position from joint 109 is changed before the spawn: x is kept, y goes up by 2.5 and z
// becomes 0, whatever the joint's own depth.
TEST(QuessaCounterMove, SporeRisesByTwoAndAHalfOnTheFlatPlane) {
  Counter t;
  t.plant(kSporeSpawner, {kJointPoint, kSpawnSpore});
  const u32 sp = t.f.cpu().regs.gpr[1] - 48;
  // Fills in the position as the joint routine would. The x word is an uneven pattern that must
  // come through bit for bit, 0.1 makes the addition round in single precision, and z starts at
  // 3.0 so that clearing it shows.
  t.stand_in(kJointPoint, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], 0xC1234567);
    rt::write32(c, c.regs.gpr[5] + 4, ft_state_test::bits(0.1f));
    rt::write32(c, c.regs.gpr[5] + 8, 0x40400000);
  });
  std::vector<u32> at_spawn;
  // The position lives in the caller's stack frame, so it is read during the call, before that
  // memory can be reused.
  t.stand_in(kSpawnSpore, [&](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) at_spawn.push_back(rt::read32(c, c.regs.gpr[4] + 4 * i));
    c.regs.gpr[3] = 0x806C0000;
  });
  t.set_field(0x2C, 1.0f);
  t.set_word(0x21BC, kSporeSpawner);
  t.run(kSporeSpawner);
  const auto point = t.f.calls_to(kJointPoint).at(0);
  EXPECT_EQ(point.arg(3), joint(109));
  EXPECT_EQ(point.arg(4), 0u);
  EXPECT_EQ(point.arg(5), sp + 20);
  const auto spawn = t.f.calls_to(kSpawnSpore).at(0);
  EXPECT_EQ(spawn.arg(3), kGObj);
  EXPECT_EQ(spawn.arg(4), sp + 20);
  EXPECT_EQ(spawn.arg(5), 111u);
  EXPECT_EQ(spawn.farg(1), 1.0);
  EXPECT_EQ(at_spawn, (std::vector<u32>{0xC1234567, ft_state_test::bits(0.1f + 2.5f), 0}));
  // The spore's pointer is not kept on the fighter; the only store is the callback removing
  // itself.
  EXPECT_EQ(t.fighter_stores(), std::vector<std::string>{t.store(0x21BC, 0)});
}

// Start and end of hitlag each forward to one item routine, with the item from 0x2244 as the
// argument. With 0 in that field no call is made.
TEST(QuessaCounterMove, HitlagIsHandedToALiveItemOnly) {
  for (const u32 fn : {kHitlagStart, kHitlagEnd}) {
    for (const u32 item : {0u, kItem}) {
      Counter t;
      t.plant(fn, {fn == kHitlagStart ? kItemFreeze : kItemThaw});
      t.set_word(0x2244, item);
      t.run(fn);
      ASSERT_EQ(t.f.calls().size(), item ? 1u : 0u);
      if (item) {
        EXPECT_EQ(t.f.calls()[0].arg(3), kItem);
      }
      EXPECT_TRUE(t.fighter_stores().empty());
    }
  }
}

// kItemGone clears the item and both clean-up slots even when no item was recorded, and calls
// kHitlagEnd. kRemoveItem does nothing at all without an item.
TEST(QuessaCounterMove, ItemGoneForgetsItAlwaysAndRemovalOnlyWithAnItem) {
  for (const u32 item : {0u, kItem}) {
    Counter t;
    t.plant(kItemGone, {kHitlagEnd});
    t.set_word(0x2244, item);
    t.run(kItemGone);
    EXPECT_EQ(t.f.calls_to(kHitlagEnd).at(0).arg(3), kGObj);
    EXPECT_EQ(t.fighter_stores(),
              (std::vector<std::string>{t.store(0x2244, 0), t.store(0x21E4, 0), t.store(0x21DC, 0)}));
  }
  Counter none;
  none.plant(kRemoveItem, {kEndItem, kHitlagEnd});
  // These callbacks are set while the item is 0. They must still be there afterwards, since the
  // early return comes before any store.
  none.set_word(0x21DC, kCleanUp);
  none.set_word(0x21E4, kCleanUp);
  none.run(kRemoveItem);
  EXPECT_TRUE(none.f.calls().empty());
  EXPECT_TRUE(none.fighter_stores().empty());
  Counter live;
  live.plant(kRemoveItem, {kEndItem, kHitlagEnd});
  live.set_word(0x2244, kItem);
  // The item's removal tells its owner, which forgets it.
  live.stand_in(kEndItem, [](rt::Cpu& c) { rt::write32(c, kFighter + 0x2244, 0); });
  live.run(kRemoveItem);
  EXPECT_EQ(live.order(), (std::vector<u32>{kEndItem, kHitlagEnd}));
  EXPECT_EQ(live.f.calls_to(kEndItem)[0].arg(3), kItem);
  EXPECT_EQ(live.f.calls_to(kHitlagEnd)[0].arg(3), kGObj);
  EXPECT_EQ(live.fighter_stores(), (std::vector<std::string>{live.store(0x2244, 0), live.store(0x2244, 0),
                                                             live.store(0x21E4, 0), live.store(0x21DC, 0)}));
}

TEST(QuessaCounterMove, StateQueryIsZeroExactlyInTheFourCounterStates) {
  // 364 and 369 are the neighbours just outside the range. 0x8000016D is 365 with the top bit set,
  // so a comparison that dropped high bits would wrongly answer 0.
  for (const u32 s : {0u, 35u, 364u, 365u, 366u, 367u, 368u, 369u, 0x8000016Du, 0xFFFFFFFFu}) {
    Counter t;
    t.set_word(0x10, s);
    t.run(kStateQuery);
    EXPECT_EQ(t.r3(), s >= 365 && s <= 368 ? 0u : 1u) << s;
    EXPECT_TRUE(t.log.empty());
  }
}

TEST(QuessaCounterMove, InterruptCallbacksDoNothing) {
  for (const u32 fn : kEmpties) {
    Counter t;
    t.run(fn);
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_TRUE(t.log.empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_quessa_counter_test

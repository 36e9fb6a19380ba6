// The copying kind's counter: the entries' stores in order with the facing
// converted as the guest truncates, the fungle spawn once per use with the
// hooks only for a live item, the window's flags over the script variable,
// the air boost once per airborne period, the ground and air switches that
// re-register an open window, the catch at frame 9 reading the item word
// again, the spores, the item bookkeeping and the state query.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_counter_test {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kParts;

constexpr u32 kFungleSpawn = 0x8010C288, kSporeSpawn = 0x8010C344, kItemGone = 0x8010C3C0;
constexpr u32 kRemoveItem = 0x8010C3F4, kPauseBegins = 0x8010C44C, kPauseEnds = 0x8010C47C;
constexpr u32 kOutside = 0x8010C4AC, kEnter = 0x8010C4D4, kAirEnter = 0x8010C560;
constexpr u32 kAnim = 0x8010C5FC, kAirAnim = 0x8010C6B8, kPhys = 0x8010C77C, kAirPhys = 0x8010C7B0;
constexpr u32 kColl = 0x8010C860, kAirColl = 0x8010C89C, kToAirSwitch = 0x8010C8D8, kToGroundSwitch = 0x8010C9CC;
constexpr u32 kHitAnim = 0x8010CAB4, kAirHitAnim = 0x8010CB18, kHitPhys = 0x8010CB84, kAirHitPhys = 0x8010CBA4;
constexpr u32 kHitColl = 0x8010CBF4, kAirHitColl = 0x8010CC30, kHitToAir = 0x8010CC6C, kHitToGround = 0x8010CCD4;
constexpr u32 kHitWords = 0x8010CD44, kCaught = 0x8010CD88;
// Routines expected to do nothing at all, neither a call nor a store.
constexpr u32 kEmptyIasas[] = {0x8010C774, 0x8010C778, 0x8010CB7C, 0x8010CB80};

constexpr u32 kJointPoint = 0x8000B1CC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kAreaOff = 0x8007AEE0, kArea = 0x8007B1B8, kDeaccel = 0x8007CE94, kFallStep = 0x8007D494;
constexpr u32 kFallBasic = 0x8007D4B8, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kAirStep = 0x80081D0C;
constexpr u32 kGroundStep = 0x800827A0, kGroundMove = 0x80084F3C, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kSpawnFungle = 0x802BDE18, kEndFungle = 0x802BDF40, kFunglePause = 0x802BDFA0;
constexpr u32 kFungleResume = 0x802BDFC0, kFungleCaught = 0x802BE100, kSpawnSpore = 0x802BE214;
constexpr u32 kKoHook = 0x800EE74C, kInterruptHook = 0x800EE7B8;

// Made-up guest addresses, compared here only as words. The item counts as live because its word
// is nonzero.
constexpr u32 kPart44Joint = 0x80692000, kFungle = 0x806A0000;
constexpr u32 kBoostUsed = 0x22F8, kItem = 0x22FC, kDirection = 0x2340;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The digit count carries the width: eight digits for a word store, two for a byte store. A port
// that writes a word where a byte is expected therefore fails even with an equal value.
std::string store(u32 offset, u32 value) { return fmt::format("{:08X}: {:08X}", kFighter + offset, value); }
std::string store_byte(u32 offset, u8 value) { return fmt::format("{:08X}: {:02X}", kFighter + offset, value); }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Takes its first list by value, so the shared constant lists below stay unchanged and calls can
// be nested.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// These two stores are expected only when the item word is nonzero. 0x21E4 comes before 0x21DC,
// and the comparison holds the port to that.
const std::vector<std::string> kHookStores = {store(0x21E4, kKoHook), store(0x21DC, kInterruptHook)};
// Unlike the hooks, these are expected with or without a live item; the pause routines test the
// item word themselves.
const std::vector<std::string> kPauseStores = {store(0x21D4, kPauseBegins), store(0x21D8, kPauseEnds)};

// Integer arguments start at r3 in the PowerPC calling convention, so n = 3 reads r3, r4 and r5.
std::vector<u32> ints(const testing::StubCall& c, u32 n) {
  std::vector<u32> out;
  for (u32 r = 3; r < 3 + n; ++r) out.push_back(c.arg(r));
  return out;
}

// Gives the attributes distinct values, so a routine that loads the wrong one shows in the result.
// They are all exact in single precision, which lets the tests compare with plain equality.
struct Counter : puvel_special_test::PuvelSpecialFixture {
  Counter() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialquessa") {
    // Part entries are 16 bytes apart with the joint pointer in the first word, so part 44 sits at
    // byte 704.
    f.set_u32(kParts + 16 * 44, kPart44Joint);
    set_field(0x2C, -1.0f);
    // The current animation frame. The switch tests expect this value back, while an entry must
    // pass 0 instead.
    set_field(0x894, 31.25f);
    attr(0x178, 3.0f);
    attr(0x17C, 0.375f);
    attr(0x180, 2.75f);
    attr(0x184, 0.125f);
    attr(0x188, 1.875f);
    attr(0x18C, -6.5f);
  }
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  u32 r3() { return f.cpu().regs.gpr[3]; }
};

TEST_F(Counter, EntriesStoreInTheirOrderWithTheFacingTruncated) {
  // Conversion drops the fraction toward zero, so -2.9 gives -2 and 0.75 gives 0. NaN becomes
  // 0x80000000 and 3.0e9, above the signed range, saturates to 0x7FFFFFFF. A plain C++ cast is
  // undefined for those last two.
  for (const auto& [facing, direction] :
       {std::pair{-1.0f, 0xFFFFFFFFu}, std::pair{0.75f, 0u}, std::pair{-2.9f, 0xFFFFFFFEu},
        std::pair{kNaN, 0x80000000u}, std::pair{3.0e9f, 0x7FFFFFFFu}}) {
    for (const u32 air : {0u, 1u}) {
      SCOPED_TRACE(fmt::format("facing {} air {}", facing, air));
      Counter t;
      const u32 entry = air ? kAirEnter : kEnter;
      t.plant(entry, {kChangeMotionState, kFirstFrame});
      t.set_field(0x2C, facing);
      // Each entry changes just one of the two velocities: the ground entry zeroes 0x84, and the
      // air entry divides 0x80 by the attribute 3.0, turning 1.0 into the rounded single 1/3.
      t.set_field(0x80, 1.0f);
      t.set_field(0x84, 9.0f);
      for (u32 off = 0x2200; off <= 0x220C; off += 4) t.set_word(off, 0x80 + off);
      t.run(entry);
      const auto cms = t.state_changes().at(0);
      EXPECT_EQ(cms.state, air ? 451u : 449u);
      EXPECT_EQ(cms.flags, 0u);
      EXPECT_EQ(cms.frame, 0.0);
      EXPECT_EQ(cms.rate, 1.0);
      EXPECT_EQ(cms.blend, 0.0);
      EXPECT_EQ(cms.partner, 0u);
      EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
      std::vector<std::string> expected = {air ? store(0x80, bits(1.0f / 3.0f)) : store(0x84, 0)};
      // The four script words are cleared from the highest offset down, and the spawn callback
      // goes in last, after the state change has returned.
      expected = joined(expected, {store(0x220C, 0), store(0x2208, 0), store(0x2204, 0), store(0x2200, 0),
                                   store(kDirection, direction), store(0x21BC, kFungleSpawn)});
      EXPECT_EQ(t.fighter_stores(), expected);
    }
  }
}

TEST_F(Counter, FungleSpawnsOncePerUseWithTheHooksOnlyForALiveItem) {
  // The second pass lets the spawn return null.
  for (const u32 item : {kFungle, 0u}) {
    Counter t;
    t.plant(kFungleSpawn, {kJointPoint, kSpawnFungle});
    t.answer(kSpawnFungle, item);
    t.run(kFungleSpawn);
    const auto point = t.f.calls_to(kJointPoint).at(0);
    // The joint's position goes into a local of the routine's own stack frame, 8 bytes above the
    // stack pointer recorded at the call. The spawn below must receive that same address.
    EXPECT_EQ(ints(point, 3), (std::vector<u32>{kPart44Joint, 0, point.sp + 8}));
    const auto spawn = t.f.calls_to(kSpawnFungle).at(0);
    EXPECT_EQ(ints(spawn, 4), (std::vector<u32>{kGObj, point.sp + 8, 44, 134}));
    EXPECT_EQ(spawn.farg(1), -1.0);
    // The spawned mark and the returned item are stored even when the item is null, so a failed
    // spawn still uses up the attempt and is not repeated.
    std::vector<std::string> expected = {store(0x2208, 1), store(kItem, item)};
    if (item) expected = joined(expected, kHookStores);
    expected = joined(expected, joined({store(0x21BC, 0)}, kPauseStores));
    EXPECT_EQ(t.fighter_stores(), expected);
  }
  Counter spawned;
  spawned.plant(kFungleSpawn, {kJointPoint, kSpawnFungle});
  // Only the sign bit is set, so a test for a positive value or for exactly 1 would wrongly spawn
  // again. The early exit also leaves the callback word at 0x21BC as it was.
  spawned.set_word(0x2208, 0x80000000);
  spawned.run(kFungleSpawn);
  EXPECT_TRUE(spawned.order().empty());
  EXPECT_TRUE(spawned.fighter_stores().empty());
}

TEST_F(Counter, WindowOpensOnceAndCloses) {
  for (const u32 air : {0u, 1u}) {
    // Only 0 and 1 have an effect: 0 takes the flag byte from 0x81 to 0x01, 1 opens the window,
    // and 2 or 0xFFFFFFFF stores nothing.
    for (const u32 window : {0u, 1u, 2u, 0xFFFFFFFFu}) {
      for (const u32 frames_left : {0u, 7u}) {
        SCOPED_TRACE(fmt::format("air {} window {:08X} frames {}", air, window, frames_left));
        Counter t;
        const u32 anim = air ? kAirAnim : kAnim;
        t.plant(anim, {kArea, kFramesLeft, air ? kFall : kIdle});
        t.answer(kFramesLeft, frames_left);
        t.set_word(0x2204, window);
        t.f.set_u8(kFighter + 0x221B, 0x81);
        t.run(anim);
        std::vector<std::string> expected;
        std::vector<u32> order;
        if (window == 0) expected = {store_byte(0x221B, 0x01)};
        // Storing 2 is what makes the opening happen once, since the next frame no longer sees 1.
        // Bit 0x10 is added to the byte, 0x81 giving 0x91, and the attribute -6.5 fills two words.
        if (window == 1) {
          order.push_back(kArea);
          expected = {store(0x2204, 2), store_byte(0x221B, 0x91), store(0x19B4, bits(-6.5f)),
                      store(0x19B8, bits(-6.5f))};
          EXPECT_EQ(ints(t.f.calls_to(kArea).at(0), 3), (std::vector<u32>{kGObj, kAttrs + 0x3EC, kCaught}));
        }
        // The window is handled before the end of the animation is tested, so a window word of 0
        // or 1 still takes effect on the last frame.
        order.push_back(kFramesLeft);
        if (frames_left == 0) order.push_back(air ? kFall : kIdle);
        EXPECT_EQ(t.order(), order);
        EXPECT_EQ(t.fighter_stores(), expected);
      }
    }
  }
}

TEST_F(Counter, GroundPhysicsKeepsTheAreaStepAfterTheMove) {
  // The hit state's ground physics makes the move alone, without the area step.
  for (const auto& [phys, calls] : {std::pair{kPhys, std::vector<u32>{kGroundMove, kAreaOff}},
                                    std::pair{kHitPhys, std::vector<u32>{kGroundMove}}}) {
    Counter t;
    t.plant(phys, calls);
    t.run(phys);
    EXPECT_EQ(t.order(), calls);
    // Both callees take the object, not the fighter record behind it.
    for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
  }
  // No call sites are planted, and the whole log must stay empty, not just the fighter's stores.
  for (const u32 iasa : kEmptyIasas) {
    Counter t;
    t.run(iasa);
    EXPECT_TRUE(t.log.empty());
  }
}

TEST_F(Counter, AirBoostComesOncePerAirbornePeriod) {
  // The expected outcome per pair of trigger and used words. own_fall tells whether the fall uses
  // the counter's attributes or the basic routine.
  struct Case {
    u32 trigger, used;
    bool boost;
    f32 velocity_after;
    bool own_fall;
  };
  // A trigger of 1 is consumed by storing 2, and the fall is then chosen from the new value, so
  // the boost frame already uses the counter's own fall. When the boost is already used, the
  // trigger is still consumed but the vertical velocity becomes 0 instead of 2.75. Without a boost
  // the starting 9.0 survives.
  const Case cases[] = {
      {1, 0, true, 2.75f, true},          // the boost
      {1, 0x80000000, true, 0.0f, true},  // a second counter before landing
      {0, 0, false, 9.0f, false},         // before the trigger: the normal fall
      {2, 0, false, 9.0f, true},          // after it: the counter's own fall
      {0x80000000, 1, false, 9.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("trigger {:08X} used {:08X}", c.trigger, c.used));
    Counter t;
    t.plant(kAirPhys, {kFallStep, kFallBasic, kDeaccel, kAreaOff});
    t.set_word(0x2200, c.trigger);
    t.set_word(kBoostUsed, c.used);
    t.set_field(0x84, 9.0f);
    t.run(kAirPhys);
    EXPECT_EQ(t.field(0x84), c.velocity_after);
    std::vector<std::string> expected;
    if (c.boost) {
      expected.push_back(store(0x2200, 2));
      // Written only on the first boost; a nonzero mark is left with its old value.
      if (!c.used) expected.push_back(store(kBoostUsed, 1));
      expected.push_back(store(0x84, bits(c.velocity_after)));
    }
    EXPECT_EQ(t.fighter_stores(), expected);
    const u32 fall = c.own_fall ? kFallStep : kFallBasic;
    EXPECT_EQ(t.order(), (std::vector<u32>{fall, kDeaccel, kAreaOff}));
    const auto fall_call = t.f.calls_to(fall).at(0);
    // The fall and the deceleration work on the fighter record, while the area step at the end
    // takes the object.
    EXPECT_EQ(fall_call.arg(3), kFighter);
    if (c.own_fall) {
      EXPECT_EQ(fall_call.farg(1), 0.125);
      EXPECT_EQ(fall_call.farg(2), 1.875);
    }
    const auto deaccel = t.f.calls_to(kDeaccel).at(0);
    EXPECT_EQ(deaccel.arg(3), kFighter);
    EXPECT_EQ(deaccel.farg(1), 0.375);
    EXPECT_EQ(t.f.calls_to(kAreaOff).at(0).arg(3), kGObj);
  }
  // In the hit state a trigger of 1 is ignored: no boost, no stores and no area step, though the
  // fall and deceleration attributes are the same.
  Counter hit;
  hit.plant(kAirHitPhys, {kFallStep, kDeaccel});
  hit.set_word(0x2200, 1);
  hit.run(kAirHitPhys);
  EXPECT_EQ(hit.order(), (std::vector<u32>{kFallStep, kDeaccel}));
  EXPECT_EQ(hit.f.calls_to(kFallStep)[0].farg(1), 0.125);
  EXPECT_EQ(hit.f.calls_to(kFallStep)[0].farg(2), 1.875);
  EXPECT_EQ(hit.f.calls_to(kDeaccel)[0].farg(1), 0.375);
  EXPECT_TRUE(hit.fighter_stores().empty());
}

TEST_F(Counter, CounterSwitchesKeepTheFrameAndReRegisterAnOpenWindow) {
  struct Case {
    u32 coll, step, answer;
    bool to_air;
  };
  // A ground step answering 0 sends the fighter into the air, and an air step answering nonzero
  // lands it. The answer 0x80000000 checks that any nonzero word counts as landing.
  for (const Case& c : {Case{kColl, kGroundStep, 0, true}, Case{kAirColl, kAirStep, 0x80000000, false}}) {
    for (const u32 window : {2u, 1u, 0u}) {
      for (const u32 item : {kFungle, 0u}) {
        for (const u32 trigger : {1u, 3u}) {
          SCOPED_TRACE(fmt::format("to air {} window {} item {:08X} trigger {}", c.to_air, window, item, trigger));
          Counter t;
          const u32 change = c.to_air ? kToAirSwitch : kToGroundSwitch;
          t.plant(c.coll, {c.step, change}, {change});
          t.answer(c.step, c.answer);
          t.plant(change, {c.to_air ? kToAir : kToGround, kChangeMotionState, kArea});
          t.set_word(0x2200, trigger);
          t.set_word(0x2204, window);
          t.set_word(kItem, item);
          // Any nonzero mark will do. Landing must clear it to allow the next boost, and leaving
          // the ground must not touch it.
          t.set_word(kBoostUsed, 5);
          t.f.set_u8(kFighter + 0x221B, 0x01);
          // Opening the window stores this word, but re-registering must not, and the expected
          // list has no entry for it.
          t.set_word(0x19B4, 0x11);
          t.run(c.coll);
          EXPECT_EQ(t.f.calls_to(c.step).at(0).arg(3), kGObj);
          EXPECT_EQ(t.f.calls_to(c.to_air ? kToAir : kToGround).at(0).arg(3), kFighter);
          const auto cms = t.state_changes().at(0);
          EXPECT_EQ(cms.state, c.to_air ? 451u : 449u);
          EXPECT_EQ(cms.flags, 0x0C4C508Cu);
          // The new state resumes at the fighter's current frame of 31.25, so crossing between
          // ground and air does not restart the counter.
          EXPECT_EQ(cms.frame, 31.25);
          EXPECT_EQ(cms.rate, 1.0);
          EXPECT_EQ(cms.blend, 0.0);
          EXPECT_EQ(cms.partner, 0u);
          std::vector<std::string> expected;
          if (!c.to_air) expected.push_back(store(kBoostUsed, 0));
          // A pending trigger of 1 becomes 2 on the way into the air. Left at 1, it would make the
          // air physics apply the boost on the next pass. A trigger of 3 is left alone.
          if (c.to_air && trigger == 1) expected.push_back(store(0x2200, 2));
          if (item) expected = joined(expected, kHookStores);
          // The spawn callback is installed again on both switches. The mark at 0x2208 is not
          // cleared here, and it is what stops a second fungle.
          expected = joined(expected, joined({store(0x21BC, kFungleSpawn)}, kPauseStores));
          // Only an open window is registered again, adding bit 0x10 to 0x01. With 1 the opening
          // is still left to the animation, and with 0 there is nothing to restore.
          if (window == 2) {
            expected.push_back(store_byte(0x221B, 0x11));
            EXPECT_EQ(ints(t.f.calls_to(kArea).at(0), 3), (std::vector<u32>{kGObj, kAttrs + 0x3EC, kCaught}));
          } else {
            EXPECT_TRUE(t.f.calls_to(kArea).empty());
          }
          EXPECT_EQ(t.fighter_stores(), expected);
        }
      }
    }
  }
  // The opposite answers keep the current state: no switch is planted, and nothing may be stored.
  for (const auto& [coll, step, answer] :
       {std::tuple{kColl, kGroundStep, 1u}, std::tuple{kAirColl, kAirStep, 0u}, std::tuple{kHitColl, kGroundStep, 1u},
        std::tuple{kAirHitColl, kAirStep, 0u}}) {
    Counter t;
    t.plant(coll, {step});
    t.answer(step, answer);
    t.run(coll);
    EXPECT_EQ(t.order(), (std::vector<u32>{step}));
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST_F(Counter, CatchEntersTheHitStateAtFrameNineAndReadsTheItemAgain) {
  struct Case {
    u32 airborne, item;
    bool item_goes;  // the item's own catch ends the item
    f32 direction;
    u32 direction_word;
  };
  // The direction is converted from 0x19AC here, not from the facing at 0x2C. It truncates the
  // same way, -0.5 to 0 and NaN to 0x80000000.
  for (const Case& c : {Case{0, kFungle, false, 1.0f, 1}, Case{0x80000000, kFungle, false, -1.0f, 0xFFFFFFFF},
                        Case{1, kFungle, true, -0.5f, 0}, Case{0, 0, false, kNaN, 0x80000000}}) {
    SCOPED_TRACE(fmt::format("air {:08X} item {:08X} goes {}", c.airborne, c.item, c.item_goes));
    Counter t;
    t.plant(kCaught, {kChangeMotionState, kFirstFrame, kFungleCaught});
    // Clears the item word while the call is in progress. A port that tests a copy loaded before
    // the call would install hooks for an item that has ended.
    if (c.item_goes) t.stand_in(kFungleCaught, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + kItem, 0); });
    t.set_word(0xE0, c.airborne);
    t.set_word(kItem, c.item);
    t.set_field(0x19AC, c.direction);
    t.set_word(0x21BC, 0x1234);
    // Unlike an entry, the catch must leave these four words and the callback at 0x21BC alone; the
    // expected stores list none of them.
    for (u32 off = 0x2200; off <= 0x220C; off += 4) t.set_word(off, 7);
    t.run(kCaught);
    const auto cms = t.state_changes().at(0);
    EXPECT_EQ(cms.state, c.airborne ? 452u : 450u);
    EXPECT_EQ(cms.flags, 0u);
    EXPECT_EQ(cms.frame, 9.0);
    EXPECT_EQ(cms.rate, 1.0);
    EXPECT_EQ(cms.blend, 0.0);
    std::vector<u32> order = {kChangeMotionState, kFirstFrame};
    if (c.item) order.push_back(kFungleCaught);
    EXPECT_EQ(t.order(), order);
    if (c.item) {
      EXPECT_EQ(t.f.calls_to(kFungleCaught)[0].arg(3), c.item);
    }
    std::vector<std::string> expected = {store(kDirection, c.direction_word)};
    if (c.item && !c.item_goes) expected = joined(expected, kHookStores);
    expected = joined(expected, kPauseStores);
    // The stand-in's store of the item word is not the port's.
    std::vector<std::string> stores = t.fighter_stores();
    std::erase(stores, store(kItem, 0));
    EXPECT_EQ(stores, expected);
  }
}

TEST_F(Counter, HitAnimationsInstallTheSporeAndEnd) {
  for (const u32 air : {0u, 1u}) {
    // Any nonzero word triggers the spore, the sign bit alone included. The word is cleared as the
    // callback is installed, so one request gives one spore.
    for (const u32 trigger : {0u, 1u, 0x80000000u}) {
      Counter t;
      const u32 anim = air ? kAirHitAnim : kHitAnim;
      t.plant(anim, {kFramesLeft, air ? kFall : kIdle});
      t.set_word(0x220C, trigger);
      t.run(anim);
      EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, air ? kFall : kIdle}));
      EXPECT_EQ(t.fighter_stores(), trigger ? std::vector<std::string>({store(0x220C, 0), store(0x21BC, kSporeSpawn)})
                                            : std::vector<std::string>{});
    }
  }
}

TEST_F(Counter, SporeRisesTwoAndAHalfAboveThePart) {
  // Exercises single-precision rounding: 1.0e-8 vanishes into 2.5, -2.5 cancels to 0, and 16777216
  // gives 16777218, because singles are 2 apart there.
  for (const f32 y : {1.0e-8f, -2.5f, 16777216.0f}) {
    Counter t;
    t.plant(kSporeSpawn, {kJointPoint, kSpawnSpore});
    // Writes the position through r5, the pointer argument. The depth of -3 must not survive: the
    // spore is expected at depth 0.
    t.stand_in(kJointPoint, [y](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[5], bits(4.0f));
      rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(y));
      rt::write32(cpu, cpu.regs.gpr[5] + 8, bits(-3.0f));
    });
    t.set_word(0x21BC, kSporeSpawn);
    t.run(kSporeSpawn);
    const auto point = t.f.calls_to(kJointPoint).at(0);
    const u32 p = point.sp + 0x14;
    EXPECT_EQ(ints(point, 3), (std::vector<u32>{kPart44Joint, 0, p}));
    const auto spawn = t.f.calls_to(kSpawnSpore).at(0);
    EXPECT_EQ(ints(spawn, 3), (std::vector<u32>{kGObj, p, 135}));
    EXPECT_EQ(spawn.farg(1), -1.0);
    EXPECT_EQ(t.single(p), 4.0f);
    EXPECT_EQ(t.single(p + 4), y + 2.5f);
    EXPECT_EQ(t.single(p + 8), 0.0f);
    // The callback removes itself, so it does not spawn another spore on the next call.
    EXPECT_EQ(t.word(0x21BC), 0u);
  }
}

TEST_F(Counter, HitSwitchesStoreTheHitWords) {
  for (const auto& [change, to_air] : {std::pair{kHitToAir, true}, std::pair{kHitToGround, false}}) {
    for (const u32 item : {kFungle, 0u}) {
      Counter t;
      // The helper for the hit words runs as ported code, so its stores appear in the list below.
      t.plant(change, {to_air ? kToAir : kToGround, kChangeMotionState, kHitWords}, {kHitWords});
      t.set_word(kItem, item);
      t.set_word(kBoostUsed, 1);
      t.set_word(0x2204, 2);  // an open window is not registered again here
      t.run(change);
      EXPECT_EQ(t.f.calls_to(to_air ? kToAir : kToGround).at(0).arg(3), kFighter);
      const auto cms = t.state_changes().at(0);
      EXPECT_EQ(cms.state, to_air ? 452u : 450u);
      EXPECT_EQ(cms.flags, 0x0C4C508Cu);
      EXPECT_EQ(cms.frame, 31.25);
      EXPECT_EQ(cms.rate, 1.0);
      std::vector<std::string> expected;
      if (!to_air) expected.push_back(store(kBoostUsed, 0));
      if (item) expected = joined(expected, kHookStores);
      // Neither hit switch installs a callback at 0x21BC, in contrast to the counter's own
      // switches.
      EXPECT_EQ(t.fighter_stores(), joined(expected, kPauseStores));
    }
  }
  // Runs the path from the collision routine through the switch. The step's answer picks the
  // state: 0 on the ground leads to 452, 1 in the air to 450.
  for (const auto& [coll, step, answer, state] :
       {std::tuple{kHitColl, kGroundStep, 0u, 452u}, std::tuple{kAirHitColl, kAirStep, 1u, 450u}}) {
    Counter t;
    const u32 change = state == 452 ? kHitToAir : kHitToGround;
    t.plant(coll, {step, change}, {change});
    t.answer(step, answer);
    t.plant(change, {state == 452 ? kToAir : kToGround, kChangeMotionState, kHitWords}, {kHitWords});
    t.run(coll);
    EXPECT_EQ(t.state_changes().at(0).state, state);
  }
}

TEST_F(Counter, ItemBookkeepingPassesTheItemOnAndForgetsIt) {
  for (const u32 item : {kFungle, 0u}) {
    Counter pause;
    pause.plant(kPauseBegins, {kFunglePause});
    pause.plant(kPauseEnds, {kFungleResume});
    pause.set_word(kItem, item);
    pause.run(kPauseBegins);
    pause.run(kPauseEnds);
    EXPECT_EQ(pause.order(), item ? std::vector<u32>({kFunglePause, kFungleResume}) : std::vector<u32>{});
    // With no item this loop has nothing to visit; the empty order above is the check for that
    // case.
    for (const auto& c : pause.f.calls()) EXPECT_EQ(c.arg(3), kFungle);

    Counter remove;
    remove.plant(kRemoveItem, {kEndFungle, kPauseEnds}, {kPauseEnds});
    remove.plant(kPauseEnds, {kFungleResume});
    // Starts at a value that is not the item, so a resume that is skipped cannot pass for one that
    // saw the item.
    u32 item_at_resume = 0xDEAD;
    // Samples the item word during the resume. Removal must clear it afterwards, because the
    // pause-end routine does nothing once the word is zero.
    remove.stand_in(kFungleResume, [&](rt::Cpu& cpu) { item_at_resume = rt::read32(cpu, kFighter + kItem); });
    remove.set_word(kItem, item);
    remove.run(kRemoveItem);
    EXPECT_EQ(remove.order(), item ? std::vector<u32>({kEndFungle, kFungleResume}) : std::vector<u32>{});
    EXPECT_EQ(remove.fighter_stores(), item ? std::vector<std::string>({store(kItem, 0)}) : std::vector<std::string>{});
    if (item) {
      EXPECT_EQ(remove.f.calls_to(kEndFungle)[0].arg(3), kFungle);
      EXPECT_EQ(item_at_resume, kFungle);
    }

    // When the item is already gone, only the resume is passed on, without the call that ends it.
    // The word is cleared here even if it was zero, while removal stores nothing in that case.
    Counter gone;
    gone.plant(kItemGone, {kPauseEnds}, {kPauseEnds});
    gone.plant(kPauseEnds, {kFungleResume});
    gone.set_word(kItem, item);
    gone.run(kItemGone);
    EXPECT_EQ(gone.order(), item ? std::vector<u32>({kFungleResume}) : std::vector<u32>{});
    EXPECT_EQ(gone.fighter_stores(), (std::vector<std::string>{store(kItem, 0)}));
  }
}

TEST_F(Counter, StateQueryIsZeroExactlyInTheFourStates) {
  Counter t;
  // Covers both neighbours of the range 449 to 452 and words with the top bit set, which a signed
  // and an unsigned comparison order differently.
  for (const u32 state : {0u, 448u, 449u, 450u, 451u, 452u, 453u, 0x80000000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    t.set_word(0x10, state);
    t.run(kOutside);
    const bool inside = state >= 449 && state <= 452;
    EXPECT_EQ(t.r3(), inside ? 0u : 1u) << state;
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_counter_test

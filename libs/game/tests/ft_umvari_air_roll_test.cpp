// Umvari's rolling side special in the air: the first air roll's animation
// (the squash steps, the fused angle step, the budget with its wrap-around)
// and both air rolls' collisions: no floor, the wall hit's side by the
// facing, the floor bounce's magnitude and the choice between landing and
// bouncing, each branch's state change, speeds, stick turn and the first
// roll's tail with the quick-input factor.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_umvari_air_roll_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kFirstAnim = 0x80130428, kFirstColl = 0x80131F80, kSecondColl = 0x8013245C;
constexpr u32 kSequence = 0x8012EB48, kEnd = 0x8012F0DC;
constexpr u32 kToGround = 0x8007D7FC, kAirFloor = 0x800824A0, kSetRotX = 0x8007592C, kSetRotY = 0x80075AF0;
constexpr u32 kDirty = 0x803732E8, kAssert = 0x80388220, kAtan2 = 0x80022C30, kSpawn = 0x8005FDDC;
constexpr u32 kQuake = 0x80030E44, kRumble = 0x8007EBAC, kSound = 0x80088148;
constexpr u32 kAttrs = 0x80640000, kRoot = 0x80700000, kBox = 0x803CEDA4;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
const f64 kPi = 3.141592653589793;

// Renders a store to a fighter field as text in the form the store log is compared in, address
// first and then the value, both as eight hex digits.
std::string store(u32 offset, u32 value) { return fmt::format("{:08X}: {:08X}", kFighter + offset, value); }
// The product of two singles fits a double exactly, so this rounds once, on the way back to
// single.
f32 times(f32 a, f32 b) { return f32(f64(a) * f64(b)); }
f32 wrapped(f32 a) {
  const f64 turn = 2.0 * kPi;
  while (a < 0.0f) a = f32(f64(a) + turn);
  while (f64(a) > turn) a = f32(f64(a) - turn);
  return a;
}

// Lays out what the air rolls read: the attribute block, the root joint and the squash tables. The
// tests make a new object per case, so no case sees fields or calls left by another.
struct UmvariAirRoll : ft_state_test::FighterStateFixture {
  UmvariAirRoll() {
    f.register_unit("vantor/ft/kinds/ftUmvari/ftumvarispecials");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kRoot + 0x14, 0x40);
    set_field(0x894, 21.0f);
    // The three base scales differ so that a mix-up of axes shows in the root's words at 0x2C,
    // 0x30 and 0x34.
    set_field(0x222C, 1.5f);
    set_field(0x2230, 2.5f);
    set_field(0x2234, 3.5f);
    // Two tables of four factors lie back to back: y runs 0.6, 0.7, 0.8, 0.9 and z runs 1.3, 1.2,
    // 1.1, 1.0.
    for (u32 i = 0; i < 4; ++i) {
      f.set_f32(0x803CED84 + 4 * i, 0.6f + 0.1f * f32(i));
      f.set_f32(0x803CED94 + 4 * i, 1.3f - 0.1f * f32(i));
    }
  }
  // The test base class leaves TestBody pure virtual; this empty body lets the tests declare the
  // fixture as a local variable.
  void TestBody() override {}
  void attr(u32 offset, f32 v) { f.set_f32(kAttrs + offset, v); }
  u32 root_word(u32 offset) { return rt::read32(f.cpu(), kRoot + offset); }
};

TEST_F(UmvariAirRoll, TheFirstRollSquashesStepsItsAngleAndSpendsItsBudget) {
  // Steps 0 to 3 index the tables and move on by one, so step 0 gives y = 2.5 * 0.6 = 1.5. Steps 4
  // and 0xFFFFFFFF lie outside them: the base scales are used as they are and the step stays. The
  // x scale has no table and remains 1.5.
  struct Case {
    u32 step, step_after;
    f32 y, z;
  } const cases[] = {
      {0xFFFFFFFF, 0xFFFFFFFF, 2.5f, 3.5f},
      {0, 1, times(2.5f, 0.6f), times(3.5f, 1.3f)},
      {3, 4, times(2.5f, 0.6f + 0.1f * 3.0f), times(3.5f, 1.3f - 0.1f * 3.0f)},
      {4, 4, 2.5f, 3.5f},
  };
  // The bits are spelled out and then checked against pi / 30, so the expected angle rests on the
  // very double intended and not on how the division happens to round.
  const f64 step_of_angle = std::bit_cast<f64>(u64{0x3FBACEE9F37BEBD5});
  ASSERT_EQ(step_of_angle, kPi / 30.0);
  for (const Case& c : cases) {
    for (const f32 angle : {0.5f, 6.28f, -0.01f}) {
      SCOPED_TRACE(::testing::Message() << c.step << " " << angle);
      UmvariAirRoll t;
      t.plant(kFirstAnim, {kSequence, kAssert, kAssert, kDirty, kSetRotX, kEnd});
      t.attr(0x60, 3.3f);
      t.f.set_u32(kFighter + 0x2348, c.step);
      t.set_field(0x2354, angle);
      // Budget, counter and 0x2364 start nonzero so that the decrement and the two clears can be
      // seen.
      t.f.set_u32(kFighter + 0x2340, 50);
      t.f.set_u32(kFighter + 0x2370, 5);
      t.f.set_u32(kFighter + 0x2364, bits(1.0f));
      t.run(kFirstAnim);
      EXPECT_EQ(t.f.calls_to(kSequence).at(0).arg(3), kGObj);
      EXPECT_EQ(t.root_word(0x2C), bits(1.5f));
      EXPECT_EQ(t.root_word(0x30), bits(c.y));
      EXPECT_EQ(t.root_word(0x34), bits(c.z));
      EXPECT_EQ(t.word(0x2348), c.step_after);
      // The step is fused, so product and sum round once in double, then once to single, and only
      // then is the angle wrapped. With the rate 3.3 the advance is about 0.3456: 0.5 becomes
      // 0.8456, and 6.28 becomes 6.6256, which wraps to 0.3424.
      const f32 advanced = wrapped(f32(std::fma(step_of_angle, f64(3.3f), f64(angle))));
      EXPECT_EQ(bits(t.field(0x2354)), bits(advanced));
      const auto rot = t.f.calls_to(kSetRotX).at(0);
      EXPECT_EQ(rot.arg(3), kFighter);
      EXPECT_EQ(rot.arg(4), 3u);
      EXPECT_EQ(bits(f32(rot.farg(1))), bits(advanced));
      EXPECT_EQ(t.word(0x2340), 49u);
      EXPECT_TRUE(t.f.calls_to(kEnd).empty());
      EXPECT_TRUE(t.f.calls_to(kDirty).empty());
      const auto stores = t.fighter_stores();
      ASSERT_GE(stores.size(), 2u);
      // The two clears must be the first stores of the run, ahead of the squash step and the
      // budget.
      EXPECT_EQ(stores[0], store(0x2364, 0));
      EXPECT_EQ(stores[1], store(0x2370, 0));
    }
  }
}

TEST_F(UmvariAirRoll, TheFirstRollsBudgetEndsItInTheAir) {
  // The budget is lowered first and then tested as a signed number. 1 becomes 0 and ends the roll;
  // 0 would become -1, which is stored as 0 and ends it too. 0x80000000 wraps to 0x7FFFFFFF, which
  // is positive, so the roll goes on.
  for (const auto& [left, after, ends] : {std::tuple{1u, 0u, true}, std::tuple{0u, 0u, true}, std::tuple{2u, 1u, false},
                                          std::tuple{0x80000000u, 0x7FFFFFFFu, false}}) {
    SCOPED_TRACE(left);
    UmvariAirRoll t;
    t.plant(kFirstAnim, {kSequence, kAssert, kAssert, kDirty, kSetRotX, kEnd});
    t.f.set_u32(kFighter + 0x2348, 9);
    t.f.set_u32(kFighter + 0x2340, left);
    t.run(kFirstAnim);
    EXPECT_EQ(t.word(0x2340), after);
    ASSERT_EQ(t.f.calls_to(kEnd).size(), ends ? 1u : 0u);
    if (ends) {
      const auto end = t.f.calls_to(kEnd)[0];
      EXPECT_EQ(end.arg(3), kGObj);
      EXPECT_EQ(end.arg(4), 1u);
      EXPECT_EQ(end.arg(5), 0x00440012u);
      EXPECT_EQ(end.farg(1), 0.0);
    }
  }
}

// Sets up one of the two collision callbacks with defaults that land it on a floor: a vertical
// speed of -3.0 times 0.5 has the magnitude 1.5, below the minimum 2.0. The tests override only
// what their case needs.
struct AirRollColl : UmvariAirRoll {
  explicit AirRollColl(u32 fn) : fn(fn) {
    // The planted list follows the callback's call sites in order, and site(fn, n) counts in it
    // from zero. In the first roll, 4 is the wall's rumble and 9 the landing's; in the second, 9
    // is the landing's rotation and 10 its rumble. Adding or moving an entry shifts the numbers
    // used in the tests.
    if (fn == kFirstColl) {
      plant(fn, {kAirFloor, kAtan2, kSpawn, kQuake, kRumble, kEnd, kToGround, kChangeMotionState, kSound, kRumble,
                 kChangeMotionState, kSetRotX});
    } else {
      plant(fn, {kAirFloor, kAtan2, kSpawn, kQuake, kRumble, kEnd, kToGround, kChangeMotionState, kSound, kSetRotX,
                 kRumble, kSetRotY, kSetRotX});
    }
    attr(0xAC, 0.75f);
    attr(0xB0, 6.5f);
    attr(0xB4, 0.5f);
    attr(0xB8, 2.0f);
    attr(0x9C, 0.4f);
    attr(0xBC, 3.0f);
    attr(0x64, 1.75f);
    attr(0x68, 1.25f);
    attr(0x98, 5.0f);
    attr(0xD8, 0.2f);
    set_field(0x2C, 1.0f);
    set_field(0x80, 3.0f);
    set_field(0x84, -3.0f);
    set_field(0x2354, 1.0f);
    set_field(0x235C, 2.25f);
    // 9 lies above the threshold 5.0 at attribute 0x98, so by default the tail leaves out the
    // quick-input factor.
    f.set_u8(kFighter + 0x673, 9);
    f.set_u32(kFighter + 0x2348, 7);
  }
  u32 fn;
  bool first() const { return fn == kFirstColl; }
};

TEST_F(UmvariAirRoll, NoFloorNoWallOnlyClearsTheCounter) {
  for (const u32 fn : {kFirstColl, kSecondColl}) {
    AirRollColl t(fn);
    t.answer(kAirFloor, 0);
    t.f.set_u32(kFighter + 0x2370, 3);
    t.run(fn);
    const auto check = t.f.calls_to(kAirFloor).at(0);
    EXPECT_EQ(check.arg(3), kGObj);
    EXPECT_EQ(check.arg(4), kBox);
    // The floor check is the only call and the counter's clear the only store, so a roll in free
    // air changes nothing else.
    EXPECT_EQ(t.order(), (std::vector<u32>{kAirFloor}));
    EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{store(0x2370, 0)})) << std::hex << fn;
  }
}

// The floor answer is 1 in these cases, yet a hit leads to no state change and leaves 0x2348 at 7,
// so the wall is settled before the floor. Only a facing of exactly 1.0 looks at the right side:
// 0.99999994 and not-a-number both fall to the left, where 0x01 misses and 0xFC0 hits.
TEST_F(UmvariAirRoll, AWallOnTheFacingsSideEndsTheRollEvenOnAFloor) {
  struct Case {
    f32 facing;
    u32 contact;
    bool hit;
    u32 side;
  } const cases[] = {{1.0f, 0x20, true, 1},   {1.0f, 0x40, false, 0}, {-1.0f, 0x40, true, 0},
                     {-1.0f, 0x20, false, 0}, {kNaN, 0xFC0, true, 0}, {0.99999994f, 0x01, false, 0}};
  for (const u32 fn : {kFirstColl, kSecondColl}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << c.facing << " " << c.contact);
      AirRollColl t(fn);
      t.answer(kAirFloor, 1);
      t.set_field(0x2C, c.facing);
      t.f.set_u32(kFighter + 0x824, c.contact);
      t.run(fn);
      if (!c.hit) {
        EXPECT_TRUE(t.f.calls_to(kSpawn).empty());
        EXPECT_TRUE(t.f.calls_to(kEnd).empty());
        continue;
      }
      const auto spawn = t.f.calls_to(kSpawn).at(0);
      EXPECT_EQ(spawn.arg(3), 1030u);
      // The right and left hits each fill a record of their own in the callback's stack frame, so
      // the offset from the stack pointer tells which branch ran.
      EXPECT_EQ(spawn.arg(6), spawn.sp + (c.side ? 0x08 : 0x18));
      EXPECT_EQ(t.f.calls_to(kRumble).at(0).arg(4), 12u);
      EXPECT_EQ(t.f.calls_to(kRumble).at(0).lr, t.site(fn, 4));
      const auto end = t.f.calls_to(kEnd).at(0);
      EXPECT_EQ(end.arg(4), 1u);
      EXPECT_EQ(end.arg(5), 0x004C4092u);
      EXPECT_EQ(end.farg(1), 0.0);
      // The wall turns the horizontal speed round and scales it, 3.0 * -0.75 = -2.25, while the
      // vertical speed is replaced outright by attribute 0xB0.
      EXPECT_EQ(bits(t.field(0x80)), bits(times(3.0f, -0.75f)));
      EXPECT_EQ(t.field(0x84), 6.5f);
      EXPECT_TRUE(t.state_changes().empty());
      EXPECT_EQ(t.word(0x2348), 7u);
    }
  }
}

TEST_F(UmvariAirRoll, TheBounceIsAlwaysUpwardAndBelowTheMinimumLands) {
  // The magnitude of vy * factor is compared with 2.0, and only a smaller one lands: -4.0 * 0.5
  // gives exactly 2.0 and bounces. Not-a-number fails the comparison and so bounces as well. The
  // up column is compared for bounces only, since a landing sets the vertical speed to zero.
  struct Case {
    f32 vy, factor;
    u32 up;
    bool lands;
  } const cases[] = {
      {-3.0f, 0.5f, bits(1.5f), true},  {-5.0f, 0.5f, bits(2.5f), false},  {-4.0f, 0.5f, bits(2.0f), false},
      {3.0f, 0.5f, bits(1.5f), true},   {-3.0f, -1.0f, bits(3.0f), false}, {kNaN, 0.5f, 0, false},
      {-0.0f, 0.5f, bits(-0.0f), true},
  };
  for (const u32 fn : {kFirstColl, kSecondColl}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << c.vy << " " << c.factor);
      AirRollColl t(fn);
      t.answer(kAirFloor, 1);
      t.set_field(0x84, c.vy);
      t.attr(0xB4, c.factor);
      t.run(fn);
      // Both rolls land in state 357 but pass different flags.
      const u32 landing_flags = t.first() ? 0x00440012 : 0x0C4C509A;
      if (std::isnan(c.vy)) {
        EXPECT_TRUE(std::isnan(t.field(0x84)));
      } else if (!c.lands) {
        EXPECT_EQ(t.word(0x84), c.up);
      }
      EXPECT_EQ(t.f.calls_to(kToGround).size(), c.lands ? 1u : 0u);
      const auto changes = t.state_changes();
      if (c.lands) {
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].state, 357u);
        EXPECT_EQ(changes[0].flags, landing_flags);
        // The start frame is the 21.0 that the fixture put in field 0x894.
        EXPECT_EQ(changes[0].frame, 21.0);
        EXPECT_EQ(changes[0].rate, 0.0);
        EXPECT_EQ(changes[0].lr, t.site(fn, 7));
        EXPECT_EQ(t.field(0x84), 0.0f);
        const auto sound = t.f.calls_to(kSound).at(0);
        EXPECT_EQ(sound.arg(3), kFighter);
        EXPECT_EQ(sound.arg(4), 0x44621u);
        EXPECT_EQ(sound.arg(5), 0x7Fu);
        EXPECT_EQ(sound.arg(6), 0x40u);
        const auto rumble = t.f.calls_to(kRumble).at(0);
        EXPECT_EQ(rumble.arg(3), kFighter);
        EXPECT_EQ(rumble.arg(4), 1u);
        EXPECT_EQ(rumble.arg(5), 0u);
        EXPECT_EQ(rumble.lr, t.site(fn, t.first() ? 9 : 10));
      } else if (t.first()) {
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].state, 362u);
        EXPECT_EQ(changes[0].flags, 0x00440012u);
        EXPECT_EQ(changes[0].frame, 21.0);
        EXPECT_EQ(changes[0].rate, 0.0);
        EXPECT_EQ(changes[0].lr, t.site(fn, 10));
      } else {
        // The second roll bounces without a state change, while the first has to change to state
        // 362.
        EXPECT_TRUE(changes.empty());
      }
      // Landing and bouncing both reset the step from 7 to 0, unlike the wall hit.
      EXPECT_EQ(t.word(0x2348), 0u);
    }
  }
}

TEST_F(UmvariAirRoll, TheFirstRollsLandingTakesItsSpeedThenTheTailSetsIt) {
  struct Case {
    // The speed after the run comes from the tail and not from vx: 1.75, or 1.75 * 1.25 = 2.1875
    // when the quick-input count 4 is under 5.0. The count is unsigned, so 0x80 is 128 and gets no
    // factor. A stick of 0.4 equals the threshold and does not turn.
    f32 vx, stick;
    u8 quick;
    f32 facing_after, speed_after;
  } const cases[] = {
      {3.0f, 0.0f, 9, 1.0f, 1.75f},    {3.0f, 0.0f, 4, 1.0f, times(1.75f, 1.25f)},
      {-0.005f, 0.0f, 9, 1.0f, 1.75f}, {3.0f, -0.5f, 9, -1.0f, 1.75f},
      {3.0f, 0.4f, 0x80, 1.0f, 1.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.vx << " " << c.stick << " " << int(c.quick));
    AirRollColl t(kFirstColl);
    t.answer(kAirFloor, 1);
    t.set_field(0x80, c.vx);
    t.set_field(0x620, c.stick);
    t.f.set_u8(kFighter + 0x673, c.quick);
    t.set_field(0x88, 5.0f);
    // What the landing leaves for the ground speed before the tail.
    u32 ground_at_rumble = 0;
    // The rumble comes after the landing has stored its ground speed, so reading 0xEC from inside
    // this call catches the value at that point and not the one at the end of the run.
    t.stand_in(kRumble, [&ground_at_rumble](rt::Cpu& cpu) { ground_at_rumble = rt::read32(cpu, kFighter + 0xEC); });
    t.run(kFirstColl);
    // A speed under 0.01 is replaced by 0.01 times the facing, so -0.005 becomes +0.01 here and
    // its own sign is lost.
    const f32 landed = std::fabs(c.vx) < 0.01f ? times(0.01f, 1.0f) : c.vx;
    const bool turned = std::fabs(c.stick) > 0.4f;
    // A turn replaces the landing speed: a stick of -0.5 gives 3.0 * 0.5 * -1.0 = -1.5.
    EXPECT_EQ(ground_at_rumble, turned ? bits(times(times(3.0f, std::fabs(c.stick)), c.facing_after)) : bits(landed));
    EXPECT_EQ(t.field(0x2C), c.facing_after);
    EXPECT_EQ(bits(t.field(0x235C)), bits(c.speed_after));
    EXPECT_EQ(bits(t.field(0x80)), bits(times(c.speed_after, c.facing_after)));
    EXPECT_EQ(t.byte(0x673), 0);
    EXPECT_EQ(t.field(0x88), 0.0f);
    EXPECT_EQ(t.f.calls_to(kSetRotX).size(), 0u);
    const auto stores = t.fighter_stores();
    // Resetting the step is the last store of the run, after the tail's speeds.
    EXPECT_EQ(stores.back(), store(0x2348, 0));
  }
}

TEST_F(UmvariAirRoll, TheFirstRollsBounceGoesOnInTheSecondRoll) {
  AirRollColl t(kFirstColl);
  t.answer(kAirFloor, 1);
  t.set_field(0x84, -10.0f);
  t.set_field(0x2354, -0.25f);
  t.f.set_u8(kFighter + 0x673, 0);
  t.run(kFirstColl);
  EXPECT_EQ(t.field(0x84), 5.0f);
  // The bounce wraps the angle without advancing it, so -0.25 becomes about 6.0332 and goes to the
  // rotation call.
  EXPECT_EQ(bits(t.field(0x2354)), bits(wrapped(-0.25f)));
  EXPECT_EQ(t.f.calls_to(kSetRotX).at(0).arg(4), 3u);
  EXPECT_EQ(bits(t.field(0x235C)), bits(times(1.75f, 1.25f)));
  EXPECT_EQ(bits(t.field(0x80)), bits(times(t.field(0x235C), 1.0f)));
  const std::vector<std::string> slots = {"806121E4: 8012EC7C", "806121DC: 8012EDE8", "806121C0: 8012EFF4",
                                          "806121F8: 8013295C"};
  const auto stores = t.fighter_stores();
  ASSERT_GE(stores.size(), 6u);
  // These four words must be the third to sixth stores of the run, in this order.
  EXPECT_EQ(std::vector<std::string>(stores.begin() + 2, stores.begin() + 6), slots);
  EXPECT_TRUE(t.f.calls_to(kRumble).empty());
}

// The minimum of 0.01 applies to the magnitude, so 0.001 and -0.005 both become 0.01 while -3.0 is
// kept with its sign. The facing of -1.0 then gives the ground and air speeds the opposite sign.
TEST_F(UmvariAirRoll, TheSecondRollsLandingKeepsItsSpeedAndAdvancesTheAngle) {
  for (const auto& [speed, kept] :
       {std::pair{2.25f, 2.25f}, std::pair{0.001f, 0.01f}, std::pair{-0.005f, 0.01f}, std::pair{-3.0f, -3.0f}}) {
    SCOPED_TRACE(speed);
    AirRollColl t(kSecondColl);
    t.answer(kAirFloor, 1);
    t.set_field(0x235C, speed);
    t.set_field(0x2C, -1.0f);
    t.set_field(0x2354, 6.2f);
    t.run(kSecondColl);
    EXPECT_EQ(bits(t.field(0x235C)), bits(kept));
    const f32 ground = times(kept, -1.0f);
    EXPECT_EQ(bits(t.field(0xEC)), bits(ground));
    EXPECT_EQ(bits(t.field(0x80)), bits(ground));
    const f64 step = 2.0 * kPi / 25.0;
    // The angle advances by the magnitude of the speed, so a negative one does not roll it back.
    // For 2.25 the step is 2 * pi / 25 * 0.45, about 0.1131: 6.2 becomes 6.3131 and wraps to
    // 0.0299.
    const f32 angle = wrapped(f32(std::fma(step, f64(times(0.2f, std::fabs(kept))), f64(6.2f))));
    EXPECT_EQ(bits(t.field(0x2354)), bits(angle));
    const auto rot = t.f.calls_to(kSetRotX).at(0);
    EXPECT_EQ(rot.lr, t.site(kSecondColl, 9));
    EXPECT_EQ(bits(f32(rot.farg(1))), bits(angle));
    EXPECT_EQ(t.f.calls_to(kRumble).at(0).arg(4), 1u);
    EXPECT_EQ(t.word(0x2348), 0u);
    EXPECT_EQ(t.field(0x84), 0.0f);
  }
}

TEST_F(UmvariAirRoll, TheSecondRollsBounceTurnsWithTheStick) {
  // The stick's magnitude must be above 0.4; the threshold itself and not-a-number leave facing
  // and speed alone. 0.6 counts as a turn although the facing is already 1.0, so the speed still
  // becomes 1.8 and the model is rotated again.
  for (const auto& [stick, turns] :
       {std::pair{-0.6f, true}, std::pair{0.6f, true}, std::pair{0.4f, false}, std::pair{kNaN, false}}) {
    SCOPED_TRACE(stick);
    AirRollColl t(kSecondColl);
    t.answer(kAirFloor, 1);
    t.set_field(0x84, -10.0f);
    t.set_field(0x620, stick);
    t.set_field(0x2354, 8.0f);
    t.run(kSecondColl);
    EXPECT_TRUE(t.state_changes().empty());
    ASSERT_EQ(t.f.calls_to(kSetRotY).size(), turns ? 1u : 0u);
    const f32 facing = turns ? (stick > 0.0f ? 1.0f : -1.0f) : 1.0f;
    EXPECT_EQ(t.field(0x2C), facing);
    if (turns) {
      const f32 speed = times(3.0f, std::fabs(stick));
      EXPECT_EQ(bits(t.field(0x235C)), bits(speed));
      EXPECT_EQ(bits(t.field(0xEC)), bits(times(speed, facing)));
      EXPECT_EQ(bits(t.field(0x80)), bits(times(speed, facing)));
      const auto turn = t.f.calls_to(kSetRotY)[0];
      EXPECT_EQ(turn.arg(3), kFighter);
      EXPECT_EQ(turn.arg(4), 0u);
      // The model's heading is a quarter turn signed by the facing, worked out in double and
      // rounded once.
      EXPECT_EQ(bits(f32(turn.farg(1))), bits(f32(kPi / 2.0 * f64(facing))));
    } else {
      EXPECT_EQ(t.field(0x80), 3.0f);
    }
    const auto rot = t.f.calls_to(kSetRotX).at(0);
    EXPECT_EQ(rot.lr, t.site(kSecondColl, 12));
    EXPECT_EQ(bits(f32(rot.farg(1))), bits(wrapped(8.0f)));
    EXPECT_TRUE(t.f.calls_to(kRumble).empty());
    EXPECT_EQ(t.word(0x2348), 0u);
  }
}

}  // namespace
}  // namespace korv::game::ft_umvari_air_roll_test

// The ground-motion helpers of the fighter common unit on the port fixture:
// the four ground-acceleration rules, the clamp, the move along the floor and
// the knockback decay, each as a table of velocities, with the signed zeros
// and NaNs that decide their branches.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

// Calls each ground-motion function on a PortFixture and compares the stores it makes, in order,
// with a list written by hand. Inputs go into a Fighter record, the common data and the
// floating-point registers; the result is read from the store log or, for the Padrow functions,
// from f1. Because whole lists are compared in most tests, an extra, missing or reordered write
// fails as surely as a wrong value. Guest functions that the code calls are replaced by stubs,
// whose recorded arguments and return addresses are checked too.
constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
constexpr u32 ftCommon_CalcGroundAccel_DashRun = 0x8007C98C;
constexpr u32 ftCommon_CalcGroundAccel_AccelToVel = 0x8007CA80;
constexpr u32 ftCommon_CalcGroundAccel_AccelToLStickX = 0x8007CADC;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement_NoFriction = 0x8007CC1C;
constexpr u32 ftCommon_ClampGroundVel = 0x8007CC78;
constexpr u32 ftCommon_ApplyGroundedKnockbackFriction = 0x8007CCA0;
constexpr u32 ftCommon_SetGroundedKnockbackIfLanded = 0x8007CCE8;
constexpr u32 ftCommon_PadrowKnockbackDeaccel = 0x8007CD6C;
constexpr u32 ftCommon_PadrowGetKnockbackDeaccelX = 0x8007CDA4;
constexpr u32 ftCommon_PadrowGetKnockbackDeaccelY = 0x8007CDF8;
constexpr u32 ftCommon_ApplyShieldKnockbackFriction = 0x8007CE4C;
constexpr u32 ft_GetGroundFrictionMultiplier = 0x80084A40;
constexpr u32 kAssert = 0x80388220;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kCommonData = 0x80520000;
constexpr u32 kSpecialAttributes = 0x80530000;

constexpr u32 kNegZero = 0x80000000;
constexpr u32 kNaN = 0x7FC00000;

f32 val(u32 b) { return std::bit_cast<f32>(b); }

// Each test gets a fresh fixture with the unit registered and the pointers between the records in
// place. Functions that take the object reach the Fighter through +0x2C; the others receive the
// record itself in r3, so each test has to load the right one.
class Sub26GroundMotion : public ::testing::Test {
 protected:
  Sub26GroundMotion() {
    f.register_unit("vantor/ft/ftcommon");
    f.set_u32(0x804D6554, kCommonData);  // p_ftCommonData
    f.set_u32(kGObj + 0x2C, kFighter);
    // A pattern that no table expects, so an acceleration word left alone cannot pass for a
    // result.
    f.set_u32(kFighter + 0xE4, 0x5A5A5A5A);
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  void set_f(u32 n, f32 x) {
    f.cpu().regs.fpr[n].ps0 = f64(x);
    f.cpu().regs.fpr[n].ps1 = f64(x);
  }
  testing::PortFixture f;
};

struct AccelCase {
  const char* what;
  // Held as bits so that a row can carry a NaN unchanged; the float arguments below need no such
  // care in these tables.
  u32 v;       // ground velocity
  f32 f1, f2, f3;
  u32 expected;  // +0xE4
};

// With |v| below |d| the result is -v, so that v plus the acceleration is exactly zero: 0.5 gives
// -0.5. Otherwise a positive v gets -d and the rest get +d. This is why 3.0 with d -1.0 speeds up
// by 1.0, and why a NaN, which fails both comparisons, ends with d.
TEST_F(Sub26GroundMotion, DeaccelStopsOrBrakesAgainstTheVelocity) {
  const AccelCase cases[] = {
      {"standing still gives -0.0", bits(0.0f), 1.0f, 0, 0, kNegZero},
      {"|v| equal to d brakes by d", bits(2.0f), 2.0f, 0, 0, bits(-2.0f)},
      {"negative v brakes by +d", bits(-2.0f), 2.0f, 0, 0, bits(2.0f)},
      {"smaller speed stops exactly", bits(0.5f), 1.0f, 0, 0, bits(-0.5f)},
      {"|d| compares, not d", bits(-0.5f), -1.0f, 0, 0, bits(0.5f)},
      {"negative d on a positive v", bits(3.0f), -1.0f, 0, 0, bits(1.0f)},
      {"NaN velocity takes d", kNaN, 1.0f, 0, 0, bits(1.0f)},
  };
  for (const AccelCase& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0xEC, c.v);
    f.cpu().regs.gpr[3] = kFighter;
    set_f(1, c.f1);
    const auto log = f.call(ftCommon_CalcGroundAccel_Deaccel);
    // The list has one entry, so the velocity at +0xEC must stay untouched; the function leaves
    // just an acceleration behind.
    EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{store(kFighter + 0xE4, c.expected)});
  }
}

// The rate applies until it would pass the target. Beyond the target the fighter brakes by d, but
// not past the target: 1.1 - 0.25 = 0.85 lies under 1.0, so the result is 1.0 - 1.1. Above the cap
// the speed drops to the cap at once, as 5.0 with cap 3.0 gives -2.0. The mirror rows repeat this
// with the signs turned.
TEST_F(Sub26GroundMotion, DashRunFollowsTheTargetAndTheCap) {
  struct Case {
    const char* what;
    f32 v, a;
    // The target is a word because its zero sign and NaN choose branches; val turns it back into a
    // float for the register.
    u32 t;
    f32 d, cap;
    u32 expected;
  };
  const Case cases[] = {
      {"target -0.0 only brakes", 2.0f, 0.5f, kNegZero, 0.5f, 10.0f, bits(-0.5f)},
      {"target +0.0 stops a slow fighter", 0.25f, 0.5f, 0, 0.5f, 10.0f, bits(-0.25f)},
      {"NaN target accelerates", 1.0f, 0.5f, kNaN, 0.25f, 10.0f, bits(0.5f)},
      {"from rest the target logic runs", 0.0f, 0.5f, bits(1.0f), 0.25f, 10.0f, bits(0.5f)},
      {"pushing against the motion", -1.0f, 0.5f, bits(2.0f), 0.25f, 10.0f, bits(0.5f)},
      {"above target and cap falls to the cap", 5.0f, 0.5f, bits(1.0f), 0.25f, 3.0f, bits(-2.0f)},
      {"above target under the cap brakes by d", 5.0f, 0.5f, bits(1.0f), 0.25f, 10.0f, bits(-0.25f)},
      {"braking would undershoot: lands on t", 1.1f, 0.5f, bits(1.0f), 0.25f, 10.0f, bits(1.0f - 1.1f)},
      {"mirror: below -cap rises to -cap", -5.0f, -0.5f, bits(-1.0f), 0.25f, 3.0f, bits(2.0f)},
      {"mirror: lands on t", -1.1f, -0.5f, bits(-1.0f), 0.25f, 10.0f, bits(-1.0f + 1.1f)},
      {"mirror: still short of t", -0.5f, -0.25f, bits(-1.0f), 0.25f, 10.0f, bits(-0.25f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_f32(kFighter + 0xEC, c.v);
    // The cap is read from the Fighter record, unlike the rate, target and braking step, which
    // arrive in f1 to f3.
    f.set_f32(kFighter + 0x144, c.cap);
    f.cpu().regs.gpr[3] = kFighter;
    set_f(1, c.a);
    set_f(2, val(c.t));
    set_f(3, c.d);
    const auto log = f.call(ftCommon_CalcGroundAccel_DashRun);
    EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{store(kFighter + 0xE4, c.expected)});
  }
}

// Here the rate is shortened when v plus the rate would pass the target: 1.5 + 1.0 = 2.5 is beyond
// 2.0, so 0.5 is stored. 0.5 + 1.0 = 1.5 falls short and keeps the full 1.0. A zero target ignores
// the rate and stores -v.
TEST_F(Sub26GroundMotion, AccelToVelLandsExactlyOnTheTarget) {
  const AccelCase cases[] = {
      {"target 0 stops in one frame", bits(3.0f), 1.0f, 0.0f, 0, bits(-3.0f)},
      {"pushing against the motion", bits(-1.0f), 1.0f, 2.0f, 0, bits(1.0f)},
      {"would pass t: shortened", bits(1.5f), 1.0f, 2.0f, 0, bits(0.5f)},
      {"stays below t", bits(0.5f), 1.0f, 2.0f, 0, bits(1.0f)},
      {"mirror: would pass t", bits(-1.5f), -1.0f, -2.0f, 0, bits(-0.5f)},
      {"mirror: stays above t", bits(-0.5f), -1.0f, -2.0f, 0, bits(-1.0f)},
  };
  for (const AccelCase& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0xEC, c.v);
    f.cpu().regs.gpr[3] = kFighter;
    set_f(1, c.f1);
    set_f(2, c.f2);
    const auto log = f.call(ftCommon_CalcGroundAccel_AccelToVel);
    EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{store(kFighter + 0xE4, c.expected)});
  }
}

// Outside the dead zone the stick scales both the rate and the target. A stick of -0.75 gives a
// rate of -1.5 and a target of -3.0; from -2.5 that would reach -4.0, so the step shrinks to -0.5.
// Inside the zone, with a NaN stick or with a zero target, the result is -v.
TEST_F(Sub26GroundMotion, AccelToLStickXScalesByTheStickOutsideTheDeadZone) {
  struct Case {
    const char* what;
    u32 stick;
    f32 z, ka, kt, v;
    u32 expected;
  };
  const Case cases[] = {
      {"|s| equal to the dead zone uses the stick", bits(0.5f), 0.5f, 2.0f, 4.0f, 1.0f, bits(1.0f)},
      {"inside the dead zone stops", bits(0.25f), 0.5f, 2.0f, 4.0f, 1.0f, bits(-1.0f)},
      {"pushed left, shortened to the target", bits(-0.75f), 0.5f, 2.0f, 4.0f, -2.5f, bits(-0.5f)},
      {"a zero target product stops", bits(0.5f), 0.5f, 2.0f, 0.0f, 1.0f, bits(-1.0f)},
      {"NaN stick stops", kNaN, 0.5f, 2.0f, 4.0f, 1.0f, bits(-1.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x620, c.stick);
    f.set_f32(kFighter + 0xEC, c.v);
    f.cpu().regs.gpr[3] = kFighter;
    set_f(1, c.z);
    set_f(2, c.ka);
    set_f(3, c.kt);
    const auto log = f.call(ftCommon_CalcGroundAccel_AccelToLStickX);
    EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{store(kFighter + 0xE4, c.expected)});
  }
}

// The clamp writes the velocity at +0xEC itself, and just when it changes it. A speed inside the
// limit and a NaN, which fails both comparisons, must leave an empty store list.
TEST_F(Sub26GroundMotion, ClampGroundVelStoresOnlyALimit) {
  struct Case {
    const char* what;
    u32 v;
    f32 m;
    std::vector<std::string> stores;
  };
  const Case cases[] = {
      {"above the limit", bits(5.0f), 3.0f, {store(kFighter + 0xEC, bits(3.0f))}},
      {"below minus the limit", bits(-5.0f), 3.0f, {store(kFighter + 0xEC, bits(-3.0f))}},
      {"inside", bits(2.0f), 3.0f, {}},
      {"NaN velocity unchanged", kNaN, 3.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0xEC, c.v);
    f.cpu().regs.gpr[3] = kFighter;
    set_f(1, c.m);
    EXPECT_EQ(testing::store_texts(f.call(ftCommon_ClampGroundVel)), c.stores);
  }
}

TEST_F(Sub26GroundMotion, SelfMovementFollowsTheFloorInItsOrder) {
  f.set_f32(kFighter + 0xE4, 2.0f);
  f.set_f32(kFighter + 0xEC, 5.0f);
  // 0.6 and 0.8 form a unit vector, and the movement runs along (0.8, -0.6), at right angles to
  // it. The acceleration of 2.0 becomes (1.6, -1.2) and the velocity of 5.0 becomes (4.0, -3.0),
  // each followed by a zero third component.
  f.set_f32(kFighter + 0x844, 0.6f);
  f.set_f32(kFighter + 0x848, 0.8f);
  const std::vector<std::string> vectors = {
      store(kFighter + 0x74, bits(0.8f * 2.0f)), store(kFighter + 0x78, bits(-0.6f * 2.0f)),
      store(kFighter + 0x7C, 0),                 store(kFighter + 0x80, bits(0.8f * 5.0f)),
      store(kFighter + 0x84, bits(-0.6f * 5.0f)), store(kFighter + 0x88, 0)};
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_EQ(testing::store_texts(f.call(ftCommon_SetSelfMovementFromGroundedMovement_NoFriction)), vectors);
  EXPECT_TRUE(f.calls().empty());

  // With friction: a multiplier of exactly 1.0 leaves +0xE4 alone, 0.5 halves it first.
  engine_smoke::plant_bl_calls(f, ftCommon_SetSelfMovementFromGroundedMovement, {ft_GetGroundFrictionMultiplier});
  f64 friction = 1.0;
  // The lambda captures friction by reference, so assigning 0.5 further down changes the stub's
  // next answer without planting it again.
  f.stub(ft_GetGroundFrictionMultiplier, [&](rt::Cpu& cpu) { cpu.regs.fpr[1] = {friction, friction}; });
  f.cpu().regs.gpr[3] = kGObj;
  const auto kept = testing::store_texts(f.call(ftCommon_SetSelfMovementFromGroundedMovement));
  // The tail of the log is compared, as the function that makes a call may store other words
  // first. The loop after it searches the whole log for a write to the acceleration.
  EXPECT_EQ(std::vector<std::string>(kept.end() - 6, kept.end()), vectors);
  for (const std::string& s : kept) EXPECT_EQ(s.find(fmt::format("{:08X}:", kFighter + 0xE4)), std::string::npos);

  friction = 0.5;
  f.cpu().regs.gpr[3] = kGObj;
  const auto halved = testing::store_texts(f.call(ftCommon_SetSelfMovementFromGroundedMovement));
  // The halved acceleration is stored first and the vectors then use it: 2.0 becomes 1.0, giving
  // 0.8 and -0.6. The velocity part is not scaled. The start value is still 2.0 because the run
  // with 1.0 left +0xE4 alone.
  const std::vector<std::string> expected = {
      store(kFighter + 0xE4, bits(1.0f)),         store(kFighter + 0x74, bits(0.8f * 1.0f)),
      store(kFighter + 0x78, bits(-0.6f * 1.0f)), store(kFighter + 0x7C, 0),
      store(kFighter + 0x80, bits(0.8f * 5.0f)),  store(kFighter + 0x84, bits(-0.6f * 5.0f)),
      store(kFighter + 0x88, 0)};
  // The iterator arithmetic below needs at least seven entries, so a shorter log has to end the
  // test here.
  ASSERT_GE(halved.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(halved.end() - 7, halved.end()), expected);
  const auto calls = f.calls_to(ft_GetGroundFrictionMultiplier);
  ASSERT_EQ(calls.size(), 2u);
  // The stub receives the Fighter record, although the caller itself was given the object.
  EXPECT_EQ(calls[1].arg(3), kFighter);
  EXPECT_EQ(calls[1].lr, ftCommon_SetSelfMovementFromGroundedMovement + 4);
}

// The friction is applied and stored first, and a second store of +0.0 follows if the speed
// crossed zero. So 1.0 with friction 2.0 logs -1.0 and then 0. Both zeros count as not negative
// and take the same path.
TEST_F(Sub26GroundMotion, KnockbackFrictionStopsAtPlusZero) {
  struct Case {
    const char* what;
    u32 s;
    f32 friction;
    std::vector<u32> stores;
  };
  const Case cases[] = {
      {"friction past zero from above", bits(1.0f), 2.0f, {bits(-1.0f), 0}},
      {"friction past zero from below", bits(-1.0f), 2.0f, {bits(1.0f), 0}},
      {"-0.0 takes the subtracting branch", kNegZero, 1.0f, {bits(-1.0f), 0}},
      {"+0.0 takes the subtracting branch", 0, 1.0f, {bits(-1.0f), 0}},
      {"negative friction speeds up", bits(3.0f), -1.0f, {bits(4.0f)}},
      {"positive speed slows", bits(3.0f), 1.0f, {bits(2.0f)}},
      {"negative speed slows", bits(-3.0f), 1.0f, {bits(-2.0f)}},
  };
  // Both functions follow the same table and differ in the speed word they work on, so one set of
  // rows covers the two.
  for (const auto& [function, field] : {std::pair{ftCommon_ApplyGroundedKnockbackFriction, 0xF0u},
                                        std::pair{ftCommon_ApplyShieldKnockbackFriction, 0xF4u}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:#x} {}", function, c.what));
      f.set_u32(kFighter + field, c.s);
      f.cpu().regs.gpr[3] = kFighter;
      set_f(1, c.friction);
      std::vector<std::string> expected;
      for (const u32 v : c.stores) expected.push_back(store(kFighter + field, v));
      EXPECT_EQ(testing::store_texts(f.call(function)), expected);
    }
  }
}

TEST_F(Sub26GroundMotion, LandingTurnsKnockbackAlongTheFloorOnce) {
  f.set_f32(kCommonData + 0x164, 2.5f);
  f.set_f32(kFighter + 0x844, 0.6f);
  f.set_f32(kFighter + 0x848, 0.8f);
  struct Case {
    const char* what;
    u32 airborne, ground_knockback;
    f32 knockback_x;
    std::vector<u32> f0_stores;  // the values +0xF0 takes; empty: nothing at all is written
    f32 speed;
  };
  const Case cases[] = {
      {"in the air", 1, 0, 7.5f, {}, 0},
      {"knockback speed already set", 0, bits(0.1f), 7.5f, {}, 0},
      {"NaN counts as set", 0, kNaN, 7.5f, {}, 0},
      {"three times the limit", 0, kNegZero, 7.5f, {bits(7.5f), bits(2.5f)}, 2.5f},
      {"minus three times the limit", 0, 0, -7.5f, {bits(-7.5f), bits(-2.5f)}, -2.5f},
      {"within the limit", 0, 0, 1.0f, {bits(1.0f)}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These three words are set again for each case, since a case that acts overwrites both
    // knockback words.
    f.set_u32(kFighter + 0xE0, c.airborne);
    f.set_u32(kFighter + 0xF0, c.ground_knockback);
    f.set_f32(kFighter + 0x8C, c.knockback_x);
    f.cpu().regs.gpr[3] = kFighter;
    std::vector<std::string> expected;
    for (const u32 v : c.f0_stores) expected.push_back(store(kFighter + 0xF0, v));
    if (!c.f0_stores.empty()) {
      expected.push_back(store(kFighter + 0x8C, bits(0.8f * c.speed)));
      expected.push_back(store(kFighter + 0x90, bits(-0.6f * c.speed)));
    }
    EXPECT_EQ(testing::store_texts(f.call(ftCommon_SetGroundedKnockbackIfLanded)), expected);
  }
}

// The value comes in f1 and goes back in f1, with no store. A step that would cross zero gives
// +0.0, but -0.0 comes back as it was and a NaN stays a NaN.
TEST_F(Sub26GroundMotion, PadrowDecelerationMovesTowardsZero) {
  struct Case {
    u32 x;
    f32 d;
    u32 expected;
  };
  const Case cases[] = {{kNegZero, 1.0f, kNegZero}, {bits(0.5f), 2.0f, 0},          {bits(-0.5f), 2.0f, 0},
                        {bits(3.0f), 1.0f, bits(2.0f)}, {bits(-3.0f), 1.0f, bits(-2.0f)}, {kNaN, 1.0f, kNaN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("x {:#x} d {}", c.x, c.d));
    set_f(1, val(c.x));
    set_f(2, c.d);
    EXPECT_TRUE(f.call(ftCommon_PadrowKnockbackDeaccel).empty());
    // Compared as 64-bit patterns so that the sign of zero counts and the NaN row can match.
    EXPECT_EQ(std::bit_cast<u64>(f.cpu().regs.fpr[1].ps0), std::bit_cast<u64>(f64(val(c.expected))));
  }
}

// The getters read two attributes through the pointer at +0x2D4. Kind 32 passes silently; another
// kind calls the assertion, and since the stub simply returns, the getter goes on to load its
// value. 0.375 and -1.625 are exact in binary, so plain equality is enough.
TEST_F(Sub26GroundMotion, PadrowGettersAssertTheKindAndStillAnswer) {
  f.set_u32(kFighter + 0x2D4, kSpecialAttributes);
  f.set_f32(kSpecialAttributes + 0x0, 0.375f);
  f.set_f32(kSpecialAttributes + 0x4, -1.625f);
  f.stub(kAssert);
  engine_smoke::plant_bl_calls(f, ftCommon_PadrowGetKnockbackDeaccelX, {kAssert});
  engine_smoke::plant_bl_calls(f, ftCommon_PadrowGetKnockbackDeaccelY, {kAssert});
  struct Case {
    u32 function;
    u32 kind;
    f64 expected;
    u32 line;  // 0: no assertion
  };
  const Case cases[] = {{ftCommon_PadrowGetKnockbackDeaccelX, 32, 0.375, 0},
                        {ftCommon_PadrowGetKnockbackDeaccelY, 32, -1.625, 0},
                        {ftCommon_PadrowGetKnockbackDeaccelX, 7, 0.375, 299},
                        {ftCommon_PadrowGetKnockbackDeaccelY, 33, -1.625, 308}};
  // The call log grows over the cases, so the running count tells a new assertion from earlier
  // ones.
  size_t asserts = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} kind {}", c.function, c.kind));
    f.set_u32(kFighter + 0x4, c.kind);
    f.cpu().regs.gpr[3] = kFighter;
    f.call(c.function);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, c.expected);
    const auto calls = f.calls_to(kAssert);
    if (c.line == 0) {
      EXPECT_EQ(calls.size(), asserts);
      continue;
    }
    ASSERT_EQ(calls.size(), ++asserts);
    EXPECT_EQ(calls.back().arg(3), 0x803C0D58u);
    EXPECT_EQ(calls.back().arg(4), c.line);
    EXPECT_EQ(calls.back().arg(5), 0x803C0D64u);
    EXPECT_EQ(calls.back().lr, c.function + 4);
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests

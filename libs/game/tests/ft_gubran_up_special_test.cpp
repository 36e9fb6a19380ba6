// Gubran's up special on the port fixture, case by case: the entries' order
// of stores (callbacks, then the command words from the last to the first),
// the jumps-used byte taken from the low byte of the jump-count word, the
// velocities after the clamps; the air gravity as a single-precision product
// until the script's word turns full gravity on; the air collision's two
// branches split at a vertical velocity of 0.0 (a NaN takes the ledge
// branch); the switches' flags and frame; the end's zero test of either sign.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_gubran_up_special_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The functions under test, each planted with the full list of callees it may reach, so that
// order() also shows which branch was taken.
constexpr u32 kEnter = 0x8010FB1C, kAirEnter = 0x8010FBFC, kAnim = 0x8010FCD4, kAirAnim = 0x8010FD10;
constexpr u32 kPhys = 0x8010FDA4, kAirPhys = 0x8010FDEC, kColl = 0x8010FE60, kAirColl = 0x8010FF14;
constexpr u32 kDestroy = 0x80110074;

constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kSpecialFall = 0x80096900, kClampGround = 0x8007CC78, kClampX = 0x8007D440, kSpawn = 0x8005FDDC;
constexpr u32 kKeepAir = 0x8007D60C, kGroundAccel = 0x8007CADC, kAlongFloor = 0x8007CB74, kFallStep = 0x8007D494;
constexpr u32 kDrift = 0x8007D344, kGroundStep = 0x80082708, kAirStep = 0x80081D0C, kLedgeStep = 0x800822A4;
constexpr u32 kCanCatch = 0x80081298, kCatch = 0x80081370, kToGround = 0x8007D7FC, kDestroyAll = 0x8005B880;

// The cleanup address goes into two slots, 0x21DC and 0x21E4; pause and resume take one each.
constexpr u32 kCleanup = 0x8010D774, kPause = 0x8005BA40, kResume = 0x8005BAC4;
constexpr u32 kAttrs = 0x80646000, kParts = 0x80647000, kJoint0 = 0x80647100;

// Most tests here are plain TESTs that build this fixture as a local object, so each case starts
// from fresh memory and an empty call log.
struct UpSpecial : ft_state_test::FighterStateFixture {
  UpSpecial() {
    f.register_unit("vantor/ft/kinds/ftGubran/ftgubranspecialhi");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts, kJoint0);
    // Apart from 0.3f these values are exact in binary, so the tests can compare them with double
    // literals. 0.3f is inexact on purpose, for the rounding check in the air physics test.
    f.set_f32(kAttrs + 0x4C, 3.25f);
    f.set_f32(kAttrs + 0x50, 0.3f);
    f.set_f32(kAttrs + 0x54, 1.75f);
    f.set_f32(kAttrs + 0x58, 2.125f);
    f.set_f32(kAttrs + 0x5C, 0.0625f);
    f.set_f32(kAttrs + 0x60, 0.046875f);
    f.set_f32(kAttrs + 0x64, 0.625f);
    // Nonzero filler, different in each word, so that a cleared command word or a stored callback
    // can be told from an untouched one.
    for (u32 o = 0x2200; o <= 0x220C; o += 4) f.set_u32(kFighter + o, 0xA5A50000 | o);
    for (u32 o : {0x21D4u, 0x21D8u, 0x21DCu, 0x21E4u}) f.set_u32(kFighter + o, 0x5A5A5A5A);
  }
  // gtest declares TestBody pure virtual; without this empty override the fixture could not be
  // created as a local object.
  void TestBody() override {}
  // Turns the log of fighter stores into offsets, in the order they were made. The first eight
  // characters of an entry are the address in hex, so a store to kFighter + 0x21DC yields 0x21DC;
  // the rest of the entry is ignored.
  std::vector<u32> store_offsets() {
    std::vector<u32> out;
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
  // Shared by the entries and the switches, since both must leave the same four callbacks behind.
  void expect_callbacks() {
    EXPECT_EQ(word(0x21DC), kCleanup);
    EXPECT_EQ(word(0x21E4), kCleanup);
    EXPECT_EQ(word(0x21D4), kPause);
    EXPECT_EQ(word(0x21D8), kResume);
  }
};

TEST(GubranUpSpecialEnter, GroundAndAirStoreInOrderAndSpawnTheEffect) {
  // The two lists differ in one store: the ground entry writes 0x80 and 0x84, the air entry only
  // 0x84, so the horizontal speed is kept in the air.
  struct Case {
    u32 fn, state, clamp;
    std::vector<u32> stores;
  } const cases[] = {
      {kEnter, 381, kClampGround, {0x21DC, 0x21E4, 0x21D4, 0x21D8, 0x220C, 0x2208, 0x2204, 0x2200, 0x80, 0x84, 0x1968}},
      {kAirEnter, 382, kClampX, {0x21DC, 0x21E4, 0x21D4, 0x21D8, 0x220C, 0x2208, 0x2204, 0x2200, 0x84, 0x1968}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    UpSpecial t;
    t.plant(c.fn, {kChangeMotionState, c.clamp, kFirstFrame, kSpawn});
    // A nonzero result from the spawn; the exact store list leaves no room for an extra store that
    // would keep it in the fighter.
    t.answer(kSpawn, 0x1234);
    t.set_field(0xEC, -0.8125f);
    t.set_field(0x80, 9.5f);
    t.set_field(0x84, 7.5f);
    // A stale value in the first float argument register. An entry that forgot to load its frame
    // would pass 4.0 on instead of 0.0.
    t.f.cpu().regs.fpr[1] = {4.0, 4.0};
    t.run(c.fn);
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, c.clamp, kFirstFrame, kSpawn}));
    EXPECT_EQ(t.store_offsets(), c.stores);
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].gobj, kGObj);
    EXPECT_EQ(changes[0].state, c.state);
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(changes[0].partner, 0u);
    // Compared as bits, because an ordinary float comparison would accept -0.0 as well.
    EXPECT_EQ(bits(f32(changes[0].frame)), 0u);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(bits(f32(changes[0].blend)), 0u);
    t.expect_callbacks();
    for (u32 o = 0x2200; o <= 0x220C; o += 4) EXPECT_EQ(t.word(o), 0u) << o;
    const auto clamp = t.f.calls_to(c.clamp)[0];
    EXPECT_EQ(clamp.arg(3), kFighter);
    // Both entries clamp to the attribute at 0x54. The air entry does not use 0x58 (2.125), which
    // is the limit when the fighter leaves the ground during the move.
    EXPECT_EQ(clamp.farg(1), 1.75);
    if (c.fn == kEnter) {
      EXPECT_EQ(t.field(0x80), -0.8125f);
      EXPECT_EQ(bits(t.field(0x84)), 0u);
    } else {
      // 9.5 stays above the limit of 1.75 because the planted clamp records its call without
      // changing the speed.
      EXPECT_EQ(t.field(0x80), 9.5f);
      EXPECT_EQ(t.field(0x84), 3.25f);
    }
    EXPECT_EQ(t.f.calls_to(kFirstFrame)[0].arg(3), kGObj);
    const auto spawn = t.f.calls_to(kSpawn)[0];
    EXPECT_EQ(spawn.arg(3), 1226u);
    EXPECT_EQ(spawn.arg(4), kGObj);
    EXPECT_EQ(spawn.arg(5), kJoint0);
    EXPECT_FALSE(spawn.float_args());
  }
}

// The jump count is a word; the jumps-used byte takes its low byte.
TEST(GubranUpSpecialEnter, JumpsUsedIsTheLowByteOfTheJumpCount) {
  // Guest words are big-endian, so the low byte is the last one in memory. For 0x01000002 a read
  // of the first byte would give 1 instead of 2, and 0x000000FF shows that the count is not
  // capped.
  struct Case {
    u32 count;
    u8 used;
  } const cases[] = {{0x01000002, 0x02}, {0x000000FF, 0xFF}, {0x80000000, 0x00}, {0x00000083, 0x83}};
  for (u32 fn : {kEnter, kAirEnter}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(fn) + " " + std::to_string(c.count));
      UpSpecial t;
      t.plant(fn, {kChangeMotionState, fn == kEnter ? kClampGround : kClampX, kFirstFrame, kSpawn});
      t.f.set_u32(kFighter + 0x168, c.count);
      // Guards on both sides of the target catch a store wider than one byte, and 0x5C is a value
      // none of the cases expects.
      t.f.set_u8(kFighter + 0x1967, 0xAA);
      t.f.set_u8(kFighter + 0x1968, 0x5C);
      t.f.set_u8(kFighter + 0x1969, 0xAB);
      t.run(fn);
      EXPECT_EQ(t.byte(0x1968), c.used);
      EXPECT_EQ(t.byte(0x1967), 0xAA);
      EXPECT_EQ(t.byte(0x1969), 0xAB);
    }
  }
}

TEST(GubranUpSpecialAnim, GroundEndStandsAndAirEndFallsOnZeroOfEitherSign) {
  {
    UpSpecial t;
    t.plant(kAnim, {kFramesLeft, kIdle});
    // Nonzero but negative as a signed number: a test for "greater than zero" would wrongly end
    // the move here.
    t.answer(kFramesLeft, 0x80000000);
    t.run(kAnim);
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft}));
    UpSpecial u;
    u.plant(kAnim, {kFramesLeft, kIdle});
    u.run(kAnim);
    EXPECT_EQ(u.order(), (std::vector<u32>{kFramesLeft, kIdle}));
    EXPECT_EQ(u.f.calls_to(kIdle)[0].arg(3), kGObj);
  }
  // Only a value equal to zero picks the plain fall. -0.0 equals 0.0, while a NaN is unequal to
  // everything and so takes the special fall. 1e-45f rounds to the smallest positive single, which
  // must not be flushed to zero.
  struct Case {
    f32 end;
    bool special;
  } const cases[] = {
      {0.0f, false}, {-0.0f, false}, {0.625f, true}, {-1.5f, true}, {std::numeric_limits<f32>::quiet_NaN(), true},
      {1e-45f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    UpSpecial t;
    t.plant(kAirAnim, {kFramesLeft, kKeepAir, kFall, kSpecialFall});
    t.f.set_f32(kAttrs + 0x64, c.end);
    t.run(kAirAnim);
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, kKeepAir, c.special ? kSpecialFall : kFall}));
    EXPECT_EQ(t.f.calls_to(kKeepAir)[0].arg(3), kFighter);
    if (!c.special) {
      EXPECT_EQ(t.f.calls_to(kFall)[0].arg(3), kGObj);
      continue;
    }
    const auto s = t.f.calls_to(kSpecialFall)[0];
    EXPECT_EQ(s.arg(3), kGObj);
    EXPECT_EQ(s.arg(4), 1u);
    EXPECT_EQ(s.arg(5), 0u);
    EXPECT_EQ(s.arg(6), 1u);
    EXPECT_EQ(s.farg(1), 1.0);
    // Bits again, because a NaN does not compare equal to itself.
    EXPECT_EQ(bits(f32(s.farg(2))), bits(c.end));
  }
  // With frames left, neither the switch to the air nor a fall may happen.
  UpSpecial t;
  t.plant(kAirAnim, {kFramesLeft, kKeepAir, kFall, kSpecialFall});
  t.answer(kFramesLeft, 1);
  t.run(kAirAnim);
  EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft}));
}

TEST_F(UpSpecial, GroundPhysAcceleratesAlongTheFloor) {
  plant(kPhys, {kGroundAccel, kAlongFloor});
  run(kPhys);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundAccel, kAlongFloor}));
  // The target speed is a positive zero, so the fighter slows down by 0.0625 a step; the limit of
  // 1.75 is the one the entries clamp to.
  const auto a = f.calls_to(kGroundAccel)[0];
  EXPECT_EQ(a.arg(3), kFighter);
  EXPECT_EQ(bits(f32(a.farg(1))), 0u);
  EXPECT_EQ(a.farg(2), 0.0625);
  EXPECT_EQ(a.farg(3), 1.75);
  EXPECT_EQ(f.calls_to(kAlongFloor)[0].arg(3), kGObj);
}

// Gravity times the factor is a single-precision product: 0.3f * 0.7f rounds
// differently in double.
TEST(GubranUpSpecialPhys, AirGravityIsScaledUntilTheScriptWordIsSet) {
  const f32 gravity = 0.7f;
  // The product of two singles fits exactly in a double, so the cast rounds it just once, as a
  // single-precision multiply would.
  const f64 scaled = f64(f32(f64(0.3f) * f64(gravity)));
  // Guards the test itself: if both products were equal, the cases below could not tell single
  // from double precision.
  ASSERT_NE(scaled, f64(0.3f) * f64(gravity));
  // The whole word counts, not one bit or byte of it, so each of the three nonzero patterns must
  // give the full 0.7f.
  struct Case {
    u32 script;
    f64 f1;
  } const cases[] = {{0, scaled}, {0x80000000, f64(gravity)}, {1, f64(gravity)}, {0x100, f64(gravity)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    UpSpecial t;
    t.plant(kAirPhys, {kFallStep, kDrift});
    t.f.set_u32(kFighter + 0x2200, c.script);
    t.set_field(0x16C, gravity);
    t.set_field(0x170, 2.875f);
    t.run(kAirPhys);
    EXPECT_EQ(t.order(), (std::vector<u32>{kFallStep, kDrift}));
    const auto fall = t.f.calls_to(kFallStep)[0];
    EXPECT_EQ(fall.arg(3), kFighter);
    EXPECT_EQ(fall.farg(1), c.f1);
    EXPECT_EQ(fall.farg(2), 2.875);
    const auto drift = t.f.calls_to(kDrift)[0];
    EXPECT_EQ(drift.arg(3), kFighter);
    EXPECT_EQ(bits(f32(drift.farg(1))), 0u);
    EXPECT_EQ(drift.farg(2), 0.046875);
    EXPECT_EQ(drift.farg(3), 2.125);
  }
}

TEST(GubranUpSpecialColl, LeavingTheGroundSwitchesAtTheCurrentFrame) {
  // Any nonzero answer keeps the fighter on the ground, including one with just the top bit set;
  // the untouched filler at 0x21DC then shows that no callback was stored.
  for (u32 ground : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(ground);
    UpSpecial t;
    t.plant(kColl, {kGroundStep, kKeepAir, kChangeMotionState, kClampX});
    t.answer(kGroundStep, ground);
    t.set_field(0x894, 13.375f);
    t.run(kColl);
    if (ground != 0) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kGroundStep}));
      EXPECT_EQ(t.word(0x21DC), 0x5A5A5A5Au);
      continue;
    }
    EXPECT_EQ(t.order(), (std::vector<u32>{kGroundStep, kKeepAir, kChangeMotionState, kClampX}));
    EXPECT_EQ(t.f.calls_to(kGroundStep)[0].arg(3), kGObj);
    EXPECT_EQ(t.f.calls_to(kKeepAir)[0].arg(3), kFighter);
    const auto ch = t.state_changes()[0];
    EXPECT_EQ(ch.gobj, kGObj);
    EXPECT_EQ(ch.state, 382u);
    EXPECT_EQ(ch.flags, 0x0C4C5080u);
    EXPECT_EQ(ch.frame, 13.375);
    EXPECT_EQ(ch.rate, 1.0);
    EXPECT_EQ(bits(f32(ch.blend)), 0u);
    EXPECT_EQ(ch.partner, 0u);
    t.expect_callbacks();
    // The switch stores the callbacks and nothing else in the fighter. Unlike an entry it leaves
    // the command words, the vertical speed and the jumps-used byte as they are, so the move goes
    // on in the air instead of starting again.
    EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x21DC, 0x21E4, 0x21D4, 0x21D8}));
    const auto clamp = t.f.calls_to(kClampX)[0];
    EXPECT_EQ(clamp.arg(3), kFighter);
    EXPECT_EQ(clamp.farg(1), 2.125);
  }
}

TEST(GubranUpSpecialColl, AirCollisionSplitsAtZeroVelocityAndLandsOrCatches) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // An answer of 9 belongs to a step that the case should not reach, or to one where any nonzero
  // value will do. -0.0 counts as zero and takes the air step, while -1e-45f, the smallest step
  // below zero, takes the ledge step. After a ledge step of zero, the catch test decides whether
  // kCatch follows.
  struct Case {
    f32 vy;
    u32 air, ledge, can_catch;
    std::vector<u32> calls;
  } const cases[] = {
      {0.0f, 0, 9, 9, {kAirStep}},
      {-0.0f, 0, 9, 9, {kAirStep}},
      {2.0f, 0x80000000, 0, 0, {kAirStep, kToGround, kChangeMotionState, kClampGround}},
      {0.0f, 1, 0, 0, {kAirStep, kToGround, kChangeMotionState, kClampGround}},
      {-1.0f, 9, 0, 0, {kLedgeStep, kCanCatch}},
      {-1.0f, 9, 0, 0x100, {kLedgeStep, kCanCatch, kCatch}},
      {-1e-45f, 9, 1, 9, {kLedgeStep, kToGround, kChangeMotionState, kClampGround}},
      {nan, 9, 0, 1, {kLedgeStep, kCanCatch, kCatch}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.vy) + " " + std::to_string(c.air) + " " + std::to_string(c.ledge));
    UpSpecial t;
    t.plant(kAirColl, {kAirStep, kLedgeStep, kCanCatch, kCatch, kToGround, kChangeMotionState, kClampGround});
    t.answer(kAirStep, c.air);
    t.answer(kLedgeStep, c.ledge);
    t.answer(kCanCatch, c.can_catch);
    t.set_field(0x84, c.vy);
    t.set_field(0x894, -4.5f);
    // Junk in the second argument register: the ledge step must be given an explicit zero there,
    // not whatever was left behind.
    t.f.cpu().regs.gpr[4] = 0xDEAD;
    t.run(kAirColl);
    EXPECT_EQ(t.order(), c.calls);
    // These callees take the object, apart from kToGround and kClampGround, which take the fighter
    // and are checked further down.
    for (const auto& call : t.f.calls())
      if (call.target != kToGround && call.target != kClampGround) {
        EXPECT_EQ(call.arg(3), kGObj) << call.target;
      }
    if (!t.f.calls_to(kLedgeStep).empty()) {
      EXPECT_EQ(t.f.calls_to(kLedgeStep)[0].arg(4), 0u);
    }
    // Without a landing, even when a ledge is caught, this callback itself must store nothing in
    // the fighter.
    if (t.f.calls_to(kToGround).empty()) {
      EXPECT_TRUE(t.store_offsets().empty());
      continue;
    }
    EXPECT_EQ(t.f.calls_to(kToGround)[0].arg(3), kFighter);
    const auto ch = t.state_changes()[0];
    EXPECT_EQ(ch.state, 381u);
    EXPECT_EQ(ch.flags, 0x0C4C5080u);
    // A negative frame is passed on unchanged, so the switch neither clamps it nor drops its sign.
    EXPECT_EQ(ch.frame, -4.5);
    EXPECT_EQ(ch.rate, 1.0);
    EXPECT_EQ(bits(f32(ch.blend)), 0u);
    EXPECT_EQ(ch.partner, 0u);
    t.expect_callbacks();
    const auto clamp = t.f.calls_to(kClampGround)[0];
    EXPECT_EQ(clamp.arg(3), kFighter);
    EXPECT_EQ(clamp.farg(1), 1.75);
  }
}

TEST_F(UpSpecial, DestroyRemovesTheEffects) {
  plant(kDestroy, {kDestroyAll});
  run(kDestroy);
  ASSERT_EQ(order(), (std::vector<u32>{kDestroyAll}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
}

}  // namespace
}  // namespace korv::game::ft_gubran_up_special_test

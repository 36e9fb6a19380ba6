// Kerrath's missile and rising jump on the port fixture, case by case: the
// missile entries' variant over the unsigned flick counter, a NaN window and
// exact ties, their single-precision division and order of stores; the air
// physics and landings; the jump's entries' order of stores and effect
// joint, its lift-off physics, its end over the landing-lag attribute's
// zeros and NaN, the one turn-around with its angle from the updated
// facing, and the collision over rising, falling, landing and ledge.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_kerrath_side_up_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::StateChange;

constexpr u32 kSEnter = 0x8012A1D8, kAirSEnter = 0x8012A2AC, kAirSPhys = 0x8012A420, kSColl = 0x8012A468;
constexpr u32 kAirSColl = 0x8012A4A4, kAirStrongPhys = 0x8012A580, kStrongColl = 0x8012A5C8;
constexpr u32 kAirStrongColl = 0x8012A604, kSideCleanUp = 0x8012A640;
constexpr u32 kHiEnter = 0x8012A674, kAirHiEnter = 0x8012A738, kHiAnim = 0x8012A81C, kAirHiAnim = 0x8012A8C4;
constexpr u32 kHiIasa = 0x8012A96C, kAirHiIasa = 0x8012AA3C, kHiPhys = 0x8012AB0C, kAirHiPhys = 0x8012ABB4;
constexpr u32 kHiColl = 0x8012AC00, kAirHiColl = 0x8012ACF8;

constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kFall = 0x800CC730;
constexpr u32 kGroundPhysics = 0x80084F3C, kFallBasic = 0x8007D4B8, kDecel = 0x8007CE94;
constexpr u32 kGround = 0x800827A0, kOnGround = 0x80082708, kLanded = 0x80081D0C, kLanding = 0x80082B1C;
constexpr u32 kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC, kToGround = 0x8007D7FC, kToAir = 0x8007D60C;
constexpr u32 kClampX = 0x8007D440, kSpecialFall = 0x80096900, kUpdateFacing = 0x8007D9FC, kRotY = 0x80075AF0;
constexpr u32 kAnimRise = 0x800851C0, kDriftSimple = 0x8007D344, kDrift = 0x8007D268, kAirPhysics = 0x80084DB0;
constexpr u32 kGroundColl = 0x80084104, kGroundAndLedge = 0x800822A4, kLedge = 0x80081298, kLedgeCatch = 0x80081370;
constexpr u32 kSpecialLanding = 0x800D5CB0;

// kCleanUp and kMissile are routine addresses that the entries store in callback words. The tests
// compare them as values and do not run them.
constexpr u32 kAttrs = 0x80630000, kParts = 0x80640000, kCleanUp = 0x80128428, kMissile = 0x8012A074;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
const f32 kInf = std::numeric_limits<f32>::infinity();

// Built afresh for each case, so that recorded calls, stores and answers do not carry over. The
// setup sits in the constructor because GoogleTest calls SetUp just for the fixtures it runs
// itself. TestBody needs a body because it is pure virtual in testing::Test.
struct KerrathMoves : ft_state_test::FighterStateFixture {
  // Also built by tables of cases.
  void TestBody() override {}
  KerrathMoves() {
    f.register_unit("vantor/ft/kinds/ftKerrath/ftkerrathspecials");
    f.register_unit("vantor/ft/kinds/ftKerrath/ftkerrathspecialhi");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    // Each word from 0x28 to 0x50 gets its own exact value, 0.5 + offset/8, so 0x30 holds 6.5 and
    // 0x50 holds 10.5. A test that needs a special value overwrites the word afterwards.
    for (u32 o = 0x28; o <= 0x50; o += 4) f.set_f32(kAttrs + o, 0.5f + f32(o) / 8.0f);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 0x30, 0x80650080);
  }
  f32 attr(u32 o) { return single(kAttrs + o); }
  std::vector<u32> store_offsets() const {
    std::vector<u32> out;
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
  // The entries differ in the state number alone; the other arguments of the state change are the
  // same for the four of them.
  void expect_change(const StateChange& c, u32 state) {
    EXPECT_EQ(c.gobj, kGObj);
    EXPECT_EQ(c.state, state);
    EXPECT_EQ(c.flags, 0u);
    EXPECT_EQ(c.partner, 0u);
    EXPECT_EQ(c.frame, 0.0);
    EXPECT_EQ(c.rate, 1.0);
    EXPECT_EQ(c.blend, 0.0);
  }
};

// The strong variant needs the counter to be strictly below the window, compared as floats. A
// window of 3.5 with counter 3 would fail if the window were cut to an integer, and a NaN window
// compares false. Counter 0xFE against window 0.0 must stay 254, since read as a signed byte it
// would be -2 and pass.
TEST(KerrathMissileEntry, VariantByTheFlickCounter) {
  struct Case {
    const char* what;
    f32 window;
    u8 counter;
    bool strong;
  } const cases[] = {
      {"tie is normal", 4.0f, 4, false},       {"recent flick", 4.0f, 3, true},      {"half window", 3.5f, 3, true},
      {"not flicked", 254.0f, 254, false},     {"wide window", 254.5f, 254, true},   {"NaN window", kNaN, 0, false},
      {"unsigned counter", 0.0f, 0xFE, false}, {"high counter", 200.0f, 0x80, true},
  };
  for (const bool air : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(air);
      KerrathMoves t;
      const u32 fn = air ? kAirSEnter : kSEnter;
      t.plant(fn, {kChangeMotionState, kFirstFrame});
      t.f.set_f32(kAttrs + 0x28, c.window);
      t.f.set_u8(kFighter + 0x673, c.counter);
      t.run(fn);
      ASSERT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
      // The strong state follows its plain one directly: 349 and 350 on the ground, 351 and 352 in
      // the air.
      t.expect_change(t.state_changes()[0], (air ? 351 : 349) + (c.strong ? 1 : 0));
      EXPECT_EQ(t.f.calls()[1].arg(3), kGObj);
    }
  }
}

TEST(KerrathMissileEntry, DividesTheSpeedAndStoresInOrder) {
  struct Case {
    // Besides plain quotients, these cover an inexact third, division by zero giving minus
    // infinity, zero over zero giving NaN, an infinite speed, and a subnormal that must not be
    // flushed to zero.
    f32 speed, divisor;
  } const cases[] = {{5.0f, 2.0f}, {1.0f, 3.0f}, {-2.0f, 0.0f}, {0.0f, 0.0f}, {kInf, 0.7f}, {1e-40f, 3.0f}};
  for (const bool air : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.speed);
      SCOPED_TRACE(c.divisor);
      SCOPED_TRACE(air);
      KerrathMoves t;
      const u32 fn = air ? kAirSEnter : kSEnter;
      t.plant(fn, {kChangeMotionState, kFirstFrame});
      t.f.set_f32(kAttrs + 0x2C, c.divisor);
      // The grounded entry divides the ground speed at 0xEC and the aerial one the horizontal
      // speed at 0x80. The other field is set to 7.0 to show that it is left alone.
      t.set_field(air ? 0x80 : 0xEC, c.speed);
      t.set_field(air ? 0xEC : 0x80, 7.0f);
      t.set_field(0x84, 9.0f);
      t.f.set_u32(kFighter + 0x2210, 0xFFFFFFFF);
      t.run(fn);
      const f32 want = c.speed / c.divisor;
      const f32 got = t.field(air ? 0x80 : 0xEC);
      // NaN is checked by kind because its sign and payload may differ between machines. Other
      // results are compared bit for bit, which also tells the two zeros apart.
      if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got));
      } else {
        EXPECT_EQ(bits(got), bits(want));
      }
      EXPECT_EQ(t.field(air ? 0xEC : 0x80), 7.0f);
      // The grounded entry clears the vertical speed, while the aerial one keeps it.
      EXPECT_EQ(t.field(0x84), air ? 9.0f : 0.0f);
      EXPECT_EQ(t.word(0x2210), 0u);
      EXPECT_EQ(t.word(0x21BC), kMissile);
      // The exact list also proves that nothing else in the fighter is written. The ground version
      // has one more store, the cleared 0x84, between the speed and word 0x2210.
      EXPECT_EQ(t.store_offsets(),
                air ? (std::vector<u32>{0x80, 0x2210, 0x21BC}) : (std::vector<u32>{0xEC, 0x84, 0x2210, 0x21BC}));
    }
  }
}

TEST(KerrathMissileStates, AirPhysicsCollisionAndCleanUp) {
  for (const u32 fn : {kAirSPhys, kAirStrongPhys}) {
    KerrathMoves t;
    t.plant(fn, {kFallBasic, kDecel});
    // Fills f1 with a value unlike attribute 0x30, so the 6.5 expected in the kDecel call must
    // have been loaded by the routine and cannot be left over.
    t.f.cpu().regs.fpr[1] = {9.0, 9.0};
    t.run(fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{kFallBasic, kDecel}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kFighter);
    EXPECT_EQ(t.f.calls()[1].arg(3), kFighter);
    EXPECT_EQ(t.f.calls()[1].farg(1), f64(t.attr(0x30)));
  }
  struct Coll {
    u32 fn, test, then;
    bool on_zero;  // the follow-up is taken when the test answers 0
  } const colls[] = {{kSColl, kGround, kFall, true},
                     {kStrongColl, kOnGround, kFall, true},
                     {kAirSColl, kLanded, kLanding, false},
                     {kAirStrongColl, kLanded, kLanding, false}};
  for (const Coll& c : colls) {
    // The high-bit answer makes sure that any nonzero word counts as true: a signed test for
    // greater than zero, or one of the low byte, would get it wrong.
    for (const u32 answer : {0u, 1u, 0x80000000u}) {
      SCOPED_TRACE(c.fn);
      SCOPED_TRACE(answer);
      KerrathMoves t;
      t.plant(c.fn, {c.test, c.then});
      t.answer(c.test, answer);
      t.run(c.fn);
      // On the ground an answer of 0 means the floor is gone and the fall follows. In the air a
      // nonzero answer means the floor was reached and the landing follows.
      const bool follows = c.on_zero ? answer == 0 : answer != 0;
      EXPECT_EQ(t.order(), follows ? (std::vector<u32>{c.test, c.then}) : (std::vector<u32>{c.test}));
      for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
    }
  }
  KerrathMoves t;
  t.plant(kSideCleanUp, {kDestroyEffects});
  t.f.set_u32(kFighter + 0x2244, 1);
  t.run(kSideCleanUp);
  EXPECT_EQ(t.f.calls_to(kDestroyEffects).at(0).arg(3), kGObj);
  // Clearing the effect flag is the one store the clean-up makes.
  EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2244}));
  EXPECT_EQ(t.word(0x2244), 0u);
}

TEST(KerrathJumpEntry, StoresInOrderWithTheEffectOnItsJoint) {
  for (const bool air : {false, true}) {
    SCOPED_TRACE(air);
    KerrathMoves t;
    const u32 fn = air ? kAirHiEnter : kHiEnter;
    if (air) {
      t.plant(fn, {kChangeMotionState, kToAir, kClampX, kFirstFrame, kEffect});
    } else {
      t.plant(fn, {kChangeMotionState, kToGround, kFirstFrame, kEffect});
    }
    // Nonzero filler in the words the entry is due to overwrite.
    for (const u32 o : {0x2200u, 0x2204u, 0x2208u, 0x220Cu, 0x2340u}) t.f.set_u32(kFighter + o, 0x80808080);
    t.set_field(0x84, 9.0f);
    // Sets each condition bit. The PowerPC calling convention uses one of them to tell a variadic
    // routine whether floats were passed, so the entry has to clear it itself before the effect
    // call, which is checked through float_args() below.
    t.f.cpu().regs.cr = 0xFFFFFFFF;
    t.run(fn);
    const auto& calls = t.f.calls();
    t.expect_change(t.state_changes().at(0), air ? 354 : 353);
    EXPECT_EQ(calls[1].arg(3), kFighter);
    if (air) {
      EXPECT_EQ(calls[2].arg(3), kFighter);
      // Attribute 0x40 is the limit given to kClampX, and 0x44 becomes the upward speed. The
      // grounded entry does neither, because its lift-off comes later from kHiPhys.
      EXPECT_EQ(calls[2].farg(1), f64(t.attr(0x40)));
      EXPECT_EQ(t.field(0x84), t.attr(0x44));
    } else {
      EXPECT_EQ(t.field(0x84), 9.0f);
    }
    const auto spawn = t.f.calls_to(kEffect).at(0);
    EXPECT_EQ(spawn.arg(3), 1154u);
    EXPECT_EQ(spawn.arg(4), kGObj);
    EXPECT_EQ(spawn.arg(5), 0x80650080u);
    EXPECT_FALSE(spawn.float_args());
    // The callback words come first, then the four words from 0x220C down to 0x2200, then the turn
    // marker at 0x2340. The aerial entry adds its vertical speed, and the flag saying that an
    // effect is alive is stored last.
    std::vector<u32> want{0x21DC, 0x21E4, 0x21D4, 0x21D8, 0x220C, 0x2208, 0x2204, 0x2200, 0x2340};
    if (air) want.push_back(0x84);
    want.push_back(0x2244);
    EXPECT_EQ(t.store_offsets(), want);
    EXPECT_EQ(t.word(0x21DC), kCleanUp);
    EXPECT_EQ(t.word(0x21E4), kCleanUp);
    EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
    EXPECT_EQ(t.word(0x21D8), 0x8005BAC4u);
    EXPECT_EQ(t.word(0x2244), 1u);
  }
}

// The state change clears the per-state callback words as it records the
// new state: the entries name the missile's spawn, the clean-ups and the
// effect-pause pair after it.
TEST(KerrathEntries, CallbacksOutlastTheStateChange) {
  struct Case {
    u32 fn;
    std::vector<u32> callees;
    u32 state;
    // Pairs of fighter offset and the value expected there once the entry has returned.
    std::vector<std::pair<u32, u32>> words;
  } const cases[] = {
      {kSEnter, {kChangeMotionState, kFirstFrame}, 349, {{0x21BC, kMissile}}},
      {kAirSEnter, {kChangeMotionState, kFirstFrame}, 351, {{0x21BC, kMissile}}},
      {kHiEnter, {kChangeMotionState, kToGround, kFirstFrame, kEffect}, 353,
       {{0x21DC, kCleanUp}, {0x21E4, kCleanUp}, {0x21D4, 0x8005BA40}, {0x21D8, 0x8005BAC4}}},
      {kAirHiEnter, {kChangeMotionState, kToAir, kClampX, kFirstFrame, kEffect}, 354,
       {{0x21DC, kCleanUp}, {0x21E4, kCleanUp}, {0x21D4, 0x8005BA40}, {0x21D8, 0x8005BAC4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    KerrathMoves t;
    t.plant(c.fn, c.callees);
    // Swaps in a state change that clears the callback words, so an entry that stored them before
    // the call would lose them and fail here.
    t.stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
    t.f.set_u8(kFighter + 0x673, 0xFF);  // the flick long past: the plain variant
    // Starts each word from a value that is neither zero nor the expected address, so a word that
    // was never written cannot match.
    for (const auto& [offset, value] : c.words) t.f.set_u32(kFighter + offset, 0x80808080);
    t.run(c.fn);
    ASSERT_EQ(t.state_changes().size(), 1u);
    EXPECT_EQ(t.word(0x10), c.state);
    for (const auto& [offset, value] : c.words) EXPECT_EQ(t.word(offset), value) << std::hex << offset;
  }
}

TEST(KerrathJumpPhysics, LiftOffThenTheAirborneBranch) {
  struct Case {
    const char* what;
    // Both are whole words. Any nonzero signal lifts the fighter off, as 0x80000000 shows, but the
    // airborne word must be exactly 1: a value of 2 is handled as grounded.
    u32 signal, airborne;
    bool lifts;
  } const cases[] = {
      {"waiting on the ground", 0, 0, false},
      {"lift-off frame", 0x80000000, 0, true},
      {"airborne", 0, 1, false},
      {"airborne 2 is not airborne", 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KerrathMoves t;
    t.plant(kHiPhys, {kToAir, kAnimRise, kDriftSimple, kDrift, kGroundPhysics});
    t.stand_in(kToAir, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0xE0, 1); });
    t.f.set_u32(kFighter + 0x2200, c.signal);
    t.f.set_u32(kFighter + 0xE0, c.airborne);
    // Facing left makes the lift-off speed negative, which shows that attribute 0x38 is multiplied
    // by the facing: 7.5 becomes -7.5. In the cases without a lift-off the 9.0 must survive.
    t.set_field(0x2C, -1.0f);
    t.set_field(0x80, 9.0f);
    t.run(kHiPhys);
    const bool air_branch = c.lifts || c.airborne == 1;
    std::vector<u32> want;
    // On the lift-off frame the airborne branch runs in the same call, straight after kToAir, with
    // no grounded physics in between.
    if (c.lifts) want.push_back(kToAir);
    if (air_branch) {
      want.insert(want.end(), {kAnimRise, kDriftSimple, kDrift});
    } else {
      want.push_back(kGroundPhysics);
    }
    ASSERT_EQ(t.order(), want);
    for (const auto& call : t.f.calls()) {
      // kAnimRise and kGroundPhysics take the game object, while the others take the fighter
      // itself.
      EXPECT_EQ(call.arg(3), call.target == kAnimRise || call.target == kGroundPhysics ? kGObj : kFighter);
    }
    if (air_branch) {
      const auto drift = t.f.calls_to(kDriftSimple).at(0);
      EXPECT_EQ(drift.farg(1), 0.0);
      EXPECT_EQ(drift.farg(2), f64(t.attr(0x3C)));
      EXPECT_EQ(drift.farg(3), f64(t.attr(0x40)));
    }
    EXPECT_EQ(t.field(0x80), c.lifts ? -t.attr(0x38) : 9.0f);
    EXPECT_EQ(t.word(0x2200), 0u);
  }
  // The aerial state has its own physics routine with no lift-off step, but passes the same three
  // drift values.
  KerrathMoves t;
  t.plant(kAirHiPhys, {kAirPhysics, kDriftSimple});
  t.run(kAirHiPhys);
  ASSERT_EQ(t.order(), (std::vector<u32>{kAirPhysics, kDriftSimple}));
  EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(t.f.calls()[1].arg(3), kFighter);
  EXPECT_EQ(t.f.calls()[1].farg(1), 0.0);
  EXPECT_EQ(t.f.calls()[1].farg(2), f64(t.attr(0x3C)));
  EXPECT_EQ(t.f.calls()[1].farg(3), f64(t.attr(0x40)));
}

TEST(KerrathJumpEnd, FallOrSpecialFallByTheLandingLag) {
  struct Case {
    f32 lag;
    // The choice is a float comparison with zero. Both zeros compare equal and give the ordinary
    // fall; NaN is unequal to zero and therefore goes to the special fall.
    bool special;
  } const cases[] = {{0.0f, false}, {-0.0f, false}, {12.0f, true}, {kNaN, true}};
  for (const u32 fn : {kHiAnim, kAirHiAnim}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fn);
      SCOPED_TRACE(c.lag);
      KerrathMoves t;
      t.plant(fn, {kFramesLeft, kDestroyEffects, kToAir, kFall, kSpecialFall});
      t.f.set_f32(kAttrs + 0x50, c.lag);
      t.f.set_u32(kFighter + 0x2244, 1);
      // While frames remain, the routine does nothing beyond asking, and the effect flag stays
      // set.
      t.answer(kFramesLeft, 1);
      t.run(fn);
      EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft}));
      EXPECT_EQ(t.word(0x2244), 1u);
      // Drops the calls of the first run so that the order below starts at the second.
      t.f.clear_calls();
      t.answer(kFramesLeft, 0);
      t.run(fn);
      ASSERT_EQ(t.order(), (std::vector<u32>{kFramesLeft, kDestroyEffects, kToAir, c.special ? kSpecialFall : kFall}));
      EXPECT_EQ(t.f.calls()[1].arg(3), kGObj);
      EXPECT_EQ(t.f.calls()[2].arg(3), kFighter);
      const auto& last = t.f.calls()[3];
      EXPECT_EQ(last.arg(3), kGObj);
      if (c.special) {
        EXPECT_EQ(last.arg(4), 1u);
        EXPECT_EQ(last.arg(5), 1u);
        EXPECT_EQ(last.arg(6), 0u);
        EXPECT_EQ(last.farg(1), f64(t.attr(0x48)));
        // Compared as bits so that the NaN lag can match too, since NaN never equals itself.
        EXPECT_EQ(bits(f32(last.farg(2))), bits(c.lag));
      }
      EXPECT_EQ(t.word(0x2244), 0u);
    }
  }
}

// A turn needs the stick strictly past the threshold and against the facing, with neither the
// closing word nor the turned marker set. The 0.6 tie, the NaN stick and a facing of 0.5, which
// does not count as facing right, each leave the fighter as it was.
TEST(KerrathJumpTurn, OnceByTheStickBeyondItsMagnitude) {
  struct Case {
    const char* what;
    f32 stick, facing;
    u32 closed, turned;
    bool turns;
  } const cases[] = {
      {"left while facing right", -0.9f, 1.0f, 0, 0, true},
      {"right while facing left", 0.9f, -1.0f, 0, 0, true},
      {"at the magnitude", -0.6f, 1.0f, 0, 0, false},
      {"the way it faces", 0.9f, 1.0f, 0, 0, false},
      {"half facing", -0.9f, 0.5f, 0, 0, false},
      {"NaN stick", kNaN, 1.0f, 0, 0, false},
      {"closed by the script", -0.9f, 1.0f, 0x80000000, 0, false},
      {"already turned", -0.9f, 1.0f, 0, 1, false},
  };
  for (const u32 fn : {kHiIasa, kAirHiIasa}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      KerrathMoves t;
      t.plant(fn, {kUpdateFacing, kRotY});
      t.f.set_f32(kAttrs + 0x4C, 0.6f);
      t.set_field(0x620, c.stick);
      t.set_field(0x2C, c.facing);
      t.f.set_u32(kFighter + 0x2204, c.closed);
      t.f.set_u32(kFighter + 0x2340, c.turned);
      const f32 turned_to = -c.facing;
      // Flips the facing as the update would. The rotation must use this new value: a fighter that
      // faced right ends at -1.0 and gets minus a quarter turn.
      t.stand_in(kUpdateFacing, [turned_to](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x2C, bits(turned_to)); });
      t.run(fn);
      if (!c.turns) {
        EXPECT_TRUE(t.f.calls().empty());
        // A refused turn must not write to the fighter at all, not even to rewrite the same
        // values.
        EXPECT_TRUE(t.fighter_stores().empty());
        continue;
      }
      ASSERT_EQ(t.order(), (std::vector<u32>{kUpdateFacing, kRotY}));
      EXPECT_EQ(t.f.calls()[0].arg(3), kFighter);
      const auto rot = t.f.calls()[1];
      EXPECT_EQ(rot.arg(3), kFighter);
      EXPECT_EQ(rot.arg(4), 0u);
      EXPECT_EQ(bits(f32(rot.farg(1))), turned_to > 0 ? 0x3FC90FDBu : 0xBFC90FDBu);
      // The product is taken in double precision and then rounded to single, which gives
      // 0x3FC90FDB or its negative.
      EXPECT_EQ(rot.farg(1), f64(f32(1.5707963267948966 * f64(turned_to))));
      EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2204, 0x2340, 0x2C}));
    }
  }
}

TEST(KerrathJumpCollision, RisingFallingLandingAndLedge) {
  struct Case {
    const char* what;
    u32 airborne;
    f32 vy, facing;
    u32 ground, ledge;
    std::vector<u32> calls;
    u32 direction;
  };
  // The vertical speed counts as rising when it is at least zero, which takes in minus zero; NaN
  // fails that test and falls. The direction is 1 for a facing of 1.0 and -1 for the others tried,
  // 0.5 included. A direction of 0 marks rows where it is not checked.
  const Case cases[] = {
      {"grounded start", 0, -1.0f, 1.0f, 1, 1, {kGroundColl}, 0},
      {"airborne 2 is grounded", 2, -1.0f, 1.0f, 1, 1, {kGroundColl}, 0},
      {"rising", 1, 0.5f, 1.0f, 1, 1, {kLanded}, 0},
      {"zero rises", 1, 0.0f, 1.0f, 1, 1, {kLanded}, 0},
      {"minus zero rises", 1, -0.0f, 1.0f, 1, 1, {kLanded}, 0},
      {"landing, facing right", 1, -1.0f, 1.0f, 1, 0, {kGroundAndLedge, kDestroyEffects, kSpecialLanding}, 1},
      {"NaN falls, half facing",
       1,
       kNaN,
       0.5f,
       0x100,
       0,
       {kGroundAndLedge, kDestroyEffects, kSpecialLanding},
       0xFFFFFFFF},
      {"ledge", 1, -1.0f, -1.0f, 0, 1, {kGroundAndLedge, kLedge, kDestroyEffects, kLedgeCatch}, 0xFFFFFFFF},
      {"nothing", 1, -1.0f, 1.0f, 0, 0, {kGroundAndLedge, kLedge}, 1},
  };
  for (const u32 fn : {kHiColl, kAirHiColl}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      KerrathMoves t;
      // One entry per call site, in order, and site() below uses the same numbering: the first
      // kDestroyEffects is index 3 and the second is index 6.
      t.plant(fn, {kGroundColl, kLanded, kGroundAndLedge, kDestroyEffects, kSpecialLanding, kLedge, kDestroyEffects,
                   kLedgeCatch});
      t.answer(kGroundAndLedge, c.ground);
      t.answer(kLedge, c.ledge);
      // While rising, kLanded answers yes and still nothing follows, so its answer does not end
      // the jump.
      t.answer(kLanded, 1);
      t.f.set_u32(kFighter + 0xE0, c.airborne);
      t.set_field(0x84, c.vy);
      t.set_field(0x2C, c.facing);
      t.f.set_u32(kFighter + 0x2244, 1);
      t.f.cpu().regs.fpr[1] = {9.0, 9.0};
      t.run(fn);
      ASSERT_EQ(t.order(), c.calls);
      for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
      if (c.calls[0] == kGroundAndLedge) {
        EXPECT_EQ(t.f.calls()[0].arg(4), c.direction);
      }
      // A landing makes three calls and a ledge catch four. The cases with one or two calls stay
      // in the state and must keep the effect flag.
      const bool ends = c.calls.size() > 2;
      EXPECT_EQ(t.word(0x2244), ends ? 0u : 1u);
      if (ends && c.calls[2] == kSpecialLanding) {
        EXPECT_EQ(t.f.calls()[2].arg(4), 0u);
        EXPECT_EQ(t.f.calls()[2].farg(1), f64(t.attr(0x50)));
        // The return address shows which of the two kDestroyEffects calls was made, since their
        // target and argument are the same.
        EXPECT_EQ(t.f.calls()[1].lr, t.site(fn, 3));
      }
      if (ends && c.calls[1] == kLedge) {
        EXPECT_EQ(t.f.calls()[2].lr, t.site(fn, 6));
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_kerrath_side_up_test

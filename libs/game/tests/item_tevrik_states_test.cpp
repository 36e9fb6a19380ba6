// The charging creature's ports on the port fixture: the spawn, the release
// and appearance states, the charge entry, the run and leap physics and
// collision, the turn-around with zero and negative frame counts, the
// departure entry with its joint write, the departure states, and the aim
// with the ported target choice behind it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_tevrik_states_test {
namespace {

// Calls the ported routines directly, with the engine routines stubbed, and checks exact values,
// call order, arguments and stack layout. The fixture links object, item, attributes, joint table
// and owner in guest memory; a test overwrites what its case needs, calls a routine through run,
// and reads memory or the recorded calls. Stubs can be replaced in the middle of a test, and
// ported routines are stubbed too where a test wants their caller alone. Recorded calls pile up,
// so clear_calls has to come between steps whose counts are checked.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommon = 0x80640000, kJointTable = 0x80650000, kMotion = 0x80660000, kRoot = 0x80670000;
constexpr u32 kOwner = 0x80680000, kOwnerFighter = 0x80690000, kHeads = 0x806A0000, kOther = 0x806B0000;

constexpr u32 kNormalize = 0x8000D2EC, kDiff = 0x8000D4F8, kRotate = 0x8000DB00, kAtan2 = 0x80022C30;
constexpr u32 kEye = 0x80030788, kNearest = 0x8008627C, kBone = 0x800866DC, kSamePlayer = 0x80086FD4;
constexpr u32 kTeamPlay = 0x8016B168, kEnterState = 0x80268E5C, kSound = 0x8026AE84, kGroundStep = 0x8026D62C;
constexpr u32 kAirStep = 0x8026E15C, kFall = 0x80272860, kFaceVelocity = 0x80272980, kAnimRunning = 0x80272C6C;
constexpr u32 kStop = 0x80273454, kAirborne = 0x802762BC, kFaceOpponent = 0x80279C48, kReleaseStart = 0x80279CDC;
constexpr u32 kGrowIn = 0x80279FF8, kFalling = 0x8027A09C, kLanding = 0x8027A118, kClearMotion = 0x8027A13C;
constexpr u32 kRootMotion = 0x8027A160, kMotionVel = 0x8027A344, kForget = 0x8026B894, kDirty = 0x803732E8;
constexpr u32 kAssert = 0x80388220;

constexpr u32 kSpawn = 0x802CDBE0, kNoop = 0x802CDC5C, kEvtUnk = 0x802CDC60, kLanded = 0x802CDC80;
constexpr u32 kEnter0 = 0x802CDCB4, kAnim0 = 0x802CDD24, kPhys0 = 0x802CDD78, kColl0 = 0x802CDDD0;
constexpr u32 kAim = 0x802CDF28, kEnter1 = 0x802CE008, kAnim1 = 0x802CE0C4, kPhys1 = 0x802CE308;
constexpr u32 kColl1 = 0x802CE3A8, kEnter2 = 0x802CE400, kAnim2 = 0x802CE588, kPhys2 = 0x802CE5DC;
constexpr u32 kColl2 = 0x802CE638, kEnter3 = 0x802CE640, kAnim3 = 0x802CE6A4, kPhys3 = 0x802CE6C8;
constexpr u32 kColl3 = 0x802CE6E8;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kDegree = 0.017453292f;

struct TevrikStates : ::testing::Test {
  TevrikStates() {
    f.register_unit("vantor/it/kinds/ittevrik");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_f32(kCommon + 0x10, 0.125f);
    f.set_f32(kCommon + 0x14, 3.0f);
    f.set_u32(kItem + 0xBBC, kJointTable);
    f.set_u32(kJointTable + 8, kMotion);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kOwner + 0x2C, kOwnerFighter);
    // These land at attributes +0x0 to +0x14. Later expectations use 0.5 for the release set-up,
    // 2.75 for the speed, 1.5 for the height added to the target, 0.625 for the kick, 4.0 for the
    // fall limit and 0.375 for the fall per step.
    const f32 attrs[] = {0.5f, 2.75f, 1.5f, 0.625f, 4.0f, 0.375f};
    for (u32 i = 0; i < 6; ++i) f.set_f32(kAttrs + 4 * i, attrs[i]);
    f.set_u32(kAttrs + 0x18, 10);
    f.set_u32(kAttrs + 0x1C, 20);
    f.set_u32(kAttrs + 0x20, 4);
    f.set_f32(0x804DD3E0, 1000.0f);
    f.set_f32(0x804DD3E4, 0.0f);
    f.set_u32(0x804D782C, kHeads);
    for (const u32 s :
         {kNormalize, kRotate,   kEnterState,   kSound,        kGroundStep, kAirStep, kFall,        kFaceVelocity,
          kStop,      kAirborne, kFaceOpponent, kReleaseStart, kGrowIn,     kLanding, kClearMotion, kRootMotion,
          kMotionVel, kForget,   kDirty,        kAssert,       kEye,        kDiff,    kAtan2})
      f.stub(s);
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kEnterState, state_change_stand_ins::change_item_state);
    for (const u32 s : {kSamePlayer, kTeamPlay}) f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kAnimRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = running; });
    f.stub(kFalling, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  }
  u32 run(u32 fn, u32 r3 = kGObj) {
    f.cpu().regs.gpr[3] = r3;
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  // Gives the recorded targets in call order, for tests that fix a whole sequence and not just
  // counts.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  void expect_state(u32 state) {
    const auto enter = f.calls_to(kEnterState);
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].arg(3), kGObj);
    EXPECT_EQ(enter[0].arg(4), state);
    EXPECT_EQ(enter[0].arg(5), 2u);
    EXPECT_EQ(w(kItem + 0xD28), 0x8005BA40u);
    EXPECT_EQ(w(kItem + 0xD2C), 0x8005BAC4u);
  }
  void expect_motion_joint() {
    const auto m = f.calls_to(kRootMotion);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].arg(3), kMotion);
    EXPECT_EQ(m[0].arg(4), kItem);
  }
  testing::PortFixture f;
  u32 running = 1;
};

TEST_F(TevrikStates, SpawnFacesTheOpponentThenReleasesWithItsSound) {
  f.set_u32(kItem + 0xDAC, 0x80000000);
  f.set_u32(kItem + 0xDB0, 0xFFFFFFFF);
  // Checking inside the stub fixes the moment, since a read after the run would show the final
  // values whatever the order was. The sequence check below proves that the stub ran; otherwise
  // these expectations would not be evaluated at all.
  f.stub(kReleaseStart, [this](rt::Cpu&) {
    // The flags are cleared before the common set-up runs.
    EXPECT_EQ(w(kItem + 0xDAC), 0u);
    EXPECT_EQ(w(kItem + 0xDB0), 0u);
  });
  run(kSpawn);
  EXPECT_EQ(targets(), (std::vector<u32>{kFaceOpponent, kReleaseStart, kAirborne, kEnterState, kSound}));
  EXPECT_EQ(f.calls_to(kFaceOpponent)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kReleaseStart)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kReleaseStart)[0].farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kAirborne)[0].arg(3), kItem);
  expect_state(3);
  const auto sound = f.calls_to(kSound);
  EXPECT_EQ(sound[0].arg(3), kItem);
  EXPECT_EQ(sound[0].arg(4), 10017u);
  EXPECT_EQ(sound[0].arg(5), 127u);
  EXPECT_EQ(sound[0].arg(6), 64u);
}

TEST_F(TevrikStates, ReleaseEndsOnlyOnLanding) {
  EXPECT_EQ(run(kAnim3), 0u);
  EXPECT_EQ(f.calls_to(kGrowIn).at(0).arg(3), kGObj);
  run(kPhys3);
  EXPECT_EQ(f.calls_to(kFalling).at(0).arg(3), kGObj);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  // 0x77 is an arbitrary answer that shows the collision routine passing the landing result on
  // unchanged. This stub does not call the callback it receives, so kLanded is run by hand below.
  f.stub(kLanding, [](rt::Cpu& c) { c.regs.gpr[3] = 0x77; });
  EXPECT_EQ(run(kColl3), 0x77u);
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), kLanded);
  f.clear_calls();
  run(kLanded);
  EXPECT_EQ(targets(), (std::vector<u32>{kStop, kEnterState, kClearMotion, kRootMotion}));
  EXPECT_EQ(f.calls_to(kStop)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kClearMotion)[0].arg(3), kGObj);
  expect_state(0);
  expect_motion_joint();
  f.clear_calls();
  run(kNoop);
  EXPECT_TRUE(f.calls().empty());
  // run sets gpr[3] alone, so the second argument is placed by hand; it has to arrive at the
  // kForget call untouched.
  f.cpu().regs.gpr[4] = 0x80123456;
  run(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80123456u);
  // This odd address is no item, so the routine has to answer without a valid object, and the
  // nonzero input shows that the zero is really set.
  EXPECT_EQ(run(kColl2, 0x80000001), 0u);
}

TEST_F(TevrikStates, AppearanceStepsByCollisionMode) {
  // Mode 1 alone takes the airborne path; 0, 2 and all bits set take the ground path, so the test
  // is for equality with 1 and not for nonzero.
  for (const u32 mode : {1u, 0u, 2u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(mode);
    f.clear_calls();
    f.set_u32(kItem + 0xC0, mode);
    run(kPhys0);
    EXPECT_EQ(f.calls_to(kMotionVel).at(0).arg(3), kGObj);
    const auto fall = f.calls_to(kFall);
    if (mode == 1) {
      ASSERT_EQ(fall.size(), 1u);
      EXPECT_EQ(fall[0].arg(3), kGObj);
      EXPECT_EQ(fall[0].farg(1), 0.125);
      EXPECT_EQ(fall[0].farg(2), 3.0);
    } else {
      EXPECT_TRUE(fall.empty());
    }
    f.clear_calls();
    EXPECT_EQ(run(kColl0), 0u);
    const auto step = f.calls_to(mode == 1 ? kAirStep : kGroundStep);
    ASSERT_EQ(step.size(), 1u);
    EXPECT_EQ(step[0].arg(3), kGObj);
    EXPECT_EQ(step[0].arg(4), kNoop);
    EXPECT_EQ(f.calls().size(), 1u);
  }
}

TEST_F(TevrikStates, AppearanceEndEntersTheCharge) {
  f.set_f32(kItem + 0x2C, -1.0f);
  // As a signed count this is -2147483647, which rounds to -2147483648.0 in a single; an unsigned
  // reading would give a positive timer.
  f.set_u32(kAttrs + 0x18, 0x80000001u);
  // Stale values in y and z, which the charge entry must clear to +0.0; the checks compare whole
  // words, so -0.0 would fail.
  f.set_f32(kItem + 0xE38, 9.0f);
  f.set_f32(kItem + 0xE3C, 9.0f);
  // Any nonzero answer is a running animation.
  for (const u32 r : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(r);
    running = r;
    f.clear_calls();
    EXPECT_EQ(run(kAnim0), 0u);
    expect_motion_joint();
    EXPECT_TRUE(f.calls_to(kEnterState).empty());
  }
  running = 0;
  f.clear_calls();
  EXPECT_EQ(run(kAnim0), 0u);
  // The motion joint is handled before the question whether the animation still runs, and once
  // more after the state change, so the new state has it within the same call.
  EXPECT_EQ(targets(), (std::vector<u32>{kRootMotion, kAnimRunning, kEnterState, kRootMotion}));
  expect_state(1);
  EXPECT_EQ(single(kItem + 0xD44), -2147483648.0f);
  EXPECT_EQ(single(kItem + 0x40), -2.75f);
  EXPECT_EQ(single(kItem + 0xE34), -2.75f);
  EXPECT_EQ(w(kItem + 0xE38), 0u);
  EXPECT_EQ(w(kItem + 0xE3C), 0u);
}

TEST_F(TevrikStates, RunAndLeapFallToTheirLimit) {
  // want is the flight vector's y after one step: -3.75 - 0.375 = -4.125 is held at -4.0, whereas
  // -3.625 - 0.375 is exactly -4.0 with or without the clamp. A NaN compares false with the limit
  // and stays NaN. The velocity then gains the flight vector, so x becomes 1.0 + 0.5 and z becomes
  // 3.0 - 0.25.
  const struct {
    const char* what;
    u32 mode;
    f32 flight_y, want;
  } cases[] = {
      {"on the ground nothing falls", 0, -1.0f, -1.0f},
      {"mode 2 is the ground", 2, -1.0f, -1.0f},
      {"airborne falls", 1, -1.0f, -1.375f},
      {"clamped below the limit", 1, -3.75f, -4.0f},
      {"exactly at the limit stays", 1, -3.625f, -4.0f},
      {"NaN is never clamped", 1, kNaN, kNaN},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kItem + 0xC0, k.mode);
    f.set_f32(kItem + 0xE34, 0.5f);
    f.set_f32(kItem + 0xE38, k.flight_y);
    f.set_f32(kItem + 0xE3C, -0.25f);
    f.set_f32(kItem + 0x40, 1.0f);
    f.set_f32(kItem + 0x44, 2.0f);
    f.set_f32(kItem + 0x48, 3.0f);
    run(kPhys1);
    EXPECT_EQ(f.calls_to(kMotionVel).at(0).arg(3), kGObj);
    if (std::isnan(k.want)) {
      EXPECT_TRUE(std::isnan(single(kItem + 0xE38)));
    } else {
      EXPECT_EQ(single(kItem + 0xE38), k.want);
      EXPECT_EQ(single(kItem + 0x44), 2.0f + k.want);
    }
    EXPECT_EQ(single(kItem + 0x40), 1.5f);
    EXPECT_EQ(single(kItem + 0x48), 2.75f);
  }
  // After the aim the charge has no stage collision.
  f.set_u32(kItem + 0xDAC, 0x100);
  f.clear_calls();
  EXPECT_EQ(run(kColl1), 0u);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kItem + 0xDAC, 0);
  for (const u32 mode : {1u, 0u}) {
    f.clear_calls();
    f.set_u32(kItem + 0xC0, mode);
    EXPECT_EQ(run(kColl1), 0u);
    const auto step = f.calls_to(mode == 1 ? kAirStep : kGroundStep);
    ASSERT_EQ(step.size(), 1u);
    EXPECT_EQ(step[0].arg(4), kNoop);
  }
}

TEST_F(TevrikStates, TurnStepsWithZeroAndNegativeFrameCounts) {
  // The step is the integer quotient 180 / n in degrees: 180 / 4 = 45, 180 / -4 = -45, and 180 / 7
  // = 25 with the remainder dropped, while n = 0 gives a step of zero. The counter goes up by one
  // per step and returns to zero after step n, which ends the turn: with n = 4, 1 becomes 2 and 4
  // becomes 0. With n = -4 it simply goes on from 3 to 4.
  const struct {
    const char* what;
    u32 n, counter;
    f32 step;  // degrees
    u32 next;
  } cases[] = {
      {"four frames", 4, 1, 45.0f, 2},
      {"the last of four", 4, 4, 45.0f, 0},
      {"no frames: one step of zero", 0, 1, 0.0f, 0},
      {"negative frames turn the other way and never stop", 0xFFFFFFFCu, 3, -45.0f, 4},
      {"seven frames: an integer quotient", 7, 1, 25.0f, 2},
  };
  // High enough that the decrements of the five cases do not bring it below zero, which would
  // start the aim in the middle of the turn checks.
  f.set_f32(kItem + 0xD44, 100.0f);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kAttrs + 0x20, k.n);
    f.set_u32(kItem + 0xDB0, k.counter);
    f.set_f32(kRoot + 0x20, 0.5f);
    f.set_u32(kRoot + 0x14, 0);
    run(kAnim1);
    // The product is not rounded before 0.5 is added, as in a fused multiply-add. Rounding it to
    // single first could change the last bit, and the comparisons are exact.
    const f32 want = f32(std::fma(f64(kDegree), f64(k.step), 0.5));
    EXPECT_EQ(single(kItem + 0xE40), want);
    EXPECT_EQ(single(kRoot + 0x20), want);
    EXPECT_EQ(w(kItem + 0xDB0), k.next);
    EXPECT_EQ(f.calls_to(kDirty).at(0).arg(3), kRoot);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

TEST_F(TevrikStates, TurnStepWritesTheJointAsTheInlinePatternDoes) {
  // The cases fit one rule: the joint is marked dirty unless 0x02000000 is set, or 0x40 is set
  // without 0x00800000. So 0x40 alone suppresses the mark, 0x00800040 brings it back, and
  // 0x02800000 still has none. 0x20000 raises the assertion, but the rotation is written all the
  // same because the stub returns.
  const struct {
    u32 flags;
    bool quaternion, dirty;
  } cases[] = {
      {0, false, true},           {0x40, false, false},       {0x00800040, false, true},
      {0x02000000, false, false}, {0x02800000, false, false}, {0x20000, true, true},
  };
  f.set_f32(kItem + 0xD44, 100.0f);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.flags);
    f.clear_calls();
    f.set_u32(kItem + 0xDB0, 1);
    f.set_u32(kRoot + 0x14, k.flags);
    f.set_f32(kRoot + 0x20, 0.0f);
    run(kAnim1);
    const auto asserts = f.calls_to(kAssert);
    if (k.quaternion) {
      ASSERT_EQ(asserts.size(), 1u);
      EXPECT_EQ(asserts[0].arg(3), 0x804D5600u);
      EXPECT_EQ(asserts[0].arg(4), 661u);
      EXPECT_EQ(asserts[0].arg(5), 0x803F7D38u);
    } else {
      EXPECT_TRUE(asserts.empty());
    }
    EXPECT_EQ(single(kRoot + 0x20), f32(f64(kDegree) * 45.0));
    EXPECT_EQ(f.calls_to(kDirty).size(), k.dirty ? 1u : 0u);
  }
}

TEST_F(TevrikStates, CountDownAimsThenDeparts) {
  // The timer is lowered by one and acts when the result is below zero: 1.0 reaches 0.0 and waits,
  // 0.5 reaches -0.5 and acts, -0.0 reaches -1.0 and acts, and NaN compares false. The aimed flag
  // then picks between the aim and the departure.
  const struct {
    const char* what;
    f32 countdown;
    u32 aimed;
    bool acts;
  } cases[] = {
      {"one frame left", 1.0f, 0, false},
      {"runs out", 0.5f, 0, true},
      {"NaN never runs out", kNaN, 0, false},
      {"runs out after the aim", -0.0f, 1, true},
  };
  // Both are ported routines; stubbing them leaves the choice between them, made in the charge's
  // animation step, as the thing under test.
  f.stub(kAim);
  f.stub(kEnter2);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kItem + 0xDB0, 0);
    f.set_u32(kItem + 0xDAC, k.aimed);
    f.set_f32(kItem + 0xD44, k.countdown);
    EXPECT_EQ(run(kAnim1), 0u);
    EXPECT_EQ(f.calls_to(kAim).size(), k.acts && !k.aimed ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kEnter2).size(), k.acts && k.aimed ? 1u : 0u);
    if (k.acts && !k.aimed) {
      EXPECT_EQ(w(kItem + 0xDAC), 1u);
      EXPECT_EQ(single(kItem + 0xD44), 20.0f);
      EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
    }
  }
  // A facing that the aim flips starts the turn-around; one it keeps does not.
  const struct {
    f32 before, after;
    u32 turn;
  } facings[] = {{1.0f, -1.0f, 1}, {1.0f, 1.0f, 0}, {0.0f, -0.0f, 0}, {kNaN, kNaN, 1}};
  for (const auto& k : facings) {
    f.stub(kAim, [k](rt::Cpu& c) { rt::write32(c, kItem + 0x2C, std::bit_cast<u32>(k.after)); });
    f.set_f32(kItem + 0x2C, k.before);
    f.set_u32(kItem + 0xDB0, 0);
    f.set_u32(kItem + 0xDAC, 0);
    f.set_f32(kItem + 0xD44, 0.0f);
    run(kAnim1);
    EXPECT_EQ(w(kItem + 0xDB0), k.turn) << k.before << " to " << k.after;
  }
}

TEST_F(TevrikStates, DepartureFliesTowardsTheCameraEye) {
  // The difference is (-0.5, 0.5, 1.5) and the normalizing stub leaves it so, which at speed 2.75
  // makes the flight vector (-1.375, 1.375, 4.125).
  f.stub(kDiff, [](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, std::bit_cast<u32>(f32(i) - 0.5f));
  });
  f.set_u32(kRoot + 0x14, 0x20000);
  f.set_f32(kRoot + 0x20, 2.0f);
  for (u32 i = 0; i < 4; ++i) f.set_f32(kItem + 0x40 + 4 * i, 5.0f);
  f.set_f32(kItem + 0x2C, -1.0f);
  run(kEnter2);
  expect_state(2);
  expect_motion_joint();
  const auto eye = f.calls_to(kEye);
  ASSERT_EQ(eye.size(), 1u);
  // The recorded stack pointer is the one at the call, so this pins the eye position to +0x1C of
  // the frame. The difference goes to +0x10 and is normalized in place there.
  EXPECT_EQ(eye[0].arg(3), eye[0].sp + 0x1C);
  const auto diff = f.calls_to(kDiff);
  ASSERT_EQ(diff.size(), 1u);
  EXPECT_EQ(diff[0].arg(3), diff[0].sp + 0x1C);
  // The eye comes first and the position second, so that the direction runs from the creature to
  // the camera.
  EXPECT_EQ(diff[0].arg(4), kItem + 0x4C);
  EXPECT_EQ(diff[0].arg(5), diff[0].sp + 0x10);
  EXPECT_EQ(f.calls_to(kNormalize).at(0).arg(3), diff[0].sp + 0x10);
  EXPECT_EQ(single(kItem + 0xE34), -0.5f * 2.75f);
  EXPECT_EQ(single(kItem + 0xE38), 0.5f * 2.75f);
  EXPECT_EQ(single(kItem + 0xE3C), 1.5f * 2.75f);
  // Comparing words demands +0.0: scaling the facing of -1.0 by zero would give -0.0 and fail.
  for (const u32 off : {0x40u, 0x44u, 0x48u, 0x2Cu}) EXPECT_EQ(w(kItem + off), 0u) << off;
  EXPECT_EQ(w(kRoot + 0x20), 0u);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(4), 661u);
  EXPECT_EQ(asserts[0].arg(5), 0x803F7D38u);
  EXPECT_EQ(f.calls_to(kDirty).at(0).arg(3), kRoot);
  // The departure moves the position by the flight vector besides the velocity.
  for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + 0x4C + 4 * i, 10.0f);
  run(kPhys2);
  EXPECT_EQ(f.calls_to(kMotionVel).at(0).arg(3), kGObj);
  EXPECT_EQ(single(kItem + 0x4C), 10.0f - 1.375f);
  EXPECT_EQ(single(kItem + 0x50), 11.375f);
  EXPECT_EQ(single(kItem + 0x54), 14.125f);
  for (const u32 r : {1u, 0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(r);
    running = r;
    f.clear_calls();
    EXPECT_EQ(run(kAnim2), r ? 0u : 1u);
    expect_motion_joint();
  }
}

TEST_F(TevrikStates, AimFallsBackToTheNearestOpponentThenTheOwner) {
  // The ported target choice under the aim: nobody in the list.
  f.set_u32(kHeads + 0x20, 0);
  std::vector<u32> boned;
  // The stub notes who is asked for a position and writes nothing. With an empty list the target
  // choice itself makes no such call, so the one entry expected is the aim's own.
  f.stub(kBone, [&boned](rt::Cpu& c) { boned.push_back(c.regs.gpr[3]); });
  for (const u32 nearest : {kOther, 0u}) {
    SCOPED_TRACE(nearest);
    boned.clear();
    f.clear_calls();
    f.stub(kNearest, [nearest](rt::Cpu& c) { c.regs.gpr[3] = nearest; });
    run(kAim);
    const auto n = f.calls_to(kNearest);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].arg(3), kItem + 0x4C);
    EXPECT_EQ(n[0].arg(4), kOwner);
    ASSERT_EQ(boned.size(), 1u);
    EXPECT_EQ(boned[0], nearest ? nearest : kOwner);
  }
  // With no owner either, the camera bone of GObj 0 is asked for.
  f.set_u32(kItem + 0x518, 0);
  boned.clear();
  run(kAim);
  ASSERT_EQ(boned.size(), 1u);
  EXPECT_EQ(boned[0], 0u);
}

TEST_F(TevrikStates, TargetChoiceKeepsItsFrameAsTheGuestLaysItOut) {
  constexpr u32 kFighterA = 0x806C0000, kRecordA = 0x806C1000, kFighterB = 0x806D0000, kRecordB = 0x806D1000;
  f.set_u32(kHeads + 0x20, kFighterA);
  f.set_u32(kFighterA + 8, kFighterB);
  f.set_u32(kFighterA + 0x2C, kRecordA);
  f.set_u32(kFighterB + 8, 0);
  f.set_u32(kFighterB + 0x2C, kRecordB);
  f.set_f32(kItem + 0x4C, 0.0f);
  f.set_f32(kItem + 0x50, 0.0f);
  rt::Cpu& c = f.cpu();
  // Recognizable values in registers the routine must preserve; they are looked for in its stack
  // frame afterwards and in the registers themselves on return.
  for (u32 n = 26; n < 32; ++n) c.regs.gpr[n] = 0x3C3C0000u + n;
  c.regs.fpr[31] = {-6.5, 2.0};
  struct Held {
    u32 r26, r27, r28, r29, r30, r31;
    f64 f31;
  };
  std::vector<Held> held;
  f.stub(kBone, [&held](rt::Cpu& k) {
    held.push_back({k.regs.gpr[26], k.regs.gpr[27], k.regs.gpr[28], k.regs.gpr[29], k.regs.gpr[30], k.regs.gpr[31],
                    k.regs.fpr[31].ps0});
    // A at (3, 4), B at (1, 2): both above, B nearer.
    const f32 x = k.regs.gpr[3] == kFighterA ? 3.0f : 1.0f;
    rt::write32(k, k.regs.gpr[4], std::bit_cast<u32>(x));
    rt::write32(k, k.regs.gpr[4] + 4, std::bit_cast<u32>(x + 1.0f));
  });
  const u32 r1 = c.regs.gpr[1];
  // The frame is 80 bytes: r26 to r31 take +0x30 to +0x47 and f31 takes +0x48 to +0x4F, which
  // fills it to the end. Its first word links to the caller's stack pointer, and the return
  // address sits in the caller's frame at +4.
  const u32 sp = r1 - 80;
  c.regs.gpr[4] = kOwner;
  EXPECT_EQ(run(0x802CDE1C, kItem + 0x4C), kFighterB);
  EXPECT_EQ(c.regs.gpr[1], r1);
  EXPECT_EQ(w(sp), r1);
  EXPECT_EQ(w(r1 + 4), testing::kReturnAddress);
  // The saved words can still be read after the return because nothing has reused the stack below
  // r1 in the meantime.
  for (u32 n = 26; n < 32; ++n) EXPECT_EQ(w(sp + 0x30 + 4 * (n - 26)), 0x3C3C0000u + n) << "r" << n;
  EXPECT_EQ(std::bit_cast<f64>(u64(w(sp + 0x48)) << 32 | w(sp + 0x4C)), -6.5);
  // B's bone is the last one written to the frame's local.
  EXPECT_EQ(single(sp + 0x20), 1.0f);
  EXPECT_EQ(single(sp + 0x24), 2.0f);
  for (u32 n = 26; n < 32; ++n) EXPECT_EQ(c.regs.gpr[n], 0x3C3C0000u + n) << "r" << n;
  EXPECT_EQ(c.regs.fpr[31].ps0, -6.5);
  ASSERT_EQ(held.size(), 2u);
  for (const Held& h : held) {
    EXPECT_EQ(h.r26, kItem + 0x4C);
    EXPECT_EQ(h.r27, kOwner);
    EXPECT_EQ(h.r30, kOwnerFighter);
  }
  // At the first bone call there is no best fighter yet and f31 holds the limit of 1000. A at (3,
  // 4) gives 9 + 16 = 25, so at the second call r28 is A and f31 is 25; B's 1 + 4 = 5 then beats
  // it, which makes B the result.
  EXPECT_EQ(held[0].r28, 0u);
  EXPECT_EQ(held[0].r29, kFighterA);
  EXPECT_EQ(held[0].r31, kRecordA);
  EXPECT_EQ(held[0].f31, 1000.0);
  EXPECT_EQ(held[1].r28, kFighterA);
  EXPECT_EQ(held[1].r29, kFighterB);
  EXPECT_EQ(held[1].r31, kRecordB);
  EXPECT_EQ(held[1].f31, 25.0);
}

TEST_F(TevrikStates, AimKeepsItsFrameAsTheGuestLaysItOut) {
  rt::Cpu& c = f.cpu();
  for (u32 n = 29; n < 32; ++n) c.regs.gpr[n] = 0x4D4D0000u + n;
  struct Held {
    u32 r29, r30, r31;
  };
  std::vector<Held> held;
  // The stubs below share this through a reference, so held follows the order of the calls across
  // them.
  auto keep = [&held](rt::Cpu& k) { held.push_back({k.regs.gpr[29], k.regs.gpr[30], k.regs.gpr[31]}); };
  f.set_u32(kHeads + 0x20, 0);
  f.stub(kNearest, [&keep](rt::Cpu& k) {
    keep(k);
    k.regs.gpr[3] = kOther;
  });
  f.stub(kBone, [&keep](rt::Cpu& k) {
    keep(k);
    for (u32 i = 0; i < 3; ++i) rt::write32(k, k.regs.gpr[4] + 4 * i, std::bit_cast<u32>(f32(i) + 2.0f));
  });
  f.stub(kDiff, [&keep](rt::Cpu& k) {
    keep(k);
    for (u32 i = 0; i < 3; ++i) rt::write32(k, k.regs.gpr[5] + 4 * i, std::bit_cast<u32>(f32(i) - 4.0f));
  });
  f.stub(kAtan2, [&keep](rt::Cpu& k) {
    keep(k);
    k.regs.fpr[1] = {0.25, 0.25};
  });
  const u32 r1 = c.regs.gpr[1];
  // This frame is 56 bytes, with r29 to r31 in its last twelve, from +0x2C to +0x37.
  const u32 sp = r1 - 56;
  run(kAim);
  EXPECT_EQ(c.regs.gpr[1], r1);
  EXPECT_EQ(w(sp), r1);
  EXPECT_EQ(w(r1 + 4), testing::kReturnAddress);
  for (u32 n = 29; n < 32; ++n) {
    EXPECT_EQ(w(sp + 0x2C + 4 * (n - 29)), 0x4D4D0000u + n) << "r" << n;
    EXPECT_EQ(c.regs.gpr[n], 0x4D4D0000u + n) << "r" << n;
  }
  // The target point, raised by attribute +0x8, and the direction.
  EXPECT_EQ(single(sp + 0x1C), 2.0f);
  EXPECT_EQ(single(sp + 0x20), 3.0f + 1.5f);
  EXPECT_EQ(single(sp + 0x24), 4.0f);
  EXPECT_EQ(single(sp + 0x10), -4.0f);
  EXPECT_EQ(single(sp + 0x14), -3.0f);
  const auto diff = f.calls_to(kDiff);
  ASSERT_EQ(diff.size(), 1u);
  EXPECT_EQ(diff[0].arg(3), sp + 0x1C);
  EXPECT_EQ(diff[0].arg(4), kItem + 0x4C);
  EXPECT_EQ(diff[0].arg(5), sp + 0x10);
  const auto atan = f.calls_to(kAtan2);
  ASSERT_EQ(atan.size(), 1u);
  EXPECT_EQ(atan[0].farg(1), -3.0);
  EXPECT_EQ(atan[0].farg(2), -4.0);
  const auto rotate = f.calls_to(kRotate);
  ASSERT_EQ(rotate.size(), 1u);
  EXPECT_EQ(rotate[0].arg(3), kItem + 0xE34);
  EXPECT_EQ(rotate[0].arg(4), 4u);
  EXPECT_EQ(rotate[0].farg(1), 0.25);
  EXPECT_EQ(f.calls_to(kBone).at(0).arg(4), sp + 0x1C);
  // The unturned flight vector: speed, then the constant twice; the kick.
  EXPECT_EQ(single(kItem + 0xE34), 2.75f);
  EXPECT_EQ(single(kItem + 0xE38), 0.625f);
  EXPECT_EQ(single(kItem + 0x40), 2.75f);
  EXPECT_EQ(single(kItem + 0x44), 0.625f);
  EXPECT_EQ(w(kItem + 0x48), 0u);
  EXPECT_EQ(f.calls_to(kFaceVelocity).at(0).arg(3), kGObj);
  // Held across the calls after the target choice: GObj, attributes, record.
  ASSERT_EQ(held.size(), 4u);
  // Entry 0 was taken inside the target choice, which uses these registers for its own values, so
  // the loop starts at the calls the aim makes itself.
  for (u32 i = 1; i < 4; ++i) {
    EXPECT_EQ(held[i].r29, kGObj) << i;
    EXPECT_EQ(held[i].r30, kAttrs) << i;
    EXPECT_EQ(held[i].r31, kItem) << i;
  }
}

}  // namespace
}  // namespace korv::game::item_tevrik_states_test

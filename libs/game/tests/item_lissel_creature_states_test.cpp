// The looping creature on the port fixture, case by case from its
// behaviour: the set-up's stores and calls, the state entries' states,
// flags and steps, the number of plays of the grounded loop, the airborne
// loop's test before its decrement, the effect and sound timers, gravity
// with its clamp, and the hop-start test.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "projectile_smoke_fixture.h"

namespace korv::game::item_lissel_creature_states_test {
namespace item_lissel_creature_states_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::Projectile;

// Guest addresses of the callbacks under test; call() runs them directly, without a dispatcher
// choosing by state.
constexpr u32 kSpawned = 0x802D007C, kEnter1 = 0x802D0138, kEnter1Landed = 0x802D01A0, kAnim1 = 0x802D0204;
constexpr u32 kPhys1 = 0x802D02BC, kColl1 = 0x802D0390, kEnter2 = 0x802D03F8, kAnim2 = 0x802D0454;
constexpr u32 kPhys2 = 0x802D04F8, kEnter3 = 0x802D05D8, kEnter3Landed = 0x802D062C, kColl3 = 0x802D070C;
constexpr u32 kEnter4 = 0x802D0774, kEnter4Fell = 0x802D07C0, kPhys4 = 0x802D0860, kEnter0 = 0x802D08F0;

constexpr u32 kEnterState = 0x80268E5C, kItemSound = 0x8026AE84, kGround = 0x8026DA08, kAnimRunning = 0x80272C6C;
constexpr u32 kStop = 0x80273454, kPose = 0x80273670, kAirborne = 0x802762BC, kRelease = 0x80279CDC;
constexpr u32 kBoneMotion = 0x8027A160, kMotionStep = 0x8027A344, kCreatureEffect = 0x8027ADEC, kRandi = 0x80380580;

constexpr u32 kBones = 0x806A0000, kBone1 = 0x806B0000, kBone2 = 0x806C0000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Unlike plain recorders, three of the stubs here write item memory, so a step done too early or
// too late leaves a wrong value in a field. Each call() replaces both the call record and the
// write log, and the helpers read only the latest one.
struct LisselStates : Projectile {
  LisselStates() : Projectile({"vantor/it/kinds/itlissel"}) {
    stub_all({kItemSound, kGround, kAnimRunning, kStop, kPose, kAirborne, kRelease, kCreatureEffect, kRandi, 0x8026E248,
              0x8027A118});
    // Zeroes 0xD20 to 0xD30, where the callback words live. An entry passes the later checks of
    // 0xD28 and 0xD2C only if it stores them after this call.
    f.stub(kEnterState, [](rt::Cpu& c) {
      for (u32 o = 0xD20; o < 0xD34; o += 4) rt::write32(c, kItem + o, 0);
    });
    // The joint motion turns the vertical speed upward; the motion step
    // sets velocity y.
    f.stub(kBoneMotion, [](rt::Cpu& c) { rt::write32(c, kItem + 0xDDC, std::bit_cast<u32>(0.25f)); });
    // 9.0 is a marker: if it is still there after a falling step, the creature wrote its own
    // velocity before the motion step instead of after it.
    f.stub(kMotionStep, [](rt::Cpu& c) { rt::write32(c, kItem + 0x44, std::bit_cast<u32>(9.0f)); });
    f.set_u32(kItem + 0xBBC, kBones);
    f.set_u32(kBones + 4, kBone1);
    f.set_u32(kBones + 8, kBone2);
    // 0.6875 is exact in binary, so it compares equal after widening to double. The three counts
    // below all differ, which shows up any swap between them.
    f.set_f32(kAttrs, 0.6875f);
    f.set_u32(kAttrs + 4, 3);
    f.set_u32(kAttrs + 8, 4);
    f.set_u32(kAttrs + 0xC, 2);
    f.set_f32(kCommonAttrs + 0x10, 0.5f);
    f.set_f32(kCommonAttrs + 0x14, 2.0f);
  }
  // Runs one callback with the item's object in r3, the only argument it sets, and returns r3. For
  // callbacks that return nothing that value has no meaning. The old calls are cleared first, so
  // at(0) is the first call of this run.
  u32 call(u32 fn) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    log = f.call(fn);
    // The guest code has to leave the stack pointer where it started.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  // The addresses called, in order and with repeats, so that one comparison checks both the set of
  // calls and their sequence.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Offsets written inside the item, in order and with repeats; writes elsewhere, such as to the
  // stack, are dropped.
  std::vector<u32> item_stores() {
    std::vector<u32> out;
    for (const auto& e : log)
      if (e.addr >= kItem && e.addr < kItem + 0x1000) out.push_back(e.addr - kItem);
    return out;
  }
  mem::WriteLog log;
};

TEST_F(LisselStates, SpawnedStoresAndCallsInOrder) {
  // A nonzero fill makes each zero expected below the result of a real store.
  for (const u32 o : {0x2Cu, 0xDACu, 0xE34u, 0xE38u, 0xE3Cu, 0xE40u, 0xE44u}) f.set_u32(kItem + o, 0x5A5A5A5A);
  call(kSpawned);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, kEnterState, kPose, kRelease, kItemSound}));
  EXPECT_EQ(f.calls_to(kRelease).at(0).farg(1), 0.6875);
  const auto s = f.calls_to(kItemSound).at(0);
  EXPECT_EQ(s.arg(3), kItem);
  EXPECT_EQ(s.arg(4), 10021u);
  // 10021 is 0x2725 in decimal.
  EXPECT_EQ(s.arg(5), 127u);
  EXPECT_EQ(s.arg(6), 64u);
  const std::vector<u32> stores = item_stores();
  ASSERT_GE(stores.size(), 3u);
  // Only the two ends of the store sequence are pinned: the loop count is among the first three
  // stores, and the timers and speeds are the last four. What lies between, such as the callback
  // words of the state entry, is left open.
  EXPECT_EQ(std::vector<u32>(stores.begin(), stores.begin() + 3), (std::vector<u32>{0x2C, 0xDAC, 0xE38}));
  EXPECT_EQ(std::vector<u32>(stores.end() - 4, stores.end()), (std::vector<u32>{0xE3C, 0xE40, 0xE34, 0xE44}));
  EXPECT_EQ(word(kItem + 0x2C), 0u);
  EXPECT_EQ(word(kItem + 0xE38), 3u);
  EXPECT_EQ(word(kItem + 0xE3C), 4u);
  EXPECT_EQ(word(kItem + 0xE40), 2u);
  EXPECT_EQ(word(kItem + 0xE34), 0u);
  EXPECT_EQ(word(kItem + 0xE44), 0u);
}

TEST_F(LisselStates, StateEntries) {
  struct Case {
    u32 fn, state, flags;
    bool stop, motion, zero;
  };
  const Case cases[] = {{kEnter1, 1, 2, true, false, true},          {kEnter1Landed, 1, 0x11, false, true, true},
                        {kEnter2, 2, 0x11, false, true, false},      {kEnter3, 3, 2, false, false, true},
                        {kEnter3Landed, 3, 0x11, false, true, true}, {kEnter4, 4, 2, false, false, false},
                        {kEnter4Fell, 4, 0x11, false, false, false}};
  for (const Case& c : cases) {
    f.set_f32(kItem + 0xE34, 3.5f);
    call(c.fn);
    std::vector<u32> expect;
    // The expected list is built in the order the code must keep: the stop call before the state
    // change, the joint motion after it.
    if (c.stop) expect.push_back(kStop);
    expect.push_back(kEnterState);
    if (c.motion) expect.push_back(kBoneMotion);
    EXPECT_EQ(targets(), expect) << std::hex << c.fn;
    const auto e = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(e.arg(3), kGObj);
    EXPECT_EQ(e.arg(4), c.state);
    EXPECT_EQ(e.arg(5), c.flags);
    if (c.motion) {
      EXPECT_EQ(f.calls_to(kBoneMotion).at(0).arg(3), kBone1);
      EXPECT_EQ(f.calls_to(kBoneMotion).at(0).arg(4), kItem);
    }
    EXPECT_EQ(word(kItem + 0xD28), 0x8005BA40u);
    EXPECT_EQ(word(kItem + 0xD2C), 0x8005BAC4u);
    // Entries to states 2 and 4 must leave 3.5 alone, because the fall goes on through them.
    EXPECT_EQ(get(kItem + 0xE34), c.zero ? 0.0f : 3.5f);
  }
  // State 0 is checked apart from the table because its entry wraps the state change in two more
  // calls, one before it and one after.
  call(kEnter0);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, kEnterState, kPose}));
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kPose).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kPose).at(0).farg(1), 0.0);
}

TEST_F(LisselStates, GroundedLoopPlaysNTimes) {
  struct Case {
    u32 loops, plays;
  };
  // The count is decremented first and then tested as a signed number. From 3 it goes 2, 1, 0,
  // giving two replays and then state 3, so three plays; 0 becomes -1 and ends after a single
  // play, as does 0xFFFFFFFF.
  for (const Case c : {Case{1, 1}, Case{3, 3}, Case{0, 1}, Case{0xFFFFFFFFu, 1}}) {
    f.set_u32(kItem + 0xE38, c.loops);
    u32 plays = 0;
    // Ten rounds bound the loop, so a creature that never reached state 3 would fail the count
    // below instead of hanging the test.
    for (int i = 0; i < 10; ++i) {
      words[kAnimRunning] = {0};
      // Written again each round, because the joint motion stub leaves 0.25 in this field.
      f.set_f32(kItem + 0xDDC, -0.5f);
      EXPECT_EQ(call(kAnim1), 0u);
      EXPECT_EQ(get(kItem + 0xE44), -0.5f);  // copied before the joint motion
      ++plays;
      const auto e = f.calls_to(kEnterState).at(0);
      if (e.arg(4) == 3) break;
      EXPECT_EQ(e.arg(4), 1u);
      EXPECT_EQ(e.arg(5), 2u);
      EXPECT_EQ(f.calls_to(kStop).size(), 1u);
    }
    EXPECT_EQ(plays, c.plays) << c.loops;
  }
}

TEST_F(LisselStates, AirborneLoopTestsBeforeItsDecrement) {
  struct Case {
    u32 loops, state, after;
  };
  // The value before the decrement decides: 1 still goes to state 1 and leaves 0, while 0 goes to
  // state 4 and wraps. 0x80000000 is negative when read as signed, so it also goes to state 4,
  // although it becomes 0x7FFFFFFF.
  for (const Case c : {Case{1, 1, 0}, Case{0, 4, 0xFFFFFFFFu}, Case{2, 1, 1}, Case{0x80000000u, 4, 0x7FFFFFFFu}}) {
    f.set_u32(kItem + 0xE38, c.loops);
    f.set_f32(kItem + 0xE34, 3.5f);
    words[kAnimRunning] = {0};
    EXPECT_EQ(call(kAnim2), 0u);
    EXPECT_EQ(word(kItem + 0xE38), c.after);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), c.state) << c.loops;
    // This way into state 1 makes no stop call, so it is not the same as the kEnter1 entry; the
    // fall speed kept below shows the same difference.
    EXPECT_TRUE(f.calls_to(kStop).empty());
    if (c.state == 1) {
      EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
      EXPECT_EQ(get(kItem + 0xE34), 3.5f);  // not reset on this path
    }
  }
}

TEST_F(LisselStates, EffectAndSoundTimers) {
  // A reload value of 1 makes the effect timer expire on each call, so the loop below sees one
  // effect per frame.
  f.set_u32(kAttrs + 8, 1);
  f.set_u32(kAttrs + 0xC, 2);
  f.set_u32(kItem + 0xE3C, 1);
  // The sound counter goes 2, 1, 0, then reloads to 2, so frames 1 and 3 sound and frames 0 and 2
  // stay silent.
  f.set_u32(kItem + 0xE40, 2);
  std::vector<u32> sounds;
  for (int frame = 0; frame < 4; ++frame) {
    // The draw equals the frame number, so the sounding frames draw 1 and 3, and both must select
    // the same sound although only one of them is 1.
    words[kRandi] = {u32(frame)};
    call(kPhys1);
    const auto e = f.calls_to(kCreatureEffect);
    ASSERT_EQ(e.size(), 1u) << frame;
    EXPECT_EQ(e[0].arg(3), 0x470u);
    EXPECT_EQ(e[0].arg(4), kGObj);
    EXPECT_EQ(e[0].arg(5), kBone2);
    EXPECT_EQ(e[0].farg(1), f64(2.6f));
    for (const auto& s : f.calls_to(kItemSound)) sounds.push_back(s.arg(4));
    // The motion step comes last, after the effect and any sound.
    EXPECT_EQ(targets().back(), kMotionStep);
  }
  // Every second effect sounds; the draws were 1 and 3 (nonzero).
  EXPECT_EQ(sounds, (std::vector<u32>{0x2726, 0x2726}));
  f.set_u32(kItem + 0xE40, 1);
  f.set_u32(kItem + 0xE3C, 1);
  words[kRandi] = {0};
  call(kPhys1);
  // The random call is given 2, and its answer picks between the two sounds: 0 gives 0x2727,
  // nonzero gives 0x2726.
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 2u);
  EXPECT_EQ(f.calls_to(kItemSound).at(0).arg(4), 0x2727u);
  EXPECT_EQ(word(kItem + 0xE40), 2u);
  // State 2 fires the effect without a sound and leaves the sound count.
  f.set_u32(kItem + 0xE3C, 1);
  f.set_u32(kItem + 0xE40, 1);
  call(kPhys2);
  EXPECT_EQ(f.calls_to(kCreatureEffect).size(), 1u);
  EXPECT_TRUE(f.calls_to(kItemSound).empty());
  EXPECT_EQ(word(kItem + 0xE40), 1u);
  // The reload value is also 1, so this field alone would not show that the timer expired; the
  // effect call above does.
  EXPECT_EQ(word(kItem + 0xE3C), 1u);
  // A timer of 0 is decremented past 0 and waits.
  f.set_u32(kItem + 0xE3C, 0);
  call(kPhys1);
  // The effect depends on the timer being exactly zero after the decrement. -1 does not count as
  // expired, so a timer that starts at 0 does not fire here.
  EXPECT_TRUE(f.calls_to(kCreatureEffect).empty());
  EXPECT_EQ(word(kItem + 0xE3C), 0xFFFFFFFFu);
}

TEST_F(LisselStates, GravityClampsAndOverwritesVelocityY) {
  struct Case {
    f32 fall, expect;
  };
  // With a step of 0.5 and a limit of 2.0, 1.75 gives 2.25 and is clamped, and 1.5 gives exactly
  // 2.0. NaN is not replaced by the limit, and -3.0 becomes -2.5 because only the upper side is
  // limited.
  for (const Case c : {Case{1.0f, 1.5f}, Case{1.75f, 2.0f}, Case{1.5f, 2.0f}, Case{kNaN, kNaN}, Case{-3.0f, -2.5f}}) {
    for (const u32 fn : {kPhys2, kPhys4}) {
      f.set_f32(kItem + 0xE34, c.fall);
      // Keeps the effect timer away from zero during this single call.
      f.set_u32(kItem + 0xE3C, 9);
      call(fn);
      // NaN compares unequal to itself, so it needs its own check.
      if (std::isnan(c.expect)) {
        EXPECT_TRUE(std::isnan(get(kItem + 0xE34)));
      } else {
        EXPECT_EQ(get(kItem + 0xE34), c.expect) << c.fall;
        EXPECT_EQ(get(kItem + 0x44), -c.expect);  // after the motion step's 9.0
      }
    }
  }
}

TEST_F(LisselStates, HopStartNeedsNoGroundAndATurnUpward) {
  struct Case {
    u32 ground;
    f32 before, now;
    bool airborne;
  };
  // Both speed tests are strict: the stored speed must be below zero and the current one above it.
  // Zero of either sign fails, and so does NaN, for which both comparisons are false. Each failing
  // row breaks one condition, apart from the last, which turns downward.
  const Case cases[] = {{0, -1.0f, 1.0f, true},  {1, -1.0f, 1.0f, false}, {0, 0.0f, 1.0f, false},
                        {0, -1.0f, 0.0f, false}, {0, -0.0f, 1.0f, false}, {0, kNaN, 1.0f, false},
                        {0, -1.0f, kNaN, false}, {0, 1.0f, -1.0f, false}};
  for (const Case& c : cases)
    for (const auto& [fn, state] : {std::pair{kColl1, 2u}, std::pair{kColl3, 4u}}) {
      // Queued again for each run, because an answer is used up by the call that takes it.
      words[kGround] = {c.ground};
      f.set_f32(kItem + 0xE44, c.before);
      f.set_f32(kItem + 0xDDC, c.now);
      EXPECT_EQ(call(fn), 0u);
      const auto e = f.calls_to(kEnterState);
      EXPECT_EQ(e.size(), c.airborne ? 1u : 0u) << c.before << " " << c.now;
      if (c.airborne) {
        EXPECT_EQ(e[0].arg(4), state);
        EXPECT_EQ(e[0].arg(5), 0x11u);
      }
      // The ground step is called in each case, even where the speeds already rule out a hop.
      EXPECT_EQ(f.calls_to(kGround).at(0).arg(3), kGObj);
    }
}

TEST_F(LisselStates, SmallCallbacks) {
  constexpr u32 kLandingStep = 0x8026E248, kReleaseStep = 0x8027A118;
  struct Case {
    u32 fn, callee, callback;
  };
  // Each callback makes a single call and hands over the entry to use on landing. States 2 and 4
  // pass the landed forms of 1 and 3, while state 0 passes the plain entry to state 1.
  for (const Case c : {Case{0x802D05AC, kLandingStep, kEnter1Landed}, Case{0x802D08C4, kLandingStep, kEnter3Landed},
                       Case{0x802D09A8, kReleaseStep, kEnter1}}) {
    // The landing step answers 9 although its callbacks must return 0, so a result passed straight
    // through would show.
    words[c.callee] = {c.callee == kReleaseStep ? 0u : 9u};
    EXPECT_EQ(call(c.fn), 0u);
    ASSERT_EQ(targets(), (std::vector<u32>{c.callee}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].arg(4), c.callback);
  }
  // The final animations: 1 when ended, else 0; only state 3 copies the
  // vertical speed first.
  for (const auto& [fn, copies] : {std::pair{0x802D0690u, true}, std::pair{0x802D080Cu, false}})
    for (const auto& [running, out] : {std::pair{0u, 1u}, std::pair{1u, 0u}, std::pair{0x80000000u, 0u}}) {
      f.set_f32(kItem + 0xDDC, -0.5f);
      // 7.0 stays in place when the callback does not copy the speed.
      f.set_f32(kItem + 0xE44, 7.0f);
      // Any nonzero answer counts as still running, including one with only the sign bit set.
      words[kAnimRunning] = {running};
      EXPECT_EQ(call(fn), out);
      // The joint motion runs before the end test and changes the speed to 0.25, so finding -0.5
      // in 0xE44 means the copy was made earlier still.
      EXPECT_EQ(targets(), (std::vector<u32>{kBoneMotion, kAnimRunning}));
      EXPECT_EQ(get(kItem + 0xE44), copies ? -0.5f : 7.0f);
    }
  // The physics of state 3 is the motion step alone, with no effect timer and no gravity.
  call(0x802D06EC);
  EXPECT_EQ(targets(), (std::vector<u32>{kMotionStep}));
}

}  // namespace
}  // namespace item_lissel_creature_states_test
}  // namespace korv::game::item_lissel_creature_states_test

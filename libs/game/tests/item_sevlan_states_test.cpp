// The climbing creature's ports on the port fixture: the spawn and release,
// the show state with its delayed effect, the climb entry and the climb with
// its removal above the blast zone.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_sevlan_states_test {
namespace {

// Runs a climbing item's state routines by guest address against stubbed services and checks what
// they call and store. The fixture lays out a small object graph in guest memory, and several
// stubs answer from its fields, so a test steers a routine by setting running, fall_done or top
// before run(). State 0 is the release, which hands over to state 1 with a countdown to an effect;
// the end of that animation leads to state 2, the climb. Calls pile up in the log until
// clear_calls(), so a test clears it before a step whose calls it counts.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kJointTable = 0x80650000, kRoot = 0x80670000, kChild = 0x80680000, kGrandChild = 0x80690000;
constexpr u32 kEffectJoint = 0x806A0000;

constexpr u32 kEffect = 0x8005FDDC, kBlastTop = 0x80224B68, kEnterState = 0x80268E5C, kForget = 0x8026B894;
constexpr u32 kAirStep = 0x8026E15C, kAnimRunning = 0x80272C6C, kStop = 0x80273454, kPose = 0x80273670;
constexpr u32 kAirborne = 0x802762BC, kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8, kFalling = 0x8027A09C;
constexpr u32 kLanding = 0x8027A118, kRootMotion = 0x8027A160, kMotionVel = 0x8027A344;

constexpr u32 kSpawned = 0x802CCAB4, kNoop = 0x802CCB10, kEvtUnk = 0x802CCB14, kAnim1 = 0x802CCB34;
constexpr u32 kPhys1 = 0x802CCBAC, kColl1 = 0x802CCBCC, kShowEffect = 0x802CCBF8, kEnter2 = 0x802CCC68;
constexpr u32 kAnim2 = 0x802CCCC4, kPhys2 = 0x802CCD9C, kColl2 = 0x802CCE20, kEnter0 = 0x802CCE28;
constexpr u32 kAnim0 = 0x802CCE9C, kPhys0 = 0x802CCEC0, kColl0 = 0x802CCF74;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct SevlanStates : ::testing::Test {
  SevlanStates() {
    f.register_unit("vantor/it/kinds/itsevlan");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kChild + 0x10, kGrandChild);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xBBC, kJointTable);
    f.set_u32(kJointTable + 8, kEffectJoint);
    // The release starts with the value at +0, the climb starts from +4 and gains +8 a run, and
    // +0xC is the effect's countdown. The singles are exact in binary, so a sum such as 1.5 + 0.25
    // compares equal without a tolerance.
    f.set_f32(kAttrs + 0x0, 0.875f);
    f.set_f32(kAttrs + 0x4, 1.5f);
    f.set_f32(kAttrs + 0x8, 0.25f);
    f.set_u32(kAttrs + 0xC, 3);
    for (const u32 s : {kEnterState, kForget, kAirStep, kStop, kPose, kAirborne, kReleaseStart, kGrowIn, kLanding,
                        kRootMotion, kMotionVel})
      f.stub(s);
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kEnterState, state_change_stand_ins::change_item_state);
    // The scale is passed by address in the caller's own frame, so it is read during the call;
    // once the routine returns, that stack space is no longer its own.
    f.stub(kEffect, [this](rt::Cpu& c) { effect_scale = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[6])); });
    f.stub(kAnimRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = running; });
    f.stub(kFalling, [this](rt::Cpu& c) { c.regs.gpr[3] = fall_done; });
    f.stub(kBlastTop, [this](rt::Cpu& c) { c.regs.fpr[1] = {f64(top), f64(top)}; });
  }
  // r4 is left as it stands, so a test can set it first. The result is whatever the routine leaves
  // in r3, and its stores go to last for item_stores().
  u32 run(u32 fn, u32 r3 = kGObj) {
    f.cpu().regs.gpr[3] = r3;
    last = f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Leaves out stores from 0x81000000 up, where the stack lies, so opening a frame does not count
  // as touching the item.
  std::vector<u32> item_stores() const {
    std::vector<u32> out;
    for (const auto& e : last)
      if (e.addr < 0x81000000u) out.push_back(e.addr);
    return out;
  }
  // Needs the call log cleared beforehand, since exactly one state entry must be in it. A failed
  // ASSERT here leaves this helper and not the test, which goes on.
  void expect_state(u32 state) {
    const auto enter = f.calls_to(kEnterState);
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].arg(3), kGObj);
    EXPECT_EQ(enter[0].arg(4), state);
    EXPECT_EQ(enter[0].arg(5), 2u);
    EXPECT_EQ(w(kItem + 0xD28), 0x8005BA40u);
    EXPECT_EQ(w(kItem + 0xD2C), 0x8005BAC4u);
  }
  testing::PortFixture f;
  mem::WriteLog last;
  u32 running = 1, fall_done = 0;
  f32 top = 80.0f, effect_scale = 0.0f;
};

TEST_F(SevlanStates, SpawnFacesNowhereAndEntersTheRelease) {
  f.set_f32(kItem + 0x2C, -1.0f);
  f.set_u32(kItem + 0xDAC, 0x80000000);
  run(kSpawned);
  EXPECT_EQ(w(kItem + 0x2C), 0u);
  EXPECT_EQ(w(kItem + 0xDAC), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, kEnterState, kPose, kReleaseStart}));
  EXPECT_EQ(f.calls_to(kAirborne)[0].arg(3), kItem);
  expect_state(0);
  const auto pose = f.calls_to(kPose);
  EXPECT_EQ(pose[0].arg(3), kGObj);
  EXPECT_EQ(pose[0].arg(4), 0u);
  EXPECT_EQ(pose[0].farg(1), 0.0);
  EXPECT_EQ(f.calls_to(kReleaseStart)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kReleaseStart)[0].farg(1), 0.875);
  f.clear_calls();
  run(kEnter0);
  expect_state(0);
}

TEST_F(SevlanStates, ReleaseEndArmsTheDelayedEffect) {
  // Bit 0x01 is set beforehand so that 0x41 at the end proves 0x40 was added and the rest of the
  // byte kept.
  f.set_u8(kItem + 0xDD1, 0x01);
  run(kPhys0);
  EXPECT_EQ(targets(), (std::vector<u32>{kFalling}));
  EXPECT_TRUE(item_stores().empty());
  fall_done = 2;
  f.clear_calls();
  run(kPhys0);
  EXPECT_EQ(targets(), (std::vector<u32>{kFalling, kStop, kEnterState}));
  EXPECT_EQ(f.calls_to(kStop)[0].arg(3), kGObj);
  expect_state(1);
  EXPECT_EQ(w(kItem + 0xE34), 3u);
  EXPECT_EQ(w(kItem + 0xE38), 1u);
  EXPECT_EQ(w(kItem + 0xD20), kShowEffect);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD1), 0x41);
  f.clear_calls();
  EXPECT_EQ(run(kAnim0), 0u);
  EXPECT_EQ(f.calls_to(kGrowIn).at(0).arg(3), kGObj);
  f.stub(kLanding, [](rt::Cpu& c) { c.regs.gpr[3] = 0x31; });
  EXPECT_EQ(run(kColl0), 0x31u);
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), kNoop);
  f.clear_calls();
  run(kNoop);
  EXPECT_TRUE(f.calls().empty());
  f.cpu().regs.gpr[4] = 0x80ABCDEF;
  run(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80ABCDEFu);
}

TEST_F(SevlanStates, DelayedEffectSpawnsOnceAfterItsCountDown) {
  // An armed count of 3 goes to 2, 1 and 0 over three runs, and the effect appears on the fourth,
  // which finds 0. The count is compared as signed: 0x80000000 and 0xFFFFFFFF are below zero, so
  // they spawn at once and are not lowered. The pending word is tested whole, so 0x100 counts
  // although its low byte is 0.
  const struct {
    u32 pending, count;
    bool spawns;
    u32 count_after;
  } cases[] = {
      {0, 0, false, 0},
      {1, 3, false, 2},
      {1, 1, false, 0},
      {1, 0, true, 0},
      {1, 0x80000000u, true, 0x80000000u},
      {0x100, 0xFFFFFFFFu, true, 0xFFFFFFFFu},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.count);
    f.clear_calls();
    effect_scale = 0.0f;
    f.set_u32(kItem + 0xE38, k.pending);
    f.set_u32(kItem + 0xE34, k.count);
    // PowerPC variadic calls tell the callee through a condition register bit whether
    // floating-point arguments were passed. All bits start set, so the routine has to clear that
    // one itself for float_args() to be false.
    f.cpu().regs.cr = 0xFFFFFFFF;
    run(kShowEffect);
    EXPECT_EQ(w(kItem + 0xE34), k.count_after);
    const auto spawn = f.calls_to(kEffect);
    if (k.spawns) {
      ASSERT_EQ(spawn.size(), 1u);
      EXPECT_EQ(spawn[0].arg(3), 1120u);
      EXPECT_EQ(spawn[0].arg(4), kGObj);
      EXPECT_EQ(spawn[0].arg(5), kEffectJoint);
      EXPECT_EQ(spawn[0].arg(6), spawn[0].sp + 16);
      EXPECT_FALSE(spawn[0].float_args());
      EXPECT_EQ(effect_scale, 1.0f);
      EXPECT_EQ(w(kItem + 0xE38), 0u);
    } else {
      EXPECT_TRUE(spawn.empty());
      EXPECT_EQ(w(kItem + 0xE38), k.pending);
    }
  }
}

TEST_F(SevlanStates, ShowStateFollowsTheGrandchildJointAndEntersTheClimb) {
  // A null root or a null child gives a null joint, and the motion service is still called with
  // it; the walk stops at the first null pointer.
  const struct {
    u32 root, child;
    u32 want;
  } joints[] = {{kRoot, kChild, kGrandChild}, {kRoot, 0, 0}, {0, kChild, 0}};
  for (const u32 fn : {kAnim1, kAnim2}) {
    for (const auto& k : joints) {
      f.clear_calls();
      f.set_u32(kGObj + 0x28, k.root);
      f.set_u32(kRoot + 0x10, k.child);
      run(fn);
      const auto m = f.calls_to(kRootMotion);
      ASSERT_EQ(m.size(), 1u);
      EXPECT_EQ(m[0].arg(3), k.want);
      EXPECT_EQ(m[0].arg(4), kItem);
    }
  }
  f.set_u32(kGObj + 0x28, kRoot);
  f.set_u32(kRoot + 0x10, kChild);
  running = 0;
  f.clear_calls();
  f.set_u32(kItem + 0xD20, kShowEffect);
  f.set_f32(kItem + 0xE3C, 9.0f);
  f.set_u32(kItem + 0xDB0, 1);
  EXPECT_EQ(run(kAnim1), 0u);
  expect_state(2);
  EXPECT_EQ(w(kItem + 0xE3C), 0u);
  EXPECT_EQ(w(kItem + 0xDB0), 0u);
  // The state change clears the per-frame callback; the entry sets none.
  EXPECT_EQ(w(kItem + 0xD20), 0u);
  f.clear_calls();
  run(kPhys1);
  EXPECT_EQ(f.calls_to(kMotionVel).at(0).arg(3), kGObj);
  EXPECT_EQ(run(kColl1), 0u);
  EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(4), kNoop);
  EXPECT_EQ(run(kColl2, 0x80000000), 0u);
}

TEST_F(SevlanStates, ClimbAnimationRestartsAndRemovesAboveTheBlastZone) {
  // Removal needs the height strictly above the blast zone: 80.0 against 80.0 stays and 80.5 goes.
  // A NaN on either side makes the comparison false, so the item stays. In the last row the
  // animation restarts and the item is still removed.
  const struct {
    const char* what;
    u32 running;
    f32 y, top;
    u32 result;
  } cases[] = {
      {"below", 1, 79.0f, 80.0f, 0},         {"above", 1, 80.5f, 80.0f, 1},
      {"exactly at", 1, 80.0f, 80.0f, 0},    {"NaN height", 1, kNaN, 80.0f, 0},
      {"NaN blast zone", 1, 90.0f, kNaN, 0}, {"above at the end", 0, 99.0f, 80.0f, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    running = k.running;
    top = k.top;
    f.set_f32(kItem + 0x50, k.y);
    f.set_f32(kItem + 0xE3C, 4.0f);
    f.set_u32(kItem + 0xDB0, 1);
    // Cleared so that the value from an earlier case cannot satisfy expect_state().
    f.set_u32(kItem + 0xD28, 0);
    EXPECT_EQ(run(kAnim2), k.result);
    EXPECT_EQ(f.calls_to(kBlastTop).size(), 1u);
    if (k.running) {
      EXPECT_TRUE(f.calls_to(kEnterState).empty());
      EXPECT_EQ(single(kItem + 0xE3C), 4.0f);
    } else {
      expect_state(2);
      EXPECT_EQ(w(kItem + 0xE3C), 0u);
      EXPECT_EQ(w(kItem + 0xDB0), 0u);
    }
  }
}

TEST_F(SevlanStates, ClimbSpeedStartsOnTheFlagAndGrows) {
  // A request sets the speed to 1.5 and the same run adds 0.25, giving 1.75; the next run gives
  // 2.0. The request wins over a climb in progress, so 7.0 falls back to 1.75. With neither, the
  // speed is copied to the velocity unchanged, even -3.0.
  const struct {
    const char* what;
    u32 request, climbing;
    f32 speed, want;
  } cases[] = {
      {"hanging still", 0, 0, 0.0f, 0.0f},
      {"the flag starts the climb", 0x80000000u, 0, 0.0f, 1.75f},
      {"climbing", 0, 1, 1.75f, 2.0f},
      {"the flag while climbing restarts", 1, 1, 7.0f, 1.75f},
      {"a speed kept without climbing", 0, 0, -3.0f, -3.0f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kItem + 0xDAC, k.request);
    f.set_u32(kItem + 0xDB0, k.climbing);
    f.set_f32(kItem + 0xE3C, k.speed);
    f.set_f32(kItem + 0x44, 123.0f);
    run(kPhys2);
    EXPECT_EQ(f.calls_to(kMotionVel).at(0).arg(3), kGObj);
    EXPECT_EQ(single(kItem + 0xE3C), k.want);
    EXPECT_EQ(single(kItem + 0x44), k.want);
    // The request is used up by the run that reads it; left set, it would restart the climb again
    // and hold the speed at 1.75.
    EXPECT_EQ(w(kItem + 0xDAC), 0u);
    EXPECT_EQ(w(kItem + 0xDB0), k.request || k.climbing ? 1u : 0u);
  }
}

}  // namespace
}  // namespace korv::game::item_sevlan_states_test

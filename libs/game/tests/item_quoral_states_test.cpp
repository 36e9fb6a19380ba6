// The quoral on the port fixture, case by case: the small callbacks with
// what they hand on and answer, the entries' call and store order, both
// effects of the show state's per-frame callback (with their call sites),
// the countdown's signed test, the climb's velocity and the removal test at
// the blast zone.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "item_kind_smoke.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_quoral_states_test {
namespace item_quoral_states_test {
namespace {

using engine_smoke::plant_bl_calls;

// The item's upper half, 0x8061, is also the text prefix that item_stores filters on and part of
// every expected store line. Moving kItem means changing those too.
constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80621000;
constexpr u32 kRoot = 0x80630000, kJoints = 0x80631000, kJoint5 = 0x80632000;
constexpr u32 kSpawn = 0x802CCF9C, kEmpty = 0x802CCFFC, kForgetting = 0x802CD000, kShowAnim = 0x802CD020,
              kShowPhys = 0x802CD060, kShowColl = 0x802CD064, kShowFrame = 0x802CD090, kEnterClimb = 0x802CD12C,
              kClimbAnim = 0x802CD18C, kClimbPhys = 0x802CD230, kClimbColl = 0x802CD288, kClimbFrame = 0x802CD290,
              kEnterRelease = 0x802CD2EC, kReleaseAnim = 0x802CD360, kReleasePhys = 0x802CD384,
              kReleaseColl = 0x802CD424;
constexpr u32 kBlastTop = 0x80224B68, kStateChange = 0x80268E5C, kForget = 0x8026B894, kAirColl = 0x8026E15C,
              kAnimRunning = 0x80272C6C, kStop = 0x80273454, kPose = 0x80273670, kAirborne = 0x802762BC,
              kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8, kFall = 0x8027A09C, kLanding = 0x8027A118,
              kEffect = 0x8027ADEC;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

f32 f32_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

struct QuoralStates : ::testing::Test {
  // Builds the same record links as the unit reads them and stubs the outside callees. The unit's
  // own entries, kEnterRelease and kEnterClimb, stay live, so a test that wants its caller alone
  // has to stub them itself.
  QuoralStates() {
    f.register_unit("vantor/it/kinds/itquoral");
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kRoot);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xBBC, kJoints);
    f.set_u32(kJoints + 0x14, kJoint5);
    f.set_f32(kAttrs + 0x0, 1.25f);
    f.set_f32(kAttrs + 0x4, 3.5f);
    f.set_f32(kAttrs + 0x8, 0.375f);
    f.set_u32(kAttrs + 0xC, 6);
    for (const u32 t : {kBlastTop, kStateChange, kForget, kAirColl, kAnimRunning, kStop, kPose, kAirborne,
                        kReleaseStart, kGrowIn, kFall, kLanding, kEffect})
      f.stub(t);
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kStateChange, state_change_stand_ins::change_item_state);
  }
  // Empties the call log first, so in the case loops each case sees only its own calls. The
  // returned log keeps the stores in order, which the entry tests compare.
  mem::WriteLog run(u32 fn) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGobj;
    return f.call(fn);
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Keeps only the stores into the item record, in order, as "address: value" texts; stack traffic
  // and other records drop out.
  std::vector<std::string> item_stores(const mem::WriteLog& log) const {
    std::vector<std::string> out;
    for (const std::string& s : testing::store_texts(log))
      if (s.starts_with("8061")) out.push_back(s);
    return out;
  }
  testing::PortFixture f;
};

TEST_F(QuoralStates, SmallCallbacksHandTheItemOnAndAnswer) {
  using item_kind_smoke::kNoCallee;
  using item_kind_smoke::OneCall;
  // Each row names the callback, its one callee, the arguments handed on and the answer. The
  // callees answer 0x80 below, so a row with 0 shows a callback giving its own answer, while
  // kReleaseColl returns what it was given.
  const OneCall rows[] = {
      {kEmpty, kNoCallee},
      {kShowPhys, kNoCallee},
      {kClimbColl, kNoCallee, {}, 0u},
      {kForgetting, kForget, {item_kind_smoke::kIncomingR4}},
      {kShowColl, kAirColl, {kEmpty}, 0u},
      {kReleaseAnim, kGrowIn, {}, 0u},
      {kReleaseColl, kLanding, {kEmpty}, 0x80u},
  };
  for (const OneCall& row : rows) {
    if (row.callee != kNoCallee) {
      plant_bl_calls(f, row.port, {row.callee});
      f.stub(row.callee, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80; });
    }
    item_kind_smoke::expect_one_call(f, kGobj, row);
  }
}

TEST_F(QuoralStates, SpawnClearsThenEntersTheReleaseThenStartsIt) {
  plant_bl_calls(f, kSpawn, {kEnterRelease, kReleaseStart});
  // Stubbed so that the stores compared below are the spawn's own and none come from the release
  // entry.
  f.stub(kEnterRelease);
  f.set_f32(kItem + 0x2C, -1.0f);
  // Only the sign bit is set, a nonzero value that the spawn has to overwrite like any other.
  f.set_u32(kItem + 0xDAC, 0x80000000);
  f.set_u32(kItem + 0xDB0, 1);
  const mem::WriteLog stores = run(kSpawn);
  ASSERT_EQ(targets(), (std::vector<u32>{kEnterRelease, kReleaseStart}));
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f.calls()[1].arg(3), kGobj);
  EXPECT_EQ(f.calls()[1].farg(1), 1.25);
  EXPECT_EQ(item_stores(stores),
            (std::vector<std::string>{"8061002C: 00000000", "80610DAC: 00000000", "80610DB0: 00000000"}));
}

TEST_F(QuoralStates, ReleaseEntryMarksAirborneAndPosesFromFrameZero) {
  plant_bl_calls(f, kEnterRelease, {kAirborne, kStateChange, kPose});
  const mem::WriteLog stores = run(kEnterRelease);
  ASSERT_EQ(targets(), (std::vector<u32>{kAirborne, kStateChange, kPose}));
  EXPECT_EQ(f.calls()[0].arg(3), kItem);
  EXPECT_EQ(f.calls()[1].arg(4), 0u);
  EXPECT_EQ(f.calls()[1].arg(5), 2u);
  EXPECT_EQ(f.calls()[2].arg(3), kGobj);
  EXPECT_EQ(f.calls()[2].arg(4), 0u);
  EXPECT_EQ(f.calls()[2].farg(1), 0.0);
  // The two hooks are expected after the state change, since the change clears them; storing them
  // earlier would lose them.
  EXPECT_EQ(item_stores(stores), state_change_stand_ins::item_state_change_stores(kItem, 0, 0, {}, {"80610D28: 8005BA40", "80610D2C: 8005BAC4"}));
}

TEST_F(QuoralStates, ReleaseEndsOnTheFirstNonZeroFallStep) {
  plant_bl_calls(f, kReleasePhys, {kFall, kStop, kStateChange});
  // 0x100 has an empty low byte, so a test of the byte alone would miss it. The whole word
  // decides.
  for (const u32 answer : {0u, 1u, 0x100u}) {
    f.stub(kFall, [answer](rt::Cpu& c) { c.regs.gpr[3] = answer; });
    f.set_u8(kItem + 0xDD1, 0x81);
    // Starts at 5 so that the store of minus one is visible. That store comes ahead of the state
    // change, while the hooks and the flag bit follow it.
    f.set_u32(kItem + 0xE34, 5);
    const mem::WriteLog stores = run(kReleasePhys);
    if (answer == 0) {
      EXPECT_EQ(targets(), std::vector<u32>{kFall});
      EXPECT_TRUE(item_stores(stores).empty());
      continue;
    }
    ASSERT_EQ(targets(), (std::vector<u32>{kFall, kStop, kStateChange}));
    EXPECT_EQ(f.calls()[1].arg(3), kGobj);
    EXPECT_EQ(f.calls()[2].arg(4), 1u);
    EXPECT_EQ(f.calls()[2].arg(5), 2u);
    EXPECT_EQ(item_stores(stores), state_change_stand_ins::item_state_change_stores(kItem, 1, 0, {"80610E34: FFFFFFFF"},
                                                                   {"80610D28: 8005BA40", "80610D2C: 8005BAC4",
                                                                    "80610D20: 802CD090", "80610DD1: C1"}));
  }
}

TEST_F(QuoralStates, ShowAnimationEntersTheClimbOnlyAtItsEnd) {
  plant_bl_calls(f, kShowAnim, {kAnimRunning, kEnterClimb});
  f.stub(kEnterClimb);
  // 0x80000000 is negative as a signed word and still counts as running; only an exact zero enters
  // the climb.
  for (const u32 running : {1u, 0u, 0x80000000u}) {
    f.stub(kAnimRunning, [running](rt::Cpu& c) { c.regs.gpr[3] = running; });
    run(kShowAnim);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(f.calls_to(kEnterClimb).size(), running ? 0u : 1u);
  }
}

TEST_F(QuoralStates, ShowFrameSpawnsTheRequestedEffectFirstFromItsOwnSite) {
  plant_bl_calls(f, kShowFrame, {kEffect, kEffect});
  // One frame of the show: the request word, the countdown and its period going in, then the
  // countdown, the effect numbers and the call sites coming out. A site is the return offset in
  // the planted code, 4 after the first call and 8 after the second.
  struct Case {
    u32 request;
    i32 countdown, period;
    i32 after;
    std::vector<u32> effects, sites;
  };
  // A countdown of 1 drops to 0 without an effect; only a frame that starts at 0 or below spawns
  // one and reloads. With a period of 6, effects are therefore 7 frames apart. INT32_MIN guards
  // the order of test and decrement: decremented first it would wrap to a positive number and the
  // effect would be missed. The period of -4 is stored as it is.
  for (const Case& k : {Case{0, 3, 6, 2, {}, {}}, Case{0, 1, 6, 0, {}, {}}, Case{0, 0, 6, 6, {1121}, {8}},
                        Case{0, -1, 6, 6, {1121}, {8}}, Case{0, INT32_MIN, -4, -4, {1121}, {8}},
                        Case{0x80000000, 0, 6, 6, {1122, 1121}, {4, 8}}, Case{1, 2, 6, 1, {1122}, {4}}}) {
    SCOPED_TRACE(::testing::Message() << k.request << " " << k.countdown);
    f.set_u32(kItem + 0xDB0, k.request);
    f.set_u32(kItem + 0xE34, u32(k.countdown));
    f.set_u32(kAttrs + 0xC, u32(k.period));
    run(kShowFrame);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE34), u32(k.after));
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDB0), 0u);
    ASSERT_EQ(f.calls().size(), k.effects.size());
    for (u32 i = 0; i < k.effects.size(); ++i) {
      const testing::StubCall& c = f.calls()[i];
      EXPECT_EQ(c.arg(3), k.effects[i]);
      EXPECT_EQ(c.arg(4), kGobj);
      EXPECT_EQ(c.arg(5), k.effects[i] == 1122 ? kJoint5 : kRoot);
      EXPECT_EQ(f32(c.farg(1)), 1.4f);
    }
    // A lone 1121 must return to offset 8, not 4. This tells the two calls apart even when only
    // one of them is made.
    EXPECT_EQ(testing::return_offsets(f, kShowFrame, kEffect), k.sites);
  }
}

TEST_F(QuoralStates, ClimbFrameRunsOnlyTheCountdown) {
  plant_bl_calls(f, kClimbFrame, {kEffect});
  for (const auto& [countdown, after, fires] : {std::tuple{2, 1, false}, {1, 0, false}, {0, 6, true}, {-7, 6, true}}) {
    // In the show state a 1 here would spawn effect 1122. The climb's callback must neither act on
    // the word nor clear it, because here it marks the rise.
    f.set_u32(kItem + 0xDB0, 1);
    f.set_u32(kItem + 0xE34, u32(countdown));
    run(kClimbFrame);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE34), u32(after));
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDB0), 1u);
    ASSERT_EQ(f.calls().size(), fires ? 1u : 0u);
    if (fires) {
      EXPECT_EQ(f.calls()[0].arg(3), 1121u);
      EXPECT_EQ(f.calls()[0].arg(5), kRoot);
      EXPECT_EQ(f32(f.calls()[0].farg(1)), 1.4f);
    }
  }
}

TEST_F(QuoralStates, ClimbEntryStoresItsWordsInOrder) {
  plant_bl_calls(f, kEnterClimb, {kStateChange});
  const mem::WriteLog stores = run(kEnterClimb);
  ASSERT_EQ(targets(), std::vector<u32>{kStateChange});
  EXPECT_EQ(f.calls()[0].arg(4), 2u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  // The per-frame hook and the cleared word come last, after the change. The hook must, or the
  // change would wipe it.
  EXPECT_EQ(item_stores(stores), state_change_stand_ins::item_state_change_stores(kItem, 2, 0, {},
                                                                 {"80610D28: 8005BA40", "80610D2C: 8005BAC4",
                                                                  "80610D20: 802CD290", "80610DB0: 00000000"}));
}

TEST_F(QuoralStates, ClimbAnimationReentersAtItsEndAndRemovesAboveTheBlastZone) {
  plant_bl_calls(f, kClimbAnim, {kAnimRunning, kStateChange, kBlastTop});
  f.stub(kBlastTop, [](rt::Cpu& c) { c.regs.fpr[1] = {200.0, 200.0}; });
  struct Case {
    u32 running;
    f32 y;
    u32 result;
  };
  // The limit is 200. 200.00002f is the next single above it, so the pair pins a strict
  // comparison. NaN compares false and keeps the item. The rows with running at 0 show that the
  // height is still tested in the frame that re-enters the state: at 500 the item re-enters and is
  // removed in one call.
  for (const Case k :
       {Case{1, 200.0f, 0}, Case{1, 200.00002f, 1}, Case{0, 500.0f, 1}, Case{0, -1.0f, 0}, Case{1, kNaN, 0}}) {
    SCOPED_TRACE(::testing::Message() << k.running << " " << k.y);
    f.stub(kAnimRunning, [r = k.running](rt::Cpu& c) { c.regs.gpr[3] = r; });
    f.set_f32(kItem + 0x50, k.y);
    // Nonzero, so the re-entry's clearing store matters; while the animation runs, nothing in the
    // item may be written.
    f.set_u32(kItem + 0xDB0, 1);
    const mem::WriteLog stores = run(kClimbAnim);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result);
    if (k.running) {
      EXPECT_EQ(targets(), (std::vector<u32>{kAnimRunning, kBlastTop}));
      EXPECT_TRUE(item_stores(stores).empty());
    } else {
      ASSERT_EQ(targets(), (std::vector<u32>{kAnimRunning, kStateChange, kBlastTop}));
      EXPECT_EQ(f.calls()[1].arg(3), kGobj);
      EXPECT_EQ(f.calls()[1].arg(4), 2u);
      EXPECT_EQ(f.calls()[1].arg(5), 2u);
      // The same stores as the climb entry makes, in the same order, so re-entering leaves the
      // item as a fresh entry would.
      EXPECT_EQ(item_stores(stores), state_change_stand_ins::item_state_change_stores(kItem, 2, 0, {},
                                                                     {"80610D28: 8005BA40", "80610D2C: 8005BAC4",
                                                                      "80610D20: 802CD290", "80610DB0: 00000000"}));
    }
  }
}

TEST_F(QuoralStates, ClimbPhysicsStartsAndAcceleratesTheClimb) {
  struct Case {
    u32 request, climbing;
    f32 vy, after;
    u32 climbing_after;
  };
  // A request throws the old speed away: both 2.0 and -9.0 end as 3.5 + 0.375 = 3.875, and a
  // climbing word of 7 is rewritten to 1. Without a request a nonzero climbing word only adds
  // 0.375, so 2.0 becomes 2.375, and the word keeps its value; 0x100 again rules out a test of the
  // low byte. In the last row 1e-9 is too small to survive the addition in single precision.
  for (const Case k :
       {Case{0, 0, 2.0f, 2.0f, 0}, Case{1, 0, 2.0f, 3.5f + 0.375f, 1}, Case{0x80000000, 7, -9.0f, 3.5f + 0.375f, 1},
        Case{0, 0x100, 2.0f, 2.375f, 0x100}, Case{0, 1, 1e-9f, 1e-9f + 0.375f, 1}}) {
    SCOPED_TRACE(::testing::Message() << k.request << " " << k.climbing);
    f.set_u32(kItem + 0xDAC, k.request);
    f.set_u32(kItem + 0xDB0, k.climbing);
    f.set_f32(kItem + 0x44, k.vy);
    // The word just before the vertical speed carries a mark, to show that the climb writes only
    // the vertical one.
    f.set_f32(kItem + 0x40, 8.0f);
    run(kClimbPhys);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0x44), k.after);
    // Zero in every case: a request is used up by the step that acts on it, so the starting speed
    // is not set again on the next.
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDAC), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDB0), k.climbing_after);
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0x40), 8.0f);
  }
}

}  // namespace
}  // namespace item_quoral_states_test
}  // namespace korv::game::item_quoral_states_test

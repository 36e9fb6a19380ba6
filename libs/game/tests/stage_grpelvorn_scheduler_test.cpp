// The mother-ship stage's trellion scheduler, its map-object creator and its
// load, preparation and wind-down callbacks on the port fixture: which slot
// is launched with which type and group, the random delays, the blocked
// launch position, the stores in their order and the arguments of the calls.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grpelvorn_scheduler_test {
namespace {

// Three parallel arrays of three words, one word per slot, 12 bytes apart: slot i has its trellion
// at kGobjs + 4 * i, its type at kTypes + 4 * i and its group at kGroups + 4 * i. Nine words
// starting at kGobjs therefore cover all three arrays.
constexpr u32 kGobjs = 0x803E1D68, kTypes = 0x803E1D74, kGroups = 0x803E1D80;
// kCreating holds the index of the slot being launched, kTimer the frames left before a launch and
// kSquadron the mode, 1 for squadron and 0 for single. kPhase is 1 after load and preparation and
// 0 after the wind-down.
constexpr u32 kParamPtr = 0x804D69A0, kCreating = 0x804D69A4, kTimer = 0x804D69A8, kPhase = 0x804D69AC,
              kSquadron = 0x804D69B0;
// Block of delay bounds that the fixtures put behind kParamPtr. The bounds are floats: +0x3C and
// +0x40 for the reset, +0x44 and +0x48 for a flight in single mode, and the group threshold at
// +0x4C.
constexpr u32 kParam = 0x80580000;

// kCreate plays two parts: the scheduler, load, preparation and wind-down tests stub it to choose
// the object it returns, while the two creation tests run it for real.
constexpr u32 kReset = 0x801DCCFC, kStep = 0x801DCE1C, kPrepare = 0x801DD2C0, kLoad = 0x801DD350,
              kWindDown = 0x801DD478, kCreate = 0x801DD534;
constexpr u32 kMothvanePos = 0x801DDD4C, kZone = 0x801E0A74;
constexpr u32 kStageId = 0x80225194, kRandi = 0x80380580, kRandf = 0x80380528;
constexpr u32 kGetStage = 0x801C14D0, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54, kReport = 0x803456A8;
constexpr u32 kGetMap = 0x801C2BA4, kRemove = 0x801C4A08, kParamOf = 0x801C49F8;

// Stores into the stage's globals and records, without the stack traffic.
std::vector<std::string> global_stores(const mem::WriteLog& log) {
  std::vector<std::string> out;
  // rfind with position 0 matches at the start of the text only, so the filter looks at the
  // address and not at the stored value. Test objects must stay out of 0x816xxxxx, or their stores
  // vanish from the comparison; the ones here sit at 0x810xxxxx to 0x815xxxxx.
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("816", 0) != 0) out.push_back(s);
  return out;
}

// Fixture for the reset and the per-frame step. Random draws and zone tests are answered from
// lists that a test fills in advance; a used-up list answers 0. A test that runs several cases
// must set next_randi and next_zone back to 0 with each new list.
struct PelvornScheduler : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> randi_answers;
  size_t next_randi = 0;
  // The vectors the zone test saw, as (x, y).
  std::vector<std::pair<f32, f32>> zone_seen;
  std::vector<u32> zone_answers;
  size_t next_zone = 0;

  PelvornScheduler() {
    f.register_unit("vantor/gr/grpelvorn");
    f.set_u32(kParamPtr, kParam);
    f.stub(kRandi,
           [this](rt::Cpu& c) { c.regs.gpr[3] = next_randi < randi_answers.size() ? randi_answers[next_randi++] : 0; });
    f.stub(kZone, [this](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3];
      // The coordinates are copied during the call, because the vector lies in the caller's stack
      // frame and would not be reliable after the step returns.
      zone_seen.emplace_back(std::bit_cast<f32>(rt::read32(c, v)), std::bit_cast<f32>(rt::read32(c, v + 4)));
      c.regs.gpr[3] = next_zone < zone_answers.size() ? zone_answers[next_zone++] : 0;
    });
    f.stub(kMothvanePos, [](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3];
      // Both values, and 410.5 less 300, are exact in single precision, so the tests can compare
      // them with plain equality.
      rt::write32(c, v, std::bit_cast<u32>(410.5f));
      rt::write32(c, v + 4, std::bit_cast<u32>(-20.25f));
      rt::write32(c, v + 8, 0);
    });
    // A stage id other than 70, so that the step gets past the early exit that stage 70 takes, and
    // one for which the reset picks single mode. Tests replace it by calling stage() again.
    stage(5);
  }
  void stage(u32 id) {
    f.stub(kStageId, [id](rt::Cpu& c) { c.regs.gpr[3] = id; });
  }
  void creates(u32 gobj) {
    f.stub(kCreate, [gobj](rt::Cpu& c) { c.regs.gpr[3] = gobj; });
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // Takes the three trellions first, then the three types. The groups are left alone, so a test
  // that depends on a group has to set it itself.
  void slots(u32 g0, u32 g1, u32 g2, u32 t0, u32 t1, u32 t2) {
    f.set_u32(kGobjs, g0);
    f.set_u32(kGobjs + 4, g1);
    f.set_u32(kGobjs + 8, g2);
    f.set_u32(kTypes, t0);
    f.set_u32(kTypes + 4, t1);
    f.set_u32(kTypes + 8, t2);
  }
};

TEST_F(PelvornScheduler, ResetClearsTheSlotsSlotBySlotAndPicksTheMode) {
  struct Case {
    u32 stage;
    u32 squadron;
  };
  for (const Case c : {Case{233, 1}, Case{71, 1}, Case{70, 0}, Case{232, 0}, Case{0, 0}}) {
    stage(c.stage);
    // Nonzero values in all nine words and in the mode word, so that a missing clear shows up
    // instead of passing on memory that was already zero.
    for (u32 i = 0; i < 9; ++i) f.set_u32(kGobjs + 4 * i, 0xA0 + i);
    f.set_f32(kParam + 0x3C, 7.0f);
    f.set_f32(kParam + 0x40, 7.9f);
    f.set_u32(kSquadron, 0xEE);
    const auto stores = global_stores(f.call(kReset));
    // Nine clears, then at least the timer and the mode. The checked order is trellion, type,
    // group for slot 0, then the same for slots 1 and 2, not one array after the other.
    ASSERT_GE(stores.size(), 11u) << c.stage;
    const std::vector<std::string> slots_cleared(stores.begin(), stores.begin() + 9);
    EXPECT_EQ(slots_cleared,
              (std::vector<std::string>{"803E1D68: 00000000", "803E1D74: 00000000", "803E1D80: 00000000",
                                        "803E1D6C: 00000000", "803E1D78: 00000000", "803E1D84: 00000000",
                                        "803E1D70: 00000000", "803E1D7C: 00000000", "803E1D88: 00000000"}));
    EXPECT_EQ(word(kSquadron), c.squadron) << c.stage;
    // Squadron mode starts at 120 frames; single mode at a delay between
    // two equal bounds, which draws nothing.
    EXPECT_EQ(word(kTimer), c.squadron ? 120u : 7u) << c.stage;
    EXPECT_TRUE(f.calls_to(kRandi).empty()) << c.stage;
  }
}

// Each bound is cut to an integer before the two are compared, and the smaller one is the base
// whichever field it stands in. With 10.7 and 30.2 the span is 30 - 10 = 20, and a draw of 7 gives
// 10 + 7 = 17. For 12.5 and 12.9 both become 12, so there is no draw and the delay is 12.
TEST_F(PelvornScheduler, RandomDelaysTakeTheLowerBoundPlusADrawOverTheSpan) {
  struct Case {
    f32 first, second;  // +0x3C (converted first), +0x40
    u32 draw;
    u32 span;  // argument of the draw, 0 = no draw
    u32 delay;
  };
  const Case cases[] = {
      {10.7f, 30.2f, 7, 20, 17},       {30.2f, 10.7f, 7, 20, 17},
      {-3.7f, 4.9f, 2, 7, 0xFFFFFFFF},  // truncation toward zero: -3 + 2
      {12.5f, 12.9f, 0, 0, 12},        {-0.5f, 0.5f, 0, 0, 0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    randi_answers = {c.draw};
    next_randi = 0;
    f.set_f32(kParam + 0x3C, c.first);
    f.set_f32(kParam + 0x40, c.second);
    f.call(kReset);
    const auto draws = f.calls_to(kRandi);
    if (c.span == 0) {
      EXPECT_TRUE(draws.empty()) << c.first;
    } else {
      ASSERT_EQ(draws.size(), 1u) << c.first;
      EXPECT_EQ(draws[0].arg(3), c.span) << c.first;
    }
    EXPECT_EQ(word(kTimer), c.delay) << c.first;
  }
}

TEST_F(PelvornScheduler, StageSeventyClearsTheThreeSlotsAndDoesNothingElse) {
  stage(70);
  slots(0x81000000, 0x81000100, 0x81000200, 3, 4, 5);
  // A running timer and squadron mode would both lead to further stores if the step went on, so
  // the exact list of three stores also proves that timer, types and groups stay as they were.
  f.set_u32(kTimer, 9);
  f.set_u32(kSquadron, 1);
  const auto stores = global_stores(f.call(kStep));
  EXPECT_EQ(stores, (std::vector<std::string>{"803E1D68: 00000000", "803E1D6C: 00000000", "803E1D70: 00000000"}));
  EXPECT_EQ(f.calls().size(), 1u);  // the stage id only
}

TEST_F(PelvornScheduler, SquadronCountsDownOnlyWhileASlotIsFree) {
  f.set_u32(kSquadron, 1);
  slots(0x81000000, 0x81000100, 0x81000200, 1, 2, 3);
  // With all slots taken the timer is set to 10 whatever it held, even a negative value. The wait
  // therefore starts over from 10 until a slot becomes free.
  f.set_u32(kTimer, 0xFFFFFF00);
  f.call(kStep);
  EXPECT_EQ(word(kTimer), 10u);
  EXPECT_TRUE(f.calls_to(kCreate).empty());

  creates(0x81000300);
  f.set_u32(kGobjs + 4, 0);
  // Nine steps bring the timer from 10 to 1 without a launch. The launch comes on the step that
  // takes it from 1 to 0, which is why the launch tests start from 1.
  for (u32 frame = 1; frame <= 9; ++frame) {
    f.call(kStep);
    EXPECT_EQ(word(kTimer), 10 - frame);
  }
  EXPECT_TRUE(f.calls_to(kCreate).empty());
}

TEST_F(PelvornScheduler, SquadronWithNoEscortElsewhereDrawsAnyTypeNoSlotHolds) {
  f.set_u32(kSquadron, 1);
  // Slot 1 is free; slot 0 flies an attacker, slot 2 names an escort type but
  // has no trellion, so no escort flies elsewhere.
  slots(0x81000000, 0, 0, 10, 0, 5);
  f.set_u32(kTimer, 1);
  // The type is the draw plus 1, so a span of 13 covers types 1 to 13. A held type is drawn again,
  // and slot 2 holds its type 5 even though it has no trellion.
  randi_answers = {9, 4, 11};  // 10 (slot 0 holds it), 5 (slot 2 holds it), 12
  f.stub(kCreate, [](rt::Cpu& c) {
    c.regs.gpr[3] = 0x81000400;
    rt::write32(c, kCreating, 2);  // the index is read again after the creation
  });
  f.call(kStep);
  const auto draws = f.calls_to(kRandi);
  ASSERT_EQ(draws.size(), 3u);
  for (const auto& d : draws) EXPECT_EQ(d.arg(3), 13u);
  EXPECT_TRUE(f.calls_to(kMothvanePos).empty());
  // Slots 1 and 2 are both free and the lower one is used. Its type and group were written before
  // the creation changed the index, while the returned trellion goes to slot 2, the index read
  // afterwards. The group is the slot index plus 1.
  EXPECT_EQ(word(kTypes + 4), 12u);
  EXPECT_EQ(word(kGroups + 4), 2u);
  ASSERT_EQ(f.calls_to(kCreate).size(), 1u);
  EXPECT_EQ(f.calls_to(kCreate)[0].arg(3), 1u);
  EXPECT_EQ(word(kGobjs + 8), 0x81000400u);
  EXPECT_EQ(word(kGobjs + 4), 0u);
  EXPECT_EQ(word(kTimer), 0u);  // not reset by the launch
}

TEST_F(PelvornScheduler, SquadronWritesSlotTypeAndGroupBeforeTheCreation) {
  f.set_u32(kSquadron, 1);
  slots(0, 0x81000100, 0x81000200, 0, 11, 12);
  f.set_u32(kTimer, 1);
  randi_answers = {6};
  u32 seen_slot = 0, seen_type = 0, seen_group = 0;
  // The stub looks at memory in the middle of the step. Checking after the step could not tell
  // whether the index, type and group were in place when the creation ran or were filled in later.
  f.stub(kCreate, [&](rt::Cpu& c) {
    seen_slot = rt::read32(c, kCreating);
    seen_type = rt::read32(c, kTypes);
    seen_group = rt::read32(c, kGroups);
    c.regs.gpr[3] = 0x81000500;
  });
  f.call(kStep);
  EXPECT_EQ(seen_slot, 0u);
  EXPECT_EQ(seen_type, 7u);
  EXPECT_EQ(seen_group, 1u);
  EXPECT_EQ(word(kGobjs), 0x81000500u);
}

// Zone answers 4 and 9 count as blocked, others as free. The position shifted by 300 is tested
// only if the first one is blocked, and a launch needs both blocked: {4, 5} makes two tests and
// launches nothing, {4, 9} launches.
TEST_F(PelvornScheduler, SquadronWithAnEscortElsewhereLaunchesOnlyAnAttackerFromABlockedPosition) {
  struct Case {
    std::vector<u32> zones;
    bool launch;
    size_t zone_calls;
  };
  const Case cases[] = {
      {{0}, false, 1},   {{3}, false, 1},   {{9, 0}, false, 2}, {{4, 5}, false, 2},
      {{9, 4}, true, 2}, {{4, 9}, true, 2}, {{9, 9}, true, 2},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    zone_seen.clear();
    zone_answers = c.zones;
    next_zone = 0;
    // In this case the type is the draw plus 10 over a span of 4, which leaves types 10 to 13.
    // Draws 1 and 2 give 11 and 12, held by slots 1 and 2 or drawn past, and 3 gives 13.
    randi_answers = {1, 2, 3};  // 11 and 12 are held; 13 is free
    next_randi = 0;
    f.set_u32(kSquadron, 1);
    slots(0x81000000, 0, 0x81000200, 9, 11, 12);
    f.set_u32(kTimer, 1);
    creates(0x81000600);
    f.call(kStep);
    ASSERT_EQ(zone_seen.size(), c.zone_calls);
    const auto pos = f.calls_to(kMothvanePos);
    ASSERT_EQ(pos.size(), 1u);
    // The position vector is a local of the step at stack offset 20; the single-mode path uses its
    // own at offset 36.
    EXPECT_EQ(pos[0].arg(3), pos[0].sp + 20);
    EXPECT_EQ(zone_seen[0].first, 410.5f);
    EXPECT_EQ(zone_seen[0].second, -20.25f);
    if (c.zone_calls == 2) {
      EXPECT_EQ(zone_seen[1].first, 110.5f);  // shifted 300 to the left
    }
    if (!c.launch) {
      EXPECT_TRUE(f.calls_to(kCreate).empty());
      EXPECT_TRUE(f.calls_to(kRandi).empty());
      // The countdown has run out and stays at 0 when the launch is refused; it is not set back to
      // a new delay.
      EXPECT_EQ(word(kTimer), 0u);
      continue;
    }
    const auto draws = f.calls_to(kRandi);
    ASSERT_EQ(draws.size(), 3u);
    for (const auto& d : draws) EXPECT_EQ(d.arg(3), 4u);
    EXPECT_EQ(word(kTypes + 4), 13u);
    EXPECT_EQ(word(kGroups + 4), 2u);
    EXPECT_EQ(word(kGobjs + 4), 0x81000600u);
  }
}

TEST_F(PelvornScheduler, EscortElsewhereCountsOnlyTypesOneToNineWithATrellion) {
  struct Case {
    u32 other_type;
    u32 other_gobj;
    bool escort;
  };
  // Slot 0 is the free slot and slot 1 the one examined. The last case has the sign bit set: as a
  // signed number it is below 1, so it is no escort, although an unsigned check of the low bits
  // would see a 1.
  for (const Case c : {Case{1, 0x81000000, true}, Case{9, 0x81000000, true}, Case{10, 0x81000000, false},
                       Case{0, 0x81000000, false}, Case{5, 0, false}, Case{0x80000001, 0x81000000, false}}) {
    f.clear_calls();
    // A free zone refuses the launch when an escort flies elsewhere, so the number of creations
    // tells the two outcomes apart. Without an escort the draw of 0 gives type 1, which no other
    // slot holds in those cases.
    zone_answers = {0};
    next_zone = 0;
    randi_answers = {0};
    next_randi = 0;
    f.set_u32(kSquadron, 1);
    slots(0, c.other_gobj, 0x81000200, 0, c.other_type, 10);
    f.set_u32(kTimer, 1);
    creates(0x81000700);
    f.call(kStep);
    EXPECT_EQ(f.calls_to(kMothvanePos).size(), c.escort ? 1u : 0u) << c.other_type;
    EXPECT_EQ(f.calls_to(kCreate).size(), c.escort ? 0u : 1u) << c.other_type;
  }
}

// While slot 0 is occupied the timer is overwritten on the step with a fresh delay from +0x44 and
// +0x48. The bounds become 40 and 25, the span is 15, and a draw of 6 gives 25 + 6 = 31.
TEST_F(PelvornScheduler, SingleModeRedrawsTheDelayEveryFrameOfAFlight) {
  slots(0x81000000, 0, 0, 3, 0, 0);
  f.set_f32(kParam + 0x44, 40.6f);
  f.set_f32(kParam + 0x48, 25.3f);  // converted first
  randi_answers = {6};
  f.call(kStep);
  ASSERT_EQ(f.calls_to(kRandi).size(), 1u);
  EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 15u);
  EXPECT_EQ(word(kTimer), 31u);
  EXPECT_TRUE(f.calls_to(kMothvanePos).empty());
  EXPECT_TRUE(f.calls_to(kCreate).empty());
}

TEST_F(PelvornScheduler, SingleModeCountsDownWhileSlotZeroIsFree) {
  // Slots 1 and 2 are occupied to show that single mode looks at slot 0 alone.
  slots(0, 0x81000100, 0x81000200, 3, 0, 0);
  for (const u32 timer : {2u, 100u, 0x7FFFFFFFu}) {
    f.clear_calls();
    f.set_u32(kTimer, timer);
    f.call(kStep);
    EXPECT_EQ(word(kTimer), timer - 1);
    EXPECT_TRUE(f.calls_to(kCreate).empty());
    EXPECT_TRUE(f.calls_to(kMothvanePos).empty());
  }
}

// The launch happens when the decremented timer, taken as signed, is 0 or less: 1, 0 and
// 0xFFFFFFF0 all launch. If either position is free the span is 9, types 1 to 9; if both are
// blocked it widens to 13. Group 1 follows when the threshold is below the draw, otherwise group
// 4.
TEST_F(PelvornScheduler, SingleModeLaunchPicksTheTypeRangeFromTheBlockedTestAndTheGroupFromTheThreshold) {
  struct Case {
    u32 timer;
    std::vector<u32> zones;
    u32 span;
    u32 last_group;
    f64 randf;  // < 0: no draw expected
    u32 group;
  };
  const Case cases[] = {
      {1, {0}, 9, 1, 0.75, 1},              // threshold 0.5 below the draw: group 1
      {0, {4, 2}, 9, 2, 0.25, 4},           // the retry frees it; 0.5 not below 0.25: group 4
      {0xFFFFFFF0, {9, 4}, 13, 3, 0.5, 4},  // equal is not below
      {1, {4, 9}, 13, 4, -1, 1},            // after group 4 comes group 1 without a draw
  };
  for (const Case& c : cases) {
    f.clear_calls();
    zone_seen.clear();
    zone_answers = c.zones;
    next_zone = 0;
    randi_answers = {4, 6};  // 5 (slot 0 holds it), then 7
    next_randi = 0;
    // Slot 0 is empty but its type word still says 5, and that is enough to reject the first draw.
    // Slots 1 and 2 hold 7, which is accepted all the same, unlike in squadron mode.
    slots(0, 0x81000100, 0x81000200, 5, 7, 7);
    f.set_u32(kGroups, c.last_group);
    f.set_u32(kTimer, c.timer);
    // A stale index, so that the later check for 0 proves the step stores the slot index itself.
    f.set_u32(kCreating, 2);
    f.set_f32(kParam + 0x4C, 0.5f);
    const f64 r = c.randf;
    f.stub(kRandf, [r](rt::Cpu& cpu) { cpu.regs.fpr[1] = {r, r}; });
    creates(0x81000800);
    f.call(kStep);
    const auto pos = f.calls_to(kMothvanePos);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].arg(3), pos[0].sp + 36);
    EXPECT_EQ(zone_seen.size(), c.zones.size());
    const auto draws = f.calls_to(kRandi);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].arg(3), c.span);
    EXPECT_EQ(draws[1].arg(3), c.span);
    EXPECT_EQ(word(kTypes), 7u);  // only slot 0's type is compared
    EXPECT_EQ(word(kGroups), c.group);
    EXPECT_EQ(f.calls_to(kRandf).size(), c.randf < 0 ? 0u : 1u);
    EXPECT_EQ(word(kCreating), 0u);
    EXPECT_EQ(word(kGobjs), 0x81000800u);
    EXPECT_EQ(word(kTimer), c.timer - 1);
  }
}

// Fixture for the creator and the stage callbacks. It has no default stubs, so each test has to
// stub the calls its callback makes. link() sets the two pointers of an object, the record at
// +0x2C and the joint object at +0x28.
struct PelvornFrame : ::testing::Test {
  testing::PortFixture f;
  PelvornFrame() {
    f.register_unit("vantor/gr/grpelvorn");
    f.set_u32(kParamPtr, kParam);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  void link(u32 gobj, u32 rec, u32 jobj) {
    f.set_u32(gobj + 0x2C, rec);
    f.set_u32(gobj + 0x28, jobj);
  }
};

TEST_F(PelvornFrame, CreationFailureReportsTheIdAndReturnsZero) {
  f.stub(kGetStage, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kReport);
  f.stub(kGxLink);
  f.cpu().regs.gpr[3] = 17;
  // This sets condition register bit 6, which in the PowerPC calling convention tells a variadic
  // function that floating-point arguments were passed. The creator has to clear it before the
  // report call, which float_args() checks below.
  f.cpu().regs.cr = 0x02000000;
  f.call(kCreate);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  ASSERT_EQ(f.calls_to(kGetStage).size(), 1u);
  EXPECT_EQ(f.calls_to(kGetStage)[0].arg(3), 17u);
  const auto report = f.calls_to(kReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803E1F3Cu);
  EXPECT_EQ(report[0].arg(4), 0x803E1F60u);
  EXPECT_EQ(report[0].arg(5), 618u);
  EXPECT_EQ(report[0].arg(6), 17u);
  EXPECT_FALSE(report[0].float_args());
  EXPECT_TRUE(f.calls_to(kGxLink).empty());
}

TEST_F(PelvornFrame, CreationUsesEachNonzeroWordOfTheEntry) {
  constexpr u32 kG = 0x81000000, kRec = 0x81001000;
  link(kG, kRec, 0x81002000);
  struct Case {
    u32 init, proc, word12;
  };
  const Case cases[] = {
      {0x80700003, 0x80710000, 0x80720000},
      {0, 0x80710000, 0},
      {0x80700001, 0, 0x80720000},
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.stub(kGetStage, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kG; });
    f.stub(kGxLink);
    f.stub(kSetupProc);
    f.stub(0x80700000);
    // Entries are 20 bytes long and the table begins right after the group array, so id 13 lies
    // 260 bytes in.
    constexpr u32 kEntry = 0x803E1D8C + 20 * 13;
    f.set_u32(kEntry + 0, c.init);
    f.set_u32(kEntry + 4, 0x80730000);
    f.set_u32(kEntry + 8, c.proc);
    f.set_u32(kEntry + 12, c.word12);
    // A marker that has to survive when the entry's fourth word is zero, as that word is copied to
    // +0x1C only if it is nonzero.
    f.set_u32(kRec + 0x1C, 0x5A5A5A5A);
    f.set_u32(kRec + 8, 0xFFFFFFFF);
    f.set_u32(kRec + 0xC, 0xFFFFFFFF);
    f.cpu().regs.gpr[3] = 13;
    const auto stores = global_stores(f.call(kCreate));
    EXPECT_EQ(f.cpu().regs.gpr[3], kG);
    ASSERT_GE(stores.size(), 2u);
    EXPECT_EQ(stores[0], "81001008: 00000000");
    EXPECT_EQ(stores[1], "8100100C: 00000000");
    const auto gx = f.calls_to(kGxLink);
    ASSERT_EQ(gx.size(), 1u);
    EXPECT_EQ(gx[0].arg(3), kG);
    EXPECT_EQ(gx[0].arg(4), 0x801C5DB0u);
    EXPECT_EQ(gx[0].arg(5), 3u);
    EXPECT_EQ(gx[0].arg(6), 0u);
    EXPECT_EQ(word(kRec + 0x1C), c.word12 ? c.word12 : 0x5A5A5A5Au);
    const auto init = f.calls_to(0x80700000);
    ASSERT_EQ(init.size(), c.init ? 1u : 0u);
    if (c.init) {
      EXPECT_EQ(init[0].arg(3), kG);
    }
    const auto proc = f.calls_to(kSetupProc);
    ASSERT_EQ(proc.size(), c.proc ? 1u : 0u);
    if (c.proc) {
      EXPECT_EQ(proc[0].arg(3), kG);
      EXPECT_EQ(proc[0].arg(4), c.proc);
      EXPECT_EQ(proc[0].arg(5), 4u);
    }
  }
}

TEST_F(PelvornFrame, LoadCreatesTheFixedObjectsInOrderAndMarksThreeOfThem) {
  std::vector<u32> order;
  f.stub(kParamOf, [&](rt::Cpu& c) {
    order.push_back(kParamOf);
    c.regs.gpr[3] = 0x80590000;
  });
  f.stub(kCreate, [&](rt::Cpu& c) {
    const u32 id = c.regs.gpr[3];
    // Adding 0x100 keeps creation ids apart from function addresses in the shared list, so one
    // comparison covers the order of both.
    order.push_back(0x100 + id);
    const u32 g = 0x81100000 + id * 0x1000;
    // The record has to be linked before the stub returns, because load writes the mark byte at
    // +0xC4 through this pointer.
    rt::write32(c, g + 0x2C, g + 0x800);
    c.regs.gpr[3] = g;
  });
  for (const u32 a : {kReset, 0x801C39C0u, 0x801C3BB4u, 0x80011A50u})
    f.stub(a, [&order, a](rt::Cpu&) { order.push_back(a); });
  std::vector<u32> phase_at_lines;
  f.stub(0x80057BC0, [&](rt::Cpu& c) {
    order.push_back(0x80057BC0);
    // The phase is sampled at each call, since its value after load would not show that it was set
    // to 1 before the first of these six calls.
    phase_at_lines.push_back(rt::read32(c, kPhase));
  });
  std::vector<u8> vector_seen;
  f.stub(0x80011A50, [&](rt::Cpu& c) {
    order.push_back(0x80011A50);
    for (u32 i = 0; i < 12; ++i) vector_seen.push_back(rt::read8(c, c.regs.gpr[3] + i));
  });
  const std::vector<u8> init_vector = {0x41, 0x20, 0, 0, 0xC2, 0x48, 0, 0, 0x3F, 0x80, 0, 1};
  f.set_bytes(0x803B8090, init_vector);
  // A nonzero start value shows that the mark replaces the whole byte with 1 for ids 4, 8 and 9,
  // and that id 11 is left untouched.
  for (const u32 id : {4u, 8u, 9u, 11u}) f.set_u8(0x81100000 + id * 0x1000 + 0x800 + 0xC4, 0xF0);

  // Load clears bit 0x08 of this byte, sets bit 0x04 and keeps the rest, so 0xF3 becomes 0xF7 and
  // 0x08 becomes 0x04. The lists are emptied on each pass, so the checks after the loop describe
  // the last one.
  for (const u8 before : {u8{0x08}, u8{0xFF}, u8{0x00}, u8{0xF3}}) {
    order.clear();
    vector_seen.clear();
    phase_at_lines.clear();
    f.clear_calls();
    f.set_u8(0x8049E754, before);
    f.set_u32(kPhase, 0);
    f.call(kLoad);
    EXPECT_EQ(rt::read8(f.cpu(), 0x8049E754), static_cast<u8>((before & ~0x08) | 0x04)) << int(before);
  }
  EXPECT_EQ(word(kParamPtr), 0x80590000u);
  EXPECT_EQ(order,
            (std::vector<u32>{kParamOf, 0x107, 0x103, kReset, 0x108, 0x109, 0x104, 0x10B, 0x801C39C0, 0x801C3BB4,
                              0x80011A50, 0x80057BC0, 0x80057BC0, 0x80057BC0, 0x80057BC0, 0x80057BC0, 0x80057BC0}));
  for (const u32 id : {4u, 8u, 9u}) EXPECT_EQ(rt::read8(f.cpu(), 0x81100000 + id * 0x1000 + 0x800 + 0xC4), 1) << id;
  EXPECT_EQ(rt::read8(f.cpu(), 0x8110B000 + 0x800 + 0xC4), 0xF0);
  std::vector<u32> lines;
  for (const auto& c : f.calls_to(0x80057BC0)) lines.push_back(c.arg(3));
  EXPECT_EQ(lines, (std::vector<u32>{0, 1, 2, 5, 6, 7}));
  EXPECT_EQ(phase_at_lines, (std::vector<u32>(6, 1u)));
  EXPECT_EQ(vector_seen, init_vector);
  const auto cam = f.calls_to(0x80011A50).at(0);
  EXPECT_EQ(cam.arg(3), cam.sp + 20);
  EXPECT_EQ(cam.arg(4), 0xFFFFFFFFu);
  // The third value is given by its bits because the comparison is exact; a single-precision
  // number widens to double without rounding.
  const f64 expected[] = {1.0,      0.0,      static_cast<f64>(std::bit_cast<f32>(0x3F860A92u)), -100000.0, 100000.0,
                          100000.0, -100000.0};
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(cam.farg(i + 1), expected[i]) << "f" << i + 1;
}

TEST_F(PelvornFrame, PreparationHidesTheMothvaneAndPreparesAConversation) {
  constexpr u32 kShip = 0x81200000;
  struct Case {
    u32 jobj;
    u32 gm;
    u32 draw;
    u32 conversation;
  };
  // A nonzero answer from 0x8017E7E0 adds 4 to the draw, whichever bit is set: 0x80 with a draw of
  // 2 gives 6, and 1 with a draw of 0 gives 4. The third case has a ship without a joint object,
  // so nothing is hidden.
  const Case cases[] = {{0x81210000, 0, 3, 3}, {0x81210000, 0x80, 2, 6}, {0, 1, 0, 4}, {0x81210000, 0, 0, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kShip + 0x28, c.jobj);
    f.stub(kGetMap, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kShip; });
    f.stub(0x80371D9C);
    f.stub(0x801E0678);
    f.stub(kCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x81300000; });
    const u32 gm = c.gm, draw = c.draw;
    f.stub(0x8017E7E0, [gm](rt::Cpu& cpu) { cpu.regs.gpr[3] = gm; });
    f.stub(kRandi, [draw](rt::Cpu& cpu) { cpu.regs.gpr[3] = draw; });
    f.stub(0x801E0F34);
    f.set_u32(kPhase, 0);
    f.call(kPrepare);
    EXPECT_EQ(f.calls_to(kGetMap).at(0).arg(3), 3u);
    const auto hide = f.calls_to(0x80371D9C);
    ASSERT_EQ(hide.size(), c.jobj ? 1u : 0u);
    if (c.jobj) {
      EXPECT_EQ(hide[0].arg(3), c.jobj);
      EXPECT_EQ(hide[0].arg(4), 16u);
    }
    EXPECT_EQ(f.calls_to(0x801E0678).size(), 1u);
    EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), 12u);
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 4u);
    const auto prep = f.calls_to(0x801E0F34);
    ASSERT_EQ(prep.size(), 1u);
    EXPECT_EQ(prep[0].arg(3), 0x81300000u);
    EXPECT_EQ(prep[0].arg(4), c.conversation);
    EXPECT_EQ(word(kPhase), 1u);
  }
  // No mothvane: nothing to hide.
  f.clear_calls();
  // The other stubs of the last pass stay in force here. Without the ship the hide call is
  // skipped, but the conversation is still prepared.
  f.stub(kGetMap, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.call(kPrepare);
  EXPECT_TRUE(f.calls_to(0x80371D9C).empty());
  EXPECT_EQ(f.calls_to(0x801E0F34).size(), 1u);
}

TEST_F(PelvornFrame, WindDownRemovesTheObjectsThatExistAndRecreatesTheFirstBackground) {
  std::vector<u32> asked;
  f.stub(kGetMap, [&](rt::Cpu& c) {
    const u32 id = c.regs.gpr[3];
    asked.push_back(id);
    // Id 9 is missing, so it is asked for but must not reach the removal, and the objects after it
    // are still handled.
    c.regs.gpr[3] = id == 9 ? 0 : 0x81400000 + id * 0x100;
  });
  f.stub(kRemove);
  constexpr u32 kNew = 0x81500000, kNewRec = 0x81501000;
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kNew; });
  f.set_u32(kNew + 0x2C, kNewRec);
  f.set_u8(kNewRec + 0xC5, 0x81);
  f.set_u8(kNewRec + 0xC4, 0x77);
  f.stub(0x801C53EC);
  f.set_u32(kPhase, 1);
  f.call(kWindDown);
  EXPECT_EQ(asked, (std::vector<u32>{11, 8, 9, 4}));
  std::vector<u32> removed;
  for (const auto& c : f.calls_to(kRemove)) removed.push_back(c.arg(3));
  EXPECT_EQ(removed, (std::vector<u32>{0x81400B00, 0x81400800, 0x81400400}));
  // Id 8 was removed just before and is created anew. On the new record the byte at +0xC5 is
  // cleared and its neighbour at +0xC4, the one load sets to 1, must keep its value.
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), 8u);
  EXPECT_EQ(rt::read8(f.cpu(), kNewRec + 0xC5), 0);
  EXPECT_EQ(rt::read8(f.cpu(), kNewRec + 0xC4), 0x77);
  EXPECT_EQ(word(kPhase), 0u);
  ASSERT_EQ(f.calls_to(0x801C53EC).size(), 1u);
  EXPECT_EQ(f.calls_to(0x801C53EC)[0].arg(3), 350007u);
}

}  // namespace
}  // namespace korv::game::stage_grpelvorn_scheduler_test

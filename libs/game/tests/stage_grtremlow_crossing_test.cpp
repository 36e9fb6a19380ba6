// The race track's crossing map object on the port fixture: the prelude's
// probes and points, the dispatch, the idle and armed states (delay, edge
// heights, height and direction draws, the two entry tests, placement), the
// moving state's target height and bounded step, the speed draws with their
// call sites, the drift and the leaving test.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "ppc/fp.h"
#include "stage_grtremlow_probe_stand_ins.h"

namespace korv::game::stage_grtremlow_crossing_test {
namespace {

namespace tw = stage_grtremlow_objects;

constexpr u32 kCrossing = tw::kCrossing, kGround = tw::kGround, kJoint = tw::kJoint, kCarGround = tw::kCarGround;
// A height counts as missing floor by being this value, not by being low: the report test passes
// kNoFloor - 3.0 and still gets an entry at that edge.
constexpr f32 kNoFloor = tw::kNoFloor;
// Fed in as a height to pin down how comparisons are phrased, since an ordered comparison with NaN
// is false: a NaN platform does not block entry, and a NaN right edge sends the object to the left
// one.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The order the planted call sites stand in (one callee after the other).
constexpr u32 kAsserts = 11, kDirtyMarks = 4, kDraws = 7, kBlastRights = 4;
// A planted call is one 4-byte instruction, so the k-th call of a callee returns to the word after
// it. Draw 2 stands at word 15 + 2 = 17 and returns to kCrossing + 72.
u32 site_return(u32 first_of_callee, u32 k) { return kCrossing + 4 * (first_of_callee + k) + 4; }
// Running totals of the counts above: dirty marks start at word 11, draws at 15, blast-edge reads
// at 22. They hold only while the list given to plant_call_counts keeps the same order and counts.
constexpr u32 kFirstDirty = kAsserts, kFirstDraw = kAsserts + kDirtyMarks, kFirstBlast = kFirstDraw + kDraws;

// The ground fields used throughout: 0xC4 state (0 idle, 1 armed, 2 moving), 0xC5 direction as a
// signed byte, 0xC8 arm delay, 0xCC and 0xD0 the x and y speed countdowns, 0xD4 height offset,
// 0xDC target height, 0xE4 and 0xE8 the x speed and y drift. The request word sits in the other
// ground object, at kCarGround + 0xD0.
struct TremlowCrossingStates : stage_grtremlow_probes::ProbedObjects {
  // Copied out at the time of each call, because the argument points into the routine's stack
  // frame. The list grows across runs, so a test that loops over cases has to clear it.
  std::vector<std::array<f32, 3>> blocker_points;

  TremlowCrossingStates() {
    f.stub(tw::kVehicleBlock, [this](rt::Cpu& c) {
      blocker_points.push_back(point_at(c.regs.gpr[4]));
      // The stub reads the fixture's answer when it is called, so a test may change it between
      // runs.
      c.regs.gpr[3] = blocked;
    });
    // Callee order matters here: site_return computes addresses from the first four entries, and
    // the last two come after them so that they do not shift those addresses.
    plant_call_counts(f, kCrossing,
                          {{tw::kAssert, kAsserts}, {tw::kMtxDirty, kDirtyMarks}, {tw::kRandi, kDraws},
                           {tw::kBlastRight, kBlastRights}, {tw::kMapGObj, 2}, {tw::kSetFlagsAll, 1}});
    // Default tuning for each test. 0xF4 and 0xF8 bound the height offset, 0x124 to 0x130 shape
    // the vertical step, 0xFC and 0x100 bound the x speed, 0x104 and 0x108 the y drift, and 0x10C
    // and 0x110 the redraw interval. Tests that vary them overwrite them per case.
    param(0xF4, 2.0f);
    param(0xF8, 4.5f);
    param(0x124, 4.0f);
    param(0x128, 1.0f);
    param(0x12C, 2.0f);
    param(0x130, 0.5f);
    param(0xFC, 1.0f);
    param(0x100, 3.0f);
    param(0x104, 0.5f);
    param(0x108, 1.5f);
    param_s32(0x10C, 10);
    param_s32(0x110, 30);
  }
  u8 state() { return rt::read8(cpu, kGround + 0xC4); }
  void set_state(u8 s) { f.set_u8(kGround + 0xC4, s); }
  // A moving frame whose countdowns do not run out and which never leaves.
  void moving(u8 direction) {
    // Callers that need other countdowns must set them after this call, since it stores both. Nine
    // merely counts down to eight in one run, so no draw happens. Direction 0 also keeps the
    // leaving test out of play.
    set_state(2);
    f.set_u8(kGround + 0xC5, direction);
    f.set_u32(kGround + 0xCC, 9);
    f.set_u32(kGround + 0xD0, 9);
  }
};

// ---- Prelude, dispatch, idle ----

TEST_F(TremlowCrossingStates, PreludeProbesTheFloorAndFormsTheSlopeAndBothPoints) {
  struct Case {
    const char* what;
    f32 floor;
    f32 want_nx, want_ny;  // the normal the slope is taken from
  };
  const Case cases[] = {{"floor found", 5.0f, 0.6f, 0.8f}, {"no floor: the default normal", kNoFloor, 0.0f, 1.5f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    probed.clear();
    // A single queued height is enough because the idle state probes the floor once, in the
    // prelude. The armed and moving tests queue further heights behind it, in probe order.
    floors = {k.floor};
    set_translation(30.0f, 8.0f, -2.0f);
    run(kCrossing);
    // The first probe is the prelude's. Its stack pointer serves as the base for the locals
    // checked below: position at +144, normal at +108, angles at +92, front point at +132 and rear
    // point at +120.
    const auto probe = f.calls_to(tw::kFloor).at(0);
    const u32 sp = probe.sp;
    EXPECT_EQ(probe.arg(3), sp + 144);
    EXPECT_EQ(probe.arg(4), sp + 108);
    EXPECT_EQ(f32(probe.farg(1)), 60.0f);
    EXPECT_EQ(probed.at(0), (std::array<f32, 3>{30.0f, 8.0f, -2.0f}));
    EXPECT_EQ(tw::f32_of(cpu, sp + 108), k.want_nx);
    EXPECT_EQ(tw::f32_of(cpu, sp + 112), k.want_ny);
    const auto atan = f.calls_to(tw::kAtan2).at(0);
    // The normal's x with its sign flipped: -0.0 for the default normal.
    EXPECT_EQ(std::bit_cast<u64>(atan.farg(1)), std::bit_cast<u64>(-f64(k.want_nx)));
    EXPECT_EQ(f32(atan.farg(2)), k.want_ny);
    // The rotation is about z alone: x and y angles are zero and the arctangent's result, 0.25
    // here, goes in the third slot.
    EXPECT_EQ(tw::f32_of(cpu, sp + 92), 0.0f);
    EXPECT_EQ(tw::f32_of(cpu, sp + 96), 0.0f);
    EXPECT_EQ(tw::f32_of(cpu, sp + 100), 0.25f);
    // Front and rear points: 8 x s x 0.5 either side, lifted by the rotation, plus the position.
    const auto euler = f.calls_to(tw::kEuler);
    ASSERT_EQ(euler.size(), 2u);
    EXPECT_EQ(euler[0].arg(3), sp + 132);
    EXPECT_EQ(euler[0].arg(4), sp + 92);
    EXPECT_EQ(euler[1].arg(3), sp + 120);
    EXPECT_EQ(euler[1].arg(4), sp + 92);
    const auto add = f.calls_to(tw::kVecAdd);
    EXPECT_EQ(add.at(0).arg(4), sp + 144);
    EXPECT_EQ(add.at(1).arg(4), sp + 144);
    EXPECT_EQ(point_at(sp + 132), (std::array<f32, 3>{38.0f, 9.0f, -2.0f}));
    EXPECT_EQ(point_at(sp + 120), (std::array<f32, 3>{22.0f, 9.0f, -2.0f}));
    EXPECT_EQ(f.calls_to(tw::kScale).size(), 2u);
  }
}

// Three is the first value past the handled states 0 to 2. 0x80 and 0xFF are negative when read as
// signed bytes, so they check the lower bound of the dispatch as well as the upper one.
TEST_F(TremlowCrossingStates, StatesOutsideTheTableRunOnlyThePreludeAndTheCollision) {
  for (const u8 s : {u8(3), u8(0x80), u8(0xFF), u8(0x7F)}) {
    SCOPED_TRACE(int(s));
    set_state(s);
    // A pending request must be ignored here, because the idle state is the one that takes it. The
    // 0x55 fill makes a stray write to the delay or the countdowns visible.
    f.set_u32(kCarGround + 0xD0, 1);
    for (const u32 o : {0xC8u, 0xCCu, 0xD0u}) f.set_u32(kGround + o, 0x55);
    run(kCrossing);
    std::vector<u32> targets;
    for (const auto& c : f.calls()) targets.push_back(c.target);
    EXPECT_EQ(targets, (std::vector<u32>{tw::kFloor, tw::kAtan2, tw::kScale, tw::kEuler, tw::kVecAdd, tw::kScale,
                                         tw::kEuler, tw::kVecAdd, tw::kUpdateColl}));
    // The collision update has this same return address in the armed and moving tests too: the
    // states all fall through to one shared tail.
    EXPECT_EQ(f.calls_to(tw::kUpdateColl).at(0).lr, 0x801EAB20u);
    EXPECT_EQ(f.calls_to(tw::kUpdateColl).at(0).arg(3), tw::kGObj);
    EXPECT_EQ(state(), s);
    for (const u32 o : {0xC8u, 0xCCu, 0xD0u}) EXPECT_EQ(rt::read32(cpu, kGround + o), 0x55u);
  }
}

TEST_F(TremlowCrossingStates, IdleTakesTheRequestStoringTheCountersThenTheState) {
  // The top bit alone shows that the request is tested for being nonzero; a signed
  // greater-than-zero test would miss it.
  f.set_u32(kCarGround + 0xD0, 0x80000000);
  for (const u32 o : {0xC8u, 0xCCu, 0xD0u}) f.set_u32(kGround + o, 0x55);
  // The routine is called directly because the store log is wanted, so the object pointer has to
  // be put in r3 by hand.
  cpu.regs.gpr[3] = tw::kGObj;
  const mem::WriteLog log = f.call(kCrossing);
  std::vector<std::string> record;
  // The filter keeps stores to both ground objects. No 807050D0 entry is expected, so taking the
  // request does not clear it; that happens when the object leaves.
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("80702", 0) == 0 || s.rfind("80705", 0) == 0) record.push_back(s);
  EXPECT_EQ(record, (std::vector<std::string>{"807020C8: 00000000", "807020D0: 00000000", "807020CC: 00000000",
                                              "807020C4: 01"}));
  EXPECT_EQ(f.calls_to(tw::kMapGObj).at(0).lr, 0x801EA1C4u);
}

TEST_F(TremlowCrossingStates, NullJointStopsAtTheEntryAssert) {
  // Throwing from the stub ends the run at the assert. Were the stub to return, execution would go
  // on with the null joint.
  struct AssertStop {};
  f.stub(tw::kAssert, [](rt::Cpu&) { throw AssertStop{}; });
  // Offset 0x28 of the object holds the joint pointer.
  f.set_u32(tw::kGObj + 0x28, 0);
  EXPECT_THROW(run(kCrossing), AssertStop);
  const auto a = f.calls_to(tw::kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x804D46A8u);
  EXPECT_EQ(a[0].arg(4), 979u);
  EXPECT_EQ(a[0].arg(5), 0x804D46B0u);
  EXPECT_EQ(a[0].lr, 0x801EA0ACu);
}

// ---- Armed ----

TEST_F(TremlowCrossingStates, ArmDelayCountsDownBeforeTheFirstAttempt) {
  set_state(1);
  f.set_u32(kGround + 0xC8, 3);
  // The run that brings the delay to zero makes no attempt itself. A delay of 3 therefore costs
  // three runs, and the attempt comes on the fourth. The two memzero calls that clear the edge
  // points mark an attempt.
  for (const u32 want : {2u, 1u, 0u}) {
    run(kCrossing);
    EXPECT_EQ(rt::read32(cpu, kGround + 0xC8), want);
    EXPECT_TRUE(f.calls_to(tw::kMemzero).empty());
  }
  run(kCrossing);
  EXPECT_EQ(f.calls_to(tw::kMemzero).size(), 2u);
  EXPECT_EQ(state(), 2);
  // A delay read as signed: the most negative one makes an attempt at once.
  set_state(1);
  // Decrementing this value would wrap it to a huge positive delay. The signed test sees it as
  // already run out, so it is left unchanged and the attempt goes ahead.
  f.set_u32(kGround + 0xC8, 0x80000000);
  run(kCrossing);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xC8), 0x80000000u);
  EXPECT_EQ(f.calls_to(tw::kMemzero).size(), 2u);
}

TEST_F(TremlowCrossingStates, EntryAttemptEdgesDrawsAndDirection) {
  struct Case {
    const char* what;
    f32 h_right, h_left, f4, f8;
    std::vector<u32> draws;
    std::vector<u32> want_counts;  // TUL_Randi arguments
    u8 want_direction;             // 0x33: not stored
    f32 want_offset;
    u8 want_state;
    f32 want_x, want_y;  // the joint's translation when placed
  };
  // Placement height is the chosen edge's floor plus the offset: in the won toss the left edge at
  // 6.5 plus 3.0 gives 9.5. The offset is drawn even when neither edge has floor, so that row
  // still expects a draw and 3.0, but keeps the 0x33 marker and state 1.
  const Case cases[] = {
      {"no floor at either edge", kNoFloor, kNoFloor, 2.0f, 4.5f, {1}, {2}, 0x33, 3.0f, 1, 0, 0},
      {"no floor on the left enters at the right", 5.0f, kNoFloor, 2.0f, 4.5f, {1}, {2}, 0xFF, 3.0f, 2, 200.0f, 8.0f},
      {"no floor on the right enters at the left", kNoFloor, 6.0f, 2.0f, 4.5f, {0}, {2}, 0x01, 2.0f, 2, -200.0f, 8.0f},
      {"close heights, toss won", 5.0f, 6.5f, 2.0f, 4.5f, {1, 1}, {2, 2}, 0x01, 3.0f, 2, -200.0f, 9.5f},
      {"close heights, toss lost", 5.0f, 6.5f, 2.0f, 4.5f, {1, 0}, {2, 2}, 0xFF, 3.0f, 2, 200.0f, 8.0f},
      {"right lower", 5.0f, 10.0f, 2.0f, 4.5f, {0}, {2}, 0xFF, 2.0f, 2, 200.0f, 7.0f},
      {"left lower", 10.0f, 5.0f, 2.0f, 4.5f, {0}, {2}, 0x01, 2.0f, 2, -200.0f, 7.0f},
      {"heights exactly the threshold apart", 5.0f, 8.0f, 2.0f, 4.5f, {0}, {2}, 0xFF, 2.0f, 2, 200.0f, 7.0f},
      {"right edge NaN", kNaN, 5.0f, 2.0f, 4.5f, {0}, {2}, 0x01, 2.0f, 2, -200.0f, 7.0f},
      {"empty height range: no draw", 5.0f, 10.0f, 2.0f, 2.0f, {}, {}, 0xFF, 2.0f, 2, 200.0f, 7.0f},
      {"range below one truncates to none", 5.0f, 10.0f, 2.0f, 2.75f, {}, {}, 0xFF, 2.0f, 2, 200.0f, 7.0f},
      {"reversed range is its distance", 5.0f, 10.0f, 6.5f, 2.0f, {3}, {4}, 0xFF, 9.5f, 2, 200.0f, 14.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_state(1);
    f.set_u32(kGround + 0xC8, 0);
    f.set_u8(kGround + 0xC5, 0x33);
    // A position no case produces, so a refused entry can be told from a placement.
    set_translation(-1.0f, -1.0f, -1.0f);
    param(0xF4, k.f4);
    param(0xF8, k.f8);
    probed.clear();
    blocker_points.clear();
    // Probe order is prelude, right edge, left edge. The fixed 5.0 feeds the prelude and has no
    // part in the choice of edge.
    floors = {5.0f, k.h_right, k.h_left};
    draws.assign(k.draws.begin(), k.draws.end());
    run(kCrossing);
    EXPECT_EQ(draw_counts(), k.want_counts);
    EXPECT_EQ(returns_of(tw::kRandi).size(), k.want_counts.size());
    EXPECT_EQ(rt::read8(cpu, kGround + 0xC5), k.want_direction);
    EXPECT_EQ(ground_f32(0xD4), k.want_offset);
    EXPECT_EQ(state(), k.want_state);
    // The edge probes: (R, 0, 0) and (-R, 0, 0), without a normal.
    const auto probes = f.calls_to(tw::kFloor);
    ASSERT_GE(probes.size(), 3u);
    const u32 sp = probes[1].sp;
    EXPECT_EQ(probes[1].arg(3), sp + 144);
    EXPECT_EQ(probes[2].arg(3), sp + 120);
    EXPECT_EQ(probes[1].arg(4), 0u);
    EXPECT_EQ(probes[2].arg(4), 0u);
    EXPECT_EQ(f32(probes[2].farg(1)), 60.0f);
    EXPECT_EQ(probed.at(1), (std::array<f32, 3>{200.0f, 0.0f, 0.0f}));
    EXPECT_EQ(probed.at(2), (std::array<f32, 3>{-200.0f, 0.0f, 0.0f}));
    const auto zero = f.calls_to(tw::kMemzero);
    // Both points are cleared over 12 bytes, three floats, which is where their zero y and z come
    // from. Each x comes from the right blast edge, negated for the left point.
    ASSERT_EQ(zero.size(), 2u);
    EXPECT_EQ(zero[0].arg(3), sp + 144);
    EXPECT_EQ(zero[1].arg(3), sp + 120);
    EXPECT_EQ(zero[1].arg(4), 12u);
    if (k.want_state == 2) {
      EXPECT_EQ(joint_f32(0x38), k.want_x);
      EXPECT_EQ(joint_f32(0x3C), k.want_y);
      EXPECT_EQ(joint_f32(0x40), 0.0f);
      // The target height starts equal to the placed height, so the moving state begins with no
      // gap to close.
      EXPECT_EQ(ground_f32(0xDC), k.want_y);
      ASSERT_EQ(blocker_points.size(), 1u);
      EXPECT_EQ(blocker_points[0], (std::array<f32, 3>{k.want_x, k.want_y, 0.0f}));
    } else {
      // The two entry tests need the scale again, so a count still at two shows that neither was
      // reached.
      EXPECT_TRUE(f.calls_to(tw::kScale).size() == 2u);  // the prelude's only
      EXPECT_EQ(joint_f32(0x38), -1.0f);
    }
  }
}

// The heights 5.0 and 6.5 are close enough to need the toss, which makes both entry draws happen
// in one run and lets their separate return addresses be checked.
TEST_F(TremlowCrossingStates, EntryAttemptCallsAndReturnAddresses) {
  set_state(1);
  floors = {5.0f, 5.0f, 6.5f};
  draws = {1, 1};
  run(kCrossing);
  std::vector<std::pair<u32, u32>> seen;
  for (const auto& c : f.calls()) seen.push_back({c.target, c.lr});
  const std::vector<std::pair<u32, u32>> want = {
      {tw::kFloor, 0x801EA0D4},        {tw::kAtan2, 0x801EA110},      {tw::kScale, 0x801EA118},
      {tw::kEuler, 0x801EA144},        {tw::kVecAdd, 0x801EA150},     {tw::kScale, 0x801EA154},
      {tw::kEuler, 0x801EA184},        {tw::kVecAdd, 0x801EA190},     {tw::kMemzero, 0x801EA208},
      {tw::kMemzero, 0x801EA214},      {tw::kBlastRight, 0x801EA218}, {tw::kBlastRight, 0x801EA220},
      {tw::kFloor, 0x801EA238},        {tw::kFloor, 0x801EA24C},      {tw::kRandi, 0x801EA29C},
      {tw::kRandi, 0x801EA34C},        {tw::kScale, 0x801EA3B0},      {tw::kScale, 0x801EA3BC},
      {tw::kVehicleBlock, 0x801EA3E0}, {tw::kCamRight, 0x801EA3EC},   {tw::kCamLeft, 0x801EA3F4},
      {tw::kCamBottom, 0x801EA3FC},    {tw::kCamTop, 0x801EA404},     {tw::kPlatformTop, 0x801EA414},
      {tw::kMtxDirty, 0x801EA4E8},     {tw::kClearFlagsAll, 0x801EA50C}, {tw::kUpdateColl, 0x801EAB20}};
  EXPECT_EQ(seen, want);
  // The candidate point is tested from the stack before the joint is moved, so a refused entry
  // leaves the joint's position alone.
  const auto slot_test = f.calls_to(tw::kVehicleBlock).at(0);
  EXPECT_EQ(slot_test.arg(3), kJoint);
  EXPECT_EQ(slot_test.arg(4), slot_test.sp + 144);
  EXPECT_EQ(slot_test.arg(5), 0u);
  EXPECT_EQ(f32(slot_test.farg(1)), 20.0f);  // 1.25 x (8 x s)
  EXPECT_EQ(f32(slot_test.farg(2)), 12.0f);  // 6 x s
  const auto top = f.calls_to(tw::kPlatformTop).at(0);
  // The bounds are passed as top, bottom, left, right, the reverse of the order in which the
  // camera calls fetch them. At entry the whole camera width is searched for platforms, not just
  // the span around the object.
  EXPECT_EQ(f32(top.farg(1)), 120.0f);
  EXPECT_EQ(f32(top.farg(2)), -60.0f);
  EXPECT_EQ(f32(top.farg(3)), -150.0f);
  EXPECT_EQ(f32(top.farg(4)), 150.0f);
  EXPECT_EQ(f.calls_to(tw::kMtxDirty).at(0).arg(3), kJoint);
  // Clears the same 0x10 flag that leaving sets again, so the joint is shown only between entry
  // and exit.
  EXPECT_EQ(f.calls_to(tw::kClearFlagsAll).at(0).arg(4), 0x10u);
}

// A blocked attempt keeps its offset and direction but stays in state 1 without clearing the
// joint's flag. The delay is already spent, so the next frame tries again with new draws.
TEST_F(TremlowCrossingStates, PlatformAtOrAboveTheEntryPointBlocksIt) {
  struct Case {
    const char* what;
    f32 platform;
    u8 want_state;
  };
  // Entry point y = floor 5 + offset 3.
  const Case cases[] = {{"platform level with it", 8.0f, 1},
                        {"platform above it", 8.5f, 1},
                        {"platform just below", 7.99f, 2},
                        {"platform NaN", kNaN, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_state(1);
    floors = {5.0f, 5.0f, kNoFloor};
    draws = {1};
    platform_y = k.platform;
    run(kCrossing);
    EXPECT_EQ(state(), k.want_state);
    EXPECT_EQ(rt::read8(cpu, kGround + 0xC5), 0xFF);
    EXPECT_EQ(ground_f32(0xD4), 3.0f);
    EXPECT_EQ(f.calls_to(tw::kClearFlagsAll).size(), k.want_state == 2 ? 1u : 0u);
  }
}

TEST_F(TremlowCrossingStates, EntryPlacementStoresAndDirtyRule) {
  struct Case {
    u32 flags;
    bool marks;
  };
  // The cases fix this rule: 0x02000000 suppresses the mark whatever else is set; without it, 0x40
  // suppresses the mark unless 0x00800000 is set too.
  const Case cases[] = {{0, true}, {0x40, false}, {0x00800040, true}, {0x02000000, false}, {0x02800000, false},
                        {0x00800000, true}};
  // A value other than zero proves that the resets load this constant: 0.125 appears as 3E000000
  // in the three speed stores below.
  f.set_f32(tw::kZeroConst, 0.125f);  // the speeds' reset value, read from the constant
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flags);
    set_state(1);
    f.set_u32(kJoint + 0x14, k.flags);
    floors = {5.0f, 5.0f, kNoFloor};
    draws = {1};
    platform_y = -1e30f;
    cpu.regs.gpr[3] = tw::kGObj;
    f.clear_calls();
    const mem::WriteLog log = f.call(kCrossing);
    EXPECT_EQ(f.calls_to(tw::kMtxDirty).size(), k.marks ? 1u : 0u);
    std::vector<std::string> stores;
    // The prefixes pick out the joint and the ground fields from 0xC0 to 0xEF. The offset is
    // stored twice, first the minimum 2.0 and then 3.0 with the draw added, and the state comes
    // last, after everything the moving state reads.
    for (const std::string& s : testing::store_texts(log))
      if (s.rfind("807030", 0) == 0 || s.rfind("807020D", 0) == 0 || s.rfind("807020E", 0) == 0 ||
          s.rfind("807020C", 0) == 0)
        stores.push_back(s);
    // Height offset, the direction, the translation, target y, the speeds (spare, y, x), the state.
    EXPECT_EQ(stores, (std::vector<std::string>{"807020D4: 40000000", "807020D4: 40400000", "807020C5: FF",
                                                "80703038: 43480000", "8070303C: 41000000", "80703040: 00000000",
                                                "807020DC: 41000000", "807020EC: 3E000000", "807020E8: 3E000000",
                                                "807020E4: 3E000000", "807020C4: 02"}));
  }
}

TEST_F(TremlowCrossingStates, EntryHeightAtTheNoFloorValueReportsAndAsserts) {
  set_state(1);
  // Right edge at no-floor minus the offset: its entry height is the no-floor value.
  floors = {5.0f, kNoFloor - 3.0f, kNoFloor};
  draws = {1};
  run(kCrossing);
  const auto report = f.calls_to(tw::kReport);
  // The assert stub returns here, so both the report and the assert that follows it can be
  // examined in one run.
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803E2EB8u);
  EXPECT_FALSE(report[0].float_args());
  EXPECT_EQ(report[0].lr, 0x801EA450u);
  const auto a = f.calls_to(tw::kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x803E2D78u);
  EXPECT_EQ(a[0].arg(4), 1994u);
  EXPECT_EQ(a[0].arg(5), 0x804D46B8u);
  EXPECT_EQ(a[0].lr, 0x801EA464u);
}

// ---- Moving: target height and vertical step ----

TEST_F(TremlowCrossingStates, MovingTargetHeightAndStep) {
  struct Case {
    const char* what;
    u32 k;
    f32 y, h, hu, ybox, old_target;
    f32 want_target, want_y;
  };
  const f32 none = -3.4028234663852886e38f;
  // From y = 1 the gap to 6 is 5, a quarter is 1.25, and the cap makes the new y 2.0. From 8 it is
  // -2, half is -1, capped to 7.5. A vehicle at 3 below y = 8 mirrors to 8 + (8 - 3) = 13. With no
  // floor the front point's 9.0 is used without the offset.
  const Case cases[] = {
      {"free: floor plus offset, sinking clamped", 0, 8.0f, 0, 5.0f, none, 0, 6.0f, 7.5f},
      {"free: inside the dead band", 0, 5.8f, 0, 5.0f, none, 0, 6.0f, 5.8f},
      {"free: the dead band's edge steps", 0, 5.5f, 0, 5.0f, none, 0, 6.0f, 5.625f},
      {"rising quotient at the limit is kept", 0, 2.0f, 0, 5.0f, none, 0, 6.0f, 3.0f},
      {"rising quotient above the limit", 0, 1.0f, 0, 5.0f, none, 0, 6.0f, 2.0f},
      {"sinking quotient at the limit is kept", 0, 7.0f, 0, 5.0f, none, 0, 6.0f, 6.5f},
      {"sinking inside the limit", 0, 6.75f, 0, 5.0f, none, 0, 6.0f, 6.375f},
      {"no floor: the front point's y", 0, 8.0f, 0, kNoFloor, none, 0, 9.0f, 8.25f},
      {"platform above the floor", 0, 8.0f, 0, 5.0f, 20.0f, 0, 21.0f, 9.0f},
      {"platform level with the floor", 0, 8.0f, 0, 5.0f, 5.0f, 0, 6.0f, 7.5f},
      {"vehicle below: as far above", 1, 8.0f, 3.0f, 5.0f, none, 0, 13.0f, 9.0f},
      {"vehicle level", 1, 8.0f, 8.0f, 5.0f, none, 0, 8.0f, 8.0f},
      {"vehicle above: the free case", 1, 8.0f, 10.0f, 5.0f, none, 0, 6.0f, 7.5f},
      {"vehicles below in reach keep the target", 2, 8.0f, 3.0f, 5.0f, 20.0f, 3.0f, 3.0f, 7.5f},
      {"another answer keeps it too", 3, 8.0f, 3.0f, 5.0f, 20.0f, 8.25f, 8.25f, 8.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    moving(0);
    set_translation(0.0f, c.y, 0.0f);
    f.set_f32(kGround + 0xD4, 1.0f);
    f.set_f32(kGround + 0xDC, c.old_target);
    // Zero drift leaves the bounded step as the one thing that changes y, so the expected heights
    // can be read directly from it.
    f.set_f32(kGround + 0xE8, 0.0f);
    // The query's answer selects the branch: 0 is free flight, 1 compares the height found with
    // the object's own, and 2 or 3 leave the old target in place even with a platform at 20
    // overhead.
    vehicle = c.k;
    found = c.h;
    // The first height answers the prelude's probe and the second the moving state's own, which is
    // the one that sets the target.
    floors = {5.0f, c.hu};
    platform_y = c.ybox;
    run(kCrossing);
    EXPECT_EQ(ground_f32(0xDC), c.want_target);
    EXPECT_EQ(joint_f32(0x3C), c.want_y);
    EXPECT_EQ(state(), 2);
  }
}

TEST_F(TremlowCrossingStates, MovingProbesTheBoxTheFloorAndTheVehicles) {
  moving(0);
  set_translation(30.0f, 8.0f, 0.0f);
  run(kCrossing);
  const auto top = f.calls_to(tw::kPlatformTop).at(0);
  EXPECT_EQ(f32(top.farg(1)), 120.0f);
  EXPECT_EQ(f32(top.farg(2)), -60.0f);
  // Half-width 8 x s x 0.5 + 2.5 either side of x.
  EXPECT_EQ(f32(top.farg(3)), 19.5f);
  // Unlike at entry, the platform search spans just the object's own width plus a margin: 30 + 8 +
  // 2.5 = 40.5.
  EXPECT_EQ(f32(top.farg(4)), 40.5f);
  const auto probe = f.calls_to(tw::kFloor).at(1);
  EXPECT_EQ(probe.arg(3), probe.sp + 68);
  EXPECT_EQ(probe.arg(4), 0u);
  EXPECT_EQ(probed.at(1), (std::array<f32, 3>{30.0f, 8.0f, 0.0f}));
  const auto query = f.calls_to(tw::kVehicleQuery).at(0);
  EXPECT_EQ(query.arg(3), kJoint);
  EXPECT_EQ(query.arg(4), query.sp + 144);
  EXPECT_EQ(query.arg(5), query.sp + 64);
  EXPECT_EQ(f32(query.farg(1)), 8.75f);  // 8 x s x 0.5 + 0.75
  EXPECT_EQ(f32(query.farg(2)), 7.0f);   // 6 x s x 0.5 + 1
  std::vector<std::pair<u32, u32>> seen;
  for (const auto& c : f.calls()) seen.push_back({c.target, c.lr});
  const std::vector<std::pair<u32, u32>> want_tail = {
      {tw::kCamTop, 0x801EA528},      {tw::kCamBottom, 0x801EA530},   {tw::kScale, 0x801EA538},
      {tw::kScale, 0x801EA558},       {tw::kPlatformTop, 0x801EA584}, {tw::kFloor, 0x801EA5B0},
      {tw::kScale, 0x801EA5B8},       {tw::kScale, 0x801EA5D0},       {tw::kVehicleQuery, 0x801EA5F8},
      {tw::kMtxDirty, site_return(kFirstDirty, 1)}, {tw::kMtxDirty, site_return(kFirstDirty, 2)},
      {tw::kMtxDirty, site_return(kFirstDirty, 3)}, {tw::kUpdateColl, 0x801EAB20}};
  // The length check guards the iterator arithmetic below. Comparing the tail leaves out the
  // prelude's calls, which are checked in the entry call list.
  ASSERT_GE(seen.size(), want_tail.size());
  const std::vector<std::pair<u32, u32>> tail(seen.end() - want_tail.size(), seen.end());
  EXPECT_EQ(tail, want_tail);
}

TEST_F(TremlowCrossingStates, MovingJointStoresFollowTheDirtyRule) {
  struct Case {
    u32 flags;
    u32 marks;
  };
  // Same flag rule as at placement, now applied to three separate marks per frame. The marks do
  // not depend on movement: the target here is 5 + 1 = 6, equal to y, and the zero step is still
  // marked.
  const Case cases[] = {{0, 3}, {0x40, 0}, {0x00800040, 3}, {0x02000040, 0}, {0x02800000, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flags);
    moving(0);
    f.set_u32(kJoint + 0x14, k.flags);
    set_translation(4.0f, 6.0f, 0.0f);
    f.set_f32(kGround + 0xD4, 1.0f);
    f.set_f32(kGround + 0xE4, 0.5f);
    f.set_f32(kGround + 0xE8, 0.25f);
    floors = {5.0f, 5.0f};
    run(kCrossing);
    EXPECT_EQ(f.calls_to(tw::kMtxDirty).size(), k.marks);
    EXPECT_EQ(joint_f32(0x38), 4.5f);
    EXPECT_EQ(joint_f32(0x3C), 6.25f);  // inside the dead band, then the drift
  }
}

// ---- Moving: speed draws ----

TEST_F(TremlowCrossingStates, SpeedCountdownsAndDraws) {
  struct Case {
    const char* what;
    i32 xtimer, ytimer, redraw_min, redraw_end;
    f32 xmin, xend, ymin, yend;
    u8 direction;
    std::vector<u32> draws, want_counts;
    i32 want_xtimer, want_ytimer;
    f32 want_xspeed, want_ydrift;
  };
  // Its absolute value does not fit in 32 bits, so the interval distance stays 0x80000000 and goes
  // to the draw as such.
  const i32 kMin = std::numeric_limits<i32>::min();
  // In the first row x waits 10 + 7 = 17 frames and its speed is 5 x 0.25 = 1.25 times the
  // direction. The minimum is not added to a nonzero draw; it stands in when the draw is zero or
  // skipped. The y draw of 2 gives 0.5, which the won toss turns into 0.75.
  const Case cases[] = {
      {"both run out", 0, 0, 10, 30, 1, 3, 0.5f, 1.5f, 1, {7, 5, 3, 2, 1}, {20, 8, 20, 4, 2}, 17, 13, 1.25f, 0.75f},
      {"toward -x, zero draws take the minimums", -5, -1, 10, 30, 1, 3, 0.5f, 1.5f, 0xFF, {0, 0, 0, 0, 0},
       {20, 8, 20, 4, 2}, 10, 10, -1.0f, 0.5f},
      {"a toss lost keeps the drift", 0, 0, 10, 30, 1, 3, 0.5f, 1.5f, 1, {1, 2, 1, 3, 0}, {20, 8, 20, 4, 2}, 11, 11,
       0.5f, 0.75f},
      {"equal interval ends: no interval draw", 0, 0, 12, 12, 1, 3, 0.5f, 1.5f, 1, {5, 2, 1}, {8, 4, 2}, 12, 12, 1.25f,
       0.75f},
      {"reversed interval ends", 0, 0, 30, 10, 1, 3, 0.5f, 1.5f, 1, {7, 5, 3, 2, 1}, {20, 8, 20, 4, 2}, 37, 33, 1.25f,
       0.75f},
      {"no magnitude range: no draw, the toss still", 0, 0, 10, 30, 1, 1, 0.5f, 0.5f, 1, {7, 3, 1}, {20, 20, 2}, 17,
       13, 1.0f, 0.75f},
      {"range below one quantum", 0, 0, 10, 30, 1, 1.2f, 0.5f, 0.6f, 1, {7, 3, 0}, {20, 20, 2}, 17, 13, 1.0f, 0.5f},
      {"negative magnitude count goes to the draw", 0, 9, 10, 30, 3, 1, 0.5f, 1.5f, 1, {7, 4}, {20, 0xFFFFFFF8}, 17, 8,
       1.0f, 9.5f},
      {"countdowns of one reach zero without a draw", 1, 1, 10, 30, 1, 3, 0.5f, 1.5f, 1, {}, {}, 0, 0, 9.0f, 9.5f},
      {"direction two doubles the speed", 0, 5, 10, 30, 1, 3, 0.5f, 1.5f, 2, {7, 5}, {20, 8}, 17, 4, 2.5f, 9.5f},
      {"direction zero gives no speed", 0, 5, 10, 30, 1, 3, 0.5f, 1.5f, 0, {7, 5}, {20, 8}, 17, 4, 0.0f, 9.5f},
      {"the most negative interval stays negative", 0, 5, 0, kMin, 1, 3, 0.5f, 1.5f, 1, {6, 5}, {0x80000000u, 8}, 6, 4,
       1.25f, 9.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    moving(c.direction);
    f.set_u32(kGround + 0xCC, u32(c.xtimer));
    f.set_u32(kGround + 0xD0, u32(c.ytimer));
    // Values that no draw in the table yields, so an unchanged 9.0 or 9.5 means that speed was not
    // redrawn.
    f.set_f32(kGround + 0xE4, 9.0f);
    f.set_f32(kGround + 0xE8, 9.5f);
    param_s32(0x10C, c.redraw_min);
    param_s32(0x110, c.redraw_end);
    param(0xFC, c.xmin);
    param(0x100, c.xend);
    param(0x104, c.ymin);
    param(0x108, c.yend);
    draws.assign(c.draws.begin(), c.draws.end());
    set_translation(0.0f, 8.0f, 0.0f);
    run(kCrossing);
    EXPECT_EQ(draw_counts(), c.want_counts);
    // An empty queue shows that every prepared draw was used, which the list of counts alone would
    // not tie to the queued values.
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(i32(rt::read32(cpu, kGround + 0xCC)), c.want_xtimer);
    EXPECT_EQ(i32(rt::read32(cpu, kGround + 0xD0)), c.want_ytimer);
    EXPECT_EQ(ground_f32(0xE4), c.want_xspeed);
    EXPECT_EQ(ground_f32(0xE8), c.want_ydrift);
  }
}

TEST_F(TremlowCrossingStates, SpeedDrawsReturnToTheirOwnCallSites) {
  struct Case {
    const char* what;
    i32 xtimer, ytimer;
    f32 xend;
    std::vector<u32> want_sites;  // index among the planted draws
  };
  // Sites 0 and 1 belong to the entry attempt. In the moving state 2 is the x interval, 3 the x
  // magnitude, 4 the y interval, 5 the y magnitude and 6 the toss, so a skipped draw leaves a gap
  // rather than shifting the others.
  const Case cases[] = {{"all five", 0, 0, 3.0f, {2, 3, 4, 5, 6}},
                        {"y only", 5, 0, 3.0f, {4, 5, 6}},
                        {"x only", 0, 5, 3.0f, {2, 3}},
                        {"x without a magnitude", 0, 5, 1.0f, {2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    moving(1);
    f.set_u32(kGround + 0xCC, u32(c.xtimer));
    f.set_u32(kGround + 0xD0, u32(c.ytimer));
    param(0x100, c.xend);
    draws = {1, 1, 1, 1, 1};
    set_translation(0.0f, 8.0f, 0.0f);
    run(kCrossing);
    std::vector<u32> want;
    for (const u32 k : c.want_sites) want.push_back(site_return(kFirstDraw, k));
    EXPECT_EQ(returns_of(tw::kRandi), want);
  }
}

TEST_F(TremlowCrossingStates, ConversionScratchHoldsTheLastConversion) {
  moving(0xFF);
  f.set_u32(kGround + 0xCC, 0);
  f.set_u32(kGround + 0xD0, 5);
  draws = {7, 5};
  run(kCrossing);
  // The stack pointer seen by a callee is the routine's own frame, which lets the scratch words be
  // read after the return.
  const u32 sp = f.calls_to(tw::kRandi).at(0).sp;
  // The direction is converted last: 0x43300000, -1 ^ 0x80000000.
  EXPECT_EQ(rt::read32(cpu, sp + 160), 0x43300000u);
  EXPECT_EQ(rt::read32(cpu, sp + 164), 0x7FFFFFFFu);
  // Integers become doubles by placing the sign-flipped word under 0x43300000 and subtracting this
  // bias. The draw of 5 becomes 0x80000005 and converts back to 5.0; the direction byte 0xFF is
  // sign-extended to -1, giving 5 x 0.25 x -1 = -1.25.
  const f64 bias = std::bit_cast<f64>(0x4330000080000000ull);
  const f64 v = ppc::fmuls(ppc::fsubs(std::bit_cast<f64>(0x4330000080000005ull), bias), 0.25);
  EXPECT_EQ(ground_f32(0xE4), f32(ppc::fmuls(v, ppc::fsubs(std::bit_cast<f64>(0x433000007FFFFFFFull), bias))));
  EXPECT_EQ(ground_f32(0xE4), -1.25f);
}

// ---- Moving: leaving ----

TEST_F(TremlowCrossingStates, LeavingTestAtBothEdges) {
  struct Case {
    const char* what;
    u8 direction;
    f32 x;
    bool leaves;
    std::vector<u32> blast_sites;
  };
  // Edges at +-(200 - 12).
  const Case cases[] = {
      {"toward -x past the left edge", 0xFF, -188.5f, true, {2}},
      {"toward -x on the left edge", 0xFF, -188.0f, false, {2}},
      {"toward -x far right", 0xFF, 500.0f, false, {2}},
      {"toward +x past the right edge", 1, 188.5f, true, {3}},
      {"toward +x on the right edge", 1, 188.0f, false, {3}},
      {"toward +x far left", 1, -500.0f, false, {3}},
      {"direction zero never leaves", 0, 500.0f, false, {}},
      {"direction two never leaves", 2, 500.0f, false, {}},
      {"direction -2 never leaves", 0xFE, -500.0f, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    moving(c.direction);
    f.set_f32(kGround + 0xE4, 0.0f);
    f.set_f32(kGround + 0xE8, 0.0f);
    f.set_u32(kCarGround + 0xD0, 7);
    set_translation(c.x, 5.0f, 0.0f);
    // The moving state's floor of 4 plus the offset 1 equals y = 5, so there is no vertical step,
    // and with zero speeds the object stays exactly at the x under test.
    floors = {5.0f, 4.0f};
    f.set_f32(kGround + 0xD4, 1.0f);
    run(kCrossing);
    std::vector<u32> want;
    for (const u32 k : c.blast_sites) want.push_back(site_return(kFirstBlast, k));
    EXPECT_EQ(returns_of(tw::kBlastRight), want);
    EXPECT_EQ(state(), c.leaves ? 0 : 2);
    // The request is cleared only on leaving. If it stayed set, the idle state would arm the
    // object again on its next frame.
    EXPECT_EQ(rt::read32(cpu, kCarGround + 0xD0), c.leaves ? 0u : 7u);
    EXPECT_EQ(f.calls_to(tw::kSetFlagsAll).size(), c.leaves ? 1u : 0u);
    EXPECT_EQ(joint_f32(0x38), c.x);
  }
}

// Leaving undoes what entry set up: the joint flag 0x10 goes back on, the speeds are reset from
// the constant, and the request is cleared before the state returns to idle.
TEST_F(TremlowCrossingStates, LeavingHidesResetsAndClearsTheRequestInOrder) {
  moving(1);
  f.set_f32(tw::kZeroConst, 0.125f);
  f.set_f32(kGround + 0xE4, 2.0f);
  f.set_f32(kGround + 0xE8, 0.0f);
  // Starting values unlike the reset value; x also still moves by its speed in this frame, from
  // 190 to 192, before the speed is reset.
  f.set_f32(kGround + 0xEC, 4.0f);
  f.set_u32(kCarGround + 0xD0, 1);
  set_translation(190.0f, 5.0f, 0.0f);
  cpu.regs.gpr[3] = tw::kGObj;
  const mem::WriteLog log = f.call(kCrossing);
  std::vector<std::string> stores;
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("807020E", 0) == 0 || s.rfind("807020C4", 0) == 0 || s.rfind("807050D0", 0) == 0) stores.push_back(s);
  EXPECT_EQ(stores, (std::vector<std::string>{"807020EC: 3E000000", "807020E8: 3E000000", "807020E4: 3E000000",
                                              "807050D0: 00000000", "807020C4: 00"}));
  const auto hide = f.calls_to(tw::kSetFlagsAll).at(0);
  EXPECT_EQ(hide.arg(3), kJoint);
  EXPECT_EQ(hide.arg(4), 0x10u);
  const auto maps = f.calls_to(tw::kMapGObj);
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_EQ(maps[0].arg(3), 32u);
  EXPECT_EQ(joint_f32(0x38), 192.0f);  // the last translation is kept
}

}  // namespace
}  // namespace korv::game::stage_grtremlow_crossing_test

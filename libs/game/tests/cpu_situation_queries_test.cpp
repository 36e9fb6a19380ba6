// The CPU player's target point with its stage waypoints, its island and
// hazard queries, target tests, pacing gate, airborne approach tests and the
// action-state and item-kind classifiers, on the port fixture: the arguments
// handed to each callee, the frames the probes live in, the order of the
// stores, and the values on both sides of every comparison.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/shared/square_root.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::cpu_situation_queries {
namespace {

// Calls routines by guest address on a port fixture, with stubs standing in for callees, and
// compares results, calls and stores with values worked out by hand. CpuSitQueries owns the stubs
// and the maps that decide their answers; the derived fixtures add a base world and the call
// sites, and the rows of a test then vary a few inputs. Guest memory, registers and the call log
// carry over from row to row, so a row has to restore what the last run wrote and clear the log
// before it counts calls. Float arguments are set again right before each call that takes them.
constexpr u32 kFighter = 0x80600000, kTarget = 0x80610000, kIsland = 0x80620000, kOtherIsland = 0x80620100;
constexpr u32 kItem = 0x80630000, kItem2 = 0x80630800, kGObj = 0x80640000, kItemGObj = 0x80640200,
              kItemGObj2 = 0x80640300, kHeads = 0x80640400, kNodes = 0x80650000, kReachBlock = 0x80660000,
              kReachArray = 0x80660100, kAttrs = 0x80670000;

constexpr u32 kPlanWaypoint = 0x800A1CC4, kSetTarget = 0x800A1F3C, kLevelTest = 0x800A1F98, kInReach = 0x800A20A0,
              kSameIsland = 0x800A2170, kOverIsland = 0x800A21FC, kUnsafe = 0x800A2718, kFrontEnd = 0x800A28D0,
              kNearerEnd = 0x800A2998, kEndDistance = 0x800A2A70, kPointAhead = 0x800A2BD4,
              kFighterAhead = 0x800A2C08, kAirApproach = 0x800A3234, kClimb = 0x800A3498, kReached = 0x800A3554,
              kPickup = 0x800A3710, kPaced = 0x800A5ACC;

constexpr u32 kAtan2 = 0x8000D008, kSqrtf = 0x8000D5BC, kCheckFloor = 0x8004F008, kIslandOfLine = 0x8005AB54,
              kIslandBelow = 0x8005AC14, kJointFlags = 0x8005AC8C, kPickupTest = 0x80094150,
              kLevelHeight = 0x801C4368, kHazardWord = 0x801C5794, kPelvorn = 0x801E2D90, kTremlow = 0x801EF844,
              kBramwick = 0x801FCAAC, kDrennic = 0x80206D10, kGrabbable = 0x8026B1A4, kLiveCapsule = 0x8026C1B4;
constexpr u32 kStageId = 0x8049E750, kWaypointTable = 0x803C6594, kHeadsWord = 0x804D782C, kCommonData = 0x804D64FC;

// Writes branch-and-link words into the function's guest code from its second word on, n in a row
// for each target. The displacement is relative to the word itself and cut to the instruction's
// 26-bit field. With n = 2 the first target's sites are at +4 and +8, so their return addresses
// are +8 and +12, which is what lets a test tell a first call from a second. The order of targets
// fixes the addresses.
void plant_sites(testing::PortFixture& f, u32 function, const std::vector<u32>& targets, u32 n = 1) {
  u32 pc = function + 4;
  for (const u32 t : targets)
    for (u32 i = 0; i < n; ++i, pc += 4) f.set_u32(pc, 0x48000001 | ((t - pc) & 0x03FFFFFC));
}

// Next single towards minus infinity, also for negative v: the neighbour of -1.3 is slightly more
// negative, not closer to zero.
f32 below(f32 v) { return std::nextafter(v, -std::numeric_limits<f32>::infinity()); }
f32 above(f32 v) { return std::nextafter(v, std::numeric_limits<f32>::infinity()); }
constexpr f32 kNan = std::numeric_limits<f32>::quiet_NaN();

// Base of the fixtures below. The island stubs look their answers up in the maps at call time, so
// a test can change the world between two calls without registering anything again.
struct CpuSitQueries : ::testing::Test {
  testing::PortFixture f;
  // Current behaviour per stubbed address. The stub looks it up here on each call, so replacing
  // the entry is enough to change what a later call does.
  std::map<u32, std::function<void(rt::Cpu&)>> effects;
  // Answers of the island stand-ins.
  std::map<u32, u32> line_islands;  // floor line id -> island (default none)
  // Keyed by the node's address. The anchor is stored at the start of the node, so the pointer
  // handed to the island probe is the node address itself.
  std::map<u32, u32> node_islands;  // waypoint node -> island below its anchor
  // The lookup is by exact float value, so a key has to be the same single that the test stores as
  // the target's x. A NaN has no order against other keys, which is why the NaN target below is
  // used with this map empty.
  std::map<f32, u32> point_islands;  // probe point x -> island below it (default the other island)
  // Points read from memory during the probe, x, y and z. They have to be copied at that moment
  // because the port builds them in its stack frame, which is given up on return. Node anchors are
  // not recorded here.
  std::vector<std::vector<f32>> probe_points;
  f64 angle = 0.0;

  // Registers a stub for an address once, on first use, and afterwards only swaps the stored
  // effect. The count check has to come before the assignment, since assigning creates the map
  // entry and would make the address look registered already.
  void on(u32 addr, std::function<void(rt::Cpu&)> effect) {
    if (effects.count(addr) == 0) f.stub(addr, [this, addr](rt::Cpu& cpu) { effects[addr](cpu); });
    effects[addr] = std::move(effect);
  }

  CpuSitQueries() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    on(kIslandOfLine, [this](rt::Cpu& cpu) {
      const auto it = line_islands.find(cpu.regs.gpr[3]);
      cpu.regs.gpr[3] = it == line_islands.end() ? 0 : it->second;
    });
    // One routine serves two uses, told apart by the pointer in r3: a known node address answers
    // from node_islands, and any other pointer is read as a point. Since unlisted points answer
    // with the other island, a target is not over the fighter's island unless a test says so.
    on(kIslandBelow, [this](rt::Cpu& cpu) {
      const u32 p = cpu.regs.gpr[3];
      if (const auto n = node_islands.find(p); n != node_islands.end()) {
        cpu.regs.gpr[3] = n->second;
        return;
      }
      std::vector<f32> point;
      for (u32 i = 0; i < 3; ++i) point.push_back(std::bit_cast<f32>(rt::read32(cpu, p + 4 * i)));
      probe_points.push_back(point);
      const auto it = point_islands.find(point[0]);
      cpu.regs.gpr[3] = it == point_islands.end() ? kOtherIsland : it->second;
    });
    on(kAtan2, [this](rt::Cpu& cpu) { cpu.regs.fpr[1] = {angle, angle}; });
    // The fighter's record and its object point at each other. The pick-up test relies on this,
    // because it expects the object, not the record, to reach the callee.
    f.set_u32(kFighter + 0x0, kGObj);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kHeadsWord, kHeads);
  }

  // Places the arguments in r3, r4 and so on and returns r3 after the call. Float arguments are
  // not touched, so set_fpr has to come first. For a routine without an integer result the return
  // value has no meaning and is ignored.
  u32 run(u32 function, std::vector<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  // Runs and gives the stores into the fighter's record, in order.
  std::vector<u32> fighter_stores(u32 function, std::vector<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    const mem::WriteLog log = f.call(function);
    std::vector<u32> out;
    for (const auto& e : log)
      if (e.addr >= kFighter && e.addr < kFighter + 0x2400) out.push_back(e.addr - kFighter);
    return out;
  }
  // Sets both halves of the paired register to the same value. The value stays a double, so a test
  // can pass numbers that no single can hold.
  void set_fpr(u32 n, f64 v) { f.cpu().regs.fpr[n] = {v, v}; }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 float_at(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  u32 r1() { return f.cpu().regs.gpr[1]; }
  // The logged callees in order, across all addresses. Comparing the full list also proves that a
  // check which should have ended the routine early did so.
  std::vector<u32> targets() {
    std::vector<u32> t;
    for (const auto& c : f.calls()) t.push_back(c.target);
    return t;
  }
};

// ---- target point and waypoints ----------------------------------------------

// Node fields.
struct Node {
  f32 anchor_x = 0, anchor_y = 0;
  f32 a[3] = {101, 102, 0}, b[3] = {201, 202, 0}, c[3] = {301, 302, 0}, d[3] = {401, 402, 0};
  // Angles above upper choose a and angles below lower choose b. On a bound or between the two,
  // the fighter's facing chooses between c and d.
  f32 upper = 0.5f, lower = -0.5f;
  // Bit 0x80 turns on the x range below. The fighter then has to stand strictly between min_x and
  // max_x for the node to fit.
  u8 ranged = 0;
  f32 min_x = 0, max_x = 0;
  u32 next = 0;
};

// Starts from a state in which the planner gets past its early exits: type 2, not airborne,
// standing on a line of kIsland, no waypoint followed, and a target at (70, 80) that is over
// another island. Each test then breaks or varies part of this.
struct CpuSitWaypoints : CpuSitQueries {
  CpuSitWaypoints() {
    plant_sites(f, kSetTarget, {kPlanWaypoint});
    plant_sites(f, kPlanWaypoint, {kOverIsland, kIslandOfLine, kAtan2, kIslandBelow});
    plant_sites(f, kOverIsland, {kIslandOfLine, kIslandBelow});
    plant_sites(f, kReached, {kIslandOfLine, kIslandBelow, kPlanWaypoint});
    f.set_u32(kFighter + 0x1A94, 2);
    // The line id has its top bit set, so passing it on unchanged is visible in the recorded
    // argument.
    f.set_u32(kFighter + 0x83C, 0x80000017);
    line_islands[0x80000017] = kIsland;
    f.set_f32(kFighter + 0xB0, 10.0f);
    f.set_f32(kFighter + 0xB4, 20.0f);
    f.set_f32(kFighter + 0x2C, 1.0f);
    f.set_f32(kFighter + 0x1ADC, 70.0f);
    f.set_f32(kFighter + 0x1AE0, 80.0f);
    f.set_f32(kFighter + 0x1AC0, 9.0f);
  }
  // Writes node i and returns its address. Writing the same index again replaces the whole node,
  // link included, and puts its anchor back over kIsland, so a test that wants another island has
  // to set node_islands after this call.
  u32 node(u32 i, const Node& n) {
    const u32 a = kNodes + 0x54 * i;
    f.set_f32(a + 0x00, n.anchor_x);
    f.set_f32(a + 0x04, n.anchor_y);
    const f32* pairs[] = {n.a, n.b, n.c, n.d};
    // Four candidates of 12 bytes each from 0x0C on, at 0x0C, 0x18, 0x24 and 0x30, ending exactly
    // at the upper bound at 0x3C.
    for (u32 k = 0; k < 4; ++k)
      for (u32 j = 0; j < 3; ++j) f.set_f32(a + 0x0C + 12 * k + 4 * j, pairs[k][j]);
    f.set_f32(a + 0x3C, n.upper);
    f.set_f32(a + 0x40, n.lower);
    f.set_u8(a + 0x44, n.ranged);
    f.set_f32(a + 0x48, n.min_x);
    f.set_f32(a + 0x4C, n.max_x);
    f.set_u32(a + 0x50, n.next);
    node_islands[a] = kIsland;
    return a;
  }
};

TEST_F(CpuSitWaypoints, SetTargetStoresAndPlansFromTheStagesList) {
  // A stage without a list: the new target and radius, nothing else.
  f.set_u32(kStageId, 12);
  // A zero entry means this stage has no list. The target is still stored, but the planner has
  // nothing to walk.
  f.set_u32(kWaypointTable + 4 * 12, 0);
  // Three doubles that are not exact singles, so the stored words show how the conversion is done
  // as well as that it happened.
  set_fpr(1, 1.0 / 3.0);
  set_fpr(2, -2.0 / 3.0);
  set_fpr(3, 7.000000001);
  EXPECT_EQ(fighter_stores(kSetTarget, {kFighter}), (std::vector<u32>{0x1ADC, 0x1AE0, 0x1AC0}));
  // Stored as the guest's single stores store f1, f2, f3.
  EXPECT_EQ(word(kFighter + 0x1ADC), ppc::stfs_bits(1.0 / 3.0));
  EXPECT_EQ(word(kFighter + 0x1AE0), ppc::stfs_bits(-2.0 / 3.0));
  EXPECT_EQ(word(kFighter + 0x1AC0), ppc::stfs_bits(7.000000001));
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(word(kFighter + 0x1AE8), 0u);

  // The stage's list is walked: its node's anchor is probed.
  const u32 first = node(0, {});
  f.set_u32(kWaypointTable + 4 * 12, first);
  // Above the default upper bound of 0.5, so the planner takes candidate a at (101, 102).
  angle = 1.0;
  f.clear_calls();
  // The three float arguments are set again because the earlier call used other values. This
  // target, (70, 80), has no entry in point_islands and so is over the other island, which makes a
  // detour necessary.
  set_fpr(1, 70.0);
  set_fpr(2, 80.0);
  set_fpr(3, 9.0);
  const u32 entry_r1 = r1();
  run(kSetTarget, {kFighter});
  ASSERT_FALSE(f.calls_to(kIslandBelow).empty());
  // The last probe is the one for the node. An earlier one, made for the island test, asks about
  // the target itself.
  EXPECT_EQ(f.calls_to(kIslandBelow).back().arg(3), first);
  // The frames: 8 bytes here, 64 in the planner, 72 in the island test.
  EXPECT_EQ(f.calls_to(kIslandBelow).back().sp, entry_r1 - 8 - 64);
  EXPECT_EQ(f.calls_to(kIslandOfLine).at(0).sp, entry_r1 - 8 - 64 - 72);
  EXPECT_EQ(word(kFighter + 0x1AE8), 300u);
  EXPECT_EQ(float_at(kFighter + 0x1ADC), 101.0f);

  // While a waypoint is followed, nothing at all.
  f.clear_calls();
  // The counter is set to a value that is negative as a signed number, to show that any nonzero
  // word blocks a new target. The waypoint's x of 101 therefore survives the attempt to store 1.0.
  f.set_u32(kFighter + 0x1AE8, 0x80000000);
  set_fpr(1, 1.0);
  EXPECT_TRUE(fighter_stores(kSetTarget, {kFighter}).empty());
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(float_at(kFighter + 0x1ADC), 101.0f);
}

TEST_F(CpuSitWaypoints, PlannerLeavesTheTargetAlone) {
  const u32 first = node(0, {});
  angle = 1.0;
  // Each row breaks one precondition, and asked shows how far the routine got before it gave up.
  struct Case {
    const char* name;
    u32 node, frames, type, airborne;
    bool over_island, no_island;
    std::vector<u32> asked;
  };
  // The first four rows leave before any island call. With no island there are two lookups of the
  // fighter's line: the island test makes the first and answers 0 without probing the target, then
  // the planner makes its own and stops.
  const Case cases[] = {
      {"no list", 0, 0, 2, 0, false, false, {}},
      {"a waypoint followed", first, 1, 2, 0, false, false, {}},
      {"cpu type 0", first, 0, 0, 0, false, false, {}},
      {"airborne", first, 0, 2, 1, false, false, {}},
      {"the target over the island", first, 0, 2, 0, true, false, {kIslandOfLine, kIslandBelow}},
      {"no island", first, 0, 2, 0, false, true, {kIslandOfLine, kIslandOfLine}},
  };
  // Airborne means the word 1: 2 plans.
  f.set_u32(kFighter + 0xE0, 2);
  // Planning succeeds here and overwrites the target and the counter, so both are put back before
  // the rows below, which expect no store at all.
  EXPECT_FALSE(fighter_stores(kPlanWaypoint, {kFighter, first}).empty());
  f.set_u32(kFighter + 0x1AE8, 0);
  f.set_f32(kFighter + 0x1ADC, 70.0f);
  f.set_f32(kFighter + 0x1AE0, 80.0f);
  for (const Case& c : cases) {
    f.clear_calls();
    point_islands.clear();
    f.set_u32(kFighter + 0x1AE8, c.frames);
    f.set_u32(kFighter + 0x1A94, c.type);
    f.set_u32(kFighter + 0xE0, c.airborne);
    // The probe looks its answer up by x alone, so naming the target's x of 70 is enough to place
    // it over the fighter's island.
    if (c.over_island) point_islands[70.0f] = kIsland;
    line_islands[0x80000017] = c.no_island ? 0 : kIsland;
    EXPECT_TRUE(fighter_stores(kPlanWaypoint, {kFighter, c.node}).empty()) << c.name;
    EXPECT_EQ(targets(), c.asked) << c.name;
  }
}

// Both angle compares are strict. At 0.5 or -0.5 the choice falls through to the facing, where
// above zero takes c and zero or less takes d. A NaN angle fails both compares and is also settled
// by the facing, here +1, hence c at 301.
TEST_F(CpuSitWaypoints, ChoiceByAngleAndFacing) {
  struct Case {
    const char* name;
    f64 angle;
    f32 facing;
    f32 x, y;
  };
  const Case cases[] = {
      {"above the upper bound", 0.6, 1.0f, 101, 102},  {"on the upper bound", 0.5, 1.0f, 301, 302},
      {"below the lower bound", -0.6, -1.0f, 201, 202}, {"on the lower bound", -0.5, -1.0f, 401, 402},
      {"between, facing zero", 0.0, 0.0f, 401, 402},   {"between, facing +x", 0.1, 1e-30f, 301, 302},
      {"a NaN angle", std::nan(""), 1.0f, 301, 302},
  };
  for (const Case& c : cases) {
    const u32 first = node(0, {});
    // The previous row left a waypoint in progress. Without clearing the counter the planner would
    // return at once, and the row would read the old result.
    f.set_u32(kFighter + 0x1AE8, 0);
    f.set_f32(kFighter + 0x1ADC, 70.0f);
    f.set_f32(kFighter + 0x1AE0, 80.0f);
    f.set_f32(kFighter + 0x2C, c.facing);
    angle = c.angle;
    run(kPlanWaypoint, {kFighter, first});
    EXPECT_EQ(float_at(kFighter + 0x1ADC), c.x) << c.name;
    EXPECT_EQ(float_at(kFighter + 0x1AE0), c.y) << c.name;
  }
}

// The walk takes the first node that fits and moves on over its link otherwise. The second node
// fits in each row, so 101 means that the first was taken and 501 that it was skipped.
TEST_F(CpuSitWaypoints, WalkSkipsNodesThatDoNotFit) {
  struct Case {
    const char* name;
    Node first;
    bool first_on_island;
    f32 x;
    f32 expected_x;
  };
  Node disabled{};
  // With the angle at 1.0 candidate a is chosen, and only its enable value matters. The node is
  // skipped as a whole rather than searched for another candidate.
  disabled.a[2] = -1.0f;  // the chosen waypoint off; the others would do
  Node nan_enable{};
  nan_enable.a[2] = kNan;
  Node minus_zero{};
  minus_zero.a[2] = -0.0f;
  // Both ends of the range are excluded: x = 10 and x = 20 skip the node, and the next single
  // above 10 takes it.
  Node ranged{};
  ranged.ranged = 0x80;
  ranged.min_x = 10.0f;
  ranged.max_x = 20.0f;
  const Case cases[] = {
      {"the first fits", Node{}, true, 10.0f, 101},
      {"its anchor over another island", Node{}, false, 10.0f, 501},
      {"its chosen waypoint disabled", disabled, true, 10.0f, 501},
      {"enabled by NaN: not", nan_enable, true, 10.0f, 501},
      {"enabled by -0.0", minus_zero, true, 10.0f, 101},
      {"on the range's minimum", ranged, true, 10.0f, 501},
      {"on the range's maximum", ranged, true, 20.0f, 501},
      {"inside the range", ranged, true, above(10.0f), 101},
  };
  angle = 1.0;
  for (const Case& c : cases) {
    Node second{};
    second.a[0] = 501;
    const u32 b = node(1, second);
    Node first = c.first;
    first.next = b;
    const u32 a = node(0, first);
    // Has to follow the call to node, which puts the anchor back over kIsland each time.
    node_islands[a] = c.first_on_island ? kIsland : kOtherIsland;
    f.set_u32(kFighter + 0x1AE8, 0);
    f.set_f32(kFighter + 0x1ADC, 70.0f);
    f.set_f32(kFighter + 0xB0, c.x);
    run(kPlanWaypoint, {kFighter, a});
    EXPECT_EQ(float_at(kFighter + 0x1ADC), c.expected_x) << c.name;
  }
  // No node fits: nothing stored.
  Node off{};
  off.a[2] = -5.0f;
  // A list of one unsuitable node with a zero link. The walk reaches the end, and the target and
  // the counter stay as they were.
  const u32 only = node(0, off);
  f.set_u32(kFighter + 0x1AE8, 0);
  EXPECT_TRUE(fighter_stores(kPlanWaypoint, {kFighter, only}).empty());
}

TEST_F(CpuSitWaypoints, AngleArgumentsAndTheAssignment) {
  Node n{};
  n.a[0] = 1.5f;
  n.a[1] = -2.5f;
  const u32 first = node(0, n);
  angle = 1.0;
  // The target behind and below: dy negative, dx negated.
  f.set_f32(kFighter + 0xB0, 10.1f);
  f.set_f32(kFighter + 0xB4, 20.3f);
  // The bit pattern is a NaN with its quiet bit clear. Arithmetic on it would set that bit, so
  // finding the same word in the saved field shows that the copy left the pattern intact.
  f.set_u32(kFighter + 0x1ADC, 0x7FA00001);  // a signalling NaN: copied as bits
  f.set_f32(kFighter + 0x1AE0, -3.7f);
  // The order matters: the old target goes to 0x1AEC and 0x1AF0 before 0x1ADC and 0x1AE0 receive
  // the waypoint. The other way round the saved target would be the waypoint itself, and there
  // would be nothing to return to.
  EXPECT_EQ(fighter_stores(kPlanWaypoint, {kFighter, first}),
            (std::vector<u32>{0x1AE8, 0x1AEC, 0x1AF0, 0x1ADC, 0x1AE0, 0x1AC0}));
  EXPECT_EQ(word(kFighter + 0x1AE8), 300u);
  EXPECT_EQ(word(kFighter + 0x1AEC), 0x7FA00001u);
  EXPECT_EQ(float_at(kFighter + 0x1AF0), -3.7f);
  EXPECT_EQ(float_at(kFighter + 0x1ADC), 1.5f);
  EXPECT_EQ(float_at(kFighter + 0x1AE0), -2.5f);
  // The fixture's radius of 9 is replaced too, so how close the fighter has to get to a waypoint
  // does not depend on the radius given with the target.
  EXPECT_EQ(float_at(kFighter + 0x1AC0), 5.0f);
  const testing::StubCall atan = f.calls_to(kAtan2).at(0);
  EXPECT_EQ(atan.farg(1), ppc::fsubs(-3.7f, 20.3f));
  EXPECT_TRUE(std::isnan(atan.farg(2)));

  // The plan above left 300 in the counter, so it has to be zero again before a second plan can
  // run.
  f.set_u32(kFighter + 0x1AE8, 0);
  f.set_f32(kFighter + 0x1ADC, -30.2f);
  f.set_f32(kFighter + 0x1AE0, 80.0f);
  f.clear_calls();
  run(kPlanWaypoint, {kFighter, first});
  const testing::StubCall again = f.calls_to(kAtan2).at(0);
  EXPECT_EQ(again.farg(1), ppc::fsubs(80.0f, 20.3f));
  // The target is left of the fighter: -30.2 - 10.1 is about -40.3, and the angle routine gets
  // about +40.3. The angle therefore measures how steep the way is, not on which side the target
  // lies.
  EXPECT_EQ(again.farg(2), -ppc::fsubs(-30.2f, 10.1f));
  // The island of the fighter's own line.
  EXPECT_EQ(f.calls_to(kIslandOfLine).at(0).arg(3), 0x80000017u);
  EXPECT_EQ(f.calls_to(kIslandBelow).back().farg(1), -10.0);
}

TEST_F(CpuSitWaypoints, OverTheIslandProbesTheRaisedTarget) {
  struct Case {
    const char* name;
    u32 airborne;
    bool has_island, same;
    u32 expected;
  };
  // Only the word 1 means airborne here. 2 goes through the same path as 0.
  const Case cases[] = {
      {"the same island", 0, true, true, 1},     {"another island", 0, true, false, 0},
      {"no island", 0, false, true, 0},          {"airborne", 1, true, true, 0},
      {"airborne word 2 is grounded", 2, true, true, 1},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    probe_points.clear();
    f.set_u32(kFighter + 0xE0, c.airborne);
    line_islands[0x80000017] = c.has_island ? kIsland : 0;
    f.set_f32(kFighter + 0x1ADC, 70.3f);
    f.set_f32(kFighter + 0x1AE0, 80.7f);
    point_islands.clear();
    point_islands[70.3f] = c.same ? kIsland : kOtherIsland;
    const u32 entry_r1 = r1();
    EXPECT_EQ(run(kOverIsland, {kFighter}), c.expected) << c.name;
    const auto probes = f.calls_to(kIslandBelow);
    // The probe runs only after both earlier checks pass. A fighter in the air makes no call at
    // all, while one without an island still makes the line lookup.
    ASSERT_EQ(probes.size(), c.airborne != 1 && c.has_island ? 1u : 0u) << c.name;
    if (c.airborne == 1) {
      EXPECT_TRUE(f.calls().empty());
    }
    if (probes.empty()) continue;
    EXPECT_EQ(probes[0].sp, entry_r1 - 72);
    // The point is built 40 bytes into the routine's own 72-byte frame, so the address handed over
    // depends on the frame size, and a change of either number shows here.
    EXPECT_EQ(probes[0].arg(3), entry_r1 - 72 + 40);
    EXPECT_EQ(probes[0].farg(1), -10.0);
    EXPECT_EQ(probe_points.at(0), (std::vector<f32>{70.3f, f32(f64(80.7f) + 5.0), 0.0f}));
  }
}

TEST_F(CpuSitWaypoints, ReachedByDistanceOnTheSameIsland) {
  f.set_f32(kFighter + 0xB0, 10.0f);
  f.set_f32(kFighter + 0xB4, 20.0f);
  f.set_f32(kFighter + 0x1ADC, 13.0f);
  f.set_f32(kFighter + 0x1AE0, 24.0f);
  point_islands[13.0f] = kIsland;
  // The offsets are 3 and 4, so the distance is close to 5. It is computed with the same fused
  // step and the same root routine, because the rows on and just above the radius need the exact
  // result and not a rounded 5.
  const f32 d = f32(guest_sqrtf(ppc::fmadds(3.0, 3.0, ppc::fmuls(4.0, 4.0))));
  struct Case {
    const char* name;
    u32 airborne;
    bool same_island;
    f32 radius, extra;
    u32 expected;
  };
  // The distance has to be strictly less than radius plus extra. With radius 4 and extra 1.5 the
  // limit is 5.5 and the point is reached, while radius 5 with extra -0.5 gives 4.5 and it is not.
  // A NaN limit fails the compare.
  const Case cases[] = {
      {"just inside", 0, true, above(d), 0.0f, 1},
      {"on the radius", 0, true, d, 0.0f, 0},
      {"the extra counts", 0, true, d - 1.0f, 1.5f, 1},
      {"a negative extra", 0, true, d, -0.5f, 0},
      {"close over another island", 0, false, 100.0f, 0.0f, 0},
      {"airborne", 1, true, 100.0f, 0.0f, 0},
      {"NaN radius", 0, true, kNan, 0.0f, 0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    probe_points.clear();
    f.set_u32(kFighter + 0xE0, c.airborne);
    point_islands[13.0f] = c.same_island ? kIsland : kOtherIsland;
    f.set_f32(kFighter + 0x1AC0, c.radius);
    set_fpr(1, c.extra);
    const u32 entry_r1 = r1();
    EXPECT_EQ(run(kReached, {kFighter}), c.expected) << c.name;
    if (c.airborne) {
      EXPECT_TRUE(f.calls().empty());
      continue;
    }
    const testing::StubCall probe = f.calls_to(kIslandBelow).at(0);
    EXPECT_EQ(probe.arg(3), entry_r1 - 56 + 12) << c.name;
    EXPECT_EQ(probe.farg(1), -10.0);
    // The probed y is the target's 24 raised by 5. The probe is checked for each grounded row,
    // including those whose distance then fails.
    EXPECT_EQ(probe_points.at(0), (std::vector<f32>{13.0f, 29.0f, 0.0f}));
  }
}

// The fighter stands at (10, 20), 2 away from the waypoint at (12, 20) and within the radius of 5.
// Arriving at a waypoint is not arriving at the target, so the answer is 0 and the saved target
// comes back.
TEST_F(CpuSitWaypoints, ReachingAWaypointRestoresAndPlansAgain) {
  f.set_u32(kStageId, 5);
  Node n{};
  n.a[0] = 150.0f;
  n.a[1] = 160.0f;
  const u32 first = node(0, n);
  f.set_u32(kWaypointTable + 4 * 5, first);
  angle = 1.0;
  // At the waypoint (12, 20); the saved target (90, 95) over another island.
  f.set_u32(kFighter + 0x1AE8, 300);
  f.set_f32(kFighter + 0x1ADC, 12.0f);
  f.set_f32(kFighter + 0x1AE0, 20.0f);
  f.set_f32(kFighter + 0x1AEC, 90.0f);
  f.set_f32(kFighter + 0x1AF0, 95.0f);
  f.set_f32(kFighter + 0x1AC0, 5.0f);
  // Only the waypoint is over the fighter's island. The restored target at x = 90 is not listed,
  // so it lies over another island and calls for a new detour.
  point_islands[12.0f] = kIsland;
  set_fpr(1, 0.0);
  const std::vector<u32> stores = fighter_stores(kReached, {kFighter});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // Restored first, then a new waypoint from the same list.
  EXPECT_EQ(stores, (std::vector<u32>{0x1AE8, 0x1ADC, 0x1AE0, 0x1AE8, 0x1AEC, 0x1AF0, 0x1ADC, 0x1AE0, 0x1AC0}));
  EXPECT_EQ(word(kFighter + 0x1AE8), 300u);
  EXPECT_EQ(float_at(kFighter + 0x1AEC), 90.0f);
  EXPECT_EQ(float_at(kFighter + 0x1AF0), 95.0f);
  EXPECT_EQ(float_at(kFighter + 0x1ADC), 150.0f);
  EXPECT_EQ(float_at(kFighter + 0x1AE0), 160.0f);
  EXPECT_EQ(f.calls_to(kIslandBelow).back().arg(3), first);

  // A stage without a list: restored, nothing planned, still 0.
  f.set_u32(kWaypointTable + 4 * 5, 0);
  f.set_u32(kFighter + 0x1AE8, 300);
  f.set_f32(kFighter + 0x1ADC, 12.0f);
  f.set_f32(kFighter + 0x1AE0, 20.0f);
  set_fpr(1, 0.0);
  EXPECT_EQ(fighter_stores(kReached, {kFighter}), (std::vector<u32>{0x1AE8, 0x1ADC, 0x1AE0}));
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(word(kFighter + 0x1AE8), 0u);
  EXPECT_EQ(float_at(kFighter + 0x1ADC), 90.0f);
  EXPECT_EQ(float_at(kFighter + 0x1AE0), 95.0f);
}

// ---- ground island queries ---------------------------------------------------

struct CpuSitIslands : CpuSitQueries {
  CpuSitIslands() {
    // Two lookup sites per function, since the same-island test looks up a line for each of its
    // two fighters.
    for (const u32 fn : {kSameIsland, kFrontEnd, kNearerEnd, kEndDistance}) plant_sites(f, fn, {kIslandOfLine}, 2);
    f.set_u32(kFighter + 0x83C, 0x31);
    f.set_u32(kTarget + 0x83C, 0x32);
    line_islands[0x31] = kIsland;
    line_islands[0x32] = kIsland;
    // The left end is (-20, 4) and the right end (12, -1). The heights differ so that a distance
    // mixing the x of one end with the y of the other cannot pass.
    f.set_f32(kIsland + 0x08, -20.0f);
    f.set_f32(kIsland + 0x0C, 4.0f);
    f.set_f32(kIsland + 0x14, 12.0f);
    f.set_f32(kIsland + 0x18, -1.0f);
  }
};

TEST_F(CpuSitIslands, SameIsland) {
  struct Case {
    const char* name;
    u32 air_a, air_b, island_a, island_b;
    u32 expected;
    std::vector<u32> lines;
  };
  // When neither fighter has an island, both lookups would give 0, and a bare compare would call
  // them equal. The first 0 has to end the test, which is why that row expects a single lookup.
  const Case cases[] = {
      {"the same", 0, 0, kIsland, kIsland, 1, {0x31, 0x32}},
      {"different", 0, 0, kIsland, kOtherIsland, 0, {0x31, 0x32}},
      {"a airborne", 1, 0, kIsland, kIsland, 0, {}},
      {"b airborne", 0, 1, kIsland, kIsland, 0, {}},
      {"a without island", 0, 0, 0, 0, 0, {0x31}},
      {"b without island", 0, 0, kIsland, 0, 0, {0x31, 0x32}},
      {"airborne word 2", 2, 2, kIsland, kIsland, 1, {0x31, 0x32}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kFighter + 0xE0, c.air_a);
    f.set_u32(kTarget + 0xE0, c.air_b);
    line_islands[0x31] = c.island_a;
    line_islands[0x32] = c.island_b;
    const u32 entry_r1 = r1();
    EXPECT_EQ(run(kSameIsland, {kFighter, kTarget}), c.expected) << c.name;
    std::vector<u32> lines;
    for (const auto& call : f.calls_to(kIslandOfLine)) {
      lines.push_back(call.arg(3));
      EXPECT_EQ(call.sp, entry_r1 - 24);
    }
    EXPECT_EQ(lines, c.lines) << c.name;
    // a's island from the first site, b's from the second (planted from the
    // function's second word on).
    const std::vector<u32> both = {8, 12};
    // Both calls go to the same address, so only the return addresses show which site made which.
    // The expected list is cut to the number of lookups the row allows.
    EXPECT_EQ(testing::return_offsets(f, kSameIsland, kIslandOfLine),
              std::vector<u32>(both.begin(), both.begin() + c.lines.size()))
        << c.name;
  }
}

TEST_F(CpuSitIslands, EndsWithinFiveSteps) {
  // 5 x 1.0000001 in double lies above 5.0000005f; rounded to single it would not.
  const f32 step_up = std::bit_cast<f32>(0x3F800001u), five_up = std::bit_cast<f32>(0x40A00001u);
  struct Case {
    const char* name;
    f32 facing, x, left, right, step;
    u32 front, nearer;
  };
  // The distance to the end has to be less than five times the step. A distance of 10 at step 2 is
  // on the limit and gives 0. Front measures towards the facing and nearer to the closer end: with
  // the right end 3 away and facing left, front sees 20 and nearer sees 3 against a limit of 5. A
  // zero, negative or NaN step can never be satisfied by these rows.
  const Case cases[] = {
      {"the limit is a double product", 1.0f, 0.0f, -20.0f, five_up, step_up, 1, 1},
      {"on the limit", 1.0f, 0.0f, -20.0f, 10.0f, 2.0f, 0, 0},
      {"facing zero measures to the left", 0.0f, 0.0f, -9.0f, 30.0f, 2.0f, 1, 1},
      {"facing left, the right end near", -1.0f, 0.0f, -20.0f, 3.0f, 1.0f, 0, 1},
      {"facing right, the left end near", 1.0f, 0.0f, -3.0f, 20.0f, 1.0f, 0, 1},
      {"equal ends take the left", 1.0f, 0.0f, -4.0f, 4.0f, 0.9f, 1, 1},
      {"a zero step", 1.0f, 12.0f, -20.0f, 12.0f, 0.0f, 0, 0},
      {"a negative step", 1.0f, 0.0f, -1.0f, 1.0f, -3.0f, 0, 0},
      {"a NaN step", 1.0f, 0.0f, -1.0f, 1.0f, kNan, 0, 0},
      {"right of the right end", 1.0f, 14.0f, -20.0f, 12.0f, 0.5f, 1, 1},
  };
  for (const Case& c : cases) {
    f.set_f32(kFighter + 0x2C, c.facing);
    f.set_f32(kFighter + 0xB0, c.x);
    f.set_f32(kIsland + 0x08, c.left);
    f.set_f32(kIsland + 0x14, c.right);
    f.clear_calls();
    set_fpr(1, c.step);
    u32 entry_r1 = r1();
    EXPECT_EQ(run(kFrontEnd, {kFighter}), c.front) << c.name;
    EXPECT_EQ(f.calls_to(kIslandOfLine).at(0).sp, entry_r1 - 32);
    f.clear_calls();
    // f1 is set again because it is also a result and scratch register, so the step may not
    // outlast the first call.
    set_fpr(1, c.step);
    entry_r1 = r1();
    EXPECT_EQ(run(kNearerEnd, {kFighter}), c.nearer) << c.name;
    EXPECT_EQ(f.calls_to(kIslandOfLine).at(0).sp, entry_r1 - 40);
  }
  // Airborne or without island: 0.
  set_fpr(1, 100.0);
  f.set_u32(kFighter + 0xE0, 1);
  f.clear_calls();
  EXPECT_EQ(run(kFrontEnd, {kFighter}), 0u);
  set_fpr(1, 100.0);
  EXPECT_EQ(run(kNearerEnd, {kFighter}), 0u);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kFighter + 0xE0, 0);
  line_islands[0x31] = 0;
  set_fpr(1, 100.0);
  EXPECT_EQ(run(kFrontEnd, {kFighter}), 0u);
  set_fpr(1, 100.0);
  EXPECT_EQ(run(kNearerEnd, {kFighter}), 0u);
}

TEST_F(CpuSitIslands, DistanceToAnEnd) {
  struct Case {
    const char* name;
    u32 which;
    f32 x, y;
  };
  // The selector is tested as a whole word, so 0x100 and 0x80000000 pick the left end just as 1
  // does. A test of the low byte or of the sign would send one of them to the right end.
  const Case cases[] = {{"the right end", 0, 0.3f, 0.7f},       {"the left end", 1, 0.3f, 0.7f},
                        {"any nonzero picks the left", 0x80000000, 0.3f, 0.7f},
                        {"on the right end", 0, 12.0f, -1.0f},   {"on the left end", 0x100, -20.0f, 4.0f},
                        {"far", 0, 1e6f, -3.3e5f}};
  for (const Case& c : cases) {
    f.set_f32(kFighter + 0xB0, c.x);
    f.set_f32(kFighter + 0xB4, c.y);
    const bool left = c.which != 0;
    const f64 dx = ppc::fsubs(left ? -20.0f : 12.0f, c.x), dy = ppc::fsubs(left ? 4.0f : -1.0f, c.y);
    const f64 expected = guest_sqrtf(ppc::fmadds(dx, dx, ppc::fmuls(dy, dy)));
    // The second half of f1 gets a marker of 99. The result is a scalar and must leave that half
    // alone, both for a real distance and for -1.
    f.cpu().regs.fpr[1] = {7.0, 99.0};
    f.clear_calls();
    const u32 entry_r1 = r1();
    run(kEndDistance, {kFighter, c.which});
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, expected) << c.name;
    EXPECT_EQ(f.cpu().regs.fpr[1].ps1, 99.0) << c.name;
    EXPECT_EQ(f.calls_to(kIslandOfLine).at(0).sp, entry_r1 - 32);
  }
  // Airborne or without an island the answer is -1, which no real distance can equal, so a caller
  // can tell it from standing exactly on an end.
  for (const bool airborne : {true, false}) {
    f.set_u32(kFighter + 0xE0, airborne ? 1 : 0);
    line_islands[0x31] = airborne ? kIsland : 0;
    f.cpu().regs.fpr[1] = {7.0, 99.0};
    run(kEndDistance, {kFighter, 0});
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, -1.0) << airborne;
    EXPECT_EQ(f.cpu().regs.fpr[1].ps1, 99.0) << airborne;
  }
}

// ---- island hazard -----------------------------------------------------------

struct CpuSitHazard : CpuSitQueries {
  u32 hazard = 0, joint = 0;
  f32 level = 20.0f, change = 0.125f;
  CpuSitHazard() {
    plant_sites(f, kUnsafe, {kLiveCapsule, 0x800A5944, kIslandOfLine, kLevelTest, kHazardWord, kJointFlags}, 2);
    plant_sites(f, kLevelTest, {kLevelHeight});
    on(kLiveCapsule, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = live.count(cpu.regs.gpr[3]) ? live[cpu.regs.gpr[3]] : 0; });
    on(kHazardWord, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = hazard; });
    on(kJointFlags, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = joint; });
    // The callee returns two numbers through pointers, the level through r3 and its change per
    // frame through r4, so the port has to offer two separate slots in its frame.
    on(kLevelHeight, [this](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[3], std::bit_cast<u32>(level));
      rt::write32(cpu, cpu.regs.gpr[4], std::bit_cast<u32>(change));
    });
    f.set_u32(kHeads + 0x24, 0);
    f.set_u32(kStageId, 2);
  }
  // Answers of the live-capsule stub by item object, not by item record. Objects that are not
  // listed count as not live.
  std::map<u32, u32> live;
  // Builds the linked list of items under the head word, for one or two entries. A third would
  // reuse the second object and link it to itself, which leaves the scan without an end, and an
  // empty list leaves the old head in place.
  void items(std::vector<std::pair<u32, u32>> list) {  // (item, kind)
    u32 prev = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      const u32 g = i == 0 ? kItemGObj : kItemGObj2, item = list[i].first;
      f.set_u32(g + 0x2C, item);
      f.set_u32(g + 0x08, 0);
      f.set_u32(item + 0x10, list[i].second);
      if (prev) f.set_u32(prev + 0x08, g);
      else f.set_u32(kHeads + 0x24, g);
      prev = g;
    }
  }
};

TEST_F(CpuSitHazard, ItemsWithLiveCapsulesOnTheIsland) {
  f.set_u32(kItem + 0x4C4, 0x41);
  f.set_u32(kItem2 + 0x4C4, 0x42);
  line_islands[0x41] = kIsland;
  line_islands[0x42] = kOtherIsland;
  struct Case {
    const char* name;
    u32 kind1, live1, kind2, live2;
    u32 expected;
    std::vector<u32> asked;
  };
  // The scan asks for a live capsule first, then checks the kind, and looks up the island only
  // when both hold. Kind 7 is live in one row yet causes no lookup. The live answer counts as a
  // whole word, so 0x100 is a yes, and a hit on the first item leaves the second unasked.
  const Case cases[] = {
      {"kind 6 live on it", 6, 1, 7, 0, 1, {kLiveCapsule, kIslandOfLine}},
      {"kind 14, live word 0x100", 14, 0x100, 7, 0, 1, {kLiveCapsule, kIslandOfLine}},
      {"kind 6 not live", 6, 0, 7, 0, 0, {kLiveCapsule, kLiveCapsule}},
      {"kind 7 live", 7, 1, 7, 0, 0, {kLiveCapsule, kLiveCapsule}},
      {"kind 15 live on another island", 7, 0, 15, 1, 0, {kLiveCapsule, kLiveCapsule, kIslandOfLine}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    items({{kItem, c.kind1}, {kItem2, c.kind2}});
    live = {{kItemGObj, c.live1}, {kItemGObj2, c.live2}};
    const u32 entry_r1 = r1();
    EXPECT_EQ(run(kUnsafe, {kIsland}), c.expected) << c.name;
    EXPECT_EQ(targets(), c.asked) << c.name;
    const auto capsule_calls = f.calls_to(kLiveCapsule);
    EXPECT_EQ(capsule_calls.at(0).arg(3), kItemGObj);
    EXPECT_EQ(capsule_calls.at(0).sp, entry_r1 - 56);
    if (capsule_calls.size() > 1) {
      EXPECT_EQ(capsule_calls[1].arg(3), kItemGObj2);
    }
  }
  // The second item on the island.
  items({{kItem2, 6}, {kItem, 6}});
  f.set_u32(kItemGObj + 0x2C, kItem2);
  f.set_u32(kItemGObj2 + 0x2C, kItem);
  live = {{kItemGObj, 1}, {kItemGObj2, 1}};
  EXPECT_EQ(run(kUnsafe, {kIsland}), 1u);
  // No island: no scan at all.
  f.clear_calls();
  // Both items are still live and listed here, so the 0 and the empty call log come from the check
  // on the island pointer.
  EXPECT_EQ(run(kUnsafe, {0}), 0u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(CpuSitHazard, StageHazards) {
  struct Case {
    const char* name;
    u32 stage;
    f32 left_y, right_y;
    u32 hazard, joint;
    u32 expected;
    u32 hazard_reads, level_reads;
  };
  // On stage 8 an end is in danger below 20 + 90 * 0.125 = 31.25, so 31 is and 31.25 is not. The
  // right end is tested first, and a hit there saves the second read. On stage 20 a height of 5 or
  // less leads to a read of the hazard word, so an end above 5 costs no read, and two low ends
  // without a hazard cost two.
  const Case cases[] = {
      {"stage 8, the right end under the level", 8, 100.0f, 19.0f, 0, 0, 1, 0, 1},
      {"stage 8, the left end reached in 90 frames", 8, 31.0f, 100.0f, 0, 0, 1, 0, 2},
      {"stage 8, both above", 8, 31.25f, 100.0f, 0, 0, 0, 0, 2},
      {"stage 20, the right end on 5", 20, 100.0f, 5.0f, 1, 0, 1, 1, 0},
      {"stage 20, both above 5", 20, above(5.0f), 6.0f, 1, 0, 0, 0, 0},
      {"stage 20, the left end low", 20, -3.0f, 6.0f, 0x80, 0, 1, 1, 0},
      {"stage 20, both low, no hazard", 20, 1.0f, 2.0f, 0, 0, 0, 2, 0},
      {"stage 20, right low, left high, no hazard", 20, 9.0f, 2.0f, 0, 0, 0, 1, 0},
      {"stage 10, joint flags", 10, 0.0f, 0.0f, 1, 1, 1, 0, 0},
      {"stage 10, no joint flags", 10, 0.0f, 0.0f, 1, 0, 0, 0, 0},
      {"another stage", 9, 0.0f, 0.0f, 1, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kStageId, c.stage);
    f.set_f32(kIsland + 0x0C, c.left_y);
    f.set_f32(kIsland + 0x18, c.right_y);
    hazard = c.hazard;
    joint = c.joint;
    EXPECT_EQ(run(kUnsafe, {kIsland}), c.expected) << c.name;
    EXPECT_EQ(f.calls_to(kHazardWord).size(), c.hazard_reads) << c.name;
    EXPECT_EQ(f.calls_to(kLevelHeight).size(), c.level_reads) << c.name;
    // Stage 10 is settled by the joint flags of the island alone. The hazard word is 1 in both of
    // its rows and is not read.
    if (c.stage == 10) {
      EXPECT_EQ(f.calls_to(kJointFlags).at(0).arg(3), kIsland);
    }
  }
}

TEST_F(CpuSitHazard, LevelNowOrInNFrames) {
  const f32 l = 20.3f, ch = 0.1f;
  // The change times 90 is added to the level with a single rounding. The two rows around this
  // value fail if the product is rounded before the sum and that shifts the result.
  const f32 fused = f32(ppc::fmadds(ch, 90.0, l));
  struct Case {
    const char* name;
    u32 stage;
    u32 n;
    f32 level, change, y;
    u32 expected;
  };
  // A height counts if it is under the level now or under the level after n frames. With the level
  // at 20 falling by 0.5, 19 is under it now although the later level is -25. The count is signed:
  // -3 frames at -1 each give 23, so 22 is under it and 23 is not.
  const Case cases[] = {
      {"not stage 8", 3, 90, l, ch, -100.0f, 0},
      {"under the level", 8, 90, l, ch, below(l), 1},
      {"on the level, under it in 90 frames", 8, 90, l, ch, l, 1},
      {"on the fused sum", 8, 90, l, ch, fused, 0},
      {"just under the fused sum", 8, 90, l, ch, below(fused), 1},
      {"a falling level", 8, 90, 20.0f, -0.5f, 20.0f, 0},
      {"a falling level, under it now", 8, 90, 20.0f, -0.5f, 19.0f, 1},
      {"a negative count", 8, u32(-3), 20.0f, -1.0f, 22.0f, 1},
      {"a negative count, above", 8, u32(-3), 20.0f, -1.0f, 23.0f, 0},
      {"zero frames", 8, 0, 20.0f, 5.0f, 20.0f, 0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kStageId, c.stage);
    level = c.level;
    change = c.change;
    set_fpr(1, c.y);
    const u32 entry_r1 = r1();
    EXPECT_EQ(run(kLevelTest, {c.n}), c.expected) << c.name;
    const auto reads = f.calls_to(kLevelHeight);
    ASSERT_EQ(reads.size(), c.stage == 8 ? 1u : 0u) << c.name;
    if (reads.empty()) continue;
    // The two result slots lie next to each other in the 56-byte frame, the level above the
    // change. Swapping them would exchange the two numbers.
    EXPECT_EQ(reads[0].arg(3), entry_r1 - 56 + 16);
    EXPECT_EQ(reads[0].arg(4), entry_r1 - 56 + 12);
  }
}

// ---- target tests and the pacing gate -----------------------------------------

TEST_F(CpuSitQueries, TargetPointAhead) {
  struct Case {
    f32 facing, x, target_x;
    u32 expected;
  };
  // The test is facing times (target x - x) >= 0, so a target at the fighter's own x is ahead for
  // either facing and a zero facing accepts both sides. In the row with 1e-30 the product of
  // -1e-60 underflows to -0 in single and passes; in double it would still be negative. A NaN
  // fails.
  const Case cases[] = {
      {1.0f, 5.0f, 5.0f, 1},      {-1.0f, 5.0f, 5.0f, 1},   {1.0f, 5.0f, 4.0f, 0},   {-1.0f, 5.0f, 4.0f, 1},
      {0.0f, 5.0f, -1e30f, 1},    {1.0f, 5.0f, kNan, 0},    {kNan, 5.0f, 6.0f, 0},   {-1e-30f, 0.0f, 1e-30f, 1},
      {-1.0f, 5.0f, 6.0f, 0},
  };
  for (const Case& c : cases) {
    f.set_f32(kFighter + 0x2C, c.facing);
    f.set_f32(kFighter + 0xB0, c.x);
    f.set_f32(kFighter + 0x1ADC, c.target_x);
    EXPECT_EQ(run(kPointAhead, {kFighter}), c.expected) << c.facing << " " << c.target_x;
  }
}

TEST_F(CpuSitQueries, TargetFighterAhead) {
  struct Case {
    f32 facing, x, other_x;
    u32 expected;
  };
  // The last row: a NaN facing inside the dead zone, and a NaN x.
  const Case cases[] = {
      {1.0f, 5.0f, 4.5f, 1},           {1.0f, 5.0f, 4.0f, 0},         {1.0f, 5.0f, below(6.0f), 1},
      {-1.0f, 5.0f, 6.0f, 0},          {-1.0f, 5.0f, 3.0f, 1},        {1.0f, 5.0f, 7.0f, 1},
      {0.0f, 5.0f, -10.0f, 1},         {kNan, 5.0f, -10.0f, 0},       {1.0f, 1e8f, 1e8f + 8.0f, 1},
      {kNan, 5.0f, 5.5f, 1},           {1.0f, 5.0f, kNan, 0},
  };
  f.set_u32(kFighter + 0x1ACC, kTarget);
  for (const Case& c : cases) {
    f.set_f32(kFighter + 0x2C, c.facing);
    f.set_f32(kFighter + 0xB0, c.x);
    f.set_f32(kTarget + 0xB0, c.other_x);
    EXPECT_EQ(run(kFighterAhead, {kFighter}), c.expected) << c.facing << " " << c.other_x;
  }
  // Without a target fighter the answer is 1 before the facing is looked at, which the NaN facing
  // confirms.
  f.set_u32(kFighter + 0x1ACC, 0);
  f.set_f32(kFighter + 0x2C, kNan);
  EXPECT_EQ(run(kFighterAhead, {kFighter}), 1u);
}

TEST_F(CpuSitQueries, TargetInReachFlag) {
  plant_sites(f, kInReach, {kSqrtf});
  f64 root = 0.0;
  on(kSqrtf, [&](rt::Cpu& cpu) { cpu.regs.fpr[1] = {root, root}; });
  f.set_u32(kCommonData, kReachBlock);
  f.set_u32(kReachBlock + 0x20, kReachArray);
  f.set_u32(kFighter + 0x4, 5);
  // The reach is indexed by the fighter's kind word, here 5. The entry before it holds 1000, so an
  // index that is one too low would accept the far rows as well.
  f.set_f32(kReachArray + 4 * 5, 4.5f);
  f.set_f32(kReachArray + 4 * 4, 1000.0f);
  f.set_f32(kFighter + 0xB0, 10.1f);
  f.set_f32(kFighter + 0xB4, -2.3f);
  f.set_f32(kTarget + 0xB0, 3.7f);
  f.set_f32(kTarget + 0xB4, 1.9f);
  struct Case {
    const char* name;
    u32 target, airborne;
    f64 root;
    u8 before, after;
  };
  // Twice 4.5 is 9, and the distance has to be less than that, so 9 itself clears the flag. Only
  // bit 0x02 may change: 0xFD becomes 0xFF and back. Any nonzero airborne word clears the flag
  // here, whereas the island queries react to 1 alone.
  const Case cases[] = {
      {"within twice the reach", kTarget, 0, 8.999, 0xFD, 0xFF},
      {"on twice the reach", kTarget, 0, 9.0, 0xFF, 0xFD},
      {"no target", 0, 0, 0.0, 0x02, 0x00},
      {"airborne, close", kTarget, 1, 0.0, 0x02, 0x00},
      {"airborne word 2 counts too", kTarget, 2, 0.0, 0xFF, 0xFD},
      {"NaN distance", kTarget, 0, std::nan(""), 0x02, 0x00},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    root = c.root;
    f.set_u32(kFighter + 0x1ACC, c.target);
    f.set_u32(kFighter + 0xE0, c.airborne);
    f.set_u8(kFighter + 0x1B80, c.before);
    // Marked bytes on both sides of the flag byte reveal a store wider than one byte.
    f.set_u8(kFighter + 0x1B7F, 0x5A);
    f.set_u8(kFighter + 0x1B81, 0xA5);
    const u32 entry_r1 = r1();
    run(kInReach, {kFighter});
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x1B80), c.after) << c.name;
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x1B7F), 0x5A);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x1B81), 0xA5);
    const auto roots = f.calls_to(kSqrtf);
    ASSERT_EQ(roots.size(), c.target && c.airborne == 0 ? 1u : 0u) << c.name;
    if (roots.empty()) continue;
    const f64 dx = ppc::fsubs(10.1f, 3.7f), dy = ppc::fsubs(-2.3f, 1.9f);
    // The routine hands over the squared distance from a fused multiply-add of single differences.
    // The stub's root has no relation to it, so the argument and the compare are checked
    // independently.
    EXPECT_EQ(roots[0].farg(1), ppc::fmadds(dx, dx, ppc::fmuls(dy, dy)));
    EXPECT_EQ(roots[0].sp, entry_r1 - 32);
  }
  // The fighter as its own target: sqrtf is asked for +0.0.
  f.clear_calls();
  f.set_u32(kFighter + 0x1ACC, kFighter);
  f.set_u32(kFighter + 0xE0, 0);
  f.set_f32(kFighter + 0xB0, -5.5f);
  run(kInReach, {kFighter});
  const auto roots = f.calls_to(kSqrtf);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0].farg(1), 0.0);
  EXPECT_FALSE(std::signbit(roots[0].farg(1)));
}

TEST_F(CpuSitQueries, PickUpTest) {
  // The island lookup is planted twice, once for the fighter's line and once for the item's, in
  // the order in which they are called.
  plant_sites(f, kPickup, {kGrabbable, kIslandOfLine, kIslandOfLine, kPickupTest});
  u32 grabbable = 1, can_pick = 1;
  on(kGrabbable, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = grabbable; });
  on(kPickupTest, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = can_pick; });
  f.set_u32(kItem + 0x4, kItemGObj);
  f.set_u32(kFighter + 0x83C, 0x61);
  f.set_u32(kItem + 0x4C4, 0x62);
  struct Case {
    const char* name;
    u32 item;
    u8 flags;
    u32 grabbable, airborne, held, item_airborne, fighter_island, item_island, can_pick;
    u32 expected;
    bool dropped;
    std::vector<u32> asked;
  };
  const std::vector<u32> all{kGrabbable, kIslandOfLine, kIslandOfLine, kPickupTest};
  // The rows follow the order of the checks. The row without the enable bit also has an item that
  // is not grabbable, and the item is kept, so the bit comes first. Only a failed grabbable check
  // drops the item; being airborne, holding something or standing on another island gives 0 but
  // leaves the item in place for a later try.
  const Case cases[] = {
      {"can pick", kItem, 0x01, 1, 0, 0, 0, kIsland, kIsland, 1, 1, false, all},
      {"the test answers 0x100", kItem, 0xFF, 1, 0, 0, 0, kIsland, kIsland, 0x100, 1, false, all},
      {"the test refuses", kItem, 0x01, 1, 0, 0, 0, kIsland, kIsland, 0, 0, false, all},
      {"no item", 0, 0x01, 1, 0, 0, 0, kIsland, kIsland, 1, 0, false, {}},
      {"not enabled", kItem, 0xFE, 0, 0, 0, 0, kIsland, kIsland, 1, 0, false, {}},
      {"no longer grabbable", kItem, 0x01, 0, 0, 0, 0, kIsland, kIsland, 1, 0, true, {kGrabbable}},
      {"airborne", kItem, 0x01, 1, 1, 0, 0, kIsland, kIsland, 1, 0, false, {kGrabbable}},
      {"airborne word 2", kItem, 0x01, 1, 2, 0, 0, kIsland, kIsland, 1, 1, false, all},
      {"holding an item", kItem, 0x01, 1, 0, 0x80000000, 0, kIsland, kIsland, 1, 0, false, {kGrabbable}},
      {"the item airborne", kItem, 0x01, 1, 0, 0, 1, kIsland, kIsland, 1, 0, false, {kGrabbable}},
      {"no island", kItem, 0x01, 1, 0, 0, 0, 0, 0, 1, 0, false, {kGrabbable, kIslandOfLine}},
      {"another island", kItem, 0x01, 1, 0, 0, 0, kIsland, kOtherIsland, 1, 0, false,
       {kGrabbable, kIslandOfLine, kIslandOfLine}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kFighter + 0x1AD4, c.item);
    f.set_u8(kFighter + 0x1B81, c.flags);
    grabbable = c.grabbable;
    can_pick = c.can_pick;
    f.set_u32(kFighter + 0xE0, c.airborne);
    f.set_u32(kFighter + 0x1974, c.held);
    f.set_u32(kItem + 0xC0, c.item_airborne);
    line_islands[0x61] = c.fighter_island;
    line_islands[0x62] = c.item_island;
    const u32 entry_r1 = r1();
    // The run both records stores and leaves the answer in r3, so one call serves both
    // expectations.
    const std::vector<u32> stores = fighter_stores(kPickup, {kFighter});
    EXPECT_EQ(f.cpu().regs.gpr[3], c.expected) << c.name;
    EXPECT_EQ(targets(), c.asked) << c.name;
    EXPECT_EQ(stores, c.dropped ? std::vector<u32>{0x1AD4} : std::vector<u32>{}) << c.name;
    EXPECT_EQ(word(kFighter + 0x1AD4), c.dropped ? 0u : c.item) << c.name;
    if (!c.asked.empty()) {
      EXPECT_EQ(f.calls_to(kGrabbable).at(0).arg(3), kItemGObj);
      EXPECT_EQ(f.calls_to(kGrabbable).at(0).sp, entry_r1 - 32);
    }
    const auto islands = f.calls_to(kIslandOfLine);
    if (islands.size() == 2) {
      EXPECT_EQ(islands[0].arg(3), 0x61u);
      EXPECT_EQ(islands[1].arg(3), 0x62u);
    }
    if (const auto picks = f.calls_to(kPickupTest); !picks.empty()) {
      // The callee gets the two objects, read from the first word of the fighter's record and from
      // offset 4 of the item's, and not the records themselves.
      EXPECT_EQ(picks[0].arg(3), kGObj);
      EXPECT_EQ(picks[0].arg(4), kItemGObj);
    }
  }
}

TEST_F(CpuSitQueries, LevelPacedGate) {
  struct Case {
    u32 level;
    i32 frame;
    u32 expected;
  };
  // The counter's remainder by 120 has to exceed a bound that falls with the level: 100 at level
  // 2, 10 at level 8. 221 leaves 101 and passes at level 2. The remainder is signed, so -19 stays
  // -19 and fails, where a wrapped 101 would pass. 0x7FFFFFFF leaves 7, below the bound of level
  // 8. Level 9 passes at any counter listed, and levels 0, 1, 10 and 0xFFFFFFFF fail even at 119.
  const Case cases[] = {
      {2, 101, 1},  {2, 100, 0},  {2, 221, 1},    {2, 119, 1},  {2, 120, 0},  {3, 81, 1},   {3, 80, 0},
      {4, 61, 1},   {4, 60, 0},   {5, 41, 1},     {5, 40, 0},   {6, 31, 1},   {6, 30, 0},   {7, 21, 1},
      {7, 20, 0},   {8, 11, 1},   {8, 10, 0},     {9, 0, 1},    {9, -1, 1},   {8, -119, 0}, {2, -19, 0},
      {0, 119, 0},  {1, 119, 0},  {10, 119, 0},   {0xFFFFFFFF, 119, 0},       {8, 0x7FFFFFFF, 0},
      {2, i32(0x80000000), 0},    {9, i32(0x80000000), 1},
  };
  f.set_u8(kFighter + 0x1B81, 0x02);
  for (const Case& c : cases) {
    f.set_u32(kFighter + 0x1A98, c.level);
    f.set_u32(kFighter + 0x1B04, u32(c.frame));
    EXPECT_EQ(run(kPaced, {kFighter}), c.expected) << c.level << " " << c.frame;
  }
  // All bits but 0x02 are set and the level is 9, so nothing except the missing bit can give 0.
  f.set_u8(kFighter + 0x1B81, 0xFD);
  f.set_u32(kFighter + 0x1A98, 9);
  EXPECT_EQ(run(kPaced, {kFighter}), 0u);
}

// ---- airborne approach tests ---------------------------------------------------

struct CpuSitAirborne : CpuSitQueries {
  u32 floor = 0, floor_line = 0x71;
  // Taken inside the floor probe's stub, because both values are in the caller's frame and are
  // gone or overwritten once the routine returns.
  u32 line_seen = 0, stack_word = 0;
  std::map<u32, u32> claims;  // stage test -> line id it claims
  CpuSitAirborne() {
    plant_sites(f, kAirApproach, {kAtan2, kCheckFloor, kTremlow, kBramwick, kPelvorn, kDrennic});
    // Reads the line slot before writing it, so the test sees the value the port put there. As
    // with a real probe, the slot is written only when a floor is found; otherwise the port's own
    // start value stays.
    on(kCheckFloor, [this](rt::Cpu& cpu) {
      line_seen = rt::read32(cpu, cpu.regs.gpr[4]);
      stack_word = rt::read32(cpu, cpu.regs.gpr[1] + 8);
      if (floor) rt::write32(cpu, cpu.regs.gpr[4], floor_line);
      cpu.regs.gpr[3] = floor;
    });
    for (const u32 s : {kTremlow, kBramwick, kPelvorn, kDrennic})
      on(s, [this, s](rt::Cpu& cpu) {
        // The argument and the answer share r3. The right side is worked out first, so the compare
        // still sees the line id that was passed in.
        cpu.regs.gpr[3] = claims.count(s) && claims[s] == cpu.regs.gpr[3] ? 1 : 0;
      });
    f.set_u32(kFighter + 0x4, 2);
    f.set_u32(kFighter + 0xE0, 1);
    f.set_f32(kFighter + 0x2C, 1.0f);
    f.set_f32(kFighter + 0x38, 1.0f);
    f.set_f32(kFighter + 0xB0, 0.0f);
    f.set_f32(kFighter + 0xB4, 0.0f);
    f.set_f32(kFighter + 0xCC, -1.0f);
    f.set_f32(kFighter + 0x1ADC, 3.0f);
    f.set_f32(kFighter + 0x1AE0, 10.0f);
    f.set_f32(kFighter + 0x6F4, 1.25f);
    f.set_f32(kFighter + 0x6F8, 7.5f);
    f.set_f32(kFighter + 0x70C, 0.5f);
    f.set_f32(kFighter + 0x710, 9.0f);
    f.set_f32(kFighter + 0x79C, 0.3f);
    f.set_f32(kFighter + 0x7A0, 0.99999994f);
    f.set_f32(kFighter + 0x1FF0, 2.0f);
  }
};

TEST_F(CpuSitAirborne, ApproachExits) {
  // About -1.309. The bound is given by its bits so that the rows on it and one single below it
  // are exact.
  const f32 steep = std::bit_cast<f32>(0xBFA78D36u);
  // The default row passes: the target at 12 is above the starting height of 10 and no floor is
  // found. A row names only what differs from this, and asks_angle marks the exits that come
  // before the angle is computed.
  struct Case {
    const char* name = "";
    u8 flags = 0;
    u32 airborne = 1, state = 0, kind = 2;
    f32 vy = -1.0f, scale = 1.0f;
    i32 frame = 0;
    f64 angle = 0.0;
    f32 facing = 1.0f;
    u32 contact = 0;
    f32 target_y = 12.0f;
    u32 expected = 1;
    bool asks_angle = true;
  };
  // With bit 0x02 set only a vertical speed under 0.1 counts, even on the ground. A kind 14 above
  // scale 1 has to wait until its signed counter reaches 900. In the rows with a target height of
  // 10 the last height test fails, since 10 is not above 10, so a 1 there can come only from a
  // contact bit that belongs to the side faced. Zero facing uses the left group.
  const Case cases[] = {
      {.name = "rise check only, grounded, slow", .flags = 0x02, .airborne = 0, .vy = below(0.1f), .asks_angle = false},
      {.name = "rise check only, on 0.1", .flags = 0x02, .vy = 0.1f, .expected = 0, .asks_angle = false},
      {.name = "rise check only, rising", .flags = 0xFF, .vy = 5.0f, .expected = 0, .asks_angle = false},
      {.name = "grounded", .airborne = 0, .expected = 0, .asks_angle = false},
      {.name = "airborne word 2", .airborne = 2, .expected = 0, .asks_angle = false},
      {.name = "rising", .vy = 1e-30f, .expected = 0, .asks_angle = false},
      {.name = "vertical speed 0 goes on", .vy = 0.0f},
      {.name = "state 244", .state = 244, .expected = 0, .asks_angle = false},
      {.name = "state 243", .state = 243},
      {.name = "big kind 14 early", .kind = 14, .scale = 1.01f, .frame = 899, .expected = 0, .asks_angle = false},
      {.name = "big kind 14 at 900", .kind = 14, .scale = 1.01f, .frame = 900},
      {.name = "big kind 14, a negative count", .kind = 14, .scale = 2.0f, .frame = i32(0x80000000), .expected = 0,
       .asks_angle = false},
      {.name = "kind 14 at scale 1", .kind = 14, .scale = 1.0f, .frame = 0},
      {.name = "big kind 13 early", .kind = 13, .scale = 2.0f, .frame = 0},
      {.name = "steeply below", .angle = f64(below(steep)), .expected = 0},
      {.name = "on the steep bound", .angle = f64(steep)},
      {.name = "a NaN angle", .angle = std::nan("")},
      {.name = "facing +x, a wall bit of its side", .contact = 0x20},
      {.name = "facing +x, a bit of the other side", .contact = 0x40, .target_y = 10.0f, .expected = 0},
      {.name = "facing zero, a bit of the left group", .facing = 0.0f, .contact = 0x800, .target_y = 10.0f},
      {.name = "facing left, a bit of the right group", .facing = -1.0f, .contact = 0x01, .target_y = 10.0f,
       .expected = 0},
      {.name = "a bit above both groups", .contact = 0x1000, .target_y = 10.0f, .expected = 0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    floor = 0;
    f.set_u8(kFighter + 0x1B82, c.flags);
    f.set_u32(kFighter + 0xE0, c.airborne);
    f.set_u32(kFighter + 0x10, c.state);
    f.set_u32(kFighter + 0x4, c.kind);
    f.set_f32(kFighter + 0xCC, c.vy);
    f.set_f32(kFighter + 0x38, c.scale);
    f.set_u32(kFighter + 0x1B04, u32(c.frame));
    f.set_f32(kFighter + 0x2C, c.facing);
    f.set_u32(kFighter + 0x824, c.contact);
    f.set_f32(kFighter + 0x1AE0, c.target_y);
    angle = c.angle;
    EXPECT_EQ(run(kAirApproach, {kFighter}), c.expected) << c.name;
    EXPECT_EQ(f.calls_to(kAtan2).size(), c.asks_angle ? 1u : 0u) << c.name;
  }
}

TEST_F(CpuSitAirborne, ApproachMovementProbe) {
  struct Case {
    const char* name;
    u32 floor;
    u32 claimed_by;
    f32 target_y;
    u32 expected;
    u32 stage_tests;
  };
  // y0 = 9 + 0.99999994 = 10.0 in single.
  const Case cases[] = {
      {"no floor, started below", 0, 0, above(10.0f), 1, 0},
      {"no floor, started on the target height", 0, 0, 10.0f, 0, 0},
      {"a floor", 0x80, 0, 100.0f, 0, 4},
      {"a floor on a stage line", 1, kPelvorn, 100.0f, 1, 3},
      {"a floor on the last stage's line", 1, kDrennic, 100.0f, 1, 4},
      {"a floor on a stage line, above the target", 1, kTremlow, 10.0f, 0, 1},
  };
  f.set_f32(kFighter + 0xB0, 2.0f);
  f.set_f32(kFighter + 0xB4, 3.0f);
  for (const Case& c : cases) {
    f.clear_calls();
    floor = c.floor;
    claims.clear();
    if (c.claimed_by) claims[c.claimed_by] = floor_line;
    f.set_f32(kFighter + 0x1AE0, c.target_y);
    angle = 0.25;
    const u32 entry_r1 = r1();
    // Fills the word that will be at sp + 8 during the call with a marker. Reading 0 there later
    // proves that the port stored the stack argument itself and did not find a zero left in
    // memory.
    f.set_u32(entry_r1 - 88 + 8, 0xDEADBEEF);
    EXPECT_EQ(run(kAirApproach, {kFighter}), c.expected) << c.name;
    const testing::StubCall a = f.calls_to(kAtan2).at(0);
    EXPECT_EQ(a.farg(1), ppc::fsubs(c.target_y, 3.0f));
    EXPECT_EQ(a.farg(2), 1.0);
    const testing::StubCall probe = f.calls_to(kCheckFloor).at(0);
    const u32 sp = entry_r1 - 88;
    EXPECT_EQ(probe.sp, sp);
    // Three result slots, the slot for the contact normal or similar output and the constants are
    // told apart by position, so each pointer has its own offset in the 88-byte frame, and the
    // three words of all ones are followed by a zero.
    const u32 expected_args[] = {sp + 44, sp + 16, sp + 12, sp + 32, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0};
    for (u32 n = 0; n < 8; ++n) EXPECT_EQ(probe.arg(n + 3), expected_args[n]) << c.name << " r" << n + 3;
    // The swept line runs from the earlier position to the present one, each shifted by the same
    // offset. x goes from 0.5 + 0.3 to 1.25 + 0.3, and the sums are rounded to single before they
    // are passed.
    EXPECT_EQ(probe.farg(1), ppc::fadds(0.5f, 0.3f));
    EXPECT_EQ(probe.farg(2), 10.0);
    EXPECT_EQ(probe.farg(3), ppc::fadds(1.25f, 0.3f));
    EXPECT_EQ(probe.farg(4), ppc::fadds(7.5f, 0.99999994f));
    EXPECT_EQ(probe.farg(5), 0.0);
    EXPECT_EQ(line_seen, 0xFFFFFFFFu);
    EXPECT_EQ(stack_word, 0u);
    std::vector<u32> asked;
    for (const auto& call : f.calls())
      if (call.target != kAtan2 && call.target != kCheckFloor) {
        asked.push_back(call.target);
        EXPECT_EQ(call.arg(3), floor_line);
      }
    // The claims have no influence on this order, so a shorter expected list is always a beginning
    // of it.
    const std::vector<u32> order{kTremlow, kBramwick, kPelvorn, kDrennic};
    EXPECT_EQ(asked, std::vector<u32>(order.begin(), order.begin() + c.stage_tests)) << c.name;
  }
}

TEST_F(CpuSitAirborne, ClimbTest) {
  struct Case {
    const char* name;
    u8 flags;
    u32 airborne, kind, contact;
    f32 vy, target_y;
    u32 expected;
  };
  // body top = 2.0 + (7.5 + 0.99999994) = 10.5 in single.
  const Case cases[] = {
      {"no climb check", 0x04, 1, 2, 0x800, -1.0f, 100.0f, 0},
      {"the other flag bits", 0xFB, 1, 2, 0x800, -1.0f, 100.0f, 1},
      {"grounded", 0, 0, 2, 0x800, -1.0f, 100.0f, 0},
      {"airborne word 2", 0, 2, 2, 0x800, -1.0f, 100.0f, 0},
      {"rising", 0, 1, 2, 0x800, 1e-30f, 100.0f, 0},
      {"a low contact bit", 0, 1, 2, 0x001, 0.0f, -100.0f, 1},
      {"a high contact bit", 0, 1, 2, 0x800, 0.0f, -100.0f, 1},
      {"a bit above the twelve", 0, 1, 2, 0x1000, 0.0f, -100.0f, 0},
      {"kind 17 falling", 0, 1, 17, 0, -0.5f, -100.0f, 1},
      {"kind 17 still", 0, 1, 17, 0, 0.0f, 100.0f, 0},
      {"target above the body", 0, 1, 2, 0, 0.0f, above(10.5f), 1},
      {"target on the body top", 0, 1, 2, 0, 0.0f, 10.5f, 0},
      {"NaN target", 0, 1, 2, 0, 0.0f, kNan, 0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(kFighter + 0x1B82, c.flags);
    f.set_u32(kFighter + 0xE0, c.airborne);
    f.set_u32(kFighter + 0x4, c.kind);
    f.set_u32(kFighter + 0x824, c.contact);
    f.set_f32(kFighter + 0xCC, c.vy);
    f.set_f32(kFighter + 0x1AE0, c.target_y);
    // The comma sets r3 before the address is passed on, and keeps the write log of the call,
    // which run would discard. The log has to be empty, stack included: this routine makes no
    // frame.
    const mem::WriteLog log = f.call((f.cpu().regs.gpr[3] = kFighter, kClimb));
    EXPECT_EQ(f.cpu().regs.gpr[3], c.expected) << c.name;
    EXPECT_TRUE(log.empty()) << c.name;
    EXPECT_TRUE(f.calls().empty()) << c.name;
  }
}

// ---- classifiers ---------------------------------------------------------------

TEST_F(CpuSitQueries, Classifiers) {
  struct Case {
    u32 function, value, expected;
  };
  // Each range is probed just inside and just outside its ends. Values with the top bit added,
  // such as 0x800000B7 for 183, must not match, which rules out a compare on the low bits. For
  // 0x800A5A28 the kinds 32, 38 and 64 equal 0, 6 and 0 modulo 32, so a bit table read without a
  // range check would accept them.
  const Case cases[] = {
      // action states
      {0x800A3134, 182, 0}, {0x800A3134, 183, 1}, {0x800A3134, 184, 2}, {0x800A3134, 185, 0},
      {0x800A3134, 190, 0}, {0x800A3134, 191, 1}, {0x800A3134, 192, 2}, {0x800A3134, 193, 0},
      {0x800A3134, 0x800000B7, 0},
      {0x800A3200, 251, 0}, {0x800A3200, 252, 1}, {0x800A3200, 253, 2}, {0x800A3200, 254, 0},
      {0x800A3200, 0x800000FC, 0},
      {0x800A5A90, 119, 0}, {0x800A5A90, 120, 1}, {0x800A5A90, 139, 1}, {0x800A5A90, 140, 0},
      {0x800A5A90, 147, 0}, {0x800A5A90, 148, 1}, {0x800A5A90, 173, 1}, {0x800A5A90, 174, 0},
      {0x800A5A90, 0xFFFFFFFF, 0}, {0x800A5A90, 0x80000080, 0}, {0x800A5A90, 0x7FFFFFFF, 0},
      // item kinds
      {0x800A5908, 7, 0}, {0x800A5908, 8, 1}, {0x800A5908, 9, 1}, {0x800A5908, 10, 0},
      {0x800A5908, 17, 0}, {0x800A5908, 18, 1}, {0x800A5908, 19, 0}, {0x800A5908, 0x80000008, 0},
      {0x800A5944, 5, 0}, {0x800A5944, 6, 1}, {0x800A5944, 7, 0}, {0x800A5944, 13, 0},
      {0x800A5944, 14, 1}, {0x800A5944, 15, 1}, {0x800A5944, 16, 0}, {0x800A5944, 0x80000006, 0},
      {0x800A5980, 42, 0}, {0x800A5980, 43, 1}, {0x800A5980, 46, 1}, {0x800A5980, 47, 0},
      {0x800A5980, 210, 0}, {0x800A5980, 211, 1}, {0x800A5980, 212, 1}, {0x800A5980, 213, 1},
      {0x800A5980, 214, 0}, {0x800A5980, 216, 0}, {0x800A5980, 217, 1}, {0x800A5980, 218, 0},
      {0x800A5980, 0xFFFFFFFF, 0}, {0x800A5980, 0x8000002B, 0},
      {0x800A59E4, 24, 1}, {0x800A59E4, 22, 1}, {0x800A59E4, 23, 1}, {0x800A59E4, 11, 1},
      {0x800A59E4, 12, 1}, {0x800A59E4, 13, 1}, {0x800A59E4, 10, 0}, {0x800A59E4, 14, 0},
      {0x800A59E4, 21, 0}, {0x800A59E4, 25, 0}, {0x800A59E4, 0, 0}, {0x800A59E4, 0x80000018, 0},
      {0x800A5A28, 0, 1}, {0x800A5A28, 6, 1}, {0x800A5A28, 7, 1}, {0x800A5A28, 14, 1},
      {0x800A5A28, 15, 1}, {0x800A5A28, 17, 1}, {0x800A5A28, 19, 1}, {0x800A5A28, 20, 1},
      {0x800A5A28, 34, 1}, {0x800A5A28, 1, 0}, {0x800A5A28, 2, 0}, {0x800A5A28, 5, 0},
      {0x800A5A28, 8, 0}, {0x800A5A28, 13, 0}, {0x800A5A28, 16, 0}, {0x800A5A28, 18, 0},
      {0x800A5A28, 21, 0}, {0x800A5A28, 32, 0}, {0x800A5A28, 33, 0}, {0x800A5A28, 35, 0},
      {0x800A5A28, 38, 0}, {0x800A5A28, 64, 0}, {0x800A5A28, 0xFFFFFFFF, 0}, {0x800A5A28, 0x80000000, 0},
      {0x800A5A5C, 0, 0}, {0x800A5A5C, 1, 1}, {0x800A5A5C, 2, 1}, {0x800A5A5C, 3, 0},
      {0x800A5A5C, 4, 1}, {0x800A5A5C, 5, 1}, {0x800A5A5C, 6, 0}, {0x800A5A5C, 0xFFFFFFFF, 0},
      {0x800A5A5C, 0x80000001, 0},
  };
  for (const Case& c : cases) {
    // One word at offset 0x10 feeds all of these functions, as an action state for some and as an
    // item kind for others, so the same record serves both groups.
    f.set_u32(kItem + 0x10, c.value);
    f.cpu().regs.gpr[3] = kItem;
    const mem::WriteLog log = f.call(c.function);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.expected) << std::hex << c.function << " " << c.value;
    EXPECT_TRUE(log.empty());
  }
  // This classifier also takes a null item and answers 0 without a store.
  f.cpu().regs.gpr[3] = 0;
  EXPECT_TRUE(f.call(0x800A59E4).empty());
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  f.set_u32(kItem + 0xCC, kAttrs);
  // The rows fit a test of bits 0x78 against 0x18: 0x98 and 0x1F both reduce to 0x18 and match,
  // while 0x7F reduces to 0x78 and 0xE7 to 0x60. The top bit and the lowest three are ignored.
  const std::pair<u8, u32> classes[] = {{0x18, 1}, {0x98, 1}, {0x1F, 1}, {0x9B, 1}, {0x7F, 0},
                                        {0x10, 0}, {0x20, 0}, {0x80, 0}, {0x00, 0}, {0xE7, 0}};
  for (const auto& [b, expected] : classes) {
    f.set_u8(kAttrs, b);
    // The byte after it holds a matching value throughout, so reading the wrong byte would turn
    // the expected zeros into ones.
    f.set_u8(kAttrs + 1, 0x18);
    EXPECT_EQ(run(0x800A59C0, {kItem}), expected) << int(b);
  }
}

}  // namespace
}  // namespace korv::game::cpu_situation_queries

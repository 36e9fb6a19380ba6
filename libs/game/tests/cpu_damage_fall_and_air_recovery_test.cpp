// The CPU player's damage-fall control (entry gate, goal refresh near the
// target, landing press, contact reaction, drift) and its airborne recovery
// decision (jump, hand-over, ceiling drift, drift strength by level), with
// the queries, searches and command writers as stand-ins.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "cpu_decision_fixture.h"
#include "guest_branch.h"

namespace korv::game::cpu_damage_fall_and_air_recovery_test {
namespace {

using cpu_player_test::kFighter;
using cpu_player_test::kOther;
using Pushes = std::vector<std::vector<u32>>;

constexpr u32 kFp = kFighter;
constexpr u32 kTop = testing::kStackTop;
constexpr u32 kWaypointList = 0x80670000;

// One writer takes a single word in r4, the other a word in r4 and its operand in r5. Both go into
// one list, so a test can compare the command order across the two writers.
constexpr u32 kPush1 = 0x800B463C, kPush2 = 0x800B46B8;
constexpr u32 kNearPoint = 0x800A6700, kWaypoints = 0x800A1CC4, kFloor = 0x8004F008, kCeiling = 0x8004F8A4;
constexpr u32 kStageTests[] = {0x801EF844, 0x801FCAAC, 0x801E2D90, 0x80206D10};
constexpr u32 kFallback = 0x800A4BEC, kClimbNow = 0x800A3498, kRecovery = 0x800A96B8;
constexpr u32 kDamageFall = 0x800ABBA8, kAirRecovery = 0x800A9904;
constexpr u32 kStageId = 0x8049E750;

// Constants of the damage fall at unusual values.
constexpr u32 kBandHigh = 0x804D8870, kBandLow = 0x804D8874, kDriftBound = 0x804D8828;
constexpr u32 kFloorDepth = 0x804D88D0, kDiscriminant = 0x804D886C;

const Pushes kGiveUp = {{0x80, 0}, {0x0A}, {0x7F}};

class CpuDamageFall : public cpu_player_test::CpuPlayerFixture {
 protected:
  CpuDamageFall() {
    f.stub(kPush1, [this](rt::Cpu& c) { pushes.push_back({c.regs.gpr[4]}); });
    f.stub(kPush2, [this](rt::Cpu& c) { pushes.push_back({c.regs.gpr[4], c.regs.gpr[5]}); });
    // Writes x and y through r5 even when point_found is 0, so the refresh test can prove that a
    // zero answer leaves the goal alone although a point was written.
    f.stub(kNearPoint, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(12.5f));
      rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(-3.25f));
      c.regs.gpr[3] = point_found;
    });
    // Reads the line word through r4 before overwriting it, to show what the caller had put there.
    // The point at r3 gets the floor's height in its second word, and r3 takes the answer last
    // because it is the address until then.
    f.stub(kFloor, [this](rt::Cpu& c) {
      line_before = rt::read32(c, c.regs.gpr[4]);
      stacked = rt::read32(c, c.regs.gpr[1] + 8);
      rt::write32(c, c.regs.gpr[4], 0x4321);
      rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(floor_y));
      c.regs.gpr[3] = floor_found;
    });
    for (const u32 s : {kPush1, kPush2, kNearPoint, kFloor}) stubbed[s] = true;
    std::vector<u32> calls = {kNearPoint, kWaypoints, kFloor, kStageTests[0], kStageTests[1], kStageTests[2],
                              kStageTests[3], kFallback};
    calls.insert(calls.end(), 16, kPush2);
    calls.insert(calls.end(), 10, kPush1);
    plant(kDamageFall, calls, {kPush1, kPush2, kNearPoint, kFloor});
    std::vector<u32> air = {kClimbNow, kRecovery, kCeiling};
    air.insert(air.end(), 8, kPush2);
    air.insert(air.end(), 5, kPush1);
    plant(kAirRecovery, air, {kPush1, kPush2});

    // These bounds make a narrow band around zero. The tests put 0.005 inside it, once as an
    // acceleration and once as a sideways speed, and expect it to count as none.
    f.set_f32(kBandHigh, 0.01f);
    f.set_f32(kBandLow, -0.01f);
    // Far below the time of 10 used here, so the predicted height decides the drift unless a test
    // raises this bound.
    f.set_f64(kDriftBound, -1000.0);
    f.set_f64(kFloorDepth, 250.0);
    f.set_f32(kDiscriminant, 2.0f);
    f.set_u32(kStageId, 6);
    // The table has four-byte entries indexed by the stage id, and the refresh test expects this
    // pointer in r4 of the waypoint call.
    f.set_u32(0x803C6594 + 4 * 6, kWaypointList);
    // A fighter in its damage fall at level 7, away from the opponent.
    f.set_u32(kFp + 0x1A98, 7);
    f.set_u32(kFp + 0x10, 38);
    f.set_f32(kFp + 0xB0, 0.0f);
    f.set_f32(kFp + 0xB4, 100.0f);
    f.set_f32(kFp + 0xC8, 2.0f);
    f.set_f32(kFp + 0xCC, -3.0f);
    f.set_f32(kFp + 0x16C, 0.1f);
    f.set_f32(kFp + 0x170, 2.0f);
    f.set_f32(kFp + 0x1ADC, 20.0f);  // tx = 10; falling past full speed: height 70 there
    f.set_f32(kFp + 0x1AE0, 71.0f);
    f.set_f32(kFp + 0x1FEC, 2.0f);
    f.set_f32(kFp + 0x1FF0, 3.0f);
    f.set_f32(kOther + 0x1FEC, 1.0f);
    f.set_f32(kOther + 0x1FF0, 4.0f);
    // 500 across is far outside the contact width of 10.5, so the default setup cannot set off the
    // contact reaction.
    f.set_f32(kOther + 0xB0, 500.0f);
    f.set_f32(kOther + 0xB4, 0.0f);
    answers[kFallback] = kOther;
  }
  // The pushes are cleared because each run appends to them. Afterwards r1 must be back at the
  // stack top, which catches a frame that was not released.
  void go(u32 fn) {
    pushes.clear();
    run(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], kTop);
  }
  std::vector<u32> callees() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls())
      if (c.target != kPush1 && c.target != kPush2) out.push_back(c.target);
    return out;
  }

  Pushes pushes;
  // stacked starts at 0xFFFF, so a later 0 shows that the stub really read it from the caller's
  // stack.
  u32 point_found = 0, floor_found = 0, line_before = 0, stacked = 0xFFFF;
  f32 floor_y = 0.0f;
};

// The goal at x 20 is to the right of the fighter at 0, hence the operand 0x7F. The two lists
// differ in their first command alone.
const Pushes kToward = {{0x90, 0x7F}, {0x81, 0}, {0x7F}};
const Pushes kLetGo = {{0x80, 0}, {0x81, 0}, {0x7F}};

TEST_F(CpuDamageFall, EntryGate) {
  struct Case {
    u32 level, state;
    bool holds;
  };
  // The level must be at least 5 and the state 38, with 37 and 39 refused on either side.
  // 0xFFFFFFFF is refused because the level is compared as signed, where it is -1.
  for (const Case c : {Case{4, 38, false}, Case{9, 37, false}, Case{9, 39, false}, Case{0xFFFFFFFF, 38, false},
                       Case{5, 38, true}, Case{7, 38, true}}) {
    f.set_u32(kFp + 0x1A98, c.level);
    f.set_u32(kFp + 0x10, c.state);
    // A refusal copies this word over the one at 0x1AA0, while an accepted run leaves the 15
    // there.
    f.set_u32(kFp + 0x1AA4, 0x80000007);
    f.set_u32(kFp + 0x1AA0, 15);
    // With a target set, the near-point query would be made past the gate, so an empty callee list
    // proves that the refusal comes before it.
    f.set_u32(kFp + 0x1ACC, kOther);
    go(kDamageFall);
    if (c.holds) {
      EXPECT_EQ(pushes, kToward) << c.level << " " << c.state;
      EXPECT_EQ(word(kFp + 0x1AA0), 15u);
    } else {
      EXPECT_EQ(pushes, kGiveUp) << c.level << " " << c.state;
      EXPECT_TRUE(callees().empty());
      EXPECT_EQ(word(kFp + 0x1AA0), 0x80000007u);
    }
  }
}

TEST_F(CpuDamageFall, GoalRefreshNearTheTarget) {
  struct Case {
    u32 target, found, detour;
    bool moved;
  };
  // 0x100 has a zero low byte, so the answer must be tested as a whole word. A nonzero word at
  // 0x1AE8 blocks the move, but the query is still expected before that.
  for (const Case c : {Case{kOther, 1, 0, true}, Case{kOther, 0x100, 0, true}, Case{kOther, 0, 0, false},
                       Case{kOther, 1, 0xFFFFFFFF, false}, Case{0, 1, 0, false}}) {
    f.set_u32(kFp + 0x1ACC, c.target);
    f.set_u32(kFp + 0x1AE8, c.detour);
    // A row that moves the goal overwrites these three values, so each row has to set them again.
    f.set_f32(kFp + 0x1ADC, 20.0f);
    f.set_f32(kFp + 0x1AE0, 71.0f);
    f.set_f32(kFp + 0x1AC0, 1.0f);
    point_found = c.found;
    go(kDamageFall);
    const auto near = f.calls_to(kNearPoint);
    ASSERT_EQ(near.size(), c.target ? 1u : 0u);
    if (c.target) {
      EXPECT_EQ(near[0].arg(3), kFp);
      EXPECT_EQ(near[0].arg(4), kOther + 0xB0);
      // The damage fall's frame is 160 bytes, with the point buffer 80 bytes into it.
      EXPECT_EQ(near[0].arg(5), kTop - 160 + 80);
    }
    const auto waypoints = f.calls_to(kWaypoints);
    ASSERT_EQ(waypoints.size(), c.moved ? 1u : 0u) << c.found << " " << c.detour;
    if (c.moved) {
      EXPECT_EQ(waypoints[0].arg(3), kFp);
      EXPECT_EQ(waypoints[0].arg(4), kWaypointList);
    }
    EXPECT_EQ(single(kFp + 0x1ADC), c.moved ? 12.5f : 20.0f);
    EXPECT_EQ(single(kFp + 0x1AE0), c.moved ? -3.25f : 71.0f);
    // 6.25 equals the new goal's x of 12.5 divided by the sideways speed 2, with the fighter at x
    // 0.
    EXPECT_EQ(single(kFp + 0x1AC0), c.moved ? 6.25f : 1.0f);
  }
}

TEST_F(CpuDamageFall, LandingCheckOnlyFromLevelEight) {
  // A floor 5 below the collision point, falling at 1 a frame with no
  // acceleration: 5 frames away.
  f.set_f32(kFp + 0x16C, 0.0f);
  f.set_f32(kFp + 0xCC, -1.0f);
  f.set_f32(kFp + 0x6F8, 100.0f);
  f.set_f32(kFp + 0x7A0, 0.5f);
  floor_y = 95.5f;
  floor_found = 1;
  for (const u32 level : {5u, 6u, 7u}) {
    f.set_u32(kFp + 0x1A98, level);
    go(kDamageFall);
    EXPECT_EQ(f.calls_to(kFloor).size(), 0u) << level;
    EXPECT_EQ(f.calls_to(kFallback).size(), 1u) << level;
  }
  const Pushes press = {{0x81, 0}, {0x90, 0x7F}, {0x09}, {0x7F}};
  // 0x7FFFFFFF is the largest signed level and still makes the check, so the level has no upper
  // limit here.
  for (const u32 level : {8u, 9u, 0x7FFFFFFFu}) {
    f.set_u32(kFp + 0x1A98, level);
    go(kDamageFall);
    EXPECT_EQ(pushes, press) << level;
    EXPECT_EQ(callees(), (std::vector<u32>{kFloor, kStageTests[0], kStageTests[1], kStageTests[2], kStageTests[3]}))
        << level;
    const auto floor = f.calls_to(kFloor);
    const u32 sp = kTop - 160;
    const std::vector<u32> ints = {sp + 116, sp + 100, sp + 96, sp + 104, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0};
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(floor[0].arg(3 + k), ints[k]) << "r" << 3 + k;
    EXPECT_EQ(floor[0].farg(1), 0.0);
    EXPECT_EQ(floor[0].farg(2), 100.0);
    EXPECT_EQ(floor[0].farg(3), 0.0);
    EXPECT_EQ(floor[0].farg(4), f64(f32(100.0 - 250.0)));
    EXPECT_EQ(floor[0].farg(5), 0.0);
    // The line word must be all ones before the query. The ninth integer argument goes on the
    // stack at r1 + 8, since r3 to r10 hold only eight.
    EXPECT_EQ(line_before, 0xFFFFFFFFu);
    EXPECT_EQ(stacked, 0u);
    for (const u32 test : kStageTests) EXPECT_EQ(f.calls_to(test)[0].arg(3), 0x4321u);
  }
}

struct LandingCase {
  const char* name;
  f32 accel, vy, floor;  // floor y; the collision point at 100.5
  u32 found, claimed;    // claimed: index of the stage test that claims the line, 4 = none
  bool press;
};

TEST_F(CpuDamageFall, FramesToTheFloor) {
  // Without acceleration the time is (floor - 100.5) / vy, and a press needs less than 10: 81.5 at
  // -2 gives 9.5, while 80.5 gives 10 and is refused. Moving up gives -50 / 2 = -25, which passes.
  // With an acceleration of 1, the floor at 92.5 gives q = 2 x 8 = 16 and n = -4 / -1 = 4.
  const LandingCase cases[] = {
      {"no accel, 5 frames", 0.0f, -1.0f, 95.5f, 1, 4, true},
      {"no accel, 9.5 frames", 0.0f, -2.0f, 81.5f, 1, 4, true},
      {"no accel, exactly 10 frames", 0.0f, -2.0f, 80.5f, 1, 4, false},
      {"no accel, moving up", 0.005f, 2.0f, 50.5f, 1, 4, true},
      {"no accel, no speed: 100", 0.0f, 0.0f, 50.5f, 1, 4, false},
      {"no floor", 0.0f, -1.0f, 95.5f, 0, 4, false},
      {"floor claimed first", 0.0f, -1.0f, 95.5f, 1, 0, false},
      {"floor claimed last", 0.0f, -1.0f, 95.5f, 1, 3, false},
      // With a = -g: q = 2 a d + vy^2; n = (-sqrt(|q|) - vy) / a.
      {"falling, 4 frames", 1.0f, 0.0f, 92.5f, 1, 4, true},
      {"falling, 10.4 frames", 0.125f, -0.5f, 88.5f, 1, 4, false},
  };
  for (const LandingCase& c : cases) {
    f.set_u32(kFp + 0x1A98, 9);
    f.set_f32(kFp + 0x16C, c.accel);
    f.set_f32(kFp + 0xCC, c.vy);
    f.set_f32(kFp + 0x6F8, 100.0f);
    f.set_f32(kFp + 0x7A0, 0.5f);
    floor_y = c.floor;
    floor_found = c.found;
    for (u32 k = 0; k < 4; ++k) answers[kStageTests[k]] = k == c.claimed ? 1 : 0;
    go(kDamageFall);
    // The press list has 0x09 in third place where the drift lists have 0x7F, so that entry tells
    // them apart. The size is checked first to keep the index in range.
    EXPECT_EQ(pushes.size() >= 3 && pushes[2] == std::vector<u32>{0x09}, c.press) << c.name;
    EXPECT_EQ(f.calls_to(kFallback).size(), c.press ? 0u : 1u) << c.name;
    if (c.claimed < 4) {
      EXPECT_EQ(f.calls_to(kStageTests[c.claimed]).size(), 1u) << c.name;
    }
    // The first stage test that claims the line ends the chain, so the later ones must stay
    // uncalled. With claimed at 4 the loop does not run.
    for (u32 k = c.claimed + 1; k < 4; ++k) EXPECT_TRUE(f.calls_to(kStageTests[k]).empty()) << c.name;
  }
}

// A zero answer from the search restores the word from 0x1AA4 as the refused gate does, but pushes
// the closing 0x7F alone.
TEST_F(CpuDamageFall, NoOpponentGivesBack) {
  answers[kFallback] = 0;
  f.set_u32(kFp + 0x1AA4, 0x2A);
  go(kDamageFall);
  EXPECT_EQ(pushes, (Pushes{{0x7F}}));
  EXPECT_EQ(word(kFp + 0x1AA0), 0x2Au);
}

struct ContactCase {
  const char* name;
  f32 ox, oy;  // the fighter at (0, 100); heights 3 + 4, widths 2 + 1 plus 7.5
  u32 state;
  bool reacts;
};

TEST_F(CpuDamageFall, ContactReaction) {
  const Pushes reaction = {{0x0A}, {0x8E, 1}, {0x09}, {0x8E, 1}, {0x80, 0}, {0x81, 0},
                           {0x0A}, {0x8E, 0x32}, {0x81, 0x81}, {0x8E, 1}, {0x81, 0}, {0x7F}};
  // The opponent must be lower by more than 0 and less than 3 + 4 = 7, and nearer across than 2 +
  // 1 + 7.5 = 10.5 on either side. So 93.5, which is 6.5 below, reacts and 93 does not. Refused
  // rows go on to the drift.
  const ContactCase cases[] = {
      {"below, near, state 56", 5, 95, 56, true},   {"below, near, state 63", -10, 93.5f, 63, true},
      {"level", 5, 100, 56, false},                 {"above", 5, 101, 56, false},
      {"at the height bound", 5, 93, 56, false},    {"at the width bound", 10.5f, 95, 56, false},
      {"just inside the width", -10.25f, 95, 63, true}, {"other state", 5, 95, 57, false},
      {"state 62", 5, 95, 62, false},
  };
  for (const ContactCase& c : cases) {
    f.set_f32(kOther + 0xB0, c.ox);
    f.set_f32(kOther + 0xB4, c.oy);
    f.set_u32(kOther + 0x10, c.state);
    go(kDamageFall);
    EXPECT_EQ(pushes, c.reacts ? reaction : kToward) << c.name;
  }
}

TEST_F(CpuDamageFall, DriftOnThePredictedHeight) {
  // Falling faster than the maximum: the height at the goal's x is the
  // straight line vy tx + y = 70.
  struct Case {
    f32 goal_y;
    f64 bound;
    Pushes expected;
  };
  // The goal must lie above the predicted height, so equal heights let go, and so does NaN, which
  // fails every ordered comparison. A time under the bound drifts regardless of height: 10 is
  // below 10.5 but not below 10.0.
  const Case cases[] = {{71.0f, -1000.0, kToward}, {70.0f, -1000.0, kLetGo}, {NAN, -1000.0, kLetGo},
                        {70.0f, 10.5, kToward},    {70.0f, 10.0, kLetGo}};
  for (const Case& c : cases) {
    f.set_f32(kFp + 0x1AE0, c.goal_y);
    f.set_f64(kDriftBound, c.bound);
    go(kDamageFall);
    EXPECT_EQ(pushes, c.expected) << c.goal_y << " " << c.bound;
  }
  // Standing still across: the frame count from memory (300) stands for the
  // time, so the goal far below is never reached first.
  f.set_f64(kDriftBound, -1000.0);
  f.set_f32(kFp + 0xC8, 0.005f);
  // The predicted height is 100 - 3 x 300 = -800, so a goal at -799 still pulls and one at -800
  // does not. Dividing 20 by 0.005 would give 4000 frames, and both goals would pull.
  f.set_f32(kFp + 0x1AE0, 100.0f - 3.0f * 300.0f + 1.0f);
  go(kDamageFall);
  EXPECT_EQ(pushes, kToward);
  f.set_f32(kFp + 0x1AE0, 100.0f - 3.0f * 300.0f);
  go(kDamageFall);
  EXPECT_EQ(pushes, kLetGo);
}

// --- Airborne recovery decision ---

TEST_F(CpuDamageFall, AirRecoveryJumpOrHandOver) {
  struct Case {
    u32 jumps;
    u8 used;
    bool jumps_now;
  };
  // Any nonzero climb answer takes the climb branch.
  for (const u32 climb : {1u, 2u, 0x80000000u}) {
    answers[kClimbNow] = climb;
    // A jump needs the used count, an unsigned byte, to be below the signed word at 0x168. 0x80 is
    // 128 and fails against 1, 255 passes against 0x100, and 0xFFFFFFFF is -1, which no count is
    // below.
    for (const Case c : {Case{2, 1, true}, Case{2, 2, false}, Case{1, 0x80, false}, Case{0x100, 0xFF, true},
                         Case{0xFFFFFFFF, 0, false}}) {
      SCOPED_TRACE(fmt::format("climb {:#x} jumps {:#x}", climb, c.jumps));
      f.set_u32(kFp + 0x168, c.jumps);
      f.set_u8(kFp + 0x1968, c.used);
      go(kAirRecovery);
      if (c.jumps_now) {
        EXPECT_EQ(pushes, (Pushes{{0x8F, 0x7F}, {0x07}, {0x8E, 1}, {0x08}, {0x7F}}));
        EXPECT_EQ(callees(), (std::vector<u32>{kClimbNow}));
      } else {
        EXPECT_TRUE(pushes.empty());
        EXPECT_EQ(callees(), (std::vector<u32>{kClimbNow, kRecovery}));
      }
    }
  }
}

TEST_F(CpuDamageFall, AirRecoveryCeilingDrift) {
  answers[kClimbNow] = 0;
  // Bit 0x04 is the only one clear, and that leads to the ceiling query. The strength test sets it
  // alone and expects no query.
  f.set_u8(kFp + 0x1B82, 0xFB);
  f.set_f32(kFp + 0xB0, 1.5f);
  f.set_f32(kFp + 0xB4, 2.5f);
  f.set_f32(kFp + 0x1ADC, 3.5f);
  f.set_f32(kFp + 0x1AE0, 4.5f);
  for (const u32 ceiling : {0u, 1u, 0x80000000u}) {
    answers[kCeiling] = ceiling;
    go(kAirRecovery);
    // The goal is to the right, from 1.5 to 3.5. A ceiling changes the operand to 0x81, which is
    // -127 as a signed byte, so the drift turns away from the goal.
    EXPECT_EQ(pushes, (Pushes{{0x90, ceiling ? 0x81u : 0x7Fu}, {0x81, 0}, {0x7F}})) << ceiling;
    const auto query = f.calls_to(kCeiling);
    ASSERT_EQ(query.size(), 1u);
    const u32 sp = kTop - 120;
    const std::vector<u32> ints = {sp + 0x4C, sp + 0x3C, sp + 0x38, sp + 0x40, 0xFFFFFFFF, 0xFFFFFFFF};
    for (u32 k = 0; k < 6; ++k) EXPECT_EQ(query[0].arg(3 + k), ints[k]) << "r" << 3 + k;
    EXPECT_EQ(query[0].farg(1), 1.5);
    EXPECT_EQ(query[0].farg(2), 2.5);
    EXPECT_EQ(query[0].farg(3), 3.5);
    EXPECT_EQ(query[0].farg(4), 4.5);
  }
}

TEST_F(CpuDamageFall, AirRecoveryDriftStrengthByLevel) {
  // Moving away from the goal's x: t < 0, so the strength alone shows.
  answers[kClimbNow] = 0;
  f.set_u8(kFp + 0x1B82, 0x04);
  f.set_f32(kFp + 0xC8, -2.0f);
  for (u32 level = 0; level < 10; ++level) {
    f.set_u32(kFp + 0x1A98, level);
    go(kAirRecovery);
    // The sum is cut off, not rounded: level 4 gives 103.5 and so 103.
    const u32 n = u32(i32(std::fmaf(4.700000286102295f, f32(level + 1), 80.0f)));
    EXPECT_EQ(pushes, (Pushes{{0x90, n}, {0x81, 0}, {0x7F}})) << level;
    EXPECT_TRUE(f.calls_to(kCeiling).empty());
  }
  EXPECT_EQ(u32(i32(std::fmaf(4.700000286102295f, 1.0f, 80.0f))), 84u);
  EXPECT_EQ(u32(i32(std::fmaf(4.700000286102295f, 10.0f, 80.0f))), 127u);
}

TEST_F(CpuDamageFall, CalleeSavedRegistersSurvive) {
  // The prediction of the airborne recovery and the damage fall's drift and
  // landing check use many floating-point registers; a caller's callee-saved
  // ones come back as they were.
  f.set_u32(kFp + 0x1A98, 9);
  f.set_f32(kFp + 0x6F8, 100.0f);
  f.set_f32(kFp + 0x7A0, 0.5f);
  // This floor is 60.5 below the collision point: q = 2 x 0.1 x 60.5 + 9 = 21.1, and n is about
  // 15.9 frames. That is not under 10, so no press ends the run early and the drift code is
  // exercised too.
  floor_y = 40.0f;
  floor_found = 1;
  struct Case {
    const char* name;
    u32 fn;
    u8 bits82;
  };
  for (const Case c : {Case{"air recovery, prediction", kAirRecovery, 0x04},
                       Case{"air recovery, ceiling", kAirRecovery, 0x00}, Case{"damage fall", kDamageFall, 0}}) {
    f.set_u8(kFp + 0x1B82, c.bits82);
    // The PowerPC calling convention makes the callee preserve r14 to r31 and f14 to f31. Each
    // register gets its own value, and the two halves of a float register get opposite signs, so a
    // swapped or half restored register shows.
    for (u32 r = 14; r < 32; ++r) {
      f.cpu().regs.fpr[r] = {1000.0 + r, -1000.0 - r};
      f.cpu().regs.gpr[r] = 0x5EED0000 + r;
    }
    go(c.fn);
    for (u32 r = 14; r < 32; ++r) {
      EXPECT_EQ(f.cpu().regs.fpr[r].ps0, 1000.0 + r) << c.name << " f" << r;
      EXPECT_EQ(f.cpu().regs.fpr[r].ps1, -1000.0 - r) << c.name << " f" << r;
      EXPECT_EQ(f.cpu().regs.gpr[r], 0x5EED0000 + r) << c.name << " r" << r;
    }
  }
}

}  // namespace
}  // namespace korv::game::cpu_damage_fall_and_air_recovery_test

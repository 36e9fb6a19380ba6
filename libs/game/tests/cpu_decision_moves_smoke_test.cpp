// The CPU player's behaviour modes and decisions on the port fixture: the
// commands each main path pushes, the callees it hands the frame to, and the
// fields it writes, with the command writers and the planners as stand-ins.
#include <gtest/gtest.h>

#include <bit>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::cpu_decision_moves_smoke {
namespace {

// Guest addresses for the record under test, a target and an island. They lie 0x10000 apart, so
// the field offsets used here, up to 0x2238, stay clear of the next block.
constexpr u32 kFp = 0x80520000;
constexpr u32 kTarget = 0x80530000;
constexpr u32 kIsland = 0x80540000;

// Callees.
constexpr u32 kPush1 = 0x800B463C, kPush2 = 0x800B46B8, kPush3 = 0x800B4778;
constexpr u32 kCanned = 0x800B4880;
constexpr u32 kRandf = 0x80380528;
constexpr u32 kIslandOf = 0x8005AB54;
constexpr u32 kClimbNow = 0x800A3498;
constexpr u32 kRecovery = 0x800A96B8;
constexpr u32 kStageSituation = 0x800A229C, kStageFrame = 0x800AE7AC;
constexpr u32 kSpecialTarget = 0x800A5CE0, kFallback = 0x800A4BEC;
constexpr u32 kCoreStep = 0x800ADE48, kRoam = 0x800A8940;
constexpr u32 kFirstEnd = 0x800A4038, kLastEnd = 0x800A3908;
constexpr u32 kRamp = 0x800AA320;

// Ports.
constexpr u32 kEndGoal = 0x800A8DE4;
constexpr u32 kRecoveryPort = 0x800A96B8;
constexpr u32 kAirRecovery = 0x800A9904;
constexpr u32 kForwardRamp = 0x800AABC8;
constexpr u32 kGrounded = 0x800AB224;
constexpr u32 kMoveEntry = 0x800ABA34;
constexpr u32 kDamageFall = 0x800ABBA8;
constexpr u32 kKnockback = 0x800AC5A0;
constexpr u32 kWalkForward = 0x800AD54C;
constexpr u32 kRTaps = 0x800ADC28;
constexpr u32 kChase = 0x800B17D0;
constexpr u32 kRoamMode = 0x800B1DA0;

// Stores the bit pattern of the single through the word setter, so the guest reads back exactly
// the value given, with no conversion.
void set_f32(testing::PortFixture& f, u32 addr, f32 v) { f.set_u32(addr, std::bit_cast<u32>(v)); }

class CpuDecisionMovesSmoke : public ::testing::Test {
 protected:
  CpuDecisionMovesSmoke() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    // The command writers append to one list: the bytes in push order.
    f.stub(kPush1, [this](rt::Cpu& c) { bytes.push_back(c.regs.gpr[4]); });
    // The list does not keep which writer was used: a pair 0x81, 0x00 looks the same as two single
    // pushes. The expected lists must therefore be read as commands followed by their operands.
    f.stub(kPush2, [this](rt::Cpu& c) {
      bytes.push_back(c.regs.gpr[4]);
      bytes.push_back(c.regs.gpr[5]);
    });
    f.stub(kPush3, [this](rt::Cpu& c) {
      bytes.push_back(c.regs.gpr[4]);
      bytes.push_back(c.regs.gpr[5]);
      bytes.push_back(c.regs.gpr[6]);
    });
    // The draw goes into both halves of the paired-single register, so a port that reads either
    // half sees the same value.
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {roll, roll}; });
  }

  // Sites for every call the function makes, n of each callee.
  void plant(u32 function, const std::vector<std::pair<u32, u32>>& callees) { plant_call_counts(f, function, callees); }

  // Every call of the chase mode: its blocks begin after them.
  void plant_chase() {
    // The core step is listed with two sites, while a given path through the mode may reach just
    // one of them or neither; the tests check the calls made, not the sites planted.
    plant(kChase, {{kStageSituation, 1}, {kStageFrame, 1}, {kSpecialTarget, 1}, {0x800A20A0, 1}, {0x800A80E4, 1},
                   {kCoreStep, 2}, {kFallback, 1}, {0x800A5F4C, 1}, {0x800A648C, 1}, {0x800A866C, 1},
                   {0x800A53DC, 1}, {0x800A75DC, 1}});
  }

  // Empties the byte list but not the call log, so a test that counts calls in a loop clears the
  // log itself before each pass. The stack pointer must be back at the top afterwards, which
  // catches a port that leaves its frame open.
  void run(u32 function) {
    bytes.clear();
    f.cpu().regs.gpr[3] = kFp;
    f.call(function);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }

  testing::PortFixture f;
  // Bytes pushed since the last run(), in push order and without borders between commands.
  std::vector<u32> bytes;
  f64 roll = 0.25;
};

// The ramp function returns its two results through the pointers in r4 and r5. For kind 2 the step
// and limit grow with the level, from 4 and 97 at level 6 to 8 and 127 at level 9, while kind 11
// gets 64 and 127 even at level 0.
TEST_F(CpuDecisionMovesSmoke, RampStepAndLimitByLevelAndKind) {
  constexpr u32 kStep = 0x80560000, kLimit = 0x80560004;
  struct Case {
    u32 kind, level, step, limit;
  };
  // The last two rows lie just outside the level range, 10 above it and 0xFFFFFFFF as -1 below it.
  // There both outputs must keep their marker values, so a caller cannot count on them being
  // written.
  for (const Case c : {Case{0, 0, 1, 67}, Case{2, 6, 4, 97}, Case{2, 9, 8, 127}, Case{11, 0, 64, 127},
                       Case{2, 10, 0xAAAA, 0xBBBB}, Case{2, 0xFFFFFFFF, 0xAAAA, 0xBBBB}}) {
    f.set_u32(kFp + 0x4, c.kind);
    f.set_u32(kFp + 0x1A98, c.level);
    // Markers are written again for each case, so a result left over from the case before cannot
    // pass for a fresh one.
    f.set_u32(kStep, 0xAAAA);
    f.set_u32(kLimit, 0xBBBB);
    f.cpu().regs.gpr[3] = kFp;
    f.cpu().regs.gpr[4] = kStep;
    f.cpu().regs.gpr[5] = kLimit;
    f.call(kRamp);
    EXPECT_EQ(rt::read32(f.cpu(), kStep), c.step) << c.level;
    EXPECT_EQ(rt::read32(f.cpu(), kLimit), c.limit) << c.level;
  }
}

// Level and kind are not set, so they read as zero and the ramp answers step 1 and limit 67. These
// appear in the first list as 0xC2, 0x01, 0x43. State 246 takes another path, which pushes fixed
// commands and no 0xC2 at all.
TEST_F(CpuDecisionMovesSmoke, ForwardRampAtLevelZero) {
  plant(kForwardRamp, {{kPush2, 7}, {kRamp, 1}, {kPush3, 1}, {kPush1, 2}});
  f.set_u32(kFp + 0x10, 20);
  run(kForwardRamp);
  EXPECT_EQ(bytes, (std::vector<u32>{0x81, 0x00, 0xC2, 0x01, 0x43, 0x7F}));
  f.set_u32(kFp + 0x10, 246);
  run(kForwardRamp);
  EXPECT_EQ(bytes, (std::vector<u32>{0x81, 0, 0x80, 0, 0x8E, 1, 0x91, 0x7F, 0x8E, 1, 0x80, 0, 0x7F}));
}

// The field at 0xE0 chooses between the air path (1) and the ground path (0). Both use the ramp of
// level 9, step 8 and limit 127, but the air path pushes 0xC2 before 0x81 and the ground path
// after it.
TEST_F(CpuDecisionMovesSmoke, WalkForwardRampsInTheAirAndTurnsAtTheEdge) {
  plant(kWalkForward, {{kRamp, 1}, {kPush3, 2}, {kPush2, 18}, {kPush1, 4}, {kIslandOf, 2}, {kRandf, 1},
                       {0x800A0384, 1}});
  // The island lookup answers the same block at each of its sites, so the edge is controlled by
  // the single field at 0x14.
  f.stub(kIslandOf, [](rt::Cpu& c) { c.regs.gpr[3] = kIsland; });
  f.set_u32(kFp + 0x1A98, 9);
  f.set_u32(kFp + 0xE0, 1);
  run(kWalkForward);
  EXPECT_EQ(bytes, (std::vector<u32>{0xC2, 8, 127, 0x81, 0, 0x7F}));

  f.set_u32(kFp + 0xE0, 0);
  set_f32(f, kFp + 0x2C, 1.0f);
  set_f32(f, kFp + 0xB0, 10.0f);
  // Facing right from x = 10, an edge at 14.9 is 4.9 ahead and makes the player turn; the edge at
  // 15.0 below is exactly 5.0 ahead and lets it walk on. The pair pins both the distance and the
  // strict comparison.
  set_f32(f, kIsland + 0x14, 14.9f);
  run(kWalkForward);
  EXPECT_EQ(bytes, (std::vector<u32>{0x80, 0, 0x81, 0, 0x8E, 1, 0x91, 0xB0, 0x8E, 1, 0x81, 0, 0x8E, 10, 0x80, 0, 0x7F}));
  set_f32(f, kIsland + 0x14, 15.0f);
  run(kWalkForward);
  EXPECT_EQ(bytes, (std::vector<u32>{0x81, 0, 0xC2, 8, 127, 0x7F}));
}

// Each kind has its own special, but the final 0x7F is common to them. Kind 14 pushes nothing
// except that end mark.
TEST_F(CpuDecisionMovesSmoke, RecoverySpecialByKind) {
  plant(kRecoveryPort, {{kPush2, 12}, {kPush1, 8}, {0x800A8EB0, 1}, {0x800A92CC, 1}, {0x800A963C, 1},
                        {0x800A949C, 1}});
  struct Case {
    u32 kind;
    std::vector<u32> pushed;
  };
  // In the rows for kinds 0 and 24 the first 0x7F is the operand of 0x90 and the second is the end
  // mark. Kinds 22 and 17 close with 0x8E, 0x28 instead, so they hold a single 0x7F.
  const Case cases[] = {
      {0, {0x81, 0x58, 0x90, 0x58, 0x88, 1, 0x04, 0x90, 0x7F, 0x7F}},
      {22, {0x81, 0x58, 0x90, 0x58, 0x88, 1, 0x04, 0x8E, 0x28, 0x7F}},
      {17, {0x81, 0x00, 0x90, 0x7F, 0x88, 1, 0x04, 0x8E, 0x28, 0x7F}},
      {14, {0x7F}},
      {24, {0x81, 0x58, 0x90, 0x58, 0x88, 1, 0x04, 0x90, 0x7F, 0x7F}},
  };
  for (const Case& c : cases) {
    f.set_u32(kFp + 0x4, c.kind);
    run(kRecoveryPort);
    EXPECT_EQ(bytes, c.pushed) << c.kind;
  }
}

// With 2 in the word at 0x168, a byte of 1 at 0x1968 still jumps, while a byte of 2 hands over to
// the recovery and pushes nothing here.
TEST_F(CpuDecisionMovesSmoke, AirRecoveryJumpsWhileAJumpIsLeft) {
  plant(kAirRecovery, {{kClimbNow, 1}, {kRecovery, 1}, {0x8004F8A4, 1}, {kPush2, 8}, {kPush1, 5}});
  f.stub(kClimbNow, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kRecovery);
  f.set_u32(kFp + 0x168, 2);
  f.set_u8(kFp + 0x1968, 1);
  run(kAirRecovery);
  EXPECT_EQ(bytes, (std::vector<u32>{0x8F, 0x7F, 0x07, 0x8E, 0x01, 0x08, 0x7F}));
  EXPECT_TRUE(f.calls_to(kRecovery).empty());
  f.set_u8(kFp + 0x1968, 2);
  run(kAirRecovery);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(f.calls_to(kRecovery).size(), 1u);
}

// No row ends in 0x7F: this function adds taps to a script and leaves ending it to others. An
// empty list means that the rule did not apply.
TEST_F(CpuDecisionMovesSmoke, RTapsOfKindStates) {
  plant(kRTaps, {{kPush1, 12}, {kPush2, 11}});
  struct Case {
    u32 situation, kind, followed, state;
    std::vector<u32> pushed;
  };
  // Situation 10 suppresses the tap that the same kind and state give in situation 0. Kind 4 goes
  // by the followed kind at 0x2238, yet with different states: 370 works for kind 3 itself but not
  // for kind 4 following 3. Some taps carry a trailing 0x8E, 1 and some do not.
  const Case cases[] = {
      {0, 3, 0, 370, {0x09, 0x8E, 1, 0x0A}},
      {10, 3, 0, 370, {}},
      {0, 13, 0, 344, {0x09, 0x8E, 1, 0x0A, 0x8E, 1}},
      {0, 16, 0, 344, {}},
      {0, 4, 3, 370, {}},
      {0, 4, 16, 502, {0x09, 0x8E, 1, 0x0A, 0x8E, 1}},
  };
  for (const Case& c : cases) {
    f.set_u32(kFp + 0x1AA0, c.situation);
    f.set_u32(kFp + 0x4, c.kind);
    f.set_u32(kFp + 0x2238, c.followed);
    f.set_u32(kFp + 0x10, c.state);
    run(kRTaps);
    EXPECT_EQ(bytes, c.pushed) << c.kind << " " << c.state;
  }
}

TEST_F(CpuDecisionMovesSmoke, KnockbackSteeringGivesUpWithoutTheStatusBit) {
  plant(kKnockback, {{kPush1, 4}, {kPush2, 5}});
  f.set_u32(kFp + 0x1AA4, 7);
  // 0xEF sets every bit except 0x10, so this one missing bit is what ends the mode: the word at
  // 0x1AA4 is copied back to 0x1AA0 and a short script is closed.
  f.set_u8(kFp + 0x221A, 0xEF);
  run(kKnockback);
  EXPECT_EQ(bytes, (std::vector<u32>{0x0A, 0x7F}));
  EXPECT_EQ(rt::read32(f.cpu(), kFp + 0x1AA0), 7u);
  // Level 0 never passes the chance: the stick is centred.
  f.set_u8(kFp + 0x221A, 0x10);
  f.set_u8(kFp + 0x1B82, 0x40);
  f.set_u32(kFp + 0x1B04, 119);
  run(kKnockback);
  EXPECT_EQ(bytes, (std::vector<u32>{0x80, 0, 0x81, 0, 0x09, 0x8E, 1, 0x7F}));
}

// Level 4 is the highest level that gives up here. The earlier mode at 0x1AA4 returns to 0x1AA0,
// and the pushes centre one axis, send 0x0A and end the script.
TEST_F(CpuDecisionMovesSmoke, DamageFallGivesBackBelowLevelFive) {
  plant(kDamageFall, {{kPush2, 14}, {kPush1, 10}});
  f.set_u32(kFp + 0x1AA4, 3);
  f.set_u32(kFp + 0x1A98, 4);
  f.set_u32(kFp + 0x10, 38);
  run(kDamageFall);
  EXPECT_EQ(bytes, (std::vector<u32>{0x80, 0x00, 0x0A, 0x7F}));
  EXPECT_EQ(rt::read32(f.cpu(), kFp + 0x1AA0), 3u);
}

// A nonzero stage situation takes the whole frame: the mode passes it on and returns before
// choosing a target or running the core step. The marker 0x55 at 0x1B81 shows that the flag writes
// were skipped too.
TEST_F(CpuDecisionMovesSmoke, ChaseModeHandsTheFrameToTheStageSituation) {
  plant_chase();
  f.stub(kStageSituation, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
  f.stub(kStageFrame);
  f.stub(kSpecialTarget);
  f.stub(kCoreStep);
  f.set_u8(kFp + 0x1B81, 0x55);
  run(kChase);
  const auto frames = f.calls_to(kStageFrame);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].arg(3), kFp);
  // The second argument is a local of the chase mode, at offset 40 in its 72-byte stack frame, so
  // it lies 32 bytes below the top.
  EXPECT_EQ(frames[0].arg(4), testing::kStackTop - 72 + 40);
  EXPECT_EQ(frames[0].arg(5), 2u);
  EXPECT_TRUE(f.calls_to(kSpecialTarget).empty());
  EXPECT_TRUE(f.calls_to(kCoreStep).empty());
  EXPECT_EQ(rt::read8(f.cpu(), kFp + 0x1B81), 0x55);
}

TEST_F(CpuDecisionMovesSmoke, ChaseModeSpecialTargetBranch) {
  const u32 walk = 0x800A80E4, near = 0x800A20A0;
  plant_chase();
  for (const u32 callee : {near, walk, kCoreStep}) f.stub(callee);
  f.stub(kStageSituation, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kSpecialTarget, [](rt::Cpu& c) { c.regs.gpr[3] = kTarget; });
  f.set_u8(kFp + 0x1B80, 0x00);
  // 0xBF has the top bit set and bit 0x40 clear. Afterwards the byte is 0xC0: the top bit survives
  // and the seven lower bits are replaced by 0x40, so a write of the whole byte would fail.
  f.set_u8(kFp + 0x1B81, 0xBF);
  f.set_u8(kFp + 0x1B82, 0x20);
  // Current and previous mode are equal going in, and on this path the word at 0x1AE8 must still
  // hold 9 afterwards.
  f.set_u32(kFp + 0x1AA0, 1);
  f.set_u32(kFp + 0x1AA4, 1);
  f.set_u32(kFp + 0x1AE8, 9);
  run(kChase);
  EXPECT_EQ(rt::read32(f.cpu(), kFp + 0x1ACC), kTarget);
  EXPECT_EQ(rt::read8(f.cpu(), kFp + 0x1B80), 0x80);
  EXPECT_EQ(rt::read8(f.cpu(), kFp + 0x1B81), 0x80 | 0x40);
  EXPECT_EQ(rt::read8(f.cpu(), kFp + 0x1B82), 0x00);
  EXPECT_EQ(rt::read32(f.cpu(), kFp + 0x1AE8), 9u);
  EXPECT_EQ(f.calls_to(walk).size(), 1u);
  EXPECT_EQ(f.calls_to(kCoreStep).size(), 1u);
}

// The target is stored and the core step runs on every frame, whatever the counter; the draw and
// the roaming depend on it.
TEST_F(CpuDecisionMovesSmoke, RoamModeDrawsOnlyOnMultiplesOfSixty) {
  plant(kRoamMode, {{kFallback, 1}, {kRandf, 1}, {kRoam, 1}, {kCoreStep, 1}});
  f.stub(kFallback, [](rt::Cpu& c) { c.regs.gpr[3] = kTarget; });
  f.stub(kRoam);
  f.stub(kCoreStep);
  // The draw is compared with this constant in guest memory, so it has to be planted; the default
  // roll of 0.25 lies below it.
  rt::write64(f.cpu(), 0x804D8830, std::bit_cast<u64>(0.5));
  // The counter is signed: -60 counts as a multiple, while -1 leaves a remainder of -1 and does
  // not.
  for (const i32 counter : {0, -60, 120, 59, -1}) {
    f.clear_calls();
    f.set_u32(kFp + 0x1B04, u32(counter));
    run(kRoamMode);
    const bool multiple = counter % 60 == 0;
    EXPECT_EQ(f.calls_to(kRandf).size(), multiple ? 1u : 0u) << counter;
    EXPECT_EQ(f.calls_to(kRoam).size(), multiple ? 1u : 0u) << counter;
    EXPECT_EQ(f.calls_to(kCoreStep).size(), 1u);
    EXPECT_EQ(rt::read32(f.cpu(), kFp + 0x1ACC), kTarget);
    // The top bit is masked off, as the value 0x28 belongs to the seven lower bits of the byte.
    EXPECT_EQ(rt::read8(f.cpu(), kFp + 0x1B81) & 0x7F, 0x28);
  }
}

// Facing right, the player pushes the same turn as at the edge in the walk-forward test. Facing
// left with 0xE0 set, it pushes the stick straight away without turning first.
TEST_F(CpuDecisionMovesSmoke, GroundedMoveLeftTurnsWhenFacingRight) {
  plant(kGrounded, {{kIslandOf, 5}, {kPush2, 35}, {kPush1, 5}, {0x800A0384, 1}});
  f.set_u8(kFp + 0x1B82, 0x02);
  set_f32(f, kFp + 0x2C, 1.0f);
  run(kGrounded);
  EXPECT_EQ(bytes, (std::vector<u32>{0x80, 0, 0x81, 0, 0x8E, 1, 0x91, 0xB0, 0x8E, 1, 0x81, 0, 0x8E, 10, 0x80, 0, 0x7F}));
  set_f32(f, kFp + 0x2C, -1.0f);
  f.set_u32(kFp + 0xE0, 1);
  run(kGrounded);
  EXPECT_EQ(bytes, (std::vector<u32>{0x81, 0, 0x80, 0xB0, 0x8E, 1, 0x7F}));
}

TEST_F(CpuDecisionMovesSmoke, MoveEntryCannedScriptOnMultiplesOfThirty) {
  plant(kMoveEntry, {{kCanned, 3}, {0x800A05F4, 1}, {kSpecialTarget, 1}, {0x800A08F0, 1}, {0x800A9CB4, 1},
                     {kGrounded, 1}});
  f.stub(kCanned);
  f.stub(kSpecialTarget);
  f.stub(0x800A9CB4);
  f.stub(kGrounded);
  f.set_u32(kFp + 0x1A94, 12);
  // 0 and -30 are multiples and start canned script 38; 31 is not, and goes to 0x800A9CB4 instead.
  // The two outcomes exclude each other.
  for (const i32 counter : {0, -30, 31}) {
    f.clear_calls();
    f.set_u32(kFp + 0x1B04, u32(counter));
    f.set_u32(kFp + 0xE0, 1);
    run(kMoveEntry);
    const auto canned = f.calls_to(kCanned);
    EXPECT_EQ(canned.size(), counter % 30 == 0 ? 1u : 0u) << counter;
    if (!canned.empty()) {
      EXPECT_EQ(canned[0].arg(4), 38u);
    }
    EXPECT_EQ(f.calls_to(0x800A9CB4).size(), counter % 30 == 0 ? 0u : 1u) << counter;
  }
}

TEST_F(CpuDecisionMovesSmoke, IslandEndGoalSearchesOnce) {
  plant(kEndGoal, {{kFirstEnd, 3}, {kLastEnd, 3}});
  f.stub(kFirstEnd);
  // Answers with its own second argument, so the end that is found can be traced back to what the
  // port passed.
  f.stub(kLastEnd, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4]; });
  set_f32(f, kFp + 0x2C, 0.0f);
  run(kEndGoal);
  EXPECT_EQ(rt::read32(f.cpu(), kFp + 0x1AE4), std::bit_cast<u32>(10000.0f));
  EXPECT_EQ(rt::read8(f.cpu(), kFp + 0x1B82), 0x20);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, kLastEnd);
  EXPECT_EQ(f.calls()[0].arg(4), 1u);
  f.clear_calls();
  // The goal is set back to zero while bit 0x20 of 0x1B82 stays from the first run. That bit, not
  // the goal's value, stops a second search, so the zero must remain.
  f.set_u32(kFp + 0x1AE4, 0);
  run(kEndGoal);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(rt::read32(f.cpu(), kFp + 0x1AE4), 0u);
}

}  // namespace
}  // namespace korv::game::cpu_decision_moves_smoke

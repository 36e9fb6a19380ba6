// The CPU player's ground movement towards its goal point: the stick ramp
// by level, the walk on the fighter's own island, the moves towards a goal
// off it, the island-end detour, the grounded decision and its entry, with
// the command writers, the collision queries and the scripts as stand-ins.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::cpu_ground_goal_moves_test {
namespace {

using Pushes = std::vector<std::vector<u32>>;

constexpr u32 kFp = 0x80520000;
constexpr u32 kTarget = 0x80530000;
constexpr u32 kIsland = 0x80540000;
constexpr u32 kIsland2 = 0x80540100;
constexpr u32 kIsland3 = 0x80540200;
constexpr u32 kCommon = 0x80550000;
constexpr u32 kTop = testing::kStackTop;

// Callees.
constexpr u32 kPush1 = 0x800B463C, kPush2 = 0x800B46B8, kPush3 = 0x800B4778, kCanned = 0x800B4880;
constexpr u32 kRandf = 0x80380528;
constexpr u32 kAngle = 0x8000D008;
constexpr u32 kFloor = 0x8004F008, kCeiling = 0x8004F8A4, kLeftWall = 0x800501CC, kRightWall = 0x800509B8;
constexpr u32 kLineFlags = 0x80054CEC;
constexpr u32 kIslandOfLine = 0x8005AB54, kIslandBelow = 0x8005AC14, kIslandEnds = 0x8005ACE8;
// Asked in this order about the line a floor query found; a nonzero answer from one of them ends
// the round and rules out the drop through the floor.
constexpr u32 kStageTests[] = {0x801EF844, 0x801FCAAC, 0x801E2D90, 0x80206D10};
constexpr u32 kJumpToGoal = 0x800A0148, kJumpForward = 0x800A0384, kJumpToTarget = 0x800A05F4;
constexpr u32 kDrop = 0x800A08F0, kSpecialTarget = 0x800A5CE0, kDodge = 0x800BA2E8;

// Ports.
constexpr u32 kRamp = 0x800AA320, kWalk = 0x800AA42C, kLevelMove = 0x800AA844;
constexpr u32 kForwardRamp = 0x800AABC8, kBelowMove = 0x800AACD0, kDetour = 0x800AAF48;
constexpr u32 kGrounded = 0x800AB224, kEntry = 0x800ABA34, kAirStep = 0x800A9CB4;

constexpr u32 kStageId = 0x8049E750, kIslandList = 0x80458E88, kCommonPointer = 0x804D6554;

// One writer call to each inner list, eight of two bytes and one of one byte. The site tests rely
// on these numbers: whatever follows a turn-back in a port starts eight two-byte sites and one
// one-byte site further on.
const Pushes kTurnBack = {{0x80, 0}, {0x81, 0}, {0x8E, 1}, {0x91, 0xB0}, {0x8E, 1},
                          {0x81, 0}, {0x8E, 0x0A}, {0x80, 0}, {0x7F}};
// Six two-byte calls and one of one byte, which is why the ramp after it begins at two-byte site 6
// and one-byte site 1.
const Pushes kFlick = {{0x81, 0}, {0x80, 0}, {0x8E, 1}, {0x91, 0x7F}, {0x8E, 1}, {0x80, 0}, {0x7F}};
// The operands are compared as whole argument registers, so the port must already have cut them
// down to a byte. At level 0 they are 1 and 0x43, that is 67.
Pushes forward_ramp(u32 step, u32 limit) { return {{0x81, 0}, {0xC2, step, limit}, {0x7F}}; }

class CpuGroundGoalMoves : public ::testing::Test {
 protected:
  CpuGroundGoalMoves() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    // A command is kept as the list of its whole argument registers, one inner list to a call, so
    // both a different grouping into writers and bits left above the low byte would show in a
    // comparison.
    f.stub(kPush1, [this](rt::Cpu& c) { pushes.push_back({c.regs.gpr[4]}); });
    f.stub(kPush2, [this](rt::Cpu& c) { pushes.push_back({c.regs.gpr[4], c.regs.gpr[5]}); });
    f.stub(kPush3, [this](rt::Cpu& c) { pushes.push_back({c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6]}); });
    for (const u32 callee : {kRandf, kAngle, kFloor, kCeiling, kLeftWall, kRightWall, kLineFlags, kIslandOfLine,
                             kIslandBelow, kJumpToGoal, kJumpForward, kJumpToTarget, kDrop, kSpecialTarget, kDodge,
                             kCanned, kStageTests[0], kStageTests[1], kStageTests[2], kStageTests[3]})
      f.stub(callee, [this, callee](rt::Cpu& c) {
        // The maps are read at the time of the call, so a test can set an answer after
        // construction without stubbing again. A callee with no entry returns 0, and f1 is left
        // alone unless float_answers names the callee.
        const auto a = answers.find(callee);
        c.regs.gpr[3] = a == answers.end() ? 0 : a->second;
        const auto fa = float_answers.find(callee);
        if (fa != float_answers.end()) c.regs.fpr[1] = {fa->second, fa->second};
      });
    // The island's two end points as the query writes them.
    f.stub(kIslandEnds, [this](rt::Cpu& c) {
      // Just the x of the two end points is written, through r4 and r5; their other coordinates
      // stay as the stack held them.
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(left_end));
      rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(right_end));
    });
    // The port reaches the shared constants through this pointer word, so a test can change the
    // float at the start of kCommon between runs.
    f.set_u32(kCommonPointer, kCommon);
    f.set_f32(kCommon, 1.0f);
    f.set_f32(kFp + 0x2C, 1.0f);
    // The fighter stands at (10, 20), and the walk and level tables measure their goals from
    // there. With +0x1AC0 at 5 and +0x1AC4 at 40, a goal 5 away counts as reached, and one 45
    // away, their sum, is still short of the walk's far rules.
    f.set_f32(kFp + 0xB0, 10.0f);
    f.set_f32(kFp + 0xB4, 20.0f);
    f.set_u32(kFp + 0x83C, 0x85);
    f.set_u32(kFp + 0x1A98, 0);
    f.set_f32(kFp + 0x1AC0, 5.0f);
    f.set_f32(kFp + 0x1AC4, 40.0f);
    f.set_u32(kStageId, 3);
    plant_all();
  }

  // Call sites for every port here: many of each callee, so that every site
  // a port looks for exists.
  void plant_all() {
    // The longest demand is the grounded decision's: its level turn-back starts at two-byte site
    // 27 and makes eight such calls, so 35 sites are needed and 40 are planted. The counts also
    // have to fit before the next port: kForwardRamp has 66 words up to kBelowMove and takes 57
    // calls.
    const std::vector<std::pair<u32, u32>> writers = {{kPush2, 40}, {kPush1, 12}, {kPush3, 4}};
    // Puts the port's own callees in front of the writers. The order among different callees does
    // not matter to the site tests, since sites are numbered for each callee on its own.
    auto with = [&](std::vector<std::pair<u32, u32>> more) {
      more.insert(more.end(), writers.begin(), writers.end());
      return more;
    };
    plant_call_counts(f, kWalk, with({{kRamp, 1}}));
    plant_call_counts(f, kForwardRamp, with({{kRamp, 1}}));
    plant_call_counts(f, kLevelMove,
                      with({{kRamp, 1}, {kIslandOfLine, 2}, {kLineFlags, 1}, {kFloor, 1}, {kStageTests[0], 1},
                            {kStageTests[1], 1}, {kStageTests[2], 1}, {kStageTests[3], 1}, {kDrop, 1},
                            {kJumpToGoal, 5}}));
    plant_call_counts(f, kBelowMove,
                      with({{kRamp, 1}, {kLineFlags, 1}, {kDrop, 1}, {kIslandOfLine, 1}, {kIslandEnds, 1},
                            {kJumpToGoal, 2}}));
    plant_call_counts(f, kDetour, {{kCeiling, 2}, {kRightWall, 1}, {kLeftWall, 1}});
    plant_call_counts(f, kGrounded,
                      with({{kIslandOfLine, 6}, {kJumpToGoal, 6}, {kJumpForward, 2}, {kRandf, 1}, {kDodge, 1},
                            {kIslandBelow, 1}, {kAngle, 1}, {kCeiling, 1}, {kWalk, 1}, {kDetour, 1},
                            {kLevelMove, 1}, {kBelowMove, 1}, {kForwardRamp, 3}}));
    plant_call_counts(f, kEntry, {{kCanned, 3}, {kJumpToTarget, 1}, {kSpecialTarget, 1}, {kDrop, 1}, {kAirStep, 1},
                                  {kGrounded, 1}});
  }

  // Stands `fn` in for the port at its address.
  void stand_in(u32 fn) {
    f.stub(fn, [this, fn](rt::Cpu& c) {
      const auto a = answers.find(fn);
      c.regs.gpr[3] = a == answers.end() ? 0 : a->second;
    });
  }

  // Empties the recorded pushes and calls, so a run is judged alone, but leaves guest memory and
  // the answers as the last case set them; a case has to set whatever it depends on. The stack
  // pointer must come back to kTop, or a frame was left open.
  mem::WriteLog run(u32 fn, u32 r3 = kFp) {
    pushes.clear();
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    mem::WriteLog log = f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], kTop);
    return log;
  }

  // The callees called, command writers left out.
  std::vector<u32> callees() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls())
      if (c.target != kPush1 && c.target != kPush2 && c.target != kPush3) out.push_back(c.target);
    return out;
  }
  u32 count(u32 target) const { return u32(f.calls_to(target).size()); }
  static bool is_push(u32 target) { return target == kPush1 || target == kPush2 || target == kPush3; }
  // The return address of the k-th planted call of `callee` in `fn`.
  u32 site(u32 fn, u32 callee, u32 k) {
    // Walks the code words from the start of fn up to the blr, 0x4E800020. The && keeps k from
    // being counted down on words that do not match, so k = 0 is the first bl to callee and k = 2
    // the third. The result is the address after that word, which is what lr holds during the
    // call.
    for (u32 a = fn; word(a) != 0x4E800020u; a += 4)
      if (word(a) == bl_word(a, callee) && k-- == 0) return a + 4;
    ADD_FAILURE() << std::hex << "no such site of " << callee << " in " << fn;
    return 0;
  }
  // Each call other than the command writers returns after its own site:
  // `sites` holds, in call order, which of its callee's sites each call is.
  void expect_call_sites(u32 fn, const std::vector<u32>& sites, const char* name) {
    std::vector<testing::StubCall> others;
    for (const testing::StubCall& c : f.calls())
      if (!is_push(c.target)) others.push_back(c);
    // An ASSERT and not an EXPECT, because the loop below indexes others by the length of sites.
    ASSERT_EQ(others.size(), sites.size()) << name;
    for (u32 k = 0; k < sites.size(); ++k)
      EXPECT_EQ(others[k].lr, site(fn, others[k].target, sites[k])) << name << ", call " << k;
  }
  // The command writers' calls return after consecutive sites of each, from
  // the one-byte writer's site `one`, the two-byte writer's site `two` and
  // the three-byte writer's site `three` on.
  void expect_push_sites(u32 fn, u32 one, u32 two, const char* name, u32 three = 0) {
    // One cursor for each writer, moved on by a call to it, so a call that is skipped or made from
    // another sequence puts the comparison out of step at once.
    u32 next[3] = {one, two, three};
    const u32 writers[3] = {kPush1, kPush2, kPush3};
    for (const testing::StubCall& c : f.calls())
      for (u32 w = 0; w < 3; ++w)
        if (c.target == writers[w]) {
          EXPECT_EQ(c.lr, site(fn, c.target, next[w]++)) << name << ", writer " << w + 1;
        }
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  void goal(f32 x, f32 y) {
    f.set_f32(kFp + 0x1ADC, x);
    f.set_f32(kFp + 0x1AE0, y);
  }
  // Grounded on an island whose ends are at `left` and `right`.
  void on_island(f32 left, f32 right) {
    // +0xE0 at 0 means on the ground. The island keeps the x of its left end at +0x8 and of its
    // right end at +0x14, and the line query answers with this island whatever line it is asked
    // about.
    f.set_u32(kFp + 0xE0, 0);
    f.set_f32(kIsland + 0x8, left);
    f.set_f32(kIsland + 0x14, right);
    answers[kIslandOfLine] = kIsland;
  }

  testing::PortFixture f;
  Pushes pushes;
  std::map<u32, u32> answers;
  std::map<u32, f64> float_answers;
  f32 left_end = -50.0f, right_end = 50.0f;
};

// --- Stick ramp by level ---

TEST_F(CpuGroundGoalMoves, RampStepAndLimitForEveryLevel) {
  constexpr u32 kStep = 0x80560000, kLimit = 0x80560010;
  // The step is 1 at level 0, 2 up to level 5, 4 for 6 and 7, and 8 for 8 and 9. The limit grows
  // by 5 a level up to 97 at level 6 and by 10 after that, ending at 127.
  const u32 step[] = {1, 2, 2, 2, 2, 2, 4, 4, 8, 8};
  const u32 limit[] = {67, 72, 77, 82, 87, 92, 97, 107, 117, 127};
  f.set_u32(kFp + 0x4, 2);
  for (u32 level = 0; level < 10; ++level) {
    f.set_u32(kStep, 0xDEAD);
    f.set_u32(kLimit, 0xBEEF);
    f.set_u32(kFp + 0x1A98, level);
    f.cpu().regs.gpr[4] = kStep;
    f.cpu().regs.gpr[5] = kLimit;
    const mem::WriteLog log = run(kRamp);
    ASSERT_EQ(log.size(), 2u) << level;
    // The step first, then the limit, each a whole word.
    EXPECT_EQ(log[0].addr, kStep);
    EXPECT_EQ(log[0].data.size(), 4u);
    EXPECT_EQ(log[1].addr, kLimit);
    EXPECT_EQ(word(kStep), step[level]) << level;
    EXPECT_EQ(word(kLimit), limit[level]) << level;
  }
}

// Kind 11 gets 64 and 127 without regard to the level. For other kinds a level outside 0 to 9,
// such as 10 or -1, stores nothing, and the caller then uses what its slots held. 0x8000000B is
// not kind 11, so the compare takes the whole word; it falls to level 0, which gives 1 and 67.
TEST_F(CpuGroundGoalMoves, RampOfKindElevenAndOfLevelsOutOfRange) {
  constexpr u32 kStep = 0x80560000, kLimit = 0x80560010;
  struct Case {
    u32 kind, level, step, limit;
  };
  for (const Case c : {Case{11, 0, 64, 127}, Case{11, 9, 64, 127}, Case{11, 0x80000000, 64, 127},
                       Case{0, 10, 0xDEAD, 0xBEEF}, Case{0, 0xFFFFFFFF, 0xDEAD, 0xBEEF},
                       Case{0x8000000B, 0, 1, 67}}) {
    f.set_u32(kStep, 0xDEAD);
    f.set_u32(kLimit, 0xBEEF);
    f.set_u32(kFp + 0x4, c.kind);
    f.set_u32(kFp + 0x1A98, c.level);
    f.cpu().regs.gpr[4] = kStep;
    f.cpu().regs.gpr[5] = kLimit;
    run(kRamp);
    EXPECT_EQ(word(kStep), c.step) << c.kind << " " << c.level;
    EXPECT_EQ(word(kLimit), c.limit) << c.kind << " " << c.level;
  }
}

// --- Forward ramp ---

TEST_F(CpuGroundGoalMoves, ForwardRampPassesTheLowBytesOfItsSlots) {
  // Level 0, kind 11, and a level with no ramp: the slots keep what the
  // stack held, and only their low bytes go into the command.
  const u32 sp = kTop - 40;
  struct Case {
    u32 kind, level;
    Pushes expected;
  };
  const Case cases[] = {{2, 0, forward_ramp(1, 0x43)},
                        {11, 3, forward_ramp(64, 127)},
                        {2, 8, forward_ramp(8, 117)},
                        {2, 12, forward_ramp(0x44, 0x88)}};
  for (const Case& c : cases) {
    // The slot at sp + 0x10 receives the step and the one at sp + 0xC the limit. At level 12
    // neither is stored, so 0x11223344 and 0x55667788 survive and the command carries their low
    // bytes, 0x44 and 0x88.
    f.set_u32(sp + 0x10, 0x11223344);
    f.set_u32(sp + 0xC, 0x55667788);
    f.set_u32(kFp + 0x4, c.kind);
    f.set_u32(kFp + 0x1A98, c.level);
    f.set_u32(kFp + 0x10, 20);
    run(kForwardRamp);
    EXPECT_EQ(pushes, c.expected) << c.level;
    // The flick holds the first sites of the one- and two-byte writers.
    expect_push_sites(kForwardRamp, 1, 6, "ramp", 0);
  }
}

// The state is tested before the ramp is asked for, so the step slot keeps its planted word. 244
// and 247 bracket the pair and must take the ramp.
TEST_F(CpuGroundGoalMoves, ForwardRampFlicksInStates245And246WithoutTheRamp) {
  const u32 sp = kTop - 40;
  for (const u32 state : {245u, 246u}) {
    f.set_u32(sp + 0x10, 0x11223344);
    f.set_u32(kFp + 0x10, state);
    run(kForwardRamp);
    EXPECT_EQ(pushes, kFlick) << state;
    expect_push_sites(kForwardRamp, 0, 0, "flick");
    EXPECT_EQ(word(sp + 0x10), 0x11223344u) << "the ramp ran";
  }
  for (const u32 state : {244u, 247u}) {
    f.set_u32(kFp + 0x10, state);
    run(kForwardRamp);
    EXPECT_EQ(pushes, forward_ramp(1, 0x43)) << state;
  }
}

// --- Walk on the fighter's own island ---

struct WalkCase {
  const char* name;
  u32 state, level;
  f32 facing, gx, gy;  // goal relative to the fighter at (10, 20)
  u8 bits;             // +0x1B80
  f32 c0;
  Pushes expected;
};

// The flick state is tested first: the opening case has its goal behind and still does not turn. A
// goal (60, 80) away is 100 off, beyond 45, where bit 0x80 of +0x1B80 chooses the 0x90 command
// over the ramp; (27, 36) is exactly 45 and takes the ramp even with the bit set. In states 19 to
// 21 the 0x90 command needs no lead-in.
TEST_F(CpuGroundGoalMoves, WalkOnTheIsland) {
  const WalkCase cases[] = {
      {"flick even with the goal behind", 245, 0, 1.0f, -30.0f, 0.0f, 0x00, 1.0f, kFlick},
      {"flick 246", 246, 0, -1.0f, -30.0f, 0.0f, 0x00, 1.0f, kFlick},
      {"goal behind: turn", 0, 0, 1.0f, -30.0f, 0.0f, 0x00, 1.0f, kTurnBack},
      {"goal behind facing left", 0, 0, -1.0f, 30.0f, 0.0f, 0x00, 1.0f, kTurnBack},
      {"goal reached at exactly r0", 0, 0, 1.0f, 3.0f, 4.0f, 0x00, 1.0f, {{0x80, 0}, {0x81, 0}, {0x7F}}},
      {"goal at own x, above, near", 0, 9, -1.0f, 0.0f, 30.0f, 0x00, 1.0f, {{0x81, 0}, {0xC1, 8, 127}, {0x7F}}},
      {"far, bit clear: ramp", 0, 6, 1.0f, 60.0f, 80.0f, 0x00, 1.0f, {{0x81, 0}, {0xC1, 4, 97}, {0x7F}}},
      {"far, bit set, walking state", 20, 6, 1.0f, 60.0f, 80.0f, 0x80, 1.0f, {{0x81, 0}, {0x90, 0x7F}, {0x7F}}},
      {"far, bit set, state 19", 19, 6, 1.0f, 60.0f, 80.0f, 0xFF, 1.0f, {{0x81, 0}, {0x90, 0x7F}, {0x7F}}},
      {"far, bit set, state 21", 21, 6, 1.0f, 60.0f, 80.0f, 0x80, 1.0f, {{0x81, 0}, {0x90, 0x7F}, {0x7F}}},
      {"far, bit set, other state", 22, 6, 1.0f, 60.0f, 80.0f, 0x80, 1.0f,
       {{0x81, 0}, {0x90, 0}, {0x8E, 2}, {0x90, 0x7F}, {0x7F}}},
      {"far, other bits only", 20, 6, 1.0f, 60.0f, 80.0f, 0x7F, 1.0f, {{0x81, 0}, {0xC1, 4, 97}, {0x7F}}},
      // Between r1 and r0 + r1: the level's limit.
      {"beyond the band", 0, 7, 1.0f, 27.0f, 36.0f, 0x80, 1.0f, {{0x81, 0}, {0xC1, 4, 107}, {0x7F}}},
      // Inside the band: lo = max(80, min(L, 127 c0)), then the clamp to L.
      {"band, lo 80, clamped to L", 0, 0, 1.0f, 12.0f, 16.0f, 0x00, 1.0f, {{0x81, 0}, {0xC1, 1, 67}, {0x7F}}},
      {"band, lo 80 at level 9", 0, 9, 1.0f, 12.0f, 16.0f, 0x00, 0.5f, {{0x81, 0}, {0xC1, 8, 100}, {0x7F}}},
      {"band, lo from c0", 0, 9, 1.0f, 12.0f, 16.0f, 0x00, 0.9f, {{0x81, 0}, {0xC1, 8, 119}, {0x7F}}},
      {"NaN goal: released", 0, 9, 1.0f, 12.0f, NAN, 0x00, 1.0f, {{0x80, 0}, {0x81, 0}, {0x7F}}},
  };
  for (const WalkCase& c : cases) {
    f.set_u32(kFp + 0x10, c.state);
    f.set_u32(kFp + 0x1A98, c.level);
    f.set_f32(kFp + 0x2C, c.facing);
    goal(10.0f + c.gx, 20.0f + c.gy);
    f.set_u8(kFp + 0x1B80, c.bits);
    // At (12, 16) the distance is 20 and t = 15 / 35. Level 9 with c0 = 0.5 has 127 x 0.5 = 63.5,
    // lifted to 80, and 80 + 47 t = 100.1 gives 100; with c0 = 0.9 it is 114.3 + 12.7 t = 119.7,
    // cut to 119. At level 0 the result, 74, exceeds the limit and becomes 67.
    f.set_f32(kCommon, c.c0);
    run(kWalk);
    EXPECT_EQ(pushes, c.expected) << c.name;
  }
}

TEST_F(CpuGroundGoalMoves, WalkJustBeyondTheGoalRadiusAtLevelNine) {
  // c0 x 127 below 80: lo is 80, and just beyond r0 the limit is 80.
  f.set_u32(kFp + 0x1A98, 9);
  f.set_f32(kCommon, 0.25f);
  // t is 0.0625 / 35, about 0.0018, so 47 t adds less than 0.1 to the lower bound and truncation
  // leaves 80.
  goal(10.0f + 5.0625f, 20.0f);
  run(kWalk);
  EXPECT_EQ(pushes, (Pushes{{0x81, 0}, {0xC1, 8, 80}, {0x7F}}));
}

TEST_F(CpuGroundGoalMoves, WalkInterpolatesTheLimitInSinglePrecision) {
  // An odd band and radius: the limit follows t x (L - lo) + lo fused, then truncation.
  f.set_u32(kFp + 0x1A98, 7);
  f.set_f32(kCommon, 0.8f);
  f.set_f32(kFp + 0x1AC0, 3.5f);
  f.set_f32(kFp + 0x1AC4, 37.25f);
  // With a lower bound of 101.6 and a limit of 107 the range is just 5.4 wide. At 17.5 t is 14 /
  // 33.75, and 103.8 is cut to 103; at 37 the sum is just under 107 and gives 106.
  for (const f32 dx : {4.0f, 9.0f, 17.5f, 30.0f, 37.0f}) {
    goal(10.0f + dx, 20.0f);
    run(kWalk);
    const f32 r0 = 3.5f, r1 = 37.25f, l = 107.0f;
    const f32 m = 127.0f * 0.8f;
    const f32 t = (dx - r0) / (r1 - r0);
    f32 lo = l < m ? l : m;
    lo = 80.0f > lo ? 80.0f : lo;
    // fmaf rounds once, as the PowerPC fused multiply-add does; a separate product and sum would
    // round twice and could end on the other side of a whole number.
    const i32 a = i32(std::fmaf(t, l - lo, lo));
    const u32 v = f32(a) > l ? 107u : u32(a);
    EXPECT_EQ(pushes, (Pushes{{0x81, 0}, {0xC1, 4, v & 0xFF}, {0x7F}})) << dx;
  }
}

// --- Goal roughly level and ahead ---

struct LevelCase {
  const char* name;
  f32 island_right;  // the island's right end; the fighter faces right at x = 10
  // touching is written to +0x824 and drop_word to +0x2168. The cases take 1 and 0x800 as touching
  // and 0xF000 as not, so bits 12 to 15 do not count.
  u32 touching, drop_word;
  i32 line;
  u32 flags, floor, claimed;  // floor query answer, index of the stage test claiming (4 = none)
  f32 gx, gy;
  Pushes expected;
  std::vector<u32> calls;
  // The jump's site (touching off the end 0, goal higher 1, far 2, touching
  // at the end 3), or the ramp's (off the end 0, at the end 1).
  u32 site;
};

// An end less than 5 ahead changes the rules: 14 is 4 from the fighter's 10, while 40 is 30 away.
// At the end the drop through the floor is tried first, then come the jumps for a higher goal, for
// one more than 40 away on either side, and for touching; what is left is the ramp. Away from the
// end just touching makes it jump.
TEST_F(CpuGroundGoalMoves, LevelGoalMoves) {
  const u32 ramp_jump = kJumpToGoal;
  const LevelCase cases[] = {
      {"not at the end, free: ramp", 40.0f, 0, 0, 0x85, 0, 0, 4, 30, 0, forward_ramp(1, 0x43), {kIslandOfLine}, 0},
      {"not at the end, touching: jump", 40.0f, 0x800, 0, 0x85, 0, 0, 4, 30, 0, {}, {kIslandOfLine, ramp_jump}, 0},
      {"touching only above bit 11", 40.0f, 0xF000, 0, 0x85, 0, 0, 4, 30, 0, forward_ramp(1, 0x43),
       {kIslandOfLine}, 0},
      {"end, no drop word: goal higher", 14.0f, 0, 0, 0x85, 0x100, 1, 4, 30, 0.5f, {}, {kIslandOfLine, ramp_jump}, 1},
      {"end, level and 40 away: ramp", 14.0f, 0, 0, 0x85, 0x100, 1, 4, 40, 0, forward_ramp(1, 0x43),
       {kIslandOfLine}, 1},
      {"end, level and beyond 40: jump", 14.0f, 0, 0, 0x85, 0x100, 1, 4, 40.5f, 0, {}, {kIslandOfLine, ramp_jump}, 2},
      {"end, behind and beyond 40: jump", 14.0f, 0, 0, 0x85, 0x100, 1, 4, -41, 0, {}, {kIslandOfLine, ramp_jump}, 2},
      {"end, touching: jump", 14.0f, 1, 0, 0x85, 0x100, 1, 4, 30, 0, {}, {kIslandOfLine, ramp_jump}, 3},
      {"end, drop word, pass-through floor below: drop", 14.0f, 0, 1, 0x85, 0x100, 7, 4, 30, 5, {},
       {kIslandOfLine, kLineFlags, kFloor, kStageTests[0], kStageTests[1], kStageTests[2], kStageTests[3], kDrop}, 0},
      {"end, drop word, floor claimed first: no drop", 14.0f, 0, 1, 0x85, 0x100, 7, 0, 30, 5, {},
       {kIslandOfLine, kLineFlags, kFloor, kStageTests[0], ramp_jump}, 1},
      {"end, drop word, floor claimed last: no drop", 14.0f, 0, 1, 0x85, 0x100, 7, 3, 30, 0, forward_ramp(1, 0x43),
       {kIslandOfLine, kLineFlags, kFloor, kStageTests[0], kStageTests[1], kStageTests[2], kStageTests[3]}, 1},
      {"end, drop word, no floor below", 14.0f, 0, 1, 0x85, 0x100, 0, 4, 30, 0, forward_ramp(1, 0x43),
       {kIslandOfLine, kLineFlags, kFloor}, 1},
      {"end, drop word, solid floor", 14.0f, 0, 1, 0x85, 0xFEFF, 7, 4, 30, 0, forward_ramp(1, 0x43),
       {kIslandOfLine, kLineFlags}, 1},
      {"end, drop word, no line", 14.0f, 0, 1, -1, 0x100, 7, 4, 30, 0, forward_ramp(1, 0x43), {kIslandOfLine}, 1},
  };
  for (const LevelCase& c : cases) {
    on_island(-100.0f, c.island_right);
    f.set_u32(kFp + 0x10, 0);
    f.set_u32(kFp + 0x824, c.touching);
    f.set_u32(kFp + 0x2168, c.drop_word);
    f.set_u32(kFp + 0x83C, u32(c.line));
    answers[kLineFlags] = c.flags;
    answers[kFloor] = c.floor;
    // At most one of the four tests answers 1, and a claimed of 4 leaves them all at 0. The list
    // of calls then shows where the round stopped: index 0 ends it after one test, index 3 after
    // four.
    for (u32 k = 0; k < 4; ++k) answers[kStageTests[k]] = k == c.claimed ? 1 : 0;
    goal(10.0f + c.gx, 20.0f + c.gy);
    run(kLevelMove);
    EXPECT_EQ(pushes, c.expected) << c.name;
    EXPECT_EQ(callees(), c.calls) << c.name;
    for (const testing::StubCall& call : f.calls_to(kJumpToGoal)) {
      EXPECT_EQ(call.lr, site(kLevelMove, kJumpToGoal, c.site)) << c.name;
    }
    // After the flick's sites, each ramp has one site of each writer.
    expect_push_sites(kLevelMove, 1 + c.site, 6 + c.site, c.name, c.site);
    for (const testing::StubCall& call : f.calls()) {
      // The island query gets the line number itself, so -1 goes out as 0xFFFFFFFF and is not
      // filtered; the jump and the drop get the fighter.
      if (call.target == kJumpToGoal || call.target == kDrop || call.target == kIslandOfLine) {
        EXPECT_EQ(call.arg(3), call.target == kIslandOfLine ? u32(c.line) : kFp) << c.name;
      }
    }
  }
}

TEST_F(CpuGroundGoalMoves, LevelGoalFloorQueryBelowTheFighter) {
  on_island(-100.0f, 14.0f);
  f.set_u32(kFp + 0x2168, 0x80000000);
  f.set_u32(kFp + 0x83C, 0x1234);
  f.set_f32(kFp + 0xB0, 10.25f);
  f.set_f32(kFp + 0xB4, 20.75f);
  goal(30.0f, 20.75f);
  answers[kLineFlags] = 0x100;
  answers[kFloor] = 1;
  // The port's frame is 88 bytes. Slot sp + 0x8 is filled beforehand because the ninth integer
  // argument goes there under the PowerPC convention, after r3 to r10, and the query must find 0
  // in it; 0x77 in the line slot must likewise have become -1 by then.
  const u32 sp = kTop - 88;
  f.set_u32(sp + 0x8, 0xAAAAAAAA);
  f.set_u32(sp + 0x18, 0x77);
  u32 line_at_query = 0, stacked = 0;
  f.stub(kFloor, [&](rt::Cpu& c) {
    line_at_query = rt::read32(c, sp + 0x18);
    stacked = rt::read32(c, c.regs.gpr[1] + 0x8);
    rt::write32(c, sp + 0x18, 0x4321);  // the line found
    c.regs.gpr[3] = 1;
  });
  run(kLevelMove);
  const auto floor = f.calls_to(kFloor);
  ASSERT_EQ(floor.size(), 1u);
  EXPECT_EQ(floor[0].sp, sp);
  EXPECT_EQ(line_at_query, 0xFFFFFFFFu);
  EXPECT_EQ(stacked, 0u);
  const std::vector<u32> ints = {sp + 0x28, sp + 0x18, sp + 0x14, sp + 0x1C, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0};
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(floor[0].arg(3 + k), ints[k]) << "r" << 3 + k;
  EXPECT_EQ(floor[0].farg(1), 10.25);
  // The probe runs straight down from 10 below the fighter to 1000 below it, from 10.75 to
  // -979.25, so a floor at the fighter's own height is not on its path.
  EXPECT_EQ(floor[0].farg(2), f64(20.75f - 10.0f));
  EXPECT_EQ(floor[0].farg(3), 10.25);
  EXPECT_EQ(floor[0].farg(4), f64(20.75f - 1000.0f));
  EXPECT_EQ(floor[0].farg(5), 0.0);
  EXPECT_EQ(f.calls_to(kLineFlags)[0].arg(3), 0x1234u);
  // The stage tests get the line the query left.
  for (const u32 test : kStageTests) EXPECT_EQ(f.calls_to(test).at(0).arg(3), 0x4321u);
  EXPECT_EQ(count(kDrop), 1u);
  EXPECT_TRUE(pushes.empty());
}

// At the island's end, touching and with a higher goal, the other rules would jump; the state
// comes first and not even the island is looked up.
TEST_F(CpuGroundGoalMoves, LevelGoalFlicksInStates245And246) {
  for (const u32 state : {245u, 246u}) {
    on_island(-100.0f, 14.0f);
    f.set_u32(kFp + 0x10, state);
    f.set_u32(kFp + 0x824, 1);
    goal(60.0f, 40.0f);
    run(kLevelMove);
    EXPECT_EQ(pushes, kFlick);
    expect_push_sites(kLevelMove, 0, 0, "flick");
    EXPECT_TRUE(callees().empty());
  }
}

TEST_F(CpuGroundGoalMoves, EdgeAheadTestReadsTheEndInTheFacingDirection) {
  // Through the level move: the edge decides between the island-end rules
  // (a far goal jumps) and the ramp (free, not touching).
  struct Case {
    const char* name;
    u32 airborne;
    bool island;
    f32 facing, left, right, own_x;
    bool at_end;
  };
  // The distance to the end is absolute and must be below 5: 4.9 counts, 5 does not, and 4 behind
  // does. A facing of 0 or NaN is not greater than 0, so both read the left end. The word 1 means
  // airborne, while 2 is treated as ground.
  const Case cases[] = {
      {"right end 4.9 ahead", 0, true, 1.0f, -100.0f, 14.9f, 10.0f, true},
      {"right end 5 ahead", 0, true, 1.0f, -100.0f, 15.0f, 10.0f, false},
      {"right end 4 behind", 0, true, 1.0f, -100.0f, 6.0f, 10.0f, true},
      {"facing 0 uses the left end", 0, true, 0.0f, 7.0f, 11.0f, 10.0f, true},
      {"facing 0, left end far", 0, true, 0.0f, -7.0f, 11.0f, 10.0f, false},
      {"facing left", 0, true, -1.0f, 6.0f, 11.0f, 10.0f, true},
      {"facing NaN uses the left end", 0, true, NAN, 7.0f, 11.0f, 10.0f, true},
      {"airborne", 1, true, 1.0f, -100.0f, 11.0f, 10.0f, false},
      {"ground_or_air 2 is grounded", 2, true, 1.0f, -100.0f, 14.9f, 10.0f, true},
      {"no island", 0, false, 1.0f, -100.0f, 11.0f, 10.0f, false},
  };
  for (const Case& c : cases) {
    on_island(c.left, c.right);
    if (!c.island) answers[kIslandOfLine] = 0;
    f.set_u32(kFp + 0xE0, c.airborne);
    f.set_f32(kFp + 0x2C, c.facing);
    f.set_f32(kFp + 0xB0, c.own_x);
    // A level goal 100 away is beyond the 40 that makes the island-end rules jump, while the
    // ordinary rules ramp, so the jump count gives away which rules ran.
    goal(c.own_x + 100.0f, 20.0f);
    run(kLevelMove);
    EXPECT_EQ(count(kJumpToGoal), c.at_end ? 1u : 0u) << c.name;
    EXPECT_EQ(count(kIslandOfLine), c.airborne == 1 ? 0u : 1u) << c.name;
  }
}

// --- Goal well below ---

struct BelowCase {
  const char* name;
  u32 flags;
  bool island;
  // gx is the goal's own x here, not an offset; the fighter is at 10 and the goal's y is -80.
  f32 facing, gx;
  u32 touching, stage;
  Pushes expected;
  std::vector<u32> calls;
};

// The flag 0x100 on the line decides first and drops even with the goal behind. Then a goal beyond
// an island end and behind the fighter turns it round: -60 is past -50 while it faces right. A
// goal behind but within the island does not turn it; touching makes it jump there, except on
// stage 22.
TEST_F(CpuGroundGoalMoves, BelowGoalMoves) {
  const BelowCase cases[] = {
      {"pass-through floor, goal behind: drop", 0x100, true, 1.0f, -100, 0, 3, {}, {kLineFlags, kDrop}},
      {"beyond the left end, behind: turn", 0, true, 1.0f, -60, 0, 3, kTurnBack,
       {kLineFlags, kIslandOfLine, kIslandEnds}},
      {"beyond the right end, behind: turn", 0, true, -1.0f, 60, 0, 3, kTurnBack,
       {kLineFlags, kIslandOfLine, kIslandEnds}},
      {"beyond the right end, ahead: ramp", 0, true, 1.0f, 60, 0, 3, forward_ramp(1, 0x43),
       {kLineFlags, kIslandOfLine, kIslandEnds}},
      {"inside, behind: ramp", 0, true, 1.0f, -5, 0, 3, forward_ramp(1, 0x43),
       {kLineFlags, kIslandOfLine, kIslandEnds}},
      {"inside, behind, touching: jump", 0, true, 1.0f, -5, 0x10, 3, {},
       {kLineFlags, kIslandOfLine, kIslandEnds, kJumpToGoal}},
      {"stage 22, touching: ramp", 0, true, 1.0f, -5, 0x10, 22, forward_ramp(1, 0x43),
       {kLineFlags, kIslandOfLine, kIslandEnds}},
      {"no island: no end query", 0xFEFF, false, 1.0f, -100, 0, 3, forward_ramp(1, 0x43),
       {kLineFlags, kIslandOfLine}},
  };
  for (const BelowCase& c : cases) {
    f.set_u32(kFp + 0x10, 0);
    f.set_u32(kFp + 0x83C, 0x85);
    answers[kLineFlags] = c.flags;
    answers[kIslandOfLine] = c.island ? kIsland : 0;
    f.set_f32(kFp + 0x2C, c.facing);
    f.set_u32(kFp + 0x824, c.touching);
    f.set_u32(kStageId, c.stage);
    left_end = -50.0f;
    right_end = 50.0f;
    goal(c.gx, -80.0f);
    run(kBelowMove);
    EXPECT_EQ(pushes, c.expected) << c.name;
    EXPECT_EQ(callees(), c.calls) << c.name;
    // The flick's sites come first, then the turn-back's, then the ramp's.
    if (c.expected == kTurnBack)
      expect_push_sites(kBelowMove, 1, 6, c.name);
    else
      expect_push_sites(kBelowMove, 2, 14, c.name, 0);
  }
}

TEST_F(CpuGroundGoalMoves, BelowGoalQueriesTheEndsIntoItsFrame) {
  const u32 sp = kTop - 72;
  answers[kIslandOfLine] = kIsland3;
  // With line -1 the flag query is left out, and with level 12 the ramp stores nothing, so the
  // command shows the low bytes of the two planted slots, 0xB1 and 0xD2.
  f.set_u32(kFp + 0x83C, 0xFFFFFFFF);
  f.set_u32(kFp + 0x1A98, 12);
  f.set_u32(sp + 0x34, 0x0102A0B1);
  f.set_u32(sp + 0x30, 0x0304C0D2);
  goal(0.0f, -80.0f);
  run(kBelowMove);
  // No line: no flags query; the island query still runs with -1.
  EXPECT_EQ(count(kLineFlags), 0u);
  ASSERT_EQ(count(kIslandOfLine), 1u);
  EXPECT_EQ(f.calls_to(kIslandOfLine)[0].arg(3), 0xFFFFFFFFu);
  const auto ends = f.calls_to(kIslandEnds);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].arg(3), kIsland3);
  EXPECT_EQ(ends[0].arg(4), sp + 0x24);
  EXPECT_EQ(ends[0].arg(5), sp + 0x18);
  EXPECT_EQ(pushes, forward_ramp(0xB1, 0xD2));
}

// The floor would allow a drop, but the flick state is tested before the flags are read.
TEST_F(CpuGroundGoalMoves, BelowGoalFlicksWithoutTheRamp) {
  const u32 sp = kTop - 72;
  f.set_u32(sp + 0x34, 0x5A5A5A5A);
  f.set_u32(kFp + 0x10, 246);
  answers[kLineFlags] = 0x100;
  run(kBelowMove);
  EXPECT_EQ(pushes, kFlick);
  expect_push_sites(kBelowMove, 0, 0, "flick");
  EXPECT_TRUE(callees().empty());
  EXPECT_EQ(word(sp + 0x34), 0x5A5A5A5Au);
}

// --- Detour to a reachable island end ---

class CpuGroundDetour : public CpuGroundGoalMoves {
 protected:
  CpuGroundDetour() {
    f.set_u32(kStageId, 7);
    f.set_f32(kFp + 0x1FE0, 10.0f);  // height reach 2 x 10 + 4.5
    f.set_f32(kFp + 0x1FF0, 4.5f);
    f.set_f32(kFp + 0x1FEC, 6.0f);  // reach 30
    // A goal and a radius unlike those a detour stores, so expect_untouched can see whether it
    // wrote them.
    goal(111.0f, 222.0f);
    f.set_f32(kFp + 0x1AC0, 9.0f);
    f.set_u32(kIslandList, 0);
  }
  // Islands in list order, each with its left and right end points.
  void islands(const std::vector<std::pair<std::pair<f32, f32>, std::pair<f32, f32>>>& ends) {
    // Builds a singly linked list in guest memory: the first word of an island is the next one's
    // address, and 0 ends the list. The third coordinates, 7 for left ends and 8 for right ends,
    // show which end was copied.
    const u32 at[] = {kIsland, kIsland2, kIsland3};
    f.set_u32(kIslandList, ends.empty() ? 0 : at[0]);
    for (u32 k = 0; k < ends.size(); ++k) {
      f.set_u32(at[k], k + 1 < ends.size() ? at[k + 1] : 0);
      f.set_f32(at[k] + 0x8, ends[k].first.first);
      f.set_f32(at[k] + 0xC, ends[k].first.second);
      f.set_f32(at[k] + 0x10, 7.0f);
      f.set_f32(at[k] + 0x14, ends[k].second.first);
      f.set_f32(at[k] + 0x18, ends[k].second.second);
      f.set_f32(at[k] + 0x1C, 8.0f);
    }
  }
  u32 result() { return f.cpu().regs.gpr[3]; }
  void expect_untouched(const char* name) {
    EXPECT_EQ(word(kFp + 0x1AE8), 0u) << name;
    EXPECT_EQ(rt::read32(f.cpu(), kFp + 0x1ADC), std::bit_cast<u32>(111.0f)) << name;
    EXPECT_EQ(rt::read32(f.cpu(), kFp + 0x1AC0), std::bit_cast<u32>(9.0f)) << name;
  }
};

// A +0x1AE8 of -1 counts as a running detour and blocks a new one. 0x107 has the low byte of stage
// 7 and must still be refused, so the whole word is compared.
TEST_F(CpuGroundDetour, NoDetourWhileOneRunsOrOffStageSeven) {
  islands({{{15, 25}, {30, 30}}});
  f.set_u32(kFp + 0x1AE8, 0xFFFFFFFF);
  f.set_u32(kStageId, 7);
  run(kDetour);
  EXPECT_EQ(result(), 0u);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kFp + 0x1AE8, 0);
  for (const u32 stage : {0u, 6u, 8u, 0x107u}) {
    f.set_u32(kStageId, stage);
    run(kDetour);
    EXPECT_EQ(result(), 0u) << stage;
    EXPECT_TRUE(f.calls().empty()) << stage;
    expect_untouched("off stage");
  }
  f.set_u32(kStageId, 7);
  islands({});
  run(kDetour);
  EXPECT_EQ(result(), 0u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(CpuGroundDetour, FacingRightStartsTheDetourAtTheFirstReachableLeftEnd) {
  // The fighter at (10, 20); reach 30 across, 24.5 up.
  islands({{{9, 30}, {20, 30}}, {{15, 20}, {0, 0}}, {{12, 22}, {0, 0}}});
  // The third island's point (12, 22) would do as well, but the walk stops at the first that
  // passes.
  const mem::WriteLog log = run(kDetour);
  EXPECT_EQ(result(), 1u);
  // The first island's point lies behind: no query for it; the second is level.
  ASSERT_EQ(f.calls().size(), 2u);
  const testing::StubCall& ceiling = f.calls()[0];
  const testing::StubCall& wall = f.calls()[1];
  EXPECT_EQ(ceiling.target, kCeiling);
  EXPECT_EQ(wall.target, kRightWall);
  const u32 sp = kTop - 144;
  for (const testing::StubCall& c : {ceiling, wall}) {
    const std::vector<u32> ints = {sp + 0x38, sp + 0x28, sp + 0x24, sp + 0x2C, 0xFFFFFFFF, 0xFFFFFFFF};
    for (u32 k = 0; k < 6; ++k) EXPECT_EQ(c.arg(3 + k), ints[k]) << "r" << 3 + k;
    EXPECT_EQ(c.farg(1), 10.0);
    EXPECT_EQ(c.farg(2), 20.0);
    EXPECT_EQ(c.farg(3), 15.0);
    EXPECT_EQ(c.farg(4), 20.0);
  }
  EXPECT_EQ(rt::read32(f.cpu(), sp + 0x44), std::bit_cast<u32>(15.0f));
  EXPECT_EQ(rt::read32(f.cpu(), sp + 0x4C), std::bit_cast<u32>(7.0f));
  // The detour's stores, in order.
  std::vector<std::pair<u32, u32>> stores;
  // The log holds the port's stack stores too; the range keeps those to the fighter record. The
  // old goal has to be saved at +0x1AEC and +0x1AF0 before the new one overwrites it, so the order
  // is part of the test.
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= kFp && e.addr < kFp + 0x2400) {
      ASSERT_EQ(e.data.size(), 4u);
      // Guest memory is big-endian, so the first byte of the entry is the top one.
      stores.push_back({e.addr - kFp, u32(e.data[0]) << 24 | u32(e.data[1]) << 16 | u32(e.data[2]) << 8 | e.data[3]});
    }
  const std::vector<std::pair<u32, u32>> expected = {
      {0x1AE8, 300},
      {0x1AEC, std::bit_cast<u32>(111.0f)},
      {0x1AF0, std::bit_cast<u32>(222.0f)},
      {0x1ADC, std::bit_cast<u32>(15.0f)},
      {0x1AE0, std::bit_cast<u32>(20.0f)},
      {0x1AC0, std::bit_cast<u32>(5.0f)},
  };
  EXPECT_EQ(stores, expected);
}

struct DetourCase {
  const char* name;
  f32 facing;
  f32 px, py;  // the end point on the facing side, the fighter at (10, 20)
  u32 ceiling, wall;
  u32 expected;
  u32 queries;
};

// Facing right takes points level or above, facing left points level or below, and a point on the
// wrong side costs no query. Both queries run before the reach is tested, so a point too far away
// still counts two. The limits hold on each axis alone: (-15, 0) is 25 across and 20 down, 32 in a
// straight line, and passes.
TEST_F(CpuGroundDetour, ReachAndBlockingTests) {
  const DetourCase cases[] = {
      {"right: straight above", 1.0f, 10, 30, 0, 0, 1, 2},
      {"right: below", 1.0f, 20, 19.5f, 0, 0, 0, 0},
      {"right: ceiling", 1.0f, 20, 30, 1, 0, 0, 1},
      {"right: wall", 1.0f, 20, 30, 0, 1, 0, 2},
      {"right: just within height", 1.0f, 20, 44.25f, 0, 0, 1, 2},
      {"right: at the height reach", 1.0f, 20, 44.5f, 0, 0, 0, 2},
      {"right: at the reach", 1.0f, 40, 20, 0, 0, 0, 2},
      {"right: just within the reach", 1.0f, 39.75f, 20, 0, 0, 1, 2},
      {"left: above", -1.0f, 0, 25, 0, 0, 0, 0},
      {"left: level", -1.0f, 0, 20, 0, 0, 1, 2},
      {"left: below", -1.0f, -15, 0, 0, 0, 1, 2},
      {"left: ahead of it is behind", -1.0f, 11, 10, 0, 0, 0, 0},
      {"left: wall", -1.0f, 0, 10, 0, 5, 0, 2},
      {"left: too far down", -1.0f, 0, -4.5f, 0, 0, 0, 2},
      {"NaN facing walks left", NAN, 0, 10, 0, 0, 1, 2},
  };
  for (const DetourCase& c : cases) {
    // A detour that started leaves its own goal, counter and radius behind, and a nonzero counter
    // would block the next case.
    goal(111.0f, 222.0f);
    f.set_u32(kFp + 0x1AE8, 0);
    f.set_f32(kFp + 0x1AC0, 9.0f);
    f.set_f32(kFp + 0x2C, c.facing);
    // The side not faced holds a point that would pass.
    if (c.facing > 0)
      islands({{{c.px, c.py}, {-500, -500}}});
    else
      islands({{{500, 500}, {c.px, c.py}}});
    answers[kCeiling] = c.ceiling;
    answers[kLeftWall] = c.wall;
    answers[kRightWall] = c.wall;
    run(kDetour);
    EXPECT_EQ(result(), c.expected) << c.name;
    EXPECT_EQ(f.calls().size(), c.queries) << c.name;
    for (const testing::StubCall& call : f.calls()) {
      EXPECT_NE(call.target, c.facing > 0 ? kLeftWall : kRightWall) << c.name;
      // The right-facing walk's ceiling query comes first, the left-facing one's second.
      const u32 k = call.target == kCeiling && !(c.facing > 0) ? 1 : 0;
      EXPECT_EQ(call.lr, site(kDetour, call.target, k)) << c.name;
      EXPECT_EQ(call.farg(3), f64(c.px)) << c.name;
      EXPECT_EQ(call.farg(4), f64(c.py)) << c.name;
    }
    if (c.expected) {
      EXPECT_EQ(word(kFp + 0x1ADC), std::bit_cast<u32>(c.px)) << c.name;
      EXPECT_EQ(word(kFp + 0x1AE0), std::bit_cast<u32>(c.py)) << c.name;
      EXPECT_EQ(word(kFp + 0x1AE8), 300u) << c.name;
    } else {
      expect_untouched(c.name);
    }
  }
}

// --- Grounded decision ---

class CpuGrounded : public CpuGroundGoalMoves {
 protected:
  CpuGrounded() {
    // The five helpers are stubbed so that the tests see which one the decision picks; their own
    // behaviour is tested above.
    for (const u32 fn : {kWalk, kDetour, kLevelMove, kBelowMove, kForwardRamp}) stand_in(fn);
    f.set_u32(kTarget + 0x83C, 0x1234);
    // The upward probe starts from this point, (10.5, 21.5), and not from the position (10, 20);
    // the different numbers make a mix-up visible.
    f.set_u32(kFp + 0x6F4, std::bit_cast<u32>(10.5f));
    f.set_u32(kFp + 0x6F8, std::bit_cast<u32>(21.5f));
  }
};

TEST_F(CpuGrounded, ForcedMoveLeft) {
  struct Case {
    const char* name;
    f32 facing, right_end;
    Pushes expected;
    std::vector<u32> calls, sites;
    u32 one, two;  // the writers' first sites
  };
  // Bit 0x02 of +0x1B82 forces the move, and it comes ahead of the chase, whose bits and target
  // are set too. Facing left, an end at 7 is 3 away and calls for a jump. The walk left begins at
  // sites 1 and 8 because the turn-back takes the ones before.
  const Case cases[] = {
      {"facing right: turn", 1.0f, 12.0f, kTurnBack, {}, {}, 0, 0},
      {"facing left at the end: jump forward", -1.0f, 12.0f, {}, {kIslandOfLine, kJumpForward}, {0, 0}, 0, 0},
      {"facing left elsewhere: walk left", -1.0f, 100.0f, {{0x81, 0}, {0x80, 0xB0}, {0x8E, 1}, {0x7F}},
       {kIslandOfLine}, {0}, 1, 8},
  };
  for (const Case& c : cases) {
    // The left end decides when facing left.
    on_island(c.right_end == 12.0f ? 7.0f : -100.0f, c.right_end);
    f.set_u8(kFp + 0x1B82, 0x02);
    f.set_u8(kFp + 0x1B81, 0x40);
    f.set_u8(kFp + 0x1B80, 0x02);
    f.set_f32(kFp + 0x2C, c.facing);
    f.set_u32(kFp + 0x1ACC, kTarget);
    goal(10.0f, 20.0f);
    run(kGrounded);
    EXPECT_EQ(pushes, c.expected) << c.name;
    EXPECT_EQ(callees(), c.calls) << c.name;
    expect_call_sites(kGrounded, c.sites, c.name);
    expect_push_sites(kGrounded, c.one, c.two, c.name);
  }
}

struct ChaseCase {
  const char* name;
  f32 target_x;
  u32 target_air, island_of_target;
  u32 level;
  f64 roll;
  u8 bits80;
  u32 dodged;
  std::vector<u32> calls;
  u8 bits80_after;
  std::vector<u32> sites;  // which site of its callee each call is
};

TEST_F(CpuGrounded, ChaseJumpAndDodgeRoll) {
  // The fighter at (10, 20) faces right; its goal is on its island.
  // The island query's sites: the edge test of the forced move (0), the
  // fighter's and the target's island in the chase (1, 2), the same-island
  // test (3), the edge test under a ceiling (4).
  const ChaseCase cases[] = {
      {"near ahead, same island: jump", 47.25f, 0, kIsland, 0, 0.0, 0x02, 0, {kIslandOfLine, kIslandOfLine,
                                                                              kJumpToGoal}, 0x02, {1, 2, 0}},
      {"exactly 37.5: no jump, no roll bit", 47.5f, 0, kIsland, 0, 0.0, 0x00, 0,
       {kIslandOfLine, kIslandOfLine, kIslandOfLine, kIslandBelow, kWalk}, 0x00, {1, 2, 3, 0, 0}},
      {"target airborne: no jump", 20.0f, 1, kIsland, 0, 0.0, 0x00, 0,
       {kIslandOfLine, kIslandBelow, kWalk}, 0x00, {3, 0, 0}},
      {"other island: no jump", 20.0f, 0, kIsland2, 0, 0.0, 0x00, 0,
       {kIslandOfLine, kIslandOfLine, kIslandOfLine, kIslandBelow, kWalk}, 0x00, {1, 2, 3, 0, 0}},
      {"behind: no jump", -10.0f, 0, kIsland, 0, 0.0, 0x00, 0, {kIslandOfLine, kIslandBelow, kWalk}, 0x00,
       {3, 0, 0}},
      {"level 0 draws, never rolls", 60.0f, 0, kIsland, 0, 0.0, 0xFF, 0,
       {kIslandOfLine, kIslandOfLine, kRandf, kIslandOfLine, kIslandBelow, kWalk}, 0xFF, {1, 2, 0, 3, 0, 0}},
      {"level 9, roll below 0.45: rolled", 60.0f, 0, kIsland, 9, 0.44, 0xFF, 1,
       {kIslandOfLine, kIslandOfLine, kRandf, kDodge}, 0xFD, {1, 2, 0, 0}},
      {"level 9, roll tried, none pushed", 60.0f, 0, kIsland, 9, 0.44, 0x82, 0,
       {kIslandOfLine, kIslandOfLine, kRandf, kDodge, kIslandOfLine, kIslandBelow, kWalk}, 0x80,
       {1, 2, 0, 0, 3, 0, 0}},
      {"level 9, roll at 0.05 x 9: none", 60.0f, 0, kIsland, 9, f64(0.05f * 9.0f), 0x02, 1,
       {kIslandOfLine, kIslandOfLine, kRandf, kIslandOfLine, kIslandBelow, kWalk}, 0x02, {1, 2, 0, 3, 0, 0}},
  };
  for (const ChaseCase& c : cases) {
    on_island(-100.0f, 100.0f);
    // Answers by line: the target's 0x1234 gets the case's island, the fighter's line its own. It
    // holds the case by reference, so it is set anew in each round.
    f.stub(kIslandOfLine, [&](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0x1234 ? c.island_of_target : kIsland;
    });
    answers[kIslandBelow] = kIsland;
    answers[kDodge] = c.dodged;
    float_answers[kRandf] = c.roll;
    f.set_u8(kFp + 0x1B82, 0x00);
    f.set_u8(kFp + 0x1B81, 0x40);
    f.set_u8(kFp + 0x1B80, c.bits80);
    f.set_u32(kFp + 0x1A98, c.level);
    f.set_u32(kFp + 0x1ACC, kTarget);
    f.set_f32(kTarget + 0xB0, c.target_x);
    f.set_u32(kTarget + 0xE0, c.target_air);
    goal(30.0f, 20.0f);
    run(kGrounded);
    EXPECT_EQ(callees(), c.calls) << c.name;
    expect_call_sites(kGrounded, c.sites, c.name);
    EXPECT_EQ(rt::read8(f.cpu(), kFp + 0x1B80), c.bits80_after) << c.name;
    for (const testing::StubCall& call : f.calls_to(kDodge)) {
      EXPECT_EQ(call.arg(3), kFp);
      EXPECT_EQ(call.arg(4), kTarget);
    }
    EXPECT_TRUE(pushes.empty()) << c.name;
  }
}

TEST_F(CpuGrounded, NoChaseWithoutThePermissionBit) {
  on_island(-100.0f, 100.0f);
  answers[kIslandBelow] = kIsland;
  // 0xBF is every bit but 0x40, so this shows that the one bit decides, with the target near and
  // the roll bit set at level 9.
  f.set_u8(kFp + 0x1B81, 0xBF);
  f.set_u8(kFp + 0x1B80, 0xFF);
  f.set_u32(kFp + 0x1A98, 9);
  f.set_u32(kFp + 0x1ACC, kTarget);
  f.set_f32(kTarget + 0xB0, 20.0f);
  goal(30.0f, 20.0f);
  run(kGrounded);
  EXPECT_EQ(callees(), (std::vector<u32>{kIslandOfLine, kIslandBelow, kWalk}));
  // The probe point: goal x, goal y + 5 rounded to single, and 0.
  const u32 sp = kTop - 176;
  const auto below = f.calls_to(kIslandBelow);
  EXPECT_EQ(below[0].arg(3), sp + 0x44);
  EXPECT_EQ(below[0].farg(1), -10.0);
  EXPECT_EQ(word(sp + 0x44), std::bit_cast<u32>(30.0f));
  EXPECT_EQ(word(sp + 0x48), std::bit_cast<u32>(25.0f));
  EXPECT_EQ(word(sp + 0x4C), 0u);
}

struct DirectionCase {
  const char* name;
  f32 facing, gx, gy;  // goal relative to (10, 20)
  u32 ceiling, stage;
  f32 right_end;       // island end ahead (edge test when the goal is steep)
  u32 detour;
  f64 angle;           // lb_8000D008's answer
  Pushes expected;
  std::vector<u32> calls;
  std::vector<u32> sites;  // which site of its callee each call is
  u32 turn = 0;            // which turn-back sequence pushes (under a ceiling 1, clear 2, level 3)
};

// The angle comes from the stub, not from the offsets, so a limit can be hit exactly. Above 35
// degrees (0.6108652 rad) the goal is steep, from there down to -45 degrees it is level, and at
// -45 or less it is below; NaN ends there too. A goal straight above or below is settled without
// the angle.
TEST_F(CpuGrounded, DirectionOfAGoalOffTheIsland) {
  const std::vector<u32> head = {kIslandOfLine, kIslandBelow};
  auto then = [&](std::vector<u32> more) {
    std::vector<u32> all = head;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // The same-island queries (island query site 3) come first. The jump's
  // sites: the chase (0), after a detour (1), on stage 22 (2), goal ahead (3);
  // the forward ramp's: under a ceiling (0), clear (1).
  const DirectionCase cases[] = {
      {"straight above, clear", -1.0f, 0, 50, 0, 3, 100, 0, 9.0, {}, then({kCeiling, kJumpToGoal}), {3, 0, 0, 3}},
      {"steep, clear, stage 22, behind", -1.0f, 30, 50, 0, 22, 100, 0, 1.0, {}, then({kAngle, kCeiling, kJumpToGoal}),
       {3, 0, 0, 0, 2}},
      {"steep, clear, ahead", 1.0f, 30, 50, 0, 3, 100, 0, 1.0, {}, then({kAngle, kCeiling, kJumpToGoal}),
       {3, 0, 0, 0, 3}},
      {"steep, clear, behind, below 75 degrees", -1.0f, 30, 50, 0, 3, 100, 0, 1.3, kTurnBack,
       then({kAngle, kCeiling}), {3, 0, 0, 0}, 2},
      {"steep, clear, behind, at 75 degrees", -1.0f, 30, 50, 0, 3, 100, 0, 1.3089969288557768, {},
       then({kAngle, kCeiling, kForwardRamp}), {3, 0, 0, 0, 1}},
      {"steep, ceiling, at the end", 1.0f, 30, 50, 1, 3, 12, 0, 1.0, kTurnBack,
       then({kAngle, kCeiling, kIslandOfLine}), {3, 0, 0, 0, 4}, 1},
      {"steep, ceiling, detour", 1.0f, 30, 50, 1, 3, 100, 1, 1.0, {},
       then({kAngle, kCeiling, kIslandOfLine, kDetour, kJumpToGoal}), {3, 0, 0, 0, 4, 0, 1}},
      {"steep, ceiling, no detour", 1.0f, 30, 50, 1, 3, 100, 0, 1.0, {},
       then({kAngle, kCeiling, kIslandOfLine, kDetour, kForwardRamp}), {3, 0, 0, 0, 4, 0, 0}},
      {"just above 35 degrees", 1.0f, 30, 5, 0, 3, 100, 0, 0.6108653, {}, then({kAngle, kCeiling, kJumpToGoal}),
       {3, 0, 0, 0, 3}},
      {"at 35 degrees: level, ahead", 1.0f, 30, 5, 0, 3, 100, 0, 0.6108652334660292, {}, then({kAngle, kLevelMove}),
       {3, 0, 0, 0}},
      {"level, behind", 1.0f, -30, 0, 0, 3, 100, 0, 0.0, kTurnBack, then({kAngle}), {3, 0, 0}, 3},
      {"just above -45 degrees", 1.0f, 30, -5, 0, 3, 100, 0, -0.785398, {}, then({kAngle, kLevelMove}), {3, 0, 0, 0}},
      {"at -45 degrees: below", 1.0f, 30, -5, 0, 3, 100, 0, -0.7853981573134661, {}, then({kAngle, kBelowMove}),
       {3, 0, 0, 0}},
      {"NaN angle: below", 1.0f, 30, -5, 0, 3, 100, 0, NAN, {}, then({kAngle, kBelowMove}), {3, 0, 0, 0}},
      {"straight below", 1.0f, 0, -50, 0, 3, 100, 0, 9.0, {}, then({kBelowMove}), {3, 0, 0}},
      {"goal level at own x", 1.0f, 0, 0, 0, 3, 100, 0, 9.0, {}, then({kBelowMove}), {3, 0, 0}},
  };
  // Each turn-back sequence's first sites of the one- and two-byte writers:
  // facing right in the forced move, then under a ceiling, clear and level;
  // the forced walk left holds the one-byte writer's site 1 and the two-byte
  // writer's sites 8 to 10.
  const std::pair<u32, u32> turn_sites[] = {{0, 0}, {2, 11}, {3, 19}, {4, 27}};
  for (const DirectionCase& c : cases) {
    on_island(-100.0f, c.right_end);
    // The goal's island differs from the fighter's, so the walk is ruled out and the direction
    // decides.
    answers[kIslandBelow] = kIsland2;
    answers[kCeiling] = c.ceiling;
    answers[kDetour] = c.detour;
    float_answers[kAngle] = c.angle;
    f.set_u32(kStageId, c.stage);
    f.set_u8(kFp + 0x1B81, 0);
    f.set_f32(kFp + 0x2C, c.facing);
    goal(10.0f + c.gx, 20.0f + c.gy);
    run(kGrounded);
    EXPECT_EQ(pushes, c.expected) << c.name;
    EXPECT_EQ(callees(), c.calls) << c.name;
    expect_call_sites(kGrounded, c.sites, c.name);
    expect_push_sites(kGrounded, turn_sites[c.turn].first, turn_sites[c.turn].second, c.name);
    for (const testing::StubCall& call : f.calls_to(kAngle)) {
      EXPECT_EQ(call.farg(1), f64(c.gy)) << c.name;
      // The sideways distance goes in as its absolute value, so the angle says nothing of ahead or
      // behind; that is a separate test on the facing.
      EXPECT_EQ(call.farg(2), std::fabs(f64(c.gx))) << c.name;
    }
    const u32 sp = kTop - 176;
    for (const testing::StubCall& call : f.calls_to(kCeiling)) {
      const std::vector<u32> ints = {sp + 0x24, sp + 0x3C, sp + 0x40, sp + 0x30, 0xFFFFFFFF, 0xFFFFFFFF};
      for (u32 k = 0; k < 6; ++k) EXPECT_EQ(call.arg(3 + k), ints[k]) << c.name << " r" << 3 + k;
      EXPECT_EQ(call.farg(1), 10.5) << c.name;
      EXPECT_EQ(call.farg(2), 21.5) << c.name;
      EXPECT_EQ(call.farg(3), 10.5) << c.name;
      // The probe keeps its x and rises to the goal's height, so it tells of a ceiling above the
      // fighter and not on the slanted way to the goal.
      EXPECT_EQ(call.farg(4), f64(20.0f + c.gy)) << c.name;
    }
  }
}

TEST_F(CpuGrounded, AirborneFighterSkipsTheIslandQueries) {
  f.set_u32(kFp + 0xE0, 1);
  f.set_u8(kFp + 0x1B81, 0x40);
  f.set_u8(kFp + 0x1B80, 0x02);
  f.set_u32(kFp + 0x1A98, 9);
  f.set_u32(kFp + 0x1ACC, kTarget);
  f.set_f32(kTarget + 0xB0, 20.0f);
  // -1.0 rad is about -57 degrees, under the -45 limit, so the goal counts as below. The chase
  // bits are set, yet an airborne fighter asks about no island and does not jump.
  float_answers[kAngle] = -1.0;
  goal(40.0f, 0.0f);
  run(kGrounded);
  EXPECT_EQ(callees(), (std::vector<u32>{kAngle, kBelowMove}));
  expect_call_sites(kGrounded, {0, 0}, "airborne");
}

TEST_F(CpuGroundGoalMoves, GroundedWalksWithThePortedWalkAndRamp) {
  // The real walk and ramp below the decision: the level's step and limit
  // bytes reach the walk's command, and the walk's own state test runs.
  on_island(-100.0f, 100.0f);
  answers[kIslandBelow] = kIsland;
  f.set_u32(kFp + 0x1A98, 8);
  f.set_u8(kFp + 0x1B81, 0);
  // 42 lies between 40 and 45, where the walk uses the level's limit unchanged: 117 with step 8 at
  // level 8.
  goal(10.0f + 42.0f, 20.0f);
  run(kGrounded);
  EXPECT_EQ(pushes, (Pushes{{0x81, 0}, {0xC1, 8, 117}, {0x7F}}));
  f.set_u32(kFp + 0x10, 246);
  run(kGrounded);
  EXPECT_EQ(pushes, kFlick);
}

// --- Movement entry ---

struct EntryCase {
  const char* name;
  u32 type, kind, state, airborne, item;
  i32 counter;
  u8 bits80;
  u32 special;
  std::vector<u32> calls;
  u8 bits80_after;
};

// The scripted cases come first: type 11 with nothing held at +0x1974, type 12 when the counter is
// 0 or -30 but not 31, and kinds 7 and 19 when bit 0x04 of +0x1B80 is set. Type 16 jumps to the
// target from the ground at 300 and -600 but not at 30. The others move by ground or air, except
// that state 13 drops if no special target is found.
TEST_F(CpuGroundGoalMoves, MovementEntryCases) {
  stand_in(kAirStep);
  stand_in(kGrounded);
  const std::vector<u32> move_ground = {kSpecialTarget, kGrounded};
  const std::vector<u32> move_air = {kSpecialTarget, kAirStep};
  const EntryCase cases[] = {
      {"type 11 without an item", 11, 0, 0, 0, 0, 1, 0, 0, {kCanned}, 0},
      {"type 11 holding an item", 11, 0, 0, 0, 0x80700000, 1, 0, 0, move_ground, 0},
      {"type 12 at 0", 12, 0, 0, 1, 0, 0, 0, 0, {kCanned}, 0},
      {"type 12 at -30", 12, 0, 0, 1, 0, -30, 0, 0, {kCanned}, 0},
      {"type 12 at 31", 12, 0, 0, 1, 0, 31, 0, 0, move_air, 0},
      {"type 16 grounded at 300", 16, 0, 0, 0, 0, 300, 0, 0, {kJumpToTarget}, 0},
      {"type 16 grounded at -600", 16, 0, 0, 0, 0, -600, 0, 0, {kJumpToTarget}, 0},
      {"type 16 grounded at 30", 16, 0, 0, 0, 0, 30, 0, 0, move_ground, 0},
      {"type 16 airborne at 300", 16, 0, 0, 1, 0, 300, 0, 0, move_air, 0},
      {"kind 19 with the bit", 0, 19, 0, 0, 0, 1, 0xFF, 0, {kCanned}, 0xFB},
      {"kind 7 with the bit", 3, 7, 0, 0, 0, 1, 0x04, 0, {kCanned}, 0x00},
      {"kind 7 without the bit", 3, 7, 0, 0, 0, 1, 0xFB, 0, move_ground, 0xFB},
      {"kind 8 with the bit", 3, 8, 0, 0, 0, 1, 0x04, 0, move_ground, 0x04},
      {"state 13, no special target: drop", 0, 2, 13, 0, 0, 1, 0, 0, {kSpecialTarget, kDrop}, 0},
      {"state 13 with a special target", 0, 2, 13, 0, 0, 1, 0, kTarget, move_ground, 0},
      {"airborne word 2 counts as ground", 0, 2, 0, 2, 0, 1, 0, 0, move_ground, 0},
  };
  for (const EntryCase& c : cases) {
    f.set_u32(kFp + 0x1A94, c.type);
    f.set_u32(kFp + 0x4, c.kind);
    f.set_u32(kFp + 0x10, c.state);
    f.set_u32(kFp + 0xE0, c.airborne);
    f.set_u32(kFp + 0x1974, c.item);
    f.set_u32(kFp + 0x1B04, u32(c.counter));
    f.set_u8(kFp + 0x1B80, c.bits80);
    answers[kSpecialTarget] = c.special;
    run(kEntry);
    EXPECT_EQ(callees(), c.calls) << c.name;
    EXPECT_EQ(rt::read8(f.cpu(), kFp + 0x1B80), c.bits80_after) << c.name;
    for (const testing::StubCall& call : f.calls()) {
      EXPECT_EQ(call.arg(3), kFp) << c.name;
      if (call.target == kCanned) {
        EXPECT_EQ(call.arg(4), 38u) << c.name;
      }
    }
  }
}

TEST_F(CpuGroundGoalMoves, MovementEntryClearsTheBitAfterTheScript) {
  stand_in(kAirStep);
  stand_in(kGrounded);
  f.set_u32(kFp + 0x4, 19);
  f.set_u8(kFp + 0x1B80, 0x06);
  u8 at_script = 0;
  f.stub(kCanned, [&](rt::Cpu& c) { at_script = rt::read8(c, kFp + 0x1B80); });
  const mem::WriteLog log = run(kEntry);
  EXPECT_EQ(at_script, 0x06);
  std::vector<std::vector<u8>> byte_stores;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr == kFp + 0x1B80) byte_stores.push_back(e.data);
  // 0x06 without bit 0x04 is 0x02. A single store in the log means the bit is cleared once, and
  // the stub saw 0x06, so the script is appended while the bit is still set.
  EXPECT_EQ(byte_stores, (std::vector<std::vector<u8>>{{0x02}}));
}

}  // namespace
}  // namespace korv::game::cpu_ground_goal_moves_test

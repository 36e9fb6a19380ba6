// The CPU attack unit's scripts, tests and choosers on the port fixture,
// the command buffer written by the ported writers: the level window and
// the script-stop states, the weighted pick and the reaction countdown, the
// bytes of the R press, the reaction dispatcher's mode-0 path, the island
// and grab scripts without a target, and the hit-box chooser in both forms.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::cpu_attack_smoke {
namespace {

using testing::PortFixture;

constexpr u32 kOverlapChooser = 0x800B4AB0, kMarginChooser = 0x800B52AC, kWeightedPick = 0x800B6208,
              kStopState = 0x800B630C, kLevelWait = 0x800B63D8, kGrabReaction = 0x800B683C,
              kLevelWindow = 0x800B885C, kAimUnlessLevel = 0x800B920C, kSharedIsland = 0x800B9340,
              kLevelTimer = 0x800B9704, kDecision = 0x800B9CBC, kPressRight = 0x800BA160, kReaction = 0x800BA9A0;
// The writers kAppend1 and kAppend2 get no stub in this fixture, so the ported ones run and their
// bytes really reach the buffer.
constexpr u32 kAppend1 = 0x800B463C, kAppend2 = 0x800B46B8, kEnd = 0x800A0C8C, kStateClass = 0x800A5A90,
              kIsland = 0x8005AC14, kRandf = 0x80380528, kAssert = 0x80388220;

constexpr u32 kFp = 0x80500000, kOp = 0x80504000, kList = 0x80510000;
// The buffer is 0x100 bytes and the write pointer is the word right after it, so a script may hold
// at most 256 bytes.
constexpr u32 kBuffer = kFp + 0x1EDC, kWrite = kFp + 0x1FDC;

struct CpuAttackFixture : ::testing::Test {
  PortFixture f;
  std::deque<f64> draws;
  CpuAttackFixture() {
    f.register_unit("vantor/ft/ftcmdscript");
    f.register_unit("vantor/ft/ftcpuattack");
    f.stub(kRandf, [this](rt::Cpu& c) {
      const f64 r = draws.empty() ? 0.0 : draws.front();
      if (!draws.empty()) draws.pop_front();
      c.regs.fpr[1] = {r, r};
    });
    // Only records the call, so a script that finishes through kEnd shows no end byte in
    // appended().
    f.stub(kEnd);
    f.stub(kAssert);
    // With zero from the class callee, a 1 from kStopState has to come from its own look at kind
    // and state.
    f.stub(kStateClass, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // One roomy list serves all six functions, since these tests check which callee ran and with
    // what, not from which site.
    for (const u32 fn : {kLevelWait, kGrabReaction, kAimUnlessLevel, kSharedIsland, kPressRight, kReaction})
      plant_calls(f, fn, {kAppend1, kAppend2, kEnd, kEnd, kIsland, kIsland, kRandf});
    plant_calls(f, kStopState, {kStateClass});
    plant_calls(f, kWeightedPick, {kRandf, kAssert});
    plant_calls(f, kLevelTimer, {kRandf});
    plant_calls(f, kOverlapChooser, {kRandf, kAssert});
    plant_calls(f, kMarginChooser, {kRandf, kAssert});
    f.set_u32(kWrite, kBuffer);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // Sets r3 to r5 only: floating-point registers keep what the last call or stub left in them. For
  // a function without a result the return value is just the leftover r3.
  u32 call(u32 fn, u32 r3, u32 r4 = 0, u32 r5 = 0) {
    cpu().regs.gpr[3] = r3;
    cpu().regs.gpr[4] = r4;
    cpu().regs.gpr[5] = r5;
    f.call(fn);
    return cpu().regs.gpr[3];
  }
  std::vector<u8> appended() {
    std::vector<u8> out;
    for (u32 a = kBuffer; a < rt::read32(cpu(), kWrite); ++a) out.push_back(rt::read8(cpu(), a));
    return out;
  }
  u32 word(u32 a) { return rt::read32(cpu(), a); }
};

TEST_F(CpuAttackFixture, LevelWindowByLevel) {
  struct Case {
    u32 level;
    i32 counter;
    u32 result;
  };
  // Level 0 takes 240, refuses 241 and takes 300 again, so the window is more than an upper limit.
  // Levels 5 and 0xFFFFFFFF refuse even a counter of 0.
  for (const Case c : {Case{0, 240, 1}, {0, 241, 0}, {0, 300, 1}, {1, 181, 0}, {2, 120, 1}, {3, -5, 1}, {3, 121, 0},
                       {4, 60, 1}, {4, 61, 0}, {5, 0, 0}, {0xFFFFFFFF, 0, 0}}) {
    f.set_u32(kFp + 0x1A98, c.level);
    f.set_u32(kFp + 0x1B08, u32(c.counter));
    EXPECT_EQ(call(kLevelWindow, kFp), c.result) << c.level << " " << c.counter;
  }
}

TEST_F(CpuAttackFixture, ScriptStopStatesByKind) {
  struct Case {
    u32 kind;
    u32 state;
    u32 result;
  };
  // Neighbouring states pin where the upper range starts for a kind: 341 for kind 0, 369 for kind
  // 3, 353 for kind 4.
  for (const Case c : {Case{0, 44, 1}, {0, 43, 0}, {0, 70, 0}, {0, 341, 1}, {0, 340, 0}, {3, 368, 0}, {3, 369, 1},
                       {4, 353, 1}, {4, 352, 0}, {9, 344, 1}}) {
    f.set_u32(kFp + 0x4, c.kind);
    f.set_u32(kFp + 0x10, c.state);
    EXPECT_EQ(call(kStopState, kFp), c.result) << c.kind << " " << c.state;
  }
}

TEST_F(CpuAttackFixture, WeightedPickAndEmptyList) {
  for (u32 k = 0; k < 3; ++k) {
    f.set_u32(kList + 36 * k, 10 + k);
    f.set_f32(kList + 36 * k + 0x18, k == 2 ? 2.0f : 1.0f);
  }
  f.set_u32(kList + 36 * 3, 0);
  // The weights 1, 1 and 2 add up to 4, so a draw of 0.5 lands on 2, exactly where the second
  // entry's share ends. Expecting 11 gives that boundary to the earlier entry.
  draws = {0.5};
  EXPECT_EQ(call(kWeightedPick, kList), 11u);
  f.clear_calls();
  f.set_u32(kList, 0);
  EXPECT_EQ(call(kWeightedPick, kList), 0u);
  // An empty list still costs one draw. The record was cleared above, so this counts the second
  // pick alone.
  EXPECT_EQ(f.calls_to(kRandf).size(), 1u);
}

TEST_F(CpuAttackFixture, ReactionCountdownAndHalving) {
  f.set_u32(kFp + 0x1A98, 9);
  call(kLevelTimer, kFp);
  EXPECT_EQ(word(kFp + 0x1ABC), 25u);
  f.set_u32(kFp + 0x1A94, 7);
  call(kLevelTimer, kFp);
  // The queue is empty, so both draws are 0.0: level 9 gives 25, and the word at +0x1A94 brings
  // that to 12, half with the fraction dropped.
  EXPECT_EQ(word(kFp + 0x1ABC), 12u);
}

TEST_F(CpuAttackFixture, DecisionWithoutTargetClearsTheChoiceOnly) {
  f.set_u32(kFp + 0x1B2C, 33);
  f.set_u32(kFp + 0x1ABC, 5);
  // The target word at +0x1ACC is left unset here. The old choice 33 must go, while the countdown
  // of 5 stays and no draw is spent.
  EXPECT_EQ(call(kDecision, kFp), 0u);
  EXPECT_EQ(word(kFp + 0x1B2C), 0u);
  EXPECT_EQ(word(kFp + 0x1ABC), 5u);
  EXPECT_TRUE(f.calls_to(kRandf).empty());
}

TEST_F(CpuAttackFixture, LevelWaitAndRPressBytes) {
  f.set_u32(kFp + 0x1A98, 0);
  draws = {0.99999994};
  call(kLevelWait, kFp);
  EXPECT_EQ(appended(), (std::vector<u8>{0x8E, 44}));
  f.set_u32(kWrite, kBuffer);
  call(kPressRight, kFp);
  // 0x7F occurs twice, once as the operand of 0x80 and once as the closing byte. The closing one
  // came through the writers, as the kEnd stub appends nothing.
  EXPECT_EQ(appended(), (std::vector<u8>{0x80, 0, 0x81, 0, 0x0A, 0x8E, 1, 0x80, 0x7F, 0x09, 0x8E, 2, 0x0A, 0x8E, 5,
                                         0x80, 0, 0x7F}));
}

TEST_F(CpuAttackFixture, ReactionModeZeroFallsBack) {
  f.set_u32(kFp + 0x1AA4, 0x1234);
  // 0x9F is 1001 1111, which leaves just the bits 0x60 clear.
  f.set_u8(kFp + 0x1B80, 0x9F);  // reaction mode 0, the other bits set
  call(kReaction, kFp);
  EXPECT_EQ(word(kFp + 0x1AA0), 0x1234u);
  EXPECT_EQ(appended(), (std::vector<u8>{0x80, 0, 0x81, 0, 0x0A, 0x04}));
  ASSERT_EQ(f.calls_to(kEnd).size(), 1u);
  EXPECT_EQ(f.calls_to(kEnd)[0].arg(3), kFp);
}

TEST_F(CpuAttackFixture, ScriptsWithoutTargetOrPartnerDropIt) {
  f.stub(kIsland, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80520000; });
  f.set_u32(kFp + 0x1AA4, 7);
  call(kSharedIsland, kFp);
  EXPECT_EQ(appended(), (std::vector<u8>{0x04, 0x8E, 1, 0x03, 0x8E, 5, 0x04, 0x8E, 1, 0x7F}));
  ASSERT_EQ(f.calls_to(kIsland).size(), 1u);
  EXPECT_EQ(f.calls_to(kIsland)[0].arg(3), kFp + 0xB0);
  EXPECT_EQ(f.calls_to(kIsland)[0].farg(1), -100.0);
  EXPECT_EQ(word(kFp + 0x1AA0), 7u);

  f.set_u32(kWrite, kBuffer);
  f.set_u32(kFp + 0x1ACC, kOp);
  // Cleared again so that the 7 expected below can only have been copied from +0x1AA4 by this
  // call.
  f.set_u32(kFp + 0x1AA0, 0);
  call(kGrabReaction, kFp);
  EXPECT_EQ(word(kFp + 0x1ACC), 0u);
  EXPECT_EQ(word(kFp + 0x1AA0), 7u);
  EXPECT_TRUE(appended().empty());
  // The record is not cleared within this test, so 1 here also shows that the island script did
  // not call kEnd.
  EXPECT_EQ(f.calls_to(kEnd).size(), 1u);
  EXPECT_TRUE(f.calls_to(kRandf).empty());

  f.set_u32(kFp + 0x1ACC, kOp);
  f.set_f32(kOp + 0xB4, 24.0f);
  call(kAimUnlessLevel, kFp);
  // No rewind was needed, because the grab script appended nothing. This script both writes 0x7F
  // itself and calls kEnd, whose count rises to 2.
  EXPECT_EQ(appended(), (std::vector<u8>{0x04, 0x7F}));
  EXPECT_EQ(word(kFp + 0x1ACC), 0u);
  EXPECT_EQ(f.calls_to(kEnd).size(), 2u);
}

// The game data of the two choosers and two fighters facing each other.
struct ChooserFixture : CpuAttackFixture {
  ChooserFixture() {
    f.set_f32(0x804D89D8, 0.0f);
    f.set_f64(0x804D89E0, 0.5);
    f.set_f64(0x804D89E8, 0.0);
    f.set_f32(0x804D89F0, 0.00001f);
    f.set_f32(0x804D89F4, -0.00001f);
    f.set_f32(0x804D89F8, 10000.0f);
    f.set_f64(0x804D8A00, 3.0);
    f.set_f64(0x804D8A08, 1.0);
    f.set_f64(0x804D8A10, 4503601774854144.0);
    f.set_f32(kFp + 0x2C, 1.0f);
    f.set_f32(kFp + 0x38, 1.0f);
    f.set_f32(kFp + 0x1FF8, 1.0f);
    f.set_f32(kOp + 0x2C, -1.0f);
    // The fighter's own x at +0xB0 is not written, so the opponent is 10 ahead: inside the option
    // reaching from 5 to 15, short of the one from 20 to 30.
    f.set_f32(kOp + 0xB0, 10.0f);
    f.set_f32(kOp + 0x1FE4, 2.0f);
    f.set_f32(kOp + 0x1FE8, 2.0f);
    f.set_f32(kOp + 0x1FF0, 10.0f);
    option(0, 7, 5.0f, 15.0f, 0);   // meets the opponent
    option(1, 9, 20.0f, 30.0f, 0);  // too far forward
    option(2, 11, 5.0f, 15.0f, 5);  // above the level
    f.set_u32(kList + 36 * 3, 0);
  }
  // Fills one 36-byte entry: id, box as left, right, bottom and top, weight at +24 and level at
  // +32. The id and weight sit where kWeightedPick reads them.
  void option(u32 k, u32 id, f32 left, f32 right, u32 level) {
    const u32 e = kList + 36 * k;
    f.set_u32(e, id);
    f.set_u32(e + 4, 3);
    f.set_f32(e + 8, left);
    f.set_f32(e + 12, right);
    f.set_f32(e + 16, 0.0f);
    f.set_f32(e + 20, 10.0f);
    f.set_f32(e + 24, 1.0f);
    f.set_u32(e + 28, 1);
    f.set_u32(e + 32, level);
  }
  // The fighter keeps the chosen box as left, bottom, right, top, a different order from the
  // option's. Raw words make the comparison exact to the bit.
  std::vector<u32> box() { return {word(kFp + 0x1AF4), word(kFp + 0x1AF8), word(kFp + 0x1AFC), word(kFp + 0x1B00)}; }
};

TEST_F(ChooserFixture, BothChoosersPickTheOptionThatMeets) {
  draws = {0.5};
  EXPECT_EQ(call(kOverlapChooser, kFp, kOp, kList), 7u);
  const std::vector<u32> expected{0x40A00000, 0, 0x41700000, 0x41200000};  // 5, 0, 15, 10
  EXPECT_EQ(box(), expected);
  EXPECT_EQ(f.calls_to(kRandf).size(), 1u);

  // Spoils the left edge with 1.0, so the box check below fails unless the second chooser writes
  // it anew.
  f.set_u32(kFp + 0x1AF4, 0x3F800000);
  // This chooser takes an argument in f1, which call() does not set and the last draw left at 0.5.
  cpu().regs.fpr[1] = {0.0, 0.0};
  draws = {0.5};
  EXPECT_EQ(call(kMarginChooser, kFp, kOp, kList), 7u);
  EXPECT_EQ(box(), expected);

  f.clear_calls();
  // A null list gives 0, zeroes the box and, unlike the empty list in kWeightedPick, spends no
  // draw.
  EXPECT_EQ(call(kOverlapChooser, kFp, kOp, 0), 0u);
  EXPECT_EQ(box(), (std::vector<u32>{0, 0, 0, 0}));
  EXPECT_TRUE(f.calls_to(kRandf).empty());
}

}  // namespace
}  // namespace korv::game::cpu_attack_smoke

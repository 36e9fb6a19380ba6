// The staff roll's credit conditions and animation procs on the port
// fixture: the argument each condition hands on (masked, sign-extended), how
// many tests the two- and three-way conditions make and their 0/1 result,
// the raw result of the one-call conditions, and the procs' steps per frame
// by the speed (read again before each step) and the pause.
#include "gm_staffroll_fixture.h"

namespace korv::game::gm_staffroll {
namespace {

// StaffRollFixture brings f, answers, effects and calls_of into the tests. gtest builds a new
// object for each test, so an answer or effect set in one does not reach the next.
struct StaffRollConditions : ::testing::Test, StaffRollFixture {};

TEST_F(StaffRollConditions, OneCallConditionsPassTheirArgumentOnAndReturnTheRawResult) {
  struct Case {
    u32 fn, callee, r3, passed, answer;
  };
  // kCond664 keeps the low byte, so 0x117 goes on as 0x17. kCond6D8 sign-extends the low halfword:
  // 0x38123 becomes 0xFFFF8123, while 0xFFFF7FFF becomes 0x7FFF. Answers such as 0x80000001 and 7
  // would show a result folded to 0 or 1.
  const Case cases[] = {
      {kCond664, kKindUnlocked, 0x00000117, 0x17, 0x80000001},
      {kCond664, kKindUnlocked, 0xFFFFFF07, 0x07, 0},
      {kCond6D8, kToyOwned, 0x0001FFFF, 0xFFFFFFFF, 7},
      {kCond6D8, kToyOwned, 0x00038123, 0xFFFF8123, 0},
      {kCond6D8, kToyOwned, 0xFFFF7FFF, 0x00007FFF, 1},
      {kCond644, kSavedFlag, 0x12345678, 0x12345678, 4},
  };
  for (const Case& c : cases) {
    // The recorded calls must go before each case, because the check below expects exactly one.
    f.clear_calls();
    answers[c.callee] = {c.answer};
    f.cpu().regs.gpr[3] = c.r3;
    f.call(c.fn);
    const auto calls = f.calls_to(c.callee);
    ASSERT_EQ(calls.size(), 1u) << std::hex << c.fn;
    if (c.fn != kCond644) {
      EXPECT_EQ(calls[0].arg(3), c.passed) << std::hex << c.fn << " " << c.r3;
    }
    EXPECT_EQ(f.cpu().regs.gpr[3], c.answer) << std::hex << c.fn << " " << c.r3;
  }
}

TEST_F(StaffRollConditions, ChainedConditionsStopAtTheFirstNonzeroAndAnswerOneOrZero) {
  struct Case {
    u32 fn, callee;
    std::vector<u32> answers;
    std::vector<u32> asked;
    u32 result;
  };
  // The number of answers equals the number of tests expected. With {0, 5} kCond688 asks 9, then
  // 23, and the 5 must come back as 1. Note that kCond6FC asks downwards from 267 and kCond774
  // upwards from 263.
  const Case cases[] = {
      {kCond688, kKindUnlocked, {1}, {9}, 1},
      {kCond688, kKindUnlocked, {0, 1}, {9, 23}, 1},
      {kCond688, kKindUnlocked, {0, 5}, {9, 23}, 1},
      {kCond688, kKindUnlocked, {0, 0}, {9, 23}, 0},
      {kCond6FC, kToyOwned, {0x100}, {267}, 1},
      {kCond6FC, kToyOwned, {0, 0, 0x80000000}, {267, 266, 265}, 1},
      {kCond6FC, kToyOwned, {0, 0, 0}, {267, 266, 265}, 0},
      {kCond774, kToyOwned, {0, 2}, {263, 264}, 1},
      {kCond774, kToyOwned, {0, 0}, {263, 264}, 0},
      {kCond774, kToyOwned, {3}, {263}, 1},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    answers[c.callee] = c.answers;
    f.call(c.fn);
    std::vector<u32> asked;
    for (const auto& call : f.calls_to(c.callee)) asked.push_back(call.arg(3));
    EXPECT_EQ(asked, c.asked) << std::hex << c.fn;
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result) << std::hex << c.fn;
  }
}

TEST_F(StaffRollConditions, AnimationProcsStepTheAttachedObjectBySpeedUnlessPaused) {
  const u32 gobj = kGObjs, object = 0x80C05000;
  f.set_u32(gobj + 0x28, object);
  struct Proc {
    u32 fn, advance;
  };
  const Proc procs[] = {
      {kCameraProc, kCObjAnim}, {kLightProc, kLObjAnim}, {kModelProc, kAnimAll}, {kFogProc, kFogAnim}};
  struct Case {
    u32 paused;
    u32 speed;
    u32 steps;
  };
  // Any nonzero pause word stops the steps, even 0x80000000. The speed is compared as signed:
  // 0xFFFFFFFA is -6 and gives no step, where an unsigned bound would loop almost without end.
  const Case cases[] = {{0, 1, 1}, {0, 6, 6}, {1, 6, 0}, {0x80000000, 1, 0}, {0, 0, 0}, {0, 0xFFFFFFFA, 0}};
  for (const Proc& p : procs) {
    for (const Case& c : cases) {
      f.clear_calls();
      f.set_u32(kPaused, c.paused);
      f.set_u32(kSpeed, c.speed);
      f.cpu().regs.gpr[3] = gobj;
      f.call(p.fn);
      const auto calls = f.calls_to(p.advance);
      EXPECT_EQ(calls.size(), c.steps) << std::hex << p.fn << " speed " << c.speed << " paused " << c.paused;
      for (const auto& call : calls) EXPECT_EQ(call.arg(3), object);
    }
  }
}

TEST_F(StaffRollConditions, TheStepBoundIsReadAgainBeforeEachStep) {
  const u32 gobj = kGObjs;
  f.set_u32(gobj + 0x28, 0x80C05000);
  f.set_u32(kPaused, 0);
  f.set_u32(kSpeed, 6);
  // The second step lowers the speed to 2: no third step.
  u32 n = 0;
  // The counter is captured by reference and outlives the call below. After step 2 the bound is 2,
  // so the loop ends there; a bound read once would give 6 steps.
  effects[kCObjAnim] = [&n](rt::Cpu& c) {
    if (++n == 2) rt::write32(c, kSpeed, 2);
  };
  f.cpu().regs.gpr[3] = gobj;
  f.call(kCameraProc);
  EXPECT_EQ(calls_of(kCObjAnim), 2u);
}

TEST_F(StaffRollConditions, TheSceneExitDoesNothing) {
  // The store log and the call list together cover memory and callees.
  const auto log = f.call(kOnExit);
  EXPECT_TRUE(testing::store_texts(log).empty());
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace korv::game::gm_staffroll

// Map object 10's frame on the krossik stage: the climb boost that player 1's
// touch latches, the final approach that brakes the last segment, and the goal.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "game/tests/stage_krossik_reader_fixture.h"
#include "ppc/fp.h"

namespace korv::game::stage_krossik_reader::course_process_test {
namespace {

// Runs one frame of map object 10's process with its callees stubbed, then checks the calls made,
// their arguments and the state left in record 10. The fixture fills the parameter block and
// answers the callees from its own fields, so a test sets fields and guest memory, calls frame()
// and reads the results back. The flag byte at gp + 0xD8 ties the tests together: it decides
// whether a frame runs at all, boosts, brakes or asks for the goal. Guest memory carries over from
// frame to frame, so the table-driven tests rewrite the state they depend on before each case.
constexpr u32 kProcess = 0x801F7A2C;

// Bits of the byte at gp + 0xD8 as the tests pin them down: 0x80 held, 0x40 boost latched, 0x20
// final approach, 0x10 goal requested, 0x08 touch. Bits 0x01 and 0x04 pass through a frame
// unchanged.
struct KrossikCourseFrame : KrossikReader {
  static constexpr u32 gp = record(10);
  u32 ramped = 1, p1 = kFighter, hitstun = 0, goal_word = 0;
  f32 height = 50.0f, ctl_speed = 1.25f;
  KrossikCourseFrame() {
    // The stubs capture this, so a test can change an answer between frames without stubbing
    // again. The controller returns two things: the speed through the pointer in r4 and, in r3,
    // the word that gates the goal.
    f.stub(kSpeedCtl, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(ctl_speed));
      c.regs.gpr[3] = ramped;
    });
    f.stub(kP1, [this](rt::Cpu& c) { c.regs.gpr[3] = p1; });
    // Writes just the second float of the position, the one that is compared with the climb
    // height.
    f.stub(kGetPos, [this](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4] + 4, bits(height)); });
    f.stub(kHitstun, [this](rt::Cpu& c) { c.regs.gpr[3] = hitstun; });
    f.stub(kGoalWordRead, [this](rt::Cpu& c) { c.regs.gpr[3] = goal_word; });
    for (const u32 s : {kMover, kAdvance, kPublish}) f.stub(s);
    f.set_u16(kParams + 0x98, 40);
    f.set_f32(kParams + 0x9C, 2.0f);
    f.set_f32(kParams + 0xA0, 0.25f);
    f.set_u16(kParams + 0xA4, 30);
    // The goal step, matched against the halfword at gp + 0xDE.
    f.set_u16(kParams + 0xA6, 5);
    f.set_u16(kParams + 0xA8, 0xFFEC);  // -20
    // 2^52 + 2^31, the constant for turning a signed 32-bit integer into a float: the integer,
    // sign bit flipped, goes into the low word of a double and this is subtracted.
    f.set_f64(0x804DB580, 4503601774854144.0);
    f.set_f32(kFloorConst, 0.125f);
    f.set_f32(0x804DB578, 0.5f);
    f.set_u16(gp + 0xC4, 1);
    f.set_u16(gp + 0xC6, 2);
    f.set_u16(gp + 0xDE, 0);
  }
  void flags(u8 v) { f.set_u8(gp + 0xD8, v); }
  mem::WriteLog frame() { return call(kProcess, {object(10)}); }
  u32 lr_of(u32 target) { return f.calls_to(target).at(0).lr; }
};

// The early exit comes before the touch bit is cleared, so a touch made while held is still
// pending when the hold ends.
TEST_F(KrossikCourseFrame, HeldDoesNothingAndKeepsTheTouch) {
  flags(0x88);
  frame();
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(byte(gp + 0xD8), 0x88u);
}

// The height must be strictly above the climb height. Rows that fail on height still ask for
// hitstun, while a missing fighter ends the queries after the first.
TEST_F(KrossikCourseFrame, ATouchLatchesOnlyForPlayerOneHighAndFree) {
  struct Case {
    const char* what;
    u8 flags;
    u32 p1, hitstun;
    f32 height;
    u16 climb_height;
    f64 bias;  // the int-to-float constant in guest memory
    bool latches;
    std::vector<u32> asked;
  };
  const f64 bias = 4503601774854144.0;
  // The read bias row raises the constant by 8, so the climb height 40 converts to 32 and a height
  // of 35 passes; with a built-in constant it would stay 40 and refuse. 0xFFEC is read as signed
  // -20, which -19 clears. A comparison with NaN is false, so nothing latches.
  const std::vector<Case> cases = {
      {"above", 0x08, kFighter, 0, 50.0f, 40, bias, true, {kP1, kGetPos, kHitstun}},
      {"exactly at", 0x08, kFighter, 0, 40.0f, 40, bias, false, {kP1, kGetPos, kHitstun}},
      {"negative height", 0x08, kFighter, 0, -19.0f, 0xFFEC, bias, true, {kP1, kGetPos, kHitstun}},
      {"read bias", 0x08, kFighter, 0, 35.0f, 40, bias + 8.0, true, {kP1, kGetPos, kHitstun}},
      {"NaN height", 0x08, kFighter, 0, std::numeric_limits<f32>::quiet_NaN(), 40, bias, false,
       {kP1, kGetPos, kHitstun}},
      {"no fighter", 0x08, 0, 0, 50.0f, 40, bias, false, {kP1}},
      {"in hitstun", 0x08, kFighter, 1, 50.0f, 40, bias, false, {kP1, kGetPos, kHitstun}},
      {"no touch", 0x00, kFighter, 0, 50.0f, 40, bias, false, {}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    flags(c.flags | 0x01);
    p1 = c.p1;
    hitstun = c.hitstun;
    height = c.height;
    f.set_u16(kParams + 0x98, c.climb_height);
    f.set_f64(0x804DB580, c.bias);
    f.set_f32(gp + 0xE4, 0.5f);
    // 0x7777 is a marker that stays when nothing latches. A latch loads 30 and the same frame
    // already counts it down to 29, and the climb speed moves by 0.25 in that frame too, from 0.5
    // to 0.75 or 0.25.
    f.set_u16(gp + 0xDA, 0x7777);
    frame();
    std::vector<u32> asked;
    for (const u32 t : targets())
      if (t == kP1 || t == kGetPos || t == kHitstun) asked.push_back(t);
    EXPECT_EQ(asked, c.asked) << c.what;
    EXPECT_EQ(byte(gp + 0xD8), c.latches ? 0x41u : 0x01u) << c.what;  // the touch is cleared in every case
    EXPECT_EQ(half(gp + 0xDA), c.latches ? 29u : 0x7777u) << c.what;
    EXPECT_EQ(single(gp + 0xE4), c.latches ? 0.75f : 0.25f) << c.what;
    if (c.p1 != 0 && !c.asked.empty()) {
      const auto pos = f.calls_to(kGetPos).at(0);
      EXPECT_EQ(pos.arg(3), kFighter);
      EXPECT_EQ(pos.arg(4), pos.sp + 36);
    }
  }
}

// With 0x40 set the frame still looks up the fighter and its position but skips the hitstun query.
// The timer goes on from 5 to 4 instead of restarting at 30, and the touch is used up all the
// same.
TEST_F(KrossikCourseFrame, ALatchedBoostIsNotAskedForAgain) {
  flags(0x48);
  f.set_u16(gp + 0xDA, 5);
  f.set_f32(gp + 0xE4, 1.0f);
  frame();
  std::vector<u32> asked;
  for (const u32 t : targets())
    if (t == kP1 || t == kGetPos || t == kHitstun) asked.push_back(t);
  EXPECT_EQ(asked, (std::vector<u32>{kP1, kGetPos}));
  EXPECT_EQ(half(gp + 0xDA), 4u);
  EXPECT_EQ(byte(gp + 0xD8), 0x40u);
}

TEST_F(KrossikCourseFrame, TheClimbSpeedRisesAndFallsWithinItsBounds) {
  struct Case {
    const char* what;
    u8 flags;
    u16 timer;
    f32 climb;
    f32 climb_after;
    u32 climb_stores;
    u16 timer_after;
    u8 flags_after;
  };
  // A result past a limit is stored first and then overwritten: 1.875 + 0.25 = 2.125, then 2.0,
  // makes two stores, while landing exactly on the limit takes one. On the last boost frame the
  // timer reaches 0 and the latch drops, yet the speed still rises that once.
  const std::vector<Case> cases = {
      {"rising", 0x40, 5, 1.0f, 1.25f, 1, 4, 0x40},
      {"onto the bound", 0x40, 5, 1.75f, 2.0f, 1, 4, 0x40},
      {"past the bound", 0x40, 5, 1.875f, 2.0f, 2, 4, 0x40},
      {"last boost frame", 0x40, 1, 1.0f, 1.25f, 1, 0, 0x00},
      {"falling", 0x00, 9, 1.0f, 0.75f, 1, 9, 0x00},
      {"onto the floor", 0x00, 9, 0.375f, 0.125f, 1, 9, 0x00},
      {"past the floor", 0x00, 9, 0.25f, 0.125f, 2, 9, 0x00},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    flags(c.flags);
    f.set_u16(gp + 0xDA, c.timer);
    f.set_f32(gp + 0xE4, c.climb);
    const mem::WriteLog log = frame();
    EXPECT_EQ(single(gp + 0xE4), c.climb_after) << c.what;
    EXPECT_EQ(stores_in(log, gp + 0xE4, gp + 0xE8).size(), c.climb_stores) << c.what;
    EXPECT_EQ(half(gp + 0xDA), c.timer_after) << c.what;
    EXPECT_EQ(byte(gp + 0xD8), c.flags_after) << c.what;
    // The frame's scroll speed is the controller's plus the climb speed.
    const f64 v = ppc::fadds(1.25f, c.climb_after);
    EXPECT_EQ(f.calls_to(kMover).at(0).farg(1), -v) << c.what;
    EXPECT_EQ(f.calls_to(kPublish).at(0).farg(1), v) << c.what;
  }
}

// The touch bit, the default answers and step 5 together lead the frame through both the touch
// queries and the goal request, so each callee listed has a call to inspect. The return address
// ties a call to its place in the process.
TEST_F(KrossikCourseFrame, TheFrameCallsReturnToTheirBlocks) {
  flags(0x08);
  f.set_u16(gp + 0xDE, 5);
  frame();
  EXPECT_EQ(lr_of(kSpeedCtl), 0x801F7A7Cu);
  EXPECT_EQ(lr_of(kP1), 0x801F7A90u);
  EXPECT_EQ(lr_of(kGetPos), 0x801F7AA4u);
  EXPECT_EQ(lr_of(kHitstun), 0x801F7AB8u);
  EXPECT_EQ(lr_of(kMover), 0x801F7CA8u);
  EXPECT_EQ(lr_of(kAdvance), 0x801F7CBCu);
  EXPECT_EQ(lr_of(kPublish), 0x801F7CC4u);
  EXPECT_EQ(lr_of(kGoalWordClear), 0x801F7D18u);
  EXPECT_EQ(lr_of(kGoalRequest), 0x801F7D34u);
  const auto ctl = f.calls_to(kSpeedCtl)[0];
  EXPECT_EQ((std::vector<u32>{ctl.arg(3), ctl.arg(4), ctl.arg(5), ctl.arg(6)}),
            (std::vector<u32>{gp + 0xC8, ctl.sp + 48, kScriptedTarget, object(10)}));
  const auto adv = f.calls_to(kAdvance)[0];
  EXPECT_EQ((std::vector<u32>{adv.arg(3), adv.arg(4), adv.arg(5)}),
            (std::vector<u32>{gp + 0xC4, kScriptedSegment, object(10)}));
  EXPECT_EQ(f.calls_to(kMover)[0].arg(3), gp + 0xC4);
}

TEST_F(KrossikCourseFrame, TheSegmentCodeRunningOutStartsTheFinalApproach) {
  // Acts as an advance that found no next segment, writing 0xFFFF to the pair's first halfword
  // through r3. The process must look at the pair after this call, since 0x20 appears in the same
  // frame.
  f.stub(kAdvance, [](rt::Cpu& c) { rt::write16(c, c.regs.gpr[3], 0xFFFF); });
  flags(0x05);
  frame();
  EXPECT_EQ(byte(gp + 0xD8), 0x25u);
}

// Empties the pair's first slot, which leaves segment 2 in the second slot as the last one.
struct KrossikFinalApproach : KrossikCourseFrame {
  KrossikFinalApproach() {
    f.set_f32(kParams + 0xA0, 0.5f);
    f.set_u16(gp + 0xC4, 0xFFFF);
  }
};

TEST_F(KrossikFinalApproach, BrakesTheLastSegmentToItsStop) {
  struct Case {
    const char* what;
    f32 speed, segment_y;
    f32 speed_after;
  };
  // Speed 4 at a step of 0.5 and k 0.5: braking distance 16.
  const std::vector<Case> cases = {
      {"close to the stop", 4.0f, -19.9375f, 0.125f},
      {"braking distance equal", 4.0f, -4.0f, 4.0f},
      {"braking distance greater", 4.0f, -4.5f, 3.5f},
      {"far", 4.0f, 400.0f, 4.0f},
      {"braking to the least", 0.625f, -19.75f, 0.5f},
  };
  in_both_fp_modes([&] {
  for (const Case& c : cases) {
    f.clear_calls();
    flags(0x20);
    f.set_f32(gp + 0xD4, c.speed);
    f.set_f32(root(2) + 0x3C, c.segment_y);
    f.set_f32(gp + 0xE4, 1.5f);
    frame();
    EXPECT_EQ(single(gp + 0xD4), c.speed_after) << c.what;
    EXPECT_EQ(f.calls_to(kMover).at(0).farg(1), -f64(c.speed_after)) << c.what;
    EXPECT_EQ(f.calls_to(kPublish).at(0).farg(1), f64(c.speed_after)) << c.what;
    EXPECT_TRUE(f.calls_to(kSpeedCtl).empty());
    EXPECT_TRUE(f.calls_to(kP1).empty());
    EXPECT_EQ(single(gp + 0xE4), 1.5f);  // the climb speed keeps its last value
    EXPECT_EQ(args_of(kMapGObj, 3), std::vector<u32>{2}) << c.what;
    EXPECT_EQ(lr_of(kMapGObj), 0x801F7BB4u);
  }
  });
}

TEST_F(KrossikFinalApproach, AMissingLastSegmentFailsItsAssert) {
  flags(0x20);
  result(kMapGObj, 0);
  expect_assert(kProcess, {object(10)}, kFile, 1219, kNoObject);
  // The object has to be back for the second call to get as far as its null joint.
  result(kMapGObj, object(2));
  f.set_u32(object(2) + 0x28, 0);
  expect_assert(kProcess, {object(10)}, kFile, 1221, kNoJoint);
}

TEST_F(KrossikCourseFrame, TheGoalStartsOnceOnTheGoalStepOfAnUnrampedFrame) {
  struct Case {
    const char* what;
    u8 flags;
    u32 ramped, r30;
    u16 step;
    bool goal;
  };
  // Outside the final approach the controller's answer decides, and 0 blocks the goal although r30
  // is nonzero. In the final approach the controller is not called and the choice falls on what
  // r30 held on entry; the last two rows give ramped the opposite value, which has no effect.
  const std::vector<Case> cases = {
      {"goal step", 0x05, 1, 0x30000030, 5, true},
      {"ramped", 0x05, 0, 0x30000030, 5, false},
      {"other step", 0x05, 1, 0x30000030, 4, false},
      {"final approach, r30 set", 0x20, 0, 1, 5, true},
      {"final approach, r30 clear", 0x20, 1, 0, 5, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    flags(c.flags);
    ramped = c.ramped;
    f.set_u16(gp + 0xC4, c.flags & 0x20 ? 0xFFFF : 1);
    f.set_f32(gp + 0xD4, 1.0f);
    f.set_f32(root(2) + 0x3C, 400.0f);
    f.set_u16(gp + 0xDE, c.step);
    f.cpu().regs.gpr[30] = c.r30;
    frame();
    EXPECT_EQ(f.calls_to(kGoalRequest).size(), c.goal ? 1u : 0u) << c.what;
    EXPECT_EQ(f.calls_to(kGoalWordClear).size(), c.goal ? 1u : 0u) << c.what;
    EXPECT_EQ(f.calls_to(kGeneratorStop).size(), c.goal ? 1u : 0u) << c.what;
    EXPECT_EQ(byte(gp + 0xD8), u8(c.flags | (c.goal ? 0x10 : 0))) << c.what;
    EXPECT_TRUE(f.calls_to(kGoalWordRead).empty());
    if (c.goal) {
      const auto req = f.calls_to(kGoalRequest)[0];
      EXPECT_EQ((std::vector<u32>{req.arg(3), req.arg(4), req.arg(5), req.arg(6), req.arg(7)}),
                (std::vector<u32>{14, 2, 2, 0, kGoalCallback}));
      EXPECT_EQ(targets().back(), kGeneratorStop);
    }
  }
}

TEST_F(KrossikCourseFrame, AfterTheGoalOnlyWordOneSetsTheStageBit) {
  // The match is with exactly 1: 3 shares its low bit and still sets nothing. The step stays on
  // the goal step, so the 0x10 bit is what holds back a second request.
  for (const u32 w : {1u, 2u, 3u, 0u, 0xFFFFFFFFu}) {
    f.clear_calls();
    flags(0x18);
    p1 = 0;  // the touch latches nothing
    goal_word = w;
    f.set_u16(gp + 0xDE, 5);
    frame();
    EXPECT_EQ(f.calls_to(kGoalWordRead).size(), 1u);
    EXPECT_EQ(lr_of(kGoalWordRead), 0x801F7D40u);
    EXPECT_EQ(args_of(kStageBits, 3), w == 1 ? std::vector<u32>{16} : std::vector<u32>{}) << w;
    EXPECT_TRUE(f.calls_to(kGoalRequest).empty());
    EXPECT_EQ(byte(gp + 0xD8), 0x10u) << w;
  }
}

}  // namespace
}  // namespace korv::game::stage_krossik_reader::course_process_test

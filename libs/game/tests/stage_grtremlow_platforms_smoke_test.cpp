// The race-track platform slots on the port fixture: the next-mode choice,
// the acceleration and sound level by mode, the spacing of the per-frame
// step, and the ground drift vector.
#include <gtest/gtest.h>

#include <vector>

#include "stage_grtremlow_objects_fixture.h"

namespace korv::game::stage_grtremlow_objects::platforms {
namespace {


// Checks the platform routines against results worked out by hand, with slot records written
// straight into guest memory and callees answered by the fixture. Each test sets the modes and
// fields it needs, calls one routine through run, then reads r3, the slot's words or the recorded
// calls. The constructor parks the four slots first, so a slot takes part only after a test gives
// it another mode. Table-driven tests reuse one fixture for their rows, which is why each row
// writes again the fields it depends on.
constexpr u32 kSlot0 = kGround + 0xD4;
u32 slot(u32 i) { return kSlot0 + 0x40 * i; }

struct TremlowPlatforms : TremlowObjects {
  TremlowPlatforms() {
    param(0x68, 10.0f);
    param(0x28, 0.5f);
    param_s32(0x20, 10);
    // Parking comes first so that leftover modes cannot add a neighbour to the next-mode choice or
    // a push to the spacing.
    for (u32 i = 0; i < 4; ++i) set_mode(i, 1);
  }
  // Writes the whole byte with the low two bits clear, so mode 8 is stored as 0x20.
  void set_mode(u32 i, u8 m) { f.set_u8(slot(i), u8(m << 2)); }
  void set_slot_f32(u32 i, u32 off, f32 v) { f.set_f32(slot(i) + off, v); }
  f32 slot_f32(u32 i, u32 off) { return f32_of(cpu, slot(i) + off); }
};

TEST_F(TremlowPlatforms, NextModeByModeTimerAndNeighbours) {
  struct Case {
    const char* what;
    u8 mode;
    i32 timer;
    f32 x, y, volume;
    u8 other_mode;
    f32 other_x;
    std::vector<u32> draws;
    // Zero means that no new mode is chosen; any other value is the mode to enter, such as 1 for
    // parked or 9 for fading.
    u32 want;
    // Modes 2 to 6 and 10 lose one count per call, while 0, 7, 8, 9 and 11 leave the timer as it
    // was.
    i32 want_timer;
  };
  // The timer is judged before it is lowered: 0 still counts as running and ends at -1, while -1
  // has run out, takes a draw and ends at -2. A draw of 3 with the neighbour at 30 picks 8, away
  // from it. In the fallen row the neighbour would pull the slot into mode 7, yet the result is 1,
  // so the depth test wins.
  const Case cases[] = {
      {"mode 0 is left alone", 0, 5, 0, 0, 0, 1, 0, {}, 0, 5},
      {"mode 11 is left alone", 11, 5, 0, 0, 0, 1, 0, {}, 0, 5},
      {"a running timer counts down", 2, 5, 0, 0, 0, 1, 0, {}, 0, 4},
      {"timer zero is not run out yet", 3, 0, 0, 0, 0, 1, 0, {}, 0, -1},
      {"a run-out timer draws back to the anchor", 2, -1, 0, 0, 0, 1, 0, {1}, 4, -2},
      {"a draw of 4 and above draws again", 2, -1, 0, 0, 0, 1, 0, {7, 2}, 4, -2},
      {"one in four leaves away from the others", 6, -1, 0, 0, 0, 2, 30.0f, {3}, 8, -2},
      {"a slot leaving left from the right takes it along", 4, 9, 0, 0, 0, 8, 30.0f, {}, 8, 8},
      {"a slot leaving right from the left takes it along", 4, 9, 0, 0, 0, 7, -30.0f, {}, 7, 8},
      {"fallen below the floor it parks", 10, 9, 0, -2001.0f, 0, 7, -30.0f, {}, 1, 8},
      {"exactly at the depth it does not", 10, 9, 0, -2000.0f, 0, 1, 0, {}, 0, 8},
      {"leaving right past the limit, sound up: fades", 7, 5, 231.0f, 0, 0.5f, 1, 0, {}, 9, 5},
      {"leaving right past the limit, silent: parks", 7, 5, 231.0f, 0, -0.0f, 1, 0, {}, 1, 5},
      {"leaving right on the limit stays", 7, 5, 220.0f, 0, 0.5f, 1, 0, {}, 0, 5},
      {"leaving left past the limit", 8, 5, -231.0f, 0, 0.5f, 1, 0, {}, 9, 5},
      {"fading out to silence parks", 9, 5, 0, 0, 0.0f, 1, 0, {}, 1, 5},
      {"still fading", 9, 5, 0, 0, 0.1f, 1, 0, {}, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_mode(0, c.mode);
    f.set_u32(slot(0) + 0x1C, u32(c.timer));
    set_slot_f32(0, 0x0C, c.x);
    set_slot_f32(0, 0x10, c.y);
    set_slot_f32(0, 0x18, c.volume);
    set_mode(1, c.other_mode);
    set_slot_f32(1, 0x0C, c.other_x);
    // Refills the queue for this row; the check after the run that it is empty proves the row used
    // each listed draw, both 7 and 2 where the first is rejected.
    draws.assign(c.draws.begin(), c.draws.end());
    run(kNextMode, kGObj, 0);
    EXPECT_EQ(cpu.regs.gpr[3], c.want);
    EXPECT_EQ(i32(rt::read32(cpu, slot(0) + 0x1C)), c.want_timer);
    EXPECT_TRUE(draws.empty());
  }
}

TEST_F(TremlowPlatforms, LeavingLimitIsTheBlastZonePlusTheScaledMargin) {
  set_mode(0, 7);
  set_slot_f32(0, 0x0C, 220.5f);  // beyond 200 + 10 x 2
  // Silence turns the result into 1, parked, where an audible slot past the limit would give 9.
  set_slot_f32(0, 0x18, 0.0f);
  run(kNextMode, kGObj, 0);
  EXPECT_EQ(cpu.regs.gpr[3], 1u);
  // The single calls show that the limit was computed from the scale and the right blast zone,
  // each asked for once.
  EXPECT_EQ(f.calls_to(kScale).size(), 1u);
  EXPECT_EQ(f.calls_to(kBlastRight).size(), 1u);
}

TEST_F(TremlowPlatforms, AccelerationBySlotMode) {
  struct Case {
    const char* what;
    u8 mode;
    f32 x, speed, anchor;
    i32 timer;
    f32 want;  // accel_x; NaN: unchanged
    u32 result;
  };
  // The value 99 is put in the acceleration before each run, so a row that expects it proves that
  // no store happened, and a row that expects a number cannot pass on the previous row's result.
  const f32 a = 1.0f, keep = 99.0f;  // 0.5 x scale 2
  // With an acceleration of 1, a right drive at rest speeds up with timer 5 but brakes with timer
  // 0 or at x = 151. A short move heads for the centre: x = 5 gives -1, and the centre itself
  // counts as the left side and gives +1. For the far anchor, stopping from speed 1 takes about
  // half a unit out of 10, so it keeps accelerating.
  const Case cases[] = {
      {"parked", 1, 0, 0, 0, 0, keep, 0},
      {"mode 0 changes nothing", 0, 0, 0, 0, 0, keep, 1},
      {"leaving right", 7, 0, 0, 0, 0, a, 1},
      {"leaving left", 8, 0, 0, 0, 0, -a, 1},
      {"drive right in time and inside the camera", 2, 0, 1.0f, 0, 5, a, 1},
      {"drive right with no time left brakes", 2, 0, 0, 0, 0, -a, 1},
      {"drive right past the camera brakes", 2, 151.0f, 0, 0, 5, -a, 1},
      {"drive left in time", 3, 0, -1.0f, 0, 5, -a, 1},
      {"short move right of centre in time", 10, 5.0f, 0, 0, 5, -a, 1},
      {"short move at the centre in time", 10, 0.0f, 0, 0, 5, a, 1},
      {"back to an anchor on the right, moving away", 4, 0, -1.0f, 10.0f, 0, a, 1},
      {"back to an anchor on the left, moving away", 4, 0, 1.0f, -10.0f, 0, -a, 1},
      {"back to an anchor at the slot, still", 4, 3.0f, 0, 3.0f, 0, -a, 1},
      {"back to a far anchor on the right, slow", 4, 0, 1.0f, 10.0f, 0, a, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_mode(0, c.mode);
    set_slot_f32(0, 0x0C, c.x);
    set_slot_f32(0, 0x28, c.speed);
    set_slot_f32(0, 0x04, c.anchor);
    set_slot_f32(0, 0x2C, keep);
    f.set_u32(slot(0) + 0x1C, u32(c.timer));
    run(kSlotControl, kGObj, 0);
    EXPECT_EQ(cpu.regs.gpr[3], c.result);
    EXPECT_EQ(slot_f32(0, 0x2C), c.want);
  }
}

TEST_F(TremlowPlatforms, EnteringAndFadingStepTheSoundLevelOfTheSlotsOwnIndex) {
  // Slot 2 is used so that the index passed on to the sound call differs from zero and a fixed
  // index would fail.
  set_mode(2, 5);
  set_slot_f32(2, 0x18, 0.99f);
  run(kSlotControl, kGObj, 2);
  // A step up from 0.99 would overshoot, so the level is held at 1; further down, the step from
  // 0.01 is held at 0 in the same way.
  EXPECT_EQ(slot_f32(2, 0x18), 1.0f);
  EXPECT_EQ(slot_f32(2, 0x2C), 0.0f);
  auto level = f.calls_to(kSoundLevel);
  ASSERT_EQ(level.size(), 1u);
  EXPECT_EQ(level[0].arg(3), kGround);
  EXPECT_EQ(level[0].arg(4), 2u);
  EXPECT_EQ(level[0].farg(1), 1.0);

  set_mode(2, 9);
  set_slot_f32(2, 0x18, 0.01f);
  // Entering clears the acceleration but fading must leave it alone, which a nonzero start makes
  // visible.
  set_slot_f32(2, 0x2C, 4.0f);
  run(kSlotControl, kGObj, 2);
  EXPECT_EQ(slot_f32(2, 0x18), 0.0f);
  EXPECT_EQ(slot_f32(2, 0x2C), 4.0f);
  level = f.calls_to(kSoundLevel);
  ASSERT_EQ(level.size(), 1u);
  EXPECT_EQ(level[0].farg(1), 0.0);
}

TEST_F(TremlowPlatforms, FrameStepRunsTheSlotsThenPushesOverlapsApart) {
  set_mode(0, 2);
  set_mode(1, 3);
  set_slot_f32(0, 0x0C, 4.0f);
  set_slot_f32(1, 0x0C, 4.0f);
  set_slot_f32(0, 0x08, 1.0f);
  set_slot_f32(1, 0x08, -1.0f);
  set_mode(3, 1);
  set_slot_f32(3, 0x0C, 4.0f);  // parked: neither pushed nor pushing
  run(kPlatformStep);
  const auto& calls = f.calls();
  // Stops the test before the indexing below, which reads the first five calls: the common step,
  // then slots 0 to 3 in order.
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(calls[0].target, kCommonStep);
  EXPECT_EQ(calls[0].arg(3), kGObj);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(calls[1 + i].target, kSlotStep);
    EXPECT_EQ(calls[1 + i].arg(4), i);
  }
  // Minimum spacing 10 x 2: the lower index ends on the left.
  EXPECT_EQ(slot_f32(0, 0x0C), -6.0f);
  // Both start at 4 and need 20 between them, so each moves by 10, to -6 and 14. The offsets move
  // by the same amounts, from 1 to -9 and from -1 to 9, which keeps offset and position in step.
  EXPECT_EQ(slot_f32(1, 0x0C), 14.0f);
  EXPECT_EQ(slot_f32(0, 0x08), -9.0f);
  EXPECT_EQ(slot_f32(1, 0x08), 9.0f);
  EXPECT_EQ(slot_f32(3, 0x0C), 4.0f);
}

TEST_F(TremlowPlatforms, NoSpacingAtAZeroMinimum) {
  // Two slots at the same x are 0 apart, which is not less than a minimum of 0, so neither is
  // moved.
  param_s32(0x20, 0);
  set_mode(0, 2);
  set_mode(1, 2);
  set_slot_f32(0, 0x0C, 4.0f);
  set_slot_f32(1, 0x0C, 4.0f);
  run(kPlatformStep);
  EXPECT_EQ(slot_f32(0, 0x0C), 4.0f);
  EXPECT_EQ(slot_f32(1, 0x0C), 4.0f);
}

TEST_F(TremlowPlatforms, DriftVectorWhileMapObject34IsThere) {
  constexpr u32 kOut = 0x8070A000, kObject34 = 0x8070B000;
  struct Case {
    const char* what;
    u32 gobj, user_data;
    f32 want_x;
  };
  const Case cases[] = {{"present", kObject34, kGround, -10.0f},
                        {"absent", 0, 0, 0.0f},
                        {"present without its record", kObject34, 0, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Answers for id 34 alone and returns 0 for other ids, so asking for the wrong object looks
    // like an absent one. The row is captured by reference, which holds because the stub is
    // replaced on each pass.
    f.stub(kMapGObj, [&c](rt::Cpu& cc) { cc.regs.gpr[3] = cc.regs.gpr[3] == 34 ? c.gobj : 0; });
    f.set_u32(kObject34 + 0x2C, c.user_data);
    // The output starts at 5 so that the zeros expected in the absent rows have to be written.
    for (u32 k = 0; k < 3; ++k) f.set_f32(kOut + 4 * k, 5.0f);
    run(kDrift, kOut);
    EXPECT_EQ(f32_of(cpu, kOut), c.want_x);
    // Comparing raw words accepts positive zero only; a negative zero would read as 0x80000000.
    EXPECT_EQ(rt::read32(cpu, kOut + 4), 0u);
    EXPECT_EQ(rt::read32(cpu, kOut + 8), 0u);
    EXPECT_EQ(f.calls_to(kMapGObj).at(0).arg(3), 34u);
  }
}

}  // namespace
}  // namespace korv::game::stage_grtremlow_objects::platforms

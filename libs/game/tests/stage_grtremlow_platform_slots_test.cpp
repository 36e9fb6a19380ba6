// The race track's platform slots on the port fixture: the next-mode
// choice's neighbour counts, redraws and overrides, the acceleration by mode
// (zero acceleration signs, the braking estimate, the sound level), the
// spacing passes against a model of them with their cap, and the order of
// the drift vector's stores.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ppc/fp.h"
#include "stage_grtremlow_objects_fixture.h"

namespace korv::game::stage_grtremlow_platform_slots_test {
namespace {

namespace tw = stage_grtremlow_objects;

constexpr u32 kGround = tw::kGround;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Slot records are 0x40 bytes apart, so slot 3 begins at 0xD4 + 0xC0 = 0x194 in the ground record.
u32 slot(u32 i) { return kGround + 0xD4 + 0x40 * i; }

struct TremlowPlatformSlots : tw::TremlowObjects {
  TremlowPlatformSlots() {
    // With the scale of 2 this widens the blast lines by 20, to 220 on the right and -230 on the
    // left.
    param(0x68, 10.0f);
    param(0x28, 0.5f);
    param_s32(0x20, 10);
    // The four slots start in mode 1, parked, so a test involves only the slots it wakes.
    for (u32 i = 0; i < 4; ++i) {
      set_mode(i, 1);
      set(i, 0x0C, 0.0f);
      set(i, 0x10, 0.0f);
    }
  }
  // The mode in the top six bits; the low bits of the byte (joint index) kept odd.
  void set_mode(u32 i, u8 m) { f.set_u8(slot(i), u8(m << 2 | 0x3)); }
  void set(u32 i, u32 off, f32 v) { f.set_f32(slot(i) + off, v); }
  f32 get(u32 i, u32 off) { return tw::f32_of(cpu, slot(i) + off); }
  // Comparing bits tells 0 from -0, which a float comparison cannot, and allows a NaN to be
  // matched.
  u32 bits(u32 i, u32 off) { return rt::read32(cpu, slot(i) + off); }
  // The requested counts tell the two kinds of draw apart: 4 for the choice itself and 2 for the
  // toss between the sides.
  std::vector<u32> draw_counts() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(tw::kRandi)) out.push_back(c.arg(3));
    return out;
  }
};

// ---- Next mode ----

TEST_F(TremlowPlatformSlots, RunOutTimerDrawsByTheNeighbours) {
  struct Other {
    u8 mode;
    f32 x;
  };
  struct Case {
    const char* what;
    std::array<Other, 3> others;  // slots 1 to 3; slot 0 is the one choosing, at x = 0
    std::vector<u32> draws, want_counts;
    u32 want;
  };
  // It stands to the right of the choosing slot, so a port that counted parked slots would see a
  // neighbour there.
  const Other parked{1, 5.0f};
  // Of the draw of 4, an answer of 0 to 2 gives mode 4, 3 looks at the neighbours, and others draw
  // again. Mode 8 leaves to the left and 7 to the right. With neighbours on one side the slot
  // leaves toward the other. With both sides taken, a short mover (mode 10) on one side decides
  // against that side; otherwise a toss does, where 0 gives 8 and 1 gives 7. Short movers alone do
  // not count, and the choice is drawn again.
  const Case cases[] = {
      {"one draw of 0..2 goes back to the anchor", {parked, parked, parked}, {2}, {4}, 4},
      {"others only to the right: leave left", {Other{2, 5.0f}, parked, parked}, {3}, {4}, 8},
      {"others only to the left: leave right", {Other{3, -5.0f}, parked, parked}, {3}, {4}, 7},
      {"both sides, no short movers: a toss", {Other{2, 5.0f}, Other{6, -5.0f}, parked}, {3, 0}, {4, 2}, 8},
      {"both sides, toss won", {Other{2, 5.0f}, Other{6, -5.0f}, parked}, {3, 1}, {4, 2}, 7},
      {"a short mover on the right among others", {Other{2, 5.0f}, Other{10, 6.0f}, Other{3, -5.0f}}, {3}, {4}, 8},
      {"a short mover on the left among others", {Other{2, 5.0f}, Other{3, -5.0f}, Other{10, -6.0f}}, {3}, {4}, 7},
      {"only short movers: draw again", {Other{10, 5.0f}, Other{10, -5.0f}, parked}, {3, 1}, {4, 4}, 4},
      {"only short movers on the right count nowhere else", {Other{10, 5.0f}, Other{9, -5.0f}, parked}, {3}, {4}, 7},
      {"others leaving or parked do not count: draw again", {Other{7, -5.0f}, Other{8, 5.0f}, parked}, {3, 5, 1}, {4, 4, 4},
       8},
      {"an other at the same x counts nowhere", {Other{2, 0.0f}, Other{3, kNaN}, parked}, {3, 3, 0}, {4, 4, 4}, 4},
      {"modes 0, 9 and 12 count", {Other{0, 5.0f}, Other{9, 6.0f}, Other{12, 7.0f}}, {3}, {4}, 8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_mode(0, 2);
    // The timer is -1, so it has already run out and the port must choose a mode.
    f.set_u32(slot(0) + 0x1C, 0xFFFFFFFF);
    for (u32 j = 0; j < 3; ++j) {
      set_mode(j + 1, k.others[j].mode);
      set(j + 1, 0x0C, k.others[j].x);
    }
    draws.assign(k.draws.begin(), k.draws.end());
    run(tw::kNextMode, tw::kGObj, 0);
    EXPECT_EQ(draw_counts(), k.want_counts);
    // The answers must be used up exactly. Together with the counts, this catches a draw that is
    // missing or one too many.
    EXPECT_TRUE(draws.empty());
    // A slot leaving left (8) to the right, or right (7) to the left, still decides last.
    EXPECT_EQ(cpu.regs.gpr[3], k.want);
  }
}

TEST_F(TremlowPlatformSlots, RunOutTimerDrawsReturnToTheirSites) {
  set_mode(0, 5);
  f.set_u32(slot(0) + 0x1C, 0xFFFFFFFF);
  set_mode(1, 2);
  set(1, 0x0C, 5.0f);
  set_mode(2, 2);
  set(2, 0x0C, -5.0f);
  // The 7 is no valid choice and causes a second draw, the 3 sends the slot to its neighbours, and
  // with one on each side the final 1 picks mode 7.
  draws = {7, 3, 1};
  run(tw::kNextMode, tw::kGObj, 0);
  EXPECT_EQ(cpu.regs.gpr[3], 7u);
  // Planted: one blast-zone right, two scales, one blast-zone left, then the draw of 4 and the draw of 2.
  EXPECT_EQ(testing::return_offsets(f, tw::kNextMode, tw::kRandi), (std::vector<u32>{20, 20, 24}));
}

TEST_F(TremlowPlatformSlots, LeavingSlotsOverrideInIndexOrder) {
  struct Case {
    const char* what;
    u8 m1, m2;
    f32 x1, x2;
    u32 want;
  };
  // Each matching slot replaces the result of the one before, so the highest index wins: slot 1
  // giving 8 and then slot 2 giving 7 ends in 7. The override carries the direction of the passing
  // slot, and it must still be coming from the other side; the same x does not count.
  const Case cases[] = {
      {"leaving left from the right, then right from the left", 8, 7, 5.0f, -5.0f, 7},
      {"leaving right from the left, then left from the right", 7, 8, -5.0f, 5.0f, 8},
      {"leaving left from the left does not", 8, 1, -5.0f, 0.0f, 0},
      {"leaving right from the right does not", 7, 1, 5.0f, 0.0f, 0},
      {"leaving at the same x does not", 8, 7, 0.0f, 0.0f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_mode(0, 3);
    // The timer is still running, so without an override the answer is 0, no change of mode.
    f.set_u32(slot(0) + 0x1C, 50);
    set_mode(1, k.m1);
    set(1, 0x0C, k.x1);
    set_mode(2, k.m2);
    set(2, 0x0C, k.x2);
    run(tw::kNextMode, tw::kGObj, 0);
    EXPECT_EQ(cpu.regs.gpr[3], k.want);
    EXPECT_EQ(rt::read32(cpu, slot(0) + 0x1C), 49u);
    EXPECT_TRUE(f.calls_to(tw::kRandi).empty());
  }
}

TEST_F(TremlowPlatformSlots, TimerCountsAsASignedWord) {
  set_mode(0, 10);
  // The smallest signed word counts as run out and is drawn for, although the decrement wraps it
  // to 0x7FFFFFFF. The test of the sign therefore uses the value from before the decrement.
  f.set_u32(slot(0) + 0x1C, 0x80000000);
  draws = {0};
  run(tw::kNextMode, tw::kGObj, 0);
  EXPECT_EQ(cpu.regs.gpr[3], 4u);
  EXPECT_EQ(rt::read32(cpu, slot(0) + 0x1C), 0x7FFFFFFFu);
  // A slot other than 0: its own record, the others around it.
  set_mode(0, 8);
  set(0, 0x0C, 9.0f);
  // Slot 3 stands at x = 0 with slot 0 leaving left from x = 9, so slot 3 takes mode 8 as well.
  // Only its own timer may change.
  set_mode(3, 6);
  f.set_u32(slot(3) + 0x1C, 7);
  run(tw::kNextMode, tw::kGObj, 3);
  EXPECT_EQ(cpu.regs.gpr[3], 8u);
  EXPECT_EQ(rt::read32(cpu, slot(3) + 0x1C), 6u);
  EXPECT_EQ(rt::read32(cpu, slot(0) + 0x1C), 0x7FFFFFFFu);
}

TEST_F(TremlowPlatformSlots, LeavingAndFadingEnds) {
  struct Case {
    const char* what;
    u8 mode;
    f32 x, y, volume;
    u32 want;
  };
  // Limits: 200 + 10 x s = 220 on the right, -210 - 10 x s = -230 on the left.
  const f32 tiny = std::numeric_limits<f32>::denorm_min();
  // Both limits are strict, so a slot exactly on one stays as it is. Past the limit, a level equal
  // to zero parks the slot (1) and anything else starts fading (9). Negative zero equals zero and
  // parks. A NaN or the smallest denormal does not, and so it fades.
  const Case cases[] = {
      {"right on the limit", 7, 220.0f, 0, 0.5f, 0},
      {"right past, a NaN level fades", 7, 220.5f, 0, kNaN, 9},
      {"right past, a denormal level fades", 7, 220.5f, 0, tiny, 9},
      {"right past, -0 parks", 7, 220.5f, 0, -0.0f, 1},
      {"left on the limit", 8, -230.0f, 0, 0.5f, 0},
      {"left past, fades", 8, -230.5f, 0, 0.5f, 9},
      {"left past, silent parks", 8, -230.5f, 0, 0.0f, 1},
      {"leaving is never parked by height", 7, 0.0f, -3000.0f, 0.5f, 0},
      {"fading to -0 parks", 9, 0.0f, -3000.0f, -0.0f, 1},
      {"fading with a NaN level goes on", 9, 0.0f, 0.0f, kNaN, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_mode(0, k.mode);
    // Leaving and fading do not use the timer, so it must still be 33 afterwards.
    f.set_u32(slot(0) + 0x1C, 33);
    set(0, 0x0C, k.x);
    set(0, 0x10, k.y);
    set(0, 0x18, k.volume);
    run(tw::kNextMode, tw::kGObj, 0);
    EXPECT_EQ(cpu.regs.gpr[3], k.want);
    EXPECT_EQ(rt::read32(cpu, slot(0) + 0x1C), 33u);
  }
  // The left limit's scale comes from the second planted site.
  set_mode(0, 8);
  // Mode 8 asks only for the left limit, so the right side's scale and blast calls must not appear
  // in the log.
  run(tw::kNextMode, tw::kGObj, 0);
  EXPECT_EQ(testing::return_offsets(f, tw::kNextMode, tw::kScale), (std::vector<u32>{12}));
  EXPECT_EQ(testing::return_offsets(f, tw::kNextMode, tw::kBlastLeft), (std::vector<u32>{16}));
}

TEST_F(TremlowPlatformSlots, FallenSlotsPark) {
  struct Case {
    const char* what;
    f32 y;
    u32 want;
  };
  // The comparison is strict, and a NaN height fails it, so neither the exact depth nor a NaN
  // parks the slot.
  const Case cases[] = {{"below the depth", -2000.5f, 1}, {"at it", -2000.0f, 8}, {"NaN", kNaN, 8}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_mode(0, 4);
    f.set_u32(slot(0) + 0x1C, 3);
    set(0, 0x10, k.y);
    // This neighbour would turn the answer into 8. The first case gives 1 all the same, so parking
    // a fallen slot wins over the override.
    set_mode(1, 8);
    set(1, 0x0C, 5.0f);
    run(tw::kNextMode, tw::kGObj, 0);
    EXPECT_EQ(cpu.regs.gpr[3], k.want);
  }
}

// ---- Acceleration and sound level ----

TEST_F(TremlowPlatformSlots, AccelerationSignsAndCameraTests) {
  struct Case {
    const char* what;
    u8 mode;
    f32 x, speed;
    i32 timer;
    f32 accel_param;
    u64 want_bits;  // accel_x as stored
    u32 want_cam_calls;
  };
  // Expected values are bit patterns because several cases differ only in the sign of a zero.
  const u64 plus = std::bit_cast<u32>(1.0f), minus = std::bit_cast<u32>(-1.0f);
  const u64 zero = 0, negzero = 0x80000000;
  // The usual acceleration is 0.5 x 2 = 1, so the time to stop equals the speed. At speed -3 with
  // 4 frames left the slot still pushes outward; at -4 it has no time to spare and turns back
  // without asking the camera. With no acceleration, 1 / 0 is infinite and 0 / 0 is NaN; neither
  // is below the timer, so the opposite sign of zero is stored. Short moves push toward the centre
  // while time is left, with x = 0 and NaN treated as left of it.
  const Case cases[] = {
      {"right: time left, inside the camera", 2, 0.0f, -3.0f, 4, 0.5f, plus, 1},
      {"right: stopping time equal to the timer", 2, 0.0f, -4.0f, 4, 0.5f, minus, 0},
      {"right: on the camera's edge", 2, 150.0f, 0.0f, 4, 0.5f, minus, 1},
      {"right: a negative timer", 2, 0.0f, 0.0f, -1, 0.5f, minus, 0},
      {"right: no acceleration", 2, 0.0f, 1.0f, 4, 0.0f, negzero, 0},
      {"left: time left, inside the camera", 3, 0.0f, 3.0f, 4, 0.5f, minus, 1},
      {"left: on the camera's edge", 3, -150.0f, 0.0f, 4, 0.5f, plus, 1},
      {"left: no acceleration, no speed", 3, 0.0f, 0.0f, 4, 0.0f, zero, 0},
      {"leaving right, no acceleration", 7, 0.0f, 0.0f, 0, 0.0f, zero, 0},
      {"leaving left, no acceleration", 8, 0.0f, 0.0f, 0, 0.0f, negzero, 0},
      {"short move right of centre, time left", 10, 1.0f, 2.0f, 3, 0.5f, minus, 0},
      {"short move right of centre, no time", 10, 1.0f, 3.0f, 3, 0.5f, plus, 0},
      {"short move at centre, time left", 10, 0.0f, 2.0f, 3, 0.5f, plus, 0},
      {"short move left of centre, no time", 10, -1.0f, 2.0f, 2, 0.5f, minus, 0},
      {"short move at a NaN x", 10, kNaN, 2.0f, 3, 0.5f, plus, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_mode(0, k.mode);
    set(0, 0x0C, k.x);
    set(0, 0x28, k.speed);
    f.set_u32(slot(0) + 0x1C, u32(k.timer));
    set(0, 0x2C, 99.0f);
    // Set again for each case, since some cases turn the acceleration off.
    param(0x28, k.accel_param);
    run(tw::kSlotControl, tw::kGObj, 0);
    EXPECT_EQ(cpu.regs.gpr[3], 1u);
    EXPECT_EQ(bits(0, 0x2C), k.want_bits);
    // The call count shows whether the camera was asked at all: the time test comes first and can
    // settle the direction alone.
    EXPECT_EQ(f.calls_to(k.mode == 3 ? tw::kCamLeft : tw::kCamRight).size(), k.want_cam_calls);
  }
}

TEST_F(TremlowPlatformSlots, BackToTheAnchorBrakesInTime) {
  struct Case {
    const char* what;
    f32 x, anchor, speed;
    f32 want;
    // The number of scale calls shows which path ran: two when the rest point is not needed, three
    // when it is estimated.
    u32 want_scales;
  };
  // a = 0.5 x s = 1.
  const Case cases[] = {
      {"anchor right, moving away", 0.0f, 10.0f, -1.0f, 1.0f, 2},
      {"anchor right, far", 0.0f, 10.0f, 1.0f, 1.0f, 3},
      {"anchor right, would overshoot", 0.0f, 0.4f, 1.0f, -1.0f, 3},
      {"anchor right, at the rest point", 0.0f, 0.5f, 1.0f, -1.0f, 3},
      {"anchor left, moving away", 0.0f, -10.0f, 1.0f, -1.0f, 2},
      {"anchor left, far", 0.0f, -10.0f, -1.0f, -1.0f, 3},
      {"anchor left, would overshoot", 0.0f, -0.4f, -1.0f, 1.0f, 3},
      {"anchor at the slot, still", 3.0f, 3.0f, 0.0f, -1.0f, 3},
      {"NaN anchor", 0.0f, kNaN, 1.0f, -1.0f, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // At speed 1 and acceleration 1 the slot needs one frame to stop and comes to rest at 0 + 1 -
    // 0.5 = 0.5. An anchor at 10 lies beyond that, so it speeds up; anchors at 0.4 and 0.5 do not,
    // so it brakes. Moving away from the anchor needs no estimate.
    set_mode(0, 4);
    set(0, 0x0C, k.x);
    set(0, 0x04, k.anchor);
    set(0, 0x28, k.speed);
    run(tw::kSlotControl, tw::kGObj, 0);
    EXPECT_EQ(get(0, 0x2C), k.want);
    EXPECT_EQ(f.calls_to(tw::kScale).size(), k.want_scales);
  }
}

TEST_F(TremlowPlatformSlots, BrakingEstimateUsesTheFusedOperations) {
  // Values whose rounding shows: speed and time with long mantissas.
  set_mode(0, 4);
  // A scale of 1 leaves the acceleration at the parameter's own value, so the rounding that shows
  // is that of the estimate.
  scale = 1.0f;
  param(0x28, 0.3f);
  const f32 speed = 0.7f, x = 1.1f;
  set(0, 0x0C, x);
  set(0, 0x28, speed);
  const f64 a = ppc::fmuls(f32(0.3f), 1.0);
  const f64 t = ppc::fdivs(speed, a);
  const f64 h = ppc::fmuls(t, ppc::fmuls(0.5, a));
  // The inner operation gives speed x t + x and the outer one subtracts t x h from it, each
  // rounded once. Separate multiplications and additions would round more often and could land on
  // a neighbouring value.
  const f64 stop = ppc::fnmsubs(t, h, ppc::fmadds(speed, t, x));
  // The anchor exactly at the fused estimate, then one step beyond it.
  set(0, 0x04, f32(stop));
  run(tw::kSlotControl, tw::kGObj, 0);
  // An anchor equal to the estimate brakes and the next float above it accelerates. The pair fixes
  // the estimate exactly: one step higher would fail the second check and one step lower the
  // first.
  EXPECT_EQ(get(0, 0x2C), -f32(a));
  set(0, 0x04, std::nextafter(f32(stop), 100.0f));
  run(tw::kSlotControl, tw::kGObj, 0);
  EXPECT_EQ(get(0, 0x2C), f32(a));
}

TEST_F(TremlowPlatformSlots, SoundLevelSteps) {
  struct Case {
    const char* what;
    u8 mode;
    f32 volume;
    f32 want;
  };
  // A full fade takes 60 frames. From 0.99 one step would pass 1 and is cut to 1, and from 0.01 it
  // would drop below 0 and is cut to 0. A NaN passes both limits unchanged.
  const f64 step = ppc::fdivs(1.0, 60.0);
  const Case cases[] = {
      {"entering right", 5, 0.5f, f32(ppc::fadds(0.5, step))},
      {"entering left, clamped", 6, 0.99f, 1.0f},
      {"fading", 9, 0.5f, f32(ppc::fsubs(0.5, step))},
      {"fading to the floor", 9, 0.01f, 0.0f},
      {"entering with a NaN level", 5, kNaN, kNaN},
  };
  for (const Case& k : cases) {
    // The last slot is used so that the index must reach both the record address and the sound
    // call's second argument.
    SCOPED_TRACE(k.what);
    set_mode(3, k.mode);
    set(3, 0x18, k.volume);
    set(3, 0x2C, 7.0f);
    run(tw::kSlotControl, tw::kGObj, 3);
    EXPECT_EQ(cpu.regs.gpr[3], 1u);
    const auto level = f.calls_to(tw::kSoundLevel);
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0].arg(3), kGround);
    EXPECT_EQ(level[0].arg(4), 3u);
    if (std::isnan(k.want)) {
      EXPECT_TRUE(std::isnan(get(3, 0x18)));
      EXPECT_TRUE(std::isnan(level[0].farg(1)));
    } else {
      EXPECT_EQ(get(3, 0x18), k.want);
      EXPECT_EQ(level[0].farg(1), f64(k.want));
    }
    // The entering modes clear the acceleration, while fading leaves the planted 7 alone.
    EXPECT_EQ(get(3, 0x2C), k.mode == 9 ? 7.0f : 0.0f);
  }
}

TEST_F(TremlowPlatformSlots, ModesWithoutARuleWriteNothing) {
  // 63 is the largest value the six-bit mode field can hold, which covers modes beyond the known
  // range.
  for (const u8 m : {u8(0), u8(1), u8(11), u8(63)}) {
    SCOPED_TRACE(int(m));
    set_mode(2, m);
    set(2, 0x2C, 7.0f);
    set(2, 0x18, 0.5f);
    cpu.regs.gpr[3] = tw::kGObj;
    cpu.regs.gpr[4] = 2;
    f.clear_calls();
    // Called directly instead of through the fixture's run, because the write log is needed to
    // show that nothing was stored.
    const mem::WriteLog log = f.call(tw::kSlotControl);
    // Only a parked slot returns 0, telling the caller there is nothing to move; an unknown mode
    // still returns 1.
    EXPECT_EQ(cpu.regs.gpr[3], m == 1 ? 0u : 1u);
    // Looks at the start of each store's text, so stores elsewhere, such as to the stack, are not
    // counted.
    for (const std::string& s : testing::store_texts(log)) EXPECT_NE(s.rfind("80702", 0), 0u) << s;
    EXPECT_TRUE(f.calls().empty());
  }
}

// ---- Spacing ----

struct SlotModel {
  std::array<bool, 4> active;
  std::array<f32, 4> pos, offset;
  // Counted along with the model because the port asks for the scale once per pair test and once
  // more per push.
  u32 scale_calls = 0;
};
// The spacing passes as the frame step runs them, on host values.
SlotModel spaced(SlotModel s, f64 spacing, f64 scale, u32 max_passes) {
  bool changed = true;
  // Stops at the first pass that pushes nothing, or at the cap. Slots pushing each other back and
  // forth might otherwise keep it going.
  for (u32 pass = 0; pass < max_passes && changed; ++pass) {
    changed = false;
    for (u32 a = 0; a < 4; ++a) {
      if (!s.active[a]) continue;
      for (u32 b = 0; b < 4; ++b) {
        // Each pair is visited in both orders, and positions change in place, so later pairs in
        // the same pass already see the moved slots.
        if (b == a || !s.active[b]) continue;
        const f64 dx = ppc::fsubs(s.pos[a], s.pos[b]);
        const f64 min = ppc::fmuls(spacing, scale);
        ++s.scale_calls;
        // Written as a negated comparison so that a NaN distance is skipped. A negative minimum is
        // skipped the same way, since no distance lies below it.
        if (!(min > (dx < 0 ? -dx : dx))) continue;
        ++s.scale_calls;
        // For equal positions the sign falls to the negative side, so slot a goes left and slot b
        // right. With a minimum of 20 and both at 0, d is (0 + 20) x 0.5 = 10, giving -10 and 10.
        const f64 e = dx > 0 ? min : -min;
        // Half the missing distance goes to each slot, so a pair ends exactly the minimum apart,
        // up to rounding.
        const f32 d = f32(ppc::fmul(ppc::fsubs(dx, e), 0.5));
        s.offset[a] = f32(ppc::fsubs(s.offset[a], d));
        s.pos[a] = f32(ppc::fsubs(s.pos[a], d));
        s.offset[b] = f32(ppc::fadds(s.offset[b], d));
        s.pos[b] = f32(ppc::fadds(s.pos[b], d));
        changed = true;
      }
    }
  }
  return s;
}

TEST_F(TremlowPlatformSlots, SpacingPassesStopAfterTen) {
  struct Case {
    const char* what;
    SlotModel start;
    i32 spacing;
  };
  const Case cases[] = {
      {"three piled up", {{true, true, true, false}, {0, 0, 0, 0}, {1, 2, 3, 4}}, 10},
      {"four piled up", {{true, true, true, true}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 10},
      {"a pair in order", {{true, true, false, false}, {4, 0, 0, 0}, {0, 0, 0, 0}}, 10},
      {"odd spacing and positions", {{true, false, true, true}, {0.3f, 9, -0.7f, 1.1f}, {0, 0, 0, 0}}, 3},
      {"a negative spacing pushes nothing", {{true, true, false, false}, {0, 0, 0, 0}, {0, 0, 0, 0}}, -10},
      {"a NaN slot is left alone", {{true, true, false, false}, {kNaN, 0, 0, 0}, {0, 0, 0, 0}}, 10},
      {"four that keep pushing each other", {{true, true, true, true}, {3, 26, 1, -24}, {0, 0, 0, 0}}, 10},
  };
  // With a spacing of 10 the minimum distance is 25. A pair at 4 and 0 is pushed by 10.5 each, to
  // 14.5 and -10.5.
  scale = 2.5f;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    param_s32(0x20, k.spacing);
    for (u32 i = 0; i < 4; ++i) {
      set_mode(i, k.start.active[i] ? 2 : 1);
      set(i, 0x0C, k.start.pos[i]);
      set(i, 0x08, k.start.offset[i]);
    }
    run(tw::kPlatformStep);
    // The model must use the same fused and single-precision steps as the port, because the
    // results are compared bit by bit.
    const SlotModel want = spaced(k.start, f32(k.spacing), 2.5, 10);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(bits(i, 0x0C), std::bit_cast<u32>(want.pos[i])) << i;
      EXPECT_EQ(bits(i, 0x08), std::bit_cast<u32>(want.offset[i])) << i;
    }
    // The count gives away an extra or missing pass even when the positions happen to agree.
    EXPECT_EQ(f.calls_to(tw::kScale).size(), want.scale_calls);
  }
  // The cap shows: the last four still push each other after ten passes.
  const SlotModel& last = cases[std::size(cases) - 1].start;
  // An eleventh pass would still move something, so the last case really ends at the cap and not
  // because it settled. This relies on that case staying last in the table.
  EXPECT_NE(spaced(last, 10, 2.5, 10).pos, spaced(last, 10, 2.5, 11).pos);
}

// The first pass tests the pair and pushes it (24, 28), then tests it in the other order (24),
// where a distance of exactly 20 is enough. Since something moved, a second pass tests both orders
// again (24, 24) and ends the loop.
TEST_F(TremlowPlatformSlots, SpacingPushStoresAndCallSites) {
  set_mode(1, 2);
  set_mode(2, 3);
  set(1, 0x0C, 4.0f);
  set(2, 0x0C, 0.0f);
  set(1, 0x08, 1.0f);
  set(2, 0x08, 2.0f);
  // The registers are set by hand here because the stores are wanted along with the calls.
  cpu.regs.gpr[3] = tw::kGObj;
  f.clear_calls();
  std::vector<std::string> stores;
  for (const std::string& s : testing::store_texts(f.call(tw::kPlatformStep)))
    if (s.rfind("80702", 0) == 0) stores.push_back(s);
  // min 20: slot 1 moves right by 8, slot 2 left by 8; offset before pos, a before b.
  EXPECT_EQ(stores, (std::vector<std::string>{"8070211C: 41100000", "80702120: 41400000", "8070215C: C0C00000",
                                              "80702160: C1000000"}));
  // Each pair test's scale from the first site, the push's from the second.
  EXPECT_EQ(testing::return_offsets(f, tw::kPlatformStep, tw::kScale), (std::vector<u32>{24, 28, 24, 24, 24}));
  const auto steps = f.calls_to(tw::kSlotStep);
  ASSERT_EQ(steps.size(), 4u);
  // The four slot steps come from four separate call sites in slot order, after the common step,
  // and not from one site in a loop.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(steps[i].lr, tw::kPlatformStep + 8 + 4 * i);
  EXPECT_EQ(f.calls_to(tw::kCommonStep).at(0).lr, tw::kPlatformStep + 4);
}

// ---- Drift vector ----

TEST_F(TremlowPlatformSlots, DriftVectorStoreOrder) {
  constexpr u32 kOut = 0x8070A000, kObject34 = 0x8070B000;
  struct Case {
    const char* what;
    u32 gobj, user_data;
    std::vector<std::string> want;
  };
  // The value stored in the first word is -10. When the object or its record is missing, the three
  // words are zeroed from last to first, so only the order of stores and that value tell the two
  // paths apart.
  const Case cases[] = {
      {"present", kObject34, kGround, {"8070A000: C1200000", "8070A004: 00000000", "8070A008: 00000000"}},
      {"absent", 0, 0, {"8070A008: 00000000", "8070A004: 00000000", "8070A000: 00000000"}},
      {"without its record", kObject34, 0, {"8070A008: 00000000", "8070A004: 00000000", "8070A000: 00000000"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Replaces the fixture's lookup, which does not know 34, so a case can decide whether the
    // object exists.
    f.stub(tw::kMapGObj, [&k](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 34 ? k.gobj : 0; });
    // A null record pointer makes an existing object count as absent.
    f.set_u32(kObject34 + 0x2C, k.user_data);
    // The output starts out nonzero, so the zeros have to be written by the port.
    for (u32 w = 0; w < 3; ++w) f.set_u32(kOut + 4 * w, 0xFFFFFFFF);
    cpu.regs.gpr[3] = kOut;
    f.clear_calls();
    const u32 sp = cpu.regs.gpr[1];
    std::vector<std::string> stores;
    for (const std::string& s : testing::store_texts(f.call(tw::kDrift)))
      if (s.rfind("8070A", 0) == 0) stores.push_back(s);
    EXPECT_EQ(stores, k.want);
    EXPECT_EQ(cpu.regs.gpr[1], sp);
    const auto map = f.calls_to(tw::kMapGObj);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map[0].arg(3), 34u);
    EXPECT_EQ(map[0].lr, tw::kDrift + 4);
    // The port's frame is 24 bytes, seen from inside the call; the check above it shows that the
    // frame is released again.
    EXPECT_EQ(map[0].sp, sp - 24);
  }
}

}  // namespace
}  // namespace korv::game::stage_grtremlow_platform_slots_test

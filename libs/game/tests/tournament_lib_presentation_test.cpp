// The bracket's presentation proc: the plates' drift, zoom-in, shake and
// rest before a match; after it the camera on the box, the slides, the
// winner's final place, the zoom out and the hand-off to the next node; the
// states it leaves alone and a bracket without a pending match.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "tournament_lib_fixture.h"

namespace korv::game::tournament_lib_presentation_test {
namespace {

namespace at = tournament_lib_testing::at;
using tournament_lib_testing::Lib;
using tournament_lib_testing::node_at;
using tournament_lib_testing::slot_at;

// Node 3 holds the match under test. The constructor writes 9 and 2 into its bytes 5 and 6, so its
// winner goes to slot 2 of node 9.
constexpr u32 kNode = 3, kNext = 9;
// Each slot's first word points at a plate 0x40 bytes apart, and the word at plate + 0x28 points
// at its joint. Tests read the joints to see what is drawn.
constexpr u32 kPlates = 0x80680000, kPlateJoints = 0x80690000;

u32 joint_of(u32 j) { return kPlateJoints + 0x100 * j; }

struct Proc : Lib {
  std::vector<std::vector<f64>> aims;  // fn_80190520's points
  u32 default_views = 0;

  // The stubs do the real arithmetic on guest memory, because the tests that run for many frames
  // only end if positions reach their targets.
  Proc() {
    // Moves toward the target by at most the step: 0 when equal, else the
    // direction.
    f.stub(at::mn_8022F410, [](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3], t = c.regs.gpr[4];
      const f32 value = std::bit_cast<f32>(rt::read32(c, v)), target = std::bit_cast<f32>(rt::read32(c, t));
      const f32 step = f32(c.regs.fpr[1].ps0);
      if (value == target) {
        c.regs.gpr[3] = 0;
        return;
      }
      // The clamp stops a step from passing its target: 5 toward 6 by 2 gives 6. The result is
      // taken from the value before the move, so the call that lands still reports a direction and
      // 0 comes one call later.
      const f32 next = value < target ? std::min(value + step, target) : std::max(value - step, target);
      rt::write32(c, v, std::bit_cast<u32>(next));
      c.regs.gpr[3] = value < target ? 1 : u32(-1);
    });
    f.stub(at::mn_8022F470, [](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3], t = c.regs.gpr[4];
      const i32 value = i32(rt::read32(c, v)), target = i32(rt::read32(c, t)), step = i32(c.regs.gpr[5]);
      if (value == target) {
        c.regs.gpr[3] = 0;
        return;
      }
      // The integer twin of the stub above, with the step in r5 instead of f1. A step of 0 leaves
      // the value alone but still reports a direction.
      const i32 next = value < target ? std::min(value + step, target) : std::max(value - step, target);
      rt::write32(c, v, u32(next));
      c.regs.gpr[3] = value < target ? 1 : u32(-1);
    });
    f.stub(at::fn_80190520, [this](rt::Cpu& c) {
      aims.push_back({c.regs.fpr[1].ps0, c.regs.fpr[2].ps0, c.regs.fpr[3].ps0});
    });
    f.stub(at::fn_801904D0, [this](rt::Cpu&) { ++default_views; });
    const u32 n = node_at(kNode);
    // Byte 1 marks the match as pending. Without it the proc does nothing, as the last test shows.
    set_u8(n + 1, 1);
    set_u8(n + 5, kNext);
    set_u8(n + 6, 2);
    // The middle of this box is (200, 150), the point the camera tests below expect.
    box(100, 100, 200, 100);
    for (u32 j = 0; j < 4; ++j) {
      set_u32(slot_at(kNode, j), kPlates + 0x40 * j);
      set_u32(kPlates + 0x40 * j + 0x28, joint_of(j));
      set_u32(joint_of(j) + 0x14, 0x40);  // already dirty
    }
  }
  // The box is four signed words from node + 0x0C. Tests make a node "without a box" with a height
  // of 0, even when the other three words are set.
  void box(i32 x, i32 y, i32 w, i32 h) {
    const u32 n = node_at(kNode);
    set_u32(n + 0x0C, u32(x));
    set_u32(n + 0x10, u32(y));
    set_u32(n + 0x14, u32(w));
    set_u32(n + 0x18, u32(h));
  }
  void state(u32 s) { set_u32(at::tour, s); }
  u32 state() { return u32_at(at::tour); }
  i32 timer() { return i32(u32_at(at::timer)); }
  // A lost value of 0 means the slot did not lose, so its entrant can be the winner. Heights are
  // kept growing downward, while joints take them negated: position 100 is drawn at joint y -100.
  void slot(u32 j, u8 used, u8 lost, i32 home_y, i32 target_x, i32 target_y, i32 pos_x, i32 pos_y) {
    const u32 s = slot_at(kNode, j);
    set_u8(s + 4, used);
    set_u8(s + 0x20, lost);
    set_u32(s + 0x0C, u32(home_y));
    set_u32(s + 0x10, u32(target_x));
    set_u32(s + 0x14, u32(target_y));
    set_u32(s + 0x18, u32(pos_x));
    set_u32(s + 0x1C, u32(pos_y));
  }
  i32 field(u32 j, u32 off) { return i32(u32_at(slot_at(kNode, j) + off)); }
  f32 joint_y(u32 j) { return f32_at(joint_of(j) + 0x3C); }
  f32 joint_x(u32 j) { return f32_at(joint_of(j) + 0x38); }
  // Nine floats, three per axis group: 0 to 2 are the camera's current point, 3 to 5 its target
  // and 6 to 8 the step on each axis.
  f32 move(u32 k) { return f32_at(at::camera_move + 4 * k); }
  // One call of the proc stands for one frame. The argument is only an object address.
  void frame() { run(at::fn_8018B090, {0x80650000}); }
};

// The flip byte sends all four plates up. Otherwise the variant decides: 1 moves slots 1 to 3 up,
// 2 and 3 move slots 2 and 3 up, and 0 or 7 move none up.
TEST(TournamentLibPresentation, DriftMovesEachPlateUpOrDownByTheSameTime) {
  const struct {
    u8 flip, variant;
    bool up[4];
  } cases[] = {{1, 0, {true, true, true, true}},   {0, 2, {false, false, true, true}}, {0, 3, {false, false, true, true}},
               {0, 1, {false, true, true, true}},  {0, 0, {false, false, false, false}}, {0, 7, {false, false, false, false}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("flip {} variant {}", c.flip, c.variant));
    Proc s;
    s.set_u8(node_at(kNode) + 2, c.flip);
    s.set_u8(node_at(kNode) + 4, c.variant);
    for (u32 j = 0; j < 4; ++j) s.slot(j, 1, 0, 0, 0, 0, 0, 40 + i32(j));
    s.state(21);
    s.set_u32(at::timer, 7);
    s.frame();
    EXPECT_EQ(s.timer(), 8);
    for (u32 j = 0; j < 4; ++j) {
      // The drift uses the timer before it is counted on, 7 and not 8. With d about 0.3, the plate
      // at 40 is drawn at -37.9 when going up and at -42.1 when going down. The fused multiply-add
      // rounds once, which the exact comparison depends on.
      const f32 t = 7.0f, y = f32(40 + j), d = std::bit_cast<f32>(0x3E99999Au);
      EXPECT_EQ(s.joint_y(j), c.up[j] ? std::fma(d, t, -y) : -std::fma(d, t, y)) << j;
    }
  }
}

// With height 0 the timer still runs, but no joint is written.
TEST(TournamentLibPresentation, DriftWithoutABoxOnlyCounts) {
  Proc s;
  s.box(100, 100, 200, 0);
  s.slot(0, 1, 0, 0, 0, 0, 0, 40);
  s.state(21);
  s.frame();
  EXPECT_EQ(s.timer(), 1);
  EXPECT_TRUE(s.stores_in(joint_of(0), 0x100).empty());
}

TEST(TournamentLibPresentation, ZoomInSetUpAlsoTakesTheFirstZoomStep) {
  Proc s;
  s.slot(0, 1, 0, 0, 0, 500, 0, 100);
  s.state(22);
  // A stale 55 shows that set-up restarts the timer at 0. The zoom step in the same call then
  // counts it to 1.
  s.set_u32(at::timer, 55);
  s.frame();
  EXPECT_EQ(s.state(), 22u);
  EXPECT_EQ(s.timer(), 1);
  // Target: the box's middle (200, 150), negated in y, at z -150.
  EXPECT_EQ(s.move(3), 200.0f);
  EXPECT_EQ(s.move(4), -150.0f);
  EXPECT_EQ(s.move(5), -150.0f);
  const f32 rate = std::bit_cast<f32>(0x3D08882Fu);  // 0.033333
  EXPECT_EQ(rate, 0.033333f);
  // Each step is 1 plus a thirtieth or so of the distance from the start (320, -240, 0): about 5
  // for x, 4 for y and 6 for z. The added 1 keeps the step above zero on an axis that has no
  // distance to cover.
  EXPECT_EQ(s.move(6), 1.0f + std::fabs(rate * (200.0f - 320.0f)));
  EXPECT_EQ(s.move(7), 1.0f + std::fabs(rate * (-150.0f + 240.0f)));
  EXPECT_EQ(s.move(8), 1.0f + std::fabs(rate * -150.0f));
  // Two steps per axis in the same call.
  EXPECT_EQ(s.calls_to(at::mn_8022F410).size(), 6u);
  // Subtracting twice repeats the rounding of two separate steps. A single subtraction of the
  // doubled step could differ in the last bit.
  f32 x = 320.0f;
  x -= s.move(6);
  x -= s.move(6);
  EXPECT_EQ(s.move(0), x);
  // Although the point moves twice, the camera is aimed once, at the point after the second step.
  ASSERT_EQ(s.aims.size(), 1u);
  EXPECT_EQ(s.aims[0], (std::vector<f64>{s.move(0), s.move(1), s.move(2)}));
  // The plates' step is 0 in the first frames.
  const auto plate = s.calls_to(at::mn_8022F470);
  // The mover is still called with step 0, so the plate stays at 100 instead of heading for 500,
  // and its joint is placed all the same.
  ASSERT_EQ(plate.size(), 1u);
  EXPECT_EQ(plate[0].arg(5), 0u);
  EXPECT_EQ(s.field(0, 0x1C), 100);
  EXPECT_EQ(s.joint_y(0), -100.0f);
}

// Start and target agree in x and y, so both steps are the bare 1 and neither coordinate moves.
// Only z heads for its target.
TEST(TournamentLibPresentation, ZoomInOnTheScreensMiddleMovesOnlyZ) {
  Proc s;
  s.box(220, 190, 200, 100);  // middle (320, 240)
  s.state(22);
  s.frame();
  EXPECT_EQ(s.move(6), 1.0f);
  EXPECT_EQ(s.move(7), 1.0f);
  EXPECT_EQ(s.move(0), 320.0f);
  EXPECT_EQ(s.move(1), -240.0f);
  EXPECT_LT(s.move(2), 0.0f);
}

// The step is the old timer divided by 6: 5 gives 0, 6 gives 1 and 17 gives 2. The -7 case gives
// -1, so the division truncates toward zero and does not round down to -2.
TEST(TournamentLibPresentation, PlatesSettleFasterWithTime) {
  const struct {
    i32 t0;
    u32 step;
  } cases[] = {{5, 0}, {6, 1}, {17, 2}, {18, 3}, {-7, u32(-1)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t0);
    Proc s;
    s.slot(1, 1, 0, 0, 0, 400, 0, 100);
    s.state(23);
    s.set_u32(at::timer, u32(c.t0));
    s.frame();
    EXPECT_EQ(s.timer(), c.t0 + 1);
    const auto plate = s.calls_to(at::mn_8022F470);
    ASSERT_EQ(plate.size(), 1u);
    // Only the height is moved: the position at slot + 0x1C toward the target at slot + 0x14.
    EXPECT_EQ(plate[0].arg(3), slot_at(kNode, 1) + 0x1C);
    EXPECT_EQ(plate[0].arg(4), slot_at(kNode, 1) + 0x14);
    EXPECT_EQ(plate[0].arg(5), c.step);
  }
  // Variant 1: the plates stop where they are.
  Proc v;
  // Here the target is overwritten with the current height, 123 in place of 400, so later states
  // that start from the target do not make the plate jump.
  v.set_u8(node_at(kNode) + 4, 1);
  v.slot(2, 1, 0, 0, 0, 400, 0, 123);
  v.state(23);
  v.frame();
  EXPECT_EQ(v.field(2, 0x14), 123);
  EXPECT_TRUE(v.calls_to(at::mn_8022F470).empty());
}

TEST(TournamentLibPresentation, ShakeRunsThroughTheTableAndWraps) {
  Proc s;
  // Ten distinct entries from -45 to 45, so a wrong index shows up as a wrong height.
  for (u32 k = 0; k < 10; ++k) s.set_u32(at::shake_table + 4 * k, u32(i32(k) * 10 - 45));
  s.slot(0, 1, 0, 0, 0, 300, 0, 0);
  s.slot(3, 1, 0, 0, 0, 300, 0, 0);
  s.set_u8(node_at(kNode) + 4, 2);  // slot 3 up, slot 0 down
  s.state(24);
  s.set_u32(at::timer, 8);
  const f32 d = std::bit_cast<f32>(0x3DCCCCCDu);
  // The entry used is one past the timer, modulo 10: timer 8 takes entry 9, timer 9 wraps to entry
  // 0 and timer 10 takes entry 1.
  for (const i32 entry : {9, 0, 1}) {
    SCOPED_TRACE(entry);
    s.frame();
    const f32 o = f32(entry * 10 - 45);
    // The offset is a tenth of the entry, applied to the target height 300 although the slot's
    // position was set to 0. For entry 9, which is 45, slot 3 is drawn at -295.5 and slot 0 at
    // -304.5.
    EXPECT_EQ(s.joint_y(3), std::fma(d, o, -300.0f));
    EXPECT_EQ(s.joint_y(0), -std::fma(d, o, 300.0f));
  }
  EXPECT_EQ(s.timer(), 11);
}

// Used slots snap to their target height, so 1 becomes 77, while the unused slot keeps its 2.
// Without a box the joints are not written.
TEST(TournamentLibPresentation, RestTakesTheTargetsEvenWithoutABox) {
  Proc s;
  s.box(0, 0, 0, 0);
  s.slot(0, 1, 0, 0, 0, 77, 0, 1);
  s.slot(1, 0, 0, 0, 0, 88, 0, 2);
  s.state(25);
  s.frame();
  EXPECT_EQ(s.field(0, 0x1C), 77);
  EXPECT_EQ(s.field(1, 0x1C), 2);
  EXPECT_TRUE(s.stores_in(kPlateJoints, 0x400).empty());
}

TEST(TournamentLibPresentation, ResultSlidesAndTheWinnersFinalPlace) {
  Proc s;
  s.set_u32(at::tour + 0x0C, 5);
  // The final places are signed halfwords, x then y: 0xFF38 is 65336, and less 65536 that is -200.
  s.set_u16(at::final_places + 20, 0xFF38);  // x -200
  s.set_u16(at::final_places + 22, 0x0040);
  s.set_u8(at::tour + 0x33, 5);
  // The result state exchanges home and target heights, so a plate that had moved from 50 to 10
  // now slides from 10 back to 50.
  s.slot(0, 1, 1, 50, 0, 10, 0, 10);  // lost 1: back to 50 by 2
  s.slot(1, 1, 0, 0, 0, 0, 190, 0);   // the winner: to x 200 by 2
  s.slot(2, 1, 2, 60, 0, 10, 0, 10);  // lost 2: by 3
  s.slot(3, 0, 3, 70, 0, 20, 0, 20);  // unused, still exchanged
  s.state(32);
  s.frame();
  EXPECT_EQ(s.state(), 33u);
  ASSERT_EQ(s.aims.size(), 1u);
  // The camera goes to the middle of the box at once here, with no stepping.
  EXPECT_EQ(s.aims[0], (std::vector<f64>{200.0, -150.0, -150.0}));
  EXPECT_EQ(s.field(0, 0x0C), 10);
  EXPECT_EQ(s.field(0, 0x14), 50);
  EXPECT_EQ(s.field(3, 0x14), 70);
  EXPECT_EQ(s.field(1, 0x10), 200);
  // The slides begin only with this second call. The first one just prepares the targets.
  s.frame();
  EXPECT_EQ(s.field(0, 0x1C), 12);
  EXPECT_EQ(s.field(2, 0x1C), 13);
  EXPECT_EQ(s.field(1, 0x18), 192);
  EXPECT_EQ(s.joint_x(1), 192.0f);
  EXPECT_EQ(s.joint_y(2), -13.0f);
  EXPECT_EQ(s.u32_at(at::winner_slot), 1u);
  u32 frames = 1;
  while (s.state() == 33 && frames < 100) {
    s.frame();
    ++frames;
  }
  // Slot 0 has the longest way, 40 units by 2. Slot 2 covers 50 by 3 in 17 steps and the winner 10
  // by 2 in 5. The state changes in the frame that lands, not one later.
  EXPECT_EQ(frames, 20u);  // slot 0 needs 20 steps of 2
  // The winner's targets are replaced by the final place as the slides end.
  EXPECT_EQ(s.field(1, 0x10), -200);
  EXPECT_EQ(s.field(1, 0x14), 64);
  // Round 5: across, then up or down, then b33 6 and one more call.
  while (s.state() == 34) s.frame();
  EXPECT_EQ(s.field(1, 0x18), -200);
  EXPECT_EQ(s.state(), 35u);
  while (s.u8_at(at::tour + 0x33) == 5) s.frame();
  EXPECT_EQ(s.field(1, 0x1C), 64);
  EXPECT_EQ(s.state(), 35u);
  // An odd timer value shows that entering state 36 clears it.
  s.set_u32(at::timer, 99);
  s.frame();
  EXPECT_EQ(s.state(), 36u);
  EXPECT_EQ(s.timer(), 0);
}

// The step is one and a half times the lost value with halves rounded up: 1 gives 2, 2 gives 3, 3
// gives 5. The 0x80 case gives 192, so the byte is read as unsigned.
TEST(TournamentLibPresentation, LostPlacesSetTheSlideSpeed) {
  for (const auto& [lost, step] : {std::pair<u8, u32>{1, 2}, {2, 3}, {3, 5}, {0x80, 0xC0}}) {
    SCOPED_TRACE(lost);
    Proc s;
    s.slot(0, 1, lost, 0, 0, 1000, 0, 0);
    s.state(33);
    s.frame();
    EXPECT_EQ(s.calls_to(at::mn_8022F470)[0].arg(5), step);
  }
}

// Variant 1 counts every slot as finished without calling the mover. With a round byte of 4
// instead of 5, state 34 goes straight to 36 and skips the move to the final place, so x stays 5.
TEST(TournamentLibPresentation, OutsideTheFinalTheWinnerStaysAndVariantOneDoesNotSlide) {
  Proc s;
  s.set_u8(node_at(kNode) + 4, 1);
  s.set_u8(at::tour + 0x33, 4);
  s.slot(0, 1, 0, 0, 0, 0, 5, 0);
  s.state(33);
  s.frame();
  EXPECT_EQ(s.state(), 34u);  // every slot done at once
  EXPECT_TRUE(s.calls_to(at::mn_8022F470).empty());
  s.set_u32(at::timer, 50);
  s.frame();
  EXPECT_EQ(s.state(), 36u);
  EXPECT_EQ(s.timer(), 0);
  EXPECT_EQ(s.field(0, 0x18), 5);
}

TEST(TournamentLibPresentation, ZoomOutThenHandOffAfter120Frames) {
  Proc s;
  s.slot(0, 1, 2, 0, 0, 0, 0, 0);
  s.slot(1, 1, 0, 0, 0, 0, 0, 0);
  const u32 w = slot_at(kNode, 1);
  // Each byte gets its own value, 0xB1 to 0xB6, so a copy shifted by one byte would be caught.
  for (u32 off = 0x21; off <= 0x26; ++off) s.set_u8(w + off, u8(0x90 + off));
  s.set_u16(w + 0x28, 0x1234);
  s.state(36);
  s.frame();
  EXPECT_EQ(s.state(), 37u);
  EXPECT_EQ(s.move(0), 200.0f);
  EXPECT_EQ(s.move(3), 320.0f);
  const f32 rate = std::bit_cast<f32>(0x3D23D70Au);  // 0.04
  EXPECT_EQ(rate, 0.04f);
  // The way back has no added 1: 0.04 of 120 gives a step of 4.8.
  EXPECT_EQ(s.move(6), std::fabs(rate * (320.0f - 200.0f)));
  u32 calls = 0;
  while (s.state() == 37) {
    s.frame();
    ++calls;
  }
  // The length comes from the frame count, not from arrival. About 25 steps cover the distance,
  // and the clamp then holds the target, so the last aim is exact. The default view is set once.
  EXPECT_EQ(calls, 121u);
  EXPECT_EQ(s.aims.size(), 120u);
  EXPECT_EQ(s.default_views, 1u);
  EXPECT_EQ(s.aims.back(), (std::vector<f64>{320.0, -240.0, 0.0}));
  calls = 0;
  while (s.state() == 38) {
    s.frame();
    ++calls;
  }
  EXPECT_EQ(calls, 121u);
  EXPECT_EQ(s.state(), 39u);
  // The hand-off clears the pending byte, fills slot 2 of node 9 and marks it used, then empties
  // the slot the winner came from.
  EXPECT_EQ(s.u8_at(node_at(kNode) + 1), 0);
  const u32 n = slot_at(kNext, 2);
  EXPECT_EQ(s.u8_at(n + 4), 1);
  for (u32 off = 0x21; off <= 0x26; ++off) EXPECT_EQ(s.u8_at(n + off), 0x90 + off) << off;
  EXPECT_EQ(s.u16_at(n + 0x28), 0);  // the name id is not copied
  EXPECT_EQ(s.u8_at(w + 4), 0);
  EXPECT_EQ(s.u8_at(w + 0x22), 3);
  // State 39 is the end for this proc: another call leaves it there.
  s.frame();
  EXPECT_EQ(s.state(), 39u);
}

TEST(TournamentLibPresentation, NodeWithoutABoxRunsFromResultToHandOffInSixCalls) {
  Proc s;
  s.box(1, 2, 3, 0);
  s.slot(0, 0, 1, 0, 0, 0, 0, 0);
  s.slot(1, 1, 3, 0, 0, 0, 0, 0);
  s.slot(2, 1, 0, 0, 0, 0, 0, 0);  // the first slot that did not lose, used or not
  s.set_u8(slot_at(kNode, 2) + 0x24, 0x2A);
  s.state(32);
  // State 35 is absent because the round byte is not 5. States 37 and 38 take one call each here,
  // without their 120-frame waits.
  const u32 states[] = {33, 34, 36, 37, 38, 39};
  for (const u32 next : states) {
    s.frame();
    EXPECT_EQ(s.state(), next);
  }
  EXPECT_EQ(s.default_views, 2u);
  EXPECT_TRUE(s.aims.empty());
  // The marker 0x2A was put in slot 2 only, so finding it in node 9 shows which slot was taken as
  // the winner.
  EXPECT_EQ(s.u8_at(slot_at(kNext, 2) + 0x24), 0x2A);
  EXPECT_EQ(s.u8_at(node_at(kNode) + 1), 0);
}

TEST(TournamentLibPresentation, NodeWithoutAWinnerHandsNobodyOn) {
  Proc s;
  s.box(1, 2, 3, 0);
  // Every slot has lost, so the search for a winner finds nobody. The match must still be closed,
  // but nothing may be written to node 9's slots or to node 4.
  for (u32 j = 0; j < 4; ++j) s.slot(j, 1, 1, 0, 0, 0, 0, 0);
  s.fill(slot_at(kNext, 0), 4 * 44, 0x3D);
  s.fill(node_at(kNode + 1), 220, 0x6B);
  s.state(38);
  s.frame();
  EXPECT_EQ(s.state(), 39u);
  EXPECT_EQ(s.u8_at(node_at(kNode) + 1), 0);
  EXPECT_TRUE(s.stores_in(slot_at(kNext, 0), 4 * 44).empty());
  EXPECT_TRUE(s.stores_in(node_at(kNode + 1), 220).empty());
}

TEST(TournamentLibPresentation, OtherStatesAndNoPendingMatchDoNothing) {
  // The last value is 32 with the top bit set, so the state has to match as a whole word and not
  // by its low bits.
  for (const u32 state : {0u, 19u, 26u, 29u, 31u, 39u, 40u, 0x80000020u}) {
    SCOPED_TRACE(state);
    Proc s;
    s.slot(0, 1, 1, 5, 6, 7, 8, 9);
    s.state(state);
    s.frame();
    EXPECT_TRUE(s.stores_off_stack().empty());
    EXPECT_EQ(s.targets(), std::vector<u32>{});
  }
  for (const u32 state : {20u, 22u, 25u, 32u, 38u}) {
    SCOPED_TRACE(state);
    Proc s;
    // With the pending byte cleared, even the states the proc handles must leave the timer and the
    // state as they were.
    s.set_u8(node_at(kNode) + 1, 0);
    s.state(state);
    s.set_u32(at::timer, 500);
    s.frame();
    EXPECT_TRUE(s.stores_off_stack().empty());
    EXPECT_EQ(s.state(), state);
  }
}

}  // namespace
}  // namespace korv::game::tournament_lib_presentation_test

// The Selvune side platform's process on the port fixture: the random timer
// between two truncated bounds (either order, equal, NaN and saturated), the
// timers read as signed halfwords, the sink / step / wait choice and the step
// direction and clamp, the moves toward the target, the hide and show states,
// the stem scale with its floor, and the collision joint named by the side
// sign-extended from its halfword.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_grselvune_platform_test {
namespace {

constexpr u32 kProcess = 0x801CC358;
constexpr u32 kCollJoint = 0x80055E9C, kAnimReq = 0x801C7FF8, kRemoveAnim = 0x8036F6B4, kHide = 0x80371D9C;
constexpr u32 kShow = 0x80371F9C, kDirty = 0x803732E8, kRandf = 0x80380528, kRandi = 0x80380580;
constexpr u32 kAssert = 0x80388220;

constexpr u32 kParamGlobal = 0x804D6968;
constexpr u32 kParams = 0x80600000, kGObj = 0x80601000, kGround = 0x80602000, kRoot = 0x80603000;
constexpr u32 kStem = 0x80603100, kAnchor = 0x80603200;
constexpr u32 kClean = 0x02000000;  // joint flag: no dirty marking
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct SelvunePlatformRules : ::testing::Test {
  testing::PortFixture f;
  // Bound to the fixture's own cpu, so f has to be declared before it.
  rt::Cpu& cpu = f.cpu();
  SelvunePlatformRules() {
    f.register_unit("vantor/gr/grselvune");
    stub_and_plant_copies(f, kProcess,
                          {{kRandi, 6},
                           {kRandf, 3},
                           {kHide, 1},
                           {kRemoveAnim, 1},
                           {kShow, 1},
                           {kAnimReq, 1},
                           {kCollJoint, 1},
                           {kAssert, 3},
                           {kDirty, 4}});
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kRoot + 0x10, kStem);
    // With this flag on the joints no dirty marking is called, which keeps the exact call lists
    // below free of it.
    f.set_u32(kRoot + 0x14, kClean);
    f.set_u32(kStem + 0x14, kClean);
    f.set_u32(kAnchor + 0x14, kClean);
    f.set_u32(kGround + 0xCC, kAnchor);
    f.set_u16(kGround + 0xC8, 1);
    f.set_f32(kGround + 0xD8, 10.0f);
    // The default integer draw. The timers expected in kTimerCases are the lower bound plus this
    // 3, so changing it breaks that table.
    randi(3);
  }
  // Answers the same value whatever bound is passed in. The bound itself is checked separately
  // through randi_args.
  void randi(u32 v) {
    f.stub(kRandi, [v](rt::Cpu& c) { c.regs.gpr[3] = v; });
  }
  // The position is held through a shared pointer, so copies of the stub keep counting together.
  // It runs on across calls to run and starts over only when randf is called again. The list must
  // not be empty, since its last value repeats.
  void randf(std::vector<f64> values) {
    auto next = std::make_shared<size_t>(0);
    f.stub(kRandf, [values, next](rt::Cpu& c) {
      const f64 v = values[std::min(*next, values.size() - 1)];
      c.regs.fpr[1] = {v, v};
      ++*next;
    });
  }
  // r3 is loaded anew each time, because it is also the return register and stubs such as randi
  // overwrite it.
  void run() {
    cpu.regs.gpr[3] = kGObj;
    f.call(kProcess);
  }
  u16 half(u32 addr) { return rt::read16(cpu, addr); }
  u32 word(u32 addr) { return rt::read32(cpu, addr); }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
  // The argument numbers are register numbers, so arg(3) is the first argument, here the bound of
  // the draw. An empty result means that no draw was made.
  std::vector<u32> randi_args() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kRandi)) out.push_back(c.arg(3));
    return out;
  }
};

// Both bounds are truncated to integers, the draw is bounded by their difference, and the timer is
// the smaller one plus the draw. Equal integers make no draw, which is why some rows expect an
// empty list.
struct TimerCase {
  std::string what;
  f32 a, b;  // the bound converted first, the other
  std::vector<u32> want_randi;
  u16 want_timer;
};

// 20.7 and 5.2 become 20 and 5, so the draw is bounded by 15 and the timer is 5 + 3 = 8. NaN
// converts to 0x80000000, and 5 minus that wraps to 0x80000005. The timer keeps only the low half
// of 0x80000003, which is 3. 40000 is stored as 0x9C40, a pattern the process later reads as
// negative.
const TimerCase kTimerCases[] = {
    {"a below b", 10.9f, 20.0f, {10}, 13},
    {"b below a", 20.7f, 5.2f, {15}, 8},
    {"equal after truncation", 7.5f, 7.9f, {}, 7},
    {"negative truncated toward zero", -3.9f, 2.0f, {5}, 0},
    {"both zero", -0.5f, 0.5f, {}, 0},
    {"above 0x8000", 40000.0f, 40000.0f, {}, 0x9C40},
    {"NaN gives the lowest integer", kNaN, 5.0f, {0x80000005u}, 3},
    {"saturated above", 3.0e9f, 0.0f, {0x7FFFFFFFu}, 3},
    {"saturated below", -3.0e9f, -1.0f, {0x7FFFFFFFu}, 3},
};

TEST_F(SelvunePlatformRules, ArrivalDrawsTheWaitingTime) {
  for (const auto& k : kTimerCases) {
    f.clear_calls();
    f.set_u16(kGround + 0xC4, 0);
    // A value that no row expects, so a timer left unwritten is noticed.
    f.set_u16(kGround + 0xC6, 0x1111);
    f.set_f32(kParams + 0x3C, k.a);
    f.set_f32(kParams + 0x38, k.b);
    f.set_f32(kGround + 0xD0, 4.0f);
    run();
    EXPECT_EQ(randi_args(), k.want_randi) << k.what;
    EXPECT_EQ(half(kGround + 0xC6), k.want_timer) << k.what;
    EXPECT_EQ(half(kGround + 0xC4), 1u) << k.what;
    EXPECT_EQ(f32_at(kAnchor + 0x3C), 4.0f) << k.what;  // the tail ran
  }
}

TEST_F(SelvunePlatformRules, WaitingAgainDrawsTheWaitingTime) {
  // Only the weight of waiting again: every expiry waits again.
  f.set_f32(kParams + 0x44, 1.0f);
  // Waiting again costs exactly one float draw, the choice itself, as the count at the end of the
  // loop confirms.
  randf({0.25});
  for (const auto& k : kTimerCases) {
    f.clear_calls();
    f.set_u16(kGround + 0xC4, 1);
    f.set_u16(kGround + 0xC6, 0xFFFF);
    f.set_f32(kParams + 0x3C, k.a);
    f.set_f32(kParams + 0x38, k.b);
    run();
    EXPECT_EQ(randi_args(), k.want_randi) << k.what;
    EXPECT_EQ(half(kGround + 0xC6), k.want_timer) << k.what;
    EXPECT_EQ(half(kGround + 0xC4), 1u) << k.what;
    EXPECT_EQ(f.calls_to(kRandf).size(), 1u) << k.what;
  }
}

TEST_F(SelvunePlatformRules, SinkingDrawsTheHiddenTime) {
  for (const auto& k : kTimerCases) {
    f.clear_calls();
    f.set_u16(kGround + 0xC4, 3);
    f.set_f32(kParams + 0x50, k.a);
    f.set_f32(kParams + 0x4C, k.b);
    // The waiting bounds hold decoys. Reading them instead of the hidden ones would bound the draw
    // by 1000 and give a timer of 1003.
    f.set_f32(kParams + 0x3C, 1000.0f);
    f.set_f32(kParams + 0x38, 2000.0f);
    run();
    EXPECT_EQ(randi_args(), k.want_randi) << k.what;
    EXPECT_EQ(half(kGround + 0xC6), k.want_timer) << k.what;
    EXPECT_EQ(half(kGround + 0xC4), 4u) << k.what;
  }
}

// The old value is tested for being negative and the decrement is stored. A timer of 0 therefore
// does not fire but becomes 0xFFFF, and fires on the following run. An expired hidden timer still
// shows its decrement, 0x8000 to 0x7FFF, while an expired waiting timer is replaced by the new
// time of 5.
TEST_F(SelvunePlatformRules, TimersAreSignedHalfwords) {
  f.set_f32(kParams + 0x44, 1.0f);
  f.set_f32(kParams + 0x3C, 5.0f);
  f.set_f32(kParams + 0x38, 5.0f);
  f.set_f32(kGround + 0xDC, 2.0f);
  randf({0.5});
  struct Case {
    u16 state, timer;
    bool fires;
    u16 want_timer, want_state;
  };
  for (const Case k : {Case{1, 0x7FFF, false, 0x7FFE, 1}, Case{1, 0, false, 0xFFFF, 1}, Case{1, 0xFFFF, true, 5, 1},
                       Case{1, 0x8000, true, 5, 1}, Case{4, 0x7FFF, false, 0x7FFE, 4}, Case{4, 0, false, 0xFFFF, 4},
                       Case{4, 0x8000, true, 0x7FFF, 2}}) {
    f.clear_calls();
    f.set_u16(kGround + 0xC4, k.state);
    f.set_u16(kGround + 0xC6, k.timer);
    // The sentinels show whether the tail ran. If it did, the anchor takes the current height of 3
    // and the stem 3 / 10 = 0.3.
    f.set_f32(kAnchor + 0x3C, 99.0f);
    f.set_f32(kStem + 0x30, 99.0f);
    f.set_f32(kGround + 0xD0, 3.0f);
    run();
    const std::string what = std::to_string(k.state) + "/" + std::to_string(k.timer);
    EXPECT_EQ(half(kGround + 0xC6), k.want_timer) << what;
    EXPECT_EQ(half(kGround + 0xC4), k.want_state) << what;
    // Only an expired wait makes a choice. An expired hidden time goes to state 2 without a draw.
    EXPECT_EQ(f.calls_to(kRandf).size(), (k.fires && k.state == 1) ? 1u : 0u) << what;
    // Only the expiry of the hidden state reaches the tail.
    const bool tail = k.fires && k.state == 4;
    EXPECT_EQ(f32_at(kAnchor + 0x3C), tail ? 3.0f : 99.0f) << what;
    EXPECT_EQ(f32_at(kStem + 0x30), tail ? 0.3f : 99.0f) << what;
    // The collision joint is updated in every case, whether the timer fired or not.
    ASSERT_EQ(f.calls_to(kCollJoint).size(), 1u) << what;
  }
}

// The first draw is multiplied by the sum of the weights and compared with sink, then with sink
// plus step; the rest is waiting. With three weights of 1, a draw of 0.5 gives 1.5, past sink and
// inside step. The comparison is strict, so a draw of 0 with no sink weight does not sink.
TEST_F(SelvunePlatformRules, ChoiceOfSinkStepOrWait) {
  struct Case {
    std::string what;
    f32 sink, wait, step;
    std::vector<f64> draws;  // the choice, then the step and its direction
    f32 current, rest, target;
    // The chance of stepping away from the rest height: down when below it, up when above. With
    // 0.25 a draw of 0.125 moves away, and one of exactly 0.25 moves back. At rest both are
    // ignored and one half decides, which is why a row sets them to 0.9.
    f32 down_chance, up_chance;
    u16 want_state;
    f32 want_target;
    size_t want_draws;
  };
  // Steps between 1 and 3: a draw of 0.5 makes 2.
  const Case cases[] = {
      {"sink by weight", 1.0f, 0.0f, 0.0f, {0.5}, 2.0f, 2.0f, 4.0f, 0.0f, 0.0f, 2, -1.0f, 1},
      {"no sink weight never sinks", 0.0f, 0.0f, 1.0f, {0.0, 0.5, 0.9}, 2.0f, 2.0f, 4.0f, 0.0f, 0.0f, 2, 2.0f, 3},
      {"below rest, steps down", 1.0f, 1.0f, 1.0f, {0.5, 0.5, 0.125}, 2.0f, 5.0f, 4.0f, 0.25f, 0.0f, 2, 2.0f, 3},
      {"below rest, steps up", 1.0f, 1.0f, 1.0f, {0.5, 0.5, 0.25}, 2.0f, 5.0f, 4.0f, 0.25f, 0.0f, 2, 6.0f, 3},
      {"above rest, steps up", 1.0f, 1.0f, 1.0f, {0.5, 0.5, 0.125}, 6.0f, 5.0f, 4.0f, 0.0f, 0.25f, 2, 6.0f, 3},
      {"above rest, steps down", 1.0f, 1.0f, 1.0f, {0.5, 0.5, 0.25}, 6.0f, 5.0f, 4.0f, 0.0f, 0.25f, 2, 2.0f, 3},
      {"at rest, up below one half", 1.0f, 1.0f, 1.0f, {0.5, 0.5, 0.49}, 5.0f, 5.0f, 4.0f, 0.0f, 0.0f, 2, 6.0f, 3},
      {"at rest, down at one half", 1.0f, 1.0f, 1.0f, {0.5, 0.5, 0.5}, 5.0f, 5.0f, 4.0f, 0.9f, 0.9f, 2, 2.0f, 3},
      {"clamped to the upper bound", 0.0f, 0.0f, 1.0f, {0.5, 0.5, 0.0}, 5.0f, 5.0f, 7.5f, 0.0f, 0.0f, 2, 8.0f, 3},
      {"clamped to the lower bound", 0.0f, 0.0f, 1.0f, {0.5, 0.5, 0.9}, 5.0f, 5.0f, 1.5f, 0.0f, 0.0f, 2, 0.5f, 3},
      {"wait again", 0.0f, 1.0f, 1.0f, {0.75}, 5.0f, 5.0f, 4.0f, 0.0f, 0.0f, 1, 4.0f, 1},
  };
  f.set_f32(kParams + 0x18, 1.0f);
  f.set_f32(kParams + 0x1C, 3.0f);
  f.set_f32(kParams + 0x20, 8.0f);
  f.set_f32(kParams + 0x24, 0.5f);
  for (const auto& k : cases) {
    f.clear_calls();
    // Stubbed again for every case, so that its first draw is the choice. A counter left over from
    // the previous case would begin at a later one.
    randf(k.draws);
    f.set_f32(kParams + 0x40, k.sink);
    f.set_f32(kParams + 0x44, k.wait);
    f.set_f32(kParams + 0x48, k.step);
    f.set_f32(kParams + 0x30, k.down_chance);
    f.set_f32(kParams + 0x34, k.up_chance);
    f.set_u16(kGround + 0xC4, 1);
    f.set_u16(kGround + 0xC6, 0x8000);
    f.set_f32(kGround + 0xD0, k.current);
    f.set_f32(kGround + 0xD4, k.target);
    f.set_f32(kGround + 0xDC, k.rest);
    f.set_f32(kAnchor + 0x3C, 99.0f);
    run();
    EXPECT_EQ(half(kGround + 0xC4), k.want_state) << k.what;
    EXPECT_EQ(f32_at(kGround + 0xD4), k.want_target) << k.what;
    EXPECT_EQ(f.calls_to(kRandf).size(), k.want_draws) << k.what;
    // The choice only sets the target and the state. The height itself starts to change on the
    // next run.
    EXPECT_EQ(f32_at(kGround + 0xD0), k.current) << k.what;
    EXPECT_EQ(f32_at(kAnchor + 0x3C), 99.0f) << k.what;  // no tail
  }
}

// A move ends only when less than one step is left. With exactly one step left the height lands on
// the target but the state stays 2, and the next run finds it there. On ending, a height below the
// lower bound leads to state 3 and any other to 0. A NaN target compares false in both directions
// and so counts as reached, with the height kept.
TEST_F(SelvunePlatformRules, MovingTowardTheTarget) {
  struct Case {
    std::string what;
    f32 current, target;
    f32 want_current;
    u16 want_state;
  };
  // Rising 2 a frame, sinking 3 a frame, sunk below 0.5.
  const Case cases[] = {
      {"rising, less than a step left", 5.0f, 6.5f, 6.5f, 0},
      {"rising, exactly a step left", 5.0f, 7.0f, 7.0f, 2},
      {"rising far", 5.0f, 20.0f, 7.0f, 2},
      {"sinking, less than a step left, above the bound", 5.0f, 3.0f, 3.0f, 0},
      {"sinking, less than a step left, below the bound", 1.0f, -1.0f, -1.0f, 3},
      {"sinking, exactly a step left", 5.0f, 2.0f, 2.0f, 2},
      {"sinking far", 5.0f, -1.0f, 2.0f, 2},
      {"at the target", 5.0f, 5.0f, 5.0f, 0},
      {"NaN target", 5.0f, kNaN, 5.0f, 0},
  };
  f.set_f32(kParams + 0x28, 2.0f);
  f.set_f32(kParams + 0x2C, 3.0f);
  f.set_f32(kParams + 0x24, 0.5f);
  for (const auto& k : cases) {
    f.clear_calls();
    f.set_u16(kGround + 0xC4, 2);
    f.set_f32(kGround + 0xD0, k.current);
    f.set_f32(kGround + 0xD4, k.target);
    run();
    EXPECT_EQ(f32_at(kGround + 0xD0), k.want_current) << k.what;
    EXPECT_EQ(half(kGround + 0xC4), k.want_state) << k.what;
    EXPECT_EQ(f32_at(kAnchor + 0x3C), k.want_current) << k.what;
  }
}

TEST_F(SelvunePlatformRules, StemScaleAndItsFloor) {
  // The bit pattern of the single nearest to 0.01, the smallest vertical scale the stem may take.
  const f32 floor = std::bit_cast<f32>(0x3C23D70Au);
  // The horizontal scale is half the vertical one plus one half. It is worked out in double and
  // rounded once, as the exact comparison below requires. For a height of 4 on a stem of 8 this
  // gives 0.5 and 0.75.
  const f32 floor_x = f32(f64(0.5) * f64(floor) + 0.5);
  struct Case {
    f32 current, stem;
    f32 want_y, want_x;
  };
  for (const Case k :
       {Case{-5.0f, 10.0f, floor, floor_x}, Case{0.0f, 10.0f, floor, floor_x}, Case{0.05f, 10.0f, floor, floor_x},
        Case{4.0f, 8.0f, 0.5f, 0.75f}, Case{30.0f, 10.0f, 3.0f, 2.0f}}) {
    f.clear_calls();
    f.set_u16(kGround + 0xC4, 2);
    f.set_f32(kGround + 0xD0, k.current);
    // Target equal to height, so nothing moves before the scale is taken.
    f.set_f32(kGround + 0xD4, k.current);
    f.set_f32(kGround + 0xD8, k.stem);
    run();
    // Compared as bit patterns, so a last-place rounding difference fails the case.
    EXPECT_EQ(bits(f32_at(kStem + 0x30)), bits(k.want_y)) << k.current;
    EXPECT_EQ(bits(f32_at(kStem + 0x2C)), bits(k.want_x)) << k.current;
    EXPECT_EQ(f32_at(kAnchor + 0x3C), k.current);
  }
  // Without a stem neither the stem nor the anchor is touched.
  f.set_u32(kRoot + 0x10, 0);
  f.set_f32(kAnchor + 0x3C, 99.0f);
  f.set_u16(kGround + 0xC4, 0);
  run();
  EXPECT_EQ(f32_at(kAnchor + 0x3C), 99.0f);
  // The state still advances from 0 to 1. A missing stem stops only the joint updates.
  EXPECT_EQ(half(kGround + 0xC4), 1u);
}

// Two runs in a row: the second relies on state 4 left by the first.
TEST_F(SelvunePlatformRules, HideAndShow) {
  f.set_f32(kRoot + 0x3C, 2.5f);
  f.set_f32(kStem + 0x30, 99.0f);
  f.set_f32(kParams + 0x50, 12.0f);
  f.set_f32(kParams + 0x4C, 12.0f);
  f.set_u16(kGround + 0xC4, 3);
  run();
  EXPECT_EQ(half(kGround + 0xC4), 4u);
  EXPECT_EQ(half(kGround + 0xC6), 12u);
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(4), 0x10u);
  EXPECT_EQ(f.calls_to(kRemoveAnim).at(0).arg(3), kRoot);
  // Hiding places the anchor one below the root's height, 2.5 - 1 = 1.5. The stem keeps its
  // sentinel, so this is not the tail's update.
  EXPECT_EQ(f32_at(kAnchor + 0x3C), 1.5f);
  EXPECT_EQ(f32_at(kStem + 0x30), 99.0f);
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  // The equal bounds of 12 keep a random draw out of this list, and the joint flags keep dirty
  // marking out of it.
  EXPECT_EQ(order, (std::vector<u32>{kHide, kRemoveAnim, kCollJoint}));

  f.clear_calls();
  f.set_u16(kGround + 0xC6, 0xFFFF);
  f.set_f32(kGround + 0xDC, 6.25f);
  f.set_f32(kGround + 0xD0, 5.0f);
  run();
  EXPECT_EQ(half(kGround + 0xC4), 2u);
  // Coming back, the platform heads for its rest height. The height itself is still 5, which the
  // tail uses for the anchor and for the stem scale, 5 / 10.
  EXPECT_EQ(f32_at(kGround + 0xD4), 6.25f);
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(4), 0x10u);
  const auto anim = f.calls_to(kAnimReq).at(0);
  EXPECT_EQ(anim.arg(3), kGObj);
  EXPECT_EQ(anim.arg(4), 0u);
  EXPECT_EQ(anim.arg(5), 7u);
  EXPECT_EQ(anim.arg(6), 0u);
  EXPECT_EQ(anim.farg(1), 0.0);
  EXPECT_EQ(anim.farg(2), 1.0);
  EXPECT_EQ(f32_at(kAnchor + 0x3C), 5.0f);
  EXPECT_EQ(f32_at(kStem + 0x30), 0.5f);
}

TEST_F(SelvunePlatformRules, UnknownStatesOnlyUpdateTheCollisionJoint) {
  struct Case {
    u16 state, side;
    u32 want_joint;
  };
  for (const Case k :
       {Case{5, 1, 1}, Case{0x8000, 0, 0}, Case{0xFFFF, 0xFFFF, 0xFFFFFFFFu}, Case{6, 0x8001, 0xFFFF8001u}}) {
    f.clear_calls();
    f.set_u16(kGround + 0xC4, k.state);
    f.set_u16(kGround + 0xC6, 9);
    f.set_u16(kGround + 0xC8, k.side);
    // Calls the process directly instead of through run, because the log of stores it returns is
    // needed below.
    const auto log = [&] {
      cpu.regs.gpr[3] = kGObj;
      return f.call(kProcess);
    }();
    // Has to stop the test on failure, as the next lines index the first call.
    ASSERT_EQ(f.calls().size(), 1u) << k.state;
    EXPECT_EQ(f.calls()[0].target, kCollJoint);
    // The side is widened with its sign: 0x8001 arrives as 0xFFFF8001.
    EXPECT_EQ(f.calls()[0].arg(3), k.want_joint) << k.state;
    EXPECT_EQ(half(kGround + 0xC4), k.state);
    EXPECT_EQ(half(kGround + 0xC6), 9u);
    // A store's text begins with its address, so this prefix covers the platform record at
    // 0x80602000. No store may reach it, not even one that rewrites the same value.
    for (const auto& s : testing::store_texts(log)) EXPECT_NE(s.substr(0, 5), "80602") << s;
  }
}

}  // namespace
}  // namespace korv::game::stage_grselvune_platform_test

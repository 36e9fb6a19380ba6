// The two CPU attack option choosers in lockstep against guest code written
// from their steps, in both floating-point modes, every case on both (the
// margin chooser with the case's margin): straight and falling predictions
// before and after the fall time, the near-zero band and a fall time at or
// below zero, the inlined square roots through their slots, mirrored boxes,
// the opponent's reaches at and above the facing threshold, the strict
// overlap, the filters, the allow list and the period (its division at 0
// and at -2^31 / -1), and the weighted draw; tiles of narrow windows show
// the predicted positions to a quarter.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_attack_choosers_lockstep();

namespace korv::game::cpu_attack_choosers_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

// Both take the fighter, the opponent and the list in that order; the second also takes its margin
// in f1.
constexpr u32 kOverlapChooser = 0x800B4AB0, kMarginChooser = 0x800B52AC;
constexpr u32 kFighter = 0x80A00000, kOpponent = 0x80A04000, kList = 0x80A20000;
constexpr u32 kDraw = 0x80B50000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void randf_answer(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, kDraw)));
  c.regs.fpr[1] = {x, x};
}

// The fields stand in the order of the 36-byte guest entry: id at +0, frame at +4, the four edges
// from +8, weight at +24, period at +28 and level at +32.
struct Option {
  u32 id;
  i32 frame;
  f32 left, right, bottom, top, weight;
  i32 period, level;
};

struct Body {
  f32 x, y, vx, vy, g, tv;
};

// The cases fill this by position, so a new field in the middle would shift the values of every
// row after it.
struct Case {
  std::string what;
  Body fighter, opponent;
  u32 opponent_airborne;
  f32 facing, opponent_facing, size, reach_scale;
  f32 front, back, height;
  f32 draw, margin;
  i32 level, counter;
  std::vector<u32> allowed, excluded;
  std::vector<Option> options;
};

const Option kNear{7, 4, 5, 15, -5, 5, 1, 1, 0};
const Option kFar{9, 10, 30, 40, -5, 5, 2, 1, 0};
// The same window as kNear, but with level 9: at level 5 the first case expects only its two kNear
// entries to meet. The "excluded" case raises the fighter to level 9 and rules out id 7, which
// leaves this one.
const Option kHigh{11, 4, 5, 15, -5, 5, 3, 1, 9};

// Narrow windows, one id each, in y from y0 (wide in x) or in x from x0
// (tall in y): which of them meet shows the predicted height or distance,
// and draws at both ends name the first and the last.
std::vector<Option> y_tiles(i32 frame, f32 y0) {
  // The 200 windows cover 50 units, so y0 = -30 reaches up to 20. All weights are 1, so a draw of
  // 0.01 names the first window that meets and 0.99 the last, as long as fewer than 100 meet. The
  // id minus 100 gives the window's number: 140 starts at y0 + 10.
  std::vector<Option> out;
  for (u32 n = 0; n < 200; ++n)
    out.push_back({100 + n, frame, -60, 60, y0 + 0.25f * f32(n), y0 + 0.25f * f32(n + 1), 1, 1, 0});
  return out;
}
// With x0 = -10 the windows reach from -10 to 40. Their height of -60 to 60 is wide enough to keep
// the vertical test from deciding these cases.
std::vector<Option> x_tiles(i32 frame, f32 x0) {
  std::vector<Option> out;
  for (u32 n = 0; n < 200; ++n)
    out.push_back({100 + n, frame, x0 + 0.25f * f32(n), x0 + 0.25f * f32(n + 1), -60, 60, 1, 1, 0});
  return out;
}

std::vector<Case> cases() {
  // After the two bodies, each row gives the airborne word, both facings, size, reach scale,
  // front, back, height, draw, margin, level and counter, then the two id lists and the options.
  const Body still{0, 0, 0, 0, 0.5f, 3};
  const Body ahead{12, 0, 0, 0, 0.5f, 3};
  const Body falling{1.5f, 30, 0.25f, 1.5f, 0.75f, 2.5f};
  const Body dropping{12, 20, 0.5f, -1, 0.5f, 2};
  // The fifth values of this body and the next, 0.0005 and -0.001, lie between the two singles
  // -0.002 and 0.001 that the fixture loads, which puts both inside the near-zero band from either
  // side.
  const Body floating{2, 20, -0.5f, 0.5f, 0.0005f, 1.25f};
  const Body hovering{12, 18, 0.25f, 0, -0.001f, 1};
  const Body rising{12, 5, 0, 0.75f, 1.0f, -5};
  // Divided by a period of -1 this gives 2^31, which does not fit in an i32. That row adds a
  // second option with period 1 and the same window, so there is also an ordinary candidate to
  // compare.
  const i32 min = std::numeric_limits<i32>::min();
  // clang-format off
  return {
      {"standing, two meet", still, ahead, 0, 1, -1, 1, 1, 2, 1, 2, 0.7f, 0, 5, 0, {}, {}, {kNear, kNear, kHigh}},
      {"standing, the far one", still, {35, 0, 0, 0, 0, 0}, 0, 1, 1, 1, 1, 2, 1, 2, 0.1f, 0, 5, 0, {}, {},
       {kFar, kNear}},
      {"y tiles, opponent dropping, frame 1", falling, dropping, 1, 1, -1, 1.25f, 1, 2, 1, 2, 0.01f, 0, 5, 0, {}, {},
       y_tiles(1, -30)},
      {"y tiles, opponent dropping, frame 1, high draw", falling, dropping, 1, 1, -1, 1.25f, 1, 2, 1, 2, 0.99f, 0, 5,
       0, {}, {}, y_tiles(1, -30)},
      {"y tiles, past the fall time, frame 12", falling, dropping, 1, 1, -1, 1.25f, 1, 2, 1, 2, 0.01f, 0, 5, 0, {},
       {}, y_tiles(12, -75)},
      {"y tiles, past the fall time, frame 12, high draw", falling, dropping, 1, 1, -1, 1.25f, 1, 2, 1, 2, 0.99f, 0,
       5, 0, {}, {}, y_tiles(12, -75)},
      {"y tiles, fighter past its fall time", {0, 3, 0, 0.5f, 1.25f, 0.75f}, {12, 9, 0, 0.25f, 0.75f, 1.5f}, 1, 1,
       -1, 1, 1, 2, 1, 2, 0.01f, 0, 5, 0, {}, {}, y_tiles(12, -20)},
      {"y tiles, fighter past its fall time, high draw", {0, 3, 0, 0.5f, 1.25f, 0.75f},
       {12, 9, 0, 0.25f, 0.75f, 1.5f}, 1, 1, -1, 1, 1, 2, 1, 2, 0.99f, 0, 5, 0, {}, {}, y_tiles(12, -20)},
      {"y tiles, near-zero band before", floating, hovering, 1, 1, -1, 1, 1, 2, 1, 2, 0.01f, 0, 5, 0, {}, {},
       y_tiles(3, -20)},
      {"y tiles, near-zero band after", floating, hovering, 1, 1, -1, 1, 1, 2, 1, 2, 0.99f, 0, 5, 0, {}, {},
       y_tiles(9, -20)},
      {"y tiles, fall time below zero", still, rising, 1, 1, -1, 1, 1, 2, 1, 2, 0.99f, 0, 5, 0, {}, {},
       y_tiles(5, -20)},
      {"y tiles, opponent standing though moving", falling, dropping, 0, 1, -1, 1.25f, 1, 2, 1, 2, 0.99f, 0, 5, 0,
       {}, {}, y_tiles(4, -30)},
      {"x tiles, both moving", {1, 0, 0.75f, 0, 0, 0}, {14, 0, -0.375f, 0, 0, 0}, 0, 1, -1, 1.5f, 2.5f, 1, 1, 2,
       0.01f, 0, 5, 0, {}, {}, x_tiles(6, -10)},
      {"x tiles, both moving, high draw", {1, 0, 0.75f, 0, 0, 0}, {14, 0, -0.375f, 0, 0, 0}, 0, 1, -1, 1.5f, 2.5f,
       1, 1, 2, 0.99f, 0, 5, 0, {}, {}, x_tiles(6, -10)},
      {"x tiles, mirrored", {1, 0, -0.75f, 0, 0, 0}, {-14, 0, 0.375f, 0, 0, 0}, 0, -1, 1, 1.5f, 2.5f, 1, 0.5f, 2,
       0.01f, 0.75f, 5, 0, {}, {}, x_tiles(6, -10)},
      {"x tiles, mirrored, high draw", {1, 0, -0.75f, 0, 0, 0}, {-14, 0, 0.375f, 0, 0, 0}, 0, -1, 1, 1.5f, 2.5f, 1,
       0.5f, 2, 0.99f, 0.75f, 5, 0, {}, {}, x_tiles(6, -10)},
      {"x tiles, facing exactly zero", still, {-14, 0, 0, 0, 0, 0}, 0, 0, 0.125f, 1, 1, 1, 0.5f, 2, 0.99f, 0.5f, 5, 0,
       {}, {}, x_tiles(2, -10)},
      {"x tiles, opponent facing above the threshold", still, ahead, 0, 1, 0.2f, 1, 1, 1, 0.5f, 2, 0.01f, 1.25f, 5,
       0, {}, {}, x_tiles(2, -10)},
      {"x tiles, negative frame", {0, 0, 1, 0, 0, 0}, {12, 0, 0.5f, 0, 0, 0}, 0, 1, -1, 1, 1, 1, 1, 2, 0.99f, 0, 5, 0,
       {}, {}, x_tiles(-3, -20)},
      {"touching edge", still, {16, 0, 0, 0, 0, 0}, 0, 1, -1, 1, 1, 1, 1, 2, 0.1f, 0, 5, 0, {}, {},
       {{7, 4, 5, 15, -5, 5, 1, 1, 0}}},
      {"allow list twice", still, ahead, 0, 1, -1, 1, 1, 2, 1, 2, 0.3f, 0, 5, 0, {9, 7, 7}, {}, {kNear, kFar}},
      {"excluded", still, ahead, 0, 1, -1, 1, 1, 2, 1, 2, 0.3f, 0, 9, 0, {}, {3, 7}, {kNear, kHigh}},
      {"period misses", still, ahead, 0, 1, -1, 1, 1, 2, 1, 2, 0.3f, 0, 5, 7, {}, {},
       {{7, 4, 5, 15, -5, 5, 1, 3, 0}}},
      {"period zero, counter zero", still, ahead, 0, 1, -1, 1, 1, 2, 1, 2, 0.3f, 0, 5, 0, {}, {},
       {{7, 4, 5, 15, -5, 5, 1, 0, 0}, {5, 4, 5, 15, -5, 5, 1, 6, 0}}},
      {"period zero, counter negative", still, ahead, 0, 1, -1, 1, 1, 2, 1, 2, 0.3f, 0, 5, -6, {}, {},
       {{7, 4, 5, 15, -5, 5, 1, 0, 0}, {5, 4, 5, 15, -5, 5, 1, -3, 0}}},
      {"period -1, counter -2^31", still, ahead, 0, 1, -1, 1, 1, 2, 1, 2, 0.3f, 0, 5, min, {}, {},
       {{7, 4, 5, 15, -5, 5, 1, -1, 0}, {5, 4, 5, 15, -5, 5, 1, 1, 0}}},
      {"weights near zero", still, ahead, 0, 1, -1, 1, 1, 2, 1, 2, 0.3f, 0, 5, 0, {}, {},
       {{7, 4, 5, 15, -5, 5, 0.0005f, 1, 0}, {8, 4, 5, 15, -5, 5, -0.0001f, 1, 0}}},
      {"negative total", still, ahead, 0, 1, -1, 1, 1, 2, 1, 2, 0.6f, 0, 5, 0, {}, {},
       {{7, 4, 5, 15, -5, 5, -1.5f, 1, 0}, {8, 4, 5, 15, -5, 5, -0.5f, 1, 0}}},
      {"empty list", still, ahead, 0, 1, -1, 1, 1, 2, 1, 2, 0.3f, 0, 5, 0, {}, {}, {}},
  };
  // clang-format on
}

struct ChoosersLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  ChoosersLockstep() {
    bench.load(guest_code_cpu_attack_choosers_lockstep());
    bench.register_unit("vantor/ft/ftcpuattack");
    // The draw is declared as returning in f1 and the next one as returning nothing, which has to
    // match how the guest code uses them.
    bench.register_port(0x80380528, randf_answer, rk::f1);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    // Constants that the code under test reads from guest memory, as 4-byte singles and 8-byte
    // doubles, so the width of each write matters. The cases are chosen around them: an opponent
    // facing of 0.125 equals one of the doubles exactly, and 0.2 lies above it.
    put(0x804D89D8, 0.0f);
    put_double(0x804D89E0, 0.5);
    put_double(0x804D89E8, 0.125);
    put(0x804D89F0, 0.001f);
    put(0x804D89F4, -0.002f);
    put(0x804D89F8, 6.5f);
    put_double(0x804D8A00, 3.0);
    put_double(0x804D8A08, 1.0);
    put_double(0x804D8A10, 4503601774854144.0);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void put_double(u32 a, f64 v) { rt::write64(cpu(), a, std::bit_cast<u64>(v)); }
  void body(u32 record, const Body& b) {
    put(record + 0xB0, b.x);
    put(record + 0xB4, b.y);
    put(record + 0xC8, b.vx);
    put(record + 0xCC, b.vy);
    put(record + 0x16C, b.g);
    put(record + 0x170, b.tv);
  }
  void set_up(const Case& k) {
    body(kFighter, k.fighter);
    body(kOpponent, k.opponent);
    rt::write32(cpu(), kOpponent + 0xE0, k.opponent_airborne);
    // The fighter gets the opposite state, so reading the airborne word from the wrong record
    // would change the prediction. This needs the case's value to be 0 or 1.
    rt::write32(cpu(), kFighter + 0xE0, 1 - k.opponent_airborne);
    put(kFighter + 0x2C, k.facing);
    put(kOpponent + 0x2C, k.opponent_facing);
    put(kFighter + 0x38, k.size);
    put(kFighter + 0x1FF8, k.reach_scale);
    put(kOpponent + 0x1FE4, k.front);
    put(kOpponent + 0x1FE8, k.back);
    put(kOpponent + 0x1FF0, k.height);
    rt::write32(cpu(), kFighter + 0x1A98, u32(k.level));
    rt::write32(cpu(), kFighter + 0x1B08, u32(k.counter));
    // There is room for eight ids before the count byte at 0x1B50, and likewise for the excluded
    // ids before 0x1B74; a ninth would overwrite the count. The counts are written for every case,
    // so ids left over from an earlier one lie past the end.
    for (u32 i = 0; i < k.allowed.size(); ++i) rt::write32(cpu(), kFighter + 0x1B30 + 4 * i, k.allowed[i]);
    rt::write8(cpu(), kFighter + 0x1B50, u8(k.allowed.size()));
    for (u32 i = 0; i < k.excluded.size(); ++i) rt::write32(cpu(), kFighter + 0x1B54 + 4 * i, k.excluded[i]);
    rt::write8(cpu(), kFighter + 0x1B74, u8(k.excluded.size()));
    u32 e = kList;
    for (const Option& o : k.options) {
      rt::write32(cpu(), e, o.id);
      rt::write32(cpu(), e + 4, u32(o.frame));
      const f32 v[] = {o.left, o.right, o.bottom, o.top, o.weight};
      for (u32 i = 0; i < 5; ++i) put(e + 8 + 4 * i, v[i]);
      rt::write32(cpu(), e + 28, u32(o.period));
      rt::write32(cpu(), e + 32, u32(o.level));
      e += 36;
    }
    // A short list may follow one of 200 entries whose data still lies behind it, so only this
    // zero id keeps the choosers from reading on.
    rt::write32(cpu(), e, 0);
    put(kDraw, k.draw);
    lk::clear_log(cpu());
  }
};

TEST_F(ChoosersLockstep, PredictOverlapAndDraw) {
  both_fp_modes::for_cases_in_both_fp_modes(cases(), [&](const Case& k) {
    set_up(k);
    testing::expect_clean_check(bench, checked, k.what, kOverlapChooser, {kFighter, kOpponent, kList});
    // Set up again, because the first chooser may have changed the records and its calls are in
    // the log. The margin goes into f1 after this, right before the call that takes it.
    set_up(k);
    cpu().regs.fpr[1] = {f64(k.margin), f64(k.margin)};
    testing::expect_clean_check(bench, checked, k.what, kMarginChooser, {kFighter, kOpponent, kList});
  });
}

TEST_F(ChoosersLockstep, NaNPredictionsMeetNothing) {
  // Both cases mark the opponent as airborne, since the vertical values of a standing one do not
  // enter the prediction. Comparisons with NaN are false, so no window overlaps and the expected
  // result is 0.
  const Body still{0, 0, 0, 0, 0.5f, 3};
  // clang-format off
  const std::vector<Case> nan_cases{
      {"NaN opponent speed", still, {12, 0, 0, kNaN, 0.5f, 3}, 1, 1, -1, 1, 1, 2, 1, 2, 0.3f, 0, 5, 0, {}, {},
       {kNear}},
      {"NaN fall acceleration", still, {12, 0, 0, 0, kNaN, 3}, 1, 1, -1, 1, 1, 2, 1, 2, 0.3f, 0, 5, 0, {}, {},
       {kNear}},
  };
  // clang-format on
  both_fp_modes::for_cases_in_both_fp_modes(nan_cases, [&](const Case& k) {
    set_up(k);
    EXPECT_EQ(testing::expect_clean_check(bench, checked, k.what, kOverlapChooser, {kFighter, kOpponent, kList}), 0u);
    set_up(k);
    cpu().regs.fpr[1] = {0.0, 0.0};
    EXPECT_EQ(testing::expect_clean_check(bench, checked, k.what, kMarginChooser, {kFighter, kOpponent, kList}), 0u);
  });
}

TEST_F(ChoosersLockstep, NoListChoosesNothing) {
  // The list pointer is 0 and no case is set up, so a chooser has to test the pointer before it
  // reads the first id.
  testing::expect_clean_check(bench, checked, "no list", kOverlapChooser, {kFighter, kOpponent, 0});
  cpu().regs.fpr[1] = {1.5, 1.5};
  testing::expect_clean_check(bench, checked, "no list", kMarginChooser, {kFighter, kOpponent, 0});
}

}  // namespace
}  // namespace korv::game::cpu_attack_choosers_lockstep_test

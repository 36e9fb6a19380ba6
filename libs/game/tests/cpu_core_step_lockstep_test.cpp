// The CPU player's core step in lockstep with guest code written from its
// steps, in both floating-point modes: goals kept and replaced at each
// blast-zone side and by claimed floors, NaN goals and positions, the
// distance with and without the square root, the countdown and the watched
// word, the random bit's periods at negative counters, the level chance on
// the r31 it was given, and each situation row with its release site.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Spreads each table row over a fighter record, an item and a pool of answer words in guest
// memory, then starts a check at the step's entry point. The step's callees are replaced by small
// functions that read their answers from the pool, so a row decides both what the step finds in
// memory and what it is told. Constants are planted once, while all that a row controls is written
// again before each check, because the step changes several of those fields itself.
const korv::testing::GuestCode& guest_code_cpu_core_step_lockstep();

namespace korv::game::cpu_core_step_lockstep_test {
namespace {

constexpr u32 kCore = 0x800ADE48;
constexpr u32 kFighter = 0x80A00000, kGObj = 0x80A10000, kItemGObj = 0x80A20000, kItem = 0x80A21000;
// Guest words the replaced callees answer from. A row fills them before its check starts.
constexpr u32 kPool = 0x80B90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

namespace answer {
// Byte offsets from kPool, one word per answer, except that hit covers two: x at 0x48 and y at
// 0x4C. Anything added after hit has to start at 0x50 or later.
constexpr u32 floor = 0x00, claimed = 0x04, left = 0x08, right = 0x0C, bottom = 0x10, top = 0x14, watch = 0x18,
              randf = 0x1C, grabbing = 0x20, shield = 0x24, window = 0x28, test3 = 0x30, test2 = 0x34,
              approach = 0x38, test13 = 0x3C, item = 0x40, reached = 0x44, hit = 0x48;
}  // namespace answer

u32 pool(rt::Cpu& c, u32 off) { return rt::read32(c, kPool + off); }
// The offset is a template argument so that each callee gets its own plain function with nothing
// captured, ready to be registered by address.
template <u32 Off>
void word_answer(rt::Cpu& c) {
  c.regs.gpr[3] = pool(c, Off);
}
template <u32 Off>
void float_answer(rt::Cpu& c) {
  // The pool holds the raw bits of a single, so 0x3F400000 comes back as 0.75. It is widened to a
  // double and put in both halves of the register pair.
  const f64 v = f64(std::bit_cast<f32>(pool(c, Off)));
  c.regs.fpr[1] = {v, v};
}
// On entry r3 points at the hit position and r4 at the line number; on return r3 is the answer.
// The answer must therefore be loaded last, or the two position writes would go to the wrong
// address. Position and line are written even when the answer is 0.
void floor_probe(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[3], pool(c, answer::hit));
  rt::write32(c, c.regs.gpr[3] + 4, pool(c, answer::hit + 4));
  rt::write32(c, c.regs.gpr[4], 0x2A);
  c.regs.gpr[3] = pool(c, answer::floor);
}
// Leaves every register as it was. Where it is registered with an r3 result, the caller gets back
// whatever it had in r3.
void nothing(rt::Cpu&) {}

// The defaults describe a quiet step, and a row names only what differs from it: the goal (30, 20)
// lies inside the zones with floor under it, and no mode, state or situation answer is set.
struct Case {
  std::string what;
  f32 gx = 30.0f, gy = 20.0f, x = 0.0f, y = 0.0f;
  u32 airborne = 0, floor = 1, claimed = 0;
  // The one margin goes to both the sideways and the vertical field, so the default inner edges
  // are -190, 190, -90 and 140.
  f32 left = -200.0f, right = 200.0f, bottom = -100.0f, top = 150.0f, margin = 10.0f;
  u32 countdown = 0, watched = 0, watch = 0;
  // Counter 7 is a multiple of neither 400 nor 120, the two periods of the random bit, so a row
  // gets that draw only by setting its own counter.
  u32 counter = 7, type = 3, kind = 0, level = 4;
  u8 flags221A = 0, flags221B = 0;
  u32 r31 = 0x31000031;  // as the caller leaves it; the level chance reads it
  f32 draw = 0.75f;
  u32 mode = 0, state = 0, alt = 0;
  u32 grabbing = 0, shield = 0, window = 0, test3 = 0, test2 = 0, approach = 0, test13 = 0;
  u32 held = 0, item_kind = 0, item = 0, reached = 0;
  u8 bits = 0x00;
};

TEST(CpuCoreStepLockstep, GoalDistanceTimersAndRows) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_cpu_core_step_lockstep());
  bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
  namespace rk = rt::return_kind;
  bench.register_port(0x8004F008, floor_probe, rk::r3);
  bench.register_port(0x800A1B38, word_answer<answer::claimed>, rk::r3);
  bench.register_port(0x80224B50, float_answer<answer::left>, rk::f1);
  bench.register_port(0x80224B38, float_answer<answer::right>, rk::f1);
  bench.register_port(0x80224B80, float_answer<answer::bottom>, rk::f1);
  bench.register_port(0x80224B68, float_answer<answer::top>, rk::f1);
  bench.register_port(0x8016C75C, word_answer<answer::watch>, rk::r3);
  bench.register_port(0x80380528, float_answer<answer::randf>, rk::f1);
  bench.register_port(0x800B4A78, nothing, rk::none);
  bench.register_port(0x800A3180, word_answer<answer::grabbing>, rk::r3);
  bench.register_port(0x800A2C80, word_answer<answer::shield>, rk::r3);
  // The choice is not made here: a row puts it into the byte at 0x1B80 beforehand, 0x20 for a
  // choice and 0x18 for none.
  bench.register_port(0x800BB9B4, nothing, rk::r3);
  bench.register_port(0x800A5ACC, word_answer<answer::window>, rk::r3);
  bench.register_port(0x800B9CBC, word_answer<answer::test3>, rk::r3);
  bench.register_port(0x800B8A9C, word_answer<answer::test2>, rk::r3);
  bench.register_port(0x800B732C, word_answer<answer::approach>, rk::r3);
  bench.register_port(0x800A3710, word_answer<answer::test13>, rk::r3);
  bench.register_port(0x800A5980, word_answer<answer::item>, rk::r3);
  bench.register_port(0x800A3554, word_answer<answer::reached>, rk::r3);
  rt::Cpu& cpu = bench.cpu();
  cpu.strict = false;
  const auto w = [&](u32 addr, u32 v) { rt::write32(cpu, addr, v); };
  // Stores the bit pattern, so a NaN reaches guest memory unchanged.
  const auto s = [&](u32 addr, f32 v) { w(addr, std::bit_cast<u32>(v)); };
  s(0x804D87D8, 0.0f);
  rt::write64(cpu, 0x804D8830, std::bit_cast<u64>(0.5));
  rt::write64(cpu, 0x804D88C0, std::bit_cast<u64>(3.0));
  rt::write64(cpu, 0x804D8840, std::bit_cast<u64>(7.25));
  s(0x804D8838, 300.0f);
  // The double 2^52 + 2^31, used to turn a signed word into a floating-point number. Level 9
  // becomes the double with low word 0x80000009, and subtracting this one leaves 9.0.
  rt::write64(cpu, 0x804D8800, 0x4330000080000000);
  s(0x804D890C, 0.1f);
  w(kFighter, kGObj);
  // The held-item row goes from the object in the fighter's hands through this link to the item,
  // whose kind is at 0x10.
  w(kItemGObj + 0x2C, kItem);
  s(kPool + answer::hit, -3.5f);
  s(kPool + answer::hit + 4, 11.0f);

  // Zone rows sit close to the inner edges. With a margin of 10 the top edge is 150 - 10 = 140, so
  // a goal at 140 stays and one at 140.001 is replaced. Likewise -191 is past -190, 190.5 past 190
  // and -95 past -90.
  const std::vector<Case> cases = {
      {.what = "goal kept, mode 17 entered", .state = 293},
      {.what = "beyond the left zone", .gx = -191.0f},
      {.what = "beyond the right zone", .gx = 190.5f},
      {.what = "below the bottom zone", .gy = -95.0f},
      {.what = "above the top zone", .gy = 140.0f + 0.001f},
      {.what = "on the top edge", .gy = 140.0f},
      {.what = "no floor, grounded", .x = 4.0f, .y = -3.0f, .floor = 0},
      {.what = "claimed floor, airborne with floor below", .x = 4.0f, .y = 50.0f, .airborne = 1, .claimed = 1},
      {.what = "no floor, airborne without floor", .x = 4.0f, .y = 50.0f, .airborne = 1, .floor = 0},
      {.what = "NaN goal kept", .gx = kNaN, .gy = kNaN},
      {.what = "NaN position", .x = kNaN, .floor = 0},
      {.what = "goal on the fighter", .gx = 0.0f, .gy = 0.0f},
      {.what = "countdown and a new watched word", .countdown = 1, .watched = 5, .watch = 6},
      {.what = "countdown runs", .countdown = 9, .watched = 6, .watch = 6},
      {.what = "random bit at -400", .counter = u32(-400), .draw = 0.5f, .bits = 0x04},
      {.what = "random bit at -120, type 14", .counter = u32(-120), .type = 14, .draw = 0.7f},
      {.what = "no draw at -1", .counter = u32(-1), .type = 14},
      {.what = "random bit on a NaN draw", .counter = 0, .draw = kNaN, .bits = 0xFF},
      {.what = "level chance, r31 set", .level = 9, .flags221A = 0x10, .r31 = kFighter, .draw = 0.25f},
      {.what = "level chance, r31 clear", .level = 2, .flags221A = 0x10, .r31 = 0, .draw = 0.25f, .state = 306},
      {.what = "level chance closed for kind 31", .kind = 31, .flags221A = 0x10, .r31 = kFighter},
      {.what = "level chance closed for type 15", .type = 15, .flags221A = 0x10, .r31 = kFighter},
      {.what = "mode 18 kept", .mode = 18, .state = 293},
      {.what = "mode 17 kept", .mode = 17, .state = 293},
      {.what = "state 184", .state = 184},
      {.what = "state 192", .state = 192},
      {.what = "state 252", .state = 252},
      {.what = "grabbing", .grabbing = 1},
      {.what = "mode 4 kept", .mode = 4, .shield = 1},
      {.what = "shield test", .shield = 1},
      {.what = "state 38 at level 5", .level = 5, .state = 38},
      {.what = "state 38 at level 4", .level = 4, .state = 38},
      {.what = "state 268", .state = 268},
      {.what = "mode 7 kept", .mode = 7},
      {.what = "window with a choice", .window = 1, .bits = 0x20},
      {.what = "window without a choice", .window = 1, .bits = 0x18},
      {.what = "test 3", .test3 = 1},
      {.what = "test 2", .test2 = 1},
      {.what = "approach 6", .approach = 6},
      {.what = "approach 0 then test 13", .approach = 0, .test13 = 1, .bits = 0x18},
      {.what = "held kind 34", .held = kItemGObj, .item_kind = 34},
      {.what = "held kind 35, type 29", .type = 29, .held = kItemGObj, .item_kind = 35},
      {.what = "held kind 35 accepted", .held = kItemGObj, .item_kind = 35, .item = 1},
      {.what = "held kind -1 refused", .held = kItemGObj, .item_kind = u32(-1)},
      {.what = "mode 10 kept", .mode = 10},
      {.what = "request refused", .alt = 12},
      {.what = "request taken", .alt = 12, .reached = 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    // The goal is restored for every run because a row that loses it leaves the replacement in
    // these two fields.
    s(kFighter + 0x1ADC, c.gx);
    s(kFighter + 0x1AE0, c.gy);
    s(kFighter + 0xB0, c.x);
    s(kFighter + 0xB4, c.y);
    w(kFighter + 0xE0, c.airborne);
    w(kPool + answer::floor, c.floor);
    w(kPool + answer::claimed, c.claimed);
    s(kPool + answer::left, c.left);
    s(kPool + answer::right, c.right);
    s(kPool + answer::bottom, c.bottom);
    s(kPool + answer::top, c.top);
    s(kFighter + 0x1FFC, c.margin);
    s(kFighter + 0x2000, c.margin);
    w(kFighter + 0x1B10, c.countdown);
    w(kFighter + 0x1B14, c.watched);
    w(kPool + answer::watch, c.watch);
    w(kFighter + 0x1B04, c.counter);
    w(kFighter + 0x1A94, c.type);
    w(kFighter + 0x4, c.kind);
    w(kFighter + 0x1A98, c.level);
    rt::write8(cpu, kFighter + 0x221A, c.flags221A);
    rt::write8(cpu, kFighter + 0x221B, c.flags221B);
    // Non-zero, so that the step's clearing of this word changes memory.
    w(kFighter + 0x1B1C, 0x77);
    s(kPool + answer::randf, c.draw);
    w(kFighter + 0x1AA0, c.mode);
    w(kFighter + 0x10, c.state);
    w(kFighter + 0x1AA8, c.alt);
    w(kPool + answer::grabbing, c.grabbing);
    w(kPool + answer::shield, c.shield);
    w(kPool + answer::window, c.window);
    w(kPool + answer::test3, c.test3);
    w(kPool + answer::test2, c.test2);
    w(kPool + answer::approach, c.approach);
    w(kPool + answer::test13, c.test13);
    // Zero means empty hands; the item kind written next then has no part in the step.
    w(kFighter + 0x1974, c.held);
    w(kItem + 0x10, c.item_kind);
    w(kPool + answer::item, c.item);
    w(kPool + answer::reached, c.reached);
    rt::write8(cpu, kFighter + 0x1B80, c.bits);
    // All bits set, so that the level chance path can be seen clearing 0x80.
    rt::write8(cpu, kFighter + 0x1B81, 0xFF);
    // 0xBF has 0x40 clear and 0x20 set: the level chance can be seen setting the first, and a lost
    // goal clearing the second.
    rt::write8(cpu, kFighter + 0x1B82, 0xBF);
    // Part of the input: the step reads r31 before giving it a value of its own, so a value left
    // by the previous run would decide the level chance rows.
    cpu.regs.gpr[31] = c.r31;
    testing::expect_clean_check(bench, checked, c.what, kCore, {kFighter});
  });
}

}  // namespace
}  // namespace korv::game::cpu_core_step_lockstep_test

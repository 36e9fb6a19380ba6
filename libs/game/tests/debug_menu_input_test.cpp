// The debug-menu engine's input: the main stick's direction bits with their
// auto-repeat, one action per frame in the order of the buttons, the cursor
// over label lines, and the two value editors with their bounds, wrapping
// and conversions per entry kind.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "debug_menu_engine_bench.h"

namespace korv::game::debug_menu_input_test {
namespace {
namespace debug_menu_input {

using namespace debug_menu_engine_bench;
using Calls = std::vector<std::string>;

void set_stick(EngineBench& b, u32 port, i8 x, i8 y) {
  b.f.set_u8(kStickX + 68 * port, u8(x));
  b.f.set_u8(kStickX + 68 * port + 1, u8(y));
}

TEST(DebugMenuInput, TheStickGivesDirectionsWithARepeatCountdown) {
  struct Case {
    i8 x, y;
    bool r_held;
    u8 countdown;
    u32 bits;
    u8 after;
  };
  const Case cases[] = {
      {0, 0, false, 0, 0, 0},
      {61, 0, false, 0, 0x80000000, 7},
      {60, 0, false, 0, 0, 0},
      {-61, 0, false, 0, 0x40000000, 7},
      {-60, -60, false, 0, 0, 0},
      {0, 61, false, 0, 0x10000000, 7},
      {0, -61, false, 0, 0x20000000, 7},
      {127, 127, false, 0, 0x90000000, 7},
      {-128, -128, false, 0, 0x60000000, 7},
      {61, 0, true, 0, 0x80000000, 0},
      {61, 0, false, 5, 0, 4},
      {61, 0, true, 5, 0, 4},
      {0, 0, false, 5, 0, 0},
      {30, -59, false, 3, 0, 0},
      {0, 61, false, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("x {} y {} R {} countdown {}", c.x, c.y, c.r_held, c.countdown));
    for (const u32 port : {0u, 2u}) {
      EngineBench b;
      // The other ports' sticks far out: only the port asked for counts.
      for (u32 p = 0; p < 4; ++p) set_stick(b, p, -100, 100);
      set_stick(b, port, c.x, c.y);
      b.f.set_u8(kPadHeld, c.r_held ? 0x20 : 0xDF);
      b.f.set_u8(kRepeat, c.countdown);
      b.f.cpu().regs.gpr[3] = 0xFFFFFF00 | port;  // only the low byte names the port
      b.run(kStick, {0xFFFFFF00 | port});
      EXPECT_EQ(b.result, c.bits) << port;
      EXPECT_EQ(rt::read8(b.f.cpu(), kRepeat), c.after) << port;
    }
  }
}

TEST(DebugMenuInput, AHeldStickRepeatsEveryEighthFrameOrEveryFrameWithR) {
  for (const bool r_held : {false, true}) {
    EngineBench b;
    set_stick(b, 0, 90, 0);
    b.f.set_u8(kPadHeld, r_held ? 0x20 : 0);
    std::vector<u32> frames;
    for (u32 frame = 1; frame <= 20; ++frame) {
      b.run(kStick, {0});
      if (b.result) frames.push_back(frame);
    }
    if (r_held) {
      EXPECT_EQ(frames.size(), 20u);
    } else {
      EXPECT_EQ(frames, (std::vector<u32>{1, 9, 17}));
    }
    // Back to the centre: the next push acts at once.
    set_stick(b, 0, 0, 0);
    b.run(kStick, {0});
    set_stick(b, 0, 90, 0);
    b.run(kStick, {0});
    EXPECT_EQ(b.result, 0x80000000u);
  }
}

// A menu of six rows: label, integer (callback 1), action (callback 2),
// label, string choice (callback 3), integer without callback; the menu's
// default callback is 5.
struct InputBench : EngineBench {
  u32 e, m;
  explicit InputBench(u8 cursor) {
    const u32 strings = kValues + 0x100;
    f.set_u32(strings, text("a"));
    f.set_u32(strings + 4, text("b"));
    e = entries({{0, 0, text("L1")},
                 {3, callback(1), text("Int"), 0, kValues, 0, 9, 1},
                 {1, callback(2), text("Go")},
                 {0, 0, text("L2")},
                 {2, callback(3), text("Str"), strings, kValues + 4, 0, 2, 0},
                 {3, 0, text("Int2"), 0, kValues + 8, -5, 5, 2}});
    m = menu(e, window(0, 0, 12, 6), cursor, 0x40);
    f.set_u32(m + 12, callback(5));
    f.set_u32(kCurrent, m);
    f.set_u32(kValues, 3);
    f.set_u32(kValues + 4, 0);
    f.set_u32(kValues + 8, 5);
    for (u32 p = 0; p < 4; ++p) set_stick(*this, p, 0, 0);
  }
};

TEST(DebugMenuInput, OneActionPerFrameInButtonOrder) {
  struct Case {
    u32 pressed;
    i8 x, y;
    u8 cursor;
    Calls calls;
    u8 cursor_after;
    u8 flags_after;
    u32 value_after;  // of the integer at row 1
  };
  const Case cases[] = {
      {0, 0, 0, 1, {}, 1, 0x40, 3},
      {0x1100, 0, 0, 1, {"cb1(0x6)", "cb5(0x6)@1"}, 1, 0x40, 3},
      {0x1000, 0, 0, 5, {"cb5(0x6)@1"}, 5, 0x40, 3},
      // Up with only a label line above: nothing, no sound.
      {0x0800, 0, 0, 1, {}, 1, 0x40, 3},
      {0, 0, 70, 1, {}, 1, 0x40, 3},
      {0x0400, 0, 0, 1, {"sound(0x2)@1"}, 2, 0x41, 3},
      {0x0400, 0, 0, 2, {"sound(0x2)@1"}, 4, 0x41, 3},
      {0x0800, 0, 0, 4, {"sound(0x2)"}, 2, 0x41, 3},
      {0, 0, -70, 4, {"sound(0x2)@1"}, 5, 0x41, 3},
      {0x0400, 0, 0, 5, {}, 5, 0x40, 3},
      // Up and right together: the cursor moves, no value changes.
      {0, 70, 70, 2, {"sound(0x2)"}, 1, 0x41, 3},
      {0x0020, 0, 0, 1, {"increase:sound(0x2)", "cb1(0x3)@2", "cb5(0x3)@3"}, 1, 0x41, 4},
      {0, 70, 0, 1, {"increase:sound(0x2)", "cb1(0x3)@2", "cb5(0x3)@3"}, 1, 0x41, 4},
      {0x0040, 0, 0, 1, {"decrease:sound(0x2)", "cb1(0x2)@4", "cb5(0x2)@5"}, 1, 0x41, 2},
      {0, -70, 0, 1, {"decrease:sound(0x2)", "cb1(0x2)@4", "cb5(0x2)@5"}, 1, 0x41, 2},
      // Right before left, A and B.
      {0x0360, 0, 0, 1, {"increase:sound(0x2)", "cb1(0x3)@2", "cb5(0x3)@3"}, 1, 0x41, 4},
      {0x0300, 0, 0, 2, {"cb2(0x1)@6", "cb5(0x1)@7"}, 2, 0x40, 3},
      {0x0200, 0, 0, 2, {"cb2(0x0)@8", "cb5(0x0)@9"}, 2, 0x40, 3},
      // At its bound the value stays and no event is sent.
      {0x0020, 0, 0, 5, {}, 5, 0x40, 3},
      {0x0040, 0, 0, 5, {"decrease:sound(0x2)", "cb5(0x2)@5"}, 5, 0x41, 3},
      // A string choice of two: right once, then no further.
      {0x0020, 0, 0, 4, {"increase:sound(0x2)", "cb3(0x3)@2", "cb5(0x3)@3"}, 4, 0x41, 3},
      {0x0040, 0, 0, 4, {}, 4, 0x40, 3},
      // Buttons the menu does not use.
      {0x0010, 0, 0, 1, {}, 1, 0x40, 3},
      {0x000F, 0, 0, 1, {}, 1, 0x40, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("pressed {:#x} stick {} {} cursor {}", c.pressed, c.x, c.y, c.cursor));
    InputBench b(c.cursor);
    b.f.set_u32(kPadPressed, c.pressed);
    set_stick(b, 0, c.x, c.y);
    set_stick(b, 1, 100, 100);
    EXPECT_EQ(b.run(kInput, {b.m}), c.calls);
    EXPECT_EQ(rt::read8(b.f.cpu(), b.m), c.cursor_after);
    EXPECT_EQ(rt::read8(b.f.cpu(), b.m + 1), c.flags_after);
    EXPECT_EQ(rt::read32(b.f.cpu(), kValues), c.value_after);
  }
}

TEST(DebugMenuInput, AHandledEventStaysWithTheEntry) {
  InputBench b(2);
  b.results[2] = [](u32 event) { return event + 1; };
  b.f.set_u32(kPadPressed, 0x0100);
  EXPECT_EQ(b.run(kInput, {b.m}), Calls{"cb2(0x1)@6"});
  EXPECT_EQ(rt::read32(b.f.cpu(), kCurrentEntry), b.e + 64);
  EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 32);
}

struct Edit {
  u32 kind;
  u32 before;  // the value's bits (a u8 or u16 in the high bytes of its word)
  f32 min, max, step;
  bool up;
  bool changed;
  u32 after;
};

u32 f(f32 v) { return std::bit_cast<u32>(v); }

TEST(DebugMenuInput, TheEditorsKeepEachKindsRules) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const Edit edits[] = {
      // String choice: the index against max - 1 and min.
      {2, 0, 0, 3, 0, true, true, 1},
      {2, 2, 0, 3, 0, true, false, 2},
      {2, 0, 0, 3, 0, false, false, 0},
      {2, 2, 0, 3, 0, false, true, 1},
      {2, u32(-5), 0, 3, 0, true, true, u32(-4)},
      {2, 7, 0, 3, 0, false, true, 6},
      {2, 0x7FFFFFFF, 0, 3, 0, true, false, 0x7FFFFFFF},
      {2, 0, 0, nan, 0, true, false, 0},
      {2, 1, nan, 3, 0, false, false, 1},
      // Integer: the sum tested, then stored truncated.
      {3, 9, 0, 10, 2, true, false, 9},
      {3, 8, 0, 10, 2, true, true, 10},
      {3, 1, 0, 10, 0.5f, true, true, 1},
      {3, 1, 0, 10, 2, false, false, 1},
      {3, 2, 0, 10, 2, false, true, 0},
      {3, u32(-3), -10, 10, 0.75f, false, true, u32(-3)},
      {3, u32(-3), -10, 10, 1.5f, true, true, u32(-1)},
      {3, 16777217, 0, 3e7f, 1, true, true, 16777218},
      {3, 20, 0, 10, 1, false, true, 19},
      {3, 1, 0, nan, 1, true, false, 1},
      {3, 1, 0, 10, nan, true, false, 1},
      // 32-bit numbers: the unsigned conversion of the step, wrapping.
      {4, 0xFFFFFFFE, 0, 0, 5, true, true, 3},
      {4, 2, 0, 0, 5, false, true, 0xFFFFFFFD},
      {4, 7, 0, 0, -1, true, true, 7},
      {7, 7, 0, 0, 3e9f, true, true, 7 + 3000000000u},
      {7, 7, 0, 0, 0.5f, false, true, 7},
      // 8- and 16-bit numbers: the low bits of the truncated step.
      {5, 250u << 24, 0, 0, 10, true, true, 4u << 24},
      {5, 3u << 24, 0, 0, 10, false, true, 249u << 24},
      {5, 250u << 24, 0, 0, 300.7f, true, true, 38u << 24},
      {5, 250u << 24, 0, 0, -1, true, true, 249u << 24},
      {6, 0, 0, 0, 1, false, true, 0xFFFF0000},
      {6, 0xFFFF0000, 0, 0, 2, true, true, 0x00010000},
      {6, 0x00010000, 0, 0, 70000, true, true, 0x11710000},
      // Real numbers: the sum tested and stored.
      {8, f(0.75f), 0, 1, 0.25f, true, true, f(1.0f)},
      {8, f(1.0f), 0, 1, 0.25f, true, false, f(1.0f)},
      {8, f(0.25f), 0, 1, 0.25f, false, true, f(0.0f)},
      {8, f(0.0f), 0, 1, 0.25f, false, false, f(0.0f)},
      {8, f(0.1f), 0, 1, 0.2f, true, true, f(0.1f + 0.2f)},
      {8, f(nan), 0, 1, 0.25f, true, false, f(nan)},
      {8, f(5.0f), 0, 1, 0.25f, false, true, f(4.75f)},
      // Kinds without a value.
      {0, 1, 0, 9, 1, true, false, 1},
      {1, 1, 0, 9, 1, false, false, 1},
      {9, 1, 0, 9, 1, true, false, 1},
      {10, 1, 0, 9, 1, true, false, 1},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(fmt::format("kind {} value {:#x} min {} max {} step {} {}", e.kind, e.before, e.min, e.max, e.step,
                             e.up ? "up" : "down"));
    EngineBench b;
    const u32 at = b.entries({{1, 0, b.text("x")}, {e.kind, 0, b.text("y"), 0, kValues, e.min, e.max, e.step}});
    const u32 m = b.menu(at, b.window(0, 0, 8, 2), 1, 0x40);
    b.f.set_u32(kValues, e.before);
    b.f.set_u32(kValues + 4, 0x5EEDBEEF);
    b.f.cpu().regs.gpr[31] = 0x31313131;
    const Calls calls = b.run(e.up ? kIncrease : kDecrease, {m});
    EXPECT_EQ(b.result, e.changed ? 1u : 0u);
    EXPECT_EQ(rt::read32(b.f.cpu(), kValues), e.after);
    EXPECT_EQ(rt::read32(b.f.cpu(), kValues + 4), 0x5EEDBEEFu);
    EXPECT_EQ(rt::read8(b.f.cpu(), m + 1), e.changed ? 0x41 : 0x40);
    Calls want;
    if (e.kind == 4 || e.kind == 7) want.push_back("fp2u()");
    if (e.changed) want.push_back("sound(0x2)");
    EXPECT_EQ(calls, want);
    if (e.kind == 4 || e.kind == 7) {
      EXPECT_EQ(b.f.calls()[0].farg(1), f64(e.step));
    }
    if (e.changed) {
      EXPECT_EQ(b.f.calls_to(kSound)[0].sp, testing::kStackTop - (e.up ? 56 : 40));
    }
    EXPECT_EQ(b.f.cpu().regs.gpr[31], 0x31313131u);
  }
}

}  // namespace debug_menu_input
}  // namespace
}  // namespace korv::game::debug_menu_input_test

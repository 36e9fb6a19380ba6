// The CPU handicap panel and the sound panel on the port fixture: their
// windows made with the colours handed by address in an aligned block, the
// show/hide combinations (a double press in one frame, port 0 only for the
// sound), the handicap lines with their float arguments, the sound mode and
// counter wraps with the library switches, and the meters' held peaks,
// their count-down and the first line's second counter.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "debug_tools_bench.h"

namespace korv::game::debug_tools_bench::cpu_sound {
namespace {

constexpr u32 kCpuSetup = 0x8022659C, kCpuUpdate = 0x8022666C, kCpuCheck = 0x80226730;
constexpr u32 kSoundSetup = 0x80228318, kSoundUpdate = 0x802283F0, kSoundCheck = 0x80228620;
constexpr u32 kSlot = 0x80031724, kSwitches = 0x80025064, kDebugFlag = 0x80025098, kCounter1 = 0x80028B2C,
              kCounter2 = 0x80028B4C;
constexpr u32 kCpuShown = 0x804D6B40, kCpuInfo = 0x8049FAC8;
constexpr u32 kMode = 0x804D6B60, kCounter = 0x804D6B64, kPeak1 = 0x804D6B68, kHold1 = 0x804D6B6C,
              kPeak2 = 0x804D6B70, kHold2 = 0x804D6B74, kSoundWindow = 0x804D6B78, kSoundGObj = 0x804D6B7C,
              kOrder = 0x803EAD40;
constexpr u32 kWin = 0x80B00000, kTextGObj = 0x80B01000, kSlots = 0x80B10000;

struct DebugToolsCpuSoundPanels : ::testing::Test {
  Bench b{{"vantor/db/dbcpu", "vantor/db/dbsound"},
          with(dev_text_callees(5, 3),
               {{kDown, "down", 1}, {kPressed, "pressed", 1}, {kSlot, "slot", 1}, {kSwitches, "switches", 2},
                {kDebugFlag, "debug_flag", 1}, {kCounter1, "counter1"}, {kCounter2, "counter2"}})};
  u32 down[4] = {}, pressed[4] = {};
  DebugToolsCpuSoundPanels() {
    b.effect(kDown, [this](rt::Cpu& c) { c.regs.gpr[3] = down[c.regs.gpr[3]]; });
    b.effect(kPressed, [this](rt::Cpu& c) { c.regs.gpr[3] = pressed[c.regs.gpr[3]]; });
    b.watch_colours();
    b.answer(kGetGObj, kTextGObj);
    b.answer(kCreate, kWin);
    b.plant(kCpuSetup, {kGetGObj, kCreate, kShow, kHideCursor, kSetBG, kSetText, kSetScale});
    b.plant(kCpuCheck, {kDown, kPressed, kShowBG, kShowText, kHideBG, kHideText});
    b.plant(kCpuUpdate, {kErase, kCursorXY, kPrintf, kSlot, kPrintf});
    b.plant(kSoundSetup, {kGetGObj, kCreate, kShow, kHideCursor, kSetBG, kSetText, kSetScale, kHideBG, kHideText});
    b.plant(kSoundCheck, {kPressed, kDown, kPressed, kDown, kSwitches, kSoundUpdate});
    b.plant(kSoundUpdate, {kDebugFlag, kCounter1, kCounter2, kCounter1, kCounter2, kErase, kCursorXY, kPrintf,
                           kCursorXY, kPrintf, kCursorXY, kPrintf, kShowBG, kShowText, kHideBG, kHideText});
    for (u32 i = 0; i < 4; ++i) b.f.set_u32(kOrder + 4 * i, 0x10 * i + (3 - i));  // modes 3, 2, 1, 0
  }
  // A colour handed in a block below r1 of a frame of `frame` bytes.
  void expect_colour(u32 n, u32 target, u32 frame, u32 colour) {
    ASSERT_LT(n, b.colours.size());
    const Bench::ColourCall& c = b.colours[n];
    const u32 sp = testing::kStackTop - frame;
    EXPECT_EQ(c.target, target);
    EXPECT_EQ(c.sp, (sp - 12) & ~15u);
    EXPECT_EQ(c.r4, c.sp + 8);
    EXPECT_EQ(c.back_chain, sp);
    EXPECT_EQ(c.colour, colour);
  }
};

TEST_F(DebugToolsCpuSoundPanels, CpuPanelWindow) {
  b.f.set_u8(kCpuShown, 0xFF);
  EXPECT_EQ(b.run(kCpuSetup), (Trace{"gobj()/0", "create(6,20,20,60,7,0x8049facc)/0",
                                     "show(0x80b01000,0x80b00000)/0", "no_cursor(0x80b00000)/0", "bg(0x80b00000)/0",
                                     "fg(0x80b00000)/0", "scale(0x80b00000,9,12)/0"}));
  EXPECT_EQ(b.u8_at(kCpuShown), 0x7F);
  EXPECT_EQ(b.u32_at(kCpuInfo), kWin);
  expect_colour(0, kSetBG, 32, 0x00000000);
  expect_colour(1, kSetText, 32, 0xFFFFFFFF);
  EXPECT_EQ(b.u32_at(testing::kStackTop - 32 + 0x0C), 0xC0C0C001u);
  EXPECT_EQ(b.u32_at(testing::kStackTop - 32 + 0x1C), 0xC0C0C002u);
  b.answer(kCreate, 0);
  EXPECT_EQ(b.run(kCpuSetup), (Trace{"gobj()/0", "create(6,20,20,60,7,0x8049facc)/0"}));
  EXPECT_EQ(b.u32_at(kCpuInfo), 0u);
}

TEST_F(DebugToolsCpuSoundPanels, CpuPanelToggle) {
  b.f.set_u32(kCpuInfo, kWin);
  struct Case {
    u32 down, pressed;
    u8 before, after;
    Trace calls;
  };
  const Case cases[] = {
      {0x0200, 0x0004, 0x00, 0x80, {"down(2)/0", "pressed(2)/0", "show_bg(0x80b00000)/0", "show_text(0x80b00000)/0"}},
      {0x0201, 0x0005, 0xD5, 0x55, {"down(2)/0", "pressed(2)/0", "hide_bg(0x80b00000)/0", "hide_text(0x80b00000)/0"}},
      {0x0200, 0x0008, 0x00, 0x00, {"down(2)/0", "pressed(2)/0"}},
      {0x0400, 0x0004, 0x00, 0x00, {"down(2)/0"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", k.down, k.pressed));
    down[2] = k.down;
    pressed[2] = k.pressed;
    b.f.set_u8(kCpuShown, k.before);
    EXPECT_EQ(b.run(kCpuCheck, {2}), k.calls);
    EXPECT_EQ(b.u8_at(kCpuShown), k.after);
  }
  // A window that was refused is handed on as 0.
  b.f.set_u32(kCpuInfo, 0);
  down[2] = 0x0200;
  pressed[2] = 0x0004;
  b.f.set_u8(kCpuShown, 0x00);
  EXPECT_EQ(b.run(kCpuCheck, {2}), (Trace{"down(2)/0", "pressed(2)/0", "show_bg(0)/0", "show_text(0)/0"}));
  b.f.set_u32(kCpuInfo, kWin);
  // Two ports in the same frame: shown as before.
  down[0] = down[3] = 0x0200;
  pressed[0] = pressed[3] = 0x0004;
  b.f.set_u8(kCpuShown, 0x80);
  b.run(kCpuCheck, {0});
  b.run(kCpuCheck, {3});
  EXPECT_EQ(b.u8_at(kCpuShown), 0x80);
}

TEST_F(DebugToolsCpuSoundPanels, CpuPanelLines) {
  b.f.set_u32(kCpuInfo, kWin);
  b.f.set_u8(kCpuShown, 0x7F);
  EXPECT_TRUE(b.run(kCpuUpdate).empty());
  b.f.set_u8(kCpuShown, 0x80);
  b.effect(kSlot, [](rt::Cpu& c) { c.regs.gpr[3] = kSlots + 0x100 * c.regs.gpr[3]; });
  for (u32 s = 0; s < 6; ++s) {
    const u32 p = kSlots + 0x100 * s;
    b.f.set_u32(p, 3 - (s & 1));
    b.f.set_u8(p + 0x49, u8(s + 1));
    b.f.set_u8(p + 0x4A, u8(0x80 + s));
    b.f.set_u8(p + 0x4B, u8(0xF0 + s));
    b.f.set_f32(p + 0x50, 0.1f * f32(s));
    b.f.set_f32(p + 0x54, 1.5f + f32(s));
    b.f.set_f32(p + 0x58, -2.25f * f32(s));
  }
  b.f.cpu().regs.cr = 0x02000000;
  const Trace t = b.run(kCpuUpdate);
  Trace want{"erase(0x80b00000)/0", "xy(0x80b00000,0,0)/0", "printf(0x80b00000,0x803eacd8,0,0,0,0,0,0)/0"};
  ASSERT_EQ(t.size(), 15u);
  EXPECT_EQ(t[0], want[0]);
  EXPECT_EQ(t[1], want[1]);
  EXPECT_EQ(t[2].substr(0, 27), "printf(0x80b00000,0x803eacd");
  EXPECT_EQ(t[2].substr(t[2].size() - 2), "/0");
  EXPECT_EQ(t[2].find("+f"), std::string::npos);
  const auto lines = b.f.calls_to(kPrintf);
  for (u32 s = 0; s < 6; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(t[3 + 2 * s], fmt::format("slot({})/0", s));
    const testing::StubCall& c = lines[1 + s];
    EXPECT_EQ((std::vector<u32>{c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.arg(7), c.arg(8)}),
              (std::vector<u32>{kWin, 0x803EACF0, 3 - (s & 1), s + 1, 0x80 + s, 0xF0 + s}));
    EXPECT_EQ(c.farg(1), f64(0.1f * f32(s)));
    EXPECT_EQ(c.farg(2), f64(1.5f + f32(s)));
    EXPECT_EQ(c.farg(3), f64(-2.25f * f32(s)));
    EXPECT_TRUE(c.float_args());
    EXPECT_EQ(t[4 + 2 * s].substr(t[4 + 2 * s].size() - 2), "/1");
  }
}

TEST_F(DebugToolsCpuSoundPanels, SoundPanelSetup) {
  for (const u32 a : {kMode, kCounter, kPeak1, kHold1, kPeak2, kHold2}) b.f.set_u32(a, 0x5555);
  EXPECT_EQ(b.run(kSoundSetup), (Trace{"gobj()/0", "create(9,420,60,18,3,0x804a0480)/0",
                                       "show(0x80b01000,0x80b00000)/0", "no_cursor(0x80b00000)/0", "bg(0x80b00000)/0",
                                       "fg(0x80b00000)/0", "scale(0x80b00000,12,16)/0", "hide_bg(0x80b00000)/0",
                                       "hide_text(0x80b00000)/0"}));
  EXPECT_EQ(b.u32_at(kSoundGObj), kTextGObj);
  EXPECT_EQ(b.u32_at(kSoundWindow), kWin);
  EXPECT_EQ(b.stores_in(kMode, kHold2 + 4),
            (Trace{"804D6B60: 00000000", "804D6B64: 00000000", "804D6B68: 00000000", "804D6B6C: 00000000",
                   "804D6B70: 00000000", "804D6B74: 00000000"}));
  expect_colour(0, kSetBG, 32, 0x80808080);
  expect_colour(1, kSetText, 32, 0xFFFFFFFF);
  EXPECT_EQ(b.u32_at(testing::kStackTop - 32 + 0x0C), 0xC0C0C001u);
  EXPECT_EQ(b.u32_at(testing::kStackTop - 32 + 0x1C), 0xC0C0C002u);
  b.answer(kCreate, 0);
  EXPECT_EQ(b.run(kSoundSetup), (Trace{"gobj()/0", "create(9,420,60,18,3,0x804a0480)/0"}));
}

TEST_F(DebugToolsCpuSoundPanels, SoundModeStepsOnPortZeroOnly) {
  b.f.set_u32(kSoundWindow, 0);
  struct Case {
    const char* what;
    u32 port, down, pressed;
    i32 mode, counter, mode_after, counter_after;
    Trace buttons;
  };
  const Case cases[] = {
      {"X pressed, left held", 0, 0x0401, 0x0400, 0, 0, 1, 1, {"pressed(0)/0", "down(0)/0"}},
      {"left pressed, X held", 0, 0x0401, 0x0001, 1, 1, 2, 2, {"pressed(0)/0", "pressed(0)/1", "down(0)/1"}},
      {"both pressed: once", 0, 0x0401, 0x0401, 2, 6, 3, 7, {"pressed(0)/0", "down(0)/0"}},
      {"mode and counter wrap", 0, 0x0401, 0x0400, 3, 7, 0, 0, {"pressed(0)/0", "down(0)/0"}},
      {"X pressed, left not held", 0, 0x0400, 0x0401, 1, 1, 1, 1, {"pressed(0)/0", "down(0)/0"}},
      {"left pressed, X not held", 0, 0x0001, 0x0001, 1, 1, 1, 1, {"pressed(0)/0", "pressed(0)/1", "down(0)/1"}},
      {"port 1", 1, 0x0401, 0x0401, 1, 1, 1, 1, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    down[k.port] = k.down;
    pressed[k.port] = k.pressed;
    b.f.set_u32(kMode, u32(k.mode));
    b.f.set_u32(kCounter, u32(k.counter));
    b.run(kSoundCheck, {k.port});
    EXPECT_EQ(b.trace_of({kDown, kPressed}), k.buttons);
    EXPECT_EQ(i32(b.u32_at(kMode)), k.mode_after);
    EXPECT_EQ(i32(b.u32_at(kCounter)), k.counter_after);
    const u32 e = 0x10 * u32(k.mode_after) + (3 - u32(k.mode_after));
    EXPECT_EQ(b.trace_of({kSwitches}),
              k.mode_after == k.mode ? Trace{} : Trace{fmt::format("switches({},{})/0", e & 1, e & 2)});
    // The update ends every call, for every port.
    EXPECT_EQ(b.trace_of({kDebugFlag}),
              (Trace{fmt::format("debug_flag({})/0", k.counter_after > 3 ? 1 : 0)}));
  }
}

TEST_F(DebugToolsCpuSoundPanels, SoundMetersHoldTheirPeaks) {
  b.f.set_u32(kSoundWindow, kWin);
  struct Case {
    const char* what;
    i32 counter;
    i32 peak1, hold1, cur1, peak2, hold2, cur2;
    i32 peak1_after, hold1_after, peak2_after, hold2_after;
  };
  const Case cases[] = {
      {"new peaks", 4, 10, 5, 20, 7, 0, 9, 20, 239, 9, 239},
      {"held", 5, 10, 5, 3, 7, 100, 2, 10, 4, 7, 99},
      {"hold runs out", 6, 10, 1, 3, 7, 1, -8, 3, 0, -8, 0},
      {"after the hold the peak follows", 7, 3, 0, 2, -8, 0, -9, 2, 0, -9, 0},
      {"an equal value is no new peak", 4, 10, 50, 10, 7, 50, 7, 10, 49, 7, 49},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    b.f.set_u32(kCounter, u32(k.counter));
    b.f.set_u32(kMode, 1);
    for (const auto& [a, v] : std::vector<std::pair<u32, i32>>{
             {kPeak1, k.peak1}, {kHold1, k.hold1}, {kPeak2, k.peak2}, {kHold2, k.hold2}})
      b.f.set_u32(a, u32(v));
    b.answer(kCounter1, u32(k.cur1));
    b.answer(kCounter2, u32(k.cur2));
    b.f.cpu().regs.cr = 0x02000000;
    const Trace t = b.run(kSoundUpdate);
    EXPECT_EQ(i32(b.u32_at(kPeak1)), k.peak1_after);
    EXPECT_EQ(i32(b.u32_at(kHold1)), k.hold1_after);
    EXPECT_EQ(i32(b.u32_at(kPeak2)), k.peak2_after);
    EXPECT_EQ(i32(b.u32_at(kHold2)), k.hold2_after);
    const auto pr = b.f.calls_to(kPrintf);
    ASSERT_EQ(pr.size(), 3u);
    EXPECT_EQ(pr[0].arg(4), 0x803EAD50u + 0x14 * 2);  // mode 1's word has label 2
    EXPECT_EQ((std::vector<u32>{pr[1].arg(4), pr[1].arg(5), pr[1].arg(6)}),
              (std::vector<u32>{0x803EADA0, u32(k.cur2), u32(k.peak1_after)}));
    EXPECT_EQ((std::vector<u32>{pr[2].arg(4), pr[2].arg(5), pr[2].arg(6)}),
              (std::vector<u32>{0x803EADB4, u32(k.cur2), u32(k.peak2_after)}));
    for (const auto& p : pr) EXPECT_FALSE(p.float_args());
    EXPECT_EQ(b.trace_of({kDebugFlag, kCounter1, kCounter2, kErase, kCursorXY, kShowBG, kShowText}),
              (Trace{"debug_flag(1)/0", "counter1()/1", "counter2()/1", "erase(0x80b00000)/0", "xy(0x80b00000,1,0)/0",
                     "xy(0x80b00000,1,1)/1", "xy(0x80b00000,1,2)/2", "show_bg(0x80b00000)/0",
                     "show_text(0x80b00000)/0"}));
  }
}

TEST_F(DebugToolsCpuSoundPanels, SoundPanelHiddenOrWithoutWindow) {
  struct Case {
    u32 window;
    i32 counter;
    Trace calls;
  };
  const Case cases[] = {
      {kWin, 0, {"debug_flag(0)/0", "hide_bg(0x80b00000)/0", "hide_text(0x80b00000)/0"}},
      {kWin, 3, {"debug_flag(0)/0", "hide_bg(0x80b00000)/0", "hide_text(0x80b00000)/0"}},
      {kWin, 8, {"debug_flag(1)/0"}},
      {kWin, -1, {"debug_flag(0)/0", "hide_bg(0x80b00000)/0", "hide_text(0x80b00000)/0"}},
      {0, 5, {"debug_flag(1)/0", "counter1()/0", "counter2()/0"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.counter);
    b.f.set_u32(kSoundWindow, k.window);
    b.f.set_u32(kCounter, u32(k.counter));
    b.f.set_u32(kPeak1, 50);
    b.f.set_u32(kHold1, 50);
    b.f.set_u32(kPeak2, 60);
    b.f.set_u32(kHold2, 60);
    b.answer(kCounter1, 11);
    b.answer(kCounter2, 12);
    EXPECT_EQ(b.run(kSoundUpdate), k.calls);
    if (k.window == 0)
      EXPECT_EQ(b.stores_in(kPeak1, kHold2 + 4),
                (Trace{"804D6B68: 0000000B", "804D6B6C: 00000000", "804D6B70: 0000000C", "804D6B74: 00000000"}));
    else
      EXPECT_TRUE(b.stores_in(kPeak1, kHold2 + 4).empty());
  }
}

}  // namespace
}  // namespace korv::game::debug_tools_bench::cpu_sound

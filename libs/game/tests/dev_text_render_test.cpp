// Drawing the developer text windows: the render callback's pass check and
// list walk, the text camera made once, and one window's font set-up,
// background boxes, characters at whole-pixel pen positions and the blinking
// cursor, each call with its arguments, its site and the colour it is handed.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <string>
#include <vector>

#include "dev_text_bench.h"

// Inside the bench's namespace, so that its names win over those of other
// files of a unity batch.
namespace korv::game::dev_text_bench {
namespace {
namespace dev_text_render {

// Stack top that the frame offsets below are counted from.
constexpr u32 kStack = testing::kStackTop;
// Stack pointer inside the draw function, whose frame is 144 bytes; colour addresses are logged
// relative to it.
constexpr u32 kDrawSp = kStack - 144;

// "callee@site(r3 [r4] colour, f1, f2, ...)" for each drawing call.
struct DrawLog {
  std::vector<std::string> calls;
};

// Whole values print without a decimal point, so 30.0 reads "30" in the expected strings.
std::string fs(f64 v) { return fmt::format("{}", v); }

// Replaces the three drawing callees with recorders. Colours are passed by address into the draw
// function's frame, where a slot is reused from one character to the next, so each is read during
// its call. The stubs keep a reference to the log, which must therefore outlive the runs.
void watch_drawing(TextBench& b, DrawLog& log) {
  b.f.stub(kFontSetup, [&log](rt::Cpu& c) {
    log.calls.push_back(fmt::format("font({}, {}, {})", c.regs.gpr[3], fs(c.regs.fpr[1].ps0), fs(c.regs.fpr[2].ps0)));
  });
  b.f.stub(kDrawRectangle, [&log](rt::Cpu& c) {
    const u32 at = c.regs.gpr[3];
    // Numbers the rectangle calls by return address: kDraw + 8 gives 0, kDraw + 12 gives 1 and
    // kDraw + 16 gives 2.
    log.calls.push_back(fmt::format("rect@{}(sp+{} {:08X}, {}, {}, {}, {})", (c.regs.lr - kDraw) / 4 - 2, at - kDrawSp,
                                    rt::read32(c, at), fs(c.regs.fpr[1].ps0), fs(c.regs.fpr[2].ps0),
                                    fs(c.regs.fpr[3].ps0), fs(c.regs.fpr[4].ps0)));
  });
  b.f.stub(kDrawASCII, [&log](rt::Cpu& c) {
    const u32 at = c.regs.gpr[4];
    log.calls.push_back(fmt::format("char('{}', sp+{} {:08X}, {}, {})", char(c.regs.gpr[3]), at - kDrawSp,
                                    rt::read32(c, at), fs(c.regs.fpr[1].ps0), fs(c.regs.fpr[2].ps0)));
  });
}

// A 3 x 2 window at (8, 30), cells 7.5 x 12.5, three characters in colour
// slots 1, 3 and 0, the cursor at (1, 1).
u32 sample(TextBench& b, u8 flags, u8 byte39) {
  const u32 w = b.window(0, {.columns = 3, .rows = 2, .cursor_x = 1, .cursor_y = 1, .flags = flags, .byte39 = byte39,
                             .x = 8, .y = 30});
  rt::write32(b.cpu(), w + 8, std::bit_cast<u32>(7.5f));
  rt::write32(b.cpu(), w + 12, std::bit_cast<u32>(12.5f));
  // This byte is the first argument of the font set-up, seen as the 3 in "font(3, ...)".
  rt::write8(b.cpu(), w + 37, 3);
  // Character and attribute pairs, row after row. The second cell has a colour but no character
  // and must be skipped, though the pen still moves past it. The low six bits in 0x55 and 0x3F
  // must not affect the colour, so 'd' uses slot 0.
  const u8 cells[] = {'a', 0x40 | 0x15, 0, 0xC0, 'c', 0xC0, 'd', 0x3F, 0, 0, 0, 0};
  for (u32 i = 0; i < sizeof cells; ++i) rt::write8(b.cpu(), kBuffer + i, cells[i]);
  return w;
}

// The grid measures 22.5 x 25. The outer box starts 8 before the window position and is 8 larger
// than the grid, 30.5 x 33; the inner one does the same with 4, giving 26.5 x 29. Both use the
// background colour, from separate copies in the frame.
TEST(DevTextRender, DrawCallsFontBoxesCharactersAndCursorInOrder) {
  const std::string font = "font(3, 7.5, 12.5)";
  const std::string outer = "rect@0(sp+24 10111213, 0, 22, 30.5, 33)";
  const std::string inner = "rect@1(sp+20 10111213, 4, 26, 26.5, 29)";
  // The pen advances 8 -> 15 -> 22 and 30 -> 42: whole pixels.
  const std::string a = "char('a', sp+16 18191A1B, 8, 30)";
  // The fraction is dropped after every step, not once at the end: 8 + 7.5 gives 15 and 15 + 7.5
  // gives 22, whereas 8 + 2 * 7.5 would be 23.
  const std::string c = "char('c', sp+16 20212223, 22, 30)";
  const std::string d = "char('d', sp+16 14151617, 8, 42)";
  // The cursor keeps its fractions: x is 8 + 7.5, and y is 30 + 12.5 - 4. Its size is one cell.
  const std::string cursor = "rect@2(sp+12 FFFFFFC0, 15.5, 38.5, 7.5, 12.5)";
  struct Case {
    const char* what;
    u8 flags;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"everything", 0x10, {font, outer, inner, a, c, d, cursor}},
      {"no cursor", 0x00, {font, outer, inner, a, c, d}},
      {"background hidden", 0x50, {font, a, c, d, cursor}},
      {"text hidden", 0x90, {font, outer, inner, cursor}},
      {"both hidden, no wrap flag has no say", 0xE0, {font}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TextBench b;
    DrawLog log;
    watch_drawing(b, log);
    // Counter 8 (slot 2): this draw makes it 9, the first one shown.
    const u32 w = sample(b, k.flags, 8 << 2 | 2);
    b.run(kDraw, {w});
    EXPECT_EQ(log.calls, k.calls);
    // The blink counter sits above the two slot bits and advances only while the cursor flag is
    // set, so a hidden cursor keeps its phase.
    EXPECT_EQ(rt::read8(b.cpu(), w + 39), (k.flags & 0x10) ? (9 << 2 | 2) : (8 << 2 | 2));
  }
}

TEST(DevTextRender, AnEmptyGridDrawsOnlyItsBoxesAndCursor) {
  for (const auto& [columns, rows] : {std::pair<u8, u8>{0, 2}, {3, 0}, {0, 0}}) {
    SCOPED_TRACE(fmt::format("{} x {}", columns, rows));
    TextBench b;
    DrawLog log;
    watch_drawing(b, log);
    // Counter 12 becomes 13 in this draw, inside the shown range of 9 to 16, so the cursor is
    // expected.
    const u32 w = sample(b, 0x10, 12 << 2);
    rt::write8(b.cpu(), w + 4, columns);
    rt::write8(b.cpu(), w + 5, rows);
    b.run(kDraw, {w});
    // Font set-up, two boxes and the cursor; with either dimension zero no cell is visited,
    // although the buffer still holds characters.
    ASSERT_EQ(log.calls.size(), 4u);
    EXPECT_EQ(log.calls[1], fmt::format("rect@0(sp+24 10111213, 0, 22, {}, {})", fs(7.5 * columns + 8), fs(12.5 * rows + 8)));
    EXPECT_EQ(log.calls[3].rfind("rect@2(", 0), 0u);
  }
}

// The counter is advanced before it is tested and runs from 0 to 16. Draws 1 to 8 are hidden, 9 to
// 16 shown, and draw 17 returns it to 0, so the next shown run begins at draw 26.
TEST(DevTextRender, TheCursorBlinksEightOfEverySeventeenDraws) {
  TextBench b;
  DrawLog log;
  watch_drawing(b, log);
  // Text and background are hidden, so anything logged after the font set-up is the cursor.
  const u32 w = sample(b, 0xF0, 0 << 2 | 3);
  std::string shown;
  for (u32 n = 1; n <= 35; ++n) {
    log.calls.clear();
    b.run(kDraw, {w});
    shown += log.calls.size() > 1 ? '#' : '.';
    EXPECT_EQ(rt::read8(b.cpu(), w + 39) & 3, 3) << "the colour index stays";
  }
  EXPECT_EQ(shown, "........########.........########..");
}

TEST(DevTextRender, DrawAllOnlyInPassTwoWalksTheListItReadFirst) {
  // 0x102 shows that the whole word is compared, not just its low byte.
  for (const u32 pass : {0u, 1u, 3u, 0x102u}) {
    SCOPED_TRACE(pass);
    TextBench b;
    b.f.stub(kFogSet);
    b.f.stub(kSetupCObj);
    b.f.stub(kDraw);
    // The list is not empty, so the absence of calls is due to the pass alone.
    rt::write32(b.cpu(), kDrawList, record(3));
    b.run(kDrawAll, {0x80B00000, pass});
    EXPECT_TRUE(b.f.calls().empty());
  }
  TextBench b;
  rt::Cpu& c = b.cpu();
  const u32 w0 = b.window(0, {}), w1 = b.window(1, {}), w2 = b.window(2, {}), w5 = b.window(5, {});
  // The word at w + 48 links to the next window, making the list 0, 1, 2. Window 5 is outside it
  // and can be reached only through the changes made by the stubs.
  rt::write32(c, w0 + 48, w1);
  rt::write32(c, w1 + 48, w2);
  rt::write32(c, kDrawList, w0);
  b.f.stub(kFogSet);
  // The camera set-up changes the head; the head read before it holds.
  b.f.stub(kSetupCObj, [&](rt::Cpu& cc) { rt::write32(cc, kDrawList, w5); });
  // Drawing the second window relinks it; its new next is followed.
  b.f.stub(kDraw, [&](rt::Cpu& cc) {
    if (cc.regs.gpr[3] == w1) rt::write32(cc, w1 + 48, w5);
  });
  b.run(kDrawAll, {0x80B00000, 2});
  std::vector<std::string> calls;
  for (const auto& call : b.f.calls()) {
    // Return address turned into a call number starting at 0; all draws share number 2 because
    // they come from one loop.
    const u32 at = (call.lr - kDrawAll) / 4 - 1;
    if (call.target == kFogSet) calls.push_back(fmt::format("fog({})@{}", call.arg(3), at));
    if (call.target == kSetupCObj) calls.push_back(fmt::format("camera@{}", at));
    if (call.target == kDraw) calls.push_back(fmt::format("draw({})@{}", (call.arg(3) - kPool) / kRecordSize, at));
  }
  // Window 2 is missing because the link of window 1 is read after that window is drawn, when it
  // already leads to 5.
  EXPECT_EQ(calls, (std::vector<std::string>{"fog(0)@0", "camera@1", "draw(0)@2", "draw(1)@2", "draw(5)@2"}));
}

TEST(DevTextRender, SetupCObjMakesTheCameraOnceAndAlwaysMakesItCurrent) {
  constexpr u32 sp = kStack - 88, locals = sp + 8;
  // Two stand-alone addresses: the first is what the allocator returns, the second replaces it
  // midway to reveal which calls read the camera word again.
  constexpr u32 kCamera = 0x80B20000, kOther = 0x80B30000;
  TextBench b;
  rt::Cpu& c = b.cpu();
  std::vector<std::string> calls;
  // Builds a recorder for one callee. The first argument is always logged, fp says how many
  // floating-point arguments follow, and the name decides whether the second argument is logged as
  // a number or as an offset into the locals.
  auto note = [&](const char* name, u32 fp) {
    return [&calls, name, fp](rt::Cpu& cc) {
      std::string s = fmt::format("{}({:08X}", name, cc.regs.gpr[3]);
      if (std::string(name) == "projection") s += fmt::format(", {}", cc.regs.gpr[4]);
      if (std::string(name) == "viewport" || std::string(name) == "scissor" || std::string(name) == "eye" ||
          std::string(name) == "interest")
        s += fmt::format(", locals+{}", cc.regs.gpr[4] - locals);
      for (u32 n = 1; n <= fp; ++n) s += ", " + fs(cc.regs.fpr[n].ps0);
      calls.push_back(s + ")");
    };
  };
  b.f.stub(kCObjAlloc, [&](rt::Cpu& cc) {
    calls.push_back("alloc");
    cc.regs.gpr[3] = kCamera;
  });
  b.f.stub(kSetProjection, note("projection", 0));
  // The camera word is read again before each call.
  b.f.stub(kSetViewport, [&](rt::Cpu& cc) {
    note("viewport", 0)(cc);
    rt::write32(cc, kCObj, kOther);
  });
  b.f.stub(kSetScissor, note("scissor", 0));
  b.f.stub(kSetEye, note("eye", 0));
  b.f.stub(kSetInterest, note("interest", 0));
  b.f.stub(kSetRoll, note("roll", 1));
  b.f.stub(kSetNear, note("near", 1));
  b.f.stub(kSetFar, note("far", 1));
  b.f.stub(kSetOrtho, note("ortho", 4));
  b.f.stub(kSetCurrent, note("current", 0));
  // Zero means that no camera has been made yet, which is what leads to the allocation.
  rt::write32(c, kCObj, 0);
  // Fills the frame first, so the values checked after the run must have been written by the
  // function.
  for (u32 i = 0; i < 80; ++i) rt::write8(c, sp + i, 0xA5);
  b.run(kSetupCObj, {});
  const std::string cam = fmt::format("{:08X}", kCamera), other = fmt::format("{:08X}", kOther);
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "alloc", "projection(" + cam + ", 3)", "viewport(" + cam + ", locals+32)",
                       "scissor(" + other + ", locals+24)", "eye(" + other + ", locals+12)",
                       "interest(" + other + ", locals+0)", "roll(" + other + ", 0)", "near(" + other + ", 0)",
                       "far(" + other + ", 2)", "ortho(" + other + ", -20, 500, -20, 660)", "current(" + other + ")"}));
  const u32 one = std::bit_cast<u32>(1.0f);
  // In order of offset: the interest point (0, 0, 0), the eye (0, 0, 1), then scissor and
  // viewport, each four halfwords 0, 640, 0, 480. The orthographic bounds above go 20 beyond that
  // area on every side.
  const u32 expected[] = {0, 0, 0, 0, 0, one, 0x00000280, 0x000001E0, 0x00000280, 0x000001E0};
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(rt::read32(c, locals + 4 * i), expected[i]) << i;
  // Made: the next pass only makes it current.
  calls.clear();
  // The camera word is now nonzero, so allocation and set-up are skipped.
  b.run(kSetupCObj, {});
  EXPECT_EQ(calls, std::vector<std::string>{"current(" + other + ")"});
}

}  // namespace dev_text_render
}  // namespace
}  // namespace korv::game::dev_text_bench

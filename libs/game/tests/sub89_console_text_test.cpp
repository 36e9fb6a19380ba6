// The crash console's state record and text output: filling the record from
// the video state, strings at the pen, report-log lines from the bottom up,
// and clearing the frame buffer from the backdrop or with blanks.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub89_console.h"

namespace korv::game::sub89 {
namespace {

using namespace dc;
using Calls = std::vector<std::vector<u32>>;
constexpr u32 kText = 0x807A0000;
// A glyph takes 56 bytes in the atlas and is found by character code, so the space, 0x20, lies at
// offset 1792.
constexpr u32 G(u32 c) { return atlas + 56 * c; }

// ---- the state record ----------------------------------------------------------------

TEST(tul_80394314, FillsTheRecordFromTheVideoState) {
  struct Case {
    u16 w, h;
    u32 cols, rows, stride;
    std::vector<u32> buffers;  // what tul_803941E8 finds: two buffers and the backdrop
  };
  // Columns are (width - 40) / 11 and rows (height - 80) / 14, rounded down: 640 gives 54 and 480
  // gives 28. The stride is two bytes per pixel with the width rounded up to a multiple of 16, so
  // 30 becomes 32 pixels and 64 bytes. In that last case 30 - 40 wraps round and the column count
  // is huge, not negative.
  const Case cases[] = {
      {640, 480, 54, 28, 1280, {0x80900000, 0x80A00000, 0x80B00000}},
      {608, 480, 51, 28, 1216, {0x80900000, 0, 0}},
      {640, 448, 54, 26, 1280, {0x80900000, 0x80A00000, 0}},
      {640, 528, 54, 32, 1280, {0x80900000, 0x80A00000, 0}},
      {30, 70, (30u - 40u) / 11u, (70u - 80u) / 14u, 64, {0x80900000, 0, 0}},  // unsigned arithmetic
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} x {}", c.w, c.h));
    Console k;
    // Old contents must not show through, so the record starts full of 0xEE and the zeros expected
    // later have to be written.
    k.l.fill(S, 216, 0xEE);
    k.l.w16(vi_data + 4, c.w);
    k.l.w16(vi_data + 8, c.h);
    k.l.stub(eng::tul_803941E8, [&k, &c](rt::Cpu& cpu) {
      EXPECT_EQ(k.s32(penX), 0u) << "the record is cleared first";
      rt::write32(cpu, cpu.regs.gpr[3], c.buffers[0]);
      rt::write32(cpu, cpu.regs.gpr[3] + 4, c.buffers[1]);
      rt::write32(cpu, cpu.regs.gpr[4], c.buffers[2]);
      // This answer matches no expected buffer count. The count follows from the second pointer
      // instead: 2 if it is set, 1 if it is zero.
      cpu.regs.gpr[3] = 7;
    });
    k.l.call(tul_80394314);
    EXPECT_EQ(k.l.calls_to(os::memset, 3), (Calls{{S, 0, 216}}));
    EXPECT_EQ(k.l.calls_to(eng::tul_803941E8, 2), (Calls{{S + frameBuffers, S + backdrop}}));
    const u32 stride_v = c.stride, size = stride_v * c.h;
    EXPECT_EQ((std::vector<u32>{k.s32(flags), k.s32(penX), k.s32(penY), k.s32(cursorCol), k.s32(cursorRow),
                                k.s32(scrollRow), k.s32(scrollCol), k.s32(rows), k.s32(cols)}),
              (std::vector<u32>{0, 0, c.h, 0, 0, 0, 0, c.rows, c.cols}));
    EXPECT_EQ((std::vector<u32>{k.s32(frameBuffers), k.s32(frameBuffers + 4), k.s32(backdrop), k.s32(renderMode),
                                k.s32(curBuffer), k.s32(bufferCount), k.s32(width), k.s32(height), k.s32(stride),
                                k.s32(frameSize), k.s32(fontAtlas), k.s32(pixelTable), k.s32(resetLatch),
                                k.s32(topPage), k.s32(crashContext)}),
              (std::vector<u32>{c.buffers[0], c.buffers[1], c.buffers[2], vi_data, 0, c.buffers[1] ? 2u : 1u, c.w, c.h,
                                stride_v, size, atlas, 0, 0, 0, 0}));
  }
}

// ---- strings at the pen ---------------------------------------------------------------

TEST(tul_80394434, DrawsEachCharacterAndALineFeedOnTheNextLine) {
  Console k;
  k.state();
  k.set(penX, 100);
  k.set(penY, 200);
  k.set(curBuffer, 1);
  k.set(pixelTable, 0x8040AB00);
  // The line feed goes back to x 100, moves down 14 and is itself drawn there, which puts the next
  // character at 111. The 0x45 after the terminator must not appear.
  k.l.fixture().set_bytes(kText, {0x41, 0x42, 0x0A, 0x43, 0x0D, 0xC4, 0x00, 0x45});
  k.l.call(tul_80394434, {kText});
  const auto at = [](u32 c, i32 x, i32 y) { return Glyph{G(c), x, y, 0, 0x80A00000, 640, 480, 1280, 0x8040AB00}; };
  EXPECT_EQ(k.glyphs, (std::vector<Glyph>{at(0x41, 100, 200), at(0x42, 111, 200), at(0x0A, 100, 214),
                                          at(0x43, 111, 214), at(0x44, 122, 214)}))
      << "a carriage return is skipped; bit 7 of a character is dropped";
  // The pen is where drawing starts and is left alone, so a second string would begin at the same
  // place.
  EXPECT_EQ(k.s32(penX), 100u);
  EXPECT_EQ(k.s32(penY), 200u);
}

TEST(tul_80394434, DrawsNothingForCarriageReturns) {
  Console k;
  k.state();
  k.l.fixture().set_bytes(kText, {0x0D, 0x0D, 0x00});
  k.l.call(tul_80394434, {kText});
  EXPECT_TRUE(k.glyphs.empty());
}

TEST(tul_80394434, DrawsIntoTheFieldWhenAsked) {
  for (const u8 f : {0x80, 0xC0, 0xE0}) {
    SCOPED_TRACE(f);
    Console k;
    k.state();
    // The byte written is the top one of the big-endian flags word. Bit 0x80 selects drawing into
    // a field and 0x40 which one, numbered 1 or 2; 0x20 makes no difference, so 0xC0 and 0xE0 both
    // give 2.
    k.l.w8(S + flags, f);
    k.set(pixelTable, 0x8040AB20);
    k.l.text(kText, "a");
    k.l.call(tul_80394434, {kText});
    EXPECT_EQ(
        k.glyphs,
        (std::vector<Glyph>{{G('a'), 0, 480, 1u + ((f & 0x40) ? 1u : 0u), 0x80900000, 640, 480, 1280, 0x8040AB20}}));
  }
}

// ---- report-log lines -------------------------------------------------------------------

void log_lines(Console& k, u32 skip, u32 first, u32 per_line, u32 count, u32 x, u32 y) {
  // The first eight arguments travel in r3 to r10. The PowerPC convention passes the other four,
  // height, stride, atlas and pixel table, on the stack from offset 8.
  k.l.w32(testing::kStackTop + 8, 480);
  k.l.w32(testing::kStackTop + 12, 1280);
  k.l.w32(testing::kStackTop + 16, 0x80444000);
  k.l.w32(testing::kStackTop + 20, 0x8040AB00);
  k.l.call(tul_80394544, {skip, first, per_line, count, x, y, 0x80900000, 640});
}

TEST(tul_80394544, DrawsTheNewestSelectedLineAtTheBottom) {
  Console k;
  k.state();
  k.log = {"newest", "ab", "oldest line"};
  // Skip 1 and a limit of 4 turn "newest" into "ewes", "ab" into "b" and "oldest line" into
  // "ldes". The first line sits 14 above y 440, at 426, and the older ones follow upwards at 412
  // and 398.
  log_lines(k, 1, 0, 4, 3, 20, 440);
  EXPECT_EQ(k.l.calls_to(eng::tul_80393E68, 2), (Calls{{1, 0}, {1, 1}, {1, 2}}));
  std::string text;
  std::vector<std::pair<i32, i32>> at;
  for (const Glyph& g : k.glyphs) {
    // Dividing the glyph's offset in the atlas by 56 gives back its character code.
    text.push_back(char((g.glyph - 0x80444000) / 56));
    at.emplace_back(g.x, g.y);
    EXPECT_EQ((std::vector<u32>{g.field, g.fb, g.width, g.height, g.stride, g.table}),
              (std::vector<u32>{0, 0x80900000, 640, 480, 1280, 0x8040AB00}));
  }
  EXPECT_EQ(text, "ewesbldes") << "skip 1, at most 4 characters, a short line ends at its end";
  EXPECT_EQ(at,
            (std::vector<std::pair<i32, i32>>{
                {20, 426}, {31, 426}, {42, 426}, {53, 426}, {20, 412}, {20, 398}, {31, 398}, {42, 398}, {53, 398}}));
}

TEST(tul_80394544, WithNoCharactersPerLineOnlySelectsTheLines) {
  Console k;
  k.state();
  k.log = {"x", "y"};
  log_lines(k, 0, 5, 0, 2, 20, 100);
  // Line selection starts at the given first line, so two lines from 5 select 5 and 6 even though
  // no character is fetched.
  EXPECT_EQ(k.l.calls_to(eng::tul_80393E68, 2), (Calls{{0, 5}, {0, 6}}));
  EXPECT_EQ(k.l.count(eng::tul_80394068), 0u);
  EXPECT_TRUE(k.glyphs.empty());
}

TEST(tul_80394544, UsesTheFieldFormWithTheRecordsFlags) {
  Console k;
  k.state();
  k.l.w8(S + flags, 0xC0);
  k.log = {"q"};
  log_lines(k, 0, 0, 3, 1, 20, 100);
  ASSERT_EQ(k.glyphs.size(), 1u);
  EXPECT_EQ(k.glyphs[0], (Glyph{0x80444000 + 56 * 'q', 20, 86, 2, 0x80900000, 640, 480, 1280, 0x8040AB00}));
}

// ---- clearing ---------------------------------------------------------------------------

TEST(tul_80394668, CopiesTheBackdropIntoTheCurrentBuffer) {
  Console k;
  k.state(40, 10);
  // A frame of 32 bytes keeps the list of stores short enough to count.
  k.set(frameSize, 0x20);
  k.set(curBuffer, 1);
  k.set(backdrop, 0x80B00000);
  k.set(pixelTable, 0x8040AB20);
  k.set(penX, 7);
  // Source and target are both prepared four bytes beyond frameSize, so a copy that runs too far
  // would replace the 0xEE at offset 0x20 with 0x21.
  for (u32 i = 0; i < 0x24; ++i) k.l.w8(0x80B00000 + i, u8(i + 1));
  k.l.fill(0x80A00000, 0x24, 0xEE);
  const std::vector<std::string> stores = sub8::off_stack(k.l.stores(tul_80394668));
  EXPECT_EQ(k.l.bytes(0x80A00000, 4), (std::vector<u8>{1, 2, 3, 4}));
  EXPECT_EQ(k.l.r8(0x80A0001F), 0x20);
  EXPECT_EQ(k.l.r8(0x80A00020), 0xEE) << "exactly frameSize bytes";
  EXPECT_EQ(stores.size(), 0x20u) << "byte by byte";
  EXPECT_EQ(stores[0], "80A00000: 01");
  EXPECT_EQ(stores[1], "80A00001: 02");
  // A backdrop makes this a plain memory copy: no glyph is drawn, and pen and pixel table keep
  // their values.
  EXPECT_TRUE(k.glyphs.empty());
  EXPECT_EQ(k.s32(pixelTable), 0x8040AB20u);
  EXPECT_EQ(k.s32(penX), 7u);
}

TEST(tul_80394668, WithoutABackdropDrawsBlanksOverTheTextArea) {
  Console k;
  k.state();
  // The row loop includes its upper limit: rows = 2 clears three lines, at y 426, 412 and 398,
  // which with three columns makes nine blanks.
  k.set(rows, 2);
  k.set(cols, 3);
  k.set(pixelTable, 0x8040AB20);
  k.l.call(tul_80394668);
  std::vector<std::pair<i32, i32>> cells;
  for (const Glyph& g : k.glyphs) {
    EXPECT_EQ(g.glyph, atlas + 1792);
    EXPECT_EQ(g.table, blank);
    cells.emplace_back(g.x, g.y);
  }
  EXPECT_EQ(cells,
            (std::vector<std::pair<i32, i32>>{
                {20, 426}, {31, 426}, {42, 426}, {20, 412}, {31, 412}, {42, 412}, {20, 398}, {31, 398}, {42, 398}}))
      << "rows 0 to rows, columns 0 to cols - 1";
  // The blank table is in place only while clearing and the caller's table comes back afterwards.
  // The pen is not restored and stays on the last cell.
  EXPECT_EQ(k.s32(pixelTable), 0x8040AB20u);
  EXPECT_EQ(k.s32(penX), 42u);
  EXPECT_EQ(k.s32(penY), 398u);
}

TEST(tul_80394668, WithoutColumnsDrawsNothingAndLeavesThePen) {
  // 0xFFFFFFFF must count as -1 and draw nothing, which takes a signed comparison; read as
  // unsigned it would be a column count in the billions.
  for (const u32 c : {0u, 0xFFFFFFFFu}) {
    Console k;
    k.state();
    k.set(cols, c);
    k.set(penX, 5);
    k.l.call(tul_80394668);
    EXPECT_TRUE(k.glyphs.empty());
    EXPECT_EQ(k.s32(penX), 5u);
  }
}

}  // namespace
}  // namespace korv::game::sub89

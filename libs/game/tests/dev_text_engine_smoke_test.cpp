// The text windows' engine side: decimal text, the pool and draw list kept
// in id order, and what one draw hands the drawing calls.
#include <gtest/gtest.h>

#include <string>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::dev_text_engine_smoke {
namespace {

constexpr u32 kNumToStr = 0x80301E78;
constexpr u32 kInitPool = 0x80301FBC;
constexpr u32 kRemove = 0x803020FC;
constexpr u32 kDraw = 0x803022BC;
constexpr u32 kAddToList = 0x803027A0;
constexpr u32 kLineWidth = 0x80391A04;
constexpr u32 kDrawRectangle = 0x80391580;
constexpr u32 kDrawASCII = 0x80391664;
constexpr u32 kPool = 0x804A1FD8;
constexpr u32 kDrawList = 0x804D6E18;
constexpr u32 kPoolHead = 0x804D6E38;
constexpr u32 kText = 0x80600000;
constexpr u32 kCells = 0x80600100;

class DevTextEngineSmoke : public ::testing::Test {
 protected:
  DevTextEngineSmoke() {
    f.register_unit("vantor/if/textdraw");
    for (u32 callee : {kLineWidth, kDrawRectangle, kDrawASCII}) f.stub(callee);
    // The planted calls follow the order of drawing: the text call stands between the second and
    // third rectangles.
    engine_smoke::plant_bl_calls(f, kDraw, {kLineWidth, kDrawRectangle, kDrawRectangle, kDrawASCII, kDrawRectangle});
  }
  std::string text(u32 addr) {
    std::string s;
    // The length so far doubles as the read offset. Text without a zero byte would keep the loop
    // running.
    for (u8 c; (c = rt::read8(f.cpu(), addr + u32(s.size()))) != 0;) s += char(c);
    return s;
  }
  testing::PortFixture f;
};

TEST_F(DevTextEngineSmoke, NumbersBecomeDecimalText) {
  struct Case {
    i32 value;
    const char* expected;
  };
  for (const Case c : {Case{0, "0"}, Case{7, "7"}, Case{-45, "-45"}, Case{1234567, "1234567"}, Case{10, "10"}}) {
    f.cpu().regs.gpr[3] = u32(c.value);
    f.cpu().regs.gpr[4] = kText;
    f.call(kNumToStr);
    EXPECT_EQ(text(kText), c.expected) << c.value;
  }
}

TEST_F(DevTextEngineSmoke, DrawListKeepsIdOrderAndRemoveReturnsToThePool) {
  f.call(kInitPool);
  EXPECT_EQ(rt::read32(f.cpu(), kPoolHead), kPool);
  // Record 31 is the last of the 32, so its link at offset 48 ends the free list.
  EXPECT_EQ(rt::read32(f.cpu(), kPool + 31 * 52 + 48), 0u);
  const u32 a = kPool, b = kPool + 52, c = kPool + 104;
  for (const auto& [w, id] : {std::pair{a, 5}, std::pair{b, 0x85}, std::pair{c, 5}}) {
    f.set_u8(w + 36, u8(id));
    // Drops the free-list link that the pool set-up left here. The records are used in place
    // without being taken from the pool, so the pool head still names a until the removal.
    f.set_u32(w + 48, 0);
    f.cpu().regs.gpr[3] = kDrawList;
    f.cpu().regs.gpr[4] = w;
    f.call(kAddToList);
  }
  // 0x85 is negative as a signed id: first; the second 5 goes behind the first.
  EXPECT_EQ(rt::read32(f.cpu(), kDrawList), b);
  EXPECT_EQ(rt::read32(f.cpu(), b + 48), a);
  EXPECT_EQ(rt::read32(f.cpu(), a + 48), c);
  // Remove takes the address of a variable holding the window, not the window itself. Since b is
  // first in its list, that variable receives b's successor, a.
  f.set_u32(kText, b);
  f.cpu().regs.gpr[3] = kText;
  f.call(kRemove);
  EXPECT_EQ(rt::read32(f.cpu(), kText), a);
  EXPECT_EQ(rt::read32(f.cpu(), kPoolHead), b);
}

TEST_F(DevTextEngineSmoke, DrawHandsTheCellsAndTheCursorToTheDrawingCalls) {
  const u32 w = kPool;
  f.set_u16(w + 0, 20);
  f.set_u16(w + 2, 30);
  f.set_u8(w + 4, 2);
  f.set_u8(w + 5, 1);
  f.set_u8(w + 6, 1);
  f.set_u8(w + 7, 0);
  f.set_f32(w + 8, 10.5f);
  f.set_f32(w + 12, 16.0f);
  f.set_u32(w + 16, 0x00FFFF80);
  // Offset 24 is the second text colour, 20 + 4 * 1. The attribute 0x40 of the 'Q' below has 1 in
  // its top two bits and selects it.
  f.set_u32(w + 24, 0xFF0000FF);
  f.set_u8(w + 37, 10);
  f.set_u8(w + 38, 0x10);
  f.set_u8(w + 39, 8 << 2);  // the next draw shows the cursor
  f.set_u32(w + 40, kCells);
  f.set_bytes(kCells, {0, 0, 'Q', 0x40});
  f.cpu().regs.gpr[3] = w;
  f.call(kDraw);
  EXPECT_EQ(f.calls_to(kLineWidth).at(0).arg(3), 10u);
  const auto boxes = f.calls_to(kDrawRectangle);
  ASSERT_EQ(boxes.size(), 3u);
  // The first box starts 8 left of x: 20 - 8 = 12. Its third float is 2 columns * 10.5 + 8 = 29,
  // so the box uses the untruncated cell width.
  EXPECT_EQ(boxes[0].farg(1), 12.0);
  EXPECT_EQ(boxes[0].farg(3), 29.0);
  EXPECT_EQ(boxes[1].farg(2), 26.0);
  const auto chars = f.calls_to(kDrawASCII);
  // The first cell holds character 0, which moves the pen on but draws nothing.
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].arg(3), u32('Q'));
  EXPECT_EQ(chars[0].farg(1), 30.0);  // the pen advanced by the truncated 10.5
  EXPECT_EQ(chars[0].farg(2), 30.0);
  // The cursor box is placed by the full cell width, 20 + 1 * 10.5 = 30.5, while the character in
  // the same column starts at 30. Its top is 30 - 4 = 26.
  EXPECT_EQ(boxes[2].farg(1), 30.5);
  EXPECT_EQ(boxes[2].farg(2), 26.0);
  // One draw moves the counter up by one, in steps of 4 because the two low bits belong to the
  // colour slot.
  EXPECT_EQ(rt::read8(f.cpu(), w + 39), 9 << 2);
}

}  // namespace
}  // namespace korv::game::dev_text_engine_smoke

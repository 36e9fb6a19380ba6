// The developer text windows: creation from the pool, refusal of a shown id,
// printing that wraps and scrolls, the no-wrap flag, the palette slot in the
// cells and the cursor clamp, with memzero and memcpy doing the real work.
#include <gtest/gtest.h>

#include <cstring>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::dev_text_windows_smoke {
namespace {

// Exercises the developer text windows from creation to printing on guest memory, with expected
// values written out by hand. The fixture stubs the callees, plants the bl instructions of the
// functions that make calls, and links two free records into the pool. A test normally gets a
// window from create(), prints through print() and reads cells and record bytes back with cell()
// and at(). Those two look at kBuffer and at pool record 0, so they fit a window only while it is
// the first one taken.
constexpr u32 kMemcpy = 0x800031F4;
constexpr u32 kMemzero = 0x8000C160;
constexpr u32 kOSReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kCreate = 0x80302834;
constexpr u32 kEraseFirstLine = 0x803029B4;
constexpr u32 kSetCursorX = 0x80302A88;
constexpr u32 kStoreColorIndex = 0x80302B48;
constexpr u32 kPrint = 0x80302BE4;
constexpr u32 kDrawList = 0x804D6E18;
constexpr u32 kPoolHead = 0x804D6E38;
constexpr u32 kWindow = 0x804A1FD8;  // record 0 of the pool
constexpr u32 kSecond = kWindow + 52;
constexpr u32 kBuffer = 0x80600000;
constexpr u32 kText = 0x80600100;

class DevTextSmoke : public ::testing::Test {
 protected:
  DevTextSmoke() {
    f.register_unit("vantor/if/textlib");
    f.stub(kMemzero, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < cpu.regs.gpr[4]; ++i) rt::write8(cpu, cpu.regs.gpr[3] + i, 0);
    });
    f.stub(kMemcpy, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < cpu.regs.gpr[5]; ++i)
        rt::write8(cpu, cpu.regs.gpr[3] + i, rt::read8(cpu, cpu.regs.gpr[4] + i));
    });
    f.stub(kOSReport);
    f.stub(kAssert);
    engine_smoke::plant_bl_calls(f, kCreate, {kOSReport, kAssert, kMemzero});
    engine_smoke::plant_bl_calls(f, kEraseFirstLine, {kMemcpy, kMemzero});
    // Printing scrolls from two places, on a newline and on a full row, so the same callee needs
    // two sites.
    engine_smoke::plant_bl_calls(f, kPrint, {kEraseFirstLine, kEraseFirstLine});
    // The free list starts at record 0, whose link at 48 leads to record 1. The draw list is
    // empty, so no id counts as shown.
    f.set_u32(kPoolHead, kWindow);
    f.set_u32(kWindow + 48, kSecond);
    f.set_u32(kDrawList, 0);
  }

  u32 create(u32 id, u32 columns, u32 rows) {
    rt::Regs& r = f.cpu().regs;
    r.gpr[3] = 0x100 | id;  // only the low byte is the id
    r.gpr[4] = 0x12345;
    r.gpr[5] = 40;
    r.gpr[6] = columns;
    r.gpr[7] = rows;
    // kText lies 0x100 bytes after kBuffer, so a grid of more than 128 cells would run into the
    // text that print() writes.
    r.gpr[8] = kBuffer;
    f.call(kCreate);
    return r.gpr[3];
  }

  void print(u32 window, const char* text) {
    f.set_bytes(kText, std::vector<u8>(text, text + std::strlen(text) + 1));
    f.cpu().regs.gpr[3] = window;
    f.cpu().regs.gpr[4] = kText;
    f.call(kPrint);
  }

  // Byte 0 of a cell is its character; byte 1 carries the palette slot in its top two bits.
  u8 cell(u32 index, u32 byte = 0) { return rt::read8(f.cpu(), kBuffer + 2 * index + byte); }
  u8 at(u32 field) { return rt::read8(f.cpu(), kWindow + field); }

  testing::PortFixture f;
};

TEST_F(DevTextSmoke, CreationTakesThePoolHeadAndClearsTheCells) {
  f.set_u32(0x804DDC88, 0x00FFFFC0);
  f.set_u32(0x804DDC90, 0xFF0000A0);
  // 3 by 2 cells of two bytes make 12, the length that memzero must get. The filler makes the
  // clearing visible.
  f.set_bytes(kBuffer, std::vector<u8>(12, 0x77));
  ASSERT_EQ(create(5, 3, 2), kWindow);
  EXPECT_EQ(rt::read32(f.cpu(), kPoolHead), kSecond);
  EXPECT_EQ(rt::read16(f.cpu(), kWindow), 0x2345);
  EXPECT_EQ(at(4), 3);
  EXPECT_EQ(at(5), 2);
  // 10.0 as a single.
  EXPECT_EQ(rt::read32(f.cpu(), kWindow + 8), 0x41200000u);
  EXPECT_EQ(rt::read32(f.cpu(), kWindow + 16), 0x00FFFFC0u);
  EXPECT_EQ(rt::read32(f.cpu(), kWindow + 24), 0xFF0000A0u);
  EXPECT_EQ(at(36), 5);
  EXPECT_EQ(at(38), 0x10);
  EXPECT_EQ(rt::read32(f.cpu(), kWindow + 48), 0u);
  const auto zero = f.calls_to(kMemzero);
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0].arg(3), kBuffer);
  EXPECT_EQ(zero[0].arg(4), 12u);
  EXPECT_EQ(cell(5), 0);
}

TEST_F(DevTextSmoke, AShownIdOrAnEmptyPoolGivesNoWindow) {
  f.set_u8(0x80610000 + 36, 7);
  f.set_u32(0x80610000 + 48, 0);
  f.set_u32(kDrawList, 0x80610000);
  // Id 7 is on the draw list, so creation gives up before it touches the pool or calls anything.
  EXPECT_EQ(create(7, 3, 2), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kPoolHead), kWindow);
  EXPECT_TRUE(f.calls().empty());

  // Id 8 is not shown, so this time creation gets as far as the empty pool. The assertion stub
  // returns, which lets the function hand back 0.
  f.set_u32(kPoolHead, 0);
  EXPECT_EQ(create(8, 3, 2), 0u);
  ASSERT_EQ(f.calls_to(kOSReport).size(), 1u);
  EXPECT_EQ(f.calls_to(kOSReport)[0].arg(3), 0x803FDC80u);
  ASSERT_EQ(f.calls_to(kAssert).size(), 1u);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(4), 309u);
}

TEST_F(DevTextSmoke, PrintingBreaksWrapsAndScrolls) {
  const u32 w = create(1, 3, 2);
  print(w, "ab\n");
  EXPECT_EQ(cell(0), 'a');
  EXPECT_EQ(cell(1), 'b');
  EXPECT_EQ(at(6), 0);
  EXPECT_EQ(at(7), 1);
  print(w, "cde");  // the third character ends the last row: scroll
  // The last row has moved up to cells 0 to 2 and its old cells are cleared; the cursor is back at
  // the start of the last row.
  EXPECT_EQ(cell(0), 'c');
  EXPECT_EQ(cell(2), 'e');
  EXPECT_EQ(cell(3), 0);
  EXPECT_EQ(at(6), 0);
  EXPECT_EQ(at(7), 1);
}

TEST_F(DevTextSmoke, NoWrapOverwritesTheLastCellAndKeepsTheSlotBits) {
  const u32 w = create(1, 3, 2);
  // Adds the no-wrap flag 0x20 to the 0x10 that creation stores.
  f.set_u8(kWindow + 38, 0x30);
  f.cpu().regs.gpr[3] = w;
  f.cpu().regs.gpr[4] = 6;  // low two bits: slot 2
  f.call(kStoreColorIndex);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  f.set_u8(kBuffer + 1, 0x15);
  print(w, "wxyz");
  EXPECT_EQ(cell(0), 'w');
  // Slot 2 in the top two bits is 0x80, and the lower six bits of the old 0x15 stay, which gives
  // 0x95.
  EXPECT_EQ(cell(0, 1), 0x95);
  EXPECT_EQ(cell(2), 'z');
  // Both y and z went to column 2, and the cursor stayed there.
  EXPECT_EQ(at(6), 2);
  EXPECT_EQ(at(7), 0);
}

TEST_F(DevTextSmoke, ColourSettersReturnTheFormerColour) {
  f.set_u32(kWindow + 16, 0x11223344);
  f.set_u32(kWindow + 28, 0x55667788);
  f.set_u8(kWindow + 39, 0xA6);  // timer bits set, slot 2
  // The setters take the address of the new colour in r4, not its value, so the colour is put in
  // memory first.
  f.set_u32(kText, 0xCAFEF00D);
  struct Case {
    u32 fn, field, former;
  };
  for (const Case c : {Case{0x80302B90, 16, 0x11223344}, Case{0x80302B64, 28, 0x55667788}}) {
    f.cpu().regs.gpr[3] = kWindow;
    f.cpu().regs.gpr[4] = kText;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(c.fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.former);
    EXPECT_EQ(rt::read32(f.cpu(), kWindow + c.field), 0xCAFEF00Du);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
}

TEST_F(DevTextSmoke, CursorColumnIsClamped) {
  struct Case {
    u8 columns;
    u32 value;
    u8 expected;
  };
  // With 4 columns the result stays within 0 to 3. With 0 columns the last column is -1, and this
  // upper limit wins over the lower one, so the byte stored is 255.
  for (const Case c : {Case{4, u32(-5), 0}, Case{4, 2, 2}, Case{4, 4, 3}, Case{4, 99, 3}, Case{0, 0, 255}}) {
    f.set_u8(kWindow + 4, c.columns);
    f.cpu().regs.gpr[3] = kWindow;
    f.cpu().regs.gpr[4] = c.value;
    f.call(kSetCursorX);
    EXPECT_EQ(at(6), c.expected) << int(c.columns) << " " << i32(c.value);
  }
}

}  // namespace
}  // namespace korv::game::dev_text_windows_smoke

/*
 * Gives the text window tests a port fixture, the guest addresses they call or stub, and helpers
 * that work on raw guest memory. The constructor registers both units, supplies working clear and
 * copy routines, and writes call instructions at the start of the functions under test so that
 * return addresses can be checked. A test then builds records with window() or through the guest's
 * own pool functions, calls a function through run(), and reads cells back with row() and attr().
 * Helpers share the fixture's registers and memory, so the effects of one call remain for the
 * next. Offsets into a record are written as plain numbers and must match the record layout.
 */
#pragma once
// The developer text windows on the port fixture: both window units
// registered, the clearing and copying helpers as stand-ins that do their
// work, windows built by hand in the pool, and their cells read back.
#include <initializer_list>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::dev_text_bench {

// Pool and lists.
inline constexpr u32 kPool = 0x804A1FD8, kRecordSize = 52;
inline constexpr u32 kDrawList = 0x804D6E18, kGObj = 0x804D6E1C, kCObj = 0x804D6E20, kPoolHead = 0x804D6E38;
inline constexpr u32 kCurrentMenu = 0x804D6E44;
inline constexpr u32 kCyan = 0x804DDC88, kWhite = 0x804DDC8C;

// Window functions.
inline constexpr u32 kStrLen = 0x80301E44, kNumToStr = 0x80301E78, kGetGObj = 0x80301FB4, kInitPool = 0x80301FBC;
inline constexpr u32 kRemove = 0x803020FC, kSetupCObj = 0x80302164, kDraw = 0x803022BC, kDrawAll = 0x80302608;
inline constexpr u32 kCreateCObj = 0x8030265C, kSetup = 0x80302708, kAddToList = 0x803027A0, kShow = 0x80302810;
inline constexpr u32 kCreate = 0x80302834, kEraseFirstLine = 0x803029B4, kSetCursorXY = 0x80302A3C;
inline constexpr u32 kSetCursorX = 0x80302A88, kHideCursor = 0x80302AB0, kNoWrap = 0x80302AC0;
inline constexpr u32 kShowBackground = 0x80302AD0, kHideBackground = 0x80302AE0, kShowText = 0x80302AF0;
inline constexpr u32 kHideText = 0x80302B00, kSetScale = 0x80302B10, kSetXY = 0x80302B1C;
inline constexpr u32 kStoreColorIndex = 0x80302B48, kSetTextColor = 0x80302B64, kSetBGColor = 0x80302B90;
inline constexpr u32 kErase = 0x80302BB0, kPrint = 0x80302BE4, kPrintInt = 0x80302D0C, kPrintf = 0x80302D4C;
inline constexpr u32 kGetMenu = 0x80302DF0, kSetMenuCallback = 0x80302DF8;

// Callees.
inline constexpr u32 kMemcpy = 0x800031F4, kMemzero = 0x8000C160, kVsnprintf = 0x80323DC8;
inline constexpr u32 kOSReport = 0x803456A8, kAssert = 0x80388220;

// Engine callees.
inline constexpr u32 kGObjCreate = 0x803901F0, kSetupGXLink = 0x8039069C, kGXLinkMax = 0x8039075C;
inline constexpr u32 kLoadDesc = 0x8036A590, kGObjFree = 0x80390228, kAttach = 0x80390A70, kShl2i = 0x80322D30;
inline constexpr u32 kFogSet = 0x8037D970, kCObjAlloc = 0x8036A290, kSetProjection = 0x8036A144;
inline constexpr u32 kSetViewport = 0x8036A058, kSetScissor = 0x80369FF4, kSetEye = 0x803687F0;
inline constexpr u32 kSetInterest = 0x80368718, kSetRoll = 0x803699C0, kSetNear = 0x80369FA0, kSetFar = 0x80369FC8;
inline constexpr u32 kSetOrtho = 0x8036A194, kSetCurrent = 0x80368458;
inline constexpr u32 kFontSetup = 0x80391A04, kDrawRectangle = 0x80391580, kDrawASCII = 0x80391664;

// Test memory.
inline constexpr u32 kBuffer = 0x80A00000, kStrings = 0x80A40000;

// Records lie end to end, so record(1) is 0x804A1FD8 + 52 = 0x804A200C. The index is not checked;
// the pool set-up chains records 0 to 31.
inline constexpr u32 record(u32 k) { return kPool + kRecordSize * k; }

// Defaults describe a 3 by 2 grid with the cursor flag 0x10 set. Two windows built from the
// defaults share the cells at kBuffer, so a test that looks at the cells of both must give them
// separate buffers.
struct WindowSpec {
  u8 columns = 3, rows = 2;
  u8 cursor_x = 0, cursor_y = 0;
  u8 flags = 0x10, byte39 = 0;
  u8 id = 0;
  u32 buffer = kBuffer;
  i16 x = 20, y = 30;
};

// One callee and how many consecutive calls to it are laid down.
struct Sites {
  u32 callee, count;
};

// Guest code of a function's own calls, a run of `bl`s per callee in the
// order given, so that the return address of a call names its site.
inline void place_calls(testing::PortFixture& f, u32 fn, std::initializer_list<Sites> sites) {
  // The address runs on across callees, since each branch holds a distance from its own place. A
  // `bl` is 0x48000001 with the distance in bits 0x03FFFFFC, and going backwards simply wraps:
  // from kCreate 0x80302834 to kMemzero 0x8000C160 the distance is 0xFFD0992C, giving 0x4BD0992D.
  u32 pc = fn;
  for (const Sites& s : sites)
    for (u32 n = 0; n < s.count; ++n, pc += 4) f.set_u32(pc, 0x48000001 | ((s.callee - pc) & 0x03FFFFFC));
}

// The return address of the n-th (from 0) `bl` that place_calls put in fn.
inline constexpr u32 site(u32 fn, u32 n) { return fn + 4 * (n + 1); }

struct TextBench {
  testing::PortFixture f;
  // Where the next string from text() goes; it moves up only.
  u32 next_string = kStrings;

  TextBench() {
    f.register_unit("vantor/if/textdraw");
    f.register_unit("vantor/if/textlib");
    // Takes the address in r3 and the byte count in r4; a count of zero writes nothing.
    f.stub(kMemzero, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
    // Destination in r3, source in r4, byte count in r5. Bytes go from the lowest address up, so
    // moving overlapping data to a lower address keeps it intact.
    f.stub(kMemcpy, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, rt::read8(c, c.regs.gpr[4] + i));
    });
    place_calls(f, kCreate, {{kMemzero, 1}, {kOSReport, 1}, {kAssert, 1}});
    place_calls(f, kEraseFirstLine, {{kMemcpy, 1}, {kMemzero, 1}});
    place_calls(f, kErase, {{kMemzero, 1}});
    // Two separate sites for the same callee, so that a test can tell by the return address which
    // of them made the call.
    place_calls(f, kPrint, {{kEraseFirstLine, 2}});
    place_calls(f, kPrintInt, {{kNumToStr, 1}, {kPrint, 1}});
    place_calls(f, kPrintf, {{kVsnprintf, 1}, {kPrint, 1}});
    place_calls(f, kShow, {{kAddToList, 1}});
    place_calls(f, kSetup, {{kCreateCObj, 1}, {kInitPool, 1}, {kGObjCreate, 1}, {kSetupGXLink, 1}});
    place_calls(f, kCreateCObj,
                {{kGObjCreate, 1}, {kLoadDesc, 1}, {kGObjFree, 1}, {kAttach, 1}, {kGXLinkMax, 1}, {kShl2i, 1}});
    place_calls(f, kDrawAll, {{kFogSet, 1}, {kSetupCObj, 1}, {kDraw, 1}});
    place_calls(f, kSetupCObj,
                {{kCObjAlloc, 1}, {kSetProjection, 1}, {kSetViewport, 1}, {kSetScissor, 1}, {kSetEye, 1},
                 {kSetInterest, 1}, {kSetRoll, 1}, {kSetNear, 1}, {kSetFar, 1}, {kSetOrtho, 1}, {kSetCurrent, 1}});
    place_calls(f, kDraw, {{kFontSetup, 1}, {kDrawRectangle, 3}, {kDrawASCII, 1}});
  }
  rt::Cpu& cpu() { return f.cpu(); }

  // Sets r3, r4, ... and calls; answers r3.
  u32 run(u32 addr, std::initializer_list<u32> args, mem::WriteLog* log = nullptr) {
    // Registers beyond the listed arguments keep what an earlier call left in them, so a test must
    // pass each argument it depends on.
    u32 r = 3;
    for (u32 a : args) cpu().regs.gpr[r++] = a;
    mem::WriteLog l = f.call(addr);
    if (log) *log = std::move(l);
    return cpu().regs.gpr[3];
  }

  u32 text(const std::string& s) {
    const u32 at = next_string;
    for (std::size_t i = 0; i < s.size(); ++i) rt::write8(cpu(), at + u32(i), u8(s[i]));
    rt::write8(cpu(), at + u32(s.size()), 0);
    // Advances by at least the length plus 9, which leaves room for the terminator and a gap, and
    // keeps addresses on multiples of 8. Six characters move it by 22 rounded down to 16.
    next_string += u32(s.size() + 16) & ~7u;
    return at;
  }

  // A taken window at pool record k, its cells filled with `fill`.
  u32 window(u32 k, const WindowSpec& s, u8 fill = 0) {
    rt::Cpu& c = cpu();
    const u32 w = record(k);
    rt::write16(c, w + 0, u16(s.x));
    rt::write16(c, w + 2, u16(s.y));
    rt::write8(c, w + 4, s.columns);
    rt::write8(c, w + 5, s.rows);
    rt::write8(c, w + 6, s.cursor_x);
    rt::write8(c, w + 7, s.cursor_y);
    // The cell size as float bits: 10.0 wide here and 16.0 high in the next word.
    rt::write32(c, w + 8, 0x41200000);
    rt::write32(c, w + 12, 0x41800000);
    // The twenty colour bytes run from 0x10 to 0x23, all different, so a colour read from the
    // wrong offset shows.
    for (u32 i = 0; i < 20; ++i) rt::write8(c, w + 16 + i, u8(0x10 + i));
    rt::write8(c, w + 36, s.id);
    rt::write8(c, w + 37, 10);
    rt::write8(c, w + 38, s.flags);
    rt::write8(c, w + 39, s.byte39);
    rt::write32(c, w + 40, s.buffer);
    // Both links start at zero: the window is on no list until the test links it or hands it to
    // the list insertion.
    rt::write32(c, w + 44, 0);
    rt::write32(c, w + 48, 0);
    // A cell is two bytes, character then attribute, and both get `fill`. A 3 by 2 window
    // therefore fills 12 bytes.
    for (u32 i = 0; i < 2u * s.columns * s.rows; ++i) rt::write8(c, s.buffer + i, fill);
    return w;
  }

  // The characters of row r of window w, '.' for an empty cell.
  std::string row(u32 w, u32 r) {
    rt::Cpu& c = cpu();
    const u32 columns = rt::read8(c, w + 4);
    const u32 buffer = rt::read32(c, w + 40);
    std::string out;
    for (u32 col = 0; col < columns; ++col) {
      // Cells are stored row by row with the character in the first byte: column 1 of row 1 in a
      // three-column window is at offset 2 * (1 * 3 + 1) = 8.
      const u8 ch = rt::read8(c, buffer + 2 * (r * columns + col));
      out += ch ? char(ch) : '.';
    }
    return out;
  }
  // The cell's second byte, one past the character that row() reads.
  u8 attr(u32 w, u32 col, u32 r) {
    rt::Cpu& c = cpu();
    return rt::read8(c, rt::read32(c, w + 40) + 2 * (r * rt::read8(c, w + 4) + col) + 1);
  }
  u8 cursor_x(u32 w) { return rt::read8(cpu(), w + 6); }
  u8 cursor_y(u32 w) { return rt::read8(cpu(), w + 7); }
};

}  // namespace korv::game::dev_text_bench

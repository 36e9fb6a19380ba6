// The debug-menu engine runs and is registered: the stick's auto-repeat, the
// value editors on a few kinds, a first menu created with its window and
// opening events, a failed menu allocation, a chain destroyed from its
// middle, and one draw with its row colours, dimming and a real value.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::debug_menu_engine_smoke {
namespace {

constexpr u32 kSound = 0x80024030;
constexpr u32 kGetGObj = 0x80301FB4;
constexpr u32 kStrLen = 0x80301E44;
constexpr u32 kRemove = 0x803020FC;
constexpr u32 kShow = 0x80302810;
constexpr u32 kCreate = 0x80302834;
constexpr u32 kHideCursor = 0x80302AB0;
constexpr u32 kSetScale = 0x80302B10;
constexpr u32 kDeliver = 0x80302E00;
constexpr u32 kColumns = 0x80302EA4;
constexpr u32 kIncrease = 0x80303444;
constexpr u32 kDecrease = 0x80303720;
constexpr u32 kStick = 0x803039A4;
constexpr u32 kInit = 0x80303FD4;
constexpr u32 kFirstMenu = 0x80304168;
constexpr u32 kDestroy = 0x80304344;
constexpr u32 kCvtUnsigned = 0x803228C0;
constexpr u32 kObjAlloc = 0x8037ABC8;
constexpr u32 kObjFree = 0x8037AD20;
constexpr u32 kFree = 0x8037F1B0;
constexpr u32 kMemAlloc = 0x8037F1E4;
constexpr u32 kSetupProc = 0x8038FD54;
constexpr u32 kGObjCreate = 0x803901F0;
// These are guest memory cells: the menu list head and the current menu are words, while the
// repeat counter is read and written as one byte.
constexpr u32 kMenuList = 0x804D6E40;
constexpr u32 kCurrentMenu = 0x804D6E44;
constexpr u32 kRepeat = 0x804D6E4C;
constexpr u32 kDraw = 0x80302FFC;
constexpr u32 kSetCursorXY = 0x80302A3C;
constexpr u32 kStoreColorIndex = 0x80302B48;
constexpr u32 kSetTextColor = 0x80302B64;
constexpr u32 kSetBGColor = 0x80302B90;
constexpr u32 kPrint = 0x80302BE4;
constexpr u32 kPrintInt = 0x80302D0C;
constexpr u32 kPrintf = 0x80302D4C;
// PowerPC's branch-and-link through the link register. The tests plant it where a menu routine
// calls an entry's callback, since such a call has no fixed target to encode.
constexpr u32 kBlrl = 0x4E800021;

// Scratch records in guest memory. Entries take 32 bytes each, so the 0x400 bytes before the
// labels hold at most 32 of them.
constexpr u32 kTextObject = 0x80600000;
constexpr u32 kObject = 0x80600100;
constexpr u32 kMenu = 0x80600200;
constexpr u32 kWindow = 0x80600300;
constexpr u32 kEntries = 0x80600400;
constexpr u32 kLabels = 0x80600800;
constexpr u32 kValue = 0x80600900;
constexpr u32 kCallbackA = 0x80610000;
constexpr u32 kCallbackB = 0x80610100;

// gtest builds a new fixture for each test, so guest memory and recorded calls start fresh. Within
// a test they persist, which is why the looping tests reset what they check.
class DebugMenuEngineSmoke : public ::testing::Test {
 protected:
  DebugMenuEngineSmoke() {
    f.register_unit("vantor/if/textlib_1");
    // These callees need no result here. Stubbing them still records their calls, which the tests
    // count through calls_to.
    for (u32 callee : {kSound, kRemove, kShow, kHideCursor, kSetScale, kObjFree, kFree, kCallbackA, kCallbackB,
                       kSetCursorXY, kStoreColorIndex, kPrint, kPrintInt, kPrintf, kSetBGColor})
      f.stub(callee);
    // This stub has to give a real length, because the menu's column count and the value column's
    // position are worked out from it.
    f.stub(kStrLen, [](rt::Cpu& cpu) {
      u32 n = 0;
      while (rt::read8(cpu, cpu.regs.gpr[3] + n) != 0) ++n;
      cpu.regs.gpr[3] = n;
    });
    // Takes the double in f1 and returns a whole number in r3. Zero and negatives give 0, since
    // converting a negative double to an unsigned type is undefined in C++. The fraction is
    // dropped.
    f.stub(kCvtUnsigned, [](rt::Cpu& cpu) {
      const f64 v = cpu.regs.fpr[1].ps0;
      cpu.regs.gpr[3] = v <= 0 ? 0 : u32(v);
    });
    engine_smoke::plant_bl_calls(f, kIncrease, {kCvtUnsigned, kSound});
    engine_smoke::plant_bl_calls(f, kDecrease, {kCvtUnsigned, kSound});
    engine_smoke::plant_bl_calls(f, kFirstMenu, {kGetGObj, kGObjCreate, kObjAlloc, kInit, kSetupProc});
    engine_smoke::plant_bl_calls(f, kInit, {kColumns, kMemAlloc, kCreate, kShow, kHideCursor, kSetScale, kDeliver});
    // A callee is listed once per call site, so two length calls need two entries.
    engine_smoke::plant_bl_calls(f, kColumns, {kStrLen, kStrLen});
    engine_smoke::plant_bl_calls(f, kDestroy, {kFree, kRemove, kObjFree});
    // The three callback sites follow the three direct calls planted just above, which take
    // offsets 0, 4 and 8.
    for (u32 k = 0; k < 3; ++k) f.set_u32(kDestroy + 12 + 4 * k, kBlrl);
    f.set_u32(kDeliver, kBlrl);
    f.set_u32(kDeliver + 4, kBlrl);
  }
  // Writes the text with its closing zero, which the length stub needs to stop. Callers space
  // labels 16 bytes apart, leaving room for 15 characters.
  void label(u32 at, std::string_view s) {
    for (u32 i = 0; i < s.size(); ++i) f.set_u8(at + i, u8(s[i]));
    f.set_u8(at + u32(s.size()), 0);
  }
  // Fills one 32-byte entry: kind, callback, text, value pointer, then the three floats. Every
  // entry points at the same kValue, so a test can follow only one edited value at a time. Kind 9
  // closes a list.
  void entry(u32 i, u32 kind, u32 callback, u32 text, f32 min = 0, f32 max = 0, f32 step = 0) {
    const u32 e = kEntries + 32 * i;
    f.set_u32(e, kind);
    f.set_u32(e + 4, callback);
    f.set_u32(e + 8, text);
    f.set_u32(e + 16, kValue);
    f.set_f32(e + 20, min);
    f.set_f32(e + 24, max);
    f.set_f32(e + 28, step);
  }
  // Sets r3 only. A routine that takes more arguments needs r4 and up loaded before this is
  // called.
  u32 call(u32 fn, u32 r3) {
    f.cpu().regs.gpr[3] = r3;
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
};

TEST_F(DebugMenuEngineSmoke, HeldStickRepeatsEveryEighthFrameOrEveryFrameWithR) {
  for (const bool fast : {false, true}) {
    // With the counter at zero the first frame counts as a fresh push, so the hits start at frame
    // 1. A count left from the previous round would shift them.
    f.set_u8(kRepeat, 0);
    f.set_u8(0x804C20BF, fast ? 0x20 : 0x00);
    f.set_u8(0x804C20D4, 61);
    f.set_u8(0x804C20D5, 0);
    std::vector<u32> hits;
    // Twenty frames cover two full waits of eight: hits at 1, 9 and 17, with the next due at 25.
    for (u32 frame = 1; frame <= 20; ++frame)
      if (call(kStick, 0) == 0x80000000u) hits.push_back(frame);
    EXPECT_EQ(hits.size(), fast ? 20u : 3u);
    if (!fast) {
      EXPECT_EQ(hits, (std::vector<u32>{1, 9, 17}));
    }
    // A push of 60 is still inside the dead zone, while 61 was outside it. Returning there clears
    // the counter, so the next push registers at once.
    f.set_u8(0x804C20D4, u8(-60));
    EXPECT_EQ(call(kStick, 0), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kRepeat), 0u);
  }
}

TEST_F(DebugMenuEngineSmoke, EditorsKeepTheirBoundsAndWrap) {
  struct Case {
    u32 fn, kind;
    f32 min, max, step;
    u32 before, after, result;
  };
  // Raw bits of 0.75f and 1.0f, because values are stored and compared as words whatever their
  // kind.
  const u32 real_075 = 0x3F400000, real_1 = 0x3F800000;
  // Kind 2 stops before its maximum: with 3, 2 stays 2. Kind 3 may reach it, but refuses a step
  // past it instead of clamping: 8 + 2 gives 10, while 9 + 2 leaves 9. Kinds 5 and 6 wrap in the
  // top byte and halfword of the big-endian word: 250 + 10 gives 4, and 0 - 1 gives 0xFFFF. For
  // kind 4 the step of -3 converts to 0, so 7 stays 7 yet the edit is still reported.
  for (const Case c : {
           Case{kIncrease, 2, 0, 3, 0, 2, 2, 0},
           Case{kIncrease, 2, 0, 3, 0, 1, 2, 1},
           Case{kDecrease, 2, 0, 3, 0, 0, 0, 0},
           Case{kIncrease, 3, 0, 10, 2, 9, 9, 0},
           Case{kIncrease, 3, 0, 10, 2, 8, 10, 1},
           Case{kIncrease, 3, 0, 10, 0.5f, 1, 1, 1},
           Case{kIncrease, 5, 0, 0, 10, 250u << 24, 4u << 24, 1},
           Case{kDecrease, 6, 0, 0, 1, 0, 0xFFFF0000, 1},
           Case{kIncrease, 4, 0, 0, -3, 7, 7, 1},
           Case{kIncrease, 8, 0, 1, 0.25f, real_075, real_1, 1},
           Case{kIncrease, 8, 0, 1, 0.25f, real_1, real_1, 0},
           Case{kIncrease, 1, 0, 0, 1, 5, 5, 0},
       }) {
    entry(0, c.kind, 0, kLabels, c.min, c.max, c.step);
    f.set_u32(kMenu + 8, kEntries);
    f.set_u8(kMenu, 0);
    // The editor reports through this byte, so a 1 left by the previous case could hide a refused
    // edit.
    f.set_u8(kMenu + 1, 0);
    f.set_u32(kValue, c.before);
    f.clear_calls();
    EXPECT_EQ(call(c.fn, kMenu), c.result) << c.kind << " " << c.before;
    EXPECT_EQ(rt::read32(f.cpu(), kValue), c.after) << c.kind << " " << c.before;
    // An accepted edit shows in three places that must agree: the return value, this byte and a
    // single sound. A refused one leaves all three at zero.
    EXPECT_EQ(rt::read8(f.cpu(), kMenu + 1), c.result) << c.kind;
    EXPECT_EQ(f.calls_to(kSound).size(), c.result);
  }
}

TEST_F(DebugMenuEngineSmoke, FirstMenuGetsItsWindowCursorAndOpeningEvents) {
  f.set_u16(kTextObject, 14);
  f.set_u8(kTextObject + 2, 3);
  f.set_u8(kTextObject + 4, 7);
  f.stub(kGetGObj, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kTextObject; });
  f.stub(kGObjCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kObject; });
  f.stub(kObjAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kMenu; });
  f.stub(kMemAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80680000; });
  f.stub(kCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kWindow; });
  f.stub(kSetupProc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80690000; });
  label(kLabels, "Head");
  label(kLabels + 16, "Speed");
  label(kLabels + 32, "Go");
  entry(0, 0, 0, kLabels);
  entry(1, 3, kCallbackA, kLabels + 16);
  entry(2, 1, 0, kLabels + 32);
  entry(3, 9, kCallbackB, 0);
  // A junk cursor, so the later check for row 1 proves that creation wrote it.
  f.set_u8(kMenu, 0xEE);
  f.cpu().regs.gpr[4] = 0;
  f.cpu().regs.gpr[5] = 30;
  f.cpu().regs.gpr[6] = 40;
  // The caller gets the object back, not the menu record; the record is reached through the list
  // head.
  EXPECT_EQ(call(kFirstMenu, kEntries), kObject);
  EXPECT_EQ(f.calls_to(kGObjCreate)[0].arg(3), 14u);
  EXPECT_EQ(f.calls_to(kGObjCreate)[0].arg(5), 7u);
  // Three rows of ten columns at two bytes a cell make 60 bytes. The closing entry adds no row.
  EXPECT_EQ(f.calls_to(kMemAlloc)[0].arg(3), 3u * 10 * 2);  // "Speed" + 1, 3 value columns, 1 spare
  const auto create = f.calls_to(kCreate);
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(create[0].arg(3), 120u);
  EXPECT_EQ(create[0].arg(4), 30u);
  EXPECT_EQ(create[0].arg(6), 10u);
  EXPECT_EQ(create[0].arg(7), 3u);
  EXPECT_EQ(f.calls_to(kSetScale)[0].farg(2), 17.0);
  // Row 0 is a kind 0 label, which the cursor cannot rest on, so it starts on the next row.
  EXPECT_EQ(rt::read8(f.cpu(), kMenu), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kMenu + 4), kWindow);
  EXPECT_EQ(rt::read32(f.cpu(), kMenu + 20), 0x80690000u);
  EXPECT_EQ(rt::read32(f.cpu(), kMenuList), kMenu);
  EXPECT_EQ(rt::read32(f.cpu(), kCurrentMenu), kMenu);
  ASSERT_EQ(f.calls_to(kCallbackA).size(), 1u);
  EXPECT_EQ(f.calls_to(kCallbackA)[0].arg(3), 4u);
  // Opening events stop before the closing entry, so its callback stays silent even though it is
  // set.
  EXPECT_TRUE(f.calls_to(kCallbackB).empty());
}

TEST_F(DebugMenuEngineSmoke, NoMenuRecordMeansNoMenu) {
  f.stub(kGetGObj, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kTextObject; });
  f.stub(kGObjCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kObject; });
  f.stub(kObjAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.stub(kMemAlloc);
  f.stub(kSetupProc);
  // A marker value in the list head shows that the failed creation leaves the existing list
  // untouched.
  f.set_u32(kMenuList, 0x80640000);
  EXPECT_EQ(call(kFirstMenu, kEntries), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kMenuList), 0x80640000u);
  EXPECT_TRUE(f.calls_to(kMemAlloc).empty());
  EXPECT_TRUE(f.calls_to(kSetupProc).empty());
}

TEST_F(DebugMenuEngineSmoke, DestroyingTheMiddleMenuClosesItsSubmenuAndReactivatesTheOuter) {
  constexpr u32 kOuter = 0x80620000, kMiddle = 0x80620040, kInner = 0x80620080;
  entry(0, 1, 0, kLabels);
  entry(1, 9, kCallbackA, 0);
  f.set_u32(kWindow + 40, 0x80680000);
  // Offset 24 links to the submenu and offset 28 back to the menu that opened it, giving outer,
  // middle, inner.
  for (const u32 m : {kOuter, kMiddle, kInner}) {
    f.set_u32(m + 4, kWindow);
    f.set_u32(m + 8, kEntries);
    f.set_u32(m + 12, 0);
  }
  // 0x10 marks a menu that has a submenu open. Destroying the submenu must clear it, or the outer
  // menu would stay inactive.
  f.set_u8(kOuter + 1, 0x10);
  f.set_u32(kOuter + 24, kMiddle);
  f.set_u32(kMiddle + 24, kInner);
  f.set_u32(kMiddle + 28, kOuter);
  f.set_u32(kInner + 24, 0);
  f.set_u32(kInner + 28, kMiddle);
  call(kDestroy, kMiddle);
  EXPECT_EQ(rt::read8(f.cpu(), kOuter + 1), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kOuter + 24), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kCurrentMenu), kOuter);
  // One call for each menu closed, middle and inner. Here the callback sits on the closing entry,
  // which opening events skip.
  EXPECT_EQ(f.calls_to(kCallbackA).size(), 2u);
  const auto freed = f.calls_to(kObjFree);
  ASSERT_EQ(freed.size(), 2u);
  EXPECT_EQ(freed[0].arg(4), kMiddle);
  EXPECT_EQ(freed[1].arg(4), kInner);
  // The window is removed through the address of the menu's window field, not the window pointer
  // itself.
  EXPECT_EQ(f.calls_to(kRemove)[1].arg(3), kInner + 4);
}

TEST_F(DebugMenuEngineSmoke, DrawMarksRowsAndDimsWhileASubmenuIsOpen) {
  std::vector<u32> colours;
  // r4 holds the address of a colour, so the word is read during the call, before the memory
  // behind it can change.
  f.stub(kSetTextColor, [&colours](rt::Cpu& cpu) { colours.push_back(rt::read32(cpu, cpu.regs.gpr[4])); });
  std::vector<u32> draw_calls = {kStrLen};
  // The dimmed and plain palettes are set from separate call sites, each with three text colours
  // and a background, so both runs are planted.
  for (u32 pass = 0; pass < 2; ++pass) {
    for (u32 i = 0; i < 3; ++i) draw_calls.insert(draw_calls.end(), {kStoreColorIndex, kSetTextColor});
    draw_calls.push_back(kSetBGColor);
  }
  draw_calls.insert(draw_calls.end(), {kStoreColorIndex, kSetCursorXY, kPrint, kSetCursorXY, kPrint, kPrintInt});
  draw_calls.insert(draw_calls.end(), 5, kPrintf);
  plant_calls(f, kDraw, draw_calls);
  f.set_u32(0x804D5A0C, 0x80FF4101);
  f.set_u32(0x804D5A10, 0x10203040);
  f.set_u32(0x804D5A14, 0xFFFFFFFF);
  label(kLabels, "Head");
  label(kLabels + 16, "Rate");
  entry(0, 0, 0, kLabels);
  entry(1, 8, 0, kLabels + 16);
  entry(2, 9, 0, 0);
  f.set_f32(kValue, 1.5f);
  f.set_u32(kMenu + 4, kWindow);
  f.set_u32(kMenu + 8, kEntries);
  f.set_u8(kWindow + 5, 2);
  for (const bool dimmed : {false, true}) {
    f.clear_calls();
    colours.clear();
    f.set_u8(kMenu, 0);  // the cursor on the label line: still drawn as a label
    f.set_u8(kMenu + 1, dimmed ? 0x10 : 0);
    call(kDraw, kMenu);
    // Dimming halves the first three bytes, rounding down, and keeps the last: 0x80FF4101 becomes
    // 0x407F2001.
    EXPECT_EQ(colours, dimmed ? (std::vector<u32>{0x407F2001, 0x08101840, 0x7F7F7FFF})
                              : (std::vector<u32>{0x80FF4101, 0x10203040, 0xFFFFFFFF}));
    const auto index = f.calls_to(kStoreColorIndex);
    // Three calls load the palette, then one picks the colour for each of the two visible rows.
    ASSERT_EQ(index.size(), 5u);
    EXPECT_EQ(index[3].arg(4), 2u);
    EXPECT_EQ(index[4].arg(4), 0u);
    const auto at = f.calls_to(kSetCursorXY);
    ASSERT_EQ(at.size(), 4u);
    EXPECT_EQ(at[3].arg(4), 5u);  // one past "Rate"
    const auto printf = f.calls_to(kPrintf);
    ASSERT_EQ(printf.size(), 1u);
    EXPECT_EQ(printf[0].arg(4), 0x804D5A34u);
    EXPECT_EQ(printf[0].farg(1), 1.5);
    // The real value travels in a floating-point register, and a PowerPC variadic callee must be
    // told that such arguments are present.
    EXPECT_TRUE(printf[0].float_args());
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80302FFCu, 0x80302A3Cu), (std::vector<u32>{68, 76, 68, 76}));
  // Calls are planted four bytes apart from offset 0, so the one at index k returns to 4(k + 1).
  // The records hold just the last, dimmed draw: 8, 16 and 24 are its palette calls, and the row
  // site at 64 runs twice.
  EXPECT_EQ(testing::return_offsets(f, 0x80302FFCu, 0x80302B48u), (std::vector<u32>{8, 16, 24, 64, 64}));
  EXPECT_EQ(testing::return_offsets(f, 0x80302FFCu, 0x80302B64u), (std::vector<u32>{12, 20, 28}));
  EXPECT_EQ(testing::return_offsets(f, 0x80302FFCu, 0x80302B90u), (std::vector<u32>{32}));
  EXPECT_EQ(testing::return_offsets(f, 0x80302FFCu, 0x80302BE4u), (std::vector<u32>{72, 72}));
  // The fifth planted print site, index 25, returns to 104; it is the one that prints a real
  // value.
  EXPECT_EQ(testing::return_offsets(f, 0x80302FFCu, 0x80302D4Cu), (std::vector<u32>{104}));
}

}  // namespace
}  // namespace korv::game::debug_menu_engine_smoke

// The collision debug display: the flat-colour render state, the three line
// colourings chosen by the camera's flags, the once-only report and the state
// invalidation of the entry, and the default colouring's quads per range and
// kind. Stand-ins log their calls into the hardware log, so that calls and
// FIFO words show in one order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "guest_branch.h"
#include "rt/access.h"
#include "rt/symbols.h"
#include "sub19_fixture.h"
#include "sub8_call_sites.h"

namespace korv::game::sub19_tests {
namespace {

namespace at {
constexpr u32 TUL_StateInitTev = 0x803624D8, TUL_StateAssignTev = 0x803624EC, TUL_SetupTevStage = 0x80362548,
              TUL_SetupPEMode = 0x80361778, TUL_SetTevRegAll = 0x803629D8, TUL_StateSetNumTevStages = 0x80362518,
              TUL_StateSetNumTexGens = 0x803624A8, TUL_StateSetNumChans = 0x803623D0, TUL_SetupChannel = 0x803620A4,
              TUL_CObjGetCurrent = 0x8036A288, TUL_LObjSetupInit = 0x80365F28, GXSetCullMode = 0x8033D350,
              GXClearVtxDesc = 0x8033C3C8, GXSetVtxDesc = 0x8033BF00, GXSetVtxAttrFmt = 0x8033C414,
              TUL_CObjGetViewingMtx = 0x803695F0, GXSetCurrentMtx = 0x80341510, GXLoadPosMtxImm = 0x80341494,
              Camera_80030B50 = 0x80030B50, Camera_80030B7C = 0x80030B7C, TUL_StateInvalidate = 0x80361FC4,
              GXBegin = 0x8033D0DC, GXSetZMode = 0x80340DC0, GXSetLineWidth = 0x8033D240, Camera_8002928C = 0x8002928C,
              Ground_801C2D24 = 0x801C2D24;
// Both tables are indexed in step with the blast and cam value arrays of the zones test and with
// strip's l, r, b, t parameters. The addresses do not ascend, so sorting them would pair the edges
// with the wrong values.
constexpr u32 kBlastZone[] = {0x80224B50, 0x80224B38, 0x80224B80, 0x80224B68};  // left, right, bottom, top
constexpr u32 kCamBounds[] = {0x80224A54, 0x80224A68, 0x80224A98, 0x80224A80};
constexpr u32 mpLib_SetupDraw = 0x80058ACC, mpLib_DrawSnapping = 0x800590F4, mpLib_DrawMatchingLines = 0x80059404,
              mpLib_80059554 = 0x80059554, mpLib_80059E60 = 0x80059E60, mpLib_8005A2DC = 0x8005A2DC,
              mpLib_DrawCrosses = 0x80059FE0, mpLib_DrawZones = 0x8005A340;
}  // namespace at

constexpr u32 kChannel = 0x803BF540, kPalette = 0x803B73E8, kCamera = 0x80700000;

std::string colour_at(rt::Cpu& c, u32 a) { return fmt::format("#{:08X}", rt::read32(c, a)); }

class DrawFixture : public StageFixture {
 public:
  u32 palette_flag = 0, flag_colouring = 0;

  // A stand-in that logs "name(r3, .., rN)" (hexadecimal).
  void log_stub(u32 addr, const std::string& name, u32 words, std::function<void(rt::Cpu&)> effect = nullptr) {
    // The call text goes into the log before effect runs. It therefore shows the arguments even
    // when effect overwrites r3 with a result, and lines pushed by effect follow the call's own
    // line.
    stub(addr, [this, name, words, effect](rt::Cpu& c) {
      std::string text = name + "(";
      for (u32 k = 0; k < words; ++k) text += fmt::format("{}{:X}", k ? ", " : "", c.regs.gpr[3 + k]);
      mmio_log.push_back(text + ")");
      if (effect) effect(c);
    });
  }
  // A stand-in that logs the colour its r3 (or r5) points at and where it lies.
  void colour_stub(u32 addr, const std::string& name, u32 colour_reg, u32 words) {
    // colour_reg is a register number, 3 or 5, not an argument index. The colour is read through
    // the pointer during the call, which matters because callers reuse the same stack slot for
    // several colours.
    stub(addr, [this, name, colour_reg, words](rt::Cpu& c) {
      std::string text = name + "(";
      for (u32 k = 0; k < words; ++k) text += fmt::format("{}{:X}", k ? ", " : "", c.regs.gpr[3 + k]);
      mmio_log.push_back(text + ") " + colour_at(c, c.regs.gpr[colour_reg]));
    });
  }
  void stub_setup_callees() {
    log_stub(at::TUL_StateInitTev, "InitTev", 0);
    // 0x0B is an arbitrary result that the test later finds in the stage description at sp + 20,
    // which proves that the return value is passed on.
    log_stub(at::TUL_StateAssignTev, "AssignTev", 0, [](rt::Cpu& c) { c.regs.gpr[3] = 0x0B; });
    log_stub(at::TUL_SetupTevStage, "SetupTevStage", 1);
    log_stub(at::TUL_SetupPEMode, "SetupPEMode", 2);
    log_stub(at::TUL_SetTevRegAll, "SetTevRegAll", 0);
    log_stub(at::TUL_StateSetNumTevStages, "SetNumTevStages", 0);
    log_stub(at::TUL_StateSetNumTexGens, "SetNumTexGens", 0);
    // The channel's colour word is logged here and again in SetupChannel below. The old value here
    // and the new one there place the colour store between the two calls.
    log_stub(at::TUL_StateSetNumChans, "SetNumChans", 1,
             [this](rt::Cpu& c) { mmio_log.push_back("material " + colour_at(c, kChannel + 0x10)); });
    log_stub(at::TUL_SetupChannel, "SetupChannel", 1,
             [this](rt::Cpu& c) { mmio_log.push_back("material " + colour_at(c, kChannel + 0x10)); });
  }
  // Shared by the line colouring, zones and snapping tests. A test that needs other behaviour
  // registers its own stub on the same address afterwards, as two of the colouring tests do for
  // mpLib_DrawMatchingLines.
  void stub_line_callees() {
    log_stub(at::TUL_CObjGetCurrent, "CObjGetCurrent", 0, [](rt::Cpu& c) { c.regs.gpr[3] = kCamera; });
    log_stub(at::TUL_LObjSetupInit, "LObjSetupInit", 1);
    log_stub(at::GXSetCullMode, "GXSetCullMode", 1);
    log_stub(at::GXClearVtxDesc, "GXClearVtxDesc", 0);
    log_stub(at::GXSetVtxDesc, "GXSetVtxDesc", 2);
    log_stub(at::GXSetVtxAttrFmt, "GXSetVtxAttrFmt", 5);
    log_stub(at::TUL_CObjGetViewingMtx, "CObjGetViewingMtx", 2);
    log_stub(at::GXSetCurrentMtx, "GXSetCurrentMtx", 1);
    log_stub(at::GXLoadPosMtxImm, "GXLoadPosMtxImm", 2);
    log_stub(at::Camera_80030B50, "PaletteFlag", 0, [this](rt::Cpu& c) { c.regs.gpr[3] = palette_flag; });
    log_stub(at::Camera_80030B7C, "FlagColouring", 0, [this](rt::Cpu& c) { c.regs.gpr[3] = flag_colouring; });
    colour_stub(at::mpLib_DrawMatchingLines, "DrawMatchingLines", 5, 3);
    log_stub(at::mpLib_80059554, "DrawLines", 0);
  }
  mem::WriteLog run(u32 function) {
    const auto log = call(function);
    // The function must give back the stack it took, including what it takes dynamically for
    // colour temporaries. The tests' slot addresses are all computed from kStackTop.
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
    return log;
  }
};

// Text of one 4-byte write to the graphics FIFO at 0xCC008000. It compares bit patterns, not
// values, so a last-bit rounding difference or the sign of a zero fails the test. For example
// 25.0f gives "write CC008000 4 41C80000", and 0.0f gives just "0" as there is no padding.
std::string fifo(f32 v) { return fmt::format("write CC008000 4 {:X}", std::bit_cast<u32>(v)); }

// ---- mpLib_SetupDraw ----

TEST(DebugDraw, SetupDrawPassesTheRasterisedColourOfChannelZero) {
  DrawFixture f;
  f.stub_setup_callees();
  f.plant(at::mpLib_SetupDraw, {at::TUL_StateInitTev, at::TUL_StateAssignTev, at::TUL_SetupTevStage,
                                at::TUL_SetupPEMode, at::TUL_SetTevRegAll, at::TUL_StateSetNumTevStages,
                                at::TUL_StateSetNumTexGens, at::TUL_StateSetNumChans, at::TUL_SetupChannel});
  // A recognisable old colour, so that the log can show at which point it is replaced. The word
  // before it gets its own pattern to show that the store does not spill over.
  f.set_u32(kChannel + 0x10, 0x01020304);
  f.set_u32(kChannel + 0x0C, 0x5A5A5A5A);
  f.set_u32(0x80680000, 0xC0FFEE80);
  f.cpu().regs.gpr[3] = 0x80680000;
  const u32 sp = testing::kStackTop - 136;
  const auto log = f.run(at::mpLib_SetupDraw);
  EXPECT_EQ(f.mmio_log, (std::vector<std::string>{
                            "InitTev()", "AssignTev()", fmt::format("SetupTevStage({:X})", sp + 12),
                            "SetupPEMode(1, 0)", "SetTevRegAll()", "SetNumTevStages()", "SetNumTexGens()",
                            "SetNumChans(1)", "material #01020304", "SetupChannel(803BF540)", "material #C0FFEE80"}));
  // The stage description, in order; the colour byte by byte; nothing else.
  std::vector<std::string> stores;
  // A store is dropped only when both prefixes match, which leaves out the back chain word at sp
  // itself. The other stores that store_texts reports stay in the list, so an extra one fails the
  // comparison.
  for (const auto& s : testing::store_texts(log))
    if (s.rfind("816FFF", 0) != 0 || s.rfind(fmt::format("{:08X}", sp), 0) != 0) stores.push_back(s);
  // The colour C0FFEE80 arrives as four single-byte stores from 803BF550 on, which is kChannel +
  // 0x10. Merging them into one word would leave the same memory but a different list.
  EXPECT_EQ(stores, (std::vector<std::string>{
                        fmt::format("{:08X}: 00000000", sp + 16), fmt::format("{:08X}: 0000000B", sp + 20),
                        fmt::format("{:08X}: 000000FF", sp + 24), fmt::format("{:08X}: 000000FF", sp + 28),
                        fmt::format("{:08X}: 00000004", sp + 32), fmt::format("{:08X}: 00000004", sp + 36),
                        "803BF550: C0", "803BF551: FF", "803BF552: EE", "803BF553: 80"}));
  EXPECT_EQ(rt::read32(f.cpu(), kChannel + 0x0C), 0x5A5A5A5Au);
}

// The site of each call of callee from function: how many bl to it stand
// before the call's own in the planted code.
std::vector<u32> sites_in(DrawFixture& f, u32 function, u32 callee) {
  // Turns return addresses into call-site numbers. A bl executed repeatedly in a loop yields the
  // same number again, while separately written calls yield rising numbers, so the result tells a
  // loop from unrolled code. A function without a known code range gives an empty list.
  const auto range = rt::function_code_range(function);
  std::vector<u32> out;
  if (!range) return out;
  for (const testing::StubCall& c : f.calls_to(callee)) {
    // The link register points just past the bl. It therefore lies above the start of the range
    // and may equal its end when the bl is the last instruction. Calls made from other functions
    // are skipped.
    if (c.lr <= range->first || c.lr > range->second) continue;
    u32 k = 0;
    // The bound leaves out the call's own bl at lr - 4. With bl words at offsets 0 and 8, the
    // second call returns to 12, so offsets 0 and 4 are searched and k becomes 1. The word is
    // computed anew for each pc because the branch is relative.
    for (u32 pc = range->first; pc + 4 < c.lr; pc += 4) k += rt::read32(f.cpu(), pc) == bl_word(pc, callee);
    out.push_back(k);
  }
  return out;
}

// ---- mpLib_80059E60 ----

class LineColouringFixture : public DrawFixture {
 public:
  // Stack pointer inside mpLib_80059E60, which takes a frame of 320 bytes. Slots are written as
  // offsets from it.
  static constexpr u32 sp = testing::kStackTop - 320;
  LineColouringFixture() {
    stub_line_callees();
    // The callees stand in code order, and sites_in numbers depend on that order. Of the
    // mpLib_DrawMatchingLines entries, 0 and 1 belong to the palette branch and 2 to 5 to the flag
    // branch.
    plant(at::mpLib_80059E60,
          {at::TUL_CObjGetCurrent, at::TUL_LObjSetupInit, at::GXSetCullMode, at::GXClearVtxDesc, at::GXSetVtxDesc,
           at::GXSetVtxAttrFmt, at::TUL_CObjGetCurrent, at::TUL_CObjGetViewingMtx, at::GXSetCurrentMtx,
           at::GXLoadPosMtxImm, at::Camera_80030B50, at::mpLib_DrawMatchingLines, at::mpLib_DrawMatchingLines,
           at::Camera_80030B7C, at::mpLib_DrawMatchingLines, at::mpLib_DrawMatchingLines, at::mpLib_DrawMatchingLines,
           at::mpLib_DrawMatchingLines, at::mpLib_80059554});
    // The key 0xFFFFFFFF ends the walk. Its colour 12345678 is never drawn, but it is copied to
    // the stack with the rest, which the palette test uses to check the copy.
    const u32 palette[][2] = {{1, 0xAA0000FF}, {0x107, 0x00BB00FF}, {0xFFFFFFFF, 0x12345678}};
    for (u32 k = 0; k < 3; ++k) {
      set_u32(kPalette + 8 * k, palette[k][0]);
      set_u32(kPalette + 8 * k + 4, palette[k][1]);
    }
    set_u32(0x804D8100, 0xDDDDDD01);
    // These four colours lie directly below the default colour at 0x804D8100. Their values differ
    // from each other and from the default, so a wrong load shows in the log.
    const u32 flags[] = {0xF0F0F0F0, 0xF4F4F4F4, 0xF8F8F8F8, 0xFCFCFCFC};
    for (u32 k = 0; k < 4; ++k) set_u32(0x804D80F0 + 4 * k, flags[k]);
  }
  // Calls made before a colouring is chosen. The vertex format is a direct position of three
  // floats, which is why each vertex later appears as three FIFO words. The zones test reuses this
  // list by index, removing the last entry and replacing entries 7 and 9, so inserting a line here
  // shifts those too.
  static std::vector<std::string> prologue() {
    return {"CObjGetCurrent()",   "LObjSetupInit(80700000)",
            "GXSetCullMode(0)",   "GXClearVtxDesc()",
            "GXSetVtxDesc(9, 1)", "GXSetVtxAttrFmt(0, 9, 1, 4, 0)",
            "CObjGetCurrent()",   fmt::format("CObjGetViewingMtx(80700000, {:X})", sp + 260),
            "GXSetCurrentMtx(0)", fmt::format("GXLoadPosMtxImm({:X}, 0)", sp + 260),
            "PaletteFlag()"};
  }
  // Used both for the expected text and by the replacement stubs, so the two cannot differ in
  // format. The slot is relative to sp, which lets the tests name the stack slot a colour was
  // copied to.
  static std::string matching(u32 value, u32 mask, u32 slot, u32 colour) {
    return fmt::format("DrawMatchingLines({:X}, {:X}, {:X}) #{:08X}", value, mask, sp + slot, colour);
  }
};

TEST(DebugDraw, PaletteColouringWalksTheStackCopy) {
  LineColouringFixture f;
  // With both flags set the palette wins, and the second query is not even made: the expected log
  // holds no FlagColouring line.
  f.palette_flag = 1;
  f.flag_colouring = 1;
  // Changed in the table after the copy: the second line colour stays.
  f.stub(at::mpLib_DrawMatchingLines, [&f](rt::Cpu& c) {
    f.mmio_log.push_back(LineColouringFixture::matching(
        c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5] - LineColouringFixture::sp, rt::read32(c, c.regs.gpr[5])));
    // kPalette + 12 is the colour of entry 1. The write happens during the call for entry 0, so a
    // function that still read the table would draw the second colour as 99999999 instead of
    // 00BB00FF.
    rt::write32(c, kPalette + 12, 0x99999999);
  });
  const auto log = f.run(at::mpLib_80059E60);
  auto want = LineColouringFixture::prologue();
  // Keys are passed whole with the mask 0xFF, so 0x107 stays 0x107. Both palette entries reuse the
  // slot at sp + 204, and the closing default has its own at sp + 208.
  for (const auto& s : {LineColouringFixture::matching(1, 0xFF, 204, 0xAA0000FF),
                        LineColouringFixture::matching(0x107, 0xFF, 204, 0x00BB00FF),
                        LineColouringFixture::matching(0, 0xFF, 208, 0xDDDDDD01)})
    want.push_back(s);
  EXPECT_EQ(f.mmio_log, want);
  EXPECT_EQ(sites_in(f, at::mpLib_80059E60, at::mpLib_DrawMatchingLines), (std::vector<u32>{0, 0, 1}))
      << "each palette entry's, then the default's";
  EXPECT_EQ(sites_in(f, at::mpLib_80059E60, at::TUL_CObjGetCurrent), (std::vector<u32>{0, 1}));
  // The whole palette lies on the stack.
  EXPECT_EQ(rt::read32(f.cpu(), LineColouringFixture::sp + 40 + 16), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read32(f.cpu(), LineColouringFixture::sp + 40 + 20), 0x12345678u);
  // Adds up the sizes of the writes that start inside the 160-byte copy, which is room for 20
  // entries of 8 bytes. The exact total shows that the whole table is copied, even though the walk
  // stops at the third entry.
  u32 palette_bytes = 0;
  for (const auto& e : log)
    if (e.addr >= LineColouringFixture::sp + 40 && e.addr < LineColouringFixture::sp + 200)
      palette_bytes += e.data.size();
  EXPECT_EQ(palette_bytes, 160u);
}

TEST(DebugDraw, PaletteEndingAtOnceDrawsTheDefaultOnly) {
  LineColouringFixture f;
  f.palette_flag = 1;
  // The end marker now stands in the first entry, so the loop body must not run at all. The
  // default call still follows.
  f.set_u32(kPalette, 0xFFFFFFFF);
  f.run(at::mpLib_80059E60);
  auto want = LineColouringFixture::prologue();
  want.push_back(LineColouringFixture::matching(0, 0xFF, 208, 0xDDDDDD01));
  EXPECT_EQ(f.mmio_log, want);
}

TEST(DebugDraw, FlagColouringCopiesEachColourJustBeforeItsCall) {
  LineColouringFixture f;
  f.flag_colouring = 1;
  u32 n = 0;
  f.stub(at::mpLib_DrawMatchingLines, [&f, &n](rt::Cpu& c) {
    f.mmio_log.push_back(LineColouringFixture::matching(
        c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5] - LineColouringFixture::sp, rt::read32(c, c.regs.gpr[5])));
    // Changes the second colour while the first call is running. Had the colours been copied
    // together at the start, the second call would still show F4F4F4F4; seeing 44444444 proves the
    // late copy.
    if (n++ == 0) rt::write32(c, 0x804D80F4, 0x44444444);
  });
  f.run(at::mpLib_80059E60);
  auto want = LineColouringFixture::prologue();
  // The selections overlap and their order counts. A line with both attribute bits satisfies the
  // first three value and mask pairs, so it is drawn three times, last in the colour meant for
  // both bits. The fourth call takes the lines with neither bit.
  for (const auto& s : {std::string("FlagColouring()"), LineColouringFixture::matching(0x200, 0x200, 24, 0xF0F0F0F0),
                        LineColouringFixture::matching(0x100, 0x100, 28, 0x44444444),
                        LineColouringFixture::matching(0x300, 0x300, 32, 0xF8F8F8F8),
                        LineColouringFixture::matching(0, 0x300, 36, 0xFCFCFCFC)})
    want.push_back(s);
  EXPECT_EQ(f.mmio_log, want);
  EXPECT_EQ(sites_in(f, at::mpLib_80059E60, at::mpLib_DrawMatchingLines), (std::vector<u32>{2, 3, 4, 5}))
      << "four calls, each written out";
}

TEST(DebugDraw, NeitherFlagDrawsTheDefaultColouring) {
  LineColouringFixture f;
  const auto log = f.run(at::mpLib_80059E60);
  auto want = LineColouringFixture::prologue();
  want.push_back("FlagColouring()");
  want.push_back("DrawLines()");
  EXPECT_EQ(f.mmio_log, want);
  // Global data lies below the stack, so this bound catches a store to it. The default branch may
  // write only into its own frame and the caller's.
  for (const auto& e : log) EXPECT_GE(e.addr, LineColouringFixture::sp) << std::hex << e.addr;
}

// ---- mpLib_8005A2DC ----

TEST(DebugDraw, EntryDrawsReportsOnceAndInvalidatesEveryTime) {
  DrawFixture f;
  f.plant(at::mpLib_8005A2DC, {at::mpLib_DrawSnapping, at::mpLib_80059E60, addr::OSReport, at::TUL_StateInvalidate});
  f.log_stub(at::mpLib_DrawSnapping, "DrawSnapping", 0);
  f.log_stub(at::mpLib_80059E60, "DrawLineColours", 0);
  // Captures two things at the moment of the report: whether the once-only flag is already set,
  // and condition register bit 6. Under the PowerPC calling convention that bit tells a variadic
  // callee whether floating-point arguments were passed, so it must be clear here.
  f.log_stub(addr::OSReport, "OSReport", 6, [&f](rt::Cpu& c) {
    f.mmio_log.push_back(fmt::format("reported {} cr6 {}", rt::read32(c, 0x804D64D0), (c.regs.cr >> 25) & 1));
  });
  f.log_stub(at::TUL_StateInvalidate, "StateInvalidate", 1);
  f.set_u32(0x804D64D0, 0);
  // Gives the words 1000, 2001, 3002, 4003 and 5004, all different, so swapped report arguments
  // would be noticed.
  for (u32 k = 0; k < 5; ++k) f.set_u32(0x804D64D4 + 4 * k, 0x1000 * (k + 1) + k);
  // Sets condition register bit 6 beforehand, since 0x02000000 is 1 shifted left by 25. The logged
  // "cr6 0" then means that the function cleared it itself.
  f.cpu().regs.cr = 0x02000000;
  const auto first = f.run(at::mpLib_8005A2DC);
  EXPECT_EQ(f.mmio_log, (std::vector<std::string>{"DrawSnapping()", "DrawLineColours()",
                                                  "OSReport(803BF6E0, 1000, 2001, 3002, 4003, 5004)",
                                                  "reported 1 cr6 0", "StateInvalidate(FFFFFFFF)"}));
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D64D0), 1u);
  f.mmio_log.clear();
  // The flag left behind by the first run suppresses the report. The bound below allows stores
  // only from the 8-byte frame upwards, so the flag is not written a second time either.
  const auto second = f.run(at::mpLib_8005A2DC);
  EXPECT_EQ(f.mmio_log, (std::vector<std::string>{"DrawSnapping()", "DrawLineColours()", "StateInvalidate(FFFFFFFF)"}));
  for (const auto& e : second) EXPECT_GE(e.addr, testing::kStackTop - 8) << std::hex << e.addr;
}

// ---- mpLib_80059554 ----

class LineDrawFixture : public DrawFixture {
 public:
  // Fixture for the default colouring. It lays out eight lines' worth of colours and twelve
  // vertices in guest memory and leaves the ranges empty, so that each test opens only the ranges
  // it is about.
  static constexpr u32 sp = testing::kStackTop - 216;
  LineDrawFixture() {
    colour_stub(at::mpLib_SetupDraw, "SetupDraw", 3, 1);
    // Logs the stack pointer as well, because the colour for mpLib_SetupDraw lies in space taken
    // below the frame. By the time of GXBegin the pointer has to be back at sp.
    stub(at::GXBegin, [this](rt::Cpu& c) {
      mmio_log.push_back(
          fmt::format("GXBegin({:X}, {}, {}) sp {:X}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[1]));
    });
    std::vector<u32> sites;
    for (u32 k = 0; k < 8; ++k) {
      sites.push_back(at::mpLib_SetupDraw);
      sites.push_back(at::GXBegin);
    }
    sub8::plant_calls(cpu(), {at::mpLib_80059554, sites});
    // The first four colours belong to the floor, ceiling, right wall and left wall ranges. The
    // last four are for the same kinds within the mixed range, where the kind comes from each
    // line's flags.
    const u32 colours[] = {0x11111111, 0x22222222, 0x33333333, 0x44444444,
                           0x55555555, 0x66666666, 0x77777777, 0x88888888};
    for (u32 k = 0; k < 8; ++k) set_u32(0x804D8104 + 4 * k, colours[k]);
    set_line_count(8);
    // No two vertices share a coordinate, so a wrong index changes the log. Vertex 0 is (-4,
    // 100.25) and vertex 1 is (-2.5, 99.25).
    for (u32 v = 0; v < 12; ++v) vertex(v, 1.5f * f32(v) - 4, 100.25f - f32(v));
    for (u32 k = 0; k < 5; ++k) range(k, 0, 0);
  }
  // Each range is a pair of 16-bit values in the header, the first line and the count. Index 0 to
  // 3 are floor, ceiling, right wall and left wall, and 4 is the mixed range. The count is signed,
  // which the test with -3 relies on.
  void range(u32 k, i16 first, i16 count) {
    set_u16(addr::kHeader + 0x10 + 4 * k, u16(first));
    set_u16(addr::kHeader + 0x12 + 4 * k, u16(count));
  }
  // The four vertices of line l's quad.
  std::vector<std::string> quad(u32 l) {
    // Reads the vertex indices and coordinates back from guest memory, so the expectation follows
    // whatever the test planted. The corners run v0, v1 at depth 25 and then v1, v0 at depth -25.
    // Going round the outline like this keeps the quad from folding over itself.
    const u32 d = line_desc(l);
    const u32 v0 = rt::read16(cpu(), d), v1 = rt::read16(cpu(), d + 2);
    const auto xy = [&](u32 v) {
      return std::pair{std::bit_cast<f32>(rt::read32(cpu(), addr::kVtx + 24 * v + 8)),
                       std::bit_cast<f32>(rt::read32(cpu(), addr::kVtx + 24 * v + 12))};
    };
    std::vector<std::string> out;
    for (const auto& [v, z] : {std::pair{v0, 25.0f}, {v1, 25.0f}, {v1, -25.0f}, {v0, -25.0f}}) {
      out.push_back(fifo(xy(v).first));
      out.push_back(fifo(xy(v).second));
      out.push_back(fifo(z));
    }
    return out;
  }
  // Address of the colour temporary below the frame: 16-byte alignment first, then 8 bytes up. For
  // an sp of 0x1028, subtracting 12 gives 0x101C, rounding down gives 0x1010, and the result is
  // 0x1018. The 4-byte colour always ends at or below sp.
  static u32 temporary() { return ((sp - 12) & 0xFFFFFFF0) + 8; }
  static std::string setup(u32 colour) { return fmt::format("SetupDraw({:X}) #{:08X}", temporary(), colour); }
  // The vertex count is decimal here, matching this fixture's own GXBegin stub. The tests that use
  // log_stub for GXBegin see it in hexadecimal, so 12 vertices read "12" here but "C" there.
  static std::string begin(u32 n) { return fmt::format("GXBegin(80, 0, {}) sp {:X}", n, sp); }
};

// Floor 0 (live) and 1 (hidden); ceiling 2 (not moving); right wall 3 (live,
// no kind bits); left wall 0 again; mixed 4 (floor and ceiling), 5 (left
// wall), 6 (no kind), 7 (a hidden right wall).
void stage_of_ranges(LineDrawFixture& f) {
  // Bit 0x10000 marks a line as live and 0x40000 hides it. The low bits give the kind: 1 floor, 2
  // ceiling, 4 right wall, 8 left wall. So 0x50004 is a live but hidden right wall, and 0x10003 is
  // floor and ceiling at once.
  const u32 flags[] = {0x10001, 0x50001, 0x00002, 0x10000, 0x10003, 0x10008, 0x10000, 0x50004};
  for (u32 l = 0; l < 8; ++l) f.line(l, {u16(l), u16(l + 3), -1, -1, -1, -1, 0, 0, flags[l]});
  f.range(0, 0, 2);
  f.range(1, 2, 1);
  f.range(2, 3, 1);
  f.range(3, 0, 1);
  f.range(4, 4, 4);
}

// Joins expected logs piece by piece. Taking the left side by value lets a chain of + grow one
// vector without touching the named lists that went in.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(DebugDraw, LinesByRangeAndKind) {
  LineDrawFixture f;
  stage_of_ranges(f);
  using F = LineDrawFixture;
  const auto log = f.run(at::mpLib_80059554);
  const auto want = std::vector<std::string>{F::setup(0x11111111), F::begin(4)} + f.quad(0) +
                    std::vector<std::string>{F::setup(0x33333333), F::begin(4)} + f.quad(3) +
                    std::vector<std::string>{F::setup(0x44444444), F::begin(4)} + f.quad(0) +
                    std::vector<std::string>{F::setup(0x55555555), F::begin(4)} + f.quad(4) +
                    std::vector<std::string>{F::setup(0x66666666), F::begin(4)} + f.quad(4) +
                    std::vector<std::string>{F::setup(0x88888888), F::begin(4)} + f.quad(5);
  EXPECT_EQ(f.mmio_log, want);
  // The dynamic colours are copied to their slots in the order floor,
  // ceiling, right wall, left wall.
  std::vector<u32> slots;
  // Keeps only stores into the four words at sp + 168 to sp + 183, in the order they happen. Final
  // memory alone could not show that order.
  for (const auto& e : log)
    if (e.addr >= F::sp + 168 && e.addr < F::sp + 184 && (e.addr & 3) == 0) slots.push_back(e.addr - F::sp);
  EXPECT_EQ(slots, (std::vector<u32>{180, 176, 172, 168}));
  // Each pass keeps a copy of its colour in a slot of its own, from sp + 8 up to sp + 8 + 4 * 7 =
  // sp + 36. Checking the first and last fixes both ends.
  EXPECT_EQ(rt::read32(f.cpu(), F::sp + 8), 0x11111111u);
  EXPECT_EQ(rt::read32(f.cpu(), F::sp + 36), 0x88888888u);
}

TEST(DebugDraw, ThreeLiveLinesMakeOneQuadBatch) {
  LineDrawFixture f;
  // Separate vertex pairs 0-1, 2-3 and 4-5. One set-up and one GXBegin must cover all three lines,
  // with 3 * 4 = 12 vertices announced in advance.
  for (u32 l = 0; l < 3; ++l) f.line(l, {u16(2 * l), u16(2 * l + 1), -1, -1, -1, -1, 0, 0, 0x10004});
  f.range(2, 0, 3);
  f.run(at::mpLib_80059554);
  using F = LineDrawFixture;
  const auto want = std::vector<std::string>{F::setup(0x33333333), F::begin(12)} + f.quad(0) + f.quad(1) + f.quad(2);
  EXPECT_EQ(f.mmio_log, want);
}

TEST(DebugDraw, EmptyRangesCallNothingAndWriteOnlyTheDynamicSlots) {
  for (i16 count : {0, -3}) {
    SCOPED_TRACE(count);
    LineDrawFixture f;
    // The flags 0x1000F make the lines live and of all four kinds, so nothing but the range count
    // keeps them from being drawn.
    for (u32 l = 0; l < 8; ++l) f.line(l, {0, 1, -1, -1, -1, -1, 0, 0, 0x1000F});
    for (u32 k = 0; k < 5; ++k) f.range(k, 0, count);
    const auto log = f.run(at::mpLib_80059554);
    EXPECT_TRUE(f.mmio_log.empty());
    EXPECT_TRUE(f.calls().empty());
    for (const auto& e : log) {
      // The subtraction is unsigned, so an address below sp wraps to a huge value and fails.
      // Allowed are the back chain at sp, the four mixed-range colour slots, and the saved link
      // register at kStackTop + 4.
      const u32 at = e.addr - LineDrawFixture::sp;
      EXPECT_TRUE(at == 0 || (at >= 168 && at < 184) || e.addr == testing::kStackTop + 4) << at;
    }
  }
}

// ---- mpLib_DrawZones ----


u32 temporary_below(u32 sp) { return ((sp - 12) & 0xFFFFFFF0) + 8; }

// A line strip does not close itself, so the outline of four corners needs a fifth vertex that
// repeats the first. Zones lie at depth zero.
std::vector<std::string> strip(f32 l, f32 r, f32 b, f32 t) {
  std::vector<std::string> out;
  for (const auto& [x, y] : {std::pair{l, b}, {r, b}, {r, t}, {l, t}, {l, b}}) {
    out.push_back(fifo(x));
    out.push_back(fifo(y));
    out.push_back(fifo(0.0f));
  }
  return out;
}

TEST(DebugDraw, ZonesTwiceEachThenTheAcceptedSubjects) {
  constexpr u32 sp = testing::kStackTop - 216;
  constexpr u32 kS1 = 0x80690000, kS2 = 0x80690100, kS3 = 0x80690200;
  DrawFixture f;
  f.stub_line_callees();
  // Planted in the order of the function's calls. Each rectangle pass has its own group of four,
  // while the subjects' boxes share a single GXBegin entry, as that call stands in a loop.
  std::vector<u32> sites = {at::TUL_CObjGetCurrent, at::TUL_LObjSetupInit,     at::GXSetCullMode,
                            at::GXClearVtxDesc,     at::GXSetVtxDesc,          at::GXSetVtxAttrFmt,
                            at::TUL_CObjGetCurrent, at::TUL_CObjGetViewingMtx, at::GXSetCurrentMtx,
                            at::GXLoadPosMtxImm};
  for (u32 e : at::kBlastZone) sites.push_back(e);
  for (u32 k = 0; k < 2; ++k)
    for (u32 c : {at::mpLib_SetupDraw, at::GXSetZMode, at::GXSetLineWidth, at::GXBegin}) sites.push_back(c);
  for (u32 e : at::kCamBounds) sites.push_back(e);
  for (u32 k = 0; k < 2; ++k)
    for (u32 c : {at::mpLib_SetupDraw, at::GXSetZMode, at::GXSetLineWidth, at::GXBegin}) sites.push_back(c);
  for (u32 c : {at::mpLib_SetupDraw, at::GXSetZMode, at::GXSetLineWidth, at::Camera_8002928C, at::GXBegin,
                at::TUL_StateInvalidate})
    sites.push_back(c);
  sub8::plant_calls(f.cpu(), {at::mpLib_DrawZones, sites});
  const f64 blast[] = {-200.3, 180.7, -110.25, 250.5}, cam[] = {-150.1, 140.9, -50.5, 120.75};
  const char* names[] = {"Left", "Right", "Bottom", "Top"};
  for (u32 k = 0; k < 4; ++k) {
    // Copies the value into the lambda, as it runs long after the loop variable is gone. Both
    // halves of f1 are filled, as a paired-single register would be after a single-precision load.
    f.log_stub(at::kBlastZone[k], std::string("Blast") + names[k], 0, [v = blast[k]](rt::Cpu& c) {
      c.regs.fpr[1] = {v, v};
    });
    f.log_stub(at::kCamBounds[k], std::string("Cam") + names[k], 0, [v = cam[k]](rt::Cpu& c) {
      c.regs.fpr[1] = {v, v};
    });
  }
  f.colour_stub(at::mpLib_SetupDraw, "SetupDraw", 3, 1);
  f.log_stub(at::GXSetZMode, "GXSetZMode", 3);
  f.log_stub(at::GXSetLineWidth, "GXSetLineWidth", 2);
  // Samples the word at sp + 8 at each GXBegin. It keeps the planted ABABABAB through the first
  // three rectangles and reads 0D0D0D0D from the fourth on, which pins down when that copy is
  // made.
  f.log_stub(at::GXBegin, "GXBegin", 3, [&f](rt::Cpu& c) { f.mmio_log.push_back(colour_at(c, sp + 8)); });
  // Returns 7 rather than 1 for accepted subjects, so that the function must take a non-zero
  // result as yes instead of comparing with 1.
  f.log_stub(at::Camera_8002928C, "Accept", 1, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kS2 ? 0 : 7; });
  f.log_stub(at::TUL_StateInvalidate, "StateInvalidate", 1);
  const u32 colours[] = {0x0A0A0A0A, 0x0B0B0B0B, 0x0C0C0C0C, 0x0D0D0D0D, 0x0E0E0E0E};
  for (u32 k = 0; k < 5; ++k) f.set_u32(0x804D8140 + 4 * k, colours[k]);
  f.set_u32(sp + 8, 0xABABABAB);
  // Three subjects, walked from the last added: S3, S2 (refused), S1.
  f.set_u32(0x804D6468, kS3);
  const u32 subjects[] = {kS1, kS2, kS3};
  for (u32 k = 0; k < 3; ++k) {
    const u32 e = subjects[k];
    // The link at + 4 leads to the subject added before, and zero ends the list. The walk from kS3
    // therefore goes S3, S2, S1.
    f.set_u32(e + 4, k == 0 ? 0 : subjects[k - 1]);
    // The first two values are the centre, the other four the left, right, bottom and top reach
    // relative to it. For S1 the box runs in x from 10.5 - 3.3 = 7.2 to 10.5 + 4.4 = 14.9.
    const f32 v[] = {10.5f + f32(k), 20.25f, -3.3f, 4.4f, -1.1f, 7.7f};
    const u32 off[] = {0x10, 0x14, 0x2C, 0x30, 0x34, 0x38};
    for (u32 i = 0; i < 6; ++i) f.set_f32(e + off[i], v[i]);
  }
  f.run(at::mpLib_DrawZones);
  // Each rectangle is drawn once with depth compare 3 (less or equal) and once with 4 (greater).
  // The part in front of the scene and the part behind it thus get different colours. The last
  // argument 0 leaves the depth buffer unchanged for the next pass.
  const auto rect = [&](u32 colour, u32 compare, const f64* e, const std::string& at_begin) {
    return std::vector<std::string>{fmt::format("SetupDraw({:X}) #{:08X}", temporary_below(sp), colour),
                                    fmt::format("GXSetZMode(1, {}, 0)", compare), "GXSetLineWidth(10, 0)",
                                    "GXBegin(B0, 0, 5)", at_begin} +
           strip(f32(e[0]), f32(e[1]), f32(e[2]), f32(e[3]));
  };
  // A subject has no set-up of its own. Colour, depth mode and line width are set once before the
  // walk, with the depth test off, so the boxes are not hidden by the scene.
  const auto subject = [&](u32 k) {
    const f32 x = 10.5f + f32(k), y = 20.25f;
    return std::vector<std::string>{fmt::format("Accept({:X})", subjects[k]), "GXBegin(B0, 0, 5)", "#0D0D0D0D"} +
           strip(x + -3.3f, x + 4.4f, y + -1.1f, y + 7.7f);
  };
  auto want = LineColouringFixture::prologue();
  want.pop_back();  // no colouring flags here
  // The prologue names the matrix slot of another function's frame. Here the matrix lies at sp +
  // 124, so the two lines that mention it are replaced.
  want[7] = fmt::format("CObjGetViewingMtx(80700000, {:X})", sp + 124);
  want[9] = fmt::format("GXLoadPosMtxImm({:X}, 0)", sp + 124);
  want = want + std::vector<std::string>{"BlastLeft()", "BlastRight()", "BlastBottom()", "BlastTop()"} +
         rect(0x0A0A0A0A, 3, blast, "#ABABABAB") + rect(0x0B0B0B0B, 4, blast, "#ABABABAB") +
         std::vector<std::string>{"CamLeft()", "CamRight()", "CamBottom()", "CamTop()"} +
         rect(0x0C0C0C0C, 3, cam, "#ABABABAB") + rect(0x0D0D0D0D, 4, cam, "#0D0D0D0D") +
         std::vector<std::string>{fmt::format("SetupDraw({:X}) #0E0E0E0E", temporary_below(sp)), "GXSetZMode(0, 3, 0)",
                                  "GXSetLineWidth(10, 0)"} +
         subject(2) + std::vector<std::string>{fmt::format("Accept({:X})", kS2)} + subject(0) +
         std::vector<std::string>{"StateInvalidate(FFFFFFFF)"};
  // Comparing entry by entry names the index of each difference instead of printing two long
  // lists. The two asserts stop the loop as soon as one list is shorter than the other.
  for (u32 i = 0; i < std::max(want.size(), f.mmio_log.size()); ++i) {
    ASSERT_LT(i, want.size());
    ASSERT_LT(i, f.mmio_log.size());
    EXPECT_EQ(f.mmio_log[i], want[i]) << i;
  }
  // Each of the four rectangle passes is written out; the subjects' set-up follows them.
  for (const u32 callee : {at::mpLib_SetupDraw, at::GXSetZMode, at::GXSetLineWidth})
    EXPECT_EQ(sites_in(f, at::mpLib_DrawZones, callee), (std::vector<u32>{0, 1, 2, 3, 4})) << fmt::format("{:08X}", callee);
  // The last two calls share site 4, one for each accepted subject. The refused subject reaches no
  // GXBegin.
  EXPECT_EQ(sites_in(f, at::mpLib_DrawZones, at::GXBegin), (std::vector<u32>{0, 1, 2, 3, 4, 4})) << "each subject's box";
  EXPECT_EQ(sites_in(f, at::mpLib_DrawZones, at::TUL_CObjGetCurrent), (std::vector<u32>{0, 1}));
}

// ---- mpLib_DrawCrosses ----

class CrossFixture : public DrawFixture {
 public:
  static constexpr u32 sp = testing::kStackTop - 96, kIds = 0x80690000, kColour = 0x80691000, kBuffer = 0x80458888;
  // Ids missing from this map are points that the lookup does not find.
  std::map<i32, std::array<f32, 3>> points;

  CrossFixture() {
    sub8::plant_calls(cpu(), {at::mpLib_DrawCrosses, {at::Ground_801C2D24, at::mpLib_SetupDraw, at::GXBegin}});
    stub(at::Ground_801C2D24, [this](rt::Cpu& c) {
      mmio_log.push_back(fmt::format("Ground({:X}, {:X})", c.regs.gpr[3], c.regs.gpr[4]));
      // The id must be read before the next line overwrites r3 with the result. It is taken as
      // signed so that negative ids can be keys. For an id that is not found the output slot stays
      // untouched, as it was from the previous lookup.
      const auto p = points.find(i32(c.regs.gpr[3]));
      c.regs.gpr[3] = p != points.end();
      if (p != points.end())
        for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, std::bit_cast<u32>(p->second[k]));
    });
    colour_stub(at::mpLib_SetupDraw, "SetupDraw", 3, 1);
    log_stub(at::GXBegin, "GXBegin", 3);
    set_u32(kColour, 0x31415926);
  }
  // Ids are stored as 16-bit values, and count is passed separately from the list's length so that
  // a test can hand over zero or a negative count with a non-empty list.
  mem::WriteLog draw(const std::vector<i16>& ids, i32 count) {
    for (u32 i = 0; i < ids.size(); ++i) set_u16(kIds + 2 * i, u16(ids[i]));
    cpu().regs.gpr[3] = kIds;
    cpu().regs.gpr[4] = u32(count);
    cpu().regs.gpr[5] = kColour;
    return run(at::mpLib_DrawCrosses);
  }
  static std::vector<std::string> cross(f32 x, f32 y, f32 z) {
    // Three segments through the point, one along each axis, reaching 3 units either way. That
    // makes 6 vertices or 18 FIFO words per point.
    const f32 v[6][3] = {{x - 3.0f, y, z}, {3.0f + x, y, z}, {x, y - 3.0f, z},
                         {x, 3.0f + y, z}, {x, y, z - 3.0f}, {x, y, 3.0f + z}};
    std::vector<std::string> out;
    for (const auto& p : v)
      for (f32 c : p) out.push_back(fifo(c));
    return out;
  }
};

TEST(DebugDraw, CrossesAtTheFoundPoints) {
  CrossFixture f;
  // The values expose arithmetic details: 1.0e7f sits where neighbouring floats are a whole unit
  // apart, and the -0.0f depth must reach the FIFO with its sign.
  f.points = {{5, {1.1f, -2.2f, 0.3f}}, {3, {1.0e7f, 0.1f, -0.0f}}};
  const auto log = f.draw({5, -2, 7, 3}, 4);
  const u32 slot = CrossFixture::sp + 52;
  // All lookups come before the drawing, because GXBegin needs the final vertex count: two found
  // points give 12, logged as C. The id -2 is sign-extended to FFFFFFFE on its way to the lookup.
  const auto want =
      std::vector<std::string>{fmt::format("Ground(5, {:X})", slot),
                               fmt::format("Ground(FFFFFFFE, {:X})", slot),
                               fmt::format("Ground(7, {:X})", slot),
                               fmt::format("Ground(3, {:X})", slot),
                               fmt::format("SetupDraw({:X}) #31415926", temporary_below(CrossFixture::sp)),
                               "GXBegin(A8, 0, C)"} +
      CrossFixture::cross(1.1f, -2.2f, 0.3f) + CrossFixture::cross(1.0e7f, 0.1f, -0.0f);
  EXPECT_EQ(f.mmio_log, want);
  // Found points are packed without gaps. Id 3 is fourth in the list, but as the second hit it
  // lands at kBuffer + 12, one 12-byte point after the first.
  EXPECT_EQ(rt::read32(f.cpu(), CrossFixture::kBuffer + 12), std::bit_cast<u32>(1.0e7f));
  EXPECT_EQ(rt::read32(f.cpu(), CrossFixture::sp + 8), 0x31415926u);
}

TEST(DebugDraw, CrossesOfNothing) {
  for (const i32 count : {0, -1}) {
    SCOPED_TRACE(count);
    CrossFixture f;
    f.points = {{5, {1, 2, 3}}};
    // Neither count allows a lookup, although id 5 would be found. A count treated as unsigned
    // would make -1 run far past the list.
    const auto log = f.draw({5}, count);
    EXPECT_TRUE(f.mmio_log.empty());
    for (const auto& e : log) EXPECT_GE(e.addr, CrossFixture::sp) << std::hex << e.addr;
  }
  CrossFixture f;
  // No id is found this time, so the function gets past its lookups but must stop before the
  // set-up. The untouched slot at sp + 8 shows that not even the colour is copied.
  const auto log = f.draw({1, 2}, 2);
  EXPECT_EQ(f.mmio_log.size(), 2u);  // both looked up, nothing drawn
  for (const auto& e : log) EXPECT_NE(e.addr, CrossFixture::sp + 8);
}

TEST(DebugDraw, CrossesStopLookingAtAFullBuffer) {
  CrossFixture f;
  std::vector<i16> ids;
  for (i16 i = 0; i < 130; ++i) {
    ids.push_back(i);
    f.points[i] = {f32(i), 1, 2};
  }
  // The list offers 130 points that would all be found, and the buffer takes 128. The lookup count
  // shows that the loop ends at the limit instead of fetching points and dropping them.
  f.draw(ids, 130);
  u32 lookups = 0, words = 0;
  std::string begin;
  for (const auto& s : f.mmio_log) {
    lookups += s.rfind("Ground(", 0) == 0;
    words += s.rfind("write CC008000", 0) == 0;
    if (s.rfind("GXBegin", 0) == 0) begin = s;
  }
  EXPECT_EQ(lookups, 128u);
  // 128 points times 6 vertices are 768, or 300 in hexadecimal.
  EXPECT_EQ(begin, "GXBegin(A8, 0, 300)");
  EXPECT_EQ(words, 768u * 3);
}

// ---- mpLib_DrawMatchingLines, mpLib_DrawSpecialPoints ----

TEST(DebugDraw, MatchingLinesByValueUnderMask) {
  // A line is drawn when it is live, not hidden, and its attributes under the mask equal value.
  // With mask 0xFF, 0x0301 becomes 0x01 and matches value 1. The value itself is not masked, so
  // 0x10001 can never equal a result that fits in 0xFF.
  struct Case {
    const char* name;
    u32 value, mask;
    std::vector<u32> lines;  // drawn, in order
  };
  // Line attributes 0x0201, 0x0301, 0x0202, 0x0201 (hidden), 0x0105 (not moving), 0x1001.
  const Case cases[] = {
      {"low byte 1", 0x01, 0xFF, {0, 1, 5}},
      {"bit 0x200", 0x200, 0x200, {0, 1, 2}},
      {"neither 0x100 nor 0x200", 0, 0x300, {5}},
      {"everything live", 0, 0, {0, 1, 2, 5}},
      {"a value outside the mask matches nothing", 0x10001, 0xFF, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawFixture f;
    sub8::plant_calls(f.cpu(), {at::mpLib_DrawMatchingLines, {at::mpLib_SetupDraw, at::GXBegin}});
    f.colour_stub(at::mpLib_SetupDraw, "SetupDraw", 3, 1);
    f.log_stub(at::GXBegin, "GXBegin", 3);
    f.set_line_count(6);
    const u16 attributes[] = {0x0201, 0x0301, 0x0202, 0x0201, 0x0105, 0x1001};
    const u32 flags[] = {0x10001, 0x10004, 0x10000, 0x50001, 0x00001, 0x10002};
    for (u32 l = 0; l < 6; ++l) {
      f.vertex(2 * l, 1.25f * f32(l), -0.5f * f32(l));
      f.vertex(2 * l + 1, 3.0f + f32(l), 7.75f);
      f.line(l, {u16(2 * l), u16(2 * l + 1), -1, -1, -1, -1, 0, attributes[l], flags[l]});
    }
    // The two depths of the quads are read from guest memory, so the test plants its own pair to
    // make the source visible in the log.
    f.set_f32(0x804D80E8, 12.5f);
    f.set_f32(0x804D80EC, -12.5f);
    f.set_u32(0x80690000, 0x13579BDF);
    f.cpu().regs.gpr[3] = c.value;
    f.cpu().regs.gpr[4] = c.mask;
    f.cpu().regs.gpr[5] = 0x80690000;
    f.run(at::mpLib_DrawMatchingLines);
    std::vector<std::string> want;
    if (!c.lines.empty()) {
      // The colour is passed from a fixed slot, 36 bytes into a 72-byte frame, without a temporary
      // below it. When no line matches, neither the set-up nor GXBegin may run, so want stays
      // empty.
      want = {fmt::format("SetupDraw({:X}) #13579BDF", testing::kStackTop - 72 + 36),
              fmt::format("GXBegin(80, 0, {:X})", 4 * c.lines.size())};
      for (u32 l : c.lines)
        for (const auto& [v, z] : {std::pair{2 * l, 12.5f}, {2 * l + 1, 12.5f}, {2 * l + 1, -12.5f}, {2 * l, -12.5f}}) {
          const f32 x = v % 2 ? 3.0f + f32(l) : 1.25f * f32(l), y = v % 2 ? 7.75f : -0.5f * f32(l);
          want.push_back(fifo(x));
          want.push_back(fifo(y));
          want.push_back(fifo(z));
        }
    }
    EXPECT_EQ(f.mmio_log, want);
  }
}

TEST(DebugDraw, SpecialPointsSixListsInTheirColours) {
  constexpr u32 sp = testing::kStackTop - 80;
  DrawFixture f;
  sub8::plant_calls(f.cpu(), {0x8005A220, std::vector<u32>(6, at::mpLib_DrawCrosses)});
  f.colour_stub(at::mpLib_DrawCrosses, "DrawCrosses", 5, 3);
  for (u32 k = 0; k < 6; ++k) f.set_u32(0x804D8128 + 4 * k, 0x11111111 * (k + 1));
  const auto log = f.run(0x8005A220);
  const u32 t = temporary_below(sp);
  // The counts are hexadecimal, so 15 stands for 21 ids and 50 for 80. The ids take two bytes
  // each: the list at 803BF5B0 ends at 803BF5B0 + A0 = 803BF650, where the next begins.
  EXPECT_EQ(f.mmio_log, (std::vector<std::string>{
                            fmt::format("DrawCrosses(804D397C, 4, {:X}) #11111111", t),
                            fmt::format("DrawCrosses(804D3984, 4, {:X}) #22222222", t),
                            fmt::format("DrawCrosses(803BF584, 15, {:X}) #33333333", t),
                            fmt::format("DrawCrosses(803BF5B0, 50, {:X}) #44444444", t),
                            fmt::format("DrawCrosses(803BF650, 19, {:X}) #55555555", t),
                            fmt::format("DrawCrosses(803BF684, 2E, {:X}) #66666666", t),
                        }));
  // The six calls share one temporary, but each colour also stays in a slot of its own in the
  // frame, from sp + 8 to sp + 28.
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(rt::read32(f.cpu(), sp + 8 + 4 * k), 0x11111111u * (k + 1)) << k;
  for (const auto& call : f.calls()) EXPECT_EQ(call.sp, t - 8);
}

// ---- mpLib_DrawSnapping ----

class SnappingFixture : public DrawFixture {
 public:
  // Builds two fighters and one item as linked guest records. Fighter 1 is complete and current,
  // and each test then alters the one field it is about.
  static constexpr u32 sp = testing::kStackTop - 344;
  static constexpr u32 kHeads = 0x80710000, kF1 = 0x80711000, kF2 = 0x80711100, kC1 = 0x80712000, kC2 = 0x80712200,
                       kI1 = 0x80713000, kItem = 0x80714000, kOther = 0x80716000;
  static constexpr u32 StateSetCullMode = 0x80361AD8, ftLib_GetCollData = 0x80086984, itGetKind = 0x8026B300,
                       mpLib_DrawEcbs = 0x80058B5C;
  u32 item_kind = 62;

  SnappingFixture() {
    // This sequence is planted twice, since the fighters' part and the items' part each contain
    // it. A test can tell which copy ran from the return address.
    std::vector<u32> setup = {at::GXClearVtxDesc,     at::GXSetVtxDesc,          at::GXSetVtxAttrFmt,
                              at::TUL_CObjGetCurrent, at::TUL_CObjGetViewingMtx, at::GXSetCurrentMtx,
                              at::GXLoadPosMtxImm};
    std::vector<u32> sites = {StateSetCullMode};
    sites.insert(sites.end(), setup.begin(), setup.end());
    for (u32 c : {ftLib_GetCollData, mpLib_DrawEcbs, at::mpLib_SetupDraw, at::GXBegin, at::mpLib_SetupDraw, at::GXBegin,
                  at::GXSetCullMode})
      sites.push_back(c);
    sites.insert(sites.end(), setup.begin(), setup.end());
    for (u32 c : {mpLib_DrawEcbs, itGetKind, mpLib_DrawEcbs}) sites.push_back(c);
    // Planted calls stand 4 bytes apart from the start of the function, so entry i returns to
    // offset 4 * (i + 1). The first mpLib_DrawEcbs is entry 9 and returns to 40, the items'
    // GXClearVtxDesc is entry 15 and returns to 64. Adding a site shifts the offsets that the
    // tests expect.
    sub8::plant_calls(cpu(), {at::mpLib_DrawSnapping, sites});
    stub_line_callees();
    log_stub(StateSetCullMode, "StateSetCullMode", 1);
    log_stub(ftLib_GetCollData, "GetCollData", 1, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kF1 ? kC1 : kC2; });
    log_stub(mpLib_DrawEcbs, "DrawEcbs", 1);
    log_stub(itGetKind, "itGetKind", 1, [this](rt::Cpu& c) { c.regs.gpr[3] = item_kind; });
    colour_stub(at::mpLib_SetupDraw, "SetupDraw", 3, 1);
    log_stub(at::GXBegin, "GXBegin", 3);
    // The list heads hang off this pointer, fighters at + 0x20 and items at + 0x24. Entries are
    // linked through + 8, and zero ends a list.
    set_u32(0x804D782C, kHeads);
    set_u32(kHeads + 0x20, kF1);
    set_u32(kF1 + 8, kF2);
    set_u32(kF2 + 8, 0);
    set_u32(kHeads + 0x24, kI1);
    set_u32(kI1 + 8, 0);
    set_u32(kI1 + 0x2C, kItem);
    // The current stamp. A record is drawn only if its own stamp equals it, so 77 in fighter 1
    // draws the box, and 76 in fighter 2 leads to a lookup and nothing more.
    set_u32(0x804D64AC, 77);
    set_u32(0x804D80E0, 0x1E1E1E1E);  // left
    set_u32(0x804D80E4, 0x2E2E2E2E);  // right
    // Fighter 1 drawn with its rectangles; fighter 2 stamped earlier.
    set_u8(kC1 + 0x35, 0x80);
    set_u32(kC1 + 0x38, 77);
    const f32 c1[] = {10.1f, 20.2f, 0.5f};
    for (u32 k = 0; k < 3; ++k) set_f32(kC1 + 4 + 4 * k, c1[k]);
    // In order: the horizontal reach, the vertical offset and the full height of the snapping
    // rectangles. The two values after them are the x positions of the box's right and left
    // points, relative to the fighter.
    const f32 snap[] = {2.2f, 1.1f, 4.4f};
    for (u32 k = 0; k < 3; ++k) set_f32(kC1 + 0x54 + 4 * k, snap[k]);
    set_f32(kC1 + 0xB4, 3.3f);
    set_f32(kC1 + 0xBC, -3.1f);
    set_u8(kC2 + 0x35, 0x80);
    set_u32(kC2 + 0x38, 76);
    // The item: its own record current, a kind-62 second record.
    set_u8(kItem + 0x3AD, 0x80);
    set_u32(kItem + 0x3B0, 77);
    set_u32(kItem + 0xDD4, kOther);
  }
  std::vector<std::string> setup_calls(const std::string& cull) {
    // Takes the matrix address from the recorded call, so this can be used only after run. The log
    // then has to show the same address being loaded by GXLoadPosMtxImm.
    const u32 m = calls_to(at::TUL_CObjGetViewingMtx).at(0).arg(4);
    return {cull,
            "GXClearVtxDesc()",
            "GXSetVtxDesc(9, 1)",
            "GXSetVtxAttrFmt(0, 9, 1, 4, 0)",
            "CObjGetCurrent()",
            fmt::format("CObjGetViewingMtx(80700000, {:X})", m),
            "GXSetCurrentMtx(0)",
            fmt::format("GXLoadPosMtxImm({:X}, 0)", m)};
  }
  static std::vector<std::string> rectangles() {
    const f32 px = 10.1f, py = 20.2f, pz = 0.5f, sx = 2.2f, sy = 1.1f, sz = 4.4f;
    // The right edge is 10.1 + 3.3 + 2.2 = 15.6 and the left one 10.1 - 3.1 - 2.2 = 4.8. The
    // middle is at 20.2 + 1.1 = 21.3, so the rectangles span 19.1 to 23.5. Keep the grouping of
    // the terms: each step rounds to single precision, and the test compares bits.
    const f32 xr = (px + 3.3f) + sx, yc = py + sy, h = 0.5f * sz, yt = h + yc, yb = yc - h, xl = (px + -3.1f) - sx;
    std::vector<std::string> out;
    for (const auto& [colour, x] : {std::pair{0x2E2E2E2Eu, xr}, {0x1E1E1E1Eu, xl}}) {
      out.push_back(fmt::format("SetupDraw({:X}) #{:08X}", temporary_below(sp), colour));
      out.push_back("GXBegin(B0, 0, 5)");
      for (const auto& [vx, vy] : {std::pair{x, yt}, {x, yb}, {px, yb}, {px, yt}, {x, yt}}) {
        out.push_back(fifo(vx));
        out.push_back(fifo(vy));
        out.push_back(fifo(pz));
      }
    }
    return out;
  }
};

TEST(DebugDraw, SnappingOfFightersAndItems) {
  SnappingFixture f;
  f.run(at::mpLib_DrawSnapping);
  using F = SnappingFixture;
  // The item gets two boxes. Its own record is drawn first, and only then is the kind asked for,
  // since the second record is drawn for kind 62. The items' part repeats no set-up when the
  // fighters' part has done it.
  const auto want =
      f.setup_calls("StateSetCullMode(0)") +
      std::vector<std::string>{fmt::format("GetCollData({:X})", F::kF1), fmt::format("DrawEcbs({:X})", F::kC1)} +
      F::rectangles() +
      std::vector<std::string>{fmt::format("GetCollData({:X})", F::kF2),
                               fmt::format("DrawEcbs({:X})", F::kItem + 0x378), fmt::format("itGetKind({:X})", F::kI1),
                               fmt::format("DrawEcbs({:X})", F::kOther + 0x30)};
  EXPECT_EQ(f.mmio_log, want);
  // The fighters' set-up, box and two rectangles; the items' box and second record's.
  auto returns = [&f](u32 callee) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(callee)) out.push_back(c.lr - at::mpLib_DrawSnapping);
    return out;
  };
  EXPECT_EQ(returns(at::GXClearVtxDesc), (std::vector<u32>{8}));
  EXPECT_EQ(returns(F::mpLib_DrawEcbs), (std::vector<u32>{40, 92, 100}));
  EXPECT_EQ(returns(at::mpLib_SetupDraw), (std::vector<u32>{44, 52}));
  EXPECT_EQ(returns(at::GXBegin), (std::vector<u32>{48, 56}));
}

TEST(DebugDraw, SnappingCases) {
  using F = SnappingFixture;
  {
    // Snap reach and offset both zero (-0.0 counts): the box, no rectangle.
    F f;
    // Only these two fields decide, and they are compared as numbers, so -0.0 counts as zero. The
    // height at + 0x5C keeps its 4.4 and does not bring the rectangles back.
    f.set_f32(F::kC1 + 0x54, -0.0f);
    f.set_f32(F::kC1 + 0x58, 0.0f);
    f.set_u32(0x804D782C + 0, F::kHeads);
    f.set_u32(F::kHeads + 0x24, 0);
    f.run(at::mpLib_DrawSnapping);
    const auto want =
        f.setup_calls("StateSetCullMode(0)") + std::vector<std::string>{fmt::format("GetCollData({:X})", F::kF1),
                                                                        fmt::format("DrawEcbs({:X})", F::kC1),
                                                                        fmt::format("GetCollData({:X})", F::kF2)};
    EXPECT_EQ(f.mmio_log, want);
  }
  {
    // Items only: the other set-up; a stale item record still has its
    // kind-62 record drawn.
    F f;
    f.set_u32(F::kHeads + 0x20, 0);
    // The stale stamp suppresses only the item's own box. The kind query and the second record do
    // not depend on it.
    f.set_u32(F::kItem + 0x3B0, 70);
    f.run(at::mpLib_DrawSnapping);
    const auto want =
        f.setup_calls("GXSetCullMode(0)") + std::vector<std::string>{fmt::format("itGetKind({:X})", F::kI1),
                                                                     fmt::format("DrawEcbs({:X})", F::kOther + 0x30)};
    EXPECT_EQ(f.mmio_log, want);
    // The items' own set-up and second record's box.
    EXPECT_EQ(f.calls_to(at::GXClearVtxDesc).at(0).lr, at::mpLib_DrawSnapping + 64);
    EXPECT_EQ(f.calls_to(F::mpLib_DrawEcbs).at(0).lr, at::mpLib_DrawSnapping + 100);
  }
  {
    // An item without its initialised bit: nothing at all for it.
    F f;
    f.set_u32(F::kHeads + 0x20, 0);
    // 0x7F has all bits but the top one, so the test fails if another bit is consulted. The set-up
    // still runs, as it depends on the list having an item and not on the item's state.
    f.set_u8(F::kItem + 0x3AD, 0x7F);
    f.run(at::mpLib_DrawSnapping);
    EXPECT_EQ(f.mmio_log, f.setup_calls("GXSetCullMode(0)"));
  }
  {
    // With both lists empty not even the set-up is made, so the render state stays as it was.
    F f;
    f.set_u32(F::kHeads + 0x20, 0);
    f.set_u32(F::kHeads + 0x24, 0);
    f.run(at::mpLib_DrawSnapping);
    EXPECT_TRUE(f.mmio_log.empty());
    EXPECT_TRUE(f.calls().empty());
  }
}

// ---- mpLib_DrawEcbs ----

class EcbFixture : public DrawFixture {
 public:
  // Fixture for the boxes of one collision record. The record holds four positions of 12 bytes
  // from + 4 on and five boxes of 32 bytes from + 0x64 on, all filled with distinct values.
  static constexpr u32 sp = testing::kStackTop - 240, kColl = 0x80715000;
  EcbFixture() {
    std::vector<u32> sites;
    for (u32 k = 0; k < 8; ++k) {
      sites.push_back(at::mpLib_SetupDraw);
      sites.push_back(at::GXBegin);
    }
    sub8::plant_calls(cpu(), {0x80058B5C, sites});
    colour_stub(at::mpLib_SetupDraw, "SetupDraw", 3, 1);
    log_stub(at::GXBegin, "GXBegin", 3);
    // Positions and boxes of unusual values; box k's point p at (k + p / 10, -k - p / 100).
    const f32 pos[4][3] = {{10.1f, 20.2f, 0.3f}, {-5.5f, 7.25f, 1.1f}, {3.3f, -4.4f, -2.2f}, {100.5f, 0.7f, 9.9f}};
    for (u32 k = 0; k < 4; ++k)
      for (u32 c = 0; c < 3; ++c) set_f32(kColl + 4 + 12 * k + 4 * c, pos[k][c]);
    for (u32 box : {0x64u, 0x84u, 0xA4u, 0xC4u, 0xE4u})
      for (u32 p = 0; p < 4; ++p) {
        // Derived from the box's offset, so reading the wrong box changes the result. Box 0xA4 is
        // 164 in decimal, which puts its point 1 at about (10.35, -5.135).
        set_f32(kColl + box + 8 * p, f32(box) / 16.0f + f32(p) * 0.1f);
        set_f32(kColl + box + 8 * p + 4, -f32(box) / 32.0f - f32(p) * 0.01f);
      }
  }
  f32 at_(u32 offset) { return std::bit_cast<f32>(rt::read32(cpu(), kColl + offset)); }
  std::vector<std::string> box(u32 position, u32 box, f32 (*z)(f32), bool closed) {
    std::vector<std::string> out;
    // Visits the points in the order 0, 2, 1, 3. The entries at 0x10 and 0x18 are the right and
    // left ones, the same fields the snapping rectangles use in box 0xA4. Alternating between the
    // two pairs goes round the diamond, while plain index order would cross it.
    std::vector<u32> points = {0x00, 0x10, 0x08, 0x18};
    if (closed) points.push_back(0x00);
    for (u32 p : points) {
      out.push_back(fifo(at_(position) + at_(box + p)));
      out.push_back(fifo(at_(position + 4) + at_(box + p + 4)));
      out.push_back(fifo(z(at_(position + 8))));
    }
    return out;
  }
  std::vector<std::string> cross(u32 position, f32 (*z)(f32)) {
    const f32 x = at_(position), y = at_(position + 4), zz = z(at_(position + 8));
    std::vector<std::string> out;
    // Two segments through the position, one unit to each side, both at the same adjusted depth as
    // the box they belong to.
    for (const auto& [vx, vy] : {std::pair{x - 1.0f, y}, {1.0f + x, y}, {x, y - 1.0f}, {x, 1.0f + y}}) {
      out.push_back(fifo(vx));
      out.push_back(fifo(vy));
      out.push_back(fifo(zz));
    }
    return out;
  }
  static std::string setup(u32 colour) { return fmt::format("SetupDraw({:X}) #{:08X}", temporary_below(sp), colour); }
};

TEST(DebugDraw, EnvironmentBoxesOfOneRecord) {
  for (const bool flag : {false, true}) {
    SCOPED_TRACE(flag);
    EcbFixture f;
    // The two bytes differ only in bit 0x02, which picks box 0x64 or 0xA4 for the fourth position.
    // The first three boxes must come out the same in both rounds.
    f.set_u8(EcbFixture::kColl + 0x34, flag ? 0xFF : 0xFD);
    f.cpu().regs.gpr[3] = EcbFixture::kColl;
    const auto log = f.run(0x80058B5C);
    using F = EcbFixture;
    // Depth shifts of 0, -0.5, -1 and +0.5 for the four positions, so that boxes at equal depth do
    // not coincide. These lambdas must stay without captures, because box and cross take plain
    // function pointers.
    const auto same = [](f32 z) { return z; };
    const auto lower_half = [](f32 z) { return z - 0.5f; };
    const auto lower_one = [](f32 z) { return z - 1.0f; };
    const auto higher_half = [](f32 z) { return 0.5f + z; };
    // Three filled boxes, each followed by its cross in the same colour at about half strength, as
    // FFA030 becomes 805018. The fourth box is an outline, so it is a closed strip of 5 vertices,
    // and its cross keeps the box's colour.
    const auto want =
        std::vector<std::string>{F::setup(0xFFA030FF), "GXBegin(80, 0, 4)"} + f.box(0x04, 0xA4, same, false) +
        std::vector<std::string>{F::setup(0x805018FF), "GXBegin(A8, 0, 4)"} + f.cross(0x04, same) +
        std::vector<std::string>{F::setup(0xFF5A20FF), "GXBegin(80, 0, 4)"} + f.box(0x10, 0xC4, lower_half, false) +
        std::vector<std::string>{F::setup(0x802D10FF), "GXBegin(A8, 0, 4)"} + f.cross(0x10, lower_half) +
        std::vector<std::string>{F::setup(0x2020FFFF), "GXBegin(80, 0, 4)"} + f.box(0x1C, 0xE4, lower_one, false) +
        std::vector<std::string>{F::setup(0x101080FF), "GXBegin(A8, 0, 4)"} + f.cross(0x1C, lower_one) +
        std::vector<std::string>{F::setup(0xFFFFFF80), "GXBegin(B0, 0, 5)"} +
        f.box(0x28, flag ? 0x64 : 0xA4, higher_half, true) +
        std::vector<std::string>{F::setup(0xFFFFFF80), "GXBegin(A8, 0, 4)"} + f.cross(0x28, higher_half);
    EXPECT_EQ(f.mmio_log, want);
    // The eight colours first, byte by byte, in their slot order.
    std::vector<u32> first;
    for (const auto& e : log) {
      if (first.size() == 32) break;
      // Skips the back chain at the bottom of the frame and stops below the caller's frame, where
      // the link register is saved. The first 32 stores left are then the eight colours of four
      // bytes each.
      if (e.addr >= F::sp + 4 && e.addr < F::sp + 240) first.push_back(e.addr - F::sp);  // past the back chain
    }
    std::vector<u32> slots;
    for (u32 slot : {8u, 220u, 216u, 212u, 208u, 204u, 200u, 196u})
      for (u32 b = 0; b < 4; ++b) slots.push_back(slot + b);
    EXPECT_EQ(first, slots);
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests

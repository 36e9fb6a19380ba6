// Measuring a line of a text's stream: the advance of characters and
// spaces, proportional widths from the built-in and the slot's width
// tables, the commands that change widths (through the state stack, with
// the measuring flag), sub-stream calls, and the text left as it was.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "sub12_text.h"

namespace korv::game::sub12::text {
namespace {

using Bytes = std::vector<u8>;

// The blocks lie 0x1000 apart so that they cannot overlap, with W and H as adjacent words. The
// address of kSub is also spelled out byte by byte in the streams that call it, so moving it means
// changing those streams.
constexpr u32 T = 0x80620000, kStack = 0x80621000, P = 0x80622000, W = 0x80623000, H = 0x80623004;
constexpr u32 kSub = 0x80624000, kFont = 0x80625000, kFontWidths = 0x80626000;

// Codes of the commands that only the dispatch table fixes.
constexpr u8 kCall = 0x06, kSpeed = 0x08, kPropOn = 0x16, kPropOff = 0x17, kSpace = 0x18, kReset = 0x01;
constexpr u8 kNewLine = 0x02, kBad = 0x19;

// The measurement's handler blocks.
constexpr u32 bEnd = 0x803A8204, bCall = 0x803A8220, bScale = 0x803A823C, bScaleEnd = 0x803A828C;
// bThree, bFour and bFive step over a whole command of that many bytes, its code included.
constexpr u32 bFive = 0x803A829C, bKerning = 0x803A82A4, bKerningEnd = 0x803A82F0, bFour = 0x803A8314;
constexpr u32 bThree = 0x803A831C, bPropOn = 0x803A8324, bPropOff = 0x803A832C, bSpace = 0x803A8334;
constexpr u32 bOther = 0x803A843C;

// Each test builds its own machine, so changed tables, registers or text fields do not carry over.
// Adjustments to the text go between construction and measure().
struct Line {
  Machine m{{"tulcore/baselib/sislib", "tulcore/baselib/tul_3A76"}};
  Line() {
    m.quiet({g::OSVozaz});
    m.call(InitArena, {0x1000});
    // Every code first gets the common block; the next loop then overwrites those with a block of
    // their own, so the two loops cannot be swapped.
    for (u32 c = 0; c < 27; ++c) m.w32(kMeasureTable + 4 * c, bOther);
    for (const auto& [code, block] : {std::pair{0x00, bEnd},
                                      {kCall, bCall},
                                      {0x0E, bScale},
                                      {0x0F, bScaleEnd},
                                      {0x07, bFive},
                                      {kSpeed, bFive},
                                      {0x09, bFive},
                                      {0x0A, bKerning},
                                      {0x0B, bKerningEnd},
                                      {0x0C, bFour},
                                      {0x05, bThree},
                                      {kPropOn, bPropOn},
                                      {kPropOff, bPropOff},
                                      {kSpace, bSpace},
                                      {kBad, 0x803A8210}})
      m.w32(kMeasureTable + 4 * u32(code), block);
    // These values are repeated in kOrigin, kCell, kSpaceWidth and fixed(), and both places have
    // to change together.
    m.wf(fixed_unit, 0.005f);
    m.w64(bias_signed, 0x4330000080000000);
    m.w64(bias_unsigned, 0x4330000000000000);
    m.wf(origin, 0.5f);
    m.wf(cell_size, 24);
    m.wf(space_width, 10.25f);
    // 160 bytes reach past the last field, align at 0x9E. Unless a test says otherwise, str_buf is
    // therefore null, the slot is 0, proportional widths are off and the state stack is empty.
    m.fill(T, 160, 0);
    m.fill(kStack, 32, 0);
    m.w32(T + stack, kStack);
    m.w16(T + stack_size, 16);
    m.wf(T + char_scale_x, 2);
    m.wf(T + char_scale_y, 1.25f);
    m.wf(T + kerning_x, 1.5f);
    m.wf(T + kerning_y, 7);
    // The right width varies with the index, so a neighbouring entry gives a different result:
    // entry 7 is 0x0302, entry 8 is 0x0303.
    for (u32 i = 0; i < 288; ++i) m.w16(kWidths + 2 * i, u16(0x0300 + (i % 5)));  // left 3, right i % 5
  }
  // The stream must bring its own 0x00 terminator. The 999s make a result that was not stored
  // stand out.
  void measure(const Bytes& stream) {
    m.bytes(P, stream);
    m.wf(W, 999);
    m.wf(H, 999);
    m.call(Measure, {P, T, W, H});
  }
  f64 width() { return lfs(m.r32(W)); }
  f64 height() { return lfs(m.r32(H)); }
};

// Expected values go through the same single-precision and fused operations as the guest code, in
// the same order, because the tests compare exactly. With the default scale and kerning one
// character adds 2 * (24 + 1.5) = 51.
const f64 kOrigin = 0.5, kCell = 24, kSpaceWidth = lfs(bits(10.25f));

// The advance of one character of scale sx with kerning kx, added to w.
f64 advance(f64 w, f64 sx, f64 kx) { return ppc::fmadds(sx, ppc::fadds(kCell, kx), w); }

// The kerning is taken off even when no character added it, so the width is negative: 0.5 - 1.5 =
// -1. The height is 24 * 1.25 = 30.
TEST(TUL_SisLib_803A8134, AnEmptyLineIsTheOriginLessTheKerning) {
  Line t;
  t.measure({0x00});
  EXPECT_EQ(t.width(), ppc::fsubs(kOrigin, 1.5));
  EXPECT_EQ(t.height(), ppc::fmuls(kCell, 1.25));
}

// A byte from 0x20 up starts a two-byte character, so 0x7F is the second half of the one begun by
// 0x41. 0x1B and 0x1F lie beyond the table's last code and add nothing. The width is 0.5 + 51 + 51
// + 23.5 - 1.5 = 124.5.
TEST(TUL_SisLib_803A8134, CharactersAndSpacesAdvanceByTheCellAndTheKerningTimesTheScale) {
  Line t;
  t.measure({0x20, 0x21, 0x1B, 0x41, 0x7F, kSpace, 0x1F, 0x00});
  f64 w = kOrigin;
  w = advance(w, 2, 1.5);
  w = advance(w, 2, 1.5);
  w = ppc::fmadds(2, ppc::fadds(kSpaceWidth, 1.5), w);
  EXPECT_EQ(t.width(), ppc::fsubs(w, 1.5));
  EXPECT_EQ(t.height(), ppc::fmuls(kCell, 1.25));
}

// Glyph 0x2007 takes built-in entry 7, and 0x4002 takes entry 2 of the table that the slot's font
// points to at offset 4. Left plus right less 2 is taken off, times the scale: 6 for the first, 2
// for the second, which leaves 93.
TEST(TUL_SisLib_803A8134, ProportionalWidthsTakeOffTheBlankColumnsOfEachGlyph) {
  Line t;
  t.m.w8(T + sis_id, 2);
  t.m.w32(slot_data + 8, kFont);
  t.m.w32(kFont + 4, kFontWidths);
  t.m.w16(kFontWidths + 2 * 2, 0x0102);  // left 1, right 2
  t.m.w8(T + proportional, 1);
  t.measure({0x20, 0x07, 0x40, 0x02, 0x00});
  f64 w = kOrigin;
  w = advance(w, 2, 1.5);
  w = ppc::fnmsubs(2, 3 + 2 - 2, w);  // built-in entry 7: left 3, right 2
  w = advance(w, 2, 1.5);
  w = ppc::fnmsubs(2, 1 + 2 - 2, w);
  EXPECT_EQ(t.width(), ppc::fsubs(w, 1.5));
  EXPECT_EQ(t.m.r8(T + proportional), 1) << "only copied";
}

// The same glyph comes three times, but only the middle one loses 2 * (3 + 3 - 2) = 8.
TEST(TUL_SisLib_803A8134, ProportionalWidthsCanBeSwitchedOnAndOffInTheLine) {
  Line t;
  t.measure({0x20, 0x03, kPropOn, 0x20, 0x03, kPropOff, 0x20, 0x03, 0x00});
  f64 w = kOrigin;
  w = advance(w, 2, 1.5);
  w = advance(w, 2, 1.5);
  w = ppc::fnmsubs(2, 3 + 3 - 2, w);
  w = advance(w, 2, 1.5);
  EXPECT_EQ(t.width(), ppc::fsubs(w, 1.5));
  EXPECT_EQ(t.m.r8(T + proportional), 0);
}

// Slot 0 has no font here, so the register for the width table is not loaded and r29 decides the
// result. It is set after the fixture's own guest call and just before measuring; entry 3 then
// takes off 2 * 16 = 32.
TEST(TUL_SisLib_803A8134, ProportionalGlyphsOfASlotWithoutAFontUseTheRegistersOldValue) {
  Line t;
  t.m.w8(T + proportional, 1);
  t.m.cpu().regs.gpr[29] = kFontWidths;
  t.m.w16(kFontWidths + 2 * 3, 0x0909);
  t.measure({0x40, 0x03, 0x00});
  EXPECT_EQ(t.width(), ppc::fsubs(ppc::fnmsubs(2, 9 + 9 - 2, advance(kOrigin, 2, 1.5)), 1.5));
}

// The 8.8 operand n as the measurement turns it into a single.
f64 fixed(u16 n, bool is_signed) {
  // The integer becomes the low word of a double whose high word stands for 2^52, and subtracting
  // the bias leaves its value; flipping the sign bit lets negatives work too. With the unit 0.005,
  // 0x0200 gives 512 * 0.005 = 2.56, and signed 0xF000 gives -4096 * 0.005 = -20.48.
  const u32 low = is_signed ? u32(i32(i16(n))) ^ 0x80000000 : n;
  return ppc::fmuls(ppc::fsubs(ppc::double_of(0x4330000000000000 | low),
                               ppc::double_of(is_signed ? 0x4330000080000000 : 0x4330000000000000)),
                    lfs(bits(0.005f)));
}

TEST(TUL_SisLib_803A8134, ScaleAndKerningChangeTheAdvanceAndAreUndoneAtTheEnd) {
  Line t;
  // An entry already on the stack, which the measurement must leave alone while it pushes and pops
  // above it.
  t.m.bytes(kStack, {0x10, 0x20, 0x30, 0x02});
  t.m.w16(T + stack_used, 4);
  // The scale is not closed, so the end code has to undo it. The skipped commands carry operands
  // such as 0 and 9 that would end the line or act as codes if a length were wrong.
  t.measure({0x0E, 0x02, 0x00, 0x03,   0x00, 0x20, 0x41, 0x0A, 0xF0,   0x00,     0x12, 0x34, 0x20,
             0x42, 0x0B, 0x20, 0x43,   0x0C, 1,    2,    3,    0x05,   0,        9,    0x07, 0,
             0,    0,    0,    kSpeed, 1,    2,    3,    4,    kReset, kNewLine, 0x0D, 0x00});
  const f64 sx = fixed(0x0200, false), sy = fixed(0x0300, false), kx = fixed(0xF000, true);
  // Pushing multiplies by 256, so 1.5 is stored as 0x0180, but popping multiplies by 0.005 and
  // gives about 1.92. The kerning after its end command is therefore not the one from before.
  const f64 kx_back = fixed(0x0180, true);  // 1.5 through the stack's 8.8 bytes and back
  f64 w = kOrigin;
  w = advance(w, sx, 1.5);
  w = advance(w, sx, kx);
  w = advance(w, sx, kx_back);
  EXPECT_EQ(t.width(), ppc::fsubs(w, kx_back)) << "the kerning taken off is the one at the end";
  EXPECT_EQ(ppc::bits_of(lfs(t.m.r32(T + kerning_y))), ppc::bits_of(fixed(0x0700, true)))
      << "the kerning end set the y spacing, and the finish does not restore it";
  EXPECT_EQ(t.height(), ppc::fmuls(kCell, sy));
  // Exactly 2 and 1.5 again, not values rounded through the stack, so these fields are put back
  // from copies.
  EXPECT_EQ(t.m.rf(T + char_scale_x), 2.0f);
  EXPECT_EQ(t.m.rf(T + char_scale_y), 1.25f);
  EXPECT_EQ(t.m.rf(T + kerning_x), 1.5f);
  EXPECT_EQ(t.m.r16(T + stack_used), 4);
  EXPECT_EQ(t.m.rbytes(kStack, 16), (Bytes{0x10, 0x20, 0x30, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}))
      << "the scale entry left behind is cleared";
}

// The popped entry gives a kerning of 256 * 0.005 = 1.28 and a y spacing of 640 * 0.005 = 3.2.
TEST(TUL_SisLib_803A8134, AKerningEndBeforeItsKerningPopsTheRenderersEntryAndKeepsItsY) {
  Line t;
  t.m.bytes(kStack, {0x01, 0x00, 0x02, 0x80, 0x01});  // a kerning entry of the renderer
  t.m.w16(T + stack_used, 5);
  t.measure({0x0B, 0x20, 0x41, 0x00});
  const f64 kx = fixed(0x0100, true);
  EXPECT_EQ(t.width(), ppc::fsubs(advance(kOrigin, 2, kx), kx));
  EXPECT_EQ(t.m.rf(T + kerning_x), 1.5f) << "restored";
  EXPECT_EQ(ppc::bits_of(lfs(t.m.r32(T + kerning_y))), ppc::bits_of(fixed(0x0280, true))) << "not undone";
  EXPECT_EQ(t.m.r16(T + stack_used), 5) << "the renderer's entry stays";
}

// A non-null str_buf together with proportional widths makes both kerning commands do nothing,
// though the four operand bytes are still stepped over; their zeros would otherwise end the line.
TEST(TUL_SisLib_803A8134, ADynamicTextWithProportionalWidthsSkipsKerning) {
  Line t;
  t.m.w32(T + str_buf, 0x80627000);
  t.measure({kPropOn, 0x0A, 0xF0, 0x00, 0x00, 0x00, 0x20, 0x41, 0x0B, 0x00});
  EXPECT_EQ(t.width(), ppc::fsubs(ppc::fnmsubs(2, 3 + 0 - 2, advance(kOrigin, 2, 1.5)), 1.5));
  EXPECT_EQ(t.m.r16(T + stack_used), 0);
}

// The four bytes after the code are the big-endian address of kSub. A 0x00 inside the sub-stream
// returns to the byte after them instead of ending the line.
TEST(TUL_SisLib_803A8134, ACalledSubStreamIsMeasuredInPlaceAndReturnsAfterTheCall) {
  Line t;
  t.m.bytes(kSub, {0x20, 0x41, kSpace, 0x00});
  t.measure({0x20, 0x41, kCall, 0x80, 0x62, 0x40, 0x00, 0x20, 0x41, 0x00});
  f64 w = kOrigin;
  w = advance(w, 2, 1.5);
  w = advance(w, 2, 1.5);
  w = ppc::fmadds(2, ppc::fadds(kSpaceWidth, 1.5), w);
  w = advance(w, 2, 1.5);
  EXPECT_EQ(t.width(), ppc::fsubs(w, 1.5));
  EXPECT_EQ(t.m.r16(T + stack_used), 0);
  EXPECT_EQ(t.m.rbytes(kStack, 16), Bytes(16, 0));
}

// The inner stream sits at kSub + 0x100, clear of the outer one's seven bytes. Losing a return
// level would drop the glyphs that follow it.
TEST(TUL_SisLib_803A8134, NestedCallsReturnInReverseOrder) {
  Line t;
  t.m.bytes(kSub, {kCall, 0x80, 0x62, 0x41, 0x00, kSpace, 0x00});  // calls the next, then a space
  t.m.bytes(kSub + 0x100, {0x20, 0x41, 0x00});
  t.measure({kCall, 0x80, 0x62, 0x40, 0x00, 0x20, 0x41, kSpace, 0x00});
  f64 w = kOrigin;
  w = advance(w, 2, 1.5);                               // the inner sub-stream
  w = ppc::fmadds(2, ppc::fadds(kSpaceWidth, 1.5), w);  // back in the outer one
  w = advance(w, 2, 1.5);                               // back in the line
  w = ppc::fmadds(2, ppc::fadds(kSpaceWidth, 1.5), w);
  EXPECT_EQ(t.width(), ppc::fsubs(w, 1.5));
  EXPECT_EQ(t.m.r16(T + stack_used), 0);
}

TEST(TUL_SisLib_803A8134, ADispatchIntoTheMiddleOfABlockStops) {
  Line t;
  // Written directly, not through measure(), because the call is expected to stop. The table sends
  // kBad to 0x803A8210, which lies between the starts of bEnd and bCall.
  t.m.bytes(P, {kBad, 0x00});
  EXPECT_EQ(t.m.stop_of(Measure, {P, T, W, H}),
            "internal error: entered unreachable code: TUL_SisLib_803A8134: no block at 0x803a8210");
}

TEST(TUL_SisLib_803A8134, EachSavedStateIsPushedAndPoppedFromASiteOfItsOwn) {
  // The stack's push and pop as stand-ins: the scale's and the kerning's
  // pushes, then the kerning end's, the scale end's and the end's pops.
  Line t;
  // The stubs must be in place before measuring. Sites are listed in the order of the calls:
  // kerning end, scale end, then the line's end give pops 2, 1, 0.
  t.m.stub(Push);
  t.m.answer(Pop, 0);
  t.measure({0x0E, 0x02, 0x00, 0x03, 0x00, 0x0A, 0xF0, 0x00, 0x12, 0x34, 0x0B, 0x0F, 0x00});
  EXPECT_EQ(t.m.sites(Measure, Push), (std::vector<u32>{1, 2}));
  EXPECT_EQ(t.m.sites(Measure, Pop), (std::vector<u32>{2, 1, 0}));
}

}  // namespace
}  // namespace korv::game::sub12::text

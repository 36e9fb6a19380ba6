// The text renderer: its early exits, the GX set-up of the direct and the
// GObj paths, the background quad, the glyph quads with line placement,
// alignment, fitting and clipping, the commands of the walk, the typewriter
// reveal across passes, and the drawing state put back at the exit.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "sub12_text.h"

namespace korv::game::sub12::text {
namespace {

using Bytes = std::vector<u8>;
using Words = std::vector<u32>;
using testing::kStackTop;

// Tests build a Renderer, set fields of the text at T, write a command stream at P and call Render
// as {0, T} for the direct path or {kGObj, pass} for the GObj path. GX and Measure are stubbed, so
// the checks look at recorded calls, vertex words from the fifo and the fields left in T. Expected
// numbers are computed with the ppc helpers, since the comparison is bit for bit and a plain C++
// expression could round differently. T keeps its reveal state between passes, so the typewriter
// tests call direct() repeatedly on one Renderer.
constexpr u32 T = 0x80620000, P = 0x80622000, kGObj = 0x80630000, kCamera = 0x80631000;
constexpr u32 kCallback = 0x80632000, kFont = 0x80633000, kFontImages = 0x80640000, kFontWidths = 0x80634000;
// Base of the renderer's 456-byte stack frame. Expected pointers such as sp + 20 (glyph colour),
// sp + 104 (position matrix) and sp + 152 (texture object) are its locals, so they shift together
// if the frame size or the stack top changes.
constexpr u32 sp = kStackTop - 456;

// Command codes as the jump table below gives them.
constexpr u8 cEnd = 0x00, cReset = 0x01, cNewLine = 0x02, cStop = 0x03, cPause = 0x05, cCall = 0x06;
constexpr u8 cOffset = 0x07, cSpeed = 0x08, cKerning = 0x0A, cKerningEnd = 0x0B, cColor = 0x0C, cColorEnd = 0x0D;
constexpr u8 cScale = 0x0E, cScaleEnd = 0x0F, cCenter = 0x10, cLeft = 0x11, cRight = 0x12, cAlignEnd = 0x13;
constexpr u8 cPropOn = 0x14, cPropOff = 0x15, cFitOn = 0x16, cFitOff = 0x17, cSpace = 0x18, cBad = 0x19;

// The constants of the renderer, at unusual values.
const f64 kFixedUnit = lfs(bits(0.005f)), kOrigin = lfs(bits(0.125f)), kCell = 24, kUnit = lfs(bits(0.9375f));
// The constructor writes the same numbers into the machine's memory, so both lists must stay
// equal. With a unit of 0.9375 and an origin of 0.125 instead of 1 and 0, a result that bypasses
// either constant differs in its bits.
const f64 kCenter = lfs(bits(0.4375f)), kSpaceAdvance = 11.5;

// A machine prepared for one text: tables, constants, stubs and the text block itself. The stubs
// capture this, so they write into the members of the same object, and a test can change
// line_width or line_height after construction and still affect the next Measure.
struct Renderer {
  Machine m{{"tulcore/baselib/sislib", "tulcore/baselib/tul_3A76"}};
  // Copied when the call happens, because the renderer passes a pointer to a stack local that the
  // next glyph overwrites.
  std::vector<Words> tev_colours;  // (register, word) of each GXSetTevColor
  Words matrix;                    // the position matrix loaded
  // What the Measure stub reports for whichever line is asked about, so that placement is tested
  // apart from the real measuring code.
  f32 line_width = 100, line_height = 30;
  Renderer() {
    m.quiet({g::OSVozaz});
    // The arena has to exist before text() runs below, since that takes the text's stack from
    // Alloc.
    m.call(InitArena, {0x2000});
    const std::vector<std::pair<u8, u32>> handlers{
        {cEnd, 0x803A8A58},     {cReset, 0x803A8A74},      {cNewLine, 0x803A8B10}, {cStop, 0x803A8B78},
        {cPause, 0x803A8BA8},   {cSpeed, 0x803A8BDC},      {cOffset, 0x803A8BEC},  {cCall, 0x803A8CC0},
        {cKerning, 0x803A8CDC}, {cKerningEnd, 0x803A8D48}, {cColor, 0x803A8D6C},   {cColorEnd, 0x803A8D98},
        {cScale, 0x803A8DA8},   {cScaleEnd, 0x803A8E00},   {cCenter, 0x803A8E10},  {cLeft, 0x803A8E2C},
        {cRight, 0x803A8E48},   {cAlignEnd, 0x803A8E64},   {cPropOn, 0x803A8E74},  {cPropOff, 0x803A8E80},
        {cFitOn, 0x803A8E8C},   {cFitOff, 0x803A8E98},     {cSpace, 0x803A8EA4},   {cBad, 0x803A9000}};
    // All 27 entries first get one common target, then the listed codes replace theirs. Codes
    // 0x04, 0x09 and 0x1A are not listed and keep the common target.
    for (u32 c = 0; c < 27; ++c) m.w32(kRenderTable + 4 * c, 0x803A937C);
    for (const auto& [code, block] : handlers) m.w32(kRenderTable + 4 * code, block);
    m.wf(fixed_unit, 0.005f);
    // The usual PowerPC integer conversion puts the integer in the low word of a double with high
    // word 0x43300000 and subtracts a bias. The signed form flips the sign bit first, hence the
    // extra 0x80000000 in this bias.
    m.w64(bias_signed, 0x4330000080000000);
    m.w64(bias_unsigned, 0x4330000000000000);
    m.wf(origin, 0.125f);
    m.wf(cell_size, 24);
    m.wf(0x804DEAEC, 0.9375f);  // sis_unit
    m.wf(0x804DEAF0, 0.4375f);  // sis_center_factor
    m.wf(0x804DEAF4, 608);      // sis_screen_width
    m.wf(0x804DEAF8, 448);      // sis_screen_height
    m.wf(0x804DEAFC, -452);     // sis_ortho_bottom
    m.wf(0x804DEB00, 3.5f);     // sis_ortho_far
    m.wf(0x804DEB04, -7.25f);   // sis_view_z
    m.wd(0x804DEB08, kSpaceAdvance);
    // The high byte is the blank columns on the left and the low byte those on the right. Glyph 7
    // gets 3 and 7 % 5 = 2, while glyphs 0 and 5 get 3 and 0.
    for (u32 i = 0; i < 288; ++i) m.w16(kWidths + 2 * i, u16(0x0300 + (i % 5)));
    text();
    m.quiet({g::GXSetZMode,
             g::GXSetViewport,
             g::GXSetScissor,
             g::MTXOrtho,
             g::GXSetProjection,
             g::GXSetCurrentMtx,
             g::GXSetTexCoordGen2,
             g::GXSetNumChans,
             g::TUL_StateSetNumChans,
             g::GXClearVtxDesc,
             g::GXSetCullMode,
             g::GXSetNumTexGens,
             g::GXSetNumTevStages,
             g::GXSetVtxAttrFmt,
             g::GXSetVtxDesc,
             g::GXSetTevOrder,
             g::GXSetBlendMode,
             g::GXSetAlphaCompare,
             g::GXSetColorUpdate,
             g::GXSetAlphaUpdate,
             g::GXSetTevColorIn,
             g::GXSetTevColorOp,
             g::GXSetTevAlphaOp,
             g::GXSetTevAlphaIn,
             g::GXBegin,
             g::GXInitTexObj,
             g::GXLoadTexObj,
             g::TUL_StateInvalidate,
             g::TUL_StateSetZMode,
             0x803695F0});
    m.answer(0x8036A288, kCamera);  // TUL_CObjGetCurrent
    // Reads the twelve words of the 3 by 4 matrix during the call, while the renderer's stack
    // frame that holds it is still live.
    m.stub(g::GXLoadPosMtxImm, [this](rt::Cpu& c) {
      matrix.clear();
      for (u32 i = 0; i < 12; ++i) matrix.push_back(m.r32(c.regs.gpr[3] + 4 * i));
    });
    m.stub(g::GXSetTevColor, [this](rt::Cpu& c) { tev_colours.push_back({c.regs.gpr[3], m.r32(c.regs.gpr[4])}); });
    // Registers 5 and 6 carry the output pointers, the width first and the height second. They are
    // sp + 100 and sp + 96 in the renderer's frame.
    m.stub(Measure, [this](rt::Cpu& c) {
      m.wf(c.regs.gpr[5], line_width);
      m.wf(c.regs.gpr[6], line_height);
    });
  }
  // A text at (100, 50, -5) with a 200 by 40 box, the current values its
  // base values, a 16-byte stack, drawing the stream at P.
  void text() {
    // Clearing the block turns off every option that is not set below: alignment 0, no fitting, no
    // clipping, no delay, and a background with alpha 0.
    m.fill(T, 160, 0);
    m.wf(T + pos_x, 100);
    m.wf(T + pos_y, 50);
    m.wf(T + pos_z, -5);
    m.wf(T + box_width, 200);
    m.wf(T + box_height, 40);
    for (const u32 f : {scale_x, scale_y, base_char_scale_x, base_char_scale_y, char_scale_x, char_scale_y})
      m.wf(T + f, 1);
    m.w32(T + base_color, 0xC0C1C2C3);
    m.w32(T + color, 0xC0C1C2C3);
    m.w32(T + text_data, P);
    // The renderer saves and restores values through this stack, so the text gets a real, zeroed
    // block whose size matches stack_size.
    const u32 s = m.call(Alloc, {16});
    m.fill(s, 16, 0);
    m.w32(T + stack, s);
    m.w16(T + stack_size, 16);
  }
  void stream(const Bytes& b) { m.bytes(P, b); }
  // A GObj of 0 selects the direct path, and the second argument is then the text itself. With a
  // GObj the second argument is the pass number.
  void direct() { m.call(Render, {0, T}); }
  Words fifo() { return m.fifo(); }
};

// The four vertices of a quad from (x0, y0) to (x1, y1) with texture s0..s1,
// t0..t1: x, -y, z, s, t each.
Words quad(f64 x0, f64 x1, f64 y0, f64 y1, f64 z, f64 s0, f64 s1, f64 t0, f64 t1) {
  Words out;
  // The corners go round the rectangle, starting at (x0, y0) and changing x first. Text y grows
  // downwards and the vertex y is its negation. Four vertices of five words make 20 words a glyph,
  // the figure the tests divide by.
  for (const auto& [x, y, s, t] : {std::tuple{x0, y0, s0, t0}, {x1, y0, s1, t0}, {x1, y1, s1, t1}, {x0, y1, s0, t1}})
    for (const f64 v : {x, ppc::fneg(y), z, s, t}) out.push_back(ppc::stfs_bits(v));
  return out;
}

// The quad of a glyph at pen x cx (unscaled) on a line of height lh, with
// the text's scales and a fit scale fs; no clipping.
Words glyph(f64 cx, f64 cy, f64 lh, f64 csx, f64 csy, f64 fs, f64 sx = 1, f64 sy = 1) {
  // With cx = 0.125 and a scale of 1 the left edge is 100.125. With fs = 0.9375 the 24 wide cell
  // then ends at 0.9375 * 24 + 100.125 = 122.625.
  const f64 left = ppc::fmadds(cx, sx, 100);
  const f64 h = ppc::fmuls(kCell, csy);
  const f64 w = ppc::fmuls(ppc::fmuls(kCell, csx), sx);
  // The glyph stands on the bottom of its line: the height it leaves free is added above it. For a
  // line of 30 and a cell of 24 the top is 50.125 + 6 = 56.125 and the bottom 80.125. A cy from an
  // earlier move is already scaled, so sy is not applied to it again.
  const f64 top = ppc::fmadds(sy, ppc::fsubs(lh, h), ppc::fadds(50, cy));
  const f64 bottom = ppc::fadds(top, ppc::fmuls(h, sy));
  // The fit scale narrows the width alone and leaves the height as it is.
  return quad(left, ppc::fmadds(fs, w, left), top, bottom, -5, kOrigin, kUnit, kOrigin, kUnit);
}

TEST(TUL_SisLib_803A84BC, AGObjOnAnotherPassAHiddenTextOrNoStreamDrawNothing) {
  // Pass 2 is the one that draws, as the GObj test below shows, so its neighbours and 0 are tried
  // here. The stream holds a drawable glyph, so an empty result cannot come from an empty text.
  for (const u32 pass : {0u, 1u, 3u}) {
    Renderer t;
    t.m.w32(kGObj + 0x2C, T);
    t.stream({0x20, 0x01, cEnd});
    const std::size_t before = t.m.fixture().calls().size();
    EXPECT_TRUE(off_stack(t.m.stores(Render, {kGObj, pass})).empty());
    EXPECT_EQ(t.m.fixture().calls().size(), before);
  }
  // Both fields are checked on the direct path, where no pass number could cause the early exit.
  // Everything else about the text is left drawable.
  for (const u32 field : {hidden, text_data}) {
    Renderer t;
    t.stream({0x20, 0x01, cEnd});
    if (field == hidden) t.m.w8(T + hidden, 1);
    if (field == text_data) t.m.w32(T + text_data, 0);
    const std::size_t before = t.m.fixture().calls().size();
    EXPECT_TRUE(off_stack(t.m.stores(Render, {0, T})).empty());
    EXPECT_EQ(t.m.fixture().calls().size(), before) << "not even the state invalidation";
  }
}

TEST(TUL_SisLib_803A84BC, TheDirectPathSetsAScreenProjectionAndItsOwnPositionMatrix) {
  Renderer t;
  Machine& m = t.m;
  t.stream({cEnd});
  m.mark();
  t.direct();
  EXPECT_EQ(m.calls_to(g::GXSetZMode, 3), (Calls{{0, 0, 0}}));
  const testing::StubCall vp = m.at(g::GXSetViewport).front();
  // The arguments of 0 and 1 are loaded from the constants in memory, so they show up here as
  // 0.125 and 0.9375.
  EXPECT_EQ((std::vector<f64>{vp.farg(1), vp.farg(2), vp.farg(3), vp.farg(4), vp.farg(5), vp.farg(6)}),
            (std::vector<f64>{kOrigin, kOrigin, 608, 448, kOrigin, kUnit}));
  EXPECT_EQ(m.calls_to(g::GXSetScissor, 4), (Calls{{0, 0, 640, 480}}));
  const testing::StubCall ortho = m.at(g::MTXOrtho).front();
  EXPECT_EQ(ortho.arg(3), sp + 28);
  EXPECT_EQ(
      (std::vector<f64>{ortho.farg(1), ortho.farg(2), ortho.farg(3), ortho.farg(4), ortho.farg(5), ortho.farg(6)}),
      (std::vector<f64>{kOrigin, -452, kOrigin, 608, kOrigin, 3.5}));
  EXPECT_EQ(m.calls_to(g::GXSetProjection, 2), (Calls{{sp + 28, 0}}));
  const u32 u = bits(0.9375f), o = bits(0.125f);
  // Three rows of four: the unit constant on the diagonal, the origin constant elsewhere, and the
  // view's z of -7.25 as the last word, the translation in z.
  EXPECT_EQ(t.matrix, (Words{u, o, o, o, o, u, o, o, o, o, u, bits(-7.25f)}));
  EXPECT_EQ(m.calls_to(g::GXLoadPosMtxImm, 2), (Calls{{sp + 104, 0}}));
  EXPECT_EQ(m.calls_to(g::GXSetNumChans, 1), (Calls{{0}}));
  EXPECT_TRUE(m.at(g::TUL_StateSetNumChans).empty());
  EXPECT_TRUE(m.at(0x8036A288).empty()) << "no camera is asked";
  // The filter lists the functions once, while the expected sequence has GXSetVtxAttrFmt and
  // GXSetVtxDesc twice, as a pair for the position and a pair for the texture coordinate. The
  // state invalidation closes the sequence, so cached state is dropped after the direct GX calls
  // have changed it.
  EXPECT_EQ(
      m.order(
          {g::GXSetZMode,      g::GXSetViewport,   g::GXSetScissor,      g::MTXOrtho,         g::GXSetProjection,
           g::GXSetCurrentMtx, g::GXLoadPosMtxImm, g::GXSetTexCoordGen2, g::GXSetNumChans,    g::GXClearVtxDesc,
           g::GXSetCullMode,   g::GXSetNumTexGens, g::GXSetNumTevStages, g::GXSetVtxAttrFmt,  g::GXSetVtxDesc,
           g::GXSetTevOrder,   g::GXSetBlendMode,  g::GXSetAlphaCompare, g::GXSetColorUpdate, g::GXSetAlphaUpdate,
           g::GXSetTevColorIn, g::GXSetTevColorOp, g::GXSetTevAlphaOp,   g::GXSetTevAlphaIn,  g::TUL_StateInvalidate}),
      (std::vector<u32>{g::GXSetZMode,        g::GXSetViewport,    g::GXSetScissor,       g::MTXOrtho,
                        g::GXSetProjection,   g::GXSetCurrentMtx,  g::GXLoadPosMtxImm,    g::GXSetTexCoordGen2,
                        g::GXSetNumChans,     g::GXClearVtxDesc,   g::GXSetCullMode,      g::GXSetNumTexGens,
                        g::GXSetNumTevStages, g::GXSetVtxAttrFmt,  g::GXSetVtxDesc,       g::GXSetVtxAttrFmt,
                        g::GXSetVtxDesc,      g::GXSetTevOrder,    g::GXSetBlendMode,     g::GXSetAlphaCompare,
                        g::GXSetColorUpdate,  g::GXSetAlphaUpdate, g::GXSetTevColorIn,    g::GXSetTevColorOp,
                        g::GXSetTevAlphaOp,   g::GXSetTevAlphaIn,  g::TUL_StateInvalidate}));
  EXPECT_EQ(m.calls_to(g::GXSetTexCoordGen2, 6), (Calls{{0, 1, 4, 60, 0, 125}}));
  EXPECT_EQ(m.calls_to(g::GXSetVtxAttrFmt, 5), (Calls{{0, 9, 1, 4, 0}, {0, 13, 1, 4, 0}}));
  EXPECT_EQ(m.calls_to(g::GXSetVtxDesc, 2), (Calls{{9, 1}, {13, 1}}));
  EXPECT_EQ(m.calls_to(g::GXSetTevOrder, 4), (Calls{{0, 0, 0, 255}}));
  EXPECT_EQ(m.calls_to(g::GXSetBlendMode, 4), (Calls{{1, 4, 5, 0}}));
  EXPECT_EQ(m.calls_to(g::GXSetAlphaCompare, 5), (Calls{{4, 0, 1, 4, 0}}));
  EXPECT_EQ(m.calls_to(g::GXSetColorUpdate, 1), (Calls{{1}}));
  EXPECT_EQ(m.calls_to(g::GXSetAlphaUpdate, 1), (Calls{{0}}));
  EXPECT_EQ(m.calls_to(g::GXSetTevColorIn, 5), (Calls{{0, 15, 15, 15, 2}}));
  EXPECT_EQ(m.calls_to(g::GXSetTevColorOp, 6), (Calls{{0, 0, 0, 0, 0, 0}}));
  EXPECT_EQ(m.calls_to(g::GXSetTevAlphaOp, 6), (Calls{{0, 0, 0, 0, 0, 0}}));
  EXPECT_EQ(m.calls_to(g::GXSetTevAlphaIn, 5), (Calls{{0, 7, 4, 1, 7}})) << "no background";
  EXPECT_EQ(m.calls_to(g::TUL_StateInvalidate, 1), (Calls{{0xFFFFFFFF}}));
  // The stream holds just the end command and the background has alpha 0, so the whole set-up runs
  // without a vertex being written.
  EXPECT_TRUE(t.fifo().empty());
}

TEST(TUL_SisLib_803A84BC, TheGObjPathTakesTheCamerasMatrixDepthTestFontAndCallback) {
  for (const u8 depth : {u8(0), u8(1)}) {
    SCOPED_TRACE(fmt::format("depth test {}", depth));
    Renderer t;
    Machine& m = t.m;
    m.w32(kGObj + 0x2C, T);
    m.w8(T + depth_test, depth);
    m.w8(T + sis_id, 3);
    // Slots are 4-byte pointers, so slot 3 lies at offset 12. The font block it points to begins
    // with the image address, followed by the width table's address.
    m.w32(slot_data + 12, kFont);
    m.w32(kFont, kFontImages);
    m.w32(kFont + 4, kFontWidths);
    // A PowerPC indirect branch ignores the low two bits of its target, so the call still arrives
    // at kCallback.
    m.w32(T + draw_callback, kCallback + 3);
    m.quiet({kCallback});
    // A first byte of 0x40 picks an image from the slot's font, where 0x20 picks one from the
    // built-in atlas. The second byte is the image number, here 2, hence 512 * 2 below.
    t.stream({0x40, 0x02, cEnd});
    m.call(Render, {kGObj, 2});
    EXPECT_EQ(m.calls_to(g::TUL_StateSetZMode, 3), (depth ? Calls{{1, 3, 0}} : Calls{{0, 0, 0}}));
    // Each branch has a call instruction of its own, so the site index shows which branch ran as
    // well as what it passed.
    EXPECT_EQ(m.sites(Render, g::TUL_StateSetZMode), std::vector<u32>{depth ? 0u : 1u});
    EXPECT_EQ(m.sites(Render, g::GXSetVtxAttrFmt), (std::vector<u32>{0, 1})) << "positions, then coordinates";
    EXPECT_EQ(m.sites(Render, g::GXSetVtxDesc), (std::vector<u32>{0, 1}));
    EXPECT_EQ(m.calls_to(0x803695F0, 2), (Calls{{kCamera, sp + 104}}));
    EXPECT_EQ(m.calls_to(g::GXLoadPosMtxImm, 2), (Calls{{sp + 104, 0}}));
    EXPECT_EQ(m.calls_to(g::TUL_StateSetNumChans, 1), (Calls{{0}}));
    EXPECT_TRUE(m.at(g::GXSetNumChans).empty() && m.at(g::GXSetViewport).empty());
    ASSERT_EQ(m.at(kCallback).size(), 1u);
    EXPECT_EQ(m.at(kCallback).front().arg(3), kGObj);
    // The link register holds the return address, which ties the callback to one particular call
    // in the renderer.
    EXPECT_EQ(m.at(kCallback).front().lr, 0x803A87A4u);
    EXPECT_EQ(m.calls_to(g::GXInitTexObj, 2), (Calls{{sp + 152, kFontImages + 512 * 2}})) << "the slot's font";
    // The callback runs before the TEV inputs are set, so a change it makes to those inputs does
    // not reach the glyphs.
    EXPECT_EQ(m.order({kCallback, g::GXSetTevColorIn}), (std::vector<u32>{kCallback, g::GXSetTevColorIn}));
  }
}

TEST(TUL_SisLib_803A84BC, ABackgroundQuadCoversTheScaledBoxInItsColour) {
  Renderer t;
  Machine& m = t.m;
  m.w32(T + bg_color, 0x10203040);
  m.wf(T + scale_x, 1.5f);
  m.wf(T + scale_y, 0.75f);
  t.stream({cEnd});
  t.direct();
  // The quad has its own alpha inputs, and the second call puts in those the glyphs need. Without
  // a background the second is the sole call.
  EXPECT_EQ(m.calls_to(g::GXSetTevAlphaIn, 5), (Calls{{0, 7, 7, 7, 1}, {0, 7, 4, 1, 7}}));
  EXPECT_EQ(t.tev_colours, (std::vector<Words>{{1, 0x10203040}}));
  EXPECT_EQ(m.calls_to(g::GXSetTevColor, 2), (Calls{{1, sp + 24}}));
  EXPECT_EQ(m.calls_to(g::GXBegin, 3), (Calls{{0x80, 0, 4}}));
  // The quad's alpha input, colour and begin come before the glyphs' alpha input.
  EXPECT_EQ(m.sites(Render, g::GXSetTevAlphaIn), (std::vector<u32>{0, 1}));
  EXPECT_EQ(m.sites(Render, g::GXSetTevColor), (std::vector<u32>{0}));
  EXPECT_EQ(m.sites(Render, g::GXBegin), (std::vector<u32>{0}));
  // The text's scale applies to the box but not to its position: the right edge is 200 * 1.5 + 100
  // = 400 and the bottom 40 * 0.75 + 50 = 80. No fit scale is involved.
  EXPECT_EQ(t.fifo(),
            quad(100, ppc::fmadds(200, 1.5, 100), 50, ppc::fmadds(40, 0.75, 50), -5, kOrigin, kUnit, kOrigin, kUnit));
  Renderer u;
  u.m.w32(T + bg_color, 0xFFFFFF00);
  u.stream({cEnd});
  u.direct();
  EXPECT_TRUE(u.fifo().empty()) << "alpha 0: no quad";
}

TEST(TUL_SisLib_803A84BC, AGlyphIsTheFontsImageInTheTextColourOnTheLinesBase) {
  Renderer t;
  Machine& m = t.m;
  m.wf(T + char_scale_x, 1.25f);
  m.wf(T + char_scale_y, 0.5f);
  m.wf(T + kerning_x, 2);
  t.stream({0x20, 0x05, cEnd});
  t.direct();
  EXPECT_EQ(m.calls_to(Measure, 4), (Calls{{P, T, sp + 100, sp + 96}}));
  // A 32 by 32 image in 512 bytes is 4 bits a texel, and the image number is multiplied by 512 to
  // find it.
  EXPECT_EQ(m.calls_to(g::GXInitTexObj, 8), (Calls{{sp + 152, kAtlas + 512 * 5, 32, 32, 0, 0, 0, 0}}));
  EXPECT_EQ(m.calls_to(g::GXLoadTexObj, 2), (Calls{{sp + 152, 0}}));
  EXPECT_EQ(t.tev_colours, (std::vector<Words>{{1, 0xC0C1C2C3}}));
  EXPECT_EQ(m.calls_to(g::GXSetTevColor, 2), (Calls{{1, sp + 20}}));
  EXPECT_EQ(m.sites(Render, g::GXSetTevColor), (std::vector<u32>{1})) << "the glyph's, after the background's";
  EXPECT_EQ(m.sites(Render, g::GXBegin), (std::vector<u32>{1}));
  // The cell becomes 30 by 12, so the top is 50.125 + 18 = 68.125. The bottom stays at 80.125, the
  // same as for an unscaled glyph, which keeps mixed sizes on one base.
  EXPECT_EQ(t.fifo(), glyph(kOrigin, kOrigin, 30, 1.25, 0.5, kUnit));
  // Kerning is added to the cell before scaling: 1.25 * (24 + 2) = 32.5, times 0.9375 plus 0.125
  // gives 30.59375. The fit scale therefore shrinks the advance along with the glyph.
  EXPECT_EQ(ppc::bits_of(lfs(m.r32(T + cursor_x))),
            ppc::bits_of(ppc::fmadds(kUnit, ppc::fmuls(1.25, ppc::fadds(kCell, 2)), kOrigin)));
  EXPECT_EQ(m.r32(T + reveal_count), 1u);
  EXPECT_EQ(m.r32(T + reveal_pos), P + 2);
  EXPECT_EQ(m.r32(T + reveal_wait), 0u);
}

TEST(TUL_SisLib_803A84BC, AProportionalGlyphMovesLeftByItsBlankColumnsAndAdvancesLess) {
  Renderer t;
  Machine& m = t.m;
  m.w8(T + proportional, 1);
  t.stream({0x20, 0x07, cEnd});  // left 3, right 2
  t.direct();
  // One blank column is kept, so the glyph moves left by 3 - 1 = 2, from 100.125 to 98.125. The
  // quad keeps its full cell width, since the blank columns belong to the image.
  const f64 left = ppc::fnmsubs(1, ppc::fmuls(1, 3 - 1), ppc::fmadds(kOrigin, 1, 100));
  const f64 top = ppc::fmadds(1, ppc::fsubs(30, kCell), ppc::fadds(50, kOrigin));
  EXPECT_EQ(t.fifo(), quad(left, ppc::fmadds(kUnit, kCell, left), top, ppc::fadds(top, kCell), -5, kOrigin, kUnit,
                           kOrigin, kUnit));
  const f64 x = ppc::fmadds(kUnit, ppc::fmuls(1, kCell), kOrigin);
  // The pen first advances by a full cell to 22.625 and then goes back by 0.9375 * (3 + 2 - 2) =
  // 2.8125, to 19.8125. One blank column on either side is left in the advance.
  EXPECT_EQ(ppc::bits_of(lfs(m.r32(T + cursor_x))), ppc::bits_of(ppc::fnmsubs(kUnit, ppc::fmuls(1, 3 + 2 - 2), x)));
}

TEST(TUL_SisLib_803A84BC, ALineIsPlacedByItsAlignmentOrSqueezedIntoTheBox) {
  struct Case {
    u8 align, fit;
    f32 width;
    f64 cursor, fit_scale;
  };
  // Centring gives 0.4375 * (200 - 100) = 43.75 and right alignment 200 - 150 = 50, while the
  // value 3 acts like left. Fitting changes nothing for a line of 150 that fits. A line of 250 is
  // scaled by 200 / 250 = 0.8 and starts at the origin despite its right alignment.
  const std::vector<Case> cases{{0, 0, 100, kOrigin, kUnit},
                                {1, 0, 100, ppc::fmuls(kCenter, ppc::fsubs(200, 100)), kUnit},
                                {2, 0, 150, ppc::fsubs(200, 150), kUnit},
                                {3, 0, 150, kOrigin, kUnit},
                                {2, 1, 150, ppc::fsubs(200, 150), kUnit},
                                {2, 1, 250, kOrigin, ppc::fdivs(200, 250)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("align {} fit {} width {}", c.align, c.fit, c.width));
    Renderer t;
    Machine& m = t.m;
    m.w8(T + align, c.align);
    m.w8(T + fit, c.fit);
    t.line_width = c.width;
    t.stream({0x20, 0x05, cEnd});
    t.direct();
    EXPECT_EQ(t.fifo(), glyph(c.cursor, kOrigin, 30, 1, 1, c.fit_scale));
    EXPECT_EQ(ppc::bits_of(lfs(m.r32(T + fit_scale))), ppc::bits_of(c.fit_scale));
  }
}

TEST(TUL_SisLib_803A84BC, AnOffsetPlacesTheFollowingLineAtItsPosition) {
  struct Case {
    u8 align, fit;
    f64 cursor, fit_scale;
  };
  const f64 x = 16, lw = 250;
  const f64 squeeze = ppc::fdivs(200, lw);
  // After an offset the alignment is taken about x = 16 instead of within the box. Right alignment
  // gives 16 - 250 * 0.9375 = -218.375. With fitting the line is 250 * 0.8 = 200 wide, and
  // centring it gives about 16 - 87.5 = -71.5.
  const std::vector<Case> cases{{0, 0, x, kUnit},
                                {1, 0, ppc::fnmsubs(kCenter, ppc::fmuls(lw, kUnit), x), kUnit},
                                {2, 0, ppc::fnmsubs(lw, kUnit, x), kUnit},
                                {1, 1, ppc::fnmsubs(kCenter, ppc::fmuls(lw, squeeze), x), squeeze}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("align {} fit {}", c.align, c.fit));
    Renderer t;
    Machine& m = t.m;
    m.w8(T + align, c.align);
    m.w8(T + fit, c.fit);
    m.wf(T + scale_y, 2);
    t.line_width = f32(lw);
    // The operands are two signed 16-bit numbers, high byte first: 0x0010 is 16 and 0xFFF0 is -16.
    t.stream({cOffset, 0x00, 0x10, 0xFF, 0xF0, 0x20, 0x05, cEnd});
    t.direct();
    EXPECT_EQ(m.calls_to(Measure, 2), (Calls{{P + 5, T}})) << "measured once, from after the offset";
    // The y operand is scaled once, to -32. The glyph's top is then 2 * (30 - 24) + (50 - 32) =
    // 30, and its height of 24 doubles to 48.
    EXPECT_EQ(t.fifo(), glyph(c.cursor, ppc::fmuls(-16, 2), 30, 1, 1, c.fit_scale, 1, 2));
  }
}

TEST(TUL_SisLib_803A84BC, ANewLineMovesThePenDownAndTheNextLineIsMeasuredAgain) {
  Renderer t;
  Machine& m = t.m;
  m.wf(T + kerning_y, 1.5f);
  m.wf(T + char_scale_y, 2);
  t.stream({0x20, 0x05, cNewLine, cNewLine, 0x20, 0x06, cEnd});
  t.direct();
  // The second measurement starts at P + 4, behind both new lines. The empty line between them is
  // not measured.
  EXPECT_EQ(m.calls_to(Measure, 2), (Calls{{P, T}, {P + 4, T}}));
  // A line step is its height plus the vertical kerning times the character scale: 30 + 2 * 1.5 =
  // 33, so y1 is 33.125. The empty line has no measured height and counts as a scaled cell, 24 * 2
  // = 48, which brings y2 to 84.125.
  const f64 y1 = ppc::fmadds(1, ppc::fmadds(2, 1.5, 30), kOrigin);
  const f64 empty = ppc::fmuls(kCell, 2);
  const f64 y2 = ppc::fmadds(1, ppc::fmadds(2, 1.5, empty), y1);
  const Words f = t.fifo();
  ASSERT_EQ(f.size(), 40u);
  EXPECT_EQ(Words(f.begin() + 20, f.end()), glyph(kOrigin, y2, 30, 1, 2, kUnit)) << "the second: the empty line's";
  // Two glyphs and two new lines: a new line counts as an element of the reveal too.
  EXPECT_EQ(m.r32(T + reveal_count), 4u);
}

TEST(TUL_SisLib_803A84BC, ASpaceAdvancesInDoublePrecisionAndIsAnElement) {
  Renderer t;
  Machine& m = t.m;
  // 0.1 and 1.1 have no exact binary form, so rounding to single after an intermediate step could
  // show in the result. The expected value below rounds once, at the end.
  m.wf(T + kerning_x, 0.1f);
  m.wf(T + char_scale_x, 1.1f);
  t.stream({cSpace, cEnd});
  t.direct();
  EXPECT_EQ(m.calls_to(Measure, 2), (Calls{{P, T}}));
  const f64 x =
      ppc::frsp(ppc::fmadd(kUnit, ppc::fmul(lfs(bits(1.1f)), ppc::fadd(kSpaceAdvance, lfs(bits(0.1f)))), kOrigin));
  EXPECT_EQ(m.r32(T + cursor_x), ppc::stfs_bits(x));
  EXPECT_EQ(m.r32(T + reveal_count), 1u);
  EXPECT_EQ(m.r32(T + reveal_pos), P + 1);
}

TEST(TUL_SisLib_803A84BC, TheDrawingStateIsPutBackAtTheExitExceptAlpha) {
  Renderer t;
  Machine& m = t.m;
  t.stream({cColor, 0x11, 0x22, 0x33, cScale, 0x02,    0x00,   0x03, 0x00, cKerning,
            0x01,   0x00, 0x02, 0x00, cRight, cPropOn, cFitOn, 0x20, 0x05, cEnd});
  // The alpha differs from the base colour's 0xC3, which shows whether a colour command or the
  // exit touches it.
  m.w8(T + color + 3, 0x77);
  t.direct();
  ASSERT_EQ(t.tev_colours.size(), 1u);
  EXPECT_EQ(t.tev_colours[0][1], 0x11223377u) << "the glyph in the command's colour";
  EXPECT_EQ(m.rbytes(T + color, 4), (Bytes{0xC0, 0xC1, 0xC2, 0x77})) << "red, green and blue back";
  // Exactly 1.0, so the value did not pass through the stack's 8.8 form. With the unit set to
  // 0.005 that would give 1.28, as the next test shows.
  EXPECT_EQ(m.rf(T + char_scale_x), 1.0f);
  EXPECT_EQ(m.rf(T + char_scale_y), 1.0f);
  EXPECT_EQ(m.rf(T + kerning_x), 0.0f);
  EXPECT_EQ(m.r8(T + align), 0);
  EXPECT_EQ(m.r8(T + proportional), 0);
  EXPECT_EQ(m.r8(T + fit), 0);
  EXPECT_EQ(m.r16(T + stack_used), 0);
  EXPECT_EQ(m.rbytes(m.r32(T + stack), 16), Bytes(16, 0)) << "the entries of the pass are dropped";
  EXPECT_NE(m.r32(T + cursor_x), ppc::stfs_bits(kOrigin)) << "the pen keeps the pass's last value";
}

TEST(TUL_SisLib_803A84BC, ColourScaleAndAlignmentEndsRestoreWithinThePass) {
  Renderer t;
  // The end command has to bring back three bytes. The alpha of 0xC3 was never replaced, so the
  // full base colour appears.
  t.stream({cColor, 0x11, 0x22, 0x33, cColorEnd, 0x20, 0x05, cEnd});
  t.direct();
  EXPECT_EQ(t.tev_colours, (std::vector<Words>{{1, 0xC0C1C2C3}}));
  Renderer u;
  u.stream({cScale, 0x03, 0x00, 0x03, 0x00, cScaleEnd, cCenter, cAlignEnd, 0x20, 0x05, cEnd});
  u.direct();
  // The scale comes back through the stack's 8.8 bytes of 1.0.
  const f64 back =
      ppc::fmuls(ppc::fsubs(ppc::double_of(0x4330000000000100), ppc::double_of(0x4330000000000000)), kFixedUnit);
  // 1.0 is stored as 0x0100 = 256 and read back as 256 * 0.005, about 1.28. With the constant at
  // this odd value the trip through the stack becomes visible.
  EXPECT_EQ(u.fifo(), glyph(kOrigin, kOrigin, 30, back, back, kUnit)) << "and left alignment again";
}

TEST(TUL_SisLib_803A84BC, ACallDrawsTheSubStreamAndComesBackAfterTheCommand) {
  Renderer t;
  Machine& m = t.m;
  m.bytes(0x80623000, {0x20, 0x06, cEnd});
  // The four operand bytes are the sub-stream's address, high byte first. The end command at
  // 0x80623002 returns to the caller's stream, and the outer one ends the pass.
  t.stream({0x20, 0x05, cCall, 0x80, 0x62, 0x30, 0x00, 0x20, 0x07, cEnd});
  t.direct();
  EXPECT_EQ(t.fifo().size(), 60u);
  EXPECT_EQ(m.calls_to(g::GXInitTexObj, 2),
            (Calls{{sp + 152, kAtlas + 512 * 5}, {sp + 152, kAtlas + 512 * 6}, {sp + 152, kAtlas + 512 * 7}}));
  // Three glyphs: neither the call nor the return counts as an element.
  EXPECT_EQ(m.r32(T + reveal_count), 3u);
  EXPECT_EQ(m.r16(T + stack_used), 0);
}

TEST(TUL_SisLib_803A84BC, WithADelayOneElementIsRevealedEveryDelayFrames) {
  Renderer t;
  Machine& m = t.m;
  m.w16(T + char_delay, 3);
  t.stream({0x20, 0x05, 0x20, 0x06, cEnd});
  std::vector<std::pair<u32, u32>> frames;  // (glyphs drawn, reveal_wait) per pass
  for (u32 pass = 0; pass < 8; ++pass) {
    t.direct();
    frames.push_back({u32(t.fifo().size() / 20), m.r32(T + reveal_wait)});
  }
  // The first pass reveals a glyph and leaves a wait of 3 - 1 = 2, which counts down to 0 before
  // the fourth pass reveals the next. Glyphs already revealed are redrawn in every pass, and once
  // the end is reached the wait stays at 0.
  EXPECT_EQ(frames, (std::vector<std::pair<u32, u32>>{{1, 2}, {1, 1}, {1, 0}, {2, 2}, {2, 1}, {2, 0}, {2, 0}, {2, 0}}));
  EXPECT_EQ(m.r32(T + reveal_count), 2u);
  EXPECT_EQ(m.r32(T + reveal_pos), P + 4);
}

TEST(TUL_SisLib_803A84BC, APauseWaitsItsFramesAndAStopEndsEveryPassThere) {
  Renderer t;
  Machine& m = t.m;
  t.stream({0x20, 0x05, cPause, 0x00, 0x02, 0x20, 0x06, cStop, 0x20, 0x07, cEnd});
  std::vector<u32> glyphs;
  for (u32 pass = 0; pass < 5; ++pass) {
    t.direct();
    glyphs.push_back(u32(t.fifo().size() / 20));
  }
  // A pause of 2 costs the rest of its own pass and the whole of the second, so the walk goes on
  // in the third. From there the stop holds the count at 2, and the last glyph is never drawn.
  EXPECT_EQ(glyphs, (std::vector<u32>{1, 1, 2, 2, 2}));
  EXPECT_EQ(m.r8(T + reveal_stop), 1);
  // The stop is the byte at P + 7, and the position is just behind it. The count of 4 below is
  // made of two glyphs, the pause and the stop.
  EXPECT_EQ(m.r32(T + reveal_pos), P + 8);
  EXPECT_EQ(m.r32(T + reveal_count), 4u);
}

TEST(TUL_SisLib_803A84BC, ASpeedCommandChangesTheDelaysOfThePassOnly) {
  Renderer t;
  Machine& m = t.m;
  m.w16(T + char_delay, 5);
  t.stream({cSpeed, 0x00, 0x00, 0x00, 0x00, 0x20, 0x05, 0x20, 0x06, cEnd});
  t.direct();
  EXPECT_EQ(t.fifo().size(), 40u) << "delay 0: both revealed at once";
  // The command overwrites the delay while walking and the exit writes the old one back, so the
  // next pass begins with 5 again.
  EXPECT_EQ(m.r16(T + char_delay), 5);
}

TEST(TUL_SisLib_803A84BC, AResetDropsEverythingBeforeItForGood) {
  Renderer t;
  Machine& m = t.m;
  m.wf(T + base_kerning_x, 4);
  m.w8(T + base_align, 2);
  m.w32(T + reveal_count, 7);
  t.stream({0x20, 0x05, cReset, 0x20, 0x06, cEnd});
  t.direct();
  // The text itself now starts behind the reset command, so later passes do not see the first
  // glyph any more.
  EXPECT_EQ(m.r32(T + text_data), P + 3);
  EXPECT_EQ(m.r32(T + reveal_count), 1u) << "counted from 0 again";
  EXPECT_EQ(m.rf(T + kerning_x), 4.0f) << "the values saved at the restart are the reset ones";
  EXPECT_EQ(m.r8(T + align), 2);
  EXPECT_EQ(m.calls_to(g::GXInitTexObj, 2).back(), (std::vector<u32>{sp + 152, kAtlas + 512 * 6}));
}

TEST(TUL_SisLib_803A84BC, AGlyphOutsideTheClipBoxIsSkippedOneAcrossItIsCut) {
  Renderer t;
  Machine& m = t.m;
  m.w8(T + clip, 1);
  m.wf(T + clip_left, 10);
  // The right clip is a distance inwards from the box's right side: 200 - 150 = 50, which is 150
  // on screen.
  m.wf(T + clip_right, 150);
  m.w8(T + align, 2);
  t.line_width = 170;
  t.stream({0x20, 0x05, 0x20, 0x06, 0x20, 0x07, cEnd});  // the first across the right edge at 150
  t.direct();
  const Words f = t.fifo();
  ASSERT_EQ(f.size(), 20u) << "the glyphs past the right edge are not drawn";
  // The line is right aligned at 200 - 170 = 30, so the first glyph runs from 130 to 152.5. The
  // second begins at 152.5, already past the edge at 150.
  const f64 left = ppc::fmadds(ppc::fsubs(200, 170), 1, 100), right = ppc::fmadds(kUnit, kCell, left);
  const f64 clip_at = ppc::fmadds(1, ppc::fsubs(200, 150), 100);
  const f64 cut = ppc::fsubs(right, clip_at);
  // The cut of 2.5 is taken as a share of the cell's 24, not of the drawn 22.5, and leaves s1 at
  // 0.9375 - 2.5 / 24, about 0.833.
  const f64 s1 = ppc::fsubs(kUnit, ppc::fdivs(cut, kCell));
  const f64 top = ppc::fmadds(1, ppc::fsubs(30, kCell), ppc::fadds(50, kOrigin));
  EXPECT_EQ(f, quad(left, ppc::fsubs(right, cut), top, ppc::fadds(top, kCell), -5, kOrigin, s1, kOrigin, kUnit));
  EXPECT_EQ(m.r32(T + reveal_count), 3u) << "skipped glyphs are revealed all the same";
}

TEST(TUL_SisLib_803A84BC, AGlyphAcrossTheLeftAndTopEdgesIsCutByTheUnsqueezedSize) {
  Renderer t;
  Machine& m = t.m;
  m.w8(T + clip, 1);
  m.wf(T + clip_left, 5);
  m.wf(T + clip_top, 14);
  m.w8(T + fit, 1);
  t.line_width = 400;  // squeezed by a half
  t.stream({0x20, 0x05, cEnd});
  t.direct();
  const f64 fs = ppc::fdivs(200, 400);
  const f64 left = ppc::fmadds(kOrigin, 1, 100), w = kCell;
  const f64 right = ppc::fmadds(fs, w, left);
  const f64 top = ppc::fmadds(1, ppc::fsubs(30, kCell), ppc::fadds(50, kOrigin)), h = kCell;
  const f64 clip_l = ppc::fmadds(5, 1, 100), clip_t = ppc::fmadds(14, 1, 50);
  // The left edge moves from 100.125 to 105, a cut of 4.875, and the top from 56.125 to 64, a cut
  // of 7.875. The s start is 4.875 / 24 = 0.203125 although the glyph is drawn just 12 wide. Both
  // shares replace the origin constant and are not added to it.
  const f64 cut_x = ppc::fsubs(clip_l, left), cut_y = ppc::fsubs(clip_t, top);
  EXPECT_EQ(t.fifo(), quad(ppc::fadds(left, cut_x), right, ppc::fadds(top, cut_y), ppc::fadds(top, h), -5,
                           ppc::fdivs(cut_x, w), kUnit, ppc::fdivs(cut_y, h), kUnit));
}

TEST(TUL_SisLib_803A84BC, ADynamicTextDrawsWithItsBaseSpacingAndSkipsKerningWhenProportional) {
  Renderer t;
  Machine& m = t.m;
  // A non-zero buffer address marks the text as dynamic, and its base kerning and base
  // proportional flag then replace the current values before the walk. The 9 set below must not
  // survive.
  m.w32(T + str_buf, 0x80627000);
  m.wf(T + kerning_x, 9);
  m.wf(T + base_kerning_x, 1);
  m.w8(T + base_proportional, 1);
  t.stream({cKerning, 0x40, 0x00, 0x00, 0x00, 0x20, 0x00, cKerningEnd, cEnd});
  t.direct();
  EXPECT_EQ(m.rf(T + kerning_x), 1.0f);
  EXPECT_EQ(m.r16(T + stack_used), 0);
  const f64 x = ppc::fmadds(kUnit, ppc::fmuls(1, ppc::fadds(kCell, 1)), kOrigin);
  // Glyph 0 has blanks of 3 and 0. The pen goes to 0.9375 * (24 + 1) + 0.125 = 23.5625 and back by
  // 0.9375 * (3 + 0 - 2), ending at 22.625. The kerning operand 0x4000 has no part in it.
  EXPECT_EQ(ppc::bits_of(lfs(m.r32(T + cursor_x))), ppc::bits_of(ppc::fnmsubs(kUnit, ppc::fmuls(1, 3 + 0 - 2), x)));
}

TEST(TUL_SisLib_803A84BC, ADispatchToAnAddressThatIsNoBlockStops) {
  // The constructor points this code at 0x803A9000, where no block begins. The walk stops with a
  // message naming the address instead of carrying on.
  Renderer t;
  t.stream({cBad, cEnd});
  EXPECT_EQ(t.m.stop_of(Render, {0, T}),
            "internal error: entered unreachable code: TUL_SisLib_803A84BC: no block at 0x803a9000");
}

}  // namespace
}  // namespace korv::game::sub12::text

// Screen erase and direct render state: the erase colour, the rectangle fill
// with its GX state and the four vertices it writes to the FIFO, and the
// set-up for direct position and colour vertices.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub11_displayfunc.h"

namespace korv::game::sub11_tests {
namespace {

using namespace disp;
// Checks the screen erase and the direct-vertex set-up by running the routines with their GX calls
// stubbed, then comparing what they left behind: stores to memory, recorded calls with their
// arguments, and writes to the FIFO address. The erase tests share a fixture that loads the five
// floats and three switches into registers as a caller would, and two formatters that turn
// recorded and expected calls into the same text. Order matters in these comparisons, so moving a
// state call or a vertex write fails a test even if the values stay the same. Addresses of a
// routine's locals are worked out from the stack top, its frame size and an offset.
constexpr u32 kTop = testing::kStackTop;

// Each argument carries extra high bits in three of the four cases, so the test shows truncation
// rather than clamping: 0xABCDEF9A is stored as 9A and 0xFF56 as 56. Four entries are expected,
// one store for each byte, at rising addresses.
TEST(SetEraseColor, StoresTheLowBytesOfTheFourComponentsInOrder) {
  DisplayFixture f;
  EXPECT_EQ(stores_off_stack(f.call_with(TUL_SetEraseColor, {0x1234, 0xFF56, 0x78, 0xABCDEF9A})),
            (std::vector<std::string>{fmt::format("{:08X}: 34", erase_color), fmt::format("{:08X}: 56", erase_color + 1),
                                      fmt::format("{:08X}: 78", erase_color + 2),
                                      fmt::format("{:08X}: 9A", erase_color + 3)}));
}

// The GX functions of the erase, stubbed.
constexpr u32 kEraseCallees[] = {
    a::GXInitTexObj,      a::GXLoadTexObj,    a::GXSetNumTexGens,   a::GXSetTexCoordGen2, a::GXSetNumTevStages,
    a::GXSetTevOrder,     a::GXSetTevOp,      a::GXSetZTexture,     a::GXSetCullMode,     a::GXSetAlphaCompare,
    a::GXSetZCompLoc,     a::GXSetZMode,      a::GXSetBlendMode,    a::GXSetColorUpdate,  a::GXSetAlphaUpdate,
    a::GXSetNumChans,     a::GXSetChanCtrl,   a::GXClearVtxDesc,    a::GXSetVtxAttrFmt,   a::GXLoadPosMtxImm,
    a::GXSetCurrentMtx,   a::GXSetVtxDesc,    a::GXBegin,           a::TUL_StateInvalidate};

// The colour starts as 0x11223344 so that its four bytes all differ; a swapped or repeated
// component would then show in the FIFO log.
struct EraseFixture : DisplayFixture {
  EraseFixture() {
    for (const u32 c : kEraseCallees) stub(c);
    set_u32(erase_color, 0x11223344);
  }
  void erase(f32 top, f32 bottom, f32 left, f32 right, f32 z, u32 color, u32 alpha, u32 depth) {
    const f32 fs[] = {top, bottom, left, right, z};
    // Floats are passed from fpr1 upwards, in the order top, bottom, left, right, z. Both halves
    // of each paired register get the same value, and widening f32 to f64 is exact, so nothing is
    // rounded here.
    for (u32 i = 0; i < 5; ++i) cpu().regs.fpr[1 + i] = {f64(fs[i]), f64(fs[i])};
    call_with(TUL_EraseRect, {color, alpha, depth});
  }
  // (target, r3 .. r3 + n - 1) of each recorded call, n by target.
  std::vector<std::string> call_texts() const {
    std::vector<std::string> out;
    for (const testing::StubCall& c : calls()) {
      // Registers past a function's last parameter hold leftovers from earlier code, so only the
      // real argument count is printed. A target not named below counts as having one argument; a
      // new callee with a different count needs its own branch, or its text will be cut short or
      // include stale registers.
      u32 n = 1;
      if (c.target == a::GXInitTexObj) n = 8;
      else if (c.target == a::GXSetTexCoordGen2 || c.target == a::GXSetChanCtrl) n = c.target == a::GXSetChanCtrl ? 7 : 6;
      else if (c.target == a::GXSetVtxAttrFmt || c.target == a::GXSetAlphaCompare) n = 5;
      else if (c.target == a::GXSetTevOrder || c.target == a::GXSetBlendMode) n = 4;
      else if (c.target == a::GXSetZTexture || c.target == a::GXSetZMode || c.target == a::GXBegin) n = 3;
      else if (c.target == a::GXSetTevOp || c.target == a::GXLoadTexObj || c.target == a::GXLoadPosMtxImm ||
               c.target == a::GXSetVtxDesc)
        n = 2;
      else if (c.target == a::GXClearVtxDesc) n = 0;
      std::string text = fmt::format("{:08X}(", c.target);
      for (u32 i = 0; i < n; ++i) text += fmt::format("{}{:X}", i ? ", " : "", c.arg(3 + i));
      out.push_back(text + ")");
    }
    return out;
  }
};

// Must format exactly as call_texts does, because the two are compared as strings: unpadded
// upper-case hex after an eight-digit address. The decimal 60 and 125 used below therefore become
// 3C and 7D on both sides.
std::string gx(u32 target, std::initializer_list<u32> args) {
  std::string text = fmt::format("{:08X}(", target);
  u32 i = 0;
  for (const u32 v : args) text += fmt::format("{}{:X}", i++ ? ", " : "", v);
  return text + ")";
}

// With colour, alpha and depth all zero the routine has to leave before its first GX call, so
// neither state nor FIFO is touched.
TEST(EraseRect, WithEveryUpdateOffItMakesNoCall) {
  EraseFixture f;
  f.erase(0, 1, 0, 1, 0, 0, 0, 0);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(f.mmio_log.empty());
}

TEST(EraseRect, SetsTheGxStateForColourAlphaAndDepthInOrder) {
  for (const bool depth : {true, false}) {
    SCOPED_TRACE(depth ? "with depth" : "without depth");
    EraseFixture f;
    // Depth is given as 0x100, whose low byte is zero, so a switch narrowed to a byte would
    // wrongly read as off. Colour 7 and alpha 0 give the 1 and 0 expected for the two update
    // calls.
    f.erase(1, 2, 3, 4, 5, 7, 0, depth ? 0x100 : 0);
    // The texture object is a local of the routine: offset 0x3C in a frame of 152 bytes below the
    // stack top. The same address must reach both the init and the load call.
    const u32 tex = kTop - 152 + 0x3C;
    std::vector<std::string> expected;
    if (depth) {
      // Only an erase with depth builds and loads a texture, generates a coordinate and switches
      // the Z texture on. Without depth there are no coordinate generators, and the TEV order gets
      // 0xFF for both coordinate and map.
      expected = {gx(a::GXInitTexObj, {tex, 0x80406B40, 4, 4, 0x11, 1, 1, 0}), gx(a::GXLoadTexObj, {tex, 0}),
                  gx(a::GXSetNumTexGens, {1}), gx(a::GXSetTexCoordGen2, {0, 1, 4, 60, 0, 125}),
                  gx(a::GXSetNumTevStages, {1}), gx(a::GXSetTevOrder, {0, 0, 0, 4}), gx(a::GXSetTevOp, {0, 4}),
                  gx(a::GXSetZTexture, {2, 0x11, 0})};
    } else {
      expected = {gx(a::GXSetNumTexGens, {0}), gx(a::GXSetNumTevStages, {1}), gx(a::GXSetTevOrder, {0, 0xFF, 0xFF, 4}),
                  gx(a::GXSetTevOp, {0, 4})};
    }
    // Shared by both runs, with the last argument of GXSetZMode as the sole difference. The
    // coordinate attribute 13 is described even without depth, so the vertex layout is the same
    // either way. The Z texture is set back to 0 after GXBegin, and the state invalidation comes
    // last.
    const std::vector<std::string> rest = {
        gx(a::GXSetCullMode, {0}),          gx(a::GXSetAlphaCompare, {7, 0, 1, 7, 0}),
        gx(a::GXSetZCompLoc, {1}),          gx(a::GXSetZMode, {1, 7, depth ? 1u : 0u}),
        gx(a::GXSetBlendMode, {2, 1, 0, 3}), gx(a::GXSetColorUpdate, {1}),
        gx(a::GXSetAlphaUpdate, {0}),       gx(a::GXSetNumChans, {1}),
        gx(a::GXSetChanCtrl, {4, 0, 0, 1, 0, 0, 2}), gx(a::GXClearVtxDesc, {}),
        gx(a::GXSetVtxAttrFmt, {0, 9, 1, 4, 0}), gx(a::GXSetVtxAttrFmt, {0, 11, 1, 5, 0}),
        gx(a::GXSetVtxAttrFmt, {0, 13, 1, 0, 0}), gx(a::GXLoadPosMtxImm, {0x80406DF0, 0}),
        gx(a::GXSetCurrentMtx, {0}),        gx(a::GXSetVtxDesc, {9, 1}),
        gx(a::GXSetVtxDesc, {11, 1}),       gx(a::GXSetVtxDesc, {13, 1}),
        gx(a::GXBegin, {0x80, 0, 4}),       gx(a::GXSetZTexture, {0, 0x11, 0}),
        gx(a::TUL_StateInvalidate, {0xFFFFFFFF})};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(f.call_texts(), expected);
  }
}

TEST(EraseRect, WritesFourVerticesOfPositionColourAndCoordinateToTheFifo) {
  EraseFixture f;
  // The colour is read again for every vertex: GXBegin changes it under the erase.
  f.stub(a::GXBegin, [](rt::Cpu& c) { rt::write32(c, erase_color, 0x55667788); });
  f.erase(-10.5f, 20.25f, 1.0e-3f, 640.0f, -1.0f, 1, 1, 1);
  // The log text holds the address, the width in bytes and the value. Positions go out as 32-bit
  // writes, while colour components and coordinates are single bytes, so merging the four colour
  // bytes into one word write would fail.
  const auto fifo32 = [](f32 v) { return fmt::format("write CC008000 4 {:X}", std::bit_cast<u32>(v)); };
  const auto fifo8 = [](u32 v) { return fmt::format("write CC008000 1 {:X}", v); };
  std::vector<std::string> expected;
  // The corners run round the rectangle: left top, right top, right bottom, left bottom. The s and
  // t bytes follow the same path, from 0, 0 through 1, 0 and 1, 1 to 0, 1.
  const f32 xs[] = {1.0e-3f, 640.0f, 640.0f, 1.0e-3f}, ys[] = {-10.5f, -10.5f, 20.25f, 20.25f};
  const u32 s[] = {0, 1, 1, 0}, t[] = {0, 0, 1, 1};
  for (u32 v = 0; v < 4; ++v) {
    expected.push_back(fifo32(xs[v]));
    expected.push_back(fifo32(ys[v]));
    expected.push_back(fifo32(-1.0f));
    // All four vertices must carry the bytes of 0x11223344, the colour in memory before the call;
    // the 0x55667788 stored by the GXBegin stub must not reach the FIFO.
    for (const u32 byte : {0x11u, 0x22u, 0x33u, 0x44u}) expected.push_back(fifo8(byte));
    expected.push_back(fifo8(s[v]));
    expected.push_back(fifo8(t[v]));
  }
  EXPECT_EQ(f.mmio_log, expected) << "the colour was copied before GXBegin";
}

TEST(EraseRect, ThePositionsAreTheArgumentsRoundedToSingle) {
  EraseFixture f;
  // These bypass the erase helper, whose f32 parameters would round them too early. The top, 1 +
  // 2^-30, rounds to 1.0; the bottom, 1.2e39, is beyond the largest single; the left keeps its
  // minus sign as 80000000; the right is a NaN with a low payload bit that single precision can't
  // hold.
  const f64 args[] = {1.0 + 0x1p-30, 3.0e38 * 4.0, -0.0, std::bit_cast<f64>(u64(0xFFF8000000000001)), 0.1};
  for (u32 i = 0; i < 5; ++i) f.cpu().regs.fpr[1 + i] = {args[i], args[i]};
  f.call_with(TUL_EraseRect, {1, 0, 0});
  // Nine writes for each of four vertices: three position words, four colour bytes and two
  // coordinate bytes. Index 9 is thus the x of the second vertex, and 18 and 19 are the x and y of
  // the third.
  ASSERT_EQ(f.mmio_log.size(), 36u);
  // The first vertex: (left, top, z).
  EXPECT_EQ((std::vector<std::string>(f.mmio_log.begin(), f.mmio_log.begin() + 3)),
            (std::vector<std::string>{"write CC008000 4 80000000", "write CC008000 4 3F800000",
                                      fmt::format("write CC008000 4 {:X}", std::bit_cast<u32>(0.1f))}));
  EXPECT_EQ(f.mmio_log[9], "write CC008000 4 FFC00000") << "the right edge, a NaN made single";
  EXPECT_EQ(f.mmio_log[18], "write CC008000 4 FFC00000");
  EXPECT_EQ(f.mmio_log[19], "write CC008000 4 7F800000") << "the bottom overflows to infinity";
}

TEST(EraseRect, TheUpdateSwitchesArePassedAsZeroOrOne) {
  struct Case {
    u32 color, alpha, depth;
  };
  // Each switch is tried alone and then all together. 0x80000000 and 0xFFFFFFFF are negative as
  // signed numbers and 2 has a clear lowest bit, so only a test of the whole word against zero
  // passes.
  const Case cases[] = {{0x80000000, 0, 0}, {0, 2, 0}, {0, 0, 0xFFFFFFFF}, {3, 4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:X} {:X} {:X}", c.color, c.alpha, c.depth));
    EraseFixture f;
    f.erase(0, 1, 0, 1, 0, c.color, c.alpha, c.depth);
    EXPECT_EQ(f.args_of(a::GXSetColorUpdate, 1)[0][0], c.color != 0 ? 1u : 0u);
    EXPECT_EQ(f.args_of(a::GXSetAlphaUpdate, 1)[0][0], c.alpha != 0 ? 1u : 0u);
    EXPECT_EQ(f.args_of(a::GXSetZMode, 3)[0][2], c.depth != 0 ? 1u : 0u);
    EXPECT_EQ(f.calls_to(a::GXInitTexObj).size(), c.depth != 0 ? 1u : 0u);
  }
}

TEST(StateInitDirect, ClearsTheDescriptorSetsPositionAndColourFormatsAndTheRenderMode) {
  DisplayFixture f;
  for (const u32 c : {TUL_ClearVtxDesc, a::GXSetVtxAttrFmt, a::TUL_StateInitTev, a::TUL_SetupRenderMode,
                      a::GXSetVtxDesc, a::GXSetCurrentMtx})
    f.stub(c);
  // The first argument, 5, is the vertex format and reaches only the two attribute-format calls.
  // The second is the render mode, which arrives at TUL_SetupRenderMode as 0x28000101: the
  // caller's 0x101 with the bits of 0x28000000 set as well.
  f.call_with(TUL_StateInitDirect, {5, 0x00000101});
  EXPECT_EQ(f.targets(), (std::vector<u32>{TUL_ClearVtxDesc, a::GXSetVtxAttrFmt, a::GXSetVtxAttrFmt,
                                           a::TUL_StateInitTev, a::TUL_SetupRenderMode, a::GXSetVtxDesc,
                                           a::GXSetVtxDesc, a::GXSetCurrentMtx}));
  EXPECT_EQ(f.args_of(a::GXSetVtxAttrFmt, 5),
            (std::vector<std::vector<u32>>{{5, 9, 1, 4, 0}, {5, 11, 1, 5, 0}}));
  EXPECT_EQ(f.args_of(a::TUL_SetupRenderMode, 1), (std::vector<std::vector<u32>>{{0x28000101}}));
  EXPECT_EQ(f.args_of(a::GXSetVtxDesc, 2), (std::vector<std::vector<u32>>{{9, 1}, {11, 1}}));
  EXPECT_EQ(f.args_of(a::GXSetCurrentMtx, 1), (std::vector<std::vector<u32>>{{0}}));
  // Position before colour, each from its own site (after the prologue's two words).
  EXPECT_EQ(testing::return_offsets(f, TUL_StateInitDirect, a::GXSetVtxAttrFmt), (std::vector<u32>{16, 20}));
  EXPECT_EQ(testing::return_offsets(f, TUL_StateInitDirect, a::GXSetVtxDesc), (std::vector<u32>{32, 36}));
}

}  // namespace
}  // namespace korv::game::sub11_tests

// The colour-matrix set-up and the blurred image drawing on the port fixture:
// the three constant colours from the factor, the single-stage path, and the
// 21 copies with their offsets and alphas.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub16_fixture.h"
#include "sub8_call_sites.h"

namespace korv::game::sub16_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

// lb_800122F0 is the colour-matrix set-up, run as ported code by the first two tests. lb_80012994
// draws the blurred image and calls lb_8001271C for each copy.
constexpr u32 lb_800122F0 = 0x800122F0, lb_8001271C = 0x8001271C, lb_80012994 = 0x80012994;

namespace callee {
constexpr u32 GXInitTexObj = 0x8033E9B0, GXClearVtxDesc = 0x8033C3C8, GXSetCullMode = 0x8033D350;
constexpr u32 GXSetNumTexGens = 0x8033CB78, GXSetZMode = 0x80340DC0, GXLoadTexObj = 0x8033EFD0;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414, GXSetVtxDesc = 0x8033BF00, GXSetNumTevStages = 0x80340790;
constexpr u32 GXSetTevOrder = 0x803405F0, GXSetTevKColor = 0x803402D4, GXSetTevKColorSel = 0x80340348;
constexpr u32 GXSetTevSwapMode = 0x80340420, GXSetTevColorIn = 0x8033FF68, GXSetTevColorOp = 0x8034006C;
constexpr u32 GXSetTevAlphaIn = 0x8033FFE8, GXSetTevAlphaOp = 0x8034012C, GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetColorUpdate = 0x80340D40, GXSetAlphaCompare = 0x8034051C, GXSetTevColor = 0x803401EC;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
}  // namespace callee

// Guest addresses for the image descriptor that the set-up reads and for the texture object it
// fills.
constexpr u32 kDesc = 0x80610000, kTex = 0x80611000;

// Callee address and the number of integer arguments that go into its text in the call log.
// GXSetTevColor is listed with one because its colour pointer is a stack address; the colour
// itself is checked through the capturing stub. GXClearVtxDesc has no entry and is expected with
// an empty argument list.
const std::vector<std::pair<u32, u32>> kInts = {
    {callee::GXInitTexObj, 8},     {callee::GXSetCullMode, 1},      {callee::GXSetNumTexGens, 1},
    {callee::GXSetZMode, 3},       {callee::GXLoadTexObj, 2},       {callee::GXSetVtxAttrFmt, 5},
    {callee::GXSetVtxDesc, 2},     {callee::GXSetNumTevStages, 1},  {callee::GXSetTevOrder, 4},
    {callee::GXSetTevKColor, 2},   {callee::GXSetTevKColorSel, 2},  {callee::GXSetTevSwapMode, 3},
    {callee::GXSetTevColorIn, 5},  {callee::GXSetTevColorOp, 6},    {callee::GXSetTevAlphaIn, 5},
    {callee::GXSetTevAlphaOp, 6},  {callee::GXSetBlendMode, 4},     {callee::GXSetColorUpdate, 1},
    {callee::GXSetAlphaCompare, 5}, {callee::GXSetTevColor, 1},     {callee::TUL_StateInvalidate, 1},
    {lb_8001271C, 1},              {lb_800122F0, 2}};

// Fixture for the three tests: plain stubs for the graphics calls, capturing stubs for the two
// colour setters, planted float constants and one image descriptor.
struct Bench {
  PortFixture f;
  // Shared ownership lets the stubs hold the list by value, so it stays alive as long as any stub
  // does. Each entry is the four bytes of one colour, in call order.
  std::shared_ptr<std::vector<std::vector<u8>>> colours = std::make_shared<std::vector<std::vector<u8>>>();
  Bench() {
    f.register_unit("vantor/lb/lbspdisplay");
    // Four addresses are left out of the plain stubs. The two colour setters get the capturing
    // stub below, and the two lb functions must stay unstubbed here because two tests run
    // lb_800122F0 for real; the blur test stubs both itself.
    for (const auto& [addr, n] : kInts)
      if (addr != callee::GXSetTevKColor && addr != callee::GXSetTevColor && addr != lb_800122F0 && addr != lb_8001271C)
        f.stub(addr);
    for (const u32 c : {callee::GXSetTevKColor, callee::GXSetTevColor})
      f.stub(c, [colours = colours](rt::Cpu& cpu) {
        // The colour is copied during the call, since r4 points at guest memory that the caller
        // may fill again before the test looks.
        std::vector<u8> bytes;
        for (u32 i = 0; i < 4; ++i) bytes.push_back(rt::read8(cpu, cpu.regs.gpr[4] + i));
        colours->push_back(bytes);
      });
    f.stub(callee::GXClearVtxDesc);
    // The constants: Z, V and the nine weights.
    const f32 k[10] = {1.0f, 255.0f, 100.0f, 60.0f, 10.0f, 40.0f, 80.0f, 301.0f, 2.0f, 20.0f};
    // Ten consecutive singles. The values are chosen so that a weight taken from the wrong slot
    // changes an expected byte: 100, 60 and 10 feed colour 0, 40 and 80 feed colour 1, and 301, 2
    // and 20 feed colour 2. The 80 serves twice, for green and blue of colour 1.
    for (u32 i = 0; i < 10; ++i) f.set_f32(0x804D7C08 + 4 * i, k[i]);
    // Descriptor layout as the set-up reads it: image address at +0, width at +4, height at +6 and
    // format at +8. They come back as arguments 2 to 5 of the expected GXInitTexObj call.
    f.set_u32(kDesc, 0x80700000);
    f.set_u16(kDesc + 4, 64);
    f.set_u16(kDesc + 6, 32);
    f.set_u32(kDesc + 8, 4);
    f.set_u32(kDesc + 12, 0x101);
  }
};

// Runs the real set-up with two factors and compares the complete graphics call sequence, the
// colour bytes and the return addresses of callees with several call sites.
TEST(ColourMatrix, AFactorProgramsThreeStagesWithConstantColoursFromTheWeights) {
  struct Case {
    f64 factor;
    std::vector<std::vector<u8>> colours;  // r, g, b of colours 0, 1, 2
  };
  // A component on the diagonal is 255 - factor * weight, the others are factor * weight. With
  // 0.5, colour 0 is 255 - 50 = 205, 30 and 5, and 0.5 * 301 = 150.5 is cut to 150. With -1 the
  // results leave the byte range and only the low eight bits remain: 255 + 100 = 355 gives 99, and
  // -60 gives 0xC4.
  const Case cases[] = {{0.5, {{205, 30, 5}, {20, 215, 40}, {150, 1, 245}}},
                        {-1.0, {{99, 0xC4, 0xF6}, {0xD8, 79, 0xB0}, {0xD3, 0xFE, 0x13}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    // A new bench for each case, so that the call log and the captured colours start empty.
    Bench b;
    b.f.cpu().regs.gpr[3] = kDesc;
    b.f.cpu().regs.gpr[4] = kTex;
    b.f.cpu().regs.fpr[1].ps0 = c.factor;
    b.f.call(lb_800122F0);
    // The set-up opens a 136-byte frame; the three colours are passed by address from sp + 28, sp
    // + 24 and sp + 20, in falling order.
    const u32 sp = kStackTop - 136;
    const auto calls = call_texts(b.f, kInts);
    // The first ten calls are common to both paths; GXSetNumTevStages is where they part. Stages 1
    // and 2 repeat the colour inputs of stage 0 except for the last one, 0 instead of 15, and only
    // these two stages get alpha inputs here.
    std::vector<std::string> expected = {
        call_text(callee::GXInitTexObj, {kTex, 0x80700000, 64, 32, 4, 0, 0, 1}),
        call_text(callee::GXClearVtxDesc, {}), call_text(callee::GXSetCullMode, {2}),
        call_text(callee::GXSetNumTexGens, {1}), call_text(callee::GXSetZMode, {0, 7, 0}),
        call_text(callee::GXLoadTexObj, {kTex, 0}), call_text(callee::GXSetVtxAttrFmt, {0, 9, 0, 4, 0}),
        call_text(callee::GXSetVtxDesc, {9, 1}), call_text(callee::GXSetVtxAttrFmt, {0, 13, 1, 4, 0}),
        call_text(callee::GXSetVtxDesc, {13, 1}), call_text(callee::GXSetNumTevStages, {3}),
        call_text(callee::GXSetTevOrder, {0, 0, 0, 4}), call_text(callee::GXSetTevOrder, {1, 0, 0, 4}),
        call_text(callee::GXSetTevOrder, {2, 0, 0, 4}), call_text(callee::GXSetTevKColor, {0, sp + 28}),
        call_text(callee::GXSetTevKColor, {1, sp + 24}), call_text(callee::GXSetTevKColor, {2, sp + 20}),
        call_text(callee::GXSetTevKColorSel, {0, 12}), call_text(callee::GXSetTevKColorSel, {1, 13}),
        call_text(callee::GXSetTevKColorSel, {2, 14}), call_text(callee::GXSetTevSwapMode, {0, 1, 1}),
        call_text(callee::GXSetTevColorIn, {0, 15, 8, 14, 15}), call_text(callee::GXSetTevColorOp, {0, 0, 0, 0, 1, 0}),
        call_text(callee::GXSetTevSwapMode, {1, 2, 2}), call_text(callee::GXSetTevColorIn, {1, 15, 8, 14, 0}),
        call_text(callee::GXSetTevColorOp, {1, 0, 0, 0, 1, 0}), call_text(callee::GXSetTevSwapMode, {2, 3, 3}),
        call_text(callee::GXSetTevColorIn, {2, 15, 8, 14, 0}), call_text(callee::GXSetTevColorOp, {2, 0, 0, 0, 1, 0}),
        call_text(callee::GXSetTevAlphaIn, {1, 7, 7, 7, 0}), call_text(callee::GXSetTevAlphaOp, {1, 0, 0, 0, 1, 0}),
        call_text(callee::GXSetTevAlphaIn, {2, 7, 7, 7, 0}), call_text(callee::GXSetTevAlphaOp, {2, 0, 0, 0, 1, 0}),
        call_text(callee::GXSetBlendMode, {1, 4, 5, 0}), call_text(callee::GXSetColorUpdate, {1}),
        call_text(callee::GXSetAlphaCompare, {6, 0, 1, 6, 0})};
    EXPECT_EQ(calls, expected);
    ASSERT_EQ(b.colours->size(), 3u);
    // The case table has no alpha, so only the first three of the four captured bytes are
    // compared.
    for (u32 i = 0; i < 3; ++i)
      EXPECT_EQ(std::vector<u8>(b.colours->at(i).begin(), b.colours->at(i).begin() + 3), c.colours[i]) << i;
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(b.f, 0x800122F0u, 0x8033FFE8u), (std::vector<u32>{812, 864}));
    // Return offsets of GXSetTevAlphaOp, counted from the start of the set-up. Each lies 28 bytes
    // after the return of the matching GXSetTevAlphaIn call: 812 + 28 = 840 and 864 + 28 = 892.
    EXPECT_EQ(testing::return_offsets(b.f, 0x800122F0u, 0x8034012Cu), (std::vector<u32>{840, 892}));
    // The three GXSetTevKColor sites, 20 bytes apart.
    EXPECT_EQ(testing::return_offsets(b.f, 0x800122F0u, 0x803402D4u), (std::vector<u32>{508, 528, 548}));
    // The three GXSetTevKColorSel sites, 12 bytes apart and after the last colour has been set.
    EXPECT_EQ(testing::return_offsets(b.f, 0x800122F0u, 0x80340348u), (std::vector<u32>{560, 572, 584}));
  }
}

// Factor 1.0 takes the short path: one stage and no constant colours.
TEST(ColourMatrix, TheSelectingFactorSetsUpOnePassThroughStage) {
  Bench b;
  b.f.cpu().regs.gpr[3] = kDesc;
  b.f.cpu().regs.gpr[4] = kTex;
  b.f.cpu().regs.fpr[1].ps0 = 1.0;
  const auto log = b.f.call(lb_800122F0);
  const auto calls = call_texts(b.f, kInts);
  // Guards the iterator arithmetic below, which steps over the ten calls shared with the
  // three-stage path.
  ASSERT_GE(calls.size(), 16u);
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 10, calls.end()),
            (std::vector<std::string>{call_text(callee::GXSetNumTevStages, {1}),
                                      call_text(callee::GXSetTevOrder, {0, 0, 0, 4}),
                                      call_text(callee::GXSetTevSwapMode, {0, 0, 0}),
                                      call_text(callee::GXSetTevColorIn, {0, 15, 15, 15, 8}),
                                      call_text(callee::GXSetTevColorOp, {0, 0, 0, 0, 1, 0}),
                                      call_text(callee::GXSetBlendMode, {1, 4, 5, 0}),
                                      call_text(callee::GXSetColorUpdate, {1}),
                                      call_text(callee::GXSetAlphaCompare, {6, 0, 1, 6, 0})}));
  // No constant colour reaches the hardware calls on this path, yet the conversion still runs: 255
  // - 1.0 * 100 = 155 is left in the frame.
  EXPECT_TRUE(b.colours->empty());
  // The conversions still fill their stack images: colour 0's red byte.
  EXPECT_EQ(rt::read8(b.f.cpu(), kStackTop - 136 + 40), 155);
  (void)log;
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(b.f, 0x800122F0u, 0x8033BF00u), (std::vector<u32>{372, 408}));
  EXPECT_EQ(testing::return_offsets(b.f, 0x800122F0u, 0x8033C414u), (std::vector<u32>{360, 396}));
  // From here on each callee has a single site on this path. In call order the offsets are 904,
  // 924, 940, 964 and 992, beyond the last alpha site of the three-stage path at 892.
  EXPECT_EQ(testing::return_offsets(b.f, 0x800122F0u, 0x8033FF68u), (std::vector<u32>{964}));
  EXPECT_EQ(testing::return_offsets(b.f, 0x800122F0u, 0x8034006Cu), (std::vector<u32>{992}));
  EXPECT_EQ(testing::return_offsets(b.f, 0x800122F0u, 0x80340420u), (std::vector<u32>{940}));
  EXPECT_EQ(testing::return_offsets(b.f, 0x800122F0u, 0x803405F0u), (std::vector<u32>{924}));
  EXPECT_EQ(testing::return_offsets(b.f, 0x800122F0u, 0x80340790u), (std::vector<u32>{904}));
}

// Draws one blurred image and checks position and alpha of each copy, the arguments of the set-up
// call and the closing invalidate.
TEST(BlurredImage, TwentyOneCopiesWithTheirOffsetsAndAlphas) {
  Bench b;
  // The port finds return addresses from call instructions in the guest code, so one is planted
  // for each distinct callee of lb_80012994.
  sub8::plant_calls(b.f.cpu(), {lb_80012994, {lb_800122F0, callee::GXSetTevColor, callee::GXSetTevAlphaIn,
                                              callee::GXSetTevAlphaOp, lb_8001271C, callee::TUL_StateInvalidate}});
  // With the set-up stubbed it adds no colours of its own, and the captured list holds just the 21
  // GXSetTevColor values.
  b.f.stub(lb_800122F0);
  auto copies = std::make_shared<std::vector<std::pair<f64, f64>>>();
  // f1 and f2 carry the position of the copy.
  b.f.stub(lb_8001271C, [copies](rt::Cpu& cpu) { copies->push_back({cpu.regs.fpr[1].ps0, cpu.regs.fpr[2].ps0}); });
  b.f.cpu().regs.gpr[3] = kDesc;
  // Bits above the low byte must be dropped: the first copy is expected with alpha 0xFE, and the
  // step in the next line counts as 0x40.
  b.f.cpu().regs.gpr[4] = 0x1FE;
  b.f.cpu().regs.gpr[5] = 0x140;  // step 64: s = 1, s2 = 2
  // Base position 100, 50 in f1 and f2; the fifth value, 0.5, is the factor handed on to the
  // colour-matrix set-up.
  const f64 args[5] = {100.0, 50.0, 1.5, 0.75, 0.5};
  for (u32 i = 0; i < 5; ++i) b.f.cpu().regs.fpr[1 + i].ps0 = args[i];
  b.f.call(lb_80012994);
  // The offsets cover a 5 by 5 grid without its four corners, 25 - 4 = 21: the centre first, then
  // the eight neighbours, then the cells two steps out.
  const int dx[21] = {0, 1, -1, 0, 0, 1, -1, 1, -1, 2, -2, 2, -2, 2, -2, 0, 0, 1, 1, -1, -1};
  const int dy[21] = {0, 0, 0, 1, -1, 1, -1, -1, 1, 0, 0, 1, 1, -1, -1, 2, -2, 2, -2, 2, -2};
  // The first copy takes the caller's alpha. Copy k after it takes 255 * (1 - 1/k) cut to an
  // integer: 127 for k = 2, 191 for k = 4. For k = 3 the expected byte is 169, not the exact 170,
  // so the order and precision of the float arithmetic matter.
  const u8 alphas[21] = {0xFE, 127, 169, 191, 204, 212, 218, 223, 226, 229, 231,
                         233,  235, 236, 238, 239, 240, 240, 241, 242, 242};
  ASSERT_EQ(copies->size(), 21u);
  ASSERT_EQ(b.colours->size(), 21u);
  for (u32 k = 0; k < 21; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(copies->at(k).first, 100.0 + dx[k]);
    EXPECT_EQ(copies->at(k).second, 50.0 + dy[k]);
    EXPECT_EQ(b.colours->at(k)[3], alphas[k]);
  }
  const auto first = b.f.calls_to(lb_800122F0);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].arg(3), kDesc);
  // The texture object lives in the blur's own 696-byte frame, at sp + 212.
  EXPECT_EQ(first[0].arg(4), kStackTop - 696 + 212);
  EXPECT_EQ(first[0].farg(1), 0.5);
  // The invalidate must come last, after the final copy has been drawn.
  EXPECT_EQ(b.f.calls().back().target, callee::TUL_StateInvalidate);
  EXPECT_EQ(b.f.calls().back().arg(3), 2u);
  // The alpha of copy k sits in slot k at sp + 208 - 8k.
  for (u32 k = 1; k <= 21; ++k) EXPECT_EQ(rt::read8(b.f.cpu(), kStackTop - 696 + 208 - 8 * k + 3), alphas[k - 1]) << k;
}

}  // namespace
}  // namespace korv::game::sub16_tests

// A texture's part of a material's TEV expression: the blending stage of
// each colour and alpha mode, the excluded alpha half, the blend constant,
// and the colour generator a texture's own TEV record builds (through the
// expression unit's ports).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub10_textures.h"

namespace korv::game::sub10 {
namespace {

using namespace tx;

// P and Q are the nodes that stand for earlier stages, at addresses the test picks itself. kList,
// kColour and kAlpha are memory cells, not nodes: the function under test takes their addresses
// and writes its results back through them.
constexpr u32 X = 0x80680000, P = 0x80600000, Q = 0x80600080, kList = 0x80650000, kColour = 0x80650004,
              kAlpha = 0x80650008, kTev = 0x80690000;

// Pieces come one step apart in the order they are made, so the index of a node is its place in
// the order of creation. Nodes placed by hand at P or Q use up no piece, which leaves piece(0) for
// the first node of the call under test.
u32 piece(u32 n) { return kFirstPiece + n * kPieceStep; }

// The first field tells the source: 0 none, 1 an earlier stage, 2 the texture, 4 a constant. The
// last is the node read. An unused input still differs by half, 15 for colour and 7 for alpha, so
// the two are not interchangeable.
const Input kZeroColour{0, 7, 15, 0}, kZeroAlpha{0, 7, 7, 0};
Input prev_colour() { return {1, 1, 0xFF, P}; }
Input prev_alpha() { return {1, 5, 0xFF, Q}; }
Input tex_rgb() { return {2, 1, 8, kTexture}; }
// The texture's alpha has a different third field in each half, 9 as a colour input and 4 as an
// alpha input.
Input tex_a_in_colour() { return {2, 5, 9, kTexture}; }
Input tex_a() { return {2, 5, 4, kTexture}; }
Input blend(u32 k) { return {4, 6, 0xFF, k}; }

// A texture of the given modes between a previous colour P and alpha Q.
struct Blend {
  TextureMachine t;
  // Bound to the machine's own member, so it must stay declared after t. A copied Blend would
  // still refer to the nodes of the original.
  Nodes& n = t.n;
  // The colour mode sits at bit 16 of the flags and the alpha mode at bit 20. The light-map bits
  // the tests use, 0x10 to 0x40, lie below both.
  Blend(u32 flags) {
    t.texture(X, flags);
    t.m.wf(X + 0x50, 0.5f);
    n.tev(P);
    // P is set up for colour only and Q for alpha only, so a stage that took the wrong predecessor
    // would show by its node address.
    n.colour_op(P, 0, 1);
    n.tev(Q);
    n.alpha_op(Q, 0, 1);
    t.m.w32(kList, 0);
    t.m.w32(kColour, P);
    t.m.w32(kAlpha, Q);
  }
  // With the default mask of 0 no light-map bit is excluded, so both halves are built. Note that
  // the mask comes first here but third in the call.
  void run(u32 mask = 0, u32 pass = 0x50) { t.m.call(TObjMakeTExp, {X, pass, mask, kColour, kAlpha, kList}); }
  // Reads the four inputs in slot order, a to d, so that a whole stage compares against one row of
  // a table.
  std::vector<Input> colour(u32 node) {
    std::vector<Input> v;
    for (u32 i = 0; i < 4; ++i) v.push_back(n.colour_in(node, i));
    return v;
  }
  std::vector<Input> alpha(u32 node) {
    std::vector<Input> v;
    for (u32 i = 0; i < 4; ++i) v.push_back(n.alpha_in(node, i));
    return v;
  }
};

TEST(TObjMakeTExp, TheColourModes) {
  // The stage is made before its constant, so the constant is the second piece. Only mode 3 refers
  // to it.
  const u32 k = piece(1);
  struct Case {
    u32 mode, op;
    std::vector<Input> in;
  };
  // A TEV stage yields d plus or minus ((1 - c) * a + c * b). Mode 3 with a blend of 0.5 therefore
  // mixes half the previous colour with half the texture, mode 4 multiplies the two, mode 7 adds
  // the texture and mode 8, with operation 1, subtracts it. Modes 0 and 6 both pass the previous
  // colour on.
  for (const Case& c : std::vector<Case>{
           {0, 0, {kZeroColour, kZeroColour, kZeroColour, prev_colour()}},
           {1, 0, {prev_colour(), tex_rgb(), tex_a_in_colour(), kZeroColour}},
           {2, 0, {prev_colour(), tex_rgb(), tex_rgb(), kZeroColour}},
           {3, 0, {prev_colour(), tex_rgb(), blend(k), kZeroColour}},
           {4, 0, {kZeroColour, prev_colour(), tex_rgb(), kZeroColour}},
           {5, 0, {kZeroColour, kZeroColour, kZeroColour, tex_rgb()}},
           {6, 0, {kZeroColour, kZeroColour, kZeroColour, prev_colour()}},
           {7, 0, {tex_rgb(), kZeroColour, kZeroColour, prev_colour()}},
           {8, 1, {tex_rgb(), kZeroColour, kZeroColour, prev_colour()}},
       }) {
    SCOPED_TRACE(c.mode);
    // Alpha mode 5 only passes Q on and asks for no constant, so piece(1) can come from the colour
    // half alone. Mode 3 gives the flags 0x530000.
    Blend b(c.mode << 16 | 5 << 20);
    b.run();
    const u32 node = piece(0);
    EXPECT_EQ(b.t.m.r32(kColour), node) << "the new node replaces the colour";
    EXPECT_EQ(b.colour(node), c.in);
    EXPECT_EQ(b.t.m.r8(node + tev::colour_op), c.op);
    EXPECT_EQ(b.t.m.r8(node + tev::colour_clamp), 1);
    // The stage is tied to the texture even in modes 0 and 6, whose inputs do not read it.
    EXPECT_EQ(b.t.m.r32(node + tev::tex), X);
    EXPECT_EQ(b.t.m.r8(node + tev::chan), 0xFF);
    if (c.mode == 3) {
      // The constant holds the address of the blend value, not the 0.5 itself.
      EXPECT_EQ(b.t.m.r32(k + cnst::val), X + 0x50);
      EXPECT_EQ(b.t.m.r32(k + cnst::comp), 6u);
      EXPECT_EQ(b.t.m.r32(k + cnst::ctype), 3u);
    }
  }
}

TEST(TObjMakeTExp, TheAlphaModes) {
  const u32 k = piece(1);
  struct Case {
    u32 mode, op;
    std::vector<Input> in;
  };
  // There is no counterpart to colour mode 1, which blends by the texture's alpha, so from there
  // on the numbers are one lower than for colour: blending by the constant is mode 2 here and mode
  // 3 there.
  for (const Case& c : std::vector<Case>{
           {0, 0, {kZeroAlpha, kZeroAlpha, kZeroAlpha, prev_alpha()}},
           {1, 0, {prev_alpha(), tex_a(), tex_a(), kZeroAlpha}},
           {2, 0, {prev_alpha(), tex_a(), blend(k), kZeroAlpha}},
           {3, 0, {kZeroAlpha, prev_alpha(), tex_a(), kZeroAlpha}},
           {4, 0, {kZeroAlpha, kZeroAlpha, kZeroAlpha, tex_a()}},
           {5, 0, {kZeroAlpha, kZeroAlpha, kZeroAlpha, prev_alpha()}},
           {6, 0, {tex_a(), kZeroAlpha, kZeroAlpha, prev_alpha()}},
           {7, 1, {tex_a(), kZeroAlpha, kZeroAlpha, prev_alpha()}},
       }) {
    SCOPED_TRACE(c.mode);
    // Colour mode 0 makes no constant, which keeps piece(1) free for the one alpha mode 2 needs.
    Blend b(c.mode << 20);
    b.run();
    const u32 node = piece(0);
    EXPECT_EQ(b.t.m.r32(kAlpha), node);
    EXPECT_EQ(b.alpha(node), c.in);
    EXPECT_EQ(b.t.m.r8(node + tev::alpha_op), c.op);
    EXPECT_EQ(b.t.m.r8(node + tev::alpha_clamp), 1);
  }
}

TEST(TObjMakeTExp, BothHalvesShareTheBlendConstant) {
  // Both halves blend by the constant: colour mode 3 and alpha mode 2 give 0x230000.
  Blend b(3 << 16 | 2 << 20);
  b.run();
  EXPECT_EQ(b.n.colour_in(piece(0), 2).exp, piece(1));
  EXPECT_EQ(b.n.alpha_in(piece(0), 2).exp, piece(1)) << "the same constant node comes back";
  // One reference for each half. Two separate constants would hold one reference each.
  EXPECT_EQ(b.t.m.r8(piece(1) + cnst::refs), 2);
  // The colour half asks for the constant from its own site, then the alpha half from its.
  Blend c(3 << 16 | 2 << 20);
  constexpr u32 K = 0x80690200;
  c.t.m.engine().stub(at::TUL_TExpCnst, [&](rt::Cpu& cpu) {
    c.n.constant(K, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
    cpu.regs.gpr[3] = K;
  });
  c.run();
  EXPECT_EQ(c.t.m.sites(TObjMakeTExp, at::TUL_TExpCnst), (std::vector<u32>{0, 1}));
  EXPECT_EQ(c.n.colour_in(piece(0), 2).exp, K);
}

TEST(TObjMakeTExp, AnExcludedLightMapLeavesTheAlphaAlone) {
  // The texture's bit 0x40 is also in the mask 0x50, so the alpha half is dropped and the alpha
  // cell keeps Q. The second texture has 0x20, and 0x20 & 0x50 is 0, so its alpha is built.
  Blend b(0x40 | 2 << 16 | 4 << 20);
  b.run(0x50);
  const u32 node = piece(0);
  EXPECT_EQ(b.t.m.r32(kColour), node);
  EXPECT_EQ(b.t.m.r32(kAlpha), Q);
  EXPECT_EQ(b.t.m.r8(node + tev::alpha_op), 0xFF) << "no alpha half";
  Blend c(0x20 | 2 << 16 | 4 << 20);
  c.run(0x50);
  EXPECT_EQ(c.t.m.r32(kAlpha), piece(0)) << "light-map bits outside the mask";
}

TEST(TObjMakeTExp, ATevRecordActiveForColourOrAlphaBuildsAGenerator) {
  // Bit 31 stands for the alpha half and bit 30 for the colour half. The last value sets all the
  // other bits to show that none of them starts the generator.
  for (const u32 active : {0x80000000u, 0x40000000u, 0x3FFFFFFFu}) {
    SCOPED_TRACE(active);
    // Colour mode 5 takes the texture's colour alone, in the last input, so that one input shows
    // whether the stage reads the texture or the generator's result.
    Blend b(0x10 | 5 << 16 | 4 << 20);
    b.t.m.w32(X + 0xA8, kTev);
    b.t.m.w32(kTev + 0x1C, active);
    const u32 r = b.n.tev(0x80600100);
    b.n.colour_op(r, 0, 1);
    b.n.alpha_op(r, 0, 1);
    std::vector<std::vector<u32>> calls;
    b.t.m.engine().stub(MakeColorGenTExp, [&](rt::Cpu& c) {
      calls.emplace_back(c.regs.gpr.begin() + 3, c.regs.gpr.begin() + 9);
      // The cells must be read before they are overwritten below, or the values they were preset
      // to would be lost.
      calls.push_back({rt::read32(c, c.regs.gpr[5]), rt::read32(c, c.regs.gpr[6])});
      rt::write32(c, c.regs.gpr[5], r);
      rt::write32(c, c.regs.gpr[6], r);
    });
    // The mask 0x30 and the texture's bit 0x10 overlap in 0x10, the skip value expected as the
    // last argument. The same overlap excludes the alpha half, so only the colour input is
    // checked.
    b.run(0x30, 0x20);
    // The two result cells are locals in the function's 80-byte stack frame, hence addresses
    // relative to the stack top.
    const u32 sp = testing::kStackTop - 80;
    if (active >= 0x40000000) {
      EXPECT_EQ(calls, (std::vector<std::vector<u32>>{{0x20, X, sp + 44, sp + 40, kList, 0x10}, {kTexture, kTexture}}))
          << "the pass, the texture, tc and ta preset to the texture, the list, the skip value";
      EXPECT_EQ(b.n.colour_in(piece(0), 3), (Input{1, 1, 0xFF, r})) << "tc from the generator";
    } else {
      EXPECT_TRUE(calls.empty());
      EXPECT_EQ(b.n.colour_in(piece(0), 3), tex_rgb());
    }
  }
}

TEST(TObjMakeTExp, ModesOutOfRangeStop) {
  // Colour mode 9 and alpha mode 8 are each one past the last row of their tables.
  Blend b(9 << 16);
  EXPECT_EQ(b.t.m.stop_of(TObjMakeTExp, {X, 0, 0, kColour, kAlpha, kList}), b.t.assert_of(1372, 0x804D5CA8));
  EXPECT_EQ(b.t.m.r32(kColour), P) << "before any colour input";
  Blend c(8 << 20);
  EXPECT_EQ(c.t.m.stop_of(TObjMakeTExp, {X, 0, 0, kColour, kAlpha, kList}), c.t.assert_of(1430, 0x804D5CA8));
  EXPECT_EQ(b.t.m.sites(TObjMakeTExp, eng::assert_), (std::vector<u32>{0})) << "the colour mode's check";
  EXPECT_EQ(c.t.m.sites(TObjMakeTExp, eng::assert_), (std::vector<u32>{1})) << "the alpha mode's";
  // The mask covers the texture's bit 0x40, so the alpha half is skipped before its mode is looked
  // at and mode 8 passes.
  Blend d(0x40 | 8 << 20);
  d.run(0x40);
  EXPECT_EQ(d.t.m.r32(kAlpha), Q) << "an excluded alpha half is not checked";
}

// A texture with its own TEV record, the results preset to the texture.
struct Generator {
  TextureMachine t;
  Nodes& n = t.n;
  // Lays out the record: eight setting bytes, four colour codes at 8, four alpha codes at 12,
  // three four-byte colours from 0x10 and the active word at 0x1C. The settings alternate between
  // colour and alpha with unequal values in each pair, so a swap of the halves shows.
  Generator(std::initializer_list<u8> colour_in, std::initializer_list<u8> alpha_in, u32 active) {
    t.texture(X, 0);
    t.m.w32(X + 0xA8, kTev);
    const u8 head[8] = {1, 0, 2, 1, 1, 0, 1, 0};
    for (u32 i = 0; i < 8; ++i) t.m.w8(kTev + i, head[i]);
    u32 i = 0;
    for (const u8 c : colour_in) t.m.w8(kTev + 8 + i++, c);
    i = 0;
    for (const u8 c : alpha_in) t.m.w8(kTev + 12 + i++, c);
    for (u32 k = 0; k < 12; ++k) t.m.w8(kTev + 0x10 + k, u8(0xA0 + k));
    t.m.w32(kTev + 0x1C, active);
    t.m.w32(kList, 0);
    t.m.w32(kColour, kTexture);
    t.m.w32(kAlpha, kTexture);
  }
  // The first and last arguments are arbitrary markers; no test of the generator looks at what
  // becomes of them.
  void run() { t.m.call(MakeColorGenTExp, {0x1234, X, kColour, kAlpha, kList, 0x5678}); }
  std::vector<u32> list() {
    std::vector<u32> out;
    // Follows the link at offset 4, newest node first. The limit of 20 ends the walk if a broken
    // list loops.
    for (u32 x = t.m.r32(kList); x != 0 && out.size() < 20; x = t.m.r32(x + 4)) out.push_back(x);
    return out;
  }
};

TEST(MakeColorGenTExp, PlainInputsMakeOnlyTheMainStage) {
  // None of these codes needs a constant or a further stage. Both top bits are set, so both halves
  // are built.
  Generator g({8, 9, 12, 15}, {4, 7, 7, 7}, 0xC0000000);
  g.run();
  const u32 m = piece(0);
  EXPECT_EQ(g.list(), (std::vector<u32>{m}));
  EXPECT_EQ(g.t.m.r32(kColour), m);
  EXPECT_EQ(g.t.m.r32(kAlpha), m);
  EXPECT_EQ(g.t.m.r32(m + tev::tex), X);
  EXPECT_EQ(g.t.m.r8(m + tev::chan), 0xFF);
  EXPECT_EQ(g.n.colour_in(m, 0), (Input{2, 1, 8, kTexture}));
  EXPECT_EQ(g.n.colour_in(m, 1), (Input{2, 5, 9, kTexture}));
  EXPECT_EQ(g.n.colour_in(m, 2), (Input{5, 8, 12, 0}));
  EXPECT_EQ(g.n.colour_in(m, 3), (Input{0, 7, 15, 0}));
  EXPECT_EQ(g.n.alpha_in(m, 0), (Input{2, 5, 4, kTexture}));
  EXPECT_EQ(g.n.alpha_in(m, 3), (Input{0, 7, 7, 0}));
  EXPECT_EQ(g.t.m.r8(m + tev::colour_op), 1) << "the record's operation, bias, scale, clamp";
  EXPECT_EQ(g.t.m.r8(m + tev::colour_bias), 2);
  EXPECT_EQ(g.t.m.r8(m + tev::colour_scale), 1);
  EXPECT_EQ(g.t.m.r8(m + tev::colour_clamp), 1);
  EXPECT_EQ(g.t.m.r8(m + tev::alpha_op), 0);
  EXPECT_EQ(g.t.m.r8(m + tev::alpha_bias), 1);
  EXPECT_EQ(g.t.m.r8(m + tev::alpha_clamp), 0);
}

TEST(MakeColorGenTExp, ConstantsAndPassThroughStages) {
  // Colour codes 0x80 and 0x84 read the first colour's RGB and alpha, 0x85 the second's RGB, 0x88
  // the third's alpha. Alpha codes 0x43 and 0x40 read the first colour's alpha and red, 0x44 the
  // second's alpha.
  Generator g({0x80, 0x84, 0x85, 0x88}, {0x43, 0x44, 7, 0x40}, 0xC0000000);
  g.run();
  // Constants in their fixed order, the main stage, the pass-through stages.
  const u32 rgb = piece(0), r = piece(1), a = piece(2), reg0 = piece(3), reg0a = piece(4), reg1a = piece(5);
  const u32 m = piece(6), p1 = piece(7), p2 = piece(8), p3 = piece(9);
  // New nodes go in at the head, so the list is the creation order reversed.
  EXPECT_EQ(g.list(), (std::vector<u32>{p3, p2, p1, m, reg1a, reg0a, reg0, a, r, rgb}));
  const std::vector<std::tuple<u32, u32, u32>> consts{{rgb, kTev + 0x10, 1}, {r, kTev + 0x10, 6}, {a, kTev + 0x13, 6},
                                                      {reg0, kTev + 0x14, 1}, {reg0a, kTev + 0x17, 6},
                                                      {reg1a, kTev + 0x1B, 6}};
  // A constant points into the record: the alpha of the colour at 0x14 is the byte at 0x17. The
  // component is 1 for RGB and 6 for a single byte, and the type is 0 here against 3 for the float
  // blend value.
  for (const auto& [c, val, comp] : consts) {
    EXPECT_EQ(g.t.m.r32(c + cnst::val), val) << c;
    EXPECT_EQ(g.t.m.r32(c + cnst::comp), comp) << c;
    EXPECT_EQ(g.t.m.r32(c + cnst::ctype), 0u) << c;
  }
  EXPECT_EQ(g.n.colour_in(m, 0), (Input{4, 1, 0xFF, rgb}));
  EXPECT_EQ(g.n.colour_in(m, 1), (Input{4, 6, 0xFF, a}));
  // The second and third colours are not wired straight into the main stage. Each gets a stage of
  // its own that takes the constant as its last input, and the main stage reads that stage's
  // output.
  EXPECT_EQ(g.n.colour_in(m, 2), (Input{1, 1, 0xFF, p1}));
  EXPECT_EQ(g.n.colour_in(m, 3), (Input{1, 1, 0xFF, p2}));
  EXPECT_EQ(g.n.colour_in(p1, 3), (Input{4, 1, 0xFF, reg0}));
  EXPECT_EQ(g.n.colour_in(p2, 3), (Input{4, 6, 0xFF, reg1a}));
  EXPECT_EQ(g.t.m.r32(p1 + tev::tex), 0u) << "pass-through stages sample nothing";
  EXPECT_EQ(g.t.m.r8(p1 + tev::chan), 0xFF);
  EXPECT_EQ(g.n.alpha_in(m, 0), (Input{4, 6, 0xFF, a})) << "the constant colour's A, shared with the colour input";
  EXPECT_EQ(g.n.alpha_in(m, 1), (Input{1, 5, 0xFF, p3}));
  EXPECT_EQ(g.n.alpha_in(m, 2), (Input{0, 7, 7, 0}));
  EXPECT_EQ(g.n.alpha_in(m, 3), (Input{4, 6, 0xFF, r}));
  EXPECT_EQ(g.n.alpha_in(p3, 3), (Input{4, 6, 0xFF, reg0a}));
  EXPECT_EQ(g.t.m.r32(kColour), m);
  EXPECT_EQ(g.t.m.r32(kAlpha), m);
}

TEST(MakeColorGenTExp, TheActiveBitsChooseTheHalves) {
  {
    // Only the alpha bit is set, so the colour cell keeps its preset and the stage's colour
    // operation stays at 0xFF, the mark of a half never set up.
    Generator g({0x80, 8, 8, 8}, {4, 7, 7, 7}, 0x80000000);
    g.run();
    const u32 m = piece(1);
    EXPECT_EQ(g.list(), (std::vector<u32>{m, piece(0)})) << "the colour's constant is made all the same";
    EXPECT_EQ(g.t.m.r32(kColour), kTexture);
    EXPECT_EQ(g.t.m.r32(kAlpha), m);
    EXPECT_EQ(g.t.m.r8(m + tev::colour_op), 0xFF);
  }
  {
    // With neither bit set the main stage still joins the list, but both cells keep their presets,
    // so nothing refers to it through them.
    Generator g({8, 8, 8, 8}, {4, 7, 7, 7}, 0x3FFFFFFF);
    g.run();
    EXPECT_EQ(g.list(), (std::vector<u32>{piece(0)})) << "the main stage is made and ordered";
    EXPECT_EQ(g.t.m.r32(piece(0) + tev::tex), X);
    EXPECT_EQ(g.t.m.r32(kColour), kTexture);
    EXPECT_EQ(g.t.m.r32(kAlpha), kTexture);
  }
}

TEST(MakeColorGenTExp, InputCodesOutsideTheTablesStop) {
  // Each record activates only the half that holds the bad code. Colour code 0x10 lies just past
  // the plain codes, which end at 15.
  Generator g({8, 0x10, 8, 8}, {4, 7, 7, 7}, 0x40000000);
  EXPECT_EQ(g.t.m.stop_of(MakeColorGenTExp, {0, X, kColour, kAlpha, kList, 0}), g.t.assert_of(1191, 0x804D5CA8));
  Generator h({8, 8, 8, 8}, {4, 0x46, 7, 7}, 0x80000000);
  EXPECT_EQ(h.t.m.stop_of(MakeColorGenTExp, {0, X, kColour, kAlpha, kList, 0}), h.t.assert_of(1264, 0x804D5CA8));
}

}  // namespace
}  // namespace korv::game::sub10

// Simplifying and merging TEV expressions: bypassed pass-through children,
// inputs that cannot matter, switched-off results, comparisons turned into
// additions, a child absorbed through d or through a with combined biases,
// and the late bypass of fixed and konst arguments.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub10_tev.h"

namespace korv::game::sub10 {
namespace {

constexpr u32 T = 0x80600000, P = 0x80600080, G = 0x80600100, H = 0x80600180, K = 0x80600200;
constexpr u32 kTex = 0x80620000, kTex2 = 0x80620100;

// Cleared slots are compared with this one record on both sides. An alpha slot that the fixture
// starts as {0, 7, 7} is therefore expected to end as {0, 7, 0x0F}, with the colour side's zero
// argument.
const Input kZero{0x00, 0x07, 0x0F, 0};  // the zero input record (its fourth byte aside)
Input zero_input() { return kZero; }
// The selector says which result of the node is read: 1 its colour, 5 its alpha. A colour slot can
// carry 5 as well, and the rules treat that mix apart from a plain colour read.
Input tev_in(u32 node, u8 sel = 1) { return {1, sel, 0xFF, node}; }
// The argument follows the selector: 8 reads the texture's colour and 9 its alpha, and for the
// raster below 10 and 11. A selector other than 5 gets the colour argument.
Input texture(u8 sel = 1) { return {2, sel, u8(sel == 5 ? 9 : 8), kTexture}; }
Input raster(u8 sel = 1) { return {3, sel, u8(sel == 5 ? 11 : 10), kRaster}; }
Input zero() { return {0, 7, 15, 0}; }

// Nodes with both results referenced once, adding on both sides, inputs zero.
struct Rules {
  // l has to be declared before n, because n is a reference obtained from it during construction.
  // A copied Rules would go on writing to the nodes of the original.
  TevLockstep l;
  Nodes& n = l.nodes();
  Rules() {
    for (const u32 node : {T, P, G, H}) {
      n.tev(node);
      // One reference on each result keeps the switch-off rule out of the way: a result with a
      // count of 0 is turned off as unread. It also lets a test see a reference given back, as the
      // count falls from 1 to 0.
      n.refs(node, 1, 1);
      n.colour_op(node, 0);
      n.alpha_op(node, 0);
      for (u32 i = 0; i < 4; ++i) {
        n.colour_in(node, i, zero());
        n.alpha_in(node, i, {0, 7, 7, 0});
      }
    }
    n.constant(K, 0x80610000, 1, 0);
  }
  // A pass-through child on both sides: zero, zero, then d.
  void pass_through(u32 node, Input colour_d, Input alpha_d) {
    // Writes d alone. The node passes d through as long as a, b and c still hold the constructor's
    // zeros and the op is still the unbiased add, so call this before giving the node other
    // inputs.
    n.colour_in(node, 3, colour_d);
    n.alpha_in(node, 3, alpha_d);
  }
  u32 run(u32 f, u32 t = T) { return l.check(fmt::format("{:#x}({:#x})", f, t), f, {t}); }
  u32 refs(u32 node, bool alpha = false) { return n.r32(node + (alpha ? tev::alpha_refs : tev::colour_refs)); }
  // The slot bytes as the test compares them: the fourth byte of a cleared
  // slot is the record's.
  Input colour(u32 node, u32 i) { return n.colour_in(node, i); }
  Input alpha(u32 node, u32 i) { return n.alpha_in(node, i); }
};

TEST(SimplifySrc, ClearsInputsOfResultsThatAreNotComputed) {
  {
    Rules r;
    // 0xFF in the op marks a result that is not computed. T reads P's alpha from a colour slot, so
    // the reference given back is P's alpha one, not its colour one.
    r.n.w8(P + tev::alpha_op, 0xFF);
    r.n.colour_in(T, 2, tev_in(P, 5));
    EXPECT_EQ(r.run(at::SimplifySrc), 1u);
    EXPECT_EQ(r.colour(T, 2), zero_input());
    EXPECT_EQ(r.refs(P, true), 0u);
  }
  {
    Rules r;
    r.n.colour_op(P, 0xFF);
    // Op 1 subtracts, so P's alpha is computed but is no pass-through. With op 0 and the texture
    // in d, T's input would be bypassed and the check for tev_in(P, 5) would fail.
    r.n.alpha_op(P, 1);
    r.n.alpha_in(P, 3, texture(5));
    r.n.alpha_in(T, 1, tev_in(P, 5));
    r.n.colour_in(T, 0, tev_in(P, 1));
    EXPECT_EQ(r.run(at::SimplifySrc), 1u);
    EXPECT_EQ(r.colour(T, 0), zero_input());
    EXPECT_EQ(r.alpha(T, 1), tev_in(P, 5)) << "the alpha result is computed";
  }
  {
    Rules r;
    r.n.colour_op(P, 1);  // subtracts: read as it is
    r.n.colour_in(P, 3, raster());
    // P's alpha does pass a texture through here, but T reads it from a colour slot. The bypass
    // wants the same side on both ends, so the input stays and the answer is 0.
    r.n.alpha_in(P, 3, texture(5));
    r.n.colour_in(T, 2, tev_in(P, 5));
    EXPECT_EQ(r.run(at::SimplifySrc), 0u);
    EXPECT_EQ(r.colour(T, 2), tev_in(P, 5)) << "a computed alpha, whatever it is";
  }
}

TEST(SimplifySrc, BypassesAChildPassingATextureThrough) {
  struct Case {
    const char* what;
    u32 parent_tex;
    u8 parent_swap, child_swap;
    bool bypassed;
  };
  // A bypass makes T read the child's texture itself, and a node holds one texture and one texture
  // swap. So T's texture must be 0 or the child's, and the swaps must be equal or one of them
  // 0xFF, which means not chosen.
  for (const Case& c : std::vector<Case>{
           {"no texture yet", 0, 0xFF, 1, true},
           {"the same texture and swap", kTex, 1, 1, true},
           {"the child chose no swap", kTex, 2, 0xFF, true},
           {"another texture", kTex2, 0xFF, 1, false},
           {"another swap", kTex, 2, 1, false},
       }) {
    SCOPED_TRACE(c.what);
    Rules r;
    r.pass_through(P, texture(), texture(5));
    r.n.w32(P + tev::tex, kTex);
    r.n.w8(P + tev::tex_swap, c.child_swap);
    r.n.w32(T + tev::tex, c.parent_tex);
    r.n.w8(T + tev::tex_swap, c.parent_swap);
    r.n.colour_in(T, 1, tev_in(P));
    EXPECT_EQ(r.run(at::SimplifySrc), c.bypassed ? 1u : 0u);
    EXPECT_EQ(r.colour(T, 1), c.bypassed ? texture() : tev_in(P));
    EXPECT_EQ(r.n.r32(T + tev::tex), c.bypassed ? kTex : c.parent_tex);
    // The child's swap moves across when T had none: 0xFF and 1 give 1. A swap T already chose
    // stays: 2 with the child's 0xFF gives 2.
    EXPECT_EQ(r.n.r8(T + tev::tex_swap),
              c.bypassed && c.parent_swap == 0xFF ? c.child_swap : c.parent_swap);
    EXPECT_EQ(r.refs(P), c.bypassed ? 0u : 1u);
  }
}

TEST(SimplifySrc, ARasterBypassComparesAndTakesTheChildsTextureSwap) {
  struct Case {
    u8 parent_ras_swap;
    bool bypassed;
  };
  for (const Case c : {Case{0xFF, true}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.parent_ras_swap);
    Rules r;
    // The child's alpha reads the texture, so that it keeps its texture swap.
    r.pass_through(P, raster(), texture(5));
    r.n.w8(P + tev::chan, 4);
    // The child's two swaps differ, 2 for the raster and 1 for the texture, so that the outcome
    // tells which one is compared with T's raster swap: 1 is accepted and 2 refused.
    r.n.w8(P + tev::ras_swap, 2);
    r.n.w8(P + tev::tex_swap, 1);
    r.n.w8(T + tev::ras_swap, c.parent_ras_swap);
    r.n.colour_in(T, 0, tev_in(P));
    EXPECT_EQ(r.run(at::SimplifySrc), c.bypassed ? 1u : 0u);
    EXPECT_EQ(r.colour(T, 0), c.bypassed ? raster() : tev_in(P));
    EXPECT_EQ(r.n.r8(T + tev::chan), c.bypassed ? 4 : 0xFF);
    EXPECT_EQ(r.n.r8(T + tev::tex_swap), c.bypassed ? 1 : 0xFF) << "the texture swap is filled";
    EXPECT_EQ(r.n.r8(T + tev::ras_swap), c.parent_ras_swap);
  }
  Rules r;
  r.pass_through(P, raster(), raster(5));
  r.n.w8(P + tev::chan, 4);
  // T already holds channel 5 while the child's raster comes from channel 4. A node has a single
  // channel for both sides, so neither the colour nor the alpha input can be taken over.
  r.n.w8(T + tev::chan, 5);
  r.n.colour_in(T, 0, tev_in(P));
  r.n.alpha_in(T, 0, tev_in(P, 5));
  EXPECT_EQ(r.run(at::SimplifySrc), 0u) << "another channel on both sides";
}

TEST(SimplifySrc, ATevNodeThroughAPassThroughChild) {
  for (const u8 g_clamp : {u8(0), u8(1)}) {
    SCOPED_TRACE(g_clamp);
    Rules r;
    // G subtracts and scales, so that simplifying P neither merges nor drops it.
    r.pass_through(P, tev_in(G), tev_in(G, 5));
    r.n.colour_op(G, 1, g_clamp, 0, 1);
    r.n.alpha_op(G, 1, g_clamp, 0, 1);
    r.n.colour_in(G, 3, texture());
    r.n.alpha_in(G, 3, texture(5));
    r.n.colour_in(T, 2, tev_in(P));
    r.n.alpha_in(T, 1, tev_in(P, 5));
    r.n.refs(P, 1, 1);
    r.n.refs(G, 1, 1);
    EXPECT_EQ(r.run(at::SimplifySrc), 1u);
    // P clamps the value it passes on. Reading G directly drops that clamp, so the colour input is
    // moved to G when G clamps its own result, and stays on P otherwise.
    EXPECT_EQ(r.colour(T, 2), g_clamp ? tev_in(G) : tev_in(P)) << "an unclamped source is kept behind a clamp";
    EXPECT_EQ(r.alpha(T, 1), tev_in(G, 5)) << "the alpha side tests no clamp";
    // Each bypass takes a reference on G; P, left with none after both, drops
    // its own two.
    EXPECT_EQ(r.refs(G), 1u);
    // With a clamped G both sides are bypassed: each count on G goes 1 + 1 = 2 and falls back to 1
    // when P lets go. With an unclamped G, P keeps its colour reference and so its own inputs,
    // which leaves the alpha count at 2 and the colour count at 1.
    EXPECT_EQ(r.refs(G, true), g_clamp ? 1u : 2u);
    EXPECT_EQ(r.refs(P, true), 0u);
  }
}

TEST(SimplifySrc, AChangeBelowAnAlphaInputAloneIsNotCounted) {
  for (const bool alpha : {false, true}) {
    SCOPED_TRACE(alpha);
    Rules r;
    // P's other result is not referenced: simplifying P switches it off.
    r.n.refs(P, alpha ? 0 : 1, alpha ? 1 : 0);
    // Subtracting on both sides keeps P from being bypassed, so the one change left to make is
    // inside P, where the result without a reference is switched off.
    r.n.colour_op(P, 1);
    r.n.alpha_op(P, 1);
    r.n.colour_in(P, 3, texture());
    r.n.alpha_in(P, 3, texture(5));
    if (alpha)
      r.n.alpha_in(T, 0, tev_in(P, 5));
    else
      r.n.colour_in(T, 0, tev_in(P));
    // P is changed in both rounds, yet the answer is 0 when T reaches it through an alpha input. A
    // 0 therefore does not prove that the nodes below are as they were.
    EXPECT_EQ(r.run(at::SimplifySrc), alpha ? 0u : 1u);
    EXPECT_EQ(r.n.r8(P + (alpha ? tev::colour_op : tev::alpha_op)), 0xFF);
  }
}

TEST(SimplifyThis, AResultNobodyReadsIsSwitchedOff) {
  for (const bool alpha : {false, true}) {
    SCOPED_TRACE(alpha);
    Rules r;
    r.n.refs(T, alpha ? 1 : 0, alpha ? 0 : 1);
    r.n.refs(G, 1, 1);
    // Op 1 on both sides keeps the rules for adds from applying, so the answer 1 comes from the
    // unread result alone. The other side keeps its count of 1, and with it its op.
    r.n.colour_op(T, 1);
    r.n.alpha_op(T, 1);
    if (alpha) {
      r.n.alpha_in(T, 2, tev_in(G, 5));
    } else {
      r.n.colour_in(T, 2, tev_in(G));
    }
    EXPECT_EQ(r.run(at::SimplifyThis), 1u);
    EXPECT_EQ(r.n.r8(T + (alpha ? tev::alpha_op : tev::colour_op)), 0xFF);
    EXPECT_EQ(alpha ? r.alpha(T, 2) : r.colour(T, 2), zero_input());
    EXPECT_EQ(r.refs(G, alpha), 0u);
  }
}

TEST(SimplifyThis, AnAddOfZerosMovesAIntoD) {
  Rules r;
  // Both clamps start at 0 so that a clamp written by the rule shows up: the colour side ends at 1
  // and the alpha side still at 0.
  r.n.colour_op(T, 0, 0);
  r.n.alpha_op(T, 0, 0);
  // A stage computes d + (1 - c) * a + c * b. With b, c and d zero that is a, so a can move into d
  // without changing the value. The result is the pass-through form that SimplifySrc bypasses from
  // a parent.
  r.n.colour_in(T, 0, texture());
  r.n.alpha_in(T, 0, texture(5));
  r.n.w32(T + tev::tex, kTex);
  EXPECT_EQ(r.run(at::SimplifyThis), 1u);
  EXPECT_EQ(r.colour(T, 3), texture());
  EXPECT_EQ(r.colour(T, 0), zero_input());
  EXPECT_EQ(r.alpha(T, 3), texture(5));
  EXPECT_EQ(r.alpha(T, 0), zero_input());
  EXPECT_EQ(r.n.r8(T + tev::colour_clamp), 1) << "the colour side clamps";
  EXPECT_EQ(r.n.r8(T + tev::alpha_clamp), 0) << "the alpha side leaves its clamp";
  // The texture is still read, now from d, so the clean-up of unread textures must leave it in
  // place.
  EXPECT_EQ(r.n.r32(T + tev::tex), kTex);
}

TEST(SimplifyThis, OneInCBypassesA) {
  Rules r;
  r.n.colour_in(T, 0, tev_in(G));
  r.n.colour_in(T, 1, texture());
  // This is the fixed argument one. (1 - 1) * a + 1 * b leaves b, so a cannot matter and its
  // reference to G is given back. What is left is moved on into d within the same call.
  r.n.colour_in(T, 2, {5, 8, 12, 0});
  r.n.refs(G, 1, 0);
  EXPECT_EQ(r.run(at::SimplifyThis), 1u);
  EXPECT_EQ(r.colour(T, 3), texture()) << "b moved into d";
  EXPECT_EQ(r.colour(T, 0), zero_input());
  EXPECT_EQ(r.colour(T, 1), zero_input());
  EXPECT_EQ(r.colour(T, 2), zero_input());
  EXPECT_EQ(r.refs(G), 0u);
}

TEST(SimplifyThis, AllZeroInputsButC) {
  for (const u8 bias : {u8(0), u8(1)}) {
    SCOPED_TRACE(bias);
    Rules r;
    // With a, b and d zero the sum is (1 - c) * 0 + c * 0 = 0 for whatever c is, and the colour
    // result can be switched off. A bias of 1 adds a half to that zero, so the stage still has a
    // value to deliver and keeps its op and c.
    r.n.colour_op(T, 0, 1, bias);
    r.n.alpha_op(T, 0, 1, bias);
    r.n.colour_in(T, 2, tev_in(G));
    r.n.alpha_in(T, 2, tev_in(H, 5));
    EXPECT_EQ(r.run(at::SimplifyThis), 1u);
    EXPECT_EQ(r.n.r8(T + tev::colour_op), bias == 0 ? 0xFF : 0) << "the colour side tests the bias";
    EXPECT_EQ(r.colour(T, 2), bias == 0 ? zero_input() : tev_in(G));
    EXPECT_EQ(r.refs(G), bias == 0 ? 0u : 1u);
    EXPECT_EQ(r.n.r8(T + tev::alpha_op), 0xFF) << "the alpha side does not";
    EXPECT_EQ(r.alpha(T, 2), tev_in(H, 5)) << "and keeps c with its reference";
    EXPECT_EQ(r.refs(H, true), 1u);
  }
}

TEST(SimplifyThis, ComparisonsBecomeAdditions) {
  {
    Rules r;
    // Op 8 adds c to d when a is greater than b. With c zero both outcomes give d, so the
    // comparison becomes an add, and a and b are cleared because they no longer decide anything.
    r.n.colour_op(T, 8);
    r.n.colour_in(T, 0, tev_in(G));
    r.n.colour_in(T, 1, texture());
    r.n.colour_in(T, 3, raster());
    EXPECT_EQ(r.run(at::SimplifyThis), 1u) << "c is zero: d alone";
    EXPECT_EQ(r.n.r8(T + tev::colour_op), 0);
    EXPECT_EQ(r.colour(T, 0), zero_input());
    EXPECT_EQ(r.colour(T, 1), zero_input());
    EXPECT_EQ(r.colour(T, 3), raster());
    EXPECT_EQ(r.refs(G), 0u);
  }
  {
    Rules r;
    // Op 15 adds c when a equals b, and zero equals zero, so the outcome is settled. The
    // comparison rule puts c into a under op 0, and the add rule then runs in the same call, which
    // is why the texture is found in d.
    r.n.colour_op(T, 15);
    r.n.colour_in(T, 2, texture());
    EXPECT_EQ(r.run(at::SimplifyThis), 1u) << "equal of zeros: c into a";
    EXPECT_EQ(r.n.r8(T + tev::colour_op), 0);
    EXPECT_EQ(r.colour(T, 3), texture()) << "and then the add of zeros moves it into d";
  }
  {
    Rules r;
    // Op 14 asks whether a is greater than b. a is zero here, so c is not added whatever G
    // delivers, and d is the result. Clearing c removes the last reader of the texture, so T's
    // texture goes back to 0 too.
    r.n.alpha_op(T, 14);
    r.n.alpha_in(T, 1, tev_in(G, 5));
    r.n.alpha_in(T, 2, texture(5));
    r.n.alpha_in(T, 3, raster(5));
    r.n.w32(T + tev::tex, kTex);
    EXPECT_EQ(r.run(at::SimplifyThis), 1u) << "alpha: a zero greater than nothing";
    EXPECT_EQ(r.n.r8(T + tev::alpha_op), 0);
    EXPECT_EQ(r.alpha(T, 1), zero_input());
    EXPECT_EQ(r.alpha(T, 2), zero_input());
    EXPECT_EQ(r.alpha(T, 3), raster(5));
    EXPECT_EQ(r.refs(G, true), 0u);
    EXPECT_EQ(r.n.r32(T + tev::tex), 0u) << "no texture read any more";
  }
}

TEST(SimplifyThis, AnAlphaComparisonOfEightToThirteenStopsTheColourRules) {
  Rules r;
  // The colour result has no reader and would normally be switched off. Alpha comparisons 8 to 13
  // compare the stage's colour inputs a and b, though, so clearing those would change the alpha
  // result.
  r.n.refs(T, 0, 1);
  r.n.colour_op(T, 8);
  r.n.colour_in(T, 0, texture());
  r.n.alpha_op(T, 10);
  r.n.alpha_in(T, 2, texture(5));
  r.n.w32(T + tev::tex, kTex);
  EXPECT_EQ(r.run(at::SimplifyThis), 0u);
  EXPECT_EQ(r.n.r8(T + tev::colour_op), 8);
  EXPECT_EQ(r.colour(T, 0), texture());
}

TEST(SimplifyThis, NothingToDoStillForgetsUnreadTexturesAndChannels) {
  Rules r;
  r.n.colour_op(T, 1);
  r.n.alpha_op(T, 1);
  r.n.colour_in(T, 0, tev_in(G));
  r.n.colour_in(T, 2, tev_in(G));
  r.n.alpha_in(T, 3, tev_in(G, 5));
  // T reads nothing but G, so the texture, the channel and both swaps have no reader and return to
  // 0 and 0xFF. The answer stays 0 all the same. Left in place, they would count as conflicts when
  // T is later merged with a child.
  r.n.w32(T + tev::tex, kTex);
  r.n.w8(T + tev::tex_swap, 2);
  r.n.w8(T + tev::chan, 4);
  r.n.w8(T + tev::ras_swap, 1);
  EXPECT_EQ(r.run(at::SimplifyThis), 0u);
  EXPECT_EQ(r.n.r32(T + tev::tex), 0u);
  EXPECT_EQ(r.n.r8(T + tev::tex_swap), 0xFF);
  EXPECT_EQ(r.n.r8(T + tev::chan), 0xFF);
  EXPECT_EQ(r.n.r8(T + tev::ras_swap), 0xFF);
  Rules s;
  s.n.colour_op(T, 1);
  s.n.alpha_op(T, 1);
  s.n.alpha_in(T, 3, raster(5));
  // One reader on either side is enough to keep a setting: the colour side reads the texture here
  // and the alpha side the raster.
  s.n.colour_in(T, 3, texture());
  s.n.w32(T + tev::tex, kTex);
  s.n.w8(T + tev::chan, 4);
  EXPECT_EQ(s.run(at::SimplifyThis), 0u);
  EXPECT_EQ(s.n.r32(T + tev::tex), kTex);
  EXPECT_EQ(s.n.r8(T + tev::chan), 4);
}

TEST(TUL_TExpSimplify, OnlyTevNodesAndAlwaysAllThreeSteps) {
  // A null, the texture and raster markers and a constant are not TEV nodes. The function has to
  // return before the first step for them, and a step that ran would show up among the recorded
  // calls.
  for (const u32 t : {0u, kTexture, kRaster, K}) {
    SCOPED_TRACE(t);
    TevMachine m;
    m.nodes().constant(K, 0x80610000, 1, 0);
    for (const u32 f : {at::SimplifySrc, at::SimplifyThis, at::SimplifyByMerge}) m.engine().stub(f);
    EXPECT_EQ(m.call(at::TUL_TExpSimplify, {t}), 0u);
    EXPECT_TRUE(m.engine().fixture().calls().empty());
  }
  struct Case {
    u32 src, self, merge, want;
  };
  // A change reported by one step does not skip the later ones, and the answer is normalised: the
  // 2 from the second step comes back as 1.
  for (const Case c : {Case{1, 0, 0, 1}, Case{0, 0, 1, 1}, Case{0, 2, 0, 1}, Case{0, 0, 0, 0}}) {
    TevMachine m;
    m.nodes().tev(T);
    const u32 answers[] = {c.src, c.self, c.merge};
    const u32 fs[] = {at::SimplifySrc, at::SimplifyThis, at::SimplifyByMerge};
    // gpr[3] carries the return value in the PowerPC calling convention, so this is how a stubbed
    // step gives its answer.
    for (u32 i = 0; i < 3; ++i) m.engine().stub(fs[i], [a = answers[i]](rt::Cpu& cpu) { cpu.regs.gpr[3] = a; });
    m.engine().mark();
    EXPECT_EQ(m.call(at::TUL_TExpSimplify, {T}), c.want);
    EXPECT_EQ(m.engine().order({at::SimplifySrc, at::SimplifyThis, at::SimplifyByMerge}),
              (std::vector<u32>{at::SimplifySrc, at::SimplifyThis, at::SimplifyByMerge}));
    for (const u32 f : fs) EXPECT_EQ(m.engine().calls_to(f, 1), (std::vector<std::vector<u32>>{{T}}));
  }
}

TEST(SimplifyByMerge, NothingForAnAlphaComparisonOfEightToThirteen) {
  for (const u8 aop : {u8(8), u8(13), u8(2)}) {
    TevMachine m;
    Nodes& n = m.nodes();
    n.tev(T);
    n.tev(P);
    n.refs(P, 1, 1);
    n.colour_op(T, 0);
    n.alpha_op(T, aop);
    n.colour_in(T, 0, zero());
    n.colour_in(T, 1, zero());
    n.colour_in(T, 2, zero());
    // T adds zeros to P in d, the arrangement that the next test merges, so the refusal comes from
    // the alpha op. 8 and 13 are the ends of the comparison range; op 2 lies outside it and is
    // expected to refuse as well.
    n.colour_in(T, 3, tev_in(P));
    n.colour_op(P, 0);
    EXPECT_EQ(m.call(at::SimplifyByMerge, {T}), 0u) << int(aop);
    EXPECT_EQ(n.colour_in(T, 3), tev_in(P));
  }
}

TEST(SimplifyByMerge, AChildThroughDWithTheBiasesCombined) {
  struct Case {
    const char* what;
    u8 node_bias, child_op, child_bias;
    bool merged;
    u8 bias;
  };
  // T computes P plus a bias of its own, so two biases must fit into one; 1 is plus a half and 2
  // minus a half. 1 with 2 cancels to 0, while 1 with 1 makes a whole and is refused. A
  // subtracting child's bias counts with its sign turned, so its 1 becomes 2.
  for (const Case& c : std::vector<Case>{
           {"no biases", 0, 0, 0, true, 0},
           {"the same bias", 1, 0, 1, false, 1},
           {"opposite biases", 1, 0, 2, true, 0},
           {"the child's", 0, 0, 2, true, 2},
           {"a subtracting child's negated", 0, 1, 1, true, 2},
           {"two minus halves are stored as none", 2, 1, 1, true, 0},
       }) {
    SCOPED_TRACE(c.what);
    Rules r;
    r.n.colour_op(T, 0, 0xFF, c.node_bias);
    r.n.colour_in(T, 3, tev_in(P));
    r.n.colour_op(P, c.child_op, 1, c.child_bias);
    r.n.colour_in(P, 0, texture());
    r.n.colour_in(P, 1, tev_in(G));
    r.n.colour_in(P, 2, raster(2));
    r.n.colour_in(P, 3, {5, 8, 12, 0});
    r.n.w32(P + tev::tex, kTex);
    r.n.w8(P + tev::chan, 4);
    // 0 is a real swap and has to be carried over. The unset value is 0xFF, so a test for zero in
    // the merge would lose it.
    r.n.w8(P + tev::tex_swap, 0);
    r.n.w8(P + tev::ras_swap, 1);
    EXPECT_EQ(r.run(at::SimplifyByMerge), c.merged ? 1u : 0u);
    EXPECT_EQ(r.n.r8(T + tev::colour_bias), c.bias);
    if (c.merged) {
      EXPECT_EQ(r.colour(T, 1), tev_in(G));
      EXPECT_EQ(r.colour(T, 3), (Input{5, 8, 12, 0}));
      EXPECT_EQ(r.n.r8(T + tev::colour_op), c.child_op);
      EXPECT_EQ(r.n.r8(T + tev::colour_clamp), 1) << "an unset clamp takes the child's";
      EXPECT_EQ(r.n.r32(T + tev::tex), kTex);
      EXPECT_EQ(r.n.r8(T + tev::chan), 4);
      EXPECT_EQ(r.n.r8(T + tev::tex_swap), 0);
      EXPECT_EQ(r.n.r8(T + tev::ras_swap), 1);
      // T takes a reference of its own on G, and P keeps the one it had because its alpha result
      // is still referenced: 1 + 1 = 2.
      EXPECT_EQ(r.refs(G), 2u);
      EXPECT_EQ(r.refs(P), 0u);
    } else {
      EXPECT_EQ(r.colour(T, 3), tev_in(P));
    }
  }
}

TEST(SimplifyByMerge, AChildThroughA) {
  struct Case {
    const char* what;
    u8 node_op, node_bias, child_op, child_bias;
    bool merged;
    u8 op, bias;
  };
  // T adds or subtracts P's value, so the signs multiply: ops 0 and 1 give 1, and 1 and 1 give 0.
  // T's subtraction turns P's bias as well: -(-1/2) = +1/2 is stored as 1. In the last row -1/2
  // and the turned -1/2 make a whole, and the merge is refused.
  for (const Case& c : std::vector<Case>{
           {"an add into an add", 0, 0, 0, 1, true, 0, 1},
           {"a subtraction makes an add a subtraction", 0, 0, 1, 0, true, 1, 0},
           {"and a subtraction an add", 1, 0, 1, 2, true, 0, 1},
           {"a bias of two halves is not merged", 1, 2, 1, 1, false, 1, 2},
       }) {
    SCOPED_TRACE(c.what);
    Rules r;
    r.n.colour_op(T, c.node_op, 1, c.node_bias);
    r.n.colour_in(T, 0, tev_in(P));
    // T's d is occupied, so a d of P would have nowhere to go. P's d is still the fixture's zero,
    // and P's a, b and c fit into a and the two zero slots of T.
    r.n.colour_in(T, 3, texture());
    r.n.colour_op(P, c.child_op, 1, c.child_bias);
    r.n.colour_in(P, 0, tev_in(G));
    r.n.colour_in(P, 1, raster());
    r.n.colour_in(P, 2, {5, 12, 13, 0});
    r.n.w8(P + tev::chan, 5);
    EXPECT_EQ(r.run(at::SimplifyByMerge), c.merged ? 1u : 0u);
    EXPECT_EQ(r.n.r8(T + tev::colour_op), c.op);
    EXPECT_EQ(r.n.r8(T + tev::colour_bias), c.bias);
    EXPECT_EQ(r.colour(T, 0), c.merged ? tev_in(G) : tev_in(P));
    EXPECT_EQ(r.colour(T, 3), texture()) << "d stays";
    if (c.merged) {
      EXPECT_EQ(r.colour(T, 2), (Input{5, 12, 13, 0}));
      EXPECT_EQ(r.n.r8(T + tev::chan), 5);
      EXPECT_EQ(r.refs(P), 0u);
    }
  }
}

TEST(SimplifyByMerge, ATextureInAIsExchangedWithAClampedStageInD) {
  for (const bool mergeable : {false, true}) {
    SCOPED_TRACE(mergeable);
    Rules r;
    // T adds a to d, and an add gives the same sum with the two exchanged. With P moved to a and
    // the texture to d, P can be merged through a, provided its own d is zero.
    r.n.colour_in(T, 0, texture());
    r.n.colour_in(T, 3, tev_in(P));
    r.n.colour_in(P, 0, raster());
    r.n.colour_in(P, 1, tev_in(G));
    r.n.colour_in(P, 2, tev_in(H));
    // A one in P's d rules out the merge through a, but by then the exchange has been made. T's
    // slots end up different although the answer is 0.
    if (!mergeable) r.n.colour_in(P, 3, {5, 8, 12, 0});
    EXPECT_EQ(r.run(at::SimplifyByMerge), mergeable ? 1u : 0u) << "the exchange alone changes nothing";
    EXPECT_EQ(r.colour(T, 3), texture());
    EXPECT_EQ(r.colour(T, 0), mergeable ? raster() : tev_in(P));
  }
}

TEST(SimplifyByMerge, TheExchangeGoesThroughTheStack) {
  TevMachine m;
  Nodes& n = m.nodes();
  n.tev(T);
  n.tev(P);
  n.refs(T, 1, 1);
  n.colour_op(T, 0);
  n.alpha_op(T, 1);
  n.colour_op(P, 1);
  n.colour_in(P, 3, texture());
  n.colour_in(T, 0, texture());
  n.colour_in(T, 1, zero());
  n.colour_in(T, 2, zero());
  n.colour_in(T, 3, tev_in(P));
  for (u32 i = 0; i < 4; ++i) n.alpha_in(T, i, {0, 7, 7, 0});
  const std::vector<std::string> all = m.engine().stores(at::SimplifyByMerge, {T});
  // The function's frame is 64 bytes, so r1 is kStackTop - 64 during the call. An input takes 8
  // bytes, hence the range temp to temp + 8 below.
  const u32 temp = testing::kStackTop - 64 + 20;
  std::size_t first_temp = all.size(), first_slot = all.size();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // A recorded store begins with its address as eight hex digits. The indexes start at
    // all.size(), meaning not found, and keep the first store to the stack copy and the first to
    // slot a.
    const u32 a = u32(std::stoul(all[i].substr(0, 8), nullptr, 16));
    if (a >= temp && a < temp + 8 && first_temp == all.size()) first_temp = i;
    if (a >= T + tev::colour_in(0) && a < T + tev::colour_in(1) && first_slot == all.size()) first_slot = i;
  }
  ASSERT_LT(first_temp, all.size()) << "the displaced input is kept at r1 + 20";
  // The displaced input must be saved before slot a is written. In the other order it would be
  // overwritten and both slots would end with the same input.
  EXPECT_LT(first_temp, first_slot);
  EXPECT_EQ(n.colour_in(T, 0), tev_in(P));
  EXPECT_EQ(n.colour_in(T, 3), texture());
}

TEST(SimplifyByMerge, NeitherConstantsNorConflictsMerge) {
  struct Case {
    const char* what;
    u32 a_source, t_tex, p_tex;
    u8 t_chan, p_chan;
  };
  for (const Case& c : std::vector<Case>{
           {"a constant in a", K, 0, 0, 0xFF, 0xFF},
           {"different textures", 0, kTex, kTex2, 0xFF, 0xFF},
           {"different channels", 0, 0, 0, 4, 5},
       }) {
    SCOPED_TRACE(c.what);
    Rules r;
    // Type 4 is a constant. A texture in this slot would be exchanged with d and P then merged
    // through a; the constant prevents that, so P has to be found in d afterwards.
    if (c.a_source == K) r.n.colour_in(T, 0, {4, 1, 0xFF, K});
    r.n.colour_in(T, 3, tev_in(P));
    // T's own inputs read neither texture nor raster, so the recorded texture or channel alone is
    // enough to conflict with the child's. 0 and 0xFF are the unset values and conflict with
    // nothing.
    r.n.w32(T + tev::tex, c.t_tex);
    r.n.w32(P + tev::tex, c.p_tex);
    r.n.w8(T + tev::chan, c.t_chan);
    r.n.w8(P + tev::chan, c.p_chan);
    r.n.colour_in(P, 0, texture());
    EXPECT_EQ(r.run(at::SimplifyByMerge), 0u);
    EXPECT_EQ(r.colour(T, 3), tev_in(P));
  }
  Rules r;
  r.n.colour_in(T, 3, {4, 1, 0xFF, K});
  r.n.alpha_in(T, 0, {4, 6, 0xFF, K});
  r.n.alpha_in(T, 3, tev_in(P, 5));
  EXPECT_EQ(r.run(at::SimplifyByMerge), 0u) << "a constant in d, a constant in alpha a";
}

TEST(SimplifyByMerge, TheAlphaSide) {
  {
    Rules r;
    r.n.alpha_op(T, 0, 0xFF, 1);
    r.n.alpha_in(T, 3, tev_in(P, 5));
    r.n.alpha_op(P, 1, 1, 2);
    r.n.alpha_in(P, 0, texture(5));
    r.n.alpha_in(P, 2, tev_in(G, 5));
    // P has a real swap, so the 0xFF left in T shows that it was not taken over. The texture does
    // have to come along, because T now reads it through the input it got from P.
    r.n.w8(P + tev::tex_swap, 3);
    r.n.w32(P + tev::tex, kTex);
    EXPECT_EQ(r.run(at::SimplifyByMerge), 1u) << "through d";
    EXPECT_EQ(r.n.r8(T + tev::alpha_op), 1);
    EXPECT_EQ(r.n.r8(T + tev::alpha_bias), 0) << "+1 and the subtraction's negated -1: two halves, stored as none";
    EXPECT_EQ(r.n.r8(T + tev::alpha_clamp), 1);
    EXPECT_EQ(r.alpha(T, 2), tev_in(G, 5));
    EXPECT_EQ(r.n.r32(T + tev::tex), kTex);
    EXPECT_EQ(r.n.r8(T + tev::tex_swap), 0xFF) << "no swap taken on the alpha side";
    EXPECT_EQ(r.refs(P, true), 0u);
  }
  {
    // The colour side merges P through d; the alpha side's merge through a
    // of Q would need two halves of bias: the call ends at once with the
    // value the pass started with.
    Rules r;
    r.n.colour_in(T, 3, tev_in(P));
    r.n.colour_in(P, 0, texture());
    // T and the child in a both add and both have a bias of plus a half, which makes a whole, so
    // the alpha merge is refused. The returned 0 hides the finished colour merge.
    r.n.alpha_op(T, 0, 1, 1);
    r.n.alpha_in(T, 0, tev_in(H, 5));
    r.n.alpha_op(H, 0, 1, 1);
    EXPECT_EQ(r.run(at::SimplifyByMerge), 0u);
    EXPECT_EQ(r.colour(T, 0), texture()) << "the colour merge stands";
    EXPECT_EQ(r.alpha(T, 0), tev_in(H, 5));
    EXPECT_EQ(r.n.r8(T + tev::alpha_bias), 1);
  }
}

TEST(TUL_TExpSimplify2, BypassesFixedAndKonstArguments) {
  struct Case {
    const char* what;
    Input d;
    u8 t_ksel, child_ksel;
    bool taken;
    u8 ksel_after;
  };
  // A fixed argument needs no selector, so the child's 3 is ignored. A konst argument reads
  // whatever the selector of its node chooses, so T must take over the child's 6 or already hold
  // it. With T's 5 the same argument would read another konst, and the input is left.
  for (const Case& c : std::vector<Case>{
           {"a fixed argument", {5, 8, 12, 0}, 0xFF, 3, true, 0xFF},
           {"konst, the node chose none", {6, 10, 14, 0}, 0xFF, 6, true, 6},
           {"konst, the same selector", {6, 10, 14, 0}, 6, 6, true, 6},
           {"konst, another selector", {6, 10, 14, 0}, 5, 6, false, 5},
           {"a texture is SimplifySrc's", texture(), 0xFF, 0xFF, false, 0xFF},
       }) {
    for (const bool alpha : {false, true}) {
      SCOPED_TRACE(fmt::format("{} {}", c.what, alpha ? "alpha" : "colour"));
      Rules r;
      const u32 field = alpha ? tev::kalpha_sel : tev::kcolour_sel;
      if (alpha) {
        r.n.alpha_in(P, 3, c.d);
        r.n.alpha_in(T, 2, tev_in(P, 5));
      } else {
        r.n.colour_in(P, 3, c.d);
        r.n.colour_in(T, 2, tev_in(P));
      }
      r.n.w8(T + field, c.t_ksel);
      r.n.w8(P + field, c.child_ksel);
      // The answer is 0 whether or not an input was bypassed, so the slots and the reference count
      // are what tell.
      EXPECT_EQ(r.run(at::TUL_TExpSimplify2), 0u);
      EXPECT_EQ(alpha ? r.alpha(T, 2) : r.colour(T, 2), c.taken ? c.d : tev_in(P, alpha ? 5 : 1));
      EXPECT_EQ(r.n.r8(T + field), c.ksel_after);
      EXPECT_EQ(r.refs(P, alpha), c.taken ? 0u : 1u);
    }
  }
  Rules r;
  r.n.colour_in(P, 3, {5, 8, 12, 0});
  r.n.colour_in(T, 1, tev_in(P, 5));
  // The bias adds a half to what P passes on, so P's result is no longer d itself, and putting the
  // fixed argument straight into T would change the value.
  r.n.colour_op(P, 0, 1, 1);
  r.n.colour_in(T, 2, tev_in(P));
  r.run(at::TUL_TExpSimplify2);
  EXPECT_EQ(r.colour(T, 1), tev_in(P, 5)) << "a colour input reading an alpha is left";
  EXPECT_EQ(r.colour(T, 2), tev_in(P)) << "a child with a bias is no pass-through";
}

}  // namespace
}  // namespace korv::game::sub10

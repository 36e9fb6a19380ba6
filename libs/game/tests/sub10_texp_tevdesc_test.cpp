// One compiled stage description from one node: the order fields and
// defaults, live and passed-through halves, and the previous-result flags
// that a compilation carries from stage to stage.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub10_tev.h"

namespace korv::game::sub10 {
namespace {

// Checks how the routine at TExp2TevDesc turns the node at N into a description of 30 words.
// live_node supplies a complete node, the tests change a few of its fields, and the Desc fixture
// fills two descriptions with a recognisable pattern, runs the call in lockstep and reads fields
// back. The two flag words are state that outlives a call: they start at 1, go to 0 when a stage
// writes output 0, and decide what a passed-through half reads. The last two tests use TevMachine
// to see the order of the stores and the assertion stops.
constexpr u32 N = 0x80600000, kDesc = 0x80630000, kDesc2 = 0x80630100;
constexpr u32 kColourFlag = 0x80631000, kAlphaFlag = 0x80631004;

// Description fields.
constexpr u32 d_next = 0x00, d_flags = 0x04, d_stage = 0x08, d_coord = 0x0C, d_map = 0x10, d_chan = 0x14,
              d_color_op = 0x18, d_color_a = 0x1C, d_color_d = 0x28, d_color_scale = 0x2C, d_color_bias = 0x30,
              d_color_clamp = 0x34, d_color_out = 0x38, d_alpha_op = 0x3C, d_alpha_a = 0x40, d_alpha_d = 0x4C,
              d_alpha_scale = 0x50, d_alpha_bias = 0x54, d_alpha_clamp = 0x58, d_alpha_out = 0x5C, d_spare = 0x60,
              d_ras_swap = 0x64, d_tex_swap = 0x68, d_kcolor = 0x6C, d_kalpha = 0x70, d_tobj = 0x74;

// A live node: colour (op 1) and alpha (op 0) results with their slots.
void live_node(Nodes& n) {
  n.tev(N);
  n.refs(N, 1, 1);
  // After the node come operation, clamp, bias and scale. Colour and alpha get different values,
  // so a description that mixes up the halves or the fields shows it.
  n.colour_op(N, 1, 0, 2, 3);
  n.alpha_op(N, 0, 1, 1, 2);
  // Slots are expected to count down to output ids: slot 1 becomes output 2, slot 2 output 1 and
  // slot 3 output 0.
  n.w8(N + tev::colour_dst, 1);
  n.w8(N + tev::alpha_dst, 2);
  for (u32 i = 0; i < 4; ++i) {
    // The third value is the argument that the description receives, so 0x60 to 0x63 and 0x70 to
    // 0x73 show which input went where.
    n.colour_in(N, i, {5, 1, u8(0x60 + i), 0});
    n.alpha_in(N, i, {5, 5, u8(0x70 + i), 0});
  }
  n.w8(N + tev::chan, 4);
  n.w8(N + tev::ras_swap, 1);
  n.w8(N + tev::tex_swap, 2);
  n.w8(N + tev::kcolour_sel, 0x0C);
  n.w8(N + tev::kalpha_sel, 0x1D);
}

struct Desc {
  TevLockstep l;
  // Bound to the nodes of l, so l has to be declared before it.
  Nodes& n = l.nodes();
  Desc() {
    // The 120 bytes reach to the end of d_tobj at 0x74. A field that the call leaves alone still
    // reads as its pattern, such as 0xAAAA0008 for d_stage, and the upper half tells the two
    // descriptions apart.
    for (u32 i = 0; i < 120; i += 4) {
      n.w32(kDesc + i, 0xAAAA0000 + i);
      n.w32(kDesc2 + i, 0xBBBB0000 + i);
    }
    // A flag of 1 means that no stage has written output 0 on that side yet.
    n.w32(kColourFlag, 1);
    n.w32(kAlphaFlag, 1);
  }
  void run(u32 desc = kDesc) { l.check("TExp2TevDesc", at::TExp2TevDesc, {N, desc, kColourFlag, kAlphaFlag}); }
  u32 d(u32 field, u32 desc = kDesc) { return n.r32(desc + field); }
};

TEST(TExp2TevDesc, CopiesALiveNode) {
  Desc t;
  live_node(t.n);
  t.n.w32(N + tev::tex, 0x80620000);
  t.run();
  EXPECT_EQ(t.d(d_next), 0u);
  EXPECT_EQ(t.d(d_flags), 1u);
  EXPECT_EQ(t.d(d_stage), 0xAAAA0008u) << "the stage id is the compiler's";
  EXPECT_EQ(t.d(d_coord), 0xAAAA000Cu) << "a texture's stage keeps coord and map";
  EXPECT_EQ(t.d(d_map), 0xAAAA0010u);
  EXPECT_EQ(t.d(d_tobj), 0x80620000u);
  EXPECT_EQ(t.d(d_chan), 4u);
  EXPECT_EQ(t.d(d_ras_swap), 1u);
  EXPECT_EQ(t.d(d_tex_swap), 2u);
  EXPECT_EQ(t.d(d_kcolor), 0x0Cu);
  EXPECT_EQ(t.d(d_kalpha), 0x1Du);
  EXPECT_EQ(t.d(d_color_op), 1u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(t.d(d_color_a + 4 * i), 0x60 + i);
  EXPECT_EQ(t.d(d_color_scale), 3u);
  EXPECT_EQ(t.d(d_color_bias), 2u);
  // The clamp goes into the first byte of its word, so 0xAAAA0034 becomes 0x00AA0034 and the other
  // three bytes keep the pattern.
  EXPECT_EQ(t.n.r32(kDesc + d_color_clamp), 0x00AA0034u) << "one byte written";
  EXPECT_EQ(t.d(d_color_out), 2u) << "dst$740 of slot 1";
  EXPECT_EQ(t.d(d_alpha_op), 0u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(t.d(d_alpha_a + 4 * i), 0x70 + i);
  EXPECT_EQ(t.d(d_alpha_scale), 2u);
  EXPECT_EQ(t.d(d_alpha_bias), 1u);
  EXPECT_EQ(t.n.r32(kDesc + d_alpha_clamp), 0x01AA0058u);
  EXPECT_EQ(t.d(d_alpha_out), 1u);
  EXPECT_EQ(t.d(d_spare), 0u);
  EXPECT_EQ(t.n.r32(kColourFlag), 1u) << "output ids that are not 0 leave the flags";
  EXPECT_EQ(t.n.r32(kAlphaFlag), 1u);
}

TEST(TExp2TevDesc, DefaultsForUnsetFields) {
  Desc t;
  live_node(t.n);
  // In these byte fields 0xFF is the mark for unset. The alpha clamp gets 0 below instead, which
  // must stay 0, while the unset colour clamp becomes 1.
  for (const u32 f : {tev::chan, tev::ras_swap, tev::tex_swap, tev::kcolour_sel, tev::kalpha_sel, tev::colour_clamp,
                      tev::colour_bias, tev::colour_scale, tev::alpha_bias, tev::alpha_scale})
    t.n.w8(N + f, 0xFF);
  t.n.w8(N + tev::alpha_clamp, 0);
  t.n.colour_in(N, 2, {0, 7, 0xFF, 0});
  t.n.alpha_in(N, 1, {0, 7, 0xFF, 0});
  // Slot 3 maps to output 0 on both sides, which is what clears the flags.
  t.n.w8(N + tev::colour_dst, 3);
  t.n.w8(N + tev::alpha_dst, 3);
  t.run();
  EXPECT_EQ(t.d(d_coord), 255u) << "no texture";
  EXPECT_EQ(t.d(d_map), 255u);
  EXPECT_EQ(t.d(d_tobj), 0u);
  EXPECT_EQ(t.d(d_chan), 0xFFu) << "the channel stays 0xFF";
  for (const u32 f : {d_ras_swap, d_tex_swap, d_kcolor, d_kalpha, d_color_scale, d_color_bias, d_alpha_scale,
                      d_alpha_bias})
    EXPECT_EQ(t.d(f), 0u) << f;
  EXPECT_EQ(t.d(d_color_a + 8), 15u) << "an unset colour argument is zero";
  EXPECT_EQ(t.d(d_alpha_a + 4), 7u) << "an unset alpha argument is zero";
  EXPECT_EQ(t.n.r8(kDesc + d_color_clamp), 1) << "an unset clamp clamps";
  EXPECT_EQ(t.n.r8(kDesc + d_alpha_clamp), 0);
  EXPECT_EQ(t.d(d_color_out), 0u);
  EXPECT_EQ(t.n.r32(kColourFlag), 0u) << "output 0 written";
  EXPECT_EQ(t.n.r32(kAlphaFlag), 0u);
}

TEST(TExp2TevDesc, PassedThroughHalvesReadThePreviousResultOnceItIsWritten) {
  Desc t;
  live_node(t.n);
  // Without references both halves are passed through. Alpha operation 1 is no comparison, so it
  // does not keep the colour half live.
  t.n.refs(N, 0, 0);
  t.n.alpha_op(N, 1);
  // This run finds both flags at 1, so it passes zero (15 for colour, 7 for alpha) and clears them
  // as it writes output 0.
  t.run(kDesc);
  EXPECT_EQ(t.d(d_color_op), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(t.d(d_color_a + 4 * i), 15u);
  EXPECT_EQ(t.d(d_color_d), 15u) << "the first stage passes zero";
  EXPECT_EQ(t.n.r32(kDesc + d_color_clamp), 0x00AA0034u);
  EXPECT_EQ(t.d(d_color_out), 0u);
  EXPECT_EQ(t.d(d_alpha_d), 7u);
  EXPECT_EQ(t.d(d_alpha_out), 0u);
  EXPECT_EQ(t.n.r32(kColourFlag), 0u);
  EXPECT_EQ(t.n.r32(kAlphaFlag), 0u);
  // Same node and same flags, now 0, so the d arguments change to 0. The flags must not be reset
  // between the two runs.
  t.run(kDesc2);
  EXPECT_EQ(t.d(d_color_d, kDesc2), 0u) << "a later one the previous colour";
  EXPECT_EQ(t.d(d_alpha_d, kDesc2), 0u);
  EXPECT_EQ(t.d(d_spare, kDesc2), 0u);
}

TEST(TExp2TevDesc, AComparisonOnTheAlphaSideKeepsTheColourHalfLive) {
  // The values sit at the edges of the range: 8 and 13 are its ends, 7 and 14 lie just outside.
  for (const u8 aop : {u8(7), u8(8), u8(13), u8(14)}) {
    SCOPED_TRACE(aop);
    Desc t;
    live_node(t.n);
    t.n.refs(N, 0, 1);
    t.n.alpha_op(N, aop);
    t.run();
    const bool live = aop >= 8 && aop <= 13;
    EXPECT_EQ(t.d(d_color_op), live ? 1u : 0u);
    EXPECT_EQ(t.d(d_color_out), live ? 2u : 0u);
    EXPECT_EQ(t.d(d_alpha_op), aop);
  }
  Desc t;
  live_node(t.n);
  // The colour half keeps its reference here; operation 0xFF alone is enough to have it passed
  // through.
  t.n.colour_op(N, 0xFF);
  t.run();
  EXPECT_EQ(t.d(d_color_d), 15u) << "no colour operation: passed through";
}

TEST(TExp2TevDesc, StoresInItsOrder) {
  TevMachine m;
  live_node(m.nodes());
  // The alpha half is passed through while the colour half stays live, so one list of stores
  // covers both paths.
  m.nodes().w32(N + tev::alpha_refs, 0);
  m.nodes().w32(kColourFlag, 1);
  m.nodes().w32(kAlphaFlag, 1);
  // An entry is an address and a value, and the number of hex digits gives the width of the store:
  // two for a byte, eight for a word.
  const std::vector<std::string> stores = m.stores(at::TExp2TevDesc, {N, kDesc, kColourFlag, kAlphaFlag});
  std::vector<std::string> want;
  const auto word = [&](u32 field, u32 v) { want.push_back(fmt::format("{:08X}: {:08X}", kDesc + field, v)); };
  word(d_next, 0);
  word(d_flags, 1);
  word(d_tobj, 0);
  word(d_coord, 255);
  word(d_map, 255);
  word(d_chan, 4);
  word(d_ras_swap, 1);
  word(d_tex_swap, 2);
  word(d_kcolor, 0x0C);
  word(d_kalpha, 0x1D);
  word(d_color_op, 1);
  for (u32 i = 0; i < 4; ++i) word(d_color_a + 4 * i, 0x60 + i);
  word(d_color_scale, 3);
  word(d_color_bias, 2);
  want.push_back(fmt::format("{:08X}: 00", kDesc + d_color_clamp));
  // Output 2 leaves the colour flag alone, so no store to kColourFlag follows.
  word(d_color_out, 2);
  word(d_alpha_op, 0);
  for (u32 i = 0; i < 3; ++i) word(d_alpha_a + 4 * i, 7);
  // The flag is cleared before the d argument is stored, yet d is still 7, so the choice has to
  // rest on the flag's value from before this store.
  want.push_back(fmt::format("{:08X}: 00000000", kAlphaFlag));
  word(d_alpha_d, 7);
  word(d_alpha_scale, 0);
  word(d_alpha_bias, 0);
  want.push_back(fmt::format("{:08X}: 00", kDesc + d_alpha_clamp));
  word(d_alpha_out, 0);
  word(d_spare, 0);
  EXPECT_EQ(stores, want);
}

TEST(TExp2TevDesc, Stops) {
  struct Case {
    const char* what;
    u32 node, desc;
    u8 colour_dst, alpha_dst;
    std::string stop;
  };
  // A case has one thing wrong. The half that is not under test has slot 1, so it cannot be the
  // one that stops.
  for (const Case& c : std::vector<Case>{
           {"no node", 0, kDesc, 1, 1, texp_assert(1296, 0x804D5FD0)},
           {"no description", N, 0, 1, 1, texp_assert(1297, 0x804D5FDC)},
           {"not a TEV node", kTexture, kDesc, 1, 1, texp_assert(1298, 0x80407760)},
           {"a live colour half without a slot", N, kDesc, 0xFF, 1, texp_assert(1361, 0x80407A30)},
           {"a live alpha half without a slot", N, kDesc, 1, 0xFF, texp_assert(1397, 0x80407A4C)},
       }) {
    SCOPED_TRACE(c.what);
    TevMachine m;
    live_node(m.nodes());
    m.nodes().w8(N + tev::colour_dst, c.colour_dst);
    m.nodes().w8(N + tev::alpha_dst, c.alpha_dst);
    EXPECT_EQ(m.stop_of(at::TExp2TevDesc, {c.node, c.desc, kColourFlag, kAlphaFlag}), c.stop);
  }
}

}  // namespace
}  // namespace korv::game::sub10

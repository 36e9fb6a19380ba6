// TEV expression nodes: the type query, references and their release,
// node and constant creation, operations, inputs with their konst and swap
// choices, the stage order, and freeing a list.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub10_tev.h"

namespace korv::game::sub10 {
namespace {

// Tests the node functions on small graphs laid out by hand at fixed addresses, then together in
// one lockstep run. A test usually makes a guest call and compares the node's fields, the logged
// allocations and frees, or the stop it ended in. The state the functions share lives in the
// nodes: reference counts, input slots, one konst and swap choice per node, and the link that
// forms the list. Setting an input takes a reference on its new source and drops the one on the
// old, and releasing and freeing rely on those counts.
constexpr u32 N = 0x80600000, T = 0x80600100, U = 0x80600200, C = 0x80600300, D = 0x80600340;
constexpr u32 kList = 0x80600400;

// The count starts again with each TevMachine, so the first node a test creates is piece(0).
u32 piece(u32 n) { return kFirstPiece + n * kPieceStep; }
// The two entries differ in field order: a free is logged as block then size, an allocation as
// size then the block it returned.
Logged freed(u32 block, u32 size) { return {at::tulFreeMemPiece, block, size, 0, 0}; }
Logged alloc(u32 size, u32 block) { return {at::tulAllocMemPiece, size, block, 0, 0}; }

// Zero, kTexture and kRaster are recognised by value and answer 0, 2 and 3. For anything else the
// node's first word is returned as it stands, even when it is no known kind, as with 0x12345678.
TEST(TUL_TExpGetType, SpecialValuesAndTheKindWord) {
  TevMachine m;
  m.nodes().w32(N, 0x12345678);
  m.nodes().constant(C, 0, 1, 0);
  for (const auto& [t, kind] : std::vector<std::pair<u32, u32>>{
           {0, 0}, {kTexture, 2}, {kRaster, 3}, {N, 0x12345678}, {C, 4}}) {
    SCOPED_TRACE(fmt::format("{:#x}", t));
    EXPECT_EQ(m.call(at::TUL_TExpGetType, {t}), kind);
  }
}

TEST(TUL_TExpRef, CountsTheSideBySelectorsLowByte) {
  struct Case {
    u32 sel;
    u32 colour, alpha;
  };
  // Starting from (3, 7), a low byte of 1 raises the colour count and anything else the alpha
  // count. So 0x101 counts as colour and gives (4, 7), while 0x100 has a low byte of 0 and gives
  // (3, 8).
  for (const Case c : {Case{1, 4, 7}, Case{0x101, 4, 7}, Case{5, 3, 8}, Case{0x100, 3, 8}, Case{7, 3, 8}}) {
    SCOPED_TRACE(c.sel);
    TevMachine m;
    m.nodes().tev(N);
    m.nodes().refs(N, 3, 7);
    EXPECT_EQ(m.stores(at::TUL_TExpRef, {N, c.sel}).size(), 1u) << "one word";
    EXPECT_EQ(m.nodes().r32(N + tev::colour_refs), c.colour);
    EXPECT_EQ(m.nodes().r32(N + tev::alpha_refs), c.alpha);
  }
  TevMachine m;
  m.nodes().constant(C, 0, 6, 0);
  // A constant has one count byte for both sides, and nothing stops it at the top: 0xFF + 1 is
  // stored as 0.
  m.nodes().w8(C + cnst::refs, 0xFF);
  m.call(at::TUL_TExpRef, {C, 1});
  EXPECT_EQ(m.nodes().r8(C + cnst::refs), 0) << "the byte wraps";
}

// These three values stand for no node, so there is no count to change. The test demands no store
// at all, which also rules out writing an unchanged value back.
TEST(TUL_TExpRefAndUnref, LeaveTheSpecialValuesAlone) {
  for (const u32 f : {at::TUL_TExpRef, at::TUL_TExpUnref})
    for (const u32 t : {0u, kTexture, kRaster}) {
      SCOPED_TRACE(fmt::format("{:#x} {:#x}", f, t));
      TevMachine m;
      EXPECT_TRUE(m.stores(f, {t, 1}).empty());
      EXPECT_TRUE(m.log().empty());
    }
}

// N reads the colour of T in colour input 0 and constant C in alpha input 2;
// T reads constant D in its colour input 3.
struct Graph {
  TevMachine m;
  Nodes& n = m.nodes();
  Graph() {
    n.tev(N);
    n.tev(T);
    n.constant(C, 0x80610000, 6, 3);
    n.constant(D, 0x80610010, 1, 0);
    // An input is written as kind, selector, argument code and source. Kinds 1 and 4 are the node
    // kinds of a stage and a constant, and 0xFF means that no argument code has been chosen yet.
    n.colour_in(N, 0, {1, 1, 0xFF, T});
    n.alpha_in(N, 2, {4, 6, 0xFF, C});
    n.colour_in(T, 3, {4, 1, 0xFF, D});
    n.refs(T, 1, 0);
    n.w8(C + cnst::refs, 1);
    n.w8(D + cnst::refs, 1);
  }
};

TEST(TUL_TExpUnref, DropsOneCountAndReleasesANodeLeftWithNone) {
  {
    Graph g;
    // Release depends on both counts together. From (2, 1) the calls give (1, 1) and then (1, 0),
    // so a colour reader remains and the inputs of N keep their references.
    g.n.refs(N, 2, 1);
    g.m.call(at::TUL_TExpUnref, {N, 1});
    EXPECT_EQ(g.n.r32(N + tev::colour_refs), 1u);
    EXPECT_EQ(g.n.r32(T + tev::colour_refs), 1u) << "still referenced: nothing released";
    g.m.call(at::TUL_TExpUnref, {N, 0x105});
    EXPECT_EQ(g.n.r32(N + tev::alpha_refs), 0u) << "any selector but 1 is the alpha side";
    EXPECT_EQ(g.n.r32(T + tev::colour_refs), 1u);
  }
  {
    Graph g;
    // The release is recursive. N falls to (0, 0) and drops its references on T and C; T then has
    // none left either and drops its own on D.
    g.n.refs(N, 1, 0);
    g.m.call(at::TUL_TExpUnref, {N, 1});
    EXPECT_EQ(g.n.r32(N + tev::colour_refs), 0u);
    EXPECT_EQ(g.n.r32(T + tev::colour_refs), 0u) << "the input's reference dropped";
    EXPECT_EQ(g.n.r8(C + cnst::refs), 0) << "the alpha input's constant too";
    EXPECT_EQ(g.n.r8(D + cnst::refs), 0) << "and T, left with none, released its own";
    EXPECT_EQ(g.n.colour_in(N, 0), (Input{1, 1, 0xFF, T})) << "the slots keep their contents";
  }
}

// The test for zero comes after the decrement, and a count already at 0 passes it as well. Two
// more calls on N therefore take T from 3 to 2 and then to 1, so callers must pair each
// TUL_TExpUnref with one earlier reference.
TEST(TUL_TExpUnref, ANodeAlreadyAtZeroReleasesItsInputsAgain) {
  Graph g;
  g.n.refs(T, 3, 0);
  for (const u32 left : {2u, 1u}) {
    g.m.call(at::TUL_TExpUnref, {N, 1});
    EXPECT_EQ(g.n.r32(N + tev::colour_refs), 0u) << "never below 0";
    EXPECT_EQ(g.n.r32(N + tev::alpha_refs), 0u);
    EXPECT_EQ(g.n.r32(T + tev::colour_refs), left);
  }
  // A constant at zero stays there; the byte does not wrap round to 0xFF as it does on the way up.
  g.n.w8(C + cnst::refs, 0);
  g.m.call(at::TUL_TExpUnref, {C, 6});
  EXPECT_EQ(g.n.r8(C + cnst::refs), 0);
}

TEST(TUL_TExpTev, MakesAFreshNodeAtTheHeadOfTheList) {
  TevMachine m;
  m.nodes().w32(kList, U);
  const u32 node = m.call(at::TUL_TExpTev, {kList});
  EXPECT_EQ(node, piece(0));
  EXPECT_EQ(m.nodes().r32(kList), node);
  // The whole node is filled with 0xFF first, which leaves the operations, selectors and choices
  // marked as unset. The fields that have to be zero are written afterwards.
  EXPECT_EQ(m.engine().calls_to(at::memset, 3), (std::vector<std::vector<u32>>{{node, 0xFF, 108}}));
  EXPECT_EQ(m.log(), (std::vector<Logged>{alloc(108, node)}));
  // Expected bytes: kind 1 in the first word, the old head U in the second, zero in the words at
  // 8, 0x14 and 0x64, and 0xFF in the rest apart from the input sources.
  for (u32 i = 0; i < tev::size; ++i) {
    u8 want = 0xFF;
    // The eight inputs take 8 bytes each from 0x24 to 0x64, and the second word of each is its
    // source. At i = 0x28, (0x28 - 0x24) % 8 = 4, so the byte is zero; at 0x24 the remainder is 0
    // and the fill remains.
    const bool word = i < 8 || (i >= 8 && i < 12) || (i >= 0x14 && i < 0x18) || (i >= 0x64 && i < 0x68) ||
                      (i >= 0x24 && i < 0x64 && (i - 0x24) % 8 >= 4);
    if (word) want = 0;
    if (i == 3) want = 1;
    if (i == 4) want = u8(U >> 24);
    if (i == 5) want = u8(U >> 16);
    if (i == 6) want = u8(U >> 8);
    if (i == 7) want = u8(U);
    EXPECT_EQ(m.nodes().r8(node + i), want) << "byte " << i;
  }
}

TEST(TUL_TExpTev, StoresInItsOrderAfterTheFill) {
  TevMachine m;
  m.nodes().w32(kList, 0);
  const std::vector<std::string> stores = m.stores(at::TUL_TExpTev, {kList});
  const u32 n = piece(0);
  std::vector<std::string> want;
  for (const auto& [a, v] : std::vector<std::pair<u32, u32>>{{n, 1}, {n + 4, 0}, {kList, n}, {n + 8, 0},
                                                               {n + 0x14, 0}, {n + 0x64, 0}}) {
    want.push_back(fmt::format("{:08X}: {:08X}", a, v));
  }
  // The sources are cleared in pairs, colour input i and then alpha input i, not one side after
  // the other.
  for (u32 i = 0; i < 4; ++i) {
    want.push_back(fmt::format("{:08X}: 00000000", n + tev::colour_in(i) + 4));
    want.push_back(fmt::format("{:08X}: 00000000", n + tev::alpha_in(i) + 4));
  }
  // Only the tail is compared, since the fill's own stores come first and their number does not
  // matter here. The size must be asserted beforehand, or end() - want.size() could point before
  // the start of the vector.
  ASSERT_GE(stores.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(stores.end() - want.size(), stores.end()), want);
}

// The two stops have different line numbers: a null list is caught in the function's own check, an
// exhausted pool in the one on the allocation.
TEST(TUL_TExpTev, StopsWithoutAListOrAPiece) {
  TevMachine m;
  EXPECT_EQ(m.stop_of(at::TUL_TExpTev, {0}), texp_assert(294, 0x80407738));
  m.exhaust_pieces();
  EXPECT_EQ(m.stop_of(at::TUL_TExpTev, {kList}), texp_assert(62, 0x804D5FD0));
}

TEST(TUL_TExpCnst, MakesAConstantAtTheHead) {
  TevMachine m;
  m.nodes().w32(kList, U);
  // The arguments are the address of the value, the component, the index and the list. The address
  // itself is stored at offset 8, so the value must stay in place for as long as the constant is
  // used.
  const std::vector<std::string> stores = m.stores(at::TUL_TExpCnst, {0x80610000, 6, 3, kList});
  const u32 c = piece(0);
  EXPECT_EQ(m.nodes().r32(kList), c);
  EXPECT_EQ(m.log(), (std::vector<Logged>{alloc(24, c)}));
  EXPECT_EQ(stores, (std::vector<std::string>{
                        fmt::format("{:08X}: 00000004", c), fmt::format("{:08X}: {:08X}", c + 4, U),
                        fmt::format("{:08X}: {:08X}", kList, c), fmt::format("{:08X}: 00", c + 0x16),
                        fmt::format("{:08X}: 80610000", c + 8), fmt::format("{:08X}: 00000006", c + 0xC),
                        fmt::format("{:08X}: 00000003", c + 0x10), fmt::format("{:08X}: FF", c + 0x14),
                        fmt::format("{:08X}: FF", c + 0x15)}));
}

// The search goes from the head and must look at a node's kind before comparing its words. N comes
// first in the list and matches in both words, yet C has to be the one returned.
TEST(TUL_TExpCnst, FindsTheSameValueAndComponent) {
  TevMachine m;
  Nodes& n = m.nodes();
  // A TEV node whose words at 8 and 12 look like a match is no constant.
  n.tev(N);
  n.w32(N + 8, 0x80610000);
  n.w32(N + 0xC, 1);
  n.constant(C, 0x80610000, 1, 0);
  n.w8(C + cnst::refs, 2);
  n.w32(N + tev::next, C);
  n.w32(kList, N);
  EXPECT_EQ(m.call(at::TUL_TExpCnst, {0x80610000, 1, 0, kList}), C);
  EXPECT_EQ(n.r8(C + cnst::refs), 2) << "no reference added";
  // With component 7 a miss returns 0 and allocates nothing, so such a caller has to be ready for
  // a null result.
  EXPECT_EQ(m.call(at::TUL_TExpCnst, {0x80610000, 7, 0, kList}), 0u) << "component 7 only looks";
  EXPECT_TRUE(m.log().empty());
  EXPECT_EQ(n.r32(kList), N);
  EXPECT_EQ(m.call(at::TUL_TExpCnst, {0x80610000, 6, 0, kList}), piece(0)) << "another component";
  EXPECT_EQ(m.call(at::TUL_TExpCnst, {0x80610004, 1, 0, kList}), piece(1)) << "another value";
  // Value and component identify a constant, and the index is only checked afterwards. Asking for
  // C again with index 3 instead of 0 stops; it does not create a second constant.
  EXPECT_EQ(m.stop_of(at::TUL_TExpCnst, {0x80610000, 1, 3, kList}), texp_assert(368, 0x80407744));
  n.w32(C + cnst::comp, 7);
  EXPECT_EQ(m.call(at::TUL_TExpCnst, {0x80610000, 7, 0, kList}), C) << "a constant of component 7 is found";
}

TEST(TUL_TExpCnst, StopsWithoutAListOrAPiece) {
  TevMachine m;
  EXPECT_EQ(m.stop_of(at::TUL_TExpCnst, {1, 1, 0, 0}), texp_assert(361, 0x80407738));
  // The list has to be valid and empty here, so that the search finds nothing and the allocation
  // is reached.
  m.nodes().w32(kList, 0);
  m.exhaust_pieces();
  EXPECT_EQ(m.stop_of(at::TUL_TExpCnst, {1, 1, 0, kList}), texp_assert(70, 0x804D5FD0));
}

TEST(TUL_TExpColorOpAndAlphaOp, StoreTheOperation) {
  struct Case {
    u32 op, bias, scale, clamp;
    u8 want_op, want_clamp, want_bias, want_scale;
  };
  for (const bool alpha : {false, true}) {
    const u32 f = alpha ? at::TUL_TExpAlphaOp : at::TUL_TExpColorOp;
    const u32 base = alpha ? tev::alpha_op : tev::colour_op;
    // Bias and scale are kept for operations 0 and 1 and become 0 for the rest. That choice uses
    // the whole word: 0x100 is stored as 0 but still loses its bias and scale. The clamp becomes 1
    // when its low byte is not zero, so 2 gives 1 and 0x100 gives 0.
    for (const Case c : {Case{1, 1, 2, 2, 1, 1, 1, 2}, Case{0, 0x102, 0x103, 0, 0, 0, 2, 3},
                         Case{8, 1, 3, 1, 8, 1, 0, 0}, Case{2, 1, 1, 0x100, 2, 0, 0, 0},
                         Case{0x100, 1, 1, 1, 0, 1, 0, 0}}) {
      SCOPED_TRACE(fmt::format("{} op {:#x} clamp {:#x}", alpha ? "alpha" : "colour", c.op, c.clamp));
      TevMachine m;
      m.nodes().tev(N);
      m.call(f, {N, c.op, c.bias, c.scale, c.clamp});
      EXPECT_EQ(m.nodes().r8(N + base), c.want_op);
      EXPECT_EQ(m.nodes().r8(N + base + 1), c.want_clamp);
      EXPECT_EQ(m.nodes().r8(N + base + 2), c.want_bias);
      EXPECT_EQ(m.nodes().r8(N + base + 3), c.want_scale);
    }
  }
}

TEST(TUL_TExpOrder, StoresTheTextureWordAndTheChannelByte) {
  TevMachine m;
  m.nodes().tev(N);
  // Two stores and no more: the texture word goes in unchanged, while the channel is cut to its
  // low byte, 0x104 to 04.
  EXPECT_EQ(m.stores(at::TUL_TExpOrder, {N, 0x80612345, 0x104}),
            (std::vector<std::string>{fmt::format("{:08X}: 80612345", N + 0x64), fmt::format("{:08X}: 04", N + 0x68)}));
}

// Null has a check of its own, because the kind test would report it differently. kTexture fails
// the kind test just as a constant does, since its type is 2 and not 1.
TEST(TUL_TExpNodeSetters, StopOnANullOrNonTevNode) {
  struct Case {
    u32 f;
    u32 null_line, kind_line;
  };
  for (const Case c : {Case{at::TUL_TExpColorOp, 408, 409}, Case{at::TUL_TExpAlphaOp, 434, 435},
                       Case{at::TUL_TExpColorIn, 691, 692}, Case{at::TUL_TExpAlphaIn, 821, 822},
                       Case{at::TUL_TExpOrder, 837, 838}}) {
    SCOPED_TRACE(fmt::format("{:#x}", c.f));
    TevMachine m;
    m.nodes().constant(C, 0, 1, 0);
    EXPECT_EQ(m.stop_of(c.f, {0, 1, 0, 0, 0}), texp_assert(c.null_line, 0x804D5FD0));
    EXPECT_EQ(m.stop_of(c.f, {C, 1, 0, 0, 0}), texp_assert(c.kind_line, 0x80407760));
    EXPECT_EQ(m.stop_of(c.f, {kTexture, 1, 0, 0, 0}), texp_assert(c.kind_line, 0x80407760));
  }
}

TEST(TUL_TExpColorInAndAlphaIn, SetTheFourSlotsInTurnWithDFromTheStack) {
  for (const bool alpha : {false, true}) {
    SCOPED_TRACE(alpha);
    TevMachine m;
    const u32 sub = alpha ? at::TUL_TExpAlphaInSub : at::TUL_TExpColorInSub;
    m.engine().stub(sub);
    m.nodes().tev(N);
    // The source of d is the ninth argument. The convention puts the first stack argument 8 bytes
    // above the caller's stack pointer, so it is planted there.
    m.nodes().w32(testing::kStackTop + 8, 0x80612222);
    m.call(alpha ? at::TUL_TExpAlphaIn : at::TUL_TExpColorIn, {N, 1, T, 5, kTexture, 7, 0, 12});
    EXPECT_EQ(m.engine().calls_to(sub, 4), (std::vector<std::vector<u32>>{
                                               {N, 1, T, 0}, {N, 5, kTexture, 1}, {N, 7, 0, 2}, {N, 12, 0x80612222, 3}}));
  }
}

// One input set on a fresh node N (slot 1 unless said): what the slot and
// the node's choices become.
struct InCase {
  const char* what;
  u32 sel;
  u32 src;
  Input slot;
  // 0xFF is what a fresh node holds, so a case that leaves these out also demands that the input
  // makes no such choice.
  u8 tex_swap = 0xFF, ras_swap = 0xFF, ksel = 0xFF;
  u32 i = 1;
};

// A fresh node N, a clamped stage T with references (2, 3) and a constant C
// of the component given with 4 references.
struct OneInput {
  TevMachine m;
  Nodes& n = m.nodes();
  explicit OneInput(u32 comp) {
    n.tev(N);
    n.tev(T);
    // The two sides start at different counts, so a reference added to the wrong side cannot pass
    // for the right one.
    n.refs(T, 2, 3);
    n.colour_op(T, 0, 1);
    n.alpha_op(T, 0, 1);
    n.constant(C, 0x80610000, comp, 0);
    n.w8(C + cnst::refs, 4);
  }
};

// Selectors 9 to 15 stand for eighths, selector - 8 of them. One half has a fixed argument; the
// others use the konst input, with the choice 16 - selector: 13 is 5/8 and gives 3. For texture
// and raster colours, selectors 1 to 4 pick swap table selector - 1, so 3 gives 2.
TEST(TUL_TExpColorInSub, SetsOneColourInput) {
  for (const InCase& c : std::vector<InCase>{
           {"zero", 7, T, {0, 7, 15, 0}},
           {"one", 8, T, {5, 8, 12, 0}},
           {"half: the fixed argument", 12, T, {5, 12, 13, 0}},
           {"1/4: konst 6, the source kept", 10, kTexture, {6, 10, 14, kTexture}, 0xFF, 0xFF, 6},
           {"1/8", 9, 0, {6, 9, 14, 0}, 0xFF, 0xFF, 7},
           {"3/8", 11, 0, {6, 11, 14, 0}, 0xFF, 0xFF, 5},
           {"5/8", 13, 0, {6, 13, 14, 0}, 0xFF, 0xFF, 3},
           {"3/4", 14, 0, {6, 14, 14, 0}, 0xFF, 0xFF, 2},
           {"7/8", 15, 0, {6, 15, 14, 0}, 0xFF, 0xFF, 1},
           {"null source: a zero input, no swap", 3, 0, {0, 7, 15, 0}},
           {"a stage's colour", 1, T, {1, 1, 0xFF, T}},
           {"a stage's alpha", 5, T, {1, 5, 0xFF, T}},
           {"texture through swap 2", 3, kTexture, {2, 3, 8, kTexture}, 2},
           {"texture through swap 0", 1, kTexture, {2, 1, 8, kTexture}, 0},
           {"texture alpha chooses no swap", 5, kTexture, {2, 5, 9, kTexture}},
           {"raster through swap 3", 4, kRaster, {3, 4, 10, kRaster}, 0xFF, 3},
           {"raster alpha", 5, kRaster, {3, 5, 11, kRaster}},
           {"a constant takes its component as selector", 2, C, {4, 6, 0xFF, C}},
       }) {
    SCOPED_TRACE(c.what);
    // The component is 0x106 so that the constant's case can show only the low byte, 6, being
    // stored as the slot's selector, whatever selector was passed.
    OneInput o(0x106);
    Nodes& n = o.n;
    o.m.call(at::TUL_TExpColorInSub, {N, c.sel, c.src, c.i});
    EXPECT_EQ(n.colour_in(N, c.i), c.slot);
    EXPECT_EQ(n.r8(N + tev::tex_swap), c.tex_swap);
    EXPECT_EQ(n.r8(N + tev::ras_swap), c.ras_swap);
    EXPECT_EQ(n.r8(N + tev::kcolour_sel), c.ksel);
    EXPECT_EQ(n.r8(N + tev::kalpha_sel), 0xFF);
    // A count rises only if the source is really read. The zero, one and half cases pass T as
    // well, but their selector settles the input, so T stays at (2, 3).
    EXPECT_EQ(n.r32(T + tev::colour_refs), c.src == T && c.sel == 1 ? 3u : 2u);
    EXPECT_EQ(n.r32(T + tev::alpha_refs), c.src == T && c.sel == 5 ? 4u : 3u);
    EXPECT_EQ(n.r8(C + cnst::refs), c.src == C ? 5 : 4);
  }
}

// A node has a single swap choice for its texture and another for its raster colour, shared by its
// four inputs. The first colour read fixes it, later reads must agree, and alpha reads neither set
// it nor test it.
TEST(TUL_TExpColorInSub, KonstAndSwapChoicesOfAnEarlierInput) {
  TevMachine m;
  Nodes& n = m.nodes();
  n.tev(N);
  m.call(at::TUL_TExpColorInSub, {N, 3, kTexture, 1});
  m.call(at::TUL_TExpColorInSub, {N, 5, kTexture, 2});
  EXPECT_EQ(n.r8(N + tev::tex_swap), 2) << "an alpha read keeps the swap";
  m.call(at::TUL_TExpColorInSub, {N, 3, kTexture, 0});
  // Selector 2 asks for swap 1 while the node already holds 2, which is the conflict that stops.
  EXPECT_EQ(m.stop_of(at::TUL_TExpColorInSub, {N, 2, kTexture, 0}), texp_assert(562, 0x80407838));
  m.call(at::TUL_TExpColorInSub, {N, 1, kRaster, 3});
  EXPECT_EQ(m.stop_of(at::TUL_TExpColorInSub, {N, 2, kRaster, 0}), texp_assert(610, 0x80407868));
  // The colour side reports a second konst input with the same fraction and
  // keeps a different one silently.
  m.call(at::TUL_TExpColorInSub, {N, 13, 0, 0});
  EXPECT_EQ(n.r8(N + tev::kcolour_sel), 3);
  EXPECT_EQ(m.stop_of(at::TUL_TExpColorInSub, {N, 13, 0, 1}), "TUL_Vozaz(0x804d5fc8, 503, 0x80407784)");
  m.call(at::TUL_TExpColorInSub, {N, 9, 0, 1});
  // The choice made by selector 13 stays at 16 - 13 = 3. Selector 9 would have needed 7, but only
  // the slot records it.
  EXPECT_EQ(n.r8(N + tev::kcolour_sel), 3);
  EXPECT_EQ(n.colour_in(N, 1), (Input{6, 9, 14, 0}));
}

TEST(TUL_TExpColorInSub, StopsOnSourcesItCannotRead) {
  struct Case {
    const char* what;
    u32 sel, src, i;
    std::string stop;
  };
  // T is clamped so that its case gets as far as the selector check, and U is not so that the
  // clamp checks fire. A stage can be read with selector 1 for colour or 5 for alpha.
  for (const Case& c : std::vector<Case>{
           {"a stage with another selector", 2, T, 1, texp_assert(519, 0x804077AC)},
           {"an unclamped stage colour", 1, U, 1, texp_assert(521, 0x804077D4)},
           {"an unclamped stage alpha", 5, U, 0, texp_assert(522, 0x80407808)},
           {"texture selector 6", 6, kTexture, 1, texp_assert(557, 0x804D5FD8)},
           {"raster selector 6", 6, kRaster, 1, texp_assert(605, 0x804D5FD8)},
           {"a node of another kind", 1, D, 1, texp_assert(628, 0x804D5FD8)},
       }) {
    SCOPED_TRACE(c.what);
    TevMachine m;
    m.nodes().tev(N);
    m.nodes().tev(T);
    m.nodes().colour_op(T, 0, 1);
    m.nodes().tev(U);
    m.nodes().colour_op(U, 0, 0);
    m.nodes().alpha_op(U, 0, 0);
    m.nodes().w32(D, 9);
    EXPECT_EQ(m.stop_of(at::TUL_TExpColorInSub, {N, c.sel, c.src, c.i}), c.stop);
  }
  TevMachine m;
  m.nodes().tev(N);
  m.nodes().tev(U);
  // The hardware takes a, b and c as 8-bit values but d with a wider signed range, so the clamp is
  // demanded for slots 0 to 2 and not for slot 3.
  m.call(at::TUL_TExpColorInSub, {N, 1, U, 3});
  EXPECT_EQ(m.nodes().colour_in(N, 3), (Input{1, 1, 0xFF, U})) << "input d may read an unclamped result";
}

TEST(TUL_TExpAlphaInSub, SetsOneAlphaInput) {
  // The alpha side has no fixed arguments for one or one half, so both go through the konst input.
  // Selector 8 gives choice 0, and the fractions follow 16 - selector: 12 gives 4 and 15 gives 1.
  for (const InCase& c : std::vector<InCase>{
           {"one: konst code 0", 8, T, {6, 8, 6, 0}, 0xFF, 0xFF, 0},
           {"1/2: konst code 4", 12, T, {6, 12, 6, 0}, 0xFF, 0xFF, 4},
           {"7/8", 15, 0, {6, 15, 6, 0}, 0xFF, 0xFF, 1},
           {"zero", 7, T, {0, 7, 7, 0}},
           {"null source", 5, 0, {0, 7, 7, 0}},
           {"a stage's alpha", 5, T, {1, 5, 0xFF, T}},
           {"texture alpha", 5, kTexture, {2, 5, 4, kTexture}},
           {"raster alpha", 5, kRaster, {3, 5, 5, kRaster}},
           {"a scalar constant", 6, C, {4, 6, 0xFF, C}},
           {"a scalar constant read as alpha", 5, C, {4, 6, 0xFF, C}},
       }) {
    SCOPED_TRACE(c.what);
    // The component must be 6 here, as the alpha side accepts scalar constants only. Reading one
    // with selector 5 is allowed too, and the slot then records 6.
    OneInput o(6);
    Nodes& n = o.n;
    o.m.call(at::TUL_TExpAlphaInSub, {N, c.sel, c.src, c.i});
    EXPECT_EQ(n.alpha_in(N, c.i), c.slot);
    EXPECT_EQ(n.r8(N + tev::kalpha_sel), c.ksel);
    EXPECT_EQ(n.r8(N + tev::kcolour_sel), 0xFF);
    EXPECT_EQ(n.r8(N + tev::tex_swap), 0xFF);
    EXPECT_EQ(n.r32(T + tev::alpha_refs), c.src == T && c.sel == 5 ? 4u : 3u);
    EXPECT_EQ(n.r32(T + tev::colour_refs), 2u);
    EXPECT_EQ(n.r8(C + cnst::refs), c.src == C ? 5 : 4);
  }
}

TEST(TUL_TExpAlphaInSub, ReportsADifferentKonstFraction) {
  TevMachine m;
  m.nodes().tev(N);
  m.call(at::TUL_TExpAlphaInSub, {N, 12, 0, 0});
  // The reverse of the colour side: repeating a fraction passes and a different one stops.
  // Selector 8 asks for choice 0 against the 4 that 12 left behind.
  m.call(at::TUL_TExpAlphaInSub, {N, 12, 0, 1});
  EXPECT_EQ(m.nodes().r8(N + tev::kalpha_sel), 4) << "the same fraction is silent";
  EXPECT_EQ(m.stop_of(at::TUL_TExpAlphaInSub, {N, 8, 0, 2}), texp_assert(748, 0x804078B4));
}

TEST(TUL_TExpAlphaInSub, StopsOnSourcesItCannotRead) {
  struct Case {
    const char* what;
    u32 sel, src, i;
    std::string stop;
  };
  // Each source kind has its own checks. A constant passes two: the selector may not ask for a
  // colour, which stops C at 776, and the component must be scalar, which stops D at 777 although
  // its selector is valid.
  for (const Case& c : std::vector<Case>{
           {"a stage's colour", 1, T, 1, texp_assert(771, 0x804078C8)},
           {"an unclamped stage alpha", 5, U, 2, texp_assert(772, 0x804078D8)},
           {"texture colour", 1, kTexture, 1, texp_assert(782, 0x804078C8)},
           {"raster colour", 2, kRaster, 1, texp_assert(786, 0x804078C8)},
           {"a constant read as colour", 1, C, 1, texp_assert(776, 0x804078F8)},
           {"a colour constant", 5, D, 1, texp_assert(777, 0x8040791C)},
           {"a node of another kind", 5, 0x80600500, 1, texp_assert(790, 0x804D5FD8)},
       }) {
    SCOPED_TRACE(c.what);
    TevMachine m;
    Nodes& n = m.nodes();
    n.tev(N);
    n.tev(T);
    n.alpha_op(T, 0, 1);
    n.tev(U);
    n.alpha_op(U, 0, 0);
    n.constant(C, 0x80610000, 6, 0);
    n.constant(D, 0x80610010, 1, 0);
    n.w32(0x80600500, 5);
    EXPECT_EQ(m.stop_of(at::TUL_TExpAlphaInSub, {N, c.sel, c.src, c.i}), c.stop);
  }
}

TEST(TUL_TExpInSub, ReplacingAnInputReleasesTheOldSource) {
  for (const bool alpha : {false, true}) {
    SCOPED_TRACE(alpha);
    Graph g;
    const u32 sel = alpha ? 5 : 1;
    if (alpha) {
      // For the alpha run, the reference to T moves from the colour slot to an alpha slot, and its
      // count moves with it, so T again has exactly one reader.
      g.n.colour_in(N, 0, {});
      g.n.alpha_in(N, 0, {1, 5, 0xFF, T});
      g.n.refs(T, 0, 1);
    }
    // Selector 7 sets the input to zero, which adds no reference. Any change in the counts
    // therefore comes from dropping the old source.
    g.m.call(alpha ? at::TUL_TExpAlphaInSub : at::TUL_TExpColorInSub, {N, 7, 0, 0});
    EXPECT_EQ(g.n.r32(T + (alpha ? tev::alpha_refs : tev::colour_refs)), 0u);
    EXPECT_EQ(g.n.r8(D + cnst::refs), 0) << "T, left with no reference, released its input";
    (void)sel;
  }
}

// A list newest first: T1, C1, C2, T2, C3, where T2 reads C2 and T1 has an
// alpha reference only and reads C1.
struct List {
  TevMachine m;
  Nodes& n = m.nodes();
  static constexpr u32 T1 = 0x80600000, C1 = 0x80600080, C2 = 0x806000C0, T2 = 0x80600100, C3 = 0x80600180;
  List() {
    n.tev(T1);
    n.constant(C1, 0x80610000, 1, 0);
    n.constant(C2, 0x80610004, 6, 0);
    n.tev(T2);
    n.constant(C3, 0x80610008, 6, 0);
    n.w32(T1 + 4, C1);
    n.w32(C1 + 4, C2);
    n.w32(C2 + 4, T2);
    n.w32(T2 + 4, C3);
    n.refs(T1, 0, 1);
    n.colour_in(T1, 0, {4, 1, 0xFF, C1});
    n.w8(C1 + cnst::refs, 1);
    n.refs(T2, 1, 0);
    n.alpha_in(T2, 1, {4, 6, 0xFF, C2});
    // The count is one more than the single reader in the list accounts for. C2 would survive a
    // release of T2, and the change from 2 to 1 would show that a release took place.
    n.w8(C2 + cnst::refs, 2);
  }
  std::vector<u32> walk(u32 head) {
    std::vector<u32> out;
    // The limit of 10 ends the walk if a bad link closes the list into a loop, so the comparison
    // fails instead of hanging.
    for (u32 x = head; x != 0 && out.size() < 10; x = n.r32(x + 4)) out.push_back(x);
    return out;
  }
};

TEST(TUL_TExpFreeList, UnreferencedConstantsOnly) {
  List l;
  // The arguments are the head, the kinds to free and the force flag, and the new head is
  // returned. C3 is the only constant with a count of 0; it sits at the tail, so C2's neighbour T2
  // must end the list.
  EXPECT_EQ(l.walk(l.m.call(at::TUL_TExpFreeList, {List::T1, 4, 0})),
            (std::vector<u32>{List::T1, List::C1, List::C2, List::T2}));
  EXPECT_EQ(l.m.log(), (std::vector<Logged>{freed(List::C3, 24)}));
}

TEST(TUL_TExpFreeList, ForcedTevNodesGoWithoutReleasingTheirInputs) {
  List l;
  // T1 was the head, so the returned head has to move on to C1. Callers must store the result, as
  // the old head is a freed block.
  EXPECT_EQ(l.walk(l.m.call(at::TUL_TExpFreeList, {List::T1, 1, 1})),
            (std::vector<u32>{List::C1, List::C2, List::C3}));
  EXPECT_EQ(l.m.log(), (std::vector<Logged>{freed(List::T1, 108), freed(List::T2, 108)}));
  EXPECT_EQ(l.n.r8(List::C1 + cnst::refs), 1);
  EXPECT_EQ(l.n.r8(List::C2 + cnst::refs), 2);
}

TEST(TUL_TExpFreeList, AllKindsReleaseNodesWithoutAColourReferenceFirst) {
  List l;
  // T1 has no colour reference: both its references are dropped, which
  // releases C1; T2 keeps its colour reference and C2.
  EXPECT_EQ(l.walk(l.m.call(at::TUL_TExpFreeList, {List::T1, 7, 0})), (std::vector<u32>{List::C2, List::T2}));
  // C1 starts with a count of 1 and can go only because T1 gave up its reference first. It also
  // comes after T1 in the list, as inputs do when they are created before their readers.
  EXPECT_EQ(l.m.log(), (std::vector<Logged>{freed(List::T1, 108), freed(List::C1, 24), freed(List::C3, 24)}));
  EXPECT_EQ(l.n.r8(List::C2 + cnst::refs), 2);
}

TEST(TUL_TExpFreeList, ForcedConstantsGoWhateverTheirCounts) {
  List l;
  // The counts 1, 2 and 0 make no difference when forced, so T1 and T2 remain while the constants
  // they read are gone. Forcing suits a caller that is finished with those inputs.
  EXPECT_EQ(l.walk(l.m.call(at::TUL_TExpFreeList, {List::T1, 4, 1})), (std::vector<u32>{List::T1, List::T2}));
  EXPECT_EQ(l.m.log(), (std::vector<Logged>{freed(List::C1, 24), freed(List::C2, 24), freed(List::C3, 24)}));
}

TEST(TUL_TExpFreeList, AnEmptyListAndNodesOfOtherKinds) {
  for (const u32 kind : {1u, 4u, 7u})
    for (const u32 force : {0u, 1u}) {
      TevMachine m;
      EXPECT_EQ(m.call(at::TUL_TExpFreeList, {0, kind, force}), 0u);
      EXPECT_TRUE(m.log().empty());
    }
  // A new List is built for each run, since a run that stops may already have freed the nodes
  // ahead of C3. The two line numbers show that forced and unforced freeing check the kind in
  // separate places.
  List l;
  l.n.w32(List::C3, 9);
  EXPECT_EQ(l.m.stop_of(at::TUL_TExpFreeList, {List::T1, 7, 1}), texp_assert(219, 0x804D5FD8));
  List l2;
  l2.n.w32(List::C3, 9);
  EXPECT_EQ(l2.m.stop_of(at::TUL_TExpFreeList, {List::T1, 7, 0}), texp_assert(267, 0x804D5FD8));
  List l3;
  l3.n.w32(List::C3, 9);
  EXPECT_EQ(l3.walk(l3.m.call(at::TUL_TExpFreeList, {List::T1, 4, 1})), (std::vector<u32>{List::T1, List::T2, List::C3}))
      << "a node of another kind does not match kind 4";
}

// A material-like build, every call checked against the guest code.
TEST(TExpNodesLockstep, BuildingAndFreeingAGraph) {
  TevLockstep l;
  Nodes& n = l.nodes();
  n.w32(kList, 0);
  n.w32(0x80610000, 0x80402010);
  const u32 diffuse = l.check("constant", at::TUL_TExpCnst, {0x80610000, 1, 0, kList});
  const u32 alpha = l.check("scalar", at::TUL_TExpCnst, {0x80610004, 6, 3, kList});
  EXPECT_EQ(l.check("same constant", at::TUL_TExpCnst, {0x80610000, 1, 0, kList}), diffuse);
  l.check("look only", at::TUL_TExpCnst, {0x80610008, 7, 0, kList});
  const u32 base = l.check("stage", at::TUL_TExpTev, {kList});
  const u32 lit = l.check("stage", at::TUL_TExpTev, {kList});
  l.check("colour op", at::TUL_TExpColorOp, {base, 0, 0, 0, 1});
  l.check("alpha op", at::TUL_TExpAlphaOp, {base, 0, 0, 0, 1});
  l.check("colour in", at::TUL_TExpColorIn, {base, 7, 0, 7, 0, 7, 0, 1}, {diffuse});
  l.check("alpha in", at::TUL_TExpAlphaIn, {base, 7, 0, 7, 0, 7, 0, 6}, {alpha});
  // The clamp word 0x200 has a low byte of 0, so the colour of lit stays unclamped, and alpha
  // operation 9 loses its bias and scale. These are the odd paths of the two setters.
  l.check("colour op", at::TUL_TExpColorOp, {lit, 1, 2, 1, 0x200});
  l.check("alpha op", at::TUL_TExpAlphaOp, {lit, 9, 1, 1, 1});
  // Raster selector 3 picks swap 2, and 13 for d picks konst choice 3. The null source on the
  // stack is not read, as the selector alone settles a fraction.
  l.check("colour in", at::TUL_TExpColorIn, {lit, 7, 0, 1, base, 3, kRaster, 13}, {0});
  l.check("alpha in", at::TUL_TExpAlphaIn, {lit, 7, 0, 5, base, 5, kRaster, 12}, {0});
  l.check("order", at::TUL_TExpOrder, {lit, 0x80620000, 4});
  l.check("texture input", at::TUL_TExpColorInSub, {lit, 2, kTexture, 0});
  // Input 1 read the colour of base, so base drops from (1, 1) to (0, 1). Its alpha is still read
  // by lit, so its own inputs are not released yet.
  l.check("replace an input", at::TUL_TExpColorInSub, {lit, 8, 0, 1});
  l.check("ref", at::TUL_TExpRef, {lit, 1});
  l.check("ref", at::TUL_TExpRef, {alpha, 1});
  // The one colour reference of lit goes, and its release reaches base, which falls to (0, 0) and
  // releases both constants: diffuse from 1 to 0, and alpha from 2 to 1 because of the extra
  // reference taken above.
  l.check("unref", at::TUL_TExpUnref, {lit, 1});
  // lit is at zero already, so its inputs are released once more, and this takes alpha from 1 to 0
  // as well.
  l.check("unref to zero", at::TUL_TExpUnref, {lit, 1});
  l.check("type", at::TUL_TExpGetType, {lit});
  // Both constants are unreferenced by now, so this call frees them. The head is still lit,
  // because the two stages were created after them.
  l.check("free constants", at::TUL_TExpFreeList, {n.r32(kList), 4, 0});
  l.check("free all", at::TUL_TExpFreeList, {n.r32(kList), 7, 0});
  l.check("free forced", at::TUL_TExpFreeList, {n.r32(kList), 7, 1});
}

}  // namespace
}  // namespace korv::game::sub10

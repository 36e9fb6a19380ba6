// The debug overlay's source list and drawing pass: registration in priority
// order without duplicates, clearing, and the drawing of text lines, bars
// and scales row by row with their bands, positions and colours.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "sub89_link.h"

namespace korv::game::sub89 {
namespace {

using namespace ov;
using Calls = std::vector<std::vector<u32>>;
// The stack pointer at entry to a called guest function. Stack arguments are printed relative to
// it: in a 208-byte frame, r1+28 is kTop - 208 + 28 = kTop - 180, printed as -0xb4.
constexpr u32 kTop = testing::kStackTop;
constexpr u32 kSource = 0x80740000;  // build functions at kSource + 0x100 k
constexpr u32 kRecords = 0x80750000;

// Runs the guest's source list with its two list helpers replaced by host versions. A node is 8
// bytes, the next node at +0 and the source at +4. Nodes come from a range of their own, so
// l.blocks() counts just the source records the guest allocates. The stubs capture this, so an
// Overlay must stay where it was constructed.
struct Overlay {
  Link l{{"tulcore/baselib/tul_3924"}};
  u32 nodes = 0x80760000;
  Overlay() {
    // Inserts behind the node in r3 and answers that same node, not the new one; with a null r3
    // the new node is the answer. That is why a registration in mid-list returns the node before
    // it.
    l.stub(eng::TUL_SListAllocAndAppend, [this](rt::Cpu& c) {
      const u32 prev = c.regs.gpr[3], node = nodes;
      nodes += 8;
      rt::write32(c, node + 4, c.regs.gpr[4]);
      // The new node has to take over the old link before prev is pointed at it, or the rest of
      // the list would be lost.
      rt::write32(c, node, prev ? rt::read32(c, prev) : 0);
      if (prev) rt::write32(c, prev, node);
      c.regs.gpr[3] = prev ? prev : node;
    });
    l.stub(eng::TUL_SListAllocAndPrepend, [this](rt::Cpu& c) {
      const u32 node = nodes;
      nodes += 8;
      rt::write32(c, node, c.regs.gpr[3]);
      rt::write32(c, node + 4, c.regs.gpr[4]);
      c.regs.gpr[3] = node;
    });
    l.w32(head, 0);
  }
  // The result has three meanings: the new head node, the node the new one was put behind, or, for
  // a build function already in the list, its existing source record.
  u32 add(u32 fn, u32 priority) { return l.call(fn_80392480, {fn, priority}); }
  // (build function, priority) in list order.
  std::vector<std::pair<u32, u32>> list() {
    std::vector<std::pair<u32, u32>> out;
    // The limit of 32 ends the walk if wrong links form a loop, so the comparison fails instead of
    // the test hanging.
    for (u32 n = l.r32(head); n && out.size() < 32; n = l.r32(n)) {
      const u32 src = l.r32(n + 4);
      out.emplace_back(l.r32(src), l.r32(src + 4));
    }
    return out;
  }
};

// ---- the source list -------------------------------------------------------------

TEST(fn_80392480, KeepsTheSourcesInPriorityOrderAndEqualOnesInRegistrationOrder) {
  Overlay o;
  const u32 f1 = kSource, f2 = kSource + 0x100, f3 = kSource + 0x200, f4 = kSource + 0x300, f5 = kSource + 0x400;
  const u32 n1 = o.add(f1, 5);
  EXPECT_EQ(n1, o.l.r32(head)) << "the new head node";
  const u32 n2 = o.add(f2, 3);
  EXPECT_EQ(n2, o.l.r32(head)) << "below every other: the new head";
  // An equal priority does not go in front: f3 with 5 passes f2 (3) and f1 (5) and lands behind
  // n1, while the head stays n2.
  EXPECT_EQ(o.add(f3, 5), n1) << "after the node it follows";
  const u32 n3 = o.l.r32(n1);
  EXPECT_EQ(o.add(f4, 10), n3);
  // Compared unsigned, 0xFFFFFFFF would be the largest priority and go last, behind f4 with 10.
  const u32 n5 = o.add(f5, 0xFFFFFFFF);
  EXPECT_EQ(n5, o.l.r32(head)) << "signed: -1 goes first";
  EXPECT_EQ(o.list(), (std::vector<std::pair<u32, u32>>{{f5, 0xFFFFFFFF}, {f2, 3}, {f1, 5}, {f3, 5}, {f4, 10}}));
  const std::vector<sub8::Engine::Block> blocks = o.l.blocks();
  ASSERT_EQ(blocks.size(), 5u);
  for (const sub8::Engine::Block& b : blocks) EXPECT_EQ(b.size, 8u);
  // Prepending happens just for new heads: f1 into the empty list, f2 before n1, f5 before n2.
  // Blocks stand in allocation order, so f5, registered fifth, owns blocks[4]; f3 and f4 went
  // through the append helper.
  EXPECT_EQ(o.l.calls_to(eng::TUL_SListAllocAndPrepend, 2),
            (Calls{{0, blocks[0].addr}, {n1, blocks[1].addr}, {n2, blocks[4].addr}}));
}

TEST(fn_80392480, AnsweresTheSourceOfABuildFunctionAlreadyRegistered) {
  Overlay o;
  o.add(kSource, 5);
  o.add(kSource + 0x100, 9);
  // Reads the head node, then its next node, then the source pointer at +4 of that second node.
  const u32 src = o.l.r32(o.l.r32(o.l.r32(head)) + 4);
  // Priority 1 belongs before the first entry, yet the match behind it is still found, so the
  // whole list is searched before a place is chosen. The old priority 9 stays.
  EXPECT_EQ(o.add(kSource + 0x100, 1), src) << "found at the end of the list";
  EXPECT_EQ(o.l.blocks().size(), 2u) << "nothing allocated";
  EXPECT_EQ(o.list(), (std::vector<std::pair<u32, u32>>{{kSource, 5}, {kSource + 0x100, 9}}));
}

TEST(tul_80392528, RegistersWithPriority128) {
  Overlay o;
  // With the registration itself stubbed, the test sees just the arguments passed on.
  o.l.stub(fn_80392480);
  o.l.call(tul_80392528, {kSource});
  EXPECT_EQ(o.l.calls_to(fn_80392480, 2), (Calls{{kSource, 0x80}}));
}

TEST(tul_80392474, EmptiesTheList) {
  Overlay o;
  o.add(kSource, 1);
  // The single store shows that the nodes and sources are left unwritten; they merely become
  // unreachable from the head.
  EXPECT_EQ(o.l.stores(tul_80392474), (std::vector<std::string>{"804D7850: 00000000"}));
}

// ---- the drawing pass ------------------------------------------------------------

// Records in guest memory for the build functions to return, and the calls
// of the drawing helpers in order with their arguments.
struct Drawing : Overlay {
  // Records lie 0x100 apart, which leaves 0xF8 bytes after the 8-byte header. Nested builder calls
  // evaluate the inner record first, so the last of a chain has the lowest address: in a chain of
  // three texts the first is at 0x200 and its characters print as 0x208.
  u32 next_record = kRecords;
  // Guest words are big-endian, so this low byte of the background colour sits at background + 3,
  // where tests clear it to switch the bands off.
  u8 alpha = 0x80;
  Drawing() {
    for (const u32 fn :
         {eng::tul_80391A04, eng::DrawRectangle, eng::tul_80391AC8, eng::tul_80391E18, eng::tul_80391F28})
      l.stub(fn);
    l.w32(background, 0x11223300 | alpha);
    l.w32(default_color, 0xA1B2C3D4);
  }
  // A source whose build function answers the given first record.
  void source(u32 k, u32 first, u32 priority = 0x80) {
    l.stub(kSource + 0x100 * k, [first](rt::Cpu& c) { c.regs.gpr[3] = first; });
    // An odd k registers the address with both low bits set, for example 0x80740103, while the
    // stub sits at 0x80740100. The call reaches the stub just because the pass clears those bits.
    add((kSource + 0x100 * k) | (3 * (k & 1)), priority);
  }
  // Each record starts with the next record at +0, null at the end of the chain, and its kind at
  // +4: 0 is text, 1 a scale, 2 a bar.
  u32 text(const std::string& s, u32 next = 0) {
    const u32 r = next_record;
    next_record += 0x100;
    l.w32(r, next);
    l.w32(r + 4, 0);
    l.text(r + 8, s);
    return r;
  }
  // Marks are pairs of a position and a colour from +8 on, and a position of -1 ends them. The bar
  // helper is handed the address of the first mark.
  u32 bar(std::initializer_list<std::pair<f32, u32>> marks, u32 next = 0) {
    const u32 r = next_record;
    next_record += 0x100;
    l.w32(r, next);
    l.w32(r + 4, 2);
    u32 a = r + 8;
    for (const auto& [pos, colour] : marks) {
      l.wf(a, pos);
      l.w32(a + 4, colour);
      a += 8;
    }
    l.wf(a, -1.0f);
    return r;
  }
  // Segments are pairs of a unit count and a colour. A count of zero is the end mark, so a segment
  // given zero units also hides those behind it.
  u32 scale(std::initializer_list<std::pair<u32, u32>> segments, u32 kind = 1, u32 next = 0) {
    const u32 r = next_record;
    next_record += 0x100;
    l.w32(r, next);
    l.w32(r + 4, kind);
    u32 a = r + 8;
    for (const auto& [units, colour] : segments) {
      l.w32(a, units);
      l.w32(a + 4, colour);
      a += 8;
    }
    l.w32(a, 0);
    return r;
  }
  // One line per helper call: its name and arguments (floats as numbers).
  std::vector<std::string> draw() {
    l.mark();
    l.call(tul_8039254C);
    std::vector<std::string> out;
    // Calls to other stubs, such as the build functions, match no branch and leave no line.
    for (const testing::StubCall& c : l.fixture().calls()) {
      if (c.target == eng::tul_80391A04) out.push_back(fmt::format("setup {} {} {}", c.arg(3), c.farg(1), c.farg(2)));
      if (c.target == eng::DrawRectangle)
        out.push_back(
            fmt::format("band {:#x} {} {} {} {}", i32(c.arg(3) - kTop), c.farg(1), c.farg(2), c.farg(3), c.farg(4)));
      if (c.target == eng::tul_80391AC8)
        out.push_back(
            fmt::format("text {:#x} {:#x} {} {}", c.arg(3) - kRecords, i32(c.arg(4) - kTop), c.farg(1), c.farg(2)));
      if (c.target == eng::tul_80391E18)
        out.push_back(
            fmt::format("bar {:#x} {} {} {} {}", c.arg(3) - kRecords, c.farg(1), c.farg(2), c.farg(3), c.farg(4)));
      if (c.target == eng::tul_80391F28)
        out.push_back(fmt::format("scale {:#x} {} {} {} {} {}", i32(c.arg(3) - kTop), c.farg(1), c.farg(2), c.farg(3),
                                  c.farg(4), c.farg(5)));
    }
    return out;
  }
};

TEST(tul_8039254C, DrawsTheFirstTextLineInRow0AfterTheFirstBand) {
  Drawing d;
  d.source(0, d.text("ABC"));
  // The pass starts at column 60 of row 1, so the first visible text wraps to row 0. Text stands
  // at x = 10 * column and y = 10 * row, its band 5 lower: 5 for row 1, -5 for row 0.
  EXPECT_EQ(d.draw(), (std::vector<std::string>{"setup 6 10 10", "band -0xb4 -10 5 620 10", "band -0xb8 -10 -5 620 10",
                                                "setup 6 10 10", "text 0x8 -0xbc 0 0"}))
      << "the bands' colours at r1+28 and r1+24, the text colour at r1+20 of a 208-byte frame";
}

TEST(tul_8039254C, HandsTheHelpersCopiesOfTheColours) {
  Drawing d;
  d.source(0, d.text("A", d.bar({{0.5f, 0x01020304}}, d.scale({{2, 0x05060708}}))));
  std::vector<u32> band_colours, text_colours, scale_colours;
  // The colours are read during the call, because the pointers lead into the pass's own stack
  // frame.
  d.l.stub(eng::DrawRectangle, [&](rt::Cpu& c) { band_colours.push_back(rt::read32(c, c.regs.gpr[3])); });
  d.l.stub(eng::tul_80391AC8, [&](rt::Cpu& c) { text_colours.push_back(rt::read32(c, c.regs.gpr[4])); });
  d.l.stub(eng::tul_80391F28, [&](rt::Cpu& c) { scale_colours.push_back(rt::read32(c, c.regs.gpr[3])); });
  d.l.call(tul_8039254C);
  // Four bands: the first one, the text's row, and a half row each for the bar and the scale.
  EXPECT_EQ(band_colours, std::vector<u32>(4, 0x11223380));
  EXPECT_EQ(text_colours, std::vector<u32>{0xA1B2C3D4});
  EXPECT_EQ(scale_colours, std::vector<u32>{0x05060708});
  const Calls bands = d.l.calls_to(eng::DrawRectangle, 1);
  EXPECT_EQ(bands, (Calls{{kTop - 208 + 28}, {kTop - 208 + 24}, {kTop - 208 + 16}, {kTop - 208 + 12}}));
  EXPECT_EQ(d.l.calls_to(eng::tul_80391F28, 1), (Calls{{kTop - 208 + 8}}));
}

TEST(tul_8039254C, SharesARowUntilSixtyColumnsAreUsed) {
  Drawing d;
  const std::string fits(55, 'x');  // 5 + 55 = 60: stays
  // A text moves the column on by its visible length plus 2. "ABC" leaves column 5, hence x = 50;
  // the 55 characters end at 60 and leave column 62, so "Z" wraps.
  d.source(0, d.text("ABC", d.text(fits, d.text("Z"))));
  d.l.w8(background + 3, 0);
  EXPECT_EQ(d.draw(), (std::vector<std::string>{"setup 6 10 10", "text 0x208 -0xbc 0 0", "setup 6 10 10",
                                                "text 0x108 -0xbc 50 0", "setup 6 10 10", "text 0x8 -0xbc 0 -10"}))
      << "no bands without background alpha";
}

TEST(tul_8039254C, CountsOnlyVisibleCharacters) {
  Drawing d;
  d.l.w8(background + 3, 0);
  // 3 visible characters and 2 escapes; then 56 visible ones pass 60 (5 + 56) and wrap;
  // then one more fits (58 + 1).
  d.source(0, d.text("\\C00ff00ab\\nc", d.text(std::string(55, 'y') + "\\cABCDEFz", d.text("q"))));
  // \C and \c swallow the six characters after them, other escapes just their letter. The second
  // text leaves column 56 + 2 = 58, hence x = 580.
  EXPECT_EQ(d.draw(), (std::vector<std::string>{"setup 6 10 10", "text 0x208 -0xbc 0 0", "setup 6 10 10",
                                                "text 0x108 -0xbc 0 -10", "setup 6 10 10", "text 0x8 -0xbc 580 -10"}));
}

TEST(tul_8039254C, ALineOfEscapesOnlyNeverWrapsAndStillTakesTwoColumns) {
  Drawing d;
  d.l.w8(background + 3, 0);
  d.source(0, d.text("\\C123456\\x", d.text("", d.text("k"))));
  // At the starting column 60 + 0 does not exceed 60, so the first line stays at x = 600, y = 10.
  // It leaves column 62, which does exceed it; the empty line wraps and leaves column 2, so "k"
  // stands at x = 20.
  EXPECT_EQ(d.draw(), (std::vector<std::string>{"setup 6 10 10", "text 0x208 -0xbc 600 10", "setup 6 10 10",
                                                "text 0x108 -0xbc 0 0", "setup 6 10 10", "text 0x8 -0xbc 20 0"}))
      << "row 1.0 for text without visible characters at the very start; at column 62 even an empty line wraps";
}

TEST(tul_8039254C, DrawsBarsAndScalesInHalfRows) {
  Drawing d;
  d.source(0, d.text("A", d.bar({{0.25f, 1}, {0.75f, 2}}, d.scale({{1, 3}, {3, 4}, {3, 5}}, 1, d.text("B")))));
  // The 600 units of width are shared by 1 + 3 + 3 = 7 parts, giving ends near 85.71, 342.86 and
  // 600. Each end is rounded to f32 before the next builds on it, and the expected values must
  // round alike because they are compared as text.
  const f32 step = 600.0f / 7.0f;
  const f32 x1 = f32(f64(step) * 1 + 0.0);
  const f32 x2 = f32(f64(step) * 3 + f64(x1));
  const f32 x3 = f32(f64(step) * 3 + f64(x2));
  // The row goes 0, -0.5 for the bar, -1 for the scale, then -2 for "B". Half-row lines stand at
  // 10 * row + 2, so -3 and -8, and bands at 10 * row - 5, so -10 and -15.
  EXPECT_EQ(d.draw(), (std::vector<std::string>{"setup 6 10 10", "band -0xb4 -10 5 620 10", "band -0xb8 -10 -5 620 10",
                                                "setup 6 10 10", "text 0x308 -0xbc 0 0",
                                                // the bar: half a row down, its band 5 high, the line 2 below the row
                                                "band -0xc0 -10 -10 620 5", "setup 24 10 10", "bar 0x208 0 -3 600 -3",
                                                // the scale: another half row, one line per segment
                                                "band -0xc4 -10 -15 620 5", "setup 12 10 10",
                                                fmt::format("scale -0xc8 0 -8 {} -8 1", f64(x1)),
                                                fmt::format("scale -0xc8 {} -8 {} -8 3", f64(x1), f64(x2)),
                                                fmt::format("scale -0xc8 {} -8 {} -8 3", f64(x2), f64(x3)),
                                                // a bar or scale ends the row
                                                "band -0xb8 -10 -25 620 10", "setup 6 10 10", "text 0x8 -0xbc 0 -20"}));
  // The first band's, a text line's, a bar's and a scale's calls each from their own step.
  EXPECT_EQ(d.l.sites(tul_8039254C, eng::DrawRectangle), (std::vector<u32>{0, 1, 2, 3, 1}));
  // Step 1 appears twice because "A" and "B" are drawn by the same text code.
  EXPECT_EQ(d.l.sites(tul_8039254C, eng::tul_80391A04), (std::vector<u32>{0, 1, 2, 3, 1}));
}

TEST(tul_8039254C, TheFirstBarTakesTheHalfStepToRowHalf) {
  Drawing d;
  d.source(0, d.bar({{1.0f, 9}}));
  // Half a step from the starting row 1 gives 0.5: the band at 5 - 5 = 0 and the line at 5 + 2 =
  // 7.
  EXPECT_EQ(d.draw(), (std::vector<std::string>{"setup 6 10 10", "band -0xb4 -10 5 620 10", "band -0xc0 -10 0 620 5",
                                                "setup 24 10 10", "bar 0x8 0 7 600 7"}));
}

TEST(tul_8039254C, AScaleWithoutPositiveUnitsDrawsNothing) {
  // In the first case the leading zero ends the list, so the 5 is not counted. In the second the
  // sum 0x7FFFFFFF + 1 is 0x80000000, negative as a signed number.
  for (const auto& segments : {std::initializer_list<std::pair<u32, u32>>{{0, 1}, {5, 2}},
                               std::initializer_list<std::pair<u32, u32>>{{0x7FFFFFFF, 1}, {1, 2}}}) {
    SCOPED_TRACE(segments.begin()->first);
    Drawing d;
    d.l.w8(background + 3, 0);
    d.source(0, d.text("A", d.scale(segments, 1, d.text("Bc"))));
    EXPECT_EQ(d.draw(), (std::vector<std::string>{"setup 6 10 10", "text 0x208 -0xbc 0 0", "setup 6 10 10",
                                                  "text 0x8 -0xbc 30 0"}))
        << "the column and row are left: the next text shares the row";
  }
}

TEST(tul_8039254C, SkipsOtherKindsAndEmptySourcesAndDrawsTheFirstBandOnce) {
  Drawing d;
  d.source(0, 0);
  d.source(1, d.scale({{1, 1}}, 7, d.text("A")));
  d.source(2, d.text("B"));
  // The null source adds nothing, and the record of kind 7 is passed over while its next link is
  // still followed. The column carries on from one source to the next, so "B" stands at x = 30
  // beside "A".
  EXPECT_EQ(d.draw(), (std::vector<std::string>{"setup 6 10 10", "band -0xb4 -10 5 620 10", "band -0xb8 -10 -5 620 10",
                                                "setup 6 10 10", "text 0x8 -0xbc 0 0", "setup 6 10 10",
                                                "text 0x208 -0xbc 30 0"}));
  EXPECT_EQ(d.l.calls_to(kSource + 0x100, 1), (Calls{{d.l.r32(d.l.r32(d.l.r32(head)) + 4)}}))
      << "called at its address with the low bits cleared, r3 = its source";
}

}  // namespace
}  // namespace korv::game::sub89

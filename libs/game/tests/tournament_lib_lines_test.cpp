// The bracket's connector lines: the render callback's drawing state and the
// rectangle it hands on, and the drawers' base shapes, winner highlights and
// lowered-slot extensions, each rectangle with its colour word in the
// drawer's frame.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "tournament_lib_fixture.h"

namespace korv::game::tournament_lib_lines_test {
namespace {

namespace at = tournament_lib_testing::at;
using tournament_lib_testing::Lib;
using tournament_lib_testing::node_at;
using tournament_lib_testing::slot_at;

constexpr u32 kGObj = 0x80650000;
constexpr u32 kNode = 7;
// Indexed by the node's kind. The words differ in every byte, so a drawer using another kind's
// colour is noticed.
constexpr u32 kBase[4] = {0xA1A2A3A4, 0xB1B2B3B4, 0xC1C2C3C4, 0xD1D2D3D4};
// The second byte, 00, matters: it lies at node + 0x21, where highlight_off() writes 0x80, and
// while it is clear the winner's path is drawn.
constexpr u32 kHighlight = 0xE100E3E4;

// One DrawRectangle call: its colour word's frame offset and colour, and the
// rectangle.
struct Rect {
  // Tells which of the drawer's calls made the rectangle, even where two share shape and colour.
  u32 word;
  u32 colour;
  f64 x, y, w, h;
  bool operator==(const Rect&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Rect's namespace.
void PrintTo(const Rect& r, std::ostream* os) {
  *os << fmt::format("{{{}, {:08X}, {}, {}, {}, {}}}", r.word, r.colour, r.x, r.y, r.w, r.h);
}

struct Lines : Lib {
  std::vector<Rect> rects;
  Lines() {
    set_u32(at::base_colour0, kBase[0]);
    set_u32(at::base_colour1, kBase[1]);
    set_u32(at::base_colour2, kBase[2]);
    set_u32(at::base_colour3, kBase[3]);
    set_u32(kGObj + 0x2C, node_at(kNode));
    set_u32(node_at(kNode) + 0x20, kHighlight);
    // r3 holds only the colour's address, so the word is read during the call, while the drawer's
    // frame is still live.
    f.stub(at::DrawRectangle, [this](rt::Cpu& c) {
      const rt::Regs& r = c.regs;
      rects.push_back({r.gpr[3] - r.gpr[1], rt::read32(c, r.gpr[3]), r.fpr[1].ps0, r.fpr[2].ps0, r.fpr[3].ps0,
                       r.fpr[4].ps0});
    });
  }
  // Leaves the highlight colour and the slots' lost bytes alone, so node(), lost() and
  // highlight_off() may come in any order before draw().
  void node(u8 kind, u8 variant, u8 flip, i32 x, i32 y, i32 w, i32 h, f32 thickness = 1.0f) {
    const u32 n = node_at(kNode);
    set_u8(n + 2, flip);
    set_u8(n + 3, kind);
    set_u8(n + 4, variant);
    set_u32(n + 0x0C, u32(x));
    set_u32(n + 0x10, u32(y));
    set_u32(n + 0x14, u32(w));
    set_u32(n + 0x18, u32(h));
    set_f32(n + 0x1C, thickness);
  }
  void lost(std::initializer_list<u8> bytes) {
    u32 j = 0;
    for (u8 b : bytes) set_u8(slot_at(kNode, j++) + 0x20, b);
  }
  void highlight_off() { set_u8(node_at(kNode) + 0x21, 0x80); }
  // Enters through the render callback, so the choice of drawer by kind is exercised too. run()
  // does not clear rects, hence the clear here.
  std::vector<Rect> draw() {
    rects.clear();
    run(at::fn_8018E46C, {kGObj, 2});
    return rects;
  }
};

TEST(TournamentLibLines, CallbackSetsTheDrawingStateAndSkipsUnknownKinds) {
  Lines s;
  // Kind 4 is one past the kinds that have a drawer, which leaves only the two setup calls.
  s.node(4, 0, 0, 10, 20, 30, 40);
  EXPECT_TRUE(s.draw().empty());
  EXPECT_EQ(s.targets(), (std::vector<u32>{at::TUL_FogSet, at::tul_80391A04}));
  EXPECT_EQ(s.calls_to(at::TUL_FogSet)[0].arg(3), 0u);
  const auto state = s.calls_to(at::tul_80391A04)[0];
  EXPECT_EQ(state.arg(3), 1u);
  EXPECT_EQ(state.farg(1), 1.0);
  EXPECT_EQ(state.farg(2), 1.0);
  // The kind byte is written back as it was; nothing else.
  EXPECT_EQ(s.stores_off_stack(), std::vector<std::string>{tournament_lib_testing::store(node_at(kNode) + 3, "04")});
}

TEST(TournamentLibLines, HalfTheThicknessShiftsTheLinesAndYIsNegated) {
  // Half of 4.5 is 2.25, truncated to 2, so x = 100 - 2 = 98. The negative case tells truncation
  // from flooring: -1.5 becomes -1 and gives 101, not 102.
  const struct {
    f32 thickness;
    f64 x;
  } cases[] = {{4.5f, 98.0}, {1.0f, 100.0}, {7.0f, 97.0}, {-3.0f, 101.0}};  // truncated toward zero
  for (const auto& c : cases) {
    SCOPED_TRACE(c.thickness);
    Lines s;
    s.node(2, 0, 1, 100, 200, 60, 80, c.thickness);
    // Four base rectangles remain: the left, right and middle lines, and the bar, whose extra
    // thickness in width carries it across the right line.
    s.highlight_off();
    const auto r = s.draw();
    ASSERT_EQ(r.size(), 4u);
    const f64 t = c.thickness;
    EXPECT_EQ(r[0], (Rect{68, kBase[2], c.x, -200.0, t, -80.0}));
    EXPECT_EQ(r[1], (Rect{64, kBase[2], c.x + 60, -200.0, t, -80.0}));
    EXPECT_EQ(r[2], (Rect{60, kBase[2], c.x + 30, -200.0, t, -80.0}));
    // Flipped: the bar lies at y + height.
    EXPECT_EQ(r[3], (Rect{56, kBase[2], c.x, -280.0, f64(f32(60.0f + c.thickness)), -t}));
  }
}

TEST(TournamentLibLines, FourCornersBarsAndHighlights) {
  Lines s;
  // A height of 100 exposes rounding that a multiple of three would hide: a third is -33, while
  // the lower bar lies at -100 + 33 = -67.
  s.node(0, 3, 0, 100, 200, 60, 100, 2.0f);  // h = -100 in drawing coordinates
  s.lost({0});
  const auto r = s.draw();
  ASSERT_EQ(r.size(), 10u);
  const f64 x = 99.0, y = -200.0;
  EXPECT_EQ(r[0], (Rect{104, kBase[0], x + 30, y - 33, 2.0, -35.0}));
  EXPECT_EQ(r[1], (Rect{100, kBase[0], x, y, 2.0, -33.0}));
  EXPECT_EQ(r[3], (Rect{92, kBase[0], x, y - 67, 2.0, -33.0}));
  EXPECT_EQ(r[5], (Rect{84, kBase[0], x, y - 33, 62.0, -2.0}));
  EXPECT_EQ(r[6], (Rect{80, kBase[0], x, y - 67, 62.0, -2.0}));
  // Branch 0 won: its bar at y + (2·h)/3, one unit off the base bar.
  EXPECT_EQ(r[7], (Rect{76, kHighlight, x, y - 66, 2.0, -33.0}));
  EXPECT_EQ(r[8], (Rect{72, kHighlight, x, y - 66, 30.0, -2.0}));
  // The path starts at half height, -100 / 2 = -50, and runs 17 further to meet the base bar at
  // -67.
  EXPECT_EQ(r[9], (Rect{68, kHighlight, x + 30, y - 50, 2.0, -17.0}));
}

// Any non-zero byte counts as lost: 1, 2 and 0x80 all pass the search to the next slot. If every
// slot lost, the last branch is taken, so four 0x80 bytes in kind 3 give the same words as slot 3
// surviving alone. Kind 0 with variant 4 draws no highlight, even with slot 0 at zero.
TEST(TournamentLibLines, WinnerBranchIsTheFirstSlotThatDidNotLose) {
  const struct {
    u8 kind, variant;
    std::vector<u8> lost;
    std::vector<u32> highlight_words;
  } cases[] = {
      {1, 0, {0}, {96, 92}},
      {1, 0, {1}, {88, 84}},
      {2, 0, {1, 0}, {44}},
      {2, 0, {1, 2, 0}, {40, 36}},
      {3, 0, {1, 1, 0}, {48, 44}},
      {3, 0, {1, 1, 1, 0}, {40, 36}},
      {3, 0, {0x80, 0x80, 0x80, 0x80}, {40, 36}},
      {0, 0, {1, 1, 1, 1}, {156}},
      {0, 1, {0}, {148}},
      {0, 1, {1}, {144}},
      {0, 2, {0}, {124, 120}},
      {0, 2, {2, 0}, {116, 112}},
      {0, 2, {2, 2}, {108}},
      {0, 3, {1, 0}, {64, 60, 56}},
      {0, 3, {1, 1, 1}, {40, 36, 32}},
      {0, 4, {0}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("kind {} variant {} lost {}", c.kind, c.variant, fmt::join(c.lost, " ")));
    Lines s;
    s.node(c.kind, c.variant, 0, 100, 200, 90, 60);
    u32 j = 0;
    for (u8 b : c.lost) s.set_u8(slot_at(kNode, j++) + 0x20, b);
    std::vector<u32> words;
    for (const Rect& r : s.draw())
      if (r.colour == kHighlight) words.push_back(r.word);
    EXPECT_EQ(words, c.highlight_words);
  }
}

TEST(TournamentLibLines, HighlightOffDrawsOnlyTheBase) {
  for (u8 kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    Lines s;
    s.node(kind, 0, 0, 100, 200, 90, 60);
    s.highlight_off();
    const auto r = s.draw();
    // An empty result would let the loop below pass without checking anything.
    ASSERT_FALSE(r.empty());
    for (const Rect& x : r) EXPECT_EQ(x.colour, kBase[kind]);
    // One colour word per rectangle and the base word, all in the frame.
    const u32 base_word[4] = {164, 112, 72, 88};
    // The frame is gone by now, but its memory still holds the word, found through the stack
    // pointer recorded at the first rectangle.
    EXPECT_EQ(s.u32_at(s.calls_to(at::DrawRectangle)[0].sp + base_word[kind]), kBase[kind]);
  }
}

// Unflipped, an extension starts at the node's far edge, -(200 + 60) = -260, at x = 100 for slot 0
// or 100 + 90 = 190 for slot 1. Its length follows the size index: 70 at 1, 60 at 3, 40 at 5, 30
// at 7. The flipped one starts at -170 and ends on the node's y, -200. With both slots shifted at
// index 3, only slot 0 gets one.
TEST(TournamentLibLines, KindOneExtensionsOfLoweredSlots) {
  const struct {
    u32 size_index;
    u8 shifted0, shifted1, flip, lost0;
    std::vector<Rect> extension;
  } cases[] = {
      {1, 0, 1, 0, 1, {{80, kBase[1], 190.0, -260.0, 1.0, -70.0}, {76, kHighlight, 190.0, -260.0, 1.0, -70.0}}},
      {1, 0, 1, 0, 0, {{80, kBase[1], 190.0, -260.0, 1.0, -70.0}}},
      {3, 1, 1, 0, 0, {{72, kBase[1], 100.0, -260.0, 1.0, -60.0}, {68, kHighlight, 100.0, -260.0, 1.0, -60.0}}},
      {3, 0, 1, 0, 0, {{64, kBase[1], 190.0, -260.0, 1.0, -60.0}}},
      {5, 1, 0, 0, 0, {}},
      {5, 0, 1, 0, 1, {{56, kBase[1], 190.0, -260.0, 1.0, -40.0}, {52, kHighlight, 190.0, -260.0, 1.0, -40.0}}},
      {7, 0, 1, 1, 0, {{40, kBase[1], 190.0, -170.0, 1.0, -30.0}}},
      {7, 0, 1, 0, 0, {{48, kBase[1], 190.0, -260.0, 1.0, -30.0}}},
      {2, 1, 1, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("size {} shifted {} {} flip {}", c.size_index, c.shifted0, c.shifted1, c.flip));
    Lines s;
    s.node(1, 0, c.flip, 100, 200, 90, 60);
    s.set_u32(at::tour + 0x0C, c.size_index);
    s.set_u8(slot_at(kNode, 0) + 6, c.shifted0);
    s.set_u8(slot_at(kNode, 1) + 6, c.shifted1);
    // Non-zero makes slot 1 the winner, and its extension is then drawn a second time in the
    // highlight colour.
    s.set_u8(slot_at(kNode, 0) + 0x20, c.lost0);
    const auto r = s.draw();
    // The first five are kind 1's three base lines and two highlights. The size is asserted first
    // because begin() + 5 needs that many elements.
    ASSERT_GE(r.size(), 5u);
    EXPECT_EQ(std::vector<Rect>(r.begin() + 5, r.end()), c.extension);
  }
}

}  // namespace
}  // namespace korv::game::tournament_lib_lines_test

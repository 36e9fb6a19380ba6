// The bracket's line drawers and the joint placement setters checked from
// their contracts: every rectangle of a four-corner shape, a four-branch
// shape and a two-branch shape with its extension, with the colour word each
// one is handed; the render callback's arguments for odd thicknesses and
// kinds; the setters' keep value, rounding, assertion lines and marking.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tournament_lib_fixture.h"

namespace korv::game::tou_lib_check_lines_test {
namespace {

namespace at = tournament_lib_testing::at;
using tournament_lib_testing::kScratch;
using tournament_lib_testing::Lib;
using tournament_lib_testing::node_at;
using tournament_lib_testing::slot_at;
using tournament_lib_testing::store;

// Runs the four line drawers, the render callback that picks one of them, and two joint setters,
// each against results worked out by hand. For the drawers, Lines replaces the rectangle call with
// a recorder that turns every call into one line of text, so a test compares the whole ordered
// list at once. The callback test stubs the drawers themselves and looks only at the arguments
// they receive. The setter tests use stubs for the assertion and the marking call, because what a
// setter does next depends on how those two behave.
constexpr u32 kNode = 11;
// The highlight's second byte is zero on purpose. Guest words are big-endian, so that byte is node
// + 0x21, the one the tests write as `off`: 0 leaves the colour as it is, while 1 makes it
// 0xC5013F80, which the recorder would print as "?+".
constexpr u32 kBase = 0x1A2B3C4D, kHighlight = 0xC5003F80;

// One expected rectangle. Each has its own colour word in the drawer's frame, so the offset tells
// apart two calls that would draw the same shape.
struct Rect {
  u32 word;  // the colour word's offset from the drawer's r1
  f32 x, y, w, h;
  bool highlight;
  bool operator==(const Rect&) const = default;
};

// Must print exactly as the recorder in Lines does, since the tests compare strings: {104, 35,
// 217, 4.5f, -35, false} becomes "B+104 (35, 217, 4.5, -35)".
std::string text(const Rect& r) {
  return fmt::format("{}{} ({}, {}, {}, {})", r.highlight ? "H+" : "B+", r.word, r.x, r.y, r.w, r.h);
}

struct Lines : Lib {
  std::vector<std::string> drawn;
  u32 frame = 0;
  // r1 inside the drawer is the stack top less its frame size. If the size passed here differs
  // from the drawer's real frame, every recorded offset shifts by the difference.
  explicit Lines(u32 frame_size) : frame(testing::kStackTop - frame_size) {
    f.stub(at::DrawRectangle, [this](rt::Cpu& c) {
      // r3 points at the colour word, which is read during the call because the drawer's frame is
      // only live until it returns.
      const u32 w = c.regs.gpr[3], colour = rt::read32(c, w);
      const char* kind = colour == kBase ? "B+" : colour == kHighlight ? "H+" : "?+";
      drawn.push_back(fmt::format("{}{} ({}, {}, {}, {})", kind, w - frame, f32(c.regs.fpr[1].ps0),
                                  f32(c.regs.fpr[2].ps0), f32(c.regs.fpr[3].ps0), f32(c.regs.fpr[4].ps0)));
    });
    // All four base colours get the same value, so the tests do not depend on which of them a
    // drawer picks.
    for (const u32 base : {at::base_colour0, at::base_colour1, at::base_colour2, at::base_colour3})
      set_u32(base, kBase);
    set_u32(node_at(kNode) + 0x20, kHighlight);
  }
  // Writes one byte per listed slot, from slot 0 up. Zero marks the slot whose branch is
  // highlighted; slots beyond the list keep what the fixture gave them.
  void lost(std::vector<u8> bytes) {
    for (u32 j = 0; j < bytes.size(); ++j) set_u8(slot_at(kNode, j) + 0x20, bytes[j]);
  }
};

std::vector<std::string> texts(const std::vector<Rect>& rows) {
  std::vector<std::string> out;
  for (const Rect& r : rows) out.push_back(text(r));
  return out;
}

TEST(TouLibCheckLines, FourCornersWithEachWinnerBranch) {
  // x -13, y 250, w 97, h -100: h/3 = -33, h - h/3 = -67, (2h)/3 = -66, h/2 = -50, h/6 = -16.
  const std::vector<Rect> base = {
      {104, 35, 217, 4.5f, -35, false}, {100, -13, 250, 4.5f, -33, false}, {96, 84, 250, 4.5f, -33, false},
      {92, -13, 183, 4.5f, -33, false}, {88, 84, 183, 4.5f, -33, false},  {84, -13, 217, 101.5f, -4.5f, false},
      {80, -13, 183, 101.5f, -4.5f, false},
  };
  // Here 184 is 250 - 66 and 200 is 250 - 50, while the base bars use 183, which is 250 - 67. The
  // one-unit gap comes from truncation: (2h)/3 is -66 but h - h/3 is -67. The short stems are h/3
  // - h/6 = -33 + 16 = -17.
  const std::vector<Rect> branches[4] = {
      {{76, -13, 184, 4.5f, -33, true}, {72, -13, 184, 48, -4.5f, true}, {68, 35, 200, 4.5f, -17, true}},
      {{64, 84, 184, 4.5f, -33, true}, {60, 35, 184, 48, -4.5f, true}, {56, 35, 200, 4.5f, -17, true}},
      {{52, -13, 250, 4.5f, -33, true}, {48, -13, 217, 48, -4.5f, true}, {44, 35, 217, 4.5f, -17, true}},
      {{40, 84, 250, 4.5f, -33, true}, {36, 35, 217, 48, -4.5f, true}, {32, 35, 217, 4.5f, -17, true}},
  };
  // The first zero byte picks the branch, so {1, 1, 0, 0} gives 2. With no zero at all, as in the
  // 0x80 row, the last branch is taken. k is -1 where `off` is set and no highlight is expected,
  // even though all four bytes are zero.
  const struct {
    std::vector<u8> lost;
    u8 off;
    int k;
  } cases[] = {{{0, 1, 1, 1}, 0, 0}, {{1, 0, 1, 1}, 0, 1}, {{1, 1, 0, 0}, 0, 2},
               {{1, 1, 1, 0}, 0, 3}, {{0x80, 0x80, 0x80, 0x80}, 0, 3}, {{0, 0, 0, 0}, 0x01, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    Lines l(408);
    l.set_u8(node_at(kNode) + 0x04, 3);
    l.set_f32(node_at(kNode) + 0x1C, 4.5f);
    l.lost(c.lost);
    l.set_u8(node_at(kNode) + 0x21, c.off);
    // Coordinates are passed as integers, with negative ones as their two's complement words. None
    // of the expected rectangles uses the last argument, 0x77.
    l.run(at::fn_8018C8D4, {node_at(kNode), u32(-13), 250, 97, u32(-100), 0x77});
    std::vector<Rect> rows = base;
    if (c.k >= 0) rows.insert(rows.end(), branches[c.k].begin(), branches[c.k].end());
    EXPECT_EQ(l.drawn, texts(rows));
    // The colour words all lie in the frame.
    EXPECT_TRUE(l.stores_off_stack().empty());
    // No rectangle is handed this word, so the recorder cannot see it; it is read from the bytes
    // the returned drawer left on the stack.
    EXPECT_EQ(l.u32_at(l.frame + 164), kBase);
  }
}

TEST(TouLibCheckLines, FourBranchesBarsRunToTheMiddle) {
  // x -13, y 250, w 97, h -100, y2 170: w/3 = 32, w - w/3 = 65, w/2 = 48.
  const std::vector<Rect> base = {
      {84, -13, 250, 1.75f, -100, false}, {80, 84, 250, 1.75f, -100, false}, {76, 19, 250, 1.75f, -100, false},
      {72, 52, 250, 1.75f, -100, false},  {68, -13, 170, 98.75f, -1.75f, false},
  };
  // The outer bars are 48 + 1.75 wide. Both inner ones are 48 - 32 = 16 plus 1.75, one starting at
  // x 19 and the other at the middle, -13 + 48 = 35.
  const std::vector<Rect> branches[4] = {
      {{64, -13, 250, 1.75f, -100, true}, {60, -13, 170, 49.75f, -1.75f, true}},
      {{56, 19, 250, 1.75f, -100, true}, {52, 19, 170, 17.75f, -1.75f, true}},
      {{48, 52, 250, 1.75f, -100, true}, {44, 35, 170, 17.75f, -1.75f, true}},
      {{40, 84, 250, 1.75f, -100, true}, {36, 35, 170, 49.75f, -1.75f, true}},
  };
  // The last row holds no zero byte, yet branch 3 is expected: the fourth slot wins when the first
  // three have lost.
  const std::vector<u8> lost[4] = {{0, 9, 9, 9}, {9, 0, 9, 9}, {9, 9, 0, 9}, {9, 9, 9, 9}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    Lines l(280);
    l.set_f32(node_at(kNode) + 0x1C, 1.75f);
    l.lost(lost[k]);
    l.run(at::fn_8018DF68, {node_at(kNode), u32(-13), 250, 97, u32(-100), 170});
    std::vector<Rect> rows = base;
    rows.insert(rows.end(), branches[k].begin(), branches[k].end());
    EXPECT_EQ(l.drawn, texts(rows));
    EXPECT_EQ(l.u32_at(l.frame + 88), kBase);
  }
}

TEST(TouLibCheckLines, TwoBranchesAndTheLoweredSlotsExtension) {
  // The extension's length goes with the size index: 30 for 7, 40 for 5, 60 for 3, 70 for 1, and
  // nothing for 4 even with both slots shifted. Flipped, it starts at -20 + 30 = 10 and runs back
  // to the top of the branch; otherwise it goes on down from -100. A highlight is laid over it
  // only when the extended slot is the one that won.
  const struct {
    const char* what;
    u32 size_index;
    u8 flip, shifted0, shifted1, lost0, off;
    std::vector<std::string> extension;
  } cases[] = {
      {"48, flipped", 7, 1, 0, 1, 1, 0, {"B+40 (70, 10, 4.5, -30)", "H+36 (70, 10, 4.5, -30)"}},
      {"48", 7, 0, 0, 1, 1, 0, {"B+48 (70, -100, 4.5, -30)", "H+44 (70, -100, 4.5, -30)"}},
      {"48, slot 0 won", 7, 0, 0, 1, 0, 0, {"B+48 (70, -100, 4.5, -30)"}},
      {"12, both lowered", 3, 0, 1, 1, 0, 0, {"B+72 (10, -100, 4.5, -60)", "H+68 (10, -100, 4.5, -60)"}},
      {"12, slot 1 lowered", 3, 0, 0, 1, 1, 0, {"B+64 (70, -100, 4.5, -60)", "H+60 (70, -100, 4.5, -60)"}},
      {"6, highlight off", 1, 0, 0, 1, 1, 1, {"B+80 (70, -100, 4.5, -70)"}},
      {"24", 5, 0, 0, 1, 1, 0, {"B+56 (70, -100, 4.5, -40)", "H+52 (70, -100, 4.5, -40)"}},
      {"24, slot 0 lowered only", 5, 0, 1, 0, 1, 0, {}},
      {"16", 4, 0, 1, 1, 1, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Lines l(264);
    l.set_f32(node_at(kNode) + 0x1C, 4.5f);
    l.set_u32(at::tour + 0x0C, c.size_index);
    l.set_u8(node_at(kNode) + 0x02, c.flip);
    l.set_u8(slot_at(kNode, 0) + 0x06, c.shifted0);
    l.set_u8(slot_at(kNode, 1) + 0x06, c.shifted1);
    // Slot 1's byte is non-zero in every case, so the choice of branch rests on slot 0's byte
    // alone.
    l.lost({c.lost0, 0x55});
    l.set_u8(node_at(kNode) + 0x21, c.off);
    l.run(at::fn_8018D50C, {node_at(kNode), 10, u32(-20), 60, u32(-80), u32(-100)});
    std::vector<std::string> expected = {"B+108 (10, -20, 4.5, -80)", "B+104 (70, -20, 4.5, -80)",
                                         "B+100 (10, -100, 64.5, -4.5)"};
    if (!c.off) {
      // Each half bar is 60 / 2 + 4.5 = 34.5 wide, starting at x 10 for slot 0 and at 10 + 30 = 40
      // for slot 1.
      const std::vector<std::string> h =
          c.lost0 ? std::vector<std::string>{"H+88 (70, -20, 4.5, -80)", "H+84 (40, -100, 34.5, -4.5)"}
                  : std::vector<std::string>{"H+96 (10, -20, 4.5, -80)", "H+92 (10, -100, 34.5, -4.5)"};
      expected.insert(expected.end(), h.begin(), h.end());
    }
    expected.insert(expected.end(), c.extension.begin(), c.extension.end());
    EXPECT_EQ(l.drawn, expected);
  }
}

TEST(TouLibCheckLines, ThreeBranchesMiddleHasNoBar) {
  // The middle upright stands at -7 + 51 / 2 = 18, which is also where the right half bar starts;
  // each half bar is 25 + 2 = 27 wide. A byte of 0xFF counts as lost just as 1 does.
  const struct {
    std::vector<u8> lost;
    std::vector<std::string> highlight;
  } cases[] = {
      {{0, 1, 1}, {"H+52 (-7, 3, 2, -31)", "H+48 (-7, -40, 27, -2)"}},
      {{1, 0, 1}, {"H+44 (18, 3, 2, -31)"}},
      {{1, 1, 0}, {"H+40 (44, 3, 2, -31)", "H+36 (18, -40, 27, -2)"}},
      {{0xFF, 0xFF, 0}, {"H+40 (44, 3, 2, -31)", "H+36 (18, -40, 27, -2)"}},
  };
  for (const auto& c : cases) {
    Lines l(232);
    l.set_f32(node_at(kNode) + 0x1C, 2.0f);
    l.lost(c.lost);
    l.run(at::fn_8018DC18, {node_at(kNode), u32(-7), 3, 51, u32(-31), u32(-40)});
    std::vector<std::string> expected = {"B+68 (-7, 3, 2, -31)", "B+64 (44, 3, 2, -31)", "B+60 (18, 3, 2, -31)",
                                         "B+56 (-7, -40, 53, -2)"};
    expected.insert(expected.end(), c.highlight.begin(), c.highlight.end());
    EXPECT_EQ(l.drawn, expected);
  }
}

// The callback hands the drawer the rectangle with y negated and x moved by
// half the thickness, truncated as the guest converts.
TEST(TouLibCheckLines, CallbackArgumentsForOddThicknessesAndKinds) {
  // x4 is 1000 less the converted half: 4.5 gives 2, 1.0 gives 0 and -3.0 gives -1, hence 1001.
  // The PowerPC conversion turns NaN into 0x80000000 and clamps too large a value to 0x7FFFFFFF,
  // and the unsigned subtraction then wraps. A drawer of 0 marks a kind for which none is called.
  const struct {
    const char* what;
    u8 kind, flip;
    f32 thickness;
    u32 drawer, x4;
  } cases[] = {
      {"4.5", 0, 0, 4.5f, at::fn_8018C8D4, 1000 - 2},
      {"1.0, flipped", 1, 1, 1.0f, at::fn_8018D50C, 1000},
      {"-3.0", 2, 0, -3.0f, at::fn_8018DC18, 1001},
      {"NaN", 3, 0, std::numeric_limits<f32>::quiet_NaN(), at::fn_8018DF68, 1000 - 0x80000000u},
      {"huge", 3, 1, 1e30f, at::fn_8018DF68, 1000 - 0x7FFFFFFFu},
      {"kind 4", 4, 0, 4.5f, 0, 0},
      {"kind 0x83", 0x83, 0, 4.5f, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Lib s;
    for (const u32 d : {at::fn_8018C8D4, at::fn_8018D50C, at::fn_8018DC18, at::fn_8018DF68}) s.f.stub(d);
    const u32 n = node_at(kNode);
    s.set_u32(kScratch + 0x2C, n);
    s.set_u8(n + 0x02, c.flip);
    s.set_u8(n + 0x03, c.kind);
    s.set_u32(n + 0x0C, 1000);
    s.set_u32(n + 0x10, u32(-300));
    s.set_u32(n + 0x14, 0x123);
    s.set_u32(n + 0x18, 70);
    s.set_f32(n + 0x1C, c.thickness);
    s.run(at::fn_8018E46C, {kScratch, 2});
    // The one store outside the stack writes the kind byte back with the value it already had.
    EXPECT_EQ(s.stores_off_stack(), (std::vector<std::string>{store(n + 3, fmt::format("{:02X}", c.kind))}));
    ASSERT_EQ(s.calls_to(at::TUL_FogSet).size(), 1u);
    EXPECT_EQ(s.calls_to(at::TUL_FogSet)[0].arg(3), 0u);
    const auto state = s.calls_to(at::tul_80391A04);
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0].arg(3), 1u);
    EXPECT_EQ(state[0].farg(1), 1.0);
    EXPECT_EQ(state[0].farg(2), 1.0);
    const std::vector<u32> t = s.targets();
    ASSERT_EQ(t.size(), c.drawer ? 3u : 2u);
    // Without a drawer there is no recorded call, and indexing the empty list below would be
    // undefined.
    if (!c.drawer) continue;
    EXPECT_EQ(t[2], c.drawer);
    const auto d = s.calls_to(c.drawer)[0];
    EXPECT_EQ(d.arg(3), n);
    EXPECT_EQ(d.arg(4), c.x4);
    EXPECT_EQ(d.arg(5), 300u);
    EXPECT_EQ(d.arg(6), 0x123u);
    EXPECT_EQ(d.arg(7), u32(-70));
    // The last argument is the bar's y: the negated y itself, 300, or when flipped the far end of
    // the branches, 300 - 70 = 230.
    EXPECT_EQ(d.arg(8), c.flip ? u32(300 - 70) : 300u);
  }
}

struct JointStop {};

// The six floats from joint + 0x2C start as -9, -10 and so on to -14, all different, so a field
// left alone can be told from one that was written or swapped.
struct Setter : Lib {
  static constexpr u32 kJoint = kScratch + 0x800;
  Setter(u32 flags) {
    // Throwing ends the guest run at the assertion; if the stub returned, the setter would carry
    // on with the null joint.
    f.stub(at::__assert, [](rt::Cpu&) { throw JointStop{}; });
    // Sets 0x40 in the joint's flags as its mark, so the setter's check for the next component
    // sees the change.
    f.stub(at::TUL_JObjSetMtxDirtySub, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40);
    });
    set_u32(kJoint + 0x14, flags);
    for (u32 k = 0; k < 6; ++k) set_f32(kJoint + 0x2C + 4 * k, -9.0f - f32(k));
  }
};

// 666.9999999 would round to 667 as a single, yet it is kept, so the test for 666 must work on the
// truncated double before any rounding. NaN and 1e12 convert to the integer limits and are stored
// like ordinary values.
TEST(TouLibCheckSetters, KeepValueIsTheTruncationTo666) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const struct {
    f64 v;
    bool kept;
  } values[] = {{666.0, true},  {666.9999999, true}, {667.0, false}, {665.99, false}, {-666.0, false},
                {nan, false},   {1e12, false},       {-0.0, false},  {666.5, true}};
  for (const u32 fn : {at::fn_8018FDC4, at::fn_8018FF9C}) {
    const u32 field = fn == at::fn_8018FDC4 ? 0x38 : 0x2C;
    for (const auto& v : values) {
      SCOPED_TRACE(fmt::format("{:08X} {}", fn, v.v));
      Setter s(0);
      s.run(fn, {Setter::kJoint}, {5.0, v.v, 0.1});
      EXPECT_EQ(s.f32_at(Setter::kJoint + field), 5.0f);
      const f32 y = s.f32_at(Setter::kJoint + field + 4);
      if (v.kept) {
        // The field must still hold its start value: at 0x38 + 4 the index is 4, which gives -13,
        // and at 0x2C + 4 it is 1, which gives -10.
        EXPECT_EQ(y, -9.0f - f32((field + 4 - 0x2C) / 4));
      } else if (std::isnan(v.v)) {
        EXPECT_TRUE(std::isnan(y));
      } else {
        // Compares bits because -0.0 == 0.0 holds for floats and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<u32>(y), std::bit_cast<u32>(f32(v.v)));
      }
      EXPECT_EQ(s.f32_at(Setter::kJoint + field + 8), f32(0.1));
      // The other three fields are left.
      const u32 other = fn == at::fn_8018FDC4 ? 0x2C : 0x38;
      for (u32 k = 0; k < 3; ++k)
        EXPECT_EQ(s.f32_at(Setter::kJoint + other + 4 * k), -9.0f - f32((other - 0x2C) / 4 + k));
    }
  }
}

// Each row's line belongs to the first component that is not a keep value. For 666.0, 2.0, 3.0 x
// is skipped, so y's assertion stops the run and z is never reached.
TEST(TouLibCheckSetters, NullJointStopsWithTheComponentsLine) {
  const struct {
    u32 fn;
    f64 x, y, z;
    u32 line;
  } cases[] = {
      {at::fn_8018FDC4, 1.0, 2.0, 3.0, 932},   {at::fn_8018FDC4, 666.0, 2.0, 3.0, 947},
      {at::fn_8018FDC4, 666.0, 666.2, 3.0, 962}, {at::fn_8018FF9C, 1.0, 666.0, 666.0, 776},
      {at::fn_8018FF9C, 666.0, -1.0, 666.0, 791}, {at::fn_8018FF9C, 666.0, 666.0, 0.0, 806},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Setter s(0);
    EXPECT_THROW(s.run(c.fn, {0}, {c.x, c.y, c.z}), JointStop);
    const auto stop = s.calls_to(at::__assert);
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0].arg(3), at::joint_file);
    EXPECT_EQ(stop[0].arg(4), c.line);
    EXPECT_EQ(stop[0].arg(5), at::joint_condition);
  }
  // When all three components are keep values the joint is not touched, so a null one raises no
  // assertion and nothing is stored.
  for (const u32 fn : {at::fn_8018FDC4, at::fn_8018FF9C}) {
    Setter s(0);
    s.run(fn, {0}, {666.0, 666.1, 666.99});
    EXPECT_TRUE(s.f.calls().empty());
    EXPECT_TRUE(s.stores_off_stack().empty());
  }
}

TEST(TouLibCheckSetters, MarkingFollowsTheFlagsAfterEachComponent) {
  // With flags 0 the first component marks the joint, and the 0x40 this sets keeps the other two
  // from marking again. 0x00800000 makes every component mark even when 0x40 is set, and
  // 0x02000000 stops marking altogether, also when both are present.
  const struct {
    u32 flags;
    u32 marks;
  } cases[] = {{0, 1}, {0x00800000, 3}, {0x00800040, 3}, {0x40, 0}, {0x02000000, 0}, {0x02800000, 0}};
  for (const u32 fn : {at::fn_8018FDC4, at::fn_8018FF9C}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X} {:08X}", fn, c.flags));
      Setter s(c.flags);
      s.run(fn, {Setter::kJoint}, {1.0, 2.0, 3.0});
      const auto marks = s.calls_to(at::TUL_JObjSetMtxDirtySub);
      ASSERT_EQ(marks.size(), c.marks);
      for (u32 k = 0; k < marks.size(); ++k) {
        EXPECT_EQ(marks[k].arg(3), Setter::kJoint);
        // Mark k has to return to the k-th call site in the setter, which ties it to its place in
        // the sequence and not just to the total.
        EXPECT_EQ(marks[k].lr, s.site(fn, at::TUL_JObjSetMtxDirtySub, k));
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::tou_lib_check_lines_test

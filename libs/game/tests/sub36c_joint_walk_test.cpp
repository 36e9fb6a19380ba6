// The model joint walk, the animation-state search and the descriptor
// search on the port fixture: the stage joint order with its skipped
// subtrees and its climb past the model's top joint, joint numbers, the
// first animation state in pre-order, and descriptor numbers by counter.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sub36c_fixture.h"

namespace korv::game::sub36c_tests {
namespace {

constexpr u32 Ground_801C4100 = 0x801C4100, Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C3E18 = 0x801C3E18, Ground_801C3F20 = 0x801C3F20, Ground_801C126C = 0x801C126C;

// A joint tree: the model root R with children A and B; A with A1 and A2;
// A1 with A1a. R may have a next sibling S (with child S1).
constexpr u32 R = 0x80600000, A = 0x80600100, B = 0x80600200, A1 = 0x80600300, A2 = 0x80600400;
constexpr u32 A1a = 0x80600500, S = 0x80600600, S1 = 0x80600700, kGObj = 0x80610000;

struct Tree : Stage {
  explicit Tree(bool sibling = false) {
    joint(R, 0, 0, A);
    joint(A, B, R, A1);
    joint(B, 0, R, 0);
    joint(A1, A2, A, A1a);
    joint(A2, 0, A, 0);
    joint(A1a, 0, A1, 0);
    if (sibling) {
      f.set_u32(R + 0x08, S);
      joint(S, 0, 0, S1);
      joint(S1, 0, S, 0);
    }
    f.set_u32(kGObj + 0x28, R);
  }
  void joint(u32 j, u32 next, u32 parent, u32 child) {
    f.set_u32(j + 0x08, next);
    f.set_u32(j + 0x0C, parent);
    f.set_u32(j + 0x10, child);
    f.set_u32(j + 0x14, 0xFFFFEFFF);  // every flag but the one that stops the descent
    f.set_u32(j + 0x7C, 0);
  }
  void skip_below(u32 j) { f.set_u32(j + 0x14, 0x00001000); }
  u32 run(u32 addr, u32 r3, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    for (const auto& e : f.call(addr))  // frames only
      EXPECT_TRUE(e.addr >= testing::kStackTop - 0x10000 && e.addr < testing::kStackTop + 8) << std::hex << e.addr;
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
};

TEST(Sub36cJointWalk, SuccessorInStageJointOrder) {
  struct Case {
    const char* name;
    bool sibling;
    u32 skip;  // joint with flag 0x1000, or 0
    u32 from, want;
  };
  const std::vector<Case> cases = {
      {"first child", false, 0, A, A1},
      {"deeper child", false, 0, A1, A1a},
      {"leaf: climb to the parent's sibling", false, 0, A1a, A2},
      {"last child: climb two levels", false, 0, A2, B},
      {"last joint: end of the walk", false, 0, B, 0},
      {"last joint of a model whose top joint has a sibling", true, 0, B, S},
      {"root itself", false, 0, R, A},
      {"flag 0x1000: next sibling instead of the children", false, A, A, B},
      {"flag 0x1000 without a sibling: climb", false, A1, A1, A2},
      {"flag 0x1000 on a leaf at the end", false, B, B, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t(c.sibling);
    if (c.skip) t.skip_below(c.skip);
    EXPECT_EQ(t.run(Ground_801C4100, c.from), c.want);
  }
}

TEST(Sub36cJointWalk, JointNumbersOfAMapObject) {
  struct Case {
    const char* name;
    bool sibling;
    u32 skip;
    u32 n, want;
  };
  const std::vector<Case> cases = {
      {"number 0 is the root's first child", false, 0, 0, A},
      {"pre-order", false, 0, 1, A1},
      {"pre-order", false, 0, 2, A1a},
      {"pre-order", false, 0, 3, A2},
      {"pre-order", false, 0, 4, B},
      {"past the end", false, 0, 5, 0},
      {"the walk goes on into the top joint's sibling", true, 0, 5, S},
      {"and below it", true, 0, 6, S1},
      {"a skipped subtree is counted once", false, A, 1, B},
      {"a skipped subtree shortens the walk", false, A, 2, 0},
      {"-1 is a count of 4294967295", false, 0, 0xFFFFFFFF, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {}", c.name, c.n));
    Tree t(c.sibling);
    if (c.skip) t.skip_below(c.skip);
    EXPECT_EQ(t.run(Ground_801C3FA4, kGObj, c.n), c.want);
  }
  Tree none;
  none.f.set_u32(kGObj + 0x28, 0);
  EXPECT_EQ(none.run(Ground_801C3FA4, kGObj, 0), 0u);
  Tree bare;
  bare.f.set_u32(R + 0x10, 0);
  EXPECT_EQ(bare.run(Ground_801C3FA4, kGObj, 0), 0u);
}

TEST(Sub36cAnimationSearch, FirstAnimationStateInPreOrder) {
  struct Case {
    const char* name;
    std::map<u32, u32> states;  // joint -> animation state
    u32 skip;
    u32 from, want;
  };
  const std::vector<Case> cases = {
      {"none in the tree", {}, 0, R, 0},
      {"the joint's own first", {{A, 0xA0}, {A1, 0xA1}}, 0, A, 0xA0},
      {"child before sibling", {{A1a, 0xAA}, {B, 0xB0}}, 0, A, 0xAA},
      {"deep in the subtree before the next sibling", {{A2, 0xA2}, {B, 0xB0}}, 0, A, 0xA2},
      {"sibling when the subtree has none", {{B, 0xB0}}, 0, A, 0xB0},
      {"below a joint with flag 0x1000 too", {{A1a, 0xAA}}, A, A, 0xAA},
      {"from a leaf: its following siblings", {{A2, 0xA2}}, 0, A1, 0xA2},
      {"not the parent's siblings", {{B, 0xB0}}, 0, A1, 0},
      {"a null joint", {{A, 0xA0}}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    // Its own calls: the child and the sibling of the first child, then those of the next sibling.
    t.sites(Ground_801C3E18, {Ground_801C3E18, Ground_801C3E18, Ground_801C3E18, Ground_801C3E18});
    if (c.skip) t.skip_below(c.skip);
    for (const auto& [j, s] : c.states) t.f.set_u32(j + 0x7C, 0x80620000 + s);
    const u32 want = c.want ? 0x80620000 + c.want : 0;
    EXPECT_EQ(t.run(Ground_801C3E18, c.from), want);
  }
}

TEST(Sub36cAnimationSearch, CurrentFrameOfTheFirstState) {
  struct Case {
    const char* name;
    u32 own;             // the joint's own state, 0 when none
    u32 below, beside;   // what the search answers for the child and the sibling
    u32 from;
    f32 want;
    std::vector<u32> searched;
  };
  const std::vector<Case> cases = {
      {"own state, even with an animated child", 0x80630000, 0x80630100, 0, A, 7.5f, {}},
      {"child's state", 0, 0x80630100, 0x80630200, A, -2.25f, {A1}},
      {"sibling's state", 0, 0, 0x80630200, A, 1e-3f, {A1, B}},
      {"none", 0, 0, 0, A, 0.0f, {A1, B}},
      {"null joint", 0, 0, 0, 0, 0.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    t.sites(Ground_801C3F20, {Ground_801C3E18, Ground_801C3E18});
    t.f.set_u32(A + 0x7C, c.own);
    t.f.set_f32(0x80630004, 7.5f);
    t.f.set_f32(0x80630104, -2.25f);
    t.f.set_f32(0x80630204, 1e-3f);
    t.f.stub(Ground_801C3E18, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == A1 ? c.below : c.beside; });
    t.f.cpu().regs.fpr[1] = {99.0, 99.0};
    t.run(Ground_801C3F20, c.from);
    EXPECT_EQ(t.f.cpu().regs.fpr[1].ps0, f64(c.want));
    std::vector<u32> searched;
    for (const auto& call : t.f.calls_to(Ground_801C3E18)) searched.push_back(call.arg(3));
    EXPECT_EQ(searched, c.searched);
  }
}

// Descriptors: +0x08 first child, +0x0C next sibling. Tree D0 (D1 (D2), D3),
// D0 followed by its sibling D4.
constexpr u32 D0 = 0x80640000, D1 = 0x80640100, D2 = 0x80640200, D3 = 0x80640300, D4 = 0x80640400;
constexpr u32 kCounter = 0x80641000;

TEST(Sub36cDescriptorSearch, NumbersDescriptorsInPreOrder) {
  struct Case {
    i32 counter;
    u32 want;
    i32 left;
  };
  const std::vector<Case> cases = {
      {0, D0, -1}, {1, D1, -1}, {2, D2, -1}, {3, D3, -1}, {4, D4, -1},
      {5, 0, 0},   {9, 0, 4},   {-3, D0, -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    Stage s;
    s.sites(Ground_801C126C, {Ground_801C126C, Ground_801C126C});  // on the child, then on the next sibling
    for (const auto& [d, child, next] : std::vector<std::array<u32, 3>>{
             {D0, D1, D4}, {D1, D2, D3}, {D2, 0, 0}, {D3, 0, 0}, {D4, 0, 0}}) {
      s.f.set_u32(d + 0x08, child);
      s.f.set_u32(d + 0x0C, next);
    }
    s.f.set_u32(kCounter, u32(c.counter));
    s.f.cpu().regs.gpr[3] = D0;
    s.f.cpu().regs.gpr[4] = kCounter;
    s.f.call(Ground_801C126C);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], c.want);
    EXPECT_EQ(i32(rt::read32(s.f.cpu(), kCounter)), c.left);
  }
}

}  // namespace
}  // namespace korv::game::sub36c_tests

// Joint tree walks, the current joint and the display of a tree by render
// pass: the visit order and types of the walks, the reference the current
// joint holds, the pruning by pass and summary bits and the instance joint's
// combined view matrix.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "rt/access.h"
#include "sub11_jobj.h"
#include "testing/fatal_text.h"

namespace korv::game::sub11_tests {
namespace {

using namespace jobj;
// Tests subtract a function's frame size from this to name the stack addresses it passes to its
// callees, as with the 96-byte frame of the instance test.
constexpr u32 kTop = testing::kStackTop;
constexpr u32 kCallback = 0x80540000;

// Rebuilds the walk from the recorded calls in call order, one string per visit: joint and
// argument in hex, visit type in decimal. Comparing strings checks order, arguments and count at
// once and keeps a failed comparison readable.
std::vector<std::string> visits(const JobjFixture& f) {
  std::vector<std::string> out;
  for (const testing::StubCall& c : f.calls_to(kCallback))
    out.push_back(fmt::format("{:X} {:X} {}", c.arg(3), c.arg(4), c.arg(5)));
  return out;
}
std::string visit(u32 joint, u32 arg, u32 type) { return fmt::format("{:X} {:X} {}", joint, arg, type); }

// root: c1 (g1, g2 (gg1)), c2 (an instance showing x), c3
struct WalkTree {
  u32 root, c1, c2, c3, g1, g2, gg1, x, x1;
};
// Makes joints in the order of the struct's fields, so the third one, with flag 0x1000, is c2, the
// instance. x and x1 form a tree of their own, and neither belongs in any expected visit list.
WalkTree walk_tree(JobjFixture& f) {
  WalkTree t{f.joint(), f.joint(), f.joint(0x1000), f.joint(), f.joint(), f.joint(), f.joint(), f.joint(), f.joint()};
  f.adopt(t.root, {t.c1, t.c2, t.c3});
  f.adopt(t.c1, {t.g1, t.g2});
  f.adopt(t.g2, {t.gg1});
  f.adopt(t.x, {t.x1});
  // The child word at +0x10 is written directly instead of through adopt, because x is only shown
  // by c2. A walk that followed this word would report x and x1 as extra visits.
  f.set_u32(t.c2 + 0x10, t.x);
  return t;
}

// The type passed in r5 is 0 for the root, 1 for a first child and 2 for a later sibling: c1 and
// g1 get 1, while g2, c2 and c3 get 2. The instance c2 is itself visited, but the walk does not go
// below it.
TEST(JObjWalkTree, VisitsParentsBeforeChildrenWithTheirVisitTypesAndStopsAtInstances) {
  JobjFixture f;
  f.stub(kCallback);
  const WalkTree t = walk_tree(f);
  f.call_with(TUL_JObjWalkTree, {t.root, kCallback, 0xA5A5});
  EXPECT_EQ(visits(f), (std::vector<std::string>{visit(t.root, 0xA5A5, 0), visit(t.c1, 0xA5A5, 1),
                                                 visit(t.g1, 0xA5A5, 1), visit(t.g2, 0xA5A5, 2),
                                                 visit(t.gg1, 0xA5A5, 1), visit(t.c2, 0xA5A5, 2),
                                                 visit(t.c3, 0xA5A5, 2)}));
  // The step form visits the joint it is given with its place among its siblings.
  JobjFixture g;
  // g2 is the second child of c1, so even as the starting joint it gets type 2, not the root's 0.
  // Its parent and siblings are not visited, only its subtree.
  g.stub(kCallback);
  const WalkTree u = walk_tree(g);
  g.call_with(TUL_JObjWalkTree0, {u.g2, kCallback, 7});
  EXPECT_EQ(visits(g), (std::vector<std::string>{visit(u.g2, 7, 2), visit(u.gg1, 7, 1)}));
}

// A lone joint is a valid root and gets type 0, although it has no parent. The final count covers
// every stubbed call, so the three null cases must add nothing to the one call made by the first
// walk.
TEST(JObjWalkTree, AJointAloneANullCallbackAndANullRoot) {
  JobjFixture f;
  f.stub(kCallback);
  const u32 j = f.joint();
  f.call_with(TUL_JObjWalkTree, {j, kCallback, 3});
  EXPECT_EQ(visits(f), (std::vector<std::string>{visit(j, 3, 0)}));
  const WalkTree t = walk_tree(f);
  f.call_with(TUL_JObjWalkTree, {t.root, 0, 3});
  f.call_with(TUL_JObjWalkTree, {0, kCallback, 3});
  f.call_with(TUL_JObjWalkTree0, {0, kCallback, 3});
  EXPECT_EQ(f.calls().size(), 1u);
}

// A callback may relink the tree while the walk is still inside a subtree. A walk that fetched
// c1's next pointer before descending would still go to c2; reading it afterwards leads straight
// to c3, which is why c2 is missing from the expected order.
TEST(JObjWalkTree, ReadsEachNextPointerOnlyAfterTheJointsSubtreeIsDone) {
  JobjFixture f;
  const WalkTree t = walk_tree(f);
  // Visiting gg1 (deep in c1's subtree) moves c1's next from c2 to c3.
  f.stub(kCallback, [&](rt::Cpu& c) {
    if (c.regs.gpr[3] == t.gg1) rt::write32(c, t.c1 + 0x08, t.c3);
  });
  f.call_with(TUL_JObjWalkTree, {t.root, kCallback, 0});
  std::vector<u32> order;
  for (const testing::StubCall& c : f.calls_to(kCallback)) order.push_back(c.arg(3));
  EXPECT_EQ(order, (std::vector<u32>{t.root, t.c1, t.g1, t.g2, t.gg1, t.c3}));
}

// The step form needs a parent to tell a first child from a later sibling, so a joint without one
// is fatal. The return offset of the assert call tells the two sites apart: 12 for the joint
// passed in, 16 for a child reached from it.
TEST(JObjWalkTree, AVisitedJointWithoutParentAssertsBeforeItsCallback) {
  JobjFixture f;
  f.stub(kCallback);
  const u32 j = f.joint();
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_JObjWalkTree0, {j, kCallback, 0}); }),
            assert_text(kFile, 174, 0x80406758));
  EXPECT_TRUE(f.calls_to(kCallback).empty());
  EXPECT_EQ(testing::return_offsets(f, TUL_JObjWalkTree0, a::__assert), (std::vector<u32>{12}));
  // A child of it without parent asserts from the children's site.
  JobjFixture g;
  g.stub(kCallback);
  const u32 p = g.joint(), k = g.joint(), orphan = g.joint();
  // The links are written by hand so that orphan is k's child while its own parent word stays
  // unset. k has a valid parent and passes its own check, which leaves the child as the one that
  // asserts.
  g.set_u32(p + 0x10, k);
  g.set_u32(k + 0x0C, p);
  g.set_u32(k + 0x10, orphan);
  EXPECT_EQ(korv::testing::fatal_text_of([&] {
              g.call_with(TUL_JObjWalkTree0, {k, kCallback, 0});
            }),
            assert_text(kFile, 174, 0x80406758));
  EXPECT_EQ(testing::return_offsets(g, TUL_JObjWalkTree0, a::__assert), (std::vector<u32>{16}));
  // A child whose parent word is 0 asserts in the walk from a root.
  const u32 root = f.joint(), c = f.joint();
  f.set_u32(root + 0x10, c);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_JObjWalkTree, {root, kCallback, 0}); }),
            assert_text(kFile, 174, 0x80406758));
  // The one recorded call is the root's: it was visited before its child was checked, and the
  // first failing walk on this fixture had made no callback.
  EXPECT_EQ(f.calls_to(kCallback).size(), 1u);
}

// Ten visits are expected from the root: root, c1, g1, g2, gg1, ggg1, c2, c3, h1 and h2. The step
// from c1 gives the five from c1 to ggg1. x is shown by both c2 and h1 and is visited through
// neither.
TEST(JObjWalkTreeLockstep, BothWalksVisitATreeAsTheirGuestCodeDoes) {
  for (const bool from_root : {true, false}) {
    SCOPED_TRACE(from_root ? "from a root" : "a step");
    JobjBench b;
    b.logged(3, false, {kCallback});
    // root: c1 (g1, g2 (gg1 (ggg1))), c2 (an instance of x (x1)), c3 (h1, h2)
    const u32 root = b.joint(), c1 = b.joint(), c2 = b.joint(0x1000), c3 = b.joint(), g1 = b.joint(), g2 = b.joint(),
              gg1 = b.joint(), ggg1 = b.joint(), x = b.joint(), x1 = b.joint(), h1 = b.joint(0x1000), h2 = b.joint();
    b.adopt(root, {c1, c2, c3});
    b.adopt(c1, {g1, g2});
    b.adopt(g2, {gg1});
    b.adopt(gg1, {ggg1});
    b.adopt(x, {x1});
    b.adopt(c3, {h1, h2});
    b.set_u32(c2 + 0x10, x);
    b.set_u32(h1 + 0x10, x);
    const testing::CheckResult result =
        b.check_with(from_root ? TUL_JObjWalkTree : TUL_JObjWalkTree0, {from_root ? root : c1, kCallback, 0x5A});
    EXPECT_EQ(result.checks, 1u);
    EXPECT_EQ(result.uninitialized, 0u);
    EXPECT_TRUE(result.mismatches.empty()) << fmt::format("{}", fmt::join(result.mismatches, "\n"));
    EXPECT_EQ(b.log().size(), from_root ? 10u : 5u);
  }
}

TEST(JObjWalkTree, BothWalksKeepTheCallersSavedRegisters) {
  for (const bool from_root : {true, false}) {
    JobjFixture f;
    f.stub(kCallback);
    const WalkTree t = walk_tree(f);
    mark_saved_registers(f.cpu());
    // The step form starts at c1 instead of the root, since a joint without a parent would assert
    // before the registers could be compared.
    f.call_with(from_root ? TUL_JObjWalkTree : TUL_JObjWalkTree0, {from_root ? t.root : t.c1, kCallback, 1});
    EXPECT_EQ(changed_saved_registers(f.cpu()), std::vector<std::string>{}) << from_root;
  }
}

// ---- the current joint -----------------------------------------------------

TEST(JObjSetCurrent, TakesTheNewReferenceBeforeDroppingTheOldOne) {
  // The count at +4 is one less than the number of references: 0 still stands for one holder.
  // Dropping that last one stores 0xFFFF and leads to the release and destroy calls, while a new
  // joint at 0 goes to 1.
  struct Case {
    const char* name;
    u16 old_count, new_count;
    bool same;  // the new joint is the current one
    u16 old_after, new_after;
    bool destroyed;
  };
  // The last case shows why the order matters. Setting the current joint again takes its count
  // from 0 to 1 and back to 0; dropping first would find 0, take it for the last reference and
  // destroy the joint that is about to become current.
  const Case cases[] = {
      {"another joint, the old one kept", 2, 0, false, 1, 1, false},
      {"another joint, the old one's last reference", 0, 5, false, 0xFFFF, 6, true},
      {"the current joint again", 0, 0, true, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobjFixture f;
    const u32 old = f.joint(), j = c.same ? old : f.joint();
    f.set_u16(old + 4, c.old_count);
    if (!c.same) f.set_u16(j + 4, c.new_count);
    f.set_u32(current_jobj, old);
    const auto stores = stores_off_stack(f.call_with(TUL_JObjSetCurrent, {j}));
    EXPECT_EQ(f.word(current_jobj), j);
    EXPECT_EQ(f.half(old + 4), c.old_after);
    EXPECT_EQ(f.half(j + 4), c.same ? c.old_after : c.new_after);
    EXPECT_EQ(f.targets(), c.destroyed ? (std::vector<u32>{slot::release, slot::destroy}) : std::vector<u32>{});
    ASSERT_FALSE(stores.empty());
    // The end counts alone cannot prove the order, so the store log does: the first store outside
    // the stack is the new joint's raised count and the last is the current pointer.
    EXPECT_EQ(stores.front(), store16(j + 4, u16(c.same ? c.old_count + 1 : c.new_count + 1)));
    EXPECT_EQ(stores.back(), store(current_jobj, j));
  }
}

// Setting 0 only drops the old reference, 3 to 2 here, and a second 0 finds no current joint and
// makes no call. Raising 0xFFFE would give 0xFFFF, the value that marks a joint with no references
// left, so that is fatal.
TEST(JObjSetCurrent, ZeroReleasesTheCurrentJointAndACountReachingTheTopAsserts) {
  JobjFixture f;
  const u32 old = f.joint();
  f.set_u16(old + 4, 3);
  f.set_u32(current_jobj, old);
  f.call_with(TUL_JObjSetCurrent, {0});
  EXPECT_EQ(f.word(current_jobj), 0u);
  EXPECT_EQ(f.half(old + 4), 2u);
  f.call_with(TUL_JObjSetCurrent, {0});
  EXPECT_TRUE(f.calls().empty());
  const u32 j = f.joint();
  f.set_u16(j + 4, 0xFFFE);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_JObjSetCurrent, {j}); }),
            assert_text(kRefFile, 93, 0x804068F0));
  EXPECT_EQ(testing::return_offsets(f, TUL_JObjSetCurrent, a::__assert), (std::vector<u32>{12}));
  // The old joint's individual count wrapping asserts from the second site.
  JobjFixture g;
  const u32 kept = g.joint();
  // A count of 0 makes this the last reference, so the drop goes on to the count at +6, where
  // 0xFFFF has no room for one more.
  g.set_u16(kept + 4, 0);
  g.set_u16(kept + 6, 0xFFFF);
  g.set_u32(current_jobj, kept);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { g.call_with(TUL_JObjSetCurrent, {0}); }),
            assert_text(kRefFile, 158, 0x80406918));
  EXPECT_EQ(testing::return_offsets(g, TUL_JObjSetCurrent, a::__assert), (std::vector<u32>{16}));
}

// ---- the display of a tree ---------------------------------------------------

struct DispFixture : JobjFixture {
  // With the draw, the matrix rebuild and the matrix maths stubbed, no matrix is computed. The
  // tests judge the display by which calls are made, in which order and with which pointers.
  DispFixture() { stub_all({TUL_JObjDisp, TUL_JObjSetupMatrixSub, a::PSMTXInverse, a::PSMTXConcat}); }
  std::vector<u32> drawn() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : calls_to(TUL_JObjDisp)) out.push_back(c.arg(3));
    return out;
  }
};

// Each mask bit selects two flag bits: the mask shifted left by 18 says the joint itself is drawn,
// shifted by 28 that something below it is. Mask 2 thus tests 0x00080000 and 0x20000000. The two
// are independent, so a joint can be drawn without its children or passed through undrawn.
TEST(JObjDispAll, DrawsJointsWithThePassAndDescendsWhereTheSummaryBitsSayTheresMore) {
  // root: a (a1, a2), b (b1); flags by case; mask 2 (translucent) unless said.
  struct Case {
    const char* name;
    u32 mask, root, a, b, a1, a2, b1;
    std::vector<int> drawn;  // indices: 0 root, 1 a, 2 b, 3 a1, 4 a2, 5 b1
  };
  // In the several passes case, mask 5 selects own bits 0x00140000 and summary bits 0x50000000.
  // The root matches both, a matches with 0x00100000, and b has only 0x00080000, so the root and a
  // are drawn.
  const Case cases[] = {
      {"own and summary bits", 2, 0x20080000, 0x20080000, 0x00080000, 0x00080000, 0x00080000, 0x00080000,
       {0, 1, 3, 4, 2}},
      {"the pass alone: drawn, children skipped", 2, 0x00080000, 0x20080000, 0x00080000, 0, 0, 0, {0}},
      {"the summary alone: only the children", 2, 0x20000000, 0x00080000, 0x00080000, 0, 0, 0, {1, 2}},
      {"another pass's bits count for nothing", 2, 0x50140000, 0x00140000, 0x00140000, 0, 0, 0, {}},
      {"mask 0 draws nothing", 0, 0x70000000 | 0x1C0000, 0x1C0000, 0x1C0000, 0, 0, 0, {}},
      {"a hidden joint is still handed over, its children too", 1, 0x10040010, 0x00040010, 0, 0, 0, 0, {0, 1}},
      {"several passes", 5, 0x40040000, 0x00100000, 0x00080000, 0, 0, 0, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispFixture f;
    // The array order must match the indices used in the drawn lists.
    const u32 js[] = {f.joint(c.root), f.joint(c.a), f.joint(c.b), f.joint(c.a1), f.joint(c.a2), f.joint(c.b1)};
    f.adopt(js[0], {js[1], js[2]});
    f.adopt(js[1], {js[3], js[4]});
    f.adopt(js[2], {js[5]});
    f.call_with(TUL_JObjDispAll, {js[0], 0x80650000, c.mask, 0x04000123});
    std::vector<u32> expected;
    for (const int i : c.drawn) expected.push_back(js[i]);
    EXPECT_EQ(f.drawn(), expected);
    for (const testing::StubCall& call : f.calls_to(TUL_JObjDisp)) {
      EXPECT_EQ((std::vector<u32>{call.arg(4), call.arg(5), call.arg(6)}),
                (std::vector<u32>{0x80650000, c.mask, 0x04000123}));
    }
  }
  // A null root returns before any call or store outside the stack, even with all three passes
  // asked for.
  DispFixture f;
  EXPECT_TRUE(stores_off_stack(f.call_with(TUL_JObjDispAll, {0, 0x80650000, 7, 0})).empty());
  EXPECT_TRUE(f.calls().empty());
}

// The shown tree keeps its own world matrices, so the combined matrix cancels the shown root's
// placement and applies the instance's: camera times instance times inverse of the shown root. A
// dirty joint (0x40) is rebuilt first, because its matrix is read here, unless 0x00800000 marks
// the matrix as user-set.
TEST(JObjDispAll, AnInstanceDrawsTheTreeItShowsUnderTheCameraTimesItselfTimesTheShownRootsInverse) {
  struct Case {
    const char* name;
    u32 flags, child_flags;
    std::vector<u32> rebuilt;  // 0 the instance, 1 the shown root
  };
  const Case cases[] = {
      {"both clean", 0x1000, 0x00800040, {}},
      {"both dirty", 0x1040, 0x40, {0, 1}},
      {"a user-matrix instance", 0x00801040, 0x00040000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispFixture f;
    const u32 camera = f.alloc(0x90);
    f.stub_r3(a::TUL_CObjGetCurrent, camera);
    const u32 j = f.joint(c.flags), x = f.joint(c.child_flags | 0x00040000), x1 = f.joint(0x00040000);
    f.set_u32(j + 0x10, x);
    // The summary bit for pass 1 is added to x so that the display goes on to x1; without it only
    // x would be drawn.
    f.set_u32(x + 0x14, f.word(x + 0x14) | 0x10000000);
    f.adopt(x, {x1});
    f.call_with(TUL_JObjDispAll, {j, 0x80650000, 1, 0x77});
    // The combined matrix sits at offset 32 in the function's 96-byte frame. Every step writes its
    // result there, so the inverse has to come first and the camera last.
    const u32 m = kTop - 96 + 32;
    std::vector<u32> expected;
    expected.insert(expected.end(), c.rebuilt.size(), TUL_JObjSetupMatrixSub);
    for (const u32 t : {a::PSMTXInverse, a::PSMTXConcat, a::TUL_CObjGetCurrent, a::PSMTXConcat, TUL_JObjDisp,
                        TUL_JObjDisp})
      expected.push_back(t);
    EXPECT_EQ(f.targets(), expected);
    const auto setups = f.calls_to(TUL_JObjSetupMatrixSub);
    for (std::size_t i = 0; i < setups.size(); ++i) EXPECT_EQ(setups[i].arg(3), c.rebuilt[i] ? x : j);
    const auto inv = f.calls_to(a::PSMTXInverse)[0];
    EXPECT_EQ((std::vector<u32>{inv.arg(3), inv.arg(4)}), (std::vector<u32>{x + 0x44, m}));
    const auto concat = f.calls_to(a::PSMTXConcat);
    EXPECT_EQ((std::vector<u32>{concat[0].arg(3), concat[0].arg(4), concat[0].arg(5)}),
              (std::vector<u32>{j + 0x44, m, m}));
    EXPECT_EQ((std::vector<u32>{concat[1].arg(3), concat[1].arg(4), concat[1].arg(5)}),
              (std::vector<u32>{camera + 0x54, m, m}));
    // The instance joint itself is not handed to the draw call; only x and x1 are, and with the
    // matrix on the stack instead of the caller's 0x80650000.
    EXPECT_EQ(f.drawn(), (std::vector<u32>{x, x1}));
    for (const testing::StubCall& call : f.calls_to(TUL_JObjDisp)) {
      EXPECT_EQ((std::vector<u32>{call.arg(4), call.arg(5), call.arg(6)}), (std::vector<u32>{m, 1, 0x77}))
          << "the shown tree is drawn with the combined matrix";
    }
  }
}

// The pass mask is applied to the joints of the shown tree, not to the instance, so mask 0 costs
// the matrix work and draws nothing. Hidden (0x10) is tested before anything else: the instance
// and the shown root are both dirty here, yet neither is rebuilt.
TEST(JObjDispAll, AnInstanceIgnoresTheMaskForItselfAHiddenOneDrawsNothingAndNoCameraAsserts) {
  {
    DispFixture f;
    const u32 camera = f.alloc(0x90);
    f.stub_r3(a::TUL_CObjGetCurrent, camera);
    const u32 j = f.joint(0x1000), x = f.joint(0x00800000 | 0x00040000);
    f.set_u32(j + 0x10, x);
    f.call_with(TUL_JObjDispAll, {j, 0x80650000, 0, 0});
    EXPECT_EQ(f.calls_to(a::TUL_CObjGetCurrent).size(), 1u) << "mask 0 still builds the matrix";
    EXPECT_TRUE(f.drawn().empty()) << "and the shown tree draws nothing";
  }
  {
    DispFixture f;
    const u32 j = f.joint(0x1050), x = f.joint(0x40);
    f.set_u32(j + 0x10, x);
    f.call_with(TUL_JObjDispAll, {j, 0x80650000, 7, 0});
    EXPECT_TRUE(f.calls().empty());
  }
  {
    DispFixture f;
    f.stub_r3(a::TUL_CObjGetCurrent, 0);
    const u32 j = f.joint(0x1000), x = f.joint(0x00800000);
    f.set_u32(j + 0x10, x);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_JObjDispAll, {j, 0x80650000, 1, 0}); }),
              assert_text(kFile, 853, 0x804D5DBC));
  }
}

}  // namespace
}  // namespace korv::game::sub11_tests

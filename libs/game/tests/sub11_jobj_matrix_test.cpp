// Joint matrices and flags: dirty marking down the tree, the rebuild with
// the joint kind's extra work, the make-matrix method's accumulated scale,
// local matrix, parent product and path override, the dependency check,
// the summary bits, the resets to the description and the flag setters.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/hooks.h"
#include "sub11_jobj.h"
#include "testing/fatal_text.h"

namespace korv::game::sub11_tests {
namespace {

using namespace jobj;
// The expected frame addresses are counted down from here: 80 bytes for the rebuild and 32 for the
// make-matrix method.
constexpr u32 kTop = testing::kStackTop;

// ---- dirty marking -------------------------------------------------------------------

struct Tree {
  u32 root, a, b, a1, a2, b1, a11;
};

// root: a (a1 (a11), a2), b (b1)
Tree tree(JobjFixture& f, u32 root, u32 a, u32 b, u32 a1 = 0, u32 a2 = 0, u32 b1 = 0, u32 a11 = 0) {
  // The flags are passed in the order root, a, b, a1, a2, b1, a11. The masks and loops below use
  // the same order, so a new joint has to be added in all of these places.
  Tree t{f.joint(root), f.joint(a), f.joint(b), f.joint(a1), f.joint(a2), f.joint(b1), f.joint(a11)};
  f.adopt(t.root, {t.a, t.b});
  f.adopt(t.a, {t.a1, t.a2});
  f.adopt(t.b, {t.b1});
  f.adopt(t.a1, {t.a11});
  return t;
}

TEST(JObjSetMtxDirtySub, MarksTheJointAndEveryDependentDescendantThatIsNotDirtyYet) {
  struct Case {
    const char* name;
    u32 root, a, b, a1, a2, b1, a11;
    u32 marked;  // bit per joint: root a b a1 a2 b1 a11 (bit 0 = root)
  };
  // Read the masks from bit 0 up: 0x25 is root, b and b1, so an independent a drops out with a1,
  // a2 and a11. In 0x27 a is included because it had the dirty bit beforehand; the mask tells
  // which joints end up dirty, not which were written.
  const Case cases[] = {
      {"a clean tree", 0, 0, 0, 0, 0, 0, 0, 0x7F},
      {"the root is marked whatever its flags", 0x00800000, 0, 0, 0, 0, 0, 0, 0x7F},
      {"an instance root marks nothing below", 0x1000, 0, 0, 0, 0, 0, 0, 0x01},
      {"an independent child is skipped with its subtree", 0, 0x01000000, 0, 0, 0, 0, 0, 0x25},
      {"a dirty child is skipped with its subtree", 0, 0x40, 0, 0, 0, 0, 0, 0x27},
      {"a user-matrix child counts as clean", 0, 0x00800040, 0, 0, 0, 0, 0, 0x7F},
      {"an instance child is marked, its children not", 0, 0x1000, 0, 0, 0, 0, 0, 0x27},
      {"an independent grandchild is skipped", 0, 0, 0, 0x01000000, 0, 0, 0, 0x37},
      {"a dirty grandchild is skipped with its subtree", 0, 0, 0, 0x40, 0, 0, 0, 0x3F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobjFixture f;
    const Tree t = tree(f, c.root, c.a, c.b, c.a1, c.a2, c.b1, c.a11);
    const u32 flags[] = {c.root, c.a, c.b, c.a1, c.a2, c.b1, c.a11};
    const u32 joints[] = {t.root, t.a, t.b, t.a1, t.a2, t.b1, t.a11};
    f.call_with(TUL_JObjSetMtxDirtySub, {t.root});
    for (u32 i = 0; i < 7; ++i) {
      const bool marked = (c.marked >> i) & 1;
      // The expected word is the starting flags plus 0x40 at most, so a marking that disturbed
      // another bit would fail here too.
      EXPECT_EQ(f.word(joints[i] + 0x14), flags[i] | (marked ? 0x40 : 0)) << "joint " << i;
    }
  }
}

// The root is written without a test of its flags, whereas a and b are already dirty and end the
// walk. The second call therefore leaves a single store outside the stack.
TEST(JObjSetMtxDirtySub, MarkingAMarkedTreeAgainWritesOnlyTheRootsFlags) {
  JobjFixture f;
  const Tree t = tree(f, 0, 0, 0);
  f.call_with(TUL_JObjSetMtxDirtySub, {t.root});
  EXPECT_EQ(stores_off_stack(f.call_with(TUL_JObjSetMtxDirtySub, {t.root})),
            (std::vector<std::string>{store(t.root + 0x14, 0x40)}));
}

// The hook notes r3 at each entry of the function. a and b are missing from the list because their
// parent's call marks them inline, and a11 is missing because the call for a1 does the same for
// it. The order is depth first: a's children come before b's.
TEST(JObjSetMtxDirtySub, ChildrenAreMarkedInlineAndGrandchildrenThroughGuestCallsOfItself) {
  JobjFixture f;
  const Tree t = tree(f, 0, 0, 0);
  std::vector<u32> entered;
  rt::add_hook(f.cpu(), TUL_JObjSetMtxDirtySub, rt::make_hook([&](rt::Cpu& c) { entered.push_back(c.regs.gpr[3]); }));
  f.call_with(TUL_JObjSetMtxDirtySub, {t.root});
  EXPECT_EQ(entered, (std::vector<u32>{t.root, t.a1, t.a2, t.b1}));
}

// ---- the rebuild ------------------------------------------------------------------------

struct SetupFixture : JobjFixture {
  // With these calls replaced, a test sees which of them the rebuild makes and with what
  // arguments, without needing real constraint data. That is why made-up list addresses such as
  // 0x806A0000 are enough.
  SetupFixture() { stub_all({resolveIKJoint1, resolveIKJoint2, a::TUL_RObjUpdateAll, a::TUL_RObjGetByType}); }
};

TEST(JObjSetupMatrixSub, RunsTheMakeMatrixSlotThenTheKindsWorkAndLeavesTheJointClean) {
  struct Case {
    const char* name;
    u32 flags;
    u32 robj;
    std::vector<u32> calls;
  };
  // The constraints are updated for a plain joint only: the first IK joint and the effector have a
  // list as well, yet no call for it is expected. 0x00A00040 is the first IK joint's kind plus the
  // user-matrix bit, which leaves just the make-matrix call.
  const Case cases[] = {
      {"plain, no constraints", 0x40, 0, {slot::make_mtx}},
      {"plain, constraints", 0x40, 0x806A0000, {slot::make_mtx, a::TUL_RObjUpdateAll}},
      {"first IK joint", 0x00200040, 0x806A0000, {slot::make_mtx, resolveIKJoint1}},
      {"second IK joint", 0x00400040, 0, {slot::make_mtx, resolveIKJoint2}},
      {"effector without parent", 0x00600040, 0x806A0000, {slot::make_mtx}},
      {"a user matrix skips the kind's work", 0x00A00040, 0x806A0000, {slot::make_mtx}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetupFixture f;
    const u32 j = f.joint(c.flags);
    f.set_u32(j + 0x80, c.robj);
    f.call_with(TUL_JObjSetupMatrixSub, {j});
    EXPECT_EQ(f.targets(), c.calls);
    for (const testing::StubCall& call : f.calls()) {
      // The constraint update takes the list in r3 and the joint in r4; the other calls take the
      // joint in r3.
      EXPECT_EQ(call.arg(3), call.target == a::TUL_RObjUpdateAll ? c.robj : j);
      // The same stack pointer in every call means that they are all made from the rebuild's own
      // 80-byte frame.
      EXPECT_EQ(call.sp, kTop - 80);
    }
    const auto update = f.calls_to(a::TUL_RObjUpdateAll);
    if (!update.empty()) {
      EXPECT_EQ(update[0].arg(4), j);
      EXPECT_EQ(update[0].arg(5), JObjUpdateFunc);
    }
    // The dirty bit alone goes; the kind and user-matrix bits have to survive for the next
    // rebuild.
    EXPECT_EQ(f.word(j + 0x14), c.flags & ~0x40u);
  }
}

// The constraint update may dirty the joint it belongs to. The flags are looked at again
// afterwards, and a joint that is dirty then gets a second make-matrix call, but its constraints
// are not run again, which keeps the rebuild from looping.
TEST(JObjSetupMatrixSub, AJointMadeDirtyAgainByItsConstraintsIsRebuiltOnce) {
  for (const u32 again : {0x40u, 0x00800040u}) {
    SCOPED_TRACE(fmt::format("the constraints leave {:X}", again));
    SetupFixture f;
    const u32 j = f.joint(0x40);
    f.set_u32(j + 0x80, 0x806A0000);
    // The callback replaces the whole flags word. With 0x00800040 the user-matrix bit makes the
    // joint count as clean, so no second call follows, though the 0x40 is still removed at the
    // end.
    f.stub(a::TUL_RObjUpdateAll, [&](rt::Cpu& c) { rt::write32(c, j + 0x14, again); });
    f.call_with(TUL_JObjSetupMatrixSub, {j});
    const bool rebuilt = again == 0x40;
    std::vector<u32> expected = {slot::make_mtx, a::TUL_RObjUpdateAll};
    if (rebuilt) expected.push_back(slot::make_mtx);
    EXPECT_EQ(f.targets(), expected);
    EXPECT_EQ(f.word(j + 0x14), again & ~0x40u);
  }
}

TEST(JObjSetupMatrixSub, AnEffectorWhoseParentHasNoIKParametersKeepsItsTranslation) {
  SetupFixture f;
  // A null answer means that the parent has no IK parameters. The method then stops before any
  // vector work, as the list of calls at the end shows.
  f.stub_r3(a::TUL_RObjGetByType, 0);
  const u32 p = f.joint(), e = f.joint(0x00600040);
  f.adopt(p, {e});
  f.set_u32(p + 0x80, 0x806A0000);
  // +0x50 is the x translation, the fourth element of the matrix at +0x44. It starts as 1.0 and
  // has to stay so.
  f.set_u32(e + 0x50, 0x3F800000);
  f.call_with(TUL_JObjSetupMatrixSub, {e});
  const auto get = f.calls_to(a::TUL_RObjGetByType);
  ASSERT_EQ(get.size(), 1u);
  EXPECT_EQ((std::vector<u32>{get[0].arg(3), get[0].arg(4), get[0].arg(5)}), (std::vector<u32>{0x806A0000, 0x40000000, 0}));
  EXPECT_EQ(f.word(e + 0x50), 0x3F800000u);
  EXPECT_EQ(f.targets(), (std::vector<u32>{slot::make_mtx, a::TUL_RObjGetByType}));
}

TEST(JObjSetupMatrixSub, AnEffectorIsPlacedAtItsParentsBoneLengthAlongTheParentsNormalisedXAxis) {
  // Constants: numerator 3, bias 0.5 and a threshold that keeps the factor
  // as it is (the square root is the lockstep test's): dot 5.5 gives 0.5.
  for (const bool parent_scale : {false, true}) {
    SCOPED_TRACE(parent_scale ? "the parent's accumulated x scales the length" : "the numerator scales the length");
    SetupFixture f;
    f.set_f32(0x804DE540, 3.0f);
    f.set_f32(0x804DE55C, 0.5f);
    f.set_f32(0x804DE530, 1.0e9f);
    const u32 p = f.joint(), e = f.joint(0x00600040), r = f.alloc(0x10);
    f.adopt(p, {e});
    f.set_u32(p + 0x80, 0x806A0000);
    f.set_f32(r + 0x08, 2.5f);
    if (parent_scale) {
      const u32 v = f.alloc(12);
      // Only x may scale the bone length. The 100 in y would turn the expected 10 into 250.
      f.set_f32(v, 4.0f);
      f.set_f32(v + 4, 100.0f);
      f.set_u32(p + 0x74, v);
    }
    // The parent holds 1 to 12 by rows, so its first column is (1, 5, 9) and its translation (4,
    // 8, 12). The effector gets -1 to -12, which makes every element's origin plain from its value
    // and sign.
    for (u32 k = 0; k < 12; ++k) f.set_f32(p + 0x44 + 4 * k, f32(k + 1));
    for (u32 k = 0; k < 12; ++k) f.set_f32(e + 0x44 + 4 * k, f32(-1.0 - k));
    f.stub_r3(a::TUL_RObjGetByType, r);
    std::vector<u32> frame_at_dot;
    // The frame is read during this call because the vectors are built on the stack and would be
    // gone after the return. The answer 5.5 goes into f1, where the caller expects a
    // floating-point result.
    f.stub(a::PSVECDotProduct, [&](rt::Cpu& c) {
      for (u32 i = 0; i < 6; ++i) frame_at_dot.push_back(rt::read32(c, c.regs.gpr[1] + 16 + 4 * i));
      c.regs.fpr[1].ps0 = 5.5;
    });
    // This does no arithmetic, so the axis on the stack stays as it is. The two scalings are
    // checked by their factors instead.
    f.stub(a::PSVECScale);
    // Puts 11, 12 and 13 at the destination in r5. These numbers must come back in the effector's
    // translation, which proves that the sum is what gets copied there.
    f.stub(a::PSVECAdd, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, std::bit_cast<u32>(f32(11 + i)));
    });
    f.call_with(TUL_JObjSetupMatrixSub, {e});
    EXPECT_EQ(f.targets(), (std::vector<u32>{slot::make_mtx, a::TUL_RObjGetByType, a::PSVECDotProduct,
                                             a::PSVECScale, a::PSVECScale, a::PSVECAdd}));
    const u32 sp = kTop - 80;
    const auto get = f.calls_to(a::TUL_RObjGetByType)[0];
    EXPECT_EQ((std::vector<u32>{get.arg(3), get.arg(4), get.arg(5)}), (std::vector<u32>{0x806A0000, 0x40000000, 0}));
    // The axis (first column) at r1+16, the position (translation column) at r1+28.
    const std::vector<u32> axis_and_position = {std::bit_cast<u32>(1.0f), std::bit_cast<u32>(5.0f),
                                                std::bit_cast<u32>(9.0f), std::bit_cast<u32>(4.0f),
                                                std::bit_cast<u32>(8.0f), std::bit_cast<u32>(12.0f)};
    EXPECT_EQ(frame_at_dot, axis_and_position);
    const auto dot = f.calls_to(a::PSVECDotProduct)[0];
    EXPECT_EQ((std::vector<u32>{dot.arg(3), dot.arg(4)}), (std::vector<u32>{sp + 16, sp + 16}));
    const auto scale = f.calls_to(a::PSVECScale);
    for (const testing::StubCall& call : scale) {
      EXPECT_EQ((std::vector<u32>{call.arg(3), call.arg(4)}), (std::vector<u32>{sp + 16, sp + 16}));
    }
    // The sum 5.5 + 0.5 is 6, and 3 divided by 6 is 0.5. The first scaling normalises the axis;
    // the second stretches it to the bone length.
    EXPECT_EQ(scale[0].farg(1), 0.5);
    // The length 2.5 is multiplied by the parent's x scale, 4, to give 10, or by the numerator, 3,
    // to give 7.5 when the parent has no vector.
    EXPECT_EQ(scale[1].farg(1), parent_scale ? 10.0 : 7.5);
    const auto add = f.calls_to(a::PSVECAdd)[0];
    // The parent's position at sp + 28 and the stretched axis at sp + 16 are added into a third
    // vector at sp + 40, so neither input is overwritten.
    EXPECT_EQ((std::vector<u32>{add.arg(3), add.arg(4), add.arg(5)}), (std::vector<u32>{sp + 28, sp + 16, sp + 40}));
    for (u32 k = 0; k < 12; ++k) {
      // Elements 3, 7 and 11 form the translation column. The other nine keep the effector's own
      // negative values.
      const f32 expected = k == 3 ? 11.0f : k == 7 ? 12.0f : k == 11 ? 13.0f : f32(-1.0 - k);
      EXPECT_EQ(f.single(e + 0x44 + 4 * k), expected) << k;
    }
    EXPECT_EQ(f.word(e + 0x14), 0x00600000u);
  }
}

// ---- the make-matrix method ---------------------------------------------------------------

struct MakeFixture : JobjFixture {
  // The vectors handed out so far, in order. A test can tell from the count whether the method
  // allocated and from the address whether it stored what it got.
  std::vector<u32> vectors;
  // The rebuild is replaced too, so a request to rebuild a parent or a followed joint is recorded
  // without running the method under test again through it.
  MakeFixture() {
    stub_all({TUL_JObjSetupMatrixSub, a::TUL_MtxSRT, a::TUL_MtxSRTQuat, a::PSMTXConcat, a::TUL_VecFree});
    stub(a::TUL_VecAlloc, [this](rt::Cpu& c) {
      const u32 v = alloc(12);
      // The filler makes a component that the method leaves unwritten stand out, where a zeroed
      // vector could pass for a result.
      for (u32 i = 0; i < 12; i += 4) rt::write32(c, v + i, 0xEEEEEEEE);
      vectors.push_back(v);
      c.regs.gpr[3] = v;
    });
    stub(a::PSMTXMultVec, [](rt::Cpu& c) {
      // Three distinct bit patterns go to the destination in r5, so a test can follow each
      // component to its place in the matrix.
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, 0x41000000 + i);
    });
  }
  u32 vec(f32 x, f32 y, f32 z) {
    const u32 v = alloc(12);
    set_f32(v, x);
    set_f32(v + 4, y);
    set_f32(v + 8, z);
    return v;
  }
};

struct ScaleCase {
  const char* name;
  u32 flags;
  bool parent, parent_scale, own_vector;
  // The vector the joint ends with: 0 none, 1 product, 2 parent's copy, 3 own scale copy.
  int result;
};

TEST(JObjMakeMatrix, KeepsTheAccumulatedScaleByTheScaleModeAndTheParentsVector) {
  // Bit 0x8 selects inheritance: the joint then keeps a copy of the parent's vector, or none if
  // the parent has none. Without the bit the joint ends with a vector in each case, the product
  // with the parent's or, failing that, its own scale.
  const ScaleCase cases[] = {
      {"product with the parent's vector", 0, true, true, false, 1},
      {"product into an existing vector", 0, true, true, true, 1},
      {"own scale, parent without vector", 0, true, false, false, 3},
      {"own scale, root", 0, false, false, true, 3},
      {"inheritance copies the parent's vector", 0x8, true, true, false, 2},
      {"inheritance with an existing vector", 0x8, true, true, true, 2},
      {"inheritance frees the vector without the parent's", 0x8, true, false, true, 0},
      {"inheritance at the root frees the vector", 0x8, false, false, true, 0},
      {"inheritance without any vector", 0x8, false, false, false, 0},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFixture f;
    const u32 p = f.joint(), j = f.joint(c.flags);
    if (c.parent) f.adopt(p, {j});
    const u32 ps = f.vec(2.0f, 0.5f, -4.0f);
    if (c.parent_scale) f.set_u32(p + 0x74, ps);
    // The 9s must be overwritten when the vector is reused, as no expected result contains one.
    // Both vectors are built in every case, but linked only where the case asks for them.
    const u32 own = f.vec(9.0f, 9.0f, 9.0f);
    if (c.own_vector) f.set_u32(j + 0x74, own);
    f.set_f32(j + 0x2C, 3.0f);
    f.set_f32(j + 0x30, -6.0f);
    f.set_f32(j + 0x34, 0.25f);
    f.call_with(TUL_JObjMakeMatrix, {j});
    const u32 v = f.word(j + 0x74);
    // An allocation is due only when the joint needs a vector and has none.
    const bool allocated = !c.own_vector && c.result != 0;
    EXPECT_EQ(f.vectors.size(), allocated ? 1u : 0u);
    if (c.result == 0) {
      // The field must be cleared along with the free, or the joint would keep a pointer to
      // released memory. A joint that had no vector must not call the free function at all.
      EXPECT_EQ(v, 0u);
      const auto freed = f.calls_to(a::TUL_VecFree);
      ASSERT_EQ(freed.size(), c.own_vector ? 1u : 0u);
      if (c.own_vector) {
        EXPECT_EQ(freed[0].arg(3), own);
      }
      continue;
    }
    // An existing vector keeps its address and gets new contents, so a pointer to it held
    // elsewhere still reads the current scale.
    EXPECT_EQ(v, c.own_vector ? own : f.vectors[0]);
    // The rows follow the result codes 1 to 3. The product row is (3, -6, 0.25) times (2, 0.5,
    // -4), which gives (6, -3, -1).
    const f32 expected[3][3] = {{6.0f, -3.0f, -1.0f}, {2.0f, 0.5f, -4.0f}, {3.0f, -6.0f, 0.25f}};
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f.single(v + 4 * i), expected[c.result - 1][i]) << i;
    EXPECT_TRUE(f.calls_to(a::TUL_VecFree).empty());
  }
}

TEST(JObjMakeMatrix, BuildsTheLocalMatrixWithTheParentsScaleThenMultipliesByTheParentsMatrix) {
  struct Case {
    const char* name;
    u32 flags;
    bool parent, parent_scale, parent_dirty;
  };
  const Case cases[] = {
      {"a root with Euler angles", 0x0, false, false, false},
      {"a root with a quaternion", 0x20000, false, false, false},
      {"a child, parent without vector", 0x0, true, false, false},
      {"a child with the parent's vector, quaternion", 0x20000, true, true, false},
      {"a dirty parent is rebuilt first", 0x0, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFixture f;
    // The clean parent has 0x40 as well, but together with the user-matrix bit. This checks that
    // the method asks whether the matrix is really dirty instead of looking at the one bit.
    const u32 p = f.joint(c.parent_dirty ? 0x40 : 0x00800040), j = f.joint(c.flags);
    if (c.parent) f.adopt(p, {j});
    const u32 ps = f.vec(2.0f, 1.0f, 1.0f);
    if (c.parent_scale) f.set_u32(p + 0x74, ps);
    f.call_with(TUL_JObjMakeMatrix, {j});
    std::vector<u32> expected;
    if (c.parent_dirty) expected.push_back(TUL_JObjSetupMatrixSub);
    // The allocation is expected in every case because no case sets the inheritance bit and the
    // joint starts without a vector. The parent's rebuild has to come before it, since that can
    // change the parent's vector and matrix, which are both used afterwards.
    expected.push_back(a::TUL_VecAlloc);
    expected.push_back(c.flags & 0x20000 ? a::TUL_MtxSRTQuat : a::TUL_MtxSRT);
    if (c.parent) expected.push_back(a::PSMTXConcat);
    EXPECT_EQ(f.targets(), expected);
    if (c.parent_dirty) {
      EXPECT_EQ(f.calls_to(TUL_JObjSetupMatrixSub)[0].arg(3), p);
    }
    const auto srt = f.calls_to(c.flags & 0x20000 ? a::TUL_MtxSRTQuat : a::TUL_MtxSRT)[0];
    // The arguments are the joint's matrix as destination, then its scale, rotation and
    // translation, and last the parent's accumulated scale, or 0 when there is no parent or the
    // parent has no vector.
    EXPECT_EQ((std::vector<u32>{srt.arg(3), srt.arg(4), srt.arg(5), srt.arg(6), srt.arg(7)}),
              (std::vector<u32>{j + 0x44, j + 0x2C, j + 0x1C, j + 0x38, c.parent && c.parent_scale ? ps : 0u}));
    EXPECT_EQ(srt.sp, kTop - 32);
    if (c.parent) {
      const auto concat = f.calls_to(a::PSMTXConcat)[0];
      // The parent's matrix is the left factor. The joint's matrix is both the right factor and
      // the destination, so the multiplication must cope with an output that overlaps an input.
      EXPECT_EQ((std::vector<u32>{concat.arg(3), concat.arg(4), concat.arg(5)}),
                (std::vector<u32>{p + 0x44, j + 0x44, j + 0x44}));
    }
    EXPECT_EQ(f.word(j + 0x14), c.flags) << "the method does not touch the flags";
  }
}

TEST(JObjMakeMatrix, AJointFollowingAPathTakesItsTranslationInTheFollowedJointsSpace) {
  // Only 0x40 by itself asks for a rebuild of the followed joint. With 0x00800040 its matrix is
  // used as it stands.
  for (const u32 followed_flags : {0x40u, 0x0u, 0x00800040u}) {
    SCOPED_TRACE(fmt::format("followed joint flags {:X}", followed_flags));
    MakeFixture f;
    const u32 j = f.joint(), followed = f.joint(followed_flags), aobj = f.alloc(0x20);
    f.set_u32(aobj + 0x18, followed);
    f.set_u32(j + 0x7C, aobj);
    // Each element gets its own bit pattern, so that a changed or swapped one can be named by its
    // index.
    for (u32 k = 0; k < 12; ++k) f.set_u32(j + 0x44 + 4 * k, 0x3F800000 + k);
    f.call_with(TUL_JObjMakeMatrix, {j});
    const bool rebuilt = followed_flags == 0x40;
    EXPECT_EQ(f.calls_to(TUL_JObjSetupMatrixSub).size(), rebuilt ? 1u : 0u);
    const auto mult = f.calls_to(a::PSMTXMultVec);
    ASSERT_EQ(mult.size(), 1u);
    // The joint's translation is transformed by the followed joint's matrix into a temporary at
    // offset 12 of the 32-byte frame, and the joint's own translation at +0x38 is not the
    // destination.
    EXPECT_EQ((std::vector<u32>{mult[0].arg(3), mult[0].arg(4), mult[0].arg(5)}),
              (std::vector<u32>{followed + 0x44, j + 0x38, kTop - 32 + 12}));
    for (u32 k = 0; k < 12; ++k) {
      // Only the last column takes the transformed point. The rotation and scale part stays what
      // the local matrix and parent product made it.
      const u32 expected = k == 3 ? 0x41000000 : k == 7 ? 0x41000001 : k == 11 ? 0x41000002 : 0x3F800000 + k;
      EXPECT_EQ(f.word(j + 0x44 + 4 * k), expected) << k;
    }
  }
  // An animation state bound to nothing changes nothing.
  MakeFixture f;
  const u32 j = f.joint(), aobj = f.alloc(0x20);
  f.set_u32(j + 0x7C, aobj);
  f.call_with(TUL_JObjMakeMatrix, {j});
  EXPECT_TRUE(f.calls_to(a::PSMTXMultVec).empty());
}

// ---- dependency check, summary bits --------------------------------------------------------

TEST(JObjCheckDepend, SetsTheDirtyBitWhenTheParentOrTheKindMakesTheMatrixDepend) {
  struct Case {
    const char* name;
    u32 flags, parent_flags;
    bool parent;
    u32 robj;
    bool marked;
  };
  // Two notions of a dirty parent meet here. A joint without a user matrix looks at the parent's
  // raw 0x40, so the parent 0x00800040 marks it. A joint with one, 0x00800000, asks whether the
  // parent is really dirty, and the same parent leaves it alone.
  const Case cases[] = {
      {"already dirty", 0x40, 0x40, true, 0, false},
      {"clean parent, no kind", 0x0, 0x0, true, 0, false},
      {"dirty parent", 0x0, 0x40, true, 0, true},
      {"a user-matrix parent with the raw bit", 0x0, 0x00800040, true, 0, true},
      {"first IK joint", 0x00200000, 0x0, false, 0, true},
      {"second IK joint", 0x00400000, 0x0, false, 0, true},
      {"effector", 0x00600000, 0x0, false, 0, true},
      {"constraints", 0x0, 0x0, false, 0x806A0000, true},
      {"user matrix, dirty parent", 0x00800000, 0x40, true, 0, true},
      {"user matrix, user-matrix parent", 0x00800000, 0x00800040, true, 0, false},
      {"user matrix, independent", 0x01800000, 0x40, true, 0, false},
      {"user matrix ignores the kind", 0x00A00000, 0x0, false, 0x806A0000, false},
      {"user matrix with the dirty bit still counts as clean", 0x00800040, 0x40, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobjFixture f;
    const u32 p = f.joint(c.parent_flags), j = f.joint(c.flags);
    if (c.parent) f.adopt(p, {j});
    f.set_u32(j + 0x80, c.robj);
    f.call_with(TUL_JObjCheckDepend, {j});
    EXPECT_EQ(f.word(j + 0x14), c.flags | (c.marked ? 0x40 : 0));
    // The check changes this joint's flags without marking its children or calling anything else.
    EXPECT_TRUE(f.calls().empty());
  }
  // A null joint is accepted and writes nothing.
  JobjFixture f;
  EXPECT_TRUE(stores_off_stack(f.call_with(TUL_JObjCheckDepend, {0})).empty());
}

TEST(RecalcParentTrspBits, ClearsSummaryBitsNoChildJustifiesAndMovesOnWhileSomethingChanged) {
  JobjFixture f;
  // The top bits 0x70000000 are the summary of what the children hold. j starts with all three,
  // and k, l and m follow it through the links at +0x08.
  const u32 j = f.joint(0x7004FFFF), k = f.joint(0x30000000), l = f.joint(0x40000000), m = f.joint(0x70000000);
  f.set_u32(j + 0x08, k);
  f.set_u32(k + 0x08, l);
  f.set_u32(l + 0x08, m);
  // c1's own bit 0x00080000 justifies the summary bit 0x20000000, ten places higher, and c2 passes
  // its summary bit 0x40000000 on. Nothing under j justifies 0x10000000, so 0x7004FFFF becomes
  // 0x6004FFFF; j's own 0x00040000 does not count.
  const u32 c1 = f.joint(0x00080000), c2 = f.joint(0x40000000);
  f.adopt(j, {c1, c2});
  const u32 l1 = f.joint(0x00100000);
  f.adopt(l, {l1});
  f.call_with(RecalcParentTrspBits, {j});
  EXPECT_EQ(f.word(j + 0x14), 0x6004FFFFu) << "own pass bits are never cleared";
  // k has no children, so both of its summary bits go. That is a change, and the walk moves on to
  // l, whose only bit is justified by l1.
  EXPECT_EQ(f.word(k + 0x14), 0x00000000u);
  EXPECT_EQ(f.word(l + 0x14), 0x40000000u) << "nothing to clear: the walk stops";
  // m has no children either and would lose all three bits if the walk reached it.
  EXPECT_EQ(f.word(m + 0x14), 0x70000000u);
  EXPECT_TRUE(stores_off_stack(f.call_with(RecalcParentTrspBits, {0})).empty());
}

// ---- resets --------------------------------------------------------------------------------

u32 reset_desc(JobjFixture& f, u32 seed, u32 child = 0, u32 next = 0) {
  // Lays out a description with the child link at +0x08, the next link at +0x0C and nine
  // consecutive transform words from +0x14. The words count up from the seed, so each can be
  // recognised after the copy.
  const u32 d = f.alloc(0x40);
  f.set_u32(d + 0x08, child);
  f.set_u32(d + 0x0C, next);
  for (u32 i = 0; i < 9; ++i) f.set_u32(d + 0x14 + 4 * i, seed + i);
  return d;
}

TEST(JObjResetRST, CopiesTheDescriptionsTransformAndMarksTheJointUnlessTold) {
  struct Case {
    const char* name;
    u32 flags;
    bool marked_now;
  };
  // The copy takes place in all four cases; the flags decide about the marking alone. An already
  // dirty joint is not marked again, so its clean child stays clean, and 0x02000000 suppresses the
  // marking of joint and child.
  const Case cases[] = {{"clean", 0x0, true}, {"already dirty", 0x40, false}, {"no marking", 0x02000000, false},
                        {"a user matrix is marked", 0x00800000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobjFixture f;
    const u32 j = f.joint(c.flags), child = f.joint();
    f.adopt(j, {child});
    // This is the fourth rotation word, for which the description has no value. It must keep what
    // it had.
    f.set_u32(j + 0x28, 0x12345678);
    // The seed starts a run of signalling NaN patterns. They arrive unchanged only if the words
    // are copied bit for bit, as arithmetic on them would turn them into quiet NaNs.
    const u32 d = reset_desc(f, 0x7F800001);
    f.call_with(JObjResetRST, {j, d});
    // The joint's words are not consecutive like the description's: +0x28 is left out between the
    // rotation and the scale.
    const u32 at[9] = {0x1C, 0x20, 0x24, 0x2C, 0x30, 0x34, 0x38, 0x3C, 0x40};
    for (u32 i = 0; i < 9; ++i) EXPECT_EQ(f.word(j + at[i]), 0x7F800001 + i) << i;
    EXPECT_EQ(f.word(j + 0x28), 0x12345678u);
    EXPECT_EQ(f.word(j + 0x14), c.flags | (c.marked_now || c.flags == 0x40 ? 0x40 : 0));
    EXPECT_EQ(f.word(child + 0x14), c.marked_now ? 0x40u : 0u);
  }
  JobjFixture f;
  EXPECT_TRUE(stores_off_stack(f.call_with(JObjResetRST, {0, reset_desc(f, 1)})).empty());
  EXPECT_TRUE(stores_off_stack(f.call_with(JObjResetRST, {f.joint(), 0})).empty());
}

TEST(JObjResetRST, TheTreeFormResetsJointsWithADescriptionAtTheirPlaceButNotBelowAnInstance) {
  JobjFixture f;
  // root: a (a1, a2), b (instance: b1), c; descriptions: root: da (da1), db (db1)
  const u32 root = f.joint(), a = f.joint(), b = f.joint(0x1000), c = f.joint(), a1 = f.joint(), a2 = f.joint(),
            b1 = f.joint();
  f.adopt(root, {a, b, c});
  f.adopt(a, {a1, a2});
  f.set_u32(b + 0x10, b1);
  // Built from the leaves up, because each description needs the addresses of its child and next
  // one. db1 exists so that b1 is left alone on account of b's instance flag and not for want of a
  // description.
  const u32 da1 = reset_desc(f, 0x100), db1 = reset_desc(f, 0x200);
  const u32 db = reset_desc(f, 0x300, db1), da = reset_desc(f, 0x400, da1, db);
  const u32 dr = reset_desc(f, 0x500, da);
  f.call_with(TUL_JObjResetRST, {root, dr});
  EXPECT_EQ(f.word(root + 0x1C), 0x500u);
  EXPECT_EQ(f.word(a + 0x1C), 0x400u);
  EXPECT_EQ(f.word(a1 + 0x1C), 0x100u);
  // Joints and descriptions are paired by position: da has one child, so a1 gets it and a2 gets
  // none. The same happens to c, since db has no next.
  EXPECT_EQ(f.word(a2 + 0x1C), 0u) << "no description";
  EXPECT_EQ(f.word(b + 0x1C), 0x300u);
  EXPECT_EQ(f.word(b1 + 0x1C), 0u) << "below an instance";
  EXPECT_EQ(f.word(c + 0x1C), 0u);
  const u32 instance_root = f.joint(0x1000);
  f.set_u32(instance_root + 0x10, a);
  f.call_with(TUL_JObjResetRST, {instance_root, reset_desc(f, 0x600, reset_desc(f, 0x700))});
  EXPECT_EQ(f.word(instance_root + 0x1C), 0x600u);
  // a keeps the 0x400 of the first call, although the root's description has a child that matches
  // it by position. The instance rule thus holds for the joint the call starts from as well.
  EXPECT_EQ(f.word(a + 0x1C), 0x400u);
}

TEST(JObjResetRST, TheTreeFormResetsTheJointAndEachChildFromTheirOwnSites) {
  // root (a (a1), c) with descriptions for root, a and a1: root from the
  // first site, a from the second, a1 from the first of the nested call.
  JobjFixture f;
  // With the single-joint reset replaced, the test sees one recorded call per joint reset and
  // where each came from.
  f.stub(JObjResetRST);
  const u32 root = f.joint(), a = f.joint(), c = f.joint(), a1 = f.joint();
  f.adopt(root, {a, c});
  f.adopt(a, {a1});
  const u32 da1 = reset_desc(f, 0x100), da = reset_desc(f, 0x200, da1), dr = reset_desc(f, 0x300, da);
  f.call_with(TUL_JObjResetRST, {root, dr});
  std::vector<u32> reset;
  for (const testing::StubCall& call : f.calls_to(JObjResetRST)) reset.push_back(call.arg(3));
  EXPECT_EQ(reset, (std::vector<u32>{root, a, a1}));
  EXPECT_EQ(testing::return_offsets(f, TUL_JObjResetRST, JObjResetRST), (std::vector<u32>{12, 16, 12}));
}

// ---- flag setters ---------------------------------------------------------------------------

struct FlagCase {
  const char* name;
  // The last word is the flags expected before any marking is added; the test puts 0x40 on top
  // when the case says so.
  u32 fn, flags, bits, after;
  bool marks;
};

TEST(JObjFlagSetters, ChangeTheBitsAndMarkTheMatrixWhenTheScaleModeBitDiffers) {
  // The marking compares bit 0x8 of the old flags with bit 0x8 of the argument, for setting and
  // clearing alike. Old 0x8 with argument 0x0 differs and marks; old 0x8 with argument 0x8 agrees
  // and does not, even when clearing. A dirty joint is not marked again, while a user-matrix joint
  // counts as clean.
  const FlagCase cases[] = {
      {"set a bit", TUL_JObjSetFlags, 0x0, 0x10, 0x10, false},
      {"set the scale mode", TUL_JObjSetFlags, 0x0, 0x8, 0x8, true},
      {"set nothing on a scale-mode joint", TUL_JObjSetFlags, 0x8, 0x0, 0x8, true},
      {"set the scale mode again", TUL_JObjSetFlags, 0x8, 0x8, 0x8, false},
      {"set on a dirty joint", TUL_JObjSetFlags, 0x40, 0x8, 0x48, false},
      {"clear a bit", TUL_JObjClearFlags, 0x30, 0x10, 0x20, false},
      {"clear the scale mode", TUL_JObjClearFlags, 0x8, 0x8, 0x0, false},
      {"clear the scale mode of a clean joint without it", TUL_JObjClearFlags, 0x0, 0x8, 0x0, true},
      {"clear on a user-matrix joint", TUL_JObjClearFlags, 0x00800000, 0x8, 0x00800000, true},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    JobjFixture f;
    const u32 j = f.joint(c.flags), child = f.joint();
    f.adopt(j, {child});
    f.call_with(c.fn, {j, c.bits});
    EXPECT_EQ(f.word(j + 0x14), c.after | (c.marks ? 0x40 : 0));
    // The child shows that the marking goes down the tree and is not just a bit set on the joint
    // itself.
    EXPECT_EQ(f.word(child + 0x14), c.marks ? 0x40u : 0u);
  }
  JobjFixture f;
  EXPECT_TRUE(stores_off_stack(f.call_with(TUL_JObjSetFlags, {0, 0xFF})).empty());
  EXPECT_TRUE(stores_off_stack(f.call_with(TUL_JObjClearFlags, {0, 0xFF})).empty());
}

TEST(JObjFlagSetters, TheTreeFormsReachTheSubtreeButNotBelowAnInstanceReadAfterTheUpdate) {
  // root: a (a1), b (b1 (b11)); `reached` has a bit per joint: root a b a1 b1 b11 (bit 0 = root).
  struct Case {
    const char* name;
    u32 fn, bits;
    u32 base, root_flags, b_flags;
    u32 reached;
  };
  // 0x3F is all six joints. 0x0F stops at b: b itself is changed, b1 and b11 are not. The instance
  // bit is read after the update, so setting 0x1000 on the root ends the walk there, while
  // clearing it with 0x1010 opens the way down at each level.
  const Case cases[] = {
      {"set", TUL_JObjSetFlagsAll, 0x10, 0x0, 0x0, 0x0, 0x3F},
      {"set below an instance", TUL_JObjSetFlagsAll, 0x10, 0x0, 0x0, 0x1000, 0x0F},
      {"setting the instance bit stops the descent at the root", TUL_JObjSetFlagsAll, 0x1000, 0x0, 0x0, 0x0, 0x01},
      {"clear", TUL_JObjClearFlagsAll, 0x10, 0x10, 0x10, 0x10, 0x3F},
      {"clearing the instance bit lets it go on", TUL_JObjClearFlagsAll, 0x1010, 0x1010, 0x1010, 0x1010, 0x3F},
      {"an instance root is changed alone", TUL_JObjClearFlagsAll, 0x10, 0x10, 0x1010, 0x10, 0x01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobjFixture f;
    const u32 root = f.joint(c.root_flags), a = f.joint(c.base), b = f.joint(c.b_flags), a1 = f.joint(c.base),
              b1 = f.joint(c.base), b11 = f.joint(c.base);
    f.adopt(root, {a, b});
    f.adopt(a, {a1});
    f.adopt(b, {b1});
    f.adopt(b1, {b11});
    f.call_with(c.fn, {root, c.bits});
    const bool set = c.fn == TUL_JObjSetFlagsAll;
    const u32 joints[] = {root, a, b, a1, b1, b11};
    const u32 before[] = {c.root_flags, c.base, c.b_flags, c.base, c.base, c.base};
    for (u32 i = 0; i < 6; ++i) {
      // No case passes or holds bit 0x8, so no joint is marked dirty and the whole flags word can
      // be compared exactly.
      const u32 changed = set ? before[i] | c.bits : before[i] & ~c.bits;
      EXPECT_EQ(f.word(joints[i] + 0x14), (c.reached >> i) & 1 ? changed : before[i]) << "joint " << i;
    }
  }
}

TEST(JObjFlagSetters, TheTreeFormsMarkEachJointThroughTheDirtyMarkingFunction) {
  JobjFixture f;
  // Keeps the marking from spreading, so each recorded call stems from one joint's own comparison
  // and no 0x40 appears in the flags.
  f.stub(TUL_JObjSetMtxDirtySub);
  const u32 root = f.joint(0x8), a = f.joint(0x0), a1 = f.joint(0x8);
  f.adopt(root, {a});
  f.adopt(a, {a1});
  f.call_with(TUL_JObjClearFlagsAll, {root, 0x8});
  std::vector<u32> marked;
  for (const testing::StubCall& call : f.calls_to(TUL_JObjSetMtxDirtySub)) marked.push_back(call.arg(3));
  // Clearing 0x8 finds the bit set in root and a1, which agrees with the argument, and unset in a,
  // which differs. a is therefore the one joint marked.
  EXPECT_EQ(marked, (std::vector<u32>{a}));
  EXPECT_EQ(f.word(root + 0x14), 0u);
  EXPECT_EQ(f.word(a1 + 0x14), 0u);
}

// Guest callers rely on the saved registers holding their values across a call. Each block fills
// them with known marks, runs one function and expects none changed. The marks go in last, after
// the scene is built, so that nothing but the call can disturb them.
TEST(JObjMatrixFunctions, KeepTheCallersSavedRegisters) {
  {
    JobjFixture f;
    const Tree t = tree(f, 0, 0, 0);
    mark_saved_registers(f.cpu());
    f.call_with(TUL_JObjSetMtxDirtySub, {t.root});
    EXPECT_EQ(changed_saved_registers(f.cpu()), std::vector<std::string>{}) << "dirty marking";
  }
  {
    SetupFixture f;
    // The effector with a parent takes the longest way through the rebuild: the parameter lookup,
    // the dot product, two scalings and the sum.
    const u32 p = f.joint(), e = f.joint(0x00600040), r = f.alloc(0x10);
    f.adopt(p, {e});
    f.set_u32(p + 0x74, f.alloc(12));
    f.stub_r3(a::TUL_RObjGetByType, r);
    f.stub_all({a::PSVECDotProduct, a::PSVECScale, a::PSVECAdd});
    mark_saved_registers(f.cpu());
    f.call_with(TUL_JObjSetupMatrixSub, {e});
    EXPECT_EQ(changed_saved_registers(f.cpu()), std::vector<std::string>{}) << "an effector's rebuild";
  }
  {
    MakeFixture f;
    // Both the parent and the followed joint are dirty, so one call goes through two rebuild
    // requests, the parent product and the path override, and its values have to survive all the
    // calls between.
    const u32 p = f.joint(0x40), j = f.joint(), followed = f.joint(0x40), aobj = f.alloc(0x20);
    f.adopt(p, {j});
    f.set_u32(p + 0x74, f.vec(1, 2, 3));
    f.set_u32(aobj + 0x18, followed);
    f.set_u32(j + 0x7C, aobj);
    mark_saved_registers(f.cpu());
    f.call_with(TUL_JObjMakeMatrix, {j});
    EXPECT_EQ(changed_saved_registers(f.cpu()), std::vector<std::string>{}) << "the make-matrix method";
  }
}

}  // namespace
}  // namespace korv::game::sub11_tests

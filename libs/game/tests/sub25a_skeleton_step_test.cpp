// One animation step of a fighter's skeleton: the order of the step's calls,
// the blend weights from the frames still to go (or the copy once the blend
// is reached), the looping frame count, and the sub-tree walk that skips
// joints animated elsewhere.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub25a_stores.h"

namespace korv::game::sub25a_skeleton_step_test {
namespace {

// Three functions are entered here: the whole step, the animation of the skeleton within it, and
// the walk over a sub-tree. Functions of the same unit run for real and call one another through
// planted sites, while the outer ones are stubs, and only stubbed targets appear in the expected
// call lists. The tests compare those lists in order, together with the stores into the fighter,
// whose words hold the blend length at + 0x8A4, the blend progress at + 0x8A8, the frame at +
// 0x894 and the loop count at + 0x898. Since the call log is never cleared, looping tests read it
// from a remembered index.
constexpr u32 kStep = 0x8006EBA4;
constexpr u32 kAnimate = 0x8006E9B4;
constexpr u32 kSubTree = 0x8006E7B8;
constexpr u32 kExtract = 0x8006E054;
constexpr u32 kCurrentFrame = 0x8006F3DC;
constexpr u32 kInterpolate = 0x8006FE9C;
constexpr u32 kCopyOver = 0x8006FF74;
constexpr u32 kSlotBlend = 0x800707B0;
constexpr u32 kScript = 0x80073240;
constexpr u32 kPulled = 0x800DB500;
constexpr u32 kBoneIndex = 0x8007500C;
constexpr u32 kFramerate = 0x8000BD28;
constexpr u32 kJObjCurrFrame = 0x8000BDB4;
constexpr u32 kClearFlagsAll = 0x80371F9C;
constexpr u32 kAnimAll = 0x80370928;
constexpr u32 kJObjAnim = 0x80370780;
constexpr u32 kGetFlags = 0x80371CE8;
constexpr u32 kInitEnd = 0x803640A0;
constexpr u32 kInvoke = 0x803640B0;
constexpr u32 kBlendJoints = 0x8000C490;
constexpr u32 kCopySrt = 0x8000C7BC;
constexpr u32 kPartsTable = 0x804D6544;
constexpr u32 kC1 = 0x804D829C;
constexpr u32 kC2 = 0x804D8298;

constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kParts = 0x80620000;
constexpr u32 kKindRecords = 0x80630000;
constexpr u32 kRoot = 0x80640000;
constexpr u32 kBlendRoot = 0x80640100;
constexpr u32 kKind = 2;

// Skeleton and blend joints live in separate ranges outside the fighter's, so an argument shows
// its tree at once and joint stores never pass the fighter filter.
u32 joint(u32 i) { return 0x80650000 + 0x100 * i; }
u32 blend_joint(u32 i) { return 0x80660000 + 0x100 * i; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Keeps only stores whose address begins with 8061, in order, so a word written twice appears
// twice.
std::vector<std::string> fighter_stores(const mem::WriteLog& log) {
  std::vector<std::string> out;
  for (const std::string& s : testing::store_texts(log))
    if (s.compare(0, 4, "8061") == 0) out.push_back(s);
  return out;
}

// The fighter has two parts: part 1 is eligible and has a joint in both trees, and part 0 is left
// for the tests to fill. c1 is 0, so a blend length of zero means no blend.
struct SkeletonStep : ::testing::Test {
  SkeletonStep() {
    f.register_unit("vantor/ft/ftanim");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x4, kKind);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kFighter + 0x8AC, kBlendRoot);
    f.set_u32(kPartsTable, kKindRecords);
    f.set_u32(kKindRecords + 4 * kKind, kKindRecords + 0x100);
    f.set_u32(kKindRecords + 0x108, 2);
    f.set_u32(kParts + 16 * 1, joint(1));
    f.set_u32(kParts + 16 * 1 + 4, blend_joint(1));
    f.set_u8(kParts + 16 * 1 + 8, 0x40);
    f.set_f32(kC1, 0.0f);
    f.set_f32(kC2, 1.25f);  // unusual: a folded 1.0 shows
    for (const u32 t :
         {kScript, kPulled, kClearFlagsAll, kAnimAll, kJObjAnim, kGetFlags, kInitEnd, kInvoke, kBlendJoints, kCopySrt})
      f.stub(t);
    // The frame rate of the blend tree and its current frame get different values, 3.0 and 7.5, so
    // the expected stores show which one was used.
    f.stub(kFramerate, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 3.0; });
    f.stub(kJObjCurrFrame, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 7.5; });
    // Site n returns to the function's address plus 4 times (n + 1). In the step, the script call
    // is the second site and returns to + 8, and the last one returns to + 16. Changing the order
    // of a list changes the link registers the tests expect.
    engine_smoke::plant_bl_calls(f, kStep, {kAnimate, kScript, kSlotBlend, kPulled});
    engine_smoke::plant_bl_calls(
        f, kAnimate,
        {kClearFlagsAll, kBoneIndex, kBoneIndex, kExtract, kSubTree, kFramerate, kSubTree, kBoneIndex, kBoneIndex,
         kExtract, kAnimAll, kInterpolate, kCopyOver, kCurrentFrame, kCurrentFrame});
    engine_smoke::plant_bl_calls(f, kSubTree, {kInitEnd, kJObjAnim, kGetFlags, kInvoke});
    engine_smoke::plant_bl_calls(f, kCurrentFrame, {kJObjCurrFrame});
    engine_smoke::plant_bl_calls(f, kInterpolate, {kCopySrt, kBlendJoints});
    engine_smoke::plant_bl_calls(f, kCopyOver, {kCopySrt});
    // Five slots of 20 bytes each get 0xFF in their byte 0x11. Set this way they add no call and
    // no fighter store to the step.
    for (u32 s = 0; s < 5; ++s) f.set_u8(kFighter + 0x8B0 + 20 * s + 0x11, 0xFF);
  }
  // The optional start index lets a looping test leave out the calls of earlier cases.
  std::vector<u32> targets(u32 from = 0) const {
    std::vector<u32> out;
    for (u32 i = from; i < f.calls().size(); ++i) out.push_back(f.calls()[i].target);
    return out;
  }
  testing::PortFixture f;
};

// The animation and slot functions leave no trace in this state, so only the two stubs remain, and
// the order of script before anchor is what the test holds fixed.
TEST_F(SkeletonStep, StepRunsAnimationScriptSlotsAndAnchorInOrder) {
  f.set_u32(kFighter + 0x14, 0xFFFFFFFF);  // no animation: the skeleton is left alone
  f.set_u32(kFighter + 0x894, 0x12345678);
  f.cpu().regs.gpr[3] = kGObj;
  const auto stores = fighter_stores(f.call(kStep));
  EXPECT_TRUE(stores.empty());
  ASSERT_EQ(targets(), (std::vector<u32>{kScript, kPulled}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].lr, kStep + 8);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].lr, kStep + 16);
}

// Progress grows by the frame rate first, and the grown value is stored before it is compared with
// the length. That is why the reached case expects two stores to + 0x8A8, 5 and then 4. The frame
// at + 0x894 is stored last, from the blend root, because none of these lengths equals c1.
TEST_F(SkeletonStep, BlendWeightsFromTheFramesStillToGo) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* name;
    f32 length, progress;
    std::vector<std::string> stores;
    u32 mover;   // kBlendJoints or kCopySrt
    // A pair of zeros beside kBlendJoints means that both weights must be NaN; beside kCopySrt the
    // weights are not looked at.
    f64 w1, w2;  // for the blend
  };
  const std::vector<Case> cases = {
      // rate 3: progress 2 -> 5, still 5 to go: w1 = 3 / 8, w2 = 1.25 - w1.
      {"running",
       10.0f,
       2.0f,
       {sub25a::store_text(0x806108A8, bits(5.0f)), sub25a::store_text(0x80610894, bits(7.5f))},
       kBlendJoints,
       0.375,
       0.875},
      // progress 2 -> 5 reaches 4: clamped, weights (c2, c1): the copy.
      {"reached",
       4.0f,
       2.0f,
       {sub25a::store_text(0x806108A8, bits(5.0f)), sub25a::store_text(0x806108A8, bits(4.0f)),
        sub25a::store_text(0x80610894, bits(7.5f))},
       kCopySrt,
       0,
       0},
      {"NaN length",
       kNaN,
       2.0f,
       {sub25a::store_text(0x806108A8, bits(5.0f)), sub25a::store_text(0x80610894, bits(7.5f))},
       kBlendJoints,
       0,
       0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Any index other than 0xFFFFFFFF would do to get past the no-animation exit; 4 is simply one
    // of them.
    f.set_u32(kFighter + 0x14, 4);
    f.set_u32(kFighter + 0x594, 0);
    f.set_f32(kFighter + 0x8A4, k.length);
    f.set_f32(kFighter + 0x8A8, k.progress);
    f.set_u32(kParts, 0);  // part 0 without a joint: the sub-tree walk animates nothing
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kGObj;
    const auto stores = fighter_stores(f.call(kAnimate));
    EXPECT_EQ(stores, k.stores);
    const std::vector<u32> made = targets(before);
    // The frame rate is read first, then the sub-tree walk opens and closes without a joint. The
    // blend tree is animated before its joints are mixed into the skeleton, and the frame is asked
    // for at the end.
    EXPECT_EQ(made, (std::vector<u32>{kFramerate, kInitEnd, kInvoke, kAnimAll, k.mover, kJObjCurrFrame}));
    EXPECT_EQ(f.calls()[before].arg(3), kBlendRoot);
    EXPECT_EQ(f.calls()[before + 3].arg(3), kBlendRoot);
    const auto& mover = f.calls()[before + 4];
    // The blend tree's joint comes first and the skeleton's second, for the mix and for the copy
    // alike.
    EXPECT_EQ(mover.arg(3), blend_joint(1));
    EXPECT_EQ(mover.arg(4), joint(1));
    if (k.mover == kBlendJoints && k.w1 != 0) {
      // Exact equality is fine here: 3 / 8 and 1.25 - 3 / 8 are both exact in binary.
      EXPECT_EQ(mover.farg(1), k.w1);
      EXPECT_EQ(mover.farg(2), k.w2);
    }
    if (k.mover == kBlendJoints && k.w1 == 0) {
      EXPECT_TRUE(std::isnan(mover.farg(1)));
      EXPECT_TRUE(std::isnan(mover.farg(2)));
    }
    EXPECT_EQ(f.calls()[before].lr, kAnimate + 24);
    EXPECT_EQ(f.calls()[before + 3].lr, kAnimate + 44);
  }
}

TEST_F(SkeletonStep, NoBlendClearsFlagsThenAnimatesFromPartZeroAndKeepsTheLoopCount) {
  f.set_u32(kFighter + 0x14, 4);
  f.set_f32(kFighter + 0x8A4, -0.0f);       // equal to c1 under the unordered compare
  f.set_u32(kFighter + 0x594, 0x20000000);  // keep the looping frame count
  f.set_f32(kFighter + 0x894, 20.0f);
  f.set_f32(kFighter + 0x898, 100.0f);
  f.set_f32(kFighter + 0x89C, 1.5f);
  f.set_u32(kParts, 0);
  constexpr u32 kState = 0x80641000;
  // With the length equal to c1 the frame comes from the first eligible part with a state, so part
  // 1 must have one; the blend root's 7.5 would appear otherwise.
  f.set_u32(joint(1) + 0x7C, kState);
  f.set_f32(kState + 4, 12.5f);
  f.cpu().regs.gpr[3] = kGObj;
  const auto stores = fighter_stores(f.call(kAnimate));
  // The frame went from 20 back to 12.5, which counts as a loop: 100 + 20 + 1.5 = 121.5, the old
  // count plus the old frame plus the rate. The new frame is stored after it, since the sum needs
  // the old one.
  EXPECT_EQ(stores, (std::vector<std::string>{sub25a::store_text(0x80610898, bits(121.5f)),
                                              sub25a::store_text(0x80610894, bits(12.5f))}));
  EXPECT_EQ(targets(), (std::vector<u32>{kClearFlagsAll, kInitEnd, kInvoke}));
  EXPECT_EQ(f.calls()[0].arg(3), kRoot);
  EXPECT_EQ(f.calls()[0].arg(4), 0x20000u);
  EXPECT_EQ(f.calls()[0].lr, kAnimate + 4);

  // The frame not going back: only the frame is stored.
  f.set_f32(kFighter + 0x894, 12.0f);
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_EQ(fighter_stores(f.call(kAnimate)), (std::vector<std::string>{sub25a::store_text(0x80610894, bits(12.5f))}));
}

// Joints and part entries are walked side by side, and the depth byte of each used entry matches
// its joint's place in the tree. A driven joint is not animated itself, but its children still
// are.
TEST_F(SkeletonStep, SubTreeWalkSkipsDrivenPartsAndStopsAtTheStartJoint) {
  // J0 (part 0, depth 0): child J1 (part 1, depth 1, driven: 0x04); J1: child J2 and sibling J3.
  // Entry 2 lacks 0x40 and is stepped over: J2 is entry 3 (depth 2), J3 entry 4 (depth 1).
  const u32 j0 = joint(0), j1 = joint(1), j2 = joint(2), j3 = joint(3);
  f.set_u32(j0 + 0x10, j1);
  f.set_u32(j1 + 0xC, j0);
  f.set_u32(j1 + 0x10, j2);
  f.set_u32(j1 + 0x8, j3);
  f.set_u32(j2 + 0xC, j1);
  f.set_u32(j3 + 0xC, j0);
  struct Entry {
    u32 joint;
    u8 flags, depth;
  };
  // Entry 2 has no joint and a depth of 9, which fits no joint here, so a walk that failed to step
  // over it would lose its place. The last entry is eligible but has no joint.
  const Entry entries[] = {{j0, 0x40, 0}, {j1, 0x44, 1}, {0, 0x00, 9}, {j2, 0x40, 2}, {j3, 0x40, 1}, {0, 0x40, 0}};
  for (u32 i = 0; i < 6; ++i) {
    f.set_u32(kParts + 16 * i, entries[i].joint);
    f.set_u8(kParts + 16 * i + 8, entries[i].flags);
    f.set_u8(kParts + 16 * i + 0xC, entries[i].depth);
  }
  struct Case {
    u32 start;
    std::vector<u32> animated;
  };
  // Starting at entry 1, driven J1 is skipped and J2 animated, and the walk ends on its return to
  // J1 without crossing to sibling J3. Starting at entry 3 gives J2 alone, and entry 5 has nothing
  // to walk.
  for (const Case& k : {Case{0, {j0, j2, j3}}, Case{1, {j2}}, Case{3, {j2}}, Case{5, {}}}) {
    SCOPED_TRACE(k.start);
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = k.start;
    f.call(kSubTree);
    std::vector<u32> animated;
    u32 inits = 0, invokes = 0;
    for (u32 i = before; i < f.calls().size(); ++i) {
      const auto& c = f.calls()[i];
      if (c.target == kJObjAnim) {
        animated.push_back(c.arg(3));
        EXPECT_EQ(c.lr, kSubTree + 8);
      }
      inits += c.target == kInitEnd;
      invokes += c.target == kInvoke;
    }
    EXPECT_EQ(animated, k.animated);
    // Each walk opens and closes exactly once, even when it animates nothing, and every animation
    // call falls between the two.
    EXPECT_EQ(inits, 1u);
    EXPECT_EQ(invokes, 1u);
    EXPECT_EQ(f.calls()[before].target, kInitEnd);
    EXPECT_EQ(f.calls().back().target, kInvoke);
  }
}

}  // namespace
}  // namespace korv::game::sub25a_skeleton_step_test

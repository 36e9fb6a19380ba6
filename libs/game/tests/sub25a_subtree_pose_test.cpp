// A descriptor pose onto a sub-tree's skeleton or blend joints (copy or
// interpolation, slot-driven parts left alone), the three animation-flag
// wrappers with mask 1, and the recorded X rotation that reports a change.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub25a_subtree_pose_test {
namespace {

// Drives the sub-tree pose, the animation-flag wrappers and the X rotation record with stubbed
// callees, and checks which callee was reached, with what arguments and from which call site. The
// fixture lays out six parts whose flags differ, plus a three-node descriptor tree, so that one
// pose call meets a copy, a grouped part, a slot-driven part and an interpolation. Recorded calls
// pile up within a test, so loops that run a routine again count from an index taken before the
// call or take the last entry.
constexpr u32 kPoseSkeleton = 0x80070010;
constexpr u32 kPoseBlend = 0x80070108;
constexpr u32 kReqAll = 0x80070710;
constexpr u32 kReqOne = 0x80070734;
constexpr u32 kRemoveAll = 0x80070758;
constexpr u32 kRotX = 0x80070FD0;
constexpr u32 kWalkJoint = 0x8006DE00;
constexpr u32 kPartGroup = 0x8007506C;
constexpr u32 kCopy = 0x8000B4FC;
constexpr u32 kInterp = 0x8000C868;
constexpr u32 kEngineReqAll = 0x8036F7B0;
constexpr u32 kEngineReqOne = 0x8036F718;
constexpr u32 kEngineRemoveAll = 0x8036F550;
constexpr u32 kBoneIndex = 0x8007500C;
constexpr u32 kPartRotX = 0x80075E78;

constexpr u32 kFighter = 0x80610000;
constexpr u32 kParts = 0x80620000;
constexpr u32 kDesc = 0x80640000;
constexpr u32 kKind = 6;

u32 joint(u32 i) { return 0x80650000 + 0x100 * i; }
u32 blend_joint(u32 i) { return 0x80660000 + 0x100 * i; }
u32 desc(u32 i) { return kDesc + 0x40 * i; }

struct SubtreePose : ::testing::Test {
  SubtreePose() {
    f.register_unit("vantor/ft/ftanim");
    f.set_u32(kFighter + 0x4, kKind);
    f.set_u32(kFighter + 0x5E8, kParts);
    for (const u32 t : {kCopy, kInterp, kEngineReqAll, kEngineReqOne, kEngineRemoveAll}) f.stub(t);
    // Part 3 is the only one reported as grouped. It uses up no descriptor, which shifts the
    // pairing of the parts after it.
    f.stub(kPartGroup, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 3 ? 1 : 0; });
    // Return addresses follow the list order: kCopy is second and returns to the routine's start +
    // 8, kInterp third and returns to + 12. kWalkJoint has a call site here but no stub, so the
    // tree walk itself is not among the recorded calls.
    for (const u32 fn : {kPoseSkeleton, kPoseBlend})
      engine_smoke::plant_bl_calls(f, fn, {kPartGroup, kCopy, kInterp, kWalkJoint});
    engine_smoke::plant_bl_calls(f, kReqAll, {kEngineReqAll});
    engine_smoke::plant_bl_calls(f, kReqOne, {kEngineReqOne});
    engine_smoke::plant_bl_calls(f, kRemoveAll, {kEngineRemoveAll});
    engine_smoke::plant_bl_calls(f, kRotX, {kBoneIndex, kPartRotX});
    // D0 with children D1, D2 (child +0x8, sibling +0xC).
    f.set_u32(desc(0) + 0x8, desc(1));
    f.set_u32(desc(1) + 0xC, desc(2));
    // Bit 0x08 chooses the copy and its absence the interpolation. Bit 0x04 means a slot drives
    // the part and wins over 0x08, as part 4 with 0x0C shows.
    const u8 flags[] = {0, 0, 0x08, 0x40, 0x0C, 0x40};
    for (u32 i = 0; i < 6; ++i) {
      f.set_u32(kParts + 16 * i, joint(i));
      f.set_u32(kParts + 16 * i + 4, blend_joint(i));
      f.set_u8(kParts + 16 * i + 8, flags[i]);
    }
  }
  testing::PortFixture f;
};

TEST_F(SubtreePose, PoseGoesToTheChosenJointsByCopyOrInterpolation) {
  // The two routines differ in the joint they write; pick gives the address expected for a part.
  struct Case {
    const char* name;
    u32 fn;
    u32 (*pick)(u32);
  };
  for (const Case k : {Case{"skeleton", kPoseSkeleton, joint}, Case{"blend skeleton", kPoseBlend, blend_joint}}) {
    SCOPED_TRACE(k.name);
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = 2;
    f.cpu().regs.gpr[5] = desc(0);
    // 0.1 has no exact single, so the f64(0.1f) expected below proves the value is rounded to
    // single before it is passed on. The second value is NaN to show that it gets through.
    f.cpu().regs.fpr[1].ps0 = 0.1;
    f.cpu().regs.fpr[2].ps0 = std::numeric_limits<f64>::quiet_NaN();
    f.call(k.fn);
    // Model part 2 (0x08) copies D0, part 3 is grouped, part 4 (0x0C) is slot-driven with D1, part 5 takes D2.
    std::vector<u32> targets;
    // Group queries are dropped from the list, which leaves the pose calls in the order they were
    // made.
    for (u32 i = before; i < f.calls().size(); ++i)
      if (f.calls()[i].target != kPartGroup) targets.push_back(f.calls()[i].target);
    ASSERT_EQ(targets, (std::vector<u32>{kCopy, kInterp}));
    const auto copy = f.calls_to(kCopy).back();
    EXPECT_EQ(copy.arg(3), k.pick(2));
    EXPECT_EQ(copy.arg(4), desc(0));
    EXPECT_EQ(copy.lr, k.fn + 8);
    const auto interp = f.calls_to(kInterp).back();
    EXPECT_EQ(interp.arg(3), desc(2));
    EXPECT_EQ(interp.arg(4), k.pick(5));
    // The interpolation gets the same joint in both of its last two pointer arguments.
    EXPECT_EQ(interp.arg(5), k.pick(5));
    EXPECT_EQ(interp.farg(1), f64(0.1f));
    // NaN is not equal to itself, so an EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(interp.farg(2)));
    EXPECT_EQ(interp.lr, k.fn + 12);
  }
}

TEST_F(SubtreePose, NullDescriptorWritesTheWalkWordsOnly) {
  for (const u32 fn : {kPoseSkeleton, kPoseBlend}) {
    SCOPED_TRACE(fn);
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = 0;
    f.cpu().regs.gpr[5] = 0;
    // The expected addresses put sp at 0x816FFFC0 after the 64-byte frame is made, so sp+16 is
    // 0x816FFFD0 and sp+20 is 0x816FFFD4. A text starting with 81 is a store to the stack.
    const auto stores = testing::store_texts(f.call(fn));
    // 64-byte frame: the cursor at sp+16, the walk state at sp+20.
    EXPECT_NE(std::find(stores.begin(), stores.end(), "816FFFD0: 00000000"), stores.end());
    EXPECT_NE(std::find(stores.begin(), stores.end(), "816FFFD4: 00000000"), stores.end());
    for (const auto& s : stores) EXPECT_EQ(s.compare(0, 2, "81"), 0) << s;
  }
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(SubtreePose, WrappersPassMaskOneAndTheRoundedFrame) {
  struct Case {
    u32 fn, target;
    bool frame;
  };
  for (const Case k : {Case{kReqAll, kEngineReqAll, true}, Case{kReqOne, kEngineReqOne, true},
                       Case{kRemoveAll, kEngineRemoveAll, false}}) {
    SCOPED_TRACE(k.fn);
    f.cpu().regs.gpr[3] = joint(1);
    // Left in r4 so that the mask of 1 seen by the callee must have been set by the wrapper.
    f.cpu().regs.gpr[4] = 0x77;
    f.cpu().regs.fpr[1].ps0 = 1.1;
    f.call(k.fn);
    // Each wrapper has a target of its own, so the first recorded call belongs to this row.
    const auto c = f.calls_to(k.target).at(0);
    EXPECT_EQ(c.arg(3), joint(1));
    EXPECT_EQ(c.arg(4), 1u);
    EXPECT_EQ(c.lr, k.fn + 4);
    if (k.frame) {
      EXPECT_EQ(c.farg(1), f64(1.1f));
    }
  }
}

TEST_F(SubtreePose, RotationRecordReportsAChange) {
  f64 rot = 0.5;
  f.stub(kBoneIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 11; });
  // Captured by reference, so each step changes the returned rotation without a new stub.
  f.stub(kPartRotX, [&rot](rt::Cpu& c) { c.regs.fpr[1].ps0 = rot; });
  f.set_f32(kFighter + 0x100, 0.25f);
  struct Step {
    f64 rot;
    u32 result, stored;
  };
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // The steps build on each other, since each compares with the word the one before stored; the
  // first compares with 0.25. The second 0.5 therefore reports no change, 1.1 is stored as the
  // single 0x3F8CCCCD, and NaN reports a change both times because it never equals the stored NaN.
  for (const Step s : {Step{0.5, 1, 0x3F000000}, Step{0.5, 0, 0x3F000000}, Step{1.1, 1, 0x3F8CCCCD},
                       Step{nan, 1, 0x7FC00000}, Step{nan, 1, 0x7FC00000}}) {
    SCOPED_TRACE(s.rot);
    rot = s.rot;
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kFighter;
    f.call(kRotX);
    EXPECT_EQ(f.cpu().regs.gpr[3], s.result);
    EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x100), s.stored);
    // Two calls per step: the first turns 53 into the index 11, and the second asks for that
    // part's rotation.
    ASSERT_EQ(f.calls().size() - before, 2u);
    EXPECT_EQ(f.calls()[before].arg(3), kFighter);
    EXPECT_EQ(f.calls()[before].arg(4), 53u);
    EXPECT_EQ(f.calls()[before].lr, kRotX + 4);
    EXPECT_EQ(f.calls()[before + 1].arg(3), kFighter);
    EXPECT_EQ(f.calls()[before + 1].arg(4), 11u);
    EXPECT_EQ(f.calls()[before + 1].lr, kRotX + 8);
  }
}

}  // namespace
}  // namespace korv::game::sub25a_subtree_pose_test

// The joint helper unit on the port fixture: the tree searches recursing
// through the guest, a pose copy, the free-register search, the light search
// and the byte fill.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::lb_joint_helpers_smoke_test {
namespace {

// Exercises the joint helpers by writing joints, materials and lights straight into guest memory
// at their field offsets and calling each routine by address. Tests share only the layout
// constants, since every one gets a new fixture. Where a routine copies words, the inputs are bit
// patterns that float arithmetic could alter, and where it may skip work, the call log shows which
// path it took.
constexpr u32 kFindJObjWithAObj = 0x8000BC04;
constexpr u32 kGetJObjCurrFrame = 0x8000BDB4;
constexpr u32 kRunningInWalk = 0x8000B09C;
constexpr u32 kCopyPose = 0x8000B4FC;
constexpr u32 kFreeColorRegister = 0x8000CC5C;
constexpr u32 kLightSearch = 0x8000CDC0;
constexpr u32 kMemzero = 0x8000C160;
constexpr u32 kClearFlags = 0x80371F00;
constexpr u32 kSetMtxDirtySub = 0x803732E8;
constexpr u32 kLObjGetFlags = 0x8036539C;
constexpr u32 kWorldPosition = 0x8000B1CC;
constexpr u32 kTwoJointBlend = 0x8000C490;
constexpr u32 kSetupMatrixSub = 0x80373078;
constexpr u32 kMultVec = 0x80342AA8;
constexpr u32 kGetFlags = 0x80371CE8;
constexpr u32 kSetFlags = 0x80371D00;
constexpr u32 kZero = 0x804D7A58;
constexpr u32 kUnitScale = 0x804D7A5C;
constexpr u32 kEulerLimit = 0x804D7A60;

constexpr u32 kRoot = 0x80300000;
constexpr u32 kChild = 0x80300100;
constexpr u32 kGrandchild = 0x80300200;
constexpr u32 kAObj = 0x80300300;

class JointHelpers : public ::testing::Test {
 protected:
  JointHelpers() { fixture.register_unit("vantor/lb/lb_00B0"); }
  u32 word(u32 addr) { return rt::read32(fixture.cpu(), addr); }
  testing::PortFixture fixture;
};

TEST_F(JointHelpers, SearchFindsAGrandchildThroughTheGuestAndReadsItsFrame) {
  fixture.set_u32(kRoot + 0x10, kChild);
  fixture.set_u32(kChild + 0x10, kGrandchild);
  fixture.set_u32(kGrandchild + 0x7C, kAObj);
  // 0x41200001 is one step above 10.0f, so the exact comparison below notices any rounding on the
  // way.
  fixture.set_u32(kAObj + 0x04, 0x41200001);
  fixture.cpu().regs.gpr[3] = kRoot;
  fixture.call(kFindJObjWithAObj);
  EXPECT_EQ(fixture.cpu().regs.gpr[3], kGrandchild);
  fixture.cpu().regs.gpr[3] = kRoot;
  fixture.call(kGetJObjCurrFrame);
  EXPECT_EQ(f32(fixture.cpu().regs.fpr[1].ps0), std::bit_cast<f32>(0x41200001u));
  EXPECT_EQ(fixture.cpu().regs.gpr[1], testing::kStackTop);

  // f1 starts at -1 so that the zero for a null joint has to be written by the routine itself.
  fixture.cpu().regs.fpr[1].ps0 = -1.0;
  fixture.cpu().regs.gpr[3] = 0;
  fixture.call(kGetJObjCurrFrame);
  // -0.0 == 0.0 is true, so the sign needs its own check.
  EXPECT_FALSE(std::signbit(fixture.cpu().regs.fpr[1].ps0));
  EXPECT_EQ(fixture.cpu().regs.fpr[1].ps0, 0.0);
}

TEST_F(JointHelpers, WalkSkipsTheSubtreeOfAClosedJoint) {
  fixture.set_u32(kRoot + 0x10, kChild);
  fixture.set_u32(kChild + 0x0C, kRoot);
  fixture.set_u32(kChild + 0x7C, kAObj);
  // The root has no animation object, so the 1 comes from the child. With 0x1000 set on the root
  // the walk never goes down to it and returns 0.
  for (const auto& [root_flags, expected] : {std::pair{0u, 1u}, std::pair{0x1000u, 0u}}) {
    fixture.set_u32(kRoot + 0x14, root_flags);
    fixture.cpu().regs.gpr[3] = kRoot;
    fixture.call(kRunningInWalk);
    EXPECT_EQ(fixture.cpu().regs.gpr[3], expected) << root_flags;
  }
}

TEST_F(JointHelpers, PoseCopyClearsTheQuaternionBitAndMarksOnlyACleanMatrix) {
  fixture.stub(kClearFlags);
  fixture.stub(kSetMtxDirtySub);
  constexpr u32 kDesc = 0x80300400;
  fixture.set_u32(kDesc + 0x14, 0x7F800001);  // a signalling NaN keeps its bits
  fixture.set_u32(kDesc + 0x2C, 0x3F800000);
  // Bit 0x40 marks a matrix that is already dirty, so it is not marked again. With 0x00800000 also
  // set it no longer counts as dirty and is marked, while 0x02000000 rules marking out.
  for (const auto& [flags, marks] : {std::pair{0u, 1u}, std::pair{0x40u, 0u}, std::pair{0x00800040u, 1u},
                                     std::pair{0x02000000u, 0u}}) {
    // Calls are counted as a difference, so marks from earlier passes do not matter.
    const std::size_t before = fixture.calls_to(kSetMtxDirtySub).size();
    fixture.set_u32(kRoot + 0x14, flags);
    fixture.cpu().regs.gpr[3] = kRoot;
    fixture.cpu().regs.gpr[4] = kDesc;
    fixture.call(kCopyPose);
    EXPECT_EQ(word(kRoot + 0x1C), 0x7F800001u);
    EXPECT_EQ(word(kRoot + 0x38), 0x3F800000u);
    EXPECT_EQ(fixture.calls_to(kSetMtxDirtySub).size() - before, marks) << flags;
  }
  EXPECT_EQ(fixture.calls_to(kClearFlags).back().arg(4), 0x20000u);
}

TEST_F(JointHelpers, FreeColorRegisterSkipsStageOutputsAndExpressionRegisters) {
  constexpr u32 kMObj = 0x80300500;
  constexpr u32 kStage = 0x80300600;
  constexpr u32 kExpr = 0x80300700;
  fixture.set_u32(0x803B9FF0 + 4 * 2, 0);  // output code 2 writes register 0
  fixture.set_u32(kStage + 0x38, 2);
  fixture.set_u8(kExpr + 0x14, 1);
  fixture.set_u32(kMObj + 0x18, kStage);
  fixture.set_u32(kMObj + 0x1C, kExpr);
  // Output code 2 takes register 0 and the expression takes register 1, so a search from 0 ends at
  // 2. Register 5 is free at once, and a start at 7 finds nothing and returns -1.
  for (const auto& [start, expected] : {std::pair{0u, 2u}, std::pair{5u, 5u}, std::pair{7u, 0xFFFFFFFFu}}) {
    fixture.cpu().regs.gpr[3] = start;
    fixture.cpu().regs.gpr[4] = kMObj;
    fixture.cpu().regs.gpr[5] = 0;
    fixture.call(kFreeColorRegister);
    EXPECT_EQ(fixture.cpu().regs.gpr[3], expected) << start;
  }
}

TEST_F(JointHelpers, LightSearchLeavesTheLastFlagsWhenNoLightQualifies) {
  // The stub's value is what stays in r3 when the list runs out, so a nonzero result does not
  // prove that a light was found.
  fixture.stub(kLObjGetFlags, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x21; });
  constexpr u32 kLight = 0x80300800;
  fixture.cpu().regs.gpr[3] = kLight;
  fixture.call(kLightSearch);
  EXPECT_EQ(fixture.cpu().regs.gpr[3], 0x21u);
  ASSERT_EQ(fixture.calls_to(kLObjGetFlags).size(), 1u);
  EXPECT_EQ(fixture.calls_to(kLObjGetFlags)[0].lr, 0x8000CDECu);
  EXPECT_EQ(fixture.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(JointHelpers, WorldPositionOfARootJointWithIdentityPoseAddsTheOffsetWithoutTheMatrix) {
  fixture.stub(kSetupMatrixSub);
  fixture.stub(kMultVec);
  fixture.set_f32(kZero, 0.0f);
  fixture.set_f32(kUnitScale, 1.0f);
  constexpr u32 kOffset = 0x80300A00;
  constexpr u32 kOut = 0x80300A20;
  for (u32 c = 0; c < 3; ++c) {
    fixture.set_f32(kRoot + 0x2C + 4 * c, 1.0f);
    fixture.set_f32(kRoot + 0x38 + 4 * c, 10.0f + f32(c));
    fixture.set_f32(kOffset + 4 * c, 0.5f);
  }
  fixture.set_u32(kRoot + 0x28, 0x12345678);  // the fourth rotation word is not tested
  // The matrix is marked dirty, yet no set-up call is expected: with no parent, zero rotation and
  // unit scale, translation plus offset is enough, 10 + 0.5 = 10.5.
  fixture.set_u32(kRoot + 0x14, 0x40);
  fixture.cpu().regs.gpr[3] = kRoot;
  fixture.cpu().regs.gpr[4] = kOffset;
  fixture.cpu().regs.gpr[5] = kOut;
  fixture.call(kWorldPosition);
  EXPECT_EQ(std::bit_cast<f32>(word(kOut)), 10.5f);
  EXPECT_EQ(std::bit_cast<f32>(word(kOut + 8)), 12.5f);
  EXPECT_TRUE(fixture.calls().empty());
  // The routine copies the rotation into its 0x40-byte frame, and the untested fourth word lands
  // at +0x2C with its bits intact.
  EXPECT_EQ(word(testing::kStackTop - 0x40 + 0x2C), 0x12345678u);

  // A scale off the identity goes through the stale matrix and the transform.
  fixture.set_f32(kRoot + 0x30, 2.0f);
  // r3 to r5 are not loaded again, so this call depends on the shortcut path having left them
  // unchanged.
  fixture.call(kWorldPosition);
  ASSERT_EQ(fixture.calls().size(), 2u);
  EXPECT_EQ(fixture.calls()[0].lr, 0x8000B4D0u);
  // The matrix starts at +0x44 in the joint.
  EXPECT_EQ(fixture.calls()[1].arg(3), kRoot + 0x44);
  EXPECT_EQ(fixture.calls()[1].lr, 0x8000B4E0u);
  EXPECT_EQ(fixture.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(JointHelpers, WorldPositionOfAParentedJointWithoutOffsetIsTheMatrixColumn) {
  fixture.stub(kSetupMatrixSub);
  fixture.set_u32(kChild + 0x0C, kRoot);
  fixture.set_u32(kChild + 0x14, 0x00800040);  // a fixed matrix is used as stored
  // The translation is the fourth column of a matrix of 16-byte rows at +0x44, hence +0x50, +0x60
  // and +0x70. The last value is a signalling NaN, which survives only a copy of raw words.
  fixture.set_u32(kChild + 0x50, 0x3F800000);
  fixture.set_u32(kChild + 0x60, 0x40000000);
  fixture.set_u32(kChild + 0x70, 0xFF800001);
  constexpr u32 kOut = 0x80300A20;
  fixture.cpu().regs.gpr[3] = kChild;
  fixture.cpu().regs.gpr[4] = 0;
  fixture.cpu().regs.gpr[5] = kOut;
  fixture.call(kWorldPosition);
  EXPECT_EQ(word(kOut), 0x3F800000u);
  EXPECT_EQ(word(kOut + 4), 0x40000000u);
  EXPECT_EQ(word(kOut + 8), 0xFF800001u);
  EXPECT_TRUE(fixture.calls().empty());
}

TEST_F(JointHelpers, TwoJointBlendTakesTheEulerShortcutOnlyWithinTheLimit) {
  fixture.stub(kGetFlags, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  fixture.stub(kSetFlags);
  fixture.stub(kClearFlags);
  fixture.set_f32(kZero, 0.0f);
  fixture.set_f32(kEulerLimit, 0.25f);
  fixture.set_f32(kRoot + 0x1C, 1.0f);
  fixture.set_u32(kRoot + 0x28, 0xCAFEF00D);
  // 1.25 - 1.0 equals the 0.25 limit, and that still takes the shortcut.
  fixture.set_f32(kChild + 0x1C, 1.25f);  // exactly the limit apart
  fixture.set_f32(kRoot + 0x38, 2.0f);
  fixture.set_f32(kChild + 0x38, 4.0f);
  constexpr u32 kTarget = 0x80300B00;
  fixture.cpu().regs.gpr[3] = kRoot;
  fixture.cpu().regs.gpr[4] = kChild;
  fixture.cpu().regs.gpr[5] = kTarget;
  fixture.cpu().regs.fpr[1].ps0 = 0.75;
  fixture.cpu().regs.fpr[2].ps0 = 0.25;
  fixture.call(kTwoJointBlend);
  // Translation is weighted: 0.75 * 2 + 0.25 * 4 = 2.5.
  EXPECT_EQ(std::bit_cast<f32>(word(kTarget + 0x38)), 2.5f);
  // The shortcut copies the first joint's rotation, fourth word included. A weighted x would have
  // been 1.0625.
  EXPECT_EQ(word(kTarget + 0x1C), 0x3F800000u);
  EXPECT_EQ(word(kTarget + 0x28), 0xCAFEF00Du);
  ASSERT_EQ(fixture.calls_to(kClearFlags).size(), 1u);
  EXPECT_EQ(fixture.calls_to(kClearFlags)[0].lr, 0x8000C61Cu);
  // 0x40 marks the target's matrix dirty, since its pose has just changed.
  EXPECT_EQ(fixture.calls_to(kSetFlags)[0].arg(4), 0x40u);
  EXPECT_EQ(fixture.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(JointHelpers, MemzeroStoresBytesInAscendingOrder) {
  fixture.set_u32(0x80300900, 0xFFFFFFFF);
  // The start address is odd and the length 2, so the bytes on either side must keep their FF.
  fixture.cpu().regs.gpr[3] = 0x80300901;
  fixture.cpu().regs.gpr[4] = 2;
  const auto log = fixture.call(kMemzero);
  EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{"80300901: 00", "80300902: 00"}));
  EXPECT_EQ(word(0x80300900), 0xFF0000FFu);
}

}  // namespace
}  // namespace korv::game::lb_joint_helpers_smoke_test

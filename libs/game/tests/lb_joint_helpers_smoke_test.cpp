// The joint helper unit on the port fixture: the tree searches recursing
// through the guest, a pose copy, the free-register search, the light search
// and the byte fill.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game {
namespace {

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
  fixture.set_u32(kAObj + 0x04, 0x41200001);
  fixture.cpu().regs.gpr[3] = kRoot;
  fixture.call(kFindJObjWithAObj);
  EXPECT_EQ(fixture.cpu().regs.gpr[3], kGrandchild);
  fixture.cpu().regs.gpr[3] = kRoot;
  fixture.call(kGetJObjCurrFrame);
  EXPECT_EQ(f32(fixture.cpu().regs.fpr[1].ps0), std::bit_cast<f32>(0x41200001u));
  EXPECT_EQ(fixture.cpu().regs.gpr[1], testing::kStackTop);

  fixture.cpu().regs.fpr[1].ps0 = -1.0;
  fixture.cpu().regs.gpr[3] = 0;
  fixture.call(kGetJObjCurrFrame);
  EXPECT_FALSE(std::signbit(fixture.cpu().regs.fpr[1].ps0));
  EXPECT_EQ(fixture.cpu().regs.fpr[1].ps0, 0.0);
}

TEST_F(JointHelpers, WalkSkipsTheSubtreeOfAClosedJoint) {
  fixture.set_u32(kRoot + 0x10, kChild);
  fixture.set_u32(kChild + 0x0C, kRoot);
  fixture.set_u32(kChild + 0x7C, kAObj);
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
  for (const auto& [flags, marks] : {std::pair{0u, 1u}, std::pair{0x40u, 0u}, std::pair{0x00800040u, 1u},
                                     std::pair{0x02000000u, 0u}}) {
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
  for (const auto& [start, expected] : {std::pair{0u, 2u}, std::pair{5u, 5u}, std::pair{7u, 0xFFFFFFFFu}}) {
    fixture.cpu().regs.gpr[3] = start;
    fixture.cpu().regs.gpr[4] = kMObj;
    fixture.cpu().regs.gpr[5] = 0;
    fixture.call(kFreeColorRegister);
    EXPECT_EQ(fixture.cpu().regs.gpr[3], expected) << start;
  }
}

TEST_F(JointHelpers, LightSearchLeavesTheLastFlagsWhenNoLightQualifies) {
  fixture.stub(kLObjGetFlags, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x21; });
  constexpr u32 kLight = 0x80300800;
  fixture.cpu().regs.gpr[3] = kLight;
  fixture.call(kLightSearch);
  EXPECT_EQ(fixture.cpu().regs.gpr[3], 0x21u);
  ASSERT_EQ(fixture.calls_to(kLObjGetFlags).size(), 1u);
  EXPECT_EQ(fixture.calls_to(kLObjGetFlags)[0].lr, 0x8000CDECu);
  EXPECT_EQ(fixture.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(JointHelpers, MemzeroStoresBytesInAscendingOrder) {
  fixture.set_u32(0x80300900, 0xFFFFFFFF);
  fixture.cpu().regs.gpr[3] = 0x80300901;
  fixture.cpu().regs.gpr[4] = 2;
  const auto log = fixture.call(kMemzero);
  EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{"80300901: 00", "80300902: 00"}));
  EXPECT_EQ(word(0x80300900), 0xFF0000FFu);
}

}  // namespace
}  // namespace korv::game

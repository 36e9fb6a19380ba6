// A first look at the fighter colour animations and dynamic bones on the port
// fixture: the slot an id starts in, the stop that re-arms the standing
// colour animations, the frame update's order of slots, and the chain switch
// with its dynamics bits and rest-pose resets.
#include <gtest/gtest.h>

#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ftcolanim_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kGObj = 0x80500000;
constexpr u32 kFighter = 0x80510000;
constexpr u32 kTable1 = 0x80530000;
constexpr u32 kTable2 = 0x80531000;

constexpr u32 kStart = 0x800BFFD0;
constexpr u32 kStop = 0x800C0200;
constexpr u32 kUpdate = 0x800C0408;
constexpr u32 kSlotStart = 0x800144C8;
constexpr u32 kSlotClear = 0x80014498;
constexpr u32 kSlotStep = 0x80014258;
constexpr u32 kStateTest = 0x800C53E4;

struct FtColAnimSmoke : ::testing::Test {
  FtColAnimSmoke() {
    f.register_unit("vantor/ft/ftcolanim");
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x0, kGObj);
    f.set_u32(0x804D653C, kTable1);
    f.set_u32(0x804D6538, kTable2);
    f.set_u8(kTable1 + 8 * 40 + 5, 1);  // id 40 runs in slot 1
    f.stub(kSlotStart, [](rt::Cpu& c) { c.regs.gpr[3] = 7; });
    f.stub(kSlotClear);
    f.stub(kStateTest, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  }
  testing::PortFixture f;
};

TEST_F(FtColAnimSmoke, StartsGoToTheSlotOfTheirId) {
  plant_bl_calls(f, kStart, {kSlotStart, kSlotStart, kSlotStart});
  struct Case {
    u32 id, slot, table, index;
  };
  for (const Case c : {Case{123, 0x508, kTable2, 0}, Case{130, 0x508, kTable2, 7}, Case{122, 0x408, kTable1, 122},
                       Case{40, 0x488, kTable1, 40}}) {
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = c.id;
    f.cpu().regs.gpr[5] = 9;
    f.call(kStart);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u) << c.id;  // nonzero becomes 1
    const testing::StubCall call = f.calls_to(kSlotStart).back();
    EXPECT_EQ(call.arg(3), kFighter + c.slot) << c.id;
    EXPECT_EQ(call.arg(4), c.table) << c.id;
    EXPECT_EQ(call.arg(5), c.index) << c.id;
    EXPECT_EQ(call.arg(6), 9u) << c.id;
  }
}

TEST_F(FtColAnimSmoke, StopClearsTheSlotAndRearmsInOrder) {
  plant_bl_calls(f, kStop, {kSlotClear, kSlotClear, kStart, kStart, kStart, kStart, kStart});
  f.stub(kStart);
  f.set_u8(kFighter + 0x2224, 0x20);
  f.set_u32(kFighter + 0x18F0, 5);
  f.set_u32(kFighter + 0x1994, 1);
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 12;  // slot 0
  f.call(kStop);
  ASSERT_EQ(f.calls_to(kSlotClear).size(), 1u);
  EXPECT_EQ(f.calls_to(kSlotClear)[0].arg(3), kFighter + 0x408);
  std::vector<u32> ids;
  for (const testing::StubCall& c : f.calls_to(kStart)) ids.push_back(c.arg(4));
  EXPECT_EQ(ids, (std::vector<u32>{122, 8, 9}));
}

TEST_F(FtColAnimSmoke, FrameUpdateStepsSlotsTwoZeroOneAndRaisesTheLightFlag) {
  plant_bl_calls(f, kUpdate, {kSlotStep, kSlotStep, kSlotStep, kSlotClear, kSlotClear, kSlotClear, kStart});
  std::vector<u32> stepped;
  u32 ends = 1;  // slot 2 ends once
  f.stub(kSlotStep, [&](rt::Cpu& c) {
    stepped.push_back(c.regs.gpr[4] - kFighter);
    c.regs.gpr[3] = (c.regs.gpr[4] == kFighter + 0x508 && ends-- > 0) ? 1 : 0;
  });
  f.stub(kStart);
  f.set_u8(kFighter + 0x2226, 0x08);  // cloaked: 128 comes back
  f.set_u32(kFighter + 0x430, 3);    // slot 0 runs an entry: slot 1 takes the other command table
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kUpdate);
  EXPECT_EQ(stepped, (std::vector<u32>{0x508, 0x508, 0x408, 0x488}));
  ASSERT_EQ(f.calls_to(kStart).size(), 1u);
  EXPECT_EQ(f.calls_to(kStart)[0].arg(4), 128u);
  EXPECT_EQ(f.calls_to(kSlotStep).back().arg(5), 0x800BFF70u);
  EXPECT_EQ(f.calls_to(kSlotStep)[0].arg(5), 0x800BFF34u);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2221), 0x10);
}

// ---- Dynamic bones ----

constexpr u32 kSwitch = 0x8009CB40;
constexpr u32 kTwin = 0x8009E1D4;
constexpr u32 kClearFlags = 0x80371F00;
constexpr u32 kDirtySub = 0x803732E8;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kParts = 0x80540000;
constexpr u32 kKindData = 0x80541000;
constexpr u32 kDesc = 0x80542000;
constexpr u32 kEntries = 0x80543000;
constexpr u32 kJoints = 0x80550000;
constexpr u32 kRecords = 0x80560000;

u32 joint_at(u32 i) { return kJoints + 0x100 * i; }
u32 record_at(u32 i) { return kRecords + 0x100 * i; }

TEST(FtDynamicsSmoke, SwitchHandsTheChainTailToTheDynamics) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/ftdynamics");
  plant_bl_calls(f, kSwitch, {kAssert, kAssert, kAssert, kAssert, kAssert, kAssert, kAssert, kAssert, kDirtySub, kDirtySub,
                           kDirtySub, kDirtySub, kClearFlags});
  f.stub(kClearFlags);
  f.stub(kDirtySub);
  f.stub(kAssert);
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 0x2C, kDesc);
  f.set_u32(kDesc + 0x0, 1);
  f.set_u32(kDesc + 0x4, kEntries);
  f.set_u32(kEntries + 0x0, 2);  // chain 0 starts at bone 2
  f.set_u32(kFighter + 0x5E8, kParts);
  // A chain of five joints, each the first child of the one before.
  for (u32 k = 0; k < 5; ++k) {
    f.set_u32(kParts + 16 * (2 + k), joint_at(k));
    if (k < 4) f.set_u32(joint_at(k) + 0x10, joint_at(k + 1));
    f.set_u32(record_at(k), joint_at(k));
    if (k < 4) f.set_u32(record_at(k) + 0x90, record_at(k + 1));
    f.set_u32(joint_at(k) + 0x60, 0x40000000 + k);  // world y
    f.set_u32(record_at(k) + 0x18, 0x3F800000);     // rest translation y
  }
  f.set_u32(kFighter + 0x2F4, record_at(0));
  f.set_u8(kParts + 16 * 6 + 8, 0x80);  // joint 4 is dynamic already
  auto& r = f.cpu().regs;
  r.gpr[3] = kFighter;
  r.gpr[4] = 0;
  r.gpr[5] = 1;
  r.gpr[6] = 3;
  f.call(kSwitch);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2F0), 3u);
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(rt::read8(f.cpu(), kParts + 16 * (2 + k) + 8), k < 3 ? 0 : 0x80) << k;
  // Joint 3 became dynamic and was reset; joint 4 was dynamic and was not.
  EXPECT_EQ(rt::read32(f.cpu(), record_at(3) + 0x30), 0x40000003u);
  EXPECT_EQ(rt::read32(f.cpu(), joint_at(3) + 0x3C), 0x3F800000u);
  EXPECT_EQ(rt::read32(f.cpu(), record_at(4) + 0x30), 0u);
  ASSERT_EQ(f.calls_to(kClearFlags).size(), 2u);
  EXPECT_EQ(f.calls_to(kClearFlags)[0].arg(3), joint_at(3));
  EXPECT_EQ(f.calls_to(kClearFlags)[0].arg(4), 0x20000u);

  // Mode 0: every bit cleared past the count, the chain left to the animation.
  r.gpr[3] = kFighter;
  r.gpr[4] = 0;
  r.gpr[5] = 0;
  r.gpr[6] = 0;
  f.call(kSwitch);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2F0), 256u);
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(rt::read8(f.cpu(), kParts + 16 * (2 + k) + 8), 0) << k;
  EXPECT_EQ(f.calls_to(kClearFlags).size(), 2u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8009CB40u, 0x803732E8u), (std::vector<u32>{44, 48}));
}

TEST(FtDynamicsSmoke, TwinJointFollowsTheSecondTree) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/ftdynamics");
  plant_bl_calls(f, kTwin, {kTwin, kTwin, kTwin, kTwin});
  // Tree A: a0 -> child a1 -> next a2; tree B the same shape.
  const u32 a[3] = {joint_at(0), joint_at(1), joint_at(2)};
  const u32 b[3] = {joint_at(8), joint_at(9), joint_at(10)};
  for (const u32* t : {a, b}) {
    f.set_u32(t[0] + 0x10, t[1]);
    f.set_u32(t[1] + 0x08, t[2]);
  }
  auto& r = f.cpu().regs;
  for (u32 k = 0; k < 3; ++k) {
    r.gpr[3] = a[0];
    r.gpr[4] = b[0];
    r.gpr[5] = a[k];
    f.call(kTwin);
    EXPECT_EQ(r.gpr[3], b[k]) << k;
  }
  r.gpr[3] = a[0];
  r.gpr[4] = b[0];
  r.gpr[5] = 0x80599999;
  f.call(kTwin);
  EXPECT_EQ(r.gpr[3], 0u);
}

}  // namespace
}  // namespace korv::game::ftcolanim_smoke_test

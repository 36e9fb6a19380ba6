// The stage core's state set-up, a sound slot and a camera setter on the port
// fixture: a smoke check that the ground unit's ports run.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_core_smoke_test {
namespace {

// Every test builds a fresh fixture, registers a unit's ports, seeds guest memory or registers and
// calls a port by its guest address. The checks then read guest memory, the result registers or
// the fixture's logs of calls and stores. Stubs must be in place before the call.
constexpr u32 kStageInfo = 0x8049E6C8;

TEST(StageCoreSmoke, StateSetUpKeepsTheTwoHighBitsAndSetsTheFogBit) {
  testing::PortFixture f;
  f.register_unit("vantor/gr/ground");
  f.stub(0x801C6288);
  // 0xDF is 1101 1111: the top two bits are set, 0x20 is clear and the low five are set. The
  // expected 0xE0 therefore shows bits kept, a bit set and bits cleared at once.
  f.set_u8(kStageInfo + 0x8C, 0xDF);
  f.call(0x801BFFB0);
  rt::Cpu& cpu = f.cpu();
  EXPECT_EQ(rt::read8(cpu, kStageInfo + 0x8C), 0xE0);
  EXPECT_EQ(rt::read16(cpu, kStageInfo + 0x6D0), 0xFFFF);
  EXPECT_EQ(rt::read32(cpu, kStageInfo + 0x74), 0xC7C34F80u);
  EXPECT_EQ(rt::read32(cpu, kStageInfo + 0x88), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(0x801C6288).size(), 1u);
}

TEST(StageCoreSmoke, StartingASoundInAnOccupiedSlotStopsTheOldOne) {
  testing::PortFixture f;
  f.register_unit("vantor/gr/ground");
  f.stub(0x800236B8);
  f.stub(0x800237A8, [](rt::Cpu& c) { c.regs.gpr[3] = 77; });
  constexpr u32 kRecord = 0x80500000;
  // Slot 3 is the word at 0x20 + 4 * 3 = 0x2C. Its old 12 must reach the first callee before the
  // second one's answer, 77, replaces it.
  f.set_u32(kRecord + 0x20 + 4 * 3, 12);
  rt::Cpu& cpu = f.cpu();
  cpu.regs.gpr[3] = kRecord;
  cpu.regs.gpr[4] = 3;
  cpu.regs.gpr[5] = 1234;
  f.call(0x801C5440);
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].target, 0x800236B8u);
  EXPECT_EQ(f.calls()[0].arg(3), 12u);
  EXPECT_EQ(f.calls()[1].arg(4), 127u);
  EXPECT_EQ(f.calls()[1].arg(5), 64u);
  EXPECT_EQ(rt::read32(cpu, kRecord + 0x2C), 77u);
}

TEST(StageCoreSmoke, DepthAndZoomRateSetterStoresOutOfAddressOrder) {
  testing::PortFixture f;
  f.register_unit("vantor/gr/ground");
  rt::Cpu& cpu = f.cpu();
  cpu.regs.fpr[1] = {1.0, 1.0};
  cpu.regs.fpr[2] = {2.0, 2.0};
  const auto log = f.call(0x801C38EC);
  EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{"8049E700: 3F800000", "8049E6FC: 40000000"}));
}

TEST(StageCoreSmoke, BottomMidpointsOfCameraAndBlastZone) {
  testing::PortFixture f;
  f.register_unit("vantor/gr/stage");
  f.set_f32(kStageInfo + 0x0C, -60.0f);
  f.set_f32(kStageInfo + 0x14, 0.0f);
  f.set_f32(kStageInfo + 0x80, -140.0f);
  f.call(0x80224B98);
  // -100 lies midway between -60 and -140, and the later -80 midway between -60 and -100.
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, -100.0);
  f.call(0x80224BC4);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, -80.0);
}

}  // namespace
}  // namespace korv::game::stage_core_smoke_test

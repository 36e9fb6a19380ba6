// The target's unit on the port fixture: its set-up and stop, following its
// stage joint, and counting itself off.
#include <gtest/gtest.h>

#include <bit>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_zazi_target_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// Calls the unit's functions by guest address and checks the memory, registers and recorded calls
// they leave. The fixture links the object to its item through the word at 0x2C and stubs the
// outside callees, so a call to one ends in a recorded entry. Tests go through run, which puts the
// object in r3.
constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kJoint = 0x80630000;
constexpr u32 kSetUp = 0x802D84F8, kStop = 0x802D8554, kFollow = 0x802D8594, kCountOff = 0x802D85F4;
constexpr u32 kJointPos = 0x8000B1CC, kGroundCount = 0x801C4338, kEnemyStart = 0x8027B730, kStateChange = 0x80268E5C;

struct ZaziSmoke : ::testing::Test {
  ZaziSmoke() {
    f.register_unit("vantor/it/kinds/itmato");
    f.set_u32(kGobj + 0x2C, kItem);
    for (const u32 t : {kGroundCount, kEnemyStart, kStateChange}) f.stub(t);
    // Three different words go out through the pointer in r5, so a swapped or skipped component
    // would show in the item.
    f.stub(kJointPos, [](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, 0x3F800000u + k);
    });
  }
  void run(u32 fn) {
    f.cpu().regs.gpr[3] = kGobj;
    f.call(fn);
  }
  testing::PortFixture f;
};

TEST_F(ZaziSmoke, SetUpClearsItsWordsAndStopsInState0) {
  // kStop is not stubbed, so its own body runs from within kSetUp and its call has to be planted
  // as well.
  plant_bl_calls(f, kSetUp, {kEnemyStart, kStop});
  plant_bl_calls(f, kStop, {kStateChange});
  f.set_f32(kItem + 0x2C, 1.0f);
  f.set_u32(kItem + 0xD5C, 7);
  // 0x11 must come back as 0x01: bit 0x10 is cleared and the low bit kept.
  f.set_u8(kItem + 0xDCC, 0x11);
  f.set_f32(kItem + 0x40, 2.0f);
  f.set_f32(kItem + 0x44, 3.0f);
  f.set_f32(kItem + 0x48, 4.0f);
  run(kSetUp);
  EXPECT_EQ(f.calls_to(kEnemyStart).size(), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0x2C), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD5C), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0x01u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0x40), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0x44), 0u);
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kItem + 0x48)), 4.0f);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(5), 2u);
}

TEST_F(ZaziSmoke, FollowsItsJointOnlyWhenItHasOne) {
  plant_bl_calls(f, kFollow, {kJointPos});
  f.set_u32(kItem + 0x4C, 0xAAAA);
  run(kFollow);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0x4C), 0xAAAAu);
  // The first run made no calls, so index 0 below belongs to the run with a joint.
  f.set_u32(kItem + 0xDD4, kJoint);
  run(kFollow);
  EXPECT_EQ(f.calls_to(kJointPos)[0].arg(3), kJoint);
  EXPECT_EQ(f.calls_to(kJointPos)[0].arg(4), 0u);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(rt::read32(f.cpu(), kItem + 0x4C + 4 * k), 0x3F800000u + k);
}

TEST_F(ZaziSmoke, CountOffReturnsOne) {
  plant_bl_calls(f, kCountOff, {kGroundCount});
  run(kCountOff);
  EXPECT_EQ(f.calls_to(kGroundCount).size(), 1u);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

}  // namespace
}  // namespace korv::game::item_zazi_target_smoke_test

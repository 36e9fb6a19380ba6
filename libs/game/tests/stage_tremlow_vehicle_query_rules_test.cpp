// The race-track stage's vehicle query on the port fixture: the caller's own
// joint is left out before its state or its null test, a counted vehicle
// without a joint stops at the getter's assert, and vehicles that do not
// count leave the frame copies unmade and the stage scale unasked.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_tremlow_vehicle_query_rules {
namespace {

using testing::PortFixture;

constexpr u32 kQuery = 0x801EACE8, kMapGObj = 0x801C2BA4, kScale = 0x801C0498, kAssert = 0x80388220;
constexpr u32 kCarsGObj = 0x80600000, kCars = 0x80601000, kCrossGObj = 0x80602000, kCross = 0x80603000;
constexpr u32 kPoint = 0x80650000, kOut = 0x80650100;
constexpr u32 car_joint(u32 i) { return 0x80620000 + 0x100 * i; }

struct Stop {};

struct TremlowVehicleQueryRules : ::testing::Test {
  PortFixture f;
  rt::Cpu& cpu = f.cpu();
  u32 sp = 0;
  TremlowVehicleQueryRules() {
    f.register_unit("vantor/gr/grtremlow");
    stub_and_plant_copies(f, kQuery, {{kMapGObj, 2}, {kScale, 4}, {kAssert, 2}});
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 32 ? kCarsGObj : kCrossGObj; });
    f.stub(kScale, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
    f.stub(kAssert, [](rt::Cpu&) { throw Stop{}; });
    f.set_u32(kCarsGObj + 0x2C, kCars);
    f.set_u32(kCrossGObj + 0x28, car_joint(3));
    f.set_u32(kCrossGObj + 0x2C, kCross);
    f.set_f32(0x804DB3A0, 99999.0f);
    f.set_f32(0x804DB310, -7777.5f);
    for (u32 i = 0; i < 3; ++i) {
      f.set_f32(0x803B8114 + 4 * i, 1.0f);
      f.set_u32(kCars + 0xD4 + 4 * i, car_joint(i));
    }
    f.set_f32(kPoint + 4, 10.0f);
    f.set_u32(kOut, 0xDEADBEEF);
  }
  mem::WriteLog query(u32 own) {
    cpu.regs.gpr[3] = own;
    cpu.regs.gpr[4] = kPoint;
    cpu.regs.gpr[5] = kOut;
    cpu.regs.fpr[1] = {5.0, 5.0};
    cpu.regs.fpr[2] = {1.0, 1.0};
    sp = cpu.regs.gpr[1];
    return f.call(kQuery);
  }
};

TEST_F(TremlowVehicleQueryRules, OwnJointLeftOutBeforeItsNullTest) {
  struct Case {
    std::string what;
    u32 own;
    u32 null_car;  // the car slot whose joint is 0 (3: the crossing map object)
    bool stops;
  };
  const std::vector<Case> cases = {
      {"a null car joint that is the caller's", 0, 1, false},
      {"a null crossing joint that is the caller's", 0, 3, false},
      {"a null car joint of another", 0x80610000, 1, true},
      {"a null crossing joint of another", 0x80610000, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    for (u32 i = 0; i < 3; ++i) {
      f.set_u32(kCars + 0xD4 + 4 * i, i == c.null_car ? 0 : car_joint(i));
      f.set_u8(kCars + 0xE5 + 84 * i, i == c.null_car ? 3 : 0x83);
    }
    f.set_u32(kCrossGObj + 0x28, c.null_car == 3 ? 0 : car_joint(3));
    f.set_u8(kCross + 0xC4, c.null_car == 3 ? 2 : 0x82);
    const u32 at = cpu.regs.gpr[1];
    if (c.stops) {
      EXPECT_THROW(query(c.own), Stop);
      const auto asserts = f.calls_to(kAssert);
      ASSERT_EQ(asserts.size(), 1u);
      EXPECT_EQ(asserts[0].arg(3), 0x804D46A8u);
      EXPECT_EQ(asserts[0].arg(4), 979u);
      EXPECT_EQ(asserts[0].arg(5), 0x804D46B0u);
      cpu.regs.gpr[1] = at;  // the stop left the frame open
    } else {
      query(c.own);
      EXPECT_EQ(cpu.regs.gpr[3], 0u);
      EXPECT_TRUE(f.calls_to(kAssert).empty());
      EXPECT_TRUE(f.calls_to(kScale).empty());
    }
  }
}

TEST_F(TremlowVehicleQueryRules, VehiclesThatDoNotCountLeaveNoFrameCopies) {
  // States at and above 0x80 as bytes: none is running, nor moving.
  const u8 states[] = {0x83, 0xFF, 2};
  for (u32 i = 0; i < 3; ++i) f.set_u8(kCars + 0xE5 + 84 * i, states[i]);
  f.set_u8(kCross + 0xC4, 0x82);
  const mem::WriteLog log = query(0x80610000);
  const u32 frame = sp - 216;
  for (const auto& w : log)
    EXPECT_FALSE(w.addr >= frame + 28 && w.addr < frame + 104) << std::hex << w.addr - frame;
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  EXPECT_EQ(rt::read32(cpu, kOut), 0xDEADBEEFu);
  EXPECT_TRUE(f.calls_to(kScale).empty());
}

}  // namespace
}  // namespace korv::game::stage_tremlow_vehicle_query_rules

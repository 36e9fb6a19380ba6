// The race-track stage's two queries on the port fixture: the floor probe
// over the unit's collision-joint table (highest crossing, its normal, the
// no-floor answer) and the vehicle query over the running cars and the
// moving crossing map object (level, below, none, own joint left out).
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_tremlow_queries {
namespace {

using testing::PortFixture;

constexpr u32 kProbe = 0x801EC58C, kQuery = 0x801EACE8;
constexpr u32 kCheck = 0x80051EC8, kMapGObj = 0x801C2BA4, kScale = 0x801C0498, kAssert = 0x80388220;
constexpr u32 kJointTable = 0x803B8134, kLengths = 0x803B8114;
// Addresses of constants the functions load from guest memory. The fixtures fill in the values, so
// expectations such as -7777.5 come from the setup here.
constexpr u32 kNoFloor = 0x804DB310, kNoLevel = 0x804DB3A0, kZero = 0x804DB2F4;
constexpr u32 kFactor = 0x804DB38C, kFactor2 = 0x804DB350;
constexpr u32 kPoint = 0x80650000, kOut = 0x80650100;

f32 single(rt::Cpu& cpu, u32 a) { return std::bit_cast<f32>(rt::read32(cpu, a)); }
// Sets both halves of f1, as a loaded or computed single does on this CPU.
void set_f1(rt::Cpu& cpu, f64 v) { cpu.regs.fpr[1] = {v, v}; }

// Runs the floor probe against a stubbed collision check whose answers come from the floors map,
// so a test describes the ground by joint number alone.
struct TremlowFloorProbe : ::testing::Test {
  PortFixture f;
  // Bound to the fixture's CPU, so it has to be declared after f, which is constructed first.
  rt::Cpu& cpu = f.cpu();
  // Crossing height and normal x by collision joint; joints not listed have none.
  std::map<u32, std::pair<f32, f32>> floors;
  TremlowFloorProbe() {
    f.register_unit("vantor/gr/grtremlow");
    plant_calls(f, kProbe, {kCheck});
    // Joint numbers start at 100 so that a table index passed by mistake in place of the table's
    // entry would not match.
    for (u32 i = 0; i < 32; ++i) f.set_u32(kJointTable + 4 * i, 100 + i);
    f.set_f32(kNoFloor, -7777.5f);
    // Stands in for the segment check: r9 names the joint, the crossing's y goes to r3 + 4 and the
    // normal to the three words at r6. A miss returns 0 and writes nothing, so leftovers of an
    // earlier hit stay in the caller's buffers.
    f.stub(kCheck, [this](rt::Cpu& c) {
      const auto it = floors.find(c.regs.gpr[9]);
      if (it == floors.end()) {
        c.regs.gpr[3] = 0;
        return;
      }
      rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(it->second.first));
      rt::write32(c, c.regs.gpr[6], std::bit_cast<u32>(it->second.second));
      rt::write32(c, c.regs.gpr[6] + 4, std::bit_cast<u32>(0.5f));
      rt::write32(c, c.regs.gpr[6] + 8, std::bit_cast<u32>(0.25f));
      c.regs.gpr[3] = 1;
    });
    f.set_f32(kPoint, 3.0f);
    f.set_f32(kPoint + 4, 10.0f);
    for (u32 o = 0; o < 12; o += 4) f.set_u32(kOut + o, 0xDEADBEEF);
  }
  // The searched segment runs from y + h down to y - h at the point's x; with y 10 and h 4 that is
  // 14 to 6. The height comes back in f1.
  f32 probe(u32 out, f32 h = 4.0f) {
    cpu.regs.gpr[3] = kPoint;
    cpu.regs.gpr[4] = out;
    set_f1(cpu, h);
    f.call(kProbe);
    return f32(cpu.regs.fpr[1].ps0);
  }
};

TEST_F(TremlowFloorProbe, SearchesEachJointAlongTheDownwardSegment) {
  probe(kOut);
  const auto calls = f.calls_to(kCheck);
  // All 32 table entries are searched even if none gives a crossing.
  ASSERT_EQ(calls.size(), 32u);
  for (u32 i = 0; i < 32; ++i) {
    EXPECT_EQ(calls[i].arg(9), 100 + i);
    EXPECT_EQ(calls[i].arg(4), 0u);
    EXPECT_EQ(calls[i].arg(5), 0u);
    EXPECT_EQ(calls[i].arg(7), 1u);
    EXPECT_EQ(calls[i].arg(8), 0xFFFFFFFFu);
    EXPECT_EQ(calls[i].farg(1), 3.0);
    EXPECT_EQ(calls[i].farg(2), 14.0);
    EXPECT_EQ(calls[i].farg(3), 3.0);
    EXPECT_EQ(calls[i].farg(4), 6.0);
  }
}

TEST_F(TremlowFloorProbe, HighestCrossingWinsAndKeepsItsNormal) {
  struct Case {
    // Shadows nothing in the stub: the loop copies this map into the fixture's floors, which is
    // the one the stub reads.
    std::map<u32, std::pair<f32, f32>> floors;
    u32 out;
    f32 height;
    u32 normal_x;  // bits at the output, 0xDEADBEEF untouched
  };
  // In the second case the joints are met in table order with heights 8, 9 and 7: 9 replaces 8,
  // and 7 changes neither the height nor the normal. The last case passes a null output, so the
  // height is still returned but no normal is written.
  const Case cases[] = {
      {{}, kOut, -7777.5f, 0xDEADBEEF},
      {{{103, {8.0f, 0.125f}}, {120, {9.0f, 0.375f}}, {125, {7.0f, 0.625f}}}, kOut, 9.0f,
       std::bit_cast<u32>(0.375f)},
      // An equal height later in the table keeps the earlier normal.
      {{{104, {8.5f, 0.125f}}, {110, {8.5f, 0.875f}}}, kOut, 8.5f, std::bit_cast<u32>(0.125f)},
      // Below the start value never counts.
      {{{101, {-8000.0f, 0.125f}}}, kOut, -7777.5f, 0xDEADBEEF},
      {{{101, {5.0f, 0.125f}}}, 0, 5.0f, 0xDEADBEEF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    floors = c.floors;
    f.set_u32(kOut, 0xDEADBEEF);
    EXPECT_EQ(probe(c.out), c.height);
    EXPECT_EQ(rt::read32(cpu, kOut), c.normal_x);
    EXPECT_EQ(cpu.regs.fpr[1].ps1, cpu.regs.fpr[1].ps0);
  }
}

// The vehicle query's world: map object 32 with three cars, map object 36.
constexpr u32 kCarsGObj = 0x80600000, kCars = 0x80601000, kCrossGObj = 0x80602000, kCross = 0x80603000;
// Matches none of the vehicle joints, so a query with the default argument leaves no vehicle out.
constexpr u32 kOwn = 0x80610000;
// Joints 0 to 2 belong to the cars; joint 3 is the root of the crossing object.
constexpr u32 car_joint(u32 i) { return 0x80620000 + 0x100 * i; }

// World with every vehicle inactive at first. A test activates one by its state byte, 3 for a car
// and 2 for the crossing object, and then places its joint.
struct TremlowVehicleQuery : ::testing::Test {
  PortFixture f;
  rt::Cpu& cpu = f.cpu();
  TremlowVehicleQuery() {
    f.register_unit("vantor/gr/grtremlow");
    stub_and_plant_copies(f, kQuery, {{kMapGObj, 2}, {kScale, 4}, {kAssert, 2}});
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 32 ? kCarsGObj : kCrossGObj; });
    f.stub(kScale, [](rt::Cpu& c) { set_f1(c, 2.0); });
    f.set_u32(kCarsGObj + 0x2C, kCars);
    f.set_u32(kCrossGObj + 0x28, car_joint(3));
    f.set_u32(kCrossGObj + 0x2C, kCross);
    f.set_f32(kNoLevel, 99999.0f);
    f.set_f32(kNoFloor, -7777.5f);
    f.set_f32(kZero, 0.0f);
    f.set_f32(kFactor, 1.5f);
    f.set_f32(kFactor2, 2.0f);
    // Car i gets length 1 + i, so with the stubbed scale of 2 the cars reach 2, 4 and 6 to the
    // side. The state byte at +0xE5 is byte 1 of the 84-byte record that starts at +0xE4.
    for (u32 i = 0; i < 3; ++i) {
      f.set_f32(kLengths + 4 * i, 1.0f + f32(i));
      f.set_u32(kCars + 0xD4 + 4 * i, car_joint(i));
      f.set_u8(kCars + 0xE5 + 84 * i, 0);
    }
    f.set_u8(kCross + 0xC4, 0);
    f.set_f32(kPoint, 0.0f);
    f.set_f32(kPoint + 4, 10.0f);
    f.set_u32(kOut, 0xDEADBEEF);
  }
  void place(u32 joint, f32 x, f32 y) {
    f.set_f32(joint + 0x38, x);
    f.set_f32(joint + 0x3C, y);
    f.set_f32(joint + 0x40, 0.0f);
  }
  // Asks about the point (0, 10) with 5 in f1 and 1 in f2. The answer is 0 for no vehicle, 1 for
  // one at the point's level and 2 for one below; the vehicle's height goes to kOut.
  u32 query(u32 own = kOwn) {
    cpu.regs.gpr[3] = own;
    cpu.regs.gpr[4] = kPoint;
    cpu.regs.gpr[5] = kOut;
    set_f1(cpu, 5.0);
    cpu.regs.fpr[2] = {1.0, 1.0};
    f.call(kQuery);
    return cpu.regs.gpr[3];
  }
};

TEST_F(TremlowVehicleQuery, NoVehicleLeavesTheAnswerAlone) {
  EXPECT_EQ(query(), 0u);
  EXPECT_EQ(rt::read32(cpu, kOut), 0xDEADBEEFu);
  // Inactive vehicles are dropped before the scale is asked for.
  EXPECT_TRUE(f.calls_to(kScale).empty());
}

TEST_F(TremlowVehicleQuery, LevelCarBeatsOneBelow) {
  f.set_u8(kCars + 0xE5, 3);
  f.set_u8(kCars + 0xE5 + 84, 3);
  place(car_joint(0), 4.0f, 10.5f);  // left end 4 - 2 = 2 inside the box: level
  place(car_joint(1), -4.0f, 6.0f);  // below
  EXPECT_EQ(query(), 1u);
  EXPECT_EQ(single(cpu, kOut), 10.5f);
  EXPECT_EQ(f.calls_to(kScale).size(), 4u);
}

// Car 0 would give the level answer 1 if it were not skipped by its joint. Of the two left below
// the point, the crossing at 7.5 beats car 1 at 6.0, although it is a different map object.
TEST_F(TremlowVehicleQuery, HighestBelowAndOwnJointSkipped) {
  f.set_u8(kCars + 0xE5, 3);
  f.set_u8(kCars + 0xE5 + 84, 3);
  f.set_u8(kCross + 0xC4, 2);
  place(car_joint(0), 4.0f, 10.5f);  // the caller's own: skipped
  place(car_joint(1), -4.0f, 6.0f);
  place(car_joint(3), 6.0f, 7.5f);  // crossing: 6 - 1.5 × 2 × 2 = 0 inside the box
  EXPECT_EQ(query(car_joint(0)), 2u);
  EXPECT_EQ(single(cpu, kOut), 7.5f);
}

}  // namespace
}  // namespace korv::game::stage_tremlow_queries

// The CPU player's target planning on the port fixture: the target hand-off
// and its waypoint timer, the point away from a close target, destinations
// by stage, the walk to the item, the partner-following target and the
// random destination on another island. The block-dispatched planners'
// calls are planted as guest code so that their blocks are found.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::cpu_target_planning_smoke {
namespace {

using testing::PortFixture;

constexpr u32 kAway = 0x800A80E4, kByStage = 0x800A8210, kToItem = 0x800A866C;
constexpr u32 kPartner = 0x800A7AAC, kOtherIsland = 0x800A8940;
constexpr u32 kWaypointStep = 0x800A1CC4, kEdgePoint = 0x800A6700, kBelowPlanner = 0x800A6A98;
constexpr u32 kAbovePlanner = 0x800A6D2C, kAvoid = 0x800A2718, kIslandOf = 0x8005AB54, kFloor = 0x8004F008;
constexpr u32 kStageVector = 0x801C9E60, kRandf = 0x80380528;
constexpr u32 kTremlow = 0x801EF844, kBramwick = 0x801FCAAC, kPelvorn = 0x801E2D90, kDrennic = 0x80206D10;
constexpr u32 kLeft = 0x80224B50, kRight = 0x80224B38, kBottom = 0x80224B80, kTop = 0x80224B68;
constexpr u32 kStageId = 0x8049E750, kChains = 0x803C6594, kIslands = 0x80458E88, kListHeads = 0x804D782C;
constexpr u32 kFighter = 0x80710000, kOther = 0x80712800, kItem = 0x80720000, kHeads = 0x80730000;
constexpr u32 kIslandA = 0x80740000, kIslandB = 0x80740100, kObjects = 0x80750000;
constexpr u32 kChain = 0x80123450;

f32 f32_of(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
void put_f32(rt::Cpu& cpu, u32 addr, f32 v) { rt::write32(cpu, addr, std::bit_cast<u32>(v)); }

struct TargetPlanning : ::testing::Test {
  PortFixture f;
  u32 planner_answer = 1;
  u32 own_island = kIslandA, item_island = kIslandB;

  TargetPlanning() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    f.stub(kWaypointStep);
    for (const u32 p : {kEdgePoint, kBelowPlanner, kAbovePlanner})
      f.stub(p, [this, p](rt::Cpu& cpu) {
        const u32 out = p == kEdgePoint ? cpu.regs.gpr[5] : cpu.regs.gpr[4];
        put_f32(cpu, out, 11.0f);
        put_f32(cpu, out + 4, 22.0f);
        cpu.regs.gpr[3] = planner_answer;
      });
    f.stub(kStageVector, [](rt::Cpu& cpu) {
      put_f32(cpu, cpu.regs.gpr[3], 1.0f);
      put_f32(cpu, cpu.regs.gpr[3] + 4, -2.0f);
      put_f32(cpu, cpu.regs.gpr[3] + 8, 0.0f);
    });
    f.stub(kAvoid, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    for (const u32 t : {kTremlow, kBramwick, kPelvorn, kDrennic}) f.stub(t, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    const auto zone = [this](u32 at, f64 v) { f.stub(at, [v](rt::Cpu& cpu) { cpu.regs.fpr[1] = {v, v}; }); };
    zone(kLeft, -200.0);
    zone(kRight, 200.0);
    zone(kBottom, -100.0);
    zone(kTop, 200.0);
    f.set_u32(kStageId, 3);
    f.set_u32(kChains + 4 * 3, kChain);
    f.set_u32(kChains + 4 * 5, kChain);
    f.set_f32(kFighter + 0xB0, 0.0f);
    f.set_f32(kFighter + 0xB4, 0.0f);
    f.set_f32(kFighter + 0x1FFC, 10.0f);
    f.set_f32(kFighter + 0x2000, 10.0f);
  }

  void call_with(u32 fn, u32 r3, u32 r4 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.call(fn);
  }
  void expect_target(f32 x, f32 y, f32 radius) {
    EXPECT_EQ(f32_of(f.cpu(), kFighter + 0x1ADC), x);
    EXPECT_EQ(f32_of(f.cpu(), kFighter + 0x1AE0), y);
    EXPECT_EQ(f32_of(f.cpu(), kFighter + 0x1AC0), radius);
  }
  void expect_waypoint_step() {
    ASSERT_EQ(f.calls_to(kWaypointStep).size(), 1u);
    EXPECT_EQ(f.calls_to(kWaypointStep)[0].arg(3), kFighter);
    EXPECT_EQ(f.calls_to(kWaypointStep)[0].arg(4), kChain);
  }
};

TEST_F(TargetPlanning, AwayFromCloseTarget) {
  f.set_u32(kFighter + 0x1ACC, kOther);
  f.set_f32(kOther + 0xB0, 30.0f);
  f.set_f32(kOther + 0xB4, 39.0f);  // within 50
  call_with(kAway, kFighter);
  ASSERT_EQ(f.calls_to(kEdgePoint).size(), 1u);
  EXPECT_EQ(f.calls_to(kEdgePoint)[0].arg(4), kOther + 0xB0);
  EXPECT_EQ(f.calls_to(kEdgePoint)[0].arg(5), f.calls_to(kEdgePoint)[0].sp + 16);
  expect_target(11, 22, 5);
  expect_waypoint_step();

  // A running waypoint timer: the planner still runs, nothing is stored.
  f.set_u32(kFighter + 0x1AE8, 3);
  f.set_f32(kFighter + 0x1ADC, -1.0f);
  call_with(kAway, kFighter);
  EXPECT_EQ(f.calls_to(kEdgePoint).size(), 1u);
  EXPECT_TRUE(f.calls_to(kWaypointStep).empty());
  EXPECT_EQ(f32_of(f.cpu(), kFighter + 0x1ADC), -1.0f);
  f.set_u32(kFighter + 0x1AE8, 0);

  f.set_f32(kOther + 0xB4, 40.5f);  // farther than 50
  call_with(kAway, kFighter);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(TargetPlanning, DestinationByStage) {
  f.set_u32(kFighter + 0xE0, 1);
  call_with(kByStage, kFighter, 0x80760000);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kFighter + 0xE0, 0);

  f.set_u32(kStageId, 5);
  f.set_u32(kChains + 4 * 5, kChain);
  call_with(kByStage, kFighter, 0x80760000);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  ASSERT_EQ(f.calls_to(kEdgePoint).size(), 1u);
  EXPECT_EQ(f.calls_to(kEdgePoint)[0].arg(4), 0x80760000u);
  expect_target(11, 22, 5);

  f.set_u32(kStageId, 22);
  f.set_u32(kChains + 4 * 22, kChain);
  planner_answer = 0;
  call_with(kByStage, kFighter, 0x80760000);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kBelowPlanner).size(), 1u);  // the stage vector's y is below 0
  EXPECT_TRUE(f.calls_to(kWaypointStep).empty());
}

TEST_F(TargetPlanning, WalkToTheItem) {
  f.set_u32(kFighter + 0x1AD4, kItem);
  f.set_f32(kItem + 0x4C, 60.0f);
  f.set_f32(kItem + 0x50, 30.0f);
  f.set_u32(kItem + 0x4C4, 0x21);
  f.set_u32(kFighter + 0x83C, 0x11);
  f.set_f32(kIslandB + 0x08, 40.0f);
  f.set_f32(kIslandB + 0x0C, 31.0f);
  f.set_f32(kIslandB + 0x14, 90.0f);
  f.set_f32(kIslandB + 0x18, 32.0f);
  f.stub(kIslandOf, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0x21 ? item_island : own_island; });
  f.stub(kFloor, [](rt::Cpu& cpu) {
    put_f32(cpu, cpu.regs.gpr[3], 60.0f);
    put_f32(cpu, cpu.regs.gpr[3] + 4, 29.0f);
    rt::write32(cpu, cpu.regs.gpr[4], 0x21);
    cpu.regs.gpr[3] = 1;
  });
  call_with(kToItem, kFighter);
  ASSERT_EQ(f.calls_to(kFloor).size(), 1u);
  const testing::StubCall probe = f.calls_to(kFloor)[0];
  EXPECT_EQ(probe.farg(1), 60.0);
  EXPECT_EQ(probe.farg(2), 31.0);
  EXPECT_EQ(probe.farg(4), -20.0);
  // The floor point, then the near (left) end of the item's island, 5 in:
  // the target lies above and to the right, the end beyond the fighter.
  EXPECT_EQ(f.calls_to(kWaypointStep).size(), 2u);
  expect_target(45, 31, 1);

  f.set_u32(kFighter + 0x1AD4, 0);
  call_with(kToItem, kFighter);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(TargetPlanning, GroundedPartnerOnTheFightersIsland) {
  // The partner planner: a grounded partner on the fighter's island is
  // followed with the radius of reach plus spacing, once.
  const u32 gobj_a = kObjects, gobj_b = kObjects + 0x40;
  f.set_u32(kListHeads, kHeads);
  f.set_u32(kHeads + 0x20, gobj_a);
  f.set_u32(gobj_a + 0x8, gobj_b);
  f.set_u32(gobj_a + 0x2C, kFighter);
  f.set_u32(gobj_b + 0x2C, kOther);
  f.set_u32(kFighter, gobj_a);
  f.set_u8(kFighter + 0xC, 2);
  f.set_u8(kOther + 0xC, 2);
  f.set_f32(kOther + 0xB0, 70.0f);
  f.set_f32(kOther + 0xB4, 8.0f);
  f.set_f32(kFighter + 0x1FF4, 6.0f);
  f.set_f32(kOther + 0x1FEC, 1.5f);
  f.stub(kIslandOf, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kIslandA; });
  f.stub(kFloor, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  std::vector<u32> code = {kFloor, kTremlow, kBramwick, kPelvorn, kDrennic, kIslandOf, kAvoid, kWaypointStep,
                           kWaypointStep, kWaypointStep, kIslandOf, kAvoid, kFloor, kTremlow, kBramwick, kPelvorn,
                           kDrennic, kWaypointStep, kWaypointStep, kIslandOf, kIslandOf, kIslandOf,
                           kWaypointStep, kWaypointStep};
  plant_calls(f, kPartner, code);
  call_with(kPartner, kFighter);
  expect_target(70, 8, 7.5f);
  expect_waypoint_step();
  EXPECT_EQ(f.calls_to(kWaypointStep)[0].lr, kPartner + 4 * 19);  // the fifth hand-off's site
}

// Two islands, the fighter on the first; draws of 0.25 unless a test sets
// another; a floor straight below every probe.
void set_up_islands(TargetPlanning& t, f64& draw) {
  PortFixture& f = t.f;
  f.set_u32(kFighter + 0x83C, 0x11);
  f.set_u32(kIslands, kIslandA);
  f.set_u32(kIslandA, kIslandB);
  f.set_u32(kIslandB, 0);
  for (const auto& [island, left] : {std::pair{kIslandA, -50.0f}, std::pair{kIslandB, 20.0f}}) {
    f.set_f32(island + 0x08, left);
    f.set_f32(island + 0x0C, 10.0f);
    f.set_f32(island + 0x14, left + 20.0f);
    f.set_f32(island + 0x18, 10.0f);
  }
  f.set_f32(0x804D87D8, 0.0f);
  f.set_f32(0x804D8870, 0.5f);   // zero band of the total width
  f.set_f32(0x804D8874, -0.5f);
  f.set_f64(0x804D8898, 1.0);
  f.set_f64(0x804D8860, 100.0);  // no inset for a narrow island
  f.set_f64(0x804D8840, 5.0);
  f.set_f32(0x804D8928, 40.0f);
  f.set_f32(0x804D8848, 9.0f);
  f.stub(kRandf, [&draw](rt::Cpu& cpu) { cpu.regs.fpr[1] = {draw, draw}; });
  f.stub(kIslandOf, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kIslandA; });
  f.stub(kFloor, [](rt::Cpu& cpu) {
    put_f32(cpu, cpu.regs.gpr[3], cpu.regs.fpr[1].ps0);
    put_f32(cpu, cpu.regs.gpr[3] + 4, 10.0f);
    rt::write32(cpu, cpu.regs.gpr[4], 0x33);
    cpu.regs.gpr[3] = 1;
  });
  std::vector<u32> code;
  for (u32 k = 0; k < 5; ++k) code.insert(code.end(), {kLeft, kRight, kBottom, kTop});
  code.insert(code.end(), {kTremlow, kBramwick, kPelvorn, kDrennic});
  plant_calls(f, kOtherIsland, code);
}

TEST_F(TargetPlanning, RandomDestinationOnAnotherIsland) {
  f64 draw = 0.25;
  set_up_islands(*this, draw);
  call_with(kOtherIsland, kFighter);
  EXPECT_EQ(f.calls_to(kRandf).size(), 2u);
  ASSERT_EQ(f.calls_to(kFloor).size(), 1u);
  EXPECT_EQ(f.calls_to(kFloor)[0].farg(1), 25.0);  // a quarter across the other island
  EXPECT_EQ(f.calls_to(kFloor)[0].farg(2), 19.0);
  EXPECT_EQ(f.calls_to(kFloor)[0].farg(4), -30.0);
  expect_target(25, 10, 9);
  expect_waypoint_step();
  EXPECT_EQ(f.calls_to(kWaypointStep)[0].lr, 0x800A8DBCu);
}

// A first draw that the running share of the width never passes (it ends at
// 1): the walk ends without an island, and nothing is aimed at.
TEST_F(TargetPlanning, RandomDestinationWithoutAChoiceChangesNothing) {
  f64 draw = 1.5;
  set_up_islands(*this, draw);
  f.set_f32(kFighter + 0x1ADC, -3.0f);
  call_with(kOtherIsland, kFighter);
  EXPECT_EQ(f.calls_to(kRandf).size(), 2u);
  EXPECT_TRUE(f.calls_to(kFloor).empty());
  EXPECT_TRUE(f.calls_to(kWaypointStep).empty());
  EXPECT_EQ(f32_of(f.cpu(), kFighter + 0x1ADC), -3.0f);
}

}  // namespace
}  // namespace korv::game::cpu_target_planning_smoke

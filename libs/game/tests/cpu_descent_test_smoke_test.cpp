// The CPU player's descent test on the port fixture: the flag and state
// exits, the grounded stage line test, and the airborne probe with its floor
// and wall outcomes; the function's calls are planted as guest code so that
// its blocks are found.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::cpu_descent_test_smoke {
namespace {

using testing::PortFixture;

constexpr u32 kDescent = 0x800A2C80;
constexpr u32 kTremlow = 0x801EF844, kBramwick = 0x801FCAAC, kPelvorn = 0x801E2D90, kDrennic = 0x80206D10;
constexpr u32 kAngle = 0x8000D008, kNormalize = 0x8000D2EC;
constexpr u32 kFloor = 0x8004F008, kLeftWall = 0x800501CC, kRightWall = 0x800509B8;
constexpr u32 kLeft = 0x80224B50, kRight = 0x80224B38, kBottom = 0x80224B80, kTop = 0x80224B68;
constexpr u32 kStageId = 0x8049E750;
constexpr u32 kZero = 0x804D87D8, kRising = 0x804D8828, kLength = 0x804D8838, kSpeedHigh = 0x804D8870;
constexpr u32 kSpeedLow = 0x804D8874, kSteep = 0x804D8900;
constexpr u32 kFighter = 0x80710000;

struct Hit {
  u32 found = 0;
  f32 x = 0, y = 0;
};

struct DescentTest : ::testing::Test {
  PortFixture f;
  u32 stage_line = 0;  // which stage test answers 1 (0 none)
  Hit floor, left_wall, right_wall;

  DescentTest() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    const std::vector<u32> tests = {kTremlow, kBramwick, kPelvorn, kDrennic};
    const std::vector<u32> box = {kLeft, kRight, kBottom, kTop};
    std::vector<u32> code = tests;
    code.insert(code.end(), {kAngle, kNormalize, kFloor});
    code.insert(code.end(), tests.begin(), tests.end());
    code.insert(code.end(), box.begin(), box.end());
    code.push_back(kLeftWall);
    code.insert(code.end(), box.begin(), box.end());
    code.push_back(kRightWall);
    code.insert(code.end(), box.begin(), box.end());
    plant_calls(f, kDescent, code);
    for (const u32 t : tests) f.stub(t, [this, t](rt::Cpu& cpu) { cpu.regs.gpr[3] = t == stage_line ? 1 : 0; });
    f.stub(kAngle, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {-1.0, -1.0}; });
    f.stub(kNormalize, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[3], 0);
      rt::write32(cpu, cpu.regs.gpr[3] + 4, std::bit_cast<u32>(-1.0f));
      rt::write32(cpu, cpu.regs.gpr[3] + 8, 0);
    });
    const auto probe = [this](u32 at, Hit& hit) {
      f.stub(at, [&hit](rt::Cpu& cpu) {
        if (hit.found) {
          rt::write32(cpu, cpu.regs.gpr[3], std::bit_cast<u32>(hit.x));
          rt::write32(cpu, cpu.regs.gpr[3] + 4, std::bit_cast<u32>(hit.y));
          rt::write32(cpu, cpu.regs.gpr[4], 7);
        }
        cpu.regs.gpr[3] = hit.found;
      });
    };
    probe(kFloor, floor);
    probe(kLeftWall, left_wall);
    probe(kRightWall, right_wall);
    const auto zone = [this](u32 at, f64 v) { f.stub(at, [v](rt::Cpu& cpu) { cpu.regs.fpr[1] = {v, v}; }); };
    zone(kLeft, -100.0);
    zone(kRight, 100.0);
    zone(kBottom, -60.0);
    zone(kTop, 140.0);
    f.set_f32(kZero, 0.0f);
    f.set_f64(kRising, 0.0);
    f.set_f32(kLength, 20.0f);
    f.set_f32(kSpeedHigh, 0.01f);
    f.set_f32(kSpeedLow, 0.0f);
    f.set_f64(kSteep, -0.5);
    f.set_u32(kStageId, 0);
    f.set_u32(kFighter + 0xE0, 1);                 // airborne
    f.set_u32(kFighter + 0x10, 30);
    f.set_f32(kFighter + 0xC8, 0.0f);              // falling straight down
    f.set_f32(kFighter + 0xCC, -2.0f);
    f.set_f32(kFighter + 0x6F4, 10.0f);            // collision position
    f.set_f32(kFighter + 0x6F8, 30.0f);
    f.set_f32(kFighter + 0x79C, 0.0f);             // ECB bottom offset
    f.set_f32(kFighter + 0x7A0, -4.0f);
    f.set_f32(kFighter + 0x1FFC, 10.0f);
    f.set_f32(kFighter + 0x2000, 10.0f);
  }

  u32 test() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kFighter;
    f.call(kDescent);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(DescentTest, FlagsStateAndGround) {
  f.set_u8(kFighter + 0x1B82, 0x02);
  EXPECT_EQ(test(), 0u);
  EXPECT_TRUE(f.calls().empty());
  f.set_u8(kFighter + 0x1B82, 0);

  f.set_u32(kFighter + 0xE0, 0);
  f.set_u32(kFighter + 0x83C, 0x55);
  stage_line = kTremlow;
  EXPECT_EQ(test(), 1u);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), 0x55u);
  stage_line = 0;
  EXPECT_EQ(test(), 0u);
  EXPECT_EQ(f.calls().size(), 4u);

  f.set_u32(kFighter + 0xE0, 1);
  f.set_u32(kFighter + 0x10, 244);
  EXPECT_EQ(test(), 0u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(DescentTest, AirborneProbeOutcomes) {
  // Nothing below or beside: 1, the probe from the ECB bottom 20 down.
  EXPECT_EQ(test(), 1u);
  ASSERT_EQ(f.calls_to(kFloor).size(), 1u);
  const testing::StubCall probe = f.calls_to(kFloor)[0];
  EXPECT_EQ(probe.farg(1), 10.0);
  EXPECT_EQ(probe.farg(2), 26.0);
  EXPECT_EQ(probe.farg(3), 10.0);
  EXPECT_EQ(probe.farg(4), 6.0);
  EXPECT_EQ(probe.arg(7), 0xFFFFFFFFu);
  EXPECT_EQ(probe.arg(10), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), probe.sp + 8), 0u);
  EXPECT_EQ(f.calls_to(kLeftWall).size(), 1u);
  EXPECT_EQ(f.calls_to(kRightWall).size(), 1u);

  // A floor inside the shrunk zones holds the fighter; no wall is probed.
  floor = {1, 10, 6};
  EXPECT_EQ(test(), 0u);
  EXPECT_TRUE(f.calls_to(kLeftWall).empty());

  // A floor on a stage line counts as none.
  stage_line = kDrennic;
  EXPECT_EQ(test(), 1u);
  EXPECT_EQ(f.calls_to(kLeftWall).size(), 1u);
  stage_line = 0;

  // A floor beyond the zones is ignored; a right wall inside holds.
  floor = {1, 95, 6};
  right_wall = {1, 50, 6};
  EXPECT_EQ(test(), 0u);

  // Rising, or a course that is not steep, gives 0 before any probe.
  f.set_f32(kFighter + 0xCC, 2.0f);
  EXPECT_EQ(test(), 0u);
  EXPECT_TRUE(f.calls_to(kFloor).empty());
}

}  // namespace
}  // namespace korv::game::cpu_descent_test_smoke

// The CPU player's stage danger check on the port fixture: the camera test
// alone on a plain stage, the bottom point of one stage, the hazard x test,
// the band of the plain band stage, and the return addresses of its calls.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::cpu_stage_danger_smoke {
namespace {

using testing::PortFixture;

// Each test picks a stage id and some answers, and check() then runs the function at kDanger once,
// with the fighter in r3 and an output vector in r4. Its callees are stubs, and those for the
// hazard, the level and the camera read fixture fields when they are called, so a test can change
// an answer between two checks. The result comes back in r3. The vector starts out holding a
// marker, which shows whether the function wrote to it at all.
constexpr u32 kDanger = 0x800A229C;
constexpr u32 kHazard = 0x801F66A4, kCastle = 0x801CDF54, kLevel = 0x801C4368, kStageVector = 0x801C9E60;
constexpr u32 kCamera = 0x8003118C;
constexpr u32 kLeft = 0x80224B50, kRight = 0x80224B38, kBottom = 0x80224B80, kTop = 0x80224B68;
constexpr u32 kStageId = 0x8049E750;
constexpr u32 kHazardX = 0x804D88E0, kMiddle = 0x804D8868, kZero = 0x804D87D8, kBand = 0x804D88EC;
constexpr u32 kFighter = 0x80710000, kVector = 0x80720000;

struct StageDanger : ::testing::Test {
  PortFixture f;
  u32 hazard = 0, inside_camera = 1;
  f32 level_y = 0;

  StageDanger() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    f.stub(kHazard, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = hazard; });
    f.stub(kCastle, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    f.stub(kLevel, [this](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[3], std::bit_cast<u32>(level_y));
      rt::write32(cpu, cpu.regs.gpr[4], std::bit_cast<u32>(level_y - 1.0f));
    });
    f.stub(kStageVector, [](rt::Cpu& cpu) {
      // r3 is both the output pointer and the return register, so the zero words have to be stored
      // before the answer overwrites it.
      for (u32 k = 0; k < 3; ++k) rt::write32(cpu, cpu.regs.gpr[3] + 4 * k, 0);
      cpu.regs.gpr[3] = 0;
    });
    f.stub(kCamera, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = inside_camera; });
    const auto zone = [this](u32 at, f64 v) { f.stub(at, [v](rt::Cpu& cpu) { cpu.regs.fpr[1] = {v, v}; }); };
    zone(kLeft, -100.0);
    zone(kRight, 100.0);
    zone(kBottom, -60.0);
    zone(kTop, 140.0);
    f.set_f64(kHazardX, 30.0);
    f.set_f32(kMiddle, 0.25f);
    f.set_f32(kZero, 0.0f);
    f.set_f32(kBand, 0.125f);
    f.set_f32(kFighter + 0xB0, 12.5f);
    f.set_f32(kFighter + 0xB4, 7.0f);
    // One bit above 1.0f, so an exact copy of the word can be told from a rounded value.
    f.set_u32(kFighter + 0xB8, 0x3F800001);
    // The marker is written once per fixture and not in check(), so a second check in a test
    // starts with what the first one left.
    for (u32 k = 0; k < 3; ++k) f.set_u32(kVector + 4 * k, 0xDEADBEEF);
  }

  u32 check(u32 stage) {
    f.set_u32(kStageId, stage);
    // Clearing here limits calls_to() to the calls made by this one check.
    f.clear_calls();
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = kVector;
    f.call(kDanger);
    return f.cpu().regs.gpr[3];
  }
  std::vector<u32> vector() {
    return {rt::read32(f.cpu(), kVector), rt::read32(f.cpu(), kVector + 4), rt::read32(f.cpu(), kVector + 8)};
  }
};

TEST_F(StageDanger, CameraTestAlone) {
  EXPECT_EQ(check(0), 0u);
  EXPECT_EQ(vector(), (std::vector<u32>{0xDEADBEEF, 0xDEADBEEF, 0xDEADBEEF}));
  EXPECT_EQ(f.calls_to(kStageVector).size(), 1u);
  ASSERT_EQ(f.calls_to(kCamera).size(), 1u);
  EXPECT_EQ(f.calls_to(kCamera)[0].arg(3), kFighter + 0xB0);
  // The link register holds the address after the call instruction, so this pins the call to
  // 0x800A26C0.
  EXPECT_EQ(f.calls_to(kCamera)[0].lr, 0x800A26C4u);
  inside_camera = 0;
  EXPECT_EQ(check(0), 0xFFFFFFFFu);
  EXPECT_EQ(vector(), (std::vector<u32>{std::bit_cast<u32>(12.5f), std::bit_cast<u32>(7.0f), 0x3F800001}));
}

TEST_F(StageDanger, BottomPointStage) {
  level_y = -60.0f;  // equal to the bottom: no point
  EXPECT_EQ(check(8), 0u);
  EXPECT_TRUE(f.calls_to(kRight).empty());
  level_y = -20.0f;
  EXPECT_EQ(check(8), 1u);
  // 0.25 * (-100 + 100) is 0, so the expected point is (0, -60, 0) and not the fighter's own
  // (12.5, 7).
  const f32 x = 0.25f * (-100.0f + 100.0f);
  EXPECT_EQ(vector(), (std::vector<u32>{std::bit_cast<u32>(x), std::bit_cast<u32>(-60.0f), 0}));
  ASSERT_EQ(f.calls_to(kRight).size(), 1u);
  EXPECT_EQ(f.calls_to(kRight)[0].lr, 0x800A2360u);
  EXPECT_EQ(f.calls_to(kLeft)[0].lr, 0x800A2368u);
  EXPECT_TRUE(f.calls_to(kCamera).empty());
}

TEST_F(StageDanger, HazardBeyondItsX) {
  hazard = 1;
  EXPECT_EQ(check(6), 0u);  // 12.5 is not beyond 30
  f.set_f32(kFighter + 0xB0, 31.0f);
  EXPECT_EQ(check(6), 2u);
  EXPECT_EQ(rt::read32(f.cpu(), kVector), std::bit_cast<u32>(31.0f));
  EXPECT_TRUE(f.calls_to(kCastle).empty());
}

TEST_F(StageDanger, PlainBandStage) {
  // Width 200, height 200; the band is an eighth of each inside the zones.
  struct Case {
    // An eighth of 200 is 25, which puts the limits at x = -75 and 75 and at y = -35 and 115.
    // Exactly -75 still gives 0, and half a unit further out gives 2.
    f32 x, y;
    u32 expected;
  } cases[] = {{0, 40, 0}, {-75, 40, 0}, {-75.5f, 40, 2}, {75.5f, 40, 2}, {0, 115.5f, 2}, {0, -35.5f, 2}};
  for (const Case& c : cases) {
    f.set_f32(kFighter + 0xB0, c.x);
    f.set_f32(kFighter + 0xB4, c.y);
    EXPECT_EQ(check(19), c.expected) << c.x << ", " << c.y;
  }
}

}  // namespace
}  // namespace korv::game::cpu_stage_danger_smoke

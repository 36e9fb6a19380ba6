// The race-track stage's track map object on the port fixture: the on-init
// with its set-up: the spans measured from the marker joints, the starting
// segment fields written by their widths, the two shown segment models
// placed end to end, and the deferred callback that clears the mark.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_tremlow_track_setup {
namespace {

using testing::PortFixture;

constexpr u32 kOnInit = 0x801E613C, kSetup = 0x801EB004;
constexpr u32 kAnim = 0x801C8138, kInitColl = 0x801C2ED0, kDefer = 0x801C10B8, kScale = 0x801C0498,
              kJointAt = 0x801C3FA4, kHide = 0x80371D9C, kShow = 0x80371F9C, kDirty = 0x803732E8,
              kWorld = 0x8000B1CC, kDiff = 0x8000D4F8, kAssert = 0x80388220;
constexpr u32 kEntries = 0x803E2ED8, kParamGlobal = 0x804D69C8, kParams = 0x80640000;
constexpr u32 kGObj = 0x80600000, kGround = 0x80601000, kRoot = 0x80610000;
constexpr u32 joint(u32 n) { return 0x80620000 + 0x100 * n; }

f32 single(rt::Cpu& cpu, u32 a) { return std::bit_cast<f32>(rt::read32(cpu, a)); }
void set_f1(rt::Cpu& cpu, f64 v) { cpu.regs.fpr[1] = {v, v}; }

struct TremlowTrackSetup : ::testing::Test {
  PortFixture f;
  rt::Cpu& cpu = f.cpu();
  TremlowTrackSetup() {
    f.register_unit("vantor/gr/grtremlow");
    for (const u32 c : {kAnim, kInitColl, kDefer}) f.stub(c);
    plant_calls(f, kOnInit, {kAnim, kInitColl, kSetup, kDefer});  // the set-up runs as the port
    stub_and_plant_copies(f, kSetup,
                          {{kHide, 1}, {kDirty, 4}, {kAssert, 11}, {kScale, 5}, {kJointAt, 5}, {kWorld, 2},
                           {kDiff, 1}, {kShow, 2}});
    f.stub(kScale, [](rt::Cpu& c) { set_f1(c, 2.0); });
    f.stub(kJointAt, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    // A marker's world position: its joint number on x, twice that on y.
    f.stub(kWorld, [](rt::Cpu& c) {
      const f32 n = f32((c.regs.gpr[3] - joint(0)) / 0x100);
      rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(n));
      rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(2 * n));
      rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(0.5f));
    });
    f.stub(kDiff, [](rt::Cpu& c) {
      for (u32 o = 0; o < 12; o += 4) {
        const f32 a = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + o));
        const f32 b = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + o));
        rt::write32(c, c.regs.gpr[5] + o, std::bit_cast<u32>(a - b));
      }
    });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 7);
    f.set_u32(kGround + 0xC4, 0x1FFFFF0Fu);  // every segment field set, the low nibble too
    f.set_u32(kParamGlobal, kParams);
    f.set_f32(kParams, 3.0f);
    f.set_f32(0x804DB2F0, 1.5f);
    f.set_f32(0x804DB2F4, 0.25f);
    f.set_f32(0x804DB3A4, 5.0f);
    f.set_f32(0x804DB308, 6.0f);
    for (u32 k = 0; k < 12; ++k) {
      f.set_u16(kEntries + 20 * k, u16(10 + k));
      f.set_u16(kEntries + 20 * k + 2, u16(30 + k));
      f.set_u16(kEntries + 20 * k + 4, u16(50 + 2 * k));
    }
  }
};

TEST_F(TremlowTrackSetup, OnInitMeasuresPlacesAndMarks) {
  cpu.regs.gpr[3] = kGObj;
  f.call(kOnInit);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 7u);
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(4), 7u);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(4), 0x801E6124u);
  // setup_done set, airborne and slope_follow cleared; prev 0x7F, current 4, next 0; gate phase 0.
  EXPECT_EQ(rt::read32(cpu, kGround + 0xC4), 0x9FC2000Fu);
  EXPECT_EQ(single(cpu, kGround + 0xC8), 10.0f);
  EXPECT_EQ(single(cpu, kGround + 0xCC), 12.0f);
  for (const u32 o : {0xD0u, 0xD4u, 0xD8u, 0xDCu, 0xF8u}) EXPECT_EQ(single(cpu, kGround + o), 0.25f);
  EXPECT_EQ(single(cpu, kRoot + 0x2C), 1.5f);
  for (u32 k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    const f32 d = f32(50 + 2 * k) - f32(30 + k);
    EXPECT_EQ(single(cpu, kEntries + 20 * k + 8), d);
    EXPECT_EQ(single(cpu, kEntries + 20 * k + 12), 2 * d);
    EXPECT_EQ(single(cpu, kEntries + 20 * k + 16), 0.0f);
    EXPECT_EQ(single(cpu, joint(10 + k) + 0x30), 2.0f);
  }
  // Segment 4's model at the pivot height, segment 0's where segment 4 ends.
  EXPECT_EQ(single(cpu, joint(14) + 0x38), 0.25f);
  EXPECT_EQ(single(cpu, joint(14) + 0x3C), 6.0f);
  const f32 span4 = f32(58 - 34);
  EXPECT_EQ(single(cpu, joint(10) + 0x38), 0.25f + span4);
  EXPECT_EQ(single(cpu, joint(10) + 0x3C), 6.0f + 2 * span4);
  const auto shown = f.calls_to(kShow);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].arg(3), joint(14));
  EXPECT_EQ(shown[1].arg(3), joint(10));
  EXPECT_EQ((std::vector<u32>{shown[0].arg(4), shown[1].arg(4)}), (std::vector<u32>{0x10, 0x10}));
  EXPECT_EQ(f.calls_to(kScale).size(), 5u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

}  // namespace
}  // namespace korv::game::stage_tremlow_track_setup

// The stage unit's whole functions and its entry functions of the selected
// stage on the port fixture: the fixed camera position, the stage-kind test,
// the stage point four on, the selected stage and its table, and the calls
// into the stage core with their stack pairs.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sub36c_fixture.h"

namespace korv::game::sub36c_tests {
namespace {

constexpr u32 kSelected = 0x804D49E8, kTable = 0x803E9960;

TEST(Sub36cStageEntries, FixedCameraPositionIsCopied) {
  Stage s("vantor/gr/stage");
  s.f.set_u32(0x8049E724, 0x7FA00001);
  s.f.set_u32(0x8049E728, 0x80000000);
  s.f.set_u32(0x8049E72C, 0x44FA0000);
  s.f.cpu().regs.gpr[3] = 0x80B00002;  // not word-aligned: the copy is by bytes or words alike
  s.f.call(0x80224D94);
  EXPECT_EQ(rt::read32(s.f.cpu(), 0x80B00002), 0x7FA00001u);
  EXPECT_EQ(rt::read32(s.f.cpu(), 0x80B00006), 0x80000000u);
  EXPECT_EQ(rt::read32(s.f.cpu(), 0x80B0000A), 0x44FA0000u);
}

TEST(Sub36cStageEntries, StageKindTest) {
  for (const i32 kind : {59, 63, 66, 73, 76, 0, 58, 60, 62, 64, 65, 67, 72, 74, 75, 77, -59, 0x1003B}) {
    Stage s("vantor/gr/stage");
    s.f.cpu().regs.gpr[3] = u32(kind);
    s.f.call(0x80224DC8);
    const bool want = kind == 59 || kind == 63 || kind == 66 || kind == 73 || kind == 76;
    EXPECT_EQ(s.f.cpu().regs.gpr[3], want ? 1u : 0u) << kind;
  }
}

TEST(Sub36cStageEntries, PointFourOnAndTheSelectedStage) {
  Stage s("vantor/gr/stage");
  s.sites(0x80224E38, {0x801C2D24});
  s.answer(0x801C2D24, 1);
  s.f.cpu().regs.gpr[3] = 0x80B10000;
  s.f.cpu().regs.gpr[4] = 0xFFFFFFFE;
  s.f.call(0x80224E38);
  EXPECT_EQ(s.calls(2), (std::vector<std::string>{call_text(0x801C2D24, {2, 0x80B10000}, 0x80224E3C)}));

  s.f.set_u32(kSelected, 0x1F);
  s.f.call(0x80225194);
  EXPECT_EQ(s.f.cpu().regs.gpr[3], 0x1Fu);
  s.f.set_u32(kTable + 12 * 9, 0x80B20000);
  s.f.cpu().regs.gpr[3] = 9;
  s.f.call(0x8022519C);
  EXPECT_EQ(s.f.cpu().regs.gpr[3], 0x80B20000u);
}

// The entry functions that hand a stack pair {first word of the stage's
// entry, value} to the stage core.
TEST(Sub36cStageEntries, SelectedStageCallsWithTheirPairs) {
  struct Case {
    const char* name;
    u32 addr, callee;
    u32 r3, r4;
    std::array<u32, 2> pair;  // 0 in the second word: no pair in r3
    bool r4_passed;
  };
  constexpr u32 kInternal = 0x00000123;
  const std::vector<Case> cases = {
      {"stage set-up of a stage id", 0x802251B4, 0x801C06B8, 12, 0, {0, 0}, false},
      {"select a stage", 0x802251E8, 0x801C0754, 12, 0, {kInternal, 12}, false},
      {"load the selected stage", 0x8022524C, 0x801C0800, 0, 0, {kInternal, 7}, false},
      {"start the selected stage", 0x80225298, 0x801C0F78, 0, 0, {kInternal, 7}, false},
      {"a value for the selected stage", 0x802252E4, 0x801C0FB8, 0xAAAA, 0, {kInternal, 0xAAAA}, false},
      {"demo set-up of the selected stage", 0x8022532C, 0x801C1074, 0xBBBB, 0xCCCC, {kInternal, 0xBBBB}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s("vantor/gr/stage");
    s.sites(c.addr, {c.callee});
    std::array<u32, 2> seen{};
    u32 r3 = 0, r4 = 0;
    s.f.stub(c.callee, [&](rt::Cpu& cpu) {
      r3 = cpu.regs.gpr[3];
      r4 = cpu.regs.gpr[4];
      if (c.pair[1]) seen = {rt::read32(cpu, r3), rt::read32(cpu, r3 + 4)};
    });
    s.f.set_u32(kTable + 12 * 12, kInternal);
    s.f.set_u32(kTable + 12 * 7, kInternal);
    s.f.set_u32(kSelected, 7);
    s.f.set_u32(kSelected + 4, kTable + 12 * 7);
    s.f.cpu().regs.gpr[3] = c.r3;
    s.f.cpu().regs.gpr[4] = c.r4;
    s.f.call(c.addr);
    ASSERT_EQ(s.f.calls().size(), 1u);
    EXPECT_EQ(s.f.calls()[0].lr, c.addr + 4);
    if (c.pair[1]) {
      EXPECT_EQ(seen, c.pair);
      EXPECT_GE(r3, testing::kStackTop - 0x100);
    } else {
      EXPECT_EQ(r3, kInternal);
    }
    if (c.r4_passed) {
      EXPECT_EQ(r4, c.r4);
    }
    if (c.addr == 0x802251E8) {
      EXPECT_EQ(rt::read32(s.f.cpu(), kSelected), 12u);
      EXPECT_EQ(rt::read32(s.f.cpu(), kSelected + 4), kTable + 12 * 12);
    }
    EXPECT_EQ(s.f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(Sub36cStageEntries, RandomStagePoint) {
  for (const bool found : {true, false}) {
    SCOPED_TRACE(found);
    Stage s("vantor/gr/stage");
    s.sites(0x80224FDC, {0x80380580, 0x801C2D24, 0x80380580, 0x801C2D24});
    u32 draw = 0;  // n - 1 for the first 21 draws, then 0: the chain stops at once
    s.f.stub(0x80380580, [&draw](rt::Cpu& c) { c.regs.gpr[3] = draw++ < 21 ? c.regs.gpr[3] - 1 : 0; });
    s.answer(0x801C2D24, found);
    s.f.cpu().regs.gpr[3] = 0x80B30000;
    s.f.call(0x80224FDC);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], found ? 1u : 0u);
    const auto tries = s.f.calls_to(0x801C2D24);
    ASSERT_FALSE(tries.empty());
    EXPECT_EQ(tries[0].arg(3), 127u + 20);
    EXPECT_EQ(tries[0].arg(4), 0x80B30000u);
    if (found) {
      EXPECT_EQ(tries.size(), 1u);
    } else {
      ASSERT_GE(tries.size(), 21u);
      for (u32 k = 0; k < 21; ++k) EXPECT_EQ(tries[k].arg(3), 127u + 20 - k);
      std::vector<u32> draws;
      for (const auto& c : s.f.calls_to(0x80380580)) draws.push_back(c.arg(3));
      ASSERT_GE(draws.size(), 22u);
      for (u32 k = 0; k < 21; ++k) EXPECT_EQ(draws[k], 21 - k);
      EXPECT_EQ(draws[21], 4u);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub36c_tests

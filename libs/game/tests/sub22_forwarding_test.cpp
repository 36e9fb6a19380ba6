// Two forwarding functions with fixed result rules on the port fixture: the
// ceiling keeper answers 1 whatever line its query finds, and the floor
// friction query writes only the first slot of f1.
#include <gtest/gtest.h>

#include <bit>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub22_tests {
namespace {

using testing::PortFixture;

namespace at {
constexpr u32 mpColl_8004AB80 = 0x8004AB80;
constexpr u32 mpColl_8004CA6C = 0x8004CA6C;
constexpr u32 mpLib_8004E090_Ceiling = 0x8004E090;
constexpr u32 mpLib_800569EC = 0x800569EC;
}  // namespace at

constexpr u32 kRecord = 0x80400000;

f32 f32_of(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

TEST(Sub22Forwarding, CeilingKeeperAnswersOneOnEveryHit) {
  // Line 0 is a valid line: a port that forwards the query's id would answer 0.
  for (const u32 found : {0u, 7u, 0x7FFFFFFFu}) {
    SCOPED_TRACE(found);
    PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    f.set_f32(kRecord + 0x04, 3.0f);
    f.set_f32(kRecord + 0x08, 10.0f);
    f.set_f32(kRecord + 0xA4, 0.25f);  // ECB top x
    f.set_f32(kRecord + 0xA8, 6.5f);   // ECB top y
    f.set_u32(kRecord + 0x188, 0x33);
    f32 seen_x = 0, seen_y = 0;
    f.stub(at::mpLib_8004E090_Ceiling, [&](rt::Cpu& cpu) {
      seen_x = f32_of(cpu, cpu.regs.gpr[4]);
      seen_y = f32_of(cpu, cpu.regs.gpr[4] + 4);
      if (cpu.regs.gpr[5] != 0) rt::write32(cpu, cpu.regs.gpr[5], std::bit_cast<u32>(-1.5f));
      cpu.regs.gpr[3] = found;
    });
    f.cpu().regs.gpr[3] = kRecord;
    f.call(at::mpColl_8004AB80);
    const auto q = f.calls_to(at::mpLib_8004E090_Ceiling);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].arg(3), 0x33u);
    EXPECT_NE(q[0].arg(5), 0u);
    EXPECT_EQ(q[0].arg(6), kRecord + 0x18C);
    EXPECT_EQ(q[0].arg(7), kRecord + 0x190);
    EXPECT_EQ(seen_x, 3.25f);
    EXPECT_EQ(seen_y, 16.5f);
    EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x188), found);
    EXPECT_EQ(f32_of(f.cpu(), kRecord + 0x08), 8.5f);
    EXPECT_EQ(f32_of(f.cpu(), kRecord + 0x04), 3.0f);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(Sub22Forwarding, FloorFrictionWritesOnlyTheFirstSlotOfF1) {
  struct Case {
    u32 line_id;
    bool queried;
    f64 result;
  };
  for (const Case c : {Case{0xFFFFFFFF, false, 1.0}, Case{5, true, 0.625}, Case{0, true, 0.625}}) {
    SCOPED_TRACE(c.line_id);
    PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    f.set_u32(kRecord + 0x14C, c.line_id);
    f.set_u32(kRecord + 0x150, 0x12345603);  // the callee picks the low byte itself
    f.stub(at::mpLib_800569EC, [&](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = 0.625; });
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.fpr[1].ps0 = -7.0;
    f.cpu().regs.fpr[1].ps1 = 123.5;
    const mem::WriteLog log = f.call(at::mpColl_8004CA6C);
    const auto q = f.calls_to(at::mpLib_800569EC);
    ASSERT_EQ(q.size(), c.queried ? 1u : 0u);
    if (c.queried) {
      EXPECT_EQ(q[0].arg(3), 0x12345603u);
    }
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, c.result);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps1, 123.5);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::sub22_tests

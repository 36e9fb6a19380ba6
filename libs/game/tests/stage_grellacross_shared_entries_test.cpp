// The race-track stage's entries that share host code with other units: the
// empty callbacks change nothing, the zero callbacks only set r3, and the
// enemy-generator start, the paired on-init, the car on-init and the hazard
// item's sound hand their callees the right registers.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_grellacross_shared_entries {
namespace {

using testing::PortFixture;

constexpr u32 kEnemyGenerator = 0x801CAE04, kAnime8138 = 0x801C8138, kSkelmoCar = 0x801CAFBC;
constexpr u32 kStartState = 0x801F0F4C, kSound = 0x801C53EC;
constexpr u32 kGObj = 0x80701000, kGround = 0x80702000;

struct EllacrossSharedEntries : ::testing::Test {
  PortFixture f;
  rt::Cpu& cpu = f.cpu();
  EllacrossSharedEntries() {
    f.register_unit("vantor/gr/grellacross");
    f.set_u32(kGObj + 0x2C, kGround);
  }
  // Gives each register its own value, so a changed or swapped one shows. The loops below call it
  // again for each entry, because what one entry leaves in r3 would spoil the next check.
  void seed_registers() {
    for (u32 r = 3; r <= 12; ++r) cpu.regs.gpr[r] = 0x80800000 + r;
    cpu.regs.fpr[1] = {1.25, 1.25};
  }
};

TEST_F(EllacrossSharedEntries, EmptyCallbacksChangeNothing) {
  for (const u32 fn : {0x801EFC68u, 0x801EFCDCu, 0x801F01B0u, 0x801F040Cu, 0x801F0444u, 0x801F0448u, 0x801F04B0u,
                       0x801F04B4u, 0x801F0948u}) {
    SCOPED_TRACE(fn);
    seed_registers();
    const u32 sp = cpu.regs.gpr[1];
    const mem::WriteLog log = f.call(fn);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(f.calls().empty());
    for (u32 r = 3; r <= 12; ++r) EXPECT_EQ(cpu.regs.gpr[r], 0x80800000 + r) << r;
    EXPECT_EQ(cpu.regs.fpr[1].ps0, 1.25);
    EXPECT_EQ(cpu.regs.gpr[1], sp);
  }
}

TEST_F(EllacrossSharedEntries, ZeroCallbacksOnlySetR3) {
  for (const u32 fn : {0x801EFD04u, 0x801F0118u, 0x801F0288u, 0x801F043Cu, 0x801F04A8u}) {
    SCOPED_TRACE(fn);
    seed_registers();
    const mem::WriteLog log = f.call(fn);
    EXPECT_TRUE(log.empty());
    // r3 held 0x80800003 before the call, so the zero is the entry's own result.
    EXPECT_EQ(cpu.regs.gpr[3], 0u);
    for (u32 r = 4; r <= 12; ++r) EXPECT_EQ(cpu.regs.gpr[r], 0x80800000 + r) << r;
  }
}

TEST_F(EllacrossSharedEntries, EnemyGeneratorPairedAndCarOnInits) {
  plant_calls(f, 0x801EFCE0, {kEnemyGenerator});
  plant_calls(f, 0x801F0410, {kAnime8138});
  plant_calls(f, 0x801F044C, {kSkelmoCar, kStartState});
  plant_calls(f, 0x801F1A0C, {kSound});
  for (const u32 c : {kEnemyGenerator, kAnime8138, kSkelmoCar, kStartState, kSound}) f.stub(c);

  // The seeded r3 is not 0, so an argument of 0 must have been set by the entry itself.
  seed_registers();
  f.call(0x801EFCE0);
  EXPECT_EQ(f.calls_to(kEnemyGenerator).at(0).arg(3), 0u);

  // The word at 0x14 goes on whole as the second argument. Both its top bit and some low bits are
  // set, so a narrowed load would show.
  f.set_u32(kGround + 0x14, 0x80000025);
  cpu.regs.gpr[3] = kGObj;
  f.call(0x801F0410);
  const auto a = f.calls_to(kAnime8138).at(0);
  EXPECT_EQ(a.arg(3), kGObj);
  EXPECT_EQ(a.arg(4), 0x80000025u);
  EXPECT_EQ(a.arg(5), 0u);

  // Neighbouring halfwords, which the timeline tests use as entry index and wait counter. Only the
  // first may be cleared: a 32-bit store of zero would wipe 0xBEEF too, and with no store 0x8001
  // would remain.
  f.set_u16(kGround + 0xC4, 0x8001);
  f.set_u16(kGround + 0xC6, 0xBEEF);
  cpu.regs.gpr[3] = kGObj;
  f.call(0x801F044C);
  const auto s = f.calls_to(kSkelmoCar).at(0);
  EXPECT_EQ(s.arg(3), kGObj);
  EXPECT_EQ(s.arg(4), 0x803E34A4u);
  EXPECT_EQ(s.arg(5), 28u);
  EXPECT_EQ(s.arg(6), 0u);
  EXPECT_EQ(f.calls_to(kStartState).at(0).arg(3), kGObj);
  EXPECT_EQ(rt::read16(cpu, kGround + 0xC4), 0);
  EXPECT_EQ(rt::read16(cpu, kGround + 0xC6), 0xBEEF);

  // Seeding r3 first shows that the sound number 380000 comes from the entry and not from its
  // caller.
  seed_registers();
  f.call(0x801F1A0C);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 380000u);
}

}  // namespace
}  // namespace korv::game::stage_grellacross_shared_entries

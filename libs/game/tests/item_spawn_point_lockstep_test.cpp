// The random free spawn point in lockstep against guest code laid out from
// its blocks: no point from the stage, a point in contact with the stage
// and a free one, its z always the unit's 0.0 once a point was drawn.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_spawn_point();

namespace korv::game::item_spawn_point_lockstep_test {
namespace {

constexpr u32 kSpawnPoint = 0x8026CB3C;
constexpr u32 kStagePoint = 0x80224FDC;
constexpr u32 kCollision = 0x8004D024;
constexpr u32 kLog = 0x80900000;
constexpr u32 kAnswers = 0x80910000;  // the stage's answer, then the collision's
constexpr u32 kOut = 0x80920000;
constexpr u32 kZero = 0x804DC6A0;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

template <u32 Target, u32 Slot>
void answers(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, 1);
  // The stage writes its point only when it has one.
  if (Slot == 0 && rt::read32(c, kAnswers) != 0) {
    rt::write32(c, c.regs.gpr[3], bits(12.5f));
    rt::write32(c, c.regs.gpr[3] + 4, bits(-3.0f));
    rt::write32(c, c.regs.gpr[3] + 8, bits(99.0f));
  }
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * Slot);
}

TEST(SpawnPointLockstep, AnswersOneOnlyForAFreePoint) {
  struct Case {
    u32 stage, contact;
    u32 result, calls;
    u32 z;
  };
  // The unit's 0.0 is given as a negative zero, so that a folded constant shows.
  const u32 minus_zero = 0x80000000;
  for (const Case c : {Case{0, 0, 0, 1, bits(7.0f)}, Case{1, 0, 1, 2, minus_zero}, Case{0xFFFFFFFF, 5, 0, 2, minus_zero},
                       Case{1, 0x80000000, 0, 2, minus_zero}}) {
    SCOPED_TRACE(fmt::format("stage {:#x} contact {:#x}", c.stage, c.contact));
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    bench.load(guest_code_item_spawn_point());
    bench.register_unit("vantor/it/itspawn");
    bench.register_port(kStagePoint, answers<kStagePoint, 0>, rt::return_kind::r3);
    bench.register_port(kCollision, answers<kCollision, 1>, rt::return_kind::r3);
    rt::Cpu& cpu = bench.cpu();
    cpu.regs.gpr[2] = 0x804DF9E0;
    cpu.regs.gpr[31] = 0x1F1F1F1F;
    rt::write32(cpu, kZero, minus_zero);
    rt::write32(cpu, kLog, 0);
    rt::write32(cpu, kAnswers, c.stage);
    rt::write32(cpu, kAnswers + 4, c.contact);
    rt::write32(cpu, kOut + 8, bits(7.0f));
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "", kSpawnPoint, {kOut}), c.result);
    EXPECT_EQ(rt::read32(cpu, kLog), c.calls);
    EXPECT_EQ(rt::read32(cpu, kOut + 8), c.z);
    if (c.calls == 2) {
      EXPECT_EQ(testing::logged_word(cpu, kLog, 1, 4), kOut);
    }
  }
}

}  // namespace
}  // namespace korv::game::item_spawn_point_lockstep_test

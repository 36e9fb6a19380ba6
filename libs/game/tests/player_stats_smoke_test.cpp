// A few of the players' statistics units on the port fixture, their callees
// stubbed and planted as bl instructions: the stale-move ring and the attack
// counter, the four-step attack chain, the damage log's integer query, and a
// tally's range sum.
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::player_stats_smoke_test {
namespace {

constexpr u32 kIncrementInstance = 0x80037208;
constexpr u32 kInstanceCounter = 0x804D6478;
constexpr u32 kUpdateFromFighter = 0x8003722C;
constexpr u32 kQueuePtr = 0x80036244;
constexpr u32 kStatsPtr = 0x80036324;
constexpr u32 kLogPtr = 0x800362B4;
constexpr u32 kCountBonus = 0x80038824;
constexpr u32 kChain = 0x8003FC88;
constexpr u32 kLastDamage = 0x800412D0;
constexpr u32 kRangeSum = 0x80038700;

constexpr u32 kAttacker = 0x80600000;
constexpr u32 kAttackerFighter = 0x80610000;
constexpr u32 kVictim = 0x80620000;
// One block of guest memory serves as the queue, the statistics or the damage log, depending on
// which pointer getter the test stubs to return it.
constexpr u32 kStats = 0x80640000;

using engine_smoke::plant_bl_calls;

// No unit is registered here; each test registers the one it runs, and does so before it plants
// calls or stubs callees.
struct PlayerStatsSmoke : ::testing::Test {
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  testing::PortFixture f;
};

TEST_F(PlayerStatsSmoke, AttackInstancesSkipZero) {
  f.register_unit("vantor/pl/plstale");
  // The call returns the number before the step. From 65535 the 16-bit counter would wrap to 0,
  // which is skipped, so the next number is 1.
  for (const auto& [counter, number, next] : {std::array<u32, 3>{1, 1, 2}, {65535, 65535, 1}}) {
    f.set_bytes(kInstanceCounter, {u8(counter >> 8), u8(counter)});
    f.call(kIncrementInstance);
    EXPECT_EQ(f.cpu().regs.gpr[3], number);
    EXPECT_EQ(rt::read16(f.cpu(), kInstanceCounter), next);
  }
}

TEST_F(PlayerStatsSmoke, TheQueueKeepsTheTenLatestAttacksOnce) {
  f.register_unit("vantor/pl/plstale");
  plant_bl_calls(f, kUpdateFromFighter, {kQueuePtr});
  f.stub(kQueuePtr, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kStats; });
  // The port follows the attacker's pointer at +0x2C to the fighter and reads the player number
  // from its byte at +0x0C. That 2 is what the queue getter must receive in r3.
  f.set_u32(kAttacker + 0x2C, kAttackerFighter);
  f.set_bytes(kAttackerFighter + 0x0C, {2});
  const auto hit = [&](u32 attack, u16 instance) {
    f.set_u32(kAttackerFighter + 0x2068, attack);
    f.set_bytes(kAttackerFighter + 0x206C, {u8(instance >> 8), u8(instance)});
    f.cpu().regs.gpr[3] = kAttacker;
    f.cpu().regs.gpr[4] = kVictim;
    f.call(kUpdateFromFighter);
  };
  // Eleven attacks enter a ring of ten. Attack 2 goes to entry 0 and attack 11 to entry 9, then
  // attack 12 wraps and replaces attack 2. The next index is then 1, and entry 1 still holds
  // attack 3. Had the repeat been entered, the index would be 2.
  for (u32 n = 2; n <= 12; ++n) hit(n, u16(n));
  hit(12, 12);  // the same attack again: nothing new
  hit(1, 99);   // never entered
  EXPECT_EQ(word(kStats), 1u);
  EXPECT_EQ(word(kStats + 4), (12u << 16) | 12u);
  EXPECT_EQ(word(kStats + 8), (3u << 16) | 3u);
  // Eleven hits plus the two ignored ones: the queue is fetched even when nothing is added.
  EXPECT_EQ(f.calls_to(kQueuePtr).size(), 13u);
  EXPECT_EQ(f.calls_to(kQueuePtr)[0].arg(3), 2u);
}

TEST_F(PlayerStatsSmoke, TheAttackChainPaysOnceAndStartsOver) {
  f.register_unit("vantor/pl/plbonuslib");
  plant_bl_calls(f, kChain, {kStatsPtr, kCountBonus});
  f.stub(kStatsPtr, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kStats; });
  f.stub(kCountBonus);
  // Returns the step reached so far. The step stays in guest memory between reports, so each
  // expectation below builds on the ones before it.
  const auto report = [&](u32 sub, u32 attack) {
    f.cpu().regs.gpr[3] = 1;
    f.cpu().regs.gpr[4] = sub;
    f.cpu().regs.gpr[5] = attack;
    f.call(kChain);
    return word(kStats + 0xC90);
  };
  EXPECT_EQ(report(0, 2), 1u);
  EXPECT_EQ(report(1, 50), 1u);  // the second fighter neither advances nor resets
  EXPECT_EQ(report(2, 7), 2u);   // any other nonzero flag counts as the main fighter
  EXPECT_EQ(report(0, 10), 3u);
  // The fourth attack completes 2, 7, 10, 20: the bonus is counted once and the step returns to 0.
  EXPECT_EQ(report(0, 20), 0u);
  ASSERT_EQ(f.calls_to(kCountBonus).size(), 1u);
  EXPECT_EQ(f.calls_to(kCountBonus)[0].arg(4), 86u);
  EXPECT_EQ(report(0, 2), 1u);
  EXPECT_EQ(report(0, 7), 2u);
  // The chain is at step 2 and waits for 10, so a second 7 breaks it and sends it back to 0.
  EXPECT_EQ(report(0, 7), 0u);
}

TEST_F(PlayerStatsSmoke, LastDamageTruncatesTowardZero) {
  f.register_unit("vantor/pl/pl_040D");
  plant_bl_calls(f, kLastDamage, {kLogPtr});
  f.stub(kLogPtr, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kStats; });
  // The negative values tell truncation from rounding down, which would give -1 and -4 instead of
  // 0 and -3.
  for (const auto& [value, result] : {std::pair<float, u32>{12.9f, 12}, {-0.5f, 0}, {-3.5f, 0xFFFFFFFD}}) {
    f.set_f32(kStats + 4, value);
    f.cpu().regs.gpr[3] = 0;
    f.call(kLastDamage);
    EXPECT_EQ(f.cpu().regs.gpr[3], result) << value;
  }
}

TEST_F(PlayerStatsSmoke, RangeSumsIncludeBothEnds) {
  f.register_unit("vantor/pl/pltrick");
  // Entry k holds k, so a sum can be checked by hand: 1 to 16 gives 16 * 17 / 2 = 136. A range
  // whose first entry lies after its last sums to 0.
  for (u32 k = 0; k < 100; ++k) f.set_u32(kStats + 4 + 4 * k, k);
  for (const auto& [first, last, sum] : {std::array<u32, 3>{5, 4, 0}, {7, 7, 7}, {1, 16, 136}}) {
    f.cpu().regs.gpr[3] = kStats;
    f.cpu().regs.gpr[4] = first;
    f.cpu().regs.gpr[5] = last;
    f.call(kRangeSum);
    EXPECT_EQ(f.cpu().regs.gpr[3], sum);
  }
}

}  // namespace
}  // namespace korv::game::player_stats_smoke_test

// The three knockback functions in lockstep against guest code written from
// their steps, in both floating-point modes: the fixed and the percent paths,
// the fixed percents, truncation and saturation of the percent, unsigned
// capsule words, the limit (equal, above, NaN) and the callees' order.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/lockstep_bench.h"
#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub27_knockback();
const korv::testing::GuestCode& guest_code_sub27_ratio_stand_ins();
const korv::testing::GuestCode& guest_code_sub27_match_factor_stand_in();

namespace korv::game::sub27_tests {
namespace {

constexpr u32 ftColl_80079AB0 = 0x80079AB0;
constexpr u32 ftColl_80079C70 = 0x80079C70;
constexpr u32 ftColl_80079EA8 = 0x80079EA8;
constexpr u32 Player_GetAttackRatio = 0x800338F4;
constexpr u32 Player_GetDefenseRatio = 0x800339E0;
constexpr u32 gm_8016B248 = 0x8016B248;

constexpr u32 kVictim = 0x80500000;
constexpr u32 kAttacker = 0x80508000;
constexpr u32 kCapsule = 0x80510000;
constexpr u32 kCommonData = 0x80520000;
constexpr u32 kRatios = 0x80530000;  // defense by slot, +0x40 attack by slot, +0x80 match factor

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
constexpr f32 kTiny = 1.0e-40f;

std::string joined(const std::vector<std::string>& texts) { return fmt::format("{}", fmt::join(texts, "\n")); }

struct KnockbackCase {
  const char* what;
  f32 weight;
  f32 percent, pending;  // Fighter+0x1830, +0x1838
  u8 flags2224, flags2225;
  u32 growth, fixed, base;  // HitCapsule+0x24, +0x28, +0x2C
  u32 damage;
  f32 m1, m2, m3;
  f32 limit;  // ftCommonData+0x108
};

const KnockbackCase kCases[] = {
    {"percent path", 100.0f, 42.7f, 3.0f, 0, 0, 70, 0, 30, 12, 1.0f, 1.1f, 0.9f, 2500.0f},
    {"fixed knockback", 87.0f, 120.0f, 9.0f, 0, 0, 100, 40, 10, 25, 1.0f, 1.0f, 1.0f, 2500.0f},
    {"fixed knockback at zero percent", 87.0f, 0.0f, 0.0f, 0, 0, 100, 40, 10, 0, 1.0f, 1.0f, 1.0f, 2500.0f},
    {"first fixed percent", 95.0f, 300.0f, 4.5f, 0x20 ^ 0x20, 0x01, 80, 0, 20, 9, 1.0f, 1.0f, 1.0f, 2500.0f},
    {"second fixed percent", 95.0f, 300.0f, 4.5f, 0x20, 0x01, 80, 0, 20, 9, 1.0f, 1.0f, 1.0f, 2500.0f},
    {"other bits do not select", 95.0f, 300.0f, 4.5f, 0xDF, 0xFE, 80, 0, 20, 9, 1.0f, 1.0f, 1.0f, 2500.0f},
    {"percent 9.99 counts as 9", 90.0f, 9.99f, 0.0f, 0, 0, 50, 0, 5, 7, 1.0f, 1.0f, 1.0f, 2500.0f},
    {"percent -0.5 counts as 0", 90.0f, -0.5f, 0.25f, 0, 0, 50, 0, 5, 7, 1.0f, 1.0f, 1.0f, 2500.0f},
    {"NaN percent saturates low", 90.0f, kNaN, 0.0f, 0, 0, 50, 0, 5, 7, 1.0f, 1.0f, 1.0f, 1.0e30f},
    {"huge percent saturates high", 90.0f, 5.0e9f, 0.0f, 0, 0, 50, 0, 5, 7, 1.0f, 1.0f, 1.0f, 1.0e30f},
    {"top-bit capsule words", 90.0f, 10.0f, 0.0f, 0, 0, 0x80000001u, 0, 0xFFFFFFF0u, 0x80000003u, 1.0f, 1.0f, 1.0f,
     1.0e38f},
    {"top-bit fixed word", 90.0f, 10.0f, 0.0f, 0, 0, 10, 0x80000005u, 1, 1, 1.0f, 1.0f, 1.0f, 1.0e38f},
    {"limit reached exactly", 100.0f, 0.0f, 0.0f, 0, 0, 0, 0, 2500, 0, 1.0f, 1.0f, 1.0f, 2500.0f},
    {"above the limit", 100.0f, 999.0f, 0.0f, 0, 0, 300, 0, 100, 60, 1.0f, 1.0f, 1.0f, 250.0f},
    {"NaN weight is not limited", kNaN, 10.0f, 0.0f, 0, 0, 100, 0, 10, 10, 1.0f, 1.0f, 1.0f, 2500.0f},
    {"NaN multiplier", 100.0f, 10.0f, 0.0f, 0, 0, 100, 0, 10, 10, 1.0f, kNaN, 1.0f, 2500.0f},
    {"infinite weight", kInf, 10.0f, 0.0f, 0, 0, 100, 0, 10, 10, 1.0f, 1.0f, 1.0f, 2500.0f},
    {"denormal terms", kTiny, kTiny, kTiny, 0, 0, 1, 0, 0, 1, kTiny, 1.0f, 1.0f, 2500.0f},
    {"negative multipliers", 80.0f, 33.3f, 1.7f, 0, 0, 110, 0, 45, 17, -0.7f, 1.3f, -2.1f, 2500.0f},
    {"negative pending damage", 80.0f, 3.0f, -8.5f, 0, 0, 110, 0, 45, 17, 1.0f, 1.0f, 1.0f, 2500.0f},
};

void set_f32(rt::Cpu& cpu, u32 addr, f32 v) { rt::write32(cpu, addr, std::bit_cast<u32>(v)); }
void set_f(rt::Cpu& cpu, u32 n, f64 x) { cpu.regs.fpr[n] = {x, x}; }

// The game data of one case; the common-data values are unusual so that a
// swapped or folded factor shows.
void set_up(rt::Cpu& cpu, const KnockbackCase& c) {
  cpu.regs.gpr[2] = 0x804DF9E0;
  cpu.regs.gpr[13] = 0x804DB6A0;
  rt::write32(cpu, 0x804D6554, kCommonData);  // p_ftCommonData
  set_f32(cpu, 0x804D82E0, 0.0f);
  set_f32(cpu, 0x804D82EC, 1.0f);
  set_f32(cpu, 0x804D82F0, -1.0f);
  rt::write64(cpu, 0x804D82F8, 0x4330000080000000ull);
  rt::write64(cpu, 0x804D8308, 0x4330000000000000ull);
  rt::write32(cpu, 0x804D8314, 0x3C23D70Au);  // 0.01
  set_f32(cpu, kCommonData + 0xF4, 0.0131f);
  set_f32(cpu, kCommonData + 0xF8, 2.07f);
  set_f32(cpu, kCommonData + 0x108, c.limit);
  set_f32(cpu, kCommonData + 0x110, 0.1013f);
  set_f32(cpu, kCommonData + 0x114, 0.0517f);
  set_f32(cpu, kCommonData + 0x118, 9.7f);
  set_f32(cpu, kCommonData + 0x11C, 1.43f);
  set_f32(cpu, kCommonData + 0x120, 18.3f);
  rt::write32(cpu, kCommonData + 0x6D4, 37);
  rt::write32(cpu, kCommonData + 0x6D8, u32(-11));
  rt::write8(cpu, kVictim + 0xC, 2);
  rt::write8(cpu, kAttacker + 0xC, 5);
  set_f32(cpu, kVictim + 0x198, c.weight);
  set_f32(cpu, kVictim + 0x1830, c.percent);
  set_f32(cpu, kVictim + 0x1838, c.pending);
  rt::write8(cpu, kVictim + 0x2224, c.flags2224);
  rt::write8(cpu, kVictim + 0x2225, c.flags2225);
  rt::write32(cpu, kCapsule + 0x24, c.growth);
  rt::write32(cpu, kCapsule + 0x28, c.fixed);
  rt::write32(cpu, kCapsule + 0x2C, c.base);
  set_f32(cpu, kRatios + 2 * 4, c.m3);
  set_f32(cpu, kRatios + 0x40 + 5 * 4, c.m2);
  set_f32(cpu, kRatios + 0x80, c.m1);
}

void set_arguments(rt::Cpu& cpu, u32 function, const KnockbackCase& c) {
  cpu.regs.gpr[3] = kVictim;
  if (function == ftColl_80079C70) {
    cpu.regs.gpr[4] = kAttacker;
    cpu.regs.gpr[5] = kCapsule;
    cpu.regs.gpr[6] = c.damage;
    return;
  }
  cpu.regs.gpr[4] = kCapsule;
  cpu.regs.gpr[5] = c.damage;
  set_f(cpu, 1, c.m1);
  set_f(cpu, 2, c.m2);
  set_f(cpu, 3, c.m3);
  set_f(cpu, 4, function == ftColl_80079AB0 ? c.weight * 1.0 : 0.0);
}

void load(game::testing::LockstepBench& b) {
  b.load(guest_code_sub27_knockback());
  b.load(guest_code_sub27_ratio_stand_ins());
  b.load(guest_code_sub27_match_factor_stand_in());
  b.register_unit("vantor/ft/ftcoll");
}

TEST(Sub27KnockbackLockstep, EveryCaseOfTheThreeFunctionsMatchesTheGuestCode) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (u32 function : {ftColl_80079AB0, ftColl_80079C70, ftColl_80079EA8}) {
      for (const KnockbackCase& c : kCases) {
        SCOPED_TRACE(fmt::format("mode {} function {:#x}: {}", int(mode), function, c.what));
        game::testing::LockstepBench b;
        load(b);
        set_up(b.cpu(), c);
        set_arguments(b.cpu(), function, c);
        const auto r = b.check(function);
        EXPECT_GT(r.checks, 0u);
        EXPECT_EQ(r.uninitialized, 0u);
        EXPECT_TRUE(r.mismatches.empty()) << joined(r.mismatches);
      }
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// The bench must see a fault: the guest's fixed path with the two factors of
// its last product swapped would differ only in NaN choice, so break a load.
TEST(Sub27KnockbackLockstep, ABrokenGuestFactorShows) {
  game::testing::LockstepBench b;
  load(b);
  const u32 load_at = ftColl_80079AB0 + 4 * 4;  // lfs f6,0xF8(r6)
  ASSERT_EQ(rt::read32(b.cpu(), load_at), 0xC0C600F8u);
  rt::write32(b.cpu(), load_at, 0xC0C600F4u);
  set_up(b.cpu(), kCases[0]);
  set_arguments(b.cpu(), ftColl_80079AB0, kCases[0]);
  EXPECT_FALSE(b.check(ftColl_80079AB0).mismatches.empty());
}

// The slot version asks the victim's defense, the attacker's attack and the
// match factor, in that order, before any arithmetic, with the slot bytes
// zero-extended; a slot byte above 0x7F must not arrive sign-extended.
TEST(Sub27Knockback, TheSlotVersionAsksDefenseAttackThenMatchFactor) {
  game::testing::PortFixture f;
  f.register_unit("vantor/ft/ftcoll");
  rt::Cpu& cpu = f.cpu();
  set_up(cpu, kCases[0]);
  rt::write8(cpu, kVictim + 0xC, 0x83);
  rt::write8(cpu, kAttacker + 0xC, 0xF1);
  auto answer = [](f64 v) { return [v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; }; };
  f.stub(Player_GetDefenseRatio, answer(0.5));
  f.stub(Player_GetAttackRatio, answer(2.0));
  f.stub(gm_8016B248, answer(1.0));
  engine_smoke::plant_bl_calls(f, ftColl_80079C70, {Player_GetDefenseRatio, Player_GetAttackRatio, gm_8016B248});
  set_arguments(cpu, ftColl_80079C70, kCases[0]);
  const auto stores = game::testing::store_texts(f.call(ftColl_80079C70));
  ASSERT_EQ(f.calls().size(), 3u);
  EXPECT_EQ(f.calls()[0].target, Player_GetDefenseRatio);
  EXPECT_EQ(f.calls()[0].arg(3), 0x83u);
  EXPECT_EQ(f.calls()[1].target, Player_GetAttackRatio);
  EXPECT_EQ(f.calls()[1].arg(3), 0xF1u);
  EXPECT_EQ(f.calls()[2].target, gm_8016B248);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f.calls()[i].lr, ftColl_80079C70 + 4 * i + 4) << i;
  // Nothing outside the function's own frame is written.
  for (const std::string& s : stores) EXPECT_GE(s.substr(0, 8), "81600000") << s;
}

// The fixed-knockback path does not depend on the percent, the pending damage
// or the damage argument; the 1.0 version equals the argument version with
// multipliers 1.0 and the victim's weight.
TEST(Sub27Knockback, FixedKnockbackIgnoresPercentAndTheUnitVersionMatchesUnitMultipliers) {
  auto run = [](u32 function, KnockbackCase c) {
    game::testing::PortFixture f;
    f.register_unit("vantor/ft/ftcoll");
    set_up(f.cpu(), c);
    set_arguments(f.cpu(), function, c);
    f.call(function);
    return std::bit_cast<u64>(f.cpu().regs.fpr[1].ps0);
  };
  KnockbackCase fixed = kCases[1];
  const u64 a = run(ftColl_80079AB0, fixed);
  fixed.percent = 3.0f;
  fixed.pending = 77.0f;
  fixed.damage = 1000;
  EXPECT_EQ(run(ftColl_80079AB0, fixed), a);
  fixed.fixed = 41;
  EXPECT_NE(run(ftColl_80079AB0, fixed), a);

  KnockbackCase unit = kCases[0];
  unit.m1 = unit.m2 = unit.m3 = 1.0f;
  EXPECT_EQ(run(ftColl_80079EA8, unit), run(ftColl_80079AB0, unit));
  // The limit is read from the common data, not the computed value.
  KnockbackCase capped = kCases[13];
  EXPECT_EQ(std::bit_cast<u64>(f64(250.0f)), run(ftColl_80079EA8, capped));
}

}  // namespace
}  // namespace korv::game::sub27_tests

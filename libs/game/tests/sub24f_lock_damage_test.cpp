// Lockstep of the fighter's damage entry points against guest code written
// from their steps, in both floating-point modes: the cap, the damage gate,
// the two damage budgets and the truncations toward zero.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "game/records/fighter.h"
#include "ppc/fp_bits.h"
#include "sub24f_lock.h"
#include "testing/guest_code.h"

// Runs two guest damage routines over one table of cases and checks the calls they log. The
// fixture keeps a single bench for a whole test, so set_up must rewrite the inputs and reset the
// log before each run, and expect_clean must pass on a count that grows with each run. After the
// comparison the tests read the log itself, for the number of calls and for the values handed to
// the first and last of them.
const korv::testing::GuestCode& guest_code_sub24f_lock_damage();

namespace korv::game::sub24f {
namespace {

constexpr u32 kUnkTakeDamage = 0x8006CC30, kTakeDamage = 0x8006CC7C;
constexpr u32 kSetHP = 0x80034418, kReportDamage = 0x8003EC9C, kDamageNotice = 0x800C8C84, kBook = 0x8007EA90;
constexpr u32 kFighter = 0x80800000, kGObj = 0x80810000;

// f2226 and f221f are whole flag bytes. A budget counts when its _on word is nonzero, whatever the
// value, which is why the table also uses 2 and 0x80000000.
struct Case {
  const char* name;
  f32 damage, percent;
  u8 f2226, f221f;
  u32 a_on;
  i32 a;
  u32 b_on;
  i32 b;
};

struct DamageLockstep : FpModes {
  testing::LockstepBench bench;
  DamageLockstep() {
    answers().clear();
    bench.load(guest_code_sub24f_lock_damage());
    bench.register_unit("vantor/ft/fighter");
    stub<kSetHP, 3>(bench);
    stub<kReportDamage, 2, 2>(bench);
    stub<kDamageNotice, 1>(bench, rt::return_kind::r3);
    stub<kBook, 2>(bench);
    rt::Cpu& c = bench.cpu();
    set_f64(c, 0x804D8260, std::bit_cast<f64>(0x4330000080000000ull));
    set_f64(c, 0x804D8268, 999.0);
    rt::write32(c, kFighter + fighter::gobj, kGObj);
    rt::write8(c, kFighter + fighter::player_slot, 3);
  }
  std::map<u32, u64> checks;
  // The count is kept per address and raised before use: the 14 cases and the final cap run take
  // kTakeDamage to 15.
  void expect_clean(u32 addr) { sub24f::expect_clean(bench, addr, ++checks[addr]); }
  void set_up(const Case& k) {
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kTrace, 0);
    set_f32(c, kFighter + fighter::percent, k.percent);
    rt::write8(c, kFighter + 0x2226, k.f2226);
    rt::write8(c, kFighter + 0x221F, k.f221f);
    rt::write32(c, kFighter + fighter::dmg_countdown_a_on, k.a_on);
    rt::write32(c, kFighter + fighter::dmg_countdown_a, u32(k.a));
    rt::write32(c, kFighter + fighter::dmg_countdown_b_on, k.b_on);
    rt::write32(c, kFighter + fighter::dmg_countdown_b, u32(k.b));
    c.regs.gpr[3] = kFighter;
    // A float argument travels in f1 widened to double, and a single-precision load fills both
    // halves of the register pair.
    c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = f64(k.damage);
  }
};

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// TakeDamage relies on the cap case being first. 16777217 is 2^24 + 1, the first positive integer
// a single cannot hold, so it shows where the budget arithmetic rounds. A switched-off budget of
// 77 would reveal a stray write.
const Case kCases[] = {
    {"capped at 999", 5.0f, 998.0f, 0, 0x08, 0, 0, 0, 0},
    {"exactly 999 stays", 0.0f, 999.0f, 0, 0, 0, 0, 0, 0},
    {"immune", 4.0f, 10.0f, 0x08, 0, 1, 10, 1, 10},
    {"immune with the gate open", 4.0f, 10.0f, 0x18, 0, 1, 10, 1, 10},
    {"gate open alone", 4.0f, 10.0f, 0x10 | 0xE7, 0xF7, 0, 0, 0, 0},
    {"budget a truncated", 2.5f, 0.0f, 0, 0, 1, 10, 0, 77},
    {"budget a below zero", 3.0f, 0.0f, 0, 0, 1, 1, 0, 0},
    {"both budgets", 7.75f, 40.0f, 0, 0x08, 2, -20, 0x80000000, 3},
    {"budget past single precision", 0.5f, 0.0f, 0, 0, 1, 16777217, 1, -16777219},
    {"budget at the integer limits", -3e9f, 0.0f, 0, 0, 1, 0x7FFFFFFF, 1, i32(0x80000000)},
    {"negative damage", -0.5f, 0.25f, 0, 0, 1, 5, 0, 0},
    {"NaN damage", kNaN, 12.0f, 0, 0, 1, 5, 1, 6},
    {"percent far below zero", 0.0f, -3e9f, 0, 0x08, 0, 0, 0, 0},
    {"infinite percent", 1.0f, std::numeric_limits<f32>::infinity(), 0, 0, 0, 0, 0, 0},
};

TEST_P(DamageLockstep, TakeDamage) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    set_up(k);
    expect_clean(kTakeDamage);
    // Damage is ignored only with 0x08 set and 0x10 clear: 0x18 & 0x18 is 0x18, so that case still
    // makes its three calls.
    const bool ignored = (k.f2226 & 0x18) == 0x08;
    EXPECT_EQ(calls_so_far(bench.cpu()), ignored ? 0u : 3u);
  }
  // The cap: 998 + 5 reports 999.
  set_up(kCases[0]);
  expect_clean(kTakeDamage);
  EXPECT_EQ(traced(bench.cpu(), 0, 12), 999u);
  // The slot written by the fixture.
  EXPECT_EQ(traced(bench.cpu(), 0, 4), 3u);
  EXPECT_EQ(traced(bench.cpu(), 0, 8), 1u);
}

TEST_P(DamageLockstep, UnkTakeDamageAddsAndBooksTheTruncatedDamage) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    set_up(k);
    expect_clean(kUnkTakeDamage);
  }
  // Truncation differs from rounding down for negatives: -7.5 books -7, not -8. NaN books
  // 0x80000000.
  for (const auto& [damage, booked] : {std::pair{12.9f, 12u}, {-0.5f, 0u}, {-7.5f, u32(-7)}, {kNaN, 0x80000000u}}) {
    SCOPED_TRACE(damage);
    set_up({"", damage, 0.0f, 0, 0, 0, 0, 0, 0});
    expect_clean(kUnkTakeDamage);
    // Stops here if the fourth call is absent, because the next two lines read its record.
    ASSERT_EQ(calls_so_far(bench.cpu()), 4u);
    EXPECT_EQ(traced_target(bench.cpu(), 3), kBook);
    EXPECT_EQ(traced(bench.cpu(), 3, 8), booked);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, DamageLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::sub24f

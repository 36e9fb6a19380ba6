// The fighter's damage application: the percent cap, the two damage budgets,
// the immunity gate, and the calls to the player slot with their return
// addresses.
#include <gtest/gtest.h>

#include <limits>

#include "sub24_fighter.h"

namespace korv::game::sub24 {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kTakeDamage = 0x8006CC7C, kUnkTakeDamage = 0x8006CC30;
constexpr u32 kSetHP = 0x80034418, kReportDamage = 0x8003EC9C, kDamageNotice = 0x800C8C84, kBookkeeping = 0x8007EA90;

struct Damage : FighterFixture, ::testing::Test {
  Damage() {
    plant_bl_calls(f, kTakeDamage, {kSetHP, kReportDamage, kDamageNotice});
    plant_bl_calls(f, kUnkTakeDamage, {kTakeDamage, kBookkeeping});
    stub_all({kSetHP, kReportDamage, kDamageNotice, kBookkeeping});
    set_byte(fighter::player_slot, 3);
  }
  // Unlike the hit resolution, these functions take the fighter record itself, not its GObj. The
  // float register holds a double, hence the widening.
  void take(u32 function, f32 damage) {
    cpu().regs.gpr[3] = kFighter;
    cpu().regs.fpr[1].ps0 = f64(damage);
    f.call(function);
  }
};

TEST_F(Damage, PercentBudgetsAndReports) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    f32 percent, damage;
    u8 flags_2226, flags_221f;
    u32 a_on, a, b_on, b;
    f32 want_percent;
    u32 want_a, want_b, want_hp;
  };
  // A budget that is on loses the damage as a float and is then cut toward zero: 10 - 2.5 = 7.5
  // gives 7. One that is off stays as it is. Nothing stops at zero, so budgets and percent can go
  // negative, and negative damage raises a budget: 4 + 7 = 11. NaN passes the cap, and PowerPC
  // converts it to 0x80000000.
  const Case cases[] = {
      {"plain", 10.0f, 4.5f, 0, 0, 0, 50, 0, 60, 14.5f, 50, 60, 14},
      {"capped", 998.0f, 5.0f, 0, 0, 0, 0, 0, 0, 999.0f, 0, 0, 999},
      {"exactly at the cap", 999.0f, 0.0f, 0, 0, 0, 0, 0, 0, 999.0f, 0, 0, 999},
      {"budget a truncates", 0.0f, 2.5f, 0, 0, 1, 10, 0, 10, 2.5f, 7, 10, 2},
      {"budgets go negative", 0.0f, 3.0f, 0, 0, 1, 1, 1, 2, 3.0f, u32(-2), u32(-1), 3},
      {"negative damage lowers", 5.0f, -7.0f, 0, 0, 1, 4, 0, 0, -2.0f, 11, 0, u32(-2)},
      {"gate open lets it through", 1.0f, 1.0f, 0x18, 0x08, 0, 0, 0, 0, 2.0f, 0, 0, 2},
      {"NaN damage", 1.0f, nan, 0, 0, 1, 5, 1, 5, nan, 0x80000000, 0x80000000, 0x80000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_field(fighter::percent, c.percent);
    set_byte(0x2226, c.flags_2226);
    set_byte(0x221F, c.flags_221f);
    set_word(fighter::dmg_countdown_a_on, c.a_on);
    set_word(fighter::dmg_countdown_a, c.a);
    set_word(fighter::dmg_countdown_b_on, c.b_on);
    set_word(fighter::dmg_countdown_b, c.b);
    const size_t before = f.calls().size();
    take(kTakeDamage, c.damage);
    // Only NaN differs from itself, and it cannot be checked with an equality.
    if (c.want_percent != c.want_percent)
      EXPECT_NE(field(fighter::percent), field(fighter::percent));
    else
      EXPECT_EQ(field(fighter::percent), c.want_percent);
    EXPECT_EQ(word(fighter::dmg_countdown_a), c.want_a);
    EXPECT_EQ(word(fighter::dmg_countdown_b), c.want_b);
    // Fatal on failure, because the next lines index these three calls.
    ASSERT_EQ(f.calls().size() - before, 3u);
    const auto& hp = f.calls()[before];
    const auto& report = f.calls()[before + 1];
    const auto& notice = f.calls()[before + 2];
    // Bit 0x08 of 0x221F becomes the second argument of both player-slot calls.
    const u32 sub = (c.flags_221f & 0x08) ? 1 : 0;
    EXPECT_EQ(hp.target, kSetHP);
    EXPECT_EQ(hp.arg(3), 3u);
    EXPECT_EQ(hp.arg(4), sub);
    // The slot receives the new percent cut to an integer, 14 for 14.5, while the report gets the
    // float.
    EXPECT_EQ(hp.arg(5), c.want_hp);
    EXPECT_EQ(hp.lr, site(kTakeDamage, 0));
    EXPECT_EQ(report.target, kReportDamage);
    EXPECT_EQ(report.arg(3), 3u);
    EXPECT_EQ(report.arg(4), sub);
    if (c.want_percent == c.want_percent) {
      EXPECT_EQ(report.farg(1), f64(c.want_percent));
    }
    if (c.damage == c.damage) {
      EXPECT_EQ(report.farg(2), f64(c.damage));
    }
    EXPECT_EQ(report.lr, site(kTakeDamage, 1));
    EXPECT_EQ(notice.target, kDamageNotice);
    EXPECT_EQ(notice.arg(3), kGObj);
    EXPECT_EQ(notice.lr, site(kTakeDamage, 2));
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(Damage, ImmuneFighterIsLeftUntouched) {
  set_field(fighter::percent, 10.0f);
  // Bit 0x08 alone blocks the damage; together with 0x10 it goes through, as the open-gate case
  // shows.
  set_byte(0x2226, 0x08);
  set_word(fighter::dmg_countdown_a_on, 1);
  set_word(fighter::dmg_countdown_a, 9);
  take(kTakeDamage, 4.0f);
  EXPECT_EQ(field(fighter::percent), 10.0f);
  EXPECT_EQ(word(fighter::dmg_countdown_a), 9u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Damage, BookkeepingVariantPassesTheTruncatedDamage) {
  // 12.9 is passed on as 12 and -0.5 as 0, since the cut goes toward zero and not down to -1.
  for (const f32 damage : {12.9f, -0.5f}) {
    SCOPED_TRACE(damage);
    set_field(fighter::percent, 20.0f);
    const size_t before = f.calls().size();
    take(kUnkTakeDamage, damage);
    EXPECT_EQ(field(fighter::percent), 20.0f + damage);
    // Three calls come from the inner function and the bookkeeping follows as the fourth.
    ASSERT_EQ(f.calls().size() - before, 4u);
    const auto& book = f.calls()[before + 3];
    EXPECT_EQ(book.target, kBookkeeping);
    EXPECT_EQ(book.arg(3), kFighter);
    EXPECT_EQ(book.arg(4), damage > 0 ? 12u : 0u);
    EXPECT_EQ(book.lr, site(kUnkTakeDamage, 1));
    // The inner call returns to the site after the first bl.
    EXPECT_EQ(f.calls()[before].lr, site(kTakeDamage, 0));
  }
}

}  // namespace
}  // namespace korv::game::sub24

// The uncoupling of the climbing pair from either side, and the leader's two
// queries for the partner: the tilt of part 0 reset on the record, the flag
// step on the fighter and then on the coupled fighter, the coupled record's
// word cleared even when it does not point back, nothing touched on the other
// side when there is no couple.
#include <gtest/gtest.h>

#include <vector>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_climbing_pair_uncouple_test {
namespace {

using climbing_pair_test::kPartnerFighter;
using climbing_pair_test::kPartnerGObj;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kTarskEnd = 0x8011F68C, kWevraEnd = 0x801238E4, kCommand1 = 0x8011F6FC, kOutside = 0x8011F964;
constexpr u32 kPartSetRotX = 0x8007592C, kUnkSetFlag = 0x8006CFBC;

struct Side {
  const char* unit;
  u32 function;
};
constexpr Side kSides[] = {
    {"vantor/ft/kinds/ftTarsk/fttarskspecials", kTarskEnd},
    {"vantor/ft/kinds/ftWevra/ftwevraspecials", kWevraEnd},
};

TEST(ClimbingPairUncouple, EitherSideUncouples) {
  struct Case {
    const char* what;
    u32 own, other;  // +0x1A5C of the fighter and of the partner before
  } const cases[] = {
      {"coupled both ways", kPartnerGObj, kGObj},
      {"coupled one way", kPartnerGObj, 0x80ABCDE0},
      {"not coupled", 0, 0x80ABCDE0},
  };
  for (const Side& side : kSides) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << side.unit << ": " << c.what);
      climbing_pair_test::PairFixture t(side.unit);
      t.plant(side.function, {kPartSetRotX, kUnkSetFlag, kUnkSetFlag});
      t.f.set_u32(kFighter + 0x1A5C, c.own);
      t.f.set_u32(kPartnerFighter + 0x1A5C, c.other);
      t.f.cpu().regs.gpr[4] = 7;
      t.f.cpu().regs.fpr[1] = {3.5, 3.5};
      t.run(side.function);
      const auto tilt = t.f.calls_to(kPartSetRotX);
      ASSERT_EQ(tilt.size(), 1u);
      EXPECT_EQ(tilt[0].arg(3), kFighter);
      EXPECT_EQ(tilt[0].arg(4), 0u);
      EXPECT_EQ(tilt[0].farg(1), 0.0);
      const std::vector<u32> flagged_order = c.own ? std::vector<u32>{kPartSetRotX, kUnkSetFlag, kUnkSetFlag}
                                                   : std::vector<u32>{kPartSetRotX, kUnkSetFlag};
      EXPECT_EQ(t.order(), flagged_order);
      const auto flags = t.f.calls_to(kUnkSetFlag);
      ASSERT_EQ(flags.size(), c.own ? 2u : 1u);
      EXPECT_EQ(flags[0].arg(3), kGObj);
      EXPECT_EQ(flags[0].lr, side.function + 8);
      if (c.own) {
        EXPECT_EQ(flags[1].arg(3), kPartnerGObj);
        // The coupled fighter's flag from the second site.
        EXPECT_EQ(flags[1].lr, side.function + 12);
      }
      EXPECT_EQ(t.word(0x1A5C), 0u);
      EXPECT_EQ(t.partner_word(0x1A5C), c.own ? 0u : c.other);
    }
  }
}

TEST(ClimbingPairUncouple, TheLeadersQueries) {
  climbing_pair_test::PairFixture t("vantor/ft/kinds/ftTarsk/fttarskspecials");
  struct Command {
    const char* what;
    u32 gobj, record, value, result;
  } const commands[] = {
      {"no GObj", 0, kFighter, 5, 1},
      {"no record", kGObj, 0, 5, 1},
      {"zero", kGObj, kFighter, 0, 0},
      {"high bit", kGObj, kFighter, 0x80000001, 0x80000001},
  };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.what);
    t.f.set_u32(kGObj + 0x2C, c.record);
    t.f.set_u32(kFighter + 0x2204, c.value);
    t.run(kCommand1, c.gobj);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.result);
  }
  t.f.set_u32(kGObj + 0x2C, kFighter);
  struct Outside {
    u32 state, result;
  } const states[] = {
      {0, 1},          {342, 1},  {343, 1}, {344, 0}, {345, 1}, {346, 0}, {347, 1}, {348, 1}, {0x158 | 0x10000, 1},
      {0x80000158, 1}, {0x15C, 1}};
  for (const Outside& s : states) {
    t.f.set_u32(kFighter + 0x10, s.state);
    t.run(kOutside);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], s.result) << s.state;
  }
}

}  // namespace
}  // namespace korv::game::ft_climbing_pair_uncouple_test

// The bonus decision table's queries: the search by id (signed compare before
// the terminator test, the first of two equal ids, the terminator found by
// its own id), the values of a missing entry, the text-222 exception and its
// one language call, the point table by text, and the evaluation switch.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <utility>

#include "gm_bonus_fixture.h"

namespace korv::game::gm_bonus_decision_queries_test {
namespace {

using gm_bonus_testing::Bonus;
using gm_bonus_testing::kDecisionTable;
using gm_bonus_testing::kEvalSwitch;
using gm_bonus_testing::kPointTable;

constexpr u32 kCategories = 0x8016F180, kType = 0x8016F1B8, kIdAt = 0x8016F1F0, kText = 0x8016F208,
              kPointIndex = 0x8016F280, kPoints = 0x8016F2F8, kSwitchOn = 0x801701A0, kSwitchOff = 0x801701AC,
              kSwitch = 0x801701B8;
constexpr u32 kIsUs = 0x8000ADD4;

struct Queries : Bonus {
  explicit Queries(u32 us = 0) {
    entry(0, 5, 40, 0x81, 0x01, 0x03);
    entry(1, 0xFFFF, 222, 0x42, 0x90);
    entry(2, 7, 222, 0x10, 0x02);
    entry(3, 5, 50, 0x22, 0x03);  // a second id 5: never reached
    entry(4, 0x7FFF, 2, 0x04, 0x00);
    entry(5, 666, 0x1234, 0xA5, 0x5A);
    entry(6, 9, 60, 0x01, 0x01);  // past the terminator
    f.set_u16(kDecisionTable + 8 * 0x20, 0x8001);
    for (u32 i = 0; i < 259; ++i) f.set_u32(kPointTable - 8 + 4 * i, 0x10000 + 7 * i);
    f.set_u32(0x803D5640 + 4 * 0x1234, 0xFEDCBA98);
    answer(kIsUs, us);
    for (const u32 fn : {kText, kPointIndex}) plant(fn, {{kIsUs, 1}});
  }
  u32 points_at_text(u32 text) { return u32_at(0x803D5640 + 4 * text); }
};

TEST(GmBonusDecisionQueries, CategoriesTypeAndIdByIndex) {
  const struct {
    u32 arg, categories, type;
  } rows[] = {
      {5, 0x81, 0x01},           // the first of the two id 5 entries
      {0xFFFFFFFF, 0x42, 0x90},  // -1 against the sign-extended id 0xFFFF
      {0xFFFF, 0, 0},            // the id is signed: 0xFFFF is not there
      {7, 0x10, 0x02},
      {666, 0xA5, 0x5A},  // the terminator's own bytes
      {9, 0, 0},          // after the terminator
      {0x7FFF, 0x04, 0x00},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(fmt::format("id {:#x}", r.arg));
    Queries q;
    EXPECT_EQ(q.run(kCategories, {r.arg}), r.categories);
    EXPECT_EQ(q.run(kType, {r.arg}), r.type);
    EXPECT_TRUE(q.log.empty());
    EXPECT_EQ(q.cpu().regs.gpr[1], testing::kStackTop);
  }
  const struct {
    u32 index, id;
  } ids[] = {{0, 5}, {1, 0xFFFFFFFF}, {4, 0x7FFF}, {5, 666}, {6, 9}, {0x20, 0xFFFF8001}};
  for (const auto& r : ids) {
    Queries q;
    EXPECT_EQ(q.run(kIdAt, {r.index}), r.id) << r.index;
  }
}

TEST(GmBonusDecisionQueries, TextPointIndexAndPointsWithTheTextException) {
  const struct {
    u32 arg, us;
    u32 text, point_index, text_for_points;
    bool asks_language;
  } rows[] = {
      {5, 1, 40, 38, 40, false},
      {7, 1, 258, 256, 222, true},
      {7, 0, 222, 220, 222, true},
      {0xFFFFFFFF, 1, 258, 256, 222, true},
      {0x7FFF, 1, 2, 0, 2, false},
      {666, 1, 0x1234, 0x1232, 0x1234, false},
      {9, 1, 0, 0xFFFFFFFE, 0, false},  // missing
      {0xFFFF, 0, 0, 0xFFFFFFFE, 0, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(fmt::format("id {:#x} us {}", r.arg, r.us));
    for (const auto& [fn, result] : {std::pair{kText, r.text}, std::pair{kPointIndex, r.point_index}}) {
      Queries q(r.us);
      EXPECT_EQ(q.run(fn, {r.arg}), result) << fmt::format("{:#x}", fn);
      const auto asks = q.f.calls_to(kIsUs);
      ASSERT_EQ(asks.size(), r.asks_language ? 1u : 0u);
      if (r.asks_language) {
        EXPECT_EQ(asks[0].lr, q.site(fn, kIsUs));
        EXPECT_EQ(asks[0].sp, testing::kStackTop - 24);
      }
      EXPECT_EQ(q.cpu().regs.gpr[1], testing::kStackTop);
    }
    {
      // The points take no exception and never ask for the language.
      Queries q(r.us);
      const u32 expected = r.text_for_points == 0 ? 0xFFFFFFFF : q.points_at_text(r.text_for_points);
      EXPECT_EQ(q.run(kPoints, {r.arg}), expected);
      EXPECT_TRUE(q.f.calls_to(kIsUs).empty());
    }
  }
  // Text 222 is entry 220 of the point table.
  Queries q;
  EXPECT_EQ(q.run(kPoints, {7}), q.u32_at(kPointTable + 4 * 220));
}

TEST(GmBonusDecisionQueries, TheSwitchIsOneByte) {
  Queries q;
  q.f.set_u32(kEvalSwitch, 0xC3112233);
  EXPECT_EQ(q.run(kSwitch), 0xC3u);
  q.run(kSwitchOn);
  EXPECT_EQ(q.stores(), (std::vector<std::string>{"804D65A0: 01"}));
  EXPECT_EQ(q.run(kSwitch), 1u);
  q.run(kSwitchOff);
  EXPECT_EQ(q.stores(), (std::vector<std::string>{"804D65A0: 00"}));
  EXPECT_EQ(q.run(kSwitch), 0u);
  EXPECT_EQ(q.u32_at(kEvalSwitch), 0x00112233u);
}

}  // namespace
}  // namespace korv::game::gm_bonus_decision_queries_test

// Entrant generation on the port fixture, with the engine's generator: the
// entrants of the bracket tournament and of the alternate variant, the
// order and ranges of the draws, the seed shuffle and the handicap rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "gm_tou_setup_fixture.h"
#include "guest_branch.h"

namespace korv::game::gm_tou_setup_generation {
namespace {

using namespace gm_tou_setup_fixture;

struct TouSetupGeneration : SetupScene {
  void SetUp() override {
    SetupScene::SetUp();
    // Entrant counts of the layouts 0-8: 4, 6, 8, 12, 16, 24, 32, 48, 64.
    const u8 counts[] = {4, 6, 8, 12, 16, 24, 32, 48, 64};
    for (u32 i = 0; i < 9; ++i) f.set_u8(kTables + i, counts[i]);
    f.set_u8(kRules + 5, 0);
    f.set_u8(kSetup + 0x02, 7);
    f.set_u8(kSetup + 0x03, 9);
    f.set_u8(kSetup + 0x04, 20);
    for (u32 e = 0; e < 64; ++e) f.set_u8(entrant(e) + 0x06, 1);
    for (u32 p = 0; p < 4; ++p) f.set_u8(kTd + 0x4B6 + 10 * p + 4, 1);
  }
  std::vector<u32> seeds(u32 n) {
    std::vector<u32> out;
    for (u32 e = 0; e < n; ++e) out.push_back(byte(entrant(e) + 0x0E));
    return out;
  }
};

TEST_F(TouSetupGeneration, BracketWithOnePersonAndOneController) {
  set_value(0, 0);
  set_value(2, 0);  // four entrants
  set_value(3, 1);
  set_value(5, 0);  // random computer levels
  f.set_u32(kControllersWord, 1);
  run(at::fn_80192938);
  EXPECT_EQ(state(), 9u);
  EXPECT_EQ(byte(kTd + 0x2E), 4);
  EXPECT_EQ(byte(kTd + 0x2F), 1);
  EXPECT_EQ(byte(entrant(0) + 0x01), 0);
  EXPECT_EQ(half(entrant(0) + 0x0A), 800);
  for (u32 e = 1; e < 4; ++e) {
    EXPECT_EQ(byte(entrant(e)), 1) << e;
    EXPECT_EQ(byte(entrant(e) + 0x01), 1) << e;
    EXPECT_EQ(half(entrant(e) + 0x0A), 899 + e) << e;
    EXPECT_GE(byte(entrant(e) + 0x02), 1) << e;
    EXPECT_LE(byte(entrant(e) + 0x02), 9) << e;
  }
  for (u32 e = 4; e < 64; ++e) {
    EXPECT_EQ(byte(entrant(e)), 0) << e;
    EXPECT_EQ(byte(entrant(e) + 0x01), 3) << e;
    EXPECT_EQ(half(entrant(e) + 0x0A), 999) << e;
    EXPECT_EQ(byte(entrant(e) + 0x0E), e) << e;
    EXPECT_EQ(byte(entrant(e) + 0x06), 0) << e;
  }
  // The person keeps seed 0; the others are a permutation of 1-3.
  auto s = seeds(4);
  EXPECT_EQ(s[0], 0u);
  std::sort(s.begin(), s.end());
  EXPECT_EQ(s, (std::vector<u32>{0, 1, 2, 3}));
  // Per entrant the costume (from its kind's count), then for a computer
  // entrant the level; then 2,000 draws over the three movable entrants.
  const std::vector<u32> ranges = first_args(at::TUL_Randi);
  ASSERT_EQ(ranges.size(), 64u + 3u + 2000u);
  EXPECT_EQ(ranges[2], 9u);
  EXPECT_EQ(ranges[4], 9u);
  EXPECT_EQ(ranges[6], 9u);
  EXPECT_NE(ranges[1], 9u);
  EXPECT_TRUE(ranges[0] == 4 || ranges[0] == 5);
  EXPECT_TRUE(std::all_of(ranges.begin() + 67, ranges.end(), [](u32 n) { return n == 3; }));
  EXPECT_EQ(f.calls_to(at::fn_8018F410).size(), 64u);
  for (u32 p = 0; p < 4; ++p) EXPECT_EQ(byte(kTd + 0x4B6 + 10 * p + 4), 0) << p;
  EXPECT_EQ((std::vector<u32>{byte(kSetup + 2), byte(kSetup + 3), byte(kSetup + 4), byte(kSetup + 5),
                              byte(kSetup + 6)}),
            (std::vector<u32>{0, 0, 11, 0, 0}));
  EXPECT_EQ(word(kTd + 0x24), 0u);
  EXPECT_EQ(byte(kTd + 0x33), 255);
  EXPECT_EQ(byte(kTd + 0x34), 255);
}

TEST_F(TouSetupGeneration, TwoControllersLetEveryEntrantMoveAndAFixedLevelDrawsNothing) {
  set_value(0, 0);
  set_value(2, 1);  // six entrants
  set_value(3, 2);
  set_value(5, 7);
  f.set_u32(kControllersWord, 2);
  run(at::fn_80192938);
  const std::vector<u32> ranges = first_args(at::TUL_Randi);
  ASSERT_EQ(ranges.size(), 64u + 2000u);
  EXPECT_TRUE(std::all_of(ranges.begin() + 64, ranges.end(), [](u32 n) { return n == 6; }));
  for (u32 e = 2; e < 6; ++e) EXPECT_EQ(byte(entrant(e) + 0x02), 7) << e;
  auto s = seeds(6);
  std::sort(s.begin(), s.end());
  EXPECT_EQ(s, (std::vector<u32>{0, 1, 2, 3, 4, 5}));
}

TEST_F(TouSetupGeneration, TheAlternateVariantMakesPeopleOnlyAndNoShuffle) {
  set_value(0, 1);
  set_value(1, 8);
  set_value(2, 0x103);
  set_value(5, 0);
  run(at::fn_80192938);
  EXPECT_EQ(byte(kTd + 0x2E), 8);
  EXPECT_EQ(byte(kTd + 0x2F), 8);
  EXPECT_EQ(byte(kTd + 0x30), 3);
  for (u32 e = 0; e < 8; ++e) EXPECT_EQ(half(entrant(e) + 0x0A), 800 + e);
  EXPECT_EQ(first_args(at::TUL_Randi).size(), 64u);
  std::vector<u32> in_order(64);
  for (u32 e = 0; e < 64; ++e) in_order[e] = e;
  EXPECT_EQ(seeds(64), in_order);
}

TEST_F(TouSetupGeneration, AHandicapRuleOfOneIsSwitchedOffOnlyInTheBracketTournament) {
  struct Case {
    u32 variant;
    u8 rule, rule_after, handicap;
  };
  for (const Case c : {Case{0, 1, 0, 9}, Case{1, 1, 1, 5}, Case{0, 2, 2, 9}, Case{1, 0x80, 0x80, 9}}) {
    SCOPED_TRACE(::testing::Message() << "variant " << c.variant << " rule " << u32(c.rule));
    set_value(0, i32(c.variant));
    set_value(1, 4);
    set_value(2, 0);
    f.set_u8(kRules + 5, c.rule);
    run(at::fn_80192938);
    EXPECT_EQ(byte(kRules + 5), c.rule_after);
    EXPECT_EQ(byte(kSetup), c.rule_after);
    for (u32 e = 0; e < 64; ++e) ASSERT_EQ(byte(entrant(e) + 0x03), c.handicap) << e;
  }
}

// A layout whose count exceeds the table makes all 64 entrants take part and
// draws as often as the count asks, but no swap reaches past the table.
TEST_F(TouSetupGeneration, ACountAboveTheTableSwapsOnlyInsideIt) {
  f.set_u8(kTables + 9, 70);
  set_value(0, 0);
  set_value(2, 9);
  set_value(3, 1);
  set_value(5, 3);
  f.set_u32(kControllersWord, 2);
  std::vector<u8> after(0x60);
  for (u32 k = 0; k < after.size(); ++k) {
    after[k] = u8(0xA0 + k);
    f.set_u8(kTd + 0x4B6 + k, after[k]);
  }
  for (u32 p = 0; p < 4; ++p) after[10 * p + 4] = 0;  // the random flags are cleared
  run(at::fn_80192938);
  for (u32 e = 0; e < 64; ++e) ASSERT_EQ(byte(entrant(e)), 1) << e;
  const std::vector<u32> ranges = first_args(at::TUL_Randi);
  ASSERT_EQ(ranges.size(), 64u + 2000u);
  EXPECT_EQ(ranges.back(), 70u);
  for (u32 k = 0; k < after.size(); ++k) ASSERT_EQ(byte(kTd + 0x4B6 + k), after[k]) << k;
  auto s = seeds(64);
  std::sort(s.begin(), s.end());
  std::vector<u32> all(64);
  for (u32 e = 0; e < 64; ++e) all[e] = e;
  EXPECT_EQ(s, all);
}

// Each draw and each look at the rules returns to its own call site: the
// costume, the level and the two swap draws; the rules per entrant, the
// switch-off and the final copy.
TEST_F(TouSetupGeneration, EveryCallReturnsToItsOwnSite) {
  plant_calls(f, at::fn_80192938,
              {at::gm_GetTournamentData, at::gmMainLib_GetGameRules, at::gmMainLib_GetGameRules, at::fn_8018F410,
               at::fn_8018F6FC, at::gm_GetNumCostumesForCKind, at::TUL_Randi, at::TUL_Randi, at::TUL_Randi,
               at::TUL_Randi, at::gmMainLib_GetGameRules});
  set_value(0, 0);
  set_value(2, 0);
  set_value(3, 1);
  set_value(5, 0);
  f.set_u8(kRules + 5, 1);
  run(at::fn_80192938);
  std::vector<u32> rules = {8, 12};
  rules.insert(rules.end(), 63, 8);
  rules.push_back(44);
  EXPECT_EQ(testing::return_offsets(f, at::fn_80192938, at::gmMainLib_GetGameRules), rules);
  const std::vector<u32> draws = testing::return_offsets(f, at::fn_80192938, at::TUL_Randi);
  ASSERT_EQ(draws.size(), 64u + 3u + 2000u);
  EXPECT_EQ(std::vector<u32>(draws.begin(), draws.begin() + 5), (std::vector<u32>{28, 28, 32, 28, 32}));
  EXPECT_EQ(std::vector<u32>(draws.end() - 2, draws.end()), (std::vector<u32>{36, 40}));
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_generation

// The KO credit and taken-item rings: one entry per identifier, the oldest
// judged when a sixth replaces it, the count and mark judgement into bonus
// counts, items that never landed, and the end-of-match judgement.
#include <vector>

#include "sub23b_fixture.h"

namespace korv::game::sub23b {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kClearKo = 0x80041524, kRecordHit = 0x800415B0, kCreditKo = 0x80041720, kSelfKo = 0x80041744,
              kJudgeKo = 0x80041770, kJudgeKoRing = 0x8004182C, kClearItems = 0x800418F4, kTakeItem = 0x800419AC,
              kItemLanded = 0x80041B08, kJudgeItem = 0x80041BC8, kJudgeItemRing = 0x80041BFC;
constexpr u32 kCountBonus = 0x80038824;
constexpr u32 kSlot = 2;

struct Rings : Sub23b {
  Rings() {
    f.register_unit("vantor/pl/pl_040D");
    f.stub(kCountBonus);
    for (const u32 fn : {kClearKo, kClearItems, kItemLanded}) plant_bl_calls(f, fn, {kGetStats});
    plant_bl_calls(f, kRecordHit, {kGetStats, kJudgeKo});
    plant_bl_calls(f, kCreditKo, {kRecordHit});
    plant_bl_calls(f, kSelfKo, {kRecordHit});
    plant_bl_calls(f, kJudgeKo, {kCountBonus, kCountBonus, kCountBonus, kCountBonus, kCountBonus});
    plant_bl_calls(f, kJudgeKoRing, {kGetStats, kCountBonus, kCountBonus, kCountBonus, kCountBonus, kCountBonus});
    plant_bl_calls(f, kTakeItem, {kGetStats, kJudgeItem});
    plant_bl_calls(f, kJudgeItem, {kCountBonus});
    plant_bl_calls(f, kJudgeItemRing, {kGetStats, kCountBonus});
  }
  // Bonus ids counted since the last look, all for kSlot.
  std::vector<u32> bonuses() {
    std::vector<u32> ids;
    const auto counts = f.calls_to(kCountBonus);
    for (size_t i = seen; i < counts.size(); ++i) {
      EXPECT_EQ(counts[i].arg(3), kSlot);
      ids.push_back(counts[i].arg(4));
    }
    seen = counts.size();
    return ids;
  }
  static constexpr u32 kKo = stats_of(kSlot) + 0x8C0, kItems = stats_of(kSlot) + 0x8D8;
  u32 ko_entry(u32 i) { return word(kKo + 4 + 4 * i); }
  size_t seen = 0;
};

TEST_F(Rings, KoCreditFollowsOneAttackAndJudgesTheReplacedEntry) {
  using V = std::vector<u32>;
  for (int k = 0; k < 3; ++k) call(kCreditKo, {kSlot, 0x77, 0xABCD1234});
  EXPECT_EQ(ko_entry(0), 0x12340300u);
  EXPECT_EQ(word(kKo), 1u);
  call(kCreditKo, {kSlot, 0, 0x10000});  // identifier 0 after the low half is taken
  EXPECT_EQ(word(kKo), 1u);
  for (u32 id = 1; id <= 4; ++id) call(kCreditKo, {kSlot, 0, id});
  EXPECT_EQ(word(kKo), 0u);  // wrapped from 4
  EXPECT_EQ(bonuses(), V{});
  call(kCreditKo, {kSlot, 0, 5});
  EXPECT_EQ(bonuses(), V{123});  // the three KOs of the replaced attack
  EXPECT_EQ(ko_entry(0), 0x00050100u);
  EXPECT_EQ(word(kKo), 1u);
  call(kSelfKo, {kSlot, 1, 9});  // the second fighter records nothing
  EXPECT_EQ(ko_entry(1), 0x00010100u);
  call(kSelfKo, {kSlot, 0, 9});
  EXPECT_EQ(bonuses(), V{});  // entry 1 had a single KO
  EXPECT_EQ(ko_entry(1), 0x00090080u);
  call(kCreditKo, {kSlot, 0, 9});
  EXPECT_EQ(ko_entry(1), 0x00090180u);
  f.set_u8(kKo + 4 + 8 + 2, 255);
  call(kCreditKo, {kSlot, 0, 2});
  EXPECT_EQ(ko_entry(2), 0x00020000u);  // the count wraps
  call(kJudgeKoRing, {kSlot});
  EXPECT_EQ(bonuses(), V{120});
  EXPECT_EQ(ko_entry(1), 0x00090180u);  // judging changes nothing
}

TEST_F(Rings, TheJudgementOfCountAndMark) {
  struct Case {
    u32 count, mark;
    std::vector<u32> ids;
  };
  for (const Case& c : {Case{0, 1, {}}, Case{1, 0, {}}, Case{1, 1, {120}}, Case{2, 0, {122}},
                        Case{3, 0x100, {123, 120}}, Case{4, 0, {124}}, Case{5, 0, {125}}, Case{0x1FF, 0, {125}},
                        Case{0x100, 1, {}}}) {
    SCOPED_TRACE(c.count);
    f.clear_calls();
    seen = 0;
    call(kJudgeKo, {kSlot, c.count, c.mark});
    EXPECT_EQ(bonuses(), c.ids);
    // Each bonus from its own site: 125, 124, 123, 122, then the mark's 120.
    std::vector<u32> offsets;
    for (const u32 id : c.ids) offsets.push_back(4 * (id == 120 ? 4 : 125 - id) + 4);
    EXPECT_EQ(testing::return_offsets(f, kJudgeKo, kCountBonus), offsets);
  }
}

// The ring's judgement has its own copy of the sites, after the statistics
// lookup; each entry is judged in ring order.
TEST_F(Rings, TheRingsJudgementCountsFromItsOwnSites) {
  const u32 entries[] = {0x00010280, 0x00020500, 0x00030400, 0x00040300, 0x00050000};  // count, then mark 0x80
  for (u32 i = 0; i < 5; ++i) f.set_u32(kKo + 4 + 4 * i, entries[i]);
  call(kJudgeKoRing, {kSlot});
  EXPECT_EQ(bonuses(), (std::vector<u32>{122, 120, 125, 124, 123}));
  EXPECT_EQ(testing::return_offsets(f, kJudgeKoRing, kCountBonus), (std::vector<u32>{20, 24, 8, 12, 16}));
}

TEST_F(Rings, TakenItemsScoreOnlyWhenTheyNeverLanded) {
  using V = std::vector<u32>;
  for (u32 id = 1; id <= 5; ++id) call(kTakeItem, {kSlot, 0, 0xFFFF0000 | id});
  EXPECT_EQ(word(kItems + 4), 1u);  // the low half only
  EXPECT_EQ(byte(kItems + 8), 0x40u);
  EXPECT_EQ(word(kItems), 0u);
  call(kItemLanded, {kSlot, 0, 0x10002});
  EXPECT_EQ(byte(kItems + 4 + 8 + 4), 0xC0u);
  call(kTakeItem, {kSlot, 0, 2});  // already in use: not again
  EXPECT_EQ(byte(kItems + 4 + 8 + 4), 0xC0u);
  EXPECT_EQ(word(kItems), 0u);
  EXPECT_EQ(bonuses(), V{});
  call(kTakeItem, {kSlot, 0, 6});  // replaces item 1, never landed
  EXPECT_EQ(bonuses(), V{200});
  call(kTakeItem, {kSlot, 0, 7});  // replaces item 2, which landed
  EXPECT_EQ(bonuses(), V{});
  EXPECT_EQ(word(kItems), 2u);
  call(kJudgeItemRing, {kSlot});
  EXPECT_EQ(bonuses(), (V{200, 200, 200, 200, 200}));
  call(kClearItems, {kSlot});
  for (u32 o = 0; o < 44; o += 4) EXPECT_EQ(word(kItems + o), 0u) << o;
  call(kItemLanded, {kSlot, 0, 0});  // every empty entry matches 0
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(byte(kItems + 8 + 8 * i), 0x80u) << i;
  call(kJudgeItemRing, {kSlot});
  EXPECT_EQ(bonuses(), V{});
}

TEST_F(Rings, ClearingTheKoRingKeepsTheUnusedBits) {
  for (u32 i = 0; i < 6; ++i) f.set_u32(kKo + 4 * i, 0xFFFFFFFF);
  call(kClearKo, {kSlot});
  EXPECT_EQ(word(kKo), 0u);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(ko_entry(i), 0x0000007Fu) << i;
  EXPECT_EQ(f.calls_to(kGetStats).back().arg(3), kSlot);
  EXPECT_EQ(f.calls_to(kGetStats).back().lr, kClearKo + 4);
}

}  // namespace
}  // namespace korv::game::sub23b

// The kind icon list (append, prepend, remove at its 27-pair limit) and the
// results screen's statistic accessors (clamps, opponent names by name tag
// and language) on the port fixture.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::vs_flow_icons_statistics {
namespace {

namespace at {
// Tests two separate groups of guest functions, each with its own fixture. The first edits a list
// of kind and costume pairs held in two parallel byte arrays, reached through a pointer in the
// rules and ended by the mark 254 in the costume array. The second reads per-player result
// entries, clamping two totals and choosing an opponent's name. Stubs supply the rules, the result
// data, the name data and the language, so each answer can be traced to the address or number it
// came from.
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 GetPersistentNameData = 0x8015CC9C;
constexpr u32 gm_8016A92C = 0x8016A92C;
constexpr u32 gm_8016A944 = 0x8016A944;
constexpr u32 gm_8016A97C = 0x8016A97C;
constexpr u32 gm_8016A98C = 0x8016A98C;
constexpr u32 gm_8016A998 = 0x8016A998;
constexpr u32 gm_8016A9E8 = 0x8016A9E8;
constexpr u32 gm_8016AC44 = 0x8016AC44;
constexpr u32 gm_GetStartVantorRules = 0x8016AE50;
constexpr u32 fn_80174274 = 0x80174274;
constexpr u32 fn_8017AD04 = 0x8017AD04;
constexpr u32 fn_8017BACC = 0x8017BACC;
constexpr u32 fn_8017BB30 = 0x8017BB30;
constexpr u32 fn_8017BB94 = 0x8017BB94;
constexpr u32 fn_8017BC50 = 0x8017BC50;
constexpr u32 fn_8017BD0C = 0x8017BD0C;
constexpr u32 fn_8017BDC8 = 0x8017BDC8;
}  // namespace at

// 28 kind bytes followed by 28 costume bytes, 56 in all. The end mark needs a costume byte of its
// own, which leaves room for 27 pairs.
constexpr u32 kIcons = 0x8046B668, kIconCostumes = kIcons + 0x1C;
constexpr u32 kRules = 0x80520000, kRulesCopy = 0x80520100;

// The rules stub hands out kRulesCopy, whose word at 0x58 is attached to the list here. Functions
// that look the list up through the rules see that word, so clearing it detaches the list for
// them.
struct KindIcons : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/gm/gm_16A2");
    plant_calls(f, at::gm_8016A944, {at::gm_GetStartVantorRules});
    plant_calls(f, at::gm_8016AC44, {at::gm_GetStartVantorRules});
    f.stub(at::gm_GetStartVantorRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRulesCopy; });
    f.set_u32(kRulesCopy + 0x58, kIcons);
  }
  u32 call(u32 addr, u32 kind, u32 costume) {
    f.cpu().regs.gpr[3] = kind;
    f.cpu().regs.gpr[4] = costume;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  // Reads a fixed number of bytes and does not stop at the mark, so tests can see the mark and
  // what lies behind it.
  std::vector<u8> costumes(u32 n) {
    std::vector<u8> out;
    for (u32 i = 0; i < n; ++i) out.push_back(rt::read8(f.cpu(), kIconCostumes + i));
    return out;
  }
  std::vector<u8> kinds(u32 n) {
    std::vector<u8> out;
    for (u32 i = 0; i < n; ++i) out.push_back(rt::read8(f.cpu(), kIcons + i));
    return out;
  }
};

TEST_F(KindIcons, AttachAppendPrependAndRemoveTheLatest) {
  // Filled with 0x99 so that the mark is known to come from the attach call, which empties the
  // list by writing 254 to the first costume.
  f.set_bytes(kIcons, std::vector<u8>(56, 0x99));
  f.cpu().regs.gpr[3] = kRules;
  f.call(at::gm_8016A92C);
  EXPECT_EQ(rt::read32(f.cpu(), kRules + 0x58), kIcons);
  EXPECT_EQ(costumes(1), std::vector<u8>{254});
  EXPECT_EQ(call(at::gm_8016A97C, 0, 0), kIconCostumes);
  EXPECT_EQ(call(at::gm_8016A98C, 0, 0), kIcons);

  // 0x105 and 0x200 are stored as 5 and 0. Append answers the position it filled, which is the old
  // number of pairs.
  EXPECT_EQ(call(at::gm_8016A998, 0x105, 0x200), 0u);  // low bytes only
  EXPECT_EQ(costumes(2), (std::vector<u8>{0, 254}));
  EXPECT_EQ(kinds(1), std::vector<u8>{5});
  // Unlike append, prepend answers the new number of pairs: one before, two after.
  EXPECT_EQ(call(at::gm_8016A9E8, 7, 3), 2u);
  EXPECT_EQ(costumes(3), (std::vector<u8>{3, 0, 254}));
  EXPECT_EQ(kinds(2), (std::vector<u8>{7, 5}));
  EXPECT_EQ(call(at::gm_8016A998, 7, 3), 2u);
  EXPECT_EQ(costumes(4), (std::vector<u8>{3, 0, 3, 254}));

  // the latest of two equal pairs goes first, then the earlier, then none
  EXPECT_EQ(call(at::gm_8016AC44, 7, 3), 1u);
  EXPECT_EQ(costumes(4), (std::vector<u8>{3, 0, 255, 254}));
  EXPECT_EQ(call(at::gm_8016AC44, 0x207, 0x103), 1u);
  EXPECT_EQ(costumes(4), (std::vector<u8>{255, 0, 255, 254}));
  EXPECT_EQ(call(at::gm_8016AC44, 7, 3), 0u);
  EXPECT_EQ(call(at::gm_8016A944, 0, 0), 1u);

  // detached rules: no removal even though the pair is there
  f.set_u32(kRulesCopy + 0x58, 0);
  // The pair of kind 5 and costume 0 is still at position 1, so the 0 answers come from the
  // missing list pointer and not from a failed search.
  EXPECT_EQ(call(at::gm_8016A944, 0, 0), 0u);
  EXPECT_EQ(call(at::gm_8016AC44, 5, 0), 0u);
  EXPECT_EQ(costumes(2), (std::vector<u8>{255, 0}));
}

TEST_F(KindIcons, TwentySevenPairsAreTheLimit) {
  // All 28 costume bytes start as 1, so the only mark is the one set at position 26. After the
  // append it moves to position 27, record offset 0x1C + 27 = 0x37.
  std::vector<u8> full(28, 1);
  // 26 pairs: the 27th is appended and its mark takes the record's last byte
  full[26] = 254;
  f.set_bytes(kIconCostumes, full);
  EXPECT_EQ(call(at::gm_8016A998, 9, 2), 26u);
  EXPECT_EQ(rt::read8(f.cpu(), kIcons + 0x37), 254);
  EXPECT_EQ(rt::read8(f.cpu(), kIconCostumes + 26), 2);
  EXPECT_EQ(rt::read8(f.cpu(), kIcons + 26), 9);

  // 27 pairs: full for append, prepend and remove alike, nothing stored
  const u32 fns[] = {at::gm_8016A998, at::gm_8016A9E8, at::gm_8016AC44};
  // A full list answers -1 to append and prepend, but 0 to removal.
  const u32 results[] = {0xFFFFFFFF, 0xFFFFFFFF, 0};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    std::vector<std::string> stores;
    f.cpu().regs.gpr[3] = 9;
    f.cpu().regs.gpr[4] = 2;
    for (const auto& text : testing::store_texts(f.call(fns[i])))
      if (text.starts_with("8046B6")) stores.push_back(text);
    EXPECT_EQ(f.cpu().regs.gpr[3], results[i]);
    EXPECT_TRUE(stores.empty());
  }
}

TEST_F(KindIcons, PrependShiftsEveryPairAndTheMark) {
  f.set_bytes(kIconCostumes, {10, 11, 12, 254});
  f.set_bytes(kIcons, {20, 21, 22, 0x99});
  EXPECT_EQ(call(at::gm_8016A9E8, 30, 31), 4u);
  EXPECT_EQ(costumes(5), (std::vector<u8>{31, 10, 11, 12, 254}));
  // The shift includes the position of the mark, so the unused kind byte 0x99 beside it moves
  // along as well.
  EXPECT_EQ(kinds(5), (std::vector<u8>{30, 20, 21, 22, 0x99}));
}

constexpr u32 kEnd = 0x80530000;
constexpr u32 kNameData = 0x80540000;
// Player entries are 168 bytes long and start at 0x58, so player 2 begins at 0x58 + 336 = 0x1A8.
constexpr u32 end_player(u32 p) { return kEnd + 0x58 + 168 * p; }

// Each address the stubs and tables hand out is distinct, so an expected name identifies the name
// data or the table and the opponent it was taken from.
struct StatisticAccessors : ::testing::Test {
  testing::PortFixture f;
  u32 language_us = 1;
  void SetUp() override {
    f.register_unit("vantor/gm/gm_17BA");
    for (u32 fn : {at::fn_8017BACC, at::fn_8017BB30}) plant_calls(f, fn, {at::fn_80174274});
    for (u32 fn : {at::fn_8017BB94, at::fn_8017BC50, at::fn_8017BD0C, at::fn_8017BDC8})
      plant_calls(f, fn,
                  {at::fn_80174274, at::fn_8017AD04, at::fn_80174274, at::lbLang_IsSavedLanguageUS,
                   at::GetPersistentNameData});
    f.stub(at::fn_80174274, [](rt::Cpu& c) { c.regs.gpr[3] = kEnd; });
    // Stands in for the range check: a value within plus or minus the limit comes back unchanged,
    // anything outside gives -1.
    f.stub(at::fn_8017AD04, [](rt::Cpu& c) {
      const i32 v = i32(c.regs.gpr[3]), m = i32(c.regs.gpr[4]);
      c.regs.gpr[3] = u32(v > m ? -1 : v < -m ? -1 : v);
    });
    f.stub(at::lbLang_IsSavedLanguageUS, [this](rt::Cpu& c) { c.regs.gpr[3] = language_us; });
    f.stub(at::GetPersistentNameData, [](rt::Cpu& c) { c.regs.gpr[3] = kNameData + 0x1000 * c.regs.gpr[3]; });
    // Two tables of four name pointers, indexed by opponent. The one at 0x803D79E0 serves a
    // non-zero language answer, the one at 0x803D79D0 a zero answer.
    for (u32 q = 0; q < 4; ++q) {
      f.set_u32(0x803D79D0 + 4 * q, 0x80550000 + q);
      f.set_u32(0x803D79E0 + 4 * q, 0x80560000 + q);
    }
  }
  u32 call(u32 addr, u32 p) {
    f.cpu().regs.gpr[3] = p;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(StatisticAccessors, ClampedStatistics) {
  const std::pair<i32, i32> cases[] = {{1234567, 999999},  {-5000000, -999999}, {999998, 999998},
                                       {-999998, -999998}, {999999, 999999},    {-999999, -999999},
                                       {0, 0}};
  for (auto [v, want] : cases) {
    SCOPED_TRACE(v);
    f.set_u32(end_player(2) + 0x9C, u32(v));
    // The second field holds the negated value, so a function that read the other's field would
    // answer with the wrong sign.
    f.set_u32(end_player(2) + 0xA0, u32(-v));
    EXPECT_EQ(i32(call(at::fn_8017BACC, 2)), want);
    EXPECT_EQ(i32(call(at::fn_8017BB30, 2)), -want);
  }
}

TEST_F(StatisticAccessors, OpponentNames) {
  // There is one function for each opponent column, so q picks the function and p is the player
  // passed to it.
  const u32 fns[4] = {at::fn_8017BB94, at::fn_8017BC50, at::fn_8017BD0C, at::fn_8017BDC8};
  struct Case {
    const char* what;
    u32 p, q;
    u8 slot_type, tag;
    u16 count;
    u32 us;
    u32 want;
    bool asks_language;
  };
  // A player's own column and an opponent of slot type 3 give no name. Tag 5 leads to that name's
  // data plus 408, while 120 means no tag and falls back to the language tables. Language answers
  // of 2 and 0x80000000 show that any non-zero word counts as yes, not only 1.
  const Case cases[] = {
      {"own column", 1, 1, 0, 5, 3, 1, 0, false},
      {"empty opponent", 0, 2, 3, 5, 3, 1, 0, false},
      {"named opponent", 0, 3, 1, 5, 3, 1, kNameData + 0x5000 + 408, false},
      {"no tag, saved language", 2, 1, 0, 120, 0, 1, 0x80560001, true},
      {"no tag, other language", 3, 0, 0, 120, 0, 0, 0x80550000, true},
      {"no tag, saved language answered 2", 2, 1, 0, 120, 0, 2, 0x80560001, true},
      {"no tag, saved language answered the sign bit", 2, 1, 0, 120, 0, 0x80000000, 0x80560001, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    language_us = c.us;
    f.set_u8(end_player(c.q), c.slot_type);
    f.set_u8(end_player(c.q) + 4, c.tag);
    // The count is a halfword in p's entry, one for each opponent from 0x10 on, whereas slot type
    // and tag come from q's entry.
    f.set_u16(end_player(c.p) + 0x10 + 2 * c.q, c.count);
    EXPECT_EQ(call(fns[c.q], c.p), c.want);
    EXPECT_EQ(f.calls_to(at::lbLang_IsSavedLanguageUS).size(), c.asks_language ? 1u : 0u);
    if (c.want && !c.asks_language) {
      ASSERT_EQ(f.calls_to(at::GetPersistentNameData).size(), 1u);
      EXPECT_EQ(f.calls_to(at::GetPersistentNameData)[0].arg(3), 5u);
    }
    // Where a name is given, the count passes the range check once and the result data is fetched
    // twice.
    if (c.want) {
      auto clamp = f.calls_to(at::fn_8017AD04);
      ASSERT_EQ(clamp.size(), 1u);
      EXPECT_EQ(clamp[0].arg(3), c.count);
      EXPECT_EQ(clamp[0].arg(4), 999999u);
      EXPECT_EQ(f.calls_to(at::fn_80174274).size(), 2u);
    }
  }
  // a count the clamp refuses gives no name
  f.clear_calls();
  f.cpu().regs.gpr[3] = 0;
  f.set_u8(end_player(1), 0);
  f.set_u8(end_player(1) + 4, 5);
  f.set_u16(end_player(0) + 0x12, 0xFFFF);
  // Replaces the fixture's stub, which would let 65535 through because it is below 999999; the
  // refusal has to be forced to reach this path.
  f.stub(at::fn_8017AD04, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
  EXPECT_EQ(call(at::fn_8017BC50, 0), 0u);
  EXPECT_EQ(f.calls_to(at::fn_8017AD04)[0].arg(3), 0xFFFFu);  // zero-extended
  EXPECT_TRUE(f.calls_to(at::GetPersistentNameData).empty());
}

}  // namespace
}  // namespace korv::game::vs_flow_icons_statistics

// The stage file's per-stage-id entries on the port fixture: the music choice
// by flags and alternate rules (draws, unlock queries, the player's own
// track, the assertion), the item weights and the item-rate factor, and the
// reports after which a missing entry never returns.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "sub36b_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

// The constants are addresses in the emulated memory, and the fixture keys everything on them: a
// test calls the code at one address, stubs stand at others, and a recorded call is recognised by
// comparing its target with these values.
constexpr u32 Ground_801C24F8 = 0x801C24F8;
constexpr u32 Ground_801C28CC = 0x801C28CC;
constexpr u32 Ground_801C2AE8 = 0x801C2AE8;
constexpr u32 lbAudioAx_8002305C = 0x8002305C;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 gm_80164600 = 0x80164600;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_80164ABC = 0x80164ABC;
constexpr u32 Toy_803048C0 = 0x803048C0;

// The blocks lie 0x1000 apart so that writes to one cannot reach the next: three entries of 100
// bytes take 300 bytes, and the 36 weight words take 144.
constexpr u32 kParams = 0x80630000;
constexpr u32 kEntries = 0x80631000;
constexpr u32 kOut = 0x80632000;
constexpr u32 kWeights = 0x80633000;
constexpr u32 kStageId = 41;

// Each case builds a new bench, so queued draws, recorded calls and patched memory never carry
// over. The constructor lays out a parameter block that points to three entries, and tests patch
// single fields before the call.
struct Bench {
  PortFixture f;
  std::deque<u32> draws;  // TUL_Randi answers in turn
  u32 unlocked = 1;       // answer of every unlock query
  Bench() {
    f.register_unit("vantor/gr/ground");
    // Every call site the choice can have, in the order of the rules.
    plant_sites(f, Ground_801C24F8,
                {TUL_Randi, TUL_Randi, gm_IsCKindUnlocked, TUL_Randi, gm_IsCKindUnlocked, TUL_Randi, Toy_803048C0,
                 TUL_Randi, gm_80164ABC, TUL_Randi, gm_80164600, TUL_Randi, TUL_Randi, Player_GetPlayerCharacter,
                 lbAudioAx_8002305C, assert_});
    // The third report site sits in a loop over the entries, so three sites give five reports when
    // the table holds three entries.
    plant_sites(f, Ground_801C28CC, {OSReport, OSReport, OSReport});
    plant_sites(f, Ground_801C2AE8, {OSReport});
    // An empty queue answers 0, so cases that expect no draw need no values. An unexpected draw
    // still shows up among the recorded calls.
    f.stub(TUL_Randi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
    for (const u32 q : {gm_IsCKindUnlocked, Toy_803048C0, gm_80164ABC, gm_80164600})
      f.stub(q, [this](rt::Cpu& c) { c.regs.gpr[3] = unlocked; });
    f.stub(Player_GetPlayerCharacter, [](rt::Cpu& c) { c.regs.gpr[3] = 0x13; });
    f.stub(lbAudioAx_8002305C, [](rt::Cpu& c) { c.regs.gpr[3] = 0x77; });
    // This stub returns, so the code runs on past its assertion and the tests can check the stored
    // track, r3 and the flag byte afterwards.
    f.stub(assert_);
    f.stub(OSReport);
    f.set_u32(kStageInfo + 0x6B0, kParams);
    f.set_u32(kStageInfo + 0x88, 0x2A);
    f.set_u32(kParams + 0xB0, kEntries);
    f.set_u32(kParams + 0xB4, 3);
    // The first entry has another id, so the search has to step past it before it reaches
    // kStageId.
    entry(0, 40, 1, 2, 3, 4, 0, 0);
    entry(1, kStageId, 101, 102, 201, 202, 0, 30);
    entry(2, kStageId, 901, 902, 903, 904, 0, 0);  // a later entry of the same id is never taken
    // The marker differs from both a track number and -1, so a missing store would be noticed.
    f.set_u32(kOut, 0x12345678);
  }
  // Entries are 100 bytes apart. The rule and chance halfwords are signed, and the item-rate
  // factor at +0x18 and the 35 item factors from +0x1A, which end at +0x60, are left for the item
  // tests to fill.
  void entry(u32 i, u32 id, u32 main1, u32 alt1, u32 main2, u32 alt2, i16 rule, i16 chance) {
    const u32 e = kEntries + 100 * i;
    f.set_u32(e, id);
    f.set_u32(e + 4, main1);
    f.set_u32(e + 8, alt1);
    f.set_u32(e + 12, main2);
    f.set_u32(e + 16, alt2);
    f.set_u16(e + 0x14, u16(rule));
    f.set_u16(e + 0x16, u16(chance));
  }
  u32 choose(u32 id, u32 flags) {
    f.cpu().regs.gpr[3] = id;
    f.cpu().regs.gpr[4] = flags;
    f.cpu().regs.gpr[5] = kOut;
    f.call(Ground_801C24F8);
    return f.cpu().regs.gpr[3];
  }
};

struct Query {
  u32 target;
  u32 arg;  // r3 (0 for none)
};

// Only bit 0x80 of the byte at +0x8C matters here: 0xB5 and 0x35 differ in nothing else, so these
// values also show that the other bits survive. The bit is set when a recorded choice is the
// alternate and cleared when it is the main track, and r3 is 1 for an alternate.
struct ChoiceCase {
  const char* name;
  u32 flags;
  i16 rule;
  std::vector<u32> draws;
  u32 unlocked;
  u8 before;  // StageInfo +0x8C
  u32 out;
  u32 r3;
  u8 after;
  std::vector<Query> queries;  // draws and unlock queries in order
  bool asserts;
};

TEST(StageMusicChoice, FlagsPairsAndAlternateRules) {
  const u32 kNone = 0xFFFFFFFF;
  // Flags 0x01 and 0x02 name the main and alternate track, 0x04 applies the entry's rule, and 0x40
  // makes some rules prefer the alternate. Flags 0x10 and 0x20 take the second pair, the first
  // clearing bit 0x80, the second recording the choice. With chance 30, a draw of 29 gives
  // alternate 102 and a draw of 30 gives main 101. Rules 3 to 7 ask an unlock query first; in the
  // locked cases a draw of 0 is queued that would pick the alternate, so main shows it was not
  // used.
  const std::vector<ChoiceCase> cases = {
      {"main", 0x01, 0, {}, 1, 0xB5, 101, 0, 0x35, {}, false},
      {"alternate", 0x02, 0, {}, 1, 0x35, 102, 1, 0xB5, {}, false},
      {"main wins over alternate", 0x03, 0, {}, 1, 0xB5, 101, 0, 0x35, {}, false},
      {"second pair main clears the bit", 0x11, 0, {}, 1, 0xB5, 201, 0, 0x35, {}, false},
      {"second pair alternate clears the bit too", 0x12, 0, {}, 1, 0xB5, 202, 1, 0x35, {}, false},
      {"0x10 over 0x20", 0x32, 0, {}, 1, 0xB5, 202, 1, 0x35, {}, false},
      {"second pair recorded", 0x22, 0, {}, 1, 0x35, 202, 1, 0xB5, {}, false},
      {"second pair main recorded", 0x21, 0, {}, 1, 0xB5, 201, 0, 0x35, {}, false},
      {"0x20 without a choice leaves the bit", 0x20, 0, {}, 1, 0xB5, kNone, 0, 0xB5, {}, true},
      {"0x10 without a choice has cleared it", 0x10, 0, {}, 1, 0xB5, kNone, 0, 0x35, {}, true},
      {"no flags", 0x00, 0, {}, 1, 0x80, kNone, 0, 0x80, {}, true},
      {"rule 0 main, no draw", 0x04, 0, {}, 1, 0xB5, 101, 0, 0x35, {}, false},
      {"rule 0 prefers the alternate", 0x44, 0, {}, 1, 0x35, 102, 1, 0xB5, {}, false},
      {"rule 1 draws before 0x40 decides", 0x44, 1, {5}, 1, 0x35, 102, 1, 0xB5, {{TUL_Randi, 12}}, false},
      {"rule 1 draw 0", 0x04, 1, {0}, 1, 0x35, 102, 1, 0xB5, {{TUL_Randi, 12}}, false},
      {"rule 1 draw 1", 0x04, 1, {1}, 1, 0xB5, 101, 0, 0x35, {{TUL_Randi, 12}}, false},
      {"rule 2 below the chance", 0x04, 2, {29}, 1, 0x35, 102, 1, 0xB5, {{TUL_Randi, 100}}, false},
      {"rule 2 at the chance", 0x04, 2, {30}, 1, 0xB5, 101, 0, 0x35, {{TUL_Randi, 100}}, false},
      {"rule 3 locked: main, no draw", 0x44, 3, {0}, 0, 0xB5, 101, 0, 0x35, {{gm_IsCKindUnlocked, 9}}, false},
      {"rule 3 unlocked",
       0x04,
       3,
       {10},
       1,
       0x35,
       102,
       1,
       0xB5,
       {{gm_IsCKindUnlocked, 9}, {TUL_Randi, 100}},
       false},
      {"rule 4", 0x04, 4, {99}, 1, 0xB5, 101, 0, 0x35, {{gm_IsCKindUnlocked, 21}, {TUL_Randi, 100}}, false},
      {"rule 5", 0x44, 5, {99}, 1, 0x35, 102, 1, 0xB5, {{Toy_803048C0, 282}, {TUL_Randi, 100}}, false},
      {"rule 6", 0x04, 6, {0}, 1, 0x35, 102, 1, 0xB5, {{gm_80164ABC, 0}, {TUL_Randi, 100}}, false},
      {"rule 7 locked", 0x04, 7, {0}, 0, 0xB5, 101, 0, 0x35, {{gm_80164600, 0}}, false},
      {"rule 8 main", 0x44, 8, {}, 1, 0xB5, 101, 0, 0x35, {}, false},
      {"rule 9 decides nothing", 0x04, 9, {}, 1, 0xB5, kNone, 0, 0xB5, {}, true},
      {"negative rule keeps the flags", 0x06, -1, {}, 1, 0x35, 102, 1, 0xB5, {}, false},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.f.set_u16(kEntries + 100 + 0x14, u16(c.rule));
    b.draws.assign(c.draws.begin(), c.draws.end());
    b.unlocked = c.unlocked;
    b.f.set_u8(kStageInfo + 0x8C, c.before);
    EXPECT_EQ(b.choose(kStageId, c.flags), c.r3);
    EXPECT_EQ(rt::read32(b.f.cpu(), kOut), c.out);
    EXPECT_EQ(rt::read8(b.f.cpu(), kStageInfo + 0x8C), c.after);
    // Both sides become flat lists of target and argument, so one comparison checks the order, the
    // targets and the arguments. Assertions are left out because they are checked on their own
    // below.
    std::vector<u32> got, want;
    for (const testing::StubCall& call : b.f.calls()) {
      if (call.target == assert_) continue;
      got.push_back(call.target);
      if (call.target == TUL_Randi || call.target == gm_IsCKindUnlocked || call.target == Toy_803048C0)
        got.push_back(call.arg(3));
    }
    for (const Query& q : c.queries) {
      want.push_back(q.target);
      // These two queries are compared by target alone, since their table rows hold 0 only as a
      // placeholder; the same pair is skipped when the recorded list is built.
      if (q.target != gm_80164ABC && q.target != gm_80164600) want.push_back(q.arg);
    }
    EXPECT_EQ(got, want);
    const auto a = b.f.calls_to(assert_);
    ASSERT_EQ(a.size(), c.asserts ? 1u : 0u);
    if (c.asserts) {
      EXPECT_EQ(a[0].arg(3), 0x803E00C0u);
      EXPECT_EQ(a[0].arg(4), 2242u);
      EXPECT_EQ(a[0].arg(5), 0x803E012Cu);
      // Index 15 is the last site planted for the choice, the assertion itself.
      EXPECT_EQ(a[0].lr, site(Ground_801C24F8, 15));
    }
  }
}

TEST(StageMusicChoice, ThePlayersOwnTrackDrawsAVariantThenAsksForTheCharacter) {
  Bench b;
  // A track of -2 stands for the player's own track: the code draws with bound 2, asks for the
  // character of player 0 and passes both answers on, here 0x13 and 1, to get the track 0x77.
  b.entry(1, kStageId, u32(-2), 102, 201, 202, 0, 30);
  b.draws = {1};
  EXPECT_EQ(b.choose(kStageId, 0x01), 0u);
  EXPECT_EQ(rt::read32(b.f.cpu(), kOut), 0x77u);
  const auto& calls = b.f.calls();
  ASSERT_EQ(targets_of(calls), (std::vector<u32>{TUL_Randi, Player_GetPlayerCharacter, lbAudioAx_8002305C}));
  EXPECT_EQ(calls[0].arg(3), 2u);
  EXPECT_EQ(calls[1].arg(3), 0u);
  EXPECT_EQ(calls[1].lr, site(Ground_801C24F8, 13));
  EXPECT_EQ(calls[2].arg(3), 0x13u);
  EXPECT_EQ(calls[2].arg(4), 1u);
  EXPECT_EQ(calls[2].lr, site(Ground_801C24F8, 14));
  // The call was made from a 56-byte frame, and the next check shows that the stack pointer is
  // back at its start after the return.
  EXPECT_EQ(calls[0].sp, testing::kStackTop - 56);
  EXPECT_EQ(b.f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST(StageMusicChoice, MissingEntriesAndAMissingTrackAssertAndStoreMinusOne) {
  struct Case {
    const char* name;
    u32 id;
    u32 count;
    u32 main1;
    u32 flags;
    u32 r3;
    u8 after;
  };
  // Without an entry the flag byte stays at 0xB5, while an entry whose track is -1 still gets bit
  // 0x80 cleared to 0x35. A count of 0xFFFFFFFF is read as signed, so the search finds nothing.
  const Case cases[] = {
      {"no entry for the id", 99, 3, 101, 0x02, 0, 0xB5},
      {"count zero", kStageId, 0, 101, 0x02, 0, 0xB5},
      {"negative count", kStageId, 0xFFFFFFFF, 101, 0x02, 0, 0xB5},
      {"main track -1", kStageId, 3, 0xFFFFFFFF, 0x01, 0, 0x35},
      {"alternate -1 falls back to a main -1", kStageId, 3, 0xFFFFFFFF, 0x02, 0, 0x35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.f.set_u32(kParams + 0xB4, c.count);
    b.entry(1, kStageId, c.main1, 0xFFFFFFFF, 201, 202, 0, 30);
    b.f.set_u8(kStageInfo + 0x8C, 0xB5);
    EXPECT_EQ(b.choose(c.id, c.flags), c.r3);
    EXPECT_EQ(rt::read32(b.f.cpu(), kOut), 0xFFFFFFFFu);
    EXPECT_EQ(rt::read8(b.f.cpu(), kStageInfo + 0x8C), c.after);
    ASSERT_EQ(b.f.calls_to(assert_).size(), 1u);
    EXPECT_EQ(b.f.calls_to(assert_)[0].arg(4), 2242u);
  }
}

TEST(StageItemWeights, MultipliesEachBaseWeightByTheEntrysFactor) {
  Bench b;
  for (u32 i = 0; i < 35; ++i) {
    // The first three base weights are negative, so a halfword read without sign extension would
    // give wrong products. The last one ends at +0xB0, right where the pointer to the entries
    // begins.
    b.f.set_u16(kParams + 0x6A + 2 * i, u16(i16(i) - 3));
    b.f.set_u16(kEntries + 100 + 0x1A + 2 * i, u16(i16(100 + 7 * i)));
    // The later entry of the same id gets factor 1, so using it by mistake would store the bare
    // base weights.
    b.f.set_u16(kEntries + 200 + 0x1A + 2 * i, 1);
  }
  b.f.set_u16(kParams + 0x6A + 2 * 34, 0x8000);  // -32768 × 338
  // One word more than the 35 results is filled, so that a store past the end would be caught
  // below.
  for (u32 i = 0; i < 36; ++i) b.f.set_u32(kWeights + 4 * i, 0xEEEEEEEE);
  b.f.cpu().regs.gpr[3] = kWeights;
  b.f.cpu().regs.gpr[4] = kStageId;
  b.f.call(Ground_801C28CC);
  for (u32 i = 0; i < 35; ++i) {
    SCOPED_TRACE(i);
    const i32 base = i == 34 ? -32768 : i32(i) - 3;
    EXPECT_EQ(i32(rt::read32(b.f.cpu(), kWeights + 4 * i)), base * i32(100 + 7 * i));
  }
  // This is the first product written out: (0 - 3) * (100 + 0) = -300.
  EXPECT_EQ(i32(rt::read32(b.f.cpu(), kWeights)), -300);
  EXPECT_EQ(rt::read32(b.f.cpu(), kWeights + 4 * 35), 0xEEEEEEEEu);
  EXPECT_TRUE(b.f.calls().empty());
}

TEST(StageItemWeights, AMissingEntryReportsTheIdsThenNeverReturns) {
  Bench b;
  const std::string t = korv::testing::fatal_text_of([&] {
    b.f.cpu().regs.gpr[3] = kWeights;
    b.f.cpu().regs.gpr[4] = 77;
    b.f.call(Ground_801C28CC);
  });
  // Text from the fatal path is the sign that the call ended there instead of returning to the
  // test.
  EXPECT_FALSE(t.empty());
  const auto r = b.f.calls_to(OSReport);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].arg(3), 0x803E0164u);
  EXPECT_EQ(r[0].arg(4), 0x803E00C0u);
  EXPECT_EQ(r[0].arg(5), 2310u);
  // This is the word the bench put at +0x88 of the stage info, followed by the id asked for and
  // the entry count.
  EXPECT_EQ(r[0].arg(6), 0x2Au);
  EXPECT_EQ(r[0].arg(7), 77u);
  EXPECT_EQ(r[0].arg(8), 3u);
  EXPECT_EQ(r[1].arg(3), 0x803E01A8u);
  // Each entry is reported by its id in table order, duplicates included: 40, 41, 41.
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(r[2 + i].arg(3), 0x803E01E8u);
    EXPECT_EQ(r[2 + i].arg(4), i == 0 ? 40u : kStageId);
  }
}

// The bit pattern is the single nearest to 0.01. Both the factor and the halfword are exact in a
// double, and so are the products, so each cast to f32 is the only rounding in its step.
f32 rate(i16 base, i16 own) {
  const f32 a = f32(f64(std::bit_cast<f32>(0x3C23D70Au)) * f64(base));
  const f32 b = f32(f64(std::bit_cast<f32>(0x3C23D70Au)) * f64(own));
  return f32(f64(a) * f64(b));
}

TEST(StageItemRate, IsTheProductOfTheTwoPercentagesInSingles) {
  const std::pair<i16, i16> cases[] = {{100, 100}, {37, 250}, {-12, 3}, {0, 90}, {32767, -32768}};
  for (const auto& [base, own] : cases) {
    SCOPED_TRACE(std::to_string(base) + " " + std::to_string(own));
    Bench b;
    b.f.set_u16(kParams + 0x68, u16(base));
    b.f.set_u16(kEntries + 100 + 0x18, u16(own));
    b.f.cpu().regs.gpr[3] = kStageId;
    b.f.call(Ground_801C2AE8);
    // Comparing bits instead of values also tells 0 from -0 and allows no rounding difference in
    // the single, which the register holds widened to a double.
    EXPECT_EQ(std::bit_cast<u64>(b.f.cpu().regs.fpr[1].ps0), std::bit_cast<u64>(f64(rate(base, own))));
    EXPECT_TRUE(b.f.calls().empty());
  }
  // The single for 0.01 is slightly too small, but 100 times it rounds back to exactly 1, so two
  // factors of 100 leave the rate unchanged.
  EXPECT_EQ(rate(100, 100), 1.0f);
}

TEST(StageItemRate, AMissingEntryReportsThenNeverReturns) {
  Bench b;
  const std::string t = korv::testing::fatal_text_of([&] {
    b.f.cpu().regs.gpr[3] = 5;
    b.f.call(Ground_801C2AE8);
  });
  EXPECT_FALSE(t.empty());
  const auto r = b.f.calls_to(OSReport);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].arg(3), 0x803E01F8u);
  EXPECT_EQ(r[0].arg(4), 0x803E00C0u);
  EXPECT_EQ(r[0].arg(5), 2343u);
  // This path has a single report site and, unlike the weights, lists no entries.
  EXPECT_EQ(r[0].lr, site(Ground_801C2AE8, 0));
}

}  // namespace
}  // namespace korv::game::sub36b

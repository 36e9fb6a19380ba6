// Attack use recording and the action statistics queries: the tally step's
// flag order, the attack-start marks before the repeat test, special ids only
// for the main fighter, item words with id 0, and the queries' edges.
#include <array>
#include <string>
#include <vector>

#include "sub23b_fixture.h"

namespace korv::game::sub23b {
namespace {

using engine_smoke::plant_bl_calls;

// Runs the attack statistics routines on planted memory and checks the words they store, the
// registers they return and the calls they make. The fixture lays one path from game object to
// fighter to slot 2, and the statistics lookup then yields the block at kS. The attack-start, item
// and marked routines depend on that path, while the tally and the counter queries are handed a
// plain address. The call log grows through a test, so later checks count against earlier entries.
constexpr u32 kTally = 0x80037BC0, kAttackStart = 0x80037C60, kItemWord = 0x80037DF4, kMarked = 0x80037ECC;
constexpr u32 kVictimBit = 0x80037B2C, kEntryTest = 0x80038628, kCounter = 0x800386D8, kTauntSum = 0x800386E8,
              kRangeSum = 0x80038700;
constexpr u32 kEntryIndexTable = 0x803BCE70, kFtEntry = 0x80085FD4;
constexpr u32 kGObj = 0x80700000, kFighter = 0x80710000, kWord = 0x80720000;

struct AttackUse : Sub23b {
  AttackUse() {
    f.register_unit("vantor/pl/pltrick");
    // Planted callees are listed in call order: the first returns to the routine's address + 4,
    // the second to + 8, which several lr checks below rely on.
    plant_bl_calls(f, kAttackStart, {kGetActionStats});
    plant_bl_calls(f, kItemWord, {kGetActionStats});
    plant_bl_calls(f, kMarked, {kGetActionStats});
    plant_bl_calls(f, kEntryTest, {kAssert, kFtEntry});
    plant_bl_calls(f, kVictimBit, {kAssert});
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u8(kFighter + 0x0C, 2);
  }
  static constexpr u32 kS = stats_of(2) + 0x2C;
};

TEST_F(AttackUse, TheTallyCountsTotalIdAndFiveFlagsInItsOrder) {
  struct Case {
    u32 word;
    std::vector<u32> touched;  // offsets in the tally, in store order
  };
  // 0x1F07 is id 7 in the low byte, counted at 4 + 4 * 7 = 32, plus all five flags. The
  // single-flag rows tie 0x800 to 404, 0x100 to 412, 0x200 to 416 and 0x1000 to 420, which leaves
  // 0x400 for 408. The last row sets every bit above 0x1000 to show that they count nothing.
  for (const Case& c : {Case{0x00001F07, {0, 4 + 4 * 7, 404, 408, 412, 416, 420}},
                        Case{0x00000800, {0, 4, 404}},
                        Case{0x00001000, {0, 4, 420}},
                        Case{0x00000163, {0, 4 + 4 * 99, 412}},
                        Case{0x00000263, {0, 4 + 4 * 99, 416}},
                        Case{0xFFFFE063, {0, 4 + 4 * 99}}}) {
    SCOPED_TRACE(c.word);
    const u32 t = 0x80730000;
    for (u32 o = 0; o < 428; o += 4) f.set_u32(t + o, 0xFFFFFFFF - o);
    f.set_u32(kWord, c.word);
    const auto log = call(kTally, {t, kWord});
    std::vector<u32> touched;
    for (const auto& w : log) touched.push_back(w.addr - t);
    EXPECT_EQ(touched, c.touched);
    for (const u32 o : c.touched) EXPECT_EQ(word(t + o), o == 0 ? 0u : 0xFFFFFFFF - o + 1);  // total wraps to 0
  }
}

TEST_F(AttackUse, AttackStartSetsMarksFirstAndCountsOnlyNewIds) {
  struct Case {
    const char* what;
    u32 word;
    u32 last;
    u8 sub;
    u8 sticky_after;
    u32 started_total, by_id, special;  // increments
  };
  const u8 kLowBits = 0x05;
  // Word bits 0x2000, 0x4000, 0x8000 and 0x10000 become 0x80, 0x40, 0x20 and 0x10, or-ed over the
  // 0x05 already in the byte. The repeat test looks at the low byte only: 0x2007 and 0x307 share
  // id 7, so nothing is counted, yet the mark still lands.
  for (const Case& c : {Case{"id 0 takes only the marks", 0x0001E000, 0, 0, 0xF5, 0, 0, 0},
                        Case{"the same id as last time", 0x00002007, 0x307, 0, 0x85, 0, 0, 0},
                        Case{"mark 0x40 alone", 0x00004007, 0, 0, 0x45, 1, 1, 0},
                        Case{"mark 0x20 alone", 0x00008007, 0, 0, 0x25, 1, 1, 0},
                        Case{"mark 0x10 alone", 0x00010007, 0, 0, 0x15, 1, 1, 0},
                        Case{"id 99 is tallied", 0x00000063, 0, 0, 0x05, 1, 1, 0},
                        Case{"id 100 is a special use", 0x00000064, 0, 0, 0x05, 0, 0, 1},
                        Case{"not for the second fighter", 0x00000064, 0, 0x08, 0x05, 0, 0, 0},
                        Case{"other bits do not make a second fighter", 0x00000073, 0, 0xF7, 0x05, 0, 0, 1}}) {
    SCOPED_TRACE(c.what);
    for (u32 o = 0; o < 0x5C0; o += 4) f.set_u32(kS + o, 0x100 + o);
    // Must follow the word fill, which also covers this byte. Marks accumulate, so each row needs
    // the byte back at 0x05.
    f.set_u8(kS + 0x5BC, kLowBits);
    f.set_u32(kFighter + 0x2070, c.word);
    // Bit 0x08 alone decides: 0x08 suppresses the special count, while its complement 0xF7 lets id
    // 0x73 through.
    f.set_u8(kFighter + 0x221F, c.sub);
    const u32 id = c.word & 0xFF;
    call(kAttackStart, {kGObj, c.last});
    EXPECT_EQ(byte(kS + 0x5BC), c.sticky_after);
    EXPECT_EQ(word(kS), 0x100u + c.started_total);
    if (id < 100) {
      EXPECT_EQ(word(kS + 4 + 4 * id), 0x100 + 4 + 4 * id + c.by_id);
    } else {
      // The index is the full id, so id 100 lands at 0x3E8 + 400 = 0x578, well past the per-id
      // word of id 99 at 0x190.
      EXPECT_EQ(word(kS + 0x3E8 + 4 * id), 0x100 + 0x3E8 + 4 * id + c.special);
    }
  }
  for (const auto& call : f.calls_to(kGetActionStats)) {
    EXPECT_EQ(call.arg(3), 2u);
    EXPECT_EQ(call.lr, 0x80037C80u);
  }
}

TEST_F(AttackUse, ItemWordsAreTalliedEvenWithIdZeroAndMarksCountOnce) {
  for (u32 o = 0; o < 428; o += 4) f.set_u32(kS + o, 0);
  f.set_u32(kWord, 0x00000800);
  call(kItemWord, {kGObj, kWord});
  EXPECT_EQ(word(kS), 1u);
  EXPECT_EQ(word(kS + 4), 1u);
  EXPECT_EQ(word(kS + 404), 1u);
  call(kMarked, {kGObj});
  call(kMarked, {kGObj});
  EXPECT_EQ(word(kS + 424), 2u);
  const auto sites = f.calls_to(kGetActionStats);
  ASSERT_EQ(sites.size(), 3u);
  EXPECT_EQ(sites[0].lr, kItemWord + 4);
  EXPECT_EQ(sites[1].lr, kMarked + 4);
  for (const auto& s : sites) EXPECT_EQ(s.arg(3), 2u);
}

TEST_F(AttackUse, QueriesReadTheirWords) {
  const u32 b = 0x80740000;
  for (u32 o = 0; o < 0x5C0; o += 4) f.set_u32(b + o, 0x1000 + o);
  // 0x2C has bits 2, 3 and 5 set. The query returns the masked bit itself, so slot 5 gives 0x20
  // and not 1.
  f.set_u8(b + 0x504 + 12, 0x2C);
  struct Case {
    const char* what;
    u32 fn, r3, r4, r5, result;
  };
  // Each word holds 0x1000 plus its offset, so a result shows which words were read. The taunt sum
  // joins the per-id word 99 at 0x190 with counters 113 and 114. Ranges include both ends, and an
  // upper end of 0xFFFFFFFF is -1, below the start.
  for (const Case& c : {Case{"victim bit of slot 5 is the bit", kVictimBit, b, 5, 12, 0x20},
                        Case{"victim bit clear", kVictimBit, b, 0, 12, 0},
                        Case{"victim bit of slot 3", kVictimBit, b, 3, 12, 0x08},
                        Case{"counter 97 is hits behind", kCounter, b, 97, 0, 0x1000 + 0x56C},
                        Case{"counter 114", kCounter, b, 114, 0, 0x1000 + 0x5B0},
                        Case{"taunt sum", kTauntSum, b, 0, 0, (0x1000 + 0x190) + (0x1000 + 0x5AC) + (0x1000 + 0x5B0)},
                        Case{"range 5..4 is empty", kRangeSum, b, 5, 4, 0},
                        Case{"range 7..7", kRangeSum, b, 7, 7, 0x1000 + 4 + 28},
                        Case{"range compares signed", kRangeSum, b, 1, 0xFFFFFFFF, 0},
                        Case{"range 1..3", kRangeSum, b, 1, 3, 3 * 0x1000 + 8 + 12 + 16}}) {
    SCOPED_TRACE(c.what);
    call(c.fn, {c.r3, c.r4, c.r5});
    EXPECT_EQ(regs().gpr[3], c.result);
  }
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(AttackUse, SumsWrapAt32Bits) {
  const u32 b = 0x80740000;
  f.set_u32(b + 0x190, 0xFFFFFFFF);
  f.set_u32(b + 0x5AC, 2);
  f.set_u32(b + 0x5B0, 3);
  call(kTauntSum, {b});
  EXPECT_EQ(regs().gpr[3], 4u);
}

TEST_F(AttackUse, BadSlotsAndIdsAssertWithTheirLines) {
  struct Case {
    u32 fn, r3, r4, r5, line, condition;
  };
  // Slots 8 and -1 have no bit in the victim byte. Entry numbers start at 1, so 0 and 17 lie just
  // outside the sixteen table words.
  for (const Case& c : {Case{kVictimBit, 0x80740000, 8, 3, 137, 0x803BCEBC},
                        Case{kVictimBit, 0x80740000, 0xFFFFFFFF, 3, 137, 0x803BCEBC},
                        Case{kEntryTest, kGObj, 0, 0, 417, 0x803BCEDC},
                        Case{kEntryTest, kGObj, 17, 0, 417, 0x803BCEDC}}) {
    SCOPED_TRACE(c.r4);
    const size_t before = f.calls_to(kAssert).size();
    EXPECT_EQ(korv::testing::fatal_text_of([&] { call(c.fn, {c.r3, c.r4, c.r5}); }), "assert");
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), before + 1);
    EXPECT_EQ(asserts.back().arg(3), 0x803BCEB0u);
    EXPECT_EQ(asserts.back().arg(4), c.line);
    EXPECT_EQ(asserts.back().arg(5), c.condition);
  }
  EXPECT_EQ(f.calls_to(kAssert)[0].lr, 0x80037B84u);
  EXPECT_EQ(f.calls_to(kAssert)[2].lr, kEntryTest + 4);
}

TEST_F(AttackUse, EntryTestReadsTheFightersEntryUnlessTheTableHasNone) {
  // Number n reads table word n - 1: number 2 finds 41, and number 4 meets the 0xFFFFFFFF at index
  // 3, which answers 1 without asking for an entry.
  for (u32 n = 0; n < 16; ++n) f.set_u32(kEntryIndexTable + 4 * n, n == 3 ? 0xFFFFFFFF : 40 + n);
  f.stub(kFtEntry, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80750000 + 24 * c.regs.gpr[4]; });
  f.set_u32(0x80750000 + 24 * 41 + 8, 0xBEEF0001);
  call(kEntryTest, {kGObj, 2});
  EXPECT_EQ(regs().gpr[3], 0xBEEF0001u);
  ASSERT_EQ(f.calls_to(kFtEntry).size(), 1u);
  EXPECT_EQ(f.calls_to(kFtEntry)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kFtEntry)[0].arg(4), 41u);
  EXPECT_EQ(f.calls_to(kFtEntry)[0].lr, kEntryTest + 8);
  call(kEntryTest, {kGObj, 4});
  EXPECT_EQ(regs().gpr[3], 1u);
  EXPECT_EQ(f.calls_to(kFtEntry).size(), 1u);
}

}  // namespace
}  // namespace korv::game::sub23b

// The bonus words and the end-of-match driver: counted-bonus accessors with
// their wrap, floor and asserts, the clear of flag bonuses before the seven
// evaluators in their order, the three driver awards, and the statistics
// reset's calls and slot references.
#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "sub23b_fixture.h"

namespace korv::game::sub23b {
namespace {

using engine_smoke::plant_bl_calls;

// Checks the routines that set, add to, take from, read and clear a slot's bonus words, then the
// two larger routines built around them. The driver clears the flag bonuses, runs seven evaluators
// and finally judges three awards of its own, so its tests look at the words both before the first
// evaluator and after the last award. The statistics reset and the clearing of references are
// checked word by word against planted values. Bonus kinds come from a stub, and wrong_kind lets a
// test break one id's kind.
constexpr u32 kSetCount = 0x80038788, kAddOne = 0x80038824, kTakeOne = 0x80038898, kCommonDataAddr = 0x80038914,
              kReset = 0x8003891C, kClearRefs = 0x80038F10, kClearBonuses = 0x80038FB8, kBonusWord = 0x80039418,
              kDriver = 0x80039450;
constexpr std::array<u32, 7> kEvaluators = {0x80039618, 0x8003B044, 0x8003B9A4, 0x8003BD60,
                                            0x8003C340, 0x8003CC84, 0x8003D2EC};
constexpr u32 kMatchFlag = 0x8016B0FC;
constexpr u32 kResetQueue = 0x80037168, kResetActionStats = 0x8003759C, kResetDamageLog = 0x80040DDC,
              kResetKoRing = 0x80041524, kResetItemRing = 0x800418F4;
constexpr u32 kBonusFile = 0x803BCF20;

// The kind the bonus table gives: the driver's three awards are flag bonuses,
// otherwise flag, counted and other kinds in turn.
u32 kind_of(u32 id) {
  // 79 and 85 would otherwise come out as 1, the counted kind, since both leave remainder 1, and
  // the driver's kind check would stop. 78 is divisible by 3 already.
  if (id == 78 || id == 79 || id == 85) return 0;
  return id % 3;
}

struct BonusWords : Sub23b {
  BonusWords() {
    f.register_unit("vantor/pl/plbonus");
    f.stub(kDecisionGetType,
           [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == wrong_kind ? 1 : kind_of(c.regs.gpr[3]); });
    plant_bl_calls(f, kClearBonuses, {kGetStats});
  }
  // The 215 words run from +0x904 up to +0xC60, so id 214 is the last valid one.
  static constexpr u32 bonus(u32 slot, u32 id) { return stats_of(slot) + 0x904 + 4 * id; }
  void fill_bonuses(u32 slot) {
    // Nonzero and different for each id, so a cleared word, an untouched word and an awarded 1
    // cannot be confused.
    for (u32 id = 0; id < 215; ++id) f.set_u32(bonus(slot, id), 0x100 + id);
  }
  // 0xFFFFFFFF matches no id and switches the override off. A test that changes it must do so
  // before the call, as the stub reads it at each query.
  u32 wrong_kind = 0xFFFFFFFF;  // the one id the bonus table gives a counted kind
};

TEST_F(BonusWords, CountedAccessorsWrapFloorAndRead) {
  plant_bl_calls(f, kSetCount, {kGetStats, kDecisionGetType});
  plant_bl_calls(f, kAddOne, {kGetStats, kDecisionGetType});
  plant_bl_calls(f, kTakeOne, {kGetStats, kDecisionGetType});
  plant_bl_calls(f, kBonusWord, {kGetStats});
  struct Case {
    const char* what;
    u32 fn, start, after;
  };
  // Id 7 leaves remainder 1 and so passes the kind check. Adding has no ceiling and wraps to 0,
  // while taking from 0 stays at 0. The row from 0x80000000 shows that the floor test is not a
  // signed one, which would treat that value as negative and refuse the step.
  for (const Case& c : {Case{"add wraps", kAddOne, 0xFFFFFFFF, 0}, Case{"add", kAddOne, 41, 42},
                        Case{"take stops at 0", kTakeOne, 0, 0}, Case{"take", kTakeOne, 1, 0},
                        Case{"take from the top", kTakeOne, 0x80000000, 0x7FFFFFFF}}) {
    SCOPED_TRACE(c.what);
    f.set_u32(bonus(3, 7), c.start);
    call(c.fn, {3, 7});
    EXPECT_EQ(word(bonus(3, 7)), c.after);
    EXPECT_EQ(f.calls_to(kDecisionGetType).back().arg(3), 7u);
  }
  call(kSetCount, {5, 214, 0xDEADBEEF});
  EXPECT_EQ(word(bonus(5, 214)), 0xDEADBEEFu);
  call(kBonusWord, {5, 214});
  EXPECT_EQ(regs().gpr[3], 0xDEADBEEFu);
  // Id 0 is a flag bonus, which the set, add and take routines would reject.
  call(kBonusWord, {2, 0});  // any kind, no checks
  EXPECT_EQ(regs().gpr[3], word(bonus(2, 0)));
  call(kCommonDataAddr, {});
  EXPECT_EQ(regs().gpr[3], kCommonData);
  for (const u32 fn : {kSetCount, kAddOne, kTakeOne}) EXPECT_EQ(f.calls_to(kGetStats).front().lr, kAddOne + 4) << fn;
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(BonusWords, WrongKindsAndTheNoPlayerSlotAssert) {
  plant_bl_calls(f, kSetCount, {kGetStats, kAssert, kDecisionGetType});
  plant_bl_calls(f, kAddOne, {kGetStats, kDecisionGetType, kAssert});
  plant_bl_calls(f, kTakeOne, {kGetStats, kDecisionGetType, kAssert});
  struct Case {
    const char* what;
    u32 fn, slot, id, line, condition;
  };
  // Id 1 is of the counted kind, so in the first row only the slot check can fail, and slot 6 is
  // the no-player slot. Ids 3 and 2 are the flag kind and the other kind; both are refused, so the
  // routines accept kind 1 only. The third argument 9 matters to the set routine alone.
  for (const Case& c : {Case{"set on no player", kSetCount, 6, 1, 80, 0x803BCF2C},
                        Case{"set on a flag bonus", kSetCount, 0, 3, 81, 0x803BCF74},
                        Case{"add to a flag bonus", kAddOne, 0, 3, 92, 0x803BCF74},
                        Case{"add to another kind", kAddOne, 0, 2, 92, 0x803BCF74},
                        Case{"take from a flag bonus", kTakeOne, 0, 3, 103, 0x803BCF74}}) {
    SCOPED_TRACE(c.what);
    const u32 before = word(bonus(c.slot, c.id));
    EXPECT_EQ(korv::testing::fatal_text_of([&] { call(c.fn, {c.slot, c.id, 9}); }), "assert");
    const auto a = f.calls_to(kAssert).back();
    EXPECT_EQ(a.arg(3), kBonusFile);
    EXPECT_EQ(a.arg(4), c.line);
    EXPECT_EQ(a.arg(5), c.condition);
    // The check must stop the routine before its store.
    EXPECT_EQ(word(bonus(c.slot, c.id)), before);
  }
}

TEST_F(BonusWords, ClearingEveryBonusGoesInIdOrder) {
  fill_bonuses(4);
  const auto log = call(kClearBonuses, {4});
  std::vector<u32> order;
  // The log may hold stores outside the bonus words, so only addresses within this slot's 215
  // words are turned back into ids.
  for (const auto& w : log)
    if (w.addr >= bonus(4, 0) && w.addr < bonus(4, 215)) order.push_back((w.addr - bonus(4, 0)) / 4);
  std::vector<u32> ids(215);
  for (u32 id = 0; id < 215; ++id) ids[id] = id;
  EXPECT_EQ(order, ids);
  for (u32 id = 0; id < 215; ++id) ASSERT_EQ(word(bonus(4, id)), 0u) << id;
}

TEST_F(BonusWords, TheDriverClearsFlagBonusesThenRunsTheEvaluatorsInOrder) {
  plant_bl_calls(f, kDriver,
              {kGetStats, kGetStats, kDecisionGetType, kEvaluators[0], kEvaluators[1], kEvaluators[2], kEvaluators[3],
               kEvaluators[4], kEvaluators[5], kEvaluators[6], kMatchFlag});
  std::vector<u32> order;
  std::vector<u32> seen_by_first;
  for (const u32 e : kEvaluators)
    f.stub(e, [this, e, &order, &seen_by_first](rt::Cpu& c) {
      order.push_back(e);
      // The first evaluator takes a snapshot of the slot's bonus words. This is what proves that
      // clearing comes before evaluation; the final words alone could not show it.
      if (e == kEvaluators[0])
        for (u32 id = 0; id < 215; ++id) seen_by_first.push_back(word(bonus(c.regs.gpr[3], id)));
    });
  u32 match_flag = 0;
  f.stub(kMatchFlag, [&match_flag](rt::Cpu& c) { c.regs.gpr[3] = match_flag; });
  struct Case {
    const char* what;
    u8 dd0, dd1;
    u32 dcc, flag;
    std::set<u32> awarded;
  };
  // Award 79 needs bit 0x40 of +0xDD0 clear. Award 85 needs bit 0x20 clear and a match flag of 0.
  // Award 78 needs a nonzero word at +0xDCC together with bit 0x04 of +0xDD1; 0xFB is every bit
  // but that one. The value 0x60 keeps 79 and 85 out of the rows for 78.
  for (const Case& c : {Case{"nothing set: 79 and 85", 0x00, 0x00, 0, 0, {79, 85}},
                        Case{"0x40 keeps 79 away", 0x40, 0x00, 0, 0, {85}},
                        Case{"0x20 keeps 85 away", 0x20, 0x00, 0, 0, {79}},
                        Case{"the match flag keeps 85 away", 0x00, 0x00, 0, 1, {79}},
                        Case{"78 needs the word and bit 0x04", 0x60, 0x04, 1, 0, {78}},
                        Case{"78 without bit 0x04", 0x60, 0xFB, 7, 0, {}},
                        Case{"78 without the word", 0x60, 0x04, 0, 0, {}}}) {
    SCOPED_TRACE(c.what);
    order.clear();
    seen_by_first.clear();
    // Refilled for each row, since the previous run left zeros and awards behind.
    fill_bonuses(1);
    f.set_u8(stats_of(1) + 0xDD0, c.dd0);
    f.set_u8(stats_of(1) + 0xDD1, c.dd1);
    f.set_u32(stats_of(1) + 0xDCC, c.dcc);
    match_flag = c.flag;
    call(kDriver, {1});
    EXPECT_EQ(order, std::vector<u32>(kEvaluators.begin(), kEvaluators.end()));
    ASSERT_EQ(seen_by_first.size(), 215u);
    for (u32 id = 0; id < 215; ++id) {
      EXPECT_EQ(seen_by_first[id], kind_of(id) == 0 ? 0 : 0x100 + id) << id;
      // Awards take precedence here because 78, 79 and 85 are flag bonuses: the driver clears them
      // first and then writes 1. Counted and other kinds keep their fill.
      const u32 expected = c.awarded.count(id) ? 1 : kind_of(id) == 0 ? 0 : 0x100 + id;
      EXPECT_EQ(word(bonus(1, id)), expected) << id;
    }
    for (const u32 e : kEvaluators) EXPECT_EQ(f.calls_to(e).back().arg(3), 1u);
  }
  // The evaluators are planted at positions 3 to 9. Position 3 returns to kDriver + 4 * 3 + 4,
  // which is the + 16 for the first.
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(f.calls_to(kEvaluators[i]).back().lr, kDriver + 16 + 4 * i) << i;
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80039450u, 0x80036324u),
            (std::vector<u32>{4, 8, 8, 8, 4, 8, 8, 4, 8, 8, 4, 8, 8, 4, 8, 8, 4, 8, 4, 8}));
}

// The driver's three awards each have their own calls: the statistics
// look-up, the slot check, the kind query and the kind check, after the
// clearing pass's query and the seven evaluators; the match flag before the
// second award. A failed check stops the run.
TEST_F(BonusWords, TheDriversAwardsCallFromTheirOwnSites) {
  const u32 e0 = kEvaluators[0], e1 = kEvaluators[1], e2 = kEvaluators[2], e3 = kEvaluators[3];
  const u32 e4 = kEvaluators[4], e5 = kEvaluators[5], e6 = kEvaluators[6];
  // Positions in this list are the numbers used in the paths below. Each award takes four in a
  // row: lookup, slot assert, kind query, kind assert. They start at 10 for 79, 15 for 85 and 19
  // for 78, with the match flag at 14.
  plant_bl_calls(f, kDriver,
                 {kGetStats, kGetStats, kDecisionGetType, e0, e1, e2, e3, e4, e5, e6,
                  kGetStats, kAssert, kDecisionGetType, kAssert, kMatchFlag,
                  kGetStats, kAssert, kDecisionGetType, kAssert,
                  kGetStats, kAssert, kDecisionGetType, kAssert});
  for (const u32 e : kEvaluators) f.stub(e);
  f.stub(kMatchFlag, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // The return address of the call planted at position i; position 10, for example, returns to
  // kDriver + 44.
  const auto site = [&](u32 i) { return kDriver + 4 * i + 4; };
  struct Path {
    const char* what;
    u8 dd0, dd1;
    u32 dcc;
    std::vector<u32> ids;                   // awarded, in order
    // checks holds two positions for each award, the slot assert and then the kind assert, so
    // award k has its kind assert at 2 * k + 1.
    std::vector<u32> stats, query, checks;  // planted positions of each award's calls
  };
  const Path paths[] = {
      {"79 and 85", 0x00, 0x00, 0, {79, 85}, {10, 15}, {12, 17}, {11, 13, 16, 18}},
      {"85 alone", 0x40, 0x00, 0, {85}, {15}, {17}, {16, 18}},
      {"78 alone", 0x60, 0x04, 1, {78}, {19}, {21}, {20, 22}},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.what);
    // Slot 6 gets the same state as slot 1, so that the run meant to stop on the slot check
    // reaches the same first award.
    for (const u32 slot : {1u, 6u}) {
      f.set_u8(stats_of(slot) + 0xDD0, p.dd0);
      f.set_u8(stats_of(slot) + 0xDD1, p.dd1);
      f.set_u32(stats_of(slot) + 0xDCC, p.dcc);
    }
    // Every award passes its checks.
    f.clear_calls();
    wrong_kind = 0xFFFFFFFF;
    call(kDriver, {1});
    const auto stats = f.calls_to(kGetStats);
    const auto queries = f.calls_to(kDecisionGetType);
    // Two lookups come before the awards and one goes with each award. Likewise the clearing pass
    // asks for the kind of all 215 ids before an award asks for its own.
    ASSERT_EQ(stats.size(), 2 + p.ids.size());
    ASSERT_EQ(queries.size(), 215 + p.ids.size());
    for (u32 i = 0; i < 215; ++i) ASSERT_EQ(queries[i].lr, site(2)) << i;
    for (u32 k = 0; k < p.ids.size(); ++k) {
      EXPECT_EQ(stats[2 + k].lr, site(p.stats[k])) << p.ids[k];
      EXPECT_EQ(queries[215 + k].arg(3), p.ids[k]);
      EXPECT_EQ(queries[215 + k].lr, site(p.query[k])) << p.ids[k];
    }
    EXPECT_TRUE(f.calls_to(kAssert).empty());
    // The first award's slot check stops on the slot of no player; each
    // award's kind check on a counted kind.
    struct Stop {
      u32 slot, wrong, line, position;
    };
    // The slot check can be seen failing only at the first award, because that stops the run. A
    // kind check can be reached at each award: making 85 counted lets 79 pass its checks first,
    // then stops at position 18.
    std::vector<Stop> stops = {{6, 0xFFFFFFFF, 56, p.checks[0]}};
    for (u32 k = 0; k < p.ids.size(); ++k) stops.push_back({1, p.ids[k], 57, p.checks[2 * k + 1]});
    for (const Stop& st : stops) {
      SCOPED_TRACE(st.line);
      f.clear_calls();
      wrong_kind = st.wrong;
      EXPECT_EQ(korv::testing::fatal_text_of([&] { call(kDriver, {st.slot}); }), "assert");
      const auto asserts = f.calls_to(kAssert);
      ASSERT_EQ(asserts.size(), 1u);
      EXPECT_EQ(asserts[0].arg(4), st.line);
      EXPECT_EQ(asserts[0].lr, site(st.position));
    }
  }
  wrong_kind = 0xFFFFFFFF;
}

TEST_F(BonusWords, TheResetCallsTheOtherResetsAndLeavesItsStartValues) {
  plant_bl_calls(f, kReset,
              {kGetStats, kResetQueue, kResetActionStats, kResetDamageLog, kResetKoRing, kResetItemRing, kClearBonuses});
  for (const u32 r : {kResetQueue, kResetActionStats, kResetDamageLog, kResetKoRing, kResetItemRing}) f.stub(r);
  const u32 s = stats_of(2);
  // A pattern other than 0, 6 or 0xFFFFFFFF, so that words the reset skips stand out from those it
  // writes.
  for (u32 o = 0x674; o < 0xDD4; o += 4) f.set_u32(s + o, 0xA5A5A5A5);
  call(kReset, {2});
  std::vector<u32> order;
  for (const auto& c : f.calls())
    if (c.target != kGetStats) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kResetQueue, kResetActionStats, kResetDamageLog, kResetKoRing, kResetItemRing}));
  // The lookup occupies the first planted position, so the first of the other resets returns to
  // kReset + 8; the increment in the check steps on from there.
  u32 site = kReset + 4;
  for (const u32 r : {kResetQueue, kResetActionStats, kResetDamageLog, kResetKoRing, kResetItemRing}) {
    SCOPED_TRACE(r);
    ASSERT_EQ(f.calls_to(r).size(), 1u);
    EXPECT_EQ(f.calls_to(r)[0].arg(3), 2u);
    EXPECT_EQ(f.calls_to(r)[0].lr, site += 4);
  }
  // These words hold slot numbers, and 6 stands for no player. Zero would point at the first slot.
  const std::set<u32> six = {0xCAC, 0xCB8, 0xCCC, 0xD64, 0xD6C};
  // The rings from +0x8C0 belong to their own resets, stand-ins here.
  for (u32 o = 0x674; o < 0xDD0; o += 4) {
    SCOPED_TRACE(o);
    if (o >= 0x8C0 && o < 0x904) continue;
    // The words at +0xCB0 and +0xDB0 are left alone. At +0xCD4 only the upper half is cleared. At
    // +0xCD0 the first byte is cleared and the second keeps its low three bits, so 0xA5 becomes
    // 0x05. The bonus words from +0x904 fall under the last branch and must be 0 whatever their
    // kind.
    if (o == 0xCB0 || o == 0xDB0) EXPECT_EQ(word(s + o), 0xA5A5A5A5u);
    else if (o == 0xD5C) EXPECT_EQ(word(s + o), 0xFFFFFFFFu);
    else if (six.count(o)) EXPECT_EQ(word(s + o), 6u);
    else if (o == 0xCD4) EXPECT_EQ(word(s + o), 0x0000A5A5u);
    else if (o == 0xCD0) EXPECT_EQ(word(s + o), 0x0005A5A5u);  // bits 0x04 to 0x01 of +0xCD1 stay
    else EXPECT_EQ(word(s + o), 0u);
  }
  EXPECT_EQ(byte(s + 0xDD0), 0u);
  EXPECT_EQ(byte(s + 0xDD1), 0u);
  // The two bytes after the cleared flags keep the pattern, which is why the last word is checked
  // in pieces and the loop ends before it.
  EXPECT_EQ(half(s + 0xDD2), 0xA5A5u);
}

TEST_F(BonusWords, ClearingReferencesForgetsTheSlotEverywhere) {
  plant_bl_calls(f, kClearRefs, {kGetStats, kGetStats});
  const auto set_refs = [&](u32 t, u32 koed_by, u32 marked, u32 owner) {
    f.set_u32(stats_of(t) + 0xD60, 0x55);
    f.set_u32(stats_of(t) + 0xD64, koed_by);
    f.set_u32(stats_of(t) + 0xCAC, marked);
    f.set_u32(stats_of(t) + 0xD6C, owner);
  };
  // Slot 3 is spread unevenly over the fields: +0xD64 names it in slot 1, +0xCAC in slot 5 and
  // +0xD6C in the odd slots. A field that follows the wrong test would then change in the wrong
  // record.
  for (u32 t = 0; t < 6; ++t) set_refs(t, t == 1 ? 3 : 4, t == 5 ? 3 : 2, t % 2 ? 3 : 1);
  set_refs(3, 3, 3, 3);
  f.set_u32(stats_of(3) + 0xD50, 9);
  f.set_u32(stats_of(3) + 0xD54, 9);
  call(kClearRefs, {3});
  for (u32 t = 0; t < 6; ++t) {
    SCOPED_TRACE(t);
    const u32 st = stats_of(t);
    // The word at +0xD60 is cleared only where +0xD64 named the slot; elsewhere its 0x55 stays.
    // Clearing one of the other two references does not touch it.
    const bool koed = t == 1 || t == 3;
    EXPECT_EQ(word(st + 0xD64), koed ? 6 : 4u);
    EXPECT_EQ(word(st + 0xD60), koed ? 0 : 0x55u);
    EXPECT_EQ(word(st + 0xCAC), t == 5 || t == 3 ? 6 : 2u);
    EXPECT_EQ(word(st + 0xD6C), t % 2 ? 6 : 1u);
  }
  EXPECT_EQ(word(stats_of(3) + 0xD50), 0u);
  EXPECT_EQ(word(stats_of(3) + 0xD54), 0u);
  std::vector<u32> slots;
  for (const auto& c : f.calls_to(kGetStats)) slots.push_back(c.arg(3));
  // The slot's own record is looked up first, for +0xD50 and +0xD54, and then all six in turn, its
  // own included.
  EXPECT_EQ(slots, (std::vector<u32>{3, 0, 1, 2, 3, 4, 5}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80038F10u, 0x80036324u), (std::vector<u32>{4, 8, 8, 8, 8, 8, 8}));
}

}  // namespace
}  // namespace korv::game::sub23b

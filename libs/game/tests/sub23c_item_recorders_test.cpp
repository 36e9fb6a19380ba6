// The item statistics: item classes and the player marks of a take, the
// class streaks with their bonus, per-kind counts of owners, the getters'
// index asserts and sums, an item taken from another fighter with the owner
// handed on, and the item-kind bonuses.
#include <array>
#include <vector>

#include "sub23c_fixture.h"

namespace korv::game::sub23c {
namespace {

// Runs the item statistics code with stubbed item and owner queries and reads the counters it
// leaves in a slot's statistics. The fixture's members are the answers to those queries, and a
// test sets them before the call. The counters sit in adjoining arrays, so clear_arrays() has to
// run before changed_words() can show a stray write. Bonuses are compared through ops(). The owner
// word of a taken item links three functions: kTakenFrom writes it, kHandOn passes it to the
// fighter's attack block and kForget resets it.
constexpr u32 kKoKind = 0x8003D60C, kTake = 0x8003E17C, kTakes = 0x8003E2CC, kFirstTakes = 0x8003E334,
              kTakesSum = 0x8003E39C, kFirstTakesSum = 0x8003E420, kStreaks = 0x8003E4A4, kKindCount = 0x8003E70C,
              kKindCountOf = 0x8003E7D4, kTakenFrom = 0x8003E854, kHandOn = 0x8003E978, kHandOnBody = 0x8003E998,
              kForget = 0x8003EA08, kKindBonus = 0x8004049C;
constexpr u32 kMarksPlayer = 0x8026B774, kTakeFlag = 0x8026B7E8, kTakenFlag = 0x8026B7BC, kItemValue = 0x8026B960,
              kItemWord = 0x8026B7CC, kAttackBlock = 0x800898A8, kTakenItem = 0x800419AC, kBonusSlotWord = 0x8016F2F8,
              kBonusNotice = 0x8016B6E8;
constexpr u32 kFile = 0x803BD12C;
constexpr u32 kItem = 0x80740000, kOwner = 0x80740100, kEntity = 0x80740200, kList = 0x80741000;

struct ItemRecorders : Sub23c {
  ItemRecorders() {
    f.register_unit("vantor/pl/plbonuslib");
    record_bonus_ops();
    f.stub(OSReport);
    f.stub(kGetKind, [this](rt::Cpu& c) { c.regs.gpr[3] = kind; });
    f.stub(kGetOwner, [this](rt::Cpu& c) { c.regs.gpr[3] = owner; });
    f.stub(kTakeFlag, [this](rt::Cpu& c) { c.regs.gpr[3] = take_flag; });
    f.stub(kTakenFlag, [this](rt::Cpu& c) { c.regs.gpr[3] = taken_flag; });
    // Bit n of marks answers for player n, so 0x4 marks player 2; a slot of 4 or more is answered
    // with 0.
    f.stub(kMarksPlayer, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] < 4 ? (marks >> c.regs.gpr[4]) & 1 : 0; });
    f.stub(kIsFighter, [this](rt::Cpu& c) { c.regs.gpr[3] = owner_is_fighter; });
    f.stub(kIsSubFighter, [this](rt::Cpu& c) { c.regs.gpr[3] = owner_is_sub; });
    // The slot is 5; the 0x100 above it shows that callers keep just the low byte.
    f.stub(kGetPlayerIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 0x105; });
    // The main and the second fighter get different addresses, kEntity and kEntity + 1, so a case
    // can make either one the owner.
    f.stub(kGetEntityAtIndex, [](rt::Cpu& c) { c.regs.gpr[3] = kEntity + c.regs.gpr[4]; });
    f.stub(kItemValue, [this](rt::Cpu& c) {
      c.regs.fpr[1].ps0 = value;
      c.regs.fpr[1].ps1 = value;
    });
    f.stub(kItemWord, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1234ABCD; });
    f.stub(kTakenItem);
    f.stub(kAttackBlock, [](rt::Cpu& c) { c.regs.gpr[3] = kOwner + 0x40; });
    f.stub(kBonusSlotWord, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5150; });
    f.stub(kBonusNotice);
    // Entry i, counted from 0, returns to the start plus 4 * (i + 1), so the first of the two
    // kMarksPlayer sites returns to kTake + 16.
    plant(kTake, {kGetStats, kGetKind, kTakeFlag, kMarksPlayer, kMarksPlayer});
    plant(kTakes, {kAssert, kGetStats});
    plant(kFirstTakes, {kAssert, kGetStats});
    plant(kTakesSum, {kGetStats});
    plant(kFirstTakesSum, {kGetStats});
    plant(kStreaks, {kGetStats, kSetCount});
    plant(kKindCount, {kGetOwner, kGetKind, kGetKind, kAssert, kIsFighter, kGetPlayerIndex, kGetStats, kGetKind});
    plant(kKindCountOf, {kAssert, kGetStats});
    plant(kTakenFrom,
          {kGetEntityAtIndex, kGetOwner, kTakenFlag, kAddOne, kGetKind, kSetCount, kIsFighter, kIsSubFighter,
           kGetPlayerIndex, kGetStats, kGetKind, kItemValue, kItemWord, kTakenItem, kGetStats});
    plant(kHandOn, {kHandOnBody});
    plant(kHandOnBody, {kGetStats, kGetEntityAtIndex, kAttackBlock});
    plant(kForget, {kGetStats});
    plant(kKindBonus, {OSReport, kAssert, kBonusSlotWord, kBonusNotice, kAddOne});
    // The streak length; the bonus comes when a count reaches exactly 3.
    f.set_u32(kCommonData + 0x138, 3);
    // The highest kItemValue at which a kind 6 item still clears the count at +0xCA8.
    f.set_f32(kCommonData + 0x180, 2.0f);
  }
  // The arrays follow each other without a gap: 39 words of takes from 0x674, 39 of first takes
  // from 0x710, 39 of streaks from 0x7AC, then 30 kind counts from 0x848 up to 0x8C0. One index
  // past the end of an array is the first entry of the next.
  static constexpr u32 takes(u32 slot, u32 c) { return stats_of(slot) + 0x674 + 4 * c; }
  static constexpr u32 first_takes(u32 slot, u32 c) { return stats_of(slot) + 0x710 + 4 * c; }
  static constexpr u32 streak(u32 slot, u32 c) { return stats_of(slot) + 0x7AC + 4 * c; }
  // Kinds 161 to 190 have a count: kind 161 is entry 0 and kind 190 is entry 29, at 0x8BC.
  static constexpr u32 kind_count(u32 slot, u32 k) { return stats_of(slot) + 0x848 + 4 * (k - 161); }
  void clear_arrays(u32 slot) {
    for (u32 o = 0x674; o < 0x8C0; o += 4) f.set_u32(stats_of(slot) + o, 0);
  }
  std::vector<u32> changed_words(u32 slot) {
    std::vector<u32> out;
    for (u32 o = 0x674; o < 0x8C0; o += 4)
      if (word(stats_of(slot) + o)) out.push_back(o);
    return out;
  }
  u32 kind = 0, owner = kOwner, take_flag = 1, taken_flag = 1, marks = 0, owner_is_fighter = 1, owner_is_sub = 0;
  f64 value = 5.0;
};

// The kinds are 160, 225 and 234 to 237. 0x100 + 160 has the same low byte as 160 and must be
// refused, so the whole word has to be compared.
TEST_F(ItemRecorders, KoItemKinds) {
  for (const u32 k : {160u, 225u, 234u, 235u, 236u, 237u}) {
    call(kKoKind, {k});
    EXPECT_EQ(regs().gpr[3], 1u) << k;
  }
  for (const u32 k : {0u, 159u, 161u, 224u, 226u, 233u, 238u, 0x100u + 160u, 0xFFFFFFFFu}) {
    call(kKoKind, {k});
    EXPECT_EQ(regs().gpr[3], 0u) << k;
  }
}

// Kinds 3, 4 and 34 are their own class, while 205, 225, 226 and 40 become 35 to 38. Kinds 3, 40
// and 205 count without the take flag; 4 and 225 need it. A take counts unless the item already
// marks this player, and it is also a first take if the item marks nobody: marks 0x1 for slot 2
// adds a take but no first take.
TEST_F(ItemRecorders, ATakeCountsItsClassByTheItemsPlayerMarks) {
  struct Case {
    const char* what;
    u32 slot, kind, take_flag, marks;
    std::vector<u32> changed;  // offsets of the words that became 1
  };
  for (const Case& c : std::vector<Case>{
           {"kind 3 without the take flag", 2, 3, 0, 0, {0x674 + 12, 0x710 + 12}},
           {"kind 4 without the take flag", 2, 4, 0, 0, {}},
           {"kind 4 with the take flag", 2, 4, 1, 0, {0x674 + 16, 0x710 + 16}},
           {"kind 34", 2, 34, 1, 0, {0x674 + 4 * 34, 0x710 + 4 * 34}},
           {"kind 40 is class 38", 2, 40, 0, 0, {0x674 + 4 * 38, 0x710 + 4 * 38}},
           {"kind 205 is class 35", 2, 205, 0, 0, {0x674 + 4 * 35, 0x710 + 4 * 35}},
           {"kind 225 is class 36", 2, 225, 1, 0, {0x674 + 4 * 36, 0x710 + 4 * 36}},
           {"kind 225 needs the flag", 2, 225, 0, 0, {}},
           {"kind 226 is class 37", 2, 226, 1, 0, {0x674 + 4 * 37, 0x710 + 4 * 37}},
           {"kind 35 has no class", 2, 35, 1, 0, {}},
           {"kind 39 has no class", 2, 39, 1, 0, {}},
           {"kind 204 has no class", 2, 204, 1, 0, {}},
           {"kind 227 has no class", 2, 227, 1, 0, {}},
           {"already marks this player", 2, 3, 1, 0x4, {}},
           {"marks another player only", 2, 3, 1, 0x1, {0x674 + 12}},
           {"slot 4 is never marked", 4, 3, 1, 0xF, {0x674 + 12}},
       }) {
    SCOPED_TRACE(c.what);
    clear_arrays(c.slot);
    kind = c.kind;
    take_flag = c.take_flag;
    marks = c.marks;
    // Remembers where this case's queries begin; the first one must ask about the taker's own
    // slot.
    const size_t before = f.calls_to(kMarksPlayer).size();
    call(kTake, {c.slot, 0xDEAD, kItem});
    EXPECT_EQ(changed_words(c.slot), c.changed);
    for (const u32 o : c.changed) EXPECT_EQ(word(stats_of(c.slot) + o), 1u);
    const auto asked = f.calls_to(kMarksPlayer);
    if (asked.size() > before) {
      EXPECT_EQ(asked[before].arg(3), kItem);
      EXPECT_EQ(asked[before].arg(4), c.slot);
      EXPECT_EQ(asked[before].lr, kTake + 16);
    }
  }
  EXPECT_EQ(f.calls_to(kTakeFlag).back().arg(3), kItem);
  for (const u32 fn : {kGetKind, kTakeFlag}) expect_site(kTake, fn);
  expect_frame(kMarksPlayer, 40);
  EXPECT_EQ(f.calls_to(kGetKind).back().arg(3), kItem);
}

TEST_F(ItemRecorders, CountsWrap) {
  clear_arrays(1);
  f.set_u32(takes(1, 3), 0xFFFFFFFF);
  f.set_u32(first_takes(1, 3), 0xFFFFFFFF);
  kind = 3;
  call(kTake, {1, 0, kItem});
  EXPECT_EQ(word(takes(1, 3)), 0u);
  EXPECT_EQ(word(first_takes(1, 3)), 0u);
  f.set_u32(kind_count(5, 190), 0xFFFFFFFF);
  kind = 190;
  call(kKindCount, {kItem});
  EXPECT_EQ(word(kind_count(5, 190)), 0u);
  // The streak is compared with the length after the addition: 0xFFFFFFFF becomes 0, which is not
  // 3, so no bonus follows.
  f.set_u32(streak(1, 3), 0xFFFFFFFF);
  f.set_u32(kList, 3);
  call(kStreaks, {1, 0, kList, 1});
  EXPECT_EQ(word(streak(1, 3)), 0u) << "wraps past the streak length";
  EXPECT_TRUE(ops().empty());
}

TEST_F(ItemRecorders, GettersCheckTheirIndexAndSumsWrap) {
  // The values differ by entry and by array, so a getter that reads a neighbour or the other array
  // returns a wrong number.
  for (u32 c = 0; c < 39; ++c) {
    f.set_u32(takes(1, c), 0x100 + c);
    f.set_u32(first_takes(1, c), 0x200 + c);
  }
  f.set_u32(stats_of(1) + 0x670, 0xCAFE);
  call(kTakes, {1, 38});
  EXPECT_EQ(regs().gpr[3], 0x100u + 38);
  call(kFirstTakes, {1, 0});
  EXPECT_EQ(regs().gpr[3], 0x200u);
  call(kTakes, {1, 0xFFFFFFFF});  // signed: below 38, no assert
  EXPECT_EQ(regs().gpr[3], 0xCAFEu);
  f.set_u32(stats_of(1) + 0x848, 0x31);
  f.set_u32(stats_of(1) + 0x848 + 4 * 29, 0x32);
  call(kKindCountOf, {1, 161});
  EXPECT_EQ(regs().gpr[3], 0x31u);
  call(kKindCountOf, {1, 190});
  EXPECT_EQ(regs().gpr[3], 0x32u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());

  struct Bad {
    u32 fn, index, line, condition;
  };
  // Index 39 is the first past the takes, and 160 and 191 lie just outside the counted kinds. The
  // assert is the first planted site of each getter, which gives the return address fn + 4.
  for (const Bad& b : {Bad{kTakes, 39, 555, 0x803BD13C}, Bad{kFirstTakes, 0x7FFFFFFF, 564, 0x803BD13C},
                       Bad{kKindCountOf, 191, 649, 0x803BD1B0}, Bad{kKindCountOf, 160, 649, 0x803BD1B0}}) {
    SCOPED_TRACE(b.index);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { call(b.fn, {1, b.index}); }), "assert");
    const auto a = f.calls_to(kAssert).back();
    EXPECT_EQ(a.arg(3), kFile);
    EXPECT_EQ(a.arg(4), b.line);
    EXPECT_EQ(a.arg(5), b.condition);
    EXPECT_EQ(a.lr, b.fn + 4);
  }

  const size_t lookups = f.calls_to(kGetStats).size();
  call(kTakesSum, {1});
  // 39 entries of 0x100 plus the indexes 0 to 38, whose sum is 741, give 9984 + 741 = 10725.
  EXPECT_EQ(regs().gpr[3], 39u * 0x100 + 38 * 39 / 2);
  EXPECT_EQ(f.calls_to(kGetStats).size(), lookups + 39) << "one lookup per entry";
  f.set_u32(first_takes(1, 0), 0xFFFFFFFF);
  call(kFirstTakesSum, {1});
  // Entry 0 changed from 0x200 to 0xFFFFFFFF, which acts as -1 in a wrapping sum: 19968 + 741 -
  // 512 - 1 = 20196.
  EXPECT_EQ(regs().gpr[3], 39u * 0x200 + 38 * 39 / 2 - 0x200 - 1);
  EXPECT_EQ(f.calls_to(kGetStats).back().arg(3), 1u);
}

// A class in the list goes up by one and an absent one drops to 0. Kinds 3 and 3 raise class 3
// once, as a class counts once per call. A streak that becomes exactly 3 sets bonus 157 and
// restarts: 2 goes to 3 and then to 0, while 7 goes on to 8.
TEST_F(ItemRecorders, StreaksOfTheClassesInAList) {
  struct Case {
    const char* what;
    std::vector<u32> kinds;
    u32 count;
    std::array<u32, 4> before, after;  // streaks of classes 0, 3, 35, 38
    bool bonus;
  };
  for (const Case& c : std::vector<Case>{
           {"nothing listed clears", {3, 40}, 0, {5, 5, 5, 5}, {0, 0, 0, 0}, false},
           {"a negative count lists nothing", {3, 40}, 0xFFFFFFFF, {5, 5, 5, 5}, {0, 0, 0, 0}, false},
           {"listed twice counts once", {3, 3, 40}, 3, {0, 0, 0, 0}, {0, 1, 0, 1}, false},
           {"kinds without a class", {35, 41, 204, 227, 205}, 5, {4, 4, 0, 4}, {0, 0, 1, 0}, false},
           {"the streak length gives bonus 157 and restarts", {0, 3}, 2, {1, 2, 0, 0}, {2, 0, 0, 0}, true},
           {"above the length it goes on", {0}, 1, {7, 0, 0, 0}, {8, 0, 0, 0}, false},
       }) {
    SCOPED_TRACE(c.what);
    const std::array<u32, 4> classes{0, 3, 35, 38};
    // Every class starts at 9, so one that is skipped instead of cleared would show.
    for (u32 i = 0; i < 39; ++i) f.set_u32(streak(2, i), 9);
    for (u32 i = 0; i < 4; ++i) f.set_u32(streak(2, classes[i]), c.before[i]);
    for (u32 i = 0; i < c.kinds.size(); ++i) f.set_u32(kList + 4 * i, c.kinds[i]);
    call(kStreaks, {2, 0xDEAD, kList, c.count});
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(word(streak(2, classes[i])), c.after[i]) << classes[i];
    EXPECT_EQ(word(streak(2, 20)), 0u) << "an unlisted class";
    EXPECT_EQ(ops(), (c.bonus ? std::vector<Op>{{Op::set, 2, 157, 1}} : std::vector<Op>{}));
  }
}

// The count goes to the slot of the item's owner, and an owner that is no fighter leaves it
// unchanged.
TEST_F(ItemRecorders, KindCountsGoToAFighterOwner) {
  clear_arrays(5);
  kind = 175;
  call(kKindCount, {kItem});
  EXPECT_EQ(word(kind_count(5, 175)), 1u);
  EXPECT_EQ(f.calls_to(kIsFighter).back().arg(3), kOwner);
  EXPECT_EQ(f.calls_to(kGetPlayerIndex).back().arg(3), kOwner);
  EXPECT_EQ(f.calls_to(kGetStats).back().arg(3), 5u) << "the low byte of the owner's index";
  for (const u32 fn : {kGetOwner, kIsFighter, kGetPlayerIndex}) expect_site(kKindCount, fn);
  expect_frame(kIsFighter, 32);
  owner_is_fighter = 0;
  call(kKindCount, {kItem});
  EXPECT_EQ(word(kind_count(5, 175)), 1u);
  // The kind is fetched anew for each bound. 160 and 0xFFFFFFFF, which is negative when signed,
  // fail the lower bound after the first fetch; 191 passes it and fails the upper one after the
  // second. The return offsets below show this as 8 for the first, 8 and 12 for 191, and 8 for the
  // last.
  for (const u32 k : {160u, 191u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(k);
    kind = k;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { call(kKindCount, {kItem}); }), "assert");
    const auto a = f.calls_to(kAssert).back();
    EXPECT_EQ(a.arg(3), kFile);
    EXPECT_EQ(a.arg(4), 634u);
    EXPECT_EQ(a.arg(5), 0x803BD164u);
    EXPECT_EQ(a.lr, kKindCount + 16);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8003E70Cu, 0x8026B300u), (std::vector<u32>{8, 12, 32, 8, 12, 8, 8, 12, 8}));
}

// Bonus 154 needs the taken flag and an owner other than the fighter who takes. If so, and if
// taker and owner are both main fighters, the owner word gets the owner's slot, 5; otherwise it
// keeps 9. kTakenItem is called for a main fighter even when nothing was taken from another.
TEST_F(ItemRecorders, AnItemTakenFromAnother) {
  struct Case {
    const char* what;
    u32 is_sub, owner, taken_flag, kind, owner_is_fighter, owner_is_sub;
    f64 value;
    std::vector<Op> ops;
    u32 owner_word;   // taken_item_owner after
    bool taken_item;  // the ring recorder called
    bool cleared;     // attack89_count cleared
  };
  // Kind 7 sets bonus 182 as well, but not for the fighter's own item. Kind 6 clears the count if
  // the value is at most 2.0, so 2.0 clears it and 2.5 does not; both clearing cases use the
  // fighter's own item. Answers of 2 and 0x80000000 count as yes, so the test has to be for
  // nonzero.
  for (const Case& c : std::vector<Case>{
           {"another fighter's item", 0, kOwner, 1, 12, 1, 0, 5.0, {{Op::add, 3, 154}}, 5, false, true},
           {"kind 7", 0, kOwner, 1, 7, 1, 0, 5.0, {{Op::add, 3, 154}, {Op::set, 3, 182, 1}}, 5, false, true},
           {"an owner's second fighter", 0, kOwner, 1, 12, 1, 1, 5.0, {{Op::add, 3, 154}}, 9, false, true},
           {"an owner's second fighter, answered 2", 0, kOwner, 1, 12, 1, 2, 5.0, {{Op::add, 3, 154}}, 9, false, true},
           {"an owner's second fighter, the sign bit", 0, kOwner, 1, 12, 0x80000000, 0x80000000, 5.0,
            {{Op::add, 3, 154}}, 9, false, true},
           {"another fighter's item, the fighter answer 2", 0, kOwner, 1, 12, 2, 0, 5.0, {{Op::add, 3, 154}}, 5, false,
            true},
           {"an owner that is no fighter", 0, kOwner, 1, 12, 0, 0, 5.0, {{Op::add, 3, 154}}, 9, false, true},
           {"by the second fighter", 1, kOwner, 1, 12, 1, 0, 5.0, {{Op::add, 3, 154}}, 9, false, false},
           {"not taken", 0, kOwner, 0, 12, 1, 0, 5.0, {}, 9, false, true},
           {"its own item", 0, kEntity, 1, 7, 1, 0, 5.0, {}, 9, false, true},
           {"its own kind-6 item at the limit", 0, kEntity, 1, 6, 1, 0, 2.0, {}, 9, true, true},
           {"kind 6 above the limit", 0, kEntity, 1, 6, 1, 0, 2.5, {}, 9, false, true},
           {"kind 6 by the second fighter", 1, kEntity + 1, 1, 6, 1, 0, -1.0, {}, 9, true, false},
       }) {
    SCOPED_TRACE(c.what);
    owner = c.owner;
    taken_flag = c.taken_flag;
    kind = c.kind;
    owner_is_fighter = c.owner_is_fighter;
    owner_is_sub = c.owner_is_sub;
    value = c.value;
    // 9 here and 4 below differ from the 5 and 0 that the code may write, so an untouched word is
    // recognised.
    f.set_u32(stats_of(3) + 0xD6C, 9);
    f.set_u32(stats_of(3) + 0xCA8, 4);
    const size_t rings = f.calls_to(kTakenItem).size();
    call(kTakenFrom, {3, c.is_sub, kItem});
    EXPECT_EQ(ops(), c.ops);
    EXPECT_EQ(word(stats_of(3) + 0xD6C), c.owner_word);
    EXPECT_EQ(word(stats_of(3) + 0xCA8), c.cleared ? 0u : 4u);
    ASSERT_EQ(f.calls_to(kTakenItem).size(), rings + (c.taken_item ? 1 : 0));
    if (c.taken_item) {
      const auto r = f.calls_to(kTakenItem).back();
      EXPECT_EQ(r.arg(3), 3u);
      EXPECT_EQ(r.arg(4), c.is_sub);
      EXPECT_EQ(r.arg(5), 0xABCDu);
      EXPECT_EQ(r.lr, kTakenFrom + 4 * 14);
    }
    EXPECT_EQ(f.calls_to(kGetEntityAtIndex).back().arg(4), c.is_sub);
  }
  for (const u32 fn : {kGetEntityAtIndex, kGetOwner, kTakenFlag, kAddOne, kSetCount, kIsFighter, kIsSubFighter,
                       kGetPlayerIndex, kItemValue, kItemWord})
    expect_site(kTakenFrom, fn);
  expect_frame(kTakenItem, 48);
}

// An owner word of 6 means there is nothing to hand on, while 0 is a valid slot and is passed on.
// A nonzero flag stops it too.
TEST_F(ItemRecorders, TheTakenItemsOwnerIsHandedOnOrForgotten) {
  struct Case {
    u32 fn, flag, owner_word;
    bool handed;
  };
  for (const Case& c : {Case{kHandOn, 0, 4, true}, Case{kHandOnBody, 0, 0, true}, Case{kHandOn, 1, 4, false},
                        Case{kHandOnBody, 0, 6, false}}) {
    SCOPED_TRACE(c.fn);
    f.set_u32(stats_of(2) + 0xD6C, c.owner_word);
    // The owner lands at +12 of the attack block; 0x77 staying there shows that nothing was
    // written.
    f.set_u32(kOwner + 0x40 + 12, 0x77);
    const size_t lookups = f.calls_to(kGetStats).size();
    call(c.fn, {2, c.flag});
    EXPECT_EQ(word(kOwner + 0x40 + 12), c.handed ? c.owner_word : 0x77u);
    EXPECT_EQ(f.calls_to(kGetStats).size(), lookups + 1) << "the lookup always";
    EXPECT_EQ(word(stats_of(2) + 0xD6C), c.owner_word) << "kept";
    if (c.handed) {
      EXPECT_EQ(f.calls_to(kGetEntityAtIndex).back().arg(4), 0u);
      EXPECT_EQ(f.calls_to(kAttackBlock).back().arg(3), kEntity);
    }
  }
  f.set_u32(stats_of(2) + 0xD6C, 4);
  const size_t lookups = f.calls_to(kGetStats).size();
  // With the flag set kForget leaves without looking up the statistics, whereas kHandOn makes the
  // lookup even when it hands nothing on.
  call(kForget, {2, 1});
  EXPECT_EQ(word(stats_of(2) + 0xD6C), 4u);
  EXPECT_EQ(f.calls_to(kGetStats).size(), lookups);
  call(kForget, {2, 0});
  EXPECT_EQ(word(stats_of(2) + 0xD6C), 6u);
}

// Kinds 43 to 46 share their bonuses with 208, 214, 215 and 216, while 210 to 213 and 217 have one
// of their own. 42, 47, 209 and 218 sit next to these ranges and give nothing.
TEST_F(ItemRecorders, ItemKindBonuses) {
  struct Case {
    u32 kind, bonus;  // 0: none
  };
  for (const Case& c : {Case{43, 206}, Case{208, 206}, Case{44, 209}, Case{214, 209}, Case{45, 211}, Case{215, 211},
                        Case{46, 212}, Case{216, 212}, Case{210, 214}, Case{211, 207}, Case{212, 208}, Case{213, 210},
                        Case{217, 213}, Case{42, 0}, Case{47, 0}, Case{209, 0}, Case{218, 0}}) {
    SCOPED_TRACE(c.kind);
    const size_t notices = f.calls_to(kBonusNotice).size();
    call(kKindBonus, {4, c.kind});
    EXPECT_EQ(ops(), (c.bonus ? std::vector<Op>{{Op::add, 4, c.bonus}} : std::vector<Op>{}));
    ASSERT_EQ(f.calls_to(kBonusNotice).size(), notices + (c.bonus ? 1 : 0));
    if (c.bonus) {
      // The notice carries the word looked up for this bonus and slot, so kBonusSlotWord has to be
      // called before kBonusNotice.
      const auto w = f.calls_to(kBonusSlotWord).back();
      EXPECT_EQ(w.arg(3), c.bonus);
      EXPECT_EQ(w.arg(4), 4u);
      const auto n = f.calls_to(kBonusNotice).back();
      EXPECT_EQ(n.arg(3), 4u);
      EXPECT_EQ(n.arg(4), 0x5150u);
    }
  }
  for (const u32 fn : {kBonusSlotWord, kBonusNotice, kAddOne}) expect_site(kKindBonus, fn);
  expect_frame(kBonusNotice, 32);
  // Slot 6 passes the check but gets no bonus and no report. Slot 7 is reported through OSReport,
  // with the slot as its second argument, and then stops at the assert.
  call(kKindBonus, {6, 43});
  EXPECT_TRUE(ops().empty());
  EXPECT_TRUE(f.calls_to(OSReport).empty());
  EXPECT_EQ(korv::testing::fatal_text_of([&] { call(kKindBonus, {7, 43}); }), "assert");
  ASSERT_EQ(f.calls_to(OSReport).size(), 1u);
  EXPECT_EQ(f.calls_to(OSReport)[0].arg(3), 0x803BD204u);
  EXPECT_EQ(f.calls_to(OSReport)[0].arg(4), 7u);
  EXPECT_EQ(f.calls_to(OSReport)[0].lr, kKindBonus + 4);
  const auto a = f.calls_to(kAssert).back();
  EXPECT_EQ(a.arg(3), kFile);
  EXPECT_EQ(a.arg(4), 1559u);
  EXPECT_EQ(a.arg(5), 0x803BD224u);
  EXPECT_EQ(a.lr, kKindBonus + 8);
}

}  // namespace
}  // namespace korv::game::sub23c

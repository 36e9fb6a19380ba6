// The trophy display's lookups, entry points for other scenes, debug text,
// model set-up and tear-down on the port fixture: the arguments each hands
// its callees, the frames' stack words, the order of the tear-down's stores,
// the zero and "not found" branches, and group and frame bytes at and above
// 0x80.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/records/toy.h"
#include "ty_display_fixture.h"

namespace korv::game::ty_display_entry_points_test {
namespace {

namespace fx = ty_display_fixture;
namespace td = trophy_display;

constexpr u32 kOut = 0x80630000;
constexpr u32 kWindow = 0x80650000;

// Gives the tests below a prepared unit, with callees answered by fixed values or stubs. A test
// plants tables and words, runs a function through call, and then reads three records: the result
// in r3, the callees with their arguments in f.calls(), and the stores in last_log. Calls pile up
// until clear_calls, whereas last_log holds the latest run only. Guest memory also persists
// between runs, and several tests use that to start a second run from the first one's results. The
// derived classes add the tables and stubs of one function each.
class TyDisplayEntryPoints : public ::testing::Test {
 protected:
  TyDisplayEntryPoints() {
    f.register_unit("vantor/ty/tydisplay");
    fx::plant_unit(f);
    fx::set_name_tables(f);
    // Outside the US setting by default, so entry searches use the main table unless a test
    // changes the answer.
    fx::answer(f, fx::kIsSettingUS, 0);
  }
  // Arguments go to r3 and up in order. Registers beyond the list keep their old contents, and
  // floating-point arguments must be placed in f1 and up beforehand. For a function without a
  // result the returned r3 is just a leftover.
  u32 call(u32 fn, std::initializer_list<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    last_log = f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Addresses of the log's stores in order.
  std::vector<u32> store_addresses() {
    std::vector<u32> out;
    for (const auto& e : last_log) out.push_back(e.addr);
    return out;
  }
  testing::PortFixture f;
  mem::WriteLog last_log;
};

TEST_F(TyDisplayEntryPoints, NameAccessorsCopyTheWholeTableAndTakeTheLowByteSigned) {
  const struct {
    u32 fn, table;
  } accessors[] = {{fx::kJointName, 0}, {fx::kAnimationName, 1}, {fx::kArchiveName, 2}};
  const struct {
    // Only the low byte counts, read as signed: 0xFF is -1 and falls back to group 0, while
    // 0x7FFFFF29 still means 41 despite its high bits.
    u32 arg, group;
  } groups[] = {{0, 0}, {42, 42}, {0xFF, 0}, {0xFFFFFFFF, 0}, {0x7FFFFF00 | 41, 41}, {0x80000000 | 17, 17}};
  for (const auto& a : accessors)
    for (const auto& g : groups) {
      SCOPED_TRACE(fmt::format("{:08X} {:X}", a.fn, g.arg));
      const u32 sp = f.cpu().regs.gpr[1];
      EXPECT_EQ(call(a.fn, {g.arg}), fx::name_of(a.table, g.group));
      EXPECT_EQ(f.cpu().regs.gpr[1], sp);
      // The table copy is made inline, without a call to a copy routine.
      EXPECT_TRUE(f.calls().empty());
      // The copy at new r1 + 0x0C: old r1 - 0xAC to old r1 - 1, and the back chain.
      for (u32 k = 0; k < 43; ++k) ASSERT_EQ(word(sp - 0xAC + 4 * k), fx::name_of(a.table, k)) << k;
      EXPECT_EQ(word(sp - 0xB8), sp);
    }
}

TEST_F(TyDisplayEntryPoints, EntrySearchSkipsTheUsTableOutsideTheUsSettingAndKeepsItsFrame) {
  // Outside the US setting the US table word is never read: an unmapped one
  // would stop the run.
  f.set_u32(fx::kUsTableWord, 0x00000010);
  // Three rows of 16 bytes put the end entry at +48, which is what an unknown trophy gets. The
  // keys include a negative one and the greatest integer, so the comparison has to use the full
  // word.
  fx::set_table(f, fx::kMainTable, fx::kMainTableWord, {{-5, 3, 0, 0, 0}, {0x7FFFFFFF, 4, 0, 0, 0}, {9, 5, 0, 0, 0}});
  const struct {
    u32 trophy, entry;
  } cases[] = {{9, fx::kMainTable + 32}, {u32(-5), fx::kMainTable}, {0x7FFFFFFF, fx::kMainTable + 16},
               {10, fx::kMainTable + 48}, {0xFFFFFFFF, fx::kMainTable + 48}};
  for (const auto& c : cases) {
    SCOPED_TRACE(i32(c.trophy));
    // Known values in the callee-saved registers let the test check both their restoration and the
    // stack words they were saved in.
    f.cpu().regs.gpr[29] = 0x29;
    f.cpu().regs.gpr[30] = 0x30;
    f.cpu().regs.gpr[31] = 0x31;
    const u32 sp = f.cpu().regs.gpr[1];
    EXPECT_EQ(call(fx::kFindEntry, {c.trophy}), c.entry);
    EXPECT_EQ(f.cpu().regs.gpr[29], 0x29u);
    EXPECT_EQ(f.cpu().regs.gpr[30], 0x30u);
    EXPECT_EQ(f.cpu().regs.gpr[31], 0x31u);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    // LR in the caller's frame, the back chain, then r31, r30, r29.
    const u32 s = sp - 0x20;
    EXPECT_EQ(store_addresses(), (std::vector<u32>{sp + 4, s, s + 0x1C, s + 0x18, s + 0x14}));
    EXPECT_EQ(word(sp + 4), testing::kReturnAddress);
    EXPECT_EQ(word(s + 0x1C), 0x31u);
    EXPECT_EQ(word(s + 0x18), 0x30u);
    EXPECT_EQ(word(s + 0x14), 0x29u);
  }
  // In the US setting the US table comes first; a trophy in it only there.
  fx::answer(f, fx::kIsSettingUS, 1);
  // Trophy 9 is in both tables and twice in the US one. The result is the first US row, so the
  // search stops at the first match and does not go on to the main table's row at +32.
  fx::set_table(f, fx::kUsTable, fx::kUsTableWord, {{9, 7, 0, 0, 0}, {9, 8, 0, 0, 0}});
  EXPECT_EQ(call(fx::kFindEntry, {9}), fx::kUsTable);
  EXPECT_EQ(call(fx::kFindEntry, {u32(-5)}), fx::kMainTable);
  EXPECT_EQ(call(fx::kFindEntry, {11}), fx::kMainTable + 48);
}

TEST_F(TyDisplayEntryPoints, StageTrophyDrawsWithoutTheCoinWhenTheCategoryIsClear) {
  // A clear category skips the coin altogether, even though the coin is set up to answer 1. The
  // set flags 0x80000000 and 0x100 have a zero low byte, so the whole word must be tested. Coin 0
  // then draws with selection 5 and chance 65, and coin 1 with selection 0 and chance 60.
  const struct {
    u32 flag, coin;
    u32 selection;
    f64 chance;
    std::vector<u32> calls;
  } cases[] = {
      {0, 1, 0, 60.0, {fx::kCategoryFlag, fx::kDrawTrophy}},
      {0x80000000, 0, 5, 65.0, {fx::kCategoryFlag, fx::kRandi, fx::kDrawTrophy}},
      {0x100, 1, 0, 60.0, {fx::kCategoryFlag, fx::kRandi, fx::kDrawTrophy}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    f.clear_calls();
    fx::answer(f, fx::kCategoryFlag, c.flag);
    fx::answer(f, fx::kRandi, c.coin);
    // A negative answer checks that the result is passed on as a full word; zero-extending its low
    // byte would give 0x80.
    fx::answer(f, fx::kDrawTrophy, 0xFFFFFF80);
    const u32 sp = f.cpu().regs.gpr[1];
    EXPECT_EQ(call(fx::kStageTrophy, {}), 0xFFFFFF80u);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    EXPECT_EQ(targets(), c.calls);
    EXPECT_EQ(f.calls_to(fx::kCategoryFlag).at(0).arg(3), 5u);
    if (c.calls.size() == 3) {
      EXPECT_EQ(f.calls_to(fx::kRandi).at(0).arg(3), 2u);
    }
    const auto draw = f.calls_to(fx::kDrawTrophy).at(0);
    // Call A is the draw's first site, call B its second.
    EXPECT_EQ(draw.lr, fx::kStageTrophy + (c.selection == 0 ? 12u : 16u));
    EXPECT_EQ(draw.arg(3), 2u);
    EXPECT_EQ(draw.arg(4), c.selection);
    EXPECT_EQ(draw.arg(5), 1u);
    EXPECT_EQ(draw.farg(1), c.chance);
  }
}

// Prepares a small field of candidates around trophy 5. Trophies 6 and 7 pass the exclusion and
// state tests but have no entry, 9 differs in group by the high bit alone, and 12 is excluded.
// Attributes are left to each test, as they decide who matches.
class TyDisplayMatching : public TyDisplayEntryPoints {
 protected:
  TyDisplayMatching() {
    // Trophy 5 of group 0x85; 8, 10, 11, 12 of 0x85, 9 of 0x05.
    fx::set_table(f, fx::kMainTable, fx::kMainTableWord,
                  {{5, 0x85, 0, 0, 0}, {8, 0x85, 0, 0, 0}, {9, 0x05, 0, 0, 0}, {10, 0x85, 0, 0, 0},
                   {11, 0x85, 0, 0, 0}, {12, 0x85, 0, 0, 0}});
    f.stub(fx::kNotExcluded, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 12 ? 0 : 1; });
    f.stub(fx::kTrophyStateBit, [](rt::Cpu& cpu) {
      const u32 t = cpu.regs.gpr[3];
      // 0x4000 instead of 1, so the caller must treat any non-zero answer as set.
      cpu.regs.gpr[3] = (t >= 5 && t <= 12) ? 0x4000 : 0;
    });
  }
  // Installs a new stub that replaces the earlier one. A trophy not in the list answers 0.0, and
  // both halves of f1 carry the value. The list is captured by value because the stub outlives
  // this call.
  void attributes(std::vector<std::pair<u32, f64>> values) {
    f.stub(fx::kTrophyAttribute, [values](rt::Cpu& cpu) {
      f64 v = 0.0;
      for (const auto& [t, a] : values)
        if (t == cpu.regs.gpr[3]) v = a;
      cpu.regs.fpr[1] = {v, v};
    });
  }
  // The r3 argument of each call to one callee, in call order, which shows the trophies it was
  // asked about.
  std::vector<u32> asked(u32 callee) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(callee)) out.push_back(c.arg(3));
    return out;
  }
  std::vector<u32> written(u32 n) {
    std::vector<u32> out;
    for (u32 k = 0; k < n; ++k) out.push_back(word(kOut + 4 * k));
    return out;
  }
};

TEST_F(TyDisplayMatching, SameGroupSameAttributeInIndexOrder) {
  attributes({{5, 2.9}, {8, 2.1}, {9, 2.5}, {10, -2.0}, {11, 2.0}, {12, 2.0}});
  // want 99: attribute 6 of trophy 5 (2.9 → 2); 8 and 11 match; 9 is of
  // another group (0x05 against 0x85); 10 has -2; 12 is excluded.
  for (u32 k = 0; k < 4; ++k) f.set_u32(kOut + 4 * k, 0xEEEEEEEE);
  // 99 stands for "take the attribute of t itself"; any other want is compared as given.
  EXPECT_EQ(call(fx::kMatching, {5, kOut, 10, 99}), 2u);
  EXPECT_EQ(written(3), (std::vector<u32>{8, 11, 0xEEEEEEEE}));
  // Attribute 6 for t first, then for every candidate that passes the first
  // three tests, before the group test (6 and 7 have only the end entry).
  EXPECT_EQ(asked(fx::kTrophyAttribute), (std::vector<u32>{5, 6, 7, 8, 9, 10, 11}));
  for (const auto& c : f.calls_to(fx::kTrophyAttribute)) EXPECT_EQ(c.arg(4), 6u);
  // The exclusion test for every index but t; the state bit only for those not excluded.
  const auto excluded = asked(fx::kNotExcluded);
  // Out of 293 indices, leaving out t makes 292 exclusion tests. Trophy 12 fails its test, which
  // leaves 291 state tests.
  EXPECT_EQ(excluded.size(), 292u);
  EXPECT_EQ(std::count(excluded.begin(), excluded.end(), 5u), 0);
  EXPECT_EQ(asked(fx::kTrophyStateBit).size(), 291u);
  // The conversion image of the last conversion stays at s + 0x20.
  const u32 s = f.cpu().regs.gpr[1] - 72;
  // The low word of the stored conversion is 2, from trophy 11 with attribute 2.0, the last one
  // asked.
  EXPECT_EQ(word(s + 0x24), 2u);
}

TEST_F(TyDisplayMatching, GivenWantIsNotAskedForTAndTheCountIsTestedAfterEachWrite) {
  attributes({{5, 7.0}, {8, 2.1}, {10, 2.5}, {11, 2.0}});
  // A match is written and counted before the count is compared with max. That is why max 0 and
  // the negative 0x80000000 still store trophy 8 and return 1, and why the buffer needs room for
  // one word whatever max is.
  const struct {
    u32 max, result;
    std::vector<u32> out;
  } cases[] = {{10, 3, {8, 10, 11}}, {2, 2, {8, 10, 0xEEEEEEEE}}, {0, 1, {8, 0xEEEEEEEE, 0xEEEEEEEE}},
               {0x80000000, 1, {8, 0xEEEEEEEE, 0xEEEEEEEE}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max);
    f.clear_calls();
    for (u32 k = 0; k < 4; ++k) f.set_u32(kOut + 4 * k, 0xEEEEEEEE);
    EXPECT_EQ(call(fx::kMatching, {5, kOut, c.max, 2}), c.result);
    EXPECT_EQ(written(3), c.out);
    const auto a = asked(fx::kTrophyAttribute);
    // With want given as 2, the attribute 7.0 of trophy 5 plays no part and is never requested.
    EXPECT_EQ(std::count(a.begin(), a.end(), 5u), 0);
  }
  // The loop stops at the max-th match: nothing is asked after it.
  f.clear_calls();
  // Trophies 10 and 11 would match too, but with max 1 the search ends at 8.
  call(fx::kMatching, {5, kOut, 1, 2});
  EXPECT_EQ(asked(fx::kTrophyAttribute), (std::vector<u32>{6, 7, 8}));
  // t = -1: 0 and no call.
  f.clear_calls();
  EXPECT_EQ(call(fx::kMatching, {0xFFFFFFFF, kOut, 10, 99}), 0u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(TyDisplayMatching, AttributeConversionSaturatesAndNaNMatchesTheLeastInteger) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // NaN and -3e9 both convert to 0x80000000, and 3e9 to 0x7FFFFFFF. Trophy 9 is a NaN as well but
  // stays out because of its group.
  attributes({{8, nan}, {10, -3e9}, {11, 3e9}, {9, nan}});
  EXPECT_EQ(call(fx::kMatching, {5, kOut, 10, 0x80000000}), 2u);
  EXPECT_EQ(written(2), (std::vector<u32>{8, 10}));
  EXPECT_EQ(call(fx::kMatching, {5, kOut, 10, 0x7FFFFFFF}), 1u);
  EXPECT_EQ(written(1), (std::vector<u32>{11}));
  // want 99 with t's attribute a NaN: the least integer.
  attributes({{5, nan}, {10, -2147483648.0}, {11, -2147483648.9}});
  EXPECT_EQ(call(fx::kMatching, {5, kOut, 10, 99}), 2u);
  EXPECT_EQ(written(2), (std::vector<u32>{10, 11}));
}

TEST_F(TyDisplayEntryPoints, GroupArchivesLoadOwnGroupThen42Then41) {
  fx::set_table(f, fx::kMainTable, fx::kMainTableWord, {{5, 0x1E, 0, 0, 0}, {6, 0xFF, 0, 0, 0}});
  // The answer carries the name's low 12 bits, so the word stored for a group shows which name was
  // loaded: group 0x1E ends up with 0x81000078.
  f.stub(fx::kLoadSymbols, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x81000000 + (cpu.regs.gpr[3] & 0xFFF); });
  const u32 sp = f.cpu().regs.gpr[1];
  // The result tells whether the trophy's own group was already loaded on entry. It is 0 here
  // although this very call loads it.
  EXPECT_EQ(call(fx::kLoadGroups, {5}), 0u);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  EXPECT_EQ(targets(), (std::vector<u32>{fx::kLoadTrophyData, fx::kIsSettingUS, fx::kLoadSymbols, fx::kLoadSymbols,
                                         fx::kLoadSymbols}));
  const auto loads = f.calls_to(fx::kLoadSymbols);
  const u32 groups[] = {0x1E, 42, 41};
  // Offsets of the three table copies within the 560-byte frame, in the order of groups. They do
  // not overlap, as a copy takes 0xAC bytes: the one at 0x10 ends at 0xBC, before 0xC0.
  const u32 copies[] = {0x16C, 0xC0, 0x10};
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(loads[k].arg(3), fx::name_of(2, groups[k])) << k;
    EXPECT_EQ(loads[k].arg(4), 0u) << k;
    EXPECT_FALSE(loads[k].float_args()) << k;
    EXPECT_EQ(word(fx::kGroupArchives + 4 * groups[k]), 0x81000000 + 4 * groups[k] + 0x000) << k;
    // Each load from its own copy of the archive-name table.
    EXPECT_EQ(word(sp - 560 + copies[k] + 4 * groups[k]), fx::name_of(2, groups[k])) << k;
  }
  // Own group loaded, a shared part missing: 1, and the part still loads.
  f.clear_calls();
  // Only group 41 is cleared; 0x1E and 42 are still loaded from the run above, which is what makes
  // a single load the right count.
  f.set_u32(fx::kGroupArchives + 4 * 41, 0);
  EXPECT_EQ(call(fx::kLoadGroups, {5}), 1u);
  ASSERT_EQ(f.calls_to(fx::kLoadSymbols).size(), 1u);
  EXPECT_EQ(f.calls_to(fx::kLoadSymbols)[0].arg(3), fx::name_of(2, 41));
  // t = -1: the trophy data load only.
  f.clear_calls();
  EXPECT_EQ(call(fx::kLoadGroups, {0xFFFFFFFF}), 0xFFFFFFFFu);
  EXPECT_EQ(targets(), (std::vector<u32>{fx::kLoadTrophyData}));
  // A trophy without an entry: the end entry's group (0x2A, a shared part
  // already loaded) counts as loaded.
  f.clear_calls();
  // Group 0x2A is 42 in decimal, a word the earlier run filled.
  EXPECT_EQ(call(fx::kLoadGroups, {77}), 1u);
  EXPECT_TRUE(f.calls_to(fx::kLoadSymbols).empty());
}

// Sets up trophy 5 in group 4 with archives for that group and the two shared parts. The archives
// are 0x10000 apart, so the load stub can mask a description with 0xFFFF0000 and find its archive
// again, and each archive gives a joint of its own.
class TyDisplayPedestal : public TyDisplayEntryPoints {
 protected:
  static constexpr u32 kRoot = 0x80640000, kOwn = 0x80641000, kPart42 = 0x80642000, kPart41 = 0x80643000;
  TyDisplayPedestal() {
    fx::set_table(f, fx::kMainTable, fx::kMainTableWord, {{5, 4, 0x9C, 3.5f, -4.25f}});
    // Group 4 at four bytes a word is +16.
    f.set_u32(fx::kGroupArchives + 16, 0x81100000);
    f.set_u32(fx::kGroupArchives + 4 * 42, 0x81200000);
    f.set_u32(fx::kGroupArchives + 4 * 41, 0x81300000);
    fx::answer(f, fx::kJObjAlloc, kRoot);
    // The description is the archive plus the name's low bits; the joint by archive.
    f.stub(fx::kPublicAddress, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] + (cpu.regs.gpr[4] & 0xFFFF); });
    f.stub(fx::kLoadJoint, [](rt::Cpu& cpu) {
      const u32 archive = cpu.regs.gpr[3] & 0xFFFF0000;
      cpu.regs.gpr[3] = archive == 0x81100000 ? kOwn : archive == 0x81200000 ? kPart42 : kPart41;
    });
  }
};

TEST_F(TyDisplayPedestal, BuildsTheGroupModelPosedAndPlacedThenTheTwoParts) {
  f.set_u32(kOwn + 0x14, 0);
  const u32 sp = f.cpu().regs.gpr[1];
  f.cpu().regs.fpr[31] = {-9.0, -9.5};
  EXPECT_EQ(call(fx::kPedestal, {5}), kRoot);
  EXPECT_EQ(f.cpu().regs.fpr[31].ps0, -9.0);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  // The calls are turned into lines of text and compared as one list, so a wrong order, a wrong
  // argument and an extra call all fail in the same place. A callee without a case of its own
  // appears as its bare address.
  std::vector<std::string> texts;
  for (const auto& c : f.calls()) {
    switch (c.target) {
      case fx::kIsSettingUS: texts.push_back("us"); break;
      case fx::kJObjAlloc: texts.push_back("alloc"); break;
      case fx::kPublicAddress: texts.push_back(fmt::format("public {:X} {:X}", c.arg(3), c.arg(4))); break;
      case fx::kLoadJoint: texts.push_back(fmt::format("load {:X}", c.arg(3))); break;
      case fx::kAddChild: texts.push_back(fmt::format("child {:X} {:X}", c.arg(3), c.arg(4))); break;
      case fx::kPoseJoint:
        texts.push_back(fmt::format("pose {:X} {:X} {:X} {:X} {:X} {:X}", c.arg(3), c.arg(4), c.arg(5), c.arg(6),
                                    c.arg(7), c.arg(8)));
        break;
      case fx::kRemoveAnimAll: texts.push_back(fmt::format("unanimate {:X}", c.arg(3))); break;
      case fx::kSetMtxDirtySub: texts.push_back(fmt::format("dirty {:X}", c.arg(3))); break;
      default: texts.push_back(fmt::format("{:08X}", c.target));
    }
  }
  const u32 own_name = fx::name_of(0, 4), p42 = fx::name_of(0, 42), p41 = fx::name_of(0, 41);
  const std::vector<std::string> expected = {
      "us",
      "alloc",
      fmt::format("public 81100000 {:X}", own_name),
      fmt::format("load {:X}", 0x81100000 + (own_name & 0xFFFF)),
      fmt::format("child {:X} {:X}", kRoot, kOwn),
      fmt::format("pose {:X} 0 {:X} 0 81100000 9C", kOwn, fx::name_of(1, 4)),
      fmt::format("unanimate {:X}", kOwn),
      fmt::format("dirty {:X}", kOwn),
      fmt::format("dirty {:X}", kOwn),
      fmt::format("public 81200000 {:X}", p42),
      fmt::format("load {:X}", 0x81200000 + (p42 & 0xFFFF)),
      fmt::format("child {:X} {:X}", kRoot, kPart42),
      fmt::format("public 81300000 {:X}", p41),
      fmt::format("load {:X}", 0x81300000 + (p41 & 0xFFFF)),
      fmt::format("child {:X} {:X}", kRoot, kPart41),
  };
  // Frame byte 0x9C must arrive as 9C; a signed read of the byte would print FFFFFF9C. The own
  // joint is attached to the root before it is posed, and the animation is removed before the
  // joint is marked.
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(fx::f32_of(f, kOwn + 0x38), 3.5f);
  EXPECT_EQ(fx::f32_of(f, kOwn + 0x40), -4.25f);
  // The table copies: joints of the own group at s + 0x218, animations at
  // s + 0x16C, joints again at s + 0xC0 and s + 0x10.
  const u32 s = sp - 752;
  // Each table is indexed by group inside its own copy: +16 for group 4, and 4 * 42 and 4 * 41 for
  // the parts.
  EXPECT_EQ(word(s + 0x218 + 16), fx::name_of(0, 4));
  EXPECT_EQ(word(s + 0x16C + 16), fx::name_of(1, 4));
  EXPECT_EQ(word(s + 0xC0 + 4 * 42), fx::name_of(0, 42));
  EXPECT_EQ(word(s + 0x10 + 4 * 41), fx::name_of(0, 41));
}

TEST_F(TyDisplayPedestal, DirtyMarkingFollowsTheJointFlags) {
  const struct {
    u32 flags;
    // Marking happens when 0x02000000 is clear and either 0x00800000 is set or 0x40 is clear. So
    // 0x40 alone gives no marks and 0x00800040 gives two. 0xFDFFFFBF has every bit but those two
    // and is marked, which shows that the other bits do not prevent it.
    size_t marks;
  } cases[] = {{0, 2}, {0x02000000, 0}, {0x02800040, 0}, {0x40, 0}, {0x00800040, 2}, {0x00800000, 2}, {0xFDFFFFBF, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    f.clear_calls();
    f.set_u32(kOwn + 0x14, c.flags);
    call(fx::kPedestal, {5});
    EXPECT_EQ(f.calls_to(fx::kSetMtxDirtySub).size(), c.marks);
    // The offset is stored whether or not the joint is marked.
    EXPECT_EQ(fx::f32_of(f, kOwn + 0x38), 3.5f);
  }
}

TEST_F(TyDisplayPedestal, GroupJointOfZeroStopsAtTheXStore) {
  // A type of its own, so EXPECT_THROW accepts only the exception from the assertion stub. The
  // stub has to leave by throwing, because returning would let the run go on with a joint of zero.
  struct Stopped {};
  f.stub(fx::kLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.stub(fx::kAssert, [](rt::Cpu&) { throw Stopped{}; });
  EXPECT_THROW(call(fx::kPedestal, {5}), Stopped);
  const auto a = f.calls_to(fx::kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ((std::vector<u32>{a[0].arg(3), a[0].arg(4), a[0].arg(5)}), (std::vector<u32>{0x804D5AAC, 932, 0x804D5AB4}));
  // The assertion is the last call and the animation removal comes just before it, so posing and
  // removal have already been called with the zero joint.
  EXPECT_EQ(targets().at(targets().size() - 2), fx::kRemoveAnimAll);
}

TEST_F(TyDisplayPedestal, NoArchiveOfTheGroupBuildsNothing) {
  f.set_u32(fx::kGroupArchives + 16, 0);
  EXPECT_EQ(call(fx::kPedestal, {5}), 0u);
  // The entry lookup is the only thing that happened: the archive is tested before the root joint
  // is allocated, so there is nothing to release on this path.
  EXPECT_EQ(targets(), (std::vector<u32>{fx::kIsSettingUS}));
  // A trophy without an entry takes the end entry's group 0x2A, loaded here.
  f.clear_calls();
  EXPECT_EQ(call(fx::kPedestal, {77}), kRoot);
}

TEST_F(TyDisplayEntryPoints, NudgeStoresOnlyComponentsZeroAndTwo) {
  fx::set_table(f, fx::kMainTable, fx::kMainTableWord, {{5, 4, 9, 3.0f, 4.0f}});
  // 1.1 stored with the store-single's bit selection (no rounding).
  const f32 stored = std::bit_cast<f32>(0x3F8CCCCCu);
  const struct {
    u32 component;
    f32 x, z;
  } cases[] = {{0, stored, 4.0f}, {2, 3.0f, stored}, {1, 3.0f, 4.0f}, {3, 3.0f, 4.0f}, {0xFFFFFFFF, 3.0f, 4.0f},
               {0x80000000, 3.0f, 4.0f}};
  f.set_u32(td::_tyDisplay_804D6F24, kWindow);
  for (const auto& c : cases) {
    SCOPED_TRACE(i32(c.component));
    f.clear_calls();
    // Both offsets are restored for each component, as the case before may have replaced one of
    // them.
    f.set_f32(fx::kMainTable + 8, 3.0f);
    f.set_f32(fx::kMainTable + 12, 4.0f);
    f.cpu().regs.fpr[1] = {1.1, 1.1};
    f.cpu().regs.fpr[31] = {-7.0, -7.5};
    f.cpu().regs.gpr[30] = 0x30;
    f.cpu().regs.gpr[31] = 0x31;
    const u32 sp = f.cpu().regs.gpr[1];
    call(fx::kNudge, {5, c.component});
    EXPECT_EQ(word(fx::kMainTable + 8), std::bit_cast<u32>(c.x));
    EXPECT_EQ(word(fx::kMainTable + 12), std::bit_cast<u32>(c.z));
    EXPECT_EQ(f.cpu().regs.fpr[31].ps0, -7.0);
    EXPECT_EQ(f.cpu().regs.gpr[30], 0x30u);
    EXPECT_EQ(f.cpu().regs.gpr[31], 0x31u);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    const u32 s = sp - 64;
    // The same five calls are expected for every component, so the window is reprinted even when
    // nothing was stored.
    EXPECT_EQ(targets(), (std::vector<u32>{fx::kIsSettingUS, fx::kDevTextErase, fx::kDevTextSetCursorXY, fx::kSprintf,
                                           fx::kDevTextPrint}));
    EXPECT_EQ(f.calls_to(fx::kDevTextErase)[0].arg(3), kWindow);
    const auto cursor = f.calls_to(fx::kDevTextSetCursorXY)[0];
    EXPECT_EQ(cursor.arg(3), kWindow);
    EXPECT_EQ(cursor.arg(4), 0u);
    EXPECT_EQ(cursor.arg(5), 0u);
    const auto print = f.calls_to(fx::kSprintf)[0];
    // The text is formatted into a buffer in the function's own frame, and the same address is
    // later handed to the print call.
    EXPECT_EQ(print.arg(3), s + 0x14);
    EXPECT_EQ(print.arg(4), 0x803FF19Cu);
    // The printed numbers are the stored singles widened to double, so 1.1 appears with its low
    // bits already cut off.
    EXPECT_EQ(print.farg(1), f64(c.x));
    EXPECT_EQ(print.farg(2), f64(c.z));
    EXPECT_TRUE(print.float_args());
    EXPECT_EQ(f.calls_to(fx::kDevTextPrint)[0].arg(3), kWindow);
    EXPECT_EQ(f.calls_to(fx::kDevTextPrint)[0].arg(4), s + 0x14);
    // f31 saved as a double at s + 0x38, LR in the caller's frame.
    EXPECT_EQ(std::bit_cast<f64>((u64(word(s + 0x38)) << 32) | word(s + 0x3C)), -7.0);
    EXPECT_EQ(word(sp + 4), testing::kReturnAddress);
  }
}

TEST_F(TyDisplayEntryPoints, DebugWindowIsCreatedStyledAndPrintedWithZeroOffsets) {
  fx::answer(f, fx::kDevTextCreate, kWindow);
  fx::answer(f, fx::kDevTextGetGObj, 0x80660000);
  // The two colours differ, so a swap between text and background is caught in the stubs and in
  // the frame words.
  f.set_u32(0x804DE024, 0x11223380);
  f.set_u32(0x804DE028, 0x55667788);
  // The stubs note where each colour block lies and what the stack pointer is during the call,
  // because neither can be seen once the function has returned.
  u32 bg_block = 0, text_block = 0, bg_sp = 0, text_sp = 0;
  f.stub(fx::kDevTextSetBGColor, [&](rt::Cpu& cpu) {
    bg_block = cpu.regs.gpr[4];
    bg_sp = cpu.regs.gpr[1];
    EXPECT_EQ(rt::read32(cpu, bg_block), 0x55667788u);
    // A recognisable result in r3, looked for again at +0x0C in the frame. The text colour's
    // result is expected at +0x38.
    cpu.regs.gpr[3] = 0xB6B6B6B6;
  });
  f.stub(fx::kDevTextSetTextColor, [&](rt::Cpu& cpu) {
    text_block = cpu.regs.gpr[4];
    text_sp = cpu.regs.gpr[1];
    EXPECT_EQ(rt::read32(cpu, text_block), 0x11223380u);
    cpu.regs.gpr[3] = 0x7C7C7C7C;
  });
  const u32 sp = f.cpu().regs.gpr[1];
  const u32 s = sp - 64;
  call(fx::kCreateText, {});
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  EXPECT_EQ(word(td::_tyDisplay_804D6F24), kWindow);
  // The order matters for a new window: it is shown and styled first, then erased and its cursor
  // set to the origin, and the text is printed last.
  EXPECT_EQ(targets(),
            (std::vector<u32>{fx::kDevTextCreate, fx::kDevTextGetGObj, fx::kDevTextShow, fx::kDevTextHideCursor,
                              fx::kDevText80302AC0, fx::kDevTextSetBGColor, fx::kDevTextSetScale, fx::kDevTextErase,
                              fx::kDevTextSetCursorXY, fx::kDevTextStoreColorIndex, fx::kDevTextSetTextColor,
                              fx::kSprintf, fx::kDevTextPrint}));
  const auto create = f.calls_to(fx::kDevTextCreate)[0];
  EXPECT_EQ((std::vector<u32>{create.arg(3), create.arg(4), create.arg(5), create.arg(6), create.arg(7), create.arg(8)}),
            (std::vector<u32>{1, 40, 40, 9, 3, 0x804A2D98}));
  const auto show = f.calls_to(fx::kDevTextShow)[0];
  EXPECT_EQ(show.arg(3), 0x80660000u);
  EXPECT_EQ(show.arg(4), kWindow);
  for (const u32 callee : {fx::kDevTextHideCursor, fx::kDevText80302AC0, fx::kDevTextSetBGColor, fx::kDevTextSetScale,
                           fx::kDevTextErase, fx::kDevTextSetCursorXY, fx::kDevTextStoreColorIndex,
                           fx::kDevTextSetTextColor, fx::kDevTextPrint})
    EXPECT_EQ(f.calls_to(callee)[0].arg(3), kWindow) << std::hex << callee;
  const auto scale = f.calls_to(fx::kDevTextSetScale)[0];
  EXPECT_EQ(scale.farg(1), 12.0);
  EXPECT_EQ(scale.farg(2), 18.0);
  EXPECT_EQ(f.calls_to(fx::kDevTextSetCursorXY)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(fx::kDevTextSetCursorXY)[0].arg(5), 0u);
  EXPECT_EQ(f.calls_to(fx::kDevTextStoreColorIndex)[0].arg(4), 0u);
  // Each colour in a 4-byte block claimed below the frame.
  EXPECT_LT(bg_block, s);
  EXPECT_LT(text_block, s);
  // The stack pointer is below the frame during both colour calls, while the check after the run
  // shows it back at its starting value.
  EXPECT_LT(bg_sp, s);
  EXPECT_LT(text_sp, s);
  const auto print = f.calls_to(fx::kSprintf)[0];
  EXPECT_EQ(print.arg(3), s + 0x10);
  EXPECT_EQ(print.arg(4), 0x803FF19Cu);
  EXPECT_EQ(print.farg(1), 0.0);
  EXPECT_EQ(print.farg(2), 0.0);
  EXPECT_TRUE(print.float_args());
  EXPECT_EQ(f.calls_to(fx::kDevTextPrint)[0].arg(4), s + 0x10);
  // The frame's words.
  EXPECT_EQ(word(s), sp);
  EXPECT_EQ(word(s + 0x08), 0x55667788u);
  EXPECT_EQ(word(s + 0x0C), 0xB6B6B6B6u);
  EXPECT_EQ(word(s + 0x2C), 0x55667788u);
  EXPECT_EQ(word(s + 0x30), 0x11223380u);
  EXPECT_EQ(word(s + 0x34), 0x11223380u);
  EXPECT_EQ(word(s + 0x38), 0x7C7C7C7Cu);
  // A window that cannot be made: the creation only.
  f.clear_calls();
  fx::answer(f, fx::kDevTextCreate, 0);
  call(fx::kCreateText, {});
  EXPECT_EQ(targets(), (std::vector<u32>{fx::kDevTextCreate}));
  // The zero is stored too, so the window word does not keep the handle of the first run.
  EXPECT_EQ(word(td::_tyDisplay_804D6F24), 0u);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
}

// Plants a scene with an archive and gives every lookup a successful answer, so a test needs to
// change only the step it wants to fail. The byte 0x86 at 0x804D7849 has its high bit set to
// reveal a signed read when it is passed on.
class TyDisplayModelSetUp : public TyDisplayEntryPoints {
 protected:
  TyDisplayModelSetUp() {
    f.set_u32(td::_tyDisplay_804D6F1C, fx::kScene);
    f.set_u32(fx::kScene + td::scene::archive, 0x81000000);
    f.set_u8(0x804D7849, 0x86);
    fx::answer(f, fx::kPublicAddress, 0x81000400);
    fx::answer(f, fx::kGObjCreate, 0x80670000);
    fx::answer(f, fx::kLoadJoint, 0x80671000);
  }
};

TEST_F(TyDisplayModelSetUp, BuildsTheModelGObjAndFindsTheScaledJoint) {
  f.set_u32(fx::kScene + 0x0, 0x80672000);
  f.set_u32(fx::kScene + 0x4, 0x80673000);
  f.set_u32(fx::kScene + 0xC, 0xC0C0C0C0);
  const u32 sp = f.cpu().regs.gpr[1];
  call(fx::kModelSetUp, {});
  // The scaled joint is the joint finder's to write (here a stub that writes nothing).
  EXPECT_EQ(word(fx::kScene + 0xC), 0xC0C0C0C0u);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  EXPECT_EQ(targets(), (std::vector<u32>{fx::kGObjFree, fx::kGObjFree, fx::kPublicAddress, fx::kGObjCreate,
                                         fx::kLoadJoint, fx::kAttachObject, fx::kSetupGXLink, fx::kJointsByIndex}));
  const auto frees = f.calls_to(fx::kGObjFree);
  EXPECT_EQ(frees[0].arg(3), 0x80672000u);
  EXPECT_EQ(frees[1].arg(3), 0x80673000u);
  // The two frees come from separate call sites, +12 and +16, one for each scene word.
  EXPECT_EQ(frees[0].lr, fx::kModelSetUp + 12);
  EXPECT_EQ(frees[1].lr, fx::kModelSetUp + 16);
  // The word at +0 is left clear, while +4 takes the GObj created here, so a later set-up would
  // find that one to free.
  EXPECT_EQ(word(fx::kScene + 0x0), 0u);
  EXPECT_EQ(word(fx::kScene + 0x4), 0x80670000u);
  const auto pub = f.calls_to(fx::kPublicAddress)[0];
  EXPECT_EQ(pub.arg(3), 0x81000000u);
  EXPECT_EQ(pub.arg(4), 0x803FF008u);
  const auto create = f.calls_to(fx::kGObjCreate)[0];
  EXPECT_EQ((std::vector<u32>{create.arg(3), create.arg(4), create.arg(5)}), (std::vector<u32>{9, 9, 0}));
  EXPECT_EQ(f.calls_to(fx::kLoadJoint)[0].arg(3), 0x81000400u);
  const auto attach = f.calls_to(fx::kAttachObject)[0];
  EXPECT_EQ((std::vector<u32>{attach.arg(3), attach.arg(4), attach.arg(5)}),
            (std::vector<u32>{0x80670000, 0x86, 0x80671000}));
  const auto link = f.calls_to(fx::kSetupGXLink)[0];
  EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
            (std::vector<u32>{0x80670000, 0x80391070, 60, 0}));
  const auto joints = f.calls_to(fx::kJointsByIndex)[0];
  EXPECT_EQ((std::vector<u32>{joints.arg(3), joints.arg(4), joints.arg(5), joints.arg(6)}),
            (std::vector<u32>{0x80671000, fx::kScene + 0xC, 0x804D5ABC, 1}));
  // With nothing to free: one GObj, no free.
  f.clear_calls();
  // The word at +0 is already clear from the first run; +4 holds the new GObj and has to be
  // cleared by hand.
  f.set_u32(fx::kScene + 0x4, 0);
  call(fx::kModelSetUp, {});
  EXPECT_TRUE(f.calls_to(fx::kGObjFree).empty());
  EXPECT_EQ(f.calls_to(fx::kGObjCreate).size(), 1u);
}

TEST_F(TyDisplayModelSetUp, MissingArchiveAndMissingSymbolAreReported) {
  // No archive: the report and the assertion of line 1021, then on.
  f.set_u32(fx::kScene + td::scene::archive, 0);
  // The assertion stub returns, so the run goes on after the report and the later calls can be
  // observed.
  call(fx::kModelSetUp, {});
  const auto reports = f.calls_to(fx::kOSReport);
  ASSERT_GE(reports.size(), 1u);
  EXPECT_EQ(reports[0].arg(3), 0x803FF0B8u);
  EXPECT_FALSE(reports[0].float_args());
  const auto asserts = f.calls_to(fx::kAssert);
  ASSERT_GE(asserts.size(), 1u);
  EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
            (std::vector<u32>{0x803FF068, 1021, 0x804D5AA8}));
  EXPECT_EQ(targets().at(2), fx::kPublicAddress);
  EXPECT_EQ(reports[0].lr, fx::kModelSetUp + 4);
  EXPECT_EQ(asserts[0].lr, fx::kModelSetUp + 8);
  // No symbol: the report naming it, line 1086, no GObj.
  f.clear_calls();
  f.set_u32(fx::kScene + td::scene::archive, 0x81000000);
  // The run above left a new GObj in this word. Clearing it keeps a free out of the expected calls
  // and lets the final check show that nothing was stored.
  f.set_u32(fx::kScene + 0x4, 0);
  fx::answer(f, fx::kPublicAddress, 0);
  call(fx::kModelSetUp, {});
  // The symbol is looked up before the GObj is created, so a missing one ends the set-up with
  // nothing allocated.
  EXPECT_EQ(targets(), (std::vector<u32>{fx::kPublicAddress, fx::kOSReport, fx::kAssert}));
  const auto report = f.calls_to(fx::kOSReport)[0];
  EXPECT_EQ(report.arg(3), 0x803FF0DCu);
  EXPECT_EQ(report.arg(4), 0x803FF008u);
  EXPECT_FALSE(report.float_args());
  const auto a = f.calls_to(fx::kAssert)[0];
  EXPECT_EQ((std::vector<u32>{a.arg(3), a.arg(4), a.arg(5)}), (std::vector<u32>{0x803FF068, 1086, 0x804D5AA8}));
  EXPECT_EQ(report.lr, fx::kModelSetUp + 24);
  EXPECT_EQ(a.lr, fx::kModelSetUp + 28);
  EXPECT_EQ(word(fx::kScene + 0x4), 0u);
}

TEST_F(TyDisplayEntryPoints, TearDownClearsInItsOrderAndOnlyWhatIsSet) {
  const u32 lights = 0x80660000;
  f.set_u32(td::_tyDisplay_804D6F1C, fx::kScene);
  f.set_u32(td::_tyDisplay_804D6F18, fx::kState);
  f.set_u32(toy::sbss::Toy_sbss_804D6ED4, lights);
  // The list serves twice: as the words to plant and as the order in which they must be cleared.
  // The state word and the three lights words are reached through the pointers set above, which
  // are not themselves cleared.
  const u32 all[] = {fx::kScene + 0x4C, 0x804D6EC8, 0x804A2AA8, 0x804A2AB0, 0x804A2AAC, fx::kScene, fx::kScene + 4,
                     lights, lights + 4, lights + 8, fx::kState, 0x804A2DE4, 0x804D6F2C, 0x804D6F24};
  for (const u32 w : all) f.set_u32(w, 0x80700000 + (w & 0xFFF));
  call(fx::kTearDown, {});
  std::vector<u32> cleared;
  for (const auto& e : last_log)
    if (e.addr >= 0x80000000 && e.addr < 0x81000000) cleared.push_back(e.addr);
  EXPECT_EQ(cleared, std::vector<u32>(std::begin(all), std::end(all)));
  for (const u32 w : all) EXPECT_EQ(word(w), 0u) << std::hex << w;
  EXPECT_EQ(targets(), (std::vector<u32>{fx::kRemoveAllProcs, fx::kArchiveFree, fx::kGObjFree, fx::kDevTextRemove}));
  // The callees receive the words' old contents, so the values have to be read before the
  // clearing. The window's remove call is different and gets the address of its word, 0x804D6F24,
  // not the handle.
  EXPECT_EQ(f.calls_to(fx::kRemoveAllProcs)[0].arg(3), 0x80700000u + (fx::kState & 0xFFF));
  EXPECT_EQ(f.calls_to(fx::kArchiveFree)[0].arg(3), 0x80700DE4u);
  EXPECT_EQ(f.calls_to(fx::kGObjFree)[0].arg(3), 0x80700F2Cu);
  EXPECT_EQ(f.calls_to(fx::kDevTextRemove)[0].arg(3), 0x804D6F24u);

  // With 0x804A2AA8 clear its +8 and +4 stay; zero words are not written; the
  // shown model without an archive is freed alone.
  f.clear_calls();
  // The other words are still zero from the first run, so these three are the only ones set.
  f.set_u32(0x804A2AB0, 0x11);
  f.set_u32(0x804A2AAC, 0x22);
  f.set_u32(0x804D6F2C, 0x80680000);
  call(fx::kTearDown, {});
  EXPECT_EQ(word(0x804A2AB0), 0x11u);
  EXPECT_EQ(word(0x804A2AAC), 0x22u);
  EXPECT_EQ(targets(), (std::vector<u32>{fx::kGObjFree}));
  std::vector<u32> stores;
  for (const auto& e : last_log)
    if (e.addr >= 0x80000000 && e.addr < 0x81000000) stores.push_back(e.addr);
  // One store for three planted words: only the shown model's own word is cleared, and words that
  // were already zero cause no write.
  EXPECT_EQ(stores, (std::vector<u32>{0x804D6F2C}));
}

}  // namespace
}  // namespace korv::game::ty_display_entry_points_test

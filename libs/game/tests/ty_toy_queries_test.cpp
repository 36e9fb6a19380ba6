// The trophy unit's queries on the port fixture: the state halfwords of the
// chosen store, the category bits and sizes, the language lists and sort
// keys, the completion checks, marking a category, a trophy's parameters,
// the tuner, the random draw, the list's sort order, the pad polls and the
// render callbacks. Callees outside the port under test are stand-ins with
// call sites planted in the port's guest range.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <deque>
#include <vector>

#include "game/shared/fpr_value.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::ty_toy_queries_test {
namespace ty_toy_queries {
namespace {

using testing::PortFixture;
using testing::StubCall;

// The ports.
constexpr u32 kAllButTwo = 0x80304470, kAllOwned = 0x80304510;
constexpr u32 kTriple0 = 0x803045A0, kTriple1 = 0x80304690, kTriple2 = 0x80304780;
constexpr u32 kCopies = 0x803048C0, kNewMark = 0x80304924, kFlipNew = 0x80304988, kCategoryMark = 0x803049F4;
constexpr u32 kClearMark = 0x80304A58, kCategoryBit = 0x80304B0C, kCategorySize = 0x80304B94;
constexpr u32 kExists = 0x80304CC8, kDraw = 0x80305058, kMarkCategory = 0x80305918;
constexpr u32 kButtonsNew = 0x80305B88, kButtonsHeld = 0x80305C44, kStickX = 0x80305D00;
constexpr u32 kStickY = 0x80305DB0, kSubStickX = 0x80305EB4, kSubStickY = 0x80305FB8;
constexpr u32 kParam = 0x803060BC, kOrderPosition = 0x803062BC, kTuner = 0x803062EC;
constexpr u32 kTextNumber = 0x803063D4, kSortKey = 0x803064B8, kBuildSort = 0x8030663C, kFillOrder = 0x803067BC;
constexpr u32 kCameraDraw = 0x803068E0, kFog = 0x80306930, kCameraErase = 0x80306954, kFogIfOn = 0x80306A0C;
// Their callees.
constexpr u32 kSettingJP = 0x8000ADB4, kSettingUS = 0x8000ADD4, kSavedJP = 0x8000AE58, kSavedUS = 0x8000AE90;
constexpr u32 kSavedFlags = 0x8015CC78, kSavedCategoryFlags = 0x8015CC84, kSavedCount = 0x8015CC90;
constexpr u32 kActivePort = 0x801677E8, kOnePlayer = 0x8016B498, kGameMode = 0x801A4310;
constexpr u32 kSetCursor = 0x80302A3C, kErase = 0x80302BB0, kPrint = 0x80302BE4, kSprintf = 0x80323CF4;
constexpr u32 kEraseScreen = 0x803676F8, kCObjSet = 0x80368458, kCObjEnd = 0x80368608;
constexpr u32 kEraseColor = 0x80374A88, kFogSet = 0x8037D970, kRandf = 0x80380528, kRandi = 0x80380580;
constexpr u32 kRenderPass = 0x80390ED0;

// Stores, tables and data.
constexpr u32 kWorking = 0x804A284C;
constexpr u32 kWorkingCategories = kWorking + 6, kWorkingExtra = kWorking + 8, kWorkingStates = kWorking + 0xA;
constexpr u32 kSavedStates = 0x80600000, kSavedCategories = 0x80600300, kSavedCountWord = 0x80600310;
constexpr u32 kRegionList = 0x80600400, kAltList = 0x80600480, kDesc = 0x80601000;
constexpr u32 kTableA = 0x80603000, kTableB = 0x80604000;
constexpr u32 kSortTable = 0x80606000, kOrder = 0x80607000;
constexpr u32 kSizeCases = 0x803FE25C, kParamCases = 0x803FE280;
constexpr u32 kPads = 0x804C20BC;
constexpr u32 kTrophies = 293;

struct World {
  PortFixture f;
  bool one_player = false;
  u32 game_mode = 0;
  bool setting_jp = false, setting_us = false, saved_jp = false, saved_us = false;
  std::array<u32, kTrophies> category{};
  std::deque<u32> randi;
  f64 randf = 0.0;

  World() {
    f.register_unit("vantor/ty/toy");
    f.stub(kOnePlayer, [this](rt::Cpu& c) { c.regs.gpr[3] = one_player ? 1 : 0; });
    f.stub(kGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = game_mode; });
    f.stub(kSavedFlags, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; });
    f.stub(kSavedCategoryFlags, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; });
    f.stub(kSavedCount, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedCountWord; });
    f.stub(kSettingJP, [this](rt::Cpu& c) { c.regs.gpr[3] = setting_jp; });
    f.stub(kSettingUS, [this](rt::Cpu& c) { c.regs.gpr[3] = setting_us; });
    f.stub(kSavedJP, [this](rt::Cpu& c) { c.regs.gpr[3] = saved_jp; });
    f.stub(kSavedUS, [this](rt::Cpu& c) { c.regs.gpr[3] = saved_us; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randi.empty() ? 0 : randi.front();
      if (!randi.empty()) randi.pop_front();
    });
    f.stub(kRandf, [this](rt::Cpu& c) { set_fpr(c.regs, 1, randf); });
    f.set_u32(0x804D6EB4, kRegionList);
    f.set_u32(0x804D6EB8, kAltList);
    f.set_u32(0x804D6EBC, kDesc);
    f.set_u32(0x804D6EC0, kTableA);
    f.set_u32(0x804D6EC4, kTableB);
    f.set_u32(0x804D6E64, kSortTable);
    f.set_u32(0x804D6EDC, kOrder);
    list(kRegionList, {});
    list(kAltList, {});
    f.set_f64(0x804DDCD0, 4503601774854144.0);
  }
  void list(u32 at, const std::vector<u16>& ids) {
    for (const u16 id : ids) f.set_u16(at, id), at += 2;
    f.set_u16(at, 0xFFFF);
  }
  void category_query() {
    f.stub(kParam, [this](rt::Cpu& c) { set_fpr(c.regs, 1, f64(category[c.regs.gpr[3]])); });
  }
  u16 saved(u32 id) { return rt::read16(f.cpu(), kSavedStates + 2 * id); }
  u16 working(u32 id) { return rt::read16(f.cpu(), kWorkingStates + 2 * id); }
  u32 call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  f64 f1() { return f.cpu().regs.fpr[1].ps0; }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

// The store choice as the guest makes it: n copies of its three calls.
std::vector<std::pair<u32, u32>> choices(u32 n, u32 accessor = kSavedFlags) {
  return {{kOnePlayer, n}, {kGameMode, n}, {accessor, n}};
}

// Copies, new mark and category mark of either store, over halfwords with
// the high bits set; the working copy in a one-player mode or game mode 12
// (low byte) leaves the saved store unasked.
TEST(TyToyQueries, StateHalfwordsOfTheChosenStore) {
  struct Case {
    bool one_player;
    u32 mode;
    bool working;
  };
  for (const Case& c : {Case{false, 0x10C00, false}, Case{true, 0, true}, Case{false, 0xFFFFFF0C, true}}) {
    World w;
    for (const u32 fn : {kCopies, kNewMark, kCategoryMark}) plant_call_counts(w.f, fn, choices(1));
    w.one_player = c.one_player;
    w.game_mode = c.mode;
    const u32 states = c.working ? kWorkingStates : kSavedStates;
    w.f.set_u16(states + 2 * 292, 0xC0FF);
    w.f.set_u16(states + 2 * 7, 0x3F81);
    EXPECT_EQ(w.call(kCopies, {292}), 0xFFu);
    EXPECT_EQ(w.call(kNewMark, {292}), 0x8000u);
    EXPECT_EQ(w.call(kCategoryMark, {292}), 0x4000u);
    EXPECT_EQ(w.call(kCopies, {7}), 0x81u);
    EXPECT_EQ(w.call(kNewMark, {7}), 0u);
    EXPECT_EQ(w.call(kCategoryMark, {7}), 0u);
    EXPECT_EQ(w.f.calls_to(kSavedFlags).size(), c.working ? 0u : 6u);
  }
}

// The new mark is inverted whatever its state; the category mark is cleared
// through the first choice's base and only when set, else nothing is stored.
TEST(TyToyQueries, NewMarkFlipsAndCategoryMarkClearsWhenSet) {
  World w;
  plant_call_counts(w.f, kFlipNew, choices(1));
  plant_call_counts(w.f, kClearMark, choices(2));
  w.f.set_u16(kSavedStates + 10, 0x40FF);
  w.call(kFlipNew, {5});
  EXPECT_EQ(w.saved(5), 0xC0FF);
  w.call(kFlipNew, {5});
  EXPECT_EQ(w.saved(5), 0x40FF);
  w.f.clear_calls();
  w.call(kClearMark, {5});
  EXPECT_EQ(w.saved(5), 0x00FF);
  const std::vector<StubCall> asks = w.f.calls_to(kSavedFlags);
  ASSERT_EQ(asks.size(), 2u);
  EXPECT_EQ(asks[0].lr, kClearMark + 4 * 5);
  EXPECT_EQ(asks[1].lr, kClearMark + 4 * 6);
  w.f.set_u16(kSavedStates + 10, 0xBFFF);
  w.f.cpu().regs.gpr[3] = 5;
  const mem::WriteLog log = w.f.call(kClearMark);
  for (const auto& e : log) EXPECT_NE(e.addr, kSavedStates + 10) << "stored into an unmarked trophy";
  EXPECT_EQ(w.saved(5), 0xBFFF);
}

// Bit n of the category flags: only the low six bits of n count and bits
// 32 to 63 give 0; in a one-player run the OR of the run's two halfwords is
// stored at r1 + 12 and tested, even when the bit is clear.
TEST(TyToyQueries, CategoryFlagBits) {
  struct Case {
    u32 n;
    u32 saved;
    u32 working;
  };
  for (const Case& c : {Case{0, 1, 0}, Case{15, 1, 1}, Case{8, 0, 1}, Case{16, 0, 0}, Case{31, 0, 0},
                        Case{32, 0, 0}, Case{63, 0, 0}, Case{64, 1, 0}, Case{0x4F, 1, 1}, Case{3, 0, 0}}) {
    World w;
    plant_call_counts(w.f, kCategoryBit, choices(1, kSavedCategoryFlags));
    w.f.set_u16(kSavedCategories, 0x8001);
    w.f.set_u16(kWorkingCategories, 0x0100);
    w.f.set_u16(kWorkingExtra, 0x8000);
    EXPECT_EQ(w.call(kCategoryBit, {c.n}), c.saved) << c.n;
    w.one_player = true;
    const u32 sp = w.f.cpu().regs.gpr[1];
    w.f.cpu().regs.gpr[3] = c.n;
    const mem::WriteLog log = w.f.call(kCategoryBit);
    EXPECT_EQ(w.f.cpu().regs.gpr[3], c.working) << c.n;
    bool stored = false;
    for (const auto& e : log)
      if (e.addr == sp - 24 + 12) stored = e.data == std::vector<u8>{0x81, 0x00};
    EXPECT_TRUE(stored) << c.n;
  }
}

// The size of a category comes from the case block its jump-table entry
// names, in code order; every case asks the Japanese setting at a call of
// its own, and only the third block's count depends on it. Above 8
// (unsigned) the argument comes back.
TEST(TyToyQueries, CategorySizesByCaseBlock) {
  constexpr std::array<u32, 9> kCounts{4, 10, 17, 23, 12, 72, 27, 126, 2};
  World w;
  plant_call_counts(w.f, kCategorySize, {{kSettingJP, 9}});
  // Entries naming the blocks in a shuffled order: category c runs block order[c].
  constexpr std::array<u32, 9> kOrder{3, 0, 2, 8, 1, 5, 4, 7, 6};
  for (u32 c = 0; c < 9; ++c) w.f.set_u32(kSizeCases + 4 * c, kCategorySize + 0x40 + 0x10 * kOrder[c]);
  for (const bool jp : {false, true}) {
    w.setting_jp = jp;
    for (u32 c = 0; c < 9; ++c) {
      w.f.clear_calls();
      const u32 block = kOrder[c];
      const u32 expected = block == 2 && !jp ? 16 : kCounts[block];
      EXPECT_EQ(w.call(kCategorySize, {c}), expected) << c;
      ASSERT_EQ(w.f.calls_to(kSettingJP).size(), 1u);
      EXPECT_EQ(w.f.calls_to(kSettingJP)[0].lr, kCategorySize + 4 * (block + 1));
    }
  }
  w.f.clear_calls();
  EXPECT_EQ(w.call(kCategorySize, {9}), 9u);
  EXPECT_EQ(w.call(kCategorySize, {0xFFFFFFFF}), 0xFFFFFFFFu);
  EXPECT_TRUE(w.f.calls().empty());
}

// Existence under the setting, the text number of a trophy, and its sort
// keys as sign-extended halfwords chosen by the language agreement.
TEST(TyToyQueries, LanguageListsAndSortKeys) {
  World w;
  plant_calls(w.f, kExists, {kSettingUS});
  plant_calls(w.f, kTextNumber, {kSettingJP, kSavedUS, kSettingUS, kSavedJP});
  plant_calls(w.f, kSortKey, {kSettingJP, kSavedJP, kSavedUS, kSettingJP, kSavedJP, kSavedUS});
  w.list(kRegionList, {0x8002, 40, 12});
  w.list(kAltList, {9, 0x8001, 77, 30});
  // Existence: only the English setting hides the listed ids.
  struct Exists {
    bool us;
    u32 id;
    u32 expected;
  };
  for (const Exists& c : {Exists{true, 12, 0}, Exists{true, 0xFFFF8002, 0}, Exists{true, 0x8002, 1},
                          Exists{true, 13, 1}, Exists{false, 12, 1}}) {
    w.setting_us = c.us;
    EXPECT_EQ(w.call(kExists, {c.id}), c.expected) << c.id;
  }
  // Text numbers with base 2 and alternate base 296.
  struct Text {
    bool jp, us, saved_jp, saved_us;
    u32 id;
    u32 expected;
  };
  for (const Text& c : {Text{true, false, false, true, 77, 299}, Text{true, false, false, true, 31, 34},
                        Text{false, true, true, false, 9, 297}, Text{true, false, true, false, 77, 80},
                        Text{false, true, false, true, 30, 33}, Text{false, false, false, false, 77, 80}}) {
    w.setting_jp = c.jp, w.setting_us = c.us, w.saved_jp = c.saved_jp, w.saved_us = c.saved_us;
    EXPECT_EQ(w.call(kTextNumber, {c.id, 2, 296}), c.expected) << c.id;
  }
  // Keys of trophy 3: kind 2 reads +4 when the languages agree, else +8.
  const u32 entry = kDesc + 12 * 3;
  for (u32 k = 0; k < 6; ++k) w.f.set_u16(entry + 2 * k, u16(0x8100 + k));
  struct Key {
    bool jp, saved_jp, saved_us;
    u32 kind;
    u32 expected;
  };
  for (const Key& c : {Key{false, false, false, 0, 0xFFFF8100}, Key{false, false, false, 1, 0xFFFF8101},
                       Key{true, false, true, 2, 0xFFFF8104}, Key{true, true, false, 2, 0xFFFF8102},
                       Key{false, false, true, 2, 0xFFFF8102}, Key{false, true, false, 2, 0xFFFF8104},
                       Key{true, true, false, 3, 0xFFFF8103}, Key{false, true, false, 0x103, 0xFFFF8105}}) {
    w.setting_jp = c.jp, w.saved_jp = c.saved_jp, w.saved_us = c.saved_us;
    EXPECT_EQ(w.call(kSortKey, {0x10003, c.kind}), c.expected) << c.kind;
  }
  w.f.clear_calls();
  EXPECT_EQ(w.call(kSortKey, {0x8005, 4}), 0xFFFF8005u);
  EXPECT_TRUE(w.f.calls().empty());
  // Kind 3's calls return after their own sites.
  w.setting_jp = false;
  w.call(kSortKey, {3, 3});
  EXPECT_EQ(w.f.calls_to(kSettingJP)[0].lr, kSortKey + 4 * 4);
  EXPECT_EQ(w.f.calls_to(kSavedUS)[0].lr, kSortKey + 4 * 6);
}

// The completion checks over the ported queries: categories 0 to 7 against
// the owned trophies other than 201 and 230, all nine against every owned
// one, and the three id triples stored in the frame before they are asked.
TEST(TyToyQueries, CompletionChecks) {
  World w;
  for (const u32 fn : {kAllButTwo, kAllOwned}) plant_calls(w.f, fn, {kCategorySize, kCopies});
  plant_call_counts(w.f, kCopies, choices(1));
  plant_call_counts(w.f, kCategorySize, {{kSettingJP, 9}});
  for (u32 c = 0; c < 9; ++c) w.f.set_u32(kSizeCases + 4 * c, kCategorySize + 0x40 + 0x10 * c);
  const auto own = [&](u32 n, u16 copies) {
    for (u32 id = 0; id < kTrophies; ++id) w.f.set_u16(kSavedStates + 2 * id, id < n ? copies : 0xFF00);
  };
  w.setting_jp = true;
  own(291, 0x8081);
  EXPECT_EQ(w.call(kAllButTwo), 0u);  // ids 201 and 230 are among the 291
  own(293, 0x8081);
  EXPECT_EQ(w.call(kAllButTwo), 1u);
  EXPECT_EQ(w.call(kAllOwned), 1u);
  w.setting_jp = false;
  EXPECT_EQ(w.call(kAllOwned), 0u);  // one more than the 292 of the other settings
  own(292, 0x0001);
  EXPECT_EQ(w.call(kAllOwned), 1u);
  EXPECT_EQ(w.call(kAllButTwo), 1u);  // 290 counted

  for (const auto& [fn, first] : {std::pair{kTriple0, 0u}, std::pair{kTriple1, 1u}, std::pair{kTriple2, 2u}}) {
    plant_calls(w.f, fn, {kCopies});
    own(78, 0x0080);
    w.f.clear_calls();
    const u32 sp = w.f.cpu().regs.gpr[1];
    const mem::WriteLog log = w.f.call(fn);
    EXPECT_EQ(w.f.cpu().regs.gpr[3], 1u);
    std::vector<u32> slots;
    for (const auto& e : log)
      if (e.addr >= sp - 80 + 8 && e.addr < sp - 80 + 60) slots.push_back(e.addr);
    ASSERT_EQ(slots.size(), 26u);
    for (u32 i = 0; i < 26; ++i) EXPECT_EQ(slots[i], sp - 80 + 8 + 2 * i);
    w.f.set_u16(kSavedStates + 2 * (first + 3 * 25), 0x8000);
    EXPECT_EQ(w.call(fn), 0u) << first;
  }
}

// Marking a category: every trophy of it that exists under the setting,
// owned or not, then its bit in the chosen flags or the run's extra flags;
// unmarking takes back exactly those; category 8 changes nothing.
TEST(TyToyQueries, MarkingAndUnmarkingACategory) {
  World w;
  w.category_query();
  plant_call_counts(w.f, kMarkCategory,
                    {{kSettingUS, 1}, {kParam, 1}, {kOnePlayer, 5}, {kGameMode, 5}, {kSavedFlags, 3},
                     {kSavedCategoryFlags, 2}});
  w.category[4] = 5, w.category[100] = 5, w.category[292] = 5, w.category[5] = 3;
  w.f.set_u16(kSavedStates + 2 * 100, 0x80FF);
  w.list(kRegionList, {292});
  w.setting_us = true;
  w.call(kMarkCategory, {0x105, 0, 0});
  EXPECT_EQ(w.saved(4), 0x4000);
  EXPECT_EQ(w.saved(100), 0xC0FF);
  EXPECT_EQ(w.saved(292), 0);
  EXPECT_EQ(w.saved(5), 0);
  EXPECT_EQ(rt::read16(w.f.cpu(), kSavedCategories), 0x0020);
  EXPECT_EQ(w.f.calls_to(kParam).size(), 292u);
  EXPECT_EQ(w.f.calls_to(kParam)[0].arg(4), 6u);
  // The extra flags of the run, set and cleared.
  w.call(kMarkCategory, {5, 0, 1});
  EXPECT_EQ(rt::read16(w.f.cpu(), kWorkingExtra), 0x0020);
  w.call(kMarkCategory, {5, 1, 1});
  EXPECT_EQ(rt::read16(w.f.cpu(), kWorkingExtra), 0);
  EXPECT_EQ(w.saved(4), 0);
  EXPECT_EQ(w.saved(100), 0x80FF);
  // Unmarking the saved flags clears the bit only when set.
  w.f.set_u16(kSavedCategories, 0x8020);
  w.call(kMarkCategory, {5, 1, 0});
  EXPECT_EQ(rt::read16(w.f.cpu(), kSavedCategories), 0x8000);
  w.call(kMarkCategory, {5, 1, 0});
  EXPECT_EQ(rt::read16(w.f.cpu(), kSavedCategories), 0x8000);
  // Category 8 (low byte) returns at once.
  w.f.clear_calls();
  w.f.cpu().regs.gpr[3] = 0x308;
  w.f.cpu().regs.gpr[4] = 0;
  const u32 sp = w.f.cpu().regs.gpr[1];
  const mem::WriteLog log = w.f.call(kMarkCategory);
  EXPECT_TRUE(w.f.calls().empty());
  for (const auto& e : log) EXPECT_TRUE(e.addr >= sp - 80 && e.addr < sp + 8) << "only the frame";
  EXPECT_EQ(rt::read16(w.f.cpu(), kSavedCategories), 0x8000);
}

// Marking over the ported parameter query: the category byte of table B
// converted and compared exactly, table A's entry never consulted for it.
TEST(TyToyQueries, MarkingOverThePortedCategoryQuery) {
  World w;
  plant_call_counts(w.f, kMarkCategory,
                    {{kSettingUS, 1}, {kParam, 1}, {kOnePlayer, 5}, {kGameMode, 5}, {kSavedFlags, 3},
                     {kSavedCategoryFlags, 2}});
  plant_calls(w.f, kParam, {kSettingJP, kSavedUS, kSettingUS, kSavedJP});
  for (u32 k = 0; k < 9; ++k) w.f.set_u32(kParamCases + 4 * k, kParam + 0x80 + 0x20 * k);
  w.setting_jp = true, w.saved_us = true;  // the languages differ
  for (u32 id = 0; id < kTrophies; ++id) {
    w.f.set_u32(kTableB + 36 * id, id);
    w.f.set_u8(kTableB + 36 * id + 0x20, u8(id % 4 == 1 ? 3 : 0x83));
  }
  w.f.set_u32(kTableB + 36 * kTrophies, 0xFFFFFFFF);
  w.f.set_u32(kTableA, 5);
  w.f.set_u8(kTableA + 0x20, 0x83);
  w.f.set_u32(kTableA + 36, 0xFFFFFFFF);
  w.call(kMarkCategory, {3, 0, 0});
  for (const u32 id : {1u, 5u, 289u}) EXPECT_EQ(w.saved(id), 0x4000) << id;
  for (const u32 id : {0u, 2u, 3u, 292u}) EXPECT_EQ(w.saved(id), 0) << id;
  EXPECT_EQ(rt::read16(w.f.cpu(), kSavedCategories), 0x0008);
}

// One parameter of a trophy: table A's floats for kinds 0 to 5 while the
// languages differ and A holds the trophy, B's otherwise; kinds 6 to 8 from
// B converted exactly; a kind above 8 leaves f1.
TEST(TyToyQueries, ParametersByKindAndLanguage) {
  World w;
  plant_calls(w.f, kParam, {kSettingJP, kSavedUS, kSettingUS, kSavedJP});
  for (u32 k = 0; k < 9; ++k) w.f.set_u32(kParamCases + 4 * k, kParam + 0x80 + 0x20 * k);
  const auto entry = [&](u32 at, u32 id, f32 base, u8 cat, u8 b33, u32 word) {
    w.f.set_u32(at, id);
    w.f.set_u32(at + 4, word);
    for (u32 k = 0; k < 6; ++k) w.f.set_f32(at + 8 + 4 * k, base + f32(k));
    w.f.set_u8(at + 0x20, cat);
    w.f.set_u8(at + 0x21, b33);
  };
  entry(kTableA, 50, 100.5f, 1, 1, 1);
  entry(kTableA + 36, 0xFFFFFFFF, 0, 0, 0, 0);
  entry(kTableB, 49, 10.5f, 3, 3, 3);
  entry(kTableB + 36, 50, 20.5f, 0xC7, 0x81, 0xFFFFFFFD);
  entry(kTableB + 72, 0xFFFFFFFF, -1.25f, 9, 9, 9);
  struct Case {
    bool jp, us, saved_jp, saved_us;
    u32 id, kind;
    f64 expected;
  };
  for (const Case& c :
       {Case{true, false, false, true, 50, 0, 100.5}, Case{true, false, false, true, 50, 5, 105.5},
        Case{false, true, true, false, 50, 3, 103.5}, Case{true, false, true, false, 50, 2, 22.5},
        Case{true, false, false, true, 49, 1, 11.5}, Case{true, false, false, true, 50, 6, 199.0},
        Case{true, false, false, true, 50, 7, 129.0}, Case{true, false, false, true, 50, 8, -3.0},
        Case{false, false, false, false, 7, 4, 2.75}, Case{false, false, false, false, 7, 6, 9.0}}) {
    w.setting_jp = c.jp, w.setting_us = c.us, w.saved_jp = c.saved_jp, w.saved_us = c.saved_us;
    rt::Regs& r = w.f.cpu().regs;
    for (u32 n = 27; n < 32; ++n) r.gpr[n] = 0x1000 + n;
    w.call(kParam, {c.id, c.kind});
    EXPECT_EQ(w.f1(), c.expected) << c.id << " kind " << c.kind;
    EXPECT_EQ(r.fpr[1].ps1, c.expected);
    for (u32 n = 27; n < 32; ++n) EXPECT_EQ(r.gpr[n], 0x1000 + n);
  }
  // Japanese setting and saved language: three questions, in this order.
  w.setting_jp = true, w.setting_us = false, w.saved_jp = true, w.saved_us = false;
  w.f.clear_calls();
  w.call(kParam, {50, 0});
  EXPECT_EQ(w.targets(), (std::vector<u32>{kSettingJP, kSavedUS, kSettingUS}));
  EXPECT_EQ(w.f1(), 20.5);
  // Kind 9: f1 as it was.
  set_fpr(w.f.cpu().regs, 1, 0.125);
  w.call(kParam, {50, 9});
  EXPECT_EQ(w.f1(), 0.125);
}

// The tuner stores the new value as a single into table B and, with a
// window, erases it, homes its cursor and prints the six values.
TEST(TyToyQueries, TunerRewritesAndPrints) {
  World w;
  plant_calls(w.f, kTuner, {kErase, kSetCursor, kSprintf, kPrint});
  for (const u32 a : {kErase, kSetCursor, kSprintf, kPrint}) w.f.stub(a);
  w.f.set_u32(kTableB, 12);
  for (u32 k = 0; k < 6; ++k) w.f.set_f32(kTableB + 8 + 4 * k, f32(k) + 0.5f);
  w.f.set_u32(kTableB + 36, 0xFFFFFFFF);
  set_fpr(w.f.cpu().regs, 1, 1.0 / 3.0);
  w.call(kTuner, {12, 5});
  // stfs keeps the leading bits of the double: truncated, not rounded.
  constexpr u32 kThirdStored = 0x3EAAAAAA;
  EXPECT_EQ(rt::read32(w.f.cpu(), kTableB + 28), kThirdStored);
  EXPECT_TRUE(w.f.calls().empty());

  w.f.set_u32(0x804D6E9C, 0x80700000);
  const u32 sp = w.f.cpu().regs.gpr[1];
  set_fpr(w.f.cpu().regs, 1, -2.0);
  w.call(kTuner, {12, 6});  // no value 6: only printed
  EXPECT_EQ(w.targets(), (std::vector<u32>{kErase, kSetCursor, kSprintf, kPrint}));
  EXPECT_EQ(w.f.calls_to(kErase)[0].arg(3), 0x80700000u);
  const StubCall cursor = w.f.calls_to(kSetCursor)[0];
  EXPECT_EQ(cursor.r[0], 0x80700000u);
  EXPECT_EQ(cursor.r[1], 0u);
  EXPECT_EQ(cursor.r[2], 0u);
  const StubCall print = w.f.calls_to(kSprintf)[0];
  EXPECT_EQ(print.arg(3), sp - 104 + 20);
  EXPECT_EQ(print.arg(4), 0x803FE2A4u);
  EXPECT_TRUE(print.float_args());
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(print.farg(k + 1), f64(k) + 0.5);
  EXPECT_EQ(print.farg(6), f64(std::bit_cast<f32>(kThirdStored)));
  EXPECT_EQ(w.f.calls_to(kPrint)[0].arg(3), 0x80700000u);
  EXPECT_EQ(w.f.calls_to(kPrint)[0].arg(4), sp - 104 + 20);
}

}  // namespace
}  // namespace ty_toy_queries
}  // namespace korv::game::ty_toy_queries_test

// The trophy unit's state ports on the port fixture: the distinct count of
// the chosen store, giving copies of a trophy and the unlocks it sets off,
// the completion unlocks, giving a category's trophies, the developer's
// give-all, and the fill, commit and category-2 unlock of the two stores.
// Every callee outside these ports is a stand-in; the trophy data (each
// id's category, the category totals, the exclusion list) is the test's.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/shared/fpr_value.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "testing/fatal_text.h"

namespace korv::game::ty_toy_state_test {
namespace ty_toy_state {
namespace {

using testing::PortFixture;
using testing::StubCall;

// The ports.
constexpr u32 kTotal = 0x80304870;
constexpr u32 kCompletion = 0x80304D30;
constexpr u32 kGiveCategory = 0x803053C4;
constexpr u32 kGive = 0x8030562C;
constexpr u32 kGiveAll = 0x80311680;
constexpr u32 kFillOrCommit = 0x8031234C;
constexpr u32 kUnlockSaved = 0x803124BC;
constexpr u32 kEnterScene = 0x8031263C;
// Their callees.
constexpr u32 kMemcpy = 0x800031F4;
constexpr u32 kSettingUS = 0x8000ADD4;
constexpr u32 kSavedJP = 0x8000AE58;
constexpr u32 kMemzero = 0x8000C160;
constexpr u32 kLoadSymbols = 0x80016C64;
constexpr u32 kSavedFlags = 0x8015CC78;
constexpr u32 kSavedCategoryFlags = 0x8015CC84;
constexpr u32 kSavedCount = 0x8015CC90;
constexpr u32 kUnlockEntryDone = 0x80164430;
constexpr u32 kSetUnlockEntry = 0x80164504;
constexpr u32 kOnePlayer = 0x8016B498;
constexpr u32 kCategory1Call = 0x80172C44;
constexpr u32 kGameMode = 0x801A4310;
constexpr u32 kAllOwned = 0x80304470;
constexpr u32 kCategoryTotal = 0x80304B94;
constexpr u32 kExcluded = 0x80304CC8;
constexpr u32 kUnlockCategory = 0x80305918;
constexpr u32 kTrophyField = 0x803060BC;
constexpr u32 kErase = 0x80311960;
constexpr u32 kRandi = 0x80380580;

// The stores.
constexpr u32 kWorking = 0x804A284C;
constexpr u32 kWorkingStates = kWorking + 0xA;
constexpr u32 kWorkingCount = kWorking + 0x258;
constexpr u32 kSavedStates = 0x80600000;
constexpr u32 kSavedCategories = 0x80600300;
constexpr u32 kSavedCountWord = 0x80600310;
constexpr u32 kExclusionList = 0x80600400;
constexpr u32 kExclusionWord = 0x804D6EB4;
constexpr u32 kDataArchive = 0x804D6ED0;
constexpr u32 kFileArchive = 0x804D6ECC;
constexpr u32 kTrophies = 293;

struct World {
  PortFixture f;
  bool one_player = false;
  u32 game_mode = 0;
  bool us = false;
  std::array<u32, kTrophies> category{};
  std::array<u32, 10> totals{4, 10, 17, 23, 12, 72, 27, 126, 2, 9};
  u32 coin = 0;       // TUL_Randi(2)
  u32 copies = 253;   // TUL_Randi(254)

  World() {
    f.register_unit("vantor/ty/toy");
    f.stub(kOnePlayer, [this](rt::Cpu& c) { c.regs.gpr[3] = one_player ? 1 : 0; });
    f.stub(kGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = game_mode; });
    f.stub(kSavedFlags, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; });
    f.stub(kSavedCategoryFlags, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; });
    f.stub(kSavedCount, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedCountWord; });
    f.stub(kSettingUS, [this](rt::Cpu& c) { c.regs.gpr[3] = us ? 1 : 0; });
    f.stub(kTrophyField, [this](rt::Cpu& c) {
      set_fpr(c.regs, 1, c.regs.gpr[4] == 6 ? f64(category[c.regs.gpr[3]]) : 0.5);
    });
    f.stub(kCategoryTotal, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[3];
      c.regs.gpr[3] = n <= 9 ? totals[n] : n;
    });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 2 ? coin : copies; });
    f.stub(kMemzero, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
    f.stub(kMemcpy, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, rt::read8(c, c.regs.gpr[4] + i));
    });
    for (const u32 a : {kUnlockEntryDone, kAllOwned}) f.stub(a, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    for (const u32 a : {kSetUnlockEntry, kCategory1Call, kUnlockCategory, kErase, kSavedJP, kLoadSymbols}) f.stub(a);
    f.set_u32(kExclusionWord, kExclusionList);
    exclude({});
    // The bias of the integer-to-float idiom in the unit's literals.
    f.set_f64(0x804DDCD0, 4503601774854144.0);
  }

  void exclude(const std::vector<u16>& ids) {
    u32 a = kExclusionList;
    for (const u16 id : ids) f.set_u16(a, id), a += 2;
    f.set_u16(a, 0xFFFF);
  }
  u16 saved(u32 id) { return rt::read16(f.cpu(), kSavedStates + 2 * id); }
  u16 working(u32 id) { return rt::read16(f.cpu(), kWorkingStates + 2 * id); }
  u32 call(u32 addr, std::initializer_list<u32> args = {}) {
    set_args(args);
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  void set_args(std::initializer_list<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
  }
  std::vector<u32> first_args(u32 target) {
    std::vector<u32> out;
    for (const StubCall& c : f.calls_to(target)) out.push_back(c.arg(3));
    return out;
  }
};

// Toy_GetTrophyTotal reads the working count during a one-player mode or
// game mode 12 (low byte only) and never asks the saved store then; else
// the saved count; both sign-extended.
TEST(TyToyState, DistinctCountOfTheChosenStore) {
  struct Case {
    bool one_player;
    u32 mode;
    u32 expected;
    bool asks_saved;
  };
  for (const Case& c : {Case{true, 0, 0xFFFF8123, false}, Case{false, 0x1234560C, 0xFFFF8123, false},
                        Case{false, 0x10D, 0x00000042, true}}) {
    World w;
    plant_calls(w.f, kTotal, {kOnePlayer, kGameMode, kSavedCount});
    w.one_player = c.one_player;
    w.game_mode = c.mode;
    w.f.set_u16(kWorkingCount, 0x8123);
    w.f.set_u16(kSavedCountWord, 0x0042);
    const u32 sp = w.f.cpu().regs.gpr[1];
    EXPECT_EQ(w.call(kTotal), c.expected);
    EXPECT_EQ(w.f.calls_to(kSavedCount).size(), c.asks_saved ? 1u : 0u);
    EXPECT_EQ(w.f.cpu().regs.gpr[1], sp);
  }
}

// A first copy flips the mark and counts the trophy; more copies saturate
// at 255 without touching the high byte or the count.
TEST(TyToyState, GivingCopiesOfOneTrophy) {
  World w;
  w.f.stub(kCompletion);
  w.category[10] = 4;
  w.f.set_u16(kSavedStates + 20, 0x4000);
  w.f.set_u16(kSavedCountWord, 7);
  w.call(kGive, {0xFFFF000A, 3});
  EXPECT_EQ(w.saved(10), 0xC003);
  EXPECT_EQ(rt::read16(w.f.cpu(), kSavedCountWord), 8);
  w.call(kGive, {10, 300});
  EXPECT_EQ(w.saved(10), 0xC0FF);
  EXPECT_EQ(rt::read16(w.f.cpu(), kSavedCountWord), 8);
  w.call(kGive, {10, 0});  // exactly 255 adds
  EXPECT_EQ(w.saved(10), 0xC0FF);
  EXPECT_EQ(w.f.calls_to(kCompletion).size(), 3u);
  EXPECT_TRUE(w.f.calls_to(kCategory1Call).empty());
  EXPECT_TRUE(w.f.calls_to(kUnlockCategory).empty());

  // In the working copy the same, with the saved store untouched.
  w.one_player = true;
  w.call(kGive, {11, 1});
  EXPECT_EQ(w.working(11), 0x8001);
  EXPECT_EQ(rt::read16(w.f.cpu(), kWorkingCount), 1);
  EXPECT_EQ(w.saved(11), 0);
}

// The 250th trophy unlocks category 7 while it is locked; trophy 165 sets
// its unlock entry once; a category-1 trophy calls gm_80172C44 every time.
TEST(TyToyState, FollowUpsOfAGift) {
  struct Case {
    u16 count;
    u16 category_flags;
    bool unlocks_7;
  };
  for (const Case& c : {Case{249, 0x0000, true}, Case{249, 0x0080, false}, Case{248, 0x0000, false}}) {
    World w;
    w.f.stub(kCompletion);
    w.category[165] = 1;
    w.f.set_u16(kSavedCountWord, c.count);
    w.f.set_u16(kSavedCategories, c.category_flags);
    w.f.set_u8(kWorking, 0x55);
    w.call(kGive, {165, 1});
    const auto unlocks = w.f.calls_to(kUnlockCategory);
    ASSERT_EQ(unlocks.size(), c.unlocks_7 ? 1u : 0u);
    if (c.unlocks_7) {
      EXPECT_EQ(unlocks[0].arg(3), 7u);
      EXPECT_EQ(unlocks[0].arg(4), 0u);
      EXPECT_EQ(unlocks[0].arg(5), 0u);
    }
    EXPECT_EQ(rt::read8(w.f.cpu(), kWorking), c.unlocks_7 ? 2 : 0x55);
    EXPECT_EQ(w.first_args(kUnlockEntryDone), std::vector<u32>{20});
    EXPECT_EQ(w.first_args(kSetUnlockEntry), std::vector<u32>{20});
    EXPECT_EQ(w.first_args(kCategory1Call), std::vector<u32>{165});
  }
}

// The completion unlocks: 0 at once when all is owned; with category 6
// complete the locked 2, 4 and 5 in that order, then the sum of the totals
// of the unlocked categories less the owned ones counted. The sum reads the
// category of the last counted trophy: 1 there sums nothing.
TEST(TyToyState, CompletionUnlocksAndMissingCount) {
  {
    World w;
    w.f.stub(kAllOwned, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    EXPECT_EQ(w.call(kCompletion), 0u);
    EXPECT_TRUE(w.f.calls_to(kMemzero).empty());
    EXPECT_TRUE(w.f.calls_to(kTrophyField).empty());
  }
  struct Case {
    u32 last_category;
    std::vector<u32> unlocked;
    std::vector<u32> totals_asked;
    u32 result;
  };
  for (const Case& c : {Case{6, {2, 4, 5}, {6, 7, 0, 6}, 2}, Case{1, {}, {6}, 0xFFFFFFFD}}) {
    World w;
    w.totals[6] = 2;
    w.category = {};
    for (u32 id = 4; id < kTrophies; ++id) w.category[id] = 7;
    w.category[1] = 2;
    w.category[2] = 6;
    w.category[3] = c.last_category;
    w.totals[5] = 0;
    for (u32 id = 0; id < 4; ++id) w.f.set_u16(kSavedStates + 2 * id, 0x0001);
    w.f.set_u16(kSavedCategories, 0x0041);
    w.f.set_u8(kWorking, 0x55);
    EXPECT_EQ(w.call(kCompletion), c.result);
    EXPECT_EQ(w.first_args(kUnlockCategory), c.unlocked);
    std::vector<u32> asked = w.first_args(kCategoryTotal);
    EXPECT_EQ(asked, c.totals_asked);
    EXPECT_EQ(w.f.calls_to(kTrophyField).size(), 4u);  // owned trophies only
  }
}

// Strict mode: with no trophy owned the sum loop reads r29, set on no path,
// and stops; the category of an owned trophy is the field query's f1, set on
// the one path into its block, so counting it goes on as outside strict
// mode; with every trophy owned nothing is read.
TEST(TyToyState, CompletionInStrictModeStopsOnlyAtTheReadOfAnUnsetR29) {
  struct Case {
    bool all_owned;
    u32 owned_id;  // kTrophies: none
    bool stops;
    u32 field_calls;
  };
  for (const Case& c : {Case{false, 5, false, 1}, Case{false, kTrophies, true, 0}, Case{true, 5, false, 0}}) {
    // Outside strict mode the same reads go ahead; a run that does not stop
    // asks for the same category totals in both modes.
    std::vector<std::size_t> totals;
    for (const u8 strict : {u8(1), u8(0)}) {
      SCOPED_TRACE(::testing::Message() << c.all_owned << " " << c.owned_id << " strict " << u32(strict));
      World w;
      w.f.stub(kAllOwned, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.all_owned ? 1 : 0; });
      w.category[5] = 2;
      if (c.owned_id < kTrophies) w.f.set_u16(kSavedStates + 2 * c.owned_id, 0x0001);
      w.f.cpu().strict = strict;
      if (c.stops && strict) {
        EXPECT_EQ(korv::testing::fatal_text_of([&] { w.call(kCompletion); }), "read a register no one set");
      } else {
        w.call(kCompletion);
      }
      EXPECT_EQ(w.f.calls_to(kTrophyField).size(), c.field_calls);
      if (!c.stops) totals.push_back(w.f.calls_to(kCategoryTotal).size());
    }
    if (!c.stops) {
      EXPECT_EQ(totals[0], totals[1]);
    }
  }
}

// In order: every allowed trophy of the category, 1 to 254 copies each, the
// mark flipped back; an excluded id is skipped under the US setting only.
TEST(TyToyState, GivingACategoryInOrder) {
  for (const bool us : {false, true}) {
    World w;
    w.f.stub(kGive);
    w.us = us;
    w.exclude({12});
    for (const u32 id : {5u, 12u, 200u}) w.category[id] = 2;
    w.f.set_u16(kSavedStates + 10, 0x8000);
    w.call(kGiveCategory, {2, 0, 0});
    const auto gifts = w.f.calls_to(kGive);
    const std::vector<u32> expected = us ? std::vector<u32>{5, 200} : std::vector<u32>{5, 12, 200};
    EXPECT_EQ(w.first_args(kGive), expected);
    for (const StubCall& g : gifts) EXPECT_EQ(g.arg(4), 254u);
    EXPECT_EQ(w.saved(5), 0x0000);
    EXPECT_EQ(w.saved(200), 0x8000);
    EXPECT_EQ(w.saved(12), us ? 0x0000 : 0x8000);
  }
  World w;
  w.f.stub(kGive);
  for (const u32 id : {5u, 12u, 200u}) w.category[id] = 2;
  w.call(kGiveCategory, {2, 2, 0});
  EXPECT_EQ(w.first_args(kGive), (std::vector<u32>{5, 12}));
}

// At random: unowned trophies whose coin came up 0, until the number is
// given; a request the category cannot meet ends once every trophy of the
// category is found owned instead of going round for ever.
TEST(TyToyState, GivingACategoryAtRandom) {
  {
    World w;
    w.f.stub(kGive);
    for (const u32 id : {5u, 12u, 200u}) w.category[id] = 3;
    w.f.set_u16(kSavedStates + 10, 0x0001);  // 5 owned
    w.call(kGiveCategory, {3, 2, 1});
    EXPECT_EQ(w.first_args(kGive), (std::vector<u32>{12, 200}));
    EXPECT_EQ(w.saved(12), 0x8000);
  }
  {
    World w;
    for (const u32 id : {5u, 12u}) w.category[id] = 3;
    w.call(kGiveCategory, {3, 5, 1});  // the ported gift: both get owned
    EXPECT_EQ(w.saved(5) & 0xFF, 254);
    EXPECT_EQ(w.saved(12) & 0xFF, 254);
  }
  {
    World w;
    w.f.stub(kGive);
    w.call(kGiveCategory, {3, 0, 1});
    EXPECT_TRUE(w.f.calls_to(kTrophyField).empty());
  }
}

// The developer's give-all: one copy of every allowed trophy in the saved
// store, bit 14 outside categories 0, 1, 3 and 8, flags 0xF4.
TEST(TyToyState, GivingEveryTrophy) {
  World w;
  w.us = true;
  w.exclude({7});
  for (u32 id = 0; id < kTrophies; ++id) w.category[id] = id % 9;
  w.call(kGiveAll);
  EXPECT_EQ(rt::read16(w.f.cpu(), kSavedCategories), 0xF4);
  EXPECT_EQ(rt::read16(w.f.cpu(), kSavedCountWord), kTrophies - 1);
  EXPECT_EQ(rt::read8(w.f.cpu(), 0x804D6EA1), 1);
  for (const u32 id : {0u, 1u, 3u, 8u, 9u}) EXPECT_EQ(w.saved(id), 0x0001) << id;
  for (const u32 id : {2u, 4u, 5u, 6u}) EXPECT_EQ(w.saved(id), 0x4001) << id;
  EXPECT_EQ(w.saved(7), 0);
  EXPECT_EQ(w.f.calls_to(kErase).size(), 1u);
}

// Fill, change, commit: the saved halfwords keep bits 8-14, gain bit 15 and
// take the copy count; the working +6 flags and the count go back, +8 does
// not; the unlocked categories other than 0, 1, 3 and 8 get bit 14, excluded
// trophies too.
TEST(TyToyState, FillThenCommit) {
  World w;
  w.us = true;
  w.exclude({3});
  w.category[3] = 2;
  w.category[4] = 1;
  w.f.set_u16(kSavedStates + 2, 0x2101);
  w.f.set_u16(kSavedStates + 4, 0x8003);
  w.f.set_u16(kSavedCategories, 0x0006);
  w.f.set_u16(kSavedCountWord, 2);
  w.f.set_u16(kWorking + 8, 0x0100);
  w.call(kFillOrCommit, {0});
  EXPECT_EQ(w.working(1), 0x2101);
  EXPECT_EQ(w.working(2), 0x8003);
  EXPECT_EQ(rt::read16(w.f.cpu(), kWorking + 6), 0x0006);
  EXPECT_EQ(rt::read16(w.f.cpu(), kWorking + 8), 0);
  EXPECT_EQ(rt::read16(w.f.cpu(), kWorkingCount), 2);

  w.f.set_u16(kWorkingStates + 2, 0x0005);  // mark cleared, 5 copies
  w.f.set_u16(kWorkingStates + 6, 0x8001);
  w.f.set_u16(kWorkingCount, 3);
  w.f.set_u16(kWorking + 6, 0x0004);
  w.f.set_u16(kWorking + 8, 0x0080);
  w.call(kFillOrCommit, {1});
  EXPECT_EQ(w.saved(1), 0x2105);
  EXPECT_EQ(w.saved(2), 0x8003);
  EXPECT_EQ(w.saved(3), 0xC001);  // category 2, excluded, marked
  EXPECT_EQ(w.saved(4), 0x0000);
  EXPECT_EQ(rt::read16(w.f.cpu(), kSavedCategories), 0x0004);
  EXPECT_EQ(rt::read16(w.f.cpu(), kSavedCountWord), 3);
}

// The category-2 unlock with the data loaded: no load, every allowed
// category-2 trophy marked, bit 2 in both flag halfwords. Not loaded: the
// archive's file name by the saved language and the seven pairs.
TEST(TyToyState, CategoryTwoUnlockOfTheSavedStore) {
  {
    World w;
    w.f.set_u32(kDataArchive, 0x81000000);
    w.us = true;
    w.exclude({9});
    w.category[8] = w.category[9] = 2;
    w.f.set_u16(kSavedCategories, 0x0004);
    w.call(kUnlockSaved);
    EXPECT_TRUE(w.f.calls_to(kSavedJP).empty());
    EXPECT_TRUE(w.f.calls_to(kLoadSymbols).empty());
    EXPECT_EQ(w.saved(8), 0x4000);
    EXPECT_EQ(w.saved(9), 0x0000);
    EXPECT_EQ(rt::read16(w.f.cpu(), kSavedCategories), 0x0004);
    EXPECT_EQ(rt::read16(w.f.cpu(), kWorking + 6), 0x0004);
  }
  for (const bool jp : {true, false}) {
    World w;
    std::vector<u32> stack;
    w.f.stub(kSavedJP, [jp](rt::Cpu& c) { c.regs.gpr[3] = jp ? 1 : 0; });
    w.f.stub(kLoadSymbols, [&stack](rt::Cpu& c) {
      for (u32 k = 0; k < 8; ++k) stack.push_back(rt::read32(c, c.regs.gpr[1] + 8 + 4 * k));
      c.regs.gpr[3] = 0x81234560;
    });
    w.call(kUnlockSaved);
    const auto loads = w.f.calls_to(kLoadSymbols);
    ASSERT_EQ(loads.size(), 1u);
    const StubCall& l = loads[0];
    EXPECT_EQ(l.arg(3), jp ? 0x803FE320u : 0x803FE32Cu);
    EXPECT_EQ(std::vector<u32>(l.r.begin() + 1, l.r.end()),
              (std::vector<u32>{0x804D6EC4, 0x803FE6F4, 0x804D6EC0, 0x803FE704, 0x804D6EBC, 0x803FE714, 0x804D6EB8}));
    EXPECT_EQ(stack, (std::vector<u32>{0x803FE724, 0x804D6EB4, 0x803FE738, 0x804D6EB0, 0x803FE748, 0x804D6EAC,
                                       0x803FE75C, 0}));
    EXPECT_FALSE(l.float_args());
    EXPECT_EQ(rt::read32(w.f.cpu(), kDataArchive), 0x81234560u);
  }
}

// Entering a trophy scene: the exit request cleared, the exclusion asked of
// Toy_80304CC8 per trophy, the trophy file tables loaded once, and the
// working copy left equal to the saved store with category 2 unlocked.
TEST(TyToyState, EnteringTheTrophyScene) {
  World w;
  w.f.set_u32(kDataArchive, 0x81000000);
  w.f.stub(kExcluded, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 9 ? 0 : 1; });
  w.f.stub(kLoadSymbols, [](rt::Cpu& c) { c.regs.gpr[3] = 0x81300000; });
  w.category[8] = w.category[9] = 2;
  w.f.set_u8(kWorking + 4, 1);
  w.f.set_u16(kSavedStates + 20, 0x0102);
  w.call(kEnterScene);
  EXPECT_EQ(rt::read8(w.f.cpu(), kWorking + 4), 0);
  EXPECT_EQ(w.f.calls_to(kExcluded).size(), kTrophies);
  EXPECT_EQ(w.saved(8), 0x4000);
  EXPECT_EQ(w.saved(9), 0x0000);
  const auto loads = w.f.calls_to(kLoadSymbols);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(std::vector<u32>(loads[0].r.begin(), loads[0].r.begin() + 6),
            (std::vector<u32>{0x803FE770, 0x804D6EA8, 0x803FE77C, 0x804D6EA4, 0x803FE78C, 0}));
  EXPECT_EQ(rt::read32(w.f.cpu(), kFileArchive), 0x81300000u);
  for (const u32 id : {8u, 9u, 10u}) EXPECT_EQ(w.working(id), w.saved(id)) << id;
  EXPECT_EQ(rt::read16(w.f.cpu(), kWorking + 6), 0x0004);

  w.f.clear_calls();
  w.call(kEnterScene);
  EXPECT_TRUE(w.f.calls_to(kLoadSymbols).empty());
}

}  // namespace
}  // namespace ty_toy_state
}  // namespace korv::game::ty_toy_state_test

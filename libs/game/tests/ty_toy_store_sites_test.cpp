// The trophy state ports seen from their call sites: the store choice made
// afresh at every read and write (with answers that change between calls),
// the return address of every site, the commit's halves over unusual bits,
// the random gift over categories with nothing left to give, the gift's
// caller and callee run together, and the info window's fresh reads.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <vector>

#include "game/shared/fpr_value.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::ty_toy_store_sites_test {
namespace ty_toy_store_sites {
namespace {

using testing::PortFixture;
using testing::StubCall;

constexpr u32 kCompletion = 0x80304D30;
constexpr u32 kGiveCategory = 0x803053C4;
constexpr u32 kGive = 0x8030562C;
constexpr u32 kFillOrCommit = 0x8031234C;
constexpr u32 kInfoWindow = 0x80311788;

constexpr u32 kMemcpy = 0x800031F4;
constexpr u32 kSettingUS = 0x8000ADD4;
constexpr u32 kMemzero = 0x8000C160;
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
constexpr u32 kUnlockCategory = 0x80305918;
constexpr u32 kTrophyField = 0x803060BC;
constexpr u32 kRandi = 0x80380580;

constexpr u32 kWorking = 0x804A284C;
constexpr u32 kWorkingStates = kWorking + 0xA;
constexpr u32 kWorkingCount = kWorking + 0x258;
constexpr u32 kSavedStates = 0x80700000;
constexpr u32 kSavedCategories = 0x80700300;
constexpr u32 kSavedCountWord = 0x80700310;
constexpr u32 kExclusionList = 0x80700400;
constexpr u32 kTrophies = 293;

// A world whose one-player answers can be queued call by call (then 0).
struct World {
  PortFixture f;
  std::deque<u32> one_player;
  u32 game_mode = 0x200;
  bool us = false;
  std::array<f64, kTrophies> category{};
  std::array<u32, 10> totals{4, 10, 17, 23, 12, 72, 27, 126, 2, 9};
  std::deque<u32> coins;  // TUL_Randi(2), then 0
  u32 copies = 253;       // TUL_Randi(254)

  World() {
    category.fill(8.0);
    f.register_unit("vantor/ty/toy");
    f.stub(kOnePlayer, [this](rt::Cpu& c) {
      c.regs.gpr[3] = one_player.empty() ? 0 : one_player.front();
      if (!one_player.empty()) one_player.pop_front();
    });
    f.stub(kGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = game_mode; });
    f.stub(kSavedFlags, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; });
    f.stub(kSavedCategoryFlags, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; });
    f.stub(kSavedCount, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedCountWord; });
    f.stub(kSettingUS, [this](rt::Cpu& c) { c.regs.gpr[3] = us ? 1 : 0; });
    f.stub(kTrophyField,
           [this](rt::Cpu& c) { set_fpr(c.regs, 1, c.regs.gpr[4] == 6 ? category[c.regs.gpr[3]] : 0.5); });
    f.stub(kCategoryTotal, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[3];
      c.regs.gpr[3] = n <= 9 ? totals[n] : n;
    });
    f.stub(kRandi, [this](rt::Cpu& c) {
      if (c.regs.gpr[3] != 2) {
        c.regs.gpr[3] = copies;
        return;
      }
      c.regs.gpr[3] = coins.empty() ? 0 : coins.front();
      if (!coins.empty()) coins.pop_front();
    });
    f.stub(kMemzero, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
    f.stub(kMemcpy, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, rt::read8(c, c.regs.gpr[4] + i));
    });
    for (const u32 a : {kUnlockEntryDone, kAllOwned}) f.stub(a, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    for (const u32 a : {kSetUnlockEntry, kCategory1Call, kUnlockCategory}) f.stub(a);
    f.set_u32(0x804D6EB4, kExclusionList);
    f.set_u16(kExclusionList, 0xFFFF);
    f.set_f64(0x804DDCD0, 4503601774854144.0);
  }
  u16 saved(u32 id) { return rt::read16(f.cpu(), kSavedStates + 2 * id); }
  u16 working(u32 id) { return rt::read16(f.cpu(), kWorkingStates + 2 * id); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  std::vector<u32> lrs(u32 target) {
    std::vector<u32> out;
    for (const StubCall& c : f.calls_to(target)) out.push_back(c.lr);
    return out;
  }
};

// Every store choice of a first gift that saturates nothing, each answered
// by the saved store: the one-player test returns at T, the game mode at
// T + 12, each saved accessor at its join; the unlock, completion and
// category calls at theirs.
TEST(TyToyStoreSites, GiftReturnAddressesOnTheSavedStore) {
  World w;
  w.f.stub(kCompletion);
  w.category[20] = 1.0;
  w.f.set_u16(kSavedCountWord, 249);
  w.call(kGive, {20, 2});
  const std::vector<u32> t{0x80305650, 0x8030568C, 0x803056C4, 0x803056F4, 0x80305728,
                           0x80305764, 0x80305798, 0x80305814, 0x8030586C};
  EXPECT_EQ(w.lrs(kOnePlayer), t);
  std::vector<u32> t12;
  for (const u32 a : t) t12.push_back(a + 12);
  EXPECT_EQ(w.lrs(kGameMode), t12);
  EXPECT_EQ(w.lrs(kSavedFlags), (std::vector<u32>{0x80305674, 0x803056B0, 0x8030574C, 0x80305788, 0x803057BC}));
  EXPECT_EQ(w.lrs(kSavedCount), (std::vector<u32>{0x803056E8, 0x80305720, 0x80305890}));
  EXPECT_EQ(w.lrs(kSavedCategoryFlags), (std::vector<u32>{0x80305848}));
  EXPECT_EQ(w.lrs(kUnlockCategory), (std::vector<u32>{0x803058B4}));
  EXPECT_EQ(w.lrs(kCompletion), (std::vector<u32>{0x803058B8}));
  EXPECT_EQ(w.lrs(kTrophyField), (std::vector<u32>{0x803058E8}));
  EXPECT_EQ(w.lrs(kCategory1Call), (std::vector<u32>{0x80305904}));
  EXPECT_EQ(w.f.calls_to(kCategory1Call)[0].arg(3), 20u);
  EXPECT_EQ(w.saved(20), 0x8002);
  EXPECT_EQ(w.half(kSavedCountWord), 250);
}

// The saturating path asks through its own site (flags 6) and not the
// adding ones; trophy 165 checks and records unlock entry 20 at its sites.
TEST(TyToyStoreSites, SaturatingGiftAndTrophy165Sites) {
  World w;
  w.f.stub(kCompletion);
  w.category[165] = 4.0;
  w.f.set_u16(kSavedStates + 2 * 165, 0x3FF0);
  w.f.set_u16(kSavedCategories, 0x0080);
  w.call(kGive, {0x000100A5, 0x20});
  EXPECT_EQ(w.saved(165), 0x3FFF);
  EXPECT_EQ(w.lrs(kOnePlayer),
            (std::vector<u32>{0x80305650, 0x80305728, 0x803057D8, 0x80305814}));
  EXPECT_EQ(w.lrs(kSavedFlags), (std::vector<u32>{0x80305674, 0x8030574C, 0x803057FC}));
  EXPECT_TRUE(w.f.calls_to(kSavedCount).empty());
  EXPECT_TRUE(w.f.calls_to(kUnlockCategory).empty());
  EXPECT_EQ(w.lrs(kUnlockEntryDone), (std::vector<u32>{0x803058CC}));
  EXPECT_EQ(w.lrs(kSetUnlockEntry), (std::vector<u32>{0x803058DC}));
  EXPECT_EQ(w.f.calls_to(kSetUnlockEntry)[0].arg(3), 20u);
  EXPECT_TRUE(w.f.calls_to(kCategory1Call).empty());
}

// The choice is made again at each access: answers that alternate between
// the stores send each read and write of one gift to its own store.
TEST(TyToyStoreSites, GiftChoosesTheStoreAtEveryAccess) {
  World w;
  w.f.stub(kCompletion);
  w.category[7] = 3.0;
  // flags 1 working (not owned), flags 2 saved (mark flipped there), count
  // read working (0x7FFF), count write saved, flags 3 working, flags 4
  // saved, flags 5 working, category flags saved, count read 2 working.
  w.one_player = {1, 0, 1, 0, 1, 0, 1, 0, 1};
  w.f.set_u16(kWorkingStates + 14, 0x0100);
  w.f.set_u16(kSavedStates + 14, 0x2005);
  w.f.set_u16(kWorkingCount, 0x7FFF);
  w.f.set_u16(kSavedCountWord, 3);
  w.call(kGive, {7, 4});
  // The saved mark flipped; the saved count became the working count + 1
  // as a halfword; the saturation test read the working low byte (0 + 4),
  // the sum the saved one (5 + 4), stored under the working high byte.
  EXPECT_EQ(w.saved(7), 0xA005);
  EXPECT_EQ(w.half(kSavedCountWord), 0x8000);
  EXPECT_EQ(w.half(kWorkingCount), 0x7FFF);
  EXPECT_EQ(w.working(7), 0x0109);
  // The count read 2 came from the working copy (0x7FFF, not below 250)
  // and the saved category flags (0) said category 7 is locked.
  EXPECT_EQ(w.lrs(kUnlockCategory), (std::vector<u32>{0x803058B4}));
  EXPECT_EQ(w.lrs(kSavedFlags), (std::vector<u32>{0x803056B0, 0x80305788}));
  EXPECT_EQ(w.lrs(kSavedCount), (std::vector<u32>{0x80305720}));
  EXPECT_EQ(w.lrs(kSavedCategoryFlags), (std::vector<u32>{0x80305848}));
  EXPECT_EQ(rt::read8(w.f.cpu(), kWorking), 2u);
}

// The category flags of the working copy are +6 | +8: category 7 set only
// in +8 counts as unlocked; game mode 12 is the low byte only.
TEST(TyToyStoreSites, GiftReadsBothWorkingCategoryHalfwords) {
  struct Case {
    u16 plus6, plus8;
    bool unlocks;
  };
  for (const Case& c : {Case{0x0000, 0x0080, false}, Case{0x0080, 0x0000, false}, Case{0xFF7F, 0xFF7F, true}}) {
    World w;
    w.f.stub(kCompletion);
    w.game_mode = 0xABCD010C;
    w.f.set_u16(kWorking + 6, c.plus6);
    w.f.set_u16(kWorking + 8, c.plus8);
    w.f.set_u16(kWorkingCount, 251);
    w.call(kGive, {2, 1});
    EXPECT_EQ(w.f.calls_to(kUnlockCategory).size(), c.unlocks ? 1u : 0u);
    EXPECT_TRUE(w.f.calls_to(kSavedFlags).empty());
    EXPECT_TRUE(w.f.calls_to(kSavedCategoryFlags).empty());
    EXPECT_EQ(w.working(2), 0x8001);
    EXPECT_EQ(w.half(kWorkingCount), 252);
  }
}

// The completion check's four store choices return at their own sites:
// category 4 complete unlocks 2 (below) and 5 (the next above), then the
// sum asks the flags once per category 0..7.
TEST(TyToyStoreSites, CompletionReturnAddresses) {
  World w;
  w.totals[4] = 2;
  w.category[40] = 4.0;
  w.category[41] = 4.0;
  w.category[42] = 0.0;  // the last counted: summing goes ahead
  for (const u32 id : {40u, 41u, 42u}) w.f.set_u16(kSavedStates + 2 * id, 0x0001);
  w.f.set_u16(kSavedCategories, 0x0001);
  w.call(kCompletion);
  EXPECT_EQ(w.f.cpu().regs.gpr[3], 1u);  // category 0's 4 less the 3 owned
  EXPECT_EQ(w.lrs(kUnlockCategory), (std::vector<u32>{0x80304EF8, 0x80304FA4}));
  std::vector<u32> unlocked;
  for (const StubCall& c : w.f.calls_to(kUnlockCategory)) unlocked.push_back(c.arg(3));
  EXPECT_EQ(unlocked, (std::vector<u32>{2, 5}));
  std::vector<u32> onep(kTrophies, 0x80304DC0);
  onep.push_back(0x80304E88);
  onep.push_back(0x80304F34);
  onep.insert(onep.end(), 8, 0x80304FD0);
  EXPECT_EQ(w.lrs(kOnePlayer), onep);
  std::vector<u32> category_lrs{0x80304EBC, 0x80304F68};
  category_lrs.insert(category_lrs.end(), 8, 0x80305004);
  EXPECT_EQ(w.lrs(kSavedCategoryFlags), category_lrs);
  EXPECT_EQ(w.lrs(kSavedFlags), std::vector<u32>(kTrophies, 0x80304DE4));
  EXPECT_EQ(w.lrs(kTrophyField), (std::vector<u32>{0x80304DFC, 0x80304DFC, 0x80304DFC}));
}

// The category gift's sites in both modes.
TEST(TyToyStoreSites, CategoryGiftReturnAddresses) {
  {
    World w;
    w.f.stub(kGive);
    w.category[9] = 5.0;
    w.call(kGiveCategory, {5, 1, 1});
    EXPECT_EQ(w.lrs(kGive), (std::vector<u32>{0x803054C8}));
    EXPECT_EQ(w.f.calls_to(kGive)[0].arg(3), 9u);
    EXPECT_EQ(w.f.calls_to(kGive)[0].arg(4), 254u);
    EXPECT_EQ(w.lrs(kRandi), (std::vector<u32>{0x80305474, 0x803054B8}));
    EXPECT_EQ(w.lrs(kSavedFlags), (std::vector<u32>{0x803054A4, 0x803054F0}));
    EXPECT_EQ(w.lrs(kTrophyField).front(), 0x80305454u);
    EXPECT_EQ(w.saved(9), 0x8000);
  }
  {
    World w;
    w.f.stub(kGive);
    w.category[9] = 5.0;
    w.one_player = {1};
    w.call(kGiveCategory, {5, 1, 0});
    EXPECT_EQ(w.lrs(kGive), (std::vector<u32>{0x803055C4}));
    EXPECT_EQ(w.lrs(kRandi), (std::vector<u32>{0x803055B4}));
    EXPECT_EQ(w.lrs(kOnePlayer), (std::vector<u32>{0x803055C8}));
    EXPECT_EQ(w.lrs(kTrophyField).front(), 0x80305594u);
    EXPECT_EQ(w.working(9), 0x8000);
    EXPECT_EQ(w.saved(9), 0);
  }
}

// Random mode ends when a whole pass finds nothing it may give (all owned,
// or the only unowned one excluded), but a pass whose coins all came up 1
// while trophies were still free goes round again.
TEST(TyToyStoreSites, RandomGiftWithNothingGivable) {
  {
    World w;
    w.f.stub(kGive);
    w.category[3] = w.category[4] = 2.0;
    w.f.set_u16(kSavedStates + 6, 0x0080);
    w.f.set_u16(kSavedStates + 8, 0x00FF);
    w.call(kGiveCategory, {2, 3, 1});
    EXPECT_TRUE(w.f.calls_to(kGive).empty());
  }
  {
    World w;
    w.f.stub(kGive);
    w.us = true;
    w.f.set_u16(kExclusionList, 4);
    w.f.set_u16(kExclusionList + 2, 0xFFFF);
    w.category[3] = w.category[4] = 2.0;
    w.f.set_u16(kSavedStates + 6, 0x0001);
    w.call(kGiveCategory, {2, 1, 1});
    EXPECT_TRUE(w.f.calls_to(kGive).empty());
  }
  {
    World w;
    w.f.stub(kGive);
    w.category[3] = w.category[4] = 2.0;
    w.coins = {1, 1, 1, 1, 1};  // two full passes declined, then taken
    w.call(kGiveCategory, {2, 2, 1});
    EXPECT_EQ(w.f.calls_to(kGive).size(), 2u);
    EXPECT_EQ(w.f.calls_to(kRandi).size(), 5u + 2u + 2u);
  }
}

// The category gift with the ported gift behind it: a first gift's mark is
// flipped twice (so stays), the copies are Randi + 1 and the distinct
// count rises; in order an owned trophy saturates at 255 and its mark flips
// once.
TEST(TyToyStoreSites, CategoryGiftWithThePortedGift) {
  World w;
  w.f.stub(kCompletion);
  w.category[30] = w.category[31] = 4.0;
  w.f.set_u16(kSavedStates + 62, 0x40C8);
  w.f.set_u16(kSavedCountWord, 1);
  w.call(kGiveCategory, {4, 0, 0});
  EXPECT_EQ(w.saved(30), 0x00FE);
  EXPECT_EQ(w.saved(31), 0xC0FF);
  EXPECT_EQ(w.half(kSavedCountWord), 2);
  w.copies = 0x7F;
  w.call(kGiveCategory, {4, 0, 0});
  EXPECT_EQ(w.saved(30), 0x80FF);
  EXPECT_EQ(w.saved(31), 0x40FF);
}

// The commit over unusual bits: bits 8-14 of the saved halfword kept,
// bit 15 only ORed in, the copy count replaced; +6 alone committed; bit 14
// on every trophy (excluded ones too) of the unlocked categories 2, 4-7
// only, matched as floats; the count's halfword copied with its sign bit.
TEST(TyToyStoreSites, CommitHalves) {
  World w;
  w.us = true;
  w.f.set_u16(kExclusionList, 2);
  w.f.set_u16(kExclusionList + 2, 0xFFFF);
  for (u32 c = 0; c <= 8; ++c) w.category[c] = f64(c);
  w.category[9] = 2.5;
  w.category[10] = 0.0 / 0.0;
  struct Pair {
    u32 id;
    u16 saved, working, expected;
  };
  const std::vector<Pair> pairs{{0, 0x7F12, 0x80AB, 0xFFAB}, {1, 0x8005, 0x0003, 0x8003}, {2, 0x0000, 0x40FE, 0x40FE},
                                {3, 0x3A00, 0x00FF, 0x3AFF}, {4, 0x0080, 0x0000, 0x4000}, {5, 0x0000, 0x0000, 0x0000},
                                {6, 0x0000, 0x0000, 0x4000}, {7, 0x0000, 0x8000, 0xC000}, {8, 0x0000, 0x0000, 0x0000},
                                {9, 0x0000, 0x0001, 0x0001}, {10, 0x0000, 0x0001, 0x0001}};
  for (const Pair& p : pairs) {
    w.f.set_u16(kSavedStates + 2 * p.id, p.saved);
    w.f.set_u16(kWorkingStates + 2 * p.id, p.working);
  }
  w.f.set_u16(kWorking + 6, 0x01D5);  // 0, 2, 4, 6, 7, 8
  w.f.set_u16(kWorking + 8, 0x0020);  // 5 only in +8
  w.f.set_u16(kWorkingCount, 0x8123);
  w.call(kFillOrCommit, {0x80000000});
  for (const Pair& p : pairs) EXPECT_EQ(w.saved(p.id), p.expected) << p.id;
  EXPECT_EQ(w.half(kSavedCategories), 0x01D5);
  EXPECT_EQ(w.half(kSavedCountWord), 0x8123);
  EXPECT_TRUE(w.f.calls_to(kSettingUS).empty());
  EXPECT_EQ(w.lrs(kSavedFlags), (std::vector<u32>{0x80312370}));
  EXPECT_EQ(w.lrs(kSavedCategoryFlags), (std::vector<u32>{0x80312378}));
  EXPECT_EQ(w.lrs(kSavedCount), (std::vector<u32>{0x80312470}));
  EXPECT_EQ(w.f.calls_to(kTrophyField).size(), 4u * kTrophies);  // 2, 4, 6, 7
  EXPECT_EQ(w.lrs(kTrophyField).front(), 0x80312428u);
  EXPECT_TRUE(w.f.calls_to(kOnePlayer).empty());
}

// The fill: 586 bytes from the saved halfwords, +6 from the saved flags,
// +8 cleared, the count's halfword copied; no store choice is asked.
TEST(TyToyStoreSites, FillHalf) {
  World w;
  w.f.set_u16(kSavedCategories, 0x81FF);
  w.f.set_u16(kWorking + 8, 0xFFFF);
  w.f.set_u16(kSavedCountWord, 0xFFFE);
  w.f.set_u16(kSavedStates + 584, 0xC0FE);
  w.call(kFillOrCommit, {0});
  const std::vector<StubCall> copy = w.f.calls_to(kMemcpy);
  ASSERT_EQ(copy.size(), 1u);
  EXPECT_EQ(copy[0].arg(3), kWorkingStates);
  EXPECT_EQ(copy[0].arg(4), kSavedStates);
  EXPECT_EQ(copy[0].arg(5), 586u);
  EXPECT_EQ(copy[0].lr, 0x80312498u);
  EXPECT_EQ(w.lrs(kSavedCount), (std::vector<u32>{0x8031249C}));
  EXPECT_EQ(w.working(292), 0xC0FE);
  EXPECT_EQ(w.half(kWorking + 6), 0x81FF);
  EXPECT_EQ(w.half(kWorking + 8), 0);
  EXPECT_EQ(w.half(kWorkingCount), 0xFFFE);
  EXPECT_TRUE(w.f.calls_to(kOnePlayer).empty());
}

// The developer's give-all on the saved store: its sites, the category
// taken by truncation and tested unsigned (a negative or NaN category is
// marked, 1.9 is category 1, 3.7 and 8.5 are skipped), excluded trophies
// left at 0 and uncounted, the flags 0xF4 and the done byte.
TEST(TyToyStoreSites, GiveAllOnTheSavedStore) {
  constexpr u32 kGiveAll = 0x80311680, kErase = 0x80311960;
  World w;
  w.f.stub(kErase);
  w.us = true;
  w.f.set_u16(kExclusionList, 6);
  w.f.set_u16(kExclusionList + 2, 0xFFFF);
  const f64 cats[] = {1.9, 3.7, 8.5, 2.0, -1.0, 0.0 / 0.0, 2.0, 0.0};
  for (u32 i = 0; i < std::size(cats); ++i) w.category[i] = cats[i];
  w.f.set_u16(kSavedCountWord, 0x7FFE);
  w.f.set_u16(kSavedStates + 2 * 6, 0x1234);
  w.call(kGiveAll);
  const u16 expected[] = {0x0001, 0x0001, 0x0001, 0x4001, 0x4001, 0x4001, 0x1234, 0x0001};
  for (u32 i = 0; i < std::size(expected); ++i) EXPECT_EQ(w.saved(i), expected[i]) << i;
  EXPECT_EQ(w.saved(292), 0x0001);  // category 8
  EXPECT_EQ(w.half(kSavedCountWord), u16(0x7FFE + kTrophies - 1));
  EXPECT_EQ(w.half(kSavedCategories), 0x00F4);
  EXPECT_EQ(rt::read8(w.f.cpu(), 0x804D6EA1), 1u);
  EXPECT_EQ(w.lrs(kSavedFlags), (std::vector<u32>{0x803116A0}));
  EXPECT_EQ(w.lrs(kSavedCategoryFlags), (std::vector<u32>{0x803116A8}));
  EXPECT_EQ(w.lrs(kErase), (std::vector<u32>{0x803116B0}));
  EXPECT_EQ(w.lrs(kSavedCount), std::vector<u32>(kTrophies - 1, 0x803116F8));
  EXPECT_EQ(w.lrs(kTrophyField), std::vector<u32>(kTrophies - 1, 0x80311718));
  EXPECT_EQ(w.lrs(kSettingUS), std::vector<u32>(kTrophies, 0x803116BC));
  EXPECT_TRUE(w.f.calls_to(kOnePlayer).empty());
}

// Entering the trophy scene: the exit byte cleared, category 2 marked by
// the guest exclusion test, the second archive loaded with its names and
// words when missing, and the fill asked for last.
TEST(TyToyStoreSites, EnteringTheSceneSites) {
  constexpr u32 kEnter = 0x8031263C, kExcluded = 0x80304CC8, kLoadSymbols = 0x80016C64;
  for (const u32 second : {0u, 0x80B05000u}) {
    World w;
    w.f.stub(kFillOrCommit);
    w.f.stub(kExcluded, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 3 ? 0 : 1; });
    w.f.stub(kLoadSymbols, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80B06000; });
    w.f.set_u32(0x804D6ED0, 0x80B07000);
    w.f.set_u32(0x804D6ECC, second);
    w.f.set_u8(kWorking + 4, 0xA5);
    w.category[2] = 2.75;
    w.category[3] = 2.0;
    w.category[4] = -2.0;
    w.f.cpu().regs.cr = 0xFFFFFFFF;
    w.call(kEnter);
    EXPECT_EQ(rt::read8(w.f.cpu(), kWorking + 4), 0u);
    EXPECT_EQ(w.saved(2), 0x4000);
    EXPECT_EQ(w.saved(3), 0);
    EXPECT_EQ(w.saved(4), 0);
    EXPECT_EQ(w.half(kSavedCategories), 4);
    EXPECT_EQ(w.half(kWorking + 6), 4);
    EXPECT_EQ(w.lrs(kExcluded), std::vector<u32>(kTrophies, 0x80312718));
    EXPECT_EQ(w.lrs(kTrophyField), std::vector<u32>(kTrophies - 1, 0x8031272C));
    const std::vector<StubCall> loads = w.f.calls_to(kLoadSymbols);
    if (second == 0) {
      ASSERT_EQ(loads.size(), 1u);
      EXPECT_EQ(std::vector<u32>(loads[0].r.begin(), loads[0].r.begin() + 6),
                (std::vector<u32>{0x803FE770, 0x804D6EA8, 0x803FE77C, 0x804D6EA4, 0x803FE78C, 0}));
      EXPECT_FALSE(loads[0].float_args());
      EXPECT_EQ(loads[0].lr, 0x803127A8u);
      EXPECT_EQ(rt::read32(w.f.cpu(), 0x804D6ECC), 0x80B06000u);
    } else {
      EXPECT_TRUE(loads.empty());
      EXPECT_EQ(rt::read32(w.f.cpu(), 0x804D6ECC), second);
    }
    const std::vector<StubCall> fill = w.f.calls_to(kFillOrCommit);
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_EQ(fill[0].arg(3), 0u);
    EXPECT_EQ(fill[0].lr, 0x803127B4u);
    EXPECT_EQ(w.f.calls().back().target, kFillOrCommit);
  }
}

// The state accessors over halfwords with their top bits in play, in the
// store each choice picks: copies are the low byte unextended, the marks
// are the bare bits, the first-unlock clear subtracts 0x8000 whatever the
// halfword holds, the category-mark clear flips 0x4000 only when set.
TEST(TyToyStoreSites, AccessorsOverHighBits) {
  constexpr u32 kCopies = 0x803048C0, kNewMark = 0x80304924, kSubtractMark = 0x80304988;
  constexpr u32 kCategoryMark = 0x803049F4, kClearCategoryMark = 0x80304A58, kTotal = 0x80304870;
  struct Case {
    u16 state;
    u32 copies, new_mark, category_mark;
    u16 after_subtract, after_clear;
  };
  const Case cases[] = {
      {0xFFFF, 0xFF, 0x8000, 0x4000, 0x7FFF, 0xBFFF}, {0x80FE, 0xFE, 0x8000, 0, 0x00FE, 0x80FE},
      {0x7F80, 0x80, 0, 0x4000, 0xFF80, 0x3F80},      {0x0005, 0x05, 0, 0, 0x8005, 0x0005},
  };
  for (const bool working : {false, true}) {
    for (const Case& k : cases) {
      World w;
      plant_call_counts(w.f, kCopies, {{kOnePlayer, 1}, {kGameMode, 1}, {kSavedFlags, 1}});
      plant_call_counts(w.f, kNewMark, {{kOnePlayer, 1}, {kGameMode, 1}, {kSavedFlags, 1}});
      plant_call_counts(w.f, kSubtractMark, {{kOnePlayer, 1}, {kGameMode, 1}, {kSavedFlags, 1}});
      plant_call_counts(w.f, kCategoryMark, {{kOnePlayer, 1}, {kGameMode, 1}, {kSavedFlags, 1}});
      plant_call_counts(w.f, kClearCategoryMark, {{kOnePlayer, 2}, {kGameMode, 2}, {kSavedFlags, 2}});
      if (working) w.game_mode = 0x80000F0C;
      const u32 store = working ? kWorkingStates : kSavedStates;
      const u32 id = 291;
      w.f.set_u16(store + 2 * id, k.state);
      w.call(kCopies, {id});
      EXPECT_EQ(w.f.cpu().regs.gpr[3], k.copies) << k.state;
      w.call(kNewMark, {id});
      EXPECT_EQ(w.f.cpu().regs.gpr[3], k.new_mark) << k.state;
      w.call(kCategoryMark, {id});
      EXPECT_EQ(w.f.cpu().regs.gpr[3], k.category_mark) << k.state;
      w.call(kSubtractMark, {id});
      EXPECT_EQ(w.half(store + 2 * id), k.after_subtract) << k.state;
      w.f.set_u16(store + 2 * id, k.state);
      w.call(kClearCategoryMark, {id});
      EXPECT_EQ(w.half(store + 2 * id), k.after_clear) << k.state;
      EXPECT_EQ(w.f.calls_to(kSavedFlags).empty(), working);
    }
  }
  // The distinct count's halfword, sign-extended, from the store chosen.
  for (const u16 count : {u16(0x8000), u16(0xFFFF), u16(0x7FFF)}) {
    World w;
    plant_calls(w.f, kTotal, {kOnePlayer, kGameMode, kSavedCount});
    w.f.set_u16(kSavedCountWord, count);
    w.call(kTotal);
    EXPECT_EQ(w.f.cpu().regs.gpr[3], u32(i32(i16(count))));
  }
}

// The info window reads the current trophy afresh for each of its six
// properties, and every call returns at its own site.
TEST(TyToyStoreSites, InfoWindowSitesAndFreshIds) {
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  constexpr u32 kRing = 0x80620000, kList = 0x80621000;
  f.set_u32(0x804D6EE0, kRing);
  f.set_u32(0x804D6EDC, kList);
  f.set_u16(kRing + 340, 0);
  for (u32 i = 0; i < 6; ++i) f.set_u16(kList + 2 * i, u16(0x8100 + i));
  f.stub(0x80302834, [](rt::Cpu& c) { c.regs.gpr[3] = 0x81200000; });
  f.stub(0x80301FB4, [](rt::Cpu& c) { c.regs.gpr[3] = 0x81300000; });
  f.stub(kTrophyField, [](rt::Cpu& c) {
    const u32 ring = rt::read32(c, 0x804D6EE0);
    rt::write16(c, ring + 340, u16(rt::read16(c, ring + 340) + 1));
    set_fpr(c.regs, 1, 0.0);
  });
  for (const u32 a : {0x80302810u, 0x80302AB0u, 0x80302AC0u, 0x80302B90u, 0x80302B10u, 0x80302BB0u, 0x80302A3Cu,
                      0x80323CF4u, 0x80302BE4u})
    f.stub(a);
  f.call(kInfoWindow);
  std::vector<u32> lrs, ids;
  for (const StubCall& c : f.calls()) lrs.push_back(c.lr);
  for (const StubCall& c : f.calls_to(kTrophyField)) ids.push_back(c.arg(3));
  EXPECT_EQ(lrs, (std::vector<u32>{0x803117C8, 0x803117DC, 0x803117EC, 0x803117F4, 0x803117FC, 0x80311810,
                                   0x80311820, 0x80311828, 0x80311838, 0x80311854, 0x80311874, 0x80311894,
                                   0x803118B4, 0x803118D4, 0x803118F4, 0x8031191C, 0x80311928}));
  EXPECT_EQ(ids, (std::vector<u32>{0xFFFF8100, 0xFFFF8101, 0xFFFF8102, 0xFFFF8103, 0xFFFF8104, 0xFFFF8105}));
}

TEST(TyToyStoreSites, InfoWindowReportSite) {
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  f.stub(0x80302834, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(0x803456A8);
  f.call(kInfoWindow);
  ASSERT_EQ(f.calls_to(0x803456A8).size(), 1u);
  EXPECT_EQ(f.calls_to(0x803456A8)[0].lr, 0x8031193Cu);
}

}  // namespace
}  // namespace ty_toy_store_sites
}  // namespace korv::game::ty_toy_store_sites_test

// The category flag test, the order position, the sort key and the order
// fill in lockstep against guest code written from their steps: flag bits
// 0 to 64 in either store, positions of sign-extended ids present once,
// twice or not at all, keys at and above 0x8000 of every kind under every
// language answer, and both fill directions over counts 0, 3, 293 and a
// negative one.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the lookups and table builders that put trophies in order, each test on a bench of its
// own. A shared setup loads the guest code, registers the ports and fills the tables, so it has to
// run before a test overwrites the parts it varies. The ports answer from an array in guest
// memory, which lets a test change language, mode or store between checks without registering
// anything again. Each test ends by comparing the number of checks with the product of its loops.
const korv::testing::GuestCode& guest_code_ty_toy_keys_order_lockstep();

namespace korv::game::ty_toy_keys_order_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kFlagBit = 0x80304B0C, kExists = 0x80304CC8, kPosition = 0x803062BC, kText = 0x803063D4;
constexpr u32 kKey = 0x803064B8, kBuild = 0x8030663C, kFill = 0x803067BC;
constexpr u32 kSavedStates = 0x80A00000, kSavedCategories = 0x80A00300, kSavedCount = 0x80A00310;
constexpr u32 kAnswers = 0x80A01000;  // setting JP, saved JP, saved US, 1P mode, game mode, setting US
constexpr u32 kRegionList = 0x80A01400, kAltList = 0x80A01480;
constexpr u32 kDesc = 0x80A02000, kSortTable = 0x80A04000, kOrder = 0x80A05000;
constexpr u32 kTrophies = 293;

u32 answer(rt::Cpu& c, u32 k) { return rt::read32(c, kAnswers + 4 * k); }
void setting_jp(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 0); }
void saved_jp(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 1); }
void saved_us(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 2); }
void one_player(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 3); }
void game_mode(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 4); }
void setting_us(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 5); }
void saved_states(rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; }
void saved_categories(rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; }
void saved_count(rt::Cpu& c) { c.regs.gpr[3] = kSavedCount; }

void base(testing::LockstepBench& bench) {
  bench.load(guest_code_ty_toy_keys_order_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8000ADB4, setting_jp, rk::r3);
  bench.register_port(0x8000ADD4, setting_us, rk::r3);
  bench.register_port(0x8000AE58, saved_jp, rk::r3);
  bench.register_port(0x8000AE90, saved_us, rk::r3);
  bench.register_port(0x8016B498, one_player, rk::r3);
  bench.register_port(0x801A4310, game_mode, rk::r3);
  bench.register_port(0x8015CC78, saved_states, rk::r3);
  bench.register_port(0x8015CC84, saved_categories, rk::r3);
  bench.register_port(0x8015CC90, saved_count, rk::r3);
  rt::Cpu& c = bench.cpu();
  // These words hold the addresses of the tables, so the tables can sit anywhere in guest memory
  // that the other regions leave free.
  rt::write32(c, 0x804D6EBC, kDesc);
  rt::write32(c, 0x804D6E64, kSortTable);
  rt::write32(c, 0x804D6EDC, kOrder);
  rt::write32(c, 0x804D6EB4, kRegionList);
  rt::write32(c, 0x804D6EB8, kAltList);
  // Both lists end with 0xFFFF. Each has one entry with the top bit set, which tells a
  // sign-extended comparison from a plain one, and 9 stands twice in the second list.
  const u16 region[] = {0x8002, 40, 12, 0xFFFF};
  const u16 alt[] = {9, 0x8001, 77, 30, 9, 0xFFFF};
  for (u32 i = 0; i < 4; ++i) rt::write16(c, kRegionList + 2 * i, region[i]);
  for (u32 i = 0; i < 6; ++i) rt::write16(c, kAltList + 2 * i, alt[i]);
  // Fields lie 0x1111 apart and there are fewer than 0x1111 rows, so no value occurs twice and a
  // wrong row or field shows. Field 0 crosses the sign bit at id 256: id 7 gives 0x7F07, id 292
  // gives 0x8024.
  for (u32 id = 0; id < kTrophies + 4; ++id)
    for (u32 k = 0; k < 6; ++k) rt::write16(c, kDesc + 12 * id + 2 * k, u16(0x7F00 + 0x1111 * k + id));
  // The value names its own place: row 5 of column 1 holds 0x8405.
  for (u32 row = 0; row < kTrophies + 1; ++row)
    for (u32 col = 0; col < 3; ++col) rt::write16(c, kSortTable + 6 * row + 2 * col, u16(0x8000 + 0x400 * col + row));
}

// A list shorter than six leaves the later answers as they were, so a test that passes five does
// not touch setting US.
void set_answers(rt::Cpu& c, std::initializer_list<u32> answers) {
  u32 k = 0;
  for (const u32 a : answers) rt::write32(c, kAnswers + 4 * k++, a);
}

TEST(TyToyKeysOrderLockstep, CategoryFlagBit) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  base(bench);
  rt::Cpu& c = bench.cpu();
  // The saved flags have bits 0, 5, 10 and 15 set; the working halfwords together have bits 1, 8
  // and 15. Bits 0, 1, 5, 8 and 10 therefore tell the stores apart.
  rt::write16(c, kSavedCategories, 0x8421);
  rt::write16(c, 0x804A2852, 0x0102);
  rt::write16(c, 0x804A2854, 0x8000);
  struct Store {
    const char* what;
    u32 one_player, mode;
  };
  // 0x10C00 has 12 in its second byte but 0 in its lowest, so it must still choose the saved
  // store, while 0xFFFFFF0C ends in 12 and chooses the working copy.
  for (const Store& s : {Store{"saved", 0, 0x10C00}, Store{"one player", 1, 0}, Store{"mode 12", 0, 0xFFFFFF0C}}) {
    set_answers(c, {0, 0, 0, s.one_player, s.mode});
    // C++ leaves a 32-bit shift by 32 or more undefined, so the large numbers matter here. 0x4F
    // and 0x8000000F both have 15 in their low six bits.
    for (const u32 n : {0u, 1u, 5u, 8u, 10u, 15u, 16u, 31u, 32u, 63u, 64u, 0x4Fu, 0xFFFFFFFFu, 0x8000000Fu})
      testing::expect_clean_check(bench, checked, s.what, kFlagBit, {n});
  }
  EXPECT_EQ(checked[kFlagBit], 42u);
}

TEST(TyToyKeysOrderLockstep, ExistenceAndTextNumber) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  base(bench);
  rt::Cpu& c = bench.cpu();
  // Each bit of the counter is one answer: 10 is binary 1010, which sets saved JP and setting US
  // only.
  for (u32 languages = 0; languages < 16; ++languages) {
    // setting JP, saved JP, saved US, setting US
    set_answers(c, {languages & 1, (languages >> 1) & 1, (languages >> 2) & 1, 0, 0, languages >> 3});
    // The ids cover entries of both lists, with 0x8001 and 0x8002 given plain and sign-extended;
    // 13 and 31 are in neither list.
    for (const u32 id : {12u, 40u, 0xFFFF8002u, 0x8002u, 13u, 9u, 0xFFFF8001u, 0x8001u, 30u, 31u}) {
      testing::expect_clean_check(bench, checked, "exists", kExists, {id});
      testing::expect_clean_check(bench, checked, "text", kText, {id, 2, 296});
      testing::expect_clean_check(bench, checked, "text, other bases", kText, {id, 0xFFFFFFF0, 0x7FFFFFFF});
    }
  }
  EXPECT_EQ(checked[kExists], 160u);
  EXPECT_EQ(checked[kText], 320u);
}

TEST(TyToyKeysOrderLockstep, SortTable) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  base(bench);
  rt::Cpu& c = bench.cpu();
  struct Case {
    const char* what;
    std::vector<u32> owned;
    u32 one_player, mode;
  };
  const std::vector<Case> cases{
      {"nothing owned", {}, 0, 0},
      {"two owned", {4, 9}, 0, 0},
      {"several, run copy", {0, 3, 100, 200, 292}, 1, 0},
      {"several, mode 12", {1, 2, 150, 291}, 0, 0x30C},
  };
  for (const Case& k : cases) {
    for (u32 jp = 0; jp < 2; ++jp) {
      set_answers(c, {jp, jp, 1 - jp, k.one_player, k.mode, 1 - jp});
      // Both stores start with a low byte of 0 and some high bits set, so that high bits alone
      // must not count as owning a trophy.
      for (u32 id = 0; id < kTrophies; ++id) {
        rt::write16(c, kSavedStates + 2 * id, 0x8100);
        rt::write16(c, 0x804A2856 + 2 * id, 0x4200);
      }
      // Only the store that the answers choose gets the owned trophies, so a read of the other
      // finds none.
      const u32 states = k.one_player != 0 || (k.mode & 0xFF) == 12 ? 0x804A2856 : kSavedStates;
      // Do not add id 128 to an owned list: 0x8080 + 128 is 0x8100, the same value the unowned
      // trophies have in the saved store.
      for (const u32 id : k.owned) rt::write16(c, states + 2 * id, u16(0x8080 + id));
      // Keys: own keys at and above 0x8000; the other orders name the owned
      // keys backwards from position 0, one of them twice, the rest unowned.
      for (u32 id = 0; id < kTrophies; ++id)
        for (u32 kk = 0; kk < 6; ++kk) rt::write16(c, kDesc + 12 * id + 2 * kk, u16(0x7000 + id));
      // With {4, 9} owned, the own keys are 0x800C and 0x801B. Field 2 then holds 0x801B in row 2
      // and 0x800C in row 3, and field 4 holds the same pair in rows 4 and 5.
      for (u32 i = 0; i < k.owned.size(); ++i) {
        const u32 id = k.owned[i];
        rt::write16(c, kDesc + 12 * id, u16(0x8000 + 3 * id));
        const u32 back = k.owned[k.owned.size() - 1 - i];
        for (const u32 field : {2u, 4u, 6u, 8u, 10u}) rt::write16(c, kDesc + 12 * (i + field) + field, u16(0x8000 + 3 * back));
      }
      // Clearing the table keeps the previous build's rows from passing for this one's. The extra
      // row after the last trophy keeps its value from the setup.
      for (u32 i = 0; i < 3 * kTrophies; ++i) rt::write16(c, kSortTable + 2 * i, 0);
      testing::expect_clean_check(bench, checked, k.what, kBuild, {});
    }
  }
  EXPECT_EQ(checked[kBuild], 2 * cases.size());
}

TEST(TyToyKeysOrderLockstep, OrderPosition) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  base(bench);
  rt::Cpu& c = bench.cpu();
  for (u32 i = 0; i < kTrophies; ++i) rt::write16(c, kOrder + 2 * i, u16(0x100 + i));
  // The same value at 4 and 200 tells a search that stops at the first match from one that goes on
  // to the last.
  rt::write16(c, kOrder + 2 * 4, 0xFFFF);
  rt::write16(c, kOrder + 2 * 200, 0xFFFF);
  rt::write16(c, kOrder + 2 * 292, 0x8000);
  rt::write16(c, kOrder + 2 * 293, 0x0042);  // past the order: never found
  // 0xFFFF and 0x8000 come both plain and sign-extended, and 0x10100 shares its low halfword with
  // 0x100, which is at position 0.
  for (const u32 id : {0x100u, 0x101u, 0x124u, 0xFFFFFFFFu, 0xFFFFu, 0xFFFF8000u, 0x8000u, 0x42u, 0x10100u})
    testing::expect_clean_check(bench, checked, "position", kPosition, {id});
  EXPECT_EQ(checked[kPosition], 9u);
}

TEST(TyToyKeysOrderLockstep, SortKeyOfEachKind) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  base(bench);
  rt::Cpu& c = bench.cpu();
  for (u32 jp = 0; jp < 2; ++jp)
    for (u32 saved = 0; saved < 4; ++saved) {
      set_answers(c, {jp, saved & 1, saved >> 1, 0, 0});
      // 0x102 and 0x80000003 have 2 and 3 as their low bytes, so a kind cut to a byte would pass
      // for an ordinary one.
      for (const u32 kind : {0u, 1u, 2u, 3u, 4u, 0x102u, 0xFFu, 0x80000003u})
        for (const u32 id : {0u, 7u, 292u, 0x10005u, 0x8123u})
          testing::expect_clean_check(bench, checked, "key", kKey, {id, kind});
    }
  EXPECT_EQ(checked[kKey], 2u * 4 * 8 * 5);
}

TEST(TyToyKeysOrderLockstep, OrderFill) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  base(bench);
  rt::Cpu& c = bench.cpu();
  // 0xFFFE is -2 as a signed halfword but 65534 as an unsigned one, far more than the order can
  // hold.
  for (const u32 count : {0u, 1u, 3u, 292u, 293u, 0xFFFEu})
    for (const u32 col : {0u, 1u, 2u})
      for (const u32 reverse : {0u, 1u, 0x80000000u}) {
        rt::write16(c, kSavedCount, u16(count));
        // The refill makes untouched entries visible, and the one past the last trophy shows a
        // write that runs over the end.
        for (u32 i = 0; i < kTrophies + 1; ++i) rt::write16(c, kOrder + 2 * i, u16(0xA000 + i));
        testing::expect_clean_check(bench, checked, "fill", kFill, {col, reverse});
      }
  EXPECT_EQ(checked[kFill], 6u * 3 * 3);
}

}  // namespace
}  // namespace korv::game::ty_toy_keys_order_lockstep_test

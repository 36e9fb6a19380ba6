// The save block's defaults: the boot record and the time mark, the whole
// block's initialisation (its calls, sites and the rules copied through the
// block's symbol), the reset of the general region and of a name bank (every
// store in order, the steps a kept region skips, the default names copied
// up to the field's end), the option flags' re-derivation and the per-port
// and set-up player bytes.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <string>
#include <vector>

#include "gm_save_fixture.h"

namespace korv::game::gm_save_defaults_test {
namespace {

using gm_save_testing::fighter;
using gm_save_testing::kBlock;
using gm_save_testing::kBlockPointer;
using gm_save_testing::kBlockSymbol;
using gm_save_testing::name_record;
using gm_save_testing::SaveFixture;
using gm_save_testing::store;

// The record's first word holds the reset flag, three cleared words follow, and the time mark sits
// at + 0x10.
constexpr u32 kBoot = 0x8046B0F0;
constexpr u32 kGetTime = 0x8000AFBC, kResetCode = 0x803486B4;
constexpr u32 kMemzero = 0x8000C160, kDvdPath = 0x8033796C;
constexpr u32 kSetLanguage = 0x8000AD98, kSetSavedLanguage = 0x8000AE18, kGetLanguage = 0x8000AD8C;
constexpr u32 kRegionReset = 0x8015F600, kAudio = 0x80028690, kVideoMode = 0x8015F500;
constexpr u32 kClearStats = 0x8015EF30;
constexpr u32 kToyA = 0x80311960, kToyB = 0x803124BC, kToyPick = 0x80305058, kToyUnlock = 0x8030562C,
              kToyCount = 0x803048C0;
constexpr u32 kTotals = 0x801623FC, kPowerCount = 0x80162B98, kUnlockQuery = 0x80164430, kUnlock = 0x80164504;
// The first is a function that answers the address of a default name, or 0 for none; the second is
// the address of the byte that ends a name.
constexpr u32 kDefaultName = 0x8023749C, kEndByte = 0x804D3EE4;

TEST(GmSaveBootRecord, WarmResetFlagThenZerosThenTheTimeMark) {
  for (const auto& [code, flag] :
       {std::pair{0x80000000u, 1u}, std::pair{0x80000001u, 0u}, std::pair{0u, 0u}, std::pair{0x00000080u, 0u}}) {
    SaveFixture s;
    s.plant(0x8015FCC0, {kResetCode, kGetTime});
    // Six words are filled although five are written, so the last one shows where the record's
    // stores must stop.
    for (u32 k = 0; k < 6; ++k) s.f.set_u32(kBoot + 4 * k, 0xFFFFFFFF);
    bool untouched_at_reset_call = false;
    s.f.stub(kResetCode, [&, code](rt::Cpu& c) {
      // The stub runs in the middle of the function, so it can see that the reset code is asked
      // for before the first word changes.
      untouched_at_reset_call = rt::read32(c, kBoot) == 0xFFFFFFFF;
      c.regs.gpr[3] = code;
    });
    s.answer(kGetTime, 0x0BADCAFE);
    s.run(0x8015FCC0);
    EXPECT_TRUE(untouched_at_reset_call);
    EXPECT_EQ(s.data_stores(), (std::vector<std::string>{store(kBoot, fmt::format("{:08X}", flag)),
                                                         store(kBoot + 4, "00000000"), store(kBoot + 8, "00000000"),
                                                         store(kBoot + 12, "00000000"), store(kBoot + 16, "0BADCAFE")}))
        << fmt::format("{:#x}", code);
    EXPECT_EQ(s.u32_at(kBoot + 20), 0xFFFFFFFFu);
    ASSERT_EQ(s.f.calls().size(), 2u);
    EXPECT_EQ(s.f.calls()[0].lr, SaveFixture::site(0x8015FCC0, 0));
    EXPECT_EQ(s.f.calls()[1].lr, SaveFixture::site(0x8015FCC0, 1));
    EXPECT_EQ(s.f.calls()[1].sp, testing::kStackTop - 16);
    // the time is asked after the four words are stored
  }
}

TEST(GmSaveBootRecord, ElapsedTimeReadsTheOldMarkFirstAndWraps) {
  const struct {
    // The difference is unsigned and wraps: 5 - 10 gives FFFFFFFB, and a clock that rolled over
    // from FFFFFFF0 to 10 still gives 0x20.
    u32 old_mark, now, elapsed;
  } rows[] = {{100, 160, 60}, {160, 160, 0}, {10, 5, 0xFFFFFFFB}, {0xFFFFFFF0, 0x10, 0x20}};
  for (const auto& row : rows) {
    SaveFixture s;
    s.plant(0x8015FC74, {kGetTime});
    s.f.set_u32(kBoot + 0x10, row.old_mark);
    s.f.stub(kGetTime, [row](rt::Cpu& c) {
      rt::write32(c, kBoot + 0x10, 0x77777777);  // read before the call: no effect
      c.regs.gpr[3] = row.now;
    });
    EXPECT_EQ(s.run(0x8015FC74), row.elapsed) << row.old_mark << " " << row.now;
    // The new mark must also replace the 0x77777777 written by the stub, so the store comes after
    // the call.
    EXPECT_EQ(s.u32_at(kBoot + 0x10), row.now);
    EXPECT_EQ(s.f.calls()[0].sp, testing::kStackTop - 16);
  }
}

TEST(GmSaveWholeBlock, CallsInOrderAndTheRulesThroughTheSymbol) {
  // 0xFFFFFFFF stands for a path that was not found. Entry 0 is a valid result and must count as
  // present.
  for (const u32 entry : {0u, 0x1234u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(fmt::format("entry {:#x}", entry));
    SaveFixture s;
    s.plant(0x8015FBA4, {kMemzero, kDvdPath, kSetLanguage, kSetSavedLanguage, kSetLanguage, kSetSavedLanguage,
                         kRegionReset, kAudio, kVideoMode});
    for (const u32 fn : {kMemzero, kSetLanguage, kSetSavedLanguage, kRegionReset, kAudio, kVideoMode}) s.f.stub(fn);
    s.answer(kDvdPath, entry);
    // Steps of 7 give 24 distinct bytes, so a swapped or repeated word in the copy shows.
    for (u32 k = 0; k < 24; ++k) s.f.set_u8(0x803D4A48 + k, u8(0xC1 + 7 * k));
    s.run(0x8015FBA4);
    const bool present = entry != 0xFFFFFFFF;
    const u32 lang = present ? 1 : 0;
    // The two language calls appear twice in the planted list, once per branch. A present file
    // uses sites 2 and 3, a missing one sites 4 and 5.
    const u32 first_site = present ? 0 : 1;
    const auto& calls = s.f.calls();
    // Four calls come before the regions, then one per region, then the audio and video calls.
    ASSERT_EQ(calls.size(), 4u + 8u + 2u);
    auto expect_call = [&](u32 n, u32 target, u32 k, std::vector<u32> args) {
      SCOPED_TRACE(n);
      EXPECT_EQ(calls[n].target, target);
      EXPECT_EQ(calls[n].lr, SaveFixture::site(0x8015FBA4, k));
      EXPECT_EQ(calls[n].sp, testing::kStackTop - 16);
      for (u32 a = 0; a < args.size(); ++a) EXPECT_EQ(calls[n].arg(3 + a), args[a]) << "r" << 3 + a;
    };
    expect_call(0, kMemzero, 0, {kBlock, 0x10A30});
    expect_call(1, kDvdPath, 1, {0x803D4ABC});
    expect_call(2, kSetLanguage, 2 + 2 * first_site, {lang});
    expect_call(3, kSetSavedLanguage, 3 + 2 * first_site, {lang});
    // The eight resets share site 6, so they come from one loop, and each passes 1 to keep what a
    // full reset would also lock again.
    for (u32 region = 1; region <= 8; ++region) expect_call(3 + region, kRegionReset, 6, {region, 1});
    expect_call(12, kAudio, 7, {});
    expect_call(13, kVideoMode, 8, {});
    // the rules: six words in ascending order at the block's own symbol
    std::vector<std::string> expected;
    for (u32 k = 0; k < 6; ++k) {
      std::string bytes;
      for (u32 b = 0; b < 4; ++b) bytes += fmt::format("{:02X}", u8(0xC1 + 7 * (4 * k + b)));
      expected.push_back(store(kBlockSymbol + 0x1850 + 4 * k, bytes));
    }
    // The callees are stubs that store nothing, so the copied rules must be the entire list.
    EXPECT_EQ(s.data_stores(), expected);
  }
}

// The stand-ins of a region reset: memzero clears (unless told not to, so
// that every store left is the port's), the statistics clear and the others
// record; the unlock queries at the end answer as given.
struct RegionReset : SaveFixture {
  RegionReset(u32 count, u32 unlocked, u32 language = 1) {
    // The order matters because a callee's position is its site number. kMemzero stands at 1 and
    // 8, and kClearStats at 0 for fighters and 14 for names; the link register checks below use
    // these numbers.
    plant(kRegionReset, {kClearStats, kMemzero, kToyA, kToyB, kToyPick, kToyUnlock, kGetLanguage, kSetSavedLanguage,
                         kMemzero, kTotals, kPowerCount, kToyCount, kUnlockQuery, kUnlock, kClearStats, kDefaultName});
    f.stub(kMemzero, [this](rt::Cpu& c) {
      // The switch is read at each call, so a test can change it after construction. The lambda
      // holds this, so the object must stay where it was built.
      if (!memzero_clears) return;
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
    for (const u32 fn : {kClearStats, kToyA, kToyB, kToyUnlock, kSetSavedLanguage, kTotals, kPowerCount, kUnlock})
      f.stub(fn);
    // The low halfword FFFE is what counts: it must reach kToyUnlock sign-extended, as FFFFFFFE.
    answer(kToyPick, 0x1234FFFE);
    answer(kGetLanguage, language);
    answer(kToyCount, count);
    answer(kUnlockQuery, unlocked);
    // The reset loads this constant from memory and hands it to kToyPick as its float argument.
    f.set_u32(0x804DA228, std::bit_cast<u32>(0.3f));
  }
  bool memzero_clears = true;
};

TEST(GmSaveRegionReset, GeneralRegionStoresAndCallsInOrder) {
  // 0x100 takes the same path as 1, so the whole word is tested and not just its low byte.
  for (const u32 keep : {1u, 0u, 0x100u}) {
    SCOPED_TRACE(fmt::format("keep {:#x}", keep));
    RegionReset s(1, 0);
    s.memzero_clears = false;
    // A signalling NaN, a negative NaN and negative zero come back changed if the copy goes
    // through float arithmetic or conversion, so they prove that the bits move untouched.
    const u64 prefs[4] = {0x7FF0000000000001ull, 0xFFF8000000000000ull, 0x0123456789ABCDEFull, 0x8000000000000000ull};
    for (u32 k = 0; k < 4; ++k) rt::write64(s.cpu(), 0x803D4A60 + 8 * k, prefs[k]);
    for (u32 i = 0; i < gm_save_testing::kBlockSize; i += 4) s.f.set_u32(kBlock + i, 0xA5A5A5A5);
    s.run(kRegionReset, {1, keep});

    // the fighters' versus counts, then the preferences (bits unchanged), in
    // order, and nothing else: the clears go through memzero
    std::vector<std::string> expected;
    for (u32 i = 0; i < 25; ++i)
      for (u32 k = 0; k < 25; ++k) expected.push_back(store(fighter(i) + 2 * k, "0000"));
    for (u32 k = 0; k < 4; ++k) expected.push_back(store(kBlock + 0x1CB0 + 8 * k, fmt::format("{:016X}", prefs[k])));
    EXPECT_EQ(s.data_stores(), expected);

    std::vector<std::pair<u32, std::vector<u32>>> order;
    for (u32 i = 0; i < 25; ++i) order.push_back({kClearStats, {fighter(i) + 0x34}});
    // This clear runs from 0x1CD0 for 604 bytes and ends at 0x1F2C, where the fighter records
    // start, so it does not touch the counts just reset.
    order.push_back({kMemzero, {kBlock + 0x1CD0, 604}});
    order.push_back({kToyA, {}});
    // A kept region skips the three toy steps here and the unlock step at the end.
    if (keep == 0) {
      order.push_back({kToyB, {}});
      order.push_back({kToyPick, {2, 99, 0}});
      order.push_back({kToyUnlock, {0xFFFFFFFE, 1}});
    }
    order.push_back({kGetLanguage, {}});
    order.push_back({kSetSavedLanguage, {1}});
    // 0x1868 plus 1096 is 0x1CB0, so the clear starts right after the 24 bytes of rules and stops
    // right before the preferences. A longer one would erase the defaults and language already
    // written.
    order.push_back({kMemzero, {kBlock + 0x1868, 1096}});
    order.push_back({kTotals, {50}});
    order.push_back({kPowerCount, {}});
    if (keep == 0) {
      order.push_back({kToyCount, {165}});
      order.push_back({kUnlockQuery, {20}});
      order.push_back({kUnlock, {20}});
    }
    const auto& calls = s.f.calls();
    ASSERT_EQ(calls.size(), order.size());
    u32 memzero_site = 0;
    for (u32 n = 0; n < order.size(); ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(calls[n].target, order[n].first);
      for (u32 a = 0; a < order[n].second.size(); ++a) EXPECT_EQ(calls[n].arg(3 + a), order[n].second[a]);
      EXPECT_EQ(calls[n].sp, testing::kStackTop - 176);
      if (order[n].first == kMemzero) {
        // The counter is 0 at the first clear and nonzero after it, which maps the two clears to
        // sites 1 and 8.
        EXPECT_EQ(calls[n].lr, SaveFixture::site(kRegionReset, memzero_site++ ? 8 : 1));
      }
      if (order[n].first == kClearStats) {
        EXPECT_EQ(calls[n].lr, SaveFixture::site(kRegionReset, 0));
      }
      if (order[n].first == kToyPick) {
        // The register holds the single widened to a double, which differs from the double 0.3.
        EXPECT_EQ(calls[n].farg(1), f64(0.3f));
      }
    }
    // Offset 0x32 is the first halfword after the 25 counts and must keep the filler.
    EXPECT_EQ(s.u16_at(fighter(0) + 0x32), 0xA5A5);
  }
}

TEST(GmSaveRegionReset, UnlockStepStopsOnTheQueries) {
  const struct {
    u32 count, unlocked;
    u32 tail;  // calls after the power count
  } rows[] = {{0, 0, 1}, {0xFFFFFFFF, 0, 1}, {0x80000000, 0, 1}, {1, 1, 2}, {1, 0x100, 2}, {0x7FFFFFFF, 0, 3}};
  for (const auto& row : rows) {
    RegionReset s(row.count, row.unlocked);
    s.run(kRegionReset, {1, 0});
    const auto& calls = s.f.calls();
    u32 n = 0;
    while (n < calls.size() && calls[n].target != kPowerCount) ++n;
    // n is the position of the power count call, so this is the number of calls after it.
    EXPECT_EQ(calls.size() - n - 1, row.tail) << row.count << " " << row.unlocked;
  }
  // the saved language follows the setting
  RegionReset s(1, 0, 0);
  s.run(kRegionReset, {1, 1});
  EXPECT_EQ(s.f.calls_to(kSetSavedLanguage).at(0).arg(3), 0u);
}

// The name text at a record, up to 10 bytes.
std::vector<u8> text_at(SaveFixture& s, u32 record, u32 n) {
  std::vector<u8> out;
  for (u32 k = 0; k < n; ++k) out.push_back(s.u8_at(record + 0x198 + k));
  return out;
}

TEST(GmSaveRegionReset, NameBankStoresInOrderWithTheDefaultNames) {
  constexpr u32 kTexts = 0x80810000;
  constexpr u8 kEnd = 0x2E;
  // Region 1 is the general one and regions 2 to 8 are the seven name banks, so this covers the
  // first and the last bank.
  for (const u32 region : {2u, 8u}) {
    SCOPED_TRACE(region);
    RegionReset s(1, 0);
    s.f.set_u8(kEndByte, kEnd);
    const u32 bank = region - 2;
    // A bank is 19 records of 420 bytes, 7980 in all, so the filler runs 20 bytes past its end.
    for (u32 i = 0; i < 8000; i += 4) s.f.set_u32(kBlock + 0x2FF8 + 7980 * bank + i, 0xA5A5A5A5);
    s.f.set_u32(kBlock + 0x2FF8 + 7980 * bank - 4, 0x12345678);
    // slot j's default: j letters then the end byte; slot 3 none
    for (u32 j = 0; j < 19; ++j) {
      // The length is j % 9, so it runs from 0 to the field's limit of 8 letters and starts again
      // at slot 9.
      for (u32 k = 0; k < j % 9; ++k) s.f.set_u8(kTexts + 16 * j + k, u8('A' + k));
      s.f.set_u8(kTexts + 16 * j + j % 9, kEnd);
    }
    s.f.stub(kDefaultName, [&](rt::Cpu& c) {
      // The function is asked by overall name number, 19 per bank: 0 to 18 for region 2 and 114 to
      // 132 for region 8.
      const u32 j = c.regs.gpr[3] - 19 * bank;
      c.regs.gpr[3] = j == 3 ? 0 : kTexts + 16 * j;
    });
    s.run(kRegionReset, {region, 0});
    std::vector<std::string> expected;
    for (u32 j = 0; j < 19; ++j) {
      const u32 r = name_record(19 * bank + j);
      // These 240 bytes end at 0xF0, where kClearStats takes over. It is a stub here, so the part
      // from 0xF0 to 0x134 has no stores in the list.
      for (u32 k = 0; k < 120; ++k) expected.push_back(store(r + 2 * k, "0000"));
      for (u32 k = 0; k < 25; ++k) expected.push_back(store(r + 0x134 + 4 * k, "00000000"));
      expected.push_back(store(r + 0x1A2, "05"));
      // A slot without a default gets the same result as an empty text: just the end byte at the
      // start of the field. Its flag at 0x1A1 is still written.
      const u32 len = j == 3 ? 0 : j % 9;
      for (u32 k = 0; k < len; ++k) expected.push_back(store(r + 0x198 + k, fmt::format("{:02X}", 'A' + k)));
      expected.push_back(store(r + 0x198 + len, fmt::format("{:02X}", kEnd)));
      expected.push_back(store(r + 0x1A1, "01"));
    }
    EXPECT_EQ(s.data_stores(), expected);
    const auto& calls = s.f.calls();
    // Each of the 19 names makes two calls, the statistics clear and then the name query.
    ASSERT_EQ(calls.size(), 38u);
    for (u32 j = 0; j < 19; ++j) {
      SCOPED_TRACE(j);
      const u32 r = name_record(19 * bank + j);
      EXPECT_EQ(calls[2 * j].target, kClearStats);
      EXPECT_EQ(calls[2 * j].arg(3), r + 0xF0);
      EXPECT_EQ(calls[2 * j].lr, SaveFixture::site(kRegionReset, 14));
      EXPECT_EQ(calls[2 * j + 1].target, kDefaultName);
      EXPECT_EQ(calls[2 * j + 1].arg(3), 19 * bank + j);
      EXPECT_EQ(calls[2 * j + 1].lr, SaveFixture::site(kRegionReset, 15));
      EXPECT_EQ(calls[2 * j + 1].sp, testing::kStackTop - 176);
      // a text of eight letters fills the field with its end byte
      if (j == 8) {
        EXPECT_EQ(text_at(s, r, 9), (std::vector<u8>{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', kEnd}));
      }
      // bytes past the end byte stay as they were
      if (j == 2) {
        EXPECT_EQ(s.u8_at(r + 0x198 + 3), 0xA5);
      }
    }
    EXPECT_EQ(s.u32_at(kBlock + 0x2FF8 + 7980 * bank - 4), 0x12345678u);
  }
}

TEST(GmSaveRegionReset, DefaultNameLongerThanTheFieldStopsAtItsEnd) {
  // A default longer than eight letters would run over the slot flag, the
  // player byte and the next record: the copy ends with the end byte in the
  // field's last byte.
  constexpr u32 kText = 0x80810000;
  constexpr u8 kEnd = 0x00;
  RegionReset s(1, 0);
  s.f.set_u8(kEndByte, kEnd);
  const std::string longest = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (u32 k = 0; k < longest.size(); ++k) s.f.set_u8(kText + k, u8(longest[k]));
  s.f.set_u8(kText + u32(longest.size()), kEnd);
  // Name 19 is slot 0 of region 3. Unbounded, its 26 letters would run 14 bytes into name 20's
  // record.
  s.f.stub(kDefaultName, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 19 ? kText : 0; });
  s.run(kRegionReset, {3, 0});
  const u32 r = name_record(19);
  EXPECT_EQ(text_at(s, r, 9), (std::vector<u8>{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', kEnd}));
  EXPECT_EQ(s.u8_at(r + 0x1A1), 1);
  EXPECT_EQ(s.u8_at(r + 0x1A2), 5);
  EXPECT_EQ(s.u8_at(r + 0x1A3), 0);
  EXPECT_EQ(s.u16_at(name_record(20)), 0u);
  for (const mem::WriteLogEntry& e : s.log) {
    if (e.addr >= r + 0x198 && e.addr < r + 0x1A1) {
      // Each store into the field is a single byte, so none can reach past 0x1A0 into the flag.
      EXPECT_EQ(e.data.size(), 1u);
    }
  }
}

TEST(GmSaveWholeBlock, AfterInitialisationEveryRegionHoldsItsDefaults) {
  // the block at its own symbol, as in the game; the region resets and the
  // statistics clears run as ports
  SaveFixture s;
  constexpr u32 B = kBlockSymbol;
  // The rules are copied through the symbol and the rest goes through the pointer, so both must
  // lead to the same block for one set of checks to cover it.
  s.f.set_u32(kBlockPointer, B);
  s.plant(0x8015FBA4, {kMemzero, kDvdPath, kSetLanguage, kSetSavedLanguage, kSetLanguage, kSetSavedLanguage,
                       kRegionReset, kAudio, kVideoMode});
  s.plant(kRegionReset, {kClearStats, kMemzero, kToyA, kToyB, kToyPick, kToyUnlock, kGetLanguage, kSetSavedLanguage,
                         kMemzero, kTotals, kPowerCount, kToyCount, kUnlockQuery, kUnlock, kClearStats, kDefaultName});
  s.f.stub(kMemzero, [](rt::Cpu& c) {
    for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
  });
  s.answer(kDvdPath, 7);
  s.answer(kGetLanguage, 1);
  // the language service keeps the saved language in the preferences
  s.f.stub(kSetSavedLanguage,
           [](rt::Cpu& c) { rt::write8(c, rt::read32(c, kBlockPointer) + 0x1CC6, u8(c.regs.gpr[3])); });
  s.f.stub(kPowerCount, [](rt::Cpu& c) {
    const u32 at = rt::read32(c, kBlockPointer) + 0x1A50;
    // Adding one instead of storing a fixed value lets the final check show that the call ran
    // once, after the region's clear.
    rt::write32(c, at, rt::read32(c, at) + 1);
  });
  // The other toy and unlock functions need no stub because the block's initialisation passes keep
  // 1 and does not reach them.
  for (const u32 fn : {kSetLanguage, kAudio, kVideoMode, kToyA, kTotals}) s.f.stub(fn);
  constexpr u32 kTexts = 0x80810000;
  s.f.set_u8(kEndByte, 0);
  s.f.set_bytes(kTexts, {'N', 'E', 'S', 'S', 0});
  s.f.stub(kDefaultName, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] % 7 == 0 ? kTexts : 0; });
  for (u32 k = 0; k < 24; ++k) s.f.set_u8(0x803D4A48 + k, u8(0x31 + k));
  for (u32 k = 0; k < 32; ++k) s.f.set_u8(0x803D4A60 + k, u8(0x61 + k));
  // The filler makes a zero at the end proof of clearing, not of memory that was zero from the
  // start.
  for (u32 i = 0; i < gm_save_testing::kBlockSize; i += 4) s.f.set_u32(B + i, 0xA5A5A5A5);
  s.run(0x8015FBA4);

  for (u32 i = 0; i < 0x1850; ++i) ASSERT_EQ(s.u8_at(B + i), 0) << fmt::format("+{:#x}", i);
  for (u32 k = 0; k < 24; ++k) EXPECT_EQ(s.u8_at(B + 0x1850 + k), 0x31 + k) << k;
  for (u32 k = 0; k < 32; ++k) EXPECT_EQ(s.u8_at(B + 0x1CB0 + k), k == 0x16 ? 1 : 0x61 + k) << k;
  EXPECT_EQ(s.u32_at(B + 0x1A50), 1u);
  for (u32 n = 0; n < 133; ++n) {
    SCOPED_TRACE(n);
    // 133 names make seven banks of 19. Name 20, for example, is slot 1 of bank 1.
    const u32 r = B + 0x2FF8 + 7980 * (n / 19) + 420 * (n % 19);
    EXPECT_EQ(s.u8_at(r + 0x1A2), 5);
    EXPECT_EQ(s.u8_at(r + 0x1A1), 1);
    if (n % 7 == 0) {
      EXPECT_EQ(text_at(s, r, 5), (std::vector<u8>{'N', 'E', 'S', 'S', 0}));
    } else {
      EXPECT_EQ(s.u8_at(r + 0x198), 0);
    }
  }
  // The last bank ends at 0x10A2C, so no region covers this word. It is zero because the first
  // clear spans all 0x10A30 bytes.
  EXPECT_EQ(s.u32_at(B + 0x10A2C), 0u);
}

TEST(GmSaveOptionFlags, ClearedFirstThenTheUnlockStateReDerived) {
  SaveFixture s;
  const std::vector<u32> order = {0x8016505C, 0x801647D0, 0x801729EC, 0x80174238, kToyA};
  s.plant(0x8015FB68, order);
  s.f.set_u8(kBlock + 0x186C, 0xFF);
  bool cleared_first = false;
  // The first callee looks at the byte as it is called. The clear must come first, since the five
  // calls then build the unlock state up again.
  s.f.stub(order[0], [&](rt::Cpu& c) { cleared_first = rt::read8(c, kBlock + 0x186C) == 0; });
  for (u32 k = 1; k < order.size(); ++k) s.f.stub(order[k]);
  s.run(0x8015FB68);
  EXPECT_TRUE(cleared_first);
  EXPECT_EQ(s.data_stores(), std::vector<std::string>{store(kBlock + 0x186C, "00")});
  ASSERT_EQ(s.f.calls().size(), order.size());
  for (u32 k = 0; k < order.size(); ++k) {
    EXPECT_EQ(s.f.calls()[k].target, order[k]);
    EXPECT_EQ(s.f.calls()[k].lr, SaveFixture::site(0x8015FB68, k));
    EXPECT_EQ(s.f.calls()[k].sp, testing::kStackTop - 8);
  }
}

TEST(GmSavePlayerBytes, PortSettingsThroughTheNameLookup) {
  constexpr u32 kLookup = 0x8015CE44;
  {
    // with the lookup's own port: ports 0..3 get their byte, 4 and 5 nothing
    SaveFixture s;
    s.plant(0x8015CDEC, {kLookup});
    s.run(0x8015CDEC);
    EXPECT_EQ(s.data_stores(), (std::vector<std::string>{store(kBlock + 0x588, "05"), store(kBlock + 0x589, "05"),
                                                         store(kBlock + 0x58A, "05"), store(kBlock + 0x58B, "05")}));
  }
  SaveFixture s;
  s.plant(0x8015CDEC, {kLookup});
  // Odd ports get an address and even ones get 0. A 0 must be skipped without a store, yet the
  // loop still asks for all six ports.
  s.f.stub(kLookup, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] % 2 ? 0x80812000 + c.regs.gpr[3] : 0; });
  s.run(0x8015CDEC);
  EXPECT_EQ(s.data_stores(),
            (std::vector<std::string>{store(0x80812001, "05"), store(0x80812003, "05"), store(0x80812005, "05")}));
  ASSERT_EQ(s.f.calls().size(), 6u);
  for (u32 p = 0; p < 6; ++p) {
    EXPECT_EQ(s.f.calls()[p].arg(3), p);
    // 120 is the same name value that makes the rumble functions use the port's own setting.
    EXPECT_EQ(s.f.calls()[p].arg(4), 120u);
    EXPECT_EQ(s.f.calls()[p].lr, SaveFixture::site(0x8015CDEC, 0));
    EXPECT_EQ(s.f.calls()[p].sp, testing::kStackTop - 16);
  }
}

TEST(GmSavePlayerBytes, SetUpPlayerBytesSkipTheTrainingSetUp) {
  SaveFixture s;
  // 13 set-ups of 320 bytes starting at 0x590 end at 0x15D0, so the filler covers them and the
  // four port bytes before them.
  for (u32 i = 0x580; i < 0x15D0; i += 4) s.f.set_u32(kBlock + i, 0xA5A5A5A5);
  s.run(0x8015EA80);
  std::vector<std::string> expected;
  for (u32 p = 0; p < 4; ++p) expected.push_back(store(kBlock + 0x588 + p, "05"));
  // Set-up 6 is left out, which leaves 12 set-ups with six players each: 72 stores of 09, at
  // 36-byte steps from 0x70 in each set-up.
  for (const u32 k : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 10u, 11u, 12u})
    for (u32 e = 0; e < 6; ++e) expected.push_back(store(kBlock + 0x590 + 320 * k + 0x70 + 36 * e, "09"));
  EXPECT_EQ(s.data_stores(), expected);
  EXPECT_EQ(s.u8_at(kBlock + 0x590 + 320 * 6 + 0x70), 0xA5);
}

}  // namespace
}  // namespace korv::game::gm_save_defaults_test

// The kind conversions, unlock-table searches and character and stage
// unlocks on the port fixture: whole-word keys and their fallbacks, the
// first of two equal keys, unlock events, the 16-bit masks with their spare
// bits, early exits and the counts of saved bits.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_records_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_records_unlocks_test {
namespace {

// Plants small conversion and unlock tables, then checks the guest functions that search them and
// those that test, set and clear unlock bits. A character goes from CKind to SelKind to unlock
// index, a stage from stage kind to stage id to unlock index, and the index selects a bit in a
// 16-bit mask. Both masks lie side by side at kMasks, characters first, so a store of the wrong
// width or place would show in the neighbour. Run keeps the store log of its call, and the call
// record shows how far a search or loop went.
constexpr u32 gm_SelKindToCKind = 0x8016400C, gm_CKindToSelKind = 0x80164024, gm_SelKindToUnlockIndex = 0x801605EC,
              gm_CKindToUnlockIndex = 0x80160638, gm_GetCKindByUnlockIndex = 0x801606A8, fn_80160710 = 0x80160710,
              gm_GetChallengerStKind = 0x8016075C, fn_801607A8 = 0x801607A8, fn_801607F4 = 0x801607F4;
constexpr u32 gm_IsCKindUnlocked = 0x80164840, gm_UnlockCKind = 0x80164910, gm_80164A0C = 0x80164A0C,
              gm_80164ABC = 0x80164ABC, fn_80164B48 = 0x80164B48, gm_80164F18 = 0x80164F18, gm_8016505C = 0x8016505C,
              gm_80164430 = 0x80164430, gm_80164504 = 0x80164504, gm_80164600 = 0x80164600, gm_8016468C = 0x8016468C,
              gm_801647D0 = 0x801647D0, fn_80163FA4 = 0x80163FA4, gm_80165084 = 0x80165084;
constexpr u32 GetCharactersMask = 0x8015ED8C, GetStagesMask = 0x8015EDA4, RecordEvent = 0x8015D818,
              gmMainLib_8015CEFC = 0x8015CEFC, gmMainLib_8015D94C = 0x8015D94C, Stage_8022519C = 0x8022519C,
              shl2i = 0x80322D30;
constexpr u32 kSelToCKind = 0x803B7888, kCKindToSel = 0x803B78A4, kCharacters = 0x803B78C8, kStages = 0x803B790C;
// kAnswers is a table of words, one for each argument the two saved-bit queries may be asked with.
constexpr u32 kMasks = 0x80700000, kAnswers = 0x80701000;

class Unlocks : public ::testing::Test {
 protected:
  Unlocks() {
    f.register_unit("vantor/gm/gm_1601");
    f.stub(GetCharactersMask, [](rt::Cpu& c) { c.regs.gpr[3] = kMasks; });
    f.stub(GetStagesMask, [](rt::Cpu& c) { c.regs.gpr[3] = kMasks + 2; });
    // The event call leaves 0xBAD in r3, so guest code that relied on its own r3 across the call
    // would go wrong.
    f.stub(RecordEvent, [](rt::Cpu& c) { c.regs.gpr[3] = 0xBAD; });
    // Stage kind 0x100 + id has that stage id, with bits above the byte.
    f.stub(Stage_8022519C, [](rt::Cpu& c) { c.regs.gpr[3] = 0x4400 + (c.regs.gpr[3] & 0xFF); });
    gm_records::stub_shl2i(f);
    // Both queries answer the planted word whole, so a test can use a nonzero answer whose low
    // byte is 0.
    for (const u32 fn : {gmMainLib_8015CEFC, gmMainLib_8015D94C})
      f.stub(fn, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * c.regs.gpr[3]); });
    plant_calls(f, gm_CKindToUnlockIndex, {gm_CKindToSelKind});
    plant_calls(f, gm_GetCKindByUnlockIndex, {gm_SelKindToCKind});
    for (const u32 fn : {gm_IsCKindUnlocked, gm_80164A0C, gm_80164ABC}) plant_calls(f, fn, {GetCharactersMask, shl2i});
    plant_calls(f, gm_UnlockCKind, {GetCharactersMask, RecordEvent, shl2i});
    std::vector<u32> six;
    // One mask fetch and one shift for each of the six characters that are asked about.
    for (u32 k = 0; k < 6; ++k) six.insert(six.end(), {GetCharactersMask, shl2i});
    plant_calls(f, fn_80164B48, six);
    std::vector<u32> all_chars{GetCharactersMask}, all_stages{GetStagesMask};
    // The setters for all characters and all stages fetch the mask address once and then shift
    // once for each of the eleven bits.
    for (u32 k = 0; k < 11; ++k) all_chars.push_back(shl2i), all_stages.push_back(shl2i);
    plant_calls(f, gm_80164F18, all_chars);
    plant_calls(f, gm_8016468C, all_stages);
    plant_calls(f, gm_8016505C, {GetCharactersMask});
    plant_calls(f, gm_801647D0, {GetStagesMask});
    plant_calls(f, gm_80164430, {GetStagesMask, Stage_8022519C, shl2i});
    plant_calls(f, gm_80164504, {GetStagesMask, Stage_8022519C, RecordEvent, shl2i});
    plant_calls(f, gm_80164600, {GetStagesMask, shl2i});
    plant_calls(f, fn_80163FA4, {gmMainLib_8015CEFC});
    plant_calls(f, gm_80165084, {gmMainLib_8015D94C});

    // The two tables are not inverses of each other: SelKind 7 gives CKind 23, while CKind 2 gives
    // SelKind 7. A conversion that used the wrong table would therefore give a different answer.
    for (u32 i = 0; i < 28; ++i) f.set_u8(kSelToCKind + i, static_cast<u8>(30 - i));
    for (u32 c = 0; c < 33; ++c) f.set_u8(kCKindToSel + c, static_cast<u8>((c + 5) % 28));
    // Character entry j: unlock index 10 - j, SelKind 2 j + 1, event 40 + j,
    // challenger stage 0x8000 + j; entry 9 repeats SelKind 7 of entry 3.
    for (u32 j = 0; j < 11; ++j) {
      // SelKinds 1 to 21 are odd here, so an even one such as 2 is in no entry. The repeated 7 has
      // unlock index 7 in entry 3 and index 1 in entry 9, which makes the search order visible.
      const u8 sel = j == 9 ? 7 : static_cast<u8>(2 * j + 1);
      f.set_bytes(kCharacters + 6 * j, {static_cast<u8>(10 - j), sel, static_cast<u8>(40 + j), 0xEE});
      f.set_u16(kCharacters + 6 * j + 4, static_cast<u16>(0x8000 + j));
    }
    // Stage entry j: unlock index 10 - j, stage id 60 + 3 j, event 20 + j.
    for (u32 j = 0; j < 11; ++j)
      f.set_bytes(kStages + 3 * j, {static_cast<u8>(10 - j), static_cast<u8>(60 + 3 * j), static_cast<u8>(20 + j)});
  }
  u32 run(u32 addr, u32 r3 = 0) { return gm_records::call_with(f, addr, {r3}, &last_log); }
  std::vector<std::string> stores() const { return gm_records::guest_store_texts(last_log); }
  std::vector<u32> targets() const { return gm_records::call_targets(f); }

  testing::PortFixture f;
  mem::WriteLog last_log;
};

// Direct table reads cut the argument to a byte, so 0x105 reads entry 5. Searches compare the
// whole word, so 0x107 does not match key 7 and the fallback comes back: 11 for an unlock index,
// 66 for an event, 0x148 for a challenger stage, 111 for a stage id. CKind 0x102 is found all the
// same, because it passes through the conversion first and becomes SelKind 7.
TEST_F(Unlocks, ConversionsAndSearches) {
  struct Case {
    u32 fn, arg, result;
  } const cases[] = {
      {gm_SelKindToCKind, 0x105, 25},
      {gm_CKindToSelKind, 0x105, 10},
      {gm_SelKindToUnlockIndex, 7, 7},
      {gm_SelKindToUnlockIndex, 1, 10},
      {gm_SelKindToUnlockIndex, 2, 11},
      {gm_SelKindToUnlockIndex, 0x107, 11},
      {gm_CKindToUnlockIndex, 2, 7},
      {gm_CKindToUnlockIndex, 0x102, 7},
      {gm_CKindToUnlockIndex, 0, 8},
      {gm_CKindToUnlockIndex, 1, 11},
      {gm_GetCKindByUnlockIndex, 7, 23},
      {gm_GetCKindByUnlockIndex, 1, 23},  // entry 9 repeats SelKind 7
      {gm_GetCKindByUnlockIndex, 11, 5},
      {gm_GetCKindByUnlockIndex, 0x107, 5},
      {fn_80160710, 7, 43},
      {fn_80160710, 0, 50},
      {fn_80160710, 11, 66},
      {fn_80160710, 0x100, 66},
      {gm_GetChallengerStKind, 7, 0x8003},  // the first of the two entries
      {gm_GetChallengerStKind, 2, 0x148},
      {gm_GetChallengerStKind, 0x107, 0x148},
      {fn_801607A8, 10, 60},
      {fn_801607A8, 11, 111},
      {fn_801607A8, 0x10A, 111},
      {fn_801607F4, 63, 21},
      {fn_801607F4, 61, 66},
      {fn_801607F4, 0x13F, 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X}({:#x})", c.fn, c.arg));
    EXPECT_EQ(run(c.fn, c.arg), c.result);
    // Lookups have to leave memory untouched, whether the key is found or not.
    EXPECT_TRUE(stores().empty());
  }
}

// Table bytes at and above 0x80 come back zero-extended, and a search key
// is compared whole with the zero-extended byte.
TEST_F(Unlocks, TableBytesAtAndAbove0x80AreUnsigned) {
  f.set_u8(kSelToCKind + 4, 0xC9);
  // SelKind 0xB5 is used as an index here, so a byte is planted 0xB5 past the table start. A
  // sign-extended index would read below the table instead.
  f.set_u8(kSelToCKind + 0xB5, 0xD7);
  f.set_u8(kCKindToSel + 6, 0x9A);
  f.set_u8(kCKindToSel + 7, 0xB5);
  // Character entry 2: unlock index 0x88, SelKind 0xB5, event 0xF0.
  f.set_bytes(kCharacters + 6 * 2, {0x88, 0xB5, 0xF0});
  // Stage entry 3: unlock index 0x84, stage id 0xE1, event 0x99.
  f.set_bytes(kStages + 3 * 3, {0x84, 0xE1, 0x99});
  // Two cases go through two tables: CKind 7 converts to 0xB5, which entry 2 maps to unlock index
  // 0x88, and unlock index 0x88 finds SelKind 0xB5, whose table byte is 0xD7. The 0xFFFFFF.. keys
  // are the sign-extended forms and must miss.
  struct Case {
    u32 fn, arg, result;
  } const cases[] = {
      {gm_SelKindToCKind, 4, 0xC9},
      {gm_CKindToSelKind, 6, 0x9A},
      {gm_SelKindToUnlockIndex, 0xB5, 0x88},
      {gm_SelKindToUnlockIndex, 0xFFFFFFB5, 11},
      {gm_CKindToUnlockIndex, 7, 0x88},
      {gm_GetCKindByUnlockIndex, 0x88, 0xD7},
      {fn_80160710, 0x88, 0xF0},
      {fn_80160710, 0xFFFFFF88, 66},
      {fn_801607A8, 0x84, 0xE1},
      {fn_801607F4, 0xE1, 0x99},
      {fn_801607F4, 0xFFFFFFE1, 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X}({:#x})", c.fn, c.arg));
    EXPECT_EQ(run(c.fn, c.arg), c.result);
  }
}

TEST_F(Unlocks, CharacterTestUnlockAndLock) {
  // CKind 2 is SelKind 7 (unlock index 7, event 43); CKind 1 needs no unlock.
  struct Case {
    const char* what;
    u32 fn, ckind;
    u16 before, after;
    u32 result;
    std::vector<u32> event;
  } const cases[] = {
      {"unlocked", gm_IsCKindUnlocked, 0x102, 0x0080, 0x0080, 1, {}},
      {"locked", gm_IsCKindUnlocked, 2, 0xFF7F, 0xFF7F, 0, {}},
      {"needs no unlock", gm_IsCKindUnlocked, 1, 0x0000, 0x0000, 1, {}},
      {"unlock records its event", gm_UnlockCKind, 2, 0x8001, 0x8081, 0, {43}},
      {"unlock of an unlocked one", gm_UnlockCKind, 2, 0x0080, 0x0080, 0, {43}},
      {"lock", gm_80164A0C, 0x302, 0xFFFF, 0xFF7F, 0, {}},
  };
  // The kinds are cut to their low byte, so 0x102 and 0x302 both mean CKind 2 and bit 0x0080.
  // Unlocking turns 0x8001 into 0x8081 and locking turns 0xFFFF into 0xFF7F, with the other bits
  // kept. The event is recorded even when the bit was already on; locking records none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u16(kMasks, c.before);
    const u32 r = run(c.fn, c.ckind);
    if (c.fn == gm_IsCKindUnlocked) {
      EXPECT_EQ(r, c.result);
    }
    EXPECT_EQ(rt::read16(f.cpu(), kMasks), c.after);
    std::vector<u32> events;
    for (const auto& call : f.calls_to(RecordEvent)) events.push_back(call.arg(3));
    EXPECT_EQ(events, c.event);
    if (c.fn != gm_IsCKindUnlocked) {
      // Exactly one halfword store, made even when the unlock finds its bit already set.
      EXPECT_EQ(stores(), std::vector<std::string>{fmt::format("{:08X}: {:04X}", kMasks, c.after)});
    }
    for (const auto& call : f.calls_to(shl2i)) {
      EXPECT_EQ(call.arg(3), 0u);
      EXPECT_EQ(call.arg(4), 1u);
      EXPECT_EQ(call.arg(5), 7u);
    }
  }
  // For a kind with no unlock entry the mask address is still fetched, but no bit is shifted and
  // nothing is stored.
  for (const u32 fn : {gm_IsCKindUnlocked, gm_UnlockCKind, gm_80164A0C}) {
    SCOPED_TRACE(fmt::format("{:08X} of a kind without unlock", fn));
    f.set_u16(kMasks, 0x1234);
    run(fn, 1);
    EXPECT_EQ(targets(), std::vector<u32>{GetCharactersMask});
    EXPECT_TRUE(stores().empty());
  }
}

// Bits 11 to 15 are spare. The setters keep them, so 0xA000 becomes 0xA7FF, while the clears write
// the whole halfword to 0. The tests for all eleven stop at the first missing bit: 0x07EF lacks
// bit 4 and ends after five tests, and 0x03FF lacks bit 10 and needs all eleven.
TEST_F(Unlocks, AllElevenAndTheSpareBits) {
  struct Case {
    u32 fn;
    u32 mask_at;
    u16 before, after;
    u32 result;
    u32 tests;  // bit tests made
  } const cases[] = {
      {gm_80164ABC, kMasks, 0x07FE, 0x07FE, 0, 1},       {gm_80164ABC, kMasks, 0x07FF, 0x07FF, 1, 11},
      {gm_80164ABC, kMasks, 0x03FF, 0x03FF, 0, 11},      {gm_80164600, kMasks + 2, 0xF7FF & 0x07FF, 0x07FF, 1, 11},
      {gm_80164600, kMasks + 2, 0x07EF, 0x07EF, 0, 5},   {gm_80164F18, kMasks, 0xA000, 0xA7FF, 0, 11},
      {gm_8016468C, kMasks + 2, 0x5010, 0x57FF, 0, 11},  {gm_8016505C, kMasks, 0xFFFF, 0x0000, 0, 0},
      {gm_801647D0, kMasks + 2, 0xFFFF, 0x0000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X} on {:04X}", c.fn, c.before));
    f.set_u16(kMasks, 0x1111);
    f.set_u16(kMasks + 2, 0x2222);
    f.set_u16(c.mask_at, c.before);
    const u32 r = run(c.fn);
    if (c.fn == gm_80164ABC || c.fn == gm_80164600) {
      EXPECT_EQ(r, c.result);
    }
    EXPECT_EQ(rt::read16(f.cpu(), c.mask_at), c.after);
    // The other mask has to keep its planted value, 0x2222 or 0x1111.
    EXPECT_EQ(rt::read16(f.cpu(), c.mask_at == kMasks ? kMasks + 2 : kMasks), c.mask_at == kMasks ? 0x2222 : 0x1111);
    const auto shifts = f.calls_to(shl2i);
    ASSERT_EQ(shifts.size(), c.tests);
    // Bits are visited in ascending order from 0.
    for (u32 k = 0; k < shifts.size(); ++k) EXPECT_EQ(shifts[k].arg(5), k);
  }
  // Setting all eleven is eleven read-modify-writes, no events.
  f.set_u16(kMasks, 0x8000);
  run(gm_80164F18);
  std::vector<std::string> want;
  u16 m = 0x8000;
  for (u32 k = 0; k < 11; ++k) {
    // Each step builds on the store before it: 0x8001, then 0x8003, up to 0x87FF, with the spare
    // top bit kept throughout.
    m = static_cast<u16>(m | 1u << k);
    want.push_back(fmt::format("{:08X}: {:04X}", kMasks, m));
  }
  EXPECT_EQ(stores(), want);
  EXPECT_TRUE(f.calls_to(RecordEvent).empty());
}

TEST_F(Unlocks, SixCharactersStopAtTheFirstMissing) {
  // CKinds 22, 25, 21, 20, 24, 23 are SelKinds 27, 2, 26, 25, 1, 0: unlock
  // indices 11, 11, 11, 11, 10 and 11 (SelKind 0 and 2 are in no entry).
  f.set_u16(kMasks, 0x0400);
  // Bit 10 alone is enough, since the other five characters need no unlock.
  EXPECT_EQ(run(fn_80164B48), 1u);
  f.set_u16(kMasks, 0x03FF);
  EXPECT_EQ(run(fn_80164B48), 0u);
  EXPECT_EQ(f.calls_to(GetCharactersMask).size(), 5u);  // stops at CKind 24
  // The four characters before CKind 24 fetch the mask address but have no bit to test, so a
  // single shift is made.
  ASSERT_EQ(f.calls_to(shl2i).size(), 1u);
  EXPECT_EQ(f.calls_to(shl2i)[0].arg(5), 10u);
  // Make CKind 22 the first one locked: SelKind 27 -> give it entry 0's key.
  f.set_u8(kCKindToSel + 22, 1);
  EXPECT_EQ(run(fn_80164B48), 0u);
  // With the first character locked, one fetch and one shift are all that happens.
  EXPECT_EQ(targets(), (std::vector<u32>{GetCharactersMask, shl2i}));
}

TEST_F(Unlocks, StageTestAndUnlock) {
  // Stage kind 0x13F is stage id 63: entry 1, unlock index 9, event 21.
  struct Case {
    const char* what;
    u32 fn, kind;
    u16 before, after;
    u32 result;
    std::vector<u32> event;
  } const cases[] = {
      {"unlocked", gm_80164430, 0x1013F, 0x0200, 0x0200, 1, {}},
      {"locked", gm_80164430, 0x13F, 0xFDFF, 0xFDFF, 0, {}},
      {"needs no unlock", gm_80164430, 0x13D, 0x0000, 0x0000, 1, {}},
      {"unlock records its event", gm_80164504, 0x13F, 0x8000, 0x8200, 0, {21}},
      {"unlock of an unlocked one", gm_80164504, 0x13F, 0x0200, 0x0200, 0, {21}},
      {"unlock without an entry", gm_80164504, 0x13D, 0x0001, 0x0001, 0, {}},
  };
  // 0x1013F is cut to the halfword 0x13F, id 63, whose unlock 9 is bit 0x0200. Kind 0x13D has id
  // 61, which is in no entry: it tests as unlocked, and unlocking it records no event and stores
  // nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u16(kMasks + 2, c.before);
    const u32 r = run(c.fn, c.kind);
    if (c.fn == gm_80164430) {
      EXPECT_EQ(r, c.result);
    }
    EXPECT_EQ(rt::read16(f.cpu(), kMasks + 2), c.after);
    std::vector<u32> events;
    for (const auto& call : f.calls_to(RecordEvent)) events.push_back(call.arg(3));
    EXPECT_EQ(events, c.event);
    ASSERT_EQ(f.calls_to(Stage_8022519C).size(), 1u);
    EXPECT_EQ(f.calls_to(Stage_8022519C)[0].arg(3), c.kind & 0xFFFF);
    // Checks for no store where neither the mask nor the event list should change. The repeated
    // unlock is left out of this check because it does record its event.
    if (c.after == c.before && c.event.empty()) {
      EXPECT_TRUE(stores().empty());
    }
  }
}

TEST_F(Unlocks, CountsOfSavedBits) {
  // The planted yes is 0x100, with a zero low byte, so the count has to test the whole word, and
  // it has to add one for it rather than the value.
  for (u32 i = 0; i < 32; ++i) f.set_u32(kAnswers + 4 * i, i % 3 == 0 ? 0x100 : 0);
  // A limit of zero answers 0 without asking anything.
  EXPECT_EQ(run(fn_80163FA4, 0), 0u);
  EXPECT_TRUE(f.calls().empty());
  // The limit is cut to a byte, so 0x107 means the seven questions 0 to 6.
  EXPECT_EQ(run(fn_80163FA4, 0x107), 3u);  // 0, 3 and 6 of 0..6
  EXPECT_EQ(f.calls_to(gmMainLib_8015CEFC).size(), 7u);

  // Answer 26 is zero and the result is still 1, because that number is skipped and never asked.
  for (u32 i = 0; i < 32; ++i) f.set_u32(kAnswers + 4 * i, i == 26 ? 0 : 1);
  EXPECT_EQ(run(gm_80165084), 1u);
  std::vector<u32> asked;
  for (const auto& c : f.calls()) asked.push_back(c.arg(3));
  std::vector<u32> want;
  // The numbers asked are 0 to 27 without 26, in ascending order, 27 calls in all.
  for (u32 i = 0; i <= 27; ++i)
    if (i != 26) want.push_back(i);
  EXPECT_EQ(asked, want);
  // A zero at 4 ends the loop there: 0 to 4 are asked, five calls, and the answer is 0.
  f.set_u32(kAnswers + 4 * 4, 0);
  EXPECT_EQ(run(gm_80165084), 0u);
  EXPECT_EQ(f.calls().size(), 5u);
}

}  // namespace
}  // namespace korv::game::gm_records_unlocks_test

// The event select scene's callbacks, the preload routine and the two player
// routines of the event match, on the port fixture: the arguments handed to
// the select screen and the sound library, the preload record's bytes, the
// copy of an event player record bit by bit and the random draw.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "gm_event_fixture.h"
#include "rt/access.h"

namespace korv::game::gm_event_select_players_test {
namespace {

namespace at = gm_event_fixture::at;
using gm_event_fixture::EventFixture;
using gm_event_fixture::kData;

constexpr u32 kState = 0x80560000;  // the scene's GameModeState entry
constexpr u32 kEnter = 0x80561000;
constexpr u32 kExit = 0x80562000;
constexpr u32 kCache = 0x80570000;  // the preload record

// The scene callbacks ask for their enter data, exit data and preload cache through calls, so the
// fixture answers each with its own address and a mixed-up pointer would show.
struct GmEventSelect : ::testing::Test, EventFixture {
  GmEventSelect() {
    r3[at::gm_GetGameModeStateEnterData] = kEnter;
    r3[at::gm_GetGameModeStateExitData] = kExit;
    r3[at::lbDvd_GetPreloadCacheScene] = kCache;
    // The stored choice has the top bit set in each byte, which makes a sign extension visible
    // when the bytes are passed on in registers.
    f.set_u8(kData + 0x02, 0x85);
    f.set_u8(kData + 0x03, 0x81);
    f.set_u8(kData + 0x04, 0x90);
    f.set_u8(kData + 0x06, 0x82);
  }
  rt::Cpu& cpu() { return f.cpu(); }
};

TEST_F(GmEventSelect, EnterHandsTheChoiceToTheSelectScreen) {
  // Mode 0 keeps the preload out of this test, so that only the hand-over to the select screen is
  // looked at.
  f.set_u8(kData + 0x44, 0);
  run(at::onEnterCss, {kState});
  ASSERT_EQ(calls(at::gm_GetGameModeStateEnterData).size(), 1u);
  EXPECT_EQ(calls(at::gm_GetGameModeStateEnterData)[0].arg(3), kState);
  const auto select = calls(at::gm_801B06B0);
  ASSERT_EQ(select.size(), 1u);
  // The whole set of recorded register arguments is compared, including the two zeros.
  const std::vector<u32> args(select[0].r.begin(), select[0].r.end());
  // kind and costume sign-extended, the third byte and the port not
  EXPECT_EQ(args, (std::vector<u32>{kEnter, 14, 0xFFFFFF85, 0, 0xFFFFFF81, 0x90, 0, 0x82}));
  EXPECT_EQ(select[0].sp, testing::kStackTop - 32);
}

TEST_F(GmEventSelect, EnterPreloadsOnlyWhenSlotZeroIsChosen) {
  // The preload is stubbed so that the call is just recorded and its own steps do not run.
  f.stub(at::gm_801BA938);
  // Only the exact value 1 may start the preload. The bytes 0xFF and 0x81 also have the lowest bit
  // set, so a test of that bit alone would fail here.
  for (const u8 mode : {0, 1, 2, 3, 4, 0xFF, 0x81}) {
    f.clear_calls();
    f.set_u8(kData + 0x44, mode);
    run(at::onEnterCss, {kState});
    const auto preload = calls(at::gm_801BA938);
    ASSERT_EQ(preload.size(), mode == 1 ? 1u : 0u) << int(mode);
    if (mode == 1) {
      EXPECT_EQ(preload[0].arg(3), kData);
      // The range 1 to 4 leaves out slot 0, whose kind is still to be chosen on the screen that
      // has just been entered.
      EXPECT_EQ(preload[0].arg(4), 1u);
      EXPECT_EQ(preload[0].arg(5), 4u);
      EXPECT_EQ(preload[0].arg(6), 1u);
      EXPECT_EQ(order().back(), at::gm_801BA938);
    }
  }
}

// The value 2 at +03 of the exit data means the screen was left without a choice. The routine then
// asks for mode 1 and must not store anything in the event mode's record.
TEST_F(GmEventSelect, ExitBackedOutLeavesTheModeAndTheRecord) {
  f.set_bytes(kData + 0x08, {0x01, 0x92, 0x03});
  f.set_u8(kExit + 0x03, 2);
  const auto log = f.call(at::onExitCss);
  const auto change = calls(at::gm_ChangeGameModeAfterCurrentScene);
  ASSERT_EQ(change.size(), 1u);
  EXPECT_EQ(change[0].arg(3), 1u);
  EXPECT_TRUE(calls(at::gm_801B0730).empty());
  for (const auto& e : log) EXPECT_FALSE(e.addr >= kData && e.addr < kData + 0x54) << std::hex << e.addr;
  EXPECT_EQ(data8(0x09), 0x92);
}

TEST_F(GmEventSelect, ExitStoresTheChoiceAndForgetsTheDraws) {
  // The value 0x82 must be handled like the others and not like 2, which shows that the whole byte
  // is compared.
  for (const u8 how : {0, 1, 3, 0x82}) {
    f.clear_calls();
    f.set_bytes(kData + 0x08, {0x01, 0x92, 0x03});
    f.set_u8(kExit + 0x03, how);
    run(at::onExitCss, {kState});
    EXPECT_EQ(calls(at::gm_GetGameModeStateExitData)[0].arg(3), kState);
    const auto store = calls(at::gm_801B0730);
    ASSERT_EQ(store.size(), 1u) << int(how);
    const std::vector<u32> args(store[0].r.begin(), store[0].r.begin() + 6);
    // The routine is given the addresses of the bytes at +02, +03 and +04, so the choice can be
    // written straight into the record. Zero is passed in the two other places.
    EXPECT_EQ(args, (std::vector<u32>{kExit, kData + 0x02, 0, kData + 0x03, kData + 0x04, 0}));
    EXPECT_EQ(store[0].sp, testing::kStackTop - 24);
    EXPECT_TRUE(calls(at::gm_ChangeGameModeAfterCurrentScene).empty());
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(data8(0x08 + i), 0xFF);
  }
  // The three draws forgotten in slot order, after the select screen.
  f.set_bytes(kData + 0x08, {0x01, 0x92, 0x03});
  f.set_u8(kExit + 0x03, 0);
  const auto log = f.call(at::onExitCss);
  std::vector<u32> draws;
  for (const auto& e : log)
    if (e.addr >= kData + 0x08 && e.addr <= kData + 0x0A) draws.push_back(e.addr - kData);
  EXPECT_EQ(draws, (std::vector<u32>{0x08, 0x09, 0x0A}));
}

// The preload reads a record of the event mode's layout handed in r3.
struct GmEventPreload : GmEventSelect {
  // This record lies apart from the event mode's own, so a port that reads the fixed address in
  // place of r3 finds the wrong slots.
  static constexpr u32 kRecord = 0x80574000;
  GmEventPreload() {
    f.set_bytes(kCache, std::vector<u8>(0x40, 0xCC));
    f.set_bytes(kRecord + 0x4C, {0x05, 0x21, 0x04, 0x84});
    f.set_bytes(kRecord + 0x50, {0x81, 0x02, 0x03, 0xF0});
    f.set_u32(kRecord + 0x48, 0x00000120);
    // The high words come one per call and each sets its own bit, while the low word is the same
    // for every call. The combined mask thus shows which calls were counted.
    r3_seq[at::lbAudioAx_80026E84] = {0x1, 0x10, 0x100, 0x1000};
    r4[at::lbAudioAx_80026E84] = 0x80000002;
    r3[at::lbAudioAx_80026EBC] = 0x00008000;
    r4[at::lbAudioAx_80026EBC] = 0x00000040;
  }
  std::vector<std::string> cache_stores(const mem::WriteLog& log) {
    std::vector<std::string> out;
    for (const auto& e : log) {
      if (e.addr < kCache || e.addr >= kCache + 0x40) continue;
      std::string bytes;
      for (const u8 b : e.data) bytes += fmt::format("{:02X}", b);
      out.push_back(fmt::format("+{:02X}: {}", e.addr - kCache, bytes));
    }
    return out;
  }
};

// Slot i occupies 8 bytes from +10 + 8 * i: the kind as a word, then the costume byte. Kind 0x84
// in slot 3 therefore becomes FFFFFF84 at +28, and its costume F0 goes to +2C.
TEST_F(GmEventPreload, FillsTheCacheInSlotOrder) {
  f.set_u8(kRecord + 0x45, 1);
  f.cpu().regs.gpr[3] = kRecord;
  f.cpu().regs.gpr[4] = 0;
  f.cpu().regs.gpr[5] = 4;
  f.cpu().regs.gpr[6] = 1;
  const auto log = f.call(at::gm_801BA938);
  // slot 0 never has byte +5 cleared; slot 2 of kind 4 has; slot 1 is empty
  EXPECT_EQ(cache_stores(log), (std::vector<std::string>{"+10: 00000005", "+14: 81", "+20: 00000004",
                                                         "+24: 03", "+25: 00", "+28: FFFFFF84", "+2C: F0",
                                                         "+0C: 00000120"}));
  const auto kinds = calls(at::lbAudioAx_80026E84);
  ASSERT_EQ(kinds.size(), 3u);
  EXPECT_EQ(kinds[0].arg(3), 5u);
  EXPECT_EQ(kinds[1].arg(3), 4u);
  EXPECT_EQ(kinds[2].arg(3), 0xFFFFFF84u);
  EXPECT_EQ(calls(at::lbAudioAx_80026EBC)[0].arg(3), 0x120u);
  EXPECT_EQ(calls(at::lbAudioAx_80026F2C)[0].arg(3), 28u);
  const auto banks = calls(at::lbAudioAx_8002702C);
  ASSERT_EQ(banks.size(), 1u);
  EXPECT_EQ(banks[0].arg(3), 12u);
  // Three slots are in use, so three masks join the stage's: 0x1, 0x10, 0x100 and 0x8000 give
  // 0x8111. The fourth prepared value, 0x1000, must not appear.
  EXPECT_EQ(banks[0].arg(5), 0x8111u);      // high words ORed
  EXPECT_EQ(banks[0].arg(6), 0x80000042u);  // low words ORed
  EXPECT_EQ(order(), (std::vector<u32>{at::lbDvd_GetPreloadCacheScene, at::lbDvd_80018254,
                                       at::lbAudioAx_80026E84, at::lbAudioAx_80026E84, at::lbAudioAx_80026E84,
                                       at::lbAudioAx_80026EBC, at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C,
                                       at::lbAudioAx_80027168}));
  EXPECT_EQ(banks[0].sp, testing::kStackTop - 48);
}

TEST_F(GmEventPreload, KindFourKeepsItsByteWithoutTheSlotOneFlag) {
  f.set_u8(kRecord + 0x45, 0);
  // A value other than the fill is put in the byte beforehand. With the flag at +45 clear it has
  // to survive, although the slot holds kind 4 and its costume is stored.
  f.set_u8(kCache + 0x25, 0x77);
  run(at::gm_801BA938, {kRecord, 0, 4, 1});
  EXPECT_EQ(rt::read8(cpu(), kCache + 0x25), 0x77);
  EXPECT_EQ(rt::read8(cpu(), kCache + 0x24), 0x03);
}

TEST_F(GmEventPreload, FlagAbove0x80ClearsLikeAnyNonZero) {
  // The flag is 0x80, whose low bits are all zero, so a test for 1 or for the lowest bit would
  // miss it.
  f.set_u8(kRecord + 0x45, 0x80);
  f.set_bytes(kRecord + 0x4C, {0x04, 0x04, 0x21, 0x21});
  run(at::gm_801BA938, {kRecord, 0, 4, 0});
  EXPECT_EQ(rt::read8(cpu(), kCache + 0x15), 0xCC);  // slot 0 of kind 4
  EXPECT_EQ(rt::read8(cpu(), kCache + 0x1D), 0x00);  // slot 1 of kind 4
}

// With no slot to visit, the stage's mask is still fetched and handed on by itself. The last
// argument governs just the store at +0C, since the sound library is asked about 0x120 either way.
TEST_F(GmEventPreload, EmptyRangeStillMakesTheSoundCalls) {
  struct Case {
    u32 first, end, with_stage;
  } cases[] = {{2, 2, 1}, {2, 2, 0}, {3, 1, 1}, {0, 0xFFFFFFFF, 1}, {1, 0x80000000, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    r3_seq[at::lbAudioAx_80026E84] = {};
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = c.first;
    f.cpu().regs.gpr[5] = c.end;
    f.cpu().regs.gpr[6] = c.with_stage;
    const auto log = f.call(at::gm_801BA938);
    EXPECT_EQ(cache_stores(log),
              c.with_stage ? std::vector<std::string>{"+0C: 00000120"} : std::vector<std::string>{})
        << c.first << " " << c.end;
    EXPECT_TRUE(calls(at::lbAudioAx_80026E84).empty());
    EXPECT_EQ(calls(at::lbAudioAx_80026EBC)[0].arg(3), 0x120u);
    const auto banks = calls(at::lbAudioAx_8002702C);
    ASSERT_EQ(banks.size(), 1u);
    EXPECT_EQ(banks[0].arg(5), 0x8000u);
    EXPECT_EQ(banks[0].arg(6), 0x40u);
    // Nine calls are made when three slots are filled. Without their three mask calls, six are
    // left.
    EXPECT_EQ(f.calls().size(), 6u);
  }
}

TEST_F(GmEventPreload, LaterSlotsOnly) {
  f.set_u8(kRecord + 0x45, 1);
  // The arguments are placed in the registers by hand because this test needs the write log that
  // f.call returns.
  const auto log = [&] {
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = 1;
    f.cpu().regs.gpr[5] = 4;
    f.cpu().regs.gpr[6] = 1;
    return f.call(at::gm_801BA938);
  }();
  EXPECT_EQ(cache_stores(log), (std::vector<std::string>{"+20: 00000004", "+24: 03", "+25: 00", "+28: FFFFFF84",
                                                         "+2C: F0", "+0C: 00000120"}));
  // Slot 0 is outside the range and slot 1 is empty, so masks are fetched for slots 2 and 3 alone.
  EXPECT_EQ(calls(at::lbAudioAx_80026E84).size(), 2u);
}

// The copy of an event player record into a match player entry.
struct GmEventPlayerCopy : GmEventSelect {
  static constexpr u32 kDst = 0x80580000;
  static constexpr u32 kSrc = 0x80581000;
  // The stub reads this value when it is called, so a test sets it before running the copy.
  u8 defaults = 0;
  GmEventPlayerCopy() {
    // The stub fills all 36 bytes of the entry, which gives every field that the copy skips a
    // known content.
    f.stub(at::gm_SetupPlayerDefaults, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 36; ++i) rt::write8(c, c.regs.gpr[3] + i, defaults);
    });
    f.set_bytes(kSrc, {0x87, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x00, 0x99, 0x9A, 0x9B});
    f.set_u16(kSrc + 0x0C, 0x8234);
    f.set_u16(kSrc + 0x0E, 0xF678);
    f.set_u32(kSrc + 0x10, 0x3FC00000);
    f.set_u32(kSrc + 0x14, 0x00000001);  // a single denormal
    f.set_u32(kSrc + 0x18, 0x80000000);  // -0.0
  }
  u8 at_dst(u32 off) { return rt::read8(cpu(), kDst + off); }
};

// The routine first has the entry filled with defaults and then overwrites chosen fields. The test
// fixes the order and the size of these stores as well as the result.
TEST_F(GmEventPlayerCopy, FieldsInTheirOrder) {
  defaults = 0xEE;
  f.set_u8(kSrc + 0x08, 0xFC);
  f.cpu().regs.gpr[3] = kDst;
  f.cpu().regs.gpr[4] = kSrc;
  const auto log = f.call(at::gm_801BAB40);
  ASSERT_EQ(calls(at::gm_SetupPlayerDefaults).size(), 1u);
  EXPECT_EQ(calls(at::gm_SetupPlayerDefaults)[0].arg(3), kDst);
  std::vector<std::pair<u32, u32>> stores;  // offset, size
  for (const auto& e : log)
    if (e.addr >= kDst && e.addr < kDst + 36) stores.push_back({e.addr - kDst, u32(e.data.size())});
  std::vector<std::pair<u32, u32>> expected;  // the defaults' own stores first
  for (u32 i = 0; i < 36; ++i) expected.push_back({i, 1});
  for (const u32 off : {0x00u, 0x01u, 0x02u, 0x03u, 0x04u, 0x05u, 0x07u, 0x08u, 0x09u, 0x0Au, 0x0Bu})
    expected.push_back({off, 1});
  // The flags are stored one bit at a time, so the byte at +0C is rewritten seven times and the
  // one at +0D three times.
  for (u32 k = 0; k < 7; ++k) expected.push_back({0x0C, 1});
  for (u32 k = 0; k < 3; ++k) expected.push_back({0x0D, 1});
  for (const auto& s : std::vector<std::pair<u32, u32>>{
           {0x0E, 1}, {0x0F, 1}, {0x10, 2}, {0x12, 2}, {0x14, 2}, {0x18, 4}, {0x1C, 4}, {0x20, 4}})
    expected.push_back(s);
  EXPECT_EQ(stores, expected);
  // The offsets do not run in parallel: source byte 4 goes to +05, 5 to +07, 6 to +09 and 7 to
  // +0B. Between them +04 is set to 0, +08 to 9 and +0A to 120, while +06 keeps the default 0xEE.
  const u8 head[] = {0x87, 0x91, 0x92, 0x93, 0x00, 0x94, 0xEE, 0x95, 0x09, 0x96, 120, 0x97};
  for (u32 i = 0; i < std::size(head); ++i) EXPECT_EQ(at_dst(i), head[i]) << i;
  EXPECT_EQ(at_dst(0x0E), 0x99);
  EXPECT_EQ(at_dst(0x0F), 0x9A);
  EXPECT_EQ(rt::read16(cpu(), kDst + 0x10), 0u);
  EXPECT_EQ(rt::read16(cpu(), kDst + 0x12), 0x8234u);
  EXPECT_EQ(rt::read16(cpu(), kDst + 0x14), 0xF678u);
  EXPECT_EQ(at_dst(0x16), 0xEE);
  EXPECT_EQ(at_dst(0x17), 0xEE);
  // The three singles are compared as words, so the denormal and the negative zero must come
  // through with every bit unchanged.
  EXPECT_EQ(rt::read32(cpu(), kDst + 0x18), 0x3FC00000u);
  EXPECT_EQ(rt::read32(cpu(), kDst + 0x1C), 0x00000001u);
  EXPECT_EQ(rt::read32(cpu(), kDst + 0x20), 0x80000000u);
}

// The source flags move down by one place: 0x84 becomes 0x41. In +0D the bits 0x40, 0x20 and 0x08
// are cleared, so 0xFF turns into 0x97 whatever the source byte holds.
TEST_F(GmEventPlayerCopy, FlagBitsAndTheBitsLeftAlone) {
  struct Case {
    u8 defaults, source;
    u8 byte_0c, byte_0d;
  } cases[] = {
      {0x00, 0xFC, 0x7B, 0x00},  // bits 97-100, 102, 103 from the source; 101 kept clear
      {0xFF, 0x00, 0x04, 0x97},  // only 101 and the untouched bits of +0x0D stay
      {0x00, 0x84, 0x41, 0x00},  // the top and the lowest mapped bit
      {0x00, 0x03, 0x00, 0x00},  // the two low source bits map nowhere
      {0xFF, 0xFF, 0x7F, 0x97},
  };
  for (const Case& c : cases) {
    defaults = c.defaults;
    f.set_u8(kSrc + 0x08, c.source);
    run(at::gm_801BAB40, {kDst, kSrc});
    EXPECT_EQ(at_dst(0x0C), c.byte_0c) << std::hex << int(c.defaults) << " " << int(c.source);
    EXPECT_EQ(at_dst(0x0D), c.byte_0d) << std::hex << int(c.defaults) << " " << int(c.source);
  }
}

// The random draw from the current event's candidates.
struct GmEventDraw : GmEventSelect {
  static constexpr u32 kStart = 0x80590000;  // the match's MatchStartData
  static constexpr u8 kId = 0x85;
  // The event's word at +04 points to the list of candidates, which each test writes. The kinds in
  // the match entries start as 0x21, so that none is in use until a test sets one.
  GmEventDraw() {
    r3[at::gm_GetGameModeStateEnterData] = kStart;
    make_event(kId, 0, 2, {{1, 0}});
    f.set_u32(event(kId) + 0x04, extra(kId));
    set_event_id(kId);
    for (u32 i = 0; i < 6; ++i) f.set_u8(kStart + 0x60 + 36 * i, 0x21);
  }
  // Fixes the answer of the random routine, runs the draw and returns r3. The first argument is
  // the number of match entries to compare, the second the index into the remaining candidates.
  u32 draw(u32 entries, u32 pick) {
    r3[at::TUL_Randi] = pick;
    run(at::gm_801BAC9C, {kState, entries});
    return f.cpu().regs.gpr[3];
  }
};

// The mark 0x21 ends the list, so 0x08 behind it is never counted. Comparing two entries removes
// 0x06 and 0x02, which leaves 0x90 and 0x07: a count of 2, with pick 1 giving 0x07. Negative
// numbers of entries remove nothing.
TEST_F(GmEventDraw, LeavesOutTheKindsOfTheFirstEntries) {
  f.set_bytes(extra(kId), {0x02, 0x90, 0x06, 0x07, 0x21, 0x08});
  f.set_u8(kStart + 0x60, 0x06);
  f.set_u8(kStart + 0x60 + 36, 0x02);
  f.set_u8(kStart + 0x60 + 72, 0x07);  // entry 2: compared only from r4 = 3
  struct Case {
    u32 entries, pick;
    u32 count, expected;
  } cases[] = {
      {0, 1, 4, 0x90},  {0, 3, 4, 0x07},  {1, 1, 3, 0x90}, {2, 0, 2, 0x90},
      {2, 1, 2, 0x07},  {3, 0, 1, 0x90},  {0xFFFFFFFF, 2, 4, 0x06},        {0x80000000, 0, 4, 0x02},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    EXPECT_EQ(draw(c.entries, c.pick), c.expected) << c.entries << " " << c.pick;
    ASSERT_EQ(calls(at::TUL_Randi).size(), 1u);
    EXPECT_EQ(calls(at::TUL_Randi)[0].arg(3), c.count) << c.entries;
    EXPECT_EQ(calls(at::TUL_Randi)[0].sp, testing::kStackTop - 80);
    EXPECT_EQ(calls(at::gm_GetGameModeStateEnterData)[0].arg(3), kState);
  }
}

// The list of 40 kinds has no end mark, so only the limit stops the reading. Index 32 is the last
// one kept and gives 0x60.
TEST_F(GmEventDraw, ReadsAtMost33Kinds) {
  std::vector<u8> list(40);
  for (u32 j = 0; j < 40; ++j) list[j] = u8(0x40 + j);
  f.set_bytes(extra(kId), list);
  EXPECT_EQ(draw(0, 32), 0x40u + 32);
  EXPECT_EQ(calls(at::TUL_Randi)[0].arg(3), 33u);
}

TEST_F(GmEventDraw, NoCandidateGivesTheStackByteAsItWas) {
  // The guest returns the first byte of its buffer, which this call did not
  // write.
  f.set_bytes(extra(kId), {0x21, 0x05});
  // The buffer starts 0x18 bytes into the routine's 80-byte frame. A known byte is placed there
  // first, since an empty list leaves it untouched and index 0 returns it.
  f.set_u8(testing::kStackTop - 80 + 0x18, 0xD7);
  EXPECT_EQ(draw(0, 0), 0xD7u);
  EXPECT_EQ(calls(at::TUL_Randi)[0].arg(3), 0u);
  // every listed kind in use
  f.clear_calls();
  // The only listed kind is also held by the first entry, so the count is again zero although the
  // list is not empty.
  f.set_bytes(extra(kId), {0x06, 0x21});
  f.set_u8(kStart + 0x60, 0x06);
  f.set_u8(testing::kStackTop - 80 + 0x18, 0xB1);
  EXPECT_EQ(draw(1, 0), 0xB1u);
  EXPECT_EQ(calls(at::TUL_Randi)[0].arg(3), 0u);
}

TEST_F(GmEventDraw, ResultIsReadAfterTheDraw) {
  // The buffer byte is read after the call: a draw that rewrites it shows.
  f.set_bytes(extra(kId), {0x03, 0x04, 0x21});
  // The stub overwrites byte 1 of the buffer, where the draw had put 0x04, and then picks index 1.
  // Getting 0xA9 proves that the result comes from guest memory after the call and not from a copy
  // kept by the port.
  f.stub(at::TUL_Randi, [](rt::Cpu& c) {
    rt::write8(c, c.regs.gpr[1] + 0x18 + 1, 0xA9);  // the caller's buffer byte 1
    c.regs.gpr[3] = 1;
  });
  run(at::gm_801BAC9C, {kState, 0});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xA9u);
}

}  // namespace
}  // namespace korv::game::gm_event_select_players_test

// The multi-man modes' mode callbacks, select screens, common rules and match
// enters read against their description: the order of calls and stores, the
// SaveBlock pointer taken once, bytes at and above 0x80 as each callee takes
// them, and the saved record loaded into the in-match state by mode.
#include <gtest/gtest.h>

#include "gm_multiman_effects_fixture.h"
#include "gm_multiman_store_labels.h"

namespace korv::game::gm_multiman_modes_test {
namespace {

namespace at = gm_multiman_fixture::at;
using gm_multiman_effects_fixture::data_stores;
using gm_multiman_effects_fixture::EffectsFixture;
using gm_multiman_fixture::kCache;
using gm_multiman_fixture::kEnter;
using gm_multiman_fixture::kExit;
using gm_multiman_fixture::kMatchEnter;
using gm_multiman_fixture::kRecords;
using gm_multiman_fixture::kSaveBlock;
using gm_multiman_fixture::kSelectEnter;
using gm_multiman_fixture::kSelectExit;
using gm_multiman_fixture::kState;
using gm_multiman_store_labels::merged;
using gm_multiman_store_labels::rules_store_labels;
using gm_multiman_store_labels::tail;
using Stores = std::vector<std::pair<u32, u32>>;
using Calls = std::vector<u32>;
using Labels = std::vector<std::string>;

constexpr u32 kEntry0 = kSaveBlock + 0x14F8;
// Far enough above kRecords that the saved word and the in-match record never overlap.
constexpr u32 kR = kRecords + 0x800;  // the in-match state's record

// The common rules' fields in the order they are written.
const Labels kCommonOrder{"b0", "b0", "b0", "+16", "b1", "b4", "b2", "b5", "b4", "b4", "b5",
                          "+8", "+14", "+24", "+11", "+44", "+32", "+68", "b3", "b3", "b0"};

struct MultiManRead : ::testing::Test, EffectsFixture {};

TEST_F(MultiManRead, ModeCallbacks) {
  // Moving the block during the call shows whether the address was worked out from the pointer as
  // it stood before.
  move_save_block_at(at::gm_InitVsMode);
  run(at::gm_Mode_10ManVs_OnInit);
  EXPECT_EQ(order(), (Calls{at::gm_InitVsMode}));
  EXPECT_EQ(calls(at::gm_InitVsMode)[0].arg(3), kSaveBlock + 0x1490);

  f.clear_calls();
  f.set_u8(at::gm_804D68F1, 0xA7);
  // Only the low byte, 0x84, may be stored, and the 0xA7 planted above has to be cleared.
  r3[at::gm_801677F0] = 0xFFFFFF84;
  u32 globals_at_alloc = 0;
  effect[at::lbCardNew_AllocWorkArea] = [&](rt::Cpu& cpu) {
    // Reads both neighbouring bytes as one halfword from inside the callee. 0x8400 means that 0x84
    // and the cleared 0 were both stored before the allocation.
    globals_at_alloc = rt::read16(cpu, at::gm_804D68F0);
  };
  const auto log = run(at::gm_Mode_10ManVs_OnLoad);
  EXPECT_EQ(order(), (Calls{at::gm_801677F0, at::lbCardNew_AllocWorkArea}));
  EXPECT_EQ(data_stores(log), (Stores{{at::gm_804D68F0, 1}, {at::gm_804D68F1, 1}}));
  EXPECT_EQ(globals_at_alloc, 0x8400u);
}

TEST_F(MultiManRead, SelectEnterOfEachModeInOrder) {
  for (u32 m = 0; m < 6; ++m) {
    f.clear_calls();
    f.set_bytes(kEntry0, {0x9E, 0x11, 0x07, 0xFD});
    f.set_u8(kEntry0 + 10, 0xF1);
    // The ratios start at -1.0 and 0.0, so a store of 1.0 that depended on the old value would
    // show.
    f.set_u32(kEntry0 + 0x18, 0xBF800000);
    f.set_u32(kEntry0 + 0x1C, 0x00000000);
    f.set_u8(at::gm_804D68F0, 0x8F);
    f.set_bytes(kCache, std::vector<u8>(40, 0xEE));
    // The block moves during this first call, yet the stores are expected at the old address. The
    // pointer therefore has to be read before the call and kept for the rest of the function.
    move_save_block_at(at::gm_GetGameModeStateEnterData);
    u32 stocks_at_call = 0;
    // Taken inside the call, because a check afterwards could not tell whether the stock count was
    // forced before or after it.
    effect[at::gm_801B06B0] = [&](rt::Cpu& cpu) { stocks_at_call = rt::read8(cpu, kEntry0 + 2); };
    // The cache fields are stored after the preload cache was set up.
    effect[at::lbDvd_SetupVsPreloadCache] = [](rt::Cpu& cpu) {
      for (u32 i = 0; i < 40; i += 4) rt::write32(cpu, kCache + i, 0xCCCCCCCC);
    };
    const auto log = run(kSelectEnter[m]);
    // The moved pointer stays in guest memory, so it is put back before the next pass plants and
    // reads through it.
    f.set_u32(at::gmMainLib_804D3EE0, kSaveBlock);
    EXPECT_EQ(order(), (Calls{at::gm_GetGameModeStateEnterData, at::gm_801B06B0, at::lbDvd_GetPreloadCacheScene,
                              at::lbDvd_SetupVsPreloadCache, at::lbDvd_80018254}))
        << m;
    EXPECT_EQ(calls(at::gm_GetGameModeStateEnterData)[0].arg(3), kState);
    // The log holds address and size in the order of the stores, so the stock byte has to come
    // before the two ratio words.
    Stores want{{kEntry0 + 2, 1}, {kEntry0 + 0x18, 4}, {kEntry0 + 0x1C, 4}};
    for (u32 i = 0; i < 40; i += 4) want.push_back({kCache + i, 4});  // the set-up's own
    // The words at +24 and +32 are each followed by a single byte, and +12 comes last although it
    // has the lowest address.
    want.insert(want.end(), {{kCache + 24, 4}, {kCache + 28, 1}, {kCache + 32, 4}, {kCache + 36, 1}, {kCache + 12, 4}});
    EXPECT_EQ(data_stores(log), want) << m;
    EXPECT_EQ(stocks_at_call, 1u);
    EXPECT_EQ(rt::read32(f.cpu(), kEntry0 + 0x18), 0x3F800000u);
    EXPECT_EQ(rt::read32(f.cpu(), kEntry0 + 0x1C), 0x3F800000u);
    const auto s = calls(at::gm_801B06B0)[0];
    // The 0x9E at +0 and the 0xFD at +3 arrive sign-extended, while the 0xF1 at +10 and the
    // global's 0x8F arrive zero-extended.
    EXPECT_EQ((std::vector<u32>{s.arg(3), s.arg(4), s.arg(5), s.arg(6), s.arg(7), s.arg(8), s.arg(9), s.arg(10)}),
              (std::vector<u32>{kEnter, 17 + m, 0xFFFFFF9E, 1, 0xFFFFFFFD, 0xF1, 0, 0x8F}))
        << m;
    EXPECT_EQ(read32(kCache + 24), 27u);
    EXPECT_EQ(read8(kCache + 28), 0);
    EXPECT_EQ(read32(kCache + 32), 28u);
    EXPECT_EQ(read8(kCache + 36), 0);
    EXPECT_EQ(read32(kCache + 12), 285u);
    EXPECT_EQ(read8(kCache + 29), 0xCC);  // bytes, not words
  }
}

TEST_F(MultiManRead, SelectExitOfEachModeLeavesOrResetsAndKeeps) {
  for (u32 m = 0; m < 6; ++m) {
    // Only exactly 2 leaves. 0x82 shares its low bits with 2 and 3 has bit 1 set as well, so a
    // test of some bits in place of the whole byte would fail here.
    for (const u8 code : {u8(2), u8(0), u8(1), u8(3), u8(0x82)}) {
      f.clear_calls();
      f.set_u8(kExit + 3, code);
      move_save_block_at(at::gm_GetGameModeStateExitData);
      const auto log = run(kSelectExit[m]);
      f.set_u32(at::gmMainLib_804D3EE0, kSaveBlock);
      // The function stores nothing in data memory itself on either path; the saved entries are
      // only handed to the callees by address.
      EXPECT_TRUE(data_stores(log).empty()) << m << " " << int(code);
      if (code == 2) {
        EXPECT_EQ(order(), (Calls{at::gm_GetGameModeStateExitData, at::gm_ChangeGameModeAfterCurrentScene}));
        EXPECT_EQ(calls(at::gm_ChangeGameModeAfterCurrentScene)[0].arg(3), 1u);
        continue;
      }
      EXPECT_EQ(order(), (Calls{at::gm_GetGameModeStateExitData, at::gm_SetupAllPlayerDefaults, at::gm_801B0730}))
          << m << " " << int(code);
      EXPECT_EQ(calls(at::gm_SetupAllPlayerDefaults)[0].arg(3), kEntry0);
      const auto c = calls(at::gm_801B0730)[0];
      // The first argument is the exit record and the others are addresses in the old SaveBlock,
      // so the moved pointer must not be used after the getter returns.
      EXPECT_EQ((std::vector<u32>{c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.arg(7), c.arg(8)}),
                (std::vector<u32>{kExit, kEntry0, 0, kEntry0 + 3, kEntry0 + 10, 0}));
    }
  }
}

TEST_F(MultiManRead, CommonRulesInTheirOrderOverAnyRecord) {
  // Zeros show which bits are set, ones show which are cleared, and the mixed fill shows whether a
  // byte keeps its own old value.
  for (const u8 fill : {u8(0x00), u8(0xFF), u8(0x5A)}) {
    std::vector<u8> before(96);
    // Since 11 is odd, 11 * i differs modulo 256 for all 96 indexes, so no two bytes of the mixed
    // record are equal and one moved to the wrong place is noticed.
    for (u32 i = 0; i < 96; ++i) before[i] = fill == 0x5A ? u8(0x5A ^ (11 * i)) : fill;
    f.set_bytes(kEnter, before);
    f.cpu().regs.gpr[3] = kEnter;
    const auto log = f.call(at::gm_801B69C0);
    EXPECT_EQ(rules_store_labels(log, kEnter), merged(kCommonOrder)) << int(fill);
    const auto b = [&](u32 i) { return before[i]; };
    // Byte 0 ends as 0x1B over every fill, so nothing of its old value survives. Bytes 1 to 5
    // change only some bits: byte 4 goes from 0xFF to 0xF7 and from 0x00 to 0x30.
    EXPECT_EQ(read8(kEnter + 0), 0x1B);
    EXPECT_EQ(read8(kEnter + 1), u8(b(1) | 0x02));
    EXPECT_EQ(read8(kEnter + 2), u8(b(2) & ~0x04));
    EXPECT_EQ(read8(kEnter + 3), u8(b(3) | 0x30));
    EXPECT_EQ(read8(kEnter + 4), u8((b(4) | 0x30) & ~0x08));
    EXPECT_EQ(read8(kEnter + 5), u8((b(5) & ~0x80) | 0x40));
    EXPECT_EQ(read8(kEnter + 8), 1);
    EXPECT_EQ(read8(kEnter + 11), 2);
    EXPECT_EQ(read16(kEnter + 14), 285);
    EXPECT_EQ(read32(kEnter + 16), 0u);
    EXPECT_EQ(read32(kEnter + 24), 0u);
    EXPECT_EQ(read32(kEnter + 32), 0xFFFFFFFFu);
    EXPECT_EQ(read32(kEnter + 36), 0xFFFBFCFFu);
    EXPECT_EQ(read32(kEnter + 44), 0x3F000000u);
    EXPECT_EQ(read32(kEnter + 68), 0x80182174u);
    // Samples from between and after the written fields, which must keep their old bytes.
    for (const u32 i : {6u, 7u, 9u, 10u, 12u, 13u, 20u, 28u, 40u, 48u, 60u, 64u, 72u, 95u})
      EXPECT_EQ(read8(kEnter + i), b(i)) << i << " fill " << int(fill);
    // The common rules call nothing outside the unit, so they need no planted answers.
    EXPECT_TRUE(f.calls().empty());
  }
}

// Saved entries with bytes that show each change: team 0x33, bit 97 set,
// bit 108 clear.
void plant_saved_entries(EffectsFixture& x) {
  for (u32 i = 0; i < 6; ++i) {
    std::vector<u8> entry(36);
    // Each byte shows its entry and offset: byte 5 of entry 2 is 0x40 + 16 + 5 = 0x55. The three
    // fixed bytes below then replace their places in the pattern.
    for (u32 j = 0; j < 36; ++j) entry[j] = u8(0x40 + 8 * i + j);
    entry[9] = 0x33;
    // Bits are counted from the top bit of byte 0. Bit 97 is 12 * 8 + 1, the 0x40 of byte 12,
    // which 0xC5 has set. Bit 108 is 13 * 8 + 4, the 0x08 of byte 13, which 0x72 has clear.
    entry[12] = 0xC5;
    entry[13] = 0x72;
    x.f.set_bytes(kEntry0 + 36 * i, entry);
  }
  // Entry 0 gets its own first four bytes last, over the pattern, so that the kind at +0 and the
  // byte at +3 both have their top bit set.
  x.f.set_bytes(kEntry0, {0x85, 0x11, 0x03, 0xFA});
}

// Rules after the common ones, the player set-up by mode, and the team that
// the human player's entry holds after its set-up.
TEST_F(MultiManRead, MatchEnterRulesAndPlayersByMode) {
  struct Case {
    u32 mode;
    u8 team0;  // entry 0's team after the human-player set-up
    Labels extra;
    // The common rules leave 0x1B. Modes 35 and 36 clear the lowest bit, giving 0x1A, and modes 37
    // and 38 clear the lowest two, giving 0x18.
    u8 byte0;  // rules byte 0 when the saved rules are all ones
    // Modes 37 and 38 store 0 here once more after the common rules did, which is why their extra
    // labels include +16.
    u32 word16;
    // Bit 40 is the top bit of byte 5. The common rules leave 0x7F there, and modes 37 and 38 then
    // set 0x80 and clear 0x40, which gives 0xBF.
    bool bit40;
    u8 byte11;
  } cases[] = {
      {33, 0, {}, 0x1B, 0, false, 2},
      {34, 0x80, {}, 0x1B, 0, false, 2},
      {35, 0, {"b0", "b0", "+16"}, 0x1A, 180, false, 2},
      {36, 1, {"b0", "b0", "+16"}, 0x1A, 900, false, 2},
      {37, 0, {"b0", "b0", "+16", "b5", "b5"}, 0x18, 0, true, 2},
      {38, 0xFF, {"+11", "b0", "b0", "+16", "b5", "b5"}, 0x18, 0, true, 255},
      {38, 0, {"+11", "b0", "b0", "+16", "b5", "b5"}, 0x18, 0, true, 255},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    plant_saved_entries(*this);
    // These 96 bytes end at 0x14F8, where the entries start, so the players planted above are not
    // disturbed.
    f.set_bytes(kSaveBlock + 0x1498, std::vector<u8>(96, 0xFF));
    f.set_u8(at::gm_804D68F0, 0x86);
    // The defaults cover all six entries with 0x11. The saved bytes can only be found there later
    // if the copy comes after this call.
    effect[at::gm_SetupAllPlayerDefaults] = [](rt::Cpu& cpu) {
      for (u32 i = 0; i < 36 * 6; ++i) rt::write8(cpu, kEnter + 96 + i, 0x11);
    };
    const u8 team0 = c.team0;
    effect[at::gm_SetupHumanPlayer] = [team0](rt::Cpu& cpu) {
      rt::write8(cpu, kEnter + 96, 0x9B);
      rt::write8(cpu, kEnter + 105, team0);
    };
    r3[at::gm_CKindToSelKind] = 0x1F3;
    r3[at::gm_80182DF0] = kR;
    for (const u32 acc : {at::gmMainLib_8015D6A4, at::gmMainLib_8015D6F8, at::gmMainLib_8015D74C,
                          at::gmMainLib_8015D7A4, at::gmMainLib_8015D7BC, at::gmMainLib_8015D7D4})
      r3[acc] = kRecords;
    move_save_block_at(at::gm_GetGameModeStateEnterData);
    const auto log = run(kMatchEnter[c.mode - 33]);
    f.set_u32(at::gmMainLib_804D3EE0, kSaveBlock);
    Labels want = kCommonOrder;
    // The extras are added before merging, so the b0 that ends the common order and the b0 that
    // opens mode 35's extras go through merged as one list.
    want.insert(want.end(), c.extra.begin(), c.extra.end());
    want = merged(want);
    // Only the end of the log is compared, because copying the saved rules stores into the same
    // record first.
    EXPECT_EQ(tail(rules_store_labels(log, kEnter), want.size()), want) << c.mode;
    EXPECT_EQ(read8(kEnter + 0), c.byte0) << c.mode;
    EXPECT_EQ(read32(kEnter + 16), c.word16) << c.mode;
    EXPECT_EQ(read8(kEnter + 5), c.bit40 ? 0xBF : 0x7F) << c.mode;
    EXPECT_EQ(read8(kEnter + 11), c.byte11) << c.mode;
    EXPECT_EQ(read8(kEnter + 20), 0xFF);  // the saved rules were copied first
    // The call order up to the in-match state's start.
    const Calls got = order();
    // The min keeps the range inside the vector when fewer than five calls were made, so the test
    // fails on the comparison instead of reading past the end.
    const Calls head(got.begin(), got.begin() + std::min<std::size_t>(got.size(), 5));
    EXPECT_EQ(head, (Calls{at::gm_GetGameModeStateEnterData, at::gm_SetupAllPlayerDefaults, at::gm_SetupHumanPlayer,
                           at::gm_LoadRumbleEnabled, at::gm_80182554}))
        << c.mode;
    EXPECT_EQ(calls(at::gm_SetupAllPlayerDefaults)[0].arg(3), kEnter + 96);
    const auto h = calls(at::gm_SetupHumanPlayer)[0];
    // Both the kind 0x85 and the byte 0xFA from +3 are zero-extended here, whereas the select
    // enter passes them sign-extended.
    EXPECT_EQ((std::vector<u32>{h.arg(3), h.arg(4), h.arg(5), h.arg(6), h.arg(7)}),
              (std::vector<u32>{kEnter + 96, 0x85, 0xFA, 1, 0x86}));
    EXPECT_EQ(calls(at::gm_LoadRumbleEnabled)[0].arg(3), kEnter);
    // The in-match state starts for the kind the set-up left, sign-extended.
    EXPECT_EQ(calls(at::gm_80182554)[0].arg(3), 0xFFFFFF9Bu);
    EXPECT_EQ(calls(at::gm_80182554)[0].arg(4), c.mode);
    // The whole team byte is compared with zero: 1, 0x80 and 0xFF all give the opponents team 0,
    // and only 0 gives them 1.
    const u8 want_team = c.team0 == 0 ? 1 : 0;
    for (u32 i = 1; i < 6; ++i) {
      const u32 e = kEnter + 96 + 36 * i;
      EXPECT_EQ(read8(e + 0), u8(0x40 + 8 * i)) << c.mode << " entry " << i;  // copied as saved
      EXPECT_EQ(read8(e + 35), u8(0x40 + 8 * i + 35));
      EXPECT_EQ(read8(e + 9), want_team) << c.mode << " entry " << i;
      EXPECT_EQ(read8(e + 12), c.mode == 33 ? 0xC5 : 0x85) << c.mode << " entry " << i;
      EXPECT_EQ(read8(e + 13), c.mode == 38 ? 0x7A : 0x72) << c.mode << " entry " << i;
    }
    // The per-entry stores of the opponents, in order.
    std::vector<u32> entry_stores;
    // Keeps the stores into entries 1 to 5 as offsets from entry 0, so the team of entry 2 appears
    // as 36 * 2 + 9 = 81.
    for (const auto& [addr, size] : data_stores(log))
      if (addr >= kEnter + 96 + 36 && addr < kEnter + 96 + 36 * 6) entry_stores.push_back(addr - (kEnter + 96));
    std::vector<u32> want_stores;
    for (u32 i = 1; i < 6; ++i) {
      // Each opponent is finished before the next one starts: the team, then byte 13 in mode 38,
      // then byte 12 in every mode but 33.
      want_stores.push_back(36 * i + 9);
      if (c.mode == 38) want_stores.push_back(36 * i + 13);
      if (c.mode != 33) want_stores.push_back(36 * i + 12);
    }
    // The defaults and the copy also store into these entries, so only the last stores are
    // compared. This check must stop the test first, or the subtraction below would go before the
    // start of the vector.
    ASSERT_GE(entry_stores.size(), want_stores.size());
    EXPECT_EQ(std::vector<u32>(entry_stores.end() - std::ptrdiff_t(want_stores.size()), entry_stores.end()),
              want_stores)
        << c.mode;
  }
}

// The saved record as the in-match state receives it: mode and case.
struct RecordCase {
  const char* what;
  u32 mode;
  u32 flag_answer;  // what the cleared-flag reader answers (modes 33, 34)
  u32 saved;        // the word at the record accessor's address
  u8 r0;            // R's first byte before
  u8 want_r0;
  u16 want_r2;
  u32 want_r4;
  std::vector<std::vector<u32>> hands;  // callee, value for each table call in order
};

TEST_F(MultiManRead, MatchEnterLoadsTheSavedRecordByMode) {
  const u32 A44 = at::gm_80181A44, AC8 = at::gm_80181AC8, B64 = at::gm_80181B64;
  // The flag answers in modes 33 and 34 show that only bit 0 counts: 0x10001 and 3 are cleared,
  // while 0x10000 and 0xFFFE are not. The counts show which half is read and that it is not
  // sign-extended: mode 35 takes 0x8001 from 0x80010000 and 0 from 0x0000FFFF.
  const RecordCase cases[] = {
      {"33 cleared: time", 33, 0x10001, 0x89ABCDEF, 0x7F, 0xFF, 0x5555, 0x89ABCDEF, {{A44, 1}, {B64, 0x89ABCDEF}}},
      {"33 flag from the low halfword", 33, 0x10000, 0x89ABCDEF, 0xFF, 0x7F, 0xCDEF, 0x55555555,
       {{A44, 0}, {AC8, 0xCDEF}, {B64, 0x0FFFFFFF}}},
      {"33 flag bit 0 only", 33, 0xFFFE, 0x00018001, 0x80, 0x00, 0x8001, 0x55555555,
       {{A44, 0}, {AC8, 0x8001}, {B64, 0x0FFFFFFF}}},
      {"34 cleared", 34, 3, 0x00000E10, 0x00, 0x80, 0x5555, 0x00000E10, {{A44, 1}, {B64, 0x00000E10}}},
      {"34 not cleared", 34, 0, 0xFFFF0007, 0x7F, 0x7F, 0x0007, 0x55555555,
       {{A44, 0}, {AC8, 0x0007}, {B64, 0x0FFFFFFF}}},
      {"35 a count", 35, 0, 0x80010000, 0x00, 0x80, 0x8001, 0x55555555, {{A44, 1}, {AC8, 0x8001}}},
      {"35 no count", 35, 0, 0x0000FFFF, 0xFF, 0x7F, 0x0000, 0x55555555, {{A44, 0}, {AC8, 0}}},
      {"36 a count", 36, 0, 0x00070000, 0x7F, 0xFF, 0x0007, 0x55555555, {{A44, 1}, {AC8, 7}}},
      {"36 no count", 36, 0, 0x00001234, 0x80, 0x00, 0x0000, 0x55555555, {{A44, 0}, {AC8, 0}}},
      {"37 count only", 37, 0, 0x12348001, 0x7F, 0x7F, 0x8001, 0x55555555, {{AC8, 0x8001}}},
      {"38 count only", 38, 0, 0xFFFF0000, 0xC3, 0xC3, 0x0000, 0x55555555, {{AC8, 0}}},
  };
  for (const RecordCase& c : cases) {
    f.clear_calls();
    plant_saved_entries(*this);
    f.set_u32(kRecords, c.saved);
    // The 0x55 bytes show which fields the load leaves alone. R + 2 keeps 0x5555 when the whole
    // word is loaded, and R + 4 keeps 0x55555555 when a halfword is.
    f.set_bytes(kR, {c.r0, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55});
    r3[at::gm_CKindToSelKind] = 0x1F3;
    r3[at::gm_80182DF0] = kR;
    r3[at::gmMainLib_8015D6BC] = c.flag_answer;
    r3[at::gmMainLib_8015D710] = c.flag_answer;
    // In mode order, so mode - 33 picks the one accessor that may be called.
    const u32 accessor[] = {at::gmMainLib_8015D6A4, at::gmMainLib_8015D6F8, at::gmMainLib_8015D74C,
                            at::gmMainLib_8015D7A4, at::gmMainLib_8015D7BC, at::gmMainLib_8015D7D4};
    for (const u32 acc : accessor) r3[acc] = kRecords;
    run(kMatchEnter[c.mode - 33]);
    EXPECT_EQ(read8(kR), c.want_r0) << c.what;
    EXPECT_EQ(read16(kR + 2), c.want_r2) << c.what;
    EXPECT_EQ(read32(kR + 4), c.want_r4) << c.what;
    // What the in-match state's tables receive, in order.
    std::vector<std::vector<u32>> hands;
    // One list for all three tables, so their order relative to each other is checked along with
    // the values.
    for (const auto& call : f.calls())
      if (call.target == A44 || call.target == AC8 || call.target == B64) {
        hands.push_back({call.target, call.arg(5)});
        EXPECT_EQ(call.arg(3), 0xFFFFFF85u) << c.what;  // the saved kind, sign-extended
        EXPECT_EQ(call.arg(4), c.mode) << c.what;
      }
    EXPECT_EQ(hands, c.hands) << c.what;
    // The record's calls after the in-match state's start.
    Calls want{at::gm_CKindToSelKind, accessor[c.mode - 33], at::gm_80182DF0};
    // Modes 33 and 34 translate the kind a second time for the flag reader. The other modes have
    // no flag reader and go straight from R to the tables.
    if (c.mode <= 34) want.insert(want.end(), {at::gm_CKindToSelKind, c.mode == 33 ? at::gmMainLib_8015D6BC
                                                                                  : at::gmMainLib_8015D710});
    for (const auto& h : c.hands) want.push_back(h[0]);
    const Calls got = order();
    const auto from = std::find(got.begin(), got.end(), at::gm_80182554);
    // Stops the test if the start call is missing, since from + 1 would then step past the end.
    ASSERT_NE(from, got.end());
    // Compares everything up to the last recorded call, so an extra call after the tables fails as
    // well.
    EXPECT_EQ(Calls(from + 1, got.end()), want) << c.what;
    for (const auto& s : calls(at::gm_CKindToSelKind)) EXPECT_EQ(s.arg(3), 0x85u) << c.what;
    // The answer 0x1F3 is narrowed to its low byte before it is passed on.
    EXPECT_EQ(calls(accessor[c.mode - 33])[0].arg(3), 0xF3u) << c.what;
    if (c.mode <= 34) {
      EXPECT_EQ(calls(c.mode == 33 ? at::gmMainLib_8015D6BC : at::gmMainLib_8015D710)[0].arg(3), 0xF3u);
    }
    EXPECT_EQ(calls(at::gm_80182DF0)[0].arg(3), 0xFFFFFF85u) << c.what;
    EXPECT_EQ(calls(at::gm_80182DF0)[0].arg(4), c.mode) << c.what;
  }
}

// The two branches of the record load call the tables from their own sites.
TEST_F(MultiManRead, MatchEnterRecordCallSites) {
  // These are call sites in code order, not the calls of one run, so both branches are listed.
  // gm_801B69C0 has a place too: it never shows in order(), but its call takes up a site.
  const Calls mode33{at::gm_GetGameModeStateEnterData, at::gm_801B69C0, at::gm_SetupAllPlayerDefaults,
                     at::gm_SetupHumanPlayer, at::gm_LoadRumbleEnabled, at::gm_80182554, at::gm_CKindToSelKind,
                     at::gmMainLib_8015D6A4, at::gm_80182DF0, at::gm_CKindToSelKind, at::gmMainLib_8015D6BC,
                     at::gm_80181A44, at::gm_80181B64, at::gm_80181AC8, at::gm_80181B64};
  const Calls mode35{at::gm_GetGameModeStateEnterData, at::gm_801B69C0, at::gm_SetupAllPlayerDefaults,
                     at::gm_SetupHumanPlayer, at::gm_LoadRumbleEnabled, at::gm_80182554, at::gm_CKindToSelKind,
                     at::gmMainLib_8015D74C, at::gm_80182DF0, at::gm_80181A44, at::gm_80181AC8, at::gm_80181AC8};
  plant_calls(f, kMatchEnter[0], mode33);
  plant_calls(f, kMatchEnter[2], mode35);
  r3[at::gm_80182DF0] = kR;
  r3[at::gmMainLib_8015D6A4] = kRecords;
  r3[at::gmMainLib_8015D74C] = kRecords;
  struct Case {
    u32 mode;
    // One number serves both modes: the flag reader's answer in mode 33 and the record word in
    // mode 35, where 0x00050000 is a count of 5.
    u32 flag_or_count;
    u32 target;
    std::vector<u32> offsets;
  } cases[] = {
      {33, 1, at::gm_80181B64, {4 * 12 + 4}},
      {33, 0, at::gm_80181B64, {4 * 14 + 4}},
      {33, 0, at::gm_80181AC8, {4 * 13 + 4}},
      {33, 0, at::gm_CKindToSelKind, {4 * 6 + 4, 4 * 9 + 4}},
      {35, 0x00050000, at::gm_80181AC8, {4 * 10 + 4}},
      {35, 0, at::gm_80181AC8, {4 * 11 + 4}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kRecords, c.flag_or_count);
    r3[at::gmMainLib_8015D6BC] = c.flag_or_count;
    run(kMatchEnter[c.mode - 33]);
    EXPECT_EQ(testing::return_offsets(f, kMatchEnter[c.mode - 33], c.target), c.offsets)
        << c.mode << " " << c.flag_or_count;
  }
}

}  // namespace
}  // namespace korv::game::gm_multiman_modes_test

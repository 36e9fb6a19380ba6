// The six multi-man modes on the port fixture: mode callbacks, select
// screens, common rules, match set-up with the saved record, match exits and
// the save with its unlock checks.
#include <gtest/gtest.h>

#include "gm_multiman_fixture.h"

namespace korv::game::gm_multiman_modes_smoke {
namespace {

namespace at = gm_multiman_fixture::at;
using gm_multiman_fixture::kCache;
using gm_multiman_fixture::kEnter;
using gm_multiman_fixture::kExit;
using gm_multiman_fixture::kMatchEnter;
using gm_multiman_fixture::kMatchExit;
using gm_multiman_fixture::kRecords;
using gm_multiman_fixture::kSaveBlock;
using gm_multiman_fixture::kSelectEnter;
using gm_multiman_fixture::kSelectExit;
using gm_multiman_fixture::MultiManFixture;

constexpr u32 kCss = kSaveBlock + 0x1490;
// The 96 bytes of saved rules start at 0x1498, so the first of the 36-byte player entries falls at
// 0x1498 + 0x60 = 0x14F8.
constexpr u32 kEntry0 = kSaveBlock + 0x14F8;
constexpr u32 kResult = kRecords + 0x800;  // the in-match state's record R

// Each test gets new answer tables, but the passes of a loop inside one test share them, so a pass
// has to plant again whatever it depends on.
struct MultiMan : ::testing::Test, MultiManFixture {};

TEST_F(MultiMan, ModeCallbacks) {
  run(at::gm_Mode_10ManVs_OnInit);
  ASSERT_EQ(calls(at::gm_InitVsMode).size(), 1u);
  EXPECT_EQ(calls(at::gm_InitVsMode)[0].arg(3), kCss);

  // The 9 makes the clearing visible, and 0x303 has bits above the low byte, so the store has to
  // narrow it to 3.
  f.set_u8(at::gm_804D68F1, 9);
  r3[at::gm_801677F0] = 0x303;
  run(at::gm_Mode_10ManVs_OnLoad);
  EXPECT_EQ(read8(at::gm_804D68F0), 3);
  EXPECT_EQ(read8(at::gm_804D68F1), 0);
  EXPECT_EQ(calls(at::lbCardNew_AllocWorkArea).size(), 1u);
}

TEST_F(MultiMan, SelectEnterOfEachModeForcesOneStockAndFullRatios) {
  for (u32 m = 0; m < 6; ++m) {
    f.clear_calls();
    // The stock count 4 and the ratios 2.0 and 0.5 differ from the forced 1 and 1.0 (0x3F800000),
    // so the checks cannot pass on values that were there before.
    f.set_u8(kEntry0 + 2, 4);
    f.set_u32(kEntry0 + 0x18, 0x40000000);
    f.set_u32(kEntry0 + 0x1C, 0x3F000000);
    // These bytes have their top bit set to show how each is widened. The ones at +0 and +3 reach
    // gm_801B06B0 sign-extended, 0x80 as 0xFFFFFF80, while +10 and the global arrive as plain 0x90
    // and 0xA1.
    f.set_u8(kEntry0, 0x80);
    f.set_u8(kEntry0 + 3, 0x82);
    f.set_u8(kEntry0 + 10, 0x90);
    f.set_u8(at::gm_804D68F0, 0xA1);
    run(kSelectEnter[m]);
    EXPECT_EQ(read8(kEntry0 + 2), 1);
    EXPECT_EQ(read32(kEntry0 + 0x18), 0x3F800000u);
    EXPECT_EQ(read32(kEntry0 + 0x1C), 0x3F800000u);
    ASSERT_EQ(calls(at::gm_801B06B0).size(), 1u);
    const auto s = calls(at::gm_801B06B0)[0];
    // Runs from 17 for mode 33 to 22 for mode 38.
    EXPECT_EQ(s.arg(4), 17 + m);
    EXPECT_EQ(s.arg(5), 0xFFFFFF80u);
    EXPECT_EQ(s.arg(7), 0xFFFFFF82u);
    EXPECT_EQ(s.arg(8), 0x90u);
    EXPECT_EQ(s.arg(10), 0xA1u);
    EXPECT_EQ(read32(kCache + 24), 27u);
    EXPECT_EQ(read32(kCache + 32), 28u);
    EXPECT_EQ(read32(kCache + 12), 285u);
    EXPECT_EQ(calls(at::lbDvd_80018254).size(), 1u);
  }
}

TEST_F(MultiMan, SelectExitOfEachMode) {
  for (u32 m = 0; m < 6; ++m) {
    // Code 2 leaves for another game mode and touches no entry. Code 1 resets the saved entries
    // first and then calls gm_801B0730.
    for (const u8 code : {u8(2), u8(1)}) {
      f.clear_calls();
      f.set_u8(kExit + 3, code);
      run(kSelectExit[m]);
      EXPECT_EQ(calls(at::gm_ChangeGameModeAfterCurrentScene).size(), code == 2 ? 1u : 0u);
      EXPECT_EQ(calls(at::gm_SetupAllPlayerDefaults).size(), code == 2 ? 0u : 1u);
      if (code != 2) {
        EXPECT_EQ(calls(at::gm_SetupAllPlayerDefaults)[0].arg(3), kEntry0);
        // These are addresses inside entry 0, at the same +0, +3 and +10 that the select enter
        // passes as values.
        const auto c = calls(at::gm_801B0730)[0];
        EXPECT_EQ(c.arg(4), kEntry0);
        EXPECT_EQ(c.arg(6), kEntry0 + 3);
        EXPECT_EQ(c.arg(7), kEntry0 + 10);
      }
    }
  }
}

TEST_F(MultiMan, CommonRules) {
  // The fill 0xA5 mixes ones and zeros, so set, cleared and untouched bits can be told apart. Byte
  // 5 becomes 0xA5 & 0x3F = 0x25, then 0x65 once 0x40 is set.
  f.set_bytes(kEnter, std::vector<u8>(96, 0xA5));
  f.cpu().regs.gpr[3] = kEnter;
  f.call(at::gm_801B69C0);
  EXPECT_EQ(read8(kEnter + 0), u8(0x18 | 0x03));
  EXPECT_EQ(read8(kEnter + 5), u8((0xA5 & ~0xC0) | 0x40));
  EXPECT_EQ(read16(kEnter + 14), 285);
  EXPECT_EQ(read8(kEnter + 8), 1);
  EXPECT_EQ(read8(kEnter + 11), 2);
  // 0x3F000000 is 0.5 as a float.
  EXPECT_EQ(read32(kEnter + 44), 0x3F000000u);
  EXPECT_EQ(read32(kEnter + 32), 0xFFFFFFFFu);
  EXPECT_EQ(read32(kEnter + 36), 0xFFFBFCFFu);
  EXPECT_EQ(read32(kEnter + 68), 0x80182174u);
  EXPECT_EQ(read32(kEnter + 16), 0u);
  EXPECT_EQ(read32(kEnter + 24), 0u);
}

void plant_players(MultiManFixture& x, u8 team0) {
  for (u32 i = 0; i < 6; ++i) {
    // Filling entry i with 0x10 + i shows which saved entry a copied byte came from. Bytes 12 and
    // 13 start at fixed values so that the bits changed by the mode stand out.
    std::vector<u8> entry(36, u8(0x10 + i));
    entry[12] = 0xC0;
    entry[13] = 0x00;
    x.f.set_bytes(kEntry0 + 36 * i, entry);
  }
  // Planted last, since the fill above would overwrite both. The human's team decides the
  // opponents': 0 gives them 1, and the 4 used for mode 36 gives them 0.
  x.f.set_u8(kEntry0, 0x85);  // kind
  x.f.set_u8(kEntry0 + 9, team0);
}

TEST_F(MultiMan, MatchEnterSetsUpOpponentsAndLoadsTheRecord) {
  // mode, the saved value, the cleared flag
  struct Case {
    u32 mode;
    u32 saved;
    u32 cleared;
  };
  const Case cases[] = {{33, 0x00012345, 1}, {33, 0x00012345, 0}, {34, 0x7, 0}, {35, 0x00050000, 0},
                        {36, 0x00090000, 0}, {37, 0x00AB0042, 0}, {38, 0x00AB0042, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    plant_players(*this, c.mode == 36 ? 4 : 0);
    f.set_u32(kRecords, c.saved);
    // 0x7F has every bit but the top one, so setting the flag shows, and modes 37 and 38 must
    // leave the byte exactly so.
    f.set_bytes(kResult, std::vector<u8>(8, 0x7F));
    f.set_u8(at::gm_804D68F0, 2);
    r3[at::gm_CKindToSelKind] = 0x203;
    for (u32 acc : {at::gmMainLib_8015D6A4, at::gmMainLib_8015D6F8, at::gmMainLib_8015D74C, at::gmMainLib_8015D7A4,
                    at::gmMainLib_8015D7BC, at::gmMainLib_8015D7D4})
      r3[acc] = kRecords;
    r3[at::gmMainLib_8015D6BC] = c.cleared;
    r3[at::gmMainLib_8015D710] = c.cleared;
    r3[at::gm_80182DF0] = kResult;
    run(kMatchEnter[c.mode - 33]);
    EXPECT_EQ(read16(kEnter + 14), 285);  // the common rules, written by the unit's own port
    const auto p = calls(at::gm_80182554);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].arg(4), c.mode);
    // The same kind byte is widened in two ways: plain 0x85 for the player set-up, sign-extended
    // 0xFFFFFF85 for gm_80182DF0.
    EXPECT_EQ(calls(at::gm_SetupHumanPlayer)[0].arg(4), 0x85u);
    EXPECT_EQ(calls(at::gm_80182DF0)[0].arg(3), 0xFFFFFF85u);
    EXPECT_EQ(calls(at::gm_80182DF0)[0].arg(4), c.mode);
    for (u32 i = 1; i < 6; ++i) {
      const u32 e = kEnter + 96 + 36 * i;
      EXPECT_EQ(read8(e + 1), u8(0x10 + i));
      EXPECT_EQ(read8(e + 9), c.mode == 36 ? 0 : 1) << c.mode;
      EXPECT_EQ(read8(e + 12), c.mode == 33 ? 0xC0 : 0x80) << c.mode;
      EXPECT_EQ(read8(e + 13), c.mode == 38 ? 0x08 : 0x00) << c.mode;
    }
    const u32 kind = 0xFFFFFF85u;
    // In modes 33 and 34 the cleared flag decides how the saved word is read. When it is set, the
    // whole word goes to R + 4 and to gm_80181B64. When it is clear, the low halfword goes to
    // gm_80181AC8, 0x2345 out of 0x00012345, and gm_80181B64 gets 0x0FFFFFFF.
    if (c.mode <= 34) {
      EXPECT_EQ(read8(kResult) >> 7, c.cleared);
      EXPECT_EQ(calls(at::gm_80181A44)[0].arg(5), c.cleared);
      const auto w = calls(at::gm_80181B64);
      ASSERT_EQ(w.size(), 1u);
      EXPECT_EQ(w[0].arg(3), kind);
      EXPECT_EQ(w[0].arg(5), c.cleared ? c.saved : 0x0FFFFFFFu);
      if (c.cleared) EXPECT_EQ(read32(kResult + 4), c.saved);
      else EXPECT_EQ(calls(at::gm_80181AC8)[0].arg(5), c.saved & 0xFFFF);
    } else if (c.mode <= 36) {
      // Modes 35 and 36 take the high halfword, so 0x00050000 loads 5 and a count above zero sets
      // the flag.
      EXPECT_EQ(read8(kResult) >> 7, 1);
      EXPECT_EQ(read16(kResult + 2), c.saved >> 16);
      EXPECT_EQ(calls(at::gm_80181AC8)[0].arg(5), c.saved >> 16);
      EXPECT_EQ(read32(kEnter + 16), c.mode == 35 ? 180u : 900u);
      EXPECT_TRUE(calls(at::gm_80181B64).empty());
    } else {
      // Modes 37 and 38 take the low halfword, 0x42 out of 0x00AB0042, and leave the flag byte
      // alone.
      EXPECT_EQ(read8(kResult), 0x7F);
      EXPECT_EQ(read16(kResult + 2), 0x0042);
      EXPECT_EQ(calls(at::gm_80181AC8)[0].arg(5), 0x42u);
      EXPECT_TRUE(calls(at::gm_80181A44).empty());
    }
  }
}

TEST_F(MultiMan, MatchExitKeepsTheResult) {
  struct Case {
    u32 mode;
    bool flag;
    u32 want_word;  // the record word after the exit
  };
  // The record starts as all ones, so each expected word shows how much was stored. Modes 33 and
  // 34 store a full word: R + 4 with the flag, the halfword at R + 2 without it. Modes 35 and 36
  // store only the high half, 0x1234 with the flag and 0 without. Modes 37 and 38 store the
  // halfword as a full word whatever the flag.
  const Case cases[] = {{33, true, 0x00ABCDEF}, {33, false, 0x00001234}, {34, false, 0x00001234},
                        {35, true, 0x1234FFFF}, {35, false, 0x0000FFFF}, {36, true, 0x1234FFFF},
                        {37, true, 0x00001234}, {38, false, 0x00001234}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(kEntry0, 0x85);
    f.set_u8(kExit + 16, 0);
    f.set_u32(kExit + 20, 125);
    f.set_u32(kRecords, 0xFFFFFFFF);
    // 0x7F is nonzero with the top bit clear, so testing the whole byte instead of bit 7 would
    // give the wrong case.
    f.set_u8(kResult, c.flag ? 0x80 : 0x7F);
    f.set_u16(kResult + 2, 0x1234);
    f.set_u32(kResult + 4, 0x00ABCDEF);
    // Only the low byte counts: 0x207 reaches the flag writer as 7.
    r3[at::gm_CKindToSelKind] = 0x207;
    for (u32 acc : {at::gmMainLib_8015D6A4, at::gmMainLib_8015D6F8, at::gmMainLib_8015D74C, at::gmMainLib_8015D7A4,
                    at::gmMainLib_8015D7BC, at::gmMainLib_8015D7D4})
      r3[acc] = kRecords;
    r3[at::gm_80182DF0] = kResult;
    r3[at::gm_80181A14] = 0;
    r3[at::gm_GetCurrentGameMode] = c.mode;
    r3[at::gm_80173754] = 0;
    run(kMatchExit[c.mode - 33]);
    EXPECT_EQ(calls(at::gm_80162968)[0].arg(3), 2u);
    EXPECT_EQ(calls(at::gm_80182578).size(), 1u);
    EXPECT_EQ(read32(kRecords), c.want_word) << c.mode << c.flag;
    if (c.mode <= 34) {
      const auto w = calls(c.mode == 33 ? at::gmMainLib_8015D6D8 : at::gmMainLib_8015D72C);
      ASSERT_EQ(w.size(), 1u);
      EXPECT_EQ(w[0].arg(3), 7u);
      EXPECT_EQ(w[0].arg(4), c.flag ? 1u : 0u);
    }
    // Only mode 36 makes this extra call, and only with the flag set.
    EXPECT_EQ(calls(at::gmMainLib_8015D780).size(), c.mode == 36 && c.flag ? 1u : 0u);
    EXPECT_EQ(calls(at::lbCardGame_SaveChanges).size(), 1u);
    ASSERT_EQ(calls(at::gm_SetNextGameModeStateId).size(), 1u);
    EXPECT_EQ(calls(at::gm_SetNextGameModeStateId)[0].arg(3), 0u);
  }

  // An 8 at +16 skips both the result and the save and picks state 1 instead of 0. The answers
  // planted by the loop's last pass still apply here.
  f.clear_calls();
  f.set_u8(kExit + 16, 8);
  run(kMatchExit[0]);
  EXPECT_TRUE(calls(at::gm_80162968).empty());
  EXPECT_TRUE(calls(at::lbCardGame_SaveChanges).empty());
  EXPECT_EQ(calls(at::gm_SetNextGameModeStateId)[0].arg(3), 1u);
}

TEST_F(MultiMan, SaveAndUnlockChecks) {
  f.set_u8(kEntry0, 0x85);
  f.set_u8(kEntry0 + 3, 0x02);
  f.set_u8(kEntry0 + 10, 0x91);
  f.set_u8(at::gm_804D68F0, 1);
  r3[at::gm_80181A14] = 0x100;
  // Passed on at full width, unlike the mode and the gm_80173460 answer, which are narrowed: 0x122
  // to 34 and 0x10C to 12.
  r3[at::gm_80181A24] = 0x10005;
  r3[at::gm_80181A34] = 0x1234;
  r3[at::gm_GetCurrentGameMode] = 0x122;  // mode 34
  r3[at::gm_80173460] = 0x10C;
  f.call(at::gm_801B688C);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  const auto u = calls(at::gm_80173C70)[0];
  EXPECT_EQ(u.arg(3), 0xFFFFFF85u);
  EXPECT_EQ(u.arg(4), 0x10005u);
  EXPECT_EQ(u.arg(5), 0x1234u);
  EXPECT_EQ(u.arg(6), 0x100u);
  EXPECT_EQ(calls(at::gm_80172898)[0].arg(3), 32u);
  EXPECT_TRUE(calls(at::gm_80173498).empty());
  const auto c = calls(at::gm_InitChallengerData)[0];
  EXPECT_EQ(c.arg(3), 0x85u);
  EXPECT_EQ(c.arg(4), 2u);
  EXPECT_EQ(c.arg(5), 1u);
  EXPECT_EQ(c.arg(6), 0x91u);
  EXPECT_EQ(c.arg(7), 12u);
  EXPECT_EQ(c.arg(8), 34u);
  // This path ends the checks: the function asks for game mode 20, returns 1 and never gets to
  // gm_80173754.
  EXPECT_EQ(calls(at::gm_ChangeGameModeAfterCurrentScene)[0].arg(3), 20u);
  EXPECT_TRUE(calls(at::gm_80173754).empty());

  // Mode 36: the trophy check, then the flow check's answer as 0 or 1.
  for (const u32 answer : {0u, 0x80000000u}) {
    f.clear_calls();
    r3[at::gm_GetCurrentGameMode] = 36;
    r3[at::gm_80173498] = 0x2002A;
    // 0x80000000 has only its top bit set, so narrowing it to a byte or halfword before the test
    // would wrongly return 0.
    r3[at::gm_80173754] = answer;
    f.call(at::gm_801B688C);
    EXPECT_EQ(f.cpu().regs.gpr[3], answer != 0 ? 1u : 0u);
    // The upper half of 0x2002A is dropped before the call.
    EXPECT_EQ(calls(at::gm_80164504)[0].arg(3), 0x2Au);
    EXPECT_TRUE(calls(at::gm_80173460).empty());
    EXPECT_EQ(calls(at::gm_80173754)[0].arg(3), 36u);
    EXPECT_EQ(calls(at::gm_80173754)[0].arg(4), 1u);
  }
}

}  // namespace
}  // namespace korv::game::gm_multiman_modes_smoke

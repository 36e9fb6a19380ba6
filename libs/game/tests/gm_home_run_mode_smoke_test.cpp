// The home-run contest mode on the port fixture: load and init, the
// character select's Prep and Decide, the contest match's Prep and Decide.
#include <gtest/gtest.h>

#include "gm_home_run_fixture.h"

namespace korv::game::gm_home_run_mode_smoke {
namespace {

namespace at = gm_home_run_fixture::at;
using gm_home_run_fixture::HomeRunFixture;

// The stored match set-up: 8 bytes of header, 96 bytes of rules, then player records of 36 bytes.
// That puts the rules at 0x80497620, the first player at 0x80497680 and the opponent, the second
// record, at 0x804976A4.
constexpr u32 kRules = at::gmHomeRun_VsModeData + 8;
constexpr u32 kPlayer = kRules + 96;
constexpr u32 kOpponent = kPlayer + 36;
constexpr u32 kEnter = 0x80561000;
constexpr u32 kExit = 0x80562000;
constexpr u32 kPreload = 0x80563000;
constexpr u32 kBestWord = 0x80564000;

// Registers the mode unit alone and stubs the four ports of the other unit that it calls, so these
// tests see which arguments cross between the units and not what the other unit does with them.
// The answers set here hold for each test; a test adds its own on top.
struct HomeRunMode : ::testing::Test, HomeRunFixture {
  HomeRunMode()
      : HomeRunFixture({"vantor/gm/gmhomerun"}, {at::gm_80180AE4, at::gm_80180B18, at::gm_80180BA0, at::gm_80181A00}) {
    r3[at::gm_GetGameModeStateEnterData] = kEnter;
    r3[at::gm_GetGameModeStateExitData] = kExit;
    r3[at::lbDvd_GetPreloadCacheScene] = kPreload;
    // Counts up and stops at 255, so a port that passes the contest counter through it can't wrap
    // to 0.
    r3_of_r3[at::lbTime_8000AF74] = [](u32 n) { return n < 255 ? n + 1 : 255; };
  }
};

// The answer 0x1203 has a nonzero upper byte to show that just the low byte, 0x03, is stored. The
// counter starts at 9 so that its reset to 0 can be seen.
TEST_F(HomeRunMode, LoadAndInit) {
  r3[at::gm_801677F0] = 0x1203;
  f.set_u8(at::gm_804D68F9, 9);
  run(at::gm_Mode_Homerun_OnLoad);
  EXPECT_EQ(u8_at(at::gm_804D68F8), 0x03);
  EXPECT_EQ(u8_at(at::gm_804D68F9), 0);
  run(at::gm_Mode_Homerun_OnInit);
  ASSERT_EQ(calls(at::gm_InitVsMode).size(), 1u);
  EXPECT_EQ(calls(at::gm_InitVsMode)[0].arg(3), at::gmHomeRun_VsModeData);
}

// The counter at gm_804D68F9 decides about saving: 0, when no contest has come before, skips the
// save, and 1 and 255 make it. Afterwards the counter goes 0 to 1, 1 to 2, and 255 stays.
TEST_F(HomeRunMode, CharacterSelectPrepSavesAfterAContest) {
  f.set_u8(kPlayer + 0, 0x85);
  f.set_u8(kPlayer + 3, 0x81);
  f.set_u8(kPlayer + 10, 0x90);
  f.set_u8(at::gm_804D68F8, 2);
  for (const u8 count : {u8(0), u8(1), u8(255)}) {
    f.clear_calls();
    f.set_u8(at::gm_804D68F9, count);
    run(at::gm_801B98E8, {0x80560000});
    EXPECT_EQ(calls(at::lbCardGame_SaveChanges).size(), count == 0 ? 0u : 1u);
    const auto select = calls(at::gm_801B06B0);
    ASSERT_EQ(select.size(), 1u);
    // Bytes 0 and 3 of the player record arrive sign-extended, 0x85 as 0xFFFFFF85, while byte 10
    // stays unsigned as 0x90. The values have their top bit set so that a wrong extension fails.
    // The last argument is the byte at gm_804D68F8.
    const u32 want[] = {kEnter, 16, 0xFFFFFF85, 1, 0xFFFFFF81, 0x90, 0, 2};
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(select[0].arg(3 + i), want[i]) << i;
    // The same 31 and 84 return later: Decide writes 31 as the opponent's first byte, and the
    // match Prep writes 84 at kEnter + 14. The preload request has to agree with them.
    EXPECT_EQ(u32_at(kPreload + 24), 31u);
    EXPECT_EQ(u8_at(kPreload + 28), 0);
    EXPECT_EQ(u32_at(kPreload + 12), 84u);
    EXPECT_EQ(u8_at(at::gm_804D68F9), count == 255 ? 255 : count + 1);
  }
}

TEST_F(HomeRunMode, CharacterSelectDecide) {
  // Exit byte 3 equal to 2 leaves for game mode 1 and returns before any player is set up, so the
  // opponent record stays 0. Any set-up done ahead of this test would show there.
  f.set_u8(kExit + 3, 2);
  run(at::gm_801B999C, {0x80560000});
  ASSERT_EQ(calls(at::gm_ChangeGameModeAfterCurrentScene).size(), 1u);
  EXPECT_EQ(calls(at::gm_ChangeGameModeAfterCurrentScene)[0].arg(3), 1u);
  EXPECT_TRUE(calls(at::gm_SetupAllPlayerDefaults).empty());
  EXPECT_EQ(u8_at(kOpponent), 0);

  f.clear_calls();
  f.set_u8(kExit + 3, 0);
  run(at::gm_801B999C, {0x80560000});
  EXPECT_EQ(calls(at::gm_SetupAllPlayerDefaults)[0].arg(3), kPlayer);
  const auto fill = calls(at::gm_801B0730);
  ASSERT_EQ(fill.size(), 1u);
  // Arguments 1, 3 and 4 are addresses inside the first player record, so the callee can write its
  // choices straight into the stored set-up that the match Prep reads later.
  const u32 want[] = {kExit, kPlayer, 0, kPlayer + 3, kPlayer + 10, 0};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(fill[0].arg(3 + i), want[i]) << i;
  EXPECT_EQ(u8_at(kOpponent + 0), 31);
  EXPECT_EQ(u8_at(kOpponent + 14), 15);
  EXPECT_EQ(u32_at(kOpponent + 28), 0x3F800000u);
  EXPECT_EQ(u8_at(kOpponent + 1), 1);
  EXPECT_EQ(u8_at(kOpponent + 2), 1);
  EXPECT_EQ(u8_at(kOpponent + 9), 1);
}

// Fills the stored set-up with patterns so that the copy into kEnter and the changes made on top
// of it can be told apart.
TEST_F(HomeRunMode, MatchPrepBuildsTheContestSetUp) {
  for (u32 i = 0; i < 96; ++i) f.set_u8(kRules + i, u8(0xC0 + i));
  // As 7 is odd, i * 7 repeats modulo 256 after 256 steps at the earliest, so the 216 bytes all
  // differ before the three writes below and a record copied from the wrong offset shows up.
  for (u32 i = 0; i < 6 * 36; ++i) f.set_u8(kPlayer + i, u8(i * 7));
  f.set_u8(kPlayer + 0, 0x8A);
  f.set_u8(kPlayer + 3, 4);
  f.set_u8(kPlayer + 10, 0x93);
  f.set_u8(at::gm_804D68F8, 3);
  run(at::gm_801B9A3C, {0x80560000});
  EXPECT_EQ(calls(at::gm_SetupRulesDefaults)[0].arg(3), kEnter);
  EXPECT_EQ(u16_at(kEnter + 14), 84);
  // The top three bits are replaced by 001 and bit 0x02 is set: 0xC0 becomes 0x22.
  EXPECT_EQ(u8_at(kEnter + 0), u8((0xC0 & 0x1F) | 0x20 | 0x02));
  EXPECT_EQ(u8_at(kEnter + 1), u8(0xC1 | 0x80 | 0x10));
  EXPECT_EQ(u8_at(kEnter + 4), u8(0xC4 & ~0x28));
  EXPECT_EQ(u8_at(kEnter + 8), 0);
  EXPECT_EQ(u8_at(kEnter + 11), 255);
  EXPECT_EQ(u32_at(kEnter + 16), 10u);
  EXPECT_EQ(u32_at(kEnter + 52), 0x3F800000u);
  EXPECT_EQ(u32_at(kEnter + 48), 0x3F800000u);
  EXPECT_EQ(u8_at(kEnter + 5), u8(0xC5 | 0x80));
  // The address of a port in the other unit is stored as a word and not called here, so it needs
  // no stub.
  EXPECT_EQ(u32_at(kEnter + 68), at::gm_80181998);
  EXPECT_EQ(u8_at(kEnter + 3), u8(0xC3 | 0x30));
  EXPECT_EQ(u8_at(kEnter + 7), 9);
  EXPECT_EQ(u8_at(kEnter + 20), 0xC0 + 20);  // the rest of the block is the stored one
  for (u32 i = 0; i < 6; ++i) {
    const u32 e = kEnter + 96 + 36 * i;
    // Bit 0x40 is cleared in all six records: for the first, 12 * 7 = 0x54 becomes 0x14.
    EXPECT_EQ(u8_at(e + 12), u8(((i * 36 + 12) * 7) & ~0x40 & 0xFF)) << i;
    EXPECT_EQ(u8_at(e + 13) & 0x10, 0x10) << i;
    EXPECT_EQ(u8_at(e + 20), u8((i * 36 + 20) * 7)) << i;
  }
  const auto human = calls(at::gm_SetupHumanPlayer);
  ASSERT_EQ(human.size(), 1u);
  // The first byte goes to this callee unsigned, as 0x8A, but to gm_80181A00 below sign-extended,
  // as 0xFFFFFF8A.
  const u32 want[] = {kEnter + 96, 0x8A, 4, 1, 3};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(human[0].arg(3 + i), want[i]) << i;
  // Byte 13 of the first record. Its pattern value is 13 * 7 = 0x5B, without bit 0x20, so the bit
  // must come from the Prep.
  EXPECT_EQ(u8_at(kEnter + 109) & 0x20, 0x20);
  EXPECT_EQ(calls(at::gm_LoadRumbleEnabled)[0].arg(3), kEnter);
  const auto contest = calls(at::gm_80181A00);
  ASSERT_EQ(contest.size(), 1u);
  EXPECT_EQ(contest[0].arg(3), 0xFFFFFF8Au);
  EXPECT_EQ(contest[0].arg(4), 0x93u);
  EXPECT_EQ(calls(at::gm_80180B18).size(), 1u);
}

TEST_F(HomeRunMode, MatchDecideKeepsTheGreaterResult) {
  struct Case {
    u32 result, stored, message, records;
    u32 want_stored;
    bool message_shown, next_scene;
  };
  // The third case holds just if the results are compared unsigned: as a signed number 0x80000000
  // would be below 3. The message is judged by its low 16 bits, so 0x10148 counts as 0x148 = 328
  // and shows nothing, like 328 itself, while 7 is shown. A nonzero records answer holds back the
  // next scene.
  const Case cases[] = {
      {500, 400, 0x10148, 0, 500, false, true},
      {400, 400, 7, 1, 400, true, false},
      {0x80000000, 3, 328, 0, 0x80000000, false, true},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    // Divided by 60 with the remainder dropped: 3601 gives the 60 expected below.
    f.set_u32(kExit + 20, 3601);
    f.set_u16(kExit + 114, 0x8123);
    f.set_u8(kExit + 16, 0);
    f.set_u8(kExit + 101, 0x84);
    f.set_u32(kBestWord, c.stored);
    f.set_u8(at::gm_804D68F8, 1);
    // The low byte alone, 6, goes on as the index of the stored word.
    r3[at::gm_CKindToSelKind] = 0x0206;
    r3[at::gm_80180AE4] = c.result;
    r3[at::gm_801734D0] = c.message;
    r3[at::gmMainLib_8015D084] = kBestWord;
    r3[at::gm_80173754] = c.records;
    run(at::gm_801B9DD8, {0x80560000});
    EXPECT_EQ(calls(at::gm_80162968)[0].arg(3), 60u);
    EXPECT_EQ(calls(at::gm_8016247C)[0].arg(3), 0x8123u);
    EXPECT_EQ(calls(at::gm_80180BA0).size(), 1u);
    EXPECT_EQ(calls(at::gm_CKindToSelKind)[0].arg(3), 0x84u);
    EXPECT_EQ(calls(at::gmMainLib_8015D084)[0].arg(3), 6u);
    EXPECT_EQ(u32_at(kBestWord), c.want_stored);
    EXPECT_EQ(calls(at::gm_80164504).size(), c.message_shown ? 1u : 0u);
    EXPECT_EQ(calls(at::gm_80173B30)[0].arg(3), c.result);
    EXPECT_EQ(calls(at::gm_80172898)[0].arg(3), 8u);
    EXPECT_EQ(calls(at::gm_80173754)[0].arg(3), 32u);
    EXPECT_EQ(calls(at::gm_80173754)[0].arg(4), 1u);
    const auto next = calls(at::gm_SetNextGameModeStateId);
    ASSERT_EQ(next.size(), c.next_scene ? 1u : 0u);
    if (c.next_scene) {
      EXPECT_EQ(next[0].arg(3), 0u);
    }
  }
}

// Exit byte 16 equal to 8 still hands over the time and saves the best table, but goes to state 1
// instead of 0 and returns before the result is read or compared.
TEST_F(HomeRunMode, CancelledMatchSkipsTheRecords) {
  f.set_u8(kExit + 16, 8);
  run(at::gm_801B9DD8, {0x80560000});
  EXPECT_EQ(calls(at::gm_80162968).size(), 1u);
  EXPECT_EQ(calls(at::gm_80180BA0).size(), 1u);
  ASSERT_EQ(calls(at::gm_SetNextGameModeStateId).size(), 1u);
  EXPECT_EQ(calls(at::gm_SetNextGameModeStateId)[0].arg(3), 1u);
  EXPECT_TRUE(calls(at::gm_80180AE4).empty());
  EXPECT_TRUE(calls(at::gmMainLib_8015D084).empty());
}

}  // namespace
}  // namespace korv::game::gm_home_run_mode_smoke

// The training mode controller: the mode callbacks and the callbacks around
// character select, stage select and the match.
#include <gtest/gtest.h>

#include "gm_training_fixture.h"

namespace korv::game::gm_training_mode_smoke {
namespace {

namespace at = gm_training_fixture::at;
using gm_training_fixture::kMenu;
using gm_training_fixture::kSaveBlock;

constexpr u32 kEntry = 0x806E0000;   // the scene's GameModeState
constexpr u32 kRecord = 0x806E1000;  // its enter or exit record
constexpr u32 kCache = 0x806E2000;
// Address of the saved player entry i. The entries are 36 bytes apart from 0xD78 in the save
// block, so entry 1 begins at 0xD9C.
u32 saved(u32 i) { return kSaveBlock + 0xD78 + 36 * i; }

// The enter and exit getters answer with the same record, so a test fills in the fields its
// callback reads and finds the results in the same place. Guest memory is kept between the
// callbacks of one test.
struct TrainingMode : ::testing::Test, gm_training_fixture::Fixture {
  TrainingMode() {
    answer(at::gm_GetGameModeStateEnterData, kRecord);
    answer(at::gm_GetGameModeStateExitData, kRecord);
    answer(at::lbDvd_GetPreloadCacheScene, kCache);
  }
};

TEST_F(TrainingMode, InitAndLoad) {
  // Starts at 4 so that the 0 expected after the set-up proves a write.
  for (u32 i = 0; i < 4; ++i) f.set_u8(saved(i) + 0xE, 4);
  run(at::gm_Mode_Training_OnInit);
  EXPECT_EQ(first_args(at::gm_InitVsMode), std::vector<u32>{kSaveBlock + 0xD10});
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(byte(saved(i) + 0x3), i);
    EXPECT_EQ(byte(saved(i) + 0xE), 0u);
    // The menu block holds a second set of entries from 0x14, with the same 36-byte spacing, and
    // it gets the same numbering.
    EXPECT_EQ(byte(kMenu + 0x14 + 36 * i + 0x3), i);
  }
  EXPECT_EQ(byte(saved(1)), 33u);
  EXPECT_EQ(byte(kMenu + 0x14 + 36), 33u);
  // Only the low byte of the answer is kept, so 0x102 is stored as 2. The byte at gm_804D68C1
  // starts at 9 to show that loading clears it.
  answer(at::gm_801677F0, 0x102);
  f.set_u8(at::gm_804D68C1, 9);
  run(at::gm_Mode_Training_OnLoad);
  EXPECT_EQ(byte(at::gm_804D68C0), 2u);
  EXPECT_EQ(byte(at::gm_804D68C1), 0u);
}

// The byte at gm_804D68C1 remembers the first visit: the first run finds 0, skips the save and
// sets it to 1, and the second run then saves.
TEST_F(TrainingMode, CharacterSelectSavesFromTheSecondVisit) {
  f.set_u8(saved(0) + 0x0, 0x85);
  f.set_u8(saved(0) + 0x3, 0xFE);
  f.set_u8(saved(0) + 0xA, 120);
  f.set_u8(saved(1) + 0x0, 0x05);
  f.set_u8(saved(1) + 0x3, 0x02);
  f.set_u8(at::gm_804D68C0, 3);
  answer(at::lbTime_8000AF74, 0x101);
  run(at::gm_801B1B74, {kEntry});
  EXPECT_TRUE(f.calls_to(at::lbCardGame_SaveChanges).empty());
  const auto first = f.calls_to(at::gm_801B06B0);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(testing::call_text(first[0]).substr(0, 9), "801B06B0(");
  // The saved bytes reach the call sign-extended: 0x85 becomes 0xFFFFFF85 and 0xFE becomes
  // 0xFFFFFFFE, while 120 is below 0x80 and stays as it is.
  EXPECT_EQ((std::vector<u32>(first[0].r.begin(), first[0].r.end())),
            (std::vector<u32>{kRecord, 23, 0xFFFFFF85, 1, 0xFFFFFFFE, 120, 9, 3}));
  const auto second = f.calls_to(at::gm_801B07B4);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ((std::vector<u32>(second[0].r.begin(), second[0].r.begin() + 7)),
            (std::vector<u32>{kRecord, 5, 1, 2, 0, 0, 3}));
  EXPECT_EQ(byte(at::gm_804D68C1), 1u);
  f.clear_calls();
  run(at::gm_801B1B74, {kEntry});
  EXPECT_EQ(f.calls_to(at::lbCardGame_SaveChanges).size(), 1u);
  EXPECT_EQ(first_args(at::lbCardGame_LoadArchive), std::vector<u32>{0});
}

TEST_F(TrainingMode, CharacterSelectExit) {
  // With 2 in this byte the exit changes the game mode and leaves the players alone; the cases
  // below use 0 and go on to fill in the entries.
  f.set_u8(kRecord + 0x3, 2);
  run(at::gm_801B1C24, {kEntry});
  EXPECT_EQ(first_args(at::gm_ChangeGameModeAfterCurrentScene), std::vector<u32>{1});
  EXPECT_TRUE(f.calls_to(at::gm_SetupAllPlayerDefaults).empty());

  struct Case {
    u8 port;
    u8 pads[3];
  } cases[] = {{0, {0, 0, 0}}, {2, {1, 2, 4}}, {3, {1, 2, 3}}};
  f.set_u8(kRecord + 0x3, 0);
  answer(at::gm_GetNumCostumesForCKind, 4);
  answer(at::lbAudioAx_80026E84, 0x10, 0x1);
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(at::gm_804D68C0, c.port);
    // The callback rewrites saved entries, so the ones it starts from are set again for each case.
    f.set_u8(saved(0) + 0x3, 3);
    f.set_u8(saved(1) + 0x0, 0x0C);
    f.set_u8(saved(1) + 0x3, 1);
    run(at::gm_801B1C24, {kEntry});
    for (u32 i = 1; i <= 3; ++i) EXPECT_EQ(byte(saved(i) + 0x4), c.pads[i - 1]) << int(c.port) << " " << i;
    // Entry 2 takes costume 2; entry 3 would land on the human's 3 and steps on to 0.
    EXPECT_EQ(byte(saved(2) + 0x3), 2u);
    // There are four costumes: the one after entry 1's is 2, the next is the human's 3, and the
    // step past that wraps to 0.
    EXPECT_EQ(byte(saved(3) + 0x3), 0u);
    EXPECT_EQ(byte(saved(2) + 0x1), 3u);
    EXPECT_EQ(byte(saved(3) + 0x1), 3u);
    EXPECT_EQ(word(kCache + 0x20), 0x0Cu);
    EXPECT_EQ(byte(kCache + 0x24), 2u);
    EXPECT_EQ(byte(kCache + 0x2C), 0u);
    const auto banks = f.calls_to(at::lbAudioAx_8002702C);
    ASSERT_EQ(banks.size(), 1u);
    EXPECT_EQ(banks[0].arg(3), 4u);
    // The 64-bit bank mask takes the register pair r5 and r6, which is why arg(4) is skipped.
    EXPECT_EQ(banks[0].arg(5), 0x10u);
    EXPECT_EQ(banks[0].arg(6), 0x1u);
    EXPECT_EQ(f.calls_to(at::gm_GetNumCostumesForCKind).size(), 3u);
  }
  const auto human = f.calls_to(at::gm_801B0730);
  ASSERT_EQ(human.size(), 1u);
  // Two arguments are pointers into saved entry 0, at its bytes 0x3 and 0xA, so the callee can
  // write there directly.
  EXPECT_EQ((std::vector<u32>(human[0].r.begin(), human[0].r.begin() + 6)),
            (std::vector<u32>{kRecord, saved(0), 0, kSaveBlock + 0xD7B, kSaveBlock + 0xD82, 0}));
}

TEST_F(TrainingMode, StageSelect) {
  // The three bytes start at 9, so the expected 0, 0 and 255 must have been written by the
  // callback.
  f.set_u8(kRecord + 0x1, 9);
  f.set_u8(kRecord + 0x3, 9);
  f.set_u8(kRecord + 0x0, 9);
  run(at::gm_801B1EB8, {kEntry});
  EXPECT_EQ(byte(kRecord + 0x0), 0u);
  EXPECT_EQ(byte(kRecord + 0x1), 0u);
  EXPECT_EQ(byte(kRecord + 0x3), 255u);

  // This byte decides the way on: 0 goes back to state 0 and loads no sound, 1 takes the chosen
  // stage.
  f.set_u8(kRecord + 0x4, 0);
  f.clear_calls();
  run(at::gm_801B1EEC, {kEntry});
  EXPECT_EQ(first_args(at::gm_SetNextGameModeStateId), std::vector<u32>{0});
  EXPECT_TRUE(f.calls_to(at::lbAudioAx_80026EBC).empty());
  f.set_u8(kRecord + 0x4, 1);
  // The top bit is set to show that the stage number is passed on zero-extended, as 0x8123.
  f.set_u16(kRecord + 0x1E, 0x8123);
  answer(at::lbAudioAx_80026EBC, 0xAB, 0xCD);
  f.clear_calls();
  run(at::gm_801B1EEC, {kEntry});
  EXPECT_EQ(rt::read16(f.cpu(), kMenu + 0x6), 0x8123u);
  EXPECT_EQ(rt::read16(f.cpu(), kSaveBlock + 0xD26), 0x8123u);
  EXPECT_EQ(first_args(at::lbAudioAx_80026EBC), std::vector<u32>{0x8123});
  const auto banks = f.calls_to(at::lbAudioAx_8002702C);
  ASSERT_EQ(banks.size(), 1u);
  EXPECT_EQ(banks[0].arg(3), 8u);
  EXPECT_EQ(banks[0].arg(5), 0xABu);
  EXPECT_EQ(banks[0].arg(6), 0xCDu);
}

TEST_F(TrainingMode, MatchStartRecordFromTheSavedSelection) {
  // Each byte holds its own offset, so a copied byte tells where it came from. The 0x60 bytes end
  // exactly where the saved entries begin, just as the record's player entries begin at 0x60.
  for (u32 i = 0; i < 0x60; ++i) f.set_u8(kSaveBlock + 0xD18 + i, u8(i));
  for (u32 i = 0; i < 4; ++i) {
    f.set_u8(saved(i) + 0x0, u8(0x10 + i));
    f.set_u8(saved(i) + 0x3, u8(0x20 + i));
    f.set_u8(saved(i) + 0x4, u8(i));
    f.set_u8(saved(i) + 0xC, 0xFF);
    f.set_u8(saved(i) + 0xD, 0x00);
  }
  f.set_u8(at::gm_804D68C0, 2);
  run(at::gm_801B1F70, {kEntry});
  EXPECT_EQ(word(kRecord + 0x3C), at::fn_801B1F6C);
  // The source byte is 0x02; bit 0x04 is cleared and 0x40 set, which gives 0x42. The byte after it
  // is copied unchanged.
  EXPECT_EQ(byte(kRecord + 0x2), (0x02 & ~0x04) | 0x40);
  EXPECT_EQ(byte(kRecord + 0x3), 0x03u);
  EXPECT_EQ(word(kRecord + 0x40), 0x40414243u);
  for (u32 i = 0; i < 4; ++i) {
    // In each entry 0x40 is cleared at 0xC, so 0xFF becomes 0xBF, and 0x20 is set at 0xD.
    EXPECT_EQ(byte(kRecord + 0x60 + 36 * i + 0xC), 0xBFu);
    EXPECT_EQ(byte(kRecord + 0x60 + 36 * i + 0xD), 0x20u);
  }
  EXPECT_EQ(byte(kRecord + 0x60 + 36 * 1 + 0x1), 0u) << "stand-ins leave entry 1's slot type";
  EXPECT_EQ(byte(kRecord + 0x60 + 36 * 2 + 0x1), 3u);
  EXPECT_EQ(byte(kRecord + 0x60 + 36 * 3 + 0x1), 3u);
  const auto human = f.calls_to(at::gm_SetupHumanPlayer);
  ASSERT_EQ(human.size(), 1u);
  EXPECT_EQ((std::vector<u32>(human[0].r.begin(), human[0].r.begin() + 5)),
            (std::vector<u32>{kRecord + 0x60, 0x10, 0x20, 1, 2}));
  const auto cpus = f.calls_to(at::gm_SetupCpuPlayer);
  ASSERT_EQ(cpus.size(), 3u);
  EXPECT_EQ((std::vector<u32>(cpus[0].r.begin(), cpus[0].r.begin() + 5)),
            (std::vector<u32>{kRecord + 0x60 + 36, 0x11, 0x21, 1, 0}));
  // The fifth argument counts the computer players from 0: it is 0 for the first and 2 for the
  // third.
  EXPECT_EQ(cpus[2].arg(7), 2u);
  // The in-match set-up ran on the record.
  EXPECT_EQ(word(0x80473700), 1u);
}

TEST_F(TrainingMode, MatchExitRecordsAndPicksTheNextScene) {
  // The top bit makes the division by 60 tell unsigned from signed.
  f.set_u32(kRecord + 0x14, 0x80000000);
  f.set_u16(kRecord + 0x72, 0x9001);
  f.set_u8(kRecord + 0x65, 0xFE);
  f.set_u8(at::gm_804D68C0, 1);
  answer(at::gm_80173754, 0);
  run(at::gm_801B2204, {kEntry});
  EXPECT_EQ(first_args(at::gm_80162968), std::vector<u32>{0x80000000u / 60});
  // Widths matter here: the halfword 0x9001 is passed zero-extended, but the byte 0xFE below
  // arrives sign-extended.
  EXPECT_EQ(first_args(at::gm_8016247C), std::vector<u32>{0x9001});
  EXPECT_EQ(first_args(at::gm_80173BC4), std::vector<u32>{0xFFFFFFFE});
  const auto save = f.calls_to(at::gm_80173754);
  ASSERT_EQ(save.size(), 1u);
  EXPECT_EQ(save[0].arg(3), 28u);
  EXPECT_EQ(save[0].arg(4), 1u);
  // An answer of 0 from gm_80173754 leads to state 0 with a sound; when it answers 1 below, no
  // next state is set here.
  EXPECT_EQ(first_args(at::gm_SetNextGameModeStateId), std::vector<u32>{0});
  EXPECT_EQ(first_args(at::lbAudioAx_80024030), std::vector<u32>{1});

  f.set_u8(kRecord + 0x65, 3);
  f.set_u32(0x80473708 + 12, 0x12345);
  answer(at::gm_80173754, 1);
  f.clear_calls();
  run(at::gm_801B2204, {kEntry});
  const auto best = f.calls_to(at::gm_80163298);
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best[0].arg(3), 3u);
  // Only the low 16 bits are passed, so 0x12345 arrives as 0x2345.
  EXPECT_EQ(best[0].arg(4), 0x2345u);
  EXPECT_TRUE(f.calls_to(at::gm_SetNextGameModeStateId).empty());
}

}  // namespace
}  // namespace korv::game::gm_training_mode_smoke

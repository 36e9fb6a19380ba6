// The adventure's and the classic mode's run records on the port fixture:
// the parameter accessors, the scene and stage searches, the end-of-stage
// state choice and the end-of-match bonus bits.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_adventure_records_test {
namespace gm_adventure_records {
namespace {

// The tests stub some of these guest addresses and call others. The scene count and the stage
// search have no stub, so the adventure bonus runs the ported search over whatever stage table the
// test has planted.
constexpr u32 kPlayerCharacter = 0x80032330;
constexpr u32 kPlayerSlotType = 0x8003241C;
constexpr u32 kSettingsAdventure = 0x8015CDD4;
constexpr u32 kSettingsClassic = 0x8015CDC8;
constexpr u32 kSceneController = 0x8016AE38;
constexpr u32 kStartRules = 0x8016AE50;
constexpr u32 kFrameCount = 0x8016AEDC;
constexpr u32 kTallyTotal = 0x8017E318;
constexpr u32 kSceneCount = 0x8017E48C;
constexpr u32 kStageEntry = 0x8017E4C4;
constexpr u32 kParamByte0 = 0x8017E500;
constexpr u32 kParamAtTwo = 0x8017E528;
constexpr u32 kParamAtTwoToo = 0x8017E664;
constexpr u32 kParamGroup8 = 0x8017E630;
constexpr u32 kEndOfStage = 0x8017E7FC;
constexpr u32 kAdventureBonus = 0x8017E8A4;
constexpr u32 kClassicParamAt16 = 0x8017EC00;
constexpr u32 kClassicGroup21 = 0x8017ECD4;
constexpr u32 kBossTest = 0x8017EDDC;
constexpr u32 kClassicBonus = 0x8017EE40;
constexpr u32 kSetNextState = 0x801A42A0;
constexpr u32 kSceneIndex = 0x801A42C4;
constexpr u32 kGameMode = 0x801A4310;

constexpr u32 kAdventureTable = 0x803D7AC0;
constexpr u32 kClassicTable = 0x803D85F0;
constexpr u32 kStates = 0x803DE1B8;
constexpr u32 kStages = 0x803DE650;
constexpr u32 kAdventure = 0x80472C30;
constexpr u32 kClassic = 0x80472CB0;

// Scratch guest memory: the stubs hand out the first two and the settings block as their answers,
// while kResult goes in as the argument of the bonus functions.
constexpr u32 kRules = 0x80600000;
constexpr u32 kController = 0x80601000;
constexpr u32 kResult = 0x80602000;
constexpr u32 kSettings = 0x80603000;

struct AdventureRecords : ::testing::Test {
  testing::PortFixture f;
  // The stubs read these through the fixture at call time, so a test can change them between two
  // runs without stubbing again.
  u32 mode = 4, frames = 0, scene = 0, slot_types = 0, characters = 0, tally = 0;
  AdventureRecords() {
    f.register_unit("vantor/gm/gm_17E4");
    f.register_unit("vantor/gm/gm_17EB");
    f.stub(kGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = mode; });
    f.stub(kFrameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = frames; });
    f.stub(kStartRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    f.stub(kSceneController, [](rt::Cpu& c) { c.regs.gpr[3] = kController; });
    f.stub(kSceneIndex, [this](rt::Cpu& c) { c.regs.gpr[3] = scene; });
    f.stub(kSettingsAdventure, [](rt::Cpu& c) { c.regs.gpr[3] = kSettings; });
    f.stub(kSettingsClassic, [](rt::Cpu& c) { c.regs.gpr[3] = kSettings; });
    f.stub(kTallyTotal, [this](rt::Cpu& c) { c.regs.gpr[3] = tally; });
    // Slot i's type and character are byte i of the two words.
    f.stub(kPlayerSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = (slot_types >> (8 * c.regs.gpr[3])) & 0xFF; });
    // The slot arrives in r3 and the answer replaces it: with characters 0x00070000, slot 2 gives
    // 0x00070000 >> 16 = 7. Slots must stay within 0 to 3, as a wider shift of a 32-bit word is
    // undefined.
    f.stub(kPlayerCharacter, [this](rt::Cpu& c) { c.regs.gpr[3] = (characters >> (8 * c.regs.gpr[3])) & 0xFF; });
    f.stub(kSetNextState);
    // The targets stand in the order of the call sites. The next-state setter is listed twice
    // because the function has two sites for it; each run is expected to reach one of them.
    plant_calls(f, kEndOfStage, {kGameMode, kFrameCount, kSetNextState, kStartRules, kSetNextState});
    plant_calls(f, kAdventureBonus, {kSceneController, kSceneIndex, kStageEntry, kTallyTotal, kSettingsAdventure,
                                     kFrameCount, kPlayerSlotType, kPlayerCharacter, kPlayerSlotType,
                                     kPlayerCharacter});
    plant_calls(f, kBossTest, {kGameMode});
    plant_calls(f, kClassicBonus,
                {kStartRules, kTallyTotal, kSettingsClassic, kFrameCount, kPlayerSlotType, kPlayerCharacter});
  }
  // Arguments fill the registers from r3 upwards, and registers beyond them keep what an earlier
  // call left. The answer is r3; accessors that return a float are checked through fpr[1] instead.
  u32 run(u32 addr, std::vector<u32> args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
};

TEST_F(AdventureRecords, ParameterAccessorsReadTheirRecordAndIgnoreUpperBits) {
  // A row is 130 bytes, five levels of 26, so row 3, level 2, byte 2 lies at 390 + 52 + 2 = 444.
  // The arguments 0x103 and 0x202 get there when cut to their low bytes.
  f.set_u16(kAdventureTable + 130 * 3 + 26 * 2 + 2, 250);
  run(kParamAtTwo, {0x103, 0x202});
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 2.5);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps1, 2.5);
  // 250 / 100 is exact but 1 / 100 is not, so this value tells a single-precision quotient widened
  // to double from the double 0.01.
  f.set_u16(kAdventureTable + 130 * 3 + 26 * 2 + 2, 1);
  run(kParamAtTwoToo, {3, 2});
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(1.0f / 100.0f));
  // Level 5 of row 1 is record 0 of row 2.
  f.set_u8(kAdventureTable + 130 * 2, 0x9A);
  EXPECT_EQ(run(kParamByte0, {1, 0x105}), 0x9Au);
  // The group begins at byte 8 with three bytes per index. The index 0x302 counts as 2, which
  // gives byte 8 + 6 = 14 of the record.
  f.set_u8(kAdventureTable + 130 * 4 + 26 * 1 + 8 + 3 * 2, 0x5C);
  EXPECT_EQ(run(kParamGroup8, {4, 1, 0x302}), 0x5Cu);
  f.set_u16(kClassicTable + 26 * (5 * 2 + 3) + 16, 1234);
  run(kClassicParamAt16, {2, 3});
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(1234.0f / 100.0f));
  // The stride is three here as well: row 10, level 4 is record 54, and index 1 lands on 26 * 54 +
  // 21 + 3 = 1428.
  f.set_u8(kClassicTable + 26 * (5 * 10 + 4) + 21 + 3, 0xE1);
  EXPECT_EQ(run(kClassicGroup21, {10, 4, 1}), 0xE1u);
}

TEST_F(AdventureRecords, SceneCountAndStageSearch) {
  const u8 ids[] = {112, 8, 9, 10, 16, 17};
  const u8 classes[] = {1, 2, 0, 2, 2, 1};
  // State records are 24 bytes, with the id at 0 and the class at 12. The count takes the class 2
  // records ahead of the wanted id: 8 and 10 come before 16, hence 2, and 112 stands first, hence
  // 0.
  for (u32 i = 0; i < 6; ++i) {
    f.set_u8(kStates + 24 * i, ids[i]);
    f.set_u8(kStates + 24 * i + 12, classes[i]);
  }
  const u32 id = 0x80604000;
  f.set_u8(id, 16);
  EXPECT_EQ(run(kSceneCount, {id}), 2u);
  f.set_u8(id, 112);
  EXPECT_EQ(run(kSceneCount, {id}), 0u);
  f.set_u8(kStages, 8);
  f.set_u8(kStages + 16, 16);
  // 0xFF ends the list. The search for 24 runs into it and answers 0, while 0x310 is cut to 0x10 =
  // 16 and finds the second entry.
  f.set_u8(kStages + 32, 0xFF);
  EXPECT_EQ(run(kStageEntry, {0x310}), kStages + 16);
  EXPECT_EQ(run(kStageEntry, {24}), 0u);
}

TEST_F(AdventureRecords, EndOfStageChoosesTheTimeFlagOrTheClearRule) {
  // The limit applies to the stored time plus the frame count: 64000 + 799 = 64799 sets the time
  // flag, and 64800 falls to the rule bit. Difficulty 1 or mode 3 takes the rule bit at any time
  // shown, and mode 0x104 counts as 4.
  struct Case {
    u32 mode, difficulty, elapsed, frames;
    u8 time_flag, rules_bit;
  } cases[] = {
      {4, 2, 64000, 799, 1, 0}, {4, 2, 64000, 800, 0, 0x04}, {4, 1, 0, 0, 0, 0x04},
      {3, 4, 0, 0, 0, 0x04},    {0x104, 4, 0, 5, 1, 0},
  };
  for (const Case& c : cases) {
    mode = c.mode;
    frames = c.frames;
    f.set_u8(kAdventure + 2, u8(c.difficulty));
    f.set_u32(kAdventure + 0x20, c.elapsed);
    // The 0xEE proves that the flag is written even when it is 0, and the 0x41 below that the
    // other rule bits survive: 0x41 | 0x04 = 0x45.
    f.set_u8(kAdventure + 0x77, 0xEE);
    f.set_u8(kRules + 4, 0x41);
    f.clear_calls();
    run(kEndOfStage);
    EXPECT_EQ(byte(kAdventure + 0x77), c.time_flag) << c.elapsed + c.frames;
    EXPECT_EQ(byte(kRules + 4), 0x41 | c.rules_bit);
    // Both outcomes ask for the same next state, 90, exactly once.
    const auto next = f.calls_to(kSetNextState);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].arg(3), 90u);
  }
}

TEST_F(AdventureRecords, AdventureBonusBits) {
  // The wanted scene sits in the fourth entry, so the search has to step over three others first.
  const u32 entry = kStages + 16 * 3;
  f.set_u8(kStages, 1);
  f.set_u8(entry - 32, 2);
  f.set_u8(entry - 16, 4);
  f.set_u8(entry, 17);
  f.set_u8(entry + 16, 0xFF);
  // A total below 50400 earns 0x40, one from 50400 to 79199 earns 0x80, and 79200 earns neither.
  // The 0x08 does not depend on the time.
  struct Case {
    u32 total;
    u8 bits_44a;
  } cases[] = {{50399, 0x40 | 0x08}, {50400, 0x80 | 0x08}, {79199, 0x80 | 0x08}, {79200, 0x08}};
  for (const Case& c : cases) {
    scene = 17;
    tally = 1;
    // The total is split between the frame count and the stored time, so a function that looked at
    // one of them alone would miss the limits by 100.
    frames = c.total - 100;
    f.set_u32(kAdventure + 0x20, 100);
    f.set_u8(kController + 0x24C8 + 4, 0x04);
    f.set_u8(kController + 0x0C, 4);
    f.set_u8(kAdventure + 2, 4);
    for (const u32 off : {0x448u, 0x449u, 0x44Au}) f.set_u8(kResult + off, 0);
    run(kAdventureBonus, {kResult});
    EXPECT_EQ(byte(kResult + 0x44A), c.bits_44a) << c.total;
    EXPECT_EQ(byte(kResult + 0x448), 0x40 | 0x08);
  }
  // Scene 17 with more than four on the controller's count.
  f.set_u8(kController + 0x0C, 5);
  f.set_u8(kResult + 0x449, 0);
  run(kAdventureBonus, {kResult});
  EXPECT_EQ(byte(kResult + 0x449) & 0x40, 0x40);
}

TEST_F(AdventureRecords, AdventureBonusSceneThreeLooksForAComputerOfKindSeven) {
  f.set_u8(kStages, 3);
  f.set_u8(kStages + 16, 0xFF);
  scene = 3;
  f.set_u8(kController + 0x24C8 + 4, 0);
  slot_types = 0x00010000;  // slot 2 a computer
  characters = 0x00070000;
  f.set_u8(kResult + 0x449, 0);
  run(kAdventureBonus, {kResult});
  EXPECT_EQ(byte(kResult + 0x449), 0x80);
  // This is slot 3, whose type byte is 0. Slot 2 is still a computer but now has character 0, so
  // no slot meets both conditions.
  characters = 0x07000000;  // kind 7 on a human's slot
  f.set_u8(kResult + 0x449, 0);
  run(kAdventureBonus, {kResult});
  EXPECT_EQ(byte(kResult + 0x449), 0);
}

TEST_F(AdventureRecords, BossTestOfTheClassicRun) {
  // The second row meets every condition with 20999 as the last passing time. Each other row
  // breaks one: difficulty 1, time 21000, one continue, or mode 4.
  struct Case {
    u32 mode, difficulty, continues, elapsed, expect;
  } cases[] = {{3, 1, 0, 0, 0}, {3, 2, 0, 20999, 1}, {3, 2, 0, 21000, 0}, {3, 4, 1, 0, 0}, {4, 4, 0, 0, 0}};
  for (const Case& c : cases) {
    mode = c.mode;
    f.set_u8(kClassic + 2, u8(c.difficulty));
    f.set_u8(kClassic + 13, u8(c.continues));
    f.set_u32(kClassic + 32, c.elapsed);
    EXPECT_EQ(run(kBossTest), c.expect) << c.difficulty << " " << c.elapsed;
  }
}

TEST_F(AdventureRecords, ClassicBonusBits) {
  f.set_u8(kRules + 4, 0x04);
  f.set_u8(kClassic + 2, 4);
  f.set_u32(kClassic + 32, 14000);
  f.set_u32(kClassic + 28, 0);
  f.set_u8(kClassic + 13, 0);
  f.set_u8(kSettings + 1, 0x85);
  f.set_u8(kResult + 0x60, 0x85);  // -123 never equals 133
  f.set_u32(kResult + 0x9C, 0);
  // Together with the stored 14000 this makes a total time of 14399.
  frames = 399;
  tally = 0x80000000;  // negative: no tally bit
  // Slot 1 gets type 1 and character 0x1E = 30; the remaining slots read as 0 in both words.
  slot_types = 0x00000100;
  characters = 0x00001E00;
  for (const u32 off : {0x448u, 0x449u, 0x44Au}) f.set_u8(kResult + off, 0);
  run(kClassicBonus, {kResult});
  EXPECT_EQ(byte(kResult + 0x448), 0x80 | 0x10 | 0x01);
  EXPECT_EQ(byte(kResult + 0x449), 0x02);
  EXPECT_EQ(byte(kResult + 0x44A), 0x40);
}

}  // namespace
}  // namespace gm_adventure_records
}  // namespace korv::game::gm_adventure_records_test

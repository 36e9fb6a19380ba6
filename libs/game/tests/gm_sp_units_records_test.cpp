// The adventure's and the one-player mode's record units on the port
// fixture: parameter accessors, scene and stage searches, the stock and
// end-of-stage callbacks, and the end-of-match bonus bits (with the ported
// unlock tally behind the adventure's).
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_sp_units_records_test {
namespace gm_sp_units_records {
namespace {

// Exercises two record units on the port fixture by planting table bytes and run state, calling
// guest functions and checking r3, f1, changed bytes and recorded calls. One shared fixture stubs
// the outside queries with members that the tests change, while functions inside the registered
// units run for real, such as the stage search within the adventure's bonus. The bonus functions
// set bits in three result bytes, so these are cleared before a fresh result is compared. The last
// test has its own fixture and registers the tally unit too, so that the bonus reads a real total.
constexpr u32 kPlayerCharacter = 0x80032330;
constexpr u32 kPlayerSlotType = 0x8003241C;
constexpr u32 kLoseStock = 0x80033CE0;
constexpr u32 kSettingsClassic = 0x8015CDC8;
constexpr u32 kSettingsAdventure = 0x8015CDD4;
constexpr u32 kRumbleFor = 0x801677F8;
constexpr u32 kSceneController = 0x8016AE38;
constexpr u32 kStartRules = 0x8016AE50;
constexpr u32 kFrameCount = 0x8016AEDC;
constexpr u32 kTallyClear = 0x8017E21C;
constexpr u32 kTallyAdd = 0x8017E280;
constexpr u32 kTallyTotal = 0x8017E318;
constexpr u32 kAdventureData = 0x8017E424;
constexpr u32 kHumanPort = 0x8017E430;
constexpr u32 kRumblePort = 0x8017E440;
constexpr u32 kSceneCount = 0x8017E48C;
constexpr u32 kStageEntry = 0x8017E4C4;
constexpr u32 kTakeStock = 0x8017E7A0;
constexpr u32 kChosenTwenty = 0x8017E7E0;
constexpr u32 kEndOfStage = 0x8017E7FC;
constexpr u32 kAdventureBonus = 0x8017E8A4;
constexpr u32 kAllStarData = 0x8017EB30;
constexpr u32 kBossTest = 0x8017EDDC;
constexpr u32 kClassicBonus = 0x8017EE40;
constexpr u32 kSetNextState = 0x801A42A0;
constexpr u32 kSceneIndex = 0x801A42C4;
constexpr u32 kGameMode = 0x801A4310;
constexpr u32 kStatusA = 0x802F6948;
constexpr u32 kStatusB = 0x802F6E3C;

// Both tables hold 26-byte records, five to a row, so a row takes 130 bytes. Row 3, level 1 begins
// at 3 * 130 + 26 = 416.
constexpr u32 kAdventureTable = 0x803D7AC0;
constexpr u32 kClassicTable = 0x803D85F0;
constexpr u32 kStates = 0x803DE1B8;
constexpr u32 kStages = 0x803DE650;
constexpr u32 kAdventure = 0x80472C30;
// The two run blocks lie 0x80 apart. Adventure offsets must stay below 0x80, or they land in the
// other mode's block; the highest used here is 124.
constexpr u32 kClassic = 0x80472CB0;

// Scratch blocks that the stubs hand out by address. The controller's flag byte at +0x24CC falls
// at 0x806434CC, beyond the start of kSettings, so new offsets in the later blocks must keep clear
// of it.
constexpr u32 kRules = 0x80640000;
constexpr u32 kController = 0x80641000;
constexpr u32 kResult = 0x80642000;
constexpr u32 kSettings = 0x80643000;

struct SpUnitsRecords : ::testing::Test {
  testing::PortFixture f;
  u32 mode = 4, frames = 0, scene = 0, tally = 0, rumble = 1;
  // Type 1 is what the bonus scans take for a computer. There is none by default, so a test must
  // turn a slot into one before its character matters.
  u8 slot_types[6] = {0, 3, 3, 3, 3, 3};
  u8 characters[6] = {0, 0, 0, 0, 0, 0};
  SpUnitsRecords() {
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
    // Changes the port byte during the query, so a caller that kept the old port would return a
    // different number from one that loads it again.
    f.stub(kRumbleFor, [this](rt::Cpu& c) {
      c.regs.gpr[3] = rumble;
      rt::write8(c, kAdventure + 3, 0x85);  // the port is read again afterwards
    });
    // The remainder keeps the index inside the six-element array for whatever slot number is
    // passed.
    f.stub(kPlayerSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = slot_types[c.regs.gpr[3] % 6]; });
    f.stub(kPlayerCharacter, [this](rt::Cpu& c) { c.regs.gpr[3] = characters[c.regs.gpr[3] % 6]; });
    for (const u32 s : {kSetNextState, kLoseStock, kStatusA, kStatusB}) f.stub(s);
    plant_calls(f, kRumblePort, {kRumbleFor});
    plant_calls(f, kTakeStock, {kLoseStock, kStatusA, kStatusB});
    // Each entry gets its own return offset, 4 * (i + 1), so the two kSetNextState sites give 12
    // and 20 and can be told apart.
    plant_calls(f, kEndOfStage, {kGameMode, kFrameCount, kSetNextState, kStartRules, kSetNextState});
    // kStageEntry is planted but not stubbed, because the real search has to run. The slot queries
    // stand twice, at offsets 28 and 32 for one scene and 36 and 40 for another.
    plant_calls(f, kAdventureBonus, {kSceneController, kSceneIndex, kStageEntry, kTallyTotal, kSettingsAdventure,
                                     kFrameCount, kPlayerSlotType, kPlayerCharacter, kPlayerSlotType,
                                     kPlayerCharacter});
    plant_calls(f, kBossTest, {kGameMode});
    plant_calls(f, kClassicBonus,
                {kStartRules, kTallyTotal, kSettingsClassic, kFrameCount, kPlayerSlotType, kPlayerCharacter});
  }
  // Loads the arguments from r3 upwards and returns r3 after the call. Registers that are not
  // named keep their former values, and the result means something only for functions that return
  // one.
  u32 run(u32 addr, std::vector<u32> args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  // The bonus functions add bits and do not clear old ones, so without this a case would inherit
  // those of the one before.
  void clear_bonus() {
    for (const u32 off : {0x448u, 0x449u, 0x44Au}) f.set_u8(kResult + off, 0);
  }
  std::vector<u8> bonus() { return {byte(kResult + 0x448), byte(kResult + 0x449), byte(kResult + 0x44A)}; }
};

TEST_F(SpUnitsRecords, RecordGettersAndSmallQueries) {
  EXPECT_EQ(run(kAdventureData), kAdventure);
  EXPECT_EQ(run(kAllStarData), kClassic);
  f.set_u8(kAdventure + 3, 0xC1);
  EXPECT_EQ(run(kHumanPort), 0xC1u);
  // The whole byte must equal 20 (0x14): 0x94 has the same low bits and gives 0.
  const std::pair<u8, u32> twenty[] = {{20, 1}, {21, 0}, {0x94, 0}, {0, 0}, {0x14, 1}};
  for (const auto& [kind, expect] : twenty) {
    f.set_u8(kAdventure + 124, kind);
    EXPECT_EQ(run(kChosenTwenty), expect) << int(kind);
  }
}

// The record index is 5 * row + level, taken from the low bytes of r3 and r4, and a group adds 3
// bytes for each step. For offset 6, row 5, level 3 and group 2 the byte lies at 26 * 28 + 6 + 6 =
// 740.
TEST_F(SpUnitsRecords, AdventureByteAccessors) {
  struct Case {
    u32 fn, offset;
    bool group;
  } cases[] = {{0x8017E500, 0, false}, {0x8017E5C8, 6, true},  {0x8017E5FC, 7, true}, {0x8017E630, 8, true},
               {0x8017E704, 20, true}, {0x8017E738, 21, true}, {0x8017E76C, 22, true}};
  for (const Case& c : cases) {
    // Row 0x305 -> 5, level 0x203 -> 3, group 0x402 -> 2: only the low bytes count.
    const u32 at = kAdventureTable + 26 * (5 * 5 + 3) + c.offset + (c.group ? 3 * 2 : 0);
    f.set_u8(at, u8(0xC0 + c.offset));
    EXPECT_EQ(run(c.fn, {0x305, 0x203, 0x402}), 0xC0 + c.offset) << std::hex << c.fn;
    // Level 5 is record 0 of the next row.
    const u32 next = kAdventureTable + 26 * (5 * 8) + c.offset;
    f.set_u8(next, u8(0x80 | c.offset));
    EXPECT_EQ(run(c.fn, {7, 5, 0}), 0x80u | c.offset) << std::hex << c.fn;
  }
}

// The same layout as the adventure's, from the other table: 0xF0A, 0x104 and 0x301 count as row
// 10, level 4 and group 1, which is record 54. Row 2 with level 5 is record 15, the first of row
// 3.
TEST_F(SpUnitsRecords, ClassicByteAccessors) {
  struct Case {
    u32 fn, offset;
    bool group;
  } cases[] = {{0x8017EB3C, 0, false}, {0x8017EB64, 6, true},  {0x8017EB98, 7, true}, {0x8017EBCC, 8, true},
               {0x8017ECA0, 20, true}, {0x8017ECD4, 21, true}, {0x8017ED08, 22, true}};
  for (const Case& c : cases) {
    const u32 at = kClassicTable + 26 * (5 * 10 + 4) + c.offset + (c.group ? 3 * 1 : 0);
    f.set_u8(at, u8(0xA0 + c.offset));
    EXPECT_EQ(run(c.fn, {0xF0A, 0x104, 0x301}), 0xA0 + c.offset) << std::hex << c.fn;
    const u32 next = kClassicTable + 26 * (5 * 3) + c.offset;
    f.set_u8(next, u8(0x90 | c.offset));
    EXPECT_EQ(run(c.fn, {2, 5, 0}), 0x90u | c.offset) << std::hex << c.fn;
  }
}

// The halfword is unsigned, so 0xFFFF gives about 655.35 rather than a negative number. The
// quotient is rounded to single precision and then widened, and it must fill both halves of f1.
TEST_F(SpUnitsRecords, HundredthsAccessorsDivideInSinglePrecision) {
  struct Fn {
    u32 fn, table, offset;
  } fns[] = {{0x8017E528, kAdventureTable, 2}, {0x8017E664, kAdventureTable, 2}, {0x8017E578, kAdventureTable, 4},
             {0x8017E6B4, kAdventureTable, 4}, {0x8017ED3C, kClassicTable, 2},   {0x8017ED8C, kClassicTable, 4},
             {0x8017EC00, kClassicTable, 16},  {0x8017EC50, kClassicTable, 18}};
  const u16 values[] = {250, 1, 0, 0xFFFF, 0x8000, 33, 7};
  for (const Fn& fn : fns) {
    for (const u16 v : values) {
      const u32 at = fn.table + 26 * (5 * 2 + 1) + fn.offset;
      f.set_u16(at, v);
      f.set_u16(at + 2, 0x1111);  // the neighbour halfword must not leak in
      // Neither half may keep this value; no expected quotient is negative.
      f.cpu().regs.fpr[1] = {-9.0, -9.0};
      run(fn.fn, {0xA02, 0x301});
      // Dividing in f64 would give another value for inputs such as 33, since 0.33 has no exact
      // binary form and the rounding to f32 shows.
      const f64 expect = f64(f32(v) / 100.0f);
      EXPECT_EQ(f.cpu().regs.fpr[1].ps0, expect) << std::hex << fn.fn << " " << v;
      EXPECT_EQ(f.cpu().regs.fpr[1].ps1, expect) << std::hex << fn.fn << " " << v;
    }
  }
  // The same layout written out by row and record size, as a check on the formula above, with an
  // exact result: 250 / 100 is 2.5.
  f.set_u16(kAdventureTable + 130 * 3 + 26 * 1 + 2, 250);
  run(0x8017E528, {3, 1});
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 2.5);
}

// With rumble off the answer is 4, whatever the port. With rumble on it is the port byte,
// zero-extended. The query itself gets the old port and the byte at +4, also unsigned, as 0xF0
// shows.
TEST_F(SpUnitsRecords, RumblePortOrFour) {
  f.set_u8(kAdventure + 3, 2);
  f.set_u8(kAdventure + 4, 0xF0);
  rumble = 0;
  EXPECT_EQ(run(kRumblePort), 4u);
  const auto call = f.calls_to(kRumbleFor).at(0);
  EXPECT_EQ(call.arg(3), 2u);
  EXPECT_EQ(call.arg(4), 0xF0u);
  f.set_u8(kAdventure + 3, 0x83);
  f.set_u8(kAdventure + 4, 120);
  rumble = 1;
  f.clear_calls();
  EXPECT_EQ(run(kRumblePort), 0x85u);  // read again after the query
  EXPECT_EQ(f.calls_to(kRumbleFor).at(0).arg(3), 0x83u);
  EXPECT_EQ(f.calls_to(kRumbleFor).at(0).arg(4), 120u);
  // Any nonzero answer is rumble on.
  for (const u32 on : {2u, 0x80000000u}) {
    rumble = on;
    f.set_u8(kAdventure + 3, 0x83);
    EXPECT_EQ(run(kRumblePort), 0x85u) << on;
  }
}

// Walks 24-byte entries up to the one with the given id and counts those whose byte at +12 is
// exactly 2. Class 0x82 is not counted, so scenes 8 and 9 both give 1. The ids looked up here all
// stand in the table.
TEST_F(SpUnitsRecords, SceneCountCountsMatchScenesBeforeTheScene) {
  struct Entry {
    u8 id, cls;
  } table[] = {{112, 2}, {8, 0x82}, {9, 2}, {10, 1}, {16, 2}, {0xFF, 2}, {17, 2}, {24, 2}};
  for (u32 i = 0; i < 8; ++i) {
    f.set_u8(kStates + 24 * i, table[i].id);
    f.set_u8(kStates + 24 * i + 12, table[i].cls);
  }
  // The function takes the address of the id byte, not the id itself.
  const u32 id = 0x80644000;
  // The scene's own entry is not counted; 0xFF is no end mark here.
  const std::pair<u8, u32> cases[] = {{112, 0}, {8, 1}, {9, 1}, {10, 2}, {16, 2}, {0xFF, 3}, {17, 4}, {24, 5}};
  for (const auto& [scene_id, count] : cases) {
    f.set_u8(id, scene_id);
    EXPECT_EQ(run(kSceneCount, {id}), count) << int(scene_id);
  }
}

// The search compares the key's low byte with the first byte of 16-byte entries and returns the
// entry's address, or 0. The first of two equal keys wins, as 8 shows. 0xFF ends the table, so the
// 40 behind it is not found, and neither is 0xFF itself.
TEST_F(SpUnitsRecords, StageEntrySearch) {
  const u8 keys[] = {8, 0x80, 16, 8, 0xFF, 40};
  for (u32 i = 0; i < 6; ++i) f.set_u8(kStages + 16 * i, keys[i]);
  struct Case {
    u32 key, entry;
  } cases[] = {{8, kStages}, {0x108, kStages}, {0x80, kStages + 16}, {0xFFFFFF80u, kStages + 16},
               {16, kStages + 32}, {40, 0}, {0xFF, 0}, {7, 0}};
  for (const Case& c : cases) EXPECT_EQ(run(kStageEntry, {c.key}), c.entry) << std::hex << c.key;
}

// The low byte of the argument has to be exactly 1: 0xFF01 takes a stock, 0x100 does not. The
// three calls then come in a fixed order, each with argument 0.
TEST_F(SpUnitsRecords, TakeStockOnlyForOne) {
  const std::pair<u32, bool> cases[] = {{1, true}, {0x101, true}, {0, false}, {2, false}, {0x100, false}, {0xFF01, true}};
  for (const auto& [arg, takes] : cases) {
    f.clear_calls();
    run(kTakeStock, {arg});
    if (!takes) {
      EXPECT_TRUE(f.calls().empty()) << arg;
      continue;
    }
    ASSERT_EQ(f.calls().size(), 3u) << arg;
    EXPECT_EQ(f.calls()[0].target, kLoseStock);
    EXPECT_EQ(f.calls()[1].target, kStatusA);
    EXPECT_EQ(f.calls()[2].target, kStatusB);
    for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), 0u);
  }
}

// In time means mode 4 in the low byte, difficulty 2 or more as an unsigned byte, and elapsed +
// frames below 64800: 64000 + 799 passes and 64000 + 800 does not. The sum is an unsigned word.
TEST_F(SpUnitsRecords, EndOfStageTimeLimitAndItsTwoSites) {
  struct Case {
    u32 mode;
    u8 difficulty;
    u32 elapsed, frames;
    bool in_time;
  } cases[] = {
      {4, 2, 64000, 799, true},  {4, 2, 64000, 800, false},      {4, 0x82, 0, 0, true},
      {4, 1, 0, 0, false},       {4, 0, 0, 0, false},            {5, 4, 0, 0, false},
      {0xFF04, 3, 0, 0, true},   {4, 4, 0xFFFFFFFFu, 1, true},   // the sum wraps to 0
      {4, 4, 0, 0xFFFFFFFFu, false},
  };
  for (const Case& c : cases) {
    mode = c.mode;
    frames = c.frames;
    f.set_u8(kAdventure + 2, c.difficulty);
    f.set_u32(kAdventure + 0x20, c.elapsed);
    // Neither 0 nor 1, so the check below proves that the result is written in both outcomes.
    f.set_u8(kAdventure + 0x77, 0x5E);
    f.set_u8(kRules + 4, 0xA9);
    f.clear_calls();
    run(kEndOfStage);
    EXPECT_EQ(byte(kAdventure + 0x77), c.in_time ? 1 : 0) << c.elapsed << "+" << c.frames;
    // Missing the limit sets bit 0x04 and leaves the others: 0xA9 | 0x04 is 0xAD.
    EXPECT_EQ(byte(kRules + 4), c.in_time ? 0xA9 : 0xAD) << c.elapsed << "+" << c.frames;
    EXPECT_EQ(f.calls_to(kStartRules).size(), c.in_time ? 0u : 1u);
    ASSERT_EQ(f.calls_to(kSetNextState).size(), 1u);
    EXPECT_EQ(f.calls_to(kSetNextState)[0].arg(3), 90u);
    // State 90 is asked for either way, so the site shows which path was taken: 12 in time, 20
    // when not.
    EXPECT_EQ(return_offsets(f, kEndOfStage, kSetNextState), (std::vector<u32>{c.in_time ? 12u : 20u}));
    // No frame count outside the adventure's upper levels.
    const bool counted = (c.mode & 0xFF) == 4 && c.difficulty >= 2;
    EXPECT_EQ(f.calls_to(kFrameCount).size(), counted ? 1u : 0u);
  }
}

// Stage entry 3 holds the scene byte; rules bit 37 off leaves only the tally
// and scene bits.
TEST_F(SpUnitsRecords, AdventureBonusSceneBits) {
  struct SceneCase {
    u8 scene;
    u8 controller_count;
    u8 computer_kind;  // of slot 4, a computer
    u8 expect_449;
  };
  const u32 entry = kStages + 16 * 3;
  // Three keys that match no scene below, so the search has to step over them to reach the entry
  // under test.
  for (u32 i = 0; i < 3; ++i) f.set_u8(kStages + 16 * i, u8(200 + i));
  // Bits count from the most significant one, so byte 4 starts at bit 32 and bit 37 is its mask
  // 0x04.
  f.set_u8(kController + 0x24C8 + 4, 0xFB);  // every bit but 37
  // Scenes 3 and 83 need a computer of kind 7, compared as a whole byte, so 0x87 fails. Scene 17
  // needs a count of at least 5, read unsigned, so 0xFF passes. Scenes 37 and 92 give their bit in
  // these cases without either, and the decimal 83 is not 0x83.
  const SceneCase cases[] = {
      {3, 0, 7, 0x80},    {3, 0, 8, 0},      {3, 9, 0x87, 0},  {17, 5, 0, 0x40}, {17, 4, 0, 0},   {17, 0xFF, 7, 0x40},
      {37, 0, 7, 0x20},   {83, 0, 7, 0x10},  {83, 0, 6, 0},    {92, 0, 7, 0x08}, {93, 9, 7, 0},   {0x83, 9, 7, 0},
  };
  for (const SceneCase& c : cases) {
    f.set_u8(entry, c.scene);
    f.set_u8(entry + 16, 0xFF);
    scene = 0x7700 | c.scene;  // only the low byte keys the search
    slot_types[4] = 1;
    characters[4] = c.computer_kind;
    f.set_u8(kController + 0x0C, c.controller_count);
    tally = 0;
    clear_bonus();
    f.clear_calls();
    run(kAdventureBonus, {kResult});
    EXPECT_EQ(bonus(), (std::vector<u8>{0, c.expect_449, 0})) << int(c.scene) << " " << int(c.computer_kind);
    EXPECT_TRUE(f.calls_to(kFrameCount).empty());
  }
}

// The slots are asked in order from 0 up to the match in slot 5, and the character just for
// computers: slot 2 is asked and does not match, slot 1 is passed over despite its kind 7.
TEST_F(SpUnitsRecords, AdventureBonusScansSlotsFromTheirOwnSites) {
  f.set_u8(kStages, 3);
  f.set_u8(kStages + 16, 83);
  f.set_u8(kStages + 32, 0xFF);
  f.set_u8(kController + 0x24C8 + 4, 0);
  slot_types[5] = 1;
  characters[5] = 7;
  slot_types[2] = 1;
  characters[2] = 5;  // a computer of another kind
  characters[1] = 7;  // kind 7 on a slot that takes no part
  for (const u8 s : {u8(3), u8(83)}) {
    scene = s;
    clear_bonus();
    f.clear_calls();
    run(kAdventureBonus, {kResult});
    EXPECT_EQ(byte(kResult + 0x449), s == 3 ? 0x80 : 0x10);
    std::vector<u32> slots;
    for (const auto& c : f.calls_to(kPlayerSlotType)) slots.push_back(c.arg(3));
    EXPECT_EQ(slots, (std::vector<u32>{0, 1, 2, 3, 4, 5}));
    std::vector<u32> chars;
    for (const auto& c : f.calls_to(kPlayerCharacter)) chars.push_back(c.arg(3));
    EXPECT_EQ(chars, (std::vector<u32>{2, 5}));
    const u32 type_site = s == 3 ? 28 : 36, char_site = s == 3 ? 32 : 40;
    for (const u32 off : return_offsets(f, kAdventureBonus, kPlayerSlotType)) EXPECT_EQ(off, type_site) << int(s);
    for (const u32 off : return_offsets(f, kAdventureBonus, kPlayerCharacter)) EXPECT_EQ(off, char_site) << int(s);
  }
}

TEST_F(SpUnitsRecords, AdventureBonusRunBits) {
  f.set_u8(kStages, 92);
  f.set_u8(kStages + 16, 0xFF);
  scene = 92;
  // With the flag on, +0x448 gets 0x40, and 0x08 too for difficulty 4. In +0x44A a total below
  // 50400 gives 0x40 and one below 79200 gives 0x80: 50399, 50400, 79199 and 79200 test both
  // bounds. Nonzero bytes at +0x0E and +0x0F add 0x20 and 0x10, and a positive tally adds 0x08. In
  // +0x449 bit 0x08 comes from scene 92.
  struct Case {
    u32 elapsed, frames;
    u8 difficulty, continues, flag0e, flag0f;
    u32 damage, result_9c;
    u8 own_kind, saved_kind;
    u32 tally;
    std::vector<u8> expect;  // +0x448, +0x449, +0x44A
  } cases[] = {
      // total 50399: the fast bit; difficulty 4; no damage, no hit taken; same kind
      {50000, 399, 4, 0, 0, 0, 0, 0, 5, 5, 0, {0x48, 0x08 | 0x02 | 0x04, 0x40}},
      {50000, 400, 3, 0, 0, 0, 0, 0, 5, 5, 0, {0x40, 0x08 | 0x02 | 0x04, 0x80}},
      {79000, 199, 0, 0, 1, 0, 1, 0, 5, 6, 1, {0x40, 0x08, 0x80 | 0x20 | 0x08}},
      {79000, 200, 0, 0, 0, 0x80, 0, 1, 5, 6, 0x7FFFFFFF, {0x40, 0x08, 0x10 | 0x08}},
      // a continue gives bit 7 and skips the kind comparison
      {0, 0, 0, 0x80, 0, 0, 0, 0, 5, 5, 0x80000000u, {0x40, 0x08 | 0x02 | 0x01, 0x40}},
      // 0x85 as a signed byte never equals 0x85 read unsigned
      {0, 0, 0, 0, 0, 0, 1, 0, 0x85, 0x85, 0, {0x40, 0x08, 0x40}},
      // the sum wraps below the first bound
      {0xFFFFFFFFu, 2, 0, 0, 0, 0, 0, 1, 0x05, 0x85, 0, {0x40, 0x08, 0x40}},
  };
  for (const Case& c : cases) {
    f.set_u8(kController + 0x24C8 + 4, 0x04);
    f.set_u32(kAdventure + 0x20, c.elapsed);
    frames = c.frames;
    f.set_u8(kAdventure + 2, c.difficulty);
    f.set_u8(kAdventure + 0x0D, c.continues);
    f.set_u8(kAdventure + 0x0E, c.flag0e);
    f.set_u8(kAdventure + 0x0F, c.flag0f);
    f.set_u32(kAdventure + 0x1C, c.damage);
    f.set_u32(kResult + 0x9C, c.result_9c);
    f.set_u8(kResult + 0x60, c.own_kind);
    f.set_u8(kSettings + 1, c.saved_kind);
    tally = c.tally;
    clear_bonus();
    run(kAdventureBonus, {kResult});
    EXPECT_EQ(bonus(), c.expect) << c.elapsed << "+" << c.frames;
  }
  // Bits already set stay set.
  f.set_u8(kController + 0x24C8 + 4, 0);
  tally = 0;
  f.set_u8(kResult + 0x448, 0xBF);
  // 0xF7 lacks just bit 0x08, which scene 92 adds to make 0xFF. The other two bytes gain nothing,
  // since the flag is off and the tally is 0.
  f.set_u8(kResult + 0x449, 0xF7);
  f.set_u8(kResult + 0x44A, 0x33);
  run(kAdventureBonus, {kResult});
  EXPECT_EQ(bonus(), (std::vector<u8>{0xBF, 0xFF, 0x33}));
}

TEST_F(SpUnitsRecords, AdventureBonusWithoutAStageEntryStops) {
  f.set_u8(kStages, 8);
  f.set_u8(kStages + 16, 0xFF);
  scene = 9;
  f.set_u8(kController + 0x24C8 + 4, 0);
  // Scene 9 is not found before the 0xFF mark, so the search returns 0 and reading the scene byte
  // through that address throws.
  EXPECT_ANY_THROW(run(kAdventureBonus, {kResult}));
  // It stops at the scene byte, after the tally and before any slot query.
  EXPECT_EQ(f.calls_to(kTallyTotal).size(), 1u);
  EXPECT_TRUE(f.calls_to(kPlayerSlotType).empty());
}

// The answer is 1 if the mode's low byte is 3, no continue was used, the difficulty is at least 2
// and the elapsed time is below 21000. The last two are unsigned, so difficulty 0x84 passes and
// 0x80000000 fails as a time. The mode is asked for once even when another condition fails.
TEST_F(SpUnitsRecords, BossTestConditionsInOrder) {
  struct Case {
    u32 mode;
    u8 continues, difficulty;
    u32 elapsed, expect;
  } cases[] = {
      {3, 0, 1, 0, 0},       {3, 0, 2, 20999, 1}, {3, 0, 2, 21000, 0}, {3, 0, 0x84, 0, 1},
      {3, 1, 4, 0, 0},       {3, 0x80, 4, 0, 0},  {4, 0, 4, 0, 0},     {0x1203, 0, 3, 5, 1},
      {3, 0, 4, 0x80000000u, 0},
  };
  for (const Case& c : cases) {
    mode = c.mode;
    f.set_u8(kClassic + 13, c.continues);
    f.set_u8(kClassic + 2, c.difficulty);
    f.set_u32(kClassic + 32, c.elapsed);
    f.clear_calls();
    EXPECT_EQ(run(kBossTest), c.expect) << c.mode << " " << int(c.difficulty) << " " << c.elapsed;
    EXPECT_EQ(f.calls_to(kGameMode).size(), 1u);
  }
}

// The bounds here are 14400 and 21600: 14000 + 399 gives 0x40 in +0x44A, 14000 + 400 gives 0x80,
// and 21000 + 600 neither. A computer of kind 30 gives 0x01 in +0x448, and difficulty 4 gives
// 0x10. The kind comparison is skipped after a continue, and 0x80 does not match 0x80, since the
// two bytes are widened differently.
TEST_F(SpUnitsRecords, ClassicBonusBits) {
  struct Case {
    u32 rules_byte;
    u32 elapsed, frames;
    u8 difficulty, continues, flag14, flag15;
    u32 damage, result_156;
    u8 own_kind, saved_kind;
    u32 tally;
    u8 kind_slot3;  // a computer in slot 3
    std::vector<u8> expect;
  } cases[] = {
      {0x04, 14000, 399, 4, 0, 0, 0, 0, 0, 7, 7, 0, 30, {0x80 | 0x10 | 0x01, 0x02 | 0x04, 0x40}},
      {0x04, 14000, 400, 3, 0, 1, 0, 1, 0, 7, 8, 1, 29, {0x80, 0x00, 0x80 | 0x20 | 0x08}},
      {0x04, 21000, 600, 3, 0, 0, 1, 0, 1, 7, 7, 0, 29, {0x80, 0x04, 0x10}},
      {0x04, 0, 0, 0, 2, 0, 0, 0, 0, 7, 7, 0x80000000u, 29, {0x80, 0x02 | 0x01, 0x40}},
      {0x04, 0, 0, 0, 0, 0, 0, 1, 0, 0x80, 0x80, 0, 29, {0x80, 0x00, 0x40}},
      // rules bit off: only the tally and the slot scan
      {0xFB, 0, 0, 4, 1, 1, 1, 0, 0, 7, 7, 2, 30, {0x01, 0x00, 0x08}},
  };
  for (const Case& c : cases) {
    f.set_u8(kRules + 4, u8(c.rules_byte));
    f.set_u32(kClassic + 32, c.elapsed);
    frames = c.frames;
    f.set_u8(kClassic + 2, c.difficulty);
    f.set_u8(kClassic + 13, c.continues);
    f.set_u8(kClassic + 14, c.flag14);
    f.set_u8(kClassic + 15, c.flag15);
    f.set_u32(kClassic + 28, c.damage);
    f.set_u32(kResult + 156, c.result_156);
    f.set_u8(kResult + 96, c.own_kind);
    f.set_u8(kSettings + 1, c.saved_kind);
    tally = c.tally;
    slot_types[3] = 1;
    characters[3] = c.kind_slot3;
    clear_bonus();
    run(kClassicBonus, {kResult});
    EXPECT_EQ(bonus(), c.expect) << c.elapsed << "+" << c.frames;
  }
}

// Slots 2 to 5 would all match, but the scan ends at slot 2. Slots 0 and 1 are not computers, so
// their character is not asked for, although it is 30 there too.
TEST_F(SpUnitsRecords, ClassicBonusSlotScanStopsAtTheFirstMatch) {
  f.set_u8(kRules + 4, 0);
  for (u32 i = 0; i < 6; ++i) {
    slot_types[i] = i == 0 ? 0 : 1;
    characters[i] = 30;
  }
  slot_types[1] = 0x81;  // not a computer
  clear_bonus();
  run(kClassicBonus, {kResult});
  EXPECT_EQ(byte(kResult + 0x448), 0x01);
  std::vector<u32> types;
  for (const auto& c : f.calls_to(kPlayerSlotType)) types.push_back(c.arg(3));
  EXPECT_EQ(types, (std::vector<u32>{0, 1, 2}));
  std::vector<u32> chars;
  for (const auto& c : f.calls_to(kPlayerCharacter)) chars.push_back(c.arg(3));
  EXPECT_EQ(chars, (std::vector<u32>{2}));
}

// The ported tally behind the adventure's bonus: its total is compared signed.
TEST(SpUnitsRecordsWithTally, AdventureBonusReadsThePortedTally) {
  testing::PortFixture f;
  f.register_unit("vantor/gm/gm_17E4");
  f.register_unit("vantor/gm/gm_17DB");
  constexpr u32 kStageKey = 0x1C;
  f.stub(kSceneController, [](rt::Cpu& c) { c.regs.gpr[3] = kController; });
  f.stub(kSceneIndex, [](rt::Cpu& c) { c.regs.gpr[3] = kStageKey; });
  f.set_u8(kStages, kStageKey);
  f.set_u8(kStages + 16, 0xFF);
  f.set_u8(kController + 0x24C8 + 4, 0);
  // No stub is set for the search or the tally total, so these planted calls reach the registered
  // units.
  plant_calls(f, kAdventureBonus, {kSceneController, kSceneIndex, kStageEntry, kTallyTotal});
  // Clears just the byte it returns; the bits left in the other two do not affect this check.
  auto bits_44a = [&] {
    f.set_u8(kResult + 0x44A, 0);
    f.cpu().regs.gpr[3] = kResult;
    f.call(kAdventureBonus);
    return rt::read8(f.cpu(), kResult + 0x44A);
  };
  f.call(kTallyClear);
  EXPECT_EQ(bits_44a(), 0);
  f.cpu().regs.gpr[3] = 0x42;
  f.cpu().regs.gpr[4] = 0;
  f.call(kTallyAdd);  // a used entry with count 0
  EXPECT_EQ(bits_44a(), 0);
  f.cpu().regs.gpr[3] = 0x43;
  f.cpu().regs.gpr[4] = 0xF0;  // a count that reads negative as a byte
  f.call(kTallyAdd);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFF0u);
  // The add returned 0xF0 sign-extended, yet the bit is set, so the total came out above zero.
  // Summed as -16 it would have failed the signed comparison.
  EXPECT_EQ(bits_44a(), 0x08);
}

}  // namespace
}  // namespace gm_sp_units_records
}  // namespace korv::game::gm_sp_units_records_test

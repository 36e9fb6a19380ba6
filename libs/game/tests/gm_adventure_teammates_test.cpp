// The single-player teammates, run-record queries and unlock tally on the
// port fixture.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_adventure_teammates_test {
namespace gm_adventure_teammates {
namespace {

// Runs the guest routines that fill in teammates, look up run records by mode or index and keep a
// small tally, then compares r3 and the written bytes with worked values. The AdventureTeammates
// fixture answers outside calls with stubs, and run() loads the argument registers, calls and
// hands back r3. Teammates are 12-byte entries that move into 36-byte player blocks, and kind 33
// marks an empty one. The tally stays in guest memory between calls, so the steps of its test
// depend on one another.
constexpr u32 kSetupPlayerDefaults = 0x8016795C;
constexpr u32 kPickKind = 0x8017D9C0;
constexpr u32 kSetUpTeammates = 0x8017DB88;
constexpr u32 kIntoMatch = 0x8017DD7C;
constexpr u32 kTeammateCount = 0x8017DE54;
constexpr u32 kRecordOf = 0x8017DEC8;
constexpr u32 kCurrentRecord = 0x8017DF28;
constexpr u32 kModeIndex = 0x8017DF90;
constexpr u32 kDifficultyOf = 0x8017DFF4;
constexpr u32 kCurrentDifficulty = 0x8017E068;
constexpr u32 kHasTeammate = 0x8017E160;
constexpr u32 kTallyClear = 0x8017E21C;
constexpr u32 kTallyAdd = 0x8017E280;
constexpr u32 kTallyTotal = 0x8017E318;
constexpr u32 kTallyUnlock = 0x8017E3C8;
constexpr u32 kAdventureData = 0x8017E424;
constexpr u32 kAllStarData = 0x8017EB30;
constexpr u32 kGameMode = 0x801A4310;
constexpr u32 kSetUnlockState = 0x8030562C;

constexpr u32 kAdventure = 0x80472C30;
constexpr u32 kClassic = 0x80472CB0;
constexpr u32 kAllStar = 0x80473A18;
constexpr u32 kTally = 0x804706D8;

constexpr u32 kCallbackA = 0x80500000, kCallbackB = 0x80500100, kCallbackC = 0x80500200;
constexpr u32 kCallbackD = 0x80500300, kCallbackE = 0x80500400;

struct AdventureTeammates : ::testing::Test {
  testing::PortFixture f;
  u32 mode = 4;
  u32 picks = 0;
  AdventureTeammates() {
    f.register_unit("vantor/gm/gm_17DB");
    f.stub(kGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = mode; });
    f.stub(kAdventureData, [](rt::Cpu& c) { c.regs.gpr[3] = kAdventure; });
    // This answers with the kClassic address, which the queries below expect for mode 3 and index
    // 1. No stub hands out kAllStar, the record expected for mode 5 and index 2.
    f.stub(kAllStarData, [](rt::Cpu& c) { c.regs.gpr[3] = kClassic; });
    f.stub(kSetupPlayerDefaults);
    f.stub(kSetUnlockState);
    // The first pick returns 0x10A and the second 0x10B. The tests expect the bytes 10 and 11, so
    // the bits above the low byte must be dropped.
    f.stub(kPickKind, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x100 | (10 + picks++); });
    f.stub(kCallbackA, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1A0 + c.regs.gpr[5]; });
    f.stub(kCallbackB, [](rt::Cpu& c) { c.regs.gpr[3] = 0xB0 + c.regs.gpr[5]; });
    f.stub(kCallbackD, [](rt::Cpu& c) { c.regs.fpr[1] = {f64(1.0f / 3.0f), f64(1.0f / 3.0f)}; });
    for (const u32 fn : {kRecordOf, kCurrentRecord, kDifficultyOf})
      plant_calls(f, fn, {kGameMode, kAdventureData, kAllStarData});
    plant_calls(f, kModeIndex, {kGameMode});
    plant_calls(f, kCurrentDifficulty, {kGameMode, kAdventureData, kAllStarData});
    plant_calls(f, kHasTeammate, {kGameMode, kAdventureData, kAllStarData});
    plant_calls(f, kTallyUnlock, {kSetUnlockState});
    plant_calls(f, kIntoMatch, {kSetupPlayerDefaults});
    plant_calls(f, kSetUpTeammates, {kTeammateCount, kPickKind, 0, 0, 0, 0, 0});
  }
  u32 run(u32 addr, std::vector<u32> args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
};

// Bit 0x20 forces 0, as 0x32 against 0x12 shows. Bit 0x10 fills the side up to three: 3 less the
// opponents whose byte is not 33, so {1, 33, 33} gives 2 and {1, 2, 3} gives 0 even with 0x02 set.
// Without either bit, 0x02 gives 2 against a full row and 0x01 gives 0 against an empty one.
TEST_F(AdventureTeammates, TeammateCountOfAStage) {
  const u32 opp = 0x80600000;
  struct Case {
    u32 flags;
    u8 a, b, c;
    u32 expect;
  } cases[] = {{0x32, 1, 33, 33, 0}, {0x12, 1, 33, 33, 2},  {0x12, 1, 2, 3, 0},
               {0x02, 1, 2, 3, 2},   {0x01, 33, 33, 33, 0}, {0x110, 33, 33, 33, 3}};
  for (const Case& c : cases) {
    f.set_bytes(opp, {c.a, c.b, c.c});
    EXPECT_EQ(run(kTeammateCount, {c.flags, opp}), c.expect) << std::hex << c.flags;
  }
}

TEST_F(AdventureTeammates, SetUpTwoTeammatesKeepsTheThirdEmpty) {
  const u32 out = 0x80600000, opp = 0x80600100;
  f.set_bytes(opp, {1, 33, 33});  // one opponent, flags 0x10: two teammates
  f.set_u8(out + 24, 5);
  rt::Cpu& cpu = f.cpu();
  const u32 sp = cpu.regs.gpr[1];
  // The callback pointers come in r9, r10 and three stack words from sp + 8. The low bits set on A
  // must not change its target, and the two null pointers go with the zeros expected at out + 3
  // and out + 8.
  f.set_u32(sp + 8, kCallbackA | 3);
  f.set_u32(sp + 12, kCallbackD);
  f.set_u32(sp + 16, 0);
  EXPECT_EQ(run(kSetUpTeammates, {out, 0x10, 2, 7, opp, 0x109, kCallbackB, 0}), 2u);
  EXPECT_EQ(byte(out + 0), 10);
  EXPECT_EQ(byte(out + 12), 11);
  EXPECT_EQ(byte(out + 24), 33);
  EXPECT_EQ(byte(out + 1), 0xA0);
  EXPECT_EQ(byte(out + 13), 0xA1);
  EXPECT_EQ(byte(out + 2), 0xB0);
  EXPECT_EQ(byte(out + 3), 0);
  EXPECT_EQ(rt::read32(cpu, out + 4), 0x3EAAAAABu);
  EXPECT_EQ(rt::read32(cpu, out + 8), 0u);
  const auto a = f.calls_to(kCallbackA);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[1].arg(3), 7u);
  EXPECT_EQ(a[1].arg(4), 2u);
  EXPECT_EQ(a[1].arg(5), 1u);
  // The picker sees the player's kind and the teammates before it.
  const auto picks_made = f.calls_to(kPickKind);
  ASSERT_EQ(picks_made.size(), 2u);
  EXPECT_EQ(picks_made[0].arg(4), opp);
}

// The middle list entry has kind 33 and is skipped without leaving a gap: entry 2 lands at base +
// 72, right after entry 0 at base + 36. Bytes 2 and 3 of an entry change order on the way, going
// to + 15 and + 14.
TEST_F(AdventureTeammates, TeammatesIntoTheMatchFromPlayerOne) {
  const u32 base = 0x80600000, list = 0x80601000;
  f.set_u8(base + 9, 2);
  f.set_bytes(list, {0x1D, 4, 9, 3});
  f.set_f32(list + 4, 1.25f);
  f.set_f32(list + 8, 0.5f);
  f.set_u8(list + 12, 33);
  f.set_bytes(list + 24, {6, 1, 2, 3});
  f.set_u8(base + 36 + 12, 0xFF);
  EXPECT_EQ(run(kIntoMatch, {base, list}), 2u);
  const u32 p1 = base + 36, p2 = base + 72;
  EXPECT_EQ(byte(p1 + 0), 0x1D);
  EXPECT_EQ(byte(p1 + 1), 1);
  EXPECT_EQ(byte(p1 + 2), 1);
  EXPECT_EQ(byte(p1 + 3), 4);
  EXPECT_EQ(byte(p1 + 9), 2);
  EXPECT_EQ(byte(p1 + 14), 3);
  EXPECT_EQ(byte(p1 + 15), 9);
  EXPECT_EQ(rt::read32(f.cpu(), p1 + 24), 0x3FA00000u);
  // 0xFF becomes 0xBF: bit 0x40 is cleared and the other flags in the byte stay.
  EXPECT_EQ(byte(p1 + 12), 0xBF);
  EXPECT_EQ(byte(p1 + 13) & 0x40, 0x40);
  EXPECT_EQ(byte(p2 + 0), 6);
  const auto defaults = f.calls_to(kSetupPlayerDefaults);
  ASSERT_EQ(defaults.size(), 2u);
  EXPECT_EQ(defaults[1].arg(3), p2);
}

TEST_F(AdventureTeammates, RunRecordQueries) {
  struct Case {
    u32 mode, index, record;
  } cases[] = {{3, 1, kClassic}, {4, 0, kAdventure}, {5, 2, kAllStar}, {6, 3, 0}, {2, 3, 0}, {0x103, 1, kClassic}};
  f.set_u8(kAdventure + 2, 1);
  f.set_u8(kClassic + 2, 2);
  f.set_u8(kAllStar + 2, 3);
  // Mode 0x103 must act as 3, so the bits above the low byte do not count. Modes 2 and 6 have no
  // record: the index is 3, the record null and the difficulty -1, not a byte read through the
  // null record.
  for (const Case& c : cases) {
    mode = c.mode;
    EXPECT_EQ(run(kModeIndex), c.index) << c.mode;
    EXPECT_EQ(run(kCurrentRecord), c.record) << c.mode;
    EXPECT_EQ(run(kCurrentDifficulty), c.record == 0 ? 0xFFFFFFFFu : byte(c.record + 2)) << c.mode;
  }
  EXPECT_EQ(run(kRecordOf, {2}), kAllStar);
  EXPECT_EQ(run(kRecordOf, {7}), 0u);
  EXPECT_EQ(run(kDifficultyOf, {2}), 3u);
  EXPECT_EQ(run(kDifficultyOf, {0}), 1u);
  EXPECT_EQ(run(kDifficultyOf, {7}), 0xFFFFFFFFu);
  mode = 4;
  f.set_bytes(kAdventure + 36, {33});
  f.set_u8(kAdventure + 48, 33);
  f.set_u8(kAdventure + 60, 33);
  EXPECT_EQ(run(kHasTeammate), 0u);
  f.set_u8(kAdventure + 60, 5);
  EXPECT_EQ(run(kHasTeammate), 1u);
}

TEST_F(AdventureTeammates, UnlockTally) {
  run(kTallyClear);
  // The key is cut to 16 bits, so 0x10042 and 0x42 share an entry. Counts are bytes returned with
  // their sign: 200 reads back as -56, and 200 + 200 = 400 wraps to 144, which is -112.
  EXPECT_EQ(run(kTallyAdd, {0x10042, 200}), 200u - 256u);
  EXPECT_EQ(run(kTallyAdd, {0x42, 200}), u32(-112));
  EXPECT_EQ(byte(kTally + 2), 144);
  // A key of 0x8000 or more never meets its entry: each call takes a new one.
  run(kTallyAdd, {0x8001, 1});
  run(kTallyAdd, {0x8001, 1});
  EXPECT_EQ(rt::read16(f.cpu(), kTally + 8), 0x8001);
  EXPECT_EQ(rt::read16(f.cpu(), kTally + 4), 0x8001);
  EXPECT_EQ(run(kTallyTotal), 146u);
  // One entry for 0x42, two for 0x8001 and these nine make twelve, which fills the table, so key
  // 77 finds no room and gets -1. Entries with a zero count still reach the unlock call, hence the
  // twelve calls.
  for (u32 id = 1; id <= 9; ++id) run(kTallyAdd, {id, 0});
  EXPECT_EQ(run(kTallyAdd, {77, 3}), 0xFFFFFFFFu);
  run(kTallyUnlock);
  const auto unlocks = f.calls_to(kSetUnlockState);
  ASSERT_EQ(unlocks.size(), 12u);
  EXPECT_EQ(unlocks[0].arg(3), 0x42u);
  EXPECT_EQ(unlocks[0].arg(4), 144u);
  EXPECT_EQ(unlocks[1].arg(3), 0xFFFF8001u);
  f.clear_calls();
  run(kTallyClear);
  EXPECT_EQ(run(kTallyTotal), 0u);
  run(kTallyUnlock);
  EXPECT_TRUE(f.calls_to(kSetUnlockState).empty());
}

}  // namespace
}  // namespace gm_adventure_teammates
}  // namespace korv::game::gm_adventure_teammates_test

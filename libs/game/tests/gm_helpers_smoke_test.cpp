// The sound balance levels, keyed look-ups, HUD colours, item and stage
// switch bits and handicap ratios on the port fixture.
#include <gtest/gtest.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_helpers_smoke_test {
namespace gm_helpers_smoke {
namespace {

// The functions under test. The second group below holds callees they reach, which the tests stand
// in for.
constexpr u32 kLevelRight = 0x801601C4;
constexpr u32 kLevelLeft = 0x80160244;
constexpr u32 kSetLevels = 0x801602C0;
constexpr u32 kVictoryTheme = 0x80160400;
constexpr u32 kKeyedValue = 0x80160438;
constexpr u32 kTrophyId = 0x80160474;
constexpr u32 kTrophyName = 0x801604DC;
constexpr u32 kCap4 = 0x80160840;
constexpr u32 kColourIndex = 0x80160854;
constexpr u32 kColour = 0x80160968;
constexpr u32 kItemSwitchOn = 0x8016403C;
constexpr u32 kItemKinds = 0x801640B0;
constexpr u32 kAttackRatio = 0x8016419C;
constexpr u32 kStageSwitchSet = 0x801641E4;
constexpr u32 kStageSwitchOn = 0x80164250;
constexpr u32 kFewStages = 0x801642A0;
constexpr u32 kStageChoosable = 0x80164330;
constexpr u32 kAlias = 0x801647F8;
constexpr u32 kTenths = 0x801653E8;

constexpr u32 kAudioRight = 0x80024614;
constexpr u32 kAudioLeft = 0x800245F4;
constexpr u32 kTrophyRecord = 0x8030813C;
constexpr u32 kGamePrefs = 0x8015CC58;
constexpr u32 kStageSwitchOption = 0x8015EE44;
constexpr u32 kIsStageUnlocked = 0x80164430;
constexpr u32 kOSReport = 0x803456A8;
constexpr u32 kShl2i = 0x80322D30;

constexpr u32 kPrefs = 0x80600000;

struct Helpers : ::testing::Test {
  testing::PortFixture f;
  Helpers() {
    f.register_unit("vantor/gm/gm_1601");
    f.stub(kAudioRight);
    f.stub(kAudioLeft);
    f.stub(kOSReport);
    f.stub(kGamePrefs, [](rt::Cpu& c) { c.regs.gpr[3] = kPrefs; });
    // A 64-bit left shift, with the value in r3 and r4, high word first, and the count in r5.
    // Counts of 64 and up are handled apart because shifting a u64 that far is undefined in C++.
    f.stub(kShl2i, [](rt::Cpu& c) {
      const u32 n = c.regs.gpr[5];
      const u64 v = n < 64 ? ((u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) << n) : 0;
      c.regs.gpr[3] = u32(v >> 32);
      c.regs.gpr[4] = u32(v);
    });
  }
  void plant(u32 function, std::initializer_list<u32> callees) { engine_smoke::plant_bl_calls(f, function, callees); }
  // Puts the arguments in r3 upward and returns r3, so it suits integer results only. Tests of
  // functions that return a float call f.call themselves and read fpr[1].
  u32 run(u32 addr, std::vector<u32> args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(Helpers, BalanceLevels) {
  struct Case {
    // Only the side turned away from is lowered, to 127 * (100 - |balance|) / 100 rounded down: 50
    // gives 63 and 99 gives 1. The argument is cut to a signed byte, so 0x100 acts as 0 and 0xFF
    // as -1.
    u32 balance, right, left;
  } cases[] = {
      {u32(-100), 127, 0}, {u32(-50), 127, 63}, {u32(-1), 127, 125}, {0, 127, 127}, {1, 125, 127},
      {50, 63, 127},       {99, 1, 127},        {100, 0, 127},       {0x100, 127, 127}, {0xFF, 127, 125},
  };
  plant(kSetLevels, {kAudioRight, kAudioLeft});
  for (const Case& c : cases) {
    EXPECT_EQ(run(kLevelRight, {c.balance}), c.right) << i32(c.balance);
    EXPECT_EQ(run(kLevelLeft, {c.balance}), c.left) << i32(c.balance);
    f.clear_calls();
    run(kSetLevels, {c.balance});
    ASSERT_EQ(f.calls().size(), 2u);
    EXPECT_EQ(f.calls()[0].target, kAudioRight);
    EXPECT_EQ(f.calls()[0].arg(3), c.right);
    EXPECT_EQ(f.calls()[1].arg(3), c.left);
  }
}

TEST_F(Helpers, KeyedTablesAndTrophies) {
  constexpr u32 kThemes = 0x803D5480;
  // Entries of eight bytes, with the key in the first and the value ending in the last; key 0x21
  // ends the table. 0xFE is compared as 254, which does not match the stored -2, so the search
  // runs to the end and returns -1.
  f.set_bytes(kThemes, {5, 0, 0, 0, 0, 0, 0, 0x11, 0xFE, 0, 0, 0, 0, 0, 0, 0x22, 0x21});
  EXPECT_EQ(run(kVictoryTheme, {5}), 0x11u);
  EXPECT_EQ(run(kVictoryTheme, {0xFFFFFFFE}), 0x22u);  // the key byte is signed
  EXPECT_EQ(run(kVictoryTheme, {0xFE}), 0xFFFFFFFFu);
  constexpr u32 kKeyed = 0x803D53A8;
  // Here the end entry also carries the default: with 0x21 first, a search for 9 returns its
  // value, 0x77. Once 3 and 9 come before it, 9 finds 0x99.
  f.set_u32(kKeyed, 0x21);
  f.set_u32(kKeyed + 4, 0x77);
  EXPECT_EQ(run(kKeyedValue, {9}), 0x77u);
  f.set_u32(kKeyed, 3);
  f.set_u32(kKeyed + 8, 9);
  f.set_u32(kKeyed + 12, 0x99);
  f.set_u32(kKeyed + 16, 0x21);
  EXPECT_EQ(run(kKeyedValue, {9}), 0x99u);
  EXPECT_EQ(run(kKeyedValue, {4}), 0u);
  constexpr u32 kAliasTable = 0x803D5168;
  // Pairs of result and key. 0x120 is cut to 0x20, yet the answer is the result paired with 0x0E,
  // not the one paired with 0x20.
  f.set_bytes(kAliasTable, {0x40, 0x0E, 0x41, 0x20, 0x42, 0x05});
  EXPECT_EQ(run(kAlias, {0x120}), 0x40u);
  EXPECT_EQ(run(kAlias, {5}), 0x42u);

  // Three tables of signed halfwords indexed by kind. Mode 21 reads the first, 22 the second and 5
  // the third, and 0x8001 comes back sign-extended.
  f.set_u16(0x803B7978 + 2 * 4, 0x8001);
  f.set_u16(0x803B79BC + 2 * 4, 7);
  f.set_u16(0x803B7A00 + 2 * 4, 8);
  EXPECT_EQ(run(kTrophyId, {4, 21}), 0xFFFF8001u);
  EXPECT_EQ(run(kTrophyId, {4, 22}), 7u);
  EXPECT_EQ(run(kTrophyId, {4, 5}), 8u);
  plant(kTrophyName, {kTrophyRecord});
  f.stub(kTrophyRecord, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000 + (c.regs.gpr[3] & 0xFF); });
  EXPECT_EQ(run(kTrophyName, {4, 3}), 0x80700005u);
  EXPECT_EQ(f.calls_to(kTrophyRecord)[0].arg(3), 0xFFFF8001u);
}

TEST_F(Helpers, SmallValuesAndColours) {
  EXPECT_EQ(run(kCap4, {0x103}), 3u);
  EXPECT_EQ(run(kCap4, {9}), 4u);
  struct Case {
    // With teams on, the team picks the colour and the port is ignored; teams 2 and 3 give 3 and
    // 7, and the unknown team 7 gives 0. With teams off, slot type 1 gives 4 and a port of 5 gives
    // 0. The last row shows that only the low bytes of port and teams count.
    u32 port, team, teams, slot_type, index;
  } cases[] = {
      {2, 0, 0, 0, 2}, {5, 0, 0, 0, 0}, {0, 3, 1, 1, 7}, {0, 2, 1, 0, 3}, {0, 4, 1, 1, 4},
      {0, 7, 1, 0, 0}, {2, 0, 0, 1, 4}, {0x102, 0, 0x100, 0, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(run(kColourIndex, {c.port, c.team, c.teams, c.slot_type}), c.index) << c.port << " " << c.team;
  f.set_u32(0x803B7864 + 4 * 3, 0xAABBCCDD);
  const u32 sp = f.cpu().regs.gpr[1];
  EXPECT_EQ(run(kColour, {0x103}), 0xAABBCCDDu);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);

  f.set_u32(0x803B7928 + 8, 0x3FC00000);
  f.cpu().regs.gpr[3] = 0x101;
  f.call(kAttackRatio);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 1.5);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps1, 1.5);
  // Both arguments have the low byte 10, which is 1.0 in tenths.
  for (u32 tenths : {10u, 0x10Au}) {
    f.cpu().regs.gpr[3] = tenths;
    f.call(kTenths);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 1.0);
  }
}

TEST_F(Helpers, ItemSwitchBits) {
  plant(kItemSwitchOn, {kGamePrefs, kShl2i});
  f.set_u32(kPrefs + 8, 0x00000100);  // bit 40
  EXPECT_EQ(run(kItemSwitchOn, {40}), 1u);
  EXPECT_EQ(run(kItemSwitchOn, {8}), 0u);

  plant(kItemKinds, {kGamePrefs, kShl2i, kShl2i, kShl2i});
  // Filler for the unused entries. Left at zero they would all name kind 0, and switched-off
  // entries would then clear bit 0 of the mask.
  for (u32 i = 0; i < 32; ++i) f.set_u8(0x803B7844 + i, 35);
  f.set_u8(0x803B7844 + 0, 50);  // entry 0: kind 50
  f.set_u8(0x803B7844 + 1, 3);   // entry 1: kind 3
  f.set_u32(kPrefs + 8, 0);
  f.set_u32(kPrefs + 12, 2);  // entry 1 on, entry 0 off
  constexpr u32 kMask = 0x80610000;
  // Kind 50 is bit 18 of the high word and is cleared, since entry 0 is off; kind 3 is bit 3 of
  // the low word and is set, since entry 1 is on. The other two bits belong to kinds with no entry
  // and must survive.
  f.set_u32(kMask, 0x00040001);
  f.set_u32(kMask + 4, 0x00000100);
  run(kItemKinds, {kMask});
  EXPECT_EQ(rt::read32(f.cpu(), kMask), 0x00000001u);
  EXPECT_EQ(rt::read32(f.cpu(), kMask + 4), 0x00000108u);
}

TEST_F(Helpers, StageSwitchBits) {
  plant(kStageSwitchSet, {kGamePrefs});
  plant(kStageSwitchOn, {kGamePrefs});
  f.set_u32(kPrefs + 0x18, 0x10);
  // The PowerPC word shift uses six bits of the count and gives 0 for 32 to 63. So stage 32
  // changes nothing, while 65 acts as 1 and sets bit 1.
  run(kStageSwitchSet, {32, 1});
  EXPECT_EQ(rt::read32(f.cpu(), kPrefs + 0x18), 0x10u);
  run(kStageSwitchSet, {65, 1});
  EXPECT_EQ(rt::read32(f.cpu(), kPrefs + 0x18), 0x12u);
  run(kStageSwitchSet, {4, 0x100});
  EXPECT_EQ(rt::read32(f.cpu(), kPrefs + 0x18), 0x02u);
  EXPECT_EQ(run(kStageSwitchOn, {0x10001}), 1u);
  EXPECT_EQ(run(kStageSwitchOn, {36}), 0u);

  plant(kFewStages, {kGamePrefs});
  // The top three bits are not counted as stages, so this mask has a single stage on and the
  // answer is yes; two stages already give no.
  f.set_u32(kPrefs + 0x18, 0xE0000001);
  EXPECT_EQ(run(kFewStages), 1u);
  f.set_u32(kPrefs + 0x18, 0x00000003);
  EXPECT_EQ(run(kFewStages), 0u);
}

TEST_F(Helpers, StageChoiceReportsAnEmptySwitch) {
  // lis r3, 0x803F; addi r3, r3, -0x1234; bl OSReport between the other calls.
  constexpr u32 kMessage = 0x803F0000 - 0x1234;
  // The call words are written by hand because the message address has to be loaded just before
  // the report call. 0xEDCC is -0x1234 as a signed halfword.
  const u32 fn = kStageChoosable;
  f.set_u32(fn, bl_word(fn, kIsStageUnlocked));
  f.set_u32(fn + 4, bl_word(fn + 4, kStageSwitchOption));
  f.set_u32(fn + 8, bl_word(fn + 8, kGamePrefs));
  f.set_u32(fn + 12, 0x3C60803F);
  f.set_u32(fn + 16, 0x3863EDCC);
  f.set_u32(fn + 20, bl_word(fn + 20, kOSReport));
  f.set_u32(fn + 24, bl_word(fn + 24, kGamePrefs));
  // Captured by reference, so the test changes the answers between runs without new stubs.
  u32 unlocked = 0;
  u32 option = 0;
  f.stub(kIsStageUnlocked, [&](rt::Cpu& c) { c.regs.gpr[3] = unlocked; });
  f.stub(kStageSwitchOption, [&](rt::Cpu& c) { c.regs.gpr[3] = option; });
  f.set_u16(0x803B7808 + 2 * 3, 0x1F);
  EXPECT_EQ(run(fn, {0x103}), 0u);
  EXPECT_EQ(f.calls_to(kIsStageUnlocked)[0].arg(3), 0x1Fu);
  EXPECT_TRUE(f.calls_to(kGamePrefs).empty());
  // Unlocked with the option off: the stage can be chosen, and the preferences are not even read.
  unlocked = 1;
  EXPECT_EQ(run(fn, {3}), 1u);
  EXPECT_TRUE(f.calls_to(kGamePrefs).empty());
  option = 1;
  f.set_u32(kPrefs + 0x18, 0xE0000000);
  f.clear_calls();
  EXPECT_EQ(run(fn, {3}), 0u);
  ASSERT_EQ(f.calls_to(kOSReport).size(), 1u);
  EXPECT_EQ(f.calls_to(kOSReport)[0].arg(3), kMessage);
  EXPECT_FALSE(f.calls_to(kOSReport)[0].float_args());
  f.set_u32(kPrefs + 0x18, 0x8);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80164330u, 0x803456A8u), (std::vector<u32>{24}));
  // Cleared so that the offsets below cover one run: 29 reads of the preferences while counting
  // stages, from the call that returns at 12, then one for the stage itself, returning at 28.
  f.clear_calls();
  EXPECT_EQ(run(fn, {3}), 1u);
  EXPECT_TRUE(f.calls_to(kOSReport).empty());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80164330u, 0x8015CC58u),
            (std::vector<u32>{12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,
                              12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 28}));
}

}  // namespace
}  // namespace gm_helpers_smoke
}  // namespace korv::game::gm_helpers_smoke_test

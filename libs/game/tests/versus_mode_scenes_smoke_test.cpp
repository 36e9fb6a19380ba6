// The versus mode's scene callbacks and the general-purpose select modes on
// the port fixture: what each hands the versus match flow, the statistics of
// the match and results Decides, the debug versus match, and the select
// variant counter.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::versus_mode_scenes_smoke {
namespace {

constexpr u32 kEntry = 0x803DD9B8;
constexpr u32 kEnterData = 0x80500000, kExitData = 0x80510000;
// The versus data lies inside the save block, at 0x80600590. Guest code can reach it through the
// getter or through the save block pointer, and the fixture makes both lead to the same bytes.
constexpr u32 kSaveBlock = 0x80600000, kVsData = kSaveBlock + 1424;
constexpr u32 kSaveBlockPointer = 0x804D3EE0;
constexpr u32 kGetEnterData = 0x801A427C, kGetExitData = 0x801A4284, kGetVsData = 0x801A5244;
constexpr u32 kEnterCss = 0x801A5618, kExitCss = 0x801A5680, kEnterSss = 0x801A5754, kExitSss = 0x801A57A8,
              kEnterVs = 0x801A583C, kExitVs = 0x801A5AF0, kEnterSudden = 0x801A5C3C, kExitSudden = 0x801A5EC8,
              kEnterResults = 0x801A5F00, kExitResults = 0x801A5F64;
constexpr u32 kAddKOs = 0x80162A98, kAddSelfDestructs = 0x80162B4C, kAddDamage = 0x80162A4C;
constexpr u32 kWasCanceled = 0x801743A4, kAddMatch = 0x801623A4;
constexpr u32 kRulesDefaults = 0x80167A64, kPlayerDefaults = 0x8016795C, kAnnouncer = 0x80168FC4;
constexpr u32 kUnlockAll = 0x80164F18, kLockKind = 0x80164A0C;
constexpr u32 kResultsEnterData = 0x8047C020;

// Registers the three units under test and replaces what they call. The getters answer with fixed
// addresses, and the other stubs only record their calls. Tests that need an answer from
// kWasCanceled or kPlayerDefaults install those stubs themselves.
struct VersusModeScenes : ::testing::Test {
  testing::PortFixture f;
  VersusModeScenes() {
    for (const char* unit : {"vantor/gm/gmvsmode", "vantor/gm/gmhanyucss", "vantor/gm/gmhanyusss"})
      f.register_unit(unit);
    f.stub(kGetEnterData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kEnterData; });
    f.stub(kGetExitData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kExitData; });
    f.stub(kGetVsData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kVsData; });
    for (const u32 a : {kEnterCss, kExitCss, kEnterSss, kExitSss, kEnterVs, kExitVs, kEnterSudden, kExitSudden,
                        kEnterResults, kExitResults, kAddKOs, kAddSelfDestructs, kAddDamage, kAddMatch,
                        kRulesDefaults, kAnnouncer, kUnlockAll, kLockKind})
      f.stub(a);
    // Needed by code that finds the versus data through this pointer; the stage select test plants
    // no call to the getter.
    f.set_u32(kSaveBlockPointer, kSaveBlock);
  }
  // Drops earlier calls first, so index 0 in a check is the first call of this run, even when a
  // test runs several callbacks.
  void call_with_entry(u32 addr) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kEntry;
    f.call(addr);
  }
};

TEST_F(VersusModeScenes, ForwardersHandTheEntryAndVsDataToTheFlow) {
  // A row without vs_data expects the flow call to get the entry alone; an empty extra list leaves
  // r5 and r6 unchecked.
  struct Case {
    u32 port, flow;
    bool vs_data;
    std::vector<u32> extra;  // r5, r6
  };
  const std::vector<Case> cases = {
      {0x801B14A0, kEnterCss, true, {0}},        {0x801B14DC, kExitCss, true, {}},
      {0x801B1514, kEnterSss, true, {}},         {0x801B154C, kExitSss, true, {0}},
      {0x801B1588, kEnterVs, true, {0, 0}},      {0x801B1648, kEnterSudden, true, {0, 0}},
      {0x801B1688, kExitSudden, false, {}},      {0x801B16A8, kEnterResults, false, {}},
  };
  for (const Case& c : cases) {
    if (c.vs_data)
      plant_calls(f, c.port, {kGetVsData, c.flow});
    else
      plant_calls(f, c.port, {c.flow});
    // Fills both registers with a value no row expects, so a zero argument passes only if the
    // callback really set it.
    f.cpu().regs.gpr[5] = f.cpu().regs.gpr[6] = 0xDEAD0000;
    call_with_entry(c.port);
    const auto flow = f.calls_to(c.flow);
    ASSERT_EQ(flow.size(), 1u) << std::hex << c.port;
    EXPECT_EQ(flow[0].arg(3), kEntry) << std::hex << c.port;
    // The return address tells which call site was used. The planted calls are consecutive
    // four-byte instructions, so the first returns to port + 4 and the second, after the getter,
    // to port + 8.
    EXPECT_EQ(flow[0].lr, c.port + (c.vs_data ? 8 : 4)) << std::hex << c.port;
    if (c.vs_data) {
      EXPECT_EQ(flow[0].arg(4), kVsData) << std::hex << c.port;
    }
    for (u32 k = 0; k < c.extra.size(); ++k) EXPECT_EQ(flow[0].arg(5 + k), c.extra[k]) << std::hex << c.port;
  }
}

TEST_F(VersusModeScenes, MatchDecideAddsEveryPresentPlayersNumbers) {
  constexpr u32 kExitVsPort = 0x801B15C8;
  plant_calls(f, kExitVsPort, {kExitVs, kGetExitData, kAddKOs, kAddSelfDestructs, kAddDamage});
  for (u32 i = 0; i < 6; ++i) {
    const u32 b = kExitData + 100 + 168 * i;
    // Players 1, 4 and 5 get 3 and must be skipped. Player 2 gets 1, players 0 and 3 get 0, and
    // all three of these count.
    f.set_u8(b + 0, i == 1 || i >= 4 ? 3 : (i == 2 ? 1 : 0));
    // The top bit of the halfword is set on purpose: sign extension would turn 0xF000 into
    // 0xFFFFF000 and fail the comparison.
    f.set_u16(b + 10, u16(0xF000 + i));
    f.set_u32(b + 32, 0x100 + i);
    f.set_u32(b + 68, 0x2000 + i);
  }
  call_with_entry(kExitVsPort);
  ASSERT_FALSE(f.calls().empty());
  EXPECT_EQ(f.calls()[0].target, kExitVs);
  EXPECT_EQ(f.calls()[0].arg(3), kEntry);
  EXPECT_EQ(f.calls()[0].arg(4), 4u);
  EXPECT_EQ(f.calls()[0].arg(5), 3u);
  EXPECT_EQ(f.calls_to(kGetExitData).at(0).arg(3), kEntry);
  std::vector<u32> seen;
  // Collects the three kinds of call in one list, so the check also fixes their order: each
  // player's three numbers are added before the next player's.
  for (const auto& c : f.calls()) {
    if (c.target == kAddKOs || c.target == kAddSelfDestructs || c.target == kAddDamage) seen.push_back(c.arg(3));
  }
  // Players 0, 2 (computer) and 3; the self-destruct count zero-extended.
  const std::vector<u32> want = {0x100, 0xF000, 0x2000, 0x102, 0xF002, 0x2002, 0x103, 0xF003, 0x2003};
  EXPECT_EQ(seen, want);
}

TEST_F(VersusModeScenes, ResultsDecideAddsOnlyAMatchNotCancelled) {
  constexpr u32 kExitResultsPort = 0x801B16C8;
  plant_calls(f, kExitResultsPort, {kGetVsData, kExitResults, kWasCanceled, kAddMatch});
  for (const u32 canceled : {0u, 1u}) {
    f.stub(kWasCanceled, [canceled](rt::Cpu& cpu) { cpu.regs.gpr[3] = canceled; });
    // Byte 12 of the results data must arrive as the argument of the cancel question. The value 7
    // makes it recognisable.
    f.set_u8(kResultsEnterData + 12, 7);
    call_with_entry(kExitResultsPort);
    const auto exit = f.calls_to(kExitResults);
    ASSERT_EQ(exit.size(), 1u);
    EXPECT_EQ(exit[0].arg(3), kEntry);
    EXPECT_EQ(exit[0].arg(4), kVsData);
    EXPECT_EQ(exit[0].arg(5), 0u);
    ASSERT_EQ(f.calls_to(kWasCanceled).size(), 1u);
    EXPECT_EQ(f.calls_to(kWasCanceled)[0].arg(3), 7u);
    const auto added = f.calls_to(kAddMatch);
    // A cancelled match is not added to the statistics, although the results exit itself runs
    // either way.
    ASSERT_EQ(added.size(), canceled ? 0u : 1u);
    if (!canceled) {
      EXPECT_EQ(added[0].arg(3), kResultsEnterData + 8);
      EXPECT_EQ(f.calls().back().target, kAddMatch);
    }
  }
}

TEST_F(VersusModeScenes, DebugVersusMatch) {
  constexpr u32 kDebugVs = 0x801B13B8;
  plant_calls(f, kDebugVs, {kGetEnterData, kRulesDefaults, kPlayerDefaults, kAnnouncer});
  // Writes defaults that differ from the final values, so the checks can tell fields the callback
  // overwrites from those it leaves alone. The defaults must therefore come first, or they would
  // undo the match's own settings.
  f.stub(kPlayerDefaults, [](rt::Cpu& cpu) {
    const u32 p = cpu.regs.gpr[3];
    rt::write8(cpu, p + 0, 33);
    rt::write8(cpu, p + 1, 1);
    rt::write8(cpu, p + 2, 9);
    rt::write8(cpu, p + 12, 0xC0);
    rt::write8(cpu, p + 14, 2);
  });
  // All bits are set beforehand; the expected 0x1F shows that the top three are cleared and the
  // low five kept.
  f.set_u8(kEnterData, 0xFF);
  call_with_entry(kDebugVs);
  const u32 a = kEnterData;
  EXPECT_EQ(f.calls_to(kRulesDefaults).at(0).arg(3), a);
  EXPECT_EQ(rt::read16(f.cpu(), a + 14), 32u);
  EXPECT_EQ(rt::read8(f.cpu(), a + 11), 255u);
  EXPECT_EQ(rt::read8(f.cpu(), a + 12), 255u);
  EXPECT_EQ(rt::read8(f.cpu(), a + 0), 0x1Fu);
  const auto defaults = f.calls_to(kPlayerDefaults);
  ASSERT_EQ(defaults.size(), 6u);
  // The last two players keep the defaults 33, 1 and 0xC0. The first four get their own kind and
  // slot, and their flags lose the 0x80 bit, from 0xC0 to 0x40.
  const u8 kinds[6] = {6, 8, 6, 6, 33, 33}, slots[6] = {0, 0, 3, 3, 1, 1}, flags[6] = {0x40, 0x40, 0x40, 0x40, 0xC0, 0xC0};
  for (u32 i = 0; i < 6; ++i) {
    // Player records are 36 bytes each and start at offset 96, so player 5 lies at offset 276.
    const u32 p = a + 96 + 36 * i;
    EXPECT_EQ(defaults[i].arg(3), p);
    EXPECT_EQ(rt::read8(f.cpu(), p + 0), kinds[i]) << i;
    EXPECT_EQ(rt::read8(f.cpu(), p + 1), slots[i]) << i;
    EXPECT_EQ(rt::read8(f.cpu(), p + 2), 0u) << i;
    EXPECT_EQ(rt::read8(f.cpu(), p + 12), flags[i]) << i;
    EXPECT_EQ(rt::read8(f.cpu(), p + 14), 4u) << i;
  }
  EXPECT_EQ(f.calls().back().target, kAnnouncer);
}

TEST_F(VersusModeScenes, GeneralSelectVariantCounterAndUnlocks) {
  constexpr u32 kPrep = 0x801BED3C, kDecide = 0x801BEDA8;
  plant_calls(f, kPrep, {kGetEnterData, kGetVsData, kUnlockAll, kLockKind});
  plant_calls(f, kDecide, {kGetEnterData, kGetVsData});
  struct Case {
    u8 variant, exit_kind, next;
  };
  // The variant runs from 0 to 23 and wraps both ways. Exit kinds 0 and 1 step forward, so 22
  // becomes 23 and 23 becomes 0. Exit kind 2 steps back, so 5 becomes 4 and 0 becomes 23.
  for (const Case& c : {Case{0, 0, 1}, Case{22, 1, 23}, Case{23, 0, 0}, Case{0, 2, 23}, Case{5, 2, 4}}) {
    // The two copies start out different, so the check after the prepare call proves that the
    // saved byte was copied into the scene's data.
    f.set_u8(kVsData + 5, 0x11);
    f.set_u8(kEnterData + 8 + 5, 0x22);
    f.set_u8(kEnterData + 2, c.variant);
    f.set_u8(kEnterData + 3, c.exit_kind);
    call_with_entry(kPrep);
    EXPECT_EQ(rt::read8(f.cpu(), kEnterData + 8 + 5), 0x11u);
    EXPECT_EQ(f.calls_to(kUnlockAll).size(), 1u);
    const auto locked = f.calls_to(kLockKind);
    // Everything is unlocked on each prepare call, then kind 7 is locked again for odd variants
    // only: 5 and 23 lock it, 0 and 22 do not.
    ASSERT_EQ(locked.size(), c.variant & 1u) << int(c.variant);
    if (!locked.empty()) {
      EXPECT_EQ(locked[0].arg(3), 7u);
    }
    // Changes the scene's copy between the two calls; the decide callback must carry it back to
    // the saved data.
    f.set_u8(kEnterData + 8 + 5, 0x33);
    call_with_entry(kDecide);
    EXPECT_EQ(rt::read8(f.cpu(), kEnterData + 2), c.next) << int(c.variant) << " " << int(c.exit_kind);
    EXPECT_EQ(rt::read8(f.cpu(), kVsData + 5), 0x33u);
  }
}

TEST_F(VersusModeScenes, GeneralStageSelectCopiesTheSavedSelection) {
  constexpr u32 kPrep = 0x801BEE58;
  plant_calls(f, kPrep, {kGetEnterData});
  // Marks the first and last byte of the 320-byte selection. The byte just past the destination
  // gets its own value, so a copy that runs one byte too far is caught.
  f.set_u8(kVsData, 0x5A);
  f.set_u8(kVsData + 319, 0xA5);
  f.set_u8(kEnterData + 8 + 320, 0x77);
  call_with_entry(kPrep);
  EXPECT_EQ(f.calls_to(kGetEnterData).at(0).arg(3), kEntry);
  EXPECT_EQ(rt::read8(f.cpu(), kEnterData + 8), 0x5Au);
  EXPECT_EQ(rt::read8(f.cpu(), kEnterData + 8 + 319), 0xA5u);
  EXPECT_EQ(rt::read8(f.cpu(), kEnterData + 8 + 320), 0x77u);
}

}  // namespace
}  // namespace korv::game::versus_mode_scenes_smoke

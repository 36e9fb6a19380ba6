// The debug mode's scene callbacks on the port fixture: the page callbacks
// that act on B only, the enter data each Prep builds from the debug
// settings, and the scene each Decide names next.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::debug_mode_scenes_smoke {
namespace {

// Checks the debug mode's scene callbacks by the enter data they write and the calls they make.
// kGetEnterData is stubbed to return kEnterData, so what a callback stores through that pointer
// lands in memory the tests can fill beforehand and read afterwards. The words at kSettings are
// the other input, set at the offsets a callback reads. Marker values placed before a run show
// which fields are written and which bits are kept.
constexpr u32 kEnterData = 0x80500000;
constexpr u32 kSettings = 0x803FA258;
constexpr u32 kGetEnterData = 0x801A427C, kSetNext = 0x801A42A0, kChangeMode = 0x801A42F8, kEndScene = 0x801A4B60;
constexpr u32 kMenuSound = 0x80024030, kBankSet = 0x80026F2C, kBanks = 0x8002702C, kBanksA = 0x80027168,
              kBanksB = 0x80027648, kBankOf = 0x80026E84, kStopMusic = 0x800236DC;
constexpr u32 kRandi = 0x80380580, kSummary = 0x80166A98, kAnnouncer = 0x80168FC4, kResultsMusic = 0x801701A0;

struct DebugModeScenes : ::testing::Test {
  testing::PortFixture f;
  DebugModeScenes() {
    f.register_unit("vantor/gm/gmdebugmode");
    f.stub(kGetEnterData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kEnterData; });
    for (const u32 a : {kSetNext, kChangeMode, kEndScene, kMenuSound, kBankSet, kBanks, kBanksA, kBanksB,
                        kStopMusic, kSummary, kAnnouncer, kResultsMusic})
      f.stub(a);
  }
  // Lists the scene ids in call order, so comparing with a one-element list also proves that a
  // single scene was named.
  std::vector<u32> next_scenes() const {
    std::vector<u32> ids;
    for (const auto& c : f.calls_to(kSetNext)) ids.push_back(c.arg(3));
    return ids;
  }
};

TEST_F(DebugModeScenes, PageCallbacksActOnBOnly) {
  constexpr u32 kPage0 = 0x801B09F8, kPage1 = 0x801B0A8C;
  plant_calls(f, kPage0, {kMenuSound, kChangeMode, kEndScene});
  plant_calls(f, kPage1, {kMenuSound, kSetNext, kEndScene});
  struct Case {
    u32 callback, event;
    bool acts;
  };
  // Event 0x100 has a zero low byte, so it would act if the callback tested that byte instead of
  // the whole word.
  for (const Case& c : {Case{kPage0, 0, true}, Case{kPage0, 1, false}, Case{kPage1, 0, true},
                        Case{kPage1, 0x100, false}}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = c.event;
    f.call(c.callback);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u) << c.callback;
    if (!c.acts) {
      EXPECT_TRUE(f.calls().empty()) << c.callback;
      continue;
    }
    // With three calls logged in total, the indexed checks also pin the order: the sound, then the
    // mode or scene, then the end of the scene.
    ASSERT_EQ(f.calls().size(), 3u);
    EXPECT_EQ(f.calls()[0].target, kMenuSound);
    EXPECT_EQ(f.calls()[0].arg(3), 0u);
    EXPECT_EQ(f.calls()[1].target, c.callback == kPage0 ? kChangeMode : kSetNext);
    EXPECT_EQ(f.calls()[1].arg(3), 0u);
    EXPECT_EQ(f.calls()[2].target, kEndScene);
  }
}

TEST_F(DebugModeScenes, MenuPagesAndTheirSounds) {
  constexpr u32 kMenu1 = 0x801B0A34;
  plant_calls(f, kMenu1, {kGetEnterData, kBankSet, kBanks, kBanksA, kBanksB});
  f.set_u32(kEnterData, 0xDEADBEEF);
  f.cpu().regs.gpr[4] = 0x1234;
  f.call(kMenu1);
  EXPECT_EQ(rt::read32(f.cpu(), kEnterData), 0x803FA790u);
  // The second word is the page's callback, the same address the test above runs as kPage1.
  EXPECT_EQ(rt::read32(f.cpu(), kEnterData + 4), 0x801B0A8Cu);
  ASSERT_EQ(f.calls_to(kBankSet).size(), 1u);
  EXPECT_EQ(f.calls_to(kBankSet)[0].arg(3), 18u);
  const auto banks = f.calls_to(kBanks);
  ASSERT_EQ(banks.size(), 1u);
  EXPECT_EQ(banks[0].arg(3), 2u);
  // r5 and r6 hold the high and low halves of a 64-bit mask, here 0 and 32. The PowerPC calling
  // convention starts such a pair on an odd register, so r4 is skipped and not checked.
  EXPECT_EQ(banks[0].arg(5), 0u);
  EXPECT_EQ(banks[0].arg(6), 32u);
  EXPECT_EQ(f.calls_to(kBanksA).size(), 1u);
  EXPECT_EQ(f.calls_to(kBanksB).size(), 1u);
}

TEST_F(DebugModeScenes, ApproachKindByChallengerChoice) {
  constexpr u32 kApproach = 0x801B0CF0;
  plant_calls(f, kApproach, {kGetEnterData});
  // Choices 1 to 10 have a kind of their own and the other values tried fall back to 25. 0x101
  // would give 3 if its low byte alone were looked up, and 0xFFFFFFFF covers a choice of -1.
  const std::vector<std::pair<u32, u8>> cases = {{0, 25},  {1, 3},   {2, 7},   {3, 9},   {4, 10},
                                                 {5, 15},  {6, 20},  {7, 21},  {8, 22},  {9, 23},
                                                 {10, 24}, {11, 25}, {12, 25}, {0x101, 25}, {0xFFFFFFFF, 25}};
  for (const auto& [choice, kind] : cases) {
    f.set_u8(kEnterData + 1, 0x77);
    f.set_u32(kSettings + 0x140, choice);
    f.call(kApproach);
    EXPECT_EQ(rt::read8(f.cpu(), kEnterData), kind) << choice;
    EXPECT_EQ(rt::read8(f.cpu(), kEnterData + 1), 0u) << choice;
  }
}

TEST_F(DebugModeScenes, GameOverDrawsInOrder) {
  constexpr u32 kGameOver = 0x801B0C74;
  plant_calls(f, kGameOver, {kGetEnterData, kRandi, kRandi});
  // The stub answers by the limit it is given, 0x10321 for 1000 and 6 otherwise, so a stored value
  // can be traced to its draw.
  f.stub(kRandi, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 1000 ? 0x10321 : 6; });
  f.set_u32(kSettings + 0x134, 0xA1B2C3D4);
  const auto log = f.call(kGameOver);
  const auto draws = f.calls_to(kRandi);
  ASSERT_EQ(draws.size(), 2u);
  // The order is part of the behaviour: a random generator's results depend on the draws before
  // them, so taking the limit of 10 first would give both fields other values from the same seed.
  EXPECT_EQ(draws[0].arg(3), 1000u);
  EXPECT_EQ(draws[1].arg(3), 10u);
  EXPECT_EQ(draws[1].lr, kGameOver + 12);
  // The number of digits gives the width of a store. 0x10321 is cut to the half-word 0321 at
  // +0x18, the second draw is stored as 6 + 1 = 7 at +0x16, and the setting is copied whole to
  // +0x10.
  const std::vector<std::string> want = {"80500000: 0001869F", "80500008: 00000001", "80500010: A1B2C3D4",
                                         "80500014: 00",        "80500015: 78",       "80500018: 0321",
                                         "80500016: 0007"};
  std::vector<std::string> stores;
  // rfind with position 0 tests for a prefix; it keeps the stores into the enter data and drops
  // others, such as those to the stack.
  for (const auto& s : testing::store_texts(log))
    if (s.rfind("80500", 0) == 0) stores.push_back(s);
  EXPECT_EQ(stores, want);
}

TEST_F(DebugModeScenes, SecondResultsFromTheSettings) {
  constexpr u32 kResults1 = 0x801B0DD0;
  plant_calls(f, kResults1, {kGetEnterData, kSummary, kBankOf, kBankSet, kBanks, kAnnouncer, kResultsMusic});
  for (u32 i = 0; i < 4; ++i) {
    // The high bits are there to be cut off: 0x10A is passed on as 10.
    f.set_u32(kSettings + 0x144 + 4 * i, 0x100 + 10 + i);
    // This value is passed on less one, as a byte: 5 becomes 4, and the 0 of the second entry
    // wraps to 255.
    f.set_u32(kSettings + 0x158 + 4 * i, i == 1 ? 0 : 5 + i);
    f.set_u32(kSettings + 0x168 + 4 * i, 0xF00 + 0x40 + i);
  }
  // The low bits of 3 and 2 are 1 and 0, matching the two top bits expected in the first
  // enter-data byte: 0x7F gains 0x80, loses 0x40 and becomes 0xBF.
  f.set_u32(kSettings + 0x178, 3);
  f.set_u32(kSettings + 0x17C, 2);
  f.set_u32(kSettings + 0x180, 0x2A9);
  f.set_u8(kEnterData, 0x7F);
  // Entries 0 and 2 are left out (no player; byte +5 set), 1 and 3 give banks.
  for (u32 i = 0; i < 4; ++i) {
    const u32 e = kEnterData + 96 + 168 * i;
    f.set_u8(e, i == 0 ? 3 : 1);
    f.set_u8(e + 1, 1 + i);
    f.set_u8(e + 5, i == 2 ? 1 : 0);
  }
  // Returns a 64-bit mask in r3 and r4, with a different bit in both halves for a different kind.
  // Kinds 2 and 4 combine to 0x400 | 0x1000 = 0x1400 and 4 | 16 = 0x14, the halves expected in r5
  // and r6 below.
  f.stub(kBankOf, [](rt::Cpu& cpu) {
    cpu.regs.gpr[4] = 1u << cpu.regs.gpr[3];
    cpu.regs.gpr[3] = 0x100u << cpu.regs.gpr[3];
  });
  f.call(kResults1);
  EXPECT_EQ(rt::read8(f.cpu(), kEnterData), 0xBFu);  // bit 0 set, bit 1 cleared, the rest kept
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read8(f.cpu(), kEnterData + 1 + i), 0x40u + i);
  const auto summary = f.calls_to(kSummary);
  ASSERT_EQ(summary.size(), 1u);
  const std::vector<u32> args = {kEnterData + 8, 0xA9, 10, 4, 11, 255, 12, 6};
  for (u32 n = 0; n < args.size(); ++n) EXPECT_EQ(summary[0].arg(3 + n), args[n]) << n;
  // r3 to r10 hold the first eight arguments, so the fourth pair, 13 and 8 - 1 = 7, goes on the
  // stack from sp + 8.
  EXPECT_EQ(rt::read32(f.cpu(), summary[0].sp + 8), 13u);
  EXPECT_EQ(rt::read32(f.cpu(), summary[0].sp + 12), 7u);
  const auto kinds = f.calls_to(kBankOf);
  ASSERT_EQ(kinds.size(), 2u);
  EXPECT_EQ(kinds[0].arg(3), 2u);
  EXPECT_EQ(kinds[1].arg(3), 4u);
  const auto banks = f.calls_to(kBanks);
  ASSERT_EQ(banks.size(), 1u);
  EXPECT_EQ(banks[0].arg(3), 4u);
  EXPECT_EQ(banks[0].arg(5), 0x1400u);
  EXPECT_EQ(banks[0].arg(6), 0x14u);
  EXPECT_EQ(f.calls_to(kBankSet)[0].arg(3), 20u);
  EXPECT_EQ(f.calls_to(kAnnouncer).size(), 1u);
  EXPECT_EQ(f.calls_to(kResultsMusic).size(), 1u);
}

TEST_F(DebugModeScenes, DecidesNameTheNextScene) {
  constexpr u32 kPadStatus = 0x804C20BC;
  plant_calls(f, 0x801B0F1C, {kStopMusic, kSetNext});
  for (const u32 a : {0x801B099Cu, 0x801B0B24u, 0x801B0BF0u, 0x801B0F90u}) plant_calls(f, a, {kSetNext});
  struct Case {
    u32 decide, pad0, pad1;
    u32 next;
  };
  // 0xFFBF is 0xFFFF without 0x0040, and in that row pad 1 has the missing bit. The scene is then
  // 0, so the choice of 11 hangs on that one bit of pad 0.
  for (const Case& c : {Case{0x801B0F1C, 0x0040, 0, 11}, Case{0x801B0F1C, 0xFFBF, 0x0040, 0},
                        Case{0x801B099C, 0, 0, 0}, Case{0x801B0B24, 0, 0, 2}, Case{0x801B0BF0, 0, 0, 0},
                        Case{0x801B0F90, 0, 0, 0}}) {
    f.clear_calls();
    f.set_u32(kPadStatus, c.pad0);
    f.set_u32(kPadStatus + 0x44, c.pad1);
    f.call(c.decide);
    EXPECT_EQ(next_scenes(), std::vector<u32>{c.next}) << std::hex << c.decide;
  }
}

}  // namespace
}  // namespace korv::game::debug_mode_scenes_smoke

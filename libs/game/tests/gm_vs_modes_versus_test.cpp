// The versus mode's scenes with logic of their own: the match end's
// statistics of every present player after the next scene is chosen, the
// results end's statistics unless the match was cancelled, the debug match's
// start record, and the general-purpose select screens with the variant
// counter's wrap in both directions.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gm_vs_modes_fixture.h"

namespace korv::game::gm_vs_modes_versus_test {
namespace {

namespace at = gm_vs_modes_testing::at;
using gm_vs_modes_testing::kBlock;
using gm_vs_modes_testing::kEnter;
using gm_vs_modes_testing::kEntry;
using gm_vs_modes_testing::kExit;
using gm_vs_modes_testing::kVsData;
using gm_vs_modes_testing::ModeFixture;

constexpr u32 kExitVs = 0x801B15C8, kExitResults = 0x801B16C8, kDebugVs = 0x801B13B8;
constexpr u32 kHanyuCssPrep = 0x801BED3C, kHanyuCssDecide = 0x801BEDA8, kHanyuSssPrep = 0x801BEE58;
// The results scene's enter record at a fixed address. The match result starts at +8, so the end
// kind read at +12 is the result's fifth byte.
constexpr u32 kResultsEnter = 0x8047C020;

std::string store(u32 addr, const std::string& bytes) { return fmt::format("{:08X}: {}", addr, bytes); }
// The block of player i in the match's exit record. The fields used are the slot type at +0, a u16
// at +10 and words at +32 and +68.
constexpr u32 block(u32 i) { return kExit + 100 + 168 * i; }

// The unit names the code under test; the general-purpose select screens pass their own, and the
// rest use the default.
struct Versus : ModeFixture {
  explicit Versus(const char* unit = "vantor/gm/gmvsmode") : ModeFixture({unit}) {}
  std::vector<u32> args_of(u32 target) const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls_to(target)) out.push_back(c.arg(3));
    return out;
  }
};

TEST(GmVsModesVersus, MatchEndRecordsEveryPresentPlayerAfterChoosingTheScene) {
  Versus s;
  s.plant(kExitVs, {at::gmVsVantor_ExitVs, at::gm_GetGameModeStateExitData, at::gm_80162A98,
                    at::gm_RecordSelfDestructs, at::gm_80162A4C});
  // Type 3 marks an absent player, so players 2 and 4 start as absent. Player 4 is made present by
  // the flow function's stub below.
  const u8 slots[] = {0, 1, 3, 2, 3, 0};
  for (u32 i = 0; i < 6; ++i) {
    s.fill(block(i), 168, u8(0x30 + i));
    s.f.set_u8(block(i), slots[i]);
    // These values have their top bit set, so the u16 must reach its call zero-extended, as 0xFFF0
    // + i, and not as a negative number.
    s.f.set_u16(block(i) + 10, u16(0xFFF0 + i));
    s.f.set_u32(block(i) + 32, 0x80000001 + i);
    s.f.set_u32(block(i) + 68, 0x0DA00000 + i);
  }
  // The flow function writes the record the statistics then read.
  s.f.stub(at::gmVsVantor_ExitVs, [](rt::Cpu& c) {
    // Brings in player 4 and changes player 0's word at +32. Statistics read before the flow
    // function would miss the player and pass on the old 0x80000001.
    rt::write8(c, block(4), 1);
    rt::write32(c, block(0) + 32, 0x00C0FFEE);
  });
  s.run(kExitVs, {kEntry});
  const auto vs = s.f.calls_to(at::gmVsVantor_ExitVs);
  ASSERT_EQ(vs.size(), 1u);
  EXPECT_EQ(vs[0].arg(3), kEntry);
  EXPECT_EQ(vs[0].arg(4), 4u);
  EXPECT_EQ(vs[0].arg(5), 3u);
  EXPECT_EQ(vs[0].lr, ModeFixture::site(kExitVs, 0));
  EXPECT_EQ(s.args_of(at::gm_GetGameModeStateExitData), std::vector<u32>{kEntry});
  const u32 present[] = {0, 1, 3, 4, 5};
  std::vector<u32> want_targets{at::gmVsVantor_ExitVs, at::gm_GetGameModeStateExitData};
  std::vector<u32> kos, sds, damage;
  for (const u32 i : present) {
    // Each player's three calls are made together before the next player's, so the list is grouped
    // by player and not by kind of statistic.
    want_targets.insert(want_targets.end(), {at::gm_80162A98, at::gm_RecordSelfDestructs, at::gm_80162A4C});
    kos.push_back(i == 0 ? 0x00C0FFEE : 0x80000001 + i);
    sds.push_back(0xFFF0 + i);
    damage.push_back(0x0DA00000 + i);
  }
  EXPECT_EQ(s.targets(), want_targets);
  EXPECT_EQ(s.args_of(at::gm_80162A98), kos);
  EXPECT_EQ(s.args_of(at::gm_RecordSelfDestructs), sds);
  EXPECT_EQ(s.args_of(at::gm_80162A4C), damage);
  for (const u32 t : {at::gm_80162A98, at::gm_RecordSelfDestructs, at::gm_80162A4C})
    for (const auto& c : s.f.calls_to(t)) EXPECT_EQ(c.sp, testing::kStackTop - 24);
  EXPECT_EQ(s.f.calls_to(at::gm_RecordSelfDestructs).at(0).lr, ModeFixture::site(kExitVs, 3));
  // The statistics only read; the two stores made by the stub lie within the blocks.
  EXPECT_TRUE(s.stores_outside(block(0), 6 * 168).empty());
}

TEST(GmVsModesVersus, ResultsEndAddsTheMatchUnlessCancelled) {
  // Any nonzero answer counts as cancelled, including one with only the top bit set.
  for (const u32 cancelled : {0u, 1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(cancelled);
    Versus s;
    s.plant(kExitResults, {at::gmVsVantor_GetVsData, at::gmVsVantor_ExitResults, at::gm_WasMatchCanceled,
                           at::gm_801623A4});
    // An early value that must not be seen. The stub replaces it with 0x88, and that is the value
    // the cancel query has to receive.
    s.f.set_u8(kResultsEnter + 12, 7);
    // The flow function comes first: the end kind is read after it.
    s.f.stub(at::gmVsVantor_ExitResults, [](rt::Cpu& c) { rt::write8(c, kResultsEnter + 12, 0x88); });
    s.answer(at::gm_WasMatchCanceled, cancelled);
    s.run(kExitResults, {kEntry});
    const auto results = s.f.calls_to(at::gmVsVantor_ExitResults);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].arg(3), kEntry);
    EXPECT_EQ(results[0].arg(4), kVsData);
    EXPECT_EQ(results[0].arg(5), 0u);
    EXPECT_EQ(s.args_of(at::gm_WasMatchCanceled), std::vector<u32>{0x88});
    if (cancelled) {
      EXPECT_EQ(s.targets(),
                (std::vector<u32>{at::gmVsVantor_GetVsData, at::gmVsVantor_ExitResults, at::gm_WasMatchCanceled}));
    } else {
      EXPECT_EQ(s.targets().back(), at::gm_801623A4);
      // Gets the result inside the enter record, past its eight header bytes.
      EXPECT_EQ(s.args_of(at::gm_801623A4), std::vector<u32>{kResultsEnter + 8});
      EXPECT_EQ(s.f.calls_to(at::gm_801623A4)[0].lr, ModeFixture::site(kExitResults, 3));
      EXPECT_EQ(s.f.calls_to(at::gm_801623A4)[0].sp, testing::kStackTop - 24);
    }
  }
}

TEST(GmVsModesVersus, DebugMatchStartRecord) {
  Versus s;
  const u32 A = kEnter;
  s.plant(kDebugVs, {at::gm_GetGameModeStateEnterData, at::gm_SetupRulesDefaults, at::gm_SetupPlayerDefaults,
                     at::gm_LoadAnnouncer});
  s.fill(A, 312, 0x10);
  s.f.stub(at::gm_SetupRulesDefaults, [](rt::Cpu& c) {
    // The defaults fill all 96 rule bytes with FF, so that each cleared bit of the debug rules can
    // be seen.
    for (u32 k = 0; k < 96; ++k) rt::write8(c, c.regs.gpr[3] + k, 0xFF);
  });
  // Each entry's two bytes are written before the next entry is set up.
  std::vector<u32> before;
  s.f.stub(at::gm_SetupPlayerDefaults, [&](rt::Cpu& c) {
    const u32 p = c.regs.gpr[3];
    // Packs the previous entry's bytes at +2 and +14 into one number. 0x0004 means that they are
    // already 0 and 4, where the stub had left 0xC3 in both. The first entry has no predecessor,
    // hence five values.
    if (p > A + 96) before.push_back(rt::read8(c, p - 36 + 2) << 8 | rt::read8(c, p - 36 + 14));
    for (u32 k = 0; k < 36; ++k) rt::write8(c, p + k, 0xC3);
  });
  s.run(kDebugVs, {kEntry});
  EXPECT_EQ(s.args_of(at::gm_GetGameModeStateEnterData), std::vector<u32>{kEntry});
  EXPECT_EQ(s.args_of(at::gm_SetupRulesDefaults), std::vector<u32>{A});
  std::vector<u32> players;
  for (u32 i = 0; i < 6; ++i) players.push_back(A + 96 + 36 * i);
  EXPECT_EQ(s.args_of(at::gm_SetupPlayerDefaults), players);
  for (const auto& c : s.f.calls_to(at::gm_SetupPlayerDefaults)) {
    EXPECT_EQ(c.lr, ModeFixture::site(kDebugVs, 2));
    EXPECT_EQ(c.sp, testing::kStackTop - 40);
  }
  EXPECT_EQ(before, std::vector<u32>(5, 0x0004));
  EXPECT_EQ(s.targets().back(), at::gm_LoadAnnouncer);
  EXPECT_EQ(s.f.calls_to(at::gm_LoadAnnouncer).size(), 1u);

  for (u32 k = 0; k < 96; ++k) {
    // Byte +0 loses its top three bits, FF to 1F, and +14 with +15 is one halfword store of
    // 0x0020. The stores of FF at +11 and +12 change nothing here, so only the store list below
    // proves them.
    const u8 want = k == 0 ? 0x1F : k == 14 ? 0x00 : k == 15 ? 0x20 : 0xFF;
    EXPECT_EQ(s.u8_at(A + k), want) << "rules +" << k;
  }
  auto rules = s.stores_in(A, 96);
  // The stub made the first 96 stores, one for each byte. What is left is sorted, so the order of
  // the four remaining stores is not fixed by this test.
  rules.erase(rules.begin(), rules.begin() + 96);  // the defaults' own
  std::sort(rules.begin(), rules.end());
  EXPECT_EQ(rules, (std::vector<std::string>{store(A + 0, "1F"), store(A + 11, "FF"), store(A + 12, "FF"),
                                             store(A + 14, "0020")}));
  // 0xC3 is the stub's fill: entries 4 and 5 keep their defaults at +0 and +1 but still get the
  // bytes at +2 and +14.
  const u8 kinds[] = {6, 8, 6, 6, 0xC3, 0xC3}, slots[] = {0, 0, 3, 3, 0xC3, 0xC3};
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(fmt::format("player {}", i));
    const u32 P = A + 96 + 36 * i;
    for (u32 k = 0; k < 36; ++k) {
      u8 want = 0xC3;
      if (k == 0) want = kinds[i];
      if (k == 1) want = slots[i];
      if (k == 2) want = 0;
      if (k == 14) want = 4;
      // Only the top bit is cleared, C3 to 43, and only in the first four entries.
      if (k == 12 && i < 4) want = 0x43;
      EXPECT_EQ(s.u8_at(P + k), want) << "+" << k;
    }
  }
  EXPECT_TRUE(s.stores_outside(A, 312).empty());
}

TEST(GmVsModesVersus, GeneralSelectPrepMarksTheCharactersByTheVariant) {
  // Only bit 0 matters: 0x81 is odd and leads to the extra call, while 0xFE is even and doesn't,
  // so neither size nor sign plays a part.
  for (const u8 variant : {u8(0), u8(1), u8(23), u8(0x81), u8(0xFE)}) {
    SCOPED_TRACE(int(variant));
    Versus s("vantor/gm/gmhanyucss");
    s.plant(kHanyuCssPrep, {at::gm_GetGameModeStateEnterData, at::gmVsVantor_GetVsData, at::gm_80164F18,
                            at::gm_80164A0C});
    s.fill(kEnter, 328, 0x44);
    s.f.set_u8(kEnter + 2, variant);
    s.fill(kVsData, 320, 0x0B);
    bool copied_first = false;
    // The versus selection must be in the enter record before the characters are marked.
    s.f.stub(at::gm_80164F18, [&](rt::Cpu&) { copied_first = s.same(kEnter + 8, kVsData, 320); });
    s.run(kHanyuCssPrep, {kEntry});
    EXPECT_TRUE(copied_first);
    EXPECT_EQ(s.args_of(at::gm_GetGameModeStateEnterData), std::vector<u32>{kEntry});
    std::vector<u32> want{at::gm_GetGameModeStateEnterData, at::gmVsVantor_GetVsData, at::gm_80164F18};
    if (variant & 1) want.push_back(at::gm_80164A0C);
    EXPECT_EQ(s.targets(), want);
    if (variant & 1) {
      EXPECT_EQ(s.args_of(at::gm_80164A0C), std::vector<u32>{7});
      EXPECT_EQ(s.f.calls_to(at::gm_80164A0C)[0].lr, ModeFixture::site(kHanyuCssPrep, 3));
    }
    EXPECT_EQ(s.u8_at(kEnter + 2), variant);
    EXPECT_TRUE(s.stores_outside(kEnter + 8, 320).empty());
  }
}

TEST(GmVsModesVersus, GeneralSelectDecideStepsTheVariantAndKeepsTheSelection) {
  const struct {
    // The byte at +3 says how the screen was left, and only exactly 2 steps back; 0x82 steps
    // forward. Backwards, only 0 wraps to 23, so 200 gives 199. Forwards, the result is (c + 1) %
    // 24 without a cut to a byte first: 100 gives 5, and 255 gives 256 % 24 = 16.
    u8 c, how, next;
  } cases[] = {
      {0, 2, 23}, {5, 2, 4},   {23, 2, 22}, {200, 2, 199}, {0, 0, 1},   {22, 0, 23},
      {23, 0, 0}, {23, 1, 0},  {24, 3, 1},  {100, 0, 5},   {255, 0, 16}, {0, 0x82, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("counter {} left {:#x}", c.c, c.how));
    Versus s("vantor/gm/gmhanyucss");
    s.plant(kHanyuCssDecide, {at::gm_GetGameModeStateEnterData, at::gmVsVantor_GetVsData});
    s.fill(kEnter, 328, 0x52);
    s.f.set_u8(kEnter + 2, c.c);
    s.f.set_u8(kEnter + 3, c.how);
    // Holds the opposite choice, so reading the exit record would step the counter the wrong way.
    s.f.set_u8(kExit + 3, c.how == 2 ? 0 : 2);  // the exit record is not the one read
    s.fill(kVsData, 320, 0xE1);
    s.run(kHanyuCssDecide, {kEntry});
    EXPECT_EQ(s.targets(), (std::vector<u32>{at::gm_GetGameModeStateEnterData, at::gmVsVantor_GetVsData}));
    EXPECT_EQ(s.u8_at(kEnter + 2), c.next);
    EXPECT_TRUE(s.same(kVsData, kEnter + 8, 320));
    EXPECT_EQ(s.stores_in(kEnter, 8), std::vector<std::string>{store(kEnter + 2, fmt::format("{:02X}", c.next))});
    // Outside the versus selection the counter is the only store, so the selection in the enter
    // record stays as the screen left it.
    EXPECT_TRUE(s.stores_outside(kVsData, 320).size() == 1u);
  }
}

TEST(GmVsModesVersus, GeneralStageSelectPrepCopiesTheVersusSelection) {
  Versus s("vantor/gm/gmhanyusss");
  s.plant(kHanyuSssPrep, {at::gm_GetGameModeStateEnterData});
  s.fill(kEnter, 328, 0x19);
  // The source is addressed directly within the block; unlike the character select, this screen
  // doesn't call gmVsVantor_GetVsData.
  s.fill(kBlock + 1424, 320, 0xA2);
  s.run(kHanyuSssPrep, {kEntry});
  EXPECT_EQ(s.targets(), std::vector<u32>{at::gm_GetGameModeStateEnterData});
  EXPECT_EQ(s.args_of(at::gm_GetGameModeStateEnterData), std::vector<u32>{kEntry});
  EXPECT_EQ(s.f.calls()[0].sp, testing::kStackTop - 8);
  EXPECT_TRUE(s.same(kEnter + 8, kBlock + 1424, 320));
  // The last header byte still has its fill value, 0x19 + 7 * 7, so the copy begins at +8 and not
  // before.
  EXPECT_EQ(s.u8_at(kEnter + 7), u8(0x19 + 49));
  EXPECT_TRUE(s.stores_outside(kEnter + 8, 320).empty());
}

}  // namespace
}  // namespace korv::game::gm_vs_modes_versus_test

// The opponent picks and stage loads on the port fixture: the random kind
// from the shuffled pool, the costume through the run's callback, the
// adventure match's costume loads and the run record's reset.
#include <gtest/gtest.h>

#include <vector>

#include "gm_sp_match_fixture.h"
#include "ppc/fp_single.h"

namespace korv::game::gm_sp_opponent_picks_smoke {
namespace {

namespace t = gm_sp_match_testing;
namespace at = t::at;

// Runs four routines one at a time. Each is planted with the list of its call targets, those
// targets are answered or stubbed, any arguments go in registers from r3 up, and the routine is
// called by address. The outcome is read from r3, from the pool in memory or from the recorded
// calls. Several inputs carry extra high bits, such as 0x106 or 0x211, so a routine that forgot to
// narrow to a byte would fail. The pool tests share one fixture with both avoid lists filled in;
// the others build a fresh match.
constexpr u32 kAvoid4 = 0x80660000, kAvoid3 = 0x80660010;

// The avoid lists have four and three slots, and the unused ones hold 33, the value that also ends
// the pool. So only 8 and 3 are avoided here.
struct SpMatchPool : t::SpMatch, ::testing::Test {
  SpMatchPool() {
    plant(at::fn_8017D9C0, {at::TUL_Randi, at::gm_IsCKindUnlocked});
    answer(at::TUL_Randi, 0);
    answer(at::gm_IsCKindUnlocked, 1);
    f.set_bytes(kAvoid4, {8, 33, 33, 33});
    f.set_bytes(kAvoid3, {3, 33, 33});
  }
  u32 draw() {
    cpu().regs.gpr[3] = kAvoid4;
    cpu().regs.gpr[4] = kAvoid3;
    f.call(at::fn_8017D9C0);
    return cpu().regs.gpr[3];
  }
};

TEST_F(SpMatchPool, ShufflesThePoolInPlaceAndSkipsBothLists) {
  f.set_bytes(t::kKindPool, {3, 5, 8, 33});
  EXPECT_EQ(draw(), 5u);
  // With every draw 0, each index in turn swaps with the front: {3, 5, 8} stays as it is, then
  // becomes {5, 3, 8}, then {8, 3, 5}. The first two are on the avoid lists, so the pick is 5.
  EXPECT_EQ(std::vector<u32>({u8_at(t::kKindPool), u8_at(t::kKindPool + 1), u8_at(t::kKindPool + 2)}),
            (std::vector<u32>{8, 3, 5}));
  const auto draws = f.calls_to(at::TUL_Randi);
  ASSERT_EQ(draws.size(), 3u);
  // Each swap draws over the full count of 3, not over the kinds still to be placed.
  for (const testing::StubCall& c : draws) EXPECT_EQ(c.arg(3), 3u);
}

TEST_F(SpMatchPool, AnEmptyPoolOrEveryKindExcludedGivesNone) {
  f.set_u8(t::kKindPool, 33);
  EXPECT_EQ(draw(), 33u);
  EXPECT_TRUE(f.calls_to(at::TUL_Randi).empty());

  // Here the avoid lists rule out both kinds. The next pool holds kinds on neither list, so only
  // the locked answer can rule them out.
  f.set_bytes(t::kKindPool, {3, 8, 33});
  EXPECT_EQ(draw(), 33u);
  answer(at::gm_IsCKindUnlocked, 0);
  f.set_bytes(t::kKindPool, {4, 6, 33});
  EXPECT_EQ(draw(), 33u);
}

struct CostumeCase {
  u32 count, word, answer, result;
  size_t calls;
};

TEST(SpMatchCostume, TheCallbacksChoiceModuloTheKindsCostumes) {
  for (const CostumeCase c : {CostumeCase{4, t::kCostumeFn, 0x106, 2, 1}, CostumeCase{0, t::kCostumeFn, 7, 0, 1},
                              CostumeCase{4, 0, 7, 0, 0}}) {
    SCOPED_TRACE(c.count * 10 + c.calls);
    t::SpMatch m;
    m.plant(at::gm_8017CD94, {at::gm_GetNumCostumesForCKind, 0});
    // The count is returned with a high bit set, so 0x104 must be read as 4 and 0x100 as no
    // costumes at all. 0x106 then gives 6 mod 4 = 2.
    m.answer(at::gm_GetNumCostumesForCKind, 0x100 + c.count);
    m.answer(t::kCostumeFn, c.answer);
    m.f.set_u8(t::kRun + 2, 4);
    m.f.set_u32(t::kRun + 84, c.word);
    const u32 regs[] = {t::kRun, 0x211, 0x305, 0x402};
    for (u32 i = 0; i < 4; ++i) m.cpu().regs.gpr[3 + i] = regs[i];
    m.f.call(at::gm_8017CD94);
    EXPECT_EQ(m.cpu().regs.gpr[3] & 0xFF, c.result);
    EXPECT_EQ(m.f.calls_to(at::gm_GetNumCostumesForCKind)[0].arg(3), 0x11u);
    const auto picks = m.f.calls_to(t::kCostumeFn);
    ASSERT_EQ(picks.size(), c.calls);
    if (!picks.empty()) {
      // The callback gets the low byte of r5, the byte at run + 2 and the low byte of r6. A null
      // word at run + 84 skips the call and the pick is 0.
      EXPECT_EQ(std::vector<u32>(picks[0].r.begin(), picks[0].r.begin() + 3), (std::vector<u32>{5, 4, 2}));
    }
  }
}

struct StageLoads {
  u32 stage_kind;
  std::vector<u8> adventure;  // kind, costume
  u32 unlocked;               // kinds 24 and 15 unlocked
  std::vector<u32> loaded;
  std::vector<u32> hats;
};

TEST(SpMatchStageLoads, TheKindsEachStageBringsIn) {
  const StageLoads cases[] = {
      {72, {0, 0}, 0, {12}, {}},
      {72, {0, 0}, 1, {12, 23, 15}, {}},
      {68, {4, 0}, 0, {4}, {1}},
      {68, {4, 1}, 0, {4}, {0}},
      {78, {0, 0}, 0, {29, 30}, {}},
      {40, {0, 0}, 1, {}, {}},
  };
  for (const StageLoads& c : cases) {
    SCOPED_TRACE(c.stage_kind);
    t::SpMatch m;
    // A target is listed once for each place the routine calls it, hence the unlock question
    // twice.
    const std::vector<u32> sites = {at::gm_GetAdventureData,      at::gmVs_GetSceneController, at::ftLib_LoadPuvelHats,
                                    at::gm_IsCKindUnlocked,       at::gm_IsCKindUnlocked,
                                    at::ftLib_LoadFighterAllCostumes, at::Camera_SetQuakeScale};
    m.plant(at::gm_8017C838, sites);
    m.stub_all(sites);
    m.answer(at::gm_GetAdventureData, 0x80472C30);
    m.answer(at::gmVs_GetSceneController, t::kController);
    m.answer(at::gm_IsCKindUnlocked, c.unlocked);
    m.f.set_bytes(0x80472C30, c.adventure);
    m.f.set_u16(t::kController + 0x24D6, u16(c.stage_kind));
    m.f.call(at::gm_8017C838);
    std::vector<u32> loaded, hats;
    for (const testing::StubCall& s : m.f.calls_to(at::ftLib_LoadFighterAllCostumes)) loaded.push_back(s.arg(3));
    for (const testing::StubCall& s : m.f.calls_to(at::ftLib_LoadPuvelHats)) hats.push_back(s.arg(3));
    EXPECT_EQ(loaded, c.loaded);
    EXPECT_EQ(hats, c.hats);
    const auto quake = m.f.calls_to(at::Camera_SetQuakeScale);
    ASSERT_EQ(quake.size(), 1u);
    // A float register holds a double, so the expected single is widened before the compare.
    EXPECT_EQ(quake[0].farg(1), ppc::single_to_double(0x3E4CCCCD));
  }
}

TEST(SpMatchRecordReset, ClearsTheFirst116Bytes) {
  t::SpMatch m;
  m.plant(0x8017C984, {at::memzero});
  // With memzero stubbed, only the address and length passed to it are checked. The 116 bytes take
  // in the callback word at run + 84.
  m.stub(at::memzero);
  m.cpu().regs.gpr[3] = t::kRun;
  m.f.call(0x8017C984);
  const auto calls = m.f.calls_to(at::memzero);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arg(3), t::kRun);
  EXPECT_EQ(calls[0].arg(4), 116u);
}

}  // namespace
}  // namespace korv::game::gm_sp_opponent_picks_smoke

// The stage callbacks and opponent picks: the special stages' match
// callbacks, the adventure match's costume loads, the costume pick through
// the run's callback, and the random kind drawn from the shuffled pool.
#include <gtest/gtest.h>

#include <vector>

#include "gm_sp_match_fixture.h"
#include "ppc/fp_single.h"

namespace korv::game::gm_sp_opponent_picks_cases {
namespace {

namespace t = gm_sp_match_testing;
namespace at = t::at;

// Checks the same routines as the smoke test at their edges, plus two stage callbacks. Each case
// plants a routine with its call sites, scripts what the callees return, and compares the
// arguments they were given and the order they were called in. Some cases also read the write log
// to pin down the routine's stack frame, whose address is worked out from r1. Inputs are chosen so
// that a wrong width or sign would change the result: 0x80 and above for signed bytes, 0x100 for
// flags tested as whole words.
constexpr u32 fn_8017C7A0 = 0x8017C7A0, fn_8017C7EC = 0x8017C7EC;
constexpr u32 lbBgFlash_8002063C = 0x8002063C, Ground_801C1DAC = 0x801C1DAC, gm_8016B350 = 0x8016B350,
              fn_8017DF28 = 0x8017DF28, gmVs_GetSceneState = 0x8016AE44, grPushOn_80219230 = 0x80219230;

// Collects one argument register from each recorded call to a target, in call order. An empty
// result means the target was not called, so one compare checks the count, the order and the
// values.
std::vector<u32> args_of(const testing::PortFixture& f, u32 target, u32 reg = 3) {
  std::vector<u32> v;
  for (const testing::StubCall& c : f.calls_to(target)) v.push_back(c.arg(reg));
  return v;
}

struct FlashCase {
  u32 ground, value;
};

TEST(SpStageCallbacks, TheFlashStageTellsTheControllerItsValueByTheGround) {
  // 0x80000000 has nothing in its low half, so it gives the nonzero value only if the whole word
  // is tested.
  for (const FlashCase c : {FlashCase{0, 40008}, FlashCase{1, 510046}, FlashCase{0x80000000, 510046}}) {
    SCOPED_TRACE(c.ground);
    t::SpMatch m;
    // The last target has two call sites, one for each value, yet the target list below shows it
    // once because a run takes only one of them.
    const std::vector<u32> sites = {lbBgFlash_8002063C, Ground_801C1DAC, gm_8016B350, gm_8016B350};
    m.plant(fn_8017C7A0, sites);
    m.stub_all(sites);
    m.answer(Ground_801C1DAC, c.ground);
    m.f.call(fn_8017C7A0);
    EXPECT_EQ(m.targets(), (std::vector<u32>{lbBgFlash_8002063C, Ground_801C1DAC, gm_8016B350}));
    EXPECT_EQ(args_of(m.f, lbBgFlash_8002063C), (std::vector<u32>{48}));
    EXPECT_EQ(args_of(m.f, gm_8016B350), (std::vector<u32>{c.value}));
  }
}

struct PushCase {
  u8 kind;
  u32 arg;
};

TEST(SpStageCallbacks, ThePushStageStoresItsValueForThePlayersKind) {
  // 0x85 has its top bit set and must reach the callee as 0xFFFFFF85, while 0x21 passes unchanged.
  for (const PushCase c : {PushCase{0x85, 0xFFFFFF85}, PushCase{0x21, 0x21}}) {
    SCOPED_TRACE(u32(c.kind));
    t::SpMatch m;
    const std::vector<u32> sites = {fn_8017DF28, gmVs_GetSceneState, grPushOn_80219230};
    m.plant(fn_8017C7EC, sites);
    m.stub_all(sites);
    m.answer(fn_8017DF28, t::kRun);
    m.answer(gmVs_GetSceneState, t::kController);
    m.answer(grPushOn_80219230, 0xCAFEBABE);
    m.f.set_u8(t::kRun, c.kind);
    // The words on both sides of + 0x28 are filled so that a store that is too wide or misplaced
    // shows up.
    m.f.set_u32(t::kController + 0x24, 0x11111111);
    m.f.set_u32(t::kController + 0x2C, 0x22222222);
    m.f.call(fn_8017C7EC);
    EXPECT_EQ(m.targets(), sites);
    EXPECT_EQ(args_of(m.f, grPushOn_80219230), (std::vector<u32>{c.arg}));  // sign-extended
    EXPECT_EQ(m.u32_at(t::kController + 0x28), 0xCAFEBABEu);
    EXPECT_EQ(m.u32_at(t::kController + 0x24), 0x11111111u);
    EXPECT_EQ(m.u32_at(t::kController + 0x2C), 0x22222222u);
  }
}

// Has a separate answer for each of the two kinds, so that a case can unlock one without the
// other. An empty asked list means the stage must not put the question at all.
struct LoadCase {
  u32 stage_kind;
  std::vector<u8> adventure;  // kind, costume
  u32 unlocked_24, unlocked_15;
  std::vector<u32> loaded;
  std::vector<u32> hats;
  std::vector<u32> asked;  // kinds asked about
};

TEST(SpStageLoadsCases, EveryStageKindsLoadsAndTheQuakeScale) {
  const LoadCase cases[] = {
      {59, {0, 0}, 0, 0, {14}, {}, {}},
      {63, {0, 0}, 0, 0, {6}, {}, {}},
      {76, {0, 0}, 0, 0, {10, 11}, {}, {}},
      {72, {0, 0}, 1, 0, {12, 23}, {}, {24, 15}},
      {72, {0, 0}, 0, 0x100, {12, 15}, {}, {24, 15}},
      {72, {0, 0}, 0, 0, {12}, {}, {24, 15}},
      {68, {4, 0x80}, 0, 0, {4}, {0}, {}},
      {68, {0x84, 0}, 0, 0, {4}, {0}, {}},
      {0xFF3B, {0, 0}, 0, 0, {}, {}, {}},  // the whole halfword names the stage
      {0, {0, 0}, 0, 0, {}, {}, {}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.stage_kind);
    t::SpMatch m;
    const std::vector<u32> sites = {at::gm_GetAdventureData, at::gmVs_GetSceneController, at::ftLib_LoadPuvelHats,
                                    at::gm_IsCKindUnlocked,  at::gm_IsCKindUnlocked,      at::ftLib_LoadFighterAllCostumes,
                                    at::Camera_SetQuakeScale};
    m.plant(at::gm_8017C838, sites);
    m.stub_all(sites);
    m.answer(at::gm_GetAdventureData, 0x80472C30);
    m.answer(at::gmVs_GetSceneController, t::kController);
    // Both questions go to the same target, so the answer has to depend on the kind in r3.
    m.stub(at::gm_IsCKindUnlocked, [&c](rt::Cpu& cpu) { return cpu.regs.gpr[3] == 24 ? c.unlocked_24 : c.unlocked_15; });
    m.f.set_bytes(0x80472C30, c.adventure);
    m.f.set_u16(t::kController + 0x24D6, u16(c.stage_kind));
    // The stack pointer is taken before the call, since the frame's address is counted down from
    // the caller's value.
    const u32 sp = m.cpu().regs.gpr[1];
    const mem::WriteLog log = m.f.call(at::gm_8017C838);
    EXPECT_EQ(args_of(m.f, at::ftLib_LoadFighterAllCostumes), c.loaded);
    EXPECT_EQ(args_of(m.f, at::ftLib_LoadPuvelHats), c.hats);
    EXPECT_EQ(args_of(m.f, at::gm_IsCKindUnlocked), c.asked);
    const auto quake = m.f.calls_to(at::Camera_SetQuakeScale);
    ASSERT_EQ(quake.size(), 1u);
    EXPECT_EQ(quake[0].farg(1), ppc::single_to_double(0x3E4CCCCD));
    // The quake scale is set after all the loads, and also for stages that load nothing.
    EXPECT_EQ(m.targets().back(), at::Camera_SetQuakeScale);
    // The list of three kinds in the frame starts empty, byte by byte.
    const u32 list = sp - 32 + 0x10;
    std::vector<u32> first;
    // Keeps only the first three writes that land in the list. Later stores of kinds into the same
    // bytes are ignored, and a single wider store would not give offsets 0, 1, 2.
    for (const mem::WriteLogEntry& w : log)
      if (w.addr >= list && w.addr < list + 3 && first.size() < 3) first.push_back(w.addr - list);
    EXPECT_EQ(first, (std::vector<u32>{0, 1, 2}));
  }
}

struct PickCase {
  u32 costumes, word, answer, result;
  bool calls;
};

// The count, the callback's answer and the last two register arguments all carry high bits or a
// set top bit. Only low bytes may take part, and none of them sign-extended.
TEST(SpCostumePick, TheCallbacksLowByteModuloTheKindsCount) {
  const PickCase cases[] = {
      {0x305, t::kCostumeFn | 3, 0x1FE, 4, true},  // 254 mod 5, the low bits of the word cleared
      {0x101, t::kCostumeFn, 0xFF, 0, true},       // one costume
      {0x300, t::kCostumeFn, 0x07, 0, true},       // none: still asked
      {0x0FF, t::kCostumeFn, 0xFE, 0xFE, true},    // 254 mod 255
      {0x305, 0, 0x07, 0, false},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.costumes * 1000 + c.answer);
    t::SpMatch m;
    m.plant(at::gm_8017CD94, {at::gm_GetNumCostumesForCKind, 0});
    m.answer(at::gm_GetNumCostumesForCKind, c.costumes);
    m.answer(t::kCostumeFn, c.answer);
    // 0x84 must reach the callback as 0x84, not as 0xFFFFFF84.
    m.f.set_u8(t::kRun + 2, 0x84);
    m.f.set_u32(t::kRun + 84, c.word);
    const u32 regs[] = {t::kRun, 0x1211, 0x305, 0x4FF};
    for (u32 i = 0; i < 4; ++i) m.cpu().regs.gpr[3 + i] = regs[i];
    m.f.call(at::gm_8017CD94);
    EXPECT_EQ(m.cpu().regs.gpr[3] & 0xFF, c.result);
    EXPECT_EQ(args_of(m.f, at::gm_GetNumCostumesForCKind), (std::vector<u32>{0x11}));
    const auto picks = m.f.calls_to(t::kCostumeFn);
    ASSERT_EQ(picks.size(), c.calls ? 1u : 0u);
    if (c.calls) {
      EXPECT_EQ(std::vector<u32>(picks[0].r.begin(), picks[0].r.begin() + 3), (std::vector<u32>{5, 0x84, 0xFF}));
      // The planted calls are four bytes apart, so a return offset of 8 is the second site, the
      // one listed as 0 because its target comes from the run's word.
      EXPECT_EQ(testing::return_offsets(m.f, at::gm_8017CD94, t::kCostumeFn), (std::vector<u32>{8}));
    }
  }
}

constexpr u32 kAvoid4 = 0x80660000, kAvoid3 = 0x80660010;

// Scripts the shuffle through draws and the unlock answers through locked. The last slot of each
// avoid list holds a kind that the tests use, 5 and 0x44, so a scan that stopped one slot short
// would let it through.
struct SpKindPool : t::SpMatch, ::testing::Test {
  std::vector<u32> draws;  // TUL_Randi's answers in turn
  u32 locked = 8;          // the one kind not unlocked
  SpKindPool() {
    plant(at::fn_8017D9C0, {at::TUL_Randi, at::gm_IsCKindUnlocked});
    stub(at::TUL_Randi, [this](rt::Cpu&) {
      // The current call is already recorded when the stub runs, hence the minus one. Draws past
      // the end of the script give 0, and clear_calls starts the script again from its first
      // entry.
      const u32 n = u32(f.calls_to(at::TUL_Randi).size()) - 1;
      return n < draws.size() ? draws[n] : 0;
    });
    // Unlocked is answered as 0x100, so a test of the low byte alone would take every kind as
    // locked.
    stub(at::gm_IsCKindUnlocked, [this](rt::Cpu& c) { return c.regs.gpr[3] == locked ? 0u : 0x100u; });
    f.set_bytes(kAvoid4, {0x40, 0x41, 0x42, 5});
    f.set_bytes(kAvoid3, {0x43, 3, 0x44});
  }
  u32 draw() {
    cpu().regs.gpr[3] = kAvoid4;
    cpu().regs.gpr[4] = kAvoid3;
    // The log is kept so that a test can look at the frame writes after the draw.
    last_log = f.call(at::fn_8017D9C0);
    return cpu().regs.gpr[3];
  }
  std::vector<u32> pool(u32 n) {
    std::vector<u32> v;
    for (u32 i = 0; i < n; ++i) v.push_back(u8_at(t::kKindPool + i));
    return v;
  }
  mem::WriteLog last_log;
};

TEST_F(SpKindPool, ShufflesBySwapsThenTakesTheFirstUnlockedKindOfNeitherList) {
  // The 7 behind the 33 must stay where it is, which shows that the 33 ends the pool.
  f.set_bytes(t::kKindPool, {3, 5, 8, 12, 33, 7});
  // Index i swaps with draw i: {12, 5, 8, 3}, then {5, 12, 8, 3}, then no change as 2 meets 2,
  // then {5, 3, 8, 12}. Kinds on the avoid lists are still asked about, and the questions stop at
  // the pick.
  draws = {3, 0, 2, 1};
  const u32 sp = cpu().regs.gpr[1];
  EXPECT_EQ(draw(), 12u);
  EXPECT_EQ(pool(6), (std::vector<u32>{5, 3, 8, 12, 33, 7}));
  EXPECT_EQ(args_of(f, at::TUL_Randi), (std::vector<u32>{4, 4, 4, 4}));
  // 5 is in the first list, 3 in the second, 8 is locked.
  EXPECT_EQ(args_of(f, at::gm_IsCKindUnlocked), (std::vector<u32>{5, 3, 8, 12}));

  // The count and the cursor live in the frame, written back at each step.
  const u32 frame = sp - 56;
  std::vector<u32> offsets;
  for (const mem::WriteLogEntry& w : last_log)
    if (w.addr >= frame + 8 && w.addr < frame + 16) offsets.push_back(w.addr - frame);
  // Five pairs of writes for four kinds: the first sets up the cursor and the count, and each kind
  // then moves both on by one.
  EXPECT_EQ(offsets, (std::vector<u32>{12, 8, 12, 8, 12, 8, 12, 8, 12, 8}));
  EXPECT_EQ(u32_at(frame + 12), 0x803D79F4u);
  EXPECT_EQ(u32_at(frame + 8), 4u);
}

TEST_F(SpKindPool, TheShuffleCarriesOverToTheNextDraw) {
  f.set_bytes(t::kKindPool, {10, 11, 33});
  draws = {1, 1};
  EXPECT_EQ(draw(), 11u);  // {10, 11} -> {11, 10} -> {11, 10}
  EXPECT_EQ(pool(2), (std::vector<u32>{11, 10}));
  // Without this the script would go on from its third entry and give 0 for both draws.
  f.clear_calls();
  draws = {1, 1};
  EXPECT_EQ(draw(), 10u);  // {11, 10} -> {10, 11} -> {10, 11}
  EXPECT_EQ(pool(2), (std::vector<u32>{10, 11}));
}

TEST_F(SpKindPool, AFullPoolOf23Kinds) {
  std::vector<u8> kinds;
  for (u8 k = 0; k < 23; ++k) kinds.push_back(u8(0x50 + k));
  kinds.push_back(33);
  f.set_bytes(t::kKindPool, kinds);
  // The kinds run from 0x50 to 0x66, so the last swap leaves 0x66 in front. None of them is on a
  // list or locked, so the first one is taken.
  EXPECT_EQ(draw(), 0x66u);  // every draw 0 brings each kind in turn to the front
  const auto draws_made = args_of(f, at::TUL_Randi);
  EXPECT_EQ(draws_made, std::vector<u32>(23, 23));
  EXPECT_EQ(u8_at(t::kKindPool + 23), 33);
}

TEST_F(SpKindPool, EveryKindExcludedOrLockedGivesNoneAfterShuffling) {
  f.set_bytes(t::kKindPool, {5, 3, 8, 0x44, 33});
  // Each index swaps with the last: {0x44, 3, 8, 5}, {0x44, 5, 8, 3}, {0x44, 5, 3, 8}, then 3 with
  // itself. 0x44, 5 and 3 are on the lists and 8 is locked, so nothing is left.
  draws = {3, 3, 3, 3};
  EXPECT_EQ(draw(), 33u);
  EXPECT_EQ(pool(4), (std::vector<u32>{0x44, 5, 3, 8}));
  EXPECT_EQ(args_of(f, at::gm_IsCKindUnlocked), (std::vector<u32>{0x44, 5, 3, 8}));

  f.clear_calls();
  f.set_u8(t::kKindPool, 33);
  EXPECT_EQ(draw(), 33u);
  EXPECT_TRUE(f.calls_to(at::TUL_Randi).empty());
  EXPECT_TRUE(f.calls_to(at::gm_IsCKindUnlocked).empty());
}

}  // namespace
}  // namespace korv::game::gm_sp_opponent_picks_cases

// The opponent queue's random fill on the port fixture, against a scripted
// random generator: entry kinds by mode, the shuffled and the fixed costumes,
// the copy-kind pool with its never-cleared tail, and the set-up's stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::vs_flow_random_opponents {
namespace {

namespace at {
constexpr u32 memzero = 0x8000C160;
constexpr u32 Player_800325C8 = 0x800325C8;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 fn_801695BC = 0x801695BC;
constexpr u32 fn_801697FC = 0x801697FC;
constexpr u32 fn_80169900 = 0x80169900;
constexpr u32 fn_80169A84 = 0x80169A84;
constexpr u32 gm_8016A22C = 0x8016A22C;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

constexpr u32 kQueue = 0x8046B488;
constexpr u32 kCostumes = kQueue + 0x20, kEntryKinds = kQueue + 0xA2, kCopyKinds = kQueue + 0x124,
              kCopyPool = kQueue + 0x1C0;
// Arrays of the tests' own, away from the queue.
constexpr u32 kCand = 0x80520000, kOut = 0x80520100, kEnd = 0x80520200;

struct RandomOpponents : ::testing::Test {
  testing::PortFixture f;
  std::deque<u32> draws;
  u32 costume_count = 4;
  std::vector<u32> unlocked;  // kinds gm_IsCKindUnlocked accepts; empty = all
  void SetUp() override {
    f.register_unit("vantor/gm/gm_16A2");
    plant_calls(f, at::fn_80169900, {at::TUL_Randi, at::TUL_Randi, at::TUL_Randi, at::gm_IsCKindUnlocked});
    plant_calls(f, at::fn_801695BC, {at::gm_GetNumCostumesForCKind, at::TUL_Randi, at::TUL_Randi});
    plant_calls(f, at::fn_801697FC, {at::gm_GetNumCostumesForCKind});
    plant_calls(f, at::fn_80169A84, {at::gm_IsCKindUnlocked, at::TUL_Randi, at::Player_800325C8});
    plant_calls(f, at::gm_8016A22C,
                {at::memzero, at::memzero, at::fn_80169900, at::fn_801697FC, at::fn_801697FC, at::fn_801697FC,
                 at::fn_801695BC, at::fn_801695BC, at::fn_801695BC, at::fn_80169A84});
    f.stub(at::TUL_Randi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
    f.stub(at::gm_IsCKindUnlocked, [this](rt::Cpu& c) {
      bool ok = unlocked.empty() || std::find(unlocked.begin(), unlocked.end(), c.regs.gpr[3]) != unlocked.end();
      c.regs.gpr[3] = ok ? 1 : 0;
    });
    f.stub(at::gm_GetNumCostumesForCKind, [this](rt::Cpu& c) { c.regs.gpr[3] = costume_count; });
    f.stub(at::Player_800325C8, [](rt::Cpu& c) { c.regs.gpr[3] &= 0xFF; });
    f.stub(at::memzero, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
  }
  void set_end(u32 addr, const std::vector<u8>& bytes) {
    f.set_bytes(addr, bytes);
    f.set_u8(addr + u32(bytes.size()), 254);
  }
  std::vector<u8> bytes(u32 addr, u32 n) {
    std::vector<u8> out;
    for (u32 i = 0; i < n; ++i) out.push_back(rt::read8(f.cpu(), addr + i));
    return out;
  }
  std::vector<u32> args3(u32 addr) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(addr)) out.push_back(c.arg(3));
    return out;
  }
};

TEST_F(RandomOpponents, EntryKindsByMode) {
  struct Case {
    const char* what;
    u32 mode;
    std::vector<u8> cand;
    u32 entries;
    std::deque<u32> draws;
    std::vector<u32> unlocked;
    std::vector<u8> out;
    std::vector<u32> randi_args;
    std::vector<u32> unlock_args;
  };
  const std::vector<Case> cases = {
      {"mode 0 copies the first kind", 0, {7, 8, 9}, 3, {}, {}, {7, 7, 7}, {}, {}},
      {"mode 1 draws between the first two", 1, {7, 8, 9}, 3, {1, 0, 5}, {}, {7, 8, 7}, {2, 2, 2}, {}},
      {"mode 2 on an empty queue still draws the countdown", 2, {7, 8, 9}, 0, {3}, {}, {}, {5}, {}},
      // countdown 1: one first kind, a drawn second kind, five first kinds, a
      // drawn third kind that is locked and falls back to the first
      {"mode 2 countdown and runs of five",
       2,
       {7, 8, 9},
       9,
       {1, 1, 0},
       {8},
       {7, 8, 7, 7, 7, 7, 7, 7, 7},
       {5, 2, 2},
       {8, 9}},
      {"mode 2 with no second kind asks no unlock", 2, {7, 33, 9}, 3, {0, 1}, {}, {7, 7, 7}, {5, 2}, {}},
      {"other modes do nothing", 3, {7, 8, 9}, 3, {}, {}, {0xEE, 0xEE, 0xEE}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    draws = c.draws;
    unlocked = c.unlocked;
    f.set_bytes(kCand, c.cand);
    f.set_bytes(kOut, std::vector<u8>(12, 0xEE));
    set_end(kEnd, std::vector<u8>(c.entries, 0));
    auto& r = f.cpu().regs;
    r.gpr[3] = 0xFFFFFF00 | c.mode;  // only the low byte counts
    r.gpr[4] = kCand;
    r.gpr[5] = kOut;
    r.gpr[6] = kEnd;
    f.call(at::fn_80169900);
    std::vector<u8> want = c.out;
    want.resize(12, 0xEE);
    EXPECT_EQ(bytes(kOut, 12), want);
    EXPECT_EQ(args3(at::TUL_Randi), c.randi_args);
    EXPECT_EQ(args3(at::gm_IsCKindUnlocked), c.unlock_args);
  }
}

TEST_F(RandomOpponents, ShuffledCostumesAvoidOneAndSwapNeighbours) {
  // Kind 5 with four costumes, costume 2 avoided: the buffer starts 0 1 255 3.
  // Draws 3 0 1 2 leave it 1 255 0 3; entries of kind 5 take 1, (skip 255) 0,
  // 3, 1; the neighbour pass swaps entries 0 and 1 and keeps 3 and 4.
  costume_count = 4;
  draws = {3, 0, 1, 2, 1, 0};
  f.set_bytes(kOut, {5, 5, 9, 5, 5});
  set_end(kEnd, {0x40, 0x41, 0x42, 0x43, 0x44});
  auto& r = f.cpu().regs;
  r.gpr[3] = 0x105;  // low byte 5
  r.gpr[4] = 0x205;
  r.gpr[5] = 2;
  r.gpr[6] = kOut;
  r.gpr[7] = kEnd;
  f.call(at::fn_801695BC);
  EXPECT_EQ(bytes(kEnd, 6), (std::vector<u8>{0, 1, 0x42, 3, 1, 254}));
  EXPECT_EQ(args3(at::gm_GetNumCostumesForCKind), (std::vector<u32>{5}));
  EXPECT_EQ(args3(at::TUL_Randi), (std::vector<u32>{4, 4, 4, 4, 2, 2}));

  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x801695BCu, 0x80380580u), (std::vector<u32>{8, 8, 8, 8, 12, 12}));
  // Kind 33: the count is still asked for, nothing else happens.
  f.clear_calls();
  r.gpr[3] = 33;
  f.call(at::fn_801695BC);
  EXPECT_EQ(args3(at::gm_GetNumCostumesForCKind), (std::vector<u32>{33}));
  EXPECT_TRUE(f.calls_to(at::TUL_Randi).empty());
  EXPECT_EQ(bytes(kEnd, 6), (std::vector<u8>{0, 1, 0x42, 3, 1, 254}));
}

TEST_F(RandomOpponents, FixedCostumeStepsPastTheAvoidedOne) {
  struct Case {
    u32 kind, costume, avoid_kind, avoid_costume;
    u8 want;
  };
  const Case cases[] = {
      {3, 2, 3, 2, 3},            // avoided: the next costume
      {3, 4, 3, 4, 0},            // wraps round the count of five
      {3, 2, 4, 2, 2},            // another kind is avoided
      {3, 2, 3, 1, 2},            // another costume is avoided
      {0x103, 0x204, 0x303, 0x404, 0},  // only low bytes compare
  };
  costume_count = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.costume);
    set_end(kEnd, {0x70, 0x71, 0x72});
    auto& r = f.cpu().regs;
    r.gpr[3] = c.kind;
    r.gpr[4] = c.costume;
    r.gpr[5] = c.avoid_kind;
    r.gpr[6] = c.avoid_costume;
    r.gpr[7] = kEnd;
    f.call(at::fn_801697FC);
    EXPECT_EQ(bytes(kEnd, 4), (std::vector<u8>{c.want, c.want, c.want, 254}));
  }
  set_end(kEnd, {0x70});
  f.cpu().regs.gpr[3] = 33;
  f.call(at::fn_801697FC);
  EXPECT_EQ(bytes(kEnd, 1), std::vector<u8>{0x70});
}

TEST_F(RandomOpponents, CopyKindPoolDrawsInTheNeverWrittenTailAndReadsPastIt) {
  // Every kind unlocked but 4 is left out; the first draw swaps the
  // never-written byte 26 (200) into place 0; the rest swap in place.
  f.set_u8(kCopyPool + 26, 200);
  f.set_u8(kCopyPool + 27, 77);  // +0x1DB, read by the pick that runs past 26
  draws.push_back(26);
  for (u32 j = 1; j < 26; ++j) draws.push_back(j);
  set_end(kEnd, std::vector<u8>(18, 0));
  auto& r = f.cpu().regs;
  r.gpr[3] = 0x101;
  r.gpr[4] = kOut;
  r.gpr[5] = kEnd;
  f.call(at::fn_80169A84);

  std::vector<u32> unlock_args;
  for (u32 i = 0; i < 26; ++i)
    if (i != 4) unlock_args.push_back(i);
  EXPECT_EQ(args3(at::gm_IsCKindUnlocked), unlock_args);
  EXPECT_EQ(args3(at::TUL_Randi), std::vector<u32>(26, 27));
  // 16 kept: 200, 1-3, 5-16; the rest are cleared; place 26 now holds 0.
  std::vector<u8> pool = {200, 1, 2, 3, 255};
  for (u8 i = 5; i <= 16; ++i) pool.push_back(i);
  for (u32 i = 17; i <= 25; ++i) pool.push_back(255);
  pool.push_back(0);
  EXPECT_EQ(bytes(kCopyPool, 27), pool);
  std::vector<u8> out = {200, 1, 2, 3};
  for (u8 i = 5; i <= 16; ++i) out.push_back(i);
  out.push_back(0);
  out.push_back(77);
  EXPECT_EQ(bytes(kOut, 18), out);
  auto picks = f.calls_to(at::Player_800325C8);
  ASSERT_EQ(picks.size(), 18u);
  EXPECT_EQ(picks[0].arg(3), 0xFFFFFFC8u);  // sign-extended
  EXPECT_EQ(picks[0].arg(4), 0u);

  struct Case {
    u32 mode;
    u8 want;
  };
  for (Case c : {Case{0x200, 255}, Case{2, 0xEE}}) {
    SCOPED_TRACE(c.mode);
    f.clear_calls();
    f.set_bytes(kOut, {0xEE, 0xEE, 0xEE, 0xEE});
    set_end(kEnd, {0, 0, 0});
    r.gpr[3] = c.mode;
    r.gpr[4] = kOut;
    r.gpr[5] = kEnd;
    f.call(at::fn_80169A84);
    EXPECT_EQ(bytes(kOut, 4), (std::vector<u8>{c.want, c.want, c.want, 0xEE}));
    EXPECT_TRUE(f.calls_to(at::TUL_Randi).empty());
  }
}

struct SetUpArgs {
  u32 word5;
  u8 max_active;
};

TEST_F(RandomOpponents, SetUpStoresItsArgumentsAndFillsTheQueue) {
  for (SetUpArgs c : {SetUpArgs{200, 5}, SetUpArgs{0xFFFFFFFF, 0xFF}, SetUpArgs{3, 3}}) {
    SCOPED_TRACE(c.word5);
    f.clear_calls();
    f.set_bytes(kQueue, std::vector<u8>(0x1C0, 0xCD));
    f.set_bytes(kCopyPool, std::vector<u8>(27, 0xAB));
    auto& r = f.cpu().regs;
    r.gpr[3] = 0x107;  // kinds 7, 33, 33
    r.gpr[4] = 33;
    r.gpr[5] = 33;
    r.gpr[6] = 0x302;  // fixed costume 2
    r.gpr[7] = 0x11;
    r.gpr[8] = 0x12;
    r.gpr[9] = 1;   // one costume for all
    r.gpr[10] = 0;  // every entry the first kind
    const u32 sp = r.gpr[1];
    const u32 words[9] = {0x100, 7, 2, 9, 3, c.word5, 4, 0x3, 0x2};
    for (u32 i = 0; i < 9; ++i) f.set_u32(sp + 8 + 4 * i, words[i]);
    r.fpr[1].ps0 = 1.1;
    r.fpr[2].ps0 = 0.3;
    costume_count = 4;
    f.call(at::gm_8016A22C);

    EXPECT_EQ(bytes(kQueue, 0x11), (std::vector<u8>{7, 33, 33, 2, 0x11, 0x12, 9, 3, 3, c.max_active, 4, 1, 2,
                                                    0, 0, 0, 0x20}));
    EXPECT_EQ(rt::read32(f.cpu(), kQueue + 0x14), ppc::stfs_bits(1.1));
    EXPECT_EQ(rt::read32(f.cpu(), kQueue + 0x18), ppc::stfs_bits(0.3));
    EXPECT_EQ(rt::read32(f.cpu(), kQueue + 0x1C), 0x3F800000u);
    EXPECT_EQ(bytes(kQueue + 0x1AC, 7), (std::vector<u8>{7, 33, 0, 0, 0, 0, 2}));
    // avoided kind 7 costume 2: every entry gets costume 3
    EXPECT_EQ(bytes(kCostumes, 4), (std::vector<u8>{3, 3, 3, 254}));
    EXPECT_EQ(bytes(kEntryKinds, 4), (std::vector<u8>{7, 7, 7, 0}));
    EXPECT_EQ(bytes(kCopyKinds, 4), (std::vector<u8>{255, 255, 255, 0}));  // copy mode: the low byte, 0
    EXPECT_EQ(bytes(kCopyPool, 27), std::vector<u8>(27, 0xAB));
    EXPECT_EQ(rt::read32(f.cpu(), kQueue + 0x1B8), 0u);
    auto clears = f.calls_to(at::memzero);
    ASSERT_EQ(clears.size(), 2u);
    EXPECT_EQ(clears[0].arg(3), kQueue);
    EXPECT_EQ(clears[0].arg(4), 0x1C0u);
    EXPECT_EQ(clears[1].arg(3), kCostumes);
    EXPECT_EQ(clears[1].arg(4), 3u);
    EXPECT_EQ(args3(at::gm_GetNumCostumesForCKind), (std::vector<u32>{7, 33, 33}));
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8016A22Cu, 0x8000C160u), (std::vector<u32>{4, 8}));
}

// The persistent-data set-up's two helpers: the clear ends the array with 254
// after the cleared bytes; the three-kind form shuffles costumes for each kind
// in turn, passing only the low bytes of the avoided kind and costume.
TEST_F(RandomOpponents, ClearAndThreeKindCostumeHelpers) {
  constexpr u32 fn_80169574 = 0x80169574, fn_8016989C = 0x8016989C;
  plant_calls(f, fn_80169574, {at::memzero});
  plant_calls(f, fn_8016989C, {at::fn_801695BC, at::fn_801695BC, at::fn_801695BC});
  for (const u32 count : {0u, 5u}) {
    SCOPED_TRACE(count);
    f.set_bytes(kOut, std::vector<u8>(8, 0x77));
    f.clear_calls();
    f.cpu().regs.gpr[3] = count;
    f.cpu().regs.gpr[4] = kOut;
    const auto stores = testing::store_texts(f.call(fn_80169574));
    const auto cleared = f.calls_to(at::memzero);
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].arg(3), kOut);
    EXPECT_EQ(cleared[0].arg(4), count);
    std::vector<u8> want(count, 0);
    want.push_back(254);
    want.push_back(0x77);
    EXPECT_EQ(bytes(kOut, count + 2), want);
    ASSERT_FALSE(stores.empty());
    EXPECT_EQ(stores.back(), fmt::format("{:08X}: FE", kOut + count));
  }
  f.stub(at::fn_801695BC);
  f.set_bytes(kCand, {3, 0x90, 33});
  f.clear_calls();
  auto& r = f.cpu().regs;
  r.gpr[3] = kCand;
  r.gpr[4] = 0xABCD1234;
  r.gpr[5] = 0xFFFFFF85;
  r.gpr[6] = kEntryKinds;
  r.gpr[7] = kCostumes;
  f.call(fn_8016989C);
  const auto each = f.calls_to(at::fn_801695BC);
  ASSERT_EQ(each.size(), 3u);
  const u32 kinds[] = {3, 0x90, 33};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((std::vector<u32>{each[i].arg(3), each[i].arg(4), each[i].arg(5), each[i].arg(6), each[i].arg(7)}),
              (std::vector<u32>{kinds[i], 0x34, 0x85, kEntryKinds, kCostumes}));
    EXPECT_EQ(each[i].lr, fn_8016989C + 4 * i + 4);
  }
}

}  // namespace
}  // namespace korv::game::vs_flow_random_opponents

// The classic run's draw: how one pool's candidates are tried and rejected,
// the fallback to a battlefield clash, and how the six passes over the stage
// table hand each stage kind its pool or its fixed entry.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/payloads.h"
#include "gm_classic_fixture.h"

namespace korv::game::gm_classic_draw {
namespace {

namespace t = gm_classic_testing;
namespace at = t::at;

constexpr u32 kPool = t::kPool2, kOrder = t::kOrder2;
constexpr u32 kOldEntry = 0x80660000;  // an entry a stage holds from an earlier draw

std::string stop_text(const std::function<void()>& call) {
  try {
    call();
  } catch (const FatalText& stop) {
    return stop.text;
  }
  return "";
}

// One pool tried against the stage table; battlefields map to their low byte
// so that two ids can name one battlefield.
struct ClassicPoolDraw : t::Classic, ::testing::Test {
  std::set<u32> closed, locked;
  ClassicPoolDraw() {
    f.set_u8(t::kSelection, 3);
    set_stage(0, 13, 0);
    // Open and unlocked answer other nonzero values than 1.
    stub(at::gm_80164430, [this](rt::Cpu& c) { return closed.count(c.regs.gpr[3]) ? 0u : 0x80000000u; });
    stub(at::gm_IsCKindUnlocked, [this](rt::Cpu& c) { return locked.count(c.regs.gpr[3]) ? 0u : 0x100u; });
    stub(at::Stage_8022519C, [](rt::Cpu& c) { return c.regs.gpr[3] & 0xFF; });
  }
  void pool(const std::vector<std::vector<u32>>& entries, const std::vector<u8>& order) {
    for (u32 i = 0; i < entries.size(); ++i)
      set_entry(kPool + 6 * i, u16(entries[i][0]), u8(entries[i][1]), u8(entries[i][2]), u8(entries[i][3]));
    end_pool(kPool + 6 * u32(entries.size()));
    f.set_bytes(kOrder, order);
  }
  u32 draw() {
    cpu().regs.gpr[3] = kPool;
    cpu().regs.gpr[4] = kOrder;
    cpu().regs.gpr[5] = t::kStages;
    f.call(at::gmClassic_801B2BA4);
    return cpu().regs.gpr[3];
  }
};

TEST_F(ClassicPoolDraw, AnEmptyPoolGivesNothingWithoutAsking) {
  pool({}, {0, 1, 2});
  EXPECT_EQ(draw(), 0u);
  EXPECT_TRUE(f.calls_to(at::gm_80164430).empty());
  EXPECT_EQ(f.calls_to(at::gmMainLib_8015CDC8).size(), 1u);
}

TEST_F(ClassicPoolDraw, ACandidateWithoutOpponentsIsTakenAtOnce) {
  pool({{0x10, 33, 33, 33}, {0x11, 5, 33, 33}}, {0, 1});
  closed = {0x10};
  EXPECT_EQ(draw(), kPool);
  EXPECT_TRUE(f.calls_to(at::gm_80164430).empty());
  EXPECT_TRUE(f.calls_to(at::gm_IsCKindUnlocked).empty());
  EXPECT_TRUE(f.calls_to(at::Stage_8022519C).empty());
}

TEST_F(ClassicPoolDraw, CandidatesAreVisitedInTheOrderBuffersOrder) {
  pool({{0x10, 5, 33, 33}, {0x11, 6, 33, 33}, {0x12, 7, 33, 33}}, {2, 0, 1});
  locked = {7};
  EXPECT_EQ(draw(), kPool);
  EXPECT_EQ(args_of(at::gm_80164430, 3), (std::vector<u32>{0x12, 0x10}));
  EXPECT_EQ(args_of(at::gm_IsCKindUnlocked, 3), (std::vector<u32>{7, 5}));
}

TEST_F(ClassicPoolDraw, AnOrderByteAbove0x7FIsAnUnsignedIndex) {
  pool({{0x10, 5, 33, 33}}, {0x81});
  set_entry(kPool + 6 * 0x81, 0x8123, 9, 33, 33);
  EXPECT_EQ(draw(), kPool + 6 * 0x81);
  EXPECT_EQ(args_of(at::gm_80164430, 3), (std::vector<u32>{0x8123}));  // halfword zero-extended
}

// A candidate rejected by a kind test, a closed battlefield or an opponent of
// another stage; the second candidate is always fine.
struct Rejection {
  const char* name;
  u8 own;
  std::vector<u32> first;  // battlefield, three kinds
  std::set<u32> closed, locked;
  std::vector<u32> unlock_queries;
};

TEST_F(ClassicPoolDraw, ACandidateFailingAKindTestIsPassedOver) {
  const std::vector<Rejection> cases = {
      {"the player's own kind, unlocked", 3, {0x20, 33, 3, 33}, {}, {}, {3, 9}},
      {"the player's own kind above 0x7F", 0x85, {0x20, 0x85, 33, 33}, {}, {}, {0x85, 9}},
      {"a locked kind in the last slot", 3, {0x20, 5, 6, 7}, {}, {7}, {5, 6, 7, 9}},
      {"a closed battlefield asks no kind", 3, {0x20, 5, 33, 33}, {0x20}, {}, {9}},
  };
  for (const Rejection& c : cases) {
    f.clear_calls();
    f.set_u8(t::kSelection, c.own);
    closed = c.closed;
    locked = c.locked;
    pool({c.first, {0x21, 9, 33, 33}}, {0, 1});
    EXPECT_EQ(draw(), kPool + 6) << c.name;
    EXPECT_EQ(args_of(at::gm_IsCKindUnlocked, 3), c.unlock_queries) << c.name;
  }
}

TEST_F(ClassicPoolDraw, OpponentsOfStagesWithAChoiceClash) {
  // Stage 1's old choice holds kind 6 in its last slot; stage 0 has none yet
  // and the entry behind the end mark is never looked at.
  set_stage(0, 0, 0, 0, 0, 0, 0, 0);
  set_stage(1, 1, 0, 0, 0, 0, 0, kOldEntry);
  set_stage(2, 13, 0);
  set_stage(3, 3, 0, 0, 0, 0, 0, kOldEntry + 8);
  set_entry(kOldEntry, 0x40, 33, 33, 6);
  set_entry(kOldEntry + 8, 0x41, 8, 8, 8);
  pool({{0x20, 33, 6, 33}, {0x21, 8, 33, 33}}, {0, 1});
  EXPECT_EQ(draw(), kPool + 6);
  // The battlefield test asks only about the stage with a choice: candidate
  // first (one site), then the stage's entry (the other site).
  EXPECT_EQ(args_of(at::Stage_8022519C, 3), (std::vector<u32>{0x21, 0x40}));
  EXPECT_EQ(testing::return_offsets(f, at::gmClassic_801B2BA4, at::Stage_8022519C), (std::vector<u32>{16, 20}));
}

TEST_F(ClassicPoolDraw, TheBattlefieldTestRunsAnewForEverySlot) {
  set_stage(0, 0, 0, 0, 0, 0, 0, kOldEntry);
  set_stage(1, 1, 0, 0, 0, 0, 0, kOldEntry + 8);
  set_stage(2, 13, 0);
  set_entry(kOldEntry, 0x8140, 33, 33, 33);
  set_entry(kOldEntry + 8, 0x41, 33, 33, 33);
  pool({{0x8120, 5, 6, 33}}, {0});
  EXPECT_EQ(draw(), kPool);
  EXPECT_EQ(args_of(at::gm_80164430, 3), (std::vector<u32>{0x8120, 0x8120}));
  EXPECT_EQ(args_of(at::Stage_8022519C, 3),
            (std::vector<u32>{0x8120, 0x8140, 0x8120, 0x41, 0x8120, 0x8140, 0x8120, 0x41}));
}

// Battlefield clashes: the last clashing candidate is the fallback, unless a
// fully valid one comes later; the fallback's later slots are never tried.
struct Fallback {
  const char* name;
  std::vector<std::vector<u32>> entries;
  u32 expected_index;
};

TEST_F(ClassicPoolDraw, ABattlefieldClashIsTheFallback) {
  set_stage(0, 0, 0, 0, 0, 0, 0, kOldEntry);
  set_stage(1, 13, 0);
  set_entry(kOldEntry, 0x150, 33, 33, 33);  // battlefield 0x50
  const std::vector<Fallback> cases = {
      {"one clash", {{0x250, 5, 33, 33}, {0x21, 3, 33, 33}}, 0},
      {"the later clash wins", {{0x250, 5, 33, 33}, {0x350, 6, 33, 33}, {0x22, 3, 33, 33}}, 1},
      {"a valid candidate beats the clash", {{0x250, 5, 33, 33}, {0x23, 6, 33, 33}, {0x350, 7, 33, 33}}, 1},
      {"the clash's later slot holds the player's kind", {{0x250, 5, 3, 33}, {0x24, 33, 3, 33}}, 0},
      {"kind rejections alone give nothing", {{0x25, 3, 33, 33}, {0x26, 3, 33, 33}}, 99},
  };
  for (const Fallback& c : cases) {
    pool(c.entries, {0, 1, 2});
    EXPECT_EQ(draw(), c.expected_index == 99 ? 0u : kPool + 6 * c.expected_index) << c.name;
  }
}

TEST_F(ClassicPoolDraw, ThePoolsLengthIsCountedForEveryCandidate) {
  pool({{0x10, 5, 33, 33}, {0x11, 6, 33, 33}}, {0, 1});
  closed = {0x10};
  // The first question shortens the pool to one entry.
  stub(at::gm_80164430, [this](rt::Cpu& c) {
    f.set_u16(kPool + 6, 0x148);
    return closed.count(c.regs.gpr[3]) ? 0u : 1u;
  });
  EXPECT_EQ(draw(), 0u);
  EXPECT_EQ(args_of(at::gm_80164430, 3), (std::vector<u32>{0x10}));
}

// The six passes, with the pool draw stood in for: each pool answers an
// address of its own.
struct ClassicStagePasses : t::Classic, ::testing::Test {
  ClassicStagePasses() {
    stub(at::gmClassic_801B2BA4, [](rt::Cpu& c) { return c.regs.gpr[3] + 0x10000; });
  }
  u32 draw() {
    cpu().regs.gpr[3] = t::kStages;
    f.call(at::gmClassic_801B2D54);
    return cpu().regs.gpr[3];
  }
};

struct Kind {
  u8 flags, variant;
  u32 chosen;  // kOldEntry: left as it was
};

TEST_F(ClassicStagePasses, EachStageKindGetsItsPoolOrItsFixedEntry) {
  const u32 p1 = t::kPool1 + 0x10000, p2 = t::kPool2 + 0x10000, p3 = t::kPool3 + 0x10000,
            p4 = t::kPool4 + 0x10000;
  const std::vector<Kind> cases = {
      {0x00, 0, p1},        {0x04, 0, p1},        {0x08, 0, p4},         {0x0C, 0, p4},
      {0x88, 1, p4},        {0x0A, 0, p3},        {0x02, 0, p3},         {0x12, 0, p2},
      {0x10, 0, p2},        {0x20, 0, t::kFixedEntry}, {0x30, 0, t::kFixedEntry}, {0x28, 0, t::kFixedEntry},
      {0xA0, 1, t::kFixedEntry}, {0x22, 0, t::kFixedEntry}, {0x80, 1, t::kSpecial1}, {0x80, 2, t::kSpecial2},
      {0x80, 3, t::kSpecial3}, {0x80, 0, kOldEntry}, {0x80, 4, kOldEntry}, {0x81, 1, kOldEntry},
      {0x84, 1, kOldEntry}, {0x40, 0, kOldEntry},  {0xC0, 1, kOldEntry},
  };
  for (const Kind& c : cases) {
    set_stage(0, 0, c.flags, c.variant, 0, 0, 0, kOldEntry);
    set_stage(1, 13, 0x20, 0, 0, 0, 0, 0x5555);
    const u32 stopped = draw();
    EXPECT_EQ(u32_at(t::stage(0) + 12), c.chosen) << std::hex << u32(c.flags) << " " << u32(c.variant);
    EXPECT_EQ(stopped, (c.flags & 0x20) ? t::stage(0) : t::stage(1)) << std::hex << u32(c.flags);
    EXPECT_EQ(u32_at(t::stage(1) + 12), 0x5555u);
  }
}

TEST_F(ClassicStagePasses, ThePassesRunPool4ThenPool3Pool2AndPool1FromTheirOwnSites) {
  set_stage(0, 0, 0x00);
  set_stage(1, 1, 0x10);
  set_stage(2, 2, 0x02);
  set_stage(3, 3, 0x08);
  set_stage(4, 4, 0x08);
  set_stage(5, 13, 0);
  draw();
  std::vector<std::vector<u32>> args;
  for (const testing::StubCall& c : f.calls_to(at::gmClassic_801B2BA4)) args.push_back({c.arg(3), c.arg(4), c.arg(5)});
  EXPECT_EQ(args, (std::vector<std::vector<u32>>{{t::kPool4, t::kOrder4, t::kStages},
                                                 {t::kPool4, t::kOrder4, t::kStages},
                                                 {t::kPool3, t::kOrder3, t::kStages},
                                                 {t::kPool2, t::kOrder2, t::kStages},
                                                 {t::kPool1, t::kOrder1, t::kStages}}));
  EXPECT_EQ(testing::return_offsets(f, at::gmClassic_801B2D54, at::gmClassic_801B2BA4),
            (std::vector<u32>{4, 4, 8, 12, 16}));
}

TEST_F(ClassicStagePasses, OnlyTheFirstStageWithTheFixedEntryBitGetsIt) {
  set_stage(0, 0, 0x80, 7, 0, 0, 0, 0x1111);
  set_stage(1, 1, 0x20, 0, 0, 0, 0, 0x2222);
  set_stage(2, 2, 0x20, 0, 0, 0, 0, 0x3333);
  set_stage(3, 13, 0);
  EXPECT_EQ(draw(), t::stage(1));
  EXPECT_EQ(u32_at(t::stage(0) + 12), 0x1111u);
  EXPECT_EQ(u32_at(t::stage(1) + 12), t::kFixedEntry);
  EXPECT_EQ(u32_at(t::stage(2) + 12), 0x3333u);
}

TEST_F(ClassicStagePasses, APoolThatYieldsNothingStopsTheRunNamingTheDraw) {
  stub(at::gmClassic_801B2BA4, [](rt::Cpu&) { return 0u; });
  set_stage(0, 0, 0x10, 0, 0, 0, 0, 0x1111);
  set_stage(1, 13, 0);
  EXPECT_EQ(stop_text([&] { draw(); }), "the guest loops forever in 0x801b2d54");
  EXPECT_EQ(u32_at(t::stage(0) + 12), 0x1111u);
}

// The draw with the pool port: a stage's own earlier choice and the choices
// of earlier stages in the same draw are clashes.
struct ClassicFullDraw : t::Classic, ::testing::Test {
  ClassicFullDraw() {
    f.set_u8(t::kSelection, 3);
    answer(at::gm_80164430, 1);
    answer(at::gm_IsCKindUnlocked, 1);
    stub(at::Stage_8022519C, [](rt::Cpu& c) { return c.regs.gpr[3]; });
    for (u32 i = 0; i < 3; ++i) set_entry(t::kPool1 + 6 * i, u16(0x30 + i), u8(10 + i), 33, 33);
    end_pool(t::kPool1 + 18);
    f.set_bytes(t::kOrder1, {0, 1, 2});
  }
};

TEST_F(ClassicFullDraw, AStagesOldChoiceAndEarlierStagesChoicesAreNotDrawnAgain) {
  set_stage(0, 0, 0x00, 0, 0, 0, 0, t::kPool1);  // from an earlier draw
  set_stage(1, 1, 0x04);
  set_stage(2, 2, 0x00);
  set_stage(3, 13, 0);
  cpu().regs.gpr[3] = t::kStages;
  f.call(at::gmClassic_801B2D54);
  EXPECT_EQ(u32_at(t::stage(0) + 12), t::kPool1 + 6);
  EXPECT_EQ(u32_at(t::stage(1) + 12), t::kPool1);
  EXPECT_EQ(u32_at(t::stage(2) + 12), t::kPool1 + 12);
}

}  // namespace
}  // namespace korv::game::gm_classic_draw

// The tivvery block system's map object on the port fixture: its on-init
// (the two arrays, the kept or drawn layout, the start callback, the timer
// and the idle marks), the random initial layout's cell order and variety
// rule, the start callback, the per-frame process around the idle bit, and
// callback 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/stage_tivvery_fixture.h"

namespace korv::game::stage_tivvery_block_system_test {
namespace {

using stage_tivvery_fixture::TivveryFixture;

// Exercises the block grid's life cycle: init allocates two arrays and sets the idle bit, the
// start callback clears that bit, the per-frame process consults it, and callback 3 frees the
// arrays. The ground record carries the state between them: the idle bit is the top bit of +0xC4,
// the array pointers are at +0xC8 and +0xCC, and the timer is at +0xD0. Tests of init and process
// stub the unit's own callees and check call order; the layout, start and free routines run for
// real.
constexpr u32 kHomesMade = 0x80780000, kBlocksMade = 0x80790000;

struct TivveryBlockSystem : TivveryFixture {
  TivveryBlockSystem() {
    // Tells the two allocations apart by size alone: 360 bytes answer with the homes' address and
    // any other size with the blocks'. The sizes fit 30 cells of 12 and of 32 bytes.
    f.stub(TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 360 ? kHomesMade : kBlocksMade; });
  }
  // The unit's own callees as stand-ins, for the functions that call them.
  void stub_own() {
    // Call this before running init or the process; without these stubs the real callees would run
    // and add their own calls to the log that the tests compare.
    for (const u32 own : {kHomesFill, kRandomLayout, kGridStart, kDriver, kJoinPass}) f.stub(own);
  }
};

// The timer is the smaller bound plus a draw below the difference. Bounds 50 and 20 draw 29 from a
// range of 30 and give 20 + 29 = 49; -3 and 4 draw 6 from 7 and give 3. Equal bounds draw nothing
// and are used as they are.
TEST_F(TivveryBlockSystem, OnInitBuildsTheGridAndLeavesTheSystemIdle) {
  stub_own();
  struct Case {
    std::string what;
    u8 keep;
    i32 a, b;
    std::vector<u32> draws, ranges;
    u32 timer;
    bool layout;
  } cases[] = {
      {"drawn layout, bounds ascending", 0, 20, 50, {7}, {30}, 27, true},
      {"drawn layout, bounds descending", 0, 50, 20, {29}, {30}, 49, true},
      {"kept layout, equal bounds", 1, 40, 40, {}, {}, 40, false},
      {"kept layout (any nonzero byte)", 0x80, -3, 4, {6}, {7}, 3, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u8(kKeep, k.keep);
    f.set_u8(kNotStarted, 0);
    // Starting from 0x35 and expecting 0xB5 shows that only the top bit is set and the other seven
    // survive.
    f.set_u8(kGround + 0xC4, 0x35);
    f.set_u32(kParams + 0x00, u32(k.a));
    f.set_u32(kParams + 0x04, u32(k.b));
    draws.assign(k.draws.begin(), k.draws.end());
    call(kBlocksInit, {kGObj});
    EXPECT_EQ(word(kGround + 0xC8), kHomesMade);
    EXPECT_EQ(word(kGround + 0xCC), kBlocksMade);
    EXPECT_EQ(word(kGround + 0xD0), k.timer);
    EXPECT_EQ(args_of(TUL_Randi, 3), k.ranges);
    EXPECT_EQ(byte(kGround + 0xC4), 0xB5);
    EXPECT_EQ(byte(kNotStarted), 1);
    // The keep mark is spent by one init, even when it was 0x80, so the next init draws a new
    // layout unless it is set again.
    EXPECT_EQ(byte(kKeep), 0);
    std::vector<u32> expected = {Ground_InitMapColl, TUL_MemAlloc, memzero, TUL_MemAlloc, memzero, kHomesFill};
    if (k.layout) expected.push_back(kRandomLayout);
    expected.insert(expected.end(), {kGridStart, Ground_801C10B8});
    if (!k.ranges.empty()) expected.push_back(TUL_Randi);
    EXPECT_EQ(targets(), expected);
    const auto coll = f.calls_to(Ground_InitMapColl).at(0);
    EXPECT_EQ(coll.arg(3), joint(250));
    EXPECT_EQ(coll.arg(4), 0x87u);
    EXPECT_EQ(args_of(TUL_MemAlloc, 3), (std::vector<u32>{360, 960}));
    EXPECT_EQ(args_of(memzero, 3), (std::vector<u32>{kHomesMade, kBlocksMade}));
    EXPECT_EQ(args_of(memzero, 4), (std::vector<u32>{360, 960}));
    // The homes' allocation and clear from the first sites, the blocks' from the second.
    EXPECT_EQ(sites_used(kBlocksInit, TUL_MemAlloc), (std::vector<int>{0, 1}));
    EXPECT_EQ(sites_used(kBlocksInit, memzero), (std::vector<int>{0, 1}));
    EXPECT_EQ(args_of(kHomesFill, 3), (std::vector<u32>{kGObj}));
    EXPECT_EQ(args_of(kGridStart, 3), (std::vector<u32>{kGObj}));
    const auto start = f.calls_to(Ground_801C10B8).at(0);
    EXPECT_EQ(start.arg(3), kGObj);
    EXPECT_EQ(start.arg(4), kBlocksStart);
  }
}

// Equal bounds avoid a random draw, and the write log, which keeps the order of writes, is reduced
// to three addresses. The timer must come first and kNotStarted last, which leaves the idle bit's
// write between them.
TEST_F(TivveryBlockSystem, IdleMarksComeAfterTheTimerBitFirst) {
  stub_own();
  f.set_u8(kKeep, 1);
  f.set_u32(kParams + 0x00, 5);
  f.set_u32(kParams + 0x04, 5);
  const mem::WriteLog log = call(kBlocksInit, {kGObj});
  std::vector<u32> order;
  for (const auto& w : log)
    if (w.addr == kGround + 0xD0 || w.addr == kGround + 0xC4 || w.addr == kNotStarted) order.push_back(w.addr);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.back(), kNotStarted);
  EXPECT_EQ(order.front(), kGround + 0xD0);
}

TEST_F(TivveryBlockSystem, RandomLayoutBuildsTwoStaircasesInItsCellOrder) {
  // Read as rows of six, the order climbs down one staircase and then its mirror image: cell 18 is
  // row 3, column 0, then 12 and 13 in row 2, 6 to 8 in row 1 and 0 to 2 in row 0. The second half
  // starts at cell 23, row 3, column 5. Cells outside the list, such as the whole of row 4, stay
  // 0.
  const std::vector<u32> order = {18, 12, 13, 6, 7, 8, 0, 1, 2, 23, 16, 17, 9, 10, 11, 3, 4, 5};
  struct Case {
    std::string what;
    u32 chance;
    bool draws;
  } cases[] = {{"one in 0: all variety 2, no draws", 0, false},
               {"one in 1: all variety 2 after a draw each", 1, true},
               {"one in 7", 7, true},
               {"one in 0x80000000", 0x80000000, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    // Fills two bytes beyond the 30 cells as well, so a clear that ran too far would change the
    // 0xEE at offsets 30 and 31.
    for (u32 i = 0; i < 32; ++i) f.set_u8(kLayout + i, 0xEE);
    f.set_u32(kParams + 0x20, k.chance);
    // Draw i answers i % 3: zero (variety 2) for every third cell of the order.
    draws.clear();
    // Answers of 0 give variety 2 and others variety 1, so cells 18, 6, 0, 23, 9 and 3 get variety
    // 2 in the mixed cases. With a chance of 1 the only possible draw is 0.
    for (u32 i = 0; i < 18; ++i) draws.push_back(k.chance == 1 ? 0 : i % 3);
    const mem::WriteLog log = call(kRandomLayout, {0xDEAD});
    EXPECT_EQ(args_of(TUL_Randi, 3), k.draws ? std::vector<u32>(18, k.chance) : std::vector<u32>{});
    std::vector<u8> expected(30, 0);
    for (u32 i = 0; i < 18; ++i) expected[order[i]] = (!k.draws || k.chance == 1 || i % 3 == 0) ? 2 : 1;
    for (u32 i = 0; i < 30; ++i) EXPECT_EQ(byte(kLayout + i), expected[i]) << "cell " << i;
    EXPECT_EQ(byte(kLayout + 30), 0xEE);
    EXPECT_EQ(byte(kLayout + 31), 0xEE);
    // The clear in index order, then the cells in the staircase order.
    std::vector<u32> cells;
    // Splits each logged write into its bytes, so the clear may use wider stores and still count
    // as 30 cells; with the 18 layout cells that makes 48.
    for (const auto& w : log)
      if (w.addr >= kLayout && w.addr < kLayout + 32)
        for (u32 b = 0; b < w.data.size(); ++b) cells.push_back(w.addr - kLayout + b);
    ASSERT_EQ(cells.size(), 48u);
    for (u32 i = 0; i < 30; ++i) EXPECT_EQ(cells[i], i);
    EXPECT_EQ(std::vector<u32>(cells.begin() + 30, cells.end()), order);
  }
}

// Only the top bit goes: 0xFF becomes 0x7F and 0x00 stays 0x00. The marker 0x66 in the next byte
// would expose a store wider than one byte.
TEST_F(TivveryBlockSystem, StartCallbackReleasesTheSystem) {
  for (const u8 before : {u8(0xFF), u8(0x80), u8(0x00)}) {
    f.set_u8(kGround + 0xC4, before);
    f.set_u8(kGround + 0xC5, 0x66);
    f.set_u8(kNotStarted, 1);
    call(kBlocksStart, {kGObj});
    EXPECT_EQ(byte(kGround + 0xC4), before & 0x7F);
    EXPECT_EQ(byte(kGround + 0xC5), 0x66);
    EXPECT_EQ(byte(kNotStarted), 0);
    EXPECT_TRUE(f.calls().empty());
  }
}

// The map collision update runs in both states, and when released it sits between the driver and
// the join pass. The value 0x7F shows that the lower seven bits do not hold the process back.
TEST_F(TivveryBlockSystem, ProcessRunsTheBlocksOnlyOnceReleased) {
  stub_own();
  struct Case {
    std::string what;
    u8 bits;
    std::vector<u32> calls;
  } cases[] = {
      {"idle", 0x80, {Ground_UpdateMapColl, lb_800115F4}},
      {"idle, other bits", 0xFF, {Ground_UpdateMapColl, lb_800115F4}},
      {"released", 0x7F, {kDriver, Ground_UpdateMapColl, kJoinPass, lb_800115F4}},
      {"released, clear byte", 0x00, {kDriver, Ground_UpdateMapColl, kJoinPass, lb_800115F4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u8(kGround + 0xC4, k.bits);
    call(kBlocksProcess, {kGObj});
    EXPECT_EQ(targets(), k.calls);
    for (const auto& c : f.calls())
      if (c.target != lb_800115F4) {
        EXPECT_EQ(c.arg(3), kGObj);
      }
  }
}

TEST_F(TivveryBlockSystem, ProcessReadsTheIdleBitAgainBeforeTheJoinPass) {
  stub_own();
  f.set_u8(kGround + 0xC4, 0x00);
  // The driver stub sets the idle bit in the middle of the frame. A process that had kept its
  // first reading would still run the join pass.
  f.stub(kDriver, [](rt::Cpu& c) { rt::write8(c, kGround + 0xC4, 0x80); });
  call(kBlocksProcess, {kGObj});
  EXPECT_EQ(targets(), (std::vector<u32>{kDriver, Ground_UpdateMapColl, lb_800115F4}));
}

TEST_F(TivveryBlockSystem, CallbackThreeFreesBothArrays) {
  // These pointers differ from those the allocator stub hands out, so the freed addresses must
  // have been read from the ground record, homes first.
  f.set_u32(kGround + 0xC8, 0x80781230);
  f.set_u32(kGround + 0xCC, 0x80791230);
  call(kBlocksFree, {kGObj});
  EXPECT_EQ(targets(), (std::vector<u32>{TUL_Free, TUL_Free}));
  EXPECT_EQ(args_of(TUL_Free, 3), (std::vector<u32>{0x80781230, 0x80791230}));
  EXPECT_EQ(sites_used(kBlocksFree, TUL_Free), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace korv::game::stage_tivvery_block_system_test

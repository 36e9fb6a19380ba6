// The tivvery block driver and the column compaction on the port fixture:
// the spawn timer's frame, the column weights (low bytes, unsigned sums),
// the stack groups, the weighted draw and its assertions, the row and
// variety of the new block, the timer's redraw in either order, the per-
// block steps, the removal scan that starts again after each removal with
// its three bit stores, and the compaction of moving blocks into an emptied
// row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/stage_tivvery_fixture.h"

namespace korv::game::stage_tivvery_driver_test {
namespace {

using stage_tivvery_fixture::TivveryFixture;

// Checks the driver one frame at a time and, apart from it, the compaction that closes gaps in a
// column. TivveryDriver stubs placing, stepping and compacting, so a test sees the driver's own
// choices in its calls, its frame and the ground's timer. Random answers are taken from draws in
// the order asked: column, variety if the chance word is not 0, then timer if its bounds differ. A
// test that picks a column must therefore fill draws before spawn_frame. TivveryCompaction leaves
// the compaction unstubbed and runs it on records tagged with their starting row.
constexpr u32 kDriverFrame = 0x48;

struct TivveryDriver : TivveryFixture {
  TivveryDriver() {
    f.stub(kPlace);
    f.stub(kStep);
    f.stub(kCompact);
    clear_grid();
    // Weights: only the low byte of each word counts.
    const u32 weights[] = {0xAB000001, 0x00000102, 0x12345603, 0xFFFFFF04, 0x00000005, 0x77777706};
    // The words stand for a column whose highest block is in row 4, 3, 2, 1 or 0, then for an
    // empty column; their low bytes give 1 to 6.
    for (u32 i = 0; i < 6; ++i) f.set_u32(kParams + 0x08 + 4 * i, weights[i]);
    f.set_u32(kParams + 0x20, 4);
    f.set_u32(kParams + 0x00, 30);
    f.set_u32(kParams + 0x04, 10);
  }
  void clear_grid() {
    for (u32 i = 0; i < 960; i += 4) f.set_u32(kBlocks + i, 0);
  }
  // Columns filled from row 0 up to `tops[c]` (-1 for none).
  void set_tops(const std::vector<int>& tops) {
    clear_grid();
    for (u32 c = 0; c < 6; ++c)
      for (int r = 0; r <= tops[c]; ++r) set_state(u32(r), c, 3);
  }
  void set_weights(u32 row4, u32 row3, u32 row2, u32 row1, u32 row0, u32 empty) {
    const u32 w[] = {row4, row3, row2, row1, row0, empty};
    for (u32 i = 0; i < 6; ++i) f.set_u32(kParams + 0x08 + 4 * i, w[i]);
  }
  // A timer of -1 takes the driver into its spawn branch at once. The log is cleared so that call
  // 0 belongs to this frame, also inside a loop.
  void spawn_frame() {
    f.clear_calls();
    f.set_u32(kGround + 0xD0, u32(-1));
    call(kDriver, {kGObj});
  }
};

// The sign is tested before the decrement: 0 becomes -1 without a spawn, and 0x80000000 spawns
// although the decrement wraps it to 0x7FFFFFFF. Spawning cases end at 10 + 7, the lower bound
// plus the third draw.
TEST_F(TivveryDriver, TheTimerSpawnsOnlyOnceItWasNegative) {
  struct Case {
    u32 timer;
    bool spawn;
    u32 after;
  } cases[] = {{5, false, 4}, {0, false, u32(-1)}, {u32(-1), true, 10 + 7}, {0x80000000, true, 17}, {0x7FFFFFFF, false, 0x7FFFFFFE}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("timer {:#x}", k.timer));
    f.clear_calls();
    f.set_u32(kGround + 0xD0, k.timer);
    draws = {0, 1, 7};
    const mem::WriteLog log = call(kDriver, {kGObj});
    EXPECT_EQ(word(kGround + 0xD0), k.after);
    EXPECT_EQ(f.calls_to(kPlace).size(), k.spawn ? 1u : 0u);
    EXPECT_EQ(f.calls_to(TUL_Randi).size(), k.spawn ? 3u : 0u);
    // The decremented value is stored on a spawning frame too, so the redraw appears as a second
    // store.
    std::vector<u32> timer_stores;
    for (const auto& w : log)
      if (w.addr == kGround + 0xD0 && w.data.size() == 4)
        timer_stores.push_back(u32(w.data[0]) << 24 | u32(w.data[1]) << 16 | u32(w.data[2]) << 8 | w.data[3]);
    ASSERT_FALSE(timer_stores.empty());
    EXPECT_EQ(timer_stores.front(), k.timer - 1);
    EXPECT_EQ(timer_stores.size(), k.spawn ? 2u : 1u);
  }
}

TEST_F(TivveryDriver, ColumnWeightsFollowEachColumnsHighestBlock) {
  struct Case {
    std::string what;
    std::vector<int> tops;
    std::vector<u8> weights;
  } cases[] = {
      {"empty grid", {-1, -1, -1, -1, -1, -1}, {6, 6, 6, 6, 6, 6}},
      {"tops 4, 3, 2, 1, 0, none", {4, 3, 2, 1, 0, -1}, {1, 2, 3, 4, 5, 6}},
      {"tops none, 0, 1, 2, 3, 4", {-1, 0, 1, 2, 3, 4}, {6, 5, 4, 3, 2, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_tops(k.tops);
    const u32 sp = r1();
    spawn_frame();
    // The driver keeps one weight byte per column at +0x28 of its frame, read here after it has
    // returned.
    for (u32 c = 0; c < 6; ++c) EXPECT_EQ(byte(sp - kDriverFrame + 0x28 + c), k.weights[c]) << "column " << c;
    u32 sum = 0;
    for (const u8 w : k.weights) sum += w;
    EXPECT_EQ(f.calls_to(TUL_Randi).at(0).arg(3), sum);
  }
  // Only the highest non-empty row counts, whatever lies below it.
  clear_grid();
  set_state(3, 2, 1);
  set_state(4, 4, 2);
  set_state(0, 4, 0);
  const u32 sp = r1();
  spawn_frame();
  EXPECT_EQ(byte(sp - kDriverFrame + 0x28 + 2), 2);
  EXPECT_EQ(byte(sp - kDriverFrame + 0x28 + 4), 1);
}

// The draw is compared with a running sum. Weights 1 to 6 give the bounds 1, 3, 6, 10, 15 and 21,
// so draw 0 picks column 0, draw 1 already picks column 1, and 14 picks column 4. Columns 0 to 2
// are the left stack, 3 to 5 the right. A full column closes its stack when the row 4 weight is 0;
// with weight 1 the same grid leaves all six open. 0xC8 must count as 200, not -56: five make
// 1000, so draw 1150 falls in column 5.
TEST_F(TivveryDriver, TheDrawWalksTheCandidatesOfTheGroupsLeftOpen) {
  struct Case {
    std::string what;
    std::vector<u32> weights;  // row 4, 3, 2, 1, 0, empty
    std::vector<int> tops;
    u32 draw, sum, column;
  } cases[] = {
      {"all six, first", {1, 2, 3, 4, 5, 6}, {4, 3, 2, 1, 0, -1}, 0, 21, 0},
      {"all six, on a boundary", {1, 2, 3, 4, 5, 6}, {4, 3, 2, 1, 0, -1}, 1, 21, 1},
      {"all six, last", {1, 2, 3, 4, 5, 6}, {4, 3, 2, 1, 0, -1}, 20, 21, 5},
      {"all six, one before the last", {1, 2, 3, 4, 5, 6}, {4, 3, 2, 1, 0, -1}, 14, 21, 4},
      {"left stack has a full column: right only", {0, 2, 3, 4, 5, 6}, {4, 3, 2, 1, 0, -1}, 4, 15, 4},
      {"right stack has a full column: left only", {0, 2, 3, 4, 5, 6}, {-1, 0, 1, 2, 3, 4}, 9, 15, 1},
      {"weights above 0x7F as unsigned bytes", {0xC8, 0xC8, 0xC8, 0xC8, 0xC8, 0xC8}, {4, 3, 2, 1, 0, -1}, 1150, 1200, 5},
      {"weights above 0x7F, middle", {0xC8, 0xC8, 0xC8, 0xC8, 0xC8, 0xFF}, {4, 3, 2, 1, 0, -1}, 250, 1255, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_weights(k.weights[0], k.weights[1], k.weights[2], k.weights[3], k.weights[4], k.weights[5]);
    set_tops(k.tops);
    draws = {k.draw, 1, 0};
    spawn_frame();
    EXPECT_EQ(f.calls_to(TUL_Randi).at(0).arg(3), k.sum);
    ASSERT_EQ(f.calls_to(kPlace).size(), 1u);
    EXPECT_EQ(f.calls_to(kPlace).at(0).arg(4), k.column);
  }
}

TEST_F(TivveryDriver, BothStacksWithAFullColumnSpawnNothingAndRedrawTheTimer) {
  // Columns 0 and 5 are full with weight 0, closing both stacks. The column and variety draws are
  // skipped, so the answer 3 goes to the timer as 10 + 3.
  set_weights(0, 2, 3, 4, 5, 6);
  set_tops({4, -1, -1, -1, -1, 4});
  draws = {3};
  spawn_frame();
  EXPECT_TRUE(f.calls_to(kPlace).empty());
  EXPECT_EQ(args_of(TUL_Randi, 3), (std::vector<u32>{20}));
  EXPECT_EQ(word(kGround + 0xD0), 13u);
  EXPECT_EQ(f.calls_to(kStep).size(), 30u);
}

// The row is one above the highest block in rows 0 to 3, and gaps below that block are not filled.
// Row 4 is left out of the search, so rows 1 and 4 yield 2.
TEST_F(TivveryDriver, TheNewBlockGoesAboveTheHighestOfRowsZeroToThree) {
  struct Case {
    std::string what;
    std::vector<u32> rows;  // occupied rows of the chosen column 2
    u32 row;
  } cases[] = {
      {"empty column", {}, 0},
      {"row 0", {0}, 1},
      {"rows 0 to 2", {0, 1, 2}, 3},
      {"a gap below row 2", {2}, 3},
      {"row 3 gives row 4", {0, 1, 2, 3}, 4},
      {"row 4 alone is not examined", {4}, 0},
      {"rows 1 and 4", {1, 4}, 2},
  };
  // With every weight 1 the draw equals the column, so 2 picks column 2 whatever its height.
  set_weights(1, 1, 1, 1, 1, 1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    clear_grid();
    for (const u32 r : k.rows) set_state(r, 2, 2);
    draws = {2, 1, 0};
    spawn_frame();
    const auto place = f.calls_to(kPlace);
    ASSERT_EQ(place.size(), 1u);
    EXPECT_EQ(place[0].arg(3), kGObj);
    EXPECT_EQ(place[0].arg(4), 2u);
    EXPECT_EQ(place[0].arg(5), k.row);
    EXPECT_EQ(place[0].arg(7), 1u);
  }
}

// Chance 0 gives variety 2 without a draw; otherwise the chance is the range and an answer of 0
// gives variety 2. 0x80000000 still draws, so it is not taken as negative. The draws flag in Case
// says whether this call happens, while the fixture's draws holds the answers.
TEST_F(TivveryDriver, TheVarietyIsTwoOneTimeInN) {
  struct Case {
    u32 chance, draw;
    u32 variety;
    bool draws;
  } cases[] = {{0, 5, 2, false}, {1, 0, 2, true}, {4, 0, 2, true}, {4, 3, 1, true}, {0x80000000, 1, 1, true}};
  set_weights(1, 1, 1, 1, 1, 1);
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("one in {:#x}, draw {}", k.chance, k.draw));
    f.set_u32(kParams + 0x20, k.chance);
    draws = {0, k.draw, 0};
    spawn_frame();
    EXPECT_EQ(f.calls_to(kPlace).at(0).arg(6), k.variety);
    std::vector<u32> expected = {6};
    if (k.draws) expected.push_back(k.chance);
    expected.push_back(20);
    EXPECT_EQ(args_of(TUL_Randi, 3), expected);
  }
}

// The timer is the lower bound plus a draw over the difference: -4 and 6 with answer 5 give 1 in
// either order. Equal bounds draw nothing. In the last case the difference fills an unsigned word,
// 0xFFFFFFFF, and the sum is 0x80000005.
TEST_F(TivveryDriver, TheNextTimerLiesBetweenItsBoundsInEitherOrder) {
  struct Case {
    i32 a, b;
    std::vector<u32> ranges;  // after the column and variety draws
    u32 timer;
  } cases[] = {
      {30, 10, {20}, 15}, {10, 30, {20}, 15}, {12, 12, {}, 12}, {-4, 6, {10}, 1}, {6, -4, {10}, 1},
      {i32(0x80000000), 0x7FFFFFFF, {0xFFFFFFFF}, 0x80000005},
  };
  set_weights(1, 1, 1, 1, 1, 1);
  // Chance 0 uses up no answer, so the second one, 5, reaches the timer.
  f.set_u32(kParams + 0x20, 0);
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{} and {}", k.a, k.b));
    f.set_u32(kParams + 0x00, u32(k.a));
    f.set_u32(kParams + 0x04, u32(k.b));
    draws = {0, 5};
    spawn_frame();
    std::vector<u32> expected = {6};
    expected.insert(expected.end(), k.ranges.begin(), k.ranges.end());
    EXPECT_EQ(args_of(TUL_Randi, 3), expected);
    EXPECT_EQ(word(kGround + 0xD0), k.timer);
  }
}

// Sites 0, 1 and 2 draw the column for the right, left and both stacks, 3 draws the variety, and 4
// or 5 the timer, depending on which bound is larger. A full column 0 closes the left stack, a
// full column 3 the right.
TEST_F(TivveryDriver, DrawsComeFromTheirOwnSites) {
  struct Case {
    std::string what;
    std::vector<int> tops;
    i32 a, b;
    std::vector<int> sites;
  } cases[] = {
      {"right candidates, a above b", {4, -1, -1, -1, -1, -1}, 30, 10, {0, 3, 4}},
      {"left candidates, a below b", {-1, -1, -1, 4, -1, -1}, 10, 30, {1, 3, 5}},
      {"all six", {-1, -1, -1, -1, -1, -1}, 10, 30, {2, 3, 5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_weights(0, 1, 1, 1, 1, 1);
    set_tops(k.tops);
    f.set_u32(kParams + 0x00, u32(k.a));
    f.set_u32(kParams + 0x04, u32(k.b));
    draws = {0, 1, 0};
    spawn_frame();
    EXPECT_EQ(sites_used(kDriver, TUL_Randi), k.sites);
    EXPECT_EQ(sites_used(kDriver, kPlace), (std::vector<int>{0}));
  }
}

// The weights add up to 3 for one stack and 6 for both, so 100 runs past the last candidate and no
// column is found. Each group has an assertion of its own.
TEST_F(TivveryDriver, ADrawPastTheWeightsStopsWithItsGroupsLine) {
  struct Case {
    std::string what;
    std::vector<int> tops;
    u32 line, condition;
    int site;
  } cases[] = {
      {"right candidates", {4, -1, -1, -1, -1, -1}, 1711, 0x803E7908, 0},
      {"left candidates", {-1, -1, -1, 4, -1, -1}, 1702, 0x803E7924, 1},
      {"all six", {-1, -1, -1, -1, -1, -1}, 1693, 0x803E7908, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_weights(0, 1, 1, 1, 1, 1);
    set_tops(k.tops);
    f.set_u32(kGround + 0xD0, u32(-1));
    f.clear_calls();
    draws = {100};
    EXPECT_EQ(call_stopped(kDriver, {kGObj}), k.line);
    const auto stop = f.calls_to(__assert);
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0].arg(3), kUnitFile);
    EXPECT_EQ(stop[0].arg(5), k.condition);
    EXPECT_EQ(sites_used(kDriver, __assert), (std::vector<int>{k.site}));
  }
}

TEST_F(TivveryDriver, EveryCellIsSteppedRowByRowBeforeTheRemovals) {
  // A running timer keeps spawn calls out of the log, leaving 30 steps and the four calls of one
  // removal.
  f.set_u32(kGround + 0xD0, 3);
  set_state(2, 2, 3);
  set_flags(2, 2, 0x10);
  call(kDriver, {kGObj});
  const auto steps = f.calls_to(kStep);
  ASSERT_EQ(steps.size(), 30u);
  for (u32 i = 0; i < 30; ++i) {
    EXPECT_EQ(steps[i].arg(3), kGObj);
    EXPECT_EQ(steps[i].arg(4), i % 6);
    EXPECT_EQ(steps[i].arg(5), i / 6);
  }
  const std::vector<u32> calls = targets();
  ASSERT_EQ(calls.size(), 34u);
  EXPECT_EQ(calls[29], kStep);
  EXPECT_EQ(std::vector<u32>(calls.begin() + 30, calls.end()),
            (std::vector<u32>{Ground_801C4A08, grMaterial_801C8CDC, TUL_JObjSetFlags, kCompact}));
}

TEST_F(TivveryDriver, RemovalsGoInGridOrderAndTheScanStartsAgainAfterEach) {
  f.set_u32(kGround + 0xD0, 3);
  const std::pair<u32, u32> cells[] = {{1, 4}, {3, 2}, {0, 0}};
  for (const auto& [row, col] : cells) {
    set_state(row, col, 1);
    // Each address carries its cell's index, 6 x row + column, so the arguments below name the
    // cell: 0xA00 is cell 10, (1, 4).
    f.set_u32(block(row, col) + 0x0C, 0x80780000 + 0x100 * (6 * row + col));
    f.set_u32(block(row, col) + 0x10, 0x80790000 + 0x100 * (6 * row + col));
    f.set_u32(block(row, col) + 0x14, joint(6 * row + col));
  }
  set_flags(1, 4, 0xFD);  // removal asked, every other flag but the removed bit
  set_flags(3, 2, 0x10);
  // Removing (1, 4) asks for the removal of (0, 0): the scan starts over.
  bool first = true;
  f.stub(kCompact, [&](rt::Cpu& c) {
    if (first) rt::write8(c, block(0, 0) + 1, 0x10);
    first = false;
  });
  const mem::WriteLog log = call(kDriver, {kGObj});
  // Cell 0 comes before cell 20: a scan that carried on from cell 10 would have reached (3, 2)
  // first.
  EXPECT_EQ(args_of(kCompact, 4), (std::vector<u32>{4, 0, 2}));
  EXPECT_EQ(args_of(kCompact, 5), (std::vector<u32>{1, 0, 3}));
  EXPECT_EQ(args_of(kCompact, 3), (std::vector<u32>(3, kGObj)));
  EXPECT_EQ(args_of(Ground_801C4A08, 3), (std::vector<u32>{0x80780A00, 0x80780000, 0x80781400}));
  EXPECT_EQ(args_of(grMaterial_801C8CDC, 3), (std::vector<u32>{0x80790A00, 0x80790000, 0x80791400}));
  EXPECT_EQ(args_of(TUL_JObjSetFlags, 3), (std::vector<u32>{joint(10), joint(0), joint(20)}));
  EXPECT_EQ(args_of(TUL_JObjSetFlags, 4), (std::vector<u32>(3, 0x10)));
  EXPECT_EQ(flags(1, 4), 0xEF);
  EXPECT_EQ(state(1, 4), 0u);
  EXPECT_EQ(flags(3, 2), 0x02);
  EXPECT_EQ(flags(0, 0), 0x02);
  // Three stores per removal: the request cleared, the removed bit set,
  // the state cleared.
  std::vector<std::string> stores;
  // Writes are split into bytes as offset:value, which shows the order of the stores as well as
  // their values.
  for (const auto& w : log)
    if (w.addr >= block(1, 4) && w.addr < block(1, 4) + 2)
      for (u32 b = 0; b < w.data.size(); ++b) stores.push_back(fmt::format("{}:{:02X}", w.addr + b - block(1, 4), w.data[b]));
  EXPECT_EQ(stores, (std::vector<std::string>{"1:ED", "1:EF", "0:00"}));
}

struct TivveryCompaction : TivveryFixture {
  // Column c's records, rows 0 to 4, each tagged with a word of its own.
  void set_column(u32 c, const std::vector<u32>& states) {
    for (u32 row = 0; row < 5; ++row) {
      for (u32 off = 0; off < 32; off += 4) f.set_u32(block(row, c) + off, 0xC0000000 + 0x100 * row + off);
      // The state sits in the high half of byte 0; the 5 in the low half must survive when the
      // compaction changes a state.
      f.set_u8(block(row, c), u8(states[row] << 4 | 0x05));
      f.set_u8(block(row, c) + 1, u8(0x80 | row));
    }
  }
  // The rows the records of rows 0 to 4 came from.
  std::vector<u32> origins(u32 c) {
    std::vector<u32> out;
    // The tag at +0x1C holds the starting row in its second lowest byte: 0xC000031C gives 3.
    for (u32 row = 0; row < 5; ++row) out.push_back((word(block(row, c) + 0x1C) >> 8) & 0xFF);
    return out;
  }
  std::vector<u32> states(u32 c) {
    std::vector<u32> out;
    for (u32 row = 0; row < 5; ++row) out.push_back(state(row, c));
    return out;
  }
};

// Whole records trade places, so emptied ones end up above the blocks that dropped. With two gaps,
// one round of neighbour swaps gives rows 1, 2, 3, 4, 0 and a second gives 2, 3, 4, 1, 0. A state
// 2 block that is first into the gap becomes 1, while the one behind it keeps its 2. State 3 does
// not drop and holds back what is above it, so {3, 0, 3, 1, 0} stays as it is.
TEST_F(TivveryCompaction, MovingBlocksDropIntoTheEmptiedRowWhole) {
  struct Case {
    std::string what;
    std::vector<u32> before, states_after, origins;
  } cases[] = {
      {"a falling block and its rider", {0, 1, 2, 0, 0}, {1, 2, 0, 0, 0}, {1, 2, 3, 4, 0}},
      {"a rider drops first and falls", {0, 2, 2, 0, 0}, {1, 2, 0, 0, 0}, {1, 2, 3, 4, 0}},
      {"a resting stack stays", {0, 3, 3, 3, 0}, {0, 3, 3, 3, 0}, {0, 1, 2, 3, 4}},
      {"a gap higher up", {3, 0, 1, 2, 1}, {3, 1, 2, 1, 0}, {0, 2, 3, 4, 1}},
      {"two gaps", {0, 0, 2, 1, 0}, {1, 1, 0, 0, 0}, {2, 3, 4, 1, 0}},
      {"a full column", {3, 1, 2, 2, 1}, {3, 1, 2, 2, 1}, {0, 1, 2, 3, 4}},
      {"the block above a resting one in a gap", {3, 0, 3, 1, 0}, {3, 0, 3, 1, 0}, {0, 1, 2, 3, 4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_column(3, k.before);
    // A neighbour with gaps below moving blocks, which must come out unchanged.
    set_column(2, {0, 1, 0, 2, 0});
    f.cpu().regs.gpr[3] = kGObj;
    // The third argument is no row of the grid; the outcome does not depend on it.
    call(kCompact, {kGObj, 3, 0x12345678});
    EXPECT_EQ(r3(), kGObj);
    EXPECT_EQ(states(3), k.states_after);
    EXPECT_EQ(origins(3), k.origins);
    for (u32 row = 0; row < 5; ++row) {
      // The rest of each record moved with it.
      EXPECT_EQ(byte(block(row, 3) + 1), 0x80 | k.origins[row]);
      EXPECT_EQ(byte(block(row, 3)) & 0x0F, 0x05);
      EXPECT_EQ(word(block(row, 3) + 0x08), 0xC0000008 + 0x100 * k.origins[row]);
    }
    EXPECT_EQ(states(2), (std::vector<u32>{0, 1, 0, 2, 0}));
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(TivveryCompaction, SwapsThroughTheBufferInItsFrame) {
  set_column(1, {0, 1, 0, 0, 0});
  // The 32-byte buffer at +0x18 reaches the end of the 0x38-byte frame. Its words at +0x04 and
  // +0x1C are compared because set_column rewrites the first two bytes of each record.
  const u32 sp = r1();
  call(kCompact, {kGObj, 1, 0});
  // The last exchange (rows 4 and 3) leaves row 4's old record in the buffer.
  EXPECT_EQ(word(sp - 0x38 + 0x18 + 0x1C), 0xC000041Cu);
  EXPECT_EQ(word(sp - 0x38 + 0x18 + 0x04), 0xC0000404u);
}

}  // namespace
}  // namespace korv::game::stage_tivvery_driver_test

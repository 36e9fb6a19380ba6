// The tivvery block grid's collision joins on the port fixture: the join
// pass over landed and removed cells (neighbours at the grid's edges, only
// resting partners, one request per pass, the joint word in the frame), the
// four corner steps around a removed cell with their preferred partners and
// the fourth step's test of the block left of the cell, and the touch
// callback's first non-empty match.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/tests/stage_tivvery_fixture.h"

namespace korv::game::stage_tivvery_joins_test {
namespace {

using stage_tivvery_fixture::TivveryFixture;

using Cell = std::pair<u32, u32>;  // (row, col)
using Join = std::pair<Cell, Cell>;

// Gives a cell a joint word that no other cell has, so a recorded call's arguments identify the
// cells it joined. Cell (0, 0) gets 0x100, (2, 2) gets 0x10E and (4, 5) gets 0x11D.
u32 joint_word(Cell c) { return 0x100 + 6 * c.first + c.second; }

// Starts a test from thirty cells in state 0 that already hold their joint words. Table tests run
// many cases on one fixture object, so they call clear_grid again before each case.
struct TivveryJoins : TivveryFixture {
  TivveryJoins() { clear_grid(); }
  void clear_grid() {
    // 960 bytes are 5 rows of 6 records of 32 bytes. This also wipes the joint words at +0x18, so
    // the loop that writes them has to come afterwards.
    for (u32 i = 0; i < 960; i += 4) f.set_u32(kBlocks + i, 0);
    for (u32 row = 0; row < 5; ++row)
      for (u32 col = 0; col < 6; ++col) f.set_u32(block(row, col) + 0x18, joint_word({row, col}));
  }
  void set_cells(const std::vector<Cell>& cells, u32 s) {
    for (const Cell& c : cells) set_state(c.first, c.second, s);
  }
  // Reads r3 and r4 of the recorded mpLib_800581DC calls in call order. The first of a pair is the
  // word of the block being joined and the second is its partner's, so comparing with words()
  // checks order and direction too.
  std::vector<std::pair<u32, u32>> joins() {
    std::vector<std::pair<u32, u32>> out;
    for (const auto& c : f.calls_to(mpLib_800581DC)) out.push_back({c.arg(3), c.arg(4)});
    return out;
  }
  // Turns expected cell pairs into the form joins() returns. The pair {(2, 2), (1, 2)} becomes
  // {0x10E, 0x108}, which is not equal to the same two cells the other way round.
  static std::vector<std::pair<u32, u32>> words(const std::vector<Join>& js) {
    std::vector<std::pair<u32, u32>> out;
    for (const Join& j : js) out.push_back({joint_word(j.first), joint_word(j.second)});
    return out;
  }
};

// Rows count upwards, so (1, 2) is the block below (2, 2). The pass tries the neighbours below,
// left, above and right, in that order, and skips those off the grid or not in state 3. For (4, 5)
// that leaves (3, 5) and then (4, 4); the resting diagonal (3, 4) gets no join.
TEST_F(TivveryJoins, ALandedBlockJoinsItsRestingNeighboursInOrder) {
  struct Case {
    std::string what;
    Cell cell;
    std::vector<Cell> resting, moving;
    std::vector<Join> joins;
  } cases[] = {
      {"corner (0, 0)", {0, 0}, {{1, 0}, {0, 1}}, {}, {{{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}}},
      {"corner (0, 0), moving neighbours", {0, 0}, {}, {{1, 0}, {0, 1}}, {}},
      {"corner (4, 5)", {4, 5}, {{3, 5}, {4, 4}, {3, 4}}, {}, {{{4, 5}, {3, 5}}, {{4, 5}, {4, 4}}}},
      {"middle, all four: below, left, above, right",
       {2, 2},
       {{1, 2}, {2, 1}, {3, 2}, {2, 3}, {1, 1}},
       {},
       {{{2, 2}, {1, 2}}, {{2, 2}, {2, 1}}, {{2, 2}, {3, 2}}, {{2, 2}, {2, 3}}}},
      {"right edge of the left stack joins across", {1, 2}, {{1, 3}}, {}, {{{1, 2}, {1, 3}}}},
      {"column 5 does not wrap", {2, 5}, {{3, 0}, {2, 4}}, {}, {{{2, 5}, {2, 4}}}},
      {"column 0 does not wrap", {3, 0}, {{2, 5}, {3, 1}}, {}, {{{3, 0}, {3, 1}}}},
  };
  // The expected joins are the same with the cell's own state at 3 or 0: the landed flag selects a
  // cell, and its state byte plays no part.
  for (const bool own_resting : {true, false})
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{}, own state {}", k.what, own_resting ? 3 : 0));
      f.clear_calls();
      clear_grid();
      set_cells(k.resting, 3);
      set_cells(k.moving, 1);
      // One moving neighbour is raised from state 1 to 2, so the case with moving neighbours
      // covers both non-resting states in one run.
      if (!k.moving.empty()) set_state(k.moving[0].first, k.moving[0].second, 2);
      set_state(k.cell.first, k.cell.second, own_resting ? 3 : 0);
      set_flags(k.cell.first, k.cell.second, 0xFD);  // every flag but the removed bit
      // Taken before the call, because the pass's 64-byte frame is located relative to the
      // caller's stack pointer.
      const u32 sp = r1();
      const mem::WriteLog log = call(kJoinPass, {kGObj});
      EXPECT_EQ(joins(), words(k.joins));
      // 0xFD without the landed bit 0x04 is 0xF9, so the pass must clear that one bit and leave
      // the others alone.
      EXPECT_EQ(flags(k.cell.first, k.cell.second), 0xF9);
      EXPECT_TRUE(f.calls_to(kRejoin).empty());
      bool frame_word = false;
      // Looks for the 4-byte write at offset 8 of the frame. Bytes are big-endian and the joint
      // words stay below 0x11E, so the last two bytes are enough to recognise the value. If there
      // are several such writes, the last one decides.
      for (const auto& w : log)
        if (w.addr == sp - 64 + 8 && w.data.size() == 4)
          frame_word = (u32(w.data[2]) << 8 | w.data[3]) == joint_word(k.cell);
      EXPECT_TRUE(frame_word);
    }
}

// The four cells form a resting square and two of them carry the landed bit. (1, 5) is flagged
// before (0, 4), yet the joins of (0, 4) come first, so the order follows the scan over the grid
// and not the order of the requests.
TEST_F(TivveryJoins, EveryLandedCellIsHandledInRowMajorOrder) {
  set_cells({{0, 4}, {0, 5}, {1, 4}, {1, 5}}, 3);
  set_flags(1, 5, 0x04);
  set_flags(0, 4, 0x04);
  call(kJoinPass, {kGObj});
  EXPECT_EQ(joins(), words({{{0, 4}, {1, 4}}, {{0, 4}, {0, 5}}, {{1, 5}, {0, 5}}, {{1, 5}, {1, 4}}}));
  EXPECT_EQ(flags(0, 4), 0);
  EXPECT_EQ(flags(1, 5), 0);
}

// Runs the pass three times over the same memory. Flags 0x06 ask for both kinds of work: the first
// pass joins the landed block and leaves 0x02, the second calls kRejoin and leaves 0x00, and the
// third finds nothing to do.
TEST_F(TivveryJoins, ARemovedCellIsRejoinedOnlyAfterItsLandedBitIsDone) {
  f.stub(kRejoin);
  set_cells({{2, 3}}, 3);
  set_flags(2, 4, 0x06);
  call(kJoinPass, {kGObj});
  EXPECT_EQ(joins(), words({{{2, 4}, {2, 3}}}));
  EXPECT_TRUE(f.calls_to(kRejoin).empty());
  EXPECT_EQ(flags(2, 4), 0x02);
  // Drops the recorded calls but not the grid's memory, so the flags left by one pass are the
  // input of the next while the calls are judged per pass.
  f.clear_calls();
  call(kJoinPass, {kGObj});
  EXPECT_TRUE(joins().empty());
  ASSERT_EQ(f.calls_to(kRejoin).size(), 1u);
  const auto rejoin = f.calls_to(kRejoin).at(0);
  EXPECT_EQ(rejoin.arg(3), kGObj);
  // kRejoin takes the column in r4 and the row in r5, the reverse of a Cell's order.
  EXPECT_EQ(rejoin.arg(4), 4u);
  EXPECT_EQ(rejoin.arg(5), 2u);
  EXPECT_EQ(flags(2, 4), 0x00);
  f.clear_calls();
  call(kJoinPass, {kGObj});
  EXPECT_TRUE(f.calls().empty());
}

// Corner 1 is below left of the removed cell, 2 above left, 3 below right and 4 above right. A
// resting diagonal block is joined to at most one partner: first the block directly below or above
// the cell, and failing that the one beside it. Around (2, 2), corner 1 is (1, 1), which tries (1,
// 2) and then (2, 1). With column 0, the block left of the cell is the previous record: (2, 0) is
// index 12, and index 11 is (1, 5).
TEST_F(TivveryJoins, TheCornerStepsJoinEachRestingDiagonalToOnePartner) {
  struct Case {
    std::string what;
    Cell cell;
    std::vector<Cell> resting, moving;
    std::vector<Join> joins;
  } cases[] = {
      {"corner 1 prefers the block below the cell", {2, 2}, {{1, 1}, {1, 2}, {2, 1}}, {}, {{{1, 1}, {1, 2}}}},
      {"corner 1 falls back to the left block", {2, 2}, {{1, 1}, {2, 1}}, {{1, 2}}, {{{1, 1}, {2, 1}}}},
      {"corner 1 with no partner", {2, 2}, {{1, 1}}, {{2, 1}}, {}},
      {"a moving diagonal joins nothing", {2, 2}, {{1, 2}, {2, 1}}, {{1, 1}}, {}},
      {"corner 2 prefers the block above the cell",
       {2, 2},
       {{3, 1}, {3, 2}, {2, 1}},
       {},
       {{{3, 1}, {3, 2}}}},  // (2, 1) also makes corner 4's test true: (3, 3) is not resting
      {"corner 2 falls back to the left block", {2, 2}, {{3, 1}, {2, 1}}, {}, {{{3, 1}, {2, 1}}}},
      {"corner 3 prefers the block below", {2, 2}, {{1, 3}, {1, 2}, {2, 3}}, {}, {{{1, 3}, {1, 2}}}},
      {"corner 3 falls back to the right block", {2, 2}, {{1, 3}, {2, 3}}, {}, {{{1, 3}, {2, 3}}}},
      {"corner 4 prefers the block above", {2, 2}, {{3, 3}, {3, 2}, {2, 1}}, {}, {{{3, 3}, {3, 2}}}},
      {"corner 4's fallback tests the left block, joins the right one's word",
       {2, 2},
       {{3, 3}, {2, 1}},
       {},
       {{{3, 3}, {2, 3}}}},
      {"corner 4 with only the right block resting joins nothing", {2, 2}, {{3, 3}, {2, 3}}, {}, {}},
      {"all four corners", {2, 2}, {{1, 1}, {1, 2}, {3, 1}, {3, 2}, {1, 3}, {3, 3}}, {},
       {{{1, 1}, {1, 2}}, {{3, 1}, {3, 2}}, {{1, 3}, {1, 2}}, {{3, 3}, {3, 2}}}},
      {"row 0 has no corners below", {0, 2}, {{1, 1}, {1, 2}, {1, 3}}, {}, {{{1, 1}, {1, 2}}, {{1, 3}, {1, 2}}}},
      {"row 4 has no corners above", {4, 2}, {{3, 1}, {3, 2}, {3, 3}}, {}, {{{3, 1}, {3, 2}}, {{3, 3}, {3, 2}}}},
      {"column 5 has no corners right", {2, 5}, {{1, 4}, {1, 5}, {3, 4}, {3, 5}, {1, 0}, {3, 0}}, {},
       {{{1, 4}, {1, 5}}, {{3, 4}, {3, 5}}}},
      {"column 0 has no corners left", {2, 0}, {{1, 1}, {1, 0}, {3, 1}, {3, 0}, {1, 5}, {3, 5}}, {},
       {{{1, 1}, {1, 0}}, {{3, 1}, {3, 0}}}},
      {"column 0's corner 4 tests the last block of the row below", {2, 0}, {{3, 1}, {1, 5}}, {}, {{{3, 1}, {2, 1}}}},
      {"column 0's corner 4 without it", {2, 0}, {{3, 1}, {2, 1}}, {}, {}},
      {"the cell's own state is not tested", {2, 2}, {{2, 2}, {1, 1}, {1, 2}}, {}, {{{1, 1}, {1, 2}}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    clear_grid();
    set_cells(k.resting, 3);
    // Uses state 2 for moving blocks. Neither the diagonal nor a partner in that state counts as
    // resting.
    set_cells(k.moving, 2);
    // The Cell is (row, col) but the function wants the column first, hence second before first.
    call(kRejoin, {kGObj, k.cell.second, k.cell.first});
    EXPECT_EQ(joins(), words(k.joins));
  }
}

TEST_F(TivveryJoins, TheRemovalExampleJoinsTheUpperPairOnly) {
  // Removal at (2, 3) with (3, 2), (3, 3) and (2, 2) resting.
  set_cells({{3, 2}, {3, 3}, {2, 2}}, 3);
  // Column 3, row 2. Corner 2 is (3, 2), and its first partner (3, 3) rests, so the fallback (2,
  // 2) is not used. The other three diagonals are in state 0, which leaves a single join.
  call(kRejoin, {kGObj, 3, 2});
  EXPECT_EQ(joins(), words({{{3, 2}, {3, 3}}}));
}

TEST_F(TivveryJoins, TheFirstCellsFourthCornerTreatsTheBytesBeforeTheArrayAsNotResting) {
  // The word before block (0, 0) belongs to no block: a resting pattern
  // there joins nothing.
  f.set_u32(kBlocks - 32, 0x30000000);
  set_cells({{1, 1}}, 3);
  call(kRejoin, {kGObj, 0, 0});
  EXPECT_TRUE(joins().empty());
  // With (1, 0) resting, the first partner of corner 4 is there and the same diagonal (1, 1) is
  // joined. This shows that the empty result above came from the missing partner and not from the
  // corner being skipped.
  set_cells({{1, 0}}, 3);
  f.clear_calls();
  call(kRejoin, {kGObj, 0, 0});
  EXPECT_EQ(joins(), words({{{1, 1}, {1, 0}}}));
}

TEST_F(TivveryJoins, TheCornerStepsUseTheirOwnCallSites) {
  // (3, 2) is left out on purpose: it is the first partner of both upper corners, so they fall
  // back while the lower ones share (1, 2). A corner has two call sites, first partner then
  // fallback, numbered 0 and 1 for corner 1 up to 6 and 7 for corner 4.
  set_cells({{1, 1}, {1, 2}, {3, 1}, {2, 1}, {1, 3}, {2, 3}, {3, 3}}, 3);
  call(kRejoin, {kGObj, 2, 2});
  // Corner 1 first partner, corner 2 second, corner 3 first, corner 4 second.
  EXPECT_EQ(sites_used(kRejoin, mpLib_800581DC), (std::vector<int>{0, 3, 4, 7}));
  EXPECT_EQ(joins(), words({{{1, 1}, {1, 2}}, {{3, 1}, {2, 1}}, {{1, 3}, {1, 2}}, {{3, 3}, {2, 3}}}));
}

// Marking sets bit 0x08 in the flags byte of one block, the lowest non-empty one in grid order
// whose joint word matches. With (0, 0) empty and both (2, 2) and (4, 5) filled, only (2, 2) is
// marked.
TEST_F(TivveryJoins, TouchMarksTheFirstNonEmptyBlockHoldingTheJoint) {
  struct Case {
    std::string what;
    std::vector<std::pair<Cell, u32>> holders;  // cell and its state
    u32 joint;
    std::vector<Cell> marked;
  } cases[] = {
      {"one holder", {{{3, 4}, 3}}, 0x77, {{3, 4}}},
      {"empty holders are skipped", {{{0, 0}, 0}, {{2, 2}, 1}, {{4, 5}, 2}}, 0x77, {{2, 2}}},
      {"only empty holders", {{{0, 0}, 0}, {{1, 1}, 0}}, 0x77, {}},
      {"no holder", {}, 0x77, {}},
      {"the whole word is compared", {{{1, 2}, 3}}, 0x80000077, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    clear_grid();
    for (const auto& [cell, s] : k.holders) {
      set_state(cell.first, cell.second, s);
      // 0x77 lies outside the 0x100 to 0x11D range that clear_grid hands out, so cells that are
      // not listed as holders cannot match.
      f.set_u32(block(cell.first, cell.second) + 0x18, 0x77);
      // The bits set beforehand show that the mark is added to the byte: 0x81 becomes 0x89 on the
      // marked block and stays 0x81 on the skipped ones.
      set_flags(cell.first, cell.second, 0x81);
    }
    // This callback takes the ground object itself, where the pass and the corner steps take
    // kGObj.
    call(kTouch, {kGround, k.joint});
    for (const auto& [cell, s] : k.holders) {
      bool marked = false;
      for (const Cell& m : k.marked) marked = marked || m == cell;
      EXPECT_EQ(flags(cell.first, cell.second), marked ? 0x89 : 0x81) << cell.first << "," << cell.second;
      EXPECT_EQ(state(cell.first, cell.second), s);
    }
    EXPECT_TRUE(f.calls().empty());
  }
}

}  // namespace
}  // namespace korv::game::stage_tivvery_joins_test

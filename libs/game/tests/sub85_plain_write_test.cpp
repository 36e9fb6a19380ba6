// Saving a plain segment: one copy per block, compared when it is whole and
// rewritten in place with the next generation; missing blocks take the
// segment's stale copies, then spare blocks; stale copies left over are
// freed; segment 0 always lives in physical block 0 behind the header.
// Queued as commands or done at once. By the ports alone and in lockstep
// with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub85_writes.h"

namespace korv::game::save_testing {
namespace {

using namespace writes;

constexpr u32 kFrame = testing::kStackTop - 1352;

// A read with destination 0 and length 0, queued ahead of a write to physical block 0 so that the
// header there can be kept.
std::vector<u32> read_block0_words() { return {2, kDesc, J, J, 0, 0, 0, 0, 0}; }

// Segment 1 plain with `size` bytes (logical 1 ..), segment 2 of kind 1 with
// one block (logical 1 + n): N = n + 2.
void plain(SaveMachine& m, i32 size) { file(m, {{3, 0}, {3, size}, {1, 100}}); }

struct QueueCase {
  const char* what;
  u32 segment;
  std::vector<std::pair<i32, i32>> segments;
  std::vector<Block> blocks;
  i32 result;
  std::vector<std::vector<u32>> commands;
};

TEST(SavePlainWrite, QueuesComparesFreesAndWritesInPlace) {
  // The 490 bytes split into 480 and 10, logical blocks 1 and 2. Segment 2 takes logical block 3
  // and asks for one spare, so physical blocks run to 4.
  const std::vector<std::pair<i32, i32>> seg1 = {{3, 0}, {3, 490}, {1, 100}};
  // Blocks are given as physical number, map entry and generation. A copy is compared only when it
  // is complete and of one generation; 9 beside 8 goes straight to the writes. The new generation
  // is one past the newest holder's: 10 and 9 for logical block 1 give 11, although the block
  // holding 10 is not the one rewritten. 255 is followed by 0, and a segment with no current block
  // starts at 0.
  const QueueCase cases[] = {
      {"whole",
       1,
       seg1,
       {{1, 1, 9}, {2, 2, 9}, {3, 3, 9}},
       0,
       {compare_words(1, 1, 9, 0, 480), compare_words(2, 2, 9, 480, 10), marker_words(),
        write_words(1, 1, 1, 10, 0, 480), write_words(1, 2, 2, 10, 480, 10)}},
      {"the first save: stale copies from the end, then spares",
       1,
       seg1,
       {{1, -1, 0}, {2, -32767, 0}, {3, 3, 9}, {4, -2, 0}},
       0,
       {write_words(1, 4, 1, 0, 0, 480), write_words(1, 1, 2, 0, 480, 10)}},
      {"a spare block fills the last gap",
       1,
       seg1,
       {{1, 1, 9}, {2, -32767, 0}, {3, 3, 9}, {4, -5, 0}},
       0,
       {write_words(1, 1, 1, 10, 0, 480), write_words(1, 4, 2, 10, 480, 10)}},
      {"an older block: rewritten in place, nothing compared",
       1,
       seg1,
       {{1, 1, 9}, {2, 2, 8}, {3, 3, 9}},
       0,
       {write_words(1, 1, 1, 10, 0, 480), write_words(1, 2, 2, 10, 480, 10)}},
      {"generation 255 is followed by 0",
       1,
       seg1,
       {{1, 1, 255}, {2, 2, 255}, {3, 3, 9}},
       0,
       {compare_words(1, 1, 255, 0, 480), compare_words(2, 2, 255, 480, 10), marker_words(),
        write_words(1, 1, 1, 0, 0, 480), write_words(1, 2, 2, 0, 480, 10)}},
      {"0 and 255: newest 0, not whole",
       1,
       seg1,
       {{1, 1, 0}, {2, 2, 255}, {3, 3, 9}},
       0,
       {write_words(1, 1, 1, 1, 0, 480), write_words(1, 2, 2, 1, 480, 10)}},
      {"two blocks hold logical block 1: the higher is the copy",
       1,
       seg1,
       {{1, 1, 10}, {2, 2, 9}, {3, 3, 9}, {4, 1, 9}},
       0,
       {write_words(1, 4, 1, 11, 0, 480), write_words(1, 2, 2, 11, 480, 10)}},
      {"three stale copies for two blocks: the first is freed",
       1,
       seg1,
       {{1, -1, 0}, {2, -2, 0}, {3, 3, 9}, {4, -1, 0}},
       0,
       {free_words(1, 1), write_words(1, 4, 1, 0, 0, 480), write_words(1, 2, 2, 0, 480, 10)}},
      {"nothing to fill a gap with", 1, seg1, {{1, 1, 9}, {2, 0, 9}, {3, 3, 9}, {4, 0, 9}}, -257, {}},
      {"an empty segment", 1, {{3, 0}, {3, 0}, {1, 100}}, {}, 0, {marker_words()}},
      {"segment 0 within its room",
       0,
       {{3, 100}},
       {{0, 0, 4}},
       0,
       {compare_words(0, 0, 4, 0, 100), marker_words(), read_block0_words(), write_words(0, 0, 0, 5, 0, 100)}},
      {"segment 0 one byte past its room",
       0,
       {{3, 333}},
       {{0, 0, 4}, {1, 1, 4}},
       0,
       {compare_words(0, 0, 4, 0, 332), compare_words(1, 1, 4, 332, 1), marker_words(), read_block0_words(),
        write_words(0, 0, 0, 5, 0, 332), write_words(0, 1, 1, 5, 332, 1)}},
      {"physical block 0 holding something else is still written",
       0,
       {{3, 100}, {3, 2 * 480}},
       {{0, -32767, 0}, {1, 1, 4}, {2, 0, 3}},
       0,
       {free_words(0, 2), read_block0_words(), write_words(0, 0, 0, 0, 0, 100)}},
      {"a segment index past 8 starts at logical block 0 elsewhere",
       9,
       {{3, 0}, {3, 480}},
       {{1, 0, 2}, {0, 0, 4}},
       0,
       {compare_words(1, 0, 2, 0, 20), marker_words(), write_words(9, 1, 0, 3, 0, 20)}},
  };
  // Gaps are filled from the segment's highest stale copy downward, whatever logical number it
  // had: with -1 in block 1 and -2 in block 4, block 4 becomes logical 1 and block 1 logical 2.
  // Stale copies beyond the need are freed before the writes, and -257 results when no negative
  // entry is left for a gap.
  for (const QueueCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      file(m, c.segments);
      if (c.segment == 9) m.set_u32(kDesc + desc::segbuf(0), 20);  // segment 9's size word
      put(m, c.blocks);
      EXPECT_EQ(i32(m.run(guest::fn_803B0120, {kDesc, c.segment, kSource, 1, kCallback})), c.result);
      EXPECT_EQ(queued(m), c.commands);
      // Success leaves operation 4 active with its callback and segment, and the batch mark at -1.
      // A plan that fails with -257 has queued nothing and leaves these words at 0.
      if (c.result == 0) {
        EXPECT_EQ(m.active(), (std::vector<u32>{4, kDesc, kCallback, c.segment}));
        EXPECT_EQ(m.word(kMark), -1);
      } else {
        EXPECT_EQ(m.active(), (std::vector<u32>{0, 0, 0, 0}));
        EXPECT_EQ(m.word(kMark), 0);
      }
    }
  }
}

TEST(SavePlainWrite, BuildsEachCommandInItsOwnFrameRecord) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    file(m, {{3, 333}, {3, 100}});
    // Block 2 holds a stale copy of logical block 1, so this run also frees a block and uses seven
    // records: two compares, the marker, the free, the read of block 0, its write and the last
    // write.
    put(m, {{0, 0, 4}, {1, 1, 4}, {2, -1, 0}});
    EXPECT_EQ(m.run(guest::fn_803B0120, {kDesc, 0, kSource, 1, kCallback}), 0u);
    EXPECT_EQ(m.record_sources(kFrame), (std::vector<u32>{392, 352, 452, 272, 232, 192, 112}));
    // A last block written into physical block 0 reads it from its own record.
    file(m, {{3, 100}});
    put(m, {{0, 0, 4}});
    // Drops the first run's calls, so that the sources checked next are those of the second run
    // alone.
    m.forget_calls();
    EXPECT_EQ(m.run(guest::fn_803B0120, {kDesc, 0, kSource, 1, kCallback}), 0u);
    EXPECT_EQ(m.record_sources(kFrame), (std::vector<u32>{352, 452, 152, 112}));
  }
}

TEST(SavePlainWrite, RollsBackWhenTheRingFillsUp) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    plain(m, 490);
    put(m, {{1, 1, 9}, {2, 2, 9}, {3, 3, 9}});
    // Slot 4 is occupied, so four of the five commands fit: two compares, the marker and the write
    // of block 1. The last write is refused, and the rollback resets the tail and the four kinds
    // but not the other words, hence the 1 still found in slot 3.
    m.set_u32(kHead, 4);
    m.set_u32(command_at(4), 4);
    EXPECT_EQ(i32(m.run(guest::fn_803B0120, {kDesc, 1, kSource, 1, kCallback})), -265);
    EXPECT_EQ(m.u32_at(kTail), 0u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(m.command(i, 0), 0u) << i;
    EXPECT_EQ(m.command(3, 12), 1u) << "the copied words stay";
  }
}

// ---- direct mode ------------------------------------------------------------------------------

TEST(SavePlainWrite, DirectModeLeavesAMatchingCopyAlone) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    plain(m, 490);
    put(m, {{1, 1, 9}, {2, 2, 9}, {3, 3, 9}});
    put_on_card(m, 1, 1, 9, 0, 480);
    put_on_card(m, 2, 2, 9, 480, 10);
    // Result 1 tells a match from a finished save, which returns 0. Both blocks are read for the
    // comparison, and the file is closed although nothing was written.
    EXPECT_EQ(m.run(guest::fn_803B0120, {kDesc, 1, kSource, 0, kCallback}), 1u);
    EXPECT_EQ(m.calls_to(guest::CARDRead).size(), 2u);
    EXPECT_TRUE(written(m).empty());
    EXPECT_EQ(m.calls_to(guest::CARDClose).size(), 1u);
  }
}

TEST(SavePlainWrite, DirectModeFreesStaleCopiesAndRewritesInPlace) {
  struct Case {
    const char* what;
    u32 segment;
    std::vector<std::pair<i32, i32>> segments;
    std::vector<Block> blocks;
    std::vector<u32> written;
    std::vector<Block> after;
  };
  // Freeing is itself a card write: block 1 is written first to free it, then blocks 4 and 2 take
  // logical blocks 1 and 2.
  const Case cases[] = {
      {"a differing block",
       1,
       {{3, 0}, {3, 490}, {1, 100}},
       {{1, 1, 9}, {2, 2, 9}, {3, 3, 9}},
       {1, 2},
       {{1, 1, 10}, {2, 2, 10}}},
      {"a stale copy left over",
       1,
       {{3, 0}, {3, 490}, {1, 100}},
       {{1, -1, 0}, {2, -2, 0}, {3, 3, 9}, {4, -1, 0}},
       {1, 4, 2},
       {{1, -32767, 0}, {4, 1, 0}, {2, 2, 0}}},
      {"segment 0 in physical block 0", 0, {{3, 100}}, {{0, 0, 4}}, {0}, {{0, 0, 5}}},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      file(m, c.segments);
      put(m, c.blocks);
      m.card.assign(6 * kB, 0x4B);  // nothing on the card matches
      EXPECT_EQ(m.run(guest::fn_803B0120, {kDesc, c.segment, kSource, 0, kCallback}), 0u);
      EXPECT_EQ(written(m), c.written);
      expect_blocks(m, c.after);
      if (c.segment == 0) {
        // Physical block 0 is read before it is rebuilt behind the header.
        EXPECT_EQ(m.calls_to(guest::CARDRead).back().arg(6), 0u);
        // The header region in front of segment 0's data is 148 bytes long and must keep its fill.
        // Byte 18 of the block header behind it is the generation, raised from 4 to 5.
        EXPECT_EQ(std::vector<u8>(m.card.begin(), m.card.begin() + 148), std::vector<u8>(148, 0x4B));
        EXPECT_EQ(m.card[148 + 18], 5);
      }
    }
  }
}

TEST(SavePlainWrite, DirectModeFailures) {
  // The lists opens, writes and closes script the results of successive card calls, so {0, -5}
  // lets the first write pass and fails the second. The after list names only the blocks to check.
  struct Case {
    const char* what;
    std::vector<Block> blocks;
    std::vector<i32> opens, writes, closes;
    i32 state;
    i32 result;
    std::vector<Block> after;
    u32 closes_made;
  };
  const std::vector<Block> whole = {{1, 1, 9}, {2, 2, 9}, {3, 3, 9}};
  // The close count follows the open: none when a running card call or a failed open ends the save
  // early, one in the other cases, even when no block is found for a gap. A failed write marks its
  // own block -32767 while block 1, already written, keeps generation 10. A failed free stops
  // before block 4 is touched, and a failed close gives -267 although block 2 has its new
  // generation.
  const Case cases[] = {
      {"a card call in flight", whole, {}, {}, {}, 1, -264, {}, 0},
      {"the open fails", whole, {-4}, {}, {}, 0, -4, {}, 0},
      {"a write fails", whole, {}, {0, -5}, {}, 0, -5, {{1, 1, 10}, {2, -32767, 0}}, 1},
      {"freeing a stale copy fails",
       {{1, -1, 0}, {2, -2, 0}, {3, 3, 9}, {4, -1, 0}},
       {},
       {-6},
       {},
       0,
       -6,
       {{1, -32767, 0}, {4, -1, 0}},
       1},
      {"the last close fails", whole, {}, {}, {-2}, 0, -267, {{2, 2, 10}}, 1},
      {"nothing to fill a gap with: opened and closed",
       {{1, 1, 9}, {2, 0, 9}, {3, 3, 9}, {4, 0, 9}},
       {},
       {},
       {},
       0,
       -257,
       {},
       1},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      plain(m, 490);
      put(m, c.blocks);
      m.set_u32(kState, u32(c.state));
      // The fill matches none of the blocks, so the comparison cannot end a case early with result
      // 1.
      m.card.assign(6 * kB, 0x4B);
      for (const i32 r : c.opens) m.answer(guest::CARDFastOpen, {r});
      for (const i32 r : c.writes) m.answer(guest::CARDWrite, {r});
      for (const i32 r : c.closes) m.answer(guest::CARDClose, {r});
      EXPECT_EQ(i32(m.run(guest::fn_803B0120, {kDesc, 1, kSource, 0, kCallback})), c.result);
      expect_blocks(m, c.after);
      EXPECT_EQ(m.calls_to(guest::CARDClose).size(), c.closes_made);
    }
  }
}

}  // namespace
}  // namespace korv::game::save_testing

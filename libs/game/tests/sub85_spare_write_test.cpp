// Saving a segment through spare blocks: the current copy compared when it
// is whole, the new copy written with the next generation into the
// segment's stale copies, then spare blocks, then the current copy's own
// blocks, surplus stale copies freed, the old copy marked stale. Queued as
// commands or done at once. By the ports alone and in lockstep with the
// guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub85_writes.h"

namespace korv::game::save_testing {
namespace {

using namespace writes;

// Equal to the guest function's frame size, so record_sources yields the same offsets as its
// LOCAL() records.
constexpr u32 kFrame = testing::kStackTop - 1352;

// Segment 1 of kind 1 with `size` bytes (logical blocks 1 ..), segment 2 plain
// with one block (logical 1 + n): N = 2n + 1.
void spare(SaveMachine& m, i32 size) { file(m, {{3, 0}, {1, size}, {3, 100}}); }

// A block is {physical, logical, generation}. A negative logical number marks a stale copy of that
// logical block, which may be overwritten.
struct QueueCase {
  const char* what;
  std::vector<Block> blocks;
  i32 result;
  std::vector<std::vector<u32>> commands;
};

TEST(SaveSpareWrite, QueuesTheNewCopyIntoOtherBlocks) {
  // The 490 bytes split into 480 + 10, so segment 1 owns logical blocks 1 and 2 and the other
  // segment owns 3. A new copy takes the newest generation plus one. Compares and the marker
  // appear only when both current blocks carry the newest generation. In the case with two holders
  // of logical block 1, physical block 3 of generation 8 replaces block 1 as current, so the copy
  // is not whole and nothing is compared.
  const QueueCase cases[] = {
      {"whole, into its stale copies",
       {{1, 1, 9}, {2, 2, 9}, {3, -1, 8}, {4, -2, 8}, {5, 3, 9}},
       0,
       {compare_words(1, 1, 9, 0, 480), compare_words(2, 2, 9, 480, 10), marker_words(),
        write_words(1, 3, 1, 10, 0, 480), write_words(1, 4, 2, 10, 480, 10)}},
      {"the first save takes spare blocks from the end",
       {{2, -3, 1}, {5, 3, 9}},
       0,
       {write_words(1, 4, 1, 0, 0, 480), write_words(1, 3, 2, 0, 480, 10)}},
      {"three stale copies: the third is freed first",
       {{1, -1, 0}, {2, -2, 0}, {3, -1, 0}, {4, 1, 9}, {5, 3, 9}},
       0,
       {free_words(1, 3), write_words(1, 1, 1, 10, 0, 480), write_words(1, 2, 2, 10, 480, 10)}},
      {"too few other blocks: the current copy's own",
       {{1, 1, 9}, {2, 2, 9}, {4, 3, 9}, {5, 0, 9}},
       0,
       {compare_words(1, 1, 9, 0, 480), compare_words(2, 2, 9, 480, 10), marker_words(),
        write_words(1, 3, 1, 10, 0, 480), write_words(1, 1, 2, 10, 480, 10)}},
      {"generation 255 is followed by 0",
       {{1, 1, 255}, {2, 2, 255}, {3, -1, 0}, {4, -2, 0}, {5, 3, 9}},
       0,
       {compare_words(1, 1, 255, 0, 480), compare_words(2, 2, 255, 480, 10), marker_words(),
        write_words(1, 3, 1, 0, 0, 480), write_words(1, 4, 2, 0, 480, 10)}},
      {"0 and 255: newest 0, not whole",
       {{1, 1, 0}, {2, 2, 255}, {3, -1, 0}, {4, -2, 0}, {5, 3, 9}},
       0,
       {write_words(1, 3, 1, 1, 0, 480), write_words(1, 4, 2, 1, 480, 10)}},
      {"two blocks hold logical block 1: the higher is current",
       {{1, 1, 9}, {2, 2, 9}, {3, 1, 8}, {4, -1, 0}, {5, 3, 9}},
       0,
       {write_words(1, 4, 1, 10, 0, 480), write_words(1, 3, 2, 10, 480, 10)}},
      {"not enough blocks at all", {{1, 1, 9}, {2, 0, 9}, {3, 0, 9}, {4, 0, 9}, {5, 3, 9}}, -257, {}},
  };
  for (const QueueCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      spare(m, 490);
      put(m, c.blocks);
      EXPECT_EQ(i32(m.run(guest::fn_803AF3F0, {kDesc, 1, kSource, 1, kCallback})), c.result);
      EXPECT_EQ(queued(m), c.commands);
      if (c.result == 0) {
        EXPECT_EQ(m.active(), (std::vector<u32>{3, kDesc, kCallback, 1}));
        // Activation closes the batch and sets the mark to -1; the refused case never gets that
        // far.
        EXPECT_EQ(m.word(kMark), -1);
      } else {
        EXPECT_EQ(m.active(), (std::vector<u32>{0, 0, 0, 0}));
        EXPECT_EQ(m.word(kMark), 0) << "the mark of the batch begun";
      }
    }
  }
}

TEST(SaveSpareWrite, BuildsEachCommandInItsOwnFrameRecord) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    spare(m, 490);
    // Two live blocks, and three stale ones where two are needed, make a single call use every
    // record: full and last compare (392, 352), marker (452), freeing write (272), full and last
    // write (192, 112).
    put(m, {{1, 1, 9}, {2, 2, 9}, {3, -1, 0}, {4, -2, 0}, {5, -1, 0}});
    EXPECT_EQ(m.run(guest::fn_803AF3F0, {kDesc, 1, kSource, 1, kCallback}), 0u);
    EXPECT_EQ(m.record_sources(kFrame), (std::vector<u32>{392, 352, 452, 272, 192, 112}));
  }
}

TEST(SaveSpareWrite, ASegmentZeroBeyondItsRoomIsWrittenAsOneBlock) {
  // 400 bytes count two blocks, but a block carries 480: the first target
  // gets all of them and the second is not written.
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    file(m, {{1, 400}, {1, 100}});
    // Physical block 3 belongs to the other segment, so 2 is the highest spare block and is taken
    // first. No copy of segment 0 exists, which makes the new generation 0.
    put(m, {{3, 2, 1}});
    EXPECT_EQ(m.run(guest::fn_803AF3F0, {kDesc, 0, kSource, 1, kCallback}), 0u);
    EXPECT_EQ(queued(m), (std::vector<std::vector<u32>>{write_words(0, 2, 0, 0, 0, 400)}));
  }
}

TEST(SaveSpareWrite, AnEmptySegmentQueuesOnlyTheMarker) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    spare(m, 0);
    // With no blocks the copy counts as whole, because no block fails the test. The compare phase
    // queues nothing, the marker follows, and the write loop has nothing to do.
    EXPECT_EQ(m.run(guest::fn_803AF3F0, {kDesc, 1, kSource, 1, kCallback}), 0u);
    EXPECT_EQ(queued(m), (std::vector<std::vector<u32>>{marker_words()}));
  }
}

TEST(SaveSpareWrite, RollsBackWhenTheRingFillsUp) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    spare(m, 490);
    put(m, {{1, 1, 9}, {2, 2, 9}, {3, -1, 8}, {4, -2, 8}, {5, 3, 9}});
    // Four entries are free: two compares, the marker and the first write fill them, and the
    // second write fails. All four kinds must then be back at 0.
    m.set_u32(kHead, 4);
    m.set_u32(command_at(4), 4);
    EXPECT_EQ(i32(m.run(guest::fn_803AF3F0, {kDesc, 1, kSource, 1, kCallback})), -265);
    EXPECT_EQ(m.u32_at(kTail), 0u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(m.command(i, 0), 0u) << i;
    EXPECT_EQ(m.command(3, 12), 3u) << "the copied words stay";
  }
}

// ---- direct mode ------------------------------------------------------------------------------

void current_on_card(SaveMachine& m, u8 gen) {
  put_on_card(m, 1, 1, gen, 0, 480);
  put_on_card(m, 2, 2, gen, 480, 10);
  // Room for physical blocks 0 to 5, so that writes to the stale and spare blocks stay inside the
  // card image.
  if (m.card.size() < 6 * kB) m.card.resize(6 * kB, 0);
}

TEST(SaveSpareWrite, DirectModeLeavesAMatchingCopyAlone) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    spare(m, 490);
    put(m, {{1, 1, 9}, {2, 2, 9}, {3, -1, 8}, {4, -2, 8}, {5, 3, 9}});
    current_on_card(m, 9);
    // The result 1 tells the caller that the card already holds these bytes. It comes after both
    // compares and the close, before any block is written or remapped.
    EXPECT_EQ(m.run(guest::fn_803AF3F0, {kDesc, 1, kSource, 0, kCallback}), 1u);
    EXPECT_EQ(m.calls_to(guest::CARDRead).size(), 2u);
    EXPECT_TRUE(written(m).empty());
    EXPECT_EQ(m.map(3), -1);
    EXPECT_EQ(m.calls_to(guest::CARDClose).size(), 1u);
  }
}

TEST(SaveSpareWrite, DirectModeWritesTheNewCopyAndMarksTheOldOneStale) {
  struct Case {
    const char* what;
    std::vector<Block> blocks;
    std::vector<u32> written;
    std::vector<Block> after;
  };
  // Stale marking negates the logical number and keeps the generation, so {1, 1, 9} becomes {1,
  // -1, 9}. A freed block gets -32767 and generation 0. In the last case block 1 moves from
  // holding logical block 1 to logical block 2, and only block 2 is left to be marked.
  const Case cases[] = {
      {"into the stale copies",
       {{1, 1, 9}, {2, 2, 9}, {3, -1, 8}, {4, -2, 8}, {5, 3, 9}},
       {3, 4},
       {{1, -1, 9}, {2, -2, 9}, {3, 1, 10}, {4, 2, 10}}},
      {"a surplus stale copy freed first",
       {{1, -1, 0}, {2, -2, 0}, {3, -1, 0}, {4, 1, 9}, {5, 3, 9}},
       {3, 1, 2},
       {{1, 1, 10}, {2, 2, 10}, {3, -32767, 0}, {4, -1, 9}}},
      {"the current copy's own blocks are not marked",
       {{1, 1, 9}, {2, 2, 9}, {4, 3, 9}, {5, 0, 9}},
       {3, 1},
       {{1, 2, 10}, {2, -2, 9}, {3, 1, 10}}},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      spare(m, 490);
      put(m, c.blocks);
      current_on_card(m, 7);  // never the newest generation: nothing matches
      EXPECT_EQ(m.run(guest::fn_803AF3F0, {kDesc, 1, kSource, 0, kCallback}), 0u);
      EXPECT_EQ(written(m), c.written);
      expect_blocks(m, c.after);
      EXPECT_EQ(m.calls_to(guest::CARDClose).size(), 1u);
    }
  }
}

TEST(SaveSpareWrite, DirectModeFailures) {
  struct Case {
    const char* what;
    std::vector<Block> blocks;
    std::vector<i32> writes, closes;
    i32 state;
    i32 result;
    // The map after the failure. Old blocks are marked stale only once every write has succeeded,
    // so after a failed second write block 2 is still live with generation 9, while the failed
    // target 4 is dropped as -32767.
    std::vector<Block> after;
  };
  const std::vector<Block> stale = {{1, 1, 9}, {2, 2, 9}, {3, -1, 8}, {4, -2, 8}, {5, 3, 9}};
  // Write errors come back unchanged, here -5 and -6, while a failed close becomes -267 even
  // though the new blocks are already recorded.
  const Case cases[] = {
      {"a card call in flight", stale, {}, {}, 1, -264, {}},
      {"a write fails", stale, {0, -5}, {}, 0, -5, {{3, 1, 10}, {4, -32767, 0}, {2, 2, 9}}},
      {"freeing a surplus copy fails",
       {{1, -1, 0}, {2, -2, 0}, {3, -1, 0}, {4, 1, 9}, {5, 3, 9}},
       {-6},
       {},
       0,
       -6,
       {{3, -32767, 0}, {1, -1, 0}}},
      {"the last close fails", stale, {}, {-2}, 0, -267, {{3, 1, 10}}},
      {"not enough blocks: closed and refused",
       {{1, 1, 9}, {2, 0, 9}, {3, 0, 9}, {4, 0, 9}, {5, 3, 9}},
       {},
       {},
       0,
       -257,
       {}},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      spare(m, 490);
      put(m, c.blocks);
      m.set_u32(kState, u32(c.state));
      // Generation 7 on the card differs from the 9 in the map, so a whole copy fails its compare
      // and the call goes on to the writes.
      current_on_card(m, 7);
      for (const i32 r : c.writes) m.answer(guest::CARDWrite, {r});
      for (const i32 r : c.closes) m.answer(guest::CARDClose, {r});
      EXPECT_EQ(i32(m.run(guest::fn_803AF3F0, {kDesc, 1, kSource, 0, kCallback})), c.result);
      expect_blocks(m, c.after);
      // Every path that opened the file closes it once, including the failing ones; the call in
      // flight is refused before the open.
      EXPECT_EQ(m.calls_to(guest::CARDClose).size(), c.state == 1 ? 0u : 1u);
    }
  }
}

}  // namespace
}  // namespace korv::game::save_testing

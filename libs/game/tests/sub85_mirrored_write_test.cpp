// Saving a mirrored segment: both copies of every block found in the block
// map, compared with the caller's bytes when they are whole, and rewritten
// in place with the next generation, first copies then second copies;
// missing copies take free blocks. Queued as commands or done at once. By
// the ports alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub85_writes.h"

namespace korv::game::save_testing {
namespace {

using namespace writes;

// The frame base that the record offsets below are measured from.
constexpr u32 kFrame = testing::kStackTop - 1272;

// Segment 1 mirrored with `size` bytes, segment 2 of kind 1 with one block:
// N = 2n + 2, segment 2's block (logical n + 1) in physical block 2n + 1.
void mirrored(SaveMachine& m, i32 size, u32 n) {
  // With n = 2, segment 2's logical block 3 sits in physical block 5, which keeps that block out
  // of the mirrored segment's reach.
  file(m, {{3, 0}, {0, size}, {1, 100}});
  m.block(2 * n + 1, i32(n + 1), 9);
}

// Entries are physical block, logical block and generation. Logical block 1 is in blocks 1 and 3,
// logical block 2 in 2 and 4, all at generation 9, so both copies are whole.
const std::vector<Block> kWhole = {{1, 1, 9}, {2, 2, 9}, {3, 1, 9}, {4, 2, 9}};

// n is the number of logical blocks that size needs at 480 bytes each: 490 and 481 take two, 480
// takes one and 0 takes none.
struct QueueCase {
  const char* what;
  i32 size;
  u32 n;
  std::vector<Block> blocks;
  i32 result;
  std::vector<std::vector<u32>> commands;
};

TEST(SaveMirroredWrite, QueuesComparesThenBothCopiesWrites) {
  // Compares are queued only when both copies of all blocks share one generation; the marker then
  // divides them from the writes. Otherwise the writes go in alone. Writes carry the newest
  // generation plus one, modulo 256, so 0 beside 255 counts as newest and gives 1; a segment with
  // no copies starts at 0. In write_words the second to fourth arguments are physical block,
  // logical block and generation, and the last two are source offset and length, so (2, 2, 10,
  // 480, 10) saves the last 10 of 490 bytes.
  const QueueCase cases[] = {
      {"whole copies",
       490,
       2,
       kWhole,
       0,
       {compare_words(1, 1, 9, 0, 480), compare_words(2, 2, 9, 480, 10), compare_words(3, 1, 9, 0, 480),
        compare_words(4, 2, 9, 480, 10), marker_words(), write_words(1, 1, 1, 10, 0, 480),
        write_words(1, 2, 2, 10, 480, 10), write_words(1, 3, 1, 10, 0, 480), write_words(1, 4, 2, 10, 480, 10)}},
      {"the first save takes free blocks from the end of the list",
       490,
       2,
       {},
       0,
       {write_words(1, 6, 1, 0, 0, 480), write_words(1, 3, 2, 0, 480, 10), write_words(1, 4, 1, 0, 0, 480),
        write_words(1, 2, 2, 0, 480, 10)}},
      {"an older copy: nothing compared",
       490,
       2,
       {{1, 1, 9}, {2, 2, 9}, {3, 1, 8}, {4, 2, 9}},
       0,
       {write_words(1, 1, 1, 10, 0, 480), write_words(1, 2, 2, 10, 480, 10), write_words(1, 3, 1, 10, 0, 480),
        write_words(1, 4, 2, 10, 480, 10)}},
      {"generation 255 is followed by 0",
       490,
       2,
       {{1, 1, 255}, {2, 2, 255}, {3, 1, 255}, {4, 2, 255}},
       0,
       {compare_words(1, 1, 255, 0, 480), compare_words(2, 2, 255, 480, 10), compare_words(3, 1, 255, 0, 480),
        compare_words(4, 2, 255, 480, 10), marker_words(), write_words(1, 1, 1, 0, 0, 480),
        write_words(1, 2, 2, 0, 480, 10), write_words(1, 3, 1, 0, 0, 480), write_words(1, 4, 2, 0, 480, 10)}},
      {"0 and 255: newest 0, not whole",
       490,
       2,
       {{1, 1, 0}, {2, 2, 255}, {3, 1, 0}, {4, 2, 255}},
       0,
       {write_words(1, 1, 1, 1, 0, 480), write_words(1, 2, 2, 1, 480, 10), write_words(1, 3, 1, 1, 0, 480),
        write_words(1, 4, 2, 1, 480, 10)}},
      {"one free block for a block without copies",
       100,
       1,
       {{1, 2, 9}, {2, 2, 9}, {3, 0, 9}},
       -258,
       {write_words(1, 4, 1, 0, 0, 100)}},
      {"exactly one payload",
       480,
       1,
       {{1, 1, 3}, {2, 1, 3}},
       0,
       {compare_words(1, 1, 3, 0, 480), compare_words(2, 1, 3, 0, 480), marker_words(), write_words(1, 1, 1, 4, 0, 480),
        write_words(1, 2, 1, 4, 0, 480)}},
      {"a payload and one byte",
       481,
       2,
       kWhole,
       0,
       {compare_words(1, 1, 9, 0, 480), compare_words(2, 2, 9, 480, 1), compare_words(3, 1, 9, 0, 480),
        compare_words(4, 2, 9, 480, 1), marker_words(), write_words(1, 1, 1, 10, 0, 480),
        write_words(1, 2, 2, 10, 480, 1), write_words(1, 3, 1, 10, 0, 480), write_words(1, 4, 2, 10, 480, 1)}},
      {"an empty segment", 0, 0, {}, 0, {marker_words()}},
  };
  for (const QueueCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      mirrored(m, c.size, c.n);
      put(m, c.blocks);
      EXPECT_EQ(i32(m.run(guest::fn_803AE7F8, {kDesc, 1, kSource, 1, kCallback})), c.result);
      EXPECT_EQ(queued(m), c.commands);
      // Checked for the -258 row too: when only a second copy lacks a block, the first copy's
      // write stays queued and the request stays active.
      EXPECT_EQ(m.active(), (std::vector<u32>{2, kDesc, kCallback, 1}));
      EXPECT_EQ(m.word(kMark), -1);
      // Queue mode leaves the file unopened during this call.
      EXPECT_TRUE(m.calls_to(guest::CARDFastOpen).empty());
    }
  }
}

TEST(SaveMirroredWrite, BuildsEachCommandInItsOwnFrameRecord) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    mirrored(m, 490, 2);
    put(m, kWhole);
    m.run(guest::fn_803AE7F8, {kDesc, 1, kSource, 1, kCallback});
    // Nine copies go into the ring: four compares, the marker and four writes. Logical block 1 is
    // built at 292 for compares and 172 for writes, logical block 2 at 252 and 92, and the marker
    // at 356. Both physical copies of a block reuse the same record, so each command must be
    // copied into the ring before the next is built.
    EXPECT_EQ(m.record_sources(kFrame), (std::vector<u32>{292, 252, 292, 252, 356, 172, 92, 172, 92}));
  }
}

TEST(SaveMirroredWrite, RefusesWhenAFirstCopyFindsNoFreeBlock) {
  for (const i32 queue : {1, 0}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", queue ? "queue" : "direct", way.name));
      SaveMachine m(way.lockstep);
      mirrored(m, 490, 2);
      // Logical block 2 has no copy, and entries with logical 0 are not handed out as free, so its
      // first copy has nowhere to go. This gives -257 with nothing queued, unlike the -258 case,
      // where a first copy is still written.
      put(m, {{1, 1, 9}, {2, 0, 9}, {3, 0, 9}, {4, 0, 9}, {6, 0, 9}});
      EXPECT_EQ(i32(m.run(guest::fn_803AE7F8, {kDesc, 1, kSource, u32(queue), kCallback})), -257);
      EXPECT_TRUE(m.queued_kinds().empty());
      EXPECT_EQ(m.word(kMark), 66);
      EXPECT_EQ(m.active(), (std::vector<u32>{0, 0, 0, 0}));
      // In direct mode too the refusal comes before the file is opened.
      EXPECT_TRUE(m.calls_to(guest::CARDFastOpen).empty());
    }
  }
}

TEST(SaveMirroredWrite, RollsBackWhenTheRingFillsUp) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    mirrored(m, 490, 2);
    put(m, kWhole);
    // With the head at 7, slots 0 to 6 can be filled, but this save needs nine commands. The
    // eighth finds no room, and the whole batch is withdrawn.
    m.set_u32(kHead, 7);
    m.set_u32(command_at(7), 4);
    EXPECT_EQ(i32(m.run(guest::fn_803AE7F8, {kDesc, 1, kSource, 1, kCallback})), -265);
    EXPECT_EQ(m.u32_at(kTail), 0u);
    EXPECT_EQ(m.word(kMark), 0);
    // Undoing the batch clears the kind word of each slot it used and puts the tail back.
    for (u32 i = 0; i < 7; ++i) EXPECT_EQ(m.command(i, 0), 0u) << i;
    // Slot 6 held the seventh command, the write of logical block 2 to physical block 2, after
    // four compares, the marker and one write.
    EXPECT_EQ(m.command(6, 16), 2u) << "the copied words stay";
    EXPECT_EQ(m.active(), (std::vector<u32>{0, 0, 0, 0}));
  }
}

// ---- direct mode ------------------------------------------------------------------------------

void whole_card(SaveMachine& m, u8 gen) {
  // Fills the four blocks as kWhole maps them: bytes 0 to 479 of the source in blocks 1 and 3, the
  // remaining 10 in blocks 2 and 4. Passing the generation used in the map makes the card agree
  // with it.
  for (const u32 j : {1u, 3u}) put_on_card(m, j, 1, gen, 0, 480);
  for (const u32 j : {2u, 4u}) put_on_card(m, j, 2, gen, 480, 10);
}

TEST(SaveMirroredWrite, DirectModeLeavesMatchingCopiesAlone) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    mirrored(m, 490, 2);
    put(m, kWhole);
    whole_card(m, 9);
    // Direct mode returns 1 when the copies already match and nothing is written, and 0 after a
    // successful rewrite.
    EXPECT_EQ(m.run(guest::fn_803AE7F8, {kDesc, 1, kSource, 0, kCallback}), 1u);
    std::vector<u32> reads;
    // The sixth register holds the file offset, so dividing by the block size gives the physical
    // block read.
    for (const StubCall& c : m.calls_to(guest::CARDRead)) reads.push_back(c.arg(6) / kB);
    EXPECT_EQ(reads, (std::vector<u32>{1, 2, 3, 4}));
    EXPECT_TRUE(written(m).empty());
    EXPECT_EQ(m.calls_to(guest::CARDFastOpen).size(), 1u);
    EXPECT_EQ(m.calls_to(guest::CARDClose).size(), 1u);
    EXPECT_TRUE(m.queued_kinds().empty());
    EXPECT_EQ(m.active(), (std::vector<u32>{0, 0, 0, 0}));
  }
}

TEST(SaveMirroredWrite, DirectModeRewritesBothCopiesOnceOneDiffers) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    mirrored(m, 490, 2);
    put(m, kWhole);
    whole_card(m, 9);
    // The payload starts 32 bytes into a block, so this flips one bit of source byte 480 + 3 =
    // 483, in the first copy of logical block 2.
    m.card[offset(2) + 32 + 3] ^= 1;
    EXPECT_EQ(m.run(guest::fn_803AE7F8, {kDesc, 1, kSource, 0, kCallback}), 0u);
    EXPECT_EQ(m.calls_to(guest::CARDRead).size(), 2u) << "the compare stops at the difference";
    // Blocks 3 and 4 are rewritten without having been read, and block 1 although it matched: one
    // difference renews the whole segment, so all copies again share one generation.
    EXPECT_EQ(written(m), (std::vector<u32>{1, 2, 3, 4}));
    for (u32 j = 1; j <= 4; ++j) {
      // Odd blocks hold logical block 1 and even ones logical block 2. The map in memory and
      // generation byte 18 of each block on the card must move to 10 together.
      EXPECT_EQ(m.map(j), i32(2 - j % 2)) << j;
      EXPECT_EQ(m.gen(j), 10) << j;
      EXPECT_EQ(m.card[offset(j) + 18], 10) << j;
    }
    EXPECT_EQ(m.card[offset(2) + 32 + 3], source_bytes(4096)[483]);
  }
}

TEST(SaveMirroredWrite, DirectModeFailures) {
  struct Case {
    const char* what;
    i32 size;
    u32 n;
    std::vector<Block> blocks;
    std::vector<i32> opens, writes, closes;
    i32 state;
    i32 result;
    std::vector<u32> written;
    std::vector<Block> after;
  };
  // Rows with generations 8 and 9 skip the compare and go straight to the writes. A failed open
  // returns the card's own code, but a failed write becomes -260 for a first copy and -258 for a
  // second. Writing stops at the failure, and that block's map entry becomes -32767 with
  // generation 0. When block 2 fails, blocks 3 and 4 are still untouched at generation 9. In the
  // last row the missing second copy's -258 takes precedence over the close's -267.
  const Case cases[] = {
      {"a card call in flight", 490, 2, kWhole, {}, {}, {}, 1, -264, {}, {}},
      {"the open fails", 490, 2, kWhole, {-4}, {}, {}, 0, -4, {}, {}},
      {"a first copy's write fails",
       490,
       2,
       {{1, 1, 8}, {2, 2, 8}, {3, 1, 9}, {4, 2, 9}},
       {},
       {0, -5},
       {},
       0,
       -260,
       {1, 2},
       {{1, 1, 10}, {2, -32767, 0}}},
      {"a second copy's write fails",
       490,
       2,
       {{1, 1, 8}, {2, 2, 8}, {3, 1, 9}, {4, 2, 9}},
       {},
       {0, 0, -5},
       {},
       0,
       -258,
       {1, 2, 3},
       {{3, -32767, 0}}},
      {"the last close fails",
       490,
       2,
       {{1, 1, 8}, {2, 2, 8}, {3, 1, 9}, {4, 2, 9}},
       {},
       {},
       {-3},
       0,
       -267,
       {1, 2, 3, 4},
       {}},
      {"no second copy, and the close fails",
       100,
       1,
       {{1, 2, 9}, {2, 2, 9}, {3, 0, 9}},
       {},
       {},
       {-3},
       0,
       -258,
       {4},
       {{4, 1, 0}}},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      mirrored(m, c.size, c.n);
      put(m, c.blocks);
      m.set_u32(kState, u32(c.state));
      // Empty lists script nothing, so those calls answer 0, which counts as success.
      for (const i32 r : c.opens) m.answer(guest::CARDFastOpen, {r});
      for (const i32 r : c.writes) m.answer(guest::CARDWrite, {r});
      for (const i32 r : c.closes) m.answer(guest::CARDClose, {r});
      EXPECT_EQ(i32(m.run(guest::fn_803AE7F8, {kDesc, 1, kSource, 0, kCallback})), c.result);
      EXPECT_EQ(written(m), c.written);
      expect_blocks(m, c.after);
      // An opened file is closed exactly once, even after a failed write. There is no close when
      // the call is refused for state 1 or the open itself fails.
      EXPECT_EQ(m.calls_to(guest::CARDClose).size(), c.state == 1 || !c.opens.empty() ? 0u : 1u);
    }
  }
}

}  // namespace
}  // namespace korv::game::save_testing

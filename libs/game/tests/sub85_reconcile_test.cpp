// The block-map reconciliation after a file is opened: the newest complete
// generation of each segment chosen, stale copies of spare-block segments
// marked, mirrored segments repaired with commands that free surplus copies
// and copy missing or outdated ones, and the status that ranks what went
// wrong. By the ports alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub85_machine.h"

namespace korv::game::save_testing {
namespace {

// Value expected in the record words a builder never writes. The append copies all 36 bytes of a
// frame record, so such words reach the ring with whatever the stack held.
constexpr u32 J = kStackWord;
// Stack pointer of fn_803AD16C's frame, 1680 bytes below the top. The frame offsets in
// MirrorCase::records count from here.
constexpr u32 kFrame = testing::kStackTop - 1680;

// Byte offset of physical block j in the file, for example block 6 at 49152.
u32 offset(u32 j) { return 8192 * j; }  // B = 8192, H = 8000: one header block

// One block-map entry: physical block j holds logical block `logical` in generation `gen`. A
// negative `logical` is a block free for reuse: -n for a stale copy of logical block n, -32767
// with generation 0 for a block that holds nothing.
struct Block {
  u32 j;
  i32 logical, gen;
};

// Segment 0 of 112 bytes in physical block 0, segment 1 of kind `kind1` with
// `blocks1` blocks (logical 1 ..), segment 2 of kind 1 with `blocks2` blocks
// after them; N as the segments count.
void geometry(SaveMachine& m, i32 kind0, i32 kind1, u32 blocks1, i32 blocks2) {
  // 8160 is 32 less than B, and the cases count a segment of 8160 * n bytes as n blocks.
  m.set_desc(8192, 8000);
  m.segment(0, kind0, 112);
  m.segment(1, kind1, i32(8160 * blocks1));
  m.segment(2, 1, 8160 * blocks2);
  m.block(0, 0, 7);
  m.reset_rings();
  // State 0 puts the ring under its normal full-ring rule. The drained state 2 would let the first
  // append through untested.
  m.set_u32(kState, 0);
}

void set_n(SaveMachine& m, i32 n) { m.set_u32(kDesc + desc::blocks, u32(n)); }

void put(SaveMachine& m, const std::vector<Block>& blocks) {
  for (const Block& b : blocks) m.block(b.j, b.logical, b.gen);
}

// Spare-block segments of 2 and 4 blocks: N = 2 + 4 + 4 = 10. Segment 2
// lives whole in physical blocks 3 to 6 with generation 9.
void spare_file(SaveMachine& m) {
  // N leaves physical block 0 out, so these ten blocks are entries 1 to 10 of the map.
  geometry(m, 3, 1, 2, 4);
  set_n(m, 10);
  for (u32 j = 3; j <= 6; ++j) m.block(j, i32(j), 9);
}

struct MapCase {
  const char* what;
  std::vector<Block> blocks;
  i32 status;
  std::vector<Block> after;  // entries expected afterwards (the rest as set up)
};

// Runs each case in each way. The map is recorded after the case's blocks are in place, then
// overlaid with `after`, so an entry that `after` does not list has to come through unchanged.
void run_map_cases(const std::vector<MapCase>& cases, void (*file)(SaveMachine&)) {
  for (const MapCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      file(m);
      put(m, c.blocks);
      std::vector<std::pair<i32, i32>> expected;
      for (u32 j = 0; j <= 10; ++j) expected.push_back({m.map(j), m.gen(j)});
      for (const Block& b : c.after) expected[b.j] = {b.logical, b.gen};
      EXPECT_EQ(i32(m.run(guest::fn_803AD16C, {kDesc})), c.status);
      for (u32 j = 0; j <= 10; ++j) {
        EXPECT_EQ(m.map(j), expected[j].first) << "map " << j;
        EXPECT_EQ(m.gen(j), expected[j].second) << "generation " << j;
      }
      // Stale marks are made in memory alone; spare-block segments lead to no command.
      EXPECT_TRUE(m.queued_kinds().empty());
    }
  }
}

TEST(SaveReconcile, ChoosesTheNewestCompleteGenerationAndMarksTheOthersStale) {
  // Generations wrap at 256. By the rule in fn_803ACB74, 0 against 255 gives -255, below -128, so
  // 0 counts as newer. In the second case that newest generation covers only logical block 1, so
  // the complete 255 is kept and both 254 and the lone 0 become stale. When no generation is
  // complete the map stays as it was: -260 if each logical block still has some copy, -259 if one
  // has none.
  run_map_cases(
      {
          {"one generation: nothing to do", {{1, 1, 9}, {2, 2, 9}}, 0, {}},
          {"254 and 255 complete, 0 incomplete: 255 holds",
           {{1, 1, 255}, {2, 2, 255}, {7, 1, 254}, {8, 2, 254}, {9, 1, 0}},
           0,
           {{7, -1, 254}, {8, -2, 254}, {9, -1, 0}}},
          {"0 is newer than 255", {{1, 1, 255}, {2, 2, 255}, {7, 1, 0}, {8, 2, 0}}, 0, {{1, -1, 255}, {2, -2, 255}}},
          {"5 is newer than 250", {{1, 1, 5}, {2, 2, 5}, {7, 1, 250}, {8, 2, 250}}, 0, {{7, -1, 250}, {8, -2, 250}}},
          {"an older copy of logical block 2 in physical block 9", {{1, 1, 9}, {2, 2, 9}, {9, 2, 8}}, 0, {{9, -2, 8}}},
          {"no complete generation, every block present", {{1, 1, 9}, {8, 2, 10}}, -260, {}},
          {"a block in no physical block", {{1, 1, 9}}, -259, {}},
      },
      [](SaveMachine& m) {
        spare_file(m);
        // Empties physical block 2 before the case's own blocks go in. The last case lists only
        // block 1 and relies on this to have no copy of logical block 2.
        m.block(2, -32767, 0);
      });
}

TEST(SaveReconcile, AMissingBlockRanksAboveMixedGenerationsWhateverTheOrder) {
  // One segment alone would give -259 and the other -260. Swapping which comes first shows that
  // the result is ranked, and is neither the first nor the last failure met.
  for (const bool missing_first : {true, false}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", missing_first ? "missing, then mixed" : "mixed, then missing", way.name));
      SaveMachine m(way.lockstep);
      spare_file(m);
      if (missing_first) {
        put(m, {{1, 1, 9}, {2, -32767, 0}, {4, 4, 3}});  // segment 1 lacks block 2, segment 2 is mixed
      } else {
        put(m, {{1, 1, 9}, {2, 2, 8}, {4, -32767, 0}});  // segment 1 is mixed, segment 2 lacks block 4
      }
      EXPECT_EQ(i32(m.run(guest::fn_803AD16C, {kDesc})), -259);
    }
  }
}

TEST(SaveReconcile, RefusesABlockCountOtherThanTheFilesNeed) {
  // The layout needs exactly 10, so one too few and one too many are tried.
  for (const i32 n : {9, 11}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("N {} ({})", n, way.name));
      SaveMachine m(way.lockstep);
      spare_file(m);
      // Physical block 7 holds an older copy of logical block 1, which a completed pass would mark
      // -1. Finding it still 1 shows that the count is checked before the map is touched.
      put(m, {{1, 1, 9}, {2, 2, 9}, {7, 1, 8}});
      set_n(m, n);
      EXPECT_EQ(i32(m.run(guest::fn_803AD16C, {kDesc})), -257);
      EXPECT_EQ(m.map(7), 1) << "nothing examined";
      EXPECT_TRUE(m.queued_kinds().empty());
      if (!way.lockstep) {
        EXPECT_TRUE(m.stores_outside_stack().empty());
      }
    }
  }
}

TEST(SaveReconcile, AnEmptyFileIsConsistent) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    // No segment is set up and set_n is not called, so the count check has to pass with nothing to
    // look for.
    m.set_desc(8192, 8000);
    m.reset_rings();
    EXPECT_EQ(m.run(guest::fn_803AD16C, {kDesc}), 0u);
    if (!way.lockstep) {
      EXPECT_TRUE(m.stores_outside_stack().empty());
    }
  }
}

// ---- mirrored segments ------------------------------------------------------------------------

std::vector<u32> free_words(u32 seg, u32 j) { return {1, kDesc, seg, j, 0xFFFF, 0, 0, offset(j), 0}; }
// A repair copy is a pair of commands, kind 15 naming the source block and kind 16 the target.
// Word 3 is the physical block and word 7 its byte offset; copying block 1 to block 6 gives 8192
// and then 49152. Unlike the kind-1 command, which fills all nine words, these two leave frame
// words in place.
std::vector<u32> source_words(u32 c) { return {15, kDesc, J, c, J, J, J, offset(c), J}; }
// The target also carries the logical block and the generation it is to have, which is the
// generation of the source copy.
std::vector<u32> target_words(u32 s, u32 logical, u32 gen) { return {16, kDesc, J, s, logical, gen, J, offset(s), J}; }

struct MirrorCase {
  const char* what;
  i32 kind0;
  u32 blocks1;  // of the mirrored segment 1
  i32 n;
  std::vector<Block> blocks;
  i32 status;
  std::vector<std::vector<u32>> commands;
  std::vector<u32> records;  // frame offsets the commands came from
  std::vector<Block> after;
};

TEST(SaveReconcile, RepairsMirroredSegments) {
  // Segment 1 mirrored, segment 2 of kind 1 with one block (logical
  // blocks1 + 1) in physical block 1 + 2 * blocks1.
  const std::vector<MirrorCase> cases = {
      {"both copies of the newest generation", 3, 1, 4, {{1, 1, 4}, {2, 1, 4}}, 0, {}, {}, {}},
      {"three copies: the highest is freed",
       3,
       1,
       4,
       {{1, 1, 4}, {2, 1, 4}, {4, 1, 4}},
       0,
       {free_words(1, 4)},
       {228},
       {{4, -32767, 0}}},
      {"a missing second copy goes to the highest free block",
       3,
       1,
       4,
       {{1, 1, 4}, {2, -32767, 0}, {4, -1, 0}},
       0,
       {source_words(1), target_words(4, 1, 4)},
       {188, 148},
       {}},
      {"an outdated second copy is rewritten",
       3,
       1,
       4,
       {{1, 1, 5}, {2, 1, 4}},
       0,
       {source_words(1), target_words(2, 1, 5)},
       {108, 68},
       {}},
      {"two blocks lacking copies share one free block",
       3,
       2,
       6,
       {{1, 1, 4}, {2, 2, 4}, {3, -32767, 0}, {4, -32767, 0}, {5, 3, 4}, {6, -32767, 0}},
       0,
       {source_words(1), target_words(6, 1, 4), source_words(2), target_words(6, 2, 4)},
       {188, 148, 188, 148},
       {}},
      {"no free block: nothing to do", 3, 1, 4, {{1, 1, 4}, {2, 0, 7}, {4, 0, 7}}, 0, {}, {}, {}},
      {"a chosen copy in physical block 0 with a free block",
       0,
       1,
       4,
       {{1, 1, 4}, {2, 1, 4}, {4, -32767, 0}},
       -258,
       {},
       {},
       {}},
      {"a chosen copy in physical block 0 with an outdated second copy",
       0,
       1,
       4,
       {{1, 1, 4}, {2, 1, 4}, {4, 0, 1}},
       -258,
       {},
       {},
       {}},
      {"a missing block outranks the failed copy",
       0,
       1,
       4,
       {{1, -32767, 0}, {2, -32767, 0}, {4, -32767, 0}},
       -259,
       {},
       {},
       {}},
  };
  // Queueing a copy does not change the map, while freeing a surplus block does so at once. That
  // is why two logical blocks lacking a second copy both pick physical block 6, still the highest
  // free one. A stale entry such as -1 counts as free too. With no free block the single copy is
  // accepted and the status stays 0.
  for (const MirrorCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      // kind0 0 makes segment 0 mirrored as well. Its good copy then lies in physical block 0, and
      // a repair from there fails with -258 before any command is queued. With kind0 3 segment 0
      // needs no second copy.
      geometry(m, c.kind0, 0, c.blocks1, 1);
      set_n(m, c.n);
      // The block after the two copies of segment 1: for blocks1 = 2 it is physical block 5,
      // holding logical block 3.
      m.block(3 + 2 * (c.blocks1 - 1), i32(c.blocks1 + 1), 4);
      put(m, c.blocks);
      std::vector<std::pair<i32, i32>> expected;
      for (u32 j = 0; j <= 10; ++j) expected.push_back({m.map(j), m.gen(j)});
      for (const Block& b : c.after) expected[b.j] = {b.logical, b.gen};
      EXPECT_EQ(i32(m.run(guest::fn_803AD16C, {kDesc})), c.status);
      // Has to stop here on a mismatch, since the loop below indexes the expected commands.
      ASSERT_EQ(m.queued_kinds().size(), c.commands.size());
      for (std::size_t i = 0; i < c.commands.size(); ++i) {
        EXPECT_EQ(m.command_words(u32(i)), c.commands[i]) << "command " << i;
      }
      // The frame keeps a separate record for each use: 228 for a freed block, 188 and 148 for a
      // missing copy, 108 and 68 for an outdated one. The unwritten words depend on which record
      // is used, so the source addresses are compared too.
      EXPECT_EQ(m.record_sources(kFrame), c.records);
      for (u32 j = 0; j <= 10; ++j) {
        EXPECT_EQ(m.map(j), expected[j].first) << "map " << j;
        EXPECT_EQ(m.gen(j), expected[j].second) << "generation " << j;
      }
    }
  }
}

TEST(SaveReconcile, AFullRingStillFreesSurplusCopies) {
  struct Case {
    const char* what;
    std::vector<Block> blocks;
    i32 status;
  };
  // In the second case blocks 2 and 4 are both outdated: the higher one is freed and the lower one
  // rewritten. Both appends fail, and the failed copy (-258) outranks the failed free (-267).
  const Case cases[] = {
      {"a surplus copy refused", {{1, 1, 4}, {2, 1, 4}, {4, 1, 4}}, -267},
      {"a surplus copy and a copy refused", {{1, 1, 5}, {2, 1, 4}, {4, 1, 4}}, -258},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      geometry(m, 3, 0, 1, 1);
      set_n(m, 4);
      m.block(3, 2, 4);
      put(m, c.blocks);
      // Head and tail are equal after the reset, and fn_803AC168 answers -265 for that in state 1.
      m.set_u32(kState, 1);  // every append refused
      EXPECT_EQ(i32(m.run(guest::fn_803AD16C, {kDesc})), c.status);
      // The map entry is released even though its command never reached the ring.
      EXPECT_EQ(m.map(4), -32767);
      EXPECT_EQ(m.gen(4), 0);
      EXPECT_TRUE(m.queued_kinds().empty());
    }
  }
}

}  // namespace
}  // namespace korv::game::save_testing

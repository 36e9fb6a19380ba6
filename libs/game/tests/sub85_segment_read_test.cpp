// Reading one segment of a save file: the block map checked for missing
// blocks and mixed generations, the transfer queued as kind-2 commands from
// the frame's two records, or done at once with the card read, unscrambled
// and copied. By the ports alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub85_machine.h"

namespace korv::game::save_testing {
namespace {

// Expected in words 2 and 3 of a read command. Writes carry their segment and physical block
// there, but a read gives those words no number of its own.
constexpr u32 J = kStackWord;
constexpr u32 kDst = kData;
// The base from which record_sources measures, so the 148 and 68 expected below are offsets of the
// two records within this frame.
constexpr u32 kFrame = testing::kStackTop - 592;
constexpr u32 kB = 512;  // with H = 100: one header block, K = 148, room 332

u32 offset(u32 j) { return kB * j; }

// Segment 0 of 300 bytes in physical block 0, segment 1 of kind 3 with
// 2 * 480 + 10 bytes in physical blocks 1 to 3, all of generation 5.
void file(SaveMachine& m) {
  // The 300 bytes of segment 0 fit the room of 332, so it takes logical block 0 alone and segment
  // 1 starts at logical block 1. At 480 payload bytes a block, 970 bytes need three blocks.
  m.set_desc(kB, 100);
  m.segment(0, 3, 300);
  m.segment(1, 3, 970);
  m.block(0, 0, 5);
  for (u32 j = 1; j <= 3; ++j) m.block(j, i32(j), 5);
  m.reset_rings();
  // The value 55 matches no mark expected from a batch, so the tests can tell the outcomes apart:
  // 55 after a refusal, 10 after a rollback, -1 after success.
  m.set_u32(kMark, 55);
  // Equal indexes make an empty ring, and starting away from 0 puts the first command in entry 10.
  m.set_u32(kTail, 10);
  m.set_u32(kHead, 10);
  m.set_u32(kState, 0);
}

// For a read, the word at byte 16 is the physical block, where compares and writes carry the
// logical one. The generation word is 0, since generations are checked before anything is queued.
std::vector<u32> read_words(u32 j, u32 d, u32 count) { return {2, kDesc, J, J, j, 0, d, offset(j), count}; }

TEST(SaveSegmentRead, QueuesOneReadPerBlockOfTheSegment) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    file(m);
    // The fourth argument selects queue mode, where 0 means that the commands were accepted, not
    // that any bytes have reached kDst.
    EXPECT_EQ(m.run(guest::fn_803ADF90, {kDesc, 1, kDst, 1, kCallback}), 0u);
    EXPECT_EQ(m.queued_kinds(), (std::vector<u32>{2, 2, 2}));
    EXPECT_EQ(m.command_words(10), read_words(1, kDst, 480));
    EXPECT_EQ(m.command_words(11), read_words(2, kDst + 480, 480));
    EXPECT_EQ(m.command_words(12), read_words(3, kDst + 960, 10));
    EXPECT_EQ(m.active(), (std::vector<u32>{1, kDesc, kCallback, 1}));
    EXPECT_EQ(m.word(kMark), -1);
    // Full blocks share the record at 148 and the short last block uses the one at 68. Reusing a
    // record works because each append copies its words into the ring.
    EXPECT_EQ(m.record_sources(kFrame), (std::vector<u32>{148, 148, 68}));
    EXPECT_TRUE(m.calls_to(guest::OSDisableInterrupts).size() == 3u) << "only the appends' guards";
  }
}

TEST(SaveSegmentRead, SegmentZeroStartsInPhysicalBlockZero) {
  struct Case {
    const char* what;
    i32 size;
    std::vector<std::vector<u32>> commands;
  };
  // Segment 0 gets 332 bytes of physical block 0. A size of 333 therefore leaves one byte for the
  // next block, at kDst + 332.
  const Case cases[] = {
      {"within the room", 300, {read_words(0, kDst, 300)}},
      {"exactly the room", 332, {read_words(0, kDst, 332)}},
      {"one byte more", 333, {read_words(0, kDst, 332), read_words(1, kDst + 332, 1)}},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      file(m);
      m.segment(0, 3, c.size);
      m.segment(1, 3, 0);  // physical block 1 then holds segment 0's second block
      EXPECT_EQ(m.run(guest::fn_803ADF90, {kDesc, 0, kDst, 1, kCallback}), 0u);
      ASSERT_EQ(m.queued_kinds().size(), c.commands.size());
      for (std::size_t i = 0; i < c.commands.size(); ++i) {
        EXPECT_EQ(m.command_words(u32(10 + i)), c.commands[i]);
      }
    }
  }
}

TEST(SaveSegmentRead, RefusesMissingBlocksAndMixedGenerations) {
  struct Case {
    const char* what;
    u32 segment;
    std::vector<std::pair<u32, std::pair<i32, i32>>> blocks;  // physical block: logical, generation
    i32 result;
    u32 first_read;  // the physical block of the first command, when queued
  };
  // Each case overrides part of file()'s layout. A negative logical number is not a live copy, so
  // {2, {-2, 5}} leaves logical block 2 unfound and gives -259, while {2, {2, 6}} is found with
  // generation 6 beside 5 and gives -260. Generations 255 and 0 count as mixed too, although one
  // follows the other.
  const Case cases[] = {
      {"a block missing", 1, {{2, {-2, 5}}}, -259, 0},
      {"another generation", 1, {{2, {2, 6}}}, -260, 0},
      {"255 and 0", 1, {{1, {1, 255}}, {2, {2, 0}}, {3, {3, 0}}}, -260, 0},
      {"missing beats mixed", 1, {{2, {2, 6}}, {3, {-3, 5}}}, -259, 0},
      {"the higher of two copies is read", 1, {{5, {1, 5}}}, 0, 5},
      {"two copies of different generations", 1, {{5, {1, 4}}}, -260, 0},
      {"segment 0 without physical block 0", 0, {{0, {-32767, 0}}}, -259, 0},
      {"segment 0's block 0 of another generation", 0, {{0, {0, 9}}, {4, {1, 5}}}, -260, 0},
      {"an empty segment", 2, {}, 0, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      file(m);
      // One byte past the room makes segment 0 span logical blocks 0 and 1, so that two
      // generations can disagree.
      if (c.segment == 0) m.segment(0, 3, 333);
      m.segment(2, 1, 0);
      m.set_u32(kDesc + desc::kind(3), 3);
      // At 480 payload bytes a block, 512 bytes take two blocks, which moves the last physical
      // block from 3 to 5 in the segment 1 cases.
      m.set_u32(kDesc + desc::size(3), u32(kB));  // physical blocks 4 and 5 count
      for (const auto& [j, lg] : c.blocks) m.block(j, lg.first, lg.second);
      EXPECT_EQ(i32(m.run(guest::fn_803ADF90, {kDesc, c.segment, kDst, 1, kCallback})), c.result);
      // A refusal comes before the mark, the appends and the activation, so there is nothing to
      // roll back.
      if (c.result < 0) {
        EXPECT_TRUE(m.queued_kinds().empty());
        EXPECT_EQ(m.word(kMark), 55) << "nothing begun";
        EXPECT_EQ(m.active(), (std::vector<u32>{0, 0, 0, 0}));
      } else if (c.first_read != 0) {
        EXPECT_EQ(m.command(10, 16), c.first_read);
      } else {
        EXPECT_TRUE(m.queued_kinds().empty());
        // With no blocks to read there is no command, yet the request is still made active.
        EXPECT_EQ(m.active(), (std::vector<u32>{1, kDesc, kCallback, c.segment}));
      }
    }
  }
}

TEST(SaveSegmentRead, ASegmentIndexPastEightStartsAtLogicalBlockZero) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    file(m);
    m.set_u32(kDesc + desc::segbuf(0), 20);  // segment 9's size word
    // Logical block 0 now has live copies in physical blocks 0 and 2, and the read is expected to
    // use block 2. Twenty bytes need one block, so it does not matter that logical block 2 is
    // gone.
    m.block(2, 0, 5);
    EXPECT_EQ(m.run(guest::fn_803ADF90, {kDesc, 9, kDst, 1, kCallback}), 0u);
    EXPECT_EQ(m.queued_kinds(), std::vector<u32>{2});
    EXPECT_EQ(m.command_words(10), read_words(2, kDst, 20));
  }
}

TEST(SaveSegmentRead, RollsBackWhenTheRingFillsUp) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    file(m);
    // Entries 10 and 11 are free. The third append finds the tail at the head on an entry whose
    // kind is not 0, and fails with -265.
    m.set_u32(kHead, 12);
    m.set_u32(command_at(12), 9);
    // The filler differs from every expected word, so the check of entry 11 proves that its words
    // were copied by the append.
    m.fill(command_at(10) + 4, 64, 0x3E);
    EXPECT_EQ(i32(m.run(guest::fn_803ADF90, {kDesc, 1, kDst, 1, kCallback})), -265);
    EXPECT_EQ(m.u32_at(kTail), 10u);
    // A rollback resets the tail and the kinds but leaves the mark at the batch's start; only
    // success sets it to -1.
    EXPECT_EQ(m.word(kMark), 10);
    EXPECT_EQ(m.command(10, 0), 0u);
    EXPECT_EQ(m.command(11, 0), 0u);
    EXPECT_EQ(m.command_words(11), (std::vector<u32>{0, kDesc, J, J, 2, 0, kDst + 480, offset(2), 480}))
        << "the copied words stay";
    EXPECT_EQ(m.active(), (std::vector<u32>{0, 0, 0, 0}));
  }
}

// ---- direct mode ------------------------------------------------------------------------------

std::vector<u8> card_of_file() {
  std::vector<u8> card(kB * 4);
  // The term i >> 9 is the block number. Without it all blocks would be alike, because 512 * 7 is
  // a multiple of 256, and a read from the wrong block would go unnoticed.
  for (u32 i = 0; i < card.size(); ++i) card[i] = u8(i * 7 + (i >> 9));
  return card;
}

TEST(SaveSegmentRead, DirectModeReadsChecksAndCopiesEveryBlock) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    file(m);
    m.card = card_of_file();
    // The filler exposes a copy that runs past the segment: byte 970 must still be 0xEE.
    m.fill(kDst, 1000, 0xEE);
    EXPECT_EQ(m.run(guest::fn_803ADF90, {kDesc, 1, kDst, 0, kCallback}), 0u);
    EXPECT_TRUE(m.queued_kinds().empty());
    const StubCall open = m.calls_to(guest::CARDFastOpen)[0];
    EXPECT_EQ(open.arg(3), 1u);
    EXPECT_EQ(open.arg(4), 7u);
    EXPECT_EQ(open.arg(5), kDesc + desc::file);
    std::vector<u32> offsets;
    for (const StubCall& c : m.calls_to(guest::CARDRead)) offsets.push_back(c.arg(6));
    EXPECT_EQ(offsets, (std::vector<u32>{offset(1), offset(2), offset(3)}));
    std::vector<u8> expected;
    for (u32 j = 1; j <= 3; ++j) {
      const u32 n = j < 3 ? 480 : 10;
      // The first 32 bytes of a block are not payload, and the stubbed TUL_Decrypt leaves the data
      // as it is, so the card's own bytes are expected.
      expected.insert(expected.end(), m.card.begin() + offset(j) + 32, m.card.begin() + offset(j) + 32 + n);
    }
    EXPECT_EQ(m.bytes_at(kDst, 970), expected);
    EXPECT_EQ(m.u8_at(kDst + 970), 0xEE);
    EXPECT_EQ(m.calls_to(guest::TUL_Decrypt).size(), 3u);
    EXPECT_EQ(m.calls_to(guest::CARDClose).size(), 1u);
    EXPECT_EQ(m.call_targets().front(), guest::OSDisableInterrupts);
    EXPECT_EQ(m.call_targets().back(), guest::CARDClose);
    // Direct mode reports through its return value and never makes a request active.
    EXPECT_EQ(m.active(), (std::vector<u32>{0, 0, 0, 0}));
  }
}

TEST(SaveSegmentRead, DirectModeReadsSegmentZeroBehindTheHeader) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    file(m);
    m.set_u32(kDesc + desc::blocks, 0);
    m.segment(1, 3, 0);
    m.card = card_of_file();
    EXPECT_EQ(m.run(guest::fn_803ADF90, {kDesc, 0, kDst, 0, kCallback}), 0u);
    // In block 0 the scrambled part starts after the first 148 bytes, so it is 512 - 148 = 364
    // bytes long. Its own 32 leading bytes put the data at 148 + 32 = 180.
    EXPECT_EQ(m.calls_to(guest::TUL_Decrypt)[0].arg(3), kBuf + 148);
    EXPECT_EQ(m.calls_to(guest::TUL_Decrypt)[0].arg(4), kB - 148);
    EXPECT_EQ(m.bytes_at(kDst, 300), std::vector<u8>(m.card.begin() + 180, m.card.begin() + 480));
  }
}

TEST(SaveSegmentRead, DirectModeFailures) {
  struct Case {
    const char* what;
    std::vector<i32> opens, reads, decrypts, closes;
    i32 state;
    u32 dst;
    i32 result;
    u32 read_calls, copies;
  };
  // A busy card call is tried ten times before its -1 counts as the result.
  const std::vector<i32> busy(10, -1);
  // A failed open is returned as it is, but a bad read or a damaged block only becomes -259 after
  // the remaining blocks were tried. The busy read makes 1 + 10 + 1 = 12 calls. A failing close
  // hides the -259 behind -267.
  const Case cases[] = {
      {"a card call in flight", {}, {}, {}, {}, 1, kDst, -264, 0, 0},
      {"the open fails", {-4}, {}, {}, {}, 0, kDst, -4, 0, 0},
      {"the open stays busy", busy, {}, {}, {}, 0, kDst, -1, 0, 0},
      {"a read fails, the others go on", {}, {0, -5, 0}, {}, {}, 0, kDst, -259, 3, 2},
      {"a read stays busy", {}, {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0}, {}, {}, 0, kDst, -259, 12, 2},
      {"a damaged block", {}, {}, {0, -1, 0}, {}, 0, kDst, -259, 3, 2},
      {"the close fails", {}, {}, {}, {-2}, 0, kDst, -267, 3, 3},
      {"the close fails after a damaged block", {}, {}, {-1}, {-2}, 0, kDst, -267, 3, 2},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      file(m);
      m.set_u32(kState, u32(c.state));
      m.card = card_of_file();
      for (const i32 r : c.opens) m.answer(guest::CARDFastOpen, {r});
      for (const i32 r : c.reads) m.answer(guest::CARDRead, {r});
      for (const i32 r : c.decrypts) m.answer(guest::TUL_Decrypt, {r});
      for (const i32 r : c.closes) m.answer(guest::CARDClose, {r});
      EXPECT_EQ(i32(m.run(guest::fn_803ADF90, {kDesc, 1, c.dst, 0, kCallback})), c.result);
      EXPECT_EQ(m.calls_to(guest::CARDRead).size(), c.read_calls);
      u32 copies = 0;
      for (const StubCall& call : m.calls_to(guest::memcpy)) copies += call.arg(3) >= kDst ? 1 : 0;
      EXPECT_EQ(copies, c.copies);
      // The file is closed exactly when it was opened, and in these cases each successful open is
      // followed by at least one read.
      EXPECT_EQ(m.calls_to(guest::CARDClose).size(), c.read_calls != 0 ? 1u : 0u);
      if (c.state == 1) {
        EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::OSDisableInterrupts, guest::OSRestoreInterrupts}));
      }
    }
  }
}

// With destination 0 the block is still read and its checksum tested, so the call serves as a
// check of the segment.
TEST(SaveSegmentRead, DirectModeWithoutDestinationChecksAndCopiesNothing) {
  // A one-block segment: a destination of 0 that a full block advanced
  // would no longer be 0.
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    file(m);
    m.card = card_of_file();
    EXPECT_EQ(m.run(guest::fn_803ADF90, {kDesc, 0, 0, 0, kCallback}), 0u);
    EXPECT_EQ(m.calls_to(guest::CARDRead).size(), 1u);
    EXPECT_EQ(m.calls_to(guest::TUL_Decrypt).size(), 1u);
    EXPECT_TRUE(m.calls_to(guest::memcpy).empty());
  }
}

}  // namespace
}  // namespace korv::game::save_testing

// Every data block of a new save file: segment 0 from physical block 0,
// segments 1 to 8, the spare blocks and the second copies of mirrored
// segments, queued as commands from the frame's records or written at once
// with the block map kept. By the ports alone and in lockstep with the
// guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub85_machine.h"

namespace korv::game::save_testing {
namespace {

// The code that builds a read command does not fill its words 2 and 3, so they keep what the frame
// held; J is the value expected there.
constexpr u32 J = kStackWord;
constexpr u32 kSeg0 = kData;
constexpr u32 kSeg1 = kData + 0x10000;
constexpr u32 kFrame = testing::kStackTop - 1040;  // the guest's r1 in the call

u32 offset(u32 j) { return 8192 * j; }  // B = 8192 with one header block

struct Write {
  u32 seg, j, logical, src, len;
};

// The nine words follow the record's byte offsets 0 to 32: kind, descriptor, segment, physical
// block, logical block, generation, source address, file offset, length. The generation is fixed
// at 0, where the blocks of a new file start.
std::vector<u32> write_words(const Write& w) { return {1, kDesc, w.seg, w.j, w.logical, 0, w.src, offset(w.j), w.len}; }

void expect_writes(SaveMachine& m, u32 first, const std::vector<Write>& writes) {
  for (std::size_t i = 0; i < writes.size(); ++i) {
    SCOPED_TRACE(fmt::format("command {}", first + i));
    EXPECT_EQ(m.command_words(u32(first + i)), write_words(writes[i]));
  }
}

void prepare(SaveMachine& m) {
  // With 8192-byte blocks and an 8000-byte header, 48 bytes of digests and the 32-byte block
  // header leave 8192 - 8000 - 48 - 32 = 112 bytes for segment 0 in physical block 0.
  m.set_desc(8192, 8000);  // room 112
  m.reset_rings();
}

TEST(SaveNewFile, QueuesNothingForEmptySegments) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    prepare(m);
    m.segment(0, 3, 0);
    // A size at or below zero means no blocks at all. Kinds 1 and 2 would also bring spare blocks
    // if these segments held data.
    m.segment(1, 1, -4);
    m.segment(2, 2, 0);
    EXPECT_EQ(m.run(guest::fn_803B1338, {kDesc, 1}), 0u);
    EXPECT_TRUE(m.queued_kinds().empty());
    EXPECT_TRUE(m.calls().empty());
  }
}

TEST(SaveNewFile, PhysicalBlockZeroIsReadBeforeItIsWritten) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    prepare(m);
    m.segment(0, 3, 1, kSeg0);
    EXPECT_EQ(m.run(guest::fn_803B1338, {kDesc, 1}), 0u);
    EXPECT_EQ(m.queued_kinds(), (std::vector<u32>{2, 1}));
    EXPECT_EQ(m.command_words(0), (std::vector<u32>{2, kDesc, J, J, 0, 0, 0, 0, 0}));
    // The length is the whole room of 112 although the segment holds a single byte: the command
    // carries the block's full capacity, not the bytes that remain.
    expect_writes(m, 1, {{0, 0, 0, kSeg0, 112}});
    const std::vector<StubCall> copies = m.calls_to(guest::memcpy);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].arg(4), kFrame + 784);
    EXPECT_EQ(copies[1].arg(4), kFrame + 744);
  }
}

TEST(SaveNewFile, LaysOutSegmentsSparesAndSecondCopies) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    prepare(m);
    m.segment(0, 3, 0);
    m.segment(1, 0, 3 * 8160, kSeg1);
    // Five bytes short of two payloads still takes two blocks. No data address is given, so both
    // commands carry source 0 and length 0 but keep their place in the layout. Kind 1 with two
    // blocks also asks for two spares; the second copies of segment 1, which is kind 0, come after
    // those.
    m.segment(2, 1, 2 * 8160 - 5);
    EXPECT_EQ(m.run(guest::fn_803B1338, {kDesc, 1}), 0u);
    EXPECT_EQ(m.queued_kinds(), std::vector<u32>(10, 1));
    expect_writes(m, 0,
                  {{1, 1, 1, kSeg1, 8160},
                   {1, 2, 2, kSeg1 + 8160, 8160},
                   {1, 3, 3, kSeg1 + 2 * 8160, 8160},
                   {2, 4, 4, 0, 0},
                   {2, 5, 5, 0, 0},
                   {9, 6, 0xFFFF, 0, 0},
                   {9, 7, 0xFFFF, 0, 0},
                   {1, 8, 1, kSeg1, 8160},
                   {1, 9, 2, kSeg1 + 8160, 8160},
                   {1, 10, 3, kSeg1 + 2 * 8160, 8160}});
    // Each place of the code builds its command in its own frame record.
    EXPECT_EQ(m.record_sources(kFrame), (std::vector<u32>{424, 424, 424, 504, 504, 344, 344, 184, 184, 184}));
  }
}

TEST(SaveNewFile, CountsSpareBlocksByKind) {
  struct Case {
    const char* what;
    std::vector<std::pair<i32, i32>> segments;  // kind, blocks of segments 1 ..
    u32 spares;
  };
  // The spares form one pool sized by the largest need, not the sum: kind 1 asks for as many as it
  // has blocks, kind 2 for one. Kind 1 segments of 2 and 4 blocks therefore share 4 spares.
  const Case cases[] = {
      {"a shared-spare segment of 5 blocks", {{2, 5}}, 1},
      {"spare-block segments of 2 and 4 blocks", {{1, 2}, {1, 4}}, 4},
      {"both kinds", {{2, 3}, {1, 2}, {2, 1}}, 2},
      {"plain and other kinds", {{3, 2}, {5, 2}}, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kPortOnly) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      prepare(m);
      u32 blocks = 0;
      for (std::size_t i = 0; i < c.segments.size(); ++i) {
        m.segment(u32(1 + i), c.segments[i].first, c.segments[i].second * 8160);
        blocks += u32(c.segments[i].second);
      }
      EXPECT_EQ(m.run(guest::fn_803B1338, {kDesc, 1}), 0u);
      ASSERT_EQ(m.queued_kinds().size(), blocks + c.spares);
      for (u32 s = 0; s < c.spares; ++s) {
        // Segment 0 is not set, so physical block 0 gets no command and a command's physical block
        // is one above its slot. After 5 data blocks the spare is command 5, for physical block 6.
        EXPECT_EQ(m.command_words(blocks + s), write_words({9, 1 + blocks + s, 0xFFFF, 0, 0}));
      }
    }
  }
}

TEST(SaveNewFile, SegmentZeroFillsPhysicalBlockZeroThenTheBlocksAfterIt) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    prepare(m);
    // These 8273 bytes fill the 112 of physical block 0, the 8160 of block 1 and one byte of block
    // 2, so segment 1 begins at physical block 3.
    m.segment(0, 3, 112 + 8160 + 1, kSeg0);
    m.segment(1, 3, 10);
    EXPECT_EQ(m.run(guest::fn_803B1338, {kDesc, 1}), 0u);
    EXPECT_EQ(m.queued_kinds(), (std::vector<u32>{2, 1, 1, 1, 1}));
    expect_writes(
        m, 1,
        {{0, 0, 0, kSeg0, 112}, {0, 1, 1, kSeg0 + 112, 8160}, {0, 2, 2, kSeg0 + 112 + 8160, 8160}, {1, 3, 3, 0, 0}});
    EXPECT_EQ(m.record_sources(kFrame), (std::vector<u32>{784, 744, 584, 584, 504}));
  }
}

TEST(SaveNewFile, HandsOnAFullRingLeavingWhatItQueued) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    prepare(m);
    m.segment(0, 3, 0);
    m.segment(1, 3, 5 * 8160);
    // A pending command in slot 3 leaves slots 0 to 2 free. The fourth of the five blocks is
    // refused with -265, and the tail stays at 3.
    m.set_u32(kHead, 3);
    m.set_u32(command_at(3), 6);
    m.set_u32(kState, 0);
    EXPECT_EQ(i32(m.run(guest::fn_803B1338, {kDesc, 1})), -265);
    EXPECT_EQ(m.u32_at(kTail), 3u);
    EXPECT_EQ(m.command(2, 12), 3u) << "the third block's command stays for the caller to roll back";
  }
}

// ---- direct mode ------------------------------------------------------------------------------

TEST(SaveNewFile, DirectModeWritesEachBlockAndKeepsTheBlockMap) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    prepare(m);
    m.segment(0, 3, 0);
    m.segment(1, 0, 2 * 8160, kSeg1);
    m.segment(2, 2, 100);
    m.block(0, 0x55, 0x66);
    m.set_bytes(kSeg1, {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88});
    EXPECT_EQ(m.run(guest::fn_803B1338, {kDesc, 0}), 0u);
    EXPECT_TRUE(m.queued_kinds().empty());
    std::vector<u32> offsets;
    for (const StubCall& c : m.calls_to(guest::CARDWrite)) offsets.push_back(c.arg(6));
    EXPECT_EQ(offsets, (std::vector<u32>{offset(1), offset(2), offset(3), offset(4), offset(5), offset(6)}));
    // In order: physical block 0 untouched, two blocks of segment 1, one of segment 2, its spare,
    // then the second copies. The spare's entry is -32767, while both copies of segment 1 carry
    // logical numbers 1 and 2.
    const i32 map[] = {0x55, 1, 2, 3, -32767, 1, 2};
    const i32 gen[] = {0x66, 0, 0, 0, 0, 0, 0};
    for (u32 j = 0; j < 7; ++j) {
      EXPECT_EQ(m.map(j), map[j]) << j;
      EXPECT_EQ(m.gen(j), gen[j]) << j;
    }
    // The spare block's header names no logical block and segment index 9.
    EXPECT_EQ(m.card[offset(4) + 16], 0xFF);
    EXPECT_EQ(m.card[offset(4) + 17], 0xFF);
    EXPECT_EQ(m.card[offset(4) + 19 + 8], 9);
    // The second copy's first block carries segment 1's first payload.
    EXPECT_EQ(std::vector<u8>(m.card.begin() + offset(5) + 32, m.card.begin() + offset(5) + 40), m.bytes_at(kSeg1, 8));
  }
}

TEST(SaveNewFile, DirectModeStopsAtACardErrorAndMarksThatBlockUnusable) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    prepare(m);
    m.segment(0, 3, 0);
    m.segment(1, 3, 5 * 8160);
    // The first three writes succeed and the fourth fails, so blocks 1 to 3 enter the map and no
    // fifth write follows.
    m.answer(guest::CARDWrite, {0, 0, 0, -5});
    EXPECT_EQ(i32(m.run(guest::fn_803B1338, {kDesc, 0})), -5);
    EXPECT_EQ(m.calls_to(guest::CARDWrite).size(), 4u);
    for (u32 j = 1; j <= 3; ++j) {
      EXPECT_EQ(m.map(j), i32(j));
      EXPECT_EQ(m.gen(j), 0);
    }
    EXPECT_EQ(m.map(4), -32767);
    EXPECT_EQ(m.gen(4), 0);
    EXPECT_EQ(m.map(5), -32767) << "as set up: never reached";
  }
}

TEST(SaveNewFile, DirectModeTakesPhysicalBlockZerosDamageAsSuccess) {
  struct Case {
    const char* what;
    i32 read;
    i32 result;
    i32 map0;
    u32 writes;
  };
  // The write count tells the paths apart. A good read leads to two writes, block 0 and segment
  // 1's block. After -261 block 0 is skipped but segment 1 is still written. With -5 the call
  // stops before the first write and block 0 loses its map entry.
  const Case cases[] = {
      {"written", 0, 0, 0x55, 2},
      {"-261 counts as success", -261, 0, 0x55, 1},
      {"another error", -5, -5, -32767, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      prepare(m);
      m.segment(0, 3, 50, kSeg0);
      m.segment(1, 3, 10);
      m.block(0, 0x55, 0x66);
      m.answer(guest::CARDRead, {c.read});
      EXPECT_EQ(i32(m.run(guest::fn_803B1338, {kDesc, 0})), c.result);
      EXPECT_EQ(m.map(0), c.map0);
      EXPECT_EQ(m.gen(0), c.map0 == 0x55 ? 0x66 : 0);
      EXPECT_EQ(m.calls_to(guest::CARDWrite).size(), c.writes);
    }
  }
}

}  // namespace
}  // namespace korv::game::save_testing

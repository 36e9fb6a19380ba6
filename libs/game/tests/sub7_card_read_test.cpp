// The card's file reads: the seek that checks a range and walks the file's
// chain to its first block, the read in chunks that never cross a block,
// its completion callback and the synchronous form. By the ports alone and
// in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/cpu.h"
#include "sub7_card_scene.h"

namespace korv::game::card_testing {
namespace {

constexpr u32 kFileNo = 4;
// The chain runs 10, 20, 15. Because the numbers do not follow one another, code that simply added
// one to the block would be caught.
constexpr u16 kB1 = 10, kB2 = 20, kB3 = 15;
constexpr u32 kCardOut = 0x80670000;
constexpr u32 kBuffer = 0x80680000;

struct ReadMachine : CardMachine {
  explicit ReadMachine(bool lockstep)
      : CardMachine(lockstep, {"vessark/card/CARDRead", "vessark/card/CARDOpen", "vessark/card/CARDDir",
                               "vessark/card/CARDBlock"}) {
    claim_control_blocks();
    // The block read engine: its buffer moves on by the chunk.
    stub(guest::__CARDRead, [](rt::Cpu& c) {
      rt::write32(c, block_of(c.regs.gpr[3]) + cb::mem_address, c.regs.gpr[6] + c.regs.gpr[5]);
      c.regs.gpr[3] = 0;
    });
    FileEntry e;
    e.name = "data";
    e.first_block = kB1;
    // Three blocks of 0x2000 bytes give a file size of 0x6000, the limit that the seek cases are
    // built around.
    e.file_blocks = 3;
    put_entry(kDir0, kFileNo, e);
    put_fat_entry(kFat0, kB1, kB2);
    put_fat_entry(kFat0, kB2, kB3);
    put_fat_entry(kFat0, kB3, 0xFFFF);
    handle(0, kB1);
  }
  // Writes an open handle on channel 0. The remaining count gets a pattern, so a value seen later
  // must have come from the code under test.
  void handle(u32 offset, u16 block) {
    set_u32(kHandle + fh::channel, 0);
    set_u32(kHandle + fh::file_no, kFileNo);
    set_u32(kHandle + fh::offset, offset);
    set_u32(kHandle + fh::remaining, 0xA5A5A5A5);
    set_u16(kHandle + fh::block, block);
  }
  u32 handle_offset() { return u32_at(kHandle + fh::offset); }
  u16 handle_block() { return u16_at(kHandle + fh::block); }
  i32 remaining() { return i32(u32_at(kHandle + fh::remaining)); }
  // Results passed to the releases, in call order. An empty list means that the block was never
  // taken or is still held.
  std::vector<i32> put_results() {
    std::vector<i32> out;
    for (const StubCall& c : calls_to(guest::__CARDPutControlBlock)) out.push_back(i32(c.arg(4)));
    return out;
  }
};

// ---- __CARDSeek -----------------------------------------------------------------------------------

TEST(CardSeek, WalksTheChainToTheBlockThatHoldsTheOffset) {
  struct Case {
    const char* what;
    u32 offset_before;
    u16 block_before;
    i32 length, offset;
    i32 result;
    u16 block_after;
  };
  // Offset 0x4200 lies two blocks of 0x2000 into the file, hence kB3. A range may end exactly at
  // 0x6000, as 0x5000 + 0x1000 does, but 0x5000 + 0x1001 gives -11, and so does an offset of
  // 0x6000 even with length 0. A handle offset of 0x80000 equals 64 blocks of 0x2000, the size of
  // the card.
  const Case cases[] = {
      {"the start", 0, kB1, 0x400, 0, 0, kB1},
      {"into the third block", 0, kB1, 0x200, 0x4200, 0, kB3},
      {"back before the handle rewinds to the first block", 0x4000, kB3, 0x200, 0x200, 0, kB1},
      {"on from the handle's block", 0x2000, kB2, 0x200, 0x4000, 0, kB3},
      {"up to the file's end", 0, kB1, 0x1000, 0x5000, 0, kB3},
      {"at the file's end", 0, kB1, 0, 0x6000, -11, kB1},
      {"past the file's end", 0, kB1, 0x1001, 0x5000, -11, kB1},
      {"a negative offset passes the range test and walks off the chain", 0, kB1, 0x10, -0x200, -6, 0xFFFF},
      {"a handle in block 4", 0, 4, 0x10, 0, -128, 4},
      {"a handle past the card", 0, 64, 0x10, 0, -128, 64},
      {"a handle offset past the card", 0x80000, kB1, 0x10, 0, -128, kB1},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ReadMachine m(way.lockstep);
      m.handle(c.offset_before, c.block_before);
      // A marker that shows whether the control block's address was written out, which must happen
      // only on success.
      m.set_u32(kCardOut, 0x77777777);
      EXPECT_EQ(i32(m.call(guest::__CARDSeek, {kHandle, u32(c.length), u32(c.offset), kCardOut})), c.result);
      EXPECT_EQ(m.handle_block(), c.block_after);
      if (c.result == 0) {
        EXPECT_EQ(m.handle_offset(), u32(c.offset));
        EXPECT_EQ(m.remaining(), c.length);
        EXPECT_EQ(m.u32_at(kCardOut), m.block());
        EXPECT_EQ(m.block_u32(cb::file_handle), kHandle);
        EXPECT_EQ(m.block_u32(cb::status), u32(-1)) << "held for the transfer";
        EXPECT_TRUE(m.put_results().empty());
      } else {
        EXPECT_EQ(m.u32_at(kCardOut), 0x77777777u);
        // A seek that fails after claiming the block gives it back itself, once, with the same
        // result as it returns.
        EXPECT_EQ(m.put_results(), std::vector<i32>{c.result});
      }
    }
  }
}

TEST(CardSeek, ABrokenChainIsMinusSix) {
  struct Case {
    const char* what;
    u16 entry_of_b1;
    u16 first_block;
    u32 offset_before;
  };
  // The first two rows break the link out of kB1. The third damages the entry's first block
  // instead, which is only used when the seek goes backwards and has to start again from the
  // directory.
  const Case cases[] = {
      {"the chain ends early", 0xFFFF, kB1, 0},
      {"the chain leads below block 5", 3, kB1, 0},
      {"the entry's first block is no data block", kB2, 2, 0x2000},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ReadMachine m(way.lockstep);
      m.put_fat_entry(kFat0, kB1, c.entry_of_b1);
      m.set_u16(kDir0 + 64 * kFileNo + entry::first_block, c.first_block);
      m.handle(c.offset_before, kB1);
      // With the handle at 0x2000 the target is 0x1000, a step back; with the handle at 0 it is
      // 0x2000, one link forward.
      EXPECT_EQ(i32(m.call(guest::__CARDSeek, {kHandle, 0x200, c.offset_before ? 0x1000u : 0x2000u, kCardOut})), -6);
      EXPECT_EQ(m.put_results(), std::vector<i32>{-6});
    }
  }
}

TEST(CardSeek, AClosedHandleGetsTheControlBlocksAnswer) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ReadMachine m(way.lockstep);
    m.set_u32(kHandle + fh::channel, 0xFFFFFFFF);
    EXPECT_EQ(i32(m.call(guest::__CARDSeek, {kHandle, 0x200, 0, kCardOut})), -128);
    // No block was claimed for a closed handle, so there is none to release.
    EXPECT_TRUE(m.put_results().empty());
  }
}

// ---- CARDReadAsync and ReadCallback -------------------------------------------------------------

struct Chunk {
  // The card address is the block number times 0x2000 plus the offset inside the block.
  u32 card_address, length, buffer;
};

TEST(CARDReadAsync, ReadsInChunksThatNeverCrossABlock) {
  struct Case {
    const char* what;
    u32 length, offset;
    std::vector<Chunk> chunks;
    i32 remaining_after;
  };
  // Remaining falls by the distance to the end of the block, not by the chunk's length. In the
  // second row, 16384 less 7680 is 8704, less 8192 is 512, and less 8192 again is -7680, although
  // the last chunk had only 512 bytes. A result of zero or below ends the read.
  const Case cases[] = {
      {"one chunk inside the first block", 1024, 0, {{kB1 * 0x2000, 1024, kBuffer}}, 1024 - 8192},
      {"three chunks from offset 512",
       16384,
       512,
       {{kB1 * 0x2000 + 512, 7680, kBuffer},
        {kB2 * 0x2000, 8192, kBuffer + 7680},
        {kB3 * 0x2000, 512, kBuffer + 15872}},
       -7680},
      {"whole blocks", 0x4000, 0x2000, {{kB2 * 0x2000, 0x2000, kBuffer}, {kB3 * 0x2000, 0x2000, kBuffer + 0x2000}}, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ReadMachine m(way.lockstep);
      EXPECT_EQ(m.call(guest::CARDReadAsync, {kHandle, kBuffer, c.length, c.offset, kCallback}), 0u);
      // The cache is invalidated once for the whole buffer when the read starts, not chunk by
      // chunk.
      const std::vector<StubCall> inval = m.calls_to(guest::DCInvalidateRange);
      ASSERT_EQ(inval.size(), 1u);
      EXPECT_EQ(inval[0].arg(3), kBuffer);
      EXPECT_EQ(inval[0].arg(4), c.length);
      EXPECT_EQ(m.block_u32(cb::done_callback), kCallback);
      for (std::size_t i = 0; i < c.chunks.size(); ++i) {
        const std::vector<StubCall> reads = m.calls_to(guest::__CARDRead);
        ASSERT_EQ(reads.size(), 1u) << "chunk " << i;
        EXPECT_EQ(reads[0].arg(3), 0u);
        EXPECT_EQ(reads[0].arg(4), c.chunks[i].card_address) << "chunk " << i;
        EXPECT_EQ(reads[0].arg(5), c.chunks[i].length) << "chunk " << i;
        EXPECT_EQ(reads[0].arg(6), c.chunks[i].buffer) << "chunk " << i;
        EXPECT_EQ(reads[0].arg(7), guest::ReadCallback);
        // Cleared before the callback runs, so that the next round finds exactly the one read
        // which that callback started.
        m.forget_calls();
        // Stands for the end of a chunk: channel 0, result 0. After the last chunk it starts no
        // read but finishes the transfer.
        m.call(guest::ReadCallback, {0, 0});
      }
      EXPECT_TRUE(m.calls_to(guest::__CARDRead).empty());
      // One release for the whole transfer, however many chunks it took.
      EXPECT_EQ(m.put_results(), std::vector<i32>{0});
      ASSERT_EQ(m.calls_to(kCallback).size(), 1u);
      EXPECT_EQ(m.calls_to(kCallback)[0].arg(3), 0u);
      EXPECT_EQ(m.calls_to(kCallback)[0].arg(4), 0u);
      EXPECT_EQ(m.remaining(), c.remaining_after);
      EXPECT_EQ(m.block_u32(cb::done_callback), 0u);
      EXPECT_EQ(m.block_u32(cb::file_handle), kHandle) << "kept after the read";
    }
  }
}

TEST(CARDReadAsync, RefusesUnitsOtherThan512BytesBeforeTakingTheBlock) {
  // A length that is no multiple of 512, an offset that is none, and a length of a single byte.
  // The block's status stays 0, so the refusal comes before any claim.
  for (const auto& [length, offset] : {std::pair<u32, u32>{0x300, 0}, {0x200, 0x100}, {1, 0}}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{:#x} at {:#x} ({})", length, offset, way.name));
      ReadMachine m(way.lockstep);
      EXPECT_EQ(i32(m.call(guest::CARDReadAsync, {kHandle, kBuffer, length, offset, kCallback})), -128);
      EXPECT_TRUE(m.calls().empty());
      EXPECT_EQ(m.block_u32(cb::status), 0u);
    }
  }
}

TEST(CARDReadAsync, AnotherGamesFileIsReadOnlyWhenPublic) {
  for (const u8 attributes : {u8(4), u8(0)}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("attributes {} ({})", attributes, way.name));
      ReadMachine m(way.lockstep);
      // The owner is at the very start of the entry, so this turns the file into another game's
      // and leaves its name and chain as they were.
      m.set_bytes(kDir0 + 64 * kFileNo, {kOtherGame.begin(), kOtherGame.end()});
      m.set_u8(kDir0 + 64 * kFileNo + entry::attributes, attributes);
      // The callback passed is 0; the public case below expects the default one in its place.
      const i32 result = i32(m.call(guest::CARDReadAsync, {kHandle, kBuffer, 0x200, 0, 0}));
      EXPECT_EQ(result, attributes ? 0 : -10);
      EXPECT_EQ(m.calls_to(guest::__CARDRead).size(), attributes ? 1u : 0u);
      if (attributes) {
        EXPECT_EQ(m.block_u32(cb::done_callback), guest::__CARDDefaultApiCallback);
      } else {
        EXPECT_EQ(m.put_results(), std::vector<i32>{-10});
      }
    }
  }
}

TEST(CARDReadAsync, AReadThatDoesNotStartReleasesTheBlockAndCallsNoOne) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ReadMachine m(way.lockstep);
    m.stub_result(guest::__CARDRead, u32(-3));
    EXPECT_EQ(i32(m.call(guest::CARDReadAsync, {kHandle, kBuffer, 0x200, 0, kCallback})), -3);
    EXPECT_EQ(m.put_results(), std::vector<i32>{-3});
    // The caller learns of the failure from the return value, so the callback must not report it a
    // second time.
    EXPECT_TRUE(m.calls_to(kCallback).empty());
  }
}

TEST(CardReadCallback, EndsTheReadOnAFailureACancelOrABrokenChain) {
  struct Case {
    const char* what;
    i32 incoming;
    i32 remaining;
    u16 next_entry;
    i32 next_start;
    i32 reported;
  };
  // A remaining count of -1 is how a cancel is seen: the chunk itself came back with 0, yet -14 is
  // reported. In the last row the chain is intact, and the failure comes from starting the next
  // chunk.
  const Case cases[] = {
      {"a chunk that failed", -5, 0x4000, kB2, 0, -5},
      {"a cancelled read", 0, -1, kB2, 0, -14},
      {"a next block of 0xFFFF", 0, 0x4000, 0xFFFF, 0, -6},
      {"a next block below 5", 0, 0x4000, 2, 0, -6},
      {"a next chunk that does not start", 0, 0x4000, kB2, -3, -3},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ReadMachine m(way.lockstep);
      m.stub_result(guest::__CARDRead, u32(c.next_start));
      m.put_fat_entry(kFat0, kB1, c.next_entry);
      m.handle(0, kB1);
      m.set_u32(kHandle + fh::remaining, u32(c.remaining));
      // The callback is called without a read before it, so the state that a running read leaves
      // behind is set by hand: the handle, its remaining count and the user's callback.
      m.set_block_u32(cb::file_handle, kHandle);
      m.set_block_u32(cb::done_callback, kCallback);
      m.call(guest::ReadCallback, {0, u32(c.incoming)});
      // Whatever ended the read, the release and the user's callback get the same result, once
      // each.
      EXPECT_EQ(m.put_results(), std::vector<i32>{c.reported});
      ASSERT_EQ(m.calls_to(kCallback).size(), 1u);
      EXPECT_EQ(i32(m.calls_to(kCallback)[0].arg(4)), c.reported);
      EXPECT_EQ(m.block_u32(cb::done_callback), 0u);
    }
  }
}

TEST(CARDRead, WaitsForTheReadsFinalResult) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ReadMachine m(way.lockstep);
    // Both halves are replaced, so this test covers only how CARDRead joins them. The start
    // succeeds, and the -5 can come only from the wait.
    m.stub_result(guest::CARDReadAsync, 0);
    m.stub_result(guest::__CARDSync, u32(-5));
    EXPECT_EQ(i32(m.call(guest::CARDRead, {kHandle, kBuffer, 0x400, 0x200})), -5);
    ASSERT_EQ(m.call_targets(), (std::vector<u32>{guest::CARDReadAsync, guest::__CARDSync}));
    // The order counts: the read is started with __CARDSyncCallback as its callback, and only then
    // does the wait on channel 0 begin.
    EXPECT_EQ(m.calls()[0].arg(7), guest::__CARDSyncCallback);
    EXPECT_EQ(m.calls()[0].arg(5), 0x400u);
    EXPECT_EQ(m.calls()[0].arg(6), 0x200u);
    EXPECT_EQ(m.calls()[1].arg(3), 0u);

    m.forget_calls();
    m.stub_result(guest::CARDReadAsync, u32(-11));
    EXPECT_EQ(i32(m.call(guest::CARDRead, {kHandle, kBuffer, 0x400, 0x200})), -11);
    // When the start fails there is no wait, because no callback would come to end it.
    EXPECT_EQ(m.call_targets(), std::vector<u32>{guest::CARDReadAsync});
  }
}

}  // namespace
}  // namespace korv::game::card_testing

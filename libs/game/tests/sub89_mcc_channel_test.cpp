// The multi-channel layer's channel operations: opening and joining, closing,
// synchronous and asynchronous reads and writes with their completion
// notices, the transfer slot, user notifications, event masks and the end of
// the session.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub89_adapter.h"

namespace korv::game::sub89 {
namespace {

using namespace mcc;
using Calls = std::vector<std::vector<u32>>;
using Bytes = std::vector<u8>;
constexpr u32 kTop = testing::kStackTop;
constexpr u32 kBuffer = 0x80600000;

// The stores of a list that fall inside [lo, lo + n).
std::vector<std::string> stores_in(const std::vector<std::string>& stores, u32 lo, u32 n) {
  std::vector<std::string> out;
  for (const std::string& s : stores) {
    // A store is a string such as "80600000: 01", whose first eight digits are the address. Only
    // the start address is tested, so a word that begins before lo and reaches into the range is
    // left out.
    const u32 a = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    if (a >= lo && a < lo + n) out.push_back(s);
  }
  return out;
}

// ---- open -----------------------------------------------------------------------------

TEST(MCCOpen, ChecksInOrder) {
  struct Case {
    u32 init, ch, status, blocks, table_read;
    u8 error;
  };
  // Rows break several rules at once, and the error shows which check comes first: session (1),
  // channel 1 to 15 (14), running transfer (21), block count (15), table read (11). Status 0x2000,
  // a finished transfer, passes the busy check. A count of 0x100 fails like 0, because only the
  // low byte counts.
  const Case cases[] = {
      {0, 0, 0x1000, 0, 0, 1},  {1, 0, 0x1000, 0, 0, 14}, {1, 16, 0, 1, 1, 14}, {1, 5, 0x1000, 0, 0, 21},
      {1, 5, 0x2000, 0, 0, 15}, {1, 5, 0, 0x100, 0, 15},  {1, 5, 0, 4, 0, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("init {} ch {} status {:#x} blocks {:#x}", c.init, c.ch, c.status, c.blocks));
    Adapter a;
    a.l.w32(gMccInitialized, c.init);
    a.l.w16(gAsyncResourceStatus, u16(c.status));
    // Marks the table stale, so that MCCOpen has to read it and the forced result of HIORead takes
    // effect.
    a.l.w32(gIsChannelinfoDirty, 1);
    a.forced[hio::HIORead] = c.table_read;
    EXPECT_EQ(a.l.call(MCCOpen, {c.ch, c.blocks, kChannelCallback}), 0u);
    EXPECT_EQ(a.error(), c.error);
    EXPECT_TRUE(a.mails.empty());
  }
}

TEST(MCCOpen, TakesTheLongestRunOfFreeBlocksForAFreeChannel) {
  Adapter a;
  a.session();
  const u32 r = record(5);
  // Fills the record with 0xEE so that a field left alone can be told from one set to 0;
  // connection is then cleared to make the channel free.
  a.l.fill(r, 24, 0xEE);
  a.l.w8(r + connection, 0);
  // Only the low byte of 0x304 is used, so four blocks are asked for.
  const std::vector<std::string> stores = a.l.stores(MCCOpen, {5, 0x304, kChannelCallback});
  EXPECT_EQ(a.l.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(stores_in(stores, r, 24),
            (std::vector<std::string>{
                fmt::format("{:08X}: 01", r), fmt::format("{:08X}: 04", r + 1), fmt::format("{:08X}: 02", r + 2),
                fmt::format("{:08X}: 00", r + 3), fmt::format("{:08X}: 00000000", r + 8),
                fmt::format("{:08X}: {:08X}", r + 4, kChannelCallback), fmt::format("{:08X}: 00000000", r + 12)}))
      << "first block, count, connection, locked, mask, callback, stream flag";
  EXPECT_EQ(a.l.r32(r + streamSyncFlag), 0xEEEEEEEEu);
  EXPECT_EQ(a.table(5), (Bytes{1, 4, 2, 0})) << "the table is written";
  EXPECT_EQ(a.mails, std::vector<u32>{5}) << "no channel event: the host has not joined";
  EXPECT_TRUE(a.channel_events().empty());
  EXPECT_EQ(a.l.calls_to(os::memset, 1), (Calls{{kTop - 88 - 40 + 16}})) << "SearchFreeBlocks(1, r1+52)";
  EXPECT_EQ(a.error(), 0);

  // Blocks 1 to 4 are taken, which leaves 5 to 15: 12 blocks are refused, 11 fit exactly and start
  // at block 5.
  EXPECT_EQ(a.l.call(MCCOpen, {6, 12, kChannelCallback}), 0u);
  EXPECT_EQ(a.error(), 12) << "the longest free run left is 11 blocks";
  EXPECT_EQ(a.l.call(MCCOpen, {6, 11, kChannelCallback}), 1u);
  EXPECT_EQ(a.state(6), (Bytes{5, 11, 2, 0}));
}

// Bit 0 of connection stands for the host's side and bit 1 for this side, so joining turns 1 into
// 3 and keeps the host's blocks, lock, mask and stream flag. Bit 0 of the event mask holds back
// both the mail of event 1 and the local callback; with 0xFFFE, where only that bit is clear, both
// still go out.
TEST(MCCOpen, JoinsAChannelTheHostOpened) {
  for (const u32 mask : {0u, 0xFFFEu, 1u}) {
    SCOPED_TRACE(mask);
    Adapter a;
    a.session();
    a.set_record(9, 3, 2, 1, 1, 0x80777770, mask);
    a.l.w32(record(9) + streamDataFlag, 0x12);
    EXPECT_EQ(a.l.call(MCCOpen, {9, 3, kChannelCallback}), 0u);
    EXPECT_EQ(a.error(), 13) << "the host's block count decides";
    // 0x202 matches the host's two blocks by its low byte. The callback is stored with its low bit
    // set, yet the call arrives at kChannelCallback, since a PowerPC branch ignores the two low
    // bits of its target.
    EXPECT_EQ(a.l.call(MCCOpen, {9, 0x202, kChannelCallback | 1}), 1u);
    EXPECT_EQ(a.state(9), (Bytes{3, 2, 3, 1}));
    EXPECT_EQ(a.l.r32(record(9) + callback), kChannelCallback | 1);
    EXPECT_EQ(a.l.r32(record(9) + eventMask), mask);
    EXPECT_EQ(a.l.r32(record(9) + streamDataFlag), 0x12u);
    EXPECT_EQ(a.table(9), (Bytes{3, 2, 3, 1}));
    if (mask & 1) {
      EXPECT_EQ(a.mails, std::vector<u32>{5});
      EXPECT_TRUE(a.channel_events().empty());
    } else {
      // A channel mail carries the channel from bit 24 up and the event below: channel 9 and event
      // 1 give 0x09000001. The plain 5 announces the written table.
      EXPECT_EQ(a.mails, (std::vector<u32>{5, 0x09000001})) << "the table, then event 1 to the host";
      EXPECT_EQ(a.channel_events(), (Calls{{9, 1, 0}}));
      EXPECT_EQ(a.l.order({hio::HIOWriteMailbox, kChannelCallback}),
                (std::vector<u32>{hio::HIOWriteMailbox, hio::HIOWriteMailbox, kChannelCallback}));
    }
    EXPECT_EQ(a.error(), 0);
  }
}

TEST(MCCOpen, RefusesAChannelOpenHereAlready) {
  // All three values have bit 1 set, 0xFE among them, so the refusal depends on that bit and not
  // on the whole byte.
  for (const u8 conn : {2, 3, 0xFE}) {
    Adapter a;
    a.session();
    a.set_record(4, 1, 1, conn);
    EXPECT_EQ(a.l.call(MCCOpen, {4, 1, kChannelCallback}), 0u);
    EXPECT_EQ(a.error(), 17);
  }
}

// The record is changed before the table is written, and a failed write does not undo it: the free
// channel keeps blocks 1 to 3 and connection 2, the joined one keeps connection 3. No event
// follows in the joined case.
TEST(MCCOpen, AnUnwrittenTableIsError10AndTheRecordKeepsItsChanges) {
  Adapter a;
  a.session();
  a.forced[hio::HIOWrite] = 0;
  EXPECT_EQ(a.l.call(MCCOpen, {2, 3, kChannelCallback}), 0u);
  EXPECT_EQ(a.error(), 10);
  EXPECT_EQ(a.state(2), (Bytes{1, 3, 2, 0}));
  Adapter j;
  j.session();
  j.set_record(9, 3, 2, 1);
  j.forced[hio::HIOWrite] = 0;
  EXPECT_EQ(j.l.call(MCCOpen, {9, 2, kChannelCallback}), 0u);
  EXPECT_EQ(j.error(), 10);
  EXPECT_EQ(j.state(9)[2], 3);
  EXPECT_TRUE(j.channel_events().empty());
}

// ---- close ----------------------------------------------------------------------------

TEST(MCCClose, ChecksInOrder) {
  struct Case {
    u32 init, ch, status, table_read;
    u8 conn, error;
  };
  // The rows give the order of the refusals: no session (1), channel 0 (14), running transfer
  // (21), failed table read (11), and last a channel not open on this side (18), whether the host
  // has it open (1) or nobody has (0).
  const Case cases[] = {{0, 3, 0, 1, 3, 1},  {1, 0, 0, 1, 3, 14}, {1, 3, 0x1003, 1, 3, 21},
                        {1, 3, 0, 0, 3, 11}, {1, 3, 0, 1, 1, 18}, {1, 3, 0, 1, 0, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("init {} ch {} status {:#x} conn {}", c.init, c.ch, c.status, c.conn));
    Adapter a;
    a.preconditions(c.init, c.status, c.table_read);
    a.set_record(3, 1, 1, c.conn);
    EXPECT_EQ(a.l.call(MCCClose, {c.ch}), 0u);
    EXPECT_EQ(a.error(), c.error);
  }
}

TEST(MCCClose, OfAChannelOpenOnlyHereClearsTheRecordAndSendsNoEvent) {
  Adapter a;
  a.session();
  a.set_record(7, 4, 2, 2, 1, kChannelCallback, 0x55);
  a.l.w32(record(7) + streamDataFlag, 9);
  a.l.w32(record(7) + streamSyncFlag, 8);
  // Keeps only the stores into the channel's 24-byte record, so that the order in which the fields
  // are cleared can be compared.
  const std::vector<std::string> stores = stores_in(a.l.stores(MCCClose, {7}), record(7), 24);
  EXPECT_EQ(a.l.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(a.l.bytes(record(7), 16), Bytes(16, 0));
  // The stream sync flag is the one field set here that closing leaves alone.
  EXPECT_EQ(a.l.r32(record(7) + streamSyncFlag), 8u);
  ASSERT_GE(stores.size(), 3u);
  // The last three stores clear the mask at +8, the callback at +4 and the stream data flag at
  // +12, in this order.
  EXPECT_EQ(std::vector<std::string>(stores.end() - 3, stores.end()),
            (std::vector<std::string>{fmt::format("{:08X}: 00000000", record(7) + 8),
                                      fmt::format("{:08X}: 00000000", record(7) + 4),
                                      fmt::format("{:08X}: 00000000", record(7) + 12)}));
  EXPECT_EQ(a.table(7), Bytes(4, 0));
  EXPECT_EQ(a.mails, std::vector<u32>{5});
  EXPECT_TRUE(a.channel_events().empty());
}

// Only bit 1 of connection is cleared, so 0xF3 becomes 0xF1; the blocks and the callback stay for
// the host's side. Mask 2 holds back event 2 both as a mail and as a local call, but the table is
// written and announced in either case.
TEST(MCCClose, OfAConnectedChannelLeavesTheHostsSideAndSendsEvent2) {
  for (const u32 mask : {0u, 2u}) {
    SCOPED_TRACE(mask);
    Adapter a;
    a.session();
    a.set_record(7, 4, 2, 0xF3, 0, kChannelCallback, mask);
    EXPECT_EQ(a.l.call(MCCClose, {7}), 1u);
    EXPECT_EQ(a.state(7), (Bytes{4, 2, 0xF1, 0}));
    EXPECT_EQ(a.l.r32(record(7) + callback), kChannelCallback);
    if (mask) {
      EXPECT_EQ(a.mails, std::vector<u32>{5});
      EXPECT_TRUE(a.channel_events().empty());
    } else {
      EXPECT_EQ(a.mails, (std::vector<u32>{5, 0x07000002}));
      EXPECT_EQ(a.channel_events(), (Calls{{7, 2, 0}}));
    }
  }
}

TEST(MCCClose, AnUnwrittenTableIsError10) {
  Adapter a;
  a.session();
  a.set_record(7, 4, 2, 3);
  // The table write fails after this side's bit is cleared, so connection goes from 3 to 1
  // although the call answers 0.
  a.forced[hio::HIOWrite] = 0;
  EXPECT_EQ(a.l.call(MCCClose, {7}), 0u);
  EXPECT_EQ(a.error(), 10);
  EXPECT_EQ(a.state(7)[2], 1) << "the record change stays";
  EXPECT_TRUE(a.channel_events().empty());
}

// ---- read and write: checks --------------------------------------------------------

struct Io {
  u32 fn;
  const char* name;
};
// Both functions take the same arguments and share most checks, so the tests below run once for
// each.
const Io kIo[] = {{MCCRead, "MCCRead"}, {MCCWrite, "MCCWrite"}};

// Error 13 covers the arguments' form: an async flag above 1, a buffer or size that is no multiple
// of 32, an offset that is no multiple of 4. Then come the busy test (21), the table (11), the
// connection (18) and the range. With 0x2000 bytes in the channel, offset 0x2004 alone is error
// 16, while 0x1FE0 + 64 = 0x2020 is error 15.
TEST(MCCReadWrite, CheckTheirArgumentsInOrder) {
  struct Case {
    u32 init, ch, offset, buffer, size, async, status, table_read;
    u8 conn;
    u8 error;
  };
  // A one-block channel (8 KiB) open on both sides.
  const Case cases[] = {
      {0, 3, 0, kBuffer, 32, 0, 0, 1, 3, 1},
      {1, 16, 0, kBuffer, 32, 0, 0, 1, 3, 14},
      {1, 3, 0, kBuffer, 32, 2, 0, 1, 3, 13},
      {1, 3, 0, kBuffer + 4, 32, 0, 0x1000, 0, 3, 13},  // before the busy test and the table
      {1, 3, 0, kBuffer, 33, 0, 0, 0, 3, 13},
      {1, 3, 2, kBuffer, 32, 0, 0, 0, 3, 13},
      {1, 3, 0, kBuffer, 32, 0, 0x1103, 1, 3, 21},
      {1, 3, 0, kBuffer, 32, 1, 0x1103, 1, 3, 21},
      {1, 3, 0, kBuffer, 32, 0, 0, 0, 3, 11},
      {1, 3, 0, kBuffer, 32, 0, 0, 1, 1, 18},
      {1, 3, 0x2004, kBuffer, 0, 0, 0, 1, 3, 16},
      {1, 3, 0x2000, kBuffer, 32, 0, 0, 1, 3, 15},
      {1, 3, 0x1FE0, kBuffer, 64, 0, 0, 1, 3, 15},
  };
  for (const Io& io : kIo) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{} init {} ch {} offset {:#x} buffer {:#x} size {:#x} async {} status {:#x}", io.name,
                               c.init, c.ch, c.offset, c.buffer, c.size, c.async, c.status));
      Adapter a;
      a.preconditions(c.init, c.status, c.table_read);
      // First block 2, one block: the channel covers 0x4000 to 0x5FFF of the adapter's memory.
      a.set_record(3, 2, 1, c.conn);
      EXPECT_EQ(a.l.call(io.fn, {c.ch, c.offset, c.buffer, c.size, c.async}), 0u);
      EXPECT_EQ(a.error(), c.error);
      EXPECT_EQ(a.l.count(hio::HIOWrite), 0u);
      if (c.error == 13) {
        EXPECT_EQ(a.l.count(hio::HIORead), 0u) << "refused before the table is read";
      }
    }
  }
}

TEST(MCCReadWrite, TheRangeTestsAreUnsigned32Bit) {
  struct Case {
    u32 offset, size;
    bool passes;
  };
  // An end equal to 0x2000 is accepted, even for offset 0x2000 with size 0. In the last row the
  // 32-bit sum of 0x1000 and 0xFFFFF000 is 0, so the pair passes as well.
  const Case cases[] = {{0x2000, 0, true}, {0x1FE0, 32, true}, {0, 0x2000, true}, {0x1000, 0xFFFFF000, true}};
  for (const Io& io : kIo) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{} offset {:#x} size {:#x}", io.name, c.offset, c.size));
      Adapter a;
      a.session();
      a.set_record(3, 2, 1, 3);
      // Fixed answers replace the copying of bytes, which the size of the last row would not
      // allow.
      a.l.answer(hio::HIORead, 1);
      a.l.answer(hio::HIOWrite, 1);
      EXPECT_EQ(a.l.call(io.fn, {3, c.offset, kBuffer, c.size, 0}), c.passes ? 1u : 0u);
      const u32 transfer = io.fn == MCCRead ? hio::HIORead : hio::HIOWrite;
      // The address is the first block times 0x2000 plus the offset: 0x1FE0 becomes 0x5FE0.
      EXPECT_EQ(a.l.calls_to(transfer, 3), (Calls{{2 * 0x2000 + c.offset, kBuffer, c.size}}));
    }
  }
}

// The offset 0x2004 would be error 16, so error 19 shows that the lock is tested before the range.
// The lock does not concern reads.
TEST(MCCWrite, RefusesALockedChannelThatMCCReadStillReads) {
  Adapter a;
  a.session();
  a.set_record(3, 2, 1, 3, 1);
  EXPECT_EQ(a.l.call(MCCWrite, {3, 0x2004, kBuffer, 32, 0}), 0u);
  EXPECT_EQ(a.error(), 19) << "before the offset test";
  EXPECT_EQ(a.l.call(MCCRead, {3, 0, kBuffer, 32, 0}), 1u);
}

// ---- synchronous transfers ---------------------------------------------------------------

TEST(MCCRead, ReadsTheChannelsAreaThenSendsTheNoticeAndCallsBack) {
  // Bit 0x10 holds back the mail to the host and bit 0x40 the local callback, each without the
  // other. 0xFFAF has just these two clear among the low 16 bits, so no other bit matters.
  for (const u32 mask : {0u, 0x10u, 0x40u, 0x50u, 0xFFAFu}) {
    SCOPED_TRACE(mask);
    Adapter a;
    a.session();
    a.set_record(3, 5, 2, 3, 0, kChannelCallback, mask);
    // Block 5 and offset 0x100 give 5 * 0x2000 + 0x100 = 0xA100 in the adapter.
    for (u32 i = 0; i < 64; ++i) a.memory[5 * 0x2000 + 0x100 + i] = u8(i + 1);
    a.l.w8(gLastError, 0x44);
    EXPECT_EQ(a.l.call(MCCRead, {3, 0x100, kBuffer, 64, 0}), 1u);
    EXPECT_EQ(a.l.bytes(kBuffer, 3), (Bytes{1, 2, 3}));
    EXPECT_EQ(a.l.bytes(kBuffer + 61, 3), (Bytes{62, 63, 64}));
    EXPECT_EQ(a.l.calls_to(os::DCInvalidateRange, 2), (Calls{{kBuffer, 64}}));
    EXPECT_EQ(a.mails, (mask & 0x10) ? std::vector<u32>{} : std::vector<u32>{0x03000010});
    EXPECT_EQ(a.channel_events(), (mask & 0x40) ? Calls{} : (Calls{{3, 0x40, 0}}));
    EXPECT_EQ(a.error(), 0);
  }
}

// After a successful read the notice's outcome does not count: the call answers 1 and the code
// ends as 0. When the read itself fails, the code is 7 and neither a mail nor a callback follows.
TEST(MCCRead, ClearsAnErrorOfItsNoticeAndReportsAFailedRead) {
  Adapter a;
  a.session();
  a.set_record(3, 5, 2, 3);
  a.forced[hio::HIOWriteMailbox] = 0;
  EXPECT_EQ(a.l.call(MCCRead, {3, 0, kBuffer, 32, 0}), 1u);
  EXPECT_EQ(a.error(), 0) << "the notice's error 6 is replaced";
  Adapter f;
  f.session();
  f.set_record(3, 5, 2, 3);
  f.forced[hio::HIORead] = 0;
  EXPECT_EQ(f.l.call(MCCRead, {3, 0, kBuffer, 32, 0}), 0u);
  EXPECT_EQ(f.error(), 7);
  EXPECT_TRUE(f.mails.empty());
  EXPECT_TRUE(f.channel_events().empty());
}

TEST(MCCRead, TheNoticeReloadsTheTableAndSkipsAChannelTheHostClosed) {
  Adapter a;
  a.session();
  a.set_record(3, 5, 2, 3);
  // 0x700 is the address of the table, so any other address is the data read. The stub makes the
  // table stale during that read; the notice then loads it again, 16 channels of four bytes, and
  // finds connection 0.
  a.l.stub(hio::HIORead, [&a](rt::Cpu& c) {
    // The data read marks the table stale, as a host message 5 arriving meanwhile would.
    if (c.regs.gpr[3] != 0x700) {
      a.l.w32(gIsChannelinfoDirty, 1);
      a.set_table(3, 5, 2, 0);
    } else {
      for (u32 i = 0; i < 64; ++i) rt::write8(c, c.regs.gpr[4] + i, a.memory[0x700 + i]);
    }
    c.regs.gpr[3] = 1;
  });
  EXPECT_EQ(a.l.call(MCCRead, {3, 0, kBuffer, 32, 0}), 1u);
  EXPECT_TRUE(a.mails.empty()) << "error 18 in the notice, then 0";
  EXPECT_EQ(a.channel_events(), (Calls{{3, 0x40, 0}})) << "the local callback still runs";
  EXPECT_EQ(a.error(), 0);
}

// Mirrors the read with bits of its own: 0x20 holds back the mail and 0x80 the local callback.
TEST(MCCWrite, WritesTheChannelsAreaThenSendsTheNoticeAndCallsBack) {
  for (const u32 mask : {0u, 0x20u, 0x80u}) {
    SCOPED_TRACE(mask);
    Adapter a;
    a.session();
    a.set_record(4, 9, 1, 3, 0, kChannelCallback, mask);
    for (u32 i = 0; i < 32; ++i) a.l.w8(kBuffer + i, u8(0xA0 + i));
    EXPECT_EQ(a.l.call(MCCWrite, {4, 0x40, kBuffer, 32, 0}), 1u);
    // Block 9 and offset 0x40 give 0x12040; the first and last byte of the 32 are compared.
    EXPECT_EQ(a.memory[9 * 0x2000 + 0x40], 0xA0);
    EXPECT_EQ(a.memory[9 * 0x2000 + 0x5F], 0xBF);
    EXPECT_EQ(a.l.calls_to(os::DCFlushRange, 2).front(), (std::vector<u32>{kBuffer, 32}));
    // The buffer has to leave the cache before the transfer takes it from main memory, or old
    // contents could be sent.
    EXPECT_EQ(a.l.order({os::DCFlushRange, hio::HIOWrite}).front(), os::DCFlushRange);
    const std::vector<u32> notices = mask & 0x20 ? std::vector<u32>{} : std::vector<u32>{0x04000020};
    EXPECT_EQ(a.mails, notices);
    EXPECT_EQ(a.channel_events(), (mask & 0x80) ? Calls{} : (Calls{{4, 0x80, 0}}));
  }
  Adapter f;
  f.session();
  f.set_record(4, 9, 1, 3);
  f.forced[hio::HIOWrite] = 0;
  EXPECT_EQ(f.l.call(MCCWrite, {4, 0, kBuffer, 32, 0}), 0u);
  EXPECT_EQ(f.error(), 8);
}

// ---- the asynchronous slot --------------------------------------------------------------

std::vector<std::string> status_stores(const std::vector<std::string>& stores) {
  std::vector<std::string> out;
  // Skips the eight address digits, the colon and the space, which leaves the value alone.
  for (const std::string& s : stores_in(stores, gAsyncResourceStatus, 2)) out.push_back(s.substr(10));
  return out;
}

TEST(MCCAsync, AReadRunsThroughTheSlot) {
  Adapter a;
  a.session();
  a.set_record(5, 2, 1, 3);
  a.l.w8(gLastError, 0x33);
  const std::vector<std::string> start = a.l.stores(MCCRead, {5, 0x20, kBuffer, 0x40, 1});
  EXPECT_EQ(a.l.cpu().regs.gpr[3], 1u);
  // The slot's word is built up in steps: cleared, state 1 (running) in the top nibble, the
  // channel in the low byte, then the direction, which for a read adds nothing, so 1005 is stored
  // twice.
  EXPECT_EQ(status_stores(start), (std::vector<std::string>{"0000", "0000", "1000", "1005", "1005"}));
  EXPECT_EQ(a.async, (Calls{{hio::HIOReadAsync, 0x4020, kBuffer, 0x40, MCCRxCallback}}));
  EXPECT_EQ(a.l.calls_to(os::DCInvalidateRange, 2), (Calls{{kBuffer, 0x40}}));
  EXPECT_TRUE(a.mails.empty()) << "the notice waits for the completion";
  EXPECT_EQ(a.error(), 0);

  // While the state is 1, the check answers 0, and a new transfer or a status query is refused
  // with 21.
  EXPECT_EQ(a.l.call(MCCCheckAsyncDone), 0u) << "still running";
  EXPECT_EQ(a.l.call(MCCRead, {5, 0, kBuffer, 32, 1}), 0u);
  EXPECT_EQ(a.error(), 21);
  EXPECT_EQ(a.l.call(MCCGetConnectionStatus, {5, kBuffer}), 0u);
  EXPECT_EQ(a.error(), 21);
  a.l.w8(gLastError, 0x66);
  EXPECT_EQ(a.l.call(MCCCheckAsyncDone), 0u);
  EXPECT_EQ(a.error(), 0x66) << "a running transfer leaves the code";

  // The callback clears the state nibble first and then sets 2, finished. It sends nothing itself:
  // the mail and the local event come from the next MCCCheckAsyncDone, which first empties the
  // slot and answers 1.
  EXPECT_EQ(status_stores(a.l.stores(MCCRxCallback)), (std::vector<std::string>{"0005", "2005"}));
  EXPECT_EQ(status_stores(a.l.stores(MCCCheckAsyncDone)), (std::vector<std::string>{"0000"}));
  EXPECT_EQ(a.l.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(a.mails, std::vector<u32>{0x05000010});
  EXPECT_EQ(a.channel_events(), (Calls{{5, 0x40, 0}}));
  EXPECT_EQ(a.error(), 0x66) << "not cleared";
  EXPECT_EQ(a.l.call(MCCCheckAsyncDone), 1u);
  EXPECT_EQ(a.mails.size(), 1u) << "the second call does nothing";
}

TEST(MCCAsync, AWriteRunsThroughTheSlot) {
  Adapter a;
  a.session();
  a.set_record(12, 3, 2, 3);
  // The channel has two blocks, 0x4000 bytes, so offset 0x2000 with size 0x2000 ends exactly at
  // its limit. The transfer starts at 3 * 0x2000 + 0x2000 = 0x8000.
  const std::vector<std::string> start = a.l.stores(MCCWrite, {12, 0x2000, kBuffer, 0x2000, 1});
  EXPECT_EQ(a.l.cpu().regs.gpr[3], 1u);
  // A write differs from a read by the bit 0x0100, added in the last step: 100C becomes 110C.
  EXPECT_EQ(status_stores(start), (std::vector<std::string>{"0000", "0000", "1000", "100C", "110C"}));
  EXPECT_EQ(a.async, (Calls{{hio::HIOWriteAsync, 0x8000, kBuffer, 0x2000, MCCTxCallback}}));
  EXPECT_EQ(a.l.calls_to(os::DCFlushRange, 2), (Calls{{kBuffer, 0x2000}}));
  EXPECT_EQ(status_stores(a.l.stores(MCCTxCallback)), (std::vector<std::string>{"010C", "210C"}));
  EXPECT_EQ(a.l.call(MCCCheckAsyncDone), 1u);
  EXPECT_EQ(a.mails, std::vector<u32>{0x0C000020});
  EXPECT_EQ(a.channel_events(), (Calls{{12, 0x80, 0}}));
}

// The two callbacks replace just the top nibble by 2 and keep the direction and the channel, so
// 0xF0FF becomes 0x20FF. Neither looks at which kind of transfer is in the slot.
TEST(MCCAsync, BothCallbacksFinishWhicheverTransferRuns) {
  for (const u32 cb : {MCCTxCallback, MCCRxCallback}) {
    for (const auto& [before, after] :
         {std::pair{0x1105, 0x2105}, std::pair{0x1003, 0x2003}, std::pair{0xF0FF, 0x20FF}}) {
      SCOPED_TRACE(fmt::format("{:#x} {:#x}", cb, before));
      Adapter a;
      a.l.w16(gAsyncResourceStatus, u16(before));
      a.l.call(cb);
      EXPECT_EQ(a.l.r16(gAsyncResourceStatus), after);
    }
  }
}

TEST(MCCAsync, AFailedStartLeavesTheSlotRunning) {
  for (const Io& io : kIo) {
    SCOPED_TRACE(io.name);
    Adapter a;
    a.session();
    a.set_record(5, 2, 1, 3);
    a.forced[hio::HIOReadAsync] = 0;
    a.forced[hio::HIOWriteAsync] = 0;
    EXPECT_EQ(a.l.call(io.fn, {5, 0, kBuffer, 32, 1}), 0u);
    EXPECT_EQ(a.error(), io.fn == MCCRead ? 7 : 8);
    EXPECT_EQ(a.l.r16(gAsyncResourceStatus), io.fn == MCCRead ? 0x1005 : 0x1105);
  }
}

// A finished transfer does not block the slot: the start of the next one first sends the notice
// and event of channel 5's write, and only then takes the slot as 0x1006 for channel 6.
TEST(MCCAsync, ANewTransferCompletesTheFinishedOneFirst) {
  Adapter a;
  a.session();
  a.set_record(5, 2, 1, 3);
  a.set_record(6, 3, 1, 3);
  a.l.w16(gAsyncResourceStatus, 0x2105);  // a write of channel 5 has finished
  EXPECT_EQ(a.l.call(MCCRead, {6, 0, kBuffer, 32, 1}), 1u);
  EXPECT_EQ(a.mails, std::vector<u32>{0x05000020});
  EXPECT_EQ(a.channel_events(), (Calls{{5, 0x80, 0}}));
  EXPECT_EQ(a.l.r16(gAsyncResourceStatus), 0x1006);
}

TEST(MCCCheckAsyncDone, NeedsAnInitialisedSessionAndIgnoresOtherStates) {
  Adapter a;
  a.l.w16(gAsyncResourceStatus, 0x2005);
  EXPECT_EQ(a.l.call(MCCCheckAsyncDone), 0u);
  EXPECT_EQ(a.error(), 1);
  // States other than 1 and 2 count as nothing to do: the call answers 1 and leaves the slot as it
  // is.
  for (const u32 status : {0x0005u, 0x3005u, 0xF105u}) {
    SCOPED_TRACE(status);
    Adapter b;
    b.session();
    b.l.w16(gAsyncResourceStatus, u16(status));
    EXPECT_EQ(b.l.call(MCCCheckAsyncDone), 1u);
    EXPECT_EQ(b.l.r16(gAsyncResourceStatus), status);
    EXPECT_TRUE(b.mails.empty());
  }
}

// Unlike a synchronous read, which ends with code 0, this path keeps error 18 from the refused
// notice. The answer is still 1, and the local event is delivered all the same.
TEST(MCCCheckAsyncDone, KeepsTheErrorOfAFailedNotice) {
  Adapter a;
  a.session();
  a.set_record(5, 2, 1, 2);  // closed by the host meanwhile: open only here
  a.l.w32(gIsChannelinfoDirty, 1);
  a.set_table(5, 2, 1, 1);  // and in the reloaded table not open here at all
  a.l.w16(gAsyncResourceStatus, 0x2005);
  EXPECT_EQ(a.l.call(MCCCheckAsyncDone), 1u);
  EXPECT_EQ(a.error(), 18);
  EXPECT_TRUE(a.mails.empty());
  EXPECT_EQ(a.channel_events(), (Calls{{5, 0x40, 0}}));
}

// ---- call sites -----------------------------------------------------------------------

// With the table, its flush and the notice stood in, each call of a callee
// the function calls from several places returns after the place of its
// step: the table check before the notice's reload, the synchronous
// transfer's cache upkeep before the asynchronous one's.
TEST(MCCReadWrite, EachCallReturnsAfterItsOwnSite) {
  for (const Io& io : kIo) {
    for (const u32 async : {0u, 1u}) {
      SCOPED_TRACE(fmt::format("{} async {}", io.name, async));
      Adapter a;
      a.session();
      a.set_record(3, 5, 2, 3);
      a.l.answer(LoadChannelInfo, 1);
      a.l.answer(NotifyCompulsorily, 1);
      a.l.answer(MCCCheckAsyncDone, 1);
      EXPECT_EQ(a.l.call(io.fn, {3, 0, kBuffer, 32, async}), 1u);
      // Sites are numbered by their place in the function. A synchronous transfer reaches both
      // calls of LoadChannelInfo, the check and the notice's reload; an asynchronous one returns
      // before the second.
      EXPECT_EQ(a.l.sites(io.fn, LoadChannelInfo), async ? std::vector<u32>{0} : (std::vector<u32>{0, 1}));
      // The flag doubles as the expected site: 0 for the synchronous upkeep, 1 for the
      // asynchronous.
      EXPECT_EQ(a.l.sites(io.fn, io.fn == MCCRead ? os::DCInvalidateRange : os::DCFlushRange), std::vector<u32>{async});
    }
  }
}

TEST(MCCCheckAsyncDone, TheNoticeOfAWriteAndOfAReadHaveSitesOfTheirOwn) {
  for (const u32 status : {0x2105u, 0x2005u}) {
    SCOPED_TRACE(fmt::format("{:#x}", status));
    Adapter a;
    a.session();
    a.set_record(5, 2, 1, 3);
    a.l.answer(LoadChannelInfo, 1);
    a.l.answer(NotifyCompulsorily, 1);
    a.l.w16(gAsyncResourceStatus, u16(status));
    EXPECT_EQ(a.l.call(MCCCheckAsyncDone), 1u);
    // The write's branch comes first in the function, so its calls are site 0 and the read's are
    // site 1. Each notice passes 10 as its third argument, the seconds to wait for the mailbox.
    const u32 site = status == 0x2105 ? 0 : 1;
    EXPECT_EQ(a.l.calls_to(NotifyCompulsorily, 3), (Calls{{5, status == 0x2105 ? 0x20u : 0x10u, 10}}));
    EXPECT_EQ(a.l.sites(MCCCheckAsyncDone, LoadChannelInfo), std::vector<u32>{site});
    EXPECT_EQ(a.l.sites(MCCCheckAsyncDone, NotifyCompulsorily), std::vector<u32>{site});
  }
}

TEST(MCCOpen, JoiningAndTakingAFreeChannelFlushFromSitesOfTheirOwn) {
  for (const bool joins : {true, false}) {
    SCOPED_TRACE(joins);
    Adapter a;
    a.session();
    // The record has three blocks, the number asked for below, so the join passes the count check.
    // With connection 0 the same request takes the path for a free channel.
    a.set_record(5, 2, 3, joins ? 1 : 0);
    a.l.answer(FlushChannelInfo, 1);
    a.l.answer(NotifyCompulsorily, 1);
    EXPECT_EQ(a.l.call(MCCOpen, {5, 3, kChannelCallback}), 1u);
    EXPECT_EQ(a.l.calls_to(FlushChannelInfo, 1), (Calls{{gChannelInfo}}));
    EXPECT_EQ(a.l.sites(MCCOpen, FlushChannelInfo), std::vector<u32>{joins ? 0u : 1u});
  }
}

// ---- notify, masks, exit -------------------------------------------------------------

TEST(MCCNotify, SendsAUserNotificationOnAConnectedChannel) {
  struct Case {
    u32 init, ch, status, table_read;
    u8 conn;
    u32 answer;
    u8 error;
  };
  // Both sides must have the channel open: connection 2 or 1 alone gives 18. A running transfer is
  // reported as 9 here, not as the 21 of the other calls.
  const Case cases[] = {
      {0, 3, 0, 1, 3, 0, 1},  {1, 0, 0, 1, 3, 0, 14}, {1, 3, 0, 0, 3, 0, 11}, {1, 3, 0x1000, 1, 3, 0, 9},
      {1, 3, 0, 1, 2, 0, 18}, {1, 3, 0, 1, 1, 0, 18}, {1, 3, 0, 1, 3, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("init {} ch {} status {:#x} conn {}", c.init, c.ch, c.status, c.conn));
    Adapter a;
    a.preconditions(c.init, c.status, c.table_read);
    a.set_record(3, 1, 1, c.conn);
    a.l.w8(gLastError, 0x55);
    EXPECT_EQ(a.l.call(MCCNotify, {c.ch, 0xFF123456}), c.answer);
    EXPECT_EQ(a.error(), c.error);
    // The top byte of the value is replaced by 0x10 plus the channel, so 0xFF123456 on channel 3
    // becomes 0x13123456. The 0x1 in the top nibble tells a user notification from a channel
    // event.
    EXPECT_EQ(a.mails, c.answer ? std::vector<u32>{0x13123456} : std::vector<u32>{});
  }
  Adapter f;
  f.session();
  f.set_record(3, 1, 1, 3);
  f.forced[hio::HIOWriteMailbox] = 0;
  EXPECT_EQ(f.l.call(MCCNotify, {3, 1}), 0u);
  EXPECT_EQ(f.error(), 6);
}

TEST(MCCSetChannelEventMask, StoresTheLow16BitsAndAnswersThePreviousMask) {
  Adapter a;
  a.session();
  // Connection 2 is enough: the mask can be set before the host has joined.
  a.set_record(8, 1, 1, 2, 0, kChannelCallback, 0xCAFE);
  a.l.w8(gLastError, 0x55);
  EXPECT_EQ(a.l.call(MCCSetChannelEventMask, {8, 0x12345}), 0xCAFEu);
  EXPECT_EQ(a.l.r32(record(8) + eventMask), 0x2345u);
  EXPECT_EQ(a.error(), 0x55) << "success writes no code";
  EXPECT_TRUE(a.mails.empty()) << "the mask is not sent";
  struct Case {
    u32 init, ch, table_read;
    u8 conn, error;
  };
  for (const Case c : {Case{0, 8, 1, 2, 1}, Case{1, 16, 1, 2, 14}, Case{1, 8, 0, 2, 11}, Case{1, 8, 1, 1, 18}}) {
    SCOPED_TRACE(fmt::format("init {} ch {} conn {}", c.init, c.ch, c.conn));
    Adapter b;
    b.preconditions(c.init, 0, c.table_read);
    b.set_record(8, 1, 1, c.conn, 0, kChannelCallback, 0xCAFE);
    // A refusal answers 0xFFFFFFFF, which cannot be a previous mask stored by this function, since
    // those have 16 bits. The stored mask stays as it was.
    EXPECT_EQ(b.l.call(MCCSetChannelEventMask, {c.ch, 0}), 0xFFFFFFFFu);
    EXPECT_EQ(b.error(), c.error);
    EXPECT_EQ(b.l.r32(record(8) + eventMask), 0xCAFEu);
  }
}

// The choice goes by bit 1 of the records: channels 3 and 7 are closed, while 9, open only on the
// host's side, is left alone. Channel 3 sends the table and event 2; channel 7 has no host to tell
// and sends the table only.
TEST(MCCExit, ClosesEveryChannelOpenHereAndEndsTheSession) {
  Adapter a;
  a.session();
  a.set_record(3, 1, 1, 3);
  a.set_record(7, 2, 1, 2);
  a.set_record(9, 3, 1, 1);
  a.set_table(3, 1, 1, 0);  // the table in the adapter is not reloaded for the choice
  a.l.call(MCCExit);
  EXPECT_EQ(a.state(3), (Bytes{1, 1, 1, 0}));
  EXPECT_EQ(a.state(7), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(a.state(9), (Bytes{3, 1, 1, 0}));
  EXPECT_EQ(a.mails, (std::vector<u32>{5, 0x03000002, 5})) << "channel 3 closed first, then 7";
  EXPECT_EQ(a.error(), 0);
  EXPECT_EQ(a.l.r32(gMccInitialized), 0u);
  EXPECT_EQ(a.l.r32(gMccSession), 0u);
}

TEST(MCCExit, BeforeMCCInitIsError1) {
  Adapter a;
  // The session word is set by hand while the initialised flag is not, which shows that the call
  // clears both even when it reports error 1. Channel 3 looks open but is not closed, so no mail
  // goes out.
  a.l.w32(gMccSession, 1);
  a.set_record(3, 1, 1, 3);
  a.l.call(MCCExit);
  EXPECT_EQ(a.error(), 1);
  EXPECT_EQ(a.l.r32(gMccInitialized), 0u);
  EXPECT_EQ(a.l.r32(gMccSession), 0u);
  EXPECT_TRUE(a.mails.empty());
}

}  // namespace
}  // namespace korv::game::sub89

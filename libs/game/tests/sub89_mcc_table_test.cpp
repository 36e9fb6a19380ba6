// The multi-channel layer's channel table and mail: sending a mail word to the
// host, keeping the guest copy of the table in step with adapter memory, the
// block map and its search, and the channel queries.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub89_adapter.h"

namespace korv::game::sub89 {
namespace {

using namespace mcc;
using Calls = std::vector<std::vector<u32>>;
using Bytes = std::vector<u8>;
// The expected frame addresses start here: NotifyCompulsorily has a 56-byte frame,
// SearchFreeBlocks and MCCGetConnectionStatus have 40 bytes each.
constexpr u32 kTop = testing::kStackTop;
constexpr u32 kOut = 0x80600000;

// ---- mail ---------------------------------------------------------------------------

TEST(NotifyCompulsorily, FormsTheMailWordFromChannelAndEvent) {
  struct Case {
    u32 ch, event, mail;
  };
  // The mail is the channel shifted left by 24, combined with the event masked by 0x10FFFFFF. For
  // channel 3, 0x12000123 keeps 0x10000123 and becomes 0x13000123. Channel 0x13 reaches bit 28
  // itself.
  const Case cases[] = {
      {0, 5, 0x00000005},           {3, 0x12000123, 0x13000123},  // event bits 24-27 and 29-31 dropped, 28 kept
      {15, 0xFFFFFFFF, 0x1FFFFFFF}, {1, 0x10000040, 0x11000040}, {0x13, 0x20, 0x13000020},  // the channel is not masked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {:#x}", c.ch, c.event));
    Adapter a;
    EXPECT_EQ(a.l.call(NotifyCompulsorily, {c.ch, c.event, 10}), 1u);
    EXPECT_EQ(a.mails, std::vector<u32>{c.mail});
  }
}

TEST(NotifyCompulsorily, WritesAtOnceWhenTheHostTookTheLastMail) {
  Adapter a;
  // Only bit 1 is clear in this status, so the other bits do not hold the mail back.
  a.status = 0xFFFFFFFD;
  a.l.call(NotifyCompulsorily, {2, 1, 10});
  // The first tick read takes the start time. With the mailbox free there is no second one, since
  // the elapsed time is only needed while waiting.
  EXPECT_EQ(a.l.order({os::OSGetTick, hio::HIOReadStatus, hio::HIOWriteMailbox}),
            (std::vector<u32>{os::OSGetTick, hio::HIOReadStatus, hio::HIOWriteMailbox}));
  EXPECT_EQ(a.l.calls_to(hio::HIOReadStatus, 1), (Calls{{kTop - 56 + 36}})) << "the status word at r1+36";
}

TEST(NotifyCompulsorily, WithoutWaitingReadsTheStatusOnceAndWritesAnyway) {
  Adapter a;
  // Bit 1 set means that the last mail has not been taken yet.
  a.status = 2;
  EXPECT_EQ(a.l.call(NotifyCompulsorily, {2, 1, 0}), 1u);
  // The second tick read is the time check after the status read; with 0 seconds it ends the wait,
  // and the mail is written over the untaken one.
  EXPECT_EQ(a.l.order({os::OSGetTick, hio::HIOReadStatus, hio::HIOWriteMailbox}),
            (std::vector<u32>{os::OSGetTick, hio::HIOReadStatus, os::OSGetTick, hio::HIOWriteMailbox}));
  EXPECT_EQ(a.mails, std::vector<u32>{0x02000001});
}

TEST(NotifyCompulsorily, WaitsForTheMailboxUntilItsSecondsAreOver) {
  struct Case {
    u32 start, seconds, reads;
  };
  // 160 ticks a second, 16 ticks a read: the wait ends once elapsed / 160 > seconds.
  const Case cases[] = {
      {0x00100000, 2, 30},
      {0x00100000, 1, 20},
      {0xFFFFFFF0, 1, 21},  // the reads past the wrap count one tick less: (16 k - 1) / 160 > 1 at k = 21
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("start {:#x}, {} s", c.start, c.seconds));
    Adapter a;
    a.l.ticks_per_second(160);
    a.l.tick = c.start;
    // The mailbox never becomes free here, so only the time limit can end the loop.
    a.status = 2;
    EXPECT_EQ(a.l.call(NotifyCompulsorily, {1, 0x20, c.seconds}), 1u);
    EXPECT_EQ(a.l.count(hio::HIOReadStatus), c.reads);
    // One tick read takes the start and one follows each status read.
    EXPECT_EQ(a.l.count(os::OSGetTick), c.reads + 1);
    EXPECT_EQ(a.mails, std::vector<u32>{0x01000020}) << "written when the wait ran out";
  }
}

TEST(NotifyCompulsorily, CountsTheWrapOfTheTimeBaseOneTickShort) {
  // 16 ticks a second and one second: 16 k / 16 > 1 needs k = 2 reads,
  // but past a wrap the elapsed time is 16 k - 1 and needs k = 3.
  for (const auto& [start, reads] : {std::pair{0x00100000u, 2u}, std::pair{0xFFFFFFF0u, 3u}}) {
    SCOPED_TRACE(start);
    Adapter a;
    a.l.ticks_per_second(16);
    a.l.tick = start;
    a.status = 2;
    a.l.call(NotifyCompulsorily, {1, 1, 1});
    EXPECT_EQ(a.l.count(hio::HIOReadStatus), reads);
  }
}

TEST(NotifyCompulsorily, WithoutABusClockWaitsOnlyForTheMailbox) {
  Adapter a;
  // The tick rate is a quarter of the bus clock in whole numbers, so 3 gives 0 and no time limit
  // applies.
  a.l.w32(os::kBusClock, 3);  // a quarter of it is 0
  a.status = 2;
  // The stub reports a full mailbox five times and a free one on the sixth read, and that alone
  // ends the loop. The counter lives in the lambda, which is why it is mutable.
  a.l.stub(hio::HIOReadStatus, [&a, n = 0](rt::Cpu& c) mutable {
    rt::write32(c, c.regs.gpr[3], ++n < 6 ? 2 : 0);
    c.regs.gpr[3] = 1;
  });
  a.l.call(NotifyCompulsorily, {1, 1, 1});
  EXPECT_EQ(a.l.count(hio::HIOReadStatus), 6u);
  EXPECT_EQ(a.mails.size(), 1u);
}

TEST(NotifyCompulsorily, AFailedStatusReadLeavesTheWordAsItWasAndAFailedWriteIsError6) {
  Adapter a;
  // A forced 0 makes the status read fail. Since the status word was zeroed beforehand it then
  // looks like a free mailbox, and the function goes straight on to the write.
  a.forced[hio::HIOReadStatus] = 0;
  a.forced[hio::HIOWriteMailbox] = 0;
  a.l.w8(gLastError, 0);
  EXPECT_EQ(a.l.call(NotifyCompulsorily, {1, 1, 10}), 0u);
  EXPECT_EQ(a.l.count(hio::HIOReadStatus), 1u) << "the status word was stored 0 first";
  EXPECT_EQ(a.error(), 6);
}

// ---- the channel table -------------------------------------------------------------

TEST(LoadChannelInfo, ACurrentTableIsNotRead) {
  Adapter a;
  // A zero here means that the guest copy is current, so the call answers 1 without going to the
  // adapter.
  a.l.w32(gIsChannelinfoDirty, 0);
  EXPECT_EQ(a.l.call(LoadChannelInfo, {gChannelInfo}), 1u);
  EXPECT_EQ(a.l.count(hio::HIORead), 0u);
}

TEST(LoadChannelInfo, ReloadsTheStateBytesOfEveryRecord) {
  Adapter a;
  // The table is sixteen records of 24 bytes. The fill shows that a reload replaces only the first
  // four bytes of a record.
  a.l.fill(gChannelInfo, 384, 0xEE);
  // The four bytes differ from each other and from channel to channel, so a swapped byte or a
  // shifted record would be noticed.
  for (u32 ch = 0; ch < 16; ++ch) a.set_table(ch, u8(ch), u8(0x10 + ch), u8(0x20 + ch), u8(0x30 + ch));
  // The value 7 shows that the flag is tested for nonzero and not for 1.
  a.l.w32(gIsChannelinfoDirty, 7);
  EXPECT_EQ(a.l.call(LoadChannelInfo, {gChannelInfo}), 1u);
  // Sixteen entries of four state bytes make the 64 bytes read from adapter offset 0x700.
  EXPECT_EQ(a.l.calls_to(hio::HIORead, 3), (Calls{{0x700, channelInfo, 64}}));
  // The cache lines of the buffer are dropped so that the processor reads what the transfer put in
  // memory and not older cached bytes.
  EXPECT_EQ(a.l.calls_to(os::DCInvalidateRange, 2), (Calls{{channelInfo, 64}}));
  for (u32 ch = 0; ch < 16; ++ch) {
    SCOPED_TRACE(ch);
    EXPECT_EQ(a.state(ch), (Bytes{u8(ch), u8(0x10 + ch), u8(0x20 + ch), u8(0x30 + ch)}));
    EXPECT_EQ(a.l.r32(record(ch) + 4), 0xEEEEEEEEu) << "the rest of the record is left";
  }
  EXPECT_EQ(a.l.r32(gIsChannelinfoDirty), 0u);
}

TEST(LoadChannelInfo, RetriesTheReadUpTo256TimesAndAnswersTheLastResult) {
  struct Case {
    std::vector<u32> results;
    u32 calls, answer, dirty;
  };
  // The last listed result repeats, so {0} fails on all 256 tries and leaves the table dirty,
  // while {2} also uses up the tries but is then accepted.
  const Case cases[] = {
      {{0, 0, 1}, 3, 1, 0},
      {{0}, 256, 0, 1},
      {{2}, 256, 2, 0},  // only a 1 stops the retries; the last nonzero result still counts as success
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    Adapter a;
    a.l.w32(gIsChannelinfoDirty, 1);
    a.l.answers(hio::HIORead, c.results);
    EXPECT_EQ(a.l.call(LoadChannelInfo, {gChannelInfo}), c.answer);
    EXPECT_EQ(a.l.count(hio::HIORead), c.calls);
    EXPECT_EQ(a.l.r32(gIsChannelinfoDirty), c.dirty);
    // A failed load skips the invalidation as well as the clearing of the dirty flag.
    EXPECT_EQ(a.l.count(os::DCInvalidateRange), c.answer ? 1u : 0u);
  }
}

TEST(FlushChannelInfo, WritesTheStateBytesMarksTheTableDirtyAndTellsTheHost) {
  Adapter a;
  for (u32 ch = 0; ch < 16; ++ch) {
    a.l.fill(record(ch), 24, u8(0x40 + ch));
    // The third byte gets a value of its own, so the check can tell it from the other three state
    // bytes.
    a.l.w8(record(ch) + 2, u8(ch));
  }
  a.l.w32(gIsChannelinfoDirty, 0);
  EXPECT_EQ(a.l.call(FlushChannelInfo, {gChannelInfo}), 1u);
  for (u32 ch = 0; ch < 16; ++ch) EXPECT_EQ(a.table(ch), (Bytes{u8(0x40 + ch), u8(0x40 + ch), u8(ch), u8(0x40 + ch)}));
  // The order matters: the cache has to be flushed before the transfer reads memory, and the host
  // may be told only once the new table is in the adapter.
  EXPECT_EQ(a.l.order({os::DCFlushRange, hio::HIOWrite, hio::HIOWriteMailbox}),
            (std::vector<u32>{os::DCFlushRange, hio::HIOWrite, hio::HIOWriteMailbox}));
  EXPECT_EQ(a.l.calls_to(os::DCFlushRange, 2), (Calls{{channelInfo, 64}}));
  EXPECT_EQ(a.l.calls_to(hio::HIOWrite, 3), (Calls{{0x700, channelInfo, 64}}));
  // A flush also marks the guest copy dirty, so the next LoadChannelInfo reads the table back from
  // the adapter.
  EXPECT_EQ(a.l.r32(gIsChannelinfoDirty), 1u);
  // By the mail formula, event 5 on channel 0 gives the plain word 5.
  EXPECT_EQ(a.mails, std::vector<u32>{5}) << "system message 5";
}

TEST(FlushChannelInfo, GivesUpAfter16WritesWithoutAMessage) {
  Adapter a;
  // Sixteen failed writes end the flush with 0. Neither the mail nor the dirty mark follows, since
  // both come after a successful write.
  a.forced[hio::HIOWrite] = 0;
  a.l.w32(gIsChannelinfoDirty, 0);
  EXPECT_EQ(a.l.call(FlushChannelInfo, {gChannelInfo}), 0u);
  EXPECT_EQ(a.l.count(hio::HIOWrite), 16u);
  EXPECT_TRUE(a.mails.empty());
  EXPECT_EQ(a.l.r32(gIsChannelinfoDirty), 0u);
}

TEST(FlushChannelInfo, AnswersTheResultOfTheMessage) {
  Adapter a;
  // The third write succeeds, so the 0 answered here comes from the mailbox and error 6 from
  // NotifyCompulsorily.
  a.l.answers(hio::HIOWrite, {0, 0, 1});
  a.forced[hio::HIOWriteMailbox] = 0;
  EXPECT_EQ(a.l.call(FlushChannelInfo, {gChannelInfo}), 0u);
  EXPECT_EQ(a.l.count(hio::HIOWrite), 3u);
  EXPECT_EQ(a.l.r32(gIsChannelinfoDirty), 1u) << "dirty before the message";
  EXPECT_EQ(a.error(), 6);
}

TEST(SetChannelInfoDirty, StoresItsArgument) {
  Adapter a;
  // The argument is stored as a whole word, without being reduced to 0 or 1, and nothing else is
  // written.
  EXPECT_EQ(a.l.stores(SetChannelInfoDirty, {0xABCD0123}), (std::vector<std::string>{"804D5B70: ABCD0123"}));
}

// ---- the block map --------------------------------------------------------------------

struct Owner {
  u32 ch;
  // A connection of 0 means that the channel owns no blocks, whatever first and blocks say.
  u8 first, blocks, connection;
};

void own(Adapter& a, std::initializer_list<Owner> owners) {
  for (const Owner& o : owners) a.set_record(o.ch, o.first, o.blocks, o.connection);
}

TEST(MakeMemoryMap, MarksEachBlockWithItsChannelAndBlock0Reserved) {
  Adapter a;
  // A block's mark is its channel plus 1, so 0 can stand for free: channel 3 marks blocks 1 to 4
  // with 4, channel 7 marks blocks 9 and 10 with 8.
  own(a, {{3, 1, 4, 3}, {7, 9, 2, 1}, {9, 12, 2, 0}});
  // The seventeenth byte is a sentinel just past the 16-byte map.
  a.l.fill(kOut, 17, 0x77);
  a.l.call(MakeMemoryMap, {kOut});
  EXPECT_EQ(a.l.bytes(kOut, 17), (Bytes{0xFF, 4, 4, 4, 4, 0, 0, 0, 0, 8, 8, 0, 0, 0, 0, 0, 0x77}))
      << "a channel whose connection is 0 owns nothing";
  EXPECT_EQ(a.l.calls_to(os::memset, 3), (Calls{{kOut, 0, 16}}));
}

TEST(MakeMemoryMap, ALaterChannelWinsAndBlock0StaysReserved) {
  Adapter a;
  // Both channels claim block 2. Channel 2 marks it 3, and channel 5, handled later, turns it into
  // 6. Channel 2's claim on block 0 does not replace the 0xFF.
  own(a, {{2, 0, 3, 2}, {5, 2, 2, 2}});
  a.l.call(MakeMemoryMap, {kOut});
  EXPECT_EQ(a.l.bytes(kOut, 16), (Bytes{0xFF, 3, 6, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(MakeMemoryMap, BlocksPast15AreError13AndTheRestAreStillMarked) {
  Adapter a;
  // Five blocks from 14 on cover 14 to 18: the first two are marked, and 16, 17 and 18 each store
  // error 13 instead.
  own(a, {{4, 14, 5, 3}});
  a.l.w8(gLastError, 0);
  a.l.fill(kOut + 16, 8, 0x55);
  const std::vector<std::string> stores = a.l.stores(MakeMemoryMap, {kOut});
  EXPECT_EQ(a.l.bytes(kOut + 14, 2), (Bytes{5, 5}));
  EXPECT_EQ(a.l.bytes(kOut + 16, 8), Bytes(8, 0x55)) << "nothing past the map";
  EXPECT_EQ(a.error(), 13);
  EXPECT_EQ(std::count(stores.begin(), stores.end(), "804D70B8: 0D"), 3) << "once for each block past 15";
}

TEST(SearchFreeBlocks, FindsTheShortestTheLongestAndTheTotal) {
  struct Case {
    std::vector<Owner> owners;
    u32 mode;
    u32 count, first;
  };
  const std::vector<Owner> two_runs{{3, 1, 4, 3}, {7, 9, 2, 1}};                   // free 5-8 and 11-15
  const std::vector<Owner> equal_runs{{1, 1, 2, 3}, {2, 6, 3, 3}, {3, 12, 4, 3}};  // free 3-5, 9-11
  const std::vector<Owner> full{{1, 1, 15, 2}};
  // Mode 0 looks for the shortest free run, 1 for the longest and 2 for the total, which stores 0
  // as the first block; mode 3 finds nothing. Equal runs keep the earlier one. With no free block,
  // mode 0 answers 16, one more than the 15 blocks a run can have, so a caller must not take it
  // for a length.
  const Case cases[] = {
      {two_runs, 0, 4, 5},   {two_runs, 1, 5, 11},
      {two_runs, 2, 9, 0},   {two_runs, 3, 0, 0},
      {equal_runs, 0, 3, 3}, {equal_runs, 1, 3, 3},
      {equal_runs, 2, 6, 0}, {{}, 0, 15, 1},
      {{}, 1, 15, 1},        {{}, 2, 15, 0},
      {full, 0, 16, 0},      {full, 1, 0, 0},
      {full, 2, 0, 0},       {{{1, 2, 1, 3}, {2, 6, 1, 3}}, 0, 1, 1},  // runs 1, 3-5, 7-15: the first shortest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} owners, mode {}", c.owners.size(), c.mode));
    Adapter a;
    for (const Owner& o : c.owners) a.set_record(o.ch, o.first, o.blocks, o.connection);
    // The sentinel shows that a first block of 0 was really stored.
    a.l.w8(kOut, 0xAA);
    // Only the low byte of the result register is compared, since the count is a byte.
    EXPECT_EQ(a.l.call(SearchFreeBlocks, {c.mode, kOut}) & 0xFF, c.count);
    EXPECT_EQ(a.l.r8(kOut), c.first);
    const Calls maps = a.l.calls_to(os::memset, 1);
    ASSERT_EQ(maps.size(), 1u);
    // The map is a local buffer, and the address handed to memset reveals where it lies.
    EXPECT_EQ(maps[0][0], kTop - 40 + 16) << "the map at r1+16 of its 40-byte frame";
  }
}

TEST(SearchFreeBlocks, StoresNothingWithoutAnOutput) {
  Adapter a;
  own(a, {{3, 1, 4, 3}});
  const std::vector<std::string> stores = sub8::off_stack(a.l.stores(SearchFreeBlocks, {1, 0}));
  EXPECT_TRUE(stores.empty()) << fmt::format("{}", stores.size());
  // Blocks 1 to 4 are taken, which leaves 5 to 15, a run of 11; the count is answered even though
  // there is nowhere to store the first block.
  EXPECT_EQ(a.l.cpu().regs.gpr[3] & 0xFF, 11u);
}

TEST(MCCGetFreeBlocks, ChecksThenSearchesTheReloadedTable) {
  struct Case {
    u32 init, mode, table_read;
    u8 answer, error;
  };
  const Case cases[] = {
      {0, 1, 1, 0, 1},  {1, 3, 1, 0, 13}, {1, 0xFFFFFFFF, 1, 0, 13}, {1, 1, 0, 0, 11},
      {1, 1, 1, 11, 0}, {1, 0, 1, 11, 0}, {1, 2, 1, 11, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("init {} mode {} read {}", c.init, c.mode, c.table_read));
    Adapter a;
    a.l.w32(gMccInitialized, c.init);
    // The entry is set in adapter memory only, so the search can see it only after a reload, which
    // the dirty flag forces.
    a.l.w32(gIsChannelinfoDirty, 1);
    // Four taken blocks leave the single run 5 to 15, so modes 0, 1 and 2 all answer 11.
    a.set_table(2, 1, 4, 3);
    a.forced[hio::HIORead] = c.table_read;
    // The old code 0x55 must give way to 0 on success, not only to an error code.
    a.l.w8(gLastError, 0x55);
    EXPECT_EQ(a.l.call(MCCGetFreeBlocks, {c.mode}) & 0xFF, c.answer);
    EXPECT_EQ(a.error(), c.error);
  }
  Adapter bad;
  // The owner takes blocks 14 and 15 and runs past the map. The answer 13 is the length of the
  // free run 1 to 13; the error 13 is a code that happens to be the same number.
  own(bad, {{4, 14, 5, 3}});
  bad.session();
  EXPECT_EQ(bad.l.call(MCCGetFreeBlocks, {1}) & 0xFF, 13u);
  EXPECT_EQ(bad.error(), 13) << "left by the map after the 0 was stored";
}

TEST(MCCGetLastError, AnswersTheCode) {
  Adapter a;
  a.l.w8(gLastError, 21);
  a.l.cpu().regs.gpr[3] = 0xFFFFFF00;
  EXPECT_EQ(a.l.call(MCCGetLastError) & 0xFF, 21u);
  // The code has its top bit set, so a sign extension would show as 0xFFFFFFA1.
  a.l.w8(gLastError, 0xA1);
  EXPECT_EQ(a.l.call(MCCGetLastError), 0xA1u) << "zero-extended";
}

// ---- channel queries -------------------------------------------------------------

TEST(MCCGetChannelInfo, ChecksInOrderThenCopiesTheState) {
  struct Case {
    u32 init, ch, out, table_read;
    u32 answer;
    u8 error;
  };
  // The cases fix one argument after another, which shows the order of the checks: session,
  // channel, output pointer, table. In the second case both the channel and the pointer are bad,
  // and the channel's 14 wins over 13.
  const Case cases[] = {
      {0, 0, 0, 1, 0, 1},     {1, 0, 0, 1, 0, 14},   {1, 16, kOut, 1, 0, 14}, {1, 5, 0, 1, 0, 13},
      {1, 5, kOut, 0, 0, 11}, {1, 5, kOut, 1, 1, 0}, {1, 15, kOut, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("init {} channel {} out {:#x}", c.init, c.ch, c.out));
    Adapter a;
    a.l.w32(gMccInitialized, c.init);
    a.l.w32(gIsChannelinfoDirty, 1);
    // The mask keeps channel 16 inside the sixteen table entries; that case is rejected before the
    // table matters.
    a.set_table(c.ch & 15, 0x0A, 0x0B, 0x0C, 0x0D);
    a.forced[hio::HIORead] = c.table_read;
    a.l.w32(kOut, 0x99999999);
    EXPECT_EQ(a.l.call(MCCGetChannelInfo, {c.ch, c.out}), c.answer);
    EXPECT_EQ(a.error(), c.error);
    if (c.answer) {
      EXPECT_EQ(a.l.bytes(kOut, 4), (Bytes{0x0A, 0x0B, 0x0C, 0x0D}));
      // The copy comes from the guest record, after the reload has brought it up to date.
      EXPECT_EQ(a.l.calls_to(os::memcpy, 3), (Calls{{kOut, record(c.ch), 4}}));
    } else {
      EXPECT_EQ(a.l.r32(kOut), 0x99999999u);
    }
  }
}

TEST(MCCGetConnectionStatus, ChecksInOrderThenStoresTheConnectionByte) {
  struct Case {
    u32 init, ch, status, out, table_read;
    u32 answer;
    u8 error;
  };
  // 0x1203 and 0x2203 differ only in their top four bits, and only the first gives 21. The output
  // pointer is 0 in both, so this status check comes before the pointer check.
  const Case cases[] = {
      {0, 3, 0, kOut, 1, 0, 1},    {1, 16, 0, kOut, 1, 0, 14}, {1, 3, 0x1203, 0, 1, 0, 21},
      {1, 3, 0x2203, 0, 1, 0, 13}, {1, 3, 0, kOut, 0, 0, 11},  {1, 3, 0x2003, kOut, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("init {} channel {} status {:#x} out {:#x}", c.init, c.ch, c.status, c.out));
    Adapter a;
    a.l.w32(gMccInitialized, c.init);
    a.l.w16(gAsyncResourceStatus, u16(c.status));
    a.l.w32(gIsChannelinfoDirty, 1);
    a.set_table(3, 1, 2, 0xC3, 1);
    a.forced[hio::HIORead] = c.table_read;
    a.l.w32(kOut, 0x99999999);
    EXPECT_EQ(a.l.call(MCCGetConnectionStatus, {c.ch, c.out}), c.answer);
    EXPECT_EQ(a.error(), c.error);
    // A whole word is written: the connection byte 0xC3 replaces all four bytes of the sentinel on
    // success, and on failure the sentinel stays.
    EXPECT_EQ(a.l.r32(kOut), c.answer ? 0xC3u : 0x99999999u) << "the byte zero-extended";
    if (c.answer) {
      // The state goes into a four-byte local first, so the caller's output receives only the
      // connection byte.
      EXPECT_EQ(a.l.calls_to(os::memcpy, 1), (Calls{{kTop - 40 + 24}})) << "through MCCGetChannelInfo into r1+24";
    }
  }
}

}  // namespace
}  // namespace korv::game::sub89

// File I/O's packet exchange: the channel callback, the packet header, sending
// a request, waiting for and checking the result, and a write request with
// its data sent as a stream on the same channel.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub89_fio_host.h"

namespace korv::game::sub89 {
namespace {

using namespace fio;
using namespace mcc;
using Calls = std::vector<std::vector<u32>>;
using Bytes = std::vector<u8>;
// Stack pointer value from which expected frame addresses are computed. The stream test below
// subtracts the 56-byte frame of fioPacketResultWrite and adds a slot offset to get the pointers
// handed to the driver.
constexpr u32 kTop = testing::kStackTop;
// The packet body starts 16 bytes after gBuf, right behind the header. Both fioPacketMakeHeader
// and a successful fioPacketReceiveResult return this address.
constexpr u32 kPayload = 0x804A5310;
// Format string address used when a report takes its message as a second argument. Some reports
// below pass their text directly as the format instead, so the first argument tells the two kinds
// apart.
constexpr u32 kReportFormat = 0x804009A8;
constexpr u32 kData = 0x80800000;

// ---- the channel callback ---------------------------------------------------------

TEST(fioMccChannelEvent, RecordsTheHostsEvents) {
  struct Case {
    u32 event, value, busy;
    // gChID, gStreamReady, gQuery, gProcDone, bAsyncBusy after
    std::vector<u32> after;
  };
  // The state set up for each row, apart from bAsyncBusy. Rows that expect it are events which
  // must change nothing; 9 and 0x77 are values no row would store, so an unwanted write shows.
  const std::vector<u32> before{9, 0x77, 0, 0, 0};
  // Events are compared as whole numbers, so 0x003 does not count as 0x001 plus 0x002. For event
  // 0x100 the value is split into fields: 0x2F0120 is still a query because bits 16 to 19 are
  // ignored, while 0x200121 fails on its low half. An F in bits 20 to 23 means done, even in
  // 0x1F00000, and moves bAsyncBusy from 1 to 2.
  const Case cases[] = {
      {0x001, 0, 0, {5, 0x77, 0, 0, 0}},
      {0x002, 0, 0, {0, 0x77, 0, 0, 0}},
      {0x010, 0, 0, {9, 0x10, 0, 0, 0}},
      {0x020, 0, 0, {9, 0x20, 0, 0, 0}},
      {0x100, 0x200120, 0, {9, 0x77, 1, 0, 0}},
      {0x100, 0x2F0120, 0, {9, 0x77, 1, 0, 0}},
      {0x100, 0x200121, 0, before},
      {0x100, 0x300120, 0, before},
      {0x100, 0xF12345, 0, {9, 0x77, 0, 1, 0}},
      {0x100, 0xF00000, 1, {9, 0x77, 0, 1, 2}},
      {0x100, 0x1F00000, 0, {9, 0x77, 0, 1, 0}},
      {0x100, 0x100000, 0, before},
      {0x004, 0, 0, before},
      {0x040, 0, 0, before},
      {0x080, 0, 0, before},
      {0x003, 0, 0, before},
      {0x200, 0xF00000, 0, before},
      {0x000, 0, 0, before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("event {:#x} value {:#x}", c.event, c.value));
    FioHost h;
    h.l.w32(gChID, 9);
    h.l.w32(gStreamReady, 0x77);
    h.l.w32(gQuery, 0);
    h.l.w32(gProcDone, 0);
    h.l.w32(bAsyncBusy, c.busy);
    // Channel 5 differs from the 9 already in gChID, so the first row proves that event 0x001
    // stores the channel argument, not a constant.
    h.l.call(fioMccChannelEvent, {5, c.event, c.value});
    std::vector<u32> after{h.l.r32(gChID), h.l.r32(gStreamReady), h.l.r32(gQuery), h.l.r32(gProcDone),
                           h.l.r32(bAsyncBusy)};
    EXPECT_EQ(after, c.after);
  }
}

// ---- the header --------------------------------------------------------------------

TEST(fioPacketMakeHeader, FillsTheHeaderInItsOrder) {
  FioHost h;
  h.l.w32(gRequestSequenceNumber, 0x41);
  // The stores are compared as a list, so the test fixes their order as well as their values: the
  // sequence global is raised first, then the command, the sequence, the length and the two
  // halfwords go into the buffer.
  const std::vector<std::string> stores = h.l.stores(fioPacketMakeHeader, {2, 4, 0});
  EXPECT_EQ(h.l.cpu().regs.gpr[3], kPayload);
  // The length counts the header too: 4 bytes of payload plus 16 give 0x14. The sequence is raised
  // before use, so a global of 0x41 sends 0x42.
  EXPECT_EQ(h.l.bytes(gBuf, 16), (Bytes{0, 0, 0, 0x14, 0, 0, 0x01, 0x20, 0, 0, 0, 2, 0, 0, 0, 0x42}));
  EXPECT_EQ(stores, (std::vector<std::string>{"804D70F8: 00000042", "804A5308: 00000002", "804A530C: 00000042",
                                              "804A5300: 00000014", "804A5304: 0000", "804A5306: 0120"}));
}

// With the third argument set, each header word is stored with its bytes reversed: the length 0x10
// + 0x10 = 0x20 becomes 20 00 00 00, and the halfword 0x0120 becomes 20 01.
TEST(fioPacketMakeHeader, SwapsTheWordsAndTheProtocolIdOnRequest) {
  FioHost h;
  h.l.w32(gRequestSequenceNumber, 0x11223343);
  // Junk in the halfword at offset 4 shows that the function writes the zero itself and does not
  // count on a cleared buffer.
  h.l.w16(gBuf + 4, 0xBEEF);
  h.l.call(fioPacketMakeHeader, {0x01020304, 0x10, 1});
  EXPECT_EQ(h.l.cpu().regs.gpr[3], kPayload);
  EXPECT_EQ(h.l.bytes(gBuf, 16),
            (Bytes{0x20, 0, 0, 0, 0, 0, 0x20, 0x01, 0x04, 0x03, 0x02, 0x01, 0x44, 0x33, 0x22, 0x11}));
  EXPECT_EQ(h.l.r32(gRequestSequenceNumber), 0x11223344u) << "the global keeps its own order";
}

// ---- sending a request ---------------------------------------------------------------------

TEST(fioPacketSendPacket, WritesTheRequestUnderItsMaskAndAnnouncesIt) {
  FioHost h;
  h.ready(3);
  h.masks[3] = 0x1234;
  // An old error that must be gone at the end: a successful send has to set gLastErr to 0, not
  // merely leave it alone.
  h.l.w8(gLastErr, 0x55);
  for (u32 i = 0; i < 16; ++i) h.l.w8(gBuf + i, u8(i + 1));
  // The count is cut to eight bits, so 0x101 sends one block. With a data pointer of 0 the block
  // is the packet buffer itself, and nothing is copied.
  EXPECT_EQ(h.l.call(fioPacketSendPacket, {0x101, 0}), 1u) << "the low byte of the count";
  EXPECT_EQ(h.l.calls_to(MCCSetChannelEventMask, 2), (Calls{{3, 0xA0}, {3, 0x1234}}));
  EXPECT_EQ(h.l.calls_to(MCCWrite, 5), (Calls{{3, 0, gBuf, 0x2000, 0}}));
  EXPECT_EQ(h.l.calls_to(MCCNotify, 2), (Calls{{3, 0xF00000}}));
  // The old mask returns before the announcement. The host may answer as soon as it is notified,
  // and that answer arrives as a channel event, so the send must have left its own mask by then.
  EXPECT_EQ(h.l.order({MCCSetChannelEventMask, MCCWrite, MCCNotify}),
            (std::vector<u32>{MCCSetChannelEventMask, MCCWrite, MCCSetChannelEventMask, MCCNotify}));
  EXPECT_EQ(h.masks[3], 0x1234u);
  ASSERT_EQ(h.blocks.size(), 1u);
  EXPECT_EQ(Bytes(h.blocks[0].begin(), h.blocks[0].begin() + 4), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(h.l.count(os::memcpy), 0u);
  EXPECT_EQ(h.error(), 0);
  EXPECT_EQ(h.l.r32(gProcDone), 1u) << "set again by the host's answer to the announcement";
  EXPECT_EQ(h.l.r32(gProcBusy), 1u);
}

// The two flags are checked from inside the write, since their final values would not show when
// they were set. If gProcDone were cleared after the announcement, a quick answer could be wiped
// out and the receiver would wait in vain.
TEST(fioPacketSendPacket, MarksTheExchangeBusyBeforeWriting) {
  FioHost h;
  h.ready(3);
  // Without an answer from the host nothing sets gProcDone again, so the value left by the send
  // itself can be read after the call.
  h.answers_requests = false;
  h.l.stub(MCCWrite, [&h](rt::Cpu& c) {
    EXPECT_EQ(h.l.r32(gProcDone), 0u);
    EXPECT_EQ(h.l.r32(gProcBusy), 1u);
    c.regs.gpr[3] = 1;
  });
  EXPECT_EQ(h.l.call(fioPacketSendPacket, {1, 0}), 1u);
  EXPECT_EQ(h.l.r32(gProcDone), 0u);
}

TEST(fioPacketSendPacket, SendsFurtherBlocksCopiedThroughThePacketBuffer) {
  FioHost h;
  h.ready(2);
  // Each 8 KiB block gets its own byte, so one sample at offset 100 tells where a written block
  // came from: 0xA0 is the packet buffer, 0xB0 and above are the caller's data.
  for (u32 k = 0; k < 3; ++k) h.l.fill(kData + 0x2000 * k, 0x2000, u8(0xB0 + k));
  h.l.fill(gBuf, 0x2000, 0xA0);
  EXPECT_EQ(h.l.call(fioPacketSendPacket, {3, kData}), 1u);
  // All three writes use gBuf as their source and only the channel offset moves. The caller's data
  // passes through that buffer, so the request in it is overwritten once further blocks are sent.
  EXPECT_EQ(h.l.calls_to(MCCWrite, 5),
            (Calls{{2, 0, gBuf, 0x2000, 0}, {2, 0x2000, gBuf, 0x2000, 0}, {2, 0x4000, gBuf, 0x2000, 0}}));
  // The count includes the packet block: 3 means one block from gBuf followed by two blocks of
  // data.
  ASSERT_EQ(h.blocks.size(), 3u);
  EXPECT_EQ(h.blocks[0][100], 0xA0);
  EXPECT_EQ(h.blocks[1][100], 0xB0);
  EXPECT_EQ(h.blocks[2][100], 0xB1);
  EXPECT_EQ(h.l.calls_to(os::memcpy, 3),
            (Calls{{gBuf, kData, 0x2000}, {gBuf, kData + 0x2000, 0x2000}, {gBuf, kData + 0x4000, 0x2000}}))
      << "one more 8 KiB copied after the last block";
  EXPECT_EQ(h.l.r8(gBuf + 100), 0xB2);
}

TEST(fioPacketSendPacket, ReportsABlockThatCannotBeWritten) {
  FioHost h;
  h.ready(2);
  h.masks[2] = 0x77;
  // An entry in forced makes the host's version of that call return the given value, here 0 for
  // failure.
  h.forced[MCCWrite] = 0;
  EXPECT_EQ(h.l.call(fioPacketSendPacket, {1, 0}), 0u);
  EXPECT_EQ(h.error(), 0x83);
  EXPECT_EQ(h.masks[2], 0x77u) << "the mask put back";
  ASSERT_EQ(h.l.reports.size(), 1u);
  EXPECT_EQ(h.l.calls_to(os::OSReport, 2), (Calls{{kReportFormat, 0x804009BC}}));
  // A request that did not reach the channel must not be announced, or the host would be told to
  // read a block that was not written.
  EXPECT_EQ(h.l.count(MCCNotify), 0u);
  EXPECT_EQ(h.l.r32(gProcDone), 0u) << "left in the sent state";
  EXPECT_EQ(h.l.r32(gProcBusy), 1u);
}

// The block is written here and the failure comes one step later, so it has its own error code and
// its own message: 0x87 instead of the 0x83 of a failed write.
TEST(fioPacketSendPacket, ReportsARequestThatCannotBeAnnounced) {
  FioHost h;
  h.ready(2);
  h.forced[MCCNotify] = 0;
  EXPECT_EQ(h.l.call(fioPacketSendPacket, {1, 0}), 0u);
  EXPECT_EQ(h.error(), 0x87);
  EXPECT_EQ(h.l.calls_to(os::OSReport, 2), (Calls{{kReportFormat, 0x804009DC}}));
}

TEST(fioPacketSendPacket, WithACountOf0WritesNothingAndStillAnnounces) {
  FioHost h;
  h.ready(2);
  // The low byte of 0x100 is 0, so the block loop does not run at all, yet the host is still
  // notified and the call succeeds.
  EXPECT_EQ(h.l.call(fioPacketSendPacket, {0x100, 0}), 1u);
  EXPECT_EQ(h.l.count(MCCWrite), 0u);
  EXPECT_EQ(h.l.count(MCCNotify), 1u);
}

// ---- receiving the result ------------------------------------------------------------

// A request sent and answered: the host's result waits in the channel.
void answered(FioHost& h, u32 command) {
  // Making the header raises the sequence number which the host's answer is later checked against,
  // so it has to come before the send. An ASSERT that fails in this helper ends the helper alone;
  // the calling test carries on.
  h.l.call(fioPacketMakeHeader, {command, 0, 0});
  ASSERT_EQ(h.l.call(fioPacketSendPacket, {1, 0}), 1u);
}

TEST(fioPacketReceiveResult, ReadsTheResultUnderItsMaskAndChecksIt) {
  FioHost h;
  h.ready(4);
  h.result_code = 0;
  h.result_value = 0xABCD;
  answered(h, 6);
  // Changed after the send, so the value put back at the end can be told from the mask that was in
  // force while sending.
  h.masks[4] = 0x99;
  h.l.mark();
  // A result carries the command of its request plus one: 6 was sent, so 7 is expected. The second
  // argument asks for the exchange to be ended as well.
  EXPECT_EQ(h.l.call(fioPacketReceiveResult, {7, 1}), kPayload);
  EXPECT_EQ(h.l.order({MCCSetChannelEventMask, MCCRead}),
            (std::vector<u32>{MCCSetChannelEventMask, MCCRead, MCCSetChannelEventMask}));
  EXPECT_EQ(h.l.calls_to(MCCSetChannelEventMask, 2).back(), (std::vector<u32>{4, 0x99}));
  // Index 2, because calls_to still includes the two mask changes of the send. This is the first
  // one of the receive, and 0x50 is in force during the read.
  EXPECT_EQ(h.l.calls_to(MCCSetChannelEventMask, 2).at(2), (std::vector<u32>{4, 0x50}));
  EXPECT_EQ(h.l.calls_to(MCCRead, 5), (Calls{{4, 0, gBuf, 0x2000, 0}}));
  EXPECT_EQ(h.l.r32(kPayload + 4), 0xABCDu);
  EXPECT_EQ(h.error(), 0);
  EXPECT_EQ(h.l.r32(gProcBusy), 0u) << "finished";
  EXPECT_EQ(h.l.r32(gProcDone), 1u) << "stays until the next send";
  EXPECT_EQ(h.l.count(os::OSGetTick), 1u) << "the done flag was set: one read to start the wait";
  EXPECT_EQ(h.l.sites(fioPacketReceiveResult, os::OSGetTick), std::vector<u32>{0});
  // Sites number the places in the function that call the target, from 0. Site 1 is missing here
  // because it restores the mask after a failed read.
  EXPECT_EQ(h.l.sites(fioPacketReceiveResult, MCCSetChannelEventMask), (std::vector<u32>{0, 2}))
      << "the read's mask, then the old mask back";
}

// The exchange ends from the site of the step that ends it.
void finishes_here(FioHost& h) {
  // The stub makes the same single store as the real function, so gProcBusy still falls to 0 while
  // the test can ask which site made the call.
  h.l.stub(fioPacketReceiveDone, [](rt::Cpu& c) { rt::write32(c, gProcBusy, 0); });
}

TEST(fioPacketReceiveResult, WithoutFinishLeavesTheExchangeBusy) {
  FioHost h;
  h.ready(4);
  answered(h, 0);
  EXPECT_EQ(h.l.call(fioPacketReceiveResult, {1, 0}), kPayload);
  EXPECT_EQ(h.l.r32(gProcBusy), 1u);
}

TEST(fioPacketReceiveResult, ChecksTheCommandBeforeTheSequence) {
  struct Case {
    u32 command_delta, sequence_delta;
    u8 error;
  };
  // The deltas are added by the host to the command and sequence of the request, so {1, 0} is a
  // correct answer. In {0, 5} both are wrong and the error is 0x81, which shows that the command
  // is tested first.
  for (const Case c : {Case{1, 0, 0}, Case{1, 1, 0x82}, Case{2, 0, 0x81}, Case{0, 5, 0x81}}) {
    SCOPED_TRACE(fmt::format("command +{} sequence +{}", c.command_delta, c.sequence_delta));
    FioHost h;
    h.ready(4);
    finishes_here(h);
    h.command_delta = c.command_delta;
    h.sequence_delta = c.sequence_delta;
    h.result_value = 0x5151;
    answered(h, 2);
    EXPECT_EQ(h.l.call(fioPacketReceiveResult, {3, 1}), c.error ? 0u : kPayload);
    EXPECT_EQ(h.error(), c.error);
    EXPECT_EQ(h.l.r32(gProcBusy), 0u) << "finished on every path";
    EXPECT_EQ(h.l.r32(kPayload + 4), 0x5151u) << "the buffer holds what was read";
    // Each way out has its own call: site 0 for the timeout, 1 for a failed read, 2 for a wrong
    // command, 3 for a wrong sequence and 4 for success.
    const u32 done_site = c.error == 0 ? 4 : c.error == 0x82 ? 3 : 2;
    EXPECT_EQ(h.l.sites(fioPacketReceiveResult, fioPacketReceiveDone), std::vector<u32>{done_site});
  }
}

TEST(fioPacketReceiveResult, AFailedReadIsError0x84) {
  FioHost h;
  h.ready(4);
  answered(h, 2);
  h.masks[4] = 0x99;
  // Forced after the answer has arrived, so the wait ends normally and the read is the step that
  // fails.
  h.forced[MCCRead] = 0;
  finishes_here(h);
  EXPECT_EQ(h.l.call(fioPacketReceiveResult, {3, 1}), 0u);
  EXPECT_EQ(h.error(), 0x84);
  EXPECT_EQ(h.masks[4], 0x99u);
  EXPECT_EQ(h.l.r32(gProcBusy), 0u);
  EXPECT_EQ(h.l.sites(fioPacketReceiveResult, MCCSetChannelEventMask), (std::vector<u32>{0, 1}))
      << "the old mask back from the failure's own site";
  EXPECT_EQ(h.l.sites(fioPacketReceiveResult, fioPacketReceiveDone), std::vector<u32>{1});
}

TEST(fioPacketReceiveResult, GivesUpAfterTenSecondsWithoutAnAnswer) {
  struct Case {
    u32 done;
    u32 reads;
  };
  // 16 ticks a second: the start and ten more reads.
  for (const Case c : {Case{0, 11}, Case{2, 11}}) {
    SCOPED_TRACE(c.done);
    FioHost h;
    h.ready(4);
    h.l.w32(gProcDone, c.done);
    h.l.w32(gProcBusy, 1);
    // Bit 6 of the condition register tells a variadic PowerPC function that floating-point
    // arguments were passed in registers. Setting it first proves that the code clears it before
    // calling OSReport.
    h.l.cpu().regs.cr |= 0x02000000;
    finishes_here(h);
    EXPECT_EQ(h.l.call(fioPacketReceiveResult, {3, 1}), 0u);
    EXPECT_EQ(h.error(), 0x88);
    EXPECT_EQ(h.l.count(os::OSGetTick), c.reads) << "only a flag of exactly 1 ends the wait";
    EXPECT_EQ(h.l.calls_to(os::OSReport, 1), (Calls{{0x80400918}}));
    EXPECT_FALSE(h.l.fixture().calls_to(os::OSReport)[0].float_args());
    EXPECT_EQ(h.l.count(MCCRead), 0u);
    EXPECT_EQ(h.l.r32(gProcBusy), 0u);
    // The start time is read at site 0 and the ten reads of the loop come from site 1.
    std::vector<u32> ticks(11, 1);
    ticks[0] = 0;
    EXPECT_EQ(h.l.sites(fioPacketReceiveResult, os::OSGetTick), ticks);
    EXPECT_EQ(h.l.sites(fioPacketReceiveResult, fioPacketReceiveDone), std::vector<u32>{0});
  }
}

TEST(fioPacketReceiveResult, ANegativeTimeDifferenceCostsOneMoreTickRead) {
  FioHost h;
  h.ready(4);
  h.l.w32(gProcDone, 0);
  h.l.w32(os::kBusClock, 0x04000000);  // 0x01000000 ticks a second
  // The jump gives a negative difference; the extra read with 0x80000000 added
  // is 16 s and ends the wait.
  h.l.answers(os::OSGetTick, {0, 0x90000000, 0x90000010});
  // Traced: 0x90000000 minus 0 is negative as a signed number, so the clock is read again.
  // 0x90000010 plus 0x80000000 wraps to 0x10000010, which at 0x01000000 ticks a second is 16
  // seconds, past the limit of ten.
  EXPECT_EQ(h.l.call(fioPacketReceiveResult, {3, 1}), 0u);
  EXPECT_EQ(h.l.count(os::OSGetTick), 3u);
  EXPECT_EQ(h.l.sites(fioPacketReceiveResult, os::OSGetTick), (std::vector<u32>{0, 1, 2}));
}

TEST(fioPacketReceiveResult, WithoutABusClockWaitsUntilTheAnswer) {
  FioHost h;
  h.ready(4);
  answered(h, 2);
  // The answer is already in the channel, but the flag is taken back so that the wait really has
  // to loop.
  h.l.w32(gProcDone, 0);
  h.l.w32(os::kBusClock, 0);
  // The counter lives in the stub and the flag is set during the 40th read, so exactly 40 reads
  // mean that the loop left at the next test of the flag and no time limit cut it short.
  h.l.stub(os::OSGetTick, [&h, n = 0](rt::Cpu& c) mutable {
    c.regs.gpr[3] = 0x1000 * u32(n);
    if (++n == 40) h.l.w32(gProcDone, 1);
  });
  EXPECT_EQ(h.l.call(fioPacketReceiveResult, {3, 1}), kPayload);
  EXPECT_EQ(h.l.count(os::OSGetTick), 40u);
}

TEST(fioPacketReceiveDone, EndsTheExchange) {
  FioHost h;
  EXPECT_EQ(h.l.stores(fioPacketReceiveDone), (std::vector<std::string>{"804D70DC: 00000000"}));
}

// ---- a write request -----------------------------------------------------------------

TEST(fioPacketWrite, BuildsTheWriteRequestAndSendsTheDataAfterIt) {
  FioHost h;
  h.ready(4);
  h.l.w32(gRequestSequenceNumber, 9);
  h.l.w32(gBuf + 0x18, 0xDDDDDDDD);
  h.l.w32(gStreamReady, 0x20);
  // Sending and streaming are replaced by fixed answers, so the stores checked below come from
  // building the request alone.
  h.l.answer(fioPacketSendPacket, 1);
  h.l.answer(fioPacketResultWrite, 0x1111);
  const std::vector<std::string> stores = sub8::off_stack(h.l.stores(fioPacketWrite, {0x4444, kData, 0x3000, 0}));
  EXPECT_EQ(h.l.cpu().regs.gpr[3], 0x1111u);
  // The length 0x1C is the 16-byte header plus three words, although two of them are stored: the
  // first argument and the size.
  EXPECT_EQ(stores, (std::vector<std::string>{"804D70F8: 0000000A", "804A5308: 00000006", "804A530C: 0000000A",
                                              "804A5300: 0000001C", "804A5304: 0000", "804A5306: 0120",
                                              "804A5310: 00004444", "804A5314: 00003000", "804D70E0: 00000000"}))
      << "the word at 0x18 goes out as it was";
  EXPECT_EQ(h.l.calls_to(fioPacketSendPacket, 2), (Calls{{1, 0}}));
  EXPECT_EQ(h.l.calls_to(fioPacketResultWrite, 2), (Calls{{kData, 0x3000}}));
}

TEST(fioPacketWrite, AFailedSendIsMinus1AndAnAsynchronousWriteSendsNoData) {
  FioHost h;
  h.ready(4);
  h.l.answer(fioPacketSendPacket, 0);
  h.l.w32(gStreamReady, 0x20);
  EXPECT_EQ(h.l.call(fioPacketWrite, {1, kData, 0x40, 0}), 0xFFFFFFFFu);
  // A failed send returns before gStreamReady is cleared, so the old value survives.
  EXPECT_EQ(h.l.r32(gStreamReady), 0x20u);
  FioHost a;
  a.ready(4);
  a.l.answer(fioPacketSendPacket, 1);
  a.l.answer(fioPacketResultWrite, 0x1111);
  // With the last argument set the call returns 0 right after the send and keeps the size in
  // gAsyncDataSize.
  EXPECT_EQ(a.l.call(fioPacketWrite, {1, kData, 0x40, 1}), 0u);
  EXPECT_EQ(a.l.r32(gAsyncDataSize), 0x40u);
  EXPECT_EQ(a.l.count(fioPacketResultWrite), 0u);
}

// The stream sequence of a write: the channel closes for the stream, the
// host follows, the stream runs, the host closes and reopens, the channel
// reopens; the statuses the host reports in turn.
struct StreamHost : FioHost {
  StreamHost() {
    ready(4, 6);
    l.w32(fio::gChID, 5);  // the mask is put back on gChID
    masks[4] = 0x0F;
    // Consumed one per status call: 1 then 0 until the channel is closed, 3 when the host has
    // joined the stream, 3 then 0 until it leaves, and 3 once it is open again.
    statuses = {1, 0, 3, 3, 0, 3};
    l.answer(fioPacketReceiveResult, 0);
    // Stands in for a received result packet: the code is the first word and the value the second,
    // and r3 points to them as the real function's payload pointer would.
    l.stub(fioPacketReceiveResult, [this](rt::Cpu& c) {
      l.w32(0x80610000, result_code);
      l.w32(0x80610004, result_value);
      c.regs.gpr[3] = 0x80610000;
    });
  }
  std::vector<u32> mcc_order() const {
    return l.order({MCCSetChannelEventMask, MCCClose, MCCGetConnectionStatus, MCCStreamOpen, MCCStreamWrite,
                    MCCStreamClose, MCCOpen, fioPacketReceiveResult, os::OSReport});
  }
};

TEST(fioPacketResultWrite, RunsTheStreamBetweenTheRequestAndItsResult) {
  StreamHost h;
  h.result_value = 0x2001;
  EXPECT_EQ(h.l.call(fioPacketResultWrite, {kData, 0x2001}), 0x2001u);
  EXPECT_EQ(h.mcc_order(),
            (std::vector<u32>{MCCSetChannelEventMask, MCCSetChannelEventMask, MCCClose, MCCGetConnectionStatus,
                              MCCGetConnectionStatus, MCCStreamOpen, MCCGetConnectionStatus, MCCStreamWrite,
                              MCCGetConnectionStatus, MCCGetConnectionStatus, MCCStreamClose, MCCGetConnectionStatus,
                              MCCOpen, MCCSetChannelEventMask, fioPacketReceiveResult}));
  // The first two changes use channel 4, the third uses gChID, which the fixture sets to 5.
  // Reopening lies between them, so the last call restores the mask of the channel named by gChID
  // at that time.
  EXPECT_EQ(h.l.calls_to(MCCSetChannelEventMask, 2), (Calls{{4, 0}, {4, 0x0F}, {5, 0x0F}}));
  EXPECT_EQ(h.l.calls_to(MCCClose, 1), (Calls{{4}}));
  EXPECT_EQ(h.l.calls_to(MCCStreamOpen, 2), (Calls{{4, 6}}));
  EXPECT_EQ(h.l.calls_to(MCCStreamWrite, 3), (Calls{{4, kData, 2}})) << "8,193 bytes are two blocks";
  EXPECT_EQ(h.l.calls_to(MCCStreamClose, 1), (Calls{{4}}));
  EXPECT_EQ(h.l.calls_to(MCCOpen, 3), (Calls{{4, 6, fioMccChannelEvent}}));
  EXPECT_EQ(h.l.calls_to(fioPacketReceiveResult, 2), (Calls{{7, 1}}));
  const Calls status = h.l.calls_to(MCCGetConnectionStatus, 2);
  for (std::size_t i = 0; i < status.size(); ++i) {
    EXPECT_EQ(status[i][0], 4u);
    // The first three polls write their status to r1+16 and the later ones to r1+8 of the 56-byte
    // frame.
    EXPECT_EQ(status[i][1], i < 3 ? kTop - 56 + 16 : kTop - 56 + 8) << "call " << i;
  }
  EXPECT_TRUE(h.l.reports.empty());
  EXPECT_EQ(h.error(), 0);
  EXPECT_EQ(h.l.sites(fioPacketResultWrite, MCCGetConnectionStatus), (std::vector<u32>{0, 0, 1, 2, 2, 3}))
      << "until closed, until joined, while joined, until open again";
  EXPECT_EQ(h.l.sites(fioPacketResultWrite, MCCSetChannelEventMask), (std::vector<u32>{0, 1, 2}));
}

TEST(fioPacketResultWrite, RoundsTheSizeUpToWholeBlocks) {
  // The counts follow from adding 0x1FFF and dividing by 0x2000: 0x2001 becomes 0x4000, two
  // blocks. 0xFFFFFFFF wraps to 0x1FFE and gives 0. A count of 0 still reaches MCCStreamWrite.
  for (const auto& [size, blocks] : {std::pair{0u, 0u}, std::pair{1u, 1u}, std::pair{0x2000u, 1u},
                                     std::pair{0x2001u, 2u}, std::pair{0xFFFFFFFFu, 0u}}) {
    SCOPED_TRACE(size);
    StreamHost h;
    h.l.call(fioPacketResultWrite, {kData, size});
    EXPECT_EQ(h.l.calls_to(MCCStreamWrite, 3), (Calls{{4, kData, blocks}}));
  }
}

TEST(fioPacketResultWrite, ReportsEachStreamFailureAndStillReadsTheResult) {
  struct Case {
    const char* what;
    u32 fn;
    std::vector<u32> statuses;
    std::vector<u32> reports;  // format, then the message when through the message format
    u32 report_site;
  };
  // Each row supplies just the statuses polled on its path; a stream that fails to close, for
  // example, skips the final wait. Site 1 is absent because it belongs to a failed stream open,
  // which is retried and has its own test.
  const Case cases[] = {
      {"the channel does not close", MCCClose, {}, {kReportFormat, 0x80400AB0}, 0},
      {"the stream write fails", MCCStreamWrite, {0, 3, 0, 3}, {kReportFormat, 0x80400AFC}, 2},
      {"the stream does not close", MCCStreamClose, {0, 3, 0}, {0x80400A78}, 3},
      {"the channel does not reopen", MCCOpen, {0, 3, 0, 3}, {0x80400A98}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StreamHost h;
    h.statuses = {c.statuses.begin(), c.statuses.end()};
    h.forced[c.fn] = 0;
    h.result_value = 77;
    // The value still comes from the host's result: a local stream failure is reported but does
    // not replace the answer.
    EXPECT_EQ(h.l.call(fioPacketResultWrite, {kData, 0x100}), 77u);
    const Calls reports = h.l.calls_to(os::OSReport, u32(c.reports.size()));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], c.reports);
    EXPECT_EQ(h.l.sites(fioPacketResultWrite, os::OSReport), std::vector<u32>{c.report_site});
    EXPECT_EQ(h.l.calls_to(MCCSetChannelEventMask, 2).back(), (std::vector<u32>{5, 0x0F}));
    EXPECT_EQ(h.l.count(fioPacketReceiveResult), 1u);
  }
}

TEST(fioPacketResultWrite, RetriesTheStreamOpenAfterWaitingForTheHostAgain) {
  StreamHost h;
  // Traced: 0 closed, the open fails; 0 closed again, the open succeeds; 0 not joined yet, 3
  // joined, 0 left, 3 open again.
  h.statuses = {0, 0, 0, 3, 0, 3};
  h.l.answers(MCCStreamOpen, {0, 1});
  EXPECT_EQ(h.l.call(fioPacketResultWrite, {kData, 0x100}), 0u);
  EXPECT_EQ(h.l.count(MCCStreamOpen), 2u);
  EXPECT_EQ(h.l.calls_to(os::OSReport, 2), (Calls{{kReportFormat, 0x80400AD4}}));
  EXPECT_EQ(h.l.sites(fioPacketResultWrite, os::OSReport), std::vector<u32>{1});
  EXPECT_EQ(h.l.order({MCCStreamOpen, MCCGetConnectionStatus}),
            (std::vector<u32>{MCCGetConnectionStatus, MCCStreamOpen, MCCGetConnectionStatus, MCCStreamOpen,
                              MCCGetConnectionStatus, MCCGetConnectionStatus, MCCGetConnectionStatus,
                              MCCGetConnectionStatus}));
}

TEST(fioPacketResultWrite, AnswersTheHostsResult) {
  struct Case {
    u32 res, code, value;
    u32 answer;
    u8 error;
  };
  // A nonzero code gives -1 and its low byte goes to gLastErr, so 0x1234 leaves 0x34. Without a
  // result packet the answer is also -1, but gLastErr keeps the 0x55 stored before the call, since
  // the receiver has already set its own error.
  for (const Case c :
       {Case{1, 0, 0x40, 0x40, 0}, Case{1, 0x1234, 0x40, 0xFFFFFFFF, 0x34}, Case{0, 0, 0x40, 0xFFFFFFFF, 0x55}}) {
    SCOPED_TRACE(fmt::format("{} {:#x}", c.res, c.code));
    StreamHost h;
    h.result_code = c.code;
    h.result_value = c.value;
    if (!c.res) h.l.answer(fioPacketReceiveResult, 0);
    h.l.w8(gLastErr, 0x55);
    EXPECT_EQ(h.l.call(fioPacketResultWrite, {kData, 0x40}), c.answer);
    EXPECT_EQ(h.error(), c.error);
  }
}

}  // namespace
}  // namespace korv::game::sub89

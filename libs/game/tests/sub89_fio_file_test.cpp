// File I/O's public operations: starting and stopping it on a channel, asking
// whether the host's file service answers (and the pause when it cannot), and
// opening, writing and closing a host file through the packet exchange.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub89_fio_host.h"

namespace korv::game::sub89 {
namespace {

using namespace fio;
using namespace mcc;
using Calls = std::vector<std::vector<u32>>;
using Bytes = std::vector<u8>;
constexpr u32 kName = 0x80620000;
constexpr u32 kData = 0x80800000;
// Stands for -1, which is both the failure answer of open and write and one of the two handles
// that close and write refuse.
constexpr u32 kNone = 0xFFFFFFFF;

// ---- start and stop ----------------------------------------------------------------

TEST(FIOInit, StartsMCCOpensTheChannelAndResetsTheExchange) {
  // The count 0x10A is cut to its low byte, so MCC and the stored block counts get 10. The store
  // list also fixes the order of the writes. The channel and the block count are each kept in two
  // globals, which have to agree.
  FioHost h;
  const std::vector<std::string> stores = sub8::off_stack(h.l.stores(FIOInit, {2, 3, 0x10A}));
  EXPECT_EQ(h.l.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(h.l.calls_to(MCCInit, 3), (Calls{{2, 10, 0}}));
  EXPECT_EQ(h.l.calls_to(MCCOpen, 3), (Calls{{3, 10, fioMccChannelEvent}})) << "the low byte of the count";
  EXPECT_EQ(stores,
            (std::vector<std::string>{"804D70D4: 00000003", "804D70D0: 00000003", "804D5B79: 0A", "804D5B78: 0A",
                                      "804D70D8: 00000000", "804D5B7C: 00000001", "804D70DC: 00000000", "804D70E4: 00",
                                      "804D70EC: 00000000", "804D70F0: 00000000", "804D70E8: 00000000"}));
}

// A failure writes the error byte and nothing more, so the channel globals never name a channel
// that was not opened. When MCCInit fails, MCCOpen is not tried.
TEST(FIOInit, ReportsAnMCCFailureAs0x87AndTouchesNothingElse) {
  for (const u32 fn : {MCCInit, MCCOpen}) {
    SCOPED_TRACE(fn);
    FioHost h;
    h.forced[fn] = 0;
    const std::vector<std::string> stores = sub8::off_stack(h.l.stores(FIOInit, {0, 1, 10}));
    EXPECT_EQ(h.l.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(stores, (std::vector<std::string>{"804D70E4: 87"}));
    EXPECT_EQ(h.l.count(MCCOpen), fn == MCCInit ? 0u : 1u);
  }
}

// Exit leaves the same state as a start, but with channel 0, which the query takes as no channel,
// and block counts of 1. If MCCClose fails, only the error is stored and channel 6 stays recorded.
TEST(FIOExit, ClosesTheChannelAndResetsTheGlobals) {
  FioHost h;
  h.ready(6);
  const std::vector<std::string> stores = sub8::off_stack(h.l.stores(FIOExit));
  EXPECT_EQ(h.l.calls_to(MCCClose, 1), (Calls{{6}}));
  EXPECT_EQ(stores,
            (std::vector<std::string>{"804D70D4: 00000000", "804D70D0: 00000000", "804D5B79: 01", "804D5B78: 01",
                                      "804D70D8: 00000000", "804D5B7C: 00000001", "804D70DC: 00000000", "804D70E4: 00",
                                      "804D70EC: 00000000", "804D70F0: 00000000", "804D70E8: 00000000"}));
  EXPECT_EQ(h.l.count(MCCExit), 0u);
  FioHost f;
  f.ready(6);
  f.forced[MCCClose] = 0;
  EXPECT_EQ(sub8::off_stack(f.l.stores(FIOExit)), (std::vector<std::string>{"804D70E4: 87"}));
}

// ---- the query ---------------------------------------------------------------------

TEST(FIOQuery, WithoutAChannelPausesFiveSeconds) {
  // Each clock read moves the time on by 16 ticks, one second at this rate. The first read gives
  // the start and five more reach 5 seconds, six in all. With no channel there is nobody to
  // notify.
  FioHost h;
  h.l.ticks_per_second(16);
  h.l.w32(gChID, 0);
  EXPECT_EQ(h.l.call(FIOQuery), 0u);
  EXPECT_EQ(h.l.count(os::OSGetTick), 6u) << "the start, then until 16 k / 16 reaches 5";
  EXPECT_EQ(h.l.count(MCCNotify), 0u);
  EXPECT_EQ(h.l.sites(FIOQuery, os::OSGetTick), (std::vector<u32>{3, 4, 4, 4, 4, 4})) << "the pause's own reads";
}

// The tick rate is derived from the bus clock, which stays 0 until the 20th read. The pause ends
// at the very check that follows, so the rate must be worked out anew each time; a rate taken once
// at the start would never let it end.
TEST(FIOQuery, ReadsTheClockAtEachCheckOfThePause) {
  FioHost h;
  h.l.w32(gChID, 0);
  h.l.w32(os::kBusClock, 0);
  h.l.stub(os::OSGetTick, [&h, n = 0](rt::Cpu& c) mutable {
    c.regs.gpr[3] = h.l.tick;
    h.l.tick += 16;
    if (++n == 20) h.l.ticks_per_second(16);  // without a clock the pause cannot end
  });
  EXPECT_EQ(h.l.call(FIOQuery), 0u);
  EXPECT_EQ(h.l.count(os::OSGetTick), 20u) << "19 s of ticks have passed when the clock appears";
}

// The host may answer before MCCNotify returns, as this stub does. The flag must therefore be
// cleared before asking: cleared afterwards, the answer would be lost, and not cleared at all, the
// old 1 would pass for an answer.
TEST(FIOQuery, AsksTheHostAndTakesItsAnswer) {
  FioHost h;
  h.ready(7);
  h.l.w32(gQuery, 1);
  h.l.w8(gLastErr, 0x55);
  h.l.stub(MCCNotify, [&h](rt::Cpu& c) {
    EXPECT_EQ(h.l.r32(gQuery), 0u) << "cleared before asking";
    sub8::call_from_stub(c, fioMccChannelEvent, {c.regs.gpr[3], 0x100, 0x200120});
    c.regs.gpr[3] = 1;
  });
  EXPECT_EQ(h.l.call(FIOQuery), 1u);
  EXPECT_EQ(h.l.calls_to(MCCNotify, 2), (Calls{{7, 0x100120}}));
  EXPECT_EQ(h.error(), 0);
  EXPECT_EQ(h.l.count(os::OSGetTick), 1u);
  EXPECT_EQ(h.l.sites(FIOQuery, os::OSGetTick), std::vector<u32>{0}) << "the answer wait's start";
}

// One read starts the wait and ten more use up its 10 seconds; the pause then takes its own six,
// which makes 17. The sites tell the two loops apart: 0 and 1 for the wait, 3 and 4 for the pause.
TEST(FIOQuery, WithoutAnAnswerWaitsTenSecondsReportsAndPausesFive) {
  FioHost h;
  h.ready(7);
  h.answers_queries = false;
  EXPECT_EQ(h.l.call(FIOQuery), 0u);
  EXPECT_EQ(h.error(), 0x88);
  EXPECT_EQ(h.l.report_formats(), std::vector<u32>{0x80400918});
  EXPECT_EQ(h.l.count(os::OSGetTick), 11u + 6u);
  std::vector<u32> ticks{0};
  ticks.insert(ticks.end(), 10, 1);
  ticks.push_back(3);
  ticks.insert(ticks.end(), 5, 4);
  EXPECT_EQ(h.l.sites(FIOQuery, os::OSGetTick), ticks) << "the answer wait, then the pause";
}

// A notification that was not sent can have no answer, so the ten-second wait and its report are
// skipped and only the pause remains.
TEST(FIOQuery, AFailedNotificationIs0x87AndPauses) {
  FioHost h;
  h.ready(7);
  h.forced[MCCNotify] = 0;
  EXPECT_EQ(h.l.call(FIOQuery), 0u);
  EXPECT_EQ(h.error(), 0x87);
  EXPECT_EQ(h.l.count(os::OSGetTick), 6u);
  EXPECT_EQ(h.l.sites(FIOQuery, os::OSGetTick), (std::vector<u32>{3, 4, 4, 4, 4, 4}));
  EXPECT_TRUE(h.l.reports.empty());
}

// ---- open ----------------------------------------------------------------------------

TEST(FIOFopen, RefusesBadArgumentsBeforeBuildingAPacket) {
  struct Case {
    u32 name, mode, busy;
    u8 error;
  };
  // The last row has both a bad mode and a busy transfer and gets 0xB0, so the arguments are
  // checked before the busy flag. The sequence number must stay at 4, since a refused call uses up
  // no request.
  const Case cases[] = {{0, 0xA02, 0, 0xB0},     {kName, 0x004, 0, 0xB0},      {kName, 0x1000, 0, 0xB0},
                        {kName, 0x100, 0, 0xB0}, {kName, 0x80000000, 0, 0xB0}, {kName, 0xA02, 1, 0xA1},
                        {kName, 0x004, 1, 0xB0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("name {:#x} mode {:#x} busy {}", c.name, c.mode, c.busy));
    FioHost h;
    h.ready(3);
    h.l.text(kName, "a.bin");
    h.l.w32(bAsyncBusy, c.busy);
    h.l.w32(gRequestSequenceNumber, 4);
    EXPECT_EQ(h.l.call(FIOFopen, {c.name, c.mode}), kNone);
    EXPECT_EQ(h.error(), c.error);
    EXPECT_EQ(h.l.r32(gRequestSequenceNumber), 4u);
    EXPECT_TRUE(h.blocks.empty());
  }
}

// The packet is a 16-byte header, the mode word at 16 and the name from 20 on. For ten characters
// that makes 20 + 10 + 1 = 31 bytes with the NUL, and the copy is 11 bytes long. The handle is the
// value word of the host's result.
TEST(FIOFopen, SendsTheModeAndTheNameAndAnswersTheHandle) {
  for (const u32 mode : {0xA02u, 0x003u, 0xE03u, 0u}) {
    SCOPED_TRACE(mode);
    FioHost h;
    h.ready(3);
    h.l.text(kName, "0123456789");
    h.result_value = 0x00ABCDEF;
    EXPECT_EQ(h.l.call(FIOFopen, {kName, mode}), 0x00ABCDEFu);
    EXPECT_EQ(h.error(), 0);
    ASSERT_EQ(h.blocks.size(), 1u);
    const Bytes& b = h.blocks[0];
    EXPECT_EQ(FioHost::word(b, 0), 31u) << "packetSize: the name's length + 21";
    EXPECT_EQ(FioHost::word(b, 8), 0u) << "open";
    EXPECT_EQ(FioHost::word(b, 16), mode);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[20])), "0123456789");
    EXPECT_EQ(b[30], 0) << "with its NUL";
    EXPECT_EQ(h.l.calls_to(os::strlen, 1), (Calls{{kName}, {kName}}));
    EXPECT_EQ(h.l.calls_to(os::memcpy, 3), (Calls{{0x804A5314, kName, 11}}));
  }
}

TEST(FIOFopen, AHostErrorOrAFailedExchangeIsMinus1) {
  struct Case {
    const char* what;
    u32 code;
    u32 fn;
    u8 error;
  };
  // Only the low byte of the host's code is kept as the error, so 0x1205 becomes 0x05. A function
  // of 0 means that no MCC call is made to fail.
  const Case cases[] = {{"the host refuses", 0x1205, 0, 0x05},
                        {"the request is not written", 0, MCCWrite, 0x83},
                        {"the result is not read", 0, MCCRead, 0x84}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FioHost h;
    h.ready(3);
    h.l.text(kName, "x");
    h.result_code = c.code;
    if (c.fn) h.forced[c.fn] = 0;
    EXPECT_EQ(h.l.call(FIOFopen, {kName, 0xA02}), kNone);
    EXPECT_EQ(h.error(), c.error);
  }
  // Here the request goes out but no result is ever announced, so the open ends by timeout with
  // 0x88.
  FioHost q;
  q.ready(3);
  q.l.text(kName, "x");
  q.answers_requests = false;
  EXPECT_EQ(q.l.call(FIOFopen, {kName, 0xA02}), kNone);
  EXPECT_EQ(q.error(), 0x88);
}

// ---- close ---------------------------------------------------------------------------

TEST(FIOFclose, RefusesTheNullHandlesAndABusyTransfer) {
  // Handle 0 with a busy transfer gives 0xB0 and not 0xA1: as in open, the argument is judged
  // first.
  for (const auto& [handle, busy, error] :
       {std::tuple{0u, 0u, 0xB0}, std::tuple{kNone, 0u, 0xB0}, std::tuple{5u, 1u, 0xA1}, std::tuple{0u, 1u, 0xB0}}) {
    SCOPED_TRACE(fmt::format("{:#x} {}", handle, busy));
    FioHost h;
    h.ready(3);
    h.l.w32(bAsyncBusy, busy);
    EXPECT_EQ(h.l.call(FIOFclose, {handle}), 0u);
    EXPECT_EQ(h.error(), error);
    EXPECT_TRUE(h.blocks.empty());
  }
}

// An answer of 1 means that the exchange took place, not that the host closed the file; the host's
// own verdict is only in the error byte, 0x05 for 0x10305. When the request cannot be written the
// answer is 0.
TEST(FIOFclose, SendsTheHandleAndAnswers1WhateverTheHostSays) {
  for (const u32 code : {0u, 5u, 0x10305u}) {
    SCOPED_TRACE(code);
    FioHost h;
    h.ready(3);
    h.result_code = code;
    EXPECT_EQ(h.l.call(FIOFclose, {0x4321}), 1u);
    EXPECT_EQ(h.error(), code & 0xFF);
    ASSERT_EQ(h.blocks.size(), 1u);
    EXPECT_EQ(FioHost::word(h.blocks[0], 0), 20u);
    EXPECT_EQ(FioHost::word(h.blocks[0], 8), 2u);
    EXPECT_EQ(FioHost::word(h.blocks[0], 16), 0x4321u);
  }
  FioHost f;
  f.ready(3);
  f.forced[MCCWrite] = 0;
  EXPECT_EQ(f.l.call(FIOFclose, {0x4321}), 0u);
  EXPECT_EQ(f.error(), 0x83);
}

// ---- write ---------------------------------------------------------------------------

TEST(FIOFwrite, RefusesBadArgumentsAndDoesNothingForNoBytes) {
  struct Case {
    u32 handle, data, size, busy;
    u32 answer;
    u8 error;
  };
  // The rows fix the order of the checks: handle and buffer, then size, then busy. A write of no
  // bytes thus answers 0 even during a transfer, and it leaves the previous error, 0x55, as it
  // was.
  const Case cases[] = {
      {0, kData, 4, 0, kNone, 0xB0}, {kNone, kData, 4, 0, kNone, 0xB0},
      {5, 0, 4, 0, kNone, 0xB0},     {5, 0, 0, 0, kNone, 0xB0},  // a null buffer is refused even for no bytes
      {5, kData, 0, 1, 0, 0x55},     {5, kData, 4, 1, kNone, 0xA1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("handle {:#x} data {:#x} size {} busy {}", c.handle, c.data, c.size, c.busy));
    FioHost h;
    h.ready(3);
    h.l.w8(gLastErr, 0x55);
    h.l.w32(bAsyncBusy, c.busy);
    h.l.stub(fioPacketWrite);
    EXPECT_EQ(h.l.call(FIOFwrite, {c.handle, c.data, c.size}), c.answer);
    EXPECT_EQ(h.error(), c.error);
    EXPECT_EQ(h.l.count(fioPacketWrite), 0u);
  }
}

TEST(FIOFwrite, AnswersTheWrittenCountAndTurnsEveryFailureInto0x83) {
  // The result is judged by its sign alone: 0x7FFFFFFF passes as a count and 0x80000000 is a
  // failure. A count of 0 for 0x100 bytes asked is passed on as a success too. The old error 0x88
  // must give way either to 0 or to 0x83.
  for (const u32 r : {0x100u, 0u, 0x7FFFFFFFu, kNone, 0x80000000u}) {
    SCOPED_TRACE(r);
    FioHost h;
    h.ready(3);
    h.l.w8(gLastErr, 0x88);
    h.l.answer(fioPacketWrite, r);
    const bool failed = i32(r) < 0;
    EXPECT_EQ(h.l.call(FIOFwrite, {5, kData, 0x100}), failed ? kNone : r);
    EXPECT_EQ(h.error(), failed ? 0x83 : 0);
    EXPECT_EQ(h.l.calls_to(fioPacketWrite, 4), (Calls{{5, kData, 0x100, 0}}));
  }
}

TEST(FIOFwrite, SendsTheRequestTheDataAndReadsTheResult) {
  FioHost h;
  h.ready(3, 4);
  // The connection states are handed out one per query in this order, and any later query gets 0.
  h.statuses = {0, 3, 0, 3};
  h.result_value = 0x3000;
  EXPECT_EQ(h.l.call(FIOFwrite, {0x9A, kData, 0x3000}), 0x3000u);
  EXPECT_EQ(h.error(), 0);
  ASSERT_EQ(h.blocks.size(), 1u);
  EXPECT_EQ(FioHost::word(h.blocks[0], 0), 28u);
  EXPECT_EQ(FioHost::word(h.blocks[0], 8), 6u);
  EXPECT_EQ(FioHost::word(h.blocks[0], 16), 0x9Au);
  EXPECT_EQ(FioHost::word(h.blocks[0], 20), 0x3000u);
  // The data goes out as whole 8 KiB blocks, so 0x3000 bytes, one and a half blocks, take 2. It
  // bypasses MCCWrite, which is why the request is the only block recorded.
  EXPECT_EQ(h.l.calls_to(MCCStreamWrite, 3), (Calls{{3, kData, 2}}));
  EXPECT_EQ(h.l.r32(gProcBusy), 0u);
}

}  // namespace
}  // namespace korv::game::sub89

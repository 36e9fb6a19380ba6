// The multi-channel layer's session: the timed word wait, receiving and
// dispatching the host's mail, the initialisation handshake, MCCInit over a
// bus without an adapter and with one, and the adapter enumeration.
#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "sub89_adapter.h"

namespace korv::game::sub89 {
namespace {

using namespace mcc;
using Calls = std::vector<std::vector<u32>>;
using Bytes = std::vector<u8>;
// Expected stack addresses are computed down from this value: a callee's frame size is subtracted
// and the local's offset added, so a changed frame layout shows up as a changed pointer argument.
constexpr u32 kTop = testing::kStackTop;
constexpr u32 kWord = 0x80600000;
const std::string kHostReady = "host side ready";  // the codes are disc data; any strings do
const std::string kTargetReady = "target side ready";

// The match is on the whole string, written as address, colon, space and value with eight
// uppercase hex digits each, so an expectation formatted in any other way is never found.
bool has(const std::vector<std::string>& stores, const std::string& s) {
  return std::find(stores.begin(), stores.end(), s) != stores.end();
}

// ---- the timed wait ----------------------------------------------------------------

TEST(WaitAMinute, AnswersAtOnceWhenTheWordHoldsTheValue) {
  Adapter a;
  a.l.w32(kWord, 0x1234);
  EXPECT_EQ(a.l.call(WaitAMinute, {5, kWord, 0x1234}), 1u);
  EXPECT_EQ(a.l.count(os::OSGetTick), 1u);
  EXPECT_EQ(a.l.sites(WaitAMinute, os::OSGetTick), std::vector<u32>{0}) << "the start only";
}

// The tick source advances by 16 per read, so the k-th read after the start sees 16 k elapsed
// ticks. The wait divides that by the ticks per second and gives up once the quotient reaches the
// requested seconds.
TEST(WaitAMinute, ChecksTheWordThenTheTime) {
  struct Case {
    u32 seconds, ticks_per_second;
    u32 answer, reads;
  };
  // In the last row 16 ticks already make a whole second, so the first read after the start ends
  // the wait: two reads in total, the same as for zero seconds.
  const Case cases[] = {
      {0, 160, 0, 2},   // one check of the word, one of the time
      {2, 160, 0, 21},  // 16 k / 160 reaches 2 at k = 20
      {1, 16, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} s at {} ticks/s", c.seconds, c.ticks_per_second));
    Adapter a;
    a.l.ticks_per_second(c.ticks_per_second);
    a.l.w32(kWord, 0);
    EXPECT_EQ(a.l.call(WaitAMinute, {c.seconds, kWord, 1}), c.answer);
    EXPECT_EQ(a.l.count(os::OSGetTick), c.reads);
    // Every read but the first comes from the loop's call site, index 1; the read that fixes the
    // start time has its own site, index 0.
    std::vector<u32> sites(c.reads, 1);
    sites[0] = 0;
    EXPECT_EQ(a.l.sites(WaitAMinute, os::OSGetTick), sites) << "the start, then the loop's reads";
  }
}

TEST(WaitAMinute, SeesAWordThatChangesDuringTheWait) {
  // At 160 ticks a second the 5 seconds would need 50 loop reads, so the sixth read falls well
  // inside the wait and only the changed word can end it.
  for (const u32 bus_quarter : {160u, 0u}) {
    SCOPED_TRACE(bus_quarter);
    Adapter a;
    a.l.ticks_per_second(bus_quarter);  // without a clock the time never runs out
    a.l.w32(kWord, 0);
    a.l.stub(os::OSGetTick, [&a, n = 0u](rt::Cpu& c) mutable {
      c.regs.gpr[3] = 0x1000 + 16 * n;
      // The word changes while the sixth read is being answered. The loop looks at the word again
      // before it asks for the time, so it returns 1 without a seventh read.
      if (++n == 6) a.l.w32(kWord, 1);
    });
    EXPECT_EQ(a.l.call(WaitAMinute, {5, kWord, 1}), 1u);
    EXPECT_EQ(a.l.count(os::OSGetTick), 6u);
  }
}

TEST(WaitAMinute, ANegativeTimeDifferenceCostsOneMoreTickRead) {
  // 0x10000000 ticks a second and 2 seconds: the jump to 0x90000000 is negative as a
  // signed difference, so the next read is taken with 0x80000000 added (just over 1 s)
  // and the wait goes on; the read after it (2 s) ends it.
  Adapter a;
  a.l.w32(os::kBusClock, 0x40000000);
  a.l.w32(kWord, 0);
  // The start is 0. The third answer plus 0x80000000 wraps to 0x10000010, which is one whole
  // second at 0x10000000 ticks a second and therefore short of 2; 0x20000000 is exactly 2 seconds.
  a.l.answers(os::OSGetTick, {0x00000000, 0x90000000, 0x90000010, 0x20000000});
  EXPECT_EQ(a.l.call(WaitAMinute, {2, kWord, 1}), 0u);
  EXPECT_EQ(a.l.count(os::OSGetTick), 4u);
  EXPECT_EQ(a.l.sites(WaitAMinute, os::OSGetTick), (std::vector<u32>{0, 1, 2, 1})) << "the read after the negative one";
}

// ---- receiving mail ----------------------------------------------------------------

TEST(MailboxCheck, AFailedMailboxReadIsError5) {
  Adapter a;
  a.forced[hio::HIOReadMailbox] = 0;
  a.l.call(MailboxCheck);
  EXPECT_EQ(a.error(), 5);
  // MailboxCheck's frame is 56 bytes, which makes the expected pointer kTop - 32. The failed read
  // must also stop the function before it loads the channel table, hence no HIORead.
  EXPECT_EQ(a.l.calls_to(hio::HIOReadMailbox, 1), (Calls{{kTop - 56 + 24}})) << "the mail word at r1+24";
  EXPECT_EQ(a.l.count(hio::HIORead), 0u);
}

TEST(MailboxCheck, HandsAChannelEventToTheChannelsCallback) {
  struct Case {
    u32 mail;
    // Each expected event is the channel, the event code and the value, in the order in which the
    // callback receives them.
    Calls events;
  };
  // Bits 24-27 of a mail give the channel and bit 28 marks a user notification. Without bit 28 the
  // low 24 bits must equal a known event code exactly: 1, 4 and 0x20 are passed on, 0x40 and 0x80
  // are swallowed, and anything else, such as the combination 3, arrives as event 0.
  const Case cases[] = {
      {0x05000001, {{5, 1, 0}}},
      {0x05000020, {{5, 0x20, 0}}},
      {0x05000004, {{5, 4, 0}}},
      {0x05000040, {}},
      {0x05000080, {}},
      {0x05000003, {{5, 0, 0}}},
      {0x05000000, {{5, 0, 0}}},
      {0x05000100, {{5, 0, 0}}},
      {0x05800000, {{5, 0, 0}}},
      {0x15000123, {{5, 0x100, 0x123}}},  // a user notification with its 24-bit value
      {0x15FFFFFF, {{5, 0x100, 0xFFFFFF}}},
      {0xE5000001, {{5, 1, 0}}},  // bits 29-31 are not looked at
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("mail {:#010x}", c.mail));
    Adapter a;
    a.session();
    // The low two bits set in the callback address do not matter, because a PowerPC indirect
    // branch ignores them; the call must still land on kChannelCallback.
    a.set_record(5, 1, 1, 3, 0, kChannelCallback | 3, 0xFFFF);  // the mask is not consulted here
    a.inbox.push_back(c.mail);
    a.l.call(MailboxCheck);
    EXPECT_EQ(a.channel_events(), c.events);
    // Channel events are never answered with a mail, unlike system message 3 below.
    EXPECT_TRUE(a.mails.empty());
  }
}

TEST(MailboxCheck, DropsAChannelMailForAChannelNotOpenHereAfterReloadingTheTable) {
  for (const u8 connection : {0, 1}) {
    SCOPED_TRACE(connection);
    Adapter a;
    a.session();
    a.set_record(6, 2, 1, 3);
    a.set_table(6, 2, 1, connection);  // the host's table says otherwise
    // The dirty flag makes MailboxCheck read the table at 0x700 before it judges the channel. The
    // record set up above would let the event through, so a check made before the reload would
    // call the callback by mistake.
    a.l.w32(gIsChannelinfoDirty, 1);
    a.inbox.push_back(0x06000001);
    a.l.call(MailboxCheck);
    EXPECT_EQ(a.l.calls_to(hio::HIORead, 1), (Calls{{0x700}}));
    EXPECT_TRUE(a.channel_events().empty());
  }
  Adapter b;
  b.session();
  // Here the table is not marked dirty and the record carries a callback of 0, so the mail has to
  // be dropped without branching to address 0.
  b.set_record(6, 2, 1, 2, 0, 0);
  b.inbox.push_back(0x06000001);
  b.l.call(MailboxCheck);
  EXPECT_EQ(b.l.count(kChannelCallback), 0u) << "no callback to call";
}

TEST(MailboxCheck, AChannelMailWithAnUnreadableTableIsError11) {
  Adapter a;
  a.set_record(6, 2, 1, 3);
  a.l.w32(gIsChannelinfoDirty, 1);
  // The dirty table forces a reload and the reload fails. The event is then dropped although the
  // old record describes an open channel, since stale data must not decide.
  a.forced[hio::HIORead] = 0;
  a.inbox.push_back(0x06000001);
  a.l.call(MailboxCheck);
  EXPECT_EQ(a.error(), 11);
  EXPECT_TRUE(a.channel_events().empty());
}

TEST(MailboxCheck, ActsOnSystemMessagesAndReportsTheirEvents) {
  struct Case {
    // The ping value is the content of gPingFlag before the mail arrives; it matters only for
    // message 4, which is reported just when the flag was set.
    u32 message, ping;
    Calls reported;
    std::vector<u32> mails;
    // the globals after: initialised, session, other side done, ping, dirty
    std::vector<u32> globals;
  };
  const std::vector<u32> before{1, 1, 0, 0, 0};
  // Message 1 clears the session but leaves the initialised flag at 1, the combination
  // mccInitializeCheck later takes as an ended host session. Message 8 is ignored silently, while
  // the other unknown numbers are reported to the callback as event 0.
  const Case cases[] = {
      {1, 0, {{1}}, {}, {1, 0, 0, 0, 0}},
      {2, 0, {{2}}, {}, {1, 1, 1, 0, 0}},
      {3, 0, {{3}}, {4}, before},  // answered with system message 4
      {4, 0, {}, {}, before},
      {4, 7, {{4}}, {}, before},
      {5, 0, {{5}}, {}, {1, 1, 0, 0, 1}},
      {8, 0, {}, {}, before},
      {0, 0, {{0}}, {}, before},
      {6, 0, {{0}}, {}, before},
      {7, 0, {{0}}, {}, before},
      {9, 0, {{0}}, {}, before},
      {0xFFFFFF, 0, {{0}}, {}, before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("message {} ping {}", c.message, c.ping));
    Adapter a;
    a.session();
    a.l.w32(gPingFlag, c.ping);
    // The low bit in the stored address checks again that the callback is reached through a branch
    // that ignores it.
    a.l.w32(gCallbackSysEvent, kSysEventCallback | 1);
    a.inbox.push_back(c.message | 0xE0000000);  // channel 0: bits 24-27 clear
    a.l.call(MailboxCheck);
    EXPECT_EQ(a.l.calls_to(kSysEventCallback, 1), c.reported);
    EXPECT_EQ(a.mails, c.mails);
    EXPECT_EQ((std::vector<u32>{a.l.r32(gMccInitialized), a.l.r32(gMccSession), a.l.r32(gOtherSideInitDone),
                                a.l.r32(gPingFlag), a.l.r32(gIsChannelinfoDirty)}),
              c.globals);
  }
}

// The flag is already 0 here, so its final value could not show whether it was written. The log of
// stores can: the guest clears the flag even when no ping is outstanding, and a version that skips
// the store would differ.
TEST(MailboxCheck, MessageFourAlwaysStoresTheCleanPingFlag) {
  Adapter a;
  a.inbox.push_back(4);
  const std::vector<std::string> stores = a.l.stores(MailboxCheck);
  EXPECT_TRUE(has(stores, "804D70C4: 00000000"));
}

TEST(MailboxCheck, ReportsNothingWithoutASystemEventCallback) {
  Adapter a;
  a.session();
  a.inbox.push_back(5);
  a.l.call(MailboxCheck);
  // The message's effect on the globals must not depend on a callback being registered; only the
  // report is left out.
  EXPECT_EQ(a.l.r32(gIsChannelinfoDirty), 1u);
  EXPECT_EQ(a.l.count(kSysEventCallback), 0u);
}

// MCCInit registers this function with HIOInit, so it is the way in for mail that the host sends.
// One call takes exactly one mail, and it works before any session exists.
TEST(MCCExiCallback, TakesTheMail) {
  Adapter a;
  a.l.w32(gCallbackSysEvent, kSysEventCallback);
  a.inbox.push_back(2);
  a.l.call(MCCExiCallback);
  EXPECT_EQ(a.l.count(hio::HIOReadMailbox), 1u);
  EXPECT_EQ(a.l.calls_to(kSysEventCallback, 1), (Calls{{2}}));
}

// ---- the handshake ---------------------------------------------------------------------

struct Handshake : Adapter {
  Handshake() {
    // With 16 ticks per read, 160 ticks a second makes ten reads one second, which is the basis of
    // the read counts expected in the tests below.
    l.ticks_per_second(160);
    l.text(kTargetCode, kTargetReady);
    l.text(kHostCode, kHostReady);
    l.w32(gCallbackSysEvent, kSysEventCallback);
  }
  void host_code_in_adapter(const std::string& s) {
    // The whole 32-byte area is zeroed first so that no tail of a longer earlier code survives.
    // The string has to be shorter than 32 characters to keep a terminator inside the area.
    std::fill(memory.begin() + 0x600, memory.begin() + 0x620, 0);
    std::copy(s.begin(), s.end(), memory.begin() + 0x600);
  }
  // The text is taken up to the first zero byte, so an area that was cleared reads as an empty
  // string.
  std::string adapter_code() const { return std::string(reinterpret_cast<const char*>(&memory[0x600])); }
};

TEST(mccInitializeCheck, AnswersAHostThatIsUpAndWaiting) {
  Handshake h;
  h.host_code_in_adapter(kHostReady);
  // Filling the buffer with a nonzero byte ensures that the comparison and the later clearing work
  // on what the function itself put there, not on a buffer that happened to be zero.
  h.l.fill(m_szInitCode, 32, 0x41);
  EXPECT_EQ(h.l.call(mccInitializeCheck, {0}), 1u);
  EXPECT_EQ(h.l.calls_to(hio::HIORead, 3), (Calls{{0x600, m_szInitCode, 32}}));
  EXPECT_EQ(h.l.calls_to(os::strcmp, 2), (Calls{{m_szInitCode, kHostCode}}));
  EXPECT_EQ(h.l.calls_to(os::memset, 3), (Calls{{m_szInitCode, 0, 32}}));
  EXPECT_EQ(h.l.calls_to(hio::HIOWrite, 3), (Calls{{0x600, m_szInitCode, 32}}));
  EXPECT_EQ(h.adapter_code(), "") << "the area cleared";
  EXPECT_EQ(h.mails, std::vector<u32>{2}) << "system message 2, without waiting";
  EXPECT_EQ(h.l.calls_to(kSysEventCallback, 1), (Calls{{2}}));
  EXPECT_EQ(h.l.r32(gMccInitialized), 1u);
  EXPECT_EQ(h.l.r32(gMccSession), 1u);
  // The order matters to the data cache: the buffer is invalidated after the read so that the
  // comparison sees what was transferred, and flushed after the memset so that the write sends the
  // zeros. The callback hears of message 2 only after the mail has gone out.
  EXPECT_EQ(h.l.order({hio::HIORead, os::DCInvalidateRange, os::strcmp, os::memset, os::DCFlushRange, hio::HIOWrite,
                       hio::HIOWriteMailbox, kSysEventCallback}),
            (std::vector<u32>{hio::HIORead, os::DCInvalidateRange, os::strcmp, os::memset, os::DCFlushRange,
                              hio::HIOWrite, hio::HIOWriteMailbox, kSysEventCallback}));
  EXPECT_EQ(h.l.sites(mccInitializeCheck, os::memset), std::vector<u32>{0});
  EXPECT_EQ(h.l.sites(mccInitializeCheck, os::DCFlushRange), std::vector<u32>{0});
  EXPECT_EQ(h.l.sites(mccInitializeCheck, hio::HIOWrite), std::vector<u32>{0});
}

TEST(mccInitializeCheck, AnyNonzeroHostAnswerIsASuccess) {
  // The value 2 catches a comparison with exactly 1, and 0x80000000 catches a signed test for
  // greater than zero.
  for (const u32 yes : {2u, 0x80000000u}) {
    SCOPED_TRACE(yes);
    Handshake h;
    h.host_code_in_adapter(kHostReady);
    for (const u32 fn : {hio::HIORead, hio::HIOWrite, hio::HIOWriteMailbox}) h.forced[fn] = yes;
    EXPECT_EQ(h.l.call(mccInitializeCheck, {0}), 1u);
    EXPECT_EQ(h.l.count(os::strcmp), 1u) << "the code read is compared";
    EXPECT_EQ(h.mails, std::vector<u32>{2});
    EXPECT_EQ(h.l.r32(gMccInitialized), 1u);
    EXPECT_EQ(h.l.r32(gMccSession), 1u);
  }
}

TEST(mccInitializeCheck, AnAnswerThatCannotBeSentIsError4) {
  Handshake h;
  h.host_code_in_adapter(kHostReady);
  h.forced[hio::HIOWriteMailbox] = 0;
  EXPECT_EQ(h.l.call(mccInitializeCheck, {0}), 0u);
  EXPECT_EQ(h.error(), 4);
  EXPECT_EQ(h.l.count(kSysEventCallback), 0u);
  // The initialised flag may be set only once the host has been told; otherwise a later call would
  // take the handshake for finished.
  EXPECT_EQ(h.l.r32(gMccInitialized), 0u);
}

TEST(mccInitializeCheck, KeepsTheCallersRegistersAndTheFrameOfTheGuest) {
  Handshake h;
  h.host_code_in_adapter(kHostReady);
  // r27 to r31 belong to the caller under the PowerPC calling convention. Each gets a distinct
  // value, so a swapped save or restore is noticed as well as a missing one.
  for (u32 r = 27; r < 32; ++r) h.l.cpu().regs.gpr[r] = 0x27000000 + r;
  const std::vector<std::string> stores = h.l.stores(mccInitializeCheck, {0});
  for (u32 r = 27; r < 32; ++r) {
    EXPECT_EQ(h.l.cpu().regs.gpr[r], 0x27000000 + r);
    // The frame is 64 bytes, so r27 goes to kTop - 20 and r31 to kTop - 4, one word apart in
    // register order.
    EXPECT_TRUE(has(stores, fmt::format("{:08X}: {:08X}", kTop - 64 + 44 + 4 * (r - 27), 0x27000000 + r)))
        << "r" << r << " saved at r1+" << 44 + 4 * (r - 27);
  }
  EXPECT_TRUE(has(stores, fmt::format("{:08X}: {:08X}", kTop + 4, testing::kReturnAddress))) << "LR at r1+68";
  EXPECT_TRUE(has(stores, fmt::format("{:08X}: {:08X}", kTop - 64, kTop))) << "the back chain";
  EXPECT_EQ(h.l.cpu().regs.gpr[1], kTop);
}

TEST(mccInitializeCheck, AnInitialisedSessionNeedsNothing) {
  Handshake h;
  h.session();
  EXPECT_EQ(h.l.call(mccInitializeCheck, {5}), 1u);
  // The host's code is still read and compared first, but without a match nothing is written,
  // mailed or timed, even though 5 seconds were allowed.
  EXPECT_EQ(h.l.order({hio::HIORead, hio::HIOWrite, hio::HIOWriteMailbox, os::OSGetTick}),
            (std::vector<u32>{hio::HIORead}));
  Handshake unread;
  unread.session();
  unread.forced[hio::HIORead] = 0;
  EXPECT_EQ(unread.l.call(mccInitializeCheck, {5}), 1u);
  EXPECT_EQ(unread.l.count(os::strcmp), 0u) << "a failed read matches nothing";
}

TEST(mccInitializeCheck, AfterTheHostsSessionEndedClearsEveryRecordAndWritesTheEmptyTable) {
  for (const u32 write : {1u, 0u}) {
    SCOPED_TRACE(write);
    Handshake h;
    // Initialised without a session is the state that system message 1 leaves behind.
    h.l.w32(gMccInitialized, 1);
    h.l.w32(gMccSession, 0);
    // The 384 bytes are 16 records of 24 bytes. The pattern 0xEE tells cleared bytes from
    // untouched ones, which zero could not.
    h.l.fill(gChannelInfo, 384, 0xEE);
    h.forced[hio::HIOWrite] = write;
    EXPECT_EQ(h.l.call(mccInitializeCheck, {3}), write);
    for (u32 ch = 0; ch < 16; ++ch) {
      SCOPED_TRACE(ch);
      EXPECT_EQ(h.l.bytes(record(ch), 16), Bytes(16, 0));
      EXPECT_EQ(h.l.r32(record(ch) + streamSyncFlag), 0xEEEEEEEEu) << "+16 and +20 are not cleared";
      EXPECT_EQ(h.l.r32(record(ch) + streamStarted), 0xEEEEEEEEu);
      EXPECT_EQ(h.table(ch), Bytes(4, 0));
    }
    EXPECT_EQ(h.l.r32(gIsChannelinfoDirty), 1u);
    if (write) {
      // Message 5 tells the other side to reload the table, so it is sent only after the table was
      // written; a failed write ends in error 10 instead.
      EXPECT_EQ(h.mails, std::vector<u32>{5});
    } else {
      EXPECT_EQ(h.error(), 10);
    }
  }
}

TEST(mccInitializeCheck, ClearsEachRecordInTheGuestsOrder) {
  Handshake h;
  h.l.w32(gMccInitialized, 1);
  const std::vector<std::string> stores = h.l.stores(mccInitializeCheck, {0});
  std::vector<std::string> record5;
  for (const std::string& s : stores) {
    // Each logged store begins with its address as eight hex digits, so the first eight characters
    // are enough to keep the stores that fall within record 5.
    const u32 a = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    if (a >= record(5) && a < record(5) + 24) record5.push_back(s.substr(0, 8));
  }
  ASSERT_FALSE(record5.empty());
  const u32 r = record(5);
  const std::vector<std::string> words{fmt::format("{:08X}", r + 8), fmt::format("{:08X}", r + 4),
                                       fmt::format("{:08X}", r + 12)};
  // The size is asserted first because stepping back three from the end of a shorter vector would
  // be undefined.
  ASSERT_GE(record5.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(record5.end() - 3, record5.end()), words)
      << "the state bytes, then the words +8, +4 and +12";
}

TEST(mccInitializeCheck, AnnouncesThisSideAndReturnsAtOnceWithoutSeconds) {
  // 0x100 has a low byte of 0, so it must behave exactly like 0 seconds: the code is announced,
  // the table flushed, and the answer is 1 without waiting for the host.
  for (const u32 seconds : {0u, 0x100u}) {
    SCOPED_TRACE(seconds);
    Handshake h;
    h.host_code_in_adapter("someone else");
    EXPECT_EQ(h.l.call(mccInitializeCheck, {seconds}), 1u) << "only the low byte counts";
    EXPECT_EQ(h.adapter_code(), kTargetReady);
    EXPECT_EQ(h.l.calls_to(os::strcpy, 2), (Calls{{m_szInitCode, kTargetCode}}));
    EXPECT_EQ(h.mails, std::vector<u32>{5}) << "the table was flushed";
    EXPECT_EQ(h.l.count(os::OSGetTick), 1u) << "only the flush's mailbox wait";
    EXPECT_EQ(h.l.r32(gMccInitialized), 0u);
  }
}

TEST(mccInitializeCheck, AnUnwrittenTableIsError10) {
  Handshake h;
  // Without a written table no message 5 is sent, so not even the mailbox wait reads the time, and
  // the 3 seconds are never begun.
  h.l.answers(hio::HIOWrite, {1, 0});  // the code is written, the table is not
  EXPECT_EQ(h.l.call(mccInitializeCheck, {3}), 0u);
  EXPECT_EQ(h.error(), 10);
  EXPECT_EQ(h.l.count(os::OSGetTick), 0u);
}

TEST(mccInitializeCheck, WaitsForTheHostAndClearsItsCodeWhenTheTimeIsUp) {
  Handshake h;
  h.l.ticks_per_second(160);
  EXPECT_EQ(h.l.call(mccInitializeCheck, {2}), 0u);
  EXPECT_EQ(h.error(), 2);
  EXPECT_EQ(h.adapter_code(), "") << "this side's code taken back";
  // The flush's mailbox wait reads the time base once (the host took the
  // mail); then the start, and 20 reads until 16 k / 160 reaches 2.
  EXPECT_EQ(h.l.count(os::OSGetTick), 1u + 1u + 20u);
  const Calls sets = h.l.calls_to(os::memset, 3);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0], (std::vector<u32>{m_szInitCode, 0, 32}));
  // Only reads made by mccInitializeCheck itself are listed: the start and the 20 loop reads. The
  // read inside the flush belongs to another function, which is why the total above is one higher.
  std::vector<u32> ticks(21, 1);
  ticks[0] = 0;
  EXPECT_EQ(h.l.sites(mccInitializeCheck, os::OSGetTick), ticks) << "the start, then the wait's reads";
  EXPECT_EQ(h.l.sites(mccInitializeCheck, os::memset), std::vector<u32>{1}) << "the code taken back";
}

// With the table's flush stood in (its own calls would show at the caller's
// sites), the announcement's and the time-out's writes return after theirs.
TEST(mccInitializeCheck, FlushesAndWritesFromTheSitesOfTheirCase) {
  struct Case {
    const char* what;
    u32 initialised, seconds;
    u32 flushed, answer;  // the flush's answer (any nonzero is a success); the result
    std::vector<u32> flush, writes;  // FlushChannelInfo; DCFlushRange and HIOWrite
  };
  // Site 0 of the writes does not occur here, as it belongs to the answer to a waiting host. Site
  // 1 announces this side and site 2 takes the code back after the time-out, while an ended
  // session flushes the table from its own site and writes no code.
  const Case cases[] = {
      {"the session ended", 1, 0, 1, 1, {0}, {}},
      {"the session ended, flushed with 2", 1, 0, 2, 1, {0}, {}},
      {"this side announced", 0, 0, 1, 1, {1}, {1}},
      {"this side announced, flushed with the sign bit", 0, 0, 0x80000000, 1, {1}, {1}},
      {"the host did not come", 0, 1, 1, 0, {1}, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Handshake h;
    h.l.w32(gMccInitialized, c.initialised);
    h.l.answer(FlushChannelInfo, c.flushed);
    EXPECT_EQ(h.l.call(mccInitializeCheck, {c.seconds}), c.answer);
    EXPECT_EQ(h.l.calls_to(FlushChannelInfo, 1), (Calls{{gChannelInfo}}));
    EXPECT_EQ(h.l.sites(mccInitializeCheck, FlushChannelInfo), c.flush);
    EXPECT_EQ(h.l.sites(mccInitializeCheck, os::DCFlushRange), c.writes);
    EXPECT_EQ(h.l.sites(mccInitializeCheck, hio::HIOWrite), c.writes);
  }
}

TEST(mccInitializeCheck, ReadsTheTicksPerSecondOnceBeforeItsWait) {
  Handshake h;
  h.l.ticks_per_second(160);
  h.l.stub(os::OSGetTick, [&h, n = 0](rt::Cpu& c) mutable {
    c.regs.gpr[3] = h.l.tick;
    h.l.tick += 16;
    // The third read is the first one inside the loop, after the flush's read and the start. If
    // the rate were fetched again, 16 k / 16 would reach 2 at k = 2 and the wait would end after 4
    // reads instead of 22.
    if (++n == 3) h.l.ticks_per_second(16);  // after the wait's start: too late for it
  });
  EXPECT_EQ(h.l.call(mccInitializeCheck, {2}), 0u);
  EXPECT_EQ(h.l.count(os::OSGetTick), 1u + 1u + 20u);
}

TEST(mccInitializeCheck, EndsTheWaitWhenTheHostReportsItsInitialisation) {
  Handshake h;
  h.l.ticks_per_second(160);
  h.l.stub(os::OSGetTick, [&h, n = 0](rt::Cpu& c) mutable {
    c.regs.gpr[3] = h.l.tick;
    h.l.tick += 16;
    // The fifth read is the loop's third. The loop checks the flag before reading the time again,
    // so it ends there with success, and this side's code stays in the adapter because only the
    // time-out removes it.
    if (++n == 5) h.l.w32(gOtherSideInitDone, 1);
  });
  EXPECT_EQ(h.l.call(mccInitializeCheck, {2}), 1u);
  EXPECT_EQ(h.l.count(os::OSGetTick), 5u);
  EXPECT_EQ(h.adapter_code(), kTargetReady);
}

TEST(mccInitializeCheck, ANegativeTimeDifferenceCostsOneMoreTickRead) {
  Handshake h;
  h.l.w32(os::kBusClock, 0x40000000);
  h.status = 0;
  // The first answer, 0x5000, goes to the mailbox wait inside the flush; the other four repeat the
  // sequence of the WaitAMinute test, with the start at 0.
  h.l.answers(os::OSGetTick, {0x5000, 0x00000000, 0x90000000, 0x90000010, 0x20000000});
  EXPECT_EQ(h.l.call(mccInitializeCheck, {2}), 0u);
  EXPECT_EQ(h.l.count(os::OSGetTick), 5u);
  EXPECT_EQ(h.l.sites(mccInitializeCheck, os::OSGetTick), (std::vector<u32>{0, 1, 2, 1}));
}

// ---- MCCInit -----------------------------------------------------------------------

TEST(MCCInit, FailsOnABusWithoutAnAdapter) {
  Adapter a;
  a.forced[hio::HIOInit] = 0;
  a.l.w8(gLastError, 0);
  for (const u32 ch : {0u, 1u, 2u}) {
    SCOPED_TRACE(ch);
    EXPECT_EQ(a.l.call(MCCInit, {ch, 0, kSysEventCallback}), 0u);
    EXPECT_EQ(a.error(), 4);
  }
  EXPECT_EQ(a.l.calls_to(hio::HIOInit, 2), (Calls{{0, MCCExiCallback}, {1, MCCExiCallback}, {2, MCCExiCallback}}));
  EXPECT_EQ(a.l.r32(gMccInitialized), 0u);
  // The callback is not stored when HIOInit fails, so a refused initialisation leaves no trace but
  // the error.
  EXPECT_EQ(a.l.r32(gCallbackSysEvent), 0u);
  EXPECT_EQ(a.l.count(hio::HIORead) + a.l.count(hio::HIOWrite) + a.l.count(hio::HIOWriteMailbox), 0u);
}

TEST(MCCInit, RefusesAChannelAbove2WithoutTryingIt) {
  // 0xFFFFFFFF would pass a signed comparison with 2 as -1, so the range check has to be unsigned.
  for (const u32 ch : {3u, 0xFFFFFFFFu}) {
    Adapter a;
    EXPECT_EQ(a.l.call(MCCInit, {ch, 0, kSysEventCallback}), 0u);
    EXPECT_EQ(a.error(), 4);
    EXPECT_EQ(a.l.count(hio::HIOInit), 0u);
  }
}

TEST(MCCInit, WhenInitialisedOnlyRepeatsTheHandshake) {
  Handshake h;
  h.session();
  h.l.w32(gCallbackSysEvent, 0x1234);
  // Channel 7 would be refused by a first initialisation. Here neither the channel nor the new
  // callback is used: the stored callback stays, and only the dirty flag is set before the
  // handshake is repeated.
  EXPECT_EQ(h.l.call(MCCInit, {7, 0x205, kSysEventCallback}), 1u);
  EXPECT_EQ(h.l.count(hio::HIOInit), 0u);
  EXPECT_EQ(h.l.r32(gIsChannelinfoDirty), 1u);
  EXPECT_EQ(h.l.r32(gCallbackSysEvent), 0x1234u);
}

TEST(MCCInit, OpensHostIOSetsTheAdapterModeAnnouncesThisSideAndRunsTheHandshake) {
  Handshake h;
  h.l.ticks_per_second(160);
  h.l.fill(gChannelInfo, 384, 0xEE);
  // The status, the error and the records start out nonzero so that their final zeros prove that
  // MCCInit reset them.
  h.l.w16(gAsyncResourceStatus, 0x2105);
  h.l.w8(gLastError, 9);
  h.status = 1;  // a mail from the host is waiting
  h.inbox.push_back(0x12345678);
  h.memory[0x680] = 0;
  EXPECT_EQ(h.l.call(MCCInit, {1, 0x200, kSysEventCallback}), 1u) << "seconds 0x200: no wait in the handshake";
  EXPECT_EQ(h.l.calls_to(hio::HIOInit, 2), (Calls{{1, MCCExiCallback}}));
  EXPECT_EQ(h.memory[0x680], 1) << "adapter mode";
  EXPECT_EQ(h.l.calls_to(hio::HIORead, 3).front(), (std::vector<u32>{0x680, m_szAdapterMode, 32}));
  EXPECT_EQ(h.l.sites(MCCInit, hio::HIORead), (std::vector<u32>{0, 1})) << "the mode's look, then its update";
  EXPECT_EQ(h.l.sites(MCCInit, os::DCInvalidateRange), (std::vector<u32>{0, 1}));
  // MCCInit's frame is 96 bytes, with the status word at +52 and the mail word at +56. A waiting
  // mail is read off before the announcement and is not dispatched.
  EXPECT_EQ(h.l.calls_to(hio::HIOReadStatus, 1).front(), std::vector<u32>{kTop - 96 + 52});
  EXPECT_EQ(h.l.calls_to(hio::HIOReadMailbox, 1), (Calls{{kTop - 96 + 56}})) << "the waiting mail is dropped";
  EXPECT_TRUE(h.inbox.empty());
  ASSERT_FALSE(h.mails.empty());
  EXPECT_EQ(h.mails.front(), 1u) << "system message 1";
  EXPECT_EQ(h.l.r32(gCallbackSysEvent), kSysEventCallback);
  EXPECT_EQ(h.l.r32(gIsChannelinfoDirty), 1u);
  EXPECT_EQ(h.l.r16(gAsyncResourceStatus), 0u);
  for (u32 ch = 0; ch < 16; ++ch) {
    EXPECT_EQ(h.l.bytes(record(ch), 16), Bytes(16, 0)) << ch;
    EXPECT_EQ(h.l.r32(record(ch) + streamSyncFlag), 0xEEEEEEEEu) << ch;
  }
  EXPECT_EQ(h.adapter_code(), kTargetReady) << "the handshake ran";
  EXPECT_EQ(h.error(), 0);
}

TEST(MCCInit, WaitsOneSecondBeforeItsAnnouncement) {
  // Status read 0 (nothing waiting): reads are the wait's start and 10 more
  // until 16 k > 160 - 1; then the announcement's mailbox wait reads once.
  Handshake h;
  h.l.ticks_per_second(160);
  EXPECT_EQ(h.l.call(MCCInit, {0, 0, 0}), 1u);
  EXPECT_EQ(h.l.count(hio::HIOReadMailbox), 0u);
  EXPECT_EQ(h.l.count(os::OSGetTick), 11u + 1u + 1u) << "the wait, then one read for each message's mailbox wait";
  // Message 1 is MCCInit's own announcement; message 5 comes from the table flush in the handshake
  // that follows.
  EXPECT_EQ(h.mails, (std::vector<u32>{1, 5}));
}

TEST(MCCInit, LeavesTheAdapterModeAloneWhenItCannotBeRead) {
  Handshake h;
  // The answers go to the mode's first look, the second read before its update, and the
  // handshake's read of the code area, in that order.
  h.l.answers(hio::HIORead, {1, 0, 1});
  h.memory[0x680] = 0;
  h.l.call(MCCInit, {0, 0, 0});
  EXPECT_EQ(h.memory[0x680], 0);
  // The first write of the whole run already belongs to the handshake, which shows that the mode's
  // area was skipped after the failed second read.
  EXPECT_EQ(h.l.calls_to(hio::HIOWrite, 1).front(), std::vector<u32>{0x600}) << "no write of area 0x680";
  EXPECT_EQ(h.l.sites(MCCInit, os::DCInvalidateRange), std::vector<u32>{0}) << "only the first read's";
  EXPECT_TRUE(h.l.sites(MCCInit, os::DCFlushRange).empty()) << "the mode is not written back";
}

TEST(MCCInit, AModeThatOnlyTheSecondReadBringsIsStillSet) {
  // The first read's result only decides its own invalidation; the second
  // read is made all the same and sets the mode.
  Handshake h;
  h.l.answers(hio::HIORead, {0, 1, 1});
  h.memory[0x680] = 0;
  h.l.call(MCCInit, {0, 0, 0});
  EXPECT_EQ(h.memory[0x680], 1);
  EXPECT_EQ(h.l.sites(MCCInit, hio::HIORead), (std::vector<u32>{0, 1}));
  EXPECT_EQ(h.l.sites(MCCInit, os::DCInvalidateRange), std::vector<u32>{1}) << "the second read's, not the first's";
}

TEST(MCCInit, AnAnnouncementThatCannotBeSentIsError4) {
  Handshake h;
  h.forced[hio::HIOWriteMailbox] = 0;
  h.l.w32(gCallbackSysEvent, 0);
  // The pattern in the first record shows that the records are cleared only after the announcement
  // went out, so a failure leaves the earlier channel state intact.
  h.l.fill(gChannelInfo, 16, 0xEE);
  EXPECT_EQ(h.l.call(MCCInit, {0, 0, kSysEventCallback}), 0u);
  EXPECT_EQ(h.error(), 4);
  EXPECT_EQ(h.l.r32(gCallbackSysEvent), 0u) << "nothing of step 10 is done";
  EXPECT_EQ(h.l.r32(gChannelInfo), 0xEEEEEEEEu);
}

// ---- enumeration --------------------------------------------------------------------

TEST(MCCEnumDevices, ForwardsToHostIO) {
  struct Case {
    u32 callback, enum_result, answer;
    u8 error;
  };
  // A null callback gives error 13 even when HIOEnumDevices succeeds, and a failing enumeration
  // gives the same error with a valid callback; only both together answer 1.
  for (const Case c : {Case{0, 1, 0, 13}, Case{0x80720000, 1, 1, 0}, Case{0x80720000, 0, 0, 13}}) {
    SCOPED_TRACE(fmt::format("{:#x} {}", c.callback, c.enum_result));
    Adapter a;
    a.forced[hio::HIOEnumDevices] = c.enum_result;
    // Starting from 0x55 shows that success writes 0 to the error byte and does not merely leave
    // it alone.
    a.l.w8(gLastError, 0x55);
    EXPECT_EQ(a.l.call(MCCEnumDevices, {c.callback}), c.answer);
    EXPECT_EQ(a.error(), c.error);
    EXPECT_EQ(a.l.calls_to(hio::HIOEnumDevices, 1), (Calls{{c.callback}})) << "called even with a null callback";
  }
}

}  // namespace
}  // namespace korv::game::sub89

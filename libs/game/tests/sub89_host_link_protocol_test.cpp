// The engine's protocol on the message channel: the notice ring, the
// dispatcher (pings, ping answers, requests and their handlers), the channel
// open and close handler with its responses, the ping, the FIO check and the
// file dump with its time and rate report.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "sub89_link.h"

namespace korv::game::sub89 {
namespace {

using namespace hl;
using Calls = std::vector<std::vector<u32>>;
// An arbitrary level for OSDisableInterrupts to answer. Finding it again as the argument of
// OSRestoreInterrupts shows that the dispatcher puts back the state it was given, not a fixed
// value.
constexpr u32 kInterruptState = 0x3C;
constexpr u32 kHandler = 0x80730000;
constexpr u32 kName = 0x80640000, kBuffer = 0x80800000;
// Minus 1 as a word. It serves as a failed FIOFopen, as a failed FIOFwrite and as the dump's own
// answer when the file doesn't open.
constexpr u32 kNone = 0xFFFFFFFF;

// A fresh link per instance, with MCC calls that succeed unless a test overrides them. Tests that
// need two independent runs build two of these, since the ring, the slots and the recorded calls
// live in the link.
struct Protocol {
  Link l{{"tulcore/baselib/tul_3933"}};
  std::vector<u8> area = std::vector<u8>(0x2000);  // channel 15's area as the host wrote it
  Protocol() {
    l.answer(os::OSDisableInterrupts, kInterruptState);
    l.answer(mcc::MCCNotify, 1);
    l.answer(mcc::MCCWrite, 1);
    l.answer(mcc::MCCClose, 1);
    l.answer(mcc::MCCOpen, 1);
    l.answer(mcc::MCCStreamOpen, 1);
    // The high byte is there to be dropped: reports are expected to show 7, not 0x907.
    l.answer(mcc::MCCGetLastError, 0x0907);
    l.answer(mcc::MCCGetFreeBlocks, 15);
    // Stands in for the host's side of a read: r4 is the offset in the area, r5 the destination,
    // r6 the length. The offset wraps at 0x2000, so a bad one can't run past the vector. The 1 in
    // r3 means success.
    l.stub(mcc::MCCRead, [this](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[6]; ++i) rt::write8(c, c.regs.gpr[5] + i, area[(c.regs.gpr[4] + i) % 0x2000]);
      c.regs.gpr[3] = 1;
    });
    l.stub(tul_80392E80);
    l.stub(kHandler);
  }
  // Lays out notices as the ring holds them, 12 bytes each: channel, event, value. Slots wrap at
  // 256, so a head of 253 with five notices fills 253, 254, 255, 0 and 1. It overwrites count and
  // head, so a test that wants other values must set them afterwards.
  void queue(std::initializer_list<std::array<u32, 3>> notices, u32 head = 0) {
    u32 k = 0;
    for (const auto& n : notices) {
      const u32 slot = notices_addr((head + k++) % 256);
      l.w32(slot, n[0]);
      l.w32(slot + 4, n[1]);
      l.w32(slot + 8, n[2]);
    }
    l.w32(notice_count, k);
    l.w32(notice_head, head);
  }
  static u32 notices_addr(u32 slot) { return hl::notices + 12 * slot; }
  // A request in slot n of the channel's area.
  void put_request(u32 n, u32 tag, u8 flags, u8 command, u16 code) {
    const u8 bytes[8] = {u8(tag >> 24), u8(tag >> 16), u8(tag >> 8), u8(tag), flags, command, u8(code >> 8), u8(code)};
    for (u32 i = 0; i < 32; ++i) area[32 * n + i] = i < 8 ? bytes[i] : u8(0xC0 + i);
  }
};

// ---- the notice ring -----------------------------------------------------------------

TEST(fn_803932D0, QueuesUserNotificationsOfAnyChannel) {
  Protocol p;
  // With head 250 and count 10 the next free slot is (250 + 10) % 256 = 4, so the write has to
  // wrap. The queue call leaves the count at 0, hence the separate store after it.
  p.queue({}, 250);
  p.l.w32(notice_count, 10);
  const std::vector<std::string> stores = sub8::off_stack(p.l.stores(fn_803932D0, {3, 256, 0x1234}));
  const u32 slot = Protocol::notices_addr(4);
  EXPECT_EQ(stores,
            (std::vector<std::string>{fmt::format("{:08X}: 00000003", slot), fmt::format("{:08X}: 00000100", slot + 4),
                                      fmt::format("{:08X}: 00001234", slot + 8), "804D78BC: 0000000B"}));
  // Events other than 256 leave memory untouched, even on channel 15. 0x101 and 0 guard against a
  // test of the low byte or of a single bit.
  for (const u32 event : {0x10u, 0x101u, 0u}) EXPECT_TRUE(p.l.stores(fn_803932D0, {15, event, 1}).empty()) << event;
}

// The limit is checked as count above 256, not at 256. With head 7 the extra notice lands in (7 +
// 256) % 256 = 7, on top of the oldest entry, and the count becomes 257. From there on nothing is
// stored.
TEST(fn_803932D0, AFullRingTakesOneMoreThenRefuses) {
  Protocol p;
  p.l.w32(notice_head, 7);
  p.l.w32(notice_count, 256);
  p.l.call(fn_803932D0, {15, 256, 0x99});
  EXPECT_EQ(p.l.r32(Protocol::notices_addr(7) + 8), 0x99u);
  EXPECT_EQ(p.l.r32(notice_count), 257u);
  EXPECT_TRUE(p.l.stores(fn_803932D0, {15, 256, 0x98}).empty());
}

// ---- the dispatcher ------------------------------------------------------------------

TEST(tul_80393844, WithAnEmptyRingOnlyMasks) {
  Protocol p;
  p.queue({});
  p.l.call(tul_80393844);
  EXPECT_EQ(p.l.order({os::OSDisableInterrupts, os::OSRestoreInterrupts}),
            (std::vector<u32>{os::OSDisableInterrupts, os::OSRestoreInterrupts}));
  EXPECT_EQ(p.l.calls_to(os::OSRestoreInterrupts, 1), (Calls{{kInterruptState}}));
  // Sites number the places in the function that call a given target, from 0. Here site 0 is the
  // restore on the way out with nothing queued; site 1, seen in the next test, follows an entry
  // taken.
  EXPECT_EQ(p.l.sites(tul_80393844, os::OSRestoreInterrupts), std::vector<u32>{0}) << "the empty ring's";
}

// Interrupts are masked once per entry and once more to find the ring empty: five notices make six
// disables. The mask is lifted between entries, so new notices can arrive while one is being
// handled.
TEST(tul_80393844, TakesEachNoticeUnderTheMaskAndDropsForeignOnes) {
  Protocol p;
  // Each notice fails a different check: wrong channel, wrong event, a kind of 3, a value below
  // 0x80, and a value whose low half looks like request slot 0 but whose high half is set. The
  // last shows that the whole word is compared.
  p.queue({{{3, 256, 0x180}}, {{15, 255, 0x180}}, {{15, 256, 0x300}}, {{15, 256, 0x7F}}, {{15, 256, 0xFFFF0080}}}, 253);
  const std::vector<std::string> stores = sub8::off_stack(p.l.stores(tul_80393844));
  EXPECT_EQ(p.l.count(os::OSDisableInterrupts), 6u);
  EXPECT_EQ(p.l.sites(tul_80393844, os::OSRestoreInterrupts), (std::vector<u32>{1, 1, 1, 1, 1, 0}))
      << "after each entry taken, then at the empty ring";
  EXPECT_EQ(p.l.count(mcc::MCCNotify) + p.l.count(mcc::MCCRead), 0u);
  // For each entry the count drops before the head moves on. The head goes 253 to 254, 255, 0, 1,
  // 2, wrapping at 256.
  EXPECT_EQ(stores, (std::vector<std::string>{"804D78BC: 00000004", "804D78B8: 000000FE", "804D78BC: 00000003",
                                              "804D78B8: 000000FF", "804D78BC: 00000002", "804D78B8: 00000000",
                                              "804D78BC: 00000001", "804D78B8: 00000001", "804D78BC: 00000000",
                                              "804D78B8: 00000002"}));
}

// A value of 0x100 plus a token is a ping and goes back as 0x200 plus the same token. A value of
// 0x200 plus a token answers our own ping and clears ping_token if it matches; 0x241 against 0x42
// changes nothing.
TEST(tul_80393844, AnswersHostPingsAndTakesAnswersToItsOwn) {
  Protocol p;
  p.l.w32(ping_token, 0x42);
  p.queue({{{15, 256, 0x1FF}}, {{15, 256, 0x241}}, {{15, 256, 0x242}}, {{15, 256, 0x100}}});
  p.l.call(tul_80393844);
  EXPECT_EQ(p.l.calls_to(mcc::MCCNotify, 2), (Calls{{15, 0x2FF}, {15, 0x200}}));
  EXPECT_EQ(p.l.r32(ping_token), 0u) << "0x241 left it, 0x242 cleared it";
  EXPECT_TRUE(p.l.reports.empty());
  Protocol wrong;
  wrong.l.w32(ping_token, 0x42);
  wrong.queue({{{15, 256, 0x243}}});
  wrong.l.call(tul_80393844);
  EXPECT_EQ(wrong.l.r32(ping_token), 0x42u);
}

TEST(tul_80393844, ReportsAPingAnswerThatCannotBeSent) {
  Protocol p;
  p.l.answer(mcc::MCCNotify, 0);
  p.queue({{{15, 256, 0x105}}});
  p.l.call(tul_80393844);
  EXPECT_EQ(p.l.calls_to(os::OSReport, 2), (Calls{{0x8040A920, 7}})) << "the low byte of the MCC error";
}

TEST(tul_80393844, ReadsARequestPreparesItsResponseAndCallsItsHandler) {
  Protocol p;
  // The low two bits of the table word are set on purpose. A PowerPC branch through a register
  // ignores them, so the call must still land on kHandler.
  p.l.w32(handlers + 4 * 5, kHandler | 3);
  p.put_request(0x53, 0xCAFEF00D, 0x41, 5, 0x0102);
  // Both buffers are filled past their 32 bytes, so a clear that is too short or too long would
  // show.
  p.l.fill(request, 40, 0xEE);
  p.l.fill(response, 40, 0xEE);
  // Request values are 0x80 plus the slot: 0xD3 - 0x80 = 0x53, read from offset 0x53 * 32 = 0xA60.
  p.queue({{{15, 256, 0xD3}}});
  p.l.call(tul_80393844);
  EXPECT_EQ(p.l.r32(request_slot), 0x53u);
  EXPECT_EQ(p.l.calls_to(mcc::MCCRead, 5), (Calls{{15, 0x53 * 32, request, 32, 0}}));
  EXPECT_EQ(p.l.calls_to(os::memset, 3), (Calls{{request, 0, 32}, {response, 0, 32}}));
  EXPECT_EQ(p.l.sites(tul_80393844, os::memset), (std::vector<u32>{0, 1}));
  // The response takes over the request's tag and command, has flags 0x80 to mark it as a
  // response, and starts with status 0. The handler fills in the status.
  EXPECT_EQ(p.l.bytes(response, 8), (std::vector<u8>{0xCA, 0xFE, 0xF0, 0x0D, 0x80, 5, 0, 0}));
  EXPECT_EQ(p.l.bytes(response + 8, 24), std::vector<u8>(24, 0));
  EXPECT_EQ(p.l.r32(response + 32), 0xEEEEEEEEu) << "only 32 bytes cleared";
  EXPECT_EQ(p.l.calls_to(kHandler, 2), (Calls{{request, response}}));
}

// Four ways a request ends before its handler. In each the host gets neither a write nor a notice,
// and request_slot has already been set, since that happens before the read.
TEST(tul_80393844, DropsRequestsWithoutAResponse) {
  struct Case {
    const char* what;
    u8 flags, command;
    u32 table_word;
    bool read;
  };
  const Case cases[] = {
      {"a response sent as a request", 0x80, 5, kHandler, true},
      {"a command past the table", 0x00, 32, kHandler, true},
      {"a command without a handler", 0x00, 5, 0, true},
      {"an unreadable request", 0x00, 5, kHandler, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Protocol p;
    // Command 32 puts its handler in entry 0. A dispatcher that masked the command to five bits
    // instead of refusing it would call that handler and fail the test.
    p.l.w32(handlers + 4 * (c.command & 31), c.table_word);
    p.put_request(9, 0x11, c.flags, c.command, 0x0100);
    if (!c.read) p.l.answer(mcc::MCCRead, 0);
    p.queue({{{15, 256, 0x89}}});
    p.l.call(tul_80393844);
    EXPECT_EQ(p.l.r32(request_slot), 9u) << "the slot is still named";
    EXPECT_EQ(p.l.count(kHandler), 0u);
    EXPECT_EQ(p.l.count(mcc::MCCWrite) + p.l.count(mcc::MCCNotify), 0u);
  }
}

// ---- the channel open and close handler -----------------------------------------------

struct Handler : Protocol {
  Handler() {
    for (u32 i = 0; i < 16; ++i) l.w32(channels + 4 * i, i == 0 || i == 8 || i == 15 ? 1 : 0);
    l.w32(response_slot, 4);
  }
  // Sets just the code, because the handler's choices rest on it. The high byte picks the action,
  // 1 to open and 2 to close; the low byte holds its parameters.
  void handle(u16 code) {
    l.w16(request + 6, code);
    l.fill(response, 8, 0);
    l.call(tul_80393440, {request, response});
  }
  // The statuses the handler sent, each with its slot's notice.
  Calls sent() {
    Calls out;
    const Calls writes = l.calls_to(mcc::MCCWrite, 5);
    const Calls notices = l.calls_to(mcc::MCCNotify, 2);
    EXPECT_EQ(writes.size(), notices.size());
    for (std::size_t i = 0; i < writes.size() && i < notices.size(); ++i) out.push_back({writes[i][1], notices[i][1]});
    return out;
  }
};

TEST(tul_80393440, ClosesAChannelMarkedInUse) {
  for (const u32 ch : {0u, 8u, 15u, 3u}) {
    SCOPED_TRACE(ch);
    Handler h;
    h.l.w32(channels + 4 * 3, 1);
    // The channel is the low nibble of the code. The 5 in the nibble above it is noise that must
    // be ignored.
    h.handle(u16(0x0250 | ch));
    EXPECT_EQ(h.l.r16(response + 6), 0u);
    // Responses live in the upper half of the area: slot 4 is at 0x1000 + 4 * 32 = 0x1080 and is
    // announced as 0x80 + 4 = 0x84.
    EXPECT_EQ(h.sent(), (Calls{{0x1000 + 32 * 4, 4 + 128}}));
    EXPECT_EQ(h.l.calls_to(mcc::MCCWrite, 5), (Calls{{15, 0x1080, response, 32, 0}}));
    EXPECT_EQ(h.l.r32(channels + 4 * ch), 0u);
    EXPECT_EQ(h.l.calls_to(mcc::MCCClose, 1), (Calls{{ch}}));
    // The order matters most for channel 15, which carries the responses: once it is closed the
    // answer could no longer go out.
    EXPECT_EQ(h.l.order({mcc::MCCNotify, mcc::MCCClose}), (std::vector<u32>{mcc::MCCNotify, mcc::MCCClose}));
    EXPECT_EQ(h.l.r32(response_slot), 5u);
    EXPECT_EQ(h.l.sites(tul_80393440, mcc::MCCWrite), std::vector<u32>{0}) << "the closed channel's response";
    EXPECT_EQ(h.l.sites(tul_80393440, mcc::MCCNotify), std::vector<u32>{0});
  }
}

TEST(tul_80393440, RefusesToCloseAChannelNotMarked) {
  // Closing asks for a mark of exactly 1, so a word of 2 is refused like 0 and stays as it was.
  // Opening is different: there any word other than 0 counts as in use.
  for (const u32 word : {0u, 2u}) {
    Handler h;
    h.l.w32(channels + 4 * 1, word);
    h.handle(0x0201);
    EXPECT_EQ(h.l.r16(response + 6), 0x8002u);
    EXPECT_EQ(h.l.count(mcc::MCCClose), 0u);
    EXPECT_EQ(h.l.sites(tul_80393440, mcc::MCCWrite), std::vector<u32>{1});
    EXPECT_EQ(h.l.sites(tul_80393440, mcc::MCCNotify), std::vector<u32>{1});
    EXPECT_EQ(h.l.r32(channels + 4), word);
  }
}

// In an open code the low nibble is the number of blocks wanted and bit 0x80 asks for a stream.
// Success answers the channel number. With too few blocks the status is 0x8010 plus the free
// count: 5 wanted with 3 free gives 0x8013.
TEST(tul_80393440, GivesOutTheLowestFreeChannelFrom2) {
  struct Case {
    u16 code;
    u32 free_run;
    u32 status;
    bool stream;
  };
  const Case cases[] = {{0x0104, 15, 2, false}, {0x0184, 15, 2, true}, {0x0105, 3, 0x8013, false},
                        {0x0100, 0, 2, false},  {0x01FF, 15, 2, true}, {0x010F, 14, 0x801E, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("code {:#x} run {}", c.code, c.free_run));
    Handler h;
    // The 0xAB in the second byte must not count. If it did, a run of 3 would look large enough
    // for 5 blocks.
    h.l.answer(mcc::MCCGetFreeBlocks, 0xAB00 | c.free_run);
    h.l.answer(mcc::MCCGetLastError, 0);
    h.handle(c.code);
    EXPECT_EQ(h.l.calls_to(mcc::MCCGetFreeBlocks, 1), (Calls{{1}}));
    EXPECT_EQ(h.l.r16(response + 6), c.status);
    // Refusals have bit 0x8000 set, so a status below 16 can only be a channel number.
    const bool opened = c.status < 16;
    EXPECT_EQ(h.l.r32(channels + 8), opened ? 1u : 0u);
    EXPECT_EQ(h.l.sites(tul_80393440, mcc::MCCWrite), std::vector<u32>{opened ? 4u : 3u}) << "given, or too few";
    EXPECT_EQ(h.l.sites(tul_80393440, mcc::MCCNotify), std::vector<u32>{opened ? 4u : 3u});
    if (opened) {
      EXPECT_EQ(c.stream ? h.l.calls_to(mcc::MCCStreamOpen, 2) : h.l.calls_to(mcc::MCCOpen, 3),
                c.stream ? (Calls{{2, c.code & 0xFu}}) : (Calls{{2, c.code & 0xFu, 0}}));
      EXPECT_EQ(h.l.order({mcc::MCCNotify, mcc::MCCOpen, mcc::MCCStreamOpen}).front(), mcc::MCCNotify)
          << "the answer goes out first";
    } else {
      EXPECT_EQ(h.l.count(mcc::MCCOpen) + h.l.count(mcc::MCCStreamOpen), 0u);
    }
  }
}

TEST(tul_80393440, SkipsChannelsInUseAndRefusesWhenNoneIsFree) {
  Handler h;
  for (const u32 i : {2u, 3u, 4u}) h.l.w32(channels + 4 * i, 1);
  // A mark of 2 is skipped too, which makes 6 the first free channel.
  h.l.w32(channels + 4 * 5, 2);
  h.handle(0x0101);
  EXPECT_EQ(h.l.r16(response + 6), 6u) << "a word other than 0 is in use";
  Handler full;
  for (u32 i = 2; i < 16; ++i) full.l.w32(channels + 4 * i, 1);
  full.handle(0x0101);
  EXPECT_EQ(full.l.r16(response + 6), 0x8001u);
  // The search for a channel comes first, so the free blocks aren't asked for when no channel
  // could be given.
  EXPECT_EQ(full.l.count(mcc::MCCGetFreeBlocks), 0u);
  EXPECT_EQ(full.l.sites(tul_80393440, mcc::MCCWrite), std::vector<u32>{2}) << "no free channel";
}

// A free count of 0 may mean a failed query or a full device, so the handler asks for the last
// error and reports it unless it is 0. The request is then judged on the count alone: 1 block
// wanted is refused with 0x8010 + 0, while 0 wanted passes.
TEST(tul_80393440, ReportsTheMCCErrorWhenNoBlockIsFree) {
  Handler h;
  h.l.answer(mcc::MCCGetFreeBlocks, 0);
  h.l.answer(mcc::MCCGetLastError, 0x0B);
  h.handle(0x0101);
  EXPECT_EQ(h.l.calls_to(os::OSReport, 2), (Calls{{0x8040A9BC, 0x0B}}));
  EXPECT_EQ(h.l.r16(response + 6), 0x8010u);
  EXPECT_EQ(h.l.sites(tul_80393440, mcc::MCCGetLastError), std::vector<u32>{3}) << "the free blocks' error";
  EXPECT_EQ(h.l.sites(tul_80393440, os::OSReport), std::vector<u32>{3});
  Handler quiet;
  quiet.l.answer(mcc::MCCGetFreeBlocks, 0);
  quiet.l.answer(mcc::MCCGetLastError, 0);
  quiet.handle(0x0100);
  EXPECT_TRUE(quiet.l.reports.empty());
  EXPECT_EQ(quiet.l.r16(response + 6), 2u) << "0 blocks asked, 0 free: the channel is given";
}

// A high byte other than 1 or 2 gets no response, and the response slot stays where it was.
TEST(tul_80393440, IgnoresOtherCodesWithoutAnAnswer) {
  for (const u16 code : {0x0000, 0x0301, 0xFF01, 0x0001}) {
    Handler h;
    h.handle(code);
    EXPECT_TRUE(h.sent().empty()) << code;
    EXPECT_EQ(h.l.r32(response_slot), 4u);
  }
}

TEST(tul_80393440, TheResponseSlotWrapsAndAFailedNoticeIsReported) {
  Handler h;
  // Slot 127 is the last one: offset 0x1000 + 127 * 32 = 0x1FE0 ends exactly at 0x2000, and its
  // notice is 0xFF. The next slot must go back to 0.
  h.l.w32(response_slot, 127);
  h.l.answer(mcc::MCCWrite, 0);
  h.l.answer(mcc::MCCNotify, 0);
  h.handle(0x0208);
  EXPECT_EQ(h.sent(), (Calls{{0x1000 + 32 * 127, 0xFF}})) << "a failed write is ignored";
  EXPECT_EQ(h.l.r32(response_slot), 0u);
  EXPECT_EQ(h.l.calls_to(os::OSReport, 2), (Calls{{0x8040A920, 7}}));
  EXPECT_EQ(h.l.sites(tul_80393440, mcc::MCCGetLastError), std::vector<u32>{0});
  EXPECT_EQ(h.l.sites(tul_80393440, os::OSReport), std::vector<u32>{0}) << "the closed channel's failed notice";
}

TEST(tul_80393440, EachResponseReportsAFailedNoticeFromItsOwnSite) {
  struct Case {
    const char* what;
    u16 code;
    u32 free_run;
    u32 site;
  };
  // The error sites run one ahead of the write sites from "too few blocks" on, 4 against 3,
  // because the query for free blocks has its own error call at site 3.
  const Case cases[] = {{"not in use", 0x0201, 15, 1}, {"too few blocks", 0x0105, 3, 4}, {"given", 0x0104, 15, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Handler h;
    h.l.answer(mcc::MCCGetFreeBlocks, c.free_run);
    h.l.answer(mcc::MCCNotify, 0);
    h.l.answer(mcc::MCCGetLastError, 9);
    h.handle(c.code);
    EXPECT_EQ(h.l.calls_to(os::OSReport, 2), (Calls{{0x8040A920, 9}}));
    EXPECT_EQ(h.l.sites(tul_80393440, mcc::MCCGetLastError), std::vector<u32>{c.site});
    EXPECT_EQ(h.l.sites(tul_80393440, os::OSReport), std::vector<u32>{c.site});
  }
}

TEST(tul_80393440, ReadsTheCodeFromTheRequestItIsGiven) {
  Handler h;
  // Addresses away from the dispatcher's own buffers, so a handler that used the globals instead
  // of its arguments would be caught.
  constexpr u32 kOther = 0x80650000, kOtherResponse = 0x80650040;
  h.l.w16(kOther + 6, 0x0208);
  h.l.call(tul_80393440, {kOther, kOtherResponse});
  EXPECT_EQ(h.l.r16(kOtherResponse + 6), 0u);
  EXPECT_EQ(h.l.calls_to(mcc::MCCWrite, 3), (Calls{{15, 0x1080, kOtherResponse}}));
}

// ---- ping ------------------------------------------------------------------------------

TEST(tul_80393328, RefusesWhileAPingRuns) {
  Protocol p;
  p.l.w32(ping_busy, 1);
  EXPECT_EQ(p.l.call(tul_80393328), 0u);
  EXPECT_EQ(p.l.count(eng::TUL_Rand), 0u);
}

TEST(tul_80393328, SendsATokenAndWaitsForItsAnswer) {
  Protocol p;
  // The token is the random number modulo 255: 65534 = 256 * 255 + 254 gives 254, sent as 0x1FE.
  p.l.answer(eng::TUL_Rand, 65534);
  // This call is made once per turn of the wait. Clearing the token on the second turn plays the
  // part of the dispatcher taking the host's answer.
  p.l.stub(tul_80392E80, [&p, n = 0](rt::Cpu&) mutable {
    EXPECT_EQ(p.l.r32(ping_busy), 1u);
    if (++n == 2) p.l.w32(ping_token, 0);
  });
  EXPECT_EQ(p.l.call(tul_80393328), 1u);
  EXPECT_EQ(p.l.calls_to(mcc::MCCNotify, 2), (Calls{{15, 0x100 + 254}}));
  EXPECT_EQ(p.l.count(tul_80392E80), 2u);
  EXPECT_EQ(p.l.r32(ping_busy), 0u);
  // Each turn looks at the token before the clock, so the turn that finds the answer reads no
  // time.
  EXPECT_EQ(p.l.count(os::OSGetTick), 2u) << "the start and one check";
  EXPECT_EQ(p.l.sites(tul_80393328, os::OSGetTick), (std::vector<u32>{0, 1}));
}

// 255 * 17 leaves a remainder of 0, the same value that means "answered". The ping therefore
// succeeds after one turn, whether or not the host replied.
TEST(tul_80393328, ATokenOf0IsAnsweredAtTheFirstCheck) {
  Protocol p;
  p.l.answer(eng::TUL_Rand, 255 * 17);
  EXPECT_EQ(p.l.call(tul_80393328), 1u);
  EXPECT_EQ(p.l.calls_to(mcc::MCCNotify, 2), (Calls{{15, 0x100}}));
  EXPECT_EQ(p.l.count(tul_80392E80), 1u);
  EXPECT_EQ(p.l.count(os::OSGetTick), 1u);
  EXPECT_EQ(p.l.sites(tul_80393328, os::OSGetTick), std::vector<u32>{0}) << "the start only";
}

// At 16 ticks a second the limit is 48 ticks, reached at the third check. A failed notice is
// reported but doesn't cut the wait short. On giving up, busy is cleared so that another ping can
// start, while the token stays at 1000 - 3 * 255 = 235.
TEST(tul_80393328, GivesUpAfterThreeSecondsAndKeepsTheToken) {
  Protocol p;
  p.l.ticks_per_second(16);
  p.l.answer(eng::TUL_Rand, 1000);
  p.l.answer(mcc::MCCNotify, 0);
  EXPECT_EQ(p.l.call(tul_80393328), 0u);
  EXPECT_EQ(p.l.calls_to(os::OSReport, 2), (Calls{{0x8040A920, 7}})) << "and it goes on";
  EXPECT_EQ(p.l.count(tul_80392E80), 3u);
  EXPECT_EQ(p.l.sites(tul_80393328, os::OSGetTick), (std::vector<u32>{0, 1, 1, 1})) << "the start, then each check";
  EXPECT_EQ(p.l.r32(ping_token), 1000u % 255);
  EXPECT_EQ(p.l.r32(ping_busy), 0u);
}

TEST(tul_80393328, ReadsTheTicksPerSecondOnce) {
  Protocol p;
  p.l.ticks_per_second(16);
  p.l.answer(eng::TUL_Rand, 1);
  // Halves the rate during the wait, which would bring the limit down from 48 ticks to 24. Three
  // turns show that the limit was worked out beforehand.
  p.l.stub(tul_80392E80, [&p](rt::Cpu&) { p.l.ticks_per_second(8); });  // 2 polls would do at this rate
  EXPECT_EQ(p.l.call(tul_80393328), 0u);
  EXPECT_EQ(p.l.count(tul_80392E80), 3u);
}

// ---- the FIO check and the flag ---------------------------------------------------------

TEST(tul_80393A04, AsksFIOOnlyWhenItIsReady) {
  struct Case {
    u32 ready, query;
    u32 answer, ready_after, queries;
  };
  // The answer is 1 or 0 whatever the query's nonzero value, as 7 and 9 show. A query of 0 also
  // clears fio_ready, so later checks fail without asking FIO again.
  for (const Case c : {Case{0, 1, 0, 0, 0}, Case{1, 1, 1, 1, 1}, Case{1, 0, 0, 0, 1}, Case{7, 9, 1, 7, 1}}) {
    SCOPED_TRACE(fmt::format("{} {}", c.ready, c.query));
    Protocol p;
    p.l.w32(fio_ready, c.ready);
    p.l.answer(fio::FIOQuery, c.query);
    EXPECT_EQ(p.l.call(tul_80393A04), c.answer);
    EXPECT_EQ(p.l.r32(fio_ready), c.ready_after);
    EXPECT_EQ(p.l.count(fio::FIOQuery), c.queries);
  }
}

TEST(tul_80393A54, StoresItsArgumentAndKeepsR3) {
  Protocol p;
  EXPECT_EQ(p.l.stores(tul_80393A54, {0x1234}), (std::vector<std::string>{"804D78C0: 00001234"}));
  EXPECT_EQ(p.l.cpu().regs.gpr[3], 0x1234u);
}

TEST(tul_80393840, DoesNothing) {
  Protocol p;
  p.l.cpu().regs.gpr[3] = 0x77;
  EXPECT_TRUE(p.l.stores(tul_80393840, {}).empty());
  EXPECT_EQ(p.l.cpu().regs.gpr[3], 0x77u);
}

// ---- the file dump -----------------------------------------------------------------------

struct Dump : Protocol {
  Dump() {
    l.w32(fio_ready, 1);
    l.answer(fio::FIOQuery, 1);
    l.answer(fio::FIOFopen, 0x66);
    l.answer(fio::FIOFclose, 1);
  }
  // Sets the name and the write's answer on each call, so a test can ask for a size and have a
  // different count come back.
  u32 dump(const std::string& name, u32 size, u32 written) {
    l.text(kName, name);
    l.answer(fio::FIOFwrite, written);
    return l.call(tul_80393A5C, {kName, kBuffer, size});
  }
};

// Minus 5 comes from the FIO check, whether the flag was already 0 or the query cleared it. In
// both cases no file is opened.
TEST(tul_80393A5C, WithoutFIOAnswersMinus5AtOnce) {
  Dump d;
  d.l.w32(fio_ready, 0);
  EXPECT_EQ(d.dump("x", 4, 4), 0xFFFFFFFBu);
  EXPECT_EQ(d.l.count(fio::FIOQuery), 0u);
  Dump q;
  q.l.answer(fio::FIOQuery, 0);
  EXPECT_EQ(q.dump("x", 4, 4), 0xFFFFFFFBu);
  EXPECT_EQ(q.l.r32(fio_ready), 0u);
  EXPECT_EQ(q.l.count(fio::FIOFopen), 0u);
}

TEST(tul_80393A5C, OpensTheNameWithoutOneLeadingSlash) {
  // "//a" loses one slash and opens as "/a". The empty name must be passed on unchanged, not
  // stepped over.
  for (const auto& [name, skip] :
       {std::pair{"/shots/a", 1u}, std::pair{"//a", 1u}, std::pair{"a/b", 0u}, std::pair{"", 0u}}) {
    SCOPED_TRACE(name);
    Dump d;
    d.dump(name, 4, 4);
    EXPECT_EQ(d.l.calls_to(fio::FIOFopen, 2), (Calls{{kName + skip, 0xA02}}));
  }
}

TEST(tul_80393A5C, AFileThatDoesNotOpenIsMinus1) {
  Dump d;
  d.l.answer(fio::FIOFopen, kNone);
  EXPECT_EQ(d.dump("a", 4, 4), kNone);
  EXPECT_EQ(d.l.report_formats(), std::vector<u32>{0x8040A9F0});
  EXPECT_EQ(d.l.count(fio::FIOFwrite), 0u);
}

TEST(tul_80393A5C, WritesTheWholeBufferAndReportsTheRate) {
  struct Case {
    u32 size, written;
    u32 ticks;  // from the start to the end
  };
  // The first case is 153600 bytes in 12288 ticks: 12.288 seconds and about 97.66 for the rate. In
  // the second, 16777217 isn't exact as an f32 and rounds to 16777216, so one byte fewer still
  // counts as a whole write and the full size is answered.
  for (const Case c : {Case{0x25800, 0x25800, 0x3000}, Case{16777217, 16777216, 0x10}, Case{1, 1, 0x10}}) {
    SCOPED_TRACE(c.size);
    Dump d;
    d.l.ticks_per_second(1000);
    d.l.answers(os::OSGetTick, {0x100, 0x100 + c.ticks});
    // This condition bit tells a variadic PowerPC function that float registers hold arguments.
    // Clearing it first means the float_args check below passes only if the dump sets the bit
    // itself.
    d.l.cpu().regs.cr &= ~0x02000000u;
    EXPECT_EQ(d.dump("/f.raw", c.size, c.written), c.size);
    EXPECT_EQ(d.l.calls_to(fio::FIOFwrite, 3), (Calls{{0x66, kBuffer, c.size}}));
    EXPECT_EQ(d.l.calls_to(fio::FIOFclose, 1), (Calls{{0x66}}));
    EXPECT_EQ(d.l.order({fio::FIOFclose, os::OSGetTick}).back(), os::OSGetTick) << "the time after the close";
    const std::vector<testing::StubCall> reports = d.l.fixture().calls_to(os::OSReport);
    ASSERT_EQ(reports.size(), 1u);
    const testing::StubCall& r = reports[0];
    EXPECT_EQ((std::vector<u32>{r.arg(3), r.arg(4), r.arg(5)}), (std::vector<u32>{0x8040AA60, kName + 1, c.size}));
    const f32 seconds = f32(c.ticks) / f32(1000);
    // The same single-precision steps as the dump, with the size taken as signed. The results are
    // compared bit by bit after widening to f64, so another order or wider arithmetic could fail
    // here.
    const f32 rate = (1.0f / 1024.0f) * ((8.0f * f32(i32(c.size))) / seconds);
    EXPECT_EQ(std::bit_cast<u64>(r.farg(1)), std::bit_cast<u64>(f64(seconds)));
    EXPECT_EQ(std::bit_cast<u64>(r.farg(2)), std::bit_cast<u64>(f64(rate)));
    EXPECT_TRUE(r.float_args());
  }
}

TEST(tul_80393A5C, AShortWriteClosesTheFileAndAnswersTheWrittenCount) {
  struct Case {
    u32 size, written, answer;
  };
  // Counts are compared and answered as floats. A write of 0xFFFFFFFF is too large for a signed
  // word and saturates to 0x7FFFFFFF. Size 0xFFFFFFF8 is taken as signed, -8, but the equal
  // written count as unsigned, so they differ. 16777219 rounds to 16777220 and 16777217 to
  // 16777216, which is the answer.
  for (const Case c : {Case{200, 100, 100}, Case{200, 0, 0}, Case{200, kNone, 0x7FFFFFFF},
                       Case{0xFFFFFFF8, 0xFFFFFFF8, 0x7FFFFFFF}, Case{16777219, 16777217, 16777216}}) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", c.size, c.written));
    Dump d;
    EXPECT_EQ(d.dump("a", c.size, c.written), c.answer);
    EXPECT_EQ(d.l.report_formats(), std::vector<u32>{0x8040AA88});
    EXPECT_EQ(d.l.calls_to(fio::FIOFclose, 1), (Calls{{0x66}}));
  }
}

}  // namespace
}  // namespace korv::game::sub89

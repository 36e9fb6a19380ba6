// The engine's host link set-up and per-frame poll: the set-up with and
// without a development adapter, the system-event ring and its callback, the
// poll's handling of each event (FIO and the message channel on event 2, the
// ping on event 1, the restart), and the MCC error report.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub89_link.h"

namespace korv::game::sub89 {
namespace {

using namespace hl;
using Calls = std::vector<std::vector<u32>>;
constexpr u32 kTop = testing::kStackTop;
constexpr u32 kNone = 0xFFFFFFFF;
// The masking stub hands this value out, and the poll must pass the same one back when it restores
// interrupts, so a restore with a made-up state would show up in the recorded arguments.
constexpr u32 kInterruptState = 0x5A;

// The host link over stood-in MCC, FIO and channel-15 functions.
struct HostLink {
  Link l{{"tulcore/baselib/tul_392C"}};
  HostLink() {
    l.answer(os::OSDisableInterrupts, kInterruptState);
    for (const u32 fn : {mcc::MCCInit, mcc::MCCOpen, mcc::MCCExit, fio::FIOInit, fio::FIOExit, tul_80393328})
      l.answer(fn, 1);
    // Answers success without calling the enumeration's callback, so the found device stays at the
    // -1 the set-up stored. Tests that need a device replace this stub.
    l.answer(mcc::MCCEnumDevices, 1);
    l.answer(mcc::MCCGetLastError, 4);
    l.stub(tul_80393844);
    l.stub(tul_80393A54);
    // Writes status 3 through the pointer in r4 and answers 1. The connection wait needs both, so
    // with this default it ends on its first status read.
    l.stub(mcc::MCCGetConnectionStatus, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], 3);
      c.regs.gpr[3] = 1;
    });
  }
  // Queues events as the system-event callback would have.
  void queue(std::initializer_list<u32> events, u32 head = 0) {
    // Slots wrap at 256: three events queued from head 254 land in slots 254, 255 and 0. Writing
    // the ring directly also allows events that the callback itself would refuse.
    u32 k = 0;
    for (const u32 e : events) l.w32(hl::events + 4 * ((head + k++) % 256), e);
    l.w32(event_count, k);
    l.w32(event_head, head);
  }
  std::vector<u32> table() {
    std::vector<u32> out;
    for (u32 i = 0; i < 16; ++i) out.push_back(l.r32(channels + 4 * i));
    return out;
  }
};

// The channel table as the set-up and the handling of event 2 leave it: entries 0, 8 and 15 hold 1
// and the others 0.
const std::vector<u32> kResetTable{1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};

// ---- set-up ------------------------------------------------------------------------

TEST(tul_803931A4, WithoutAnAdapterReportsTheMCCFailureWithDevice0) {
  HostLink h;
  h.l.answer(mcc::MCCInit, 0);
  h.l.answer(mcc::MCCGetLastError, 0x1204);
  h.l.text(0x8040A8E0, "no link on %d: %d");
  // Non-zero filler, so that the table check at the end passes only if each of the 16 entries was
  // really written.
  for (u32 i = 0; i < 16; ++i) h.l.w32(channels + 4 * i, 0x77);
  // The store list is compared in full and in order: the whole table is zeroed first, then entries
  // 0, 8 and 15 are set, then the single words follow. An additional store or a changed order
  // fails the test.
  const std::vector<std::string> stores = sub8::off_stack(h.l.stores(tul_803931A4, {kNone}));
  EXPECT_EQ(h.l.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(h.l.r32(found), kNone) << "no device was reported";
  EXPECT_EQ(h.l.calls_to(mcc::MCCEnumDevices, 1), (Calls{{fn_80392CCC}}));
  // The device word still holds -1 here, yet MCCInit receives 0, because a negative device number
  // is replaced by 0.
  EXPECT_EQ(h.l.calls_to(mcc::MCCInit, 3), (Calls{{0, 0, fn_80392E2C}}));
  EXPECT_EQ(h.l.calls_to(tul_80393A54, 1), (Calls{{1}}));
  ASSERT_EQ(h.l.reports.size(), 1u);
  EXPECT_EQ(h.l.reports[0].text, "no link on 0: 4") << "the low byte of the error code";
  std::vector<std::string> expected;
  for (u32 i = 0; i < 16; ++i) expected.push_back(fmt::format("{:08X}: 00000000", channels + 4 * i));
  for (const u32 i : {0u, 8u, 15u}) expected.push_back(fmt::format("{:08X}: 00000001", channels + 4 * i));
  expected.push_back("804D7894: FFFFFFFF");
  expected.push_back("804D7890: 00000000");
  for (const u32 g : {fio_ready, event_count, event_head, notice_count, notice_head})
    expected.push_back(fmt::format("{:08X}: 00000000", g));
  EXPECT_EQ(stores, expected);
  EXPECT_EQ(h.table(), kResetTable);
}

TEST(tul_803931A4, UsesTheDeviceTheEnumerationReports) {
  struct Case {
    u32 reported;
    u32 device;
  };
  // The device number is treated as signed: 0x80000000 and 0xFFFFFFFE are negative and become 0,
  // while 0x7FFFFFFF is the largest positive value and passes unchanged. The raw number stays in
  // the found word either way.
  for (const Case c :
       {Case{2, 2}, Case{0, 0}, Case{0x80000000, 0}, Case{0xFFFFFFFE, 0}, Case{0x7FFFFFFF, 0x7FFFFFFF}}) {
    SCOPED_TRACE(c.reported);
    HostLink h;
    // Runs the guest callback from inside the enumeration, so the found word is written by the
    // real code before the set-up reads it back.
    h.l.stub(mcc::MCCEnumDevices, [c](rt::Cpu& cpu) {
      sub8::call_from_stub(cpu, fn_80392CCC, {c.reported});
      EXPECT_EQ(cpu.regs.gpr[3], 0u) << "the callback answers 0";
      cpu.regs.gpr[3] = 1;
    });
    h.l.text(0x8040A904, "link on %d");
    EXPECT_EQ(h.l.call(tul_803931A4, {kNone}), 1u);
    EXPECT_EQ(h.l.r32(found), c.reported);
    EXPECT_EQ(h.l.r32(adapter), c.device);
    EXPECT_EQ(h.l.calls_to(mcc::MCCInit, 3), (Calls{{c.device, 0, fn_80392E2C}}));
    ASSERT_EQ(h.l.reports.size(), 1u);
    EXPECT_EQ(h.l.reports[0].text, fmt::format("link on {}", i32(c.device)));
  }
}

TEST(tul_803931A4, AGivenAdapterSkipsTheEnumeration) {
  HostLink h;
  // A marker value: with an adapter passed in, the set-up must neither enumerate nor reset this
  // word, so it has to survive the call.
  h.l.w32(found, 0x1234);
  EXPECT_EQ(h.l.call(tul_803931A4, {1}), 1u);
  EXPECT_EQ(h.l.count(mcc::MCCEnumDevices), 0u);
  EXPECT_EQ(h.l.r32(found), 0x1234u);
  EXPECT_EQ(h.l.r32(adapter), 1u);
  EXPECT_EQ(h.l.report_formats(), std::vector<u32>{0x8040A904});
}

TEST(fn_80392CCC, StoresTheDeviceAndAnswers0) {
  HostLink h;
  EXPECT_EQ(h.l.stores(fn_80392CCC, {6}), (std::vector<std::string>{"804D7894: 00000006"}));
  EXPECT_EQ(h.l.cpu().regs.gpr[3], 0u);
}

// ---- the system-event ring -----------------------------------------------------------

TEST(fn_80392E2C, QueuesOnlyEvents1And2) {
  for (const u32 e : {0u, 3u, 4u, 0xFFFFFFFFu}) {
    HostLink h;
    h.queue({});
    EXPECT_TRUE(h.l.stores(fn_80392E2C, {e}).empty()) << e;
  }
  HostLink h;
  // Head 4 with three events occupies slots 4 to 6. The next two go to 4 + 3 = 7 and 4 + 4 = 8,
  // and the head stays put because the poll is what moves it.
  h.queue({2, 2, 1}, 4);
  h.l.call(fn_80392E2C, {1});
  h.l.call(fn_80392E2C, {2});
  EXPECT_EQ(h.l.r32(event_count), 5u);
  EXPECT_EQ(h.l.r32(events + 4 * 7), 1u);
  EXPECT_EQ(h.l.r32(events + 4 * 8), 2u);
  EXPECT_EQ(h.l.r32(event_head), 4u);
}

TEST(fn_80392E2C, AFullRingTakesOneMoreOverItsOldestThenRefuses) {
  HostLink h;
  h.l.w32(event_head, 10);
  // The callback refuses only when the count is above 256, so a count of exactly 256 still accepts
  // an event and becomes 257. The next call then stores nothing at all.
  h.l.w32(event_count, 256);
  h.l.w32(events + 4 * 10, 2);
  h.l.call(fn_80392E2C, {1});
  EXPECT_EQ(h.l.r32(events + 4 * 10), 1u) << "slot (10 + 256) mod 256";
  EXPECT_EQ(h.l.r32(event_count), 257u);
  EXPECT_TRUE(h.l.stores(fn_80392E2C, {2}).empty());
  h.l.w32(event_count, 0xFFFFFFFF);  // negative: taken, at slot (10 - 1) mod 256
  h.l.call(fn_80392E2C, {2});
  EXPECT_EQ(h.l.r32(events + 4 * 9), 2u);
  EXPECT_EQ(h.l.r32(event_count), 0u);
}

TEST(fn_80392E2C, TheSlotIsTheSignedRemainder) {
  HostLink h;
  h.l.w32(event_head, 0xFFFFFFFE);  // -2 + 1 = -1: the word before the ring
  h.l.w32(event_count, 1);
  // An unsigned remainder of 0xFFFFFFFF by 256 would select slot 255. The store list tells the two
  // apart by the address written.
  h.l.w32(events + 4 * 255, 0);
  EXPECT_EQ(sub8::off_stack(h.l.stores(fn_80392E2C, {2})),
            (std::vector<std::string>{fmt::format("{:08X}: 00000002", events - 4), "804D7898: 00000002"}));
}

// ---- the poll -----------------------------------------------------------------------

TEST(tul_80392E80, WithEmptyQueuesOnlyMasksAndHandsOnTheNotices) {
  HostLink h;
  h.queue({});
  // Leaves a stray value in r3, so the answer 0 below has to be set by the poll and can't be left
  // over from the caller.
  h.l.cpu().regs.gpr[3] = 0x99;
  EXPECT_EQ(h.l.call(tul_80392E80), 0u);
  EXPECT_EQ(h.l.order({os::OSDisableInterrupts, os::OSRestoreInterrupts, tul_80393844}),
            (std::vector<u32>{os::OSDisableInterrupts, os::OSRestoreInterrupts, tul_80393844}));
  EXPECT_EQ(h.l.calls_to(os::OSRestoreInterrupts, 1), (Calls{{kInterruptState}}));
  EXPECT_TRUE(h.l.reports.empty());
}

TEST(tul_80392E80, DrainsEveryEventTakingEachWithInterruptsMasked) {
  HostLink h;
  // Three events take four masked sections: one for each event and a last one that finds the count
  // at 0 and ends the loop. The notices are handed on only after that.
  h.queue({7, 0, 9}, 254);
  const std::vector<std::string> stores = sub8::off_stack(h.l.stores(tul_80392E80));
  EXPECT_EQ(h.l.order({os::OSDisableInterrupts, os::OSRestoreInterrupts, tul_80393844}),
            (std::vector<u32>{os::OSDisableInterrupts, os::OSRestoreInterrupts, os::OSDisableInterrupts,
                              os::OSRestoreInterrupts, os::OSDisableInterrupts, os::OSRestoreInterrupts,
                              os::OSDisableInterrupts, os::OSRestoreInterrupts, tul_80393844}));
  EXPECT_EQ(stores, (std::vector<std::string>{"804D7898: 00000002", "804D789C: 000000FF", "804D7898: 00000001",
                                              "804D789C: 00000000", "804D7898: 00000000", "804D789C: 00000001"}))
      << "the count, then the head, wrapping at 256";
  EXPECT_TRUE(h.l.reports.empty()) << "other events do nothing";
}

TEST(tul_80392E80, OnEvent2StartsFIOAndConnectsTheMessageChannel) {
  HostLink h;
  h.queue({2});
  h.l.w32(adapter, 1);
  // The slots and the table start out non-zero so that the resets can be seen. The FIOInit stub
  // checks that both slots are already 0 when FIO starts, which fixes the order of those steps.
  h.l.w32(request_slot, 7);
  h.l.w32(response_slot, 9);
  for (u32 i = 0; i < 16; ++i) h.l.w32(channels + 4 * i, 1);
  h.l.stub(fio::FIOInit, [&h](rt::Cpu& c) {
    EXPECT_EQ(h.l.r32(response_slot), 0u);
    EXPECT_EQ(h.l.r32(request_slot), 0u);
    c.regs.gpr[3] = 1;
  });
  EXPECT_EQ(h.l.call(tul_80392E80), 0u);
  // The format at 0x804D60AC follows a step that worked and the one at 0x804D60A8 a step that
  // failed. It appears twice here, after the FIO start and after the connection wait.
  EXPECT_EQ(h.l.report_formats(),
            (std::vector<u32>{0x8040A82C, 0x8040A838, 0x804D60AC, 0x8040A858, 0x8040A878, 0x804D60AC}));
  EXPECT_EQ(h.l.calls_to(fio::FIOInit, 3), (Calls{{1, 1, 10}}));
  EXPECT_EQ(h.l.calls_to(mcc::MCCOpen, 3), (Calls{{15, 1, fn_803932D0}}));
  // The status pointer is a local of the poll, 24 bytes into a 72-byte frame below the stack top.
  // A port that lays out its frame differently fails here.
  EXPECT_EQ(h.l.calls_to(mcc::MCCGetConnectionStatus, 2), (Calls{{15, kTop - 72 + 24}}));
  EXPECT_EQ(h.l.r32(fio_ready), 1u);
  EXPECT_EQ(h.table(), kResetTable);
  EXPECT_EQ(h.l.count(tul_80393844), 1u);
}

TEST(tul_80392E80, AFailedFIOStartIsReportedAndTheChannelStillOpens) {
  HostLink h;
  h.queue({2});
  h.l.w32(fio_ready, 0);
  // A failed FIO start only leaves the ready word at 0. It causes no restart, unlike a channel
  // that doesn't open or a connection that doesn't come up.
  h.l.answer(fio::FIOInit, 0);
  h.l.call(tul_80392E80);
  EXPECT_EQ(h.l.report_formats(),
            (std::vector<u32>{0x8040A82C, 0x8040A838, 0x804D60A8, 0x8040A858, 0x8040A878, 0x804D60AC}));
  EXPECT_EQ(h.l.r32(fio_ready), 0u);
  EXPECT_EQ(h.l.count(mcc::MCCOpen), 1u);
}

TEST(tul_80392E80, RestartsTheLinkWhenTheMessageChannelDoesNotOpen) {
  HostLink h;
  h.queue({2});
  // Device 2 shows that the restart passes the stored adapter to MCCInit, since no other argument
  // in this path would supply a 2.
  h.l.w32(adapter, 2);
  h.l.answer(mcc::MCCOpen, 0);
  h.l.call(tul_80392E80);
  EXPECT_EQ(h.l.report_formats(),
            (std::vector<u32>{0x8040A82C, 0x8040A838, 0x804D60AC, 0x8040A858, 0x804D60A8, 0x8040A800}));
  // The restart shuts FIO down before MCC and only then initialises MCC again, with the same event
  // callback as the set-up.
  EXPECT_EQ(h.l.order({fio::FIOExit, mcc::MCCExit, mcc::MCCInit}),
            (std::vector<u32>{fio::FIOExit, mcc::MCCExit, mcc::MCCInit}));
  EXPECT_EQ(h.l.calls_to(mcc::MCCInit, 3), (Calls{{2, 0, fn_80392E2C}}));
  EXPECT_EQ(h.l.r32(fio_ready), 0u) << "cleared by the restart";
  EXPECT_EQ(h.l.count(mcc::MCCGetConnectionStatus), 0u);
}

TEST(tul_80392E80, GivesTheConnectionThreeSeconds) {
  // 16 ticks a second: the connection wait reads the time base at its start
  // and after each of three status reads that do not show both sides open.
  for (const u32 result : {1u, 0u}) {
    SCOPED_TRACE(result);
    HostLink h;
    h.queue({2});
    h.l.ticks_per_second(16);
    h.l.stub(mcc::MCCGetConnectionStatus, [result](rt::Cpu& c) {
      // The two cases each miss one half of the condition: a successful read with status 1, and a
      // failed read with status 3. Neither may end the wait early.
      rt::write32(c, c.regs.gpr[4], result ? 1 : 3);
      c.regs.gpr[3] = result;
    });
    h.l.call(tul_80392E80);
    EXPECT_EQ(h.l.count(mcc::MCCGetConnectionStatus), 3u);
    EXPECT_EQ(h.l.count(os::OSGetTick), 4u);
    EXPECT_EQ(h.l.report_formats(),
              (std::vector<u32>{0x8040A82C, 0x8040A838, 0x804D60AC, 0x8040A858, 0x8040A878, 0x804D60A8, 0x8040A800}));
    EXPECT_EQ(h.l.count(mcc::MCCExit), 1u);
  }
}

TEST(tul_80392E80, TheConnectionWaitEndsAfter121500000TicksAtTheBootClock) {
  HostLink h;
  h.queue({2});
  h.l.stub(os::OSGetTick, [&h, n = 0](rt::Cpu& c) mutable {
    // The bus clock is 162000000, a quarter of it is 40500000 ticks a second, and three seconds
    // are 121500000. The first read gives the start, the second falls one tick short so the wait
    // goes on, and the third reaches the limit exactly.
    c.regs.gpr[3] = n++ == 0 ? 1000 : n == 2 ? 1000 + 121499999 : 1000 + 121500000;
  });
  h.l.stub(mcc::MCCGetConnectionStatus, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], 1);
    c.regs.gpr[3] = 1;
  });
  h.l.call(tul_80392E80);
  EXPECT_EQ(h.l.count(mcc::MCCGetConnectionStatus), 2u);
  EXPECT_EQ(h.l.count(mcc::MCCExit), 1u);
}

TEST(tul_80392E80, OnEvent1PingsTheHostAndRestartsWhenNoAnswerComes) {
  struct Case {
    u32 ping, init;
    std::vector<u32> formats;
  };
  // An answered ping needs no restart. An unanswered one restarts the link, and if MCCInit fails
  // as well, the report at 0x8040A81C is added. The poll answers 0 in all three cases.
  const Case cases[] = {
      {1, 1, {0x8040A884, 0x8040A8BC}},
      {0, 1, {0x8040A884, 0x8040A8B0, 0x8040A800}},
      {0, 0, {0x8040A884, 0x8040A8B0, 0x8040A800, 0x8040A81C}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("ping {} init {}", c.ping, c.init));
    HostLink h;
    h.queue({1});
    h.l.w32(adapter, 1);
    h.l.w32(fio_ready, 1);
    h.l.answer(tul_80393328, c.ping);
    h.l.answer(mcc::MCCInit, c.init);
    // Sets CR bit 6, which tells a variadic callee that floating-point arguments were passed. The
    // reports pass none, so the poll has to clear the bit before each of them.
    h.l.cpu().regs.cr |= 0x02000000;
    EXPECT_EQ(h.l.call(tul_80392E80), 0u);
    EXPECT_EQ(h.l.report_formats(), c.formats);
    for (const testing::StubCall& r : h.l.fixture().calls_to(os::OSReport)) EXPECT_FALSE(r.float_args());
    EXPECT_EQ(h.l.r32(fio_ready), c.ping ? 1u : 0u);
    EXPECT_EQ(h.l.count(fio::FIOExit), c.ping ? 0u : 1u);
    EXPECT_EQ(h.l.calls_to(mcc::MCCInit, 3), c.ping ? Calls{} : (Calls{{1, 0, fn_80392E2C}}));
  }
}

// ---- the error report ---------------------------------------------------------------

TEST(fn_80392CD8, NamesTheLastMCCErrorWithOrWithoutALabel) {
  const u32 messages[] = {0x8040A540, 0x8040A558, 0x8040A564, 0x8040A570, 0x8040A58C, 0x8040A5A8, 0x8040A5C4,
                          0x8040A5E0, 0x8040A5FC, 0x8040A618, 0x8040A634, 0x8040A650, 0x8040A668, 0x8040A684,
                          0x8040A6A0, 0x8040A6B4, 0x8040A6D0, 0x8040A6F0, 0x8040A710, 0x8040A730, 0x8040A750};
  for (u32 code = 1; code <= 24; ++code) {
    for (const u32 label : {0x80630000u, 0u}) {
      SCOPED_TRACE(fmt::format("code {} label {:#x}", code, label));
      HostLink h;
      // The high byte 0xAB checks that only the low byte of the error word counts: 0xAB05 must be
      // reported as code 5.
      h.l.answer(mcc::MCCGetLastError, 0xAB00 | code);
      EXPECT_EQ(h.l.call(fn_80392CD8, {label}) & 0xFF, code);
      // Codes 1 to 21 each have their own message. Codes 22 to 24 go past the end of the table and
      // must share the fallback text.
      const u32 message = code <= 21 ? messages[code - 1] : 0x8040A76C;
      const Calls reports = h.l.calls_to(os::OSReport, label ? 4 : 3);
      EXPECT_EQ(reports, label ? (Calls{{0x8040A77C, label, message, code}}) : (Calls{{0x8040A780, message, code}}));
      // The function has two separate report calls, and the site index shows which one ran: 0 for
      // the form with a label, 1 for the form without.
      EXPECT_EQ(h.l.sites(fn_80392CD8, os::OSReport), std::vector<u32>{label ? 0u : 1u}) << "with the label, or without";
    }
  }
  HostLink none;
  // The low byte of 0x100 is 0, which means no error, so nothing is reported even though a label
  // is given.
  none.l.answer(mcc::MCCGetLastError, 0x100);
  EXPECT_EQ(none.l.call(fn_80392CD8, {0x80630000}) & 0xFF, 0u);
  EXPECT_TRUE(none.l.reports.empty());
}

}  // namespace
}  // namespace korv::game::sub89

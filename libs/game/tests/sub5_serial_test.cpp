// The serial interface of the guest OS: starting and finishing transfers, the
// per-channel request slots with their delays, the interrupt handler's
// completion and polling parts, the polling set-up and responses, and the
// device type cache with its wireless-ID exchange.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub5_os.h"

namespace korv::game::sub5 {
namespace {

constexpr u32 kSIBusy = 0x803494BC;
constexpr u32 kSIIsChanBusy = 0x803494DC;
constexpr u32 kCompleteTransfer = 0x80349518;
constexpr u32 kSIInterruptHandler = 0x80349814;
constexpr u32 kSIEnablePollingInterrupt = 0x80349B58;
constexpr u32 kSIRegisterPollingHandler = 0x80349BF0;
constexpr u32 kSIUnregisterPollingHandler = 0x80349CBC;
constexpr u32 kSIInit = 0x80349DB0;
constexpr u32 kSITransferInternal = 0x80349E44;  // __SITransfer
constexpr u32 kSIGetStatus = 0x8034A050;
constexpr u32 kSISetCommand = 0x8034A0CC;
constexpr u32 kSITransferCommands = 0x8034A0E0;
constexpr u32 kSISetXY = 0x8034A0F0;
constexpr u32 kSIEnablePolling = 0x8034A150;
constexpr u32 kSIDisablePolling = 0x8034A1EC;
constexpr u32 kSIGetResponseRaw = 0x8034A258;
constexpr u32 kSIGetResponse = 0x8034A32C;
constexpr u32 kAlarmHandler = 0x8034A3F0;
constexpr u32 kSITransfer = 0x8034A47C;
constexpr u32 kGetTypeCallback = 0x8034A5E8;
constexpr u32 kSIGetType = 0x8034A880;
constexpr u32 kSIGetTypeAsync = 0x8034AA44;

constexpr u32 kOSSetInterruptHandler = 0x803473B0;
constexpr u32 kOSUnmaskInterrupts = 0x803477B4;
constexpr u32 kOSSetAlarm = 0x803439C8;
constexpr u32 kOSCancelAlarm = 0x80343AAC;
constexpr u32 kOSGetSystemTime = 0x8034C410;
constexpr u32 kVIGetCurrentLine = 0x80350294;
constexpr u32 kOSGetWirelessID = 0x8034938C;
constexpr u32 kOSSetWirelessID = 0x80349410;

constexpr u32 kSi = 0x80402358;
// The driver's state block. A channel word of 0xFFFFFFFF means that the bus is idle; otherwise it
// names the channel being transferred. The four cached type words follow directly at kSi + 20.
constexpr u32 kSiChannel = kSi, kPollWord = kSi + 4, kSiInLength = kSi + 8, kSiInAddr = kSi + 12,
              kSiCallback = kSi + 16;
constexpr u32 type(u32 c) { return 0x8040236C + 4 * c; }
// A 32-byte request slot per channel: channel, output address and length, input address and
// length, callback, then the 64-bit fire time at +24. 0xFFFFFFFF in the first word marks the slot
// free.
constexpr u32 packet(u32 c) { return 0x804A7DB8 + 32 * c; }
constexpr u32 alarm(u32 c) { return 0x804A7E38 + 40 * c; }
constexpr u32 type_time(u32 c) { return 0x804A7ED8 + 8 * c; }
constexpr u32 xfer_time(u32 c) { return 0x804A7EF8 + 8 * c; }
// Four waiting callbacks per channel, 4 bytes each, hence the stride of 16.
constexpr u32 type_callback(u32 c, u32 i) { return 0x804A7F18 + 16 * c + 4 * i; }
constexpr u32 rdst(u32 i) { return 0x804A7F58 + 4 * i; }
constexpr u32 input_valid(u32 c) { return 0x804A7F68 + 4 * c; }
constexpr u32 input_buffer(u32 c) { return 0x804A7F78 + 8 * c; }
// The video line of the channel's last response plus 1, so that 0 is left to mean no response yet.
constexpr u32 input_vcount(u32 c) { return 0x804A7F98 + 4 * c; }
constexpr u32 cmd_fix(u32 c) { return 0x804A7FA8 + 4 * c; }
constexpr u32 kPadFixBits = 0x804D73D0;
constexpr u32 kControl = 0xCC006434, kStatus = 0xCC006438, kPollReg = 0xCC006430, kBuffer = 0xCC006480;
constexpr u32 kCallback = 0x80400D00;
// The upper word is nonzero, so code that dropped half of a 64-bit time would give a wrong result.
constexpr i64 kNow = 0x0000000200000000ll;
// Ticks per millisecond: a quarter of the 162000000 Hz bus clock that the fixture stores, divided
// by 1000.
constexpr u32 kMs = 40500;

struct Serial : Os {
  Serial() : Os({"vessark/os/OSSerial"}, &guest_code_sub5_serial()) {
    interrupts();
    fx.set_u32(0x800000F8, 162000000);
    now(kNow);
    for (u32 c = 0; c < 4; ++c) fx.set_u32(packet(c), 0xFFFFFFFF);
    // Idle has to be set explicitly, since a zero word would mean that channel 0 is on the bus.
    fx.set_u32(kSiChannel, 0xFFFFFFFF);
    stub(kCallback, "Callback", 3);
  }
  void now(i64 t) { system_time(t); }
  void set64(u32 a, i64 v) { set_u64(a, u64(v)); }
  i64 get64(u32 a) { return i64(dword(a)); }
  // A queued request in channel c's slot.
  void queue(u32 c, i64 fire) {
    // The channel number goes into both addresses, so a traced transfer tells whose slot it came
    // from.
    fx.set_u32(packet(c), c);
    fx.set_u32(packet(c) + 4, 0x80610000 + c);
    fx.set_u32(packet(c) + 8, 3);
    fx.set_u32(packet(c) + 12, 0x80620000 + c);
    fx.set_u32(packet(c) + 16, 8);
    fx.set_u32(packet(c) + 20, kCallback);
    set64(packet(c) + 24, fire);
  }
};

// ---- the bus state --------------------------------------------------------------

TEST(SIBusy, TellsTheBusAndTheSlots) {
  Serial os;
  os.call(kSIBusy);
  EXPECT_EQ(os.r(3), 0u);
  os.fx.set_u32(kSiChannel, 2);
  os.call(kSIBusy);
  EXPECT_EQ(os.r(3), 1u);
  // The bus carries channel 2, so channel 1 isn't busy until its own slot is taken further down.
  for (const auto& [c, busy] : {std::pair{2u, 1u}, std::pair{1u, 0u}}) {
    os.call(kSIIsChanBusy, {c});
    EXPECT_EQ(os.r(3), busy) << c;
  }
  os.fx.set_u32(packet(1), 1);
  os.call(kSIIsChanBusy, {1});
  EXPECT_EQ(os.r(3), 1u);
}

TEST(SIInit, FreesTheSlotsAndAsksEveryType) {
  Serial os;
  os.stub(kOSSetInterruptHandler, "__OSSetInterruptHandler", 2);
  os.stub(kOSUnmaskInterrupts, "__OSUnmaskInterrupts", 1);
  os.stub(kSIGetType, "SIGetType", 1);
  // Zero would read as a slot taken by channel 0, and makes the four freeing stores visible; they
  // run from channel 3 down to 0.
  for (u32 c = 0; c < 4; ++c) os.fx.set_u32(packet(c), 0);
  // The control register is read until bit 0, transfer running, is clear. Two busy answers
  // therefore give three reads before the acknowledging write.
  os.fx.mmio_answers = {0x00000001, 0x00000001, 0x80000000};
  EXPECT_EQ(os.call(kSIInit), (Lines{w32(packet(3), 0xFFFFFFFF), w32(packet(2), 0xFFFFFFFF), w32(packet(1), 0xFFFFFFFF),
                                     w32(packet(0), 0xFFFFFFFF)}));
  EXPECT_EQ(os.fx.mmio_log, (Lines{wr(kPollReg, 4, 0), rd(kControl, 4), rd(kControl, 4), rd(kControl, 4),
                                   wr(kControl, 4, 0x80000000)}));
  // Interrupt 20 appears as 14 in hex, and its mask is 0x80000000 >> 20 = 0x800. The handler is
  // installed before the unmask, and the type requests come after both.
  EXPECT_EQ(os.trace(), (Lines{"__OSSetInterruptHandler(14, 80349814)", "__OSUnmaskInterrupts(800)", "SIGetType(0)",
                               "SIGetType(1)", "SIGetType(2)", "SIGetType(3)"}));
}

// ---- __SITransfer and CompleteTransfer ------------------------------------------------

TEST(SITransferInternal, RefusesABusyBus) {
  Serial os;
  // Channel 0 on the bus blocks a request for channel 1 too, as the four channels share one bus.
  // The refusal happens before a store or register access.
  os.fx.set_u32(kSiChannel, 0);
  EXPECT_TRUE(os.call(kSITransferInternal, {1, 0x80610000, 4, 0x80620000, 4, 0}).empty());
  EXPECT_EQ(os.r(3), 0u);
  EXPECT_TRUE(os.fx.mmio_log.empty());
  EXPECT_EQ(os.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
}

TEST(SITransferInternal, CopiesTheOutputAndStartsTheTransfer) {
  struct Case {
    const char* what;
    u32 channel, out_length, in_length, callback, control_before, control_after;
    u32 words;
  };
  // Control takes the output length from bit 16, the input length from bit 8, the channel from bit
  // 1 and the start in bit 0; bit 31 is set, and bit 30 follows the callback. Other bits survive:
  // 0x12345678 with 5 out, 7 in and channel 1 becomes 0xD205077B. A length of 128 doesn't fit the
  // 7-bit field and is written as 0.
  const Case cases[] = {
      {"5 bytes out, 7 in, with a callback", 1, 5, 7, kCallback, 0x12345678, 0xD205077B, 2},
      {"128 out and in: both fields 0", 3, 128, 128, 0, 0x7FFFFFFF, 0xBF8080FF, 32},
      {"1 byte out on channel 0", 0, 1, 3, 0, 0x00000000, 0x80010301, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Serial os;
    for (u32 i = 0; i < 32; ++i) os.fx.set_u32(0x80610000 + 4 * i, 0xA0000000 + i);
    // Answers are used up in read order, status first and control second, so a changed register
    // order would break the cases.
    os.fx.mmio_answers = {0xFFFFFFFF, c.control_before};
    const Lines stores =
        os.call(kSITransferInternal, {c.channel, 0x80610000, c.out_length, 0x80620000, c.in_length, c.callback});
    EXPECT_EQ(os.r(3), 1u);
    EXPECT_EQ(stores, (Lines{w32(kSiChannel, c.channel), w32(kSiCallback, c.callback), w32(kSiInLength, c.in_length),
                             w32(kSiInAddr, 0x80620000)}));
    // The status bits are cleared by writing ones, so the mask must stay within the channel's
    // error nibble: channel 1 writes 0x000F0000.
    Lines mmio{rd(kStatus, 4), wr(kStatus, 4, 0xFFFFFFFF & (0x0F000000u >> (8 * c.channel)))};
    // The buffer is filled in whole words with the length rounded up: 5 bytes take 2 words and 1
    // byte takes 1.
    for (u32 i = 0; i < c.words; ++i) mmio.push_back(wr(kBuffer + 4 * i, 4, 0xA0000000 + i));
    mmio.push_back(rd(kControl, 4));
    mmio.push_back(wr(kControl, 4, c.control_after));
    EXPECT_EQ(os.fx.mmio_log, mmio);
  }
}

TEST(CompleteTransfer, CopiesTheInputAndReportsTheChannelsErrors) {
  struct Case {
    const char* what;
    u32 status, control2, type_before;
    u32 result, type_after;
    bool success;
  };
  // The error flag 0x20000000 in the second control read decides about success; the status nibble
  // gives just the kind of error. For channel 2 the status is shifted by 8, so 0x300 gives 3. An
  // empty nibble with the flag set answers 4. No response replaces the cached type with 8, except
  // while it is 0x80, a request in progress.
  const Case cases[] = {
      {"success", 0x00FF0000, 0x00000000, 0x09000000, 0, 0x09000000, true},
      {"no response", 0x0000080F & 0x00000800, 0x20000000, 0x09000000, 8, 8, false},
      {"no response during a type request", 0x00000800, 0x20000000, 0x00000080, 8, 0x80, false},
      {"an error flag with an empty nibble", 0x00000000, 0x20000000, 0x09000000, 4, 0x09000000, false},
      {"a fault", 0x00000300, 0x20000000, 0x09000000, 3, 0x09000000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Serial os;
    os.fx.set_u32(kSiChannel, 2);
    os.fx.set_u32(kSiInLength, 7);
    os.fx.set_u32(kSiInAddr, 0x80620000);
    os.fx.set_u32(type(2), c.type_before);
    // In read order: control, status, two buffer words, control again. The acknowledging write
    // keeps bit 31 and drops bit 0, which would start another transfer.
    os.fx.mmio_answers = {0xC0000001, c.status, 0x11223344, 0x55667788, c.control2};
    os.call(kCompleteTransfer);
    EXPECT_EQ(os.r(3), c.result);
    EXPECT_EQ(os.fx.mmio_log, (Lines{rd(kControl, 4), rd(kStatus, 4), wr(kControl, 4, 0xC0000000), rd(kBuffer, 4),
                                     rd(kBuffer + 4, 4), rd(kControl, 4)}));
    // The input is copied in the failing cases as well, so a caller has to look at the result
    // before using the bytes.
    EXPECT_EQ(os.word(0x80620000), 0x11223344u);
    EXPECT_EQ(os.byte(0x80620004), 0x55u);
    EXPECT_EQ(os.byte(0x80620005), 0x66u);
    EXPECT_EQ(os.byte(0x80620006), 0x77u);
    // 7 bytes are one full word and the top three bytes of the next; the leftover 0x88 must not
    // spill past the buffer.
    EXPECT_EQ(os.byte(0x80620007), 0x00u);
    EXPECT_EQ(os.get64(xfer_time(2)), kNow);
    // The end of the transfer is stamped in any case because delays count from it, but the type's
    // time is renewed on success only.
    EXPECT_EQ(os.get64(type_time(2)), c.success ? kNow : 0);
    EXPECT_EQ(os.word(type(2)), c.type_after);
    EXPECT_EQ(os.word(kSiChannel), 0xFFFFFFFFu);
  }
  // With the bus idle the whole status word is answered unshifted, and neither the buffer nor
  // memory is touched. The interrupt is still acknowledged.
  Serial idle;
  idle.fx.mmio_answers = {0x80000000, 0x12345678};
  EXPECT_TRUE(idle.call(kCompleteTransfer).empty());
  EXPECT_EQ(idle.r(3), 0x12345678u);
  EXPECT_EQ(idle.fx.mmio_log, (Lines{rd(kControl, 4), rd(kStatus, 4), wr(kControl, 4, 0x80000000)}));
}

// ---- SITransfer, AlarmHandler ------------------------------------------------------------

struct Requests : Serial {
  // start is the answer of __SITransfer: 1 when the transfer began, 0 when the bus was taken.
  Requests(u32 start) {
    stub_r3(kSITransferInternal, "__SITransfer", 6, start);
    stub(kOSSetAlarm, "OSSetAlarm", 5);
    stub(kOSCancelAlarm, "OSCancelAlarm", 1);
  }
  // CompleteTransfer answering err; it leaves the bus idle as the real one does.
  void complete(u32 err) {
    stub(kCompleteTransfer, "CompleteTransfer", 0, [err](rt::Cpu& c) {
      // The interrupt handler goes on to start the next request, which needs the channel word to
      // be idle by then.
      rt::write32(c, kSiChannel, 0xFFFFFFFF);
      c.regs.gpr[3] = err;
    });
  }
  void transfer(u32 c, i64 delay) {
    // The six other arguments fill r3 to r8, so the 64-bit delay travels in r9 (high half) and r10
    // (low half).
    cpu().regs.gpr[9] = u32(u64(delay) >> 32);
    cpu().regs.gpr[10] = u32(u64(delay));
    call(kSITransfer, {c, 0x80610000, 3, 0x80620000, 8, kCallback});
  }
};

TEST(SITransfer, StartsQueuesOrRefuses) {
  {
    SCOPED_TRACE("the bus free, no delay: started");
    Requests os(1);
    os.transfer(1, 0);
    EXPECT_EQ(os.r(3), 1u);
    // A request that starts at once leaves the slot free for the next one.
    EXPECT_EQ(os.word(packet(1)), 0xFFFFFFFFu);
    EXPECT_EQ(os.trace_of({"__SITransfer"}), (Lines{"__SITransfer(1, 80610000, 3, 80620000, 8, 80400D00)"}));
  }
  {
    SCOPED_TRACE("the bus busy, no delay: queued with fire time now");
    // A refused start isn't an error for the caller: the request goes into the slot and the answer
    // is still 1.
    Requests os(0);
    os.transfer(2, 0);
    EXPECT_EQ(os.r(3), 1u);
    EXPECT_EQ(os.word(packet(2)), 2u);
    EXPECT_EQ(os.word(packet(2) + 4), 0x80610000u);
    EXPECT_EQ(os.word(packet(2) + 16), 8u);
    EXPECT_EQ(os.word(packet(2) + 20), kCallback);
    EXPECT_EQ(os.get64(packet(2) + 24), kNow);
  }
  {
    SCOPED_TRACE("a delay still running: an alarm and the slot");
    Requests os(1);
    // The delay runs from the channel's last transfer, not from the call: kNow - 100 + 1100 is
    // 1000 ticks ahead. The alarm gets these 1000 ticks as a relative time, the slot the absolute
    // kNow + 1000.
    os.set64(xfer_time(3), kNow - 100);
    os.transfer(3, 1100);
    EXPECT_EQ(os.r(3), 1u);
    EXPECT_TRUE(os.trace_of({"__SITransfer"}).empty());
    const testing::StubCall set = os.fx.calls_to(kOSSetAlarm).at(0);
    EXPECT_EQ(set.arg(3), alarm(3));
    // The tick count is a 64-bit argument and takes the pair r5 and r6, skipping r4; the handler
    // then follows in r7.
    EXPECT_EQ(set.arg(5), 0u);
    EXPECT_EQ(set.arg(6), 1000u);
    EXPECT_EQ(set.arg(7), 0x8034A3F0u);
    EXPECT_EQ(os.get64(packet(3) + 24), kNow + 1000);
  }
  {
    SCOPED_TRACE("a delay that ran out: tried at once");
    Requests os(1);
    // The last transfer was 5000 ticks ago, so a delay of 1000 is long over and needs no alarm.
    os.set64(xfer_time(0), kNow - 5000);
    os.transfer(0, 1000);
    EXPECT_TRUE(os.trace_of({"OSSetAlarm"}).empty());
    EXPECT_EQ(os.trace_of({"__SITransfer"}).size(), 1u);
  }
  for (const auto& [what, scene] : {std::pair{"the channel on the bus", 0}, std::pair{"its slot taken", 1}}) {
    SCOPED_TRACE(what);
    Requests os(1);
    if (scene == 0) os.fx.set_u32(kSiChannel, 1);
    if (scene == 1) os.queue(1, kNow);
    os.transfer(1, 0);
    EXPECT_EQ(os.r(3), 0u);
    // The refusal comes before the clock is read, so a slot already taken keeps its request and
    // fire time.
    EXPECT_TRUE(os.trace_of({"__SITransfer", "__OSGetSystemTime"}).empty());
  }
}

TEST(AlarmHandler, StartsTheDelayedRequestOfItsChannel) {
  for (u32 start : {0u, 1u}) {
    SCOPED_TRACE(start);
    Requests os(start);
    os.queue(2, kNow);
    // The alarm's address is what tells the handler its channel, which ties the handler to the
    // 40-byte stride of the alarm array.
    os.call(kAlarmHandler, {alarm(2), 0x80630000});
    EXPECT_EQ(os.trace_of({"__SITransfer"}), (Lines{"__SITransfer(2, 80610002, 3, 80620002, 8, 80400D00)"}));
    // If the bus is taken at that moment, the request stays in the slot, where a later completion
    // can start it.
    EXPECT_EQ(os.word(packet(2)), start ? 0xFFFFFFFFu : 2u);
  }
  // With the slot already free, the alarm has nothing to start; this is the state after another
  // path has sent the request.
  Requests free(1);
  free.call(kAlarmHandler, {alarm(1), 0});
  EXPECT_TRUE(free.trace_of({"__SITransfer"}).empty());
}

// ---- SIInterruptHandler --------------------------------------------------------------------

TEST(SIInterruptHandler, ACompletionStartsTheNextDueRequestInChannelOrder) {
  Requests os(1);
  os.complete(0x8);
  os.stub(kSITransfer, "SITransfer", 6);
  os.fx.set_u32(kSiChannel, 2);
  os.fx.set_u32(kSiCallback, kCallback);
  // After channel 2: 3 (in the future), 0 (due) and 1 (due): 0 is tried.
  os.queue(3, kNow + 10);
  os.queue(0, kNow);
  // Longer overdue than channel 0, yet still passed over: the order of the channels counts, not
  // the age of the request.
  os.queue(1, kNow - 10);
  os.fx.set_u32(type(2), 0x09000000);
  // The first answer has both the completion flag and its enable bit set. The second is the
  // status, from which the error nibble of channel 2 is cleared through the mask 0xF00.
  os.fx.mmio_answers = {0xC0000000, 0xFFFFFFFF};
  os.call(kSIInterruptHandler, {20, 0x80630000});
  // The next transfer is started before the finished one is reported, and the alarm of the started
  // request is cancelled so it can't fire for an emptied slot.
  EXPECT_EQ(os.trace_of({"CompleteTransfer", "__SITransfer", "OSCancelAlarm", "Callback", "SITransfer"}),
            (Lines{"CompleteTransfer()", "__SITransfer(0, 80610000, 3, 80620000, 8, 80400D00)",
                   fmt::format("OSCancelAlarm({:X})", alarm(0)), "Callback(2, 8, 80630000)"}));
  EXPECT_EQ(os.word(packet(0)), 0xFFFFFFFFu);
  // One start fills the bus, so channel 1 waits for the next completion.
  EXPECT_EQ(os.word(packet(1)), 1u);
  EXPECT_EQ(os.word(kSiCallback), 0u);
  EXPECT_EQ(os.fx.mmio_log, (Lines{rd(kControl, 4), rd(kStatus, 4), wr(kStatus, 4, 0x00000F00)}));
}

TEST(SIInterruptHandler, AnUnansweredTypeRequestIsSentAgain) {
  Requests os(0);
  os.complete(0);
  os.stub(kSITransfer, "SITransfer", 6);
  os.fx.set_u32(kSiChannel, 1);
  // 0x80 marks a type request still open. When a completion leaves that mark in place, the handler
  // asks again.
  os.fx.set_u32(type(1), 0x80);
  os.fx.mmio_answers = {0xC0000000, 0};
  os.call(kSIInterruptHandler, {20, 0x80630000});
  EXPECT_EQ(os.trace_of({"SITransfer"}),
            (Lines{fmt::format("SITransfer(1, 804D73C8, 1, {:X}, 3, 8034A5E8)", type(1))}));
  const testing::StubCall call = os.fx.calls_to(kSITransfer).at(0);
  EXPECT_EQ(call.arg(9), 0u);
  // The low half of the delay: 2632 ticks, just under 65 microseconds at 40500 ticks per
  // millisecond.
  EXPECT_EQ(call.arg(10), 2632u);
}

TEST(SIInterruptHandler, ThePollingHandlersRunWhenEveryPolledChannelAnswered) {
  struct Case {
    const char* what;
    u32 raw;      // the channels whose response is new now (bit 1 << c)
    u32 vcount1;  // channel 1's count before
    bool runs;
  };
  // The current count is 100 + 1 = 101. A count of 99 is 2 lines behind and passes; 90 is 11
  // behind and too old although X is 20, so the limit lies below X itself. A count of 0 holds the
  // handlers back.
  const Case cases[] = {
      {"both polled channels answer now", 0b0011, 0, true},
      {"channel 1 answered recently", 0b0001, 100 + 1 - 2, true},
      {"channel 1 stale", 0b0001, 90, false},
      {"channel 1 never", 0b0001, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Serial os;
    os.stub_r3(kVIGetCurrentLine, "VIGetCurrentLine", 0, 100);
    os.stub(kSIGetResponseRaw, "SIGetResponseRaw", 1,
            [raw = c.raw](rt::Cpu& cpu) { cpu.regs.gpr[3] = (raw >> cpu.regs.gpr[3]) & 1; });
    os.stub(0x80400E00, "Handler", 2);
    // Slots 0 and 1 stay empty, so the handler in slot 2 shows that a gap doesn't end the walk
    // through the list.
    os.fx.set_u32(rdst(2), 0x80400E00);
    os.fx.set_u32(kPollWord, (20u << 16) | 0xC0);  // X = 20, channels 0 and 1 polled
    os.fx.set_u32(input_vcount(1), c.vcount1);
    // Channel 3 isn't polled: its old count must not hold the handlers back, but it is cleared
    // with the others when they run.
    os.fx.set_u32(input_vcount(3), 77);
    // The polling interrupt's flag 0x10000000 and its enable bit 0x08000000; without the
    // completion flag the transfer part has nothing to do.
    os.fx.mmio_answers = {0x18000000};
    os.call(kSIInterruptHandler, {20, 0x80630000});
    EXPECT_EQ(os.trace_of({"SIGetResponseRaw"}).size(), 4u);
    EXPECT_EQ(os.trace_of({"Handler"}), c.runs ? Lines{"Handler(14, 80630000)"} : Lines{});
    // Clearing the counts starts a new round, in which the polled channels have to answer afresh.
    if (c.runs) {
      for (u32 ch = 0; ch < 4; ++ch) EXPECT_EQ(os.word(input_vcount(ch)), 0u);
    } else {
      // The count of channel 0 is kept while the round waits for channel 1.
      EXPECT_EQ(os.word(input_vcount(0)), 101u);
    }
  }
}

// ---- polling and responses --------------------------------------------------------------------

TEST(SIPolling, TheCommandPollAndStatusRegisters) {
  Serial os;
  os.call(kSISetCommand, {2, 0x00400300});
  os.call(kSITransferCommands);
  EXPECT_EQ(os.fx.mmio_log, (Lines{wr(0xCC006418, 4, 0x00400300), wr(kStatus, 4, 0x80000000)}));

  // X goes to bits 16 to 25 and Y to bits 8 to 15. The top six bits and the low byte, which holds
  // the channel enables, must survive: 0xF00000AB becomes 0xF3FFFFAB.
  os.fx.set_u32(kPollWord, 0xF00000AB);
  os.call(kSISetXY, {0x3FF, 0xFF});
  EXPECT_EQ(os.r(3), 0xF3FFFFABu);
  EXPECT_EQ(os.word(kPollWord), 0xF3FFFFABu);
  os.fx.set_u32(kPollWord, 0);
  // X = 0x401 reaches bit 26, and the ninth bit of Y lands on the lowest bit of X, which is set
  // already; the word becomes 0x04010000.
  os.call(kSISetXY, {0x401, 0x100});  // not masked: the bits spill over
  EXPECT_EQ(os.r(3), (0x401u << 16) | (0x100u << 8));
  EXPECT_EQ(os.fx.mmio_log.size(), 2u);  // the poll register is not written
}

TEST(SIPolling, EnableAndDisableChangeThePollWordAndRegister) {
  struct Case {
    const char* what;
    u32 function, poll_word, argument, result;
    Lines mmio;
  };
  // The argument's top byte maps to the low byte of the poll word: enables in the high nibble, one
  // further bit per channel in the low one. Enabling channels 0 and 1 replaces both bits of each,
  // so 0x0F becomes 0xC3. Disabling channel 1 clears its enable bit alone: 0xFF becomes 0xBF.
  // Enabling also writes the status register before the poll register.
  const Case cases[] = {
      {"enable 0: the word only", kSIEnablePolling, 0x0300000F, 0, 0x0300000F, {}},
      {"disable 0: the word only", kSIDisablePolling, 0x0300000F, 0, 0x0300000F, {}},
      {"enable channels 0 and 1",
       kSIEnablePolling,
       0x0300000F,
       0xC0000000,
       0x030000C3,
       {wr(kStatus, 4, 0x80000000), wr(kPollReg, 4, 0x030000C3)}},
      {"enable channel 0 with its low bit",
       kSIEnablePolling,
       0,
       0x88000000,
       0x88,
       {wr(kStatus, 4, 0x80000000), wr(kPollReg, 4, 0x88)}},
      {"disable channel 1", kSIDisablePolling, 0x000000FF, 0x40000000, 0xBF, {wr(kPollReg, 4, 0xBF)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Serial os;
    os.fx.set_u32(kPollWord, c.poll_word);
    os.call(c.function, {c.argument});
    EXPECT_EQ(os.r(3), c.result);
    EXPECT_EQ(os.word(kPollWord), c.result);
    EXPECT_EQ(os.fx.mmio_log, c.mmio);
    // An argument of 0 returns before interrupts are disabled, so the trace stays empty.
    EXPECT_EQ(os.trace().empty(), c.argument == 0);
  }
}

TEST(SIGetStatus, ShiftsTheChannelsByteDownAndNotesNoResponse) {
  struct Case {
    u32 channel, status, result;
    u32 type_before, type_after;
  };
  // The shift is 8 * (3 - channel) without a mask, so the bits of lower-numbered channels remain
  // above the byte: channel 3 gets the full word. Bit 8 of the byte's low nibble, no response,
  // sets the cached type to 8 unless a request is open; the input-ready bit 0x20 leaves it alone.
  const Case cases[] = {
      {0, 0x28000000, 0x28, 0x09000000, 8},
      {3, 0x12345670, 0x12345670, 0x09000000, 0x09000000},
      {3, 0x00000008, 0x8, 0x00000080, 0x80},
      {1, 0x00200000, 0x0020, 0x09000000, 0x09000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {:#x}", c.channel, c.status));
    Serial os;
    os.fx.set_u32(type(c.channel), c.type_before);
    os.fx.mmio_answers = {c.status};
    os.call(kSIGetStatus, {c.channel});
    EXPECT_EQ(os.r(3), c.result);
    EXPECT_EQ(os.word(type(c.channel)), c.type_after);
  }
}

TEST(SIGetResponse, HandsOutEachResponseOnce) {
  Serial os;
  os.fx.set_u32(0x80640000, 0xAAAAAAAA);
  // Input ready is 0x20 in a channel's status byte, which is 0x2000 for channel 2. The two words
  // after it are the response.
  os.fx.mmio_answers = {0x00002000, 0x11112222, 0x33334444};  // channel 2 input ready
  os.call(kSIGetResponse, {2, 0x80640000});
  EXPECT_EQ(os.r(3), 1u);
  EXPECT_EQ(os.word(0x80640000), 0x11112222u);
  EXPECT_EQ(os.word(0x80640004), 0x33334444u);
  EXPECT_EQ(os.word(input_valid(2)), 0u);
  // The marker shows that a call without a new response leaves the caller's buffer as it was.
  os.fx.set_u32(0x80640000, 0xAAAAAAAA);
  os.call(kSIGetResponse, {2, 0x80640000});
  EXPECT_EQ(os.r(3), 0u);
  EXPECT_EQ(os.word(0x80640000), 0xAAAAAAAAu);

  Serial raw;
  // For channel 3 the ready bit is in the lowest byte, and its input registers start at 0xCC006404
  // + 12 * 3 = 0xCC006428.
  raw.fx.mmio_answers = {0x00000020, 0x01020304, 0x05060708};
  raw.call(kSIGetResponseRaw, {3});
  EXPECT_EQ(raw.r(3), 1u);
  EXPECT_EQ(raw.word(input_buffer(3)), 0x01020304u);
  EXPECT_EQ(raw.word(input_buffer(3) + 4), 0x05060708u);
  EXPECT_EQ(raw.word(input_valid(3)), 1u);
  EXPECT_EQ(raw.fx.mmio_log, (Lines{rd(kStatus, 4), rd(0xCC006428, 4), rd(0xCC00642C, 4)}));
  // Taken by the raw read, the response is handed out by the next SIGetResponse.
  raw.fx.mmio_answers.push_back(0);
  raw.call(kSIGetResponse, {3, 0x80640000});
  EXPECT_EQ(raw.r(3), 1u);
  EXPECT_EQ(raw.word(0x80640000), 0x01020304u);
}

TEST(SIPollingHandlers, OneSlotEachAndTheInterruptFollowsTheList) {
  Serial os;
  os.stub_r3(kSIEnablePollingInterrupt, "SIEnablePollingInterrupt", 1, 0);
  os.call(kSIRegisterPollingHandler, {0x80400001});
  EXPECT_EQ(os.r(3), 1u);
  // Registering a handler again answers 1 without taking a second slot; otherwise the list would
  // be full one handler early.
  os.call(kSIRegisterPollingHandler, {0x80400001});
  EXPECT_EQ(os.r(3), 1u);
  for (u32 h : {0x80400002u, 0x80400003u, 0x80400004u}) os.call(kSIRegisterPollingHandler, {h});
  os.call(kSIRegisterPollingHandler, {0x80400005});
  EXPECT_EQ(os.r(3), 0u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(os.word(rdst(i)), 0x80400001 + i);
  // Four calls for four accepted handlers: neither the duplicate nor the refused fifth one enables
  // the interrupt.
  EXPECT_EQ(os.trace_of({"SIEnablePollingInterrupt"}), Lines(4, "SIEnablePollingInterrupt(1)"));
  os.clear_trace();
  os.call(kSIUnregisterPollingHandler, {0x80400009});
  EXPECT_EQ(os.r(3), 0u);
  // While a handler is left, the interrupt must stay enabled; removing the last one turns it off.
  for (u32 h : {0x80400001u, 0x80400002u, 0x80400003u}) os.call(kSIUnregisterPollingHandler, {h});
  EXPECT_TRUE(os.trace_of({"SIEnablePollingInterrupt"}).empty());
  os.call(kSIUnregisterPollingHandler, {0x80400004});
  EXPECT_EQ(os.r(3), 1u);
  EXPECT_EQ(os.trace_of({"SIEnablePollingInterrupt"}), (Lines{"SIEnablePollingInterrupt(0)"}));
}

TEST(SIEnablePollingInterrupt, ResetsTheLineCountsAndAnswersThePreviousEnable) {
  // Bit 0x08000000 is the enable and gives the previous state. Bits 31 and 0 are masked out of the
  // written value, because writing them back would acknowledge a finished transfer or start a new
  // one: 0xFFFFFFFF becomes 0x77FFFFFE when disabling.
  for (const auto& [control, enable, written, previous] :
       {std::tuple{0x88000001u, 1u, 0x08000000u, 1u}, std::tuple{0x00000000u, 1u, 0x08000000u, 0u},
        std::tuple{0xFFFFFFFFu, 0u, 0x77FFFFFEu, 1u}}) {
    SCOPED_TRACE(fmt::format("{:#x} {}", control, enable));
    Serial os;
    for (u32 c = 0; c < 4; ++c) os.fx.set_u32(input_vcount(c), 5);
    os.fx.mmio_answers = {control};
    os.call(kSIEnablePollingInterrupt, {enable});
    EXPECT_EQ(os.r(3), previous);
    EXPECT_EQ(os.fx.mmio_log, (Lines{rd(kControl, 4), wr(kControl, 4, written)}));
    // Old counts must not pass for answers in a newly enabled round, so enabling clears them;
    // disabling leaves them alone.
    for (u32 c = 0; c < 4; ++c) EXPECT_EQ(os.word(input_vcount(c)), enable ? 0u : 5u);
  }
}

// ---- device types ---------------------------------------------------------------------------

struct Types : Serial {
  Types() {
    stub(kSITransfer, "SITransfer", 6);
    stub(kOSSetWirelessID, "OSSetWirelessID", 2);
  }
};

TEST(SIGetType, AnswersFromTheCacheWhileFresh) {
  struct Case {
    const char* what;
    u32 cached, poll_word;
    i64 age;
    u32 result, type_after;
    bool request;
  };
  // Age decides in two steps: by 60 ms the old value is still answered but a new request goes out,
  // and by 80 ms the answer is 0x80 for busy. A cached error is asked for again even when recent.
  // Polling keeps a known device fresh at any age, but not a cached 8.
  const Case cases[] = {
      {"40 ms old", 0x09000000, 0, 40 * kMs, 0x09000000, 0x09000000, false},
      {"60 ms old: the old value and a request", 0x09000000, 0, 60 * kMs, 0x09000000, 0x80, true},
      {"80 ms old: busy", 0x09000000, 0, 80 * kMs, 0x80, 0x80, true},
      {"a cached no-response 10 ms old", 8, 0, 10 * kMs, 8, 0x80, true},
      {"polled: any age", 0x09000000, 0x20, 900 * kMs, 0x09000000, 0x09000000, false},
      {"polled with no device", 8, 0x20, 1 * kMs, 0x80, 0x80, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Types os;
    os.fx.set_u32(type(2), c.cached);
    // The enable bit of channel 2 is 0x80 >> 2 = 0x20.
    os.fx.set_u32(kPollWord, c.poll_word);
    os.set64(type_time(2), kNow - c.age);
    os.call(kSIGetType, {2});
    EXPECT_EQ(os.r(3), c.result);
    EXPECT_EQ(os.word(type(2)), c.type_after);
    // The 3 input bytes go straight into the upper bytes of the cached type. The busy mark 0x80 in
    // the lowest byte stays until the callback replaces it.
    const Lines request{fmt::format("SITransfer(2, 804D73CC, 1, {:X}, 3, 8034A5E8)", type(2))};
    EXPECT_EQ(os.trace_of({"SITransfer"}), c.request ? request : Lines{});
    if (c.request) {
      EXPECT_EQ(os.fx.calls_to(kSITransfer).at(0).arg(9), 0u);
      EXPECT_EQ(os.fx.calls_to(kSITransfer).at(0).arg(10), 2632u);
    }
    // The time is renewed by a request and also by polling with a known device, so the age starts
    // over once polling stops.
    const bool refreshed = c.request || c.poll_word;
    EXPECT_EQ(os.get64(type_time(2)), refreshed ? kNow : kNow - c.age);
  }
}

TEST(SIGetTypeAsync, WaitsOnceForARequestOrAnswersAtOnce) {
  {
    Types os;
    os.fx.set_u32(type(1), 0x09000000);
    os.set64(type_time(1), kNow);
    os.call(kSIGetTypeAsync, {1, kCallback});
    EXPECT_EQ(os.r(3), 0x09000000u);
    // The context address is taken from the recorded call, as the test doesn't fix it; the checks
    // are on the channel and the type.
    EXPECT_EQ(os.trace_of({"Callback"}),
              (Lines{fmt::format("Callback(1, 9000000, {:X})", os.fx.calls_to(kCallback).at(0).arg(5))}));
  }
  {
    Types os;
    // A request is already open, so the callback has to wait in a slot instead of being called.
    os.fx.set_u32(type(1), 0x80);
    os.set64(type_time(1), kNow - 100 * kMs);
    os.call(kSIGetTypeAsync, {1, kCallback});
    os.call(kSIGetTypeAsync, {1, kCallback});
    EXPECT_EQ(os.word(type_callback(1, 0)), kCallback);
    // Asking twice with the same callback takes one slot, so it will be called once for the
    // answer.
    EXPECT_EQ(os.word(type_callback(1, 1)), 0u);
    EXPECT_TRUE(os.trace_of({"Callback"}).empty());
  }
}

TEST(GetTypeCallback, RecordsTheAnswerAndCallsTheWaiters) {
  Types os;
  // The state after a transfer: the upper bytes hold what came in, and 0x80 is still in the lowest
  // byte.
  os.fx.set_u32(type(0), 0x09000080);
  // The waiter sits in slot 1 with slot 0 empty, so the walk has to go past the gap.
  os.fx.set_u32(type_callback(0, 1), kCallback);
  os.call(kGetTypeCallback, {0, 8, 0x80630000});
  // The error 8 replaces the busy mark and the upper bytes stay, so waiters receive both in one
  // word. The stored wireless ID is reset to 0 as well.
  EXPECT_EQ(os.word(type(0)), 0x09000008u);
  EXPECT_EQ(os.get64(type_time(0)), kNow);
  EXPECT_EQ(os.word(type_callback(0, 1)), 0u);
  EXPECT_EQ(os.trace_of({"OSSetWirelessID", "Callback"}),
            (Lines{"OSSetWirelessID(0, 0)",
                   fmt::format("Callback(0, 9000008, {:X})", os.fx.calls_to(kCallback).at(0).arg(5))}));
}

TEST(GetTypeCallback, AssignsAWirelessID) {
  struct Case {
    const char* what;
    u32 stored;
    Lines calls;
    u32 command;  // 0: the waiters run
  };
  // The type 0x88100180 carries 0x1001 in its middle bytes. A stored 0x0001 counts as equal, so
  // bit 0x1000 isn't compared. A stored 0x0002 differs: 0x1001 is stored instead and sent behind
  // the byte 0x4E. Of the command word 0x4E100100 the first 3 bytes go out.
  const Case cases[] = {
      {"the device carries the stored ID", 0x0001, {}, 0},
      {"another ID without the fixed bit: assign the device's", 0x0002, {"OSSetWirelessID(1, 1001)"}, 0x4E100100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Types os;
    os.stub_r3(kOSGetWirelessID, "OSGetWirelessID", 1, c.stored);
    os.fx.set_u32(type(1), 0x88100180);
    os.fx.set_u32(type_callback(1, 0), kCallback);
    os.call(kGetTypeCallback, {1, 0, 0});
    EXPECT_EQ(os.trace_of({"OSSetWirelessID"}), c.calls);
    if (c.command) {
      EXPECT_EQ(os.word(cmd_fix(1)), c.command);
      // The type is marked busy again, as the device has yet to answer the new command.
      EXPECT_EQ(os.word(type(1)), 0x80u);
      EXPECT_EQ(os.trace_of({"SITransfer"}),
                (Lines{fmt::format("SITransfer(1, {:X}, 3, {:X}, 3, 8034A5E8)", cmd_fix(1), type(1))}));
      EXPECT_TRUE(os.trace_of({"Callback"}).empty());
      // The waiter keeps its slot, to be called when the second exchange ends.
      EXPECT_EQ(os.word(type_callback(1, 0)), kCallback);
    } else {
      EXPECT_TRUE(os.trace_of({"SITransfer"}).empty());
      EXPECT_EQ(os.trace_of({"Callback"}).size(), 1u);
    }
  }
}

// ---- lockstep ---------------------------------------------------------------------------

TEST(SerialLockstep, StatusAndThePollingInterruptMatchTheGuestCode) {
  struct Case {
    u32 function, r3, reg, type;
  };
  // The register value is put into both status and control, and each function reads the one it
  // needs. The last row passes 7, which must enable like 1.
  const Case cases[] = {
      {kSIGetStatus, 0, 0x28000000, 0x09000000},     {kSIGetStatus, 3, 0x12345678, 0x09000000},
      {kSIGetStatus, 2, 0x00000800, 0x00000080},     {kSIGetStatus, 1, 0x00FF0000, 0},
      {kSIEnablePollingInterrupt, 1, 0x88000001, 0}, {kSIEnablePollingInterrupt, 0, 0xFFFFFFFF, 0},
      {kSIEnablePollingInterrupt, 7, 0x00000000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {} {:#x}", c.function, c.r3, c.reg));
    testing::LockstepBench bench;
    RegisterFile& hw = install_register_file(bench);
    bench.load(guest_code_sub5_serial());
    bench.load(guest_code_sub5_interrupt());
    bench.register_unit("vessark/os/OSSerial");
    hw.values[kStatus] = c.reg;
    hw.values[kControl] = c.reg;
    // The four channels start alike, so a change to the wrong channel's type or count would show.
    for (u32 ch = 0; ch < 4; ++ch) {
      rt::write32(bench.cpu(), type(ch), c.type);
      rt::write32(bench.cpu(), input_vcount(ch), 9);
    }
    bench.cpu().regs.gpr[3] = c.r3;
    expect_lockstep_match(bench.check(c.function));
  }
}

TEST(SerialLockstep, CompleteTransferMatchesTheGuestCode) {
  struct Case {
    const char* what;
    u32 channel, length, control, status, type;
  };
  // 7 bytes leave a tail of three, 128 bytes use the whole buffer, and 2 bytes are a tail without
  // a full word. For channel 1 the no-response bit is 0x00080000, and 0xFFFFFF00 leaves the nibble
  // of channel 3 empty.
  const Case cases[] = {
      {"7 bytes in", 2, 7, 0xC0000001, 0x00FF0000, 0x09000000},
      {"128 bytes in", 0, 128, 0xC0000001, 0, 0x09000000},
      {"no response", 1, 4, 0xE0000000, 0x00080000, 0x09000000},
      {"no response during a type request", 1, 4, 0xE0000000, 0x00080000, 0x80},
      {"an empty nibble", 3, 2, 0x20000000, 0xFFFFFF00, 0x09000000},
      {"idle", 0xFFFFFFFF, 4, 0xC0000000, 0x12345678, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::LockstepBench bench;
    RegisterFile& hw = install_register_file(bench);
    bench.load(guest_code_sub5_serial());
    bench.load(guest_code_sub5_interrupt());
    // A completion stamps the current time, so the guest code of the clock is needed too.
    bench.load(guest_code_sub5_time());
    bench.register_unit("vessark/os/OSSerial");
    bench.register_unit("vessark/os/OSTime");
    rt::Cpu& cpu = bench.cpu();
    cpu.regs.timebase = 0x0000000500000000ull;
    rt::write32(cpu, kSiChannel, c.channel);
    rt::write32(cpu, kSiInLength, c.length);
    rt::write32(cpu, kSiInAddr, 0x80620000);
    for (u32 ch = 0; ch < 4; ++ch) rt::write32(cpu, type(ch), c.type);
    hw.values[kControl] = c.control;
    hw.values[kStatus] = c.status;
    // Neighbouring words differ in every byte, so a misplaced tail byte can't go unnoticed.
    for (u32 i = 0; i < 32; ++i) hw.values[kBuffer + 4 * i] = 0xB0000000 + 0x01010101 * i;
    expect_lockstep_match(bench.check(kCompleteTransfer));
  }
}

TEST(SerialLockstep, TransferAndRawResponseMatchTheGuestCode) {
  struct Case {
    const char* what;
    u32 function;
    std::vector<u32> args;
    u32 bus, status, control;
  };
  // 0xFFFFFFFF leaves the bus free and 2 puts channel 2 on it. In the last row the other channels
  // have their status bits set, which must not count as input for channel 3.
  const Case cases[] = {
      {"__SITransfer 5 out, 7 in",
       kSITransferInternal,
       {1, 0x80610000, 5, 0x80620000, 7, kCallback},
       0xFFFFFFFF,
       0xFFFFFFFF,
       0x12345678},
      {"__SITransfer 128 and 128",
       kSITransferInternal,
       {3, 0x80610000, 128, 0x80620000, 128, 0},
       0xFFFFFFFF,
       0x0F0F0F0F,
       0xFFFFFFFF},
      {"__SITransfer on a busy bus", kSITransferInternal, {0, 0x80610000, 4, 0x80620000, 4, 0}, 2, 0, 0},
      {"SIGetResponseRaw, input ready", kSIGetResponseRaw, {2}, 0, 0x00002000, 0},
      {"SIGetResponseRaw, no response", kSIGetResponseRaw, {0}, 0, 0x08000000, 0},
      {"SIGetResponseRaw, nothing", kSIGetResponseRaw, {3}, 0, 0xFFFFFF00, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::LockstepBench bench;
    RegisterFile& hw = install_register_file(bench);
    bench.load(guest_code_sub5_serial());
    bench.load(guest_code_sub5_interrupt());
    bench.register_unit("vessark/os/OSSerial");
    rt::Cpu& cpu = bench.cpu();
    rt::write32(cpu, kSiChannel, c.bus);
    for (u32 i = 0; i < 32; ++i) rt::write32(cpu, 0x80610000 + 4 * i, 0xC0000000 + 0x00010001 * i);
    // A known type, so the no-response row has something to replace.
    for (u32 ch = 0; ch < 4; ++ch) rt::write32(cpu, type(ch), 0x09000000);
    hw.values[kStatus] = c.status;
    hw.values[kControl] = c.control;
    // The input registers are 12 bytes apart per channel, and the values carry the channel number
    // to reveal a read from the wrong one.
    for (u32 ch = 0; ch < 4; ++ch) {
      hw.values[0xCC006404 + 12 * ch] = 0x11110000 + ch;
      hw.values[0xCC006408 + 12 * ch] = 0x22220000 + ch;
    }
    // Integer arguments start at r3 in the PowerPC calling convention.
    u32 n = 3;
    for (u32 a : c.args) cpu.regs.gpr[n++] = a;
    expect_lockstep_match(bench.check(c.function));
  }
}

}  // namespace
}  // namespace korv::game::sub5

// The disc driver's low-level layer: the command functions with their
// registers and timeouts, the read-locality workaround (seek twice, defer),
// the interrupt handler's cause bits, cover cases and command list, the
// timeout handler, the drive reset and the small setters. By the ports
// alone (stores, register accesses, calls and their frames) and in lockstep
// with the guest code written from the steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "sub7_dvd_scene.h"

namespace korv::game::dvd_testing {
namespace {

using testing::kStackTop;

// LowMachine stubs these three addresses, so a branch to one is logged with its arguments.
// kOtherCallback differs from kCallback so that a test can tell which command's callback the
// driver holds.
constexpr u32 kCallback = 0x80004400;       // a low-level callback
constexpr u32 kOtherCallback = 0x80004480;  // the list's callback
constexpr u32 kCoverCallback = 0x80004500;  // ResetCoverCallback
constexpr u32 kContext = 0x80001000;        // the interrupted context

namespace low {
// These must agree with where the port's symbols and r13 displacements land. StopAtNextInt implies
// r13 = 0x804D7230 + 17520 = 0x804DB6A0, and FirstRead is that minus 23328, or 0x804D5B80.
constexpr u32 CommandList = 0x804A7488, AlarmForWA = 0x804A74C8, AlarmForTimeout = 0x804A74F0;
constexpr u32 Prev = 0x804A7540, Curr = 0x804A754C;
constexpr u32 StopAtNextInt = 0x804D7230, LastLength = 0x804D7234, Callback = 0x804D7238;
constexpr u32 ResetCoverCallback = 0x804D723C, LastResetEnd = 0x804D7240, ResetOccurred = 0x804D7248;
constexpr u32 WaitingCoverClose = 0x804D724C, Breaking = 0x804D7250, WorkAroundType = 0x804D7254;
constexpr u32 WorkAroundSeekLocation = 0x804D7258, LastReadFinished = 0x804D7260, LastReadIssued = 0x804D7268;
constexpr u32 LastCommandWasRead = 0x804D7270, NextCommandNumber = 0x804D7274, FirstRead = 0x804D5B80;
// Entries are 20 bytes; entry(2) is 0x804A74B0. Three of them fill 60 of the 64 bytes before
// AlarmForWA, so index 3 would run into that alarm.
constexpr u32 entry(u32 i) { return CommandList + 20 * i; }
}  // namespace low

constexpr u32 kStatus = 0xCC006000, kCover = 0xCC006004, kCmd0 = 0xCC006008, kCmd1 = 0xCC00600C;
constexpr u32 kCmd2 = 0xCC006010, kDmaAddr = 0xCC006014, kLength = 0xCC006018, kControl = 0xCC00601C;
constexpr u32 kPiReset = 0xCC003024;

// The timeouts and delays from a bus clock, as the driver's table computes them.
struct Ticks {
  // The timer runs at a quarter of the bus clock: 162000000 gives 40500000 ticks a second.
  explicit Ticks(u32 bus) : t(bus >> 2) {}
  u32 t;
  // A 32-bit product that wraps as the driver's does: kOddClock gives 1020651255 ticks a second,
  // and ten times that leaves 1616577958.
  u32 s10() const { return t * 10; }
  u32 s20() const { return t * 20; }
  // The division comes first and drops the remainder: 40500 * 5 = 202500 at the boot clock,
  // 1020651 * 5 = 5103255 at the odd one.
  u32 ms5() const { return (t / 1000) * 5; }
  u32 ms200() const { return (t / 1000) * 200; }
  // Ticks per 8 microseconds, times 500, divided by 8: 324 * 500 >> 3 = 20250 at the boot clock.
  // Reordering the steps would change the rounding at kOddClock.
  u32 us500() const { return ((t / 125000) * 500) >> 3; }
  u32 us12() const { return ((t / 125000) * 12) >> 3; }
};
constexpr u32 kBootClock = 162000000;
// A clock whose second-based timeouts overflow 32 bits and whose divisions
// leave remainders, so that a folded constant or a 64-bit product shows.
constexpr u32 kOddClock = 0xF3579BDE;

std::string write(u32 addr, u32 value) { return fmt::format("write {:08X} 4 {:X}", addr, value); }
std::string read(u32 addr) { return fmt::format("read {:08X} 4", addr); }

// Runs the driver with the OS calls and callbacks stubbed, a clock that moves when it is read, and
// scripted register values. A test sets globals and the fields below, calls a driver function,
// then compares globals, logged calls and register accesses.
struct LowMachine : DvdMachine {
  explicit LowMachine(bool lockstep, u32 bus = kBootClock) : DvdMachine(lockstep, {"vessark/dvd/dvdlow"}) {
    set_u32(0x800000F8, bus);
    for (const u32 a :
         {guest::OSCreateAlarm, guest::OSSetAlarm, guest::OSCancelAlarm, guest::OSInitAlarm, guest::__OSMaskInterrupts,
          guest::OSClearContext, guest::OSSetCurrentContext, kCallback, kOtherCallback, kCoverCallback})
      stub(a);
    // The disc ID's address; the audio streaming byte that DVDLowRead looks at is then at
    // 0x80000008.
    stub_result(guest::DVDGetCurrentDiskID, 0x80000000);
    // A 64-bit result comes back in r3 (high) and r4 (low). The time advances after each reading,
    // so the first reading equals the initial now and the n-th is now + (n - 1) * step.
    stub(guest::__OSGetSystemTime, [this](rt::Cpu& c) {
      c.regs.gpr[3] = u32(now >> 32);
      c.regs.gpr[4] = u32(now);
      now += step;
    });
    answer = [this](u32 addr, u32) -> std::optional<u32> {
      if (addr == kStatus) return status;
      // Successive reads take successive values and the last one then repeats, so covers must hold
      // at least one value.
      if (addr == kCover) return cover_reads < covers.size() ? covers[cover_reads++] : covers.back();
      if (addr == kPiReset) return pi;
      return std::nullopt;
    };
    // Marked globals, so that what a call leaves alone shows.
    set_u32(low::Callback, 0xC0C0C0C0);
    set_u32(low::StopAtNextInt, 7);
    set_u32(low::Breaking, 0);
    set_u32(low::NextCommandNumber, 0);
    // An end marker at the list's head: unless a test adds entries, an interrupt finds nothing to
    // chain.
    set_u32(low::entry(0), u32(-1));
    forget_calls();
  }
  void set_time(u32 addr, u64 t) {
    set_u32(addr, u32(t >> 32));
    set_u32(addr + 4, u32(t));
  }
  u64 time_at(u32 addr) { return (u64(u32_at(addr)) << 32) | u32_at(addr + 4); }
  void set_entry(u32 i, i32 cmd, u32 addr, u32 length, u32 offset, u32 callback) {
    set_u32(low::entry(i), u32(cmd));
    set_u32(low::entry(i) + 4, addr);
    set_u32(low::entry(i) + 8, length);
    set_u32(low::entry(i) + 12, offset);
    set_u32(low::entry(i) + 16, callback);
  }
  std::vector<u32> entry_words(u32 i) {
    std::vector<u32> out;
    for (u32 w = 0; w < 5; ++w) out.push_back(u32_at(low::entry(i) + 4 * w));
    return out;
  }
  std::vector<std::string> writes() const {
    std::vector<std::string> out;
    for (const std::string& s : mmio_log)
      if (s.rfind("write", 0) == 0) out.push_back(s);
    return out;
  }
  // The order of the first stores to two addresses (port alone).
  bool stored_before(u32 first, u32 second) const {
    const std::vector<std::string> texts = stores_outside_stack();
    // Finds the first store whose text starts with the address and a colon; later stores to the
    // same address do not count.
    auto at = [&](u32 addr) {
      const std::string prefix = fmt::format("{:08X}:", addr);
      return std::find_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
    };
    EXPECT_NE(at(first), texts.end()) << fmt::format("no store to {:08X}", first);
    EXPECT_NE(at(second), texts.end()) << fmt::format("no store to {:08X}", second);
    return at(first) < at(second);
  }
  u64 now = 0x0000000712345678ULL;
  u64 step = 100;
  u32 status = 0;
  std::vector<u32> covers{0};
  std::size_t cover_reads = 0;
  u32 pi = 0;
};

// The alarm the command armed: AlarmForTimeout created, then set with the
// ticks given and the timeout handler.
void expect_timeout(const LowMachine& m, u32 ticks) {
  const std::vector<StubCall> creates = m.calls_to(guest::OSCreateAlarm);
  const std::vector<StubCall> sets = m.calls_to(guest::OSSetAlarm);
  ASSERT_EQ(creates.size(), 1u);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(creates[0].arg(3), low::AlarmForTimeout);
  EXPECT_EQ(sets[0].arg(3), low::AlarmForTimeout);
  // arg(n) is register rn. The 64-bit tick count takes the aligned pair r5 and r6, so r4 is
  // skipped and the handler sits in r7.
  EXPECT_EQ(sets[0].arg(5), 0u);
  EXPECT_EQ(sets[0].arg(6), ticks);
  EXPECT_EQ(sets[0].arg(7), guest::AlarmHandlerForTimeout);
  // The exact list also proves that the command made no other call, such as a time reading or a
  // second alarm.
  EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::OSCreateAlarm, guest::OSSetAlarm}));
}

// ---- The command functions --------------------------------------------------------------------

TEST(DvdLowCommands, ProgramTheirRegistersAndArmTheTimeout) {
  // The writes are the complete register log in order, not a subset, so an extra, missing or
  // swapped access fails the case. The callback field is what must end up stored, as its argument
  // position differs from function to function.
  struct Case {
    const char* what;
    u32 fn;
    std::vector<u32> args;
    u32 callback;
    bool callback_first;  // Callback stored before StopAtNextInt is cleared
    std::vector<std::string> writes;
  };
  // An unaligned buffer address passes through unchanged, offset 0xFFFFFFFF becomes 0x3FFFFFFF by
  // a logical shift, subcommand 0x1F000003 merges with 0xE2000000 to 0xFF000003, and size 0x3000F
  // sets bit 16 although enable is 0.
  const Case cases[] = {
      {"DVDLowReadDiskID",
       guest::DVDLowReadDiskID,
       {0x80401234, kCallback},
       kCallback,
       false,
       {write(kCmd0, 0xA8000040), write(kCmd1, 0), write(kCmd2, 0x20), write(kDmaAddr, 0x80401234),
        write(kLength, 0x20), write(kControl, 3)}},
      {"DVDLowInquiry",
       guest::DVDLowInquiry,
       {0x80401235, kCallback},
       kCallback,
       false,
       {write(kCmd0, 0x12000000), write(kCmd2, 0x20), write(kDmaAddr, 0x80401235), write(kLength, 0x20),
        write(kControl, 3)}},
      {"DVDLowSeek",
       guest::DVDLowSeek,
       {0x12345677, kCallback},
       kCallback,
       true,
       {write(kCmd0, 0xAB000000), write(kCmd1, 0x12345677u >> 2), write(kControl, 1)}},
      {"DVDLowAudioStream",
       guest::DVDLowAudioStream,
       {0x00010001, 0x7777, 0xFFFFFFFF, kCallback},
       kCallback,
       false,
       {write(kCmd0, 0xE1010001), write(kCmd1, 0x3FFFFFFF), write(kCmd2, 0x7777), write(kControl, 1)}},
      {"DVDLowRequestAudioStatus",
       guest::DVDLowRequestAudioStatus,
       {0x1F000003, kCallback},
       kCallback,
       true,
       {write(kCmd0, 0xFF000003), write(kControl, 1)}},
      {"DVDLowAudioBufferConfig on",
       guest::DVDLowAudioBufferConfig,
       {0x80000000, 0x20A, kCallback},
       kCallback,
       false,
       {write(kCmd0, 0xE401020A), write(kControl, 1)}},
      {"DVDLowAudioBufferConfig off",
       guest::DVDLowAudioBufferConfig,
       {0, 0x3000F, kCallback},
       kCallback,
       false,
       {write(kCmd0, 0xE403000F), write(kControl, 1)}},
      {"DVDLowStopMotor",
       guest::DVDLowStopMotor,
       {kCallback},
       kCallback,
       true,
       {write(kCmd0, 0xE3000000), write(kControl, 1)}},
      {"DVDLowRequestError", guest::DVDLowRequestError, {0}, 0, true, {write(kCmd0, 0xE0000000), write(kControl, 1)}},
  };
  for (const Case& c : cases) {
    for (const u32 bus : {kBootClock, kOddClock}) {
      for (const Way& way : driver_testing::kWays) {
        SCOPED_TRACE(fmt::format("{}, clock {} ({})", c.what, bus, way.name));
        LowMachine m(way.lockstep, bus);
        u32 r = 3;
        for (const u32 a : c.args) m.cpu().regs.gpr[r++] = a;
        EXPECT_EQ(m.call(c.fn), 1u);
        EXPECT_EQ(m.mmio_log, c.writes);
        EXPECT_EQ(m.u32_at(low::Callback), c.callback);
        EXPECT_EQ(m.u32_at(low::StopAtNextInt), 0u);
        expect_timeout(m, Ticks(bus).s10());
        // Two stores cannot be ordered from the final values in memory, so this uses the store
        // record where the run keeps one.
        if (m.stores()) {
          EXPECT_EQ(m.stored_before(low::Callback, low::StopAtNextInt), c.callback_first);
          EXPECT_EQ(m.stores_outside_stack().size(), 2u) << "only Callback and StopAtNextInt";
        }
      }
    }
  }
}

TEST(DvdLowRead, ProgramsTheReadWithTheLongerTimeoutAboveTenMegabytes) {
  struct Case {
    u32 length;
    bool long_timeout;
  };
  // 0xA00000 itself still gets 10 seconds and one byte more gets 20. 0xFFFFFFE0 would be negative
  // as a signed number and pick the short timeout, so it proves the comparison unsigned.
  for (const Case& c : {Case{0xA00000, false}, Case{0xA00001, true}, Case{0x20, false}, Case{0xFFFFFFE0, true}}) {
    for (const u32 bus : {kBootClock, kOddClock}) {
      for (const Way& way : driver_testing::kWays) {
        SCOPED_TRACE(fmt::format("length {:#x}, clock {} ({})", c.length, bus, way.name));
        LowMachine m(way.lockstep, bus);
        m.set_u32(low::LastCommandWasRead, 0);
        m.call(guest::Read, {0x80411120, c.length, 0x5678ABCF, kCallback});
        EXPECT_EQ(m.mmio_log, (std::vector<std::string>{write(kCmd0, 0xA8000000), write(kCmd1, 0x5678ABCFu >> 2),
                                                        write(kCmd2, c.length), write(kDmaAddr, 0x80411120),
                                                        write(kLength, c.length), write(kControl, 3)}));
        EXPECT_EQ(m.u32_at(low::StopAtNextInt), 0u);
        EXPECT_EQ(m.u32_at(low::LastCommandWasRead), 1u);
        EXPECT_EQ(m.u32_at(low::Callback), kCallback);
        EXPECT_EQ(m.u32_at(low::LastLength), c.length);
        // The issue time is the first reading, equal to the machine's initial now; the checks
        // below confirm that there is one reading and that it precedes the alarm calls.
        EXPECT_EQ(m.time_at(low::LastReadIssued), 0x0000000712345678ULL);
        ASSERT_EQ(m.calls_to(guest::__OSGetSystemTime).size(), 1u);
        EXPECT_EQ(m.calls().at(0).target, guest::__OSGetSystemTime);
        const Ticks ticks(bus);
        const std::vector<StubCall> sets = m.calls_to(guest::OSSetAlarm);
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_EQ(sets[0].arg(3), low::AlarmForTimeout);
        EXPECT_EQ(sets[0].arg(5), 0u);
        EXPECT_EQ(sets[0].arg(6), c.long_timeout ? ticks.s20() : ticks.s10());
        EXPECT_EQ(sets[0].arg(7), guest::AlarmHandlerForTimeout);
        EXPECT_EQ(m.calls_to(guest::OSCreateAlarm).at(0).arg(3), low::AlarmForTimeout);
        if (m.stores()) {
          // Step 1's order, and LastLength before the start bit.
          EXPECT_TRUE(m.stored_before(low::StopAtNextInt, low::LastCommandWasRead));
          EXPECT_TRUE(m.stored_before(low::LastCommandWasRead, low::Callback));
          EXPECT_TRUE(m.stored_before(low::Callback, low::LastReadIssued));
        }
      }
    }
  }
}

TEST(DvdLowRead, LastLengthIsStoredBetweenTheLengthAndTheStartBit) {
  LowMachine m(false);
  // The store record and the register log are separate, so neither shows how a global's store
  // falls among register writes. The hook samples LastLength at the two writes instead: still 0x11
  // when the length register is written, 0x40 when the start bit is.
  std::vector<u32> seen;
  m.on_write = [&](rt::Cpu& c, u32 addr, u32, u32) {
    if (addr == kLength || addr == kControl) seen.push_back(rt::read32(c, low::LastLength));
  };
  m.set_u32(low::LastLength, 0x11);
  m.call(guest::Read, {0x80411120, 0x40, 0x8000, kCallback});
  EXPECT_EQ(seen, (std::vector<u32>{0x11, 0x40}));
}

// ---- Small functions --------------------------------------------------------------------------

TEST(DvdLowSmall, WaitCoverCloseBreakClearCallbackSetWATypeAndInitWA) {
  // The steps share one machine and build on each other: the callback stored by
  // DVDLowWaitCoverClose is the one DVDLowClearCallback later returns.
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    LowMachine m(way.lockstep);
    EXPECT_EQ(m.call(guest::DVDLowWaitCoverClose, {kCallback}), 1u);
    EXPECT_EQ(m.mmio_log, (std::vector<std::string>{write(kCover, 2)}));
    EXPECT_EQ(m.u32_at(low::Callback), kCallback);
    EXPECT_EQ(m.u32_at(low::WaitingCoverClose), 1u);
    EXPECT_EQ(m.u32_at(low::StopAtNextInt), 0u);
    EXPECT_TRUE(m.calls().empty()) << "no timeout";

    m.mmio_log.clear();
    EXPECT_EQ(m.call(guest::DVDLowBreak), 1u);
    EXPECT_TRUE(m.mmio_log.empty());
    EXPECT_EQ(m.u32_at(low::StopAtNextInt), 1u);
    EXPECT_EQ(m.u32_at(low::Breaking), 1u);

    EXPECT_EQ(m.call(guest::DVDLowClearCallback), kCallback);
    EXPECT_EQ(m.u32_at(low::Callback), 0u);
    EXPECT_EQ(m.call(guest::DVDLowClearCallback), 0u) << "none stored";
    EXPECT_EQ(m.mmio_log, (std::vector<std::string>{write(kCover, 0), write(kCover, 0)}));

    // An arbitrary level, so that handing the saved value to OSRestoreInterrupts can be told from
    // passing a constant 0 or 1.
    m.stub_result(guest::OSDisableInterrupts, 0x5A);
    m.call(guest::__DVDLowSetWAType, {3, 0x1234});
    EXPECT_EQ(m.u32_at(low::WorkAroundType), 3u);
    EXPECT_EQ(m.u32_at(low::WorkAroundSeekLocation), 0x1234u);
    EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::OSDisableInterrupts, guest::OSRestoreInterrupts}));
    EXPECT_EQ(m.calls().at(1).arg(3), 0x5Au);

    m.forget_calls();
    m.set_u32(low::NextCommandNumber, 2);
    m.set_u32(low::entry(0), 1);
    m.call(guest::__DVDInitWA);
    EXPECT_EQ(m.u32_at(low::NextCommandNumber), 0u);
    EXPECT_EQ(m.u32_at(low::entry(0)), 0xFFFFFFFFu);
    EXPECT_EQ(m.u32_at(low::WorkAroundType), 0u);
    EXPECT_EQ(m.u32_at(low::WorkAroundSeekLocation), 0u);
    EXPECT_EQ(m.call_targets(),
              (std::vector<u32>{guest::OSDisableInterrupts, guest::OSRestoreInterrupts, guest::OSInitAlarm}));
  }
}

TEST(DvdLowSmall, WaitCoverCloseStoresInItsOrder) {
  LowMachine m(false);
  m.call(guest::DVDLowWaitCoverClose, {kCallback});
  EXPECT_EQ(m.stores_outside_stack(),
            (std::vector<std::string>{"804D7238: 80004400", "804D724C: 00000001", "804D7230: 00000000"}));
}

// ---- DVDLowRead and the workaround -----------------------------------------------------------

constexpr u32 kAddr = 0x80432100, kLen = 0x1234, kBlock = 0x8000;

// One read set against a previous one. With workaround type 1 the result depends on first_read,
// the block distance from the end of the previous range, the streaming byte and the time since the
// last read ended.
struct ReadCase {
  const char* what;
  u32 type;
  u32 first_read;
  u32 prev_offset, prev_length, offset;
  u8 streaming;
  u64 since_last;  // time since LastReadFinished; ~0 for 5 ms, ~1 for 5 ms + 1
  // kNow programs the read at once, kSeekTwice issues a seek and queues another before the read,
  // kDeferred queues the read behind an alarm, and kNothing does no more than the length write.
  enum Outcome { kNow, kSeekTwice, kDeferred, kNothing } outcome;
};

TEST(DvdLowRead, ChoosesBetweenReadingSeekingTwiceDeferringAndNothing) {
  // Markers replaced by real tick counts inside the loop, because 5 ms is 202500 ticks at one
  // clock and 5103255 at the other.
  constexpr u64 k5ms = ~u64(0), k5msPlus1 = ~u64(1);
  // Blocks are 0x8000 bytes. A previous read of one block at block 3 ends in block 3; a read of
  // block 4 is near and directly next, so within 5 ms it is deferred and later it goes at once.
  // Near reads that start neither in the end block nor in the one after it, such as block 17 after
  // block 0, seek twice. Far ones, such as block 18, read at once.
  const ReadCase cases[] = {
      {"no workaround", 0, 1, 0, 0, 100 * kBlock, 0, 0, ReadCase::kNow},
      {"an unknown workaround", 2, 0, 0, 0, 5 * kBlock, 0, 0, ReadCase::kNothing},
      {"the first read", 1, 5, 4 * kBlock, kBlock, 5 * kBlock, 0, 0, ReadCase::kSeekTwice},
      // Prev = {0, 0, 0}: prevEnd wraps to 0x1FFFF, so the read is near.
      {"an empty previous range", 1, 0, 0, 0, 7 * kBlock, 0, 0, ReadCase::kSeekTwice},
      // prevEnd 0: near when curStart < 0 + 15 + 3, or + 5 + 3 when streaming.
      {"far from block 0", 1, 0, 0, kBlock, 18 * kBlock, 0, 0, ReadCase::kNow},
      {"just near block 0", 1, 0, 0, kBlock, 17 * kBlock + 0x7FFF, 0, 0, ReadCase::kSeekTwice},
      {"far from block 0 when streaming", 1, 0, 0, kBlock, 8 * kBlock, 1, 0, ReadCase::kNow},
      {"just near block 0 when streaming", 1, 0, 0, kBlock, 7 * kBlock, 0x80, 0, ReadCase::kSeekTwice},
      {"block 1 ending in block 1, two on", 1, 0, kBlock, kBlock, 3 * kBlock, 0, 0, ReadCase::kSeekTwice},
      {"in the block where the last ended, long after", 1, 0, 3 * kBlock, 2 * kBlock, 4 * kBlock + 4, 0, 50000000,
       ReadCase::kNow},
      {"in the next block, exactly 5 ms after", 1, 0, 3 * kBlock, kBlock, 4 * kBlock, 0, k5ms, ReadCase::kDeferred},
      {"in the next block, 5 ms and a tick after", 1, 0, 3 * kBlock, kBlock, 4 * kBlock, 0, k5msPlus1, ReadCase::kNow},
      {"in the same block, just after", 1, 0, 3 * kBlock + 8, 0x10, 3 * kBlock + 0x7000, 0, 10, ReadCase::kDeferred},
      {"before the previous range", 1, 0, 9 * kBlock, kBlock, 8 * kBlock, 0, 10, ReadCase::kSeekTwice},
  };
  for (const ReadCase& c : cases) {
    for (const u32 bus : {kBootClock, kOddClock}) {
      for (const Way& way : driver_testing::kWays) {
        SCOPED_TRACE(fmt::format("{}, clock {} ({})", c.what, bus, way.name));
        LowMachine m(way.lockstep, bus);
        const Ticks ticks(bus);
        m.set_u32(low::WorkAroundType, c.type);
        m.set_u32(low::WorkAroundSeekLocation, 0x1230);
        m.set_u32(low::FirstRead, c.first_read);
        m.set_u32(low::Prev + 0, 0x80100000);
        m.set_u32(low::Prev + 4, c.prev_length);
        m.set_u32(low::Prev + 8, c.prev_offset);
        m.set_u8(0x80000008, c.streaming);
        const u64 since = c.since_last == k5ms        ? ticks.ms5()
                          : c.since_last == k5msPlus1 ? ticks.ms5() + 1
                                                      : c.since_last;
        // With now fixed, moving the finish time back by since makes the driver's reading measure
        // exactly that interval.
        m.set_time(low::LastReadFinished, m.now - since);
        // Filler that the driver does not write, so the checks can tell untouched entries from
        // rewritten ones. The number starts at 2 to show where it is reset.
        m.set_entry(1, 7, 7, 7, 7, 7);
        m.set_entry(2, 8, 8, 8, 8, 8);
        m.set_u32(low::NextCommandNumber, 2);
        EXPECT_EQ(m.call(guest::DVDLowRead, {kAddr, kLen, c.offset, kCallback}), 1u);
        EXPECT_EQ(m.u32_at(low::Curr + 0), kAddr);
        EXPECT_EQ(m.u32_at(low::Curr + 4), kLen);
        EXPECT_EQ(m.u32_at(low::Curr + 8), c.offset);
        ASSERT_FALSE(m.mmio_log.empty());
        EXPECT_EQ(m.mmio_log[0], write(kLength, kLen)) << "before anything else";
        // The seek goes to the start of the read's block plus the location, except in the first
        // block, where it is 0. Block 5 gives 0x28000 + 0x1230 = 0x29230.
        const u32 target = c.offset < 0x8000 ? 0 : (c.offset & ~0x7FFFu) + 0x1230;
        switch (c.outcome) {
          case ReadCase::kNothing:
            EXPECT_EQ(m.mmio_log.size(), 1u);
            EXPECT_TRUE(m.calls().empty());
            EXPECT_EQ(m.u32_at(low::NextCommandNumber), 2u);
            break;
          case ReadCase::kNow:
            EXPECT_EQ(m.u32_at(low::entry(0)), 0xFFFFFFFFu);
            EXPECT_EQ(m.u32_at(low::NextCommandNumber), 0u);
            EXPECT_EQ(m.mmio_log.back(), write(kControl, 3));
            EXPECT_EQ(m.mmio_log.at(2), write(kCmd1, c.offset >> 2));
            EXPECT_EQ(m.u32_at(low::LastCommandWasRead), 1u);
            EXPECT_EQ(m.entry_words(1), (std::vector<u32>{7, 7, 7, 7, 7}));
            break;
          // The first seek is already in the registers, so entry 0 holds the second one, entry 1
          // the read and entry 2 the end marker.
          case ReadCase::kSeekTwice:
            EXPECT_EQ(m.u32_at(low::entry(0)), 2u);
            EXPECT_EQ(m.u32_at(low::entry(0) + 12), target);
            EXPECT_EQ(m.u32_at(low::entry(0) + 16), kCallback);
            EXPECT_EQ(m.entry_words(1), (std::vector<u32>{1, kAddr, kLen, c.offset, kCallback}));
            EXPECT_EQ(m.u32_at(low::entry(2)), 0xFFFFFFFFu);
            EXPECT_EQ(m.u32_at(low::NextCommandNumber), 0u);
            EXPECT_EQ(m.mmio_log, (std::vector<std::string>{write(kLength, kLen), write(kCmd0, 0xAB000000),
                                                            write(kCmd1, target >> 2), write(kControl, 1)}));
            break;
          case ReadCase::kDeferred: {
            EXPECT_EQ(m.entry_words(0), (std::vector<u32>{1, kAddr, kLen, c.offset, kCallback}));
            EXPECT_EQ(m.u32_at(low::entry(1)), 0xFFFFFFFFu);
            EXPECT_EQ(m.u32_at(low::entry(2)), 8u);
            EXPECT_EQ(m.u32_at(low::NextCommandNumber), 0u);
            EXPECT_EQ(m.mmio_log.size(), 1u);
            const std::vector<StubCall> sets = m.calls_to(guest::OSSetAlarm);
            ASSERT_EQ(sets.size(), 1u);
            EXPECT_EQ(m.calls_to(guest::OSCreateAlarm).at(0).arg(3), low::AlarmForWA);
            EXPECT_EQ(sets[0].arg(3), low::AlarmForWA);
            // What is left of the 5 ms plus 500 microseconds. At the boot clock, 10 ticks after
            // the last read gives 202490 + 20250 = 222740; exactly 5 ms after gives 20250.
            const u64 delay = (u64(ticks.ms5()) - since) + ticks.us500();
            EXPECT_EQ(sets[0].arg(5), u32(delay >> 32));
            EXPECT_EQ(sets[0].arg(6), u32(delay));
            EXPECT_EQ(sets[0].arg(7), guest::dvdlow_AlarmHandler);
            break;
          }
        }
        // The disc ID is needed for the streaming byte, which narrows the near distance from 18 to
        // 8 blocks; type 0, type 2 and a first read are decided without it.
        const bool asks_disc = c.type == 1 && c.first_read == 0;
        EXPECT_EQ(m.calls_to(guest::DVDGetCurrentDiskID).size(), asks_disc ? 1u : 0u);
      }
    }
  }
}

TEST(DvdLowSeekTwice, SeeksToTheBlockPlusTheLocationFromTheSecondBlockOn) {
  struct Case {
    u32 offset, target;
  };
  // 0x7FFF is the last offset of the first block and seeks to 0; 0x8000 is the first to get the
  // location added. 0x123456 rounds down to 0x120000, giving 0x122468.
  for (const Case& c :
       {Case{0x7FFF, 0}, Case{0x8000, 0x8000 + 0x2468}, Case{0x123456, 0x120000 + 0x2468}, Case{0, 0}}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("offset {:#x} ({})", c.offset, way.name));
      LowMachine m(way.lockstep);
      m.set_u32(low::WorkAroundSeekLocation, 0x2468);
      m.set_entry(0, 9, 0xAAAA, 0xBBBB, 9, 9);
      m.set_u32(low::NextCommandNumber, 1);
      m.call(guest::SeekTwiceBeforeRead, {kAddr, kLen, c.offset, kCallback});
      EXPECT_EQ(m.entry_words(0), (std::vector<u32>{2, 0xAAAA, 0xBBBB, c.target, kCallback}));
      EXPECT_EQ(m.entry_words(1), (std::vector<u32>{1, kAddr, kLen, c.offset, kCallback}));
      EXPECT_EQ(m.u32_at(low::entry(2)), 0xFFFFFFFFu);
      EXPECT_EQ(m.u32_at(low::NextCommandNumber), 0u);
      EXPECT_EQ(m.mmio_log,
                (std::vector<std::string>{write(kCmd0, 0xAB000000), write(kCmd1, c.target >> 2), write(kControl, 1)}));
      EXPECT_EQ(m.u32_at(low::Callback), kCallback);
      if (m.stores()) {
        EXPECT_EQ(m.stores_outside_stack().at(0), "804A7488: 00000002");
        // The list is built before the number is reset and the seek issued, so an interrupt ending
        // that seek finds a complete list.
        EXPECT_TRUE(m.stored_before(low::entry(2), low::NextCommandNumber));
        EXPECT_TRUE(m.stored_before(low::NextCommandNumber, low::Callback));
      }
    }
  }
}

// A transfer-complete interrupt: enabled and raised.
constexpr u32 kTransferComplete = 0x18;

// Follows one workaround read through to its end. DVDLowRead issues the first seek; the first
// interrupt takes entry 0, the second seek; the second takes entry 1, the read; the third meets
// the end marker and calls the callback with cause 1.
TEST(DvdLowSeekTwice, TheSeekRunsTwiceThenTheReadThenTheCallbackOnce) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    LowMachine m(way.lockstep);
    m.set_u32(low::WorkAroundType, 1);
    m.set_u32(low::WorkAroundSeekLocation, 0x100);
    m.set_u32(low::FirstRead, 1);
    m.call(guest::DVDLowRead, {kAddr, kLen, 0x48000, kCallback});
    m.status = kTransferComplete;
    std::vector<std::vector<std::string>> commands;
    for (int i = 0; i < 3; ++i) {
      m.mmio_log.clear();
      m.call(guest::__DVDInterruptHandler, {21, kContext});
      commands.push_back(m.writes());
    }
    // The handler acknowledges the status and writes the cover register before it chains, so the
    // new command starts at index 2. Offset 0x48000 is block 9, and with location 0x100 the seek
    // target is 0x48100.
    const std::vector<std::string> seek = {write(kStatus, kTransferComplete), write(kCover, 0),
                                           write(kCmd0, 0xAB000000), write(kCmd1, 0x48100 >> 2), write(kControl, 1)};
    EXPECT_EQ(commands[0], seek);
    EXPECT_EQ(commands[1][2], write(kCmd0, 0xA8000000));
    EXPECT_EQ(commands[1][3], write(kCmd1, 0x48000 >> 2));
    EXPECT_EQ(commands[2], (std::vector<std::string>{write(kStatus, kTransferComplete), write(kCover, 0)}));
    const std::vector<StubCall> callbacks = m.calls_to(kCallback);
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(callbacks[0].arg(3), 1u);
    EXPECT_EQ(m.u32_at(low::FirstRead), 0u);
    EXPECT_EQ(m.u32_at(low::Prev + 8), 0x48000u);
  }
}

TEST(DvdLowRead, ADeferredReadIsIssuedByTheAlarmAndEndsWithOneCallback) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    LowMachine m(way.lockstep);
    m.set_u32(low::WorkAroundType, 1);
    m.set_u32(low::FirstRead, 0);
    // The previous read fills block 6 and the new one starts in block 7, 1000 ticks after it
    // ended, well inside the 202500 ticks of 5 ms; hence the deferral.
    m.set_u32(low::Prev + 4, kBlock);
    m.set_u32(low::Prev + 8, 6 * kBlock);
    m.set_time(low::LastReadFinished, m.now - 1000);
    m.call(guest::DVDLowRead, {kAddr, kLen, 7 * kBlock, kCallback});
    ASSERT_EQ(m.calls_to(guest::OSSetAlarm).size(), 1u);
    m.mmio_log.clear();
    // Calls the handler directly, as the alarm would. It takes entry 0 and moves the number to 1,
    // where the end marker stops the later interrupt from chaining.
    m.call(guest::dvdlow_AlarmHandler, {low::AlarmForWA, kContext});
    EXPECT_EQ(m.writes().at(0), write(kCmd0, 0xA8000000));
    EXPECT_EQ(m.u32_at(low::NextCommandNumber), 1u);
    m.status = kTransferComplete;
    m.call(guest::__DVDInterruptHandler, {21, kContext});
    const std::vector<StubCall> callbacks = m.calls_to(kCallback);
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(callbacks[0].arg(3), 1u);
    // A second alarm finds the end of the list and issues nothing.
    m.mmio_log.clear();
    m.forget_calls();
    m.set_u32(low::NextCommandNumber, 1);
    m.call(guest::dvdlow_AlarmHandler, {low::AlarmForWA, kContext});
    EXPECT_TRUE(m.mmio_log.empty());
    EXPECT_TRUE(m.calls().empty());
    EXPECT_EQ(m.u32_at(low::NextCommandNumber), 1u);
  }
}

// ---- The interrupt handler --------------------------------------------------------------------

struct InterruptCase {
  const char* what;
  // Enable bits are 0x02, 0x08 and 0x20 for error, transfer complete and break; the raised bit of
  // each is the next one up, 0x04, 0x10 and 0x40. A cause counts when both are set.
  u32 status;
  u32 was_read = 0, stop = 0, breaking = 0;
  // A sum of 1 for transfer complete, 2 for a drive error and 8 for a break.
  u32 cause;  // 0: no callback
  // The enable bits as read plus those raised bits whose enable is set, so an interrupt that is
  // raised but masked is not acknowledged: 0x10 is written back as 0, 0xFF as 0x7E.
  u32 status_written;
};

TEST(DvdLowInterrupt, TurnsTheStatusIntoCauseBits) {
  // Cause 8 has two sources, both needing Breaking: the break bit, or a command marked as a read
  // with StopAtNextInt exactly 1. The second works with no status bit raised, so status 0 can
  // still end in a callback; a value of 2 does not count as a stop.
  const InterruptCase cases[] = {
      {"nothing raised", 0x00, 0, 0, 0, 0, 0x00},
      {"transfer complete", 0x18, 0, 0, 0, 1, 0x18},
      {"transfer complete raised but not enabled", 0x10, 0, 0, 0, 0, 0x00},
      {"enabled but not raised", 0x2A, 0, 0, 0, 0, 0x2A},
      {"drive error with transfer complete enabled", 0x0E, 0, 0, 0, 2, 0x0E},
      {"error and transfer complete", 0x3E, 0, 0, 0, 3, 0x3E},
      {"break while breaking", 0x60, 0, 0, 1, 8, 0x60},
      {"break without breaking", 0x60, 0, 0, 0, 0, 0x60},
      {"every bit", 0xFF, 0, 0, 1, 11, 0x7E},
      {"read with a stop asked, breaking", 0x18, 1, 1, 1, 9, 0x18},
      {"read with a stop asked, not breaking", 0x18, 1, 1, 0, 1, 0x18},
      {"read with StopAtNextInt 2", 0x18, 1, 2, 1, 1, 0x18},
      {"stop asked, not a read", 0x18, 0, 1, 1, 1, 0x18},
      {"read with a stop and nothing raised", 0x00, 1, 1, 1, 8, 0x00},
  };
  for (const InterruptCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      LowMachine m(way.lockstep);
      m.status = c.status;
      m.set_u32(low::LastCommandWasRead, c.was_read);
      m.set_u32(low::StopAtNextInt, c.stop);
      m.set_u32(low::Breaking, c.breaking);
      m.set_u32(low::Callback, kCallback);
      m.set_u32(low::ResetOccurred, 0);
      m.set_u32(low::WaitingCoverClose, 0);
      // Entry 1 holds the end marker, so nothing is chained and a transfer complete reaches the
      // callback. Starting from 1 shows whether the number was reset.
      m.set_u32(low::NextCommandNumber, 1);
      m.set_entry(1, -1, 0, 0, 0, 0);
      m.call(guest::__DVDInterruptHandler, {21, kContext});
      EXPECT_EQ(m.mmio_log,
                (std::vector<std::string>{read(kStatus), write(kStatus, c.status_written), write(kCover, 0)}));
      const std::vector<StubCall> callbacks = m.calls_to(kCallback);
      if (c.cause != 0) {
        ASSERT_EQ(callbacks.size(), 1u);
        EXPECT_EQ(callbacks[0].arg(3), c.cause);
        EXPECT_EQ(m.u32_at(low::Callback), 0u);
        EXPECT_EQ(m.u32_at(low::Breaking), 0u);
      } else {
        EXPECT_TRUE(callbacks.empty());
        EXPECT_EQ(m.u32_at(low::Callback), kCallback);
        EXPECT_EQ(m.u32_at(low::Breaking), c.breaking);
      }
      // Without the transfer-complete bit the list goes back to its end.
      EXPECT_EQ(m.u32_at(low::NextCommandNumber), (c.cause & 1) ? 1u : 0u);
      EXPECT_EQ(m.u32_at(low::StopAtNextInt), 0u);
      EXPECT_EQ(m.u32_at(low::LastCommandWasRead), 0u);
      // The timeout is cancelled first, so it cannot fire for a command whose interrupt is being
      // handled.
      EXPECT_EQ(m.call_targets().at(0), guest::OSCancelAlarm);
      EXPECT_EQ(m.calls().at(0).arg(3), low::AlarmForTimeout);
    }
  }
}

TEST(DvdLowInterrupt, ARaisedCauseEndsTheResetFlagEvenWhenTheBreakIsDropped) {
  // 0x60 is an enabled, raised break that is dropped as Breaking is 0, 0x18 a transfer complete,
  // and 0 no cause at all. The first two clear ResetOccurred; the last keeps it and goes on to the
  // reset window.
  for (const u32 status : {0x60u, 0x18u, 0x00u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("status {:#x} ({})", status, way.name));
      LowMachine m(way.lockstep);
      m.status = status;
      m.set_u32(low::ResetOccurred, 1);
      // Ten ticks after the reset, far inside the 200 ms window of 8100000 ticks, so a surviving
      // flag does lead to the window's time test.
      m.set_time(low::LastResetEnd, m.now - 10);
      m.set_u32(low::Callback, kCallback);
      m.covers = {0};
      m.call(guest::__DVDInterruptHandler, {21, kContext});
      EXPECT_EQ(m.u32_at(low::ResetOccurred), status == 0 ? 1u : 0u);
      // Only the window's test asks for the time.
      EXPECT_EQ(m.calls_to(guest::__OSGetSystemTime).size(), status == 0 ? 1u : 0u);
    }
  }
}

TEST(DvdLowInterrupt, ARecordedReadBecomesThePreviousOneWithItsTime) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    LowMachine m(way.lockstep);
    m.set_u32(low::LastCommandWasRead, 1);
    m.set_u32(low::FirstRead, 0x55);
    m.set_u32(low::Curr + 0, 0x80400000);
    m.set_u32(low::Curr + 4, 0x1111);
    m.set_u32(low::Curr + 8, 0x2222);
    m.set_u32(low::Callback, kCallback);
    m.status = kTransferComplete;
    m.call(guest::__DVDInterruptHandler, {21, kContext});
    EXPECT_EQ(m.u32_at(low::Prev + 0), 0x80400000u);
    EXPECT_EQ(m.u32_at(low::Prev + 4), 0x1111u);
    EXPECT_EQ(m.u32_at(low::Prev + 8), 0x2222u);
    EXPECT_EQ(m.u32_at(low::FirstRead), 0u);
    EXPECT_EQ(m.time_at(low::LastReadFinished), 0x0000000712345678ULL);
    if (m.stores()) {
      // The finish time makes up the handler's very first stores, ahead of the flags and of the
      // copy into Prev.
      const std::vector<std::string> s = m.stores_outside_stack();
      ASSERT_GE(s.size(), 2u);
      EXPECT_EQ(s[0], "804D7264: 12345678") << "low word first";
      EXPECT_EQ(s[1], "804D7260: 00000007");
    }
  }
}

TEST(DvdLowInterrupt, MakesItsOwnContextCurrentAroundTheCallback) {
  LowMachine m(false);
  m.status = kTransferComplete;
  m.set_u32(low::Callback, kCallback);
  m.call(guest::__DVDInterruptHandler, {21, kContext});
  // The handler's frame takes 744 bytes below the initial stack pointer, and its own context lies
  // 16 bytes into it, 712 bytes up to the saved registers at 728.
  const u32 frame = kStackTop - 744;
  EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::OSCancelAlarm, guest::OSClearContext, guest::OSSetCurrentContext,
                                                kCallback, guest::OSClearContext, guest::OSSetCurrentContext}));
  // Calls 1, 2 and 4 are clear, make current and clear again on the frame's context; call 5 then
  // makes the interrupted context current again before the frame goes away.
  for (const std::size_t i : {1u, 2u, 4u}) {
    EXPECT_EQ(m.calls()[i].sp, frame);
    EXPECT_EQ(m.calls()[i].arg(3), frame + 16);
  }
  EXPECT_EQ(m.calls()[5].arg(3), kContext);
  // r28-r31 saved at r1 + 728 and LR in the caller's frame.
  EXPECT_EQ(m.u32_at(kStackTop + 4), testing::kReturnAddress);
}

TEST(DvdLowInterrupt, ChainsTheNextListCommandWithoutContextOrCallback) {
  struct Case {
    const char* what;
    u32 index;
    i32 cmd;
    std::vector<std::string> command;
  };
  // The seek runs from index 0 and the read from index 1, so both the entry address and the step
  // of the number are covered. Offset 0x00FEDCBA goes to the register as 0x3FB72E.
  const Case cases[] = {
      {"a seek", 0, 2, {write(kCmd0, 0xAB000000), write(kCmd1, 0x00FEDCBA >> 2), write(kControl, 1)}},
      {"a read",
       1,
       1,
       {write(kCmd0, 0xA8000000), write(kCmd1, 0x00FEDCBA >> 2), write(kCmd2, 0x700), write(kDmaAddr, 0x80445500),
        write(kLength, 0x700), write(kControl, 3)}},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      LowMachine m(way.lockstep);
      m.status = kTransferComplete | 0x20;
      m.set_u32(low::Callback, kCallback);
      m.set_u32(low::NextCommandNumber, c.index);
      m.set_entry(c.index, c.cmd, 0x80445500, 0x700, 0x00FEDCBA, kOtherCallback);
      m.call(guest::__DVDInterruptHandler, {21, kContext});
      const std::vector<std::string> w = m.writes();
      ASSERT_GE(w.size(), 2u);
      EXPECT_EQ(std::vector<std::string>(w.begin() + 2, w.end()), c.command);
      EXPECT_EQ(m.u32_at(low::NextCommandNumber), c.index + 1);
      // Read and DVDLowSeek store the entry's callback, which replaces the one from before. The
      // old callback is dropped without a call, so a list's entries have to carry the callback
      // themselves.
      EXPECT_EQ(m.u32_at(low::Callback), kOtherCallback);
      EXPECT_TRUE(m.calls_to(kCallback).empty());
      EXPECT_TRUE(m.calls_to(guest::OSClearContext).empty());
      EXPECT_TRUE(m.calls_to(guest::OSSetCurrentContext).empty());
      EXPECT_EQ(m.calls_to(guest::OSSetAlarm).size(), 1u);
    }
  }
}

TEST(DvdLowInterrupt, TheCoverInTheResetWindowWhileWaitingAndOtherwise) {
  struct Case {
    const char* what;
    u32 reset_occurred;
    i64 since_reset;  // in ticks; -1 for exactly 200 ms
    u32 waiting;
    u32 cover_callback;
    // Values for successive reads of the cover register; two differing values reveal which reading
    // is written back.
    std::vector<u32> covers;
    std::vector<std::string> log;
    u32 cover_calls;
    u32 cause;
    u32 waiting_after;
    u32 cover_callback_after;
  };
  // In the cover register 4 means raised and 2 enabled. Inside the window the register is read
  // twice and the second value written back whole: 0x06 then 0x07 writes 0x07. While waiting
  // outside the window there is one reading, of which the enabled part is written: 0x07 gives
  // 0x06, 0x03 gives 0x02, 0x05 gives 0. In the remaining cases 0 is written without a reading.
  const Case cases[] = {
      {"window, raised and enabled",
       1,
       100,
       1,
       kCoverCallback,
       {0x06, 0x07},
       {read(kCover), read(kCover), write(kCover, 0x07)},
       1,
       0,
       1,
       0},
      {"window, no cover callback",
       1,
       100,
       1,
       0,
       {0x07, 0x06},
       {read(kCover), read(kCover), write(kCover, 0x06)},
       0,
       0,
       1,
       0},
      {"window, raised but not enabled",
       1,
       100,
       0,
       kCoverCallback,
       {0x05, 0x05},
       {read(kCover), read(kCover), write(kCover, 0x05)},
       0,
       0,
       0,
       kCoverCallback},
      {"window ended at 200 ms, waiting",
       1,
       -1,
       1,
       kCoverCallback,
       {0x06},
       {read(kCover), write(kCover, 0x06)},
       0,
       4,
       0,
       kCoverCallback},
      {"waiting, cover raised",
       0,
       0,
       1,
       kCoverCallback,
       {0x07},
       {read(kCover), write(kCover, 0x06)},
       0,
       4,
       0,
       kCoverCallback},
      {"waiting, cover enabled only", 0, 0, 1, 0, {0x03}, {read(kCover), write(kCover, 0x02)}, 0, 0, 0, 0},
      {"waiting, raised but not enabled", 0, 0, 1, 0, {0x05}, {read(kCover), write(kCover, 0x00)}, 0, 0, 0, 0},
      {"neither", 0, 0, 0, kCoverCallback, {0x07}, {write(kCover, 0)}, 0, 0, 0, kCoverCallback},
      {"reset long ago, not waiting",
       1,
       1000000000,
       0,
       kCoverCallback,
       {0x07},
       {write(kCover, 0)},
       0,
       0,
       0,
       kCoverCallback},
  };
  for (const Case& c : cases) {
    for (const u32 bus : {kBootClock, kOddClock}) {
      for (const Way& way : driver_testing::kWays) {
        SCOPED_TRACE(fmt::format("{}, clock {} ({})", c.what, bus, way.name));
        LowMachine m(way.lockstep, bus);
        m.status = 0;
        m.set_u32(low::Callback, kCallback);
        m.set_u32(low::ResetOccurred, c.reset_occurred);
        // Exactly 200 ms lies outside the window, as the comparison is strict; that is 8100000
        // ticks at the boot clock and 204130200 at kOddClock.
        const i64 since = c.since_reset < 0 ? i64(Ticks(bus).ms200()) : c.since_reset;
        m.set_time(low::LastResetEnd, m.now - u64(since));
        m.set_u32(low::WaitingCoverClose, c.waiting);
        m.set_u32(low::ResetCoverCallback, c.cover_callback);
        m.covers = c.covers;
        m.call(guest::__DVDInterruptHandler, {21, kContext});
        std::vector<std::string> cover_log;
        for (const std::string& s : m.mmio_log)
          if (s.find("CC006004") != std::string::npos) cover_log.push_back(s);
        EXPECT_EQ(cover_log, c.log);
        const std::vector<StubCall> cover_calls = m.calls_to(kCoverCallback);
        EXPECT_EQ(cover_calls.size(), c.cover_calls);
        if (!cover_calls.empty()) {
          EXPECT_EQ(cover_calls[0].arg(3), 4u);
        }
        EXPECT_EQ(m.u32_at(low::ResetCoverCallback), c.cover_callback_after);
        EXPECT_EQ(m.u32_at(low::WaitingCoverClose), c.waiting_after);
        const std::vector<StubCall> callbacks = m.calls_to(kCallback);
        EXPECT_EQ(callbacks.size(), c.cause != 0 ? 1u : 0u);
        if (!callbacks.empty()) {
          EXPECT_EQ(callbacks[0].arg(3), c.cause);
        }
        EXPECT_EQ(m.u32_at(low::ResetOccurred), c.reset_occurred);
      }
    }
  }
}

// ---- The timeout ------------------------------------------------------------------------------

TEST(DvdLowTimeout, MasksTheInterruptAndCallsTheCallbackWithSixteen) {
  // With no callback stored, the call is skipped but the context switch around it still takes
  // place.
  for (const u32 callback : {kCallback, 0u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("callback {:08X} ({})", callback, way.name));
      LowMachine m(way.lockstep);
      m.set_u32(low::Callback, callback);
      // These values and the list entry are set up to prove a negative: the timeout handler leaves
      // the flags, the number and the list alone.
      m.set_u32(low::StopAtNextInt, 1);
      m.set_u32(low::Breaking, 1);
      m.set_entry(0, 2, 1, 2, 3, 4);
      m.set_u32(low::NextCommandNumber, 1);
      m.call(guest::AlarmHandlerForTimeout, {low::AlarmForTimeout, kContext});
      std::vector<u32> expected = {guest::__OSMaskInterrupts, guest::OSClearContext, guest::OSSetCurrentContext};
      if (callback != 0) expected.push_back(kCallback);
      expected.insert(expected.end(), {guest::OSClearContext, guest::OSSetCurrentContext});
      EXPECT_EQ(m.call_targets(), expected);
      EXPECT_EQ(m.calls()[0].arg(3), 0x400u);
      if (callback != 0) {
        // 16 shares no bit with the interrupt handler's causes 1, 2, 4 and 8, so a callback can
        // tell a timeout from them.
        EXPECT_EQ(m.calls_to(kCallback).at(0).arg(3), 16u);
      }
      const u32 frame = kStackTop - 736;
      EXPECT_EQ(m.calls()[1].arg(3), frame + 16);
      EXPECT_EQ(m.calls()[2].arg(3), frame + 16);
      EXPECT_EQ(m.calls().back().arg(3), kContext);
      EXPECT_EQ(m.u32_at(low::Callback), 0u);
      EXPECT_TRUE(m.mmio_log.empty());
      EXPECT_EQ(m.u32_at(low::StopAtNextInt), 1u);
      EXPECT_EQ(m.u32_at(low::Breaking), 1u);
      EXPECT_EQ(m.u32_at(low::NextCommandNumber), 1u);
      EXPECT_EQ(m.u32_at(low::entry(0)), 2u);
    }
  }
}

// ---- The drive reset --------------------------------------------------------------------------

TEST(DvdLowReset, PulsesTheResetBitForTwelveMicroseconds) {
  struct Case {
    u64 step;        // ticks between two readings of the time
    u32 loop_calls;  // readings after the first, until 12 us have passed
  };
  for (const u32 bus : {kBootClock, kOddClock}) {
    const u32 threshold = Ticks(bus).us12();
    // A step equal to the threshold ends the loop at the first reading and one tick less needs a
    // second, which fixes the comparison as less than. At a step of 100 the count is rounded up:
    // (486 + 99) / 100 = 5 readings at the boot clock, 123 at kOddClock.
    for (const Case& c :
         {Case{1000000, 1}, Case{threshold, 1}, Case{threshold - 1, 2}, Case{100, (threshold + 99) / 100}}) {
      for (const Way& way : driver_testing::kWays) {
        SCOPED_TRACE(fmt::format("clock {} step {} ({})", bus, c.step, way.name));
        LowMachine m(way.lockstep, bus);
        m.step = c.step;
        // Bits 0 and 2 are clear and most others set, so the log shows both bits being driven
        // while the rest are kept.
        m.pi = 0xFFFFFFF2;
        const u64 start = m.now;
        m.call(guest::DVDLowReset);
        EXPECT_EQ(m.mmio_log, (std::vector<std::string>{write(kCover, 2), read(kPiReset), write(kPiReset, 0xFFFFFFF3),
                                                        write(kPiReset, 0xFFFFFFF7)}));
        EXPECT_EQ(m.calls_to(guest::__OSGetSystemTime).size(), 1 + c.loop_calls + 1);
        EXPECT_EQ(m.u32_at(low::ResetOccurred), 1u);
        // The end time is the last reading: with a step of 486 at the boot clock it is the third
        // one, start + 972.
        EXPECT_EQ(m.time_at(low::LastResetEnd), start + c.step * (1 + c.loop_calls));
        if (m.stores()) {
          const std::vector<std::string> s = m.stores_outside_stack();
          ASSERT_EQ(s.size(), 3u);
          EXPECT_EQ(s[0], "804D7248: 00000001");
          EXPECT_EQ(s[1].substr(0, 9), "804D7244:") << "low word first";
          EXPECT_EQ(s[2].substr(0, 9), "804D7240:");
        }
      }
    }
  }
}

TEST(DvdLowReset, TheResetBitGoesLowBetweenTheTwoTimeReadings) {
  LowMachine m(false);
  m.pi = 0x00000004;
  std::vector<std::string> order;
  // Replaces the machine's clock with one that also notes its place in the order. The readings are
  // 1000 times the entries noted so far, 2000 then 3000; the gap of 1000 exceeds the 486 ticks of
  // 12 microseconds, so the loop ends at its first test.
  m.stub(guest::__OSGetSystemTime, [&](rt::Cpu& c) {
    order.push_back("time");
    c.regs.gpr[3] = 0;
    c.regs.gpr[4] = u32(order.size()) * 1000;
  });
  m.on_write = [&](rt::Cpu&, u32 addr, u32, u32 value) {
    if (addr == kPiReset) order.push_back(fmt::format("pi {:X}", value));
  };
  m.call(guest::DVDLowReset);
  // The wait is measured from after bit 2 goes low, and the end time is read after it is high
  // again.
  EXPECT_EQ(order, (std::vector<std::string>{"pi 1", "time", "time", "pi 5", "time"}));
}

}  // namespace
}  // namespace korv::game::dvd_testing

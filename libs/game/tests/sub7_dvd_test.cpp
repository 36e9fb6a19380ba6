// The disc driver's core: the queuing entry points with their queue step,
// the state machine (stateReady with its resume points, stateBusy with its
// command blocks, cbForStateBusy with its completions), DVDInit, DVDReset
// and the two accessors. The block-dispatched functions by the ports alone,
// with the known return address of each call, and in lockstep with
// guest code whose calls sit at those addresses; the tables of blocks are
// data the tests lay out (and permute, to show that the ports read them).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/cpu.h"
#include "sub7_dvd_scene.h"

namespace korv::game::dvd_testing {
namespace {

using Calls = std::vector<std::pair<u32, u32>>;  // (target, return address)

// A request takes 48 bytes, its last field being the word at offset 44, so a spacing of 0x40 keeps
// neighbouring requests from overlapping.
constexpr u32 kRequest = 0x80510000, kRequest2 = 0x80510040, kBuffer = 0x80600000;
// Completion callbacks that the core hands to the low-level layer. They equal
// cbForStateMotorStopped, cbForStateError and cbForStateGettingError in the guest list, and the
// two below equal dvd_AlarmHandler and cbForStateBusy.
constexpr u32 kMotorStopped = 0x80338CC8, kStateError = 0x80337FB8, kGettingError = 0x803381D8;
constexpr u32 kAlarmHandler = 0x80338AF0, kBusyCallback = 0x803392B4;

// Both helpers spell an access exactly as the register log does, since the tests compare whole
// strings: address in eight hex digits, width 4, then for a write the value in hex without leading
// zeros.
std::string write(u32 addr, u32 value) { return fmt::format("write {:08X} 4 {:X}", addr, value); }
std::string read(u32 addr) { return fmt::format("read {:08X} 4", addr); }
// The driver reads the cover register and writes the same value back. The 0x1F is what the
// machine's answer function supplies for that read, so this list fits machines that install such
// an answer.
const std::vector<std::string> kCoverBack = {read(0xCC006004), write(0xCC006004, 0x1F)};

// ---- The queuing functions --------------------------------------------------------------------

struct QueueCase {
  const char* what;
  u32 fn;
  // Loaded into r3 upward in this order. The remaining members are what the request and the push
  // must show afterwards.
  std::vector<u32> args;
  u32 command, buffer, length, offset, callback;
  u32 priority;
};

// The three entry points differ in command number and in where the priority comes from:
// DVDReadAbsAsyncPrio passes on its sixth argument, while the other two use 2. DVDReadDiskID also
// fixes the length at 32 and the offset at 0, and takes its callback as third argument.
TEST(DvdQueueing, StoresTheRequestThenPushesItInsideTheBracket) {
  const QueueCase cases[] = {
      {"DVDReadAbsAsyncPrio",
       guest::DVDReadAbsAsyncPrio,
       {kRequest, kBuffer, 0x12340, 0x56780, kRequestCallback, 3},
       1,
       kBuffer,
       0x12340,
       0x56780,
       kRequestCallback,
       3},
      {"DVDReadAbsAsyncForBS",
       guest::DVDReadAbsAsyncForBS,
       {kRequest, kBuffer, 0x20, 0x440, kRequestCallback},
       4,
       kBuffer,
       0x20,
       0x440,
       kRequestCallback,
       2},
      {"DVDReadDiskID",
       guest::DVDReadDiskID,
       {kRequest, kBuffer + 0x40, kCancelCallback},
       5,
       kBuffer + 0x40,
       32,
       0,
       kCancelCallback,
       2},
  };
  for (const QueueCase& c : cases) {
    // 0x100 is non-zero but has a zero low byte, so a port that tested the flag as a byte instead
    // of a word would skip the invalidation and fail.
    for (const u32 auto_invalidation : {0u, 0x100u}) {
      for (const Way& way : driver_testing::kWays) {
        SCOPED_TRACE(fmt::format("{}, autoInvalidation {} ({})", c.what, auto_invalidation, way.name));
        CoreMachine m(way.lockstep);
        // stateReady belongs to the registered core unit, so without this stub it would run for
        // real and add its own queue check to the log.
        m.stub(guest::stateReady);
        // Replaces the machine's usual answer of 1 with a value that occurs nowhere else here, so
        // the argument of OSRestoreInterrupts can be traced back to what OSDisableInterrupts
        // returned.
        m.stub_result(guest::OSDisableInterrupts, 0x77);
        m.push_result = 0x31;
        m.set_u32(core::autoInvalidation, auto_invalidation);
        // With no request running and no pause, the push must be followed by stateReady; the next
        // test covers the other combinations.
        m.set_u32(core::executing, 0);
        m.set_u32(core::PauseFlag, 0);
        // Covers the 48 bytes of the request with a pattern, so a field that the entry point must
        // leave alone, such as chunkSize or id, still reads 0xEEEEEEEE afterwards.
        m.fill(kRequest, 48, 0xEE);
        u32 r = 3;
        for (const u32 a : c.args) m.cpu().regs.gpr[r++] = a;
        EXPECT_EQ(m.call(c.fn), 0x31u) << "the push's result";
        EXPECT_EQ(m.u32_at(kRequest + rq::command), c.command);
        EXPECT_EQ(m.u32_at(kRequest + rq::bufferAddr), c.buffer);
        EXPECT_EQ(m.u32_at(kRequest + rq::byteCount), c.length);
        EXPECT_EQ(m.u32_at(kRequest + rq::discOffset), c.offset);
        EXPECT_EQ(m.u32_at(kRequest + rq::doneSize), 0u);
        EXPECT_EQ(m.u32_at(kRequest + rq::callback), c.callback);
        EXPECT_EQ(m.u32_at(kRequest + rq::state), 2u);
        EXPECT_EQ(m.u32_at(kRequest + rq::chunkSize), 0xEEEEEEEEu) << "not the queue's";
        EXPECT_EQ(m.u32_at(kRequest + rq::id), 0xEEEEEEEEu);
        std::vector<u32> expected;
        // The cache is invalidated before interrupts are disabled. The push and the start of the
        // machine both fall between the disable and the restore.
        if (auto_invalidation != 0) expected.push_back(guest::DCInvalidateRange);
        expected.insert(expected.end(), {guest::OSDisableInterrupts, guest::__DVDPushWaitingQueue, guest::stateReady,
                                         guest::OSRestoreInterrupts});
        EXPECT_EQ(m.call_targets(), expected);
        if (auto_invalidation != 0) {
          EXPECT_EQ(m.calls()[0].arg(3), c.buffer);
          EXPECT_EQ(m.calls()[0].arg(4), c.length);
        }
        const StubCall push = m.calls_to(guest::__DVDPushWaitingQueue).at(0);
        EXPECT_EQ(push.arg(3), c.priority);
        EXPECT_EQ(push.arg(4), kRequest);
        EXPECT_EQ(m.calls_to(guest::OSRestoreInterrupts).at(0).arg(3), 0x77u);
        if (m.stores()) {
          // Checks order and completeness as well as values: seven stores, with the state at
          // 8051000C written after the other fields. An additional store outside the stack would
          // fail the comparison.
          EXPECT_EQ(m.stores_outside_stack(),
                    (std::vector<std::string>{
                        fmt::format("80510008: {:08X}", c.command), fmt::format("80510018: {:08X}", c.buffer),
                        fmt::format("80510014: {:08X}", c.length), fmt::format("80510010: {:08X}", c.offset),
                        "80510020: 00000000", fmt::format("80510028: {:08X}", c.callback), "8051000C: 00000002"}));
        }
      }
    }
  }
}

// A request is pushed in all four cases, but stateReady is entered only if executing and PauseFlag
// are both zero. Interrupts are restored last whichever way it goes.
TEST(DvdQueueing, StartsTheMachineOnlyWhenIdleAndNotPaused) {
  struct Case {
    u32 executing, pause;
    bool starts;
  };
  // The dummy block counts as a running request. Completions put it in executing before they call
  // the request's callback, so a request queued from inside a callback is pushed without being
  // started, and the stateReady that follows the callback can take it.
  for (const Case& c : {Case{0, 0, true}, Case{core::DummyCommandBlock, 0, false}, Case{0, 1, false},
                        Case{kRequest2, 0x80000000, false}}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("executing {:08X}, PauseFlag {:#x} ({})", c.executing, c.pause, way.name));
      CoreMachine m(way.lockstep);
      m.stub(guest::stateReady);
      m.set_u32(core::executing, c.executing);
      m.set_u32(core::PauseFlag, c.pause);
      m.call(guest::DVDReadAbsAsyncPrio, {kRequest, kBuffer, 0x100, 0, kRequestCallback, 1});
      EXPECT_EQ(m.calls_to(guest::stateReady).size(), c.starts ? 1u : 0u);
      EXPECT_EQ(m.call_targets().back(), guest::OSRestoreInterrupts);
    }
  }
}

TEST(DvdAccessors, SetAutoInvalidationGivesTheOldValueAndTheDiskIDIsLowMemory) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    CoreMachine m(way.lockstep);
    m.set_u32(core::autoInvalidation, 0x13);
    // The setter stores the whole word and returns the one it replaced. The first call therefore
    // gives 0x13 and stores 0, the second gives that 0 and stores 0xFFFFFFFF.
    EXPECT_EQ(m.call(guest::DVDSetAutoInvalidation, {0}), 0x13u);
    EXPECT_EQ(m.call(guest::DVDSetAutoInvalidation, {0xFFFFFFFF}), 0u);
    EXPECT_EQ(m.u32_at(core::autoInvalidation), 0xFFFFFFFFu);
    // The accessor returns the fixed start address of low memory. It does not read currID, which
    // this test has not set up, and it makes no call.
    EXPECT_EQ(m.call(guest::DVDGetCurrentDiskID), 0x80000000u);
    EXPECT_TRUE(m.calls().empty());
  }
}

// ---- stateReady -------------------------------------------------------------------------------

struct ReadyMachine : CoreMachine {
  explicit ReadyMachine(bool lockstep) : CoreMachine(lockstep) {
    // stateBusy and DVDReset are in the same unit as stateReady and would otherwise run for real.
    // With DVDReset stubbed, a ResumeFromHere of 0 after a resume must come from stateReady
    // itself, since the real DVDReset clears that global too.
    stub(guest::stateBusy);
    stub(guest::DVDReset);
    set_u32(core::executing, 0);
    set_u32(core::ResumeFromHere, 0);
    set_request(kRequest, 1, 0x100);
    forget_calls();
  }
};

TEST(DvdStateReady, AnEmptyQueueOrAPauseLeavesTheMachineIdle) {
  struct Case {
    const char* what;
    bool queued;
    u32 pause;
    u32 pausing;
  };
  // The empty case also has PauseFlag set and yet expects PausingFlag 0, which shows that the
  // queue is checked before the pause. In the paused case a flag of 2 gives a PausingFlag of 1, so
  // the flag is tested and not copied, and the request stays queued.
  for (const Case& c : {Case{"empty", false, 1, 0}, Case{"paused", true, 2, 1}}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ReadyMachine m(way.lockstep);
      // Starts out non-zero, so the 0 expected in executing below has to be written by stateReady.
      m.set_u32(core::executing, core::DummyCommandBlock);
      m.set_u32(core::PauseFlag, c.pause);
      m.set_u32(core::PausingFlag, 0);
      if (c.queued) m.queue = {kRequest};
      m.call(guest::stateReady);
      EXPECT_EQ(m.calls_with_lr(), (Calls{{guest::__DVDCheckWaitingQueue, 0x80338DC8}}));
      EXPECT_EQ(m.u32_at(core::executing), 0u);
      EXPECT_EQ(m.u32_at(core::PausingFlag), c.pausing);
      EXPECT_EQ(m.queue.size(), c.queued ? 1u : 0u);
    }
  }
}

TEST(DvdStateReady, TakesTheNextRequestAndStartsIt) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ReadyMachine m(way.lockstep);
    // Command 13 differs from the 1 that the constructor gave this request, so CurrCommand must
    // have been taken from the request. The second queue entry has to stay where it is, because
    // one pass starts one request.
    m.set_request(kRequest, 13);
    m.queue = {kRequest, kRequest2};
    m.call(guest::stateReady);
    EXPECT_EQ(m.calls_with_lr(), (Calls{{guest::__DVDCheckWaitingQueue, 0x80338DC8},
                                        {guest::__DVDPopWaitingQueue, 0x80338E00},
                                        {guest::stateBusy, 0x80338FE0}}));
    EXPECT_EQ(m.calls_to(guest::stateBusy).at(0).arg(3), kRequest);
    EXPECT_EQ(m.u32_at(core::executing), kRequest);
    EXPECT_EQ(m.u32_at(core::CurrCommand), 13u);
    EXPECT_EQ(m.u32_at(kRequest + rq::state), 1u);
    EXPECT_EQ(m.queue, std::vector<u32>{kRequest2});
  }
}

// With FatalErrorFlag set, a popped request is not started: its state becomes -1, its callback is
// called if it has one, and stateReady looks at the queue again. This repeats until the queue is
// empty, when executing returns to 0.
TEST(DvdStateReady, AFatalDriverEndsEveryQueuedRequestWithMinusOne) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ReadyMachine m(way.lockstep);
    m.set_u32(core::FatalErrorFlag, 1);
    m.set_request(kRequest, 1);
    // The last argument is the callback. With 0 there the request must still be popped and marked
    // with -1, but no call is made for it.
    m.set_request(kRequest2, 2, 0, 0, 0, 0);
    constexpr u32 kThird = 0x80510080;
    m.set_request(kThird, 3);
    m.queue = {kRequest, kRequest2, kThird};
    std::vector<u32> executing_seen;
    // Samples executing during the callback. The driver has to put the dummy block there first, so
    // that the failed request no longer counts as the running one.
    m.stub(kRequestCallback, [&](rt::Cpu& c) { executing_seen.push_back(rt::read32(c, core::executing)); });
    m.call(guest::stateReady);
    const std::vector<StubCall> callbacks = m.calls_to(kRequestCallback);
    ASSERT_EQ(callbacks.size(), 2u) << "not for the request without one";
    for (const StubCall& cb : callbacks) {
      EXPECT_EQ(i32(cb.arg(3)), -1);
      EXPECT_EQ(cb.lr, 0x80338E40u);
    }
    EXPECT_EQ(callbacks[0].arg(4), kRequest);
    EXPECT_EQ(callbacks[1].arg(4), kThird);
    if (!m.lockstep()) {
      EXPECT_EQ(executing_seen, (std::vector<u32>{core::DummyCommandBlock, core::DummyCommandBlock}));
    }
    for (const u32 r : {kRequest, kRequest2, kThird}) EXPECT_EQ(m.u32_at(r + rq::state), 0xFFFFFFFFu);
    EXPECT_EQ(m.u32_at(core::executing), 0u);
    EXPECT_TRUE(m.calls_to(guest::stateBusy).empty());
    EXPECT_EQ(m.u32_at(core::CurrCommand), 0u) << "not copied";
    // Three checks find a request and the fourth finds the queue empty, which ends the loop.
    EXPECT_EQ(m.calls_to(guest::__DVDCheckWaitingQueue).size(), 4u);
  }
}

struct ResumeCase {
  const char* what;
  u32 resume;
  u32 command;
  u32 state;    // of the request afterwards
  // The check and the pop are the same for every case, so the test puts them in front of this list
  // instead of repeating them here.
  Calls calls;  // after the pop
};

// ResumeFromHere selects an entry of the resume table, and zero means an ordinary start. The
// cover-wait points differ in the state they store: resume 4 gives state 5, for example, while
// resume 7 gives state 7. Whatever the point, the resume value is consumed, and the request
// becomes the running one before the dispatch.
TEST(DvdStateReady, ResumesAtThePointTheTableGives) {
  // The last two rows guard the bound check. Value 8 is the first past the table, so no block runs
  // and the marker state survives. 0x80000001 is negative when read as signed and would pass a
  // signed comparison; scaled by 4 it wraps to 4, the offset of entry 1, so a wrong check would
  // start a cover wait.
  const ResumeCase cases[] = {
      {"cover wait in state 6", 1, 1, 6, {{guest::DVDLowWaitCoverClose, 0x80338E98}}},
      {"cover wait in state 11", 2, 1, 11, {{guest::DVDLowWaitCoverClose, 0x80338EB0}}},
      {"cover wait in state 4", 3, 1, 4, {{guest::DVDLowWaitCoverClose, 0x80338EC8}}},
      {"cover wait in state 5", 4, 1, 5, {{guest::DVDLowWaitCoverClose, 0x80338EF8}}},
      {"cover wait in state 7", 7, 1, 7, {{guest::DVDLowWaitCoverClose, 0x80338EE0}}},
      {"the fatal point",
       6,
       2,
       0xFFFFFFFF,
       {{guest::__DVDStoreErrorCode, 0x80338FB8}, {guest::DVDLowStopMotor, 0x80338FC4}}},
      {"state 3 of a read",
       5,
       1,
       3,
       {{guest::DVDReset, 0x80338F68}, {guest::OSCreateAlarm, 0x80338F70}, {guest::OSSetAlarm, 0x80338FA4}}},
      {"beyond the table", 8, 1, 0x5A5A5A5A, {}},
      {"far beyond the table", 0x80000001, 1, 0x5A5A5A5A, {}},
  };
  for (const ResumeCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ReadyMachine m(way.lockstep);
      m.set_request(kRequest, c.command);
      m.queue = {kRequest};
      m.set_u32(core::ResumeFromHere, c.resume);
      // A value that only the fatal point uses: it passes the error remembered from the cancel on
      // to __DVDStoreErrorCode, where the loop below looks for it.
      m.set_u32(core::CancelLastError, 0x01234571);
      m.call(guest::stateReady);
      Calls expected = {{guest::__DVDCheckWaitingQueue, 0x80338DC8}, {guest::__DVDPopWaitingQueue, 0x80338E00}};
      expected.insert(expected.end(), c.calls.begin(), c.calls.end());
      EXPECT_EQ(m.calls_with_lr(), expected);
      EXPECT_EQ(m.u32_at(kRequest + rq::state), c.state);
      EXPECT_EQ(m.u32_at(core::ResumeFromHere), 0u);
      EXPECT_EQ(m.u32_at(core::executing), kRequest);
      EXPECT_EQ(m.u32_at(core::CurrCommand), c.command);
      for (const StubCall& call : m.calls()) {
        if (call.target == guest::DVDLowWaitCoverClose) {
          EXPECT_EQ(call.arg(3), kMotorStopped);
        }
        if (call.target == guest::__DVDStoreErrorCode) {
          EXPECT_EQ(call.arg(3), 0x01234571u);
        }
        if (call.target == guest::DVDLowStopMotor) {
          EXPECT_EQ(call.arg(3), kStateError);
        }
        if (call.target == guest::OSCreateAlarm) {
          EXPECT_EQ(call.arg(3), core::alarm);
        }
        if (call.target == guest::OSSetAlarm) {
          EXPECT_EQ(call.arg(3), core::alarm);
          // OSSetAlarm takes its 64-bit delay in r5 and r6, because the PowerPC calling convention
          // starts such a pair at an odd register. r4 thus carries no argument; what is compared
          // here is a leftover of the guest's arithmetic that the port reproduces.
          EXPECT_EQ(call.arg(4), 0x10624DD3u);
          EXPECT_EQ(call.arg(5), 0u);
          // The low half of the delay. A quarter of the 162000000 that CoreMachine stores is
          // 40500000, and 1.15 times that is 46575000, which fits in 32 bits and leaves the high
          // half in r5 at 0.
          EXPECT_EQ(call.arg(6), 46575000u);
          EXPECT_EQ(call.arg(7), kAlarmHandler);
        }
      }
    }
  }
}

TEST(DvdStateReady, TheStateThreePointEndsTheWaitingOnesOfSomeCommandsWithMinusFour) {
  // At the state-3 point these four commands are not retried through a reset and an alarm, as
  // command 1 is in the table above. The waiting queue is cleared, the request's callback gets -4,
  // and stateReady is entered again.
  for (const u32 command : {4u, 5u, 13u, 15u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("command {} ({})", command, way.name));
      ReadyMachine m(way.lockstep);
      m.set_request(kRequest, command);
      m.queue = {kRequest};
      m.set_u32(core::ResumeFromHere, 5);
      u32 executing_at_clear = 0, executing_at_callback = 0;
      // Replaces the default stub, which leaves the host-side queue alone. It empties the queue as
      // the guest function would, and notes that the request is still the running one at that
      // moment.
      m.stub(guest::__DVDClearWaitingQueue, [&](rt::Cpu& c) {
        executing_at_clear = rt::read32(c, core::executing);
        m.queue.clear();
      });
      m.stub(kRequestCallback, [&](rt::Cpu& c) { executing_at_callback = rt::read32(c, core::executing); });
      m.call(guest::stateReady);
      // The second queue check has the same return address as the first, since it comes from the
      // nested stateReady. That inner run finds nothing and sets executing to 0.
      EXPECT_EQ(m.calls_with_lr(), (Calls{{guest::__DVDCheckWaitingQueue, 0x80338DC8},
                                          {guest::__DVDPopWaitingQueue, 0x80338E00},
                                          {guest::__DVDClearWaitingQueue, 0x80338F38},
                                          {kRequestCallback, 0x80338F5C},
                                          {guest::__DVDCheckWaitingQueue, 0x80338DC8}}));
      EXPECT_EQ(i32(m.calls_to(kRequestCallback).at(0).arg(3)), -4);
      EXPECT_EQ(m.calls_to(kRequestCallback).at(0).arg(4), kRequest);
      // The request keeps state 3 although its callback was told -4; the result handed over and
      // the state stored are separate values.
      EXPECT_EQ(m.u32_at(kRequest + rq::state), 3u);
      EXPECT_EQ(m.u32_at(core::executing), 0u) << "the inner stateReady found the queue empty";
      EXPECT_EQ(m.u32_at(core::ResumeFromHere), 0u);
      if (!m.lockstep()) {
        EXPECT_EQ(executing_at_clear, kRequest);
        EXPECT_EQ(executing_at_callback, core::DummyCommandBlock);
      }
    }
  }
}

TEST(DvdStateReady, FollowsTheTableItFindsNotTheOneItExpects) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ReadyMachine m(way.lockstep);
    // Two entries are exchanged so that the outcome depends on the table in guest memory. A port
    // with the expected targets built in would send resume 1 to the cover wait and fail.
    m.set_u32(core::ResumeTable + 4 * 1, 0x80338FA8);  // resume 1 at the fatal point
    m.set_u32(core::ResumeTable + 4 * 6, 0x80338E84);  // resume 6 at the state-6 cover wait
    for (const u32 resume : {1u, 6u}) {
      // The machine is reused for the second resume value, so the log has to start empty for index
      // 2 to be the first call after the check and the pop.
      m.forget_calls();
      m.set_request(kRequest, 1);
      m.queue = {kRequest};
      m.set_u32(core::ResumeFromHere, resume);
      m.call(guest::stateReady);
      EXPECT_EQ(m.call_targets().at(2), resume == 1 ? guest::__DVDStoreErrorCode : guest::DVDLowWaitCoverClose);
      EXPECT_EQ(m.u32_at(kRequest + rq::state), resume == 1 ? 0xFFFFFFFFu : 6u);
    }
  }
}

// ---- stateBusy --------------------------------------------------------------------------------

struct BusyCase {
  u32 command;
  u32 target;
  u32 lr;
  std::vector<u32> args;  // r3 upward, the callback last
  // Whether the block writes the cover register back before issuing its command. The stop-motor
  // commands 3 and 15 are the two that do not touch it.
  bool cover;
  // The default equals the chunkSize that BusyMachine gives the request, so a case that names no
  // value expects the field to stay unchanged.
  u32 chunk = 0x33333333;  // chunkSize afterwards
};

struct BusyMachine : CoreMachine {
  explicit BusyMachine(bool lockstep) : CoreMachine(lockstep) {
    // Gives the cover register a fixed content, so the value written back can be checked. For
    // other addresses it returns no answer of its own.
    answer = [](u32 addr, u32) -> std::optional<u32> {
      if (addr == 0xCC006004) return 0x1F;
      return std::nullopt;
    };
    set_request(kRequest, 0, 0x300000, 0x1000, 0x33333333);
    set_u32(kRequest + rq::discOffset, 0x45600);
    set_u32(kRequest + rq::bufferAddr, kBuffer);
    // stateBusy reaches chunkSize through executing while taking the other fields from its
    // argument. Both must point to the same request here; a later test separates them.
    set_u32(core::executing, kRequest);
    set_u32(core::AutoFinishing, 0);
    set_u32(core::LastState, 0);
  }
};

TEST(DvdStateBusy, IssuesTheCommandOfTheBlockTheTableNames) {
  // In the read rows, buffer and offset are advanced by the 0x1000 bytes already done: 0x45600
  // becomes 0x46600. The rest, 0x300000 less 0x1000, is above the limit, so the chunk is 0x80000.
  // Commands 1 and 4 share a return address because the table sends both to one block.
  const BusyCase cases[] = {
      {1, guest::DVDLowRead, 0x803390B8, {kBuffer + 0x1000, 0x80000, 0x46600, kBusyCallback}, true, 0x80000},
      {2, guest::DVDLowSeek, 0x803390DC, {0x45600, kBusyCallback}, true},
      {3, guest::DVDLowStopMotor, 0x803390EC, {kBusyCallback}, false},
      {4, guest::DVDLowRead, 0x803390B8, {kBuffer + 0x1000, 0x80000, 0x46600, kBusyCallback}, true, 0x80000},
      {5, guest::DVDLowReadDiskID, 0x8033905C, {kBuffer, kBusyCallback}, true, 32},
      {6, guest::DVDLowAudioStream, 0x80339160, {0, 0x300000, 0x45600, kBusyCallback}, true, 1},
      {7, guest::DVDLowAudioStream, 0x8033918C, {0x10000, 0, 0, kBusyCallback}, true},
      {8, guest::DVDLowAudioStream, 0x803391C0, {0, 0, 0, kBusyCallback}, true},
      {9, guest::DVDLowRequestAudioStatus, 0x803391E4, {0, kBusyCallback}, true},
      {10, guest::DVDLowRequestAudioStatus, 0x80339208, {0x10000, kBusyCallback}, true},
      {11, guest::DVDLowRequestAudioStatus, 0x8033922C, {0x20000, kBusyCallback}, true},
      {12, guest::DVDLowRequestAudioStatus, 0x80339250, {0x30000, kBusyCallback}, true},
      {13, guest::DVDLowAudioBufferConfig, 0x80339278, {0x45600, 0x300000, kBusyCallback}, true},
      {14, guest::DVDLowInquiry, 0x803392A4, {kBuffer, kBusyCallback}, true, 32},
      {15, guest::DVDLowStopMotor, 0x803390FC, {kBusyCallback}, false},
  };
  for (const BusyCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("command {} ({})", c.command, way.name));
      BusyMachine m(way.lockstep);
      m.set_u32(kRequest + rq::command, c.command);
      m.call(guest::stateBusy, {kRequest});
      EXPECT_EQ(m.calls_with_lr(), (Calls{{c.target, c.lr}}));
      if (!m.calls().empty()) {
        for (u32 i = 0; i < c.args.size(); ++i) EXPECT_EQ(m.calls()[0].arg(3 + i), c.args[i]) << "r" << 3 + i;
      }
      EXPECT_EQ(m.mmio_log, c.cover ? kCoverBack : std::vector<std::string>{});
      EXPECT_EQ(m.u32_at(kRequest + rq::chunkSize), c.chunk);
      EXPECT_EQ(m.u32_at(core::LastState), guest::stateBusy);
      // Command 8 is the one that raises AutoFinishing; a later stream start looks at this flag
      // before it issues anything.
      EXPECT_EQ(m.u32_at(core::AutoFinishing), c.command == 8 ? 1u : 0u);
      // Issuing a command leaves doneSize alone. The count moves on in cbForStateBusy, when the
      // transfer has ended.
      EXPECT_EQ(m.u32_at(kRequest + rq::doneSize), 0x1000u);
    }
  }
}

TEST(DvdStateBusy, ReadsInTransfersOfAtMostHalfAMegabyte) {
  struct Case {
    u32 byte_count, done, chunk;
  };
  // The chunk is the smaller of byteCount less doneSize and 0x80000. Thus 0x80001 bytes go as
  // 0x80000 and then 1. The subtraction is unsigned: 0x10 less 0x20 wraps to 0xFFFFFFF0, so the
  // last case is cut to 0x80000 and does not come out small or negative.
  for (const Case& c : {Case{0x80000, 0, 0x80000}, Case{0x80001, 0, 0x80000}, Case{0x80001, 0x80000, 1},
                        Case{0x100020, 0x20, 0x80000}, Case{0x40, 0x20, 0x20}, Case{0x10, 0x20, 0x80000}}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{:#x} bytes, {:#x} done ({})", c.byte_count, c.done, way.name));
      BusyMachine m(way.lockstep);
      m.set_request(kRequest, 1, c.byte_count, c.done);
      m.set_u32(kRequest + rq::discOffset, 0x45600);
      m.set_u32(kRequest + rq::bufferAddr, kBuffer);
      m.call(guest::stateBusy, {kRequest});
      const StubCall read = m.calls_to(guest::DVDLowRead).at(0);
      EXPECT_EQ(read.arg(3), kBuffer + c.done);
      EXPECT_EQ(read.arg(4), c.chunk);
      EXPECT_EQ(read.arg(5), 0x45600 + c.done);
      EXPECT_EQ(m.u32_at(kRequest + rq::chunkSize), c.chunk);
    }
  }
}

// While a stream is finishing on its own, command 6 asks for the stream status instead of starting
// a stream. The chunkSize it leaves tells the completion which of the two was issued: 0 for a
// status request, 1 for a real start.
TEST(DvdStateBusy, TheStreamStartOnlyAsksForTheStatusWhileAutoFinishing) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    BusyMachine m(way.lockstep);
    m.set_u32(kRequest + rq::command, 6);
    m.set_u32(core::AutoFinishing, 5);
    // The chunk size goes to the running request, not to the argument.
    m.set_u32(core::executing, kRequest2);
    // Starts at a value that is neither 0 nor 1, so both results written to this field below can
    // be seen as stores.
    m.set_u32(kRequest2 + rq::chunkSize, 0x77);
    m.call(guest::stateBusy, {kRequest});
    EXPECT_EQ(m.calls_with_lr(), (Calls{{guest::DVDLowRequestAudioStatus, 0x80339138}}));
    EXPECT_EQ(m.calls()[0].arg(3), 0u);
    EXPECT_EQ(m.calls()[0].arg(4), kBusyCallback);
    EXPECT_EQ(m.u32_at(kRequest2 + rq::chunkSize), 0u);
    EXPECT_EQ(m.u32_at(kRequest + rq::chunkSize), 0x33333333u);
    EXPECT_EQ(m.u32_at(core::AutoFinishing), 5u);
    m.forget_calls();
    // With the flag down, the same command issues the stream itself. The 1 again goes into the
    // running request, while the length comes from the argument.
    m.set_u32(core::AutoFinishing, 0);
    m.call(guest::stateBusy, {kRequest});
    EXPECT_EQ(m.u32_at(kRequest2 + rq::chunkSize), 1u);
    EXPECT_EQ(m.calls_to(guest::DVDLowAudioStream).at(0).arg(4), 0x300000u) << "the argument's byteCount";
  }
}

TEST(DvdStateBusy, IssuesNothingAboveFifteenAndFollowsAPermutedTable) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    BusyMachine m(way.lockstep);
    // 16 is the first command past the table, and 0xFFFFFFFF below shows that the bound is
    // compared unsigned. LastState is recorded before the command is looked at, so it is set even
    // when no block runs.
    m.set_u32(kRequest + rq::command, 16);
    m.call(guest::stateBusy, {kRequest});
    EXPECT_TRUE(m.calls().empty());
    EXPECT_TRUE(m.mmio_log.empty());
    EXPECT_EQ(m.u32_at(core::LastState), guest::stateBusy);
    m.set_u32(kRequest + rq::command, 0xFFFFFFFF);
    m.call(guest::stateBusy, {kRequest});
    EXPECT_TRUE(m.calls().empty());
    // Command 2 sent to the stop-motor block, command 3 to the seek.
    m.set_u32(core::CommandTable + 8, 0x803390F0);
    m.set_u32(core::CommandTable + 12, 0x803390BC);
    m.set_u32(kRequest + rq::command, 2);
    m.call(guest::stateBusy, {kRequest});
    m.set_u32(kRequest + rq::command, 3);
    m.call(guest::stateBusy, {kRequest});
    EXPECT_EQ(m.calls_with_lr(), (Calls{{guest::DVDLowStopMotor, 0x803390FC}, {guest::DVDLowSeek, 0x803390DC}}));
  }
}

// ---- cbForStateBusy ---------------------------------------------------------------------------

struct CompletionMachine : CoreMachine {
  explicit CompletionMachine(bool lockstep) : CoreMachine(lockstep) {
    // These four are in the core unit and would run on from the completion. As stubs they end each
    // path at its first step outside cbForStateBusy, so executing and the state still show what
    // the completion left.
    stub(guest::stateReady);
    stub(guest::stateBusy);
    stub(guest::DVDReset);
    stub(guest::cbForStateError);
    answer = [this](u32 addr, u32) -> std::optional<u32> {
      // Two registers are served from members: the bytes left of a transfer and the immediate
      // result. They are read at the time of the access, so a test sets them after construction
      // and before run.
      if (addr == 0xCC006018) return remaining;
      if (addr == 0xCC006020) return immediate;
      return std::nullopt;
    };
    set_u32(core::executing, kRequest);
    set_u32(core::Canceling, 0);
    set_u32(core::CancelCallback, kCancelCallback);
    // Starting values chosen to show changes: a retry count of 3 must become 0 or stay, and 0x99
    // and 0x44 survive unless the driver writes those globals.
    set_u32(core::NumInternalRetry, 3);
    set_u32(core::ResetRequired, 0);
    set_u32(core::ResumeFromHere, 0x99);
    set_u32(core::AutoFinishing, 0x44);
  }
  // Sets the command both in CurrCommand and in the running request, so the two agree as they do
  // after stateReady. kind is the completion code passed in r3. Call set_request first: it fills
  // the other fields, and run leaves them alone.
  void run(u32 command, u32 kind) {
    set_u32(core::CurrCommand, command);
    set_u32(kRequest + rq::command, command);
    call(guest::cbForStateBusy, {kind});
  }
  u32 remaining = 0;
  u32 immediate = 0;
};

// Code 16 is handled ahead of everything that depends on the command. A read would otherwise count
// its bytes, and command 3 would enter its stop-motor branch; instead all three commands make the
// same calls, and no register is read.
TEST(DvdCompletion, ATimeoutStoresItsCodeResetsAndEntersTheErrorState) {
  for (const u32 command : {1u, 3u, 9u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("command {} ({})", command, way.name));
      CompletionMachine m(way.lockstep);
      m.set_request(kRequest, command, 0x1000, 0, 0x1000);
      m.run(command, 16);
      EXPECT_EQ(m.calls_with_lr(), (Calls{{guest::__DVDStoreErrorCode, 0x803392F0},
                                          {guest::DVDReset, 0x803392F4},
                                          {guest::cbForStateError, 0x803392FC}}));
      EXPECT_EQ(m.calls()[0].arg(3), 0x01234568u);
      EXPECT_EQ(m.calls()[2].arg(3), 0u);
      EXPECT_EQ(m.u32_at(kRequest + rq::state), 0xFFFFFFFFu);
      EXPECT_TRUE(m.mmio_log.empty()) << "no bytes counted";
      EXPECT_EQ(m.u32_at(kRequest + rq::doneSize), 0u);
    }
  }
}

TEST(DvdCompletion, TheStopMotorCommandsWaitForTheCoverOrFailOnAnError) {
  struct Case {
    u32 command, kind;
    Calls calls;
    u32 state, reset_required, retries;
  };
  // For commands 3 and 15, bit 2 of the code decides. Codes 2 and 3 have it and end in state -1;
  // codes 0, 1 and 8 lack it and lead to the cover wait in state 7. Command 15 additionally sets
  // ResetRequired there. The retry count is zeroed on the cover-wait path and left at 3 on the
  // error path.
  const Case cases[] = {
      {3, 2, {{guest::__DVDStoreErrorCode, 0x80339338}, {guest::DVDLowStopMotor, 0x80339344}}, 0xFFFFFFFF, 0, 3},
      {15, 3, {{guest::__DVDStoreErrorCode, 0x80339338}, {guest::DVDLowStopMotor, 0x80339344}}, 0xFFFFFFFF, 0, 3},
      {3, 1, {{guest::DVDLowWaitCoverClose, 0x803393FC}}, 7, 0, 0},
      {15, 1, {{guest::DVDLowWaitCoverClose, 0x803393FC}}, 7, 1, 0},
      {15, 8, {{guest::DVDLowWaitCoverClose, 0x803393FC}}, 7, 1, 0},
      {3, 0, {{guest::DVDLowWaitCoverClose, 0x803393FC}}, 7, 0, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("command {} kind {} ({})", c.command, c.kind, way.name));
      CompletionMachine m(way.lockstep);
      m.set_request(kRequest, c.command);
      m.run(c.command, c.kind);
      EXPECT_EQ(m.calls_with_lr(), c.calls);
      for (const StubCall& call : m.calls()) {
        if (call.target == guest::__DVDStoreErrorCode) {
          EXPECT_EQ(call.arg(3), 0x01234567u);
        }
        if (call.target == guest::DVDLowStopMotor) {
          EXPECT_EQ(call.arg(3), kStateError);
        }
        if (call.target == guest::DVDLowWaitCoverClose) {
          EXPECT_EQ(call.arg(3), kMotorStopped);
        }
      }
      EXPECT_EQ(m.u32_at(kRequest + rq::state), c.state);
      EXPECT_EQ(m.u32_at(core::ResetRequired), c.reset_required);
      EXPECT_EQ(m.u32_at(core::NumInternalRetry), c.retries);
      // Neither outcome finishes the request yet: it stays the running one while the driver waits
      // for the low-level layer to call back.
      EXPECT_EQ(m.u32_at(core::executing), kRequest);
      EXPECT_TRUE(m.mmio_log.empty());
    }
  }
}

// A pending cancel honoured: the request ends with -3, then the cancel
// callback, then the next request.
struct CancelCase {
  const char* what;
  u32 command, kind;
  u32 byte_count, done, chunk, remaining;
  // The expected ResumeFromHere. A stopped motor records 7, which the resume table maps to the
  // cover wait in state 7; the other cases record 0, so the next request starts normally.
  u32 resume;
  Calls calls;
  u32 retries;
};

TEST(DvdCompletion, APendingCancelEndsTheRequestAndRecordsWhereToResume) {
  // In the second row the transfer brings 0x1000 of 0x2000 bytes, yet the cancel ends the request
  // instead of issuing the rest. In the last row the code signals an error, but 0x1000 done plus
  // 0x1000 arrived reaches byteCount, so it is treated as finished. Its retry count stays 3, since
  // only the completions without an error clear it.
  const CancelCase cases[] = {
      {"stopped motor",
       3,
       1,
       0,
       0,
       0,
       0,
       7,
       {{kRequestCallback, 0x803393B0}, {kCancelCallback, 0x803393CC}, {guest::stateReady, 0x803393D0}},
       0},
      {"transfer complete",
       1,
       1,
       0x2000,
       0,
       0x1000,
       0,
       0,
       {{kRequestCallback, 0x8033950C}, {kCancelCallback, 0x80339528}, {guest::stateReady, 0x8033952C}},
       0},
      {"other command complete",
       2,
       1,
       0,
       0,
       0,
       0,
       0,
       {{kRequestCallback, 0x8033950C}, {kCancelCallback, 0x80339528}, {guest::stateReady, 0x8033952C}},
       0},
      {"error after the last byte",
       4,
       2,
       0x2000,
       0x1000,
       0x1000,
       0,
       0,
       {{kRequestCallback, 0x803397FC}, {kCancelCallback, 0x80339818}, {guest::stateReady, 0x8033981C}},
       3},
  };
  for (const CancelCase& c : cases) {
    for (const bool with_callbacks : {true, false}) {
      for (const Way& way : driver_testing::kWays) {
        SCOPED_TRACE(fmt::format("{}{} ({})", c.what, with_callbacks ? "" : " without callbacks", way.name));
        CompletionMachine m(way.lockstep);
        m.set_request(kRequest, c.command, c.byte_count, c.done, c.chunk, with_callbacks ? kRequestCallback : 0);
        m.set_u32(core::CancelCallback, with_callbacks ? kCancelCallback : 0);
        m.set_u32(core::Canceling, 1);
        m.remaining = c.remaining;
        u32 state_at_callback = 0, executing_at_callback = 0;
        // Samples the state and executing inside the callback, to show that both are updated
        // before the caller hears of the cancel.
        m.stub(kRequestCallback, [&](rt::Cpu& cpu) {
          state_at_callback = rt::read32(cpu, kRequest + rq::state);
          executing_at_callback = rt::read32(cpu, core::executing);
        });
        m.run(c.command, c.kind);
        Calls expected = c.calls;
        // The first two entries are the request's callback and the cancel callback. With both
        // addresses 0 just the call of stateReady remains, at the same return address.
        if (!with_callbacks) expected.erase(expected.begin(), expected.begin() + 2);
        EXPECT_EQ(m.calls_with_lr(), expected);
        if (with_callbacks) {
          EXPECT_EQ(i32(m.calls()[0].arg(3)), -3);
          EXPECT_EQ(m.calls()[0].arg(4), kRequest);
          EXPECT_EQ(m.calls()[1].arg(3), 0u);
          EXPECT_EQ(m.calls()[1].arg(4), kRequest);
          if (!m.lockstep()) {
            EXPECT_EQ(state_at_callback, 10u);
            EXPECT_EQ(executing_at_callback, core::DummyCommandBlock);
          }
        }
        EXPECT_EQ(m.u32_at(kRequest + rq::state), 10u);
        EXPECT_EQ(m.u32_at(core::Canceling), 0u);
        EXPECT_EQ(m.u32_at(core::ResumeFromHere), c.resume);
        // Still the dummy block because stateReady is a stub here; the real one would go on to
        // replace it with the next request or 0.
        EXPECT_EQ(m.u32_at(core::executing), core::DummyCommandBlock);
        EXPECT_EQ(m.u32_at(core::NumInternalRetry), c.retries);
        if (m.stores()) {
          // ResumeFromHere, Canceling, executing, state: in this order.
          std::vector<std::string> order;
          // A log entry begins with its address in eight hex digits. Stores to other globals are
          // passed over, but a second store to one of these four would add an entry and fail the
          // comparison.
          for (const std::string& s : m.stores_outside_stack()) {
            const std::string a = s.substr(0, 8);
            if (a == "804D72C0" || a == "804D72B8" || a == "804D7298" || a == "8051000C") order.push_back(a);
          }
          EXPECT_EQ(order, (std::vector<std::string>{"804D72C0", "804D72B8", "804D7298", "8051000C"}));
        }
      }
    }
  }
}

TEST(DvdCompletion, ABreakEndsTheRequestAsCanceledWithoutTouchingTheResumePoint) {
  // Code 9 also has the success bit and code 10 the error bit, yet both end like a plain 8. With a
  // cancel pending, the break is therefore recognised before success or error is considered.
  for (const u32 kind : {8u, 9u, 10u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("kind {} ({})", kind, way.name));
      CompletionMachine m(way.lockstep);
      m.set_request(kRequest, 1, 0x2000, 0, 0x1000);
      m.set_u32(core::Canceling, 1);
      // Half of the 0x1000-byte chunk is still outstanding, so doneSize must go from 0 to 0x800:
      // the bytes are counted before the break is dealt with.
      m.remaining = 0x800;
      m.run(1, kind);
      EXPECT_EQ(
          m.calls_with_lr(),
          (Calls{{kRequestCallback, 0x80339494}, {kCancelCallback, 0x803394B0}, {guest::stateReady, 0x803394B4}}));
      EXPECT_EQ(i32(m.calls()[0].arg(3)), -3);
      EXPECT_EQ(m.calls()[1].arg(3), 0u);
      EXPECT_EQ(m.calls()[1].arg(4), kRequest);
      EXPECT_EQ(m.u32_at(kRequest + rq::state), 10u);
      EXPECT_EQ(m.u32_at(kRequest + rq::doneSize), 0x800u) << "the bytes that did arrive";
      EXPECT_EQ(m.u32_at(core::Canceling), 0u);
      EXPECT_EQ(m.u32_at(core::ResumeFromHere), 0x99u);
      EXPECT_EQ(m.u32_at(core::executing), core::DummyCommandBlock);
      EXPECT_EQ(m.u32_at(core::NumInternalRetry), 3u);
    }
  }
}

struct DoneCase {
  const char* what;
  u32 command, kind;
  // For the transfer commands the new count is done plus chunk less remaining. An example from the
  // table: 0x800 plus 0x800 less 4 gives 0xFFC.
  u32 byte_count, done, chunk, remaining, immediate;
  Calls calls;
  // Compared only if the case expects the request callback to be called; elsewhere it is a filler
  // 0.
  i32 result;  // of the request callback
  u32 state;
  u32 done_after;
  u32 retries;
};

TEST(DvdCompletion, FinishesOrContinuesByCommand) {
  // Bit 1 of the code means success, whatever else is set: the codes 3 and 5 below complete
  // normally. A transfer continues through stateBusy until its count reaches byteCount, so one
  // that is 0x400 short of 0x1000 stands at 0xC00 and is issued again. The stream queries return
  // the immediate register, for commands 10 and 11 shifted left by two with the top bits dropped:
  // 0x12345678 becomes 0x48D159E0, and 0x40000003 becomes 0xC.
  const DoneCase cases[] = {
      {"a read with more to come",
       1,
       1,
       0x80001,
       0,
       0x80000,
       0,
       0,
       {{guest::stateBusy, 0x80339580}},
       0,
       0x5A5A5A5A,
       0x80000,
       0},
      {"the last transfer of a read",
       1,
       1,
       0x80001,
       0x80000,
       1,
       0,
       0,
       {{kRequestCallback, 0x803395B0}, {guest::stateReady, 0x803395B4}},
       0x80001,
       0,
       0x80001,
       0},
      {"a short transfer",
       4,
       1,
       0x1000,
       0,
       0x1000,
       0x400,
       0,
       {{guest::stateBusy, 0x80339580}},
       0,
       0x5A5A5A5A,
       0xC00,
       0},
      {"the disc identity",
       5,
       1,
       32,
       0,
       32,
       0,
       0,
       {{kRequestCallback, 0x803395B0}, {guest::stateReady, 0x803395B4}},
       32,
       0,
       32,
       0},
      {"the drive information",
       14,
       1,
       32,
       0,
       32,
       0,
       0,
       {{kRequestCallback, 0x803395B0}, {guest::stateReady, 0x803395B4}},
       32,
       0,
       32,
       0},
      {"stream status 9",
       9,
       1,
       0,
       0,
       0,
       0,
       0x80000003,
       {{kRequestCallback, 0x80339644}, {guest::stateReady, 0x80339648}},
       i32(0x80000003),
       0,
       0,
       0},
      {"stream status 10",
       10,
       1,
       0,
       0,
       0,
       0,
       0x40000003,
       {{kRequestCallback, 0x80339644}, {guest::stateReady, 0x80339648}},
       0x0000000C,
       0,
       0,
       0},
      {"stream status 11",
       11,
       1,
       0,
       0,
       0,
       0,
       0x12345678,
       {{kRequestCallback, 0x80339644}, {guest::stateReady, 0x80339648}},
       0x48D159E0,
       0,
       0,
       0},
      {"stream status 12",
       12,
       1,
       0,
       0,
       0,
       0,
       0x12345678,
       {{kRequestCallback, 0x80339644}, {guest::stateReady, 0x80339648}},
       0x12345678,
       0,
       0,
       0},
      {"stream start issued",
       6,
       1,
       0x100,
       0,
       1,
       0,
       1,
       {{kRequestCallback, 0x80339704}, {guest::stateReady, 0x80339708}},
       0,
       0,
       0,
       0},
      {"stream still playing",
       6,
       1,
       0x100,
       0,
       0,
       0,
       0xFFFFFFFF,
       {{kRequestCallback, 0x803396A4}, {guest::stateReady, 0x803396A8}},
       -2,
       9,
       0,
       0},
      {"seek", 2, 1, 0, 0, 0, 0, 0, {{kRequestCallback, 0x80339738}, {guest::stateReady, 0x8033973C}}, 0, 0, 0, 0},
      {"stream stop",
       7,
       3,
       0,
       0,
       0,
       0,
       0,
       {{kRequestCallback, 0x80339738}, {guest::stateReady, 0x8033973C}},
       0,
       0,
       0,
       0},
      {"buffer configuration",
       13,
       5,
       0,
       0,
       0,
       0,
       0,
       {{kRequestCallback, 0x80339738}, {guest::stateReady, 0x8033973C}},
       0,
       0,
       0,
       0},
      {"an error after the last byte",
       1,
       2,
       0x1000,
       0x800,
       0x800,
       0,
       0,
       {{kRequestCallback, 0x8033985C}, {guest::stateReady, 0x80339860}},
       0x1000,
       0,
       0x1000,
       3},
      {"an error before the last byte",
       1,
       4,
       0x1000,
       0x800,
       0x800,
       4,
       0,
       {{guest::DVDLowRequestError, 0x80339870}},
       0,
       0x5A5A5A5A,
       0xFFC,
       3},
      {"an error of the disc identity before the end",
       5,
       0,
       32,
       0,
       32,
       32,
       0,
       {{guest::DVDLowRequestError, 0x80339870}},
       0,
       0x5A5A5A5A,
       0,
       3},
      {"an error of the drive information after the end",
       14,
       2,
       32,
       0,
       32,
       0,
       0,
       {{guest::__DVDStoreErrorCode, 0x80339764}, {guest::DVDLowStopMotor, 0x80339770}},
       0,
       0xFFFFFFFF,
       32,
       3},
      {"an error of a seek", 2, 2, 0, 0, 0, 0, 0, {{guest::DVDLowRequestError, 0x80339870}}, 0, 0x5A5A5A5A, 0, 3},
      {"an error of a status request",
       9,
       0x20,
       0,
       0,
       0,
       0,
       0,
       {{guest::DVDLowRequestError, 0x80339870}},
       0,
       0x5A5A5A5A,
       0,
       3},
  };
  // Without the success bit, a read that has all its bytes still ends normally and reports them.
  // One that lacks bytes, or a command that moves no data, asks the drive for the error. Command
  // 14 is treated differently even with its 32 bytes complete: the error code is stored, the motor
  // is stopped and the state becomes -1.
  for (const DoneCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      CompletionMachine m(way.lockstep);
      m.set_request(kRequest, c.command, c.byte_count, c.done, c.chunk);
      m.set_u32(kRequest + rq::discOffset, 0x7700);
      m.remaining = c.remaining;
      m.immediate = c.immediate;
      u32 state_at_callback = 0;
      // The callback has to find the final state already stored, so the sample is compared with
      // the state expected at the end.
      m.stub(kRequestCallback, [&](rt::Cpu& cpu) { state_at_callback = rt::read32(cpu, kRequest + rq::state); });
      m.run(c.command, c.kind);
      EXPECT_EQ(m.calls_with_lr(), c.calls);
      const std::vector<StubCall> callbacks = m.calls_to(kRequestCallback);
      if (!callbacks.empty()) {
        EXPECT_EQ(i32(callbacks[0].arg(3)), c.result);
        EXPECT_EQ(callbacks[0].arg(4), kRequest);
        EXPECT_EQ(m.u32_at(core::executing), core::DummyCommandBlock);
        if (!m.lockstep()) {
          EXPECT_EQ(state_at_callback, c.state);
        }
      } else {
        // No callback means that the request is not finished. It must remain the running one,
        // because the next completion finds it through executing.
        EXPECT_EQ(m.u32_at(core::executing), kRequest);
      }
      for (const StubCall& call : m.calls()) {
        if (call.target == guest::stateBusy) {
          EXPECT_EQ(call.arg(3), kRequest);
        }
        if (call.target == guest::DVDLowRequestError) {
          EXPECT_EQ(call.arg(3), kGettingError);
        }
        if (call.target == guest::__DVDStoreErrorCode) {
          EXPECT_EQ(call.arg(3), 0x01234567u);
        }
        if (call.target == guest::DVDLowStopMotor) {
          EXPECT_EQ(call.arg(3), kStateError);
        }
      }
      // The marker 0x5A5A5A5A is expected where the request goes on or its error is still being
      // asked for, so the state is not written on those paths.
      EXPECT_EQ(m.u32_at(kRequest + rq::state), c.state);
      EXPECT_EQ(m.u32_at(kRequest + rq::doneSize), c.done_after);
      // A success clears the count even when more transfers follow; the error paths keep the 3.
      EXPECT_EQ(m.u32_at(core::NumInternalRetry), c.retries);
      EXPECT_EQ(m.u32_at(core::ResumeFromHere), 0x99u);
      // The transfer length register is read once for the transfer commands.
      const bool transfer = c.command == 1 || c.command == 4 || c.command == 5 || c.command == 14;
      // The count of arrived bytes is taken on success and on error alike, so the register read
      // does not depend on the code. Commands that move no data through it must not read it at
      // all.
      EXPECT_EQ(std::count(m.mmio_log.begin(), m.mmio_log.end(), read(0xCC006018)), transfer ? 1 : 0);
    }
  }
}

TEST(DvdCompletion, AStreamStartWhoseStatusShowsSilenceIsIssuedForReal) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    CompletionMachine m(way.lockstep);
    // The final 0 is chunkSize, which marks the finished command as a status request and not a
    // stream start.
    m.set_request(kRequest, 6, 0x3456, 0, 0);
    m.set_u32(kRequest + rq::discOffset, 0x7700);
    // Every bit but the lowest is set. The table above has the same situation with 0xFFFFFFFF,
    // which ends the request with -2 and state 9, so the lowest bit alone decides whether the
    // stream counts as still playing.
    m.immediate = 0xFFFFFFFE;
    m.run(6, 1);
    EXPECT_EQ(m.calls_with_lr(), (Calls{{guest::DVDLowAudioStream, 0x803396D8}}));
    EXPECT_EQ(m.calls()[0].arg(3), 0u);
    EXPECT_EQ(m.calls()[0].arg(4), 0x3456u);
    EXPECT_EQ(m.calls()[0].arg(5), 0x7700u);
    EXPECT_EQ(m.calls()[0].arg(6), kBusyCallback);
    EXPECT_EQ(m.u32_at(core::AutoFinishing), 0u);
    // Raised from 0 to 1 as the real start goes out, so the next completion takes the path of an
    // issued stream and ends the request. Until then state and executing stay as they are.
    EXPECT_EQ(m.u32_at(kRequest + rq::chunkSize), 1u);
    EXPECT_EQ(m.u32_at(kRequest + rq::state), 0x5A5A5A5Au);
    EXPECT_EQ(m.u32_at(core::executing), kRequest);
    EXPECT_EQ(m.mmio_log, (std::vector<std::string>{read(0xCC006020)}));
  }
}

TEST(DvdCompletion, ARequestWithoutCallbackStillStartsTheNext) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    CompletionMachine m(way.lockstep);
    m.set_request(kRequest, 9, 0, 0, 0, 0);
    m.immediate = 5;
    m.run(9, 1);
    // The return address is the same as for a status request with a callback: a callback of 0
    // skips that one call and nothing after it.
    EXPECT_EQ(m.calls_with_lr(), (Calls{{guest::stateReady, 0x80339648}}));
    EXPECT_EQ(m.u32_at(kRequest + rq::state), 0u);
  }
}

// ---- DVDInit and DVDReset ---------------------------------------------------------------------

TEST(DvdInit, InitialisesOnceAndReportsByTheBootMagic) {
  struct Case {
    const char* what;
    u32 magic;
    // The calls after the seven that each case shares. The strings are the guest addresses handed
    // to OSReport, in order.
    Calls tail;
    std::vector<u32> strings;
    u32 first_time;
  };
  // The two known values are compared exactly: 0x0D15EA5F, one above the boot's magic, is handled
  // like 0. FirstTimeInBootrom is raised in just those two cases, and only the development magic
  // loads the file table.
  const Case cases[] = {
      {"the development magic",
       0xE5207C22,
       {{guest::OSReport, 0x80337E8C}, {guest::OSReport, 0x80337E98}, {guest::__fstLoad, 0x80337E9C}},
       {0x80400E80, 0x80400E98},
       0},
      {"the boot's magic", 0x0D15EA5E, {{guest::OSReport, 0x80337EB8}}, {0x80400EA4}, 0},
      {"another magic", 0x0D15EA5F, {{guest::OSReport, 0x80337ECC}}, {0x80400EC0}, 1},
      {"no magic", 0, {{guest::OSReport, 0x80337ECC}}, {0x80400EC0}, 1},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      CoreMachine m(way.lockstep);
      m.set_u32(0x80000020, c.magic);
      m.set_u32(core::DVDInitialized, 0);
      m.set_u32(core::FirstTimeInBootrom, 0);
      // Cleared along with currID, so the 0x80000000 expected in both afterwards has to be stored
      // by DVDInit.
      m.set_u32(core::bootInfo, 0);
      m.set_u32(core::currID, 0);
      m.call(guest::DVDInit);
      Calls expected = {{guest::OSInitAlarm, 0x80337E14},
                        {guest::__DVDFSInit, 0x80337E20},
                        {guest::__DVDClearWaitingQueue, 0x80337E24},
                        {guest::__DVDInitWA, 0x80337E28},
                        {guest::__OSSetInterruptHandler, 0x80337E44},
                        {guest::__OSUnmaskInterrupts, 0x80337E4C},
                        {guest::OSInitThreadQueue, 0x80337E54}};
      expected.insert(expected.end(), c.tail.begin(), c.tail.end());
      EXPECT_EQ(m.calls_with_lr(), expected);
      const std::vector<StubCall> handler = m.calls_to(guest::__OSSetInterruptHandler);
      ASSERT_EQ(handler.size(), 1u);
      // Interrupt 21 and the mask 0x400 below name the same source: masks count from the top bit,
      // and 0x80000000 shifted right by 21 is 0x400.
      EXPECT_EQ(handler[0].arg(3), 21u);
      EXPECT_EQ(handler[0].arg(4), guest::__DVDInterruptHandler);
      EXPECT_EQ(m.calls_to(guest::__OSUnmaskInterrupts).at(0).arg(3), 0x400u);
      EXPECT_EQ(m.calls_to(guest::OSInitThreadQueue).at(0).arg(3), core::DVDThreadQueue);
      const std::vector<StubCall> reports = m.calls_to(guest::OSReport);
      ASSERT_EQ(reports.size(), c.strings.size());
      for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].arg(3), c.strings[i]);
        // OSReport takes variable arguments. Under the PowerPC convention the caller uses CR bit 6
        // to say whether floating-point registers carry some of them, so it must be clear for
        // these calls.
        EXPECT_FALSE(reports[i].float_args()) << "CR bit 6 cleared";
      }
      EXPECT_EQ(m.mmio_log, (std::vector<std::string>{write(0xCC006000, 0x2A), write(0xCC006004, 0)}));
      EXPECT_EQ(m.u32_at(core::DVDInitialized), 1u);
      EXPECT_EQ(m.u32_at(core::bootInfo), 0x80000000u);
      EXPECT_EQ(m.u32_at(core::currID), 0x80000000u);
      EXPECT_EQ(m.u32_at(core::FirstTimeInBootrom), c.first_time);
      // A second call does nothing.
      m.forget_calls();
      m.mmio_log.clear();
      // A value the first call did not leave. If DVDInit ran its body again it would overwrite
      // this with 0x80000000, so finding 0x12 shows that it returned because DVDInitialized was
      // set.
      m.set_u32(core::bootInfo, 0x12);
      m.call(guest::DVDInit);
      EXPECT_TRUE(m.calls().empty());
      EXPECT_TRUE(m.mmio_log.empty());
      EXPECT_EQ(m.u32_at(core::bootInfo), 0x12u);
    }
  }
}

TEST(DvdInit, SetsDVDInitializedBeforeTheFileSystemStarts) {
  CoreMachine m(false);
  // Neither 0 nor 1, so the test also fails if the stub is never reached. With the flag up this
  // early, a DVDInit called from within the start-up would return at once instead of starting
  // over.
  u32 seen = 0xFF;
  m.stub(guest::__DVDFSInit, [&](rt::Cpu& c) { seen = rt::read32(c, core::DVDInitialized); });
  m.set_u32(0x80000020, 0x0D15EA5E);
  m.call(guest::DVDInit);
  EXPECT_EQ(seen, 1u);
}

TEST(DvdReset, ResetsTheDriveClearsItsStatusAndForgetsTheResumePoint) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    CoreMachine m(way.lockstep);
    m.answer = [](u32 addr, u32) -> std::optional<u32> {
      if (addr == 0xCC006004) return 0x1F;
      return std::nullopt;
    };
    // Both globals start non-zero so that clearing them is visible. Dropping the resume point
    // matters because stateReady would otherwise jump through the resume table for the next
    // request.
    m.set_u32(core::ResetRequired, 1);
    m.set_u32(core::ResumeFromHere, 5);
    m.call(guest::DVDReset);
    EXPECT_EQ(m.calls_with_lr(), (Calls{{guest::DVDLowReset, 0x80339B18}}));
    // The control write comes first, then the cover register is read and its 0x1F written back.
    // The calls and the register accesses are logged separately, so their order relative to
    // DVDLowReset is not checked here.
    EXPECT_EQ(m.mmio_log,
              (std::vector<std::string>{write(0xCC006000, 0x2A), read(0xCC006004), write(0xCC006004, 0x1F)}));
    EXPECT_EQ(m.u32_at(core::ResetRequired), 0u);
    EXPECT_EQ(m.u32_at(core::ResumeFromHere), 0u);
  }
}

}  // namespace
}  // namespace korv::game::dvd_testing

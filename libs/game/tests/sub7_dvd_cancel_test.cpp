// The disc driver's cancellation, reset preparation and status queries:
// DVDCancelAsync's blocks with their known return addresses, the
// synchronous cancel and its wait, the drive status with its state-3 fold,
// DVDCheckDisk's blocks and cover test, and the reset preparation's pause,
// cancels and resume. By the ports alone and in lockstep; the two tables
// of blocks are data the tests lay out (and permute).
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

using Calls = std::vector<std::pair<u32, u32>>;

constexpr u32 kRequest = 0x80510000, kRequest2 = 0x80510040, kRequest3 = 0x80510080;
// kMotorStopped is the callback DVDLowClearCallback has to hand back for a cover-wait cancel to go
// through; the one row that hands back another value expects a refusal. kCancelSync is the
// callback DVDCancel passes on to DVDCancelAsync.
constexpr u32 kMotorStopped = 0x80338CC8, kCancelSync = 0x80339F24;
// Each constant is the guest address of a block the table can jump to. The expected return
// addresses fall inside these blocks: 0x80339CB8, after DVDLowBreak, lies between kRunning and
// kWaiting, so a call list also proves which block ran.
constexpr u32 kNothing = 0x80339C58, kRunning = 0x80339C78, kWaiting = 0x80339CBC, kCoverClosed = 0x80339D08;
constexpr u32 kCoverWait = 0x80339D84;

// DVDCancelAsync's blocks by state + 1 (states -1 to 11), DVDCheckDisk's by
// drive state + 1.
const std::vector<u32> kCancelBlocks = {kNothing,   kNothing,   kRunning,   kWaiting,   kCoverClosed,
                                        kCoverWait, kCoverWait, kCoverWait, kCoverWait, kRunning,
                                        kNothing,   kNothing,   kCoverWait};
// Entry 0 serves state -1, so state 9 uses entry 10 and shares 0x80339FF0 with states 1 and 2, the
// block whose cases read the cover register. State 3 has its own entry, and no folding into state
// 1 takes place here.
const std::vector<u32> kCheckBlocks = {0x80339FE8, 0x80339FE0, 0x80339FF0, 0x80339FF0, 0x80339FE8,
                                       0x80339FE8, 0x80339FE8, 0x80339FE8, 0x80339FE8, 0x8033A014,
                                       0x80339FF0, 0x8033A00C, 0x80339FE8};

// A core scene with both jump tables laid out in guest memory, the outward calls stubbed and
// kRequest as the executing request. Tests override single words after construction, so the
// defaults here are the starting point for every case below.
struct CancelMachine : CoreMachine {
  explicit CancelMachine(bool lockstep) : CoreMachine(lockstep) {
    // The tables are written word by word because the code under test finds its blocks by reading
    // them from guest memory. Entry i belongs to state i - 1.
    for (u32 i = 0; i < kCancelBlocks.size(); ++i) set_u32(core::CancelTable + 4 * i, kCancelBlocks[i]);
    for (u32 i = 0; i < kCheckBlocks.size(); ++i) set_u32(core::CheckDiskTable + 4 * i, kCheckBlocks[i]);
    stub(guest::stateReady);
    stub(guest::__DVDDequeueWaitingQueue);
    stub(guest::OSSleepThread);
    stub(guest::OSWakeupThread);
    // Each bracket's level is its own.
    stub(guest::OSDisableInterrupts, [n = u32(0)](rt::Cpu& c) mutable { c.regs.gpr[3] = 0x10 + ++n; });
    set_u32(core::executing, kRequest);
    set_u32(core::Canceling, 0);
    // 0x77777777 here and 0x99 in the next word are markers. A case that still finds them
    // afterwards shows that the driver left the word alone, which a starting value of 0 could not
    // show.
    set_u32(core::CancelCallback, 0x77777777);
    set_u32(core::ResumeFromHere, 0x99);
    set_u32(core::PauseFlag, 0);
    set_u32(core::PausingFlag, 0);
    set_u32(core::FatalErrorFlag, 0);
    forget_calls();
  }
  // Lists the level handed to each OSRestoreInterrupts call in call order. The stub gives out
  // 0x11, 0x12 and so on, so nested brackets read inner first, as in {0x12, 0x11}, and a restore
  // with the wrong level stands out.
  std::vector<u32> restores() const {
    std::vector<u32> out;
    for (const StubCall& c : calls_to(guest::OSRestoreInterrupts)) out.push_back(c.arg(3));
    return out;
  }
};

// ---- DVDCancelAsync ---------------------------------------------------------------------------

struct CancelCase {
  const char* what;
  // Written to the request's state word and used by the driver to pick the table entry. The values
  // -2 and 12 lie just outside the 13 entries.
  i32 state;
  u32 command;
  // The Canceling flag before the call. With 1, the running and cover-closed read rows expect
  // result 0 and no new callback, while command 5 in state 3 still succeeds and leaves the flag
  // set.
  u32 canceling;
  u32 callback;          // the cancel's
  u32 low_callback = 0;  // what DVDLowClearCallback withdraws
  u32 result;
  Calls calls;  // between the bracket's two ends
  // The return address of the closing restore tells the exits apart: 0x80339E58 is the shared
  // successful end, while 0x80339C8C, 0x80339D6C and 0x80339DA0 belong to the three refusals, each
  // of which must close the bracket itself.
  u32 restore_lr;
  i32 state_after;
  // resume_after is what ResumeFromHere holds at the end. The cover-wait states map to it one by
  // one: 4 gives 3, 5 gives 4, 6 gives 1, 11 gives 2 and 7 gives 7. Other rows keep the marker
  // 0x99.
  u32 canceling_after, cancel_callback_after, resume_after;
};

TEST(DvdCancelAsync, ActsByTheBlockTheTableGivesForTheState) {
  // In the expected columns, none means that CancelCallback was not written, while cb or 0 means
  // that the cancel was deferred and its callback stored for later.
  constexpr u32 cb = kCancelCallback, none = 0x77777777;
  // A request waiting for the cover canceled at once.
  const Calls cover_wait = {{guest::DVDLowClearCallback, 0x80339D88},
                            {kRequestCallback, 0x80339E30},
                            {cb, 0x80339E4C},
                            {guest::stateReady, 0x80339E50}};
  // Deferred cancels set Canceling and store the callback, even a null one; immediate cancels call
  // it and store nothing. Among the running rows only commands 1 and 4 expect DVDLowBreak, while 2
  // and 5 are left to finish. In state 3, commands 5 and 15 end at once with the state unchanged,
  // but a read is deferred. States outside the table succeed without doing anything.
  const CancelCase cases[] = {
      {"finished, with a callback", 0, 1, 0, cb, 0, 1, {{cb, 0x80339C74}}, 0x80339E58, 0, 0, none, 0x99},
      {"finished, without", 0, 1, 0, 0, 0, 1, {}, 0x80339E58, 0, 0, none, 0x99},
      {"fatal", -1, 1, 0, cb, 0, 1, {{cb, 0x80339C74}}, 0x80339E58, -1, 0, none, 0x99},
      {"running a read", 1, 1, 0, cb, 0, 1, {{guest::DVDLowBreak, 0x80339CB8}}, 0x80339E58, 1, 1, cb, 0x99},
      {"running a read for the boot",
       1,
       4,
       0,
       cb,
       0,
       1,
       {{guest::DVDLowBreak, 0x80339CB8}},
       0x80339E58,
       1,
       1,
       cb,
       0x99},
      {"running a seek", 1, 2, 0, 0, 0, 1, {}, 0x80339E58, 1, 1, 0, 0x99},
      {"running the disc identity", 1, 5, 0, cb, 0, 1, {}, 0x80339E58, 1, 1, cb, 0x99},
      {"running, a cancel pending", 1, 1, 1, cb, 0, 0, {}, 0x80339C8C, 1, 1, none, 0x99},
      {"waiting",
       2,
       1,
       0,
       cb,
       0,
       1,
       {{guest::__DVDDequeueWaitingQueue, 0x80339CC4}, {kRequestCallback, 0x80339CE8}, {cb, 0x80339D04}},
       0x80339E58,
       10,
       0,
       none,
       0x99},
      {"cover closed, command 5", 3, 5, 1, cb, 0, 1, {{cb, 0x80339D54}}, 0x80339E58, 3, 1, none, 0x99},
      {"cover closed, command 15", 3, 15, 0, 0, 0, 1, {}, 0x80339E58, 3, 0, none, 0x99},
      {"cover closed, a read", 3, 1, 0, cb, 0, 1, {}, 0x80339E58, 3, 1, cb, 0x99},
      {"cover closed, a cancel pending", 3, 2, 1, cb, 0, 0, {}, 0x80339D6C, 3, 1, none, 0x99},
      {"waiting for the cover, state 4", 4, 1, 0, cb, kMotorStopped, 1, cover_wait, 0x80339E58, 10, 0, none, 3},
      {"waiting for the cover, state 5", 5, 1, 0, cb, kMotorStopped, 1, cover_wait, 0x80339E58, 10, 0, none, 4},
      {"waiting for the cover, state 6",
       6,
       1,
       0,
       0,
       kMotorStopped,
       1,
       {{guest::DVDLowClearCallback, 0x80339D88}, {kRequestCallback, 0x80339E30}, {guest::stateReady, 0x80339E50}},
       0x80339E58,
       10,
       0,
       none,
       1},
      {"waiting for the cover, state 11", 11, 1, 0, cb, kMotorStopped, 1, cover_wait, 0x80339E58, 10, 0, none, 2},
      {"motor stopped, state 7", 7, 3, 0, cb, kMotorStopped, 1, cover_wait, 0x80339E58, 10, 0, none, 7},
      {"waiting for the cover with another callback",
       4,
       1,
       0,
       cb,
       0x80338C30,
       0,
       {{guest::DVDLowClearCallback, 0x80339D88}},
       0x80339DA0,
       4,
       0,
       none,
       0x99},
      {"paused state 8 as running", 8, 4, 0, cb, 0, 1, {{guest::DVDLowBreak, 0x80339CB8}}, 0x80339E58, 8, 1, cb, 0x99},
      {"a state above the table", 12, 1, 0, cb, 0, 1, {}, 0x80339E58, 12, 0, none, 0x99},
      {"a state below the table", -2, 1, 0, cb, 0, 1, {}, 0x80339E58, -2, 0, none, 0x99},
  };
  for (const CancelCase& c : cases) {
    // A fresh machine is built for every way of running, so no flag or logged call carries over
    // from one case to the next.
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      CancelMachine m(way.lockstep);
      m.set_request(kRequest, c.command);
      m.set_u32(kRequest + rq::state, u32(c.state));
      m.set_u32(core::Canceling, c.canceling);
      m.stub_result(guest::DVDLowClearCallback, c.low_callback);
      EXPECT_EQ(m.call(guest::DVDCancelAsync, {kRequest, c.callback}), c.result);
      // The case lists only the calls between the bracket's ends, so the opening disable and the
      // closing restore are added here. Comparing the whole list also catches extra calls and a
      // wrong order.
      Calls expected = {{guest::OSDisableInterrupts, 0x80339C2C}};
      expected.insert(expected.end(), c.calls.begin(), c.calls.end());
      expected.emplace_back(guest::OSRestoreInterrupts, c.restore_lr);
      EXPECT_EQ(m.calls_with_lr(), expected);
      // Exactly one bracket is expected on every path, refusals included, and it must hand back
      // the level it was given, 0x11.
      EXPECT_EQ(m.restores(), std::vector<u32>{0x11});
      // The two callbacks are told different things: the cancel's own gets 0 for success, while
      // the canceled request's gets -3. Both receive the request as the second argument.
      for (const StubCall& call : m.calls()) {
        if (call.target == kCancelCallback) {
          EXPECT_EQ(call.arg(3), 0u);
          EXPECT_EQ(call.arg(4), kRequest);
        }
        if (call.target == kRequestCallback) {
          EXPECT_EQ(i32(call.arg(3)), -3);
          EXPECT_EQ(call.arg(4), kRequest);
        }
        if (call.target == guest::__DVDDequeueWaitingQueue) {
          EXPECT_EQ(call.arg(3), kRequest);
        }
      }
      EXPECT_EQ(i32(m.u32_at(kRequest + rq::state)), c.state_after);
      EXPECT_EQ(m.u32_at(core::Canceling), c.canceling_after);
      EXPECT_EQ(m.u32_at(core::CancelCallback), c.cancel_callback_after);
      EXPECT_EQ(m.u32_at(core::ResumeFromHere), c.resume_after);
    }
  }
}

// Both callbacks read the state word while they run, which a check after the call could not do.
// The state must be 10 before the first of them is entered, because a callback may look at its
// request or reuse it.
TEST(DvdCancelAsync, TheWaitingRequestsCallbackComesFirstAndTheStateIsTenByThen) {
  CancelMachine m(false);
  m.set_request(kRequest, 1);
  m.set_u32(kRequest + rq::state, 2);
  std::vector<std::string> seen;
  m.stub(kRequestCallback, [&](rt::Cpu& c) { seen.push_back(fmt::format("own {}", rt::read32(c, kRequest + 12))); });
  m.stub(kCancelCallback, [&](rt::Cpu& c) { seen.push_back(fmt::format("cancel {}", rt::read32(c, kRequest + 12))); });
  m.call(guest::DVDCancelAsync, {kRequest, kCancelCallback});
  EXPECT_EQ(seen, (std::vector<std::string>{"own 10", "cancel 10"}));
}

TEST(DvdCancelAsync, FollowsThePermutedTable) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    CancelMachine m(way.lockstep);
    // Index 1 is state 0, which normally leads to the block that does nothing. Pointing it at
    // kWaiting makes a finished request get dequeued, so a port that switched on the state without
    // reading the table would fail here.
    m.set_u32(core::CancelTable + 4 * 1, kWaiting);  // state 0 as waiting
    m.set_request(kRequest, 1);
    m.set_u32(kRequest + rq::state, 0);
    m.call(guest::DVDCancelAsync, {kRequest, 0});
    // Call 0 is the OSDisableInterrupts that opens the bracket, so the block's first call is at
    // index 1.
    EXPECT_EQ(m.call_targets().at(1), guest::__DVDDequeueWaitingQueue);
    EXPECT_EQ(m.u32_at(kRequest + rq::state), 10u);
  }
}

// ---- DVDCancel and cbForCancelSync ------------------------------------------------------------

TEST(DvdCancel, WaitsUntilTheRequestHasEnded) {
  struct Case {
    const char* what;
    // What the stubbed DVDCancelAsync returns. As a stub it leaves the request's state alone, so
    // the state a case sets is the one the wait loop first sees.
    u32 async_result;
    i32 state;
    u32 command;
    // The expected number of sleeps is 0 or 2. The sleep stub ends the request only on its second
    // call, so a DVDCancel that did not test the state again after waking would stop at 1.
    u32 sleeps;
    u32 result;
  };
  // States 10, 0 and -1 count as ended. State 3 counts as ended only for some commands: 13 returns
  // without a sleep, while 1 and 16 wait until the state becomes 10.
  const Case cases[] = {
      {"refused", 0, 1, 1, 0, 0xFFFFFFFF},
      {"already canceled", 1, 10, 1, 0, 0},
      {"already finished", 1, 0, 1, 0, 0},
      {"fatal", 1, -1, 1, 0, 0},
      {"running", 1, 1, 1, 2, 0},
      {"cover closed, command 13", 1, 3, 13, 0, 0},
      {"cover closed, a read", 1, 3, 1, 2, 0},
      {"cover closed, command 16", 1, 3, 16, 2, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      CancelMachine m(way.lockstep);
      m.stub_result(guest::DVDCancelAsync, c.async_result);
      m.set_request(kRequest, c.command);
      m.set_u32(kRequest + rq::state, u32(c.state));
      // The request ends while the thread sleeps the second time.
      m.stub(guest::OSSleepThread, [n = 0](rt::Cpu& cpu) mutable {
        if (++n == 2) rt::write32(cpu, kRequest + rq::state, 10);
      });
      EXPECT_EQ(m.call(guest::DVDCancel, {kRequest}), c.result);
      const StubCall async = m.calls().at(0);
      EXPECT_EQ(async.target, guest::DVDCancelAsync);
      EXPECT_EQ(async.arg(3), kRequest);
      EXPECT_EQ(async.arg(4), kCancelSync);
      const std::vector<StubCall> sleeps = m.calls_to(guest::OSSleepThread);
      EXPECT_EQ(sleeps.size(), c.sleeps);
      for (const StubCall& s : sleeps) EXPECT_EQ(s.arg(3), core::DVDThreadQueue);
      // After a refusal DVDCancel returns -1 at once, with no bracket and no sleep. Otherwise the
      // state is tested and slept on inside one bracket, so that the request cannot end unnoticed
      // between the test and the sleep.
      if (c.async_result == 0) {
        EXPECT_EQ(m.calls().size(), 1u);
      } else {
        EXPECT_EQ(m.call_targets()[1], guest::OSDisableInterrupts);
        EXPECT_EQ(m.call_targets().back(), guest::OSRestoreInterrupts);
        EXPECT_EQ(m.restores(), std::vector<u32>{0x11});
      }
    }
  }
}

// Wakes the same DVDThreadQueue that DVDCancel sleeps on; if the two differed, the waiting thread
// would not be woken by the cancel. Neither the result nor the request passed in shows in the
// expected call.
TEST(DvdCancel, TheSyncCallbackWakesTheWaitingThread) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    CancelMachine m(way.lockstep);
    m.call(guest::cbForCancelSync, {0xFFFFFFFD, kRequest});
    ASSERT_EQ(m.call_targets(), std::vector<u32>{guest::OSWakeupThread});
    EXPECT_EQ(m.calls()[0].arg(3), core::DVDThreadQueue);
  }
}

// ---- DVDGetDriveStatus and DVDCheckDisk -------------------------------------------------------

struct StatusCase {
  const char* what;
  // These are tested in this order. The fatal row also has pausing set and still gives -1, and the
  // paused row has a request executing and still gives 8.
  u32 fatal, pausing, executing;
  i32 state;
  i32 status;
  bool inner;  // the inner bracket around the state's read
};

TEST(DvdDriveStatus, ReportsFatalPausedIdleOrTheStateWithThreeAsOne) {
  // DummyCommandBlock counts as idle even though the executing word is not null. The row with
  // pausing 2 shows that any nonzero flag means paused, and 0x1234 shows that states other than 3
  // pass through unchanged.
  const StatusCase cases[] = {
      {"fatal", 1, 1, kRequest, 1, -1, false},
      {"paused", 0, 2, kRequest, 1, 8, false},
      {"idle", 0, 0, 0, 1, 0, false},
      {"between two requests", 0, 0, core::DummyCommandBlock, 1, 0, false},
      {"busy", 0, 0, kRequest, 1, 1, true},
      {"cover closed", 0, 0, kRequest, 3, 1, true},
      {"waiting for the cover", 0, 0, kRequest, 5, 5, true},
      {"failed", 0, 0, kRequest, -1, -1, true},
      {"an odd state", 0, 0, kRequest, 0x1234, 0x1234, true},
  };
  for (const StatusCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      CancelMachine m(way.lockstep);
      m.set_u32(core::FatalErrorFlag, c.fatal);
      m.set_u32(core::PausingFlag, c.pausing);
      m.set_u32(core::executing, c.executing);
      // The state is set on kRequest even when the executing word does not point there, so the
      // idle rows, with state 1, would report 1 if the idle test were skipped.
      m.set_u32(kRequest + rq::state, u32(c.state));
      EXPECT_EQ(i32(m.call(guest::DVDGetDriveStatus)), c.status);
      // With a real request executing, a second bracket taken at level 0x12 closes before the
      // outer one at 0x11; the early answers take only the outer one.
      EXPECT_EQ(m.restores(), c.inner ? (std::vector<u32>{0x12, 0x11}) : std::vector<u32>{0x11});
    }
  }
}

TEST(DvdCheckDisk, LooksTheDriveStateUpInItsTable) {
  struct Case {
    const char* what;
    u32 fatal, pausing, executing;
    i32 state;
    // The value the cover register reads as. Only bits 0 and 2 count against the disc: 1, 4 and 5
    // give result 0, while 0 and 2 give 1.
    u32 cover;
    u32 result;
    // The register may be read only in states that depend on the cover. The early answers and
    // states 3, 10 and 11 must leave the hardware alone.
    bool cover_read;
  };
  const Case cases[] = {
      {"fatal", 1, 0, kRequest, 1, 0, 0, false},
      {"paused", 0, 1, kRequest, 1, 0, 1, false},
      {"idle", 0, 0, 0, 1, 0, 1, false},
      {"between two requests", 0, 0, core::DummyCommandBlock, 1, 0, 1, false},
      {"busy, cover shut", 0, 0, kRequest, 1, 0, 1, true},
      {"busy, cover open", 0, 0, kRequest, 1, 1, 0, true},
      {"busy, cover interrupt", 0, 0, kRequest, 1, 4, 0, true},
      {"busy, cover enable only", 0, 0, kRequest, 1, 2, 1, true},
      {"waiting, both", 0, 0, kRequest, 2, 5, 0, true},
      {"state 3 not folded", 0, 0, kRequest, 3, 0, 0, false},
      {"ignored", 0, 0, kRequest, 9, 0, 1, true},
      {"canceled", 0, 0, kRequest, 10, 0, 0, false},
      {"retry", 0, 0, kRequest, 11, 0, 0, false},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      CancelMachine m(way.lockstep);
      // Answers reads of the cover register at 0xCC006004 and declines any other address. The
      // lambda holds c by reference, which works because the case outlives the machine built
      // inside the inner loop.
      m.answer = [&c](u32 addr, u32) -> std::optional<u32> {
        if (addr == 0xCC006004) return c.cover;
        return std::nullopt;
      };
      m.set_u32(core::FatalErrorFlag, c.fatal);
      m.set_u32(core::PausingFlag, c.pausing);
      m.set_u32(core::executing, c.executing);
      m.set_u32(kRequest + rq::state, u32(c.state));
      EXPECT_EQ(m.call(guest::DVDCheckDisk), c.result);
      // All paths share one exit, so both return addresses are the same in every case, whichever
      // block supplied the result.
      EXPECT_EQ(m.calls_with_lr(),
                (Calls{{guest::OSDisableInterrupts, 0x80339F64}, {guest::OSRestoreInterrupts, 0x8033A01C}}));
      EXPECT_EQ(m.restores(), std::vector<u32>{0x11});
      // The log must hold exactly one access when the cover matters, so a port that reads the
      // register twice fails too.
      EXPECT_EQ(m.mmio_log.size(), c.cover_read ? 1u : 0u);
    }
  }
}

// State 12 gives index 13, one past the last entry, so no block sets the result. The function
// keeps its result in r31, so what the caller had there comes back as the answer, and r31 itself
// must still be preserved.
TEST(DvdCheckDisk, AStateBeyondTheTableLeavesTheCallersR31) {
  CancelMachine m(false);
  m.set_u32(kRequest + rq::state, 12);
  m.cpu().regs.gpr[31] = 0x13572468;
  EXPECT_EQ(m.call(guest::DVDCheckDisk), 0x13572468u);
  EXPECT_EQ(m.cpu().regs.gpr[31], 0x13572468u);
}

// ---- __DVDPrepareResetAsync -------------------------------------------------------------------

TEST(DvdPrepareReset, WithNothingRunningCallsTheCallbackAndResumesOnce) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    CancelMachine m(way.lockstep);
    m.stub(guest::DVDCancelAsync);
    m.set_u32(core::executing, 0);
    m.call(guest::__DVDPrepareResetAsync, {kCancelCallback});
    EXPECT_EQ(m.call_targets(),
              (std::vector<u32>{guest::OSDisableInterrupts, guest::__DVDClearWaitingQueue, guest::OSDisableInterrupts,
                                guest::OSDisableInterrupts, guest::OSRestoreInterrupts, guest::__DVDPopWaitingQueue,
                                kCancelCallback, guest::OSDisableInterrupts, guest::stateReady,
                                guest::OSRestoreInterrupts, guest::OSRestoreInterrupts, guest::OSRestoreInterrupts}));
    // The outer bracket holds 0x11 and the one around the cancels 0x12. Inside that, raising the
    // pause uses 0x13 and the resume 0x14, so those two close first.
    EXPECT_EQ(m.restores(), (std::vector<u32>{0x13, 0x14, 0x12, 0x11}));
    const StubCall cb = m.calls_to(kCancelCallback).at(0);
    // No request was canceled, so the callback gets 0 both as the result and as the request.
    EXPECT_EQ(cb.arg(3), 0u);
    EXPECT_EQ(cb.arg(4), 0u);
    EXPECT_EQ(m.u32_at(core::PauseFlag), 0u);
    EXPECT_EQ(m.u32_at(core::PausingFlag), 0u);
  }
}

TEST(DvdPrepareReset, CancelsTheWaitingRequestsThenTheRunningOneWithTheCallback) {
  // A null callback has to be handed on to DVDCancelAsync just like a real one, so both are tried.
  for (const u32 callback : {kCancelCallback, 0u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("callback {:08X} ({})", callback, way.name));
      CancelMachine m(way.lockstep);
      m.stub(guest::DVDCancelAsync);
      m.set_request(kRequest, 1);
      m.queue = {kRequest2, kRequest3};
      u32 pause_seen = 0;
      // Replaces the pop so that it hands out m.queue from the front and then 0, which ends the
      // canceling loop. It also notes PauseFlag, because the flag is back at 0 by the time the
      // call returns.
      m.stub(guest::__DVDPopWaitingQueue, [&](rt::Cpu& c) {
        pause_seen = rt::read32(c, core::PauseFlag);
        u32 r = 0;
        if (!m.queue.empty()) {
          r = m.queue.front();
          m.queue.erase(m.queue.begin());
        }
        c.regs.gpr[3] = r;
      });
      m.call(guest::__DVDPrepareResetAsync, {callback});
      const std::vector<StubCall> cancels = m.calls_to(guest::DVDCancelAsync);
      // The waiting requests go first, with no callback, and the executing one last with the
      // caller's callback, so the caller hears once, after the rest have been dealt with.
      ASSERT_EQ(cancels.size(), 3u);
      EXPECT_EQ(cancels[0].arg(3), kRequest2);
      EXPECT_EQ(cancels[0].arg(4), 0u);
      EXPECT_EQ(cancels[1].arg(3), kRequest3);
      EXPECT_EQ(cancels[1].arg(4), 0u);
      EXPECT_EQ(cancels[2].arg(3), kRequest);
      EXPECT_EQ(cancels[2].arg(4), callback);
      EXPECT_EQ(m.u32_at(kRequest + rq::callback), 0u) << "the running request's own callback withdrawn";
      // The resume finds kRequest still executing, so it must not start the state machine. The
      // callback is not called here either, since it was handed to the stubbed DVDCancelAsync.
      EXPECT_TRUE(m.calls_to(guest::stateReady).empty());
      EXPECT_TRUE(m.calls_to(kCancelCallback).empty());
      if (!m.lockstep()) {
        // The pause has to be up while the queue is drained, or a request about to be canceled
        // could be started.
        EXPECT_EQ(pause_seen, 1u);
      }
      EXPECT_EQ(m.u32_at(core::PauseFlag), 0u);
      EXPECT_EQ(m.u32_at(core::PausingFlag), 0u);
      EXPECT_EQ(m.restores(), (std::vector<u32>{0x13, 0x14, 0x12, 0x11}));
    }
  }
}

// With Canceling already set, the function only clears the queue and replaces the stored callback,
// inside a single bracket. The running request keeps its own callback, and there is neither a
// pause nor a second cancel.
TEST(DvdPrepareReset, ACancelAlreadyPendingOnlyTakesOverItsCallback) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    CancelMachine m(way.lockstep);
    m.set_u32(core::Canceling, 1);
    m.set_request(kRequest, 1);
    m.call(guest::__DVDPrepareResetAsync, {kCancelCallback});
    EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::OSDisableInterrupts, guest::__DVDClearWaitingQueue,
                                                  guest::OSRestoreInterrupts}));
    EXPECT_EQ(m.restores(), std::vector<u32>{0x11});
    EXPECT_EQ(m.u32_at(core::CancelCallback), kCancelCallback);
    EXPECT_EQ(m.u32_at(kRequest + rq::callback), kRequestCallback);
    EXPECT_EQ(m.u32_at(core::PauseFlag), 0u);
  }
}

}  // namespace
}  // namespace korv::game::dvd_testing

// The disc driver's error recovery: the categories of a drive error, the
// request-error completion with its resume values, the cover cycle with its
// -4 ending, the identity checks, the FST reload, the completion callbacks'
// causes and the fatal ending. By the ports alone and in lockstep with the
// guest code written from the steps; the next states are stand-ins where a
// test looks at one step, and ports where it follows a whole cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/cpu.h"
#include "sub7_dvd_scene.h"

namespace korv::game::dvd_testing {
namespace {

// Guest addresses of the request block under test and of the 32-byte identity that a change-disc
// request points to.
constexpr u32 kRequest = 0x80510000;
constexpr u32 kExpectedId = 0x80520000;
// Compared with the callback argument the driver passes to its low-level commands: kMotorStopped
// with DVDLowWaitCoverClose, kStateError with DVDLowStopMotor, kGettingError with
// DVDLowRequestError.
constexpr u32 kMotorStopped = 0x80338CC8, kStateError = 0x80337FB8, kGettingError = 0x803381D8;
// Planted in LastState, so that re-running the last state shows up as a call to this address. It
// is a multiple of four, which leaves the two low bits free for the pointer test below.
constexpr u32 kLastStateStub = 0x80004600;

// These two build the text of an mmio_log entry: the access, the address, the size 4 and, for a
// write, the value. A read entry has no value, so a test that cares about the value read has to
// check its effect.
std::string write(u32 addr, u32 value) { return fmt::format("write {:08X} 4 {:X}", addr, value); }
std::string read(u32 addr) { return fmt::format("read {:08X} 4", addr); }

// A driver with kRequest executing, no cancel pending and no fatal error. The starting values are
// odd on purpose of contrast: 7 retries, 0x99 as resume value and 0x55555555 as last state differ
// from what the steps store, so a field left alone can be told from one that was written.
struct RecoveryMachine : CoreMachine {
  explicit RecoveryMachine(bool lockstep) : CoreMachine(lockstep) {
    // A read of 0xCC006020 yields error_word at the time of the read, because the lambda goes
    // through this. A test can therefore set the word after construction. Other addresses get
    // nullopt and are left to the base machine.
    answer = [this](u32 addr, u32) -> std::optional<u32> {
      if (addr == 0xCC006020) return error_word;
      return std::nullopt;
    };
    // This block is the one the steps act on; an ending replaces it by DummyCommandBlock, which
    // the tests use as the sign that the request was let go.
    set_u32(core::executing, kRequest);
    set_u32(core::currID, 0x80000000);
    set_u32(core::bootInfo, 0x80000000);
    set_u32(core::Canceling, 0);
    set_u32(core::CancelCallback, kCancelCallback);
    set_u32(core::FatalErrorFlag, 0);
    // Not zero, so that a callback that clears the count (0 afterwards) differs from one that
    // leaves it (7 afterwards).
    set_u32(core::NumInternalRetry, 7);
    set_u32(core::LastError, 0x00ABCDEF);
    set_u32(core::ResumeFromHere, 0x99);
    set_u32(core::ResetRequired, 0);
    set_u32(core::LastState, 0x55555555);
    set_request(kRequest, 1);
    // Comes last, so that the call list of a test starts empty and calls()[0] is the first call of
    // the step under test.
    forget_calls();
  }
  // The states and endings that a step goes on to, as stand-ins.
  void stub_next_states() {
    // With these stubbed, a step stops at the state it chose, and the call list shows that choice.
    // DVDLow functions are not in the list, and neither is stateReadingFST, which therefore runs
    // on to its read.
    for (const u32 a :
         {guest::stateReady, guest::stateBusy, guest::DVDReset, guest::cbForStateError, guest::stateTimeout,
          guest::stateGettingError, guest::stateGoToRetry, guest::stateMotorStopped, guest::stateCoverClosed,
          guest::stateCheckID, guest::stateCheckID2, guest::stateCheckID3, guest::stateCoverClosed_CMD, kLastStateStub})
      stub(a);
  }
  // Sets the command in both places that hold it, the driver's CurrCommand and the request block,
  // since the steps differ in which one they consult.
  void set_command(u32 command) {
    set_u32(core::CurrCommand, command);
    set_u32(kRequest + rq::command, command);
  }
  u32 error_word = 0;
};

// ---- CategorizeError --------------------------------------------------------------------------

TEST(DvdCategorizeError, SortsTheDriveErrorAndCountsTheRepeats) {
  // The category is the return value; the two _after fields are the count and the last error that
  // must be in memory when the call returns.
  struct Case {
    const char* what;
    u32 word;
    u32 retries, last_error, command;
    u32 category;
    u32 retries_after, last_error_after;
  };
  // Worked rows: 0x01031100 with count 1 and last error 0x031100 is masked to 0x031100, raises the
  // count to 2 and matches, giving 1. With count 2 the same error raises it to 3, where the repeat
  // no longer matters, giving 2. A count of 0xFFFFFFFF wraps to 0, which is not 2, so the unknown
  // error gives 3.
  const Case cases[] = {
      {"not ready as a whole word", 0x00020400, 5, 0x123, 1, 1, 5, 0x00020400},
      {"not ready with a status byte", 0x01020400, 0, 0x123, 1, 3, 1, 0x020400},
      {"medium not present", 0x01023A00, 0, 0x123, 1, 0, 0, 0x123},
      {"medium removal request", 0xFF0B5A01, 1, 0x031100, 1, 0, 1, 0x031100},
      {"medium may have changed", 0x00062800, 0, 0x123, 5, 0, 0, 0x123},
      {"an unrecovered read error", 0x03031100, 0, 0x123, 1, 2, 1, 0x031100},
      {"an unknown error", 0x00040000, 0, 0x123, 1, 3, 1, 0x040000},
      {"an unknown error during a disc-identity read", 0x00040000, 0, 0x123, 5, 2, 1, 0x040000},
      {"the second time the same error", 0x01031100, 1, 0x031100, 1, 1, 2, 0x031100},
      {"the second time the same unknown error", 0x00040000, 1, 0x040000, 5, 1, 2, 0x040000},
      {"a second, different error", 0x00031100, 1, 0x031101, 1, 2, 2, 0x031100},
      {"a second, different error of a disc-identity read", 0x00040001, 1, 0x040000, 5, 2, 2, 0x040001},
      {"the third counted error", 0x00031100, 2, 0x031100, 1, 2, 3, 0x031100},
      {"the third counted unknown error", 0x00040000, 2, 0x040000, 1, 3, 3, 0x040000},
      {"the third during a disc-identity read", 0x00040000, 2, 0x040000, 5, 2, 3, 0x040000},
      {"a wrapping count", 0x00040000, 0xFFFFFFFF, 0x040000, 1, 3, 0, 0x040000},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      RecoveryMachine m(way.lockstep);
      m.set_u32(core::NumInternalRetry, c.retries);
      m.set_u32(core::LastError, c.last_error);
      m.set_u32(kRequest + rq::command, c.command);
      // Differs from the request's own command, so the rows with command 5 pass only if the
      // category is taken from the executing request and not from CurrCommand.
      m.set_u32(core::CurrCommand, 0x77);
      EXPECT_EQ(m.call(guest::CategorizeError, {c.word}), c.category);
      EXPECT_EQ(m.u32_at(core::NumInternalRetry), c.retries_after);
      EXPECT_EQ(m.u32_at(core::LastError), c.last_error_after);
      EXPECT_TRUE(m.calls().empty());
      // Category 0 must leave memory alone, which is stricter than the two checks above: a store
      // of the same old value would pass those but not this one.
      if (m.stores() && c.category == 0) {
        EXPECT_TRUE(m.stores_outside_stack().empty()) << "nothing written";
      }
    }
  }
}

// ---- cbForStateGettingError -------------------------------------------------------------------

struct GettingCase {
  const char* what;
  u32 cause;
  u32 word;
  u32 retries, last_error;
  std::vector<u32> calls;
  u32 state;
  u32 stored;  // the code stored, 0 for none
};

// A time-out or a failed error request is settled before the drive is asked. Otherwise the word is
// read and sorted: category 1 is fatal, 2 stores the code and goes to the retry, 3 re-runs
// LastState, and 0 is decided by the top byte of the word.
TEST(DvdGettingError, ActsOnTheCategoryOfTheDriveErrorWord) {
  // The top byte 1 leads to state 5, 2 to state 3 and 3 to state 4; other values such as 0 and
  // 0x81 are fatal with code 0x01234567. Cause 3 has both the completion and the error bit, and
  // the error bit wins. Cause 0 still reaches the categories, so the completion bit is not
  // required. The fatal repeat raises the count from 1 to 2 with the same masked error, and the
  // code stored is the whole word 0x02031100.
  const GettingCase cases[] = {
      {"time-out",
       16,
       0,
       0,
       0,
       {guest::__DVDStoreErrorCode, guest::DVDReset, guest::cbForStateError},
       0xFFFFFFFF,
       0x01234568},
      {"the request error failed",
       2,
       0,
       0,
       0,
       {guest::__DVDStoreErrorCode, guest::DVDLowStopMotor},
       0xFFFFFFFF,
       0x01234567},
      {"the request error failed, completion bit too",
       3,
       0,
       0,
       0,
       {guest::__DVDStoreErrorCode, guest::DVDLowStopMotor},
       0xFFFFFFFF,
       0x01234567},
      {"fatal", 1, 0x00020400, 0, 0, {guest::__DVDStoreErrorCode, guest::DVDLowStopMotor}, 0xFFFFFFFF, 0x00020400},
      {"fatal repeat",
       1,
       0x02031100,
       1,
       0x031100,
       {guest::__DVDStoreErrorCode, guest::DVDLowStopMotor},
       0xFFFFFFFF,
       0x02031100},
      {"retry", 1, 0x01031100, 0, 0, {guest::__DVDStoreErrorCode, guest::stateGoToRetry}, 0x5A5A5A5A, 0x01031100},
      {"re-run the last state", 0, 0x00040000, 0, 0, {kLastStateStub}, 0x5A5A5A5A, 0},
      {"status 1", 1, 0x01023A00, 0, 0, {guest::stateMotorStopped}, 5, 0},
      {"status 2", 1, 0x02062800, 0, 0, {guest::stateCoverClosed}, 3, 0},
      {"status 3", 1, 0x030B5A01, 0, 0, {guest::stateMotorStopped}, 4, 0},
      {"status 0", 1, 0x00023A00, 0, 0, {guest::__DVDStoreErrorCode, guest::DVDLowStopMotor}, 0xFFFFFFFF, 0x01234567},
      {"status 0x81",
       1,
       0x81023A00,
       0,
       0,
       {guest::__DVDStoreErrorCode, guest::DVDLowStopMotor},
       0xFFFFFFFF,
       0x01234567},
  };
  for (const GettingCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      RecoveryMachine m(way.lockstep);
      m.stub_next_states();
      m.set_command(1);
      m.set_u32(core::NumInternalRetry, c.retries);
      m.set_u32(core::LastError, c.last_error);
      // PowerPC ignores the two low bits of an indirect branch target. LastState here holds
      // 0x80004603, and the call must still arrive at 0x80004600.
      m.set_u32(core::LastState, kLastStateStub | 3);
      m.error_word = c.word;
      m.call(guest::cbForStateGettingError, {c.cause});
      EXPECT_EQ(m.call_targets(), c.calls);
      EXPECT_EQ(m.u32_at(kRequest + rq::state), c.state);
      // Counts the store as well as checking its code: a path with no code in the table must not
      // store one at all.
      const std::vector<StubCall> stores = m.calls_to(guest::__DVDStoreErrorCode);
      EXPECT_EQ(stores.size(), c.stored ? 1u : 0u);
      if (!stores.empty()) {
        EXPECT_EQ(stores[0].arg(3), c.stored);
      }
      for (const StubCall& call : m.calls()) {
        // The motor is stopped directly here on the fatal paths alone; the retry stops it inside
        // stateGoToRetry, which is stubbed. So the callback must be the one that ends the request.
        if (call.target == guest::DVDLowStopMotor) {
          EXPECT_EQ(call.arg(3), kStateError);
        }
        // The time-out path calls cbForStateError itself and does not wait for a command to
        // finish, so it has to pass a cause of its own. It passes 0, because 16 would send that
        // callback into its time-out branch.
        if (call.target == guest::cbForStateError) {
          EXPECT_EQ(call.arg(3), 0u);
        }
        if (call.target == kLastStateStub || call.target == guest::stateMotorStopped ||
            call.target == guest::stateCoverClosed) {
          EXPECT_EQ(call.arg(3), kRequest);
        }
      }
      // Cause 16 has bit 1 clear, so it needs its own test next to the error bit. In both cases
      // the error register must not be touched.
      const bool reads = c.cause != 16 && (c.cause & 2) == 0;
      EXPECT_EQ(m.mmio_log, reads ? std::vector<std::string>{read(0xCC006020)} : std::vector<std::string>{});
      // None of these paths ends the request at this point: it stays the executing one, and
      // without a pending cancel no resume value is recorded.
      EXPECT_EQ(m.u32_at(core::executing), kRequest);
      EXPECT_EQ(m.u32_at(core::ResumeFromHere), 0x99u);
    }
  }
}

// With a cancel pending, the non-fatal categories do not go on to their state. The request ends as
// cancelled, and ResumeFromHere keeps the point from which the recovery would have gone on.
TEST(DvdGettingError, APendingCancelEndsTheRequestWithTheResumeValueOfItsCategory) {
  struct Case {
    const char* what;
    u32 word;
    u32 resume;
  };
  // The resume value is not the state number of the path: top byte 1 would lead to state 5 but
  // records 4, 2 leads to state 3 but records 6, and 3 leads to state 4 but records 3. Top bytes
  // outside 1 to 3 record 5, and here the cancel comes before the fatal store seen without one.
  // Retry and re-run both record 0.
  const Case cases[] = {
      {"retry", 0x01031100, 0},    {"re-run", 0x00040000, 0},   {"status 1", 0x01023A00, 4},
      {"status 2", 0x02062800, 6}, {"status 3", 0x030B5A01, 3}, {"status 0", 0x00023A00, 5},
      {"status 4", 0x04062800, 5},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      RecoveryMachine m(way.lockstep);
      m.stub_next_states();
      m.set_command(1);
      m.set_u32(core::NumInternalRetry, 0);
      m.set_u32(core::Canceling, 1);
      m.error_word = c.word;
      m.call(guest::cbForStateGettingError, {1});
      // The order matters to the callers: the request hears of its end with -3 first, then the
      // cancel callback gets 0 and the same block, and the driver turns to the next request after
      // both.
      EXPECT_EQ(m.call_targets(), (std::vector<u32>{kRequestCallback, kCancelCallback, guest::stateReady}));
      EXPECT_EQ(i32(m.calls()[0].arg(3)), -3);
      EXPECT_EQ(m.calls()[0].arg(4), kRequest);
      EXPECT_EQ(m.calls()[1].arg(3), 0u);
      EXPECT_EQ(m.calls()[1].arg(4), kRequest);
      EXPECT_EQ(m.u32_at(core::ResumeFromHere), c.resume);
      // The flag has to be used up by this ending; left set, it would cancel the next request at
      // its first cancel check.
      EXPECT_EQ(m.u32_at(core::Canceling), 0u);
      EXPECT_EQ(m.u32_at(core::executing), core::DummyCommandBlock);
      EXPECT_EQ(m.u32_at(kRequest + rq::state), 10u);
    }
  }
}

// For category 1 the cancel flag is not consulted: the code is stored and the motor stopped as
// usual. The flag stays set for cbForStateError, which runs when the motor has stopped and clears
// it.
TEST(DvdGettingError, AFatalErrorIgnoresAPendingCancelUntilTheFatalEnding) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    RecoveryMachine m(way.lockstep);
    m.stub_next_states();
    m.set_command(1);
    m.set_u32(core::Canceling, 1);
    m.error_word = 0x00020400;
    m.call(guest::cbForStateGettingError, {1});
    EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::__DVDStoreErrorCode, guest::DVDLowStopMotor}));
    // Still 1, and the resume value is still the starting one, which shows that no cancel step ran
    // on this path.
    EXPECT_EQ(m.u32_at(core::Canceling), 1u);
    EXPECT_EQ(m.u32_at(core::ResumeFromHere), 0x99u);
  }
}

// ---- The endings ------------------------------------------------------------------------------

TEST(DvdFatalEnding, EndsTheRequestWithMinusOneAndClearsAPendingCancel) {
  struct Case {
    const char* what;
    u32 callback, canceling, cancel_callback;
    std::vector<u32> calls;
  };
  // The last row has no callbacks and a cancel flag of 2: a null callback is skipped, and a flag
  // other than 1 must be cleared too.
  const Case cases[] = {
      {"with both callbacks",
       kRequestCallback,
       1,
       kCancelCallback,
       {kRequestCallback, kCancelCallback, guest::stateReady}},
      {"no cancel pending", kRequestCallback, 0, kCancelCallback, {kRequestCallback, guest::stateReady}},
      {"no cancel callback", 0, 2, 0, {guest::stateReady}},
  };
  for (const Case& c : cases) {
    for (const u32 fn : {guest::cbForStateError, guest::stateTimeout}) {
      for (const Way& way : driver_testing::kWays) {
        SCOPED_TRACE(fmt::format("{} {} ({})", fn == guest::stateTimeout ? "stateTimeout" : "cbForStateError", c.what,
                                 way.name));
        RecoveryMachine m(way.lockstep);
        m.stub(guest::stateReady);
        m.stub(guest::DVDReset);
        m.set_request(kRequest, 1, 0, 0, 0, c.callback);
        m.set_u32(core::Canceling, c.canceling);
        m.set_u32(core::CancelCallback, c.cancel_callback);
        u32 executing_at_callback = 0;
        // Replaces the plain stub with one that looks at executing during the callback. The
        // request must be detached before its callback runs, so that the callback finds the driver
        // no longer holding the block.
        m.stub(kRequestCallback, [&](rt::Cpu& cpu) { executing_at_callback = rt::read32(cpu, core::executing); });
        m.call(fn, {0});
        std::vector<u32> expected = c.calls;
        // The table lists the shared ending; the two steps that stateTimeout runs before it are
        // put in front.
        if (fn == guest::stateTimeout) expected.insert(expected.begin(), {guest::__DVDStoreErrorCode, guest::DVDReset});
        EXPECT_EQ(m.call_targets(), expected);
        if (fn == guest::stateTimeout) {
          EXPECT_EQ(m.calls()[0].arg(3), 0x01234568u);
        }
        for (const StubCall& call : m.calls()) {
          if (call.target == kRequestCallback) {
            EXPECT_EQ(i32(call.arg(3)), -1);
            EXPECT_EQ(call.arg(4), kRequest);
          }
          if (call.target == kCancelCallback) {
            EXPECT_EQ(call.arg(3), 0u);
            EXPECT_EQ(call.arg(4), kRequest);
          }
        }
        // Looked at on the port alone, and only where the callback exists; with a null callback
        // the variable keeps its 0.
        if (!m.lockstep() && c.callback != 0) {
          EXPECT_EQ(executing_at_callback, core::DummyCommandBlock);
        }
        // The flag outlives the request: it is set by the ending and remains set once stateReady
        // has been called.
        EXPECT_EQ(m.u32_at(core::FatalErrorFlag), 1u);
        EXPECT_EQ(m.u32_at(core::executing), core::DummyCommandBlock);
        EXPECT_EQ(m.u32_at(core::Canceling), 0u);
        EXPECT_EQ(m.u32_at(kRequest + rq::state), 0x5A5A5A5Au) << "not written by the fatal ending";
      }
    }
  }
}

// Cause 16 is the one value that keeps cbForStateError from ending the request itself. It writes
// -1 into the request's state and leaves the rest to stateTimeout.
TEST(DvdFatalEnding, ATimeoutIntoTheErrorStateStoresMinusOneAndRunsTheTimeoutState) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    RecoveryMachine m(way.lockstep);
    m.stub(guest::stateTimeout);
    m.call(guest::cbForStateError, {16});
    EXPECT_EQ(m.call_targets(), std::vector<u32>{guest::stateTimeout});
    EXPECT_EQ(m.u32_at(kRequest + rq::state), 0xFFFFFFFFu);
    // The flag is still clear because stateTimeout is stubbed; setting it belongs to the ending,
    // not to this branch.
    EXPECT_EQ(m.u32_at(core::FatalErrorFlag), 0u);
  }
}

// ---- The completion callbacks -----------------------------------------------------------------

struct CallbackCase {
  const char* what;
  u32 fn;
  u32 cause;
  std::vector<u32> calls;
  u32 state;
  u32 retries;  // NumInternalRetry afterwards (7 before)
  u32 arg;      // r3 of the last call, when checked
};

// Marks an argument that the row does not check.
constexpr u32 kAny = 0xDEADBEEF;

// The callbacks test the cause 16 first and then one bit, but not the same bit. That choice
// decides what happens for the causes 0 and 3, and swapping the tests would change it.
TEST(DvdRecoveryCallbacks, ChooseTheNextStateByTheCause) {
  // The path shared by most time-outs: store the code, reset the drive, then run cbForStateError
  // directly with cause 0. The FST callback differs by handing over to stateTimeout, which does
  // the storing and resetting itself.
  const std::vector<u32> timeout = {guest::__DVDStoreErrorCode, guest::DVDReset, guest::cbForStateError};
  const std::vector<u32> drive_error = {guest::__DVDStoreErrorCode, guest::DVDLowStopMotor};
  // cbForStateCoverClosed takes cause 3 as done, since it looks at the completion bit, while
  // cbForStateCheckID1 takes 3 as an error and 0 as success, since it looks at the error bit. The
  // count drops from 7 to 0 where a recovery command succeeded, but not in cbForUnrecoveredError.
  // The retry of an unrecovered error ends in the error state even when its request completes.
  const CallbackCase cases[] = {
      {"cover closed, time-out", guest::cbForStateCoverClosed, 16, timeout, 0xFFFFFFFF, 7, 0},
      {"cover closed, done", guest::cbForStateCoverClosed, 3, {guest::stateCheckID}, 0x5A5A5A5A, 0, kAny},
      {"cover closed, error",
       guest::cbForStateCoverClosed,
       2,
       {guest::DVDLowRequestError},
       0x5A5A5A5A,
       7,
       kGettingError},
      {"wrong disc stopped, time-out", guest::cbForStateCheckID1, 16, timeout, 0xFFFFFFFF, 7, 0},
      {"wrong disc stopped, error", guest::cbForStateCheckID1, 3, drive_error, 0xFFFFFFFF, 7, kStateError},
      {"wrong disc stopped", guest::cbForStateCheckID1, 1, {guest::stateMotorStopped}, 6, 0, kAny},
      {"wrong disc stopped, cause 0", guest::cbForStateCheckID1, 0, {guest::stateMotorStopped}, 6, 0, kAny},
      {"boot block, time-out", guest::cbForStateCheckID2, 16, timeout, 0xFFFFFFFF, 7, 0},
      {"boot block, done", guest::cbForStateCheckID2, 1, {guest::DVDLowRead}, 0x5A5A5A5A, 0, kAny},
      {"boot block, error", guest::cbForStateCheckID2, 2, {guest::DVDLowRequestError}, 0x5A5A5A5A, 7, kGettingError},
      {"FST, time-out", guest::cbForStateReadingFST, 16, {guest::stateTimeout}, 0xFFFFFFFF, 7, kAny},
      {"FST, done", guest::cbForStateReadingFST, 1, {kRequestCallback, guest::stateReady}, 0, 0, kAny},
      {"FST, error", guest::cbForStateReadingFST, 0, {guest::stateGettingError}, 0x5A5A5A5A, 7, kAny},
      {"buffer configured, time-out", guest::cbForStateCheckID3, 16, timeout, 0xFFFFFFFF, 7, 0},
      {"buffer configured", guest::cbForStateCheckID3, 1, {guest::stateBusy}, 1, 0, kRequest},
      {"buffer configured, error",
       guest::cbForStateCheckID3,
       2,
       {guest::DVDLowRequestError},
       0x5A5A5A5A,
       7,
       kGettingError},
      {"retry stopped, time-out", guest::cbForStateGoToRetry, 16, timeout, 0xFFFFFFFF, 7, 0},
      {"retry stopped, error", guest::cbForStateGoToRetry, 2, drive_error, 0xFFFFFFFF, 7, kStateError},
      {"retry stopped", guest::cbForStateGoToRetry, 1, {guest::stateMotorStopped}, 11, 0, kAny},
      {"unrecovered, time-out", guest::cbForUnrecoveredError, 16, timeout, 0xFFFFFFFF, 7, 0},
      {"unrecovered, done", guest::cbForUnrecoveredError, 1, {guest::stateGoToRetry}, 0x5A5A5A5A, 7, kAny},
      {"unrecovered, error",
       guest::cbForUnrecoveredError,
       2,
       {guest::DVDLowRequestError},
       0x5A5A5A5A,
       7,
       guest::cbForUnrecoveredErrorRetry},
      {"unrecovered retry, time-out", guest::cbForUnrecoveredErrorRetry, 16, timeout, 0xFFFFFFFF, 7, 0},
      {"unrecovered retry, error", guest::cbForUnrecoveredErrorRetry, 2, drive_error, 0xFFFFFFFF, 7, kStateError},
      {"unrecovered retry, done", guest::cbForUnrecoveredErrorRetry, 1, drive_error, 0xFFFFFFFF, 7, kStateError},
  };
  for (const CallbackCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      RecoveryMachine m(way.lockstep);
      m.stub_next_states();
      m.set_command(1);
      m.error_word = 0x03112233;
      m.call(c.fn, {c.cause});
      EXPECT_EQ(m.call_targets(), c.calls);
      EXPECT_EQ(m.u32_at(kRequest + rq::state), c.state);
      EXPECT_EQ(m.u32_at(core::NumInternalRetry), c.retries);
      // The argument belongs to the last call, which is the command or the state the callback
      // chose; for a command such as DVDLowRequestError with a callback as its one argument, this
      // checks who will be told.
      if (c.arg != kAny && !m.calls().empty()) {
        EXPECT_EQ(m.calls().back().arg(3), c.arg);
      }
      for (const StubCall& call : m.calls()) {
        if (call.target == guest::__DVDStoreErrorCode) {
          // A time-out stores 0x01234568 and a failed command 0x01234567. The exception is the
          // unrecovered retry with the error bit clear: its request did deliver a word, so the
          // drive's own 0x03112233 is stored unmasked.
          const u32 code = c.cause == 16                                                   ? 0x01234568
                           : (c.fn == guest::cbForUnrecoveredErrorRetry && !(c.cause & 2)) ? 0x03112233
                                                                                           : 0x01234567;
          EXPECT_EQ(call.arg(3), code);
        }
      }
      // Of the rows here, just the completed unrecovered retry reads the error register; the other
      // callbacks either ask for the word through a new request or do without it.
      const bool reads = c.fn == guest::cbForUnrecoveredErrorRetry && c.cause == 1;
      EXPECT_EQ(m.mmio_log, reads ? std::vector<std::string>{read(0xCC006020)} : std::vector<std::string>{});
    }
  }
}

// Reading the FST is the last step of a change-disc request, so this callback ends the request:
// state 0 and executing replaced first, then the callback with 0 and the block.
TEST(DvdRecoveryCallbacks, TheFstCompletionEndsTheChangeDiscRequestWithZero) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    RecoveryMachine m(way.lockstep);
    m.stub_next_states();
    m.set_u32(core::Canceling, 1);
    u32 executing_at_callback = 0, state_at_callback = 0;
    // Samples the two fields during the callback. Checked after the call alone, a port that
    // updated them too late would pass as well.
    m.stub(kRequestCallback, [&](rt::Cpu& cpu) {
      executing_at_callback = rt::read32(cpu, core::executing);
      state_at_callback = rt::read32(cpu, kRequest + rq::state);
    });
    m.call(guest::cbForStateReadingFST, {1});
    EXPECT_EQ(m.calls()[0].arg(3), 0u);
    EXPECT_EQ(m.calls()[0].arg(4), kRequest);
    if (!m.lockstep()) {
      EXPECT_EQ(executing_at_callback, core::DummyCommandBlock);
      EXPECT_EQ(state_at_callback, 0u);
    }
    EXPECT_EQ(m.u32_at(core::Canceling), 1u) << "not looked at";
    EXPECT_EQ(m.u32_at(core::executing), core::DummyCommandBlock);
  }
}

// These three success paths check for a cancel before they enter their next state. Each ends the
// request with -3 and records its own resume value: 1 for the wrong disc, 0 when the request was
// about to run again, 2 for the retry.
TEST(DvdRecoveryCallbacks, TheCancelStepsRecordTheirResumePoints) {
  struct Case {
    const char* what;
    u32 fn;
    u32 cause;
    u32 resume;
  };
  const Case cases[] = {
      {"wrong disc stopped", guest::cbForStateCheckID1, 1, 1},
      {"buffer configured", guest::cbForStateCheckID3, 1, 0},
      {"retry stopped", guest::cbForStateGoToRetry, 1, 2},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      RecoveryMachine m(way.lockstep);
      m.stub_next_states();
      m.set_command(1);
      m.set_u32(core::Canceling, 1);
      m.call(c.fn, {c.cause});
      EXPECT_EQ(m.call_targets(), (std::vector<u32>{kRequestCallback, kCancelCallback, guest::stateReady}));
      EXPECT_EQ(i32(m.calls()[0].arg(3)), -3);
      EXPECT_EQ(m.u32_at(core::ResumeFromHere), c.resume);
      // State 10 of a cancelled request takes the place of the states 6, 1 and 11 that the same
      // callbacks write when no cancel is pending.
      EXPECT_EQ(m.u32_at(kRequest + rq::state), 10u);
      EXPECT_EQ(m.u32_at(core::Canceling), 0u);
      EXPECT_EQ(m.u32_at(core::NumInternalRetry), 0u) << "cleared before the cancel step";
    }
  }
}

// Once the motor has stopped for a retry, the commands 4, 5, 13 and 15 raise ResetRequired. They
// are the same four that the cover cycle ends with -4 and does not resume.
TEST(DvdRecoveryCallbacks, TheRetrySetsResetRequiredForTheCommandsThatAreNotResumed) {
  for (const u32 command : {1u, 3u, 4u, 5u, 6u, 13u, 14u, 15u, 16u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("command {} ({})", command, way.name));
      RecoveryMachine m(way.lockstep);
      m.stub_next_states();
      m.set_command(command);
      m.call(guest::cbForStateGoToRetry, {1});
      const bool required = command == 4 || command == 5 || command == 13 || command == 15;
      // The flag starts as 0, so a 0 for the other commands means that it was left clear.
      EXPECT_EQ(m.u32_at(core::ResetRequired), required ? 1u : 0u);
    }
  }
}

// ---- The states -------------------------------------------------------------------------------

TEST(DvdRecoveryStates, IssueTheirCommandWithTheirCallback) {
  struct Case {
    const char* what;
    u32 fn;
    u32 target;
    std::vector<u32> args;
  };
  const Case cases[] = {
      {"stateGettingError", guest::stateGettingError, guest::DVDLowRequestError, {kGettingError}},
      {"stateGoToRetry", guest::stateGoToRetry, guest::DVDLowStopMotor, {guest::cbForStateGoToRetry}},
      {"stateMotorStopped", guest::stateMotorStopped, guest::DVDLowWaitCoverClose, {kMotorStopped}},
      {"stateCoverClosed_CMD",
       guest::stateCoverClosed_CMD,
       guest::DVDLowReadDiskID,
       {core::tmpBuffer, guest::cbForStateCoverClosed}},
      {"stateCheckID2",
       guest::stateCheckID2,
       guest::DVDLowRead,
       {core::tmpBuffer, 32, 0x420, guest::cbForStateCheckID2}},
      {"stateCheckID3", guest::stateCheckID3, guest::DVDLowAudioBufferConfig, {0x80, 10, guest::cbForStateCheckID3}},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      RecoveryMachine m(way.lockstep);
      // stateCheckID3 passes on this byte as its first argument. With its top bit set, a sign
      // extension would show as 0xFFFFFF80 in place of 0x80.
      m.set_u8(0x80000008, 0x80);
      m.call(c.fn, {kRequest});
      ASSERT_EQ(m.call_targets(), std::vector<u32>{c.target});
      // Integer arguments start in r3, so the entry i of the table belongs to register 3 + i.
      for (u32 i = 0; i < c.args.size(); ++i) EXPECT_EQ(m.calls()[0].arg(3 + i), c.args[i]) << "r" << 3 + i;
      // These states do not record themselves in LastState; the step that enters them does so, as
      // the alarm and identity tests below show.
      EXPECT_EQ(m.u32_at(core::LastState), 0x55555555u);
    }
  }
}

// The read takes its place on the disc from tmpBuffer + 4, its length from tmpBuffer + 8 and its
// destination from 0x80000038. The state and the callback before it must issue the same read.
TEST(DvdRecoveryStates, ReadingTheFstRoundsItsLengthUpToThirtyTwoBytes) {
  struct Case {
    u32 length, rounded;
  };
  for (const u32 fn : {guest::stateReadingFST, guest::cbForStateCheckID2}) {
    // The length becomes (length + 31) with its five low bits cleared: 0x1234 + 0x1F is 0x1253,
    // giving 0x1240, and a multiple of 32 stays as it is. The sum wraps in 32 bits, so 0xFFFFFFF0
    // gives 0xF and then 0, while 0x7FFFFFE1 gives exactly 0x80000000.
    for (const Case& c :
         {Case{0x1234, 0x1240}, Case{0x1240, 0x1240}, Case{0, 0}, Case{0xFFFFFFF0, 0}, Case{0x7FFFFFE1, 0x80000000}}) {
      for (const Way& way : driver_testing::kWays) {
        SCOPED_TRACE(fmt::format("{} length {:#x} ({})", fn == guest::stateReadingFST ? "state" : "callback", c.length,
                                 way.name));
        RecoveryMachine m(way.lockstep);
        m.set_u32(core::tmpBuffer + 4, 0x00123456);
        m.set_u32(core::tmpBuffer + 8, c.length);
        m.set_u32(0x80000038, 0x81234560);
        m.call(fn, {1});
        const std::vector<StubCall> reads = m.calls_to(guest::DVDLowRead);
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(reads[0].arg(3), 0x81234560u);
        EXPECT_EQ(reads[0].arg(4), c.rounded);
        EXPECT_EQ(reads[0].arg(5), 0x00123456u);
        EXPECT_EQ(reads[0].arg(6), guest::cbForStateReadingFST);
        // LastState must name this state before the read is under way, so that a category 3 error
        // re-runs the FST read and not an earlier step.
        EXPECT_EQ(m.u32_at(core::LastState), guest::stateReadingFST);
      }
    }
  }
}

// The handler runs when the alarm set by the cover cycle goes off. The cached lines of tmpBuffer
// are dropped before the identity is read into it, since the drive writes to memory behind the
// cache and old lines would hide the new bytes.
TEST(DvdRecoveryStates, TheAlarmResetsTheDriveAndReadsTheIdentityAgain) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    RecoveryMachine m(way.lockstep);
    m.stub(guest::DVDReset);
    m.stub(guest::stateCoverClosed_CMD);
    m.call(guest::dvd_AlarmHandler, {core::alarm, 0x80001000});
    EXPECT_EQ(m.call_targets(),
              (std::vector<u32>{guest::DVDReset, guest::DCInvalidateRange, guest::stateCoverClosed_CMD}));
    EXPECT_EQ(m.calls()[1].arg(3), core::tmpBuffer);
    EXPECT_EQ(m.calls()[1].arg(4), 32u);
    // The alarm passes no request along, so the handler takes the executing one.
    EXPECT_EQ(m.calls()[2].arg(3), kRequest);
    EXPECT_EQ(m.u32_at(core::LastState), guest::stateCoverClosed_CMD);
  }
}

// ---- The cover cycle --------------------------------------------------------------------------

TEST(DvdCoverCycle, AfterTheCoverClosedTheDriveIsResetAndTheAlarmSetOrTheRequestEndsWithMinusFour) {
  for (const u32 fn : {guest::cbForStateMotorStopped, guest::stateCoverClosed}) {
    // 0x80000004 takes the reset path although its low bits equal 4: the command is compared as a
    // whole word.
    for (const u32 command : {1u, 2u, 3u, 4u, 5u, 6u, 12u, 13u, 14u, 15u, 16u, 0x80000004u}) {
      // The second clock has its top bit set, so the division by four must be an unsigned shift; a
      // signed one would give a negative delay.
      for (const u32 bus : {162000000u, 0xF3579BDEu}) {
        for (const Way& way : driver_testing::kWays) {
          const bool motor = fn == guest::cbForStateMotorStopped;
          SCOPED_TRACE(fmt::format("{} command {:#x} clock {} ({})",
                                   motor ? "cbForStateMotorStopped" : "stateCoverClosed", command, bus, way.name));
          RecoveryMachine m(way.lockstep);
          m.set_u32(0x800000F8, bus);
          m.stub(guest::stateReady);
          m.stub(guest::DVDReset);
          m.set_command(command);
          m.call(fn, {motor ? 16u : 0u});
          EXPECT_EQ(m.mmio_log, motor ? std::vector<std::string>{write(0xCC006004, 0)} : std::vector<std::string>{});
          EXPECT_EQ(m.u32_at(kRequest + rq::state), motor ? 3u : 0x5A5A5A5Au);
          const bool ends = command == 4 || command == 5 || command == 13 || command == 15;
          // These commands cannot go on after the cover was open: the waiting queue is emptied
          // before the callback with -4, so the requests behind this one are not started by
          // stateReady.
          if (ends) {
            EXPECT_EQ(m.call_targets(),
                      (std::vector<u32>{guest::__DVDClearWaitingQueue, kRequestCallback, guest::stateReady}));
            EXPECT_EQ(i32(m.calls()[1].arg(3)), -4);
            EXPECT_EQ(m.calls()[1].arg(4), kRequest);
            EXPECT_EQ(m.u32_at(core::executing), core::DummyCommandBlock);
          } else {
            EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::DVDReset, guest::OSCreateAlarm, guest::OSSetAlarm}));
            EXPECT_EQ(m.calls()[1].arg(3), core::alarm);
            EXPECT_EQ(m.calls()[2].arg(3), core::alarm);
            // The delay is a 64-bit value. The PowerPC calling convention puts it into an odd-even
            // register pair, so r4 is skipped, r5 has the high half and r6 the low half.
            EXPECT_EQ(m.calls()[2].arg(5), 0u);
            // A quarter of the bus clock is the tick rate, and a thousandth of that, times 1150,
            // makes 1150 milliseconds. For 162000000 that is 40500000, then 40500, then 46575000
            // ticks. Dividing before multiplying drops the remainder and keeps the product in 32
            // bits, so the order is part of the result.
            EXPECT_EQ(m.calls()[2].arg(6), ((bus >> 2) / 1000) * 1150);
            EXPECT_EQ(m.calls()[2].arg(7), guest::dvd_AlarmHandler);
            EXPECT_EQ(m.u32_at(core::executing), kRequest);
          }
        }
      }
    }
  }
}

// Unlike the other callbacks, this one has no time-out or error branch: even 16 and 2 lead to the
// reset and the alarm. Command 2 is one of those that go on, so no ending gets in the way.
TEST(DvdCoverCycle, TheMotorStoppedCallbackIgnoresItsCause) {
  for (const u32 cause : {0u, 1u, 2u, 16u, 0xFFFFFFFFu}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("cause {:#x} ({})", cause, way.name));
      RecoveryMachine m(way.lockstep);
      m.stub(guest::DVDReset);
      m.set_command(2);
      m.call(guest::cbForStateMotorStopped, {cause});
      EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::DVDReset, guest::OSCreateAlarm, guest::OSSetAlarm}));
      EXPECT_EQ(m.u32_at(kRequest + rq::state), 3u);
    }
  }
}

// ---- The identity check -----------------------------------------------------------------------

struct CheckIdMachine : RecoveryMachine {
  explicit CheckIdMachine(bool lockstep) : RecoveryMachine(lockstep) {
    stub(guest::stateCheckID2);
    stub(guest::stateCheckID3);
    for (u32 i = 0; i < 32; ++i) {
      set_u8(0x80000000 + i, u8(0x40 + i));       // the current disc
      set_u8(core::tmpBuffer + i, u8(0x40 + i));  // the disc read
      set_u8(kExpectedId + i, u8(0x60 + i));      // a change-disc request's
    }
    // Stored for ordinary requests too, where the expected identity must not be used.
    set_u32(kRequest + rq::id, kExpectedId);
  }
};

// The identity read is compared with the one at 0x80000000 over 32 bytes. Equal bytes lead on to
// stateCheckID3; a difference, even in the last four bytes, stops the motor with the wrong-disc
// callback.
TEST(DvdCheckId, AnOrdinaryRequestGoesOnOnlyWithTheSameDiscInAll32Bytes) {
  for (const int differing : {-1, 0, 27, 28, 31}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("byte {} differs ({})", differing, way.name));
      CheckIdMachine m(way.lockstep);
      m.set_command(1);
      // 0xFF does not occur in the patterns, so the chosen byte is sure to differ.
      if (differing >= 0) m.set_u8(core::tmpBuffer + u32(differing), 0xFF);
      m.call(guest::stateCheckID);
      if (differing < 0) {
        EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::memcmp, guest::stateCheckID3}));
        EXPECT_EQ(m.calls()[1].arg(3), kRequest);
        EXPECT_EQ(m.u32_at(core::LastState), guest::stateCheckID3);
      } else {
        EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::memcmp, guest::DVDLowStopMotor}));
        EXPECT_EQ(m.calls()[1].arg(3), guest::cbForStateCheckID1);
        // A wrong disc leaves LastState alone; it changes only with the step into the next state.
        EXPECT_EQ(m.u32_at(core::LastState), 0x55555555u);
      }
      const StubCall cmp = m.calls()[0];
      EXPECT_EQ(cmp.arg(3), core::tmpBuffer);
      EXPECT_EQ(cmp.arg(4), 0x80000000u);
      EXPECT_EQ(cmp.arg(5), 32u);
      EXPECT_EQ(m.u32_at(kRequest + rq::state), 0x5A5A5A5Au);
    }
  }
}

// Command 3 expects another disc, so the comparison is with the request's own identity and covers
// 28 bytes. The bytes 28 to 31 may differ, which is why the rows 28 and 31 pass here and fail in
// the test above.
TEST(DvdCheckId, AChangeDiscRequestInstallsTheNewIdentityWhenItsFirst28BytesMatch) {
  for (const int differing : {-1, 0, 27, 28, 31}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("byte {} differs ({})", differing, way.name));
      CheckIdMachine m(way.lockstep);
      m.set_command(3);
      // Makes the disc read equal to the expected one before a single byte is changed.
      for (u32 i = 0; i < 32; ++i) m.set_u8(core::tmpBuffer + i, u8(0x60 + i));
      if (differing >= 0) m.set_u8(core::tmpBuffer + u32(differing), 0xFF);
      m.call(guest::stateCheckID);
      const StubCall cmp = m.calls()[0];
      EXPECT_EQ(cmp.target, guest::memcmp);
      EXPECT_EQ(cmp.arg(3), core::tmpBuffer);
      EXPECT_EQ(cmp.arg(4), kExpectedId);
      EXPECT_EQ(cmp.arg(5), 28u);
      if (differing < 0 || differing >= 28) {
        EXPECT_EQ(m.call_targets(),
                  (std::vector<u32>{guest::memcmp, guest::memcpy, guest::DCInvalidateRange, guest::stateCheckID2}));
        // The copy comes from the disc read, not from the expected identity, so differing bytes 28
        // to 31 are installed as read. It must come before the invalidation, because stateCheckID2
        // then reads new data into the same buffer.
        EXPECT_EQ(m.calls()[1].arg(3), 0x80000000u);
        EXPECT_EQ(m.calls()[1].arg(4), core::tmpBuffer);
        EXPECT_EQ(m.calls()[1].arg(5), 32u);
        EXPECT_EQ(m.calls()[2].arg(3), core::tmpBuffer);
        EXPECT_EQ(m.calls()[2].arg(4), 32u);
        EXPECT_EQ(m.calls()[3].arg(3), kRequest);
        EXPECT_EQ(m.bytes_at(0x80000000, 32), m.bytes_at(core::tmpBuffer, 32)) << "all 32 bytes installed";
        EXPECT_EQ(m.u32_at(kRequest + rq::state), 1u);
        EXPECT_EQ(m.u32_at(core::LastState), guest::stateCheckID2);
      } else {
        EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::memcmp, guest::DVDLowStopMotor}));
        EXPECT_EQ(m.calls()[1].arg(3), guest::cbForStateCheckID1);
        // On a mismatch the current identity must survive, since the comparison comes before the
        // copy.
        EXPECT_EQ(m.u8_at(0x80000000), 0x40u);
        EXPECT_EQ(m.u32_at(kRequest + rq::state), 0x5A5A5A5Au);
      }
    }
  }
}

// ---- Whole cycles through the ports -----------------------------------------------------------

TEST(DvdRecoveryCycle, AChangeDiscRequestCompletesAfterTheCoverCycle) {
  RecoveryMachine m(false);
  m.stub(guest::stateReady);
  m.set_command(3);
  for (u32 i = 0; i < 32; ++i) m.set_u8(kExpectedId + i, u8(0x10 + i));
  m.set_u32(kRequest + rq::id, kExpectedId);
  m.set_u32(0x80000038, 0x81200000);
  // The drive's answers land where the commands ask.
  m.stub(guest::DVDLowReadDiskID, [&](rt::Cpu& c) {
    for (u32 i = 0; i < 32; ++i) rt::write8(c, c.regs.gpr[3] + i, u8(0x10 + i));
  });
  m.stub(guest::DVDLowRead, [&](rt::Cpu& c) {
    // The read at 0x420 is the one that supplies the FST's place and length; the following FST
    // read reaches the same stub and leaves memory alone.
    if (c.regs.gpr[5] == 0x420) {
      rt::write32(c, c.regs.gpr[3] + 4, 0x00456700);
      rt::write32(c, c.regs.gpr[3] + 8, 0x00001001);
    }
  });
  // The order is that of the drive: cover closed and alarm set, alarm and identity read, identity
  // accepted and boot block read, FST read issued, FST read done. Each call relies on what the one
  // before it stored.
  m.call(guest::cbForStateMotorStopped, {0});
  m.call(guest::dvd_AlarmHandler, {core::alarm, 0x80001000});
  m.call(guest::cbForStateCoverClosed, {1});
  m.call(guest::cbForStateCheckID2, {1});
  m.call(guest::cbForStateReadingFST, {1});
  std::vector<u32> commands;
  // Drops the comparisons, copies, cache calls, alarm creation and the drive reset, which leaves
  // the steps that carry the cycle forward.
  for (const StubCall& c : m.calls())
    if (c.target != guest::memcmp && c.target != guest::memcpy && c.target != guest::DCInvalidateRange &&
        c.target != guest::OSCreateAlarm && c.target != guest::DVDLowReset)
      commands.push_back(c.target);
  EXPECT_EQ(commands, (std::vector<u32>{guest::OSSetAlarm, guest::DVDLowReadDiskID, guest::DVDLowRead,
                                        guest::DVDLowRead, kRequestCallback, guest::stateReady}));
  const std::vector<StubCall> reads = m.calls_to(guest::DVDLowRead);
  EXPECT_EQ(reads[1].arg(3), 0x81200000u);
  // The length 0x1001 written by the stub is rounded up to the next 32 bytes, 0x1020.
  EXPECT_EQ(reads[1].arg(4), 0x1020u);
  EXPECT_EQ(reads[1].arg(5), 0x00456700u);
  EXPECT_EQ(m.calls_to(kRequestCallback).at(0).arg(3), 0u);
  EXPECT_EQ(m.u8_at(0x80000000), 0x10u);
  EXPECT_EQ(m.u32_at(kRequest + rq::state), 0u);
  EXPECT_EQ(m.u32_at(core::executing), core::DummyCommandBlock);
  EXPECT_EQ(m.u32_at(core::NumInternalRetry), 0u);
}

// Follows a first 0x031100 error: the count goes from 0 to 1, the category is 2, and the code is
// stored and the motor stopped. The stopped motor then leads to the wait for the cover in state
// 11, here with both states run as ports.
TEST(DvdRecoveryCycle, ARetryStopsTheMotorAndWaitsForTheCoverInStateEleven) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    RecoveryMachine m(way.lockstep);
    m.set_command(1);
    m.set_u32(core::NumInternalRetry, 0);
    m.error_word = 0x01031100;
    m.call(guest::cbForStateGettingError, {1});
    m.call(guest::cbForStateGoToRetry, {1});
    EXPECT_EQ(m.call_targets(),
              (std::vector<u32>{guest::__DVDStoreErrorCode, guest::DVDLowStopMotor, guest::DVDLowWaitCoverClose}));
    EXPECT_EQ(m.calls()[1].arg(3), guest::cbForStateGoToRetry);
    // The wait ends in the motor-stopped callback, so a retry joins the same cover cycle as a
    // removed disc.
    EXPECT_EQ(m.calls()[2].arg(3), kMotorStopped);
    EXPECT_EQ(m.u32_at(kRequest + rq::state), 11u);
  }
}

}  // namespace
}  // namespace korv::game::dvd_testing

// The disc driver's core: requests queued by priority and run one at a time
// by a state machine over the low-level commands, the recovery from drive
// errors, time-outs, cover cycles and disc changes, cancellation, reset
// preparation and the drive status.
#include <optional>

#include "game/port.h"
#include "game/records/dvd_request.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_dvd_dvd {
namespace {

namespace at {
constexpr u32 DVDInit = 0x80337DE8;
constexpr u32 stateReadingFST = 0x80337EE4;
constexpr u32 cbForStateReadingFST = 0x80337F38;
constexpr u32 cbForStateError = 0x80337FB8;
constexpr u32 stateTimeout = 0x80338060;
constexpr u32 stateGettingError = 0x803380FC;
constexpr u32 CategorizeError = 0x80338124;
constexpr u32 cbForStateGettingError = 0x803381D8;
constexpr u32 cbForUnrecoveredError = 0x8033846C;
constexpr u32 cbForUnrecoveredErrorRetry = 0x803384D4;
constexpr u32 stateGoToRetry = 0x8033856C;
constexpr u32 cbForStateGoToRetry = 0x80338594;
constexpr u32 stateCheckID = 0x803386EC;
constexpr u32 stateCheckID3 = 0x803387D0;
constexpr u32 stateCheckID2 = 0x80338804;
constexpr u32 cbForStateCheckID1 = 0x8033883C;
constexpr u32 cbForStateCheckID2 = 0x80338950;
constexpr u32 cbForStateCheckID3 = 0x803389F4;
constexpr u32 AlarmHandler = 0x80338AF0;
constexpr u32 stateCoverClosed = 0x80338B34;
constexpr u32 stateCoverClosed_CMD = 0x80338C00;
constexpr u32 cbForStateCoverClosed = 0x80338C30;
constexpr u32 stateMotorStopped = 0x80338CA0;
constexpr u32 cbForStateMotorStopped = 0x80338CC8;
constexpr u32 stateReady = 0x80338DAC;
constexpr u32 stateBusy = 0x80338FF4;
constexpr u32 cbForStateBusy = 0x803392B4;
constexpr u32 DVDReadAbsAsyncPrio = 0x80339888;
constexpr u32 DVDReadAbsAsyncForBS = 0x80339964;
constexpr u32 DVDReadDiskID = 0x80339A34;
constexpr u32 DVDReset = 0x80339B08;
constexpr u32 DVDGetDriveStatus = 0x80339B4C;
constexpr u32 DVDSetAutoInvalidation = 0x80339BF8;
constexpr u32 DVDCancelAsync = 0x80339C08;
constexpr u32 DVDCancel = 0x80339E78;
constexpr u32 cbForCancelSync = 0x80339F24;
constexpr u32 DVDGetCurrentDiskID = 0x80339F48;
constexpr u32 DVDCheckDisk = 0x80339F50;
constexpr u32 __DVDPrepareResetAsync = 0x8033A034;
constexpr u32 memset = 0x80003100;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 memcmp = 0x803238C8;
constexpr u32 __DVDInterruptHandler = 0x80336B20;
constexpr u32 __DVDInitWA = 0x80336AE0;
constexpr u32 DVDLowRead = 0x80337098;
constexpr u32 DVDLowSeek = 0x80337330;
constexpr u32 DVDLowWaitCoverClose = 0x803373C4;
constexpr u32 DVDLowReadDiskID = 0x803373F0;
constexpr u32 DVDLowStopMotor = 0x80337494;
constexpr u32 DVDLowRequestError = 0x80337520;
constexpr u32 DVDLowInquiry = 0x803375AC;
constexpr u32 DVDLowAudioStream = 0x80337648;
constexpr u32 DVDLowRequestAudioStatus = 0x803376E0;
constexpr u32 DVDLowAudioBufferConfig = 0x8033776C;
constexpr u32 DVDLowReset = 0x80337808;
constexpr u32 DVDLowBreak = 0x803378C4;
constexpr u32 DVDLowClearCallback = 0x803378D8;
constexpr u32 __DVDFSInit = 0x80337934;
constexpr u32 __DVDClearWaitingQueue = 0x8033A150;
constexpr u32 __DVDPushWaitingQueue = 0x8033A188;
constexpr u32 __DVDPopWaitingQueue = 0x8033A1F0;
constexpr u32 __DVDCheckWaitingQueue = 0x8033A290;
constexpr u32 __DVDDequeueWaitingQueue = 0x8033A2E8;
constexpr u32 __DVDStoreErrorCode = 0x8033A348;
constexpr u32 __fstLoad = 0x8033A578;
constexpr u32 OSInitAlarm = 0x80343720;
constexpr u32 OSCreateAlarm = 0x8034376C;
constexpr u32 OSSetAlarm = 0x803439C8;
constexpr u32 DCInvalidateRange = 0x803447DC;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSRestoreInterrupts = 0x8034738C;
constexpr u32 __OSSetInterruptHandler = 0x803473B0;
constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
constexpr u32 OSInitThreadQueue = 0x8034AD2C;
constexpr u32 OSSleepThread = 0x8034BA14;
constexpr u32 OSWakeupThread = 0x8034BB00;
// First receives the 32-byte identity read by stateCoverClosed_CMD, which stateCheckID compares.
// On a disc change, stateCheckID2 then reads the boot block over it, so the identity must be
// copied out to currID before that read starts.
constexpr u32 tmpBuffer = 0x804A7560;
// Placed in `executing` while a finished request's callbacks run. Because it is not zero, a
// callback that queues new work does not start the machine from inside the ending; the stateReady
// call that follows the callbacks does. driver_state counts it as idle.
constexpr u32 DummyCommandBlock = 0x804A75E0;
constexpr u32 alarm = 0x804A7610;
constexpr u32 autoInvalidation = 0x804D5B90;
constexpr u32 __DVDThreadQueue = 0x804D7290;
constexpr u32 executing = 0x804D7298;
constexpr u32 currID = 0x804D729C;
constexpr u32 bootInfo = 0x804D72A0;
// While set, queue_request does not start the machine and stateReady does not take a request from
// the queue. A command already running is left to complete.
constexpr u32 PauseFlag = 0x804D72A4;
// Records that the machine really came to rest under PauseFlag, so that whoever lifts the pause
// knows that stateReady has to be called to set it going again.
constexpr u32 PausingFlag = 0x804D72A8;
// Set when a stream is told to stop at its end. While it is set, the next stream start asks the
// drive for its status before it issues the start, and it is cleared once that status lets the
// start go ahead.
constexpr u32 AutoFinishing = 0x804D72AC;
// Set by fatal_ending and cleared by no function here: from then on stateReady fails each request
// it takes from the queue, and driver_state answers -1.
constexpr u32 FatalErrorFlag = 0x804D72B0;
// The command number copied from the request when stateReady takes it. The completion and recovery
// functions choose their path from this copy rather than from the request.
constexpr u32 CurrCommand = 0x804D72B4;
constexpr u32 Canceling = 0x804D72B8;
constexpr u32 CancelCallback = 0x804D72BC;
// 0 when the next request starts normally. Otherwise it carries the drive's condition over from a
// canceled request, as its writers number it: 1 wrong disc, 2 retry, 3 no disc, 4 cover open, 5
// fatal error, 6 cover closed, 7 motor stopped.
constexpr u32 ResumeFromHere = 0x804D72C0;
constexpr u32 CancelLastError = 0x804D72C4;
constexpr u32 LastError = 0x804D72C8;
// Counts the errors that CategorizeError does not exempt. Successful completions put it back to 0,
// so it measures errors in a row and not errors over the whole run.
constexpr u32 NumInternalRetry = 0x804D72CC;
constexpr u32 ResetRequired = 0x804D72D0;
constexpr u32 FirstTimeInBootrom = 0x804D72D4;
constexpr u32 DVDInitialized = 0x804D72D8;
// The guest address of the state function that issued the latest restartable step. The kRerunState
// recovery calls through it, so a state has to store its address before it issues its command.
constexpr u32 LastState = 0x804D72DC;
}  // namespace at

// Guest data: the jump tables of the block-dispatched functions and the
// texts DVDInit prints.
constexpr u32 kResumeTable = 0x80400ECC;
// Sixteen words, one for each command 0 to 15; the next table begins 0x40 bytes on. The index has
// to be checked before the read.
constexpr u32 kCommandTable = 0x80400EEC;
// Thirteen words indexed by request state + 1, so that state -1 takes entry 0 and state 11 takes
// entry 12. kCheckDiskTable is indexed the same way.
constexpr u32 kCancelTable = 0x80400F2C;
constexpr u32 kCheckDiskTable = 0x80400F60;
constexpr u32 kDevelopmentBootText = 0x80400E80;
constexpr u32 kDevelopmentBootText2 = 0x80400E98;
constexpr u32 kBootText = 0x80400EA4;
constexpr u32 kFirstBootText = 0x80400EC0;

constexpr u32 kBootMagicDevelopment = 0xE5207C22;
constexpr u32 kBootMagic = 0x0D15EA5E;
constexpr u32 kDiscIdentity = 0x80000000;
constexpr u32 kBusClock = 0x800000F8;

// The disc interface's registers.
constexpr u32 kStatus = 0xCC006000;
constexpr u32 kCover = 0xCC006004;
constexpr u32 kLength = 0xCC006018;
constexpr u32 kImmediate = 0xCC006020;
constexpr u32 kStatusEnables = 0x2A;
constexpr u32 kDiInterrupt = 21;
// The bit for interrupt 21 counted from the top of the word: 0x80000000 >> 21 = 0x400. It has to
// change together with kDiInterrupt.
constexpr u32 kDiInterruptMask = 0x400;

// Cause bits of the low-level callbacks.
constexpr u32 kTransferComplete = 1;
// The callbacks test this bit, kTransferComplete and kBreak with a mask, as a cause can combine
// them, but compare the whole cause with kTimeout, and do so before the bit tests.
constexpr u32 kDriveError = 2;
constexpr u32 kBreak = 8;
constexpr u32 kTimeout = 16;

// Request states.
constexpr u32 kStateFatal = 0xFFFFFFFF;
constexpr u32 kStateDone = 0;
constexpr u32 kStateBusy = 1;
constexpr u32 kStateWaiting = 2;
constexpr u32 kStateCoverClosed = 3;
constexpr u32 kStateNoDisc = 4;
constexpr u32 kStateCoverOpen = 5;
constexpr u32 kStateWrongDisc = 6;
constexpr u32 kStateMotorStopped = 7;
constexpr u32 kStateIgnored = 9;
constexpr u32 kStateCanceled = 10;
constexpr u32 kStateRetry = 11;

// Callback results.
constexpr u32 kResultFatal = 0xFFFFFFFF;
// Given to a stream start that found the previous stream still finishing; the request then ends in
// kStateIgnored.
constexpr u32 kResultIgnored = 0xFFFFFFFE;
constexpr u32 kResultCanceled = 0xFFFFFFFD;
constexpr u32 kResultCoverCycle = 0xFFFFFFFC;

constexpr u32 kRecoveryFailed = 0x01234567;
constexpr u32 kTimedOut = 0x01234568;
// The most one read command asks for. A request of 0x120000 bytes goes out as 0x80000, 0x80000 and
// 0x20000, each issued when the one before it completes.
constexpr u32 kMaxTransfer = 0x80000;
constexpr u32 kFstBoot = 0x420;

// The driver's own globals are reached through sda_address. Request fields and hardware registers
// use their plain addresses instead, so this helper is not for them.
u32 load(Cpu& cpu, u32 global) { return rt::read32(cpu, sda_address(cpu, global)); }
void store(Cpu& cpu, u32 global, u32 value) { rt::write32(cpu, sda_address(cpu, global), value); }
u32 field(Cpu& cpu, u32 request, u32 offset) { return rt::read32(cpu, request + offset); }
void set_field(Cpu& cpu, u32 request, u32 offset, u32 value) { rt::write32(cpu, request + offset, value); }
// 0 when the machine is idle, DummyCommandBlock while an ended request's callbacks run, otherwise
// the guest address of the request in progress.
u32 executing(Cpu& cpu) { return load(cpu, at::executing); }
void set_state(Cpu& cpu, u32 request, u32 state) { set_field(cpu, request, dvd_request::state, state); }

// The commands that end, rather than resume, after a cover cycle.
bool ends_at_cover_cycle(u32 command) { return command == 4 || command == 5 || command == 13 || command == 15; }
// The commands whose doneSize advances as data arrives. queue_request uses the same set to decide
// whose buffer to invalidate, so a new command that moves data into memory has to be added here
// for both.
bool transfers(u32 command) { return command == 1 || command == 4 || command == 5 || command == 14; }

// The 1150 ms of the reset recovery in time-base ticks.
u32 recovery_delay(Cpu& cpu) { return ((rt::read32(cpu, kBusClock) >> 2) / 1000) * 1150; }

// callback(r3, r4) through the word, returning to the given address after
// the caller's blrl.
void callback_at(Cpu& cpu, u32 word, u32 r3, u32 r4, u32 return_address) {
  cpu.regs.gpr[3] = r3;
  cpu.regs.gpr[4] = r4;
  // The low two bits of the word are dropped because a PowerPC branch through a register ignores
  // them.
  rt::call_guest(cpu, word & ~3u, return_address);
}

// A pending cancel completes: the request ends with -3, the cancel callback
// gets 0, `ResumeFromHere` keeps where the next request resumes. True when
// there was one. `ready` calls stateReady.
template <class CallReady>
bool finish_if_canceling(Cpu& cpu, u32 resume, u32 callback_return, u32 cancel_return, CallReady ready) {
  if (load(cpu, at::Canceling) == 0) return false;
  // The request is picked up before `executing` is overwritten below; both callbacks still need
  // its address.
  const u32 request = executing(cpu);
  // The resume point has to be in place before `ready` runs, because stateReady uses it for the
  // very next request. With 0 that request simply starts from its beginning.
  store(cpu, at::ResumeFromHere, resume);
  store(cpu, at::Canceling, 0);
  store(cpu, at::executing, at::DummyCommandBlock);
  set_state(cpu, request, kStateCanceled);
  if (const u32 cb = field(cpu, request, dvd_request::callback); cb != 0)
    callback_at(cpu, cb, kResultCanceled, request, callback_return);
  if (const u32 cc = load(cpu, at::CancelCallback); cc != 0) callback_at(cpu, cc, 0, request, cancel_return);
  // Runs last: both callbacks have then had the chance to queue work, and stateReady can pick it
  // up.
  ready();
  return true;
}

// finish_if_canceling from a port whose calls' sites are found in its code.
template <u32 Function, u32 ReadyK = 0>
bool finish_if_canceling(Cpu& cpu, u32 resume) {
  // In the guest's code the first indirect call is the request's callback and the second the
  // cancel callback, so sites 0 and 1 must stay in this order.
  return finish_if_canceling(cpu, resume, return_after_indirect_call<Function, 0>(cpu),
                             return_after_indirect_call<Function, 1>(cpu),
                             [&] { call_guest_at_bl<Function, at::stateReady, ReadyK>(cpu); });
}

// K tells apart several calls to the same target inside one function, so that each gets its own
// return address. Callers with more than one such call number them from 0.
template <u32 Function, u32 K = 0>
void store_error_code(Cpu& cpu, u32 code) {
  cpu.regs.gpr[3] = code;
  call_guest_at_bl<Function, at::__DVDStoreErrorCode, K>(cpu);
}

template <u32 Function, u32 Target, u32 K = 0>
void call1(Cpu& cpu, u32 r3) {
  cpu.regs.gpr[3] = r3;
  call_guest_at_bl<Function, Target, K>(cpu);
}

// The time-out ending: the request fatal, the code stored, the drive reset,
// the fatal ending through cbForStateError(0).
template <u32 Function, u32 StoreK = 0>
void timeout_ending(Cpu& cpu) {
  set_state(cpu, executing(cpu), kStateFatal);
  store_error_code<Function, StoreK>(cpu, kTimedOut);
  call_guest_at_bl<Function, at::DVDReset>(cpu);
  // The 0 matters: with the time-out cause, cbForStateError would go to stateTimeout and store the
  // code and reset the drive a second time. With 0 it goes straight to the fatal ending.
  call1<Function, at::cbForStateError>(cpu, 0);
}

// The drive-error ending: the request fatal, the code stored, the motor
// stopped; the fatal ending follows in cbForStateError.
template <u32 Function, u32 StoreK, u32 StopK = 0>
void drive_error_ending(Cpu& cpu) {
  set_state(cpu, executing(cpu), kStateFatal);
  store_error_code<Function, StoreK>(cpu, kRecoveryFailed);
  // The request's callback is not called yet. That happens when the motor command ends and
  // cbForStateError runs, so the request stays in `executing` until then.
  call1<Function, at::DVDLowStopMotor, StopK>(cpu, at::cbForStateError);
}

// The fatal ending: every later request fails too.
template <u32 Function>
void fatal_ending(Cpu& cpu) {
  const u32 request = executing(cpu);
  // Set before the callback and before stateReady, so that requests still in the queue, and those
  // the callback adds, are failed with -1 instead of being sent to the drive.
  store(cpu, at::FatalErrorFlag, 1);
  store(cpu, at::executing, at::DummyCommandBlock);
  if (const u32 cb = field(cpu, request, dvd_request::callback); cb != 0)
    callback_at(cpu, cb, kResultFatal, request, return_after_indirect_call<Function, 0>(cpu));
  // A cancel that was waiting for this request is answered as well, with 0, as it would be after
  // an ordinary cancel. Otherwise its caller would go on waiting.
  if (load(cpu, at::Canceling) != 0) {
    store(cpu, at::Canceling, 0);
    if (const u32 cc = load(cpu, at::CancelCallback); cc != 0)
      callback_at(cpu, cc, 0, request, return_after_indirect_call<Function, 1>(cpu));
  }
  call_guest_at_bl<Function, at::stateReady>(cpu);
}

// A block address of a jump table: the word, when it lies inside [first,
// end), is the next block; outside, the function leaves to it as a tail call.
u32 table_target(Cpu& cpu, u32 table, u32 index) { return rt::read32(cpu, table + 4 * index); }
// The range is half open: `first` itself belongs to the function, while `end` is the start of the
// next one.
bool inside(u32 pc, u32 first, u32 end) { return pc >= first && pc < end; }

// Once per boot: the file system, the queue, the workaround and the
// interrupt set up; the boot magic chooses what is reported.
void DVDInit(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 16, 30, 8);
  // A second call does nothing. The flag is stored right after the alarm set-up, before the
  // remaining steps.
  if (load(cpu, at::DVDInitialized) == 0) {
    rt::call_guest(cpu, at::OSInitAlarm, 0x80337E14);
    store(cpu, at::DVDInitialized, 1);
    rt::call_guest(cpu, at::__DVDFSInit, 0x80337E20);
    rt::call_guest(cpu, at::__DVDClearWaitingQueue, 0x80337E24);
    rt::call_guest(cpu, at::__DVDInitWA, 0x80337E28);
    // Both pointers get the same address, and bootInfo has to be set before the magic word is read
    // through it below.
    store(cpu, at::bootInfo, kDiscIdentity);
    store(cpu, at::currID, kDiscIdentity);
    r.gpr[3] = kDiInterrupt;
    r.gpr[4] = at::__DVDInterruptHandler;
    rt::call_guest(cpu, at::__OSSetInterruptHandler, 0x80337E44);
    r.gpr[3] = kDiInterruptMask;
    rt::call_guest(cpu, at::__OSUnmaskInterrupts, 0x80337E4C);
    r.gpr[3] = at::__DVDThreadQueue;
    rt::call_guest(cpu, at::OSInitThreadQueue, 0x80337E54);
    // The device's own interrupt enables are written only after the handler is installed, the
    // interrupt unmasked and the thread queue ready, so an interrupt raised from here on finds
    // them prepared.
    rt::write32(cpu, kStatus, kStatusEnables);
    rt::write32(cpu, kCover, 0);
    const auto report = [&](u32 text, u32 return_address) {
      r.gpr[3] = text;
      clear_float_args_flag(cpu);
      rt::call_guest(cpu, at::OSReport, return_address);
    };
    const u32 magic = rt::read32(cpu, load(cpu, at::bootInfo) + 0x20);
    if (magic == kBootMagicDevelopment) {
      report(kDevelopmentBootText, 0x80337E8C);
      report(kDevelopmentBootText2, 0x80337E98);
      // Of the three ways to boot, this is the one where the initialisation itself calls the table
      // loader; the other two only report.
      rt::call_guest(cpu, at::__fstLoad, 0x80337E9C);
    } else if (magic == kBootMagic) {
      report(kBootText, 0x80337EB8);
    } else {
      store(cpu, at::FirstTimeInBootrom, 1);
      report(kFirstBootText, 0x80337ECC);
    }
  }
  leave_saved_frame(cpu, frame);
}

// stateReady's blocks: the start, the resume points of its table and the end.
namespace ready_block {
constexpr u32 kStart = at::stateReady;
constexpr u32 kResumeNoDiscWrong = 0x80338E84;  // state 6
constexpr u32 kResumeRetry = 0x80338E9C;        // state 11
constexpr u32 kResumeNoDisc = 0x80338EB4;       // state 4
constexpr u32 kResumeMotor = 0x80338ECC;        // state 7
constexpr u32 kResumeCoverOpen = 0x80338EE4;    // state 5
constexpr u32 kResumeCoverClosed = 0x80338EFC;
constexpr u32 kResumeFatal = 0x80338FA8;
constexpr u32 kResumeDone = 0x80338FC4;
}  // namespace ready_block

// The resume blocks that store a state and wait for the cover.
struct CoverWaitResume {
  // The jump-table address this entry answers to; stateReady looks the entry up by it.
  u32 block;
  // Stored in the resumed request, which so shows the condition the canceled request had found: a
  // request resumed at kResumeNoDisc gets state 4 without the drive being asked again.
  u32 state;
  u32 return_address;
};
constexpr CoverWaitResume kCoverWaitResumes[] = {
    {ready_block::kResumeNoDiscWrong, kStateWrongDisc, 0x80338E98},
    {ready_block::kResumeRetry, kStateRetry, 0x80338EB0},
    {ready_block::kResumeNoDisc, kStateNoDisc, 0x80338EC8},
    {ready_block::kResumeMotor, kStateMotorStopped, 0x80338EE0},
    {ready_block::kResumeCoverOpen, kStateCoverOpen, 0x80338EF8},
};

// Takes the next waiting request and starts it, or resumes it at the point
// `ResumeFromHere` names.
void stateReady(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 16, 31, 12);
  u32 pc = ready_block::kStart;
  bool done = false;
  while (!done) {
    switch (pc) {
      case ready_block::kStart: {
        rt::call_guest(cpu, at::__DVDCheckWaitingQueue, 0x80338DC8);
        // With nothing queued, the machine becomes idle and ResumeFromHere keeps its value, so a
        // drive condition left by a canceled request still applies to whichever request is queued
        // next.
        if (r.gpr[3] == 0) {
          store(cpu, at::executing, 0);
          done = true;
          break;
        }
        // Tested before the pop, so the waiting request stays in the queue while the driver is
        // paused. PausingFlag tells the resuming side that the machine stopped here.
        if (load(cpu, at::PauseFlag) != 0) {
          store(cpu, at::PausingFlag, 1);
          store(cpu, at::executing, 0);
          done = true;
          break;
        }
        rt::call_guest(cpu, at::__DVDPopWaitingQueue, 0x80338E00);
        store(cpu, at::executing, r.gpr[3]);
        r.gpr[31] = r.gpr[3];
        const u32 request = r.gpr[31];
        // After a fatal error, each request is taken only to be failed with -1. The nested
        // stateReady call handles the next one, so the calls go one level deeper per queued
        // request until the queue is empty.
        if (load(cpu, at::FatalErrorFlag) != 0) {
          set_state(cpu, request, kStateFatal);
          store(cpu, at::executing, at::DummyCommandBlock);
          if (const u32 cb = field(cpu, request, dvd_request::callback); cb != 0)
            callback_at(cpu, cb, kResultFatal, request, 0x80338E40);
          rt::call_guest(cpu, at::stateReady, 0x80338E44);
          done = true;
          break;
        }
        // Copied before the resume point is looked at, because the kResumeCoverClosed block
        // already decides by CurrCommand.
        store(cpu, at::CurrCommand, field(cpu, request, dvd_request::command));
        const u32 resume = load(cpu, at::ResumeFromHere);
        // The ordinary path: the request is marked busy and its first command issued. It skips
        // kResumeDone, as there is no resume point to clear.
        if (resume == 0) {
          set_state(cpu, request, kStateBusy);
          r.gpr[3] = request;
          rt::call_guest(cpu, at::stateBusy, 0x80338FE0);
          done = true;
          break;
        }
        // The table has eight words, for 0 to 7. A larger value must not be used as an index, so
        // it leads only to the clearing of the resume point.
        if (resume > 7) {
          pc = ready_block::kResumeDone;
          break;
        }
        pc = table_target(cpu, kResumeTable, resume);
        if (!inside(pc, at::stateReady, at::stateBusy)) {
          rt::tail_call_guest(cpu, pc);
          return;
        }
        break;
      }
      case ready_block::kResumeNoDiscWrong:
      case ready_block::kResumeRetry:
      case ready_block::kResumeNoDisc:
      case ready_block::kResumeMotor:
      case ready_block::kResumeCoverOpen: {
        // The block addresses are distinct, so exactly one entry matches. The loop supplies the
        // state and the return address that belong to that block.
        for (const CoverWaitResume& resume : kCoverWaitResumes) {
          if (resume.block != pc) continue;
          set_state(cpu, r.gpr[31], resume.state);
          // The same callback that stateMotorStopped waits with. DVDCancelAsync recognises a
          // request that waits for the cover by finding this very callback pending.
          r.gpr[3] = at::cbForStateMotorStopped;
          rt::call_guest(cpu, at::DVDLowWaitCoverClose, resume.return_address);
        }
        pc = ready_block::kResumeDone;
        break;
      }
      case ready_block::kResumeCoverClosed: {
        const u32 request = r.gpr[31];
        set_state(cpu, request, kStateCoverClosed);
        // These commands are not carried across a change of the cover: the request ends with -4
        // and keeps state 3. The others go through a drive reset and the identity check before
        // they are issued.
        if (ends_at_cover_cycle(load(cpu, at::CurrCommand))) {
          rt::call_guest(cpu, at::__DVDClearWaitingQueue, 0x80338F38);
          store(cpu, at::executing, at::DummyCommandBlock);
          if (const u32 cb = field(cpu, request, dvd_request::callback); cb != 0)
            callback_at(cpu, cb, kResultCoverCycle, request, 0x80338F5C);
          rt::call_guest(cpu, at::stateReady, 0x80338F60);
        } else {
          rt::call_guest(cpu, at::DVDReset, 0x80338F68);
          r.gpr[3] = at::alarm;
          rt::call_guest(cpu, at::OSCreateAlarm, 0x80338F70);
          r.gpr[3] = at::alarm;
          r.gpr[4] = 0x10624DD3;
          // The delay is a 64-bit tick count in r5 and r6, high word first. With a bus clock word
          // of 162,000,000, recovery_delay gives 40,500,000 / 1000 * 1150 = 46,575,000 ticks,
          // which fits the low word.
          r.gpr[5] = 0;
          r.gpr[6] = recovery_delay(cpu);
          r.gpr[7] = at::AlarmHandler;
          rt::call_guest(cpu, at::OSSetAlarm, 0x80338FA4);
        }
        pc = ready_block::kResumeDone;
        break;
      }
      case ready_block::kResumeFatal: {
        set_state(cpu, r.gpr[31], kStateFatal);
        r.gpr[3] = load(cpu, at::CancelLastError);
        rt::call_guest(cpu, at::__DVDStoreErrorCode, 0x80338FB8);
        r.gpr[3] = at::cbForStateError;
        rt::call_guest(cpu, at::DVDLowStopMotor, ready_block::kResumeDone);
        pc = ready_block::kResumeDone;
        break;
      }
      case ready_block::kResumeDone:
        // A resume point serves one request. Left in place, it would send the following request
        // into the same recovery.
        store(cpu, at::ResumeFromHere, 0);
        done = true;
        break;
      default: no_block("stateReady", pc);
    }
  }
  leave_saved_frame(cpu, frame);
}

// stateBusy's blocks, one per kind of command (its table maps commands to
// them), and its end.
namespace busy_block {
constexpr u32 kDiskId = 0x80339034;
constexpr u32 kRead = 0x80339060;
constexpr u32 kSeek = 0x803390BC;
constexpr u32 kStopMotor = 0x803390E0;
// Does the same work as kStopMotor; the two are kept apart because each call returns to its own
// guest address.
constexpr u32 kStopMotor2 = 0x803390F0;
constexpr u32 kStreamStart = 0x80339100;
constexpr u32 kStreamStop = 0x80339164;
constexpr u32 kStreamStopAtEnd = 0x80339190;
constexpr u32 kStreamStatus0 = 0x803391C4;
constexpr u32 kStreamStatus1 = 0x803391E8;
constexpr u32 kStreamStatus2 = 0x8033920C;
constexpr u32 kStreamStatus3 = 0x80339230;
constexpr u32 kBufferConfig = 0x80339254;
constexpr u32 kInquiry = 0x8033927C;
constexpr u32 kEnd = 0x803392A4;
}  // namespace busy_block

// Reading the cover register and writing it back clears a pending cover
// interrupt.
void touch_cover(Cpu& cpu) { rt::write32(cpu, kCover, rt::read32(cpu, kCover)); }

// The answer is not available when this returns: cbForStateBusy reads it from the immediate
// register and hands it to the request's callback as the result.
void stream_status(Cpu& cpu, u32 subcommand, u32 return_address) {
  touch_cover(cpu);
  cpu.regs.gpr[3] = subcommand;
  cpu.regs.gpr[4] = at::cbForStateBusy;
  rt::call_guest(cpu, at::DVDLowRequestAudioStatus, return_address);
}

// The arguments tell the uses apart: subcommand 0 with a length and an offset starts a stream, 0
// with both zero lets it stop at its end, and 0x10000 stops it.
void audio_stream(Cpu& cpu, u32 subcommand, u32 length, u32 offset, u32 return_address) {
  cpu.regs.gpr[3] = subcommand;
  cpu.regs.gpr[4] = length;
  cpu.regs.gpr[5] = offset;
  cpu.regs.gpr[6] = at::cbForStateBusy;
  rt::call_guest(cpu, at::DVDLowAudioStream, return_address);
}

// r3: the running request, whose command is issued with cbForStateBusy as
// its callback.
void stateBusy(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  const u32 request = r.gpr[3];
  enter_frame(cpu, 8);
  // Makes this function the target of a kRerunState recovery, which passes the running request in
  // r3, as is expected here.
  store(cpu, at::LastState, at::stateBusy);
  const u32 command = field(cpu, request, dvd_request::command);
  // A command above 15 has no table entry. It goes to the end block, where no command is issued
  // and so no completion will follow.
  u32 pc = command > 15 ? busy_block::kEnd : table_target(cpu, kCommandTable, command);
  if (!inside(pc, at::stateBusy, at::cbForStateBusy)) {
    // The table leaves the function: the frame goes as the guest's branch
    // left it.
    rt::tail_call_guest(cpu, pc);
    return;
  }
  switch (pc) {
    case busy_block::kDiskId:
      touch_cover(cpu);
      // cbForStateBusy works out the bytes received from chunkSize, so it has to hold the length
      // of the transfer before the command is issued.
      set_field(cpu, request, dvd_request::chunkSize, 32);
      r.gpr[3] = field(cpu, request, dvd_request::bufferAddr);
      r.gpr[4] = at::cbForStateBusy;
      rt::call_guest(cpu, at::DVDLowReadDiskID, 0x8033905C);
      break;
    case busy_block::kRead: {
      touch_cover(cpu);
      const u32 done = field(cpu, request, dvd_request::doneSize);
      // What is still missing, capped at one transfer. With 0xC0000 bytes wanted and 0x80000 done,
      // size is 0x40000; with nothing done it would be cut to 0x80000.
      u32 size = field(cpu, request, dvd_request::byteCount) - done;
      if (size > kMaxTransfer) size = kMaxTransfer;
      set_field(cpu, request, dvd_request::chunkSize, size);
      // Buffer and disc position both move on by doneSize. A read issued again after an error
      // therefore continues behind the bytes already received instead of starting over.
      r.gpr[3] = field(cpu, request, dvd_request::bufferAddr) + field(cpu, request, dvd_request::doneSize);
      r.gpr[4] = field(cpu, request, dvd_request::chunkSize);
      r.gpr[5] = field(cpu, request, dvd_request::discOffset) + field(cpu, request, dvd_request::doneSize);
      r.gpr[6] = at::cbForStateBusy;
      rt::call_guest(cpu, at::DVDLowRead, 0x803390B8);
      break;
    }
    case busy_block::kSeek:
      touch_cover(cpu);
      r.gpr[3] = field(cpu, request, dvd_request::discOffset);
      r.gpr[4] = at::cbForStateBusy;
      rt::call_guest(cpu, at::DVDLowSeek, 0x803390DC);
      break;
    case busy_block::kStopMotor:
    case busy_block::kStopMotor2:
      r.gpr[3] = at::cbForStateBusy;
      rt::call_guest(cpu, at::DVDLowStopMotor, pc == busy_block::kStopMotor ? 0x803390EC : 0x803390FC);
      break;
    case busy_block::kStreamStart:
      touch_cover(cpu);
      // A start while an earlier stream is finishing takes two steps. chunkSize 0 marks the status
      // query sent first; cbForStateBusy sees that mark, and if the drive is free issues the real
      // start with chunkSize 1. Without the mark the query's completion would be taken for the
      // start's.
      if (load(cpu, at::AutoFinishing) != 0) {
        set_field(cpu, executing(cpu), dvd_request::chunkSize, 0);
        r.gpr[3] = 0;
        r.gpr[4] = at::cbForStateBusy;
        rt::call_guest(cpu, at::DVDLowRequestAudioStatus, 0x80339138);
      } else {
        set_field(cpu, executing(cpu), dvd_request::chunkSize, 1);
        audio_stream(cpu, 0, field(cpu, request, dvd_request::byteCount), field(cpu, request, dvd_request::discOffset),
                     0x80339160);
      }
      break;
    case busy_block::kStreamStop:
      touch_cover(cpu);
      audio_stream(cpu, 0x10000, 0, 0, 0x8033918C);
      break;
    case busy_block::kStreamStopAtEnd:
      touch_cover(cpu);
      // Set before the command goes out, so that a stream start issued later knows to ask for the
      // status first.
      store(cpu, at::AutoFinishing, 1);
      audio_stream(cpu, 0, 0, 0, 0x803391C0);
      break;
    case busy_block::kStreamStatus0: stream_status(cpu, 0, 0x803391E4); break;
    case busy_block::kStreamStatus1: stream_status(cpu, 0x10000, 0x80339208); break;
    case busy_block::kStreamStatus2: stream_status(cpu, 0x20000, 0x8033922C); break;
    case busy_block::kStreamStatus3: stream_status(cpu, 0x30000, 0x80339250); break;
    case busy_block::kBufferConfig:
      touch_cover(cpu);
      r.gpr[3] = field(cpu, request, dvd_request::discOffset);
      r.gpr[4] = field(cpu, request, dvd_request::byteCount);
      r.gpr[5] = at::cbForStateBusy;
      rt::call_guest(cpu, at::DVDLowAudioBufferConfig, 0x80339278);
      break;
    case busy_block::kInquiry:
      touch_cover(cpu);
      set_field(cpu, request, dvd_request::chunkSize, 32);
      r.gpr[3] = field(cpu, request, dvd_request::bufferAddr);
      r.gpr[4] = at::cbForStateBusy;
      rt::call_guest(cpu, at::DVDLowInquiry, busy_block::kEnd);
      break;
    case busy_block::kEnd: break;
    default: no_block("stateBusy", pc);
  }
  leave_frame(cpu, 8);
  leave_block_port(cpu, entry_lr);
}

// The return addresses of one way of finishing in cbForStateBusy.
struct FinishSites {
  // The guest address to which the request's callback returns; each ending in cbForStateBusy has
  // its own set.
  u32 callback;
  u32 cancel_callback;  // 0: the cancel callback is not called here
  u32 state_ready;
};

// The running request ends with a state and a result (read after the state
// is stored when `result_field` names one); stateReady takes the next.
void finish(Cpu& cpu, u32 state, u32 result, const FinishSites& sites, u32 result_field = 0) {
  const u32 request = executing(cpu);
  // From here until stateReady runs, the driver reads as idle in the status queries but cannot be
  // restarted by a request queued from the callback.
  store(cpu, at::executing, at::DummyCommandBlock);
  set_state(cpu, request, state);
  // Lets a transfer report its byte count: with doneSize named here, a completed read of 0x120000
  // bytes gives its callback 0x120000. The `result` argument is then ignored.
  if (result_field != 0) result = field(cpu, request, result_field);
  if (const u32 cb = field(cpu, request, dvd_request::callback); cb != 0)
    callback_at(cpu, cb, result, request, sites.callback);
  if (sites.cancel_callback != 0)
    if (const u32 cc = load(cpu, at::CancelCallback); cc != 0) callback_at(cpu, cc, 0, request, sites.cancel_callback);
  rt::call_guest(cpu, at::stateReady, sites.state_ready);
}

bool finish_if_canceling_at(Cpu& cpu, u32 resume, const FinishSites& sites) {
  return finish_if_canceling(cpu, resume, sites.callback, sites.cancel_callback,
                             [&] { rt::call_guest(cpu, at::stateReady, sites.state_ready); });
}

// The completion of the running request's command (r3 the cause): the next
// transfer, the end of the request, or the recovery.
void cbForStateBusy(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 cause = r.gpr[3];
  const SavedFrame frame = enter_saved_frame(cpu, 24, 30, 16);
  const u32 command = load(cpu, at::CurrCommand);
  // The whole cause is compared, and first: on a time-out neither the length register nor the
  // cause bits are consulted. The steps are those of timeout_ending with this function's return
  // addresses.
  if (cause == kTimeout) {
    set_state(cpu, executing(cpu), kStateFatal);
    r.gpr[3] = kTimedOut;
    rt::call_guest(cpu, at::__DVDStoreErrorCode, 0x803392F0);
    rt::call_guest(cpu, at::DVDReset, 0x803392F4);
    r.gpr[3] = 0;
    rt::call_guest(cpu, at::cbForStateError, 0x803392FC);
  } else if (command == 3 || command == 15) {
    if (cause & kDriveError) {
      set_state(cpu, executing(cpu), kStateFatal);
      r.gpr[3] = kRecoveryFailed;
      rt::call_guest(cpu, at::__DVDStoreErrorCode, 0x80339338);
      r.gpr[3] = at::cbForStateError;
      rt::call_guest(cpu, at::DVDLowStopMotor, 0x80339344);
    } else {
      // The drive has answered well, so earlier errors no longer count towards the repeated-error
      // test in CategorizeError.
      store(cpu, at::NumInternalRetry, 0);
      if (command == 15) store(cpu, at::ResetRequired, 1);
      // A successful stop does not end the request. Unless a cancel is pending, it goes to state 7
      // and waits for the cover to be opened and closed; a cancel leaves 7 as resume point, so the
      // next request waits in its place.
      if (!finish_if_canceling_at(cpu, 7, {0x803393B0, 0x803393CC, 0x803393D0})) {
        set_state(cpu, executing(cpu), kStateMotorStopped);
        r.gpr[3] = at::cbForStateMotorStopped;
        rt::call_guest(cpu, at::DVDLowWaitCoverClose, 0x803393FC);
      }
    }
  } else {
    if (transfers(command)) {
      const u32 request = executing(cpu);
      // The length register holds the bytes not transferred. With a chunk of 0x80000 and 0x1000
      // left, doneSize grows by 0x7F000. This is done for broken-off and failed commands too, so a
      // later attempt continues from the right place.
      const u32 left = rt::read32(cpu, kLength);
      set_field(cpu, request, dvd_request::doneSize,
                field(cpu, request, dvd_request::doneSize) + field(cpu, request, dvd_request::chunkSize) - left);
    }
    // The command was stopped by DVDLowBreak for a cancel. This is tested before completion, so
    // the request ends as canceled even when both bits are set.
    if (cause & kBreak) {
      store(cpu, at::Canceling, 0);
      finish(cpu, kStateCanceled, kResultCanceled, {0x80339494, 0x803394B0, 0x803394B4});
    } else if (cause & kTransferComplete) {
      store(cpu, at::NumInternalRetry, 0);
      // A pending cancel wins over a good completion: even a request whose last bytes have just
      // arrived ends with -3. The drive is in order, so the resume point is 0.
      if (!finish_if_canceling_at(cpu, 0, {0x8033950C, 0x80339528, 0x8033952C})) {
        const u32 request = executing(cpu);
        if (transfers(command)) {
          // Part of the data is still missing, so stateBusy issues the next chunk from the new
          // doneSize. The request stays in `executing`, and other requests wait until its last
          // chunk.
          if (field(cpu, request, dvd_request::doneSize) != field(cpu, request, dvd_request::byteCount)) {
            r.gpr[3] = request;
            rt::call_guest(cpu, at::stateBusy, 0x80339580);
          } else {
            finish(cpu, kStateDone, 0, {0x803395B0, 0, 0x803395B4}, dvd_request::doneSize);
          }
        } else if (command >= 9 && command <= 12) {
          u32 value = rt::read32(cpu, kImmediate);
          // For commands 10 and 11 the drive's word is multiplied by four before it is handed on:
          // 0x100 is reported as 0x400.
          if (command == 10 || command == 11) value <<= 2;
          finish(cpu, kStateDone, value, {0x80339644, 0, 0x80339648});
        } else if (command == 6) {
          // Nonzero means that the real stream start has completed. Zero means that this is the
          // answer to the status query: bit 0 set ends the request as ignored, bit 0 clear lets
          // the start go out now.
          if (field(cpu, request, dvd_request::chunkSize) != 0) {
            finish(cpu, kStateDone, 0, {0x80339704, 0, 0x80339708});
          } else if (rt::read32(cpu, kImmediate) & 1) {
            finish(cpu, kStateIgnored, kResultIgnored, {0x803396A4, 0, 0x803396A8});
          } else {
            store(cpu, at::AutoFinishing, 0);
            set_field(cpu, executing(cpu), dvd_request::chunkSize, 1);
            audio_stream(cpu, 0, field(cpu, executing(cpu), dvd_request::byteCount),
                         field(cpu, executing(cpu), dvd_request::discOffset), 0x803396D8);
          }
        } else {
          finish(cpu, kStateDone, 0, {0x80339738, 0, 0x8033973C});
        }
      }
    } else if (command == 14) {
      // An error on command 14 is not looked into: no error word is requested and nothing is tried
      // again; the motor is stopped and the fatal ending follows.
      set_state(cpu, executing(cpu), kStateFatal);
      r.gpr[3] = kRecoveryFailed;
      rt::call_guest(cpu, at::__DVDStoreErrorCode, 0x80339764);
      r.gpr[3] = at::cbForStateError;
      rt::call_guest(cpu, at::DVDLowStopMotor, 0x80339770);
    } else if ((command == 1 || command == 4 || command == 5) &&
               field(cpu, executing(cpu), dvd_request::doneSize) ==
                   field(cpu, executing(cpu), dvd_request::byteCount)) {
      // The whole request arrived before the error.
      if (!finish_if_canceling_at(cpu, 0, {0x803397FC, 0x80339818, 0x8033981C}))
        finish(cpu, kStateDone, 0, {0x8033985C, 0, 0x80339860}, dvd_request::doneSize);
    } else {
      // The kind of recovery depends on the drive's error word, which has to be asked for with a
      // command of its own. The request stays in `executing` meanwhile.
      r.gpr[3] = at::cbForStateGettingError;
      rt::call_guest(cpu, at::DVDLowRequestError, 0x80339870);
    }
  }
  leave_saved_frame(cpu, frame);
}

// The issue step of the queuing functions: the buffer invalidated when the
// driver does so, the request queued, the machine started when idle.
template <u32 Function>
u32 queue_request(Cpu& cpu, u32 priority, u32 request) {
  // The drive writes to memory behind the processor's cache, so stale lines over the buffer have
  // to go before the transfer. This happens before queuing, since the request may start at once.
  if (load(cpu, at::autoInvalidation) != 0 && transfers(field(cpu, request, dvd_request::command))) {
    cpu.regs.gpr[3] = field(cpu, request, dvd_request::bufferAddr);
    cpu.regs.gpr[4] = field(cpu, request, dvd_request::byteCount);
    call_guest_at_bl<Function, at::DCInvalidateRange>(cpu);
  }
  // The completion callbacks change the same queue and the same `executing` word, so storing the
  // state, queuing and testing for idleness must not be interrupted.
  const u32 level = disable_interrupts_from<Function>(cpu);
  set_state(cpu, request, kStateWaiting);
  cpu.regs.gpr[3] = priority;
  cpu.regs.gpr[4] = request;
  call_guest_at_bl<Function, at::__DVDPushWaitingQueue>(cpu);
  // Saved now because stateReady below may overwrite r3, while the caller is to get the queue's
  // answer.
  const u32 pushed = cpu.regs.gpr[3];
  if (load(cpu, at::executing) == 0 && load(cpu, at::PauseFlag) == 0) call_guest_at_bl<Function, at::stateReady>(cpu);
  restore_interrupts_from<Function>(cpu, level);
  return pushed;
}

// Leaves the request's state alone; queue_request stores kStateWaiting once interrupts are off. A
// request still in progress must not be passed here, since its count and callback would be
// replaced under the running command.
void fill_request(Cpu& cpu, u32 request, u32 command, u32 buffer, u32 count, u32 offset, u32 callback) {
  set_field(cpu, request, dvd_request::command, command);
  set_field(cpu, request, dvd_request::bufferAddr, buffer);
  set_field(cpu, request, dvd_request::byteCount, count);
  set_field(cpu, request, dvd_request::discOffset, offset);
  set_field(cpu, request, dvd_request::doneSize, 0);
  set_field(cpu, request, dvd_request::callback, callback);
}

// r3 request, r4 buffer, r5 length, r6 disc offset, r7 callback, r8 priority.
void DVDReadAbsAsyncPrio(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const rt::Regs& r = cpu.regs;
  const u32 request = r.gpr[3];
  const u32 priority = r.gpr[8];
  fill_request(cpu, request, 1, r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7]);
  cpu.regs.gpr[3] = queue_request<at::DVDReadAbsAsyncPrio>(cpu, priority, request);
}

// The same at priority 2, as command 4.
void DVDReadAbsAsyncForBS(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const rt::Regs& r = cpu.regs;
  const u32 request = r.gpr[3];
  // Command 4 is moved like an ordinary read, but is among those that end with -4 when the cover
  // is opened and closed.
  fill_request(cpu, request, 4, r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7]);
  cpu.regs.gpr[3] = queue_request<at::DVDReadAbsAsyncForBS>(cpu, 2, request);
}

// r3 request, r4 a 32-byte identity buffer, r5 callback.
void DVDReadDiskID(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const rt::Regs& r = cpu.regs;
  const u32 request = r.gpr[3];
  fill_request(cpu, request, 5, r.gpr[4], 32, 0, r.gpr[5]);
  cpu.regs.gpr[3] = queue_request<at::DVDReadDiskID>(cpu, 2, request);
}

void DVDReset(Cpu& cpu) {
  enter_frame(cpu, 8);
  rt::call_guest(cpu, at::DVDLowReset, 0x80339B18);
  // Written again after each low-level reset, with the value that DVDInit uses.
  rt::write32(cpu, kStatus, kStatusEnables);
  touch_cover(cpu);
  store(cpu, at::ResetRequired, 0);
  // The reset makes the remembered drive condition out of date; a request started afterwards
  // begins normally.
  store(cpu, at::ResumeFromHere, 0);
  leave_frame(cpu, 8);
}

void DVDSetAutoInvalidation(Cpu& cpu) {
  const u32 old = rt::read32(cpu, at::autoInvalidation);
  rt::write32(cpu, at::autoInvalidation, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = old;
}

void DVDGetCurrentDiskID(Cpu& cpu) { cpu.regs.gpr[3] = kDiscIdentity; }

// The file-system table read again after a disc change: its place in
// memory from the boot information, its length and disc offset from the
// boot block in tmpBuffer.
void stateReadingFST(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // After a passing error the table read alone is repeated; the identity check and the boot block
  // are not gone through again.
  store(cpu, at::LastState, at::stateReadingFST);
  cpu.regs.gpr[3] = rt::read32(cpu, load(cpu, at::bootInfo) + 0x38);
  // Rounded up to whole 32-byte blocks, the unit of disc transfers: a table of 0x1234 bytes is
  // read as 0x1240.
  cpu.regs.gpr[4] = (rt::read32(cpu, at::tmpBuffer + 8) + 31) & 0xFFFFFFE0;
  cpu.regs.gpr[5] = rt::read32(cpu, at::tmpBuffer + 4);
  cpu.regs.gpr[6] = at::cbForStateReadingFST;
  call_guest_at_bl<at::stateReadingFST, at::DVDLowRead>(cpu);
}

// The change-disc request completes once the table has arrived.
void cbForStateReadingFST(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 cause = cpu.regs.gpr[3];
  if (cause == kTimeout) {
    set_state(cpu, executing(cpu), kStateFatal);
    // stateTimeout does not mark the request itself, so the fatal state has to be stored before
    // the call.
    call_guest_at_bl<at::cbForStateReadingFST, at::stateTimeout>(cpu);
  } else if (cause & kTransferComplete) {
    store(cpu, at::NumInternalRetry, 0);
    const u32 request = executing(cpu);
    store(cpu, at::executing, at::DummyCommandBlock);
    set_state(cpu, request, kStateDone);
    if (const u32 cb = field(cpu, request, dvd_request::callback); cb != 0) call_callback(cpu, cb, 0, request);
    call_guest_at_bl<at::cbForStateReadingFST, at::stateReady>(cpu);
  } else {
    call_guest_at_bl<at::cbForStateReadingFST, at::stateGettingError>(cpu);
  }
}

void cbForStateError(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  if (cpu.regs.gpr[3] == kTimeout) {
    set_state(cpu, executing(cpu), kStateFatal);
    call_guest_at_bl<at::cbForStateError, at::stateTimeout>(cpu);
  } else {
    // Reached for each cause but a time-out: even when stopping the motor failed, the request is
    // ended, as there is no further recovery to try.
    fatal_ending<at::cbForStateError>(cpu);
  }
}

void stateTimeout(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  store_error_code<at::stateTimeout>(cpu, kTimedOut);
  call_guest_at_bl<at::stateTimeout, at::DVDReset>(cpu);
  fatal_ending<at::stateTimeout>(cpu);
}

// Restarts the error inquiry for a command that failed outside cbForStateBusy; the recovery itself
// is chosen in cbForStateGettingError.
void stateGettingError(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call1<at::stateGettingError, at::DVDLowRequestError>(cpu, at::cbForStateGettingError);
}

// Error categories.
constexpr u32 kByStatus = 0;
constexpr u32 kFatal = 1;
// Stops the motor and waits for the cover to be opened and closed before the request goes on;
// kRerunState, by contrast, repeats the last step at once and unseen by the user.
constexpr u32 kRetry = 2;
constexpr u32 kRerunState = 3;

// r3: the drive's error word; r3 = its category. The second counted error
// since a good completion is fatal when its code repeats the first's.
void CategorizeError(Cpu& cpu) {
  const u32 error = cpu.regs.gpr[3];
  // The whole word is compared, so this applies only when the status byte is 0. The same code
  // under another status goes through the counting below.
  if (error == 0x00020400) {
    store(cpu, at::LastError, 0x00020400);
    cpu.regs.gpr[3] = kFatal;
    return;
  }
  const u32 code = error & 0x00FFFFFF;
  // These three codes are judged by the status byte in cbForStateGettingError. They are not
  // counted as errors and leave LastError as it was.
  if (code == 0x023A00 || code == 0x0B5A01 || code == 0x062800) {
    cpu.regs.gpr[3] = kByStatus;
    return;
  }
  store(cpu, at::NumInternalRetry, load(cpu, at::NumInternalRetry) + 1);
  // Say code 0x030200 comes first: the count is 1 and the last step runs again. If it comes again,
  // the count is 2 and the codes match, so it is fatal; a different second code gives a retry
  // instead.
  if (load(cpu, at::NumInternalRetry) == 2) {
    const bool repeated = code == load(cpu, at::LastError);
    store(cpu, at::LastError, code);
    cpu.regs.gpr[3] = repeated ? kFatal : kRetry;
    return;
  }
  store(cpu, at::LastError, code);
  // Command 5 does not get the silent repetition: its first counted error already leads to a retry
  // with the motor stopped.
  if (code == 0x031100 || field(cpu, executing(cpu), dvd_request::command) == 5)
    cpu.regs.gpr[3] = kRetry;
  else
    cpu.regs.gpr[3] = kRerunState;
}

// The answer of the request-error command (r3 the cause): the drive's error
// word read and categorised, then the recovery it calls for.
void cbForStateGettingError(Cpu& cpu) {
  constexpr u32 F = at::cbForStateGettingError;
  rt::Regs& r = cpu.regs;
  const u32 cause = r.gpr[3];
  const SavedFrame frame = enter_saved_frame(cpu, 32, 28, 16);
  if (cause == kTimeout) {
    timeout_ending<F, 0>(cpu);
  } else if (cause & kDriveError) {
    drive_error_ending<F, 1, 0>(cpu);
  } else {
    // The top byte of the word is the drive's status and the low 24 bits are the error code; the
    // two are used separately below.
    r.gpr[29] = rt::read32(cpu, kImmediate);
    r.gpr[28] = r.gpr[29] & 0xFF000000;
    const u32 error = r.gpr[29];
    r.gpr[3] = error;
    call_guest_at_bl<F, at::CategorizeError>(cpu);
    r.gpr[31] = r.gpr[3];
    const u32 category = r.gpr[31];
    const u32 status = r.gpr[28];
    if (category == kFatal) {
      set_state(cpu, executing(cpu), kStateFatal);
      store_error_code<F, 2>(cpu, error);
      call1<F, at::DVDLowStopMotor, 1>(cpu, at::cbForStateError);
    } else {
      u32 resume = 0;
      // The subtraction is unsigned, so this holds only for kByStatus, where 0 - 2 wraps to a huge
      // number. Retry gives 0 and rerun gives 1; both keep resume point 0.
      if (category - 2 > 1) {
        // For a cancel, the condition just found is passed on: cover open 4, cover closed 6, no
        // disc 3, and 5 for any other status, which makes the next request stop the motor and
        // fail.
        resume = status == 0x01000000 ? 4 : status == 0x02000000 ? 6 : status == 0x03000000 ? 3 : 5;
      }
      r.gpr[4] = resume;
      r.gpr[30] = executing(cpu);
      if (!finish_if_canceling<F, 0>(cpu, resume)) {
        if (category == kRetry) {
          store_error_code<F, 3>(cpu, error);
          call_guest_at_bl<F, at::stateGoToRetry>(cpu);
        } else if (category == kRerunState) {
          r.gpr[3] = executing(cpu);
          // Calls the state function that issued the failed command, with the request in r3. A
          // read thus goes out again from its doneSize.
          call_pointer_from<F, 2>(cpu, load(cpu, at::LastState));
        } else if (status == 0x01000000) {
          set_state(cpu, executing(cpu), kStateCoverOpen);
          r.gpr[3] = executing(cpu);
          call_guest_at_bl<F, at::stateMotorStopped, 0>(cpu);
        } else if (status == 0x02000000) {
          set_state(cpu, executing(cpu), kStateCoverClosed);
          r.gpr[3] = executing(cpu);
          call_guest_at_bl<F, at::stateCoverClosed>(cpu);
        } else if (status == 0x03000000) {
          set_state(cpu, executing(cpu), kStateNoDisc);
          r.gpr[3] = executing(cpu);
          call_guest_at_bl<F, at::stateMotorStopped, 1>(cpu);
        } else {
          // A status that fits none of the known conditions cannot be waited out, so the request
          // ends as fatal.
          drive_error_ending<F, 4, 2>(cpu);
        }
      }
    }
  }
  leave_saved_frame(cpu, frame);
}

void cbForUnrecoveredError(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 cause = cpu.regs.gpr[3];
  if (cause == kTimeout) {
    timeout_ending<at::cbForUnrecoveredError>(cpu);
  } else if (cause & kTransferComplete) {
    call_guest_at_bl<at::cbForUnrecoveredError, at::stateGoToRetry>(cpu);
  } else {
    call1<at::cbForUnrecoveredError, at::DVDLowRequestError>(cpu, at::cbForUnrecoveredErrorRetry);
  }
}

void cbForUnrecoveredErrorRetry(Cpu& cpu) {
  constexpr u32 F = at::cbForUnrecoveredErrorRetry;
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 cause = cpu.regs.gpr[3];
  if (cause == kTimeout) {
    timeout_ending<F>(cpu);
    return;
  }
  set_state(cpu, executing(cpu), kStateFatal);
  // When the inquiry worked, the drive's own error word is stored; when the inquiry itself failed,
  // there is no word to read and the fixed code takes its place.
  store_error_code<F, 1>(cpu, (cause & kDriveError) ? kRecoveryFailed : rt::read32(cpu, kImmediate));
  call1<F, at::DVDLowStopMotor>(cpu, at::cbForStateError);
}

void stateGoToRetry(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call1<at::stateGoToRetry, at::DVDLowStopMotor>(cpu, at::cbForStateGoToRetry);
}

// A stop-motor command of the recovery ended (r3 the cause): unless a
// time-out, an error or a pending cancel (resume point `resume`) ends the
// request, it stores `state` and waits for the cover. A retry also marks the
// drive for a reset when the request ends at a cover cycle.
template <u32 Function, bool Retry>
void motor_stopped_for(Cpu& cpu, u32 resume, u32 state) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 cause = cpu.regs.gpr[3];
  if (cause == kTimeout) {
    timeout_ending<Function, 0>(cpu);
  } else if (cause & kDriveError) {
    drive_error_ending<Function, 1>(cpu);
  } else {
    // The counter starts afresh because the request now waits for the user; errors met after the
    // cover cycle are judged anew.
    store(cpu, at::NumInternalRetry, 0);
    if (Retry && ends_at_cover_cycle(load(cpu, at::CurrCommand))) store(cpu, at::ResetRequired, 1);
    // The request has then already ended and stateReady may have started another, so nothing more
    // may be written through `executing` for this one.
    if (finish_if_canceling<Function>(cpu, resume)) return;
    set_state(cpu, executing(cpu), state);
    call_guest_at_bl<Function, at::stateMotorStopped>(cpu);
  }
}

// The motor stopped for a retry.
void cbForStateGoToRetry(Cpu& cpu) { motor_stopped_for<at::cbForStateGoToRetry, true>(cpu, 2, kStateRetry); }

// The disc in the drive against the one expected: a change-disc request
// installs it and reads its boot block, any other request continues when it
// is the current disc; another disc stops the motor.
void stateCheckID(Cpu& cpu) {
  constexpr u32 F = at::stateCheckID;
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::Regs& r = cpu.regs;
  // Command 3 brings its own expected identity in the request's `id` field. For the other commands
  // the disc has to match the current identity at currID.
  if (load(cpu, at::CurrCommand) == 3) {
    r.gpr[3] = at::tmpBuffer;
    r.gpr[4] = field(cpu, executing(cpu), dvd_request::id);
    // Only the first 28 bytes have to agree for a disc change, while the check against the current
    // disc below covers all 32.
    r.gpr[5] = 28;
    call_guest_at_bl<F, at::memcmp, 0>(cpu);
    if (r.gpr[3] != 0) {
      call1<F, at::DVDLowStopMotor, 0>(cpu, at::cbForStateCheckID1);
      return;
    }
    // The accepted identity is saved first because tmpBuffer is about to be overwritten. From now
    // on other requests are checked against the new disc.
    r.gpr[3] = load(cpu, at::currID);
    r.gpr[4] = at::tmpBuffer;
    r.gpr[5] = 32;
    call_guest_at_bl<F, at::memcpy>(cpu);
    set_state(cpu, executing(cpu), kStateBusy);
    // The buffer is about to be filled by the drive again; without the invalidation the processor
    // could go on seeing the old identity in its cache.
    r.gpr[3] = at::tmpBuffer;
    r.gpr[4] = 32;
    call_guest_at_bl<F, at::DCInvalidateRange>(cpu);
    store(cpu, at::LastState, at::stateCheckID2);
    call1<F, at::stateCheckID2>(cpu, executing(cpu));
    return;
  }
  r.gpr[3] = at::tmpBuffer;
  r.gpr[4] = load(cpu, at::currID);
  r.gpr[5] = 32;
  call_guest_at_bl<F, at::memcmp, 1>(cpu);
  if (r.gpr[3] != 0) {
    call1<F, at::DVDLowStopMotor, 1>(cpu, at::cbForStateCheckID1);
    return;
  }
  // The disc is the right one, but the drive has been reset, so its audio buffer is configured
  // again before the request's own command is issued.
  store(cpu, at::LastState, at::stateCheckID3);
  call1<F, at::stateCheckID3>(cpu, executing(cpu));
}

// The audio-streaming buffer configured again from the current disc's flag.
void stateCheckID3(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = rt::read8(cpu, load(cpu, at::currID) + 8);
  cpu.regs.gpr[4] = 10;
  cpu.regs.gpr[5] = at::cbForStateCheckID3;
  call_guest_at_bl<at::stateCheckID3, at::DVDLowAudioBufferConfig>(cpu);
}

// The new disc's boot block over the identity in tmpBuffer.
void stateCheckID2(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = at::tmpBuffer;
  cpu.regs.gpr[4] = 32;
  // The disc offset of the block; its words at 4 and 8 then give the place and the length of the
  // file-system table.
  cpu.regs.gpr[5] = kFstBoot;
  cpu.regs.gpr[6] = at::cbForStateCheckID2;
  call_guest_at_bl<at::stateCheckID2, at::DVDLowRead>(cpu);
}

// The motor stopped because the disc is the wrong one.
void cbForStateCheckID1(Cpu& cpu) { motor_stopped_for<at::cbForStateCheckID1, false>(cpu, 1, kStateWrongDisc); }

void cbForStateCheckID2(Cpu& cpu) {
  constexpr u32 F = at::cbForStateCheckID2;
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 cause = cpu.regs.gpr[3];
  if (cause == kTimeout) {
    timeout_ending<F>(cpu);
  } else if (cause & kTransferComplete) {
    store(cpu, at::NumInternalRetry, 0);
    // The steps of stateReadingFST, in place.
    store(cpu, at::LastState, at::stateReadingFST);
    cpu.regs.gpr[3] = rt::read32(cpu, load(cpu, at::bootInfo) + 0x38);
    cpu.regs.gpr[4] = (rt::read32(cpu, at::tmpBuffer + 8) + 31) & 0xFFFFFFE0;
    cpu.regs.gpr[5] = rt::read32(cpu, at::tmpBuffer + 4);
    cpu.regs.gpr[6] = at::cbForStateReadingFST;
    call_guest_at_bl<F, at::DVDLowRead>(cpu);
  } else {
    call1<F, at::DVDLowRequestError>(cpu, at::cbForStateGettingError);
  }
}

// The current disc confirmed: the request's command is issued again.
void cbForStateCheckID3(Cpu& cpu) {
  constexpr u32 F = at::cbForStateCheckID3;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 cause = cpu.regs.gpr[3];
  if (cause == kTimeout) {
    timeout_ending<F>(cpu);
  } else if (cause & kTransferComplete) {
    store(cpu, at::NumInternalRetry, 0);
    // A cancel made while the drive was recovering takes effect here, before the command goes out
    // again. The disc is confirmed, so the next request can start normally.
    if (finish_if_canceling<F>(cpu, 0)) return;
    set_state(cpu, executing(cpu), kStateBusy);
    // doneSize has kept its value through the recovery, so an interrupted read continues where it
    // stopped.
    call1<F, at::stateBusy>(cpu, executing(cpu));
  } else {
    call1<F, at::DVDLowRequestError>(cpu, at::cbForStateGettingError);
  }
}

// 1150 ms after a cover cycle: the drive reset again and the disc identity
// read.
void AlarmHandler(Cpu& cpu) {
  constexpr u32 F = at::AlarmHandler;
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_guest_at_bl<F, at::DVDReset>(cpu);
  cpu.regs.gpr[3] = at::tmpBuffer;
  cpu.regs.gpr[4] = 32;
  call_guest_at_bl<F, at::DCInvalidateRange>(cpu);
  // Names the identity read and not stateCoverClosed, so an error in it repeats only the read,
  // without another reset and another 1150 ms.
  store(cpu, at::LastState, at::stateCoverClosed_CMD);
  call1<F, at::stateCoverClosed_CMD>(cpu, executing(cpu));
}

// The cover closed: requests of commands 4, 5, 13 and 15 end with -4 (and
// the queue is emptied); others reset the drive and wait 1150 ms.
template <u32 Function, u32 StateReadyK = 0>
void after_cover_cycle(Cpu& cpu) {
  if (ends_at_cover_cycle(load(cpu, at::CurrCommand))) {
    // The waiting requests are dropped from the queue here without their callbacks being called;
    // only the running request is told of the cover cycle.
    call_guest_at_bl<Function, at::__DVDClearWaitingQueue>(cpu);
    const u32 request = executing(cpu);
    store(cpu, at::executing, at::DummyCommandBlock);
    if (const u32 cb = field(cpu, request, dvd_request::callback); cb != 0)
      call_callback(cpu, cb, kResultCoverCycle, request);
    call_guest_at_bl<Function, at::stateReady, StateReadyK>(cpu);
    return;
  }
  // The reset clears the resume point and the pending cover interrupt. The work goes on in
  // AlarmHandler, and `executing` holds the request during the delay.
  call_guest_at_bl<Function, at::DVDReset>(cpu);
  call1<Function, at::OSCreateAlarm>(cpu, at::alarm);
  cpu.regs.gpr[3] = at::alarm;
  cpu.regs.gpr[5] = 0;
  cpu.regs.gpr[6] = recovery_delay(cpu);
  cpu.regs.gpr[7] = at::AlarmHandler;
  call_guest_at_bl<Function, at::OSSetAlarm>(cpu);
}

void stateCoverClosed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  after_cover_cycle<at::stateCoverClosed>(cpu);
}

void stateCoverClosed_CMD(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = at::tmpBuffer;
  cpu.regs.gpr[4] = at::cbForStateCoverClosed;
  call_guest_at_bl<at::stateCoverClosed_CMD, at::DVDLowReadDiskID>(cpu);
}

void cbForStateCoverClosed(Cpu& cpu) {
  constexpr u32 F = at::cbForStateCoverClosed;
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 cause = cpu.regs.gpr[3];
  if (cause == kTimeout) {
    timeout_ending<F>(cpu);
  } else if (cause & kTransferComplete) {
    store(cpu, at::NumInternalRetry, 0);
    call_guest_at_bl<F, at::stateCheckID>(cpu);
  } else {
    call1<F, at::DVDLowRequestError>(cpu, at::cbForStateGettingError);
  }
}

void stateMotorStopped(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call1<at::stateMotorStopped, at::DVDLowWaitCoverClose>(cpu, at::cbForStateMotorStopped);
}

// The cover has been opened and closed (the cause is not examined).
void cbForStateMotorStopped(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 24, 31, 20);
  r.gpr[31] = at::tmpBuffer;
  rt::write32(cpu, kCover, 0);
  // Stored before after_cover_cycle, because a request that ends there keeps state 3; DVDCancel
  // relies on this to see that it has ended.
  set_state(cpu, executing(cpu), kStateCoverClosed);
  after_cover_cycle<at::cbForStateMotorStopped>(cpu);
  leave_saved_frame(cpu, frame);
}

// The drive state the status queries give without a request's state: -1
// fatal, 8 paused, 0 idle; nothing while a request runs.
std::optional<u32> driver_state(Cpu& cpu) {
  // The order sets which answer wins: a fatal error hides a pause, and a pause hides the idle
  // state.
  if (load(cpu, at::FatalErrorFlag) != 0) return kStateFatal;
  if (load(cpu, at::PausingFlag) != 0) return 8;
  const u32 request = executing(cpu);
  if (request == 0 || request == at::DummyCommandBlock) return 0;
  return std::nullopt;
}

void DVDGetDriveStatus(Cpu& cpu) {
  constexpr u32 F = at::DVDGetDriveStatus;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 level = disable_interrupts_from<F, 0>(cpu);
  const std::optional<u32> idle = driver_state(cpu);
  u32 result = idle.value_or(0);
  if (!idle) {
    const u32 inner = disable_interrupts_from<F, 1>(cpu);
    const u32 state = field(cpu, executing(cpu), dvd_request::state);
    // The recovery after a cover cycle needs nothing from the user, so it is reported as busy.
    // DVDCheckDisk uses the state as it is.
    result = state == kStateCoverClosed ? kStateBusy : state;
    restore_interrupts_from<F, 0>(cpu, inner);
  }
  restore_interrupts_from<F, 1>(cpu, level);
  cpu.regs.gpr[3] = result;
}

// DVDCancelAsync's blocks, by the situation each is written for (its table
// maps request states to them), and its end.
namespace cancel_block {
constexpr u32 kNothing = 0x80339C58;
constexpr u32 kRunning = 0x80339C78;
constexpr u32 kWaiting = 0x80339CBC;
constexpr u32 kCoverClosed = 0x80339D08;
constexpr u32 kCoverWait = 0x80339D84;
constexpr u32 kEnd = 0x80339E50;
}  // namespace cancel_block

// r3 request, r4 callback: cancels by the request's state; r3 = 1 when the
// cancel was done or started, 0 when refused.
void DVDCancelAsync(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 32, 29, 20);
  r.gpr[29] = r.gpr[3];
  r.gpr[30] = r.gpr[4];
  const u32 request = r.gpr[29];
  const u32 callback = r.gpr[30];
  rt::call_guest(cpu, at::OSDisableInterrupts, 0x80339C2C);
  r.gpr[31] = r.gpr[3];
  const u32 level = r.gpr[31];
  // A refused cancel restores the level at its own site and answers 0.
  const auto refuse = [&](u32 return_address) {
    r.gpr[3] = level;
    rt::call_guest(cpu, at::OSRestoreInterrupts, return_address);
    r.gpr[3] = 0;
  };
  const auto mark_canceling = [&] {
    store(cpu, at::CancelCallback, callback);
    store(cpu, at::Canceling, 1);
  };
  // Adding 1 moves the fatal state -1 to entry 0. A state above 11 has no entry and takes the end
  // block, which answers 1 without doing anything.
  const u32 index = field(cpu, request, dvd_request::state) + 1;
  u32 pc = index > 12 ? cancel_block::kEnd : table_target(cpu, kCancelTable, index);
  bool refused = false;
  if (!inside(pc, at::DVDCancelAsync, at::DVDCancel)) {
    rt::tail_call_guest(cpu, pc);
    return;
  }
  switch (pc) {
    case cancel_block::kNothing:
      // Nothing is left to cancel: the request's own callback is not called, only the cancel
      // callback, and the answer is still 1.
      if (callback != 0) callback_at(cpu, callback, 0, request, 0x80339C74);
      break;
    case cancel_block::kRunning:
      // One running cancel at a time: a second would replace the first one's callback, so it is
      // refused.
      if (load(cpu, at::Canceling) != 0) {
        refuse(0x80339C8C);
        refused = true;
        break;
      }
      mark_canceling();
      // Only commands 1 and 4 are broken off on the drive. The others run to their end, and the
      // completion finds Canceling set and ends the request as canceled.
      if (const u32 command = field(cpu, request, dvd_request::command); command == 4 || command == 1)
        rt::call_guest(cpu, at::DVDLowBreak, 0x80339CB8);
      break;
    case cancel_block::kWaiting:
      // A waiting request has not reached the drive, so it is taken out of the queue and both
      // callbacks run before this call returns. The running request is not disturbed.
      r.gpr[3] = request;
      rt::call_guest(cpu, at::__DVDDequeueWaitingQueue, 0x80339CC4);
      set_state(cpu, request, kStateCanceled);
      if (const u32 cb = field(cpu, request, dvd_request::callback); cb != 0)
        callback_at(cpu, cb, kResultCanceled, request, 0x80339CE8);
      if (callback != 0) callback_at(cpu, callback, 0, request, 0x80339D04);
      break;
    case cancel_block::kCoverClosed:
      // For these commands the cover cycle already ends the request, so the cancel is answered at
      // once. For the others it is noted and completed at a later step of the recovery.
      if (ends_at_cover_cycle(field(cpu, request, dvd_request::command))) {
        if (callback != 0) callback_at(cpu, callback, 0, request, 0x80339D54);
      } else if (load(cpu, at::Canceling) != 0) {
        refuse(0x80339D6C);
        refused = true;
      } else {
        mark_canceling();
      }
      break;
    case cancel_block::kCoverWait: {
      rt::call_guest(cpu, at::DVDLowClearCallback, 0x80339D88);
      // r3 is the callback that was pending. If it is not the cover wait's, the drive is no longer
      // waiting for the cover and the request cannot be ended here.
      if (r.gpr[3] != at::cbForStateMotorStopped) {
        refuse(0x80339DA0);
        refused = true;
        break;
      }
      // The drive is still in the condition that stopped this request. The resume point makes the
      // next request wait for the cover in the same state instead of running into the error again.
      const u32 state = field(cpu, request, dvd_request::state);
      if (state == kStateNoDisc)
        store(cpu, at::ResumeFromHere, 3);
      else if (state == kStateCoverOpen)
        store(cpu, at::ResumeFromHere, 4);
      else if (state == kStateWrongDisc)
        store(cpu, at::ResumeFromHere, 1);
      else if (state == kStateRetry)
        store(cpu, at::ResumeFromHere, 2);
      else if (state == kStateMotorStopped)
        store(cpu, at::ResumeFromHere, 7);
      set_state(cpu, request, kStateCanceled);
      if (const u32 cb = field(cpu, request, dvd_request::callback); cb != 0)
        callback_at(cpu, cb, kResultCanceled, request, 0x80339E30);
      if (callback != 0) callback_at(cpu, callback, 0, request, 0x80339E4C);
      rt::call_guest(cpu, at::stateReady, cancel_block::kEnd);
      break;
    }
    case cancel_block::kEnd: break;
    default: no_block("DVDCancelAsync", pc);
  }
  if (!refused) {
    r.gpr[3] = level;
    rt::call_guest(cpu, at::OSRestoreInterrupts, 0x80339E58);
    r.gpr[3] = 1;
  }
  leave_saved_frame(cpu, frame);
}

// r3 request: cancels and sleeps until the request has ended; r3 = 0, or -1
// when the cancel was refused.
void DVDCancel(Cpu& cpu) {
  constexpr u32 F = at::DVDCancel;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 request = cpu.regs.gpr[3];
  // Wakes the sleepers on __DVDThreadQueue when the cancel completes. If it completes at once, the
  // loop below finds an ended state and does not sleep.
  cpu.regs.gpr[4] = at::cbForCancelSync;
  call_guest_at_bl<F, at::DVDCancelAsync>(cpu);
  if (cpu.regs.gpr[3] == 0) {
    cpu.regs.gpr[3] = 0xFFFFFFFF;
    return;
  }
  // Off between the test and the sleep; otherwise the request could end in the gap, its wake-up
  // would go unheard and this thread would sleep on.
  const u32 level = disable_interrupts_from<F>(cpu);
  for (;;) {
    // The state is tested again after each wake-up, because threads that cancel different requests
    // share one queue.
    const u32 state = field(cpu, request, dvd_request::state);
    if (state == kStateFatal || state == kStateDone || state == kStateCanceled) break;
    // A request ended by a cover cycle keeps state 3, so for these commands state 3 counts as
    // ended; for the others it means that the recovery is still under way.
    if (state == kStateCoverClosed && ends_at_cover_cycle(field(cpu, request, dvd_request::command))) break;
    call1<F, at::OSSleepThread>(cpu, at::__DVDThreadQueue);
  }
  restore_interrupts_from<F>(cpu, level);
  cpu.regs.gpr[3] = 0;
}

void cbForCancelSync(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call1<at::cbForCancelSync, at::OSWakeupThread>(cpu, at::__DVDThreadQueue);
}

// DVDCheckDisk's blocks: answers 1 and 0, the cover test, and the end.
namespace check_block {
constexpr u32 kReady = 0x80339FE0;
constexpr u32 kNotReady = 0x80339FE8;
constexpr u32 kCoverTest = 0x80339FF0;
constexpr u32 kNotReady2 = 0x8033A00C;
constexpr u32 kReady2 = 0x8033A014;
constexpr u32 kEnd = 0x8033A018;
}  // namespace check_block

// r3 = 1 when a disc is ready to be used, by the drive state (not folding
// state 3 into 1) and the cover.
void DVDCheckDisk(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 16, 31, 12);
  rt::call_guest(cpu, at::OSDisableInterrupts, 0x80339F64);
  const u32 level = r.gpr[3];
  const std::optional<u32> idle = driver_state(cpu);
  const u32 state = idle ? *idle : field(cpu, executing(cpu), dvd_request::state);
  // The same shift as in DVDCancelAsync, except that driver_state can also supply 8 for a paused
  // driver, so that entry is in use here.
  u32 pc = state + 1 > 12 ? check_block::kEnd : table_target(cpu, kCheckDiskTable, state + 1);
  if (!inside(pc, at::DVDCheckDisk, at::__DVDPrepareResetAsync)) {
    rt::tail_call_guest(cpu, pc);
    return;
  }
  switch (pc) {
    case check_block::kReady:
    case check_block::kReady2: r.gpr[31] = 1; break;
    case check_block::kNotReady:
    case check_block::kNotReady2: r.gpr[31] = 0; break;
    case check_block::kCoverTest: {
      const u32 cover = rt::read32(cpu, kCover);
      // Ready only when bits 2 and 0 of the cover register are both clear: 0 gives 1, while 1, 4
      // and 5 give 0.
      r.gpr[31] = (cover & 4) ? 0 : (cover & 1) ? 0 : 1;
      break;
    }
    case check_block::kEnd:
      // No block chose a result: r31 is the caller's.
      rt::check_unset_register(cpu);
      break;
    default: no_block("DVDCheckDisk", pc);
  }
  r.gpr[3] = level;
  rt::call_guest(cpu, at::OSRestoreInterrupts, 0x8033A01C);
  r.gpr[3] = r.gpr[31];
  leave_saved_frame(cpu, frame);
}

// r3 callback: stops all disc work before a reset. The queue is emptied,
// each waiting request canceled, the running one canceled with the callback
// (or the callback called with (0, 0)), and the pause lifted again.
void __DVDPrepareResetAsync(Cpu& cpu) {
  constexpr u32 F = at::__DVDPrepareResetAsync;
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 callback = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<F, 0>(cpu);
  call_guest_at_bl<F, at::__DVDClearWaitingQueue>(cpu);
  if (load(cpu, at::Canceling) != 0) {
    // A cancel is already under way, so only its callback is exchanged: the reset's callback is
    // called when that cancel completes, and the earlier one is not.
    store(cpu, at::CancelCallback, callback);
  } else {
    // The running request's owner is not told of this cancel; the only callback to come is the one
    // for the reset.
    if (executing(cpu) != 0) set_field(cpu, executing(cpu), dvd_request::callback, 0);
    const u32 outer = disable_interrupts_from<F, 1>(cpu);
    const u32 pause = disable_interrupts_from<F, 2>(cpu);
    // Keeps stateReady from starting another request while the work is being canceled.
    store(cpu, at::PauseFlag, 1);
    // An idle machine makes no further pass through stateReady that could note the pause, so it is
    // noted here.
    if (executing(cpu) == 0) store(cpu, at::PausingFlag, 1);
    restore_interrupts_from<F, 0>(cpu, pause);
    for (;;) {
      call_guest_at_bl<F, at::__DVDPopWaitingQueue>(cpu);
      if (cpu.regs.gpr[3] == 0) break;
      cpu.regs.gpr[4] = 0;
      call_guest_at_bl<F, at::DVDCancelAsync, 0>(cpu);
    }
    if (executing(cpu) != 0) {
      cpu.regs.gpr[3] = executing(cpu);
      cpu.regs.gpr[4] = callback;
      call_guest_at_bl<F, at::DVDCancelAsync, 1>(cpu);
    } else if (callback != 0) {
      call_callback(cpu, callback, 0, 0);
    }
    const u32 resume = disable_interrupts_from<F, 3>(cpu);
    store(cpu, at::PauseFlag, 0);
    // Set when the machine came to rest during the pause. It is restarted so that requests queued
    // meanwhile are not left waiting. When the running request's cancel is still open, the flag is
    // clear and the completion calls stateReady itself.
    if (load(cpu, at::PausingFlag) != 0) {
      store(cpu, at::PausingFlag, 0);
      call_guest_at_bl<F, at::stateReady>(cpu);
    }
    restore_interrupts_from<F, 1>(cpu, resume);
    restore_interrupts_from<F, 2>(cpu, outer);
  }
  restore_interrupts_from<F, 3>(cpu, level);
}

// Functions marked r3 leave an answer for their caller in that register; those marked none do not.
// A function that begins to return a value needs its mark changed here too.
constexpr Port kPorts[] = {
    {at::DVDInit, DVDInit, rt::return_kind::none},
    {at::stateReadingFST, stateReadingFST, rt::return_kind::none},
    {at::cbForStateReadingFST, cbForStateReadingFST, rt::return_kind::none},
    {at::cbForStateError, cbForStateError, rt::return_kind::none},
    {at::stateTimeout, stateTimeout, rt::return_kind::none},
    {at::stateGettingError, stateGettingError, rt::return_kind::none},
    {at::CategorizeError, CategorizeError, rt::return_kind::r3},
    {at::cbForStateGettingError, cbForStateGettingError, rt::return_kind::none},
    {at::cbForUnrecoveredError, cbForUnrecoveredError, rt::return_kind::none},
    {at::cbForUnrecoveredErrorRetry, cbForUnrecoveredErrorRetry, rt::return_kind::none},
    {at::stateGoToRetry, stateGoToRetry, rt::return_kind::none},
    {at::cbForStateGoToRetry, cbForStateGoToRetry, rt::return_kind::none},
    {at::stateCheckID, stateCheckID, rt::return_kind::none},
    {at::stateCheckID3, stateCheckID3, rt::return_kind::none},
    {at::stateCheckID2, stateCheckID2, rt::return_kind::none},
    {at::cbForStateCheckID1, cbForStateCheckID1, rt::return_kind::none},
    {at::cbForStateCheckID2, cbForStateCheckID2, rt::return_kind::none},
    {at::cbForStateCheckID3, cbForStateCheckID3, rt::return_kind::none},
    {at::AlarmHandler, AlarmHandler, rt::return_kind::none},
    {at::stateCoverClosed, stateCoverClosed, rt::return_kind::none},
    {at::stateCoverClosed_CMD, stateCoverClosed_CMD, rt::return_kind::none},
    {at::cbForStateCoverClosed, cbForStateCoverClosed, rt::return_kind::none},
    {at::stateMotorStopped, stateMotorStopped, rt::return_kind::none},
    {at::cbForStateMotorStopped, cbForStateMotorStopped, rt::return_kind::none},
    {at::stateReady, stateReady, rt::return_kind::none},
    {at::stateBusy, stateBusy, rt::return_kind::none},
    {at::cbForStateBusy, cbForStateBusy, rt::return_kind::none},
    {at::DVDReadAbsAsyncPrio, DVDReadAbsAsyncPrio, rt::return_kind::r3},
    {at::DVDReadAbsAsyncForBS, DVDReadAbsAsyncForBS, rt::return_kind::r3},
    {at::DVDReadDiskID, DVDReadDiskID, rt::return_kind::r3},
    {at::DVDReset, DVDReset, rt::return_kind::none},
    {at::DVDGetDriveStatus, DVDGetDriveStatus, rt::return_kind::r3},
    {at::DVDSetAutoInvalidation, DVDSetAutoInvalidation, rt::return_kind::r3},
    {at::DVDCancelAsync, DVDCancelAsync, rt::return_kind::r3},
    {at::DVDCancel, DVDCancel, rt::return_kind::r3},
    {at::cbForCancelSync, cbForCancelSync, rt::return_kind::none},
    {at::DVDGetCurrentDiskID, DVDGetCurrentDiskID, rt::return_kind::r3},
    {at::DVDCheckDisk, DVDCheckDisk, rt::return_kind::r3},
    {at::__DVDPrepareResetAsync, __DVDPrepareResetAsync, rt::return_kind::none},
};
// The build fails when a port is added out of the order of guest addresses.
static_assert(ascending(kPorts));

}  // namespace

// Only makes the functions known under their guest addresses; the driver's state is not touched
// until the guest calls DVDInit.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_dvd_dvd

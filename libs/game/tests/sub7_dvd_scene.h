#pragma once
// The disc driver for the disc tests: its guest functions and globals, the
// request and command-list layouts, the disc-interface registers, and a
// machine with the driver's guest code and stand-ins for what it calls.
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "sub7_machine.h"

const korv::testing::GuestCode& guest_code_sub7_dvd();

namespace korv::game::dvd_testing {

using driver_testing::DriverMachine;
using driver_testing::StubCall;
using driver_testing::Way;

namespace guest {
inline constexpr u32 DBPrintf = 0x80335F78;
inline constexpr u32 __DSP_debug_printf = 0x8033620C;
inline constexpr u32 __DVDInitWA = 0x80336AE0;
inline constexpr u32 __DVDInterruptHandler = 0x80336B20;
inline constexpr u32 dvdlow_AlarmHandler = 0x80336E14;
inline constexpr u32 AlarmHandlerForTimeout = 0x80336E98;
inline constexpr u32 Read = 0x80336F08;
inline constexpr u32 SeekTwiceBeforeRead = 0x80337018;
inline constexpr u32 DVDLowRead = 0x80337098;
inline constexpr u32 DVDLowSeek = 0x80337330;
inline constexpr u32 DVDLowWaitCoverClose = 0x803373C4;
inline constexpr u32 DVDLowReadDiskID = 0x803373F0;
inline constexpr u32 DVDLowStopMotor = 0x80337494;
inline constexpr u32 DVDLowRequestError = 0x80337520;
inline constexpr u32 DVDLowInquiry = 0x803375AC;
inline constexpr u32 DVDLowAudioStream = 0x80337648;
inline constexpr u32 DVDLowRequestAudioStatus = 0x803376E0;
inline constexpr u32 DVDLowAudioBufferConfig = 0x8033776C;
inline constexpr u32 DVDLowReset = 0x80337808;
inline constexpr u32 DVDLowBreak = 0x803378C4;
inline constexpr u32 DVDLowClearCallback = 0x803378D8;
inline constexpr u32 __DVDLowSetWAType = 0x803378F0;
inline constexpr u32 __DVDFSInit = 0x80337934;
inline constexpr u32 DVDConvertPathToEntrynum = 0x8033796C;
inline constexpr u32 DVDFastOpen = 0x80337C60;
inline constexpr u32 DVDClose = 0x80337CD4;
inline constexpr u32 DVDReadAsyncPrio = 0x80337CF8;
inline constexpr u32 cbForReadAsync = 0x80337DB8;
inline constexpr u32 DVDInit = 0x80337DE8;
inline constexpr u32 stateReadingFST = 0x80337EE4;
inline constexpr u32 cbForStateReadingFST = 0x80337F38;
inline constexpr u32 cbForStateError = 0x80337FB8;
inline constexpr u32 stateTimeout = 0x80338060;
inline constexpr u32 stateGettingError = 0x803380FC;
inline constexpr u32 CategorizeError = 0x80338124;
inline constexpr u32 cbForStateGettingError = 0x803381D8;
inline constexpr u32 cbForUnrecoveredError = 0x8033846C;
inline constexpr u32 cbForUnrecoveredErrorRetry = 0x803384D4;
inline constexpr u32 stateGoToRetry = 0x8033856C;
inline constexpr u32 cbForStateGoToRetry = 0x80338594;
inline constexpr u32 stateCheckID = 0x803386EC;
inline constexpr u32 stateCheckID3 = 0x803387D0;
inline constexpr u32 stateCheckID2 = 0x80338804;
inline constexpr u32 cbForStateCheckID1 = 0x8033883C;
inline constexpr u32 cbForStateCheckID2 = 0x80338950;
inline constexpr u32 cbForStateCheckID3 = 0x803389F4;
inline constexpr u32 dvd_AlarmHandler = 0x80338AF0;
inline constexpr u32 stateCoverClosed = 0x80338B34;
inline constexpr u32 stateCoverClosed_CMD = 0x80338C00;
inline constexpr u32 cbForStateCoverClosed = 0x80338C30;
inline constexpr u32 stateMotorStopped = 0x80338CA0;
inline constexpr u32 cbForStateMotorStopped = 0x80338CC8;
inline constexpr u32 stateReady = 0x80338DAC;
inline constexpr u32 stateBusy = 0x80338FF4;
inline constexpr u32 cbForStateBusy = 0x803392B4;
inline constexpr u32 DVDReadAbsAsyncPrio = 0x80339888;
inline constexpr u32 DVDReadAbsAsyncForBS = 0x80339964;
inline constexpr u32 DVDReadDiskID = 0x80339A34;
inline constexpr u32 DVDReset = 0x80339B08;
inline constexpr u32 DVDGetDriveStatus = 0x80339B4C;
inline constexpr u32 DVDSetAutoInvalidation = 0x80339BF8;
inline constexpr u32 DVDCancelAsync = 0x80339C08;
inline constexpr u32 DVDCancel = 0x80339E78;
inline constexpr u32 cbForCancelSync = 0x80339F24;
inline constexpr u32 DVDGetCurrentDiskID = 0x80339F48;
inline constexpr u32 DVDCheckDisk = 0x80339F50;
inline constexpr u32 __DVDPrepareResetAsync = 0x8033A034;
inline constexpr u32 __DVDClearWaitingQueue = 0x8033A150;
inline constexpr u32 __DVDPushWaitingQueue = 0x8033A188;
inline constexpr u32 __DVDPopWaitingQueue = 0x8033A1F0;
inline constexpr u32 __DVDCheckWaitingQueue = 0x8033A290;
inline constexpr u32 __DVDDequeueWaitingQueue = 0x8033A2E8;
inline constexpr u32 __DVDStoreErrorCode = 0x8033A348;
inline constexpr u32 cb = 0x8033A4A0;
inline constexpr u32 __fstLoad = 0x8033A578;

// Callees outside the driver.
inline constexpr u32 memcpy = 0x800031F4;
inline constexpr u32 tolower = 0x80323588;
inline constexpr u32 memcmp = 0x803238C8;
inline constexpr u32 OSInitAlarm = 0x80343720;
inline constexpr u32 OSCreateAlarm = 0x8034376C;
inline constexpr u32 OSSetAlarm = 0x803439C8;
inline constexpr u32 OSCancelAlarm = 0x80343AAC;
inline constexpr u32 OSGetArenaHi = 0x803444C8;
inline constexpr u32 OSSetArenaHi = 0x803444D8;
inline constexpr u32 DCInvalidateRange = 0x803447DC;
inline constexpr u32 OSSetCurrentContext = 0x8034508C;
inline constexpr u32 OSClearContext = 0x80345254;
inline constexpr u32 OSReport = 0x803456A8;
inline constexpr u32 OSVozaz = 0x80345728;
inline constexpr u32 OSDisableInterrupts = 0x80347364;
inline constexpr u32 OSRestoreInterrupts = 0x8034738C;
inline constexpr u32 __OSSetInterruptHandler = 0x803473B0;
inline constexpr u32 __OSMaskInterrupts = 0x8034772C;
inline constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
inline constexpr u32 __OSLockSramEx = 0x80348D98;
inline constexpr u32 __OSUnlockSramEx = 0x80349120;
inline constexpr u32 OSInitThreadQueue = 0x8034AD2C;
inline constexpr u32 OSSleepThread = 0x8034BA14;
inline constexpr u32 OSWakeupThread = 0x8034BB00;
inline constexpr u32 __OSGetSystemTime = 0x8034C410;

// Globals of dvdqueue and dvderror.
inline constexpr u32 WaitingQueue = 0x804A7638;
inline constexpr u32 ErrorTable = 0x80400F98;
}  // namespace guest

// The driver core's globals, its request layout and tables.
namespace core {
inline constexpr u32 tmpBuffer = 0x804A7560, DummyCommandBlock = 0x804A75E0, alarm = 0x804A7610;
inline constexpr u32 executing = 0x804D7298, currID = 0x804D729C, bootInfo = 0x804D72A0, PauseFlag = 0x804D72A4;
inline constexpr u32 PausingFlag = 0x804D72A8, AutoFinishing = 0x804D72AC, FatalErrorFlag = 0x804D72B0;
inline constexpr u32 CurrCommand = 0x804D72B4, Canceling = 0x804D72B8, CancelCallback = 0x804D72BC;
inline constexpr u32 ResumeFromHere = 0x804D72C0, CancelLastError = 0x804D72C4, LastError = 0x804D72C8;
inline constexpr u32 NumInternalRetry = 0x804D72CC, ResetRequired = 0x804D72D0, FirstTimeInBootrom = 0x804D72D4;
inline constexpr u32 DVDInitialized = 0x804D72D8, LastState = 0x804D72DC, autoInvalidation = 0x804D5B90;
inline constexpr u32 DVDThreadQueue = 0x804D7290;
inline constexpr u32 ResumeTable = 0x80400ECC, CommandTable = 0x80400EEC;
inline constexpr u32 CancelTable = 0x80400F2C, CheckDiskTable = 0x80400F60;
}  // namespace core

// DVDRequest fields.
namespace rq {
inline constexpr u32 next = 0, prev = 4, command = 8, state = 12, discOffset = 16, byteCount = 20;
inline constexpr u32 bufferAddr = 24, chunkSize = 28, doneSize = 32, id = 36, callback = 40, clientWord = 44;
}  // namespace rq

// A machine with the driver's guest code and the units named registered; the
// OS callees are stand-ins (OSDisableInterrupts answers 1, memcpy and memcmp
// do what they do).
class DvdMachine : public DriverMachine {
 public:
  DvdMachine(bool lockstep, std::initializer_list<std::string_view> units);
  // The calls so far as (target, return address).
  std::vector<std::pair<u32, u32>> calls_with_lr() const;
};

inline constexpr u32 kRequestCallback = 0x80004400, kCancelCallback = 0x80004480;

// The core unit registered, every callee
// outside it a stand-in: the low-level layer, the waiting queue (served from
// `queue`), the error-code store, the file system's two, the OS ones, the
// request callback and the cancel callback. The resume and command tables
// hold the block addresses of the guest code (`resume_table`,
// `command_table`).
class CoreMachine : public DvdMachine {
 public:
  explicit CoreMachine(bool lockstep);
  static const std::vector<u32>& resume_table();
  static const std::vector<u32>& command_table();
  void set_request(u32 request, u32 command, u32 byte_count = 0, u32 done_size = 0, u32 chunk_size = 0,
                   u32 callback = kRequestCallback);
  std::vector<u32> queue;  // requests waiting, popped in order
  u32 push_result = 1;
};

}  // namespace korv::game::dvd_testing

/*
 * Tests take the addresses in the guest namespace to call a function, replace a callee or read and
 * write a driver global, and do so through PadMachine. Its constructor covers just memset and the
 * interrupt pair; the other callees are stubbed by the tests that reach them. The globals are
 * shared state: a reset passes a channel from mask to mask, and ResettingChan names the one being
 * worked on.
 */
#pragma once
// The controller driver for the controller tests: its guest functions and
// globals, the status record, and a machine with the driver's guest code and
// stand-ins for the serial-interface and OS functions it calls.
#include <initializer_list>
#include <string_view>

#include "sub7_machine.h"

const korv::testing::GuestCode& guest_code_sub7_pad();

namespace korv::game::pad_testing {

using driver_testing::DriverMachine;
using driver_testing::StubCall;
using driver_testing::Way;

namespace guest {
inline constexpr u32 ClampStick = 0x8034CB50;
inline constexpr u32 PADClamp = 0x8034CC80;
inline constexpr u32 UpdateOrigin = 0x8034CD88;
inline constexpr u32 PADOriginCallback = 0x8034CF2C;
inline constexpr u32 PADOriginUpdateCallback = 0x8034CFF0;
inline constexpr u32 PADProbeCallback = 0x8034D0B0;
inline constexpr u32 PADTypeAndStatusCallback = 0x8034D188;
inline constexpr u32 PADReceiveCheckCallback = 0x8034D4B4;
inline constexpr u32 PADReset = 0x8034D5E8;
inline constexpr u32 PADRecalibrate = 0x8034D6E8;
inline constexpr u32 PADInit = 0x8034D7EC;
inline constexpr u32 PADRead = 0x8034DA00;
inline constexpr u32 PADSetSamplingRate = 0x8034DDAC;
inline constexpr u32 SIRefreshSamplingRate = 0x8034DE98;
inline constexpr u32 PADControlMotor = 0x8034DEBC;
inline constexpr u32 PADSetSpec = 0x8034DF60;
inline constexpr u32 SPEC0_MakeStatus = 0x8034DFC0;
inline constexpr u32 SPEC1_MakeStatus = 0x8034E134;
inline constexpr u32 SPEC2_MakeStatus = 0x8034E2A8;
inline constexpr u32 pad_OnReset = 0x8034E6A0;
inline constexpr u32 SamplingHandler = 0x8034E834;
inline constexpr u32 PADSetSamplingCallback = 0x8034E894;
inline constexpr u32 __PADDisableRecalibration = 0x8034E8E8;

// Callees.
inline constexpr u32 memset = 0x80003100;
inline constexpr u32 __shr2i = 0x80322D78;
inline constexpr u32 OSClearContext = 0x80345254;
inline constexpr u32 OSSetCurrentContext = 0x8034508C;
inline constexpr u32 OSVozaz = 0x80345728;
inline constexpr u32 OSDisableInterrupts = 0x80347364;
inline constexpr u32 OSRestoreInterrupts = 0x8034738C;
inline constexpr u32 OSRegisterResetFunction = 0x80348310;
inline constexpr u32 OSSetWirelessID = 0x80349410;
inline constexpr u32 SIBusy = 0x803494BC;
inline constexpr u32 SIIsChanBusy = 0x803494DC;
inline constexpr u32 SIRegisterPollingHandler = 0x80349BF0;
inline constexpr u32 SIUnregisterPollingHandler = 0x80349CBC;
inline constexpr u32 SIGetStatus = 0x8034A050;
inline constexpr u32 SISetCommand = 0x8034A0CC;
inline constexpr u32 SITransferCommands = 0x8034A0E0;
inline constexpr u32 SISetXY = 0x8034A0F0;
inline constexpr u32 SIEnablePolling = 0x8034A150;
inline constexpr u32 SIDisablePolling = 0x8034A1EC;
inline constexpr u32 SIGetResponse = 0x8034A32C;
inline constexpr u32 SITransfer = 0x8034A47C;
inline constexpr u32 SIGetType = 0x8034A880;
inline constexpr u32 SIGetTypeAsync = 0x8034AA44;
inline constexpr u32 OSGetTime = 0x8034C3F0;
inline constexpr u32 VIGetTvFormat = 0x8035032C;

// Globals.
inline constexpr u32 ClampRegion = 0x804D5C30;
// A channel number from 0 to 3 while a reset runs, 32 when none does.
inline constexpr u32 ResettingChan = 0x804D5C38;
inline constexpr u32 XPatchBits = 0x804D5C3C;
// The mode sits in bits 8 to 10, so 0x300 is mode 3.
inline constexpr u32 AnalogMode = 0x804D5C40;
inline constexpr u32 Spec = 0x804D5C44;
// Holds the address of the status maker that PADSetSpec chose; PADRead calls through it.
inline constexpr u32 MakeStatus = 0x804D5C48;
inline constexpr u32 CmdReadOrigin = 0x804D5C4C;
inline constexpr u32 CmdCalibrate = 0x804D5C50;
inline constexpr u32 FileNameText = 0x804D5C54;
inline constexpr u32 __PADFixBits = 0x804D73D0;
inline constexpr u32 Initialized = 0x804D73F0;
// In this and the other channel masks channel 0 is the top bit, 0x80000000, and channel 3 is
// 0x10000000.
inline constexpr u32 EnabledBits = 0x804D73F4;
inline constexpr u32 ResettingBits = 0x804D73F8;
inline constexpr u32 RecalibrateBits = 0x804D73FC;
inline constexpr u32 WaitingBits = 0x804D7400;
inline constexpr u32 CheckingBits = 0x804D7404;
inline constexpr u32 PendingBits = 0x804D7408;
inline constexpr u32 SamplingRate = 0x804D740C;
inline constexpr u32 SamplingCallback = 0x804D7410;
inline constexpr u32 recalibrated = 0x804D7414;
inline constexpr u32 __PADSpec = 0x804D7418;
inline constexpr u32 Type = 0x804A89A0;
// Twelve bytes for each channel, laid out like a status record: sticks from +2, triggers at +6 and
// +7, analog bytes at +8 and +9.
inline constexpr u32 Origin = 0x804A89B0;
inline constexpr u32 WirelessUnk = 0x804A89E0;
inline constexpr u32 ResetFunctionInfo = 0x80402C90;
// Here and in the PAL table an entry is four bytes, indexed by sampling rate: the line count in
// the upper half, the poll count in the next byte.
inline constexpr u32 XYNTSC = 0x80402CA0;
inline constexpr u32 XYPAL = 0x80402CD0;
inline constexpr u32 MessageText = 0x80402D00;
inline constexpr u32 ControllerId = 0x800030E0;
inline constexpr u32 RecalibrationByte = 0x800030E3;
}  // namespace guest

// Counts from the top: bit(1) is 0x40000000. The check is needed because shifting a 32-bit value
// by 32 is undefined in C++, and 32 is the driver's "no channel" value; it yields an empty mask.
inline constexpr u32 bit(u32 chan) { return chan < 32 ? 0x80000000u >> chan : 0; }

// A machine with the controller units' guest code and the units named
// registered; OSDisableInterrupts answers 1, memset does what it does.
class PadMachine : public DriverMachine {
 public:
  PadMachine(bool lockstep, std::initializer_list<std::string_view> units);
};

}  // namespace korv::game::pad_testing

// The controller driver: per-channel state in bit masks, controllers reset
// one channel at a time through asynchronous SI transfers, their origins
// kept, polled responses turned into status records corrected by the
// origin, and rumble commands. The console services replace its public
// functions at start-up, so only the rest ever runs as its ports.
#include <optional>

#include "game/port.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_int64.h"
#include "game/shared/guest_printer.h"
#include "game/shared/guest_shift.h"
#include "game/shared/scratch_context.h"

namespace korv::game::tu::u_vessark_pad_pad {
namespace {

namespace at {
constexpr u32 UpdateOrigin = 0x8034CD88;
constexpr u32 PADOriginCallback = 0x8034CF2C;
constexpr u32 PADOriginUpdateCallback = 0x8034CFF0;
constexpr u32 PADProbeCallback = 0x8034D0B0;
constexpr u32 PADTypeAndStatusCallback = 0x8034D188;
constexpr u32 PADReceiveCheckCallback = 0x8034D4B4;
constexpr u32 PADReset = 0x8034D5E8;
constexpr u32 PADRecalibrate = 0x8034D6E8;
constexpr u32 PADInit = 0x8034D7EC;
constexpr u32 PADRead = 0x8034DA00;
constexpr u32 PADSetSamplingRate = 0x8034DDAC;
constexpr u32 SIRefreshSamplingRate = 0x8034DE98;
constexpr u32 PADControlMotor = 0x8034DEBC;
constexpr u32 PADSetSpec = 0x8034DF60;
constexpr u32 SPEC0_MakeStatus = 0x8034DFC0;
constexpr u32 SPEC1_MakeStatus = 0x8034E134;
constexpr u32 SPEC2_MakeStatus = 0x8034E2A8;
constexpr u32 OnReset = 0x8034E6A0;
constexpr u32 SamplingHandler = 0x8034E834;
constexpr u32 PADSetSamplingCallback = 0x8034E894;
constexpr u32 __PADDisableRecalibration = 0x8034E8E8;
constexpr u32 memset = 0x80003100;
constexpr u32 OSVozaz = 0x80345728;
constexpr u32 OSRegisterResetFunction = 0x80348310;
constexpr u32 OSSetWirelessID = 0x80349410;
constexpr u32 SIBusy = 0x803494BC;
constexpr u32 SIIsChanBusy = 0x803494DC;
constexpr u32 SIRegisterPollingHandler = 0x80349BF0;
constexpr u32 SIUnregisterPollingHandler = 0x80349CBC;
constexpr u32 SIGetStatus = 0x8034A050;
constexpr u32 SISetCommand = 0x8034A0CC;
constexpr u32 SITransferCommands = 0x8034A0E0;
constexpr u32 SISetXY = 0x8034A0F0;
constexpr u32 SIEnablePolling = 0x8034A150;
constexpr u32 SIDisablePolling = 0x8034A1EC;
constexpr u32 SIGetResponse = 0x8034A32C;
constexpr u32 SITransfer = 0x8034A47C;
constexpr u32 SIGetType = 0x8034A880;
constexpr u32 SIGetTypeAsync = 0x8034AA44;
constexpr u32 OSGetTime = 0x8034C3F0;
constexpr u32 VIGetTvFormat = 0x8035032C;
constexpr u32 Type = 0x804A89A0;
constexpr u32 Origin = 0x804A89B0;
constexpr u32 WirelessUnk = 0x804A89E0;
constexpr u32 ResettingChan = 0x804D5C38;
constexpr u32 XPatchBits = 0x804D5C3C;
constexpr u32 AnalogMode = 0x804D5C40;
constexpr u32 Spec = 0x804D5C44;
constexpr u32 MakeStatus = 0x804D5C48;
constexpr u32 CmdReadOrigin = 0x804D5C4C;
constexpr u32 CmdCalibrate = 0x804D5C50;
constexpr u32 __PADFixBits = 0x804D73D0;
constexpr u32 Initialized = 0x804D73F0;
constexpr u32 EnabledBits = 0x804D73F4;
constexpr u32 ResettingBits = 0x804D73F8;
constexpr u32 RecalibrateBits = 0x804D73FC;
constexpr u32 WaitingBits = 0x804D7400;
constexpr u32 CheckingBits = 0x804D7404;
constexpr u32 PendingBits = 0x804D7408;
constexpr u32 SamplingRate = 0x804D740C;
constexpr u32 SamplingCallback = 0x804D7410;
constexpr u32 recalibrated_526 = 0x804D7414;  // recalibrated$526
constexpr u32 __PADSpec = 0x804D7418;
}  // namespace at

// Guest data: the reset-function record, the SI timing per sampling rate,
// and the vozaz texts.
constexpr u32 kResetFunctionInfo = 0x80402C90;
constexpr u32 kXYNTSC = 0x80402CA0;
constexpr u32 kXYPAL = 0x80402CD0;
constexpr u32 kVozazFile = 0x804D5C54;
constexpr u32 kVozazMessage = 0x80402D00;
constexpr u32 kControllerId = 0x800030E0;  // u16
constexpr u32 kRecalibrationFlags = 0x800030E3;
constexpr u32 kRecalibrationDisabled = 0x40;
constexpr u32 kViClock = 0xCC00206C;

constexpr u32 kChannels = 4;
constexpr u32 kAllChannels = 0xF0000000;
constexpr u32 kNoChannel = 32;
constexpr u32 kPollCommand = 0x00400000;
constexpr u32 kMaxRate = 11;

// ControllerStatus (12 bytes; Origin keeps the same layout).
namespace status {
constexpr u32 button = 0;
constexpr u32 stickX = 2;
constexpr u32 triggerL = 6;
constexpr u32 triggerR = 7;
constexpr u32 analogA = 8;
constexpr u32 analogB = 9;
constexpr u32 err = 10;
constexpr u32 kBytes = 12;
constexpr u32 kCleared = 10;  // the bytes zeroed with an error
}  // namespace status
constexpr u8 kNoController = 0xFF;
constexpr u8 kResetting = 0xFE;
constexpr u8 kNoResponse = 0xFD;

// SI type word bits.
constexpr u32 kTypeError = 0x0000000F;
constexpr u32 kNoMotor = 0x20000000;
constexpr u32 kStatusNoAnswer = 0x08;

u32 bit(u32 channel) { return channel < 32 ? 0x80000000u >> channel : 0; }
u32 origin(u32 channel) { return at::Origin + status::kBytes * channel; }
void clear_bits(Cpu& cpu, u32 addr, u32 bits) { set_word(cpu, addr, word(cpu, addr) & ~bits); }
void set_bits(Cpu& cpu, u32 addr, u32 bits) { set_word(cpu, addr, word(cpu, addr) | bits); }
u32 count_leading_zeros(u32 v) { return v == 0 ? 32 : u32(__builtin_clz(v)); }

// The lowest-numbered queued channel's reset begins with a question for
// its type. K numbers its calls' sites in Function.
template <u32 Function, u32 K = rt::kSoleSite>
void reset_next_channel(Cpu& cpu) {
  set_word(cpu, at::ResettingChan, count_leading_zeros(word(cpu, at::ResettingBits)));
  const u32 channel = word(cpu, at::ResettingChan);
  if (channel == kNoChannel) return;
  clear_bits(cpu, at::ResettingBits, bit(channel));
  call_from<Function, at::memset, K>(cpu, {origin(word(cpu, at::ResettingChan)), 0, status::kBytes});
  call_from<Function, at::SIGetTypeAsync, K>(cpu, {word(cpu, at::ResettingChan), at::PADTypeAndStatusCallback});
}

// A channel enabled and polled; the stale response is read out first.
template <u32 Function>
void enable_channel(Cpu& cpu, u32 channel, u32 buffer) {
  set_bits(cpu, at::EnabledBits, bit(channel));
  call_from<Function, at::SIGetResponse>(cpu, {channel, buffer});
  call_from<Function, at::SISetCommand>(cpu, {channel, word(cpu, at::AnalogMode) | kPollCommand});
  call_from<Function, at::SIEnablePolling>(cpu, {word(cpu, at::EnabledBits)});
}

// A channel that stopped answering: polling stopped, its bits cleared. The
// K arguments number its bracket's and its polling call's sites.
template <u32 Function, u32 DisableK = 0, u32 RestoreK = 0, u32 PollK = 0>
void disable_channel(Cpu& cpu, u32 channel) {
  const u32 level = disable_interrupts_from<Function, DisableK>(cpu);
  call_from<Function, at::SIDisablePolling, PollK>(cpu, {bit(channel)});
  clear_bits(cpu, at::EnabledBits, bit(channel));
  clear_bits(cpu, at::WaitingBits, bit(channel));
  clear_bits(cpu, at::CheckingBits, bit(channel));
  clear_bits(cpu, at::PendingBits, bit(channel));
  call_from<Function, at::OSSetWirelessID>(cpu, {channel, 0});
  restore_interrupts_from<Function, RestoreK>(cpu, level);
}

// The channels of the mask (and the pending ones) queued for reset; a
// recalibration also marks them for the calibrate command unless the console
// disabled it, a reset only under spec 4. DisableK numbers the bracket's
// opening site in Function, K the sites of its other calls.
template <u32 Function, bool Recalibrate, u32 DisableK = 0, u32 K = rt::kSoleSite>
void queue_reset(Cpu& cpu, u32 mask) {
  const u32 level = disable_interrupts_from<Function, DisableK>(cpu);
  const u32 pending = word(cpu, at::PendingBits);
  set_word(cpu, at::PendingBits, 0);
  const u32 bits = (mask | pending) & ~(word(cpu, at::WaitingBits) | word(cpu, at::CheckingBits));
  set_bits(cpu, at::ResettingBits, bits);
  const u32 off = word(cpu, at::ResettingBits) & word(cpu, at::EnabledBits);
  clear_bits(cpu, at::EnabledBits, bits);
  const bool calibrate =
      Recalibrate ? (rt::read8(cpu, kRecalibrationFlags) & kRecalibrationDisabled) == 0 : word(cpu, at::Spec) == 4;
  if (calibrate) set_bits(cpu, at::RecalibrateBits, bits);
  call_from<Function, at::SIDisablePolling, K>(cpu, {off});
  if (word(cpu, at::ResettingChan) == kNoChannel) reset_next_channel<Function, K>(cpu);
  restore_interrupts_from<Function, K>(cpu, level);
}

// r3 channel: a fresh origin's analog bytes masked by the analog mode and
// its sticks made signed; the main-stick X fix for one controller kind.
void UpdateOrigin(Cpu& cpu) {
  constexpr u32 F = at::UpdateOrigin;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 channel = cpu.regs.gpr[3];
  const u32 o = origin(channel);
  const u32 mode = (word(cpu, at::AnalogMode) >> 8) & 7;
  const auto keep_high = [&](u32 offset) { rt::write8(cpu, o + offset, rt::read8(cpu, o + offset) & 0xF0); };
  switch (mode) {
    case 1:
      for (u32 offset : {4u, 5u, 8u, 9u}) keep_high(offset);
      break;
    case 2:
      for (u32 offset : {4u, 5u, 6u, 7u}) keep_high(offset);
      break;
    case 3:
    case 4: break;
    default:
      for (u32 offset : {6u, 7u, 8u, 9u}) keep_high(offset);
  }
  for (u32 offset = status::stickX; offset < status::triggerL; ++offset)
    rt::write8(cpu, o + offset, u8(rt::read8(cpu, o + offset) - 128));
  if ((word(cpu, at::XPatchBits) & bit(channel)) != 0 && i8(rt::read8(cpu, o + status::stickX)) > 64 &&
      (call_from<F, at::SIGetType>(cpu, {channel}) >> 16) == 0x0900)
    rt::write8(cpu, o + status::stickX, 0);
}

// The origin of the channel being reset arrived (r4 error bits).
void PADOriginCallback(Cpu& cpu) {
  constexpr u32 F = at::PADOriginCallback;
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  if ((cpu.regs.gpr[4] & kTypeError) == 0) {
    call_from<F, at::UpdateOrigin>(cpu, {word(cpu, at::ResettingChan)});
    enable_channel<F>(cpu, word(cpu, at::ResettingChan), cpu.regs.gpr[1] + 28);
  }
  reset_next_channel<F>(cpu);
}

// A polled channel's origin fetched again (r3 channel, r4 error bits).
void PADOriginUpdateCallback(Cpu& cpu) {
  constexpr u32 F = at::PADOriginUpdateCallback;
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 channel = cpu.regs.gpr[3];
  const u32 error = cpu.regs.gpr[4];
  if ((word(cpu, at::EnabledBits) & bit(channel)) == 0) return;
  if ((error & kTypeError) == 0) call_from<F, at::UpdateOrigin>(cpu, {channel});
  if (error & kStatusNoAnswer) disable_channel<F>(cpu, channel);
}

// A wireless controller answered the probe (r4 error bits).
void PADProbeCallback(Cpu& cpu) {
  constexpr u32 F = at::PADProbeCallback;
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  if ((cpu.regs.gpr[4] & kTypeError) == 0) {
    enable_channel<F>(cpu, word(cpu, at::ResettingChan), cpu.regs.gpr[1] + 28);
    set_bits(cpu, at::WaitingBits, bit(word(cpu, at::ResettingChan)));
  }
  reset_next_channel<F>(cpu);
}

// The type of the channel being reset (r4): a standard controller's origin
// is read (or calibrated), a wireless one probed; when a transfer cannot
// start the channel is left pending; then the next channel.
void PADTypeAndStatusCallback(Cpu& cpu) {
  constexpr u32 F = at::PADTypeAndStatusCallback;
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 type = cpu.regs.gpr[4];
  const u32 channel = word(cpu, at::ResettingChan);
  const u32 b = bit(channel);
  const u32 recalibrate = word(cpu, at::RecalibrateBits);
  set_word(cpu, at::RecalibrateBits, recalibrate & ~b);
  if ((type & kTypeError) == 0) {
    set_word(cpu, at::Type + 4 * channel, type & ~0xFFu);
    if ((type & 0x19000000) == 0x09000000) {
      if (word(cpu, at::Spec) < 2) {
        enable_channel<F>(cpu, channel, cpu.regs.gpr[1] + 28);
      } else {
        u32 started;
        if ((type & 0x84000000) == 0x80000000) {
          // A wireless path whose type bits 18-20 are not 4 waits: no next
          // reset is started.
          if (((type >> 18) & 7) != 4) return;
          if (type & 0x40000000)
            started = call_from<F, at::SITransfer, 0>(
                cpu, {channel, at::CmdReadOrigin, 1, origin(channel), 10, at::PADOriginCallback, 0, 0});
          else
            started = call_from<F, at::SITransfer, 1>(
                cpu, {channel, at::WirelessUnk + 4 * channel, 3, origin(channel), 8, at::PADProbeCallback, 0, 0});
        } else if (recalibrate & b) {
          started = call_from<F, at::SITransfer, 2>(
              cpu, {channel, at::CmdCalibrate, 3, origin(channel), 10, at::PADOriginCallback, 0, 0});
        } else {
          started = call_from<F, at::SITransfer, 3>(
              cpu, {channel, at::CmdReadOrigin, 1, origin(channel), 10, at::PADOriginCallback, 0, 0});
        }
        if (started != 0) return;
        set_bits(cpu, at::PendingBits, b);
      }
    }
  }
  reset_next_channel<F>(cpu);
}

// A waiting wireless channel's type check (r3 channel, r4 type).
void PADReceiveCheckCallback(Cpu& cpu) {
  constexpr u32 F = at::PADReceiveCheckCallback;
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 channel = cpu.regs.gpr[3];
  const u32 type = cpu.regs.gpr[4];
  if ((word(cpu, at::EnabledBits) & bit(channel)) == 0) return;
  clear_bits(cpu, at::WaitingBits, bit(channel));
  clear_bits(cpu, at::CheckingBits, bit(channel));
  if ((type & 0xC41C000F) == 0xC0100000)
    call_from<F, at::SITransfer>(
        cpu, {channel, at::CmdReadOrigin, 1, origin(channel), 10, at::PADOriginUpdateCallback, 0, 0});
  else
    disable_channel<F>(cpu, channel);
}

// r3 channel mask; r3 = 1.
void PADReset(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  queue_reset<at::PADReset, false>(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 1;
}

void PADRecalibrate(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  queue_reset<at::PADRecalibrate, true>(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 1;
}

// Once: the controller type, a fresh controller id when asked for, the probe commands,
// the sampling rate, the reset function, and all four channels reset.
void PADInit(Cpu& cpu) {
  constexpr u32 F = at::PADInit;
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  if (word(cpu, at::Initialized) != 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  if (word(cpu, at::__PADSpec) != 0) call_from<F, at::PADSetSpec>(cpu, {word(cpu, at::__PADSpec)});
  if (word(cpu, at::__PADFixBits) != 0) {
    call_from<F, at::OSGetTime>(cpu);
    const u64 time = r3_r4(cpu);
    const UnnamedCallees& callees = unnamed_callees<F>(cpu);
    u32 id = u32(time);
    for (u32 k = 0; k < 3; ++k) id += u32(shift_right_from(cpu, callees, k, time, 16 * (k + 1)));
    rt::write16(cpu, kControllerId, u16(id & 0x3FFF));
    set_word(cpu, at::RecalibrateBits, kAllChannels);
  }
  for (u32 c = 0; c < kChannels; ++c)
    set_word(cpu, at::WirelessUnk + 4 * c, 0x4D000000 | (c << 22) | ((rt::read16(cpu, kControllerId) & 0x3FFF) << 8));
  set_word(cpu, at::Initialized, 1);
  call_from<F, at::PADSetSamplingRate>(cpu, {0});
  call_from<F, at::OSRegisterResetFunction>(cpu, {kResetFunctionInfo});
  queue_reset<F, false>(cpu, kAllChannels);
  cpu.regs.gpr[3] = 1;
}

// r3: four status records, filled from the polled responses; r3 = the mask
// of the channels whose controller has a rumble motor.
void PADRead(Cpu& cpu) {
  constexpr u32 F = at::PADRead;
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 records = cpu.regs.gpr[3];
  const u32 buffer = cpu.regs.gpr[1] + 20;
  const u32 level = disable_interrupts_from<F, 0>(cpu);
  u32 motor = 0;
  for (u32 c = 0; c < kChannels; ++c) {
    const u32 s = records + status::kBytes * c;
    const u32 b = bit(c);
    // An error byte, always written before the record's first ten bytes
    // are cleared.
    const auto fail = [&](u8 error, u32 k) {
      rt::write8(cpu, s + status::err, error);
      set_args(cpu, {s, 0, status::kCleared});
      call_guest_at_bl_or_last_at<F, at::memset, 5>(cpu, k);
    };
    if (word(cpu, at::PendingBits) & b) {
      queue_reset<F, false, 1, 0>(cpu, 0);
      fail(kResetting, 4);
      continue;
    }
    if ((word(cpu, at::ResettingBits) & b) || word(cpu, at::ResettingChan) == c) {
      fail(kResetting, 4);
      continue;
    }
    if ((word(cpu, at::EnabledBits) & b) == 0) {
      fail(kNoController, 4);
      continue;
    }
    if (call_from<F, at::SIIsChanBusy>(cpu, {c}) != 0) {
      fail(kNoResponse, 4);
      continue;
    }
    if (call_from<F, at::SIGetStatus>(cpu, {c}) & kStatusNoAnswer) {
      call_from<F, at::SIGetResponse, 0>(cpu, {c, buffer});
      if ((word(cpu, at::WaitingBits) & b) == 0) {
        disable_channel<F, 2, 1, 1>(cpu, c);
        fail(kNoController, 4);
        continue;
      }
      fail(0, 1);
      if ((word(cpu, at::CheckingBits) & b) == 0) {
        set_bits(cpu, at::CheckingBits, b);
        call_from<F, at::SIGetTypeAsync, 1>(cpu, {c, at::PADReceiveCheckCallback});
      }
      continue;
    }
    const u32 type = call_from<F, at::SIGetType>(cpu, {c});
    const u32 ok = call_from<F, at::SIGetResponse, 1>(cpu, {c, buffer});
    if ((type & kNoMotor) == 0) motor |= b;
    if (ok == 0 || (word(cpu, buffer) & 0x80000000) != 0) {
      fail(kNoResponse, 3);
      continue;
    }
    set_args(cpu, {c, s, buffer});
    call_pointer_from<kBody>(cpu, word(cpu, at::MakeStatus));
    if (rt::read16(cpu, s + status::button) & 0x2000) {
      fail(kNoResponse, 2);
      call_from<F, at::SITransfer>(cpu, {c, at::CmdReadOrigin, 1, origin(c), 10, at::PADOriginUpdateCallback, 0, 0});
    } else {
      rt::write8(cpu, s + status::err, 0);
      rt::write16(cpu, s + status::button, u16(rt::read16(cpu, s + status::button) & ~0x0080u));
    }
  }
  restore_interrupts_from<F, 2>(cpu, level);
  cpu.regs.gpr[3] = motor;
}

// r3 milliseconds: the SI poll timing for the rate (at most 11) and the TV
// format, the line count doubled when the video runs at double clock.
void PADSetSamplingRate(Cpu& cpu) {
  constexpr u32 F = at::PADSetSamplingRate;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 32, 28, 16);
  r.gpr[28] = r.gpr[3] > kMaxRate ? kMaxRate : r.gpr[3];
  r.gpr[31] = kResetFunctionInfo;
  r.gpr[29] = disable_interrupts_from<F>(cpu);
  set_word(cpu, sda_address(cpu, at::SamplingRate), r.gpr[28]);
  const u32 format = call_from<F, at::VIGetTvFormat>(cpu);
  if (format == 0 || format == 2) {
    r.gpr[30] = kXYNTSC;
  } else if (format == 1) {
    r.gpr[30] = kXYPAL;
  } else {
    print_from<F, at::OSVozaz>(cpu, {kVozazFile, 1174, kVozazMessage});
    rt::check_unset_register(cpu);
  }
  const u32 factor = (rt::read16(cpu, kViClock) & 1) ? 2 : 1;
  const u32 entry = r.gpr[30] + 4 * r.gpr[28];
  call_from<F, at::SISetXY>(cpu, {rt::read16(cpu, entry) * factor, rt::read8(cpu, entry + 2)});
  call_from<F, at::SIEnablePolling>(cpu, {rt::read32(cpu, sda_address(cpu, at::EnabledBits))});
  restore_interrupts_from<F>(cpu, r.gpr[29]);
  leave_saved_frame(cpu, frame);
}

void SIRefreshSamplingRate(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::SIRefreshSamplingRate, at::PADSetSamplingRate>(cpu, {word(cpu, at::SamplingRate)});
}

// r3 channel, r4 motor command: its low two bits into the channel's poll
// command (2 sent as 0 below spec 2).
void PADControlMotor(Cpu& cpu) {
  constexpr u32 F = at::PADControlMotor;
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 channel = cpu.regs.gpr[3];
  const u32 command = cpu.regs.gpr[4];
  const u32 level = disable_interrupts_from<F>(cpu);
  if ((word(cpu, at::EnabledBits) & bit(channel)) != 0 &&
      (call_from<F, at::SIGetType>(cpu, {channel}) & kNoMotor) == 0) {
    const u32 motor = command == 2 && word(cpu, at::Spec) < 2 ? 0 : command & 3;
    call_from<F, at::SISetCommand>(cpu, {channel, word(cpu, at::AnalogMode) | kPollCommand | motor});
    call_from<F, at::SITransferCommands>(cpu);
  }
  restore_interrupts_from<F>(cpu, level);
}

// r3 spec: chooses the status maker (other specs leave it).
void PADSetSpec(Cpu& cpu) {
  const u32 spec = cpu.regs.gpr[3];
  set_word(cpu, at::__PADSpec, 0);
  if (spec == 0)
    set_word(cpu, at::MakeStatus, at::SPEC0_MakeStatus);
  else if (spec == 1)
    set_word(cpu, at::MakeStatus, at::SPEC1_MakeStatus);
  else if (spec >= 2 && spec <= 5)
    set_word(cpu, at::MakeStatus, at::SPEC2_MakeStatus);
  set_word(cpu, at::Spec, spec);
}

// Which response bit (of the first word) each button of the two older
// packings takes, in the order they are ored in.
struct ButtonBit {
  u16 button;
  u8 spec0;
  u8 spec1;
};
constexpr ButtonBit kButtonBits[] = {
    {0x0100, 19, 23}, {0x0200, 21, 24}, {0x0400, 24, 21}, {0x0800, 16, 20}, {0x1000, 20, 25}};

// The sticks made signed: 128 taken from the four stick bytes.
void center_sticks(Cpu& cpu, u32 s) {
  for (u32 offset = status::stickX; offset < status::triggerL; ++offset)
    rt::write8(cpu, s + offset, u8(rt::read8(cpu, s + offset) - 128));
}

// r4 status, r5 the two response words, by the packing of spec 0 or 1.
template <bool Spec1>
void older_make_status(Cpu& cpu) {
  const u32 s = cpu.regs.gpr[4];
  const u32 data = cpu.regs.gpr[5];
  const auto d0 = [&] { return word(cpu, data); };
  const auto d1 = [&] { return word(cpu, data + 4); };
  rt::write16(cpu, s + status::button, 0);
  for (const ButtonBit& b : kButtonBits) {
    const u32 from = Spec1 ? b.spec1 : b.spec0;
    rt::write16(cpu, s + status::button,
                u16(rt::read16(cpu, s + status::button) | (((d0() >> from) & 1) ? b.button : 0)));
  }
  rt::write8(cpu, s + 2, u8(d1() >> 16));
  rt::write8(cpu, s + 3, u8(d1() >> 24));
  rt::write8(cpu, s + 4, u8(d1()));
  rt::write8(cpu, s + 5, u8(d1() >> 8));
  rt::write8(cpu, s + status::triggerL, u8(d0() >> 8));
  rt::write8(cpu, s + status::triggerR, u8(d0()));
  rt::write8(cpu, s + status::analogA, 0);
  rt::write8(cpu, s + status::analogB, 0);
  if (rt::read8(cpu, s + status::triggerL) >= 170)
    rt::write16(cpu, s + status::button, u16(rt::read16(cpu, s + status::button) | 0x0040));
  if (rt::read8(cpu, s + status::triggerR) >= 170)
    rt::write16(cpu, s + status::button, u16(rt::read16(cpu, s + status::button) | 0x0020));
  center_sticks(cpu, s);
}

void SPEC0_MakeStatus(Cpu& cpu) { older_make_status<false>(cpu); }
void SPEC1_MakeStatus(Cpu& cpu) { older_make_status<true>(cpu); }

// r3 channel, r4 status, r5 the response words: the analog bytes packed by
// the analog mode, then corrected by the channel's origin.
void SPEC2_MakeStatus(Cpu& cpu) {
  const u32 channel = cpu.regs.gpr[3];
  const u32 s = cpu.regs.gpr[4];
  const u32 data = cpu.regs.gpr[5];
  const u32 d0 = word(cpu, data);
  rt::write16(cpu, s + status::button, u16((d0 >> 16) & 0x3FFF));
  rt::write8(cpu, s + 2, u8(word(cpu, data) >> 8));
  rt::write8(cpu, s + 3, u8(word(cpu, data)));
  const u32 d1 = word(cpu, data + 4);
  const u8 b3 = u8(d1 >> 24);
  const u8 b2 = u8(d1 >> 16);
  const u8 b1 = u8(d1 >> 8);
  const u8 b0 = u8(d1);
  const auto hi = [](u8 x) { return u8(x & 0xF0); };
  const auto lo = [](u8 x) { return u8(x << 4); };
  u8 bytes[6];
  switch ((word(cpu, at::AnalogMode) >> 8) & 7) {
    case 1:
      bytes[0] = hi(b3), bytes[1] = lo(b3), bytes[2] = b2, bytes[3] = b1, bytes[4] = hi(b0), bytes[5] = lo(b0);
      break;
    case 2:
      bytes[0] = hi(b3), bytes[1] = lo(b3), bytes[2] = hi(b2), bytes[3] = lo(b2), bytes[4] = b1, bytes[5] = b0;
      break;
    case 3: bytes[0] = b3, bytes[1] = b2, bytes[2] = b1, bytes[3] = b0, bytes[4] = 0, bytes[5] = 0; break;
    case 4: bytes[0] = b3, bytes[1] = b2, bytes[2] = 0, bytes[3] = 0, bytes[4] = b1, bytes[5] = b0; break;
    default: bytes[0] = b3, bytes[1] = b2, bytes[2] = hi(b1), bytes[3] = lo(b1), bytes[4] = hi(b0), bytes[5] = lo(b0);
  }
  for (u32 i = 0; i < 6; ++i) rt::write8(cpu, s + 4 + i, bytes[i]);
  center_sticks(cpu, s);
  const u32 o = origin(channel);
  for (u32 offset = status::stickX; offset < status::triggerL; ++offset) {
    const i32 v = i8(rt::read8(cpu, s + offset));
    const i32 at_rest = i8(rt::read8(cpu, o + offset));
    if (at_rest > 0)
      rt::write8(cpu, s + offset, u8((v > at_rest - 128 ? v : at_rest - 128) - at_rest));
    else if (at_rest < 0)
      rt::write8(cpu, s + offset, u8((v < at_rest + 127 ? v : at_rest + 127) - at_rest));
  }
  for (u32 offset : {status::triggerL, status::triggerR}) {
    const u32 v = rt::read8(cpu, s + offset);
    const u32 at_rest = rt::read8(cpu, o + offset);
    rt::write8(cpu, s + offset, u8(v < at_rest ? 0 : v - at_rest));
  }
}

// r3 final: the driver's reset function; r3 = 1 when ready for the reset.
// The first idle call recalibrates every channel and answers 0.
void OnReset(Cpu& cpu) {
  constexpr u32 F = at::OnReset;
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 final_call = cpu.regs.gpr[3];
  if (word(cpu, at::SamplingCallback) != 0) call_from<F, at::PADSetSamplingCallback>(cpu, {0});
  if (final_call != 0) {
    set_word(cpu, at::recalibrated_526, 0);
    cpu.regs.gpr[3] = 1;
    return;
  }
  u32 ready = 0;
  if (word(cpu, at::ResettingBits) == 0 && word(cpu, at::ResettingChan) == kNoChannel)
    ready = call_from<F, at::SIBusy>(cpu) == 0 ? 1 : 0;
  if (ready == 0 || word(cpu, at::recalibrated_526) != 0) {
    cpu.regs.gpr[3] = ready;
    return;
  }
  queue_reset<F, true>(cpu, kAllChannels);
  set_word(cpu, at::recalibrated_526, 1);
  cpu.regs.gpr[3] = 0;
}

// The SI polling handler (r4 the interrupted context): the user's sampling
// callback under a scratch context.
void SamplingHandler(Cpu& cpu) {
  const u32 interrupted = cpu.regs.gpr[4];
  const rt::Frame frame = rt::frame_enter(cpu, 736);
  const u32 callback = word(cpu, at::SamplingCallback);
  if (callback == 0) return;
  call_in_scratch_context<at::SamplingHandler>(cpu, callback, cpu.regs.gpr[1] + 16, interrupted, std::nullopt);
}

// r3 callback or 0; r3 = the previous one.
void PADSetSamplingCallback(Cpu& cpu) {
  constexpr u32 F = at::PADSetSamplingCallback;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 callback = cpu.regs.gpr[3];
  const u32 old = word(cpu, at::SamplingCallback);
  set_word(cpu, at::SamplingCallback, callback);
  if (callback != 0)
    call_from<F, at::SIRegisterPollingHandler>(cpu, {at::SamplingHandler});
  else
    call_from<F, at::SIUnregisterPollingHandler>(cpu, {at::SamplingHandler});
  cpu.regs.gpr[3] = old;
}

// r3 disable; r3 = 1 when recalibration was disabled before.
void __PADDisableRecalibration(Cpu& cpu) {
  constexpr u32 F = at::__PADDisableRecalibration;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 disable = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<F>(cpu);
  const u32 old = rt::read8(cpu, kRecalibrationFlags);
  rt::write8(cpu, kRecalibrationFlags, u8(old & 0xBF));
  if (disable != 0)
    rt::write8(cpu, kRecalibrationFlags, u8(rt::read8(cpu, kRecalibrationFlags) | kRecalibrationDisabled));
  restore_interrupts_from<F>(cpu, level);
  cpu.regs.gpr[3] = (old >> 6) & 1;
}

constexpr Port kPorts[] = {
    {at::UpdateOrigin, UpdateOrigin, rt::return_kind::none},
    {at::PADOriginCallback, PADOriginCallback, rt::return_kind::none},
    {at::PADOriginUpdateCallback, PADOriginUpdateCallback, rt::return_kind::none},
    {at::PADProbeCallback, PADProbeCallback, rt::return_kind::none},
    {at::PADTypeAndStatusCallback, PADTypeAndStatusCallback, rt::return_kind::none},
    {at::PADReceiveCheckCallback, PADReceiveCheckCallback, rt::return_kind::none},
    {at::PADReset, PADReset, rt::return_kind::r3},
    {at::PADRecalibrate, PADRecalibrate, rt::return_kind::r3},
    {at::PADInit, PADInit, rt::return_kind::r3},
    {at::PADRead, PADRead, rt::return_kind::r3},
    {at::PADSetSamplingRate, PADSetSamplingRate, rt::return_kind::none},
    {at::SIRefreshSamplingRate, SIRefreshSamplingRate, rt::return_kind::none},
    {at::PADControlMotor, PADControlMotor, rt::return_kind::none},
    {at::PADSetSpec, PADSetSpec, rt::return_kind::none},
    {at::SPEC0_MakeStatus, SPEC0_MakeStatus, rt::return_kind::none},
    {at::SPEC1_MakeStatus, SPEC1_MakeStatus, rt::return_kind::none},
    {at::SPEC2_MakeStatus, SPEC2_MakeStatus, rt::return_kind::none},
    {at::OnReset, OnReset, rt::return_kind::r3},
    {at::SamplingHandler, SamplingHandler, rt::return_kind::none},
    {at::PADSetSamplingCallback, PADSetSamplingCallback, rt::return_kind::r3},
    {at::__PADDisableRecalibration, __PADDisableRecalibration, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_pad_pad

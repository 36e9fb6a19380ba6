// The disc driver's low level: each drive command written to the disc
// interface with its callback and timeout alarm, the interrupt handler that
// turns the interface's status into cause bits (or issues the next command
// of a small list), the read-locality workaround and the drive reset.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_int64.h"

namespace korv::game::tu::u_vessark_dvd_dvdlow {
namespace {

namespace at {
constexpr u32 __DVDInitWA = 0x80336AE0;
constexpr u32 __DVDInterruptHandler = 0x80336B20;
constexpr u32 AlarmHandler = 0x80336E14;
constexpr u32 AlarmHandlerForTimeout = 0x80336E98;
constexpr u32 Read = 0x80336F08;
constexpr u32 SeekTwiceBeforeRead = 0x80337018;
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
constexpr u32 __DVDLowSetWAType = 0x803378F0;
constexpr u32 DVDGetCurrentDiskID = 0x80339F48;
constexpr u32 OSInitAlarm = 0x80343720;
constexpr u32 OSCreateAlarm = 0x8034376C;
constexpr u32 OSSetAlarm = 0x803439C8;
constexpr u32 OSCancelAlarm = 0x80343AAC;
constexpr u32 OSSetCurrentContext = 0x8034508C;
constexpr u32 OSClearContext = 0x80345254;
constexpr u32 __OSMaskInterrupts = 0x8034772C;
constexpr u32 __OSGetSystemTime = 0x8034C410;
constexpr u32 CommandList = 0x804A7488;
constexpr u32 AlarmForWA = 0x804A74C8;
constexpr u32 AlarmForTimeout = 0x804A74F0;
constexpr u32 Prev = 0x804A7540;
constexpr u32 Curr = 0x804A754C;
constexpr u32 FirstRead = 0x804D5B80;
constexpr u32 StopAtNextInt = 0x804D7230;
constexpr u32 LastLength = 0x804D7234;
constexpr u32 Callback = 0x804D7238;
constexpr u32 ResetCoverCallback = 0x804D723C;
constexpr u32 LastResetEnd = 0x804D7240;
constexpr u32 ResetOccurred = 0x804D7248;
constexpr u32 WaitingCoverClose = 0x804D724C;
constexpr u32 Breaking = 0x804D7250;
constexpr u32 WorkAroundType = 0x804D7254;
constexpr u32 WorkAroundSeekLocation = 0x804D7258;
constexpr u32 LastReadFinished = 0x804D7260;
constexpr u32 LastReadIssued = 0x804D7268;
constexpr u32 LastCommandWasRead = 0x804D7270;
constexpr u32 NextCommandNumber = 0x804D7274;
}  // namespace at

// The disc interface's 32-bit registers.
constexpr u32 kStatus = 0xCC006000;
constexpr u32 kCover = 0xCC006004;
constexpr u32 kCommand0 = 0xCC006008;
constexpr u32 kCommand1 = 0xCC00600C;
constexpr u32 kCommand2 = 0xCC006010;
constexpr u32 kDmaAddress = 0xCC006014;
constexpr u32 kLength = 0xCC006018;
constexpr u32 kControl = 0xCC00601C;
constexpr u32 kPiReset = 0xCC003024;
constexpr u32 kStartDma = 3;
constexpr u32 kStart = 1;
constexpr u32 kCoverInterruptEnable = 2;
constexpr u32 kDiInterruptMask = 0x400;

// Cause bits handed to the low-level callback.
constexpr u32 kTransferComplete = 1;
constexpr u32 kDriveError = 2;
constexpr u32 kCoverClosed = 4;
constexpr u32 kBreak = 8;
constexpr u32 kTimeout = 16;

// CommandListEntry, CommandList[i] at CommandList + 20 i.
namespace command_entry {
constexpr u32 cmd = 0;  // 1 read, 2 seek, -1 end
constexpr u32 addr = 4;
constexpr u32 length = 8;
constexpr u32 offset = 12;
constexpr u32 callback = 16;
constexpr u32 kBytes = 20;
}  // namespace command_entry
constexpr u32 kListRead = 1;
constexpr u32 kListSeek = 2;
constexpr u32 kListEnd = 0xFFFFFFFF;

// ReadRange: Prev and Curr.
namespace read_range {
constexpr u32 addr = 0;
constexpr u32 length = 4;
constexpr u32 offset = 8;
}  // namespace read_range

constexpr u32 kLongRead = 0xA00000;
constexpr u32 kBlockShift = 15;  // 32 KiB blocks of the read-locality test
constexpr u32 kContextOffset = 16;

u32 entry(u32 n) { return at::CommandList + command_entry::kBytes * n; }

// Time-base ticks from the bus clock, computed at each use.
u32 ticks_per_second(Cpu& cpu) { return word(cpu, 0x800000F8) >> 2; }
u32 seconds(Cpu& cpu, u32 s) { return ticks_per_second(cpu) * s; }
u32 milliseconds(Cpu& cpu, u32 ms) { return (ticks_per_second(cpu) / 1000) * ms; }
u32 microseconds(Cpu& cpu, u32 us) { return ((ticks_per_second(cpu) / 125000) * us) >> 3; }

template <u32 Function, u32 K = 0>
u64 system_time(Cpu& cpu) {
  call_from<Function, at::__OSGetSystemTime, K>(cpu);
  return r3_r4(cpu);
}

// OSCreateAlarm and OSSetAlarm of an alarm with a 64-bit delay.
template <u32 Function, u32 K = 0>
void set_alarm(Cpu& cpu, u32 alarm, u64 ticks, u32 handler) {
  cpu.regs.gpr[3] = alarm;
  call_guest_at_bl<Function, at::OSCreateAlarm, K>(cpu);
  cpu.regs.gpr[3] = alarm;
  cpu.regs.gpr[5] = u32(ticks >> 32);
  cpu.regs.gpr[6] = u32(ticks);
  cpu.regs.gpr[7] = handler;
  call_guest_at_bl<Function, at::OSSetAlarm, K>(cpu);
}

template <u32 Function, u32 K = 0>
void arm_timeout(Cpu& cpu, u32 ticks) {
  set_alarm<Function, K>(cpu, at::AlarmForTimeout, ticks, at::AlarmHandlerForTimeout);
}

template <u32 Function, u32 K = 0>
void call_read(Cpu& cpu, u32 addr, u32 length, u32 offset, u32 callback) {
  cpu.regs.gpr[3] = addr;
  cpu.regs.gpr[4] = length;
  cpu.regs.gpr[5] = offset;
  cpu.regs.gpr[6] = callback;
  call_guest_at_bl<Function, at::Read, K>(cpu);
}

// The list emptied, then the read issued at once.
template <u32 Function, u32 K>
void read_now(Cpu& cpu, u32 addr, u32 length, u32 offset, u32 callback) {
  set_word(cpu, entry(0) + command_entry::cmd, kListEnd);
  set_word(cpu, at::NextCommandNumber, 0);
  call_read<Function, K>(cpu, addr, length, offset, callback);
}

// The next command of the list, if it is a read or a seek; true when one
// was issued.
template <u32 Function>
bool issue_next_command(Cpu& cpu) {
  const u32 e = entry(word(cpu, at::NextCommandNumber));
  const u32 cmd = word(cpu, e + command_entry::cmd);
  if (cmd != kListRead && cmd != kListSeek) return false;
  set_word(cpu, at::NextCommandNumber, word(cpu, at::NextCommandNumber) + 1);
  if (cmd == kListRead) {
    call_read<Function>(cpu, word(cpu, e + command_entry::addr), word(cpu, e + command_entry::length),
                        word(cpu, e + command_entry::offset), word(cpu, e + command_entry::callback));
  } else {
    cpu.regs.gpr[3] = word(cpu, e + command_entry::offset);
    cpu.regs.gpr[4] = word(cpu, e + command_entry::callback);
    call_guest_at_bl<Function, at::DVDLowSeek>(cpu);
  }
  return true;
}

// The 32 KiB blocks where the previous read ended and the current one starts.
struct Locality {
  u32 prev_end;
  u32 cur_start;
};
Locality locality(Cpu& cpu) {
  const u32 cur_offset = word(cpu, at::Curr + read_range::offset);
  const u32 prev_length = word(cpu, at::Prev + read_range::length);
  const u32 prev_offset = word(cpu, at::Prev + read_range::offset);
  return {(prev_offset + prev_length - 1) >> kBlockShift, cur_offset >> kBlockShift};
}

// Whether the current read starts near where the last one ended. Either
// comparison suffices, so for prevEnd of 2 or more it always holds.
bool near_last_read(Cpu& cpu) {
  const Locality l = locality(cpu);
  call_guest_at_bl<at::DVDLowRead, at::DVDGetCurrentDiskID>(cpu);
  const u32 slack = rt::read8(cpu, cpu.regs.gpr[3] + 8) != 0 ? 5 : 15;
  return l.cur_start > l.prev_end - 2 || l.cur_start < l.prev_end + slack + 3;
}

// The OS context made current while a callback runs, then the interrupted one.
template <u32 Function, u32 K>
void set_context(Cpu& cpu, u32 clear, u32 current) {
  cpu.regs.gpr[3] = clear;
  call_guest_at_bl<Function, at::OSClearContext, K>(cpu);
  cpu.regs.gpr[3] = current;
  call_guest_at_bl<Function, at::OSSetCurrentContext, K>(cpu);
}

void __DVDInitWA(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  set_word(cpu, at::NextCommandNumber, 0);
  set_word(cpu, entry(0) + command_entry::cmd, kListEnd);
  cpu.regs.gpr[3] = 0;
  cpu.regs.gpr[4] = 0;
  call_guest_at_bl<at::__DVDInitWA, at::__DVDLowSetWAType>(cpu);
  call_guest_at_bl<at::__DVDInitWA, at::OSInitAlarm>(cpu);
}

// The interrupt of the disc interface (r4 the interrupted context): cause
// bits from the status and cover registers, the next list command, or the
// low-level callback under the handler's own context.
void __DVDInterruptHandler(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 interrupted = r.gpr[4];
  const SavedFrame frame = enter_saved_frame(cpu, 744, 28, 728);
  const u32 context = r.gpr[1] + kContextOffset;

  r.gpr[3] = at::AlarmForTimeout;
  call_guest_at_bl<at::__DVDInterruptHandler, at::OSCancelAlarm>(cpu);
  u32 cause = 0;
  if (word(cpu, at::LastCommandWasRead) != 0) {
    const u64 now = system_time<at::__DVDInterruptHandler, 0>(cpu);
    set_word(cpu, at::LastReadFinished + 4, u32(now));
    set_word(cpu, at::LastReadFinished, u32(now >> 32));
    set_word(cpu, at::FirstRead, 0);
    set_word(cpu, at::Prev + read_range::addr, word(cpu, at::Curr + read_range::addr));
    set_word(cpu, at::Prev + read_range::length, word(cpu, at::Curr + read_range::length));
    set_word(cpu, at::Prev + read_range::offset, word(cpu, at::Curr + read_range::offset));
    if (word(cpu, at::StopAtNextInt) == 1) cause |= kBreak;
  }
  set_word(cpu, at::LastCommandWasRead, 0);
  set_word(cpu, at::StopAtNextInt, 0);

  const u32 status = word(cpu, kStatus);
  const u32 enabled = status & 0x2A;
  const u32 raised = (enabled << 1) & status;
  if (raised & 0x40) cause |= kBreak;
  if (raised & 0x10) cause |= kTransferComplete;
  if (raised & 0x04) cause |= kDriveError;
  if (cause != 0) set_word(cpu, at::ResetOccurred, 0);
  set_word(cpu, kStatus, raised | enabled);

  const auto soon_after_reset = [&cpu] {
    const u64 now = system_time<at::__DVDInterruptHandler, 1>(cpu);
    const u64 since = now - rt::read64(cpu, at::LastResetEnd);
    return i64(since) < i64(milliseconds(cpu, 200));
  };
  if (word(cpu, at::ResetOccurred) != 0 && soon_after_reset()) {
    // A cover interrupt shortly after a reset goes to the reset's callback.
    if ((word(cpu, kCover) & 6) == 6 && word(cpu, at::ResetCoverCallback) != 0) {
      r.gpr[3] = kCoverClosed;
      call_pointer_from<at::__DVDInterruptHandler, 0>(cpu, word(cpu, at::ResetCoverCallback));
      set_word(cpu, at::ResetCoverCallback, 0);
    }
    set_word(cpu, kCover, word(cpu, kCover));
  } else if (word(cpu, at::WaitingCoverClose) != 0) {
    const u32 cover = word(cpu, kCover);
    const u32 cover_enabled = cover & 2;
    const u32 cover_raised = (cover_enabled << 1) & cover;
    if (cover_raised != 0) cause |= kCoverClosed;
    set_word(cpu, kCover, cover_raised | cover_enabled);
    set_word(cpu, at::WaitingCoverClose, 0);
  } else {
    set_word(cpu, kCover, 0);
  }
  if ((cause & kBreak) && word(cpu, at::Breaking) == 0) cause &= ~kBreak;

  if (cause & kTransferComplete) {
    if (issue_next_command<at::__DVDInterruptHandler>(cpu)) return leave_saved_frame(cpu, frame);
  } else {
    set_word(cpu, entry(0) + command_entry::cmd, kListEnd);
    set_word(cpu, at::NextCommandNumber, 0);
  }
  set_context<at::__DVDInterruptHandler, 0>(cpu, context, context);
  if (cause != 0) {
    const u32 callback = word(cpu, at::Callback);
    set_word(cpu, at::Callback, 0);
    if (callback != 0) {
      r.gpr[3] = cause;
      call_pointer_from<at::__DVDInterruptHandler, 1>(cpu, callback);
    }
    set_word(cpu, at::Breaking, 0);
  }
  set_context<at::__DVDInterruptHandler, 1>(cpu, context, interrupted);
  leave_saved_frame(cpu, frame);
}

// The workaround's alarm: the deferred read.
void AlarmHandler(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  issue_next_command<at::AlarmHandler>(cpu);
}

// No interrupt in time: the interface's interrupt is masked and the callback
// gets the timeout cause alone.
void AlarmHandlerForTimeout(Cpu& cpu) {
  const u32 interrupted = cpu.regs.gpr[4];
  const rt::Frame frame = rt::frame_enter(cpu, 736);
  const u32 context = cpu.regs.gpr[1] + kContextOffset;
  cpu.regs.gpr[3] = kDiInterruptMask;
  call_guest_at_bl<at::AlarmHandlerForTimeout, at::__OSMaskInterrupts>(cpu);
  set_context<at::AlarmHandlerForTimeout, 0>(cpu, context, context);
  const u32 callback = word(cpu, at::Callback);
  set_word(cpu, at::Callback, 0);
  if (callback != 0) {
    cpu.regs.gpr[3] = kTimeout;
    call_callback(cpu, callback);
  }
  set_context<at::AlarmHandlerForTimeout, 1>(cpu, context, interrupted);
}

// r3 buffer, r4 length, r5 disc offset, r6 callback: the read command.
void Read(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 addr = cpu.regs.gpr[3];
  const u32 length = cpu.regs.gpr[4];
  const u32 offset = cpu.regs.gpr[5];
  const u32 callback = cpu.regs.gpr[6];
  set_word(cpu, at::StopAtNextInt, 0);
  set_word(cpu, at::LastCommandWasRead, 1);
  set_word(cpu, at::Callback, callback);
  const u64 issued = system_time<at::Read>(cpu);
  set_word(cpu, at::LastReadIssued, u32(issued >> 32));
  set_word(cpu, at::LastReadIssued + 4, u32(issued));
  set_word(cpu, kCommand0, 0xA8000000);
  set_word(cpu, kCommand1, offset >> 2);
  set_word(cpu, kCommand2, length);
  set_word(cpu, kDmaAddress, addr);
  set_word(cpu, kLength, length);
  set_word(cpu, at::LastLength, length);
  set_word(cpu, kControl, kStartDma);
  if (length > kLongRead)
    arm_timeout<at::Read, 0>(cpu, seconds(cpu, 20));
  else
    arm_timeout<at::Read, 1>(cpu, seconds(cpu, 10));
}

// The workaround for a far read: a seek to the target's 32 KiB block (made
// twice, as the list index stays 0), then the read.
void SeekTwiceBeforeRead(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 addr = cpu.regs.gpr[3];
  const u32 length = cpu.regs.gpr[4];
  const u32 offset = cpu.regs.gpr[5];
  const u32 callback = cpu.regs.gpr[6];
  const u32 target = offset < 0x8000 ? 0 : (offset & ~0x7FFFu) + word(cpu, at::WorkAroundSeekLocation);
  set_word(cpu, entry(0) + command_entry::cmd, kListSeek);
  set_word(cpu, entry(0) + command_entry::offset, target);
  set_word(cpu, entry(0) + command_entry::callback, callback);
  set_word(cpu, entry(1) + command_entry::cmd, kListRead);
  set_word(cpu, entry(1) + command_entry::addr, addr);
  set_word(cpu, entry(1) + command_entry::length, length);
  set_word(cpu, entry(1) + command_entry::offset, offset);
  set_word(cpu, entry(1) + command_entry::callback, callback);
  set_word(cpu, entry(2) + command_entry::cmd, kListEnd);
  set_word(cpu, at::NextCommandNumber, 0);
  cpu.regs.gpr[3] = target;
  cpu.regs.gpr[4] = callback;
  call_guest_at_bl<at::SeekTwiceBeforeRead, at::DVDLowSeek>(cpu);
}

template <u32 K>
void seek_twice(Cpu& cpu, u32 addr, u32 length, u32 offset, u32 callback) {
  cpu.regs.gpr[3] = addr;
  cpu.regs.gpr[4] = length;
  cpu.regs.gpr[5] = offset;
  cpu.regs.gpr[6] = callback;
  call_guest_at_bl<at::DVDLowRead, at::SeekTwiceBeforeRead, K>(cpu);
}

// r3 buffer, r4 length, r5 disc offset, r6 callback; r3 = 1. With the
// read-locality workaround on, a far read seeks first and a near one that
// follows the last read too closely is deferred.
void DVDLowRead(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 addr = r.gpr[3];
  const u32 length = r.gpr[4];
  const u32 offset = r.gpr[5];
  const u32 callback = r.gpr[6];
  const SavedFrame frame = enter_saved_frame(cpu, 64, 22, 24);

  set_word(cpu, kLength, length);
  set_word(cpu, at::Curr + read_range::addr, addr);
  set_word(cpu, at::Curr + read_range::length, length);
  set_word(cpu, at::Curr + read_range::offset, offset);
  const u32 workaround = rt::read32(cpu, sda_address(cpu, at::WorkAroundType));
  if (workaround == 0) {
    read_now<at::DVDLowRead, 0>(cpu, addr, length, offset, callback);
  } else if (workaround == 1) {
    if (rt::read32(cpu, sda_address(cpu, at::FirstRead)) != 0) {
      seek_twice<0>(cpu, addr, length, offset, callback);
    } else if (!near_last_read(cpu)) {
      read_now<at::DVDLowRead, 1>(cpu, addr, length, offset, callback);
    } else {
      const Locality l = locality(cpu);
      if (l.cur_start != l.prev_end && l.cur_start != l.prev_end + 1) {
        seek_twice<1>(cpu, addr, length, offset, callback);
      } else {
        const u64 now = system_time<at::DVDLowRead>(cpu);
        const u64 since = now - rt::read64(cpu, sda_address(cpu, at::LastReadFinished));
        if (i64(since) > i64(milliseconds(cpu, 5))) {
          read_now<at::DVDLowRead, 2>(cpu, addr, length, offset, callback);
        } else {
          set_word(cpu, entry(0) + command_entry::cmd, kListRead);
          set_word(cpu, entry(0) + command_entry::addr, addr);
          set_word(cpu, entry(0) + command_entry::length, length);
          set_word(cpu, entry(0) + command_entry::offset, offset);
          set_word(cpu, entry(0) + command_entry::callback, callback);
          set_word(cpu, entry(1) + command_entry::cmd, kListEnd);
          set_word(cpu, sda_address(cpu, at::NextCommandNumber), 0);
          const u64 delay = (u64(milliseconds(cpu, 5)) - since) + microseconds(cpu, 500);
          set_alarm<at::DVDLowRead>(cpu, at::AlarmForWA, delay, at::AlarmHandler);
        }
      }
    }
  }

  r.gpr[3] = 1;
  leave_saved_frame(cpu, frame);
}

// The command functions store the callback before (or after) clearing the
// break request, then write the registers, the control register last.
void callback_first(Cpu& cpu, u32 callback) {
  set_word(cpu, at::Callback, callback);
  set_word(cpu, at::StopAtNextInt, 0);
}
void callback_second(Cpu& cpu, u32 callback) {
  set_word(cpu, at::StopAtNextInt, 0);
  set_word(cpu, at::Callback, callback);
}

// r3 disc offset, r4 callback.
void DVDLowSeek(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 24, 30, 16);
  const u32 offset = cpu.regs.gpr[3];
  callback_first(cpu, cpu.regs.gpr[4]);
  set_word(cpu, kCommand0, 0xAB000000);
  set_word(cpu, kCommand1, offset >> 2);
  set_word(cpu, kControl, kStart);
  arm_timeout<at::DVDLowSeek>(cpu, seconds(cpu, 10));
  cpu.regs.gpr[3] = 1;
  leave_saved_frame(cpu, frame);
}

// r3 callback: no command, the next interrupt with the cover's ends the wait.
void DVDLowWaitCoverClose(Cpu& cpu) {
  set_word(cpu, at::Callback, cpu.regs.gpr[3]);
  set_word(cpu, at::WaitingCoverClose, 1);
  set_word(cpu, at::StopAtNextInt, 0);
  set_word(cpu, kCover, kCoverInterruptEnable);
  cpu.regs.gpr[3] = 1;
}

// r3 a 32-byte buffer, r4 callback.
void DVDLowReadDiskID(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 addr = cpu.regs.gpr[3];
  callback_second(cpu, cpu.regs.gpr[4]);
  set_word(cpu, kCommand0, 0xA8000040);
  set_word(cpu, kCommand1, 0);
  set_word(cpu, kCommand2, 0x20);
  set_word(cpu, kDmaAddress, addr);
  set_word(cpu, kLength, 0x20);
  set_word(cpu, kControl, kStartDma);
  arm_timeout<at::DVDLowReadDiskID>(cpu, seconds(cpu, 10));
  cpu.regs.gpr[3] = 1;
}

// A command with no argument but the callback in r3 (stop motor, request
// error).
template <u32 Function, u32 Command>
void plain_command(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 24, 30, 16);
  callback_first(cpu, cpu.regs.gpr[3]);
  set_word(cpu, kCommand0, Command);
  set_word(cpu, kControl, kStart);
  arm_timeout<Function>(cpu, seconds(cpu, 10));
  cpu.regs.gpr[3] = 1;
  leave_saved_frame(cpu, frame);
}

void DVDLowStopMotor(Cpu& cpu) { plain_command<at::DVDLowStopMotor, 0xE3000000>(cpu); }
void DVDLowRequestError(Cpu& cpu) { plain_command<at::DVDLowRequestError, 0xE0000000>(cpu); }

// r3 a 32-byte buffer, r4 callback: the drive information.
void DVDLowInquiry(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 addr = cpu.regs.gpr[3];
  callback_second(cpu, cpu.regs.gpr[4]);
  set_word(cpu, kCommand0, 0x12000000);
  set_word(cpu, kCommand2, 0x20);
  set_word(cpu, kDmaAddress, addr);
  set_word(cpu, kLength, 0x20);
  set_word(cpu, kControl, kStartDma);
  arm_timeout<at::DVDLowInquiry>(cpu, seconds(cpu, 10));
  cpu.regs.gpr[3] = 1;
}

// r3 subcommand, r4 length, r5 disc offset, r6 callback.
void DVDLowAudioStream(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 subcommand = cpu.regs.gpr[3];
  const u32 length = cpu.regs.gpr[4];
  const u32 offset = cpu.regs.gpr[5];
  callback_second(cpu, cpu.regs.gpr[6]);
  set_word(cpu, kCommand0, 0xE1000000 | subcommand);
  set_word(cpu, kCommand1, offset >> 2);
  set_word(cpu, kCommand2, length);
  set_word(cpu, kControl, kStart);
  arm_timeout<at::DVDLowAudioStream>(cpu, seconds(cpu, 10));
  cpu.regs.gpr[3] = 1;
}

// r3 subcommand, r4 callback.
void DVDLowRequestAudioStatus(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 24, 30, 16);
  const u32 subcommand = cpu.regs.gpr[3];
  callback_first(cpu, cpu.regs.gpr[4]);
  set_word(cpu, kCommand0, 0xE2000000 | subcommand);
  set_word(cpu, kControl, kStart);
  arm_timeout<at::DVDLowRequestAudioStatus>(cpu, seconds(cpu, 10));
  cpu.regs.gpr[3] = 1;
  leave_saved_frame(cpu, frame);
}

// r3 enable, r4 size, r5 callback.
void DVDLowAudioBufferConfig(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 enable = cpu.regs.gpr[3];
  const u32 size = cpu.regs.gpr[4];
  callback_second(cpu, cpu.regs.gpr[5]);
  set_word(cpu, kCommand0, 0xE4000000 | (enable != 0 ? 0x10000 : 0) | size);
  set_word(cpu, kControl, kStart);
  arm_timeout<at::DVDLowAudioBufferConfig>(cpu, seconds(cpu, 10));
  cpu.regs.gpr[3] = 1;
}

// The drive reset: bit 2 of the processor-interface reset register pulsed
// low for at least 12 microseconds.
void DVDLowReset(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 32, 26, 8);
  set_word(cpu, kCover, kCoverInterruptEnable);
  const u32 reset = word(cpu, kPiReset);
  set_word(cpu, kPiReset, (reset & ~5u) | 1);
  const u64 start = system_time<at::DVDLowReset, 0>(cpu);
  const u32 pulse = microseconds(cpu, 12);
  while (i64(system_time<at::DVDLowReset, 1>(cpu) - start) < i64(pulse)) {
  }
  set_word(cpu, kPiReset, reset | 5);
  rt::write32(cpu, sda_address(cpu, at::ResetOccurred), 1);
  const u64 end = system_time<at::DVDLowReset, 2>(cpu);
  rt::write32(cpu, sda_address(cpu, at::LastResetEnd) + 4, u32(end));
  rt::write32(cpu, sda_address(cpu, at::LastResetEnd), u32(end >> 32));
  leave_saved_frame(cpu, frame);
}

// The next interrupt of a read reports a break.
void DVDLowBreak(Cpu& cpu) {
  set_word(cpu, at::StopAtNextInt, 1);
  set_word(cpu, at::Breaking, 1);
  cpu.regs.gpr[3] = 1;
}

// r3 = the stored callback, which is withdrawn; the cover interrupt is
// disabled.
void DVDLowClearCallback(Cpu& cpu) {
  set_word(cpu, kCover, 0);
  cpu.regs.gpr[3] = word(cpu, at::Callback);
  set_word(cpu, at::Callback, 0);
}

// r3 workaround type, r4 seek location.
void __DVDLowSetWAType(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 type = cpu.regs.gpr[3];
  const u32 location = cpu.regs.gpr[4];
  const u32 level = disable_interrupts_from<at::__DVDLowSetWAType>(cpu);
  set_word(cpu, at::WorkAroundType, type);
  set_word(cpu, at::WorkAroundSeekLocation, location);
  restore_interrupts_from<at::__DVDLowSetWAType>(cpu, level);
}

constexpr Port kPorts[] = {
    {at::__DVDInitWA, __DVDInitWA, rt::return_kind::none},
    {at::__DVDInterruptHandler, __DVDInterruptHandler, rt::return_kind::none},
    {at::AlarmHandler, AlarmHandler, rt::return_kind::none},
    {at::AlarmHandlerForTimeout, AlarmHandlerForTimeout, rt::return_kind::none},
    {at::Read, Read, rt::return_kind::none},
    {at::SeekTwiceBeforeRead, SeekTwiceBeforeRead, rt::return_kind::none},
    {at::DVDLowRead, DVDLowRead, rt::return_kind::r3},
    {at::DVDLowSeek, DVDLowSeek, rt::return_kind::r3},
    {at::DVDLowWaitCoverClose, DVDLowWaitCoverClose, rt::return_kind::r3},
    {at::DVDLowReadDiskID, DVDLowReadDiskID, rt::return_kind::r3},
    {at::DVDLowStopMotor, DVDLowStopMotor, rt::return_kind::r3},
    {at::DVDLowRequestError, DVDLowRequestError, rt::return_kind::r3},
    {at::DVDLowInquiry, DVDLowInquiry, rt::return_kind::r3},
    {at::DVDLowAudioStream, DVDLowAudioStream, rt::return_kind::r3},
    {at::DVDLowRequestAudioStatus, DVDLowRequestAudioStatus, rt::return_kind::r3},
    {at::DVDLowAudioBufferConfig, DVDLowAudioBufferConfig, rt::return_kind::r3},
    {at::DVDLowReset, DVDLowReset, rt::return_kind::none},
    {at::DVDLowBreak, DVDLowBreak, rt::return_kind::r3},
    {at::DVDLowClearCallback, DVDLowClearCallback, rt::return_kind::r3},
    {at::__DVDLowSetWAType, __DVDLowSetWAType, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_dvd_dvdlow

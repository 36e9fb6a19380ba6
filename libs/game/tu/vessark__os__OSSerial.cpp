// The serial interface to the four controller ports: transfers of up to 128
// bytes each way, one on the bus at a time, a request slot per channel with
// an optional delay; polling and its responses; and device type detection
// with the wireless-id exchange.
#include "game/port.h"
#include "game/records/os_alarm.h"
#include "game/records/os_low_memory.h"
#include "game/shared/guest_int64.h"

namespace korv::game::tu::u_vessark_os_OSSerial {
namespace {

namespace at {
constexpr u32 SIBusy = 0x803494BC;
constexpr u32 SIIsChanBusy = 0x803494DC;
constexpr u32 CompleteTransfer = 0x80349518;
constexpr u32 SIInterruptHandler = 0x80349814;
constexpr u32 SIEnablePollingInterrupt = 0x80349B58;
constexpr u32 SIRegisterPollingHandler = 0x80349BF0;
constexpr u32 SIUnregisterPollingHandler = 0x80349CBC;
constexpr u32 SIInit = 0x80349DB0;
constexpr u32 __SITransfer = 0x80349E44;
constexpr u32 SIGetStatus = 0x8034A050;
constexpr u32 SISetCommand = 0x8034A0CC;
constexpr u32 SITransferCommands = 0x8034A0E0;
constexpr u32 SISetXY = 0x8034A0F0;
constexpr u32 SIEnablePolling = 0x8034A150;
constexpr u32 SIDisablePolling = 0x8034A1EC;
constexpr u32 SIGetResponseRaw = 0x8034A258;
constexpr u32 SIGetResponse = 0x8034A32C;
constexpr u32 AlarmHandler = 0x8034A3F0;
constexpr u32 SITransfer = 0x8034A47C;
constexpr u32 GetTypeCallback = 0x8034A5E8;
constexpr u32 SIGetType = 0x8034A880;
constexpr u32 SIGetTypeAsync = 0x8034AA44;
constexpr u32 Si = 0x80402358;
constexpr u32 Type = 0x8040236C;
constexpr u32 Packet = 0x804A7DB8;
constexpr u32 Alarm = 0x804A7E38;
constexpr u32 TypeTime = 0x804A7ED8;
constexpr u32 XferTime = 0x804A7EF8;
constexpr u32 TypeCallback = 0x804A7F18;
constexpr u32 RDSTHandler = 0x804A7F58;
constexpr u32 InputBufferValid = 0x804A7F68;
constexpr u32 InputBuffer = 0x804A7F78;
constexpr u32 InputBufferVcount = 0x804A7F98;
constexpr u32 cmdFixDevice = 0x804A7FA8;
constexpr u32 __PADFixBits = 0x804D73D0;
constexpr u32 __OSSetInterruptHandler = 0x803473B0;
constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
constexpr u32 __OSGetSystemTime = 0x8034C410;
constexpr u32 OSSetAlarm = 0x803439C8;
constexpr u32 OSCancelAlarm = 0x80343AAC;
constexpr u32 VIGetCurrentLine = 0x80350294;
constexpr u32 OSGetWirelessID = 0x8034938C;
constexpr u32 OSSetWirelessID = 0x80349410;
}  // namespace at

// SIControl, the record in Si.
namespace si {
constexpr u32 channel = 0;  // on the bus; -1 while it is idle
constexpr u32 poll_word = 4;
constexpr u32 input_length = 8;
constexpr u32 input_addr = 12;
constexpr u32 done_callback = 16;
}  // namespace si

// SIRequest, one slot of Packet per channel.
namespace request {
constexpr u32 channel = 0;  // -1 while the slot is free
constexpr u32 output_addr = 4;
constexpr u32 output_length = 8;
constexpr u32 input_addr = 12;
constexpr u32 input_length = 16;
constexpr u32 done_callback = 20;
constexpr u32 fire_time = 24;  // s64: may be started from then on
constexpr u32 kBytes = 32;
}  // namespace request

// The interface's registers.
constexpr u32 kCommand = 0xCC006400;  // channel c at + 12c; the input words follow
constexpr u32 kPoll = 0xCC006430;
constexpr u32 kControl = 0xCC006434;
constexpr u32 kStatus = 0xCC006438;
constexpr u32 kBuffer = 0xCC006480;
constexpr u32 kComplete = 0x80000000;
constexpr u32 kCompleteEnable = 0x40000000;
constexpr u32 kError = 0x20000000;
constexpr u32 kPolled = 0x10000000;
constexpr u32 kPolledEnable = 0x08000000;
constexpr u32 kStart = 0x00000001;
constexpr u32 kInputReady = 0x20;
constexpr u32 kNoResponse = 0x08;

// Type words.
constexpr u32 kTypeBusy = 0x80;
constexpr u32 kTypeNoResponse = 8;
constexpr u32 kTypeRequest = 0x804D73C8;       // cmdTypeAndStatus$83: its first byte, 0x00
constexpr u32 kTypeRequestOfGet = 0x804D73CC;  // cmdTypeAndStatus$371
constexpr u32 kSerialInterrupt = 20;
constexpr u32 kSerialInterruptBit = 0x800;

constexpr u32 kChannels = 4;
constexpr u32 kHandlers = 4;

u32 packet(u32 c) { return at::Packet + request::kBytes * c; }
u32 type_word(u32 c) { return at::Type + 4 * c; }
u32 input_buffer(u32 c) { return at::InputBuffer + 8 * c; }
u32 input_high(u32 c) { return kCommand + 12 * c + 4; }
u32 input_low(u32 c) { return kCommand + 12 * c + 8; }
u32 si_channel(Cpu& cpu) { return word(cpu, at::Si + si::channel); }
bool channel_idle(Cpu& cpu, u32 c) { return i32(word(cpu, packet(c) + request::channel)) == -1; }

void set_time(Cpu& cpu, u32 addr, u64 time) {
  rt::write32(cpu, addr + 4, u32(time));
  rt::write32(cpu, addr, u32(time >> 32));
}

template <u32 Caller, u32 K = 0>
u64 system_time(Cpu& cpu) {
  call_from<Caller, at::__OSGetSystemTime, K>(cpu);
  return r3_r4(cpu);
}

// The channel's status byte in bits 0-7 (the lower-numbered channels above
// it); a no-response seen there marks the type word, unless a type request
// is in flight.
u32 channel_status(Cpu& cpu, u32 c) {
  const u32 status = ppc::srw(word(cpu, kStatus), 8 * (3 - c));
  if ((status & kNoResponse) && (word(cpu, type_word(c)) & kTypeBusy) == 0)
    rt::write32(cpu, type_word(c), kTypeNoResponse);
  return status;
}

// Acknowledges the channel's error bits.
void clear_errors(Cpu& cpu, u32 c) { rt::write32(cpu, kStatus, word(cpu, kStatus) & ppc::srw(0x0F000000, 8 * c)); }

// 65 us in ticks, as the guest computes it.
u32 type_request_delay(Cpu& cpu) { return ((rt::read32(cpu, os_low_memory::bus_clock) / 500000) * 65) >> 3; }

void SIBusy(Cpu& cpu) { cpu.regs.gpr[3] = i32(si_channel(cpu)) != -1 ? 1 : 0; }

void SIIsChanBusy(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = !channel_idle(cpu, c) || si_channel(cpu) == c ? 1 : 0;
}

// Finishes the transfer on the bus: its input copied out, its channel's time
// and type noted; r3 = the error code (0, the channel's error nibble, or 4
// for an error without one), or the status register with nothing on the bus.
void CompleteTransfer(Cpu& cpu) {
  constexpr u32 F = at::CompleteTransfer;
  const SavedFrame frame = enter_saved_frame(cpu, 32, 28, 16);
  const u32 control = word(cpu, kControl);
  const u32 status = word(cpu, kStatus);
  rt::write32(cpu, kControl, (control & 0x7FFFFFFE) | kComplete);
  if (i32(si_channel(cpu)) == -1) {
    cpu.regs.gpr[3] = status;
    return leave_saved_frame(cpu, frame);
  }
  const u64 now = system_time<F, 0>(cpu);
  set_time(cpu, at::XferTime + 8 * si_channel(cpu), now);
  const u32 input = word(cpu, at::Si + si::input_addr);
  const u32 words = word(cpu, at::Si + si::input_length) >> 2;
  for (u32 i = 0; i < words; ++i) rt::write32(cpu, input + 4 * i, word(cpu, kBuffer + 4 * i));
  const u32 rest = word(cpu, at::Si + si::input_length) & 3;
  if (rest != 0) {
    const u32 last = word(cpu, kBuffer + 4 * words);
    for (u32 j = 0; j < rest; ++j) rt::write8(cpu, input + 4 * words + j, u8(last >> (24 - 8 * j)));
  }
  const u32 c = si_channel(cpu);
  u32 error = 0;
  if (word(cpu, kControl) & kError) {
    error = ppc::srw(status, 24 - 8 * c) & 0xF;
    if ((error & kNoResponse) && (word(cpu, type_word(c)) & kTypeBusy) == 0)
      rt::write32(cpu, type_word(c), kTypeNoResponse);
    if (error == 0) error = 4;
  } else {
    set_time(cpu, at::TypeTime + 8 * c, system_time<F, 1>(cpu));
  }
  rt::write32(cpu, at::Si + si::channel, 0xFFFFFFFF);
  cpu.regs.gpr[3] = error;
  leave_saved_frame(cpu, frame);
}

void SIInit(Cpu& cpu) {
  constexpr u32 F = at::SIInit;
  const SavedFrame frame = enter_saved_frame(cpu, 8, 32, 0);
  for (u32 c = kChannels; c-- > 0;) rt::write32(cpu, packet(c) + request::channel, 0xFFFFFFFF);
  rt::write32(cpu, kPoll, 0);
  while (word(cpu, kControl) & kStart) {
  }
  rt::write32(cpu, kControl, kComplete);
  call_from<F, at::__OSSetInterruptHandler>(cpu, {kSerialInterrupt, at::SIInterruptHandler});
  call_from<F, at::__OSUnmaskInterrupts>(cpu, {kSerialInterruptBit});
  call_from<F, at::SIGetType, 0>(cpu, {0});
  call_from<F, at::SIGetType, 1>(cpu, {1});
  call_from<F, at::SIGetType, 2>(cpu, {2});
  call_from<F, at::SIGetType, 3>(cpu, {3});
  leave_saved_frame(cpu, frame);
}

// Puts a transfer on the bus: r3 channel, r4/r5 output address and length,
// r6/r7 input address and length, r8 callback; r3 = 0 while the bus is busy.
void __SITransfer(Cpu& cpu) {
  constexpr u32 F = at::__SITransfer;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 72, 25, 44);
  const u32 c = r.gpr[3], output = r.gpr[4], output_length = r.gpr[5], input = r.gpr[6];
  const u32 input_length = r.gpr[7], callback = r.gpr[8];
  const u32 level = disable_interrupts_from<F>(cpu);
  if (i32(si_channel(cpu)) != -1) {
    restore_interrupts_from<F, 0>(cpu, level);
    r.gpr[3] = 0;
    return leave_saved_frame(cpu, frame);
  }
  clear_errors(cpu, c);
  rt::write32(cpu, at::Si + si::channel, c);
  rt::write32(cpu, at::Si + si::done_callback, callback);
  rt::write32(cpu, at::Si + si::input_length, input_length);
  rt::write32(cpu, at::Si + si::input_addr, input);
  const u32 words = (output_length + 3) >> 2;
  for (u32 i = 0; i < words; ++i) rt::write32(cpu, kBuffer + 4 * i, word(cpu, output + 4 * i));
  // The control word is built byte by byte in the frame.
  const u32 local = r.gpr[1] + 36;
  rt::write32(cpu, local, word(cpu, kControl));
  const auto set_byte = [&](u32 offset, u8 clear, u8 set) {
    rt::write8(cpu, local + offset, u8((rt::read8(cpu, local + offset) & ~clear) | set));
  };
  set_byte(0, 0x80, 0x80);
  set_byte(0, 0x40, callback != 0 ? 0x40 : 0);
  set_byte(1, 0x7F, output_length == 128 ? 0 : u8(output_length & 0x7F));
  set_byte(2, 0x7F, input_length == 128 ? 0 : u8(input_length & 0x7F));
  set_byte(3, 0x06, u8((c & 3) << 1));
  set_byte(3, 0x01, 0x01);
  rt::write32(cpu, kControl, word(cpu, local));
  restore_interrupts_from<F, 1>(cpu, level);
  r.gpr[3] = 1;
  leave_saved_frame(cpu, frame);
}

// __SITransfer of channel c's queued request, from Caller.
template <u32 Caller, u32 K = 0>
u32 start_request(Cpu& cpu, u32 c) {
  const u32 p = packet(c);
  return call_from<Caller, at::__SITransfer, K>(
      cpu, {word(cpu, p + request::channel), word(cpu, p + request::output_addr), word(cpu, p + request::output_length),
            word(cpu, p + request::input_addr), word(cpu, p + request::input_length),
            word(cpu, p + request::done_callback)});
}

// The bus finished a transfer or has polled input: the transfer's callback
// and the next due request, or the polling handlers once every polled
// channel answered within half a poll interval.
void SIInterruptHandler(Cpu& cpu) {
  constexpr u32 F = at::SIInterruptHandler;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 72, 21, 28);
  const u32 interrupt = r.gpr[3], context = r.gpr[4];
  const u32 control = word(cpu, kControl);
  if ((control & (kComplete | kCompleteEnable)) == (kComplete | kCompleteEnable)) {
    const u32 ch = si_channel(cpu);
    const u32 error = call_from<F, at::CompleteTransfer>(cpu);
    const u32 callback = word(cpu, at::Si + si::done_callback);
    rt::write32(cpu, at::Si + si::done_callback, 0);
    u32 k = ch;
    for (u32 tries = 0; tries < kChannels; ++tries) {
      k = u32((i32(k) + 1) % 4);
      if (channel_idle(cpu, k)) continue;
      const u64 now = system_time<F>(cpu);
      if (i64(now) < i64(rt::read64(cpu, packet(k) + request::fire_time))) continue;
      if (start_request<F>(cpu, k) != 0) {
        call_from<F, at::OSCancelAlarm>(cpu, {at::Alarm + os_alarm::kBytes * k});
        rt::write32(cpu, packet(k) + request::channel, 0xFFFFFFFF);
      }
      break;
    }
    if (callback != 0) {
      set_args(cpu, {ch, error, context});
      call_pointer_from<F, 0>(cpu, callback);
    }
    clear_errors(cpu, ch);
    if (word(cpu, type_word(ch)) == kTypeBusy && channel_idle(cpu, ch) && si_channel(cpu) != ch)
      call_from<F, at::SITransfer>(
          cpu, {ch, kTypeRequest, 1, type_word(ch), 3, at::GetTypeCallback, 0, type_request_delay(cpu)});
  }
  if ((control & (kPolled | kPolledEnable)) == (kPolled | kPolledEnable)) {
    const u32 line = call_from<F, at::VIGetCurrentLine>(cpu) + 1;
    const u32 x = (word(cpu, at::Si + si::poll_word) >> 16) & 0x3FF;
    for (u32 c = 0; c < kChannels; ++c)
      if (call_from<F, at::SIGetResponseRaw>(cpu, {c}) != 0) rt::write32(cpu, at::InputBufferVcount + 4 * c, line);
    const u32 poll = word(cpu, at::Si + si::poll_word);
    for (u32 c = 0; c < kChannels; ++c) {
      if ((poll & (0x80 >> c)) == 0) continue;
      const u32 seen = word(cpu, at::InputBufferVcount + 4 * c);
      if (seen == 0 || seen + (x >> 1) < line) return leave_saved_frame(cpu, frame);
    }
    for (u32 c = 0; c < kChannels; ++c) rt::write32(cpu, at::InputBufferVcount + 4 * c, 0);
    for (u32 i = 0; i < kHandlers; ++i) {
      const u32 handler = word(cpu, at::RDSTHandler + 4 * i);
      if (handler == 0) continue;
      set_args(cpu, {interrupt, context});
      call_pointer_from<F, 1>(cpu, handler);
    }
  }
  leave_saved_frame(cpu, frame);
}

// r3 = 1 when the polled-input interrupt was enabled before.
void SIEnablePollingInterrupt(Cpu& cpu) {
  constexpr u32 F = at::SIEnablePollingInterrupt;
  const SavedFrame frame = enter_saved_frame(cpu, 48, 29, 36);
  const u32 enable = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<F>(cpu);
  u32 control = word(cpu, kControl);
  const u32 previous = (control & kPolledEnable) ? 1 : 0;
  if (enable != 0) {
    for (u32 c = 0; c < kChannels; ++c) rt::write32(cpu, at::InputBufferVcount + 4 * c, 0);
    control |= kPolledEnable;
  } else {
    control &= ~kPolledEnable;
  }
  // Neither acknowledges a completion nor starts a transfer.
  rt::write32(cpu, kControl, control & 0x7FFFFFFE);
  restore_interrupts_from<F>(cpu, level);
  cpu.regs.gpr[3] = previous;
  leave_saved_frame(cpu, frame);
}

// r3 = 0 only when all four slots hold other handlers.
void SIRegisterPollingHandler(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 handler = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  u32 result = 0;
  for (u32 i = 0; i < kHandlers && result == 0; ++i)
    if (word(cpu, at::RDSTHandler + 4 * i) == handler) result = 1;
  for (u32 i = 0; i < kHandlers && result == 0; ++i) {
    if (word(cpu, at::RDSTHandler + 4 * i) != 0) continue;
    rt::write32(cpu, at::RDSTHandler + 4 * i, handler);
    call_from<kBody, at::SIEnablePollingInterrupt>(cpu, {1});
    result = 1;
  }
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = result;
}

// Removing the last handler disables the polled-input interrupt.
void SIUnregisterPollingHandler(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 handler = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  u32 result = 0;
  for (u32 i = 0; i < kHandlers && result == 0; ++i) {
    if (word(cpu, at::RDSTHandler + 4 * i) != handler) continue;
    rt::write32(cpu, at::RDSTHandler + 4 * i, 0);
    bool none = true;
    for (u32 j = 0; j < kHandlers; ++j) none &= word(cpu, at::RDSTHandler + 4 * j) == 0;
    if (none) call_from<kBody, at::SIEnablePollingInterrupt>(cpu, {0});
    result = 1;
  }
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = result;
}

void SIGetStatus(Cpu& cpu) {
  constexpr u32 F = at::SIGetStatus;
  const SavedFrame frame = enter_saved_frame(cpu, 24, 30, 16);
  const u32 c = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<F>(cpu);
  const u32 status = channel_status(cpu, c);
  restore_interrupts_from<F>(cpu, level);
  cpu.regs.gpr[3] = status;
  leave_saved_frame(cpu, frame);
}

void SISetCommand(Cpu& cpu) { rt::write32(cpu, kCommand + 12 * cpu.regs.gpr[3], cpu.regs.gpr[4]); }

void SITransferCommands(Cpu& cpu) { rt::write32(cpu, kStatus, 0x80000000); }

// X and Y of the poll word, unmasked; the poll register is not written.
void SISetXY(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 x = cpu.regs.gpr[3], y = cpu.regs.gpr[4];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  const u32 poll = at::Si + si::poll_word;
  rt::write32(cpu, poll, word(cpu, poll) & 0xFC0000FF);
  rt::write32(cpu, poll, word(cpu, poll) | (x << 16) | (y << 8));
  const u32 result = word(cpu, poll);
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = result;
}

// The channels of r3's bits 28-31 polled (their low bits from bits 24-27)
// or no longer polled; r3 = 0 changes nothing. r3 = the poll word.
template <bool Enable>
void change_polling(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 request = cpu.regs.gpr[3];
  const u32 poll = at::Si + si::poll_word;
  if (request == 0) {
    cpu.regs.gpr[3] = word(cpu, poll);
    return;
  }
  const u32 level = disable_interrupts_from<kBody>(cpu);
  u32 result;
  if constexpr (Enable) {
    const u32 channels = request >> 28;
    rt::write32(cpu, poll, word(cpu, poll) & ~channels);
    rt::write32(cpu, poll, word(cpu, poll) | ((request >> 24) & (0xF0 | channels)));
    result = word(cpu, poll);
    rt::write32(cpu, kStatus, 0x80000000);
    rt::write32(cpu, kPoll, result);
  } else {
    result = word(cpu, poll) & ~((request >> 24) & 0xF0);
    rt::write32(cpu, kPoll, result);
    rt::write32(cpu, poll, result);
  }
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = result;
}

void SIEnablePolling(Cpu& cpu) { change_polling<true>(cpu); }
void SIDisablePolling(Cpu& cpu) { change_polling<false>(cpu); }

void take_response(Cpu& cpu, u32 c) {
  rt::write32(cpu, input_buffer(c), word(cpu, input_high(c)));
  rt::write32(cpu, input_buffer(c) + 4, word(cpu, input_low(c)));
  rt::write32(cpu, at::InputBufferValid + 4 * c, 1);
}

// r3 = 1 when the channel had a new response, now in its input buffer.
void SIGetResponseRaw(Cpu& cpu) {
  constexpr u32 F = at::SIGetResponseRaw;
  const SavedFrame frame = enter_saved_frame(cpu, 40, 29, 28);
  const u32 c = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<F>(cpu);
  const u32 status = channel_status(cpu, c);
  restore_interrupts_from<F>(cpu, level);
  const bool ready = (status & kInputReady) != 0;
  if (ready) take_response(cpu, c);
  cpu.regs.gpr[3] = ready ? 1 : 0;
  leave_saved_frame(cpu, frame);
}

// The latest response, handed out once, into the two words at r4.
void SIGetResponse(Cpu& cpu) {
  constexpr u32 F = at::SIGetResponse;
  const SavedFrame frame = enter_saved_frame(cpu, 40, 27, 20);
  const u32 c = cpu.regs.gpr[3], data = cpu.regs.gpr[4];
  const u32 level = disable_interrupts_from<F>(cpu);
  if (call_from<F, at::SIGetStatus>(cpu, {c}) & kInputReady) take_response(cpu, c);
  const u32 valid = word(cpu, at::InputBufferValid + 4 * c);
  rt::write32(cpu, at::InputBufferValid + 4 * c, 0);
  if (valid != 0) {
    rt::write32(cpu, data, word(cpu, input_buffer(c)));
    rt::write32(cpu, data + 4, word(cpu, input_buffer(c) + 4));
  }
  restore_interrupts_from<F>(cpu, level);
  cpu.regs.gpr[3] = valid;
  leave_saved_frame(cpu, frame);
}

// The alarm of a delayed request: its channel's request starts, or stays
// queued while the bus is busy.
void AlarmHandler(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 c = (cpu.regs.gpr[3] - at::Alarm) / os_alarm::kBytes;
  if (channel_idle(cpu, c)) return;
  if (start_request<kBody>(cpu, c) != 0) rt::write32(cpu, packet(c) + request::channel, 0xFFFFFFFF);
}

// As __SITransfer (r3-r8), with r9:r10 ticks to wait counted from the
// channel's previous transfer; a transfer that cannot start yet takes the
// channel's slot. r3 = 0 when the slot is taken or the channel is on the bus.
void SITransfer(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3], output = r.gpr[4], output_length = r.gpr[5], input = r.gpr[6];
  const u32 input_length = r.gpr[7], callback = r.gpr[8];
  const u64 delay = (u64(r.gpr[9]) << 32) | r.gpr[10];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  u32 result = 0;
  if (channel_idle(cpu, c) && si_channel(cpu) != c) {
    const u64 now = system_time<kBody>(cpu);
    u64 fire = now;
    bool queue = false;
    if (delay != 0) {
      fire = rt::read64(cpu, at::XferTime + 8 * c) + delay;
      const i64 wait = i64(fire - now);
      if (wait > 0) {
        call_from<kBody, at::OSSetAlarm>(
            cpu, {at::Alarm + os_alarm::kBytes * c, r.gpr[4], u32(u64(wait) >> 32), u32(wait), at::AlarmHandler});
        queue = true;
      }
    }
    if (!queue)
      queue = call_from<kBody, at::__SITransfer>(cpu, {c, output, output_length, input, input_length, callback}) == 0;
    if (queue) {
      const u32 p = packet(c);
      rt::write32(cpu, p + request::channel, c);
      rt::write32(cpu, p + request::output_addr, output);
      rt::write32(cpu, p + request::output_length, output_length);
      rt::write32(cpu, p + request::input_addr, input);
      rt::write32(cpu, p + request::input_length, input_length);
      rt::write32(cpu, p + request::done_callback, callback);
      rt::write64(cpu, p + request::fire_time, fire);
    }
    result = 1;
  }
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = result;
}

// The type request's callback of channel r3 with transfer error r4: the
// answer recorded, a wireless controller's id exchanged, and the waiting
// type callbacks called once it is settled.
void GetTypeCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 c = cpu.regs.gpr[3], error = cpu.regs.gpr[4];
  const u32 type_addr = type_word(c);
  rt::write32(cpu, type_addr, word(cpu, type_addr) & ~kTypeBusy);
  rt::write32(cpu, type_addr, word(cpu, type_addr) | error);
  rt::write64(cpu, at::TypeTime + 8 * c, system_time<kBody>(cpu));
  const u32 type = word(cpu, type_addr);
  const u32 bit = 0x80000000u >> c;
  const u32 fix_bits = word(cpu, at::__PADFixBits);
  rt::write32(cpu, at::__PADFixBits, fix_bits & ~bit);
  const bool fix = (fix_bits & bit) != 0;

  const auto set_id = [&](u32 id) { call_from<kBody, at::OSSetWirelessID>(cpu, {c, id}); };
  u32 command = 0;
  bool send = false;
  if ((type & 0x98000000) != 0x88000000 || (type & 0x04000000) || (error & 0x0F)) {
    set_id(0);
  } else {
    const u32 id = call_from<kBody, at::OSGetWirelessID>(cpu, {c}) & 0xFFFF;
    const u32 shifted = id << 8;
    const u32 offered = type & 0xCFFF00;
    if (fix && (id & 0x1000)) {
      command = 0x4E100000 | (shifted & 0xCFFF00);
      send = true;
    } else if (type & 0x00100000) {
      if ((shifted & 0xCFFF00) != offered) {
        if (id & 0x1000) {
          command = 0x4E000000 | (shifted & 0xFFFF00);
        } else {
          set_id((offered >> 8) | 0x1000);
          command = 0x4E100000 | offered;
        }
        send = true;
      }
    } else if (type & 0x40000000) {
      set_id((offered >> 8) | 0x1000);
      command = 0x4E100000 | offered;
      send = true;
    } else {
      set_id(0);
    }
  }
  if (send) {
    // The waiting callbacks wait on for the answer to this command.
    rt::write32(cpu, at::cmdFixDevice + 4 * c, command);
    rt::write32(cpu, type_addr, kTypeBusy);
    call_from<kBody, at::SITransfer>(cpu, {c, at::cmdFixDevice + 4 * c, 3, type_addr, 3, at::GetTypeCallback, 0, 0});
    return;
  }
  const u32 settled = word(cpu, type_addr);
  for (u32 i = 0; i < kHandlers; ++i) {
    const u32 slot = at::TypeCallback + 16 * c + 4 * i;
    const u32 callback = word(cpu, slot);
    if (callback == 0) continue;
    rt::write32(cpu, slot, 0);
    set_args(cpu, {c, settled});
    call_pointer_from<kBody>(cpu, callback);
  }
}

// The cached type of channel r3 while fresh (50 ms, or any age while the
// channel is polled); otherwise a type request goes out and r3 = the old
// type, or 0x80 (busy) once it is older than 75 ms.
void SIGetType(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 c = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  u32 type = word(cpu, type_word(c));
  const u64 now = system_time<kBody, 0>(cpu);
  const i64 elapsed = i64(now - rt::read64(cpu, at::TypeTime + 8 * c));
  const u32 ticks_per_ms = rt::read32(cpu, os_low_memory::bus_clock) / 4000;
  // Each way out restores interrupts from its own call.
  const auto finish = [&](u32 result, u32 site) {
    call_at_site(cpu, os_interrupts::OSRestoreInterrupts, site, {level});
    cpu.regs.gpr[3] = result;
  };
  if (word(cpu, at::Si + si::poll_word) & (0x80 >> c)) {
    if (type != kTypeNoResponse) {
      rt::write64(cpu, at::TypeTime + 8 * c, system_time<kBody, 1>(cpu));
      return finish(type, 0);
    }
    type = kTypeBusy;
    rt::write32(cpu, type_word(c), kTypeBusy);
  } else {
    if (type != kTypeNoResponse && elapsed <= i64(u64(50 * ticks_per_ms))) return finish(type, 1);
    if (elapsed > i64(u64(75 * ticks_per_ms))) type = kTypeBusy;
    rt::write32(cpu, type_word(c), kTypeBusy);
  }
  rt::write64(cpu, at::TypeTime + 8 * c, system_time<kBody, 2>(cpu));
  call_from<kBody, at::SITransfer>(
      cpu, {c, kTypeRequestOfGet, 1, type_word(c), 3, at::GetTypeCallback, 0, type_request_delay(cpu)});
  finish(type, 2);
}

// SIGetType, and the callback called at once with the type, or queued (once,
// in one of four slots) while a type request is in flight.
void SIGetTypeAsync(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 c = cpu.regs.gpr[3], callback = cpu.regs.gpr[4];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  const u32 type = call_from<kBody, at::SIGetType>(cpu, {c});
  if (word(cpu, type_word(c)) & kTypeBusy) {
    for (u32 i = 0; i < kHandlers; ++i) {
      const u32 slot = at::TypeCallback + 16 * c + 4 * i;
      if (word(cpu, slot) == callback) break;
      if (word(cpu, slot) == 0) {
        rt::write32(cpu, slot, callback);
        break;
      }
    }
  } else {
    set_args(cpu, {c, type});
    call_pointer_from<kBody>(cpu, callback);
  }
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = type;
}

constexpr Port kPorts[] = {
    {at::SIBusy, SIBusy, rt::return_kind::r3},
    {at::SIIsChanBusy, SIIsChanBusy, rt::return_kind::r3},
    {at::CompleteTransfer, CompleteTransfer, rt::return_kind::r3},
    {at::SIInterruptHandler, SIInterruptHandler, rt::return_kind::none},
    {at::SIEnablePollingInterrupt, SIEnablePollingInterrupt, rt::return_kind::r3},
    {at::SIRegisterPollingHandler, SIRegisterPollingHandler, rt::return_kind::r3},
    {at::SIUnregisterPollingHandler, SIUnregisterPollingHandler, rt::return_kind::r3},
    {at::SIInit, SIInit, rt::return_kind::none},
    {at::__SITransfer, __SITransfer, rt::return_kind::r3},
    {at::SIGetStatus, SIGetStatus, rt::return_kind::r3},
    {at::SISetCommand, SISetCommand, rt::return_kind::none},
    {at::SITransferCommands, SITransferCommands, rt::return_kind::none},
    {at::SISetXY, SISetXY, rt::return_kind::r3},
    {at::SIEnablePolling, SIEnablePolling, rt::return_kind::r3},
    {at::SIDisablePolling, SIDisablePolling, rt::return_kind::r3},
    {at::SIGetResponseRaw, SIGetResponseRaw, rt::return_kind::r3},
    {at::SIGetResponse, SIGetResponse, rt::return_kind::r3},
    {at::AlarmHandler, AlarmHandler, rt::return_kind::none},
    {at::SITransfer, SITransfer, rt::return_kind::r3},
    {at::GetTypeCallback, GetTypeCallback, rt::return_kind::none},
    {at::SIGetType, SIGetType, rt::return_kind::r3},
    {at::SIGetTypeAsync, SIGetTypeAsync, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSSerial

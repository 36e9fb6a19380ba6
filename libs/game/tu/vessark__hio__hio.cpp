// Host I/O: finds a development adapter on the EXI channels, opens one, and
// moves its mailboxes, its status word and blocks of its memory through the
// guest EXI driver, synchronously or with a completion callback.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_hio_hio {
namespace {

namespace at {
constexpr u32 ExtHandler = 0x8032BA6C;
constexpr u32 ExiHandler = 0x8032BAA8;
constexpr u32 DbgHandler = 0x8032BAD8;
constexpr u32 TxHandler = 0x8032BB44;
constexpr u32 RxHandler = 0x8032BB84;
constexpr u32 HIOEnumDevices = 0x8032BBC4;
constexpr u32 HIOInit = 0x8032BC8C;
constexpr u32 HIOReadMailbox = 0x8032BF20;
constexpr u32 HIOWriteMailbox = 0x8032C050;
constexpr u32 HIORead = 0x8032C144;
constexpr u32 HIOWrite = 0x8032C288;
constexpr u32 HIOReadAsync = 0x8032C3CC;
constexpr u32 HIOWriteAsync = 0x8032C4F4;
constexpr u32 HIOReadStatus = 0x8032C61C;
constexpr u32 __OSGetDIConfig = 0x8034370C;
constexpr u32 OSSetCurrentContext = 0x8034508C;
constexpr u32 OSClearContext = 0x80345254;
constexpr u32 EXIImm = 0x80345B64;
constexpr u32 EXIDma = 0x80345E60;
constexpr u32 EXISync = 0x80345F4C;
constexpr u32 EXISetExiCallback = 0x8034619C;
constexpr u32 EXIProbeEx = 0x8034640C;
constexpr u32 EXIAttach = 0x803464C0;
constexpr u32 EXIDetach = 0x803465CC;
constexpr u32 EXISelect = 0x80346688;
constexpr u32 EXIDeselect = 0x803467B4;
constexpr u32 EXILock = 0x80346D80;
constexpr u32 EXIUnlock = 0x80346E74;
constexpr u32 EXIGetID = 0x80346F90;
constexpr u32 __OSSetInterruptHandler = 0x803473B0;
constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
constexpr u32 Chan = 0x804D5B68;
constexpr u32 Dev = 0x804D70A0;
constexpr u32 ExiCallback = 0x804D70A4;
constexpr u32 TxCallback = 0x804D70A8;
constexpr u32 RxCallback = 0x804D70AC;
}  // namespace at

constexpr u32 kAdapterId = 0x01010000;
constexpr u32 kNoChannel = 0xFFFFFFFF;
constexpr u32 kDiConfigNoDrive = 0xFF;  // development hardware without a disc drive
constexpr u32 kDebugInterrupt = 25;
constexpr u32 kDebugInterruptMask = 0x40;
constexpr u32 kDebugAcknowledge = 0xCC003000;
constexpr u32 kContextOnStack = 16;  // DbgHandler's own OS context, at r1 + 16
enum : u32 { kRead = 0, kWrite = 1 };
constexpr u32 kSelectClock = 4;

// Command words of the adapter; an adapter address keeps its bits 2-16.
constexpr u32 kReadStatus = 0x40000000;
constexpr u32 kReadMailbox = 0x60000000;
constexpr u32 kWriteMailbox = 0xC0000000;
constexpr u32 kMailboxBits = 0x1FFFFFFF;
constexpr u32 kReadMemory = 0x20000000;
constexpr u32 kWriteMemory = 0xA0000000;
constexpr u32 memory_command(u32 base, u32 addr) { return base + ((addr << 8) & 0x01FFFC00); }

u32 chan(Cpu& cpu) { return word(cpu, at::Chan); }

// K numbers the call among the caller's calls of Target.
template <u32 Target, u32 K = rt::kSoleSite, class... Args>
u32 call(Cpu& cpu, Args... args) {
  return call_args<kBody, Target, K>(cpu, args...);
}

// The callback held in a global, with the argument registers as they are.
void call_callback_in(Cpu& cpu, u32 global) {
  const u32 callback = word(cpu, global);
  if (callback != 0) call_pointer_from<kBody>(cpu, callback);
}

void forget_adapter(Cpu& cpu) {
  set_word(cpu, at::Chan, kNoChannel);
  set_word(cpu, at::Dev, 0);
}

// EXIProbeEx keeps answering 0 while a device it sees has not settled.
void wait_for_probe(Cpu& cpu, u32 channel) {
  while (call<at::EXIProbeEx>(cpu, channel) == 0) {
  }
}

// The start shared by every transfer: an open adapter on a console with a
// disc drive.
bool adapter_usable(Cpu& cpu) {
  if (chan(cpu) == kNoChannel) return false;
  return call<at::__OSGetDIConfig>(cpu) != kDiConfigNoDrive;
}

// The channel locked and selected for the adapter (unlocked again when the
// select fails).
bool lock_and_select(Cpu& cpu) {
  if (call<at::EXILock>(cpu, chan(cpu), word(cpu, at::Dev), 0) == 0) return false;
  if (call<at::EXISelect>(cpu, chan(cpu), word(cpu, at::Dev), kSelectClock) == 0) {
    call<at::EXIUnlock, 0>(cpu, chan(cpu));
    return false;
  }
  return true;
}

// Command word out (2 bytes), then a 4-byte word in; every step runs and
// the result is 1 only when none of the first five failed. In each caller
// the unlock follows the one of a failed selection.
u32 exchange_word(Cpu& cpu, u32 command_slot, u32 command, u32 destination) {
  set_word(cpu, command_slot, command);
  bool ok = call<at::EXIImm, 0>(cpu, chan(cpu), command_slot, 2, kWrite, 0) != 0;
  ok &= call<at::EXISync, 0>(cpu, chan(cpu)) != 0;
  ok &= call<at::EXIImm, 1>(cpu, chan(cpu), destination, 4, kRead, 0) != 0;
  ok &= call<at::EXISync, 1>(cpu, chan(cpu)) != 0;
  ok &= call<at::EXIDeselect>(cpu, chan(cpu)) != 0;
  call<at::EXIUnlock, 1>(cpu, chan(cpu));
  return ok;
}

// Command word out (4 bytes), then a DMA of the buffer.
u32 transfer_block(Cpu& cpu, u32 command_slot, u32 command, u32 buffer, u32 length, u32 type) {
  set_word(cpu, command_slot, command);
  bool ok = call<at::EXIImm>(cpu, chan(cpu), command_slot, 4, kWrite, 0) != 0;
  ok &= call<at::EXISync, 0>(cpu, chan(cpu)) != 0;
  ok &= call<at::EXIDma>(cpu, chan(cpu), buffer, length, type, 0) != 0;
  ok &= call<at::EXISync, 1>(cpu, chan(cpu)) != 0;
  ok &= call<at::EXIDeselect>(cpu, chan(cpu)) != 0;
  call<at::EXIUnlock, 1>(cpu, chan(cpu));
  return ok;
}

// An asynchronous transfer: the channel stays locked and selected until the
// handler ends it.
u32 start_block(Cpu& cpu, u32 command_slot, u32 command, u32 buffer, u32 length, u32 type, u32 handler) {
  set_word(cpu, command_slot, command);
  bool ok = call<at::EXIImm>(cpu, chan(cpu), command_slot, 4, kWrite, 0) != 0;
  ok &= call<at::EXISync>(cpu, chan(cpu)) != 0;
  ok &= call<at::EXIDma>(cpu, chan(cpu), buffer, length, type, handler) != 0;
  return ok;
}

void ExtHandler(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 channel = cpu.regs.gpr[3];
  forget_adapter(cpu);
  if (i32(channel) <= 1) call<at::EXISetExiCallback>(cpu, channel, 0);
}

// r3 and r4 stay as the EXI driver passed them, for the callback.
void ExiHandler(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_callback_in(cpu, at::ExiCallback);
}

// The callback runs under a cleared context of the handler's own, so that a
// floating-point use inside it does not touch the interrupted thread's.
void DbgHandler(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 736);
  const u32 interrupted = cpu.regs.gpr[4];
  const u32 context = cpu.regs.gpr[1] + kContextOnStack;
  rt::write32(cpu, kDebugAcknowledge, 0x1000);
  if (word(cpu, at::ExiCallback) == 0) return;
  call<at::OSClearContext, 0>(cpu, context);
  call<at::OSSetCurrentContext, 0>(cpu, context);
  call_callback_in(cpu, at::ExiCallback);
  call<at::OSClearContext, 1>(cpu, context);
  call<at::OSSetCurrentContext, 1>(cpu, interrupted);
}

void end_async(Cpu& cpu, u32 callback) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call<at::EXIDeselect>(cpu, chan(cpu));
  call<at::EXIUnlock>(cpu, chan(cpu));
  call_callback_in(cpu, callback);
}
void TxHandler(Cpu& cpu) { end_async(cpu, at::TxCallback); }
void RxHandler(Cpu& cpu) { end_async(cpu, at::RxCallback); }

void HIOEnumDevices(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 callback = cpu.regs.gpr[3];
  const u32 id = cpu.regs.gpr[1] + 12;
  if (callback == 0 || chan(cpu) != kNoChannel) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  set_word(cpu, at::Dev, 0);
  for (u32 channel = 0; channel < 3; ++channel) {
    if (channel < 2) wait_for_probe(cpu, channel);
    if (call<at::EXIGetID>(cpu, channel, word(cpu, at::Dev), id) == 0) continue;
    if (word(cpu, id) != kAdapterId) continue;
    cpu.regs.gpr[3] = channel;
    call_through_pointer(cpu, callback & ~3u, 1);
    if (cpu.regs.gpr[3] == 0) break;
  }
  cpu.regs.gpr[3] = 1;
}

void HIOInit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 channel = cpu.regs.gpr[3];
  const u32 callback = cpu.regs.gpr[4];
  const u32 id = cpu.regs.gpr[1] + 16;
  const u32 command = cpu.regs.gpr[1] + 20;
  const auto fail = [&] {
    forget_adapter(cpu);
    cpu.regs.gpr[3] = 0;
  };
  if (call<at::__OSGetDIConfig>(cpu) == kDiConfigNoDrive) return fail();
  if (chan(cpu) != kNoChannel) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  set_word(cpu, at::Chan, channel);
  set_word(cpu, at::ExiCallback, callback);
  set_word(cpu, at::TxCallback, 0);
  set_word(cpu, at::RxCallback, 0);
  const auto attachable = [&] { return i32(channel) < 2 && word(cpu, at::Dev) == 0; };
  if (attachable()) {
    wait_for_probe(cpu, chan(cpu));
    if (call<at::EXIAttach>(cpu, chan(cpu), at::ExtHandler) == 0) return fail();
  }
  if (call<at::EXILock>(cpu, chan(cpu), word(cpu, at::Dev), 0) == 0) {
    call<at::EXIDetach, 0>(cpu, chan(cpu));
    return fail();
  }
  if (call<at::EXISelect>(cpu, chan(cpu), word(cpu, at::Dev), 0) == 0) {
    call<at::EXIUnlock, 0>(cpu, chan(cpu));
    call<at::EXIDetach, 1>(cpu, chan(cpu));
    return fail();
  }
  if (exchange_word(cpu, command, 0, id) != 0 && word(cpu, id) == kAdapterId) {
    if (word(cpu, at::ExiCallback) != 0) {
      if (i32(channel) >= 2) {
        call<at::__OSSetInterruptHandler>(cpu, kDebugInterrupt, at::DbgHandler);
        call<at::__OSUnmaskInterrupts>(cpu, kDebugInterruptMask);
      } else if (word(cpu, at::Dev) != 0) {
        call<at::EXISetExiCallback, 0>(cpu, 2, at::ExiHandler);
      } else {
        call<at::EXISetExiCallback, 1>(cpu, chan(cpu), at::ExiHandler);
      }
    }
    cpu.regs.gpr[3] = 1;
    return;
  }
  if (attachable()) call<at::EXIDetach, 2>(cpu, chan(cpu));
  // A second unlock after the exchange's own.
  call<at::EXIUnlock, 2>(cpu, chan(cpu));
  fail();
}

// A status or mailbox word read into the caller's word at r3.
void read_word(Cpu& cpu, u32 command) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 destination = cpu.regs.gpr[3];
  const u32 slot = cpu.regs.gpr[1] + 12;
  if (!adapter_usable(cpu) || !lock_and_select(cpu)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  cpu.regs.gpr[3] = exchange_word(cpu, slot, command, destination);
}

void HIOReadMailbox(Cpu& cpu) { read_word(cpu, kReadMailbox); }

void HIOWriteMailbox(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 value = cpu.regs.gpr[3];
  const u32 slot = cpu.regs.gpr[1] + 12;
  if (!adapter_usable(cpu) || !lock_and_select(cpu)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  set_word(cpu, slot, kWriteMailbox + (value & kMailboxBits));
  bool ok = call<at::EXIImm>(cpu, chan(cpu), slot, 4, kWrite, 0) != 0;
  ok &= call<at::EXISync>(cpu, chan(cpu)) != 0;
  ok &= call<at::EXIDeselect>(cpu, chan(cpu)) != 0;
  call<at::EXIUnlock, 1>(cpu, chan(cpu));
  cpu.regs.gpr[3] = ok;
}

// r3 = adapter address, r4 = buffer, r5 = length.
void copy_block(Cpu& cpu, u32 command, u32 type) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 addr = cpu.regs.gpr[3];
  const u32 buffer = cpu.regs.gpr[4];
  const u32 length = cpu.regs.gpr[5];
  const u32 slot = cpu.regs.gpr[1] + 20;
  if (!adapter_usable(cpu) || !lock_and_select(cpu)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  cpu.regs.gpr[3] = transfer_block(cpu, slot, memory_command(command, addr), buffer, length, type);
}

void HIORead(Cpu& cpu) { copy_block(cpu, kReadMemory, kRead); }
void HIOWrite(Cpu& cpu) { copy_block(cpu, kWriteMemory, kWrite); }

// r3-r5 as for copy_block, r6 = the completion callback, kept in `callback`
// even when the start fails later.
void start_copy(Cpu& cpu, u32 command, u32 type, u32 callback, u32 handler) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 addr = cpu.regs.gpr[3];
  const u32 buffer = cpu.regs.gpr[4];
  const u32 length = cpu.regs.gpr[5];
  const u32 completion = cpu.regs.gpr[6];
  const u32 slot = cpu.regs.gpr[1] + 24;
  if (!adapter_usable(cpu)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  set_word(cpu, callback, completion);
  if (!lock_and_select(cpu)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  cpu.regs.gpr[3] = start_block(cpu, slot, memory_command(command, addr), buffer, length, type, handler);
}

void HIOReadAsync(Cpu& cpu) { start_copy(cpu, kReadMemory, kRead, at::RxCallback, at::RxHandler); }
void HIOWriteAsync(Cpu& cpu) { start_copy(cpu, kWriteMemory, kWrite, at::TxCallback, at::TxHandler); }

void HIOReadStatus(Cpu& cpu) { read_word(cpu, kReadStatus); }

constexpr Port kPorts[] = {
    {at::ExtHandler, ExtHandler, rt::return_kind::none},
    {at::ExiHandler, ExiHandler, rt::return_kind::none},
    {at::DbgHandler, DbgHandler, rt::return_kind::none},
    {at::TxHandler, TxHandler, rt::return_kind::none},
    {at::RxHandler, RxHandler, rt::return_kind::none},
    {at::HIOEnumDevices, HIOEnumDevices, rt::return_kind::r3},
    {at::HIOInit, HIOInit, rt::return_kind::r3},
    {at::HIOReadMailbox, HIOReadMailbox, rt::return_kind::r3},
    {at::HIOWriteMailbox, HIOWriteMailbox, rt::return_kind::r3},
    {at::HIORead, HIORead, rt::return_kind::r3},
    {at::HIOWrite, HIOWrite, rt::return_kind::r3},
    {at::HIOReadAsync, HIOReadAsync, rt::return_kind::r3},
    {at::HIOWriteAsync, HIOWriteAsync, rt::return_kind::r3},
    {at::HIOReadStatus, HIOReadStatus, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_hio_hio

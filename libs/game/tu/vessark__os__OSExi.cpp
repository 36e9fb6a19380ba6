// The guest OS's driver of the external-interface bus: three channels with
// up to three devices each, arbitrated by a lock with a short queue, with
// immediate and DMA transfers, the channels' three interrupts, presence
// detection with a settling time and cached device IDs.
#include "game/port.h"
#include "game/records/os_low_memory.h"
#include "game/shared/exi_probe.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_os_OSExi {
namespace {

namespace at {
constexpr u32 SetExiInterruptMask = 0x80345A70;
constexpr u32 EXIImm = 0x80345B64;
constexpr u32 EXIImmEx = 0x80345DC0;
constexpr u32 EXIDma = 0x80345E60;
constexpr u32 EXISync = 0x80345F4C;
constexpr u32 EXIClearInterrupts = 0x80346154;
constexpr u32 EXISetExiCallback = 0x8034619C;
constexpr u32 __EXIProbe = 0x80346218;
constexpr u32 EXIProbe = 0x8034638C;
constexpr u32 EXIProbeEx = 0x8034640C;
constexpr u32 EXIAttach = 0x803464C0;
constexpr u32 EXIDetach = 0x803465CC;
constexpr u32 EXISelect = 0x80346688;
constexpr u32 EXIDeselect = 0x803467B4;
constexpr u32 EXIIntrruptHandler = 0x803468C4;
constexpr u32 TCIntrruptHandler = 0x8034698C;
constexpr u32 EXTIntrruptHandler = 0x80346BA4;
constexpr u32 EXIInit = 0x80346C6C;
constexpr u32 EXILock = 0x80346D80;
constexpr u32 EXIUnlock = 0x80346E74;
constexpr u32 EXIGetState = 0x80346F50;
constexpr u32 UnlockedHandler = 0x80346F68;
constexpr u32 EXIGetID = 0x80346F90;
constexpr u32 Ecb = 0x804A7C80;
constexpr u32 __OSMaskInterrupts = 0x8034772C;
constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
constexpr u32 __OSSetInterruptHandler = 0x803473B0;
constexpr u32 __OSGetInterruptHandler = 0x803473CC;
constexpr u32 OSGetConsoleType = 0x80342E94;
constexpr u32 __OSGetDIConfig = 0x8034370C;
constexpr u32 memmove = 0x80323938;
constexpr u32 OSClearContext = 0x80345254;
constexpr u32 OSSetCurrentContext = 0x8034508C;
}  // namespace at

// The control block of a channel, at Ecb + 64 * channel.
namespace ecb {
constexpr u32 exi_callback = 0;
constexpr u32 transfer_callback = 4;
constexpr u32 external_callback = 8;
constexpr u32 state = 12;
constexpr u32 immediate_length = 16;
constexpr u32 immediate_buffer = 20;
constexpr u32 lock_device = 24;
constexpr u32 id = 28;
constexpr u32 id_time = 32;  // the probe start time the cached ID was read at; 0 = none
constexpr u32 waiter_count = 36;
constexpr u32 waiters = 40;  // three {device, unlocked callback}, oldest first
constexpr u32 kBytes = 64;
}  // namespace ecb

constexpr u32 kDmaRunning = 0x01;
constexpr u32 kImmediateRunning = 0x02;
constexpr u32 kSelected = 0x04;
constexpr u32 kAttached = 0x08;
constexpr u32 kLocked = 0x10;

// The channel's registers, at 0xCC006800 + 20 * channel.
namespace exi_reg {
constexpr u32 parameter = 0;
constexpr u32 dma_address = 4;
constexpr u32 dma_length = 8;
constexpr u32 control = 12;
constexpr u32 data = 16;
}  // namespace exi_reg
constexpr u32 kExiRegisters = 0xCC006800;
constexpr u32 kKeepFlags = 0x7F5;  // what a write of the parameter register keeps without clearing a flag
constexpr u32 kExiFlag = 0x002;
constexpr u32 kTransferFlag = 0x008;
constexpr u32 kExternalFlag = 0x800;

// A channel's interrupt masks: channel c's is the mask >> 3c.
constexpr u32 kChannelTransferMask = 0x200000;
constexpr u32 kChannelExternalMask = 0x100000;
constexpr u32 kChannelAllMasks = 0x700000;
constexpr u32 kProcessorDebugInterrupt = 25;

u32 block(u32 channel) { return at::Ecb + ecb::kBytes * channel; }
u32 reg(u32 channel, u32 offset) { return kExiRegisters + 20 * channel + offset; }
u32 channel_mask(u32 mask, u32 channel) { return ppc::srw(mask, 3 * channel); }
u32 probe_start(u32 channel) { return os_low_memory::exi_probe_start + 4 * channel; }

u32 state(Cpu& cpu, u32 b) { return rt::read32(cpu, b + ecb::state); }
bool state_has(Cpu& cpu, u32 b, u32 bits) { return (state(cpu, b) & bits & 0xFF) != 0; }
void set_state(Cpu& cpu, u32 b, u32 bits) { rt::write32(cpu, b + ecb::state, state(cpu, b) | bits); }
void clear_state(Cpu& cpu, u32 b, u32 bits) { rt::write32(cpu, b + ecb::state, state(cpu, b) & ~bits); }

// The finished transfer's immediate bytes into their buffer, and the channel
// idle again.
void complete_transfer(Cpu& cpu, u32 channel, u32 b) {
  if (!state_has(cpu, b, kDmaRunning | kImmediateRunning)) return;
  if (state_has(cpu, b, kImmediateRunning)) {
    const i32 length = i32(rt::read32(cpu, b + ecb::immediate_length));
    if (length != 0) {
      const u32 data = rt::read32(cpu, reg(channel, exi_reg::data));
      const u32 buffer = rt::read32(cpu, b + ecb::immediate_buffer);
      for (i32 i = 0; i < length; ++i) rt::write8(cpu, buffer + u32(i), u8(ppc::srw(data, u32(3 - i) * 8)));
    }
  }
  clear_state(cpu, b, kDmaRunning | kImmediateRunning);
}

// The start of EXIImm and EXIDma: refused on a busy or unselected channel;
// a callback arms the transfer-complete interrupt.
template <u32 Caller>
bool start_transfer(Cpu& cpu, u32 channel, u32 b, u32 callback, u32 level) {
  if (state_has(cpu, b, kDmaRunning | kImmediateRunning) || !state_has(cpu, b, kSelected)) {
    restore_interrupts_from<Caller, 0>(cpu, level);
    cpu.regs.gpr[3] = 0;
    return false;
  }
  rt::write32(cpu, b + ecb::transfer_callback, callback);
  if (callback != 0) {
    call_from<Caller, at::EXIClearInterrupts>(cpu, {channel, 0, 1, 0});
    call_from<Caller, at::__OSUnmaskInterrupts>(cpu, {channel_mask(kChannelTransferMask, channel)});
  }
  return true;
}

void SetExiInterruptMask(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 channel = cpu.regs.gpr[3];
  const u32 b = cpu.regs.gpr[4];
  u32 mask = 0;
  bool closed = false;
  if (channel == 0) {
    mask = 0x410000;
    closed = (rt::read32(cpu, b + ecb::exi_callback) == 0 && rt::read32(cpu, block(2) + ecb::exi_callback) == 0) ||
             state_has(cpu, b, kLocked);
  } else if (channel == 1) {
    mask = 0x80000;
    closed = rt::read32(cpu, b + ecb::exi_callback) == 0 || state_has(cpu, b, kLocked);
  } else if (channel == 2) {
    mask = 0x40;
    closed = call_from<kBody, at::__OSGetInterruptHandler>(cpu, {kProcessorDebugInterrupt}) == 0 ||
             state_has(cpu, b, kLocked);
  } else {
    return;
  }
  // Each channel's case makes its own mask or unmask call, channel 0's first.
  call_at_site(cpu, closed ? at::__OSMaskInterrupts : at::__OSUnmaskInterrupts, channel, {mask});
}

// r3 channel, r4 buffer, r5 length (1-4), r6 type (0 read, 1 write, 2 both),
// r7 transfer callback; r3 = 1 started, 0 refused.
void EXIImm(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 88, 19, 36);
  const u32 channel = r.gpr[3], buffer = r.gpr[4], length = r.gpr[5], type = r.gpr[6], callback = r.gpr[7];
  const u32 b = block(channel);
  const u32 level = disable_interrupts_from<at::EXIImm>(cpu);
  if (start_transfer<at::EXIImm>(cpu, channel, b, callback, level)) {
    set_state(cpu, b, kImmediateRunning);
    if (type != 0) {
      u32 data = 0;
      for (i32 i = 0; i < i32(length); ++i) data |= ppc::slw(rt::read8(cpu, buffer + u32(i)), u32(3 - i) * 8);
      rt::write32(cpu, reg(channel, exi_reg::data), data);
    }
    rt::write32(cpu, b + ecb::immediate_buffer, buffer);
    rt::write32(cpu, b + ecb::immediate_length, type == 1 ? 0 : length);
    rt::write32(cpu, reg(channel, exi_reg::control), (16 * length - 16) | (4 * type + 1));
    restore_interrupts_from<at::EXIImm, 1>(cpu, level);
    r.gpr[3] = 1;
  }
  leave_saved_frame(cpu, frame);
}

// Immediate transfers of at most four bytes each until the length is done.
void EXIImmEx(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 channel = cpu.regs.gpr[3], type = cpu.regs.gpr[6];
  u32 buffer = cpu.regs.gpr[4], length = cpu.regs.gpr[5];
  while (length != 0) {
    const u32 n = i32(length) < 4 ? length : 4;
    if (call_from<kBody, at::EXIImm>(cpu, {channel, buffer, n, type, 0}) == 0 ||
        call_from<kBody, at::EXISync>(cpu, {channel}) == 0) {
      cpu.regs.gpr[3] = 0;
      return;
    }
    buffer += n;
    length -= n;
  }
  cpu.regs.gpr[3] = 1;
}

void EXIDma(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 64, 25, 36);
  const u32 channel = r.gpr[3], buffer = r.gpr[4], length = r.gpr[5], type = r.gpr[6], callback = r.gpr[7];
  const u32 b = block(channel);
  const u32 level = disable_interrupts_from<at::EXIDma>(cpu);
  if (start_transfer<at::EXIDma>(cpu, channel, b, callback, level)) {
    set_state(cpu, b, kDmaRunning);
    rt::write32(cpu, reg(channel, exi_reg::dma_address), buffer & 0x03FFFFE0);
    rt::write32(cpu, reg(channel, exi_reg::dma_length), length);
    rt::write32(cpu, reg(channel, exi_reg::control), 4 * type + 3);
    restore_interrupts_from<at::EXIDma, 1>(cpu, level);
    r.gpr[3] = 1;
  }
  leave_saved_frame(cpu, frame);
}

// Waits for the selected channel's transfer; r3 = 1 done, 0 not selected.
// A development device that answers the ID query of the disc interface's
// debug configuration reports failure.
void EXISync(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 48, 27, 28);
  const u32 channel = r.gpr[3];
  const u32 b = block(channel);
  u32 done = 0;
  while (state_has(cpu, b, kSelected)) {
    if ((rt::read32(cpu, reg(channel, exi_reg::control)) & 1) != 0) continue;
    const u32 level = disable_interrupts_from<at::EXISync>(cpu);
    if (state_has(cpu, b, kSelected)) {
      complete_transfer(cpu, channel, b);
      const bool debug_answer = call_from<at::EXISync, at::__OSGetDIConfig>(cpu) == 0xFF &&
                                rt::read32(cpu, b + ecb::immediate_length) == 4 &&
                                (rt::read32(cpu, reg(channel, exi_reg::parameter)) & 0x70) == 0 &&
                                rt::read32(cpu, reg(channel, exi_reg::data)) == 0x01010000;
      if (!debug_answer) done = 1;
    }
    restore_interrupts_from<at::EXISync>(cpu, level);
    break;
  }
  r.gpr[3] = done;
  leave_saved_frame(cpu, frame);
}

// r4-r6: which of the EXI, transfer-complete and external flags to clear;
// r3 = the parameter register before.
void EXIClearInterrupts(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 param = reg(r.gpr[3], exi_reg::parameter);
  const u32 before = rt::read32(cpu, param);
  u32 v = before & kKeepFlags;
  if (r.gpr[4] != 0) v |= kExiFlag;
  if (r.gpr[5] != 0) v |= kTransferFlag;
  if (r.gpr[6] != 0) v |= kExternalFlag;
  rt::write32(cpu, param, v);
  cpu.regs.gpr[3] = before;
}

void EXISetExiCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 channel = cpu.regs.gpr[3], callback = cpu.regs.gpr[4];
  const u32 b = block(channel);
  const u32 level = disable_interrupts_from<kBody>(cpu);
  const u32 previous = rt::read32(cpu, b + ecb::exi_callback);
  rt::write32(cpu, b + ecb::exi_callback, callback);
  // Channel 2's EXI interrupt opens and closes with channel 0's.
  if (channel == 2)
    call_from<kBody, at::SetExiInterruptMask, 0>(cpu, {0, block(0)});
  else
    call_from<kBody, at::SetExiInterruptMask, 1>(cpu, {channel, b});
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = previous;
}

// r3 = 1 when a device is present on the channel and has settled: 300 ms
// after it was first seen, counted in tenths of a second.
void __EXIProbe(Cpu& cpu) {
  exi_probe(cpu, [](Cpu&, i32 elapsed) { return elapsed >= kExiSettleTenths; });
}

// __EXIProbe, and the device's ID read when none is cached; the ID word at
// id_slot.
u32 probe_with_id(Cpu& cpu, u32 channel, u32 id_slot) {
  u32 present = call_from<kBody, at::__EXIProbe, 0>(cpu, {channel});
  if (present != 0 && rt::read32(cpu, block(channel) + ecb::id_time) == 0)
    present = call_from<kBody, at::EXIGetID>(cpu, {channel, 0, id_slot}) != 0 ? 1 : 0;
  return present;
}

void EXIProbe(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = probe_with_id(cpu, cpu.regs.gpr[3], cpu.regs.gpr[1] + 12);
}

// r3 = 1 present, 0 settling, -1 no device seen.
void EXIProbeEx(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 channel = cpu.regs.gpr[3];
  if (probe_with_id(cpu, channel, cpu.regs.gpr[1] + 12) == 1) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = rt::read32(cpu, probe_start(channel)) != 0 ? 0 : 0xFFFFFFFF;
}

// Arms the external interrupt of an attached device with `callback`; false
// when attached already or the device is not present. The refusal and the
// arming restore interrupts at their own sites, or at one they share.
template <u32 Caller, u32 KDisable, u32 KRefusedRestore, u32 KArmedRestore>
bool attach(Cpu& cpu, u32 channel, u32 b, u32 callback) {
  const u32 level = disable_interrupts_from<Caller, KDisable>(cpu);
  const bool armed = !state_has(cpu, b, kAttached) && call_from<Caller, at::__EXIProbe, 1>(cpu, {channel}) != 0;
  if (armed) {
    call_from<Caller, at::EXIClearInterrupts>(cpu, {channel, 1, 0, 0});
    rt::write32(cpu, b + ecb::external_callback, callback);
    call_from<Caller, at::__OSUnmaskInterrupts>(cpu, {channel_mask(kChannelExternalMask, channel)});
    set_state(cpu, b, kAttached);
  }
  if constexpr (KRefusedRestore == KArmedRestore)
    restore_interrupts_from<Caller, KArmedRestore>(cpu, level);
  else if (armed)
    restore_interrupts_from<Caller, KArmedRestore>(cpu, level);
  else
    restore_interrupts_from<Caller, KRefusedRestore>(cpu, level);
  return armed;
}

void EXIAttach(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 channel = cpu.regs.gpr[3], callback = cpu.regs.gpr[4];
  const u32 b = block(channel);
  probe_with_id(cpu, channel, cpu.regs.gpr[1] + 28);
  const u32 level = disable_interrupts_from<kBody, 0>(cpu);
  if (rt::read32(cpu, b + ecb::id_time) == 0) {
    restore_interrupts_from<kBody, 0>(cpu, level);
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The attach step disables interrupts a second time and restores them once
  // on either outcome.
  const u32 result = attach<kBody, 1, 1, 1>(cpu, channel, b, callback) ? 1 : 0;
  restore_interrupts_from<kBody, 2>(cpu, level);
  cpu.regs.gpr[3] = result;
}

// Disarms the external interrupt, unless device 0 holds the lock; r3 = 0
// only then.
template <u32 Caller, u32 KDisable, u32 KRestore>
u32 detach(Cpu& cpu, u32 channel, u32 b) {
  const u32 level = disable_interrupts_from<Caller, KDisable>(cpu);
  if (!state_has(cpu, b, kAttached)) {
    restore_interrupts_from<Caller, KRestore>(cpu, level);
    return 1;
  }
  if (state_has(cpu, b, kLocked) && rt::read32(cpu, b + ecb::lock_device) == 0) {
    restore_interrupts_from<Caller, KRestore + 1>(cpu, level);
    return 0;
  }
  clear_state(cpu, b, kAttached);
  call_from<Caller, at::__OSMaskInterrupts>(cpu, {channel_mask(kChannelAllMasks, channel)});
  restore_interrupts_from<Caller, KRestore + 2>(cpu, level);
  return 1;
}

void EXIDetach(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 channel = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = detach<kBody, 0, 0>(cpu, channel, block(channel));
}

// Selects device r4 at clock r5 on a channel the device holds locked
// (channel 2 needs no lock and is never probed).
void EXISelect(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 48, 27, 28);
  const u32 channel = r.gpr[3], device = r.gpr[4], frequency = r.gpr[5];
  const u32 b = block(channel);
  const u32 level = disable_interrupts_from<at::EXISelect>(cpu);
  bool refused = state_has(cpu, b, kSelected);
  if (!refused && channel != 2) {
    refused = (device == 0 && !state_has(cpu, b, kAttached) &&
               call_from<at::EXISelect, at::__EXIProbe>(cpu, {channel}) == 0) ||
              !state_has(cpu, b, kLocked) || rt::read32(cpu, b + ecb::lock_device) != device;
  }
  // The refusal's call of OSRestoreInterrupts follows the success path's.
  if (refused) {
    restore_interrupts_from<at::EXISelect, 1>(cpu, level);
    r.gpr[3] = 0;
    return leave_saved_frame(cpu, frame);
  }
  set_state(cpu, b, kSelected);
  const u32 param = reg(channel, exi_reg::parameter);
  rt::write32(cpu, param, (rt::read32(cpu, param) & 0x405) | ppc::slw(0x80, device) | ppc::slw(frequency, 4));
  // A selected device raises no external interrupt.
  if (state_has(cpu, b, kAttached)) {
    if (channel == 0)
      call_from<at::EXISelect, at::__OSMaskInterrupts, 0>(cpu, {kChannelExternalMask});
    else if (channel == 1)
      call_from<at::EXISelect, at::__OSMaskInterrupts, 1>(cpu, {channel_mask(kChannelExternalMask, 1)});
  }
  restore_interrupts_from<at::EXISelect, 0>(cpu, level);
  r.gpr[3] = 1;
  leave_saved_frame(cpu, frame);
}

// r3 = 1, or 0 when nothing was selected or device 0 went away meanwhile.
void EXIDeselect(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 32, 28, 16);
  const u32 channel = r.gpr[3];
  const u32 b = block(channel);
  const u32 level = disable_interrupts_from<at::EXIDeselect>(cpu);
  if (!state_has(cpu, b, kSelected)) {
    restore_interrupts_from<at::EXIDeselect, 0>(cpu, level);
    r.gpr[3] = 0;
    return leave_saved_frame(cpu, frame);
  }
  clear_state(cpu, b, kSelected);
  const u32 param = reg(channel, exi_reg::parameter);
  const u32 p = rt::read32(cpu, param);
  rt::write32(cpu, param, p & 0x405);
  if (state_has(cpu, b, kAttached)) {
    if (channel == 0)
      call_from<at::EXIDeselect, at::__OSUnmaskInterrupts, 0>(cpu, {kChannelExternalMask});
    else if (channel == 1)
      call_from<at::EXIDeselect, at::__OSUnmaskInterrupts, 1>(cpu, {channel_mask(kChannelExternalMask, 1)});
  }
  restore_interrupts_from<at::EXIDeselect, 1>(cpu, level);
  if (channel != 2 && (p & 0x80))
    r.gpr[3] = call_from<at::EXIDeselect, at::__EXIProbe>(cpu, {channel}) != 0 ? 1 : 0;
  else
    r.gpr[3] = 1;
  leave_saved_frame(cpu, frame);
}

// A callback of an interrupt runs with a cleared context record of the
// handler's frame as the current context.
template <u32 Caller>
void call_in_own_context(Cpu& cpu, u32 callback, u32 channel, u32 local, u32 context) {
  call_from<Caller, at::OSClearContext, 0>(cpu, {local});
  call_from<Caller, at::OSSetCurrentContext, 0>(cpu, {local});
  set_args(cpu, {channel, context});
  call_pointer_from<Caller>(cpu, callback);
  call_from<Caller, at::OSClearContext, 1>(cpu, {local});
  call_from<Caller, at::OSSetCurrentContext, 1>(cpu, {context});
}

u32 channel_of(u32 interrupt, u32 first) { return u32((i32(i16(interrupt)) - i32(first)) / 3); }

void EXIIntrruptHandler(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 760, 29, 748);
  const u32 channel = channel_of(r.gpr[3], 9), context = r.gpr[4];
  const u32 param = reg(channel, exi_reg::parameter);
  rt::write32(cpu, param, (rt::read32(cpu, param) & kKeepFlags) | kExiFlag);
  const u32 callback = rt::read32(cpu, block(channel) + ecb::exi_callback);
  if (callback != 0) call_in_own_context<at::EXIIntrruptHandler>(cpu, callback, channel, r.gpr[1] + 24, context);
  leave_saved_frame(cpu, frame);
}

// The transfer is completed here only when it has a callback; otherwise
// EXISync completes it.
void TCIntrruptHandler(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 760, 28, 744);
  const u32 interrupt = r.gpr[3], context = r.gpr[4];
  const u32 channel = channel_of(interrupt, 10);
  const u32 b = block(channel);
  call_from<at::TCIntrruptHandler, at::__OSMaskInterrupts>(cpu, {ppc::srw(0x80000000, interrupt)});
  const u32 param = reg(channel, exi_reg::parameter);
  rt::write32(cpu, param, (rt::read32(cpu, param) & kKeepFlags) | kTransferFlag);
  const u32 callback = rt::read32(cpu, b + ecb::transfer_callback);
  if (callback != 0) {
    rt::write32(cpu, b + ecb::transfer_callback, 0);
    complete_transfer(cpu, channel, b);
    call_in_own_context<at::TCIntrruptHandler>(cpu, callback, channel, r.gpr[1] + 32, context);
  }
  leave_saved_frame(cpu, frame);
}

// The attached device was removed: its callback runs once.
void EXTIntrruptHandler(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 752);
  const u32 channel = channel_of(cpu.regs.gpr[3], 11), context = cpu.regs.gpr[4];
  const u32 b = block(channel);
  const u32 local = cpu.regs.gpr[1] + 16;
  call_from<kBody, at::__OSMaskInterrupts>(cpu, {channel_mask(kChannelAllMasks, channel)});
  rt::write32(cpu, reg(channel, exi_reg::parameter), 0);
  const u32 callback = rt::read32(cpu, b + ecb::external_callback);
  clear_state(cpu, b, kAttached);
  if (callback == 0) return;
  call_from<kBody, at::OSClearContext, 0>(cpu, {local});
  call_from<kBody, at::OSSetCurrentContext, 0>(cpu, {local});
  rt::write32(cpu, b + ecb::external_callback, 0);
  set_args(cpu, {channel, context});
  call_pointer_from<kBody>(cpu, callback);
  call_from<kBody, at::OSClearContext, 1>(cpu, {local});
  call_from<kBody, at::OSSetCurrentContext, 1>(cpu, {context});
}

void EXIInit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  call_from<kBody, at::__OSMaskInterrupts>(cpu, {0x7F8000});
  for (u32 channel = 0; channel < 3; ++channel) rt::write32(cpu, reg(channel, exi_reg::parameter), 0);
  rt::write32(cpu, reg(0, exi_reg::parameter), 0x2000);
  constexpr u32 kHandlers[] = {at::EXIIntrruptHandler, at::TCIntrruptHandler, at::EXTIntrruptHandler};
  for (u32 n = 9; n <= 16; ++n) call_from<kBody, at::__OSSetInterruptHandler>(cpu, {n, kHandlers[(n - 9) % 3]});
  if (call_from<kBody, at::OSGetConsoleType>(cpu) & 0x10000000) {
    rt::write32(cpu, probe_start(1), 0);
    rt::write32(cpu, probe_start(0), 0);
    rt::write32(cpu, block(1) + ecb::id_time, 0);
    rt::write32(cpu, block(0) + ecb::id_time, 0);
    call_from<kBody, at::__EXIProbe, 0>(cpu, {0});
    call_from<kBody, at::__EXIProbe, 1>(cpu, {1});
  }
}

// r3 = 1 locked; 0 when the channel is locked already, the callback then
// queued (once per device) to learn of the unlock.
void EXILock(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 channel = cpu.regs.gpr[3], device = cpu.regs.gpr[4], callback = cpu.regs.gpr[5];
  const u32 b = block(channel);
  const u32 level = disable_interrupts_from<kBody>(cpu);
  if (state_has(cpu, b, kLocked)) {
    if (callback != 0) {
      const i32 count = i32(rt::read32(cpu, b + ecb::waiter_count));
      bool queued = false;
      for (i32 i = 0; i < count && !queued; ++i) queued = rt::read32(cpu, b + ecb::waiters + 8 * u32(i)) == device;
      if (!queued) {
        const u32 waiter = b + ecb::waiters + 8 * u32(count);
        rt::write32(cpu, waiter + 4, callback);
        rt::write32(cpu, waiter, device);
        rt::write32(cpu, b + ecb::waiter_count, rt::read32(cpu, b + ecb::waiter_count) + 1);
      }
    }
    restore_interrupts_from<kBody, 0>(cpu, level);
    cpu.regs.gpr[3] = 0;
    return;
  }
  set_state(cpu, b, kLocked);
  rt::write32(cpu, b + ecb::lock_device, device);
  call_from<kBody, at::SetExiInterruptMask>(cpu, {channel, b});
  restore_interrupts_from<kBody, 1>(cpu, level);
  cpu.regs.gpr[3] = 1;
}

// Clears the lock and calls the oldest waiter's callback (interrupts still
// disabled); r3 = 0 when the channel was not locked.
template <u32 Caller, u32 KDisable, u32 KRestore>
u32 unlock(Cpu& cpu, u32 channel, u32 b) {
  const u32 level = disable_interrupts_from<Caller, KDisable>(cpu);
  if (!state_has(cpu, b, kLocked)) {
    restore_interrupts_from<Caller, KRestore>(cpu, level);
    return 0;
  }
  clear_state(cpu, b, kLocked);
  call_from<Caller, at::SetExiInterruptMask>(cpu, {channel, b});
  if (i32(rt::read32(cpu, b + ecb::waiter_count)) > 0) {
    const u32 callback = rt::read32(cpu, b + ecb::waiters + 4);
    const u32 count = rt::read32(cpu, b + ecb::waiter_count) - 1;
    rt::write32(cpu, b + ecb::waiter_count, count);
    if (i32(count) > 0) call_from<Caller, at::memmove>(cpu, {b + ecb::waiters, b + ecb::waiters + 8, 8 * count});
    set_args(cpu, {channel, 0});
    call_pointer_from<Caller>(cpu, callback);
  }
  restore_interrupts_from<Caller, KRestore + 1>(cpu, level);
  return 1;
}

void EXIUnlock(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 32, 28, 16);
  const u32 channel = cpu.regs.gpr[3];
  const u32 result = unlock<at::EXIUnlock, 0, 0>(cpu, channel, block(channel));
  cpu.regs.gpr[3] = result;
  leave_saved_frame(cpu, frame);
}

void EXIGetState(Cpu& cpu) { cpu.regs.gpr[3] = state(cpu, block(cpu.regs.gpr[3])); }

// The unlocked callback that EXIGetID queues: the deferred ID read.
void UnlockedHandler(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  call_from<kBody, at::EXIGetID>(cpu, {cpu.regs.gpr[3], 0, cpu.regs.gpr[1] + 16});
}

// Reads the 32-bit ID of device r4 into the word at r5 with the command
// 0x0000. Device 0 of channels 0 and 1 is a removable device: its ID is
// cached for as long as it stays in, and attached for the read. r3 = 0 on
// failure, else the ID time (removable device) or 1.
void EXIGetID(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::EXIGetID;
  const SavedFrame frame = enter_saved_frame(cpu, 64, 24, 32);
  const u32 channel = r.gpr[3], device = r.gpr[4], id = r.gpr[5];
  const u32 b = block(channel);
  const u32 command = r.gpr[1] + 28;
  const bool removable = i32(channel) < 2 && device == 0;
  u32 start = 0;
  if (removable) {
    if (call_from<F, at::__EXIProbe, 0>(cpu, {channel}) == 0) {
      r.gpr[3] = 0;
      return leave_saved_frame(cpu, frame);
    }
    if (rt::read32(cpu, b + ecb::id_time) == rt::read32(cpu, probe_start(channel))) {
      rt::write32(cpu, id, rt::read32(cpu, b + ecb::id));
      r.gpr[3] = rt::read32(cpu, b + ecb::id_time);
      return leave_saved_frame(cpu, frame);
    }
    if (!attach<F, 0, 0, 1>(cpu, channel, b, 0)) {
      r.gpr[3] = 0;
      return leave_saved_frame(cpu, frame);
    }
    start = rt::read32(cpu, probe_start(channel));
  }
  bool failed = call_from<F, at::EXILock>(cpu, {channel, device, removable ? at::UnlockedHandler : 0}) == 0;
  if (!failed) {
    failed = call_from<F, at::EXISelect>(cpu, {channel, device, 0}) == 0;
    if (!failed) {
      rt::write32(cpu, command, 0);
      failed |= call_from<F, at::EXIImm, 0>(cpu, {channel, command, 2, 1, 0}) == 0;
      failed |= call_from<F, at::EXISync, 0>(cpu, {channel}) == 0;
      failed |= call_from<F, at::EXIImm, 1>(cpu, {channel, id, 4, 0, 0}) == 0;
      failed |= call_from<F, at::EXISync, 1>(cpu, {channel}) == 0;
      failed |= call_from<F, at::EXIDeselect>(cpu, {channel}) == 0;
    }
    unlock<F, 1, 2>(cpu, channel, b);
  }
  if (removable) {
    detach<F, 2, 4>(cpu, channel, b);
    const u32 level = disable_interrupts_from<F, 3>(cpu);
    failed |= rt::read32(cpu, probe_start(channel)) != start;
    if (!failed) {
      rt::write32(cpu, b + ecb::id, rt::read32(cpu, id));
      rt::write32(cpu, b + ecb::id_time, start);
    }
    restore_interrupts_from<F, 7>(cpu, level);
    r.gpr[3] = failed ? 0 : rt::read32(cpu, b + ecb::id_time);
  } else {
    r.gpr[3] = failed ? 0 : 1;
  }
  leave_saved_frame(cpu, frame);
}

constexpr Port kPorts[] = {
    {at::SetExiInterruptMask, SetExiInterruptMask, rt::return_kind::none},
    {at::EXIImm, EXIImm, rt::return_kind::r3},
    {at::EXIImmEx, EXIImmEx, rt::return_kind::r3},
    {at::EXIDma, EXIDma, rt::return_kind::r3},
    {at::EXISync, EXISync, rt::return_kind::r3},
    {at::EXIClearInterrupts, EXIClearInterrupts, rt::return_kind::r3},
    {at::EXISetExiCallback, EXISetExiCallback, rt::return_kind::r3},
    {at::__EXIProbe, __EXIProbe, rt::return_kind::r3},
    {at::EXIProbe, EXIProbe, rt::return_kind::r3},
    {at::EXIProbeEx, EXIProbeEx, rt::return_kind::r3},
    {at::EXIAttach, EXIAttach, rt::return_kind::r3},
    {at::EXIDetach, EXIDetach, rt::return_kind::r3},
    {at::EXISelect, EXISelect, rt::return_kind::r3},
    {at::EXIDeselect, EXIDeselect, rt::return_kind::r3},
    {at::EXIIntrruptHandler, EXIIntrruptHandler, rt::return_kind::none},
    {at::TCIntrruptHandler, TCIntrruptHandler, rt::return_kind::none},
    {at::EXTIntrruptHandler, EXTIntrruptHandler, rt::return_kind::none},
    {at::EXIInit, EXIInit, rt::return_kind::none},
    {at::EXILock, EXILock, rt::return_kind::r3},
    {at::EXIUnlock, EXIUnlock, rt::return_kind::r3},
    {at::EXIGetState, EXIGetState, rt::return_kind::r3},
    {at::UnlockedHandler, UnlockedHandler, rt::return_kind::none},
    {at::EXIGetID, EXIGetID, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSExi

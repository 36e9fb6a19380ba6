// The SDK's audio-interface driver: the DMA that plays the DSP's output
// blocks, the stream's play state, rates and volumes, the DSP rate, the
// sample-rate converter's start-up wait, and the two AI interrupt handlers
// with their switch to a separate callback stack.
#include "game/port.h"
#include "game/records/audio_registers.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_int64.h"

namespace korv::game::tu::u_vessark_ai_ai {
namespace {

namespace at {
// Guest addresses. The names down to __AI_SRC_INIT are the entries this unit implements and key
// the port table at the end. The next five are OS routines it calls, and the rest are guest
// globals.
constexpr u32 AIRegisterDMACallback = 0x803503E4;
constexpr u32 AIInitDMA = 0x80350428;
constexpr u32 AIStartDMA = 0x803504B0;
constexpr u32 AISetStreamPlayState = 0x803504C8;
constexpr u32 AIGetStreamPlayState = 0x803505A0;
constexpr u32 AISetDSPSampleRate = 0x803505B0;
constexpr u32 AIGetDSPSampleRate = 0x80350690;
constexpr u32 __AI_set_stream_sample_rate = 0x803506A4;
constexpr u32 AIGetStreamSampleRate = 0x80350778;
constexpr u32 AISetStreamVolLeft = 0x80350788;
constexpr u32 AIGetStreamVolLeft = 0x803507A4;
constexpr u32 AISetStreamVolRight = 0x803507B4;
constexpr u32 AIGetStreamVolRight = 0x803507D0;
constexpr u32 AIInit = 0x803507E0;
constexpr u32 __AISHandler = 0x80350944;
constexpr u32 __AIDHandler = 0x803509C0;
constexpr u32 __AICallbackStackSwitch = 0x80350A50;
constexpr u32 __AI_SRC_INIT = 0x80350AA8;
constexpr u32 OSSetCurrentContext = 0x8034508C;
constexpr u32 OSClearContext = 0x80345254;
constexpr u32 __OSSetInterruptHandler = 0x803473B0;
constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
constexpr u32 OSGetTime = 0x8034C3F0;
constexpr u32 __AIS_Callback = 0x804D7470;
constexpr u32 __AID_Callback = 0x804D7474;
constexpr u32 __CallbackStack = 0x804D7478;
constexpr u32 __OldStack = 0x804D747C;
constexpr u32 __AI_init_flag = 0x804D7480;
// From here on each global is a 64-bit tick count, high word first, which is why the addresses lie
// 8 apart. AIInit stores the two words separately and __AI_SRC_INIT reads them as one value.
constexpr u32 bound_32KHz = 0x804D7488;
constexpr u32 bound_48KHz = 0x804D7490;
constexpr u32 min_wait = 0x804D7498;
constexpr u32 max_wait = 0x804D74A0;
constexpr u32 buffer = 0x804D74A8;
}  // namespace at

namespace reg = audio_registers;

constexpr u32 kBusClock = 0x800000F8;
constexpr u32 kAiDmaInterrupt = 5;
constexpr u32 kAiInterrupt = 8;
// A mask is 0x80000000 shifted right by the interrupt number: 5 gives 0x04000000 and 8 gives
// 0x00800000. Number and mask have to change together.
constexpr u32 kAiDmaInterruptMask = 0x04000000;
constexpr u32 kAiInterruptMask = 0x00800000;
// Bit 15 of the DMA control halfword; the 15 bits below it hold the block count.
constexpr u32 kDmaRunning = 0x8000;

// Play state, stream rate, DSP rate, counter reset and interrupt status share this one word, so a
// change to one field has to write the others back as read.
u32 control(Cpu& cpu) { return rt::read32(cpu, reg::kAiControl); }
void set_control(Cpu& cpu, u32 value) { rt::write32(cpu, reg::kAiControl, value); }
// One read-modify-write of the AI control register: (old & ~clear) | set.
void update_control(Cpu& cpu, u32 clear, u32 set) { set_control(cpu, (control(cpu) & ~clear) | set); }
// Here the mask names the bits to keep, the opposite sense to update_control's clear mask. The set
// value is not masked, so whatever the caller passes outside the field reaches the register too.
void update_half(Cpu& cpu, u32 addr, u32 keep, u32 set) {
  rt::write16(cpu, addr, u16((rt::read16(cpu, addr) & keep) | set));
}

// Swaps the DMA callback with interrupts masked; r3 = the previous one.
void AIRegisterDMACallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  // Taken out of r3 before the interrupt calls, because the PowerPC convention uses r3 for the
  // first argument and the result.
  const u32 callback = cpu.regs.gpr[3];
  const u32 old = rt::read32(cpu, at::__AID_Callback);
  const u32 level = disable_interrupts_from<kBody>(cpu);
  rt::write32(cpu, at::__AID_Callback, callback);
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = old;
}

// Points the DMA at a block; a running DMA takes it at its next block.
void AIInitDMA(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 24, 30, 16);
  // Address and length move to r30 and r31, which calls preserve. The frame numbers agree with
  // that: two registers at offset 16 fill a 24-byte frame, 16 + 2 * 4 = 24.
  r.gpr[30] = r.gpr[3];
  r.gpr[31] = r.gpr[4];
  const u32 level = call_from<at::AIInitDMA, os_interrupts::OSDisableInterrupts>(cpu);
  const u32 addr = r.gpr[30];
  // The address is split over two halfwords under masked interrupts, so that no handler meets a
  // half-written one: 0x01234560 becomes 0x0123 and 0x4560. The low register keeps its bottom five
  // bits, so the address should be 32-byte aligned.
  update_half(cpu, reg::kAiDmaStartHigh, 0xFC00, addr >> 16);
  update_half(cpu, reg::kAiDmaStartLow, 0x001F, addr & 0xFFFF);
  // The length is counted in 32-byte blocks, a remainder being dropped: 640 bytes give 20. Keeping
  // only bit 15 replaces the old count without starting or stopping the DMA. Lengths must stay
  // below 0x100000, since 0x100000 >> 5 is 0x8000, the running bit itself.
  update_half(cpu, reg::kAiDmaControl, kDmaRunning, (r.gpr[31] >> 5) & 0xFFFF);
  call_from<at::AIInitDMA, os_interrupts::OSRestoreInterrupts>(cpu, {level});
  leave_saved_frame(cpu, frame);
}

// Sets only the running bit, so address and length must already have been set through AIInitDMA.
void AIStartDMA(Cpu& cpu) { update_half(cpu, reg::kAiDmaControl, 0xFFFF, kDmaRunning); }

// Starting the stream at the 32 kHz stream rate restarts the rate converter
// with both volumes down; they come back crosswise.
void AISetStreamPlayState(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 32, 29, 20);
  r.gpr[29] = r.gpr[3];
  const u32 state = r.gpr[29];
  constexpr u32 F = at::AISetStreamPlayState;
  // A request for the state already in force touches no register and, above all, does not repeat
  // the slow converter restart.
  if (state != call_from<F, at::AIGetStreamPlayState>(cpu)) {
    if (call_from<F, at::AIGetStreamSampleRate>(cpu) == 0 && state == 1) {
      r.gpr[31] = call_from<F, at::AIGetStreamVolRight>(cpu) & 0xFF;
      r.gpr[30] = call_from<F, at::AIGetStreamVolLeft>(cpu) & 0xFF;
      // The trailing 0 and 1 tell apart the two calls this function makes to the same target.
      call_from<F, at::AISetStreamVolRight, 0>(cpu, {0});
      call_from<F, at::AISetStreamVolLeft, 0>(cpu, {0});
      // Interrupts stay masked across the restart because __AI_SRC_INIT times single counter
      // steps, and a handler running in between would lengthen the measure.
      const u32 level = call_from<F, os_interrupts::OSDisableInterrupts>(cpu);
      call_from<F, at::__AI_SRC_INIT>(cpu);
      update_control(cpu, 0, reg::kAiResetCounter);
      // __AI_SRC_INIT returns with the stream stopped, so playback has to be switched on here.
      update_control(cpu, 0, reg::kAiStreamPlaying);
      call_from<F, os_interrupts::OSRestoreInterrupts>(cpu, {level});
      call_from<F, at::AISetStreamVolLeft, 1>(cpu, {r.gpr[31]});
      call_from<F, at::AISetStreamVolRight, 1>(cpu, {r.gpr[30]});
    } else {
      // Covers every stop, and a start at stream rate 1. The old bit is cleared first so that
      // state 0 really stops the stream.
      update_control(cpu, reg::kAiStreamPlaying, state);
    }
  }
  leave_saved_frame(cpu, frame);
}

void AIGetStreamPlayState(Cpu& cpu) { cpu.regs.gpr[3] = control(cpu) & reg::kAiStreamPlaying; }

// Rate 0 restarts the rate converter with the stream volumes down and the
// play state and stream rate as they were.
void AISetDSPSampleRate(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 40, 26, 16);
  r.gpr[26] = r.gpr[3];
  const u32 rate = r.gpr[26];
  constexpr u32 F = at::AISetDSPSampleRate;
  if (rate != call_from<F, at::AIGetDSPSampleRate>(cpu)) {
    // The bit is inverted against the rate number: clear reads back as rate 1. For any non-zero
    // rate this write is therefore the whole change, and only rate 0 goes on to the restart.
    update_control(cpu, reg::kAiDspRate, 0);
    if (rate == 0) {
      r.gpr[31] = call_from<F, at::AIGetStreamVolLeft>(cpu) & 0xFF;
      r.gpr[30] = call_from<F, at::AIGetStreamVolRight>(cpu) & 0xFF;
      // Play state and stream rate are saved because __AI_SRC_INIT overwrites both and leaves them
      // cleared.
      r.gpr[29] = control(cpu) & reg::kAiStreamPlaying;
      r.gpr[28] = call_from<F, at::AIGetStreamSampleRate>(cpu);
      call_from<F, at::AISetStreamVolLeft, 0>(cpu, {0});
      call_from<F, at::AISetStreamVolRight, 0>(cpu, {0});
      r.gpr[27] = call_from<F, os_interrupts::OSDisableInterrupts>(cpu);
      call_from<F, at::__AI_SRC_INIT>(cpu);
      update_control(cpu, 0, reg::kAiResetCounter);
      // The getter returned the rate as 0 or 1, and the shift puts it back at bit 1 of the control
      // register.
      update_control(cpu, reg::kAiStreamRate, r.gpr[28] << 1);
      update_control(cpu, reg::kAiStreamPlaying, r.gpr[29]);
      // The DSP rate bit goes on only after the converter has been restarted, still with
      // interrupts masked.
      update_control(cpu, 0, reg::kAiDspRate);
      call_from<F, os_interrupts::OSRestoreInterrupts>(cpu, {r.gpr[27]});
      call_from<F, at::AISetStreamVolLeft, 1>(cpu, {r.gpr[31]});
      call_from<F, at::AISetStreamVolRight, 1>(cpu, {r.gpr[30]});
    }
  }
  leave_saved_frame(cpu, frame);
}

void AIGetDSPSampleRate(Cpu& cpu) { cpu.regs.gpr[3] = (control(cpu) & reg::kAiDspRate) == 0 ? 1 : 0; }

// The stream rate changes under a restarted rate converter, with the DSP
// rate bit held clear meanwhile and the play state set again afterwards.
void __AI_set_stream_sample_rate(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 48, 25, 20);
  r.gpr[25] = r.gpr[3];
  const u32 rate = r.gpr[25];
  constexpr u32 F = at::__AI_set_stream_sample_rate;
  if (rate != call_from<F, at::AIGetStreamSampleRate>(cpu)) {
    // Play state, volumes and the DSP rate bit are collected before anything changes; the restart
    // and the writes around it would lose them.
    r.gpr[31] = control(cpu) & reg::kAiStreamPlaying;
    r.gpr[30] = call_from<F, at::AIGetStreamVolLeft>(cpu) & 0xFF;
    r.gpr[29] = call_from<F, at::AIGetStreamVolRight>(cpu) & 0xFF;
    call_from<F, at::AISetStreamVolRight, 0>(cpu, {0});
    call_from<F, at::AISetStreamVolLeft, 0>(cpu, {0});
    r.gpr[28] = control(cpu) & reg::kAiDspRate;
    update_control(cpu, reg::kAiDspRate, 0);
    r.gpr[27] = call_from<F, os_interrupts::OSDisableInterrupts>(cpu);
    call_from<F, at::__AI_SRC_INIT>(cpu);
    // The bit was cleared above, so ORing the saved one in is enough to restore either value.
    update_control(cpu, 0, r.gpr[28]);
    update_control(cpu, 0, reg::kAiResetCounter);
    // The rate must be 0 or 1. The shifted value is ORed in unmasked, so a 2 would set bit 2,
    // outside the rate field.
    update_control(cpu, reg::kAiStreamRate, rate << 1);
    call_from<F, os_interrupts::OSRestoreInterrupts>(cpu, {r.gpr[27]});
    // The converter start-up left the stream stopped, so a saved state of 1 counts as a change
    // here, and at rate 0 it runs the start-up a second time. That call reads and rewrites the
    // volumes while both are 0, so the real volumes have to follow it.
    call_from<F, at::AISetStreamPlayState>(cpu, {r.gpr[31]});
    call_from<F, at::AISetStreamVolLeft, 1>(cpu, {r.gpr[30]});
    call_from<F, at::AISetStreamVolRight, 1>(cpu, {r.gpr[29]});
  }
  leave_saved_frame(cpu, frame);
}

void AIGetStreamSampleRate(Cpu& cpu) { cpu.regs.gpr[3] = (control(cpu) >> 1) & 1; }

// Left is the low byte of the volume word and right the byte above. Setting left to 0x80 turns
// 0x4020 into 0x4080; setting right to 0x80 gives 0x8020. Higher bits of the argument are dropped.
void AISetStreamVolLeft(Cpu& cpu) {
  const u32 volume = rt::read32(cpu, reg::kAiVolume);
  rt::write32(cpu, reg::kAiVolume, (volume & ~0xFFu) | (cpu.regs.gpr[3] & 0xFF));
}

void AIGetStreamVolLeft(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, reg::kAiVolume) & 0xFF; }

void AISetStreamVolRight(Cpu& cpu) {
  const u32 volume = rt::read32(cpu, reg::kAiVolume);
  rt::write32(cpu, reg::kAiVolume, (volume & ~0xFF00u) | ((cpu.regs.gpr[3] << 8) & 0xFF00));
}

void AIGetStreamVolRight(Cpu& cpu) { cpu.regs.gpr[3] = (rt::read32(cpu, reg::kAiVolume) >> 8) & 0xFF; }

// x / 8000 as the guest code divides: the high word of x times 0x10624DD3,
// shifted right by 9.
u32 over_8000(u32 x) { return u32((u64(x) * 0x10624DD3u) >> 32) >> 9; }

// One-time start-up: the converter's timing bounds from the bus clock,
// the stream rate 1 and DSP rate 0, the callbacks cleared and both AI
// interrupts installed.
void AIInit(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 24, 30, 16);
  r.gpr[30] = r.gpr[3];
  constexpr u32 F = at::AIInit;
  // A later call changes nothing, not even the callback stack, whatever r3 holds.
  if (rt::read32(cpu, at::__AI_init_flag) != 1) {
    // The time base runs at a quarter of the bus clock, so h is the number of ticks in 8
    // microseconds. At 162 MHz that is 40500000 / 125000 = 324.
    const u32 h = (rt::read32(cpu, kBusClock) >> 2) / 125000;
    // With h in ticks per 8000 ns, h * ns / 8000 turns nanoseconds into ticks. For h = 324, 31524
    // ns give 1276 ticks and 42024 ns give 1701.
    rt::write32(cpu, at::bound_32KHz + 4, over_8000(h * 31524));
    rt::write32(cpu, at::bound_48KHz + 4, over_8000(h * 42024));
    // The same conversion with the fraction reduced: 2688 / 512 equals 42000 / 8000. For h = 324
    // the minimum wait is 1701 ticks, the tolerance 121 and the maximum wait 2551.
    rt::write32(cpu, at::min_wait + 4, (h * 2688) >> 9);
    rt::write32(cpu, at::buffer + 4, (h * 192) >> 9);
    rt::write32(cpu, at::max_wait + 4, (h * 4032) >> 9);
    for (const u32 global : {at::bound_32KHz, at::bound_48KHz, at::min_wait, at::max_wait, at::buffer})
      rt::write32(cpu, global, 0);
    update_control(cpu, 0, reg::kAiResetCounter);
    rt::write32(cpu, reg::kAiVolume, rt::read32(cpu, reg::kAiVolume) & ~0xFF00u);
    rt::write32(cpu, reg::kAiVolume, rt::read32(cpu, reg::kAiVolume) & ~0xFFu);
    rt::write32(cpu, reg::kAiInterruptTiming, 0);
    // The bounds above must be stored first, because both rate setters can run __AI_SRC_INIT,
    // which reads them.
    call_from<F, at::__AI_set_stream_sample_rate>(cpu, {1});
    call_from<F, at::AISetDSPSampleRate>(cpu, {0});
    // Cleared before the handlers go in, so an interrupt arriving early finds no callback and is
    // only acknowledged.
    rt::write32(cpu, at::__AIS_Callback, 0);
    rt::write32(cpu, at::__AID_Callback, 0);
    // May be 0, in which case __AIDHandler calls the callback on the current stack.
    rt::write32(cpu, at::__CallbackStack, r.gpr[30]);
    // Each handler is installed before its interrupt is unmasked.
    call_from<F, at::__OSSetInterruptHandler, 0>(cpu, {kAiDmaInterrupt, at::__AIDHandler});
    call_from<F, at::__OSUnmaskInterrupts, 0>(cpu, {kAiDmaInterruptMask});
    call_from<F, at::__OSSetInterruptHandler, 1>(cpu, {kAiInterrupt, at::__AISHandler});
    call_from<F, at::__OSUnmaskInterrupts, 1>(cpu, {kAiInterruptMask});
    rt::write32(cpu, at::__AI_init_flag, 1);
  }
  leave_saved_frame(cpu, frame);
}

// The handlers' scratch context record at r1 + 16 of their frames made
// current, and the interrupted one at the end.
template <u32 Handler>
void enter_handler_context(Cpu& cpu) {
  // r1 must still be the handler's own frame. Its 736 bytes leave 712 for the record, from offset
  // 16 up to 728, where __AISHandler's saved registers begin.
  call_from<Handler, at::OSClearContext, 0>(cpu, {cpu.regs.gpr[1] + 16});
  call_from<Handler, at::OSSetCurrentContext, 0>(cpu, {cpu.regs.gpr[1] + 16});
}
template <u32 Handler>
void leave_handler_context(Cpu& cpu) {
  call_from<Handler, at::OSClearContext, 1>(cpu, {cpu.regs.gpr[1] + 16});
  // r31 must hold the interrupted context. Both handlers copy it there from r4 on entry, and the
  // callback has to preserve it.
  call_from<Handler, at::OSSetCurrentContext, 1>(cpu, {cpu.regs.gpr[31]});
}

// The AI (sample-counter) interrupt: acknowledged, then the callback with
// the sample count.
void __AISHandler(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 736, 30, 728);
  r.gpr[31] = r.gpr[4];
  update_control(cpu, 0, reg::kAiInterruptStatus);
  enter_handler_context<at::__AISHandler>(cpu);
  const u32 callback = rt::read32(cpu, at::__AIS_Callback);
  if (callback != 0) {
    // The count is read only after the null check and passed in r3 as the callback's argument.
    r.gpr[3] = rt::read32(cpu, reg::kAiSampleCounter);
    call_pointer_from<at::__AISHandler>(cpu, callback);
  }
  leave_handler_context<at::__AISHandler>(cpu);
  leave_saved_frame(cpu, frame);
}

// The AI-DMA interrupt: only the DMA status bit acknowledged, then the DMA
// callback, on the callback stack when AIInit was given one.
void __AIDHandler(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 736, 31, 732);
  r.gpr[31] = r.gpr[4];
  // These status bits clear when written as 1. The mask drops 0x20 and 0x80, so a pending ARAM or
  // DSP interrupt is not acknowledged by accident: a read of 0x0028 is written back as 0x0008.
  update_half(cpu, reg::kDspControl, 0xFF5F, 0x0008);
  enter_handler_context<at::__AIDHandler>(cpu);
  const u32 callback = rt::read32(cpu, at::__AID_Callback);
  if (callback != 0) {
    if (rt::read32(cpu, at::__CallbackStack) != 0)
      call_from<at::__AIDHandler, at::__AICallbackStackSwitch>(cpu, {callback});
    else
      call_pointer_from<at::__AIDHandler>(cpu, callback);
  }
  leave_handler_context<at::__AIDHandler>(cpu);
  leave_saved_frame(cpu, frame);
}

void __AICallbackStackSwitch(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 callback = cpu.regs.gpr[3];
  // The old stack pointer lives in one global word, so a second switch must not begin before the
  // first has returned.
  rt::write32(cpu, at::__OldStack, cpu.regs.gpr[1]);
  // The stack grows down from the address given to AIInit. The 8 bytes leave room for the back
  // chain and the link register word that a PowerPC callee stores in its caller's frame.
  cpu.regs.gpr[1] = rt::read32(cpu, at::__CallbackStack) - 8;
  call_pointer_from<kBody>(cpu, callback);
  // r1 has to be back on the old stack before this function's own frame is left.
  cpu.regs.gpr[1] = rt::read32(cpu, at::__OldStack);
}

// K numbers the three places that read the time. The 64-bit result comes back in the pair r3 and
// r4.
template <u32 K>
i64 src_time(Cpu& cpu) {
  call_from<at::__AI_SRC_INIT, at::OSGetTime, K>(cpu);
  return i64(r3_r4(cpu));
}

// Reads the sample counter until it differs from its first reading.
void wait_counter_step(Cpu& cpu) {
  // The stream must be playing: without a moving counter the loop below never ends, as it has no
  // time limit.
  const u32 c = rt::read32(cpu, reg::kAiSampleCounter);
  while (rt::read32(cpu, reg::kAiSampleCounter) == c) {
  }
}

// Measures one sample-counter step right after a stream-rate change (at
// 32 kHz, then at 48 kHz) until the measure falls clear of the two bounds,
// then waits the fixed time the measure chose.
void __AI_SRC_INIT(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 48, 26, 24);
  const auto value = [&](u32 global) { return i64(rt::read64(cpu, global)); };
  i64 t2 = 0;
  i64 wait = 0;
  for (bool done = false; !done;) {
    // Each round first waits for a counter change at stream rate 0, so that t1 falls right after a
    // sample edge, then switches the rate and times the next edge.
    update_control(cpu, 0, reg::kAiResetCounter);
    update_control(cpu, reg::kAiStreamRate, 0);
    update_control(cpu, 0, reg::kAiStreamPlaying);
    wait_counter_step(cpu);
    const i64 t1 = src_time<0>(cpu);
    update_control(cpu, 0, reg::kAiStreamRate);
    update_control(cpu, 0, reg::kAiStreamPlaying);
    wait_counter_step(cpu);
    t2 = src_time<1>(cpu);
    const i64 d = t2 - t1;
    // Every round ends with the stream stopped and its rate bit clear. Callers rely on this and
    // put back their own rate and play state.
    update_control(cpu, reg::kAiStreamRate, 0);
    update_control(cpu, reg::kAiStreamPlaying, 0);
    const i64 bound32 = value(at::bound_32KHz);
    const i64 tolerance = value(at::buffer);
    // With h = 324 the bounds are 1276 and 1701 and the tolerance 121. A step below 1155 ticks
    // takes the minimum wait, and one from 1397 to 1579 the maximum. Steps from 1155 to 1396, or
    // from 1580 up, lie too near a bound or beyond the upper one, so the measurement is repeated.
    if (d < bound32 - tolerance) {
      wait = value(at::min_wait);
      done = true;
    } else if (d < bound32 + tolerance) {
    } else if (d < value(at::bound_48KHz) - tolerance) {
      wait = value(at::max_wait);
      done = true;
    }
  }
  // The wait counts from the measured edge t2, not from now, so time spent on the comparisons is
  // not added.
  const i64 target = t2 + wait;
  while (src_time<2>(cpu) < target) {
  }
  leave_saved_frame(cpu, frame);
}

// Ties each guest address to its function and to where its result is returned; the volume getters
// return just a byte in r3. Entries must stay in ascending address order.
constexpr Port kPorts[] = {
    {at::AIRegisterDMACallback, AIRegisterDMACallback, rt::return_kind::r3},
    {at::AIInitDMA, AIInitDMA, rt::return_kind::none},
    {at::AIStartDMA, AIStartDMA, rt::return_kind::none},
    {at::AISetStreamPlayState, AISetStreamPlayState, rt::return_kind::none},
    {at::AIGetStreamPlayState, AIGetStreamPlayState, rt::return_kind::r3},
    {at::AISetDSPSampleRate, AISetDSPSampleRate, rt::return_kind::none},
    {at::AIGetDSPSampleRate, AIGetDSPSampleRate, rt::return_kind::r3},
    {at::__AI_set_stream_sample_rate, __AI_set_stream_sample_rate, rt::return_kind::none},
    {at::AIGetStreamSampleRate, AIGetStreamSampleRate, rt::return_kind::r3},
    {at::AISetStreamVolLeft, AISetStreamVolLeft, rt::return_kind::none},
    {at::AIGetStreamVolLeft, AIGetStreamVolLeft, rt::return_kind::r3_byte},
    {at::AISetStreamVolRight, AISetStreamVolRight, rt::return_kind::none},
    {at::AIGetStreamVolRight, AIGetStreamVolRight, rt::return_kind::r3_byte},
    {at::AIInit, AIInit, rt::return_kind::none},
    {at::__AISHandler, __AISHandler, rt::return_kind::none},
    {at::__AIDHandler, __AIDHandler, rt::return_kind::none},
    {at::__AICallbackStackSwitch, __AICallbackStackSwitch, rt::return_kind::none},
    {at::__AI_SRC_INIT, __AI_SRC_INIT, rt::return_kind::none},
};
// Stops the build when an entry is added out of address order.
static_assert(ascending(kPorts));

}  // namespace

// The one name outside the anonymous namespace; the functions above are reached through the table
// it registers.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_ai_ai

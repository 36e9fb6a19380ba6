// The start and stop of the DSP and its memory at OS start-up and reset:
// the DSP's boot code copied into main memory, the DSP reset and booted, and
// the memory it overwrote given back.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_os_OSAudioSystem {
namespace {

namespace at {
constexpr u32 __OSInitAudioSystem = 0x80344534;
constexpr u32 __OSStopAudioSystem = 0x803446F0;
constexpr u32 OSGetArenaHi = 0x803444C8;
constexpr u32 OSGetTick = 0x8034C408;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 DCFlushRange = 0x8034480C;
constexpr u32 DSPInitCode = 0x80401B70;
}  // namespace at

// DSP interface registers.
constexpr u32 kDspMailboxHigh = 0xCC005000;
constexpr u32 kDspMailboxStatus = 0xCC005004;
constexpr u32 kDspMailboxLow = 0xCC005006;
constexpr u32 kDspControl = 0xCC00500A;
constexpr u32 kAramSize = 0xCC005012;
constexpr u32 kAramDmaMain = 0xCC005020;  // words: main memory, ARAM address, length
constexpr u32 kAramDmaAram = 0xCC005024;
constexpr u32 kAramDmaLength = 0xCC005028;
constexpr u32 kAramRefresh = 0xCC005036;
constexpr u16 kControlReset = 0x0001;
constexpr u16 kControlHalt = 0x0004;
constexpr u16 kControlDmaDone = 0x0020;
constexpr u16 kControlDmaBusy = 0x0200;
constexpr u16 kControlInit = 0x0400;
constexpr u16 kControlInitStart = 0x0800;
constexpr u16 kMailboxFull = 0x8000;
constexpr u32 kDspMemory = 0x81000000;
constexpr u32 kBootBytes = 128;

u16 dsp(Cpu& cpu, u32 reg) { return rt::read16(cpu, reg); }
void set_dsp(Cpu& cpu, u32 reg, u16 value) { rt::write16(cpu, reg, value); }
void set_control_bits(Cpu& cpu, u16 bits) { set_dsp(cpu, kDspControl, u16(dsp(cpu, kDspControl) | bits)); }
void clear_control_bits(Cpu& cpu, u16 bits) { set_dsp(cpu, kDspControl, u16(dsp(cpu, kDspControl) & ~bits)); }
void wait_control_clear(Cpu& cpu, u16 bits) {
  while (dsp(cpu, kDspControl) & bits) {
  }
}

// The caller is a template argument because the start-up and the stop both wait through this
// helper.
template <u32 Caller>
void wait_ticks(Cpu& cpu, i32 ticks) {
  const u32 start = call_from<Caller, at::OSGetTick, 0>(cpu);
  // The difference is taken unsigned and then compared signed, so a tick counter that wraps still
  // counts right: a start of 0xFFFFFFF0 and a reading of 0x10 give 32 ticks passed.
  while (i32(call_from<Caller, at::OSGetTick, 1>(cpu) - start) < ticks) {
  }
}

// An ARAM DMA of 32 bytes from the start of the DSP's memory, waited for and
// acknowledged.
void aram_dma(Cpu& cpu) {
  // 0x01000000 is the physical address of kDspMemory, 0x81000000. The length goes in last because
  // writing it starts the transfer.
  rt::write32(cpu, kAramDmaMain, 0x01000000);
  rt::write32(cpu, kAramDmaAram, 0);
  rt::write32(cpu, kAramDmaLength, 0x20);
  u16 control;
  while (((control = dsp(cpu, kDspControl)) & kControlDmaDone) == 0) {
  }
  // Writing the control word back with its done bit set clears that bit; left set, it would make
  // the next aram_dma return before its own transfer had finished.
  set_dsp(cpu, kDspControl, control);
}

void __OSInitAudioSystem(Cpu& cpu) {
  constexpr u32 F = at::__OSInitAudioSystem;
  const SavedFrame frame = enter_saved_frame(cpu, 48, 25, 20);
  // The 128 bytes just below the arena's high bound are borrowed as a hiding place. The bound
  // itself is not moved, so they stay free memory whose old content is lost.
  const u32 saved = call_from<F, at::OSGetArenaHi>(cpu) - kBootBytes;
  call_from<F, at::memcpy, 0>(cpu, {saved, kDspMemory, kBootBytes});
  call_from<F, at::memcpy, 1>(cpu, {kDspMemory, at::DSPInitCode, kBootBytes});
  call_from<F, at::DCFlushRange>(cpu, {kDspMemory, kBootBytes});
  set_dsp(cpu, kAramSize, 0x43);
  set_dsp(cpu, kDspControl, 0x08AC);
  set_control_bits(cpu, kControlReset);
  wait_control_clear(cpu, kControlReset);
  set_dsp(cpu, kDspMailboxHigh, 0);
  // Empties the mailbox: the low half is read after each status check, also after the one that
  // finds it empty, so one pass runs in either case.
  for (bool full = true; full;) {
    full = (dsp(cpu, kDspMailboxStatus) & kMailboxFull) != 0;
    dsp(cpu, kDspMailboxLow);
  }
  aram_dma(cpu);
  wait_ticks<F>(cpu, 2194);
  aram_dma(cpu);
  clear_control_bits(cpu, kControlInitStart);
  wait_control_clear(cpu, kControlInit);
  clear_control_bits(cpu, kControlHalt);
  while ((dsp(cpu, kDspMailboxStatus) & kMailboxFull) == 0) {
  }
  dsp(cpu, kDspMailboxLow);
  // The DSP is halted and reset again before the borrowed memory is put back, so it is not at work
  // on these bytes while they change.
  set_control_bits(cpu, kControlHalt);
  set_dsp(cpu, kDspControl, 0x08AC);
  set_control_bits(cpu, kControlReset);
  wait_control_clear(cpu, kControlReset);
  call_from<F, at::memcpy, 2>(cpu, {kDspMemory, saved, kBootBytes});
  leave_saved_frame(cpu, frame);
}

void __OSStopAudioSystem(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 16, 30, 8);
  // 0x0804 is kControlInitStart with kControlHalt, so the DSP stands still while the waits below
  // let init and a running DMA come to an end.
  set_dsp(cpu, kDspControl, 0x0804);
  // kMailboxFull serves here for its value alone: bit 15 of this register is cleared and the rest
  // kept.
  set_dsp(cpu, kAramRefresh, u16(dsp(cpu, kAramRefresh) & ~kMailboxFull));
  wait_control_clear(cpu, kControlInit);
  wait_control_clear(cpu, kControlDmaBusy);
  set_dsp(cpu, kDspControl, 0x08AC);
  set_dsp(cpu, kDspMailboxHigh, 0);
  while (dsp(cpu, kDspMailboxStatus) & kMailboxFull) {
  }
  wait_ticks<at::__OSStopAudioSystem>(cpu, 44);
  set_control_bits(cpu, kControlReset);
  wait_control_clear(cpu, kControlReset);
  leave_saved_frame(cpu, frame);
}

constexpr Port kPorts[] = {
    {at::__OSInitAudioSystem, __OSInitAudioSystem, rt::return_kind::none},
    {at::__OSStopAudioSystem, __OSStopAudioSystem, rt::return_kind::none},
};
// Ports are listed by rising guest address; a new one out of order fails to compile.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSAudioSystem

// The main loop's sense of time: two frame clocks advanced by the sampling
// period, the periodic alarm that samples the controllers, the busy-wait step
// of every wait loop, and the reset button.
#include "game/port.h"
#include "game/records/os_low_memory.h"
#include "game/shared/alarm_calls.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_int64.h"

namespace korv::game::tu::u_vantor_lb_lb_0195 {
namespace {

namespace at {
constexpr u32 lb_800192A8 = 0x800192A8;
constexpr u32 lb_8001955C = 0x8001955C;
constexpr u32 lb_800195D0 = 0x800195D0;
constexpr u32 fn_800195FC = 0x800195FC;
constexpr u32 lb_80019628 = 0x80019628;
constexpr u32 lb_80019880 = 0x80019880;
constexpr u32 lb_80019894 = 0x80019894;
constexpr u32 lb_800198E0 = 0x800198E0;
constexpr u32 lb_80019900 = 0x80019900;
constexpr u32 lb_80019A30 = 0x80019A30;
constexpr u32 lb_80019A48 = 0x80019A48;
constexpr u32 lb_80019AAC = 0x80019AAC;
constexpr u32 lbCardNew_CompleteNextTask = 0x8001B6F8;
constexpr u32 lb_8001C600 = 0x8001C600;
constexpr u32 lb_8001CC84 = 0x8001CC84;
constexpr u32 lbSnap_8001D2BC = 0x8001D2BC;
constexpr u32 lbAudioAx_80027DBC = 0x80027DBC;
constexpr u32 __div2i = 0x80322A08;
constexpr u32 __cvt_dbl_usll = 0x80322E54;
constexpr u32 OSResetSystem = 0x8034844C;
constexpr u32 PADSetSamplingRate = 0x8034DDAC;
constexpr u32 VISetPreRetraceCallback = 0x8034EB8C;
constexpr u32 VISetPostRetraceCallback = 0x8034EBD0;
constexpr u32 VIWaitForRetrace = 0x8034F314;
constexpr u32 VIFlush = 0x8034FF78;
constexpr u32 VISetBlack = 0x80350100;
constexpr u32 TUL_PadGetRawQueueCount = 0x8037699C;
constexpr u32 TUL_PadGetResetSwitch = 0x803769D8;
constexpr u32 TUL_PadRenewRawStatus = 0x803769FC;
constexpr u32 TUL_PadRenewMasterStatus = 0x8037750C;
constexpr u32 TUL_PadRenewCopyStatus = 0x803779C0;
constexpr u32 TUL_PadRenewGameStatus = 0x80377B54;
constexpr u32 lb_804329F0 = 0x804329F0;  // the clocks and the sampling alarm
}  // namespace at

// The unit's state.
constexpr u32 kState = at::lb_804329F0;
constexpr u32 sampling_rate = kState + 0x30;
// A new interval waits here until lb_80019628 copies it into clock 0; the difference between the
// two is what marks a pending change.
constexpr u32 requested = kState + 0x38;  // clock 0's requested interval
// Ticks between two samples, and also the amount by which lb_80019900 advances both clocks.
constexpr u32 period = kState + 0x40;
constexpr u32 alarm_armed = kState + 0x48;
constexpr u32 sampling_alarm = kState + 0x50;

// FrameClock, 24 bytes; clock i at kState + 24 i.
namespace frame_clock {
// Interval and accumulator are signed 64-bit tick counts; due is a 32-bit flag rewritten by every
// lb_80019900 call.
constexpr u32 interval = 0x00;
constexpr u32 accumulator = 0x08;
constexpr u32 due = 0x10;
constexpr u32 kBytes = 24;
constexpr u32 at(u32 i) { return kState + kBytes * i; }
}  // namespace frame_clock

constexpr u32 kClocks = 2;
// In milliseconds, as the rate is the period divided by the ticks in one millisecond.
constexpr u32 kMaxSamplingRate = 11;
constexpr u32 kCardBusy = 11;

i64 read_s64(Cpu& cpu, u32 addr) { return i64(rt::read64(cpu, addr)); }
void write_s64(Cpu& cpu, u32 addr, i64 value) { rt::write64(cpu, addr, u64(value)); }
// Time base ticks run at a quarter of the bus clock. The shift is done on the integer before
// rounding to single: 162,000,000 gives 40,500,000 ticks per second.
f64 ticks_per_second_single(Cpu& cpu) { return ppc::frsp(f64(rt::read32(cpu, os_low_memory::bus_clock) >> 2)); }

template <u32 Caller, u32 K>
i64 ticks_of(Cpu& cpu, f64 value) {
  set_fpr(cpu.regs, 1, value);
  call_from<Caller, at::__cvt_dbl_usll, K>(cpu);
  return i64(r3_r4(cpu));
}

// One sixtieth of a second in ticks, in single precision as the guest has it.
template <u32 Caller, u32 K>
i64 sixtieth(Cpu& cpu) {
  const f64 f = ticks_per_second_single(cpu);
  return ticks_of<Caller, K>(cpu, ppc::fmuls(ppc::fdivs(1.0, 60.0), f));
}

// This is the per-frame function that lb_800195D0 hands to the disc screen. With the reset switch
// on, it shuts down sound, card work and video in turn and then resets; otherwise it advances the
// card task by one step.
void lb_8001955C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (call_from<at::lb_8001955C, at::TUL_PadGetResetSwitch>(cpu) != 0) {
    call_from<at::lb_8001955C, at::lbAudioAx_80027DBC>(cpu);
    // The call in the condition does the work, so the empty loop drives the pending card task
    // until it stops reporting busy, and the reset does not cut it off.
    while (call_from<at::lb_8001955C, at::lbCardNew_CompleteNextTask, 0>(cpu) == kCardBusy) {
    }
    call_args<at::lb_8001955C, at::VISetPostRetraceCallback>(cpu, 0);
    call_args<at::lb_8001955C, at::VISetPreRetraceCallback>(cpu, 0);
    call_args<at::lb_8001955C, at::VISetBlack>(cpu, 1);
    // Video settings such as the black screen take effect at a retrace after VIFlush, hence the
    // flush and the waits before the reset.
    call_from<at::lb_8001955C, at::VIFlush>(cpu);
    call_from<at::lb_8001955C, at::VIWaitForRetrace, 0>(cpu);
    call_from<at::lb_8001955C, at::VIWaitForRetrace, 1>(cpu);
    call_args<at::lb_8001955C, at::OSResetSystem>(cpu, 0, 0, 0);
  }
  call_from<at::lb_8001955C, at::lbCardNew_CompleteNextTask, 1>(cpu);
  call_from<at::lb_8001955C, at::lb_8001CC84>(cpu);
}

void lb_800195D0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The guest address is passed, not the C++ function, because lb_800192A8 calls it through a
  // guest pointer. If the drive has no message to show, that call returns at once and the reset
  // switch is not checked here.
  call_args<at::lb_800195D0, at::lb_800192A8>(cpu, at::lb_8001955C);
  call_from<at::lb_800195D0, at::lb_8001CC84>(cpu);
}

// Handler of the periodic alarm set in lb_80019628. It runs from the alarm interrupt, so it can
// break into any code that has not disabled interrupts.
void fn_800195FC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<at::fn_800195FC, at::TUL_PadRenewRawStatus>(cpu, 0);
  call_from<at::fn_800195FC, at::lb_8001C600>(cpu);
  call_from<at::fn_800195FC, at::lbSnap_8001D2BC>(cpu);
}

// Applies the requested interval to clock 0, derives the sampling period from the shortest clock
// interval, and rearms the alarm if that period changed. Once an alarm may be running, call it
// with interrupts disabled, as lb_80019894 does, so the handler cannot run between cancelling and
// rearming.
void lb_80019628(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 clock0 = frame_clock::at(0);
  if (rt::read64(cpu, requested) == rt::read64(cpu, clock0 + frame_clock::interval)) return;
  rt::write64(cpu, clock0 + frame_clock::interval, rt::read64(cpu, requested));
  // A shorter interval can leave the accumulator already at or past its limit; it then restarts
  // from zero.
  if (read_s64(cpu, clock0 + frame_clock::accumulator) >= read_s64(cpu, clock0 + frame_clock::interval))
    write_s64(cpu, clock0 + frame_clock::accumulator, 0);
  // One second is only a starting value for the minimum; the limit of a sixtieth below is what
  // finally caps the period.
  i64 candidate = ticks_of<at::lb_80019628, 0>(cpu, ticks_per_second_single(cpu));
  for (u32 i = 0; i < kClocks; ++i) {
    const u32 clock = frame_clock::at(i);
    if (read_s64(cpu, clock + frame_clock::interval) < candidate)
      candidate = read_s64(cpu, clock + frame_clock::interval);
  }
  if (candidate >= sixtieth<at::lb_80019628, 1>(cpu)) candidate = sixtieth<at::lb_80019628, 2>(cpu);
  // With an unchanged period the running alarm is left alone, so its phase is not disturbed.
  if (candidate == read_s64(cpu, period)) return;
  write_s64(cpu, period, candidate);
  const u32 per_millisecond = rt::read32(cpu, os_low_memory::bus_clock) / 4000;
  // A period of 675,000 ticks over 40,500 per millisecond gives 16, limited to 11. A period of
  // 337,500 gives 8, the fraction being dropped.
  u32 rate = u32(divide_from<at::lb_80019628, at::__div2i>(cpu, rt::read64(cpu, period), per_millisecond));
  if (rate > kMaxSamplingRate) rate = kMaxSamplingRate;
  if (rate != rt::read32(cpu, sampling_rate)) {
    call_args<at::lb_80019628, at::PADSetSamplingRate>(cpu, rate);
    rt::write32(cpu, sampling_rate, rate);
  }
  if (rt::read32(cpu, alarm_armed) != 0) call_args<at::lb_80019628, os_alarm_calls::OSCancelAlarm>(cpu, sampling_alarm);
  create_alarm_from<at::lb_80019628>(cpu, sampling_alarm);
  set_periodic_alarm_from<at::lb_80019628>(cpu, sampling_alarm, rt::read64(cpu, period), rt::read64(cpu, period),
                                           at::fn_800195FC);
  rt::write32(cpu, alarm_armed, 1);
}

// Takes a 64-bit interval with its high word in r3 and low word in r4. Nothing changes until
// lb_80019628 next runs.
void lb_80019880(Cpu& cpu) {
  rt::write32(cpu, requested + 4, cpu.regs.gpr[4]);
  rt::write32(cpu, requested, cpu.regs.gpr[3]);
  cpu.regs.gpr[5] = kState;
}

void lb_80019894(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // The alarm handler renews the raw pad status, so interrupts stay off while the queue count is
  // read and the alarm possibly replaced.
  const u32 level = disable_interrupts_from<at::lb_80019894>(cpu);
  const u32 count = call_from<at::lb_80019894, at::TUL_PadGetRawQueueCount>(cpu);
  call_from<at::lb_80019894, at::lb_80019628>(cpu);
  restore_interrupts_from<at::lb_80019894>(cpu, level);
  cpu.regs.gpr[3] = count & 0xFF;
}

void lb_800198E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::lb_800198E0, at::TUL_PadRenewMasterStatus>(cpu);
}

// Advances both clocks by one sampling period, however much time has really passed, then renews
// the game and copy pad status if clock 0 came due.
void lb_80019900(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  for (u32 i = 0; i < kClocks; ++i) {
    const u32 clock = frame_clock::at(i);
    write_s64(cpu, clock + frame_clock::accumulator,
              read_s64(cpu, clock + frame_clock::accumulator) + read_s64(cpu, period));
    const i64 interval = read_s64(cpu, clock + frame_clock::interval);
    if (read_s64(cpu, clock + frame_clock::accumulator) >= interval) {
      // The remainder is carried over, so uneven ratios keep the right average rate. With a period
      // of 337,500 and an interval of 675,000, the clock is due on every second call. One
      // subtraction is enough because lb_80019628 keeps the period no longer than either interval.
      write_s64(cpu, clock + frame_clock::accumulator, read_s64(cpu, clock + frame_clock::accumulator) - interval);
      rt::write32(cpu, clock + frame_clock::due, 1);
    } else {
      rt::write32(cpu, clock + frame_clock::due, 0);
    }
  }
  if (call_args<at::lb_80019900, at::lb_80019A30, 0>(cpu, 0) != 0)
    call_from<at::lb_80019900, at::TUL_PadRenewGameStatus>(cpu);
  if (call_args<at::lb_80019900, at::lb_80019A30, 1>(cpu, 0) != 0)
    call_from<at::lb_80019900, at::TUL_PadRenewCopyStatus>(cpu);
}

// The index in r3 must be 0 or 1, as the address is computed without a range check; index 1 reads
// kState + 0x28.
void lb_80019A30(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read32(cpu, frame_clock::at(0) + frame_clock::due + frame_clock::kBytes * cpu.regs.gpr[3]);
}

// Stops sampling but keeps the period and both clocks, so lb_80019628 arms the alarm again only
// after a request that changes the period.
void lb_80019A48(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 level = disable_interrupts_from<at::lb_80019A48>(cpu);
  if (rt::read32(cpu, alarm_armed) != 0) {
    call_args<at::lb_80019A48, os_alarm_calls::OSCancelAlarm>(cpu, sampling_alarm);
    rt::write32(cpu, alarm_armed, 0);
  }
  restore_interrupts_from<at::lb_80019A48>(cpu, level);
}

void lb_80019AAC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  // The caller's function runs before any of the state below is set up.
  call_pointer_from<at::lb_80019AAC>(cpu, cpu.regs.gpr[3]);
  for (u32 i = 0; i < kClocks; ++i) {
    const u32 clock = frame_clock::at(i);
    write_s64(cpu, clock + frame_clock::interval, sixtieth<at::lb_80019AAC, 0>(cpu));
    write_s64(cpu, clock + frame_clock::accumulator, 0);
    rt::write32(cpu, clock + frame_clock::due, 0);
  }
  rt::write32(cpu, sampling_rate, 0);
  rt::write32(cpu, alarm_armed, 0);
  // Zeroing clock 0's interval and the period, after the loop has filled them in, defeats both
  // early returns in lb_80019628. The request for a sixtieth then differs from each, so the final
  // call sets the pad rate and arms the first alarm.
  write_s64(cpu, frame_clock::at(0) + frame_clock::interval, 0);
  write_s64(cpu, period, 0);
  write_s64(cpu, requested, sixtieth<at::lb_80019AAC, 1>(cpu));
  call_from<at::lb_80019AAC, at::lb_80019628>(cpu);
}

constexpr Port kPorts[] = {
    {at::lb_8001955C, lb_8001955C, rt::return_kind::none}, {at::lb_800195D0, lb_800195D0, rt::return_kind::none},
    {at::fn_800195FC, fn_800195FC, rt::return_kind::none}, {at::lb_80019628, lb_80019628, rt::return_kind::none},
    {at::lb_80019880, lb_80019880, rt::return_kind::none}, {at::lb_80019894, lb_80019894, rt::return_kind::r3_byte},
    {at::lb_800198E0, lb_800198E0, rt::return_kind::none}, {at::lb_80019900, lb_80019900, rt::return_kind::none},
    {at::lb_80019A30, lb_80019A30, rt::return_kind::r3},   {at::lb_80019A48, lb_80019A48, rt::return_kind::none},
    {at::lb_80019AAC, lb_80019AAC, rt::return_kind::none},
};
// The table is listed by ascending guest address, and an entry added out of order stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lb_0195

// The console's reset button as the game sees it: the raw switch debounced,
// a short press stretched so that a poll once per frame still sees it, and
// an automatic press pattern a set number of minutes after start.
#include "game/port.h"
#include "game/records/os_low_memory.h"
#include "game/shared/guest_int64.h"

namespace korv::game::tu::u_vessark_os_OSResetSW {
namespace {

namespace at {
constexpr u32 __OSResetSWInterruptHandler = 0x803486E4;
constexpr u32 OSGetResetButtonState = 0x803487D8;
constexpr u32 OSGetResetSwitchState = 0x80348A70;
constexpr u32 ResetCallback = 0x804D73A8;
constexpr u32 Down = 0x804D73AC;
constexpr u32 LastState = 0x804D73B0;
constexpr u32 HoldUp = 0x804D73B8;
constexpr u32 HoldDown = 0x804D73C0;
constexpr u32 __OSStartTime = 0x804D7350;
constexpr u32 __OSGetSystemTime = 0x8034C410;
constexpr u32 __OSMaskInterrupts = 0x8034772C;
constexpr u32 __div2i = 0x80322A08;
}  // namespace at

constexpr u32 kPiCause = 0xCC003000;
constexpr u32 kResetSwitchUp = 0x00010000;
constexpr u32 kAcknowledge = 2;
constexpr u32 kResetSwitchInterrupt = 0x200;  // interrupt 22
constexpr u32 kAutoPressMinutes = 0x800030E3;

u32 ticks_per_second(Cpu& cpu) { return rt::read32(cpu, os_low_memory::bus_clock) / 4; }
// 100 us and 40 ms in ticks, as the guest computes them.
i64 ticks_100us(u32 rate) { return i64((((u64(rate) * 0x431BDE83) >> 47) * 100) >> 3); }
i64 ticks_40ms(u32 rate) { return i64((rate / 1000) * 40); }

i64 time_at(Cpu& cpu, u32 addr) { return i64(rt::read64(cpu, addr)); }
void set_time(Cpu& cpu, u32 addr, i64 time) {
  rt::write32(cpu, addr + 4, u32(u64(time)));
  rt::write32(cpu, addr, u32(u64(time) >> 32));
}

template <u32 Caller, u32 K = 0>
i64 system_time(Cpu& cpu) {
  call_from<Caller, at::__OSGetSystemTime, K>(cpu);
  return i64(r3_r4(cpu));
}

// r3 = 1 while the button counts as pressed.
void OSGetResetButtonState(Cpu& cpu) {
  constexpr u32 F = at::OSGetResetButtonState;
  const SavedFrame frame = enter_saved_frame(cpu, 24, 29, 12);
  const u32 level = disable_interrupts_from<F>(cpu);
  const i64 now = system_time<F>(cpu);
  const u32 cause = rt::read32(cpu, kPiCause);
  const u32 rate = ticks_per_second(cpu);
  u32 state;
  if ((cause & kResetSwitchUp) == 0) {
    if (rt::read32(cpu, at::Down) == 0) {
      rt::write32(cpu, at::Down, 1);
      state = time_at(cpu, at::HoldUp) != 0 ? 1 : 0;
      set_time(cpu, at::HoldDown, now);
    } else {
      state = time_at(cpu, at::HoldUp) != 0 || ticks_100us(rate) < now - time_at(cpu, at::HoldDown) ? 1 : 0;
    }
  } else if (rt::read32(cpu, at::Down) != 0) {
    rt::write32(cpu, at::Down, 0);
    state = rt::read32(cpu, at::LastState);
    set_time(cpu, at::HoldUp, state == 1 ? now : 0);
  } else if (time_at(cpu, at::HoldUp) != 0 && now - time_at(cpu, at::HoldUp) < ticks_40ms(rate)) {
    state = 1;
  } else {
    state = 0;
    set_time(cpu, at::HoldUp, 0);
  }
  rt::write32(cpu, at::LastState, state);

  // The automatic pattern: pressed for two seconds, released for two, from
  // the set minute on.
  const u32 minutes = rt::read8(cpu, kAutoPressMinutes) & 0x3F;
  if (minutes != 0) {
    const i64 fire = time_at(cpu, at::__OSStartTime) + i64(u64(rate) * u64(i64(i32(minutes * 60))));
    if (fire < now) {
      const u64 seconds = divide_from<F, at::__div2i, 0>(cpu, u64(now - fire), rate);
      const u64 halves = divide_from<F, at::__div2i, 1>(cpu, seconds, 2);
      state = (halves & 1) == 0 ? 1 : 0;
    }
  }
  restore_interrupts_from<F>(cpu, level);
  cpu.regs.gpr[3] = state;
  leave_saved_frame(cpu, frame);
}

// The reset switch's interrupt: a press that holds for 100 us counts at
// once, closes the interrupt and runs the reset callback once.
void __OSResetSWInterruptHandler(Cpu& cpu) {
  constexpr u32 F = at::__OSResetSWInterruptHandler;
  const SavedFrame frame = enter_saved_frame(cpu, 40, 29, 28);
  set_time(cpu, at::HoldDown, system_time<F, 0>(cpu));
  const i64 hold = ticks_100us(ticks_per_second(cpu));
  const auto held = [&] {
    const i64 now = system_time<F, 1>(cpu);
    return now - time_at(cpu, at::HoldDown) < hold;
  };
  while (held() && (rt::read32(cpu, kPiCause) & kResetSwitchUp) == 0) {
  }
  if ((rt::read32(cpu, kPiCause) & kResetSwitchUp) == 0) {
    rt::write32(cpu, at::Down, 1);
    rt::write32(cpu, at::LastState, 1);
    call_from<F, at::__OSMaskInterrupts>(cpu, {kResetSwitchInterrupt});
    const u32 callback = rt::read32(cpu, at::ResetCallback);
    if (callback != 0) {
      rt::write32(cpu, at::ResetCallback, 0);
      call_pointer_from<F>(cpu, callback);
    }
  }
  rt::write32(cpu, kPiCause, kAcknowledge);
  leave_saved_frame(cpu, frame);
}

void OSGetResetSwitchState(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::OSGetResetButtonState>(cpu);
}

constexpr Port kPorts[] = {
    {at::__OSResetSWInterruptHandler, __OSResetSWInterruptHandler, rt::return_kind::none},
    {at::OSGetResetButtonState, OSGetResetButtonState, rt::return_kind::r3},
    {at::OSGetResetSwitchState, OSGetResetSwitchState, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSResetSW

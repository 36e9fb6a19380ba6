#pragma once
// Guest calls that arm an OS alarm: OSCreateAlarm on it, then OSSetAlarm
// (r3 alarm, r5:r6 ticks from now, r7 handler) or OSSetPeriodicAlarm (r3
// alarm, r5:r6 start, r7:r8 period, r9 handler).
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace os_alarm_calls {
constexpr u32 OSCreateAlarm = 0x8034376C;
constexpr u32 OSSetAlarm = 0x803439C8;
constexpr u32 OSSetPeriodicAlarm = 0x80343A30;
constexpr u32 OSCancelAlarm = 0x80343AAC;
}  // namespace os_alarm_calls

template <u32 Caller, u32 K = 0>
inline void create_alarm_from(rt::Cpu& cpu, u32 alarm) {
  call_from<Caller, os_alarm_calls::OSCreateAlarm, K>(cpu, {alarm});
}

template <u32 Caller, u32 K = 0>
inline void set_alarm_from(rt::Cpu& cpu, u32 alarm, u64 ticks, u32 handler) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = alarm;
  r.gpr[5] = u32(ticks >> 32);
  r.gpr[6] = u32(ticks);
  r.gpr[7] = handler;
  call_guest_at_bl_or_last<Caller, os_alarm_calls::OSSetAlarm, K>(cpu);
}

template <u32 Caller, u32 K = 0>
inline void set_periodic_alarm_from(rt::Cpu& cpu, u32 alarm, u64 start, u64 period, u32 handler) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = alarm;
  r.gpr[5] = u32(start >> 32);
  r.gpr[6] = u32(start);
  r.gpr[7] = u32(period >> 32);
  r.gpr[8] = u32(period);
  r.gpr[9] = handler;
  call_guest_at_bl_or_last<Caller, os_alarm_calls::OSSetPeriodicAlarm, K>(cpu);
}

}  // namespace korv::game

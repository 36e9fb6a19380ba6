/*
 * Turns guest alarms into scheduled events that call guest handlers. The set functions work out an
 * OS time and pass it to arm_alarm, which fills the guest record, schedules the event and notes
 * its token and sequence in sdk.os.alarms. fire_alarm goes on only while that entry still carries
 * its token; cancelling removes both entry and event. OS time is the time base plus a bias kept in
 * guest memory, so the bias is taken off again to get an event's due tick.
 */
#include "sdk/os_alarms.h"

#include "rt/access.h"
#include "rt/call_indirect.h"
#include "sdk/events.h"
#include "sdk/os.h"
#include "sdk/sdk.h"

namespace korv::sdk {

namespace {

// OSAlarm fields.
constexpr u32 kAlarmHandler = 0;
constexpr u32 kAlarmFire = 8;
constexpr u32 kAlarmPeriod = 24;
constexpr u32 kAlarmStart = 32;

// The guest's OS arithmetic on 64-bit times wraps.
i64 wrapping_add(i64 a, i64 b) { return i64(u64(a) + u64(b)); }

i64 system_time_bias(Cpu& cpu) { return i64(rt::read64(cpu, kSystemTimeBias)); }

i64 os_time(Cpu& cpu) { return wrapping_add(i64(cpu.regs.timebase), system_time_bias(cpu)); }

// The first register holds the high word: r5 = 1 and r6 = 2 give 0x100000002.
u64 u64_pair(Cpu& cpu, u32 first) { return u64(cpu.regs.gpr[first]) << 32 | cpu.regs.gpr[first + 1]; }

// The first time start + k * period (k >= 1) past `now`, when `start` has
// passed. A period of 0 has no such time; the alarm then stays due at once.
i64 next_periodic_fire(i64 start, i64 period, i64 now) {
  if (!(start < now) || period == 0) return start;
  const i64 elapsed = i64(u64(now) - u64(start));
  // With start 100, period 30 and now 170, 70 ticks have elapsed, which is 2 whole periods, so the
  // result is 100 + 30 * 3 = 190. A period of -1 is negated in unsigned arithmetic because
  // dividing the smallest i64 by -1 overflows.
  const i64 periods = period == -1 ? i64(0 - u64(elapsed)) : elapsed / period;
  return wrapping_add(start, i64(u64(period) * (u64(periods) + 1)));
}

}  // namespace

void arm_alarm(Cpu& cpu, Sdk& sdk, u32 alarm, u32 handler, i64 fire) {
  rt::write32(cpu, alarm + kAlarmHandler, handler);
  rt::write64(cpu, alarm + kAlarmFire, u64(fire));
  // A new token for each arming makes the event of an earlier one fail the check in fire_alarm.
  const u64 token = ++sdk.os.alarm_serial;
  i64 due = i64(u64(fire) - u64(system_time_bias(cpu)));
  // A time already past becomes due now.
  if (due < i64(cpu.regs.timebase)) due = i64(cpu.regs.timebase);
  const u64 sequence = schedule_event(sdk, u64(due), [alarm, token](Cpu& c) { fire_alarm(c, alarm, token); });
  std::optional<u64> replaced;
  {
    auto alarms = sdk.os.alarms.borrow_mut();
    // try_emplace leaves an existing entry alone, so the old sequence can still be read for
    // cancelling before it is overwritten.
    auto [it, added] = alarms->try_emplace(alarm, ArmedAlarm{token, sequence});
    if (!added) {
      replaced = it->second.sequence;
      it->second = ArmedAlarm{token, sequence};
    }
  }
  if (replaced) cancel_event(sdk, *replaced);
}

void fire_alarm(Cpu& cpu, u32 alarm, u64 token) {
  const std::shared_ptr<Sdk> sdk = get_sdk(cpu);
  {
    auto alarms = sdk->os.alarms.borrow_mut();
    const auto it = alarms->find(alarm);
    if (it == alarms->end() || it->second.token != token) return;
    alarms->erase(it);
  }
  const u32 handler = rt::read32(cpu, alarm + kAlarmHandler);
  // Zero marks the alarm as not armed, which is what cancelling tests. It has to come before the
  // re-arm, which writes the handler back.
  rt::write32(cpu, alarm + kAlarmHandler, 0);
  const i64 period = i64(rt::read64(cpu, alarm + kAlarmPeriod));
  if (period > 0) {
    const i64 start = i64(rt::read64(cpu, alarm + kAlarmStart));
    arm_alarm(cpu, *sdk, alarm, handler, next_periodic_fire(start, period, os_time(cpu)));
  }
  cpu.regs.gpr[3] = alarm;
  cpu.regs.gpr[4] = rt::read32(cpu, kCurrentContext);
  rt::call_indirect(cpu, handler, {});
}

void hle_os_set_alarm(Cpu& cpu) {
  const std::shared_ptr<Sdk> sdk = get_sdk(cpu);
  const u32 alarm = cpu.regs.gpr[3];
  const i64 ticks = i64(u64_pair(cpu, 5));
  const u32 handler = cpu.regs.gpr[7];
  // Clears the period of an earlier periodic arming, so that fire_alarm does not re-arm this one.
  rt::write64(cpu, alarm + kAlarmPeriod, 0);
  arm_alarm(cpu, *sdk, alarm, handler, wrapping_add(ticks, os_time(cpu)));
}

void hle_os_set_periodic_alarm(Cpu& cpu) {
  const std::shared_ptr<Sdk> sdk = get_sdk(cpu);
  const u32 alarm = cpu.regs.gpr[3];
  const i64 start = i64(u64_pair(cpu, 5));
  const i64 period = i64(u64_pair(cpu, 7));
  const u32 handler = cpu.regs.gpr[9];
  rt::write64(cpu, alarm + kAlarmPeriod, u64(period));
  // With the bias added, the stored start can be compared directly with os_time.
  rt::write64(cpu, alarm + kAlarmStart, u64(wrapping_add(start, system_time_bias(cpu))));
  const i64 first = i64(rt::read64(cpu, alarm + kAlarmStart));
  const i64 every = i64(rt::read64(cpu, alarm + kAlarmPeriod));
  arm_alarm(cpu, *sdk, alarm, handler, next_periodic_fire(first, every, os_time(cpu)));
}

void hle_os_cancel_alarm(Cpu& cpu) {
  const u32 alarm = cpu.regs.gpr[3];
  if (rt::read32(cpu, alarm + kAlarmHandler) == 0) return;
  const std::shared_ptr<Sdk> sdk = get_sdk(cpu);
  std::optional<u64> sequence;
  {
    auto alarms = sdk->os.alarms.borrow_mut();
    if (const auto it = alarms->find(alarm); it != alarms->end()) {
      sequence = it->second.sequence;
      alarms->erase(it);
    }
  }
  if (sequence) cancel_event(*sdk, *sequence);
  rt::write32(cpu, alarm + kAlarmHandler, 0);
}

}  // namespace korv::sdk

// The guest OS's clock: the time base, the system time (time base plus the
// bias from the epoch) and the calendar dates of a tick count.
#include "game/port.h"
#include "game/records/os_low_memory.h"
#include "game/shared/guest_int64.h"
#include "rt/sprs.h"

namespace korv::game::tu::u_vessark_os_OSTime {
namespace {

namespace at {
constexpr u32 OSGetTime = 0x8034C3F0;
constexpr u32 OSGetTick = 0x8034C408;
constexpr u32 __OSGetSystemTime = 0x8034C410;
constexpr u32 __OSTimeToSystemTime = 0x8034C474;
constexpr u32 GetDates = 0x8034C4CC;
constexpr u32 OSTicksToCalendarTime = 0x8034C668;
// 64-bit signed division and remainder helpers. The calendar code relies on remainders taking the
// sign of the dividend.
constexpr u32 __div2i = 0x80322A08;
constexpr u32 __mod2i = 0x80322C24;
constexpr u32 YearDays = 0x80402C30;
constexpr u32 LeapYearDays = 0x80402C60;
}  // namespace at

// OSCalendarTime: ten words.
namespace calendar_time {
constexpr u32 sec = 0;
constexpr u32 min = 4;
constexpr u32 hour = 8;
constexpr u32 mday = 12;
constexpr u32 mon = 16;
constexpr u32 year = 20;
constexpr u32 wday = 24;
constexpr u32 yday = 28;
constexpr u32 msec = 32;
constexpr u32 usec = 36;
}  // namespace calendar_time

// The day number of 2000-01-01, counted from 1 January of year 0.
constexpr u32 kEpochDay = 730485;
constexpr i32 kSecondsPerDay = 86400;

u32 timebase_high(const Cpu& cpu) { return u32(cpu.regs.timebase >> 32); }

// The high word is read around the low one until it holds still.
void OSGetTime(Cpu& cpu) {
  u32 hi = timebase_high(cpu);
  u32 lo = rt::read_timebase(cpu);
  u32 hi2 = timebase_high(cpu);
  while (hi2 != hi) {
    // If the low word wraps between the reads, the old high word would pair with a new low word
    // and the time would be 2^32 ticks off. The pair is therefore read again.
    hi = hi2;
    lo = rt::read_timebase(cpu);
    hi2 = timebase_high(cpu);
  }
  cpu.regs.gpr[3] = hi;
  cpu.regs.gpr[4] = lo;
}

// Only the low 32 bits, which wrap around, so intervals should be taken as unsigned differences.
void OSGetTick(Cpu& cpu) { cpu.regs.gpr[3] = rt::read_timebase(cpu); }

void __OSGetSystemTime(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  // With interrupts off, a handler cannot change the bias between reading the clock and reading
  // the bias, nor between the bias's two words.
  const u32 level = disable_interrupts_from<kBody>(cpu);
  call_from<kBody, at::OSGetTime>(cpu);
  const u64 time = r3_r4(cpu);
  const u64 bias = rt::read64(cpu, os_low_memory::system_time_bias);
  restore_interrupts_from<kBody>(cpu, level);
  set_r3_r4(cpu, time + bias);
}

void __OSTimeToSystemTime(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  // The argument is saved first, because the interrupt call returns its level in r3.
  const u64 time = r3_r4(cpu);
  const u32 level = disable_interrupts_from<kBody>(cpu);
  const u64 bias = rt::read64(cpu, os_low_memory::system_time_bias);
  restore_interrupts_from<kBody>(cpu, level);
  set_r3_r4(cpu, time + bias);
}

// Leap days from year 1 to the end of year y - 1 (none before year 1).
i32 leap_days_before(i32 y) { return y < 1 ? 0 : (y + 3) / 4 - (y - 1) / 100 + (y - 1) / 400; }

bool is_leap_year(i32 y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Day number d into the weekday, year, day of the year, month and day of
// the month of the record.
void GetDates(Cpu& cpu) {
  const i32 d = i32(cpu.regs.gpr[3]);
  const u32 td = cpu.regs.gpr[4];
  // Weekday 0 is Sunday: day 730485 gives 730491 % 7 = 6, a Saturday.
  rt::write32(cpu, td + calendar_time::wday, u32((d + 6) % 7));
  // Dividing by 365 ignores leap days, so the guess is never too low and is stepped down. Day
  // 730485 starts at 2001, whose first day is 730851, and ends at 2000 with n = 0.
  i32 year = d / 365;
  while (d < year * 365 + leap_days_before(year)) --year;
  const i32 n = d - (year * 365 + leap_days_before(year));
  rt::write32(cpu, td + calendar_time::year, u32(year));
  rt::write32(cpu, td + calendar_time::yday, u32(n));
  const u32 table = is_leap_year(year) ? at::LeapYearDays : at::YearDays;
  // The table holds the days before each month. The search goes down from December to the last
  // month that starts on or before day n; months count from 0, days of the month from 1.
  i32 month = 11;
  while (month > 0 && n < i32(rt::read32(cpu, table + 4 * u32(month)))) --month;
  rt::write32(cpu, td + calendar_time::mon, u32(month));
  rt::write32(cpu, td + calendar_time::mday, u32(n - i32(rt::read32(cpu, table + 4 * u32(month))) + 1));
}

void OSTicksToCalendarTime(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u64 ticks = r3_r4(cpu);
  const u32 td = cpu.regs.gpr[5];
  const u32 bus_clock = rt::read32(cpu, os_low_memory::bus_clock);
  // The time base ticks at a quarter of the bus clock.
  const u64 per_second = bus_clock >> 2;
  const auto div = [&](u64 a, u64 b) { return divide_from<kBody, at::__div2i>(cpu, a, b); };
  const auto mod = [&](u64 a, u64 b) { return divide_from<kBody, at::__mod2i>(cpu, a, b); };

  u64 r = mod(ticks, per_second);
  // Before 2000 the tick count is negative and so may be the remainder. Adding a second keeps the
  // fraction at 0 or above, and whole then falls on the second before.
  if (i64(r) < 0) r += per_second;
  // With a bus clock of 162000000 and r = 60750, 486000 / 324 = 1500, so usec is 500; 60750 /
  // 40500 makes msec 1. The factor 8 keeps the half tick that a divisor of 40 would lose.
  rt::write32(cpu, td + calendar_time::usec, u32(mod(div(r * 8, bus_clock / 500000), 1000)));
  rt::write32(cpu, td + calendar_time::msec, u32(mod(div(r, bus_clock / 4000), 1000)));
  const u64 whole = ticks - r;
  const i32 days = i32(div(div(whole, per_second), kSecondsPerDay));
  i32 secs = i32(mod(div(whole, per_second), kSecondsPerDay));

  // A negative rest belongs to the day before. One second before 2000 gives days 0 and secs -1, so
  // day 730484 is used and secs becomes 86399, or 23:59:59.
  call_from<kBody, at::GetDates>(cpu, {u32(days) + (secs < 0 ? kEpochDay - 1 : kEpochDay), td});
  if (secs < 0) secs += kSecondsPerDay;
  rt::write32(cpu, td + calendar_time::hour, u32(secs / 3600));
  rt::write32(cpu, td + calendar_time::min, u32(secs / 60 - (secs / 3600) * 60));
  rt::write32(cpu, td + calendar_time::sec, u32(secs % 60));
}

constexpr Port kPorts[] = {
    {at::OSGetTime, OSGetTime, rt::return_kind::r3_r4},
    {at::OSGetTick, OSGetTick, rt::return_kind::r3},
    {at::__OSGetSystemTime, __OSGetSystemTime, rt::return_kind::r3_r4},
    {at::__OSTimeToSystemTime, __OSTimeToSystemTime, rt::return_kind::r3_r4},
    {at::GetDates, GetDates, rt::return_kind::none},
    {at::OSTicksToCalendarTime, OSTicksToCalendarTime, rt::return_kind::none},
};
// Entries must stay in ascending address order, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSTime

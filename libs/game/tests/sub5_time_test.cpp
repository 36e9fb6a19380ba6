// Time, calendar and font encoding of the guest OS: the time-base reads and
// what they cost, system time, ticks to calendar dates through the guest's
// 64-bit division, and the font encoding decided once from the video
// register.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub5_os.h"

namespace korv::game::sub5 {
namespace {

// Runs the guest OS's time and font encoding routines on an emulated CPU and compares registers,
// memory and recorded calls with values worked out by hand. A test builds a fixture, sets inputs
// in registers or guest memory, calls a routine by its address, then reads r3, r4 or the calendar
// record. Tick counts go through 64-bit division to a day number, which GetDates turns into a
// date; the two stages are tested both apart and together. State in guest memory, such as the
// cached encoding, lasts between calls on the same fixture.
constexpr u32 kOSGetTime = 0x8034C3F0;
constexpr u32 kOSGetTick = 0x8034C408;
constexpr u32 kOSGetSystemTime = 0x8034C410;
constexpr u32 kOSTimeToSystemTime = 0x8034C474;
constexpr u32 kGetDates = 0x8034C4CC;
constexpr u32 kOSTicksToCalendarTime = 0x8034C668;
constexpr u32 kOSGetFontEncode = 0x8034730C;

// A 64-bit value held as two words, the high one first and the low one at kBias + 4.
constexpr u32 kBias = 0x800030D8;
// A second is a quarter of this clock in ticks: 162,000,000 gives 40,500,000.
constexpr u32 kBusClock = 0x800000F8;
constexpr u32 kVideoStandard = 0x800000CC;
constexpr u32 kFontEncode = 0x804D5C20;
constexpr u32 kYearDays = 0x80402C30;
constexpr u32 kLeapYearDays = 0x80402C60;
constexpr u32 kRecord = 0x80611000;
// Days from the start of year 0 to 2000-01-01: 2000 * 365 = 730,000, plus 485 leap days (500
// multiples of 4, less 20 of 100, plus 5 of 400).
constexpr u32 kEpochDay = 730485;

// The month tables and the clock must be in guest memory before a date routine runs, because the
// guest code loads them from there. Building one fixture per case keeps a case's time base or
// cache out of the next.
struct Time : Os {
  Time() : Os({"vessark/os/OSTime", "vessark/os/OSFont"}, &guest_code_sub5_time()) {
    // Days that precede each month. The tables differ from March on, so day 59 is 1 March in a
    // common year but 29 February in a leap year.
    const u32 common[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const u32 leap[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
    for (u32 m = 0; m < 12; ++m) {
      fx.set_u32(kYearDays + 4 * m, common[m]);
      fx.set_u32(kLeapYearDays + 4 * m, leap[m]);
    }
    fx.set_u32(kBusClock, 162000000);
  }
};

// mon and yday count from 0 and mday from 1; wday 0 is Sunday, as 2000-01-01, a Saturday, gives 6.
struct Calendar {
  i32 sec, min, hour, mday, mon, year, wday, yday, msec, usec;
};

// The record is ten consecutive words, and the pointer order below is its layout: swapping two
// entries would swap their values without any error.
Calendar read_calendar(Os& os) {
  Calendar c{};
  i32* fields[] = {&c.sec, &c.min, &c.hour, &c.mday, &c.mon, &c.year, &c.wday, &c.yday, &c.msec, &c.usec};
  for (u32 i = 0; i < 10; ++i) *fields[i] = i32(os.word(kRecord + 4 * i));
  return c;
}

// msec and usec each run from 0 to 999, so three digits apiece join into one fraction: 1 and 500
// print as .001500.
std::string text(const Calendar& c) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}{:03} wday {} yday {}", c.year, c.mon + 1, c.mday,
                     c.hour, c.min, c.sec, c.msec, c.usec, c.wday, c.yday);
}

// ---- the time base -------------------------------------------------------------

TEST(OSGetTime, ReadsUntilTheHighWordHoldsStill) {
  struct Case {
    const char* what;
    u64 timebase;
    u32 high, low;
    u64 after;
  };
  // A low read yields the time base and then advances it by 16, so the final value tells how many
  // reads were made. From 1:FFFFFFF8 the first read pushes the high word to 2, the high words
  // disagree, and a second pass returns 2:00000008 and leaves 2:00000018.
  const Case cases[] = {
      {"no carry: one low read", 0x0000000123456780ull, 0x1, 0x23456780, 0x0000000123456790ull},
      {"the low read carries: read again", 0x00000001FFFFFFF8ull, 0x2, 0x00000008, 0x0000000200000018ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Time os;
    os.cpu().regs.timebase = c.timebase;
    EXPECT_TRUE(os.call(kOSGetTime).empty());
    EXPECT_EQ(os.r(3), c.high);
    EXPECT_EQ(os.r(4), c.low);
    EXPECT_EQ(os.cpu().regs.timebase, c.after);
  }
  // OSGetTick takes the low word alone, so a carry needs no second read: the time base moves on by
  // 16 once.
  Time os;
  os.cpu().regs.timebase = 0x0000000AFFFFFFFCull;
  os.call(kOSGetTick);
  EXPECT_EQ(os.r(3), 0xFFFFFFFCu);
  EXPECT_EQ(os.cpu().regs.timebase, 0x0000000B0000000Cull);
}

TEST(OSGetSystemTime, AddsTheBiasWithInterruptsDisabled) {
  Time os;
  os.interrupts();
  os.stub(kOSGetTime, "OSGetTime", 0, [](rt::Cpu& c) {
    c.regs.gpr[3] = 0x00000001;
    c.regs.gpr[4] = 0xFFFFFFF0;
  });
  os.fx.set_u32(kBias, 0x00000002);
  os.fx.set_u32(kBias + 4, 0x00000020);
  EXPECT_TRUE(os.call(kOSGetSystemTime).empty());
  EXPECT_EQ(os.r(3), 0x00000004u);  // the carry of the low words reaches the high word
  EXPECT_EQ(os.r(4), 0x00000010u);
  EXPECT_EQ(os.trace(), (Lines{"OSDisableInterrupts()", "OSGetTime()", "OSRestoreInterrupts(1)"}));
  // The stack pointer at the inner call shows a frame of 32 bytes.
  EXPECT_EQ(os.fx.calls_to(kOSGetTime).at(0).sp, testing::kStackTop - 32);

  os.clear_trace();
  os.fx.set_u32(kBias, 0xFFFFFFFF);
  os.fx.set_u32(kBias + 4, 0xFFFFFFFF);  // -1: wraps
  os.call(kOSTimeToSystemTime, {0, 0});
  EXPECT_EQ(os.r(3), 0xFFFFFFFFu);
  EXPECT_EQ(os.r(4), 0xFFFFFFFFu);
  // Adding -1 is 5 + FFFFFFFF = 1:00000004 in the low words; that carry cancels the FFFFFFFF added
  // to the high word, which stays as it was.
  os.call(kOSTimeToSystemTime, {0x12345678, 0x00000005});
  EXPECT_EQ(os.r(3), 0x12345678u);
  EXPECT_EQ(os.r(4), 0x00000004u);
  EXPECT_EQ(os.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)", "OSDisableInterrupts()",
                               "OSRestoreInterrupts(1)"}));
}

// ---- calendar dates ----------------------------------------------------------------

TEST(GetDates, TurnsADayNumberIntoADate) {
  struct Case {
    const char* what;
    u32 day;
    const char* date;  // yyyy-mm-dd, weekday and day of the year as the record holds them
  };
  // Expected weekdays agree with (day + 6) % 7: 730485 is a multiple of 7, which gives 6.
  const Case cases[] = {
      {"the epoch", kEpochDay, "2000-01-01 wday 6 yday 0"},
      {"the last day before it", kEpochDay - 1, "1999-12-31 wday 5 yday 364"},
      {"2000 is a leap year (divisible by 400)", kEpochDay + 59, "2000-02-29 wday 2 yday 59"},
      {"the day after", kEpochDay + 60, "2000-03-01 wday 3 yday 60"},
      {"2001 is not", kEpochDay + 366 + 59, "2001-03-01 wday 4 yday 59"},
      {"1900 is not (divisible by 100)", 693961 + 59, "1900-03-01 wday 4 yday 59"},
      {"2004 is", kEpochDay + 1461 + 59, "2004-02-29 wday 0 yday 59"},
      {"the last day of a leap year", kEpochDay + 365, "2000-12-31 wday 0 yday 365"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Time os;
    os.call(kGetDates, {c.day, kRecord});
    const Calendar d = read_calendar(os);
    EXPECT_EQ(fmt::format("{:04}-{:02}-{:02} wday {} yday {}", d.year, d.mon + 1, d.mday, d.wday, d.yday), c.date);
  }
}

TEST(GetDates, TheMonthTablesAreReadFromTheGame) {
  Time os;
  // Day 58 of the year is 28 February with the usual table (58 - 31 + 1), so a result of 1 March
  // can only come from the altered entry.
  os.fx.set_u32(kYearDays + 4 * 2, 58);  // March a day early in common years
  os.call(kGetDates, {kEpochDay + 366 + 58, kRecord});
  const Calendar d = read_calendar(os);
  EXPECT_EQ(d.mon, 2);
  EXPECT_EQ(d.mday, 1);
}

TEST(OSTicksToCalendarTime, TicksAroundTheEpoch) {
  struct Case {
    const char* what;
    i64 ticks;
    const char* when;
  };
  // Ticks per second at the fixture's clock; 1.5 ms is then 60,750 ticks.
  constexpr i64 kSecond = 40500000;
  // Negative ticks must round down, not toward zero: -1 belongs to the last microsecond of 1999.
  // In the last case 366 days back is 1998-12-31, as 1999 has 365, and the half second more lands
  // on the day before.
  const Case cases[] = {
      {"0", 0, "2000-01-01 00:00:00.000000 wday 6 yday 0"},
      {"-1", -1, "1999-12-31 23:59:59.999999 wday 5 yday 364"},
      {"one second before", -kSecond, "1999-12-31 23:59:59.000000 wday 5 yday 364"},
      {"a day, an hour, a minute, a second and 1.5 ms", (86400 + 3661) * kSecond + 60750,
       "2000-01-02 01:01:01.001500 wday 0 yday 1"},
      {"a year and a half second before", -(366LL * 86400) * kSecond - kSecond / 2,
       "1998-12-30 23:59:59.500000 wday 3 yday 363"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Time os;
    os.division();
    os.call(kOSTicksToCalendarTime, {u32(u64(c.ticks) >> 32), u32(u64(c.ticks)), kRecord});
    EXPECT_EQ(text(read_calendar(os)), c.when);
  }
}

TEST(OSTicksToCalendarTime, DividesThroughTheGuestInItsOrder) {
  Time os;
  os.division();
  // With GetDates replaced, the record's date fields stay unfilled, so the checks at the end cover
  // only the time of day.
  os.stub(kGetDates, "GetDates", 2);
  os.fx.set_u32(kBusClock, 100000000);  // T = 25,000,000; the divisors follow the clock
  const i64 ticks = -25000001;
  os.call(kOSTicksToCalendarTime, {u32(u64(ticks) >> 32), u32(u64(ticks)), kRecord});
  // r = -1 + T; usec from r * 8 / 200; msec from r / 25000; s = ticks - r = -2T.
  const i64 r = 24999999, s = -50000000;
  const auto arg = [](i64 v) { return fmt::format("{:X}, {:X}", u32(u64(v) >> 32), u32(u64(v))); };
  // Divisors in hex: 17D7840 is T, C8 is T * 8 / 1,000,000 = 200, 61A8 is T / 1000 = 25,000 and
  // 15180 is the 86,400 seconds of a day. The division of s by T appears twice, once for the day
  // and once for the second of the day.
  EXPECT_EQ(os.trace(), (Lines{
                            fmt::format("__mod2i({}, 0, 17D7840)", arg(ticks)),
                            fmt::format("__div2i({}, 0, C8)", arg(r * 8)),
                            fmt::format("__mod2i({}, 0, 3E8)", arg(r * 8 / 200)),
                            fmt::format("__div2i({}, 0, 61A8)", arg(r)),
                            fmt::format("__mod2i({}, 0, 3E8)", arg(r / 25000)),
                            fmt::format("__div2i({}, 0, 17D7840)", arg(s)),
                            fmt::format("__div2i({}, 0, 15180)", arg(-2)),
                            fmt::format("__div2i({}, 0, 17D7840)", arg(s)),
                            fmt::format("__mod2i({}, 0, 15180)", arg(-2)),
                            fmt::format("GetDates({:X}, {:X})", kEpochDay - 1, kRecord),
                        }));
  // -2 seconds divides to day 0 with remainder -2; adding 86,400 gives 86,398, or 23:59:58, and
  // takes the day back by one, hence kEpochDay - 1 above.
  const Calendar d = read_calendar(os);
  EXPECT_EQ(d.hour, 23);
  EXPECT_EQ(d.min, 59);
  EXPECT_EQ(d.sec, 58);
  EXPECT_EQ(d.msec, 999);
  EXPECT_EQ(d.usec, 999);
}

// ---- the font encoding --------------------------------------------------------------

TEST(OSGetFontEncode, DecidesOnceFromTheVideoRegister) {
  struct Case {
    const char* what;
    u16 cached;
    u32 standard, reg;
    u16 result;
    bool reads;
  };
  // Only 0 and 1 count as a cached answer. In the two cached cases the standard and register would
  // lead to the opposite result, so the cache must have won. 0xFFFD has every bit but 0x0002 set,
  // which shows that no other bit matters.
  const Case cases[] = {
      {"cached ANSI", 0, 0, 0x0002, 0, false},
      {"cached Shift-JIS", 1, 1, 0x0000, 1, false},
      {"NTSC with the bit set", 2, 0, 0x0002, 1, true},
      {"NTSC without", 0xFFFF, 0, 0xFFFD, 0, true},
      {"another standard: not read", 7, 1, 0x0002, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Time os;
    os.fx.set_u16(kFontEncode, c.cached);
    os.fx.set_u32(kVideoStandard, c.standard);
    os.fx.mmio_answers = {c.reg};
    const Lines stores = os.call(kOSGetFontEncode);
    EXPECT_EQ(os.r(3) & 0xFFFF, c.result);
    EXPECT_EQ(os.fx.mmio_log, c.reads ? Lines{rd(0xCC00206E, 2)} : Lines{});
    // A decision is stored even when the register was not read, so a later call finds 0 or 1
    // there.
    EXPECT_EQ(stores, c.cached <= 1 ? Lines{} : Lines{w16(kFontEncode, c.result)});
    // The second call answers from the cache.
    os.fx.mmio_log.clear();
    os.call(kOSGetFontEncode);
    EXPECT_EQ(os.r(3) & 0xFFFF, c.result);
    EXPECT_TRUE(os.fx.mmio_log.empty());
  }
}

}  // namespace
}  // namespace korv::game::sub5

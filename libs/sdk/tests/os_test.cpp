/*
 * Drives the replaced OS functions the way guest code would, with arguments in registers and a
 * call through the symbol address, then checks registers, guest memory, captured console lines and
 * recorded alarm firings. Time moves when a test sets the time base or calls wait_step, or while
 * OSSleepThread waits. Alarm handlers are host functions registered at guest addresses, and they
 * append to one shared list that the fixture empties before each test. Guest OS time is the time
 * base plus a fixed bias, so expected fire times in alarm records include kBias while recorded
 * ticks do not.
 */
#include "sdk/os.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/access.h"
#include "rt/call.h"
#include "rt/fn_table.h"
#include "rt/sprs.h"
#include "sdk/events.h"
#include "sdk/guest_symbols.h"
#include "sdk_fixture.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::sdk {
namespace {

constexpr u32 kAlarm = 0x80200100;
constexpr u32 kOtherAlarm = 0x80200200;
constexpr u32 kHandler = 0x80100000;
constexpr u32 kWakingHandler = 0x80100010;
constexpr u32 kQueue = 0x80200300;
constexpr u32 kOtherQueue = 0x80200308;
constexpr u32 kContext = 0x80400000;
constexpr i64 kBias = 60'652'800LL * 40'500'000LL;

// What one handler call saw on entry: r3, r4, the time base, and the 64-bit fire time at offset 8
// of the alarm record.
struct Firing {
  u32 alarm;
  u32 context;
  u64 tick;
  i64 next_fire;  // the alarm's fire time as its handler sees it
};
// Global because the handlers are plain functions that receive nothing but the Cpu.
std::vector<Firing> firings;

void alarm_handler(Cpu& cpu) {
  const u32 alarm = cpu.regs.gpr[3];
  firings.push_back({alarm, cpu.regs.gpr[4], cpu.regs.timebase, i64(rt::read64(cpu, alarm + 8))});
  // AlarmOfZeroTicksFiresAtTheNextPollingPoint relies on this: the interrupted code must get its
  // own r5 back.
  cpu.regs.gpr[5] = 0xDEAD;  // handlers may clobber what they like
}

// Wakes the queue whose address the test left in the alarm record, past the
// fields the replacements use.
constexpr u32 kAlarmWakes = 40;
void waking_handler(Cpu& cpu) {
  const u32 alarm = cpu.regs.gpr[3];
  alarm_handler(cpu);
  // The 64-bit start time at offset 32 is the last field the tests check in an alarm record. It
  // ends at byte 40, where this word begins.
  cpu.regs.gpr[3] = rt::read32(cpu, alarm + kAlarmWakes);
  rt::call_guest(cpu, guest_symbol_address("OSWakeupThread"), 0x80100014);
}

// Member order matters: cpu refers into cpu_box, so cpu_box has to be declared, and thereby
// constructed, first.
struct OsTest : ::testing::Test {
  OsTest() : cpu_box(rt::new_cpu()), cpu(*cpu_box) {
    sdk = sdk_install(cpu, testing::open_pattern_image(), nullptr, nullptr);
    testing::capture_console(*sdk, lines);
    cpu.regs.gpr[1] = testing::kStackTop;
    rt::write64(cpu, kSystemTimeBias, u64(kBias));
    rt::write32(cpu, kCurrentContext, kContext);
    rt::register_fn(cpu, kHandler, alarm_handler, rt::return_kind::none);
    rt::register_fn(cpu, kWakingHandler, waking_handler, rt::return_kind::none);
    firings.clear();
  }

  // Arguments fill r3 upwards and registers beyond them keep what they held. The result, if there
  // is one, is left in r3 for the caller to read.
  void call(const char* function, std::initializer_list<u32> args) {
    u32 r = 3;
    for (const u32 arg : args) cpu.regs.gpr[r++] = arg;
    rt::call_guest(cpu, guest_symbol_address(function), 0x80001000);
  }
  u32 put_string(u32 addr, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) rt::write8(cpu, addr + u32(i), u8(text[i]));
    rt::write8(cpu, addr + u32(text.size()), 0);
    return addr;
  }
  void report(std::string_view text) {
    // In the PowerPC calling convention a variadic call sets CR bit 6 when it passes
    // floating-point arguments in registers. Zero says there are none.
    cpu.regs.cr = 0;
    call("OSReport", {put_string(testing::kScratch, text)});
  }
  void set_alarm(u32 alarm, i64 ticks, u32 handler) {
    // A 64-bit argument has to start in an odd register, so the 0 merely fills r4. The ticks then
    // go in r5 (high) and r6 (low), and the handler in r7.
    call("OSSetAlarm", {alarm, 0, u32(u64(ticks) >> 32), u32(ticks), handler});
  }
  void set_periodic(u32 alarm, i64 start, i64 period, u32 handler) {
    // With r4 skipped as in set_alarm, start takes r5 and r6, period r7 and r8, and the handler
    // r9. The start is passed without kBias; the record holds it with the bias added.
    call("OSSetPeriodicAlarm",
         {alarm, 0, u32(u64(start) >> 32), u32(start), u32(u64(period) >> 32), u32(period), handler});
  }
  i64 os_now() const { return i64(cpu.regs.timebase) + kBias; }

  std::unique_ptr<rt::Cpu> cpu_box;
  Cpu& cpu;
  std::shared_ptr<Sdk> sdk;
  std::vector<std::string> lines;
};

TEST_F(OsTest, ReportPassesCompleteLines) {
  // Text without a newline is held back. "a" waits until "b\n" completes the line, and after
  // "c\nd\ne" the "e" stays in console_line.
  report("a");
  EXPECT_TRUE(lines.empty());
  report("b\n");
  EXPECT_EQ(lines, (std::vector<std::string>{"ab\n"}));
  report("c\nd\ne");
  EXPECT_EQ(lines, (std::vector<std::string>{"ab\n", "c\n", "d\n"}));
  EXPECT_EQ(*sdk->os.console_line.borrow(), "e");
}

TEST_F(OsTest, ReportFormatsItsArgumentsAndKeepsRegisters) {
  // This is CR bit 6, which announces floating-point arguments in registers, so %g takes 0.25 from
  // f1 while %d takes -3 from r4. The report helper would clear it, hence the direct call.
  cpu.regs.cr = 0x02000000;
  cpu.regs.fpr[1].ps0 = 0.25;
  cpu.regs.gpr[4] = u32(-3);
  const u32 format = put_string(testing::kScratch, "%d %g\n");
  cpu.regs.gpr[3] = format;
  rt::call_guest(cpu, guest_symbol_address("OSReport"), 0x80001000);
  EXPECT_EQ(lines, (std::vector<std::string>{"-3 0.25\n"}));
  EXPECT_EQ(cpu.regs.gpr[3], format);
  EXPECT_EQ(cpu.regs.gpr[4], u32(-3));
}

TEST_F(OsTest, VozazPrintsWhereAndStops) {
  // This unfinished text is flushed as the start of the line OSVozaz prints. The double space in
  // the expected output is its trailing space followed by the one that opens " in".
  report("pending ");
  const u32 file = put_string(0x80200400, "gm\xE9.c");
  const u32 format = put_string(0x80200500, "bad %d");
  cpu.regs.cr = 0;
  // The byte E9 comes out as the four characters \xE9, and the line number is read as signed. The
  // formatted message "bad 7" appears in the fatal text but not in the console line.
  EXPECT_EQ(fatal_text_of([&] { call("OSVozaz", {file, u32(-12), format, 7}); }), "OSVozaz at gm\\xE9.c:-12: bad 7");
  EXPECT_EQ(lines, (std::vector<std::string>{"pending  in \"gm\\xE9.c\" on line -12.\n"}));
}

TEST_F(OsTest, ResetStops) {
  EXPECT_EQ(fatal_text_of([&] { call("OSResetSystem", {1, 0x1F}); }), "the game reset the console (reset 1, code 0x1f)");
  // The first argument is printed as unsigned, so 0xFFFFFFFF reads 4294967295 rather than -1.
  EXPECT_EQ(fatal_text_of([&] { call("OSResetSystem", {0xFFFFFFFF, 0}); }),
            "the game reset the console (reset 4294967295, code 0x0)");
}

TEST_F(OsTest, AlarmOfZeroTicksFiresAtTheNextPollingPoint) {
  cpu.regs.timebase = 1000;
  set_alarm(kAlarm, 0, kHandler);
  EXPECT_EQ(rt::read32(cpu, kAlarm), kHandler);
  EXPECT_EQ(i64(rt::read64(cpu, kAlarm + 8)), kBias + 1000);
  // Setting an alarm never runs its handler, even when it is already due. That waits for a polling
  // point with interrupts enabled, here the time base read below.
  EXPECT_TRUE(firings.empty());
  cpu.regs.msr = rt::kMsrEE;
  cpu.regs.gpr[5] = 0x5555;
  rt::read_timebase(cpu);
  ASSERT_EQ(firings.size(), 1u);
  EXPECT_EQ(firings[0].alarm, kAlarm);
  EXPECT_EQ(firings[0].context, kContext);
  EXPECT_EQ(rt::read32(cpu, kAlarm), 0u);  // disarmed
  EXPECT_EQ(cpu.regs.gpr[5], 0x5555u);
}

TEST_F(OsTest, SettingAnAlarmAgainReplacesTheFirst) {
  set_alarm(kAlarm, 1000, kHandler);
  set_alarm(kAlarm, 3000, kHandler);
  set_alarm(kOtherAlarm, 2000, kHandler);
  // The steps stop exactly at 2000 and 3000, and the third finds nothing more to fire. Had the
  // first setting survived, a firing at 1000 would head the list.
  for (int i = 0; i < 3; ++i) wait_step(cpu, *sdk, kWaitStepTicks);
  ASSERT_EQ(firings.size(), 2u);
  EXPECT_EQ(firings[0].alarm, kOtherAlarm);
  EXPECT_EQ(firings[0].tick, 2000u);
  EXPECT_EQ(firings[1].alarm, kAlarm);
  EXPECT_EQ(firings[1].tick, 3000u);
}

TEST_F(OsTest, CancelledAlarmNeverFires) {
  set_alarm(kAlarm, 1000, kHandler);
  call("OSCancelAlarm", {kAlarm});
  EXPECT_EQ(rt::read32(cpu, kAlarm), 0u);
  wait_step(cpu, *sdk, kWaitStepTicks);
  EXPECT_TRUE(firings.empty());
  // Cancelling one that already fired does nothing.
  set_alarm(kAlarm, 10, kHandler);
  wait_step(cpu, *sdk, kWaitStepTicks);
  // Marks the fire time of the spent alarm, so a cancel that still wrote to the record would show.
  rt::write64(cpu, kAlarm + 8, 0x1234);
  call("OSCancelAlarm", {kAlarm});
  EXPECT_EQ(rt::read64(cpu, kAlarm + 8), 0x1234u);
  EXPECT_EQ(firings.size(), 1u);
}

// A start 2.5 periods in the past fires first at start + 3 periods; the
// handler already sees the next fire time.
TEST_F(OsTest, PeriodicAlarm) {
  constexpr i64 kPeriod = 4000;
  cpu.regs.timebase = 100'000;
  const i64 start = 100'000 - 10'000;  // in time-base ticks; OS time adds the bias
  set_periodic(kAlarm, start, kPeriod, kHandler);
  // The start is 90,000 and the clock stands at 100,000. 90,000 + 2 * 4,000 = 98,000 has passed,
  // so the first firing is at 102,000. Its handler already reads 106,000 plus the bias, which is
  // where the second firing lands.
  EXPECT_EQ(i64(rt::read64(cpu, kAlarm + 8)), kBias + start + 3 * kPeriod);
  EXPECT_EQ(i64(rt::read64(cpu, kAlarm + 24)), kPeriod);
  EXPECT_EQ(i64(rt::read64(cpu, kAlarm + 32)), kBias + start);
  wait_step(cpu, *sdk, kWaitStepTicks);
  wait_step(cpu, *sdk, kWaitStepTicks);
  ASSERT_EQ(firings.size(), 2u);
  EXPECT_EQ(firings[0].tick, u64(start + 3 * kPeriod));
  EXPECT_EQ(firings[0].next_fire, kBias + start + 4 * kPeriod);
  EXPECT_EQ(firings[1].tick, u64(start + 4 * kPeriod));
  EXPECT_EQ(rt::read32(cpu, kAlarm), kHandler);  // still armed
}

// A period of 0 gives no next time: the alarm fires once, at once.
TEST_F(OsTest, PeriodicAlarmWithoutPeriodFiresOnce) {
  cpu.regs.timebase = 50'000;
  set_periodic(kAlarm, 1'000, 0, kHandler);
  wait_step(cpu, *sdk, kWaitStepTicks);
  // A second step shows that the alarm was not armed again. The firing carries the current tick,
  // 50,000, not the start of 1,000 that has long passed.
  wait_step(cpu, *sdk, kWaitStepTicks);
  ASSERT_EQ(firings.size(), 1u);
  EXPECT_EQ(firings[0].tick, 50'000u);
}

TEST_F(OsTest, SleepLastsUntilTheQueueIsWoken) {
  // The first alarm wakes a different queue, so the sleeper must stay asleep past tick 5,000. The
  // second wakes kQueue, and the call returns at exactly that tick.
  rt::write32(cpu, kAlarm + kAlarmWakes, kOtherQueue);
  set_alarm(kAlarm, 5'000, kWakingHandler);
  rt::write32(cpu, kOtherAlarm + kAlarmWakes, kQueue);
  set_alarm(kOtherAlarm, 2 * kFieldTicks, kWakingHandler);
  cpu.regs.lr = 0x80001000;
  call("OSSleepThread", {kQueue});
  EXPECT_EQ(cpu.regs.timebase, 2 * kFieldTicks);
  EXPECT_EQ(firings.size(), 2u);
  EXPECT_EQ(sdk->hw.field_count, 3u);
  EXPECT_FALSE(sdk->os.sleeping);
  EXPECT_EQ(cpu.regs.gpr[3], kQueue);
}

TEST_F(OsTest, SleepInsideAnInterruptIsFatal) {
  rt::register_fn(
      cpu, 0x80100020,
      [](Cpu& c) {
        c.regs.gpr[3] = kQueue;
        rt::call_guest(c, guest_symbol_address("OSSleepThread"), 0x80100024);
      },
      rt::return_kind::none);
  set_alarm(kAlarm, 0, 0x80100020);
  // The alarm is due at once, so this step runs the handler, and the sleep inside it would have to
  // wait while an interrupt is still being handled.
  EXPECT_EQ(fatal_text_of([&] { wait_step(cpu, *sdk, kWaitStepTicks); }),
            "a wait point was reached from inside an interrupt or event");
}

TEST_F(OsTest, SramSetUp) {
  call("__OSInitSram", {});
  const u32 scb = guest_symbol_address("Scb");
  std::string image;
  for (u32 i = 0; i < 64; ++i) image.push_back(char(rt::read8(cpu, scb + i)));
  // The pieces add up to 4 + 14 + 2 + 24 + 14 + 2 + 4 = 64 bytes. Literals that contain a zero
  // byte need their explicit length, or std::string would stop at that byte.
  const std::string expected = std::string("\x00\x2C\xFF\xD0", 4) + std::string(14, '\0') + std::string("\x00\x2C", 2) +
                               "VUZUZAREZEDU" + "RUVURARADUVE" + std::string(14, '\0') + "\x3B\x53" +
                               std::string(4, '\0');
  EXPECT_EQ(image, expected);
  EXPECT_EQ(rt::read32(cpu, scb + 64), 64u);
  EXPECT_EQ(rt::read32(cpu, scb + 68), 0u);
  EXPECT_EQ(rt::read32(cpu, scb + 72), 0u);
  EXPECT_EQ(rt::read32(cpu, scb + 76), 1u);

  cpu.regs.gpr[3] = 0;
  call("WriteSram", {scb, 0, 64});
  // The 1 is the function's result; r3 held the Scb address when the call was made.
  EXPECT_EQ(cpu.regs.gpr[3], 1u);
}

TEST_F(OsTest, EmptyReplacementsChangeNothing) {
  for (const char* name : {"OSInitAlarm", "__OSReschedule", "__OSInitAudioSystem", "__OSInitMemoryProtection",
                           "EXIInit", "SIInit"}) {
    // The same value goes in as the argument, so a replacement that returned anything else in r3
    // would be noticed.
    cpu.regs.gpr[3] = 0x1234;
    const korv::u64 time = cpu.regs.timebase;
    call(name, {0x1234});
    EXPECT_EQ(cpu.regs.gpr[3], 0x1234u) << name;
    EXPECT_EQ(cpu.regs.timebase, time) << name;
  }
}

TEST_F(OsTest, StackBoundsOfTheCurrentThread) {
  constexpr u32 kThread = 0x80300000;
  EXPECT_FALSE(current_stack_bounds(cpu));  // no current thread
  rt::write32(cpu, kCurrentThread, kThread);
  // Offset 0x304 holds the upper end of the stack and 0x308 the lower one, while the result lists
  // the lower end first.
  rt::write32(cpu, kThread + 0x304, 0x80500000);
  rt::write32(cpu, kThread + 0x308, 0x80480000);
  EXPECT_EQ(current_stack_bounds(cpu), (std::pair<u32, u32>{0x80480000, 0x80500000}));
  EXPECT_EQ(cpu.host->stack_bounds(cpu), current_stack_bounds(cpu));
  rt::write32(cpu, kThread + 0x308, 0x80500000);  // empty range
  EXPECT_FALSE(current_stack_bounds(cpu));
  rt::write32(cpu, kThread + 0x308, 0);
  EXPECT_FALSE(current_stack_bounds(cpu));
  rt::write32(cpu, kCurrentThread, 0x90000000);  // a record outside memory
  // A bad thread pointer gives no bounds instead of a fatal memory access.
  EXPECT_FALSE(current_stack_bounds(cpu));
}

}  // namespace
}  // namespace korv::sdk

// Alarms of the guest OS: the time-ordered queue, the decrementer loaded for
// its head, periodic alarms on their grid, cancelling, the start-up and the
// decrementer exception that fires due alarms.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "sub5_os.h"
#include "testing/fatal_text.h"

namespace korv::game::sub5 {
namespace {

// Calls the guest's alarm functions by address on a fixture with a stopped clock and traced stubs,
// then reads guest memory and the call trace back. The queue lives in guest memory: a head word, a
// tail word, and links inside the alarm records. The PPCMtdec lines of the trace show when the
// decrementer was loaded and with what. A context load does not return, so the exception tests
// catch the fatal text that its stub raises. The last test compares cancelling with the guest code
// on a separate bench.
constexpr u32 kOSInitAlarm = 0x80343720;
constexpr u32 kOSCreateAlarm = 0x8034376C;
constexpr u32 kInsertAlarm = 0x80343778;
constexpr u32 kOSSetAlarm = 0x803439C8;
constexpr u32 kOSSetPeriodicAlarm = 0x80343A30;
constexpr u32 kOSCancelAlarm = 0x80343AAC;
constexpr u32 kDecrementerExceptionCallback = 0x80343BC8;
constexpr u32 kDecrementerExceptionHandler = 0x80343DF8;

constexpr u32 kOSGetSystemTime = 0x8034C410;
constexpr u32 kOSTimeToSystemTime = 0x8034C474;
constexpr u32 kPPCMtdec = 0x80335E84;
constexpr u32 kOSLoadContext = 0x80345174;
constexpr u32 kOSClearContext = 0x80345254;
constexpr u32 kOSSetCurrentContext = 0x8034508C;
constexpr u32 kOSGetExceptionHandler = 0x803435D0;
constexpr u32 kOSSetExceptionHandler = 0x803435B4;
constexpr u32 kOSDisableScheduler = 0x8034AD48;
constexpr u32 kOSEnableScheduler = 0x8034AD88;
constexpr u32 kOSReschedule = 0x8034B22C;

// Two guest words with the addresses of the first and last queued record; both are 0 when the
// queue is empty.
constexpr u32 kHead = 0x804D7358, kTail = 0x804D735C;
// Byte offsets in an alarm record. Fire, period and start take eight bytes each and the rest four,
// so the record ends at byte 40.
constexpr u32 kHandlerField = 0, kFire = 8, kPrev = 16, kNext = 20, kPeriod = 24, kStart = 32;
// Records are 0x40 bytes apart, more than the 40 in use, so they don't overlap: alarm(2) is
// 0x80610080.
constexpr u32 alarm(u32 i) { return 0x80610000 + 0x40 * i; }
constexpr u32 kHandler = 0x80400800;
constexpr u32 kContext = 0x80620000;
// The high word is non-zero, so a time that loses its upper 32 bits in a register pair gives a
// wrong result.
constexpr i64 kNow = 0x0000000500000000ll + 0x1234;

// The clock stands at kNow until a test calls now(), which makes decrementer loads exact. The
// number given to stub() is how many argument registers the trace prints, as in PPCMtdec(3E8).
struct Alarms : Os {
  Alarms() : Os({"vessark/os/OSAlarm"}, &guest_code_sub5_alarm()) {
    interrupts();
    division();
    now(kNow);
    stub(kPPCMtdec, "PPCMtdec", 1);
    // Loading a context leaves for the interrupted code and has no way back, so the stub stops the
    // run with a text the tests match.
    stub(kOSLoadContext, "OSLoadContext", 1, [](rt::Cpu&) { vozaz("OSLoadContext"); });
    stub(kOSClearContext, "OSClearContext", 1);
    stub(kOSSetCurrentContext, "OSSetCurrentContext", 1);
    stub(kOSDisableScheduler, "OSDisableScheduler", 0);
    stub(kOSEnableScheduler, "OSEnableScheduler", 0);
    stub(kOSReschedule, "__OSReschedule", 0);
    stub(kHandler, "Handler", 2);
  }
  void now(i64 t) { system_time(t); }
  i64 fire(u32 a) { return i64(dword(a + kFire)); }
  std::vector<u32> queue() {
    std::vector<u32> out;
    // The limit of 10 ends the walk if broken links form a loop; the comparison then fails and the
    // test does not hang.
    for (u32 a = word(kHead); a != 0 && out.size() < 10; a = word(a + kNext)) out.push_back(a);
    return out;
  }
  // The 64-bit tick count goes in r5 (high) and r6 (low). The calling convention starts such a
  // pair at an odd register, so r4 is skipped and the handler lands in r7.
  void set_alarm(u32 a, i64 ticks) {
    cpu().regs.gpr[3] = a;
    cpu().regs.gpr[5] = u32(u64(ticks) >> 32);
    cpu().regs.gpr[6] = u32(u64(ticks));
    cpu().regs.gpr[7] = kHandler;
    fx.call(kOSSetAlarm);
  }
};

TEST(OSSetAlarm, KeepsTheQueueInFireOrderAndArmsTheDecrementerForItsHead) {
  Alarms os;
  // A leftover period must be cleared by the plain set; otherwise the decrementer callback would
  // treat the alarm as periodic and queue it again.
  os.fx.set_u32(alarm(0) + kPeriod, 0x11111111);
  os.set_alarm(alarm(0), 1000);
  EXPECT_EQ(os.word(alarm(0) + kHandlerField), kHandler);
  EXPECT_EQ(os.fire(alarm(0)), kNow + 1000);
  EXPECT_EQ(os.dword(alarm(0) + kPeriod), 0u);
  // Both time reads see the stopped clock, so the load is the full 1000 ticks, 0x3E8. The queue
  // work lies between disabling and restoring interrupts.
  EXPECT_EQ(os.trace(), (Lines{"OSDisableInterrupts()", "__OSGetSystemTime()", "__OSGetSystemTime()", "PPCMtdec(3E8)",
                               "OSRestoreInterrupts(1)"}));
  os.clear_trace();
  // The same fire time goes behind; the decrementer stays.
  os.set_alarm(alarm(1), 1000);
  EXPECT_EQ(os.trace_of({"PPCMtdec"}), Lines{});
  // An earlier one becomes the head and re-arms it.
  os.set_alarm(alarm(2), 500);
  // 500 ticks are 0x1F4. A single line also proves that the equal-time insert before it loaded
  // nothing.
  EXPECT_EQ(os.trace_of({"PPCMtdec"}), (Lines{"PPCMtdec(1F4)"}));
  os.clear_trace();
  // A later one between: no decrementer change.
  os.set_alarm(alarm(3), 800);
  EXPECT_EQ(os.trace_of({"PPCMtdec"}), Lines{});
  // Fire offsets in this order are 500, 800, 1000, 1000; the two equal ones stay in the order they
  // were set.
  EXPECT_EQ(os.queue(), (std::vector<u32>{alarm(2), alarm(3), alarm(0), alarm(1)}));
  EXPECT_EQ(os.word(kTail), alarm(1));
  // queue() follows only the next links, so the previous links are checked one by one, with 0 at
  // the head.
  EXPECT_EQ(os.word(alarm(2) + kPrev), 0u);
  EXPECT_EQ(os.word(alarm(3) + kPrev), alarm(2));
  EXPECT_EQ(os.word(alarm(0) + kPrev), alarm(3));
  EXPECT_EQ(os.word(alarm(1) + kPrev), alarm(0));
  EXPECT_EQ(os.word(alarm(1) + kNext), 0u);
}

// The load is the head's fire time minus now, limited to 0 through 0x7FFFFFFF. The decrementer is
// a signed 32-bit counter, so a larger difference can't be loaded whole.
TEST(InsertAlarm, TheDecrementerLoadIsClampedToItsRange) {
  struct Case {
    const char* what;
    i64 ticks;
    u32 load;
  };
  const Case cases[] = {
      {"just in range", 0x7FFFFFFF, 0x7FFFFFFF},
      {"beyond: the largest load", 0x80000000ll, 0x7FFFFFFF},
      {"far beyond", 0x123456789ll, 0x7FFFFFFF},
      {"now", 0, 0},
      {"overdue", -5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fixture has an empty queue, so the alarm becomes the head and a load must follow in
    // each case.
    Alarms os;
    os.set_alarm(alarm(0), c.ticks);
    EXPECT_EQ(os.trace_of({"PPCMtdec"}), (Lines{fmt::format("PPCMtdec({:X})", c.load)}));
  }
}

// A start before now moves to the first grid point after now: start + period * ((now - start) /
// period + 1). For a start 2500 ago and a period of 1000 that is start + 3000, or now + 500. A
// start exactly 1000 ago gives start + 2000, so a point equal to now is passed over.
TEST(OSSetPeriodicAlarm, FiresOnTheGridAfterNow) {
  struct Case {
    const char* what;
    i64 start, period;
    i64 fire;
  };
  const Case cases[] = {
      {"a start in the past: the next grid point strictly after now", kNow - 2500, 1000, kNow + 500},
      {"a start one period ago: the point after now", kNow - 1000, 1000, kNow + 1000},
      {"a start at now fires at start", kNow, 1000, kNow},
      {"a start in the future", kNow + 77, 1000, kNow + 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Alarms os;
    // The start given is a time: its system time adds a bias of 0x10.
    os.stub(kOSTimeToSystemTime, "__OSTimeToSystemTime", 2, [](rt::Cpu& cpu) {
      // The time comes and returns in r3 (high) and r4 (low). Adding to the joined value lets a
      // carry reach the high word.
      const u64 t = ((u64(cpu.regs.gpr[3]) << 32) | cpu.regs.gpr[4]) + 0x10;
      cpu.regs.gpr[3] = u32(t >> 32);
      cpu.regs.gpr[4] = u32(t);
    });
    // The bias is taken off first, so the converted start equals c.start; a start stored without
    // conversion would be 0x10 too low.
    const i64 given = c.start - 0x10;
    rt::Regs& r = os.cpu().regs;
    // The alarm is in r3, the start in r5 and r6, the period in r7 and r8, and the handler in r9.
    r.gpr[3] = alarm(0);
    r.gpr[5] = u32(u64(given) >> 32);
    r.gpr[6] = u32(u64(given));
    r.gpr[7] = u32(u64(c.period) >> 32);
    r.gpr[8] = u32(u64(c.period));
    r.gpr[9] = kHandler;
    os.fx.call(kOSSetPeriodicAlarm);
    EXPECT_EQ(os.dword(alarm(0) + kPeriod), u64(c.period));
    EXPECT_EQ(i64(os.dword(alarm(0) + kStart)), c.start);
    EXPECT_EQ(os.fire(alarm(0)), c.fire);
    EXPECT_EQ(os.word(alarm(0) + kHandlerField), kHandler);
    EXPECT_EQ(os.word(kHead), alarm(0));
  }
}

TEST(OSCancelAlarm, UnlinksAndReArmsForANewHead) {
  {
    SCOPED_TRACE("not queued");
    Alarms os;
    // A stray next link alone must not make a record count as queued; unlinking here would write
    // to alarm(5).
    os.fx.set_u32(alarm(0) + kNext, alarm(5));
    // call() returns the stores made to guest memory, so an empty list means that nothing was
    // written.
    EXPECT_TRUE(os.call(kOSCancelAlarm, {alarm(0)}).empty());
    EXPECT_EQ(os.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
  }
  {
    SCOPED_TRACE("the head of three");
    Alarms os;
    os.set_alarm(alarm(0), 100);
    os.set_alarm(alarm(1), 200);
    os.set_alarm(alarm(2), 300);
    os.clear_trace();
    os.call(kOSCancelAlarm, {alarm(0)});
    EXPECT_EQ(os.queue(), (std::vector<u32>{alarm(1), alarm(2)}));
    // The new head must lose its link back to the cancelled record.
    EXPECT_EQ(os.word(alarm(1) + kPrev), 0u);
    EXPECT_EQ(os.word(alarm(0) + kHandlerField), 0u);
    EXPECT_EQ(os.word(alarm(0) + kNext), alarm(1));  // the old links stay
    // The new head is due in 200 ticks, 0xC8.
    EXPECT_EQ(os.trace_of({"PPCMtdec"}), (Lines{"PPCMtdec(C8)"}));
    os.clear_trace();
    // The tail: the middle one's next is cleared, no re-arm.
    os.call(kOSCancelAlarm, {alarm(2)});
    EXPECT_EQ(os.queue(), (std::vector<u32>{alarm(1)}));
    EXPECT_EQ(os.word(kTail), alarm(1));
    EXPECT_TRUE(os.trace_of({"PPCMtdec"}).empty());
    // The only one: the queue empties and the decrementer is left.
    os.call(kOSCancelAlarm, {alarm(1)});
    // Head and tail must both drop to 0. A decrementer exception that still comes finds the empty
    // queue and just goes back, as a later test shows.
    EXPECT_EQ(os.word(kHead), 0u);
    EXPECT_EQ(os.word(kTail), 0u);
    EXPECT_TRUE(os.trace_of({"PPCMtdec"}).empty());
  }
}

TEST(OSCreateAlarm, ClearsOnlyTheHandler) {
  Alarms os;
  os.fx.set_u32(alarm(0) + kHandlerField, kHandler);
  os.fx.set_u32(alarm(0) + kNext, 0x55);
  // The whole store list is compared, so a write to another field, such as the next link set
  // above, would fail here.
  EXPECT_EQ(os.call(kOSCreateAlarm, {alarm(0)}), (Lines{w32(alarm(0) + kHandlerField, 0)}));
}

TEST(OSInitAlarm, InstallsTheDecrementerHandlerOnce) {
  // The second value is the address of kDecrementerExceptionHandler, which marks the start-up as
  // already done.
  for (u32 installed : {0u, 0x80343DF8u}) {
    SCOPED_TRACE(installed);
    Alarms os;
    os.stub_r3(kOSGetExceptionHandler, "__OSGetExceptionHandler", 1, installed);
    os.stub(kOSSetExceptionHandler, "__OSSetExceptionHandler", 2);
    // Non-zero queue words show whether they are reset. With the handler already installed they
    // must survive, or queued alarms would be lost.
    os.fx.set_u32(kHead, alarm(0));
    os.fx.set_u32(kTail, alarm(0));
    const Lines stores = os.call(kOSInitAlarm);
    if (installed) {
      EXPECT_TRUE(stores.empty());
      EXPECT_EQ(os.trace(), (Lines{"__OSGetExceptionHandler(8)"}));
    } else {
      EXPECT_EQ(stores, (Lines{w32(kTail, 0), w32(kHead, 0)}));
      EXPECT_EQ(os.trace(), (Lines{"__OSGetExceptionHandler(8)", "__OSSetExceptionHandler(8, 80343DF8)"}));
    }
  }
}

TEST(DecrementerExceptionCallback, FiresTheDueHeadOnALocalContext) {
  Alarms os;
  os.set_alarm(alarm(0), 100);
  os.set_alarm(alarm(1), 300);
  // 150 ticks on, the alarm at 100 is due and the one at 300 has 150 left, which gives the load of
  // 0x96.
  os.now(kNow + 150);
  os.clear_trace();
  os.cpu().regs.gpr[4] = kContext;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { os.fx.call(kDecrementerExceptionCallback); }), "OSLoadContext");
  EXPECT_EQ(os.queue(), (std::vector<u32>{alarm(1)}));
  EXPECT_EQ(os.word(alarm(1) + kPrev), 0u);
  // A one-shot alarm loses its handler word when it fires, the same mark that cancelling leaves.
  EXPECT_EQ(os.word(alarm(0) + kHandlerField), 0u);
  // The callback's frame is 752 bytes, and its own context record starts 24 bytes into it.
  const u32 local = testing::kStackTop - 752 + 24;
  // The decrementer is loaded for the next alarm before the handler runs. The handler gets the
  // interrupted context as its argument but runs on the local one, and the scheduler stays
  // disabled around it. The reschedule comes after the current context is set back, and before the
  // final load.
  EXPECT_EQ(os.trace(),
            (Lines{"__OSGetSystemTime()", "__OSGetSystemTime()", "PPCMtdec(96)", "OSDisableScheduler()",
                   fmt::format("OSClearContext({:X})", local), fmt::format("OSSetCurrentContext({:X})", local),
                   fmt::format("Handler({:X}, {:X})", alarm(0), kContext), fmt::format("OSClearContext({:X})", local),
                   fmt::format("OSSetCurrentContext({:X})", kContext), "OSEnableScheduler()", "__OSReschedule()",
                   fmt::format("OSLoadContext({:X})", kContext)}));
}

TEST(DecrementerExceptionCallback, APeriodicAlarmIsQueuedAgainBeforeItsHandlerRuns) {
  Alarms os;
  // The record and queue words are written directly, which puts the fire time on a chosen grid
  // point, start + 1000.
  os.set_u64(alarm(0) + kPeriod, 1000);
  os.set_u64(alarm(0) + kStart, u64(kNow - 1000));
  os.fx.set_u32(alarm(0) + kHandlerField, kHandler);
  os.set_u64(alarm(0) + kFire, u64(kNow));
  os.fx.set_u32(kHead, alarm(0));
  os.fx.set_u32(kTail, alarm(0));
  os.now(kNow + 10);
  os.cpu().regs.gpr[4] = kContext;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { os.fx.call(kDecrementerExceptionCallback); }), "OSLoadContext");
  EXPECT_EQ(os.queue(), (std::vector<u32>{alarm(0)}));
  // At now + 10 the start lies 1010 back, so the next grid point is start + 2000, which is kNow +
  // 1000.
  EXPECT_EQ(os.fire(alarm(0)), kNow + 1000);
  EXPECT_EQ(os.word(alarm(0) + kHandlerField), kHandler);
  EXPECT_EQ(os.trace_of({"Handler"}), (Lines{fmt::format("Handler({:X}, {:X})", alarm(0), kContext)}));
}

// An empty queue ends after one time read. A head that is not yet due is loaded again with its
// remaining 100 ticks, 0x64, and no handler runs.
TEST(DecrementerExceptionCallback, AnEarlyOrEmptyQueueOnlyReloads) {
  for (bool empty : {true, false}) {
    SCOPED_TRACE(empty);
    Alarms os;
    if (!empty) os.set_alarm(alarm(0), 100);
    os.clear_trace();
    os.cpu().regs.gpr[4] = kContext;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { os.fx.call(kDecrementerExceptionCallback); }), "OSLoadContext");
    const std::string load = fmt::format("OSLoadContext({:X})", kContext);
    const Lines early{"__OSGetSystemTime()", "__OSGetSystemTime()", "PPCMtdec(64)", load};
    EXPECT_EQ(os.trace(), empty ? (Lines{"__OSGetSystemTime()", load}) : early);
    if (!empty) {
      EXPECT_EQ(os.word(kHead), alarm(0));
    }
  }
}

TEST(DecrementerExceptionHandler, SavesTheContextAndGoesOnToTheCallback) {
  Alarms os;
  os.stub(kDecrementerExceptionCallback, "DecrementerExceptionCallback", 2);
  os.distinct_registers(0x7000, 0x8000);
  // The upper bits of 0x1108 must be gone when the callback gets its first argument, which the
  // trace shows as 8.
  EXPECT_EQ(os.call(kDecrementerExceptionHandler, {0x1108, kContext}), context_save_stores(kContext, 0x7000, 0x8000));
  EXPECT_EQ(os.trace(), (Lines{fmt::format("DecrementerExceptionCallback(8, {:X})", kContext)}));
}

// ---- lockstep ------------------------------------------------------------------------

TEST(AlarmLockstep, CancelMatchesTheGuestCode) {
  struct Case {
    const char* what;
    u32 cancelled;
    std::vector<i64> fires;  // the queue, in order; the first is the head
  };
  // The three cases with a new head cover the load's ranges: a plain 200, a difference cut to
  // 0x7FFFFFFF, and an overdue time that loads 0.
  const Case cases[] = {
      {"not queued", 3, {100, 200}},
      {"the head, the next due soon", 0, {100, 200}},
      {"the head, the next far off", 0, {100, 0x100000000ll}},
      {"the head, the next overdue", 0, {-100, -50}},
      {"the middle", 1, {100, 200, 300}},
      {"the tail", 2, {100, 200, 300}},
      {"the only one", 0, {100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cancelling calls into the interrupt, time and processor functions, so their guest code or
    // ports are set up here as well.
    testing::LockstepBench bench;
    bench.load(guest_code_sub5_alarm());
    bench.load(guest_code_sub5_interrupt());
    bench.load(guest_code_sub5_time());
    bench.register_unit("vessark/os/OSAlarm");
    bench.register_unit("vessark/os/OSTime");
    bench.register_unit("vessark/base/PPCArch");
    rt::Cpu& cpu = bench.cpu();
    cpu.regs.timebase = 0x0000000300000000ull;
    rt::write64(cpu, 0x800030D8, 0);
    const u64 now = cpu.regs.timebase;
    // The queue is linked by hand, so the start state does not depend on the set and insert
    // functions.
    for (std::size_t i = 0; i < c.fires.size(); ++i) {
      const u32 a = alarm(u32(i));
      rt::write32(cpu, a + kHandlerField, kHandler);
      // A negative offset wraps in unsigned arithmetic and gives a time before now: -100 becomes
      // now - 100.
      rt::write64(cpu, a + kFire, now + u64(c.fires[i]));
      rt::write32(cpu, a + kPrev, i ? alarm(u32(i - 1)) : 0);
      rt::write32(cpu, a + kNext, i + 1 < c.fires.size() ? alarm(u32(i + 1)) : 0);
    }
    rt::write32(cpu, kHead, alarm(0));
    rt::write32(cpu, kTail, alarm(u32(c.fires.size() - 1)));
    cpu.regs.gpr[3] = alarm(c.cancelled);
    expect_lockstep_match(bench.check(kOSCancelAlarm));
  }
}

}  // namespace
}  // namespace korv::game::sub5

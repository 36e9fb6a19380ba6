#include "sdk/events.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/access.h"
#include "rt/fn_table.h"
#include "rt/sprs.h"
#include "sdk_fixture.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::sdk {
namespace {

using testing::BareSdk;

// What the fake guest handlers saw, for the checks of one test.
std::vector<std::string> trace;

constexpr u32 kHandler21 = 0x80100000;
constexpr u32 kHandler24 = 0x80100010;

void handler_21(Cpu& cpu) {
  trace.push_back(fmt::format("h{} ctx {:08X}", cpu.regs.gpr[3], cpu.regs.gpr[4]));
  // Handlers move time and clobber registers; an event it schedules for now
  // fires before the next cause is delivered.
  cpu.regs.timebase += 100;
  cpu.regs.gpr[3] = 0xDEAD;
  cpu.regs.gpr[4] = 0xBEEF;
  cpu.regs.lr = 0;
  schedule_event(*get_sdk(cpu), cpu.regs.timebase, [](Cpu&) { trace.push_back("event"); });
}

void handler_24(Cpu& cpu) { trace.push_back(fmt::format("h{}", cpu.regs.gpr[3])); }

struct EventsTest : ::testing::Test {
  EventsTest() {
    trace.clear();
    rt::register_fn(cpu, kHandler21, handler_21, rt::return_kind::none);
    rt::register_fn(cpu, kHandler24, handler_24, rt::return_kind::none);
    rt::write32(cpu, kInterruptHandlers + 4 * 21, kHandler21);
    rt::write32(cpu, kInterruptHandlers + 4 * 24, kHandler24);
    rt::write32(cpu, kCurrentContext, 0x80400000);
  }
  EventAction record(std::string name) {
    return [name](Cpu& c) { trace.push_back(fmt::format("{} at {}", name, c.regs.timebase)); };
  }

  BareSdk bare;
  Cpu& cpu = bare.cpu;
  Sdk& sdk = *bare.sdk;
};

TEST_F(EventsTest, FireInTimeOrderThenSchedulingOrder) {
  schedule_event(sdk, 300, record("a"));
  schedule_event(sdk, 100, record("b"));
  schedule_event(sdk, 200, record("c"));
  schedule_event(sdk, 100, record("d"));
  cpu.regs.timebase = 1000;
  cpu.regs.msr = rt::kMsrEE;
  service_interrupts(cpu, sdk);
  EXPECT_EQ(trace, (std::vector<std::string>{"b at 1000", "d at 1000", "c at 1000", "a at 1000"}));
  EXPECT_EQ(cpu.regs.msr, rt::kMsrEE);
}

TEST_F(EventsTest, WaitStepsMoveTimeToEachEventInTurn) {
  schedule_event(sdk, 300, record("a"));
  schedule_event(sdk, 100, record("b"));
  schedule_event(sdk, 100, record("c"));
  wait_step(cpu, sdk, ~u64(0));
  EXPECT_EQ(trace, (std::vector<std::string>{"b at 100", "c at 100"}));
  wait_step(cpu, sdk, 150);  // the step is shorter than the way to the next event
  EXPECT_EQ(cpu.regs.timebase, 250u);
  EXPECT_EQ(trace.size(), 2u);
  wait_step(cpu, sdk, kWaitStepTicks);
  EXPECT_EQ(trace.back(), "a at 300");
}

TEST_F(EventsTest, PastDueEventFiresAtTheNextPollingPointOrWaitStep) {
  cpu.regs.timebase = 5000;
  schedule_event(sdk, 1000, record("past"));
  rt::read_timebase(cpu);  // MSR.EE clear: no polling
  EXPECT_TRUE(trace.empty());
  cpu.regs.msr = rt::kMsrEE;
  rt::read_timebase(cpu);
  EXPECT_EQ(trace, (std::vector<std::string>{"past at 5032"}));

  cpu.regs.msr = 0;
  schedule_event(sdk, 10, record("late"));
  wait_step(cpu, sdk, kWaitStepTicks);  // a wait step never moves time back
  EXPECT_EQ(trace.back(), "late at 5032");
}

TEST_F(EventsTest, CancelledTopEventNeitherFiresNorHoldsTheWait) {
  const u64 first = schedule_event(sdk, 100, record("cancelled"));
  schedule_event(sdk, 200, record("live"));
  cancel_event(sdk, first);
  cancel_event(sdk, 999);  // never scheduled: ignored
  wait_step(cpu, sdk, kWaitStepTicks);
  EXPECT_EQ(trace, (std::vector<std::string>{"live at 200"}));
  EXPECT_TRUE(sdk.cancelled.borrow()->empty());
}

TEST_F(EventsTest, LowestCauseFirstAndDueEventsBeforeTheNext) {
  sdk.pending_interrupts = (0x80000000u >> 21) | (0x80000000u >> 24);
  cpu.regs.timebase = 50;
  cpu.regs.gpr[3] = 0x1111;
  cpu.regs.gpr[4] = 0x2222;
  cpu.regs.lr = 0x80001234;
  cpu.regs.msr = rt::kMsrEE;
  service_interrupts(cpu, sdk);
  EXPECT_EQ(trace, (std::vector<std::string>{"h21 ctx 80400000", "event", "h24"}));
  EXPECT_EQ(sdk.pending_interrupts, 0u);
  // The interrupted code sees its registers again; time keeps the handler's advance.
  EXPECT_EQ(cpu.regs.gpr[3], 0x1111u);
  EXPECT_EQ(cpu.regs.gpr[4], 0x2222u);
  EXPECT_EQ(cpu.regs.lr, 0x80001234u);
  EXPECT_EQ(cpu.regs.msr, rt::kMsrEE);
  EXPECT_EQ(cpu.regs.timebase, 150u);
  EXPECT_FALSE(sdk.in_delivery);
}

TEST_F(EventsTest, MaskedCausesWaitAndACauseWithoutHandlerIsDropped) {
  rt::write32(cpu, kInterruptMask2, 0x80000000u >> 24);
  rt::write32(cpu, kInterruptHandlers + 4 * 5, 0);
  cpu.regs.msr = rt::kMsrEE;
  raise_interrupt(cpu, sdk, 24);
  raise_interrupt(cpu, sdk, 5);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(sdk.pending_interrupts, 0x80000000u >> 24);
  rt::write32(cpu, kInterruptMask2, 0);
  rt::read_timebase(cpu);
  EXPECT_EQ(trace, (std::vector<std::string>{"h24"}));
}

TEST_F(EventsTest, RaisingWithInterruptsDisabledOnlyMarksTheCause) {
  raise_interrupt(cpu, sdk, 21);
  EXPECT_TRUE(trace.empty());
  rt::set_msr(cpu, rt::kMsrEE);  // enabling delivers what is pending
  EXPECT_EQ(trace.front(), "h21 ctx 80400000");
}

TEST_F(EventsTest, WaitStepDeliversWhileInterruptsAreDisabled) {
  raise_interrupt(cpu, sdk, 24);
  schedule_event(sdk, 40, record("e"));
  wait_step(cpu, sdk, kWaitStepTicks);
  EXPECT_EQ(trace, (std::vector<std::string>{"e at 40", "h24"}));
  EXPECT_EQ(cpu.regs.msr, 0u);
}

TEST_F(EventsTest, DeadlockWhenNothingIsScheduled) {
  cpu.regs.lr = 0x8012ABCC;
  EXPECT_EQ(fatal_text_of([&] { wait_step(cpu, sdk, kWaitStepTicks); }),
            "deadlock: the game is waiting at 0x8012ABCC and nothing is scheduled");
}

// With the queue empty, a cause that stays masked can never be delivered;
// the wait would repeat for ever without a stop.
TEST_F(EventsTest, DeadlockWhenOnlyMaskedCausesArePending) {
  rt::write32(cpu, kInterruptMask1, 0xFFFFFFFF);
  sdk.pending_interrupts = 0x80000000u >> 21;
  cpu.regs.lr = 0x80000010;
  EXPECT_EQ(fatal_text_of([&] { wait_step(cpu, sdk, kWaitStepTicks); }),
            "deadlock: the game is waiting at 0x80000010 and nothing is scheduled");
}

TEST_F(EventsTest, PendingCauseWithEmptyQueueIsDeliveredByAWaitStep) {
  sdk.pending_interrupts = 0x80000000u >> 24;
  cpu.regs.timebase = 70;
  wait_step(cpu, sdk, kWaitStepTicks);
  EXPECT_EQ(trace, (std::vector<std::string>{"h24"}));
  EXPECT_EQ(cpu.regs.timebase, 70u);
}

TEST_F(EventsTest, WaitPointInsideAnEventIsFatal) {
  schedule_event(sdk, 10, [](Cpu& c) { wait_step(c, *get_sdk(c), kWaitStepTicks); });
  EXPECT_EQ(fatal_text_of([&] { wait_step(cpu, sdk, kWaitStepTicks); }),
            "a wait point was reached from inside an interrupt or event");
}

TEST_F(EventsTest, MachineStateLine) {
  EXPECT_EQ(os_state_line(cpu, sdk),
            "msr 00000000, pending interrupts 00000000, masks 00000000/00000000, next event None, now 0");
  cpu.regs.msr = 0x2032 | rt::kMsrEE;
  cpu.regs.timebase = 123456;
  sdk.pending_interrupts = 0x80000000u >> 24;
  rt::write32(cpu, kInterruptMask1, 0x00F00000);
  rt::write32(cpu, kInterruptMask2, 0xABCDEF01);
  cancel_event(sdk, schedule_event(sdk, 500, record("dropped")));
  schedule_event(sdk, kFieldTicks, record("field"));
  EXPECT_EQ(os_state_line(cpu, sdk),
            "msr 0000A032, pending interrupts 00000080, masks 00F00000/ABCDEF01, next event Some(675675), now 123456");
}

// The time base moves only where the guest looks: 16 ticks per time-base
// read, 8 per register-window read of any width (a 64-bit one is two).
TEST_F(EventsTest, ObservationPointsMoveTime) {
  cpu.regs.timebase = 1000;
  EXPECT_EQ(rt::read_timebase(cpu), 1000u);
  EXPECT_EQ(cpu.regs.timebase, 1016u);
  rt::read8(cpu, 0xCC002000);
  rt::read16(cpu, 0xCC002000);
  rt::read32(cpu, 0xCC006000);
  EXPECT_EQ(cpu.regs.timebase, 1040u);
  rt::read64(cpu, 0xCC006000);
  EXPECT_EQ(cpu.regs.timebase, 1056u);
  rt::write32(cpu, 0xCC006000, 0);  // writes cost nothing
  EXPECT_EQ(cpu.regs.timebase, 1056u);
}

// A register read is a polling point: its time advance comes first, so an
// event due by then fires before the value is read.
TEST_F(EventsTest, RegisterReadFiresDueEventsBeforeReading) {
  cpu.regs.msr = rt::kMsrEE;
  schedule_event(sdk, 8, [](Cpu& c) { write_reg16(get_sdk(c)->hw, 0x2000, 0x5A5A); });
  EXPECT_EQ(rt::read16(cpu, 0xCC002000), 0x5A5Au);
}

}  // namespace
}  // namespace korv::sdk

#pragma once
// Emulated time: the timed-event queue, pending interrupt causes and their
// delivery through the guest OS's handlers, and the wait step that moves
// time forward while the guest waits. The time base is the run's only clock.
#include <string>

#include "rt/cpu_host.h"
#include "sdk/sdk.h"

namespace korv::sdk {

inline constexpr u64 kTicksPerSecond = 40'500'000;
inline constexpr u64 kFieldTicks = 675'675;
inline constexpr u64 kWaitStepTicks = 10'125;

// Interrupt causes raised by the services.
inline constexpr u32 kCausePeToken = 18;
inline constexpr u32 kCausePeFinish = 19;
inline constexpr u32 kCauseDisc = 21;
inline constexpr u32 kCauseVideo = 24;

// Guest low memory of the OS's interrupt handling.
inline constexpr u32 kInterruptMask1 = 0x800000C4;
inline constexpr u32 kInterruptMask2 = 0x800000C8;
inline constexpr u32 kCurrentContext = 0x800000D4;
inline constexpr u32 kInterruptHandlers = 0x80003040;  // + 4 * cause

// Queues `action` at the absolute tick `due` (a past tick is due at once)
// and returns its sequence number.
u64 schedule_event(Sdk& sdk, u64 due, EventAction action);
// The event is dropped unfired when it reaches the top of the queue.
void cancel_event(Sdk& sdk, u64 sequence);

// Marks the cause pending and delivers at once when MSR.EE is set.
void raise_interrupt(Cpu& cpu, Sdk& sdk, u32 cause);

// Fires the due events, then delivers the pending causes the masks allow,
// unless a delivery is already running. The interrupted code gets all its
// registers back; only the time base keeps what the handlers did to it.
void service_interrupts(Cpu& cpu, Sdk& sdk);

// The Cpu's interrupt handler: service_interrupts of the Sdk it was made for.
std::shared_ptr<rt::CpuCallback> new_interrupt_handler(std::weak_ptr<Sdk> sdk);

// Moves time forward by at most `step` ticks, never past the next event,
// then fires and delivers as service_interrupts does, also while MSR.EE is
// clear. Fatal inside a delivery, and when nothing can ever happen.
void wait_step(Cpu& cpu, Sdk& sdk, u64 step);

// The machine-state line of a fatal stop.
std::string os_state_line(Cpu& cpu, Sdk& sdk);

}  // namespace korv::sdk

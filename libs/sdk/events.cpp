#include "sdk/events.h"

#include <algorithm>
#include <bit>
#include <limits>

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/access.h"
#include "rt/call_indirect.h"
#include "rt/cpu_host.h"
#include "rt/sprs.h"

namespace korv::sdk {

namespace {

// Heap order: the event that fires first ends up on top.
bool fires_later(const SdkEvent& a, const SdkEvent& b) {
  return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}

void drop_cancelled_events(Sdk& sdk) {
  auto cancelled = sdk.cancelled.borrow_mut();
  if (cancelled->empty()) return;
  auto queue = sdk.event_queue.borrow_mut();
  while (!cancelled->empty() && !queue->empty() && cancelled->erase(queue->front().sequence) != 0) {
    std::pop_heap(queue->begin(), queue->end(), fires_later);
    queue->pop_back();
  }
}

// The due tick of the next live event.
std::optional<u64> next_due(Sdk& sdk) {
  drop_cancelled_events(sdk);
  auto queue = sdk.event_queue.borrow();
  if (queue->empty()) return std::nullopt;
  return queue->front().due;
}

// Takes the top event out of the queue when it is due at `now`.
std::optional<EventAction> take_due_event(Sdk& sdk, u64 now) {
  drop_cancelled_events(sdk);
  auto queue = sdk.event_queue.borrow_mut();
  if (queue->empty() || queue->front().due > now) return std::nullopt;
  std::pop_heap(queue->begin(), queue->end(), fires_later);
  EventAction action = std::move(queue->back().action);
  queue->pop_back();
  return action;
}

u32 deliverable_causes(Cpu& cpu, const Sdk& sdk) {
  if (sdk.pending_interrupts == 0) return 0;
  return sdk.pending_interrupts & ~(rt::read32(cpu, kInterruptMask1) | rt::read32(cpu, kInterruptMask2));
}

// Due events one at a time in (due, sequence) order, each before any
// interrupt, then the lowest deliverable cause, and again until neither is
// left. Actions and handlers may schedule and raise more.
void deliver_pending(Cpu& cpu, Sdk& sdk) {
  for (;;) {
    if (std::optional<EventAction> action = take_due_event(sdk, cpu.regs.timebase)) {
      (*action)(cpu);
      continue;
    }
    const u32 causes = deliverable_causes(cpu, sdk);
    if (causes == 0) return;
    const u32 cause = u32(std::countl_zero(causes));
    sdk.pending_interrupts &= ~(0x80000000u >> cause);
    const u32 handler = rt::read32(cpu, kInterruptHandlers + 4 * cause);
    if (handler == 0) continue;
    cpu.regs.gpr[3] = cause;
    cpu.regs.gpr[4] = rt::read32(cpu, kCurrentContext);
    rt::call_indirect(cpu, handler, {});
  }
}

// The registers of the code that reached a delivery point, put back when the
// delivery ends; the time base moves on. A fatal stop inside leaves them:
// the run is over then.
struct DeliveryScope {
  Cpu& cpu;
  Sdk& sdk;
  rt::Regs saved;

  DeliveryScope(Cpu& c, Sdk& s) : cpu(c), sdk(s), saved(rt::clone_regs(c.regs)) {
    sdk.in_delivery = true;
    cpu.regs.msr &= ~rt::kMsrEE;
  }
  void finish() {
    const u64 now = cpu.regs.timebase;
    rt::restore_regs(cpu.regs, saved);
    cpu.regs.timebase = now;
    sdk.in_delivery = false;
  }
};

}  // namespace

u64 schedule_event(Sdk& sdk, u64 due, EventAction action) {
  const u64 sequence = sdk.next_sequence++;
  auto queue = sdk.event_queue.borrow_mut();
  queue->push_back(SdkEvent{std::move(action), due, sequence});
  std::push_heap(queue->begin(), queue->end(), fires_later);
  return sequence;
}

void cancel_event(Sdk& sdk, u64 sequence) {
  if (sequence < sdk.next_sequence) sdk.cancelled.borrow_mut()->insert(sequence);
}

void raise_interrupt(Cpu& cpu, Sdk& sdk, u32 cause) {
  sdk.pending_interrupts |= 0x80000000u >> cause;
  if (cpu.regs.msr & rt::kMsrEE) service_interrupts(cpu, sdk);
}

void service_interrupts(Cpu& cpu, Sdk& sdk) {
  if (sdk.in_delivery) return;
  const std::optional<u64> due = next_due(sdk);
  const bool event_due = due && *due <= cpu.regs.timebase;
  if (!event_due && deliverable_causes(cpu, sdk) == 0) return;
  DeliveryScope scope(cpu, sdk);
  deliver_pending(cpu, sdk);
  scope.finish();
}

std::shared_ptr<rt::CpuCallback> new_interrupt_handler(std::weak_ptr<Sdk> weak) {
  // Once the Sdk is gone nothing is left to fire or deliver.
  return std::make_shared<rt::CpuCallback>([weak = std::move(weak)](Cpu& cpu) {
    if (const std::shared_ptr<Sdk> sdk = weak.lock()) service_interrupts(cpu, *sdk);
  });
}

void wait_step(Cpu& cpu, Sdk& sdk, u64 step) {
  if (sdk.in_delivery) vozaz("a wait point was reached from inside an interrupt or event");
  DeliveryScope scope(cpu, sdk);
  const u64 now = cpu.regs.timebase;
  if (const std::optional<u64> due = next_due(sdk)) {
    const u64 limit = step > std::numeric_limits<u64>::max() - now ? std::numeric_limits<u64>::max() : now + step;
    cpu.regs.timebase = std::max(now, std::min(limit, *due));
  } else if (deliverable_causes(cpu, sdk) == 0) {
    // Causes that stay masked with nothing scheduled can never be
    // delivered: the wait would repeat for ever.
    vozaz(fmt::format("deadlock: the game is waiting at 0x{:08X} and nothing is scheduled", cpu.regs.lr));
  }
  deliver_pending(cpu, sdk);
  scope.finish();
}

std::string os_state_line(Cpu& cpu, Sdk& sdk) {
  const std::optional<u64> due = next_due(sdk);
  // Read without the memory watch: a report must not act on the guest.
  const u8* ram = cpu.memory.ram;
  const u32 mask1 = mem::load_be32(ram + (kInterruptMask1 & 0x3FFFFFFF));
  const u32 mask2 = mem::load_be32(ram + (kInterruptMask2 & 0x3FFFFFFF));
  return fmt::format("msr {:08X}, pending interrupts {:08X}, masks {:08X}/{:08X}, next event {}, now {}",
                     cpu.regs.msr, sdk.pending_interrupts, mask1, mask2,
                     due ? fmt::format("Some({})", *due) : std::string("None"), cpu.regs.timebase);
}

}  // namespace korv::sdk

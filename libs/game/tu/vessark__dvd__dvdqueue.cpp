// The disc driver's waiting queue: four priority lists of requests, each a
// circular chain through its head, priority 0 served first.
#include "game/port.h"
#include "game/records/dvd_request.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_dvd_dvdqueue {
namespace {

namespace at {
constexpr u32 __DVDClearWaitingQueue = 0x8033A150;
constexpr u32 __DVDPushWaitingQueue = 0x8033A188;
constexpr u32 __DVDPopWaitingQueue = 0x8033A1F0;
constexpr u32 __DVDCheckWaitingQueue = 0x8033A290;
constexpr u32 __DVDDequeueWaitingQueue = 0x8033A2E8;
constexpr u32 WaitingQueue = 0x804A7638;
}  // namespace at

constexpr u32 kPriorities = 4;
constexpr u32 kHeadBytes = 8;

u32 head(u32 priority) { return at::WaitingQueue + kHeadBytes * priority; }

// An empty list's head points at itself both ways.
void __DVDClearWaitingQueue(Cpu& cpu) {
  for (u32 p = 0; p < kPriorities; ++p) {
    rt::write32(cpu, head(p) + dvd_request::next, head(p));
    rt::write32(cpu, head(p) + dvd_request::prev, head(p));
  }
}

// Appends r4 at the tail of priority r3's list; r3 = 1.
void __DVDPushWaitingQueue(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 priority = cpu.regs.gpr[3];
  const u32 request = cpu.regs.gpr[4];
  const u32 level = disable_interrupts_from<at::__DVDPushWaitingQueue>(cpu);
  const u32 q = head(priority);
  rt::write32(cpu, rt::read32(cpu, q + dvd_request::prev) + dvd_request::next, request);
  rt::write32(cpu, request + dvd_request::prev, rt::read32(cpu, q + dvd_request::prev));
  rt::write32(cpu, request + dvd_request::next, q);
  rt::write32(cpu, q + dvd_request::prev, request);
  restore_interrupts_from<at::__DVDPushWaitingQueue>(cpu, level);
  cpu.regs.gpr[3] = 1;
}

// Takes the first request of the lowest-numbered non-empty list; r3 = it, or
// 0. Its links are cleared once interrupts are restored.
void __DVDPopWaitingQueue(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 level = disable_interrupts_from<at::__DVDPopWaitingQueue, 0>(cpu);
  for (u32 p = 0; p < kPriorities; ++p) {
    const u32 q = head(p);
    if (rt::read32(cpu, q + dvd_request::next) == q) continue;
    restore_interrupts_from<at::__DVDPopWaitingQueue, 0>(cpu, level);
    const u32 inner = disable_interrupts_from<at::__DVDPopWaitingQueue, 1>(cpu);
    const u32 taken = rt::read32(cpu, q + dvd_request::next);
    rt::write32(cpu, q + dvd_request::next, rt::read32(cpu, taken + dvd_request::next));
    rt::write32(cpu, rt::read32(cpu, taken + dvd_request::next) + dvd_request::prev, q);
    restore_interrupts_from<at::__DVDPopWaitingQueue, 1>(cpu, inner);
    rt::write32(cpu, taken + dvd_request::next, 0);
    rt::write32(cpu, taken + dvd_request::prev, 0);
    cpu.regs.gpr[3] = taken;
    return;
  }
  restore_interrupts_from<at::__DVDPopWaitingQueue, 2>(cpu, level);
  cpu.regs.gpr[3] = 0;
}

// r3 = 1 when any list holds a request.
void __DVDCheckWaitingQueue(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 level = disable_interrupts_from<at::__DVDCheckWaitingQueue>(cpu);
  u32 waiting = 0;
  for (u32 p = 0; p < kPriorities && waiting == 0; ++p)
    if (rt::read32(cpu, head(p) + dvd_request::next) != head(p)) waiting = 1;
  restore_interrupts_from<at::__DVDCheckWaitingQueue>(cpu, level);
  cpu.regs.gpr[3] = waiting;
}

// Takes request r3 out of its list (its own links stay); r3 = 0 when one of
// them was 0, else 1.
void __DVDDequeueWaitingQueue(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 request = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<at::__DVDDequeueWaitingQueue>(cpu);
  const u32 prev = rt::read32(cpu, request + dvd_request::prev);
  const u32 next = rt::read32(cpu, request + dvd_request::next);
  if (prev == 0 || next == 0) {
    restore_interrupts_from<at::__DVDDequeueWaitingQueue, 0>(cpu, level);
    cpu.regs.gpr[3] = 0;
    return;
  }
  rt::write32(cpu, prev + dvd_request::next, next);
  rt::write32(cpu, next + dvd_request::prev, prev);
  restore_interrupts_from<at::__DVDDequeueWaitingQueue, 1>(cpu, level);
  cpu.regs.gpr[3] = 1;
}

constexpr Port kPorts[] = {
    {at::__DVDClearWaitingQueue, __DVDClearWaitingQueue, rt::return_kind::none},
    {at::__DVDPushWaitingQueue, __DVDPushWaitingQueue, rt::return_kind::r3},
    {at::__DVDPopWaitingQueue, __DVDPopWaitingQueue, rt::return_kind::r3},
    {at::__DVDCheckWaitingQueue, __DVDCheckWaitingQueue, rt::return_kind::r3},
    {at::__DVDDequeueWaitingQueue, __DVDDequeueWaitingQueue, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_dvd_dvdqueue

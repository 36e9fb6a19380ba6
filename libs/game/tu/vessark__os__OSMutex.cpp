// The guest OS's consistency checks over mutexes, its deadlock test, and the
// release of every mutex a thread holds when it ends.
#include "game/port.h"
#include "game/records/os_mutex.h"
#include "game/records/os_thread.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_os_OSMutex {
namespace {

namespace at {
constexpr u32 __OSUnlockAllMutex = 0x80347EDC;
constexpr u32 __OSCheckMutex = 0x80347F4C;
constexpr u32 __OSCheckDeadLock = 0x8034804C;
constexpr u32 __OSCheckMutexes = 0x80348084;
constexpr u32 OSWakeupThread = 0x8034BB00;
}  // namespace at

namespace mutex = os_mutex;
namespace thread = os_thread;

u32 word(Cpu& cpu, u32 record, u32 offset) { return rt::read32(cpu, record + offset); }

// Takes every mutex off the thread's held queue, ownerless, and wakes its
// waiters.
void __OSUnlockAllMutex(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 t = cpu.regs.gpr[3];
  for (u32 m; (m = word(cpu, t, thread::held_mutex_head)) != 0;) {
    const u32 next = word(cpu, m, mutex::next);
    if (next != 0)
      rt::write32(cpu, next + mutex::prev, 0);
    else
      rt::write32(cpu, t + thread::held_mutex_tail, 0);
    rt::write32(cpu, t + thread::held_mutex_head, next);
    rt::write32(cpu, m + mutex::count, 0);
    rt::write32(cpu, m + mutex::thread, 0);
    call_from<kBody, at::OSWakeupThread>(cpu, {m});
  }
}

// The mutex's wait queue linked both ways, its waiters waiting in priority
// order, and its count matching its owner.
bool mutex_consistent(Cpu& cpu, u32 m) {
  const u32 head = word(cpu, m, mutex::queue_head);
  if (head != 0 && word(cpu, head, thread::queue_prev) != 0) return false;
  const u32 tail = word(cpu, m, mutex::queue_tail);
  if (tail != 0 && word(cpu, tail, thread::queue_next) != 0) return false;
  i32 priority = 0;
  for (u32 t = head; t != 0; t = word(cpu, t, thread::queue_next)) {
    const u32 next = word(cpu, t, thread::queue_next);
    if (next != 0 && word(cpu, next, thread::queue_prev) != t) return false;
    const u32 prev = word(cpu, t, thread::queue_prev);
    if (prev != 0 && word(cpu, prev, thread::queue_next) != t) return false;
    if (rt::read16(cpu, t + thread::state) != thread::kStateWaiting) return false;
    if (i32(word(cpu, t, thread::priority)) < priority) return false;
    priority = i32(word(cpu, t, thread::priority));
  }
  const i32 count = i32(word(cpu, m, mutex::count));
  return word(cpu, m, mutex::thread) != 0 ? count >= 1 : count == 0;
}

void __OSCheckMutex(Cpu& cpu) { cpu.regs.gpr[3] = mutex_consistent(cpu, cpu.regs.gpr[3]) ? 1 : 0; }

// r3 = 1 when the chain of owners of the mutexes waited for comes back to
// the thread.
void __OSCheckDeadLock(Cpu& cpu) {
  const u32 t = cpu.regs.gpr[3];
  u32 result = 0;
  for (u32 m = word(cpu, t, thread::blocking_mutex); m != 0;) {
    const u32 owner = word(cpu, m, mutex::thread);
    if (owner == 0) break;
    if (owner == t) {
      result = 1;
      break;
    }
    m = word(cpu, owner, thread::blocking_mutex);
  }
  cpu.regs.gpr[3] = result;
}

void __OSCheckMutexes(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 t = cpu.regs.gpr[3];
  u32 result = 1;
  for (u32 m = word(cpu, t, thread::held_mutex_head); m != 0; m = word(cpu, m, mutex::next)) {
    if (word(cpu, m, mutex::thread) != t || call_from<kBody, at::__OSCheckMutex>(cpu, {m}) != 1) {
      result = 0;
      break;
    }
  }
  cpu.regs.gpr[3] = result;
}

constexpr Port kPorts[] = {
    {at::__OSUnlockAllMutex, __OSUnlockAllMutex, rt::return_kind::none},
    {at::__OSCheckMutex, __OSCheckMutex, rt::return_kind::r3},
    {at::__OSCheckDeadLock, __OSCheckDeadLock, rt::return_kind::r3},
    {at::__OSCheckMutexes, __OSCheckMutexes, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSMutex

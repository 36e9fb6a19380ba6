// The guest OS's threads: thread records and queues, the run queue and the
// scheduler that switches to the best ready thread by loading its context,
// the thread operations, and the consistency checks of all active threads.
#include "game/port.h"
#include "game/records/os_context.h"
#include "game/records/os_low_memory.h"
#include "game/records/os_mutex.h"
#include "game/records/os_thread.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_wait.h"
#include "game/shared/thread_queue.h"

namespace korv::game::tu::u_vessark_os_OSThread {
namespace {

namespace at {
constexpr u32 __OSThreadInit = 0x8034AC04;
constexpr u32 OSInitThreadQueue = 0x8034AD2C;
constexpr u32 OSGetCurrentThread = 0x8034AD3C;
constexpr u32 OSDisableScheduler = 0x8034AD48;
constexpr u32 OSEnableScheduler = 0x8034AD88;
constexpr u32 UnsetRun = 0x8034ADC8;
constexpr u32 __OSGetEffectivePriority = 0x8034AE30;
constexpr u32 SetEffectivePriority = 0x8034AE6C;
constexpr u32 SelectThread = 0x8034B02C;
constexpr u32 __OSReschedule = 0x8034B22C;
constexpr u32 OSCreateThread = 0x8034B25C;
constexpr u32 OSExitThread = 0x8034B37C;
constexpr u32 OSCancelThread = 0x8034B460;
constexpr u32 OSResumeThread = 0x8034B61C;
constexpr u32 OSSuspendThread = 0x8034B8A4;
constexpr u32 OSSleepThread = 0x8034BA14;
constexpr u32 OSWakeupThread = 0x8034BB00;
constexpr u32 CheckThreadQueue = 0x8034BC04;
constexpr u32 OSCheckActiveThreads = 0x8034BCA0;
// The count that change_scheduler moves up and down. SelectThread reads it as signed and refuses
// to switch while it is above 0.
constexpr u32 Reschedule = 0x804D73E0;
// One address serves as both thread record and context: __OSThreadInit passes it to the context
// calls unchanged, and SelectThread does the same with the threads it picks.
constexpr u32 DefaultThread = 0x804A83C8;
// The current context while SelectThread waits for a ready thread, so that no thread's saved
// registers are in use meanwhile.
constexpr u32 IdleContext = 0x804A86D8;
constexpr u32 OSEnableInterrupts = 0x80347378;
constexpr u32 OSGetCurrentContext = 0x803450E8;
constexpr u32 OSSaveContext = 0x803450F4;
constexpr u32 OSLoadContext = 0x80345174;
constexpr u32 OSSetCurrentContext = 0x8034508C;
constexpr u32 OSClearContext = 0x80345254;
constexpr u32 OSInitContext = 0x80345278;
constexpr u32 __OSUnlockAllMutex = 0x80347EDC;
constexpr u32 __OSCheckDeadLock = 0x8034804C;
constexpr u32 __OSCheckMutexes = 0x80348084;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSVozaz = 0x80345728;
}  // namespace at

namespace low = os_low_memory;
namespace thread = os_thread;
namespace queue = os_thread_queue;
namespace tq = thread_queue;

// Stacks grow down from top to bottom. These two are 0x10000 bytes apart, which gives the start-up
// thread 64 KiB.
constexpr u32 kStartupStackTop = 0x804EEC00;
constexpr u32 kStartupStackBottom = 0x804DEC00;
constexpr u32 kDefaultPriority = 16;
// Smaller numbers are better: 0 is the best priority and 31 the worst that OSCreateThread accepts.
constexpr u32 kLowestPriority = 31;
// One worse than the lowest real priority, so a suspended waiter sorts behind the others. It has
// no run-queue level and must not reach level_queue.
constexpr u32 kSuspendedWaiterPriority = 32;
// One level for each priority 0 to 31, matching the 32 bits of the run_queue_bits word.
constexpr u32 kLevels = 32;

u16 thread_state(Cpu& cpu, u32 t) { return rt::read16(cpu, t + thread::state); }
void set_thread_state(Cpu& cpu, u32 t, u16 state) { rt::write16(cpu, t + thread::state, state); }
// Signed, so that a resume of a thread whose count is 0 shows up as -1 and can be put back to 0.
i32 suspend_count(Cpu& cpu, u32 t) { return i32(word(cpu, t + thread::suspend_count)); }
// The levels form an array of queue heads indexed by priority. The argument must be 0 to 31, as
// nothing here checks it.
u32 level_queue(u32 priority) { return tq::run_queue + queue::kBytes * priority; }

// The reschedule test made inline: SelectThread(0) when the hint is set.
void reschedule(Cpu& cpu) {
  // The hint says that the running thread may no longer be the best choice. When a switch follows,
  // the caller continues only once its own thread is picked again, so its queue changes must be
  // complete before this.
  if (word(cpu, tq::run_queue_hint) != 0) call_from<kBody, at::SelectThread>(cpu, {0});
}

// The start-up code's thread becomes the current thread, on the start-up
// stack; every queue is empty.
void __OSThreadInit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 t = at::DefaultThread;
  // This thread is already executing, so it is marked running directly instead of passing through
  // the run queue and SelectThread.
  set_thread_state(cpu, t, thread::kStateRunning);
  rt::write16(cpu, t + thread::attributes, thread::kDetached);
  rt::write32(cpu, t + thread::base_priority, kDefaultPriority);
  rt::write32(cpu, t + thread::priority, kDefaultPriority);
  rt::write32(cpu, t + thread::suspend_count, 0);
  // The exit value stays all ones until OSExitThread stores a real one.
  rt::write32(cpu, t + thread::exit_value, 0xFFFFFFFF);
  rt::write32(cpu, t + thread::blocking_mutex, 0);
  call_from<kBody, at::OSInitThreadQueue, 0>(cpu, {t + thread::join_queue});
  rt::write32(cpu, t + thread::held_mutex_tail, 0);
  rt::write32(cpu, t + thread::held_mutex_head, 0);
  rt::write32(cpu, low::fpu_context, t);
  call_from<kBody, at::OSClearContext, 0>(cpu, {t});
  // The current context and low::current_thread must name the same record, because SelectThread
  // does nothing when they differ.
  call_from<kBody, at::OSSetCurrentContext>(cpu, {t});
  rt::write32(cpu, t + thread::stack_top, kStartupStackTop);
  rt::write32(cpu, t + thread::stack_bottom, kStartupStackBottom);
  // The marker fills the lowest word of the stack. A stack that grows down over it destroys it,
  // which check_thread later notices.
  rt::write32(cpu, word(cpu, t + thread::stack_bottom), thread::kStackMarker);
  rt::write32(cpu, low::current_thread, t);
  rt::write32(cpu, tq::run_queue_bits, 0);
  rt::write32(cpu, tq::run_queue_hint, 0);
  for (u32 i = 0; i < kLevels; ++i) call_from<kBody, at::OSInitThreadQueue, 1>(cpu, {level_queue(i)});
  call_from<kBody, at::OSInitThreadQueue, 2>(cpu, {low::active_threads});
  // Appended only after the active queue was initialised, since OSInitThreadQueue zeroes head and
  // tail and would lose the entry.
  tq::active_append(cpu, t);
  call_from<kBody, at::OSClearContext, 1>(cpu, {at::IdleContext});
  rt::write32(cpu, at::Reschedule, 0);
}

// Only the two end pointers are cleared. Threads still linked to each other are not touched, so
// the queue should hold none that matter.
void OSInitThreadQueue(Cpu& cpu) {
  const u32 q = cpu.regs.gpr[3];
  rt::write32(cpu, q + queue::tail, 0);
  rt::write32(cpu, q + queue::head, 0);
}

// The result is 0 while SelectThread idles, because it clears the field before it waits for a
// ready thread.
void OSGetCurrentThread(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, low::current_thread); }

// Counts nested disables; r3 = the count before. Neither reschedules.
template <i32 Step>
void change_scheduler(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  // Interrupts are off across the read and the write, so a handler that changes the count in
  // between cannot have its change overwritten.
  const u32 level = disable_interrupts_from<kBody>(cpu);
  const u32 old = word(cpu, at::Reschedule);
  // A step of -1 becomes 0xFFFFFFFF and the sum wraps: a count of 2 turns into 1.
  rt::write32(cpu, at::Reschedule, old + u32(Step));
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = old;
}

void OSDisableScheduler(Cpu& cpu) { change_scheduler<1>(cpu); }
// Bringing the count back to 0 does not switch by itself. A pending hint waits for the next
// operation that reschedules.
void OSEnableScheduler(Cpu& cpu) { change_scheduler<-1>(cpu); }

// A ready thread out of its run-queue level.
void UnsetRun(Cpu& cpu) {
  const u32 t = cpu.regs.gpr[3];
  // The queue field must name the thread's run-queue level here, so a suspended ready thread,
  // which is in no level, must not be passed.
  const u32 q = word(cpu, t + thread::queue);
  tq::unlink(cpu, t);
  // The level's bit goes only with its last thread. A bit left on over an empty level would make
  // SelectThread dequeue from nothing.
  if (word(cpu, q + queue::head) == 0) {
    // The bit comes from the priority field, so callers must change the priority only after this
    // call, or the wrong level's bit would be cleared.
    const u32 bit = tq::priority_bit(word(cpu, t + thread::priority));
    rt::write32(cpu, tq::run_queue_bits, word(cpu, tq::run_queue_bits) & ~bit);
  }
  rt::write32(cpu, t + thread::queue, 0);
}

void __OSGetEffectivePriority(Cpu& cpu) { cpu.regs.gpr[3] = tq::effective_priority(cpu, cpu.regs.gpr[3]); }

// Gives thread r3 priority r4 wherever it stands; r3 = the owner of the
// mutex a waiting thread blocks on (whose priority must follow), else 0.
void SetEffectivePriority(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  // Both arguments are copied out first, because the guest calls below pass their own arguments in
  // the same registers.
  const u32 t = cpu.regs.gpr[3], priority = cpu.regs.gpr[4];
  u32 next = 0;
  switch (thread_state(cpu, t)) {
    case thread::kStateWaiting: {
      // The thread leaves and re-enters the same queue, since its place depends on the priority.
      // The queue field is still needed after the unlink to find the way back.
      tq::unlink(cpu, t);
      rt::write32(cpu, t + thread::priority, priority);
      tq::priority_insert(cpu, word(cpu, t + thread::queue), t);
      const u32 mutex = word(cpu, t + thread::blocking_mutex);
      // Only one step of the chain is done here. A caller can repeat the call with the returned
      // owner until it gets 0.
      if (mutex != 0) next = word(cpu, mutex + os_mutex::thread);
      break;
    }
    case thread::kStateRunning:
      // A running thread is in no queue, so nothing moves. The hint is set because a ready thread
      // may now be better than it.
      rt::write32(cpu, tq::run_queue_hint, 1);
      rt::write32(cpu, t + thread::priority, priority);
      break;
    case thread::kStateReady:
      // UnsetRun has to see the old priority, because it works out the level's bit from it; the
      // insert then uses the new one.
      call_from<kBody, at::UnsetRun>(cpu, {t});
      rt::write32(cpu, t + thread::priority, priority);
      tq::run_queue_insert(cpu, t);
      break;
    default: break;
  }
  cpu.regs.gpr[3] = next;
}

// Switches to the best ready thread (behind its equals when r3 asks the
// running thread to yield) by loading its context; r3 = 0 when nothing
// switches, else the thread switched to.
void SelectThread(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 yield = cpu.regs.gpr[3];
  // The scheduler is disabled. The hint is left as it was, so a later reschedule still sees the
  // request.
  if (i32(word(cpu, at::Reschedule)) > 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 context = call_from<kBody, at::OSGetCurrentContext>(cpu);
  const u32 current = word(cpu, low::current_thread);
  // Code that runs on a context other than the current thread's must not switch. This also holds
  // while idling, when current_thread is 0 and the idle context is current.
  if (context != current) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  if (current != 0) {
    // A thread that is no longer running was already placed by its caller: sleeping in a queue,
    // suspended, or ended. It must not be put in the run queue here.
    if (thread_state(cpu, current) == thread::kStateRunning) {
      // Without a yield, only a strictly better thread takes over. Running at 16 with the best
      // ready level 16, the thread stays; with best level 15 it gives way. With a yield, equals
      // get their turn.
      if (yield == 0 && i32(word(cpu, current + thread::priority)) <= i32(tq::best_level(cpu))) {
        cpu.regs.gpr[3] = 0;
        return;
      }
      set_thread_state(cpu, current, thread::kStateReady);
      // The thread joins the run queue before the choice below, so it can be picked again at once
      // if nothing better is ready.
      tq::run_queue_insert(cpu, current);
    }
    // OSSaveContext returns twice, like setjmp: 0 right after saving, and nonzero when a later
    // OSLoadContext resumes this thread. It is skipped if the volatile registers are already
    // marked as saved.
    if ((rt::read16(cpu, current + os_context::state) & os_context::kVolatileSaved) == 0 &&
        call_from<kBody, at::OSSaveContext>(cpu, {current}) != 0) {
      // Switched back to: the thread goes on.
      cpu.regs.gpr[3] = 0;
      return;
    }
  }
  // From here until the next thread is chosen there is no current thread, and a nested
  // SelectThread returns at its context test.
  rt::write32(cpu, low::current_thread, 0);
  if (word(cpu, tq::run_queue_bits) == 0) {
    // Idle: interrupt handlers may make a thread ready while emulated time
    // moves on.
    call_from<kBody, at::OSSetCurrentContext, 0>(cpu, {at::IdleContext});
    // The bits are tested again once interrupts are off, since a handler may have emptied the run
    // queue between the inner loop's end and the disable.
    do {
      // Without this the wait could not end, as it is interrupt handlers that make a thread ready
      // here.
      call_from<kBody, at::OSEnableInterrupts>(cpu);
      while (word(cpu, tq::run_queue_bits) == 0) wait_step(cpu);
      disable_interrupts_from<kBody>(cpu);
    } while (word(cpu, tq::run_queue_bits) == 0);
    call_from<kBody, at::OSClearContext>(cpu, {at::IdleContext});
  }
  // Choosing the best thread now answers any pending request, so the hint is cleared before the
  // switch.
  rt::write32(cpu, tq::run_queue_hint, 0);
  // At least one bit is set at this point, either from the test above or from the end of the idle
  // loop, so the level found has a thread to dequeue.
  const u32 level = tq::best_level(cpu);
  const u32 q = level_queue(level);
  const u32 next = tq::dequeue_head(cpu, q);
  if (word(cpu, q + queue::head) == 0)
    rt::write32(cpu, tq::run_queue_bits, word(cpu, tq::run_queue_bits) & ~tq::priority_bit(level));
  // A running thread belongs to no queue. check_thread reports one whose queue field is not 0.
  rt::write32(cpu, next + thread::queue, 0);
  set_thread_state(cpu, next, thread::kStateRunning);
  rt::write32(cpu, low::current_thread, next);
  call_from<kBody, at::OSSetCurrentContext, 1>(cpu, {next});
  // The record, current_thread and the current context are all updated first, because loading the
  // context hands control to the next thread.
  call_from<kBody, at::OSLoadContext>(cpu, {next});
  cpu.regs.gpr[3] = next;
}

void __OSReschedule(Cpu& cpu) {
  // Unlike the thread operations below, this leaves interrupts as they are, so their state is up
  // to the caller.
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  reschedule(cpu);
}

// r3 record, r4 entry, r5 parameter, r6 stack top, r7 stack size, r8
// priority, r9 attributes. The new thread is ready but suspended (count 1)
// until resumed; a return from its entry enters OSExitThread.
void OSCreateThread(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const rt::Regs& r = cpu.regs;
  const u32 t = r.gpr[3], entry = r.gpr[4], parameter = r.gpr[5], top = r.gpr[6], size = r.gpr[7];
  const u32 priority = r.gpr[8], attributes = r.gpr[9];
  // The compare is unsigned, so a negative priority is refused as well. Nothing of the record has
  // been written when 0 is returned.
  if (priority > kLowestPriority) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  set_thread_state(cpu, t, thread::kStateReady);
  // Only the detached bit is kept; other attribute bits given by the caller are dropped.
  rt::write16(cpu, t + thread::attributes, u16(attributes & thread::kDetached));
  rt::write32(cpu, t + thread::base_priority, priority);
  rt::write32(cpu, t + thread::priority, priority);
  // State ready with a count of 1 means that the thread is in no run-queue level yet.
  // OSResumeThread inserts it when the count drops to 0.
  rt::write32(cpu, t + thread::suspend_count, 1);
  rt::write32(cpu, t + thread::exit_value, 0xFFFFFFFF);
  rt::write32(cpu, t + thread::blocking_mutex, 0);
  rt::write32(cpu, t + thread::join_queue + queue::tail, 0);
  rt::write32(cpu, t + thread::join_queue + queue::head, 0);
  rt::write32(cpu, t + thread::held_mutex_tail, 0);
  rt::write32(cpu, t + thread::held_mutex_head, 0);
  // The top is rounded down to a multiple of 8 and one 8-byte frame is reserved: 0x80001004 gives
  // 0x80001000, then 0x80000FF8. The zero stored there as back chain ends a walk up the stack.
  const u32 sp = (top & ~7u) - 8;
  rt::write32(cpu, sp, 0);
  rt::write32(cpu, sp + 4, 0);
  call_from<kBody, at::OSInitContext>(cpu, {t, entry, sp});
  // Set after OSInitContext, which prepares the same context. As the entry's return value is left
  // in r3, it becomes the exit value that OSExitThread reads.
  rt::write32(cpu, t + os_context::lr, at::OSExitThread);
  rt::write32(cpu, t + os_context::gpr_at(3), parameter);
  rt::write32(cpu, t + thread::stack_top, top);
  // The bottom is taken from the unrounded top, so the marker's address is exactly top minus size.
  rt::write32(cpu, t + thread::stack_bottom, top - size);
  rt::write32(cpu, word(cpu, t + thread::stack_bottom), thread::kStackMarker);
  // Only the link into the shared active queue needs interrupts off; until then no queue leads to
  // the new record.
  const u32 level = disable_interrupts_from<kBody>(cpu);
  tq::active_append(cpu, t);
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = 1;
}

// The end of a thread: detached, it leaves the active-thread queue;
// otherwise it is kept, ended, for its exit value. True when kept.
bool end_thread(Cpu& cpu, u32 t) {
  if (rt::read16(cpu, t + thread::attributes) & thread::kDetached) {
    // Once unlinked, the record is no longer visited by OSCheckActiveThreads.
    tq::active_unlink(cpu, t);
    set_thread_state(cpu, t, 0);
    return false;
  }
  // The record stays in the active queue here, so check_thread still examines it and expects it to
  // hold no mutexes.
  set_thread_state(cpu, t, thread::kStateEnded);
  return true;
}

void release_and_wake_joiners(Cpu& cpu, u32 t) {
  // Callers run end_thread first, so that woken joiners find the final state. All wake-ups come
  // before the caller's reschedule, which can then choose among all the threads made ready.
  call_from<kBody, at::__OSUnlockAllMutex>(cpu, {t});
  call_from<kBody, at::OSWakeupThread>(cpu, {t + thread::join_queue});
}

void OSExitThread(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  // Saved at once, because the calls that follow reuse r3.
  const u32 value = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  const u32 t = word(cpu, low::current_thread);
  call_from<kBody, at::OSClearContext>(cpu, {t});
  // Stored only for a kept record, and before the joiners are woken, so they can read it.
  if (end_thread(cpu, t)) rt::write32(cpu, t + thread::exit_value, value);
  release_and_wake_joiners(cpu, t);
  // The ending thread must give way even if no joiner woke up. Its state is no longer running, so
  // SelectThread does not queue it again.
  rt::write32(cpu, tq::run_queue_hint, 1);
  reschedule(cpu);
  restore_interrupts_from<kBody>(cpu, level);
}

void OSCancelThread(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 t = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  switch (thread_state(cpu, t)) {
    case thread::kStateReady:
      // With a count above 0 the thread is in no run-queue level, and UnsetRun would have nothing
      // to take it out of.
      if (suspend_count(cpu, t) <= 0) call_from<kBody, at::UnsetRun>(cpu, {t});
      break;
    // A thread that cancels itself needs no unlinking, only the hint that makes the reschedule
    // below leave it.
    case thread::kStateRunning: rt::write32(cpu, tq::run_queue_hint, 1); break;
    case thread::kStateWaiting: {
      tq::unlink(cpu, t);
      rt::write32(cpu, t + thread::queue, 0);
      const u32 mutex = word(cpu, t + thread::blocking_mutex);
      // The mutex owner may have been raised on behalf of this waiter, so its priority is worked
      // out again after the unlink. A suspended waiter stood at 32 and raised nobody, so it is
      // skipped.
      if (suspend_count(cpu, t) <= 0 && mutex != 0) tq::propagate_priority(cpu, word(cpu, mutex + os_mutex::thread));
      break;
    }
    // A thread that has already ended, or whose state is 0, is left untouched; only the interrupt
    // state is restored.
    default: return restore_interrupts_from<kBody, 0>(cpu, level);
  }
  call_from<kBody, at::OSClearContext>(cpu, {t});
  // The returned flag is ignored: cancelling writes no exit value, so the record keeps the one it
  // had.
  end_thread(cpu, t);
  release_and_wake_joiners(cpu, t);
  reschedule(cpu);
  restore_interrupts_from<kBody, 1>(cpu, level);
}

// The owner of the mutex a waiting thread blocks on follows the change of
// its priority.
void propagate_to_owner(Cpu& cpu, u32 t) {
  const u32 mutex = word(cpu, t + thread::blocking_mutex);
  // A blocking mutex of 0 means that the thread waits for something else, and no owner has to
  // follow.
  if (mutex != 0) tq::propagate_priority(cpu, word(cpu, mutex + os_mutex::thread));
}

// r3 = the suspend count before; the thread runs again once it is 0.
void OSResumeThread(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 t = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  const u32 old = word(cpu, t + thread::suspend_count);
  rt::write32(cpu, t + thread::suspend_count, word(cpu, t + thread::suspend_count) - 1);
  const i32 count = suspend_count(cpu, t);
  // Resuming a thread that was not suspended changes nothing: 0 becomes -1, is put back to 0, and
  // no reschedule follows. From 2 to 1 the thread just stays suspended.
  if (count < 0) {
    rt::write32(cpu, t + thread::suspend_count, 0);
  } else if (count == 0) {
    switch (thread_state(cpu, t)) {
      case thread::kStateReady:
        // Worked out afresh before the insert, since the base priority or the mutexes held may
        // have changed while the thread was out of the run queue.
        rt::write32(cpu, t + thread::priority, tq::effective_priority(cpu, t));
        tq::run_queue_insert(cpu, t);
        break;
      case thread::kStateWaiting:
        // The waiter was parked at the tail with priority 32. It now gets its real priority back
        // and returns to its proper place in the same queue.
        tq::unlink(cpu, t);
        rt::write32(cpu, t + thread::priority, tq::effective_priority(cpu, t));
        tq::priority_insert(cpu, word(cpu, t + thread::queue), t);
        propagate_to_owner(cpu, t);
        break;
      default: break;
    }
    reschedule(cpu);
  }
  restore_interrupts_from<kBody>(cpu, level);
  // Written last, because the calls above use r3 too.
  cpu.regs.gpr[3] = old;
}

// r3 = the suspend count before; only its step from 0 to 1 moves the thread.
void OSSuspendThread(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 t = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  const u32 old = word(cpu, t + thread::suspend_count);
  rt::write32(cpu, t + thread::suspend_count, old + 1);
  if (old == 0) {
    switch (thread_state(cpu, t)) {
      case thread::kStateRunning:
        rt::write32(cpu, tq::run_queue_hint, 1);
        // Marked ready but deliberately put in no queue: SelectThread requeues only a thread still
        // marked running, so this one stays out until resumed.
        set_thread_state(cpu, t, thread::kStateReady);
        break;
      case thread::kStateReady: call_from<kBody, at::UnsetRun>(cpu, {t}); break;
      case thread::kStateWaiting:
        // Parked behind every other waiter.
        tq::unlink(cpu, t);
        // Since 32 is worse than any running priority, appending at the tail keeps the queue in
        // priority order.
        rt::write32(cpu, t + thread::priority, kSuspendedWaiterPriority);
        tq::tail_append(cpu, word(cpu, t + thread::queue), t);
        // After the waiter's drop to 32, the mutex owner may lose a priority it had inherited from
        // it.
        propagate_to_owner(cpu, t);
        break;
      default: break;
    }
    reschedule(cpu);
  }
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = old;
}

// The running thread waits in queue r3 by priority.
void OSSleepThread(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 q = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  const u32 t = word(cpu, low::current_thread);
  // Set before the reschedule, or SelectThread would take the thread for a running one and put it
  // back in the run queue.
  set_thread_state(cpu, t, thread::kStateWaiting);
  // The other operations find the wait queue through this field when they move or remove the
  // thread.
  rt::write32(cpu, t + thread::queue, q);
  tq::priority_insert(cpu, q, t);
  // The sleeper cannot go on, so a switch is requested whatever the other priorities are. The code
  // below normally continues only after a wake-up.
  rt::write32(cpu, tq::run_queue_hint, 1);
  reschedule(cpu);
  restore_interrupts_from<kBody>(cpu, level);
}

// Every thread of queue r3 becomes ready; a suspended one stays out of the
// run queue, still naming the queue, until resumed.
void OSWakeupThread(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 q = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  // The head is read again in each round, as each dequeue moves it. An empty queue skips the loop.
  while (word(cpu, q + queue::head) != 0) {
    const u32 t = tq::dequeue_head(cpu, q);
    set_thread_state(cpu, t, thread::kStateReady);
    if (suspend_count(cpu, t) <= 0) tq::run_queue_insert(cpu, t);
  }
  // One reschedule after the whole queue is emptied, so the best of the woken threads is chosen
  // rather than the first.
  reschedule(cpu);
  restore_interrupts_from<kBody>(cpu, level);
}

bool queue_consistent(Cpu& cpu, u32 q) {
  const u32 head = word(cpu, q + queue::head);
  // The end nodes must have no neighbour beyond them; the loop then checks that each link is
  // answered by its partner. An empty queue passes.
  if (head != 0 && word(cpu, head + thread::queue_prev) != 0) return false;
  const u32 tail = word(cpu, q + queue::tail);
  if (tail != 0 && word(cpu, tail + thread::queue_next) != 0) return false;
  for (u32 t = head; t != 0; t = word(cpu, t + thread::queue_next)) {
    const u32 next = word(cpu, t + thread::queue_next);
    if (next != 0 && word(cpu, next + thread::queue_prev) != t) return false;
    const u32 prev = word(cpu, t + thread::queue_prev);
    if (prev != 0 && word(cpu, prev + thread::queue_next) != t) return false;
  }
  return true;
}

void CheckThreadQueue(Cpu& cpu) { cpu.regs.gpr[3] = queue_consistent(cpu, cpu.regs.gpr[3]) ? 1 : 0; }

bool member(Cpu& cpu, u32 q, u32 t) {
  // The walk ends at a match or at a 0 link, so it relies on the list being properly ended.
  // check_thread tests a wait queue's links before it looks for the member.
  for (u32 n = word(cpu, q + queue::head); n != 0; n = word(cpu, n + thread::queue_next))
    if (n == t) return true;
  return false;
}

// The report of a failed check: its format with the source line, then the
// vozaz, after which the checks go on.
constexpr u32 kSourceFile = 0x80402480;
constexpr u32 kVozazMessage = 0x8040277C;

// The checks' source lines in the order their code runs: each check has its
// own report and vozaz calls.
constexpr u32 kCheckLines[] = {1382, 1387, 1389, 1394, 1396, 1404, 1406, 1409, 1412, 1413, 1414, 1420, 1421,
                               1422, 1426, 1427, 1428, 1431, 1432, 1433, 1436, 1440, 1442, 1446, 1452, 1457};
// Turns a source line into its position in the table, so 1404 gives 5. The search has no end test,
// so a line used by a check must be in the table.
constexpr u32 check_site(u32 line) {
  u32 k = 0;
  while (kCheckLines[k] != line) ++k;
  return k;
}

void report_failure(Cpu& cpu, u32 line, std::initializer_list<u32> report) {
  clear_float_args_flag(cpu);
  call_at_site(cpu, at::OSReport, check_site(line), report);
  // Cleared again for the second call, as the first one may have changed the flag.
  clear_float_args_flag(cpu);
  call_at_site(cpu, at::OSVozaz, check_site(line), {kSourceFile, line, kVozazMessage});
}

void check(Cpu& cpu, bool holds, u32 line, u32 format) {
  // The caller has already evaluated the condition, so guest calls inside it run whether or not it
  // holds. A failure does not stop the later checks.
  if (!holds) report_failure(cpu, line, {format, line});
}

// The site number tells the callers' separate guest calls apart: 0 for run-queue levels, 1 for
// join queues, 2 for wait queues.
bool queue_passes(Cpu& cpu, u32 q, u32 site) { return call_at_site(cpu, at::CheckThreadQueue, site, {q}) != 0; }

// The checks of one active thread record, in the order they run.
void check_thread(Cpu& cpu, u32 t) {
  // Reads guest memory anew at each use rather than keeping a copy.
  const auto field = [&](u32 offset) { return word(cpu, t + offset); };
  const u32 next = field(thread::active_next);
  check(cpu, next == 0 || word(cpu, next + thread::active_prev) == t, 1404, 0x80402634);
  const u32 prev = field(thread::active_prev);
  check(cpu, prev == 0 || word(cpu, prev + thread::active_next) == t, 1406, 0x804026B0);
  check(cpu, word(cpu, field(thread::stack_bottom)) == thread::kStackMarker, 1409, 0x8040272C);
  const i32 priority = i32(field(thread::priority));
  // 32 is allowed as well as 0 to 31, because a suspended waiter carries it.
  check(cpu, priority >= 0 && priority <= i32(kSuspendedWaiterPriority), 1412, 0x80402780);
  check(cpu, suspend_count(cpu, t) >= 0, 1413, 0x804027F4);
  check(cpu, queue_passes(cpu, t + thread::join_queue, 1), 1414, 0x80402830);
  const auto effective_holds = [&] { return field(thread::priority) == tq::effective_priority(cpu, t); };
  const u16 state = thread_state(cpu, t);
  switch (state) {
    case thread::kStateReady:
      // A suspended ready thread is in no level and its stored priority may be out of date, so
      // these three checks would not apply to it.
      if (suspend_count(cpu, t) <= 0) {
        check(cpu, field(thread::queue) == level_queue(field(thread::priority)), 1420, 0x8040287C);
        check(cpu, member(cpu, level_queue(field(thread::priority)), t), 1421, 0x804028D0);
        check(cpu, effective_holds(), 1422, 0x80402924);
      }
      break;
    case thread::kStateRunning:
      check(cpu, suspend_count(cpu, t) <= 0, 1426, 0x80402980);
      check(cpu, field(thread::queue) == 0, 1427, 0x804029C4);
      check(cpu, effective_holds(), 1428, 0x80402924);
      break;
    case thread::kStateWaiting:
      check(cpu, field(thread::queue) != 0, 1431, 0x80402A00);
      check(cpu, queue_passes(cpu, field(thread::queue), 2), 1432, 0x80402A3C);
      check(cpu, member(cpu, field(thread::queue), t), 1433, 0x80402A80);
      if (suspend_count(cpu, t) <= 0)
        check(cpu, effective_holds(), 1436, 0x80402924);
      else
        check(cpu, field(thread::priority) == kSuspendedWaiterPriority, 1440, 0x80402AC4);
      // The two mutex calls have opposite senses: here 0 is the good result, while
      // __OSCheckMutexes below must return nonzero.
      check(cpu, call_from<kBody, at::__OSCheckDeadLock>(cpu, {t}) == 0, 1442, 0x80402B00);
      break;
    case thread::kStateEnded:
      check(cpu, field(thread::held_mutex_head) == 0 && field(thread::held_mutex_tail) == 0, 1446, 0x80402B40);
      break;
    // An unknown state is reported with the state and the record's address in place of the line
    // number.
    default: report_failure(cpu, 1452, {0x80402BA8, state, t}); break;
  }
  check(cpu, call_from<kBody, at::__OSCheckMutexes>(cpu, {t}) != 0, 1457, 0x80402BF0);
}

// r3 = the number of active thread records, once the run queue and every
// record passed their checks.
void OSCheckActiveThreads(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  // Interrupts stay off for the whole walk, so the queues cannot change between one check and the
  // next.
  const u32 level = disable_interrupts_from<kBody>(cpu);
  for (u32 i = 0; i < kLevels; ++i) {
    const u32 q = level_queue(i);
    // Level 0 is the top bit: level 16 is tested with 0x00008000. A set bit must go with a filled
    // level and a clear bit with an empty one.
    if (word(cpu, tq::run_queue_bits) & (0x80000000u >> i))
      check(cpu, word(cpu, q + queue::head) != 0 && word(cpu, q + queue::tail) != 0, 1382, 0x80402420);
    else
      check(cpu, word(cpu, q + queue::head) == 0 && word(cpu, q + queue::tail) == 0, 1387, 0x8040248C);
    check(cpu, queue_passes(cpu, q, 0), 1389, 0x804024EC);
  }
  const u32 head = word(cpu, low::active_threads + queue::head);
  check(cpu, head == 0 || word(cpu, head + thread::active_prev) == 0, 1394, 0x80402534);
  const u32 tail = word(cpu, low::active_threads + queue::tail);
  check(cpu, tail == 0 || word(cpu, tail + thread::active_next) == 0, 1396, 0x804025B4);
  u32 count = 0;
  for (u32 t = word(cpu, low::active_threads + queue::head); t != 0; t = word(cpu, t + thread::active_next)) {
    check_thread(cpu, t);
    ++count;
  }
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = count;
}

constexpr Port kPorts[] = {
    {at::__OSThreadInit, __OSThreadInit, rt::return_kind::none},
    {at::OSInitThreadQueue, OSInitThreadQueue, rt::return_kind::none},
    {at::OSGetCurrentThread, OSGetCurrentThread, rt::return_kind::r3},
    {at::OSDisableScheduler, OSDisableScheduler, rt::return_kind::r3},
    {at::OSEnableScheduler, OSEnableScheduler, rt::return_kind::r3},
    {at::UnsetRun, UnsetRun, rt::return_kind::none},
    {at::__OSGetEffectivePriority, __OSGetEffectivePriority, rt::return_kind::r3},
    {at::SetEffectivePriority, SetEffectivePriority, rt::return_kind::r3},
    {at::SelectThread, SelectThread, rt::return_kind::r3},
    {at::__OSReschedule, __OSReschedule, rt::return_kind::none},
    {at::OSCreateThread, OSCreateThread, rt::return_kind::r3},
    {at::OSExitThread, OSExitThread, rt::return_kind::none},
    {at::OSCancelThread, OSCancelThread, rt::return_kind::none},
    {at::OSResumeThread, OSResumeThread, rt::return_kind::r3},
    {at::OSSuspendThread, OSSuspendThread, rt::return_kind::r3},
    {at::OSSleepThread, OSSleepThread, rt::return_kind::none},
    {at::OSWakeupThread, OSWakeupThread, rt::return_kind::none},
    {at::CheckThreadQueue, CheckThreadQueue, rt::return_kind::r3},
    {at::OSCheckActiveThreads, OSCheckActiveThreads, rt::return_kind::r3},
};
// Keeps the table sorted by guest address; a new entry has to go in at its place or the build
// fails.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSThread

/*
 * Edits the guest's doubly linked thread lists in place, with 0 ending a list in both directions.
 * Wait queues and run-queue levels use the same link fields in a thread, so it can be in only one
 * of them at a time; the active list has links of its own. Only run_queue_insert records the queue
 * in the thread, so other inserters' callers must set that field before unlink can rely on it.
 */
#include "game/shared/thread_queue.h"

#include <bit>

#include "game/records/os_low_memory.h"
#include "game/records/os_mutex.h"
#include "game/records/os_thread.h"
#include "game/shared/guest_calls.h"
#include "ppc/int_ops.h"
#include "rt/access.h"

namespace korv::game::thread_queue {

namespace {

namespace at {
constexpr u32 __OSGetEffectivePriority = 0x8034AE30;
constexpr u32 SetEffectivePriority = 0x8034AE6C;
}  // namespace at

namespace thread = os_thread;
namespace queue = os_thread_queue;

u32 word(rt::Cpu& cpu, u32 addr) { return rt::read32(cpu, addr); }

}  // namespace

// Priority 0 gives 0x80000000 and 31 gives 1; 32 wraps to a shift count of 63, which gives 0.
u32 priority_bit(u32 priority) { return ppc::slw(1, 31 - priority); }

u32 best_level(rt::Cpu& cpu) { return u32(std::countl_zero(word(cpu, run_queue_bits))); }

void unlink(rt::Cpu& cpu, u32 t) {
  const u32 q = word(cpu, t + thread::queue);
  const u32 next = word(cpu, t + thread::queue_next);
  const u32 prev = word(cpu, t + thread::queue_prev);
  // At either end the queue's own tail or head word stands in for the missing neighbour's link, so
  // removing a sole thread zeroes both.
  rt::write32(cpu, next != 0 ? next + thread::queue_prev : q + queue::tail, prev);
  rt::write32(cpu, prev != 0 ? prev + thread::queue_next : q + queue::head, next);
}

// The queue must not be empty, since a head of 0 would be used as a thread address. The run
// queue's bit map is left alone, so a caller that empties a level must clear its bit.
u32 dequeue_head(rt::Cpu& cpu, u32 q) {
  const u32 head = word(cpu, q + queue::head);
  const u32 next = word(cpu, head + thread::queue_next);
  rt::write32(cpu, next != 0 ? next + thread::queue_prev : q + queue::tail, 0);
  rt::write32(cpu, q + queue::head, next);
  return head;
}

void tail_append(rt::Cpu& cpu, u32 q, u32 t) {
  const u32 tail = word(cpu, q + queue::tail);
  rt::write32(cpu, tail != 0 ? tail + thread::queue_next : q + queue::head, t);
  rt::write32(cpu, t + thread::queue_prev, tail);
  rt::write32(cpu, t + thread::queue_next, 0);
  rt::write32(cpu, q + queue::tail, t);
}

// A lower number is better: 16 put into 8, 16, 20 lands before 20.
void priority_insert(rt::Cpu& cpu, u32 q, u32 t) {
  u32 n = word(cpu, q + queue::head);
  while (n != 0 && i32(word(cpu, n + thread::priority)) <= i32(word(cpu, t + thread::priority)))
    n = word(cpu, n + thread::queue_next);
  if (n == 0) return tail_append(cpu, q, t);
  rt::write32(cpu, t + thread::queue_next, n);
  // Must be read before the next store overwrites it.
  const u32 prev = word(cpu, n + thread::queue_prev);
  rt::write32(cpu, n + thread::queue_prev, t);
  rt::write32(cpu, t + thread::queue_prev, prev);
  rt::write32(cpu, prev != 0 ? prev + thread::queue_next : q + queue::head, t);
}

// The priority must be 0-31, which is not checked: 16 selects run_queue + 0x80 and bit 0x8000.
void run_queue_insert(rt::Cpu& cpu, u32 t) {
  const u32 priority = word(cpu, t + thread::priority);
  rt::write32(cpu, t + thread::queue, run_queue + queue::kBytes * priority);
  tail_append(cpu, word(cpu, t + thread::queue), t);
  rt::write32(cpu, run_queue_bits, word(cpu, run_queue_bits) | priority_bit(priority));
  rt::write32(cpu, run_queue_hint, 1);
}

u32 effective_priority(rt::Cpu& cpu, u32 t) {
  i32 priority = i32(word(cpu, t + thread::base_priority));
  for (u32 m = word(cpu, t + thread::held_mutex_head); m != 0; m = word(cpu, m + os_mutex::next)) {
    // The first waiter is enough only while the mutex's queue is kept in priority order, as
    // priority_insert does.
    const u32 waiter = word(cpu, m + os_mutex::queue_head);
    if (waiter != 0 && i32(word(cpu, waiter + thread::priority)) < priority)
      priority = i32(word(cpu, waiter + thread::priority));
  }
  return u32(priority);
}

void propagate_priority(rt::Cpu& cpu, u32 t) {
  for (;;) {
    if (i32(word(cpu, t + thread::suspend_count)) > 0) return;
    const u32 effective = call_from<kBody, at::__OSGetEffectivePriority>(cpu, {t});
    // An unchanged priority ends the walk, as nothing further along the chain is affected.
    if (word(cpu, t + thread::priority) == effective) return;
    t = call_from<kBody, at::SetEffectivePriority>(cpu, {t, effective});
    if (t == 0) return;
  }
}

void active_append(rt::Cpu& cpu, u32 t) {
  const u32 head = os_low_memory::active_threads + queue::head;
  const u32 tail_word = os_low_memory::active_threads + queue::tail;
  const u32 tail = word(cpu, tail_word);
  rt::write32(cpu, tail != 0 ? tail + thread::active_next : head, t);
  rt::write32(cpu, t + thread::active_prev, tail);
  rt::write32(cpu, t + thread::active_next, 0);
  rt::write32(cpu, tail_word, t);
}

void active_unlink(rt::Cpu& cpu, u32 t) {
  const u32 next = word(cpu, t + thread::active_next);
  const u32 prev = word(cpu, t + thread::active_prev);
  rt::write32(cpu, next != 0 ? next + thread::active_prev : os_low_memory::active_threads + queue::tail, prev);
  rt::write32(cpu, prev != 0 ? prev + thread::active_next : os_low_memory::active_threads + queue::head, next);
}

}  // namespace korv::game::thread_queue

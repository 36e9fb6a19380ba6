#pragma once
// The guest OS's thread lists: the procedures its thread functions share for
// the doubly linked thread queues, the run queue of 32 priority levels with
// its bit map, effective priorities through held mutexes and their
// propagation along a chain of owners, and the active-thread queue. Every
// field is read from guest memory where it is used; each write is one store.
#include "rt/cpu.h"

namespace korv::game::thread_queue {

// The run queue: level p at run_queue + 8p, bit 0x80000000 >> p set in the
// word at run_queue_bits while it is not empty, and the reschedule hint.
inline constexpr u32 run_queue = 0x804A7FB8;
inline constexpr u32 run_queue_bits = 0x804D73D8;
inline constexpr u32 run_queue_hint = 0x804D73DC;

// Priority p's bit: (31 - p) as a 6-bit shift count, so that priorities
// outside 0-31 have none.
u32 priority_bit(u32 priority);
// The highest non-empty level (the count of leading zeros; 32 when none).
u32 best_level(rt::Cpu& cpu);

// Takes the thread out of the queue it names; its queue field stays.
void unlink(rt::Cpu& cpu, u32 thread);
// Takes the first thread off the queue and gives it.
u32 dequeue_head(rt::Cpu& cpu, u32 queue);
void tail_append(rt::Cpu& cpu, u32 queue, u32 thread);
// Behind every thread of equal or better priority.
void priority_insert(rt::Cpu& cpu, u32 queue, u32 thread);
// At the tail of its priority's level, which becomes non-empty; asks for a
// reschedule.
void run_queue_insert(rt::Cpu& cpu, u32 thread);
// The base priority, raised to that of the best first waiter of any mutex
// the thread holds.
u32 effective_priority(rt::Cpu& cpu, u32 thread);
// From the owner of a mutex whose waiters changed along the owners each
// blocked on the next, with guest calls of __OSGetEffectivePriority and
// SetEffectivePriority (made by a port in the body form).
void propagate_priority(rt::Cpu& cpu, u32 owner);

void active_append(rt::Cpu& cpu, u32 thread);
void active_unlink(rt::Cpu& cpu, u32 thread);

}  // namespace korv::game::thread_queue

#pragma once
// The lockstep event log: the outside effects of a checked call (hardware
// register reads and writes, pinned host functions, hooks, interrupt points).
// The interpreted run of the outermost check performs and records them; the
// port run, nested checks and second looks replay them instead, and a
// different sequence of effects ends the replaying run.
#include <string>
#include <vector>

#include "mem/journal.h"
#include "mem/memory.h"
#include "rt/cpu.h"
#include "rt/cpu_host.h"

namespace korv::rt {

namespace trace_kind {
inline constexpr u32 call = 0;
inline constexpr u32 read = 1;
inline constexpr u32 write = 2;
inline constexpr u32 interrupt_point = 3;
inline constexpr u32 hook = 4;
}  // namespace trace_kind

struct TraceEvent {
  u32 kind = 0;
  u32 addr = 0;
  u32 size = 0;
  u32 value = 0;
  bool operator==(const TraceEvent&) const = default;
};

// One recorded effect with what it left behind.
struct EventRecord {
  mem::WriteLog writes;  // guest stores made while the effect ran
  TraceEvent event;
  Fpr f1;
  u64 timebase = 0;
  u32 result = 0;  // the value read, or r3 after a call
  u32 r4 = 0;
  u32 cr = 0;
  u32 r1 = 0;  // when the effect happened
  u32 lr = 0;
};

std::string format_trace_event(Cpu& cpu, const TraceEvent& event);

// Entry points of the outside effects while a check runs (lockstep_side not
// 0). Outside a check the callers perform the effect themselves.
u32 lockstep_mmio_read(Cpu& cpu, u32 addr, u32 size);
void lockstep_mmio_write(Cpu& cpu, u32 addr, u32 size, u32 value);
void lockstep_pinned_call(Cpu& cpu, u32 addr, HostFn host);
void lockstep_hook(Cpu& cpu, u32 addr, const Hook& hook);
void lockstep_interrupt(Cpu& cpu, const std::shared_ptr<CpuCallback>& handler);

// Records so far while recording, else the replay position: the stuck
// watchdog tells a check that makes progress from one that does not.
u64 lockstep_progress(Cpu& cpu);

// Set while an outermost check runs on this thread.
bool in_lockstep_check();
void set_in_lockstep_check(bool on);

}  // namespace korv::rt

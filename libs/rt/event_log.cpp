/*
 * Performs, records and replays the outside effects of a lockstep check. With lockstep_side at 1
 * an effect runs with its stores logged and a record goes to the end of the log; strict mode stubs
 * the effect or stops the check. On the other side replay_effect takes the record at
 * replay_cursor, applies its stores and time base, and moves the cursor on. Records are matched by
 * position and never searched for, so both runs must make the same effects in the same order.
 */
#include "base/payloads.h"
#include "mem/journal.h"
#include "rt/cpu_host.h"
#include "rt/event_log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <fmt/format.h>

#include "rt/lockstep_state.h"

namespace korv::rt {

namespace {

thread_local bool t_in_check = false;

// Strict mode stubs effects; a run that keeps meeting hardware is waiting on
// it and would never end.
constexpr std::size_t kStrictRecordLimit = 65535;

bool recording(const Cpu& cpu) { return cpu.lockstep_side == 1; }

// A write must match in value too, so a run that stores a different word to the same register
// fails here. A read compares address and size alone, because its value is the recorded answer,
// and interrupt points match by kind.
bool same_event(const TraceEvent& recorded, const TraceEvent& request) {
  if (recorded.kind != request.kind) return false;
  switch (request.kind) {
    case trace_kind::call:
    case trace_kind::hook: return recorded.addr == request.addr;
    case trace_kind::read: return recorded.addr == request.addr && recorded.size == request.size;
    case trace_kind::write:
      return recorded.addr == request.addr && recorded.size == request.size && recorded.value == request.value;
    default: return true;
  }
}

// Performs the effect for real with its stores logged. The in-device flag
// lets the effects it causes itself happen directly.
template <class F>
mem::WriteLog perform_logged(Cpu& cpu, F&& perform) {
  // Calls, hooks and interrupts that reach their entry points inside perform see this flag and run
  // directly; their stores fall into the write log opened below and so belong to the outer
  // effect's record.
  cpu.lockstep_in_device = 1;
  mem::begin_write_log(cpu.memory);
  try {
    perform();
  } catch (...) {
    (void)mem::end_write_log(cpu.memory);
    // Cleared before the unwind goes on; left set, later effects would run directly and miss the
    // log.
    cpu.lockstep_in_device = 0;
    throw;
  }
  mem::WriteLog writes = mem::end_write_log(cpu.memory);
  cpu.lockstep_in_device = 0;
  return writes;
}

// Called before a record is added: with 65535 records one more still fits, and the request after
// that, at 65536, ends the check.
void check_strict_limit(Cpu& cpu) {
  if (lockstep_state(cpu).event_log.borrow()->size() > kStrictRecordLimit) check_stop("met hardware it waits on");
}

// Takes f1, the time base, r4 and CR from the Cpu as they stand now, so it must run after the
// effect. r1 and lr come from the caller, who saved them before the effect could change them.
void append_record(Cpu& cpu, mem::WriteLog writes, const TraceEvent& event, u32 result, u32 r1, u32 lr) {
  EventRecord record{std::move(writes), event, cpu.regs.fpr[1], cpu.regs.timebase, result,
                     cpu.regs.gpr[4],   cpu.regs.cr, r1, lr};
  lockstep_state(cpu).event_log.borrow_mut()->push_back(std::move(record));
}

// The register results a replayed effect hands back.
struct Replayed {
  u32 result;
  u32 r4;
  u32 cr;
  Fpr f1;
};

[[noreturn]] void replay_mismatch(Cpu& cpu, const TraceEvent& request) {
  LockstepState& state = lockstep_state(cpu);
  struct Line {
    std::size_t index;
    TraceEvent event;
    u32 lr;
  };
  std::vector<Line> lines;
  std::optional<TraceEvent> recorded;
  {
    auto log = state.event_log.borrow();
    const std::size_t cursor = state.replay_cursor;
    if (cursor < log->size()) recorded = (*log)[cursor].event;
    if (state.trace_log) {
      // The trace shows up to twelve records before the cursor and four from it on: cursor 20
      // gives 8 to 23, cursor 5 starts at 0. Lines are copied here and formatted after the borrow
      // ends.
      const std::size_t first = cursor > 12 ? cursor - 12 : 0;
      const std::size_t end = std::min(log->size(), cursor + 4);
      for (std::size_t i = first; i < end; ++i) lines.push_back({i, (*log)[i].event, (*log)[i].lr});
    }
  }
  for (const Line& line : lines) {
    const std::string text =
        fmt::format("  {} {}: {} (LR {})\n", line.index == state.replay_cursor ? ">" : " ", line.index,
                    format_trace_event(cpu, line.event), describe_address(cpu, line.lr));
    std::fputs(text.c_str(), stderr);
  }
  vozaz(fmt::format("the port made a {} where the original made {}", format_trace_event(cpu, request),
                    recorded ? format_trace_event(cpu, *recorded) : std::string("none")));
}

// Matches the request with the next record and applies what the record left
// in memory (outside the stack window of the moment it happened) and the
// time base.
Replayed replay_effect(Cpu& cpu, const TraceEvent& request) {
  LockstepState& state = lockstep_state(cpu);
  u32 r1 = 0;
  bool matched = false;
  {
    auto log = state.event_log.borrow();
    if (state.replay_cursor < log->size() && same_event((*log)[state.replay_cursor].event, request)) {
      matched = true;
      r1 = (*log)[state.replay_cursor].r1;
    }
  }
  if (!matched) replay_mismatch(cpu, request);
  // The stack-bounds provider is called with the log released.
  const u32 low = stack_floor(cpu, r1, 0x10000);
  // The window ends above the two words at r1 and r1 + 4. With r1 at 0x80400000 a store to
  // 0x80400004 is skipped, while one to 0x80400008 is applied.
  const u32 high = r1 + 8;
  auto log = state.event_log.borrow();
  // The cursor moves only once a match is certain, so replay_mismatch still sees the position that
  // failed.
  const EventRecord& record = (*log)[state.replay_cursor++];
  for (const mem::WriteLogEntry& write : record.writes) {
    if (write.addr >= low && write.addr < high) continue;
    u32 offset;
    const u32 len = u32(write.data.size());
    if (!mem::map_range(write.addr, len, offset)) continue;
    if (cpu.memory.flags) mem::journal_page(cpu.memory, write.addr, write.data.data(), len);
    if (len) std::memcpy(cpu.memory.ram + offset, write.data.data(), len);
  }
  cpu.regs.timebase = record.timebase;
  return Replayed{record.result, record.r4, record.cr, record.f1};
}

// Records an effect that gives the guest no value: in strict mode it is
// stubbed (nothing runs, nothing is written), otherwise it runs with its
// writes logged.
template <class Effect>
void record_effect(Cpu& cpu, const TraceEvent& event, Effect&& effect) {
  const u32 r1 = cpu.regs.gpr[1];
  const u32 lr = cpu.regs.lr;
  if (cpu.strict) {
    check_strict_limit(cpu);
    // The empty record keeps the log in step: the replaying run meets this effect too and needs an
    // entry to consume.
    append_record(cpu, {}, event, 0, r1, lr);
    return;
  }
  mem::WriteLog writes = perform_logged(cpu, effect);
  append_record(cpu, std::move(writes), event, 0, r1, lr);
}

}  // namespace

std::string format_trace_event(Cpu& cpu, const TraceEvent& event) {
  switch (event.kind) {
    case trace_kind::call: return fmt::format("call to {}", describe_address(cpu, event.addr));
    case trace_kind::read: return fmt::format("{}-byte read of 0x{:08X}", event.size, event.addr);
    case trace_kind::write:
      return fmt::format("{}-byte write of 0x{:X} to 0x{:08X}", event.size, event.value, event.addr);
    case trace_kind::interrupt_point: return "interrupt point";
    default: return fmt::format("hook at {}", describe_address(cpu, event.addr));
  }
}

u32 lockstep_mmio_read(Cpu& cpu, u32 addr, u32 size) {
  const TraceEvent event{trace_kind::read, addr, size, 0};
  if (!recording(cpu)) return replay_effect(cpu, event).result;
  const u32 r1 = cpu.regs.gpr[1];
  const u32 lr = cpu.regs.lr;
  if (cpu.strict) {
    check_strict_limit(cpu);
    // A stubbed read yields 0 and records 0, so the replaying run gets the same value.
    append_record(cpu, {}, event, 0, r1, lr);
    return 0;
  }
  u32 value = 0;
  mem::WriteLog writes = perform_logged(cpu, [&] { value = cpu.host->mmio->read(cpu, addr, size); });
  append_record(cpu, std::move(writes), event, value, r1, lr);
  return value;
}

void lockstep_mmio_write(Cpu& cpu, u32 addr, u32 size, u32 value) {
  const TraceEvent event{trace_kind::write, addr, size, value};
  if (!recording(cpu)) {
    replay_effect(cpu, event);
    return;
  }
  record_effect(cpu, event, [&] { cpu.host->mmio->write(cpu, addr, size, value); });
}

void lockstep_pinned_call(Cpu& cpu, u32 addr, HostFn host) {
  const auto call_host = [&] {
    const u8 interpreting = cpu.interpreting;
    cpu.interpreting = 0;
    host(cpu);
    cpu.interpreting = interpreting;
  };
  if (cpu.lockstep_side == 0 || cpu.lockstep_in_device) {
    call_host();
    return;
  }
  const TraceEvent event{trace_kind::call, addr, 0, 0};
  if (!recording(cpu)) {
    const Replayed replayed = replay_effect(cpu, event);
    // Replay skips the host function, so these four registers carry its results, besides the
    // memory and time base already applied.
    cpu.regs.gpr[3] = replayed.result;
    cpu.regs.gpr[4] = replayed.r4;
    cpu.regs.fpr[1] = replayed.f1;
    cpu.regs.cr = replayed.cr;
    return;
  }
  const u32 r1 = cpu.regs.gpr[1];
  const u32 lr = cpu.regs.lr;
  if (cpu.strict) {
    check_strict_limit(cpu);
    // Set before append_record, which copies r4 and f1 from the Cpu. Only ps0 is cleared; ps1 and
    // CR are recorded as they are.
    cpu.regs.gpr[3] = 0;
    cpu.regs.gpr[4] = 0;
    cpu.regs.fpr[1].ps0 = 0.0;
    append_record(cpu, {}, event, 0, r1, lr);
    return;
  }
  mem::WriteLog writes = perform_logged(cpu, call_host);
  append_record(cpu, std::move(writes), event, cpu.regs.gpr[3], r1, lr);
}

void lockstep_hook(Cpu& cpu, u32 addr, const Hook& hook) {
  if (cpu.lockstep_side == 0 || cpu.lockstep_in_device) {
    (*hook)(cpu);
    return;
  }
  const TraceEvent event{trace_kind::hook, addr, 0, 0};
  if (!recording(cpu)) {
    replay_effect(cpu, event);
    return;
  }
  // Hooks are wait points and observers of the game: an isolated check
  // cannot stub them.
  if (cpu.strict) check_stop("met hardware it waits on");
  const u32 r1 = cpu.regs.gpr[1];
  const u32 lr = cpu.regs.lr;
  mem::WriteLog writes = perform_logged(cpu, [&] { (*hook)(cpu); });
  append_record(cpu, std::move(writes), event, 0, r1, lr);
}

void lockstep_interrupt(Cpu& cpu, const std::shared_ptr<CpuCallback>& handler) {
  if (cpu.lockstep_side == 0 || cpu.lockstep_in_device) {
    (*handler)(cpu);
    return;
  }
  // Unlike a hook, an interrupt can be stubbed: in strict mode record_effect logs it without
  // running the handler.
  const TraceEvent event{trace_kind::interrupt_point, 0, 0, 0};
  if (!recording(cpu)) {
    replay_effect(cpu, event);
    return;
  }
  record_effect(cpu, event, [&] { (*handler)(cpu); });
}

// Both counts rise by one per effect: seven recorded effects give 7, three replayed ones give 3.
u64 lockstep_progress(Cpu& cpu) {
  LockstepState& state = lockstep_state(cpu);
  if (cpu.lockstep_side == 1) return state.event_log.borrow()->size();
  return state.replay_cursor;
}

bool in_lockstep_check() { return t_in_check; }

void set_in_lockstep_check(bool on) { t_in_check = on; }

}  // namespace korv::rt

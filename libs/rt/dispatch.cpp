#include "rt/dispatch.h"

#include <algorithm>
#include <tuple>

#include <fmt/format.h>

#include "base/inline.h"
#include "base/payloads.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/cpu_host.h"
#include "rt/direct_call.h"
#include "rt/event_log.h"
#include "rt/fn_lookup.h"
#include "rt/hooks.h"
#include "rt/jump.h"
#include "rt/lockstep.h"
#include "rt/lockstep_calls.h"
#include "rt/lockstep_watch.h"
#include "rt/prologue_scan.h"

namespace korv::rt {

namespace {

[[noreturn, gnu::cold, gnu::noinline]] void stop_at_address(Cpu& cpu, u32 addr) {
  u32 count = 3;
  if (auto it = cpu.host->stop_arg_counts.find(addr); it != cpu.host->stop_arg_counts.end() && it->second.int_args < 3)
    count = it->second.int_args;
  const u32 sp = cpu.regs.gpr[1];
  u32 lo = sp;
  u32 hi = u32(std::min<u64>(u64(sp) + 0x10000, 0xFFFFFFFF));
  if (cpu.host->stack_bounds) {
    if (auto bounds = cpu.host->stack_bounds(cpu)) std::tie(lo, hi) = *bounds;
  }
  std::vector<std::string> args = describe_arg_registers(cpu, 3, 3 + count, lo, hi);
  std::string message = fmt::format("stopped at {} with ({})", describe_address(cpu, addr), fmt::join(args, ", "));
  raise(StopAtAddress{addr, std::move(args)}, message);
}

// Strict mode answers some calls before the table: a stop address ends the
// run, the one-shot stub returns its values in place of the callee (every
// time). True when the call is answered.
[[gnu::cold, gnu::noinline]] bool dispatch_strict(Cpu& cpu, u32 addr) {
  if (cpu.host->stop_addresses.count(addr) != 0) stop_at_address(cpu, addr);
  if (cpu.host->one_shot_stub && cpu.host->one_shot_stub->addr == addr) {
    cpu.regs.gpr[3] = cpu.host->one_shot_stub->r3;
    cpu.regs.fpr[1].ps0 = cpu.host->one_shot_stub->f1;
    return true;
  }
  return false;
}

// The call goes into the lockstep call trace, and to a test bench's watch;
// the trace's count of open calls goes down only when it returns.
[[gnu::noinline]] void dispatch_recorded(Cpu& cpu, u32 target) {
  const auto& r = cpu.regs.gpr;
  const std::optional<std::size_t> record = record_call(cpu, target, r[3], r[4], r[5], r[6]);
  {
    WatchedCall watched{cpu, target};
    dispatch(cpu, target);
    watched.returned();
  }
  if (record) close_recorded_call(cpu, *record);
}

[[noreturn, gnu::cold, gnu::noinline]] void spent_call_budget() { check_stop("made too many calls"); }

// Runs an unpinned port once its hooks and LR store are done: its fn_stack
// entry, interpreting cleared for the call. An unwind leaves fn_stack to its
// catcher.
KORV_ALWAYS_INLINE void invoke_port(Cpu& cpu, u32 addr, HostFn host) {
  cpu.fn_stack.push_back(addr);
  const u8 interpreting = cpu.interpreting;
  cpu.interpreting = 0;
  host(cpu);
  cpu.interpreting = interpreting;
  cpu.fn_stack.pop_back_unless_empty();
}

// An unpinned port: hooks, the prologue's LR store into the caller's frame
// (not when call_indirect could not find the return address: LR is then not
// what the guest's caller would have saved), fn_stack. `flag` is the
// address's word flag, null outside main RAM.
KORV_ALWAYS_INLINE void run_port(Cpu& cpu, u32 addr, u8* flag, HostFn host) {
  if (flag) {
    u8 bits = *flag;
    // One test for the common case: no hooks, the prologue already scanned.
    if ((bits & (kWordHasHooks | kWordPrologueScanned)) != kWordPrologueScanned) [[unlikely]] {
      if (bits & kWordHasHooks) run_hooks(cpu, addr);
      bits = *flag;
      if (!(bits & kWordPrologueScanned)) {
        bits = scan_prologue(cpu, addr, *flag);
        sync_direct_port(cpu, addr);
      }
    }
    if (bits & kWordPrologueStoresLr) {
      const u32 sp = cpu.regs.gpr[1];
      const bool unknown_return =
          !cpu.call_stack.empty() && cpu.call_stack.back().target == addr && cpu.call_stack.back().sp == sp;
      if (!unknown_return) write32(cpu, sp + 4, cpu.regs.lr);
    }
  }
  invoke_port(cpu, addr, host);
}

// Pinned host functions run as plain host calls: no hooks, no prologue
// store, no fn_stack entry.
void call_pinned(Cpu& cpu, HostFn host) {
  const u8 interpreting = cpu.interpreting;
  cpu.interpreting = 0;
  host(cpu);
  cpu.interpreting = interpreting;
}

// Every entry but an unpinned port in FnMode port.
[[gnu::noinline]] void run_other_entry(Cpu& cpu, u32 addr, FnEntry entry) {
  if (entry.mode == fn_mode::port) {
    if (cpu.in_check) lockstep_pinned_call(cpu, addr, entry.host);
    else call_pinned(cpu, entry.host);
  } else if (!cpu.host->backend) {
    call_prepared(cpu, addr, entry.host);
  } else if (entry.mode != fn_mode::lockstep || cpu.lockstep_side == 1 || cpu.lockstep_side == 2) {
    interpret(cpu, addr);
  } else if (!cpu.lockstep_suspended && cpu.host->lockstep_call) {
    cpu.host->lockstep_call(cpu, addr, entry.host, entry.kind);
  } else {
    call_prepared(cpu, addr, entry.host);
  }
}

KORV_ALWAYS_INLINE void run_entry(Cpu& cpu, u32 addr, FnEntry entry) {
  if (entry.mode == fn_mode::port && !entry.pinned) [[likely]] {
    if (cpu.strict) [[unlikely]] {
      if (interpreted_in_strict_check(cpu, addr)) return interpret(cpu, addr);
    }
    run_port(cpu, addr, word_flag(cpu, addr), entry.host);
  } else {
    run_other_entry(cpu, addr, entry);
  }
}

// An address without an entry: the loader may register one; otherwise the
// guest code is interpreted.
[[gnu::noinline]] void dispatch_unregistered(Cpu& cpu, u32 addr) {
  if (cpu.host->loader) {
    // A copy, so that the loader may replace itself.
    const Loader loader = cpu.host->loader;
    if (loader(cpu, addr)) {
      if (std::optional<FnEntry> entry = lookup_fn(cpu, addr)) {
        run_entry(cpu, addr, *entry);
        return;
      }
    }
  }
  if (cpu.strict) check_stop("called no function");
  interpret(cpu, addr);
}

// A longjmp reaching the interpretation with this epoch: when the runtime
// setjmp of this interpretation recorded its buffer, the registers are
// restored and the LR to resume at is returned.
std::optional<u32> land_longjmp(Cpu& cpu, u64 epoch, const GuestLongjmp& jump) {
  const auto found = find_jump_record(cpu, jump.buf);
  if (!found) return std::nullopt;
  const auto& [index, record] = *found;
  if (record.owner != kJumpOwnerInterpreter || record.epoch != epoch) return std::nullopt;
  // The record stays: the buffer can be jumped to again.
  cpu.host->jump_records.resize(index + 1);
  truncate_fn_stack(cpu, record.stack_depth);
  const u32 lr = longjmp_restore(cpu, jump.buf, jump.value);
  // Interpretations the unwind left did not restore these.
  cpu.host->epoch = epoch;
  cpu.interpreting = 1;
  return lr;
}

KORV_ALWAYS_INLINE void dispatch_inline(Cpu& cpu, u32 addr) {
  if (!cpu.strict) [[likely]] {
    // The common case, an unpinned port in FnMode port, without the table.
    if (has_direct_port(addr)) [[likely]] {
      if (const HostFn host = direct_port(cpu, addr).host) [[likely]]
        return run_port(cpu, addr, &cpu.word_flags[(addr - kDirectPortBase) >> 2], host);
    }
  } else if (dispatch_strict(cpu, addr)) {
    return;
  }
  // An address never registered skips the table.
  const u8* flag = word_flag(cpu, addr);
  if (flag == nullptr || (*flag & kWordHasEntry) != 0) [[likely]] {
    FnEntry entry;
    bool found = false;
    {
      auto table = cpu.fn_table.borrow();
      if (const FnEntry* e = table->find(addr)) [[likely]] {
        entry = *e;
        found = true;
      }
    }
    if (found) [[likely]]
      return run_entry(cpu, addr, entry);
  }
  dispatch_unregistered(cpu, addr);
}

// Every call but the common one: a budget, a call trace, strict mode, a
// watch, a call from interpreted code, a callee that is no unpinned port or
// needs its hooks or prologue scan, an LR store with more to it than the
// store, a running-port stack that must grow.
[[gnu::noinline]] void enter_call_general(Cpu& cpu, u32 target) {
  if (cpu.call_budget != kNoCallBudget) {
    if (cpu.call_budget == 0 || cpu.call_depth > 3999) spent_call_budget();
    --cpu.call_budget;
  }
  ++cpu.call_depth;
  DepthScope depth{cpu};
  if (cpu.call_recording) return dispatch_recorded(cpu, target);
  dispatch_inline(cpu, target);
}

}  // namespace

void enter_call(Cpu& cpu, u32 target) {
  if (!enter_direct_port<0>(cpu, target)) [[unlikely]]
    enter_call_general(cpu, target);
}

void dispatch(Cpu& cpu, u32 addr) { dispatch_inline(cpu, addr); }

void call_prepared(Cpu& cpu, u32 addr, HostFn host) { run_port(cpu, addr, word_flag(cpu, addr), host); }

void interpret(Cpu& cpu, u32 addr) {
  if (!cpu.host->backend) [[unlikely]]
    vozaz(fmt::format("no implementation of {}", describe_address(cpu, addr)));
  if (cpu.host->interpret_counts) ++(*cpu.host->interpret_counts)[addr];
  const u64 outer_epoch = cpu.host->epoch;
  const u64 epoch = ++cpu.host->epoch_counter;
  cpu.host->epoch = epoch;
  const u8 outer_interpreting = cpu.interpreting;
  cpu.interpreting = 1;
  // A resumed run ends relative to this LR; the call that remembered it is
  // gone once a longjmp has unwound it.
  const u32 caller_lr = cpu.regs.lr;
  Backend& backend = *cpu.host->backend;
  std::optional<u32> resume_at;
  for (;;) {
    try {
      if (resume_at) backend.resume(cpu, *resume_at, caller_lr);
      else backend.call(cpu, addr);
      break;
    } catch (const GuestLongjmp& jump) {
      resume_at = land_longjmp(cpu, epoch, jump);
      if (!resume_at) throw;
    }
  }
  // An unwind that passes on leaves both as they are.
  cpu.host->epoch = outer_epoch;
  cpu.interpreting = outer_interpreting;
}

}  // namespace korv::rt

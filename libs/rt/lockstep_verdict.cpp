/*
 * Closes a finished lockstep check: reports it to the observer, then folds it into coverage,
 * statistics, kept reports and the list of functions to retire. observe_check has to come before
 * settle_check, because it counts coverage not yet merged and reads the mismatch total before this
 * check adds to it. Nested checks only queue retirements; the outermost check carries them out.
 */
#include "rt/lockstep_verdict.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <fmt/format.h>

#include "rt/cpu_host.h"
#include "rt/fn_table.h"
#include "rt/lockstep_state.h"

namespace korv::rt {

namespace {
constexpr u32 kZeroedStack = 4096;
constexpr u64 kDropsLogged = 3;
}  // namespace

void zero_below_stack(Cpu& cpu, u32 r1) {
  const u32 lo = stack_floor(cpu, r1, kZeroedStack);
  if (lo >= r1) return;
  const u32 len = r1 - lo;
  u32 offset;
  if (!mem::map_range(lo, len, offset)) return;
  // Journaled before the memset, while RAM still holds the old bytes.
  if (cpu.memory.flags) {
    const std::vector<u8> zeros(len);
    mem::journal_page(cpu.memory, lo, zeros.data(), len);
  }
  std::memset(cpu.memory.ram + offset, 0, len);
}

void observe_check(Cpu& cpu, const CheckResult& result, const Regs& entry_regs) {
  LockstepState& state = lockstep_state(cpu);
  const std::shared_ptr<CheckObserver> observer = state.observer;
  if (!observer || !*observer || !(result.outer || state.capture_nested)) return;
  ObserverRecord record;
  record.cost = result.cost;
  record.addr = result.addr;
  record.new_coverage = count_new_coverage(cpu.host->coverage, result.coverage);
  record.mismatched =
      state.mismatch_total != result.mismatch_total_at_entry || (!cpu.strict && !result.mismatches.empty());
  record.strict = cpu.strict;
  record.used_effects = result.used_effects;
  const u32 addr = result.addr;
  // Borrows the caller's entry_regs, so the observer must use it during the call and not store it.
  const CaptureCallback capture = [&cpu, &entry_regs, addr] { return capture_call(cpu, addr, entry_regs); };
  (*observer)(cpu, record, capture);
}

void settle_check(Cpu& cpu, CheckResult result) {
  LockstepState& state = lockstep_state(cpu);
  const u32 addr = result.addr;
  if (result.verdict == Verdict::clean) {
    merge_coverage(cpu.host->coverage, std::move(result.coverage));
    if (auto it = state.needed_ranges.find(addr); it != state.needed_ranges.end()) {
      // Runs after the merge above, so the coverage of this very check counts.
      retain_uncovered(it->second, cpu);
      if (it->second.empty()) {
        state.needed_ranges.erase(it);
        state.retire_list.push_back(addr);
      }
    }
  }
  CheckStats& stats = state.stats[addr];
  const u64 cost_before = stats.cost;
  ++stats.checks;
  stats.cost += result.cost;
  if (!state.unlimited.count(addr)) {
    // Both tests fire once, on the check that reaches the limit. With a budget of 100, going from
    // 90 to 110 queues the function, and going from 110 to 130 does not.
    const bool quota = state.calls_quota && stats.checks == *state.calls_quota;
    const bool budget = state.cost_budget && cost_before < *state.cost_budget && stats.cost >= *state.cost_budget;
    if (quota || budget) state.retire_list.push_back(addr);
  }
  if (result.outer) {
    const std::vector<u32> retired = std::exchange(state.retire_list, {});
    for (u32 retiree : retired) set_fn_mode(cpu, retiree, fn_mode::port);
  }
  if (result.verdict == Verdict::uninitialized) {
    // The check still counted in checks and cost, but it leaves no mismatch or report.
    ++stats.uninitialized;
    return;
  }
  if (result.mismatches.empty()) return;
  ++state.mismatch_total;
  const u64 count = cpu.strict ? ++stats.strict_mismatches : ++stats.mismatches;
  // Strict and ordinary mismatches are counted apart, so with keep_count 0 the first of each kind
  // is still kept.
  if (count <= std::max<u64>(state.keep_count, 1))
    state.kept_reports.push_back(KeptReport{std::move(result.mismatches), addr, stats.checks, cpu.strict != 0});
}

void count_drop(Cpu& cpu, u32 addr, const std::string& reason) {
  LockstepState& state = lockstep_state(cpu);
  const u64 dropped = ++state.stats[addr].dropped;
  if (dropped <= kDropsLogged && state.drop_log) {
    const std::string line =
        fmt::format("lockstep: dropped a mutated check of {}: {}\n", describe_address(cpu, addr), reason);
    std::fputs(line.c_str(), stderr);
  }
}

}  // namespace korv::rt

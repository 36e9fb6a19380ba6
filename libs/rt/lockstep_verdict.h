#pragma once
// The bookkeeping after a lockstep check: the observer, coverage, statistics,
// kept reports and the retirement of functions checked enough.
#include <vector>

#include "rt/check_stats.h"
#include "rt/coverage.h"
#include "rt/cpu.h"
#include "rt/mismatch.h"

namespace korv::rt {

enum class Verdict : u8 { clean, mismatched, uninitialized };

struct CheckResult {
  u32 addr = 0;
  Verdict verdict = Verdict::clean;
  std::vector<Mismatch> mismatches;
  u64 cost = 0;
  bool outer = false;
  bool used_effects = false;
  u64 mismatch_total_at_entry = 0;
  CoverageBitmap coverage;
};

// Zeros [stack_floor(r1, 4096), r1), journaled like any store.
void zero_below_stack(Cpu& cpu, u32 r1);

// Tells the observer of a finished check while memory is as at the call;
// entry_regs are the call's registers.
void observe_check(Cpu& cpu, const CheckResult& result, const Regs& entry_regs);

// Coverage, statistics, kept reports and retirement.
void settle_check(Cpu& cpu, CheckResult result);

// Counts a dropped strict check.
void count_drop(Cpu& cpu, u32 addr, const std::string& reason);

}  // namespace korv::rt

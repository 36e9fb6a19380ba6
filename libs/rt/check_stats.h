#pragma once
// What outlives a lockstep check: per-function statistics, the mismatch
// reports kept for the final report, and the observer told of every check.
#include <functional>
#include <vector>

#include "rt/call_capture.h"
#include "rt/cpu.h"
#include "rt/mismatch.h"

namespace korv::rt {

struct CheckStats {
  u64 checks = 0;             // completed checks
  u64 cost = 0;               // instructions the interpreted runs executed
  u64 mismatches = 0;         // checks with mismatches, not strict
  u64 uninitialized = 0;      // mismatches that vanished with a zeroed stack
  u64 strict_mismatches = 0;  // checks with mismatches in strict mode
  u64 dropped = 0;            // dropped strict checks
  bool operator==(const CheckStats&) const = default;
};

struct KeptReport {
  std::vector<Mismatch> mismatches;
  u32 addr = 0;
  u64 check_number = 0;  // the function's checks count when kept
  bool strict = false;   // a call with its inputs changed
};

struct ObserverRecord {
  u64 cost = 0;
  u32 addr = 0;
  u32 new_coverage = 0;
  u8 mismatched = 0;
  u8 strict = 0;
  u8 used_effects = 0;
};

// Builds a capture of the checked call's inputs (memory is as at the call
// while the observer runs). Valid only during the observer's call.
using CaptureCallback = std::function<CallCapture()>;
using CheckObserver = std::function<void(Cpu&, const ObserverRecord&, const CaptureCallback&)>;

}  // namespace korv::rt

#pragma once
// The lockstep layer's state in the Cpu: the checks in progress, the event
// log, call traces, the verification settings, statistics and the state of
// mutated checks. The settings are filled by the run's verification set-up.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rt/check_stats.h"
#include "rt/cpu.h"
#include "rt/event_log.h"
#include "rt/lockstep_calls.h"

namespace korv::rt {

class CheckWatch;

namespace target_kind {
inline constexpr u32 call = 0;
inline constexpr u32 reg = 1;
inline constexpr u32 load = 2;
inline constexpr u32 load_pair = 3;
inline constexpr u32 compare = 4;
}  // namespace target_kind

namespace target_op {
inline constexpr u32 equal = 0;
inline constexpr u32 xor_with = 1;
inline constexpr u32 range = 2;
inline constexpr u32 float_pattern = 3;
}  // namespace target_op

// One decision input of a function for directed mutation.
struct LockstepTarget {
  u32 kind = 0;
  u32 a = 0;
  u64 b = 0;
  u32 op = 0;
  u32 c = 0;
};

// What a compare saw of a loaded value.
struct CompareRecord {
  u32 value = 0;
  u8 size = 0;
  u8 flags = 0;  // bit 0: the load was sign-extending
};

struct LockstepState {
  // Checks in progress.
  std::vector<u32> check_stack;  // innermost last
  Guarded<std::vector<EventRecord>> event_log;
  std::size_t replay_cursor = 0;
  Guarded<std::vector<CallRecord>> call_records;
  // Ports that may run while the interpreted side of a strict check runs.
  std::set<u32> allowed_ports;

  // Settings.
  u8 strict_mutation = 0;
  u32 mutate_count = 0;
  std::optional<u32> focus;
  u8 trace_log = 0;
  u8 drop_log = 0;
  u8 first_only = 0;
  u8 capture_nested = 0;
  u64 keep_count = 0;
  std::optional<u64> calls_quota;
  std::optional<u64> cost_budget;
  std::set<u32> unlimited;
  std::map<u32, std::vector<std::pair<u32, u32>>> needed_ranges;
  std::shared_ptr<CheckObserver> observer;
  std::shared_ptr<CheckWatch> watch;  // a test bench's (rt/lockstep_watch.h)

  // Verdicts and statistics.
  u64 mismatch_total = 0;
  std::map<u32, CheckStats> stats;
  std::vector<KeptReport> kept_reports;
  std::vector<u32> retire_list;
  std::string last_drop_reason;  // why the latest dropped check was dropped

  // Mutated and directed checks.
  u64 rng = 0;
  u64 seed = 0;
  std::optional<u64> forced_draw;
  std::map<u32, u64> mutation_passes;
  std::vector<std::pair<u32, u32>> read_only_ranges;
  u8 directed = 0;
  std::map<u32, std::vector<LockstepTarget>> directed_targets;
  std::map<u32, std::vector<u32>> loads_by_pc;
  std::map<std::pair<u32, u32>, CompareRecord> compare_records;
};

// The Cpu's lockstep state, made on first use.
LockstepState& lockstep_state(Cpu& cpu);

}  // namespace korv::rt

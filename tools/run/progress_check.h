#pragma once
// The events of a lockstep run: the periodic report, which rewrites the
// ledger and coverage files every 1800 fields, and the progress check
// (LOCKSTEP_KNOWN), which every 300 fields prints how much lockstep has
// verified beyond the known coverage and stops the run after LOCKSTEP_STALE
// fields without progress.
#include <memory>
#include <optional>
#include <vector>

#include "run/coverage_report.h"

namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

inline constexpr korv::u64 kReportFields = 1800;
inline constexpr korv::u64 kProgressFields = 300;

// First at field 1800, then every 1800 fields; its lines are not printed.
void schedule_periodic_report(sdk::Sdk& sdk, std::shared_ptr<const ReportFiles> files,
                              std::shared_ptr<const std::vector<korv::u32>> ports);

struct ProgressCheck {
  std::shared_ptr<const std::vector<korv::u64>> known;  // the known coverage words
  std::optional<korv::u64> stale_limit;                 // LOCKSTEP_STALE
  korv::u64 field = kProgressFields;                    // of this occurrence
  korv::u64 best_total = 0;
  korv::u64 best_field = 0;

  // Prints "field {}: {} instructions verified beyond the known ones, {}
  // functions mismatch"; stops quietly after "stopping: nothing new since
  // field {}" when the stale limit is reached, else schedules the next one.
  void operator()(rt::Cpu& cpu);
};

void schedule_progress_check(sdk::Sdk& sdk, ProgressCheck check);

}  // namespace korv::run

#pragma once
// The verification tools of a run, as the run prepares and finishes them:
// lockstep and its settings, the call and write watches, the ledger and
// coverage files with the events that rewrite them and watch progress, and
// the reports at the end of the run.
#include <memory>
#include <span>
#include <vector>

#include "run/coverage_report.h"
#include "run/lockstep_settings.h"
#include "run/options.h"
#include "run/replay_run.h"

namespace korv::run {

struct Verification {
  bool lockstep = false;                                 // --lockstep or --lockstep-from
  std::shared_ptr<const std::vector<korv::u32>> ported;  // the functions the unit selection registered
  std::shared_ptr<const ReportFiles> files;              // LOCKSTEP_LEDGER, LOCKSTEP_COVERAGE
  LockstepSetup setup;
};

// After the units are registered and before the field limit: lockstep (with
// --lockstep; `lockstep_started` is set once it has begun), CALLS,
// WATCH_ADDR and, with a replay device, WATCH, the ledger and coverage
// files, the replay end watch of the replay's device or the bench's, and
// with lockstep the periodic report and the progress check (LOCKSTEP_KNOWN,
// LOCKSTEP_STALE). Fatal values stop the run with their texts.
Verification prepare_verification(rt::Cpu& cpu, sdk::Sdk& sdk, const RunOptions& options,
                                  std::span<const korv::u32> ported, std::shared_ptr<const ppc::Interpreter> interp,
                                  const ReplayRun& replay, std::shared_ptr<bool> lockstep_started);

// After the guarded section: writes the corpus of CAPTURE.
void finish_verification_tools(const Verification& verification);

// The end-of-run reports: the stack reads (LOCKSTEP_UNINIT), then with
// lockstep its report and the ledger and coverage lines. True unless a
// ported function had a mismatching call.
bool report_verification(rt::Cpu& cpu, const Verification& verification);

}  // namespace korv::run

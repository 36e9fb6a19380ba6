/*
 * Sets up a run's checking tools, finishes them and prints their results. prepare_verification
 * fills one Verification, and the two later calls work from it alone plus the Cpu. The ported list
 * and the report files in it are also handed to the periodic report, so the reports during the run
 * and at its end work from the same data.
 */
#include "run/verification.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "rt/cpu.h"
#include "run/environment.h"
#include "run/lockstep_report.h"
#include "run/progress_check.h"
#include "run/report.h"
#include "run/settings.h"
#include "run/stops.h"
#include "run/unwritten_reads.h"
#include "run/watch_settings.h"

namespace korv::run {
namespace {

void schedule_lockstep_events(rt::Cpu& cpu, sdk::Sdk& sdk, const Verification& verification) {
  schedule_periodic_report(sdk, verification.files, verification.ported);
  const std::optional<std::string> known_path = env_text("LOCKSTEP_KNOWN");
  // Without a known list no progress check is scheduled, and LOCKSTEP_STALE is not even read.
  if (!known_path) return;
  auto known = std::make_shared<const std::vector<korv::u64>>(read_known_words(*known_path));
  // The baseline must be set before the list's pointer is moved into the progress check below.
  rt::set_coverage_baseline(cpu.host->coverage, *known);
  ProgressCheck check;
  check.known = std::move(known);
  check.stale_limit = checked_setting<korv::u64>("LOCKSTEP_STALE", "LOCKSTEP_STALE=N");
  schedule_progress_check(sdk, std::move(check));
}

}  // namespace

Verification prepare_verification(rt::Cpu& cpu, sdk::Sdk& sdk, const RunOptions& options,
                                  std::span<const korv::u32> ported, std::shared_ptr<const ppc::Interpreter> interp,
                                  const ReplayRun& replay, std::shared_ptr<bool> lockstep_started) {
  Verification verification;
  verification.lockstep = options.lockstep;
  verification.ported = std::make_shared<const std::vector<korv::u32>>(ported.begin(), ported.end());
  if (options.lockstep)
    verification.setup = prepare_lockstep(cpu, sdk, ported, options.lockstep_from, interp, std::move(lockstep_started));
  install_call_prints(cpu);
  install_write_watch_setting(cpu, interp);
  // The bench's device records only: WATCH follows the frames of a played replay.
  if (replay.device) install_frame_watch_setting(cpu, replay.device, std::move(interp));
  // Must be filled before schedule_lockstep_events, which passes it on to the periodic report.
  verification.files = std::make_shared<const ReportFiles>(read_report_files());
  if (const std::shared_ptr<const replay::Device> watched = replay.watched()) schedule_replay_end_watch(sdk, watched);
  if (options.lockstep) schedule_lockstep_events(cpu, sdk, verification);
  return verification;
}

void finish_verification_tools(const Verification& verification) {
  if (verification.setup.capture) verification.setup.capture->finish();
}

bool report_verification(rt::Cpu& cpu, const Verification& verification) {
  if (verification.setup.stack_reads) print_lines(stack_read_report(cpu, *verification.setup.stack_reads));
  // Without lockstep there are no compared calls to fail, so the run counts as passed.
  if (!verification.lockstep) return true;
  print_lines(lockstep_report_lines(cpu, *verification.ported));
  print_lines(coverage_report(*verification.files, cpu, *verification.ported));
  // The verdict comes after both reports, so a failing run still prints its ledger and coverage
  // lines.
  return lockstep_passed(cpu);
}

}  // namespace korv::run

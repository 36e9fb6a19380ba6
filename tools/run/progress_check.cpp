/*
 * Two chains of events, each of which schedules its own successor from inside the event. The
 * report chain passes on the field number with shared pointers to its files and port list. The
 * progress chain passes on a copy of the whole check, so the best total and its field travel from
 * one occurrence to the next.
 */
#include "run/progress_check.h"

#include <fmt/format.h>

#include "rt/cpu.h"
#include "base/payloads.h"
#include "rt/lockstep_state.h"
#include "run/coverage_words.h"
#include "run/field_time.h"
#include "sdk/events.h"
#include "sdk/sdk.h"

namespace korv::run {
namespace {

void periodic_report(rt::Cpu& cpu, korv::u64 field, std::shared_ptr<const ReportFiles> files,
                     std::shared_ptr<const std::vector<korv::u32>> ports) {
  (void)coverage_report(*files, cpu, *ports);
  const korv::u64 next = field + kReportFields;
  sdk::schedule_event(*sdk::get_sdk(cpu), field_tick(next),
                      [next, files, ports](rt::Cpu& c) { periodic_report(c, next, files, ports); });
}

}  // namespace

void schedule_periodic_report(sdk::Sdk& sdk, std::shared_ptr<const ReportFiles> files,
                              std::shared_ptr<const std::vector<korv::u32>> ports) {
  sdk::schedule_event(sdk, field_tick(kReportFields),
                      [files, ports](rt::Cpu& c) { periodic_report(c, kReportFields, files, ports); });
}

void ProgressCheck::operator()(rt::Cpu& cpu) {
  const korv::u64 verified = bits_beyond(rt::coverage_bitmap(cpu.host->coverage), *known);
  korv::u64 mismatching = 0;
  for (const auto& [addr, stats] : rt::lockstep_state(cpu).stats)
    if (stats.mismatches != 0 || stats.strict_mismatches != 0) ++mismatching;
  fmt::print(stderr, "field {}: {} instructions verified beyond the known ones, {} functions mismatch\n", field,
             verified, mismatching);
  // A newly mismatching function counts as progress just like a newly verified instruction.
  const korv::u64 total = verified + mismatching;
  if (total > best_total) {
    best_total = total;
    best_field = field;
  }
  // Tested only every 300 fields, so the limit is in effect rounded up: with a limit of 1000 and
  // the best at field 600, field 1500 goes on (900) and field 1800 stops (1200).
  if (stale_limit && field - best_field >= *stale_limit) {
    fmt::print(stderr, "stopping: nothing new since field {}\n", best_field);
    stop_quietly();
  }
  ProgressCheck next = *this;
  next.field = field + kProgressFields;
  schedule_progress_check(*sdk::get_sdk(cpu), std::move(next));
}

void schedule_progress_check(sdk::Sdk& sdk, ProgressCheck check) {
  const korv::u64 due = field_tick(check.field);
  sdk::schedule_event(sdk, due, [check = std::move(check)](rt::Cpu& c) mutable { check(c); });
}

}  // namespace korv::run

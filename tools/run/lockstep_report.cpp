/*
 * Turns the lockstep state's statistics and kept reports into lines of text, and the same
 * statistics into a pass or fail answer. lockstep_report_lines walks the per-function map once for
 * the totals and once more for each kind of mismatch, then appends what kept_report_lines makes of
 * each kept report. The lines are returned, not printed.
 */
#include "run/lockstep_report.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "rt/lockstep_state.h"
#include "rt/mismatch.h"
#include "run/address_names.h"

namespace korv::run {
namespace {

// The limit holds per report, and the rest are dropped without a note: a report with 9 mismatches
// shows 6.
constexpr std::size_t kMismatchesShown = 6;

}  // namespace

std::vector<std::string> kept_report_lines(rt::Cpu& cpu, const rt::KeptReport& report, korv::u64 number) {
  std::vector<std::string> lines;
  lines.push_back(fmt::format("  {} call {}{}:", rt::describe_address(cpu, report.addr), number,
                              report.strict ? " with its inputs changed" : ""));
  for (std::size_t i = 0; i < report.mismatches.size() && i < kMismatchesShown; ++i)
    lines.push_back("    " + rt::mismatch_debug(report.mismatches[i]));
  return lines;
}

std::vector<std::string> lockstep_report_lines(rt::Cpu& cpu, std::span<const korv::u32> ported) {
  const rt::LockstepState& state = rt::lockstep_state(cpu);
  korv::u64 calls = 0;
  // Counts functions, while calls adds up checks: two functions of 10 checks each, one with 3
  // mismatches, give 20 calls and 1 function.
  korv::u64 mismatching = 0;
  std::vector<korv::u32> uninitialized;
  for (const auto& [addr, stats] : state.stats) {
    calls += stats.checks;
    if (stats.mismatches != 0) ++mismatching;
    if (stats.uninitialized != 0) uninitialized.push_back(addr);
  }
  std::vector<std::string> lines;
  lines.push_back(fmt::format("lockstep: {} calls to {} of {} ported functions, {} functions mismatch", calls,
                              state.stats.size(), ported.size(), mismatching));
  if (!uninitialized.empty())
    lines.push_back(fmt::format("  calls that differ only because the original reads stack it never wrote: {}",
                                fmt::join(name_addresses(cpu, uninitialized), ", ")));
  for (const auto& [addr, stats] : state.stats)
    if (stats.mismatches != 0)
      lines.push_back(fmt::format("  {}: {} of {} calls mismatch", rt::describe_address(cpu, addr), stats.mismatches,
                                  stats.checks));
  // Strict mismatches are left out of the first line's count, and a function can appear in both
  // this list and the one before.
  for (const auto& [addr, stats] : state.stats)
    if (stats.strict_mismatches != 0)
      lines.push_back(fmt::format("  {}: {} of {} calls mismatch with their inputs changed",
                                  rt::describe_address(cpu, addr), stats.strict_mismatches, stats.checks));
  for (const rt::KeptReport& report : state.kept_reports) {
    const std::vector<std::string> kept = kept_report_lines(cpu, report, report.check_number);
    lines.insert(lines.end(), kept.begin(), kept.end());
  }
  return lines;
}

// Empty statistics pass too, so true does not prove that something was checked.
bool lockstep_passed(rt::Cpu& cpu) {
  for (const auto& [addr, stats] : rt::lockstep_state(cpu).stats)
    if (stats.mismatches != 0) return false;
  return true;
}

}  // namespace korv::run

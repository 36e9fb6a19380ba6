/*
 * Compares recorded streams with their originals at the end of a run and prints the outcome to
 * standard error. The replay check sets the differences against a list of known ones, so that only
 * new ones fail it; the bench check has no such list and fails on any difference. In both, an
 * event that was not reached is a failure too.
 */
#include "run/replay_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "replay/compare.h"
#include "replay/device.h"
#include "run/known_differences.h"

namespace korv::run {
namespace {

constexpr std::size_t kReplayDifferencesShown = 6;
constexpr std::size_t kBenchDifferencesShown = 10;

bool report_replay_check(const replay::Device& device, const std::optional<std::string>& known_file,
                         const std::optional<std::string>& write_known_file) {
  for (const std::string& message : device.messages) fmt::print(stderr, "replay: {}\n", message);
  fmt::print(stderr, "replay: {} frames read, {} bytes recorded, terminated {}\n", device.frames_read,
             device.bytes_recorded(), device.terminated);
  // The original stream comes first and the one produced in this run second, as in the bench
  // check.
  const replay::ReplayComparison comparison = replay::compare_replays(device.original(), device.produced);
  const std::vector<std::string> known = known_file ? read_known_differences(*known_file) : std::vector<std::string>{};
  // Kept in the order of the differences, because the match gives its new differences as indices
  // that must fit both this list and the comparison's.
  std::vector<std::string> texts;
  texts.reserve(comparison.differences.size());
  for (const replay::ReplayDifference& difference : comparison.differences) texts.push_back(difference.text);
  const KnownMatch match = match_known_differences(known, texts);
  fmt::print(stderr,
             "replay check: {} events compared through frame {}, {} not reached, {} diverge ({} known), {} known no "
             "longer diverge\n",
             comparison.compared, comparison.last_frame, comparison.not_reached.size(), texts.size(), match.known,
             match.no_longer);
  // Writes the whole set of differences, known ones included, so the file can serve as the next
  // known list. The old list has been read by now, so both options may name the same file.
  if (write_known_file) write_known_differences(*write_known_file, texts);
  for (const DifferenceGroup& group : group_new_differences(comparison.differences, match.new_differences))
    fmt::print(stderr, "  {:6} x {} {}, first on frame {}\n", group.count, group.kind, group.field, group.first_frame);
  // The groups above cover all new differences; only the single texts stop after six.
  for (std::size_t i = 0; i < match.new_differences.size() && i < kReplayDifferencesShown; ++i)
    fmt::print(stderr, "  {}\n", texts[match.new_differences[i]]);
  // Ports are counted from 0 in the event and printed from 1, so port 0 appears as port 1.
  for (const replay::UnreachedEvent& event : comparison.not_reached)
    fmt::print(stderr, "  not reached: frame {}: {} port {}\n", event.frame, event.kind, event.port + 1);
  // Known differences do not fail the check, nor do known lines that no longer diverge.
  return match.new_differences.empty() && comparison.not_reached.empty();
}

bool report_bench(Bench& bench) {
  // Comes before the early return below, so a bench without a reference goes through it as well.
  write_replay_file(bench);
  // Without a device of its own the bench records nothing.
  const replay::Device* device = bench.device.get();
  fmt::print(stderr, "bench: {} bytes recorded, game ended {}\n", device ? device->bytes_recorded() : 0,
             device && device->game_ended);
  // With nothing recorded or nothing to compare against there is no check to fail, which counts as
  // passed.
  if (!device || !bench.has_reference()) return true;
  const replay::ReplayComparison comparison = replay::compare_replays(bench.reference->stream, device->produced);
  fmt::print(stderr, "bench check: {} events compared through frame {}, {} not reached, {} diverge\n",
             comparison.compared, comparison.last_frame, comparison.not_reached.size(), comparison.differences.size());
  for (std::size_t i = 0; i < comparison.differences.size() && i < kBenchDifferencesShown; ++i)
    fmt::print(stderr, "  {}\n", comparison.differences[i].text);
  return comparison.differences.empty() && comparison.not_reached.empty();
}

}  // namespace

bool report_replays(const ReplayRun& replay, const std::optional<std::string>& known_file,
                    const std::optional<std::string>& write_known_file) {
  bool passed = true;
  if (replay.device) passed = report_replay_check(*replay.device, known_file, write_known_file);
  // The bench report stands to the left of the &&, so it still runs and writes its file after a
  // failed replay check.
  if (replay.bench) passed = report_bench(*replay.bench) && passed;
  return passed;
}

}  // namespace korv::run

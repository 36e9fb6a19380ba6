// The replay checks of the end of a run: the device's messages and counts,
// known differences, the groups and the first differences listed, the
// events not reached, and the bench's check against its reference.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "replay/device.h"
#include "replay/tests/streams.h"
#include "run/replay_report.h"
#include "testing/temp_path.h"

namespace korv::run {
namespace {

using replay::testing::Stream;

// Frames -123 to -123 + count - 1, each frame start carrying `seed` plus
// the frame's place; with the game end after them.
Stream frames(int count, u32 seed) {
  // Seed 0 stays 0 in every frame, while any other seed counts up: frames(3, 1) carries 1, 2 and 3
  // on frames -123 to -121. Comparing a stream of seed 0 with one of seed 1 therefore gives one
  // difference a frame, each with its own text. The stream stops after the last frame; callers
  // append game_end() where they want it.
  Stream stream;
  stream.game_start();
  for (int n = 0; n < count; ++n) stream.frame(-123 + n, seed == 0 ? 0 : seed + u32(n));
  return stream;
}

std::string report(const ReplayRun& run, const std::optional<std::string>& known, bool& passed) {
  ::testing::internal::CaptureStderr();
  // The verdict comes back through `passed`, the printed text as the return value.
  passed = report_replays(run, known, std::nullopt);
  return ::testing::internal::GetCapturedStderr();
}

TEST(ReplayReportTest, TheReplayCheckListsWhatIsNew) {
  ReplayRun run;
  run.device = std::make_shared<replay::Device>();
  // Each frame has four events: frame start, pre-frame, post-frame and frame end. Ten recorded
  // frames give 40 compared events, the last on frame -114. The two missing frames and the game
  // end make 4 + 4 + 1 = 9 not reached.
  run.device->replay.stream = frames(12, 0).game_end().bytes;
  run.device->produced = frames(10, 1).bytes;  // two frames short, another seed in every frame
  run.device->messages = {"unknown replay command 0x99"};
  run.device->frames_read = 10;
  const std::filesystem::path known = korv::testing::temp_path("korv_known_list");
  // The first line matches the difference on frame -123, which leaves 9 of the 10 as new. The
  // second matches nothing, so it is counted as no longer diverging.
  std::ofstream(known) << "frame -123: frame start: random seed 0 -> 1\nframe 99: gone\n";
  bool passed = true;
  const std::string printed = report(run, known.string(), passed);
  std::filesystem::remove(known);
  std::string expected =
      "replay: unknown replay command 0x99\n"
      "replay: 10 frames read, " +
      std::to_string(run.device->produced.size()) +
      " bytes recorded, terminated false\n"
      "replay check: 40 events compared through frame -114, 9 not reached, 10 diverge (1 known), 1 known no longer "
      "diverge\n"
      "       9 x frame start random seed, first on frame -122\n";
  // Only the first six new differences are listed, frames -122 to -117; those on -116 to -114 show
  // up in the group's count alone.
  for (int n = 1; n <= 6; ++n)
    expected +=
        "  frame " + std::to_string(-123 + n) + ": frame start: random seed 0 -> " + std::to_string(n + 1) + "\n";
  for (const int frame : {-113, -112})
    for (const char* kind : {"frame start", "pre-frame", "post-frame", "frame end"})
      expected += "  not reached: frame " + std::to_string(frame) + ": " + kind + " port 1\n";
  expected += "  not reached: frame -112: game end port 1\n";
  EXPECT_EQ(printed, expected);
  EXPECT_FALSE(passed);
}

TEST(ReplayReportTest, PassesWhenEveryDifferenceIsKnownAndEverythingReached) {
  const struct {
    const char* name;
    std::string known;
    bool passed;
  } cases[] = {
      {"all known", "frame -123: frame start: random seed 0 -> 1\n", true},
      {"one new", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReplayRun run;
    run.device = std::make_shared<replay::Device>();
    run.device->replay.stream = frames(1, 0).bytes;
    run.device->produced = frames(1, 1).bytes;
    const std::filesystem::path known = korv::testing::temp_path("korv_known_list");
    std::ofstream(known) << c.known;
    // Starts as the opposite of the expected verdict, so the test fails if the report leaves it
    // unset.
    bool passed = !c.passed;
    report(run, known.string(), passed);
    std::filesystem::remove(known);
    EXPECT_EQ(passed, c.passed);
  }
}

TEST(ReplayReportTest, TheBenchChecksItsRecordingAndListsTenDifferences) {
  const std::filesystem::path file = korv::testing::temp_path("korv_bench_report");
  ReplayRun run;
  run.bench = std::make_shared<Bench>();
  run.bench->replay_path = file.string();
  run.bench->device = std::make_shared<replay::Device>();
  run.bench->device->produced = frames(12, 1).game_end().bytes;
  run.bench->device->game_ended = true;
  // The bench brings its own reference, so no list of known differences is passed and all 12 seeds
  // count as diverging. The compared events are 12 x 4 plus the game end, 49.
  run.bench->reference = replay::Replay{};
  run.bench->reference->stream = frames(12, 0).game_end().bytes;
  bool passed = true;
  const std::string printed = report(run, std::nullopt, passed);
  // The report itself writes this file, so its size is read after the call and before the removal.
  const auto size = std::filesystem::file_size(file);
  std::filesystem::remove(file);
  std::string expected = "bench: wrote " + file.string() + " (" + std::to_string(size) +
                         " bytes)\nbench: " + std::to_string(run.bench->device->produced.size()) +
                         " bytes recorded, game ended true\nbench check: 49 events compared through frame -112, 0 not "
                         "reached, 12 diverge\n";
  // Ten of the 12 differences are listed, frames -123 to -114, with seeds 1 to 10.
  for (int n = 0; n < 10; ++n)
    expected +=
        "  frame " + std::to_string(-123 + n) + ": frame start: random seed 0 -> " + std::to_string(n + 1) + "\n";
  EXPECT_EQ(printed, expected);
  EXPECT_FALSE(passed);
}

// With neither device nor reference, the report prints just the count line, with no "wrote" or
// "bench check" line, and passes. `passed` starts false so that the report has to set it.
TEST(ReplayReportTest, ABenchWithoutADeviceRecordsNothingAndPasses) {
  ReplayRun run;
  run.bench = std::make_shared<Bench>();
  bool passed = false;
  EXPECT_EQ(report(run, std::nullopt, passed), "bench: 0 bytes recorded, game ended false\n");
  EXPECT_TRUE(passed);
}

}  // namespace
}  // namespace korv::run

// The window side's end of the process: the exit code and the line it gives
// when the input recording is left short.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/host_file.h"
#include "run/exit_process.h"
#include "run/inputs.h"
#include "run/inputs_file.h"
#include "testing/temp_path.h"

namespace korv::run {
namespace {

TEST(WindowSideExit, ARecordingLeftShortTurnsACleanExitIntoOne) {
  const struct {
    std::uint32_t code;
    RecordingFlush flush;
    std::uint32_t exit_code;
    const char* printed;
  } cases[] = {
      {0, RecordingFlush::whole, 0, ""},
      {0, RecordingFlush::unwritten, 1, "stopped: writing the recording\n"},
      {0, RecordingFlush::in_use, 1, "stopped: writing the recording\n"},
      // An exit that already fails has told why; the recording adds nothing.
      {1, RecordingFlush::whole, 1, ""},
      {1, RecordingFlush::unwritten, 1, ""},
      {1, RecordingFlush::in_use, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.code << " " << int(c.flush));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(exit_code_after_recording_flush(c.code, c.flush), c.exit_code);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.printed);
  }
}

// The whole exit, in a child process: the recording's last bytes are on
// disk after it (its loss on a full device is the field event's test).
TEST(WindowSideExit, EndsWithTheRecordingWritten) {
  const std::filesystem::path path = korv::testing::temp_path("korv_exit.inputs");
  EXPECT_EXIT(
      {
        create_recording_file(path.string(), std::nullopt, false);
        exit_process(0);
      },
      ::testing::ExitedWithCode(0), "^$");
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(files::read_file_bytes(path)), recording_header(0, 0));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace korv::run

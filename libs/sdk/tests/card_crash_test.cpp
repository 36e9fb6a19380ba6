// A process killed at any moment of a card write leaves a whole image: the
// one before the write or the one after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "sdk/card_format.h"
#include "sdk/tests/card_test_files.h"

#ifndef _WIN32
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace korv::sdk {
namespace {

using testing::read_file;
using testing::ScratchDir;
using testing::write_file;

TEST(CardCrash, KilledWriterLeavesAWholeImage) {
#ifdef _WIN32
  GTEST_SKIP() << "kills a child process with POSIX signals";
#else
  ScratchDir dir;
  const auto path = dir / "card.raw";
  write_file(path, std::vector<std::uint8_t>(kCardSize, 0));
  std::mt19937 rng(12345);
  int generation = 0;
  int advanced = 0;
  for (int kill_count = 0; kill_count < 50; ++kill_count) {
    const std::string program = KORV_CARD_CRASH_CHILD;
    const std::string card = path.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(card.c_str()), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 30000));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);

    const std::vector<std::uint8_t> image = read_file(path);
    ASSERT_EQ(image.size(), kCardSize) << "after kill " << kill_count;
    ASSERT_TRUE(std::all_of(image.begin(), image.end(), [&](std::uint8_t b) { return b == image[0]; }))
        << "a torn image after kill " << kill_count;
    const int now = image[0];
    if (now != generation) ++advanced;
    generation = now;
  }
  // The kills must have met a child that was writing.
  EXPECT_GT(advanced, 10);
#endif
}

}  // namespace
}  // namespace korv::sdk

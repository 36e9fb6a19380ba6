#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/payloads.h"
#include "base/fatal_hook.h"
#include "run/game_thread.h"
#include "run/run_game.h"
#include "testing/fatal_text.h"

#ifdef __linux__
#include <pthread.h>
#include <sys/resource.h>
#endif
#if defined(__SSE2__)
#include <xmmintrin.h>

using korv::testing::fatal_text_of;
#endif

namespace korv::run {
namespace {

// Collects the messages the fatal-error hook sees while it is alive.
struct HookMessages {
  std::vector<std::string> messages;
  FatalHook previous;
  HookMessages() {
    previous = set_fatal_hook([this](const VozazInfo& info) { messages.emplace_back(info.message); });
  }
  ~HookMessages() { set_fatal_hook(previous); }
};

TEST(GameThread, GivesTheBodysResult) { EXPECT_EQ(run_game_thread([] { return 7u; }), 7u); }

TEST(GameThread, AFatalErrorEndsOnlyTheThread) {
  HookMessages hook;
  EXPECT_EQ(run_game_thread([]() -> std::uint32_t { vozaz("--fields N"); }), std::nullopt);
  EXPECT_EQ(hook.messages, std::vector<std::string>{"--fields N"});
}

TEST(GameThread, OtherFailuresAreReportedOnStandardError) {
  ::testing::internal::CaptureStderr();
  const auto result = run_game_thread([]() -> std::uint32_t { throw std::runtime_error("out of luck"); });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "the game thread failed: out of luck\n");
  EXPECT_EQ(result, std::nullopt);
}

#ifdef __linux__
// Name and stack as the system reports them for the running thread.
TEST(GameThread, IsNamedGameWithAOneGibStack) {
  std::string name;
  std::size_t stack_size = 0;
  bool stack_in_use_is_that_stack = false;
  run_game_thread([&] {
    std::ifstream comm("/proc/thread-self/comm");
    std::getline(comm, name);
    pthread_attr_t attr;
    void* base = nullptr;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
      pthread_attr_getstack(&attr, &base, &stack_size);
      pthread_attr_destroy(&attr);
    }
    const char local = 0;  // lives on the stack the thread runs on
    const char* here = &local;
    stack_in_use_is_that_stack = here >= static_cast<char*>(base) && here < static_cast<char*>(base) + stack_size;
    return 0u;
  });
  EXPECT_EQ(name, "game");
  EXPECT_GE(stack_size, std::size_t{0x40000000});
  EXPECT_TRUE(stack_in_use_is_that_stack);
}

#if !defined(__SANITIZE_ADDRESS__)
// With too little address space for the stack, the thread cannot start.
TEST(GameThread, CreationFailureIsFatal) {
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
  rlimit tight = saved;
  tight.rlim_cur = 768ull << 20;
  ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
  bool ran = false;
  const std::string text = fatal_text_of([&] {
    run_game_thread([&] {
      ran = true;
      return 0u;
    });
  });
  setrlimit(RLIMIT_AS, &saved);
  EXPECT_EQ(text, "start the game thread: Resource temporarily unavailable");
  EXPECT_FALSE(ran);
}
#endif
#endif

#if defined(__SSE2__)
// The game thread inherits the FPU mode of the thread that starts it and
// refuses one that would change guest results.
TEST(GameThread, RefusesAnFpuThatFlushesToZero) {
  HookMessages hook;
  const unsigned saved = _mm_getcsr();
  _mm_setcsr(saved | 0x8000);
  const auto result = run_game_thread(game_thread_entry);
  _mm_setcsr(saved);
  EXPECT_EQ(result, std::nullopt);
  EXPECT_EQ(hook.messages, std::vector<std::string>{"the FPU flushes results to zero"});
}
#endif

}  // namespace
}  // namespace korv::run

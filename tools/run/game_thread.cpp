#include "run/game_thread.h"

#include <fmt/format.h>

#include <exception>
#include <string>
#include <system_error>

#include "base/payloads.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace korv::run {
namespace {

struct ThreadStart {
  std::function<std::uint32_t()> body;
  std::optional<std::uint32_t> result;
};

// Fatal errors were reported by the hook before they unwound; anything else
// that escapes the body gets a plain line here.
void run_body(ThreadStart& start) {
  try {
    start.result = start.body();
  } catch (const std::exception& e) {
    fmt::print(stderr, "the game thread failed: {}\n", e.what());
  } catch (...) {
  }
}

[[noreturn]] void cannot_start(const std::string& system_error) {
  vozaz(fmt::format("start the game thread: {}", system_error));
}

#ifdef _WIN32
DWORD WINAPI thread_main(LPVOID arg) {
  SetThreadDescription(GetCurrentThread(), L"game");
  run_body(*static_cast<ThreadStart*>(arg));
  return 0;
}
#else
void* thread_main(void* arg) {
#ifdef __APPLE__
  pthread_setname_np(kGameThreadName);
#else
  pthread_setname_np(pthread_self(), kGameThreadName);
#endif
  run_body(*static_cast<ThreadStart*>(arg));
  return nullptr;
}
#endif

}  // namespace

std::optional<std::uint32_t> run_game_thread(std::function<std::uint32_t()> body) {
  ThreadStart start{std::move(body), std::nullopt};
#ifdef _WIN32
  HANDLE thread = CreateThread(nullptr, kGameThreadStackSize, thread_main, &start,
                               STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (!thread) cannot_start(std::system_category().message(static_cast<int>(GetLastError())));
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
#else
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  int rc = pthread_attr_setstacksize(&attr, kGameThreadStackSize);
  pthread_t thread;
  if (rc == 0) rc = pthread_create(&thread, &attr, thread_main, &start);
  pthread_attr_destroy(&attr);
  if (rc != 0) cannot_start(std::generic_category().message(rc));
  pthread_join(thread, nullptr);
#endif
  return start.result;
}

}  // namespace korv::run

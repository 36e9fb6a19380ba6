/*
 * Starts the game thread with the system's own calls, which let the stack size be chosen. The body
 * travels in a heap-allocated ThreadStart that spawn hands to thread_main, and run_body stops
 * exceptions from leaving the thread. The two public functions differ in whether spawn waits for
 * the thread.
 */
#include "run/game_thread.h"

#include <fmt/format.h>

#include <exception>
#include <memory>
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
  std::function<void()> body;
};

// Fatal errors were reported by the hook before they unwound; anything else
// that escapes the body gets a plain line here.
void run_body(const ThreadStart& start) {
  try {
    // An exception that left the thread's entry function would end the whole process, so the
    // handlers below catch everything.
    start.body();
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
  const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(arg));
  run_body(*start);
  return 0;
}
#else
void* thread_main(void* arg) {
#ifdef __APPLE__
  // macOS can name only the calling thread, hence the single argument and the call from inside the
  // thread.
  pthread_setname_np(kGameThreadName);
#else
  pthread_setname_np(pthread_self(), kGameThreadName);
#endif
  const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(arg));
  run_body(*start);
  return nullptr;
}
#endif

// Starts the thread, which then owns `start`; waits for it or lets it go.
void spawn(std::unique_ptr<ThreadStart> start, bool wait) {
#ifdef _WIN32
  // With the reservation flag the size is only reserved as address space; without it, it would be
  // the amount committed at the start.
  HANDLE thread = CreateThread(nullptr, kGameThreadStackSize, thread_main, start.get(),
                               STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (!thread) cannot_start(std::system_category().message(static_cast<int>(GetLastError())));
  // Given up only once the thread exists; until then a failure leaves ownership here. The thread
  // may already have deleted the object, which release() does not touch.
  start.release();
  if (wait) WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
#else
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  int rc = pthread_attr_setstacksize(&attr, kGameThreadStackSize);
  pthread_t thread;
  if (rc == 0) rc = pthread_create(&thread, &attr, thread_main, start.get());
  pthread_attr_destroy(&attr);
  // The pthread calls return their error number instead of setting errno.
  if (rc != 0) cannot_start(std::generic_category().message(rc));
  start.release();
  if (wait) {
    pthread_join(thread, nullptr);
  } else {
    pthread_detach(thread);
  }
#endif
}

}  // namespace

std::optional<std::uint32_t> run_game_thread(std::function<std::uint32_t()> body) {
  std::optional<std::uint32_t> result;
  // Capturing by reference holds because spawn waits, so `result` and `body` outlive the thread.
  // If the body throws, the assignment is never reached and the result stays empty.
  spawn(std::make_unique<ThreadStart>(ThreadStart{[&] { result = body(); }}), true);
  return result;
}

void start_detached_game_thread(std::function<void()> body) {
  spawn(std::make_unique<ThreadStart>(ThreadStart{std::move(body)}), false);
}

}  // namespace korv::run

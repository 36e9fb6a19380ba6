#include "run/exit_process.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "run/report.h"
#include "run/window_controls.h"
#include "sdk/card_image.h"

namespace korv::run {

std::uint32_t exit_code_after_recording_flush(std::uint32_t code, RecordingFlush flush) {
  if (code != 0 || flush == RecordingFlush::whole) return code;
  print_stop_line(kRecordingWriteFailed);
  return 1;
}

void exit_process(std::uint32_t code) {
  // The field event that sees the close comes here while the main thread
  // ends the process: it must not find that thread flushing the recording
  // and take it for a recording left short.
  static std::atomic_flag ending;
  if (ending.test_and_set())
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  sdk::flush_memory_cards();
  code = exit_code_after_recording_flush(code, flush_input_recording());
  stop_window_rumble();
  std::fflush(stdout);
  std::fflush(stderr);
  // No destructors and no exit handlers: the other threads go on using what
  // they would tear down.
  std::_Exit(static_cast<int>(code));
}

}  // namespace korv::run

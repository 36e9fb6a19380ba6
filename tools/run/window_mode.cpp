#include "run/window_mode.h"

#include "run/exit_process.h"
#include "run/game_thread.h"
#include "run/run_game.h"
#include "run/window_loop.h"
#include "window/start.h"

namespace korv::run {

void run_window_mode() {
  const window::WindowGpu gpu = window::start();
  start_detached_game_thread(run_game_or_exit);
  try {
    run_event_loop(gpu.instance, gpu.adapter);
  } catch (...) {
    // The hook has reported it; the game thread goes with the process.
    exit_process(1);
  }
}

}  // namespace korv::run

#include "run/exit_process.h"

#include <cstdio>
#include <cstdlib>

#include "run/inputs.h"
#include "run/window_controls.h"
#include "sdk/card_image.h"

namespace korv::run {

void exit_process(std::uint32_t code) {
  sdk::flush_memory_cards();
  flush_input_recording();
  stop_window_rumble();
  std::fflush(stdout);
  std::fflush(stderr);
  // No destructors and no exit handlers: the other threads go on using what
  // they would tear down.
  std::_Exit(static_cast<int>(code));
}

}  // namespace korv::run

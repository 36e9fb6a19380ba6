// korv-run: runs the game from the user's disc image.
#include "base/payloads.h"
#include "run/disc_picker.h"
#include "run/game_thread.h"
#include "run/launch_args.h"
#include "run/run_game.h"
#include "run/window_mode.h"

int main(int argc, char** argv) {
  using namespace korv::run;
  std::vector<std::string> process = process_arguments(argc, argv);
  try {
    if (auto picked = pick_disc_image(process)) set_launch_args(*std::move(picked));
    set_launch_args(std::move(process));
    if (has_argument(launch_args(), "--window")) run_window_mode();
    const auto result = run_game_thread(game_thread_entry);
    return result ? static_cast<int>(*result) : 1;
  } catch (const korv::FatalText&) {
    return 1;  // no game thread; the fatal-error hook has reported why
  }
}

// korv-run: runs the game from the user's disc image.
#include "base/payloads.h"
#include "run/game_thread.h"
#include "run/launch_args.h"
#include "run/run_game.h"

int main(int argc, char** argv) {
  korv::run::set_launch_args(korv::run::process_arguments(argc, argv));
  try {
    const auto result = korv::run::run_game_thread(korv::run::game_thread_entry);
    return result ? static_cast<int>(*result) : 1;
  } catch (const korv::FatalText&) {
    return 1;  // no game thread; the fatal-error hook has reported why
  }
}

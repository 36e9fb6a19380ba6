/*
 * Takes one run from the command line to its exit code. The options and the disc image are checked
 * first, then the runtime is built, and the guest's work, a call check or a whole boot, runs under
 * a guard that captures how it ended. That outcome is held while the tools are closed, and
 * finish_run turns it into the exit code.
 */
#include "run/run_game.h"

#include <fmt/format.h>

#include <string>

#include "base/payloads.h"
#include "disc/check.h"
#include "ppc/host_fp.h"
#include "ppc/interp.h"
#include "rt/call.h"
#include "run/arena_fill.h"
#include "run/boot_tools.h"
#include "run/call_check.h"
#include "run/environment.h"
#include "run/exit_process.h"
#include "run/launch_args.h"
#include "run/options.h"
#include "run/report.h"
#include "run/run_setup.h"
#include "run/stops.h"
#include "run/utf8_text.h"
#include "run/verification.h"
#include "run/vozaz_report.h"
#include "sdk/boot.h"

namespace korv::run {
namespace {

// The console's real-time clock at power-on, in seconds.
constexpr korv::u64 kBootClockSeconds = 60'652'800;

// Boots the console and makes the one call of the guest entry point, which
// runs the whole game.
void boot_and_enter(rt::Cpu& cpu, const std::string& disc_path, const ReplayRun& replay) {
  // The boot comes first: it yields the entry point, and the fill, codes and tools that follow act
  // on a booted guest.
  const korv::u32 entry = sdk::boot_game(cpu, kBootClockSeconds);
  install_arena_fill(cpu);
  apply_replay_codes(cpu, replay);
  start_boot_tools(cpu);
  fmt::print(stderr, "booting {} at 0x{:08X}\n", disc_path, entry);
  // Control stays in this call while the game runs, so whatever has to be in place for the game is
  // installed above it.
  rt::enter_call(cpu, entry);
}

std::uint32_t run_with_disc(const RunOptions& options, disc::DiscImage disc) {
  RunSetup run = set_up_run(options, std::move(disc));
  rt::Cpu& cpu = *run.cpu;
  const Verification verification = prepare_verification(cpu, *run.sdk, options, run.ported.new_addresses, run.interp,
                                                         run.replay, run.lockstep_started);
  schedule_field_limit(*run.sdk, options.field_limit);
  install_stuck_watchdog(cpu, run.interp, read_watchdog_settings());

  // Null when the executable could not be read; the checks get the pointer either way.
  const disc::Dol* executable = run.executable ? &*run.executable : nullptr;
  // Stays empty for a normal boot, and also when a check is stopped before it returns, so
  // finish_run then judges the run by its outcome alone.
  std::optional<bool> call_check_passed;
  const RunOutcome outcome = run_guarded([&] {
    // A call file wins over a corpus file when both are given, and the game is booted only when
    // neither is.
    if (options.call_file)
      call_check_passed = check_call_file(cpu, executable, *options.call_file, options.repeat);
    else if (options.corpus_file)
      call_check_passed = check_corpus(cpu, executable, *options.corpus_file, options.repeat);
    else
      boot_and_enter(cpu, *options.disc_path, run.replay);
  });
  // Reached after a fatal stop too, since run_guarded hands the stop back as an outcome.
  finish_boot_tools();
  finish_verification_tools(verification);
  return finish_run(EndOfRun{cpu, *run.sdk, *run.interp, run.playback_card_copy, verification, call_check_passed,
                             run.replay, options.known_file, options.write_known_file},
                    outcome);
}

}  // namespace

std::uint32_t run_game() {
  std::optional<std::string> env_disc = env_text("KORV_DISC");
  const std::span<const std::string> args = launch_args();
  RunOptions options = parse_command_line(args, std::move(env_disc));
  if (apply_window_default(options, args)) fmt::print(stderr, "{}\n", kWindowNotice);
  // This check is what allows the disc path to be dereferenced below and in run_with_disc.
  if (!options.disc_path) {
    fmt::print(stderr, "{}\n", kUsage);
    return 1;
  }
  auto disc = disc::probe_disc_image(path_from_utf8(*options.disc_path));
  if (!disc) {
    fmt::print(stderr, "{}: {}\n", *options.disc_path, disc.error().text());
    return 1;
  }
  install_vozaz_report(read_vozaz_report_settings());
  return run_with_disc(options, std::move(disc).value());
}

std::uint32_t game_thread_entry() {
  // An empty text means no problem. The check precedes all other work, so no guest arithmetic runs
  // on an unsuitable host.
  if (const std::string problem = ppc::host_fp_problem(); !problem.empty()) vozaz(problem);
  return run_game();
}

void run_game_or_exit() { exit_process(game_thread_entry() == 0 ? 0 : 1); }

}  // namespace korv::run

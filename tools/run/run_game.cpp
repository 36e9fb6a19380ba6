#include "run/run_game.h"

#include <fmt/format.h>

#include <filesystem>
#include <string>

#include "disc/check.h"
#include "ppc/host_fp.h"
#include "rt/fatal.h"
#include "run/environment.h"
#include "run/launch_args.h"
#include "run/options.h"

namespace korv::run {
namespace {

// Arguments and settings are UTF-8 text; Windows paths need to be told so.
std::filesystem::path path_from_utf8(const std::string& text) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
#else
  return std::filesystem::path(text);
#endif
}

}  // namespace

std::uint32_t run_game() {
  std::optional<std::string> env_disc = env_text("KORV_DISC");
  const std::span<const std::string> args = launch_args();
  RunOptions options = parse_command_line(args, std::move(env_disc));
  if (apply_window_default(options, args)) fmt::print(stderr, "{}\n", kWindowNotice);
  if (!options.disc_path) {
    fmt::print(stderr, "{}\n", kUsage);
    return 1;
  }
  auto disc = disc::probe_disc_image(path_from_utf8(*options.disc_path));
  if (!disc) {
    fmt::print(stderr, "{}: {}\n", *options.disc_path, disc.error().text());
    return 1;
  }
  // The run's vozaz report, the run set-up, the boot and the end-of-run
  // reports follow the disc check; this build does not have them yet.
  rt::vozaz("this build stops after the disc check: the run set-up is not built yet");
}

std::uint32_t game_thread_entry() {
  if (const std::string problem = ppc::host_fp_problem(); !problem.empty()) rt::vozaz(problem);
  return run_game();
}

}  // namespace korv::run

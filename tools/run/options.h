#pragma once
// The run options from the command line (and the disc path from KORV_DISC).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korv::run {

inline constexpr std::string_view kUsage =
    "usage: korv-run [disc] [--fields N] [--replay FILE] [--fp hardware|replay] [--known FILE] "
    "[--write-known FILE]  (or set KORV_DISC)";

inline constexpr std::string_view kWindowNotice =
    "window: the translated host functions run the game (--port -all runs the interpreted guest "
    "code instead)";

inline constexpr std::uint64_t kDefaultFieldLimit = 600;
inline constexpr std::uint64_t kNoFieldLimit = 0x3FFFFFFFFFFFFFFF;

// Plain values kept for the whole run; an empty optional means not given.
struct RunOptions {
  std::optional<std::string> disc_path;
  std::uint64_t field_limit = kDefaultFieldLimit;
  std::optional<std::string> replay_file;
  std::optional<std::uint8_t> fp_mode;  // 0 hardware, 1 replay
  std::optional<std::string> known_file;
  std::optional<std::string> write_known_file;
  std::vector<std::string> unit_selectors;
  std::optional<std::uint8_t> game_mode;  // --mode: the major mode forced at the start
  std::optional<std::string> card_a_file;
  std::optional<std::string> card_b_file;
  std::optional<std::string> call_file;
  std::optional<std::string> corpus_file;
  std::optional<std::string> inputs_file;
  std::optional<std::string> record_file;
  std::uint32_t repeat = 1;
  std::optional<std::uint64_t> monkey_seed;
  std::optional<std::uint64_t> matches_seed;
  std::uint64_t lockstep_from = 0;
  bool lockstep = false;  // set by --lockstep and by --lockstep-from

  bool operator==(const RunOptions&) const = default;
};

// Reads `args` (program path first) into the options; `env_disc` is the
// disc path from the environment, replaced by any positional argument. A
// missing or unparsable option value is fatal with the option's own text
// ("--fields N", ...).
RunOptions parse_command_line(std::span<const std::string> args, std::optional<std::string> env_disc);

// With "--window" among `args` and no unit selected, selects every unit.
// True when it did, so that the caller prints kWindowNotice.
bool apply_window_default(RunOptions& options, std::span<const std::string> args);

}  // namespace korv::run

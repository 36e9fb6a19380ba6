#pragma once
// The settings folder of a start without arguments, and the names of the
// input recordings made there.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace korv::run {

// The value of an environment variable as the system gives it (any text,
// an empty one too), or nothing when it is not set.
using EnvPathLookup = std::function<std::optional<std::filesystem::path>(const char* name)>;

// The process environment.
std::optional<std::filesystem::path> process_env_path(const char* name);

// "korvane" in the configuration directory: APPDATA, else XDG_CONFIG_HOME,
// else ".config" in HOME, else the current directory.
std::filesystem::path settings_folder(const EnvPathLookup& lookup);

// "{:04}-{:02}-{:02}_{:02}-{:02}-{:02}.inputs" of the UTC date and time; a
// time before 1970 counts as 1970-01-01 00:00:00.
std::string recording_file_name(std::chrono::system_clock::time_point now);

}  // namespace korv::run

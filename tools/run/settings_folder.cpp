/*
 * Finds the settings folder from environment variables and turns a clock time into the file name
 * of an input recording. settings_folder does not read the environment itself: it asks the lookup
 * it is given, for which process_env_path has the matching signature. Paths and names are only
 * composed, no folder or file is created.
 */
#include "run/settings_folder.h"

#include <fmt/format.h>

#include <cstdlib>

namespace korv::run {

std::optional<std::filesystem::path> process_env_path(const char* name) {
#ifdef _WIN32
  const std::wstring wide_name(name, name + std::char_traits<char>::length(name));
  const wchar_t* value = _wgetenv(wide_name.c_str());
#else
  const char* value = std::getenv(name);
#endif
  if (!value) return std::nullopt;
  return std::filesystem::path(value);
}

std::filesystem::path settings_folder(const EnvPathLookup& lookup) {
  std::filesystem::path config;
  // The first variable that is set wins, even with an empty value: an empty APPDATA then gives the
  // relative path "korvane", and HOME is not asked.
  if (auto app_data = lookup("APPDATA")) {
    config = *std::move(app_data);
  } else if (auto xdg = lookup("XDG_CONFIG_HOME")) {
    config = *std::move(xdg);
  } else if (auto home = lookup("HOME")) {
    config = *home / ".config";
  } else {
    config = ".";
  }
  return config / "korvane";
}

std::string recording_file_name(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  // Clamping comes before the split into day and time. 90,061 seconds are day 1 and 3,661 seconds,
  // so the name is "1970-01-02_01-01-01.inputs".
  const seconds since_1970 = std::max(floor<seconds>(now.time_since_epoch()), seconds(0));
  const sys_days day = floor<days>(sys_seconds(since_1970));
  const year_month_day date(day);
  const hh_mm_ss time(since_1970 - day.time_since_epoch());
  return fmt::format("{:04}-{:02}-{:02}_{:02}-{:02}-{:02}.inputs", int(date.year()), unsigned(date.month()),
                     unsigned(date.day()), time.hours().count(), time.minutes().count(), time.seconds().count());
}

}  // namespace korv::run

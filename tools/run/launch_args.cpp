/*
 * Fetches the process arguments and keeps one list behind a once flag. The first call of
 * set_launch_args or launch_args uses up the flag, so the list no longer changes afterwards and
 * can be read without a lock.
 */
#include "run/launch_args.h"

#include <algorithm>
#include <mutex>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>

#include "run/utf8_text.h"
#endif

namespace korv::run {
namespace {

struct Store {
  std::once_flag once;
  std::vector<std::string> args;
};

Store& store() {
  static Store instance;
  return instance;
}

}  // namespace

#ifdef _WIN32
std::vector<std::string> process_arguments(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return args;
  for (int i = 0; i < count; ++i) args.push_back(utf8_from_wide_lossy(wide[i]));
  // The array and its strings are one block, freed together after the copies are made.
  LocalFree(wide);
  return args;
}
#else
std::vector<std::string> process_arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}
#endif

void set_launch_args(std::vector<std::string> args) {
  Store& s = store();
  std::call_once(s.once, [&] { s.args = std::move(args); });
}

std::span<const std::string> launch_args() {
  Store& s = store();
  // Besides using up the flag, this waits for a set_launch_args still storing on another thread.
  std::call_once(s.once, [] {});
  return s.args;
}

bool has_argument(std::span<const std::string> args, std::string_view exact) {
  return std::any_of(args.begin(), args.end(), [&](const std::string& arg) { return arg == exact; });
}

}  // namespace korv::run

#pragma once
// The argument list of the run: stored once by main before the game thread
// exists and only read afterwards.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korv::run {

// The arguments the process was started with, program path first. On
// Windows they are taken from the wide command line as UTF-8 (characters
// that cannot be represented become U+FFFD); elsewhere they are kept as the
// bytes the system passed, so that any path still opens.
std::vector<std::string> process_arguments(int argc, char** argv);

// Stores the list. Only the first call counts; later offers are dropped.
void set_launch_args(std::vector<std::string> args);

// The stored list; an empty list when nothing was stored before the first
// read (which then also fixes it).
std::span<const std::string> launch_args();

// True when some element, the first included, equals `exact`.
bool has_argument(std::span<const std::string> args, std::string_view exact);

}  // namespace korv::run

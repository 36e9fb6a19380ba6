#pragma once
// Reading the run's settings from the process environment.
#include <optional>
#include <string>

namespace korv::run {

// The value of the variable when it is set and valid Unicode; otherwise
// nothing (an invalid text counts as absent).
std::optional<std::string> env_text(const char* name);

// True when the variable exists, whatever its value (an empty one too).
bool switch_setting(const char* name);

}  // namespace korv::run

#pragma once
// The host call stack at this moment, one text per frame, innermost first
// (empty where the platform offers no way to take it).
#include <string>
#include <vector>

namespace korv::run {

std::vector<std::string> host_backtrace();

}  // namespace korv::run

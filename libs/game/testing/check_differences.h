#pragma once
// What the two sides of a lockstep check did differently beyond what the
// lockstep layer itself compares, as texts a test writer can act on: the
// calls the checked function made and the return addresses it handed on,
// and CR and FPSCR at its return.
#include <string>
#include <vector>

#include "game/testing/check_watch.h"

namespace korv::game::testing {

// Call by call, in order, up to the first call of another callee (or the
// end of either list); [lo, hi) is the checked function's guest code, where
// the return addresses are looked up as call sites. The guest's calls of the
// function itself are left out when the port makes none: it may compute
// them in place; its bl to code no guest table knows, when the port does not
// call that code.
std::vector<std::string> call_differences(rt::Cpu& cpu, u32 lo, u32 hi, const SeenRun& original, const SeenRun& port);

// CR and FPSCR as a caller sees them, when neither side failed.
std::vector<std::string> register_differences(const SeenRun& original, const SeenRun& port);

}  // namespace korv::game::testing

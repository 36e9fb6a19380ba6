#pragma once
// What the two sides of a lockstep check did differently beyond what the
// lockstep layer itself compares, as texts a test writer can act on: the
// calls the checked function made and the return addresses, r1 and
// arguments it handed on, the frame it opened and the words it left in the
// stack window, and CR and FPSCR at its return.
#include <string>
#include <utility>
#include <vector>

#include "game/testing/check_watch.h"

namespace korv::game::testing {

// Arguments pointing into the stack are compared as offsets from the checked
// function's entry r1, but for those whose slot the guest's layout leaves
// to the port: these are compared only as pointing into the stack.
struct OpenStackSlots {
  bool every_call = false;
  std::vector<std::pair<u32, u32>> arguments;  // callee, argument register
  bool covers(u32 callee, u32 reg) const;
};

// Call by call, in order, up to the first call of another callee (or the
// end of either list); [lo, hi) is the checked function's guest code, where
// the return addresses are looked up as call sites. The guest's calls of the
// function itself are left out when the port makes none: it may compute
// them in place; its bl to code no guest table knows, when the port does not
// call that code.
std::vector<std::string> call_differences(rt::Cpu& cpu, u32 lo, u32 hi, const SeenRun& original, const SeenRun& port,
                                          const OpenStackSlots& open);

// The size of the frame the function opened, the back chain it holds when
// both sides opened it at one place, and the LR save word in the caller's
// frame.
std::vector<std::string> frame_differences(const SeenRun& original, const SeenRun& port);

// CR and FPSCR as a caller sees them, when neither side failed.
std::vector<std::string> register_differences(const SeenRun& original, const SeenRun& port);

}  // namespace korv::game::testing

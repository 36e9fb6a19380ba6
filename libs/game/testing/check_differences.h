#pragma once
// What the two sides of a lockstep check did differently beyond what the
// lockstep layer itself compares, as texts a test writer can act on: the
// calls the checked function made and the return addresses, r1 and
// arguments it handed on, the frame it opened and the words it left in the
// stack window, and CR and FPSCR at its return.
#include <optional>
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

// What the checked function's frame is compared with. Guest code written
// from the function's steps keeps their frame, stack slots and LR save: the
// port's are compared with the guest run's. Guest code compiled from C has
// the compiler's instead, so the port's frame is compared with the one the
// guest tables give the function (nothing of it where they do not say): its
// size, the back chain it holds, r1 at each call the port makes (at the
// entry r1 for a tail call), and the LR save word where the tables give a
// frame and the guest prologue, which the port's LR store follows, saves LR.
struct FrameReference {
  bool from_tables = false;
  // The tables' frame in bytes, 0 for none; nothing when they do not say.
  std::optional<u32> frame;
  bool lr_saved = false;
};

// The port's run as seen from its entry r1 where it reserved an area of
// run-time size at its entry before its frame (the result area of a
// structure its description has it return that way): its frame, back
// chain, r1 at each call and the stack arguments below that area moved up
// by the area.
SeenRun without_entry_area(const SeenRun& port);

// Call by call, in order, up to the first call of another callee (or the
// end of either list); [lo, hi) is the checked function's guest code, where
// the return addresses are looked up as call sites. The guest's calls of the
// function itself are left out when the port makes none: it may compute
// them in place; its bl to code no guest table knows, when the port does not
// call that code.
std::vector<std::string> call_differences(rt::Cpu& cpu, u32 lo, u32 hi, const SeenRun& original, const SeenRun& port,
                                          const OpenStackSlots& open, const FrameReference& reference);

// The size of the frame the function opened, the back chain it holds when
// it opened it at the reference's place, and the LR save word in the
// caller's frame.
std::vector<std::string> frame_differences(const SeenRun& original, const SeenRun& port,
                                           const FrameReference& reference);

// CR and FPSCR as a caller sees them, when neither side failed.
std::vector<std::string> register_differences(const SeenRun& original, const SeenRun& port);

}  // namespace korv::game::testing

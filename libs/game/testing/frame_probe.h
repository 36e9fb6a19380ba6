#pragma once
// The frame a host function opens, learnt without its guest code: the
// function is called on a Cpu of its own (no interpreter, no other function
// registered, zeroed memory, its argument registers pointing at zeroed RAM)
// and stopped as soon as it opens its first frame of fixed size (a result
// area of run-time size may come before it).
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rt/cpu.h"

namespace korv::game::testing {

struct ProbeTarget {
  u32 addr;  // the address it serves, where its call sites are looked up from
  rt::HostFn host;
};

struct ProbedFrame {
  std::optional<u32> size;  // bytes of the first frame the function opened
  // Without one: what came first, "returning", "it stops at ..." (a fault,
  // or a call, which reaches nothing here) or that it did not end (a wait
  // on the hardware that never comes).
  std::string before;
};

// Probes the targets in order on a thread of their own. A call still
// running after `patience` is left to run there on its own Cpu, and the
// others go on on a new thread and Cpu.
std::vector<ProbedFrame> probe_frames(std::span<const ProbeTarget> targets,
                                      std::chrono::milliseconds patience = std::chrono::seconds(1));

}  // namespace korv::game::testing

#pragma once
// Guest code for the engine core's functions as far as their ports look at
// it without an interpreter: each function's code range filled with `bl`s to
// the guest functions it calls, so that a port finding the return address of
// its k-th call to a callee in the guest code finds one.
#include <vector>

#include "rt/cpu.h"

namespace korv::game::sub8 {

// A callee of kThroughPointer stands for a call through a function
// pointer (bctrl).
inline constexpr u32 kThroughPointer = 0;

struct CallSites {
  u32 function;
  std::vector<u32> callees;
};

// The callees of every engine-core function the tests run, in the order of
// their steps.
const std::vector<CallSites>& engine_call_sites();

// Fills the function's code range with bl instructions to the callees in
// turn (the last word a blr); nothing for a function of unknown size.
void plant_calls(rt::Cpu& cpu, const CallSites& sites);

}  // namespace korv::game::sub8

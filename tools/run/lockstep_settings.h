#pragma once
// Lockstep checking from the command line (--lockstep, --lockstep-from) and
// its settings: which ported functions are checked and from which field,
// what the checks know of the guest code, and the switches, limits, files
// and tools of the environment, read in a fixed order before the boot.
#include <memory>
#include <span>
#include <vector>

#include "base/ints.h"
#include "run/capture_tool.h"
#include "run/unwritten_reads.h"

namespace korv::rt {
struct Cpu;
}
namespace korv::ppc {
class Interpreter;
}
namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

struct LockstepSetup {
  std::vector<korv::u32> targets;               // ports checked in lockstep, ascending
  std::shared_ptr<CaptureTool> capture;         // CAPTURE
  std::shared_ptr<UnwrittenReads> stack_reads;  // LOCKSTEP_UNINIT
};

// The guest functions never checked, by name: the start-up code, the main
// loop and its mode runner, and those that lockstep cannot compare. Names
// the built-in symbol table lacks are left out.
std::vector<korv::u32> lockstep_skip_addresses();

// Everything the settings tell the lockstep layer about the guest code: the
// code range of each function (coverage), the lowest start and highest end
// of the sized functions, the ranges never mutated and the argument counts.
void describe_guest_code(rt::Cpu& cpu);

// Prepares lockstep for the ported functions `ported` (those the unit
// selection registered): drops the skipped ones and those LOCKSTEP_DONE
// lists, switches the rest to lockstep and sets `started` now or at the
// first tick of field `from` (when it is not 0), and applies the settings
// from LOCKSTEP_KEEP to LOCKSTEP_UNINIT. Fatal values stop the run with
// their texts.
LockstepSetup prepare_lockstep(rt::Cpu& cpu, sdk::Sdk& sdk, std::span<const korv::u32> ported, korv::u64 from,
                               std::shared_ptr<const ppc::Interpreter> interp, std::shared_ptr<bool> started);

}  // namespace korv::run

#pragma once
// Lockstep checks: one call of a port is checked against the interpreted
// guest code of the same function. The interpreted code runs first from the
// caller's state, recording its outside effects; memory and registers go
// back; the port runs from the same state replaying those effects; the
// outcomes are compared; and the machine is left as the interpreted code
// left it, whatever the port did.
#include <exception>
#include <string>

#include "rt/cpu.h"

namespace korv::rt {

// Checks one call of addr. Returns with the interpreted code's effects
// applied, or unwinds with the interpreted run's failure.
void lockstep_call(Cpu& cpu, u32 addr, HostFn port, ReturnKind kind);

// How dispatch runs a function in FnMode 1 (the Cpu's lockstep_call seam): a
// check, unless the address is already being checked, which runs its port.
void start_lockstep_check(Cpu& cpu, u32 addr, HostFn port, ReturnKind kind);

// A strict check isolates the interpreted side: unpinned ports it reaches are
// interpreted unless they are allowed to run there.
bool interpreted_in_strict_check(Cpu& cpu, u32 addr);

// Ends a dropped check. A nested check then unwinds its enclosing port run.
void finish_check(Cpu& cpu, bool pop_call_record, u8 side, bool outer, const std::string& reason);

// A quiet stop abandons the check at once; every other payload is handed
// back for classification.
std::exception_ptr pass_quiet_stop(std::exception_ptr payload);

}  // namespace korv::rt

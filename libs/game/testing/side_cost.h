#pragma once
// Host instructions of a checked call on each side, for the benchmark that
// sets the interpreter against the ports (bench/lockstep_side_cost.sh): with
// KORV_SIDE_COST set and the tests run under callgrind, every lockstep check
// of a bench is followed by the call run once interpreted and once as its
// port, each from the check's entry state and each counted as a callgrind
// dump of its own ("interp 0x80342204", "port 0x80342204"). A run counts
// the measured function alone, with its paths to callees and devices as the
// game takes them: its callees (stubs, ports or interpreted, and unchecked
// where a test checks them in lockstep) and the device model behind the
// hardware registers count on neither side. A run that
// keeps calling or meeting hardware far past any check's need (its callees'
// or devices' state is no longer the check's) is stopped and left out. The
// first 16 checks of each function are measured.
#include <functional>

#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game::testing {

// Whether the switch is set (read once).
bool side_cost_on();

// Runs checked_call (a lockstep check of addr), then both measured runs,
// and leaves the machine as checked_call left it.
void measure_sides(rt::Cpu& cpu, u32 addr, const std::function<void()>& checked_call);

}  // namespace korv::game::testing

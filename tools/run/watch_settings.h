#pragma once
// The call and write watches of a run: CALLS prints every call of the named
// guest functions, WATCH_ADDR every write into a guest range. WATCH needs a
// replay device, which this build does not have, so it is not read.
#include <memory>

#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}
namespace korv::ppc {
class Interpreter;
}

namespace korv::run {

// CALLS: a comma list of guest names or addresses. Each gets a hook that
// prints "field {}: {}({:08X}, {:08X}, {:08X}, {:08X}) from {}{}" (the video
// field, the function, r3 to r6, the described LR and " [hooked]" when the
// hook that was there runs after it) and then runs that hook unless its gate
// skips it.
void install_call_prints(rt::Cpu& cpu);

// WATCH_ADDR: "ADDR" or "ADDR,LEN" (hexadecimal address, decimal length,
// 4 by default). Every write into the range prints "write {} to {:08X} at {}
// (ports: {}){}": the bytes now there as one big-endian number, the address,
// the interpreter's instruction, the three innermost running functions and
// " [original side]" on the interpreted side of a lockstep check. A bad
// address is fatal "WATCH_ADDR=addr[,len]: ...", a bad length "WATCH_ADDR:
// ...".
void install_write_watch_setting(rt::Cpu& cpu, std::shared_ptr<const ppc::Interpreter> interp);

}  // namespace korv::run

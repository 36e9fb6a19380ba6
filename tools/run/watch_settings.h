#pragma once
// The call and write watches of a run: CALLS prints every call of the named
// guest functions, WATCH_ADDR every write into a guest range, WATCH the
// writes into a field of a fighter during a window of replay frames.
#include <memory>

#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}
namespace korv::ppc {
class Interpreter;
}
namespace korv::replay {
struct Device;
}

namespace korv::run {

// CALLS: a comma list of guest names or addresses. Each gets a hook that
// prints "{}: {}({:08X}, {:08X}, {:08X}, {:08X}) from {}{}" (the time as
// "field {}" or, while a replay is played, "frame {}", the function, r3 to r6, the described LR and " [hooked]" when
// the hook that was there runs after it) and then runs that hook unless its gate skips it.
void install_call_prints(rt::Cpu& cpu);

// WATCH_ADDR: "ADDR" or "ADDR,LEN" (hexadecimal address, decimal length,
// 4 by default). Every write into the range prints "write {} to {:08X} at {}
// (ports: {}){}": the bytes now there as one big-endian number, the address,
// the interpreter's instruction, the three innermost running functions and
// " [original side]" on the interpreted side of a lockstep check. A bad
// address is fatal "WATCH_ADDR=addr[,len]: ...", a bad length "WATCH_ADDR:
// ...".
void install_write_watch_setting(rt::Cpu& cpu, std::shared_ptr<const ppc::Interpreter> interp);

// WATCH=PORT,OFFSET,FIRST,LAST (each decimal, or hexadecimal after "0x"):
// each time Fighter_procInput is entered, the write watch moves to the 4
// bytes at OFFSET in the fighter record of player slot PORT (left where it
// was while the slot holds none); while the replay's current frame lies in
// FIRST..LAST each write into them prints "frame {}: write {} to {:08X} at
// {}", then f0 to f3 and the interpreter's last four jumps, newest first.
// Fewer than four items is fatal "WATCH=PORT,OFFSET,FIRST,LAST: ...", an item
// that is no number "WATCH: ...".
void install_frame_watch_setting(rt::Cpu& cpu, std::shared_ptr<const replay::Device> device,
                                 std::shared_ptr<const ppc::Interpreter> interp);

}  // namespace korv::run

#pragma once
// Values that a guest function's code builds in argument registers just
// before one of its calls (lis rX, hi / addi r3, rX, lo; li; small-data
// offsets): a message, table or line number no description places, read
// from the code in memory at each use.
#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game {

// Fatal: the guest code of `function` does not have the shape a port reads
// its addresses from ("its guest code holds no <shape>").
[[noreturn, gnu::cold]] void no_code_shape(rt::Cpu& cpu, u32 function, const char* shape);

// The value the guest code of `function` puts in `reg` before the bl that
// returns at `ret`: li rN, imm; addi rN, r2 or r13, offset (small data);
// addi rN, r1, offset (a slot of the open frame); or the lis / addi pair.
// Fatal when the code before the call sets it otherwise.
[[gnu::cold]] u32 gpr_before_call(rt::Cpu& cpu, u32 function, u32 ret, u32 reg);

}  // namespace korv::game

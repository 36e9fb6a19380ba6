#pragma once
// Addresses that a guest function's code builds in r3 just before one of its
// calls (lis rX, hi / addi r3, rX, lo): a message or table no description
// places, read from the code in memory at each use.
#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game {

// The address the guest code of `function` puts in r3 before the bl that
// returns at `ret`; fatal when the code before it holds no such pair.
[[gnu::cold]] u32 r3_address_before_call(rt::Cpu& cpu, u32 function, u32 ret);

// Fatal: the guest code of `function` does not have the shape a port reads
// its addresses from ("its guest code holds no <shape>").
[[noreturn, gnu::cold]] void no_code_shape(rt::Cpu& cpu, u32 function, const char* shape);

}  // namespace korv::game

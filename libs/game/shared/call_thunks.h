#pragma once
// Guest calls that ports make with their arguments in registers: any call
// whose return address the port does not hold, and the two engine functions
// that game code calls at many places, the assertion report (which does not
// come back: it stops the run) and the engine's random integer below n.
#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game {

// int_args arguments from r3 and float_args from f1, none on the stack; gives
// r3 as the call leaves it. The return address is that of the calling
// function's call to the target when its guest code holds just the one;
// otherwise the call goes without one.
u32 call_with_register_args(rt::Cpu& cpu, u32 target, u32 int_args, u32 float_args = 0);

// r3 = file-name string, r4 = line, r5 = expression text; calls __assert.
void call___assert(rt::Cpu& cpu, u32 file, u32 line, u32 expression);

// r3 = n; calls TUL_Randi and gives its r3.
u32 call_TUL_Randi(rt::Cpu& cpu, u32 n);

}  // namespace korv::game

#pragma once
// Calls of two engine functions that game code makes at many places with
// their argument registers set: the assertion report (which does not come
// back: it stops the run) and the engine's random integer below n.
#include "base/ints.h"
#include "rt/call.h"

namespace korv::game {

// r3 = file-name string, r4 = line, r5 = expression text; calls __assert
// from the caller's `site`-th call of it.
void call___assert(rt::Cpu& cpu, u32 file, u32 line, u32 expression, u32 site = rt::kSoleSite);

// r3 = n; calls TUL_Randi and gives its r3.
u32 call_TUL_Randi(rt::Cpu& cpu, u32 n);

}  // namespace korv::game

#pragma once
// Calls of guest functions that game code makes with their argument
// registers set: the assertion report (which does not come back: it stops
// the run), the engine's random integer below n, and the laser item's
// creation that a stage asks for.
#include "base/ints.h"
#include "rt/call.h"

namespace korv::game {

// r3 = file-name string, r4 = line, r5 = expression text; calls __assert
// from the caller's `site`-th call of it.
void call___assert(rt::Cpu& cpu, u32 file, u32 line, u32 expression, u32 site = rt::kSoleSite);

// r3 = n; calls TUL_Randi and gives its r3.
u32 call_TUL_Randi(rt::Cpu& cpu, u32 n);

// r3 = the firing map object's GObj, r4 = its joint, r5 = the target point,
// r6 and r7 two words, f1 = `f1` as it comes (no rounding, a NaN's payload
// and a zero's sign kept); calls it_802E7654 from the caller's `site`-th
// call of it. The results stay in the registers.
void call_it_802E7654(rt::Cpu& cpu, u32 r3, u32 r4, u32 r5, u32 r6, u32 r7, f64 f1, u32 site = rt::kSoleSite);

}  // namespace korv::game

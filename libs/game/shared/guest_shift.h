#pragma once
// Calls of the guest's 64-bit arithmetic right shift (__shr2i, r3:r4 shifted
// by r5, the result in r3:r4), whose address the manifest does not give: it
// is the callee of the calling function that no known function names, among
// the compiler's 64-bit helpers (0x80322A08-0x80322FFF).
#include "game/shared/unnamed_callee.h"

namespace korv::game {

// value >> count (arithmetic) through the shift, from the k-th of its call
// sites in the calling function's code.
u64 shift_right_from(rt::Cpu& cpu, const UnnamedCallees& callees, u32 k, u64 value, u32 count);

}  // namespace korv::game

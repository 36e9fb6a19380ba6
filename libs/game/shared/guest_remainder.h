#pragma once
// The guest compiler's remainders a % b (divwu or divw, mullw, subf): an
// unsigned divisor of 0 gives a quotient of 0, so a comes back unchanged; a
// signed one gives 0 or -1 by a's sign, as the console's divw does.
#include "ppc/int_ops.h"

namespace korv::game {

inline u32 remainder_unsigned(u32 a, u32 b) { return a - ppc::divwu(a, b) * b; }
inline u32 remainder_signed(u32 a, u32 b) { return a - ppc::divw(a, b) * b; }

}  // namespace korv::game

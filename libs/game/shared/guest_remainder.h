#pragma once
// The guest compiler's unsigned remainder a % b (divwu, mullw, subf): a
// divisor of 0 gives a quotient of 0, so a comes back unchanged.
#include "ppc/int_ops.h"

namespace korv::game {

inline u32 remainder_unsigned(u32 a, u32 b) { return a - ppc::divwu(a, b) * b; }

}  // namespace korv::game

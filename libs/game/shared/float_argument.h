#pragma once
// A float argument as the C library's float overloads take it from a
// register: rounded to single precision, a NaN passed on as it came.
#include "ppc/fp_single.h"

namespace korv::game {

inline f64 float_argument(f64 x) { return ppc::is_nan(x) ? x : ppc::to_single(x); }

}  // namespace korv::game

#pragma once
// A floating-point register given a single-precision value as a single load
// or a single-precision operation gives it: both halves of the pair.
#include "rt/regs.h"

namespace korv::game {

inline void set_fpr(rt::Regs& regs, u32 n, f64 value) { regs.fpr[n] = {value, value}; }

}  // namespace korv::game

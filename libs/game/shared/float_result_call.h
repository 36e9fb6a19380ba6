#pragma once
// A guest function of floats (the C library's sinf, cosf, atan2f, the
// vector library's angle functions) called from a port in the body form:
// its arguments in f1 upward, its result from f1.
#include <initializer_list>

#include "game/shared/float_call.h"

namespace korv::game {

inline f64 call_float_function(rt::Cpu& cpu, u32 target, std::initializer_list<f64> args, u32 site = rt::kSoleSite) {
  call_with_floats(cpu, target, {}, args, site);
  return cpu.regs.fpr[1].ps0;
}

}  // namespace korv::game

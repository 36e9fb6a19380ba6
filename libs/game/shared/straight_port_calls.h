#pragma once
// Guest calls of a port in the straight form beyond call_from's: one callee
// called from a row of sites chosen at run time, a call with floats in f1
// upward, and one whose result is f1. Caller and K name the guest call site
// as for call_from.
#include <initializer_list>

#include "game/call_site.h"
#include "game/shared/float_argument.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

// Calls of one callee from a row of sites chosen at run time (a loop the
// guest compiler unrolled; where it kept the loop, every k is its one site).
template <u32 Caller, u32 Target, u32 N>
inline u32 call_numbered(rt::Cpu& cpu, u32 k, std::initializer_list<u32> args = {}) {
  set_args(cpu, args);
  rt::call_guest(cpu, Target, return_after_bl_number<Caller, Target, N>(cpu, k));
  return cpu.regs.gpr[3];
}

// The K-th site of Target in Caller with the floats in f1 upward (each a
// rounded to single, a NaN as it comes, in both halves) and the words in r3 upward.
template <u32 Caller, u32 Target, u32 K = rt::kSoleSite>
inline void call_with_singles(rt::Cpu& cpu, std::initializer_list<u32> words, std::initializer_list<f64> floats) {
  u32 n = 1;
  for (const f64 f : floats) set_fpr(cpu.regs, n++, float_argument(f));
  call_from<Caller, Target, K>(cpu, words);
}

// A guest call whose result is f1.
template <u32 Caller, u32 Target, u32 K = rt::kSoleSite>
inline f64 call_for_float(rt::Cpu& cpu, std::initializer_list<u32> words = {}) {
  call_from<Caller, Target, K>(cpu, words);
  return cpu.regs.fpr[1].ps0;
}

}  // namespace korv::game

#pragma once
// Guest calls of ports in the body form: integer words in r3 upward and
// floating-point arguments, each rounded to single (a NaN as it comes), in
// the first half of f1 upward, through call_indirect, which gives the callee
// the return address of the caller's one call site to it where its guest
// code has exactly one. The callee's results are then in r3 and f1.
#include <initializer_list>

#include "game/shared/float_argument.h"
#include "rt/call_indirect.h"

namespace korv::game {

inline void call_body(rt::Cpu& cpu, u32 target, std::initializer_list<u32> words,
                      std::initializer_list<f64> floats = {}) {
  rt::GuestArgs args;
  for (const u32 w : words) cpu.regs.gpr[args.next_gpr++] = w;
  for (const f64 f : floats) cpu.regs.fpr[args.next_fpr++].ps0 = float_argument(f);
  rt::call_indirect(cpu, target, std::move(args));
}

}  // namespace korv::game

#pragma once
// Guest calls of ports in the body form that pass floating-point arguments:
// the words as call_from places them (r3 upward), then each float rounded to
// single (a NaN as it comes) in both halves of f1 upward, through
// call_indirect. The guest makes such an argument with lfs, a single-precision
// operation or frsp, and each of them fills both halves of its register. The
// callee's results are then in r3 and f1. `site` numbers the call among the
// caller's calls of the target, as call_from's K does.
#include <initializer_list>

#include "game/shared/float_argument.h"
#include "game/shared/guest_calls.h"
#include "rt/call_indirect.h"

namespace korv::game {

inline void call_with_floats(rt::Cpu& cpu, u32 target, std::initializer_list<u32> words,
                             std::initializer_list<f64> floats, u32 site = rt::kSoleSite) {
  set_args(cpu, words);
  rt::GuestArgs args;
  args.next_gpr = 3 + u32(words.size());
  for (const f64 f : floats) {
    const f64 single = float_argument(f);
    cpu.regs.fpr[args.next_fpr++] = {single, single};
  }
  rt::call_indirect(cpu, target, std::move(args), site);
}

}  // namespace korv::game

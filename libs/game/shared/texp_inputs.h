#pragma once
// The four inputs of one half of a TEV expression stage as the material and
// texture units set them (TUL_TExpColorIn or TUL_TExpAlphaIn): stage and the
// (selector, expression) pairs of a, b and c and the selector of d in r3-r10,
// the expression of d in the caller's outgoing stack word at r1 + 8.
#include "game/shared/guest_calls.h"
#include "rt/access.h"

namespace korv::game {

struct TExpInput {
  u32 sel;
  u32 exp;
};

template <u32 Caller, u32 Target, u32 K>
inline void set_texp_inputs(rt::Cpu& cpu, u32 stage, TExpInput a, TExpInput b, TExpInput c, TExpInput d) {
  rt::write32(cpu, cpu.regs.gpr[1] + 8, d.exp);
  call_from<Caller, Target, K>(cpu, {stage, a.sel, a.exp, b.sel, b.exp, c.sel, c.exp, d.sel});
}

}  // namespace korv::game

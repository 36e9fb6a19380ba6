#pragma once
// The guest compiler's x % 2 of a signed word: srawi by 1, addze, slwi by 1,
// then subfc. of that from x, leaving XER[CA] and CR0 as those instructions
// do (a negative odd x gives -1).
#include "ppc/int_ops.h"

namespace korv::game {

inline u32 remainder_by_two(rt::Regs& regs, u32 x) {
  const u32 half = ppc::addze(regs, ppc::srawi(regs, x, 1));
  return ppc::record(regs, ppc::subfc(regs, half << 1, x));
}

}  // namespace korv::game

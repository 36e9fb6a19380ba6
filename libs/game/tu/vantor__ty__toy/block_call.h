#pragma once
// The call that ends a block of the unit's block-dispatched ports: the
// guest call with the address after its `bl`, where the dispatch goes on.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ty_toy {

inline u32 call_block(Cpu& cpu, u32 target, u32 next) {
  rt::call_guest(cpu, target, next);
  return next;
}

}  // namespace korv::game::tu::u_vantor_ty_toy

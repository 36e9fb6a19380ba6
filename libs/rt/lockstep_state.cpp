#include "rt/lockstep_state.h"

namespace korv::rt {

void LockstepStateDeleter::operator()(LockstepState* state) const { delete state; }

LockstepState& lockstep_state(Cpu& cpu) {
  if (!cpu.lockstep) [[unlikely]]
    cpu.lockstep.reset(new LockstepState());
  return *cpu.lockstep;
}

}  // namespace korv::rt

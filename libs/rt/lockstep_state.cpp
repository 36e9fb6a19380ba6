/*
 * Creates a Cpu's lockstep state when it is first asked for and deletes it through
 * LockstepStateDeleter.
 */
#include "rt/lockstep_state.h"
#include "rt/cpu_host.h"

namespace korv::rt {

void LockstepStateDeleter::operator()(LockstepState* state) const { delete state; }

LockstepState& lockstep_state(Cpu& cpu) {
  if (!cpu.host->lockstep) [[unlikely]]
    cpu.host->lockstep.reset(new LockstepState());
  return *cpu.host->lockstep;
}

}  // namespace korv::rt

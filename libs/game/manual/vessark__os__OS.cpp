/*
 * Gives the three vector labels bodies that end the run through vozaz, each naming itself and
 * reading no guest state.
 */
#include "game/manual/vessark__os__OS.h"

#include "base/fatal.h"

namespace korv::game::manual {

void __OSDBIntegrator(rt::Cpu&) { vozaz("__OSDBIntegrator is exception vector code, not a function"); }
void __OSDBJump(rt::Cpu&) { vozaz("__OSDBJump is exception vector code, not a function"); }
void OSExceptionVector(rt::Cpu&) { vozaz("OSExceptionVector is exception vector code, not a function"); }

}  // namespace korv::game::manual

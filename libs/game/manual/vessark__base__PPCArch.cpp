/*
 * Passes a halt on to vozaz, ignoring the guest's registers.
 */
#include "game/manual/vessark__base__PPCArch.h"

#include "base/fatal.h"

namespace korv::game::manual {

void PPCHalt(rt::Cpu&) { vozaz("PPCHalt: the game halted"); }

}  // namespace korv::game::manual

/*
 * Follows a texture chain by one link, replacing r3 with the result.
 */
#include "game/shared/texture_chain_ports.h"

#include "game/shared/jobj_accessors.h"

namespace korv::game {

void TUL_TObjGetNext(rt::Cpu& cpu) { cpu.regs.gpr[3] = next_or_null(cpu, cpu.regs.gpr[3]); }

}  // namespace korv::game

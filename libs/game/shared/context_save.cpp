/*
 * Writes part of the live register set into a context record in guest memory, changing no
 * register.
 */
#include "game/shared/context_save.h"

#include "game/records/os_context.h"
#include "rt/access.h"

namespace korv::game {

void save_context_regs(rt::Cpu& cpu, u32 context) {
  const rt::Regs& r = cpu.regs;
  for (u32 n = 0; n < 3; ++n) rt::write32(cpu, context + os_context::gpr_at(n), r.gpr[n]);
  // Starts at r6 so the slots of r3-r5 keep their earlier values.
  for (u32 n = 6; n < 32; ++n) rt::write32(cpu, context + os_context::gpr_at(n), r.gpr[n]);
  for (u32 n = 1; n < 8; ++n) rt::write32(cpu, context + os_context::gqr + 4 * n, r.gqr[n]);
}

}  // namespace korv::game

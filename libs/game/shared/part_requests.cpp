/*
 * Hands one frame value to a caller-supplied list of parts in order, inside a guest frame that is
 * opened and closed even when the object is 0.
 */
#include "game/shared/part_requests.h"

#include "game/block.h"
#include "ppc/int_ops.h"
#include "rt/access.h"

namespace korv::game {

void request_parts(rt::Cpu& cpu, std::span<const PartRequest> parts) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 32);
  save_fpr(cpu, 31, 24);
  save_gpr(cpu, 31, 20);
  r.fpr[31].ps0 = r.fpr[1].ps0;
  r.gpr[31] = r.gpr[3];
  ppc::cmpw(r, 0, r.gpr[3], 0);
  if (r.gpr[31] != 0) {
    for (const PartRequest& part : parts) {
      // r3 and f1 are loaded again on each pass because the previous call may have overwritten
      // them.
      r.gpr[3] = rt::read32(cpu, r.gpr[31] + part.field);
      r.fpr[1].ps0 = r.fpr[31].ps0;
      rt::call_guest(cpu, part.target, part.return_address(cpu));
    }
  }
  restore_fpr(cpu, 31, 24);
  restore_gpr(cpu, 31, 20);
  leave_frame(cpu, 32);
  leave_block_port(cpu, entry_lr);
}

}  // namespace korv::game

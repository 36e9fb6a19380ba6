#pragma once
// What the unit's block-dispatched ports written as classes share: the
// machine, its registers and the LR the port was entered with; the guest's
// stack slots, float registers and their moves; the calls that end a block
// and the test of the block a call returns to.
#include "game/port.h"
#include "game/shared/call_blocks.h"
#include "game/shared/fpr_value.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

// The loop's end, past the epilogue: no guest block is at an odd address.
inline constexpr u32 kReturned = 1;

template <u32 Self>
class BlockPort {
 protected:
  explicit BlockPort(Cpu& cpu) : cpu(cpu), r(cpu.regs), entry_lr(cpu.regs.lr) {}

  u32 sp(u32 offset) const { return r.gpr[1] + offset; }
  f64 f(u32 n) const { return r.fpr[n].ps0; }
  void fmr(u32 to, u32 from) { r.fpr[to].ps0 = r.fpr[from].ps0; }
  void lfs(u32 n, u32 address) { set_fpr(r, n, f32_at(cpu, address)); }
  // Self's K-th call of Target, with the argument registers as they are; the
  // block after it comes next.
  template <u32 Target, u32 K = rt::kSoleSite>
  u32 call() {
    const u32 next = call_blocks::after<Self, Target, K>(cpu);
    rt::call_guest(cpu, Target, next);
    return next;
  }
  // pc is the block after Self's K-th call of Target.
  template <u32 Target, u32 K = rt::kSoleSite>
  bool after(u32 pc) const {
    return pc == call_blocks::after<Self, Target, K>(cpu);
  }

  Cpu& cpu;
  rt::Regs& r;
  const u32 entry_lr;
};

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01

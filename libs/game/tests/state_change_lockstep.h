#pragma once
// The two state changes as stand-ins of lockstep tests: the record changed as
// the real change changes it (the new state, the callback words cleared),
// then the bench's own stand-in (the call logged, an answer), so that a port
// storing a hook before the change it should follow loses it where the guest
// code keeps it, and the comparison of the two runs shows it.
#include "rt/access.h"
#include "rt/cpu.h"
#include "state_change_stand_ins.h"

namespace korv::game::state_change_lockstep {

// Fighter_ChangeMotionState. The leave callback (+0x21EC) stays as the
// caller left it: the real change runs it before clearing it, which a
// stand-in does not, so the word is what shows that the caller stored it.
template <void (*StandIn)(rt::Cpu&)>
void changes_fighter_state(rt::Cpu& c) {
  const u32 leave = rt::read32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + 0x21EC);
  state_change_stand_ins::change_fighter_state(c);
  rt::write32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + 0x21EC, leave);
  StandIn(c);
}

// Item_80268E5C.
template <void (*StandIn)(rt::Cpu&)>
void changes_item_state(rt::Cpu& c) {
  state_change_stand_ins::change_item_state(c);
  StandIn(c);
}

}  // namespace korv::game::state_change_lockstep

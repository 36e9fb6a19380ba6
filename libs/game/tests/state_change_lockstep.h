#pragma once
// The two state changes as stand-ins of lockstep tests: each logs its call in
// guest memory with the registers the change takes, then changes the record
// as the real change does (the new state, the callback words cleared), so
// that a port storing a hook before the change it should follow loses it
// where the guest code keeps it, and the comparison of the two runs shows it.
#include "guest_call_log.h"
#include "rt/cpu.h"
#include "state_change_stand_ins.h"

namespace korv::game::state_change_lockstep {

// Fighter_ChangeMotionState: r3 to r6, f1 to f3.
template <u32 Log>
void logged_fighter_state_change(rt::Cpu& c) {
  testing::log_guest_registers(c, Log, state_change_stand_ins::kFighterChangeMotionState, 4, 3);
  state_change_stand_ins::change_fighter_state(c);
}

// Item_80268E5C: r3 to r5.
template <u32 Log>
void logged_item_state_change(rt::Cpu& c) {
  testing::log_guest_registers(c, Log, state_change_stand_ins::kItemChangeState, 3, 0);
  state_change_stand_ins::change_item_state(c);
}

}  // namespace korv::game::state_change_lockstep

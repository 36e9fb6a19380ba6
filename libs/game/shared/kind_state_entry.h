#pragma once
// The entries that put a fighter into a state with the two flag bits of
// +0x2219 set after the change, and their kind-dependent forms: the given
// state for one or two fighter kinds, the respawn wait's entry for the rest.
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game {

namespace kind_state_entry {
inline constexpr u32 ftCo_800C7070 = 0x800C7070;
inline constexpr u32 kGuestFrame = 24;
}  // namespace kind_state_entry

// The state change and the bits (0x20, then 0x40), inside the caller's frame.
template <u32 Self>
void enter_state_setting_flags(rt::Cpu& cpu, u32 gobj, u32 state) {
  const u32 fp = gobj_user_data(cpu, gobj);
  state_callbacks::change_motion_state<Self>(cpu, gobj, state, 0);
  set_flag(cpu, fp, fighter::state_flag_f, true);
  set_flag(cpu, fp, fighter::coll_interactions_off, true);
}

template <u32 Self, u32 State, u32 KindA, u32 KindB = KindA>
void enter_state_for_kinds(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kind_state_entry::kGuestFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 kind = rt::read32(cpu, gobj_user_data(cpu, gobj) + fighter::kind);
  if (kind == KindA || kind == KindB)
    enter_state_setting_flags<Self>(cpu, gobj, State);
  else
    call_from<Self, kind_state_entry::ftCo_800C7070>(cpu, {gobj});
}

}  // namespace korv::game

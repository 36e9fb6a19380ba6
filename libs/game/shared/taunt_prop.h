#pragma once
// The prop item a fighter holds during its side taunt, kept in a kind word
// of the fighter record: the prop's questions about its holder (whether it
// has lost it, the action script's cue), its removal and its being
// forgotten when it ends by itself. A holder GObj of 0, or one without a
// fighter record, is tolerated everywhere: the prop may outlive its holder.
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::taunt_prop {

// The holder's fighter record, 0 for a GObj of 0.
inline u32 holder(rt::Cpu& cpu, u32 gobj) { return gobj == 0 ? 0 : gobj_user_data(cpu, gobj); }

// r3 = holder GObj -> r3: 1 when the holder is gone, out of the taunt's two
// states (FirstState and the next), or holds no prop at PropWord; else 0.
// A leaf.
template <u32 FirstState, u32 PropWord>
void lost_holder(rt::Cpu& cpu) {
  const u32 fp = holder(cpu, cpu.regs.gpr[3]);
  u32 lost = 1;
  if (fp != 0 && rt::read32(cpu, fp + fighter::motion_state_id) - FirstState <= 1)
    lost = rt::read32(cpu, fp + PropWord) == 0 ? 1 : 0;
  cpu.regs.gpr[3] = lost;
}

// r3 = holder GObj -> r3: the action script's second word, the prop's cue
// (0 without a holder). A leaf.
inline void cue(rt::Cpu& cpu) {
  const u32 fp = holder(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = fp == 0 ? 0 : rt::read32(cpu, fp + fighter::script_var1);
}

// The prop at PropWord removed through Remove (prop GObj) and forgotten,
// when there is a holder with a prop.
template <u32 Caller, u32 Remove>
void remove(rt::Cpu& cpu, u32 gobj, u32 prop_word) {
  const u32 fp = holder(cpu, gobj);
  if (fp == 0) return;
  const u32 prop = rt::read32(cpu, fp + prop_word);
  if (prop == 0) return;
  call_from<Caller, Remove>(cpu, {prop});
  rt::write32(cpu, fp + prop_word, 0);
}

// The prop forgotten without being removed (it ends by itself).
inline void forget(rt::Cpu& cpu, u32 gobj, u32 prop_word) {
  const u32 fp = holder(cpu, gobj);
  if (fp != 0 && rt::read32(cpu, fp + prop_word) != 0) rt::write32(cpu, fp + prop_word, 0);
}

// The interruption and KO callbacks (which release the prop) cleared, in
// that order, when the GObj has a fighter record.
inline void clear_release_callbacks(rt::Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  if (fp == 0) return;
  rt::write32(cpu, fp + fighter::x21DC, 0);
  rt::write32(cpu, fp + fighter::x21E4, 0);
}

}  // namespace korv::game::taunt_prop

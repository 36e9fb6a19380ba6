#pragma once
// The fighter's side of a held prop that is an item: the setup that spawns
// it at a skeleton part and installs its callbacks, the hitlag forwarding,
// the detach the item asks for, the destroy the fighter asks for, and the
// state check the item makes of its owner. A prop's item GObj lives in a
// word of the fighter record (Word); its removal hook (Hook) goes into the
// KO and interrupt slots. Each member is registered at its own guest
// address (Self) with its callees as template arguments.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::held_prop {

inline constexpr u32 lb_8000B1CC = 0x8000B1CC;

inline constexpr u32 ko_hook = fighter::x21E4;
inline constexpr u32 interrupt_hook = fighter::x21DC;

// What a setup does when its word already holds a prop.
enum class Existing : u8 {
  overwrite,  // spawns another; the word takes the new one
  keep,       // spawns nothing, installs the callbacks again
  retarget,   // hands over to the prop's retarget member instead
};

// How the removal hook is installed once the prop exists.
enum class Hooks : u8 {
  if_free,  // only into a slot that holds nothing
  always,   // over whatever the slot holds
};

// The removal hook into both slots, KO first.
inline void install_removal(rt::Cpu& cpu, u32 fp, u32 hook, Hooks how) {
  if (how == Hooks::always || rt::read32(cpu, fp + ko_hook) == 0) rt::write32(cpu, fp + ko_hook, hook);
  if (how == Hooks::always || rt::read32(cpu, fp + interrupt_hook) == 0) rt::write32(cpu, fp + interrupt_hook, hook);
}

// The hitlag pair, then the one-shot update slot emptied.
inline void install_hitlag_and_finish(rt::Cpu& cpu, u32 fp, u32 enter, u32 exit) {
  rt::write32(cpu, fp + fighter::cb_enter_hitlag, enter);
  rt::write32(cpu, fp + fighter::cb_hitlag_end, exit);
  rt::write32(cpu, fp + fighter::cb_coll_pos, 0);
}

// The world position of `joint` (offset `offset`, 0 for its origin) into
// the vector at `out`.
template <u32 Self, u32 K = rt::kSoleSite>
void joint_position(rt::Cpu& cpu, u32 joint, u32 offset, u32 out) {
  call_from<Self, lb_8000B1CC, K>(cpu, {joint, offset, out});
}

// Spawn (gobj, position, r5 = part, f1 = the facing): the prop's GObj or 0.
template <u32 Self, u32 Spawn>
u32 spawn_at(rt::Cpu& cpu, u32 gobj, u32 fp, u32 position, u32 part) {
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + fighter::facing_dir));
  return call_from<Self, Spawn>(cpu, {gobj, position, part});
}

// The setup: the prop spawned at Part (its position in the frame's vector
// at sp+Vec), the removal hook installed when it exists, the hitlag pair
// (always, or only after a spawn that made one), the slot emptied.
template <u32 Self, u32 Word, u32 Part, u32 Spawn, u32 Hook, u32 Enter, u32 Exit, Existing IfSet, Hooks How,
          bool HitlagAlways, u32 Retarget = 0, u32 Vec = 0x10, u32 Frame = 40>
void setup(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (IfSet != Existing::overwrite && rt::read32(cpu, fp + Word) != 0) {
    if constexpr (IfSet == Existing::retarget) {
      call_from<Self, Retarget>(cpu, {gobj});
      rt::write32(cpu, fp + fighter::cb_coll_pos, 0);
      return;
    }
  } else {
    const u32 position = cpu.regs.gpr[1] + Vec;
    joint_position<Self>(cpu, ft_part_entry_joint(cpu, fp, Part), 0, position);
    rt::write32(cpu, fp + Word, spawn_at<Self, Spawn>(cpu, gobj, fp, position, Part));
  }
  if (rt::read32(cpu, fp + Word) != 0) {
    install_removal(cpu, fp, Hook, How);
  } else if (!HitlagAlways) {
    rt::write32(cpu, fp + fighter::cb_coll_pos, 0);
    return;
  }
  install_hitlag_and_finish(cpu, fp, Enter, Exit);
}

// Hitlag forwarding: the prop's item function with the prop, if there is one.
template <u32 Self, u32 Word, u32 ItemFn, u32 Frame = 8>
void hitlag(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 prop = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + Word);
  if (prop != 0) call_from<Self, ItemFn>(cpu, {prop});
}

// Hitlag forwarding for three props in turn, each to its own item function.
template <u32 Self, u32 W0, u32 F0, u32 W1, u32 F1, u32 W2, u32 F2>
void hitlag_three(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (const u32 prop = rt::read32(cpu, fp + W0); prop != 0) call_from<Self, F0>(cpu, {prop});
  if (const u32 prop = rt::read32(cpu, fp + W1); prop != 0) call_from<Self, F1>(cpu, {prop});
  if (const u32 prop = rt::read32(cpu, fp + W2); prop != 0) call_from<Self, F2>(cpu, {prop});
}

// The prop's word emptied (with ClearHooks, both removal slots too).
template <bool ClearHooks>
void forget(rt::Cpu& cpu, u32 fp, u32 word) {
  rt::write32(cpu, fp + word, 0);
  if constexpr (ClearHooks) {
    rt::write32(cpu, fp + ko_hook, 0);
    rt::write32(cpu, fp + interrupt_hook, 0);
  }
}

// Detach, asked for by the item: its hitlag ended, the prop forgotten,
// without a test of the word.
template <u32 Self, u32 Word, u32 ExitHitlag, bool ClearHooks>
void detach(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<Self, ExitHitlag>(cpu, {gobj});
  forget<ClearHooks>(cpu, gobj_user_data(cpu, gobj), Word);
}

// Destroy, asked for by the fighter: the item's removal (which detaches it
// on its own), its hitlag ended, the prop forgotten; nothing without a prop.
template <u32 Self, u32 Word, u32 Removal, u32 ExitHitlag, bool ClearHooks>
void destroy(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 prop = rt::read32(cpu, gobj_user_data(cpu, gobj) + Word);
  if (prop == 0) return;
  call_from<Self, Removal>(cpu, {prop});
  call_from<Self, ExitHitlag>(cpu, {gobj});
  forget<ClearHooks>(cpu, gobj_user_data(cpu, gobj), Word);
}

// The check the item makes of its owner (a leaf): r3 = 1 once the owner's
// state is outside First .. First + Count - 1.
template <u32 First, u32 Count>
void outside_states(rt::Cpu& cpu) {
  const u32 state = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + fighter::motion_state_id);
  cpu.regs.gpr[3] = state - First > Count - 1 ? 1 : 0;
}

}  // namespace korv::game::held_prop

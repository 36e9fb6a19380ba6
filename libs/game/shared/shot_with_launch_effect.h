#pragma once
// The steps of a fighter's shot callback: the script's shot request taken
// (tested and cleared), the start point at a part's joint, and the shot item
// made facing the fighter's way with its launch effect at the same part (its
// joint found afresh, the second bone look-up of the caller). Inside the
// caller's frame.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game::shot {

namespace calls {
inline constexpr u32 lb_8000B1CC = 0x8000B1CC;
inline constexpr u32 efSync_Spawn = 0x8005FDDC;
}  // namespace calls

// True once when the action script has asked for the shot.
inline bool take_request(rt::Cpu& cpu, u32 fp) {
  if (!flag(cpu, fp, fighter::script_shot)) return false;
  set_flag(cpu, fp, fighter::script_shot, false);
  return true;
}

// The world position of the part's joint written to `position`.
template <u32 Self>
void part_position(rt::Cpu& cpu, u32 fp, u32 part, u32 position) {
  call_from<Self, calls::lb_8000B1CC>(cpu, {ft_part_joint<Self, 0>(cpu, fp, part), 0, position});
}

// Spawn (gobj, position, item kind, f1 facing), then the effect.
template <u32 Self, u32 Spawn>
void shoot_with_launch_effect(rt::Cpu& cpu, u32 gobj, u32 fp, u32 position, u32 item_kind, u32 part, u32 effect) {
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + fighter::facing_dir));
  call_from<Self, Spawn>(cpu, {gobj, position, item_kind});
  const u32 joint = ft_part_joint<Self, 1>(cpu, fp, part);
  clear_float_args_flag(cpu);
  call_from<Self, calls::efSync_Spawn>(cpu, {effect, gobj, joint, fp + fighter::facing_dir});
}

}  // namespace korv::game::shot

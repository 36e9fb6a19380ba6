#pragma once
// What the tech states share on entry: the kind's own tech sound (the word
// +0x24 of the kind data's voice record) and the common tech sound, each at
// volume 127 and balance 64, the tech effect, and the floor techs' entry
// (grounded first when airborne, the state, the sounds, the effect on the
// root joint).
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game {

namespace tech_calls {
inline constexpr u32 efAsync_Spawn = 0x800676F0;
inline constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
inline constexpr u32 ft_PlaySFX = 0x80088148;
inline constexpr u32 ft_800881D8 = 0x800881D8;
}  // namespace tech_calls

inline constexpr u32 kTechEffect = 1053;
inline constexpr u32 kTechSound = 3;
inline constexpr u32 kKindTechSoundWord = 0x24;

template <u32 Self>
void play_kind_tech_sound(rt::Cpu& cpu, u32 fp) {
  const u32 voice = rt::read32(cpu, rt::read32(cpu, fp + fighter::kind_data) + fighter_kind_data::voice_record);
  call_from<Self, tech_calls::ft_800881D8>(cpu, {fp, rt::read32(cpu, voice + kKindTechSoundWord), 127, 64});
}

template <u32 Self>
void play_tech_sounds(rt::Cpu& cpu, u32 fp) {
  play_kind_tech_sound<Self>(cpu, fp);
  call_from<Self, tech_calls::ft_PlaySFX>(cpu, {fp, kTechSound, 127, 64});
}

// efAsync_Spawn (gobj, the fighter's effect slot, form, the tech effect,
// then the form's words), no floating-point argument: form 1 on a joint,
// form 2 at a position (no joint).
template <u32 Self>
void spawn_tech_effect_on_joint(rt::Cpu& cpu, u32 gobj, u32 joint) {
  clear_float_args_flag(cpu);
  call_from<Self, tech_calls::efAsync_Spawn>(
      cpu, {gobj, gobj_user_data(cpu, gobj) + fighter::effect_queue, 1, kTechEffect, joint});
}
template <u32 Self>
void spawn_tech_effect_at(rt::Cpu& cpu, u32 gobj, u32 position) {
  clear_float_args_flag(cpu);
  call_from<Self, tech_calls::efAsync_Spawn>(
      cpu, {gobj, gobj_user_data(cpu, gobj) + fighter::effect_queue, 2, kTechEffect, 0, position});
}

// The floor techs' entry; Landed (gobj's Fighter) runs between the sounds
// and the effect.
template <u32 Self, class Landed>
void enter_floor_tech(rt::Cpu& cpu, u32 gobj, u32 state, Landed landed) {
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + fighter::ground_or_air) == 1) call_from<Self, tech_calls::ftCommon_8007D7FC>(cpu, {fp});
  state_callbacks::change_motion_state<Self>(cpu, gobj, state, 0);
  play_tech_sounds<Self>(cpu, fp);
  landed(fp);
  spawn_tech_effect_on_joint<Self>(cpu, gobj, rt::read32(cpu, rt::read32(cpu, fp + fighter::parts)));
}

}  // namespace korv::game

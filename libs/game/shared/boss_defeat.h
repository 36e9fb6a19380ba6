#pragma once
// The bosses' defeat, the same code for both kinds over their own fields:
// the entry that stops the boss's items, sounds and hold and launches it
// into its first defeat state, and the defeat animation callback that plays
// the script's event sounds (the first ones one sound, the next ones
// another, later ones none), loops the defeat animation while time is left
// and ends in the KO when the countdown reaches 0. Traits name the kind's
// fields, attributes, states and sound.
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "ppc/fp.h"

namespace korv::game::boss_defeat {

namespace at {
inline constexpr u32 lbAudioAx_800236B8 = 0x800236B8;
inline constexpr u32 lbAudioAx_8002438C = 0x8002438C;
inline constexpr u32 ft_PlaySFX = 0x80088148;
inline constexpr u32 ft_800881D8 = 0x800881D8;
inline constexpr u32 ftCo_800D4F24 = 0x800D4F24;
inline constexpr u32 it_802F046C = 0x802F046C;
}  // namespace at

inline constexpr u32 kDefeatSound = 320023;
inline constexpr u32 kEventSound = 530002;
inline constexpr u32 kLateEventSound = 530003;
inline constexpr u32 kVolume = 127;
inline constexpr u32 kPan = 64;

template <class Kind, u32 K>
void dismiss_item(rt::Cpu& cpu, u32 fp) {
  call_from<kBody, at::it_802F046C, K>(cpu, {word(cpu, fp + Kind::items + 4 * K)});
}

template <class Kind, u32 K>
void stop_sound(rt::Cpu& cpu, u32 fp) {
  call_from<kBody, at::lbAudioAx_800236B8, K>(cpu, {word(cpu, fp + Kind::sounds + 4 * K)});
}

template <class Kind>
void enter_defeat(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  set_word(cpu, fp + fighter::script_var0, 0);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  const u32 vel = fp + fighter::self_vel;
  store_f32(cpu, vel + 8, 0.0);
  store_f32(cpu, vel + 4, 0.0);
  store_f32(cpu, vel, 0.0);
  dismiss_item<Kind, 0>(cpu, fp);
  dismiss_item<Kind, 1>(cpu, fp);
  dismiss_item<Kind, 2>(cpu, fp);
  dismiss_item<Kind, 3>(cpu, fp);
  for (u32 i = 0; i < 4; ++i) set_word(cpu, fp + Kind::items + 4 * i, 0);
  stop_sound<Kind, 0>(cpu, fp);
  stop_sound<Kind, 1>(cpu, fp);
  stop_sound<Kind, 2>(cpu, fp);
  if (word(cpu, fp + boss_fighter::holding) != 0)
    call_from<kBody, Kind::release_held>(cpu, {word(cpu, fp + fighter::grab_holder)});
  store_f32(cpu, vel + 4, f32_at(cpu, attributes + Kind::velocity_y));
  store_f32(cpu, vel + 8, f32_at(cpu, attributes + Kind::velocity_z));
  const u64 frames = ppc::bits_of(ppc::fctiwz(f32_at(cpu, attributes + Kind::frames)));
  set_word(cpu, fp + boss_fighter::state_var2, u32(frames));
  boss_states::enter_and_prime(cpu, gobj, Kind::first_state);
  call_from<kBody, at::ft_800881D8>(cpu, {fp, kDefeatSound, kVolume, kPan});
  call_from<kBody, at::ft_PlaySFX>(cpu, {fp, Kind::voice, kVolume, kPan});
  set_word(cpu, fp + Kind::events, 0);
  set_word(cpu, fp + Kind::second_events, 0);
}

template <class Kind>
void play_event_sound(rt::Cpu& cpu, u32 fp, u32 attributes) {
  const u32 events = fp + Kind::events;
  set_word(cpu, events, word(cpu, events) + 1);
  if (i32(word(cpu, attributes + Kind::first_events)) < i32(word(cpu, events))) {
    const u32 late = fp + Kind::second_events;
    set_word(cpu, late, word(cpu, late) + 1);
    if (i32(word(cpu, attributes + Kind::second_events_limit)) >= i32(word(cpu, late)))
      call_from<kBody, at::lbAudioAx_8002438C, 0>(cpu, {kLateEventSound});
  } else {
    call_from<kBody, at::lbAudioAx_8002438C, 1>(cpu, {kEventSound});
  }
  set_word(cpu, fp + fighter::script_var0, 0);
}

template <class Kind>
void defeat_animation(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  if (word(cpu, fp + fighter::script_var0) != 0) play_event_sound<Kind>(cpu, fp, attributes);
  const u32 countdown = fp + boss_fighter::state_var2;
  if (i32(word(cpu, countdown)) > 0 && state_callbacks::animation_ended<kBody>(cpu, gobj))
    boss_states::enter_and_prime(cpu, gobj, Kind::loop_state);
  set_word(cpu, countdown, word(cpu, countdown) - 1);
  if (word(cpu, countdown) == 0) call_from<kBody, at::ftCo_800D4F24>(cpu, {gobj, 0});
}

}  // namespace korv::game::boss_defeat

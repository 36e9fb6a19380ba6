#pragma once
// One creature design that two item kinds share, differing only in the
// guest addresses they hand on and in their effect and sound ids: released
// from the capsule, it lands with a camera quake, then stands for one play of
// its main animation, in which raised script flags spawn (+0xDAC) and remove
// (+0xDB0) its effect and, while the effect is up (+0xDB4), a random sound
// plays every attribute +0x4 frames. `Ids` gives each kind's values as
// static constexpr members: the guest addresses enter_main, per_frame and
// enter_release, and the ids effect, effect_sound and random_sounds[3].
#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/saved_registers.h"
#include "rt/frame.h"

namespace korv::game::quake_creature {

namespace at {
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80279C48 = 0x80279C48;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

// The kinds' attribute block (kind data +4).
namespace attr {
constexpr u32 start_scale = 0x0;   // f32
constexpr u32 sound_period = 0x4;  // s32, frames between two random sounds
}  // namespace attr

// Kind variable and the script flags.
constexpr u32 kSoundCountdown = 0xE34;  // s32
constexpr u32 kEffectRequest = item::xDAC;
constexpr u32 kEffectRemoval = item::xDB0;
constexpr u32 kEffectActive = item::xDB4;

constexpr u32 kLandingQuake = 4, kLandingSound = 9;
constexpr u32 kVolume = 127, kPan = 64;

// The random sound choice had a result other than 0, 1 or 2.
[[noreturn, gnu::cold]] void random_sound_out_of_range(u32 result);

inline void play_sound(rt::Cpu& cpu, u32 ip, u32 sound) {
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, sound, kVolume, kPan});
}

// Spawn callback: faces the nearest opponent, clears the three flags, starts
// the release at the scale attribute and enters the release state (1).
template <class Ids>
void spawn(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_80279C48>(cpu, {gobj});
  set_word(cpu, ip + kEffectRequest, 0);
  set_word(cpu, ip + kEffectRemoval, 0);
  set_word(cpu, ip + kEffectActive, 0);
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::start_scale)});
  call_from<kBody, Ids::enter_release>(cpu, {gobj});
}

// Landing in the release state: quake, landing sound, stop, main state.
template <class Ids>
void landing(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Camera_RequestQuake>(cpu, {kLandingQuake, 0});
  play_sound(cpu, ip, kLandingSound);
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  call_from<kBody, Ids::enter_main>(cpu, {gobj});
}

// Enters the main state (0) with its per-frame callback and the sound
// countdown loaded.
template <class Ids>
void enter_main(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 0);
  set_word(cpu, ip + item::state_hooks, Ids::per_frame);
  set_word(cpu, ip + kSoundCountdown, word(cpu, attrs + attr::sound_period));
}

// The main state's animation callback without its frame: r3 = 1 once the
// animation has ended.
template <class Ids>
u32 main_anim_steps(rt::Cpu& cpu, u32 gobj) {
  const u32 ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + kEffectRemoval) != 0) {
    set_word(cpu, ip + kEffectRemoval, 0);
    set_word(cpu, ip + kEffectActive, 0);
    call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
  }
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) return 1;
  if (word(cpu, ip + kEffectActive) == 0) return 0;
  const u32 left = word(cpu, ip + kSoundCountdown) - 1;
  set_word(cpu, ip + kSoundCountdown, left);
  if (left != 0) return 0;
  const u32 attrs = item::kind_attrs(cpu, ip);
  const u32 pick = call_from<kBody, at::TUL_Randi>(cpu, {3});
  if (pick > 2) random_sound_out_of_range(pick);
  play_sound(cpu, ip, Ids::random_sounds[pick]);
  set_word(cpu, ip + kSoundCountdown, word(cpu, attrs + attr::sound_period));
  return 0;
}

// The guest keeps r29 to r31 in this one's frame (at +20, +24, +28).
template <class Ids>
void main_anim(rt::Cpu& cpu) {
  const SavedFrame frame = enter_frame_saving_down(cpu, 32, 29, 20);
  const u32 ended = main_anim_steps<Ids>(cpu, cpu.regs.gpr[3]);
  leave_saved_frame(cpu, frame);
  cpu.regs.gpr[3] = ended;
}

// Per-frame callback of the main state: a raised request spawns the effect on
// the root joint (scale 1.0 in this frame) with its sound.
template <class Ids>
void per_frame(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + kEffectRequest) == 0) return;
  const u32 root = gobj_object(cpu, gobj), scale = cpu.regs.gpr[1] + 20;
  store_f32(cpu, scale, 1.0);
  set_word(cpu, ip + kEffectRequest, 0);
  set_word(cpu, ip + kEffectActive, 1);
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {Ids::effect, gobj, root, scale});
  play_sound(cpu, ip, Ids::effect_sound);
}

}  // namespace korv::game::quake_creature

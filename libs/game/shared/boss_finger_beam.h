#pragma once
// The bosses' finger beam, the same for both kinds but for the states, the
// record words of the beams and sounds, and the guest addresses of the
// loop's spawner and the closing state's entry: a start state, a loop state
// whose spawner sends a beam from each of the four fingertips and starts
// three sounds, and a closing state that stops the sounds. The Beam traits:
//
// struct Beam {
//   static constexpr u32 start_state, loop_state, end_state;
//   static constexpr u32 beams;      // 4 x u32 of the record: beam item GObjs, 0 none
//   static constexpr u32 sounds;     // 3 x u32 of the record: sound handles, 0xFFFFFFFF none
//   static constexpr u32 spawner;    // the loop's per-frame spawner
//   static constexpr u32 end_entry;  // the closing state's entry
// };
#include <iterator>

#include "game/records/fighter.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::boss_finger_beam {

namespace at {
inline constexpr u32 lb_8000B1CC = 0x8000B1CC;
inline constexpr u32 lbAudioAx_800236B8 = 0x800236B8;
inline constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
inline constexpr u32 it_802F0340 = 0x802F0340;
inline constexpr u32 it_802F046C = 0x802F046C;
}  // namespace at

inline constexpr u32 kBeamItemKind = 125;
inline constexpr u32 kFirstSound = 320004;
inline constexpr u32 kSoundVolume = 127;
inline constexpr u32 kSoundPan = 64;
inline constexpr u32 kNoSound = 0xFFFFFFFF;
inline constexpr u32 kFingertips[] = {11, 16, 21, 26};
inline constexpr u32 kSounds = 3;

template <class Beam>
void forget_beam_sounds(rt::Cpu& cpu, u32 fp) {
  for (u32 i = 0; i < kSounds; ++i) rt::write32(cpu, fp + Beam::sounds + 4 * i, kNoSound);
}

// The start: the handles of the last beam are forgotten, not stopped.
template <class Beam>
void finger_beam_entry(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  boss_states::enter_and_prime(cpu, gobj, Beam::start_state);
  forget_beam_sounds<Beam>(cpu, gobj_user_data(cpu, gobj));
}

// The spawner goes in after the state change, which clears its slot; the
// launch is then requested.
template <class Beam>
void finger_beam_loop_entry(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  boss_states::enter_and_prime(cpu, gobj, Beam::loop_state);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + fighter::cb_coll_pos, Beam::spawner);
  rt::write32(cpu, fp + fighter::script_var0, 1);
}

// At the loop's end: the closing state, then each beam told and forgotten.
template <class Beam>
void finger_beam_loop_animation(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  call_from<kBody, Beam::end_entry>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  for (u32 i = 0; i < std::size(kFingertips); ++i)
    call_at_site(cpu, at::it_802F046C, i, {rt::read32(cpu, fp + Beam::beams + 4 * i)});
  for (u32 i = 0; i < std::size(kFingertips); ++i) rt::write32(cpu, fp + Beam::beams + 4 * i, 0);
}

// Launches once per raised request: a beam from each fingertip, then the
// three sounds.
template <class Beam>
void finger_beam_spawner(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + fighter::script_var0) == 0) return;
  const u32 point = frame.locals();
  for (u32 i = 0; i < std::size(kFingertips); ++i) {
    const u32 part = kFingertips[i];
    call_at_site(cpu, at::lb_8000B1CC, i, {ft_part_entry_joint(cpu, fp, part), 0, point});
    call_with_floats(cpu, at::it_802F0340, {gobj, point, point, part, kBeamItemKind},
                     {f32_at(cpu, fp + fighter::facing_dir)}, i);
    rt::write32(cpu, fp + Beam::beams + 4 * i, cpu.regs.gpr[3]);
  }
  for (u32 i = 0; i < kSounds; ++i)
    rt::write32(cpu, fp + Beam::sounds + 4 * i,
                call_at_site(cpu, at::lbAudioAx_800237A8, i, {kFirstSound + i, kSoundVolume, kSoundPan}));
  rt::write32(cpu, fp + fighter::script_var0, 0);
}

// The closing state: every handle is passed on to be stopped, -1 as well.
template <class Beam>
void finger_beam_end_entry(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  boss_states::enter_and_prime(cpu, gobj, Beam::end_state);
  const u32 fp = gobj_user_data(cpu, gobj);
  for (u32 i = 0; i < kSounds; ++i)
    call_at_site(cpu, at::lbAudioAx_800236B8, i, {rt::read32(cpu, fp + Beam::sounds + 4 * i)});
  forget_beam_sounds<Beam>(cpu, fp);
}

}  // namespace korv::game::boss_finger_beam

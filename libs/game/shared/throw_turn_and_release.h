#pragma once
// A throw's turn and release as the action script cues them: the script's
// cue bit (0x08 of +0x2210) turns the thrower round once and marks it
// (+0x234C), and command variable 0 releases the held fighter (+0x1A58),
// once. Inside the caller's frame.
#include "game/flag_bit.h"
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp.h"

namespace korv::game::throw_release {

namespace at {
inline constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
inline constexpr u32 ftCo_800DE2A8 = 0x800DE2A8;
inline constexpr u32 ftCo_800DE7C0 = 0x800DE7C0;
}  // namespace at

inline constexpr u32 turned = 0x234C;  // u32

template <u32 Self>
void turn_and_release(rt::Cpu& cpu, u32 gobj, u32 fp) {
  if (flag(cpu, fp, fighter::script_cue)) {
    set_flag(cpu, fp, fighter::script_cue, false);
    store_f32(cpu, fp + fighter::facing_dir, ppc::fneg(f32_at(cpu, fp + fighter::facing_dir)));
    rt::write32(cpu, fp + turned, 1);
  }
  if (rt::read32(cpu, fp + fighter::script_var0) == 0) return;
  const u32 victim = rt::read32(cpu, fp + fighter::grab_holder);
  if (victim == 0) return;
  call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, 0});
  call_from<Self, at::ftCo_800DE2A8>(cpu, {gobj, victim});
  call_from<Self, at::ftCo_800DE7C0>(cpu, {victim, 0, 0});
  rt::write32(cpu, fp + fighter::script_var0, 0);
}

}  // namespace korv::game::throw_release

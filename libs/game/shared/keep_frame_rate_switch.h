#pragma once
// The ground/air switch of the item-use states: land the fighter (or make it
// airborne), enter the state's twin at the animation frame and rate already
// reached, clamp the drift on the way into the air, and install the state's
// hooks again. The twin's id comes from the state (StateOf::of<Self>), taken
// after the ground/air change. Also the bare form of the switch.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "rt/frame.h"

namespace korv::game::keep_frame_rate_switch {

inline constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
inline constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
inline constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;

// The hook words a state installs: the per-frame hook (+0x21BC), then the
// interrupt hook (+0x21DC); 0 for one it leaves alone.
struct Hooks {
  u32 per_frame = 0;
  u32 interrupt = 0;
};

template <Hooks H>
void install_hooks(rt::Cpu& cpu, u32 fp) {
  if constexpr (H.per_frame != 0) rt::write32(cpu, fp + fighter::cb_coll_pos, H.per_frame);
  if constexpr (H.interrupt != 0) rt::write32(cpu, fp + fighter::x21DC, H.interrupt);
}

// A StateOf for a twin with one id whatever the variant.
template <u32 Id>
struct Fixed {
  template <u32 Self>
  static u32 of(rt::Cpu&, u32) {
    return Id;
  }
};

template <u32 Self, bool ToAir, u32 Flags, Hooks H, class StateOf>
void port(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<Self, ToAir ? ftCommon_8007D5D4 : ftCommon_8007D7FC>(cpu, {fp});
  const u32 state = StateOf::template of<Self>(cpu, fp);
  const f64 start = f32_at(cpu, fp + fighter::anim_frame);
  const f64 rate = f32_at(cpu, fp + fighter::pulse_value);
  state_callbacks::change_motion_state<Self>(cpu, gobj, state, Flags, start, rate, 0.0);
  if constexpr (ToAir) call_from<Self, ftCommon_ClampAirDrift>(cpu, {fp});
  install_hooks<H>(cpu, fp);
}

// The bare switch: land the fighter (or make it airborne) and enter State
// at the frame and rate reached; no clamp, no hooks.
template <u32 Self, bool ToAir, u32 State, u32 Flags>
void bare(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<Self, ToAir ? ftCommon_8007D5D4 : ftCommon_8007D7FC>(cpu, {fp});
  state_callbacks::change_motion_state<Self>(cpu, gobj, State, Flags, f32_at(cpu, fp + fighter::anim_frame),
                                             f32_at(cpu, fp + fighter::pulse_value), 0.0);
}

}  // namespace korv::game::keep_frame_rate_switch

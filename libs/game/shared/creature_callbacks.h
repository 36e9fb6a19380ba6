#pragma once
// The callbacks whose guest code the capsule ball's creature kinds share
// instruction for instruction: one host function per shape, registered by
// each creature unit under its own guest addresses. Shapes the item kit had
// before the creatures are named here too, so that a creature unit finds
// every shape in one place; they stay the kit's functions, not copies.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/empty_ports.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_end_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/short_lived_item_callbacks.h"
#include "rt/cpu.h"
#include "rt/frame.h"
#include "rt/stand_ins.h"

namespace korv::game::creature {

namespace calls {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_80279FF8 = 0x80279FF8;
constexpr u32 it_8027A09C = 0x8027A09C;
constexpr u32 it_8027A118 = 0x8027A118;
constexpr u32 it_8027A344 = 0x8027A344;
constexpr u32 it_8027AE34 = 0x8027AE34;
constexpr u32 it_8027AF50 = 0x8027AF50;
constexpr u32 efLib_PauseAll = 0x8005BA40;
constexpr u32 efLib_ResumeAll = 0x8005BAC4;
}  // namespace calls

// The state change with option bits 2, which restarts the new state's
// animation from frame 0.
inline constexpr u32 kRestartAnimation = 2;

// The freeze callbacks, which every state change clears: a frozen creature
// pauses its own effects and resumes them when it is let go.
inline void pause_effects_while_frozen(rt::Cpu& cpu, u32 ip) {
  set_word(cpu, ip + item::hit_pause_enter_cb, calls::efLib_PauseAll);
  set_word(cpu, ip + item::hit_pause_exit_cb, calls::efLib_ResumeAll);
}

// The same words cleared, by the kinds whose effects run on through a freeze.
inline void run_effects_while_frozen(rt::Cpu& cpu, u32 ip) {
  set_word(cpu, ip + item::hit_pause_enter_cb, 0);
  set_word(cpu, ip + item::hit_pause_exit_cb, 0);
}

// Item_80268E5C (gobj, state, 2), then the freeze callbacks, inside the
// caller's frame; K numbers the caller's state change among its own.
template <u32 Caller = kBody, u32 K = rt::kSoleSite>
void enter_state_pausing_effects_steps(rt::Cpu& cpu, u32 gobj, u32 ip, u32 state) {
  call_from<Caller, calls::Item_80268E5C, K>(cpu, {gobj, state, kRestartAnimation});
  pause_effects_while_frozen(cpu, ip);
}

// The shapes of the item kit.

// Returns at once (none).
inline constexpr rt::HostFn returns_at_once = rt::empty_port;
// r3 = 0 (r3).
inline constexpr rt::HostFn returns_zero = return_zero;
// Drops the item's references to the departing object in r4 (none).
inline constexpr rt::HostFn forget_departing = item_shared::evt_unk;
// Velocity from this frame's root motion (none).
inline constexpr rt::HostFn root_motion_velocity = item_kind::pass_on<calls::it_8027A344>;
// The grow-in step, then r3 = 0 (r3).
inline constexpr rt::HostFn grow_in = item_kind::step_then<calls::it_80279FF8>;
// The airborne stage step; r3 as it reports, non-zero (a floor) ends the item (r3).
inline constexpr rt::HostFn air_step_floor_ends = item_kind::pass_on<calls::it_8026DA08>;
// The release fall step, its result dropped (none).
inline constexpr rt::HostFn falling_step = item_kind::pass_on<calls::it_8027A09C>;
// One frame off the life counter, then r3 = 1 at or below 0.0 (r3).
inline constexpr rt::HostFn count_down_then_test = item_kind::lifetime_step;
// r3 = 1 when the life counter is at or below 0.0, else one frame off it (r3).
inline constexpr rt::HostFn test_then_count_down = short_lived_item::life_checked_countdown;
// Item_80268E5C (gobj, 3, 2), no freeze callbacks (none).
inline constexpr rt::HostFn enter_state3 = item_kind::enter_state<3, kRestartAnimation>;
// The shield bounce of a released item; r3 as the service gives it (r3).
inline constexpr rt::HostFn released_shield_bounce = item_kind::pass_on<calls::it_8027AF50>;
// The reflection of a released item; r3 as the service gives it (r3).
inline constexpr rt::HostFn released_reflected = item_kind::pass_on<calls::it_8027AE34>;

// r3 = 1 once the model's animations have ended, else 0 (r3).
inline constexpr rt::HostFn ends_with_animation = item_kind::ends_with_animation;

// The creature shapes of a callee each unit names.

inline constexpr u32 kEndCheckFrame = 24;
inline constexpr u32 kLandingStepFrame = 8;
inline constexpr u32 kSetUpFrame = 24;

// Once the model's animations have ended, Next (gobj); r3 = 0 (r3), in a
// frame of Frame bytes.
template <u32 Next, u32 Frame = kEndCheckFrame>
void on_animation_end_then(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, calls::it_80272C6C>(cpu, {gobj}) == 0) call_from<kBody, Next>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

// The release state's collision step, Landing run on touching a floor; r3
// as the step gives it (r3).
template <u32 Landing>
void release_landing_step(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLandingStepFrame);
  call_from<kBody, calls::it_8027A118>(cpu, {cpu.regs.gpr[3], Landing});
}

// The item stopped, then Next (gobj), in a frame of Frame bytes (none).
template <u32 Next, u32 Frame>
void stop_then(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, calls::it_80273454>(cpu, {gobj});
  call_from<kBody, Next>(cpu, {gobj});
}

// The set-up of a creature that only faces nowhere before it falls: facing
// 0.0, Enter (gobj) into the release state, then the release start from the
// attributes' start scale (none).
template <u32 Enter>
void face_nowhere_then_release(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSetUpFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + item::facing, 0.0);
  call_from<kBody, Enter>(cpu, {gobj});
  call_with_floats(cpu, calls::it_80279CDC, {gobj}, {f32_at(cpu, attrs)});
}

// The creature shapes.

// Enters State with the freeze callbacks (none). Instantiated in the .cpp
// for the states the units enter.
template <u32 State>
void enter_state_pausing_effects(rt::Cpu& cpu);
// Marks the item airborne, then as enter_state_pausing_effects (none).
// Instantiated in the .cpp for the states the units enter.
template <u32 State>
void airborne_enter_state_pausing_effects(rt::Cpu& cpu);
// Airborne, state 0 with the freeze callbacks, the model posed from
// animation 0 at frame 0 (none).
void airborne_enter_state0_posed(rt::Cpu& cpu);
// The same, then the item's flag bit 26 cleared (it_8026BDB4) (none).
void airborne_enter_state0_posed_flag_cleared(rt::Cpu& cpu);
// Airborne, state 0 without the freeze callbacks, the kind's first variable
// from its attribute word +0x04 (none).
void airborne_enter_state0_quiet(rt::Cpu& cpu);
// Once the release fall has ended: stopped, state 1 without the freeze
// callbacks (none).
void fall_end_to_state1_quiet(rt::Cpu& cpu);
// State 2 with the freeze callbacks, leaving at the attributes' speed to a
// side drawn at random (none).
void depart_random_side(rt::Cpu& cpu);
// r3 = 1 once the item is above the blast zone's top (r3).
void above_blast_zone_top(rt::Cpu& cpu);
// Velocity y plus the kind's attribute +0x0C (none).
void rise_acceleration(rt::Cpu& cpu);
// The common attributes' gravity while the item is airborne (none).
void gravity_while_airborne(rt::Cpu& cpu);
// Once the model's animations have ended, the current one again; r3 = 1 when
// script variable 0 is set (r3).
void restart_animation_until_script_var0(rt::Cpu& cpu);

}  // namespace korv::game::creature

#pragma once
// A boss action that both kinds run under other names (one boss's rock
// crush rise and wait, the other's walk and follow): at the end of a first
// state's animation the follow state is entered and a countdown of frames
// set from the attribute block; the follow state counts it down, looping its
// animation, and when it runs out the boss stops and enters the next state.
// Its physics is the tracking attacks' chase over the floor.
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::boss_follow {

// Anim of the first state: FollowEntry (gobj), then the countdown from the
// s32 attribute at Frames.
template <u32 FollowEntry, u32 Frames>
void start_follow_countdown(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  call_from<kBody, FollowEntry>(cpu, {gobj});
  rt::write32(cpu, fp + boss_fighter::state_var2, rt::read32(cpu, attributes + Frames));
}

// Anim of the follow state: Done (gobj) on the call that takes the countdown
// to 0; then, at the end of whatever animation plays now, the follow state
// State again.
template <u32 Done, u32 State>
void follow_countdown_animation(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 countdown = gobj_user_data(cpu, gobj) + boss_fighter::state_var2;
  rt::write32(cpu, countdown, rt::read32(cpu, countdown) - 1);
  if (rt::read32(cpu, countdown) == 0) call_from<kBody, Done>(cpu, {gobj});
  if (state_callbacks::animation_ended<kBody>(cpu, gobj)) boss_states::enter_and_prime(cpu, gobj, State);
}

// The end of the follow: velocity x 0.0, then state State.
template <u32 State>
void halt_into_state(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  store_f32(cpu, gobj_user_data(cpu, gobj) + fighter::self_vel, 0.0);
  boss_states::enter_and_prime(cpu, gobj, State);
}

}  // namespace korv::game::boss_follow

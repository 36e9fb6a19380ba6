#pragma once
// The few shapes that most fighter action-state callbacks, input checks and
// plain Enter functions share, written once: each takes the guest function it
// serves (Self, for the return addresses of its calls) and the state's callees
// and numbers as template arguments, and is registered at the state's address
// as its port. Every callee gets r3 = the gobj the port was called with.
//
// Frames: a port that makes one call keeps nothing across it (the compiler's
// 8-byte frame); one that makes several keeps the gobj in r31 (24 bytes).
// A state whose guest frame differs passes its own size.
#include <cstddef>
#include <utility>

#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::state_callbacks {

namespace at = ft_callees;

inline constexpr u32 kLeafFrame = 8;
inline constexpr u32 kSavedGObjFrame = 24;

// The number of the I-th of Targets among Self's calls of the same callee
// (the calls of a shape are its guest function's calls in order).
template <std::size_t I, u32... Targets>
constexpr u32 site_of() {
  constexpr u32 targets[] = {Targets...};
  u32 k = 0;
  for (std::size_t j = 0; j < I; ++j)
    if (targets[j] == targets[I]) ++k;
  return k;
}

namespace detail {
template <u32 Self, u32... Targets, std::size_t... I>
void call_each(rt::Cpu& cpu, u32 gobj, std::index_sequence<I...>) {
  (call_from<Self, Targets, site_of<I, Targets...>()>(cpu, {gobj}), ...);
}
template <u32 Self, u32... Checks, std::size_t... I>
bool first_of(rt::Cpu& cpu, u32 gobj, std::index_sequence<I...>) {
  return ((call_from<Self, Checks, site_of<I, Checks...>()>(cpu, {gobj}) != 0) || ...);
}
}  // namespace detail

// Calls each of Targets with r3 = gobj, in order (inside the caller's frame).
template <u32 Self, u32... Targets>
void call_each(rt::Cpu& cpu, u32 gobj) {
  detail::call_each<Self, Targets...>(cpu, gobj, std::make_index_sequence<sizeof...(Targets)>{});
}

// An input-check chain inside the caller's frame: the checks in order, each
// with r3 = gobj, stopping at the first that returns nonzero (whose r3 stays);
// true when one did.
template <u32 Self, u32... Checks>
bool first_of(rt::Cpu& cpu, u32 gobj) {
  return detail::first_of<Self, Checks...>(cpu, gobj, std::make_index_sequence<sizeof...(Checks)>{});
}

// Fighter_ChangeMotionState (gobj, state, flags, f1 start frame, f2 rate,
// f3 blend, r6 = 0), the K-th call of it in Self.
template <u32 Self, u32 K = rt::kSoleSite>
void change_motion_state(rt::Cpu& cpu, u32 gobj, u32 state, u32 flags, f64 start = 0.0, f64 rate = 1.0,
                         f64 blend = 0.0) {
  set_fpr(cpu.regs, 1, start);
  set_fpr(cpu.regs, 2, rate);
  set_fpr(cpu.regs, 3, blend);
  call_from<Self, at::Fighter_ChangeMotionState, K>(cpu, {gobj, state, flags, 0});
}

// True when the current animation has run out (ftAnim_IsFramesRemaining is 0).
template <u32 Self, u32 K = rt::kSoleSite>
bool animation_ended(rt::Cpu& cpu, u32 gobj) {
  return call_from<Self, at::ftAnim_IsFramesRemaining, K>(cpu, {gobj}) == 0;
}

// --- Whole ports ---

// A callback that hands its gobj to one routine, or to several in turn.
template <u32 Self, u32 Target, u32 Frame = kLeafFrame>
void forward(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  call_from<Self, Target>(cpu, {cpu.regs.gpr[3]});
}
// The air physics of the states that have only the common fall and air
// friction: one host function at every address that serves it.
inline constexpr auto air_physics = forward<kBody, at::ft_80084EEC>;

template <u32 Self, u32... Targets>
void forward_each(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kSavedGObjFrame);
  call_each<Self, Targets...>(cpu, cpu.regs.gpr[3]);
}

// A callback that hands its gobj and fixed words (callback addresses, ids)
// to one routine: Target (gobj, Words...).
template <u32 Self, u32 Target, u32... Words>
void forward_with(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kLeafFrame);
  call_from<Self, Target>(cpu, {cpu.regs.gpr[3], Words...});
}

// An animation callback that enters the follow-up state (Enter (gobj)) once
// the animation has run out.
template <u32 Self, u32 Enter>
void on_animation_end(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (animation_ended<Self>(cpu, gobj)) call_from<Self, Enter>(cpu, {gobj});
}

// The same, the follow-up being a plain state change (start 0.0, rate 1.0,
// blend 0.0).
template <u32 Self, u32 State, u32 Flags = 0>
void on_animation_end_change_state(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (animation_ended<Self>(cpu, gobj)) change_motion_state<Self>(cpu, gobj, State, Flags);
}

// Then (gobj) when Test (gobj) returns nonzero; with Else, Else (gobj) when
// it returns zero.
template <u32 Self, u32 Test, u32 Then>
void when_true(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<Self, Test>(cpu, {gobj}) != 0) call_from<Self, Then>(cpu, {gobj});
}
template <u32 Self, u32 Test, u32 Then, u32 Else>
void when_true_else(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<Self, Test>(cpu, {gobj}) != 0)
    call_from<Self, Then>(cpu, {gobj});
  else
    call_from<Self, Else>(cpu, {gobj});
}

// An input callback that is nothing but a check chain (its result dropped).
template <u32 Self, u32... Checks>
void check_chain(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kSavedGObjFrame);
  first_of<Self, Checks...>(cpu, cpu.regs.gpr[3]);
}

// An input check that enters its state when Test (gobj) holds: r3 = 1 after
// Enter (gobj), else 0.
template <u32 Self, u32 Test, u32 Enter>
void check_then_enter(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<Self, Test>(cpu, {gobj}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<Self, Enter>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

// An Enter that is a plain state change (start 0.0, rate 1.0, blend 0.0).
template <u32 Self, u32 State, u32 Flags = 0>
void enter_state(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kLeafFrame);
  change_motion_state<Self>(cpu, cpu.regs.gpr[3], State, Flags);
}

}  // namespace korv::game::state_callbacks

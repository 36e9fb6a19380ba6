#pragma once
// Item-kind functions of a few item-core calls: a state entry (the state
// change with its state and option bits), a collision step handed the
// entries that follow it, which reports 0, and the landing that stops the
// item dead on the floor. Each is registered under the guest address of
// every kind function of that shape.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::item_kind {

namespace step_calls {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
}  // namespace step_calls

inline constexpr u32 kOneCallFrame = 8;
inline constexpr u32 kLandingFrame = 24;
inline constexpr u32 kReleaseFrame = 24;

// Item_80268E5C (gobj, State, Options).
template <u32 State, u32 Options>
void enter_state(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kOneCallFrame);
  call_from<kBody, step_calls::Item_80268E5C>(cpu, {cpu.regs.gpr[3], State, Options});
}

// Step (gobj, Next...); returns 0.
template <u32 Step, u32... Next>
void step_then(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kOneCallFrame);
  call_from<kBody, Step>(cpu, {cpu.regs.gpr[3], Next...});
  cpu.regs.gpr[3] = 0;
}

// Thrown and Dropped of the kinds that fly off at once: off the floor, then
// State with option bits 6.
template <u32 State>
void leave_hands(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kReleaseFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, step_calls::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, step_calls::Item_80268E5C>(cpu, {gobj, State, 6});
}

// Which velocity component the landing zeroes first.
enum class ZeroFrom { x, z };

// The floor mark, the velocity zeroed, then the resting state 0 (options 2),
// inside the caller's frame.
template <ZeroFrom From>
void land_steps(rt::Cpu& cpu, u32 gobj, u32 ip) {
  call_from<kBody, step_calls::it_8026B390>(cpu, {gobj});
  constexpr u32 kFirst = From == ZeroFrom::x ? 0 : 8, kLast = 8 - kFirst;
  for (const u32 axis : {kFirst, 4u, kLast}) store_f32(cpu, ip + item::vel + axis, 0.0);
  call_from<kBody, step_calls::Item_80268E5C>(cpu, {gobj, 0, 2});
}

template <ZeroFrom From>
void land(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLandingFrame);
  const u32 gobj = cpu.regs.gpr[3];
  land_steps<From>(cpu, gobj, gobj_user_data(cpu, gobj));
}

}  // namespace korv::game::item_kind

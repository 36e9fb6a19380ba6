#pragma once
// Item-kind callbacks of a few more shapes that several kinds share
// instruction for instruction: a call passed on in a small frame (its result
// left as it comes), a collision step whose contact ends the item, a state
// change after which the item cannot be picked up, the lifetime counted down
// in place, and the item stopped dead. Each is registered under the guest
// address of every kind function of that shape.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/container_break_steps.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp_arith.h"
#include "rt/frame.h"

namespace korv::game::item_kind {

namespace form_calls {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
}  // namespace form_calls

inline constexpr u32 kPassOnFrame = 8;
inline constexpr u32 kStateChangeFrame = 24;

// Step (gobj); r3 as Step leaves it.
template <u32 Step>
void pass_on(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kPassOnFrame);
  call_from<kBody, Step>(cpu, {cpu.regs.gpr[3]});
}

// Step (gobj); r3 = 1 when it reported anything, else 0.
template <u32 Step>
void ends_on_contact(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kPassOnFrame);
  cpu.regs.gpr[3] = call_from<kBody, Step>(cpu, {cpu.regs.gpr[3]}) != 0 ? 1 : 0;
}

// Item_80268E5C (gobj, State, Options), then the item no longer grabbable.
template <u32 State, u32 Options>
void enter_state_ungrabbable(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStateChangeFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, form_calls::Item_80268E5C>(cpu, {gobj, State, Options});
  call_from<kBody, form_calls::it_8026B3A8>(cpu, {gobj});
}

// One frame off the lifetime, stored; r3 = 1 once it is at or below 0.0.
inline void lifetime_step(rt::Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  store_f32(cpu, ip + item::life_timer, ppc::fsubs(f32_at(cpu, ip + item::life_timer), 1.0));
  cpu.regs.gpr[3] = fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + item::life_timer), 0.0) ? 1 : 0;
}

// Velocity z, y, x zeroed.
inline void stand_still(rt::Cpu& cpu) {
  container_break::zero_vector(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + item::vel);
}

}  // namespace korv::game::item_kind

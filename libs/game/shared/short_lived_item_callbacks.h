#pragma once
// Callbacks that several short-lived projectiles share instruction for
// instruction: the lifetime tested before it is counted down, the collision
// step after which any wall or ceiling contact ends the item, and the
// departure of the fighter that made it. Each
// is registered under the guest address of every kind function of that shape.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp_arith.h"
#include "rt/frame.h"

namespace korv::game::short_lived_item {

namespace calls {
constexpr u32 it_8026D9A0 = 0x8026D9A0;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_802763E0 = 0x802763E0;
constexpr u32 it_8026B894 = 0x8026B894;
}  // namespace calls

inline constexpr u32 kContactFrame = 24;
inline constexpr u32 kForgetFrame = 8;

// The kind's word naming the fighter that made the item.
inline constexpr u32 kMaker = 0xDD4;

// r3 = 1 once the lifetime is at or below 0.0; else one frame off it, r3 = 0.
inline void life_checked_countdown(rt::Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + item::life_timer), 0.0)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  store_f32(cpu, ip + item::life_timer, ppc::fsubs(f32_at(cpu, ip + item::life_timer), 1.0));
  cpu.regs.gpr[3] = 0;
}

// The airborne stage step, then the wall bits OR the ceiling bit (r3).
inline void ends_on_wall_or_ceiling(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kContactFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, calls::it_8026D9A0>(cpu, {gobj});
  const u32 walls = call_from<kBody, calls::it_80276308>(cpu, {gobj});
  cpu.regs.gpr[3] = walls | call_from<kBody, calls::it_802763E0>(cpu, {gobj});
}

// The departing GObj in r4 forgotten as the item's maker before the item
// core drops its own references to it.
inline void forget_maker_then_references(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kForgetFrame);
  const u32 gobj = cpu.regs.gpr[3], gone = cpu.regs.gpr[4], ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + kMaker) == gone) rt::write32(cpu, ip + kMaker, 0);
  call_from<kBody, calls::it_8026B894>(cpu, {gobj, gone});
}

}  // namespace korv::game::short_lived_item

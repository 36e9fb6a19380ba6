#pragma once
// Callbacks that several short-lived projectiles share instruction for
// instruction: the lifetime tested before it is counted down and the
// collision step after which any wall or ceiling contact ends the item. Each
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
}  // namespace calls

inline constexpr u32 kContactFrame = 24;

// The kind's word naming the fighter that made the item (forgotten on its
// departure by the shared word-first departure event).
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

}  // namespace korv::game::short_lived_item

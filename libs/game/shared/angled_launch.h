#pragma once
// The launch of a projectile thrown up at an angle whose attribute block
// starts with its speed, its angle (radians up from the horizontal) and its
// lifetime: the velocity along the facing, the lifetime, then the flying
// state 0 with option bits 2, inside the caller's frame.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "ppc/fp_arith.h"

namespace korv::game::angled_launch {

namespace calls {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace calls

namespace attr {
constexpr u32 speed = 0x0;  // f32
constexpr u32 angle = 0x4;  // f32 radians
constexpr u32 life = 0x8;   // f32 frames
}  // namespace attr

inline f64 call_of_angle(rt::Cpu& cpu, u32 target, f64 angle) {
  call_with_floats(cpu, target, {}, {angle});
  return cpu.regs.fpr[1].ps0;
}

inline void launch_steps(rt::Cpu& cpu, u32 gobj) {
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const f64 speed = f32_at(cpu, attrs + attr::speed), angle = f32_at(cpu, attrs + attr::angle);
  const f64 along = ppc::fmuls(speed, call_of_angle(cpu, calls::cosf, angle));
  store_f32(cpu, ip + item::vel, ppc::fmuls(f32_at(cpu, ip + item::facing), along));
  store_f32(cpu, ip + item::vel + 4, ppc::fmuls(speed, call_of_angle(cpu, calls::sinf, angle)));
  store_f32(cpu, ip + item::vel + 8, 0.0);
  call_with_floats(cpu, calls::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  call_from<kBody, calls::Item_80268E5C>(cpu, {gobj, 0, 2});
}

}  // namespace korv::game::angled_launch

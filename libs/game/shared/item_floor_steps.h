#pragma once
// Item-kind callbacks around the floor that several item kinds share: the
// landing that stops the item dead, the grounded step that also turns the
// model to the floor's slope, the airborne step that lands the item only
// while it has uses left, and the floor test handed back as the state's
// result. Each is registered under the guest address of every kind function
// of that shape.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::item_floor {

namespace calls {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_8026DF34 = 0x8026DF34;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_80276CB8 = 0x80276CB8;
}  // namespace calls

inline constexpr u32 kOneCallFrame = 8;
inline constexpr u32 kTwoCallFrame = 24;

// Velocity z, y, x zeroed, the floor mark, then the resting state 0 with
// option bits 2, inside the caller's frame.
inline void stop_on_floor(rt::Cpu& cpu, u32 gobj) {
  const u32 ip = gobj_user_data(cpu, gobj);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + item::vel + axis, 0.0);
  call_from<kBody, calls::it_8026B390>(cpu, {gobj});
  call_from<kBody, calls::Item_80268E5C>(cpu, {gobj, 0, 2});
}

// The grounded step, Lost (gobj) when the floor goes, then the model turned
// to the floor; returns 0.
template <u32 Lost>
void grounded_on_slope(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kTwoCallFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, calls::it_8026D62C>(cpu, {gobj, Lost});
  call_from<kBody, calls::it_80276CB8>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

// While the item has uses left, the airborne step that lands it through
// Landing (gobj), returning 0; an item used up lands without a callback and
// hands back that step's result.
template <u32 Landing>
void air_step_while_uses_left(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kOneCallFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (word(cpu, gobj_user_data(cpu, gobj) + item::uses_left) != 0) {
    call_from<kBody, calls::it_8026E15C>(cpu, {gobj, Landing});
    cpu.regs.gpr[3] = 0;
  } else {
    call_from<kBody, calls::it_8026DF34>(cpu, {gobj});
  }
}

// 1 when the floor test finds a floor under the item, else 0.
inline void on_floor_result(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kOneCallFrame);
  cpu.regs.gpr[3] = call_from<kBody, calls::it_8026DA08>(cpu, {cpu.regs.gpr[3]}) != 0 ? 1 : 0;
}

}  // namespace korv::game::item_floor

#pragma once
// An item kind's stop and entry of one of its states (state 0 mostly), the
// shape several kinds' guest code shares: velocity y, then x, to 0.0 (z left
// as it is), then the state change with option bits 2. Registered under the guest address of
// every kind function of that shape.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::item_stop {

namespace calls {
constexpr u32 Item_80268E5C = 0x80268E5C;
}  // namespace calls

inline constexpr u32 kFrame = 8;

template <u32 State>
void stop_into_state(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + item::vel + 4, 0.0);
  store_f32(cpu, ip + item::vel, 0.0);
  call_from<kBody, calls::Item_80268E5C>(cpu, {gobj, State, 2});
}

inline constexpr rt::HostFn stop_into_state0 = stop_into_state<0>;

}  // namespace korv::game::item_stop

#pragma once
// A state entry that several item kinds share instruction for instruction:
// the item off the floor, the state change with option bits 2, then the
// model no longer turning the ECB. Registered under the guest address of
// every kind function of that shape.
#include "game/flag_bit.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::item_kind {

namespace off_floor_calls {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
}  // namespace off_floor_calls

inline constexpr u32 kOffFloorEntryFrame = 24;

template <u32 State>
void enter_state_off_floor(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kOffFloorEntryFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, off_floor_calls::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, off_floor_calls::Item_80268E5C>(cpu, {gobj, State, 2});
  set_flag(cpu, gobj_user_data(cpu, gobj), item::ecb_follows, false);
}

}  // namespace korv::game::item_kind

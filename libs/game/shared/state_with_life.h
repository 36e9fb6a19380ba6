#pragma once
// The start of a short-lived item: its one state entered, then its life
// taken from the first word of the kind's attribute block (a single). One
// host routine for every kind whose guest code does just that.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "rt/frame.h"

namespace korv::game::item_kind {

namespace life_calls {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_80275158 = 0x80275158;
}  // namespace life_calls

inline constexpr u32 kStateWithLifeFrame = 32;

// Item_80268E5C (gobj, State, Options), then it_80275158 (gobj, f1 = life).
template <u32 State, u32 Options>
void enter_state_with_life(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStateWithLifeFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 attrs = item::kind_attrs(cpu, gobj_user_data(cpu, gobj));
  call_from<kBody, life_calls::Item_80268E5C>(cpu, {gobj, State, Options});
  call_with_floats(cpu, life_calls::it_80275158, {gobj}, {f32_at(cpu, attrs)});
}

}  // namespace korv::game::item_kind

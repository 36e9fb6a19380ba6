#pragma once
// The end of an item that a fighter's special move holds (a caught item, a
// tongue): the holder's match statistics for it, its destroy reason cleared
// when the caller asks, both holder words cleared, its slot given back and
// the item removed, in the guest's order. The holder word is read again for
// each statistics call.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/guest_calls.h"

namespace korv::game::fighter_held_item {

namespace end_calls {
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 it_8027B378 = 0x8027B378;
constexpr u32 it_8027B4A4 = 0x8027B4A4;
constexpr u32 it_8027CE44 = 0x8027CE44;
}  // namespace end_calls

// value: the f1 of the second statistics call (rounded to single, a NaN as
// it comes).
inline void end_held_item(rt::Cpu& cpu, u32 gobj, u32 ip, u32 clear_reason, f64 value) {
  call_from<kBody, end_calls::it_8027B4A4>(cpu, {rt::read32(cpu, ip + item::detected_fighter), gobj});
  call_with_floats(cpu, end_calls::it_8027B378, {rt::read32(cpu, ip + item::detected_fighter), gobj}, {value});
  if (clear_reason != 0) rt::write32(cpu, ip + item::destroy_reason, 0);
  rt::write32(cpu, ip + item::last_detected_fighter, 0);
  rt::write32(cpu, ip + item::detected_fighter, 0);
  call_from<kBody, end_calls::it_8027CE44>(cpu, {gobj});
  call_from<kBody, end_calls::Item_8026A8EC>(cpu, {gobj});
}

}  // namespace korv::game::fighter_held_item

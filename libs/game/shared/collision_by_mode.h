#pragma once
// The collision callback that takes the airborne step while the item is
// airborne and the grounded step otherwise, each handed the same callback
// (for landing, or for losing the floor); returns 0. One host routine per
// callback, registered under every guest function of that shape.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::item_kind {

namespace mode_calls {
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
}  // namespace mode_calls

inline constexpr u32 kModeCollisionFrame = 8;

template <u32 Callback>
void collide_by_mode(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kModeCollisionFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (word(cpu, gobj_user_data(cpu, gobj) + item::coll_mode) == 1)
    call_from<kBody, mode_calls::it_8026E15C>(cpu, {gobj, Callback});
  else
    call_from<kBody, mode_calls::it_8026D62C>(cpu, {gobj, Callback});
  cpu.regs.gpr[3] = 0;
}

}  // namespace korv::game::item_kind

#pragma once
// The test whether a fighter holds an item of one kind, as a whole port:
// r3 = the fighter's gobj; r3 = 1 for an item of Kind, 0 for another kind or
// for no item (itGetKind is then not called).
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game {

namespace held_item_calls {
inline constexpr u32 itGetKind = 0x8026B300;
}  // namespace held_item_calls

template <u32 Self, u32 Kind>
void holds_item_of_kind(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 item = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + fighter::held_item);
  if (item == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  cpu.regs.gpr[3] = call_from<Self, held_item_calls::itGetKind>(cpu, {item}) == Kind ? 1 : 0;
}

}  // namespace korv::game

#pragma once
// A fighter's callback that hands a notice on to the item of one of its
// kind words (the item's own hitlag start and end, as the fighter's begin
// and end): Target (item) when the word at Slot of the fighter record holds
// an item, nothing otherwise. The guest opens an 8-byte frame either way.
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game {

template <u32 Self, u32 Target, u32 Slot>
void pass_to_kind_item(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 item = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + Slot);
  if (item != 0) call_from<Self, Target>(cpu, {item});
}

}  // namespace korv::game

#pragma once
// An item-kind query that hands back one word of the item's own record, no
// frame: registered under the guest address of every kind function of that
// shape (a coin's trophy id or value, the first of its kind's variables).
#include "game/guest_data.h"
#include "game/shared/gobj_accessors.h"

namespace korv::game::item_kind {

// r3 = the word at Offset of the Item of the GObj in r3.
template <u32 Offset>
void item_word_result(rt::Cpu& cpu) {
  cpu.regs.gpr[3] = word(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + Offset);
}

}  // namespace korv::game::item_kind

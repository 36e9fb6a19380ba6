#pragma once
// The getter of one word of an item kind's variables: r3 = the word at Field
// of the Item that r3's GObj carries (no frame). One host function per
// field, registered under the guest address of each kind's getter.
#include "game/shared/gobj_accessors.h"
#include "rt/access.h"

namespace korv::game::item_variable {

template <u32 Field>
void word_of(rt::Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + Field);
}

}  // namespace korv::game::item_variable

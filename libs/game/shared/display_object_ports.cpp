/*
 * Reads a record's flags word, and tears down a linked chain through the class table that each
 * record's first word points to.
 */
#include "game/shared/display_object_ports.h"

#include "game/records/class_info.h"
#include "game/records/tul_dobj.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game {

void TUL_DObjGetFlags(rt::Cpu& cpu) {
  const u32 obj = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = obj == 0 ? 0 : rt::read32(cpu, obj + tul_dobj::flags);
}

void TUL_DObjRemoveAll(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 obj = cpu.regs.gpr[3]; obj != 0;) {
    // Taken before the calls, since the record may be gone after destroy.
    const u32 next = rt::read32(cpu, obj + tul_dobj::next);
    cpu.regs.gpr[3] = obj;
    call_pointer_from<kBody, 0>(cpu, rt::read32(cpu, rt::read32(cpu, obj) + tul_class_info::release));
    // Set again because the release call may have changed r3.
    cpu.regs.gpr[3] = obj;
    call_pointer_from<kBody, 1>(cpu, rt::read32(cpu, rt::read32(cpu, obj) + tul_class_info::destroy));
    obj = next;
  }
}

}  // namespace korv::game

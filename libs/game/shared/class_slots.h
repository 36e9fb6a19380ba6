#pragma once
// Calls of a class record's method slots as the engine's objects make them:
// the slot of an object's own class, or of a class's parent (the chain to
// the base class's behaviour), each with the registers as the caller set
// them and the slot's low two bits cleared.
#include "game/records/class_info.h"
#include "game/records/obj.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

// The slot of the object's class called with r3 = the object.
inline void call_class_slot(rt::Cpu& cpu, u32 obj, u32 slot) {
  const u32 info = rt::read32(cpu, obj + tul_obj::class_info);
  cpu.regs.gpr[3] = obj;
  call_pointer_from<kBody>(cpu, rt::read32(cpu, info + slot));
}

// The slot of the parent of the class record `cls`.
inline void call_parent_slot(rt::Cpu& cpu, u32 cls, u32 slot) {
  const u32 parent = rt::read32(cpu, cls + tul_class_info::parent);
  call_pointer_from<kBody>(cpu, rt::read32(cpu, parent + slot));
}

}  // namespace korv::game

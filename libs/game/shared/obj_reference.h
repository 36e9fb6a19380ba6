#pragma once
// Giving up one reference on a TUL_Obj as the engine's inlined release does:
// a count of 0xFFFF is released at once without a write; otherwise the count
// is decremented and the object released when it was 0. Releasing runs the
// class's release slot, then its destroy slot (the class read again).
#include "game/shared/class_slots.h"

namespace korv::game {

// Drops one reference; true when the object is to be released.
inline bool drop_reference(rt::Cpu& cpu, u32 obj) {
  const u16 n = rt::read16(cpu, obj + tul_obj::ref_count);
  if (n == tul_obj::kReleased) return true;
  rt::write16(cpu, obj + tul_obj::ref_count, u16(n - 1));
  return n == 0;
}

// Nothing for 0.
inline void unref_object(rt::Cpu& cpu, u32 obj) {
  if (obj == 0 || !drop_reference(cpu, obj)) return;
  call_class_slot(cpu, obj, tul_class_info::release);
  call_class_slot(cpu, obj, tul_class_info::destroy);
}

}  // namespace korv::game

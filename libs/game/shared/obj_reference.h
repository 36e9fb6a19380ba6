#pragma once
// Dropping a reference of a TUL_Obj as the engine's units inline it: nothing
// for 0; a count of 0xFFFF releases at once; otherwise the 16-bit count goes
// down by one and the object is released when it was 0 before. Releasing is
// the class's release slot, then its destroy slot: the caller's
// `first_site`-th and next calls through a pointer.
#include "game/records/obj.h"
#include "game/shared/class_slots.h"

namespace korv::game {

inline void obj_release(rt::Cpu& cpu, u32 obj, u32 first_site = 0) {
  call_object_slot(cpu, obj, tul_class_info::release, {obj}, first_site);
  call_object_slot(cpu, obj, tul_class_info::destroy, {obj}, first_site + 1);
}

inline void obj_unref(rt::Cpu& cpu, u32 obj, u32 first_site = 0) {
  if (obj == 0) return;
  const u16 count = rt::read16(cpu, obj + tul_obj::ref_count);
  if (count != tul_obj::kReleased) {
    rt::write16(cpu, obj + tul_obj::ref_count, u16(count - 1));
    if (count != 0) return;
  }
  obj_release(cpu, obj, first_site);
}

}  // namespace korv::game

#pragma once
// The engine's inline joint accessors as the guest compiler expanded them
// into the functions of many units: first child, parent and next sibling
// (the last also reads the next word of materials and textures), and the
// matrix-dirty test. Each makes exactly the guest reads of the inlined code.
#include "game/records/tul_jobj.h"
#include "rt/access.h"

namespace korv::game {

// 0 for a null address, no read made.
inline u32 jobj_child_or_null(rt::Cpu& cpu, u32 jobj) { return jobj == 0 ? 0 : rt::read32(cpu, jobj + tul_jobj::child); }
inline u32 jobj_parent_or_null(rt::Cpu& cpu, u32 jobj) {
  return jobj == 0 ? 0 : rt::read32(cpu, jobj + tul_jobj::parent);
}
inline u32 next_or_null(rt::Cpu& cpu, u32 record) { return record == 0 ? 0 : rt::read32(cpu, record + 0x08); }

inline u32 jobj_child(rt::Cpu& cpu, u32 jobj) { return rt::read32(cpu, jobj + tul_jobj::child); }

// 0 when the matrix is caller-supplied (one read); else the dirty bit of a
// second read of the flags. The address is not tested.
inline bool jobj_mtx_dirty_flag(rt::Cpu& cpu, u32 jobj) {
  if (rt::read32(cpu, jobj + tul_jobj::flags) & tul_jobj::JObjFlagFixedMtx) return false;
  return (rt::read32(cpu, jobj + tul_jobj::flags) >> 6) & 1;
}

}  // namespace korv::game

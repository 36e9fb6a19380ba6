#pragma once
// The joint that carries a fighter's shield (and its break effect): the
// parts-table entry whose index is byte +0x11 of the kind's bone-index table
// (the word at kind data +8), read afresh at each use.
#include "game/records/fighter.h"
#include "rt/access.h"

namespace korv::game {

inline u32 shield_bone_index(rt::Cpu& cpu, u32 fp) {
  const u32 bones = rt::read32(cpu, rt::read32(cpu, fp + fighter::kind_data) + 8);
  return rt::read8(cpu, bones + 0x11);
}

inline u32 shield_joint(rt::Cpu& cpu, u32 fp) {
  const u32 parts = rt::read32(cpu, fp + fighter::parts);
  return rt::read32(cpu, parts + 16 * shield_bone_index(cpu, fp));
}

}  // namespace korv::game

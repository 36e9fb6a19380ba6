#pragma once
// The joint that carries a fighter's shield (and its break effect): the
// parts-table entry whose index is byte +0x11 of the kind's bone-index table
// (the word at kind data +8), read afresh at each use.
#include "game/records/fighter.h"
#include "rt/access.h"

namespace korv::game {

inline u32 shield_joint(rt::Cpu& cpu, u32 fp) {
  const u32 bones = rt::read32(cpu, rt::read32(cpu, fp + fighter::kind_data) + 8);
  const u32 index = rt::read8(cpu, bones + 0x11);
  return rt::read32(cpu, rt::read32(cpu, fp + fighter::parts) + 16 * index);
}

}  // namespace korv::game

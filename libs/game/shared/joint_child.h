#pragma once
// The n-th child of a joint (its first child, then n next siblings), the
// way the menus find a row's model among a column joint's children: a null
// joint gives 0 and stays 0.
#include "rt/access.h"

namespace korv::game {

inline constexpr u32 kJObjNext = 0x08;
inline constexpr u32 kJObjChild = 0x10;

inline u32 nth_child(rt::Cpu& cpu, u32 parent, u32 n) {
  u32 joint = parent == 0 ? 0 : rt::read32(cpu, parent + kJObjChild);
  for (; n != 0; --n) joint = joint == 0 ? 0 : rt::read32(cpu, joint + kJObjNext);
  return joint;
}

}  // namespace korv::game

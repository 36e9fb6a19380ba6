#pragma once
// A guest record copied as the guest compiler copies a structure: 8-byte
// loads and stores from the start, then a last word when the size leaves
// one.
#include "rt/access.h"

namespace korv::game {

inline void copy_record(rt::Cpu& cpu, u32 dst, u32 src, u32 size) {
  u32 k = 0;
  for (; k + 8 <= size; k += 8) rt::write64(cpu, dst + k, rt::read64(cpu, src + k));
  if (k + 4 <= size) rt::write32(cpu, dst + k, rt::read32(cpu, src + k));
}

}  // namespace korv::game

#pragma once
// A guest block copied word by word (lwz / stw pairs), so that bit patterns,
// NaNs included, stay as they are.
#include "rt/access.h"

namespace korv::game {

inline void copy_words(rt::Cpu& cpu, u32 to, u32 from, u32 bytes) {
  for (u32 i = 0; i < bytes; i += 4) rt::write32(cpu, to + i, rt::read32(cpu, from + i));
}

}  // namespace korv::game

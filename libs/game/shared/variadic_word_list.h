#pragma once
// The words of a variadic guest call after its first argument, as the guest
// compiler passes them: r4..r10 first, then the outgoing parameter words of
// the caller's frame from sp + 8 (the list of destination and section-name
// pairs closed by 0 that the archive's section loader takes, for one).
#include <span>

#include "rt/access.h"

namespace korv::game {

inline constexpr u32 kFirstListGpr = 4;
inline constexpr u32 kListGprs = 7;            // r4..r10
inline constexpr u32 kParameterWordOffset = 8;  // from the caller's r1

inline void place_word_list(rt::Cpu& cpu, std::span<const u32> words) {
  const u32 sp = cpu.regs.gpr[1];
  for (u32 n = 0; n < words.size(); ++n) {
    if (n < kListGprs)
      cpu.regs.gpr[kFirstListGpr + n] = words[n];
    else
      rt::write32(cpu, sp + kParameterWordOffset + 4 * (n - kListGprs), words[n]);
  }
}

}  // namespace korv::game

#pragma once
// The game shell's lockstep stand-ins read what they answer from a script
// in guest memory, so that the interpreted run and the port's run see the
// same answers: single words, and lists (a next-index word, then values).
#include <vector>

#include "rt/access.h"

namespace korv::game::gm_shell {

inline constexpr u32 kScript = 0x807A0000;

inline void does_nothing(rt::Cpu&) {}
inline u32 script(rt::Cpu& c, u32 off) { return rt::read32(c, kScript + off); }
inline void set_script(rt::Cpu& c, u32 off, u32 v) { rt::write32(c, kScript + off, v); }
// The next value of the list at `list` (0 once its 15 places are used).
inline u32 next_of(rt::Cpu& c, u32 list) {
  const u32 i = script(c, list);
  set_script(c, list, i + 1);
  return i < 15 ? script(c, list + 4 + 4 * i) : 0;
}
inline void script_list(rt::Cpu& c, u32 list, const std::vector<u32>& values) {
  set_script(c, list, 0);
  for (u32 i = 0; i < values.size(); ++i) set_script(c, list + 4 + 4 * i, values[i]);
}

}  // namespace korv::game::gm_shell

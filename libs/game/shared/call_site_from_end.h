#pragma once
// Return addresses of calls in the last stretch of a long guest function,
// counted from its end: the K-th (from 0) last `bl` to Target in Function,
// found once per Cpu. Code that ends in a common tail numbers the tail's
// calls this way without counting every call site before it.
#include "game/call_site.h"

namespace korv::game {

[[gnu::cold]] u32 find_call_site_from_end(rt::Cpu& cpu, CallSite& site, u32 function, u32 target, u32 k);

template <u32 Function, u32 Target, u32 K>
inline u32 call_from_end(rt::Cpu& cpu) {
  static CallSite site;
  if (site.cpu_serial != cpu.serial) [[unlikely]]
    find_call_site_from_end(cpu, site, Function, Target, K);
  rt::call_guest(cpu, Target, site.return_address);
  return cpu.regs.gpr[3];
}

}  // namespace korv::game

#pragma once
// The size of the stack frame a guest function's prologue opens (its
// stwu r1, -N(r1)), read from the guest code in memory once per Cpu, for
// ports whose description leaves the frame size out.
#include "rt/cpu.h"

namespace korv::game {

struct FrameSizeSite {
  u64 cpu_serial = 0;
  u32 size = 0;
};

// Scans the first instructions of `function`; `fallback` when none opens a frame.
[[gnu::cold]] u32 find_frame_size(rt::Cpu& cpu, FrameSizeSite& site, u32 function, u32 fallback);

template <u32 Function, u32 Fallback>
inline u32 guest_frame_size(rt::Cpu& cpu) {
  static FrameSizeSite site;
  if (site.cpu_serial == cpu.serial) [[likely]]
    return site.size;
  return find_frame_size(cpu, site, Function, Fallback);
}

}  // namespace korv::game

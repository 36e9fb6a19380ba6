#pragma once
// The size of the stack frame a guest function that makes calls opens, read
// from its own prologue (the first stwu r1, -N(r1) among its leading
// instructions), for ports whose frame size is not otherwise fixed. Without
// such a prologue in memory (a test without the guest code) the least frame
// of 8 bytes stands in, so that the caller's back chain stays intact. The
// prologue is read on the function's first call and its size kept for the
// run, as the call path keeps what it learns of a prologue.
#include "rt/access.h"

namespace korv::game {

namespace detail {
// A kept size is stored biased, so that no size is 0 (nothing kept yet).
inline constexpr u32 kKeptFrameBias = 0x10000;
// Reads the prologue, and keeps its size when the function lies in the
// code range.
[[gnu::cold]] u32 read_guest_frame_size(rt::Cpu& cpu, u32 function);
}  // namespace detail

inline u32 guest_frame_size(rt::Cpu& cpu, u32 function) {
  if (cpu.prologue_frames && rt::has_direct_port(function)) {
    if (const u32 kept = cpu.prologue_frames[(function - rt::kDirectPortBase) >> 2]) [[likely]]
      return kept - detail::kKeptFrameBias;
  }
  return detail::read_guest_frame_size(cpu, function);
}

}  // namespace korv::game

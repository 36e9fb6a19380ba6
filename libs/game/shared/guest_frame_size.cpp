/*
 * Looks for the frame-opening store in the first eight instructions, stopping early at blr, and
 * records the result, fallback of 8 included, for guest_frame_size to find.
 */
#include "game/shared/guest_frame_size.h"

#include "rt/cpu_host.h"

namespace korv::game::detail {

namespace {

u32 scan_frame_size(rt::Cpu& cpu, u32 function) {
  for (u32 i = 0; i < 8; ++i) {
    const u32 insn = rt::read32(cpu, function + 4 * i);
    // The displacement is negative: 0x9421FFE0 holds -32, giving 32.
    if ((insn & 0xFFFF0000u) == 0x94210000u) return u32(-i32(i16(insn & 0xFFFF)));  // stwu r1, d(r1)
    if (insn == 0x4E800020u) break;                                                 // blr
  }
  return 8;
}

}  // namespace

u32 read_guest_frame_size(rt::Cpu& cpu, u32 function) {
  const u32 size = scan_frame_size(cpu, function);
  if (rt::has_direct_port(function))
    rt::make_prologue_frames(cpu)[(function - rt::kDirectPortBase) >> 2] = size + kKeptFrameBias;
  return size;
}

}  // namespace korv::game::detail

#pragma once
// The audio effects library's memory hooks: every effect takes its buffers
// through the function whose address is in __AXFXAlloc and gives them back
// through the one in __AXFXFree, each word read at the moment of the call.
#include "game/shared/guest_calls.h"
#include "rt/access.h"

namespace korv::game {

inline constexpr u32 kAxfxAllocHook = 0x804D5C70;  // __AXFXAlloc
inline constexpr u32 kAxfxFreeHook = 0x804D5C74;   // __AXFXFree

// r3 = size in bytes; the hook's r3, the block. `site` numbers the call
// among the caller's calls through a pointer.
inline u32 effect_alloc(rt::Cpu& cpu, u32 bytes, u32 site = rt::kSoleSite) {
  cpu.regs.gpr[3] = bytes;
  call_through_pointer(cpu, rt::read32(cpu, kAxfxAllocHook) & ~3u, 0, site);
  return cpu.regs.gpr[3];
}

inline void effect_free(rt::Cpu& cpu, u32 block, u32 site = rt::kSoleSite) {
  cpu.regs.gpr[3] = block;
  call_through_pointer(cpu, rt::read32(cpu, kAxfxFreeHook) & ~3u, 0, site);
}

}  // namespace korv::game

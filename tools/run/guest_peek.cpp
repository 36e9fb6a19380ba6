/*
 * Maps the guest address to an offset in the RAM buffer before touching it; when that fails,
 * peek_bytes leaves `out` as it was.
 */
#include "run/guest_peek.h"

#include <algorithm>

namespace korv::run {

bool peek_bytes(const rt::Cpu& cpu, u32 addr, std::span<u8> out) {
  u32 offset;
  if (!mem::map_range(addr, u32(out.size()), offset)) return false;
  std::copy_n(cpu.memory.ram + offset, out.size(), out.begin());
  return true;
}

std::optional<u32> peek32(const rt::Cpu& cpu, u32 addr) {
  u32 offset;
  if (!mem::map_access(addr, 4, offset)) return std::nullopt;
  return mem::load_be32(cpu.memory.ram + offset);
}

}  // namespace korv::run

#include "rt/bl_scan.h"

namespace korv::rt {

namespace {

// Whether `word` at `addr` is a bl to target (relative, with link).
bool is_call_to(u32 addr, u32 word, u32 target) {
  if ((word & 0xFC000003) != 0x48000001) return false;
  const i32 displacement = i32((word & 0x03FFFFFC) << 6) >> 6;
  return addr + u32(displacement) == target;
}

}  // namespace

BlScan scan_bl(const Cpu& cpu, u32 lo, u32 hi, u32 target, u32 k) {
  BlScan scan;
  const u64 words = hi > lo ? (u64(hi) - lo + 3) / 4 : 0;
  for (u64 i = 0; i < words; ++i) {
    const u32 addr = lo + u32(4 * i);
    u32 offset;
    if (!mem::map_access(addr, 4, offset)) continue;
    if (!is_call_to(addr, mem::load_be32(cpu.memory.ram + offset), target)) continue;
    if (scan.count == k) scan.return_address = addr + 4;
    ++scan.count;
  }
  return scan;
}

}  // namespace korv::rt

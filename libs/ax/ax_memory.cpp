/*
 * Masks DSP addresses down to a main-RAM offset, then copies bytes out or in; ranges that do not
 * fit are zero-filled on reading and ignored on writing.
 */
#include "ax/ax_memory.h"

#include <algorithm>
#include <cstring>

#include "mem/range_copy.h"
#include "rt/cpu.h"

namespace korv::ax {

namespace {
constexpr u32 kDspAddressMask = 0x1FFFFFF;
}

void AxMemory::read_guest(u32 address, std::span<u8> out) const {
  const u32 guest = (address & kDspAddressMask) | 0x80000000u;
  if (mem::try_read_bytes(cpu.memory, guest, out)) std::fill(out.begin(), out.end(), u8(0));
}

void AxMemory::write_guest(u32 address, std::span<const u8> bytes) const {
  const u32 offset = address & kDspAddressMask;
  // Summed in 64 bits, so a huge length cannot wrap past the check.
  if (bytes.empty() || u64(offset) + bytes.size() > mem::kRamSize) return;
  if (cpu.memory.flags) mem::journal_page(cpu.memory, 0x80000000u | offset, bytes.data(), u32(bytes.size()));
  std::memcpy(cpu.memory.ram + offset, bytes.data(), bytes.size());
}

}  // namespace korv::ax

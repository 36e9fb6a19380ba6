#pragma once
// Byte-wise guest memory operations built on read8/write8: every byte is
// watched, journaled and logged, hardware addresses are allowed, and an
// unmapped byte is fatal.
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "mem/range_copy.h"
#include "rt/access.h"

namespace korv::rt {

// One write8 per byte at addr + i, ascending.
void write_bytes(Cpu& cpu, u32 addr, std::span<const u8> bytes);

// Reads all of the source first, then writes the destination ascending, so
// overlapping ranges copy as a memory move does.
void guest_memmove(Cpu& cpu, u32 dest, u32 src, u32 len);

void guest_memset(Cpu& cpu, u32 addr, u8 byte, u32 count);

// n single-byte reads, most significant first (with n above 8 only the last
// eight bytes remain).
u64 read_uint_be(Cpu& cpu, u32 addr, u32 n);

// A NUL-terminated text of at most 255 printable characters (tab and line
// feed allowed) at a main-RAM address, or nothing.
std::optional<std::string> read_guest_cstr(Cpu& cpu, u32 addr);

// Bit fields in big-endian bit order: bit offset 0 is the top bit of the byte
// at base + offset.
u64 read_bits(Cpu& cpu, u32 base, u32 offset, u32 bit_offset, u32 bit_count, bool is_signed);
void write_bits(Cpu& cpu, u32 base, u32 offset, u32 bit_offset, u32 bit_count, u64 value);

// read16/write16 for size 2, read32/write32 for size 4, read8/write8 otherwise.
u32 read_sized(u32 size, Cpu& cpu, u32 addr);
void write_sized(u32 size, Cpu& cpu, u32 addr, u32 value);

// Bytes [addr + s, addr + e) read one at a time with the read8 rules.
std::vector<u8> read_guest_bytes(Cpu& cpu, u32 addr, u32 s, u32 e);

// Copies `src` into guest memory when the whole range maps (journaled when a
// journal or log is on); tells the watches of the range either way. Used for
// DMA. Nothing (no error) on success. Inline, so that a copy of a fixed size
// (the graphics FIFO's bursts) is a few moves.
[[nodiscard]] inline std::optional<mem::MemError> try_write_bytes(Cpu& cpu, u32 addr, std::span<const u8> src) {
  const u32 len = u32(src.size());
  u32 offset;
  std::optional<mem::MemError> error;
  if (src.size() <= 0xFFFFFFFFu && mem::map_range(addr, len, offset)) {
    if (cpu.memory.flags) mem::journal_page(cpu.memory, addr, src.data(), len);
    if (len) std::memcpy(cpu.memory.ram + offset, src.data(), len);
  } else {
    error = mem::MemError{addr, len};
  }
  notify_write_watch(cpu, addr, len);
  if (cpu.watch_on) write_watch(cpu, addr, len);
  return error;
}

}  // namespace korv::rt

/*
 * Builds block, text and bit-field operations out of single guest accesses, so each byte touched
 * has the side effects of read8 or write8. Bit fields go through bit_span, which finds the
 * covering bytes; these are gathered into one integer with read_uint_be, then shifted and masked.
 */
#include "rt/bytes.h"

#include <array>
#include <memory>
#include <vector>

namespace korv::rt {

void write_bytes(Cpu& cpu, u32 addr, std::span<const u8> bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) write8(cpu, addr + u32(i), bytes[i]);
}

void guest_memmove(Cpu& cpu, u32 dest, u32 src, u32 len) {
  // Up to 256 bytes need no heap allocation.
  std::array<u8, 256> small{};
  std::unique_ptr<u8[]> large;
  u8* buffer = small.data();
  if (len > small.size()) {
    large.reset(new u8[len]);
    buffer = large.get();
  }
  for (u32 i = 0; i < len; ++i) buffer[i] = read8(cpu, src + i);
  for (u32 i = 0; i < len; ++i) write8(cpu, dest + i, buffer[i]);
}

void guest_memset(Cpu& cpu, u32 addr, u8 byte, u32 count) {
  for (u32 i = 0; i < count; ++i) write8(cpu, addr + i, byte);
}

u64 read_uint_be(Cpu& cpu, u32 addr, u32 n) {
  u64 value = 0;
  for (u32 i = 0; i < n; ++i) value = (value << 8) | read8(cpu, addr + i);
  return value;
}

std::optional<std::string> read_guest_cstr(Cpu& cpu, u32 addr) {
  // A signed comparison: everything below 0x80000000 is refused too.
  if (i32(addr) >= i32(0x817FFF00u)) return std::nullopt;
  std::string text;
  // The highest start allowed is 0x817FFEFF, so 256 reads end at 0x817FFFFE at the latest. The
  // terminator must be among them.
  for (u32 i = 0; i < 256; ++i) {
    const u8 c = read8(cpu, addr + i);
    if (c == 0) return text;
    if (c == 9 || c == 10 || (c >= 0x20 && c <= 0x7E)) text.push_back(char(c));
    else return std::nullopt;
  }
  return std::nullopt;
}

namespace {
struct BitSpan {
  u32 start;  // first covering byte
  u32 f;      // field bits plus the bits before it in the first byte
  u32 k;      // covering bytes
};

// Bit offset 10 with 7 bits starts one byte in, with f = 7 + 2 = 9 and k = 2; the field then sits
// 16 - 9 = 7 bits above the bottom.
BitSpan bit_span(u32 base, u32 offset, u32 bit_offset, u32 bit_count) {
  const u32 f = bit_count + bit_offset % 8;
  return {base + offset + bit_offset / 8, f, (f + 7) / 8};
}

// Shifting a u64 by 64 is undefined, hence the separate case.
u64 low_mask(u32 n) { return n >= 64 ? ~u64(0) : (u64(1) << n) - 1; }
}  // namespace

u64 read_bits(Cpu& cpu, u32 base, u32 offset, u32 bit_offset, u32 bit_count, bool is_signed) {
  const BitSpan span = bit_span(base, offset, bit_offset, bit_count);
  const u32 shift = 8 * span.k - span.f;
  const u64 raw_bytes = read_uint_be(cpu, span.start, span.k);
  const u64 raw = shift >= 64 ? 0 : raw_bytes >> shift;
  if (bit_count >= 64) return raw;
  const u64 field = raw & low_mask(bit_count);
  // The ones above the field also cover the neighbouring bits still in raw.
  if (is_signed && bit_count > 0 && ((field >> (bit_count - 1)) & 1)) return raw | ~low_mask(bit_count);
  return field;
}

void write_bits(Cpu& cpu, u32 base, u32 offset, u32 bit_offset, u32 bit_count, u64 value) {
  const BitSpan span = bit_span(base, offset, bit_offset, bit_count);
  const u64 old = read_uint_be(cpu, span.start, span.k);
  const u64 m = low_mask(bit_count);
  const u32 s = 8 * span.k - span.f;
  const u64 placed = s >= 64 ? 0 : (value & m) << s;
  const u64 hole = s >= 64 ? 0 : m << s;
  // Offset 2, 3 bits, value 5 over an old byte 0xFF: the hole is 0x38, placed is 0x28, and the
  // byte becomes 0xEF.
  const u64 updated = placed | (old & ~hole);
  for (u32 i = 0; i < span.k; ++i) {
    const u32 shift = 8 * (span.k - 1 - i);
    write8(cpu, span.start + i, u8(shift >= 64 ? 0 : updated >> shift));
  }
}

u32 read_sized(u32 size, Cpu& cpu, u32 addr) {
  switch (size) {
    case 2: return read16(cpu, addr);
    case 4: return read32(cpu, addr);
    default: return read8(cpu, addr);
  }
}

void write_sized(u32 size, Cpu& cpu, u32 addr, u32 value) {
  switch (size) {
    case 2: write16(cpu, addr, u16(value)); break;
    case 4: write32(cpu, addr, value); break;
    default: write8(cpu, addr, u8(value)); break;
  }
}

std::vector<u8> read_guest_bytes(Cpu& cpu, u32 addr, u32 s, u32 e) {
  std::vector<u8> bytes;
  // Also keeps e - s from wrapping in the reserve.
  if (e <= s) return bytes;
  bytes.reserve(e - s);
  for (u32 i = s; i < e; ++i) bytes.push_back(read8(cpu, addr + i));
  return bytes;
}

}  // namespace korv::rt

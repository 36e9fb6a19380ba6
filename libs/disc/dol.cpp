/*
 * Turns an executable's raw bytes into a Dol and hands out views of its sections. parse_dol checks
 * the header length and each present section's range before it moves the bytes into the result, so
 * dol_section_bytes can slice that buffer without copying. Its spans stay valid only as long as
 * the Dol's bytes do.
 */
#include "disc/dol.h"

#include <fmt/format.h>

#include "mem/memory.h"
#include "base/payloads.h"

namespace korv::disc {
namespace {

// Each of the three tables has one word for each of the 18 slots, hence the 0x48 bytes between
// them.
constexpr u32 kOffsets = 0x00;
constexpr u32 kAddresses = 0x48;
constexpr u32 kSizes = 0x90;
constexpr u32 kBssAddress = 0xD8;
constexpr u32 kBssSize = 0xDC;
constexpr u32 kEntry = 0xE0;

}  // namespace

Result<Dol> parse_dol(std::vector<u8> bytes) {
  if (bytes.size() < kDolHeaderSize) return DiscError{DiscError::InvalidDol{"header is truncated"}};
  const u8* header = bytes.data();
  std::vector<DolSection> sections;
  for (u32 slot = 0; slot < kDolSlots; ++slot) {
    u32 size = mem::load_be32(header + kSizes + 4 * slot);
    if (size == 0) continue;
    u32 offset = mem::load_be32(header + kOffsets + 4 * slot);
    // Widened to 64 bits because the sum can pass 2^32: offset 0xFFFFFFF0 with size 0x20 would
    // wrap to 0x10 and look valid.
    if (u64{offset} + size > bytes.size()) {
      return DiscError{DiscError::InvalidDol{"a section extends past the end of the file"}};
    }
    sections.push_back({offset, mem::load_be32(header + kAddresses + 4 * slot), size, slot >= kDolTextSlots});
  }
  u32 bss_address = mem::load_be32(header + kBssAddress);
  u32 bss_size = mem::load_be32(header + kBssSize);
  u32 entry = mem::load_be32(header + kEntry);
  return Dol{std::move(bytes), std::move(sections), bss_address, bss_size, entry};
}

std::span<const u8> dol_section_bytes(const Dol& dol, const DolSection& section) {
  u32 end = section.offset + section.size;
  if (end < section.offset || end > dol.bytes.size()) {
    vozaz(fmt::format("DOL section of {} bytes at offset 0x{:X} lies outside the {}-byte executable",
                          section.size, section.offset, dol.bytes.size()));
  }
  return std::span(dol.bytes).subspan(section.offset, section.size);
}

}  // namespace korv::disc
